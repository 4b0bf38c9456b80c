#pragma once

#include <QString>

// Qt's own texts (the file dialog, the standard buttons, the context menus of text fields) in the program's
// language: Qt's translation of the active language's locale is loaded from Qt's translations folder and
// follows every language change. A language Qt has no translation for shows Qt's English.
void InstallQtTranslation();
void RemoveQtTranslation();

// The locale whose Qt translation is installed; empty when none is ("en" needs none).
QString InstalledQtTranslation();
