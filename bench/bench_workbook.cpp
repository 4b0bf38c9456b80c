// bench-links: controls_ui workbook
// Spreadsheet files: a grid of 1000 rows and 20 columns (numbers in the locale's form and texts) written as a
// workbook, and a 50-row template with its styles read.
#include "controls/ui/GridExport.h"
#include "foundation/workbook/Workbook.h"

#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

TGridTable Grid()
{
    TGridTable t;
    t.Title = QStringLiteral("Widerstände");
    for (int c = 0; c < 20; ++c) t.Captions << QStringLiteral("Spalte %1").arg(c + 1);
    const QLocale locale;
    for (int r = 0; r < 1000; ++r) {
        QStringList row;
        for (int c = 0; c < 20; ++c)
            row << (c % 4 == 3 ? QStringLiteral("Stufe %1").arg(r) : locale.toString(r * 1.25 + c * 1000.5, 'f', 2));
        t.Rows.push_back(row);
    }
    return t;
}

// A template as a template author makes one: a merged title, fonts, fills, number formats, formulas.
QByteArray Template()
{
    TWorkbook book;
    TCellStyle title = book.CellStyles[0];
    title.Bold = true;
    title.FontSize = 14;
    TCellStyle number = book.CellStyles[0];
    number.NumberFormat = QStringLiteral("0.00");
    TCellStyle shaded = book.CellStyles[0];
    shaded.FillColor = QStringLiteral("FFDDEEFF");
    shaded.Italic = true;
    const int t = book.AddStyle(title), n = book.AddStyle(number), s = book.AddStyle(shaded);
    TWorkSheet& sheet = book.AddSheet(QStringLiteral("Vorlage"));
    sheet.SetText(0, 0, QStringLiteral("{Param(Identifier, Value)}"), t);
    sheet.Merges.push_back({0, 0, 0, 3});
    for (int r = 1; r < 50; ++r) {
        sheet.SetText(r, 0, QStringLiteral("Zeile %1").arg(r + 1));
        sheet.SetNumber(r, 1, r * 1.5, n);
        sheet.SetFormula(r, 2, QStringLiteral("=B%1*2").arg(r + 1), n);
        sheet.SetText(r, 3, QStringLiteral("{Param(Kv, Value)} m³/h"), s);
    }
    sheet.ColumnWidths[0] = 30;
    // Read once so the template carries a style part of its own, as a template file does.
    TWorkbook read;
    QString error;
    read.LoadFromBytes(book.SaveToBytes(), error);
    return read.SaveToBytes();
}

void BM_WriteGridWorkbook(benchmark::State& state)
{
    const TGridTable grid = Grid();
    for (auto _ : state) benchmark::DoNotOptimize(GridExportBytes(grid, TGridExportKind::Spreadsheet));
}
BENCHMARK(BM_WriteGridWorkbook)->Unit(benchmark::kMillisecond);

void BM_ReadTemplate(benchmark::State& state)
{
    const QByteArray bytes = Template();
    for (auto _ : state) {
        TWorkbook book;
        QString error;
        if (!book.LoadFromBytes(bytes, error)) state.SkipWithError("the template does not read");
        benchmark::DoNotOptimize(book);
    }
}
BENCHMARK(BM_ReadTemplate)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void BM_GridWorkbookModelOnly(benchmark::State& state)
{
    const TGridTable grid = Grid();
    for (auto _ : state) benchmark::DoNotOptimize(GridWorkbook(grid));
}
BENCHMARK(BM_GridWorkbookModelOnly)->Unit(benchmark::kMillisecond);

} // namespace
