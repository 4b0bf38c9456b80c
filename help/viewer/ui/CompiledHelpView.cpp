/*
 * Shows the pages of one compiled help file, taken from a shared help collection, in a text
 * browser. LoadFile just notes the name; Open registers the file when a topic is first wanted and
 * keeps the namespace and folder from which page addresses are built. Clicked links pass through
 * Follow, which loads help pages here and sends web addresses outside.
 */
#include "help/viewer/ui/CompiledHelpView.h"

#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HTMLhelpRouter.h"
#include "help/viewer/ui/HelpCollection.h"

TCompiledHelpView::TCompiledHelpView(QWidget* parent, THelpCollection& collection)
    : THelpBrowser(parent), FCollection(collection)
{
    setObjectName(QStringLiteral("CompiledHelpView"));
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &TCompiledHelpView::Follow);
}

void TCompiledHelpView::LoadFile(const QString& file)
{
    FFile = file;
    FTopic.clear();
    // An empty namespace makes the next Open register the new file instead of keeping the old one.
    FNamespace.clear();
    clear();
}

void TCompiledHelpView::Open()
{
    // The collection may have been released meanwhile (a compile): register again.
    if (!FNamespace.isEmpty() && FCollection.EngineIfOpen()) return;
    QString ns, folder;
    // The window names its help as it always did; the compiled help beside that name is the Qt help file.
    if (!FCollection.Register(ResolveHelpFile(THTMLhelpRouter::ShownFile(FFile)), ns, folder)) return;
    FNamespace = ns;
    FFolder = folder;
    SetEngine(&FCollection.Engine());
}

void TCompiledHelpView::ShowTopic(const QString& topic)
{
    FTopic = topic;
    Open();
    if (FNamespace.isEmpty()) return;
    bool isId = false;
    const int id = topic.toInt(&isId);
    // A whole number such as "120" is looked up as a context id, other text as a page path.
    const QUrl url = isId ? FCollection.ContextUrl(FNamespace, id)
                          : THelpCollection::PageUrl(FNamespace, FFolder, topic);
    if (url.isValid() && !topic.isEmpty()) setSource(url);
}

void TCompiledHelpView::Follow(const QUrl& url)
{
    if (OnLinkClicked) OnLinkClicked(url.toString());
    const QString suffix = url.path().section(u'.', -1).toLower();
    const bool page = url.scheme() == QLatin1String("qthelp") && (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) &&
                      !url.fileName().startsWith(QStringLiteral("Extern_"), Qt::CaseInsensitive);
    if (page) setSource(url);
    else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        THelpViewerWindow::OpenExternally()(url);
}
