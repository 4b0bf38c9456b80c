#pragma once

class QObject;
class QWidget;

// The nearest window among the control and its owners (QObject parents); null for none.
QWidget* FindForm(QObject* component);
// Visible by its own flag and enabled; a numeric container hidden only by its detail level counts as
// focusable when its check box (if any) is enabled.
bool CanFocusControl(QWidget* control);
// Brings a control of a calculation window into reach: its window shown, its tab page selected, the
// boxes around it opened and, with focus, the control focused. With show false nothing changes and the
// answer only tells whether the control could be reached.
bool MakeControlVisible(QWidget* control, bool focus, bool show);

// Installs the reachability test as the calc sources' MakeControlVisible and the full form (focus and
// show) as the message panel's jump; the program's start calls it through InitCalcUi.
void InstallMakeControlVisible();
void RemoveMakeControlVisible();
