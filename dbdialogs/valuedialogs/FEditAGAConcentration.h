/*
 * Declares an edit form built around one set of mixture values, the unit they are given in, and
 * flags for a new or changed record. Values come in through GetValuesFromDB and go back through
 * SetValuesInDB, with CheckValues supplying the text that tells why a mixture may not be stored.
 * The accessors hand out the widgets themselves, so code outside the class can read and drive the
 * form.
 */
#pragma once

#include "calcui/forms/FDevavu.h"
#include "dbdialogs/gasmix/AGAConcentrationRules.h"
#include "foundation/numbers/MathUtil.h"

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TClientDataSet;

enum eAGAConcentration : int
{
    MolPercent = 0,
    MassPercent = 1
};

// "Gemisch bearbeiten": one mixture of the natural-gas list in mole or mass percent, written back into the
// list (always as mole percent) once it passes the checks.
class TFormEditAGAConcentration : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormEditAGAConcentration(QWidget* owner = nullptr);
    // Declared here and defined where TClientDataSet is a complete type, because the unique_ptr
    // below cannot delete a type that is only forward declared.
    ~TFormEditAGAConcentration() override;

    void InitialConvert(bool isNew);
    void GetValuesFromDB();
    // False when the list refused the record (told).
    bool SetValuesInDB();
    // Empty when the mixture may be stored.
    QString CheckValues();
    bool NameDouble() const;
    void Convert();
    void AGAConvert(bool toMole);
    Extended GetX(int index) const;
    void SetX(int index, Extended value);
    Extended GetXSum();
    void SetRemains(Extended value);
    void SetAGA8(bool value);
    bool AGA8() const { return fAGA8; }
    bool Changed() const { return fChanged; }
    bool IsNew() const { return fIsNew; }
    eAGAConcentration ConcentrationType() const { return fConcentrationType; }

    void Normalize();
    void AssignRemains();
    void OkClick();
    void ApplyClick();

    QLineEdit* NameEdit() const { return FName; }
    // at() checks the range: an index past the end throws std::out_of_range, and -1 does too,
    // since the cast turns it into a huge unsigned number.
    QLineEdit* Box(int index) const { return FBoxes.at(std::size_t(index)); }
    QLabel* BoxLabel(int index) const { return FLabels.at(std::size_t(index)); }
    QLineEdit* SumEdit() const { return FSum; }
    QRadioButton* MoleButton() const { return FMole; }
    QRadioButton* MassButton() const { return FMass; }
    QPushButton* NormalizeButton() const { return FNormalize; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonApply() const { return FButtonApply; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QAction* ActionNormalize() const { return FActionNormalize; }
    QAction* ActionRemains() const { return FActionRemains; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BoxEdited(int index);
    void ShowBox(int index);
    void SetLabels();
    bool Store();

    std::unique_ptr<TClientDataSet> CopyOfClientDataSetAGA;
    // Starts as NA instead of 0, so a remainder that was not set differs from one of zero percent.
    Extended fRemains = NA;
    bool fAGA8 = true;
    eAGAConcentration fConcentrationType = MolPercent;
    bool fChanged = false;
    QLineEdit* fActualEdit = nullptr;
    bool fIsNew = false;
    // Starts at -1, not at 0, until a record number is assigned.
    qint64 fConcNo = -1;
    bool fFilling = false;
    TAGAValues fValues{};

    // These pointers start as null and the two vectors empty, so the accessors give nothing usable
    // until the widgets have been created.
    QLineEdit* FName = nullptr;
    std::vector<QLineEdit*> FBoxes;
    std::vector<QLabel*> FLabels;
    QLineEdit* FSum = nullptr;
    QRadioButton* FMole = nullptr;
    QRadioButton* FMass = nullptr;
    QPushButton* FNormalize = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonApply = nullptr;
    QPushButton* FButtonHelp = nullptr;
    QAction* FActionNormalize = nullptr;
    QAction* FActionRemains = nullptr;
};
