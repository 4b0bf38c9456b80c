/*
 * Shows the information window of a calculation item and checks what it displays with and without
 * an HTML template. A test sets the template folder, the item and the control first and then opens
 * the window through ShowModal, because the checks run while it is up. Without a usable template
 * there is only the overview page; with one, the tokens in braces and the block between the
 * ControlList markers are filled from the item and the control. Some templates are written by the
 * tests themselves to show how damaged or incomplete ones are treated.
 */
#include "calcui/forms/FItemInfo.h"
#include "calcui/forms/tests/FormsFixture.h"

#include "calcui/ui/CalcNumEdit.h"
#include "testsupport/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

namespace {

class ItemInfoTest : public testing::Test
{
protected:
    ItemInfoTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
    }
    // Shows the window as the callers do (modally) and hands it to check while it is up.
    void ShowModal(TFormItemInfo& info, const std::function<void()>& check)
    {
        // Queued before exec(), which blocks until the window closes. The lambda may hold its
        // captures by reference because they stay alive until exec() returns. After a failed
        // EXPECT or ASSERT in check, accept() is still reached, since an ASSERT leaves only the
        // check function.
        QTimer::singleShot(0, [&] {
            check();
            info.accept();
        });
        info.exec();
    }
    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TProbeModule FModule;
    TCalcSource FSource;
};

// The folder with the template that spells out its tokens as "N=...|C=...", on which the expected
// texts below depend.
const QString cFixtures = QStringLiteral(PEL_TEST_DATA_DIR);

} // namespace

TEST_F(ItemInfoTest, WithoutTemplateOnlyTheOverviewShowsAndTheHeightIsFixed)
{
    QTemporaryDir empty;
    TFormItemInfo info;
    // An empty folder has to be set explicitly, because the default folder does contain a
    // template.
    info.SetTemplateFolder(empty.path());
    FModule.Pressure->AssignNotes({QStringLiteral("erste"), QStringLiteral("zweite")});
    info.SetCalcItem(FModule.Pressure);
    ShowModal(info, [&] {
        EXPECT_FALSE(info.InfoTemplateExists());
        EXPECT_TRUE(info.PageControl1->tabBar()->isHidden());
        EXPECT_EQ(info.PageControl1->currentWidget(), info.TabSheetOverview);
        // Equal limits mean that the height cannot be changed by the user; the width is not tested
        // here.
        EXPECT_EQ(info.maximumHeight(), info.minimumHeight());
        EXPECT_EQ(info.minimumSize(), QSize(381, 434));
        EXPECT_EQ(info.EditName->text(), QStringLiteral("Pressure"));
        EXPECT_EQ(info.EditLongCaption->text(), QStringLiteral("Druck"));
        EXPECT_EQ(info.EditShortCaption->text(), QStringLiteral("p1"));
        // The notes are joined with a line break between them and none at the end.
        EXPECT_EQ(info.MemoNote->toPlainText(), QStringLiteral("erste\nzweite"));
        SaveScreenshot(info, QStringLiteral("item_info_overview"));
    });
}

// A template that is no text is said once, naming it, and the window is the one without a template.
TEST_F(ItemInfoTest, ADamagedTemplateIsSaidOnceAndOnlyTheOverviewShows)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("InternalParamInfos.tpl"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The length is given because the text contains a zero byte, at which the array would
        // otherwise end. It counts 6 for <html>, 3 for the bytes that are no text, 6 for {Name}
        // and 7 for </html>, 22 together.
        out.write(QByteArray("<html>\0\xFF\xFE{Name}</html>", 22));
    }
    // A new window is made in each pass, so the single message at the end shows that the damage is
    // remembered beyond the life of one window.
    for (int shown = 0; shown < 2; ++shown) {
        TFormItemInfo info;
        info.SetTemplateFolder(dir.path());
        info.SetCalcItem(FModule.Pressure);
        ShowModal(info, [&] {
            EXPECT_FALSE(info.InfoTemplateExists());
            EXPECT_TRUE(info.PageControl1->tabBar()->isHidden());
            EXPECT_EQ(info.PageControl1->currentWidget(), info.TabSheetOverview);
            if (shown == 0) SaveScreenshot(info, QStringLiteral("item_info_damaged_template"));
        });
    }
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    EXPECT_TRUE(FUi.MessageCalls()[0].Message.Msg.contains(file));
}

TEST_F(ItemInfoTest, TheTemplateIsFilledFromItemAndControl)
{
    QWidget window;
    window.setObjectName(QStringLiteral("GroupBoxInlet"));
    // The children are created in the order in which the list is expected to name them. They
    // belong to the window, which deletes them.
    auto* edit = new TCalcNumEdit(&window);
    edit->setObjectName(QStringLiteral("EditPressure"));
    edit->SetCalcSource(&FSource);
    edit->SetCalcParameterName(QStringLiteral("Pressure"));
    auto* plain = new QLineEdit(&window);
    plain->setObjectName(QStringLiteral("EditFree"));
    auto* third = new QLineEdit(&window);
    third->setObjectName(QStringLiteral("EditThird"));
    new QLineEdit(&window); // no name: no row

    // "<alpha>" is the notation for a Greek letter inside a caption. It must reach the page as a
    // letter and not as an HTML tag.
    FModule.Pressure->SetCaption(QStringLiteral("Druck <alpha>"));
    // The empty last entry produces the trailing break that must not appear in the page.
    FModule.Pressure->AssignNotes({QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2"), QString()});
    TFormItemInfo info;
    info.SetTemplateFolder(cFixtures);
    info.SetCalcItem(FModule.Pressure);
    info.SetCalcControl(&window);
    info.SetHelpFileName(QStringLiteral("inlet.htm"));
    ShowModal(info, [&] {
        EXPECT_TRUE(info.InfoTemplateExists());
        EXPECT_FALSE(info.PageControl1->tabBar()->isHidden());
        EXPECT_EQ(info.PageControl1->currentWidget(), info.TabSheetDetails);
        EXPECT_EQ(info.size(), QSize(640, 480));
        const QString html = info.BrowserHtml();
        EXPECT_TRUE(html.contains(QStringLiteral("N=Pressure|")));
        // The letter itself, as a character reference.
        EXPECT_TRUE(html.contains(QStringLiteral("C=Druck &#945;|"))) << html.toStdString();
        EXPECT_TRUE(info.WebBrowserInfos->toPlainText().contains(QStringLiteral("Druck \u03B1")));
        // Two lines with a trailing break: one "<br>" between them, nothing after.
        EXPECT_TRUE(html.contains(QStringLiteral("Note=Zeile 1<br>Zeile 2</p>"))) << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("Ctl=GroupBoxInlet|Type=QWidget|Help=inlet.htm|")));
        // A row holds name, class and bound parameter. The plain line edits have no parameter and
        // get a dash, and the edit without a name is missing.
        EXPECT_TRUE(html.contains(QStringLiteral("<ul><li>EditPressure:TCalcNumEdit:Pressure</li>"
                                                 "<li>EditFree:QLineEdit:-</li><li>EditThird:QLineEdit:-</li></ul>")))
            << html.toStdString();
        // Once the list has been filled, its markers are gone from the page as well.
        EXPECT_FALSE(html.contains(QStringLiteral("ControlList")));
        SaveScreenshot(info, QStringLiteral("item_info_details"));
    });
}

TEST_F(ItemInfoTest, WithoutItemAndControlTheTokensShowDashes)
{
    TFormItemInfo info;
    info.SetTemplateFolder(cFixtures);
    ShowModal(info, [&] {
        const QString html = info.BrowserHtml();
        EXPECT_TRUE(html.startsWith(QStringLiteral("<p>N=-|C=-|S=-|T=-|M=-|Note=-</p>"))) << html.toStdString();
        // A missing item or control gives a dash, but the font token stays as it is written in the
        // template.
        EXPECT_TRUE(html.contains(QStringLiteral("Ctl=-|Type=-|Help=-|Font={ControlFontName}")));
        // The list block stays when there is no control to list.
        EXPECT_TRUE(html.contains(QStringLiteral("<!-- ControlList Begin -->")));
    });
}

TEST_F(ItemInfoTest, ABlockWithoutEndMarkerIsLeftAsItStands)
{
    QTemporaryDir dir;
    QFile tpl(QDir(dir.path()).filePath(QStringLiteral("InternalParamInfos.tpl")));
    ASSERT_TRUE(tpl.open(QIODevice::WriteOnly));
    tpl.write("<!-- ControlList Begin -->{SubControlName}|{ControlName}");
    // Closing writes the buffered text out; the window would otherwise read an empty template.
    tpl.close();
    QWidget window;
    window.setObjectName(QStringLiteral("Box"));
    (new QLineEdit(&window))->setObjectName(QStringLiteral("Child"));
    TFormItemInfo info;
    info.SetTemplateFolder(dir.path());
    info.SetCalcControl(&window);
    ShowModal(info, [&] {
        // Only the list is skipped: {SubControlName} belongs to it and stays, while {ControlName}
        // outside the list's own tokens is still replaced by "Box".
        EXPECT_EQ(info.BrowserHtml(), QStringLiteral("<!-- ControlList Begin -->{SubControlName}|Box"));
    });
}

TEST_F(ItemInfoTest, TheShippedTemplateLiesInTheProgramFolder)
{
    // No template folder is set, so the window uses its default one.
    TFormItemInfo info;
    info.SetCalcItem(FModule.Pressure);
    ShowModal(info, [&] {
        EXPECT_TRUE(info.InfoTemplateExists());
        EXPECT_TRUE(info.BrowserHtml().contains(QStringLiteral("Pressure")));
        // A leftover token would mean that the template was found but not filled.
        EXPECT_FALSE(info.BrowserHtml().contains(QStringLiteral("{ParamName}")));
    });
}
