#include "help/project/HelpCompilePrep.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/text/StrFuncIni.h"
#include "help/project/HelpFileStreams.h"
#include "help/runtime/HlpFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString cSection = QStringLiteral("HelpSource");

QString RelName(const QString& sourceDir, const QString& page)
{
    return RelPath(page, sourceDir, true);
}

bool ReadBytes(const QString& path, QByteArray& bytes, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    bytes = f.readAll();
    return true;
}

struct TTextLines
{
    QStringList Lines;
    QString LineEnd = QStringLiteral("\r\n");
};

bool ReadLines(const QString& path, TTextLines& text, QString& error)
{
    QByteArray bytes;
    if (!ReadBytes(path, bytes, error)) return false;
    QString all = MxDecode1252(bytes);
    if (!all.contains(u"\r\n") && all.contains(u'\n')) text.LineEnd = QStringLiteral("\n");
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (all.endsWith(u'\n')) all.chop(1);
    text.Lines = all.isEmpty() ? QStringList() : all.split(u'\n');
    return true;
}

QByteArray JoinLines(const TTextLines& text)
{
    QString all;
    for (const QString& line : text.Lines) all += line + text.LineEnd;
    return MxEncode1252(all);
}

} // namespace

QString HelpSourceValueName(const QString& relName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(relName));
}

QString HelpSourceRelName(const QString& valueName)
{
    return QUrl::fromPercentEncoding(valueName.toLatin1());
}

bool IsTopicPage(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive) ||
           fileName.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
}

QStringList TopicPagesBelow(const QString& folder)
{
    QStringList pages;
    if (folder.isEmpty()) return pages;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (IsTopicPage(path)) pages << QDir::cleanPath(path);
    }
    pages.sort();
    return pages;
}

QByteArray ChangeMarkAttribute(const QString& sourceDir, const QString& page)
{
    // "/" rather than "\": the viewer resolves only the former.
    const QString mark = QDir::cleanPath(sourceDir + QStringLiteral("/images/modifiziert.gif"));
    const QString rel = RelPath(mark, QFileInfo(page).absolutePath() + u'/', false);
    return "background=\"" + MxEncode1252(rel) + "\" ";
}

QByteArray MarkPage(const QByteArray& page, const QByteArray& attribute)
{
    static const QByteArray tag("<body ");
    QByteArray out;
    out.reserve(page.size() + attribute.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i + tag.size() <= page.size(); ++i) {
        if (qstrnicmp(page.constData() + i, tag.constData(), tag.size()) != 0) continue;
        i += tag.size();
        out += page.mid(from, i - from);
        out += attribute;
        from = i;
        --i;
    }
    out += page.mid(from);
    return out;
}

QByteArray UnmarkPage(const QByteArray& page, const QByteArray& attribute)
{
    if (attribute.isEmpty()) return page;
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype i = 0; i + attribute.size() <= page.size();) {
        if (qstrnicmp(page.constData() + i, attribute.constData(), attribute.size()) == 0) {
            out += page.mid(from, i - from);
            i += attribute.size();
            from = i;
        } else
            ++i;
    }
    out += page.mid(from);
    return out;
}

bool PageChangedSinceBaseline(const QString& sourceDir, const QString& page)
{
    const int sum = CheckSumOfFile(page);
    return RegReadInt(cSection, HelpSourceValueName(RelName(sourceDir, page)), sum) != sum;
}

int StoreChecksumBaseline(const QString& sourceDir)
{
    const QStringList pages = TopicPagesBelow(sourceDir);
    for (const QString& page : pages)
        RegWriteInt(cSection, HelpSourceValueName(RelName(sourceDir, page)), CheckSumOfFile(page));
    return static_cast<int>(pages.size());
}

QString FindNewFileName(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString stem = path.left(path.size() - suffix.size());
    for (int i = 0;; ++i) {
        const QString candidate = stem + QString::number(i) + suffix;
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

bool PatchProjectFile(const QString& germanFile, const QString& currentFile, const QString& compiledFile,
                      QString& error)
{
    TTextLines text;
    if (QFileInfo(germanFile).absoluteFilePath() != QFileInfo(currentFile).absoluteFilePath()) {
        TTextLines own, german;
        if (!ReadLines(currentFile, own, error) || !ReadLines(germanFile, german, error)) return false;
        QStringList windows;
        const bool hasWindows = FindSection(QStringLiteral("WINDOWS"), own.Lines, windows);
        text = german;
        if (hasWindows && !ReplaceSection(QStringLiteral("WINDOWS"), text.Lines, windows))
            text.Lines << QString() << QStringLiteral("[WINDOWS]") << windows;
    } else if (!ReadLines(currentFile, text, error))
        return false;
    if (!compiledFile.isEmpty()) {
        const QString line = QStringLiteral("Compiled File=") + compiledFile;
        bool found = false;
        for (QString& l : text.Lines) {
            if (l.section(u'=', 0, 0).trimmed().compare(QStringLiteral("Compiled File"), Qt::CaseInsensitive) == 0) {
                l = line;
                found = true;
            }
        }
        if (!found) {
            qsizetype at = -1;
            for (qsizetype i = 0; i < text.Lines.size(); ++i)
                if (text.Lines[i].trimmed().compare(QStringLiteral("[OPTIONS]"), Qt::CaseInsensitive) == 0) at = i;
            if (at < 0) {
                text.Lines.prepend(QStringLiteral("[OPTIONS]"));
                at = 0;
            }
            text.Lines.insert(at + 1, line);
        }
    }
    BackupHelpFile(currentFile);
    return WriteFileAtomically(currentFile, JoinLines(text), error);
}
