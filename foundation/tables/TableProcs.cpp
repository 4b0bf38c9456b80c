#include "foundation/tables/TableProcs.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncParts.h"
#include "foundation/ui/UiService.h"

#include <cmath>

Extended GetDBExtValue(const TField* field)
{
    return GetDBExtValue(field, false);
}

Extended GetDBExtValue(const TField* field, bool nullAsZero)
{
    if (!field) return NA;
    try {
        const TFieldValue& v = field->Value();
        if (v.IsNull()) return nullAsZero ? 0 : NA;
        if (v.IsNumber()) return v.ToExtended();
        if (auto s = std::get_if<QString>(&v.V)) {
            Extended x = 0;
            return TryStrToFloat(*s, LocaleDecimalSeparator(), x) ? x : NA;
        }
    } catch (...) {
        return NA;
    }
    return NA;
}

bool ClipboardToCDS(TClientDataSet& dataSet, const std::function<bool()>& accept)
{
    bool result = false;
    const QString text = UiService().ClipboardText();
    if (text.isEmpty()) return result;
    QStringList lines;
    SetStringListText(lines, text);
    for (const QString& line : lines) {
        try {
            dataSet.Append();
            const int columns = int(line.count(u'\t')) + 1;
            const int used = std::min(columns, dataSet.FieldCount());
            bool stored = false;
            for (int j = 0; j < used; ++j) {
                const QString cell = StringPart(line, j + 1, QStringLiteral("\t"), true, false, false);
                if (cell.isEmpty()) continue;
                TField* f = dataSet.Fields(j);
                const TFieldType t = f->DataType();
                if (t == ftInteger || t == ftSmallint || t == ftWord) {
                    int v = 0;
                    if (TryStrToInt(cell, v)) {
                        f->SetAsInteger(v);
                        stored = true;
                    } else {
                        f->Clear();
                    }
                } else if (t == ftFloat || t == ftCurrency || t == ftExtended) {
                    Extended v = 0;
                    // The fields hold doubles: a number beyond their range would come in as infinity.
                    if (TryStrToFloat(cell, LocaleDecimalSeparator(), v) && std::isfinite(double(v))) {
                        f->SetAsExtended(v);
                        stored = true;
                    } else {
                        f->Clear();
                    }
                } else if (t == ftString) {
                    f->SetAsString(cell);
                    stored = true;
                }
            }
            if (!stored || (accept && !accept())) {
                dataSet.Cancel();
            } else {
                dataSet.Post();
                result = true;
            }
        } catch (...) {
            dataSet.Cancel();
            result = false;
        }
    }
    return result;
}

void CreateBuiltInTable(TClientDataSet& table, const std::vector<TFieldDef>& fields,
                        const std::vector<std::vector<TFieldValue>>& rows)
{
    table.Close();
    table.FieldDefs().Items() = fields;
    table.CreateDataSet();
    for (const auto& row : rows) table.AppendRecord(row);
    table.MergeChangeLog();
    table.First();
}

bool TableToAttributePayload(TClientDataSet* table, QByteArray& payload)
{
    payload.clear();
    if (!table || !table->Active()) return false;
    table->MergeChangeLog();
    payload = table->DataPacket();
    return true;
}

bool TableFromAttributePayload(TClientDataSet& table, const QByteArray& payload)
{
    try {
        table.SetDataPacket(payload);
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}
