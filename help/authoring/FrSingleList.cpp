/*
 * Edits a list of text lines through toolbar actions. Each action runs its own step and then
 * RefreshActions, which enables the buttons from the current row and recolours the rows; Lines and
 * SetLines carry the content out and in. Adding and editing share Prompt, and both move actions go
 * through Move, which asks the same virtual checks as the buttons.
 */
#include "help/authoring/FrSingleList.h"

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FInput.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

TFrameSingleList::TFrameSingleList(QWidget* parent) : QWidget(parent), FAddHeadline(Translate("Hinzufuegen"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar = new QToolBar(this);
    layout->addWidget(ToolBar);
    ListBox = new TKelFormatTextListBox(this);
    ListBox->SetIsFormatedListBox(false);
    layout->addWidget(ListBox);
    const auto action = [this](const char* caption, std::function<void()> run) {
        auto* a = new QAction(Translate(caption), this);
        // The refresh follows each run because a step can change the list without changing the
        // current row, and then no signal would bring it.
        connect(a, &QAction::triggered, this, [this, run] {
            run();
            RefreshActions();
        });
        ToolBar->addAction(a);
        return a;
    };
    ActionAdd = action("Hinzufuegen", [this] {
        QString text;
        if (Prompt(text)) ListBox->addItem(text);
    });
    // takeItem passes ownership to the caller, hence the delete; without a current row it gives
    // null and nothing happens.
    ActionDel = action("Loeschen", [this] { delete ListBox->takeItem(CurrIndex()); });
    ActionEdit = action("Bearbeiten", [this] {
        QListWidgetItem* item = ListBox->item(CurrIndex());
        if (!item) return;
        QString text = item->text();
        if (Prompt(text)) item->setText(text);
    });
    ActionUp = action("Nach oben", [this] { Move(-1); });
    ActionDown = action("Nach unten", [this] { Move(1); });
    connect(ListBox, &QListWidget::currentRowChanged, this, &TFrameSingleList::RefreshActions);
    connect(ListBox, &QListWidget::itemClicked, this, &TFrameSingleList::RefreshActions);
    RefreshActions();
}

int TFrameSingleList::CurrIndex() const { return ListBox->currentRow(); }

QStringList TFrameSingleList::Lines() const
{
    QStringList lines;
    for (int i = 0; i < ListBox->count(); ++i) lines << ListBox->item(i)->text();
    return lines;
}

void TFrameSingleList::SetLines(const QStringList& lines)
{
    // The list owns its items, so clear() deletes them, and item pointers kept from before are no
    // longer valid.
    ListBox->clear();
    ListBox->addItems(lines);
    RefreshActions();
}

bool TFrameSingleList::CanMoveUp() const { return CurrIndex() > 0; }

// With three rows, rows 0 and 1 can move down and row 2 cannot; -1, no current row, never can.
bool TFrameSingleList::CanMoveDown() const { return CurrIndex() >= 0 && CurrIndex() < ListBox->count() - 1; }

void TFrameSingleList::RefreshActions()
{
    const bool selected = CurrIndex() >= 0;
    ActionDel->setEnabled(selected);
    ActionEdit->setEnabled(selected);
    ActionUp->setEnabled(CanMoveUp());
    ActionDown->setEnabled(CanMoveDown());
    // The colour depends on the index, so a move or delete can change it for other rows too.
    if (RowColor)
        for (int i = 0; i < ListBox->count(); ++i) ListBox->item(i)->setBackground(RowColor(i));
}

bool TFrameSingleList::Prompt(QString& text)
{
    TFormInput input(this);
    input.setWindowTitle(FAddHeadline);
    input.SetAllowEmpty(FAllowEmpty);
    input.Edit->setText(text);
    // On cancel the caller's text stays untouched.
    if (input.exec() != mrOk) return false;
    text = input.Edit->text();
    return true;
}

void TFrameSingleList::Move(int step)
{
    if (step < 0 ? !CanMoveUp() : !CanMoveDown()) return;
    const int row = CurrIndex();
    QListWidgetItem* item = ListBox->takeItem(row);
    // With A, B, C and row 1 moved by 1, taking B leaves A, C, and inserting at 2 gives A, C, B.
    ListBox->insertItem(row + step, item);
    // Taking the item out moved the current row elsewhere; setting it back lets repeated clicks
    // carry the same line on.
    ListBox->setCurrentRow(row + step);
}
