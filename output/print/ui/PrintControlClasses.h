#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "output/print/ui/PrintElements.h"

#include <Qt>

class QFont;
class QObject;

// What a visited component is to the printing, tested in a fixed order: the first class that matches wins
// and a class matches its descendants. The platform's classes map onto Qt's here and nowhere else: a memo is
// a QPlainTextEdit, a date picker a QDateEdit, an edit a QLineEdit (ours derive from it), a label a QLabel, a
// check box a QCheckBox, a panel a plain QFrame, a button a push or tool button.
enum TPrintControlClass : int
{
    pccGroupBox,
    pccRadioButton,
    pccNumContainer,
    pccMemo,
    pccDateTimePicker,
    pccEdit,
    pccLabel,
    pccCheckBox,
    pccKelCheckBox,
    pccAddDatasPanel,
    pccValueListPrintHere,
    pccDescriptionList,
    pccPanel,
    pccOther
};

TPrintControlClass PrintControlClass(const QObject* component);

// A component that is printed as a control: a widget, or one of the tables that stand in a window without
// being widgets of their own (description lists, value-list placeholders).
bool IsPrintControl(const QObject* component);
bool IsPrintButton(const QObject* component);
bool IsPrintLabel(const QObject* component);
bool IsMessagePanel(const QObject* component);
// The tables and user-defined data, which print even when the calculation itself is not printed.
bool IsPrintTable(const QObject* component);

// A control's horizontal alignment as a printed text's.
TPrintAlignment PrintAlignmentOf(Qt::Alignment alignment);
// A control font's style as a printed font's.
TFontStyles PrintStyleOf(const QFont& font);

// The picture of a value's origin: calculated, overwritten calculated, looked up, overwritten looked up; none.
QString PrintOriginIcon(TCalcInfoIcons shown);
// The picture of a message kind by its place: error, alarm, warning, hint, correction, missing input; none
// from 6 on.
QString PrintMessageIcon(int position);
