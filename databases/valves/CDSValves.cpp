#include "databases/valves/CDSValves.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/TableCsv.h"
#include "foundation/tables/TableFilter.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/text/StrFunc.h"

#include <QFile>

namespace {

constexpr int cOtherValves = 5;
constexpr int cDefaultKvs = 100;

void LoadBuiltIn(TClientDataSet& table)
{
    QFile file(QStringLiteral(":/dbvalves/cdsValveDat7.csv"));
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("cdsValveDat7: eingebaute Tabelle fehlt"));
    CsvToTable(QString::fromUtf8(file.readAll()), table);
    table.MergeChangeLog();
}

// An empty limit and a limit of 0 both mean "no limit".
QString LimitCondition(const QString& field, TFilterOp op, Extended Kvs)
{
    QString c = FilterCondition(field, TFilterOp::Equal, TFieldValue(0.0));
    AddToFilter(c, FilterIsNull(field), false);
    AddToFilter(c, FilterCondition(field, op, TFieldValue(static_cast<double>(Kvs))), false);
    return c;
}

} // namespace

TDataModuleCDSValves::TDataModuleCDSValves() : FValveDat7(std::make_unique<TClientDataSet>(QStringLiteral("cdsValveDat7")))
{
    LoadBuiltIn(*FValveDat7);
    FValveDat7->First();
}

TDataModuleCDSValves::~TDataModuleCDSValves() = default;

int TDataModuleCDSValves::EquivalentValveTypeID(int ValveTypeId)
{
    return DataModuleCDSValves().EquivalentValveType(ValveTypeId);
}

int TDataModuleCDSValves::EquivalentValveType(int ValveTypeId)
{
    TClientDataSet& t = *FValveDat7;
    t.SetFiltered(false);
    const int type = (ValveTypeId >= 8 && ValveTypeId <= 10) ? 1 : ValveTypeId;
    return t.Locate(QStringLiteral("ValveType"), TFieldValue(type)) ? type : cOtherValves;
}

bool TDataModuleCDSValves::CurrentRowFits(int ValveType, int ValveTrim, int FlowDirection, Extended Kvs)
{
    TClientDataSet& t = *FValveDat7;
    if (t.IsEmpty()) return false;
    const Extended minKvs = GetDBExtValue(t.FieldByName(QStringLiteral("MinKvs")), true);
    const Extended maxKvs = GetDBExtValue(t.FieldByName(QStringLiteral("MaxKvs")), true);
    return t.FieldByName(QStringLiteral("ValveType"))->AsInteger() == ValveType &&
           t.FieldByName(QStringLiteral("ValveTrim"))->AsInteger() == ValveTrim &&
           t.FieldByName(QStringLiteral("FlowDirection"))->AsInteger() == FlowDirection &&
           (minKvs == 0 || minKvs <= Kvs) && (maxKvs == 0 || maxKvs >= Kvs);
}

bool TDataModuleCDSValves::LocateStandardValve(int ValveType, int ValveTrim, int FlowDirection, Extended Kvs)
{
    if (IsNA(Kvs)) Kvs = cDefaultKvs;
    if (FlowDirection != 1 && FlowDirection != 2) FlowDirection = 1;
    if (CurrentRowFits(ValveType, ValveTrim, FlowDirection, Kvs)) return true;

    QString filter;
    AddToFilter(filter, FilterCondition(QStringLiteral("ValveType"), TFilterOp::Equal, TFieldValue(ValveType)),
                true);
    AddToFilter(filter, LimitCondition(QStringLiteral("MinKvs"), TFilterOp::LessEqual, Kvs), true);
    AddToFilter(filter, LimitCondition(QStringLiteral("MaxKvs"), TFilterOp::GreaterEqual, Kvs), true);
    AddToFilter(filter,
                FilterCondition(QStringLiteral("FlowDirection"), TFilterOp::Equal, TFieldValue(FlowDirection)),
                true);
    TClientDataSet& t = *FValveDat7;
    t.SetFiltered(false);
    t.SetFilter(filter);
    t.SetFiltered(true);

    // A globe valve without a trim takes the values of trim 13.
    if (ValveTrim == 0 && ValveType == 1) ValveTrim = 13;
    if (t.IsEmpty()) return false;
    if (!t.Locate(QStringLiteral("ValveTrim"), TFieldValue(ValveTrim))) t.First();
    return true;
}

void TDataModuleCDSValves::GetTypicalValues7(int ValveType, int ValveTrim, int FlowDirection, Extended Kvs,
                                             tTypicalSoundValues& Values)
{
    Values = tTypicalSoundValues{};
    if (!LocateStandardValve(EquivalentValveType(ValveType), ValveTrim, FlowDirection, Kvs)) return;
    const TClientDataSet& t = *FValveDat7;
    Values.f1 = GetDBExtValue(t.FieldByName(QStringLiteral("F1")));
    Values.f2 = GetDBExtValue(t.FieldByName(QStringLiteral("F2")));
    Values.g1 = GetDBExtValue(t.FieldByName(QStringLiteral("G1")));
    Values.g2 = GetDBExtValue(t.FieldByName(QStringLiteral("G2")));
}

TDataModuleCDSValves& DataModuleCDSValves()
{
    static TDataModuleCDSValves module;
    return module;
}
