/*
 * Turns an HTML Help project into the text of a Qt help project and has an external generator
 * build the compiled help from it. A compile object first builds the XML from the project,
 * contents and index files, writes it to a temporary file beside the sources and hands that file
 * to the generator step. The generator writes under a temporary name next to the target, which is
 * replaced only after a successful run. References are checked against the disk on the way, so
 * missing pages drop out instead of stopping the build. Failures from reading the project onwards
 * end up in the result's log and in the log file.
 */
#include "help/project/HelpCompile.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/UiService.h"
#include "help/project/HelpProjectFile.h"
#include "help/project/HelpSitemap.h"
#include "help/runtime/HlpFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A help name ("\" between folders) as the Qt help project has it.
QString Ref(const QString& helpName)
{
    return FileNameSlash(helpName, false);
}

// A file that cannot be read counts as empty text, so a missing contents or index file leaves its
// part of the help without entries and does not fail the build.
QString ReadText(const QString& path)
{
    QString text;
    return ReadHelpText(ResolveHelpFile(path), text) ? text : QString();
}

// The file as spelt on disk below the folder; empty when it is not there.
QString OnDisk(const QString& folder, const QString& helpName)
{
    const QString found = ResolveHelpFile(folder + Ref(helpName));
    return found.isEmpty() ? QString() : RelPath(found, folder, false);
}

// Walks depth first from one file through the pages it refers to. The list is both the result and
// the record of what was visited: a name goes in before its references are followed, so two pages
// that link to each other end the recursion instead of looping.
void AddWithReferences(const QString& folder, const QString& helpName, QStringList& files)
{
    const QString name = OnDisk(folder, helpName);
    // Names are compared as spelt on disk, so different spellings of one file count once. A path
    // starting with "../" lies outside the project folder and is left out.
    if (name.isEmpty() || name.startsWith(QStringLiteral("../")) || files.contains(name)) return;
    files << name;
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix != QLatin1String("htm") && suffix != QLatin1String("html")) return;
    // QFileInfo gives "." as the path of a page directly in the project folder, which becomes an
    // empty folder name here; "sub/page.htm" gives "sub".
    const QString topicFolder = FileNameSlash(QFileInfo(name).path() == QLatin1String(".") ? QString()
                                                                                          : QFileInfo(name).path(),
                                              true);
    for (const QString& ref : TopicReferences(ReadText(folder + name), topicFolder)) {
        if (ref.contains(u':')) continue; // another scheme: not a file of the help
        // The part after "#" names a place within the page, so "topic.htm#part" is followed as
        // "topic.htm".
        AddWithReferences(folder, ref.section(u'#', 0, 0), files);
    }
}

// Children are written before their parent's element is closed, so the nesting of the sections
// mirrors that of the contents file. An entry without a file on disk, such as a plain heading,
// still gets its section and points to the fallback page.
void WriteToc(QXmlStreamWriter& xml, const std::vector<TSitemapEntry>& entries, const QString& folder,
              const QString& fallback)
{
    for (const TSitemapEntry& e : entries) {
        xml.writeStartElement(QStringLiteral("section"));
        xml.writeAttribute(QStringLiteral("title"), e.Title);
        const QString ref = OnDisk(folder, e.File);
        xml.writeAttribute(QStringLiteral("ref"), ref.isEmpty() ? fallback : ref);
        WriteToc(xml, e.Children, folder, fallback);
        xml.writeEndElement();
    }
}

// Unlike the contents, the keywords come out as a flat list: the children follow their parent as
// siblings. An entry without title or existing file is left out, but its children are still
// visited.
void WriteKeywords(QXmlStreamWriter& xml, const std::vector<TSitemapEntry>& entries, const QString& folder)
{
    for (const TSitemapEntry& e : entries) {
        const QString ref = OnDisk(folder, e.File);
        if (!ref.isEmpty() && !e.Title.isEmpty()) {
            xml.writeEmptyElement(QStringLiteral("keyword"));
            xml.writeAttribute(QStringLiteral("name"), e.Title);
            xml.writeAttribute(QStringLiteral("ref"), ref);
        }
        WriteKeywords(xml, e.Children, folder);
    }
}

// A file named in the project's options wins; otherwise the project's own name is used, so
// "manual" with ".hhc" gives "manual.hhc" in the project folder.
QString SitemapPath(const QString& folder, const QString& option, const QString& project, const char* ext)
{
    return folder + Ref(option.isEmpty() ? project + QLatin1String(ext) : option);
}

} // namespace

int HelpLanguageOfProject(const QString& hhpPath)
{
    // Looks at the folder above the one holding the project: "/x/Help/Manual/manual.hhp" splits
    // into "", "x", "Help" and "Manual", and the last but one is "Help", so the result is 1. A
    // project lying directly in "Help" does not count, and the comparison is case sensitive.
    const QStringList parts = QDir::cleanPath(QFileInfo(hhpPath).absolutePath()).split(u'/');
    return parts.size() >= 2 && parts[parts.size() - 2] == QLatin1String("Help") ? 1 : 0;
}

QString HelpNamespacePart(const QString& text)
{
    QString out;
    // Letters outside ASCII are replaced as well: "Über uns" becomes "_ber_uns".
    for (const QChar c : text)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' ? c : u'_';
    return out.isEmpty() ? QStringLiteral("_") : out;
}

// Only an unreadable project file makes this fail, and then the text passed in stays as it was.
// Missing topics, contents or index files are passed over without a message.
bool BuildQhp(const QString& hhpPath, int language, QString& qhp, QString& error)
{
    QStringList lines;
    if (!ReadHhpLines(hhpPath, lines, error)) return false;
    const THhpContent project = ReadHhpContent(lines);
    const QString folder = QFileInfo(hhpPath).absolutePath() + u'/';
    const QString name = QFileInfo(hhpPath).completeBaseName();
    // Empty when the project names no default topic that exists; contents entries without a page
    // then get an empty reference.
    const QString defaultTopic = OnDisk(folder, project.Options.DefaultTopic);

    // The writer appends to the string, so text from an earlier call has to go first.
    qhp.clear();
    QXmlStreamWriter xml(&qhp);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("QtHelpProject"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    // Any language other than 1 gets the German ending. A project "My Guide" has "My_Guide" as its
    // part of the namespace, followed by ".en" for language 1.
    xml.writeTextElement(QStringLiteral("namespace"), QStringLiteral("de.pelmora.help.") + HelpNamespacePart(name) +
                                                          (language == 1 ? QStringLiteral(".en") : QStringLiteral(".de")));
    xml.writeTextElement(QStringLiteral("virtualFolder"), HelpNamespacePart(name));
    xml.writeStartElement(QStringLiteral("filterSection"));

    xml.writeStartElement(QStringLiteral("toc"));
    const QString contents = ReadText(SitemapPath(folder, project.Options.ContentsFile, name, ".hhc"));
    WriteToc(xml, ReadSitemap(contents), folder, defaultTopic);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("keywords"));
    WriteKeywords(xml, ReadSitemap(ReadText(SitemapPath(folder, project.Options.IndexFile, name, ".hhk"))), folder);
    for (const THhpMapEntry& e : project.Map) {
        // The alias is looked up under the entry's text without its first eight characters and
        // surrounding blanks. An entry whose alias file is not on disk gets no keyword.
        const QString ref = OnDisk(folder, AliasFileOf(project.Alias, e.Text.mid(8).trimmed()));
        if (ref.isEmpty()) continue;
        xml.writeEmptyElement(QStringLiteral("keyword"));
        // The id is written in decimal, so a map entry with the id 100 is found under "ctx:100".
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("ctx:") + QString::number(e.Id));
        xml.writeAttribute(QStringLiteral("ref"), ref);
    }
    xml.writeEndElement();

    // One list serves the default topic and all project files, so a page reached by several ways
    // is listed once.
    QStringList files;
    if (!defaultTopic.isEmpty()) AddWithReferences(folder, defaultTopic, files);
    for (const QString& f : project.Files) AddWithReferences(folder, f, files);
    xml.writeStartElement(QStringLiteral("files"));
    for (const QString& f : files) xml.writeTextElement(QStringLiteral("file"), f);
    xml.writeEndElement();

    xml.writeEndElement(); // filterSection
    xml.writeEndElement(); // QtHelpProject
    xml.writeEndDocument();
    return true;
}

QString THelpCompiler::GeneratorProgram()
{
    // The environment is asked at each call and wins over the path set at build time. Without
    // either, the bare program name is left to the search path.
    const QString own = qEnvironmentVariable("PEL_QHELPGENERATOR");
    if (!own.isEmpty()) return own;
#ifdef PEL_QHELPGENERATOR
    return QStringLiteral(PEL_QHELPGENERATOR);
#else
    return QStringLiteral("qhelpgenerator");
#endif
}

namespace {

QString LogPath(const QString& qchPath)
{
    return QFileInfo(qchPath).absolutePath() + QStringLiteral("/compile.log");
}

// Every way out of a compile passes through here, so early failures leave a log file too. If the
// log cannot be written, the result is not affected and still carries the text.
THelpCompileResult Finished(THelpCompileResult result, const QString& qchPath, const QString& text)
{
    result.Log += text;
    QString ignored;
    WriteFileAtomically(LogPath(qchPath), result.Log.toUtf8(), ignored);
    return result;
}

} // namespace

namespace {

// The generator's output beside the compiled help, renamed over it when complete: a compile that dies leaves
// the old help whole. SQLite, which writes the help, may leave a journal beside it.
const QString cOutputMark = QStringLiteral(".pelhelp-");

// Has to match the template used for the output file: for "help.qch" it finds
// ".help.qch.pelhelp-a1B2c3" and the same name with "-journal". The target's name is part of the
// pattern, so the leftovers of other helps in the folder stay.
QRegularExpression OutputPattern(const QFileInfo& target)
{
    return QRegularExpression(QStringLiteral("^\\.%1%2[A-Za-z0-9]{6}(-journal|-wal|-shm)?$")
                                  .arg(QRegularExpression::escape(target.fileName()),
                                       QRegularExpression::escape(cOutputMark)));
}

// The project file the compile writes beside the sources.
const QRegularExpression cProjectPattern(QStringLiteral("^\\.pelhelp-[A-Za-z0-9]{6}\\.qhp$"));

void RemoveStale(const QString& folder, const QRegularExpression& name)
{
    for (const QString& stale : StaleTemporaryFiles(folder, name)) QFile::remove(stale);
}

bool SyncFile(const QString& path)
{
    // The generator wrote the file in another process; fsync works on the file rather than on the
    // descriptor's own writes, so opening it again for reading is enough.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // The close comes first in the expression, so the descriptor is released even when the sync
    // failed.
    return ::close(fd) == 0 && ok;
}

} // namespace

THelpCompileResult THelpCompiler::CompileQhp(const QString& qhpPath, const QString& qchPath)
{
    THelpCompileResult result;
    // The file system's times may be coarse: a result must be newer than a second before the start.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    // Made absolute because the generator runs in the folder of the project file, where a relative
    // output path would point elsewhere.
    const QFileInfo target(QFileInfo(qchPath).absoluteFilePath());
    QDir().mkpath(target.absolutePath());
    RemoveStale(target.absolutePath(), OutputPattern(target));
    // Lies in the target's folder so that the rename stays within one file system and replaces the
    // old help in one step. When the compile fails, the destructor of the temporary file removes
    // it.
    QTemporaryFile output(target.absolutePath() + u'/' + u'.' + target.fileName() + cOutputMark + QStringLiteral("XXXXXX"));
    if (!output.open()) return Finished(result, qchPath, output.errorString() + u'\n');
    output.close(); // the generator replaces it; the name is ours until the rename
    const QString outputPath = output.fileName();
    QProcess generator;
    generator.setWorkingDirectory(QFileInfo(qhpPath).absolutePath());
    generator.setProcessChannelMode(QProcess::MergedChannels);
    generator.start(GeneratorProgram(), {qhpPath, QStringLiteral("-o"), outputPath});
    // After 30 seconds without a start the compile gives up; the exit status then keeps its
    // initial -1.
    if (!generator.waitForStarted(30000)) return Finished(result, qchPath, generator.errorString() + u'\n');
    // The caller's windows stay responsive and repaint while the generator runs.
    while (!generator.waitForFinished(100)) {
        // The wait also returns false when there is no running process left, not only after its
        // 100 ms; without this check the loop might not end.
        if (generator.state() == QProcess::NotRunning) break;
        UiService().ProcessEvents();
    }
    // A crashed generator has no usable exit code and is reported as -1, like one that never
    // started.
    result.ExitStatus = generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
    QString log = QString::fromLocal8Bit(generator.readAll());
    const QFileInfo made(outputPath);
    // The temporary file exists, empty, before the generator runs, so its mere presence proves
    // nothing; only a size above zero shows output.
    if (result.ExitStatus == 0 && made.isFile() && made.size() > 0) {
        // The contents are forced to disk before the name changes, so that a system failure does
        // not leave the target's name on a half-written file.
        if (!SyncFile(outputPath) ||
            ::rename(QFile::encodeName(outputPath).constData(), QFile::encodeName(target.filePath()).constData()) != 0)
            log += QString::fromLocal8Bit(std::strerror(errno)) + u'\n';
    }
    for (const char* journal : {"-journal", "-wal", "-shm"}) QFile::remove(outputPath + QLatin1String(journal));
    const QFileInfo built(target.filePath());
    // The rename keeps the time at which the file was written. With a start at 12:00:05.4 the
    // limit is 12:00:04.4, so a file stamped 12:00:05.0 by a file system with whole seconds still
    // counts as new.
    result.Built = result.ExitStatus == 0 && built.isFile() && built.lastModified() >= start;
    return Finished(result, qchPath, log);
}

THelpCompileResult THelpCompiler::Compile() const
{
    QString qhp, error;
    // A negative language means none was set, and the project's folder decides.
    if (!BuildQhp(FProject, FLanguage < 0 ? HelpLanguageOfProject(FProject) : FLanguage, qhp, error))
        return Finished(THelpCompileResult(), FOutput, error + u'\n');
    // Beside the sources, whose names it gives relative to itself, under a name of its own; those an earlier
    // compile left when it died go first.
    const QString sources = QFileInfo(FProject).absolutePath();
    RemoveStale(sources, cProjectPattern);
    // The name has to fit the pattern for stale project files above, or leftovers would not be
    // found by the next compile.
    QTemporaryFile qhpFile(sources + QStringLiteral("/.pelhelp-XXXXXX.qhp"));
    // The generator opens the file by name, so the text must have left the buffer before it
    // starts.
    if (!qhpFile.open() || qhpFile.write(qhp.toUtf8()) < 0 || !qhpFile.flush())
        return Finished(THelpCompileResult(), FOutput, qhpFile.errorString() + u'\n');
    // The temporary file is deleted when its object goes out of scope, which is after the
    // generator has finished.
    return CompileQhp(qhpFile.fileName(), FOutput);
}

THelpCompileResult CompileHelpProject(const QString& hhpPath, const QString& qchPath)
{
    return THelpCompiler(hhpPath, qchPath).Compile();
}
