/*
 * Edits x/y points, or a single column of iso-line values, in a grid laid over the table fCDS.
 * Typed text runs from the cell editor through the model's setData to SetCellText, which leaves it
 * in the table's pending record; going to another row posts that record through TryPost. The
 * table's events come back through the model, which refreshes the grid and the actions. Initialize
 * loads a series into the table, and OK settles the pending row before ReturnMeasuredValues writes
 * the points back. Grid rows count from 0 and record numbers from 1, and the grid row after the
 * last record stands for a point still to be added.
 */
#include "charts/ui/fEditMeasuredValues.h"

#include "calc/items/ParameterKinds.h"
#include "calc/modules/ICalcModule.h"
#include "calcui/ui/CalcEditWindows.h"
#include "controls/ui/KelBars.h"
#include "dbdialogs/regression/PointSeries.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// At least one decimal is shown, further ones only where the value has them: 2 keeps one decimal,
// 2.125 keeps three.
const QString cNumberFormat = QStringLiteral("#,##0.0###########");

// True while a record holds values that are not posted yet. Callers that are about to move the
// cursor or change other rows ask this first.
bool IsEditingState(TDataSetState s)
{
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

} // namespace

// The table's rows in its order and one row for a new point below them; while a point is being added that row
// shows it.
class TMeasuredValuesModel : public QAbstractTableModel
{
public:
    TMeasuredValuesModel(TFormEditMeasuredValues* form, TClientDataSet& ds, QObject* parent)
        : QAbstractTableModel(parent), fForm(form), fDS(ds)
    {
        // The listener captures this model, so it has to be removed before the model goes; the
        // destructor does that and therefore needs the table to be still alive.
        fListener = fDS.AddListener([this](TClientDataSet&, TDataEvent e) { DataEvent(e); });
    }
    ~TMeasuredValuesModel() override { fDS.RemoveListener(fListener); }

    void SetCaption(int column, const QString& caption)
    {
        fCaptions[column] = caption;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    // Counts posted records; a point being inserted is not among them and is shown in the extra
    // row. A closed table counts as empty.
    int Records() const { return fDS.Active() ? fDS.RecordCount() : 0; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // With 3 points there are 4 rows: 0 to 2 are the records and row 3 takes a new point.
        return parent.isValid() ? 0 : Records() + 1;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                               : Qt::NoItemFlags;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !fDS.Active()) return QVariant();
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
        TField* field = fDS.FieldByName(index.column() == 0 ? QStringLiteral("x") : QStringLiteral("y"));
        const int records = Records();
        // The row whose values must be read from the table's current record, as they may not be
        // posted. With 3 records, an insert makes this row 3; an edit at RecNo 2 makes it row 1.
        // During an insert no posted row qualifies, because the current record is then the new
        // one.
        const bool pending = index.row() == records
                                 ? fDS.State() == TDataSetState::dsInsert
                                 : fDS.State() != TDataSetState::dsInsert && index.row() == fDS.RecNo() - 1;
        // The extra row stays blank until an insert has begun.
        if (index.row() == records && !pending) return QString();
        // The editor gets every digit; the cell shows the field's format.
        if (pending) return role == Qt::EditRole ? field->AsString() : field->DisplayText();
        // Other rows are asked for by row number, so painting them needs no cursor move here,
        // which would disturb a pending edit.
        return fDS.DisplayTextAt(index.row(), field->Index());
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole) return false;
        // No dataChanged is sent from here: the views learn of the new value through the table's
        // event in DataEvent. False means that the text was refused and the cell keeps its value.
        return fForm->SetCellText(index.row(), index.column(), value.toString());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section > 1) return QVariant();
        if (role == Qt::DisplayRole) return fCaptions[section];
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }

private:
    // Chooses between a full reset and a plain repaint. A reset drops the view's current index and
    // selection, so it is kept for a changed data set or a changed number of records, such as 3
    // becoming 4 after a post. A change within a record only repaints, and the focus stays where
    // it is. Scrolling alters no shown value and is ignored.
    void DataEvent(TDataEvent e)
    {
        if (e == TDataEvent::deScroll) return;
        if (e == TDataEvent::deDataSetChange || Records() != fShownRecords) {
            beginResetModel();
            fShownRecords = Records();
            endResetModel();
        } else {
            emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
        }
        fForm->UpdateActions();
    }

    TFormEditMeasuredValues* fForm;
    TClientDataSet& fDS;
    int fListener = 0;
    // The number of records the views were last told of; DataEvent compares with it to notice
    // added or removed rows.
    int fShownRecords = 0;
    QString fCaptions[2];
};

namespace {

// The editor's grid: leaving a row posts its pending edit; Enter outside an editor goes to the next cell.
class TMeasuredValuesGrid : public QTableView
{
public:
    TMeasuredValuesGrid(TFormEditMeasuredValues* form, QWidget* parent) : QTableView(parent), fForm(form) {}

protected:
    // Moves within a row are ignored, since the pending record stays the same. Several row changes
    // before the timer fires lead to one call, which is enough because CurrentRowMoved reads the
    // position itself when it runs.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTableView::currentChanged(current, previous);
        if (!current.isValid() || (previous.isValid() && previous.row() == current.row()) || fSyncQueued)
            return;
        // The post rebuilds the rows: it runs once the view has finished moving.
        fSyncQueued = true;
        QPointer<TFormEditMeasuredValues> form(fForm);
        QTimer::singleShot(0, fForm, [this, form] {
            if (!form) return;
            // Cleared before the call, because CurrentRowMoved may put the focus back on another
            // row and that move must be able to queue its own call.
            fSyncQueued = false;
            form->CurrentRowMoved();
        });
    }
    // Enter in a cell editor commits it (the delegate closes it submitting) and goes on to the next cell.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // Taken before the base class closes the editor, as the current cell could be another one
        // afterwards.
        const QModelIndex at = currentIndex();
        // The submit hint is replaced by no hint, so the base class only closes the editor and
        // does not call the model's submit. Other hints, such as Tab's move to the next cell, pass
        // through unchanged.
        QTableView::closeEditor(
            editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
        if (hint != QAbstractItemDelegate::SubmitModelCache || !at.isValid()) return;
        QPointer<TFormEditMeasuredValues> form(fForm);
        // Runs after the editor is gone. The delegate commits the data before it asks to close, so
        // SetCellText has already decided whether the text was accepted when CellCommitted looks.
        QTimer::singleShot(0, fForm, [form, at] {
            if (form) form->CellCommitted(at.row(), at.column(), true);
        });
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // With an editor open, Enter belongs to the editor and arrives through closeEditor
        // instead; handling it here too would advance twice.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
            currentIndex().isValid()) {
            fForm->CellCommitted(currentIndex().row(), currentIndex().column(), true);
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    TFormEditMeasuredValues* fForm;
    bool fSyncQueued = false;
};

} // namespace

TFormEditMeasuredValues::TFormEditMeasuredValues(QWidget* owner) : TFormEditMeasuredValues(owner, false) {}

TFormEditMeasuredValues::TFormEditMeasuredValues(QWidget* owner, bool isoLines)
    : TFormDevavu(owner), fIsoLines(isoLines)
{
    Build();
}

// The order matters. The model unregisters its listener from fCDS, so it must go while that member
// still exists; it was created without a parent, so nothing else deletes it. The grid goes before
// it because it still refers to the model. Left to Qt's clean-up of children, the grid would
// outlive both the table and this class's members.
TFormEditMeasuredValues::~TFormEditMeasuredValues()
{
    // The grid's model lets go of the table first.
    delete fGrid;
    fGrid = nullptr;
    delete fModel;
    fModel = nullptr;
}

// Sets up the table first, then the actions, then the grid. The model needs the finished table,
// and its events call UpdateActions, which works on the actions.
void TFormEditMeasuredValues::Build()
{
    setObjectName(fIsoLines ? QStringLiteral("FormIsoLines") : QStringLiteral("FormEditMeasuredValues"));
    setWindowTitle(Translate(fIsoLines ? "Iso-Linien" : "Messwerte"));
    if (fIsoLines) {
        setFixedWidth(200);
        setMinimumHeight(200);
    } else {
        setMinimumSize(320, 240);
    }

    // Enter belongs to the grid: it goes from cell to cell, not from control to control.
    SetKeyNavigate(false);
    fCDS.SetName(QStringLiteral("ClientDataSet1"));
    fCDS.FieldDefs().Add(QStringLiteral("x"), ftFloat, 0, true);
    fCDS.FieldDefs().Add(QStringLiteral("y"), ftFloat, 0, !fIsoLines);
    fCDS.FieldDefs().Add(QStringLiteral("No"), ftInteger);
    // No records the order in which points were entered, independent of the sorting by x in the
    // grid. ReturnMeasuredValues relies on it.
    fCDS.AddIndex(QStringLiteral("DEFAULT_ORDER"), QStringLiteral("No"), ixPrimary | ixUnique);
    // A second iso line with the same value is refused when it is posted. Measured points have no
    // such index, so several may share an x.
    if (fIsoLines) fCDS.AddIndex(QStringLiteral("IndexX"), QStringLiteral("x"), ixUnique);
    fCDS.CreateDataSet();
    for (const char* name : {"x", "y"})
        fCDS.FieldByName(QString::fromLatin1(name))->SetDisplayFormat(cNumberFormat);
    // The grid shows the points sorted by x; the iso lines' unique index is that order itself.
    if (fIsoLines)
        fCDS.SetIndexName(QStringLiteral("IndexX"));
    else
        fCDS.SetIndexFieldNames(QStringLiteral("x"));
    // Each insert takes the next number, including one that is cancelled later. After points 1 to
    // 3 and a cancelled insert, the next point gets 5; the gap does no harm, since only the order
    // counts.
    fCDS.AfterInsert = [this](TClientDataSet& ds) {
        ds.FieldByName(QStringLiteral("No"))->SetAsInteger(++fNo);
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fToolBar = new QToolBar(this);
    fToolBar->setObjectName(QStringLiteral("BarEdit"));
    fToolBar->setWindowTitle(QStringLiteral("Edit"));
    fToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(fToolBar);

    const auto action = [this](const char* name, const char* caption, const char* hint, QKeySequence key) {
        auto* a = new QAction(Translate(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(Translate(hint));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // The shortcut works only while its action is attached to a widget of the window, and not
        // each action gets a toolbar button in the iso-line form.
        addAction(a);
        return a;
    };
    fActionNew =
        fIsoLines ? action("ActionNew", "Neue Iso-Linie", "Eine neue Iso-Linie hinzufuegen", Qt::Key_Insert)
                  : action("ActionNew", "Neuer Messwert", "Einen neuen Messwert hinzufuegen", Qt::Key_Insert);
    fActionCut =
        action("ActionCut", "Ausschneiden",
               fIsoLines ? "Die markierte Iso-Linie ausschneiden" : "Den markierten Messwert ausschneiden",
               QKeySequence(Qt::CTRL | Qt::Key_Delete));
    fActionDeleteAll = action("ActionDeleteAll", "Alle loeschen",
                              fIsoLines ? "Alle Iso-Linien loeschen" : "Alle Messwerte loeschen",
                              QKeySequence(Qt::ALT | Qt::Key_Backspace));
    fActionFlipValues = action("ActionFlipValues", "Vertauschen", "Die Werte der Spalten vertauschen", {});
    fActionNormalize = action("ActionNormalize", "Normalisieren", "Alle Werte normalisieren", {});
    fActionCopyToClipboard =
        action("ActionCopyToClipboard", "Kopieren", "Alle Werte in die Zwischenablage kopieren",
               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    fActionPasteFromClipboard =
        action("ActionPasteFromClipboard", "Einfuegen", "Aus der Zwischenablage einfuegen",
               QKeySequence(Qt::CTRL | Qt::Key_Insert));
    fActionCalculator = action("ActionCalculator", "Taschenrechner", "Taschenrechner", Qt::Key_F4);
    // Iso lines have a single value, so there is nothing to swap. It has to be hidden before the
    // popup menu is filled below, as that takes visible actions only.
    fActionFlipValues->setVisible(!fIsoLines);

    fPopup = new QMenu(this);
    const QList<QAction*> all = {fActionNew,
                                 fActionCut,
                                 fActionDeleteAll,
                                 fActionFlipValues,
                                 fActionNormalize,
                                 fActionCopyToClipboard,
                                 fActionPasteFromClipboard,
                                 fActionCalculator};
    for (QAction* a : all)
        if (a->isVisible()) fPopup->addAction(a);
    if (fIsoLines)
        fToolBar->addActions(
            {fActionNew, fActionCut, fActionDeleteAll, fActionCopyToClipboard, fActionPasteFromClipboard});
    else
        fToolBar->addActions(all);

    connect(fActionNew, &QAction::triggered, this, &TFormEditMeasuredValues::ActionNewExecute);
    connect(fActionCut, &QAction::triggered, this, &TFormEditMeasuredValues::ActionCutExecute);
    connect(fActionDeleteAll, &QAction::triggered, this, &TFormEditMeasuredValues::ActionDeleteAllExecute);
    connect(fActionFlipValues, &QAction::triggered, this, &TFormEditMeasuredValues::ActionFlipValuesExecute);
    connect(fActionNormalize, &QAction::triggered, this, &TFormEditMeasuredValues::ActionNormalizeExecute);
    connect(fActionCopyToClipboard, &QAction::triggered, this,
            &TFormEditMeasuredValues::ActionCopyToClipboardExecute);
    connect(fActionPasteFromClipboard, &QAction::triggered, this,
            &TFormEditMeasuredValues::ActionPasteFromClipboardExecute);
    connect(fActionCalculator, &QAction::triggered, this, &TFormEditMeasuredValues::ActionCalculatorExecute);

    auto* grid = new TMeasuredValuesGrid(this, this);
    fGrid = grid;
    fGrid->setObjectName(QStringLiteral("Grid"));
    fModel = new TMeasuredValuesModel(this, fCDS, nullptr);
    fGrid->setModel(fModel);
    fGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    fGrid->verticalHeader()->setDefaultSectionSize(fGrid->fontMetrics().height() + 6);
    // For iso lines y stays in the model but out of sight; FocusCell and CellCommitted therefore
    // keep to column 0.
    fGrid->setColumnHidden(1, fIsoLines);
    fGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { fPopup->popup(fGrid->viewport()->mapToGlobal(p)); });
    layout->addWidget(fGrid, 1);

    auto* panel = new QWidget(this);
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(6, 6, 6, 6);
    buttons->addStretch();
    fButtonOk = new QPushButton(Translate("Ok"), panel);
    fButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    fButtonCancel = new QPushButton(Translate("Abbrechen"), panel);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Push buttons in a dialog are auto-default, so an Enter that reached the dialog would press
    // one of them and end the editing.
    fButtonOk->setAutoDefault(false);
    fButtonCancel->setAutoDefault(false);
    buttons->addWidget(fButtonOk);
    buttons->addWidget(fButtonCancel);
    layout->addWidget(panel);
    // The pending row has to be settled first: ReturnMeasuredValues walks through the table and
    // takes what is there.
    connect(fButtonOk, &QPushButton::clicked, this, [this] {
        PostRecords();
        ReturnMeasuredValues();
        accept();
    });
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    fBarManager = new TKeldxBarManager(this);
    fBarManager->StoreOriginalCaptions();
    fBarManager->TranslateCaptions();
    fBarManager->LoadFromDEVAVURegistry(RegKeyName(), MainOptions().MenuStyle());
    // Wide enough for the toolbar's captions; the narrow iso-line editor folds them into its extension.
    resize(fIsoLines ? 200 : 780, 360);
    UpdateActions();
}

// Serves both as the grid row for a new point and as the number of posted points. Zero while there
// is no model yet.
int TFormEditMeasuredValues::NewItemRow() const
{
    return fModel ? fModel->Records() : 0;
}

// The field belongs to the table's current record, so the cursor must be on the wanted row before
// it is read or written.
TField* TFormEditMeasuredValues::ColumnField(int column) const
{
    return fCDS.FieldByName(column == 0 ? QStringLiteral("x") : QStringLiteral("y"));
}

void TFormEditMeasuredValues::SetColumnCaption(int column, const QString& caption)
{
    fModel->SetCaption(column, caption);
}

// The numbering starts again too, so the next point gets number 1.
void TFormEditMeasuredValues::EmptyTable()
{
    fCDS.EmptyDataSet();
    fNo = 0;
}

bool TFormEditMeasuredValues::RowEmpty() const
{
    return ColumnField(0)->IsNull() && ColumnField(1)->IsNull();
}

// True means that nothing is pending any more, whether the row was posted, removed or not being
// edited at all. False leaves the record in its editing state with the values as typed, so the
// caller can return the focus to it. Without report the refusal is silent.
bool TFormEditMeasuredValues::TryPost(bool report)
{
    if (!IsEditingState(fCDS.State())) return true;
    // A row emptied of both values goes; nothing is said.
    if (RowEmpty()) {
        // The state is read before Cancel ends it. Cancelling is enough for a new row, while an
        // existing record only gets its old values back and still has to be deleted.
        const bool inserting = fCDS.State() == TDataSetState::dsInsert;
        fCDS.Cancel();
        if (!inserting) fCDS.Delete();
        return true;
    }
    // The iso lines' hidden column mirrors the value.
    if (fIsoLines) ColumnField(1)->SetValue(ColumnField(0)->Value());
    try {
        fCDS.Post();
        return true;
    } catch (const EDatabaseError& e) {
        if (report) {
            KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
            DoPostError();
        }
        return false;
    }
}

// Settles the pending row without asking, for commands that go on to work on the whole table.
// Afterwards no edit is open: a row that cannot be posted is given up.
void TFormEditMeasuredValues::PostRecords()
{
    if (!IsEditingState(fCDS.State())) return;
    const bool inserting = fCDS.State() == TDataSetState::dsInsert;
    // A half-filled point is dropped without an attempt to post it. A new row with x = 3 and no y
    // disappears; an existing row whose y was cleared returns to its old values. A row with both
    // values empty goes on to TryPost, which removes it.
    if ((inserting && ColumnField(0)->IsNull() && !RowEmpty()) ||
        (!fIsoLines && ColumnField(1)->IsNull() && !RowEmpty())) {
        fCDS.Cancel();
        return;
    }
    if (!TryPost(false)) fCDS.Cancel();
}

bool TFormEditMeasuredValues::SetCellText(int row, int column, const QString& text)
{
    // Set in advance and cleared once the value has reached the field, so that CellCommitted can
    // tell a refusal on the early returns below.
    fCellRefused = true;
    const QString t = text.trimmed();
    Extended value = 0;
    // The points hold doubles: a number beyond their range is no value either.
    if (!t.isEmpty() && (!TryStrToFloat(t, LocaleDecimalSeparator(), value) || !std::isfinite(double(value)))) {
        KelMessageDlg(MxFormat(Translate("'%s' ist kein gueltiger Gleitkommawert"), {t}), mtError,
                      MsgButtons({mbOK}), 0);
        return false;
    }
    // The extra row. If its insert is already under way, the value joins that record, as y does
    // after x. Otherwise a row pending elsewhere is posted first and a new record begins; empty
    // text begins none.
    if (row >= NewItemRow()) {
        if (fCDS.State() != TDataSetState::dsInsert) {
            if (!TryPost(true)) return false;
            if (t.isEmpty()) return true;
            fCDS.Append();
        }
    } else {
        // A record can be pending for one row only, so an insert or an edit of another row is
        // posted before this one is touched. If that fails, the new text is not taken. When this
        // very row is being edited, the value simply joins it.
        if (fCDS.State() == TDataSetState::dsInsert ||
            (fCDS.State() == TDataSetState::dsEdit && fCDS.RecNo() != row + 1))
            if (!TryPost(true)) return false;
        if (fCDS.State() == TDataSetState::dsBrowse) {
            // Grid row 2 is record number 3.
            if (fCDS.RecNo() != row + 1) fCDS.SetRecNo(row + 1);
            fCDS.Edit();
        }
    }
    TField* field = ColumnField(column);
    // Emptied text makes the field null rather than 0. Once both fields are null, TryPost removes
    // the whole row.
    if (t.isEmpty())
        field->Clear();
    else
        field->SetAsExtended(value);
    fCellRefused = false;
    return true;
}

// Rows outside the grid are brought to its nearest end, so a number past the last record lands on
// the row for a new point. Changing the row also makes the grid queue CurrentRowMoved.
void TFormEditMeasuredValues::FocusCell(int row, int column, bool edit)
{
    const QModelIndex at = fModel->index(std::clamp(row, 0, NewItemRow()), fIsoLines ? 0 : column);
    fGrid->setCurrentIndex(at);
    fGrid->setFocus();
    if (edit) fGrid->edit(at);
}

void TFormEditMeasuredValues::CellCommitted(int row, int column, bool moveNext)
{
    // A text that was no number keeps the cell.
    if (std::exchange(fCellRefused, false)) {
        FocusCell(row, column, false);
        return;
    }
    if (!moveNext) return;
    const int last = fIsoLines ? 0 : 1;
    const bool inserting = fCDS.State() == TDataSetState::dsInsert;
    // The row that holds the pending values, which decides where the focus goes: the extra row for
    // an insert, the record's own row for an edit, and the given row when nothing is pending.
    const int editedRow = inserting ? NewItemRow() : (IsEditingState(fCDS.State()) ? fCDS.RecNo() - 1 : row);
    // From x to y the record stays pending, as the point is not complete yet.
    if (column < last) {
        FocusCell(editedRow, column + 1, false);
        return;
    }
    // Leaving the row: it is posted, or it stays with the table's message.
    const bool wasNew = row >= NewItemRow();
    if (!TryPost(true)) {
        FocusCell(editedRow, column, false);
        return;
    }
    // After a new point the focus goes to the next blank row, so points can be typed one after
    // another. After an edit, RecNo counted from 1 is already the next grid row counted from 0:
    // record 2 sits in row 1, and row 2 follows.
    FocusCell(wasNew ? NewItemRow() : fCDS.RecNo(), 0, false);
}

// Brings the table into line with a move of the grid's focus: first the row that was left, then
// the cursor.
void TFormEditMeasuredValues::CurrentRowMoved()
{
    const int now = fGrid->currentIndex().row();
    if (now < 0) return;
    if (IsEditingState(fCDS.State())) {
        const int edited = fCDS.State() == TDataSetState::dsInsert ? NewItemRow() : fCDS.RecNo() - 1;
        if (now == edited) return;
        // Leaving the row posts it; one that cannot be posted keeps the focus.
        if (!TryPost(true)) {
            FocusCell(edited, std::max(fGrid->currentIndex().column(), 0), false);
            return;
        }
    }
    // Read again, because the post may have reset the grid and left it without a current cell.
    const int row = fGrid->currentIndex().row();
    // The extra row has no record to go to, so the cursor stays where it was.
    if (row >= 0 && row < NewItemRow() && fCDS.RecNo() != row + 1) fCDS.SetRecNo(row + 1);
}

// The series and both parameters are kept as plain pointers and used again on OK, so they must
// live as long as the editor uses them. A null series gives an empty table and nothing is written
// back; a null parameter gives an empty caption.
void TFormEditMeasuredValues::Initialize(TPointSeries* series, tVarQuantityParameter* x,
                                         tVarQuantityParameter* y)
{
    TCalcUpdateGuard update(x ? x->GetCalcModule() : nullptr);
    fMeasuredValues = series;
    fx = x;
    fy = y;
    const auto caption = [](const tVarQuantityParameter* p) {
        // Gives the short caption, or the full one when that is empty, followed by the unit in
        // square brackets.
        if (!p) return QString();
        QString c = p->GetShortCaption();
        if (c.isEmpty()) c = p->GetCaption();
        return c + QStringLiteral(" [") + p->GetUnitName() + u']';
    };
    SetColumnCaption(0, caption(x));
    SetColumnCaption(1, caption(y));
    fCDS.SetLogChanges(true);
    EmptyTable();
    if (series)
        for (int i = 0; i < series->Count(); ++i) {
            // Appending numbers the points from 1 in the series' order, so unchanged points go
            // back in the order they came.
            fCDS.Append();
            ColumnField(0)->SetAsExtended(series->XValue(i));
            ColumnField(1)->SetAsExtended(series->YValue(i));
            fCDS.Post();
        }
    // Only what the user does from here on is a change.
    fCDS.MergeChangeLog();
    fCDS.First();
    if (!series || series->IsEmpty()) FocusCell(NewItemRow(), 0, false);
}

bool TFormEditMeasuredValues::ValuesChanged() const
{
    return const_cast<TClientDataSet&>(fCDS).ChangeCount() > 0;
}

// Replaces the whole content of the series. Points entered as x = 5 and then x = 2 are shown as 2,
// 5 but returned as 5, 2, because the loop runs in the order of No. The grid's sorting is put back
// afterwards.
void TFormEditMeasuredValues::ReturnMeasuredValues()
{
    if (!fMeasuredValues) return;
    TCalcUpdateGuard update(fx ? fx->GetCalcModule() : nullptr);
    fMeasuredValues->Clear();
    // In the order the points were given, not the grid's.
    const QString shown = fCDS.IndexFieldNames();
    fCDS.SetIndexName(QStringLiteral("DEFAULT_ORDER"));
    for (fCDS.First(); !fCDS.Eof(); fCDS.Next())
        fMeasuredValues->AddXY(GetDBExtValue(ColumnField(0)), GetDBExtValue(ColumnField(1)));
    fCDS.SetIndexFieldNames(shown);
}

void TFormEditMeasuredValues::ActionNewExecute()
{
    // A row still pending is left first: it is posted, or it keeps the focus with the table's message.
    if (IsEditingState(fCDS.State()) && !TryPost(true)) return;
    // Only opens the cell editor; the record itself begins in SetCellText once a text has been
    // entered.
    FocusCell(NewItemRow(), 0, true);
}

// Writes one line per point, with x and y separated by a tab, or x alone for iso lines. It moves
// the cursor from row to row and returns it at the end, so callers settle a pending row
// beforehand.
void TFormEditMeasuredValues::CopyRows(bool selectedOnly)
{
    std::vector<int> rows;
    if (selectedOnly) {
        // The selection may include the blank extra row, which has no record, and does not have to
        // come in grid order, hence the sorting.
        for (const QModelIndex& i : fGrid->selectionModel()->selectedRows())
            if (i.row() < NewItemRow()) rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
    } else {
        for (int r = 0; r < NewItemRow(); ++r) rows.push_back(r);
    }
    QStringList lines;
    const TBookmark back = fCDS.GetBookmark();
    // Every digit, not the shown format. Moving the cursor changes nothing the grid shows.
    for (int r : rows) {
        fCDS.SetRecNo(r + 1);
        QString line = ColumnField(0)->AsString();
        if (!fIsoLines) line += u'\t' + ColumnField(1)->AsString();
        lines << line;
    }
    if (back && fCDS.BookmarkValid(back)) fCDS.GotoBookmark(back);
    UiService().SetClipboardText(lines.join(u'\n'));
}

void TFormEditMeasuredValues::ActionCutExecute()
{
    // A point still being added is simply discarded; the clipboard stays as it was.
    if (fCDS.State() == TDataSetState::dsInsert) {
        fCDS.Cancel();
        return;
    }
    PostRecords();
    // Read after PostRecords, which can remove or move a row.
    const int row = fGrid->currentIndex().row();
    CopyRows(true);
    if (row < 0 || row >= NewItemRow()) return;
    fCDS.SetRecNo(row + 1);
    fCDS.Delete();
}

void TFormEditMeasuredValues::ActionDeleteAllExecute()
{
    if (KelMessageDlg(Translate("Wollen Sie alle Messwerte loeschen?"), mtConfirmation,
                      MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    // A pending row is dropped rather than posted, as it would be deleted anyway.
    fCDS.Cancel();
    // Record by record, so that the change log knows the rows went.
    fCDS.DisableControls();
    while (fCDS.RecordCount() > 0) {
        fCDS.First();
        fCDS.Delete();
    }
    fCDS.EnableControls();
    fNo = 0;
}

void TFormEditMeasuredValues::ActionFlipValuesExecute()
{
    PostRecords();
    std::vector<TBookmark> marks;
    // Bookmarks are collected first because swapping changes x, by which the table is sorted. With
    // (1, 9) and (2, 5), the first point becomes (9, 1) and moves behind the second; stepping on
    // from there would miss (2, 5).
    for (fCDS.First(); !fCDS.Eof(); fCDS.Next()) marks.push_back(fCDS.GetBookmark());
    fCDS.DisableControls();
    for (TBookmark b : marks) {
        fCDS.GotoBookmark(b);
        fCDS.Edit();
        const TFieldValue x = ColumnField(0)->Value();
        ColumnField(0)->SetValue(ColumnField(1)->Value());
        ColumnField(1)->SetValue(x);
        try {
            fCDS.Post();
        } catch (const EDatabaseError&) {
            // A row whose swapped values are refused keeps its old ones, and the others are still
            // swapped.
            fCDS.Cancel();
        }
    }
    fCDS.EnableControls();
}

// Divides each column by its largest absolute value, found in a first pass over the rows. The x
// values -4 and 2 become -1 and 0.5, so signs are kept. If either column of measured points has no
// value other than 0, both columns stay unchanged.
void TFormEditMeasuredValues::ActionNormalizeExecute()
{
    PostRecords();
    std::vector<TBookmark> marks;
    Extended maxX = 0, maxY = 0;
    for (fCDS.First(); !fCDS.Eof(); fCDS.Next()) {
        marks.push_back(fCDS.GetBookmark());
        maxX = std::max(maxX, std::fabs(GetDBExtValue(ColumnField(0), true)));
        maxY = std::max(maxY, std::fabs(GetDBExtValue(ColumnField(1), true)));
    }
    fCDS.DisableControls();
    for (TBookmark b : marks) {
        fCDS.GotoBookmark(b);
        // A division by zero leaves the row as it was.
        if (maxX == 0 || (maxY == 0 && !fIsoLines)) continue;
        fCDS.Edit();
        // For iso lines this covers the hidden y too; it mirrors x and has the same maximum, so
        // the two stay equal.
        for (int c = 0; c < 2; ++c) {
            TField* f = ColumnField(c);
            const Extended m = c == 0 ? maxX : maxY;
            // A missing value stays missing instead of turning into 0.
            if (!f->IsNull() && m != 0) f->SetAsExtended(f->AsExtended() / m);
        }
        try {
            fCDS.Post();
        } catch (const EDatabaseError&) {
            fCDS.Cancel();
        }
    }
    fCDS.EnableControls();
}

void TFormEditMeasuredValues::ActionCopyToClipboardExecute()
{
    PostRecords();
    CopyRows(false);
}

void TFormEditMeasuredValues::ActionPasteFromClipboardExecute()
{
    PostRecords();
    fCDS.DisableControls();
    ClipboardToCDS(fCDS, [this] {
        // The row number is the editor's own order, given at the insert: a third column of the text would
        // take the number of a later row, whose insert the unique order then refuses, and reorder the points.
        fCDS.FieldByName(QStringLiteral("No"))->SetAsInteger(fNo);
        // Pasted rows do not pass through TryPost, so the hidden column is filled here.
        if (fIsoLines) ColumnField(1)->SetValue(ColumnField(0)->Value());
        return true;
    });
    fCDS.EnableControls();
}

void TFormEditMeasuredValues::ActionCalculatorExecute()
{
    ICalcEditCalculatorFactory* factory = CalcEditCalculatorFactory();
    if (!factory) return;
    // A value still in the cell editor counts.
    if (QWidget* editor = QApplication::focusWidget();
        editor && fGrid->isAncestorOf(editor) && editor != fGrid) {
        // Committing sends the text through SetCellText, so the calculator starts with what was
        // just typed. Closing without a hint keeps the grid from advancing to the next cell.
        emit fGrid->itemDelegate()->commitData(editor);
        emit fGrid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    const QModelIndex at = fGrid->currentIndex();
    const int column = at.isValid() ? at.column() : -1;
    Extended value = 0;
    // The calculator starts at 0 on the blank row or without a current cell. Otherwise it gets the
    // pending value, or that of the focused record, to which the cursor is moved first.
    if (column >= 0 && (IsEditingState(fCDS.State()) || at.row() < NewItemRow())) {
        if (fCDS.State() == TDataSetState::dsBrowse) fCDS.SetRecNo(at.row() + 1);
        value = GetDBExtValue(ColumnField(column), true);
    }
    std::unique_ptr<ICalcEditCalculator> calculator = factory->Create(this);
    calculator->SetValue(value);
    if (!calculator->Execute()) return;
    // With nothing pending, the result begins a new point on the blank row or an edit of the
    // focused record. It stays pending like a typed value and is posted when the row is left.
    if (!IsEditingState(fCDS.State())) {
        if (!at.isValid() || at.row() >= NewItemRow())
            fCDS.Append();
        else
            fCDS.Edit();
    }
    ColumnField(column == 0 || fIsoLines ? 0 : 1)->SetAsExtended(calculator->GetValue());
}

// Runs after Build and again after table events, so the actions follow the number of points.
void TFormEditMeasuredValues::UpdateActions()
{
    if (!fActionNew) return;
    const int rows = NewItemRow();
    // With 99 iso lines another can still be added; from 100 on the action is off. Measured points
    // have no such limit.
    fActionNew->setEnabled(!fIsoLines || rows < 100);
    for (QAction* a : {fActionCut, fActionDeleteAll, fActionFlipValues, fActionCopyToClipboard})
        a->setEnabled(rows > 0);
}

// One closing can come through both closeEvent and done, as a dialog's close event rejects it; the
// flag lets the toolbars be written once.
void TFormEditMeasuredValues::SaveToolbars()
{
    if (fToolbarsSaved) return;
    fToolbarsSaved = true;
    fBarManager->SaveToDEVAVURegistry();
}

void TFormEditMeasuredValues::closeEvent(QCloseEvent* event)
{
    SaveToolbars();
    TFormDevavu::closeEvent(event);
}

// OK and Cancel end here without a close event, so the toolbars have to be saved here as well.
void TFormEditMeasuredValues::done(int result)
{
    SaveToolbars();
    TFormDevavu::done(result);
}
