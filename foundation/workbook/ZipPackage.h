#pragma once

// The zip container of the XLSX format on libzip, in memory both ways.

#include <QByteArray>
#include <QString>

#include <map>
#include <utility>
#include <vector>

// Every entry of the archive by name. False with the error for anything that is no readable zip, or when the
// entries together inflate past maxInflated bytes (counted while reading, whatever the directory claims).
bool ReadZipEntries(const QByteArray& bytes, qint64 maxInflated, std::map<QString, QByteArray>& entries,
                    QString& error);

// The archive of the entries in their order, deflated.
QByteArray WriteZipEntries(const std::vector<std::pair<QString, QByteArray>>& entries);
