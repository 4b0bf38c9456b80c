/*
 * Carries captions out of the authoring window as text and brings translated ones back in. The
 * active tree decides what is exported: a node tree gives one line per node, otherwise the
 * contents entries are written with their levels. The import reads caption pairs, compares each
 * contents entry with them and overwrites its text in place. Where several translations fit, it
 * stops at a dialog before going on to the next entry.
 */
#include "help/authoring/HelpTextTransfer.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FHelpProject.h"
#include "help/authoring/FMultiSelectTOCTranslation.h"
#include "help/project/HelpTextExchange.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpProject.h"
#include "help/runtime/HlpFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>

using TNode = THelpNodeModel::TNode;

namespace {

// One line per node in tree order, headings included.
QStringList NodeTreeLines(TFormHelpProject& form, const THelpNodeModel& model)
{
    QStringList lines;
    for (const TNode* node = model.First(); node; node = model.Next(node)) {
        const TCtrlData& d = node->Data;
        QStringList refs;
        const QString full = TFormHelpProject::FNPathFromData(d, -1);
        // References are read only from a page that exists; other nodes are exported with an empty
        // list.
        if (!full.isEmpty() && !ResolveHelpFile(full).isEmpty())
            GetDependedFiles(refs, TFormHelpProject::FNRelPathOfData(d));
        const THelpFile* record = form.FileRecordOf(node);
        // A node without a record counts as state 0, as it does in the tree's status column.
        lines << NodeExportLine(d.Caption, d.SubDir, d.FileName, record ? record->State() : 0, refs);
    }
    return lines;
}

// Writes a parent before its children and raises the level by one each time, so the indentation
// can be rebuilt from the flat list. Top entries have level 0.
void CollectTOC(QTreeWidgetItem* item, int level, std::vector<TTOCExportEntry>& entries)
{
    entries.push_back({level, item->text(0)});
    for (int i = 0; i < item->childCount(); ++i) CollectTOC(item->child(i), level + 1, entries);
}

// The entries in tree order, collapsed ones included.
std::vector<QTreeWidgetItem*> TOCItems(QTreeWidget& tree)
{
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) items.push_back(*it);
    return items;
}

} // namespace

bool ExportHelpTexts(TFormHelpProject& form, const QString& folder)
{
    QString name;
    QStringList lines;
    if (QTreeView* tree = form.GetActTree()) {
        name = QLatin1String(cControlsExportName);
        lines = NodeTreeLines(form, *form.ModelOfTree(tree));
    } else {
        name = QLatin1String(cTOCExportName);
        std::vector<TTOCExportEntry> entries;
        for (int i = 0; i < form.TreeViewTOC->topLevelItemCount(); ++i) CollectTOC(form.TreeViewTOC->topLevelItem(i), 0, entries);
        lines = TOCExportLines(entries);
    }
    const QString text = ExportText(lines);
    QString error;
    // The slash is added only where it is missing. An empty folder would give a path from the
    // root, so callers must pass a real one.
    const QString path = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    if (!WriteExportText(path, text, error)) {
        KelMessageDlg(error, mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    QApplication::clipboard()->setText(text);
    return true;
}

void ImportHelpTexts(TFormHelpProject& form)
{
    if (form.GetActTree()) return;
    const std::vector<TCaptionPair> pairs = ReadCaptionPairs(QApplication::clipboard()->text());
    if (pairs.empty()) return;
    // The entries are gathered before the loop, so the walk does not depend on a live iterator
    // while captions change and dialogs run.
    for (QTreeWidgetItem* item : TOCItems(*form.TreeViewTOC)) {
        const QString german = item->text(0);
        const QStringList candidates = TranslationCandidates(pairs, german);
        // A single translation is taken without asking; an entry with none keeps its caption.
        if (candidates.size() == 1) {
            item->setText(0, candidates.front());
            continue;
        }
        if (candidates.isEmpty()) continue;
        TFormMultiSelectTOCTranslation dialog(&form);
        dialog.SetGermanText(german);
        dialog.AddTranslations(candidates);
        const int result = form.RunDialog(dialog);
        // Cancelling ends the whole import, not just the choice for this entry.
        if (result != QDialog::Accepted) return;
        item->setText(0, dialog.EnglishText());
    }
}
