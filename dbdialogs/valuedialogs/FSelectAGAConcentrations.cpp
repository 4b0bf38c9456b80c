#include "dbdialogs/valuedialogs/FSelectAGAConcentrations.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/DataSwitch.h"
#include "calc/sources/CalcSource.h"
#include "controls/ui/DataSetGrid.h"
#include "controls/ui/GridExport.h"
#include "databases/substance/SubstanceInterface.h"
#include "dbdialogs/gasmix/AGAConcentrationRules.h"
#include "dbdialogs/valuedialogs/FEditAGAConcentration.h"
#include "dbdialogs/valuedialogs/FFavouriteDialogs.h"
#include "fluids/CDSAGA.h"
#include "fluids/cm/CCMSubstances.h"
#include "fluids/uExtSubstances.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "physics/SubstanceModuleOwner.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const QString cConcNo = QStringLiteral("ConcNo");
const QString cConcName = QStringLiteral("ConcName");
const QString cLastUsed = QStringLiteral("LastUsed");
const QString cIsAGA8 = QStringLiteral("IsAGA8");
const QString cIsGERG = QStringLiteral("IsGERG2004");
const QString cByDate = QStringLiteral("ByLastUsedDesc");

QString XField(int i)
{
    return QStringLiteral("X%1").arg(i);
}

// The bands above the grid's header: each spans the visible columns of its fields.
class TBandHeader : public QWidget
{
public:
    struct TBand
    {
        QString Caption;
        QStringList Fields;
    };
    TBandHeader(TGridTableView* grid, QWidget* parent) : QWidget(parent), fGrid(grid)
    {
        setObjectName(QStringLiteral("BandHeader"));
        QHeaderView* h = grid->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, [this] { update(); });
        connect(h, &QHeaderView::sectionMoved, this, [this] { update(); });
        connect(h, &QHeaderView::geometriesChanged, this, [this] { update(); });
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
        setFixedHeight(std::max(h->sizeHint().height(), fontMetrics().height() + 8));
    }
    std::vector<TBand> Bands;
    // The first band stands fixed at the left while the others scroll (see TFrozenColumns).
    bool FirstFixed = false;
    // The part of the widget a band covers; empty while none of its columns shows.
    QRect BandRect(const TBand& band) const
    {
        const bool fixed = FirstFixed && !Bands.empty() && &band == &Bands.front();
        QHeaderView* h = fGrid->horizontalHeader();
        int left = INT_MAX, right = INT_MIN;
        for (const QString& field : band.Fields) {
            const int c = fGrid->ItemOfField(field);
            if (c < 0 || h->isSectionHidden(c)) continue;
            const int x = fixed ? h->sectionPosition(c) : h->sectionViewportPosition(c);
            left = std::min(left, x);
            right = std::max(right, x + h->sectionSize(c));
        }
        if (left > right) return {};
        if (FirstFixed && !fixed) {
            const QRect first = Bands.empty() ? QRect() : BandRect(Bands.front());
            if (!first.isEmpty()) left = std::max(left, first.right() + 1 - Offset());
            if (left >= right) return {};
        }
        return QRect(left + Offset(), 0, right - left, height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (const TBand& band : Bands) {
            // The caption stays in sight while the band is scrolled.
            const QRect r = BandRect(band).intersected(rect());
            if (r.isEmpty()) continue;
            QStyleOptionHeader o;
            o.initFrom(this);
            o.rect = r;
            o.text = band.Caption;
            o.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &o, &p, this);
        }
    }

private:
    // The grid and the bands are siblings.
    int Offset() const { return fGrid->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x(); }
    TGridTableView* fGrid;
};

// The leading columns of a grid kept in sight while the others scroll sideways: a second view on the
// same model and selection laid over the grid's left edge, showing only those columns.
class TFrozenColumns : public QTableView
{
public:
    TFrozenColumns(TGridTableView* grid, QStringList fields) : QTableView(grid), fGrid(grid), fFields(std::move(fields))
    {
        setObjectName(QStringLiteral("GridFixed"));
        setModel(grid->model());
        setSelectionModel(grid->selectionModel());
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFocusPolicy(Qt::NoFocus);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setSectionsClickable(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        setContextMenuPolicy(Qt::NoContextMenu);
        grid->viewport()->stackUnder(this);
        QHeaderView* h = grid->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, [this] { Sync(); });
        connect(h, &QHeaderView::sectionMoved, this, [this] { Sync(); });
        connect(h, &QHeaderView::geometriesChanged, this, [this] { Sync(); });
        connect(grid->model(), &QAbstractItemModel::modelReset, this, [this] { Sync(); });
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, grid->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(grid->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        // The grid's own handling (OK on a double click, the menu) serves both views.
        connect(this, &QAbstractItemView::doubleClicked, grid, &QAbstractItemView::doubleClicked);
    }
    // Mirrors the grid's columns, hides those that scroll, and covers exactly the fixed ones.
    void Sync()
    {
        QHeaderView* from = fGrid->horizontalHeader();
        QHeaderView* to = horizontalHeader();
        int width = 0;
        for (int c = 0; c < fGrid->model()->columnCount(); ++c) {
            const bool fixed = fFields.contains(fGrid->ItemFieldName(c), Qt::CaseInsensitive);
            const bool shown = fixed && !from->isSectionHidden(c);
            if (to->visualIndex(c) != from->visualIndex(c) && from->visualIndex(c) >= 0)
                to->moveSection(to->visualIndex(c), from->visualIndex(c));
            setColumnHidden(c, !shown);
            if (shown) {
                setColumnWidth(c, from->sectionSize(c));
                width += from->sectionSize(c);
            }
            if (c < to->count()) to->setSectionResizeMode(c, QHeaderView::Fixed);
        }
        setShowGrid(fGrid->showGrid());
        horizontalHeader()->setFixedHeight(from->height());
        const int frame = fGrid->frameWidth();
        setGeometry(frame, frame, width, fGrid->viewport()->height() + from->height());
        // Only while the grid can scroll sideways; otherwise every column is in sight anyway.
        setVisible(width > 0 && fGrid->horizontalScrollBar()->maximum() > 0);
        verticalScrollBar()->setValue(fGrid->verticalScrollBar()->value());
    }

private:
    TGridTableView* fGrid;
    QStringList fFields;
};

} // namespace

TFormSelectAGAConcentrations::TFormSelectAGAConcentrations(QWidget* owner) : TFormValueDialog(owner)
{
    setObjectName(QStringLiteral("FormSelectAGAConcentrations"));
    setWindowTitle(Translate(QStringLiteral("Erdgaszusammensetzungen")));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    setMinimumHeight(200);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);

    const auto action = [this](const char* caption, const char* hint, const char* name) {
        auto* a = new QAction(Translate(QString::fromLatin1(caption)), this);
        a->setObjectName(QString::fromLatin1(name));
        if (hint) a->setToolTip(Translate(QString::fromLatin1(hint)));
        return a;
    };
    FActionEdit = action("Bearbeiten", "Gewaehltes Gemisch bearbeiten", "ActionEdit");
    FActionNew = action("Neu", "Neues Gemisch erfassen", "ActionNew");
    FActionCopy = action("Kopieren", "Gewaehltes Gemisch kopieren", "ActionCopy");
    FActionMove = action("Verschieben", "In die privaten verschieben", "ActionMove");
    FActionDelete = action("Loeschen", "Gewaehltes Gemisch loeschen", "ActionDelete");
    FActionOptions = action("Einstellungen", "Dialogeinstellungen ", "ActionOptions");
    FActionOptions->setCheckable(true);
    FActionApplyBestFit = action("Ausrichten", "Spalten ausrichten", "ActionApplyBestFit");
    FActionExport = action("Export", "Alle Gemische exportieren", "ActionExport");
    FActionHelp = action("Hilfe", nullptr, "ActionHelp");
    connect(FActionEdit, &QAction::triggered, this, [this] { DoEdit(false); });
    connect(FActionNew, &QAction::triggered, this, [this] { DoEdit(true); });
    connect(FActionCopy, &QAction::triggered, this, &TFormSelectAGAConcentrations::CopyClick);
    connect(FActionMove, &QAction::triggered, this, &TFormSelectAGAConcentrations::MoveClick);
    connect(FActionDelete, &QAction::triggered, this, &TFormSelectAGAConcentrations::DeleteClick);
    connect(FActionOptions, &QAction::triggered, this, [this](bool on) { SetShowOptions(on); });
    connect(FActionApplyBestFit, &QAction::triggered, this, &TFormSelectAGAConcentrations::ApplyBestFit);
    connect(FActionExport, &QAction::triggered, this, &TFormSelectAGAConcentrations::ExportClick);
    connect(FActionHelp, &QAction::triggered, this, &TFormValueDialog::HelpClick);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {FActionNew, FActionEdit, FActionCopy, FActionMove, FActionDelete}) toolbar->addAction(a);
    toolbar->addSeparator();
    for (QAction* a : {FActionOptions, FActionApplyBestFit, FActionExport, FActionHelp}) toolbar->addAction(a);
    layout->addWidget(toolbar);

    FTabs = new QTabBar(this);
    FTabs->setObjectName(QStringLiteral("TabControl"));
    FTabs->addTab(Translate(QStringLiteral("Oeffentlich")));
    FTabs->addTab(Translate(QStringLiteral("Privat")));
    FTabs->setExpanding(false);
    layout->addWidget(FTabs);
    connect(FTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!fSyncingTabs) SetPrivateStored(index == 1);
    });

    FGrid = new TGridTableView(this);
    FGrid->setObjectName(QStringLiteral("Grid"));
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        for (QAction* a : {FActionNew, FActionEdit, FActionCopy, FActionMove, FActionDelete}) menu.addAction(a);
        menu.addSeparator();
        for (QAction* a : {FActionOptions, FActionApplyBestFit, FActionExport}) menu.addAction(a);
        menu.exec(FGrid->viewport()->mapToGlobal(at));
    });
    connect(FGrid, &QAbstractItemView::doubleClicked, this, [this] { OkClick(); });
    connect(FGrid->DataModel(), &TDataSetTableModel::CurrentRowChanged, this, [this] { UpdateActions(); });
    auto* bands = new TBandHeader(FGrid, this);
    FBands = bands;
    layout->addWidget(FBands);
    layout->addWidget(FGrid, 1);

    FOptionsPanel = new QWidget(this);
    FOptionsPanel->setObjectName(QStringLiteral("PanelOptions"));
    auto* ov = new QHBoxLayout(FOptionsPanel);
    ov->setContentsMargins(2, 2, 2, 2);
    FDateBox = new QCheckBox(Translate(QStringLiteral("Datumspalte anzeigen")), FOptionsPanel);
    FDateBox->setObjectName(QStringLiteral("CheckBoxShowDate"));
    FDetailsBox = new QCheckBox(Translate(QStringLiteral("Einzelkonzentrationen")), FOptionsPanel);
    FDetailsBox->setObjectName(QStringLiteral("CheckBoxShowDetails"));
    ov->addWidget(FDateBox);
    ov->addWidget(FDetailsBox);
    ov->addStretch(1);
    layout->addWidget(FOptionsPanel);
    connect(FDateBox, &QCheckBox::toggled, this, [this](bool on) { SetShowDateColumn(on); });
    connect(FDetailsBox, &QCheckBox::toggled, this, [this](bool on) { SetShowDetailColumns(on); });

    FButtonOk = new QPushButton(Translate(QStringLiteral("Ok")));
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    FButtonOk->setDefault(true);
    FButtonCancel = new QPushButton(Translate(QStringLiteral("Abbrechen")));
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FButtonApply = new QPushButton(Translate(QStringLiteral("Uebernehmen")));
    FButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    FButtonHelp = new QPushButton(Translate(QStringLiteral("Hilfe")));
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    layout->addWidget(MakeButtonPanel({FButtonOk, FButtonCancel, FButtonApply, FButtonHelp}));
    connect(FButtonOk, &QPushButton::clicked, this, &TFormSelectAGAConcentrations::OkClick);
    connect(FButtonCancel, &QPushButton::clicked, this, &TFormSelectAGAConcentrations::reject);
    connect(FButtonApply, &QPushButton::clicked, this, &TFormSelectAGAConcentrations::ApplyClick);
    connect(FButtonHelp, &QPushButton::clicked, this, &TFormValueDialog::HelpClick);

    TCDSAGA* db = CDSAGA();
    if (db) {
        db->SetDataChanged(false);
        // The list shows the mixture used last on top; the database's own order comes back on close.
        TClientDataSet& list = db->ClientDataSetAGA();
        fOldIndexFields = list.IndexFieldNames();
        fOldIndexName = list.IndexName();
        if (std::none_of(list.IndexDefs().begin(), list.IndexDefs().end(),
                         [](const TIndexDef& d) { return d.Name == cByDate; }))
            list.AddIndex(cByDate, cLastUsed + QStringLiteral(";") + cConcNo, 0, cLastUsed);
        list.SetIndexName(cByDate);
        FGrid->SetDataSet(&list);
    }
    FGrid->CreateAllItems();
    for (int i = 0; i < FGrid->ItemCount(); ++i) FGrid->SetItemVisible(i, false);
    const auto show = [this](const QString& field, const QString& caption) {
        if (const int c = FGrid->ItemOfField(field); c >= 0) {
            FGrid->SetItemVisible(c, true);
            FGrid->SetItemCaption(c, caption);
        }
    };
    show(cConcName, Translate(QStringLiteral("Name")));
    show(cLastUsed, Translate(QStringLiteral("Datum")));
    show(cIsAGA8, QStringLiteral("AGA8"));
    show(cIsGERG, QStringLiteral("GERG-2004"));
    for (int i = 0; i < cAGAComponentCount; ++i) show(XField(i), AGAItemName(static_cast<tAGAItems>(i)));
    // The description first, in its order, then the components.
    QHeaderView* h = FGrid->horizontalHeader();
    int to = 0;
    for (const QString& f : {cConcName, cLastUsed, cIsAGA8, cIsGERG})
        if (const int c = FGrid->ItemOfField(f); c >= 0) h->moveSection(h->visualIndex(c), to++);
    for (int i = 0; i < cAGAComponentCount; ++i)
        if (const int c = FGrid->ItemOfField(XField(i)); c >= 0) h->moveSection(h->visualIndex(c), to++);
    bands->Bands = {{Translate(QStringLiteral("Beschreibung")), {cConcName, cLastUsed, cIsAGA8, cIsGERG}},
                    {Translate(QStringLiteral("Komponenten")), {}}};
    for (int i = 0; i < cAGAComponentCount; ++i) bands->Bands[1].Fields << XField(i);
    bands->FirstFixed = true;
    auto* fixed = new TFrozenColumns(FGrid, bands->Bands[0].Fields);
    FFixedColumns = fixed;
    connect(FGrid->horizontalScrollBar(), &QAbstractSlider::rangeChanged, fixed, [fixed] { fixed->Sync(); });

    ShowTabOfList();
    SetShowOptions(false);
    const bool date = GetStringFromRegistry(rkFileDialog, ofAGAShowDate, 0) != QStringLiteral("0");
    const bool details = GetStringFromRegistry(rkFileDialog, ofAGAShowDetails, 0) != QStringLiteral("0");
    SetShowDateColumn(date);
    SetShowDetailColumns(details);
    ShowFlagColumns();
    resize(720, 420);
    UpdateActions();
}

TFormSelectAGAConcentrations::~TFormSelectAGAConcentrations()
{
    FGrid->SetDataSet(nullptr);
    if (TCDSAGA* db = CDSAGA()) {
        TClientDataSet& list = db->ClientDataSetAGA();
        if (list.IndexName() == cByDate) {
            if (!fOldIndexName.isEmpty()) list.SetIndexName(fOldIndexName);
            else list.SetIndexFieldNames(fOldIndexFields);
        }
    }
}

void TFormSelectAGAConcentrations::SetItemNames(const QString& fluidName, const QString& concentration,
                                                const QString& substanceType)
{
    fFluidName = fluidName;
    fConcentrationName = concentration;
    fSubstanceTypeName = substanceType;
}

void TFormSelectAGAConcentrations::ShowFlagColumns()
{
    // The flag of the other equation tells what the mixture would be there.
    const bool aga8 = CDSAGA() && CDSAGA()->AGA8();
    if (const int c = FGrid->ItemOfField(cIsGERG); c >= 0) FGrid->SetItemVisible(c, aga8);
    if (const int c = FGrid->ItemOfField(cIsAGA8); c >= 0) FGrid->SetItemVisible(c, !aga8);
}

void TFormSelectAGAConcentrations::InitCalcComponents(TCalcSource* source, bool assignControls)
{
    TFormValueDialog::InitCalcComponents(source, assignControls);
    TAncestorCalcModule* module = CalcModuleOriginal();
    TCDSAGA* db = CDSAGA();
    if (!module || !db) return;
    fConcentrationItem = module->HasCalcItem(fConcentrationName) ? module->CalcItemByName(fConcentrationName)
                                                                 : nullptr;
    // The composition the calculation's fluid carries: the substance module's record of operating point 1.
    TFluidDataMultiSwitch* fluid = nullptr;
    if (auto* owner = dynamic_cast<ISubstanceModuleOwner*>(module); owner && owner->GetCCMSubstances1())
        fluid = owner->GetCCMSubstances1()->CMSubstances().FluidName;
    else if (module->HasCalcItem(fFluidName))
        fluid = dynamic_cast<TFluidDataMultiSwitch*>(module->CalcItemByName(fFluidName));
    if (fluid)
        if (auto* record = dynamic_cast<tPropertyDescription*>(&fluid->GetPropertyDescription()))
            fConcentration = &record->Concentration();
    if (fConcentrationItem && fConcentration) {
        QString name = fConcentrationItem->GetText();
        bool cancelled = false;
        db->CompareConcentrations(name, *fConcentration, cancelled);
        if (name != fConcentrationItem->GetText()) fConcentrationItem->SetText(name);
        if (!name.isEmpty()) db->ClientDataSetAGA().Locate(cConcName, TFieldValue(name), loCaseInsensitive);
    }
    ShowTabOfList();
    ShowFlagColumns();
    Refresh();
}

QString TFormSelectAGAConcentrations::FocusedName() const
{
    TCDSAGA* db = CDSAGA();
    if (!db || db->ClientDataSetAGA().IsEmpty()) return QString();
    return db->ClientDataSetAGA().FieldByName(cConcName)->AsString();
}

void TFormSelectAGAConcentrations::ShowTabOfList()
{
    TCDSAGA* db = CDSAGA();
    const bool priv = db && db->PrivateStored();
    fSyncingTabs = true;
    FTabs->setCurrentIndex(priv ? 1 : 0);
    fSyncingTabs = false;
    FActionMove->setToolTip(Translate(priv ? QStringLiteral("In die oeffentlichen verschieben")
                                           : QStringLiteral("In die privaten verschieben")));
}

void TFormSelectAGAConcentrations::Refresh()
{
    ActualizeCXGrid(*FGrid);
    FBands->update();
    UpdateActions();
}

void TFormSelectAGAConcentrations::SetPrivateStored(bool value)
{
    TCDSAGA* db = CDSAGA();
    if (db && value != db->PrivateStored() && (value || MainOptions().PermissionsPublic().CanRead)) {
        bool go = true;
        if (db->DataChanged()) {
            const int answer = KelMessageDlg(Translate(QStringLiteral("Moechten Sie die Aenderungen in der Datenbank sichern?")),
                                             mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}), 0);
            go = answer == mrNo || (answer == mrYes && SaveDB());
        }
        if (go) db->SetPrivateStored(value);
    }
    ShowTabOfList();
    Refresh();
}

void TFormSelectAGAConcentrations::UpdateActions()
{
    TCDSAGA* db = CDSAGA();
    const bool any = db && !db->ClientDataSetAGA().IsEmpty();
    const bool priv = db && db->PrivateStored();
    const bool canSavePublic = db && db->CanSavePublic();
    const bool locked = !priv && !canSavePublic;
    for (QAction* a : {FActionDelete, FActionEdit, FActionCopy}) a->setEnabled(!locked && any);
    FActionNew->setEnabled(!locked && db);
    FActionMove->setEnabled(!(priv && !canSavePublic) && any);
    FButtonOk->setEnabled(any);
}

bool TFormSelectAGAConcentrations::SaveDB()
{
    TCDSAGA* db = CDSAGA();
    if (!db) return false;
    bool result = true;
    if (FActionNew->isEnabled()) result = db->SaveToFile();
    db->FillConcentrationList();
    return result;
}

void TFormSelectAGAConcentrations::OkClick()
{
    TCDSAGA* db = CDSAGA();
    if (!db || db->ClientDataSetAGA().IsEmpty()) return;
    const QString name = FocusedName();
    if (fConcentrationItem) {
        TSuperCalcModule* doc = dynamic_cast<TSuperCalcModule*>(CalcModuleOriginal());
        // Clearing first makes the calculation read the composition again even when the name stays.
        TCalcUpdateGuard bracket(doc, true);
        fConcentrationItem->SetText(QString());
        fConcentrationItem->SetText(name);
    }
    // A list that may not be written is not stamped either: the stamp would wait as an unsaved change.
    if (FActionNew->isEnabled() && db->ClientDataSetAGA().Locate(cConcName, TFieldValue(name), loCaseInsensitive))
        db->Touch();
    if (!SaveDB()) return;
    accept();
}

void TFormSelectAGAConcentrations::ApplyClick()
{
    SaveDB();
    Refresh();
}

void TFormSelectAGAConcentrations::reject()
{
    TCDSAGA* db = CDSAGA();
    if (db && db->DataChanged()) {
        const int answer = KelMessageDlg(Translate(QStringLiteral("Moechten Sie die Aenderungen in der Datenbank sichern?")),
                                         mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}), 0);
        if (answer == mrYes) {
            if (!SaveDB()) return;
        } else if (answer == mrNo) {
            db->LoadFromFile();
        } else {
            return;
        }
    }
    TFormValueDialog::reject();
}

void TFormSelectAGAConcentrations::done(int result)
{
    if (!fSettingsSaved) {
        fSettingsSaved = true;
        SetStringInRegistry(rkFileDialog, ofAGAShowDate, FShowDateColumn ? QStringLiteral("1") : QStringLiteral("0"));
        SetStringInRegistry(rkFileDialog, ofAGAShowDetails,
                            FShowDetailColumns ? QStringLiteral("1") : QStringLiteral("0"));
    }
    TFormValueDialog::done(result);
}

void TFormSelectAGAConcentrations::DeleteClick()
{
    TCDSAGA* db = CDSAGA();
    if (!db || db->ClientDataSetAGA().IsEmpty() || !FActionDelete->isEnabled()) return;
    if (KelMessageDlg(MxFormat(Translate(QStringLiteral("Moechten Sie die Werte von %s loeschen?")), {FocusedName()}),
                      mtConfirmation, MsgButtons({mbOK, mbCancel}), 0) != mrOk)
        return;
    try {
        db->ClientDataSetAGA().Delete();
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
    db->FillConcentrationList();
    Refresh();
}

void TFormSelectAGAConcentrations::CopyClick()
{
    TCDSAGA* db = CDSAGA();
    if (!db || !FActionCopy->isEnabled()) return;
    if (db->CopyConcentration()) DoEdit(false);
    Refresh();
}

void TFormSelectAGAConcentrations::MoveClick()
{
    TCDSAGA* db = CDSAGA();
    if (!db || !FActionMove->isEnabled()) return;
    db->MoveConcentration();
    Refresh();
}

void TFormSelectAGAConcentrations::DoEdit(bool isNew)
{
    TCDSAGA* db = CDSAGA();
    if (!db) return;
    if (!(isNew ? FActionNew : FActionEdit)->isEnabled()) return;
    TClientDataSet& list = db->ClientDataSetAGA();
    const qint64 no = list.IsEmpty() ? -1 : list.FieldByName(cConcNo)->AsLargeInt();
    auto editor = std::make_unique<TFormEditAGAConcentration>(this);
    if (no >= 0) list.Locate(cConcNo, TFieldValue(no));
    editor->InitialConvert(isNew);
    editor->exec();
    editor.reset();
    Refresh();
}

void TFormSelectAGAConcentrations::SetShowDateColumn(bool value)
{
    FShowDateColumn = value;
    {
        const QSignalBlocker block(FDateBox);
        FDateBox->setChecked(value);
    }
    if (const int c = FGrid->ItemOfField(cLastUsed); c >= 0) FGrid->SetItemVisible(c, value);
    FBands->update();
}

void TFormSelectAGAConcentrations::SetShowDetailColumns(bool value)
{
    FShowDetailColumns = value;
    {
        const QSignalBlocker block(FDetailsBox);
        FDetailsBox->setChecked(value);
    }
    for (int i = 0; i < cAGAComponentCount; ++i)
        if (const int c = FGrid->ItemOfField(XField(i)); c >= 0) FGrid->SetItemVisible(c, value);
    FActionApplyBestFit->setVisible(value);
    QHeaderView* h = FGrid->horizontalHeader();
    FGrid->setShowGrid(!value);
    if (value) {
        h->setSectionResizeMode(QHeaderView::Interactive);
        h->setStretchLastSection(false);
        for (const QString& f : {cConcNo, cConcName, cLastUsed})
            if (const int c = FGrid->ItemOfField(f); c >= 0 && FGrid->ItemVisible(c)) FGrid->resizeColumnToContents(c);
    } else {
        h->setSectionResizeMode(QHeaderView::Stretch);
    }
    FBands->update();
}

void TFormSelectAGAConcentrations::SetShowOptions(bool value)
{
    fShowOptions = value;
    FActionOptions->setChecked(value);
    FOptionsPanel->setVisible(value);
}

void TFormSelectAGAConcentrations::ApplyBestFit()
{
    for (int c = 0; c < FGrid->ItemCount(); ++c)
        if (FGrid->ItemVisible(c)) FGrid->resizeColumnToContents(c);
    FBands->update();
}

bool TFormSelectAGAConcentrations::ExportTo(const QString& fileName)
{
    return SaveGridTable(GridTableOf(*FGrid, windowTitle()), fileName);
}

void TFormSelectAGAConcentrations::ExportClick()
{
    TFileRequest request;
    request.kind = TFileRequest::fkSave;
    request.Filter = Translate("Excel-Datei") + QStringLiteral("|*.xls|") + Translate("HTML-Datei") +
                     QStringLiteral("|*.htm|") + Translate("Text-Datei") + QStringLiteral("|*.txt|") +
                     Translate("XML-Datei") + QStringLiteral("|*.xml");
    request.DefaultExt = QStringLiteral("xls");
    request.FileName = ValidFileName(windowTitle());
    if (!UiService().ChooseFile(request)) return;
    ExportTo(request.FileName);
}
