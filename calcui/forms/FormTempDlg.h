#pragma once

#include "calcui/forms/FDevavu.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QPushButton;
class QToolBar;
class QWidget;
class TFormSelectCalcTemp;
class TKeldxBarManager;

// The base of every dialog that edits a named scheme kept as a file in the public or private template folder:
// the scheme tool bar, OK, cancel, apply and help, the caption with name, changes and read-only state, the
// save query and the open-or-save sequence through the template chooser. A descendant supplies the content in
// ContentPanel(), overrides the data operations and calls FormCreate() at the end of its constructor.
class TFormTempDlg : public TFormDevavu
{
    Q_OBJECT
public:
    using TSelectCalcTempClass = std::function<std::unique_ptr<TFormSelectCalcTemp>()>;

    explicit TFormTempDlg(QWidget* owner = nullptr);
    ~TFormTempDlg() override;

    QString SchemeName() const { return FSchemeName; }
    // Loads the scheme's file (whatever the result), reads its read-only state and shows it.
    void SetSchemeName(const QString& name);
    bool IsPrivate() const { return FIsPrivate; }
    bool IsPublic() const { return !FIsPrivate; }
    void SetIsPrivate(bool value) { FIsPrivate = value; }
    bool FileChanged() const { return FFileChanged; }
    void SetFileChanged(bool value);
    QString Title() const { return FTitle; }
    void SetTitle(const QString& title);
    QString FileExt() const { return FFileExt; }
    int ImageIndex() const { return FImageIndex; }
    bool AddMode() const { return FAddMode; }
    void SetAddMode(bool value);
    bool FileReadOnly() const { return FFileReadOnly; }
    void SetFileReadOnly(bool value);
    // None: TFormSelectCalcTemp.
    const TSelectCalcTempClass& SelectCalcTempClass() const { return FSelectCalcTempClass; }
    void SetSelectCalcTempClass(TSelectCalcTempClass make) { FSelectCalcTempClass = std::move(make); }
    bool WantApplyButton() const;
    void SetWantApplyButton(bool value);

    // The file of the present scheme; a descendant may read scheme names its own way.
    virtual QString FileName() const;

    bool OpenScheme(const QString& name, bool isPrivate, bool showChooser);
    bool SaveScheme(const QString& name, bool isPrivate, bool showChooser);
    void NewScheme();
    bool ReloadScheme();
    // The save query: true when there are no changes left to lose.
    bool CheckFileChanged();
    void RefreshCaption();
    void CheckReadOnly();
    // A missing file, one without the owner's write permission or one the user cannot write counts as
    // read-only.
    static bool IsFileReadOnly(const QString& fileName);

    // Shown with the top-left corner there; otherwise centred on the screen.
    void SetShowPosition(std::optional<QPoint> position) { FShowPosition = position; }

    int GetHelpContext() override { return cHelpContext; }
    static constexpr int cHelpContext = 105000;

    QWidget* ContentPanel() const { return FContent; }
    QToolBar* ToolBar() const { return FToolBar; }
    TKeldxBarManager* BarManager() const { return FBarManager; }
    QAction* ActionNew() const { return FActionNew; }
    QAction* ActionOpen() const { return FActionOpen; }
    QAction* ActionSave() const { return FActionSave; }
    QAction* ActionSaveAs() const { return FActionSaveAs; }
    QAction* ActionHelp() const { return FActionHelp; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonApply() const { return FButtonApply; }
    QPushButton* ButtonHelp() const { return FButtonHelp; }

    void OkClick();
    void ApplyClick();
    void HelpClick();

protected:
    virtual void ApplyValues();
    virtual void InitData();
    virtual void CreateNewTemplate() {}
    virtual void DoAfterOpen() {}
    virtual void DoAfterSave() {}
    virtual void RefreshData();
    virtual bool SaveToFile(const QString& fileName, int mode);
    virtual bool LoadFromFile(const QString& fileName);

    // The creation steps that run the descendant's operations.
    void FormCreate();
    void SetFileExt(const QString& ext) { FFileExt = ext; }
    void SetImageIndex(int index) { FImageIndex = index; }

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void changeEvent(QEvent* event) override;

private:
    bool SchemeFileOp(const QString& name, bool isPrivate, bool showChooser, bool save);
    void PleaseOverride(const char* operation);

    QString FSchemeName;
    bool FIsPrivate = false;
    bool FFileChanged = false;
    QString FTitle;
    QString FFileExt;
    int FImageIndex = 0;
    bool FAddMode = false;
    bool FFileReadOnly = false;
    TSelectCalcTempClass FSelectCalcTempClass;
    std::optional<QPoint> FShowPosition;
    bool FPlaced = false;

    QToolBar* FToolBar = nullptr;
    TKeldxBarManager* FBarManager = nullptr;
    QAction* FActionNew = nullptr;
    QAction* FActionOpen = nullptr;
    QAction* FActionSave = nullptr;
    QAction* FActionSaveAs = nullptr;
    QAction* FActionHelp = nullptr;
    QWidget* FContent = nullptr;
    QWidget* FApplyPanel = nullptr;
    QPushButton* FButtonHelp = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonApply = nullptr;
};
