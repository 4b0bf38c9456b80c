#pragma once

#include <QString>

class QWidget;

// Renders a widget offscreen (QWidget::grab) to "<folder>/<name>.png" for a
// person to look at; never compared. The folder is PEL_SCREENSHOT_DIR, else
// "screenshots" below the build tree. Returns the file written, or "" when
// it could not be written.
QString SaveScreenshot(QWidget& widget, const QString& name);

// The folder screenshots go to (made when missing), for pictures that are not a widget's.
QString ScreenshotFolder();
