#include "foundation/workbook/CellAddress.h"

namespace {

bool IsLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsNameChar(QChar c)
{
    return IsLetter(c) || IsDigit(c) || c == u'_' || c == u'.' || c == u'$' || c.unicode() > 127;
}

struct TRef
{
    bool AbsColumn = false;
    bool AbsRow = false;
    int Column = 0;
    int Row = 0;
};

// "$A$1", "B7", "AB$3"; the whole text must be the reference.
bool ParseRef(QStringView t, TRef& ref)
{
    qsizetype i = 0;
    ref = TRef();
    if (i < t.size() && t[i] == u'$') {
        ref.AbsColumn = true;
        ++i;
    }
    const qsizetype letters = i;
    qint64 column = 0;
    while (i < t.size() && IsLetter(t[i]) && i - letters < 3) {
        column = column * 26 + (t[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    if (i == letters) return false;
    if (i < t.size() && t[i] == u'$') {
        ref.AbsRow = true;
        ++i;
    }
    const qsizetype digits = i;
    qint64 row = 0;
    while (i < t.size() && IsDigit(t[i]) && i - digits < 8) {
        row = row * 10 + (t[i].unicode() - u'0');
        ++i;
    }
    if (i == digits || i != t.size()) return false;
    if (column > cMaxSheetColumns || row < 1 || row > cMaxSheetRows) return false;
    ref.Column = int(column - 1);
    ref.Row = int(row - 1);
    return true;
}

// False when the reference leaves the sheet.
bool Move(TRef& ref, int rows, int columns)
{
    if (!ref.AbsRow) ref.Row += rows;
    if (!ref.AbsColumn) ref.Column += columns;
    return ref.Row >= 0 && ref.Row < cMaxSheetRows && ref.Column >= 0 && ref.Column < cMaxSheetColumns;
}

QString RefText(const TRef& ref)
{
    return (ref.AbsColumn ? QStringLiteral("$") : QString()) + ColumnName(ref.Column) +
           (ref.AbsRow ? QStringLiteral("$") : QString()) + QString::number(ref.Row + 1);
}

// A quoted text ('...' or "...", the quote doubled inside) from position i; the position after it.
qsizetype SkipQuoted(const QString& f, qsizetype i)
{
    const QChar quote = f[i];
    ++i;
    while (i < f.size()) {
        if (f[i] == quote) {
            if (i + 1 < f.size() && f[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// A number with its exponent ("1.5E+3"), so its "E3" is no reference.
qsizetype SkipNumber(const QString& f, qsizetype i)
{
    while (i < f.size() && (IsDigit(f[i]) || f[i] == u'.')) ++i;
    if (i < f.size() && (f[i] == u'E' || f[i] == u'e')) {
        qsizetype j = i + 1;
        if (j < f.size() && (f[j] == u'+' || f[j] == u'-')) ++j;
        if (j < f.size() && IsDigit(f[j])) {
            i = j;
            while (i < f.size() && IsDigit(f[i])) ++i;
        }
    }
    return i;
}

} // namespace

QString ColumnName(int column)
{
    QString s;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
    return s.isEmpty() ? QStringLiteral("A") : s;
}

QString CellName(int row, int column)
{
    return ColumnName(column) + QString::number(row + 1);
}

bool ParseCellName(QStringView text, int& row, int& column)
{
    TRef ref;
    if (text.contains(u'$') || !ParseRef(text, ref)) return false;
    row = ref.Row;
    column = ref.Column;
    return true;
}

QString MoveFormula(const QString& formula, int rows, int columns)
{
    QString out;
    out.reserve(formula.size() + 8);
    qsizetype i = 0;
    while (i < formula.size()) {
        const QChar c = formula[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = SkipQuoted(formula, i);
            out += QStringView(formula).mid(i, end - i);
            i = end;
            continue;
        }
        if (IsDigit(c)) {
            const qsizetype end = SkipNumber(formula, i);
            out += QStringView(formula).mid(i, end - i);
            i = end;
            continue;
        }
        if (!IsNameChar(c)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < formula.size() && IsNameChar(formula[end])) ++end;
        const QStringView token = QStringView(formula).mid(i, end - i);
        TRef ref;
        // A function ("LOG10(") or a sheet ("Data1!") is no reference.
        const bool followedByCall = end < formula.size() && (formula[end] == u'(' || formula[end] == u'!');
        if (followedByCall || !ParseRef(token, ref)) {
            out += token;
            i = end;
            continue;
        }
        // A range "A1:B3" is one reference: either end leaving the sheet makes it "#REF!".
        TRef second;
        qsizetype rangeEnd = end;
        bool range = false;
        if (end < formula.size() && formula[end] == u':') {
            qsizetype e2 = end + 1;
            while (e2 < formula.size() && IsNameChar(formula[e2])) ++e2;
            if (ParseRef(QStringView(formula).mid(end + 1, e2 - end - 1), second)) {
                range = true;
                rangeEnd = e2;
            }
        }
        bool inside = Move(ref, rows, columns);
        if (range) inside = Move(second, rows, columns) && inside;
        if (!inside)
            out += QStringLiteral("#REF!");
        else
            out += RefText(ref) + (range ? u':' + RefText(second) : QString());
        i = rangeEnd;
    }
    return out;
}
