/*
 * Declares a form that is fed through setters and reports the user's decision through two
 * callbacks. Its widgets are public pointers owned by the Qt parent tree; the constructor sets
 * each of them, so their null defaults end with it. The private flags tie the event handlers, the
 * timers and the note handling together.
 */
#pragma once

#include "foundation/gui/FMinMax.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class TKelFormatTextListBox;

// The floating window of the authoring tool that shows and edits the editing state and note of the selected
// topic file and control, lists facts about the file and previews its German and English pages ("Infos über
// die Datei"). Unpinned, it collapses to its caption while the mouse is elsewhere.
class TFormHelpFileInfos : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormHelpFileInfos(QWidget* owner = nullptr);
    ~TFormHelpFileInfos() override;

    int FileState() const;
    void SetFileState(int state);
    int ControlState() const;
    void SetControlState(int state);
    QStringList FileNote() const;
    void SetFileNote(const QStringList& lines);
    QStringList ControlNote() const;
    void SetControlNote(const QStringList& lines);
    bool FileNoteIgnore() const { return FFileNoteIgnore; }
    void SetFileNoteIgnore(bool value);
    bool ControlNoteIgnore() const { return FControlNoteIgnore; }
    void SetControlNoteIgnore(bool value);
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& name);
    void SetParamName(const QString& name);
    void SetControlName(const QString& name);
    void SetNewFileName(const QString& name);
    QString FileNameDE() const;
    QString FileNameEN() const;
    bool HasChanged() const { return FHasChanged; }
    void SetHasChanged(bool value);
    bool Minimized() const { return FMinimized; }
    void NoFile();
    void MultipleFiles();

    // Both receive the form, so that a handler can read states and notes from it. Left empty, the
    // buttons do nothing.
    std::function<void(TFormHelpFileInfos*)> OnApply;
    std::function<void(TFormHelpFileInfos*)> OnDiscard;

    // Collapse and the event handling call these three virtually, so an override changes the
    // automatic behaviour as well as the buttons.
    virtual bool IsComboBoxDroppedDown() const;
    virtual void DoApply();
    virtual void DoDiscard();

    QWidget* PanelMain = nullptr;
    QTabWidget* cxPageControlMain = nullptr;
    QWidget* cxTabSheetFile = nullptr;
    QWidget* cxTabSheetControl = nullptr;
    QWidget* cxTabSheetPreview = nullptr;
    QComboBox* ComboBoxFileStatus = nullptr;
    QComboBox* ComboBoxControlStatus = nullptr;
    QPlainTextEdit* MemoFileNote = nullptr;
    QPlainTextEdit* MemoControlNote = nullptr;
    TKelFormatTextListBox* ListBoxInfos = nullptr;
    TKelFormatTextListBox* ListBoxControl = nullptr;
    // RefreshPreview goes by the tab index: 0 German, 1 English, 2 both side by side. The order of
    // the tabs therefore matters.
    QTabWidget* cxPageControlIE = nullptr;
    QTextBrowser* WebBrowserPreviewD = nullptr;
    QTextBrowser* WebBrowserPreviewE = nullptr;
    QTextBrowser* WebBrowserPreviewDiffD = nullptr;
    QTextBrowser* WebBrowserPreviewDiffE = nullptr;
    QToolButton* SpeedButtonFix = nullptr;
    QPushButton* ButtonDiscard = nullptr;
    QPushButton* ButtonApply = nullptr;
    QTimer* TimerRefresh = nullptr;
    QTimer* TimerResize = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* MakeInfoPage(QComboBox*& combo, QPlainTextEdit*& memo, TKelFormatTextListBox*& list);
    void RefreshInfos();
    void RefreshPreview();
    void NoteChanged(QPlainTextEdit* memo, bool& ignore);
    // Expects the flag that belongs to the given memo, FFileNoteIgnore or FControlNoteIgnore.
    void SetNoteIgnore(QPlainTextEdit* memo, bool& flag, bool value);
    void Collapse();

    QString FFileName;
    QString FParamName;
    QString FControlName;
    QString FNewFileName;
    // One flag for states and notes of both pages.
    bool FHasChanged = false;
    // Size of the open window, to which a collapsed one returns.
    int StoredHeight = 0;
    int StoredWidth = 0;
    // The wish set by the last mouse enter or leave; FMinimized holds what has really been done.
    bool WantMinimize = true;
    bool FMinimized = false;
    // True while the code resizes the window, so that resizeEvent stores nothing.
    bool AutoResizing = false;
    // True while the memo shows the placeholder for differing notes instead of a real one.
    bool FFileNoteIgnore = false;
    bool FControlNoteIgnore = false;
    // True while code fills a memo, to tell this from typing.
    bool FSettingNote = false;
};
