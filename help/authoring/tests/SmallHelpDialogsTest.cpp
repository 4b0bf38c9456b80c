// The authoring window's small dialogs offscreen, driven by keys and clicks.

#include "help/authoring/FCheckHelpIDs.h"
#include "help/authoring/FConfirmCompile.h"
#include "help/authoring/FFindDialog.h"
#include "help/authoring/FInfoNote.h"
#include "help/authoring/FMultiSelectTOCTranslation.h"
#include "help/authoring/FNewHelpTreeEntry.h"
#include "help/authoring/FSelectLangForHlpCopy.h"
#include "help/authoring/FSelectSwitch.h"
#include "help/authoring/FTreeDD.h"

#include "foundation/ui/ScriptedUiService.h"
#include "help/runtime/ui/HlpInfos.h"
#include "testsupport/Screenshot.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// On its indicator: a radio button takes clicks on its indicator and label only, not on its whole width.
void ClickRadio(QAbstractButton* button)
{
    // Six pixels from the left edge at half height lies on the indicator, however wide the layout
    // makes the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Four plain squares, so the valid image indexes are 0 to 3.
QList<QIcon> Symbols()
{
    QList<QIcon> icons;
    for (QColor c : {QColor(Qt::red), QColor(Qt::darkGreen), QColor(Qt::blue), QColor(Qt::darkYellow)}) {
        QPixmap pix(16, 16);
        pix.fill(c);
        icons << QIcon(pix);
    }
    return icons;
}

TEST(SmallHelpDialogs, ANewEntryNeedsAnIdAboveZero)
{
    TFormNewHelpTreeEntry form;
    const QList<QIcon> icons = Symbols();
    form.SetImageList(&icons);
    form.show();
    // No symbol is chosen at the start, which reads as -1.
    EXPECT_EQ(form.ImageIndex(), -1);
    // Text that is no number reads as 0. "-5" is read as -5 but still refused, so OK depends on
    // the value and not only on whether it can be read.
    const struct { const char* typed; bool ok; int id; } cases[] = {
        {"0", false, 0}, {"-5", false, -5}, {"abc", false, 0}, {"7", true, 7}, {"", false, 0}};
    for (const auto& c : cases) {
        // Cleared first, as the keys would otherwise be added to the previous case's text. The
        // last case types nothing and checks the empty field.
        form.EditHelpContext->clear();
        QTest::keyClicks(form.EditHelpContext, QString::fromLatin1(c.typed));
        EXPECT_EQ(form.ButtonOK->isEnabled(), c.ok) << c.typed;
        EXPECT_EQ(form.HelpContext(), c.id) << c.typed;
    }
    form.SetImageIndex(2);
    EXPECT_EQ(form.ImageIndex(), 2);
    // 9 is beyond the four symbols, so the earlier choice of 2 stays.
    form.SetImageIndex(9);
    EXPECT_EQ(form.ImageIndex(), 2);
    form.SetImageList(&icons);
    // Setting the list again must replace the symbol buttons. The count takes in every tool button
    // below the form, and buttons left over from the first call would raise it.
    EXPECT_EQ(form.findChildren<QToolButton*>().size(), 8);
    QTest::keyClicks(form.EditTitle, QStringLiteral("Einleitung"));
    // The last case left the field empty, so this gives 7 and enables OK; a click on the disabled
    // button would not close the form.
    QTest::keyClicks(form.EditHelpContext, QStringLiteral("7"));
    SaveScreenshot(form, QStringLiteral("help_new_tree_entry"));
    QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.Title(), QStringLiteral("Einleitung"));
}

// Combo boxes are the switches of these windows.
class TSwitchInfos : public THlpInfos
{
public:
    // Decides what the switch tree may keep: a line edit is no switch, so a section holding only
    // line edits drops out.
    bool CtrlIsSwitch(QWidget* control) override { return qobject_cast<QComboBox*>(control) != nullptr; }
};

// Registers the infos for the length of a test. It has to exist before the form gets its root
// control, and its destructor registers null so that the next test does not find these infos.
struct TSwitchInfosScope
{
    TSwitchInfosScope() { RegisterHlpInfo(std::make_unique<TSwitchInfos>()); }
    ~TSwitchInfosScope() { RegisterHlpInfo(nullptr); }
};

// Lists the item and everything below it, parent first, with one more blank per level; the size of
// the result is the number of nodes.
QStringList Texts(const QTreeWidgetItem* item, const QString& indent = QString())
{
    QStringList out{indent + item->text(0)};
    for (int i = 0; i < item->childCount(); ++i) out += Texts(item->child(i), indent + u' ');
    return out;
}

TEST(SmallHelpDialogs, TheSwitchChoiceKeepsASectionOnlyWithASwitchBelowIt)
{
    TSwitchInfosScope infos;
    TScriptedUiService script;
    // While this scope lives, message boxes go to the script, which records them instead of
    // waiting for a click.
    TUiServiceScope ui(script);
    QGroupBox window(QStringLiteral("Ventil"));
    auto* layout = new QVBoxLayout(&window);
    auto* inlet = new QGroupBox(QStringLiteral("Eintritt"), &window);
    auto* il = new QVBoxLayout(inlet);
    auto* phase = new QComboBox(inlet);
    phase->setObjectName(QStringLiteral("ComboPhase"));
    // A combo box has no caption of its own, so it is attached as a dynamic property.
    phase->setProperty("Caption", QStringLiteral("Phase"));
    il->addWidget(phase);
    il->addWidget(new QLineEdit(inlet));
    // This section holds only a line edit and must be missing from the tree.
    auto* empty = new QGroupBox(QStringLiteral("Austritt"), &window);
    (new QVBoxLayout(empty))->addWidget(new QLineEdit(empty));
    // "Antrieb" has no switch directly inside it, only one in the nested "Feder". It must be kept
    // because of that deeper one.
    auto* nested = new QGroupBox(QStringLiteral("Antrieb"), &window);
    auto* nl = new QVBoxLayout(nested);
    auto* inner = new QGroupBox(QStringLiteral("Feder"), nested);
    auto* kind = new QComboBox(inner);
    kind->setObjectName(QStringLiteral("ComboSpring"));
    kind->setProperty("Caption", QStringLiteral("Federart"));
    (new QVBoxLayout(inner))->addWidget(kind);
    nl->addWidget(inner);
    layout->addWidget(inlet);
    layout->addWidget(empty);
    layout->addWidget(nested);

    TFormSelectSwitch form;
    // The window itself is not shown, so the tree has to be built from its child widgets without
    // regard to their visibility.
    form.SetRootControl(&window);
    form.show();
    ASSERT_EQ(form.VSTreeCtrls->topLevelItemCount(), 1);
    QTreeWidgetItem* root = form.VSTreeCtrls->topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    // Six nodes: Ventil, Eintritt, Phase, Antrieb, Feder and Federart. "Austritt" is gone, which
    // moves "Antrieb" up to index 1 below.
    EXPECT_EQ(Texts(root).size(), 6) << Texts(root).join(u'|').toStdString();
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Eintritt"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Antrieb"));
    EXPECT_EQ(root->child(1)->child(0)->text(0), QStringLiteral("Feder"));

    // A section is no switch: OK warns and stays.
    form.VSTreeCtrls->setCurrentItem(root->child(0));
    // Return in the tree acts like OK.
    QTest::keyClick(form.VSTreeCtrls, Qt::Key_Return);
    ASSERT_EQ(script.MessageCalls().size(), 1u);
    EXPECT_EQ(script.MessageCalls()[0].Message.Msg, QStringLiteral("Bitte waehlen Sie eine Auswahlliste aus!"));
    EXPECT_TRUE(form.isVisible());
    form.VSTreeCtrls->expandAll();
    // Root, Antrieb, Feder, Federart: the node leads back to the combo box it was made from.
    form.VSTreeCtrls->setCurrentItem(root->child(1)->child(0)->child(0));
    EXPECT_EQ(form.SwitchControl(), kind);
    SaveScreenshot(form, QStringLiteral("help_select_switch"));
    QTest::keyClick(form.VSTreeCtrls, Qt::Key_Return);
    EXPECT_EQ(form.result(), 1);
}

TEST(SmallHelpDialogs, AWindowWithoutSwitchesGivesAnEmptyTreeAndOKWarns)
{
    TSwitchInfosScope infos;
    TScriptedUiService script;
    TUiServiceScope ui(script);
    QGroupBox window(QStringLiteral("Ventil"));
    (new QVBoxLayout(&window))->addWidget(new QLineEdit(&window));
    TFormSelectSwitch form;
    form.SetRootControl(&window);
    form.show();
    // The rule holds for the root too: without a switch below it, not even the window's own node
    // is left.
    EXPECT_EQ(form.VSTreeCtrls->topLevelItemCount(), 0);
    EXPECT_EQ(form.SwitchControl(), nullptr);
    // With no current item, OK gives its warning just as it does for a section.
    QTest::keyClick(form.VSTreeCtrls, Qt::Key_Return);
    EXPECT_EQ(script.MessageCalls().size(), 1u);
    EXPECT_TRUE(form.isVisible());
}

TEST(SmallHelpDialogs, FindCallsTheSearchAndStaysOpen)
{
    TFormFindDialog form;
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    int searches = 0;
    QString searched;
    // The form does not search by itself; it calls this handler, which reads the search text from
    // the sender.
    form.OnSearch = [&](TFormFindDialog* sender) {
        ++searches;
        searched = sender->SearchString();
    };
    form.show();
    // The choices a new form starts with: forward, in titles, calculation item names and file
    // names, but not in control names.
    EXPECT_TRUE(form.GoForeward());
    EXPECT_TRUE(form.FindTitle() && form.FindCalcItemName() && form.FindFileName());
    EXPECT_FALSE(form.FindControlName());
    QTest::keyClicks(form.EditSearchstring, QStringLiteral("Druck"));
    QTest::mouseClick(form.ButtonSearch, Qt::LeftButton);
    QTest::keyClick(form.EditSearchstring, Qt::Key_Return);
    // One click and one Return make two searches. If Return also set off the button, there would
    // be three.
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(searched, QStringLiteral("Druck"));
    EXPECT_TRUE(form.isVisible());
    SaveScreenshot(form, QStringLiteral("help_find_dialog"));
    QTest::keyClick(form.EditSearchstring, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(SmallHelpDialogs, TheLanguageIsNoneOnlyWhenNeitherIsChosen)
{
    TFormSelectLanguage form;
    form.show();
    // The radio buttons are clicked by position, so the form has to be laid out and on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.Lang(), 0);
    ClickRadio(form.RadioEnglish);
    EXPECT_EQ(form.Lang(), 1);
    form.SetLang(0);
    EXPECT_EQ(form.Lang(), 0);
    // -1 takes both choices away. Qt does not let an exclusive group uncheck its checked button in
    // the ordinary way, so this is a case of its own beside 0 for German and 1 for English.
    form.SetLang(-1);
    EXPECT_EQ(form.Lang(), -1);
    ClickRadio(form.RadioGerman);
    EXPECT_EQ(form.Lang(), 0);
    EXPECT_FALSE(form.RadioEnglish->isChecked());
    SaveScreenshot(form, QStringLiteral("help_select_language"));
}

TEST(SmallHelpDialogs, TheQuestionFormsCloseWithTheirResults)
{
    TFormConfirmCompile compile;
    compile.show();
    EXPECT_TRUE(compile.WantCleanFileList());
    EXPECT_FALSE(compile.WantMarkModifications());
    compile.SetWantMarkModifications(true);
    SaveScreenshot(compile, QStringLiteral("help_confirm_compile"));
    // The buttons come in the order in which they were created, Yes before No. A button added
    // ahead of them would shift the indexes used here.
    const QList<QPushButton*> yesNo = compile.findChildren<QPushButton*>();
    QTest::mouseClick(yesNo[1], Qt::LeftButton);
    // The form closes with 7 for No and 6 for Yes, not with Qt's 0 and 1.
    EXPECT_EQ(compile.result(), 7);
    // The same form is shown again, so the second answer has to replace the first result.
    compile.show();
    QTest::mouseClick(yesNo[0], Qt::LeftButton);
    EXPECT_EQ(compile.result(), 6);

    TFormInfoNote note;
    note.SetNote({"Projekt kompiliert.", "3 Warnungen"});
    note.show();
    EXPECT_EQ(note.MemoNote->toPlainText(), QStringLiteral("Projekt kompiliert.\n3 Warnungen"));
    SaveScreenshot(note, QStringLiteral("help_info_note"));
    QTest::keyClick(&note, Qt::Key_Escape);
    // Escape gives 1 here, where a plain QDialog would end with 0.
    EXPECT_EQ(note.result(), 1);

    TFormMultiSelectTOCTranslation translation;
    translation.SetGermanText(QStringLiteral("Druck"));
    translation.AddTranslations({"Pressure", "Print"});
    translation.show();
    translation.ComboBoxEnglish->setCurrentIndex(1);
    EXPECT_EQ(translation.EnglishText(), QStringLiteral("Print"));
    SaveScreenshot(translation, QStringLiteral("help_multi_select_translation"));

    TFormTreeDD where;
    where.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&where));
    EXPECT_EQ(where.ItemIndex(), -1);
    // The group looks the button up by its id, not by its position, and ItemIndex gives the same
    // number back.
    ClickRadio(where.RadioGroupWhereToCopy->button(2));
    EXPECT_EQ(where.ItemIndex(), 2);
    SaveScreenshot(where, QStringLiteral("help_tree_dd"));

    auto check = std::make_unique<TFormCheckHelpIDs>();
    check->ListBoxIDs->addItems({"1200", "1300"});
    check->show();
    SaveScreenshot(*check, QStringLiteral("help_check_help_ids"));
    // Destroyed while it is still open; getting through this is all that is checked.
    check.reset();
}

} // namespace
