// Which topic file belongs to a node: choosing, making, dropping and editing it, and keeping the design
// context-id list, the project's map and the pages on disk in step; the file-information window; copies of
// topic files; editing states, the project's file list and the enabling of the node actions.

#include "help/authoring/FHelpProject.h"

#include "calcui/ItemControls.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/gui/WindowProcs.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FCheckHelpIDs.h"
#include "help/authoring/FConfirmFileListChange.h"
#include "help/authoring/FFileCompare.h"
#include "help/authoring/FFileName.h"
#include "help/authoring/FHelpFileInfos.h"
#include "help/authoring/FSelectHelpFile.h"
#include "help/authoring/HelpScreen.h"
#include "help/authoring/HelpTreeInput.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/project/ui/HelpTopicFiles.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QTreeView>

using TNode = THelpNodeModel::TNode;

namespace {

// An empty path counts as not existing and is not looked up.
bool Exists(const QString& path) { return !path.isEmpty() && !ResolveHelpFile(path).isEmpty(); }

// A note made only of spaces, tabs and line breaks counts as empty.
bool HasText(const QStringList& note)
{
    for (const QString& line : note)
        for (QChar c : line)
            if (c != u'\t' && c != u'\n' && c != u'\r' && c != u' ') return true;
    return false;
}

// The folder of a path relative to the current language's source folder, with "\".
QString RelFolder(const QString& path)
{
    // "Common\Start.htm" gives "Common"; a file directly in the source folder has no "\" and gives
    // an empty string.
    const QString rel = HlpInfos().RelToSourceDir(path, true);
    const qsizetype at = rel.lastIndexOf(u'\\');
    return at < 0 ? QString() : rel.left(at);
}

void ReportFailedCopies(const QStringList& failed)
{
    if (failed.isEmpty()) return;
    KelMessageDlg(Translate("Die folgenden Dateien konnten nicht kopiert werden:") + u'\n' + failed.join(u'\n'), mtError,
                  MsgButtons({mbOK}), 0);
}

} // namespace

// When ExecDialog is set, it supplies the result in place of exec(), so the dialogs run through
// here can be answered without being shown.
int TFormHelpProject::RunDialog(QDialog& dialog) { return ExecDialog ? ExecDialog(dialog) : dialog.exec(); }

// A null tree or one without a selection model gives an empty list, so callers can pass
// GetActTree() unchecked.
std::vector<TNode*> TFormHelpProject::SelectedNodes(const QTreeView* tree) const
{
    std::vector<TNode*> nodes;
    if (!tree || !tree->selectionModel()) return nodes;
    for (const QModelIndex& index : tree->selectionModel()->selectedRows())
        if (TNode* node = THelpNodeModel::NodeOf(index)) nodes.push_back(node);
    return nodes;
}

void TFormHelpProject::SelectFile(const TCtrlData& data, QString& fileName)
{
    auto section = LogSection(QStringLiteral("SelectFile"));
    // Remembered before the assignment changes, because DoAfterEdit compares the new path with it.
    FOldFileName = FNPathFromData(data, -1);
    TFormSelectHelpFile dialog(this);
    dialog.SetProjectName(FHlpProj ? FHlpProj->ProjectName() : QString());
    dialog.SetItemName(data.Caption);
    // The chooser opens at the assigned file if it exists, otherwise at the path proposed for this
    // node.
    dialog.SetFileName(Exists(FOldFileName) ? FOldFileName : GetTopicFNOfData(data, fnkFNFullPath));
    // fileName returns the chosen path, the marker "<Cancel>", or an empty string for no file.
    // Callers must test for the marker before storing the result; any other dialog result leaves
    // fileName as it came in.
    switch (RunDialog(dialog)) {
    case mrOk: fileName = dialog.FileName(); break;
    case mrCancel: fileName = QStringLiteral("<Cancel>"); break;
    case mrNo: fileName.clear(); break;
    default: break;
    }
}

// False means that the dialog was cancelled. A page that could not be made is reported here, and
// the result is still true.
bool TFormHelpProject::NewFile(TCtrlData& data, int language)
{
    auto section = LogSection(QStringLiteral("NewFile"));
    FOldFileName = FNPathFromData(data, -1);
    TFormFileName dialog(this);
    dialog.SetFileName(GetTopicFNOfData(data, fnkFileName));
    dialog.SetDefaultExtension(QStringLiteral("htm"));
    // The choice is preset from the proposed path: a node whose topic would lie in "Common" starts
    // with it.
    dialog.SetWantCommon(GetTopicFNOfData(data, fnkRelPath).compare(QLatin1String("Common"), Qt::CaseInsensitive) == 0);
    if (RunDialog(dialog) != mrOk) return false;
    // Without "Common" the page goes to the project's folder, or straight into the source folder
    // when there is no project.
    const QString subDir = dialog.WantCommon() ? QStringLiteral("Common") : FHlpProj ? FHlpProj->ProjectName() : QString();
    const QString path = ConcatPath(HlpInfos().HlpSourceDir(language) + subDir, dialog.FileName());
    try {
        // A control's page is made from the control and its switch values; a node without one has
        // only its caption to offer.
        if (data.WinControl)
            CreateTopicFile(data.WinControl, subDir, data.SwitchIndex, data.DepSwitch, data.DepSwitchIndex, path, language);
        else
            CreateTopicPage(data.Caption, path, language);
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
    const IKelDictionary* dictionary = KelDictionary();
    // Only a page in the current language becomes the node's file: -1 stands for that language,
    // and without a dictionary it counts as 0. A page made for another language leaves the
    // assignment alone.
    if (language == -1 || language == (dictionary ? dictionary->LanguageIndex() : 0)) {
        FNPathToData(path, data);
        data.Changed = true;
    }
    return true;
}

// Clears only the node's assignment. The context id and the page on disk are dealt with in
// DoAfterEdit, which needs the old path kept here.
void TFormHelpProject::DelFile(TCtrlData& data)
{
    auto section = LogSection(QStringLiteral("DelFile"));
    FOldFileName = FNPathFromData(data, -1);
    FNPathToData(QString(), data);
    data.Changed = true;
}

bool TFormHelpProject::EditFile(TCtrlData& data, int language)
{
    auto section = LogSection(QStringLiteral("EditFile"));
    FOldFileName = FNPathFromData(data, -1);
    // NewFile runs only when the page is missing, and cancelling it ends the edit.
    if (!Exists(FNPathFromData(data, language)) && !NewFile(data, language)) return false;
    // The path is read again because NewFile may have given the node another file name.
    EditHTML(ResolveHelpFile(FNPathFromData(data, language)));
    return true;
}

// Brings ids, pages and display into line after a node's file has changed. FOldFileName must hold
// the path from before the change, set by SelectFile, NewFile, DelFile, EditFile or NoteOldFile.
// The order is: context id, old page, new page, then colour and actions.
void TFormHelpProject::DoAfterEdit(QTreeView* tree, TNode* node, int language)
{
    auto section = LogSection(QStringLiteral("DoAfterEdit"));
    if (!node) return;
    TCtrlData& d = node->Data;
    const QString path = FNPathFromData(d, language);
    // With an unchanged path the ids and pages are left alone and only the display is refreshed.
    if (FHlpProj && path != FOldFileName) {
        THelpContextIDs& design = DsgHelpContextIDs(FHlpProj->ProjectName());
        const QString rel = HlpInfos().RelToSourceDir(path, true);
        // No file any more: the entry leaves the design list, by control or by ident, and the
        // node's context becomes 0.
        if (d.FileName.isEmpty()) {
            if (d.WinControl) design.DelControl(d.WinControl, d.SwitchIndex, d.DepSwitch, d.DepSwitchIndex, false);
            else design.DelIdent(d.Ident);
            d.HelpContext = 0;
        } else if (const int id = FHlpProj->IdOfFN(rel); id != 0) {
            d.HelpContext = id;
            if (d.WinControl) {
                HlpInfos().SetCtrlHelpContext(d.WinControl, id);
                design.ControlToList(d.WinControl, id, d.SwitchIndex, d.DepSwitch, d.DepSwitchIndex);
            } else
                design.IdentToList(d.Ident, id);
        } else if (d.WinControl)
            d.HelpContext = FHlpProj->NewEntry(d.WinControl, rel, d.SwitchIndex, d.DepSwitch, d.DepSwitchIndex);
        else
            d.HelpContext = FHlpProj->NewEntry(d.Ident, rel);
        if (!FOldFileName.isEmpty() && d.WinControl) {
            const QString oldRel = HlpInfos().RelToSourceDir(FOldFileName, true);
            // Only a page that counts as this control's own original is considered for deletion; a
            // page chosen from elsewhere stays on disk without a message.
            if (THlpInfos::FileIsOriginal(d.WinControl, RelFolder(FOldFileName) + u'\\' + QFileInfo(FOldFileName).fileName(),
                                          d.SwitchIndex, QString())) {
                // The page is kept while the project or the table of contents still refers to it.
                // This is asked after the lists above have been updated for the node's new file.
                if (!FHlpProj->FileIsUsed(oldRel) && !FileIsInTOC(oldRel))
                    QFile::remove(ResolveHelpFile(FOldFileName));
                else
                    KelMessageDlg(Translate("Die Datei konnte nicht geloescht werden!") + u'\n' +
                                      Translate("Entweder ist sie von einer anderen Anwendung geoeffnet oder sie ist bereits im TOC."),
                                  mtWarning, MsgButtons({mbOK}), 0);
            }
        }
        // A name may be assigned before its page exists; the page is then made here, in the
        // current language.
        if (!d.FileName.isEmpty() && !Exists(path)) {
            try {
                if (d.WinControl)
                    CreateTopicFile(d.WinControl, RelFolder(path), d.SwitchIndex, d.DepSwitch, d.DepSwitchIndex, path, -1);
                else
                    CreateTopicPage(d.Caption, path, -1);
            } catch (const EMxException& e) {
                KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
            }
        }
    }
    // Membership in the contents is looked up again, since the node's topic may have changed with
    // its file.
    if (d.HelpTopic) d.IsTopic = FileIsInTOC(d.HelpTopic->RelFN());
    RefreshColor(d);
    if (THelpNodeModel* model = ModelOfTree(tree)) model->NodeChanged(node);
    RefreshTreeActions(tree);
}

TFormHelpFileInfos* TFormHelpProject::GetFormHelpFileInfos()
{
    // Made on first use, owned by this form and then kept, so its callbacks are set once.
    if (!FFormHelpFileInfos) {
        FFormHelpFileInfos = new TFormHelpFileInfos(this);
        FFormHelpFileInfos->OnApply = [this](TFormHelpFileInfos*) { ApplyFileInfos(); };
        FFormHelpFileInfos->OnDiscard = [this](TFormHelpFileInfos*) { RefreshFileInfos(); };
        // When the dialog finishes from its own side, the action is unchecked so that both show
        // the same state.
        connect(FFormHelpFileInfos, &QDialog::finished, this, [this] { FTreeInput->ActionCtrlAddInfos->setChecked(false); });
    }
    return FFormHelpFileInfos;
}

void TFormHelpProject::ToggleAddInfos()
{
    QAction* action = FTreeInput->ActionCtrlAddInfos;
    action->setChecked(!action->isChecked());
    ShowAddInfos(action->isChecked());
}

void TFormHelpProject::ShowAddInfos(bool show)
{
    FTreeInput->ActionCtrlAddInfos->setChecked(show);
    if (show) {
        // Filled before it is shown, so it does not appear with the details of an earlier
        // selection.
        RefreshFileInfos();
        GetFormHelpFileInfos()->show();
    } else if (FFormHelpFileInfos)
        FFormHelpFileInfos->hide();
}

void TFormHelpProject::ApplyFileState(int state)
{
    // The refresh loads the present selection's notes and control state first. ApplyFileInfos
    // writes all fields back, so with stale contents it would overwrite more than the file state.
    // It also creates the window if needed, without showing it.
    RefreshFileInfos();
    if (!FFormHelpFileInfos) return;
    FFormHelpFileInfos->SetFileState(state);
    ApplyFileInfos();
}

std::vector<TNode*> TFormHelpProject::ExaminedNodes(bool& lacksFile) const
{
    // In selection order up to and including the first node without a file.
    std::vector<TNode*> nodes;
    lacksFile = false;
    // For nodes with file, without file, with file, the result is the first two and lacksFile is
    // true; the third is neither shown nor changed by the callers.
    for (TNode* node : SelectedNodes(GetActTree())) {
        nodes.push_back(node);
        if (node->Data.FileName.isEmpty()) {
            lacksFile = true;
            break;
        }
    }
    return nodes;
}

void TFormHelpProject::RefreshFileInfos()
{
    auto section = LogSection(QStringLiteral("RefreshFileInfos"));
    QTreeView* tree = GetActTree();
    if (!tree || !FHlpProj) return;
    TFormHelpFileInfos* infos = GetFormHelpFileInfos();
    THelpFileList& list = FHlpProj->HelpFileList();
    bool lacksFile = false;
    const std::vector<TNode*> nodes = ExaminedNodes(lacksFile);
    // The first node replaces -2, and -1 stands for differing states. File states 1, 1, 2 end as
    // -1, which ApplyFileInfos takes as "leave alone".
    int fileState = -2, ctrlState = -2;
    QStringList fileNote, ctrlNote;
    bool fileNoteIgnore = false, ctrlNoteIgnore = false;
    bool first = true;
    for (TNode* node : nodes) {
        const THelpFile* f = list.HelpFileByName(FNRelPathOfData(node->Data));
        const TControlForList* c = list.ControlByName(node->Data.Ident);
        if (first) {
            fileState = f->State();
            ctrlState = c->State();
            fileNote = f->Note();
            ctrlNote = c->Note();
            first = false;
            continue;
        }
        if (fileState != f->State()) fileState = -1;
        if (ctrlState != c->State()) ctrlState = -1;
        // Once two notes differ, the field is emptied and flagged, so that applying it does not
        // wipe the individual notes.
        if (!fileNoteIgnore && fileNote != f->Note()) {
            fileNote.clear();
            fileNoteIgnore = true;
        }
        if (!ctrlNoteIgnore && ctrlNote != c->Note()) {
            ctrlNote.clear();
            ctrlNoteIgnore = true;
        }
    }
    // Without nodes the states are shown as 0 instead of the starting value -2.
    infos->SetFileState(nodes.empty() ? 0 : fileState);
    infos->SetControlState(nodes.empty() ? 0 : ctrlState);
    infos->SetFileNote(fileNote);
    infos->SetFileNoteIgnore(fileNoteIgnore);
    infos->SetControlNote(ctrlNote);
    infos->SetControlNoteIgnore(ctrlNoteIgnore);
    // The path is shown for exactly one node with a file; several nodes that all have files are
    // shown as multiple, everything else as no file.
    if (!nodes.empty() && !lacksFile && nodes.size() == 1)
        infos->SetFileName(FNPathFromData(nodes.front()->Data, -1));
    else if (!nodes.empty() && !lacksFile)
        infos->MultipleFiles();
    else
        infos->NoFile();
    // The whole selection is counted here, not the examined nodes. With three nodes selected and
    // the first lacking a file, only one was examined, yet the names stay blank.
    const std::vector<TNode*> selected = SelectedNodes(tree);
    if (selected.size() == 1) {
        QWidget* control = selected.front()->Data.WinControl;
        infos->SetParamName(control && ItemOfControl(control) ? ItemNameOfControl(control) : QString());
        infos->SetControlName(control ? control->objectName() : QString());
        infos->SetNewFileName(GetTopicFNOfData(selected.front()->Data, fnkFNRelPath));
    } else {
        infos->SetParamName(QString());
        infos->SetControlName(QString());
        infos->SetNewFileName(QString());
    }
    // Comes last, so that filling the fields above does not count as a change by the user.
    infos->SetHasChanged(false);
}

void TFormHelpProject::ApplyFileInfos()
{
    auto section = LogSection(QStringLiteral("ApplyFileInfos"));
    QTreeView* tree = GetActTree();
    if (!tree || !FHlpProj || !FFormHelpFileInfos) return;
    THelpFileList& list = FHlpProj->HelpFileList();
    TFormHelpFileInfos& infos = *FFormHelpFileInfos;
    bool lacksFile = false;
    const std::vector<TNode*> nodes = ExaminedNodes(lacksFile);
    // One node without a file blocks the file part for all nodes, while the control part below
    // still applies to those examined.
    if (!nodes.empty() && !lacksFile)
        for (TNode* node : nodes) {
            THelpFile* f = list.HelpFileByName(FNRelPathOfData(node->Data));
            // A negative state means the nodes differed and nothing was chosen, so each keeps its
            // own.
            if (infos.FileState() >= 0) f->SetState(infos.FileState());
            if (!infos.FileNoteIgnore()) f->SetNote(infos.FileNote());
        }
    for (TNode* node : nodes) {
        TControlForList* c = list.ControlByName(node->Data.Ident);
        if (infos.ControlState() >= 0) c->SetState(infos.ControlState());
        if (!infos.ControlNoteIgnore()) c->SetNote(infos.ControlNote());
    }
    // The records changed outside the model, which sends no signal for them, so the view is told
    // to repaint.
    tree->viewport()->update();
    // Reads the stored values back into the window and resets its changed mark.
    RefreshFileInfos();
}

bool TFormHelpProject::HasFileNote(const TCtrlData& data) const
{
    return FHlpProj && HasText(FHlpProj->HelpFileList().HelpFileByName(FNRelPathOfData(data))->Note());
}

bool TFormHelpProject::HasControlNote(const TCtrlData& data) const
{
    return FHlpProj && HasText(FHlpProj->HelpFileList().ControlByName(data.Ident)->Note());
}

void TFormHelpProject::CopySelectedToFolder(int language, const QString& folder)
{
    auto section = LogSection(QStringLiteral("CopySelectedToFolder"));
    QStringList failed;
    QString error;
    for (TNode* node : SelectedNodes(GetActTree())) {
        const TCtrlData& d = node->Data;
        if (d.FileName.isEmpty()) continue;
        const QString rel = FNRelPathOfData(d);
        // The relative folder is kept below the target, so pages of the same name from two folders
        // do not overwrite each other.
        const QString target = ConcatPath(folder, FileNameSlash(rel, false));
        // Language 0 takes the German page and 1 the English one; any other value takes the
        // current language's.
        const QString source = language == 0 ? GetFileNameDE(d) : language == 1 ? GetFileNameEN(d) : FNPathFromData(d, -1);
        // A failure does not stop the copy; one message names them all, so none goes unnoticed.
        if (!QDir().mkpath(QFileInfo(target).path()) || !CopyFileOver(ResolveHelpFile(source), target, error)) failed << rel;
    }
    ReportFailedCopies(failed);
}

void TFormHelpProject::CopySelectedCrossLang(bool germanToEnglish)
{
    auto section = LogSection(QStringLiteral("CopySelectedCrossLang"));
    QTreeView* tree = GetActTree();
    THelpNodeModel* model = ModelOfTree(tree);
    QStringList handled, failed;
    QString error;
    for (TNode* node : SelectedNodes(tree)) {
        TCtrlData& d = node->Data;
        const QString source = germanToEnglish ? GetFileNameDE(d) : GetFileNameEN(d);
        const QString target = germanToEnglish ? GetFileNameEN(d) : GetFileNameDE(d);
        // Several nodes can share a page. Each source is handled once, ignoring case, so the user
        // is not asked again about the same page, even after answering no.
        if (!handled.contains(source, Qt::CaseInsensitive)) {
            handled << source;
            if (Exists(source)) {
                const bool overwrite = !Exists(target) ||
                                       KelMessageDlg(MxFormat(Translate("Die Datei \"%s\" existiert bereits! Moechten Sie sie ueberschreiben?"), {target}),
                                                     mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes;
                if (overwrite) {
                    // An existing target is overwritten where it was found; a new one is written
                    // at its plain path.
                    const QString written = Exists(target) ? ResolveHelpFile(target) : target;
                    if (!QDir().mkpath(QFileInfo(written).path()) || !CopyFileOver(ResolveHelpFile(source), written, error)) failed << target;
                }
            }
        }
        // Also done for nodes whose page was already handled, because that copy can change their
        // colour too.
        RefreshColor(d);
        if (model) model->NodeChanged(node);
    }
    ReportFailedCopies(failed);
}

void TFormHelpProject::ResetStates(int from, int to)
{
    THelpNodeModel* model = ModelOfTree(GetActTree());
    if (!model) return;
    // Walks the whole active tree, not just the selection. Nodes without a file record are passed
    // over.
    for (TNode* node = model->First(); node; node = model->Next(node))
        if (THelpFile* record = FileRecordOf(node); record && record->State() == from) record->SetState(to);
}

// Works in two passes over the tree: the verdicts of the comparison window are first taken into
// the records, then its lists are rebuilt from the new states. Only records in state 3 or 4 take
// part.
void TFormHelpProject::CompareRefresh(TFormFileCompare& compare)
{
    THelpNodeModel* model = ModelOfTree(GetActTree());
    if (!model) return;
    const auto translating = [](const THelpFile* r) { return r && (r->State() == 3 || r->State() == 4); };
    for (TNode* node = model->First(); node; node = model->Next(node)) {
        THelpFile* record = FileRecordOf(node);
        if (!translating(record)) continue;
        const int verdict = compare.StateOfFile(GetTopicFNOfData(node->Data, fnkFNFullPath));
        // A negative verdict means there is none for this file, so its state stays.
        if (verdict >= 0) record->SetState(verdict);
    }
    // Clearing has to wait until the first pass has read the verdicts. Files whose new state is
    // neither 3 nor 4 are not listed again.
    compare.ClearAllLists();
    for (TNode* node = model->First(); node; node = model->Next(node))
        if (const THelpFile* record = FileRecordOf(node); translating(record))
            compare.AddFile(GetTopicFNOfData(node->Data, fnkFNFullPath), record->State());
}

void TFormHelpProject::CleanFileList()
{
    auto section = LogSection(QStringLiteral("CleanFileList"));
    if (!FHlpProj) return;
    QStringList missing, superfluous;
    FHlpProj->GetMissingFiles(missing);
    FHlpProj->GetNotExiststingFiles(superfluous);
    // Both lists are only collected up to here; the project's file list changes solely through
    // RefreshFiles, after the user has confirmed.
    if (missing.isEmpty() && superfluous.isEmpty()) {
        KelMessageDlg(Translate("Es sind keine Aenderungen notwendig!"), mtInformation, MsgButtons({mbOK}), 0);
        return;
    }
    TFormConfirmFileListChange dialog(this);
    dialog.ListBoxAddFiles->addItems(missing);
    dialog.ListBoxDelFiles->addItems(superfluous);
    if (RunDialog(dialog) == mrOk) FHlpProj->RefreshFiles();
}

void TFormHelpProject::CheckIDs()
{
    auto section = LogSection(QStringLiteral("CheckIDs"));
    TFormCheckHelpIDs dialog(this);
}

void TFormHelpProject::WindowClick(QAction* item)
{
    // The menu action carries its window as QObject* in its data, hence the cast back to a widget.
    if (item) JumpToForm(qobject_cast<QWidget*>(item->data().value<QObject*>()), this);
}

void TFormHelpProject::RefreshTreeActions(QTreeView* tree)
{
    if (!FTreeInput) return;
    const THelpTreeInput& in = *FTreeInput;
    const std::vector<TNode*> selected = SelectedNodes(tree);
    // A focused node counts even when nothing is selected.
    const bool someNode = !selected.empty() || (tree && tree->currentIndex().isValid());
    // The "some" flags turn true with one match, the "all" flags turn false with one exception, so
    // mixed selections are judged by their strictest node.
    bool grouping = false, someFile = false, allCopies = true, allPrimary = true;
    const THelpContextIDs* design = FHlpProj ? &DsgHelpContextIDs(FHlpProj->ProjectName()) : nullptr;
    for (const TNode* node : selected) {
        const TCtrlData& d = node->Data;
        grouping = grouping || d.DataKind == htdkNoHelp;
        someFile = someFile || !d.FileName.isEmpty();
        // A copy depends on a switch while its parent does not, which makes it the top node of a
        // split branch. Deleting is enabled only when every selected node is of this kind.
        allCopies = allCopies && node->Parent && !d.DepSwitch.isEmpty() && node->Parent->Data.DepSwitch.isEmpty();
        // Splitting needs a control that is tied to no switch value and has no dependent switch in
        // the design list yet; a control already split is excluded by that last test.
        allPrimary = allPrimary && d.WinControl && d.SwitchIndex == -1 && d.DepSwitch.isEmpty() && design &&
                     design->DepSwitchesOfCtrl(d.WinControl).isEmpty();
    }
    const bool other = tree && tree == VSTreeOther;
    in.ActionCtrlDel->setEnabled(someNode && allCopies);
    in.ActionCtrlDelFile->setEnabled(someFile && !grouping);
    // These actions work on a node's file, so one grouping node in the selection disables them.
    for (QAction* a : {in.ActionCtrlBrowse, in.ActionCtrlNew, in.ActionCtrlEdit, in.ActionCtrlEditDE, in.ActionCtrlEditEN,
                       in.ActionCtrlCopyFileName})
        a->setEnabled(someNode && !grouping);
    // Pasting also needs a file name copied before.
    in.ActionCtrlPasteFileName->setEnabled(someNode && !grouping && !in.CopiedFileName().isEmpty());
    in.ActionCtrlSplit->setEnabled(someNode && allPrimary);
    in.ActionCtrlAddInfos->setEnabled(true);
    in.ActionCtrlNewEntry->setEnabled(other);
    // Entries can be edited or deleted only in VSTreeOther and one at a time; a focused node
    // without a selection is enough.
    const bool oneEntry = other && someNode && selected.size() <= 1 && !grouping;
    in.ActionCtrlDelEntry->setEnabled(oneEntry);
    in.ActionCtrlEditEntry->setEnabled(oneEntry);
}

// The trees must have their models by now: a QTreeView gets its selection model from setModel, and
// setting another model later would leave these connections on the old one.
void TFormHelpProject::MakeAssignActions()
{
    MIFindControl = new QMenu(Translate("Vorkommen dieser Control"), this);
    MIFindParameter = new QMenu(Translate("Vorkommen dieses Parameters"), this);
    MIFindFileName = new QMenu(Translate("Vorkommen dieser Datei"), this);
    // The selection's changes reach the actions through the tree input; a new focus alone comes here.
    for (QTreeView* tree : {VSTreeCtrls, VSTreeMsg, VSTreeOther})
        connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, tree] { RefreshTreeActions(tree); });
}

// Sets the starting point for DoAfterEdit when a node's file is changed by other means than the
// methods above.
void TFormHelpProject::NoteOldFile(const TCtrlData& data) { FOldFileName = FNPathFromData(data, -1); }

void TFormHelpProject::RefreshOpenFileInfos()
{
    // Tested first because RefreshFileInfos would otherwise create the window.
    if (FFormHelpFileInfos) RefreshFileInfos();
}
