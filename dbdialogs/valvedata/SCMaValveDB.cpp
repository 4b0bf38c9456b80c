// Writing the valve of the document into the loaded tables of the valve database.

#include "dbdialogs/valvedata/SCMaValve.h"

#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDateTime>
#include <initializer_list>
#include <map>

namespace {

// Key values of two valves agree within this factor.
constexpr Extended cKeyTolerance = 1.0000001L;
// SetValueOrNULExt rounds to this many digits before a value is stored: 12.3456789012 becomes
// 12.34567890.
constexpr Byte cSignificantDigits = 10;

// The low-noise designs of the list switches.
constexpr int cLnNone = 0;
// WriteCurves turns this design into the fixed curve id -3 and the perforated one into -2;
// cLnMeasured is the design that gets a curve row of its own.
constexpr int cLnVaduvaVazo = 1;
constexpr int cLnPerforated = 2;
constexpr int cLnMeasured = 3;

// Gives a reference or throws, so callers need no null check. InsertInDB calls it before it
// changes anything.
TDataModuleVDB& VDB()
{
    TDataModuleVDB* db = DataModuleVDB();
    if (!db)
        throw EDatabaseError(Translate("Die Stellventildatenbank ist nicht geladen."));
    return *db;
}

// The shown value of a parameter: the Kv and Cv items carry their own numbers, whatever unit the editor shows.
Extended Shown(const TCalcParameter* P)
{
    // NA is passed on unconverted, so that SetValueOrNULExt still recognises it and writes null.
    const Extended v = P->GetCalcValue();
    return IsAvail(v) ? P->ConvertToUnit(v) : NA;
}

bool IsPositive(const TFieldValue& V)
{
    return V.IsNumber() && V.ToExtended() > 0;
}

QString Bracketed(const QString& Condition)
{
    return u'(' + Condition + u')';
}

// Puts brackets round each condition before joining, so that an "or" inside one cannot combine
// with an "and" outside it: a and b become "(a) and (b)". An empty list gives an empty text.
QString Joined(std::initializer_list<QString> Conditions, const char* Op)
{
    QString out;
    for (const QString& c : Conditions) {
        if (!out.isEmpty())
            out += QLatin1String(Op);
        out += Bracketed(c);
    }
    return out;
}

// Compares by range because stored values are rounded and an exact match could fail. A value of
// 100 matches from about 99.99999 to 100.00001.
QString Within(const QString& Field, Extended Value)
{
    return Joined({FilterCondition(Field, TFilterOp::GreaterEqual, TFieldValue(Value / cKeyTolerance)),
                   FilterCondition(Field, TFilterOp::LessEqual, TFieldValue(Value * cKeyTolerance))},
                  " and ");
}

QString NullOrZero(const QString& Field)
{
    return Joined({FilterIsNull(Field), FilterCondition(Field, TFilterOp::Equal, TFieldValue(0))}, " or ");
}

// Brings the three tables back to the state before the insert unless it succeeded: save points where the
// table logs its changes, else its packet.
class TTablesRollback
{
public:
    explicit TTablesRollback(std::initializer_list<TClientDataSet*> Tables)
    {
        for (TClientDataSet* t : Tables) {
            // A table that logs its changes needs just its save point number; for any other table
            // the whole data packet is kept, which costs a copy of its contents.
            TState s{t, t->LogChanges(), t->LogChanges() ? t->SavePoint() : 0, {}};
            if (!s.Logged)
                s.Packet = t->DataPacket();
            FStates.push_back(std::move(s));
        }
    }
    // Does nothing after Commit. Otherwise an open edit or insert is cancelled first, then the
    // saved state is put back. The try block stands inside the loop, so that a table which cannot
    // be restored does not keep the remaining ones from being restored.
    ~TTablesRollback()
    {
        if (FCommitted)
            return;
        for (TState& s : FStates) {
            try {
                if (s.T->State() == TDataSetState::dsEdit || s.T->State() == TDataSetState::dsInsert)
                    s.T->Cancel();
                if (s.Logged)
                    s.T->SetSavePoint(s.SavePoint);
                else
                    s.T->SetDataPacket(s.Packet);
            } catch (const EMxException&) {
            }
        }
    }
    // A copy would restore the same tables a second time when it is destroyed, so copying is ruled
    // out.
    TTablesRollback(const TTablesRollback&) = delete;
    TTablesRollback& operator=(const TTablesRollback&) = delete;
    void Commit() { FCommitted = true; }

private:
    struct TState
    {
        TClientDataSet* T;
        bool Logged;
        int SavePoint;
        QByteArray Packet;
    };
    std::vector<TState> FStates;
    bool FCommitted = false;
};

// A table's filter text and state, and its current row by key, restored also when a step fails.
class TFilterAndRowScope
{
public:
    TFilterAndRowScope(TClientDataSet& T, const QString& KeyField)
        : FT(T), FKey(KeyField), FFilter(T.Filter()), FFiltered(T.Filtered())
    {
        // An empty table has no current row to read a key from; FRow then stays null and the
        // destructor looks for no row.
        if (!T.IsEmpty())
            FRow = T.FieldByName(KeyField)->Value();
    }
    ~TFilterAndRowScope()
    {
        try {
            // The filter is off while its text is exchanged, and the row is looked up last, under
            // the restored filter. If that filter hides the row or the row has been deleted, the
            // look-up finds nothing.
            FT.SetFiltered(false);
            FT.SetFilter(FFilter);
            FT.SetFiltered(FFiltered);
            if (!FRow.IsNull())
                FT.Locate(FKey, FRow);
        } catch (const EMxException&) {
        }
    }
    TFilterAndRowScope(const TFilterAndRowScope&) = delete;
    TFilterAndRowScope& operator=(const TFilterAndRowScope&) = delete;

private:
    TClientDataSet& FT;
    QString FKey;
    QString FFilter;
    bool FFiltered;
    TFieldValue FRow;
};

// The index of the highest coefficient that is not exactly zero: with K(1) = 2 and K(3) = 5 it is
// 3. K(0) is not examined, so a constant and a function of zeros both give 0, which InsertInCurve
// treats as a curve without points.
int Degree(const tValveFunctionDescription& F)
{
    for (int i = 9; i >= 1; --i)
        if (F.K(i) != 0)
            return i;
    return 0;
}

// Gives the field as it is stored in the current row, or null when the table is closed or empty.
TFieldValue CurrentInt(TClientDataSet& T, const char* Field)
{
    if (!T.Active() || T.IsEmpty())
        return {};
    return T.FieldByName(QString::fromLatin1(Field))->Value();
}

// The curves written besides the characteristic, in the order they are written.
struct TCurveOfValve
{
    // This id picks both the function switch that decides whether the curve is written and the
    // function and points that are written; Field names the column of the valve row that receives
    // the curve id.
    int FunctionId;
    teCurveTypeIds CurveType;
    const char* Field;
};
constexpr TCurveOfValve cCurves[] = {
    {vmZy, ctZy, "ZYCurve"},          {vmXt, ctXt, "XTCurve"},      {vmFl2, ctFl2, "FL2Curve"},
    {vmKc, ctkc, "KCCurve"},          {vmFd, ctFd, "FDCurve"},      {vmF1, ctF1, "f1Curve"},
    {vmF2, ctF2, "f2Curve"},          {vmG1, ctG1, "g1Curve"},      {vmG2, ctG2, "g2Curve"},
    {vmSigma_mr, ctSigma_mr, "Sigma_mrCurve"}};

} // namespace

// The values of the new valve row by field name; absent fields are written as null.
struct TSCMaValve::TValveRow
{
    std::map<QString, TFieldValue> Fields;
    // Naming a field creates its entry with a null value. The key is case-sensitive, so a field
    // must be spelt alike wherever it is set: WriteCurves replaces the "DeadAngle" put in by
    // InsertInDB because both use the same spelling.
    TFieldValue& operator[](const char* Name) { return Fields[QString::fromLatin1(Name)]; }
};

void TSCMaValve::SetValueOrNULExt(TFieldValue& V, Extended X)
{
    if (IsNA(X))
        V = TFieldValue();
    else
        V = TFieldValue(RoundSignificant(X, cSignificantDigits));
}

// Turns the -1 of a failed name look-up into an empty field, so that no row refers to an id that
// does not exist.
void TSCMaValve::SetPosOrNull(const TFieldValue& V, TFieldValue& R)
{
    R = IsPositive(V) ? V : TFieldValue();
}

void TSCMaValve::AddToFilter(const QString& Condition)
{
    // The text grows from call to call, so whoever starts a new filter must clear MyKelFilter
    // first, as InsertInCurve does.
    if (!MyKelFilter.isEmpty())
        MyKelFilter += QStringLiteral(" and ");
    MyKelFilter += Bracketed(Condition);
}

bool TSCMaValve::Tez_Snd_DN_RP(const QString& Text)
{
    // Blanks at the ends and letter case do not count: " rp 2" is recognised, "2 RP" is not.
    const QString t = Text.trimmed().toUpper();
    return t.size() >= 2 && t.startsWith(QLatin1String("RP"));
}

int TSCMaValve::GetDNIdByName(const QString& Name, int StandardId, TFieldValue& DNValue) const
{
    Q_UNUSED(StandardId);
    // Cleared before the first return, so that a failed look-up cannot leave the caller with the
    // value of an earlier one.
    DNValue = TFieldValue();
    TClientDataSet& sizes = VDB().COVDNTable();
    if (Name.isEmpty() || !sizes.Active())
        return -1;
    // The look-up moves the table's cursor and needs the filter off to reach hidden sizes; the
    // scope undoes both on each return. The results are read before it ends, while the cursor is
    // still on the row found.
    const TFilterAndRowScope scope(sizes, QStringLiteral("NominalDiameterId"));
    sizes.SetFiltered(false);
    // The DIN column is tried first, so a name present in both columns gives the row with the DIN
    // name.
    if (!sizes.Locate(QStringLiteral("DNName"), TFieldValue(Name)) &&
        !sizes.Locate(QStringLiteral("ANSIDNName"), TFieldValue(Name)))
        return -1;
    DNValue = sizes.FieldByName(QStringLiteral("DNValue"))->Value();
    return sizes.FieldByName(QStringLiteral("NominalDiameterId"))->AsInteger();
}

int TSCMaValve::GetPNIdByName(const QString& Name, int Kind, TFieldValue& PNValue) const
{
    Q_UNUSED(Kind);
    PNValue = TFieldValue();
    TClientDataSet& ratings = VDB().COVPNTable();
    if (Name.isEmpty() || !ratings.Active())
        return -1;
    const TFilterAndRowScope scope(ratings, QStringLiteral("PressureClassId"));
    ratings.SetFiltered(false);
    if (!ratings.Locate(QStringLiteral("PNName"), TFieldValue(Name)))
        return -1;
    const TField* value = ratings.FieldByName(QStringLiteral("PNValue"));
    // The field is tested for null before the addition, so a rating without a value stays null and
    // does not turn into 1. A stored 16 is answered as 17.
    if (!value->IsNull())
        PNValue = TFieldValue(value->AsExtended() + 1);
    return ratings.FieldByName(QStringLiteral("PressureClassId"))->AsInteger();
}

bool TSCMaValve::ValveAlreadyExists(int SeriesID, const TFieldValue& NominalDiameterId, Extended kvs, Extended Cvs,
                                    const TFieldValue& SndDN, const TFieldValue& Seat)
{
    // Every condition is built from the values, so that a description holding a quote matches only itself
    // and the user's number format changes nothing.
    QString filter;
    const auto add = [&filter](const QString& c) {
        if (!filter.isEmpty())
            filter += QStringLiteral(" and ");
        filter += Bracketed(c);
    };
    // Without any capacity both fields must be empty or zero, else a valve that has a capacity
    // would match. With one given, just the positive ones are compared: kvs 100 and Cvs 0 test KVS
    // alone, whatever the row holds in Cvs.
    if (!(kvs > 0) && !(Cvs > 0)) {
        add(NullOrZero(QStringLiteral("KVS")));
        add(NullOrZero(QStringLiteral("Cvs")));
    } else {
        if (kvs > 0)
            add(Within(QStringLiteral("KVS"), kvs));
        if (Cvs > 0)
            add(Within(QStringLiteral("Cvs"), Cvs));
    }
    // An empty seat has to be tested with a null condition, since a range has no value to start
    // from. It matches rows without a seat, not those with a seat of 0.
    if (Seat.IsNull())
        add(FilterIsNull(QStringLiteral("SEAT")));
    else
        add(Within(QStringLiteral("SEAT"), Seat.ToExtended()));
    const QString snd = SndDN.IsText() ? std::get<QString>(SndDN.V) : QString();
    if (snd.isEmpty())
        add(NullOrZero(QStringLiteral("SND_DN")).replace(QStringLiteral("= 0"), QStringLiteral("= ''")));
    else
        add(QStringLiteral("UPPER(SND_DN) = UPPER(%1)").arg(FilterLiteral(TFieldValue(snd))));
    add(FilterCondition(QStringLiteral("NominalDiameterId"), TFilterOp::Equal, NominalDiameterId));
    add(FilterCondition(QStringLiteral("SeriesID"), TFilterOp::Equal, TFieldValue(SeriesID)));
    // The column counts from 1 and the switch from 0: position 2 is looked up as 3, the same shift
    // WriteCurves uses when it stores the field.
    add(FilterCondition(QStringLiteral("CharTypeID"), TFilterOp::Equal,
                        TFieldValue(FMCMaValve1->CharacteristicType->GetSwitchStatus() + 1)));

    TClientDataSet& valves = VDB().COVBase();
    // The search replaces the filter of the table itself, so the scope has to be set up before the
    // first change. It gives back the former filter and row on return and also when an exception
    // passes.
    const TFilterAndRowScope scope(valves, QStringLiteral("VALVEID"));
    valves.SetFiltered(false);
    valves.SetFilter(filter);
    valves.SetFiltered(true);
    const int count = valves.RecordCount();
    // With no match fValveAlreadyExistsValveID keeps its former value, so it may be read only
    // after a result of true, as InsertInDB does.
    if (count == 1) {
        valves.First();
        fValveAlreadyExistsValveID = valves.FieldByName(QStringLiteral("VALVEID"))->AsInteger();
    } else if (count > 1) {
        fValveAlreadyExistsValveID = 0;
    }
    return count > 0;
}

bool TSCMaValve::Refuse(const QString& Text)
{
    KelMessageDlg(Text, mtWarning, MsgButtons({mbOK}), 0);
    // The constant false lets a check report and leave in one statement, return Refuse(...).
    return false;
}

bool TSCMaValve::ConsistencyChecks()
{
    const TMCMaValve& m = *FMCMaValve1;
    const int liq = m.LowNoiseDesignLiq->GetSwitchStatus();
    const int gas = m.LowNoiseDesignGas->GetSwitchStatus();
    // A list without a choice counts as no design, just like position 0, because only values above
    // 0 pass.
    const auto design = [](int d) { return d > cLnNone; };
    if (design(liq) && (m.f1func->GetChecked() || m.f2func->GetChecked()))
        return Refuse(Translate("Schallarme Ausfuehrungen nicht zusammen mit F1- und F2-Kurven erlaubt."));
    if (design(gas) && (m.g1func->GetChecked() || m.g2func->GetChecked()))
        return Refuse(Translate("Schallarme Ausfuehrungen nicht zusammen mit G1- und G2-Kurven erlaubt."));
    // The measured design is stricter than the other two: it brings its own correction curve, so
    // typed exponents are refused as well as exponent curves. The perforated design with a typed
    // F1 passes.
    if (liq == cLnMeasured && (IsAvail(m.f1->GetCalcValue()) || IsAvail(m.f2->GetCalcValue())))
        return Refuse(Translate("F1 und F2 nicht zusammen mit Schallkorrekturkurve erlaubt."));
    if (gas == cLnMeasured && (IsAvail(m.g1->GetCalcValue()) || IsAvail(m.g2->GetCalcValue())))
        return Refuse(Translate("G1 und G2 nicht zusammen mit Schallkorrekturkurve erlaubt."));
    return true;
}

// A ball valve's trim follows its additional description ("RP": no full bore); every other valve keeps the
// code of its own type and trim, so that its typical sound exponents stay its own.
int TSCMaValve::TrimTypeCode() const
{
    const TMCMaValve& m = *FMCMaValve1;
    const int type = m.ValveTypeIndex();
    if (type == cVtBall)
        return Tez_Snd_DN_RP(m.SndDn->GetText()) ? 41 : 42;
    // The test for a negative type must come before the cast to Byte, which would turn -1 into
    // 255.
    return type < 0 ? 0 : tValveDescription::GetValveTypedetails(Byte(type), m.TrimIndex());
}

// An unchanged function is first looked for among the curves of the same series and kind, and a
// matching row is reused under its id. A changed function, or one without a match, is appended as
// a new curve together with its measured points. The reuse path writes no points and leaves the
// dead angle item alone.
int TSCMaValve::InsertInCurve(const tValveFunctionDescription& FunctionDescription, Byte CurveTypeID,
                              int FunctionId)
{
    TDataModuleVDB& db = VDB();
    TClientDataSet& curves = db.COVCurve();
    // The module answers the next free id (1 for an empty table).
    const int newId = db.GetMaxCurveID();
    // While InsertInDB runs, the series id it remembered is used, because the cursor of the series
    // table may have moved since. A call from elsewhere falls back on the table's current row.
    const TFieldValue seriesId =
        fInsertSeriesID ? TFieldValue(*fInsertSeriesID) : CurrentInt(db.COVSeries(), "SeriesID");
    const tValveFunctionDescription& f = FunctionDescription;
    const int degree = Degree(f);
    // A constant gets the range 0 to 1 whatever limits the function carries; from degree 1 on, the
    // function's own limits replace it.
    TFieldValue tmin = TFieldValue(0), tmax = TFieldValue(1);
    if (degree > 0) {
        SetValueOrNULExt(tmin, f.Tmin());
        SetValueOrNULExt(tmax, f.Tmax());
    }
    // Fills the current curve row and needs the table in edit or insert state. New rows get
    // rounded coefficients. A reused row gets them unrounded, so that it keeps the exact values
    // the search has just matched and will match again.
    const auto write = [&](bool Round) {
        curves.FieldByName(QStringLiteral("FunctionTypeId"))->SetValue(TFieldValue(int(f.FunctionType())));
        curves.FieldByName(QStringLiteral("SeriesID"))->SetValue(seriesId);
        curves.FieldByName(QStringLiteral("tmin"))->SetValue(tmin);
        curves.FieldByName(QStringLiteral("CurveTypeID"))->SetValue(TFieldValue(int(CurveTypeID)));
        curves.FieldByName(QStringLiteral("tmax"))->SetValue(tmax);
        for (int i = 0; i < 10; ++i) {
            TFieldValue k(f.K(i));
            if (Round)
                SetValueOrNULExt(k, f.K(i));
            curves.FieldByName(QStringLiteral("k%1").arg(i))->SetValue(k);
        }
        curves.FieldByName(QStringLiteral("PolyLevel"))->SetValue(TFieldValue(degree));
        curves.FieldByName(QStringLiteral("Ylog"))->SetValue(TFieldValue(f.Ylog()));
        curves.FieldByName(QStringLiteral("MeanError"))->SetValue(TFieldValue());
        curves.FieldByName(QStringLiteral("MaxError"))->SetValue(TFieldValue());
    };
    if (!f.HasChanged()) {
        MyKelFilter.clear();
        AddToFilter(FilterCondition(QStringLiteral("FunctionTypeID"), TFilterOp::Equal,
                                    TFieldValue(int(f.FunctionType()))));
        AddToFilter(FilterCondition(QStringLiteral("SeriesID"), TFilterOp::Equal, seriesId));
        AddToFilter(FilterCondition(QStringLiteral("CurveTypeID"), TFilterOp::Equal, TFieldValue(int(CurveTypeID))));
        // The coefficients are compared for equality without tolerance, since an unchanged
        // function should still carry the numbers of its row. A curve that differs in one digit
        // gets its own row.
        for (int i = 0; i < 10; ++i)
            AddToFilter(FilterCondition(QStringLiteral("k%1").arg(i), TFilterOp::Equal, TFieldValue(f.K(i))));
        AddToFilter(FilterCondition(QStringLiteral("Polylevel"), TFilterOp::Equal, TFieldValue(degree)));
        AddToFilter(FilterCondition(QStringLiteral("Ylog"), TFilterOp::Equal, TFieldValue(f.Ylog())));
        const TFilterAndRowScope scope(curves, QStringLiteral("CurveId"));
        curves.SetFiltered(false);
        if (curves.LocateViaFilter(MyKelFilter, true)) {
            const int found = curves.FieldByName(QStringLiteral("CurveId"))->AsInteger();
            // The limits are not part of the search, so a match may hold others; rewriting the row
            // brings them into line with the function.
            curves.Edit();
            write(false);
            curves.Post();
            return found;
        }
    }
    curves.Append();
    curves.FieldByName(QStringLiteral("CurveId"))->SetValue(TFieldValue(newId));
    write(true);
    curves.Post();
    // The characteristic's lower limit becomes the dead angle. WriteCurves reads the item straight
    // after this call, and InsertInDB puts the former value back if a later step throws.
    if (FunctionId == vmCharacteristic)
        FMCMaValve1->DeadAngle->SetValue(f.Tmin());
    if (degree > 0)
        WritePoints(newId, FunctionId);
    return newId;
}

void TSCMaValve::WritePoints(int CurveId, int FunctionId)
{
    TDataModuleVDB& db = VDB();
    TClientDataSet& points = db.COVCPoints();
    const TPointSeries& series = GetPointSeries(FunctionId);
    for (int i = 0; i < series.Count(); ++i) {
        // Asked anew for each point, after the previous one has been posted, so that the number
        // takes the points already written into account.
        const int number = db.GetMaxMeasurePointID(CurveId);
        points.Append();
        points.FieldByName(QStringLiteral("CurveId"))->SetValue(TFieldValue(CurveId));
        points.FieldByName(QStringLiteral("MeasurePointId"))->SetValue(TFieldValue(number));
        points.FieldByName(QStringLiteral("x"))->SetValue(TFieldValue(series.XValue(i)));
        points.FieldByName(QStringLiteral("y"))->SetValue(TFieldValue(series.YValue(i)));
        points.Post();
    }
}

void TSCMaValve::WriteCurves(TValveRow& Row)
{
    TMCMaValve& m = *FMCMaValve1;
    tValveDescription* d = m.Description();
    // Uses d without a test, so each caller must make sure there is a description first.
    const auto curveOf = [&](int FunctionId, teCurveTypeIds Type) {
        return TFieldValue(InsertInCurve(d->GetValveFunction(static_cast<teVMs>(FunctionId)), Type, FunctionId));
    };
    const bool withCharacteristic = d && m.CharFunc->GetChecked();
    if (withCharacteristic) {
        Row["Characteristic"] = curveOf(vmCharacteristic, ctValve);
        TFieldValue dead;
        SetValueOrNULExt(dead, m.DeadAngle->GetCalcValue());
        // Replaces the value InsertInDB put into the row, since writing the characteristic may
        // have changed the dead angle. An angle of 0 is stored as null.
        Row["DeadAngle"] = dead.IsNumber() && dead.ToExtended() != 0 ? dead : TFieldValue();
        Row["CharTypeID"] = TFieldValue(int(d->CharacteristicType()) + 1);
    } else {
        // Without a curve of its own the valve refers to a basic characteristic by a negative
        // number: position 2 gives -3 here and 3 as CharTypeID. The sign keeps these apart from
        // the ids of curve rows, which start at 1.
        Row["Characteristic"] = TFieldValue(-(m.CharacteristicType->GetSwitchStatus() + 1));
        Row["CharTypeID"] = TFieldValue(m.CharacteristicType->GetSwitchStatus() + 1);
    }
    for (const TCurveOfValve& c : cCurves)
        Row[c.Field] = d && m.FunctionSwitch(c.FunctionId)->GetChecked() ? curveOf(c.FunctionId, c.CurveType)
                                                                        : TFieldValue();
    const auto lowNoise = [&](TCalcListSwitch* Design, int FunctionId, teCurveTypeIds Type) -> TFieldValue {
        switch (Design->GetSwitchStatus()) {
        case cLnMeasured: return d ? curveOf(FunctionId, Type) : TFieldValue();
        case cLnVaduvaVazo: return TFieldValue(-3);
        case cLnPerforated: return TFieldValue(-2);
        default: return TFieldValue();
        }
    };
    // Entered even when no design is chosen; the field is then null.
    Row["GasSoundCurve"] = lowNoise(m.LowNoiseDesignGas, vmLowNoiseGas, ctGasSound);
    Row["LiqSoundCurve"] = lowNoise(m.LowNoiseDesignLiq, vmLowNoiseLiq, ctLiqSound);
}

void TSCMaValve::WriteValveRow(const TValveRow& Row, int NewValveID)
{
    TClientDataSet& valves = VDB().COVBase();
    // Appending moves the cursor to the new row; the scope returns to the row that was current
    // before and restores the filter.
    const TFilterAndRowScope scope(valves, QStringLiteral("VALVEID"));
    valves.SetFiltered(false);
    valves.Append();
    valves.FieldByName(QStringLiteral("VALVEID"))->SetValue(TFieldValue(NewValveID));
    for (const auto& [name, value] : Row.Fields)
        valves.FieldByName(name)->SetValue(value);
    valves.Post();
}

// Works in three stages: it collects the row's values, makes the checks that can refuse, then
// writes under a rollback guard. The first two stages change no table contents, so a refusal has
// nothing to undo. A new check that may return false belongs before the guard is created.
bool TSCMaValve::InsertInDB(int ValveID, bool CopyMode, int SeriesTrimType)
{
    // The trim type written follows the valve's own data, not the series'.
    Q_UNUSED(SeriesTrimType);
    TDataModuleVDB& db = VDB();
    TMCMaValve& m = *FMCMaValve1;
    TValveRow row;
    const int seriesId = int(CurrentInt(db.COVSeries(), "SeriesID").ToExtended());
    const int standardId = int(CurrentInt(db.DevavuStandard(), "StandardId").ToExtended());
    row["SeriesID"] = TFieldValue(seriesId);
    fInsertSeriesID = seriesId;
    const struct TForget
    {
        std::optional<int>& Id;
        // Clears the remembered series on every way out, refusals and exceptions included, so that
        // a later direct call of InsertInCurve does not use an outdated one.
        ~TForget() { Id.reset(); }
    } forget{fInsertSeriesID};

    TFieldValue dnValue, ignored;
    const int outletId = GetDNIdByName(m.DNV->GetText(), standardId, dnValue);
    row["NominalDiameterId"] = TFieldValue(outletId);
    row["DNValue"] = dnValue;
    TFieldValue inlet;
    SetPosOrNull(TFieldValue(GetDNIdByName(m.DNInlet->GetText(), standardId, ignored)), inlet);
    // An inlet of the same size as the outlet is stored as null: with id 7 on both sides DNInlet
    // stays empty, with inlet 5 and outlet 7 it holds 5.
    row["DNInlet"] = inlet.IsNumber() && inlet.ToExtended() == outletId ? TFieldValue() : inlet;
    SetPosOrNull(TFieldValue(GetPNIdByName(m.PN->GetText(), 1, ignored)), row["PressureClassId"]);
    SetPosOrNull(TFieldValue(GetPNIdByName(m.PNclass->GetText(), 2, ignored)), row["ANSIclassID"]);

    TFieldValue kvsValue;
    SetValueOrNULExt(kvsValue, Shown(m.kvs));
    const Extended kvsForTest = kvsValue.ToExtended();
    SetValueOrNULExt(row["Kv100m"], Shown(m.kv100m));
    const Extended cvs = Shown(m.Cvs);
    const Extended cvsForTest = IsAvail(cvs) ? cvs : 0;
    const Extended cv100 = Shown(m.Cv100m);
    row["Cv100m"] = IsAvail(cv100) ? TFieldValue(cv100) : TFieldValue();
    const std::pair<const char*, TInputParameter*> rounded[] = {
        {"SEAT", m.Seat},           {"DeadAngle", m.DeadAngle},     {"Stroke", m.Stroke},
        {"Strut", m.Strut},         {"UMaxNoCav", m.uMaxNoCav},     {"UMaxCav", m.uMaxCav},
        {"UMaxPartCav", m.uMaxPartCav}, {"UMaxFlashing", m.uMaxFlashing}, {"Cv_Ratio", m.phi0},
        {"Z75", m.zy_75},           {"XT75", m.xt_75},              {"FLSQUARE75", m.fl2_75},
        {"VFD100", m.fd_75},        {"KC75", m.kc_75},              {"f1Value", m.f1},
        {"f2Value", m.f2},          {"dlaLiqValue", m.dLaCoLiq},    {"g1Value", m.g1},
        {"g2Value", m.g2},          {"dlaGasValue", m.dLaCoGas}};
    // These are first values. Later steps replace some of them: WriteCurves may set DeadAngle
    // again, and the exponent tests below can empty dlaLiqValue and dlaGasValue.
    for (const auto& [field, p] : rounded)
        SetValueOrNULExt(row[field], Shown(p));

    row["Flag"] = TFieldValue(FParQuill ? QStringLiteral("Q") : QStringLiteral("U"));
    row["Modified"] = TFieldValue(LumQDateTimeToDateTime(QDateTime(QDate::currentDate(), QTime(0, 0))));
    const QString snd = m.SndDn->GetText().trimmed();
    row["SND_DN"] = snd.isEmpty() ? TFieldValue() : TFieldValue(snd);
    row["ValveTrimType"] = TFieldValue(TrimTypeCode());
    row["Valid"] = TFieldValue();

    // Everything that may refuse the valve is decided before the first row is written.
    if (!ConsistencyChecks())
        return false;
    // The level correction gives way to the exponents: as soon as F1 or F2 exists, as a curve or
    // as a number, the correction is left out of the row. The next test does the same for gas with
    // G1 and G2.
    if (m.f1func->GetChecked() || m.f2func->GetChecked() || IsAvail(m.f1->GetCalcValue()) ||
        IsAvail(m.f2->GetCalcValue()))
        row["dlaLiqValue"] = TFieldValue();
    if (m.g1func->GetChecked() || m.g2func->GetChecked() || IsAvail(m.g1->GetCalcValue()) ||
        IsAvail(m.g2->GetCalcValue()))
        row["dlaGasValue"] = TFieldValue();
    const int existing = ValveAlreadyExists(seriesId, row["NominalDiameterId"], kvsForTest, cvsForTest,
                                            row["SND_DN"], row["SEAT"])
                             ? fValveAlreadyExistsValveID
                             : -1;
    // When valve 12 is edited, a single match with id 12 is the valve itself and passes, while a
    // match with 15 is refused. In copy mode 12 is refused too, since original and copy would
    // share their key data. Several matches give 0, which differs from 12 and is refused.
    if (existing != -1 && (existing != ValveID || CopyMode))
        return Refuse(Translate("Ein Ventil mit diesen Kennwerten existiert bereits.") + u'\r' +
                      Translate("Gegebenenfalls \"Zusaetzliche Beschreibung\" aendern."));

    // The dead angle is an item of the document, not a table field, so the rollback does not cover
    // it; the catch block restores it from this copy.
    const Extended deadAngleBefore = m.DeadAngle->GetValue();
    TTablesRollback rollback{&db.COVBase(), &db.COVCurve(), &db.COVCPoints()};
    bool fl2AboveXfz = true;
    try {
        // Curves come first because the valve row stores their ids.
        WriteCurves(row);
        const int newValveId = db.GetMaxValveID();
        row["KVS"] = kvsForTest == 0 ? TFieldValue() : kvsValue;
        row["Cvs"] = cvsForTest == 0 ? TFieldValue() : TFieldValue(cvs);
        WriteValveRow(row, newValveId);
        fl2AboveXfz = db.CheckFL2Xfz(newValveId);
        // The edited valve is removed only after its replacement has been written, so the new id
        // is determined while the old row still occupies its own.
        if (!CopyMode)
            db.DeleteValveAndCurves(ValveID);
        // On disk as in memory, all or nothing: a valve kept only in memory would be gone at the next start.
        QString error;
        // Saving comes before Commit, so a failed save throws while the guard is still armed and
        // the tables in memory return to their former state.
        if (!db.SaveTables({&db.COVBase(), &db.COVCurve(), &db.COVCPoints()}, error))
            throw EDatabaseError(Translate("Die Stellventildatenbank konnte nicht gespeichert werden:") +
                                 u' ' + error);
        rollback.Commit();
    } catch (...) {
        m.DeadAngle->SetValue(deadAngleBefore);
        throw;
    }
    // The outcome of this check is a warning and not a refusal: the valve is already saved and the
    // result stays true.
    if (!fl2AboveXfz)
        KelMessageDlg(Translate("Es gilt nicht fuer alle Auslastungen FL²>xFz."), mtWarning, MsgButtons({mbOK}),
                      0);
    return true;
}
