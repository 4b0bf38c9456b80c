#include "help/runtime/HlpFiles.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/Paths.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/text/StrFuncHtml.h"
#include "foundation/text/StrFuncMarkup.h"
#include "foundation/ui/KelDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString cHtm = QStringLiteral(".htm");
const QString cCommon = QStringLiteral("Common");

bool EndsWithHtm(const QString& name)
{
    return name.endsWith(cHtm, Qt::CaseInsensitive);
}

QString ToFileSystem(const QString& helpName)
{
    return FileNameSlash(helpName, false);
}

struct TSession
{
    std::function<QDateTime()> Clock;
    QString BackupDir;
};

TSession& Session()
{
    static TSession session;
    return session;
}

QDateTime Now()
{
    return Session().Clock ? Session().Clock() : QDateTime::currentDateTime();
}

QString TimeText(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
}

// Inside the folder after "." and ".." are resolved.
bool LiesBelow(const QString& path, const QString& folder)
{
    const QString base = QDir::cleanPath(folder) + u'/';
    return QDir::cleanPath(path).startsWith(base);
}

} // namespace

int HlpActLangId()
{
    return Translate(QStringLiteral("Hilfe\\")) == QStringLiteral("Hilfe\\") ? 0 : 1;
}

namespace {

QString LanguageFolder(int language, const char* current, const char* german, const char* other)
{
    QString folder;
    switch (language) {
    case -1: folder = Translate(QString::fromLatin1(current)); break;
    case 0: folder = QString::fromLatin1(german); break;
    case 1: folder = QString::fromLatin1(other); break;
    default: return QString();
    }
    return GetExePath() + ToFileSystem(folder);
}

} // namespace

QString HlpFolder(int language)
{
    return LanguageFolder(language, "Hilfe\\", "Hilfe\\", "Help\\");
}

QString HlpSourceFolder(int language)
{
    return LanguageFolder(language, "Hilfe\\Source\\", "Hilfe\\Source\\", "Help\\Source\\");
}

QString TopicFNOfName(const QString& name)
{
    return EndsWithHtm(name) ? name : name + cHtm;
}

QString TopicFNOfBase(const QString& baseName, int switchIndex, const THlpDependence& dependence)
{
    if (baseName.isEmpty()) return QString();
    QString fn = TopicFNOfName(ConvertToFN(baseName));
    if (switchIndex >= 0) fn = fn.left(fn.size() - cHtm.size()) + QStringLiteral("_index%1.htm").arg(switchIndex);
    if (dependence.IsSet())
        fn = fn.left(fn.size() - cHtm.size()) +
             QStringLiteral("_%1_index%2.htm").arg(dependence.DepSwitch).arg(dependence.DepSwitchIndex);
    return fn;
}

QString TopicRelPath(const QString& source, const QString& topicFN, const QString& subfolder)
{
    if (subfolder.isEmpty()) return cCommon;
    if (!ResolveHelpFile(source + ToFileSystem(JoinHelpPath(subfolder, topicFN))).isEmpty()) return subfolder;
    if (!ResolveHelpFile(source + ToFileSystem(JoinHelpPath(cCommon, topicFN))).isEmpty()) return cCommon;
    return subfolder;
}

QString JoinHelpPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) return name;
    if (folder.endsWith(u'\\') || folder.endsWith(u'/')) return folder + name;
    return folder + u'\\' + name;
}

QString ResolveHelpFile(const QString& path)
{
    if (path.isEmpty()) return QString();
    if (QFileInfo(path).isFile()) return path;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString exact = QDir(current).filePath(parts[i]);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries =
            QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
            return e.compare(parts[i], Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end()) return QString();
        current = QDir(current).filePath(*match);
    }
    return QFileInfo(current).isFile() ? current : QString();
}

bool ReadHelpText(const QString& path, QString& text)
{
    QFile f(ResolveHelpFile(path));
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
    text = MxDecode1252(f.readAll());
    return true;
}

QString HTMLTitleOfText(const QString& text)
{
    return HTMLTextTagContent(text, QStringLiteral("title"), QString(), 1);
}

QString HTMLBannerOfText(const QString& text, bool plainText)
{
    QString banner = HTMLTextTagContent(text, QStringLiteral("p"), QStringLiteral("banner"), 1);
    if (!plainText) return banner;
    banner = TrimStr(banner, QStringList{QStringLiteral("\n"), QStringLiteral("\r")});
    banner = DelHTMLTags(HtmlToPlainGreek(banner));
    return HTMLReplaceSpecChars(banner, true, false, false, cCodePageWestern);
}

namespace {

bool ReadTopic(const QString& fileName, QString& text)
{
    if (fileName.isEmpty()) return false;
    const QString direct = ToFileSystem(fileName);
    if (QFileInfo(direct).isFile()) return ReadHelpText(direct, text);
    return ReadHelpText(HlpSourceFolder(-1) + direct, text);
}

} // namespace

QString HTMLTitle(const QString& fileName)
{
    QString text;
    return ReadTopic(fileName, text) ? HTMLTitleOfText(text) : QString();
}

QString HTMLBanner(const QString& fileName, bool plainText)
{
    QString text;
    return ReadTopic(fileName, text) ? HTMLBannerOfText(text, plainText) : QString();
}

QString HTMLFNExternal(const QString& fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u'/'));
    return fileName.left(slash + 1) + QStringLiteral("Extern_") + fileName.mid(slash + 1) + cHtm;
}

QStringList TopicReferences(const QString& text, const QString& topicFolder)
{
    QStringList refs;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'<', pos);
        if (open < 0) break;
        const qsizetype close = text.indexOf(u'>', open);
        if (close < 0) break;
        pos = close + 1;
        QString name;
        QStringList names;
        QStringList values;
        bool endTag = false;
        DecryptHTMLToken(text.mid(open, close - open + 1), name, names, endTag, nullptr, values);
        if (endTag) continue;
        QString attribute;
        if (name == QStringLiteral("a") || name == QStringLiteral("link"))
            attribute = QStringLiteral("href");
        else if (name == QStringLiteral("img"))
            attribute = QStringLiteral("src");
        else
            continue;
        const qsizetype i = names.indexOf(attribute);
        if (i < 0 || i >= values.size()) continue;
        QString value = values[i];
        if (value.startsWith(QStringLiteral("mk:"))) continue;
        if (value.startsWith(QStringLiteral("../")) || value.startsWith(QStringLiteral("..\\")))
            value = value.mid(3);
        else
            value = JoinHelpPath(topicFolder, value);
        refs << FileNameSlash(value, true);
    }
    return refs;
}

void GetDependedFiles(QStringList& list, const QString& fileName)
{
    const QString source = HlpSourceFolder(-1);
    QString topic = ToFileSystem(fileName);
    if (QDir::isAbsolutePath(topic)) topic = RelPath(topic, source, false);
    // Each page is added before it is read, so every page is read once.
    QStringList pending{FileNameSlash(topic, true)};
    while (!pending.isEmpty()) {
        const QString page = pending.takeFirst();
        const QString path = source + ToFileSystem(page);
        QString text;
        if (!LiesBelow(path, source) || !ReadHelpText(path, text)) continue;
        const qsizetype slash = page.lastIndexOf(u'\\');
        const QString folder = slash < 0 ? QString() : page.left(slash);
        for (const QString& ref : TopicReferences(text, folder)) {
            if (list.contains(ref, Qt::CaseInsensitive)) continue;
            list << ref;
            if (EndsWithHtm(ref)) pending << ref;
        }
    }
}

QString HelpUserDataDir()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return GetExePath();
    return data + u'/' + cCompanyName + u'/' + cProgNameVersion + u'/';
}

QString GetHelpBackupDir()
{
    TSession& s = Session();
    if (s.BackupDir.isEmpty())
        s.BackupDir = HelpUserDataDir() + QStringLiteral("Hilfe-Backups/Session ") + TimeText(Now()) + u'/';
    QDir().mkpath(s.BackupDir);
    return s.BackupDir;
}

bool BackupHelpFile(const QString& fileName)
{
    QFile source(ResolveHelpFile(ToFileSystem(fileName)));
    if (source.fileName().isEmpty() || !source.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = source.readAll();
    const QFileInfo info(source.fileName());
    const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString stem = GetHelpBackupDir() + info.completeBaseName() + u' ' + TimeText(Now());
    QString target = stem + ext;
    for (int n = 1; QFileInfo::exists(target); ++n) target = stem + QString::number(n) + ext;
    QString error;
    return WriteFileAtomically(target, bytes, error);
}

bool AppendSessionLog(const QString& fileName, const QString& text, bool atMarker)
{
    const QString path = GetHelpBackupDir() + QFileInfo(ToFileSystem(fileName)).fileName();
    QString log;
    if (!QFileInfo(path).isFile() || !ReadHelpText(path, log)) return false;
    static const QString marker = QStringLiteral("<!-- Append Here -->");
    const qsizetype at = atMarker ? log.indexOf(marker) : -1;
    if (at >= 0)
        log.insert(at, text);
    else
        log += text;
    QString error;
    return WriteFileAtomically(path, MxEncode1252(log), error);
}

void SetHelpSessionClock(std::function<QDateTime()> clock)
{
    Session().Clock = std::move(clock);
}

void ResetHelpSession()
{
    Session().BackupDir.clear();
}
