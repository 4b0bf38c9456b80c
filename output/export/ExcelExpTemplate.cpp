/*
 * Fills an .xlsx template and offers the resulting workbook. LoadTempFromFile keeps the template
 * in Temp() and starts Res() as a copy of its first sheet; DoNextPage adds a further copy for each
 * later calculation. DoParseStep then walks the template's cells, with FRowSrc, FColSrc and
 * FCellPos as the source place and FRowDst and FColDst as the target, and WriteCell pastes each
 * cell and puts in what ProcessCell makes of its commands. A jump to a bookmark moves the source
 * only and sets FJumped, which the loops check before they step on. In AppMode, AfterProcess saves
 * and opens the result.
 */
#include "output/export/ExcelExpTemplate.h"

#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/BasicProc.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncMarkup.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "foundation/workbook/CellAddress.h"
#include "output/export/AsciiExpTemplate.h"
#include "output/export/ExportFormat.h"
#include "output/export/ExportHandOver.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

const TExportTemplateClass cExcelExpTemplateClass{
    "TExcelExpTemplate",
    [] { return std::unique_ptr<TExportTemplate>(std::make_unique<TExcelExpTemplate>()); }};

namespace {

const char* const cXlsxMime = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
// The version of the files the writer makes, which is what the program hands over.
constexpr int cWrittenVersion = 12;

// Gives 0 when xdg-mime cannot be started, takes longer than five seconds, fails or names no
// program. Any name it prints counts as cWrittenVersion, whichever program it is.
int QueryDesktopExcelVersion()
{
    QProcess p;
    p.start(QStringLiteral("xdg-mime"),
            {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(cXlsxMime)});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return 0;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return 0;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().isEmpty() ? 0 : cWrittenVersion;
}

// Asked once: list rows ask it as they paint, and each question starts a process.
int DesktopExcelVersion()
{
    // A default program set up while this one runs is not noticed until the next start.
    static const int version = QueryDesktopExcelVersion();
    return version;
}

TExcelVersionProbe& VersionProbe()
{
    static TExcelVersionProbe probe = DesktopExcelVersion;
    return probe;
}

// The folder of the last successful save since the program started.
QString& LastSaveFolder()
{
    static QString folder;
    return folder;
}

// 0-based index of the marker from 0-based from; past the end when it does not occur.
qsizetype FindMarker(const QString& text, const QString& marker, qsizetype from)
{
    if (marker.isEmpty()) return text.size();
    const qsizetype i = text.indexOf(marker, from);
    return i < 0 ? text.size() : i;
}

// The text a cell shows to the commands: the formula with its "=", a number in C form.
QString CellText(const TCell* cell)
{
    if (!cell) return QString();
    switch (cell->Kind) {
    case TCellKind::Number:
        // 17 significant digits bring every double back unchanged, at the price of forms such as
        // 0.10000000000000001 for 0.1. WriteCell compares against this same text, so a number
        // without commands keeps its pasted form.
        return QString::number(cell->Number, 'g', 17);
    case TCellKind::Boolean:
        return cell->Number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TCellKind::Empty:
        return QString();
    default:
        return cell->Text;
    }
}

bool IsNumber(const QVariant& v)
{
    // Boolean is not in the list, so a command result of that type reaches the cell as text.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString TextForm(const QVariant& v)
{
    // A null result of any type gives empty text, which ProcessCell does not count as a result.
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return LocaleFloat(static_cast<Extended>(v.toDouble()));
    return v.toString();
}

bool Overlaps(const TCellArea& a, const TCellArea& b)
{
    // The edges belong to the areas: columns 1 to 2 and 2 to 3 overlap, columns 1 to 2 and 3 to 4
    // do not.
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

} // namespace

// Only the part behind the last dot counts: "plan.xls" becomes "plan.xlsx", "plan.v2" becomes
// "plan.v2.xlsx", and "plan.XLSX" stays as it is.
QString XlsxFileName(const QString& name)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("xlsx")) return name;
    if (suffix == QLatin1String("xls")) return name + u'x';
    return name + QStringLiteral(".xlsx");
}

int GetCOMExcelVersion()
{
    return VersionProbe() ? VersionProbe()() : 0;
}

TExcelVersionProbe SetExcelVersionProbe(TExcelVersionProbe probe)
{
    TExcelVersionProbe previous = VersionProbe();
    // An empty probe brings back the question to the desktop. The answer cached in
    // DesktopExcelVersion is kept through any change of probe.
    VersionProbe() = probe ? std::move(probe) : TExcelVersionProbe(DesktopExcelVersion);
    return previous;
}

bool CanUseExcel(const TExportTemplate* t)
{
    // Other templates, and a null pointer, need no workbook program. The limit of 9 below is the
    // one BeforeProcess checks.
    if (!dynamic_cast<const TExcelExpTemplate*>(t)) return true;
    return GetCOMExcelVersion() >= 9;
}

QString GetColumnCharacters(int column)
{
    // Two letters at most, as the template language writes them.
    if (column < 1) return QStringLiteral("A");
    // 702 is 26 single letters plus 26 times 26 pairs, the column "ZZ". The parameter counts from
    // 1 and ColumnName from 0, so 27 goes in as 26 and gives "AA".
    if (column > 702) return QStringLiteral("ZZ");
    return ColumnName(column - 1);
}

// Both arguments count from 0: column 27 and row 4 give "AB5".
QString CellStr(int column, int row)
{
    return GetColumnCharacters(column + 1) + QString::number(row + 1);
}

void TTwoIntList::Add(int i1, int i2)
{
    // Pairs are kept once, so a row that is walked again does not make the list grow.
    if (!InList(i1, i2)) FList.push_back({i1, i2});
}

bool TTwoIntList::InList(int i1, int i2) const
{
    return std::any_of(FList.begin(), FList.end(), [&](const TTwoIntegers& p) { return p.I1 == i1 && p.I2 == i2; });
}

TExcelExpTemplate::TExcelExpTemplate() = default;
TExcelExpTemplate::~TExcelExpTemplate() = default;

void TExcelExpTemplate::SetTempSSB(TWorkbook* value)
{
    if (value == FTempSSB) return;
    FTempSSB = value;
    // The read fills both workbooks again, so results already in Res() are replaced by a fresh
    // copy of the template. A failed read is not reported here.
    LoadTempFromFile();
}

void TExcelExpTemplate::SetResSSB(TWorkbook* value)
{
    if (value == FResSSB) return;
    FResSSB = value;
    LoadTempFromFile();
}

bool TExcelExpTemplate::LoadTempFromFile()
{
    // Reading into a local workbook leaves Temp() and Res() as they were when the file is missing,
    // unreadable or without sheets.
    TWorkbook read;
    QString error;
    if (FileName().isEmpty() || !read.LoadFromFile(FileName(), error) || read.Sheets.empty()) return false;
    // The copy has to be taken before the sheets are cut down and the rest is moved to Res(); this
    // way Temp() keeps all sheets of the template.
    Temp() = read;
    // The result is a copy of the template's first sheet, with the template's formats.
    read.Sheets.resize(1);
    Res() = std::move(read);
    FCurrentSheet = 0;
    return true;
}

TWorkSheet& TExcelExpTemplate::CurrentResult()
{
    return Res().Sheets.at(static_cast<std::size_t>(FCurrentSheet));
}

void TExcelExpTemplate::CopySheet()
{
    // The copy comes from the template, as the sheets in Res() already hold results instead of
    // commands. From here on CurrentResult() is the new sheet.
    TWorkSheet copy = Temp().Sheets.front();
    copy.Name = Res().ValidSheetName(copy.Name);
    Res().Sheets.push_back(std::move(copy));
    FCurrentSheet = static_cast<int>(Res().Sheets.size()) - 1;
}

QString TExcelExpTemplate::CreateBookmark()
{
    // Holds the source place only, column first: "2:5:14" is column 2, row 5, position 14 in the
    // cell's text. The target is left out, so a repeated part is written on from the target place
    // reached by then.
    return QStringLiteral("%1:%2:%3").arg(FColSrc).arg(FRowSrc).arg(FCellPos);
}

void TExcelExpTemplate::GotoBookmark(const QString& bookmark)
{
    const QStringList parts = bookmark.split(u':');
    // A bookmark without three parts is ignored and leaves FJumped alone, so the walk simply goes
    // on.
    if (parts.size() != 3) return;
    FColSrc = parts[0].toInt();
    FRowSrc = parts[1].toInt();
    FCellPos = parts[2].toInt();
    FJumped = true;
}

void TExcelExpTemplate::ResetCurrentPosition()
{
    // Rows and columns count from 0, the position in the cell's text from 1.
    FCellPos = 1;
    FRowSrc = 0;
    FColSrc = 0;
    FRowDst = 0;
    FColDst = 0;
}

void TExcelExpTemplate::ShowResult(std::unique_ptr<TExportTemplate> self)
{
    // The viewer can only be read by replacing it, so it is taken out and put back at once. In
    // AppMode it is not used: the run ends in AfterProcess, which offers a file.
    TExportResultViewer viewer = SetExportResultViewer({});
    SetExportResultViewer(viewer);
    if (!AppMode() && viewer)
        viewer(std::move(self), etkExcel);
    else
        Process();
}

void TExcelExpTemplate::BeforeProcess()
{
    FExportAborted = false;
    FExcelVisible = false;
    FAutoPrint = false;
    FJumped = false;
    FHandedOver.clear();
    // FErrorCode is set ahead of each step, so after a failure it tells how far the run came. The
    // two load errors below share a message and differ in the code alone, 110 and 200.
    FErrorCode = 10;
    // Outside AppMode no workbook program is needed, so a fixed 9 passes the check and the probe
    // is not asked.
    if (const int version = AppMode() ? GetCOMExcelVersion() : 9; version < 9) {
        // Without any program for workbooks there is no version to speak of: the user is told how to set one.
        const QString reason =
            version <= 0 ? Translate("Fuer .xlsx-Dateien ist kein Tabellenprogramm eingerichtet. Richten Sie in "
                                     "den Einstellungen Ihrer Arbeitsumgebung ein Standardprogramm fuer "
                                     ".xlsx-Dateien ein, zum Beispiel LibreOffice Calc.")
                         : Translate("Die installierte Version von Excel wird nicht unterstuetzt.");
        KelMessageDlg(MxFormat(Translate("Beim Export nach Excel ist folgender Fehler aufgetreten:\r%s"), {reason}),
                      mtError, MsgButtons({mbOK}), 0);
        SetUseInternalGUI(true);
        // The run is not stopped here; the flag makes AfterProcess leave without offering the
        // result.
        FExportAborted = true;
    }
    FErrorCode = 110;
    if (!QFileInfo(FileName()).isFile()) throw EMxExport(Translate("Die Vorlage konnte nicht geladen werden."));
    FErrorCode = 200;
    if (!LoadTempFromFile()) throw EMxExport(Translate("Die Vorlage konnte nicht geladen werden."));
    if (AppMode()) {
        FErrorCode = 170;
        CurrentResult().Name = Res().ValidSheetName(Translate("DEVAVU Export"), &CurrentResult());
    }
    FErrorCode = 210;
    FRowDst = 0;
}

void TExcelExpTemplate::DoNextPage()
{
    TExportTemplate::DoNextPage();
    // The first calculation, index 0, uses the sheet made by LoadTempFromFile; each later one gets
    // its own copy.
    if (CurrentCalculationIndex() > 0) CopySheet();
    TMxFile* doc = GetCurrentCalculation();
    QString name = doc ? doc->Identifier() : QString();
    // 31 characters is the longest sheet name Excel accepts. With no calculation, or a blank name,
    // the sheet keeps the name it has.
    if (AppMode()) name = ConvertToFN(name).left(31);
    if (!name.trimmed().isEmpty()) CurrentResult().Name = Res().ValidSheetName(name, &CurrentResult());
    FRowDst = 0;
}

void TExcelExpTemplate::WriteCell(TWorkSheet& dst, const TWorkSheet& src, TTwoIntList& merges)
{
    // Taken before the commands run, since a jump in ProcessCell changes FRowSrc and FColSrc. A
    // cell of source row 3 written to row 7 gives a row shift of 4, by which its formula is moved.
    const int rowShift = FRowDst - FRowSrc;
    const int colShift = FColDst - FColSrc;
    auto copyOf = [&](const TCell* cell) {
        TCell out = cell ? *cell : TCell{};
        if (out.Kind == TCellKind::Formula) out.Text = MoveFormula(out.Text, rowShift, colShift);
        return out;
    };
    auto put = [&](int row, int column, const TCell& cell) {
        // An empty cell with a style is still written, as it carries borders or colours; only one
        // without either is cleared.
        if (cell.Kind == TCellKind::Empty && cell.Style == 0)
            dst.ClearCell(row, column);
        else
            dst.SetCell(row, column) = cell;
    };

    // The cell is pasted with its merged area, which replaces any merge the target overlaps.
    const TCellArea* area = src.MergeAt(FRowSrc, FColSrc);
    const int rows = area ? area->Bottom - area->Top + 1 : 1;
    const int columns = area ? area->Right - area->Left + 1 : 1;
    const TCellArea target{FRowDst, FColDst, FRowDst + rows - 1, FColDst + columns - 1};
    // The target sheet began as a copy of the template, so its old merges still lie there, and
    // merged areas in a sheet must not overlap.
    std::erase_if(dst.Merges, [&](const TCellArea& m) { return Overlaps(m, target); });
    if (area && (rows > 1 || columns > 1)) {
        dst.Merges.push_back(target);
        for (int r = area->Top; r <= area->Bottom; ++r)
            for (int c = area->Left; c <= area->Right; ++c) {
                if (r == area->Top && c == area->Left) continue;
                // Column first, as DoParseStep asks for it. The listed cells are skipped by the
                // walk, because they are pasted here together with the top left cell.
                merges.Add(c, r);
                put(r + rowShift, c + colShift, copyOf(src.Cell(r, c)));
            }
    }

    const TCell* cell = src.Cell(FRowSrc, FColSrc);
    const QString text = CellText(cell);
    const QVariant result = ProcessCell(text);
    TCell out = copyOf(cell);
    // A cell without commands keeps its pasted form: value or formula.
    if (IsNumber(result)) {
        out.Kind = TCellKind::Number;
        out.Number = result.toDouble();
        out.Text.clear();
        // A cell of the template without a number format of its own shows the digits the window showed.
        const std::vector<TCellStyle>& styles = Res().CellStyles;
        const TCellStyle style =
            out.Style >= 0 && std::size_t(out.Style) < styles.size() ? styles[std::size_t(out.Style)] : TCellStyle{};
        const TMxNumberFormat separators = LocaleNumberFormat();
        const QString shown = ShownNumberFormat(FCellShownText, separators.DecimalSeparator,
                                                separators.ThousandSeparator, MainOptions().ExpStep());
        if (!shown.isEmpty() && (style.NumberFormat.isEmpty() || style.NumberFormat == QLatin1String("General")))
            out.Style = Res().AddNumberFormat(out.Style, shown);
    } else if (const QString s = result.toString(); s != text) {
        out.Kind = s.isEmpty() ? TCellKind::Empty : TCellKind::Text;
        out.Number = 0;
        out.Text = s;
    }
    put(FRowDst, FColDst, out);
}

// Rows past the last written one still hold the template's commands. With 10 template rows and 7
// written, FRowDst is 7 and rows 7 to 9 are cleared, along with the merges that start there. When
// the output is as long as the template or longer, nothing is left to clear.
void TExcelExpTemplate::ClearRowsBelow(TWorkSheet& dst, int rowCount, int columnCount) const
{
    if (FRowDst >= rowCount) return;
    for (int r = FRowDst; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) dst.ClearCell(r, c);
    std::erase_if(dst.Merges, [&](const TCellArea& m) { return m.Top >= FRowDst && m.Top < rowCount; });
}

void TExcelExpTemplate::DoParseStep()
{
    TTwoIntList merges;
    // The target row is not set here; BeforeProcess and DoNextPage put it to 0 beforehand.
    FRowSrc = 0;
    FErrorCode = 2010;
    const TWorkSheet& src = Temp().Sheets.front();
    const int rowCount = src.RowCount();
    const int columnCount = src.ColumnCount();
    while (FRowSrc < rowCount) {
        FErrorCode = 2200;
        if (CancelRequested()) break;
        FColSrc = 0;
        FColDst = 0;
        while (FColSrc < columnCount) {
            if (!merges.InList(FColSrc, FRowSrc)) {
                // After a jump the bookmark has already set the position inside the cell, so it
                // must not go back to the start. The flag is cleared before WriteCell so that
                // afterwards it speaks of this cell alone.
                if (!FJumped) FCellPos = 1;
                FJumped = false;
                FErrorCode = 2210;
                WriteCell(CurrentResult(), src, merges);
            }
            if (!FJumped) {
                ++FColSrc;
                // While erasing is on, the target stays and the next cell is written to the same
                // place. The rows below follow the same rule.
                if (!GetErasing()) ++FColDst;
            }
        }
        if (!FJumped) {
            ++FRowSrc;
            if (!GetErasing()) ++FRowDst;
        }
    }
    if (!FCancelled) ClearRowsBelow(CurrentResult(), rowCount, columnCount);
    if (AppMode() && FWantProtect) {
        FErrorCode = 2400;
        const QString password = RegReadStr(QStringLiteral("Export"), QStringLiteral("ProtectionPassword"), QString());
        CurrentResult().Protected = true;
        // Without a password in the settings the sheet is marked as protected but carries no hash.
        CurrentResult().PasswordHash = password.isEmpty() ? QString() : SheetPasswordHash(password);
    }
    FErrorCode = 2500;
    FParsingComplete = true;
}

// Derives a cell format from a number as it was displayed. With "," for decimals and "." for
// thousands, "1.234,50" gives "#,##0.00", and "12,5E+03" with a step of 3 gives "##0.0E+0".
// Anything else, such as "12 kg", gives an empty string, which WriteCell takes as no format.
QString TExcelExpTemplate::ShownNumberFormat(const QString& shown, const QString& decimalSeparator,
                                             const QString& thousandSeparator, int exponentStep)
{
    QString text = shown.trimmed();
    if (text.startsWith(u'-') || text.startsWith(u'+')) text.remove(0, 1);
    QString mantissa = text;
    bool exponent = false;
    if (const qsizetype e = text.indexOf(u'E', 0, Qt::CaseInsensitive); e >= 0) {
        QString power = text.mid(e + 1).trimmed();
        if (power.startsWith(u'-') || power.startsWith(u'+')) power.remove(0, 1);
        if (power.isEmpty() || std::any_of(power.begin(), power.end(), [](QChar c) { return !c.isDigit(); }))
            return QString();
        mantissa = text.left(e).trimmed();
        exponent = true;
    }
    const qsizetype point = decimalSeparator.isEmpty() ? -1 : mantissa.indexOf(decimalSeparator);
    QString whole = point < 0 ? mantissa : mantissa.left(point);
    const QString decimals = point < 0 ? QString() : mantissa.mid(point + decimalSeparator.size());
    const bool grouped = !thousandSeparator.isEmpty() && whole.contains(thousandSeparator);
    if (grouped) whole.remove(thousandSeparator);
    const auto digits = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
    };
    // The digit check also passes an empty string. That suits missing decimals, but the whole part
    // needs its own test.
    if (whole.isEmpty() || !digits(whole) || !digits(decimals)) return QString();
    // Format codes in a workbook use "." and "," in every language, so the separators of the shown
    // text are not carried over.
    const QString fraction = decimals.isEmpty() ? QString() : u'.' + QString(decimals.size(), u'0');
    // "##0" keeps the sheet's exponents on the window's steps of three.
    if (exponent) return (exponentStep == 3 ? QStringLiteral("##0") : QStringLiteral("0")) + fraction + QStringLiteral("E+0");
    return (grouped ? QStringLiteral("#,##0") : QStringLiteral("0")) + fraction;
}

QVariant TExcelExpTemplate::Parse(const QString& command, bool asString)
{
    const QVariant result = TExportTemplate::Parse(command, asString);
    // Only text can hold markup. A number keeps its type, which WriteCell needs to store it as a
    // number.
    return result.typeId() == QMetaType::QString ? QVariant(MarkupAsUnicode(result.toString())) : result;
}

// Starts at FCellPos, which is past 1 after a jump into the middle of a cell. The result keeps its
// type if the cell holds one value and nothing around it; otherwise the parts are joined as text.
QVariant TExcelExpTemplate::ProcessCell(const QString& cellText)
{
    QString kept;
    QVariant value;
    FCellShownText.clear();
    int results = 0;
    bool single = true;
    const qsizetype size = cellText.size();
    while (FCellPos <= size) {
        const qsizetype at = FCellPos - 1;
        const qsizetype meta = FindMarker(cellText, BeginMeta(), at);
        const qsizetype comment = FindMarker(cellText, BeginComment(), at);
        if (!GetErasing()) {
            const QString before = cellText.mid(at, qMin(meta, comment) - at);
            // Even a single blank beside a command makes the cell a text.
            if (!before.isEmpty()) {
                kept += before;
                single = false;
            }
        }
        if (meta == size && comment == size) {
            FCellPos = static_cast<int>(size) + 1;
            break;
        }
        // At one place the longer marker wins, the command when both are as long.
        if (comment < meta || (comment == meta && BeginComment().size() > BeginMeta().size())) {
            // The search starts behind the begin marker, and an unclosed comment drops the rest of
            // the cell.
            const qsizetype end =
                EndComment().isEmpty() ? -1 : cellText.indexOf(EndComment(), comment + BeginComment().size());
            FCellPos = static_cast<int>(end < 0 ? size : end + EndComment().size()) + 1;
            continue;
        }
        const qsizetype endMeta = FindMarker(cellText, EndMeta(), meta + BeginMeta().size());
        const qsizetype stop = endMeta == size ? size : endMeta + EndMeta().size();
        // Set before Parse, so that a bookmark points behind the command and a jump made by it is
        // kept.
        FCellPos = static_cast<int>(stop) + 1;
        const QVariant r = Parse(cellText.mid(meta, stop - meta), false);
        const QString rs = TextForm(r);
        kept += rs;
        // Commands that yield nothing are not counted, so a cell with such a command and one
        // number still becomes a number.
        if (!rs.trimmed().isEmpty()) {
            ++results;
            value = r;
            FCellShownText = FValueShownText;
        }
        // The source place now belongs to the bookmark's cell, so FCellPos no longer fits this
        // text.
        if (FJumped) break;
    }
    // A lone result of 12.5 is returned as a double, while "Sum: " in front of it, or a second
    // result, leads to the joined text. Commands without any output give an empty string.
    if (single && results <= 1) return results ? value : QVariant(QString());
    return kept;
}

void TExcelExpTemplate::AfterProcess()
{
    FErrorCode = 5000;
    // Outside AppMode the result just stays in Res().
    if (!AppMode()) return;
    // A failed or cancelled run leaves nothing behind.
    if (!LastException().isEmpty() || FExportAborted || FCancelled) {
        FErrorCode = 5010;
        return;
    }
    Res().Title = QStringLiteral("DEVAVU");
    FErrorCode = 5005;
    OfferResult();
    FErrorCode = 5060;
    FExcelVisible = true;
}

void TExcelExpTemplate::OfferResult()
{
    QString saved;
    TFileRequest request;
    request.kind = TFileRequest::fkSave;
    request.Filter = Translate("Excel-Arbeitsmappe(*.xlsx)|*.xlsx|Alle Dateien (*.*)|*.*");
    request.DefaultExt = QStringLiteral("xlsx");
    request.InitialDir = LastSaveFolder();
    request.FileName = ValidFileName(CurrentResult().Name);
    if (UiService().ChooseFile(request) && !request.FileName.isEmpty()) {
        const QString name = XlsxFileName(request.FileName);
        // The dialog asked about the name it gave; a name changed here is asked about again.
        const bool replace =
            name == request.FileName || !QFileInfo::exists(name) ||
            KelMessageDlg(Translate("Die Datei %1 existiert bereits. Soll sie ersetzt werden?").arg(name),
                          mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes;
        QString error;
        if (replace) {
            if (Res().SaveToFile(name, error)) {
                saved = name;
                // Remembered after a successful save only, so a failed one does not change where
                // the next dialog opens.
                LastSaveFolder() = QFileInfo(name).absolutePath();
            } else {
                KelMessageDlg(MxFormat(Translate("Die Datei %s konnte nicht gespeichert werden."), {name}),
                              mtWarning, MsgButtons({mbOK}), 0);
            }
        }
    }
    // Reached with no file when the dialog was cancelled, replacing was refused or saving failed.
    if (saved.isEmpty()) {
        // Left open unsaved: the program hands over a copy of its own.
        const QString path = ExportHandOverPath(ValidFileName(CurrentResult().Name) + QStringLiteral(".xlsx"));
        QString error;
        if (path.isEmpty() || !Res().SaveToFile(path, error)) {
            KelMessageDlg(MxFormat(Translate("Die Datei %s konnte nicht gespeichert werden."), {path}), mtWarning,
                          MsgButtons({mbOK}), 0);
            // FHandedOver stays empty, as BeforeProcess left it, and nothing is opened.
            return;
        }
        saved = path;
    }
    FHandedOver = saved;
    OpenExportDocument(saved);
}
