#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "calc/items/CalcMessage.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;

// The panel of a calculation window that lists the validation messages of its document's container, one line
// per message with the icon of its class, and beside it the items that caused the selected message; a click
// on one of those brings its field into view and focuses it. A burst of calculations refreshes it once,
// 400 ms after the last.
class TCalcMessager : public QWidget, public ICalcMessager, public TObject
{
    Q_OBJECT
public:
    using TGetHelpContextEvent = std::function<void(TCalcMessager* sender, int& contextId, int messageNo,
                                                    TCalcItem* item)>;

    explicit TCalcMessager(QWidget* parent = nullptr);
    ~TCalcMessager() override;

    // ---- ICalcMessager
    void AfterCalculate(TCalcMessageContainer* container) override;
    void DoAfterCalculate(TCalcMessageContainer* container) override;
    void SetHiddenMessages(tCalcMessageTypes types) override;
    void AssignCalcMessageContainer(TCalcMessageContainer* container) override { FMessageContainer = container; }

    TCalcMessageContainer* MessageContainer() const { return FMessageContainer; }
    void SetMessageContainer(TCalcMessageContainer* container);
    tCalcMessageTypes HiddenMessages() const { return FHiddenMessageTypes; }
    // Restarts the deferred refresh.
    void AfterCalculate() { AfterCalculate(FMessageContainer); }
    // Refreshes now.
    void DoAfterCalculate() { DoAfterCalculate(FMessageContainer); }

    bool TabOnReturn() const { return FTabOnReturn; }
    void SetTabOnReturn(bool value) { FTabOnReturn = value; }
    bool HideLinkBox() const { return FHideLinkBox; }
    void SetHideLinkBox(bool hide);
    bool WantMessageClassToggler() const { return FWantMessageClassToggler; }
    void SetWantMessageClassToggler(bool want);
    bool WantMessageClassVisible(TTroubleIcon cls) const { return FMessageClassVisible[cls]; }
    void SetWantMessageClassVisible(TTroubleIcon cls, bool visible);
    // The info-icon image index of a class toggle: 6 + class shown, 20 + class hidden.
    static int ClassImageIndex(TTroubleIcon cls, bool visible) { return cls + (visible ? 6 : 20); }
    void ToggleMessageClass(TTroubleIcon cls) { SetWantMessageClassVisible(cls, !FMessageClassVisible[cls]); }
    // The debug class: catalogue numbers 12800 to 12899, listed only while it is shown (off at first).
    static constexpr int cDebugMessageClass = 128;
    bool DebugClassVisible() const { return FDebugClassVisible; }
    void SetDebugClassVisible(bool visible);
    void ToggleToolBarVisible() { SetWantMessageClassToggler(!FWantMessageClassToggler); }
    int LinkBoxWidth() const;
    void SetLinkBoxWidth(int width);
    int LinkBoxHeight() const;
    void SetLinkBoxHeight(int height);

    bool Empty() const { return FLines.empty(); }
    int NoOfMessages() const { return static_cast<int>(FLines.size()); }
    // The messages listed, in line order; they stay valid until the next refresh.
    const std::vector<TCalcMessagePtr>& Lines() const { return FLines; }
    QStringList LineTexts() const;
    const std::vector<std::unique_ptr<tErrorLink>>& Links() const { return FLinks; }
    QStringList LinkTexts() const;
    int HelpContextId() const { return FHelpContextId; }
    QObject* HelpWinControl() const { return FHelpWinControl; }

    QListWidget* ListBoxError() const { return FListBoxError; }
    QListWidget* ListBoxLink() const { return FListBoxLink; }
    QAction* ToolButtonTroubleMaker() const { return FActionTroubleMaker; }
    QAction* ToolButtonHelp() const { return FActionHelp; }
    QAction* ClassAction(TTroubleIcon cls) const { return FClassActions[cls]; }
    QAction* ClassMenuItem(TTroubleIcon cls) const { return FClassMenuItems[cls]; }
    QMenu* PopupMenu() const { return FPopupMenu; }
    QTimer* Timer() const { return FTimer; }

    // The line's message is chosen: its help context and its trouble makers.
    virtual void ListBoxErrorClick();
    // The selected link (the first when none is) is brought into view and focused.
    virtual void ListBoxLinkDblClick();
    void JumpToNextTroubleMaker();
    // Brings a linked control into view and focuses it; true when it could. Installed at start.
    static std::function<bool(QObject* control)> JumpToControl;
    void CallHelp();
    void DoAfterTranslate();

    std::function<void(TCalcMessager*)> OnErrorOccured;
    std::function<void(TCalcMessager*)> OnNoMoreErrors;
    TGetHelpContextEvent OnGetHelpContextID;
    std::function<void(TCalcMessager*)> OnListBoxErrorClick;
    // Asked for the help of the selected message (CallHelp).
    std::function<void(TCalcMessager*)> OnCallHelp;

    // The caption of a message class, translated.
    static QString ClassCaption(TTroubleIcon cls);
    // The class whose icon a line of that message shows.
    static TTroubleIcon IconOfMessage(const TCalcMessage& message);
    static TTroubleIcon IconOfType(tCalcMessageType type);

protected:
    virtual int Limit() const { return 40; }
    virtual void InsertMessage(const TCalcMessagePtr& message);
    void InsertLine(int index, const TCalcMessagePtr& message, const QString& text);
    void ListBoxLinkIIFill(TCalcItem* item, bool byTabOrder);
    void ListBoxLinkIIClear();
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Stacks the lists vertically, as the panel of one item does.
    void StackVertically();

private:
    friend class TMessageLineDelegate;
    void PaintLine(QPainter& painter, const QRect& rect, int row, bool plain, bool linkBox) const;

    QWidget* FPanel1 = nullptr;
    QSplitter* FSplitter = nullptr;
    QListWidget* FListBoxError = nullptr;
    QListWidget* FListBoxLink = nullptr;
    QToolBar* FToolbar1 = nullptr;
    QToolBar* FToolbarIcons = nullptr;
    QMenu* FPopupMenu = nullptr;
    QAction* FActionTroubleMaker = nullptr;
    QAction* FActionHelp = nullptr;
    QAction* FShowToolBarMenuItem = nullptr;
    std::array<QAction*, 6> FClassActions{};
    std::array<QAction*, 6> FClassMenuItems{};
    std::array<bool, 6> FMessageClassVisible{true, true, true, true, true, true};
    tCalcMessageTypes FHiddenMessageTypes;
    bool FTabOnReturn = true;
    TCalcMessageContainer* FMessageContainer = nullptr;
    bool FHideLinkBox = false;
    int FHelpContextId = 0;
    QPointer<QObject> FHelpWinControl;
    QTimer* FTimer = nullptr;
    bool FWantMessageClassToggler = false;
    bool FDebugClassVisible = false;
    std::vector<TCalcMessagePtr> FLines;
    std::vector<std::unique_ptr<tErrorLink>> FLinks;
    bool FDestroying = false;
    bool FSizesApplied = false;
    int FLinkBoxExtent = 150;
};

// The same panel restricted to the messages of one item; it lists all of them.
class TFilteredCalcMessager : public TCalcMessager
{
    Q_OBJECT
public:
    explicit TFilteredCalcMessager(QWidget* parent = nullptr);
    TCalcItem* CalcItem() const { return FCalcItem.Get(); }
    void SetCalcItem(TCalcItem* item);

protected:
    int Limit() const override;
    void InsertMessage(const TCalcMessagePtr& message) override;

private:
    TCalcItemRef FCalcItem;
};
