/*
 * Lets the user pick a substance or a material from a list of favourites or from a database table,
 * and writes the chosen name into a calculation item. A shared frame owns the pages, actions,
 * search timer and favourites, while the two derived forms supply the tables, the sort order and
 * the target item. Text typed into a box sorts and positions the table, and row changes flow back
 * into the box, with fPositioning keeping the two from calling each other in circles. The current
 * page, held in fShowTab, decides which list the selected name is read from. Derived constructors
 * must create the search object and the database page before they apply the stored search state.
 * Favourites and options are stored once, when the dialog ends.
 */
#include "dbdialogs/valuedialogs/FFavouriteDialogs.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/sources/CalcSource.h"
#include "controls/ui/DataSetGrid.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/substance/CDSSubstances.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

// Brings the grid's visible selection in line with the data model's current row, which can move
// without the view, for instance after a Locate or a filter change. Without a current row the
// selection is cleared.
void ActualizeCXGrid(TGridTableView& grid)
{
    const int row = grid.DataModel()->CurrentRow();
    if (row < 0) {
        grid.clearSelection();
        return;
    }
    // The column is -1 while the grid has no current cell; max() turns that into 0, since an index
    // with a negative column would be invalid and select nothing.
    const QModelIndex index = grid.model()->index(row, std::max(0, grid.currentIndex().column()));
    grid.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid.scrollTo(index);
}

namespace {

// Windows colour values are $BBGGRR.
QColor WinColor(unsigned bgr)
{
    // The lowest byte is red: 0xFFCCCC gives red 0xCC, green 0xCC, blue 0xFF, a pale blue, where
    // reading it as RRGGBB would give pink.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// RowStyle recognises a row's kind by comparing its background with cRUB and cUser, so these two
// must stay different from each other; each has a darker partner for the selected row.
const QColor cRUB = WinColor(0xFFCCCC), cRUBSelected = WinColor(0x800040);
const QColor cUser = WinColor(0xCCFFCC), cUserSelected = WinColor(0x608000);
const QColor cInvalidFont = WinColor(0xC0C0C0), cInvalidSelected = WinColor(0x808080);

// Draws the rows in the colours the form gives: a coloured unselected row as a gradient to white.
class TFavouriteDelegate : public QStyledItemDelegate
{
public:
    // The grid becomes the parent and deletes the delegate. Both stored pointers are borrowed.
    TFavouriteDelegate(const TFormFavouriteDialog* form, TGridTableView* grid)
        : QStyledItemDelegate(grid), FForm(form), FGrid(grid)
    {
    }
protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override
    {
        // The inherited call fills the option from the model, so it has to come first; otherwise
        // it would overwrite the colours and font set below.
        QStyledItemDelegate::initStyleOption(o, index);
        const bool selected = o->state & QStyle::State_Selected;
        // The form decides by grid and row, not by column, so the cells of a row share one style.
        const TFormFavouriteDialog::TRowStyle s = FForm->RowStyle(FGrid, index.row(), selected);
        if (s.Bold) o->font.setBold(true);
        if (s.Background.isValid()) {
            if (selected) {
                // A selected row gets the flat colour, so that it stands out from the gradient of
                // the unselected ones.
                o->backgroundBrush = s.Background;
            } else {
                // The gradient runs across the rectangle of one cell, so it starts again in each
                // column.
                QLinearGradient g(o->rect.topLeft(), o->rect.topRight());
                g.setColorAt(0, s.Background);
                g.setColorAt(1, Qt::white);
                o->backgroundBrush = g;
            }
            // Our colour in place of the style's selection.
            o->state &= ~QStyle::State_Selected;
        }
        // With the selected state removed above, the style draws with the Text colour instead of
        // HighlightedText, so this colour takes effect on selected rows too.
        if (s.Font.isValid()) o->palette.setColor(QPalette::Text, s.Font);
    }

private:
    const TFormFavouriteDialog* FForm;
    TGridTableView* FGrid;
};

// Reads a field of the current record as text. A missing or closed table, an empty one, an empty
// field name and an unknown field give an empty string, so callers can test the text alone.
QString FieldText(TClientDataSet* table, const QString& field)
{
    if (!table || !table->Active() || table->IsEmpty() || field.isEmpty()) return QString();
    TField* f = table->FindField(field);
    return f ? f->AsString() : QString();
}

// One row at a time can be selected and cells cannot be edited, which lets the form treat the
// current row as the choice. The parent owns the grid.
TGridTableView* MakeGrid(QWidget* parent, const QString& name)
{
    auto* grid = new TGridTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The database list and the boxes above it work as one: what is typed on the list goes into the box that
// positions it (the name box, or the search box while the search is shown), and the keys that move through the
// list (arrows, pages, Ctrl+Home and Ctrl+End) move it from a box too. Home and End on the list go to its first
// and last row.
const char* const cTypedInto = "pelTypedInto";

class TListKeys : public QObject
{
public:
    // The typing box is passed as a function and asked for at each key, because the right box
    // changes when the search is switched on or off.
    TListKeys(TGridTableView* grid, std::function<QLineEdit*()> typingBox, QObject* parent)
        : QObject(parent), FGrid(grid), FTypingBox(std::move(typingBox))
    {}

    // Qt runs the filter installed last first. A box is watched after the form has installed its
    // own filter on it, so the list keys are handled here before the form sees them.
    void WatchBox(QLineEdit* box) { box->installEventFilter(this); }
    void WatchGrid() { FGrid->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false passes the event on, so everything but the keys handled below reaches
        // the widget unchanged.
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys of the numeric keypad carry an extra modifier; it is dropped so that they work like
        // the others.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool onGrid = watched == FGrid;
        // Home and End: on the list as they are, in a box with Ctrl (there they move the caret).
        const Qt::KeyboardModifiers endMods = onGrid ? Qt::NoModifier : Qt::ControlModifier;
        // On the list Home, End and their Ctrl forms all jump. In a box Ctrl+End jumps to the last
        // row, while plain End falls through and moves the caret.
        if ((mods == Qt::NoModifier &&
             (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
              key->key() == Qt::Key_PageDown)) ||
            ((mods == endMods || (onGrid && mods == Qt::ControlModifier)) &&
             (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)))
            return Move(key->key());
        return onGrid && Typed(*key, mods);
    }

private:
    // The list's own moves run through the current column, which may be hidden: the rows are moved here.
    bool Move(int key)
    {
        // An empty list still swallows the key, and the clamp below can rely on at least one row.
        const int rows = FGrid->model() ? FGrid->model()->rowCount() : 0;
        if (rows == 0) return true;
        // Without a current row the count starts at -1, so Down goes to row 0 and Up is clamped to
        // row 0 as well.
        const int row = FGrid->currentIndex().isValid() ? FGrid->currentIndex().row() : -1;
        const int height = FGrid->rowHeight(std::max(row, 0));
        // A page is one row less than fits, so one row stays in view as a landmark: a viewport of
        // 300 pixels with rows of 20 moves by 14. A height of zero or a tiny viewport still moves
        // by 1.
        const int page = std::max(height > 0 ? FGrid->viewport()->height() / height - 1 : 1, 1);
        int to = row;
        switch (key) {
        case Qt::Key_Up: to = row - 1; break;
        case Qt::Key_Down: to = row + 1; break;
        case Qt::Key_PageUp: to = row - page; break;
        case Qt::Key_PageDown: to = row + page; break;
        case Qt::Key_Home: to = 0; break;
        default: to = rows - 1; break;
        }
        // Moves beyond either end stop at the first or last row: with 10 rows, PageDown by 14 from
        // row 3 aims at 17 and lands on 9.
        to = std::clamp(to, 0, rows - 1);
        FGrid->selectRow(to);
        FGrid->ScrollToRow(to);
        return true;
    }

    // Hands a printable character typed on the list over to the box. It returns false for anything
    // it does not take, which leaves that key to the grid.
    bool Typed(const QKeyEvent& key, Qt::KeyboardModifiers mods)
    {
        const QString text = key.text();
        // Shift is allowed because it makes capitals; with Ctrl or Alt the key is a command.
        // Backspace, Tab and Escape have text that is not printable and are refused here.
        if ((mods & ~Qt::ShiftModifier) != Qt::NoModifier || text.isEmpty() || !text.at(0).isPrint()) return false;
        QLineEdit* box = FTypingBox();
        if (!box || !box->isVisible() || !box->isEnabled()) return false;
        // The key typed starts the box: entering it must not fill it from the list and select that, else the
        // next key would replace the first.
        box->setProperty(cTypedInto, true);
        // The focus event arrives during this call, so the mark needs to be set just around it.
        // The form's event filter reads the mark and then skips filling the box.
        box->setFocus(Qt::OtherFocusReason);
        box->setProperty(cTypedInto, false);
        // Replaces what the box held, and the resulting textChanged signal positions the list or
        // feeds the search.
        box->setText(text);
        return true;
    }

    TGridTableView* FGrid;
    std::function<QLineEdit*()> FTypingBox;
};

// Shows the fields given, captioned, and hides every other column.
// Every shown column but the last, which takes the rest, as wide as its widest entry or heading: names such as
// "Wasser/Wasserdampf" show whole. Measured in bold, in which favourites are drawn.
void FitColumns(TGridTableView& grid)
{
    // The widths depend on which columns are visible, on their captions and on the rows, so this
    // has to run after those are set.
    const QAbstractItemModel* model = grid.model();
    if (!model) return;
    // Finds the last visible column, which is skipped because it stretches. With no visible column
    // it stays -1 and the loop below does nothing.
    int last = -1;
    for (int c = 0; c < grid.ItemCount(); ++c)
        if (grid.ItemVisible(c)) last = c;
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The cell's text margins and the grid line.
    const int margin = 2 * grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 10;
    for (int c = 0; c < last; ++c) {
        if (!grid.ItemVisible(c)) continue;
        // A heading gets twice the margin of an entry. With a margin of 16, a heading of 40 pixels
        // asks for 72 and an entry of 90 asks for 106, so the column becomes 106 wide.
        int width = metrics.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + 2 * margin;
        // Goes through all rows for each visible column but the last, so the cost grows with the
        // length of the table.
        for (int r = 0; r < model->rowCount(); ++r)
            width = std::max(width, metrics.horizontalAdvance(model->data(model->index(r, c)).toString()) + margin);
        // The header's default section size is the lower limit, which keeps columns with very
        // short entries from shrinking to a sliver.
        grid.SetItemWidth(c, std::max(width, grid.horizontalHeader()->defaultSectionSize()));
    }
}

void ShowColumns(TGridTableView& grid, const std::vector<std::pair<QString, QString>>& fields)
{
    // Hiding all columns first means that a column left from an earlier call cannot stay visible.
    for (int i = 0; i < grid.ItemCount(); ++i) grid.SetItemVisible(i, false);
    // A field the grid does not have is skipped silently. Captions are translated here, so callers
    // pass the untranslated text.
    for (const auto& [field, caption] : fields)
        if (const int item = grid.ItemOfField(field); item >= 0) {
            grid.SetItemVisible(item, true);
            grid.SetItemCaption(item, Translate(caption));
        }
    // Comes last, since it measures the captions and visible columns set above.
    FitColumns(grid);
}

} // namespace

// ---- the shared frame

TFormFavouriteDialog::TFormFavouriteDialog(TFavouriteKind kind, QWidget* owner)
    : TFormValueDialog(owner), FKind(kind), FHistory(std::make_unique<TClientDataSet>(QStringLiteral("ClientDataSetHistory")))
{
    // Builds what both dialogs share: the favourites page, the actions, the buttons and the stored
    // favourites. The database page is left to the derived constructors through BuildDatabasePage,
    // because captions and tables differ and a virtual call from here would not reach the derived
    // class.
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(FPages, 1);

    const bool substance = kind == TFavouriteKind::Substance;
    FActionInsert = new QAction(Translate(QStringLiteral("Hinzufuegen")), this);
    FActionInsert->setToolTip(Translate(QStringLiteral("Zu den Favoriten hinzufuegen")));
    FActionInsert->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    FActionDelete = new QAction(Translate(QStringLiteral("Entfernen")), this);
    FActionDelete->setToolTip(Translate(QStringLiteral("Aus den Favoriten entfernen")));
    FActionDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    FActionOptions = new QAction(Translate(QStringLiteral("Einstellungen")), this);
    FActionOptions->setToolTip(Translate(QStringLiteral("Einstellungen der Favoritenliste")));
    FActionOptions->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FActionOptions->setCheckable(true);
    FActionSearch = new QAction(Translate(QStringLiteral("Erweitert")), this);
    FActionSearch->setToolTip(Translate(QStringLiteral("Erweiterte Suche")));
    FActionSearch->setCheckable(true);
    // Adding the actions to the form makes their shortcuts work whichever child has the focus. The
    // search action has no shortcut and is therefore not in the list.
    for (QAction* a : {FActionInsert, FActionDelete, FActionOptions}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(FActionInsert, &QAction::triggered, this, &TFormFavouriteDialog::InsertInHistory);
    connect(FActionDelete, &QAction::triggered, this, &TFormFavouriteDialog::DeleteFromHistory);
    // triggered comes from the user and not from setChecked, so SetShowOptions can set the check
    // mark without being called again.
    connect(FActionOptions, &QAction::triggered, this, [this](bool on) { SetShowOptions(on); });
    connect(FActionSearch, &QAction::triggered, this, [this](bool on) { SetShowSearch(on); });

    // Favourites page.
    FHistoryPage = new QWidget(FPages);
    FHistoryPage->setObjectName(QStringLiteral("TabSheetHistory"));
    auto* hv = new QVBoxLayout(FHistoryPage);
    hv->setContentsMargins(2, 2, 2, 2);
    FHistoryGrid = MakeGrid(FHistoryPage, QStringLiteral("GridHistory"));
    hv->addWidget(FHistoryGrid, 1);
    hv->addWidget(MakeToolbar(FHistoryPage, {FActionInsert, FActionDelete, FActionOptions}));
    FOptionsPanel = new QWidget(FHistoryPage);
    FOptionsPanel->setObjectName(QStringLiteral("PanelOptions"));
    auto* ov = new QHBoxLayout(FOptionsPanel);
    ov->setContentsMargins(2, 2, 2, 2);
    ov->addWidget(new QLabel(Translate(QStringLiteral("Anzahl der Eintraege:")), FOptionsPanel));
    FCountEdit = new QSpinBox(FOptionsPanel);
    FCountEdit->setObjectName(QStringLiteral("SpinEditCount"));
    FCountEdit->setRange(TFavourites::cMinCount, TFavourites::cMaxCount);
    FCountEdit->setValue(TFavourites::cDefaultCount);
    ov->addWidget(FCountEdit);
    FShowDateBox = new QCheckBox(Translate(QStringLiteral("Datumspalte anzeigen")), FOptionsPanel);
    FShowDateBox->setObjectName(QStringLiteral("CheckBoxShowDate"));
    ov->addWidget(FShowDateBox);
    ov->addStretch(1);
    hv->addWidget(FOptionsPanel);
    FOptionsPanel->hide();
    FPages->addTab(FHistoryPage, Translate(QStringLiteral("Favoriten")));

    FButtonHelp = new QPushButton(Translate(QStringLiteral("Hilfe")));
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    FButtonOk = new QPushButton(Translate(QStringLiteral("OK")));
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    // The default button answers Return; on the lists and boxes HandleNavigationKey catches that
    // key earlier.
    FButtonOk->setDefault(true);
    FButtonCancel = new QPushButton(Translate(QStringLiteral("Abbrechen")));
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    layout->addWidget(MakeButtonPanel({FButtonHelp, FButtonOk, FButtonCancel}));
    connect(FButtonHelp, &QPushButton::clicked, this, &TFormValueDialog::HelpClick);
    connect(FButtonOk, &QPushButton::clicked, this, &TFormFavouriteDialog::OkClick);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The stored favourites and options.
    if (substance) {
        // The two functions fetch the data module at each call instead of keeping a pointer.
        // Without one, a name stays untranslated and counts as not modified by the user.
        FFavourites = std::make_unique<TFavourites>(
            kind,
            [](const QString& n) {
                TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
                return db ? db->TranslatedSubstanceName(n) : n;
            },
            [](const QString& n) {
                TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
                return db ? int(db->IsModifiedByUser(n, false)) : 0;
            });
    } else {
        // The same pair of functions as for substances, answered by the material database.
        FFavourites = std::make_unique<TFavourites>(
            kind,
            [](const QString& n) {
                TDataModuleMatDB* db = DataModuleMatDB();
                return db ? db->TranslateEN13480Name(n) : n;
            },
            [](const QString& n) {
                TDataModuleMatDB* db = DataModuleMatDB();
                return db ? db->IsModifiedByUser(n, false) : 0;
            });
    }
    FOptions = FFavourites->LoadOptions();
    // The stored options replace the defaults set while the page was built.
    FCountEdit->setValue(FOptions.Count);
    FShowDateBox->setChecked(FOptions.ShowDate);
    // The search state is just remembered here, as the search box does not exist yet; the derived
    // constructors apply it with SetShowSearch.
    fShowSearch = FOptions.ShowSearch;
    FFavourites->Load();
    // Connected after the check mark has been set, so loading the options does not touch column 2
    // while the grid still has no columns. FillHistoryTable applies the state when it has created
    // them.
    connect(FShowDateBox, &QCheckBox::toggled, this, [this](bool on) {
        FOptions.ShowDate = on;
        FHistoryGrid->SetItemVisible(2, on);
    });

    FTimer = new QTimer(this);
    // The timer is set up but not started; SetShowSearch runs it while the search is shown.
    FTimer->setInterval(TWordSearch::cTimerMs);
    connect(FTimer, &QTimer::timeout, this, &TFormFavouriteDialog::SearchTick);

    FHistoryGrid->setItemDelegate(new TFavouriteDelegate(this, FHistoryGrid));
    connect(FHistoryGrid, &QAbstractItemView::doubleClicked, this, &TFormFavouriteDialog::OkClick);
    // With this policy the grid builds its context menu from its own actions, so the two added
    // next are the menu.
    FHistoryGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FHistoryGrid->addActions({FActionInsert, FActionDelete});
    resize(560, 460);
}

TFormFavouriteDialog::~TFormFavouriteDialog()
{
    // The grids are child widgets and outlive the members of this class, since QWidget deletes
    // children in its own destructor. They must let go of the tables before the tables are
    // destroyed.
    FHistoryGrid->SetDataSet(nullptr);
    if (FDatabaseGrid) FDatabaseGrid->SetDataSet(nullptr);
}

QWidget* TFormFavouriteDialog::MakeToolbar(QWidget* parent, const QList<QAction*>& actions)
{
    auto* bar = new QWidget(parent);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    for (QAction* a : actions) {
        auto* b = new QToolButton(bar);
        // The button mirrors the action's text, enabled state and check mark. The same action can
        // therefore sit on several pages and needs updating in one place.
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        h->addWidget(b);
    }
    h->addStretch(1);
    return bar;
}

bool TFormFavouriteDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool listKey = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
        const bool list = watched == FDatabaseGrid || watched == FHistoryGrid || watched == FSearchBox ||
                          std::find(FBoxes.begin(), FBoxes.end(), watched) != FBoxes.end();
        // The page keys are kept away from the inherited filter and go to the widget, which
        // scrolls the list.
        if (listKey && list) return false;
    }
    // Entering a positioning box starts it from the focused row, selected, so typing replaces it.
    if (event->type() == QEvent::FocusIn)
        for (std::size_t i = 0; i < FBoxes.size(); ++i)
            if (FBoxes[i] == watched && FBoxes[i]->isEnabled() && !FBoxes[i]->property(cTypedInto).toBool()) {
                QLineEdit* box = FBoxes[i];
                const QString value = CurrentText(DbField(int(i)));
                // The new text runs through the box's textChanged handler: a non-empty value makes
                // this the active box, empties the others and sorts the list by its field.
                if (box->text() != value) box->setText(value);
                // The selection waits for the event loop, because the mouse press that gave the
                // focus is handled after this event and would set the caret and drop the
                // selection. If the box is deleted first, the call is dropped.
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
                break;
            }
    return TFormValueDialog::eventFilter(watched, event);
}

// Return on a list or in a box above it takes the row chosen, as a double click does: the choice is made by
// keyboard alone, where Return elsewhere moves on to the next field.
bool TFormFavouriteDialog::HandleNavigationKey(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        const bool choosing = focus && (qobject_cast<TGridTableView*>(focus) || focus == FSearchBox ||
                                        std::find(FBoxes.begin(), FBoxes.end(), focus) != FBoxes.end());
        if (choosing) {
            // The key counts as handled even when OkClick declines because OK is disabled, so
            // Return does not jump to the next field.
            OkClick();
            return true;
        }
    }
    return TFormValueDialog::HandleNavigationKey(event);
}

// Called once by a derived constructor, after it has created FSearch, which the search box uses as
// soon as its text changes. The position of a caption is the box index that BoxChanged receives,
// and DbField of the same index gives the field shown in the box.
void TFormFavouriteDialog::BuildDatabasePage(const QStringList& boxCaptions, QWidget* extraPage)
{
    FDatabasePage = new QWidget(FPages);
    FDatabasePage->setObjectName(QStringLiteral("TabSheetDatabase"));
    auto* v = new QVBoxLayout(FDatabasePage);
    v->setContentsMargins(2, 2, 2, 2);
    FDatabaseGrid = MakeGrid(FDatabasePage, QStringLiteral("GridDatabase"));
    FDatabaseGrid->setItemDelegate(new TFavouriteDelegate(this, FDatabaseGrid));
    FDatabaseGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    FDatabaseGrid->addActions({FActionInsert, FActionDelete});
    connect(FDatabaseGrid, &QAbstractItemView::doubleClicked, this, &TFormFavouriteDialog::OkClick);
    v->addWidget(FDatabaseGrid, 1);
    v->addWidget(MakeToolbar(FDatabasePage, {FActionInsert, FActionDelete, FActionSearch}));
    auto* boxes = new QWidget(FDatabasePage);
    auto* g = new QGridLayout(boxes);
    g->setContentsMargins(0, 0, 0, 0);
    int widest = 0;
    for (int i = 0; i < boxCaptions.size(); ++i) {
        auto* label = new QLabel(Translate(boxCaptions[i]), boxes);
        auto* box = new QLineEdit(boxes);
        box->setObjectName(QStringLiteral("EditBox%1").arg(i));
        label->setBuddy(box);
        g->addWidget(label, i, 0);
        g->addWidget(box, i, 1);
        widest = std::max(widest, label->sizeHint().width());
        FBoxLabels.push_back(label);
        FBoxes.push_back(box);
        // Lets eventFilter see the focus entering this box.
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            // Clearing the other boxes and moving the list both come back as signals. The flag
            // makes those nested calls return at once, so one keystroke leads to one search.
            if (fPositioning) return;
            fPositioning = true;
            // An emptied box leaves the other boxes and the active box as they are; a box with
            // text becomes the active one, and the others are emptied since the list follows one
            // field at a time.
            if (!text.isEmpty()) {
                FActiveBox = i;
                for (std::size_t j = 0; j < FBoxes.size(); ++j)
                    if (int(j) != i) FBoxes[j]->clear();
            }
            BoxChanged(i, text);
            fPositioning = false;
            // Comes after the flag is down and the table has been sorted or moved, so the grid
            // selects the row where the table now stands.
            if (FDatabaseGrid) ActualizeCXGrid(*FDatabaseGrid);
            UpdateActions();
        });
    }
    connect(FDatabaseGrid->DataModel(), &TDataSetTableModel::CurrentRowChanged, this, [this] { BoxFollowsList(); });
    // A header click (search off) copies the focused row's value of that column into its box, which re-sorts.
    connect(FDatabaseGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (fShowSearch) return;
        const QString field = FDatabaseGrid->ItemFieldName(column);
        for (std::size_t i = 0; i < FBoxes.size(); ++i)
            if (field.compare(DbField(int(i)), Qt::CaseInsensitive) == 0 ||
                (i == 0 && field.compare(QStringLiteral("SubstanceName"), Qt::CaseInsensitive) == 0)) {
                // Setting the text triggers the handler above, which sorts by this field and finds
                // the row again. A column without a box, such as the standard of a material,
                // matches nothing and does nothing.
                FBoxes[i]->setText(CurrentText(field));
                FBoxes[i]->setFocus();
                FBoxes[i]->selectAll();
            }
    });
    FSearchLabel = new QLabel(Translate(QStringLiteral("Suche:")), boxes);
    FSearchBox = new QLineEdit(boxes);
    FSearchBox->setObjectName(QStringLiteral("EditSearch"));
    FSearchBox->setToolTip(Translate(QStringLiteral("Suchbegriffe durch Leerzeichen trennen")));
    FSearchLabel->setBuddy(FSearchBox);
    widest = std::max(widest, FSearchLabel->sizeHint().width());
    // The search takes the grid row below the last box: with three captions in rows 0 to 2 it
    // stands in row 3.
    g->addWidget(FSearchLabel, int(boxCaptions.size()), 0);
    g->addWidget(FSearchBox, int(boxCaptions.size()), 1);
    auto* keys = new TListKeys(
        FDatabaseGrid, [this]() -> QLineEdit* { return fShowSearch ? FSearchBox : FBoxes.empty() ? nullptr : FBoxes[0]; },
        this);
    keys->WatchGrid();
    // Must follow the form's own installEventFilter on the boxes, because the later filter runs
    // first.
    for (QLineEdit* box : FBoxes) keys->WatchBox(box);
    keys->WatchBox(FSearchBox);
    // The boxes stand 5 pixels right of the widest label.
    g->setColumnMinimumWidth(0, widest);
    g->setHorizontalSpacing(5);
    v->addWidget(boxes);
    // Only hands the words over; the table is filtered by SearchTick, so typing fast does not
    // filter at each letter.
    connect(FSearchBox, &QLineEdit::textChanged, this, [this](const QString& text) { FSearch->SetText(text); });
    FPages->addTab(FDatabasePage, Translate(FKind == TFavouriteKind::Substance ? QStringLiteral("Stoffdatenbank")
                                                                             : QStringLiteral("Werkstoffdatenbank")));
    if (extraPage) FPages->addTab(extraPage, Translate(QStringLiteral("Thermodynamik")));
    // Follows a click on a tab. A switch made by SetShowTab itself arrives here too, but fShowTab
    // already has the new value then and the call returns at once.
    connect(FPages, &QTabWidget::currentChanged, this, [this](int index) {
        const QWidget* page = FPages->widget(index);
        SetShowTab(page == FHistoryPage ? stHistory : page == FDatabasePage ? stDatabase : stRUB);
        // The page's tab shows chosen even when focus moved off the page left during the switch.
        if (FPages->tabBar()->currentIndex() != FPages->indexOf(FPages->currentWidget())) {
            // Without the blocker, correcting the tab bar would report another page change.
            const QSignalBlocker block(FPages->tabBar());
            FPages->tabBar()->setCurrentIndex(FPages->indexOf(FPages->currentWidget()));
        }
    });
}

// The box that positioned the list last shows the row the list moved to, selected while it has the focus, so that
// typing there starts afresh.
void TFormFavouriteDialog::BoxFollowsList()
{
    // While a box is searching, its text must not be replaced: someone who has typed "Was" keeps
    // that text although the list has moved to a longer name. Before a box has been used there is
    // nothing to follow.
    if (fPositioning || FActiveBox < 0 || FActiveBox >= int(FBoxes.size())) return;
    QLineEdit* box = FBoxes[std::size_t(FActiveBox)];
    if (!box->isEnabled()) return;
    const QString value = CurrentText(DbField(FActiveBox));
    // An empty value, as in an empty or fully filtered list, leaves the typed text alone.
    if (value.isEmpty() || box->text() == value) return;
    // The flag keeps this text from starting a new search that could move the list again.
    fPositioning = true;
    box->setText(value);
    if (box->hasFocus()) box->selectAll();
    fPositioning = false;
}

void TFormFavouriteDialog::FillHistoryTable()
{
    // Rebuilds the favourites list from FFavourites. The selection is remembered by name, because
    // rows shift when an entry is added or removed.
    const QString selected = FRows.empty() ? QString() : GetHistorySelName();
    // The grid is detached while the table is emptied and filled, so it does not follow each
    // single change.
    FHistoryGrid->SetDataSet(nullptr);
    // The fields are defined on the first run; later runs find the table active and just empty it.
    if (!FHistory->Active()) {
        FHistory->FieldDefs().Clear();
        FHistory->FieldDefs().Add(QStringLiteral("SubstanceName"), ftString, 60);
        FHistory->FieldDefs().Add(QStringLiteral("Formula"), ftString, 25);
        FHistory->FieldDefs().Add(QStringLiteral("Date"), ftString, 10);
        FHistory->CreateDataSet();
    }
    FHistory->EmptyDataSet();
    // FRows and the table are filled in the same order, so row n of the grid is FRows[n]. The
    // selection getters and RowStyle rely on this, so the table must not be sorted or filtered on
    // its own.
    FRows = FFavourites->Sorted();
    // The short date of the language's locale with the year in full: "30.12.2026", "30/12/2026".
    QString dateFormat = QLocale().dateFormat(QLocale::ShortFormat);
    // "dd.MM.yy" becomes "dd.MM.yyyy". The check matters, since replacing inside a format that
    // already has four letters would give eight.
    if (!dateFormat.contains(QStringLiteral("yyyy"))) dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    for (const TFavourite& f : FRows) {
        // The date is a count of days from 30 December 1899 with the time as fraction, which the
        // cast drops: 45292.75 becomes 1 January 2024.
        const QDate date = QDate(1899, 12, 30).addDays(qint64(f.Date));
        FHistory->AppendRecord({TFieldValue(f.Name), TFieldValue(f.Formula), TFieldValue(date.toString(dateFormat))});
    }
    FHistoryGrid->SetDataSet(FHistory.get());
    // Columns are created once and kept over later refills.
    if (FHistoryGrid->ItemCount() == 0) FHistoryGrid->CreateAllItems();
    const bool substance = FKind == TFavouriteKind::Substance;
    FHistoryGrid->SetItemCaption(0, Translate(substance ? QStringLiteral("Name") : QStringLiteral("Name")));
    FHistoryGrid->SetItemCaption(1, Translate(substance ? QStringLiteral("Formel") : QStringLiteral("DIN Nr.")));
    FHistoryGrid->SetItemCaption(2, Translate(QStringLiteral("Datum")));
    // A newly created Date column has to be hidden when the option is off, as the box's signal was
    // not yet connected when the option was loaded.
    FHistoryGrid->SetItemVisible(2, FShowDateBox->isChecked());
    FitColumns(*FHistoryGrid);
    // If the remembered entry has just been removed, no row matches and the position stays as it
    // is.
    if (!selected.isEmpty()) SetHistorySelName(selected);
    FHistoryGrid->viewport()->update();
}

void TFormFavouriteDialog::ShowDatabaseTable(TClientDataSet* table, const QStringList& fields)
{
    // The fields are kept by position: name, formula or number, CAS number, collector. They are
    // set before the early return, so they match the table in either case.
    FDbFields = fields;
    // The same table keeps its columns, which matters because this runs at each change of a box.
    // For another table all columns are created anew, and the caller then picks the visible ones
    // with ShowColumns.
    if (FDatabaseGrid->DataSet() == table) return;
    FDatabaseGrid->SetDataSet(table);
    FDatabaseGrid->ClearItems();
    FDatabaseGrid->CreateAllItems();
}

QString TFormFavouriteDialog::CurrentText(const QString& field) const
{
    // Without a database page the result is empty, so the selection getters also work before the
    // page is built.
    return FieldText(FDatabaseGrid ? FDatabaseGrid->DataSet() : nullptr, field);
}

bool TFormFavouriteDialog::Locate(const QString& field, const QString& text)
{
    TClientDataSet* t = FDatabaseGrid->DataSet();
    if (!t || !t->Active() || text.isEmpty()) return false;
    // Case is ignored and a beginning is enough: "was" finds "Wasser". For an empty text the
    // function returns above, so emptying a box does not move the row.
    return t->Locate(field, TFieldValue(text), loCaseInsensitive | loPartialKey);
}

QString TFormFavouriteDialog::GetHistorySelName() const
{
    const int row = FHistoryGrid->DataModel()->CurrentRow();
    // The row is checked against FRows, so no current row, reported as a negative number, gives an
    // empty name.
    return row >= 0 && row < int(FRows.size()) ? FRows[std::size_t(row)].Name : QString();
}

QString TFormFavouriteDialog::GetHistorySelFormula() const
{
    const int row = FHistoryGrid->DataModel()->CurrentRow();
    return row >= 0 && row < int(FRows.size()) ? FRows[std::size_t(row)].Formula : QString();
}

bool TFormFavouriteDialog::HistorySelValid() const
{
    const int row = FHistoryGrid->DataModel()->CurrentRow();
    // A row counts as valid only if it exists and its favourite is marked valid; this decides
    // whether OK is allowed on the favourites page.
    return row >= 0 && row < int(FRows.size()) && FRows[std::size_t(row)].Valid;
}

QString TFormFavouriteDialog::GetDatabaseSelName() const { return CurrentText(DbField(0)); }
QString TFormFavouriteDialog::GetDatabaseSelFormula() const { return CurrentText(DbField(1)); }
QString TFormFavouriteDialog::GetDatabaseSelCollector() const { return CurrentText(DbField(3)); }

// The name chosen on the page shown now. Most of the form works through this, so fShowTab must
// name the right page before it is called; in state stNone it is empty.
QString TFormFavouriteDialog::GetSelName() const
{
    switch (fShowTab) {
    case stHistory: return GetHistorySelName();
    case stDatabase: return GetDatabaseSelName();
    case stRUB: return RUBSelName();
    default: return QString();
    }
}

QString TFormFavouriteDialog::GetSelFormula() const
{
    if (fShowTab == stHistory) return GetHistorySelFormula();
    if (fShowTab == stDatabase) return GetDatabaseSelFormula();
    // The third page supplies no formula, so a favourite added from there is passed on with an
    // empty one.
    return QString();
}

void TFormFavouriteDialog::SetHistorySelName(const QString& name)
{
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].Name.compare(name, Qt::CaseInsensitive) == 0) {
            // Record numbers count from 1 and FRows from 0, so entry 0 is record 1.
            FHistory->SetRecNo(int(i) + 1);
            ActualizeCXGrid(*FHistoryGrid);
            return;
        }
}

// Unlike the search from a box this needs the whole name, ignoring case. If it is not found, the
// selection stays.
void TFormFavouriteDialog::SetDatabaseSelName(const QString& name)
{
    if (!FDatabaseGrid || name.isEmpty()) return;
    if (TClientDataSet* t = FDatabaseGrid->DataSet(); t && t->Active())
        if (t->Locate(DbField(0), TFieldValue(name), loCaseInsensitive)) ActualizeCXGrid(*FDatabaseGrid);
}

// Chooses the page to open with. An empty favourites list opens the database, a current name that
// is no favourite opens the database too, and a favourite or no name at all opens the favourites.
void TFormFavouriteDialog::ChooseFirstPage(const QString& current)
{
    TShowTab tab;
    if (FFavourites->IsEmpty()) tab = stDatabase;
    else if (!FFavourites->Contains(current)) tab = current.isEmpty() ? stHistory : stDatabase;
    else tab = stHistory;
    // With no current name the favourite used last is selected instead.
    const QString name = current.isEmpty() ? FFavourites->LastUsedName() : current;
    SetHistorySelName(name);
    SetDatabaseSelName(name);
    // stNone differs from every page, so the next call cannot return early. It also makes the name
    // carried over empty, so the rows just selected are not moved again.
    fShowTab = stNone;
    SetShowTab(tab);
}

void TFormFavouriteDialog::SetShowTab(TShowTab tab)
{
    if (tab == fShowTab) return;
    // Must be read before fShowTab changes, because the name comes from the page being left.
    const QString carried = GetSelName();
    // Set before the page is switched: the switch emits currentChanged, which calls this function
    // again, and the comparison at the top then ends that call.
    fShowTab = tab;
    QWidget* page = tab == stHistory ? FHistoryPage : tab == stDatabase ? FDatabasePage : nullptr;
    if (page && FPages->currentWidget() != page) {
        FPages->setCurrentWidget(page);
    }
    if (tab == stHistory) {
        if (!carried.isEmpty()) SetHistorySelName(carried);
        FHistoryGrid->setFocus();
    } else if (tab == stDatabase && FDatabaseGrid) {
        if (!carried.isEmpty() && !FBoxes.empty() && !fShowSearch) {
            // Fills the box, which also sorts the list by name. That search accepts a mere
            // beginning, so the exact one follows.
            FBoxes[0]->setText(carried);
            SetDatabaseSelName(carried);
        } else if (!carried.isEmpty()) {
            // With the search shown the box is left alone, and the row is just looked up among the
            // filtered ones.
            SetDatabaseSelName(carried);
        }
            // Focus in the name box also selects its text, so the next letter starts a new search.
            // During a search the list takes the focus, from where typing goes to the search box.
            if (!FBoxes.empty() && !fShowSearch) FBoxes[0]->setFocus();
        else FDatabaseGrid->setFocus();
        }
    UpdateActions();
}

// The basic rule for OK; the substance dialog replaces it because of its third page and its hidden
// database.
bool TFormFavouriteDialog::OkAllowed() const
{
    if (fShowTab == stHistory) return HistorySelValid();
    return fShowTab == stDatabase && !GetDatabaseSelName().isEmpty();
}

void TFormFavouriteDialog::UpdateActions()
{
    const QString name = GetSelName();
    // Insert and delete exclude each other: a favourite can be removed, another name can be added,
    // and without a name both are disabled.
    const bool favourite = !name.isEmpty() && FFavourites->Contains(name);
    FActionDelete->setEnabled(favourite);
    FActionInsert->setEnabled(!favourite && !name.isEmpty());
    FActionOptions->setVisible(fShowTab == stHistory);
    FActionSearch->setVisible(fShowTab == stDatabase);
    FButtonOk->setEnabled(OkAllowed());
}

// Also used by OkClick, so Add is called for a name that is already a favourite as well, with the
// current time.
void TFormFavouriteDialog::InsertInHistory()
{
    const QString name = GetSelName();
    if (name.isEmpty()) return;
    const QString collector = GetDatabaseSelCollector();
    // Without a collector the entry gets 'F'. A 'U' would make RowStyle colour the favourite as a
    // user entry.
    FFavourites->Add(name, GetSelFormula(), collector.isEmpty() ? u'F' : collector[0], TFavourites::Now());
    FillHistoryTable();
    UpdateActions();
    // The database rows show favourites in bold, so they have to be repainted although their data
    // has not changed.
    if (FDatabaseGrid) FDatabaseGrid->viewport()->update();
}

void TFormFavouriteDialog::DeleteFromHistory()
{
    const QString name = GetSelName();
    // The name comes from the page shown, so an entry can be removed from the database page too.
    // Default entries are refused with a message, and the lists then stay untouched.
    if (FFavourites->Remove(name) == TFavourites::TRemoved::IsDefault) {
        KelMessageDlg(Translate(QStringLiteral("Default-Eintraege koennen nicht geloescht werden.")), mtInformation,
                      {mbOK}, 0);
        return;
    }
    FillHistoryTable();
    UpdateActions();
    if (FDatabaseGrid) FDatabaseGrid->viewport()->update();
}

void TFormFavouriteDialog::OkClick()
{
    // A double click and Return arrive here without the button, so its state is worked out afresh
    // and used as the check.
    UpdateActions();
    if (!FButtonOk->isEnabled()) return;
    // Taken before InsertInHistory, which rebuilds the favourites list and may change what is
    // selected there.
    const QString name = GetSelName();
    InsertInHistory();
    WriteChoice(name);
    ApplyValues();
    // accept() ends in done(), which stores the favourites, so the chosen name has to be added
    // before this.
    accept();
}

void TFormFavouriteDialog::SetShowOptions(bool on)
{
    fShowOptions = on;
    FActionOptions->setChecked(on);
    FOptionsPanel->setVisible(on);
}

void TFormFavouriteDialog::SetShowSearch(bool on)
{
    fShowSearch = on;
    FActionSearch->setChecked(on);
    // Until the database page exists the state is just recorded.
    if (!FSearchBox) return;
    FSearchLabel->setVisible(on);
    FSearchBox->setVisible(on);
    // The word search works on the list in name order, so the boxes for other fields are disabled.
    // Box 0 stays usable.
    for (std::size_t i = 1; i < FBoxes.size(); ++i) FBoxes[i]->setEnabled(!on);
    if (on) {
        if (FBoxes.size() > 1) {
            const QSignalBlocker b(FBoxes[0]);
            // Returns to the name order, and for substances to the names table. The empty text
            // moves no row.
            BoxChanged(0, QString());
        }
        FTimer->start();
    } else {
        // The timer stops before the box is cleared, so no tick can apply a half-reset search.
        FTimer->stop();
        FSearchBox->clear();
        // Kept equal to the words in the table's filter, which is about to lose them.
        FAppliedSearch.clear();
        if (TClientDataSet* t = FDatabaseGrid->DataSet()) {
            // Only the search words go; a base filter such as the one for the language of the
            // names stays. With an empty base filter, filtering is switched off altogether.
            t->SetFilter(FBaseFilter);
            t->SetFiltered(!FBaseFilter.isEmpty());
        }
        ActualizeCXGrid(*FDatabaseGrid);
    }
}

void TFormFavouriteDialog::SearchTick()
{
    QString words;
    // Most ticks end here; the words come back through the second argument when a new search is to
    // be applied.
    if (!FSearch->Due(FAppliedSearch, words)) return;
    TClientDataSet* t = FDatabaseGrid->DataSet();
    if (!t) return;
    // Recorded after the table check, so without a table the words are not marked as applied and a
    // later tick can take them up.
    FAppliedSearch = words;
    // Starting from the base filter each time keeps the words of an earlier search from piling up.
    QString filter = FBaseFilter;
    AddToFilter(filter, words, true);
    // The name is read before the filter changes, because the row may move. If the new filter
    // hides that entry, Locate finds nothing and the table stays where the filter left it.
    const QString keep = GetDatabaseSelName();
    t->SetFilter(filter);
    t->SetFiltered(!filter.isEmpty());
    if (!keep.isEmpty()) t->Locate(DbField(0), TFieldValue(keep), loCaseInsensitive);
    ActualizeCXGrid(*FDatabaseGrid);
    UpdateActions();
}

TFormFavouriteDialog::TRowStyle TFormFavouriteDialog::DatabaseRowStyle(int row) const
{
    TRowStyle s;
    TClientDataSet* t = FDatabaseGrid->DataSet();
    if (!t) return s;
    // A field the table does not have gives -1 and its rule is skipped, so a table without a
    // collector still gets its favourites in bold.
    const int name = t->FindField(DbField(0)) ? t->FieldByName(DbField(0))->Index() : -1;
    const int coll = t->FindField(DbField(3)) ? t->FieldByName(DbField(3))->Index() : -1;
    // "U" marks an entry of the user. The text is read for the given row, not for the current
    // record, since each visible row is drawn.
    if (coll >= 0 && t->DisplayTextAt(row, coll) == QStringLiteral("U")) s.Background = cUser;
    if (name >= 0) s.Bold = FFavourites->Contains(t->DisplayTextAt(row, name));
    return s;
}

TFormFavouriteDialog::TRowStyle TFormFavouriteDialog::RowStyle(const TGridTableView* grid, int row,
                                                               bool selected) const
{
    TRowStyle s;
    if (grid == FHistoryGrid) {
        // A row outside FRows gets the plain style instead of reading past the end.
        if (row < 0 || row >= int(FRows.size())) return s;
        const TFavourite& f = FRows[std::size_t(row)];
        // An entry that cannot be used is grey and returns here, so neither the bold face nor the
        // user colour makes it look selectable.
        if (!f.Valid) {
            s.Font = cInvalidFont;
            if (selected) s.Background = cInvalidSelected;
            return s;
        }
        // Bold means a default entry in this list, while in DatabaseRowStyle it means a favourite.
        s.Bold = f.Default;
        if (f.Collector == u'U') s.Background = cUser;
    } else {
        s = DatabaseRowStyle(row);
    }
    // Swaps a coloured row for its dark partner with white text when selected. A row without a
    // background keeps invalid colours, so the delegate leaves the style's normal look and
    // selection.
    if (s.Background == cRUB && selected) {
        s.Background = cRUBSelected;
        s.Font = Qt::white;
    } else if (s.Background == cUser && selected) {
        s.Background = cUserSelected;
        s.Font = Qt::white;
    } else if (s.Background.isValid() && !s.Font.isValid()) {
        // Text on a pale background is fixed to black, so a theme with light text stays readable.
        s.Font = Qt::black;
    }
    return s;
}

void TFormFavouriteDialog::SaveOptions()
{
    // Closing the window can reach this twice, from closeEvent and from done(), and the flag lets
    // the first call store and the second return.
    if (FSaved) return;
    FSaved = true;
    FOptions.Count = FCountEdit->value();
    FOptions.ShowDate = FShowDateBox->isChecked();
    FOptions.ShowSearch = fShowSearch;
    FFavourites->Save(FOptions);
}

void TFormFavouriteDialog::done(int result)
{
    // Runs for OK and for cancel alike, so favourites added or removed stay so even when the
    // choice is cancelled.
    SaveOptions();
    TFormValueDialog::done(result);
}

void TFormFavouriteDialog::closeEvent(QCloseEvent* event)
{
    SaveOptions();
    TFormValueDialog::closeEvent(event);
}

// ---- substances

TFormSubstances::TFormSubstances(QWidget* owner) : TFormFavouriteDialog(TFavouriteKind::Substance, owner)
{
    setObjectName(QStringLiteral("FormSubstances"));
    setWindowTitle(Translate(QStringLiteral("Stoffauswahl")));
    // Created before the database page, whose search box uses it.
    FSearch = std::make_unique<TWordSearch>(QStringList{QStringLiteral("SubstanceName")});
    FRUBPage = new QWidget(this);
    FRUBPage->setObjectName(QStringLiteral("TabSheetRUB"));
    auto* rv = new QVBoxLayout(FRUBPage);
    rv->setContentsMargins(2, 2, 2, 2);
    FRUBGrid = MakeGrid(FRUBPage, QStringLiteral("GridRUB"));
    FRUBGrid->setItemDelegate(new TFavouriteDelegate(this, FRUBGrid));
    // The shared frame connects its own two grids; this third one needs its own connection for the
    // double click.
    connect(FRUBGrid, &QAbstractItemView::doubleClicked, this, &TFormFavouriteDialog::OkClick);
    rv->addWidget(FRUBGrid, 1);
    rv->addWidget(MakeToolbar(FRUBPage, {FActionInsert, FActionDelete}));
    BuildDatabasePage({QStringLiteral("Name:"), QStringLiteral("Formel:"), QStringLiteral("Cas No.")}, FRUBPage);
    FDefaultsBox = new QCheckBox(Translate(QStringLiteral("Defaulteintraege anzeigen")), FOptionsPanel);
    FDefaultsBox->setObjectName(QStringLiteral("CheckBoxDefaults"));
    FOptionsPanel->layout()->addWidget(FDefaultsBox);
    connect(FDefaultsBox, &QCheckBox::toggled, this, &TFormSubstances::SetUseDefaults);
    // Applies the stored search state now that the boxes exist. There is no table yet, so
    // BoxChanged returns at once, and InitCalcComponents shows the table later.
    SetShowSearch(fShowSearch);
}

TFormSubstances::~TFormSubstances()
{
    // The tables of this class are destroyed before the base destructor runs, so the grids must be
    // detached here; the base class would do it too late.
    FRUBGrid->SetDataSet(nullptr);
    FDatabaseGrid->SetDataSet(nullptr);
}

QStringList TFormSubstances::DefaultNames()
{
    return {QStringLiteral("Stoffgemisch (GERG)"), QStringLiteral("Pulpe"), QStringLiteral("Erdgas (AGA8)")};
}

void TFormSubstances::SetItemNames(const QString& fluidName, const QString& extFluids)
{
    // Just stores the names. InitCalcComponents looks the items up, so this has to be called
    // before it.
    fFluidName = fluidName;
    fExtFluidsName = extFluids;
}

bool TFormSubstances::IsRUBProperty(const QString& name) const
{
    // A name counts as given or in its translated form, since the list may hold either.
    if (FRUBList.contains(name)) return true;
    TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
    return db && FRUBList.contains(db->TranslatedSubstanceName(name));
}

void TFormSubstances::SetUseDefaults(bool on)
{
    FOptions.UseDefaults = on;
    {
        // Without the blocker, setting the box would call this function again through its toggled
        // signal.
        const QSignalBlocker b(FDefaultsBox);
        FDefaultsBox->setChecked(on);
    }
    if (on) FFavourites->ShowDefaults(DefaultNames(), TFavourites::Now());
    else FFavourites->HideDefaults();
    // The defaults have been added or taken out above, so the visible list is rebuilt from the
    // favourites.
    FillHistoryTable();
    UpdateActions();
}

void TFormSubstances::InitCalcComponents(TCalcSource* source, bool assignControls)
{
    TFormValueDialog::InitCalcComponents(source, assignControls);
    TAncestorCalcModule* module = CalcModuleOriginal();
    if (auto* doc = dynamic_cast<TSuperCalcModule*>(module)) doc->SetDetailLevel(dlHigh);
    const auto item = [module](const QString& name) -> TCalcItem* {
        // Asks whether the item exists before fetching it. An empty or unknown name gives null,
        // which the later code accepts.
        return module && !name.isEmpty() && module->HasCalcItem(name) ? module->CalcItemByName(name) : nullptr;
    };
    fFluidCalcItem = item(fFluidName);
    fExtFluidCalcItem = item(fExtFluidsName);
    // One and the same item for both means that just the special fluids can be chosen. Two missing
    // items are equal as well, so the database page is hidden then too.
    FHideDatabase = fFluidCalcItem == fExtFluidCalcItem;
    const auto values = [](TCalcItem* i) {
        // The cast gives null for a missing item and for one that is no switch, and both end as an
        // empty list.
        auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(i);
        return s ? s->GetValueList() : QStringList();
    };
    // Only the built-in special fluids in the list: there is no outside library.
    FHideRUB = !FHideDatabase && values(fExtFluidCalcItem).size() < 6;
    FRUBList = FHideDatabase ? values(fFluidCalcItem) : values(fExtFluidCalcItem);

    const bool aga = IsRUBProperty(QStringLiteral("*Erdgas (AGA8)"));
    FHideDefaultEntries = !aga;
    // Default entries are switched off where the calculation does not offer this fluid.
    // FHideDefaultEntries remembers that, so SaveOptions does not store the forced value.
    FOptions.UseDefaults = aga && FOptions.UseDefaults;
    FDefaultsBox->setVisible(aga);

    TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
    if (!FHideRUB && db) {
        FRUB = std::make_unique<TClientDataSet>(QStringLiteral("ClientDataSetRUB"));
        FRUB->FieldDefs().Add(QStringLiteral("Id"), ftInteger);
        FRUB->FieldDefs().Add(QStringLiteral("Name_D"), ftString, 50);
        FRUB->FieldDefs().Add(QStringLiteral("Formula"), ftString, 25);
        FRUB->CreateDataSet();
        TClientDataSet& t = db->PROThermodyn2();
        const QString nameField = db->GetFluidFieldName();
        // Copies the records from last to first and stops once record 1 is done. The order does
        // not matter, as the copy is sorted by name below; the loop moves the source table's own
        // position.
        for (t.Last(); !t.Bof(); t.Prior()) {
            FRUB->AppendRecord({t.FieldByName(QStringLiteral("Id"))->AsInteger(),
                                db->TranslatedSubstanceName(t.FieldByName(nameField)->AsString()),
                                t.FieldByName(QStringLiteral("Formula"))->AsString()});
            if (t.RecNo() <= 1) break;
        }
        FRUB->SetIndexFieldNames(QStringLiteral("Name_D"));
        // Attached after filling, so the grid takes the finished table in one go.
        FRUBGrid->SetDataSet(FRUB.get());
        FRUBGrid->CreateAllItems();
        ShowColumns(*FRUBGrid, {{QStringLiteral("Name_D"), QStringLiteral("Name")},
                                {QStringLiteral("Formula"), QStringLiteral("Formel")}});
        connect(FRUBGrid->DataModel(), &TDataSetTableModel::CurrentRowChanged, this, [this] { UpdateActions(); });
    }
    if (!FHideDatabase && db) {
        FSubstances = std::make_unique<TClientDataSet>(QStringLiteral("ClientDataSetSubstances"));
        // The names table has no formula, CAS number or collector of its own; they are looked up
        // in the base table by the substance's number.
        FSubstances->AddLookupField(QStringLiteral("Formula"), ftString, 25, QStringLiteral("SubstancesId"),
                                    &db->PROBase(), QStringLiteral("SUBSTANCESID"), QStringLiteral("FORMULA"));
        FSubstances->AddLookupField(QStringLiteral("CaNo"), ftString, 15, QStringLiteral("SubstancesId"),
                                    &db->PROBase(), QStringLiteral("SUBSTANCESID"), QStringLiteral("CANo"));
        FSubstances->AddLookupField(QStringLiteral("Collector"), ftString, 1, QStringLiteral("SubstancesId"),
                                    &db->PROBase(), QStringLiteral("SUBSTANCESID"), QStringLiteral("COLLECTOR"));
        // The language filter of the names stays; the search is joined to it.
        FSubstances->CloneCursor(db->PROName(), false, true);
        FSubstances->SetIndexFieldNames(QStringLiteral("SubstanceName"));
        // SearchTick builds each filter on this text, and SetShowSearch goes back to it.
        FBaseFilter = FSubstances->Filtered() ? FSubstances->Filter() : QString();
        // The reverse view: the base table with the name looked up. FORMULA and CANo are its own
        // fields here, so it can be sorted by them, which the names table cannot do with looked-up
        // ones.
        FFormulas = std::make_unique<TClientDataSet>(QStringLiteral("ClientDataSetFormulas"));
        FFormulas->AddLookupField(QStringLiteral("SubstanceName"), ftString, 60, QStringLiteral("SUBSTANCESID"),
                                  &db->PROName(), QStringLiteral("SubstancesId"), QStringLiteral("SubstanceName"));
        FFormulas->CloneCursor(db->PROBase(), true);
        FFormulas->SetIndexFieldNames(QStringLiteral("FORMULA"));
        // An empty text in box 0 shows the names table with its columns without moving the row.
        BoxChanged(0, QString());
        connect(FDatabaseGrid->DataModel(), &TDataSetTableModel::CurrentRowChanged, this,
                [this] { UpdateActions(); });
    }
    // removeTab takes the page off the tabs but does not delete it, so its grid stays valid for
    // the code that uses it.
    if (FHideDatabase) FPages->removeTab(FPages->indexOf(FDatabasePage));
    if (FHideRUB) FPages->removeTab(FPages->indexOf(FRUBPage));
    if (FOptions.UseDefaults) FFavourites->ShowDefaults(DefaultNames(), TFavourites::Now());
    {
        // The box is set without its signal, because the defaults have already been applied and
        // the list is filled below.
        const QSignalBlocker b(FDefaultsBox);
        FDefaultsBox->setChecked(FOptions.UseDefaults);
    }
    // Comes after the defaults, so that they are in the list from the start.
    FillHistoryTable();
    connect(FHistoryGrid->DataModel(), &TDataSetTableModel::CurrentRowChanged, this, [this] { UpdateActions(); });
}

void TFormSubstances::showEvent(QShowEvent* event)
{
    TFormFavouriteDialog::showEvent(event);
    // The opening page is chosen once; showing the dialog again keeps the page and row the user
    // left.
    if (fFirstShown) return;
    fFirstShown = true;
    const QString current = fFluidCalcItem ? fFluidCalcItem->GetText() : QString();
    // Selects the row on the third page first, since ChooseFirstPage deals with the favourites and
    // the database alone.
    SetRUBSelName(current);
    ChooseFirstPage(current);
}

void TFormSubstances::SetShowTab(TShowTab tab)
{
    // A request for a hidden page goes to the other one. As the two are not hidden together, one
    // redirection is enough.
    if (tab == stDatabase && FHideDatabase) tab = stRUB;
    else if (tab == stRUB && FHideRUB) tab = stDatabase;
    if (tab == stRUB && FPages->currentWidget() != FRUBPage && tab != fShowTab) {
        const QString carried = GetSelName();
        // Set before the page switch, whose signal calls this function again; both branches then
        // see an unchanged tab. The name was read before, from the page being left.
        fShowTab = tab;
        FPages->setCurrentWidget(FRUBPage);
        if (!carried.isEmpty()) SetRUBSelName(carried);
        FRUBGrid->setFocus();
        UpdateActions();
        return;
    }
    // Reached when the user clicked the tab: the page is already showing, so just the selection is
    // carried over and the focus stays.
    if (tab == stRUB && tab != fShowTab) {
        const QString carried = GetSelName();
        fShowTab = tab;
        if (!carried.isEmpty()) SetRUBSelName(carried);
        UpdateActions();
        return;
    }
    TFormFavouriteDialog::SetShowTab(tab);
}

QString TFormSubstances::GetRUBSelName() const
{
    // Without a table, as when this page is hidden, the name is empty.
    return FieldText(FRUB.get(), QStringLiteral("Name_D"));
}

void TFormSubstances::SetRUBSelName(const QString& name)
{
    if (!FRUB || name.isEmpty()) return;
    // Needs the whole name, ignoring case; a name that is not in this list leaves the row as it
    // is.
    if (FRUB->Locate(QStringLiteral("Name_D"), TFieldValue(name), loCaseInsensitive)) ActualizeCXGrid(*FRUBGrid);
}

void TFormSubstances::BoxChanged(int index, const QString& text)
{
    // The constructors reach this before InitCalcComponents has made the tables, and it does
    // nothing then.
    if (!FSubstances) return;
    if (index == 0) {
        // The same four positions as for the formulas table below, with that table's own spelling
        // of the fields. DbField thus gives the right name whichever table is shown.
        ShowDatabaseTable(FSubstances.get(), {QStringLiteral("SubstanceName"), QStringLiteral("Formula"),
                                              QStringLiteral("CaNo"), QStringLiteral("Collector")});
        FSubstances->SetIndexFieldNames(QStringLiteral("SubstanceName"));
        ShowColumns(*FDatabaseGrid, {{QStringLiteral("SubstanceName"), QStringLiteral("Name")},
                                     {QStringLiteral("Formula"), QStringLiteral("Formel")},
                                     {QStringLiteral("CaNo"), QStringLiteral("Cas No.")}});
        Locate(QStringLiteral("SubstanceName"), text);
        return;
    }
    // By formula or CAS number: the word search goes off, the formulas table shows.
    if (fShowSearch && !text.isEmpty()) SetShowSearch(false);
    // Box 1 sorts by formula and box 2 by CAS number. The search was switched off above while the
    // names table was still shown, so that the search filter is taken off that table and not off
    // this one.
    const QString field = index == 1 ? QStringLiteral("FORMULA") : QStringLiteral("CANo");
    ShowDatabaseTable(FFormulas.get(), {QStringLiteral("SubstanceName"), QStringLiteral("FORMULA"),
                                        QStringLiteral("CANo"), QStringLiteral("COLLECTOR")});
    FFormulas->SetIndexFieldNames(field);
    ShowColumns(*FDatabaseGrid, {{QStringLiteral("SubstanceName"), QStringLiteral("Name")},
                                 {QStringLiteral("FORMULA"), QStringLiteral("Formel")},
                                 {QStringLiteral("CANo"), QStringLiteral("Cas No.")}});
    Locate(field, text);
}

TFormFavouriteDialog::TRowStyle TFormSubstances::DatabaseRowStyle(int row) const
{
    TRowStyle s = TFormFavouriteDialog::DatabaseRowStyle(row);
    TClientDataSet* t = FDatabaseGrid->DataSet();
    if (t && t->FindField(DbField(0))) {
        const QString name = t->DisplayTextAt(row, t->FieldByName(DbField(0))->Index());
        // Set after the inherited style, so it wins over the user colour when both apply; the bold
        // face of a favourite stays.
        if (FRUBList.contains(name)) s.Background = cRUB;
    }
    return s;
}

bool TFormSubstances::OkAllowed() const
{
    switch (fShowTab) {
    // With the database hidden a favourite must also be among the fluids the calculation offers,
    // since favourites may come from other calculations.
    case stHistory: return HistorySelValid() && (!FHideDatabase || IsRUBProperty(GetHistorySelName()));
    case stDatabase: return !GetDatabaseSelName().isEmpty();
    case stRUB: return IsRUBProperty(GetRUBSelName());
    default: return false;
    }
}

void TFormSubstances::WriteChoice(const QString& name)
{
    // Without an item nothing is written, and the dialog still closes with OK.
    if (fFluidCalcItem) fFluidCalcItem->SetText(name);
}

void TFormSubstances::SaveOptions()
{
    if (FSaved) return;
    // When the option was forced off, the stored setting is read back, so that opening the dialog
    // for such a calculation does not erase the user's choice. It has to happen before the
    // inherited call, which stores the options.
    if (FHideDefaultEntries) FOptions.UseDefaults = GetStringFromRegistry(rkFileDialog, ofPropertyUseDefaults, 0) !=
                                                    QStringLiteral("0");
    TFormFavouriteDialog::SaveOptions();
}

// ---- materials

TFormMaterial::TFormMaterial(QWidget* owner) : TFormFavouriteDialog(TFavouriteKind::Material, owner)
{
    setObjectName(QStringLiteral("FormMaterial"));
    setWindowTitle(Translate(QStringLiteral("Werkstoffauswahl")));
    // Materials are searched by name and by number, substances by name alone.
    FSearch = std::make_unique<TWordSearch>(QStringList{QStringLiteral("MatName"), QStringLiteral("MatDinNo")});
    BuildDatabasePage({QStringLiteral("Name:"), QStringLiteral("DIN Nr.:")});
    if (TDataModuleMatDB* db = DataModuleMatDB()) {
        FMaterials = std::make_unique<TClientDataSet>(QStringLiteral("ClientDataSetAllMaterials"));
        // Turns the standard's number into its name for display.
        FMaterials->AddLookupField(QStringLiteral("Norm"), ftString, 50, QStringLiteral("MatStandardNo"),
                                   &db->MatStandard(), QStringLiteral("MatStandardNo"), QStringLiteral("Name"));
        FMaterials->CloneCursor(db->cdsAllMaterials(), true);
        // Name order comes first; BoxChanged switches to the number when the second box is used.
        FMaterials->SetIndexFieldNames(QStringLiteral("MatName"));
        // The third position is empty because materials have no CAS number; the flag must stay
        // fourth, where the collector is expected.
        ShowDatabaseTable(FMaterials.get(), {QStringLiteral("MatName"), QStringLiteral("MatDinNo"), QString(),
                                             QStringLiteral("Flag")});
        ShowColumns(*FDatabaseGrid, {{QStringLiteral("MatName"), QStringLiteral("Name")},
                                     {QStringLiteral("MatDinNo"), QStringLiteral("DIN Nr.")},
                                     {QStringLiteral("Norm"), QStringLiteral("Norm")}});
        connect(FDatabaseGrid->DataModel(), &TDataSetTableModel::CurrentRowChanged, this,
                [this] { UpdateActions(); });
    }
    // Outside the check for the data module, so the favourites are listed even without a material
    // database.
    FillHistoryTable();
    connect(FHistoryGrid->DataModel(), &TDataSetTableModel::CurrentRowChanged, this, [this] { UpdateActions(); });
    // Comes last, because switching the search on calls BoxChanged, which needs the table made
    // above.
    SetShowSearch(fShowSearch);
}

TFormMaterial::~TFormMaterial()
{
    // FMaterials is destroyed before the base destructor runs, so the grid has to let go of it
    // here.
    FDatabaseGrid->SetDataSet(nullptr);
}

void TFormMaterial::InitCalcComponents(TCalcSource* source, bool assignControls)
{
    TFormValueDialog::InitCalcComponents(source, assignControls);
    // A module of another type gives null and is left alone.
    if (auto* doc = dynamic_cast<TSuperCalcModule*>(CalcModuleOriginal())) doc->SetDetailLevel(dlHigh);
}

void TFormMaterial::showEvent(QShowEvent* event)
{
    TFormFavouriteDialog::showEvent(event);
    if (fFirstShown) return;
    fFirstShown = true;
    // Done on the first showing only. Without an item the name is empty, and the last used
    // favourite is preselected.
    ChooseFirstPage(fMatNameCalcItem ? fMatNameCalcItem->GetText() : QString());
}

void TFormMaterial::BoxChanged(int index, const QString& text)
{
    // Without the material database there is no table, and typing has no effect.
    if (!FMaterials) return;
    const QString field = index == 0 ? QStringLiteral("MatName") : QStringLiteral("MatDinNo");
    // One table serves both boxes, so just the order changes, unlike the substances with their two
    // tables. The order is set first, then the row is looked up by the same field.
    FMaterials->SetIndexFieldNames(field);
    Locate(field, text);
}

void TFormMaterial::WriteChoice(const QString& name)
{
    // Called by OkClick before ApplyValues, so the item has the new name by then; a missing item
    // is skipped.
    if (fMatNameCalcItem) fMatNameCalcItem->SetText(name);
}
