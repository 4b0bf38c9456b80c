#pragma once

#include "app/options/FOptionsDlg.h"

#include <QColor>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class TFrameFileExtensions;
class TMainOptions;
class TNumEdit;

// A default scheme or template of one calculation kind, as a row of the per-kind lists shows it.
struct TKindEntry
{
    int CalcKind = -1;
    QString ModuleClass; // the kind's document class
    QString TempName;
    bool IsPrivate = false;
    // The name and " [Privat]" or " [Oeffentlich]", or "<Keine Vorlage>" without a name.
    QString Caption() const;
};

// "Programmoptionen": edits a working copy of the program options on six pages.
class TFormMainOptions : public TFormOptionsDlg
{
    Q_OBJECT
public:
    // frame: the association page; the program's (the user's desktop, the registered kinds) when null.
    explicit TFormMainOptions(QWidget* owner = nullptr, std::unique_ptr<TFrameFileExtensions> frame = nullptr);
    ~TFormMainOptions() override;

    void SetOptions(const TMainOptions& options);
    // The controls into the working copy, which it answers.
    TMainOptions& GetOptions();

    bool ShowOnlyOneADS() const;
    void SetShowOnlyOneADS(bool show);
    bool ShowOnlyDefaultPath() const { return FShowOnlyDefaultPath; }
    void SetShowOnlyDefaultPath(bool only);
    bool ShowOldFileWarning() const;
    void SetShowOldFileWarning(bool show);

    // What opens a colour dialog: true and the colour when the user accepts. QColorDialog unless replaced.
    std::function<bool(QColor& color)> ChooseColor;
    // What checks a typed common database folder (silent: without asking when found); the material
    // database's language table unless replaced.
    std::function<bool(QString& path, bool silent)> CheckDBPath;

    // "Standard" of the bottom bar on the active page, after the question.
    void ButtonStandardClick();

    // ---- the pages and their controls, for the callers and the tests ----
    QWidget* TabSheetDialog() const { return FTabSheetDialog; }
    QWidget* TabSheetAddDataScheme() const { return FTabSheetAddDataScheme; }
    QWidget* TabSheetDatabasePath() const { return FTabSheetDatabasePath; }
    QWidget* TabSheetPageFormats() const { return FTabSheetPageFormats; }
    QWidget* TabSheetFileExt() const { return FTabSheetFileExt; }
    QWidget* TabSheetCalcTemplates() const { return FTabSheetCalcTemplates; }
    QPushButton* ButtonStandard() const { return FButtonStandard; }

    enum TColorRow : int { crNormal = 1, crNormalActive, crCalc, crCalcActive, crDisabled, crImportant, crMissing };
    QLineEdit* ColorSample(int row) const { return FSamples[static_cast<std::size_t>(row - 1)]; }
    QToolButton* ColorButton(int row, bool background) const;
    QCheckBox* CheckDefaultToolBars() const { return FDefaultToolBars; }
    QCheckBox* CheckShowRecentItemsFirst() const { return FShowRecentItemsFirst; }
    QCheckBox* CheckBoldUnits() const { return FBoldUnits; }
    QCheckBox* CheckHideAddDatas() const { return FHideAddDatas; }
    QCheckBox* CheckWantImportant() const { return FWantImportant; }
    QCheckBox* CheckWantMissing() const { return FWantMissing; }
    QCheckBox* CheckPDFLock() const { return FPDFLock; }
    QCheckBox* CheckPDF4compatible() const { return FPDF4compatible; }
    QCheckBox* CheckOldFileWarning() const { return FOldFileWarning; }
    QComboBox* ComboMenuStyle() const { return FMenuStyle; }
    QComboBox* ComboExpStep() const { return FExpStep; }
    QComboBox* ComboScrollMouse() const { return FScrollMouse; }
    TNumEdit* EditFileHistoryCount() const { return FFileHistoryCount; }
    TNumEdit* EditRecentUnitCount() const { return FRecentUnitCount; }
    TNumEdit* EditUndoCount() const { return FUndoCount; }
    QLineEdit* EditUnitScheme() const { return FUnitScheme; }
    QLineEdit* EditSigniScheme() const { return FSigniScheme; }
    QLineEdit* EditAddDataScheme() const { return FAddDataScheme; }
    QCheckBox* CheckOnlyOneDefaultADS() const { return FOnlyOneADS; }
    QWidget* PanelOnlyOneADS() const { return FPanelOnlyOneADS; }
    QStackedWidget* PageControlADS() const { return FPageControlADS; }
    QTreeWidget* ListAddData() const { return FListAddData; }
    QTreeWidget* ListCalcTemp() const { return FListCalcTemp; }
    QCheckBox* CheckUseDefaultDBPath() const { return FUseDefaultDBPath; }
    QComboBox* ComboDefaultDBPath() const { return FDBPath; }
    QComboBox* ComboTemplatesPath() const { return FTemplatesPath; }
    QComboBox* ComboInfoTemplatesPath() const { return FInfoTemplatesPath; }
    QPushButton* ButtonExtended() const { return FButtonExtended; }
    QToolButton* TemplatesFolderButton(bool info) const { return info ? FInfoTemplatesButton : FTemplatesButton; }
    QTreeWidget* ListPageFormats() const { return FListPageFormats; }
    QToolButton* PageFormatButton(int index) const { return FPageFormatButtons[static_cast<std::size_t>(index)]; }
    enum TPageFormatAction : int { pfProperties, pfNew, pfDelete, pfDown, pfUp, pfStandard, cPageFormatActions };
    void PageFormatAction(TPageFormatAction action);
    TFrameFileExtensions* FrameFileExtensions() const { return FFrameFileExt; }

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildDialogPage();
    void BuildSchemesPage();
    void BuildFoldersPage();
    void BuildPageFormatsPage();
    void BuildTemplatesPage();
    void ApplyOptions();
    void FillAddDataList();
    void FillCalcTempList();
    void RefreshPageControlADS();
    void InitDatabasePathComboboxes();
    void ApplyUseDefaultDBPath(bool use);
    void FillPageFormats(const QStringList& formats);
    QStringList PageFormatsOfList() const;
    void EditColor(int row, bool background);
    void ChooseScheme(QLineEdit* field, QString& reference, const QString& extension, bool allowNone);
    void EditAddDataDefault();
    void EditCalcTempDefault();
    void LeaveDBPath(bool silent);
    void ChooseTemplateFolder(QComboBox* box, bool info);
    void AlignDialogPage();
    void FitWidth();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<TMainOptions> FOptions;
    bool fUseDefaultDBPath = true;
    bool FShowOnlyDefaultPath = false;
    bool FClosedWithOK = false;
    bool FLeaving = false;
    QString FUnitSchemeRef, FSigniSchemeRef, FAddDataSchemeRef;
    std::vector<TKindEntry> FAddDataEntries, FCalcTempEntries;
    QStringList FTypedDBPaths;

    QWidget* FTabSheetDialog = nullptr;
    QWidget* FTabSheetAddDataScheme = nullptr;
    QWidget* FTabSheetDatabasePath = nullptr;
    QWidget* FTabSheetPageFormats = nullptr;
    QWidget* FTabSheetFileExt = nullptr;
    QWidget* FTabSheetCalcTemplates = nullptr;
    QPushButton* FButtonStandard = nullptr;

    std::array<QLineEdit*, 7> FSamples{};
    std::array<QToolButton*, 7> FTxButtons{};
    std::array<QToolButton*, 7> FBgButtons{};
    QCheckBox* FWantImportant = nullptr;
    QCheckBox* FWantMissing = nullptr;
    QCheckBox* FDefaultToolBars = nullptr;
    QCheckBox* FShowRecentItemsFirst = nullptr;
    QCheckBox* FBoldUnits = nullptr;
    QCheckBox* FHideAddDatas = nullptr;
    QCheckBox* FShowAddDatas = nullptr;
    QCheckBox* FPDFLock = nullptr;
    QCheckBox* FPDF4compatible = nullptr;
    QCheckBox* FOldFileWarning = nullptr;
    QComboBox* FMenuStyle = nullptr;
    QComboBox* FExpStep = nullptr;
    QComboBox* FScrollMouse = nullptr;
    TNumEdit* FFileHistoryCount = nullptr;
    TNumEdit* FRecentUnitCount = nullptr;
    TNumEdit* FUndoCount = nullptr;
    std::vector<QLabel*> FAlignLabels;
    std::vector<QWidget*> FAlignControls;

    QLineEdit* FUnitScheme = nullptr;
    QLineEdit* FSigniScheme = nullptr;
    QLineEdit* FAddDataScheme = nullptr;
    QCheckBox* FOnlyOneADS = nullptr;
    QWidget* FPanelOnlyOneADS = nullptr;
    QStackedWidget* FPageControlADS = nullptr;
    QTreeWidget* FListAddData = nullptr;
    QPushButton* FEditAddData = nullptr;

    QCheckBox* FUseDefaultDBPath = nullptr;
    QComboBox* FDBPath = nullptr;
    QToolButton* FDBPathButton = nullptr;
    QToolButton* FDBPathDelete = nullptr;
    QComboBox* FTemplatesPath = nullptr;
    QComboBox* FInfoTemplatesPath = nullptr;
    QToolButton* FTemplatesButton = nullptr;
    QToolButton* FInfoTemplatesButton = nullptr;
    QPushButton* FButtonExtended = nullptr;

    QTreeWidget* FListPageFormats = nullptr;
    std::array<QToolButton*, cPageFormatActions> FPageFormatButtons{};

    TFrameFileExtensions* FFrameFileExt = nullptr;
    QTreeWidget* FListCalcTemp = nullptr;
    QPushButton* FEditCalcTemp = nullptr;
    QPushButton* FDeleteCalcTemp = nullptr;
};

// The calling order of the calculation windows' options command: the program options reloaded, shown,
// and on OK taken back and stored. adjust may change the dialog before it shows and answer false to skip it.
bool ExecuteMainOptions(TMainOptions& programOptions, QWidget* owner,
                        const std::function<bool(TFormMainOptions&)>& adjust = {});
