/*
 * Loads two built-in tables, curves and their measuring points, and evaluates a curve found by its
 * name. The named getters take the logarithm of their argument and pass it to ReadCurve, which
 * places the curve table on the row and lets CalculateCurveValue work from there. The ICurveLookup
 * methods return copies of rows instead. Lookups are const yet move the tables' current rows, so a
 * caller must not count on a position surviving a call.
 */
#include "databases/syscurves/DataModuleCDSCurves.h"

#include "databases/substance/CDSSubstances.h"
#include "databases/valves/CDSCurves.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/tables/TableCsv.h"
#include "foundation/tables/TableProcs.h"

#include <QFile>
#include <cmath>

namespace {

const QString cOrificeFl2 = QStringLiteral("Resistance Fl2 (orifice)");
const QString cSilencerFl2 = QStringLiteral("Resistance Fl2 (silencer)");
// The two blanks before the bracket belong to the name; with one blank the lookup finds nothing
// and ReadCurve raises.
const QString cOrificeZy = QStringLiteral("Resistance zy  (orifice)");
const QString cViscosity = QStringLiteral("Viscosity F(Re)");

void LoadBuiltIn(TClientDataSet& table, const QString& resource, const QString& key)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("%1: eingebaute Tabelle fehlt").arg(table.Name()));
    CsvToTable(QString::fromUtf8(file.readAll()), table);
    // Folds the rows just read into the base data, so that they do not count as pending edits.
    table.MergeChangeLog();
    table.SetIndexFieldNames(key);
    table.First();
}

Extended Log(Extended X, bool Decimal)
{
    // Written as a negated comparison so that NaN is refused as well as zero and negative values;
    // X <= 0 would let NaN through.
    if (!(X > 0)) throw EMathError(QStringLiteral("Invalid floating point operation"));
    return Decimal ? std::log10(X) : std::log(X);
}

std::unique_ptr<TDataModuleCDSCurves> gCurves;

} // namespace

TDataModuleCDSCurves::TDataModuleCDSCurves()
    : FCurve(std::make_unique<TClientDataSet>(QStringLiteral("ClientDataSetCurve"))),
      FPoints(std::make_unique<TClientDataSet>(QStringLiteral("ClientDataSetCPoints")))
{
    LoadBuiltIn(*FCurve, QStringLiteral(":/builtin/SystemCurves.csv"), QStringLiteral("CurveId"));
    // This key also sets the order in which CurvePoints returns a curve's points: by ascending
    // MeasurePointId.
    LoadBuiltIn(*FPoints, QStringLiteral(":/builtin/SystemCurvePoints.csv"),
                QStringLiteral("CurveId;MeasurePointId"));
}

TDataModuleCDSCurves::~TDataModuleCDSCurves() = default;

Extended TDataModuleCDSCurves::ReadCurve(const QString& Name, bool& OutOfRange, Extended X) const
{
    if (!FCurve->Locate(QStringLiteral("Name"), TFieldValue(Name)))
        throw ECDSCurves(QLatin1Char('"') + Name + QStringLiteral("\" not found in system curves"));
    // Works on the current row, so the Locate above must have succeeded first.
    return CalculateCurveValue(*FCurve, X, OutOfRange);
}

Extended TDataModuleCDSCurves::GetFl2OfSilencer(Extended X) const
{
    bool outOfRange = false;
    // The out-of-range flag ends here; a caller who needs it uses ReadCurve and passes the
    // logarithm itself. X = 1 reads the curve at 0.
    return ReadCurve(cSilencerFl2, outOfRange, Log(X, false));
}

// The orifice engine reads the orifice curve; the silencer has its own.
Extended TDataModuleCDSCurves::GetFl2OfOrifices(Extended X) const
{
    bool outOfRange = false;
    return ReadCurve(cOrificeFl2, outOfRange, Log(X, false));
}

Extended TDataModuleCDSCurves::GetZyOfOrifices(Extended X) const
{
    bool outOfRange = false;
    return ReadCurve(cOrificeZy, outOfRange, Log(X, false));
}

Extended TDataModuleCDSCurves::GetFrFromCurves(Extended Re) const
{
    bool outOfRange = false;
    // Decimal logarithm, unlike the three getters above: Re = 1000 reads the curve at 3.
    return ReadCurve(cViscosity, outOfRange, Log(Re, true));
}

std::optional<TDBCurve> TDataModuleCDSCurves::CurveById(int CurveId) const
{
    // An unknown id is an empty result here, not an exception as in ReadCurve.
    if (!FCurve->Locate(QStringLiteral("CurveId"), TFieldValue(CurveId))) return std::nullopt;
    return CurveOfRow(*FCurve);
}

std::optional<TDBCurve> TDataModuleCDSCurves::CurveByName(const QString& Name) const
{
    if (!FCurve->Locate(QStringLiteral("Name"), TFieldValue(Name))) return std::nullopt;
    return CurveOfRow(*FCurve);
}

std::vector<TDBCurvePoint> TDataModuleCDSCurves::CurvePoints(int CurveId) const
{
    std::vector<TDBCurvePoint> points;
    // Walks the whole table and leaves it at its end; a curve without points gives an empty
    // vector.
    for (FPoints->First(); !FPoints->Eof(); FPoints->Next()) {
        if (FPoints->FieldByName(QStringLiteral("CurveId"))->AsInteger() != CurveId) continue;
        points.push_back(TDBCurvePoint{CurveId,
                                       FPoints->FieldByName(QStringLiteral("MeasurePointId"))->AsInteger(),
                                       GetDBExtValue(FPoints->FieldByName(QStringLiteral("x"))),
                                       GetDBExtValue(FPoints->FieldByName(QStringLiteral("y")))});
    }
    return points;
}

TDataModuleCDSCurves* DataModuleCDSCurves()
{
    return gCurves.get();
}

std::unique_ptr<TDataModuleCDSCurves> SetDataModuleCDSCurves(std::unique_ptr<TDataModuleCDSCurves> module)
{
    // After the swap the parameter holds the former module. It stays alive until SystemCurves()
    // has been switched over, and then passes to the caller.
    std::swap(gCurves, module);
    SetSystemCurves(gCurves.get());
    return module;
}
