#pragma once

class QWidget;
class TFormDevavuMain;
class TFormHelpProject;

// Help editing from a calculation window: with a topic, the control's source page opens in the HTML editor
// when it exists; otherwise the window's authoring window (made once, owned by the calculation window) comes
// to the front at the control.
void EditWindowHelp(TFormDevavuMain& window, QWidget* control, bool withTopic);
// The window's authoring window; null before the first EditWindowHelp.
TFormHelpProject* AuthoringWindowOf(TFormDevavuMain& window);
