// The commands of the number field: its menu, its keys and the handlers behind them and the state icons.
#include "calc/document/SuperCalcModule.h"
#include "calc/modules/CalcModule.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcEditWindows.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcUnitButton.h"
#include "calcui/ui/ControlTree.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/FormNote.h"
#include "calcui/ui/FormTrouble.h"
#include "calcui/ui/ValueDialog.h"
#include "controls/ui/KelStdCtrls.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Both factories are held as bare pointers that nothing here deletes, so whoever sets one must
// keep it alive until it is replaced or set to null. While a pointer is null, CalculatorClick or
// CalculatedClick returns without doing anything.
ICalcEditCalculatorFactory* gCalculatorFactory = nullptr;
ICalcEditChartFactory* gChartFactory = nullptr;

// A section is a plain self-laying-out box: a multi-switch box is part of the section around it.
bool IsPlainBox(QWidget* w)
{
    // The interface cast decides first. A box of the TCustomAutoAlignGroupBox family must then
    // also be a TAutoAlignGroupBox, while a box that has the interface but lies outside that
    // family counts as plain. Null gives false, which ends the climb in OutermostBox at a widget
    // without parent.
    if (!w || !dynamic_cast<IAutoAlignGroupBox*>(w)) return false;
    return !qobject_cast<TCustomAutoAlignGroupBox*>(w) || qobject_cast<TAutoAlignGroupBox*>(w);
}

// Climbs from the field to the last plain box in an unbroken chain. For a field in a container in
// box B in box A in a form, the result is A. If the first widget looked at is no plain box, the
// result is null, even when a box stands further up.
QWidget* OutermostBox(QWidget* edit)
{
    QWidget* p = edit->parentWidget();
    // A number container stands between the field and its box, so it is stepped over. Otherwise
    // the climb would stop at once for a field that sits in one.
    if (p && NumContainerOf(edit)) p = p->parentWidget();
    if (!IsPlainBox(p)) return nullptr;
    while (IsPlainBox(p->parentWidget())) p = p->parentWidget();
    return p;
}

} // namespace

void SetCalcEditCalculatorFactory(ICalcEditCalculatorFactory* factory) { gCalculatorFactory = factory; }
ICalcEditCalculatorFactory* CalcEditCalculatorFactory() { return gCalculatorFactory; }
void SetCalcEditChartFactory(ICalcEditChartFactory* factory) { gChartFactory = factory; }
ICalcEditChartFactory* CalcEditChartFactory() { return gChartFactory; }

// ---- the value dialog

void TCalcNumEdit::SetDialog(TValueDialog* dialog)
{
    // Setting the same dialog again must not go on, or the caption would be read again and the
    // handler exchanged for nothing. For a new dialog the old handler is removed first, because it
    // captures this field and would otherwise still fire when the former dialog is freed.
    if (dialog == FDialog) return;
    if (FDialog) FDialog->OnFree().Delete(FDialogHandle);
    FDialog = dialog;
    FDialogHandle = TEventHandle::None;
    if (!dialog) return ClearDialog();
    FDialogHandle = dialog->OnFree().Add(nullptr, [this](TObject*) { DialogFreed(); });
    QString caption;
    // Reading the caption can raise an EMxException. The field then keeps the dialog and uses a
    // general caption, so its menu entry still gets a text.
    try {
        caption = dialog->Caption();
    } catch (const EMxException&) {
        caption = QStringLiteral("Werteauswahl");
    }
    SetDialogCaption(caption);
}

// Runs from the dialog's own OnFree event, so it just forgets pointer and handle and does not
// touch the dialog's event list. During the field's destruction ClearDialog is left out, because
// it would work on a half-destroyed field.
void TCalcNumEdit::DialogFreed()
{
    FDialog = nullptr;
    FDialogHandle = TEventHandle::None;
    if (!FDestroying) ClearDialog();
}

// ---- the menu

void TCalcNumEdit::UpdatePopup()
{
    // The menu is built anew on each call, so its entries fit the item's present state. The old
    // one goes by deleteLater, since one of its action handlers may still be on the call stack.
    if (FInhPopupMenu) {
        FInhPopupMenu->hide();
        FInhPopupMenu->deleteLater();
    }
    auto* menu = new TKelPopupMenu(this);
    FInhPopupMenu = menu;
    // The old menu is destroyed after FInhPopupMenu has taken the new one. The comparison keeps
    // that late signal from clearing the pointer to the new menu.
    connect(menu, &QObject::destroyed, this, [this, menu] {
        if (FInhPopupMenu == menu) FInhPopupMenu = nullptr;
    });
    connect(menu, &QMenu::aboutToShow, this, [this] { DoPopup(); });

    // Builds one entry and returns it, so the caller can still enable or disable it. The menu is
    // the context object of the connection, so the handler ends with the menu. The keys shown here
    // are also handled in CommandKey, which works without the menu.
    auto add = [menu](const char* name, const QString& caption, const QKeySequence& key, auto handler) {
        auto* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(a, &QAction::triggered, menu, handler);
        return a;
    };
    auto separator = [menu] { menu->addSeparator(); };

    TCalcItem* item = CalcItem();
    const bool canModify = item && item->GetCanModify();
    if (item && item->GetTroubleMaker()) {
        add("PopupToubleMaker1", Translate(QStringLiteral("Fehler anzeigen...")), QKeySequence(Qt::CTRL | Qt::Key_E),
            [this] { ShowTroubleMaker(); });
        TWinControlList list;
        item->GetWinControlsOfTroubleMakers(list);
        // The jump is offered only if the first control in the list is neither this field nor its
        // parent, because otherwise it would lead back to where the user already is.
        if (!list.empty() && list.front().second != this && list.front().second != parent()) {
            add("PopupToubleMaker2", Translate(QStringLiteral("Zum naechsten Fehlerverursacher")), QKeySequence(),
                [this] { NextTroubleMaker(); });
            separator();
        }
    }
    if (FDialogCaption)
        add("PopupDialog", *FDialogCaption + QStringLiteral("..."), QKeySequence(Qt::Key_F2),
            [this] { ValueButtonClick(); });
    if (item && item->GetInputState() == isCalculated && FGraphicEnabled)
        add("PopupGraphic", Translate(QStringLiteral("Grafik...")), QKeySequence(Qt::Key_F6),
            [this] { CalculatedClick(); });
    if (item && CalcUnits() && CalcUnits()->GetCount() > 1)
        add("PopupUnit", Translate(QStringLiteral("Einheit aendern...")), QKeySequence(Qt::Key_F3),
            [this] { UnitButtonClick(FInhPopupMenu); });
    // Both restore entries share caption and key. An item that is overruled and modified gets
    // both, and each undoes its own flag.
    const QString restore = Translate(QStringLiteral("Ueberschriebenen Wert wiederherstellen"));
    if (item && item->GetOverruled() && canModify && !FUserReadOnly)
        add("PopupCalc", restore, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { CalcOverwrittenClick(); });
    if (item && item->GetModified() && canModify && !FUserReadOnly)
        add("PopupLook", restore, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { LookOverwrittenClick(); });
    add("PopupCalculator", Translate(QStringLiteral("Taschenrechner")), QKeySequence(Qt::Key_F4),
        [this] { CalculatorClick(); });
    // The calculator entry is added without condition, so the menu holds at least one action here.
    // A second one means that something stands above it and a line is useful.
    if (menu->actions().size() > 1) separator();
    // A field without item has no note to edit.
    if (FWantNote && item) {
        add("PopupNote", Translate(QStringLiteral("Notiz bearbeiten")), QKeySequence(Qt::Key_F8),
            [this] { NoteClick(); });
        if (FInfoIcons[iiNote] && FInfoIcons[iiNote]->Visible())
            add("PopupNoteClear", Translate(QStringLiteral("Notiz loeschen")), QKeySequence(),
                [this] { ClearNote(); });
    }
    if (FPopupMenu) {
        separator();
        // The actions of the form's own menu are copied with their state at this moment; a later
        // change to a source action does not reach the copy until the menu is built again.
        for (QAction* source : FPopupMenu->actions()) {
            if (source->isSeparator()) {
                menu->addSeparator()->setVisible(source->isVisible());
                continue;
            }
            auto* a = menu->addAction(source->icon(), source->text());
            a->setObjectName(source->objectName());
            a->setShortcut(source->shortcut());
            a->setShortcutContext(Qt::WidgetShortcut);
            a->setCheckable(source->isCheckable());
            a->setChecked(source->isChecked());
            a->setEnabled(source->isEnabled());
            a->setToolTip(source->toolTip());
            a->setStatusTip(source->statusTip());
            a->setWhatsThis(source->whatsThis());
            a->setVisible(source->isVisible());
            a->setData(source->data());
            a->setActionGroup(source->actionGroup());
            // The copy forwards its click to the source action, whose handlers do the work. The
            // source belongs to another menu and may be destroyed while this one is open, hence
            // the guarded pointer.
            QPointer<QAction> src = source;
            connect(a, &QAction::triggered, menu, [src] {
                if (src) src->trigger();
            });
        }
    }
    separator();
    add("PopupESC", Translate(QStringLiteral("Rueckgaengig")), QKeySequence(), [this] { RestoreValue(this); })
        ->setEnabled(hasFocus() && TextWithoutBlanks() != FTempValueString); // nothing typed outside an entry
    separator();
    // Cut, paste and clear change the value and need a modifiable item as well as a writable
    // field. Copy needs just a selection, so it also works in a read-only field.
    const bool editable = canModify && !isReadOnly();
    add("PopupCut", Translate(QStringLiteral("Ausschneiden")), QKeySequence(), [this] { CutToClipboardCall(); })
        ->setEnabled(hasSelectedText() && editable);
    add("PopupCopy", Translate(QStringLiteral("Kopieren")), QKeySequence(), [this] { CopyToClipboardCall(); })
        ->setEnabled(hasSelectedText());
    add("PopupPaste", Translate(QStringLiteral("Einfuegen")), QKeySequence(), [this] { PasteFromClipboardCall(); })
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty() && editable);
    add("PopupClear", Translate(QStringLiteral("Loeschen")), QKeySequence(), [this] { ClearSelectionCall(); })
        ->setEnabled(hasSelectedText() && editable);
    separator();
    // Offered while the selection is shorter than the text. With 2 of 4 characters selected, 2 < 4
    // enables it; with all 4 selected, or with an empty text (0 < 0), it is off.
    add("PopupSelectAll", Translate(QStringLiteral("Alles markieren")), QKeySequence(), [this] { SelectAllCall(); })
        ->setEnabled(selectedText().size() < text().size());

    if (ICalcNumContainer* c = NumContainerOf(this)) c->LayoutParts();
}

void TCalcNumEdit::DoPopup()
{
    setFocus(Qt::PopupFocusReason);
    if (FCalcUnitButton) FCalcUnitButton->DoPopup();
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) icon->DoPopup();
}

void TCalcNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // UpdatePopup has to come first, since it creates the menu that the next line uses. Accepting
    // the event keeps it from going on to the parent widget.
    UpdatePopup();
    FInhPopupMenu->popup(event->globalPos());
    event->accept();
}

// ---- keys

bool TCalcNumEdit::CommandKey(QKeyEvent* event)
{
    // Just these four modifiers count. Others, such as the keypad flag, are masked out, so they do
    // not keep a command from being recognised. A result of true means that the key is used up,
    // even where the command had nothing to do.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F4: CalculatorClick(); return true;
        case Qt::Key_F6:
            if (FInfoIcons[iiCalculated] && FInfoIcons[iiCalculated]->Visible() && FGraphicEnabled)
                CalculatedClick();
            return true;
        case Qt::Key_F3:
            // With more than one unit F3 opens the choice, unless the unit button is read-only.
            // With one unit or none, a parameter gets a message instead.
            if (CalcUnits() && CalcUnits()->GetCount() > 1) {
                if (!FUnitButtonReadOnly) {
                    FUnitButtonClickOK = true;
                    ChooseUnit();
                }
            } else if (const TCalcParameter* p = CalcParameter()) {
                ShowNoMoreUnitsMessage(Quantity(), p->GetQuantityName());
            }
            return true;
        case Qt::Key_F2:
            if (FInfoIcons[iiValue] && FInfoIcons[iiValue]->Visible()) ValueButtonClick();
            return true;
        case Qt::Key_F8: NoteClick(); return true;
        default: return false;
        }
    }
    if (mods != Qt::ControlModifier) return false;
    switch (key) {
    case Qt::Key_A: selectAll(); return true;
    case Qt::Key_Z: RestoreValue(this); return true;
    case Qt::Key_E: ShowTroubleMaker(); return true;
    case Qt::Key_R:
        if (TCalcItem* item = CalcItem(); item && CalcLink() && !FUserReadOnly) {
            // The flag is read before the first question, because restoring the calculated value
            // may change the item. If both flags were set, the user is asked twice, first about
            // the calculated value and then about the looked-up one.
            const bool modified = item->GetModified();
            if (item->GetOverruled()) CalcOverwrittenClick();
            if (modified) LookOverwrittenClick();
        }
        return true;
    default: return false;
    }
}

// ---- the windows

void TCalcNumEdit::CalculatorClick()
{
    if (!gCalculatorFactory) return;
    std::unique_ptr<ICalcEditCalculator> calculator = gCalculatorFactory->Create(this);
    if (!calculator) return;
    // An empty field opens the calculator without a start value. A text such as "abc" returns
    // before the window opens, so the input cannot be replaced by accident.
    const QString t = TextWithoutBlanks();
    if (!t.isEmpty()) {
        // A text that is no number leaves everything as it was.
        if (!IsValidEFloat(t)) return;
        calculator->SetValue(TCustomNumEdit::UnFormatString(t));
    }
    calculator->SetAutoAlignGroupBox(OutermostBox(this));
    if (!calculator->Execute()) return;
    // Tested after the calculator has closed, so a read-only field can still be used for
    // calculating; its result is then dropped.
    if (isReadOnly() || !CalcItem()) return;
    FEditKeyPressed = true;
    if (CalcLink()) {
        // An EMxException from Edit is caught here, and the calculator's result is still put into
        // the field below.
        try {
            CalcLink()->Edit();
        } catch (const EMxException&) {
        }
    }
    // The calculator works in the display unit.
    SetValue(CalcValue(calculator->GetValue()));
    selectAll();
}

void TCalcNumEdit::CalculatedClick()
{
    TCalcParameter* p = CalcParameter();
    if (!p || !gChartFactory) return;
    const tCalcMessageType t = p->GetTroubleType();
    // In these three states no chart is opened, and the click has no effect.
    if (t == cmCalculationError || t == cmOutOfBounds || t == cmMissingParameter) return;
    gChartFactory->Show(window(), CalcLink() ? CalcLink()->GetCalcSource() : CalcSource(), p);
}

void TCalcNumEdit::ValueButtonClick()
{
    if (!FDialog || !FUserEnabled) return;
    setFocus(Qt::OtherFocusReason);
    if (TCalcItem* item = CalcItem(); item && CalcLink()) {
        TSuperCalcModule* document = nullptr;
        // The document is looked up only if the item belongs to a main calculation module. In
        // other cases document stays null and the history switch is left alone.
        if (auto* module = dynamic_cast<TCalcModule*>(item->GetCalcModule()); module && module->IsMainCalcModule())
            document = dynamic_cast<TSuperCalcModule*>(module->GetOwnerSuperCalcModule());
        const bool history = document && document->UseHistory();
        // The pending input is written with the history off, so this intermediate write is not
        // recorded there. The former setting comes back on the normal path and on any exception,
        // which is then passed on.
        if (document) document->SetUseHistory(false);
        try {
            CalcLink()->UpdateData();
        } catch (...) {
            if (document) document->SetUseHistory(history);
            throw;
        }
        if (document) document->SetUseHistory(history);
    }
    // The dialog is anchored at the field's lower right corner in screen coordinates, since it is
    // a window of its own.
    const QPoint anchor = mapToGlobal(QPoint(width(), height()));
    FDialog->X = anchor.x();
    FDialog->Y = anchor.y();
    FDialog->Align = faRightTop;
    // The field may be destroyed while the dialog runs. After Execute no member may be touched
    // before this pointer has been tested.
    QPointer<TCalcNumEdit> self = this;
    try {
        FDialog->Execute(this);
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
    if (!self) return;
    // The pending input is written already: this exit only shows the dialog's result and writes nothing.
    FSkipWriteOnExit = true;
    // Leaving and entering again starts a new entry from the value the dialog has set. The flag
    // must cover DoExit alone, or the next real exit would not write.
    DoExit();
    FSkipWriteOnExit = false;
    DoEnter();
}

void TCalcNumEdit::TakeNote(const QStringList& lines)
{
    if (!FNote) FNote = std::make_unique<QStringList>();
    *FNote = lines;
    // Field and item each hold the note. The field's copy is replaced even without an item, and
    // the icons are refreshed last, because both copies can decide whether the note icon shows.
    if (TCalcItem* item = CalcItem()) AssignNotesQuietly(*item, *FNote, AllowDataChange);
    RefreshInfoIcons();
}

void TCalcNumEdit::NoteClick()
{
    if (!CalcItem()) return;
    setFocus(Qt::OtherFocusReason);
    // The form is a child of the field and may be gone when Execute returns. The guarded pointer
    // is then null, the result is ignored and the delete at the end does nothing.
    QPointer<TFormNote> form = new TFormNote(this);
    form->SetNoteStr(FNote ? FNote->join(QLatin1Char('\n')) : QString());
    if (FNoteScreenRect.isValid()) form->SetScreenRect(FNoteScreenRect);
    const int result = form->Execute(this);
    if (form && result == QDialog::Accepted) {
        QString text = form->NoteStr();
        // Splitting an empty string gives a list with one empty line, which would count as a note.
        // An emptied form must therefore give an empty list.
        QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        TakeNote(lines);
    }
    delete form.data();
}

void TCalcNumEdit::ClearNote()
{
    setFocus(Qt::OtherFocusReason);
    // Only longer notes are asked about: a note of three lines brings the question, one of two
    // lines is deleted at once.
    if (FNote && FNote->size() > 2 &&
        KelMessageDlg(Translate(QStringLiteral("Moechten Sie die Notiz wirklich loeschen?")), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), 0) != mrYes) {
        RefreshInfoIcons();
        return;
    }
    TakeNote(QStringList());
}

void TCalcNumEdit::RestoredValue()
{
    // Takes the restored value as the new reference for undo, so the menu's undo entry stays off
    // until something else is typed. The caller must have reset the item's flag before, because
    // the text is read here. An item with notes opens them, so that a remark on the overwritten
    // value can be adapted.
    FTempValueString = TextWithoutBlanks();
    setFocus(Qt::OtherFocusReason);
    if (TCalcItem* item = CalcItem(); item && item->GetHasNotes()) NoteClick();
}

void TCalcNumEdit::LookOverwrittenClick()
{
    TCalcItem* item = CalcItem();
    if (!item || isReadOnly()) return;
    if (KelMessageDlg(Translate(QStringLiteral("Nachgeschlagenen Wert wiederherstellen?")), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    item->SetModified(false);
    RestoredValue();
}

void TCalcNumEdit::CalcOverwrittenClick()
{
    TCalcItem* item = CalcItem();
    if (!item || isReadOnly() || FUserReadOnly) return;
    if (KelMessageDlg(Translate(QStringLiteral("Berechneten Wert wiederherstellen?")), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    item->SetOverruled(false);
    RestoredValue();
}

void TCalcNumEdit::NotDefaultUnitClick(bool fromMenu)
{
    if (!fromMenu && KelMessageDlg(Translate(QStringLiteral("Voreingestellte Einheit wiederherstellen?")),
                                   mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    // Coming from the menu, the question is skipped by the short circuit above. Otherwise this
    // line is reached only after a yes.
    UnitPicked(FStdUnit);
}

void TCalcNumEdit::ShowTroubleMaker()
{
    TCalcItem* item = CalcItem();
    if (!item) return;
    setFocus(Qt::OtherFocusReason);
    // Lets pending events, such as those caused by the focus change, run before the trouble form
    // is built.
    UiService().ProcessEvents();
    auto* form = new TFormTrouble(this);
    FFormTrouble = form;
    if (FTroubleScreenRect.isValid()) form->SetScreenRect(FTroubleScreenRect);
    if (ICalcModule* module = item->GetCalcModule())
        form->FilteredCalcMessager()->SetMessageContainer(module->GetCalcMessages());
    form->FilteredCalcMessager()->SetCalcItem(item);
    form->Execute(this);
}

void TCalcNumEdit::NextTroubleMaker()
{
    TCalcItem* item = CalcItem();
    if (!item) return;
    TWinControlList list;
    item->GetWinControlsOfTroubleMakers(list);
    if (list.empty()) return;
    // The list holds plain objects as well as widgets may be behind them, so the first entry is
    // cast; if it is no widget, the focus stays where it is.
    if (auto* w = qobject_cast<QWidget*>(list.front().second)) w->setFocus(Qt::OtherFocusReason);
}

// ---- clipboard

void TCalcNumEdit::CutToClipboardCall()
{
    if (!hasSelectedText()) return;
    // Blanks are taken out, so "12 345" reaches the clipboard as "12345". The copy must be made
    // before del, which removes the selection it reads.
    QGuiApplication::clipboard()->setText(QString(selectedText()).remove(u' '));
    del();
    SurvivingKey();
}

void TCalcNumEdit::CopyToClipboardCall()
{
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(QString(selectedText()).remove(u' '));
}

void TCalcNumEdit::PasteFromClipboardCall()
{
    // Pasting is sent through keyPressEvent as Ctrl+V, so the menu takes the same path as the key,
    // with whatever checks apply there.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    keyPressEvent(&paste);
    SurvivingKey();
}

void TCalcNumEdit::ClearSelectionCall()
{
    del();
}

void TCalcNumEdit::SelectAllCall()
{
    selectAll();
}
