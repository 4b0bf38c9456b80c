/*
 * Runs the actuator and order code dialogs beside the field that opened them. Execute creates the
 * form on the stack, InitCalcComponents fills it from the document's items, and the form then runs
 * modally. OK writes the result to the item through ApplyValues before the form closes; any other
 * way out calls Restore. Both forms look their items up by name and pass over one the document
 * does not have.
 */
#include "app/edition/ui/FEditionDialogsTez.h"

#include "app/edition/ui/FSplashTez.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/modules/CalcModule.h"
#include "controlvalve/SCM3ControlValves.h"
#include "dbdialogs/valvedb/ValveDbButtons.h"
#include "foundation/ui/KelDictionary.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TCalcItem* ItemOf(TAncestorCalcModule* module, const char* name)
{
    const QString n = QString::fromLatin1(name);
    // HasCalcItem is asked first, so a missing module or item gives null, which the callers must
    // test for.
    return module && module->HasCalcItem(n) ? module->CalcItemByName(n) : nullptr;
}

QLabel* Picture(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(ProgramPicture(QString::fromLatin1(name)));
    return label;
}

template <class F> void RunBeside(TDbValueDialog& dialog, QWidget* sender)
{
    F form(TDbValueDialog::FormParent(sender));
    // The order matters: the form's content is set before its size is worked out, and the size
    // must be known before AutoPos can place it.
    form.InitCalcComponents(dialog.CalcSource(), true);
    form.adjustSize();
    dialog.AutoPos(sender, &form);
    // The references to the local form stay valid because the callback is a member of that form
    // and goes with it.
    form.OnPlace = [&dialog, sender, &form] { dialog.AutoPos(sender, &form); };
    // Esc and the window's close button end here as well as Cancel.
    if (form.exec() != QDialog::Accepted) form.Restore();
}

// OK applies the dialog's values before it closes; Cancel closes with nothing applied.
template <class F> void WireOkCancel(QDialog& dialog, QPushButton& ok, QPushButton& cancel, F apply)
{
    // The values are applied first, because accept ends the modal run and the form is destroyed
    // soon after.
    QObject::connect(&ok, &QPushButton::clicked, &dialog, [&dialog, apply] {
        apply();
        dialog.accept();
    });
    QObject::connect(&cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

} // namespace

// ---- actuator

TFormActuatorTez::TFormActuatorTez(QWidget* owner) : TFormValueDialog(owner)
{
    setObjectName(QStringLiteral("FormActuatorTez"));
    setWindowTitle(Translate(QStringLiteral("Actuator")));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* form = new QFormLayout;
    FType = new QComboBox(this);
    FType->setObjectName(QStringLiteral("ComboActuatorType"));
    FType->addItems(TezActuatorTypes());
    FConfiguration = new QComboBox(this);
    FConfiguration->setObjectName(QStringLiteral("ComboConfiguration"));
    FConfiguration->addItems(TezActuatorConfigurations());
    form->addRow(Translate(QStringLiteral("Actuator type")), FType);
    form->addRow(Translate(QStringLiteral("Configuration")), FConfiguration);
    row->addLayout(form);
    FBall = Picture(this, "ImageVBall");
    FSeat = Picture(this, "ImageVPort");
    FSeat->hide();
    row->addWidget(FBall);
    row->addWidget(FSeat);
    layout->addLayout(row);
    // Sets the two button pointers, which WireOkCancel dereferences, so it has to come first.
    AddOkCancel(this, layout, FButtonOk, FButtonCancel);
    WireOkCancel(*this, *FButtonOk, *FButtonCancel, [this] { ApplyValues(); });
    // Brings the lists to the starting entries of FChoice, type 0 and configuration 2; filling
    // alone leaves both at entry 0.
    ShowChoice();
}

void TFormActuatorTez::InitCalcComponents(TCalcSource* source, bool assignControls)
{
    TFormValueDialog::InitCalcComponents(source, assignControls);
    const QStringList parts = TezSplitActuatorCode(
        ItemOf(CalcModuleOriginal(), "TezActuatorCode") ? ItemOf(CalcModuleOriginal(), "TezActuatorCode")->GetText()
                                                        : QString());
    // A code such as "C20 2A2B" gives "C20" and "2A2B". A missing part is read as an empty text,
    // since value() does not fail beyond the end of the list.
    SetActuatorType(parts.value(0));
    SetConfiguration(parts.value(1));
    auto* construction = dynamic_cast<TCustomCalcMultiSwitch*>(ItemOf(CalcModuleOriginal(), "TezConstruction"));
    // A document without the construction switch shows the ball; with it, status 0 shows the ball
    // and other values the seat.
    const bool ball = !construction || construction->GetSwitchStatus() == 0;
    FBall->setVisible(ball);
    FSeat->setVisible(!ball);
}

void TFormActuatorTez::ShowChoice()
{
    // Goes one way, from FChoice to the lists. What the user picks stays in the lists and does not
    // reach FChoice, so a later call puts both lists back to the entries of FChoice.
    FType->setCurrentIndex(FChoice.TypeIndex());
    FConfiguration->setCurrentIndex(FChoice.ConfigurationIndex());
}

void TFormActuatorTez::SetActuatorType(const QString& text)
{
    FChoice.SetActuatorType(text);
    ShowChoice();
}

void TFormActuatorTez::SetConfiguration(const QString& text)
{
    FChoice.SetConfiguration(text);
    ShowChoice();
}

QString TFormActuatorTez::GetActuatorType() const
{
    // Read from the list and not from FChoice, which does not know the user's pick.
    return FType->currentText();
}

QString TFormActuatorTez::GetConfiguration() const
{
    return FConfiguration->currentText();
}

void TFormActuatorTez::ApplyValues()
{
    // The item is written before the base class applies, so that its step finds the new code in
    // the document.
    if (TCalcItem* code = ItemOf(CalcModuleOriginal(), "TezActuatorCode"))
        code->SetText(TezJoinActuatorCode(GetActuatorType(), GetConfiguration()));
    TFormValueDialog::ApplyValues();
}

// ---- order code

TFormValveCodeTez::TFormValveCodeTez(QWidget* owner) : TFormValueDialog(owner)
{
    setObjectName(QStringLiteral("FormValveCodeTez"));
    setWindowTitle(Translate(QStringLiteral("How to order")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture(this, "OrderCodeKey"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Translate(QStringLiteral("Valve code: ")), this));
    FCode = new QLineEdit(this);
    FCode->setObjectName(QStringLiteral("EditValveCode"));
    FCode->setFont(QFont(QStringLiteral("Monospace")));
    row->addWidget(FCode, 1);
    layout->addLayout(row);
    AddOkCancel(this, layout, FButtonOk, FButtonCancel);
    WireOkCancel(*this, *FButtonOk, *FButtonCancel, [this] { ApplyValues(); });
}

void TFormValveCodeTez::InitCalcComponents(TCalcSource* source, bool assignControls)
{
    TFormValueDialog::InitCalcComponents(source, assignControls);
    auto* doc = dynamic_cast<TCustomSCM3ControlValves*>(CalcModuleOriginal());
    // Without a control valve document the edit keeps no mask and FPattern stays empty.
    if (!doc) return;
    const TTezOrderDialogData data = TezOrderDialogData(*doc);
    // Kept for ApplyValues, which reads the edit by position and so needs the same pattern the
    // mask was made from.
    FPattern = data.Pattern;
    // The mask has to be in place before the text, so that the edit fits the text into the mask's
    // positions. setText leaves the cursor at the end, hence the move to the start.
    FCode->setInputMask(data.InputMask);
    FCode->setText(data.EditText);
    FCode->setCursorPosition(0);
}

void TFormValveCodeTez::ApplyValues()
{
    if (TCalcItem* code = ItemOf(CalcModuleOriginal(), "TezValveCode"))
        code->SetText(TezOrderCodeFromDisplay(FPattern, FCode->displayText()));
    TFormValueDialog::ApplyValues();
}

// ---- components

void TDActuatorTez::Execute(QWidget* sender)
{
    TDbValueDialog::Execute(sender);
    RunBeside<TFormActuatorTez>(*this, sender);
}

void TDActuatorTez::GetCaption(QString& text) const
{
    text = Translate(QStringLiteral("Select Actuator"));
}

void TDValveCodeTez::Execute(QWidget* sender)
{
    TDbValueDialog::Execute(sender);
    // Returns only when the form has closed, with the code written or the document restored.
    RunBeside<TFormValveCodeTez>(*this, sender);
}

void TDValveCodeTez::GetCaption(QString& text) const
{
    text = Translate(QStringLiteral("How to order"));
}
