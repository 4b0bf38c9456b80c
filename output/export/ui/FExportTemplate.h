#pragma once

#include "calcui/forms/FormSelectCalcTemp.h"
#include "calcui/forms/FormTempDlg.h"
#include "output/export/ExportTemplate.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// Copies each source to its target together: every file is written beside its target under a scratch name
// before any target is replaced, so a failure replaces nothing. Replaceable for tests.
using TTemplateFileCopier = std::function<bool(const QStringList& sources, const QStringList& targets)>;
TTemplateFileCopier SetTemplateFileCopier(TTemplateFileCopier copier);
bool CopyTemplateFiles(const QStringList& sources, const QStringList& targets);

// The chooser of export templates: description files listed with their documents, both handled together.
class TFormSelectExportTemp : public TFormSelectCalcTemp
{
    Q_OBJECT
public:
    explicit TFormSelectExportTemp(QWidget* owner = nullptr);
    int ImageIndexOfFile(const QString& file) override;
    void GetAssociatedFiles(const QString& file, QStringList& list) override;
    int WantDeleteFile(const QString& file) override;
    bool WantListFile(const QString& file) override;
};

// The template editor ("Vorlagenverwaltung"): a working copy of a template's description, saved as a public
// or private template.
class TFormExportTemplate : public TFormTempDlg
{
    Q_OBJECT
public:
    explicit TFormExportTemplate(QWidget* owner = nullptr);
    ~TFormExportTemplate() override;

    TExportTemplate* CurrentTemplate() const { return FTemplate.get(); }
    // Loads a copy of the template.
    void SetCurrentTemplate(const TExportTemplate& t);
    void RefreshModuleList();
    void RefreshDetails();
    void EnableDetailControls(bool enable);
    void RefreshTemplate();
    void EditChange();

    QTabWidget* Pages = nullptr;
    QLineEdit* EditFileName = nullptr;
    QLineEdit* EditCaption = nullptr;
    QPlainTextEdit* MemoDescription = nullptr;
    QLineEdit* EditBeginMeta = nullptr;
    QLineEdit* EditEndMeta = nullptr;
    QLineEdit* EditBeginComment = nullptr;
    QLineEdit* EditEndComment = nullptr;
    QComboBox* ComboIterations = nullptr;
    QComboBox* ComboConditions = nullptr;
    QCheckBox* CheckAllModules = nullptr;
    QListWidget* ListModules = nullptr;
    QComboBox* ComboCalcCount = nullptr;
    QComboBox* ComboParameters = nullptr;
    QComboBox* ComboTables = nullptr;
    QComboBox* ComboGraphics = nullptr;
    QCheckBox* CheckUseInternal = nullptr;
    QCheckBox* CheckIntExt = nullptr;

    // Public for the tests' sake: the scheme operations as the base runs them.
    void CreateNewTemplate() override;
    bool SaveToFile(const QString& fileName, int mode) override;
    bool LoadFromFile(const QString& fileName) override;

protected:
    void ApplyValues() override {}
    void InitData() override;
    void RefreshData() override { RefreshDetails(); }

private:
    std::unique_ptr<TExportTemplate> FTemplate;
    bool FRefreshing = false;
};

// One template the server offers.
class TOnlineTemplate
{
public:
    QString FileName;     // the download address of its description
    QString TempFileName; // the document's name
    bool IsDownloaded = false;
};

// The templates the template server offers ("Export-Vorlagen aus dem Internet"), those not yet here checked.
class TFormExportTempOnline : public QDialog
{
    Q_OBJECT
public:
    explicit TFormExportTempOnline(QWidget* owner = nullptr);
    ~TFormExportTempOnline() override;
    const QStringList& FileList() const { return FFileList; }
    void SetFileList(const QStringList& lines);
    void RefreshTempList();
    const std::vector<std::unique_ptr<TOnlineTemplate>>& Templates() const { return FTemplates; }

    QTreeWidget* CheckList = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonApply = nullptr;
    QPushButton* ButtonHelp = nullptr;

private:
    QStringList FFileList;
    std::vector<std::unique_ptr<TOnlineTemplate>> FTemplates;
};

// The template server's address (setting "Online"/"TemplateServer", empty by default).
QString TemplateServerAddress();
// Whether a line of the online list is a plain file name that may become part of a download address.
bool IsPlainTemplateName(const QString& line);
