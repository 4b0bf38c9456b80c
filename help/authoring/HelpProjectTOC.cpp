// The contents tree of the authoring window: its entries' topics and the lists derived from them, the topic
// page that follows the selection, moving, adding and deleting entries by actions, keys and drag and drop,
// and the scan of the index file.

#include "help/authoring/FHelpProject.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FTreeDD.h"
#include "help/authoring/HelpScreen.h"
#include "help/project/HelpIndexScan.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/project/ui/HelpTopicFiles.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QAction>
#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Item data role in which SetImage stores the picture number beside the icon it stands for: 0 for
// a page, 1 for an open book, 2 for a closed one.
constexpr int cImageRole = Qt::UserRole + 1;

// Our own pictures of a page, an open and a closed book.
QIcon TOCImage(int image)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(60, 60, 60));
    if (image == 0) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
        // Runs for y = 5, 8 and 11, which gives the page three lines of text.
        for (int y = 5; y <= 11; y += 3) p.drawLine(5, y, 11, y);
    } else if (image == 1) {
        p.setBrush(QColor(255, 244, 200));
        p.drawPolygon(QPolygon({{1, 3}, {7, 4}, {7, 14}, {1, 13}}));
        p.drawPolygon(QPolygon({{8, 4}, {14, 3}, {14, 13}, {8, 14}}));
    } else {
        p.setBrush(QColor(40, 90, 170));
        p.drawRect(3, 2, 10, 12);
        p.setPen(Qt::white);
        p.drawLine(5, 3, 5, 13);
    }
    return QIcon(pixmap);
}

// The picture follows from the entry's present state, so this has to run again whenever children
// come or go or the entry opens or closes. An entry without children gets the page even if it
// counts as expanded.
void SetImage(QTreeWidgetItem* item)
{
    const int image = item->childCount() == 0 ? 0 : item->isExpanded() ? 1 : 2;
    item->setData(0, cImageRole, image);
    // Static, so the three pictures are painted once, at the first call. That call needs a running
    // GUI application, because QPixmap cannot work without one.
    static const QIcon images[] = {TOCImage(0), TOCImage(1), TOCImage(2)};
    item->setIcon(0, images[image]);
}

// Counts the parents above the entry: a top-level entry gives 0, its child 1.
int Level(const QTreeWidgetItem* item)
{
    int level = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) ++level;
    return level;
}

// An entry counts as part of its own subtree, so InSubtree(x, x) is true. The moves rely on this
// to refuse an entry as its own destination.
bool InSubtree(const QTreeWidgetItem* item, const QTreeWidgetItem* root)
{
    for (; item; item = item->parent())
        if (item == root) return true;
    return false;
}

// Lists each entry before its children, collapsed branches included. Entries A and B, where A has
// the child A1, give A, A1, B. The moves to the right and the drop search rely on this order.
QList<QTreeWidgetItem*> TreeOrder(const QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> order;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        order << item;
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
    return order;
}

// Looks only among entries with the same parent and returns null past either end. The entry must
// be in a tree, since a top-level one is looked up through its tree widget.
QTreeWidgetItem* Sibling(QTreeWidgetItem* item, int offset)
{
    QTreeWidget* tree = item->treeWidget();
    QTreeWidgetItem* parent = item->parent();
    const int at = (parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item)) + offset;
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    if (at < 0 || at >= count) return nullptr;
    return parent ? parent->child(at) : tree->topLevelItem(at);
}

} // namespace

void TFormHelpProject::MakeTOCActions()
{
    // The window is the parent of each action and so deletes it; the caption is translated once,
    // when the action is made.
    const auto action = [this](const char* caption, void (TFormHelpProject::*run)()) {
        auto* a = new QAction(Translate(caption), this);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    ActionTOCNew = action("Neu", &TFormHelpProject::ActionTOCNewExecute);
    ActionTOCNewSub = action("Neuer Untereintrag", &TFormHelpProject::ActionTOCNewSubExecute);
    ActionTOCDel = action("L\u00f6schen", &TFormHelpProject::ActionTOCDelExecute);
    ActionTOCUp = action("Nach oben", &TFormHelpProject::ActionTOCUpExecute);
    ActionTOCDown = action("Nach unten", &TFormHelpProject::ActionTOCDownExecute);
    ActionTOCLeft = action("Nach links", &TFormHelpProject::ActionTOCLeftExecute);
    ActionTOCRight = action("Nach rechts", &TFormHelpProject::ActionTOCRightExecute);
    ActionTOCExpandAll = action("Alles ausklappen", &TFormHelpProject::ActionTOCExpandAllExecute);
    ActionTOCCollapsAll = action("Alles zusammenklappen", &TFormHelpProject::ActionTOCCollapsAllExecute);
    ActionTOCFindMissing = action("Fehlende Datei suchen", &TFormHelpProject::FindMissingFile);
    for (QAction* a : {ActionTOCNew, ActionTOCNewSub, ActionTOCDel}) BarTOC->addAction(a);
    BarTOC->addSeparator();
    for (QAction* a : {ActionTOCUp, ActionTOCDown, ActionTOCLeft, ActionTOCRight}) BarTOC->addAction(a);
    BarTOC->addSeparator();
    for (QAction* a : {ActionTOCExpandAll, ActionTOCCollapsAll, ActionTOCFindMissing}) BarTOC->addAction(a);

    PopupMenuTree = new QMenu(TreeViewTOC);
    PopupMenuTree->addAction(ActionTOCNew);
    PopupMenuTree->addAction(ActionTOCNewSub);
    PopupMenuTree->addAction(ActionTOCDel);
    QMenu* controls = PopupMenuTree->addMenu(Translate("Dialogelement"));
    // Refilled at each opening, because the list of connected controls changes with the selected
    // topic. QMenu::clear also deletes the actions that belong to the menu, so old lines do not
    // pile up.
    connect(PopupMenuTree, &QMenu::aboutToShow, this, [this, controls] {
        controls->clear();
        for (int i = 0; i < ListBoxCWControls->count(); ++i) controls->addAction(ListBoxCWControls->item(i)->text());
        controls->setEnabled(!controls->isEmpty());
    });
    TreeViewTOC->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeViewTOC, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                if (TreeViewTOC->currentItem()) PopupMenuTree->popup(TreeViewTOC->viewport()->mapToGlobal(at));
            });

    // Titles are not edited in the tree itself: F2 and a double click lead to the title field
    // instead, and TPChange copies what is typed there back to the entry.
    TreeViewTOC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewTOC->setDragEnabled(true);
    TreeViewTOC->setAcceptDrops(true);
    TreeViewTOC->setDragDropMode(QAbstractItemView::DragDrop);
    TreeViewTOC->setDefaultDropAction(Qt::MoveAction);
    // The filter sits on both widgets because key events go to the tree, while drag and drop
    // events go to its viewport.
    TreeViewTOC->installEventFilter(this);
    TreeViewTOC->viewport()->installEventFilter(this);
    // Stores the fields in the entry being left, then loads the new one. The order matters:
    // DoAfterChange overwrites the fields that DoBeforeChange still has to read. FMovingTOC
    // silences this while code rearranges the tree, when the current entry changes without the
    // user choosing another.
    connect(TreeViewTOC, &QTreeWidget::currentItemChanged, this, [this] {
        if (FMovingTOC) return;
        DoBeforeChange();
        PageControlMain->setEnabled(true);
        DoAfterChange();
    });
    connect(TreeViewTOC, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) { SetImage(item); });
    connect(TreeViewTOC, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) { SetImage(item); });
    connect(TreeViewTOC, &QTreeWidget::itemDoubleClicked, this, [this] { FocusEditTPCaption(); });

    // The topic page's own fields beside the title and the file.
    auto* props = qobject_cast<QFormLayout*>(TabSheetTopicProperties->layout());
    CheckBoxInclude = new QCheckBox(Translate("Datei einbinden"), TabSheetTopicProperties);
    // addRow appends at the end, so the file field stays in row 1, where its layout is fetched
    // below to take more buttons. A row inserted above it would need that index changed.
    props->addRow(QString(), CheckBoxInclude);
    // Uses clicked and not toggled: setChecked in DoAfterChange does not emit clicked, so showing
    // a topic does not write its external flag back.
    connect(CheckBoxInclude, &QCheckBox::clicked, this, &TFormHelpProject::IncludeFileChange);
    EditTPFileName->setReadOnly(true);
    // Beside the file chooser: no file, a new page, the page in the HTML editor.
    auto* fileRow = qobject_cast<QHBoxLayout*>(props->itemAt(1, QFormLayout::FieldRole)->layout());
    const auto button = [this, fileRow](const char* text, const char* hint, void (TFormHelpProject::*run)()) {
        auto* b = new QToolButton(TabSheetTopicProperties);
        b->setText(QString::fromUtf8(text));
        b->setToolTip(Translate(hint));
        fileRow->addWidget(b);
        connect(b, &QToolButton::clicked, this, run);
        return b;
    };
    SpeedButtonDelHTMLFile = button("X", "Keine Datei", &TFormHelpProject::DelTOCFile);
    // The helper put the button at the end of the row; inserting it again moves it in front of the
    // browse button.
    fileRow->insertWidget(fileRow->indexOf(SpeedButtonBrowseHTMLFile), SpeedButtonDelHTMLFile);
    SpeedButtonNewHTMLFile = button("+", "Neue Datei", &TFormHelpProject::NewTOCFile);
    SpeedButtonEditHTMLFile = button("\u270e", "Datei bearbeiten", &TFormHelpProject::EditTOCFile);
    connect(EditTPCaption, &QLineEdit::textChanged, this, &TFormHelpProject::TPChange);
    connect(EditTPFileName, &QLineEdit::textChanged, this, &TFormHelpProject::TPChange);
    props->addRow(new QLabel(Translate("Verbunden mit folgenden Eingabefeldern:"), TabSheetTopicProperties));
    ListBoxCWControls = new QListWidget(TabSheetTopicProperties);
    props->addRow(ListBoxCWControls);
    connect(ListBoxCWControls, &QListWidget::itemDoubleClicked, this, [this] { ListBoxCWControlsDblClick(); });
    // The browser page with its status bar.
    const int content = PageControlMain->indexOf(WebBrowser1);
    auto* contentPage = new QWidget;
    auto* contentLayout = new QVBoxLayout(contentPage);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    const QString caption = PageControlMain->tabText(content);
    // removeTab takes the page out without deleting the browser, which then moves into the new
    // container. The container goes back in at the same index, so the order of the tabs stays as
    // it was.
    PageControlMain->removeTab(content);
    contentLayout->addWidget(WebBrowser1);
    WebBrowser1->show(); // the page stack hid it as a page of its own
    StatusBarBrowser = new QStatusBar(contentPage);
    StatusBarBrowser->setSizeGripEnabled(false);
    contentLayout->addWidget(StatusBarBrowser);
    PageControlMain->insertTab(content, contentPage, caption);
    connect(WebBrowser1, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            [this](const QUrl& url) { StatusBarBrowser->showMessage(url.toString()); });
    // Leaving the content page shows the current file there when the user comes back.
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this, contentPage](int index) {
        // FLastTopicPage still names the page just left, since it is updated only at the end of
        // this handler.
        if (FLastTopicPage == contentPage) {
            const THelpTopic* topic = GetActTopic();
            ShowHelpPage(WebBrowser1, ResolveHelpFile(topic && !topic->RelFN().isEmpty()
                                                          ? topic->FNPath()
                                                          : HlpInfos().HlpSourceDir(-1) + QStringLiteral("NoContent.htm")));
        }
        FLastTopicPage = PageControlMain->widget(index);
    });
    PageControlMain->setCurrentIndex(0);
    // Set by hand as well, because setCurrentIndex emits no signal when page 0 is already the
    // current one.
    FLastTopicPage = PageControlMain->currentWidget();
    RefreshTOCActions();
}

// Runs at each change of the title or file field, by typing or by code. It writes to the topic
// only if the fields belong to the current entry: not while DoAfterChange is filling them, and not
// when FShownItem is another entry. The colours and the control list are refreshed in either case.
void TFormHelpProject::TPChange()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    THelpTopic* topic = THelpProject::TopicOfItem(item);
    if (!FTopicLoading && topic && item == FShownItem) {
        item->setText(0, EditTPCaption->text());
        // The setters are called only for a real difference, so typing in one field does not set
        // the other value again.
        if (topic->Title() != EditTPCaption->text()) topic->SetTitle(EditTPCaption->text());
        if (topic->RelFN() != EditTPFileName->text()) topic->SetRelFN(EditTPFileName->text());
        ChangeTOCNode(item);
        RefreshTOCStr();
    }
    RefreshEditColors();
    RefreshListBoxCWControls();
}

// Clearing the field emits textChanged, and TPChange then empties the topic's file name. The file
// itself is not touched.
void TFormHelpProject::DelTOCFile() { EditTPFileName->clear(); }

// Creates a page named after the title in the project's folder below the source directory. Without
// a title, a topic or a project nothing happens.
void TFormHelpProject::NewTOCFile()
{
    if (EditTPCaption->text().isEmpty() || !GetActTopic() || !FHlpProj) return;
    try {
        const QString page = CreateTopicFile(EditTPCaption->text(), HlpInfos().HlpSourceDir(-1) + FHlpProj->ProjectName());
        // The topic gets the new name through TPChange, which this setText triggers. The page is
        // added to the project only afterwards, and only if the topic is marked as included.
        EditTPFileName->setText(HlpInfos().RelToSourceDir(page, true));
        if (CheckBoxInclude->isChecked()) FHlpProj->AddFile(EditTPFileName->text(), true);
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
    ChangeTOCNode(TreeViewTOC->currentItem());
}

void TFormHelpProject::EditTOCFile()
{
    if (const THelpTopic* topic = GetActTopic()) EditHTML(ResolveHelpFile(topic->FNPath()));
}

// Jumps from a connected control to its node in the controls tree. The node must match both the
// control and the topic's file, so a node of the same control with another file is passed over.
// The controls page comes to the front even if no node matches.
void TFormHelpProject::ListBoxCWControlsDblClick()
{
    const QListWidgetItem* line = ListBoxCWControls->currentItem();
    const THelpTopic* topic = GetActTopic();
    QWidget* control = line ? line->data(Qt::UserRole).value<QWidget*>() : nullptr;
    THelpNodeModel& model = NodeModel(1);
    if (control && topic)
        for (THelpNodeModel::TNode* node = model.First(); node; node = model.Next(node))
            if (node->Data.WinControl == control && FNRelPathOfData(node->Data) == topic->RelFN()) {
                FocusNode(VSTreeCtrls, node);
                break;
            }
    cxPageControlCat->setCurrentWidget(cxTabSheetControls);
    VSTreeCtrls->setFocus();
}

THelpTopic* TFormHelpProject::GetActTopic() const { return THelpProject::TopicOfItem(TreeViewTOC->currentItem()); }

// Fills the tree from the project. FShownItem and the topic lists are dropped first because they
// point to entries that the refill replaces, and FMovingTOC keeps the selection handler from
// working on half-built contents.
void TFormHelpProject::WriteTOC()
{
    if (!FHlpProj) return;
    FShownItem = nullptr;
    FMovingTOC = true;
    ClearTopicList();
    try {
        FHlpProj->WriteToTree(TreeViewTOC);
    } catch (const EMxException& e) {
        // Without readable contents the trees are still worth editing.
        TreeViewTOC->clear();
        // The flow goes on after the message: the lists are rebuilt from the emptied tree and
        // FMovingTOC is lowered, so new entries can be added.
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
    FMovingTOC = false;
    BuildTopicList();
    RefreshTOCStr();
    // The topic pages stay disabled until an entry is selected; the handler of currentItemChanged
    // enables them again.
    PageControlMain->setEnabled(false);
    RefreshTOCActions();
}

// The three lists are parallel: index i means the same entry in each. They must be cleared,
// extended and shortened together.
void TFormHelpProject::ClearTopicList()
{
    FTopicListFN.clear();
    FTopicListRelFN.clear();
    FTopicItems.clear();
}

void TFormHelpProject::BuildTopicList()
{
    ClearTopicList();
    for (QTreeWidgetItem* item : TreeOrder(TreeViewTOC)) {
        SetImage(item);
        AddTOCNode(item);
    }
}

// An entry without a topic adds empty names and is not skipped, otherwise the indexes of the three
// lists would drift apart. New entries go to the end, so the lists need not follow the tree's
// order.
void TFormHelpProject::AddTOCNode(QTreeWidgetItem* item)
{
    auto section = LogSection(QStringLiteral("AddTOCNode"));
    const THelpTopic* topic = THelpProject::TopicOfItem(item);
    FTopicListRelFN << (topic ? topic->RelFN() : QString());
    FTopicListFN << (topic ? topic->FN() : QString());
    FTopicItems << item;
}

// Finds the index by the entry's address, so it must run before the entry is deleted. An entry
// that is not listed is ignored.
void TFormHelpProject::DelTOCNode(QTreeWidgetItem* item)
{
    auto section = LogSection(QStringLiteral("DelTOCNode"));
    const qsizetype at = FTopicItems.indexOf(item);
    if (at < 0) return;
    FTopicItems.removeAt(at);
    FTopicListFN.removeAt(at);
    FTopicListRelFN.removeAt(at);
}

// Copies the topic's file names into the lists again after a change. It does nothing for an entry
// that is not listed or has no topic.
void TFormHelpProject::ChangeTOCNode(QTreeWidgetItem* item)
{
    auto section = LogSection(QStringLiteral("ChangeTOCNode"));
    const qsizetype at = FTopicItems.indexOf(item);
    const THelpTopic* topic = THelpProject::TopicOfItem(item);
    if (at < 0 || !topic) return;
    FTopicListRelFN[at] = topic->RelFN();
    FTopicListFN[at] = topic->FN();
}

// Works on FShownItem and not on the tree's current entry: when the signal arrives the tree has
// already moved on, while the fields still hold the values of the entry being left.
void TFormHelpProject::DoBeforeChange()
{
    auto section = LogSection(QStringLiteral("DoBeforeChange"));
    if (THelpTopic* topic = THelpProject::TopicOfItem(FShownItem)) {
        FShownItem->setText(0, EditTPCaption->text());
        if (topic->Title() != EditTPCaption->text()) topic->SetTitle(EditTPCaption->text());
        if (topic->RelFN() != EditTPFileName->text()) topic->SetRelFN(EditTPFileName->text());
        ChangeTOCNode(FShownItem);
        RefreshTOCStr();
    }
    // Asked before the next page is loaded, because loading replaces the text in the source memo.
    // After a No the edits are lost as soon as the next topic is loaded.
    if (FHTMLChanged &&
        KelMessageDlg(Translate("Sie haben die Datei veraendert aber nicht gespeichert!") + u'\n' +
                          Translate("Moechten Sie die Aenderungen jetzt speichern?"),
                      mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes)
        SaveSource();
}

// Shows the current entry's topic in the fields, the browser and the source memo. Without a topic
// the properties page is disabled, FShownItem becomes null and the rest keeps its content.
void TFormHelpProject::DoAfterChange()
{
    auto section = LogSection(QStringLiteral("DoAfterChange"));
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    THelpTopic* topic = THelpProject::TopicOfItem(item);
    TabSheetTopicProperties->setEnabled(topic != nullptr);
    FShownItem = topic ? item : nullptr;
    if (!topic) return;
    // Without this flag the first setText would run TPChange while the file field still shows the
    // previous topic's file, and that name would be written into the new topic.
    FTopicLoading = true;
    try {
        EditTPCaption->setText(topic->Title());
        // Has to come before the check box is set, which reads the external flag worked out here.
        topic->CalculateIsExternal();
        EditTPFileName->setText(topic->RelFN());
        CheckBoxInclude->setChecked(!topic->IsExternal());
        // Called directly, since setText emits no signal if the new topic has the same title and
        // file as the last one.
        RefreshListBoxCWControls();
        SetHTMLChanged(false);
        RefreshEditColors();
    } catch (...) {
        // If the flag stayed set after an exception, TPChange and IncludeFileChange would ignore
        // the user's later changes.
        FTopicLoading = false;
        throw;
    }
    FTopicLoading = false;
    QPalette palette = MemoSource->palette();
    // Three cases: no file shows the NoContent page and an empty, locked memo; a readable file is
    // loaded for editing; a file that cannot be read leaves a red message on grey in a locked
    // memo.
    if (topic->FNPath().isEmpty()) {
        ShowHelpPage(WebBrowser1, ResolveHelpFile(HlpInfos().HlpSourceDir(-1) + QStringLiteral("NoContent.htm")));
        LoadSource(QString());
        MemoSource->setReadOnly(true);
        palette = QPalette();
    } else {
        ShowHelpPage(WebBrowser1, ResolveHelpFile(topic->FNPath()));
        QString text;
        // This read only finds out whether the file can be read; its text is not used here, and
        // LoadSource is given the path.
        if (ReadHelpText(ResolveHelpFile(topic->FNPath()), text)) {
            LoadSource(ResolveHelpFile(topic->FNPath()));
            MemoSource->setReadOnly(false);
            palette = QPalette();
        } else {
            LoadSource(QString());
            FTopicLoading = true;
            MemoSource->setPlainText(MxFormat(Translate("Datei \"%s\" nicht gefunden!"), {topic->RelFN()}));
            FTopicLoading = false;
            MemoSource->setReadOnly(true);
            palette.setColor(QPalette::Text, Qt::red);
            palette.setColor(QPalette::Base, QColor(192, 192, 192));
        }
    }
    MemoSource->setPalette(palette);
    // Cleared again after the memo has been filled, so text put there by code does not bring up
    // the question about unsaved changes at the next selection.
    SetHTMLChanged(false);
    RefreshTOCActions();
}

// A file counts as missing when the topic names one but no existing path can be found for it; the
// field then turns white on red. An empty name is not an error. Otherwise the field gets the
// colours of a button, in keeping with its being read-only.
void TFormHelpProject::RefreshEditColors()
{
    const THelpTopic* topic = GetActTopic();
    QPalette palette = EditTPFileName->palette();
    const bool missing = topic && !topic->RelFN().isEmpty() && ResolveHelpFile(topic->FNPath()).isEmpty();
    palette.setColor(QPalette::Text, missing ? QColor(Qt::white) : QPalette().color(QPalette::WindowText));
    palette.setColor(QPalette::Base, missing ? QColor(Qt::red) : QPalette().color(QPalette::Button));
    EditTPFileName->setPalette(palette);
}

void TFormHelpProject::RefreshListBoxCWControls()
{
    ListBoxCWControls->clear();
    const THelpTopic* topic = GetActTopic();
    if (!topic || !FHlpProj) return;
    THelpProject::TCtrlList controls;
    FHlpProj->CtrlsOfFN(controls, topic->RelFN());
    for (const auto& [text, control] : controls) {
        auto* line = new QListWidgetItem(text, ListBoxCWControls);
        // Keeps the widget pointer with the line, where ListBoxCWControlsDblClick reads it to find
        // the node.
        line->setData(Qt::UserRole, QVariant::fromValue(control));
    }
}

void TFormHelpProject::FocusEditTPCaption()
{
    if (!GetActTopic()) return;
    // Selects the whole title, so that typing replaces it. This suits new entries, which start
    // with a placeholder title.
    EditTPCaption->selectAll();
    if (EditTPCaption->isEnabled() && EditTPCaption->isVisible()) EditTPCaption->setFocus();
}

void TFormHelpProject::IncludeFileChange()
{
    if (FTopicLoading) return;
    if (THelpTopic* topic = GetActTopic()) topic->SetIsExternal(!CheckBoxInclude->isChecked());
}

// Setting the current entry runs the usual change handlers, so the topic page follows without
// further calls.
void TFormHelpProject::CtrlInTOCClick(QTreeWidgetItem* item)
{
    if (!item) return;
    TreeViewTOC->setCurrentItem(item);
    cxPageControlCat->setCurrentWidget(cxTabSheetTOC);
}

// Looks for the first entry after the current one, in tree order, that stands at another level. A
// deeper one allows the move; a higher one or the end of the tree rules it out.
bool TFormHelpProject::WantRight() const
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    if (!item) return false;
    const QList<QTreeWidgetItem*> order = TreeOrder(TreeViewTOC);
    const int level = Level(item);
    for (qsizetype i = order.indexOf(item) + 1; i < order.size(); ++i) {
        const int other = Level(order[i]);
        if (other < level) return false;
        if (other > level) return true;
    }
    return false;
}

// A new entry is made beside the current one below the same parent, so that action needs a parent.
// A new subentry is possible even without a selection, since it then becomes a top-level entry.
void TFormHelpProject::RefreshTOCActions()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    const bool below = item && item->parent();
    ActionTOCLeft->setEnabled(below);
    ActionTOCRight->setEnabled(WantRight());
    ActionTOCUp->setEnabled(item && Sibling(item, -1));
    ActionTOCDown->setEnabled(item && Sibling(item, 1));
    ActionTOCNew->setEnabled(below);
    ActionTOCNewSub->setEnabled(true);
    ActionTOCDel->setEnabled(item != nullptr);
}

// Common path of the moves by action and by drop. If before is given, it replaces parent and
// position; a negative position appends. The caller must make sure that the destination is not
// inside the entry's own subtree.
void TFormHelpProject::MoveTOCItem(QTreeWidgetItem* item, QTreeWidgetItem* parent, int position, QTreeWidgetItem* before)
{
    // The entry keeps the selection and its subtree's opened books while it moves.
    FMovingTOC = true;
    // The view forgets which entries are expanded once they leave the tree, so the open ones are
    // noted here and opened again after the insertion.
    QList<QTreeWidgetItem*> open;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* i) {
        if (i->isExpanded()) open << i;
        for (int c = 0; c < i->childCount(); ++c) walk(i->child(c));
    };
    walk(item);
    QTreeWidgetItem* oldParent = item->parent();
    if (oldParent) oldParent->removeChild(item);
    else TreeViewTOC->takeTopLevelItem(TreeViewTOC->indexOfTopLevelItem(item));
    // The index is read only now, after the entry has been taken out. If both share a parent and
    // the entry stood at 1 and before at 3, before is now at 2, and the entry goes in there.
    if (before) {
        parent = before->parent();
        position = parent ? parent->indexOfChild(before) : TreeViewTOC->indexOfTopLevelItem(before);
    }
    if (parent) parent->insertChild(position < 0 ? parent->childCount() : position, item);
    else TreeViewTOC->insertTopLevelItem(position < 0 ? TreeViewTOC->topLevelItemCount() : position, item);
    for (QTreeWidgetItem* i : open) i->setExpanded(true);
    if (parent) parent->setExpanded(true);
    TreeViewTOC->setCurrentItem(item);
    // Lowered only after setCurrentItem, so the move does not save and reload the topic.
    FMovingTOC = false;
    AfterTOCMove();
}

// Brings pictures, contents text and actions up to date after a change of structure. All entries
// get their picture again, because a move can turn the old parent into a page and the new one into
// a book.
void TFormHelpProject::AfterTOCMove()
{
    for (QTreeWidgetItem* item : TreeOrder(TreeViewTOC)) SetImage(item);
    RefreshTOCStr();
    RefreshTOCActions();
}

namespace {

// The place before an entry: its parent and index.
std::pair<QTreeWidgetItem*, int> PlaceOf(QTreeWidgetItem* item)
{
    QTreeWidgetItem* parent = item->parent();
    return {parent, parent ? parent->indexOfChild(item) : item->treeWidget()->indexOfTopLevelItem(item)};
}

} // namespace

void TFormHelpProject::ActionTOCUpExecute()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    if (!item || !Sibling(item, -1)) return;
    const auto [parent, at] = PlaceOf(item);
    MoveTOCItem(item, parent, at - 1);
}

// The position counts after removal: an entry at 1 is taken out, its successor slips from 2 to 1,
// and inserting at 2 puts the entry right behind it.
void TFormHelpProject::ActionTOCDownExecute()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    if (!item || !Sibling(item, 1)) return;
    const auto [parent, at] = PlaceOf(item);
    MoveTOCItem(item, parent, at + 1);
}

// The entry takes its parent's place one level up, so it stands directly before its former parent
// and not after it.
void TFormHelpProject::ActionTOCLeftExecute()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    if (!item || !item->parent()) return;
    const auto [grand, at] = PlaceOf(item->parent());
    MoveTOCItem(item, grand, at);
}

// Passes over entries of the same level until one at another level turns up. With top-level A and
// B, where B has the child B1, moving A right skips B, meets B1 and puts A before it, as the first
// child of B. A higher entry ends the search without a move.
void TFormHelpProject::ActionTOCRightExecute()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    if (!item) return;
    const QList<QTreeWidgetItem*> order = TreeOrder(TreeViewTOC);
    const int level = Level(item);
    for (qsizetype i = order.indexOf(item) + 1; i < order.size(); ++i) {
        const int other = Level(order[i]);
        if (other == level) continue;
        // Deeper: it becomes the first child of the entry before it; never into its own subtree.
        if (other > level && !InSubtree(order[i], item)) {
            MoveTOCItem(item, nullptr, 0, order[i]);
        }
        return;
    }
}

// Adds the entry as the last child of the current entry's parent, not directly behind the current
// one. Top-level entries are not made here.
void TFormHelpProject::ActionTOCNewExecute()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    if (!item || !item->parent()) return;
    // The project becomes the QObject parent of the topic, or the tree view if there is no
    // project.
    auto* topic = new THelpTopic(FHlpProj ? static_cast<QObject*>(FHlpProj.data()) : TreeViewTOC);
    topic->SetHlpProj(FHlpProj);
    topic->SetTitle(Translate("Neuer Eintrag"));
    auto* entry = new QTreeWidgetItem(item->parent(), {topic->Title()});
    // The topic must be attached and the entry listed before setCurrentItem, because the change
    // handlers that it starts look up the topic and show it.
    THelpProject::SetTopicOfItem(entry, topic);
    AddTOCNode(entry);
    TreeViewTOC->setCurrentItem(entry);
    AfterTOCMove();
    FocusEditTPCaption();
}

// Adds a last child to the current entry, or a top-level entry if none is selected, which is how
// an empty tree gets its first one.
void TFormHelpProject::ActionTOCNewSubExecute()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    auto* topic = new THelpTopic(FHlpProj ? static_cast<QObject*>(FHlpProj.data()) : TreeViewTOC);
    topic->SetHlpProj(FHlpProj);
    topic->SetTitle(Translate("Neuer Eintrag"));
    auto* entry = item ? new QTreeWidgetItem(item, {topic->Title()}) : new QTreeWidgetItem(TreeViewTOC, {topic->Title()});
    THelpProject::SetTopicOfItem(entry, topic);
    if (item) item->setExpanded(true);
    AddTOCNode(entry);
    TreeViewTOC->setCurrentItem(entry);
    AfterTOCMove();
    FocusEditTPCaption();
}

void TFormHelpProject::ActionTOCDelExecute()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    if (!item) return;
    QString question = Translate("Moechten Sie den Eintrag wirklich loeschen?");
    if (item->childCount() > 0)
        question += QStringLiteral("\n\n") + Translate("Dieser Eintrag enthaelt Untereintraege. Diese werden auch geloescht!");
    if (KelMessageDlg(question, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes) return;
    // The subtree is collected first, so that each entry's topic and list lines can be cleared
    // while the entries still exist.
    QList<QTreeWidgetItem*> gone;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* i) {
        gone << i;
        for (int c = 0; c < i->childCount(); ++c) walk(i->child(c));
    };
    walk(item);
    // Deleting moves the selection. With the flag up, DoBeforeChange does not run and so cannot
    // write the fields into a topic that has just been deleted.
    FMovingTOC = true;
    for (QTreeWidgetItem* i : gone) {
        DelTOCNode(i);
        if (i == FShownItem) FShownItem = nullptr;
        // The entry owns its topic.
        delete THelpProject::TopicOfItem(i);
        // Leaves no pointer to the deleted topic in the entry while it still stands in the tree.
        THelpProject::SetTopicOfItem(i, nullptr);
    }
    // Deletes the children along with the entry; Qt also takes it out of the tree.
    delete item;
    FMovingTOC = false;
    // Called by hand, as the handler was silent: it loads whichever entry the tree has made
    // current.
    DoAfterChange();
    AfterTOCMove();
}

void TFormHelpProject::ActionTOCExpandAllExecute()
{
    TreeViewTOC->expandAll();
    AfterTOCMove();
}

void TFormHelpProject::ActionTOCCollapsAllExecute()
{
    TreeViewTOC->collapseAll();
    // The first top-level entry is opened again, so its direct children stay in sight.
    if (QTreeWidgetItem* first = TreeViewTOC->topLevelItem(0)) first->setExpanded(true);
    AfterTOCMove();
}

// Returns whether the key belongs to the tree and carries the command out only if run is true, so
// a caller can ask first without any effect.
bool TFormHelpProject::TOCKeyPress(QKeyEvent* key, bool run)
{
    // The keypad flag is masked out, so Ctrl with plus or minus works on the number pad too.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    std::function<void()> command;
    switch (key->key()) {
    case Qt::Key_F2: command = [this] { FocusEditTPCaption(); }; break;
    case Qt::Key_Plus:
        if (modifiers == Qt::ControlModifier) command = [this] { ActionTOCExpandAllExecute(); };
        break;
    case Qt::Key_Minus:
        if (modifiers == Qt::ControlModifier) command = [this] { ActionTOCCollapsAllExecute(); };
        break;
    case Qt::Key_N:
        if (modifiers == Qt::ControlModifier) command = [this] { ActionTOCNewExecute(); };
        break;
    case Qt::Key_Delete:
        if (modifiers == Qt::NoModifier) command = [this] { ActionTOCDelExecute(); };
        break;
    default: break;
    }
    if (command && run) command();
    return static_cast<bool>(command);
}

// Returns true for events it has dealt with, which are the drag and drop ones above the tree;
// false leaves the event to others.
bool TFormHelpProject::TOCDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Only entries of this tree are taken.
        if (drag->source() == TreeViewTOC) drag->acceptProposedAction();
        else drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == TreeViewTOC) TreeViewTOCDragDrop(TreeViewTOC->currentItem(), drop->position().toPoint());
        // The tree's own move never runs: the placement dialog decides.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    default: return false;
    }
}

void TFormHelpProject::TreeViewTOCDragDrop(QTreeWidgetItem* dragged, const QPoint& position)
{
    QTreeWidgetItem* target = TreeViewTOC->itemAt(position);
    if (!dragged || !target) return;
    const QRect rect = TreeViewTOC->visualItemRect(target);
    // Probes half a row higher. In a row from 100 to 120, a drop at 115 probes 105 and still hits
    // the target, so it lies in the lower half; a drop at 105 probes 95 and misses it.
    const bool lowerHalf = TreeViewTOC->itemAt(QPoint(position.x(), position.y() - rect.height() / 2)) == target;
    TFormTreeDD dialog(this);
    dialog.setWindowTitle(Translate("Eintrag verschieben"));
    // The half only preselects the answer: 0 places the entry after the target, 1 before it. The
    // user can still choose 2, which makes it the target's last child.
    dialog.SetItemIndex(lowerHalf ? 0 : 1);
    // A target within the dragged subtree, or the dragged entry itself, is refused, since the
    // subtree would otherwise be hung below itself.
    if (RunDialog(dialog) != mrOk || InSubtree(target, dragged)) return;
    switch (dialog.ItemIndex()) {
    case 0: {
        // The entry after the target in tree order, the dragged one's subtree passed over.
        const QList<QTreeWidgetItem*> order = TreeOrder(TreeViewTOC);
        QTreeWidgetItem* following = nullptr;
        for (qsizetype i = order.indexOf(target) + 1; i < order.size() && !following; ++i)
            if (!InSubtree(order[i], dragged)) following = order[i];
        // If the target has children, the following entry is its first child and the dragged one
        // goes in before that. If the following entry stands higher or there is none, the target
        // ends its branch and the dragged entry is appended below the target's parent.
        if (following && Level(following) >= Level(target))
            MoveTOCItem(dragged, nullptr, 0, following);
        else
            MoveTOCItem(dragged, target->parent(), -1);
        break;
    }
    case 1: MoveTOCItem(dragged, nullptr, 0, target); break;
    case 2: MoveTOCItem(dragged, target, -1); break;
    default: break;
    }
}

// Throws EMxException with the name as given if the file cannot be read, before any scan starts.
void TFormHelpProject::ReadIndexFromFile(const QString& fileName)
{
    QString text;
    if (!ReadHelpText(ResolveHelpFile(fileName), text))
        throw EMxException(MxFormat(Translate("Die Indexdatei \"%s\" fehlt."), {fileName}));
    // The entries are read and let go: nothing of the window depends on them.
    static_cast<void>(ScanHelpIndex(text));
}
