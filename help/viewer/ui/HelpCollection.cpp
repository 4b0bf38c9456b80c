#include "help/viewer/ui/HelpCollection.h"

#include "foundation/text/StrFuncFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QStandardPaths>

THelpCollection::~THelpCollection() = default;

QString THelpCollection::CollectionFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/help/collection.qhc");
}

QHelpEngine& THelpCollection::Engine()
{
    if (!FEngine) {
        QDir().mkpath(QFileInfo(CollectionFile()).path());
        FEngine = std::make_unique<QHelpEngine>(CollectionFile());
        // Registering writes the collection.
        FEngine->setReadOnly(false);
        FEngine->setupData();
    }
    return *FEngine;
}

bool THelpCollection::Register(const QString& qch, QString& ns, QString& folder)
{
    ns = qch.isEmpty() ? QString() : QHelpEngineCore::namespaceName(qch);
    if (ns.isEmpty()) return false;
    QHelpEngine& engine = Engine();
    const QString stamp = QStringLiteral("pelmora-time:") + ns;
    const QString modified = QFileInfo(qch).lastModified().toString(Qt::ISODateWithMs);
    bool registered = engine.registeredDocumentations().contains(ns);
    if (registered && (engine.documentationFileName(ns) != QFileInfo(qch).absoluteFilePath() ||
                       engine.customValue(stamp).toString() != modified)) {
        engine.unregisterDocumentation(ns);
        registered = false;
    }
    if (!registered) {
        if (!engine.registerDocumentation(qch)) return false;
        engine.setCustomValue(stamp, modified);
        engine.setupData();
        engine.searchEngine()->reindexDocumentation();
    }
    const QList<QUrl> pages = engine.files(ns, QString(), QStringLiteral("htm"));
    folder = pages.isEmpty() ? QString() : pages.first().path().section(u'/', 1, 1);
    // The engine finds a page by its folder as well as by namespace: the same project in another language
    // would serve its pages for this one's, so it leaves the collection until it is opened again. So do the
    // other language's helps (a namespace ends in its language): after a language switch the contents, index
    // and search would list their pages beside this language's.
    const QString language = ns.section(u'.', -1);
    bool dropped = false;
    for (const QString& other : engine.registeredDocumentations()) {
        if (other == ns) continue;
        const QList<QUrl> theirs = engine.files(other, QString(), QStringLiteral("htm"));
        if (other.section(u'.', -1) != language ||
            (!theirs.isEmpty() && theirs.first().path().section(u'/', 1, 1) == folder)) {
            engine.unregisterDocumentation(other);
            dropped = true;
        }
    }
    if (dropped) {
        engine.setupData();
        engine.searchEngine()->reindexDocumentation();
    }
    return true;
}

QUrl THelpCollection::PageUrl(const QString& ns, const QString& folder, const QString& helpName)
{
    QUrl url;
    url.setScheme(QStringLiteral("qthelp"));
    url.setHost(ns);
    url.setPath(u'/' + folder + u'/' + FileNameSlash(helpName, false));
    return url;
}

QUrl THelpCollection::ContextUrl(const QString& ns, int contextId)
{
    for (const QHelpLink& link : Engine().documentsForIdentifier(QStringLiteral("ctx:") + QString::number(contextId)))
        if (link.url.host().compare(ns, Qt::CaseInsensitive) == 0) return link.url;
    return QUrl();
}

void THelpCollection::Release()
{
    FEngine.reset();
}
