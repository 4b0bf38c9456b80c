// The control-valve window's pages, bindings, actions and the program's start of its side windows.

#include "app/controlvalve/fMainCVCustomPages.h"
#include "app/controlvalve/fResistorDetails.h"
#include "app/controlvalve/fVDMA89.h"
#include "app/controlvalve/tests/CVWindowFixture.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/ValueDialog.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Compares the control-valve window with the tables that describe it and with the calculation
// document behind it. Pages, groups, bound controls and value dialogs are checked row by row
// against CVPages(), CVGroups(), CVControls() and CVDialogs(), so a new table row is covered
// without a change here. The later tests enter the liquid example through M(), press the window's
// buttons and read the effect back from the document's items. Messages() collects over a whole
// test, so its size is noted before an action and compared afterwards.
TEST_F(CVWindow, EveryPageGroupAndControlOfTheTablesIsBuiltAndBound)
{
    Open();
    QTabWidget* pages = Window->DialogPageControl();
    // This has to be an ASSERT: the loop below uses the tab index to read CVPages(), and a surplus
    // tab would read past its end.
    ASSERT_EQ(pages->count(), int(CVPages().size()));
    for (int i = 0; i < pages->count(); ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), QString::fromLatin1(CVPages()[i].Name));
        EXPECT_EQ(pages->tabText(i), Translate(QString::fromLatin1(CVPages()[i].Caption)));
    }
    for (const TCVGroupDef& g : CVGroups()) {
        TCustomAutoAlignGroupBox* box = Window->Group(QString::fromLatin1(g.Name));
        ASSERT_NE(box, nullptr) << g.Name;
        EXPECT_EQ(box->Caption(), Translate(QString::fromLatin1(g.Caption)));
        EXPECT_TRUE(Window->Page(QString::fromLatin1(g.Page))->isAncestorOf(box)) << g.Name;
    }
    // Every item row names an item of the document and gets a control bound to it in its group.
    for (const TCVControlDef& c : CVControls()) {
        if (c.Kind != cvkItem) continue;
        const QString name = QString::fromLatin1(c.Name);
        TCalcItem* item = Doc().CalcItemByName(name);
        ASSERT_NE(item, nullptr) << c.Name;
        bool inGroup = false;
        // An item may have several controls. Each must be bound to the item, but one of them
        // inside the named group is enough. With no control at all the loop does not run, inGroup
        // stays false and the row fails.
        for (QWidget* w : Window->ControlsOfItem(name)) {
            EXPECT_EQ(ItemOfControl(w), item) << c.Name;
            inGroup = inGroup || Window->Group(QString::fromLatin1(c.Group))->isAncestorOf(w);
        }
        EXPECT_TRUE(inGroup) << c.Name << " in " << c.Group;
    }
    // The controls the window's logic needs by name.
    for (const char* name : {"BitBtnP1", "SpeedButtonSpectren", "ToolButtonCalcNRes", "ToolButtonOp1ToOp2",
                             "ToolButtonClearOp2", "ToolButtonOp1ToOp3", "ToolButtonClearOp3",
                             "ToolButtonOp1ToOp2Overview", "ToolButtonClearOp3Overview", "ListViewLiquid",
                             "ListViewGas"})
        EXPECT_NE(Window->Control(QString::fromLatin1(name)), nullptr) << name;
    // Five octave bands in the spectrum group.
    int bands = 0;
    for (auto* w : Window->Group(QStringLiteral("AAGBSpectren"))->findChildren<TCalcNumContainer*>())
        if (ItemNameOfControl(w).startsWith(QStringLiteral("LpAa"))) ++bands;
    EXPECT_EQ(bands, 5);
    EXPECT_EQ(static_cast<TKelcxPageControl*>(pages)->CheckStructure(), QString());
}

TEST_F(CVWindow, TheTwelveActionsHaveTheirCategoriesCaptionsAndHints)
{
    Open();
    struct TCase
    {
        QAction* Action;
        const char *Category, *Caption, *Hint;
    };
    const TCase cases[] = {
        {Window->ActionWaterInjection, "Berechnen", "Einspritzventil", "Passendes Wassereinspritzventil berechen"},
        {Window->ActionShowResistors, "Ansicht", "Widerstandstabelle", "Anzeige der einzelnen Widerstände"},
        {Window->ActionPressureSystem, "Berechnen", "Anlagensystem", "Anzeige des Anlagensystems"},
        {Window->ActionCalculateP1, "Berechnen", "Vordruck p1", "Vordruck p1 berechnen"},
        {Window->ActionCalcNRes, "Berechnen", "Widerstandszahl", "Anzahl der Widerstände vorschlagen"},
        {Window->ActionShowValveCurves, "Berechnen", "Ventilkurven", "Ventilkurven anzeigen"},
        {Window->ActionChangeView, "Ansicht", "Ansicht", "Ansicht zwischen Komplettansicht und Übersicht umschalten"},
        {Window->ActionResOptimization, "Berechnen", "Grafische Optimierung",
         "Grafische Optimierung der Widerstandsstruktur"},
        {Window->ActionToggleView, "Ansicht", "Ansicht wechseln",
         "Ansicht zwischen Komplettansicht und Übersicht umschalten"},
        {Window->ActionEditValve, "Extras", "Erweiterte Ventildaten", "Erweiterte Ventildaten anzeigen"},
        {Window->ActionSortAps, "Berechnen", "Betriebspunkte sortieren", "Betriebspunkte sortieren"},
        {Window->ActionSelectValve, "Berechnen", "Ventil wählen", "Ventil aus Katalog auswählen"},
    };
    for (const TCase& c : cases) {
        // Stops here on a null action, because the next lines dereference it.
        ASSERT_NE(c.Action, nullptr) << c.Caption;
        // Categories are plain ASCII, so Latin-1 reads them correctly. Captions and hints contain
        // umlauts and are stored in UTF-8, so they need fromUtf8; fromLatin1 would turn each
        // umlaut into two characters.
        EXPECT_EQ(c.Action->property("Category").toString(), QString::fromLatin1(c.Category));
        EXPECT_EQ(c.Action->text(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(c.Action->toolTip(), QString::fromUtf8(c.Hint));
    }
    EXPECT_TRUE(Window->CharsAction()->isVisible());
    EXPECT_EQ(Window->ViewList()->count(), 2);
    EXPECT_EQ(Window->ViewList()->itemText(0), QStringLiteral("Komplettansicht"));
    EXPECT_EQ(Window->ViewList()->itemText(1), QStringLiteral("Übersichtsansicht"));
}

TEST_F(CVWindow, TheProgramStartInstallsTheSideWindowStandInsAndADialogButtonChangesNothing)
{
    // Without the database dialogs' start every value dialog stands in.
    EXPECT_EQ(CVWindowStandInsLeft(),
              (QStringList{"CVSideWindows", "CVValveEditor", "TDSubstances", "TDConcentration", "TDUsePv", "TDUsePnc", "TDUseTv",
                           "TDControlValves", "TDMaterial", "TDPipeClass"}));
    Open();
    // The overview's operating data open the temperature dialog of the first point instead.
    QWidget* overview = Window->Group(QStringLiteral("AAGBOperatingOverview"));
    for (auto* c : overview->findChildren<TCalcNumContainer*>())
        EXPECT_EQ(c->Dialog(), Window->ValueDialog(QStringLiteral("DUseTv1"))) << ItemNameOfControl(c).toStdString();
    // Controls inside the overview group are left out of the dialog check, since the loop above
    // expects DUseTv1 for them whatever item they show. Controls that are not a TCalcNumContainer
    // fail the cast and are passed over as well.
    for (const TCVDialogDef& d : CVDialogs()) {
        TValueDialog* dialog = Window->ValueDialog(QString::fromLatin1(d.Component));
        ASSERT_NE(dialog, nullptr) << d.Component;
        EXPECT_EQ(dialog->Caption(), QString::fromLatin1(d.ClassName));
        for (const char* item : d.Items)
            for (QWidget* w : Window->ControlsOfItem(QString::fromLatin1(item)))
                if (auto* c = qobject_cast<TCalcNumContainer*>(w); c && !overview->isAncestorOf(c)) {
                    EXPECT_EQ(c->Dialog(), dialog) << item; }
    }
    EnterLiquidExample(M());
    const QString before = M().FluidName->GetText();
    const Extended kv = M().kv->GetValue();
    // The message count before the click, so that exactly one new message can be demanded and
    // back() is known to be that one.
    const std::size_t shown = Messages().size();
    Window->ValueDialog(QStringLiteral("DSubstances1"))->Execute(nullptr);
    ASSERT_EQ(Messages().size(), shown + 1);
    EXPECT_TRUE(Messages().back().Message.Msg.contains(QStringLiteral("nicht verfügbar")));
    EXPECT_TRUE(Messages().back().Message.Msg.contains(QStringLiteral("TDSubstances")));
    // The fluid's name and the calculated kv are both compared, so neither a changed input nor a
    // recalculation with another result would go unnoticed.
    EXPECT_EQ(M().FluidName->GetText(), before);
    EXPECT_EQ(M().kv->GetValue(), kv);
}

// Started the program's way: the point buttons work on the document itself, and the spectrum and the
// resistance-structures windows open.
TEST_F(CVWindow, ThePointButtonsChangeTheDocumentAndTheSpectrumAndResistorWindowsOpen)
{
    Open();
    Show();
    EnterLiquidExample(M());
    // Switched off first, so that the copy button itself must switch the second operating point on
    // for the check below to hold.
    M().Use2ndOp->SetChecked(false);
    const std::size_t shown = Messages().size();
    Window->ToolButtonOp1ToOp2Click();
    EXPECT_TRUE(M().Use2ndOp->GetChecked());
    EXPECT_EQ(M().P1Ap2->GetValue(), M().P1->GetValue());
    EXPECT_EQ(M().T1Ap2->GetValue(), M().T1->GetValue());
    Window->ToolButtonClearOp2Click();
    // Clearing leaves the value not available, which is different from a pressure of zero.
    EXPECT_FALSE(IsAvail(M().P1Ap2->GetValue()));
    EXPECT_EQ(Messages().size(), shown);

    Window->SpeedButtonSpectrenClick();
    TFormVDMA89* spectrum = Window->SpectrumWindow();
    ASSERT_NE(spectrum, nullptr);
    EXPECT_TRUE(spectrum->isVisible());
    // As a child of the window, the spectrum window is deleted with it by Qt, so the test does not
    // delete it.
    EXPECT_EQ(spectrum->parent(), Window.get());
    // Made once: the button shows the same window again.
    Window->SpeedButtonSpectrenClick();
    EXPECT_EQ(Window->SpectrumWindow(), spectrum);

    QString identifier;
    bool details = false;
    // The resistor window is modal and trigger() returns only after it has closed, so the timer
    // must be running beforehand. It looks every 20 ms until that window is the active modal one,
    // reads the identifier and closes it.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
        if (auto* form = qobject_cast<TFormResistorDetails*>(QApplication::activeModalWidget())) {
            details = true;
            identifier = form->Identifier();
            form->reject();
            // deleteLater and not delete, because this code runs inside the timer's own signal.
            timer->deleteLater();
        }
    });
    timer->start(20);
    // trigger() does nothing on a disabled QAction, so the action is enabled by hand first.
    Window->ActionShowResistors->setEnabled(true);
    Window->ActionShowResistors->trigger();
    // Set only inside the timer's function, so it proves that the modal window really appeared and
    // was not merely skipped.
    EXPECT_TRUE(details);
    EXPECT_EQ(identifier, Doc().GetIdentifier());
    EXPECT_TRUE(Window->ActionShowResistors->isEnabled());
    EXPECT_EQ(Messages().size(), shown);
}

} // namespace
