/*
 * Runs a small modal editor for a plain-text note and loads or saves that text as a file. The
 * caller fills it with SetNoteStr, calls Execute, and reads NoteStr once the dialog was accepted.
 * Execute only records the control's rectangle and the monitor; showEvent does the placing, when
 * the final size is known. The file functions raise EMxException, and the action handlers turn
 * that into a message box, so the dialog stays open. AssignNotesQuietly stands apart and serves
 * the code that stores the note.
 */
#include "calcui/ui/FormNote.h"

#include "calc/items/CalcItem.h"
#include "controls/ui/KelBars.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/text/MxCodec.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStringDecoder>
#include <QToolBar>
#include <QVBoxLayout>

TFormNote::TFormNote(QWidget* owner) : TFormMinMax(owner)
{
    setObjectName(QStringLiteral("FormNote"));
    setWindowTitle(Translate(QStringLiteral("Notizen")));
    // The window must outlive its closing, because the caller reads NoteStr after exec() has
    // returned.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
    resize(386, 256);
    SetMinTrackSize(TPointObject(cMinClientWidth, cMinClientHeight));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto act = [this](const char* caption, const char* hint, const QKeySequence& key) {
        auto* a = new QAction(Translate(QString::fromLatin1(caption)), this);
        a->setToolTip(Translate(QString::fromLatin1(hint)));
        if (!key.isEmpty()) a->setShortcut(key);
        // Works while the focus is in the dialog or in one of its children, such as the memo; the
        // action has to be added to the dialog for that.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    FActionNew = act("Notiz loeschen", "Notiz loeschen", QKeySequence(Qt::CTRL | Qt::Key_N));
    FActionOpen = act("Oeffnen", "Notiz aus Datei laden", QKeySequence(Qt::CTRL | Qt::Key_O));
    FActionSave = act("Speichern", "Notiz in Datei speichern", QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(FActionNew, &QAction::triggered, this, [this] { ActionNewExecute(); });
    connect(FActionOpen, &QAction::triggered, this, [this] { ActionOpenExecute(); });
    connect(FActionSave, &QAction::triggered, this, [this] { ActionSaveExecute(); });

    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(QStringLiteral("MemoNote"));
    FMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto edit = [this](const char* caption, const char* hint, const QKeySequence& key, auto slot) {
        auto* a = new QAction(Translate(QString::fromLatin1(caption)), this);
        if (hint) a->setToolTip(Translate(QString::fromLatin1(hint)));
        if (!key.isEmpty()) a->setShortcut(key);
        // Limited to the memo itself, so these keys act only while it has the focus.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, FMemo, slot);
        FMemo->addAction(a);
        return a;
    };
    QAction* cut = edit("Ausschneiden", nullptr, QKeySequence(Qt::CTRL | Qt::Key_X), &QPlainTextEdit::cut);
    QAction* copy = edit("Kopieren", nullptr, QKeySequence(Qt::CTRL | Qt::Key_C), &QPlainTextEdit::copy);
    QAction* paste = edit("Einfuegen", nullptr, QKeySequence(Qt::CTRL | Qt::Key_V), &QPlainTextEdit::paste);
    QAction* del = new QAction(Translate(QStringLiteral("Loeschen")), this);
    del->setToolTip(Translate(QStringLiteral("Markierung loeschen")));
    // textCursor() returns a copy, but the removal acts on the shared document; without a
    // selection it does nothing. No shortcut is set, which leaves the Delete key to the memo.
    connect(del, &QAction::triggered, FMemo, [this] { FMemo->textCursor().removeSelectedText(); });
    edit("Alles markieren", nullptr, QKeySequence(), &QPlainTextEdit::selectAll);
    edit("Rueckgaengig", nullptr, QKeySequence(Qt::ALT | Qt::Key_Backspace), &QPlainTextEdit::undo);

    FToolBar = new QToolBar(QStringLiteral("Standard"), this);
    FToolBar->setObjectName(QStringLiteral("Standard"));
    FToolBar->setMovable(false);
    FToolBar->setFloatable(false);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FToolBar->addActions({FActionNew, FActionOpen, FActionSave});
    FToolBar->addSeparator();
    FToolBar->addActions({cut, copy, paste, del});
    outer->addWidget(FToolBar);
    FBarManager = new TKeldxBarManager(this);
    FBarManager->TranslateCaptions();

    FPopup = new QMenu(this);
    // The same QAction objects serve tool bar and menu, so enabling or renaming one shows in both.
    FPopup->addActions({FActionNew, FActionOpen, FActionSave});
    FPopup->addSeparator();
    FPopup->addActions({cut, copy, paste, del});
    // The custom policy keeps Qt's built-in edit menu away, so that FPopup opens in its place.
    FMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FMemo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { FPopup->popup(FMemo->mapToGlobal(p)); });

    auto* panel1 = new QWidget(this);
    auto* l1 = new QVBoxLayout(panel1);
    l1->setContentsMargins(3, 3, 3, 3);
    l1->addWidget(FMemo);
    outer->addWidget(panel1, 1);

    auto* panel2 = new QWidget(this);
    panel2->setFixedHeight(31);
    auto* l2 = new QHBoxLayout(panel2);
    l2->setContentsMargins(3, 3, 3, 3);
    l2->addStretch(1);
    FButtonOK = new QPushButton(Translate(QStringLiteral("&Ok")), panel2);
    FButtonOK->setDefault(true);
    FButtonOK->setAutoDefault(true);
    FButtonCancel = new QPushButton(Translate(QStringLiteral("&Abbrechen")), panel2);
    // Otherwise Cancel would become the default button on getting the focus, and Enter would then
    // discard the note.
    FButtonCancel->setAutoDefault(false);
    connect(FButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    l2->addWidget(FButtonOK);
    l2->addWidget(FButtonCancel);
    outer->addWidget(panel2);
}

QString TFormNote::NoteStr() const
{
    return FMemo->toPlainText();
}

void TFormNote::SetNoteStr(const QString& text)
{
    FMemo->setPlainText(text);
}

QString TFormNote::FileFilter() const
{
    return Translate(QStringLiteral("Textdatei (*.txt)|*.txt"));
}

QPoint TFormNote::Place(const QRect& control, const QSize& window, const QRect& monitor)
{
    // Below the control first, above it when the bottom edge would be reached. On a 1024 x 768
    // monitor at 0,0 a control at 800,700 of height 20 and a window of 386 x 256 give top 720; 720
    // + 256 reaches 768, so top becomes 720 - 20 - 256 = 444. The right edge, 800 + 386, is past
    // 1024, so left becomes 638.
    int left = control.x();
    int top = control.y() + control.height();
    if (top + window.height() >= monitor.y() + monitor.height()) top = top - control.height() - window.height();
    if (left < monitor.x()) left = monitor.x();
    if (left + window.width() >= monitor.x() + monitor.width()) left = monitor.x() + monitor.width() - window.width();
    return {left, top};
}

int TFormNote::Execute(QWidget* control)
{
    // Clears the rectangle of an earlier call: without a control showEvent then leaves the
    // position alone.
    FControlRect = QRect();
    if (control) {
        FControlRect = QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
        FMonitor = FScreenRect;
        // A rectangle from SetScreenRect wins over the control's screen; the fixed size is a last
        // resort when Qt knows no screen at all.
        if (!FMonitor.isValid()) {
            QScreen* s = control->screen() ? control->screen() : QGuiApplication::primaryScreen();
            FMonitor = s ? s->geometry() : QRect(0, 0, 1024, 768);
        }
    }
    return exec();
}

void TFormNote::changeEvent(QEvent* event)
{
    TFormMinMax::changeEvent(event);
    // setFont in the constructor already sends change events through here, before FBarManager
    // exists.
    if (event->type() == QEvent::LanguageChange && FBarManager) FBarManager->TranslateCaptions();
}

void TFormNote::showEvent(QShowEvent* event)
{
    // Placed at its final size: the layout may still have grown the window to its minimum.
    if (FControlRect.isValid()) move(Place(FControlRect, frameGeometry().size(), FMonitor));
    TFormMinMax::showEvent(event);
}

void TFormNote::ActionNewExecute()
{
    // QPlainTextEdit::clear also drops the undo history, so undo does not bring the text back.
    FMemo->clear();
}

void TFormNote::ActionOpenExecute()
{
    TFileRequest r;
    r.kind = TFileRequest::fkOpen;
    r.Filter = FileFilter();
    r.DefaultExt = QStringLiteral("txt");
    if (!UiService().ChooseFile(r)) return;
    try {
        // The file is read completely before the memo is touched, so a failed read leaves the
        // current text in place.
        SetNoteStr(ReadNoteFile(r.FileName));
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
}

void TFormNote::ActionSaveExecute()
{
    TFileRequest r;
    r.kind = TFileRequest::fkSave;
    r.Filter = FileFilter();
    r.DefaultExt = QStringLiteral("txt");
    if (!UiService().ChooseFile(r)) return;
    try {
        // Saving only exports the text; the dialog stays open and its result is still up to Ok or
        // Cancel.
        WriteNoteFile(r.FileName, NoteStr());
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
}

QString TFormNote::ReadNoteFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EMxException(Translate(QStringLiteral("Die Datei %s kann nicht gelesen werden.")).replace(
            QStringLiteral("%s"), fileName));
    const QByteArray bytes = file.readAll();
    // The decoder keeps a leading mark, so that exactly one is taken off here.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    // One bad sequence makes the whole file count as Windows-1252, so the two encodings are never
    // mixed. The bytes 47 72 F6 are not valid UTF-8 and become "Grö"; pure ASCII reads the same
    // either way.
    if (utf8.hasError()) text = MxDecode1252(bytes);
    // Exactly one mark goes: EF BB BF EF BB BF 41, as WriteNoteFile stores a note of U+FEFF and
    // "A", comes back as that same note.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

void TFormNote::WriteNoteFile(const QString& fileName, const QString& text)
{
    // The reader takes a leading U+FEFF for a byte-order mark: a note that begins with one gets a mark before it.
    const QByteArray bytes = (text.startsWith(QChar(0xFEFF)) ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    // QSaveFile collects the bytes in a temporary file, and commit() puts it in the target's
    // place. A failed open or write ends the condition before commit(), and the temporary file is
    // discarded.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        throw EMxException(Translate(QStringLiteral("Die Datei %s kann nicht geschrieben werden.")).replace(
            QStringLiteral("%s"), fileName));
}

void AssignNotesQuietly(TCalcItem& item, const QStringList& notes, bool& allowDataChange)
{
    struct TRestore
    {
        bool& Flag;
        ~TRestore() { Flag = true; }
    } restore{allowDataChange};
    // The guard already exists when the flag goes down, so an exception from AssignNotes also
    // passes through its destructor.
    allowDataChange = false;
    item.AssignNotes(notes);
}
