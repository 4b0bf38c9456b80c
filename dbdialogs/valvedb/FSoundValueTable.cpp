/*
 * Edits the sound-level corrections of one series and state through a filtered cursor on the
 * database's correction table. The constructor builds the widgets and a small in-memory table of
 * standards; InitSoundValueTable then attaches the cursor, its filter, the lookup of standard
 * names, the columns and a listener, and must run before rows are worked on. New and deleted rows
 * go through that cursor. Closing posts a row still being edited, and the modal result tells the
 * caller whether to keep the changes.
 */
#include "dbdialogs/valvedb/FSoundValueTable.h"

#include "controls/ui/DataSetGrid.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "dbdialogs/valvedb/ValveDbButtons.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Id counts from 1 within each State, so a standard is identified by the pair and not by Id alone.
struct TSLCStandard
{
    int State;
    int Id;
    const char* Name;
};
constexpr TSLCStandard cStandards[] = {
    {1, 1, "VDMA 24422-05.79"},   {1, 2, "IEC 60534-8-4:1994"}, {1, 3, "IEC 60534-8-4:2005"},
    {2, 1, "VDMA 24422-05.79"},   {2, 2, "VDMA 24422-05.89"},   {2, 3, "IEC 60534-8-3:2000"},
    {2, 4, "ISA-75.17-1989"},
};

} // namespace

// Scans the table for the exact pair: (2, 4) gives "ISA-75.17-1989", while (1, 4) matches nothing
// and yields a null string.
QString TFormSoundValueTable::StandardName(int StateId, int StandardId)
{
    for (const auto& s : cStandards)
        if (s.State == StateId && s.Id == StandardId) return QString::fromLatin1(s.Name);
    return {};
}

TFormSoundValueTable::TFormSoundValueTable(QWidget* owner)
    : TFormDevavu(owner), FStandards(new TClientDataSet), FRows(new TClientDataSet)
{
    // The fields have to be defined before CreateDataSet, and AppendRecord below passes its values
    // in this same order.
    FStandards->FieldDefs().Add(QStringLiteral("StateID"), TFieldType::ftSmallint);
    FStandards->FieldDefs().Add(QStringLiteral("SLCStandardID"), TFieldType::ftSmallint);
    FStandards->FieldDefs().Add(QStringLiteral("StandardName"), TFieldType::ftString, 50);
    FStandards->CreateDataSet();
    for (const auto& s : cStandards)
        FStandards->AppendRecord({TFieldValue(s.State), TFieldValue(s.Id), TFieldValue(QString::fromLatin1(s.Name))});

    setObjectName(QStringLiteral("FormSoundValueTable"));
    setWindowTitle(Translate(QStringLiteral("Soundlevelkorrektur")));
    SetHelpFile(QStringLiteral("DEVAVU.CHM"));
    auto* layout = new QVBoxLayout(this);

    FActionNew = new QAction(Translate(QStringLiteral("Neue Reihe")), this);
    FActionNew->setToolTip(Translate(QStringLiteral("Eine neue Reihe einfuegen")));
    FActionNew->setShortcut(QKeySequence(Qt::Key_Insert));
    FActionDelete = new QAction(Translate(QStringLiteral("Reihe loeschen")), this);
    FActionDelete->setToolTip(Translate(QStringLiteral("Die ausgewaehlte Reihe loeschen")));
    FActionDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    FActionAutoSize = new QAction(QStringLiteral("AutoSize"), this);
    FActionAutoSize->setCheckable(true);
    connect(FActionNew, &QAction::triggered, this, &TFormSoundValueTable::NewRow);
    connect(FActionDelete, &QAction::triggered, this, &TFormSoundValueTable::DeleteRow);
    connect(FActionAutoSize, &QAction::triggered, this, [this](bool on) { SetAutoSize(on); });

    FToolBar = new QToolBar(Translate(QStringLiteral("Bearbeiten")), this);
    FToolBar->addAction(FActionNew);
    FToolBar->addAction(FActionDelete);
    FToolBar->addAction(FActionAutoSize);
    layout->addWidget(FToolBar);

    FGrid = new TGridTableView(this);
    FGrid->setObjectName(QStringLiteral("GridSoundValues"));
    FGrid->setTextElideMode(Qt::ElideRight);
    FGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FGrid->addAction(FActionNew);
    FGrid->addAction(FActionDelete);
    layout->addWidget(FGrid, 1);

    AddOkCancel(this, layout, FButtonOk, FButtonCancel);
    // The result is read from the button's property at the click, not fixed here, so
    // InitSoundValueTable can still change what Ok returns.
    connect(FButtonOk, &QPushButton::clicked, this, [this] { done(FButtonOk->property("result").toInt()); });
    connect(FButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    FButtonOk->setProperty("result", int(mrOk));
    resize(760, 320);
}

TFormSoundValueTable::~TFormSoundValueTable()
{
    // The grid is a child widget, deleted by the base class after the members are gone, so it must
    // let go of FRows before the unique_ptr destroys it.
    FGrid->SetDataSet(nullptr);
    // Zero means that no listener was registered, as when InitSoundValueTable was not called or
    // found no data module.
    if (FListener) FRows->RemoveListener(FListener);
}

void TFormSoundValueTable::InitSoundValueTable(int SeriesId, int StateId, bool ReadOnly)
{
    fSID = SeriesId;
    fStateID = StateId;
    TDataModuleVDB* vdb = DataModuleVDB();
    if (!vdb) return;
    FRows->CloneCursor(vdb->COVSoundLevelSeries(), true);
    // The filter holds series and state constant, so the visible order is by standard and then by
    // x.
    FRows->SetIndexFieldNames(QStringLiteral("SeriesID;StateID;SLCStandardID;x"));
    FRows->SetFilter(QStringLiteral("SeriesID=%1 and  StateID=%2").arg(SeriesId).arg(StateId));
    FRows->SetFiltered(true);
    // The lookup matches SLCStandardID alone. Without this filter id 2 would fit both the IEC row
    // of state 1 and the VDMA row of state 2.
    FStandards->SetFilter(QStringLiteral("StateID=%1").arg(StateId));
    FStandards->SetFiltered(true);
    FRows->AddLookupField(QStringLiteral("Standard"), TFieldType::ftString, 50, QStringLiteral("SLCStandardID"),
                          FStandards.get(), QStringLiteral("SLCStandardID"), QStringLiteral("StandardName"));

    std::vector<TGridColumn> columns{{QStringLiteral("x"), StateId == 1 ? QStringLiteral("xF") : QStringLiteral("xG")},
                                     {QStringLiteral("Standard"), QStringLiteral("Standard")}};
    // Gives eleven columns, dL(0%), dL(10%) and so on to dL(100%). The text is field name and
    // heading at once, so it must match the table's field names exactly.
    for (int p = 0; p <= 100; p += 10) {
        const QString name = QStringLiteral("dL(%1%)").arg(p);
        columns.push_back({name, name, Qt::AlignRight | Qt::AlignVCenter});
    }
    FGrid->SetDataSet(FRows.get());
    FGrid->DataModel()->SetColumns(std::move(columns));
    FListener = FRows->AddListener([this](TClientDataSet&, TDataEvent) { RowsChanged(); });

    if (ReadOnly) {
        FActionNew->setEnabled(false);
        FActionDelete->setEnabled(false);
        // Hiding this button also marks the read-only mode for RowsChanged, which then keeps the
        // delete action disabled.
        FButtonCancel->hide();
        // A viewer's window never asks its caller to keep anything.
        FButtonOk->setProperty("result", int(mrCancel));
        FRows->SetReadOnly(true);
    }
    SetAutoSize(false);
    RowsChanged();
}

void TFormSoundValueTable::SetAutoSize(bool on)
{
    fAutoSize = on;
    // setChecked does not emit triggered, so the handler connected in the constructor is not
    // entered again.
    FActionAutoSize->setChecked(on);
    FGrid->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < FGrid->DataModel()->columnCount(); ++c) {
        const QString field = FGrid->ItemFieldName(c);
        if (!on || field == QLatin1String("Standard") || field == QLatin1String("x")) FGrid->resizeColumnToContents(c);
    }
}

void TFormSoundValueTable::RowsChanged()
{
    // isHidden() is true for a button hidden on purpose; isVisible() would also be false while the
    // window itself is not yet shown.
    FActionDelete->setEnabled(!FButtonCancel->isHidden() && !FRows->IsEmpty());
}

void TFormSoundValueTable::NewRow()
{
    TDataModuleVDB* vdb = DataModuleVDB();
    if (!vdb || FRows->ReadOnly()) return;
    const int id = vdb->GetMaxSLCID();
    FRows->Append();
    FRows->FieldByName(QStringLiteral("SLCID"))->SetAsInteger(id);
    // Series and state must equal the filter's values, or the posted row would drop out of this
    // cursor's view. Standard and x are left for the user to fill in.
    FRows->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(fSID);
    FRows->FieldByName(QStringLiteral("StateID"))->SetAsInteger(fStateID);
    FRows->Post();
    RowsChanged();
}

void TFormSoundValueTable::DeleteRow()
{
    // Repeated here because the method is public and can be called without the action, whose
    // enabled state guards the user's way in.
    if (FRows->ReadOnly() || FRows->IsEmpty()) return;
    FRows->Delete();
    RowsChanged();
}

void TFormSoundValueTable::done(int result)
{
    // An unfinished row is posted whatever the result, Cancel included, so undoing it is up to the
    // caller.
    if (FRows->State() == TDataSetState::dsEdit || FRows->State() == TDataSetState::dsInsert) FRows->Post();
    FRows->SetReadOnly(false);
    TFormDevavu::done(result);
}
