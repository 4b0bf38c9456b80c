#pragma once

#include <QString>

class TFormHelpProject;

// The authoring window's text exchange. Export: the active node tree to "Controls.txt", on the page "Topics"
// the contents to "TOC.txt", in folder (the program folder), then the same text to the clipboard; false when
// the file was not written, which is told and leaves the clipboard alone.
bool ExportHelpTexts(TFormHelpProject& form, const QString& folder);
// Import: the contents captions translated by the German/English pairs on the clipboard, only on "Topics".
// Nothing is saved; cancelling a choice keeps what was translated before it.
void ImportHelpTexts(TFormHelpProject& form);
