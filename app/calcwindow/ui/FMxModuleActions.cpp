// The calculation window's menus and bars and the actions behind them that are not printing: mail, the unit,
// digit and additional-data schemes, options, language, help, import, characteristics, undo and debug.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/calcwindow/ui/FMxModule.h"
#include "app/calcwindow/ui/MailAttachments.h"
#include "app/options/FMainOptions.h"
#include "app/print/PrintExport.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/CMAuthors.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calc/modules/MainCalcModule.h"
#include "calcui/UnitSchemes.h"
#include "calcui/forms/FDesignAddDataTemplate.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContParam.h"
#include "controls/ui/KelBars.h"
#include "foundation/gui/HelpRouterLink.h"
#include "foundation/gui/MapiControl.h"
#include "foundation/gui/WindowProcs.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/process/TypUtils.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <utility>

namespace {

// Looked up by name on the document in SetDebugMode; a document that does not publish this
// property is left untouched.
const char* const cDebugProperty = "DebugModus";

// Gives an empty string for a null document or one without a main module, so callers can pass
// FSuperCalcModule.get() unchecked.
QString IdentifierOf(const TSuperCalcModule* doc)
{
    return doc && doc->MainCalcModule() ? doc->MainCalcModule()->Identifier()->GetText() : QString();
}

// "name:public" / "name:private" into its parts; a text without a mark counts as public.
void SplitSchemeText(const QString& text, QString& name, bool& isPrivate)
{
    // The last colon counts, so a name may contain colons itself: "a:b:private" becomes the
    // private scheme "a:b".
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    const QString kind = colon < 0 ? QString() : text.mid(colon + 1);
    // Without a colon the kind is empty, matches neither mark and leaves the scheme public.
    isPrivate = kind.compare(QStringLiteral("private"), Qt::CaseInsensitive) == 0;
    // The tail is cut off only when it is one of the two marks, in any case of letters.
    // "SI:Private" gives the private "SI", while "Pump:old" keeps its full text as a public name.
    name = colon < 0 || (!isPrivate && kind.compare(QStringLiteral("public"), Qt::CaseInsensitive) != 0)
               ? text
               : text.left(colon);
}

// Guards the language command twice: the languages module may not exist, and it may exist without
// an open dictionary.
bool DictionaryOpen()
{
    TDataModuleLanguages* languages = DataModuleLanguages();
    return languages && languages->Dictionary().IsOpen();
}

} // namespace

// ---- menus and bars

QMenu* TFormDevavuMain::MainMenu(const QString& objectName, const QString& caption)
{
    // Menus are found by object name, because the caption changes with the language. A second call
    // with the same name returns the existing menu and ignores the caption passed. Plain entries
    // and separators have no menu and are passed over.
    for (QAction* action : FMainWindow->menuBar()->actions())
        if (QMenu* menu = action->menu(); menu && menu->objectName() == objectName) return menu;
    QMenu* menu = FMainWindow->menuBar()->addMenu(caption);
    menu->setObjectName(objectName);
    return menu;
}

// Creates the actions first, then fills the menus and finally calls BuildActionBars and
// ConnectActions, which both use the action pointers set here. The file menu, the reopen menu, the
// navigation bar and ActionProgramOptions must already exist when this runs.
void TFormDevavuMain::BuildActionMenus()
{
    // The caption doubles as the dictionary key and is shown translated; object name and category
    // stay untranslated, so code can rely on them in any language. The category has to be one of
    // those listed for FBarManager in BuildActionBars.
    const auto make = [this](const char* caption, const char* category, const QKeySequence& keys,
                             const char* name) {
        auto* action = new QAction(Translate(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setProperty("Category", QString::fromLatin1(category));
        if (!keys.isEmpty()) action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Qt fires a shortcut only through a widget that holds the action. Adding it to this
        // window ties the keys to the window, whichever menus and bars the action lands in later.
        addAction(action);
        return action;
    };
    // Ctrl+D belongs to printing alone: Qt fires neither of two actions that share a shortcut.
    ActionPrint = make("Drucken", "File", QKeySequence(Qt::CTRL | Qt::Key_D), "ActionPrint");
    ActionPrintDlg = make("Drucken...", "File", QKeySequence(), "ActionPrintDlg");
    ActionPreview = make("Druckansicht", "File", QKeySequence(), "ActionPreview");
    ActionPreviewDlg = make("Druckansicht...", "File", QKeySequence(), "ActionPreviewDlg");
    ActionExportPDF = make("Adobe Acrobat Format...", "File", QKeySequence(), "ActionExportPDF");
    ActionExportRTF = make("Rich Text Format...", "File", QKeySequence(), "ActionExportRTF");
    ActionExportHTML = make("HTML-Format...", "File", QKeySequence(), "ActionExportHTML");
    ActionExportExcel =
        make("Diverse Formate...", "File", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_E), "ActionExportExcel");
    ActionSpecialPrint = make("Excel-Ausdruck", "File", QKeySequence(), "ActionSpecialPrint");
    ActionSendMxFile = make("DEVAVU-Datei...", "File", QKeySequence(), "ActionSendMxFile");
    ActionSendPDFFile = make("Adobe Acrobat Datei...", "File", QKeySequence(), "ActionSendPDFFile");
    ActionImportVa4 = make("DEVAVU 4.0 Daten importieren...", "File", QKeySequence(), "ActionImportVa4");
    ActionChars = make("Kennlinien", "Berechnen", QKeySequence(Qt::Key_F11), "ActionChars");
    ActionUndo = make("Rueckgaengig", "Berechnen", QKeySequence(), "ActionUndo");
    ActionViewUnits = make("Voreingestellte Einheiten...", "Ansicht", QKeySequence(), "ActionViewUnits");
    ActionUnitsSubmenu = make("Voreingestellte Einheiten...", "Ansicht", QKeySequence(), "ActionUnitsSubmenu");
    ActionViewSignis = make("Signifikante Stellen...", "Ansicht", QKeySequence(), "ActionViewSignis");
    ActionSignisSubmenu = make("Signifikante Stellen...", "Ansicht", QKeySequence(), "ActionSignisSubmenu");
    ActionPrintOptions = make("Druckoptionen...", "Extras", QKeySequence(), "ActionPrintOptions");
    ActionAddDatas = make("Benutzerdefinierte Felder...", "Extras", QKeySequence(), "ActionAddDatas");
    ActionAddDatasSubmenu = make("Benutzerdefinierte Felder...", "Extras", QKeySequence(), "ActionAddDatasSubmenu");
    ActionAddScheme = make("Schema hinzufuegen...", "Extras", QKeySequence(), "ActionAddScheme");
    ActionDelAddDatas = make("Benutzerdefinierte Felder entfernen", "Extras", QKeySequence(), "ActionDelAddDatas");
    ActionScript = make("Makros", "Extras", QKeySequence(), "ActionScript");
    ActionLanguange = make("Sprache...", "Extras", QKeySequence(), "ActionLanguange");
    ActionModuleHelp = make("Modulname", "Extras", QKeySequence(), "ActionModuleHelp");
    ActionUIHelp = make("DEVAVU-Bedienung", "Extras", QKeySequence(), "ActionUIHelp");
    ActionHomepage = make("DEVAVU-Homepage", "Extras", QKeySequence(), "ActionHomepage");
    ActionInfo = make("Info", "Extras", QKeySequence(), "ActionInfo");
    ActionDebug = make("Debug", "Extras", QKeySequence(), "ActionDebug");
    // This action was created elsewhere and only receives its category here; ConnectActions
    // replaces its handler later.
    ActionProgramOptions->setProperty("Category", QStringLiteral("Extras"));

    ActionExportRTF->setEnabled(false);
    ActionExportHTML->setEnabled(false);
    ActionSpecialPrint->setVisible(PrintAndExport().SpecialPrintAvailable());
    ActionChars->setVisible(false);
    // Starts disabled because there is nothing to take back yet; SynchronizeCharacteristics sets
    // it from the document's GetCanUndo.
    ActionUndo->setEnabled(false);
    ActionScript->setVisible(false);
    // The check mark is itself the debug state: DebugMode reads it and SetDebugMode writes it,
    // with no separate flag beside it.
    ActionDebug->setCheckable(true);
    ActionDebug->setVisible(false);

    FUnitMenu = new QMenu(this);
    FUnitMenu->setObjectName(QStringLiteral("dxBarPopupMenuUnit"));
    FSigniMenu = new QMenu(this);
    FSigniMenu->setObjectName(QStringLiteral("dxBarPopupMenuSigni"));
    FAddDataMenu = new QMenu(this);
    FAddDataMenu->setObjectName(QStringLiteral("dxBarPopupMenuAddData"));
    // An action that carries a menu opens that menu instead of running a command. That is why
    // units, digits and additional data have two actions each: this one for the list, and a plain
    // one such as ActionViewUnits for the dialog.
    ActionUnitsSubmenu->setMenu(FUnitMenu);
    ActionSignisSubmenu->setMenu(FSigniMenu);
    ActionAddDatasSubmenu->setMenu(FAddDataMenu);
    // The list is rebuilt at every opening, so schemes added or removed since then and the mark at
    // the current one are up to date. The menu starts empty and has no entries until it is first
    // shown. No action is handed to Guarded, as there is none to disable.
    connect(FUnitMenu, &QMenu::aboutToShow, this, [this] { Guarded(nullptr, [this] { BuildUnitList(*FUnitMenu); }); });
    connect(FSigniMenu, &QMenu::aboutToShow, this,
            [this] { Guarded(nullptr, [this] { BuildSigniList(*FSigniMenu); }); });
    connect(FAddDataMenu, &QMenu::aboutToShow, this,
            [this] { Guarded(nullptr, [this] { BuildAddDataList(*FAddDataMenu); }); });

    // "Datei"
    FFileMenu->clear();
    FFileMenu->addActions({ActionNewDlg, ActionCopy});
    FFileMenu->addSeparator();
    FFileMenu->addAction(ActionOpen);
    FFileMenu->addMenu(FReOpenMenu);
    FFileMenu->addSeparator();
    FFileMenu->addActions({ActionSave, ActionSaveAs, ActionSaveAndClose, ActionSaveTemp});
    FFileMenu->addSeparator();
    FFileMenu->addActions({ActionClose, ActionCloseAll});
    FFileMenu->addSeparator();
    FFileMenu->addActions({ActionPrintDlg, ActionPreviewDlg});
    FFileMenu->addSeparator();
    FFileMenu->addAction(ActionImportVa4);
    QMenu* exportMenu = FFileMenu->addMenu(Translate("Exportieren"));
    exportMenu->setObjectName(QStringLiteral("MenuExport"));
    exportMenu->addActions({ActionExportPDF, ActionExportExcel, ActionSpecialPrint});
    QMenu* sendMenu = FFileMenu->addMenu(Translate("Senden"));
    sendMenu->setObjectName(QStringLiteral("MenuSend"));
    sendMenu->addActions({ActionSendMxFile, ActionSendPDFFile});
    FFileMenu->addSeparator();
    FFileMenu->addAction(ActionExit);

    QMenu* calculate = MainMenu(QStringLiteral("MenuCalculate"), Translate("&Berechnen"));
    calculate->addAction(ActionChars);
    calculate->addSeparator();
    calculate->addAction(ActionUndo);

    QMenu* view = MainMenu(QStringLiteral("MenuView"), Translate("&Ansicht"));
    view->addActions({ActionViewErrorList, ActionViewTree, ActionViewHelp});
    view->addSeparator();
    view->addActions({ActionViewDetails, ActionViewNoDetails});
    view->addSeparator();
    view->addActions({ActionUnitsSubmenu, ActionSignisSubmenu});

    QMenu* windows = MainMenu(QStringLiteral("MenuWindow"), Translate("&Fenster"));
    QAction* mainWindow = windows->addAction(Translate("Hauptfenster"));
    mainWindow->setObjectName(QStringLiteral("ActionMainWindow"));
    connect(mainWindow, &QAction::triggered, this, [this] {
        // An embedded window raises the top-level window around its parent; one without a parent
        // raises itself.
        QWidget* top = parentWidget() ? parentWidget()->window() : this;
        top->raise();
        top->activateWindow();
    });
    // The program's open windows, listed anew each time; without a main window the fixed entry stays.
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        Guarded(nullptr, [this, windows] {
            if (MainForm()) dxBuildWindowList(windows, [this](QWidget* target) { JumpToForm(target, window()); });
            BuildWindowsList();
        });
    });

    QMenu* extras = MainMenu(QStringLiteral("MenuExtras"), Translate("E&xtras"));
    extras->addActions({ActionProgramOptions, ActionPrintOptions});
    extras->addSeparator();
    extras->addActions({ActionAddDatasSubmenu, ActionDelAddDatas});
    extras->addSeparator();
    // The search box lives in the navigation bar; the menu shows that bar.
    extras->addAction(FToolBarNavigation->toggleViewAction());
    extras->addSeparator();
    extras->addActions({ActionLanguange, ActionDebug});
    // The dictionary can be opened or closed after the menus are built, so the state is asked
    // again each time the menu opens. The same call further down covers the time before the first
    // opening.
    connect(extras, &QMenu::aboutToShow, this, [this] { ActionLanguange->setEnabled(DictionaryOpen()); });

    QMenu* functions = MainMenu(QStringLiteral("MenuFunctions"), Translate("F&unktionen"));
    functions->setEnabled(false);
    functions->menuAction()->setEnabled(false);

    QMenu* help = MainMenu(QStringLiteral("MenuHelp"), QStringLiteral("&?"));
    help->addActions({ActionModuleHelp, ActionUIHelp});
    help->addSeparator();
    help->addActions({ActionHomepage, ActionInfo});
    // The entry carries the name of the calculation module, fetched at each opening so that it
    // follows a change of module or language.
    connect(help, &QMenu::aboutToShow, this, [this] { ActionModuleHelp->setText(Translate(GetModuleName())); });

    ActionLanguange->setEnabled(DictionaryOpen());
    // Both calls come last: the bars take up the actions made above, and the handlers are
    // connected to them.
    BuildActionBars();
    ConnectActions();
}

// Splits the existing document bar into "Standard" and "Kennung", adds the "Extras" bar in a row
// of its own and numbers the bars for the help.
void TFormDevavuMain::BuildActionBars()
{
    // "Standard": the document's bar; the calculation's combo box moves to "Kennung".
    FToolBar->setWindowTitle(Translate("Standard"));
    FToolBar->setObjectName(QStringLiteral("dxBarStandard"));
    QList<QAction*> identity;
    // Widget actions are the ones holding the label and the combo box. The actions come as a
    // separate list, so removing one from the bar does not disturb the loop.
    for (QAction* action : FToolBar->actions())
        if (qobject_cast<QWidgetAction*>(action)) {
            identity << action;
            FToolBar->removeAction(action);
        }
    // Taking out the widgets can leave separators at the end of the bar. They are stripped so that
    // the one added next does not stand beside another.
    while (!FToolBar->actions().isEmpty() && FToolBar->actions().constLast()->isSeparator())
        FToolBar->removeAction(FToolBar->actions().constLast());
    FToolBar->addSeparator();
    FToolBar->addActions({ActionPrint, ActionPreview});

    // "Kennung" joins the first row, before the panes' bars.
    auto* ident = new QToolBar(Translate("Kennung"), FMainWindow);
    if (FToolBarView) {
        // A break belongs to the bar it precedes, so a bar inserted before the view bar would land
        // behind the break, in the second row. Removing the break, inserting and setting it again
        // turns "Standard / View" into "Standard, Kennung / View", where the slash marks a new
        // row.
        const bool breakBefore = FMainWindow->toolBarBreak(FToolBarView);
        if (breakBefore) FMainWindow->removeToolBarBreak(FToolBarView);
        FMainWindow->insertToolBar(FToolBarView, ident);
        if (breakBefore) FMainWindow->insertToolBarBreak(FToolBarView);
    } else
        FMainWindow->addToolBar(ident);
    ident->setObjectName(QStringLiteral("dxBarIdent"));
    ident->setMovable(false);
    // The label and the combo box keep their actions; a widget serves one bar at a time.
    ident->addActions(identity);

    FMainWindow->addToolBarBreak();
    QToolBar* extras = FMainWindow->addToolBar(Translate("Extras"));
    extras->setObjectName(QStringLiteral("dxBarExtras"));
    extras->setMovable(false);
    // The button exists only once the action is on the bar, hence add first and look up second.
    // With InstantPopup a click anywhere on the button opens the list, not just one on its arrow.
    const auto popupButton = [extras](QAction* action) {
        extras->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(extras->widgetForAction(action)))
            button->setPopupMode(QToolButton::InstantPopup);
    };
    popupButton(ActionUnitsSubmenu);
    popupButton(ActionSignisSubmenu);
    popupButton(ActionAddDatasSubmenu);
    extras->addAction(ActionProgramOptions);

    // F1 on a bar's button opens the program help's page of the bar: topic 101000 + the bar's number.
    const std::pair<QToolBar*, int> bars[] = {
        {FToolBar, 1}, {ident, 2}, {FToolBarView, 3}, {FToolBarNavigation, 4}, {extras, 5}};
    // Only the offset is stored: the "Extras" bar holds 5 and so leads to topic 101005. The view
    // bar may be missing and is then skipped.
    for (const auto& bar : bars)
        if (bar.first) bar.first->setProperty("HelpContext", bar.second);

    FBarManager = new TKeldxBarManager(this);
    // These are the strings that BuildActionMenus sets as "Category" on the actions; a new
    // category has to be entered in both places.
    FBarManager->Categories = QStringList{QStringLiteral("File"), QStringLiteral("Berechnen"),
                                          QStringLiteral("Ansicht"), QStringLiteral("Extras")};
}

// Gives every command its handler, run through Guarded. It must run once per window, after the
// actions exist: a second call would connect the handlers again and run each command twice.
void TFormDevavuMain::ConnectActions()
{
    // With disableWhileRunning the action goes to Guarded, which keeps it disabled for the run so
    // that a command with a dialog cannot be started again on top of itself. The work is captured
    // by value because the connection outlives this method.
    const auto on = [this](QAction* action, bool disableWhileRunning, std::function<void()> work) {
        connect(action, &QAction::triggered, this, [this, action, disableWhileRunning, work] {
            Guarded(disableWhileRunning ? action : nullptr, work);
        });
    };
    on(ActionPrint, false, [this] { PrintWithStoredOptions(); });
    on(ActionPrintDlg, false, [this] {
        // The options of the current calculation are loaded before the dialog can show them. With
        // fShowPrintDialog off the dialog is skipped, but the printer is still asked for;
        // cancelling either one ends the command before anything is printed.
        PrintOptions().SetValues(GetCurrentGUID());
        if (fShowPrintDialog && !PrintOptions().Execute()) return;
        if (!SelectPrinter()) return;
        PrintCalculation();
        // The file, the copies and the pages are this print's; the printer stays chosen.
        const QString printer = FPrinterChoice.PrinterName;
        FPrinterChoice = TPrinterChoice();
        FPrinterChoice.PrinterName = printer;
    });
    on(ActionPreview, false, [this] {
        if (PrintAndExport().PrintingAvailable()) ShowPreview(false, QString());
    });
    on(ActionPreviewDlg, false, [this] {
        if (PrintAndExport().PrintingAvailable()) ShowPreview(true, QString());
    });
    on(ActionExportPDF, false, [this] {
        if (!PrintAndExport().PrintingAvailable()) return;
        const QString file = GetFileName();
        // A saved calculation proposes its file name without the last suffix, so "Pump.v2.abc"
        // becomes "Pump.v2"; an unsaved one proposes its identifier.
        const QString proposed =
            file.isEmpty() ? IdentifierOf(FSuperCalcModule.get()) : QFileInfo(file).completeBaseName();
        QString written;
        SaveAsPDF(proposed, QString(), true, written);
    });
    on(ActionExportExcel, true, [this] { PrintAndExport().ExportWizard(*this); });
    on(ActionSpecialPrint, true, [this] { PrintAndExport().SpecialPrint(*this); });
    on(ActionSendMxFile, true, [this] { SendMxFile(); });
    on(ActionSendPDFFile, true, [this] { SendPDFFile(); });
    on(ActionImportVa4, true, [this] { ImportVa4(); });
    on(ActionChars, false, [this] {
        // An edit still open in a control is posted first, so that the graphics are drawn from the
        // values on the screen.
        PostChanges();
        ShowGraphics();
    });
    on(ActionUndo, true, [this] { UndoLastChange(); });
    on(ActionViewUnits, true, [this] {
        // The guard lives until the handler ends, so all changes made in the dialog fall into one
        // update bracket, which also closes when an exception leaves the dialog.
        TCalcUpdateGuard bracket(FSuperCalcModule.get());
        if (FGlobalQuantityParams) FGlobalQuantityParams->UnitDialog(-1, -1);
    });
    on(ActionViewSignis, true, [this] {
        TCalcUpdateGuard bracket(FSuperCalcModule.get());
        if (FGlobalQuantityParams) FGlobalQuantityParams->SigniDialog(-1, -1);
    });
    on(ActionPrintOptions, true, [this] {
        IPrintOptions& options = PrintOptions();
        options.SetValues(GetCurrentGUID());
        // With the dialog switched off, the command only loads the current calculation's values
        // into the shared options and stores nothing.
        if (!fShowPrintDialog) return;
        // The window's own pages, and no Apply, for this call only.
        options.SetWantModuleSpecials(true);
        options.SetWantApply(false);
        // The options are shared: later callers get the plain dialog again however this one ends.
        struct TRestore
        {
            IPrintOptions& Options;
            ~TRestore()
            {
                Options.SetWantModuleSpecials(false);
                Options.SetWantApply(true);
            }
        };
        bool ok = false;
        {
            // The inner block ends before Store is called, so the shared flags are back to normal
            // by then, and equally when Execute throws.
            TRestore restore{options};
            ok = options.Execute();
        }
        // Saved under the calculation's GUID, and only after OK; a cancelled dialog leaves the
        // stored options as they were.
        if (ok) options.Store(GetCurrentGUID());
    });
    on(ActionAddDatas, true, [this] { OpenAddDataDesigner(); });
    on(ActionDelAddDatas, false, [this] { DeleteAddDatas(); });
    on(ActionLanguange, false, [this] { ChangeLanguage(); });
    on(ActionModuleHelp, false, [] { ProgramHelp().HelpContent(); });
    on(ActionUIHelp, false, [this] { ShowUIHelp(); });
    on(ActionHomepage, false, [] { PrintAndExport().ShowHomepage(); });
    on(ActionInfo, true, [this] { PrintAndExport().ShowAbout(this); });
    // Qt flips a checkable action before it reports the click, so isChecked already gives the
    // state the user wants.
    on(ActionDebug, false, [this] { SetDebugMode(ActionDebug->isChecked()); });
    // Reconnected: the options command disables itself while it runs.
    disconnect(ActionProgramOptions, &QAction::triggered, this, nullptr);
    on(ActionProgramOptions, true, [this] { OpenOptionsDialog(); });
}

// ---- mail

namespace {

// The code alone tells the user nothing; it stays in the text for a support call.
QString MailErrorText(int error)
{
    QString text;
    switch (error) {
    case cMapiNotSupported:
        text = Translate("Es ist kein E-Mail-Programm eingerichtet. Die Datei konnte nicht versendet werden.");
        break;
    case cMapiAttachmentNotFound:
        text = Translate("Die anzuhaengende Datei wurde nicht gefunden. Die E-Mail wurde nicht erstellt.");
        break;
    case cMapiUnknownRecipient:
        text = Translate("Der Empfaenger ist dem E-Mail-Programm unbekannt.");
        break;
    default:
        text = Translate("Das E-Mail-Programm konnte die Nachricht nicht erstellen.");
        break;
    }
    // The placeholder is filled in after the translation, because the dictionary knows the text
    // with "%d" in it. Code 7 adds " (Fehler: 7)" in the untranslated form.
    return text + QStringLiteral(" (") + Translate("Fehler: %d").replace(QStringLiteral("%d"), QString::number(error)) +
           QStringLiteral(")");
}

} // namespace

// Created at the first mail and then kept for the window's life, which is why SendMail resets it
// before each use.
TMapiControl& TFormDevavuMain::MapiControl()
{
    if (!FMapiControl) FMapiControl = std::make_unique<TMapiControl>();
    return *FMapiControl;
}

QString TFormDevavuMain::MailFileBaseName() const
{
    const QString file = FCalculationList ? FCalculationList->GetFileName() : QString();
    if (!file.isEmpty()) return QFileInfo(file).completeBaseName();
    return IdentifierOf(FSuperCalcModule.get());
}

// Common last step of SendMxFile and SendPDFFile: hands one file to the mail program and reports a
// failure to the user.
void TFormDevavuMain::SendMail(const QString& file, const QString& subject)
{
    TMapiControl& mapi = MapiControl();
    // The control is reused, so what the previous mail left behind is cleared before the new
    // fields are set.
    mapi.Reset();
    mapi.Subject = subject;
    mapi.AttachedFiles = QStringList{file};
    // Runs parallel to AttachedFiles, one name per file; the mail then shows the bare file name
    // instead of the path to the local copy.
    mapi.DisplayFileName = QStringList{QFileInfo(file).fileName()};
    int error = cMapiSuccess;
    // The handler writes into a local variable of this call. It is taken off again once Sendmail
    // returns, because a later error reported through it would write to a variable that no longer
    // exists.
    mapi.OnMapiError = [&error](TMapiControl*, int code) { error = code; };
    mapi.Sendmail();
    mapi.OnMapiError = nullptr;
    // A mail the user cancelled is a normal outcome and needs no message.
    if (error == cMapiSuccess || error == cMapiUserAbort) return;
    KelMessageDlg(MailErrorText(error), mtError, MsgButtons({mbOK}), 0);
}

// Mails a copy of the calculation as it stands in the window, so it need not have been saved
// before.
void TFormDevavuMain::SendMxFile()
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (!doc) return;
    const QString current = FCalculationList ? FCalculationList->GetFileName() : QString();
    // The extension is kept without its dot: an unsaved calculation "P1" with the extension "abc"
    // is sent as "P1.abc".
    const QString name = current.isEmpty() ? IdentifierOf(doc) + QStringLiteral(".") + FExtension
                                           : QFileInfo(current).fileName();
    // The mail program may read the file after this returns: it stays until the program ends.
    const QString file = MailAttachmentPath(name);
    if (file.isEmpty()) return;
    PostChanges();
    // Writing the copy touches the document's header and puts it back: that is no change of the calculation.
    const bool changed = GetDataChanged();
    const bool written = doc->SaveCopyToFile(file);
    // Put back before the result is checked, so a failed copy does not leave the calculation
    // marked as changed either.
    SetDataChanged(changed);
    if (!written) return;
    SendMail(file, Translate("DEVAVU Berechnung") + QStringLiteral(": ") + IdentifierOf(doc));
}

// Prints the calculation to a temporary PDF, copies it under a readable name into the mail folder
// and sends that copy. Cancelling the options dialog ends it before any file is made.
void TFormDevavuMain::SendPDFFile()
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (!doc || !PrintAndExport().PrintingAvailable()) return;
    PrintOptions().SetValues(GetCurrentGUID());
    if (fShowPrintDialog && !PrintOptions().Execute()) return;
    const QString file = MailAttachmentPath(MailFileBaseName() + QStringLiteral(".pdf"));
    if (file.isEmpty()) return;
    QString temp;
    CreateTempPDF(QString(), temp);
    // QFile::copy refuses to overwrite. Without the removal, mailing the same calculation a second
    // time would fail on the copy left from the first.
    QFile::remove(file);
    // Also fails when no temporary PDF was written, so that case ends in the same message and not
    // in a mail without its attachment.
    if (!QFile::copy(temp, file)) {
        KelMessageDlg(Translate("Die temporaere Datei \"%s\" konnte nicht erstellt werden.").replace(QStringLiteral("%s"), file),
                      mtError, MsgButtons({mbOK}), 0);
        return;
    }
    SendMail(file, Translate("DEVAVU Berechnung") + QStringLiteral(" (pdf): ") + IdentifierOf(doc));
}

// ---- unit and digit schemes

void TFormDevavuMain::AddEditDialog(QMenu& menu, QAction* dialogAction)
{
    // The entry only triggers the dialog's own action and so runs the handler set in
    // ConnectActions, with the same protection as from a menu. It belongs to the menu and
    // disappears with the next ClearMenu.
    QAction* edit = menu.addAction(Translate("Bearbeiten..."));
    edit->setObjectName(QStringLiteral("ActionEditScheme"));
    connect(edit, &QAction::triggered, dialogAction, &QAction::trigger);
    menu.addSeparator();
}

void TFormDevavuMain::BuildSchemePopup(QMenu& menu, const QStringList& schemes, const QString& current,
                                       bool currentPrivate, const std::function<void(const QString&, bool)>& choose)
{
    // Sorts the schemes into public and private ones and lists the public ones first, each group
    // in alphabetical order under its own heading.
    QStringList publicNames, privateNames;
    for (const QString& text : schemes) {
        QString name;
        bool isPrivate = false;
        SplitSchemeText(text, name, isPrivate);
        (isPrivate ? privateNames : publicNames) << name;
    }
    // One group spans both lists, so at most one scheme is marked in the whole menu. As a child of
    // the menu it is found and deleted by ClearMenu.
    auto* group = new QActionGroup(&menu);
    group->setExclusive(true);
    const auto addGroup = [&](QStringList names, const char* heading, bool isPrivate) {
        // An empty group gets no heading either. The names come in by value, so sorting works on a
        // copy.
        if (names.isEmpty()) return;
        names.sort(Qt::CaseInsensitive);
        QAction* head = menu.addAction(Translate(heading));
        // The heading is an ordinary entry, disabled so that it cannot be chosen.
        head->setEnabled(false);
        for (const QString& name : names) {
            QAction* item = menu.addAction(name);
            item->setCheckable(true);
            // Name and kind must both match, since a public and a private scheme may share a name:
            // with the private "SI" current, the public "SI" stays unmarked.
            item->setChecked(name == current && isPrivate == currentPrivate);
            item->setActionGroup(group);
            // The click comes long after this method has returned, so the callback, the name and
            // the kind are captured by value.
            connect(item, &QAction::triggered, this,
                    [this, choose, name, isPrivate] { Guarded(nullptr, [&] { choose(name, isPrivate); }); });
        }
    };
    addGroup(publicNames, "Oeffentlich", false);
    addGroup(privateNames, "Privat", true);
}

namespace {
// Clearing a menu removes its entries but not the action groups that are its children. Without
// deleting them, every opening of the list would leave another group behind until the window
// closes.
void ClearMenu(QMenu& menu)
{
    menu.clear();
    for (QActionGroup* group : menu.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) delete group;
}
} // namespace

void TFormDevavuMain::BuildUnitList(QMenu& menu)
{
    ClearMenu(menu);
    AddEditDialog(menu, ActionViewUnits);
    QStringList schemes;
    GetUnitSchemeList(schemes, 0, 0);
    // The global quantity parameters decide which scheme is current; the window's own fields stand
    // in as long as there are none.
    const QString current = FGlobalQuantityParams ? FGlobalQuantityParams->UnitScheme : FUnitScheme;
    const bool isPrivate = FGlobalQuantityParams ? FGlobalQuantityParams->IsPrivateUnitScheme : FUnitSchemePrivate;
    BuildSchemePopup(menu, schemes, current, isPrivate,
                     [this](const QString& name, bool priv) { UnitSchemeClick(name, priv); });
}

void TFormDevavuMain::BuildSigniList(QMenu& menu)
{
    // Works like BuildUnitList, with the digit schemes and their dialog.
    ClearMenu(menu);
    AddEditDialog(menu, ActionViewSignis);
    QStringList schemes;
    GetSigniSchemeList(schemes, 0, 0);
    const QString current = FGlobalQuantityParams ? FGlobalQuantityParams->SigniScheme : FSigniScheme;
    const bool isPrivate = FGlobalQuantityParams ? FGlobalQuantityParams->IsPrivateSigniScheme : FSigniSchemePrivate;
    BuildSchemePopup(menu, schemes, current, isPrivate,
                     [this](const QString& name, bool priv) { SigniSchemeClick(name, priv); });
}

// Makes a scheme current for the window and, if present, the global parameters. An unknown scheme
// is still remembered by name, but nothing is loaded for it; the result tells the caller whether
// it exists.
bool TFormDevavuMain::SetUnitScheme(const QString& name, bool isPrivate)
{
    const bool exists = UnitSchemeExists(name, isPrivate);
    TCalcUpdateGuard bracket(FSuperCalcModule.get());
    FUnitScheme = name;
    FUnitSchemePrivate = isPrivate;
    if (FGlobalQuantityParams) {
        // Loaded before ResetAllUnits runs, so the reset works with the new scheme. For an unknown
        // name the units loaded earlier stay in place, and the reset runs all the same.
        if (exists) LoadUnitScheme(name, isPrivate, FGlobalQuantityParams->UnitProp());
        FGlobalQuantityParams->UnitScheme = name;
        FGlobalQuantityParams->IsPrivateUnitScheme = isPrivate;
        FGlobalQuantityParams->ResetAllUnits();
    }
    return exists;
}

// Mirrors SetUnitScheme. Units and digits are loaded into the same UnitProp object, so the two
// schemes can be changed independently only as long as each loader keeps to its own part.
bool TFormDevavuMain::SetSigniScheme(const QString& name, bool isPrivate)
{
    const bool exists = SigniSchemeExists(name, isPrivate);
    TCalcUpdateGuard bracket(FSuperCalcModule.get());
    FSigniScheme = name;
    FSigniSchemePrivate = isPrivate;
    if (FGlobalQuantityParams) {
        if (exists) LoadSigniScheme(name, isPrivate, FGlobalQuantityParams->UnitProp());
        FGlobalQuantityParams->SigniScheme = name;
        FGlobalQuantityParams->IsPrivateSigniScheme = isPrivate;
        FGlobalQuantityParams->ResetAllSigni();
    }
    return exists;
}

void TFormDevavuMain::ResetUnitsAndSignis()
{
    QString name;
    bool isPrivate = false;
    // The options hold each scheme as one text with its mark, such as "SI:private".
    // SplitSchemeText sets both results at every call, so the two variables can serve again for
    // the digits.
    SplitSchemeText(MainOptions().UnitScheme(), name, isPrivate);
    SetUnitScheme(name, isPrivate);
    SplitSchemeText(MainOptions().SigniScheme(), name, isPrivate);
    SetSigniScheme(name, isPrivate);
}

// ---- additional data

void TFormDevavuMain::BuildAddDataList(QMenu& menu)
{
    ClearMenu(menu);
    AddEditDialog(menu, ActionAddDatas);
    // Additional data has no current scheme, because a click merges fields in instead of switching
    // over; the empty name therefore stands for "none marked".
    BuildSchemePopup(menu, GetAddDataSchemeList(0, 0), QString(), false,
                     [this](const QString& name, bool priv) { AddDataSchemeClick(name, priv); });
}

void TFormDevavuMain::AddDataSchemeClick(const QString& name, bool isPrivate)
{
    TSuperCalcModule* doc = GetAddDataSCM();
    TMxAdditionalDatas* data = GetAdditionalDatas();
    if (!doc || !data) return;
    TCalcMessageContainer* messages = doc->GetCalcMessages();
    // Every BeginUpdate needs its EndUpdate, also when the merge throws: the handler passes false
    // there and rethrows, while the normal path passes true. A document without a message
    // container skips both.
    if (messages) messages->BeginUpdate();
    try {
        // Only a merge that reports success marks the calculation as changed.
        if (data->MergeScheme(name, isPrivate, 0, false)) SetDataChanged(true);
    } catch (...) {
        if (messages) messages->EndUpdate(false);
        throw;
    }
    if (messages) messages->EndUpdate(true);
    RefreshAddDatasPanels();
}

void TFormDevavuMain::OpenAddDataDesigner()
{
    TMxAdditionalDatas* data = GetAdditionalDatas();
    if (!data) return;
    TFormDesignAddDataTemplate designer(this);
    designer.SetMxAdditionalDatas(*data);
    // The result of exec is not needed: changes reach the document through this callback while the
    // dialog is still open.
    designer.SetOnApply([this](TMxAdditionalDatas& fields) { ApplyAddDataChange(fields); });
    designer.exec();
}

// Shared by the designer and by DeleteAddDatas. The document takes the new data before the panels
// are refreshed, since they would otherwise show the old fields.
void TFormDevavuMain::ApplyAddDataChange(const TMxAdditionalDatas& data)
{
    TSuperCalcModule* doc = GetAddDataSCM();
    if (!doc) return;
    doc->SetAdditionalDatas(data);
    SetDataChanged(true);
    RefreshAddDatasPanels();
}

void TFormDevavuMain::DeleteAddDatas()
{
    TSuperCalcModule* doc = GetAddDataSCM();
    // Where there is no additional data, the command ends without asking anything.
    if (!doc || !GetAdditionalDatas()) return;
    if (KelMessageDlg(Translate("Moechten Sie wirklich alle benutzerdefinierten Daten und Felder loeschen?"),
                      mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    // Handing over an empty set removes fields and contents in one step, by the same path as a
    // change in the designer.
    ApplyAddDataChange(TMxAdditionalDatas());
}

void TFormDevavuMain::RefreshAddDatasPanels()
{
    // The search goes through all levels of child widgets, so panels nested in pages or splitters
    // are reached as well.
    for (TAddDatasPanel* panel : findChildren<TAddDatasPanel*>()) {
        panel->RefreshVisible();
        panel->RefreshControls();
    }
}

// ---- options and language

void TFormDevavuMain::OpenOptionsDialog()
{
    // Tells a dialog that was never shown from one that was cancelled, since ok alone is no help
    // there. DoBeforeShowOptionsDialog can refuse to show it, and then nothing has to be reloaded.
    bool shown = false;
    const bool ok = ExecuteMainOptions(MainOptions(), this, [this, &shown](TFormMainOptions& dialog) {
        shown = DoBeforeShowOptionsDialog(dialog);
        return shown;
    });
    if (!shown) return;
    // Runs after a cancel too; only the refresh of the panels depends on OK.
    LoadDataBases(false);
    if (ok) RefreshAddDatasPanels();
}

void TFormDevavuMain::ChangeLanguage()
{
    TDataModuleLanguages* languages = DataModuleLanguages();
    if (!languages || !DictionaryOpen()) return;
    // Open edits are posted while the controls still show the old language, before the change
    // rebuilds texts.
    PostChanges();
    if (languages->ActionLanguangeExecute()) DoAfterLanguageChanged();
}

// ---- help

void TFormDevavuMain::ShowUIHelp()
{
    // The operating help lives in the main help file, whatever the window routes to.
    IHelpRouter* router = HelpRouter();
    // Remembered before it is cleared below; without a router it is an empty handler and nothing
    // is put back.
    const TContextIdHelpEvent handler = router ? router->ContextIdHandler() : TContextIdHelpEvent();
    struct TRestore
    {
        TFormDevavuMain& Window;
        IHelpRouter* Router;
        TContextIdHelpEvent Handler;
        ~TRestore()
        {
            // The destructor runs however the help call ends, so the window gets back its own help
            // file and handler. If the router has been exchanged meanwhile, the new one is left
            // alone, because the old handler does not belong to it.
            ProgramHelp().SetHelpFile(Window.GetHelpFileName());
            if (Router && HelpRouter() == Router) Router->SetContextIdHandler(Handler);
        }
    } restore{*this, router, handler};
    // The file name goes through the dictionary, so a language can name a help file of its own.
    ProgramHelp().SetHelpFile(Translate("DEVAVU.CHM"));
    ProgramHelp().ClearContextIdHandler();
    ProgramHelp().HelpContext(101000);
}

void TFormDevavuMain::DoEditHelp(bool withTopic)
{
    if (!HelpProject()) return;
    ProgramHelp().EditHelp(*this, focusWidget(), withTopic);
}

// ---- import

void TFormDevavuMain::AttachVa4Interface(const QString& name)
{
    // The window keeps the interface and the document gets just the bare pointer, so FVa4Import
    // must stay alive as long as the document may use it. If none is created for the name, the
    // document is not told, and ImportVa4 works with what the document has.
    FVa4Import = CalcWindowVa4Import().CreateVa4Interface(name);
    if (FVa4Import && FSuperCalcModule) FSuperCalcModule->SetVa4Interface(FVa4Import.get());
}

void TFormDevavuMain::ImportVa4()
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    // No document and no interface end the same way, with a message that the import is not
    // possible.
    tCustomVa4Interface* link = doc ? doc->Va4Interface() : nullptr;
    if (!link) {
        KelMessageDlg(Translate("Der Import von DEVAVU 4 Berechnungen ist in diesem Release nicht moeglich"),
                      mtInformation, MsgButtons({mbOK}), 0);
        return;
    }
    ActualizeWindowsList();
    bool imported = false;
    {
        // The list stays quiet for the whole import and resumes at the end of this block, after
        // the second callback.
        TListUpdatingOff off(*FCalculationList);
        // The two callbacks frame the selection as a pair: the second also comes when the user
        // cancels, so a listener cannot conclude from it that something was imported.
        if (FCOMOnBeforeImport) FCOMOnBeforeImport(this);
        if (link->SelectVa4Calculation() == mrOk) {
            // The new GUID comes first, so that the calculation enters the list under its own
            // identity and not that of the one it replaces. The history is started last, with the
            // imported state as its beginning.
            doc->CreateNewGUID();
            InsertInWindowsList(QString(), -1, true, false, false);
            doc->InitHistory();
            imported = true;
        }
        if (FCOMOnAfterImport) FCOMOnAfterImport(this);
    }
    // An imported calculation exists in no file of this version: closing it asks to save it.
    if (imported) SetDataChanged(true);
}

// ---- characteristics

void TFormDevavuMain::ShowGraphics()
{
    // This version draws nothing and only names itself in an error message. ActionChars, which
    // leads here, starts hidden.
    KelMessageDlg(Translate("Abstrakter Fehler in Methode %s").replace(QStringLiteral("%s"),
                                                                       QStringLiteral("TFormDevavuMain.ShowGraphics")),
                  mtError, MsgButtons({mbOK}), 0);
}

void TFormDevavuMain::PrintGraphics(QPainter&, const QRect&)
{
    KelMessageDlg(Translate("Abstrakter Fehler in Methode %s").replace(QStringLiteral("%s"),
                                                                       QStringLiteral("TFormDevavuMain.PrintGraphics")),
                  mtError, MsgButtons({mbOK}), 0);
}

void TFormDevavuMain::ReturnFromChar(const QUuid& guid)
{
    // Selected first, so that the caption is worked out for the calculation returned to.
    SelectInWindowsList(guid);
    ActualizeCharCaption();
}

void TFormDevavuMain::SynchronizeCharacteristics()
{
    // Can be called before BuildActionMenus has made the action; without a document undo is off.
    if (ActionUndo) ActionUndo->setEnabled(FSuperCalcModule && FSuperCalcModule->GetCanUndo());
}

// ---- undo

void TFormDevavuMain::UndoLastChange()
{
    TSuperCalcModule* doc = FSuperCalcModule.get();
    if (!doc) return;
    // The list is brought up to date before the undo and again after it, so that its entry matches
    // the document on both sides of the step.
    ActualizeWindowsList();
    doc->UnDo();
    const bool history = doc->UseHistory();
    // Posting the controls after the undo must not be recorded as a new change, or the next undo
    // would only take back this one. The earlier setting is put back, not simply true, and also
    // when posting throws.
    doc->SetUseHistory(false);
    try {
        PostChanges();
    } catch (...) {
        doc->SetUseHistory(history);
        throw;
    }
    doc->SetUseHistory(history);
    ActualizeWindowsList();
    // The action gives itself back its state when it ends; the document's answer comes after.
    QTimer::singleShot(0, this, [this] { SynchronizeCharacteristics(); });
}

// ---- debug

TCalcMessager* TFormDevavuMain::MessagePanel() const
{
    return FCalcMessager1;
}

bool TFormDevavuMain::DebugMode() const
{
    // Before the menus are built there is no action, and the mode counts as off.
    return ActionDebug && ActionDebug->isChecked();
}

// Called from the menu, where the check mark is already flipped, and usable from code, where it is
// set here.
void TFormDevavuMain::SetDebugMode(bool on)
{
    // setChecked does not emit triggered, the signal ConnectActions listens to, so this cannot
    // call the method a second time.
    if (ActionDebug->isChecked() != on) ActionDebug->setChecked(on);
    if (TCalcMessager* panel = MessagePanel()) {
        // Switching on shows every message class from tiError to tiMissingParameter, both ends
        // included, which relies on the order of the enumeration. Switching off hides only the
        // debug class; the others stay visible.
        if (on)
            for (int cls = tiError; cls <= tiMissingParameter; ++cls)
                panel->SetWantMessageClassVisible(static_cast<TTroubleIcon>(cls), true);
        panel->SetDebugClassVisible(on);
    }
    TSuperCalcModule* doc = FSuperCalcModule.get();
    // The property is an ordinal, so the mode is written as 1 or 0.
    if (doc && HasProperty(doc, QString::fromLatin1(cDebugProperty)))
        SetOrdProperty(doc, QString::fromLatin1(cDebugProperty), on ? 1 : 0);
}
