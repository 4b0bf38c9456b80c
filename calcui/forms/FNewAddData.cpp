/*
 * Lets the user edit the name, captions and data type of one additional-data field in a dialog
 * laid out by hand. The radio buttons come from GetAddDataTypes, and a button's id is also the
 * index of its kind in fKindClasses. Choosing a kind runs DataTypeClick, which empties the special
 * panel, lets the kind's adapter fill it and calls Relayout to move everything below it. Setting
 * values from code passes through the same signals as user input.
 */
#include "calcui/forms/FNewAddData.h"

#include "calc/adddata/MxAddDataControls.h"
#include "calc/adddata/MxAdditionalData.h"
#include "foundation/gui/HelpRouterLink.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int cClientWidth = 351;
// Leaves room for the three edit rows, the last of which ends at 55 + 21 = 76.
constexpr int cPanelTop = 80;
constexpr int cRowHeight = 19;
constexpr int cRadioColumns = 1;
constexpr int cButtonHeight = 25;

// The buddy makes the caption's "&" shortcut move the focus to the edit. The 3 pixels lower the
// text towards the middle of an edit placed at the same top.
QLabel* NewLabel(const QString& caption, QWidget* buddy, QWidget* parent, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    label->move(8, top + 3);
    label->adjustSize();
    return label;
}

} // namespace

TFormAddData::TFormAddData(QWidget* owner) : TFormMinMax(owner)
{
    setWindowTitle(Translate("Feldeinstellungen"));
    // F1 anywhere in the dialog asks the main help for the dialog's page.
    setProperty("HelpContext", 109000);
    setMinimumWidth(350);
    fEditName = new QLineEdit(this);
    fEditName->setGeometry(75, 5, 266, 21);
    NewLabel(Translate("&Name:"), fEditName, this, 5);
    fEditCaption = new QLineEdit(this);
    fEditCaption->setGeometry(141, 30, 200, 21);
    NewLabel(Translate("&Lange Beschriftung:"), fEditCaption, this, 30);
    fEditShortCaption = new QLineEdit(this);
    fEditShortCaption->setGeometry(141, 55, 200, 21);
    NewLabel(Translate("&Kurze Beschriftung:"), fEditShortCaption, this, 55);

    fPanelSpecial = new QWidget(this);
    fPanelSpecial->setGeometry(0, cPanelTop, cClientWidth, 0);

    fRadioGroup = new QGroupBox(Translate("Daten&typ"), this);
    fKinds = new QButtonGroup(this);
    int id = 0;
    // Button and kind must be added in step, since FieldType and SetFieldType use the id as index.
    // The entry with id 2 sits at 18 + 2 * 19 = 56.
    for (const auto& [name, kind] : GetAddDataTypes()) {
        auto* radio = new QRadioButton(name, fRadioGroup);
        radio->setGeometry(10, 18 + id * cRowHeight, cClientWidth - 40, cRowHeight);
        fKinds->addButton(radio, id++);
        fKindClasses.push_back(kind);
    }
    fButtonOK = new QPushButton(Translate("&OK"), this);
    fButtonOK->setDefault(true);
    fButtonCancel = new QPushButton(Translate("&Abbrechen"), this);
    connect(fButtonOK, &QPushButton::clicked, this, &TFormAddData::accept);
    connect(fButtonCancel, &QPushButton::clicked, this, &TFormAddData::reject);
    connect(fEditName, &QLineEdit::textChanged, this, &TFormAddData::EditNameChange);
    // A change of choice toggles two buttons, the old one off and the new one on; the test keeps
    // it to one rebuild. The connection has to exist before the preselection below, which builds
    // the first panel through it, and Relayout needs both push buttons by then.
    connect(fKinds, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) DataTypeClick();
    });
    // The text kind to start with.
    if (QAbstractButton* text = fKinds->button(4))
        text->setChecked(true);
    else
        Relayout();
    fOldName.clear();
}

QString TFormAddData::FieldName() const
{
    return fEditName->text();
}

void TFormAddData::SetFieldName(const QString& name)
{
    // A changed text emits textChanged, so EditNameChange runs and may carry the name over to the
    // long caption.
    fEditName->setText(name);
}

QString TFormAddData::FieldCaption() const
{
    return fEditCaption->text();
}

void TFormAddData::SetFieldCaption(const QString& caption)
{
    fEditCaption->setText(caption);
}

QString TFormAddData::FieldShortCaption() const
{
    return fEditShortCaption->text();
}

void TFormAddData::SetFieldShortCaption(const QString& caption)
{
    fEditShortCaption->setText(caption);
}

const TClassInfo* TFormAddData::FieldType() const
{
    // checkedId is -1 when nothing is chosen, which gives a null kind.
    const int id = fKinds->checkedId();
    return id >= 0 && id < int(fKindClasses.size()) ? fKindClasses[id] : nullptr;
}

void TFormAddData::SetFieldType(const TClassInfo* kind)
{
    // A kind that is not in the list leaves the choice unchanged.
    for (std::size_t i = 0; i < fKindClasses.size(); ++i)
        if (fKindClasses[i] == kind) {
            QAbstractButton* b = fKinds->button(int(i));
            // Checking a button that is already checked emits no signal, so the panel is rebuilt
            // by a direct call.
            if (b->isChecked())
                DataTypeClick();
            else
                b->setChecked(true);
            return;
        }
}

void TFormAddData::DataTypeClick()
{
    // Collapsed first, so a kind without an adapter leaves no gap. The old widgets are deleted at
    // once, before the adapter adds new ones, and Relayout comes last because it reads the
    // resulting panel height.
    fPanelSpecial->setFixedHeight(0);
    qDeleteAll(fPanelSpecial->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    if (const TClassInfo* kind = FieldType())
        if (IAddDataControlAdapter* adapter = AddDataControlAdapter(*kind))
            adapter->SpecialPanel(fPanelSpecial);
    Relayout();
}

void TFormAddData::EditNameChange(const QString& name)
{
    // The long caption follows the name until the user edits it.
    if (fEditCaption->text() == fOldName) fEditCaption->setText(name);
    // Updated even when the caption was left alone, so the next comparison is with the name just
    // before the change. Typing "A", then "Ab" takes the caption from empty to "A" to "Ab"; a
    // caption edited to "X" stays.
    fOldName = name;
}

void TFormAddData::Relayout()
{
    // With 5 kinds and an empty panel, rows is 5, the group starts at 84 and is 125 high. QRect's
    // bottom is 84 + 125 - 1 = 208, so the buttons start at 217 and the dialog is 217 + 25 + 8 =
    // 250 high.
    const int entries = int(fKindClasses.size());
    const int rows = entries > 0 ? (entries - 1) / cRadioColumns + 1 : 0;
    const int radioTop = cPanelTop + fPanelSpecial->height() + 4;
    fRadioGroup->setGeometry(8, radioTop, cClientWidth - 16, cRowHeight * rows + 30);
    const int buttonsTop = fRadioGroup->geometry().bottom() + 9;
    fButtonOK->setGeometry(cClientWidth - 2 * 83, buttonsTop, 75, cButtonHeight);
    fButtonCancel->setGeometry(cClientWidth - 83, buttonsTop, 75, cButtonHeight);
    setFixedHeight(buttonsTop + cButtonHeight + 8);
    resize(cClientWidth, height());
}

void TFormAddData::accept()
{
    // Returning without the base call keeps the dialog open with its input. The short caption may
    // be empty.
    if (fEditName->text().isEmpty() || fEditCaption->text().isEmpty()) {
        KelMessageDlg(Translate("Die Daten sind nicht vollstaendig."), mtError, MsgButtons({mbOK}), 0);
        return;
    }
    TFormMinMax::accept();
}

// Runs at every show, and without a router the help setup is simply skipped.
void TFormAddData::showEvent(QShowEvent* event)
{
    // The dialog's help is the main help file's.
    if (IHelpRouter* router = HelpRouter()) {
        router->SetHelpFile(QStringLiteral("DEVAVU.CHM"));
        router->SetContextIdHandler(nullptr);
    }
    TFormMinMax::showEvent(event);
}
