#pragma once

#include <QString>

class QWidget;
class TCalcRadioButton;

// ---- radio-button companions: a radio button of a multi switch takes caption and width from the control of
// one of the switch's parameters.

// A container's short or long caption, a label's text; empty for any other control.
QString RadioButtonCaption(const QWidget* control, bool useShortCaption);
// A container's long-label width, a label's width; 0 for any other control.
int RadioButtonWidth(const QWidget* control);
// Hands the button to a container or label; other controls are left alone.
void SetRadioButtonOfControl(QWidget* control, TCalcRadioButton* radioButton);
