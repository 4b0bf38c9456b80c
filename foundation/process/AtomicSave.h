#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Every save of the program goes through here: the bytes are written to a
// copy beside the target ("." + name + ".pelsave-" + six letters), flushed to
// disk and renamed over the target, so the target is always either the old
// or the new file. A crash before the rename leaves the copy behind; the next
// save of the same target removes such copies.

// Replaces target by bytes. On failure false and error set; the old file is
// untouched then. A symbolic link is followed: its target is replaced.
bool WriteFileAtomically(const QString& target, const QByteArray& bytes, QString& error);

// The copies interrupted saves of target left: named after our pattern, plain
// files of the current user, and older than any save still running takes.
QStringList StaleSaveCopies(const QString& target);

// The same for the temporary files of another writer: the files of folder whose names match name.
QStringList StaleTemporaryFiles(const QString& folder, const QRegularExpression& name);

// How old a copy must be to count as left behind.
constexpr int cStaleSaveCopySeconds = 60;
