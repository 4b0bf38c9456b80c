/*
 * Builds a modeless search window in its constructor and keeps no second copy of the search
 * settings: the getters read text, direction and scope straight from the widgets. The search
 * button hands the dialog itself to the OnSearch callback, which can call those getters for the
 * current choices and may run again and again, since nothing here closes the window after a
 * search.
 */
#include "help/authoring/FFindDialog.h"

#include "foundation/ui/KelDictionary.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormFindDialog::TFormFindDialog(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormFindDialog"));
    setWindowTitle(Translate("Suchen"));
    setModal(false);
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(Translate("&Suchen nach:"), this);
    EditSearchstring = new QLineEdit(this);
    label->setBuddy(EditSearchstring);
    grid->addWidget(label, 0, 0);
    grid->addWidget(EditSearchstring, 0, 1, 1, 2);
    CheckBoxCase = new QCheckBox(Translate("&Gross- / Kleinschreibung beachten"), this);
    grid->addWidget(CheckBoxCase, 1, 0, 1, 3);
    auto* direction = new QGroupBox(Translate("Richtung"), this);
    auto* dl = new QVBoxLayout(direction);
    RadioForward = new QRadioButton(Translate("&Vorwaerts"), direction);
    RadioBackward = new QRadioButton(Translate("&Rueckwaerts"), direction);
    // Both radio buttons share the group box as parent, which makes them exclude each other. One
    // has to be checked from the start, so that GoForeward alone can tell the direction.
    RadioForward->setChecked(true);
    dl->addWidget(RadioForward);
    dl->addWidget(RadioBackward);
    grid->addWidget(direction, 2, 0);
    auto* what = new QGroupBox(Translate("Wonach suchen?"), this);
    auto* wl = new QVBoxLayout(what);
    const auto check = [what, wl](const char* caption, bool checked) {
        auto* c = new QCheckBox(Translate(caption), what);
        c->setChecked(checked);
        wl->addWidget(c);
        return c;
    };
    CheckBoxTitle = check("Titel", true);
    CheckBoxItemName = check("Parameternamen", true);
    CheckBoxFileName = check("Dateiname", true);
    // This scope starts switched off, while the three before it start switched on.
    CheckBoxControlName = check("Name des Dialogelements", false);
    grid->addWidget(what, 2, 1);
    auto* buttons = new QVBoxLayout;
    ButtonSearch = new QPushButton(Translate("Weitersuchen"), this);
    ButtonSearch->setDefault(true);
    ButtonCancel = new QPushButton(Translate("Abbrechen"), this);
    buttons->addWidget(ButtonSearch);
    buttons->addWidget(ButtonCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 2);
    connect(ButtonSearch, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a click without a handler has to do nothing.
        if (OnSearch) OnSearch(this);
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
}

QString TFormFindDialog::SearchString() const { return EditSearchstring->text(); }
void TFormFindDialog::SetSearchString(const QString& text) { EditSearchstring->setText(text); }
bool TFormFindDialog::WantCase() const { return CheckBoxCase->isChecked(); }
bool TFormFindDialog::GoForeward() const { return RadioForward->isChecked(); }
bool TFormFindDialog::FindTitle() const { return CheckBoxTitle->isChecked(); }
bool TFormFindDialog::FindCalcItemName() const { return CheckBoxItemName->isChecked(); }
bool TFormFindDialog::FindFileName() const { return CheckBoxFileName->isChecked(); }
bool TFormFindDialog::FindControlName() const { return CheckBoxControlName->isChecked(); }

void TFormFindDialog::showEvent(QShowEvent* event)
{
    // Runs on each showing, so a window that was closed and opened again also comes to the front
    // and takes the keyboard.
    QDialog::showEvent(event);
    raise();
    activateWindow();
}
