#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The texts of the files that tell the desktop about our document kinds.

// One document kind as the associations see it.
struct TAssocKind
{
    int Kind = -1;      // index in the calculation-kind table
    QString ModuleId;   // of the kind table, e.g. "PelmoraValveSizer"
    QString ModuleName; // the document class's translated module name
    QString Extension;  // the document class's extension without dot, e.g. "MCV"
};

// Desktop id of the program's entry, and of the earlier versions' entries.
extern const QString cDesktopId;         // "devavu7.desktop"
extern const QStringList cOwnDesktopIds; // this and the two earlier versions
// Icon name of the program itself.
extern const QString cProgramIconName; // "devavu7"

// "application/x-devavu7-" + the module id in lower case.
QString AssocMimeType(const QString& moduleId);
// The type's icon name in the icon theme: the type with "-" for "/".
QString AssocIconName(const QString& mimeType);
// "devavu7-" + the module id in lower case + ".xml".
QString AssocPackageFileName(const QString& moduleId);

// The shared-mime-info package of one kind: its glob in lower case (globs
// match without regard to case), comment and icon.
QByteArray MimePackageXml(const TAssocKind& kind, const QString& comment, const QString& iconName);

// A desktop-entry string value: backslash, line breaks and tabs escaped.
QString DesktopString(const QString& text);
// One Exec argument: in double quotes when it holds a reserved character
// (the characters the quoting reserves then get a backslash), "%" doubled,
// then the string escapes applied.
// False when the text holds control characters, which no argument may carry.
bool DesktopExecArgument(const QString& argument, QString& quoted);

// The program's desktop entry: opening (one file per start) and the action
// "Print" with "/p". False when the program path cannot be written as an
// argument.
bool ProgramDesktopEntry(const QString& programPath, const QString& name, const QString& printName,
                         const QStringList& mimeTypes, QByteArray& entry);
