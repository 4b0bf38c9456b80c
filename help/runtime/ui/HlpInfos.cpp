/*
 * Gives the plain answers about controls that hold for Qt windows in general, and builds the names
 * and paths of the help source files. A topic path is made in steps: the control is reduced to its
 * relevant control, InternalGetTopicFN gives the base name, GetTopicRelPath the folder, and
 * HlpSourceDir the root for the language. These steps are virtual, so a descendant that overrides
 * one of them changes the paths built on it. HlpInfos hands out the registered object, or a plain
 * one when none is registered.
 */
#include "help/runtime/ui/HlpInfos.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/Paths.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncFiles.h"
#include "help/project/ui/HelpTopicFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

std::unique_ptr<THlpInfos> gRegistered;

// A page's tab widget: Qt keeps the pages below an inner stack.
QTabWidget* TabWidgetOfPage(const QWidget* page)
{
    QWidget* stack = page ? page->parentWidget() : nullptr;
    if (!qobject_cast<QStackedWidget*>(stack)) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    // The indexOf test rejects a widget that lies in such a stack without being one of the pages.
    return tabs && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

// The parent as a control: the inner stack of a tab widget and the viewport of a scroll area are Qt's own
// parts, not controls of the window.
QWidget* ParentControl(QWidget* control)
{
    // A window ends the climb even when it has a parent widget, so a dialog does not count as part
    // of its owner.
    if (!control || control->isWindow()) return nullptr;
    // Pages are tested first, because their direct parent is the inner stack and would otherwise
    // be returned.
    if (QTabWidget* tabs = TabWidgetOfPage(control)) return tabs;
    QWidget* parent = control->parentWidget();
    // This is the object name Qt itself gives to the viewport of a scroll area; the area is
    // returned in its place.
    if (parent && parent->objectName() == QStringLiteral("qt_scrollarea_viewport") && parent->parentWidget())
        return parent->parentWidget();
    return parent;
}

// Finds the control that follows current in the order of children(), or the first one when current
// is null. Objects that are not widgets and child windows are skipped: with children A, a layout,
// a dialog and B, null gives A, A gives B, and B gives null. A current that is not among the
// children also gives null, because the flag never turns true.
QWidget* ChildControlAfter(QWidget* parent, QWidget* current)
{
    if (!parent) return nullptr;
    bool after = current == nullptr;
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        if (after) return w;
        if (w == current) after = true;
    }
    return nullptr;
}

} // namespace

QString THlpInfos::InternalGetTopicFN(QWidget* control)
{
    return GetCtrlName(control);
}

const QMetaObject* THlpInfos::GetCtrlClass(QWidget* control)
{
    return control ? control->metaObject() : nullptr;
}

QString THlpInfos::GetCtrlClassName(QWidget* control)
{
    return control ? QString::fromLatin1(control->metaObject()->className()) : QString();
}

int THlpInfos::GetCtrlClassImage(QWidget*)
{
    return -1;
}

QString THlpInfos::GetCtrlName(QWidget* control)
{
    return control ? control->objectName() : QString();
}

QString THlpInfos::GetCtrlTitle(QWidget* control, int)
{
    return GetCtrlCaption(control);
}

QString THlpInfos::GetCtrlTitlePath(QWidget* control, QWidget* root, int switchIndex)
{
    control = GetRlvCtrl(control);
    if (!control) return QString();
    // The loop below would stop at once for the root, so its own title is returned here instead of
    // an empty path.
    if (control == root) return GetCtrlTitle(control, switchIndex);
    QStringList titles;
    // Climbs from the control and prepends, so the outermost title comes first: a box "Load" on a
    // page "Beam" gives "Beam / Load". Ancestors that are not valid controls are left out but
    // still climbed through. With a null root, or one that is no ancestor, the walk runs up to and
    // including the window.
    for (QWidget* w = control; w && w != root; w = GetCtrlRlvParent(w))
        if (IsValidCtrl(w)) titles.prepend(GetCtrlTitle(w, switchIndex));
    return titles.join(QStringLiteral(" / "));
}

QString THlpInfos::GetCtrlCaption(QWidget* control)
{
    if (!control) return QString();
    const QVariant caption = control->property("Caption");
    // isValid only tells that the property exists, so an empty "Caption" wins over the text of the
    // button or label.
    if (caption.isValid()) return caption.toString();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
    if (QTabWidget* tabs = TabWidgetOfPage(control)) return tabs->tabText(tabs->indexOf(control));
    return QString();
}

QWidget* THlpInfos::GetCtrlRlvParent(QWidget* control)
{
    return ParentControl(control);
}

int THlpInfos::GetCtrlHelpContext(QWidget* control, int, const THlpDependence&)
{
    // One context per control is kept here, in a property, so the switch state and the dependence
    // make no difference.
    QWidget* relevant = GetRlvCtrl(control);
    return relevant ? relevant->property("HelpContext").toInt() : 0;
}

int THlpInfos::GetDsgHelpContext(QWidget* control, int switchIndex, const THlpDependence&)
{
    return GetCtrlHelpContext(control, switchIndex, THlpDependence());
}

int THlpInfos::GetCtrlBaseContext(QWidget*)
{
    return 1;
}

void THlpInfos::SetCtrlHelpContext(QWidget* control, int context)
{
    // Writes the property that GetCtrlHelpContext and the F1 filter read, on the relevant control
    // rather than on the part that was passed in.
    if (QWidget* relevant = GetRlvCtrl(control)) relevant->setProperty("HelpContext", context);
}

// Here a control stands for itself. A descendant that maps a part to its whole changes contexts,
// titles and topic names together, because they all pass through this method.
QWidget* THlpInfos::GetRlvCtrl(QWidget* control)
{
    return control;
}

bool THlpInfos::IsValidCtrl(QWidget* control)
{
    return control != nullptr;
}

bool THlpInfos::IsRlvCtrl(QWidget* control)
{
    // Both calls are virtual, so a descendant's own mapping and its own idea of a valid control
    // decide the result.
    return control && GetRlvCtrl(control) == control && IsValidCtrl(control);
}

QString THlpInfos::GetCtrlProjName(QWidget*)
{
    return QString();
}

QWidget* THlpInfos::GetFirstCtrl(QWidget* parent)
{
    return ChildControlAfter(parent, nullptr);
}

QWidget* THlpInfos::GetNextCtrl(QWidget* current, QWidget* parent)
{
    // For ChildControlAfter null means the first child, so a null current is stopped here; passed
    // on, it would start the walk over instead of ending it.
    return current ? ChildControlAfter(parent, current) : nullptr;
}

bool THlpInfos::CtrlIsSwitch(QWidget*)
{
    return false;
}

bool THlpInfos::WantStates(QWidget* control)
{
    return CtrlIsSwitch(control);
}

bool THlpInfos::CtrlIsSection(QWidget* control)
{
    if (!control) return false;
    // The page control is asked for by class name, which needs no declaration of it here. A plain
    // QTabWidget and its ordinary pages are not sections.
    if (qobject_cast<QGroupBox*>(control) || control->inherits("TKelcxPageControl")) return true;
    QTabWidget* tabs = TabWidgetOfPage(control);
    return tabs && tabs->inherits("TKelcxPageControl");
}

int THlpInfos::CtrlSwitchState(QWidget*)
{
    // -1 stands for no state, since 0 is a valid state index.
    return -1;
}

void THlpInfos::SwitchStates(QWidget*, QStringList& states)
{
    states.clear();
}

int THlpInfos::SwitchStateCount(QWidget*)
{
    return 0;
}

QString THlpInfos::SwitchState(QWidget*, int)
{
    return QString();
}

int THlpInfos::GetDsgHelpContext(const QString& identifier, const QString& project)
{
    return GetIdentHelpContext(identifier, project);
}

int THlpInfos::GetIdentBaseContext(const QString&)
{
    return 1;
}

int THlpInfos::GetIdentHelpContext(const QString&, const QString&)
{
    return 0;
}

void THlpInfos::SetIdentHelpContext(const QString&, int, const QString&) {}

QString THlpInfos::GetTopicFN(QWidget* control, int switchIndex, const THlpDependence& dependence)
{
    // The name comes from the relevant control, so the parts of a composite control share one
    // topic file.
    return TopicFNOfBase(InternalGetTopicFN(GetRlvCtrl(control)), switchIndex, dependence);
}

QString THlpInfos::GetTopicFN(const QString& name)
{
    return TopicFNOfName(name);
}

QString THlpInfos::GetTopicFNDir(QWidget* control, const QString& subfolder, int switchIndex,
                                 const THlpDependence& dependence, int language)
{
    // The subfolder is used as given here, while GetTopicFNPath lets GetTopicRelPath settle the
    // folder.
    return HlpSourceDir(language) + FileNameSlash(JoinHelpPath(subfolder, GetTopicFN(control, switchIndex, dependence)), false);
}

QString THlpInfos::GetTopicFNDir(const QString& name, const QString& subfolder, int language)
{
    return HlpSourceDir(language) + FileNameSlash(JoinHelpPath(subfolder, GetTopicFN(name)), false);
}

QString THlpInfos::GetTopicFNPath(QWidget* control, int switchIndex, const QString& subfolder,
                                  const THlpDependence& dependence, int language)
{
    // Only the root follows the language. The relative part is worked out in the source folder for
    // -1, so a topic has the same place below each language's folder.
    return HlpSourceDir(language) + FileNameSlash(GetTopicFNRelPath(control, switchIndex, subfolder, dependence), false);
}

QString THlpInfos::GetTopicFNPath(const QString& name, const QString& subfolder, int language)
{
    return HlpSourceDir(language) + FileNameSlash(GetTopicFNRelPath(name, subfolder), false);
}

QString THlpInfos::GetTopicFNRelPath(QWidget* control, int switchIndex, const QString& subfolder,
                                     const THlpDependence& dependence)
{
    return JoinHelpPath(GetTopicRelPath(control, switchIndex, subfolder, dependence),
                        GetTopicFN(control, switchIndex, dependence));
}

QString THlpInfos::GetTopicFNRelPath(const QString& name, const QString& subfolder)
{
    // Folder and file name are built from the same name, so the two parts cannot drift apart.
    return JoinHelpPath(GetTopicRelPath(name, subfolder), GetTopicFN(name));
}

QString THlpInfos::GetTopicRelPath(QWidget* control, int switchIndex, const QString& subfolder,
                                   const THlpDependence& dependence)
{
    return TopicRelPath(HlpSourceDir(-1), GetTopicFN(control, switchIndex, dependence), subfolder);
}

QString THlpInfos::GetTopicRelPath(const QString& name, const QString& subfolder)
{
    return TopicRelPath(HlpSourceDir(-1), GetTopicFN(name), subfolder);
}

QString THlpInfos::HlpDir(int language)
{
    return HlpFolder(language);
}

QString THlpInfos::HlpSourceDir(int language)
{
    return HlpSourceFolder(language);
}

QString THlpInfos::RelToSourceDir(const QString& fileName, bool backslashes)
{
    return RelPath(fileName, HlpSourceDir(-1), backslashes);
}

QString THlpInfos::ProjectFile(const QString& folder, const QString& project, const QString& ext)
{
    // The parts are joined without a separator, so the folder must already end with one.
    return folder + ConvertToFN(project) + ext;
}

// The list of the help's context ids keeps the name the program had when the help was first written.
QString THlpInfos::CCXFNPath()
{
    return GetExePath() + QStringLiteral("Hilfe/devavu.ccx");
}

QString THlpInfos::HHCFNPath(const QString& project)
{
    return ProjectFile(HlpSourceDir(-1), project, QStringLiteral(".hhc"));
}

QString THlpInfos::HHCFNPath(QObject* component)
{
    // The object name of the component serves as the project name; a null component gives an empty
    // one.
    return HHCFNPath(component ? component->objectName() : QString());
}

QString THlpInfos::HHKFNPath(const QString& project)
{
    return ProjectFile(HlpSourceDir(-1), project, QStringLiteral(".hhk"));
}

QString THlpInfos::HHKFNPath(QObject* component)
{
    return HHKFNPath(component ? component->objectName() : QString());
}

QString THlpInfos::HHPFNPath(const QString& project, int language)
{
    return ProjectFile(HlpSourceDir(language), project, QStringLiteral(".hhp"));
}

QString THlpInfos::HHPFNPath(QObject* component)
{
    // The component forms of the .hhp, .hud and .haf paths use language 0, whereas the .hhc and
    // .hhk paths are built in the folder for -1.
    return HHPFNPath(component ? component->objectName() : QString(), 0);
}

QString THlpInfos::HUDFNPath(const QString& project, int language)
{
    // A help without a project falls back to a fixed name, so the file name does not consist of
    // the extension alone. HAFFNPath does the same.
    return ProjectFile(HlpSourceDir(language), project.isEmpty() ? QStringLiteral("devavu") : project,
                       QStringLiteral(".hud"));
}

QString THlpInfos::HUDFNPath(QObject* component)
{
    return HUDFNPath(component ? component->objectName() : QString(), 0);
}

QString THlpInfos::BKMFNPath(const QString& project)
{
    if (project.isEmpty()) return QStringLiteral("devavu.bkm");
    // Bookmarks are the user's own: they live where an installed program can write.
    return ProjectFile(HelpUserDataDir(), project, QStringLiteral(".bkm"));
}

QString THlpInfos::BKMFNPath(QObject* component)
{
    return BKMFNPath(component ? component->objectName() : QString());
}

QString THlpInfos::HAFFNPath(const QString& project, int language)
{
    return ProjectFile(HlpSourceDir(language), project.isEmpty() ? QStringLiteral("devavu") : project,
                       QStringLiteral(".haf"));
}

QString THlpInfos::HAFFNPath(QObject* component)
{
    return HAFFNPath(component ? component->objectName() : QString(), 0);
}

QString THlpInfos::HHPTitle(QObject*)
{
    return QString();
}

QString THlpInfos::GetCtrlModuleName(QWidget*)
{
    return QString();
}

int THlpInfos::AddCtrlHlp(QWidget* control, int)
{
    // The list is chosen by GetCtrlProjName, which is empty in this class, so a descendant must
    // name the project for controls to get separate lists.
    return DsgHelpContextIDs(GetCtrlProjName(control)).NewContextId(control, 0);
}

void THlpInfos::DelCtrlHlp(QWidget* control)
{
    // Clears the property as well as the list entry; otherwise the plain GetCtrlHelpContext would
    // go on reporting the old id.
    SetCtrlHelpContext(control, 0);
    DsgHelpContextIDs(GetCtrlProjName(control)).ControlToList(control, -1, -1, QString(), -1);
}

bool THlpInfos::FileIsOriginal(QWidget* control, const QString& fileName, int index, const QString& ending)
{
    const QString folder = HlpInfos().HlpSourceDir(-1);
    const QString file = ResolveHelpFile(folder + FileNameSlash(DelIdenticalPart(folder, fileName), false) + ending);
    QString text;
    // A name that does not resolve and a file that cannot be read both count as not original.
    if (file.isEmpty() || !ReadHelpText(file, text)) return false;
    try {
        // The whole text is compared, so a single changed character makes the page count as
        // edited.
        return text == CreateTopicFile(control, index);
    } catch (const EMxException&) {
        return false; // no template: nothing to compare with
    }
}

int THlpInfos::ActLangId()
{
    return HlpActLangId();
}

QString THlpInfos::HTMLTitle(const QString& fileName)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    // The same holds for the other forwarding methods below that share their name with a free
    // function.
    return ::HTMLTitle(fileName);
}

QString THlpInfos::HTMLBanner(const QString& fileName, bool plainText)
{
    return ::HTMLBanner(fileName, plainText);
}

QString THlpInfos::HTMLFNExternal(const QString& fileName)
{
    return ::HTMLFNExternal(fileName);
}

void THlpInfos::GetDependedFiles(QStringList& list, const QString& fileName)
{
    ::GetDependedFiles(list, fileName);
}

QString THlpInfos::GetBackupDir()
{
    return GetHelpBackupDir();
}

bool THlpInfos::BackupFile(const QString& fileName)
{
    return BackupHelpFile(fileName);
}

bool THlpInfos::AppendSessionLog(const QString& fileName, const QString& text, bool atMarker)
{
    return ::AppendSessionLog(fileName, text, atMarker);
}

void RegisterHlpInfo(std::unique_ptr<THlpInfos> infos)
{
    // The previous object is destroyed here, so a reference obtained from HlpInfos must not be
    // kept across a registration.
    gRegistered = std::move(infos);
}

bool HlpInfoIsRegistered()
{
    return gRegistered != nullptr;
}

THlpInfos& HlpInfos()
{
    // The plain object is built on the first call and stays, so callers get a usable object before
    // registration and after the registered one has been removed.
    static THlpInfos plain;
    return gRegistered ? *gRegistered : plain;
}
