#pragma once

#include <QHelpEngine>
#include <QString>
#include <QUrl>
#include <memory>

// The user's collection of compiled helps, one engine for the help window and the calculation windows' panes.
// A compiled help is registered on first use and again when its file changed; releasing closes the
// collection, so that a compile can replace the files.
class THelpCollection
{
public:
    ~THelpCollection();
    // Below the XDG data folder.
    static QString CollectionFile();
    // The engine, made on first use.
    QHelpEngine& Engine();
    QHelpEngine* EngineIfOpen() const { return FEngine.get(); }
    // Registers the file where needed; false when the engine cannot open it. Its namespace and virtual folder.
    bool Register(const QString& qch, QString& ns, QString& folder);
    // The address of a help name in a registered help.
    static QUrl PageUrl(const QString& ns, const QString& folder, const QString& helpName);
    // The page of a context id in that help; invalid when it has none.
    QUrl ContextUrl(const QString& ns, int contextId);
    void Release();

private:
    std::unique_ptr<QHelpEngine> FEngine;
};
