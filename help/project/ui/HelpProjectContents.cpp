// The contents file of the help project: written from the authoring window's tree or from the documented
// controls, read back into the tree, and the tree operations for one control.

#include "help/project/ui/HelpProject.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/project/HelpSitemap.h"
#include "help/project/ui/HelpTopic.h"
#include "help/runtime/HelpEditing.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QFileInfo>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>

namespace {

constexpr int cTopicRole = Qt::UserRole;
constexpr int cImageRole = Qt::UserRole + 1;

bool ExistsInSource(const QString& relative)
{
    return !relative.isEmpty() &&
           !ResolveHelpFile(HlpInfos().HlpSourceDir(-1) + FileNameSlash(relative, false)).isEmpty();
}

void WriteContents(const QString& path, const QStringList& lines)
{
    HlpInfos().BackupFile(path);
    QByteArray bytes = MxEncode1252(lines.join(QStringLiteral("\r\n")));
    bytes += "\r\n";
    QString error;
    if (!WriteFileAtomically(path, bytes, error))
        throw EMxException(MxFormat(Translate("Die Hilfedatei %s kann nicht gespeichert werden: %s"), {path, error}));
}

QString ReadContents(const QString& path)
{
    QString text;
    if (!ReadHelpText(ResolveHelpFile(path), text))
        throw EMxException(MxFormat(Translate("[%s] kann nicht geoeffnet werden."), {path}));
    return text;
}

void SetImages(QTreeWidgetItem* item)
{
    const int image = item->childCount() == 0 ? 0 : item->isExpanded() ? 1 : 2;
    item->setData(0, cImageRole, image);
    for (int i = 0; i < item->childCount(); ++i) SetImages(item->child(i));
}

// Builds the contents from the controls as the help information and the design list see them.
class TControlContents
{
public:
    TControlContents(const THelpProject& project, QStringList& lines)
        : FProject(project), FLines(lines), FDesign(DsgHelpContextIDs(project.ProjectName()))
    {
    }

    void Visit(QWidget* control, const QString& dep, int depIndex, bool& listPending)
    {
        ++FLevel;
        Body(control, dep, depIndex, listPending);
        --FLevel;
    }

private:
    void Body(QWidget* control, const QString& dep, int depIndex, bool& listPending)
    {
        THlpInfos& infos = HlpInfos();
        control = infos.GetRlvCtrl(control);
        if (!control) return;
        if (listPending) {
            HHCBeginLevel(FLines, FLevel - 1);
            listPending = false;
        }
        QList<int> states{-1};
        if (infos.WantStates(control))
            for (int s = 0; s < infos.SwitchStateCount(control); ++s) states << s;
        for (const int state : states) {
            if (Wanted(control, state, dep, depIndex)) {
                const QString file = FProject.RelPathFNOfCtrl(control, state, dep, depIndex);
                HHCWriteEntry(FLines, infos.GetCtrlTitle(control, state), ExistsInSource(file) ? file : QString(),
                              FLevel);
            }
            Dependents(control, state, dep);
        }
        bool childList = true;
        for (QWidget* child : Children(control)) Visit(child, dep, depIndex, childList);
        if (!childList) HHCEndLevel(FLines, FLevel);
    }

    void Dependents(QWidget* control, int state, const QString& dep)
    {
        THlpInfos& infos = HlpInfos();
        const int current = state == -1 ? infos.CtrlSwitchState(control) : state;
        if (current < 0 || !dep.isEmpty()) return;
        QWidget* switchControl = qobject_cast<QRadioButton*>(control) ? infos.GetCtrlRlvParent(control) : control;
        if (!switchControl) return;
        const QStringList names = FDesign.DepCtrlsOfSwitch(switchControl);
        QWidget* form = control->window();
        bool list = true;
        for (const QString& name : names) {
            QWidget* named = form->findChild<QWidget*>(name);
            if (!named) continue;
            QWidget* parent = infos.GetCtrlRlvParent(named);
            if (parent && names.contains(parent->objectName())) continue;
            Visit(named, switchControl->objectName(), current, list);
        }
        if (!list) HHCEndLevel(FLines, FLevel);
    }

    static QList<QWidget*> Children(QWidget* control)
    {
        THlpInfos& infos = HlpInfos();
        QList<QWidget*> out;
        for (QWidget* c = infos.GetFirstCtrl(control); c; c = infos.GetNextCtrl(c, control))
            if (infos.IsRlvCtrl(c) || qobject_cast<QScrollArea*>(c)) out << c;
        return out;
    }

    bool Wanted(QWidget* control, int state, const QString& dep, int depIndex) const
    {
        if (FDesign.HlpIndexOf(control, state, dep, depIndex) > 0) return true;
        if (state >= 0 && FDesign.HasDepControls(control)) return true;
        if (state != -1) return false;
        for (QWidget* child : Children(control)) {
            QWidget* relevant = HlpInfos().GetRlvCtrl(child);
            if (relevant && Wanted(relevant, -1, dep, depIndex)) return true;
        }
        return false;
    }

    const THelpProject& FProject;
    QStringList& FLines;
    THelpContextIDs& FDesign;
    int FLevel = 0;
};

} // namespace

THelpTopic* THelpProject::TopicOfItem(const QTreeWidgetItem* item)
{
    return item ? qobject_cast<THelpTopic*>(item->data(0, cTopicRole).value<QObject*>()) : nullptr;
}

void THelpProject::SetTopicOfItem(QTreeWidgetItem* item, THelpTopic* topic)
{
    item->setData(0, cTopicRole, QVariant::fromValue<QObject*>(topic));
}

QString THelpProject::HHCFileName(bool withFolder) const
{
    const QString path = HlpInfos().HHCFNPath(ProjectName());
    return withFolder ? path : QFileInfo(path).fileName();
}

QString THelpProject::HHKFileName(bool withFolder) const
{
    const QString path = HlpInfos().HHKFNPath(ProjectName());
    return withFolder ? path : QFileInfo(path).fileName();
}

void THelpProject::BuildHHC(QTreeWidget* tree)
{
    if (!CanEditHelp()) return;
    // A document outside the file list is shown through its wrapper page where both are there.
    const auto entryFile = [this](const QString& file) {
        if (file.isEmpty() || IndexOfFile(file) >= 0 || !ExistsInSource(file)) return file;
        const QString wrapper = HTMLFNExternal(file);
        return ExistsInSource(wrapper) ? wrapper : file;
    };
    std::function<TSitemapEntry(const QTreeWidgetItem*)> entryOf = [&](const QTreeWidgetItem* item) {
        TSitemapEntry e;
        if (const THelpTopic* topic = TopicOfItem(item)) {
            e.Title = topic->Title();
            e.File = entryFile(topic->RelhtmlFN());
        } else
            e.Title = item->text(0);
        for (int i = 0; i < item->childCount(); ++i) e.Children.push_back(entryOf(item->child(i)));
        return e;
    };
    std::vector<TSitemapEntry> roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) roots.push_back(entryOf(tree->topLevelItem(i)));
    WriteContents(HHCFileName(true), SitemapLines(roots));
}

void THelpProject::BuildHHC()
{
    if (!CanEditHelp()) return;
    TBusyCursorGuard busy;
    QStringList lines;
    HHCWriteHeader(lines);
    bool listPending = true;
    TControlContents contents(*this, lines);
    if (FRootControl) contents.Visit(FRootControl, QString(), -1, listPending);
    if (!listPending) HHCEndLevel(lines, 0);
    HHCWriteFooter(lines);
    WriteContents(HHCFileName(true), lines);
}

void THelpProject::WriteToTree(QTreeWidget* tree)
{
    const std::vector<TSitemapEntry> entries = ReadSitemap(ReadContents(HHCFileName(true)));
    tree->clear();
    std::function<void(const TSitemapEntry&, QTreeWidgetItem*)> add = [&](const TSitemapEntry& e,
                                                                          QTreeWidgetItem* parent) {
        auto* topic = new THelpTopic(this);
        topic->SetTitle(e.Title);
        topic->SetRelFN(e.File);
        QTreeWidgetItem* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, e.Title);
        SetTopicOfItem(item, topic);
        for (const TSitemapEntry& child : e.Children) add(child, item);
    };
    for (const TSitemapEntry& e : entries) add(e, nullptr);
    if (QTreeWidgetItem* first = tree->topLevelItem(0)) {
        first->setExpanded(true);
        SetImages(first);
    }
}

QTreeWidgetItem* THelpProject::AddToTree(QTreeWidget* tree, QWidget* control, int switchState, const QString& file,
                                         bool& existing)
{
    THlpInfos& infos = HlpInfos();
    QStringList path;
    QWidget* relevant = infos.GetRlvCtrl(control);
    for (QWidget* w = relevant; w && w != FRootControl; w = infos.GetCtrlRlvParent(w))
        path.prepend(infos.GetCtrlTitle(w, switchState));
    path.prepend(infos.GetCtrlTitle(FRootControl, switchState));
    existing = tree->topLevelItemCount() > 0;
    if (!existing) return nullptr;
    QTreeWidgetItem* node = tree->topLevelItem(0);
    int matched = 1;
    while (matched < path.size()) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i)
            if (node->child(i)->text(0) == path[matched]) next = node->child(i);
        if (!next) break;
        node = next;
        ++matched;
    }
    const auto addChild = [this](QTreeWidgetItem* parent, const QString& title) {
        auto* topic = new THelpTopic(this);
        topic->SetTitle(title);
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, title);
        SetTopicOfItem(item, topic);
        return item;
    };
    const QString relative = file.isEmpty() ? QString() : infos.RelToSourceDir(file, true);
    if (matched == path.size()) {
        if (THelpTopic* topic = TopicOfItem(node)) topic->SetRelFN(relative);
        return node;
    }
    for (int i = matched; i < path.size() - 1; ++i) node = addChild(node, path[i]);
    QTreeWidgetItem* leaf = addChild(node, path.last());
    TopicOfItem(leaf)->SetRelFN(relative);
    return leaf;
}

QTreeWidgetItem* THelpProject::DelFromTree(QTreeWidget* tree, const QString& file)
{
    const QString relative = HlpInfos().RelToSourceDir(file, true);
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> find = [&](QTreeWidgetItem* item) -> QTreeWidgetItem* {
        const THelpTopic* topic = TopicOfItem(item);
        if (topic && topic->RelFN() == relative) return item;
        for (int i = 0; i < item->childCount(); ++i)
            if (QTreeWidgetItem* found = find(item->child(i))) return found;
        return nullptr;
    };
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !found; ++i) found = find(tree->topLevelItem(i));
    if (!found) return nullptr;
    if (found->childCount() > 0) {
        TopicOfItem(found)->SetRelFN(QString());
        return found;
    }
    if (THelpTopic* topic = TopicOfItem(found)) topic->deleteLater();
    delete found;
    return nullptr;
}

bool THelpProject::FileIsInTOC(const QString& file) const
{
    const QString relative = HlpInfos().RelToSourceDir(file, true);
    // The whole name of an entry, not a part of one: data.htm is not listed by smalldata.htm.
    std::function<bool(const std::vector<TSitemapEntry>&)> listed = [&](const std::vector<TSitemapEntry>& entries) {
        for (const TSitemapEntry& e : entries)
            if (e.File.compare(relative, Qt::CaseInsensitive) == 0 || listed(e.Children)) return true;
        return false;
    };
    return listed(ReadSitemap(ReadContents(HHCFileName(true))));
}
