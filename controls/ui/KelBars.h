#pragma once

#include "foundation/settings/UMainOptions.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStringList>
#include <QToolButton>
#include <functional>

class QFont;
class QLabel;
class QToolBar;

// Copies name, size, style and colour of a system font into font: 0 the menu font, 1 the icon font, 2 the
// hint font; another kind leaves it unchanged.
void ApplyScreenFont(QFont& font, int kind);

// Keeps the toolbar layout of one window among the settings, below "Toolbars/<key>": per bar its visibility,
// its dock area and its place there; per button its visibility. It also translates the bar captions from the
// untranslated ones it stored first. Every settings error is swallowed: the window keeps its design layout.
class TKeldxBarManager : public QObject
{
    Q_OBJECT
public:
    explicit TKeldxBarManager(QWidget* window);

    QWidget* Window() const { return FWindow; }
    // The window's bars: not those of a part with bars of its own (a panel, an embedded window with its own
    // manager).
    QList<QToolBar*> Bars() const;
    // Shows or hides the command's button on the bar; the command itself stays as it is in the menus, with its
    // shortcut.
    static void ShowButton(QToolBar& bar, QAction& command, bool on);
    static bool ButtonShown(const QToolBar& bar, const QAction& command);
    // Marks a part whose bars are its own, out of the reach of the manager of the window it lies in.
    static void KeepOwnBars(QWidget* part);
    // The untranslated category names of the buttons.
    QStringList Categories;

    // Style -1 keeps the bars' button style; another value selects one by its ordinal.
    void LoadFromDEVAVURegistry(const QString& keyName, int style = -1);
    void SaveToDEVAVURegistry();
    void RestoreDefault(const QString& keyName);
    QString RegistryPath() const { return FRegistryPath; }
    static QString SectionOf(const QString& keyName);

    void StoreOriginalCaptions();
    void TranslateCaptions();
    bool OriginalCaptionsStored() const { return FOriginalCaptionsStored; }
    QStringList CategoryNames() const { return FCategories; }

    bool ShowRecentItemsFirst() const { return FShowRecentItemsFirst; }
    void SetShowRecentItemsFirst(bool value) { FShowRecentItemsFirst = value; }

    // The menu of a right click on a bar: every bar to show or hide, the buttons of the bar clicked, and the
    // customising dialog. Null while it is not open.
    void ShowToolbarsPopup(QToolBar* bar, const QPoint& globalPos);
    QMenu* ToolbarsPopup() const { return FPopup; }
    // Our customising dialog: the bars and their buttons to show or hide, the menu option, the design layout
    // back.
    void ShowCustomizingForm();
    void KelShowCustomizingForm();
    void KelHideCustomizingForm();
    std::function<void()> OnShowCustomizingForm;
    std::function<void()> OnHideCustomizingForm;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TBarState
    {
        bool Visible = true;
        int Area = 0;
        int Order = 0;
        QStringList HiddenButtons;
    };
    static QString BarId(const QToolBar* bar, int index);
    static QString ButtonId(const QAction* action, int index);
    QHash<QString, TBarState> CurrentLayout() const;
    void ApplyLayout(const QHash<QString, TBarState>& layout);
    void KeepDesignLayout();
    // Bars made after the manager get their menu too.
    void WatchBars();
    QMenu* NewButtonsPopup(QToolBar* bar, QWidget* parent);

    QPointer<QWidget> FWindow;
    QPointer<QMenu> FPopup;
    QString FKeyName;
    QString FRegistryPath;
    bool FOriginalCaptionsStored = false;
    QStringList FCategories;
    QStringList FBarCaptions;
    bool FShowRecentItemsFirst = true;
    bool FDesignKept = false;
    QHash<QString, TBarState> FDesignLayout;
};

// Deletes the stored toolbar layouts of every window.
void RestoreDefaultToolBars();

// A window's command for its menus and bars: translated caption and hint, its bar category, the untranslated
// texts kept for a change of language, the shortcut within the window. Added to the window.
QAction* NewBarAction(QWidget* window, const QString& name, const char* caption, const char* hint,
                      const char* category, const QKeySequence& key, bool checkable);
// The commands' captions and hints again in the current language.
void TranslateBarActions(const QList<QAction*>& actions);

// A status bar of panels whose hint is the text of the panel under the mouse.
class TKeldxStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit TKeldxStatusBar(QWidget* parent = nullptr);
    QLabel* AddPanel(int width, const QString& text = QString());
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    QLabel* Panel(int index) const { return FPanels.at(index); }
    void SetPanelWidth(int index, int width);
    // Widens the panel, never below the width it was added or set with, so that the widest of the texts it can
    // show shows whole.
    void FitPanel(int index, const QStringList& texts);
    // The panel under x: each panel counts its width plus 4; past the last, the last; -1 without panels.
    int PanelAt(int x) const;
    bool AutoPanelHint() const { return FAutoPanelHint; }
    void SetAutoPanelHint(bool value) { FAutoPanelHint = value; }
    // The hint for the mouse at (x, y): changed and shown when the panel's text differs.
    void PanelMouseMove(int x, int y);
    std::function<void(QMouseEvent*)> OnMouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::vector<QLabel*> FPanels;
    std::vector<int> FWidths;
    std::vector<int> FAddedWidths;
    bool FAutoPanelHint = true;
};

// A scroll box; PaintOnResize is kept for the forms that set it, Qt repaints only what a resize uncovers.
class TKelScrollBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit TKelScrollBox(QWidget* parent = nullptr) : QScrollArea(parent) {}
    bool PaintOnResize() const { return FPaintOnResize; }
    void SetPaintOnResize(bool value) { FPaintOnResize = value; }

private:
    bool FPaintOnResize = false;
};

class TKelShape : public QFrame
{
    Q_OBJECT
public:
    explicit TKelShape(QWidget* parent = nullptr) : QFrame(parent) {}
};

class TKelSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TKelSpeedButton(QWidget* parent = nullptr) : QToolButton(parent) { setAutoRaise(true); }
};

// The look of the editor controls: its kind, whether the platform draws them, and which of the two a control
// keeps against the program-wide look.
struct TKelLookAndFeel
{
    TELookAndFeelKind Kind = lfkStandard;
    bool NativeStyle = false;
    bool KindAssigned = false;
    bool NativeStyleAssigned = false;
};

// The program-wide look of the editor controls, ultra-flat in the platform's style from the program's start.
TKelLookAndFeel& EditorsLookAndFeel();
// A control's look as it is drawn: its own assigned values, the program-wide ones for the rest.
TKelLookAndFeel EffectiveLook(const TKelLookAndFeel& own);

// Kind flat and the platform's style, both kept against the program-wide look.
TKelLookAndFeel FixedLook();
// Draws a control in its look: flat only when the platform does not draw it; check boxes and radio buttons
// transparent.
void ApplyLook(QPushButton& control, const TKelLookAndFeel& look);
void ApplyLook(QGroupBox& control, const TKelLookAndFeel& look);
void ApplyLook(QCheckBox& control, const TKelLookAndFeel& look);
void ApplyLook(QRadioButton& control, const TKelLookAndFeel& look);

// An editor control of the fixed look. Loaded() applies the look again after a form has set its properties.
template <class TBase> class TKelFixedLook : public TBase
{
public:
    explicit TKelFixedLook(const QString& text = QString(), QWidget* parent = nullptr) : TBase(text, parent)
    {
        Loaded();
    }
    const TKelLookAndFeel& LookAndFeel() const { return FLook; }
    void Loaded()
    {
        FLook = FixedLook();
        ApplyLook(*this, FLook);
    }

private:
    TKelLookAndFeel FLook;
};

class TKelcxButton : public TKelFixedLook<QPushButton>
{
    Q_OBJECT
public:
    using TKelFixedLook::TKelFixedLook;
};

class TKelcxCheckbox : public TKelFixedLook<QCheckBox>
{
    Q_OBJECT
public:
    using TKelFixedLook::TKelFixedLook;
};

class TKelcxRadiobutton : public TKelFixedLook<QRadioButton>
{
    Q_OBJECT
public:
    using TKelFixedLook::TKelFixedLook;
};

class TKelcxGroupBox : public TKelFixedLook<QGroupBox>
{
    Q_OBJECT
public:
    using TKelFixedLook::TKelFixedLook;
};
