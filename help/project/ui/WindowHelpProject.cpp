/*
 * Connects a calculation window to its help project and answers the window's questions about
 * topics, folders and message contexts. CreateWindowHelpProject finds the project file for the
 * active language and builds the object only if there is one. Topic names from the project pass
 * through OnDisk, which matches them with the files in the source folder. The window can delete
 * the project first, so the methods that use it check the pointer.
 */
#include "help/project/ui/WindowHelpProject.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/text/StartFiles.h"
#include "foundation/text/StrFuncFiles.h"
#include "help/runtime/ContextIdList.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QFileInfo>

namespace {

QString ProjectFileOf(const QString& projectName)
{
    THlpInfos& infos = HlpInfos();
    return ResolveHelpFile(infos.HHPFNPath(projectName, THlpInfos::ActLangId()));
}

} // namespace

TWindowHelpProject::TWindowHelpProject(TFormDevavuMain& window, const QString& projectName, const QString& file)
    : FProjectName(projectName), FProject(new THelpProject(&window))
{
    FProject->setObjectName(projectName);
    FProject->SetRootControl(&window);
    try {
        FProject->SetFileName(file);
    } catch (const EMxException& e) {
        // An unreadable project leaves the window without topics; its help still opens.
        ReportStartFileOnce(file, e.Message());
    }
}

TWindowHelpProject::~TWindowHelpProject()
{
    // If the window has already deleted its child, the QPointer is null and this does nothing.
    delete FProject.data();
}

QString TWindowHelpProject::OnDisk(const QString& helpName) const
{
    if (helpName.isEmpty()) return QString();
    const QString folder = SourceFolder();
    const QString found = ResolveHelpFile(folder + FileNameSlash(helpName, false));
    // A file that is not found keeps its name, with converted slashes, instead of becoming empty.
    return found.isEmpty() ? FileNameSlash(helpName, false) : RelPath(found, folder, false);
}

QString TWindowHelpProject::FNOfId(int context) const
{
    return FProject ? OnDisk(FProject->FNOfId(context)) : QString();
}

QString TWindowHelpProject::DefaultTopic() const
{
    return FProject ? OnDisk(FProject->DefaultTopic()) : QString();
}

QString TWindowHelpProject::HelpFolder() const
{
    return HlpInfos().HlpDir(-1);
}

QString TWindowHelpProject::SourceFolder() const
{
    return HlpInfos().HlpSourceDir(-1);
}

void TWindowHelpProject::SetHelpFile(const QString&)
{
    if (!FProject) return;
    try {
        // The argument is not used: the file follows from the kept project name and the language
        // active now.
        FProject->SetFileName(ProjectFileOf(FProjectName));
    } catch (const EMxException&) {
    }
}

int TWindowHelpProject::MessageHelpContext(const QString& messageNo) const
{
    bool ok = false;
    const int number = messageNo.toInt(&ok);
    if (!ok) return 0;
    // A number without a context gives 0, the same answer as a text that is no number.
    return std::max(0, ActHelpContextIDs(FProjectName).HlpIndexOfIdent(MessageStr(number)));
}

std::unique_ptr<IHelpProject> CreateWindowHelpProject(TFormDevavuMain& window)
{
    const QString projectName = HlpInfos().GetCtrlProjName(&window);
    if (projectName.isEmpty()) return nullptr;
    const QString file = ProjectFileOf(projectName);
    if (file.isEmpty()) return nullptr;
    return std::make_unique<TWindowHelpProject>(window, projectName, file);
}
