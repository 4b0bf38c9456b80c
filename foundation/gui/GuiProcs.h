#pragma once

#include <QString>
#include <Qt>

class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The state of the shift, control and alternate keys and of the mouse
// buttons right now.
struct TShiftState
{
    Qt::KeyboardModifiers Keys;
    Qt::MouseButtons Buttons;
    bool Shift() const { return Keys.testFlag(Qt::ShiftModifier); }
    bool Ctrl() const { return Keys.testFlag(Qt::ControlModifier); }
    bool Alt() const { return Keys.testFlag(Qt::AltModifier); }
    bool Left() const { return Buttons.testFlag(Qt::LeftButton); }
    bool Right() const { return Buttons.testFlag(Qt::RightButton); }
    bool Middle() const { return Buttons.testFlag(Qt::MiddleButton); }
};
TShiftState GetKeyboardShiftState();

// True when control is visible and the mouse cursor lies within it.
bool MouseInControl(const QWidget* control);

// Column 0: the first item whose text equals caption, ignoring case (the
// list's own search). Column n >= 1: null when the list has fewer than n
// columns, else the first item whose column n equals caption exactly.
QTreeWidgetItem* LVFindCaption(const QTreeWidget* list, int column, const QString& caption);

// Shows an HTML text in the browser.
void WBLoadHTML(QTextBrowser* browser, const QString& html);

// Raises and activates the active or else the first visible top-level
// window; when it does not become active, alerts the user (the task bar
// flashes) and returns false. False as well when there is no window.
bool AnnounceApplication();
