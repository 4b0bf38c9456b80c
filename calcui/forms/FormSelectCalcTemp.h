#pragma once

#include "calcui/forms/FDevavu.h"

#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabBar;
class QWidget;
class TKelFilteredEdit;
class TKelPopupMenu;
class TMainOptions;
struct TFilePermissions;

// The choice, or the name for saving, of a file of one kind in the public and the private template folder. A
// template may have companion files (GetAssociatedFiles); every file operation acts on all of them together.
class TFormSelectCalcTemp : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormSelectCalcTemp(QWidget* owner = nullptr);
    ~TFormSelectCalcTemp() override;

    bool WantSave() const { return FWantSave; }
    void SetWantSave(bool value);
    QString FileExt() const { return FFileExt; }
    void SetFileExt(const QString& value);
    bool WantSelectNone() const { return FWantSelectNone; }
    void SetWantSelectNone(bool value);
    bool CanRename() const { return FCanRename; }
    void SetCanRename(bool value);
    bool CanDelete() const { return FCanDelete; }
    void SetCanDelete(bool value) { FCanDelete = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    // None: the program's options.
    TMainOptions* MainOptionsObject() const { return FMainOptions; }
    void SetMainOptions(TMainOptions* options) { FMainOptions = options; }

    // The chosen file with folder and extension; empty without a name.
    QString FileName() const;
    void SetFileName(const QString& fileName);
    QString TempName() const;
    void SetTempName(const QString& name);
    QString Path() const;
    bool IsPrivate() const;
    bool IsPublic() const { return !IsPrivate(); }
    void SetIsPrivate(bool value);

    // The permissions of the dialog in the folder of the privacy.
    bool CanDoRename(bool isPrivate) const;
    bool CanDoCreate(bool isPrivate) const;
    bool CanDoDelete(bool isPrivate) const;

    virtual int ImageIndexOfFile(const QString& file);
    virtual bool RenameTemplate(const QString& oldFile, const QString& newFile);
    virtual bool CopyTemplate(const QString& sourceFile, const QString& targetFile);
    virtual bool MoveTemplate(const QString& sourceFile, const QString& targetFile);
    // Every file of the template, the given one first, in a fixed order.
    virtual void GetAssociatedFiles(const QString& file, QStringList& list);
    // 0 delete without a question of our own, 1 keep, 2 delete after the confirmation.
    virtual int WantDeleteFile(const QString& file);
    virtual bool WantListFile(const QString& file);

    // The actions of the popup menu and the buttons.
    bool DeleteSelected();
    void CopySelected();
    void MoveSelected();
    void RenameSelected();
    // A name that would leave its folder or that the file system cannot hold is refused with a message.
    static bool CheckTemplateName(const QString& name);

    QTabBar* Tabs() const { return FTabs; }
    QListWidget* ListView() const { return FList; }
    QLabel* EmptyLabel() const { return FEmptyLabel; }
    QWidget* FileNameRow() const { return FFileNameRow; }
    QLineEdit* EditFileName() const { return FEditFileName; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonSelectNone() const { return FButtonSelectNone; }
    TKelPopupMenu* PopupMenu() const { return FPopup; }
    QAction* ActionRename() const { return FActionRename; }
    QAction* ActionDelete() const { return FActionDelete; }
    QAction* ActionMove() const { return FActionMove; }
    QAction* ActionCopy() const { return FActionCopy; }
    bool Editing() const { return FEditing; }

    void RefreshTabSheets();
    void InitListView();
    void InitPopup();
    void RefreshButtonOK();

    // In save mode a typed name that CheckTemplateName refuses keeps the dialog open.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TTemplateCaptionDelegate;
    const TMainOptions& Options() const;
    const TFilePermissions& Permissions(bool isPrivate) const;
    bool TabVisible(bool isPrivate) const;
    bool BothTabsVisible() const;
    QString FolderOf(bool isPrivate) const;
    QString WithExt(const QString& name) const;
    QListWidgetItem* SelectedItem() const;
    void SelectionChanged();
    void TabChanged();
    void EditingStarted();
    // The caption typed in place: the rename runs; false keeps the old caption.
    bool EditingEnded(const QString& oldCaption, const QString& newText);
    void SelectNoneClick();
    // Deletes through the shell: to the trash unless Shift alone is held.
    static bool ShellDelete(const QString& file, bool confirm);

    bool FWantSave = false;
    QString FFileExt;
    bool FWantSelectNone = false;
    bool FCanRename = true;
    bool FCanDelete = true;
    int FImageIndex = 0;
    TMainOptions* FMainOptions = nullptr;
    QStringList FAssociatedFiles;
    bool FEditing = false;
    bool FBuilding = false;

    QTabBar* FTabs = nullptr;
    QListWidget* FList = nullptr;
    QLabel* FEmptyLabel = nullptr;
    QWidget* FListPanel = nullptr;
    QWidget* FFileNameRow = nullptr;
    QLineEdit* FEditFileName = nullptr;
    QPushButton* FButtonSelectNone = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    TKelPopupMenu* FPopup = nullptr;
    QAction* FActionRename = nullptr;
    QAction* FActionDelete = nullptr;
    QAction* FActionMove = nullptr;
    QAction* FActionCopy = nullptr;
};

// Asks for a new name in the characters a template or mixture name may hold.
class TFormNameDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNameDialog(QWidget* owner = nullptr);

    // Empty while the edit is hidden.
    QString GetIdent() const;
    void SetIdent(const QString& ident);
    void SetCaption(const QString& caption);
    QString Caption() const;

    TKelFilteredEdit* EditName() const { return FEditName; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    static QString AllowedCharacters();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* FLabel = nullptr;
    TKelFilteredEdit* FEditName = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};
