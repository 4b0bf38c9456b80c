// The node trees of the authoring window and the entry points through which a calculation window drives it.

#include "help/authoring/FHelpProject.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/modules/CalcDecl.h"
#include "calc/modules/dmMessages.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/HelpScreen.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QScrollArea>
#include <QTreeView>
#include <QTreeWidget>

using TNode = THelpNodeModel::TNode;

namespace {

// Climbs the Parent links from node, so a node counts as part of its own subtree. A null node
// gives false.
bool InSubtree(const TNode* node, const TNode* root)
{
    for (; node; node = node->Parent)
        if (node == root) return true;
    return false;
}

// Several message types share a picture; a type that is not listed gets 0.
int MessageImage(int type)
{
    switch (type) {
    case cmCalculationError: case cmOutOfBounds: return 7;
    case cmMissingParameter: case cmWarning: return 8;
    case cmHint: case cmNoLink: case cmNoError: return 9;
    default: return 0;
    }
}

// The name can only be asked of an instance, so a module is created without an owner, asked and
// destroyed on return. The result is empty when the kind has no class, the class cannot be created
// or the object is no TSuperCalcModule.
QString ModuleNameOfKind(int kind)
{
    const TClassInfo* cls = CalcSCM(kind);
    if (!cls || !cls->CanCreate()) return {};
    const std::unique_ptr<TObject> module = cls->Create(nullptr);
    const auto* scm = dynamic_cast<const TSuperCalcModule*>(module.get());
    return scm ? scm->ModuleName() : QString();
}

} // namespace

void TFormHelpProject::closeEvent(QCloseEvent* event)
{
    // Closing saves, then only hides: the calculation window that owns it frees it.
    SaveAll();
    event->accept();
    hide();
}

void TFormHelpProject::showEvent(QShowEvent* event)
{
    // Closing merely hides the window, so it can come back with controls that are out of date;
    // they are refreshed on every showing.
    TFormMinMax::showEvent(event);
    RefreshHelpProjectControls();
}

// Takes back the handler that SetHelpProject registered. It must run while FHlpProj still points
// to the project the handler was added to, because the handle belongs to that project. Resetting
// the handle makes a second call harmless.
void TFormHelpProject::Detach()
{
    if (FHlpProj && FProjectEvent != TEventHandle::None) FHlpProj->DelEvent(FProjectEvent);
    FProjectEvent = TEventHandle::None;
}

void TFormHelpProject::SetHelpProject(THelpProject* project)
{
    auto section = LogSection(QStringLiteral("SetHelpProject"));
    // Before the new project is attached: afterwards the old one could no longer be reached to
    // remove the handler, which holds a pointer to this window.
    Detach();
    AttachHelpProject(project);
    if (!project) return;
    // The six steps match the ProgressStep calls below. A failed reading of the index is caught,
    // so it passes through the same number.
    TProgressBracket progress(FProgress, Translate("Das Projekt wird geladen..."), 6);
    FProjectEvent = project->AddEvent([this](TObject*) { RefreshHelpProjectControls(); });
    // A compile that died left its marks, copies and contents in the sources: they go before the window shows
    // them as the project's state.
    RepairDeadCompile();
    WriteTOC();
    FProgress.ProgressStep();
    FProgress.ProgressStep();
    FProgress.ProgressStep();
    // Nothing of the index is kept here: a project without one is still edited, and told once.
    try {
        ReadIndexFromFile(HlpInfos().HHKFNPath(project->ProjectName()));
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtWarning, MsgButtons({mbOK}), 0);
    }
    setWindowTitle(Translate("Hilfe-Projekt") + QStringLiteral(" - ") + project->ProjectName());
    FProgress.ProgressStep();
    RefreshHelpProjectControls();
    FProgress.ProgressStep();
    // The control nodes take their file names, ids and contents flags from the project, so they
    // are rebuilt when a root control is already set. Otherwise SetRootControl fills the tree
    // later.
    if (FRootControl) {
        FLog.BeginLogSection(QStringLiteral("Bearbeitung der Hilfe, Modul \"") + project->ProjectName() +
                             QStringLiteral("\" (") + THelpEditLog::DateTimeText(FLog.Now()) + u')');
        FillControlTree();
    }
    FProgress.ProgressStep();
}

// Collects the page paths from the contents tree in reading order, a parent before its children.
// An entry without a topic or path adds nothing, but its children are still visited.
void TFormHelpProject::RefreshTOCStr()
{
    QStringList paths;
    // A std::function rather than a plain lambda, because the walk calls itself by name.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        if (THelpTopic* topic = THelpProject::TopicOfItem(item); topic && !topic->FNPath().isEmpty())
            paths << topic->FNPath();
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < TreeViewTOC->topLevelItemCount(); ++i) walk(TreeViewTOC->topLevelItem(i));
    SetTOCPaths(paths);
}

// Hands the control to the project before building the trees, since AddControlNode asks the
// project for the files of the controls. A null control leaves the control tree empty, because
// FillControlTree clears it first.
void TFormHelpProject::SetRootControl(QWidget* control)
{
    auto section = LogSection(QStringLiteral("SetRootControl"));
    FRootControl = control;
    TProgressBracket progress(FProgress, Translate("Die Dialogelemente werden analysiert..."), 4);
    if (FHlpProj) FHlpProj->SetRootControl(control);
    FProgress.ProgressStep();
    FillControlTree();
    FProgress.ProgressStep();
    FillMessageTree();
    FProgress.ProgressStep();
    FillFreeHelpTree();
    FProgress.ProgressStep();
}

// The kind decides which messages go into the group of the window's own module, so just the
// message tree is rebuilt.
void TFormHelpProject::SetCalcKind(TECalcKind kind)
{
    FCalcKind = kind;
    FillMessageTree();
}

// Remembers the control, null included, then selects its node. A control without a node leaves the
// selection as it was.
void TFormHelpProject::SetActControl(QWidget* control)
{
    FLastFocusedControl = control;
    if (!control) return;
    THelpNodeModel& model = NodeModel(1);
    // The same mapping through GetRlvCtrl as in AddControlNode; without it a control represented
    // by another one would not be found.
    TNode* node = model.FindControl(HlpInfos().GetRlvCtrl(control));
    if (!node) return;
    const QModelIndex index = model.IndexOf(node);
    VSTreeCtrls->setCurrentIndex(index);
    VSTreeCtrls->scrollTo(index);
}

// Builds the control tree in two passes: first every control in its natural place, then the copies
// under the switch states. The second pass needs the whole tree, since a switch may stand after
// the control that depends on it.
void TFormHelpProject::FillControlTree()
{
    auto section = LogSection(QStringLiteral("FillControlTree"));
    TProgressBracket progress(FProgress, Translate("Die Liste der Dialogelemente wird aufgebaut..."), 4);
    // Painting waits until the tree is whole.
    VSTreeCtrls->setUpdatesEnabled(false);
    // A guard object, so that painting is switched on again on every way out, an exception
    // included.
    struct TRepaint
    {
        QWidget* Tree;
        ~TRepaint() { Tree->setUpdatesEnabled(true); }
    } repaint{VSTreeCtrls};
    THelpNodeModel& model = NodeModel(1);
    model.Clear();
    FProgress.ProgressStep();
    // The -1 stands for the control itself; 0 and above number the states of a switch.
    if (FRootControl) AddControlNode(nullptr, FRootControl, -1);
    FProgress.ProgressStep();
    SplitDependentControls();
    FProgress.ProgressStep();
    if (TNode* top = model.First()) VSTreeCtrls->expand(model.IndexOf(top));
    FProgress.ProgressStep();
}

// Decides where the page belongs, in a fixed order: a file the project lists is its own, one found
// under its external name is external, and any other is added to the project. Filling a tree can
// therefore extend the project's file list. Without topic, project or path nothing changes.
void TFormHelpProject::SetExternalFlag(TCtrlData& d, const QString& fullPath)
{
    if (!d.HelpTopic || !FHlpProj || fullPath.isEmpty()) return;
    if (FHlpProj->IndexOfFile(fullPath) >= 0)
        d.HelpTopic->SetIsExternal(false);
    else if (!ResolveHelpFile(THlpInfos::HTMLFNExternal(fullPath)).isEmpty())
        d.HelpTopic->SetIsExternal(true);
    else
        FHlpProj->AddFile(fullPath, false);
}

// Adds the node for a control and calls itself for its switch states and child controls. Returns
// null, with nothing added, when GetRlvCtrl finds no control to represent the given one. Without a
// project the node gets no file data.
TNode* TFormHelpProject::AddControlNode(TNode* parent, QWidget* control, int switchIndex)
{
    THlpInfos& infos = HlpInfos();
    control = infos.GetRlvCtrl(control);
    if (!control) return nullptr;
    THelpNodeModel& model = NodeModel(1);
    TNode* node = model.AddNode(parent);
    TCtrlData& d = node->Data;
    const QString project = FHlpProj ? FHlpProj->ProjectName() : QString();
    d.DataKind = htdkCtrl;
    d.WinControl = control;
    d.ImageIndex = infos.GetCtrlClassImage(control);
    d.SwitchIndex = switchIndex;
    // The empty name and the -1 say that the node does not depend on a switch; CopyNode passes the
    // switch and its state there.
    d.HelpContext = DsgHelpContextIDs(project).HlpIndexOf(control, switchIndex, QString(), -1);
    d.HelpTopic = std::make_unique<THelpTopic>(nullptr);
    d.HelpTopic->SetHlpProj(FHlpProj);
    d.Caption = infos.GetCtrlTitle(control, switchIndex);
    // States are shown counted from one: index 0 gives " [1. ...]", index 2 gives " [3. ...]".
    if (switchIndex >= 0)
        d.Caption += QStringLiteral(" [") + QString::number(switchIndex + 1) + QStringLiteral(". ") +
                     infos.ShownSwitchState(control, switchIndex) + u']';
    if (FHlpProj) {
        d.FileName = FHlpProj->FNOfCtrl(control, switchIndex, {}, -1);
        const QString full = FHlpProj->PathFNOfCtrl(control, switchIndex, {}, -1);
        d.FileChanged = HelpFileDays(full);
        d.SubDir = FHlpProj->RelPathOfCtrl(control, switchIndex, {}, -1);
        d.HelpTopic->SetRelFN(FHlpProj->RelPathFNOfCtrl(control, switchIndex, {}, -1));
        SetExternalFlag(d, full);
    }
    // After SetRelFN, because the contents are searched for the path set there.
    d.IsTopic = FileIsInTOC(d.HelpTopic->RelFN());
    RefreshColor(d);
    // The key under which the project's list keeps the record of this control; the status columns
    // look it up by this value.
    d.Ident = CtrlNodeKey(control->objectName(), switchIndex, QString(), -1);
    // The states go in ahead of the child controls, so child i of a switch is its state i, a
    // position DoSplit passes on as the state number. A state node has an index of 0 or more and
    // so gets no children here.
    if (switchIndex == -1 && infos.WantStates(control))
        for (int i = 0; i < infos.SwitchStateCount(control); ++i) AddControlNode(node, control, i);
    // A scroll area is followed even when it is not relevant itself; GetRlvCtrl then settles in
    // the nested call which control represents it, if there is one.
    if (switchIndex == -1)
        for (QWidget* child = infos.GetFirstCtrl(control); child; child = infos.GetNextCtrl(child, control))
            if (infos.IsRlvCtrl(child) || qobject_cast<QScrollArea*>(child)) AddControlNode(node, child, -1);
    return node;
}

// Restores the splits recorded in the design ids: each control is copied under the states of the
// switches listed for it. Names without a node in the tree are passed over.
void TFormHelpProject::SplitDependentControls()
{
    if (!FHlpProj) return;
    THelpNodeModel& model = NodeModel(1);
    THelpContextIDs& design = DsgHelpContextIDs(FHlpProj->ProjectName());
    for (TNode* node = model.First(); node; node = model.Next(node)) {
        // The copies added during this walk carry a DepSwitch and are skipped here, so they are
        // not split again.
        if (!node->Data.WinControl || !node->Data.DepSwitch.isEmpty()) continue;
        // State nodes share the control of their switch and come this far too; DoSplit turns them
        // away, silently because of the false.
        for (const QString& name : design.DepSwitchesOfCtrl(node->Data.WinControl))
            if (TNode* switchNode = model.FindControlByName(name)) DoSplit(switchNode, node, false);
    }
}

// Hangs a copy of controlNode under every state of switchNode that does not have it yet. True
// means the split was accepted, even when all states were already covered. A missing node or no
// active tree gives false without a message.
bool TFormHelpProject::DoSplit(TNode* switchNode, TNode* controlNode, bool showMessages)
{
    auto section = LogSection(QStringLiteral("DoSplit"));
    const auto refuse = [showMessages](const QString& text) {
        if (showMessages) KelMessageDlg(text, mtError, MsgButtons({mbOK}), 0);
        return false;
    };
    if (!switchNode || !controlNode || !GetActTree()) return false;
    // A node with a DepSwitch is itself a copy; only the original may be assigned to a further
    // switch.
    if (!controlNode->Data.DepSwitch.isEmpty())
        return refuse(Translate("Dieses Dialogelement ist bereits einem Schalter zugewiesen.") + u'\n' +
                      Translate("Verwenden Sie ggf. das originale Element."));
    if (controlNode->Data.SwitchIndex > -1) return refuse(Translate("Sie muessen ein Dialogelement auswaehlen!"));
    // Otherwise the copies would land inside the very subtree being copied. InSubtree counts the
    // node itself, so a control cannot become its own switch either.
    if (InSubtree(switchNode, controlNode))
        return refuse(Translate("Das Dialogelement darf den ausgewaehlten Schalter nicht enthalten!"));
    THelpNodeModel& model = NodeModel(1);
    QWidget* switchControl = switchNode->Data.WinControl;
    for (int i = 0; i < model.ChildCount(switchNode); ++i) {
        TNode* state = model.Child(switchNode, i);
        bool covered = false;
        // Backwards, because DeleteNode moves up the children behind the deleted one.
        for (int c = model.ChildCount(state) - 1; c >= 0; --c) {
            TNode* child = model.Child(state, c);
            TNode* primary = model.FindControl(child->Data.WinControl);
            // Keeps a control from appearing twice in a state. Take a panel P containing a field
            // E: if the state holds a copy of E and P is split, that copy goes, since the copy of
            // P brings E along. If the state holds P and E is split, E is covered and nothing is
            // added. The same control split again also counts as covered.
            if (primary && InSubtree(primary, controlNode) && primary != controlNode)
                model.DeleteNode(child);
            else if (primary && InSubtree(controlNode, primary))
                covered = true;
        }
        if (!covered) CopyNode(controlNode, state, switchControl, i);
    }
    return true;
}

// Copies a node with its subtree below target and gives every copy its own identity for the switch
// state: help id, key and page. The visible data comes from the source, the file data does not.
void TFormHelpProject::CopyNode(const TNode* source, TNode* target, QWidget* switchControl, int state)
{
    // The source may contain a switch with copies of its own; those are left out, as a copy
    // carries just one switch and state.
    if (!source->Data.DepSwitch.isEmpty()) return;
    THelpNodeModel& model = NodeModel(1);
    TNode* node = model.AddNode(target);
    TCtrlData& d = node->Data;
    CopyCtrlData(source->Data, d);
    const QString project = FHlpProj ? FHlpProj->ProjectName() : QString();
    const QString switchName = switchControl ? switchControl->objectName() : QString();
    // The page of the original must not be taken for that of the copy. These fields stay empty
    // unless the id found below already has a file.
    d.FileTitle.clear();
    d.FileName.clear();
    d.SubDir = project;
    d.IsTopic = false;
    d.Changed = false;
    // The next lines use the topic without a test, so one must exist whatever CopyCtrlData left.
    if (!d.HelpTopic) d.HelpTopic = std::make_unique<THelpTopic>(nullptr);
    d.HelpTopic->SetHlpProj(FHlpProj);
    d.HelpTopic->SetFNPath(QString());
    d.DepSwitch = switchName;
    d.DepSwitchIndex = state;
    THelpContextIDs& design = DsgHelpContextIDs(project);
    // Control, switch index, switch name and state form the key together. Copies of one control
    // under states 0 and 1 differ in the last part alone and can so lead to two different pages.
    d.HelpContext = design.HlpIndexOf(d.WinControl, d.SwitchIndex, switchName, state);
    d.Ident = CtrlNodeKey(d.WinControl ? d.WinControl->objectName() : QString(), d.SwitchIndex, switchName, state);
    if (FHlpProj) {
        const QString mapped = FHlpProj->FNOfId(d.HelpContext);
        // An id of 0 or less is no usable id, so a file mapped to it is ignored.
        if (d.HelpContext > 0 && !mapped.isEmpty())
            FNPathToData(HlpInfos().HlpSourceDir(-1) + FileNameSlash(mapped, false), d);
    }
    // A combination not seen before is entered in the design ids; an existing entry is left alone.
    // RemoveNode is the counterpart that takes it out.
    if (d.WinControl && !design.HlpIndexExists(d.WinControl, d.SwitchIndex, switchName, state))
        design.ControlToList(d.WinControl, d.HelpContext, d.SwitchIndex, switchName, state);
    RefreshColor(d);
    for (const auto& child : source->Children) CopyNode(child.get(), node, switchControl, state);
}

// Undoes a split for all states at once, whichever state's copy was chosen. It accepts just the
// top node of a copied subtree: the node has a DepSwitch, its parent, the state node, has none.
// Originals and nodes deeper inside a copy are ignored.
void TFormHelpProject::DeleteCtrlNode(TNode* node)
{
    auto section = LogSection(QStringLiteral("DeleteCtrlNode"));
    if (!node || node->Data.DepSwitch.isEmpty() || !node->Parent || !node->Parent->Data.DepSwitch.isEmpty()) return;
    THelpNodeModel& model = NodeModel(1);
    TNode* switchNode = node->Parent->Parent;
    // Read beforehand, because node is among those removed in the loop and must not be used after
    // that.
    QWidget* control = node->Data.WinControl;
    for (int s = 0; s < model.ChildCount(switchNode); ++s) {
        TNode* state = model.Child(switchNode, s);
        for (int c = model.ChildCount(state) - 1; c >= 0; --c)
            if (model.Child(state, c)->Data.WinControl == control) RemoveNode(model.Child(state, c));
    }
}

// Removes the subtree from the leaves up, so that every node's entry leaves the design ids
// together with the node. Deleting just the top node would skip the entries of its children.
void TFormHelpProject::RemoveNode(TNode* node)
{
    THelpNodeModel& model = NodeModel(1);
    while (model.ChildCount(node) > 0) RemoveNode(model.Child(node, model.ChildCount(node) - 1));
    if (FHlpProj && node->Data.WinControl)
        DsgHelpContextIDs(FHlpProj->ProjectName())
            .DelControl(node->Data.WinControl, node->Data.SwitchIndex, node->Data.DepSwitch, node->Data.DepSwitchIndex, true);
    model.DeleteNode(node);
}

// The kind htdkNoHelp makes the delegate show neither id nor buttons for the heading. All headings
// share one Ident, so it cannot tell them apart.
TNode* TFormHelpProject::AddGroupNode(const QString& caption)
{
    TNode* node = NodeModel(2).AddNode(nullptr);
    node->Data.DataKind = htdkNoHelp;
    node->Data.Ident = QStringLiteral("message_head");
    node->Data.Caption = caption;
    return node;
}

// The counterpart of AddControlNode for a message: id, file and record are found by a key made
// from the message number instead of by a control.
void TFormHelpProject::AddMessageNode(TNode* group, const QString& text, int number, int type)
{
    TNode* node = NodeModel(2).AddNode(group);
    TCtrlData& d = node->Data;
    const QString ident = MsgNodeKey(number);
    const QString project = FHlpProj ? FHlpProj->ProjectName() : QString();
    d.DataKind = htdkMsg;
    d.Ident = ident;
    d.ImageIndex = MessageImage(type);
    d.HelpContext = DsgHelpContextIDs(project).HlpIndexOfIdent(ident);
    d.HelpTopic = std::make_unique<THelpTopic>(nullptr);
    d.HelpTopic->SetHlpProj(FHlpProj);
    d.Caption = text;
    if (FHlpProj) {
        d.FileName = FHlpProj->FNOfIdent(ident);
        const QString full = FHlpProj->PathFNOfIdent(ident);
        d.FileChanged = HelpFileDays(full);
        d.SubDir = FHlpProj->RelPathOfIdent(ident);
        d.HelpTopic->SetRelFN(FHlpProj->RelPathFNOfIdent(ident));
        SetExternalFlag(d, full);
    }
    d.IsTopic = FileIsInTOC(d.HelpTopic->RelFN());
    RefreshColor(d);
}

// Groups the messages by module. The two headings added at the start appear even when they stay
// empty; the heading of another module comes with its first message, so those follow the order of
// the table.
void TFormHelpProject::FillMessageTree()
{
    auto section = LogSection(QStringLiteral("FillMessageTree"));
    THelpNodeModel& model = NodeModel(2);
    model.Clear();
    TDataModuleMessages* messages = DataModuleMessages();
    TNode* all = AddGroupNode(Translate("Meldungen fuer alle Module"));
    TNode* groups[cCalcKindCount] = {};
    TNode* own = AddGroupNode(Translate("Meldungen fuer dieses Modul"));
    // Entering the own group beforehand sends this module's messages there instead of to a second
    // heading. With a kind beyond the range the own group stays empty.
    if (FCalcKind < cCalcKindCount) groups[FCalcKind] = own;
    if (messages && messages->IsOpen()) {
        TClientDataSet& table = messages->DEVAVUMessages();
        TField* no = messages->DEVAVUMessagesNo();
        TField* module = messages->DEVAVUMessagesModulNo();
        TField* text = messages->DEVAVUMessagesText();
        TField* type = messages->DEVAVUMessagesTypeNo();
        // The field objects are fetched once and read the row the table stands on, so each Next
        // changes what they return.
        for (table.First(); !table.Eof(); table.Next()) {
            const int kind = module->AsInteger();
            // -1 marks a message for all modules and must be tested before the range check, which
            // drops negative kinds.
            if (kind == -1) {
                AddMessageNode(all, text->AsString(), no->AsInteger(), type->AsInteger());
                continue;
            }
            if (kind < 0 || kind >= cCalcKindCount || !CalcSCM(kind)) continue;
            // The name costs the creation of a module, so it is asked once per kind, when the
            // heading is made.
            if (!groups[kind])
                groups[kind] = AddGroupNode(Translate("Meldungen fuer das Modul") + u' ' + ModuleNameOfKind(kind));
            AddMessageNode(groups[kind], text->AsString(), no->AsInteger(), type->AsInteger());
        }
    }
    VSTreeMsg->expandAll();
}

void TFormHelpProject::FillFreeHelpTree()
{
    auto section = LogSection(QStringLiteral("FillFreeHelpTree"));
    NodeModel(3).Clear();
    VSTreeOther->expandAll();
}
