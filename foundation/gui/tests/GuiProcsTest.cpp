#include "GuiTestEnv.h"

#include "foundation/gui/GuiProcs.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QWindow>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(GuiProcs, AnnounceApplicationNeedsAWindow)
{
    // Nothing of this test's own is shown, and earlier tests closed theirs.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    EXPECT_FALSE(AnnounceApplication());

    QLabel window(S("Programm"));
    window.show();
    ASSERT_TRUE(PumpUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    EXPECT_TRUE(AnnounceApplication());
    EXPECT_TRUE(window.isActiveWindow());
}

TEST(GuiProcs, LVFindCaptionSearchesOneColumn)
{
    QTreeWidget list;
    list.setColumnCount(3);
    for (const char* row : {"Ventil|DN 50|PN 16", "Klappe|DN 80|PN 40", "VENTIL|DN 100|pn 16"}) {
        const QStringList cells = S(row).split(u'|');
        list.addTopLevelItem(new QTreeWidgetItem(cells));
    }
    struct
    {
        int Column;
        const char* Caption;
        int Expected; // row, -1 none
    } const cases[] = {
        {0, "Klappe", 1}, {0, "ventil", 0}, {0, "Vent", -1}, {1, "DN 80", 1}, {2, "PN 16", 0},
        {2, "pn 16", 2},  {2, "PN", -1},    {4, "PN 16", -1}, {-1, "Ventil", -1},
    };
    for (const auto& c : cases) {
        QTreeWidgetItem* hit = LVFindCaption(&list, c.Column, S(c.Caption));
        EXPECT_EQ(hit ? list.indexOfTopLevelItem(hit) : -1, c.Expected) << c.Column << " " << c.Caption;
    }
    EXPECT_EQ(LVFindCaption(nullptr, 0, S("Ventil")), nullptr);
}

TEST(GuiProcs, MouseInControlFollowsTheCursorAndVisibility)
{
    QLabel control(S("Feld"));
    control.resize(100, 40);
    control.move(200, 200);
    EXPECT_FALSE(MouseInControl(&control)) << "hidden";
    control.show();
    ASSERT_TRUE(PumpUntil([&] { return control.windowHandle() && control.windowHandle()->isExposed(); }));
    QCursor::setPos(control.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(MouseInControl(&control));
    QCursor::setPos(control.mapToGlobal(QPoint(99, 39)));
    EXPECT_TRUE(MouseInControl(&control));
    QCursor::setPos(control.mapToGlobal(QPoint(100, 10)));
    EXPECT_FALSE(MouseInControl(&control)) << "the right edge is outside";
    QCursor::setPos(control.mapToGlobal(QPoint(-1, 10)));
    EXPECT_FALSE(MouseInControl(&control));
    EXPECT_FALSE(MouseInControl(nullptr));
}

TEST(GuiProcs, ShiftStateWithNothingPressed)
{
    const TShiftState s = GetKeyboardShiftState();
    EXPECT_FALSE(s.Shift() || s.Ctrl() || s.Alt());
    EXPECT_FALSE(s.Left() || s.Right() || s.Middle());
}

TEST(GuiProcs, WBLoadHTMLShowsTheText)
{
    QTextBrowser browser;
    WBLoadHTML(&browser, S("<html><body><h1>Hilfe</h1><p>Ventil &amp; Klappe</p></body></html>"));
    EXPECT_EQ(browser.toPlainText(), S("Hilfe\nVentil & Klappe"));
    WBLoadHTML(nullptr, S("x"));
}
