#include "cvlists/CVDescriptionListViews.h"

#include "calc/items/CalcParameter.h"
#include "calc/sources/CalcSource.h"
#include "cvlists/IResistorListOwner.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

MX_DEFINE_CLASS(tDescriptionListViewResistor, "tDescriptionListViewResistor", tDescriptionListView)
MX_DEFINE_CLASS(tDescriptionListViewGas, "tDescriptionListViewGas", tDescriptionListViewResistor)
MX_DEFINE_CLASS(tDescriptionListViewLiquid, "tDescriptionListViewLiquid", tDescriptionListViewResistor)
MX_DEFINE_CLASS(TDescriptionListViewValveTable, "TDescriptionListViewValveTable", tDescriptionListView)

namespace {

struct TColumnLayout
{
    const char* Caption;
    bool Translated;
    int Width;
    TFieldType Type;
};

using TSource = tDescriptionListViewResistor;

QString ListTitle()
{
    return Translate("Widerstandsstruktur im Detail");
}

} // namespace

// ---- resistor stages

tDescriptionListViewResistor::tDescriptionListViewResistor(QObject* owner, std::vector<TColumnSource> sources)
    : tDescriptionListView(owner), fSources(std::move(sources))
{}

const IResistorListOwner* tDescriptionListViewResistor::Document() const
{
    if (!CalcSource()) return nullptr;
    return dynamic_cast<const IResistorListOwner*>(CalcSource()->GetLinkedCalcModule());
}

int tDescriptionListViewResistor::GetRowCount()
{
    if (const IResistorListOwner* doc = Document()) return static_cast<int>(doc->GetResistorList().size());
    KelMessageDlg(MxFormat(Translate("%s ist nicht mit einem Calcmodul verbunden."), {Name()}), mtError,
                  MsgButtons({mbOK}), 0);
    return -1;
}

const tAResistor* tDescriptionListViewResistor::Stage(int column, int row)
{
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= static_cast<int>(fSources.size()))
        return nullptr;
    return Document()->GetResistorList()[static_cast<std::size_t>(row)].get();
}

int tDescriptionListViewResistor::UnitOf(const TColumnSource& source) const
{
    return source.UnitOf ? Document()->ParameterCalcUnitNo(QString::fromLatin1(source.UnitOf)) : 0;
}

QString tDescriptionListViewResistor::GetEntry(int column, int row)
{
    const QString missing = MxFormat(Translate("Zeile %d, Spalte %d fehlt."), {row, column});
    const tAResistor* stage = Stage(column, row);
    if (!stage) return missing;
    const TColumnSource& source = fSources[static_cast<std::size_t>(column)];
    if (!source.Field) return QString::number(row + 1);
    return ModifiedDisplayText(stage->*source.Field, UnitOf(source), source.Quantity);
}

Extended tDescriptionListViewResistor::GetValueEntry(int column, int row)
{
    const tAResistor* stage = Stage(column, row);
    if (!stage) return NA;
    const TColumnSource& source = fSources[static_cast<std::size_t>(column)];
    if (!source.Field) return row + 1;
    return ModifiedDisplayValue(stage->*source.Field, UnitOf(source), source.Quantity);
}

void tDescriptionListViewResistor::ApplyResistorType(teResistorType type, int dColumn,
                                                     std::initializer_list<int> drilledColumns)
{
    if (type == fResistorType) return;
    fResistorType = type;
    const bool drilled = type == rtSilencerDirect || type == rtSilencerIndirect || type == rtPerforatedPlug;
    for (int column : drilledColumns) SetColumnVisible(column, drilled);
    SetColumnVisible(dColumn, type == rtSingleHole);
}

namespace {

// The gas columns; the liquid view takes those it shows by caption.
struct TResistorColumn
{
    TColumnLayout Layout;
    TSource::TColumnSource Source;
};

const TResistorColumn cGasColumns[] = {
    {{"Nr.", true, 30, ftInteger}, {nullptr, nullptr, qNoUnit}},
    {{"t1", false, 80, ftFloat}, {&tAResistor::t1, "t2", qTemperature}},
    {{"p1", false, 80, ftFloat}, {&tAResistor::p1, "p2", qPressureBar}},
    {{"p2", false, 80, ftFloat}, {&tAResistor::p2, "p2", qPressureBar}},
    {{"Kv", false, 80, ftFloat}, {&tAResistor::kv, "kv", qKvCv}},
    {{"d", false, 80, ftFloat}, {&tAResistor::dRes, "dRes", qNominalDiameter}},
    {{"rho1", false, 80, ftFloat}, {&tAResistor::rho1, "Rho1", qDensity}},
    {{"rho2", false, 80, ftFloat}, {&tAResistor::rho2, "rho2", qDensity}},
    {{"La [dB]", false, 80, ftFloat}, {&tAResistor::la, nullptr, qWeightSoundPress}},
    {{"Ma", false, 80, ftFloat}, {&tAResistor::ma, nullptr, qNoUnitPositive}},
    {{"DN Ma", false, 80, ftFloat}, {&tAResistor::dnx, "DNV", qNominalDiameter}},
    {{"a", false, 60, ftFloat}, {&tAResistor::nARes, "ARes", qNominalDiameter}},
    {{"n", false, 80, ftInteger}, {&tAResistor::nBores, "NBores", qInteger}},
    {{"DN,co", true, 80, ftFloat}, {&tAResistor::nDNres, "DNV", qNominalDiameter}},
};

// Gas columns of the liquid view, in its order; its "rho" is the gas view's "rho1".
const int cLiquidFromGas[] = {0, 1, 2, 3, 4, 5, 6, 8, 11, 12, 13};

template <class Columns> std::vector<TSource::TColumnSource> Sources(const Columns& columns)
{
    std::vector<TSource::TColumnSource> out;
    for (const TResistorColumn& c : columns) out.push_back(c.Source);
    return out;
}

std::vector<TResistorColumn> LiquidColumns()
{
    std::vector<TResistorColumn> out;
    for (int g : cLiquidFromGas) out.push_back(cGasColumns[g]);
    out[6].Layout.Caption = "rho";
    return out;
}

template <class Columns> void Register(tDescriptionListView& view, const Columns& columns)
{
    for (const TResistorColumn& c : columns) {
        const QString caption =
            c.Layout.Translated ? Translate(c.Layout.Caption) : QString::fromLatin1(c.Layout.Caption);
        view.AddItem(caption, c.Layout.Width, c.Layout.Type, 0, true);
    }
    view.SetCaption(ListTitle());
}

} // namespace

tDescriptionListViewGas::tDescriptionListViewGas(QObject* owner)
    : tDescriptionListViewResistor(owner, Sources(cGasColumns))
{
    Register(*this, cGasColumns);
}

void tDescriptionListViewGas::SetResistorType(teResistorType type)
{
    ApplyResistorType(type, 5, {11, 12, 13});
}

tDescriptionListViewLiquid::tDescriptionListViewLiquid(QObject* owner)
    : tDescriptionListViewResistor(owner, Sources(LiquidColumns()))
{
    Register(*this, LiquidColumns());
}

void tDescriptionListViewLiquid::SetResistorType(teResistorType type)
{
    ApplyResistorType(type, 5, {8, 9, 10});
}

// ---- value table

TDescriptionListViewValveTable::TDescriptionListViewValveTable(QObject* owner) : tDescriptionListView(owner)
{
    SetActive(false);
    SetCaption(Translate("Wertetabelle der Kennlinien"));
}

void TDescriptionListViewValveTable::SizeGrid(int columns, int rows)
{
    fColCount = std::max(columns, 0);
    fRowCount = std::max(rows, 0);
    fCells.assign(static_cast<std::size_t>(fRowCount),
                  std::vector<QString>(static_cast<std::size_t>(fColCount)));
}

QString TDescriptionListViewValveTable::GetEntry(int column, int row)
{
    if (column < 0 || column >= fColCount || row < 0 || row >= fRowCount) return QString();
    return fCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int TDescriptionListViewValveTable::GetColumnWidth(int index) const
{
    const int width = tDescriptionListView::GetColumnWidth(index);
    if (width >= 0) return width;
    if (index == 0) return 121;
    if (index == 1) return 61;
    return width;
}

void TDescriptionListViewValveTable::SetListView(const IDescriptionTableSource* listView)
{
    SetActive(listView != nullptr);
    if (!listView) {
        SizeGrid(0, 0);
        return;
    }
    SizeGrid(listView->ColumnCount(), listView->ItemCount());
    for (int r = 0; r < fRowCount; ++r) {
        auto& row = fCells[static_cast<std::size_t>(r)];
        if (fColCount > 0) row[0] = listView->ItemCaption(r);
        const QStringList sub = listView->ItemSubItems(r);
        for (int c = 1; c < fColCount && c - 1 < sub.size(); ++c)
            row[static_cast<std::size_t>(c)] = sub.at(c - 1);
    }
}

void TDescriptionListViewValveTable::SetCxGridView(TClientDataSet* dataSet,
                                                   const IDescriptionTableSource* gridView)
{
    SetActive(gridView != nullptr);
    if (!gridView) {
        SizeGrid(0, 0);
        return;
    }
    // Without an open dataset the table has the view's columns and no rows.
    if (!dataSet || !dataSet->Active()) {
        SizeGrid(gridView->ColumnCount(), 0);
        return;
    }
    dataSet->First();
    SizeGrid(gridView->ColumnCount(), dataSet->RecordCount());
    std::vector<TField*> fields;
    for (int c = 0; c < fColCount; ++c) fields.push_back(dataSet->FindField(gridView->ColumnFieldName(c)));
    for (int r = 0; r < fRowCount && !dataSet->Eof(); ++r) {
        auto& row = fCells[static_cast<std::size_t>(r)];
        for (int c = 0; c < fColCount; ++c)
            if (fields[static_cast<std::size_t>(c)])
                row[static_cast<std::size_t>(c)] = fields[static_cast<std::size_t>(c)]->AsString();
        dataSet->Next();
    }
}

void TDescriptionListViewValveTable::ReadListView(const IDescriptionTableSource* listView)
{
    SetListView(listView);
    tDescriptionListView::ReadListView(listView);
}

void TDescriptionListViewValveTable::ReadCDS(TClientDataSet* dataSet, const IDescriptionTableSource* gridView)
{
    SetCxGridView(dataSet, gridView);
    tDescriptionListView::ReadCDS(dataSet, gridView);
}
