#pragma once

#include "dbdialogs/valuedialogs/FValueDialog.h"
#include "foundation/decl/misctype.h"
#include "foundation/tables/ClientDataSet.h"

#include <QStringList>
#include <QSet>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QSplitter;
class TCalcItem;
class TCustomSCM3ControlValves;
class TGridTableView;

// "Stellventildaten": a manufacturer, one of its series and one valve of that series from the valve
// database, for a control-valve calculation. With the calculation's sizing results the valves are narrowed
// to those that fit its recommendation. Every data set is a cursor of its own on the database module's
// tables, so that the module's filters and positions stay as they are.
class TFormControlValveDataBase : public TFormValueDialog
{
    Q_OBJECT
public:
    explicit TFormControlValveDataBase(QWidget* owner = nullptr);
    ~TFormControlValveDataBase() override;

    virtual void SetShowEnhancedInfo(bool value);
    bool ShowEnhancedInfo() const { return FShowEnhancedInfo; }
    void SetHideManufacturer(bool value);
    bool HideManufacturer() const { return fHideManufacturer; }
    void SetHideEmptySeries(bool value);
    bool HideEmptySeries() const { return FHideEmptySeries; }
    virtual void SetKvsIsFiltered(bool value);
    bool KvsIsFiltered() const { return fKvsIsFiltered; }
    void SetDNisFiltered(bool value);
    bool DNisFiltered() const { return fDNisFiltered; }
    void SetValveTypeFiltered(bool value);
    bool ValveTypeFiltered() const { return fValveTypeFiltered; }
    void SetStandardFiltered(bool value);
    bool StandardFiltered() const { return fStandardFiltered; }

    virtual void SetBaseFilter();
    virtual void SetSeriesFilter();
    virtual void GetSuitableSeries();
    // Where a descendant adds its own conditions to both base filters.
    virtual void ModifyBaseFilter(QString& filter, QString& altFilter);
    // The valve filter of the current series (or of all series) and its widened alternative.
    void GetBaseFilters(QString& filter, QString& altFilter, bool allSeries);
    void ApplyBaseFilters(TClientDataSet& table, const QString& filter, TBookmark bookmark,
                          const QString& altFilter);
    void LocateBase(const QString& name, Extended dn);

    void InitCalcComponents(TCalcSource* source, bool assignControls) override;
    void ApplyValues() override;

    void OkClick();
    void ApplyClick();
    // The series (or manufacturer) window on the current row, for viewing.
    void ShowSeriesInformation();
    void ShowManufacturerInformation();
    void OpenSeriesHomepage();
    void OpenManufacturerHomepage();

    const QString& SeriesLink() const { return FSeriesLink; }
    const QString& ManufacturerLink() const { return FManufacturerLink; }
    const QStringList& SuitableSeries() const { return fSuitableSeriesList; }

    TClientDataSet& CDSManufacturer() { return FManufacturer; }
    TClientDataSet& CDSSeries() { return FSeries; }
    TClientDataSet& CDSBase() { return FBase; }
    TClientDataSet& SearchBase() { return *fCDSSearchBase; }

    TGridTableView* ManufacturerGrid() const { return FManufacturerGrid; }
    TGridTableView* SeriesGrid() const { return FSeriesGrid; }
    TGridTableView* ValveGrid() const { return FValveGrid; }
    QWidget* ManufacturerPanel() const { return FManufacturerPanel; }
    QGroupBox* OptionsGroup() const { return FOptions; }
    QGroupBox* ValveDataGroup() const { return FValveData; }
    QGroupBox* SeriesInfoGroup() const { return FSeriesInfo; }
    QCheckBox* DNBox() const { return FDNBox; }
    QCheckBox* KvsBox() const { return FKvsBox; }
    QCheckBox* ValveTypeBox() const { return FValveTypeBox; }
    QComboBox* ValveTypeList() const { return FValveTypeList; }
    QCheckBox* StandardBox() const { return FStandardBox; }
    QComboBox* StandardList() const { return FStandardList; }
    QCheckBox* EmptySeriesBox() const { return FEmptySeriesBox; }
    QPlainTextEdit* Description() const { return FDescription; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonApply() const { return FButtonApply; }
    QPushButton* ButtonHelp() const { return FButtonHelp; }
    QPushButton* ButtonInformation() const { return FButtonInformation; }
    QPushButton* ButtonHomepage() const { return FButtonHomepage; }
    QAction* ActionSeriesInformation() const { return FActionSeriesInfo; }
    QAction* ActionManufacturerInformation() const { return FActionManufacturerInfo; }
    QAction* ActionSeriesHomepage() const { return FActionSeriesHomepage; }
    QAction* ActionManufacturerHomepage() const { return FActionManufacturerHomepage; }

    // How a row of a list is drawn.
    struct TRowLook
    {
        bool Bold = false;
        bool UserEntered = false;
    };
    TRowLook RowLook(const TGridTableView* grid, int row);

protected:
    // A placement stored before the valve data needed their width does not cut them.
    void showEvent(QShowEvent* event) override;
    // Filters the series (with the record filter of the empty series while they are hidden) and goes back to
    // the series shown before, or the first.
    void ApplySeriesFilter(const QString& filter);
    // Filtering is allowed: the dialog is prepared.
    bool FilteringAllowed() const { return fDoSetBaseFilter; }
    // The document when it is a control-valve document.
    TCustomSCM3ControlValves* CVDocument() const;
    TCalcItem* DocItem(const QString& name) const;
    QString DocText(const QString& name) const;
    // The calculated value of a document parameter; NA when missing or not available.
    virtual Extended DocValue(const QString& name) const;
    int CurrentInt(TClientDataSet& table, const QString& field);
    QString CurrentText(TClientDataSet& table, const QString& field);

    bool fDNisFiltered = false;
    bool fValveTypeFiltered = false;
    bool fStandardFiltered = false;
    QString fCVManufacturer;
    QString fCVSeries;
    bool fDoLocateBase = false;
    bool fSeriesRefresh = false;
    bool fDoSetBaseFilter = false;
    QString FSeriesLink;
    QString FManufacturerLink;
    bool fHideManufacturer = false;
    bool FHideEmptySeries = false;
    std::unique_ptr<TClientDataSet> fCDSSearchBase;
    QStringList fSuitableSeriesList;
    QSet<int> fSuitableSeries;
    bool FShowEnhancedInfo = true;
    bool fKvsIsFiltered = false;

private:
    void BuildWindow();
    void CloneTables();
    void FillChoiceLists();
    void SeriesChanged();
    void ValveChanged();
    void SeriesOnFilterRefresh();
    void SetLinks();
    void UpdateEnabled();
    // The valve data's caption columns and width after their captions; the lower area's height after its groups.
    void FitValveData();
    void SizeLowerArea();
    void WidenToFit();

    TClientDataSet FManufacturer;
    TClientDataSet FSeries;
    TClientDataSet FBase;
    // The series the valve names are built from; never shown, so naming moves no visible cursor.
    TClientDataSet FNameSeries;
    int FSeriesListener = 0;
    int FBaseListener = 0;

    QSplitter* FSplitterMain = nullptr;
    QSplitter* FSplitterLists = nullptr;
    QWidget* FLowerPanel = nullptr;
    QWidget* FManufacturerPanel = nullptr;
    TGridTableView* FManufacturerGrid = nullptr;
    TGridTableView* FSeriesGrid = nullptr;
    TGridTableView* FValveGrid = nullptr;
    QGroupBox* FOptions = nullptr;
    QGroupBox* FValveData = nullptr;
    QGroupBox* FSeriesInfo = nullptr;
    QCheckBox* FDNBox = nullptr;
    QCheckBox* FKvsBox = nullptr;
    QCheckBox* FValveTypeBox = nullptr;
    QComboBox* FValveTypeList = nullptr;
    QCheckBox* FStandardBox = nullptr;
    QComboBox* FStandardList = nullptr;
    QCheckBox* FEmptySeriesBox = nullptr;
    QPlainTextEdit* FDescription = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonApply = nullptr;
    QPushButton* FButtonHelp = nullptr;
    QPushButton* FButtonInformation = nullptr;
    QPushButton* FButtonHomepage = nullptr;
    QAction* FActionSeriesInfo = nullptr;
    QAction* FActionManufacturerInfo = nullptr;
    QAction* FActionSeriesHomepage = nullptr;
    QAction* FActionManufacturerHomepage = nullptr;
};
