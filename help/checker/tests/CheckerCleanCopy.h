#pragma once

// The shipped help gives one message page several context ids (one per message of its family); the checker
// reports such an alias as an error. Program-way tests that go through the checker to reach the authoring
// window make their copy of the help agree with it: the first id of each alias stays, and the design list's
// entries of the other ids go.

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

inline void KeepOneIdPerAlias(const QString& projectFile, const QString& designCcx)
{
    QFile hhp(projectFile);
    if (!hhp.open(QIODevice::ReadOnly)) return;
    const QStringList lines = QString::fromLatin1(hhp.readAll()).split(QStringLiteral("\r\n"));
    hhp.close();
    QStringList out;
    QSet<QString> aliases, keptIds, droppedIds;
    bool inMap = false;
    for (const QString& line : lines) {
        if (line.startsWith(u'[')) inMap = line == QLatin1String("[MAP]");
        if (inMap && line.startsWith(QLatin1String("#define "))) {
            const QString alias = line.section(u'\t', 0, 0).toLower();
            const QString id = line.section(u'\t', 1).trimmed();
            if (aliases.contains(alias)) {
                droppedIds.insert(id);
                continue;
            }
            aliases.insert(alias);
            keptIds.insert(id);
        }
        out << line;
    }
    if (hhp.open(QIODevice::WriteOnly | QIODevice::Truncate)) hhp.write(out.join(QStringLiteral("\r\n")).toLatin1());
    hhp.close();
    QFile ccx(designCcx);
    if (!ccx.open(QIODevice::ReadOnly)) return;
    QStringList items;
    for (const QString& line : QString::fromLatin1(ccx.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (!droppedIds.contains(line.section(u'\t', 1, 1)) || keptIds.contains(line.section(u'\t', 1, 1))) items << line;
    ccx.close();
    if (ccx.open(QIODevice::WriteOnly | QIODevice::Truncate)) ccx.write((items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}
