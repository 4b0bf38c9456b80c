#pragma once

#include "foundation/text/MxFont.h"

#include <QColor>
#include <QFont>

// The settings' colours and fonts on screen: a system colour from the application's palette.
QColor ScreenColor(TColor color);
TColor ColorOfScreen(const QColor& color);
QFont ScreenFont(const TMxFont& font);
TMxFont FontOfScreen(const QFont& font, TColor color);
// The colour of an editing state's rows.
QColor HelpStateColor(int state);
