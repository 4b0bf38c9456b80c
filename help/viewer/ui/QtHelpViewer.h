#pragma once

#include "help/runtime/HelpViewerBackend.h"

#include <QString>
#include <QUrl>
#include <memory>

class QHelpEngine;
class THelpCollection;
class THelpViewerWindow;

// The help viewer on Qt Help: a compiled help (".qch") is registered in the user's own collection on first
// use and again when it changed; a context id is the keyword id "ctx:<id>" in that file's namespace. Without a
// compiled help, or with one the engine cannot open while the sources are there, the sources are shown: the
// page of an id through the project's map and alias table, the contents from its contents file. Closing
// releases the collection, so that a compile can replace the file.
class TQtHelpViewer : public IHelpViewerBackend
{
public:
    explicit TQtHelpViewer(THelpCollection& collection);
    ~TQtHelpViewer() override;

    bool Installed(QString& error) const override;
    bool ShowContext(const QString& file, int contextId) override;
    bool ShowContents(const QString& file) override;
    bool ShowKeyword(const QString& file, const QString& keyword) override;
    bool ShowTopic(const QString& file, const QString& topic) override;
    void CloseAll() override;

    THelpViewerWindow* Window() const { return FWindow.get(); }
    QHelpEngine* Engine() const;

private:
    enum TSource
    {
        hsNone,
        hsCompiled,
        hsSources
    };
    // Makes the window show the file's help; which kind it found.
    TSource Open(const QString& file);
    QUrl SourceUrl(const QString& helpName) const;
    QString SourceProjectFile(const QString& file) const;

    THelpCollection& FCollection;
    std::unique_ptr<THelpViewerWindow> FWindow;
    QString FNamespace;
    QString FFolder;       // the virtual folder
    QString FSourceFolder; // with "/"
    QString FProjectFile;  // the sources' project, when there
};
