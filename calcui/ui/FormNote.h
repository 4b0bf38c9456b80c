#pragma once

#include "foundation/gui/FMinMax.h"

#include <QRect>
#include <QStringList>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class TCalcItem;
class TKeldxBarManager;

// The note of a calc parameter: a small modal window below (or above) its field in which the user writes,
// deletes, loads or saves the note. The note itself changes only when the caller takes NoteStr after OK.
class TFormNote : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormNote(QWidget* owner = nullptr);

    QString NoteStr() const;
    void SetNoteStr(const QString& text);

    // Places the window at the control and runs it modally; the modal result.
    int Execute(QWidget* control);
    // The top-left corner for a control rectangle in screen coordinates on a monitor.
    static QPoint Place(const QRect& control, const QSize& window, const QRect& monitor);
    // The monitor Execute places on; the control's screen when invalid.
    void SetScreenRect(const QRect& rect) { FScreenRect = rect; }

    void ActionNewExecute();
    void ActionOpenExecute();
    void ActionSaveExecute();
    void ButtonDeleteClick() { ActionNewExecute(); }

    // Reads a note file: UTF-8, or Windows-1252 when the bytes are not valid UTF-8. Raises EMxException when
    // the file cannot be read.
    static QString ReadNoteFile(const QString& fileName);
    // Writes the note as UTF-8 in one step: the old file stays whole when the write fails. Raises EMxException.
    static void WriteNoteFile(const QString& fileName, const QString& text);

    QPlainTextEdit* MemoNote() const { return FMemo; }
    QToolBar* ToolBar() const { return FToolBar; }
    TKeldxBarManager* BarManager() const { return FBarManager; }
    QMenu* PopupMenu() const { return FPopup; }
    QAction* ActionNew() const { return FActionNew; }
    QAction* ActionOpen() const { return FActionOpen; }
    QAction* ActionSave() const { return FActionSave; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    static constexpr int cMinClientWidth = 260;
    static constexpr int cMinClientHeight = 236;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString FileFilter() const;
    QRect FControlRect;
    QRect FMonitor;

    QPlainTextEdit* FMemo = nullptr;
    QToolBar* FToolBar = nullptr;
    TKeldxBarManager* FBarManager = nullptr;
    QMenu* FPopup = nullptr;
    QAction* FActionNew = nullptr;
    QAction* FActionOpen = nullptr;
    QAction* FActionSave = nullptr;
    QPushButton* FButtonOK = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QRect FScreenRect;
};

// Writes an edited note into its item with the edit's data-change reaction held off, so the write does not come
// back to the edit as a change; the flag is restored however the write ends.
void AssignNotesQuietly(TCalcItem& item, const QStringList& notes, bool& allowDataChange);
