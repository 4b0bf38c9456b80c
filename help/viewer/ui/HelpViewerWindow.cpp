/*
 * Shows help pages beside panes for contents, index and search, and decides for every requested or
 * clicked address where it goes. SetEngine or SetSources first fills the panes and sets the home
 * page; the engine and the source folder they leave behind decide what can be loaded afterwards.
 * Pane links, ShowPage and clicks in the page all end in Follow, which loads pages into the
 * browser, hands web addresses and other documents to the desktop, and refuses the rest with a
 * message. The browser then fetches a page's bytes through loadResource, from the engine or from
 * disk.
 */
#include "help/viewer/ui/HelpViewerWindow.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/project/HelpSitemap.h"
#include "help/runtime/HlpFiles.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The suffix alone does not make a page: "Extern_doc.pdf.htm" ends in htm, yet its prefix marks it
// as a wrapper, so Follow opens the wrapped document instead of loading it.
bool IsPage(const QUrl& url)
{
    const QString name = QFileInfo(url.path()).fileName();
    const QString suffix = QFileInfo(name).suffix().toLower();
    return (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) &&
           !name.startsWith(QStringLiteral("Extern_"), Qt::CaseInsensitive);
}

// An "Extern_<name>.htm" wrapper stands for <name> beside it.
QUrl WrappedDocument(const QUrl& url)
{
    const QString path = url.path();
    const QString name = QFileInfo(path).fileName();
    if (!name.startsWith(QStringLiteral("Extern_"), Qt::CaseInsensitive) ||
        !name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive))
        return url;
    QUrl document = url;
    // Cuts the 7 characters of "Extern_" and the 4 of ".htm", 11 together. "Extern_doc.pdf.htm"
    // has 18 characters, so mid(7, 7) leaves "doc.pdf", put back behind the unchanged folder part.
    document.setPath(path.left(path.size() - name.size()) + name.mid(7, name.size() - 11));
    return document;
}

// Builds the contents tree by recursion; a null parent makes top-level items. The folder is joined
// directly to the file name, so it must end in "/". An entry without a file gets no address and
// serves as a heading only.
void AddSourceItems(QTreeWidget* tree, QTreeWidgetItem* parent, const std::vector<TSitemapEntry>& entries,
                    const QString& folder)
{
    for (const TSitemapEntry& e : entries) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, e.Title);
        if (!e.File.isEmpty()) item->setData(0, Qt::UserRole, QUrl::fromLocalFile(folder + FileNameSlash(e.File, false)));
        AddSourceItems(tree, item, e.Children, folder);
    }
}

} // namespace

// Called by the text browser for the page itself and for what it embeds, such as images and style
// sheets. Only HTML is decoded to text here; other data from the engine is passed on as raw bytes.
QVariant THelpBrowser::loadResource(int type, const QUrl& url)
{
    if (url.scheme() == QLatin1String("qthelp")) {
        if (!FEngine) return QVariant();
        const QByteArray data = FEngine->fileData(url);
        // Help pages are Windows-1252, as their sources.
        if (type == QTextDocument::HtmlResource) return MxDecode1252(data);
        return data;
    }
    if (url.isLocalFile()) {
        // Pages of the sources are Windows-1252.
        if (type == QTextDocument::HtmlResource) {
            QString text;
            if (ReadHelpText(url.toLocalFile(), text)) return text;
        }
        return QTextBrowser::loadResource(type, url);
    }
    // Any other scheme yields nothing, so a page cannot pull in content from the web.
    return QVariant();
}

// Hands out a reference to one function shared by all windows, so assigning to it changes where
// every window opens documents from then on.
std::function<bool(const QUrl&)>& THelpViewerWindow::OpenExternally()
{
    static std::function<bool(const QUrl&)> open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return open;
}

THelpViewerWindow::THelpViewerWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HelpViewerWindow"));
    resize(900, 620);
    auto* splitter = new QSplitter(this);
    FPanes = new QTabWidget(splitter);
    FBrowser = new THelpBrowser(splitter);
    // The browser only reports clicks and does not load the link itself; otherwise it would go
    // there without Follow's checks.
    FBrowser->setOpenLinks(false);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    setCentralWidget(splitter);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, &THelpViewerWindow::Follow);

    QToolBar* bar = addToolBar(Translate("Navigation"));
    QAction* back = bar->addAction(Translate("Zurueck"), FBrowser, &QTextBrowser::backward);
    QAction* forward = bar->addAction(Translate("Vor"), FBrowser, &QTextBrowser::forward);
    bar->addAction(Translate("Startseite"), this, [this] { if (FHome.isValid()) ShowPage(FHome); });
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
}

THelpViewerWindow::~THelpViewerWindow()
{
    // The check matters: a QDir on an empty path means the current directory, which would then be
    // deleted with all its contents.
    if (!FExtractFolder.isEmpty()) QDir(FExtractFolder).removeRecursively();
}

// Removing a tab does not delete its widget, so each pane taken out is either deleted or detached
// here. Detaching keeps the engine's contents and index widgets from being destroyed along with
// this window.
void THelpViewerWindow::ClearPanes()
{
    while (FPanes->count() > 0) {
        QWidget* pane = FPanes->widget(0);
        FPanes->removeTab(0);
        // The engine's own widgets belong to the engine.
        if (pane == FSourceContents || pane->property("pelOwnPane").toBool()) delete pane;
        else pane->setParent(nullptr);
    }
    FSourceContents = nullptr;
}

void THelpViewerWindow::SetEngine(QHelpEngine* engine, const QString& title, const QUrl& home)
{
    // Every request for a help comes through here again. With the engine unchanged, the panes, the
    // page shown and the history stay, and only title and home are updated.
    if (engine == FEngine && FPanes->count() > 0) {
        setWindowTitle(title);
        FHome = home;
        return;
    }
    ClearPanes();
    // Pages of another (or a replaced) help are read anew.
    FBrowser->clear();
    // Without this, going back would lead to addresses of the help shown before.
    FBrowser->clearHistory();
    FEngine = engine;
    FBrowser->SetEngine(engine);
    FSourceFolder.clear();
    setWindowTitle(title);
    FHome = home;
    if (!engine) return;
    QHelpContentWidget* contents = engine->contentWidget();
    QHelpIndexWidget* index = engine->indexWidget();
    // The order of the tabs is fixed: ShowContentsPane, ShowIndexPane and ShowSearchPane select
    // them by the positions 0, 1 and 2.
    FPanes->addTab(contents, Translate("Inhalt"));
    FPanes->addTab(index, Translate("Index"));
    auto* search = new QWidget;
    // Marks the container made here, so that ClearPanes can tell it from the engine's own widgets.
    search->setProperty("pelOwnPane", true);
    auto* layout = new QVBoxLayout(search);
    QHelpSearchEngine* searchEngine = engine->searchEngine();
    layout->addWidget(searchEngine->queryWidget());
    layout->addWidget(searchEngine->resultWidget(), 1);
    FPanes->addTab(search, Translate("Suche"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &THelpViewerWindow::ShowPage, Qt::UniqueConnection);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { ShowPage(link.url); }, Qt::UniqueConnection);
    connect(searchEngine->queryWidget(), &QHelpSearchQueryWidget::search, searchEngine,
            [searchEngine] { searchEngine->search(searchEngine->queryWidget()->searchInput()); },
            Qt::UniqueConnection);
    connect(searchEngine->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
            &THelpViewerWindow::ShowPage, Qt::UniqueConnection);
}

void THelpViewerWindow::SetSources(const QString& sourceFolder, const QString& contentsFile, const QString& title,
                                   const QUrl& home)
{
    ClearPanes();
    FEngine = nullptr;
    FBrowser->SetEngine(nullptr);
    // Follow accepts local files only below this folder; SetEngine clears it, so a compiled help
    // accepts none.
    FSourceFolder = sourceFolder;
    setWindowTitle(title);
    FHome = home;
    FSourceContents = new QTreeWidget;
    FSourceContents->setHeaderHidden(true);
    QString text;
    // A contents file that is missing or cannot be read leaves the tree empty, and the pages can
    // still be shown.
    if (ReadHelpText(ResolveHelpFile(contentsFile), text))
        AddSourceItems(FSourceContents, nullptr, ReadSitemap(text), sourceFolder);
    FSourceContents->expandToDepth(0);
    connect(FSourceContents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // A heading carries no address, so the URL is invalid and activating it does nothing.
        const QUrl url = item->data(0, Qt::UserRole).toUrl();
        if (url.isValid()) ShowPage(url);
    });
    FPanes->addTab(FSourceContents, Translate("Inhalt"));
}

// The address is followed before the window comes to the front, whether it turns out to be a page,
// an outside document or a refused link.
void THelpViewerWindow::ShowPage(const QUrl& url)
{
    Follow(url);
    show();
    raise();
    activateWindow();
}

void THelpViewerWindow::ShowContentsPane()
{
    FPanes->setCurrentIndex(0);
}

void THelpViewerWindow::ShowIndexPane(const QString& keyword)
{
    // Without an engine there is only the contents tab, so there is no index to select or filter.
    if (!FEngine) return;
    FPanes->setCurrentIndex(1);
    FEngine->indexWidget()->filterIndices(keyword);
}

void THelpViewerWindow::ShowSearchPane(const QString& text)
{
    if (!FEngine) return;
    FPanes->setCurrentIndex(2);
    FEngine->searchEngine()->queryWidget()->setSearchInput(text);
    FEngine->searchEngine()->search(text);
}

// Writes the document under its own file name, keeping the suffix by which the desktop chooses a
// program. The folder is made on the first use and goes with the window.
QUrl THelpViewerWindow::Extracted(const QUrl& url)
{
    if (!FEngine) return url;
    if (FExtractFolder.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QDir().mkpath(base);
        // The window's own address in hexadecimal makes the name, so two windows alive in one
        // process do not share a folder.
        FExtractFolder = base + QStringLiteral("/help-") + QString::number(reinterpret_cast<quintptr>(this), 16);
        QDir().mkpath(FExtractFolder);
        QFile::setPermissions(FExtractFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString file = FExtractFolder + u'/' + QFileInfo(url.path()).fileName();
    QString error;
    // An invalid address tells Follow that the document could not be written, and Follow reports
    // it.
    if (!WriteFileAtomically(file, FEngine->fileData(url), error)) return QUrl();
    return QUrl::fromLocalFile(file);
}

namespace {

// A link the viewer does not follow says why, so a click never seems lost.
void TellLinkNotOpened(const QString& text, const QUrl& url)
{
    KelMessageDlg(MxFormat(Translate(text), {url.toDisplayString(QUrl::PreferLocalFile)}), mtInformation,
                  MsgButtons({mbOK}), 0);
}

} // namespace

void THelpViewerWindow::Follow(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (!OpenExternally()(url))
            TellLinkNotOpened(QStringLiteral("Fuer %s ist kein Programm zum Oeffnen eingerichtet."), url);
        return;
    }
    // The path is cleaned first, so ".." cannot lead out of the folder unnoticed. The added "/"
    // keeps out neighbours with the same beginning: for "/p/Source", the file "/p/Source2/a.htm"
    // does not match.
    const bool inHelp = scheme == QLatin1String("qthelp") ||
                        (url.isLocalFile() && !FSourceFolder.isEmpty() &&
                         QDir::cleanPath(url.toLocalFile()).startsWith(QDir::cleanPath(FSourceFolder) + u'/'));
    // Links of the help stay in it; a file outside the sources or another scheme is refused.
    if (!inHelp) {
        TellLinkNotOpened(QStringLiteral("Der Verweis %s fuehrt aus der Hilfe hinaus und wird nicht geoeffnet."), url);
        return;
    }
    if (IsPage(url)) {
        // The same address may name a page of a replaced help.
        if (FBrowser->source() == url && FBrowser->toPlainText().isEmpty()) FBrowser->reload();
        else FBrowser->setSource(url);
        return;
    }
    const QUrl document = WrappedDocument(url);
    // A document inside a compiled help has to become a file before another program can open it;
    // one from the sources is a file already.
    const QUrl target = scheme == QLatin1String("qthelp") ? Extracted(document) : document;
    if (!target.isValid())
        TellLinkNotOpened(QStringLiteral("Das Dokument %s kann nicht bereitgestellt werden."), document);
    else if (!OpenExternally()(target))
        TellLinkNotOpened(QStringLiteral("Fuer %s ist kein Programm zum Oeffnen eingerichtet."), target);
}
