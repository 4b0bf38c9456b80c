#pragma once

#include "foundation/decl/misctype.h"

class QWidget;
class TCalcParameter;

// The parameter's value as the control shows it: in the field's unit, NA when the parameter holds no valid
// value. A control that is no number field shows the parameter's own unit.
Extended ShownValueOfControl(const QWidget* Control, const TCalcParameter& Parameter);
