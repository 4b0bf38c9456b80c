/*
 * Answers requests for a context id, a topic, a keyword or the contents by turning each into a
 * page address and showing it in the help window. Each request first runs Open, which finds the
 * help anew, prefers the compiled file over the sources, and sets the namespace, folder and
 * project that the address is then built from. The collection is shared with other users of the
 * engine, so the window has to let go of the engine before CloseAll releases it.
 */
#include "help/viewer/ui/QtHelpViewer.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/project/HelpProjectFile.h"
#include "help/runtime/HlpFiles.h"
#include "help/viewer/ui/HelpCollection.h"
#include "help/viewer/ui/HelpViewerWindow.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QStandardPaths>

namespace {

void ReportDamaged(const QString& file)
{
    KelMessageDlg(MxFormat(Translate("Die Hilfedatei %s ist fehlerhaft oder beschaedigt."), {file}), mtError,
                  MsgButtons({mbOK}), 0);
}

// A project that cannot be read gives empty content, and Open then falls back to names derived
// from the file.
THhpContent ProjectContent(const QString& hhp)
{
    QStringList lines;
    QString error;
    if (hhp.isEmpty() || !ReadHhpLines(hhp, lines, error)) return THhpContent();
    try {
        return ReadHhpContent(lines);
    } catch (const EMxException&) {
        // When the full reading throws, the alias and map sections are still taken from the raw
        // lines, so context ids can be resolved; the options keep their defaults.
        THhpContent content;
        content.Alias = HhpSection(lines, QStringLiteral("ALIAS"));
        for (const QString& l : HhpSection(lines, QStringLiteral("MAP"))) content.Map.push_back(ReadHhpMapLine(l));
        return content;
    }
}

// An id may stand in the map more than once: an entry whose text has no alias is passed over, and
// the first one that leads to a file wins.
QString FileOfId(const THhpContent& project, int id)
{
    for (const THhpMapEntry& e : project.Map) {
        if (e.Id != id) continue;
        const QString file = AliasFileOf(project.Alias, e.Text.mid(8).trimmed());
        if (!file.isEmpty()) return file;
    }
    return QString();
}

} // namespace

TQtHelpViewer::TQtHelpViewer(THelpCollection& collection) : FCollection(collection) {}

TQtHelpViewer::~TQtHelpViewer()
{
    CloseAll();
}

// Null until a help has been opened and again after CloseAll; asking does not create the engine.
QHelpEngine* TQtHelpViewer::Engine() const
{
    return FCollection.EngineIfOpen();
}

// Qt Help needs no separate program, so all that is checked is whether the collection's folder
// exists or can be made. On failure the error is the collection's path.
bool TQtHelpViewer::Installed(QString& error) const
{
    if (QDir().mkpath(QFileInfo(THelpCollection::CollectionFile()).path())) return true;
    error = THelpCollection::CollectionFile();
    return false;
}

// Only the last suffix is replaced: "Ventil.qch" gives "Ventil.hhp" in the source folder.
// FSourceFolder must be set before.
QString TQtHelpViewer::SourceProjectFile(const QString& file) const
{
    const QFileInfo info(file);
    return ResolveHelpFile(FSourceFolder + info.completeBaseName() + QStringLiteral(".hhp"));
}

QUrl TQtHelpViewer::SourceUrl(const QString& helpName) const
{
    const QString found = ResolveHelpFile(FSourceFolder + FileNameSlash(helpName, false));
    return found.isEmpty() ? QUrl() : QUrl::fromLocalFile(found);
}

TQtHelpViewer::TSource TQtHelpViewer::Open(const QString& file)
{
    // Set first, because SourceProjectFile and SourceUrl both build on it.
    FSourceFolder = HlpSourceFolder(-1);
    FProjectFile = SourceProjectFile(file);
    const THhpContent project = ProjectContent(FProjectFile);
    const QString title = project.Options.Title.isEmpty() ? QFileInfo(file).completeBaseName() : project.Options.Title;
    if (!FWindow) FWindow = std::make_unique<THelpViewerWindow>();

    const QString compiled = ResolveHelpFile(file);
    QString ns, folder;
    // Register returns false for an empty path as well, so a help that was not found goes on to
    // the sources just like one the engine cannot open.
    if (FCollection.Register(compiled, ns, folder)) {
        FNamespace = ns;
        FFolder = folder;
        const QList<QUrl> pages = FCollection.Engine().files(ns, QString(), QStringLiteral("htm"));
        // Without a default topic the first page the engine lists serves as home.
        const QUrl home = project.Options.DefaultTopic.isEmpty()
                              ? (pages.isEmpty() ? QUrl() : pages.first())
                              : THelpCollection::PageUrl(ns, folder, project.Options.DefaultTopic);
        FWindow->SetEngine(&FCollection.Engine(), title, home);
        return hsCompiled;
    }
    if (!FProjectFile.isEmpty()) {
        FNamespace.clear();
        // A project that names no contents file is taken to have one of its own name: "Ventil.hhp"
        // leads to "Ventil.hhc".
        const QString contents = FSourceFolder + FileNameSlash(project.Options.ContentsFile.isEmpty()
                                                                   ? QFileInfo(FProjectFile).completeBaseName() + QStringLiteral(".hhc")
                                                                   : project.Options.ContentsFile,
                                                               false);
        FWindow->SetSources(FSourceFolder, contents, title, SourceUrl(project.Options.DefaultTopic));
        return hsSources;
    }
    // Reached only without a source project; with one, the sources are shown and the damaged file
    // is not mentioned.
    if (!compiled.isEmpty()) ReportDamaged(compiled);
    return hsNone;
}

bool TQtHelpViewer::ShowContext(const QString& file, int contextId)
{
    switch (Open(file)) {
    case hsCompiled: {
        const QUrl page = FCollection.ContextUrl(FNamespace, contextId);
        // False tells the caller that this help has no page for the id, leaving it free to show
        // something else.
        if (!page.isValid()) return false;
        FWindow->ShowPage(page);
        return true;
    }
    case hsSources: {
        const QUrl page = SourceUrl(FileOfId(ProjectContent(FProjectFile), contextId));
        if (!page.isValid()) return false;
        FWindow->ShowPage(page);
        return true;
    }
    case hsNone: return !ResolveHelpFile(file).isEmpty(); // damaged: told already
    }
    return false;
}

bool TQtHelpViewer::ShowContents(const QString& file)
{
    const TSource source = Open(file);
    if (source == hsNone) return !ResolveHelpFile(file).isEmpty();
    FWindow->ShowContentsPane();
    FWindow->ShowPage(FWindow->Home());
    return true;
}

bool TQtHelpViewer::ShowKeyword(const QString& file, const QString& keyword)
{
    const TSource source = Open(file);
    if (source == hsNone) return !ResolveHelpFile(file).isEmpty();
    if (source == hsCompiled) {
        FWindow->ShowIndexPane(keyword);
        // The engine searches every registered help, so hits of another namespace are passed over.
        // Case is ignored because a URL keeps its host in small letters. Without a hit, home is
        // shown.
        for (const QHelpLink& link : FCollection.Engine().documentsForKeyword(keyword))
            if (link.url.host().compare(FNamespace, Qt::CaseInsensitive) == 0) {
                FWindow->ShowPage(link.url);
                return true;
            }
    }
    FWindow->ShowPage(FWindow->Home());
    return true;
}

bool TQtHelpViewer::ShowTopic(const QString& file, const QString& topic)
{
    const TSource source = Open(file);
    if (source == hsNone) return !ResolveHelpFile(file).isEmpty();
    const QString name = TopicFNOfName(topic);
    // PageUrl only composes an address, whereas SourceUrl looks for the file and is invalid when
    // there is none.
    const QUrl url = source == hsCompiled ? THelpCollection::PageUrl(FNamespace, FFolder, name) : SourceUrl(name);
    if (!url.isValid()) return false;
    FWindow->ShowPage(url);
    return true;
}

void TQtHelpViewer::CloseAll()
{
    if (FWindow) FWindow->close();
    // Must come before the release, which destroys the engine whose widgets still sit in the
    // window's tabs. The window itself is kept and used again by the next Open.
    if (FWindow) FWindow->SetEngine(nullptr, QString(), QUrl());
    FCollection.Release();
    FNamespace.clear();
}
