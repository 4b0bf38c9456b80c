/*
 * Shows export results in modeless windows: text in a memo, HTML in a browser, workbooks in grids.
 * ShowExportResult picks the window for the kind and passes it the template; SetTemplate then
 * refreshes it, which runs the export through RunExport, and the subclass fills its pages from
 * what the run left behind. The refresh button runs the export again, so the viewer keeps the
 * template. Saving goes from Save or SaveAs to the subclass's SaveResult. For Excel the template
 * works on two workbooks inside the viewer, which the table models read by reference, so a run
 * must be followed by a model reset.
 */
#include "output/export/ui/ExportViewers.h"

#include "controls/ui/KelBars.h"
#include "foundation/gui/GuiProcs.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "output/export/AsciiExpTemplate.h"
#include "output/export/ExcelExpTemplate.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// One list for the whole program, created on first use. Constructors add to it and destructors
// remove from it, so it is returned by reference.
QList<QPointer<TFormExportViewer>>& OpenViewers()
{
    static QList<QPointer<TFormExportViewer>> viewers;
    return viewers;
}

// Gives the page its layout, so the page must not have one yet. Long lines are not wrapped, which
// keeps columns made of blanks aligned.
QPlainTextEdit* NewMemo(QWidget* page)
{
    auto* memo = new QPlainTextEdit(page);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"));
    // The font configuration picks a fixed-pitch face where the named one is missing.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    memo->setFont(font);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    return memo;
}

// Reads hexadecimal digits and makes the colour opaque: "336699" and "80336699" both give
// 0xFF336699. Text that is empty or not hexadecimal gives an invalid colour, which data() turns
// into "no colour set".
QColor ArgbColor(const QString& argb)
{
    bool ok = false;
    const uint v = argb.toUInt(&ok, 16);
    if (!ok || argb.isEmpty()) return QColor();
    return QColor::fromRgb(argb.size() > 6 ? QRgb(v | 0xFF000000u) : QRgb(0xFF000000u | v));
}

// Numbers go to the right and other kinds to the left unless the style names one of the alignments
// tested here; another name, such as "justify", keeps that default. Vertically the default is the
// bottom.
Qt::Alignment AlignmentOf(const TCellStyle& s, const TCell& cell)
{
    Qt::Alignment h = cell.Kind == TCellKind::Number ? Qt::AlignRight : Qt::AlignLeft;
    if (s.HorizontalAlignment == QLatin1String("center") || s.HorizontalAlignment == QLatin1String("centerContinuous"))
        h = Qt::AlignHCenter;
    else if (s.HorizontalAlignment == QLatin1String("right"))
        h = Qt::AlignRight;
    else if (s.HorizontalAlignment == QLatin1String("left"))
        h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignBottom;
    if (s.VerticalAlignment == QLatin1String("center"))
        v = Qt::AlignVCenter;
    else if (s.VerticalAlignment == QLatin1String("top"))
        v = Qt::AlignTop;
    return h | v;
}

// The model must be the one the view shows. It is reset first, so that the view knows the sheet's
// rows and columns before spans and sizes are set on them. Without a sheet the old spans are still
// removed.
void ShowSheet(QTableView& view, TWorkSheetModel& model)
{
    model.Reset();
    view.clearSpans();
    const TWorkSheet* sheet = model.Current();
    if (!sheet) return;
    // Both corners belong to the merged area, hence the + 1: rows 2 to 4 span three rows.
    for (const TCellArea& m : sheet->Merges)
        view.setSpan(m.Top, m.Left, m.Bottom - m.Top + 1, m.Right - m.Left + 1);
    const int charWidth = view.fontMetrics().horizontalAdvance(u'0');
    for (int c = 0; c < model.columnCount(); ++c) {
        // Widths are given in characters, plus 5 pixels. With a '0' of 7 pixels, 12.5 characters
        // give 92 pixels, and a column without an entry gets 9 * 7 + 5 = 68.
        const auto w = sheet->ColumnWidths.find(c);
        view.setColumnWidth(c, w == sheet->ColumnWidths.end() ? 9 * charWidth + 5
                                                              : static_cast<int>(w->second * charWidth + 5));
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        const auto h = sheet->RowHeights.find(r);
        // Heights are points, turned into pixels at 96 per inch and rounded: 15 points give 20,
        // the same as the default row height set in NewGrid.
        if (h != sheet->RowHeights.end()) view.setRowHeight(r, static_cast<int>(h->second * 96 / 72 + 0.5));
    }
}

QTableView* NewGrid(QWidget* page, TWorkSheetModel* model)
{
    auto* view = new QTableView(page);
    view->setModel(model);
    view->verticalHeader()->setDefaultSectionSize(20);
    // A cell shows its first line, as a spreadsheet does.
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    return view;
}

} // namespace

// ---- TExportHtmlBrowser ----

TExportHtmlBrowser::TExportHtmlBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // With this off, a click on a link leaves the page as it is and merely emits a signal.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

// Must not call the base class, which would read the resource. The empty result means that there
// is no data, so images and style sheets stay out. The list of requests grows with every refresh.
QVariant TExportHtmlBrowser::loadResource(int, const QUrl& name)
{
    FRequests << name;
    return QVariant();
}

// ---- TWorkSheetModel ----

TWorkSheetModel::TWorkSheetModel(const TWorkbook& book, QObject* parent) : QAbstractTableModel(parent), FBook(book) {}

// The index is checked on each call because a run can change the number of sheets behind the
// model. The result is null for an empty book, and the pointer must not be kept across a run.
const TWorkSheet* TWorkSheetModel::Current() const
{
    return FSheet >= 0 && FSheet < static_cast<int>(FBook.Sheets.size()) ? &FBook.Sheets[static_cast<std::size_t>(FSheet)]
                                                                         : nullptr;
}

// Takes any index; one outside the book makes Current return null and the table empty.
void TWorkSheetModel::SetSheet(int sheet)
{
    beginResetModel();
    FSheet = sheet;
    endResetModel();
}

// For a workbook whose contents changed under the same index: the views drop what they know and
// ask again.
void TWorkSheetModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// Leaves ten spare rows and shows at least 30: 5 used rows give 30, 25 give 35. A valid parent
// gives 0, since cells of a table have no children.
int TWorkSheetModel::rowCount(const QModelIndex& parent) const
{
    const TWorkSheet* s = Current();
    return parent.isValid() || !s ? 0 : qMax(s->RowCount() + 10, 30);
}

// Two spare columns and at least ten: 9 used columns give 11.
int TWorkSheetModel::columnCount(const QModelIndex& parent) const
{
    const TWorkSheet* s = Current();
    return parent.isValid() || !s ? 0 : qMax(s->ColumnCount() + 2, 10);
}

// Where the sheet has no cell, every role stays empty and the view draws its default.
QVariant TWorkSheetModel::data(const QModelIndex& index, int role) const
{
    const TWorkSheet* s = Current();
    const TCell* cell = s ? s->Cell(index.row(), index.column()) : nullptr;
    if (!cell) return QVariant();
    // A style index outside the workbook's list counts as no style instead of being read.
    const TCellStyle* style = cell->Style >= 0 && cell->Style < static_cast<int>(FBook.CellStyles.size())
                                  ? &FBook.CellStyles[static_cast<std::size_t>(cell->Style)]
                                  : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        switch (cell->Kind) {
        // Fifteen significant digits hide the rounding of binary fractions: 0.1 + 0.2 shows as
        // 0.3.
        case TCellKind::Number: return QString::number(cell->Number, 'g', 15);
        case TCellKind::Boolean: return cell->Number != 0 ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
        case TCellKind::Empty: return QVariant();
        default: return cell->Text;
        }
    case Qt::FontRole: {
        if (!style) return QVariant();
        // Starts from the application's font, so a style without a name or size keeps the default
        // for that part.
        QFont f;
        if (!style->FontName.isEmpty()) f.setFamily(style->FontName);
        if (style->FontSize > 0) f.setPointSizeF(style->FontSize);
        f.setBold(style->Bold);
        f.setItalic(style->Italic);
        f.setUnderline(style->Underline);
        return f;
    }
    case Qt::ForegroundRole: {
        const QColor c = style ? ArgbColor(style->FontColor) : QColor();
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor c = style ? ArgbColor(style->FillColor) : QColor();
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // Without a style the view's own alignment applies, even to numbers.
        return style ? QVariant(int(AlignmentOf(*style, *cell))) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TWorkSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QVariant();
    // Sections count from 0 and labels from 1, so the first row is headed 1.
    return orientation == Qt::Horizontal ? GetColumnCharacters(section + 1) : QString::number(section + 1);
}

// ---- TFormExportViewer ----

TFormExportViewer::TFormExportViewer(QWidget* owner) : TFormDevavu(owner)
{
    resize(700, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(this);
    ActionSave = ToolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), Translate("Speichern"));
    ActionSaveAs = ToolBar->addAction(style()->standardIcon(QStyle::SP_DriveFDIcon), Translate("Speichern unter"));
    ActionRefresh = ToolBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), Translate("Aktualisieren"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(ToolBar);
    PageControl = new QTabWidget(this);
    // The pages get neither parent nor layout here: addTab takes them over, and the subclass's
    // constructor adds the layout. The result has to stay the second tab, as TFormExportXLS
    // renames it by index 1.
    PageTemplate = new QWidget;
    PageResult = new QWidget;
    PageControl->addTab(PageTemplate, Translate("Vorlage"));
    PageControl->addTab(PageResult, Translate("Exportergebnis"));
    layout->addWidget(PageControl, 1);
    StatusBar = new TKeldxStatusBar(this);
    StatusBar->AddPanel(600);
    layout->addWidget(StatusBar);
    connect(ActionSave, &QAction::triggered, this, [this] { Save(); });
    connect(ActionSaveAs, &QAction::triggered, this, [this] { SaveAs(); });
    // Refresh is virtual and called on the click, so the subclass's version runs.
    connect(ActionRefresh, &QAction::triggered, this, [this] { Refresh(); });
    OpenViewers() << this;
}

TFormExportViewer::~TFormExportViewer()
{
    // The QPointer in the list is cleared in the base class destructors, which run after this
    // body, so the entry still equals this and is found.
    OpenViewers().removeAll(this);
}

void TFormExportViewer::SetTemplate(std::unique_ptr<TExportTemplate> t)
{
    FTemplate = std::move(t);
    // The sink has to be in place before RefreshAll, because that already runs the export. A null
    // template is allowed and leaves the viewer without a result.
    if (FTemplate) FTemplate->SetRunErrorSink([this](const QString& error) { StatusBar->Panel(0)->setText(error); });
    RefreshAll();
}

void TFormExportViewer::RunExport()
{
    if (!FTemplate) return;
    // Removes the error of the previous run, which would otherwise remain after a run that reports
    // none.
    StatusBar->Panel(0)->clear();
    FTemplate->Process();
}

bool TFormExportViewer::Save()
{
    // SaveAs calls back into Save, but with a name set, so the two do not call each other
    // endlessly.
    if (FFileName.isEmpty()) return SaveAs();
    QString error;
    if (SaveResult(FFileName, error)) return true;
    KelMessageDlg(MxFormat(Translate("Die Datei %s konnte nicht gespeichert werden."), {FFileName}), mtError,
                  MsgButtons({mbOK}), 0);
    return false;
}

bool TFormExportViewer::SaveAs()
{
    TFileRequest request;
    request.kind = TFileRequest::fkSave;
    request.Filter = FSaveFilter;
    request.DefaultExt = FSaveExt;
    request.FileName = FFileName;
    if (!UiService().ChooseFile(request) || request.FileName.isEmpty()) return false;
    // Stored before writing because Save reads it. It stays set when the writing fails, so the
    // next Save tries the same name.
    FFileName = request.FileName;
    return Save();
}

void TFormExportViewer::ShowCentred()
{
    if (const QScreen* screen = QApplication::primaryScreen()) {
        // Measures with the window frame and centres within the area that task bars leave free.
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    show();
}

// ---- TFormExportTxt ----

TFormExportTxt::TFormExportTxt(QWidget* owner) : TFormExportViewer(owner)
{
    setWindowTitle(Translate("DEVAVU Text Export"));
    MemoTemplate = NewMemo(PageTemplate);
    MemoResult = NewMemo(PageResult);
    FSaveFilter = Translate("Text-Dateien (*.txt)|*.txt|Alle Dateien(*:*)|*.*");
    FSaveExt = QStringLiteral("txt");
}

// Null when there is no template or one of another class, so callers have to check.
TAsciiExpTemplate* TFormExportTxt::AsciiTemplate() const
{
    return dynamic_cast<TAsciiExpTemplate*>(Template());
}

bool TFormExportTxt::AcceptsTemplate(const TExportTemplate& t) const
{
    return dynamic_cast<const TAsciiExpTemplate*>(&t) != nullptr;
}

void TFormExportTxt::RefreshAll()
{
    // The template's lines are those the run read.
    RefreshExport();
    RefreshTemplateText();
}

void TFormExportTxt::RefreshTemplateText()
{
    const TAsciiExpTemplate* t = AsciiTemplate();
    MemoTemplate->setPlainText(t ? t->TempFile().join(u'\n') : QString());
}

// The refresh button comes here directly and leaves the template page alone; RefreshAll renews
// both.
void TFormExportTxt::RefreshExport()
{
    RunExport();
    const TAsciiExpTemplate* t = AsciiTemplate();
    MemoResult->setPlainText(t ? t->ExpFile().join(u'\n') : QString());
}

bool TFormExportTxt::SaveResult(const QString& fileName, QString& error)
{
    const TAsciiExpTemplate* t = AsciiTemplate();
    if (!t) return false;
    // Saves the memo's text, not the template's lines, so changes typed on the result page reach
    // the file.
    QString text = MemoResult->toPlainText();
    // The lines were joined without a final break, so one is added: "a" and "b" become "a\nb\n".
    // An empty result stays an empty file.
    if (!text.isEmpty()) text += u'\n';
    return WriteFileAtomically(fileName, t->Encoded(text), error);
}

// ---- TFormExportHtml ----

TFormExportHtml::TFormExportHtml(QWidget* owner) : TFormExportTxt(owner)
{
    setWindowTitle(Translate("DEVAVU HTML Export"));
    FSaveFilter = Translate("Html-Dateien (*.html; *.htm)|*.html;*.htm|Alle Dateien (*.*)|*.*");
    FSaveExt = QStringLiteral("html");
    // The result page shows the page instead of its text.
    delete MemoResult;
    // RefreshExport and SaveResult, which use the memo in the base class, are overridden here. Any
    // other base method that touches MemoResult would meet this null pointer.
    MemoResult = nullptr;
    Browser = new TExportHtmlBrowser(PageResult);
    // Uses the layout that NewMemo gave the page; deleting the memo took it out of there.
    PageResult->layout()->addWidget(Browser);
}

void TFormExportHtml::RefreshExport()
{
    RunExport();
    const TAsciiExpTemplate* t = AsciiTemplate();
    WBLoadHTML(Browser, t ? t->ExpFile().join(u'\n') : QString());
}

bool TFormExportHtml::SaveResult(const QString& fileName, QString& error)
{
    const TAsciiExpTemplate* t = AsciiTemplate();
    // Writes the template's own bytes, because the browser holds only its reading of the markup.
    return t && WriteFileAtomically(fileName, t->ResultBytes(), error);
}

// ---- TFormExportXLS ----

TFormExportXLS::TFormExportXLS(QWidget* owner) : TFormExportViewer(owner)
{
    setWindowTitle(Translate("DEVAVU Excel Export"));
    ActionSave->setToolTip(Translate("Datei speichern"));
    ActionSaveAs->setToolTip(Translate("Datei speichern unter"));
    ActionRefresh->setToolTip(Translate("Export aktualisieren"));
    PageControl->setTabText(1, Translate("Ergebnis"));
    // The models refer to the viewer's workbooks, so they serve for every run and need just a
    // reset afterwards.
    FTemplateModel = new TWorkSheetModel(FTemplateBook, this);
    FResultModel = new TWorkSheetModel(FResultBook, this);
    GridTemplate = NewGrid(PageTemplate, FTemplateModel);
    auto* tl = new QVBoxLayout(PageTemplate);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(GridTemplate);
    GridResult = NewGrid(PageResult, FResultModel);
    ResultSheets = new QTabBar(PageResult);
    ResultSheets->setShape(QTabBar::RoundedSouth);
    auto* rl = new QVBoxLayout(PageResult);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    rl->addWidget(GridResult, 1);
    rl->addWidget(ResultSheets);
    connect(ResultSheets, &QTabBar::currentChanged, this, [this](int i) {
        // The index is -1 when the bar has no tabs. A sheet already shown needs no second build.
        if (i < 0 || i == FResultModel->Sheet()) return;
        FResultModel->SetSheet(i);
        ShowSheet(*GridResult, *FResultModel);
    });
    // Without the tab bar the user sees the result page alone, though the template grid is filled
    // as well.
    PageControl->tabBar()->hide();
    PageControl->setCurrentWidget(PageResult);
    // The result is written as an Office Open XML workbook, whatever the name ends with.
    FSaveFilter = Translate("Excel-Arbeitsmappe(*.xlsx)|*.xlsx|Alle Dateien (*.*)|*.*");
    FSaveExt = QStringLiteral("xlsx");
}

TFormExportXLS::~TFormExportXLS()
{
    // The template points into this viewer's workbooks.
    FreeTemplate();
}

TExcelExpTemplate* TFormExportXLS::ExcelTemplate() const
{
    return dynamic_cast<TExcelExpTemplate*>(Template());
}

bool TFormExportXLS::AcceptsTemplate(const TExportTemplate& t) const
{
    return dynamic_cast<const TExcelExpTemplate*>(&t) != nullptr;
}

// The workbooks must be handed over before the run, since the template fills them. Without an
// Excel template the grids show the books as they are.
void TFormExportXLS::RefreshTable()
{
    if (TExcelExpTemplate* t = ExcelTemplate()) {
        t->SetTempSSB(&FTemplateBook);
        t->SetResSSB(&FResultBook);
    }
    RunExport();
    ShowSheets();
}

void TFormExportXLS::ShowSheets()
{
    // Removing and adding tabs changes the current index, and the handler would then build the
    // grid for a half-filled bar.
    const QSignalBlocker block(ResultSheets);
    while (ResultSheets->count() > 0) ResultSheets->removeTab(0);
    for (const TWorkSheet& s : FResultBook.Sheets) ResultSheets->addTab(s.Name);
    // The last sheet is the one the run wrote last.
    const int shown = qMax(0, static_cast<int>(FResultBook.Sheets.size()) - 1);
    // Three sheets give index 2. An empty book gives 0, for which the model finds no sheet and
    // stays empty.
    ResultSheets->setCurrentIndex(shown);
    ResultSheets->setVisible(FResultBook.Sheets.size() > 1);
    // Set here by hand, as the blocked signal does not reach the handler that would do it.
    FResultModel->SetSheet(shown);
    FTemplateModel->SetSheet(0);
    ShowSheet(*GridTemplate, *FTemplateModel);
    ShowSheet(*GridResult, *FResultModel);
}

// Needs no template, since the result lies in the viewer's own workbook.
bool TFormExportXLS::SaveResult(const QString& fileName, QString& error)
{
    return FResultBook.SaveToFile(XlsxFileName(fileName), error);
}

// ---- the seam ----

void ShowExportResult(std::unique_ptr<TExportTemplate> t, TEExportTemplateKind kind)
{
    if (!t) return;
    TFormExportViewer* viewer = nullptr;
    if (kind == etkExcel)
        viewer = new TFormExportXLS;
    else if (kind == etkHtml)
        viewer = new TFormExportHtml;
    else
        viewer = new TFormExportTxt;
    if (kind == etkXml) viewer->SetSaveFilter(Translate("XML-Dateien (*.xml)|*.xml|Alle Dateien (*.*)|*.*"), QStringLiteral("xml"));
    // Asked before the template is moved, so on refusal t still owns it and frees it on return.
    if (!viewer->AcceptsTemplate(*t)) {
        delete viewer;
        return;
    }
    // The viewer has no owner, so closing it is what frees it, together with its template.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setModal(false);
    // The export runs here, before the window appears, so it opens with its pages filled.
    viewer->SetTemplate(std::move(t));
    viewer->ShowCentred();
}

void CloseExportViewers()
{
    // Works on a copy, because each destructor takes its viewer out of the shared list. If a
    // viewer has gone in the meantime its pointer is null, and deleting that does nothing.
    const QList<QPointer<TFormExportViewer>> open = OpenViewers();
    for (const QPointer<TFormExportViewer>& v : open) delete v.data();
}
