#pragma once

#include <QString>

// The open dialog of a database load: what the user sees when the folder has to be chosen.
struct TDBOpenDialog
{
    QString Title;      // untranslated; shown translated
    QString FileName;   // the main table's file, "<Table>.CDS"
    QString InitialDir; // the folder the dialog starts in
};

struct TDBFolderChoice
{
    bool Found = false;  // the search found the main table without asking
    bool Asked = false;  // the dialog was shown
    bool Chosen = false; // a folder was found or chosen: Folder holds it
    QString Folder;      // with a trailing separator
    QString FileName;    // the main table's full name found or chosen
};

// Looks for the main table in the dialog's start folder, the setting's folder, the program's "Daten/"
// and (only with useFoundFolder) the program folder; unless it was found and useFoundFolder holds,
// asks through the open dialog. Not Chosen when the user cancels or picks a name without a folder.
TDBFolderChoice ChooseDBFolder(TDBOpenDialog dialog, const QString& setting, bool useFoundFolder);
// Only the search, for loaders that decide themselves whether to ask.
TDBFolderChoice SearchDBFolder(TDBOpenDialog& dialog, const QString& setting, bool useFoundFolder);
// Shows the dialog as the search left it.
TDBFolderChoice AskDBFolder(const TDBOpenDialog& dialog);

// "<incomplete text>:" CR "[<file>] kann nicht geoeffnet werden.", both parts translated, as one error box.
void ShowTableNotOpened(const QString& incompleteText, const QString& fileName);
