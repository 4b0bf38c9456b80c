#pragma once

#include "output/export/ExportTemplate.h"
#include "output/export/ui/ExtWizard.h"
#include "output/export/ui/MxDialogs.h"

#include <memory>
#include <vector>

class QCheckBox;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeWidget;
class TFormDevavuMain;
class TFrameParamList;
class TFrameSelectGraphics;
class TKelFileLabel;
class TKelFormatTextListBox;

// The export wizard: target format, template, calculations and the template's further choices. It owns the
// templates it lists; the chosen one is taken over by the caller (TakeCurrentTemplate).
class TFormExportWizard : public TFormExtWizard
{
    Q_OBJECT
public:
    enum TPageIndex
    {
        piFormat,
        piTemplate,
        piCalculations,
        piParameters,
        piElements,
        piSettings
    };
    // The calculation list's entries: their full file name and whether they can be exported.
    enum : int
    {
        ExportableRole = Qt::UserRole + 80
    };

    explicit TFormExportWizard(QWidget* owner = nullptr);
    ~TFormExportWizard() override;

    // The window the wizard starts from and the templates' view of it; both not owned.
    void SetMxForm(TFormDevavuMain* window, IExportForm* form);
    TFormDevavuMain* MxForm() const { return FMxForm; }
    TExportTemplate* CurrentTemplate() const;
    std::unique_ptr<TExportTemplate> TakeCurrentTemplate();
    TEExportTemplateKind SelectedFormat() const { return FSelectedFormat; }
    bool TemplateListOK() const { return FTemplateListOK; }
    void SetTemplateListOK(bool value);
    bool ListMinimized() const { return FListMinimized; }
    void SetListMinimized(bool value);
    TMxOpenDialog& OpenDialog() { return FOpenDialog; }

    bool CheckStep(int index) override;
    void StepNext() override;
    void StepBack() override;
    QString StepFaultMessage(int index) override;
    QString StepDescription(int index) override;
    void DoBeforeClose() override;

    void FormatChanged();
    void TemplateChanged();
    void FillTemplateList();
    // The templates of the selected format below folder (recursive), for the list; links to folders are not
    // followed.
    void SearchFiles(const QString& folder);
    bool ListBoxTemplateIsGrayed(int index) const;

    // Page 0
    std::vector<QRadioButton*> FormatButtons;
    QRadioButton* RadioWord = nullptr;
    // Page 1
    TKelFormatTextListBox* ListBoxTemplate = nullptr;
    TKelFileLabel* LabelTemplatePath = nullptr;
    QPushButton* ButtonManageTemplates = nullptr;
    QPushButton* ButtonOpenTemplate = nullptr;
    QPushButton* ButtonOnline = nullptr;
    // Page 2
    QRadioButton* RadioCurrent = nullptr;
    QRadioButton* RadioAllOpen = nullptr;
    QRadioButton* RadioSelection = nullptr;
    QWidget* PanelCalcList = nullptr;
    QTreeWidget* ListCalculations = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonDeleteAll = nullptr;
    QPushButton* ButtonUp = nullptr;
    QPushButton* ButtonSort = nullptr;
    QPushButton* ButtonDown = nullptr;
    QPushButton* ButtonMaximize = nullptr;
    QToolBar* ToolBarMinimize = nullptr;
    // Pages 3 to 5
    TFrameParamList* FrameParamList = nullptr;
    TFrameSelectGraphics* FrameSelectGraphics = nullptr;
    QCheckBox* CheckBoxInternal = nullptr;

protected:
    void PageChanged(int index) override;

private:
    void BuildFormatPage();
    void BuildTemplatePage();
    void BuildCalculationPage();
    void RefreshTemplateControls();
    void RefreshCalcControls();
    void ClearCheckListBoxTemplate();
    void AddCalculationFiles();
    void MoveCalculation(bool up);
    void RefreshSettingsPage();

    TEExportTemplateKind FSelectedFormat = etkNone;
    bool FTemplateListOK = false;
    bool FListMinimized = true;
    TFormDevavuMain* FMxForm = nullptr; // not owned
    IExportForm* FExportForm = nullptr; // not owned
    std::vector<std::unique_ptr<TExportTemplate>> FTemplates; // the listed ones, in the list's order
    QStringList FPendingCaptions;                             // of those found, until they are listed
    std::vector<std::unique_ptr<TExportTemplate>> FKept;      // selected when the list was refilled
    TMxOpenDialog FOpenDialog;
    QWidget* FCalcPage = nullptr;
};

// The templates' view of a calculation window, one per window for the program's run; a window that has
// gone answers no calculation.
IExportForm* ExportFormOf(TFormDevavuMain& window);
// Writes each open calculation of the window into its file object: the current one from its document, the
// others from their stored copies.
void WriteOpenCalculations(TFormDevavuMain& window);
// The export command: the wizard, then on OK the chosen template's result. False when cancelled.
bool RunExportWizard(TFormDevavuMain& window);
void FreeExportForms();
