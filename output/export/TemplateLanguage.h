#pragma once

#include <QString>

// Shipped export templates carry their fixed texts in one language each: those of the program's own German lie in
// the template folder, their translations under the same file names in a folder named by the language's code
// ("en/Ventilbericht.txt"). A user's own templates, in no such folder, show in every language.

// The code of the language shown ("de", "en"); "de" without a dictionary.
QString TemplateLanguageCode();
// Whether the wizard lists the template file in the language shown: one in another language's folder is not listed,
// nor one whose translation into the language shown lies beside it.
bool TemplateListedInLanguage(const QString& file);
// The file's translation into the language shown where there is one, else the file.
QString TemplateInLanguage(const QString& file);
