#pragma once

#include "calcui/forms/FDevavu.h"

#include <QPointer>

#include <array>
#include <map>
#include <memory>

class QComboBox;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class TAutoAlignGroupBox;
class TCalcItem;
class TCalcNumContParam;
class TCalcParameter;
class TCalcSource;
class TFormDevavuMain;
class TFormMainRegression;
class TSCMRegression;
class TSCMaValve;
class TSuperCalcModule;
class tValveDescription;
class tVarQuantityParameter;

// "Ventildaten": the data and curves of one control valve on a valve-data document of its own. Curves are
// fitted in the regression window and shown in the curve charts. On OK the valve goes back into the calling
// calculation's description (or, in database mode, into the valve database).
class TFormEditValve : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormEditValve(QWidget* owner = nullptr);
    ~TFormEditValve() override;

    // The valve of the control-valve document; mode 0 hides the Cv items, 1 the Kv items, any other shows
    // all.
    void InitSCM(TSuperCalcModule& Document, int KvCvMode);
    void SetParQuill(bool Value);
    // The items of a valve-data or a control-valve document into V.
    static void RefreshValveDescription(tValveDescription& V, TSuperCalcModule& S);
    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool Value) { FDataChanged = Value; }

    // The function operations, by the display name of a function switch; a name not in the expected list
    // does nothing.
    void InsertCurveByName(const QString& Name);
    void DeleteCurveByName(const QString& Name, bool Ask);
    // "Loeschen" of the characteristic: the standard law the measured one stood for comes back.
    void DeleteCharacteristic();
    void ShowCurveByName(const QString& Name);
    void EditCurveByName(const QString& Name);
    void ShowAllCurves();
    // The display name of a function id 1 .. 13.
    QString FunctionName(int FunctionId) const;

    // The axis parameters of a function's curve (x, y).
    static std::pair<std::unique_ptr<tVarQuantityParameter>, std::unique_ptr<tVarQuantityParameter>>
    CreateXParameter(int FunctionId, const QString& SelectedText);

    // Database mode: OK inserts the valve into the valve database, as a copy of the edited valve or in its
    // place; off unless a caller switches it on.
    void SetDatabaseMode(bool Value, bool CopyMode = false)
    {
        fFlagInsertDBNecessary = Value;
        fCopyMode = CopyMode;
    }

    TSCMaValve& SCMaValve1() const { return *FSCMaValve1; }
    TCalcSource* CalcSource1() const { return FCalcSource1.get(); }
    QComboBox* ComboBoxEnteredCurves() const { return FEntered; }
    QComboBox* ComboBoxNewCurve() const { return FFree; }
    QStringList EnteredCurves() const;
    QStringList FreeCurves() const;
    // A function's toolbar and its buttons: "Neu", "Loeschen", "Anzeigen", "Bearbeiten", "Alle Kurven
    // anzeigen".
    QToolBar* FunctionToolBar(int FunctionId) const;
    QToolButton* FunctionButton(int FunctionId, const QString& Caption) const;
    TAutoAlignGroupBox* Group(const QString& Name) const;
    // The bound control of the item, if shown.
    QWidget* ControlOfItem(const QString& ItemName) const;
    QPushButton* ButtonOk() const { return FOk; }
    QPushButton* ButtonCancel() const { return FCancel; }
    QPushButton* ButtonHelp() const { return FHelp; }
    QAction* ActionShowAllCurves = nullptr;
    QAction* ActionHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void BuildGroups();
    QToolBar* BuildFunctionToolBar(int FunctionId, QWidget* Parent);
    void SetSCMaValveByValveDescription();
    void FillSizeLists(const tValveDescription& V);
    void FillPressureLists();
    void FillCurveList(QComboBox& List, const QStringList& ItemNames);
    void SetToolbuttonsEnabled();
    void SetToolbarsVisible();
    bool SelectIn(QComboBox& List, const QString& Name);
    void MoveEntry(QComboBox& From, QComboBox& To);
    int SelectedFunction() const;
    void EditCurveExecute();
    void PrepareRegression(TFormMainRegression& Window, int FunctionId, const tVarQuantityParameter& X,
                           const tVarQuantityParameter& Y);
    void BeforeCloseEvent(TFormDevavuMain* Sender, bool& CanClose, int FunctionId);
    void ReturnFromRegression(TSCMRegression& R, int FunctionId);
    void FillMeasuredValues();
    bool OkProcedure();
    tValveDescription& V() const;

    std::unique_ptr<TSCMaValve> FSCMaValve1;
    std::unique_ptr<TCalcSource> FCalcSource1;
    TCalcNumContParam* FCalcNumContParam1 = nullptr;
    QScrollArea* FScrollBox = nullptr;
    TAutoAlignGroupBox* FMainGroup = nullptr;
    std::map<QString, TAutoAlignGroupBox*> FGroups;
    std::map<QString, QPointer<QWidget>> FItemControls;
    std::map<int, QToolBar*> FToolBars;
    // Each function switch's control and its toolbar, which stands right of it and shows while it does (and,
    // for f1 ... g2, while their group shows its details).
    struct TToolBarPlace
    {
        QToolBar* Bar = nullptr;
        bool Allowed = true;
    };
    std::map<QObject*, TToolBarPlace> FToolBarOf;
    void PlaceToolBar(QWidget* Control);
    QComboBox* FEntered = nullptr;
    QComboBox* FFree = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
    QPushButton* FHelp = nullptr;

    bool FDataChanged = false;
    bool fCopyMode = false;
    bool fUpdateMeasuredValues = false;
    bool FParQuill = false;
    bool FValveByQuill = false;
    bool fCurveIsEmpty = false;
    int fSeriesTrimType = 0;
    bool fFlagInsertDBNecessary = false;
    bool FWidthFixed = false;
    // The database ids of the calling valve's curves: a copied description does not carry them.
    std::array<int, 14> fCurveIds{};
};
