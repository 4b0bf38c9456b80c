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

// Modification time of a topic file (found whatever the letter case) as a day count from 30.12.1899, the
// clock's now likewise; 0 when the file is not there.
double HelpFileDays(const QString& path);
double HelpNowDays();
// Copies over any existing target through the atomic save; false with the error when the source cannot be
// read or the target not written.
bool CopyFileOver(const QString& source, const QString& target, QString& error);

class QDialog;
class QDialogButtonBox;
// "OK" (the default, closing with 1) and "Abbrechen" (closing with 2) for a dialog.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);
