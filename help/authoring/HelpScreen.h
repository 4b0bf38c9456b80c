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

class QTextBrowser;
// A source page shown in a browser (Windows-1252, pictures beside it); a missing one shows nothing.
void ShowHelpPage(QTextBrowser* browser, const QString& file);
// The file with the current language's source folder replaced by that of the language (0 German, 1 English).
QString HelpFileInLanguage(const QString& file, int language);

class QDialog;
class QDialogButtonBox;
// "OK" (the default, closing with 1) and "Abbrechen" (closing with 2) for a dialog.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);
