#include "calc/adddata/DescriptionListView.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "foundation/tables/ClientDataSet.h"

MX_DEFINE_CLASS(tDescriptionListView, "tDescriptionListView", TObject)

tDescriptionListView::tDescriptionListView(QObject* owner) : QObject(owner) {}

tDescriptionListView::~tDescriptionListView()
{
    SetCalcSource(nullptr);
}

void tDescriptionListView::SetCalcSource(TCalcSource* source)
{
    if (source == fCalcSource) return;
    if (fCalcSource) fCalcSource->OnFree().Delete(fSourceHandle);
    fCalcSource = source;
    fSourceHandle = TEventHandle::None;
    if (fCalcSource) fSourceHandle = fCalcSource->OnFree().Add(this, [this](TObject*) { SourceFreed(); });
}

void tDescriptionListView::SourceFreed()
{
    fCalcSource = nullptr;
    fSourceHandle = TEventHandle::None;
}

int tDescriptionListView::AddItem(const QString& caption, int width, TFieldType type, int fieldLength,
                                  bool visible)
{
    auto item = std::make_unique<tDLVItem>();
    item->FColumnWidth = width;
    item->FColumnType = type;
    item->FFieldLength = fieldLength;
    item->FColumnVisible = visible;
    fItems.push_back({caption, std::move(item)});
    return GetCount() - 1;
}

bool tDescriptionListView::CheckIndex(int index) const
{
    if (index < 0 || index >= GetCount())
        throw EStringListError(QStringLiteral("tDescriptionList: Ungueltiger Index ") +
                               QString::number(index));
    return true;
}

const tDLVItem& tDescriptionListView::ItemAt(int index) const
{
    CheckIndex(index);
    return *fItems[static_cast<std::size_t>(index)].Item;
}

tDLVItem& tDescriptionListView::ItemAt(int index)
{
    CheckIndex(index);
    return *fItems[static_cast<std::size_t>(index)].Item;
}

QString tDescriptionListView::GetColumnCaption(int index) const
{
    CheckIndex(index);
    return fItems[static_cast<std::size_t>(index)].Caption;
}

void tDescriptionListView::SetColumnCaption(int index, const QString& caption)
{
    CheckIndex(index);
    fItems[static_cast<std::size_t>(index)].Caption = caption;
}

bool tDescriptionListView::GetColumnVisible(int index) const
{
    return ItemAt(index).FColumnVisible;
}

void tDescriptionListView::SetColumnVisible(int index, bool visible)
{
    ItemAt(index).FColumnVisible = visible;
}

int tDescriptionListView::GetFieldLength(int index) const
{
    return ItemAt(index).FFieldLength;
}

int tDescriptionListView::GetColumnWidth(int index) const
{
    return ItemAt(index).ColumnWidth();
}

TFieldType tDescriptionListView::GetColumnType(int index) const
{
    return ItemAt(index).FColumnType;
}

void tDescriptionListView::ReadListView(const IDescriptionTableSource* listView)
{
    if (!listView) throw EStringListError(QStringLiteral("tDescriptionList: Kein ListView zugewiesen"));
    ClearItems();
    for (int c = 0; c < listView->ColumnCount(); ++c) {
        const int width = listView->ColumnWidth(c);
        AddItem(listView->ColumnCaption(c), width, ftString, width, true);
    }
}

void tDescriptionListView::ReadCDS(TClientDataSet* dataSet, const IDescriptionTableSource* gridView)
{
    if (!gridView) throw EStringListError(QStringLiteral("tDescriptionList: Kein cxGrid zugewiesen"));
    ClearItems();
    for (int c = 0; c < gridView->ColumnCount(); ++c) {
        // A column bound to no field of the dataset (or read without one) has no length.
        const TField* field = dataSet ? dataSet->FindField(gridView->ColumnFieldName(c)) : nullptr;
        AddItem(gridView->ColumnCaption(c), gridView->ColumnWidth(c), ftString, field ? field->Size() : 0,
                gridView->ColumnVisible(c));
    }
}

void tDescriptionListView::FillCDS(TClientDataSet* dataSet) const
{
    if (!dataSet) throw EStringListError(QStringLiteral("tDescriptionList: Kein ClientDataSet zugewiesen"));
    dataSet->SetReadOnly(false);
    if (dataSet->Active()) {
        dataSet->EmptyDataSet();
        dataSet->Close();
    }
    TFieldDefs& defs = dataSet->FieldDefs();
    defs.Clear();
    for (int i = 0; i < GetCount(); ++i) {
        const QString name = QStringLiteral("F%1").arg(i);
        const TFieldType type = GetColumnType(i);
        if (type == ftUnknown)
            defs.Add(name, ftFloat);
        else if (type == ftString)
            defs.Add(name, ftString, GetFieldLength(i));
        else
            defs.Add(name, type);
    }
    dataSet->CreateDataSet();
    // The first column is the row number and keeps the plain format.
    for (int i = 1; i < dataSet->FieldCount(); ++i) {
        TField* field = dataSet->Fields(i);
        if (field->DataType() == ftFloat) field->SetDisplayFormat(QStringLiteral("0.0#####"));
    }
}

QUuid tDescriptionListView::Get_CalculationID() const
{
    if (fCalcSource)
        if (const auto* doc = dynamic_cast<const TSuperCalcModule*>(fCalcSource->GetLinkedCalcModule()))
            return doc->GUID();
    return QUuid();
}
