/*
 * Runs the help checks and lets the user work through the messages, with one temporary HTML page
 * showing the details of the current one. RunDlg sets up the checker, runs it and opens the window
 * only if the result calls for it. CheckModuleErrors refills the class list first and the message
 * list after it, and RefreshDetails then writes the page, loads it and lays out the repair
 * buttons. Tree nodes carry the checker's key, not a pointer, so the entry is looked up on each
 * use. Applying a repair moves the message and leads to the next one or to a new check.
 */
#include "help/checker/FLinkErrors.h"

#include "help/checker/TextEditorLaunch.h"

#include "controls/ui/KelCheckListBox.h"
#include "foundation/decl/Paths.h"
#include "foundation/text/MxCodec.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/project/ui/HelpProject.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Holds the key text by which EntryOf asks the checker for the entry. The next role, UserRole + 2,
// holds the picture number.
constexpr int cEntryRole = Qt::UserRole + 1;

int PictureOfNode(const QTreeWidgetItem* node)
{
    return node->data(0, Qt::UserRole + 2).toInt();
}

// The class number of a text beginning "[n]".
QString ClassTag(const QString& text)
{
    // "[12] Text" gives "[12]", brackets included; a text without a leading "[" or without a
    // closing "]" gives an empty string, which BoldSelectedClass takes as no class.
    if (!text.startsWith(u'[')) return QString();
    const qsizetype close = text.indexOf(u']');
    return close < 0 ? QString() : text.left(close + 1);
}

} // namespace

TFormLinkErrors::TFormLinkErrors(QWidget* owner) : QDialog(owner)
{
    FErrorFile.setFileTemplate(QDir::tempPath() + QStringLiteral("/CurrentLinkErrorXXXXXX.html"));
    // A temporary file of the window's own, gone with the window rather than left in the shared folder.
    FErrorFile.open();
    // Opening creates the file and fixes its unique name. It is closed again because
    // CreateErrorDescription writes by name through a QFile of its own; the name stays valid and
    // the file is removed with FErrorFile.
    FErrorFile.close();
    for (int picture = 0; picture < TLinkErrors::cPictureCount; ++picture)
        FIcons[std::size_t(picture)] = QIcon(GetExePath() + TLinkErrors::PictureFile(picture));
    MakeControls();
}

void TFormLinkErrors::SetPicture(QTreeWidgetItem* node, int picture) const
{
    // The number is kept beside the icon because ButtonFixClick compares picture numbers to find
    // the new place of a fixed message, and an icon cannot be turned back into its number.
    node->setData(0, Qt::UserRole + 2, picture);
    node->setIcon(0, FIcons[std::size_t(picture)]);
}

TFormLinkErrors::~TFormLinkErrors()
{
    FCaptionList.clear();
    FChecker.ClearLinkEntries();
}

void TFormLinkErrors::MakeControls()
{
    setObjectName(QStringLiteral("FormLinkErrors"));
    setWindowTitle(Translate("Fehler in den Zuordnungen der Dateien"));
    resize(989, 577);
    auto* layout = new QVBoxLayout(this);
    PanelTop = new QLabel(Translate("Folgende Fehler sind festgestellt worden. Wählen Sie ggf. aus, wie diese korrigiert werden sollen:"), this);
    layout->addWidget(PanelTop);
    SplitterMain = new QSplitter(Qt::Horizontal, this);
    SplitterLeft = new QSplitter(Qt::Vertical, SplitterMain);
    CheckListBoxErrorClass = new TKelCheckListBox(SplitterLeft);
    CheckListBoxErrorClass->setObjectName(QStringLiteral("CheckListBoxErrorClass"));
    dxTreeListMessages = new QTreeWidget(SplitterLeft);
    dxTreeListMessages->setObjectName(QStringLiteral("dxTreeListMessages"));
    dxTreeListMessages->setHeaderLabels({Translate("Meldung")});
    dxTreeListMessages->setRootIsDecorated(false);
    dxTreeListMessages->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxTreeListMessages->setIconSize(QSize(16, 16));
    SplitterLeft->setSizes({97, 400});
    auto* right = new QWidget(SplitterMain);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    WebBrowserDetails = new QTextBrowser(right);
    WebBrowserDetails->setObjectName(QStringLiteral("WebBrowserDetails"));
    // The browser must not follow links itself: the anchorClicked handler below loads them, so
    // that FDocLoaded is false during the load.
    WebBrowserDetails->setOpenLinks(false);
    rightLayout->addWidget(WebBrowserDetails, 1);
    PanelFix = new QWidget(right);
    PanelFix->setObjectName(QStringLiteral("PanelFix"));
    // The position in this array is the repair number passed to ButtonFixClick. It does not follow
    // the digits in the names: repair 3 belongs to "Button6".
    static const char* const names[] = {"ButtonFix", "Button1", "Button3", "Button6", "Button2", "Button4", "Button5", "Button7"};
    for (int tag = 0; tag < 8; ++tag) {
        auto* b = new QPushButton(Translate("Fehler beheben"), PanelFix);
        b->setObjectName(QLatin1String(names[tag]));
        // Two rows of four: tag 5 lands in column 1 of the second row, at x = 5 + 125 * 1 = 130
        // and y = 31.
        b->setGeometry(5 + 125 * (tag % 4), tag < 4 ? 5 : 31, 120, 23);
        connect(b, &QPushButton::clicked, this, [this, tag] { ButtonFixClick(tag); });
        FixButtons[tag] = b;
    }
    PanelFix->setFixedHeight(59);
    PanelFix->hide();
    rightLayout->addWidget(PanelFix);
    SplitterMain->addWidget(SplitterLeft);
    SplitterMain->addWidget(right);
    SplitterMain->setSizes({351, 989 - 351});
    layout->addWidget(SplitterMain, 1);

    auto* bottom = new QHBoxLayout;
    ButtonOK = new QPushButton(Translate("OK"), this);
    ButtonOK->setDefault(true);
    ButtonRefresh = new QPushButton(Translate("Neu einlesen"), this);
    ButtonCcx = new QPushButton(QStringLiteral("CCX"), this);
    ButtonHhp = new QPushButton(QStringLiteral("HHP"), this);
    ButtonHhc = new QPushButton(QStringLiteral("HHC"), this);
    ButtonCreateFullList = new QPushButton(Translate("Gesamtliste"), this);
    ButtonCreateFullList->hide();
    CheckBoxAutoRefresh = new QCheckBox(Translate("Automatisch aktualisieren"), this);
    bottom->addWidget(ButtonRefresh);
    bottom->addWidget(CheckBoxAutoRefresh);
    bottom->addStretch();
    for (QPushButton* b : {ButtonCcx, ButtonHhp, ButtonHhc, ButtonCreateFullList, ButtonOK}) bottom->addWidget(b);
    layout->addLayout(bottom);

    PopupMenuFileOp = new QMenu(this);
    MIOpenFile = PopupMenuFileOp->addAction(Translate("Neu laden"), this, [this] { MIOpenFileClick(); });
    MISaveFile = PopupMenuFileOp->addAction(Translate("Speichern"), this, [this] { MISaveFileClick(); });
    MIOpenNP = PopupMenuFileOp->addAction(Translate("Mit Notepad oeffnen"), this, [this] { MIOpenNPClick(1); });
    MIOpenTP = PopupMenuFileOp->addAction(Translate("Mit Textpad oeffnen"), this, [this] { MIOpenNPClick(2); });

    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonRefresh, &QPushButton::clicked, this, [this] { Recheck(); });
    connect(ButtonCcx, &QPushButton::clicked, this, [this] { OpenFileOpMenu(ffoCcx); });
    connect(ButtonHhp, &QPushButton::clicked, this, [this] { OpenFileOpMenu(ffoHhp); });
    connect(ButtonHhc, &QPushButton::clicked, this, [this] { OpenFileOpMenu(ffoHhc); });
    connect(ButtonCreateFullList, &QPushButton::clicked, this, [this] { CreateFullErrorList(); });
    connect(dxTreeListMessages, &QTreeWidget::currentItemChanged, this, [this] { RefreshDetails(); });
    CheckListBoxErrorClass->OnClickCheck = [this](TKelCheckListBox*, int) { ClassesChecked(); };
    // Changing a row's text emits this signal too, not just a click on its box, which is why
    // RefreshClassList raises FUpdatingClasses while it fills the rows.
    connect(CheckListBoxErrorClass, &QListWidget::itemChanged, this, [this] { ClassesChecked(); });
    connect(CheckListBoxErrorClass, &QListWidget::currentRowChanged, this, [this] { BoldSelectedClass(); });
    connect(WebBrowserDetails, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // The file links show the file in the pane.
        FDocLoaded = false;
        // A link without a scheme is taken as a local path; others are loaded as they stand.
        // Afterwards the browser's source is no longer the description page, which RefreshDetails
        // allows for.
        WebBrowserDetails->setSource(url.isRelative() ? QUrl::fromLocalFile(url.toString()) : url);
        FDocLoaded = true;
    });
}

bool TFormLinkErrors::RunDlg(const QString& moduleName, THelpProject* helpProject, THelpContextIDs* helpContextIDs,
                             bool quietIfClean, bool errorsOnly)
{
    try {
        {
            // The inner block ends the bracket's life once the checks are done or have thrown, so
            // it is gone before a message box or the window opens.
            TProgressBracket progress(FChecker.Progress(), Translate("Unstimmigkeiten werden gesucht ..."), 13);
            FChecker.SetUp(moduleName, helpProject, helpContextIDs);
            FChecker.Progress().ProgressStep();
            CheckModuleErrors(errorsOnly ? 0 : 1);
        }
        // Leaving here means no window, no log entry and no saving. With both flags false neither
        // condition can hold, so the window opens even for a project without errors.
        if ((quietIfClean && FChecker.GetErrorCount() == 0) || (errorsOnly && FChecker.GetImportantFixed())) return true;
    } catch (const std::exception& e) {
        KelMessageDlg(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    if (dxTreeListMessages->topLevelItemCount() > 0) dxTreeListMessages->setCurrentItem(dxTreeListMessages->topLevelItem(0));
    RefreshDetails();
    // True needs both: the window closed with OK and the important errors fixed. The log and the
    // saving below do not depend on it, so repairs are also stored after a cancel.
    const bool ok = exec() == QDialog::Accepted && FChecker.GetImportantFixed();
    FChecker.AppendLog();
    if (helpContextIDs) helpContextIDs->SaveToFile();
    if (helpProject) helpProject->SaveToFile();
    return ok;
}

void TFormLinkErrors::CheckModuleErrors(int scope)
{
    // Scope is 0 for an errors-only opening run, 1 for a full one and 2 for a re-check from the
    // window. The class list must be refilled before the message list, so that the rows match the
    // checker's classes when the messages are shown.
    FChecker.CheckModuleErrors(scope);
    dxTreeListMessages->collapseAll();
    RefreshClassList();
    RefreshErrorList();
    // Refilling the tree drops the current item, so a visible window gets the first message
    // selected again. Before the window is shown, RunDlg makes that selection itself.
    if (isVisible() && dxTreeListMessages->topLevelItemCount() > 0) {
        dxTreeListMessages->setCurrentItem(dxTreeListMessages->topLevelItem(0));
        dxTreeListMessages->setFocus();
    }
    RefreshDetails();
}

void TFormLinkErrors::Recheck()
{
    try {
        CheckModuleErrors(2);
    } catch (const std::exception& e) {
        KelMessageDlg(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
    }
}

void TFormLinkErrors::RefreshClassList()
{
    // Setting texts and check marks below fires the list's signals. Without the flag
    // ClassesChecked would copy half-filled rows back into the checker and rebuild the messages
    // for each one.
    FUpdatingClasses = true;
    const auto& items = FChecker.ClassItems();
    while (CheckListBoxErrorClass->count() > static_cast<int>(items.size())) delete CheckListBoxErrorClass->takeItem(CheckListBoxErrorClass->count() - 1);
    // Row i must stand for class item i, since ClassesChecked copies the marks back by position.
    // Surplus rows are gone by now; existing ones are rewritten and missing ones appended.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int row = static_cast<int>(i);
        if (row >= CheckListBoxErrorClass->count()) CheckListBoxErrorClass->AddItem(items[i].Text);
        CheckListBoxErrorClass->item(row)->setText(items[i].Text);
        CheckListBoxErrorClass->SetChecked(row, items[i].Checked);
    }
    FUpdatingClasses = false;
}

void TFormLinkErrors::ClassesChecked()
{
    if (FUpdatingClasses) return;
    auto& items = FChecker.ClassItems();
    for (int row = 0; row < CheckListBoxErrorClass->count() && row < static_cast<int>(items.size()); ++row)
        items[static_cast<std::size_t>(row)].Checked = CheckListBoxErrorClass->Checked(row);
    // The checker's items must hold the new marks before this call, as the list is rebuilt from
    // what the checker says is wanted.
    RefreshErrorList();
}

void TFormLinkErrors::BoldSelectedClass()
{
    const int row = CheckListBoxErrorClass->currentRow();
    const QString tag = row >= 0 ? ClassTag(CheckListBoxErrorClass->item(row)->text()) : QString();
    for (int i = 0; i < dxTreeListMessages->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = dxTreeListMessages->topLevelItem(i);
        QFont font = node->font(0);
        // The test for an empty tag matters: with no class selected, messages without a "[n]"
        // prefix would otherwise compare equal and all turn bold.
        font.setBold(!tag.isEmpty() && ClassTag(node->text(0)) == tag);
        node->setFont(0, font);
    }
}

TLinkErrorEntry* TFormLinkErrors::EntryOf(const QTreeWidgetItem* node) const
{
    return node ? FChecker.EntryOfKey(node->data(0, cEntryRole).toString()) : nullptr;
}

QTreeWidgetItem* TFormLinkErrors::InsertNode(const QString& key, TLinkErrorEntry* entry)
{
    // The node goes in front of the first one with a higher kind, or to the end, so equal kinds
    // keep the order of insertion: with kinds 1, 1, 2 a new 1 lands at index 2. Nodes already
    // listed must carry keys the checker still knows, because their entries are dereferenced here.
    int at = dxTreeListMessages->topLevelItemCount();
    for (int i = 0; i < dxTreeListMessages->topLevelItemCount(); ++i)
        if (EntryOf(dxTreeListMessages->topLevelItem(i))->FErrorKind > entry->FErrorKind) {
            at = i;
            break;
        }
    auto* node = new QTreeWidgetItem({key});
    node->setData(0, cEntryRole, key);
    dxTreeListMessages->insertTopLevelItem(at, node);
    SetPicture(node, TLinkErrors::PictureOf(entry->FErrorKind, false));
    FCaptionList.insert(key, node);
    return node;
}

void TFormLinkErrors::RefreshErrorList()
{
    // The hash holds bare pointers to nodes that the tree's clear() deletes, so both are emptied
    // together.
    FCaptionList.clear();
    dxTreeListMessages->clear();
    for (int i = 0; i < FChecker.GetErrorCount(); ++i)
        if (FChecker.Wanted(*FChecker.Entry(i))) InsertNode(FChecker.Key(i), FChecker.Entry(i));
    // New nodes start with the normal font, so the bold marking of the selected class has to be
    // applied again.
    BoldSelectedClass();
    RefreshDetails();
}

TLinkErrorEntry* TFormLinkErrors::GetCurEntry() const
{
    return EntryOf(dxTreeListMessages->currentItem());
}

void TFormLinkErrors::CreateErrorDescription()
{
    // While a page is loading the file is not rewritten; the request is only noted, and
    // RefreshDetails carries it out after the load.
    if (!FDocLoaded) {
        FWantCreateErrorDescription = true;
        return;
    }
    FWantCreateErrorDescription = false;
    QFile file(FErrorFile.fileName());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(FChecker.ErrorPage(GetCurEntry()).toUtf8());
}

void TFormLinkErrors::RefreshDetails()
{
    // Selection changes can call this in the middle of a run. Nothing is drawn then, and
    // CheckModuleErrors calls it again after the checker has returned.
    if (FChecker.Working()) return;
    CreateErrorDescription();
    // Loading is synchronous: the page is there when the call returns.
    FDocLoaded = false;
    const QUrl url = QUrl::fromLocalFile(FErrorFile.fileName());
    WebBrowserDetails->clearHistory();
    // The file name stays the same for all messages, and setSource does not read an unchanged
    // address again. reload() is needed to show the new content; setSource serves the first load
    // and the return from a followed link.
    if (WebBrowserDetails->source() == url) WebBrowserDetails->reload();
    else WebBrowserDetails->setSource(url);
    FDocLoaded = true;
    if (FWantCreateErrorDescription) CreateErrorDescription();
    UiService().ProcessEvents();
    // Fetched only after events were processed, because they can change the current message.
    TLinkErrorEntry* entry = GetCurEntry();
    if (!entry || entry->GetFixProcCount() == 0 || entry->FFixed) {
        PanelFix->hide();
        return;
    }
    int height = 0;
    for (int tag = 0; tag < 8; ++tag) {
        QPushButton* b = FixButtons[tag];
        const bool shown = tag < entry->GetFixProcCount();
        b->setVisible(shown);
        if (!shown) continue;
        const QString caption = entry->GetFixCaption(tag).isEmpty() ? Translate("Fehler beheben") : entry->GetFixCaption(tag);
        // The buttons keep their size; a caption too long for one ends in dots and shows whole as its tip.
        const QString number = QString::number(tag + 1) + u' ';
        // The room is the button's width less 8 pixels of margin and the number: at 120 pixels
        // with a number 10 wide, the caption gets 102.
        const int room = b->width() - 8 - b->fontMetrics().horizontalAdvance(number);
        // The ampersand makes the digit the button's keyboard shortcut, so repair 0 shows as "1"
        // and answers to that key.
        b->setText(u'&' + number + b->fontMetrics().elidedText(caption, Qt::ElideRight, room));
        b->setToolTip(caption);
        // The panel ends 5 pixels below the lowest visible button: 5 + 23 + 5 = 33 for up to four
        // repairs, 31 + 23 + 5 = 59 for more.
        height = std::max(height, b->y() + b->height() + 5);
    }
    PanelFix->setFixedHeight(height);
    PanelFix->show();
}

void TFormLinkErrors::ButtonFixClick(int tag)
{
    QTreeWidgetItem* node = dxTreeListMessages->currentItem();
    TLinkErrorEntry* entry = EntryOf(node);
    if (!entry) return;
    const int index = dxTreeListMessages->indexOfTopLevelItem(node);
    // The following message is remembered before the fixed one moves, since its index may differ
    // afterwards. On the last row it is null, and so is its entry.
    QTreeWidgetItem* next = dxTreeListMessages->topLevelItem(index + 1);
    const TLinkErrorEntry* nextEntry = EntryOf(next);
    try {
        // A repair that returns false leaves the message, its picture and the selection as they
        // are.
        if (!FChecker.ApplyFix(*entry, tag)) return;
    } catch (const std::exception& e) {
        KelMessageDlg(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
        return;
    }
    const int picture = TLinkErrors::PictureOf(entry->FErrorKind, true);
    SetPicture(node, picture);
    // The fixed message moves down among those of its kind.
    int to = dxTreeListMessages->topLevelItemCount() - 1;
    // The target is the place before the first other node with a lower picture number, or the last
    // row if there is none. Taking the node out shifts later rows up by one, hence i - 1: from
    // index 1 to before row 4 means inserting at 3.
    for (int i = 0; i < dxTreeListMessages->topLevelItemCount(); ++i)
        if (i != index && PictureOfNode(dxTreeListMessages->topLevelItem(i)) < picture) {
            to = i < index ? i : i - 1;
            break;
        }
    {
        // Taking out the current item would emit currentItemChanged and redraw the details for a
        // neighbour. The node belongs to nobody between the take and the insert, so nothing may
        // return in between.
        const QSignalBlocker block(dxTreeListMessages);
        dxTreeListMessages->takeTopLevelItem(index);
        dxTreeListMessages->insertTopLevelItem(to, node);
        dxTreeListMessages->setCurrentItem(node);
    }
    // Messages with the same error number can be repaired one after another without a check in
    // between. The check runs when the next message has another number or there is none, or after
    // each repair if the box is ticked.
    if (CheckBoxAutoRefresh->isChecked() || !next || !nextEntry || nextEntry->FErrNo != entry->FErrNo) {
        Recheck();
        return;
    }
    dxTreeListMessages->setCurrentItem(next);
    RefreshDetails();
}

QString TFormLinkErrors::FileForOp() const
{
    // An empty result means that the project or the context list is not there; MIOpenNPClick then
    // does nothing.
    THelpProject* project = FChecker.HelpProject();
    switch (FFileForOp) {
    case ffoCcx: return FChecker.HelpContextIDs() ? FChecker.HelpContextIDs()->ccxFileName() : QString();
    case ffoHhp: return project ? HlpInfos().HHPFNPath(project->ProjectName(), 0) : QString();
    case ffoHhc: return project ? project->HHCFileName(true) : QString();
    }
    return QString();
}

void TFormLinkErrors::OpenFileOpMenu(TEFileForOp file, bool exec)
{
    // The choice is stored even if the menu is not opened, and the menu's actions work on the file
    // chosen last.
    FFileForOp = file;
    if (exec) PopupMenuFileOp->exec(QCursor::pos());
}

void TFormLinkErrors::MIOpenFileClick()
{
    try {
        // Loading does not start a check here; Recheck is what brings the messages up to date.
        if (FFileForOp == ffoCcx && FChecker.HelpContextIDs()) FChecker.HelpContextIDs()->LoadFromFile();
        if (FFileForOp == ffoHhp && FChecker.HelpProject()) FChecker.HelpProject()->LoadFromFile();
    } catch (const std::exception& e) {
        KelMessageDlg(QString::fromUtf8(e.what()), mtError, MsgButtons({mbOK}), 0);
    }
}

void TFormLinkErrors::MISaveFileClick()
{
    if (FFileForOp == ffoCcx && FChecker.HelpContextIDs()) FChecker.HelpContextIDs()->SaveToFile();
    if (FFileForOp == ffoHhp && FChecker.HelpProject()) FChecker.HelpProject()->SaveToFile();
}

void TFormLinkErrors::MIOpenNPClick(int)
{
    // Both editors of the menu are the desktop's plain-text editor here.
    const QString file = FileForOp();
    // An empty name ends quietly; the message below appears only when there is a file but no
    // editor could be opened for it.
    if (file.isEmpty() || OpenInPlainTextEditor(file)) return;
    KelMessageDlg(Translate("Es ist kein Texteditor eingerichtet, mit dem die Datei geoeffnet werden kann."), mtInformation,
                  MsgButtons({mbOK}), 0);
}

bool CheckHelpProjectBeforeEditing(const QString& moduleName, THelpProject& project)
{
    TFormLinkErrors form;
    // With both flags set, the window stays away if there are no messages or the important errors
    // count as fixed. Otherwise the answer depends on the user closing it with OK.
    return form.RunDlg(moduleName, &project, &DsgHelpContextIDs(project.ProjectName()), true, true);
}

void CheckHelpProject(const QString& moduleName, THelpProject& project)
{
    TFormLinkErrors form;
    form.RunDlg(moduleName, &project, &DsgHelpContextIDs(project.ProjectName()), false, false);
}
