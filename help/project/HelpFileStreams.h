#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The byte forms of the authoring tool's file lists (".hud") and bookmark files (".bkm"). Integers are 32-bit
// little-endian, a string its length as such an integer and then its Windows-1252 bytes.
//
// A record is kept in a form of our own that describes itself: the class name, an empty component name,
// then per published property its name, its kind and its value, and an empty name at the end. Files in the
// component-stream form of the program this tool once ran on are not read: none exist here.

struct THudProperty
{
    enum TKind : int
    {
        hkInteger = 0,
        hkString = 1,
        hkLines = 2
    };
    QString Name;
    TKind Kind = hkInteger;
    int Integer = 0;
    QString Text;
    QStringList Lines;
};

struct THudRecord
{
    QString ClassName;
    std::vector<THudProperty> Properties;

    // Null when the record does not hold the property.
    const THudProperty* Find(const QString& name) const;
    void AddInteger(const QString& name, int value);
    // Left out when empty, as the stored-property rules have it.
    void AddString(const QString& name, const QString& value);
    void AddLines(const QString& name, const QStringList& value);
};

struct THudContent
{
    std::vector<THudRecord> Files;
    std::vector<THudRecord> Controls;
};

QByteArray HudBytes(const THudContent& content);
// The records the bytes hold. A stream without the leading version text is read in the older layout, and an
// unknown section name ends reading. False for a damaged stream; the records read until then are kept.
bool ReadHud(const QByteArray& bytes, THudContent& content);

// Named bookmark sets: the name and the text of its slots (each slot followed by CR LF).
using TBookmarkSets = std::vector<std::pair<QString, QString>>;
QByteArray BkmBytes(const TBookmarkSets& sets);
// False for a damaged stream; the sets read until then are kept.
bool ReadBkm(const QByteArray& bytes, TBookmarkSets& sets);

// The checksum by which the authoring tool notices that a topic file changed: the text up to its first NUL,
// its lines each ended by CR LF, every byte but the last weighted by its position (from 1), summed modulo
// 1,000,000,000. An empty file gives 0.
int CheckSumOfText(const QByteArray& bytes);
// Raises EMxException when the file cannot be read.
int CheckSumOfFile(const QString& fileName);
