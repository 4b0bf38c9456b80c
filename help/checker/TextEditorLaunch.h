#pragma once

#include <QString>
#include <QStringList>

// The desktop's plain-text editor: the default application of text/plain in the user's and the system's
// mimeapps.list, its desktop entry's Exec line without field codes. Empty when there is none.
QStringList PlainTextEditorCommand();
// Starts the editor on the file with an argument list; false when there is no editor or it did not start.
bool OpenInPlainTextEditor(const QString& fileName);
