/*
 * Lets the user pick a valve by maker, series and valve from cursors cloned off the valve
 * database, and writes the three chosen names into the calculation document. A move in the maker
 * or series list ends in SeriesChanged, which rebuilds the valve filter from the limits the
 * document recommends. A second valve cursor runs over all series to learn which of them hold a
 * fitting valve. InitCalcComponents has to run before any of this filtering works: until it sets
 * fDoSetBaseFilter, the filter methods return without doing anything. ApplyValues stores the
 * choice, and the grids draw the document's current valve in bold.
 */
#include "dbdialogs/valvedb/FControlValveDataBase.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "controls/ui/DataSetGrid.h"
#include "controls/ui/GreekDraw.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "dbdialogs/valuedialogs/FFavouriteDialogs.h"
#include "dbdialogs/valvedb/FEditManufacturer.h"
#include "dbdialogs/valvedb/FEditSeries.h"
#include "dbdialogs/valvedb/ValveDbLinks.h"
#include "dbdialogs/valvedbrules/SeriesRules.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/tables/TableField.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QColor cUserEntered(204, 255, 204), cUserSelected(0, 128, 96);

// Bold rows and the user's own valves, as the form decides them.
class TValveListDelegate : public QStyledItemDelegate
{
public:
    // The grid is the parent and so deletes the delegate; setItemDelegate alone takes no
    // ownership. The form pointer is only borrowed, which holds because the grids are children of
    // that form.
    TValveListDelegate(TFormControlValveDataBase* form, TGridTableView* grid)
        : QStyledItemDelegate(grid), FForm(form), FGrid(grid)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override
    {
        // The base class fills font, state and palette from the model first; done later, it would
        // overwrite the changes made below.
        QStyledItemDelegate::initStyleOption(o, index);
        const TFormControlValveDataBase::TRowLook look = FForm->RowLook(FGrid, index.row());
        if (look.Bold) o->font.setBold(true);
        if (!look.UserEntered) return;
        if (o->state & QStyle::State_Selected) {
            o->backgroundBrush = cUserSelected;
            o->palette.setColor(QPalette::Text, Qt::white);
        } else {
            // The gradient runs over the cell's own rectangle, from green on the left to white on
            // the right.
            QLinearGradient g(o->rect.topLeft(), o->rect.topRight());
            g.setColorAt(0, cUserEntered);
            g.setColorAt(1, Qt::white);
            o->backgroundBrush = g;
            o->palette.setColor(QPalette::Text, Qt::black);
        }
        // With the selected state left on, the style would paint its own highlight over the brush
        // and take the highlighted text colour. It is removed only here because the choice of
        // colours above still needs it. Rows that are not the user's own returned earlier and keep
        // the usual selection.
        o->state &= ~QStyle::State_Selected;
    }

private:
    TFormControlValveDataBase* FForm;
    TGridTableView* FGrid;
};

TGridTableView* MakeList(QWidget* parent, const QString& name, TClientDataSet& data,
                         const std::vector<TGridColumn>& columns)
{
    auto* grid = new TGridTableView(parent);
    grid->setObjectName(name);
    grid->SetDataSet(&data);
    grid->DataModel()->SetColumns(columns);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    return grid;
}

// Kvs or, where a series gives Cv only, Cvs: the condition on either coefficient.
QString CoefficientCondition(TFilterOp op, Extended value)
{
    // The null test stands beside each comparison, so that an empty coefficient cannot satisfy a
    // "less or equal" limit. The finished text has an "or" at its top level and must be bracketed
    // when it is joined to other conditions.
    const auto one = [&](const char* field) {
        const QString f = QString::fromLatin1(field);
        return QStringLiteral("((%1) and (%2))").arg(FilterCondition(f, op, TFieldValue(value)), FilterIsNull(f, false));
    };
    return one("KVS") + QStringLiteral(" or ") + one("CVS");
}

// The module's own filter is off while a cursor is cloned from it, and back on every way out.
class TFilterOff
{
public:
    // The state found here is put back by the destructor, so a table that was not filtered before
    // is not filtered afterwards either. Copying is ruled out because a second object would
    // restore the state a second time.
    explicit TFilterOff(TClientDataSet& table) : FTable(table), FFiltered(table.Filtered())
    {
        FTable.SetFiltered(false);
    }
    ~TFilterOff() { FTable.SetFiltered(FFiltered); }
    TFilterOff(const TFilterOff&) = delete;
    TFilterOff& operator=(const TFilterOff&) = delete;

private:
    TClientDataSet& FTable;
    bool FFiltered;
};

class TBusyCursor
{
public:
    // Qt keeps override cursors on a stack, so nested use works: InitCalcComponents holds one of
    // these while SetBaseFilter sets and restores another.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The height the window gains or loses when the options and valve data are shown or hidden. The
// constructor starts with them shown, at 420 + 175 = 595.
constexpr int cEnhancedHeight = 175;
// The series information's share of the lower area.
constexpr int cSeriesInfoHeight = 110;
// Room beside a caption, and the narrowest edit of the valve data (a valve's name reads in it).
constexpr int cCaptionGap = 6;
constexpr int cValveDataEditWidth = 120;

// The valve's characteristic in the user's language; a row without a type counts as equal percentage, as its
// name does.
QString CharacteristicNameOf(TClientDataSet& valve)
{
    // Stored types count from 1 and the captions from 0: type 2 reads caption 1. Null, zero and
    // negative values give caption 0, the same as type 1. A type beyond the table gives an empty
    // text instead of reading past its end.
    const TField* id = valve.FieldByName(QStringLiteral("CharTypeID"));
    const int type = id->IsNull() || id->AsInteger() <= 0 ? 0 : id->AsInteger() - 1;
    if (type >= int(cCharacteristicCaptions.size())) return QString();
    return Translate(QString::fromLatin1(cCharacteristicCaptions[std::size_t(type)]));
}

} // namespace

TFormControlValveDataBase::TFormControlValveDataBase(QWidget* owner) : TFormValueDialog(owner)
{
    setObjectName(QStringLiteral("FormControlValveDataBase"));
    setWindowTitle(Translate(QStringLiteral("Stellventildaten")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    SetMinTrackSize(TPointObject(640, 420));
    setMinimumSize(640, 420);
    fHideManufacturer = false;
    FShowEnhancedInfo = true;
    fDoSetBaseFilter = false;
    fSeriesRefresh = false;
    fCDSSearchBase = std::make_unique<TClientDataSet>(QStringLiteral("CDSSearchBase"));
    // The cursors come first because BuildWindow ties the grids to them. FillChoiceLists needs the
    // combo boxes made by BuildWindow, and SizeLowerArea needs its splitter.
    CloneTables();
    BuildWindow();
    FillChoiceLists();
    resize(900, 420 + cEnhancedHeight);
    SizeLowerArea();
    raise();
}

TFormControlValveDataBase::~TFormControlValveDataBase()
{
    // The callback captures this form, so it must not be left on the calculation source once the
    // form goes.
    if (CalcSourceClone()) CalcSourceClone()->OnAfterCalculate = nullptr;
    // The cursors are members and are destroyed before the base class deletes the child widgets. A
    // grid still attached would then point to a data set that no longer exists. The listeners
    // follow, so that nothing calls back into the form while it is being taken down.
    for (TGridTableView* grid : {FValveGrid, FSeriesGrid, FManufacturerGrid})
        if (grid) grid->SetDataSet(nullptr);
    if (FSeriesListener) FSeries.RemoveListener(FSeriesListener);
    if (FBaseListener) FBase.RemoveListener(FBaseListener);
    FSeries.OnFilterRecord = nullptr;
    // The series cursor lets go of the maker cursor, so the order in which the two members are
    // destroyed does not matter.
    FSeries.SetMasterSource(nullptr);
}

void TFormControlValveDataBase::CloneTables()
{
    TDataModuleVDB* vdb = DataModuleVDB();
    // Without a loaded database the cursors stay inactive. CurrentInt and CurrentText then answer
    // 0 and an empty text, and UpdateEnabled keeps OK and Apply off.
    if (!vdb || !vdb->COVManufacturer().Active()) return;
    FManufacturer.CloneCursor(vdb->COVManufacturer(), true);
    FManufacturer.SetIndexFieldNames(QStringLiteral("ManufacturerName"));
    // The marker row that tells the load a valve database's layout is no maker to choose.
    FManufacturer.SetFilter(FilterCondition(QStringLiteral("ManufacturerID"), TFilterOp::Greater, TFieldValue(0)));
    FManufacturer.SetFiltered(true);
    FManufacturer.First();
    {
        TFilterOff off(vdb->COVSeries());
        FSeries.CloneCursor(vdb->COVSeries(), true);
        // FNameSeries gets no master link and no filter here. BuildValveName therefore has a
        // cursor for the series of a valve that does not depend on the maker or series chosen in
        // the lists, as the search over all series requires.
        FNameSeries.CloneCursor(vdb->COVSeries(), true);
    }
    FSeries.AddLookupField(QStringLiteral("StandardText"), ftString, 20, QStringLiteral("StandardId"),
                           &vdb->DevavuStandard(), QStringLiteral("StandardId"), QStringLiteral("StandardName"));
    FSeries.AddLookupField(QStringLiteral("ValveTypeText"), ftString, 25, QStringLiteral("ValveTypeId"),
                           &vdb->COVVTypeName(), QStringLiteral("ValveTypeId"), QStringLiteral("VTypeName"));
    // Sorted by name within the maker; the maker's id leads the order, as the detail link needs.
    FSeries.SetIndexFieldNames(QStringLiteral("ManufacturerID;SeriesName"));
    // The link limits the series to the maker row the master stands on. Moving in the maker list
    // thus changes the series list without any code of the form's own.
    FSeries.SetMasterFields(QStringLiteral("ManufacturerID"));
    FSeries.SetMasterSource(&FManufacturer);
    FSeries.First();
    {
        TFilterOff off(vdb->COVBase());
        for (TClientDataSet* d : {&FBase, fCDSSearchBase.get()}) d->CloneCursor(vdb->COVBase(), true);
    }
    for (TClientDataSet* d : {&FBase, fCDSSearchBase.get()}) {
        d->AddField(QStringLiteral("CharNameData"), ftString, 25, TFieldKind::fkInternalCalc);
        d->AddField(QStringLiteral("Caption"), ftString, 80, TFieldKind::fkCalculated);
        // Both texts are worked out per row, for the visible valves and for the search cursor
        // alike. The lambda keeps the pointer to the data module, which must outlive these
        // cursors.
        d->OnCalcFields = [this, vdb](TClientDataSet& ds) {
            ds.FieldByName(QStringLiteral("Caption"))->SetAsString(vdb->BuildValveName(ds, FNameSeries));
            ds.FieldByName(QStringLiteral("CharNameData"))->SetAsString(CharacteristicNameOf(ds));
        };
        // DNValue leads the order because LocateBase starts at the first row of at least the
        // wanted DN and only walks forward from there.
        d->SetIndexFieldNames(QStringLiteral("DNValue;Kvs;Cvs;CharTypeId"));
        d->First();
    }
    // The listeners are added last: SeriesChanged touches combo boxes and actions that BuildWindow
    // has yet to create, so none of the positioning above may reach it. A mere record change is
    // passed over, other events may mean another series.
    FSeriesListener = FSeries.AddListener([this](TClientDataSet&, TDataEvent e) {
        if (e != TDataEvent::deRecordChange) SeriesChanged();
    });
    FBaseListener = FBase.AddListener([this](TClientDataSet&, TDataEvent) { ValveChanged(); });
}

void TFormControlValveDataBase::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    auto* splitter = FSplitterMain = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("SplitterMain"));
    splitter->setChildrenCollapsible(false);
    FSplitterLists = new QSplitter(Qt::Horizontal, splitter);
    FSplitterLists->setObjectName(QStringLiteral("SplitterLists"));
    FSplitterLists->setChildrenCollapsible(false);

    FManufacturerPanel = new QWidget(FSplitterLists);
    FManufacturerPanel->setObjectName(QStringLiteral("PanelManufacturer"));
    auto* mv = new QVBoxLayout(FManufacturerPanel);
    mv->setContentsMargins(0, 0, 0, 0);
    FManufacturerGrid = MakeList(FManufacturerPanel, QStringLiteral("GridManufacturer"), FManufacturer,
                                 {{QStringLiteral("ManufacturerName"), Translate(QStringLiteral("Hersteller"))}});
    mv->addWidget(FManufacturerGrid);
    FSeriesGrid = MakeList(FSplitterLists, QStringLiteral("GridSeries"), FSeries,
                           {{QStringLiteral("SeriesName"), Translate(QStringLiteral("Baureihe"))}});
    FValveGrid = MakeList(FSplitterLists, QStringLiteral("GridValves"), FBase,
                          {{QStringLiteral("Caption"), Translate(QStringLiteral("Ventilauswahl"))},
                           {QStringLiteral("DNValue"), QStringLiteral("DNValue")},
                           {QStringLiteral("Flag"), QStringLiteral("Flag")}});
    // DNValue and Flag are carried but not shown. RowLook reads the Flag text through the grid's
    // model, so taking that column out would lose the colouring of the user's own valves.
    FValveGrid->SetItemVisible(1, false);
    FValveGrid->SetItemVisible(2, false);
    for (TGridTableView* grid : {FManufacturerGrid, FSeriesGrid, FValveGrid})
        grid->setItemDelegate(new TValveListDelegate(this, grid));
    FSplitterLists->addWidget(FManufacturerPanel);
    FSplitterLists->addWidget(FSeriesGrid);
    FSplitterLists->addWidget(FValveGrid);
    FSplitterLists->setSizes({200, 200, 300});
    // A double click counts as OK, under the same condition as the button: there must be a valve
    // to apply.
    connect(FValveGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (FButtonOk->isEnabled()) OkClick();
    });

    // Caption and hint go in untranslated and are looked up here, so the German literals serve as
    // dictionary keys and should change only together with the dictionary. The form owns each
    // action.
    const auto action = [this](const char* name, const char* caption, const char* hint, auto slot) {
        auto* a = new QAction(Translate(QString::fromLatin1(caption)), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(Translate(QString::fromLatin1(hint)));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    FActionSeriesInfo = action("ActionSeriesInformation", "Information", "Informationen zur Baureihe",
                               &TFormControlValveDataBase::ShowSeriesInformation);
    FActionSeriesHomepage = action("ActionSeriesHomepage", "Homepage", "Baureiheninformationen im Internet",
                                   &TFormControlValveDataBase::OpenSeriesHomepage);
    FActionManufacturerInfo = action("ActionManufacturerInformation", "Information", "Informationen zum Hersteller",
                                     &TFormControlValveDataBase::ShowManufacturerInformation);
    FActionManufacturerHomepage = action("ActionManufacturerHomepage", "Homepage",
                                         "Herstellerinformationen im Internet",
                                         &TFormControlValveDataBase::OpenManufacturerHomepage);
    // With this policy Qt builds the context menu from the actions added to the widget, and a
    // disabled action appears disabled there too.
    FManufacturerGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FManufacturerGrid->addActions({FActionManufacturerInfo, FActionManufacturerHomepage});
    FSeriesGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FSeriesGrid->addActions({FActionSeriesInfo, FActionSeriesHomepage});

    FLowerPanel = new QWidget(splitter);
    FLowerPanel->setObjectName(QStringLiteral("PanelLower"));
    // The options and the valve data side by side, the series information along the bottom.
    auto* lower = new QVBoxLayout(FLowerPanel);
    lower->setContentsMargins(0, 0, 0, 0);

    FOptions = new QGroupBox(Translate(QStringLiteral("Optionen")), FLowerPanel);
    FOptions->setObjectName(QStringLiteral("GroupOptions"));
    auto* og = new QGridLayout(FOptions);
    const auto box = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(Translate(QString::fromLatin1(caption)), FOptions);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    FDNBox = box("CheckBoxDN", "Nennweitenempfehlung");
    FKvsBox = box("CheckBoxKvs", "Kvs-Wertempfehlung");
    FValveTypeBox = box("CheckBoxValveType", "Nur diesen Ventiltyp anzeigen:");
    FStandardBox = box("CheckBoxStandard", "Nur Ventile mit Baulaenge nach:");
    FEmptySeriesBox = box("CheckBoxEmptySeries", "Leere Baureihen anzeigen");
    FValveTypeList = new QComboBox(FOptions);
    FValveTypeList->setObjectName(QStringLiteral("ComboValveType"));
    FStandardList = new QComboBox(FOptions);
    FStandardList->setObjectName(QStringLiteral("ComboStandard"));
    og->addWidget(FDNBox, 0, 0, 1, 2);
    og->addWidget(FKvsBox, 1, 0, 1, 2);
    og->addWidget(FValveTypeBox, 2, 0);
    og->addWidget(FValveTypeList, 2, 1);
    og->addWidget(FStandardBox, 3, 0);
    og->addWidget(FStandardList, 3, 1);
    og->addWidget(FEmptySeriesBox, 4, 0, 1, 2);
    og->setRowStretch(5, 1);
    // Both options refine the Kvs recommendation, so they are enabled only when SetKvsIsFiltered
    // switches it on.
    FDNBox->setEnabled(false);
    FEmptySeriesBox->setEnabled(false);
    // The boxes are connected by clicked, not toggled, because the setters call setChecked
    // themselves. That call does not emit clicked, so a change made by the program does not run a
    // setter twice.
    connect(FDNBox, &QCheckBox::clicked, this, &TFormControlValveDataBase::SetDNisFiltered);
    connect(FKvsBox, &QCheckBox::clicked, this, &TFormControlValveDataBase::SetKvsIsFiltered);
    connect(FValveTypeBox, &QCheckBox::clicked, this, &TFormControlValveDataBase::SetValveTypeFiltered);
    connect(FStandardBox, &QCheckBox::clicked, this, &TFormControlValveDataBase::SetStandardFiltered);
    // The box says "show" while the setter says "hide", hence the negation. With the Kvs filter
    // off nothing is hidden, whatever the box says.
    connect(FEmptySeriesBox, &QCheckBox::clicked, this,
            [this](bool checked) { SetHideEmptySeries(fKvsIsFiltered && !checked); });
    // Choosing an entry switches its filter on; a change of the entry refilters while the filter is on.
    for (auto [list, filtered, set] :
         {std::tuple{FValveTypeList, &fValveTypeFiltered, &TFormControlValveDataBase::SetValveTypeFiltered},
          std::tuple{FStandardList, &fStandardFiltered, &TFormControlValveDataBase::SetStandardFiltered}}) {
        // The signal activated comes only from the user's choice. SeriesChanged can therefore set
        // the current entry to match the series without switching a filter on. The pointer to the
        // flag is read at the time of the choice, not when the connection is made.
        connect(list, &QComboBox::activated, this, [this, filtered = filtered, set = set] {
            if (*filtered) SetSeriesFilter();
            else (this->*set)(true);
        });
    }

    FValveData = new QGroupBox(Translate(QStringLiteral("Ventildaten")), FLowerPanel);
    FValveData->setObjectName(QStringLiteral("GroupValveData"));
    auto* vv = new QVBoxLayout(FValveData);
    // The names are those of the document's calculation items, and the containers find their items
    // by them. The order here is the order on the screen.
    for (const char* item : {"OnlyFittingValves", "MaxU1", "MaxU2", "MinDN", "kv", "kvsSuggMin", "kvsSuggMax",
                             "RecommendedCharacteristic"}) {
        auto* c = new TCalcNumContainer(FValveData);
        c->setObjectName(QStringLiteral("CalcNumContainer") + QString::fromLatin1(item));
        c->SetCalcItemName(QString::fromLatin1(item));
        c->SetLongLabelWidth(150);
        c->SetDetailLevelInt(dlHigh);
        c->SetShowAtAnyModuleLevel(true);
        vv->addWidget(c);
    }
    vv->addStretch(1);

    FSeriesInfo = new QGroupBox(Translate(QStringLiteral("Information zur Baureihe")), FLowerPanel);
    FSeriesInfo->setObjectName(QStringLiteral("GroupSeriesInformation"));
    auto* sv = new QVBoxLayout(FSeriesInfo);
    FDescription = new QPlainTextEdit(FSeriesInfo);
    FDescription->setObjectName(QStringLiteral("MemoDescription"));
    FDescription->setReadOnly(true);
    sv->addWidget(FDescription, 1);
    auto* sb = new QHBoxLayout;
    FButtonInformation = new QPushButton(FActionSeriesInfo->text(), FSeriesInfo);
    FButtonInformation->setObjectName(QStringLiteral("ButtonInformation"));
    FButtonInformation->setToolTip(FActionSeriesInfo->toolTip());
    FButtonHomepage = new QPushButton(FActionSeriesHomepage->text(), FSeriesInfo);
    FButtonHomepage->setObjectName(QStringLiteral("ButtonHomepage"));
    FButtonHomepage->setToolTip(FActionSeriesHomepage->toolTip());
    // The buttons only trigger the actions and copy their enabled state on every change. Code that
    // enables or disables should set the action, and the button and the context menu then follow.
    connect(FButtonInformation, &QPushButton::clicked, FActionSeriesInfo, &QAction::trigger);
    connect(FButtonHomepage, &QPushButton::clicked, FActionSeriesHomepage, &QAction::trigger);
    connect(FActionSeriesInfo, &QAction::changed, this,
            [this] { FButtonInformation->setEnabled(FActionSeriesInfo->isEnabled()); });
    connect(FActionSeriesHomepage, &QAction::changed, this,
            [this] { FButtonHomepage->setEnabled(FActionSeriesHomepage->isEnabled()); });
    sb->addStretch(1);
    sb->addWidget(FButtonInformation);
    sb->addWidget(FButtonHomepage);
    sv->addLayout(sb);

    auto* enhanced = new QHBoxLayout;
    enhanced->addWidget(FOptions);
    enhanced->addWidget(FValveData, 1);
    lower->addLayout(enhanced);
    lower->addWidget(FSeriesInfo, 1);
    splitter->addWidget(FSplitterLists);
    splitter->addWidget(FLowerPanel);
    // Height gained by enlarging the window goes to the lists; the lower area keeps its size.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    layout->addWidget(splitter, 1);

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
    connect(FButtonOk, &QPushButton::clicked, this, &TFormControlValveDataBase::OkClick);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonApply, &QPushButton::clicked, this, &TFormControlValveDataBase::ApplyClick);
    connect(FButtonHelp, &QPushButton::clicked, this, &TFormValueDialog::HelpClick);
    UpdateEnabled();
}

void TFormControlValveDataBase::FillChoiceLists()
{
    TDataModuleVDB* vdb = DataModuleVDB();
    if (!vdb) return;
    // Read through cursors of their own: the module's positions stay.
    TClientDataSet types;
    if (vdb->COVVTypeName().Active()) {
        // The id is stored as the entry's data. SetSeriesFilter reads it back for its condition,
        // and SeriesChanged finds the entry by it.
        types.CloneCursor(vdb->COVVTypeName(), false, true);
        for (types.First(); !types.Eof(); types.Next())
            FValveTypeList->addItem(CurrentText(types, QStringLiteral("VTypeName")),
                                    CurrentInt(types, QStringLiteral("ValveTypeId")));
    }
    TClientDataSet standards;
    if (vdb->DevavuStandard().Active()) {
        standards.CloneCursor(vdb->DevavuStandard(), true);
        for (standards.First(); !standards.Eof(); standards.Next())
            FStandardList->addItem(CurrentText(standards, QStringLiteral("STANDARDNAME")),
                                   CurrentInt(standards, QStringLiteral("STANDARDID")));
    }
    // Qt makes the first entry current when it is added to an empty list. With index -1
    // currentData yields 0, which SetSeriesFilter takes as no choice.
    FValveTypeList->setCurrentIndex(-1);
    FStandardList->setCurrentIndex(-1);
    // The options keep their lists' names whole when the valve data take room.
    for (QComboBox* list : {FValveTypeList, FStandardList}) {
        // The width is taken after the entries are in, since the size hint follows the longest of
        // them.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list->setMinimumWidth(list->sizeHint().width());
    }
}

// ---- document

TCustomSCM3ControlValves* TFormControlValveDataBase::CVDocument() const
{
    // Null for any calculation that is not a control valve; GetBaseFilters then leaves out the
    // recommended limits.
    return dynamic_cast<TCustomSCM3ControlValves*>(CalcModuleOriginal());
}

TCalcItem* TFormControlValveDataBase::DocItem(const QString& name) const
{
    // The item is looked up only after HasCalcItem confirms it, so a document without it gives
    // null here and an empty text in DocText.
    TAncestorCalcModule* module = CalcModuleOriginal();
    return module && module->HasCalcItem(name) ? module->CalcItemByName(name) : nullptr;
}

QString TFormControlValveDataBase::DocText(const QString& name) const
{
    TCalcItem* item = DocItem(name);
    return item ? item->GetText() : QString();
}

Extended TFormControlValveDataBase::DocValue(const QString& name) const
{
    // A missing item and an item that is not a parameter both give NA, so callers test with
    // IsAvail before they calculate with the result.
    auto* p = dynamic_cast<TCalcParameter*>(DocItem(name));
    return p ? p->GetCalcValue() : NA;
}

int TFormControlValveDataBase::CurrentInt(TClientDataSet& table, const QString& field)
{
    // Inactive table, no rows, unknown field and null value all end in 0. Callers read 0 as
    // "none", for instance when they look for the series to go back to.
    if (!table.Active() || table.IsEmpty()) return 0;
    TField* f = table.FindField(field);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString TFormControlValveDataBase::CurrentText(TClientDataSet& table, const QString& field)
{
    if (!table.Active() || table.IsEmpty()) return QString();
    TField* f = table.FindField(field);
    return f ? f->AsString() : QString();
}

// ---- switches

void TFormControlValveDataBase::SetShowEnhancedInfo(bool value)
{
    // The source's state and the visibility are set even when the value stays the same; only the
    // resizing below needs a real change.
    if (CalcSourceClone()) CalcSourceClone()->SetActive(value);
    const bool changed = value != FShowEnhancedInfo;
    FShowEnhancedInfo = value;
    FOptions->setVisible(value);
    FValveData->setVisible(value);
    if (changed) {
        // Without the test for a change, each repeated call would move the height by another 175.
        // Turned off once, the initial 595 becomes 420, which is also the minimum.
        const int delta = value ? cEnhancedHeight : -cEnhancedHeight;
        resize(width(), std::max(minimumHeight(), height() + delta));
    }
    SizeLowerArea();
}

void TFormControlValveDataBase::SizeLowerArea()
{
    // Below the options and the valve data the series information keeps a strip of its own; alone it fills the
    // lower area. The lists keep what the lower area leaves.
    FSeriesInfo->setMaximumHeight(FShowEnhancedInfo ? cSeriesInfoHeight : QWIDGETSIZE_MAX);
    const int lower = cSeriesInfoHeight + (FShowEnhancedInfo ? FValveData->sizeHint().height() : 0);
    // Before the window is shown the splitter has no useful height, so the total is estimated from
    // the window: 595 - 60 = 535. With a valve data hint of 200 the lower area takes 110 + 200 =
    // 310 and the lists 225. The lists are never given less than 100.
    const int total = FSplitterMain->isVisible() ? FSplitterMain->height() : height() - 60;
    FSplitterMain->setSizes({std::max(100, total - lower), lower});
}

void TFormControlValveDataBase::FitValveData()
{
    // Each caption column as wide as its longest caption in the user's language.
    const QList<TCalcNumContainer*> rows = FValveData->findChildren<TCalcNumContainer*>();
    // Two passes are needed: the longest caption of all rows must be known before the first row
    // gets its width, or the edits would not line up.
    int longest = 0, shortest = 0;
    for (TCalcNumContainer* c : rows) {
        longest = std::max(longest, GetFormatTextExtent(c->LongCaption(), c->font()).width());
        shortest = std::max(shortest, GetFormatTextExtent(c->ShortCaption(), c->font()).width());
    }
    int widest = 0;
    for (TCalcNumContainer* c : rows) {
        c->SetLongLabelWidth(longest + cCaptionGap);
        // The short label is only ever widened, so a width already larger than the captions need
        // stays as it is.
        c->SetShortLabelWidth(std::max(c->ShortLabelWidth(), shortest + cCaptionGap));
        const TCalcUnitButton* unit = c->CalcUnitButton();
        const int unitRoom = unit && c->UnitButtonStyle() == ubsSingle ? c->UnitButtonWidth() + c->SpaceWidth3() : 0;
        const int edit = std::max(c->CalcNumEdit() ? c->CalcNumEdit()->MinWidth() : 0, cValveDataEditWidth);
        // The width of one line is the sum of its parts: both labels, the two gaps, the edit of at
        // least 120 and, for the single unit button style, the button with its gap. With a longest
        // caption of 180 the long label takes 186.
        widest = std::max(widest, c->LongLabelWidth() + c->SpaceWidth1() + c->ShortLabelWidth() + c->SpaceWidth2() +
                                      edit + unitRoom);
    }
    // The group as wide as its widest line.
    const QMargins m = FValveData->layout()->contentsMargins();
    // The frame counts twice, once for the left and once for the right side.
    const int frame = 2 * FValveData->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    FValveData->setMinimumWidth(widest + m.left() + m.right() + frame);
    WidenToFit();
    SizeLowerArea();
}

void TFormControlValveDataBase::WidenToFit()
{
    // A language whose captions need more than the window has widens it.
    layout()->activate();
    const int need = layout()->minimumSize().width();
    if (width() < need) resize(need, height());
}

void TFormControlValveDataBase::showEvent(QShowEvent* event)
{
    TFormValueDialog::showEvent(event);
    WidenToFit();
    // Sizes given to the splitter before its first layout are scaled away by it.
    SizeLowerArea();
}

void TFormControlValveDataBase::SetHideManufacturer(bool value)
{
    // Only the panel disappears. The maker cursor remains the master of the series, so the series
    // shown are still those of the maker it stands on.
    fHideManufacturer = value;
    FManufacturerPanel->setVisible(!value);
}

void TFormControlValveDataBase::SetHideEmptySeries(bool value)
{
    if (value == FHideEmptySeries) return;
    FHideEmptySeries = value;
    // The search over all valves runs here only if it has not yielded any series yet. While the
    // dialog is being prepared both calls return at once.
    if (fSuitableSeriesList.isEmpty()) GetSuitableSeries();
    SetSeriesFilter();
}

void TFormControlValveDataBase::SetKvsIsFiltered(bool value)
{
    if (value == fKvsIsFiltered) return;
    FKvsBox->setChecked(value);
    // The flag is set before the calls below because GetBaseFilters reads it. Set afterwards, the
    // filters would be built for the old state.
    fKvsIsFiltered = value;
    FDNBox->setEnabled(value);
    FEmptySeriesBox->setEnabled(value);
    SetHideEmptySeries(value && !FEmptySeriesBox->isChecked());
    SetBaseFilter();
}

void TFormControlValveDataBase::SetDNisFiltered(bool value)
{
    if (value == fDNisFiltered) return;
    FDNBox->setChecked(value);
    fDNisFiltered = value;
    // The DN limit also decides which series have a fitting valve, so the set of series is worked
    // out again before the valve list is filtered.
    GetSuitableSeries();
    SetBaseFilter();
}

void TFormControlValveDataBase::SetValveTypeFiltered(bool value)
{
    if (value == fValveTypeFiltered) return;
    FValveTypeBox->setChecked(value);
    fValveTypeFiltered = value;
    // Type and standard are properties of the series, so only the series filter changes. The
    // valves follow through SeriesChanged, which ApplySeriesFilter calls at its end.
    SetSeriesFilter();
}

void TFormControlValveDataBase::SetStandardFiltered(bool value)
{
    if (value == fStandardFiltered) return;
    FStandardBox->setChecked(value);
    fStandardFiltered = value;
    SetSeriesFilter();
}

// ---- filters

void TFormControlValveDataBase::ModifyBaseFilter(QString&, QString&) {}

void TFormControlValveDataBase::GetBaseFilters(QString& filter, QString& altFilter, bool allSeries)
{
    // Builds two filters: the first with the recommended range, the second as fallback when the
    // first finds no valve. With allSeries the series condition is left out, for the search over
    // the whole valve table.
    filter.clear();
    if (!allSeries) {
        const int id = CurrentInt(FSeries, QStringLiteral("SeriesID"));
        // With no series to choose from, the condition asks for id -1, so that the valve list
        // comes out empty instead of showing the valves of every series.
        filter = FSeries.Active() && !FSeries.IsEmpty()
                     ? u'(' + FilterCondition(QStringLiteral("SeriesID"), TFilterOp::Equal, TFieldValue(id)) + u')'
                     : QStringLiteral("(SeriesID = -1)");
    }
    // Without a recommendation both filters are the same, and ApplyBaseFilters then has no
    // fallback to try.
    if (!FShowEnhancedInfo || !CVDocument()) {
        altFilter = filter;
    } else {
        const Extended minDN = DocValue(QStringLiteral("MinDN"));
        const Extended kvsMin = DocValue(QStringLiteral("kvsSuggMin"));
        const Extended kvsMax = DocValue(QStringLiteral("kvsSuggMax"));
        // The DN limit counts only together with the Kvs filter. Five percent below the minimum is
        // still accepted: a MinDN of 50 lets valves from 47.5 upwards through.
        if (fKvsIsFiltered && fDNisFiltered && IsAvail(minDN))
            AddToFilter(filter,
                        FilterCondition(QStringLiteral("DNValue"), TFilterOp::GreaterEqual, TFieldValue(0.95L * minDN)),
                        true);
        if (fKvsIsFiltered && IsAvail(kvsMin))
            AddToFilter(filter, CoefficientCondition(TFilterOp::GreaterEqual, 0.95L * kvsMin), true);
        // The fallback is copied at this point so that it shares the series, the DN limit and the
        // lower Kvs limit, and differs only in its upper end. With a suggested range of 10 to 12
        // the first filter accepts 9.5 to about 12.6 and the fallback 9.5 to 30, so a valve of Kvs
        // 16 appears only through the fallback.
        altFilter = filter;
        if (fKvsIsFiltered && IsAvail(kvsMax))
            AddToFilter(filter, CoefficientCondition(TFilterOp::LessEqual, kvsMax / 0.95L), true);
        if (fKvsIsFiltered && IsAvail(kvsMin))
            AddToFilter(altFilter, CoefficientCondition(TFilterOp::LessEqual, 3 * kvsMin), true);
    }
    // Called last and for both branches, so that an adjustment made there sees both finished
    // filters and can change either of them.
    ModifyBaseFilter(filter, altFilter);
}

void TFormControlValveDataBase::ApplyBaseFilters(TClientDataSet& table, const QString& filter, TBookmark bookmark,
                                                 const QString& altFilter)
{
    if (!table.Active()) return;
    // Either text counts as already in force, since an earlier call may have ended with the
    // fallback. Without this test each call would filter anew and could move the current row.
    if (table.Filtered() && (table.Filter() == filter || table.Filter() == altFilter)) return;
    if (table.Filter() != filter) table.SetFilter(filter);
    table.SetFiltered(true);
    // No valve inside the recommended range: the range is widened upwards.
    if (fKvsIsFiltered && table.IsEmpty() && altFilter != filter) table.SetFilter(altFilter);
    // A bookmark of 0 means that no row is to be restored. If the earlier row is no longer valid,
    // the cursor stays where the filter left it. Only FBase has a grid to bring up to date; the
    // search cursor has none.
    if (fDoLocateBase && bookmark && table.BookmarkValid(bookmark)) {
        table.GotoBookmark(bookmark);
        if (&table == &FBase) ActualizeCXGrid(*FValveGrid);
    }
}

void TFormControlValveDataBase::SetBaseFilter()
{
    // SeriesChanged calls this on every move, also while the dialog is being prepared; the flag
    // makes those calls harmless to the position being set up.
    if (!CalcModuleOriginal() || !fDoSetBaseFilter) return;
    TBusyCursor busy;
    QString filter, altFilter;
    GetBaseFilters(filter, altFilter, false);
    // The bookmark is taken before the filter changes, so that the valve chosen until now stays
    // current if it still passes.
    ApplyBaseFilters(FBase, filter, FBase.Active() && !FBase.IsEmpty() ? FBase.GetBookmark() : 0, altFilter);
    UpdateEnabled();
}

void TFormControlValveDataBase::GetSuitableSeries()
{
    if (!fDoSetBaseFilter || !fCDSSearchBase->Active()) return;
    QString filter, altFilter;
    GetBaseFilters(filter, altFilter, true);
    // The fallback is passed as both filters. SetBaseFilter falls back to the same range, so a
    // series counts as suitable when it has a valve in there.
    ApplyBaseFilters(*fCDSSearchBase, altFilter, 0, altFilter);
    fSuitableSeriesList.clear();
    fSuitableSeries.clear();
    TClientDataSet& s = *fCDSSearchBase;
    TField* id = s.FieldByName(QStringLiteral("SeriesID"));
    // The walk over all rows sends nothing to attached controls, and the guard turns them on again
    // on every way out.
    s.DisableControls();
    const auto enable = qScopeGuard([&s] { s.EnableControls(); });
    for (s.First(); !s.Eof(); s.Next()) {
        const int v = id->AsInteger();
        // A series turns up once for each of its fitting valves but is recorded only once. The set
        // serves the quick test in the series filter, the list keeps the ids as text in the order
        // found.
        if (!fSuitableSeries.contains(v)) {
            fSuitableSeries.insert(v);
            fSuitableSeriesList << QString::number(v);
        }
    }
    // The filter function looks into the set just rebuilt, but the rows already filtered do not
    // notice that by themselves.
    if (FHideEmptySeries) SeriesOnFilterRefresh();
}

void TFormControlValveDataBase::SeriesOnFilterRefresh()
{
    if (!FSeries.Active()) return;
    // The id is kept because switching the filter may move the cursor. An id of 0 means there was
    // no current series, and the first row is taken.
    const int id = CurrentInt(FSeries, QStringLiteral("SeriesID"));
    {
        // The flag keeps SeriesChanged from running for the moves in this block. Its guard resets
        // it at the end of the block, before the single call below, which would otherwise return
        // at once.
        fSeriesRefresh = true;
        const auto done = qScopeGuard([this] { fSeriesRefresh = false; });
        if (FSeries.Filtered()) {
            // Neither the filter text nor the function has changed, only the set behind it;
            // turning the filter off and on makes every row be tested again.
            FSeries.SetFiltered(false);
            FSeries.SetFiltered(true);
        }
        if (!id || !FSeries.Locate(QStringLiteral("SeriesID"), TFieldValue(id))) FSeries.First();
    }
    SeriesChanged();
}

void TFormControlValveDataBase::SetSeriesFilter()
{
    // Nothing is filtered while the dialog is being prepared: the series to select would be lost.
    if (!fDoSetBaseFilter || !FSeries.Active()) return;
    QString filter;
    // No entry chosen gives 0 and adds no condition.
    const int type = FValveTypeList->currentData().toInt();
    if (fValveTypeFiltered && type > 0 && !FValveTypeList->currentText().isEmpty())
        AddToFilter(filter, FilterCondition(QStringLiteral("ValveTypeId"), TFilterOp::Equal, TFieldValue(type)), true);
    // Choosing standard 1, for example, gives "StandardId 1 or 3".
    const int standard = FStandardList->currentData().toInt();
    // Standard 3 has the lengths of both standards.
    if (fStandardFiltered && standard > 0 && !FStandardList->currentText().isEmpty())
        AddToFilter(filter,
                    QStringLiteral("(%1) or (%2)")
                        .arg(FilterCondition(QStringLiteral("StandardId"), TFilterOp::Equal, TFieldValue(standard)),
                             FilterCondition(QStringLiteral("StandardId"), TFilterOp::Equal, TFieldValue(3))),
                    true);
    // An empty filter is passed on as well, since that is how an earlier condition is removed.
    ApplySeriesFilter(filter);
}

void TFormControlValveDataBase::ApplySeriesFilter(const QString& filter)
{
    if (!FSeries.Active()) return;
    const QString name = CurrentText(FSeries, QStringLiteral("SeriesName"));
    // From here to the end of the guard below the moves of the series cursor are ignored; one call
    // of SeriesChanged then brings the valves and the information up to date.
    fSeriesRefresh = true;
    FSeries.DisableControls();
    FBase.DisableControls();
    // Runs when the method ends, after the new filter is in place. The order matters: the former
    // series, or the first one if it is filtered out, is found while the flag is still set. The
    // flag has to be cleared before SeriesChanged, which does nothing while it is set.
    const auto finish = qScopeGuard([this, name] {
        if (name.isEmpty() || !FSeries.Locate(QStringLiteral("SeriesName"), TFieldValue(name))) FSeries.First();
        fSeriesRefresh = false;
        FSeries.EnableControls();
        FBase.EnableControls();
        SeriesChanged();
    });
    // The filter is off while function and text are exchanged, so that no row is tested with the
    // new one of the two and the old other.
    FSeries.SetFiltered(false);
    if (FHideEmptySeries)
        FSeries.OnFilterRecord = [this](TClientDataSet& ds) {
            return fSuitableSeries.contains(ds.FieldByName(QStringLiteral("SeriesID"))->AsInteger());
        };
    else
        FSeries.OnFilterRecord = nullptr;
    FSeries.SetFilter(filter);
    // Filtering must also be on with an empty text when empty series are hidden, because the
    // function is otherwise not asked.
    FSeries.SetFiltered(!filter.isEmpty() || FHideEmptySeries);
}

void TFormControlValveDataBase::LocateBase(const QString& name, Extended dn)
{
    if (name.isEmpty() || !FBase.Active()) return;
    // If the cursor already stands on the wanted valve, neither position nor filter is touched.
    if (!FBase.IsEmpty() && CurrentText(FBase, QStringLiteral("Caption")).compare(name, Qt::CaseInsensitive) == 0)
        return;
    FBase.DisableControls();
    {
        const auto enable = qScopeGuard([this] { FBase.EnableControls(); });
        if (!FBase.Filtered()) {
            QString filter, altFilter;
            const bool enhanced = FShowEnhancedInfo;
            // The switch is turned off for this one call so that GetBaseFilters returns the series
            // condition alone. With the recommended limits a current valve outside them could not
            // be found. The user's setting is put back straight after.
            FShowEnhancedInfo = false;
            GetBaseFilters(filter, altFilter, false);
            FShowEnhancedInfo = enhanced;
            FBase.SetFilter(filter);
            FBase.SetFiltered(true);
        }
        bool found = false;
        // With a known DN the search starts at the first row of at least that size, otherwise at
        // the first row of all. The name is compared row by row, ignoring case.
        if (IsAvail(dn) ? FBase.LocateViaFilter(
                              FilterCondition(QStringLiteral("DNValue"), TFilterOp::GreaterEqual, TFieldValue(dn)))
                        : (FBase.First(), !FBase.IsEmpty())) {
            TField* caption = FBase.FieldByName(QStringLiteral("Caption"));
            for (; !FBase.Eof(); FBase.Next())
                if (caption->AsString().compare(name, Qt::CaseInsensitive) == 0) {
                    found = true;
                    break;
                }
        }
        // Not finding the valve is not reported; the caller sees it by comparing the caption of
        // the current row.
        if (!found) FBase.First();
    }
    ActualizeCXGrid(*FValveGrid);
}

// ---- moving

void TFormControlValveDataBase::SeriesChanged()
{
    if (fSeriesRefresh || !FSeries.Active()) return;
    SetBaseFilter();
    const bool any = !FSeries.IsEmpty();
    const auto show = [](QComboBox* list, int key) { list->setCurrentIndex(list->findData(key)); };
    // A list whose filter is off shows the type or standard of the current series. While the
    // filter is on it holds the user's condition and must not follow the series. An id without an
    // entry clears the list.
    if (!fValveTypeFiltered) show(FValveTypeList, CurrentInt(FSeries, QStringLiteral("ValveTypeId")));
    if (!fStandardFiltered) show(FStandardList, CurrentInt(FSeries, QStringLiteral("StandardId")));
    FActionSeriesInfo->setEnabled(any);
    FActionManufacturerInfo->setEnabled(FManufacturer.Active() && !FManufacturer.IsEmpty());
    SetLinks();
    TDataModuleVDB* vdb = DataModuleVDB();
    const bool german = vdb && vdb->LanguageNo() == 2;
    FDescription->setPlainText(ChooseByLanguage(CurrentText(FSeries, QStringLiteral("GermanDescription")),
                                                CurrentText(FSeries, QStringLiteral("EnglishDescription")), german));
    UpdateEnabled();
}

void TFormControlValveDataBase::SetLinks()
{
    TDataModuleVDB* vdb = DataModuleVDB();
    const bool german = vdb && vdb->LanguageNo() == 2;
    const auto link = [this, german](TClientDataSet& t) {
        return ChooseByLanguage(CurrentText(t, QStringLiteral("GermanLink")).trimmed(),
                                CurrentText(t, QStringLiteral("EnglishLink")).trimmed(), german);
    };
    FManufacturerLink = link(FManufacturer);
    FSeriesLink = link(FSeries);
    // A series without a link of its own opens the maker's page. Its action is therefore disabled
    // only when neither has a link; blanks alone count as no link.
    if (FSeriesLink.isEmpty()) FSeriesLink = FManufacturerLink;
    FActionManufacturerHomepage->setEnabled(!FManufacturerLink.isEmpty());
    FActionSeriesHomepage->setEnabled(!FSeriesLink.isEmpty());
}

void TFormControlValveDataBase::ValveChanged()
{
    UpdateEnabled();
}

void TFormControlValveDataBase::UpdateEnabled()
{
    // A valve alone is not enough, since ApplyValues writes the series name along with it.
    const bool any = FBase.Active() && !FBase.IsEmpty() && FSeries.Active() && !FSeries.IsEmpty();
    FButtonOk->setEnabled(any);
    FButtonApply->setEnabled(any);
}

TFormControlValveDataBase::TRowLook TFormControlValveDataBase::RowLook(const TGridTableView* grid, int row)
{
    TRowLook look;
    TClientDataSet* data = grid ? grid->DataSet() : nullptr;
    if (!data || !data->Active() || row < 0) return look;
    // The text comes from the grid's model by row number, so painting does not move a cursor. A
    // field the grid has no column for reads as empty.
    const auto cell = [grid, data, row](const QString& field) {
        const int column = grid->ItemOfField(field);
        return column < 0 ? QString() : grid->DataModel()->data(grid->DataModel()->index(row, column)).toString();
    };
    const QString maker = DocText(QStringLiteral("VManufacturer"));
    const QString series = DocText(QStringLiteral("VSeries"));
    // Series and valve rows carry no maker, so the focused one is compared with the document's. A
    // series of the same name from another maker is thus not shown in bold.
    const bool makerFocused = CurrentText(FManufacturer, QStringLiteral("ManufacturerName")).compare(maker, Qt::CaseInsensitive) == 0;
    if (data == &FManufacturer) {
        look.Bold = !maker.isEmpty() && cell(QStringLiteral("ManufacturerName")).compare(maker, Qt::CaseInsensitive) == 0;
    } else if (data == &FSeries) {
        look.Bold = makerFocused && !series.isEmpty() && cell(QStringLiteral("SeriesName")) == series;
    } else if (data == &FBase) {
        // The valve list belongs to the focused series, so maker, series and caption all have to
        // match the document.
        const QString valve = DocText(QStringLiteral("OnlyFittingValves"));
        look.Bold = makerFocused && !valve.isEmpty() && CurrentText(FSeries, QStringLiteral("SeriesName")) == series &&
                    cell(QStringLiteral("Caption")) == valve;
        look.UserEntered = cell(QStringLiteral("Flag")) == QLatin1String("U");
    }
    return look;
}

// ---- opening

void TFormControlValveDataBase::InitCalcComponents(TCalcSource* source, bool assignControls)
{
    TAncestorCalcModule* module = source ? source->GetLinkedCalcModule() : nullptr;
    // Any other calculation has no recommended limits to show. This comes before the base class
    // call because that call is told to assign controls only while the switch is on.
    if (!dynamic_cast<TCustomSCM3ControlValves*>(module)) SetShowEnhancedInfo(false);
    TBusyCursor busy;
    QApplication::processEvents();
    const auto pump = qScopeGuard([] { QApplication::processEvents(); });
    // Both flags are down while makers, series and valves are being searched, so that moving the
    // cursors does not filter away the row being looked for.
    fDoSetBaseFilter = false;
    fDoLocateBase = false;
    TFormValueDialog::InitCalcComponents(source, assignControls && FShowEnhancedInfo);
    TCustomSCM3ControlValves* cv = CVDocument();
    const auto recommends = [this] {
        auto* s = dynamic_cast<TCalcSwitch*>(DocItem(QStringLiteral("RecommendChar")));
        return s && s->GetChecked();
    };
    if (cv && recommends()) cv->CalculateQMax(true);

    fCVManufacturer = DocText(QStringLiteral("VManufacturer"));
    // A document without a valve opens at the maker and series last applied, which ApplyValues
    // keeps in the settings.
    if (fCVManufacturer.isEmpty()) fCVManufacturer = GetStringFromRegistry(rkFileDialog, ofCVManufacturer, 0);
    fCVSeries = DocText(QStringLiteral("VSeries"));
    if (fCVSeries.isEmpty()) fCVSeries = GetStringFromRegistry(rkFileDialog, ofCVSeries, 0);

    bool found = false;
    // The maker has to be found first: the series cursor shows only that maker's series, so the
    // second search depends on the first.
    if (FShowEnhancedInfo && FManufacturer.Active() &&
        FManufacturer.Locate(QStringLiteral("ManufacturerName"), TFieldValue(fCVManufacturer)) &&
        FSeries.Locate(QStringLiteral("SeriesName"), TFieldValue(fCVSeries))) {
        const QString valve = DocText(QStringLiteral("OnlyFittingValves"));
        if (!valve.isEmpty()) {
            fDoLocateBase = true;
            Extended described = NA;
            if (auto* m = cv ? cv->GetMCMControlValves() : nullptr)
                if (auto* vd = dynamic_cast<tValveDescription*>(&m->ValveType->GetValveDescription()))
                    if (vd->ValveFound()) described = vd->DN();
            const Extended d = MinExtValue({DocValue(QStringLiteral("DNV")), described});
            // The smaller DN is cut to a whole number so that the search does not start behind the
            // valve: 80.9 would skip a row with DN 80, while 80 finds it. If neither size is
            // known, LocateBase starts at the first row.
            LocateBase(valve, IsAvail(d) ? std::trunc(d) : NA);
            found = CurrentText(FBase, QStringLiteral("Caption")).compare(valve, Qt::CaseInsensitive) == 0;
        }
    }
    TBookmark seriesMark = 0, valveMark = 0;
    if (FShowEnhancedInfo && found) {
        // Both positions are kept now because the filters set further down can move the cursors
        // away.
        seriesMark = FSeries.GetBookmark();
        valveMark = FBase.GetBookmark();
        const Extended dnv = DocValue(QStringLiteral("DNV")), minDN = DocValue(QStringLiteral("MinDN"));
        const Extended kvs = DocValue(QStringLiteral("kvs"));
        const Extended kvsMax = DocValue(QStringLiteral("kvsSuggMax"));
        const Extended kvsMin = DocValue(QStringLiteral("kvsSuggMin"));
        // The current valve stays visible when it lies outside the recommendation.
        const bool kvsOutside = IsAvail(kvs) && IsAvail(kvsMax) && IsAvail(kvsMin) &&
                                (kvs < 0.95L * kvsMin || (kvs > 3 * kvsMin && kvs > kvsMax / 0.95L));
        // The limits match those of GetBaseFilters. With a suggestion of 10 to 19, a Kvs below 9.5
        // is outside, but a high one only above both 20 and 30. A Kvs of 25 is thus still inside,
        // and the filter goes on.
        SetKvsIsFiltered(!kvsOutside);
        // A current valve of DN 40 with a MinDN of 50 opens with the DN filter off.
        SetDNisFiltered(!(IsAvail(dnv) && IsAvail(minDN) && dnv < minDN));
    } else {
        SetKvsIsFiltered(true);
        SetDNisFiltered(true);
        fDoLocateBase = true;
    }

    FEmptySeriesBox->setChecked(true);
    SetValveTypeFiltered(false);
    SetStandardFiltered(false);
    // From here on the filter methods take effect. The suitable series are determined first,
    // because the function installed by SetSeriesFilter asks for them.
    fDoSetBaseFilter = true;
    GetSuitableSeries();
    if (FShowEnhancedInfo) FEmptySeriesBox->setChecked(false);
    // The field is written directly: the setter would return early on an unchanged value, whereas
    // SetSeriesFilter must run here in any case, and once is enough.
    FHideEmptySeries = fKvsIsFiltered && !FEmptySeriesBox->isChecked();
    SetSeriesFilter();

    if (found) {
        // The series goes first, then the valve filter that depends on it, and only then the
        // valve; another order could leave the valve outside the rows shown.
        if (FSeries.BookmarkValid(seriesMark)) FSeries.GotoBookmark(seriesMark);
        SetBaseFilter();
        if (FBase.BookmarkValid(valveMark)) FBase.GotoBookmark(valveMark);
    }
    for (TGridTableView* grid : {FManufacturerGrid, FSeriesGrid, FValveGrid}) ActualizeCXGrid(*grid);
    SeriesChanged();

    if (TCalcSource* clone = CalcSourceClone())
        clone->OnAfterCalculate = [this](TObject*) {
            // A recalculation may move the recommended limits. If they are unchanged the filter
            // texts are too, and ApplyBaseFilters leaves the list alone.
            if (fDNisFiltered) SetBaseFilter();
        };
    // The captions are the document's now.
    if (FShowEnhancedInfo) FitValveData();
}

// ---- applying

void TFormControlValveDataBase::ApplyValues()
{
    auto* doc = dynamic_cast<TSuperCalcModule*>(CalcModuleOriginal());
    if (!doc || FBase.IsEmpty() || FSeries.IsEmpty()) return;
    const QString maker = CurrentText(FManufacturer, QStringLiteral("ManufacturerName"));
    const QString series = CurrentText(FSeries, QStringLiteral("SeriesName"));
    const QString valve = CurrentText(FBase, QStringLiteral("Caption"));
    // With the same valve as before nothing is written. Manual corrections to its data then stay,
    // and the question below is not asked.
    if (DocText(QStringLiteral("VManufacturer")) == maker && DocText(QStringLiteral("VSeries")) == series &&
        DocText(QStringLiteral("OnlyFittingValves")) == valve)
        return;
    auto* modified = dynamic_cast<TCalcSwitch*>(DocItem(QStringLiteral("ValveCanBeModified")));
    if (modified && modified->GetChecked() &&
        KelMessageDlg(Translate(QStringLiteral("Sie haben manuellen Korrekturen an den Ventildaten vorgenommen.")) +
                          QStringLiteral("\r\r") +
                          Translate(QStringLiteral("Sollen diese Aenderungen zurueckgenommen werden und durch die "
                                                   "Daten des neu gewaehlten Ventils ersetzt werden?")),
                      mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    {
        TSetValuesGuard bracket(*doc);
        DocItem(QStringLiteral("VManufacturer"))->SetText(maker);
        DocItem(QStringLiteral("VSeries"))->SetText(series);
        DocItem(QStringLiteral("OnlyFittingValves"))->SetText(valve);
        // The new valve's data replace the manual corrections, so the mark for them is cleared
        // together with the change.
        if (modified) modified->SetChecked(false);
    }
    TFormValueDialog::ApplyValues();
    // Cancel after this goes back to what was applied, not to the opening.
    StoreSCM(*doc);
    auto* recommend = dynamic_cast<TCalcSwitch*>(DocItem(QStringLiteral("RecommendChar")));
    if (TCustomSCM3ControlValves* cv = CVDocument(); cv && recommend && recommend->GetChecked()) cv->CalculateQMax(true);
    // Holds for Apply, which sets the result to 0 and leaves the window open. OkClick sets
    // Accepted beforehand, which saves filtering lists that are about to close.
    if (isVisible() && result() == 0) {
        // The recommendation may have changed with the valve.
        GetSuitableSeries();
        SetSeriesFilter();
    }
    // Reached only after a choice was really written; InitCalcComponents uses the two names for a
    // document that has none.
    SetStringInRegistry(rkFileDialog, ofCVManufacturer, maker);
    SetStringInRegistry(rkFileDialog, ofCVSeries, series);
}

void TFormControlValveDataBase::OkClick()
{
    // Set before ApplyValues, which tells OK from Apply by this result.
    setResult(QDialog::Accepted);
    ApplyValues();
    accept();
}

void TFormControlValveDataBase::ApplyClick()
{
    setResult(0);
    ApplyValues();
    // The document has a new current valve, and RowLook reads it when painting; without a repaint
    // the old rows would stay bold.
    for (TGridTableView* grid : {FManufacturerGrid, FSeriesGrid, FValveGrid}) grid->viewport()->update();
}

// ---- information

void TFormControlValveDataBase::ShowSeriesInformation()
{
    if (!FSeries.Active() || FSeries.IsEmpty()) return;
    // A cursor of the maker's series standing on the row: the window moves nothing of the dialog's.
    TClientDataSet row;
    row.CloneCursor(FSeries, true);
    row.SetFilter(FilterCondition(QStringLiteral("ManufacturerID"), TFilterOp::Equal,
                                  TFieldValue(CurrentInt(FSeries, QStringLiteral("ManufacturerID")))));
    row.SetFiltered(true);
    // The copy starts at a position of its own and is moved to the same series by id. If it is not
    // found, no window opens.
    if (!row.Locate(QStringLiteral("SeriesID"), TFieldValue(CurrentInt(FSeries, QStringLiteral("SeriesID"))))) return;
    TFormEditSeries form(this);
    form.Init(row);
    form.JustRead();
    form.exec();
}

void TFormControlValveDataBase::ShowManufacturerInformation()
{
    if (!FManufacturer.Active() || FManufacturer.IsEmpty()) return;
    TClientDataSet row;
    row.CloneCursor(FManufacturer, true);
    // The maker is found by id on a separate cursor, because moving FManufacturer itself would
    // change the series list behind the window.
    if (!row.Locate(QStringLiteral("ManufacturerID"),
                    TFieldValue(CurrentInt(FManufacturer, QStringLiteral("ManufacturerID")))))
        return;
    TFormEditManufacturer form(this);
    form.Init(row);
    form.JustRead();
    form.exec();
}

void TFormControlValveDataBase::OpenSeriesHomepage()
{
    // The link may be the maker's, which SetLinks puts in when the series has none.
    if (!FSeriesLink.isEmpty()) OpenValveDbLink(FSeriesLink);
}

void TFormControlValveDataBase::OpenManufacturerHomepage()
{
    if (!FManufacturerLink.isEmpty()) OpenValveDbLink(FManufacturerLink);
}
