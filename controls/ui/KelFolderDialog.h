#pragma once

#include "foundation/text/StrFuncFiles.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;
class TKelFolderBrowser;

enum TBrowseInfoFlag : unsigned
{
    OnlyComputers = 0x1000,
    OnlyPrinters = 0x2000,
    OnlyDomains = 0x0002,
    OnlyAncestors = 0x0008,
    OnlyFileSystem = 0x0001,
    ShowPath = 0x0004
};
using TBrowseInfoFlagSet = unsigned;

enum TSHFolders : int
{
    foDesktop,
    foDesktopExpanded,
    foPrograms,
    foControlPanel,
    foPrinters,
    foPersonal,
    foFavorites,
    foStartup,
    foRecent,
    foSendto,
    foRecycleBin,
    foStartMenu,
    foDesktopFolder,
    foMyComputer,
    foNetwork,
    foNetworkNeighborhood,
    foFonts,
    foTemplates
};

// The folder a root stands for here: a standard location, the home folder, or "/" for the whole tree and for
// the roots Linux has no folder for.
QString RootFolderPath(TSHFolders root);

// The choice of a folder, with a button that makes a new folder in the selected one.
class TKelFolderDialog : public QObject
{
    Q_OBJECT
public:
    explicit TKelFolderDialog(QObject* owner = nullptr);

    // True when the user chose a folder; Folder and SelectedFolder then hold it.
    bool Execute();

    QString LabelCaption = QStringLiteral("Ausgewaehlter Ordner:");
    QPointer<QWidget> ParentHandle;
    QString Folder;
    QString SelectedFolder;
    int ImageIndex = 0;
    TBrowseInfoFlagSet Flags() const { return FFlags; }
    void SetFlags(TBrowseInfoFlagSet flags) { FFlags = flags; }
    TSHFolders RootFolder = foDesktopExpanded;

    bool NewFolderVisible() const { return FNewFolderVisible; }
    void SetNewFolderVisible(bool value);
    bool NewFolderEnabled() const { return FNewFolderEnabled; }
    void SetNewFolderEnabled(bool value);
    QString NewFolderCaption() const { return FNewFolderCaption; }
    void SetNewFolderCaption(const QString& value);

    // The browser while it is open.
    TKelFolderBrowser* DialogHandle() const { return FDialog; }
    bool Initialized() const { return FInitialized; }
    bool ValidPath() const { return FValidPath; }

    std::function<void(TKelFolderDialog* sender, QDialog* dialog)> OnInitialized;
    std::function<void(TKelFolderDialog* sender, QDialog* dialog, const QString& item, const QString& folder)>
        OnSelectionChanged;

private:
    friend class TKelFolderBrowser;
    QWidget* OwnerWindow() const;
    void BrowserInitialized(TKelFolderBrowser* browser);
    void BrowserSelectionChanged(const QString& folder);
    void NewFolderClick();
    void RefreshNewFolderButton();

    TBrowseInfoFlagSet FFlags = ShowPath;
    bool FNewFolderVisible = true;
    bool FNewFolderEnabled = true;
    QString FNewFolderCaption = QStringLiteral("Neuer Ordner");
    QPointer<TKelFolderBrowser> FDialog;
    bool FRestart = false;
    bool FValidPath = true;
    QString FStartItem;
    bool FInitialized = false;
};

// The browser window: the folder tree, a status line and the buttons.
class TKelFolderBrowser : public QDialog
{
    Q_OBJECT
public:
    TKelFolderBrowser(TKelFolderDialog& owner, QWidget* parent);

    QTreeView* Tree() const { return FTree; }
    QLabel* Status() const { return FStatus; }
    QPushButton* ButtonOk() const { return FOk; }
    QPushButton* ButtonCancel() const { return FCancel; }
    QPushButton* NewFolderButton() const { return FNewFolder; }
    // Selects the folder in the tree; an empty one clears the selection.
    void SelectFolder(const QString& folder);
    QString CurrentFolder() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceNewFolderButton();

    TKelFolderDialog& FOwner;
    QFileSystemModel* FModel = nullptr;
    QLabel* FLabel = nullptr;
    QTreeView* FTree = nullptr;
    QLabel* FStatus = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
    QPushButton* FNewFolder = nullptr;
    bool FStarted = false;
};

// The open dialog, which can find a database table before it is shown.
class TKelOpenDialog
{
public:
    QString FileName;
    QString InitialDir;
    QString Filter;
    QString Title;
    QString DefaultExt;

    // The open dialog of the UI service; false when the user cancels.
    bool Execute();
    // Looks for the name part of FileName in InitialDir, then in path, then in the program's "Daten/", and,
    // with acceptProgramFolder, in the program's folder; when found FileName is the full name and InitialDir
    // the folder it was found in (the program's folder otherwise).
    bool GetDBPath(const QString& path, bool acceptProgramFolder);
};
