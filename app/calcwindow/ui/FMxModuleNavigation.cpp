// Navigation through a calculation window: the navigation and view actions, detail levels, the mouse wheel
// and the search box over the parameters of the visible pages.

#include "app/calcwindow/ui/FMxModule.h"

#include "app/calcwindow/ui/FormGroupBoxProperties.h"
#include "app/calcwindow/ui/ParamList.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/MakeControlVisible.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

namespace {

// Distance per wheel event, in scroll bar units. Only the sign of the delta is used, so an event
// of 120 and one of 240 both move the page by 22.
constexpr int cWheelStep = 22;

} // namespace

// Creates the actions first, then connects them, then fills the tool bars, because both later
// steps use the stored pointers. FMainWindow must exist by then, and RefreshNavigationActions and
// ApplyFlatEdit may run only afterwards, since they use the actions unchecked.
void TFormDevavuMain::BuildPaneActions()
{
    // The form is the parent and so owns the action. Adding it to the form as well lets a shortcut
    // work within the window even for actions that sit in no tool bar.
    const auto make = [this](const char* caption, const char* name, bool checkable = false) {
        auto* action = new QAction(Translate(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    ActionViewTree = make("Baumuebersicht", "ActionViewTree", true);
    ActionViewErrorList = make("Fehlerliste", "ActionViewErrorList", true);
    ActionViewHelp = make("Life-Hilfe", "ActionViewHelp", true);
    ActionViewCaptions = make("Symbolunterschriften", "ActionViewCaptions", true);
    ActionViewDetails = make("Alle Details anzeigen", "ActionViewDetails");
    ActionViewNoDetails = make("Wenig Details anzeigen", "ActionViewNoDetails");
    ActionFlatEdit = make("Rahmen", "ActionFlatEdit", true);
    ActionTroublemaker = make("Zum naechsten Fehlerverursacher", "ActionTroublemaker");
    ActionNavEnter = make("Enter", "ActionNavEnter");
    ActionNavTabNext = make("Eingabefeld vor", "ActionNavTabNext");
    ActionNavTabPrev = make("Eingabefeld zurueck", "ActionNavTabPrev");
    ActionNavNextPage = make("Seite vor", "ActionNavNextPage");
    ActionNavPrevPage = make("Seite zurueck", "ActionNavPrevPage");
    ActionNavNextGroup = make("Gruppe vor", "ActionNavNextGroup");
    ActionNavPrevGroup = make("Gruppe zurueck", "ActionNavPrevGroup");
    ActionNavExpandAll = make("Alle ausklappen", "ActionNavExpandAll");
    ActionNavExpandActive = make("Aktuelle Seite ausklappen", "ActionNavExpandActive");
    ActionNavCollapsAll = make("Alles einklappen", "ActionNavCollapsAll");
    ActionNavCollapsActive = make("Aktuelle Seite einklappen", "ActionNavCollapsActive");
    ActionNavResetOrder = make("Reihenfolge zuruecksetzen", "ActionNavResetOrder");
    ActionViewTree->setChecked(FShowTree);
    ActionViewErrorList->setChecked(FShowMessages);
    ActionViewHelp->setChecked(FShowHelp);
    ActionViewCaptions->setChecked(FShowToolCaptions);
    ActionTroublemaker->setEnabled(false);

    // The new state comes from the field, not from the check mark, which Qt has already flipped
    // when triggered arrives. The setChecked calls above make both start equal; code that changes
    // the field must keep the check mark in step.
    connect(ActionViewTree, &QAction::triggered, this, [this] { SetShowTree(!FShowTree); });
    connect(ActionViewErrorList, &QAction::triggered, this, [this] { SetShowMessages(!FShowMessages); });
    connect(ActionViewHelp, &QAction::triggered, this, [this] { SetShowHelp(!FShowHelp); });
    connect(ActionViewCaptions, &QAction::triggered, this,
            [this] { SetShowToolCaptions(!FShowToolCaptions); });
    // The numbers are passed on as the mode of ExpandAAGB: 1 opens and 2 closes, as in the expand
    // calls below.
    connect(ActionViewDetails, &QAction::triggered, this,
            [this] { Guarded(nullptr, [this] { SetDetailLevel(1); }); });
    connect(ActionViewNoDetails, &QAction::triggered, this,
            [this] { Guarded(nullptr, [this] { SetDetailLevel(2); }); });
    connect(ActionFlatEdit, &QAction::triggered, this, [this] {
        FFlatEdit = !FFlatEdit;
        ApplyFlatEdit();
    });
    connect(ActionTroublemaker, &QAction::triggered, this,
            [this] { Guarded(nullptr, [this] { FCalcMessager1->JumpToNextTroubleMaker(); }); });
    // The outer lambda has to copy kind and forward, because it runs long after this function has
    // returned.
    const auto move = [this](QAction* action, int kind, bool forward) {
        connect(action, &QAction::triggered, this,
                [this, kind, forward] { Guarded(nullptr, [&] { NavigateFromFocus(kind, forward); }); });
    };
    move(ActionNavEnter, nkInput, true);
    move(ActionNavTabNext, nkControl, true);
    move(ActionNavTabPrev, nkControl, false);
    move(ActionNavNextPage, nkPage, true);
    move(ActionNavPrevPage, nkPage, false);
    move(ActionNavNextGroup, nkGroup, true);
    move(ActionNavPrevGroup, nkGroup, false);
    const auto expand = [this](QAction* action, bool currentPageOnly, int mode) {
        connect(action, &QAction::triggered, this, [this, currentPageOnly, mode] {
            Guarded(nullptr, [&] {
                ExpandAAGB(currentPageOnly, mode);
                ResizeScrollbox();
            });
        });
    };
    expand(ActionNavExpandAll, false, 1);
    expand(ActionNavExpandActive, true, 1);
    expand(ActionNavCollapsAll, false, 2);
    expand(ActionNavCollapsActive, true, 2);
    // The bar gets its order back before the page list is refreshed from it; the other way round
    // the list would be read from the old order.
    connect(ActionNavResetOrder, &QAction::triggered, this, [this] {
        Guarded(nullptr, [this] {
            FNavBarGroups->ResetOrder();
            PageList().Refresh(FDialogPageControl, FNavBarGroups, false);
        });
    });

    FMainWindow->addToolBarBreak();
    FToolBarView = FMainWindow->addToolBar(Translate("Ansicht"));
    // QMainWindow identifies tool bars by object name when it saves and restores its layout, so a
    // changed name loses the stored position.
    FToolBarView->setObjectName(QStringLiteral("ToolBarView"));
    FToolBarView->addActions({ActionViewTree, ActionViewErrorList, ActionViewHelp});
    FToolBarView->addSeparator();
    FToolBarView->addActions({ActionViewDetails, ActionViewNoDetails, ActionFlatEdit, ActionTroublemaker});

    FMainWindow->addToolBarBreak();
    FToolBarNavigation = FMainWindow->addToolBar(Translate("Navigation"));
    FToolBarNavigation->setObjectName(QStringLiteral("ToolBarNavigation"));
    FToolBarNavigation->addActions(
        {ActionNavPrevPage, ActionNavNextPage, ActionNavPrevGroup, ActionNavNextGroup});
    FToolBarNavigation->addSeparator();
    FToolBarNavigation->addWidget(new QLabel(Translate("Suchen") + QStringLiteral(" "), FToolBarNavigation));
    FComboFindParameter = new QComboBox(FToolBarNavigation);
    FComboFindParameter->setObjectName(QStringLiteral("dxBarComboFindParameter"));
    FComboFindParameter->setToolTip(Translate("Parameter suchen"));
    FComboFindParameter->setEditable(true);
    // Without this, Return would add the typed text as an item that carries no parameter entry.
    FComboFindParameter->setInsertPolicy(QComboBox::NoInsert);
    // The list is the filter's result; completing the typed text would change the filter.
    FComboFindParameter->setCompleter(nullptr);
    FComboFindParameter->setMinimumContentsLength(20);
    FComboFindParameter->installEventFilter(this);
    FToolBarNavigation->addWidget(FComboFindParameter);
    // textEdited reports typing only, not setText, so the text that FillFindParameter writes back
    // does not start another fill.
    connect(FComboFindParameter->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
        if (!FFillingFindParameter) Guarded(nullptr, [this] { FillFindParameter(); });
    });
    connect(FComboFindParameter, &QComboBox::activated, this,
            [this](int index) { Guarded(nullptr, [&] { FindParameterChosen(index); }); });
}

// Hidden groups don't count: with three groups of which two are hidden, the count is 1 and both
// page actions disappear. The group actions stay, as they are not tied to this count.
void TFormDevavuMain::RefreshNavigationActions()
{
    int groups = 0;
    for (int i = 0; i < FNavBarGroups->GroupCount(); ++i)
        if (FNavBarGroups->Group(i)->Visible) ++groups;
    ActionNavNextPage->setVisible(groups > 1);
    ActionNavPrevPage->setVisible(groups > 1);
}

// Tool bar and wheel leave the focus possibly outside the pages, for example in the search box.
// The move then starts from the field used last; without such a field the focus stays where it is.
void TFormDevavuMain::NavigateFromFocus(int kind, bool forward)
{
    ActivateCurrentPage();
    QWidget* focused = focusWidget();
    if (!InDialogPages(focused) && FLastField) FLastField->setFocus(Qt::OtherFocusReason);
    Navigate(kind, forward, true);
}

// Marks the time of a navigation so that focusNextPrevChild keeps Qt's own focus moves out of it.
// A nested call finds the flag set and leaves it alone; only the outermost call clears it.
QWidget* TFormDevavuMain::DoNavigate(int kind, bool forward, bool cycle)
{
    const bool outer = !FNavigating;
    FNavigating = true;
    // Resets in the destructor, so the flag also falls when the base class throws. If it stayed
    // set, the Tab key would stop working in the form.
    struct TReset
    {
        bool& Flag;
        bool Outer;
        ~TReset()
        {
            if (Outer) Flag = false;
        }
    } reset{FNavigating, outer};
    return TFormDevavuMainAbstract::DoNavigate(kind, forward, cycle);
}

bool TFormDevavuMain::focusNextPrevChild(bool next)
{
    // True tells Qt that the move is done, so it looks for no other widget while DoNavigate is
    // choosing one.
    if (FNavigating) return true;
    return TFormDevavuMainAbstract::focusNextPrevChild(next);
}

// Here level is a direction, not a depth: it goes unchanged to ExpandAAGB as the mode, and the
// number of repetitions is dlLow in either case.
void TFormDevavuMain::SetDetailLevel(int level)
{
    TCalcMessageContainer* messages = FSuperCalcModule ? FSuperCalcModule->GetCalcMessages() : nullptr;
    if (messages) messages->BeginUpdate();
    // Pairs BeginUpdate with EndUpdate even if a step throws. It runs after ResizeScrollbox, so
    // the messages are held back until the layout is finished. Without a calculation module there
    // is nothing to hold back.
    struct TEnd
    {
        TCalcMessageContainer* Messages;
        ~TEnd()
        {
            if (Messages) Messages->EndUpdate(true);
        }
    } end{messages};
    // Each step opens or closes one level; the boxes have at most as many levels as their children.
    for (int step = 0; step < dlLow; ++step) ExpandAAGB(false, level);
    ResizeScrollbox();
}

// Joins the texts of the main boxes without separators, in tab order and then child order.
// SetDetailInformation walks the same way to cut the text up again, so both loops must change
// together.
QString TFormDevavuMain::GetDetailInformation() const
{
    QString text;
    for (int i = 0; i < FDialogPageControl->count(); ++i)
        for (QWidget* child : ChildControls(FDialogPageControl->widget(i)))
            if (auto* area = qobject_cast<QScrollArea*>(child))
                if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(area->widget()))
                    box->GetDetailInformation(text);
    return text;
}

void TFormDevavuMain::SetDetailInformation(const QString& text)
{
    // One stretch per page's main box; a text of another structure changes nothing.
    std::vector<std::pair<TCustomAutoAlignGroupBox*, int>> boxes;
    int total = 0;
    for (int i = 0; i < FDialogPageControl->count(); ++i)
        for (QWidget* child : ChildControls(FDialogPageControl->widget(i)))
            if (auto* area = qobject_cast<QScrollArea*>(child))
                if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(area->widget())) {
                    QString own;
                    // The box's present text is fetched only for its length, which tells how many
                    // characters belong to this box.
                    box->GetDetailInformation(own);
                    boxes.emplace_back(box, static_cast<int>(own.size()));
                    total += static_cast<int>(own.size());
                }
    // Checked before the first box is written, so a rejected text is never half applied.
    if (total != text.size()) return;
    // With boxes of 3, 5 and 2 characters the text must have 10, and they receive the stretches
    // starting at 0, 3 and 8.
    int at = 0;
    for (const auto& [box, length] : boxes) {
        box->SetDetailInformation(text.mid(at, length));
        at += length;
    }
    fDetailInformation = text;
}

// Brings everything in line with FFlatEdit, so the field must be set first. setChecked does not
// emit triggered, so the handler that flips the field is not run again.
void TFormDevavuMain::ApplyFlatEdit()
{
    ActionFlatEdit->setChecked(FFlatEdit);
    FCalcNumContParam->SetBorderStyle(FFlatEdit ? ebsNone : ebsSingle);
    const int height = FFlatEdit ? 17 : 21;
    for (TCalcNumContainer* container : FDialogPageControl->findChildren<TCalcNumContainer*>())
        container->resize(container->width(), height);
    // The containers have just changed height, so the boxes around them need a new alignment.
    PageList().DefaultAlignAAGBs();
}

// ---- mouse wheel

bool TFormDevavuMain::HandleMouseWheel(QWheelEvent* event, QWidget* over)
{
    const bool overPages = InDialogPages(over);
    const bool overBar = IsInsideBar(over);
    if (!overPages && !overBar) return false;
    const int delta = event->angleDelta().y();
    // A purely horizontal movement has no y part and is left to the normal handling.
    if (delta == 0) return false;
    const bool down = delta < 0;
    switch (MainOptions().ScrollMouseMode()) {
    case smmTab:
    case smmReturn: {
        ActivateCurrentPage();
        if (!InDialogPages(focusWidget()) && FLastField) FLastField->setFocus(Qt::OtherFocusReason);
        Navigate(MainOptions().ScrollMouseMode() == smmTab ? nkControl : nkInputOrButton, down, true);
        return true;
    }
    default: {
        // Over the bar the wheel only serves the two navigation modes; plain scrolling needs a
        // page under the pointer.
        if (!overPages) return false;
        QScrollArea* area = nullptr;
        // Climbs from the widget under the pointer, so the innermost scroll area wins.
        for (QWidget* w = over; w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
        if (!area) return false;
        QScrollBar* bar = area->verticalScrollBar();
        // The scroll bar limits the value to its range: at 100 with a maximum of 110, a step down
        // ends at 110, not 122. The event counts as handled at the end of the range too.
        bar->setValue(bar->value() + (down ? cWheelStep : -cWheelStep));
        return true;
    }
    }
}

bool TFormDevavuMain::IsInsideBar(const QWidget* w) const
{
    // isAncestorOf does not count the widget itself, hence the separate comparison.
    return w && FNavBarGroups && (w == FNavBarGroups || FNavBarGroups->isAncestorOf(w));
}

// Returning true ends the event here; the cases that break pass it on to the base class. The
// window() tests leave out widgets of other windows, such as dialogs.
bool TFormDevavuMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // A page's scroll box that changed its room: its sections follow.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this && w->objectName() ==
                                                                                       "qt_scrollarea_viewport")
            QTimer::singleShot(0, this, [this] { FitPageContent(); });
        break;
    case QEvent::Wheel:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this)
            if (HandleMouseWheel(static_cast<QWheelEvent*>(event), w)) return true;
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) break;
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this) {
            Guarded(nullptr, [this] { MyFormContextIdHelp(); });
            return true;
        }
        // An open menu of the window: the program help's topic of the highlighted entry.
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && MenuOfWindow(menu)) {
            // An open menu is a window of its own and so fails the test above. An entry without
            // the property yields 0, and F1 then takes its normal course.
            const QAction* action = menu->activeAction();
            const int own = action ? action->property("HelpContext").toInt() : 0;
            if (own > 0) {
                Guarded(nullptr, [&] { ShowProgramHelpTopic(own); });
                return true;
            }
        }
        break;
    // Focus that returns from a closing popup or with the reactivated window is ignored, otherwise
    // the list would open again at once. The popup waits for the event loop, so that the focus
    // change is complete; the timer lapses if the combo box is destroyed.
    case QEvent::FocusIn:
        // The combo box is the focus proxy of its line edit.
        if (FComboFindParameter && watched == FComboFindParameter && !FFillingFindParameter &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
            Guarded(nullptr, [this] { FillFindParameter(); });
            QTimer::singleShot(0, FComboFindParameter, [this] {
                if (FComboFindParameter->count() > 0) FComboFindParameter->showPopup();
            });
        }
        break;
    case QEvent::MouseButtonPress:
        // A click opens the list: it lists the parameters as they are now.
        if (FComboFindParameter && watched == FComboFindParameter && !FFillingFindParameter)
            Guarded(nullptr, [this] { FillFindParameter(); });
        break;
    default:
        break;
    }
    return TFormDevavuMainAbstract::eventFilter(watched, event);
}

bool TFormDevavuMain::MenuOfWindow(const QMenu* menu) const
{
    // Walks the parents by hand because isAncestorOf stops at window borders, and every menu is a
    // window. Submenus are covered through their parent menus.
    for (const QWidget* w = menu->parentWidget(); w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

// ---- search box

void TFormDevavuMain::RefreshParamList()
{
    // Emptied before the refresh, so a failed one leaves no parameters of earlier pages behind.
    FParamList->Clear();
    if (!PageList().Refresh(FDialogPageControl, FNavBarGroups, true)) return;
    for (int i = 0; i < PageList().GetCount(); ++i) {
        TMxMainFormPage* page = PageList().GetPage(i);
        if (!page->GetPageVisible()) continue;
        if (TCustomAutoAlignGroupBox* main = page->MainAAGB()) FParamList->AddAAGroupBox(main);
    }
}

// Rebuilds the parameter list, filters it by the typed text and refills the combo box without
// disturbing the typing. The items hold plain pointers to entries of FParamList, so they are valid
// only until that list is cleared again.
void TFormDevavuMain::FillFindParameter()
{
    FFillingFindParameter = true;
    struct TDone
    {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FFillingFindParameter};
    RefreshParamList();
    QLineEdit* edit = FComboFindParameter->lineEdit();
    // Saved now because clear() on an editable combo box also empties its line edit.
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const auto lines = FParamList->GetAsStringList(text, plkCaption, true, QStringLiteral(" "));
    const QSignalBlocker block(FComboFindParameter);
    FComboFindParameter->clear();
    for (const auto& [line, entry] : lines)
        FComboFindParameter->addItem(line, QVariant::fromValue(static_cast<void*>(entry)));
    // Adding to an empty combo box selects its first item and shows it in the edit. The selection
    // is therefore dropped before the typed text is put back.
    FComboFindParameter->setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

void TFormDevavuMain::FindParameterChosen(int index)
{
    if (index < 0 || index >= FComboFindParameter->count()) return;
    FComboFindParameter->hidePopup();
    auto* entry = static_cast<TParamInfos*>(FComboFindParameter->itemData(index).value<void*>());
    // The list may have been rebuilt since the item was added, so the pointer is only compared,
    // and not dereferenced until it is found among the current entries.
    bool known = false;
    for (int i = 0; i < FParamList->Count() && !known; ++i) known = FParamList->Params(i) == entry;
    if (!known || !entry->WinControl()) return;
    QWidget* control = entry->WinControl();
    // A control that can't be shown yet may offer to be activated through its properties; after
    // that, showing it is tried once more.
    if (!MakeControlVisible(control, false, true)) {
        if (control->property("CanActivate").toBool() && control->property("Activate").isValid()) {
            control->setProperty("Activate", 1);
            MakeControlVisible(control, false, true);
        }
    }
    ResizeScrollbox();
    // Focus goes to the inner edit field if that is visible, otherwise to the control itself. The
    // visibility test means something only after the sections around it have been opened above.
    QWidget* target = control;
    if (auto* container = qobject_cast<TCalcNumContainer*>(control))
        if (container->CalcNumEdit() && container->CalcNumEdit()->isVisible())
            target = container->CalcNumEdit();
    target->setFocus(Qt::OtherFocusReason);
    // Remembered so that the next navigation from the tool bar or the wheel continues from the
    // found parameter.
    FLastField = target;
}

// ---- section statistics

void TFormDevavuMain::ShowGroupBoxProperties(TCustomAutoAlignGroupBox* box)
{
    if (!box) return;
    TFormGroupBoxProperties dialog(this);
    // Filled before the modal loop starts, so the dialog shows the box as it was when opened.
    dialog.Fill(*box);
    dialog.exec();
}
