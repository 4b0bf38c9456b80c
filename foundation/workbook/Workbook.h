#pragma once

// A spreadsheet workbook in memory, read from and written to the XLSX format: sheets of typed cells with style
// indexes, merged areas, column widths, row heights and sheet protection. The style part of a read workbook is
// kept as it was read, so a result made from a template keeps every font, fill, border and number format; the
// subset the program shows is parsed beside it. Drawings, charts, conditional formats, validations, comments
// and defined names are not held.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

enum class TCellKind
{
    Empty,
    Number,
    Text,
    Boolean,
    Formula, // Text holds the formula with its "=", e.g. "=A1*2"
    Error    // Text holds the error, e.g. "#REF!"
};

struct TCell
{
    TCellKind Kind = TCellKind::Empty;
    double Number = 0; // also the Boolean: 0 or 1
    QString Text;
    int Style = 0; // index into the workbook's cell formats
    bool operator==(const TCell&) const = default;
};

struct TCellArea
{
    int Top = 0, Left = 0, Bottom = 0, Right = 0; // zero-based, inclusive
    bool Contains(int row, int column) const
    {
        return row >= Top && row <= Bottom && column >= Left && column <= Right;
    }
    bool operator==(const TCellArea&) const = default;
};

// What the program shows of a cell format; colours as "AARRGGBB", empty when the format leaves them.
struct TCellStyle
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    double FontSize = 11;
    QString FontName;
    QString FontColor;
    QString FillColor;
    QString HorizontalAlignment; // "left", "center", "right", ... as the format names them; empty: general
    QString VerticalAlignment;
    bool Wrap = false;
    QString NumberFormat; // "General", "0.00", ...
    bool operator==(const TCellStyle&) const = default;
};

class TWorkSheet
{
public:
    QString Name;
    // Keyed by row * cMaxSheetColumns + column, so the order is row by row.
    std::map<std::int64_t, TCell> Cells;
    std::vector<TCellArea> Merges;
    std::map<int, double> ColumnWidths; // zero-based column -> width in characters
    std::map<int, double> RowHeights;   // zero-based row -> height in points
    bool Protected = false;
    QString PasswordHash; // the format's legacy 16-bit hash in hex; empty: none

    const TCell* Cell(int row, int column) const;
    TCell& SetCell(int row, int column); // made when missing
    void SetNumber(int row, int column, double value, int style = 0);
    void SetText(int row, int column, const QString& text, int style = 0);
    void SetFormula(int row, int column, const QString& formula, int style = 0);
    void ClearCell(int row, int column);
    // The number of rows and columns from A1 that hold every cell (0, 0 when empty).
    int RowCount() const;
    int ColumnCount() const;
    // The merged area with its top-left cell at (row, column), or nullptr.
    const TCellArea* MergeAt(int row, int column) const;

    bool operator==(const TWorkSheet&) const = default;
};

class TWorkbook
{
public:
    TWorkbook();

    QString Title;
    std::vector<TWorkSheet> Sheets;
    // The style part as read; empty for a workbook made here, whose part is built from CellStyles.
    QByteArray StylesXml;
    QByteArray ThemeXml;
    // Index i describes the cell format i.
    std::vector<TCellStyle> CellStyles;

    void Clear();
    // A new sheet at the end, its name made valid and unique.
    TWorkSheet& AddSheet(const QString& name);
    // The index of a cell format with that look; only for a workbook made here (no style part read).
    int AddStyle(const TCellStyle& style);
    // The index of a cell format like base but with another number format. Also for a workbook whose style
    // part was read: the writer adds such formats to the part, each made from its base.
    int AddNumberFormat(int base, const QString& numberFormat);
    // The formats AddNumberFormat added past a read style part, as their bases, in order.
    std::vector<int> AddedStyleBases;
    // name as a valid sheet name unique in this workbook: at most 31 characters, none of []:*?/\, no
    // apostrophe at either end, a repeated name as "Name (2)"; except is a sheet whose own name does not count.
    QString ValidSheetName(const QString& name, const TWorkSheet* except = nullptr) const;

    // On failure false with the error, and the workbook empty.
    bool LoadFromBytes(const QByteArray& bytes, QString& error);
    bool LoadFromFile(const QString& fileName, QString& error);
    QByteArray SaveToBytes() const;
    // Atomic: a failed write keeps the old file.
    bool SaveToFile(const QString& fileName, QString& error) const;

    bool operator==(const TWorkbook&) const = default;
};

// The format's legacy 16-bit sheet-password hash in upper-case hex digits without leading zeros (as openpyxl's
// hash_password gives it). It keeps no secret: it only marks the sheet as protected.
QString SheetPasswordHash(const QString& password);

// Limits of what a read accepts.
constexpr qint64 cMaxWorkbookInflated = 64 * 1024 * 1024;
