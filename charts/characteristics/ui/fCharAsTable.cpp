/*
 * Builds the value table by moving the characteristics window's ruler through a row of travels and
 * noting the display text of each listed item at each stop. FillTable links the document,
 * FillCheckListBox picks the item names by the document's detail switch, and Calculate does the
 * run and fills the grid, in that order, since each step reads what the one before it set. The
 * grid is then the single source for the clipboard text, the saved file and the printed table. An
 * up-to-date flag tells showEvent whether a new run is due.
 */
#include "charts/characteristics/ui/fCharAsTable.h"

#include "app/controlvalve/fResistorDetails.h"
#include "calc/document/SuperCalcModule.h"
#include "controls/ui/GridExport.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/modules/WatchDog.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcNumContainer.h"
#include "charts/characteristics/PQRuler.h"
#include "charts/characteristics/ui/fPressureCurves.h"
#include "charts/characteristics/ui/fRulerPos.h"
#include "controls/GreekText.h"
#include "controls/ui/KelBars.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>

namespace {

// Caption markup ("<deg>", "<rho>") as the letters it stands for.
QString Plain(const QString& text)
{
    QString out;
    for (const TGreekRun& run : GreekRuns(text)) out += run.Text;
    return out;
}

// Null without a document, without the item or when the item has another type. The callers then
// treat the table as showing few details.
TCustomCalcMultiSwitch* PrintTable(TSuperCalcModule* doc)
{
    return doc && doc->HasCalcItem(QStringLiteral("PrintTable"))
               ? dynamic_cast<TCustomCalcMultiSwitch*>(doc->CalcItemByName(QStringLiteral("PrintTable")))
               : nullptr;
}

} // namespace

TFormCharAsTable::TFormCharAsTable(TFormPressureCurves* owner)
    : TFormDevavu(owner), FOwner(owner), FCalcSourceRuler(std::make_unique<TCalcSource>())
{
    setObjectName(QStringLiteral("FormCharAsTable"));
    setWindowTitle(Translate("Wertetabelle"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetRegKey(rkClassName);
    FCalcSourceRuler->SetName(QStringLiteral("CalcSourceRuler"));
    auto* column = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    // Each action belongs to the form and joins the tool bar at once, so the order of the calls
    // below is the order of the buttons.
    const auto action = [&](const char* name, const char* caption, const char* hint) {
        auto* a = new QAction(Translate(QLatin1String(caption)), this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(Translate(QLatin1String(hint)));
        bar->addAction(a);
        return a;
    };
    ActionSave = action("ActionSave", "Speichern als...", "Werte der Tabelle speichern");
    ActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionClipboard = action("ActionClipboard", "Kopieren", "Alle Werte in die Zwischenablage kopieren");
    ActionClipboard->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    ActionHighDetails = action("ActionHighDetails", "Details", "Alle Details anzeigen");
    ActionLowDetails = action("ActionLowDetails", "Details", "Wenig Details anzeigen");
    ActionAutoSize = action("ActionAutoSize", "AutoSize", "Spaltenbreite automatisch anpassen");
    ActionAutoSize->setCheckable(true);
    ActionActualize = action("ActionActualize", "Aktualisieren", "Wertetabelle aktualisieren");
    bar->addWidget(new QLabel(Translate("Schrittweite"), bar));
    FSteps = new QComboBox(bar);
    FSteps->setObjectName(QStringLiteral("dxBarComboSteps"));
    FSteps->addItems({QStringLiteral("10%"), QStringLiteral("15%"), QStringLiteral("20%"), QStringLiteral("25%")});
    // Index 3 is 25 %, as Step gives 10 + 5 * 3. The entries must stay in the order that Step
    // counts on, since only the index is passed on.
    FSteps->setCurrentIndex(3);
    bar->addWidget(FSteps);
    column->addWidget(bar);
    FGrid = new QTableWidget(this);
    FGrid->setObjectName(QStringLiteral("cxGrid1"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setTextElideMode(Qt::ElideRight);
    FGrid->verticalHeader()->hide();
    column->addWidget(FGrid, 1);
    auto* close = new QPushButton(Translate("Schliessen"), this);
    close->setDefault(true);
    column->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] { done(1); });
    // activated comes only when the user picks an entry, so Calculate may set the index itself
    // without starting another run.
    connect(FSteps, &QComboBox::activated, this, [this] { Calculate(); });
    connect(ActionActualize, &QAction::triggered, this, [this] { Calculate(); });
    // triggered, unlike toggled, is not sent by setChecked, so SetAutoSize can set the check mark
    // without being called again.
    connect(ActionAutoSize, &QAction::triggered, this, [this] { SetAutoSize(!fAutoSize); });
    connect(ActionHighDetails, &QAction::triggered, this, [this] { SetDetails(2); });
    connect(ActionLowDetails, &QAction::triggered, this, [this] { SetDetails(1); });
    connect(ActionClipboard, &QAction::triggered, this, [this] { UiService().SetClipboardText(TableText()); });
    connect(ActionSave, &QAction::triggered, this, [this] {
        TFileRequest request;
        request.kind = TFileRequest::fkSave;
        request.Filter = TFormResistorDetails::SaveFilter();
        request.DefaultExt = QStringLiteral("xlsx");
        // Without a linked control-valve document the proposed file name starts from an empty
        // text.
        request.FileName = ValidFileName(SCM() ? SCM()->GetIdentifier() : QString());
        if (UiService().ChooseFile(request)) SaveTable(request.FileName);
    });
    resize(700, 500);
    FBarManager = new TKeldxBarManager(this);
    // The bar manager comes after all actions exist and takes their original captions before the
    // stored settings are loaded.
    FBarManager->StoreOriginalCaptions();
    FBarManager->LoadFromDEVAVURegistry(RegKeyName(), MainOptions().MenuStyle());
}

void TFormCharAsTable::done(int result)
{
    FBarManager->SaveToDEVAVURegistry();
    TFormDevavu::done(result);
}

void TFormCharAsTable::SetAutoSize(bool value)
{
    fAutoSize = value;
    ActionAutoSize->setChecked(value);
    ApplyBestFit();
}

void TFormCharAsTable::ApplyBestFit()
{
    QHeaderView* head = FGrid->horizontalHeader();
    if (!fAutoSize) {
        // With auto size off the columns are fitted once to their contents, and the user can drag
        // them afterwards.
        head->setSectionResizeMode(QHeaderView::Interactive);
        FGrid->resizeColumnsToContents();
        return;
    }
    // The caption and unit columns keep their best width, the travels share the rest.
    head->setSectionResizeMode(QHeaderView::Stretch);
    // Before the first Calculate the grid has no columns, and a resize mode may be set only for a
    // section that exists, hence the minimum.
    for (int c = 0; c < std::min(2, FGrid->columnCount()); ++c)
        head->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

TFormCharAsTable::~TFormCharAsTable() { FCalcSourceRuler->SetLinkedCalcModule(nullptr); }

std::vector<int> TFormCharAsTable::Travels(int stepIndex)
{
    const int step = Step(stepIndex);
    // The list starts with 5 % and ends at 100 %. With step 15 the remainder of 100 is 10, which
    // gives 5, 10, 25, 40, 55, 70, 85, 100. With step 25 the remainder is 0, so one step is added
    // and the list is 5, 25, 50, 75, 100.
    std::vector<int> out{5};
    int h = 100 % step;
    // A start of 5 or less would repeat the first travel or fall below it and break the rising
    // order.
    if (h <= 5) h += step;
    for (; h <= 100; h += step) out.push_back(h);
    return out;
}

TCustomSCM3ControlValves* TFormCharAsTable::SCM() const
{
    return dynamic_cast<TCustomSCM3ControlValves*>(FCalcSourceRuler->GetLinkedCalcModule());
}

void TFormCharAsTable::FillTable(TSuperCalcModule* document)
{
    // The link comes first, because both calls below find the document through SCM().
    FCalcSourceRuler->SetLinkedCalcModule(document);
    FillCheckListBox();
    Calculate();
}

void TFormCharAsTable::SetToolButtonsEnabled()
{
    const TCustomCalcMultiSwitch* s = PrintTable(SCM());
    // Status 2 stands for all details. Only the button that would change the present state stays
    // enabled.
    const bool all = s && s->GetSwitchStatus() == 2;
    ActionLowDetails->setEnabled(all);
    ActionHighDetails->setEnabled(!all);
}

void TFormCharAsTable::FillCheckListBox()
{
    SetToolButtonsEnabled();
    fStringListShowCalcItems.clear();
    TSuperCalcModule* doc = SCM();
    // The list is already cleared here, so without a document or a ruler-values window the table
    // gets no rows.
    if (!doc || !FOwner || !FOwner->RulerPos()) return;
    const TCustomCalcMultiSwitch* s = PrintTable(doc);
    const bool all = s && s->GetSwitchStatus() == 2;
    for (TCalcNumContainer* c : FOwner->RulerPos()->Containers()) {
        // An item that throws is left out, and the others are still listed.
        try {
            const QString name = c->CalcItemName();
            // With all details on, names enter without a look at the document; Calculate drops
            // those it does not have. Otherwise only items of the low detail level are taken.
            if (all || (doc->HasCalcItem(name) && doc->CalcItemByName(name)->GetDetailLevel() == dlLow))
                fStringListShowCalcItems << name;
        } catch (const std::exception&) {
        }
    }
}

void TFormCharAsTable::SetDetails(int status)
{
    // The choice is written into the document's own switch, from which FillCheckListBox reads it
    // back. Without that switch the list is rebuilt with few details whatever the button was.
    if (TCustomCalcMultiSwitch* s = PrintTable(SCM())) {
        s->SetIsUsed(true);
        s->SetSwitchStatus(status);
    }
    FillCheckListBox();
    Calculate();
}

void TFormCharAsTable::Calculate()
{
    TSuperCalcModule* doc = SCM();
    // Leaving here keeps the up-to-date flag as it was, so a table still due is tried again when
    // it is next shown.
    if (!FOwner || !doc || !FOwner->Ruler()) return;
    if (FSteps->currentIndex() < 0) FSteps->setCurrentIndex(3);
    const int stepIndex = FSteps->currentIndex();
    const int step = Step(stepIndex);
    Charts::tPQRuler& ruler = *FOwner->Ruler();
    // The ruler goes back where it stood, however the computation ends.
    struct TBack
    {
        TFormPressureCurves& Owner;
        Extended H;
        TFormCharAsTable& Table;
        ~TBack()
        {
            // This can run while another exception is on its way, and one more leaving a
            // destructor would end the program, so failures in setting the ruler back are
            // swallowed.
            try {
                Owner.SetRulerH(double(H));
                Owner.Ruler()->DoActualizeValues();
            } catch (...) {
            }
            Table.FGrid->setEnabled(true);
            Table.fUpToDate = true;
        }
    } back{*FOwner, ruler.GetH(), *this};
    // Locals are destroyed in reverse order: the watchdog and cursor guards end first, then the
    // ruler goes back and the grid is enabled again.
    FGrid->setEnabled(false);
    TBusyCursorGuard busy;
    TWatchDogGuard watchDog(3);
    std::vector<TCalcItem*> items;
    FRowNames.clear();
    for (const QString& name : fStringListShowCalcItems) {
        try {
            if (!doc->HasCalcItem(name)) continue;
            TCalcItem* item = doc->CalcItemByName(name);
            const tDisplayState state = item->GetDisplayState();
            // Items in other display states get no row. Names and items are added together, so the
            // position in FRowNames is the grid row, which Cell relies on.
            if (state != dsNormal && state != dsReadOnly) continue;
            items.push_back(item);
            FRowNames << item->GetName();
        } catch (const std::exception&) {
        }
    }
    // The matrix as large as the item list.
    const std::vector<int> travels = Travels(stepIndex);
    // One text list per item, filled travel by travel. The grid is not touched until all travels
    // are done, so an exception on the way leaves the old contents standing.
    std::vector<QStringList> matrix(items.size());
    const TCalcParameter* qm = doc->HasCalcItem(QStringLiteral("Qm"))
                                   ? dynamic_cast<TCalcParameter*>(doc->CalcItemByName(QStringLiteral("Qm")))
                                   : nullptr;
    for (int nominal : travels) {
        // Each travel works the values out anew, so the watchdog is reset for each column and not
        // once for the whole table.
        WatchDog().Reset();
        int h = nominal;
        FOwner->SetRulerH(h);
        ruler.DoActualizeValues();
        // The highest whole percent at or below the travel, at most a step lower, with a flow.
        while (qm && IsNA(qm->GetValue()) && h - 1 > nominal - step) {
            --h;
            FOwner->SetRulerH(h);
            ruler.DoActualizeValues();
        }
        // The items hold the values of the present ruler position only, so their texts must be
        // taken before the ruler moves on.
        for (std::size_t j = 0; j < items.size(); ++j) matrix[j] << items[j]->GetDisplayText();
    }
    // Kept beside the grid because the step box may be changed later; Cell looks a travel up among
    // the columns really shown.
    FShownTravels = travels;
    FGrid->clear();
    FGrid->setColumnCount(int(travels.size()) + 2);
    FGrid->setRowCount(int(items.size()));
    QStringList headers{Translate("Bezeichnung"), Translate("Einheit")};
    for (int t : travels) headers << QStringLiteral("%1%").arg(t);
    FGrid->setHorizontalHeaderLabels(headers);
    for (std::size_t j = 0; j < items.size(); ++j) {
        const auto* p = dynamic_cast<const TCalcParameter*>(items[j]);
        // Items that are not parameters have no unit and show a dash.
        const QString cells[2] = {Plain(items[j]->GetHint(ahShort)), p ? Plain(p->GetUnitName()) : QStringLiteral("-")};
        for (int c = 0; c < 2; ++c) FGrid->setItem(int(j), c, new QTableWidgetItem(cells[c]));
        for (int k = 0; k < matrix[j].size(); ++k) {
            auto* cell = new QTableWidgetItem(matrix[j][k]);
            cell->setToolTip(matrix[j][k]);
            // The grid takes ownership of the cell. The travels start at column 2, behind caption
            // and unit.
            FGrid->setItem(int(j), k + 2, cell);
        }
        FGrid->item(int(j), 0)->setToolTip(Plain(items[j]->GetHint(ahAuto)));
    }
    // Only now do the columns have the contents their best width is measured from.
    ApplyBestFit();
}

TGridTable TFormCharAsTable::GridTable() const
{
    TGridTable table;
    table.Title = windowTitle();
    // Headings or cells not set yet become empty texts, so each row has as many cells as there are
    // captions.
    for (int c = 0; c < FGrid->columnCount(); ++c)
        table.Captions << (FGrid->horizontalHeaderItem(c) ? FGrid->horizontalHeaderItem(c)->text() : QString());
    for (int r = 0; r < FGrid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < FGrid->columnCount(); ++c) cells << (FGrid->item(r, c) ? FGrid->item(r, c)->text() : QString());
        table.Rows.push_back(cells);
    }
    return table;
}

bool TFormCharAsTable::SaveTable(const QString& fileName)
{
    return SaveGridTable(GridTable(), fileName);
}

QString TFormCharAsTable::Cell(const QString& item, int travel) const
{
    const int row = int(FRowNames.indexOf(item));
    const auto at = std::find(FShownTravels.begin(), FShownTravels.end(), travel);
    // An unknown item or a travel without a column gives an empty text. With the columns 5, 25,
    // 50, 75, 100 shown, travel 50 has index 2 and is read from grid column 4.
    if (row < 0 || at == FShownTravels.end()) return {};
    const QTableWidgetItem* cell = FGrid->item(row, int(at - FShownTravels.begin()) + 2);
    return cell ? cell->text() : QString();
}

QString TFormCharAsTable::TableText() const
{
    return GridTabText(GridTable());
}

void TFormCharAsTable::showEvent(QShowEvent* event)
{
    TFormDevavu::showEvent(event);
    // The flag is false until the first run and after SetUpToDate(false), so showing a current
    // table again costs no new run.
    if (!fUpToDate) {
        FillCheckListBox();
        Calculate();
    }
}

int TFormCharAsTable::ColumnCount() const { return FGrid->columnCount(); }

QString TFormCharAsTable::ColumnCaption(int column) const
{
    const QTableWidgetItem* head = FGrid->horizontalHeaderItem(column);
    return head ? head->text() : QString();
}

int TFormCharAsTable::ItemCount() const { return FGrid->rowCount(); }

QString TFormCharAsTable::ItemCaption(int item) const
{
    const QTableWidgetItem* cell = FGrid->item(item, 0);
    return cell ? cell->text() : QString();
}

QStringList TFormCharAsTable::ItemSubItems(int item) const
{
    QStringList cells;
    // Starts at 1 because column 0 is handed out by ItemCaption.
    for (int c = 1; c < FGrid->columnCount(); ++c) cells << (FGrid->item(item, c) ? FGrid->item(item, c)->text() : QString());
    return cells;
}
