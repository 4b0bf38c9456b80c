#pragma once

#include "calc/document/SuperCalcModule.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/valvedata/MCMaValve.h"
#include "foundation/tables/TableTypes.h"

#include <array>
#include <memory>
#include <optional>

class TCalcMessageContainer;
class tValveFunctionDescription;

// The curve kinds of the valve database's curve table.
enum teCurveTypeIds : Byte
{
    ctUndef = 0,
    ctGasSound = 1,
    ctLiqSound = 2,
    ctZy = 3,
    ctFl2 = 4,
    ctXt = 5,
    ctFd = 6,
    ctValve = 7,
    ctStress = 8,
    ctF1 = 9,
    ctF2 = 10,
    ctG1 = 11,
    ctG2 = 12,
    ctkc = 13,
    ctSigma_mr = 14,
    ctSoundTable = 15
};

// One valve of the valve database as a calculation, with the measured points of its curves, and the writing of
// it back into the database's loaded tables.
class TSCMaValve : public TSuperCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TSCMaValve(TObject* owner = nullptr);
    ~TSCMaValve() override;

    QString GetModuleId() const override { return QStringLiteral("ControlValveDescription"); }
    QString FileExtension() const override { return QString(); }
    QString Va4FileName() const override { return QString(); }
    QString ModuleDescription() const override { return QStringLiteral("-"); }

    // Inherited initialisation, then the document's own: every message kind shown, the function switches fixed
    // (they follow the valve's curves), the dead angle hidden (it comes from the characteristic); then Storno.
    void Init();
    void Storno() override;

    virtual TMCMaValve* GetMainCalcModuleaValve() const { return FMCMaValve1; }
    TCalcMessageContainer* CalcMessageContainer1() const { return FCalcMessageContainer1.get(); }
    // The measured points of a function id 0 .. 13.
    TPointSeries& GetPointSeries(int FunctionId) const;
    int GetVMByName(const QString& Name) const { return FMCMaValve1->GetVMByName(Name); }
    bool ParQuill() const { return FParQuill; }
    void SetParQuill(bool Value) { FParQuill = Value; }
    int ValveAlreadyExistsValveID() const { return fValveAlreadyExistsValveID; }
    const QString& KelFilter() const { return MyKelFilter; }

    // Writes the valve into the loaded tables of the valve database: its curves, their points and a new valve
    // row; the edited valve ValveID goes unless CopyMode. All or nothing: a refusal (with its message) or an
    // exception leaves the curve, point and valve tables as they were; the exception then reaches the caller.
    bool InsertInDB(int ValveID, bool CopyMode, int SeriesTrimType);
    // Whether a valve of the series has these key data; kvs and Cvs of 0 or less mean none, null variants
    // mean an empty field. Sets ValveAlreadyExistsValveID (0 when more than one row has them).
    bool ValveAlreadyExists(int SeriesID, const TFieldValue& NominalDiameterId, Extended kvs, Extended Cvs,
                            const TFieldValue& SndDN, const TFieldValue& Seat);
    // Writes the curve of a function id (or finds its identical row) and answers its curve id.
    int InsertInCurve(const tValveFunctionDescription& FunctionDescription, Byte CurveTypeID, int FunctionId);
    // The size id of a DIN or ANSI size name, -1 when there is none; DNValue the row's value or null. The
    // standard does not restrict the search.
    int GetDNIdByName(const QString& Name, int StandardId, TFieldValue& DNValue) const;
    // The pressure-rating id of a name, -1 when there is none; PNValue the row's value + 1 or null.
    int GetPNIdByName(const QString& Name, int Kind, TFieldValue& PNValue) const;
    // Null for the not-available value, else X to 10 significant digits.
    static void SetValueOrNULExt(TFieldValue& V, Extended X);
    // V when it is a number above 0, else null.
    static void SetPosOrNull(const TFieldValue& V, TFieldValue& R);
    // Appends "(Condition)" to the filter text, joined by " and ".
    void AddToFilter(const QString& Condition);
    // The additional description marks a ball valve without the full-bore detail: it begins with "RP".
    static bool Tez_Snd_DN_RP(const QString& Text);

private:
    struct TValveRow;
    bool Refuse(const QString& Text);
    bool ConsistencyChecks();
    int TrimTypeCode() const;
    void WriteCurves(TValveRow& Row);
    void WriteValveRow(const TValveRow& Row, int NewValveID);
    void WritePoints(int CurveId, int FunctionId);

    TMCMaValve* FMCMaValve1;
    std::unique_ptr<TCalcMessageContainer> FCalcMessageContainer1;
    std::array<std::unique_ptr<TPointSeries>, 14> fMeasuredValues;
    bool FParQuill = false;
    int fValveAlreadyExistsValveID = -1;
    // The series of the valve being written, read before anything moves the series table's cursor (the valve
    // table's caption field looks up the series of every row it computes).
    std::optional<int> fInsertSeriesID;
    QString MyKelFilter;
};
