#include "help/project/ui/HelpTopic.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/runtime/HelpEditing.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString SourceDir()
{
    return HlpInfos().HlpSourceDir(-1);
}

bool IsFile(const QString& path)
{
    return !path.isEmpty() && !ResolveHelpFile(path).isEmpty();
}

// The name as a script string's content: quotes and backslashes escaped, and "<" too, so that no name can
// end the script.
QString ScriptString(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'' || c == u'"') out += u'\\';
        if (c == u'<') {
            out += QStringLiteral("\\x3C");
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

MX_DEFINE_CLASS(THelpTopic, "THelpTopic", TObject)

THelpTopic::THelpTopic(QObject* owner)
    : QObject(owner), FTitle(Translate("Neuer Eintrag")), FHlpProj(qobject_cast<THelpProject*>(owner))
{
}

void THelpTopic::SetTitle(const QString& title)
{
    if (title == FTitle) return;
    FTitle = title;
    Changed();
}

void THelpTopic::SetIsExternal(bool external)
{
    if (external == FIsExternal) return;
    FIsExternal = external;
    if (!FHlpProj) return;
    Changed();
    if (external) ExcludeFile();
    else IncludeFile();
}

QString THelpTopic::FN() const
{
    return QFileInfo(FileNameSlash(FFileName, false)).fileName();
}

void THelpTopic::SetFNPath(const QString& path)
{
    if (path == FFileName) return;
    FFileName = path.isEmpty() ? path : SourceDir() + FileNameSlash(HlpInfos().RelToSourceDir(path, false), false);
    Changed();
}

QString THelpTopic::RelFN() const
{
    return FFileName.isEmpty() ? QString() : HlpInfos().RelToSourceDir(FFileName, true);
}

void THelpTopic::SetRelFN(const QString& relative)
{
    SetFNPath(relative.isEmpty() ? QString() : SourceDir() + FileNameSlash(relative, false));
}

QString THelpTopic::htmlFNPath() const
{
    return FIsExternal ? HTMLFNExternal(FFileName) : FFileName;
}

QString THelpTopic::RelhtmlFN() const
{
    return FIsExternal ? HTMLFNExternal(RelFN()) : RelFN();
}

void THelpTopic::Assign(const THelpTopic& source)
{
    SetHlpProj(source.HelpProject());
    SetTitle(source.Title());
    SetIsExternal(source.IsExternal());
    SetFNPath(source.FNPath());
}

void THelpTopic::CalculateIsExternal()
{
    const QString marker = QStringLiteral("Extern_");
    if (FN().contains(marker)) {
        QString path = FFileName;
        path.remove(path.indexOf(marker), marker.size());
        path.chop(4);
        SetFNPath(path);
        SetIsExternal(true);
        return;
    }
    const QString rel = RelFN();
    const bool external = !rel.isEmpty() && IsFile(FFileName) && FHlpProj && FHlpProj->IndexOfFile(rel) == -1 &&
                          IsFile(HTMLFNExternal(FFileName));
    SetIsExternal(external);
}

QString THelpTopic::WrapperPageText(const QString& relativeFile)
{
    const QStringList lines = {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<script language=\"JScript\">"),
        QStringLiteral("function parser(fn) {"),
        QStringLiteral("  var X, Y, sl, a, ra, link;"),
        QStringLiteral("  ra = /:/;"),
        QStringLiteral("  a = location.href.search(ra);"),
        QStringLiteral("  if (a == 2)"),
        QStringLiteral("    X = 14;"),
        QStringLiteral("  else"),
        QStringLiteral("    X = 7;"),
        QStringLiteral("  sl = \"\\\\\";"),
        QStringLiteral("  Y = location.href.lastIndexOf(sl) + 1;"),
        QStringLiteral("  link = 'file:///' + location.href.substring(X, Y) + fn;"),
        QStringLiteral("  location.href = link;"),
        QStringLiteral("}"),
        QStringLiteral("parser('") + ScriptString(relativeFile) + QStringLiteral("')"),
        QStringLiteral("</script>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void THelpTopic::ExcludeFile()
{
    if (CanEditHelp()) {
        QString error;
        static bool reported = false;
        if (!WriteFileAtomically(FileNameSlash(htmlFNPath(), false), MxEncode1252(WrapperPageText(RelFN())), error))
            ReportHelpSaveFailure(reported, htmlFNPath(), error);
    }
    if (!FHlpProj) return;
    FHlpProj->AddFile(RelhtmlFN(), false);
    FHlpProj->DelFile(RelFN());
}

void THelpTopic::IncludeFile()
{
    const QString wrapper = ResolveHelpFile(HTMLFNExternal(FFileName));
    if (!wrapper.isEmpty() && CanEditHelp()) QFile::remove(wrapper);
    if (FHlpProj) FHlpProj->AddFile(RelFN(), true);
}

void THelpTopic::Changed()
{
    if (FHlpProj) FHlpProj->TopicChanged(this);
}
