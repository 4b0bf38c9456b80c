#pragma once

#include "foundation/gui/FMinMax.h"

#include <QStringList>
#include <QTreeWidget>

class QAction;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QTimer;
class QToolButton;
class TKelFormatTextListBox;

// The folders of the current language's help source folder, each listed with the index of its full path
// ("/"-ended) in paths (entry 0 is the source folder itself): "Common" first, the project second, the rest by
// name. Both are drawn bold.
void FillHelpFolderList(TKelFormatTextListBox& list, QStringList& paths, const QString& project);
void MoveProjectFolder(TKelFormatTextListBox& list, const QString& project);

// The file list of the chooser; it drags the selected file with cursors of its own.
class THelpFileListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit THelpFileListView(QWidget* parent = nullptr);
    static const char* MimeType() { return "application/x-pelmora-helpfile"; }
    std::function<QString()> DraggedFile;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

// Picks, makes, copies, moves and deletes the topic files of the help source folder ("Datei auswählen...").
// Results 1 (OK), 2 (cancel), 7 (no file for the entry).
class TFormSelectHelpFile : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormSelectHelpFile(QWidget* owner = nullptr);
    ~TFormSelectHelpFile() override;

    QString ProjectName() const { return FProjectName; }
    void SetProjectName(const QString& name);
    QString ItemName() const { return FItemName; }
    void SetItemName(const QString& name);
    // A full path; the folder below the source folder is selected and the file in it.
    QString FileName() const;
    void SetFileName(const QString& path);
    QString ActDir() const;
    bool AllFiles() const;
    bool HTMLTitles() const;

    // The drop of the selected file onto a folder of the list: copied there, then (move) the source deleted.
    // False when nothing was copied.
    bool DropOnFolder(int row, bool move);
    void FillListView();
    void RefreshActions();

    TKelFormatTextListBox* ListBoxDir = nullptr;
    THelpFileListView* ListViewFiles = nullptr;
    QTextBrowser* Preview = nullptr;
    QTimer* TimerPreview = nullptr;
    QToolButton* ButtonAllFiles = nullptr;
    QToolButton* ButtonTitles = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonNoFile = nullptr;
    QPushButton* ButtonEdit = nullptr;
    QAction* ActionNew = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionCut = nullptr;
    QAction* ActionPaste = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectFolder(int row);
    void SelectFile(const QString& name);
    QString SelectedFileName() const;
    int SelectedFileCount() const;
    QString FolderText() const;
    void ShowPreview();
    void NewExecute();
    void DeleteExecute();
    void ClipExecute(bool copy);
    void PasteExecute();
    // Copies the file to the folder (asking before overwriting); false when it was not copied.
    bool CopyTo(const QString& source, const QString& folder, bool& declined);

    QStringList FDirNameList;
    QString FProjectName;
    QString FFileName;
    QString FItemName;
    QString FCBFileName;
    QString FCBSubDir;
    bool FCBCopy = true;
};
