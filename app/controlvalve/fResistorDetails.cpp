/*
 * Builds a dialog around a client dataset and a grid that shows it. The constructor makes the
 * bars, the grid and the button panel; InitResistors then fills the dataset once the widgets
 * exist, locks it again and fits the window to the result. Saving and copying both take their
 * content from the grid through GridTableOf, so they need no access to the calculation any more.
 * Closing the window and ending the dialog both pass through SaveToolbars, which stores the bar
 * layout a single time.
 */
#include "app/controlvalve/fResistorDetails.h"

#include <QTreeWidget>

#include "calcui/ui/DescriptionListAdapters.h"
#include "controls/ui/DataSetGrid.h"
#include "controls/ui/GridExport.h"
#include "controls/ui/KelBars.h"
#include "cvlists/CVDescriptionListViews.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "physics/CMResistor.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

TFormResistorDetails::TFormResistorDetails(QWidget* owner) : TFormDevavu(owner)
{
    setObjectName(QStringLiteral("FormResistorDetails"));
    setWindowTitle(Translate("Widerstandsstrukturen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("BarWerkzeugleiste"));
    FToolBar->setWindowTitle(QStringLiteral("Werkzeugleiste"));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FActionSave = new QAction(Translate("Speichern als..."), this);
    FActionSave->setObjectName(QStringLiteral("ActionSave"));
    FActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FActionSave->setToolTip(Translate("Werte der Tabelle speichern"));
    FActionClipboard = new QAction(Translate("Kopieren"), this);
    FActionClipboard->setObjectName(QStringLiteral("ActionClipboard"));
    FActionClipboard->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    FActionClipboard->setToolTip(Translate("Alle Werte in die Zwischenablage kopieren"));
    // The actions are added to the window as well as to the toolbar, because Qt fires a shortcut
    // only through a visible widget that holds the action. Ctrl+S and Ctrl+Alt+C therefore keep
    // working when the toolbar is hidden.
    for (QAction* a : {FActionSave, FActionClipboard}) {
        a->setShortcutContext(Qt::WindowShortcut);
        FToolBar->addAction(a);
        addAction(a);
    }
    layout->addWidget(FToolBar);

    FGrid = new TGridTableView(this);
    FGrid->setObjectName(QStringLiteral("Grid"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    FPopup = new QMenu(this);
    FPopup->addAction(FActionSave);
    FPopup->addAction(FActionClipboard);
    // For a scroll area Qt reports this position in viewport coordinates, so it is mapped through
    // the viewport. Mapping through the grid itself would shift the menu by the frame and the
    // header.
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FPopup->popup(FGrid->viewport()->mapToGlobal(p)); });
    layout->addWidget(FGrid, 1);

    FButtonPanel = new QWidget(this);
    auto* buttons = new QHBoxLayout(FButtonPanel);
    buttons->setContentsMargins(6, 6, 6, 6);
    buttons->addStretch();
    FButtonOk = new QPushButton(Translate("Ok"), FButtonPanel);
    FButtonOk->setDefault(true);
    buttons->addWidget(FButtonOk);
    layout->addWidget(FButtonPanel);

    connect(FActionSave, &QAction::triggered, this, &TFormResistorDetails::ActionSaveExecute);
    connect(FActionClipboard, &QAction::triggered, this, &TFormResistorDetails::ActionClipboardExecute);
    connect(FButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    FBarManager = new TKeldxBarManager(this);
    // The original captions are stored before TranslateCaptions works on them, and the user's
    // saved layout is loaded last, over the finished bars.
    FBarManager->StoreOriginalCaptions();
    FBarManager->TranslateCaptions();
    FBarManager->LoadFromDEVAVURegistry(RegKeyName(), MainOptions().MenuStyle());
    resize(620, 300);
}

// FCDS is a member and is destroyed right after this body, while the grid is a child widget that
// lives until the base class destructor deletes it. Without the detachment the grid would for that
// time point to a dataset that is gone.
TFormResistorDetails::~TFormResistorDetails()
{
    // The grid lets go of the dataset before the dataset goes.
    if (FGrid) FGrid->SetDataSet(nullptr);
}

QString TFormResistorDetails::SaveFilter()
{
    // Pairs of description and pattern, separated by bars. SaveTable picks the format from the
    // file extension alone, so a new entry here also needs a branch there.
    return Translate("Excel-Datei") + QStringLiteral("|*.xls|") + Translate("HTML-Datei") +
           QStringLiteral("|*.htm|") + Translate("Text-Datei") + QStringLiteral("|*.txt|") +
           Translate("XML-Datei") + QStringLiteral("|*.xml");
}

// The vector gives just the number of rows; the cell contents come from listView by row index. The
// list view must therefore already stand for the same resistors in the same order.
void TFormResistorDetails::InitResistors(const QString& identifier, tDescriptionListViewResistor& listView,
                                         const std::vector<std::unique_ptr<tAResistor>>& resistors,
                                         const QString& kvCaption)
{
    FIdentifier = identifier;
    // Set before FillCDS, so that the caption is in place when the list view is handed over.
    listView.SetKvCaption(kvCaption);
    FCDS.SetReadOnly(false);
    FillCDS(listView, &FCDS, FGrid);
    for (int r = 0; r < int(resistors.size()); ++r) {
        FCDS.Insert();
        for (int c = 0; c < listView.GetCount(); ++c) {
            if (!listView.GetColumnVisible(c)) continue;
            // Fields are named after the column index in the list view, not after the position on
            // screen: with column 1 hidden, column 2 is still "F2".
            TField* field = FCDS.FieldByName(QStringLiteral("F%1").arg(c));
            if (!field) continue;
            const TFieldType type = listView.GetColumnType(c);
            if (type == ftFloat || type == ftExtended) {
                // A value that is not available leaves the cell empty instead of showing a number.
                // Others are cut to four significant digits, so 12.3456 is stored as 12.35, and
                // exports and copies start from the rounded value.
                const Extended v = listView.GetValueEntry(c, r);
                if (IsNA(v))
                    field->Clear();
                else
                    field->SetValue(TFieldValue(RoundSignificant(v, 4)));
            } else if (type == ftInteger) {
                // The list view delivers integers as floating point too. NA has to be sorted out
                // before llround, which has no meaningful result for a value that is not a number.
                const Extended v = listView.GetValueEntry(c, r);
                if (IsNA(v))
                    field->Clear();
                else
                    field->SetValue(TFieldValue(qint64(std::llround(double(v)))));
            } else {
                field->SetAsString(listView.GetEntry(c, r));
            }
        }
        FCDS.Post();
    }
    FCDS.SetReadOnly(true);
    // The index is set after the last Post, so the rows end up ordered by the first field rather
    // than by the order of insertion. Without fields there is nothing to sort by.
    if (FCDS.FieldCount() > 0) FCDS.SetIndexFieldNames(FCDS.Fields(0)->FieldName());
    FCDS.First();
    if (FCDS.RecordCount() > 0) {
        FGrid->DataModel()->SetCurrentRow(0);
        FGrid->selectRow(0);
    }
    FGrid->scrollToTop();

    // As wide as the shown columns, so that no row hides behind a scroll bar.
    int columns = 2 * FGrid->frameWidth() + FGrid->verticalScrollBar()->sizeHint().width();
    if (!FGrid->verticalHeader()->isHidden()) columns += FGrid->verticalHeader()->width();
    // Hidden columns take no room, so their widths are left out of the sum.
    for (int c = 0; c < FGrid->ItemCount(); ++c)
        if (FGrid->ItemVisible(c)) columns += FGrid->ItemWidth(c);

    const int rowHeight = FGrid->verticalHeader()->defaultSectionSize();
    // One row more than there are records makes room for the column header: three resistors at 24
    // pixels a row need 96 pixels, plus button panel, toolbar and 3 pixels.
    const int wanted = rowHeight * (FCDS.RecordCount() + 1) + FButtonPanel->sizeHint().height() +
                       FToolBar->sizeHint().height() + 3;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Two thirds of the screen at most, so 720 of 1080 pixels. Without a screen the wanted size
    // itself is the limit.
    const int limit = screen ? screen->geometry().height() / 3 * 2 : wanted;
    const int widthLimit = screen ? screen->geometry().width() / 3 * 2 : columns;
    // The window grows to fit the columns but never shrinks below its present width, even where
    // that exceeds the limit.
    const int shownWidth = std::max(width(), std::min(columns, widthLimit));
    // Columns wider than the window bring a scroll bar, which must not cover the last row.
    const int scrollBar = columns > shownWidth ? FGrid->horizontalScrollBar()->sizeHint().height() : 0;
    // The grid may be as low as the rule makes it: one row for a calculation without resistors.
    FGrid->setMinimumSize(120, std::max(1, rowHeight + scrollBar - 3));
    resize(shownWidth, std::min(wanted + scrollBar, limit));
}

void TFormResistorDetails::ActionSaveExecute()
{
    TFileRequest request;
    request.kind = TFileRequest::fkSave;
    request.Filter = SaveFilter();
    request.DefaultExt = QStringLiteral("*.xls");
    request.FileName = ValidFileName(FIdentifier);
    // A cancelled dialog ends here and nothing is written. Otherwise the request carries the
    // chosen name back.
    if (!UiService().ChooseFile(request)) return;
    SaveTable(request.FileName);
}

void TFormResistorDetails::SaveTable(const QString& fileName)
{
    // The suffix is what follows the last dot, compared without regard to case: "a.b.Htm" gives
    // ".HTM". A name without a suffix gives ".", matches no branch and ends in the message below.
    const QString suffix = QFileInfo(fileName).suffix();
    const QString ext = QStringLiteral(".") + suffix.toUpper();
    TGridExportKind kind;
    if (ext == QLatin1String(".HTML") || ext == QLatin1String(".HTM")) {
        kind = TGridExportKind::Html;
    } else if (ext == QLatin1String(".XLS") || ext == QLatin1String(".XLSX")) {
        kind = TGridExportKind::Spreadsheet;
    } else if (ext == QLatin1String(".TXT")) {
        kind = TGridExportKind::Text;
    } else if (ext == QLatin1String(".XML")) {
        kind = TGridExportKind::Xml;
    } else {
        KelMessageDlg(MxFormat(Translate("Die Dateiendung %s wird nicht unterstuetzt."),
                               {suffix.isEmpty() ? QString() : u'.' + suffix}),
                      mtError, MsgButtons({mbOK}), 0);
        return;
    }
    // ".xls" is written as ".xlsx": a file the user did not name is replaced only when the user agrees.
    const QString target = GridExportFileName(fileName, kind);
    // The question is asked only when the written name differs from the chosen one and that file
    // exists, for example "a.xls" chosen while "a.xlsx" is there.
    if (target != fileName && QFileInfo::exists(target) &&
        KelMessageDlg(Translate("Die Datei %1 existiert bereits. Soll sie ersetzt werden?").arg(target),
                      mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    QString error;
    if (!ExportGrid(GridTableOf(*FGrid, windowTitle()), fileName, kind, error))
        KelMessageDlg(MxFormat(Translate("Die Datei [%s] kann nicht geschrieben werden."),
                               {GridExportFileName(fileName, kind)}) +
                          QStringLiteral("\r") + error,
                      mtError, MsgButtons({mbOK}), 0);
}

void TFormResistorDetails::ActionClipboardExecute()
{
    UiService().SetClipboardText(GridTabText(GridTableOf(*FGrid), false));
}

void TFormResistorDetails::SaveToolbars()
{
    // Closing the window can lead on to done, so both handlers may run for one closing. The flag
    // makes the second call do nothing.
    if (FToolbarsSaved) return;
    FToolbarsSaved = true;
    FBarManager->SaveToDEVAVURegistry();
}

void TFormResistorDetails::closeEvent(QCloseEvent* event)
{
    SaveToolbars();
    TFormDevavu::closeEvent(event);
}

void TFormResistorDetails::done(int result)
{
    // Ok reaches this method through accept without a close event, so the layout has to be saved
    // here too.
    SaveToolbars();
    TFormDevavu::done(result);
}
