#pragma once

#include "app/help/ProgramHelp.h"
#include "help/viewer/ui/HelpViewerWindow.h"

class THelpCollection;

// The compiled help on a calculation window's help pane, on the program's collection: a topic is a topic
// file of the help or a context id as text. Every link the user follows is told; pages of the help are shown
// here, anything else goes the help window's way.
class TCompiledHelpView : public THelpBrowser, public ICompiledHelpView
{
    Q_OBJECT
public:
    TCompiledHelpView(QWidget* parent, THelpCollection& collection);

    QWidget* Widget() override { return this; }
    QString File() const override { return FFile; }
    void LoadFile(const QString& file) override;
    QString Topic() const override { return FTopic; }
    void ShowTopic(const QString& topic) override;

private:
    void Open();
    void Follow(const QUrl& url);

    THelpCollection& FCollection;
    QString FFile;
    QString FTopic;
    QString FNamespace;
    QString FFolder;
};
