#include "foundation/text/StrFuncFiles.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/Paths.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

namespace {

QString Native(const QString& name)
{
    return FileNameSlash(name, false);
}

QString ExtractFileName(const QString& name)
{
    const QString n = Native(name);
    return n.mid(n.lastIndexOf(u'/') + 1);
}

// Position of the name's extension dot, or -1. A dot that begins the name is a hidden file, not an extension.
qsizetype ExtensionDot(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype start = name.lastIndexOf(u'/') + 1;
    return dot > start ? dot : -1;
}

QString DotExt(const QString& ext)
{
    return ext.startsWith(u'.') ? ext : u'.' + ext;
}

bool IsAbsolute(const QString& name, QChar sep)
{
    return name.startsWith(sep);
}

// Separators in a path relative to the folder it starts in.
qsizetype RelativeStart(const QString& file, const QString& base, QChar sep)
{
    qsizetype n = 0;
    while (n < file.size() && n < base.size() && file[n] == base[n]) ++n;
    const auto atBoundary = [&](const QString& s) { return n == s.size() || s[n] == sep || s[n - 1] == sep; };
    // Names that only share the beginning of a folder name are related at that folder's parent.
    if (n > 0 && !(atBoundary(file) && atBoundary(base))) n = file.left(n).lastIndexOf(sep) + 1;
    return n;
}

[[noreturn]] void RaiseFileError(const char* what, const QString& fileName, const QString& reason)
{
    throw EMxException(QString::fromUtf8(what).arg(fileName, reason));
}

} // namespace

QString ValidFileName(const QString& text)
{
    static const QString cInvalid = QStringLiteral("\"*/:<>?\\|");
    QString out = text;
    for (QChar& c : out)
        if (cInvalid.contains(c)) c = u'_';
    return out;
}

QString ConvertToFN(const QString& text)
{
    return ValidFileName(ReplaceSpecChars(text));
}

QString ExtractFileNameNoExt(const QString& fileName, const QString& ext)
{
    return DelFileExt(ExtractFileName(fileName), ext);
}

QString ExtractFileNoExt(const QString& fileName, const QString& ext)
{
    return DelFileExt(QDir::cleanPath(QDir::current().absoluteFilePath(Native(fileName))), ext);
}

QString DelFileExt(const QString& fileName, const QString& ext)
{
    const QString name = Native(fileName);
    if (ext.isEmpty()) {
        const qsizetype dot = ExtensionDot(name);
        return dot < 0 ? name : name.left(dot);
    }
    const QString e = DotExt(ext);
    return name.endsWith(e, Qt::CaseInsensitive) ? name.left(name.size() - e.size()) : name;
}

QString AddFileExt(const QString& fileName, const QString& ext)
{
    const QString name = Native(fileName);
    const QString e = DotExt(ext);
    return name.endsWith(e, Qt::CaseInsensitive) ? name : name + e;
}

QString MakeFilePath(const QString& folder)
{
    const QString f = Native(folder);
    return f.endsWith(u'/') ? f : f + u'/';
}

QString FullFileName(const QString& folder, const QString& fileName, bool nameOnly)
{
    const QString f = Native(folder);
    const QString name = nameOnly ? ExtractFileName(fileName) : Native(fileName);
    return f.isEmpty() || f.endsWith(u'/') ? f + name : f + u'/' + name;
}

QString ConcatPath(const QString& folder, const QString& fileName)
{
    return FullFileName(folder, fileName, false);
}

QString FileNameSlash(const QString& text, bool toBackslash)
{
    QString out = text;
    return toBackslash ? out.replace(u'/', u'\\') : out.replace(u'\\', u'/');
}

QString RelPath(const QString& fileName, const QString& base, bool backslash)
{
    const QChar sep = backslash ? u'\\' : u'/';
    const QString file = FileNameSlash(fileName, backslash);
    const QString folder = FileNameSlash(base, backslash);
    if (IsAbsolute(file, sep) != IsAbsolute(folder, sep)) return file;
    const qsizetype n = RelativeStart(file, folder, sep);
    QString rest = file.mid(n);
    if (rest.startsWith(sep)) rest.remove(0, 1);
    const QString up = QStringLiteral("..") + sep;
    return up.repeated(folder.mid(n).count(sep)) + rest;
}

QString MxGetTempFileName(const QString& prefix)
{
    QTemporaryFile file(MakeFilePath(QDir::tempPath()) + ValidFileName(prefix) +
                        QStringLiteral("XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open()) return {};
    return file.fileName();
}

namespace {

// The name of the file in the folder as it is spelt there, matched without regard to letter case
// (table folders copied from Windows hold "matclasses.cds"); empty when there is none.
QString FileInFolderNoCase(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty()) return QString();
    if (QFileInfo::exists(ConcatPath(folder, name))) return name;
    const QDir dir(Native(folder));
    if (!dir.exists()) return QString();
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return QString();
}

} // namespace

bool GetDBPath(TDBFileDialog& dialog, const QString& folder, bool retry)
{
    // A dialog that found the table before holds its full name; only the name is looked for.
    const QString table = ExtractFileName(dialog.FileName);
    QString spelt;
    const auto existsIn = [&](const QString& dir) {
        spelt = FileInFolderNoCase(dir, table);
        return !spelt.isEmpty();
    };
    bool found = false;
    QString place;
    if (!table.isEmpty()) {
        if (!dialog.InitialDir.isEmpty() && existsIn(dialog.InitialDir)) {
            found = true;
            place = dialog.InitialDir;
        } else {
            place = !folder.isEmpty() && existsIn(folder) ? folder : GetExePath() + QStringLiteral("Daten/");
            found = existsIn(place);
            dialog.InitialDir = found ? place : GetExePath();
        }
    }
    if (found) {
        dialog.FileName = ConcatPath(place, spelt);
        return true;
    }
    if (retry && !table.isEmpty() && existsIn(dialog.InitialDir)) {
        dialog.FileName = ConcatPath(dialog.InitialDir, spelt);
        return true;
    }
    return false;
}

QString FileToString(const QString& fileName)
{
    QFile file(Native(fileName));
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError("Datei \"%1\" kann nicht geöffnet werden. %2", fileName, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseFileError("Datei \"%1\" kann nicht gelesen werden. %2", fileName, file.errorString());
    QStringList lines;
    SetStringListText(lines, MxDecode1252(bytes));
    return StringListText(lines);
}

void StringToFile(const QString& text, const QString& fileName)
{
    QStringList lines;
    SetStringListText(lines, text);
    QString error;
    if (!WriteFileAtomically(Native(fileName), MxEncode1252(StringListText(lines)), error))
        RaiseFileError("Datei \"%1\" kann nicht geschrieben werden. %2", fileName, error);
}
