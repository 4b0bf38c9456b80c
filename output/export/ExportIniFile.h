#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A description file as the template authors write it: sections and keys in
// any letter case, values kept as written, and everything this program does
// not know (other sections and keys, comments, blank lines) kept in place when
// it writes. The file is read as UTF-8 when that is valid, else as
// Windows-1252, and written back in the encoding it came in.
class TExportIniFile
{
public:
    TExportIniFile() = default;
    explicit TExportIniFile(const QString& fileName) { Load(fileName); }

    // A missing or unreadable file gives an empty description.
    void Load(const QString& fileName);
    void LoadFromBytes(const QByteArray& bytes);
    QByteArray SaveToBytes() const;
    // Writes the whole file once, atomically; raises EMxExport naming the file
    // when that fails (the old file then stays).
    void Save(const QString& fileName) const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The value as an integer; def when missing or no integer.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Replaces the value in place, or adds the key at the end of its section
    // (the section at the end of the file when it is new).
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteBool(const QString& section, const QString& key, bool value);

    bool IsUtf8() const { return FUtf8; }

private:
    // Index of the section's header line, -1 when absent.
    int FindSection(const QString& section) const;
    // Index of the key's line in the section starting at header, -1 when absent.
    int FindKey(int header, const QString& key) const;
    // The line after the section's last non-blank line.
    int SectionEnd(int header) const;

    QStringList FLines;
    QString FEol = QStringLiteral("\r\n");
    bool FFinalEol = true;
    bool FUtf8 = true;
    bool FBom = false;
};
