#pragma once

#include "foundation/stream/LumBinaryAttribute.h"

#include <QString>

// Pads text with blanks to width: "alRight" puts them in front, "alCenter"
// half (rounded down) in front and the rest behind, anything else behind.
// Longer texts are never cut.
QString PadExportText(const QString& text, const QString& alignment, int width);

// A date and time by a picture: d, dd, ddd, dddd (day, two digits, short and
// long day name), ddddd (the locale's short date), m, mm, mmm, mmmm (month
// likewise), yy, yyyy, h, hh, n, nn (minutes), s, ss, text in single or
// double quotes as written; any other character stands for itself.
QString FormatExportDate(TDateTime value, const QString& picture);

// A number in the locale's form, 15 significant digits.
QString LocaleFloat(Extended v);
