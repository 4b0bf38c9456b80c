/*
 * Provides two modal choosers, one for the physical quantity of a parameter and one for an entry
 * of a string list, and registers them with the calc code. InstallCalcChoosers hands over a
 * function and a static object; each call through them builds its dialog on the stack and runs it.
 * The quantity dialog writes its result into the parameter itself, so the parameter has to be set
 * before it is run. The item dialog changes nothing and has its row number returned to the caller.
 */
#include "calcui/ui/FormSelectQuantity.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/units/CalcUnit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

QPushButton* MakeButton(const QString& text, QWidget* parent, int width)
{
    auto* button = new QPushButton(Translate(text), parent);
    button->setFixedSize(width, 25);
    // Buttons in a QDialog are auto-default from the start and would take over Enter when focused;
    // the one wanted default is set by the caller.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFormSelectQuantity::TFormSelectQuantity(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(Translate(QStringLiteral("Auswahl der physikalischen Groesse")));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panelText = new QWidget(this);
    // The fixed heights of this panel and the button panel are part of the window height worked
    // out in SetVarQuantityParameter.
    panelText->setFixedHeight(cTextPanelHeight);
    auto* textLayout = new QVBoxLayout(panelText);
    textLayout->setContentsMargins(cBorderWidth, cBorderWidth, cBorderWidth, cBorderWidth);
    FLabel = new QLabel(Translate(QStringLiteral("Hier koennen Sie die physikalische Groesse des Feldes auswaehlen")),
                        panelText);
    FLabel->setWordWrap(true);
    FLabel->setStyleSheet(QStringLiteral("color: navy"));
    textLayout->addWidget(FLabel);
    layout->addWidget(panelText);

    auto* panelBox = new QWidget(this);
    auto* boxLayout = new QVBoxLayout(panelBox);
    boxLayout->setContentsMargins(cBorderWidth, cBorderWidth, cBorderWidth, cBorderWidth);
    FList = new QListWidget(panelBox);
    FList->setFrameShape(QFrame::Box);
    FList->setUniformItemSizes(true);
    boxLayout->addWidget(FList);
    layout->addWidget(panelBox, 1);

    auto* panelButtons = new QWidget(this);
    panelButtons->setFixedHeight(cButtonPanelHeight);
    auto* buttonLayout = new QHBoxLayout(panelButtons);
    buttonLayout->setContentsMargins(cBorderWidth, 0, cBorderWidth, 3);
    buttonLayout->addStretch(1);
    FButtonOk = MakeButton(QStringLiteral("Ok"), panelButtons, 80);
    FButtonOk->setDefault(true);
    FButtonCancel = MakeButton(QStringLiteral("Abbrechen"), panelButtons, 80);
    FButtonActualize = MakeButton(QStringLiteral("Uebernehmen"), panelButtons, 80);
    buttonLayout->addWidget(FButtonOk);
    buttonLayout->addWidget(FButtonCancel);
    buttonLayout->addWidget(FButtonActualize);
    layout->addWidget(panelButtons);

    connect(FButtonOk, &QPushButton::clicked, this, &TFormSelectQuantity::ButtonOkClick);
    connect(FButtonCancel, &QPushButton::clicked, this, &TFormSelectQuantity::ButtonCancelClick);
    connect(FButtonActualize, &QPushButton::clicked, this, &TFormSelectQuantity::ButtonActualizeClick);

    resize(361, 213);
    FList->setFocus();
}

void TFormSelectQuantity::SetVarQuantityParameter(tVarQuantityParameter* parameter)
{
    // Passing the same parameter again keeps the entries and the row the user is on.
    if (parameter == fVarQuantityParameter)
        return;
    fVarQuantityParameter = parameter;
    FList->clear();
    struct TEntry
    {
        QString Name;
        int Quantity;
    };
    std::vector<TEntry> entries;
    const TQuantityArray quantities;
    // Walks the quantities by number, which requires them to run from 0 to cQuantityCount - 1
    // without gaps.
    for (int q = 0; q < cQuantityCount; ++q)
        entries.push_back({quantities.GetQuantityName(static_cast<TQuantity>(q)), q});
    // The list is kept by name, as a user reads it: without regard to case.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        // Names that differ only in case compare as equal here; the stable sort keeps those in the
        // order of their numbers.
        return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
    });
    for (const TEntry& e : entries) {
        auto* item = new QListWidgetItem(e.Name, FList);
        // After sorting, the row says nothing about the quantity, so its number travels with the
        // item for SelectedQuantity to read.
        item->setData(Qt::UserRole, e.Quantity);
        // The explicit height makes the window height below come out in whole rows, whatever the
        // font.
        item->setSizeHint(QSize(0, cItemHeight));
    }
    if (FList->count() > 0)
        FList->setCurrentRow(0);
    // Twelve entries give twelve rows, fifty give twenty and a scroll bar. Border and list frame
    // count twice, for top and bottom.
    const int rows = std::min(FList->count(), 20);
    const int bevel = FList->frameWidth();
    resize(width(), rows * cItemHeight + cTextPanelHeight + cButtonPanelHeight + 2 * (cBorderWidth + bevel));
    if (parameter)
        setWindowTitle(parameter->GetHint(ahAuto));
}

TQuantity TFormSelectQuantity::SelectedQuantity() const
{
    const QListWidgetItem* item = FList->currentItem();
    // In Qt an item can be current without being selected, for instance after Ctrl+click takes the
    // selection off; that counts as no choice.
    if (!item || !item->isSelected())
        return qNoUnit;
    return static_cast<TQuantity>(item->data(Qt::UserRole).toInt());
}

void TFormSelectQuantity::Apply()
{
    // Without a parameter there is nothing to write to, and both Ok and the apply button leave
    // everything unchanged.
    if (fVarQuantityParameter)
        fVarQuantityParameter->SetCalcQuantity(SelectedQuantity());
}

void TFormSelectQuantity::ButtonOkClick()
{
    Apply();
    accept();
}

void TFormSelectQuantity::ButtonActualizeClick()
{
    // Writes at once and keeps the dialog open. A later Cancel only closes the dialog and does not
    // take this write back.
    Apply();
}

void TFormSelectQuantity::ButtonCancelClick()
{
    reject();
}

TFormChooseMSItems::TFormChooseMSItems(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(Translate(QStringLiteral("Item Names")));
    resize(192, 259);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FHeader = new QLabel(this);
    FHeader->setFixedHeight(26);
    FHeader->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FHeader->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(FHeader);
    FList = new QListWidget(this);
    layout->addWidget(FList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 6, 6, 6);
    FButtonOk = MakeButton(QStringLiteral("Ok"), this, 75);
    FButtonOk->setDefault(true);
    FButtonCancel = MakeButton(QStringLiteral("Cancel"), this, 75);
    buttons->addWidget(FButtonOk);
    buttons->addStretch(1);
    buttons->addWidget(FButtonCancel);
    layout->addLayout(buttons);
    connect(FButtonOk, &QPushButton::clicked, this, &TFormChooseMSItems::ButtonOkClick);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FList, &QListWidget::itemDoubleClicked, this, &TFormChooseMSItems::ListBoxNewItemsDblClick);
}

void TFormChooseMSItems::SetHeader(const QString& text) { FHeader->setText(text); }

QString TFormChooseMSItems::Header() const { return FHeader->text(); }

void TFormChooseMSItems::ButtonOkClick()
{
    // Ok without a selection keeps the dialog open, so an accepted dialog has a row to return.
    if (FList->selectedItems().isEmpty())
        return;
    accept();
}

// Needs no check for a selection: the signal comes only for a double click on an item, not on the
// empty area.
void TFormChooseMSItems::ListBoxNewItemsDblClick() { accept(); }

namespace {

void SelectQuantityByDialog(tVarQuantityParameter& parameter)
{
    TFormSelectQuantity form;
    form.SetVarQuantityParameter(&parameter);
    // The result of exec() is not needed, because Apply has already written the quantity by then.
    form.exec();
}

class TDialogItemChooser : public IChooseMSItems
{
public:
    int Choose(const QString& header, const QStringList& items) override
    {
        TFormChooseMSItems form;
        form.SetHeader(header);
        form.ListBoxNewItems()->addItems(items);
        // Cancel and Esc both end here, and -1 cannot be mistaken for a row.
        if (form.exec() != QDialog::Accepted)
            return -1;
        // The items were added in order to an empty list, so the row is also the index into items:
        // picking "B" from "A", "B", "C" returns 1.
        return form.ListBoxNewItems()->currentRow();
    }
};

// Its address is registered and used later, so it needs static lifetime; it has no state, so one
// object serves all calls.
TDialogItemChooser gItemChooser;

} // namespace

void InstallCalcChoosers()
{
    SetSelectQuantityHandler(&SelectQuantityByDialog);
    SetChooseMSItems(&gItemChooser);
}

void RemoveCalcChoosers()
{
    SetSelectQuantityHandler(nullptr);
    // A chooser that someone else has registered in the meantime stays in place; the quantity
    // handler above is cleared without such a check.
    if (ChooseMSItems() == &gItemChooser)
        SetChooseMSItems(nullptr);
}
