#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

#include <QHelpEngine>
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The page pane: pages of a compiled help come from its engine, pages of the sources from their folder.
class THelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    void SetEngine(QHelpEngine* engine) { FEngine = engine; }
    QVariant loadResource(int type, const QUrl& url) override;

private:
    QPointer<QHelpEngine> FEngine;
};

// The one help window of a run: contents, index and search beside the page, back, forward and home. Links
// inside the help are followed; documents of the help that are no pages (a PDF, or what an "Extern_" wrapper
// page stands for) and web addresses open in the desktop's programs; anything else is refused. Without a
// compiled help it shows the sources: their pages and their contents, without index and search.
class THelpViewerWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit THelpViewerWindow(QWidget* parent = nullptr);
    ~THelpViewerWindow() override;

    // The compiled help's engine, or none for the sources.
    void SetEngine(QHelpEngine* engine, const QString& title, const QUrl& home);
    void SetSources(const QString& sourceFolder, const QString& contentsFile, const QString& title, const QUrl& home);
    void ShowPage(const QUrl& url);
    void ShowContentsPane();
    void ShowIndexPane(const QString& keyword);
    void ShowSearchPane(const QString& text);

    THelpBrowser* Browser() const { return FBrowser; }
    QTabWidget* Panes() const { return FPanes; }
    QUrl Home() const { return FHome; }
    // Where the desktop opens a document; replaceable for tests.
    static std::function<bool(const QUrl&)>& OpenExternally();

private:
    void Follow(const QUrl& url);
    void ClearPanes();
    // A document of the compiled help as a file the desktop can open.
    QUrl Extracted(const QUrl& url);

    QPointer<QHelpEngine> FEngine;
    THelpBrowser* FBrowser = nullptr;
    QTabWidget* FPanes = nullptr;
    QTreeWidget* FSourceContents = nullptr;
    QString FSourceFolder;
    QUrl FHome;
    QString FExtractFolder;
};
