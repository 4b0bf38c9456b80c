#pragma once

#include "foundation/workbook/Workbook.h"
#include "output/export/ExportTemplate.h"

#include <functional>
#include <memory>
#include <vector>

// The major version of the desktop's spreadsheet program as the spreadsheet kind sees it: 12 (the version of
// the files written here) when the desktop names an application for XLSX files, else 0.
int GetCOMExcelVersion();
// Replaces the probe behind GetCOMExcelVersion (an empty one restores the desktop's); gives the previous.
using TExcelVersionProbe = std::function<int()>;
TExcelVersionProbe SetExcelVersionProbe(TExcelVersionProbe probe);
// Whether the template can run in application mode: any other kind can; a spreadsheet template needs
// version 9 or later.
bool CanUseExcel(const TExportTemplate* t);

// A name the user chose, as the writer's format needs it: ".xls" becomes ".xlsx", no extension gets it.
QString XlsxFileName(const QString& name);

// "A" for column 1 and below, "ZZ" from 703 on (one-based).
QString GetColumnCharacters(int column);
// Zero-based column and row: "A1" for 0, 0.
QString CellStr(int column, int row);

struct TTwoIntegers
{
    int I1 = 0;
    int I2 = 0;
};

// The cells covered by a merged area, other than its top-left one, as (column, row).
class TTwoIntList
{
public:
    void Add(int i1, int i2);
    bool InList(int i1, int i2) const;
    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }

private:
    std::vector<TTwoIntegers> FList;
};

// Spreadsheet templates: the first sheet of a workbook whose cells carry meta commands, processed cell by cell
// into a result sheet that starts as a copy of it. Internal mode fills the result workbook a viewer shows;
// application mode writes the result to a file and hands it to the desktop's spreadsheet program.
class TExcelExpTemplate : public TExportTemplate
{
public:
    TExcelExpTemplate();
    ~TExcelExpTemplate() override;

    // The viewer's workbooks of the internal mode; not owned. Without them the template keeps its own.
    TWorkbook* TempSSB() const { return FTempSSB; }
    TWorkbook* ResSSB() const { return FResSSB; }
    void SetTempSSB(TWorkbook* value);
    void SetResSSB(TWorkbook* value);
    // Reads the template file into the template and the result workbook; false with a message when it cannot.
    bool LoadTempFromFile();

    bool WantProtect() const { return FWantProtect; }
    void SetWantProtect(bool value) { FWantProtect = value; }
    bool ExcelVisible() const { return FExcelVisible; }
    bool AutoPrint() const { return FAutoPrint; }
    // The file the last application-mode run handed over; empty when none.
    const QString& HandedOver() const { return FHandedOver; }

    // The commands of one template cell at FCellPos on: a lone value stays typed, else the text.
    virtual QVariant ProcessCell(const QString& cellText);
    // The number format of a number cell whose value the window showed as text: its decimals, its digit
    // grouping and its exponent, stepped as the window steps it ("1.022 E-3" by 3 gives "##0.000E+0"); empty
    // when the text shows no number.
    static QString ShownNumberFormat(const QString& shown, const QString& decimalSeparator,
                                     const QString& thousandSeparator, int exponentStep);
    // A text result shows caption markup as its Unicode letters and superscripts; a number stays a number.
    QVariant Parse(const QString& command, bool asString) override;

protected:
    void BeforeProcess() override;
    void DoParseStep() override;
    void DoNextPage() override;
    void AfterProcess() override;
    QString CreateBookmark() override;
    void GotoBookmark(const QString& bookmark) override;
    void ResetCurrentPosition() override;
    void ShowResult(std::unique_ptr<TExportTemplate> self) override;

private:
    bool AppMode() const { return !UseInternalGUI(); }
    TWorkbook& Temp() { return FTempSSB ? *FTempSSB : FOwnTemp; }
    TWorkbook& Res() { return FResSSB ? *FResSSB : FOwnRes; }
    TWorkSheet& CurrentResult();
    // A fresh copy of the template's first sheet behind the others; it becomes the current result sheet.
    void CopySheet();
    void WriteCell(TWorkSheet& dst, const TWorkSheet& src, TTwoIntList& merges);
    // Rows of the template's extent below the last written row: what the template had there goes.
    void ClearRowsBelow(TWorkSheet& dst, int rowCount, int columnCount) const;
    void OfferResult();

    bool FWasVisible = false;
    bool FJumped = false;
    int FCellPos = 1;
    // The shown text behind the lone number the last processed cell gave.
    QString FCellShownText;
    int FRowSrc = 0;
    int FColSrc = 0;
    int FRowDst = 0;
    int FColDst = 0;
    int FCurrentSheet = 0;
    TWorkbook* FTempSSB = nullptr; // not owned
    TWorkbook* FResSSB = nullptr;  // not owned
    TWorkbook FOwnTemp;
    TWorkbook FOwnRes;
    bool FExcelVisible = false;
    bool FAutoPrint = false;
    bool FWantProtect = false;
    QString FHandedOver;
};

extern const TExportTemplateClass cExcelExpTemplateClass;
