#include "output/export/ExportIniFile.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFunc.h"
#include "output/export/ExportExceptions.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const QByteArray cBom("\xEF\xBB\xBF");

bool IsComment(const QString& trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

bool IsHeader(const QString& trimmed)
{
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

QString HeaderName(const QString& trimmed)
{
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

} // namespace

void TExportIniFile::Load(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        LoadFromBytes(QByteArray());
        return;
    }
    LoadFromBytes(f.readAll());
}

void TExportIniFile::LoadFromBytes(const QByteArray& bytes)
{
    FBom = bytes.startsWith(cBom);
    const QByteArray body = FBom ? bytes.mid(cBom.size()) : bytes;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(body);
    FUtf8 = !utf8.hasError();
    if (!FUtf8) text = MxDecode1252(body);
    FEol = text.contains(QStringLiteral("\r\n")) || text.isEmpty() ? QStringLiteral("\r\n")
                                                                   : QStringLiteral("\n");
    FFinalEol = text.isEmpty() || text.endsWith(u'\n');
    FLines = text.split(u'\n');
    if (FFinalEol) FLines.removeLast();
    for (QString& line : FLines)
        if (line.endsWith(u'\r')) line.chop(1);
}

QByteArray TExportIniFile::SaveToBytes() const
{
    QString text = FLines.join(FEol);
    if (FFinalEol && !FLines.isEmpty()) text += FEol;
    QByteArray bytes = FUtf8 ? text.toUtf8() : MxEncode1252(text);
    if (FBom) bytes.prepend(cBom);
    return bytes;
}

void TExportIniFile::Save(const QString& fileName) const
{
    QString error;
    if (!WriteFileAtomically(fileName, SaveToBytes(), error))
        throw EMxExport(QStringLiteral("%1: %2").arg(fileName, error));
}

int TExportIniFile::FindSection(const QString& section) const
{
    for (int i = 0; i < FLines.size(); ++i) {
        const QString t = FLines[i].trimmed();
        if (IsHeader(t) && HeaderName(t).compare(section, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int TExportIniFile::FindKey(int header, const QString& key) const
{
    for (int i = header + 1; i < FLines.size(); ++i) {
        const QString t = FLines[i].trimmed();
        if (IsHeader(t)) break;
        if (IsComment(t)) continue;
        const qsizetype eq = t.indexOf(u'=');
        if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

int TExportIniFile::SectionEnd(int header) const
{
    int end = header + 1;
    for (int i = header + 1; i < FLines.size(); ++i) {
        const QString t = FLines[i].trimmed();
        if (IsHeader(t)) break;
        if (!t.isEmpty()) end = i + 1;
    }
    return end;
}

QString TExportIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const int header = FindSection(section);
    const int line = header < 0 ? -1 : FindKey(header, key);
    if (line < 0) return def;
    const QString& t = FLines[line];
    return t.mid(t.indexOf(u'=') + 1).trimmed();
}

int TExportIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    return MyStrToInt(ReadString(section, key, QString()), def);
}

bool TExportIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TExportIniFile::ValueExists(const QString& section, const QString& key) const
{
    const int header = FindSection(section);
    return header >= 0 && FindKey(header, key) >= 0;
}

void TExportIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    int header = FindSection(section);
    if (header < 0) {
        if (!FLines.isEmpty() && !FLines.last().trimmed().isEmpty()) FLines.append(QString());
        FLines.append(QStringLiteral("[%1]").arg(section));
        header = static_cast<int>(FLines.size()) - 1;
    }
    const int line = FindKey(header, key);
    if (line >= 0) {
        // The key keeps its spelling and what stands before its value.
        const QString& old = FLines[line];
        qsizetype start = old.indexOf(u'=') + 1;
        while (start < old.size() && (old[start] == u' ' || old[start] == u'\t')) ++start;
        if (old.mid(start).trimmed() != value) FLines[line] = old.left(start) + value;
        return;
    }
    FLines.insert(SectionEnd(header), key + u'=' + value);
}

void TExportIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
