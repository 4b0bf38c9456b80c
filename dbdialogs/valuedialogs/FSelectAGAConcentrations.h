/*
 * Declares a dialog that shows one of two stored mixture lists in a grid, with tabs to switch
 * between them and actions to edit, copy, move, delete and export entries. Binding to a
 * calculation goes through the inherited InitCalcComponents, and the document items involved are
 * found by names that have defaults. Leaving the dialog passes through the overridden reject and
 * done. The accessors hand out the inner widgets and actions, so a caller can drive the dialog as
 * a user would.
 */
#pragma once

#include "dbdialogs/valuedialogs/FValueDialog.h"

class QAction;
class QCheckBox;
class QPushButton;
class QTabBar;
class QTableView;
class TCalcItem;
class TGridTableView;
class tAGAConcentration;

// "Erdgaszusammensetzungen": the public and the private list of natural-gas mixtures; OK writes the chosen
// mixture's name into the calculation. The lists are saved by OK and "Uebernehmen", and Cancel asks what
// becomes of unsaved changes.
class TFormSelectAGAConcentrations : public TFormValueDialog
{
    Q_OBJECT
public:
    explicit TFormSelectAGAConcentrations(QWidget* owner = nullptr);
    ~TFormSelectAGAConcentrations() override;

    // Replaces the three default item names FluidName, Concentration and SubstanceType, for a
    // document whose items are called differently.
    void SetItemNames(const QString& fluidName, const QString& concentration, const QString& substanceType);
    void InitCalcComponents(TCalcSource* source, bool assignControls) override;
    void SetPrivateStored(bool value);
    bool SaveDB();
    // One routine serves both editing and creating; the flag tells the two apart.
    void DoEdit(bool isNew);
    void SetShowDateColumn(bool value);
    void SetShowDetailColumns(bool value);
    void SetShowOptions(bool value);
    bool ShowDateColumn() const { return FShowDateColumn; }
    bool ShowDetailColumns() const { return FShowDetailColumns; }
    void UpdateActions();

    void OkClick();
    void ApplyClick();
    void DeleteClick();
    void CopyClick();
    void MoveClick();
    void ExportClick();
    void ApplyBestFit();
    // Writes the grid to the file by its extension.
    bool ExportTo(const QString& fileName);

    TCalcItem* ConcentrationItem() const { return fConcentrationItem; }
    tAGAConcentration* Concentration() const { return fConcentration; }
    TGridTableView* Grid() const { return FGrid; }
    QTabBar* Tabs() const { return FTabs; }
    QWidget* OptionsPanel() const { return FOptionsPanel; }
    QCheckBox* DateBox() const { return FDateBox; }
    QCheckBox* DetailsBox() const { return FDetailsBox; }
    QWidget* BandHeader() const { return FBands; }
    // The "Beschreibung" columns kept at the left while the components scroll.
    QTableView* FixedColumns() const { return FFixedColumns; }
    QAction* ActionEdit() const { return FActionEdit; }
    QAction* ActionNew() const { return FActionNew; }
    QAction* ActionCopy() const { return FActionCopy; }
    QAction* ActionMove() const { return FActionMove; }
    QAction* ActionDelete() const { return FActionDelete; }
    QAction* ActionOptions() const { return FActionOptions; }
    QAction* ActionApplyBestFit() const { return FActionApplyBestFit; }
    QAction* ActionExport() const { return FActionExport; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonApply() const { return FButtonApply; }

public slots:
    // The base form calls the virtual reject() for Esc and on deactivation, so those ways out
    // arrive here just as Cancel does.
    void reject() override;

protected:
    // QDialog sends both accept() and reject() through done(), so work placed here runs whichever
    // way the dialog ends.
    void done(int result) override;

private:
    void ShowTabOfList();
    void ShowFlagColumns();
    void Refresh();
    QString FocusedName() const;

    QString fFluidName = QStringLiteral("FluidName");
    QString fConcentrationName = QStringLiteral("Concentration");
    QString fSubstanceTypeName = QStringLiteral("SubstanceType");
    // Both pointers start as null, so their accessors can return null until the form is bound.
    TCalcItem* fConcentrationItem = nullptr;
    tAGAConcentration* fConcentration = nullptr;
    // The column switches start on, while the options panel below starts hidden.
    bool FShowDateColumn = true;
    bool FShowDetailColumns = true;
    bool fShowOptions = false;
    bool fSyncingTabs = false;
    // The grid sorts the shared table by its own order while open; the table's earlier order has
    // to return at closing, because the database outlives the dialog.
    QString fOldIndexFields, fOldIndexName;
    bool fSettingsSaved = false;

    QTabBar* FTabs = nullptr;
    TGridTableView* FGrid = nullptr;
    QWidget* FBands = nullptr;
    QTableView* FFixedColumns = nullptr;
    QWidget* FOptionsPanel = nullptr;
    QCheckBox* FDateBox = nullptr;
    QCheckBox* FDetailsBox = nullptr;
    QAction* FActionEdit = nullptr;
    QAction* FActionNew = nullptr;
    QAction* FActionCopy = nullptr;
    QAction* FActionMove = nullptr;
    QAction* FActionDelete = nullptr;
    QAction* FActionOptions = nullptr;
    QAction* FActionApplyBestFit = nullptr;
    QAction* FActionExport = nullptr;
    QAction* FActionHelp = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonApply = nullptr;
    QPushButton* FButtonHelp = nullptr;
};
