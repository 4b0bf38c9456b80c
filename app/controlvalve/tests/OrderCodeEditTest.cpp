// The order code's mask and starting text in a masked line edit, as the "How to order" dialog will use them.

#include "app/edition/TezDialogRules.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TMasked
{
    TTezOrderPattern Pattern;
    QLineEdit Edit;
    TMasked(const QString& prefix, const QString& sndDN, const QString& current)
        : Pattern(TezOrderPattern(QStringLiteral("10"), prefix, TezSizeText(sndDN)))
    {
        Edit.setInputMask(TezOrderInputMask(Pattern));
        Edit.setText(TezOrderEditText(Pattern, TezOrderInitialText(Pattern, TezSizeText(sndDN), current)));
    }
    QString Code() const { return TezOrderCodeFromDisplay(Pattern, Edit.displayText()); }
};

TEST(OrderCodeEdit, TheCodeComesBackUnchanged)
{
    for (const char* code : {"10XYABCD-123456/7890-VB6K1", "10X ABCD-12 456/    -VB6",
                             "10  ABCD-      /    -VB6", "10Z9ABCD-A1B2C3/D4E5-VB6123456"}) {
        SCOPED_TRACE(code);
        TMasked m(QStringLiteral("ABCD"), QStringLiteral("V.B6"), QString::fromLatin1(code));
        EXPECT_EQ(m.Code(), QString::fromLatin1(code));
    }
    // A five-character prefix: the only free position before the first dash is the third.
    TMasked five(QStringLiteral("PV100"), QString(), QStringLiteral("10QPV100-ABCDEF/1234-XY"));
    EXPECT_EQ(five.Code(), QStringLiteral("10QPV100-ABCDEF/1234-XY"));
}

TEST(OrderCodeEdit, ALowerCaseLetterTypedAtAFreePositionAppearsThereInUpperCase)
{
    TMasked m(QStringLiteral("ABCD"), QStringLiteral("VB6"), QStringLiteral("10X ABCD-123456/7890-VB6"));
    const QString before = m.Edit.displayText();
    ASSERT_EQ(before, QStringLiteral("10X.ABCD-123456/7890-VB6......."));
    m.Edit.setCursorPosition(3);
    QTest::keyClicks(&m.Edit, QStringLiteral("q"));
    const QString after = m.Edit.displayText();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.at(3), u'Q');
    // Nothing else moved.
    for (qsizetype i = 0; i < after.size(); ++i)
        if (i != 3) { EXPECT_EQ(after.at(i), before.at(i)) << i; }
    EXPECT_EQ(m.Code(), QStringLiteral("10XQABCD-123456/7890-VB6"));
    // A sign is not taken at a free position, and a fixed position keeps its character.
    m.Edit.setCursorPosition(10);
    QTest::keyClicks(&m.Edit, QStringLiteral("-"));
    EXPECT_EQ(m.Edit.displayText().left(9), QStringLiteral("10XQABCD-"));
    EXPECT_EQ(m.Edit.displayText().size(), before.size());
}

} // namespace
