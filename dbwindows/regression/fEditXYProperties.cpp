/*
 * Builds a modal dialog that edits a regression parameter in place. Initialize binds the
 * parameter, remembers its captions, quantity and unit, and fills the fields; until then the
 * handlers have nothing to write to. Each finished edit goes straight into the parameter and the
 * example field is set again from it. Confirm therefore only has to bring in pending edits, while
 * Cancel has to write the remembered values back.
 */
#include "dbwindows/regression/fEditXYProperties.h"

#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "foundation/ui/KelDictionary.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The fields are created empty and filled by Initialize. Every widget has the dialog or a group
// box as its parent, so Qt deletes it and the member pointers own nothing.
TFormXYProperties::TFormXYProperties(QWidget* owner) : TFormDevavu(owner)
{
    setObjectName(QStringLiteral("FormXYProperties"));
    setWindowTitle(Translate("XY-Parameter"));
    setModal(true);
    setMinimumWidth(560);
    auto* layout = new QVBoxLayout(this);

    auto* example = new QGroupBox(Translate("Beispiel"), this);
    example->setObjectName(QStringLiteral("GroupBoxExample"));
    auto* el = new QVBoxLayout(example);
    FExample = new TCalcNumContainer(example);
    FExample->setObjectName(QStringLiteral("CalcNumContainerExample"));
    FExample->setMinimumWidth(520);
    FExample->setMinimumHeight(24);
    el->addWidget(FExample);
    layout->addWidget(example);

    auto* settings = new QGroupBox(Translate("Einstellungen"), this);
    settings->setObjectName(QStringLiteral("GroupBoxSettings"));
    auto* grid = new QGridLayout(settings);
    FEditCaption = new QLineEdit(settings);
    FEditCaption->setObjectName(QStringLiteral("EditCaption"));
    FEditShortCaption = new QLineEdit(settings);
    FEditShortCaption->setObjectName(QStringLiteral("EditShortCaption"));
    FLabelQuantity = new QLabel(settings);
    FLabelQuantity->setObjectName(QStringLiteral("LabelQuantity"));
    FLabelQuantity->setFrameShape(QFrame::StyledPanel);
    FButtonQuantity = new QToolButton(settings);
    FButtonQuantity->setObjectName(QStringLiteral("ButtonQuantity"));
    FButtonQuantity->setText(QStringLiteral("..."));
    FButtonQuantity->setToolTip(Translate("Physikalische Groesse auswaehlen"));
    grid->addWidget(new QLabel(Translate("Bezeichnung"), settings), 0, 0);
    // Both captions span columns 1 and 2, because the quantity row needs column 2 for its button.
    grid->addWidget(FEditCaption, 0, 1, 1, 2);
    grid->addWidget(new QLabel(Translate("Kuerzel"), settings), 1, 0);
    grid->addWidget(FEditShortCaption, 1, 1, 1, 2);
    grid->addWidget(new QLabel(Translate("Physikalische Groesse"), settings), 2, 0);
    grid->addWidget(FLabelQuantity, 2, 1);
    grid->addWidget(FButtonQuantity, 2, 2);
    layout->addWidget(settings);

    FOk = new QPushButton(Translate("Ok"), this);
    FOk->setObjectName(QStringLiteral("ButtonOk"));
    FOk->setDefault(true);
    FCancel = new QPushButton(Translate("Abbrechen"), this);
    FCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(FOk);
    bottom->addWidget(FCancel);
    layout->addLayout(bottom);

    // editingFinished comes on Enter or when the field loses focus, not on each keystroke, so the
    // parameter does not see half-typed captions.
    connect(FEditCaption, &QLineEdit::editingFinished, this, [this] { CaptionLeft(); });
    connect(FEditShortCaption, &QLineEdit::editingFinished, this, [this] { ShortCaptionLeft(); });
    connect(FButtonQuantity, &QToolButton::clicked, this, [this] { SelectQuantity(); });
    connect(FOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(FCancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

// FCalcSource is destroyed as a member right after this body, but the example is a child widget
// that lives on until the QWidget base destructor runs. Without the detachment it would hold a
// dangling source in between.
TFormXYProperties::~TFormXYProperties()
{
    // The example field lets go of the source before it goes.
    FExample->SetCalcSource(nullptr);
}

// The parameter is not owned and must stay alive while the dialog can write to it. With null the
// fields stay empty and the handlers skip their writes.
void TFormXYProperties::Initialize(tVarQuantityParameter* Parameter)
{
    FParameter = Parameter;
    if (!Parameter) return;
    FCalcSource = std::make_unique<TCalcSource>();
    // The cast yields null when the parameter's module is not a TCalcModule, and the source is
    // then given no module.
    FCalcSource->SetCalcModule(dynamic_cast<TCalcModule*>(Parameter->GetCalcModule()));
    FCalcSource->SetActive(true);
    FExample->SetCalcSource(FCalcSource.get());
    FExample->SetCalcItemName(Parameter->GetName());
    // These copies must be taken before the user can edit, since changes go directly into the
    // parameter and Cancel has no other record of the old state.
    FCaption = Parameter->GetCaption();
    FShortCaption = Parameter->GetShortCaption();
    FUnitNo = Parameter->GetCalcUnitNo();
    FQuantity = Parameter->GetCalcQuantity();
    FEditCaption->setText(FCaption);
    FEditShortCaption->setText(FShortCaption);
    FLabelQuantity->setText(Parameter->GetQuantityName());
}

void TFormXYProperties::CaptionLeft()
{
    // Text equal to the parameter's caption is not written again, so Confirm may call this after
    // editingFinished has already done the work.
    if (FParameter && FParameter->GetCaption() != FEditCaption->text()) {
        FParameter->SetCaption(FEditCaption->text());
        FExample->SetCalcItemName(FParameter->GetName());
    }
}

void TFormXYProperties::ShortCaptionLeft()
{
    if (FParameter && FParameter->GetShortCaption() != FEditShortCaption->text()) {
        FParameter->SetShortCaption(FEditShortCaption->text());
        FExample->SetCalcItemName(FParameter->GetName());
    }
}

void TFormXYProperties::SelectQuantity()
{
    if (!FParameter) return;
    // The choice is made inside the parameter and nothing is returned here, so the label is read
    // back from it afterwards.
    FParameter->SelectQuantity();
    FLabelQuantity->setText(FParameter->GetQuantityName());
    FExample->SetCalcItemName(FParameter->GetName());
    DoNavigate(nkControl, true, true);
}

void TFormXYProperties::Confirm()
{
    // A number typed into the example and not yet left counts, as do the captions.
    if (FExample->CalcNumEdit() && FExample->CalcNumEdit()->hasFocus()) FExample->CalcNumEdit()->clearFocus();
    // A click triggered from code, or a button that takes no focus, leaves the caption fields
    // without editingFinished. Calling both handlers here keeps the last typed text from being
    // lost.
    CaptionLeft();
    ShortCaptionLeft();
    accept();
}

void TFormXYProperties::Cancel()
{
    if (FParameter) {
        FParameter->SetCaption(FCaption);
        FParameter->SetShortCaption(FShortCaption);
        // The quantity goes back first, so that the unit number is set while the quantity it was
        // read with is in force again.
        FParameter->SetCalcQuantity(FQuantity);
        FParameter->SetCalcUnitNo(FUnitNo);
    }
    reject();
}
