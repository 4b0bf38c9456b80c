#pragma once

// A section of a calculation window for the calculator's tests, built apart from the calculator's headers
// (the number field and the calculator engine both name a mode smNormal).

#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"

#include <QLineEdit>
#include <QWidget>

constexpr int cPsi = 13; // the unit's position in the pressure units
constexpr long double cBarPerPsi = 0.068947572L;

// A box of another kind than the plain section box, as the boxes per switch value are.
class TOtherBox : public TCustomAutoAlignGroupBox
{
    Q_OBJECT

public:
    using TCustomAutoAlignGroupBox::TCustomAutoAlignGroupBox;
};

class TSectionModule : public TCalcModule
{
public:
    TSectionModule();
    TInputParameter *P1, *DP, *T1, *Hidden, *Stroke, *Size, *X, *Flow;
    tCalcString* Text;
};

// Section "Betriebsdaten": p1 (10 bar shown in psi), <Delta>p (0.5 bar), t1 (no value), h (hidden), Hub (0.8,
// no short caption), a plain edit and a text; the box "Ventil" with DN (50) and the box of another kind
// "Schalter" holding x (2); a box without head line holding Q (3).
class TCalcSection
{
public:
    TCalcSection();
    // The unit the field of p1 shows.
    int EditP1Unit() const;

    TSectionModule Module;
    TCalcSource Source;
    QWidget Window;
    TAutoAlignGroupBox* Section = nullptr;
    TAutoAlignGroupBox* Valve = nullptr;
    TAutoAlignGroupBox* Headless = nullptr;
    TOtherBox* Switch = nullptr;
    QLineEdit* EditP1 = nullptr;
    // Outside the section: takes the focus when a field is left.
    QLineEdit* Other = nullptr;
};
