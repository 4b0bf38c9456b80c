// The print options dialog through its working options, its controls as a user works them, and the
// component that loads, shows and stores them.

#include "foundation/settings/UMainOptions.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/ScriptedUiService.h"
#include "calc/items/CalcMessage.h"
#include "controls/ui/NumEdit.h"
#include "output/print/NormPrintOptions.h"
#include "output/print/LineDesign.h"
#include "output/print/ui/FormLineDesign.h"
#include "output/print/ui/FormNormPrintOptions.h"
#include "output/print/ui/PrintAndExportUi.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Checks the page rectangles against values worked out by hand. The height is settled first and
// the width follows from it, so both the proportions and the rounding are covered, and a paper
// side of zero must give no page at all instead of a division by zero.
TEST(PrintPreview, PagesOfTheMiniatureByHand)
{
    struct TCase
    {
        // The area in pixels; Wp and Hp below are the paper's sides, of which only the ratio
        // enters the result.
        int W, H;
        Extended Wp, Hp;
        bool Facing;
        // Left, top, right, bottom and a flag that is set for the left page of a facing pair. In
        // the landscape case the top is (280 - 127) / 2 = 76 after truncation and the bottom 76 +
        // 127 = 203.
        std::vector<TPreviewPage> Expected;
    };
    // A4 portrait in 200 x 280: ph = min(round(180 x 29.7302 / 21.0224) = 255, 260), pw = min(round(255 x
    // 21.0224 / 29.7302) = 180, 180); the page is centred, halves truncated: (10, 12, 190, 267).
    // Facing in 400 x 280: w0 = 180, the same page size, 20 pixels apart around the middle.
    // Landscape 29.7302 x 21.0224 in 200 x 280: ph = round(180 x 21.0224 / 29.7302) = 127, pw = 180.
    const TCase cases[] = {
        {200, 280, 21.0224L, 29.7302L, false, {{10, 12, 190, 267, false}}},
        {400, 280, 21.0224L, 29.7302L, true, {{10, 12, 190, 267, true}, {210, 12, 390, 267, false}}},
        {200, 280, 29.7302L, 21.0224L, false, {{10, 76, 190, 203, false}}},
        {200, 280, 0, 29.7302L, false, {}},
        {200, 280, 21.0224L, 0, true, {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PreviewPages(c.W, c.H, c.Wp, c.Hp, c.Facing), c.Expected) << c.W << " " << double(c.Wp);
}

// Holds one dialog whose working options the tests set with SetOptions, change through the
// controls and read with GetOptions. The scripted service and its scope are declared before the
// form, so they are in place when it is built and are destroyed after it.
class PrintOptionsDialog : public testing::Test
{
protected:
    // The list of paper formats is shared through MainOptions(), so it is reset before the form is
    // built and no test sees what another one left in it.
    PrintOptionsDialog() : FScope(FUi) { MainOptions().ResetPageFormatList(); }
    void Show()
    {
        FForm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FForm));
    }
    // As a click on the page's node in the tree does.
    void ShowPage(TFormNormPrintOptions::TPage page)
    {
        const QString caption = FForm.PageControlMain()->tabText(FForm.PageControlMain()->indexOf(FForm.Page(page)));
        const QList<QTreeWidgetItem*> nodes = FForm.TreeViewMain()->findItems(caption, Qt::MatchExactly);
        // Stops for a caption that is missing as well as for one that occurs twice, before front()
        // is used on the list.
        ASSERT_EQ(nodes.size(), 1) << caption.toStdString();
        FForm.TreeViewMain()->setCurrentItem(nodes.front());
        ASSERT_EQ(FForm.PageControlMain()->currentWidget(), FForm.Page(page));
    }
    // Replaces the content by key strokes, so the edit reacts as it does to a user. Without the
    // selection and the Backspace, a "4" typed into a field showing "2" would be joined to the old
    // digit.
    static void Type(TNumEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::mouseDClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Clicks the box when it is not in the state wanted.
    static void Click(QCheckBox* box, bool checked)
    {
        // The click goes to the left end at half height, where the indicator is; the middle of a
        // wide box can lie beyond its caption and miss.
        if (box->isChecked() != checked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        // A disabled box ignores the click, so a wrong order of clicks in a test is reported here.
        ASSERT_EQ(box->isChecked(), checked);
    }

    TScriptedUiService FUi;
    TUiServiceScope FScope;
    TFormNormPrintOptions FForm;
};

// Every option with a control, set apart from its default.
void SetEveryOption(TNormPrintOptions& o)
{
    TMxFont font;
    font.Name = QStringLiteral("Liberation Serif");
    font.Size = 9;
    font.Color = clBlack;
    font.Style = FontStyleBit(fsItalic);
    o.SetPageFormat(pfHorizontal);
    o.SetPageFormatName(QStringLiteral("DIN A5"));
    // Width and height are those of the upright sheet even though the format is landscape; the
    // dialog exchanges them for display.
    o.SetPageWidth(148651);
    o.SetPageHeight(210224);
    o.SetLeftMargin(25000);
    o.SetRightMargin(12500);
    o.SetTopMargin(7000);
    o.SetBottomMargin(3000);
    o.SetHeadHeight(11000);
    o.SetFootHeight(12000);
    o.SetHeadHeight1(13000);
    o.SetFootHeight1(14000);
    o.SetHeadHeight2(15000);
    o.SetFootHeight2(16000);
    o.SetOppositePages(true);
    o.SetAutoHeight(false);
    for (TEPrintFont f : {pfoHeadFont1, pfoHeadFont3, pfoHeadFont4, pfoFontLongCaption, pfoFontValue, pfoFontUnit}) {
        // The size grows before it is assigned, so the six fonts get 10 to 15 and one stored in
        // another's place is noticed.
        font.Size += 1;
        o.SetFont(f, font);
    }
    o.SetHeadFoot(true);
    o.SetHeadFoot1(true);
    o.SetHeadFoot2(true);
    // Has to be on for the positions set below to survive: without the calculation the dialog
    // moves them to the end.
    o.SetPrintCalculation(true);
    o.SetPrintEmpty(true);
    o.SetAddData(false);
    o.SetAddDataPos(ppBegin);
    o.SetMessages(false);
    const TMessageClasses kinds = GetMessageClasses();
    // Picks two kinds that are not neighbours, so the list must hold at least four entries.
    o.SetMessageClasses({kinds[1], kinds[3]});
    o.SetLegend(false);
    o.SetPrintSymbols(false);
    o.SetNotes(false);
    o.SetComments(false);
    // Positions are a set of bits: the notes get one position, the comments two.
    o.SetNotesPoss(PrintPosBit(ppParameter));
    o.SetCommentsPoss(PrintPosBit(ppParameter) | PrintPosBit(ppEnd));
    o.SetWantNoteFrame(false);
    o.SetWantCommentFrame(false);
    o.SetGraphics(false);
    o.SetTables(false);
    o.SetPages(pUser);
    o.SetUserPages(QStringLiteral("1;3-4"));
    o.SetHeadScheme(QStringLiteral("Firma:private"));
    o.SetFootScheme2(QStringLiteral("Leer:public"));
    o.SetNoteFrameFillColor(0x102030);
}

TEST_F(PrintOptionsDialog, EveryOptionIsShownAndCollectedUnchanged)
{
    TNormPrintOptions given;
    SetEveryOption(given);
    FForm.SetOptions(given);
    // Landscape shows the long side as the width: the stored height 210224 becomes 21.0224 here
    // and the stored width 14.8651 below.
    EXPECT_EQ(FForm.EditWidth->text(), "21.0224");
    EXPECT_EQ(FForm.EditHeight->text(), "14.8651");
    EXPECT_EQ(FForm.ComboBoxPageFormat->currentText(), "DIN A5");
    // With opposite pages the left margin is captioned as the inner one.
    EXPECT_EQ(FForm.LabelLeft->text(), "Innen:");
    // The stored suffix ":private" is shown as "[Privat]", and ":public" as "[Oeffentlich]".
    EXPECT_EQ(FForm.EditHeadScheme[0]->text(), "Firma [Privat]");
    EXPECT_EQ(FForm.EditFootScheme[2]->text(), "Leer [Oeffentlich]");
    TNormPrintOptions& got = FForm.GetOptions();
    // Walks the published properties instead of a fixed list, so a property published later is
    // compared without a change here.
    for (const TPropInfo& p : given.PublishedProperties().Props())
        EXPECT_EQ(p.Get(got), p.Get(given)) << p.Name.toStdString();

    // The defaults go through as well.
    const TNormPrintOptions defaults;
    // The same form is used again, so a control that kept a value from the first round would show
    // up as a difference.
    FForm.SetOptions(defaults);
    for (const TPropInfo& p : defaults.PublishedProperties().Props())
        EXPECT_EQ(p.Get(FForm.GetOptions()), p.Get(defaults)) << p.Name.toStdString();
}

TEST_F(PrintOptionsDialog, PaperFormatsByNameByTypingAndByOrientation)
{
    // A name not in the program's list: no selection, an empty name, the size kept.
    TNormPrintOptions o;
    o.SetPageFormatName(QStringLiteral("Kein Format"));
    o.SetPageWidth(100000);
    o.SetPageHeight(200000);
    FForm.SetOptions(o);
    EXPECT_EQ(FForm.ComboBoxPageFormat->currentIndex(), -1);
    EXPECT_EQ(FForm.GetOptions().PageFormatName(), "");
    EXPECT_EQ(FForm.GetOptions().PageWidth(), 100000);
    EXPECT_EQ(FForm.GetOptions().PageHeight(), 200000);

    // Typing a width chooses the user-defined format, even for a listed size; under either locale.
    FForm.SetOptions(TNormPrintOptions());
    Show();
    ShowPage(TFormNormPrintOptions::tpPaper);
    for (int german = 0; german < 2; ++german) {
        // The guard lives for one pass and is set before the options are shown, so the edits are
        // both filled and read with that locale's decimal sign.
        const TLocaleGuard locale = german ? GermanLocale() : TLocaleGuard(QLocale::English, QLocale::UnitedKingdom, "en_GB.UTF-8");
        // Back to the defaults, or the second pass would begin with the user-defined format
        // already chosen by the first.
        FForm.SetOptions(TNormPrintOptions());
        Type(FForm.EditWidth, german ? QStringLiteral("21,0224") : QStringLiteral("21.0224"));
        EXPECT_EQ(FForm.ComboBoxPageFormat->currentText(), "Benutzerdefiniertes Format") << german;
        EXPECT_EQ(FForm.GetOptions().PageWidth(), 210224) << german;
        EXPECT_EQ(FForm.GetOptions().PageFormatName(), "Benutzerdefiniertes Format");
    }
    // Choosing a listed format fills the edits.
    FForm.ComboBoxPageFormat->setCurrentIndex(FForm.ComboBoxPageFormat->findText(QStringLiteral("Letter")));
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand.
    emit FForm.ComboBoxPageFormat->activated(FForm.ComboBoxPageFormat->currentIndex());
    EXPECT_EQ(FForm.EditWidth->text(), "21.59");
    EXPECT_EQ(FForm.EditHeight->text(), "27.94");

    // Landscape and back: the edits exchange and return, the portrait size stays.
    QTest::mouseClick(FForm.RadioHorizontal, Qt::LeftButton, {}, QPoint(6, FForm.RadioHorizontal->height() / 2));
    EXPECT_EQ(FForm.EditWidth->text(), "27.94");
    EXPECT_EQ(FForm.EditHeight->text(), "21.59");
    // Narrowed to double because 21.59 has no exact binary form, and a long double holding it can
    // differ from the double literal.
    EXPECT_EQ(double(FForm.PaperWidth()), 21.59);
    // The options keep the upright width too, 21.59 as 215900; the orientation alone records the
    // landscape.
    EXPECT_EQ(FForm.GetOptions().PageWidth(), 215900);
    EXPECT_EQ(FForm.GetOptions().PageFormat(), pfHorizontal);
    SaveScreenshot(FForm, QStringLiteral("print_options_paper_landscape"));
    QTest::mouseClick(FForm.RadioUpright, Qt::LeftButton, {}, QPoint(6, FForm.RadioUpright->height() / 2));
    EXPECT_EQ(FForm.EditWidth->text(), "21.59");
    EXPECT_EQ(double(FForm.PaperWidth()), 21.59);
    EXPECT_EQ(double(FForm.PaperHeight()), 27.94);
}

TEST_F(PrintOptionsDialog, EnableRulesOfTheHeaderAndFooterAndOfTheContents)
{
    Show();
    ShowPage(TFormNormPrintOptions::tpHeadFoot);
    struct TCase
    {
        bool HeadFoot, First, Even, Auto;
        // row 0 scheme, row 0 height, row 1 scheme, row 1 height, row 2 scheme, row 2 height, the two boxes
        std::array<bool, 7> Enabled;
    };
    // The second row shows two rules at once: the first page's own schemes are enabled by First,
    // while Auto disables the heights of rows 0 and 1. The last row shows that HeadFoot switched
    // off overrules the other boxes.
    const TCase cases[] = {
        {true, false, false, false, {true, true, false, false, false, false, true}},
        {true, true, false, true, {true, false, true, false, false, false, true}},
        {true, false, true, false, {true, true, false, false, true, true, true}},
        {false, true, true, false, {false, false, false, false, false, false, false}},
    };
    for (const TCase& c : cases) {
        // Switched on first because the boxes for the first and the even pages are disabled
        // without it, and Click() would then fail. The state wanted for the case is set last.
        Click(FForm.CheckBoxHeadFoot, true);
        Click(FForm.CheckBoxHeadFoot1, c.First);
        Click(FForm.CheckBoxHeadFoot2, c.Even);
        Click(FForm.CheckBoxAutoHeight, c.Auto);
        Click(FForm.CheckBoxHeadFoot, c.HeadFoot);
        // The entries take turns between header and footer controls, and where two are joined,
        // both must be enabled for a true.
        const std::array<bool, 7> enabled{
            FForm.EditHeadScheme[0]->isEnabled() && FForm.ButtonFoot[0]->isEnabled(),
            FForm.EditHeadHeight[0]->isEnabled() && FForm.EditFootHeight[0]->isEnabled(),
            FForm.EditFootScheme[1]->isEnabled() && FForm.ButtonHead[1]->isEnabled(),
            FForm.EditHeadHeight[1]->isEnabled(),
            FForm.EditHeadScheme[2]->isEnabled(),
            FForm.EditFootHeight[2]->isEnabled(),
            FForm.CheckBoxHeadFoot1->isEnabled() && FForm.CheckBoxHeadFoot2->isEnabled()};
        EXPECT_EQ(enabled, c.Enabled) << c.HeadFoot << c.First << c.Even << c.Auto;
    }

    // Without the calculation: its options off, the positions at the end.
    ShowPage(TFormNormPrintOptions::tpContents);
    Click(FForm.CheckBoxCalculation, false);
    EXPECT_FALSE(FForm.CheckBoxPrintEmpty->isEnabled());
    EXPECT_FALSE(FForm.CheckListBoxNotesPos->isEnabled());
    // The working options already hold the end position, not just the disabled lists, so printing
    // would use it as well.
    EXPECT_EQ(FForm.GetOptions().AddDataPos(), ppEnd);
    EXPECT_EQ(FForm.GetOptions().NotesPoss(), PrintPosBit(ppEnd));
    EXPECT_EQ(FForm.GetOptions().CommentsPoss(), PrintPosBit(ppEnd));
    Click(FForm.CheckBoxCalculation, true);
    EXPECT_TRUE(FForm.CheckListBoxCommentsPos->isEnabled());

    // The page edit only for "Seiten:".
    ShowPage(TFormNormPrintOptions::tpMargins);
    EXPECT_FALSE(FForm.EditPages->isEnabled());
    QTest::mouseClick(FForm.RadioPages[3], Qt::LeftButton, {}, QPoint(6, FForm.RadioPages[3]->height() / 2));
    EXPECT_TRUE(FForm.EditPages->isEnabled());
    // The "x" is refused while the characters around it are taken, which leaves "1;3-5".
    QTest::keyClicks(FForm.EditPages, QStringLiteral("1;3x-5"));
    EXPECT_EQ(FForm.EditPages->text(), "1;3-5");
    EXPECT_EQ(FForm.GetOptions().Pages(), pUser);
}

TEST_F(PrintOptionsDialog, MessageKindsAreKnownByTheirClassInAnyLanguage)
{
    TNormPrintOptions o;
    // The English names are given on purpose: the boxes at index 2 and 4 must be found through the
    // address of the class information, whatever the list calls them.
    o.SetMessageClasses({{QStringLiteral("Warning"), &tCalcWarning::StaticClassInfo()},
                         {QStringLiteral("Correction"), &tCalcCorrect::StaticClassInfo()}});
    FForm.SetOptions(o);
    std::vector<bool> checked;
    for (int i = 0; i < FForm.CheckListBoxMessageClasses->count(); ++i)
        checked.push_back(FForm.CheckListBoxMessageClasses->item(i)->checkState() == Qt::Checked);
    EXPECT_EQ(checked, (std::vector<bool>{false, false, true, false, true}));
    const TMessageClasses kinds = FForm.GetOptions().MessageClasses();
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].Class, &tCalcWarning::StaticClassInfo());
    EXPECT_EQ(kinds[1].Class, &tCalcCorrect::StaticClassInfo());
}

TEST_F(PrintOptionsDialog, StandardResetsTheActivePageOnlyAfterYes)
{
    Show();
    TMxFont chosen;
    // Stands in for the font dialog, which would block the test: it receives the current font,
    // changes it and returns true as for OK.
    FForm.ChooseFont = [](QFont& font) {
        font = QFont(QStringLiteral("Liberation Mono"), 14);
        return true;
    };
    ShowPage(TFormNormPrintOptions::tpLayout);
    QTest::mouseClick(FForm.ButtonFonts[0], Qt::LeftButton);
    EXPECT_EQ(FForm.GetOptions().HeadFont1().Name, "Liberation Mono");
    ShowPage(TFormNormPrintOptions::tpMargins);
    Type(FForm.EditLeft, QStringLiteral("4"));
    EXPECT_EQ(FForm.GetOptions().LeftMargin(), 40000);

    // Scripted before the click, as the question is asked and answered inside it.
    FUi.ScriptResult(mrNo);
    QTest::mouseClick(FForm.ButtonStandard, Qt::LeftButton);
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    EXPECT_EQ(FUi.MessageCalls()[0].Message.Msg,
              "Moechten Sie wirklich die Standardeinstellungen der Druckoptionen \"Seitenraender\" wiederherstellen?");
    EXPECT_EQ(FForm.GetOptions().LeftMargin(), 40000);
    FUi.ScriptResult(mrYes);
    QTest::mouseClick(FForm.ButtonStandard, Qt::LeftButton);
    // The default of 20000 is shown as "2" in the edit.
    EXPECT_EQ(FForm.GetOptions().LeftMargin(), 20000);
    EXPECT_EQ(FForm.EditLeft->text(), "2");
    // This font was chosen on the layout page, which was not active, so the reset of the margins
    // must leave it alone.
    EXPECT_EQ(FForm.GetOptions().HeadFont1().Name, "Liberation Mono");
}

TEST_F(PrintOptionsDialog, FillColoursAndFontsFromTheirDialogs)
{
    Show();
    FForm.ChooseColor = [](QColor& color) {
        // The dialog is opened with the colour now in use as its preset, here the default fill of
        // the note frame.
        EXPECT_EQ(color, QColor(0xF0, 0xF0, 0xF0));
        color = QColor(0x11, 0x22, 0x33);
        return true;
    };
    QTest::mouseClick(FForm.ButtonNoteFrameFillColor, Qt::LeftButton);
    // The option keeps red in the lowest byte and blue in the highest: 0x11, 0x22 and 0x33 become
    // 0x332211.
    EXPECT_EQ(FForm.GetOptions().NoteFrameFillColor(), 0x332211);
    EXPECT_EQ(FForm.GetOptions().CommentFrameFillColor(), 0xF0FFFF);
    // False stands for Cancel; the click on the sample panel must then leave the default font in
    // place.
    FForm.ChooseFont = [](QFont&) { return false; };
    ShowPage(TFormNormPrintOptions::tpLayout);
    QTest::mouseClick(FForm.PanelFonts[4], Qt::LeftButton);
    EXPECT_EQ(FForm.GetOptions().FontValue(), TNormPrintOptions::DefaultFont(pfoFontValue));
}

TEST_F(PrintOptionsDialog, ASystemFillColourIsSampledAsThePageShowsIt)
{
    TNormPrintOptions o;
    // System colours are codes, not red, green and blue values, and have to be resolved before
    // they are painted.
    o.SetNoteFrameFillColor(clWindow);
    o.SetCommentFrameFillColor(clWindowText);
    FForm.SetOptions(o);
    Show();
    ShowPage(TFormNormPrintOptions::tpContents);
    // Reads the middle pixel of the widget as painted, so the drawing is tested and not just a
    // stored colour.
    const auto sampled = [](QWidget* shape) {
        const QImage image = shape->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    // A window's background is white on paper, its text black; neither is the dark colour of the code's
    // bits.
    EXPECT_EQ(sampled(FForm.ShapeNoteFrameFillColor), QColor(Qt::white));
    EXPECT_EQ(sampled(FForm.ShapeCommentFrameFillColor), QColor(Qt::black));
    QColor preset;
    FForm.ChooseColor = [&preset](QColor& color) {
        preset = color;
        return false;
    };
    QTest::mouseClick(FForm.ButtonNoteFrameFillColor, Qt::LeftButton);
    // The dialog is offered the resolved white.
    EXPECT_EQ(preset, QColor(Qt::white));
    // After Cancel the option still holds the system code; writing back the resolved white would
    // lose it.
    EXPECT_EQ(FForm.GetOptions().NoteFrameFillColor(), clWindow);
}

TEST_F(PrintOptionsDialog, TheDotsOfAFooterRowOpenItsDesignAndTakeItsScheme)
{
    // Schemes marked private are looked up in this folder, which may not exist yet, so it is
    // created before the design is saved.
    const QString folder = MainOptions().TempPath(true);
    ASSERT_TRUE(QDir().mkpath(folder));
    TLineDesign design;
    design.FTexts = {QByteArray("{\\rtf1 Firma GmbH}"), QByteArray(), QByteArray()};
    design.SaveToFile(QDir(folder).filePath(QStringLiteral("Firma.lft")));
    TNormPrintOptions o;
    // Enables the row of the first page, whose footer button is clicked below.
    o.SetHeadFoot1(true);
    o.SetFootScheme1(QStringLiteral("Firma:private"));
    FForm.SetOptions(o);
    Show();
    ShowPage(TFormNormPrintOptions::tpHeadFoot);
    EXPECT_EQ(FForm.EditFootScheme[1]->text(), "Firma [Privat]");
    bool seen = false;
    // The timer is set before the click because that click does not return while the designer is
    // open. The designer's own event loop runs the lambda, which checks the form and closes it
    // with OK.
    QTimer::singleShot(0, [&] {
        auto* designer = qobject_cast<TFormLineDesign*>(QApplication::activeModalWidget());
        // This ASSERT leaves just the lambda, so the test looks at "seen" afterwards to learn
        // whether the checks were reached.
        ASSERT_NE(designer, nullptr);
        seen = true;
        EXPECT_EQ(designer->Title(), "Fusszeile der ersten Seite definieren");
        EXPECT_EQ(designer->FileExt(), "lft");
        EXPECT_EQ(designer->ImageIndex(), 5);
        EXPECT_TRUE(designer->IsPrivate());
        EXPECT_EQ(designer->SchemeName(), "Firma");
        EXPECT_EQ(designer->RichEdit(0)->toPlainText(), "Firma GmbH");
        // The name stays and the folder changes, so after OK the option should turn from
        // "Firma:private" into "Firma:public".
        designer->SetIsPrivate(false);
        QTest::mouseClick(designer->ButtonOk(), Qt::LeftButton);
    });
    QTest::mouseClick(FForm.ButtonFoot[1], Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(FForm.GetOptions().FootScheme1(), "Firma:public");
    EXPECT_EQ(FForm.EditFootScheme[1]->text(), "Firma [Oeffentlich]");
    // The header scheme of the same row must not be touched by a footer's button.
    EXPECT_EQ(FForm.GetOptions().HeadScheme1(), o.HeadScheme1());
}

TEST_F(PrintOptionsDialog, PagesPictured)
{
    TNormPrintOptions o;
    o.SetOppositePages(true);
    FForm.SetOptions(o);
    FForm.resize(600, 560);
    Show();
    // The designed width, or more where the captions need it: fixed either way.
    EXPECT_GE(FForm.width(), 600);
    // Equal limits mean that the width cannot be changed, although resize() asked for a size
    // above.
    EXPECT_EQ(FForm.minimumWidth(), FForm.maximumWidth());
    EXPECT_GE(FForm.height(), 527);
    EXPECT_EQ(FForm.windowTitle(), "Druckoptionen");
    EXPECT_EQ(FForm.HelpContextId(), 104000);
    // Without the window's own pages the tree offers five.
    EXPECT_EQ(FForm.TreeViewMain()->topLevelItemCount(), 5);
    SaveScreenshot(FForm, QStringLiteral("print_options_without_window_pages"));
    // Needed before the loop: ShowPage looks for a node for every page, and two of them appear in
    // the tree only with this setting.
    FForm.SetWantModuleSpecials(true);
    EXPECT_EQ(FForm.TreeViewMain()->topLevelItemCount(), 7);
    // Indexed by the page number, so the order must follow TPage and there must be one name for
    // each value below tpCount.
    const char* const names[] = {"contents", "graphics", "sections", "margins", "paper", "layout", "headfoot"};
    for (int p = 0; p < TFormNormPrintOptions::tpCount; ++p) {
        ShowPage(static_cast<TFormNormPrintOptions::TPage>(p));
        QTest::qWait(10);
        SaveScreenshot(FForm, QStringLiteral("print_options_%1").arg(QLatin1String(names[p])));
    }
}

// ---- the component

class PrintOptionsComponent : public testing::Test
{
protected:
    PrintOptionsComponent() : FScope(FUi) { MainOptions().ResetPageFormatList(); }
    // The hook is static and the tests give it lambdas that refer to their local variables, so it
    // must not outlast the test.
    ~PrintOptionsComponent() override { TNormPrintOptionsDlg::ShowDialog() = nullptr; }
    // Reads the stored settings into a fresh object, so a test sees what was really written and
    // not the copy the component holds.
    static std::unique_ptr<TNormPrintOptions> Stored()
    {
        auto o = std::make_unique<TNormPrintOptions>(nullptr, cMaskPrintOptions, QString());
        o->LoadFromReg();
        return o;
    }
    TScriptedUiService FUi;
    TUiServiceScope FScope;
};

TEST_F(PrintOptionsComponent, CancelKeepsTheStoredOptionsApplyStoresAndStaysOpen)
{
    // Stored before the component is created, so its first dialog has a known margin to begin
    // with.
    TNormPrintOptions start(nullptr, cMaskPrintOptions, QString());
    start.SetLeftMargin(11000);
    start.SaveToReg();
    TNormPrintOptionsDlg options(nullptr);
    bool stillOpen = false;
    // Takes the place of running the dialog: it gets the finished form, works on it and returns
    // the result code that closing it would give.
    TNormPrintOptionsDlg::ShowDialog() = [&](TFormNormPrintOptions& form) {
        EXPECT_EQ(form.GetOptions().LeftMargin(), 11000);
        form.EditLeft->SetValue(3);
        form.EditLeft->RefreshText();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(options.Execute());
    // The 3 entered in the form was dropped with it: neither the store nor the component's own
    // options took it over.
    EXPECT_EQ(Stored()->LeftMargin(), 11000);
    EXPECT_EQ(options.Options().LeftMargin(), 11000);

    TNormPrintOptionsDlg::ShowDialog() = [&](TFormNormPrintOptions& form) {
        // The hook replaces the usual display, so the form is shown here for the button to be
        // visible and take the click.
        form.show();
        form.EditLeft->SetValue(3);
        form.EditLeft->RefreshText();
        EXPECT_TRUE(form.ButtonApply->isVisible());
        QTest::mouseClick(form.ButtonApply, Qt::LeftButton);
        EXPECT_EQ(Stored()->LeftMargin(), 30000);
        stillOpen = form.isVisible();
        // Entered after Apply and then cancelled: the 5 must be lost while the applied 3, stored
        // as 30000, remains.
        form.EditLeft->SetValue(5);
        form.EditLeft->RefreshText();
        return int(QDialog::Rejected);
    };
    // The result tells how the dialog was closed, so it is false even though Apply has stored
    // something.
    EXPECT_FALSE(options.Execute());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Stored()->LeftMargin(), 30000);

    TNormPrintOptionsDlg::ShowDialog() = [&](TFormNormPrintOptions& form) {
        // The next dialog starts from the applied value, not from the 11000 of the beginning.
        EXPECT_EQ(form.GetOptions().LeftMargin(), 30000);
        form.EditTop->SetValue(2.5L);
        form.EditTop->RefreshText();
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(options.Execute());
    // 2.5 in the edit is stored as 25000, and the component's options follow the store.
    EXPECT_EQ(Stored()->TopMargin(), 25000);
    EXPECT_EQ(options.Options().TopMargin(), 25000);
}

// Counts the print options dialogs built while it lives.
class TDialogsBuilt : public QObject
{
public:
    // Installed on the application, the filter sees the events of objects it has no pointer to,
    // including a dialog built deep inside a call.
    TDialogsBuilt() { qApp->installEventFilter(this); }
    ~TDialogsBuilt() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A parent gets ChildAdded as its controls are created, so a dialog is noticed even if it
        // is never shown. The set keeps one entry per form however many children it has. It is
        // matched by class name, which needs no access to the form itself.
        if (event->type() == QEvent::ChildAdded && watched->inherits("TFormNormPrintOptions")) Built.insert(watched);
        // False passes the event on, so watching does not alter what is watched.
        return false;
    }
    QSet<QObject*> Built;
};

TEST_F(PrintOptionsComponent, ThePrintsMergeGivesWhatTheUntouchedDialogGaveWithoutBuildingIt)
{
    TNormPrintOptions every;
    SetEveryOption(every);
    // Values no control holds: a format the list lacks, a kind stored under another language, a position
    // without a button, positions the lists do not offer.
    TNormPrintOptions odd;
    odd.SetPageFormatName(QStringLiteral("Briefbogen"));
    // The class is that of the list's third kind; the name beside it need not match the one the
    // list uses.
    odd.SetMessageClasses({{QStringLiteral("Warning"), GetMessageClasses()[2].Class}});
    odd.SetAddDataPos(ppParameter);
    odd.SetNotesPoss(PrintPosBit(ppBegin) | PrintPosBit(ppParameter) | PrintPosBit(ppPageFoot));
    // Without the calculation the positions go to the end.
    TNormPrintOptions noCalculation;
    SetEveryOption(noCalculation);
    noCalculation.SetPrintCalculation(false);
    for (TNormPrintOptions* given : {&every, &odd, &noCalculation}) {
        given->SaveToReg();
        const std::unique_ptr<TNormPrintOptions> loaded = Stored();
        TFormNormPrintOptions form;
        // The form is filled and left untouched; what it then holds is the measure for the merge.
        // "expected" refers into the form, which therefore has to live until the comparison is
        // done.
        form.SetOptions(*loaded);
        const TNormPrintOptions& expected = form.GetOptions();
        TNormPrintOptionsDlg options(nullptr);
        // Created after the reference form, so that one is not counted and the set stays empty
        // unless SetValues builds another.
        TDialogsBuilt built;
        options.SetValues(QUuid());
        EXPECT_TRUE(built.Built.isEmpty());
        // Read back from the store, because SetValues is expected to write its merged result
        // there.
        const std::unique_ptr<TNormPrintOptions> merged = Stored();
        for (const TPropInfo& p : expected.PublishedProperties().Props())
            EXPECT_EQ(p.Get(*merged), p.Get(expected)) << p.Name.toStdString();
    }
}

} // namespace
