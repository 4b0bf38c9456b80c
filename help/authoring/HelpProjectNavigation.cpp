// Moving through the node trees by editing state, marking the files of one state, and the comparison of the
// German and English files of the states under translation.

#include "help/authoring/FHelpProject.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FFileCompare.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTreeView>

using TNode = THelpNodeModel::TNode;

namespace {

std::vector<TNode*> TreeOrder(const THelpNodeModel& model)
{
    std::vector<TNode*> nodes;
    for (TNode* n = model.First(); n; n = model.Next(n)) nodes.push_back(n);
    return nodes;
}

} // namespace

THelpFile* TFormHelpProject::FileRecordOf(const TNode* node) const
{
    if (!FHlpProj || !node || node->Data.FileName.isEmpty()) return nullptr;
    return FHlpProj->HelpFileList().HelpFileByName(FNRelPathOfData(node->Data));
}

void TFormHelpProject::MakeNavigationActions()
{
    const auto action = [this](const char* caption, const QKeySequence& key, std::function<void()> run) {
        auto* a = new QAction(Translate(caption), this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, std::move(run));
        addAction(a);
        return a;
    };
    ActionNextState = action("N\u00e4chste Datei mit demselben Status", QKeySequence(Qt::ALT | Qt::Key_Down),
                             [this] { NextStateControl(true); });
    ActionPrevState = action("Vorherige Datei mit demselben Status", QKeySequence(Qt::ALT | Qt::Key_Up),
                             [this] { NextStateControl(false); });
    ActionMarkSameState = action("Dateien mit demselben Status markieren", QKeySequence(Qt::CTRL | Qt::Key_A),
                                 [this] { MarkSameState(); });
    ActionFileCompare = action("Deutsche und englische Datei vergleichen", QKeySequence(), [this] { CompareFiles(); });
}

void TFormHelpProject::NextStateControl(bool forward)
{
    QTreeView* tree = GetActTree();
    THelpNodeModel* model = ModelOfTree(tree);
    if (!model) return;
    TNode* focused = THelpNodeModel::NodeOf(tree->currentIndex());
    const THelpFile* record = FileRecordOf(focused);
    if (!record) return;
    const int state = record->State();
    const std::vector<TNode*> nodes = TreeOrder(*model);
    const auto at = std::find(nodes.begin(), nodes.end(), focused);
    if (at == nodes.end()) return;
    const qsizetype from = at - nodes.begin();
    for (qsizetype i = from + (forward ? 1 : -1); i >= 0 && i < static_cast<qsizetype>(nodes.size()); i += forward ? 1 : -1) {
        const THelpFile* other = FileRecordOf(nodes[static_cast<std::size_t>(i)]);
        if (other && other->State() == state) {
            tree->selectionModel()->setCurrentIndex(model->IndexOf(nodes[static_cast<std::size_t>(i)]),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    }
}

void TFormHelpProject::MarkSameState()
{
    QTreeView* tree = GetActTree();
    THelpNodeModel* model = ModelOfTree(tree);
    if (!model) return;
    const THelpFile* record = FileRecordOf(THelpNodeModel::NodeOf(tree->currentIndex()));
    if (!record) return;
    const int state = record->State();
    for (TNode* node : TreeOrder(*model)) {
        const THelpFile* other = FileRecordOf(node);
        if (other && other->State() == state)
            tree->selectionModel()->select(model->IndexOf(node), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void TFormHelpProject::CompareFiles()
{
    QTreeView* tree = GetActTree();
    THelpNodeModel* model = ModelOfTree(tree);
    if (!model || !FHlpProj) return;
    const int answer = KelMessageDlg(
        QStringLiteral("Moechten Sie alle Status beibehalten?\n(Wenn nicht, werden alle Status von 5 auf 3 (nicht "
                       "uebersetzt) zurueckgesetzt?\nDieser Vorgang kann nicht automatisiert rueckgaengig gemacht werden!)"),
        mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}), 0);
    if (answer != mrYes && answer != mrNo) return;
    const std::vector<TNode*> nodes = TreeOrder(*model);
    if (answer == mrNo)
        for (TNode* node : nodes)
            if (THelpFile* record = FileRecordOf(node); record && record->State() == 5) record->SetState(3);
    TFormFileCompare compare(this);
    compare.SetHelpProject(FHlpProj);
    for (TNode* node : nodes)
        if (const THelpFile* record = FileRecordOf(node); record && (record->State() == 3 || record->State() == 4))
            compare.AddFile(GetTopicFNOfData(node->Data, fnkFNFullPath), record->State());
    if (ExecFileCompare) ExecFileCompare(compare);
    else compare.exec();
    for (TNode* node : nodes) {
        THelpFile* record = FileRecordOf(node);
        if (!record || (record->State() != 3 && record->State() != 4)) continue;
        const int chosen = compare.StateOfFile(GetTopicFNOfData(node->Data, fnkFNFullPath));
        if (chosen >= 0) record->SetState(chosen);
    }
}
