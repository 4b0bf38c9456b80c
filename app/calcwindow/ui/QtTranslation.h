#pragma once

#include <QString>

// Qt's own texts (the file dialog, the standard buttons, the context menus of text fields, the help viewer's
// search) in the program's language: Qt's translations of the active language's locale are loaded from Qt's
// translations folder and follow every language change. A language Qt has no translation for shows Qt's English.
void InstallQtTranslation();
void RemoveQtTranslation();

// The locale whose Qt translation is installed; empty when none is ("en" needs none).
QString InstalledQtTranslation();
