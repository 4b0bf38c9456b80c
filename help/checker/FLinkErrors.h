#pragma once

#include "help/checker/LinkErrors.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QTemporaryFile>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class TKelCheckListBox;

enum TEFileForOp { ffoCcx, ffoHhp, ffoHhc };

// The help-project checker's window: the classes of messages, the messages by kind, the description page of
// the current one with its repairs, and the project's files to reload, save or open in a text editor.
class TFormLinkErrors : public QDialog
{
    Q_OBJECT

public:
    explicit TFormLinkErrors(QWidget* owner = nullptr);
    ~TFormLinkErrors() override;

    // The whole run; true when no error is left unfixed. Shown only where there is something to see; once
    // shown, the run is logged and the list and project are saved. A failing check is told the user.
    bool RunDlg(const QString& moduleName, THelpProject* helpProject, THelpContextIDs* helpContextIDs, bool quietIfClean,
                bool errorsOnly);
    // Runs the checks and rebuilds the list; exceptions of the checks reach the caller.
    void CheckModuleErrors(int scope);
    void RefreshErrorList();
    void RefreshDetails();
    TLinkErrorEntry* GetCurEntry() const;
    bool GetImportantFixed() const { return FChecker.GetImportantFixed(); }
    int GetErrorCount() const { return FChecker.GetErrorCount(); }
    TLinkErrors& Checker() { return FChecker; }
    void CreateErrorDescription();
    void CreateFullErrorList() {}
    // The fix of that number on the focused message.
    void ButtonFixClick(int tag);
    // Sets the file of the menu and opens it (at the mouse unless told not to).
    void OpenFileOpMenu(TEFileForOp file, bool exec = true);
    QString ErrorFileName() const { return FErrorFile.fileName(); }
    bool DocLoaded() const { return FDocLoaded; }

    QLabel* PanelTop = nullptr;
    TKelCheckListBox* CheckListBoxErrorClass = nullptr;
    QTreeWidget* dxTreeListMessages = nullptr;
    QTextBrowser* WebBrowserDetails = nullptr;
    QWidget* PanelFix = nullptr;
    QPushButton* FixButtons[8] = {};
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonRefresh = nullptr;
    QPushButton* ButtonCcx = nullptr;
    QPushButton* ButtonHhp = nullptr;
    QPushButton* ButtonHhc = nullptr;
    QPushButton* ButtonCreateFullList = nullptr;
    QCheckBox* CheckBoxAutoRefresh = nullptr;
    QMenu* PopupMenuFileOp = nullptr;
    QAction* MIOpenFile = nullptr;
    QAction* MISaveFile = nullptr;
    QAction* MIOpenNP = nullptr;
    QAction* MIOpenTP = nullptr;
    QSplitter* SplitterMain = nullptr;
    QSplitter* SplitterLeft = nullptr;

private:
    void MakeControls();
    void RefreshClassList();
    void ClassesChecked();
    void BoldSelectedClass();
    QTreeWidgetItem* InsertNode(const QString& key, TLinkErrorEntry* entry);
    void SetPicture(QTreeWidgetItem* node, int picture) const;
    TLinkErrorEntry* EntryOf(const QTreeWidgetItem* node) const;
    void MIOpenFileClick();
    void MISaveFileClick();
    void MIOpenNPClick(int tag);
    QString FileForOp() const;
    // Runs a re-check from the window; a failure is told the user.
    void Recheck();

    TLinkErrors FChecker;
    QTemporaryFile FErrorFile;
    QHash<QString, QTreeWidgetItem*> FCaptionList;
    // The message pictures, read from the program folder once.
    std::array<QIcon, TLinkErrors::cPictureCount> FIcons;
    TEFileForOp FFileForOp = ffoCcx;
    bool FDocLoaded = true;
    bool FWantCreateErrorDescription = false;
    bool FUpdatingClasses = false;
};

// The check before help editing of a calculation window: quiet, errors only, on the design list of the
// project. True when editing may go on.
bool CheckHelpProjectBeforeEditing(const QString& moduleName, THelpProject& project);
// The authoring window's check: every check, the window always shown; the result is not used.
void CheckHelpProject(const QString& moduleName, THelpProject& project);
