#include "foundation/workbook/Workbook.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/workbook/CellAddress.h"

#include <QFile>

#include <algorithm>

namespace {

std::int64_t Key(int row, int column)
{
    return std::int64_t(row) * cMaxSheetColumns + column;
}

} // namespace

const TCell* TWorkSheet::Cell(int row, int column) const
{
    const auto it = Cells.find(Key(row, column));
    return it == Cells.end() ? nullptr : &it->second;
}

TCell& TWorkSheet::SetCell(int row, int column)
{
    return Cells[Key(row, column)];
}

void TWorkSheet::SetNumber(int row, int column, double value, int style)
{
    TCell& c = SetCell(row, column);
    c = TCell{TCellKind::Number, value, QString(), style};
}

void TWorkSheet::SetText(int row, int column, const QString& text, int style)
{
    TCell& c = SetCell(row, column);
    c = TCell{TCellKind::Text, 0, text, style};
}

void TWorkSheet::SetFormula(int row, int column, const QString& formula, int style)
{
    TCell& c = SetCell(row, column);
    c = TCell{TCellKind::Formula, 0, formula.startsWith(u'=') ? formula : u'=' + formula, style};
}

void TWorkSheet::ClearCell(int row, int column)
{
    Cells.erase(Key(row, column));
}

int TWorkSheet::RowCount() const
{
    int rows = Cells.empty() ? 0 : int(Cells.rbegin()->first / cMaxSheetColumns) + 1;
    for (const TCellArea& m : Merges) rows = std::max(rows, m.Bottom + 1);
    return rows;
}

int TWorkSheet::ColumnCount() const
{
    int columns = 0;
    for (const auto& [key, cell] : Cells) columns = std::max(columns, int(key % cMaxSheetColumns) + 1);
    for (const TCellArea& m : Merges) columns = std::max(columns, m.Right + 1);
    return columns;
}

const TCellArea* TWorkSheet::MergeAt(int row, int column) const
{
    for (const TCellArea& m : Merges)
        if (m.Top == row && m.Left == column) return &m;
    return nullptr;
}

TWorkbook::TWorkbook()
{
    Clear();
}

void TWorkbook::Clear()
{
    Title.clear();
    Sheets.clear();
    StylesXml.clear();
    ThemeXml.clear();
    AddedStyleBases.clear();
    CellStyles.assign(1, TCellStyle{});
    CellStyles[0].FontName = QStringLiteral("Calibri");
    CellStyles[0].NumberFormat = QStringLiteral("General");
}

TWorkSheet& TWorkbook::AddSheet(const QString& name)
{
    TWorkSheet sheet;
    sheet.Name = ValidSheetName(name);
    Sheets.push_back(std::move(sheet));
    return Sheets.back();
}

int TWorkbook::AddStyle(const TCellStyle& style)
{
    const auto it = std::find(CellStyles.begin(), CellStyles.end(), style);
    if (it != CellStyles.end()) return int(it - CellStyles.begin());
    CellStyles.push_back(style);
    return int(CellStyles.size()) - 1;
}

int TWorkbook::AddNumberFormat(int base, const QString& numberFormat)
{
    const bool known = base >= 0 && std::size_t(base) < CellStyles.size();
    TCellStyle style = known ? CellStyles[std::size_t(base)] : CellStyles.front();
    style.NumberFormat = numberFormat;
    // A read styles file's formats may differ in what the styles here do not hold (borders): only those made from
    // the same base are the same.
    const std::size_t own = CellStyles.size() - AddedStyleBases.size();
    if (StylesXml.isEmpty()) return AddStyle(style);
    for (std::size_t i = 0; i < AddedStyleBases.size(); ++i)
        if (AddedStyleBases[i] == (known ? base : 0) && CellStyles[own + i] == style) return int(own + i);
    CellStyles.push_back(style);
    AddedStyleBases.push_back(known ? base : 0);
    return int(CellStyles.size()) - 1;
}

QString TWorkbook::ValidSheetName(const QString& name, const TWorkSheet* except) const
{
    QString base;
    for (const QChar c : name)
        if (!QStringView(u"[]:*?/\\").contains(c) && c.unicode() >= 32) base += c;
    while (base.startsWith(u'\'')) base.remove(0, 1);
    while (base.endsWith(u'\'')) base.chop(1);
    if (base.trimmed().isEmpty()) base = QStringLiteral("Sheet");
    base = base.left(31);
    const auto taken = [this, except](const QString& n) {
        for (const TWorkSheet& s : Sheets)
            if (&s != except && s.Name.compare(n, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    QString result = base;
    for (int n = 2; taken(result); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        result = base.left(31 - suffix.size()) + suffix;
    }
    return result;
}

bool TWorkbook::LoadFromFile(const QString& fileName, QString& error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        Clear();
        error = f.errorString();
        return false;
    }
    if (f.size() > cMaxWorkbookInflated) {
        Clear();
        error = QStringLiteral("The file is larger than a workbook may be.");
        return false;
    }
    return LoadFromBytes(f.readAll(), error);
}

bool TWorkbook::SaveToFile(const QString& fileName, QString& error) const
{
    return WriteFileAtomically(fileName, SaveToBytes(), error);
}

QString SheetPasswordHash(const QString& password)
{
    // The format takes up to 15 characters; 64 bits hold the shifts of those exactly.
    quint64 hash = 0;
    int index = 1;
    for (const QChar c : password.left(15)) {
        quint64 value = quint64(c.unicode()) << index++;
        const quint64 rotated = value >> 15;
        value &= 0x7fff;
        hash ^= (value | rotated);
    }
    hash ^= quint64(std::min<qsizetype>(password.size(), 15));
    hash ^= 0xCE4B;
    return QString::number(hash, 16).toUpper();
}
