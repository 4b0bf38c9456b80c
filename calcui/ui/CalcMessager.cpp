/*
 * Keeps a panel with two lists in step with a message container: one shows the messages, the other
 * the items whose controls can cure the selected message. AfterCalculate starts a timer;
 * DoAfterCalculate then filters the messages, rates how well their controls can be reached and
 * fills the list. Clicking a message refills the link list, and choosing a link jumps to its
 * control. FLines and FLinks run parallel to the rows of the two lists, so rows and entries have
 * to be inserted and removed together. The filtered panel at the end narrows this to one item.
 */
#include "calcui/ui/CalcMessager.h"

#include "calc/sources/CalcSource.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/KelBars.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QPixmap InfoImage(int index)
{
    TDataModuleImages* images = DataModuleImages();
    // Without the image module the result is a null pixmap; PaintLine tests for that and leaves no
    // gap for the missing picture.
    return images ? images->ImageListInfoIcon.Image(index) : QPixmap();
}

QPixmap MainImage(int index)
{
    TDataModuleImages* images = DataModuleImages();
    return images ? images->ImageListMain.Image(index) : QPixmap();
}

constexpr int cHelpMarkImage = 13;
constexpr int cRowHeight = 13 + 1;

// The position of a control in the tab order of its window; unknown ones last.
int TabPosition(QObject* control)
{
    auto* w = qobject_cast<QWidget*>(control);
    if (!w) return INT_MAX;
    QWidget* top = w->window();
    int i = 0;
    // Counting starts at 0 with the widget after the window: in a chain window, A, B the result is
    // 0 for A and 1 for B. The chain is a ring, so reaching the window again ends the walk, and
    // the window itself gets INT_MAX.
    for (QWidget* p = top->nextInFocusChain(); p && p != top; p = p->nextInFocusChain(), ++i)
        if (p == w) return i;
    return INT_MAX;
}

} // namespace

// Paints the lines of both lists as the panel draws them: icon, help mark and caption markup.
class TMessageLineDelegate : public QStyledItemDelegate
{
public:
    TMessageLineDelegate(const TCalcMessager* messager, bool linkBox, QObject* parent)
        : QStyledItemDelegate(parent), FMessager(messager), FLinkBox(linkBox)
    {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const bool focused = option.state & QStyle::State_HasFocus;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        // The pen set here is what PaintLine keeps for a selected or focused row; for other rows
        // it picks a colour by focus type.
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        painter->setFont(option.font);
        // The row number is the key into FLines or FLinks, which is why the lists must not be
        // sorted or filtered on their own.
        FMessager->PaintLine(*painter, option.rect, index.row(), !selected && !focused, FLinkBox);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(cRowHeight);
        return s;
    }

private:
    const TCalcMessager* FMessager;
    bool FLinkBox;
};

TTroubleIcon TCalcMessager::IconOfType(tCalcMessageType type)
{
    switch (type) {
    case cmFatalWarning: return tiFatalWarning;
    case cmMissingParameter: return tiMissingParameter;
    case cmWarning: return tiWarning;
    case cmHint: return tiHint;
    case cmCorrect: return tiCorrect;
    default: return tiError;
    }
}

TTroubleIcon TCalcMessager::IconOfMessage(const TCalcMessage& message)
{
    switch (message.MessageType()) {
    case cmFatalWarning:
    case cmMissingParameter:
    case cmWarning:
    case cmHint:
    case cmCorrect: return IconOfType(message.MessageType());
    default: break;
    }
    // The type did not settle it, so the class decides. The first match wins, so the order matters
    // as soon as one of these classes derives from another.
    const TClassInfo& c = message.ClassInfo();
    if (c.InheritsFrom(tCalcHint::StaticClassInfo())) return tiHint;
    if (c.InheritsFrom(tCalcFatalWarning::StaticClassInfo())) return tiFatalWarning;
    if (c.InheritsFrom(tCalcCorrect::StaticClassInfo())) return tiCorrect;
    if (c.InheritsFrom(tCalcWarning::StaticClassInfo())) return tiWarning;
    return tiError;
}

QString TCalcMessager::ClassCaption(TTroubleIcon cls)
{
    // Indexed by the numeric value of TTroubleIcon, so the order here must follow the enum. The
    // loops that build the menu and the buttons also count on values 0 to 5.
    static const char* const captions[] = {"Fehler", "Alarm", "Warnung", "Hinweis", "Korrekt", "Fehlende Eingabe"};
    return Translate(QString::fromLatin1(captions[cls]));
}

// When set, this replaces TCalcSource::MakeControlVisible for jumps; its result tells whether the
// control could be shown.
std::function<bool(QObject*)> TCalcMessager::JumpToControl;

TCalcMessager::TCalcMessager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CalcMessager"));
    resize(width(), 49);
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    // With a single shot timer that AfterCalculate restarts, a burst of calls leads to one
    // rebuild: calls at 0, 100 and 300 ms fill the list at about 700 ms.
    FTimer->setInterval(400);
    connect(FTimer, &QTimer::timeout, this, [this] { DoAfterCalculate(); });

    FPopupMenu = new QMenu(this);
    for (int c = 0; c < 6; ++c) {
        const auto cls = static_cast<TTroubleIcon>(c);
        QAction* item = FPopupMenu->addAction(QIcon(InfoImage(ClassImageIndex(cls, true))), ClassCaption(cls));
        item->setData(c);
        connect(item, &QAction::triggered, this, [this, cls] { ToggleMessageClass(cls); });
        FClassMenuItems[c] = item;
    }
    FPopupMenu->addSeparator();
    FShowToolBarMenuItem = FPopupMenu->addAction(Translate(QStringLiteral("Auswahlknoepfe")));
    FShowToolBarMenuItem->setCheckable(true);
    connect(FShowToolBarMenuItem, &QAction::triggered, this, [this] { ToggleToolBarVisible(); });

    // The selection buttons are the panel's own, not bars of the window it lies in.
    TKeldxBarManager::KeepOwnBars(this);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    FPanel1 = new QWidget(this);
    auto* inner = new QHBoxLayout(FPanel1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);

    FToolbarIcons = new QToolBar(FPanel1);
    FToolbarIcons->setOrientation(Qt::Vertical);
    FToolbarIcons->setIconSize(QSize(9, 13));
    // Buttons of the icon's size: six of them fit the panel's height.
    FToolbarIcons->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; border: none; }"));
    FToolbarIcons->layout()->setSpacing(1);
    FToolbarIcons->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FToolbarIcons, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FPopupMenu->popup(FToolbarIcons->mapToGlobal(p)); });
    for (int c = 0; c < 6; ++c) {
        const auto cls = static_cast<TTroubleIcon>(c);
        QAction* a = FToolbarIcons->addAction(QIcon(InfoImage(ClassImageIndex(cls, true))), QString());
        a->setToolTip(ClassCaption(cls));
        a->setData(c);
        connect(a, &QAction::triggered, this, [this, cls] { ToggleMessageClass(cls); });
        FClassActions[c] = a;
    }
    FToolbarIcons->setVisible(false);
    inner->addWidget(FToolbarIcons);

    FSplitter = new QSplitter(Qt::Horizontal, FPanel1);
    FSplitter->setHandleWidth(3);
    FListBoxError = new QListWidget(FSplitter);
    FListBoxError->setObjectName(QStringLiteral("ListBoxError"));
    FListBoxError->setItemDelegate(new TMessageLineDelegate(this, false, FListBoxError));
    FListBoxError->setUniformItemSizes(true);
    FListBoxError->installEventFilter(this);
    FListBoxLink = new QListWidget(FSplitter);
    FListBoxLink->setObjectName(QStringLiteral("ListBoxLinkII"));
    FListBoxLink->setItemDelegate(new TMessageLineDelegate(this, true, FListBoxLink));
    FListBoxLink->setUniformItemSizes(true);
    // Stays disabled until ListBoxLinkIIFill finds a link; JumpToNextTroubleMaker and the Enter
    // key both test this state.
    FListBoxLink->setEnabled(false);
    FListBoxLink->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FListBoxLink, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FPopupMenu->popup(FListBoxLink->mapToGlobal(p)); });
    FListBoxLink->installEventFilter(this);
    FSplitter->addWidget(FListBoxError);
    FSplitter->addWidget(FListBoxLink);
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 0);
    inner->addWidget(FSplitter, 1);
    connect(FListBoxError, &QListWidget::itemClicked, this, [this] { ListBoxErrorClick(); });
    connect(FListBoxLink, &QListWidget::itemClicked, this, [this] { ListBoxLinkDblClick(); });
    connect(FListBoxLink, &QListWidget::itemDoubleClicked, this, [this] { ListBoxLinkDblClick(); });

    FToolbar1 = new QToolBar(this);
    FToolbar1->setOrientation(Qt::Vertical);
    FToolbar1->setIconSize(QSize(16, 16));
    FToolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FActionTroubleMaker = FToolbar1->addAction(QIcon(MainImage(43)), Translate(QStringLiteral("Sprung")));
    FActionTroubleMaker->setToolTip(Translate(QStringLiteral("Zum naechsten Fehlerverursacher springen")));
    connect(FActionTroubleMaker, &QAction::triggered, this, [this] { JumpToNextTroubleMaker(); });
    FActionHelp = FToolbar1->addAction(QIcon(MainImage(83)), QString());
    FActionHelp->setToolTip(Translate(QStringLiteral("Hilfe zur Meldung anzeigen")));
    connect(FActionHelp, &QAction::triggered, this, [this] { CallHelp(); });
    FActionTroubleMaker->setEnabled(false);
    FActionHelp->setEnabled(false);

    outer->addWidget(FPanel1, 1);
    outer->addWidget(FToolbar1);
}

TCalcMessager::~TCalcMessager()
{
    // Raised first, so that AfterCalculate and DoAfterCalculate return at once if they are called
    // while the panel is being detached.
    FDestroying = true;
    FTimer->stop();
    if (FMessageContainer) FMessageContainer->RemoveCalcMessager(this);
    FMessageContainer = nullptr;
}

// Has to run before the first showEvent, which reads the orientation and FLinkBoxExtent to split
// the space once. The extent is now a height.
void TCalcMessager::StackVertically()
{
    resize(width(), 117);
    FSplitter->setOrientation(Qt::Vertical);
    FListBoxError->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FLinkBoxExtent = 75;
}

void TCalcMessager::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The link box keeps its size; the messages take the rest.
    if (FSizesApplied) return;
    // Later shows skip this, so a split the user has dragged survives hiding and showing.
    FSizesApplied = true;
    const bool vertical = FSplitter->orientation() == Qt::Vertical;
    const int total = vertical ? FSplitter->height() : FSplitter->width();
    // For a 117 pixel high splitter with an extent of 75 and a handle of 3, the messages get 39.
    // The lower bound of 0 covers a splitter smaller than the link box.
    FSplitter->setSizes({std::max(0, total - FLinkBoxExtent - FSplitter->handleWidth()), FLinkBoxExtent});
}

void TCalcMessager::SetMessageContainer(TCalcMessageContainer* container)
{
    if (FMessageContainer == container) return;
    if (FMessageContainer) FMessageContainer->RemoveCalcMessager(this);
    // Null while the switch is under way, so a DoAfterCalculate called from AddCalcMessager would
    // return without touching either container.
    FMessageContainer = nullptr;
    if (container) container->AddCalcMessager(this);
    FMessageContainer = container;
    AfterCalculate();
}

void TCalcMessager::SetHiddenMessages(tCalcMessageTypes types)
{
    if (types == FHiddenMessageTypes) return;
    FHiddenMessageTypes = types;
    if (FMessageContainer) AfterCalculate();
}

// Restarting the timer postpones the rebuild, so the list is filled 400 ms after the last call.
// Code that needs the result at once calls DoAfterCalculate.
void TCalcMessager::AfterCalculate(TCalcMessageContainer*)
{
    if (FDestroying) return;
    FTimer->stop();
    FTimer->start();
}

void TCalcMessager::SetHideLinkBox(bool hide)
{
    if (hide == FHideLinkBox) return;
    FHideLinkBox = hide;
    FListBoxLink->setVisible(!hide);
    FToolbar1->setVisible(!hide);
}

void TCalcMessager::SetWantMessageClassToggler(bool want)
{
    if (want == FWantMessageClassToggler) return;
    FWantMessageClassToggler = want;
    FToolbarIcons->setVisible(want);
    FShowToolBarMenuItem->setChecked(want);
}

// Menu entry and button share the state, so both icons change. The rebuild runs at once, not
// through the timer.
void TCalcMessager::SetWantMessageClassVisible(TTroubleIcon cls, bool visible)
{
    FMessageClassVisible[cls] = visible;
    const QIcon icon(InfoImage(ClassImageIndex(cls, visible)));
    FClassMenuItems[cls]->setIcon(icon);
    FClassActions[cls]->setIcon(icon);
    if (FMessageContainer) DoAfterCalculate();
}

int TCalcMessager::LinkBoxWidth() const { return FListBoxLink->width(); }
// In a horizontal split the width is also remembered, so a value set before the first show is
// applied by showEvent. With 400 pixels, a handle of 3 and a width of 120, the messages get 277.
void TCalcMessager::SetLinkBoxWidth(int width)
{
    if (FSplitter->orientation() == Qt::Horizontal) FLinkBoxExtent = width;
    if (FSplitter->orientation() == Qt::Horizontal) {
        const int total = FSplitter->width();
        FSplitter->setSizes({std::max(0, total - width - FSplitter->handleWidth()), width});
    }
    FListBoxLink->resize(width, FListBoxLink->height());
}
int TCalcMessager::LinkBoxHeight() const { return FListBoxLink->height(); }
void TCalcMessager::SetLinkBoxHeight(int height)
{
    if (FSplitter->orientation() == Qt::Vertical) FLinkBoxExtent = height;
    if (FSplitter->orientation() == Qt::Vertical) {
        const int total = FSplitter->height();
        FSplitter->setSizes({std::max(0, total - height - FSplitter->handleWidth()), height});
    }
    FListBoxLink->resize(FListBoxLink->width(), height);
}

QStringList TCalcMessager::LineTexts() const
{
    QStringList out;
    for (int i = 0; i < FListBoxError->count(); ++i) out << FListBoxError->item(i)->text();
    return out;
}

QStringList TCalcMessager::LinkTexts() const
{
    QStringList out;
    for (int i = 0; i < FListBoxLink->count(); ++i) out << FListBoxLink->item(i)->text();
    return out;
}

void TCalcMessager::SetDebugClassVisible(bool visible)
{
    if (FDebugClassVisible == visible) return;
    FDebugClassVisible = visible;
    DoAfterCalculate();
}

void TCalcMessager::DoAfterCalculate(TCalcMessageContainer*)
{
    if (FDestroying) return;
    FTimer->stop();
    TCalcMessageContainer* container = FMessageContainer;
    if (!container) return;
    if (FLines.empty() && container->MessageCount() == 0) return;
    container->EvaluateMessages();
    // Taken before the list is cleared, because the callbacks below depend on the count: going
    // from 0 to 2 lines reports errors, from 2 to 0 reports none left, and 2 before and after
    // reports nothing.
    const int before = NoOfMessages();
    FListBoxError->setUpdatesEnabled(false);
    FListBoxLink->setUpdatesEnabled(false);
    FListBoxError->clear();
    FLines.clear();

    const int limit = Limit();
    int count = 0;
    for (int i = 0; i < container->MessageCount(); ++i) {
        const TCalcMessagePtr m = container->MessageItem(i);
        // Integer division by 100 yields the class of a message number, so 1234 belongs to class
        // 12.
        if (!m || m->CalcMessage().isEmpty() || FHiddenMessageTypes.Contains(m->MessageType()) ||
            !FMessageClassVisible[IconOfType(m->MessageType())] ||
            (!FDebugClassVisible && m->No() / 100 == cDebugMessageClass))
            continue;
        TCalcItem* item = m->CalcItem();
        // Uses the link box as scratch space: the first link has the highest focus type, which
        // rates the message below. The box is filled again for the selected line, or cleared, at
        // the end.
        ListBoxLinkIIFill(item, false);
        if (!item) {
            m->SetFocusType(ftNoLink);
        } else {
            // A message without a help id gets some control of its item, which ListBoxErrorClick
            // stores in FHelpWinControl.
            if (m->HelpContextId() < 1) {
                TWinControlList any;
                item->GetAnyConnectedWinControls(any);
                if (!any.empty()) m->SetWinControl(any.front().second);
            }
            if (!FLinks.empty()) {
                m->SetFocusType(FLinks.front()->FocusType());
            } else {
                // No link was found. An item that has a focusable control itself is kept as
                // ftNoLink; otherwise it gets ftNoFocus and the check below drops the message.
                // Messages without an item stay in the list.
                TWinControlList focusable;
                item->GetFocusableConnectedWinControls(focusable);
                m->SetFocusType(focusable.empty() ? ftNoFocus : ftNoLink);
            }
        }
        if (m->FocusType() == ftNoFocus) continue;
        InsertMessage(m);
        if (++count > limit) break;
    }

    if (NoOfMessages() != before) {
        if (Empty()) {
            if (OnNoMoreErrors) OnNoMoreErrors(this);
        } else if (OnErrorOccured) {
            OnErrorOccured(this);
        }
    }
    if (!Empty()) {
        FListBoxError->setCurrentRow(0);
        // Setting the row from code does not emit itemClicked, so the link box has to be filled by
        // this call.
        ListBoxErrorClick();
    } else {
        ListBoxLinkIIClear();
    }
    FListBoxError->setUpdatesEnabled(true);
    FListBoxLink->setUpdatesEnabled(true);
    FActionTroubleMaker->setEnabled(!Empty());
    FActionHelp->setEnabled(!Empty());
}

// Both insertions use the same index; this is what keeps FLines[i] the message of row i.
void TCalcMessager::InsertLine(int index, const TCalcMessagePtr& message, const QString& text)
{
    FLines.insert(FLines.begin() + index, message);
    FListBoxError->insertItem(index, text);
}

void TCalcMessager::InsertMessage(const TCalcMessagePtr& message)
{
    if (FHiddenMessageTypes.Contains(message->MessageType())) return;
    const QString text = Translate(message->CalcMessage());
    // Duplicates are found by identity and also by translated text, so two messages that read the
    // same take one row.
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i] == message || FListBoxError->item(int(i))->text() == text) return;
    const int n = NoOfMessages();
    int i = 0;
    while (i < n && FLines[i]->FocusType() >= message->FocusType()) ++i;
    while (i < n && !(FLines[i]->MessageType() > message->MessageType())) ++i;
    while (i < n && !(FLines[i]->ModuleNo() > message->ModuleNo())) ++i;
    InsertLine(i, message, text);
}

void TCalcMessager::ListBoxLinkIIClear()
{
    FListBoxLink->clear();
    FLinks.clear();
}

void TCalcMessager::ListBoxLinkIIFill(TCalcItem* item, bool byTabOrder)
{
    ListBoxLinkIIClear();
    if (!item) {
        FListBoxLink->setEnabled(false);
        return;
    }
    TCalcItemList makers;
    item->GetTroubleMakers(makers);
    // With no trouble maker named, the item itself is taken as the cause.
    if (makers.empty()) makers.push_back(item);
    auto minor = [](const TCalcItem* i) {
        const tCalcMessageType t = i->GetTroubleType();
        return t == cmWarning || t == cmHint || t == cmCorrect;
    };
    // Drops warnings, hints and confirmations but stops at one entry: warning, error, hint leaves
    // the error, while hint, warning leaves the warning. So the list does not become empty.
    for (auto it = makers.begin(); makers.size() > 1 && it != makers.end();)
        it = minor(*it) ? makers.erase(it) : it + 1;

    bool otherFocusable = false;
    for (std::size_t k = 0; k < makers.size() && k <= 10; ++k) {
        TCalcItem* maker = makers[k];
        TWinControlList controls;
        maker->GetFocusableConnectedWinControls(controls);
        tFocusType level = ftDirectFocus;
        // A focusable control gives the direct level; failing that, a connected control that must
        // first be activated will do. Makers with neither get no link.
        if (!controls.empty()) {
            if (maker != item) otherFocusable = true;
        } else {
            level = ftActivateFocus;
            maker->GetAnyConnectedWinControls(controls);
        }
        if (controls.empty()) continue;
        QObject* control = controls.front().second;
        if (byTabOrder)
            for (const auto& c : controls)
                if (TabPosition(c.second) < TabPosition(control)) control = c.second;
        const int tabPos = TabPosition(control);
        int pos = 0;
        const int n = static_cast<int>(FLinks.size());
        // Keeps FLinks in descending focus type. Within one level the order is by tab position,
        // with equals behind, so 5 goes into 2, 5, 9 before the 9; without byTabOrder a lower
        // trouble type comes first and a new link goes ahead of an equal one.
        while (pos < n) {
            const tErrorLink& l = *FLinks[pos];
            if (l.FocusType() < level) break;
            if (l.FocusType() == level) {
                if (byTabOrder ? TabPosition(l.WinControl()) > tabPos
                               : !(l.CalcItem() && l.CalcItem()->GetTroubleType() < maker->GetTroubleType()))
                    break;
            }
            ++pos;
        }
        FLinks.insert(FLinks.begin() + pos, std::make_unique<tErrorLink>(maker, control, level));
        FListBoxLink->insertItem(pos, maker->GetHint(ahAuto));
    }
    // Once another maker can be focused directly, the link to the item itself is removed. Going
    // backwards keeps the remaining indexes valid.
    if (otherFocusable)
        for (int i = static_cast<int>(FLinks.size()) - 1; i >= 0; --i)
            if (FLinks[i]->CalcItem() == item) {
                FLinks.erase(FLinks.begin() + i);
                // takeItem hands over ownership of the row, so it must be deleted here.
                delete FListBoxLink->takeItem(i);
            }
    FListBoxLink->setEnabled(!FLinks.empty());
}

void TCalcMessager::ListBoxErrorClick()
{
    if (Empty()) return;
    if (FListBoxError->currentRow() < 0) FListBoxError->setCurrentRow(0);
    const TCalcMessagePtr m = FLines[FListBoxError->currentRow()];
    FHelpContextId = m->HelpContextId();
    FHelpWinControl = m->WinControl();
    ListBoxLinkIIFill(m->CalcItem(), true);
    if (OnGetHelpContextID) OnGetHelpContextID(this, FHelpContextId, m->No(), m->CalcItem());
    if (OnListBoxErrorClick) OnListBoxErrorClick(this);
}

void TCalcMessager::ListBoxLinkDblClick()
{
    if (FLinks.empty()) return;
    if (FListBoxLink->currentRow() < 0) FListBoxLink->setCurrentRow(0);
    const int row = FListBoxLink->currentRow();
    // Control and text are read before the jump, so the code below does not need FLinks again if
    // showing a window refills the link box.
    QObject* control = FLinks[row]->WinControl();
    const QString text = FListBoxLink->item(row)->text();
    // A null control counts as not visible, so the user gets the message at the end. Without
    // either hook the result is false too.
    auto makeVisible = [control] {
        if (!control) return false;
        if (JumpToControl) return JumpToControl(control);
        return TCalcSource::MakeControlVisible && TCalcSource::MakeControlVisible(control);
    };
    // If the control cannot be shown yet, it is activated through its Qt properties, which works
    // for TCalcGroupBox and other widgets that have both names. The second makeVisible call then
    // tries again; it also runs after a successful first try, so the hook must tolerate a repeated
    // call.
    if (!makeVisible() && control && control->metaObject()->indexOfProperty("CanActivate") >= 0 &&
        control->metaObject()->indexOfProperty("Activate") >= 0 && control->property("CanActivate").toBool())
        control->setProperty("Activate", 1);
    if (makeVisible()) {
        // The jump may have shown another field of the item (one the window shows now) and focused that.
        if (auto* w = qobject_cast<QWidget*>(control); w && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
    } else {
        KelMessageDlg(Translate(QStringLiteral("%s kann nicht direkt geaendert werden.")).replace(QStringLiteral("%s"),
                                                                                               text),
                      mtInformation, MsgButtons({mbOK}), 0);
    }
}

void TCalcMessager::JumpToNextTroubleMaker()
{
    if (!FListBoxLink->isEnabled() || FLinks.empty()) return;
    // Row 0 holds the link with the highest focus type, so the jump goes to the control that is
    // easiest to reach.
    FListBoxLink->setCurrentRow(0);
    ListBoxLinkDblClick();
}

void TCalcMessager::CallHelp()
{
    if (OnCallHelp) OnCallHelp(this);
}

// The captions were translated when the constructor ran, so they are set again here after a change
// of language.
void TCalcMessager::DoAfterTranslate()
{
    for (int c = 0; c < 6; ++c) {
        const auto cls = static_cast<TTroubleIcon>(c);
        FClassActions[c]->setToolTip(ClassCaption(cls));
        FClassMenuItems[c]->setText(ClassCaption(cls));
    }
    FShowToolBarMenuItem->setText(Translate(QStringLiteral("Auswahlknoepfe")));
}

void TCalcMessager::keyPressEvent(QKeyEvent* event)
{
    // Enter pressed in one of the lists does not get here, because eventFilter consumes it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && FTabOnReturn) {
        focusNextChild();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TCalcMessager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter is swallowed even when the link box cannot take the focus, so it does not travel
        // on to the panel or its window.
        if (enter && watched == FListBoxError) {
            if (FListBoxLink->isEnabled() && FListBoxLink->isVisible()) FListBoxLink->setFocus();
            return true;
        }
        if (enter && watched == FListBoxLink) {
            ListBoxLinkDblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TCalcMessager::PaintLine(QPainter& painter, const QRect& rect, int row, bool plain, bool linkBox) const
{
    TTroubleIcon icon = tiError;
    tFocusType focus = ftActivateFocus;
    QString text;
    bool helpMark = false;
    if (linkBox) {
        // A row without an entry is skipped, which covers a repaint while rows and entries are
        // being exchanged.
        if (row < 0 || row >= static_cast<int>(FLinks.size())) return;
        const tErrorLink& l = *FLinks[row];
        icon = l.CalcItem() ? IconOfType(l.CalcItem()->GetTroubleType()) : tiError;
        focus = l.FocusType();
        text = FListBoxLink->item(row)->text();
    } else {
        if (row < 0 || row >= NoOfMessages()) return;
        const TCalcMessage& m = *FLines[row];
        icon = IconOfMessage(m);
        focus = m.FocusType();
        text = FListBoxError->item(row)->text();
        // A non-zero id from the handler brings the help mark. The handler runs whenever a message
        // line is painted, so it should be quick and must not change the lists.
        if (OnGetHelpContextID) {
            int id = 0;
            OnGetHelpContextID(const_cast<TCalcMessager*>(this), id, m.No(), m.CalcItem());
            helpMark = id != 0;
        }
    }
    // x moves past each picture drawn: from a left edge of 0, text starts at 2, or at 13 after a
    // picture 9 wide.
    int x = rect.left() + 2;
    const QPixmap pic = InfoImage(ClassImageIndex(icon, true));
    if (!pic.isNull()) {
        painter.drawPixmap(x, rect.top() + 1, pic);
        x += pic.width() + 2;
    }
    if (helpMark) {
        const QPixmap mark = InfoImage(cHelpMarkImage);
        if (!mark.isNull()) {
            painter.drawPixmap(x, rect.top() + 1, mark);
            x += mark.width() + 2;
        }
    }
    // Selected and focused rows keep the pen of the delegate, which fits their background.
    if (plain) {
        switch (focus) {
        case ftNoFocus: painter.setPen(QColor(0xC0, 0xC0, 0xC0)); break;
        case ftActivateFocus: painter.setPen(Qt::black); break;
        case ftNoLink: painter.setPen(QApplication::palette().color(QPalette::Disabled, QPalette::Text)); break;
        case ftDirectFocus: painter.setPen(QColor(0x00, 0x00, 0x80)); break;
        }
    }
    DrawFormatText(text, painter, QRect(x, rect.top() + 1, rect.right() - x, rect.height() - 1), false, 0, false);
}

// ---- one item's panel

TFilteredCalcMessager::TFilteredCalcMessager(QWidget* parent) : TCalcMessager(parent)
{
    setObjectName(QStringLiteral("FilteredCalcMessager"));
    StackVertically();
}

void TFilteredCalcMessager::SetCalcItem(TCalcItem* item)
{
    if (item == FCalcItem.Get()) return;
    FCalcItem = item;
    AfterCalculate();
}

int TFilteredCalcMessager::Limit() const
{
    // DoAfterCalculate counts the messages offered to InsertMessage, also those rejected there. A
    // limit equal to the container's count is thus not exceeded, and messages of other items
    // cannot use up the room.
    return MessageContainer() ? MessageContainer()->MessageCount() : 0;
}

void TFilteredCalcMessager::InsertMessage(const TCalcMessagePtr& message)
{
    // The loop in DoAfterCalculate reaches this through the virtual call; with no item set, the
    // messages without an item pass.
    if (message->CalcItem() == FCalcItem.Get()) TCalcMessager::InsertMessage(message);
}
