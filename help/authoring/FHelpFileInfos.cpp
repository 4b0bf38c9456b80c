/*
 * Runs a floating inspector for one help file and one control. The setters refill the fact lists
 * at once and restart a timer that loads the preview later. Edits by the user set one shared
 * changed flag, which enables the apply button, blocks the automatic collapse and makes leaving
 * the window ask whether to apply or discard. Setters that fill widgets from code must not count
 * as edits: the state setters clear the flag afterwards, the note setters silence the change
 * handler. Mouse enter and leave choose the wanted size, which a second timer carries out through
 * Collapse.
 */
#include "help/authoring/FHelpFileInfos.h"

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/tables/TableField.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/HelpScreen.h"
#include "help/project/UHelpOptions.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString cNoFile = QStringLiteral("Keine Datei");
const QString cMultipleFiles = QStringLiteral("Mehrere Dateien");
constexpr int cMinWidth = 370;
constexpr int cMinHeight = 310;

// File systems that know no creation time give an invalid time; its row then shows the caption
// alone.
QString TimeText(const QDateTime& time)
{
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
}

// The colour belongs to the items, so this has to run after the list is filled. Of five rows,
// those with index 1 and 3 turn grey.
void StripeRows(TKelFormatTextListBox* list)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setBackground(i % 2 == 1 ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white));
}

} // namespace

TFormHelpFileInfos::TFormHelpFileInfos(QWidget* owner) : TFormMinMax(owner)
{
    setObjectName(QStringLiteral("FormHelpFileInfos"));
    setWindowTitle(Translate("Infos \u00fcber die Datei"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setModal(false);
    SetRegKey(rkClassName);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    SetMinTrackSize(TPointObject(cMinWidth, cMinHeight));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    PanelMain = new QWidget(this);
    auto* main = new QVBoxLayout(PanelMain);
    main->setContentsMargins(0, 0, 0, 0);
    cxPageControlMain = new QTabWidget(PanelMain);
    // Sets the three member pointers through references, so both MakeInfoPage calls must come
    // before the connections and before RefreshInfos.
    cxTabSheetFile = MakeInfoPage(ComboBoxFileStatus, MemoFileNote, ListBoxInfos);
    cxPageControlMain->addTab(cxTabSheetFile, Translate("Datei-Infos"));
    cxTabSheetControl = MakeInfoPage(ComboBoxControlStatus, MemoControlNote, ListBoxControl);
    cxPageControlMain->addTab(cxTabSheetControl, Translate("Dialogelement-Infos"));
    cxTabSheetPreview = new QWidget(cxPageControlMain);
    auto* pl = new QVBoxLayout(cxTabSheetPreview);
    pl->setContentsMargins(0, 0, 0, 0);
    cxPageControlIE = new QTabWidget(cxTabSheetPreview);
    WebBrowserPreviewD = new QTextBrowser(cxPageControlIE);
    WebBrowserPreviewE = new QTextBrowser(cxPageControlIE);
    auto* compare = new QWidget(cxPageControlIE);
    auto* cl = new QHBoxLayout(compare);
    cl->setContentsMargins(0, 0, 0, 0);
    WebBrowserPreviewDiffD = new QTextBrowser(compare);
    WebBrowserPreviewDiffE = new QTextBrowser(compare);
    for (QTextBrowser* b : {WebBrowserPreviewDiffD, WebBrowserPreviewDiffE}) {
        // Ignoring the width hint and giving equal stretch keeps the two compared pages equally
        // wide, whatever their contents ask for.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        cl->addWidget(b, 1);
    }
    // A clicked link must not lead the preview away from the selected file.
    for (QTextBrowser* b : {WebBrowserPreviewD, WebBrowserPreviewE, WebBrowserPreviewDiffD, WebBrowserPreviewDiffE})
        b->setOpenLinks(false);
    cxPageControlIE->addTab(WebBrowserPreviewD, Translate("Deutsch"));
    cxPageControlIE->addTab(WebBrowserPreviewE, QStringLiteral("English"));
    cxPageControlIE->addTab(compare, Translate("Vergleich"));
    const TDataModuleLanguages* languages = DataModuleLanguages();
    // Without a language module, or with language 0, the German page comes up first; other numbers
    // open the English one. The signals are not connected yet, so this loads no page.
    cxPageControlIE->setCurrentIndex(!languages || languages->ActiveLanguageNo() == 0 ? 0 : 1);
    pl->addWidget(cxPageControlIE);
    cxPageControlMain->addTab(cxTabSheetPreview, Translate("Vorschau"));
    main->addWidget(cxPageControlMain);
    layout->addWidget(PanelMain, 1);

    auto* row = new QHBoxLayout;
    main->addLayout(row);
    SpeedButtonFix = new QToolButton(PanelMain);
    SpeedButtonFix->setCheckable(true);
    SpeedButtonFix->setText(Translate("Fixieren"));
    SpeedButtonFix->setToolTip(Translate("Fenster nicht einklappen"));
    ButtonDiscard = new QPushButton(Translate("Aenderungen verwerfen"), PanelMain);
    ButtonApply = new QPushButton(Translate("Aenderungen uebernehmen"), PanelMain);
    row->addWidget(SpeedButtonFix);
    row->addStretch();
    row->addWidget(ButtonDiscard);
    row->addWidget(ButtonApply);

    TimerRefresh = new QTimer(this);
    // Each setter restarts the single shot, so a file, parameter and control name set in quick
    // succession load the preview once, 600 ms after the last of them.
    TimerRefresh->setInterval(600);
    TimerRefresh->setSingleShot(true);
    TimerResize = new QTimer(this);
    // The short delay lets a quick leave and return cancel each other: the later event restarts
    // the timer and its wish counts.
    TimerResize->setInterval(200);
    TimerResize->setSingleShot(true);
    connect(TimerRefresh, &QTimer::timeout, this, [this] {
        TimerRefresh->stop();
        RefreshPreview();
    });
    connect(TimerResize, &QTimer::timeout, this, &TFormHelpFileInfos::Collapse);
    connect(cxPageControlMain, &QTabWidget::currentChanged, this, &TFormHelpFileInfos::RefreshPreview);
    connect(cxPageControlIE, &QTabWidget::currentChanged, this, &TFormHelpFileInfos::RefreshPreview);
    connect(ButtonApply, &QPushButton::clicked, this, &TFormHelpFileInfos::DoApply);
    connect(ButtonDiscard, &QPushButton::clicked, this, &TFormHelpFileInfos::DoDiscard);
    for (QComboBox* combo : {ComboBoxFileStatus, ComboBoxControlStatus}) {
        // Filling an empty combo box selects its first entry. Connecting afterwards keeps that
        // from counting as a change.
        combo->addItems(HelpOptions().EditStates());
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { SetHasChanged(true); });
    }
    connect(MemoFileNote, &QPlainTextEdit::textChanged, this, [this] { NoteChanged(MemoFileNote, FFileNoteIgnore); });
    connect(MemoControlNote, &QPlainTextEdit::textChanged, this,
            [this] { NoteChanged(MemoControlNote, FControlNoteIgnore); });
    for (QPlainTextEdit* memo : {MemoFileNote, MemoControlNote}) {
        memo->setFont(ScreenFont(HelpOptions().NoteFont()));
        QPalette p = memo->palette();
        p.setColor(QPalette::Base, ScreenColor(HelpOptions().NoteBgColor()));
        memo->setPalette(p);
        // Mouse events of a text edit arrive at its viewport, so a filter on the memo itself would
        // miss the clicks.
        memo->viewport()->installEventFilter(this);
    }
    resize(420, 360);
    // Recorded by hand, because a window that has not been shown yet may get its resize event only
    // later.
    StoredWidth = width();
    StoredHeight = height();
    RefreshInfos();
    SetHasChanged(false);
    // WantMinimize starts out true, so a window the mouse does not enter collapses on this first
    // run.
    TimerResize->start();
}

TFormHelpFileInfos::~TFormHelpFileInfos()
{
    // A collapsed window keeps its full size for the next opening.
    AutoResizing = true;
    // The panel and the lower limit come back before the size, or the stored size would meet the
    // collapsed layout. AutoResizing is set by now, so resizeEvent does not overwrite the stored
    // values on the way.
    PanelMain->show();
    SetMinTrackSize(TPointObject(cMinWidth, cMinHeight));
    resize(StoredWidth, StoredHeight);
}

// Both info pages have the same build, so the new widgets are returned through the reference
// parameters. cxPageControlMain must exist, as it becomes the page's parent.
QWidget* TFormHelpFileInfos::MakeInfoPage(QComboBox*& combo, QPlainTextEdit*& memo, TKelFormatTextListBox*& list)
{
    auto* page = new QWidget(cxPageControlMain);
    auto* l = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Translate("Status:"), page));
    combo = new QComboBox(page);
    row->addWidget(combo, 1);
    l->addLayout(row);
    memo = new QPlainTextEdit(page);
    l->addWidget(memo, 1);
    list = new TKelFormatTextListBox(page);
    list->SetIsFormatedListBox(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    l->addWidget(list, 1);
    return page;
}

int TFormHelpFileInfos::FileState() const { return ComboBoxFileStatus->currentIndex(); }

void TFormHelpFileInfos::SetFileState(int state)
{
    ComboBoxFileStatus->setCurrentIndex(state);
    // Selecting another entry has just set the flag through the combo box signal. As the flag is
    // shared, this also withdraws the mark of an edited note.
    SetHasChanged(false);
}

int TFormHelpFileInfos::ControlState() const { return ComboBoxControlStatus->currentIndex(); }

void TFormHelpFileInfos::SetControlState(int state)
{
    ComboBoxControlStatus->setCurrentIndex(state);
    SetHasChanged(false);
}

// An empty memo gives a list with one empty line, not an empty list.
QStringList TFormHelpFileInfos::FileNote() const { return MemoFileNote->toPlainText().split(u'\n'); }

void TFormHelpFileInfos::SetFileNote(const QStringList& lines)
{
    // setPlainText emits textChanged before it returns; the flag makes NoteChanged ignore that
    // one.
    FSettingNote = true;
    MemoFileNote->setPlainText(lines.join(u'\n'));
    FSettingNote = false;
}

QStringList TFormHelpFileInfos::ControlNote() const { return MemoControlNote->toPlainText().split(u'\n'); }

void TFormHelpFileInfos::SetControlNote(const QStringList& lines)
{
    FSettingNote = true;
    MemoControlNote->setPlainText(lines.join(u'\n'));
    FSettingNote = false;
}

// With true, the memo shows a placeholder on a grey ground in place of several differing notes.
// False changes only the flag. Memo and flag must belong to the same page.
void TFormHelpFileInfos::SetNoteIgnore(QPlainTextEdit* memo, bool& flag, bool value)
{
    if (value) {
        FSettingNote = true;
        memo->setPlainText(Translate("Unterschiedliche Notizen"));
        FSettingNote = false;
        QPalette p = memo->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        memo->setPalette(p);
    }
    flag = value;
}

void TFormHelpFileInfos::SetFileNoteIgnore(bool value) { SetNoteIgnore(MemoFileNote, FFileNoteIgnore, value); }

void TFormHelpFileInfos::SetControlNoteIgnore(bool value) { SetNoteIgnore(MemoControlNote, FControlNoteIgnore, value); }

// Handles typing by the user. While the placeholder stands, the first edit needs a confirmation; a
// yes clears the flag, so the following keystrokes no longer ask.
void TFormHelpFileInfos::NoteChanged(QPlainTextEdit* memo, bool& ignore)
{
    if (FSettingNote) return;
    if (ignore) {
        if (KelMessageDlg(QStringLiteral("Notiz bearbeiten?"), mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes) {
            // Writes the placeholder again, which removes the character just typed, and leaves the
            // flag set so that the next attempt asks again.
            SetNoteIgnore(memo, ignore, true);
            return;
        }
    }
    ignore = false;
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, ScreenColor(HelpOptions().NoteBgColor()));
    memo->setPalette(p);
    SetHasChanged(true);
}

void TFormHelpFileInfos::SetFileName(const QString& name)
{
    FFileName = name;
    RefreshInfos();
    TimerRefresh->start();
    // A new file starts without pending edits. The parameter, control and new file name setters
    // leave the flag alone.
    SetHasChanged(false);
}

void TFormHelpFileInfos::SetParamName(const QString& name)
{
    FParamName = name;
    RefreshInfos();
    TimerRefresh->start();
}

void TFormHelpFileInfos::SetControlName(const QString& name)
{
    FControlName = name;
    RefreshInfos();
    TimerRefresh->start();
}

void TFormHelpFileInfos::SetNewFileName(const QString& name)
{
    FNewFileName = name;
    RefreshInfos();
    TimerRefresh->start();
}

QString TFormHelpFileInfos::FileNameDE() const { return HelpFileInLanguage(FFileName, 0); }

QString TFormHelpFileInfos::FileNameEN() const { return HelpFileInLanguage(FFileName, 1); }

void TFormHelpFileInfos::SetHasChanged(bool value)
{
    FHasChanged = value;
    ButtonApply->setEnabled(value);
}

// The placeholder text takes the place of a path. RefreshInfos finds no such file and lists just
// the name. Disabling comes after it, because RefreshInfos enables both editors for an existing
// file.
void TFormHelpFileInfos::NoFile()
{
    SetFileName(Translate(cNoFile));
    ComboBoxFileStatus->setEnabled(false);
    MemoFileNote->setEnabled(false);
}

void TFormHelpFileInfos::MultipleFiles()
{
    SetFileName(Translate(cMultipleFiles));
    // RefreshInfos enables the editors for an existing file only, and an earlier NoFile may have
    // switched them off, so this has to be done here.
    ComboBoxFileStatus->setEnabled(true);
    MemoFileNote->setEnabled(true);
}

void TFormHelpFileInfos::RefreshInfos()
{
    ListBoxInfos->clear();
    ListBoxInfos->addItem(Translate("Dateiname") + QStringLiteral(": ") + FFileName);
    const QFileInfo info(FFileName);
    // For a missing file or a folder the list ends after the name, and the editors keep the state
    // they had.
    if (!FFileName.isEmpty() && info.isFile()) {
        ListBoxInfos->addItem(Translate("Titel") + QStringLiteral(": ") + THlpInfos::HTMLBanner(FFileName, true));
        ListBoxInfos->addItem(Translate("Dateigroesse") + QStringLiteral(": ") +
                              FormatFloatPattern(QStringLiteral("#,##0"), static_cast<Extended>(info.size())) +
                              QStringLiteral(" Bytes"));
        ListBoxInfos->addItem(Translate("Erstelldatum") + QStringLiteral(": ") + TimeText(info.birthTime()));
        ListBoxInfos->addItem(Translate("Bearbeitungsdatum") + QStringLiteral(": ") + TimeText(info.lastModified()));
        ComboBoxFileStatus->setEnabled(true);
        MemoFileNote->setEnabled(true);
    }
    StripeRows(ListBoxInfos);
    ListBoxControl->clear();
    ListBoxControl->addItem(Translate("Parametername") + QStringLiteral(": ") + FParamName);
    ListBoxControl->addItem(Translate("Name des Dialogelements") + QStringLiteral(": ") + FControlName);
    ListBoxControl->addItem(Translate("automatischer Dateiname") + QStringLiteral(": ") + FNewFileName);
    StripeRows(ListBoxControl);
}

void TFormHelpFileInfos::RefreshPreview()
{
    // Pages nobody can see are not loaded. Nothing gets lost by that: changing a tab calls this
    // method again, and showing the window starts its timer.
    if (!isVisible() || cxPageControlMain->currentWidget() != cxTabSheetPreview) return;
    // A language version that does not exist is passed on as an empty path.
    const QString de = QFileInfo(FileNameDE()).isFile() ? FileNameDE() : QString();
    const QString en = QFileInfo(FileNameEN()).isFile() ? FileNameEN() : QString();
    switch (cxPageControlIE->currentIndex()) {
    case 0: ShowHelpPage(WebBrowserPreviewD, de); break;
    case 1: ShowHelpPage(WebBrowserPreviewE, en); break;
    // The comparison tab, index 2, fills both of its panes.
    default:
        ShowHelpPage(WebBrowserPreviewDiffD, de);
        ShowHelpPage(WebBrowserPreviewDiffE, en);
    }
}

// Collapse asks this, because an open list can reach beyond the window: the mouse leaves the form
// while the user is still choosing, and hiding the panel then would take the combo box away.
bool TFormHelpFileInfos::IsComboBoxDroppedDown() const
{
    for (const QComboBox* combo : findChildren<QComboBox*>())
        if (combo->view() && combo->view()->isVisible()) return true;
    return false;
}

// Only passes the click on. The changed flag stays as it is here; the deactivate branch of event
// clears it itself.
void TFormHelpFileInfos::DoApply()
{
    if (OnApply) OnApply(this);
}

void TFormHelpFileInfos::DoDiscard()
{
    if (OnDiscard) OnDiscard(this);
}

// Brings the window to the size last wished for by event. Pinned, it stays as it is, collapsed or
// not. A collapse refused because of an open list or pending edits is not retried by the timer,
// but by the next leave event.
void TFormHelpFileInfos::Collapse()
{
    TimerResize->stop();
    if (SpeedButtonFix->isChecked()) return;
    AutoResizing = true;
    if (WantMinimize && !FMinimized && !IsComboBoxDroppedDown() && !FHasChanged) {
        // The full size must be taken before the panel is hidden and the window shrinks.
        StoredWidth = width();
        StoredHeight = height();
        PanelMain->hide();
        // Both lower limits go first, or 150 by 0 would be held at the 370 by 310 of the open
        // window.
        SetMinTrackSize(TPointObject(0, 0));
        setMinimumSize(0, 0);
        resize(150, 0);
        FMinimized = true;
    } else if (!WantMinimize && FMinimized) {
        // The reverse order: limit and panel first, then the stored size.
        SetMinTrackSize(TPointObject(cMinWidth, cMinHeight));
        PanelMain->show();
        resize(StoredWidth, StoredHeight);
        FMinimized = false;
    }
    AutoResizing = false;
}

bool TFormHelpFileInfos::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Enter:
        WantMinimize = false;
        TimerResize->start();
        break;
    case QEvent::Leave:
        WantMinimize = true;
        TimerResize->start();
        break;
    case QEvent::WindowDeactivate:
        if (FHasChanged) {
            if (KelMessageDlg(QStringLiteral("Wollen Sie die Aenderungen uebernehmen?"), mtConfirmation,
                              MsgButtons({mbYes, mbNo}), 0) == mrYes)
                DoApply();
            else
                DoDiscard();
            // Cleared after either answer, so the next deactivation does not ask about the same
            // edits.
            SetHasChanged(false);
        }
        break;
    // RefreshPreview does nothing while the window is hidden, so names set in the meantime are
    // caught up with here.
    case QEvent::Show: TimerRefresh->start(); break;
    default: break;
    }
    return TFormMinMax::event(e);
}

// A click into a placeholder selects all of it, so that typing replaces it as a whole. This waits
// for the release, since a press moves the cursor and drops the selection. The event itself still
// goes on to the memo.
bool TFormHelpFileInfos::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == MemoFileNote->viewport() && FFileNoteIgnore) MemoFileNote->selectAll();
        if (watched == MemoControlNote->viewport() && FControlNoteIgnore) MemoControlNote->selectAll();
    }
    return TFormMinMax::eventFilter(watched, e);
}

void TFormHelpFileInfos::resizeEvent(QResizeEvent* e)
{
    TFormMinMax::resizeEvent(e);
    // Only sizes of the open window are kept, neither the collapsed one nor those set by the code
    // itself.
    if (AutoResizing || FMinimized) return;
    StoredWidth = width();
    StoredHeight = height();
}
