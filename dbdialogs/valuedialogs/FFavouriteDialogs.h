#pragma once

#include "dbdialogs/favourites/Favourites.h"
#include "dbdialogs/favourites/WordSearch.h"
#include "dbdialogs/valuedialogs/FValueDialog.h"

#include <QStringList>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QWidget;
class TCalcItem;
class TClientDataSet;
class TGridTableView;

// Shows the row of the grid's current record after a dialog moved or refiltered its data.
void ActualizeCXGrid(TGridTableView& grid);

// What the substance and material dialogs share: the favourites page with its options, the database page with
// its positioning boxes and word search, OK that writes the chosen name into the document. The favourites and
// options are written on every way out.
class TFormFavouriteDialog : public TFormValueDialog
{
    Q_OBJECT
public:
    enum TShowTab
    {
        stHistory,
        stDatabase,
        stRUB,
        stNone
    };

    TFormFavouriteDialog(TFavouriteKind kind, QWidget* owner);
    ~TFormFavouriteDialog() override;

    TFavourites& Favourites() { return *FFavourites; }
    TShowTab ShowTab() const { return fShowTab; }
    virtual void SetShowTab(TShowTab tab);
    QString GetSelName() const;
    QString GetSelFormula() const;
    QString GetHistorySelName() const;
    QString GetHistorySelFormula() const;
    QString GetDatabaseSelName() const;
    QString GetDatabaseSelFormula() const;
    QString GetDatabaseSelCollector() const;
    void SetHistorySelName(const QString& name);
    void SetDatabaseSelName(const QString& name);
    // The focused favourite can be chosen.
    bool HistorySelValid() const;

    void OkClick();
    void InsertInHistory();
    void DeleteFromHistory();
    void SetShowOptions(bool on);
    void SetShowSearch(bool on);
    bool ShowSearch() const { return fShowSearch; }
    // One tick of the search timer.
    void SearchTick();
    TWordSearch& Search() { return *FSearch; }
    void UpdateActions();

    QTabWidget* Pages() const { return FPages; }
    TGridTableView* HistoryGrid() const { return FHistoryGrid; }
    TGridTableView* DatabaseGrid() const { return FDatabaseGrid; }
    QLineEdit* Box(int index) const { return FBoxes.at(std::size_t(index)); }
    QLineEdit* SearchBox() const { return FSearchBox; }
    QWidget* OptionsPanel() const { return FOptionsPanel; }
    QSpinBox* CountEdit() const { return FCountEdit; }
    QCheckBox* ShowDateBox() const { return FShowDateBox; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QAction* ActionInsertInHistory() const { return FActionInsert; }
    QAction* ActionDeleteFromHistory() const { return FActionDelete; }
    QAction* ActionOptions() const { return FActionOptions; }
    QAction* ActionSearch() const { return FActionSearch; }
    QTimer* SearchTimer() const { return FTimer; }
    // The colours of a row: background (invalid for the grid's own), font, bold.
    struct TRowStyle
    {
        QColor Background;
        QColor Font;
        bool Bold = false;
    };
    TRowStyle RowStyle(const TGridTableView* grid, int row, bool selected) const;

protected:
    // The box texts ("Name:", ...) and the database grid's fields and captions, set up by the descendant.
    void BuildDatabasePage(const QStringList& boxCaptions, QWidget* extraPage = nullptr);
    void FillHistoryTable();
    void BoxFollowsList();
    // The database grid's dataset and the fields of name, formula, CAS number and collector on it.
    void ShowDatabaseTable(TClientDataSet* table, const QStringList& fields);
    // Positions by box i; descendants re-sort or switch tables first.
    virtual void BoxChanged(int index, const QString& text) = 0;
    virtual TRowStyle DatabaseRowStyle(int row) const;
    virtual bool OkAllowed() const;
    virtual QString RUBSelName() const { return QString(); }
    virtual void WriteChoice(const QString& name) = 0;
    virtual void SaveOptions();
    void ChooseFirstPage(const QString& current);
    void AddRowToLayout(QWidget* page, QWidget* grid, QWidget* toolbar);
    QWidget* MakeToolbar(QWidget* parent, const QList<QAction*>& actions);
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    // The page keys leaf through the lists (the form's group navigation leaves them to a list and its boxes);
    // a positioning box entered starts from the focused row.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool HandleNavigationKey(QKeyEvent* event) override;
    QString DbField(int which) const { return which < FDbFields.size() ? FDbFields[which] : QString(); }
    QString CurrentText(const QString& field) const;
    bool Locate(const QString& field, const QString& text);

    TFavouriteKind FKind;
    std::unique_ptr<TFavourites> FFavourites;
    std::unique_ptr<TWordSearch> FSearch;
    TFavouriteOptions FOptions;
    std::unique_ptr<TClientDataSet> FHistory;
    std::vector<TFavourite> FRows;
    QStringList FDbFields;
    QString FBaseFilter;
    QString FAppliedSearch;
    TShowTab fShowTab = stNone;
    bool fShowOptions = false;
    bool fShowSearch = false;
    bool fPositioning = false;
    // The positioning box typed into last (0 the name box).
    int FActiveBox = 0;
    bool FSaved = false;

    QTabWidget* FPages = nullptr;
    QWidget* FHistoryPage = nullptr;
    QWidget* FDatabasePage = nullptr;
    TGridTableView* FHistoryGrid = nullptr;
    TGridTableView* FDatabaseGrid = nullptr;
    std::vector<QLineEdit*> FBoxes;
    std::vector<QLabel*> FBoxLabels;
    QLabel* FSearchLabel = nullptr;
    QLineEdit* FSearchBox = nullptr;
    QWidget* FOptionsPanel = nullptr;
    QSpinBox* FCountEdit = nullptr;
    QCheckBox* FShowDateBox = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonHelp = nullptr;
    QAction* FActionInsert = nullptr;
    QAction* FActionDelete = nullptr;
    QAction* FActionOptions = nullptr;
    QAction* FActionSearch = nullptr;
    QTimer* FTimer = nullptr;
};

// "Stoffauswahl": favourites, the substance database and the fluids of the outside property libraries.
class TFormSubstances : public TFormFavouriteDialog
{
    Q_OBJECT
public:
    explicit TFormSubstances(QWidget* owner = nullptr);
    ~TFormSubstances() override;

    void SetItemNames(const QString& fluidName, const QString& extFluids);
    void InitCalcComponents(TCalcSource* source, bool assignControls) override;
    void SetShowTab(TShowTab tab) override;
    bool IsRUBProperty(const QString& name) const;
    bool HideDatabase() const { return FHideDatabase; }
    bool HideRUB() const { return FHideRUB; }
    bool HideDefaultEntries() const { return FHideDefaultEntries; }
    void SetUseDefaults(bool on);
    QCheckBox* DefaultsBox() const { return FDefaultsBox; }
    TGridTableView* RUBGrid() const { return FRUBGrid; }
    QString GetRUBSelName() const;
    void SetRUBSelName(const QString& name);

    static QStringList DefaultNames();

protected:
    void showEvent(QShowEvent* event) override;
    void BoxChanged(int index, const QString& text) override;
    TRowStyle DatabaseRowStyle(int row) const override;
    bool OkAllowed() const override;
    QString RUBSelName() const override { return GetRUBSelName(); }
    void WriteChoice(const QString& name) override;
    void SaveOptions() override;

private:
    QString fFluidName, fExtFluidsName;
    TCalcItem* fFluidCalcItem = nullptr;
    TCalcItem* fExtFluidCalcItem = nullptr;
    QStringList FRUBList;
    bool FHideDatabase = false;
    bool FHideRUB = false;
    bool FHideDefaultEntries = false;
    bool fFirstShown = false;
    std::unique_ptr<TClientDataSet> FSubstances;
    std::unique_ptr<TClientDataSet> FFormulas;
    std::unique_ptr<TClientDataSet> FRUB;
    QWidget* FRUBPage = nullptr;
    TGridTableView* FRUBGrid = nullptr;
    QCheckBox* FDefaultsBox = nullptr;
};

// "Werkstoffauswahl": favourites and the EN 13480 materials.
class TFormMaterial : public TFormFavouriteDialog
{
    Q_OBJECT
public:
    explicit TFormMaterial(QWidget* owner = nullptr);
    ~TFormMaterial() override;

    void SetMatNameCalcItem(TCalcItem* item) { fMatNameCalcItem = item; }
    void SetMatDINNoCalcItem(TCalcItem* item) { fMatDINNoCalcItem = item; }
    void SetMatConditionCalcItem(TCalcItem* item) { FMatConditionCalcItem = item; }
    void SetCalledFromMatExplorer(bool on) { fCalledFromMatExplorer = on; }
    void InitCalcComponents(TCalcSource* source, bool assignControls) override;

protected:
    void showEvent(QShowEvent* event) override;
    void BoxChanged(int index, const QString& text) override;
    void WriteChoice(const QString& name) override;

private:
    TCalcItem* fMatNameCalcItem = nullptr;
    TCalcItem* fMatDINNoCalcItem = nullptr;
    TCalcItem* FMatConditionCalcItem = nullptr;
    bool fCalledFromMatExplorer = false;
    bool fFirstShown = false;
    std::unique_ptr<TClientDataSet> FMaterials;
};
