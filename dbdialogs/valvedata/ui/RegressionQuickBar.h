#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <map>

class QToolBar;
class QToolButton;

class TMCMRegression;

// What the regression windows' quick bars share: the buttons' captions and hints, which button shows the
// document's fit, and the cross the measured points are drawn with.

// "Spline", " 1 " .. " 9 ", "Ex", "Lg", "Pot", "y-log".
const QStringList& QuickCaptions();
QString QuickHint(const QString& Caption);
// The caption of the button that shows the document's kind of fit; empty when none does (a polynomial of
// degree 0 or of 10 and more).
QString QuickButtonDown(const TMCMRegression& Main);
// The quick bar's buttons, one toggle button a caption, added to Bar (a separator before "y-log").
std::map<QString, QToolButton*> AddQuickButtons(QToolBar& Bar);
// A diagonal cross as the points' picture: Qt's scatter series draws none of its own.
QImage CrossImage(const QColor& Colour, int Size);
