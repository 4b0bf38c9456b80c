/*
 * Declares a dialog that works directly on a borrowed parameter instead of a copy. Initialize has
 * to come before any editing, and either Confirm or Cancel ends the dialog.
 */
#pragma once

#include "calcui/forms/FDevavu.h"
#include "foundation/units/uCalcUnitTable.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TCalcNumContainer;
class TCalcSource;
class tVarQuantityParameter;

// Names the x or the y parameter of a regression document and chooses its quantity; cancel puts back what the
// parameter had when the dialog opened.
class TFormXYProperties : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormXYProperties(QWidget* owner = nullptr);
    // Defined in the source file, where TCalcSource is complete; the unique_ptr below could not
    // delete the type that is only declared here.
    ~TFormXYProperties() override;

    void Initialize(tVarQuantityParameter* Parameter);

    QLineEdit* EditCaption() const { return FEditCaption; }
    QLineEdit* EditShortCaption() const { return FEditShortCaption; }
    QLabel* LabelQuantity() const { return FLabelQuantity; }
    QToolButton* ButtonQuantity() const { return FButtonQuantity; }
    QPushButton* ButtonOk() const { return FOk; }
    QPushButton* ButtonCancel() const { return FCancel; }
    TCalcNumContainer* Example() const { return FExample; }

    void SelectQuantity();
    void Confirm();
    void Cancel();

private:
    void CaptionLeft();
    void ShortCaptionLeft();

    // Borrowed, and null until Initialize; the handlers test it before writing.
    tVarQuantityParameter* FParameter = nullptr;
    std::unique_ptr<TCalcSource> FCalcSource;
    // Caption, short caption, unit and quantity as Initialize found them, read again only by
    // Cancel.
    QString FCaption, FShortCaption;
    int FUnitNo = 0;
    TQuantity FQuantity = qNoUnit;

    TCalcNumContainer* FExample = nullptr;
    QLineEdit* FEditCaption = nullptr;
    QLineEdit* FEditShortCaption = nullptr;
    QLabel* FLabelQuantity = nullptr;
    QToolButton* FButtonQuantity = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FCancel = nullptr;
};
