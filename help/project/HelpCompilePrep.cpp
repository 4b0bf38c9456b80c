/*
 * Changes help sources for a compile and makes the changes reversible. Pages whose checksum
 * differs from a stored baseline can be recognised and given a background attribute, which can be
 * taken out again byte for byte. A project file can be rebuilt from the German one while keeping
 * its own windows. The journal records each such step on disk and must be written before the step
 * itself, because a later repair knows only what is recorded. Once the sources are back in order
 * the journal is dropped; if it is still there, the repair undoes its steps from last to first.
 */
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

// The lines are held without their line ends; the file's own kind is kept beside them so that
// writing back does not change it.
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
    // Only a file without a single CRLF counts as LF; a file mixing both is written back with CRLF
    // throughout.
    if (!all.contains(u"\r\n") && all.contains(u'\n')) text.LineEnd = QStringLiteral("\n");
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The final line end is dropped because joining adds one after every line: "a\r\nb\r\n"
    // becomes "a" and "b" and is written back the same. A file without a final line end gains one.
    if (all.endsWith(u'\n')) all.chop(1);
    // Splitting an empty string would give one empty line, which would then be written as a blank
    // line.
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

// The encoded name is plain ASCII without separators or blanks: "sub\page 1.htm" becomes
// "sub%5Cpage%201.htm". Decoding it gives back the relative name.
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

// Hidden files are included, and the sorting makes the order independent of the file system. An
// empty folder name gives no pages instead of starting a search.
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
    // The trailing blank separates the attribute from what follows it in the tag. As the path is
    // relative to the page, the attribute depends on the page's folder, and removing it takes
    // exactly the bytes that were inserted.
    return "background=\"" + MxEncode1252(rel) + "\" ";
}

// Inserts the attribute after each "<body ", in any case of letters. The blank belongs to the
// search text, so a bare "<body>" stays as it is.
QByteArray MarkPage(const QByteArray& page, const QByteArray& attribute)
{
    static const QByteArray tag("<body ");
    QByteArray out;
    out.reserve(page.size() + attribute.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i + tag.size() <= page.size(); ++i) {
        if (qstrnicmp(page.constData() + i, tag.constData(), tag.size()) != 0) continue;
        // For a page beginning with "<BODY ", i goes from 0 to 6, the six bytes are copied, the
        // attribute follows and copying resumes at 6. The decrement at the end offsets the loop's
        // increment, so no byte is skipped in the search.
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
    // An empty attribute would match everywhere with length zero, and the loop below would never
    // advance.
    if (attribute.isEmpty()) return page;
    QByteArray out;
    qsizetype from = 0;
    // The step is taken in the body: a match jumps over the whole attribute, so copies directly
    // behind one another are all removed.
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
    // The current sum is also the default, so a page with no stored baseline compares equal and
    // counts as unchanged.
    return RegReadInt(cSection, HelpSourceValueName(RelName(sourceDir, page)), sum) != sum;
}

// Afterwards the pages count as unchanged until their contents differ. Values of pages that no
// longer exist are not removed. The result is the number of pages found.
int StoreChecksumBaseline(const QString& sourceDir)
{
    const QStringList pages = TopicPagesBelow(sourceDir);
    for (const QString& page : pages)
        RegWriteInt(cSection, HelpSourceValueName(RelName(sourceDir, page)), CheckSumOfFile(page));
    return static_cast<int>(pages.size());
}

// The number goes before the last suffix and counts from 0: "page.htm" gives "page0.htm", then
// "page1.htm" if that exists. The given name itself is not returned even when it is free.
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
    // When both names mean the same file there is nothing to merge, and only the compiled file's
    // name is set.
    if (QFileInfo(germanFile).absoluteFilePath() != QFileInfo(currentFile).absoluteFilePath()) {
        TTextLines own, german;
        if (!ReadLines(currentFile, own, error) || !ReadLines(germanFile, german, error)) return false;
        QStringList windows;
        const bool hasWindows = FindSection(QStringLiteral("WINDOWS"), own.Lines, windows);
        // Everything, line ends included, comes from the German file; only the windows section is
        // carried over from the current one, and it is appended if it could not be replaced.
        text = german;
        if (hasWindows && !ReplaceSection(QStringLiteral("WINDOWS"), text.Lines, windows))
            text.Lines << QString() << QStringLiteral("[WINDOWS]") << windows;
    } else if (!ReadLines(currentFile, text, error))
        return false;
    if (!compiledFile.isEmpty()) {
        const QString line = QStringLiteral("Compiled File=") + compiledFile;
        bool found = false;
        for (QString& l : text.Lines) {
            // The key is compared without regard to case or blanks around it, so "compiled file =
            // old.chm" is replaced too. Each matching line is changed, whatever section it stands
            // in.
            if (l.section(u'=', 0, 0).trimmed().compare(QStringLiteral("Compiled File"), Qt::CaseInsensitive) == 0) {
                l = line;
                found = true;
            }
        }
        if (!found) {
            qsizetype at = -1;
            // The new line goes directly below the last [OPTIONS] header; without one, a header is
            // put at the top of the file first.
            for (qsizetype i = 0; i < text.Lines.size(); ++i)
                if (text.Lines[i].trimmed().compare(QStringLiteral("[OPTIONS]"), Qt::CaseInsensitive) == 0) at = i;
            if (at < 0) {
                text.Lines.prepend(QStringLiteral("[OPTIONS]"));
                at = 0;
            }
            text.Lines.insert(at + 1, line);
        }
    }
    // The backup has to come before the write, while the file still holds its old contents.
    BackupHelpFile(currentFile);
    return WriteFileAtomically(currentFile, JoinLines(text), error);
}

namespace {

// The repair splits this line like any other, but its first word names no step, so it is passed
// over.
const QByteArray cJournalHead = "pelmora help compile journal 1\n";

// Base64 contains neither blanks nor line feeds, the separators of the journal, so any path or
// file content fits into one field.
QByteArray Field(const QByteArray& bytes)
{
    return bytes.toBase64();
}

// Paths are kept relative to the source folder, so the records still fit after the folder was
// moved.
QString JournalPath(const QString& sourceDir, const QByteArray& field)
{
    return QDir(sourceDir).filePath(QString::fromUtf8(QByteArray::fromBase64(field)));
}

} // namespace

QString THelpCompileJournal::FileName(const QString& sourceDir)
{
    return QDir(sourceDir).filePath(QStringLiteral(".pelhelp-compile"));
}

// The whole journal is written anew for each step, so the file on disk always holds complete
// lines. The first step replaces a journal left by an earlier run, which therefore has to be
// repaired before.
bool THelpCompileJournal::Add(const QByteArray& line, QString& error)
{
    if (FText.isEmpty()) FText = cJournalHead;
    FText += line + '\n';
    return WriteFileAtomically(FileName(FSourceDir), FText, error);
}

bool THelpCompileJournal::Marking(const QString& page, const QByteArray& attribute, QString& error)
{
    return Add("mark " + Field(QDir(FSourceDir).relativeFilePath(page).toUtf8()) + ' ' + Field(attribute), error);
}

bool THelpCompileJournal::Copying(const QString& copy, QString& error)
{
    return Add("copy " + Field(QDir(FSourceDir).relativeFilePath(copy).toUtf8()), error);
}

// Must run before the file is changed, since it stores the bytes it finds. An empty file gives an
// empty last field and is still told apart from a missing one by the word "file".
bool THelpCompileJournal::Rewriting(const QString& file, QString& error)
{
    QByteArray bytes;
    const bool there = QFileInfo::exists(file);
    if (there && !ReadBytes(file, bytes, error)) return false;
    // A file that was not there goes again.
    return Add((there ? "file " : "none ") + Field(QDir(FSourceDir).relativeFilePath(file).toUtf8()) + ' ' +
                   Field(bytes),
               error);
}

void THelpCompileJournal::Done()
{
    // Without a recorded step nothing is deleted, so a journal that another run left stays for the
    // repair.
    if (!FText.isEmpty()) QFile::remove(FileName(FSourceDir));
    FText.clear();
}

// True tells that a "file" record was restored or a "none" record was met, so the caller's view of
// such files may be out of date. It does not tell success: a step that failed shows in the error
// text.
bool THelpCompileJournal::Repair(const QString& sourceDir, QString& error)
{
    const QString journal = FileName(sourceDir);
    QByteArray text;
    if (!QFileInfo::exists(journal) || !ReadBytes(journal, text, error)) return false;
    bool contents = false;
    bool failed = false;
    QList<QByteArray> lines = text.split('\n');
    // Going backwards matters when a file was rewritten twice: the older contents are restored
    // last and remain.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const QList<QByteArray> f = it->split(' ');
        if (f.size() < 2) continue;
        const QString path = JournalPath(sourceDir, f[1]);
        QString stepError;
        bool ok = true;
        if (f[0] == "mark" && f.size() == 3) {
            QByteArray bytes;
            // A page the compile had not reached yet is as it was.
            if (QFileInfo::exists(path) && ReadBytes(path, bytes, stepError)) {
                const QByteArray plain = UnmarkPage(bytes, QByteArray::fromBase64(f[2]));
                // A page without the attribute is not written again, so its time stays.
                ok = plain == bytes || WriteFileAtomically(path, plain, stepError);
            }
        } else if (f[0] == "copy") {
            // A file already gone counts as done, so the repair can be run again after it was cut
            // short.
            ok = !QFileInfo::exists(path) || QFile::remove(path);
            if (!ok) stepError = path;
        } else if (f[0] == "file" && f.size() == 3) {
            ok = WriteFileAtomically(path, QByteArray::fromBase64(f[2]), stepError);
            contents = contents || ok;
        } else if (f[0] == "none") {
            ok = !QFileInfo::exists(path) || QFile::remove(path);
            contents = true;
        }
        if (!ok) {
            failed = true;
            error = stepError.isEmpty() ? path : stepError;
        }
    }
    // After a failed step the journal stays, and the next repair goes through all steps again.
    if (!failed) QFile::remove(journal);
    return contents;
}
