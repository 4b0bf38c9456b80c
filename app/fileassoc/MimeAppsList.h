#pragma once

#include <QByteArray>
#include <QString>

// The user's default applications live in the "[Default Applications]" group
// of mimeapps.list, one line "type=desktop-id;desktop-id;..." per type. Only
// our types' lines are ever touched; every other byte of the file stays as
// it was, whatever its encoding.

// The raw value of the type's first line in a "[Default Applications]"
// group, trimmed; present tells whether such a line exists at all.
QString MimeAppsDefault(const QByteArray& file, const QString& type, bool* present = nullptr);

// The desktop id that takes effect: the first entry of the value.
QString FirstDesktopId(const QString& value);

// The file with the type's line set to value: the first line replaced and
// later duplicates dropped, or a line added to the first group (a group is
// added at the end when the file has none).
QByteArray SetMimeAppsDefault(const QByteArray& file, const QString& type, const QString& value);

// The file without any line of the type in a "[Default Applications]" group.
QByteArray RemoveMimeAppsDefault(const QByteArray& file, const QString& type);
