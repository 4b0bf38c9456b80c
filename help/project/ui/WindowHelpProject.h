#pragma once

#include "app/help/ProgramHelp.h"
#include "help/project/ui/HelpProject.h"

#include <QPointer>
#include <memory>

class TFormDevavuMain;

// A calculation window's help project as the window asks it: topic files by context id (found on disk
// whatever their letter case), the help folders, the project of a new language and the help contexts of
// validation messages from the active context-id list. The project belongs to the window as its QObject
// child and goes with this object.
class TWindowHelpProject : public IHelpProject
{
public:
    TWindowHelpProject(TFormDevavuMain& window, const QString& projectName, const QString& file);
    ~TWindowHelpProject() override;

    QString FNOfId(int context) const override;
    QString DefaultTopic() const override;
    QString HelpFolder() const override;
    QString SourceFolder() const override;
    void SetHelpFile(const QString& file) override;
    int MessageHelpContext(const QString& messageNo) const override;

    THelpProject* Project() const { return FProject; }

private:
    // The help name as a path below the source folder, spelt as on disk where the file is there.
    QString OnDisk(const QString& helpName) const;

    QString FProjectName;
    QPointer<THelpProject> FProject;
};

// The window's project when its project file exists in the current language; null otherwise.
std::unique_ptr<IHelpProject> CreateWindowHelpProject(TFormDevavuMain& window);
