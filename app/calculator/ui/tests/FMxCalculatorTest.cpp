// The calculator bound to a section of a calculation window: the section's values as named memories, one
// group per box, the chooser of the groups the list shows, and the number field that opens it. Expected
// values are worked by hand; the psi factor is the unit's definition (1 psi = 0.068947572 bar).

#include "app/calculator/ui/FMxCalculator.h"
#include "app/calculator/ui/ButtonPanel.h"
#include "app/calculator/ui/CalcEditCalculator.h"
#include "app/calculator/ui/FMxCalculatorGroupSelect.h"
#include "app/calculator/ui/tests/CalcSectionFixture.h"
#include "calcui/ui/CalcUi.h"
#include "controls/ui/ControlsUi.h"
#include "controls/ui/KelTreeView.h"
#include "foundation/settings/uLocaleSettings.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

// GoogleTest finds this overload through the argument type and uses it to print a QString, or the
// elements of a QStringList, in a failed comparison. It has to be declared ahead of the tests that
// compare them.
void PrintTo(const QString& Text, std::ostream* Out);

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// GoogleTest builds a new fixture for each test, so a test starts with its own section, an empty
// settings directory and German number formats. FForm stays empty until Open is called; Form,
// Chooser, Press and the helpers that read the engine dereference it and need that call first.
class MxCalculator : public testing::Test
{
protected:
    void SetUp() override
    {
        // The result of the lambda is a static, so both initialisers run once per process, at the
        // first SetUp.
        static const bool once = [] {
            InitControlsUi();
            InitCalcUi();
            return true;
        }();
        (void)once;
        // Both scopes point into the temporary directory, which keeps a test's settings away from
        // the user's files and from the next test. QSettings takes its path at construction, so
        // this must come before the form or a raw QSettings object exists.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.path() + S("/user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FDir.path() + S("/system"));
        // The expected texts, such as "0,5" and "290,08", depend on these German formats; TearDown
        // puts the former ones back.
        LoadFormatSettings(QLocale(QLocale::German, QLocale::Germany));
        FQtLocale = std::make_unique<TLocaleGuard>(QLocale::German, QLocale::Germany, "de_DE.UTF-8");
        FSection = std::make_unique<TCalcSection>();
        // These are borrowed pointers into FSection and are valid until TearDown resets it.
        Section = FSection->Section;
        Valve = FSection->Valve;
        Headless = FSection->Headless;
        Switch = FSection->Switch;
        EditP1 = FSection->EditP1;
    }
    void TearDown() override
    {
        // The form goes first, while the boxes it is bound to still exist. Resetting FSection
        // before it would leave the form bound to destroyed widgets.
        FForm.reset();
        FSection.reset();
        FQtLocale.reset();
        FLocale.Restore();
    }

    TFormMxCalculator& Open(TCustomAutoAlignGroupBox* Bound)
    {
        // The box is bound before the window shows, so the import is finished when a test first
        // looks. A null box opens the calculator unbound.
        FForm = std::make_unique<TFormMxCalculator>();
        FForm->SetAutoAlignGroupBox(Bound);
        FForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
        return *FForm;
    }
    TFormMxCalculator& Form() { return *FForm; }
    TFormGroupSelect& Chooser() { return *FForm->FormGroupSelect(); }
    template <class T> T* Child(QWidget* In, const char* Name) const
    {
        // The search covers all levels below In. A missing child is reported as a failure without
        // ending the test, and the caller gets null.
        T* w = In->findChild<T*>(QString::fromLatin1(Name));
        EXPECT_NE(w, nullptr) << Name;
        return w;
    }
    void Press(const QString& Caption)
    {
        // A key with a "Command" property is matched by that property alone; the caption counts
        // only for keys without one. The first match ends the loop, so the list of keys collected
        // before the press is not used after it.
        for (TButtonPanel* b : FForm->findChildren<TButtonPanel*>())
            if (b->property("Command").toString() == Caption ||
                (b->property("Command").isNull() && b->Caption() == Caption)) {
                QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
                QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
                return;
            }
        ADD_FAILURE() << "no key " << Caption.toStdString();
    }
    // "Auswahl" with the chooser worked by Work while it is open.
    void Choose(const std::function<void(TFormGroupSelect&)>& Work)
    {
        // The press below does not return while the modal chooser is open, so the work is queued
        // beforehand and runs inside the chooser's own event loop. The lambda refers to locals of
        // this call, and ran shows that it was executed before the call ends.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<TFormGroupSelect*>(QApplication::activeModalWidget());
            EXPECT_EQ(chooser, FForm->FormGroupSelect());
            if (chooser) {
                Work(*chooser);
                // Accepting ends the modal loop; without it the mouse event that opened the
                // chooser would not return.
                chooser->accept();
            }
            ran = true;
        });
        auto* key = Child<TButtonPanel>(FForm.get(), "ButtonPanelMemGroupSelect");
        QTest::mousePress(key, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(ran);
    }
    static void SelectNode(TFormGroupSelect& C, const QString& Text)
    {
        // The search goes through all nodes because "Ventil" and "Schalter" lie below the top
        // item. The first node with the text wins.
        for (QTreeWidgetItem* n : C.TreeView()->AllNodes())
            if (n->text(0) == Text) {
                C.TreeView()->setCurrentItem(n);
                return;
            }
        ADD_FAILURE() << "no node " << Text.toStdString();
    }
    static QStringList Entries(const TFormGroupSelect& C)
    {
        // Each entry becomes text=group, for example "Ventil=2". This relies on row i of the list
        // and GroupId(i) describing the same entry.
        QStringList l;
        for (int i = 0; i < C.GroupIdCount(); ++i)
            l << C.Selection()->item(i)->text() + u'=' + QString::number(C.GroupId(i));
        return l;
    }
    QStringList Store() const
    {
        // Gives every memory of the engine as group:caption in storage order, whether the list
        // shows it or not; ListNames gives only the rows that are shown.
        QStringList l;
        const TCalculatorEngine& e = FForm->Engine();
        for (int i = 0; i < e.MemCount(); ++i)
            l << QString::number(e.MemGroupIdByIndex(i)) + u':' + e.MemCaptionByIndex(i);
        return l;
    }
    QStringList ListNames() const
    {
        QStringList l;
        for (const TCalcMemRow& r : FForm->Engine().MemRows()) l << r.Name;
        return l;
    }
    Extended Evaluate(const char* Formula)
    {
        // When the formula fails, the error position is reported and the engine's present value is
        // still returned, so the caller's comparison may fail as well.
        int errPos = -1;
        EXPECT_TRUE(FForm->Engine().EvaluateFormula(S(Formula), errPos)) << Formula << " at " << errPos;
        return FForm->Engine().GetValue();
    }

    // Members are destroyed in reverse order: FUiScope goes before the FUi it refers to, and the
    // settings directory goes last.
    QTemporaryDir FDir;
    tLocaleSettings FLocale;
    std::unique_ptr<TLocaleGuard> FQtLocale;
    TScriptedUiService FUi;
    TUiServiceScope FUiScope{FUi};
    std::unique_ptr<TCalcSection> FSection;
    TAutoAlignGroupBox* Section = nullptr;
    TAutoAlignGroupBox* Valve = nullptr;
    TAutoAlignGroupBox* Headless = nullptr;
    TOtherBox* Switch = nullptr;
    QLineEdit* EditP1 = nullptr;
    std::unique_ptr<TFormMxCalculator> FForm;
};

void ExpectRelative(Extended Actual, long double Expected, long double Tolerance = 1e-15L)
{
    // The error is relative, so one tolerance suits small and large values: with 1e-12, a result
    // near 290 may be off by about 2.9e-10. Expected is the divisor and must not be zero.
    EXPECT_LE(std::fabs(double((Actual - Expected) / Expected)), double(Tolerance))
        << double(Actual) << " vs " << double(Expected);
}

} // namespace

TEST_F(MxCalculator, WindowSettingsAndTheSelectionKey)
{
    Open(nullptr);
    EXPECT_EQ(Form().windowTitle(), S("DEVAVU Taschenrechner"));
    EXPECT_EQ(Form().findChild<QWidget*>(S("PanelLeft"))->accessibleName(), S("DEVAVU-Taschenrechner"));
    EXPECT_EQ(Child<TButtonPanel>(&Form(), "ButtonPanelMemGroupSelect")->Caption(), S("Auswahl"));
    EXPECT_EQ(Chooser().windowTitle(), S("Speicher-Gruppen auswaehlen"));
    EXPECT_EQ(Chooser().parent(), &Form());
    EXPECT_EQ(Child<QToolButton>(&Chooser(), "SpeedButtonAdd")->toolTip(), S("Hinzufuegen"));
    EXPECT_EQ(Child<QToolButton>(&Chooser(), "SpeedButtonDel")->toolTip(), S("Aktuellen Eintrag loeschen"));
    // Beneath the memory keys, within the side panel.
    Press(S(">>"));
    auto* select = Child<TButtonPanel>(&Form(), "ButtonPanelMemGroupSelect");
    auto* memKey = Child<TButtonPanel>(&Form(), "MemKey_Neu");
    // A widget counts as visible only when its parents are shown too, so this also checks that the
    // side panel is open.
    EXPECT_TRUE(select->isVisible());
    // Positions are relative to each widget's own parent; mapping them to the form gives them a
    // common origin, so the heights can be compared.
    EXPECT_GT(select->mapTo(&Form(), QPoint()).y(), memKey->mapTo(&Form(), QPoint()).y());
    EXPECT_LT(select->mapTo(&Form(), QPoint()).y(),
              Child<QWidget>(&Form(), "ListViewFormula")->mapTo(&Form(), QPoint()).y());
}

TEST_F(MxCalculator, ImportsTheSectionAsGroupsThatFormulasUseAtOnce)
{
    Open(Section);
    EXPECT_EQ(Form().AutoAlignGroupBox(), Section);
    // One group per plain box with a node in the chooser; other boxes and the box without head line join the
    // group around them. Hidden fields, texts and unbound controls give nothing.
    EXPECT_EQ(Store(), (QStringList{S("1:p1"), S("1:<Delta>p"), S("1:t1"), S("1:Hub"), S("2:DN"), S("2:x"),
                                    S("1:Q")}));
    // Group 0 is the user's own, so the imported groups count from 1. Switch and Headless are not
    // counted and answer with the number of the group they joined.
    EXPECT_EQ(Form().ImportedGroupCount(), 2);
    EXPECT_EQ(Form().GroupIdOfBox(Section), 1);
    EXPECT_EQ(Form().GroupIdOfBox(Valve), 2);
    EXPECT_EQ(Form().GroupIdOfBox(Switch), 2);
    EXPECT_EQ(Form().GroupIdOfBox(Headless), 1);

    // Nothing imported is listed yet, but every formula can use it.
    EXPECT_TRUE(ListNames().isEmpty());
    // p1 is imported as the number shown in psi, not as the 10 bar behind it: 10 / 0.068947572 =
    // 145.0377, doubled 290.0755.
    ExpectRelative(Evaluate("2*p1"), 20.0L / cBarPerPsi, 1e-12L); // 290.0755 psi
    ExpectRelative(Evaluate("<Delta>p*4"), 2.0L);
    // Names are found without regard to case: "hub" reaches the memory "Hub", whose 0.8 is part of
    // the sum.
    ExpectRelative(Evaluate("DN+x*Q+hub"), 56.8L);
    int errPos = 0;
    EXPECT_FALSE(Form().Engine().EvaluateFormula(S("t1*2"), errPos)); // no value
    EXPECT_FALSE(Form().Engine().EvaluateFormula(S("h+1"), errPos));  // hidden: not imported

    // The chooser shows the section's boxes; only the ones the tree shows.
    ASSERT_EQ(Chooser().TreeView()->topLevelItemCount(), 1);
    QTreeWidgetItem* top = Chooser().TreeView()->topLevelItem(0);
    EXPECT_EQ(top->text(0), S("Betriebsdaten"));
    // ASSERT ends the test here if the child is missing, since child(0) would then be null and the
    // next line would dereference it.
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->child(0)->text(0), S("Ventil"));
    ASSERT_EQ(top->child(0)->childCount(), 1);
    EXPECT_EQ(top->child(0)->child(0)->text(0), S("Schalter"));
    // Binding selects no imported group by itself; the chooser starts with "Standard", group 0,
    // which is why the list above is empty.
    EXPECT_EQ(Entries(Chooser()), QStringList{S("Standard=0")});

    // "Auswahl" with the section chosen lists its values, the one without a value as "<n.a.>".
    Press(S(">>"));
    Choose([](TFormGroupSelect& C) {
        SelectNode(C, S("Betriebsdaten"));
        QTest::mouseClick(C.findChild<QToolButton*>(S("SpeedButtonAdd")), Qt::LeftButton);
    });
    // Only group 1 was added. The nested "Ventil" is a group of its own, so its DN and x stay out
    // of the list.
    EXPECT_EQ(ListNames(), (QStringList{S("p1"), S("<Delta>p"), S("t1"), S("Hub"), S("Q")}));
    const auto* list = Child<QTreeWidget>(&Form(), "ListViewMem");
    ASSERT_EQ(list->topLevelItemCount(), 5);
    // This is 10 / 0.068947572 with the German decimal comma.
    EXPECT_EQ(list->topLevelItem(0)->text(1), S("145,037739690094"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), S("0,5"));
    EXPECT_EQ(list->topLevelItem(2)->text(1), S("<n.a.>"));
    Form().Command(S("CA"));
    EXPECT_FALSE(SaveScreenshot(Form(), S("calculator_bound_section")).isEmpty());
}

TEST_F(MxCalculator, AnImportedNameMeetingAUserMemoryGetsADigit)
{
    {
        // Stores two user memories as name|value before the form exists. The end of the block
        // destroys the QSettings object, which writes its pending changes, so the form finds them
        // when it opens.
        QSettings raw(QSettings::IniFormat, QSettings::UserScope, S("Zavevaz GmbH"), S("DEVAVU 7.0"));
        const QString key = S("Software/Zavevaz GmbH/DEVAVU 7.0/TFormMxCalculator/Calculator/");
        raw.setValue(key + S("Mem0"), S("P1|3"));
        raw.setValue(key + S("Mem1"), S("hub|4"));
    }
    Open(Section);
    // The clash ignores case: "p1" meets "P1" and becomes "p10", while "<Delta>p" meets nothing
    // and stays as it is.
    EXPECT_EQ(Store().mid(0, 4), (QStringList{S("0:P1"), S("0:hub"), S("1:p10"), S("1:<Delta>p")}));
    // The two user memories take places 0 and 1, which moves Hub from place 3 to 5.
    EXPECT_EQ(Store().at(5), S("1:Hub0"));
    // The user's memory keeps its name; the parameter answers to the new one.
    ExpectRelative(Evaluate("p1"), 3.0L);
    ExpectRelative(Evaluate("p10*2"), 20.0L / cBarPerPsi, 1e-12L);
    ExpectRelative(Evaluate("Hub0"), 0.8L);
}

TEST_F(MxCalculator, TheChooserAddsNodesOnceAndDeletesEntries)
{
    Open(Section);
    TFormGroupSelect& c = Chooser();
    // A double click adds a node with its box's group; a second add of the same text does nothing.
    SelectNode(c, S("Ventil"));
    QTreeWidgetItem* valve = c.TreeView()->currentItem();
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the tree itself.
    QTest::mouseDClick(c.TreeView()->viewport(), Qt::LeftButton, {},
                       c.TreeView()->visualItemRect(valve).center());
    c.AddNode();
    SelectNode(c, S("Schalter"));
    c.AddNode();
    // Duplicates are judged by text and not by group: "Ventil" and "Schalter" both stand for group
    // 2 and both stay.
    EXPECT_EQ(Entries(c), (QStringList{S("Standard=0"), S("Ventil=2"), S("Schalter=2")}));
    c.TreeView()->clearSelection();
    c.AddNode();
    EXPECT_EQ(c.GroupIdCount(), 3);

    // The check box and the "Standard" entry follow each other.
    c.Standard()->setChecked(false);
    EXPECT_EQ(Entries(c), (QStringList{S("Ventil=2"), S("Schalter=2")}));
    c.Standard()->setChecked(true);
    // "Standard" returns at the end, not at its former first place, so row 2 below is that entry.
    EXPECT_EQ(Entries(c), (QStringList{S("Ventil=2"), S("Schalter=2"), S("Standard=0")}));
    c.Selection()->setCurrentRow(2);
    c.DelItem();
    EXPECT_FALSE(c.Standard()->isChecked());
    EXPECT_EQ(c.Selection()->currentRow(), 1); // the last one

    // The Delete key in the list removes the selected entry; the selection stays at its place.
    c.Standard()->setChecked(true);
    c.Selection()->setCurrentRow(0);
    QTest::keyClick(c.Selection(), Qt::Key_Delete);
    // The list was Ventil, Schalter, Standard; with row 0 gone, "Schalter" moves up into it and
    // becomes the current entry.
    EXPECT_EQ(Entries(c), (QStringList{S("Schalter=2"), S("Standard=0")}));
    EXPECT_EQ(c.Selection()->currentRow(), 0);
    // Without a selection the delete button does nothing.
    c.Selection()->clearSelection();
    QTest::mouseClick(c.findChild<QToolButton*>(S("SpeedButtonDel")), Qt::LeftButton);
    EXPECT_EQ(c.GroupIdCount(), 2);

    c.Reset();
    EXPECT_EQ(Entries(c), QStringList{S("Standard=0")});
    EXPECT_TRUE(c.Standard()->isChecked());
}

TEST_F(MxCalculator, UncheckingStandardHidesTheUserMemoriesWhichAreStillStored)
{
    Open(Section);
    // Group 0 is the one "Standard" shows, so the new memory is listed without any choice in the
    // chooser.
    Form().Engine().NewMem(S("mine"), 0, 1.25L);
    Press(S(">>"));
    Form().RefreshView();
    EXPECT_EQ(ListNames(), QStringList{S("mine")});
    Choose([](TFormGroupSelect& C) {
        C.Standard()->setChecked(false);
        SelectNode(C, S("Ventil"));
        C.AddNode();
        EXPECT_FALSE(C.isHidden());
        EXPECT_FALSE(SaveScreenshot(C, S("calculator_group_select")).isEmpty());
    });
    // "mine" has left the list but not the engine; the settings read below still contain it.
    EXPECT_EQ(ListNames(), (QStringList{S("DN"), S("x")}));
    EXPECT_FALSE(SaveScreenshot(Form(), S("calculator_bound_wide")).isEmpty());
    // Leaving by "Abbrechen" does not discard the user memories, as the values read afterwards
    // show.
    Press(S("Abbrechen"));

    QSettings raw(QSettings::IniFormat, QSettings::UserScope, S("Zavevaz GmbH"), S("DEVAVU 7.0"));
    const QString key = S("Software/Zavevaz GmbH/DEVAVU 7.0/TFormMxCalculator/Calculator/");
    // The value is stored with a decimal point although the German format in force writes a comma.
    EXPECT_EQ(raw.value(key + S("Mem0")).toString(), S("mine|1.25"));
    EXPECT_FALSE(raw.contains(key + S("Mem1"))); // imported memories are never stored
}

TEST_F(MxCalculator, UnboundThereIsNoTreeAndOnlyStandard)
{
    Open(nullptr);
    EXPECT_EQ(Form().Engine().MemCount(), 0);
    EXPECT_EQ(Chooser().TreeView()->topLevelItemCount(), 0);
    // The tree is empty here, so AddNode finds no node and must leave the entries alone.
    Choose([](TFormGroupSelect& C) {
        C.AddNode();
        EXPECT_EQ(Entries(C), QStringList{S("Standard=0")});
    });
    EXPECT_TRUE(Form().Engine().ShowMemGroup(0));
}

TEST_F(MxCalculator, RebindingReplacesThePreviousImport)
{
    Open(Section);
    Form().Engine().NewMem(S("mine"), 0, 1);
    Form().SetAutoAlignGroupBox(Valve);
    // Numbering starts again with each binding: the valve box was group 2 inside the section and
    // is group 1 on its own. The user's group 0 survives.
    EXPECT_EQ(Store(), (QStringList{S("0:mine"), S("1:DN"), S("1:x")}));
    EXPECT_EQ(Chooser().TreeView()->topLevelItem(0)->text(0), S("Ventil"));
    Form().SetAutoAlignGroupBox(nullptr);
    EXPECT_EQ(Store(), QStringList{S("0:mine")});
    EXPECT_EQ(Chooser().TreeView()->topLevelItemCount(), 0);
    EXPECT_EQ(Form().AutoAlignGroupBox(), nullptr);
}

// The program's start lets the number field open this calculator on its section. With p1 shown in psi, "2*p1"
// gives twice the shown number, and the field takes it in psi: 20 bar.
TEST_F(MxCalculator, TheNumberFieldOpensItBoundToItsSectionAndTakesTheResultInItsUnit)
{
    // From here F4 in a number field opens this calculator; the matching Done call stands at the
    // end of the test.
    InitCalcEditCalculator();
    FSection->Window.show();
    // A widget gets the keyboard focus only in an active window, so the window is activated before
    // EditP1 is focused.
    FSection->Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FSection->Window));
    EditP1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(EditP1->hasFocus());
    EXPECT_EQ(FSection->EditP1Unit(), cPsi);

    // As in Choose, the work is queued before the key that opens the modal form, because keyClick
    // returns only after the form has closed.
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TFormMxCalculator*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda. ran is set after it, so the test itself stops
        // at the check behind the key press if no calculator came up.
        ASSERT_NE(form, nullptr);
        ran = true;
        EXPECT_EQ(form->AutoAlignGroupBox(), Section);
        // The calculator starts with the number the field shows, 145.0377 psi, and not with 10
        // bar.
        ExpectRelative(form->GetValue(), 10.0L / cBarPerPsi, 1e-10L);
        int errPos = 0;
        EXPECT_TRUE(form->Engine().EvaluateFormula(S("2*p1"), errPos));
        form->RefreshView();
        // Press works on FForm, which is empty in this test, so the key is looked up on the form
        // the field opened.
        for (TButtonPanel* b : form->findChildren<TButtonPanel*>())
            if (b->Caption() == S("OK")) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
    });
    QTest::keyClick(EditP1, Qt::Key_F4);
    ASSERT_TRUE(ran);
    FSection->Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FSection->Window));
    // P1 is read only after the focus has moved to another field and the editing of EditP1 has
    // ended.
    FSection->Other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_FALSE(EditP1->hasFocus());
    // The module holds bar whatever unit is shown: 290.0755 psi * 0.068947572 = 20. The field
    // shows the same value rounded to two decimals.
    ExpectRelative(FSection->Module.P1->GetValue(), 20.0L, 1e-12L);
    EXPECT_EQ(FSection->Module.P1->GetCalcUnitNo(), cPsi);
    EXPECT_EQ(EditP1->text(), S("290,08"));
    DoneCalcEditCalculator();
}
