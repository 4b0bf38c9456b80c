#include "app/calcwindow/ui/FormDifferentFileName.h"

#include "foundation/ui/KelDictionary.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormDifferentFileName::TFormDifferentFileName(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormDifferentFileName"));
    setWindowTitle(Translate("Hinweis"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(Translate("Der Dateiname und die Kennung der Berechnung stimmen nicht ueberein."), this));
    auto* box = new QGroupBox(Translate("Sie koennen"), this);
    auto* boxLayout = new QVBoxLayout(box);
    FGroup = new QButtonGroup(this);
    const char* items[] = {"Die Datei unter dem Namen der Kennung speichern.",
                           "Den Dateinamen als Kennung benutzen.", "Keine Aenderung vornehmen."};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(Translate(items[i]), box);
        FGroup->addButton(button, i);
        boxLayout->addWidget(button);
    }
    layout->addWidget(box);
    auto* fields = new QFormLayout;
    FEditIdentifier = new QLineEdit(this);
    FEditIdentifier->setReadOnly(true);
    FEditFileName = new QLineEdit(this);
    FEditFileName->setReadOnly(true);
    fields->addRow(Translate("Kennung:"), FEditIdentifier);
    fields->addRow(Translate("Dateiname:"), FEditFileName);
    layout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(this);
    FButtonOk = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    FButtonCancel = buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    FButtonOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(FGroup, &QButtonGroup::idToggled, this, [this](int, bool) { FollowChoice(); });
    SetChoice(2);
}

void TFormDifferentFileName::SetNames(const QString& identifier, const QString& fileName)
{
    FEditIdentifier->setText(identifier);
    FEditFileName->setText(fileName);
}

int TFormDifferentFileName::Choice() const
{
    return FGroup->checkedId();
}

void TFormDifferentFileName::SetChoice(int choice)
{
    if (QAbstractButton* button = FGroup->button(choice)) button->setChecked(true);
    FollowChoice();
}

QRadioButton* TFormDifferentFileName::ChoiceButton(int index) const
{
    return qobject_cast<QRadioButton*>(FGroup->button(index));
}

void TFormDifferentFileName::FollowChoice()
{
    FEditIdentifier->setEnabled(Choice() == 0);
    FEditFileName->setEnabled(Choice() == 1);
}
