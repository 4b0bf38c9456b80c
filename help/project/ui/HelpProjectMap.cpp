// The map, alias and file operations of the help project.

#include "help/project/ui/HelpProject.h"

#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/text/StrFuncParts.h"
#include "help/runtime/ContextIdList.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/FormControlHlpSelect.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QFileInfo>
#include <algorithm>

namespace {

QString SourceDir()
{
    return HlpInfos().HlpSourceDir(-1);
}

// The name without what it shares with the start of the source folder's path.
QString Stripped(const QString& file)
{
    return DelIdenticalPart(SourceDir(), file);
}

QString Relative(const QString& file)
{
    return HlpInfos().RelToSourceDir(file, true);
}

bool ExistsIn(const QString& relative, int language)
{
    return !ResolveHelpFile(HlpInfos().HlpSourceDir(language) + FileNameSlash(relative, false)).isEmpty();
}

QString AliasName(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

bool EndsAsPage(const QString& name)
{
    return name.right(4).compare(QStringLiteral(".htm"), Qt::CaseInsensitive) == 0 ||
           name.right(4).compare(QStringLiteral("html"), Qt::CaseInsensitive) == 0;
}

QString FormName(const QWidget* root)
{
    return root && root->window() ? QString::fromLatin1(root->window()->metaObject()->className()) : QString();
}

} // namespace

QString THelpProject::AliasOfFile(const QString& file)
{
    const qsizetype dot = file.lastIndexOf(u'.');
    const qsizetype slash = file.lastIndexOf(u'\\');
    return ConvertToIdent(dot > slash ? file.left(dot) : file);
}

int THelpProject::MapIndexOf(int contextId) const
{
    for (int i = 0; i < FMap.Count(); ++i)
        if (FMap.Id(i) == contextId) return i;
    return -1;
}

int THelpProject::MapIndexOf(const QString& name) const
{
    QString alias = name;
    for (int i = 0; i < FAlias.Count(); ++i)
        if (AliasFile(i).compare(name, Qt::CaseInsensitive) == 0) {
            alias = AliasName(FAlias.Text(i));
            break;
        }
    for (int i = 0; i < FMap.Count(); ++i)
        if (MapIdent(i).compare(alias, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void THelpProject::SetMapId(int index, int contextId)
{
    FMap.SetId(index, contextId);
}

void THelpProject::AddToMap(const QString& name, int contextId)
{
    QString alias = name;
    if (EndsAsPage(name)) {
        alias = AliasOfFile(name);
        QStringList lines = FAlias.Texts();
        const qsizetype before = lines.size();
        AddNoDubs(lines, alias + u'=' + name, QStringLiteral("="));
        if (lines.size() != before) FAlias.Add(alias + u'=' + name);
    }
    const int i = MapIndexOf(alias);
    if (i < 0) FMap.Add(QStringLiteral("#define ") + alias, contextId);
    else SetMapId(i, contextId);
    DoChanged();
}

int THelpProject::FindFirstFreeId() const
{
    if (FMap.Count() == 0) return 0;
    int top = FMap.Id(0);
    for (int i = 1; i < FMap.Count(); ++i) top = std::max(top, FMap.Id(i));
    return top + 1;
}

int THelpProject::NewEntry(QWidget* control, const QString& file, int switchState, const QString& depSwitch,
                           int depSwitchIndex)
{
    THlpInfos& infos = HlpInfos();
    control = infos.GetRlvCtrl(control);
    if (switchState == -1 && depSwitch.isEmpty()) DelControl(control);
    QString f = file.isEmpty()
                    ? infos.GetTopicFNRelPath(control, switchState, QString(), THlpDependence{depSwitch, depSwitchIndex})
                    : file;
    f = Stripped(f);
    THelpContextIDs& design = DsgHelpContextIDs(ProjectName());
    const int found = MapIndexOf(f);
    const int id = found >= 0 ? FMap.Id(found) : design.NewContextId(control, FindFirstFreeId());
    infos.SetCtrlHelpContext(control, id);
    design.ControlToList(control, id, switchState, depSwitch, depSwitchIndex);
    if (found >= 0) SetMapId(found, id);
    else AddToMap(f, id);
    AddFile(f, true);
    return id;
}

int THelpProject::NewEntry(const QString& identifier, const QString& file)
{
    THlpInfos& infos = HlpInfos();
    DelIdent(identifier);
    QString f = file.isEmpty() ? infos.GetTopicFNRelPath(identifier, ProjectName()) : file;
    f = Stripped(f);
    THelpContextIDs& design = DsgHelpContextIDs(ProjectName());
    const int found = MapIndexOf(f);
    const int id = found >= 0 ? FMap.Id(found) : design.NewIdentContextId(identifier, FindFirstFreeId());
    infos.SetIdentHelpContext(identifier, id, ProjectName());
    design.IdentToList(identifier, id);
    if (found >= 0) SetMapId(found, id);
    else AddToMap(f, id);
    AddFile(f, true);
    return id;
}

void THelpProject::DelControl(QWidget* control)
{
    THlpInfos& infos = HlpInfos();
    control = infos.GetRlvCtrl(control);
    if (!control) return;
    infos.SetCtrlHelpContext(control, 0);
    DsgHelpContextIDs(ProjectName()).ControlToList(control, -1, -1, QString(), -1);
}

void THelpProject::DelIdent(const QString& identifier)
{
    DsgHelpContextIDs(ProjectName()).IdentToList(identifier, 0);
}

void THelpProject::AddFile(const QString& file, bool withDependedFiles)
{
    QString f = Stripped(file);
    if (f.isEmpty() || !ExistsIn(f, -1)) return;
    f = Relative(f);
    if (FFiles.IndexOf(f) < 0) FFiles.Add(f);
    if (!withDependedFiles) return;
    QStringList depended;
    THlpInfos::GetDependedFiles(depended, f);
    for (const QString& d : depended)
        if (FFiles.IndexOf(d) < 0) FFiles.Add(d);
}

void THelpProject::DelFile(const QString& file)
{
    FFiles.Delete(IndexOfFile(file));
}

int THelpProject::IndexOfFile(const QString& file) const
{
    return FFiles.IndexOf(Relative(file));
}

int THelpProject::AliasIndexOfFile(const QString& file) const
{
    const QString f = Relative(file);
    for (int i = 0; i < FAlias.Count(); ++i)
        if (AliasFile(i) == f) return i;
    return -1;
}

void THelpProject::RefreshFiles()
{
    for (int i = FFiles.Count() - 1; i >= 0; --i) {
        const QString& f = FFiles.Text(i);
        if ((!ExistsIn(f, 0) && !ExistsIn(f, 1)) || FFiles.IndexOf(f) != i) FFiles.Delete(i);
    }
    for (int i = FAlias.Count() - 1; i >= 0; --i) {
        const QString f = AliasFile(i);
        if (!ExistsIn(f, 0) && !ExistsIn(f, 1)) FAlias.Delete(i);
    }
    QStringList missing;
    GetMissingFiles(missing);
    for (const QString& f : missing) AddFile(f, false);
}

void THelpProject::GetMissingFiles(QStringList& list) const
{
    list.clear();
    QStringList collected;
    for (const QString& f : FFiles.Texts())
        if (ExistsIn(f, -1)) THlpInfos::GetDependedFiles(collected, f);
    QList<int> ids;
    DsgHelpContextIDs(ProjectName()).HlpIndexesOfForm(FormName(FRootControl), ids);
    for (const int id : ids) {
        const QString f = FNOfId(id);
        if (!f.isEmpty()) collected.append(f);
    }
    for (const QString& f : collected)
        if (FFiles.IndexOf(f) < 0) list.append(f);
}

void THelpProject::GetNotExiststingFiles(QStringList& list) const
{
    list.clear();
    for (const QString& f : FFiles.Texts())
        if (!ExistsIn(f, -1)) AddNoDubs(list, f, QString());
    for (int i = 0; i < FAlias.Count(); ++i)
        if (!ExistsIn(AliasFile(i), -1)) AddNoDubs(list, AliasFile(i), QString());
}

bool THelpProject::FileIsUsed(const QString& file) const
{
    TCtrlList controls;
    CtrlsOfFN(controls, Relative(file));
    return !controls.empty();
}

QString THelpProject::FNOfId(int contextId) const
{
    const int i = MapIndexOf(contextId);
    if (i < 0) return QString();
    const QString alias = MapIdent(i);
    for (int k = 0; k < FAlias.Count(); ++k)
        if (AliasName(FAlias.Text(k)).compare(alias, Qt::CaseInsensitive) == 0 && !AliasFile(k).isEmpty())
            return AliasFile(k);
    return QString();
}

int THelpProject::IdOfFN(const QString& file) const
{
    const int i = MapIndexOf(Relative(file));
    return i < 0 ? 0 : FMap.Id(i);
}

QString THelpProject::PathOfMapEntry(int contextId) const
{
    if (MapIndexOf(contextId) < 0) return QString();
    return SourceDir() + FileNameSlash(FNOfId(contextId), false);
}

QString THelpProject::PathFNOfCtrl(QWidget* control, int switchState, const QString& depSwitch,
                                   int depSwitchIndex) const
{
    return PathOfMapEntry(
        HlpInfos().GetDsgHelpContext(control, switchState, THlpDependence{depSwitch, depSwitchIndex}));
}

QString THelpProject::FNOfCtrl(QWidget* control, int switchState, const QString& depSwitch, int depSwitchIndex) const
{
    return QFileInfo(PathFNOfCtrl(control, switchState, depSwitch, depSwitchIndex)).fileName();
}

QString THelpProject::RelPathFNOfCtrl(QWidget* control, int switchState, const QString& depSwitch,
                                      int depSwitchIndex) const
{
    const QString path = PathFNOfCtrl(control, switchState, depSwitch, depSwitchIndex);
    return path.isEmpty() ? QString() : Relative(path);
}

QString THelpProject::RelPathOfCtrl(QWidget* control, int switchState, const QString& depSwitch,
                                    int depSwitchIndex) const
{
    const QString rel = RelPathFNOfCtrl(control, switchState, depSwitch, depSwitchIndex);
    const qsizetype slash = rel.indexOf(u'\\');
    return slash < 0 ? QString() : rel.left(slash);
}

QString THelpProject::PathFNOfIdent(const QString& identifier) const
{
    return PathOfMapEntry(HlpInfos().GetDsgHelpContext(identifier, ProjectName()));
}

QString THelpProject::FNOfIdent(const QString& identifier) const
{
    return QFileInfo(PathFNOfIdent(identifier)).fileName();
}

QString THelpProject::RelPathFNOfIdent(const QString& identifier) const
{
    const QString path = PathFNOfIdent(identifier);
    return path.isEmpty() ? QString() : Relative(path);
}

QString THelpProject::RelPathOfIdent(const QString& identifier) const
{
    const QString rel = RelPathFNOfIdent(identifier);
    const qsizetype slash = rel.indexOf(u'\\');
    return slash < 0 ? QString() : rel.left(slash);
}

void THelpProject::CtrlsOfId(TCtrlList& list, int contextId) const
{
    if (contextId <= 0) return;
    QStringList lines;
    DsgHelpContextIDs(ProjectName()).FindCtrlsOfId(contextId, lines);
    QWidget* form = FRootControl ? FRootControl->window() : nullptr;
    const QString formName = FormName(FRootControl);
    for (const QString& line : lines) {
        const THelpID e = THelpID::FromLine(line);
        if (!form || e.FormName != formName) continue;
        QWidget* control = form->objectName() == e.CtrlName ? form : form->findChild<QWidget*>(e.CtrlName);
        QString text = HlpInfos().GetCtrlTitlePath(control, FRootControl, e.SwitchIndex) + QStringLiteral(" [") +
                       e.CtrlName + u']';
        if (!e.DepSwitch.isEmpty())
            text += QStringLiteral(", abhaengig von: ") + e.DepSwitch + QStringLiteral(" [") +
                    QString::number(e.DepSwitchIndex) + u']';
        if (std::none_of(list.begin(), list.end(), [&](const auto& p) { return p.first == text; }))
            list.emplace_back(text, control);
    }
}

void THelpProject::CtrlsOfFN(TCtrlList& list, const QString& file) const
{
    CtrlsOfId(list, IdOfFN(file));
}

void THelpProject::AddCtrlToFN(const QString&, QWidget*& control) const
{
    TFormControlHlpSelect picker;
    picker.SetRootControl(FRootControl);
    picker.SetSelectedControl(control);
    if (picker.exec() == QDialog::Accepted && picker.SelectedControl()) control = picker.SelectedControl();
}
