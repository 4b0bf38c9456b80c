/*
 * Fills a dialog that pairs a tree of boxes with a list of chosen memory groups. The owner fills
 * the tree through TreeView(), runs the dialog, then reads the ids back with GroupIdCount() and
 * GroupId(). Each list entry carries its own copy of text and id and no link to its tree node, so
 * after refilling the tree the owner must call Reset() to drop entries of the old one. The
 * "Standard" check box and the list entry with its text mirror each other: a change on either side
 * is carried to the other.
 */
#include "app/calculator/ui/FMxCalculatorGroupSelect.h"

#include "controls/ui/KelTreeView.h"
#include "foundation/ui/KelDictionary.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Item data role under which a list entry keeps its group id. It lies in the range from
// Qt::UserRole on, which Qt leaves to applications.
constexpr int cIdRole = Qt::UserRole + 1;

QToolButton* SpeedButton(QWidget* Parent, const QString& Name, const QString& Glyph, const QString& Hint)
{
    auto* b = new QToolButton(Parent);
    b->setObjectName(Name);
    b->setText(Glyph);
    b->setToolTip(Translate(Hint));
    b->setFixedSize(26, 26);
    // A click on the button leaves the keyboard focus where it was, for example in the list, where
    // the Delete key goes on working.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TFormGroupSelect::TFormGroupSelect(QWidget* Owner) : TFormMinMax(Owner)
{
    setObjectName(QStringLiteral("FormGroupSelect"));
    setWindowTitle(Translate(QStringLiteral("Speicher-Gruppen auswaehlen")));
    setModal(true);

    KelTreeViewAAGB = new TKelTreeView(this);
    KelTreeViewAAGB->setObjectName(QStringLiteral("KelTreeViewAAGB"));
    KelTreeViewAAGB->setHeaderHidden(true);
    KelTreeViewAAGB->setSelectionMode(QAbstractItemView::SingleSelection);
    KelTreeViewAAGB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click adds the node; with Qt's default it would also open or close the branch.
    KelTreeViewAAGB->setExpandsOnDoubleClick(false);
    connect(KelTreeViewAAGB, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { AddNode(); });

    ListBoxSelection = new QListWidget(this);
    ListBoxSelection->setObjectName(QStringLiteral("ListBoxSelection"));
    ListBoxSelection->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets eventFilter() see the Delete key before the list does.
    ListBoxSelection->installEventFilter(this);

    CheckBoxStandard = new QCheckBox(Translate(QStringLiteral("Standard")), this);
    CheckBoxStandard->setObjectName(QStringLiteral("CheckBoxStandard"));
    connect(CheckBoxStandard, &QCheckBox::toggled, this, [this](bool On) { StandardToggled(On); });

    SpeedButtonAdd = SpeedButton(this, QStringLiteral("SpeedButtonAdd"), QStringLiteral(">"),
                                 QStringLiteral("Hinzufuegen"));
    connect(SpeedButtonAdd, &QToolButton::clicked, this, [this] { AddNode(); });
    SpeedButtonDel = SpeedButton(this, QStringLiteral("SpeedButtonDel"), QStringLiteral("<"),
                                 QStringLiteral("Aktuellen Eintrag loeschen"));
    connect(SpeedButtonDel, &QToolButton::clicked, this, [this] { DelItem(); });

    ButtonOK = new QPushButton(Translate(QStringLiteral("OK")), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SpeedButtonAdd);
    buttons->addWidget(SpeedButtonDel);
    buttons->addStretch(1);
    // The tree and the buttons span rows 0 and 1, beside the list in row 0 and the check box in
    // row 1; OK has row 2 to itself.
    grid->addWidget(KelTreeViewAAGB, 0, 0, 2, 1);
    grid->addLayout(buttons, 0, 1, 2, 1);
    grid->addWidget(ListBoxSelection, 0, 2);
    grid->addWidget(CheckBoxStandard, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ButtonOK);
    grid->addLayout(bottom, 2, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    resize(440, 300);

    // Has to come after the list and the check box exist, as it writes to both.
    Reset();
}

void TFormGroupSelect::Reset()
{
    ListBoxSelection->clear();
    AddEntry(CheckBoxStandard->text(), 0);
    // The entry is already in the list, so StandardToggled() has nothing to do; the signal stays
    // blocked until the function returns.
    const QSignalBlocker block(CheckBoxStandard);
    CheckBoxStandard->setChecked(true);
}

void TFormGroupSelect::AddEntry(const QString& Text, int Id)
{
    // Passing the list as parent appends the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(Text, ListBoxSelection);
    item->setData(cIdRole, Id);
}

// Compares the whole text, case included, and returns the first matching row or -1.
int TFormGroupSelect::EntryOfText(const QString& Text) const
{
    for (int i = 0; i < ListBoxSelection->count(); ++i)
        if (ListBoxSelection->item(i)->text() == Text) return i;
    return -1;
}

int TFormGroupSelect::DepthFirstPosition(const QTreeWidgetItem* Node) const
{
    // Zero-based, so AddNode() adds 1: the first node becomes group 1, and 0 stays free for
    // "Standard". The cast only gives indexOf() the list's element type; the node is not changed.
    return static_cast<int>(KelTreeViewAAGB->AllNodes().indexOf(const_cast<QTreeWidgetItem*>(Node)));
}

void TFormGroupSelect::AddNode()
{
    const QList<QTreeWidgetItem*> selected = KelTreeViewAAGB->selectedItems();
    QTreeWidgetItem* node = selected.isEmpty() ? nullptr : selected.first();
    // The text decides, not the id: a second box with the same caption is refused even if its
    // group differs.
    if (!node || EntryOfText(node->text(0)) >= 0) return;
    const int id = GroupIdOfNode ? GroupIdOfNode(node) : DepthFirstPosition(node) + 1;
    // The calculator's callback gives -1 for a box that was not imported.
    if (id < 0) return;
    AddEntry(node->text(0), id);
}

void TFormGroupSelect::DelItem()
{
    const int row = ListBoxSelection->currentRow();
    // A list can have a current row that is not selected, so both are checked before anything is
    // removed.
    if (row < 0 || !ListBoxSelection->item(row)->isSelected()) return;
    // Must be read before the item is deleted in the next step.
    const bool standard = ListBoxSelection->item(row)->text() == CheckBoxStandard->text();
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete ListBoxSelection->takeItem(row);
    if (standard) {
        const QSignalBlocker block(CheckBoxStandard);
        CheckBoxStandard->setChecked(false);
    }
    const int count = ListBoxSelection->count();
    if (count == 0) return;
    // With three entries, removing row 1 selects the one that moved up to row 1; removing row 2
    // leaves two, and min(2, 1) selects the new last row.
    ListBoxSelection->setCurrentRow(std::min(row, count - 1));
}

// Adds or removes only when the list does not yet agree with the box, so no second "Standard"
// entry appears. Checked again later, the entry goes to the end of the list.
void TFormGroupSelect::StandardToggled(bool Checked)
{
    const int at = EntryOfText(CheckBoxStandard->text());
    if (Checked && at < 0) AddEntry(CheckBoxStandard->text(), 0);
    if (!Checked && at >= 0) delete ListBoxSelection->takeItem(at);
}

int TFormGroupSelect::GetGroupId(int I) const
{
    // An index outside the list gives -1, which is distinct from 0, the id of "Standard".
    if (I < 0 || I >= ListBoxSelection->count()) return -1;
    return ListBoxSelection->item(I)->data(cIdRole).toInt();
}

int TFormGroupSelect::GetGroupIdCount() const
{
    return ListBoxSelection->count();
}

bool TFormGroupSelect::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ListBoxSelection && Event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // Delete without modifiers is consumed even when nothing is selected; other keys and
            // combinations go on to the base class.
            if (!ListBoxSelection->selectedItems().isEmpty()) DelItem();
            return true;
        }
    }
    return TFormMinMax::eventFilter(Watched, Event);
}
