#pragma once

#include <QDialog>
#include <QFrame>
#include <QHash>
#include <QKeySequence>
#include <QPointer>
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
    QList<QToolBar*> Bars() const;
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

    // Our customising dialog: the bars and their buttons to show or hide.
    void ShowCustomizingForm();
    void KelShowCustomizingForm();
    void KelHideCustomizingForm();
    std::function<void()> OnShowCustomizingForm;
    std::function<void()> OnHideCustomizingForm;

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

    QPointer<QWidget> FWindow;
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
