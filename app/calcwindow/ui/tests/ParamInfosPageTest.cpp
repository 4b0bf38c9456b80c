/*
 * Checks the way from an item's fields through FillInfoTemplate and LoadParamInfosPage to what a
 * QTextBrowser finally holds. Both tests build a TParamInfoTarget by hand and pass a fixed date.
 * The first fills a two-paragraph template of its own, the second the template shipped in the
 * source tree, which it also saves as a screenshot.
 */
#include "app/calcwindow/ParamInfos.h"
#include "app/calcwindow/ui/ParamInfosPage.h"
#include "testsupport/Screenshot.h"

#include <QFile>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

TEST(ParamInfosPage, GreekSpansBecomeLettersAndLinksAreNotFollowed)
{
    // ConvertInfoValue runs first, so this covers both steps together: after it "<Delta>" must
    // still be recognisable as a span.
    EXPECT_EQ(SymbolSpansToUnicode(ConvertInfoValue(QStringLiteral("<Delta>p <alpha>"))),
              QString::fromUtf8("\u0394p \u03b1"));

    TParamInfoItem item;
    item.Name = QStringLiteral("p1");
    item.Caption = QStringLiteral("Eingangsdruck");
    item.ShortCaption = QStringLiteral("<Delta>p");
    item.Note = QStringLiteral("<a href=\"file:///etc/passwd\">klick</a> & mehr");
    TParamInfoTarget target;
    target.Item = item;
    target.HasDocument = true;
    QTextBrowser browser;
    LoadParamInfosPage(browser,
                       FillInfoTemplate(QStringLiteral("<p>{ParamDisplayCaption}</p><p>{ParamNote}</p>"), target,
                                        QDate(2026, 3, 9)));
    EXPECT_FALSE(browser.openLinks());
    EXPECT_FALSE(browser.openExternalLinks());
    const QString shown = browser.toPlainText();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Eingangsdruck - \u0394p"))) << shown.toStdString();
    // The note's markup shows as written, with no link in the page.
    EXPECT_TRUE(shown.contains(QStringLiteral("<a href=\"file:///etc/passwd\">klick</a> & mehr")));
    // In toHtml() the quotes of plain text come out as &quot;, so this string matches only the
    // attribute of a real anchor.
    EXPECT_FALSE(browser.toHtml().contains(QStringLiteral("href=\"file")));
}

TEST(ParamInfosPage, TheShippedTemplateShown)
{
    QFile file(QStringLiteral(PEL_SOURCE_DATA_DIR "/InfoTemplates/ParamInfos.tpl"));
    // Without the file readAll() would give an empty template, and the checks below would fail for
    // a misleading reason.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TParamInfoItem p;
    p.Name = QStringLiteral("p1");
    p.Caption = QStringLiteral("Eingangsdruck");
    p.ShortCaption = QStringLiteral("<Delta>p");
    p.IsParameter = true;
    p.UnitName = QString::fromUtf8("°C");
    p.Text = p.DisplayText = QStringLiteral("2.5");
    // Three messages, the first two differing only in case: the count of "zu hoch" would be 2 if
    // both were shown, so 1 proves that repeats are merged without regard to case.
    p.CalcMessage = QStringLiteral("Druck zu hoch\r\nDRUCK ZU HOCH\r\nTemperatur zu tief");
    p.Note = QStringLiteral("<b>x</b> & y");
    TParamInfoTarget target;
    target.Item = p;
    target.HasDocument = true;
    // Captures p by reference, so p has to outlive target.
    target.ItemByName = [&](const QString& name) -> std::optional<TParamInfoItem> {
        if (name.compare(p.Name, Qt::CaseInsensitive) == 0) return p;
        return std::nullopt;
    };
    target.InWindow = true;
    target.FileName = QStringLiteral("/home/anna/Ventil.PTW");
    QTextBrowser browser;
    browser.setFixedSize(380, 520);
    LoadParamInfosPage(browser,
                       FillInfoTemplate(QString::fromUtf8(file.readAll()), target, QDate(2026, 3, 9)));
    const QString shown = browser.toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("<b>x</b> & y")));
    EXPECT_EQ(shown.count(QStringLiteral("zu hoch"), Qt::CaseInsensitive), 1);
    EXPECT_TRUE(shown.contains(QString::fromUtf8("\u0394p")));
    SaveScreenshot(browser, QStringLiteral("calcwindow-paraminfos"));
}

} // namespace
