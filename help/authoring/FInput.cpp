/*
 * Keeps the OK button of a one-line prompt in step with the text and the FAllowEmpty flag.
 * RefreshOK holds that rule in one place; the constructor, each text change, the flag's setter and
 * the show event call it.
 */
#include "help/authoring/FInput.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormInput::TFormInput(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInput"));
    auto* layout = new QVBoxLayout(this);
    Edit = new QLineEdit(this);
    Edit->setMinimumWidth(280);
    layout->addWidget(Edit);
    auto* buttons = new QDialogButtonBox(this);
    ButtonOK = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    ButtonOK->setDefault(true);
    buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Tests the button again, so that accepted cannot end the dialog with mrOk while the text
        // is refused.
        if (ButtonOK->isEnabled()) done(mrOk);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });
    connect(Edit, &QLineEdit::textChanged, this, &TFormInput::RefreshOK);
    // textChanged has not fired yet; without this call OK would start enabled over an empty field.
    RefreshOK();
}

void TFormInput::SetAllowEmpty(bool value)
{
    FAllowEmpty = value;
    RefreshOK();
}

void TFormInput::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RefreshOK();
}

// The text is not trimmed: a single blank counts as a text and enables OK.
void TFormInput::RefreshOK() { ButtonOK->setEnabled(FAllowEmpty || !Edit->text().isEmpty()); }
