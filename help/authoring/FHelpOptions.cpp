/*
 * Edits a private copy of the help options. SetOptions copies the caller's values in and spreads
 * them over the widgets; ReadOptions gathers the widgets back into that copy, and the caller takes
 * it over through Options once the dialog is accepted. Fonts and colours are converted to their
 * screen form on the way in and back on the way out. The day field is the one input that can be
 * refused, and it keeps the dialog open until it holds a number.
 */
#include "help/authoring/FHelpOptions.h"

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/tables/TableField.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FrSingleList.h"
#include "help/authoring/HelpScreen.h"
#include "help/project/UHelpOptions.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These names fill the first places of the combo box. ReadOptions relies on their number to tell
// them from the user's own editors, which follow.
const QStringList cBuiltInEditors{QStringLiteral("Standard"), QStringLiteral("Frontpage"), QStringLiteral("Homesite")};

// Hands its layout out through the reference, so the caller can add rows below the heading. A
// caller that uses one variable for several pages must finish a page before asking for the next.
QWidget* Page(QTabWidget* tabs, const char* caption, const char* heading, QVBoxLayout*& layout)
{
    auto* page = new QWidget(tabs);
    layout = new QVBoxLayout(page);
    auto* label = new QLabel(Translate(heading), page);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    tabs->addTab(page, Translate(caption));
    return page;
}

} // namespace

TFormHelpOptions::TFormHelpOptions(QWidget* owner)
    : TFormOptionsDlg(owner), FOptions(std::make_unique<THelpOptions>(nullptr, QStringLiteral("HelpOptions"), QString()))
{
    setObjectName(QStringLiteral("FormHelpOptions"));
    setWindowTitle(Translate("Optionen"));
    QVBoxLayout* l = nullptr;
    TabSheetHTMLEditor = Page(PageControlMain(), "HTML-Editor", "W\u00e4hlen Sie hier den HTML-Editor aus:", l);
    auto* row = new QHBoxLayout;
    ComboBoxHTMLEdit = new QComboBox(TabSheetHTMLEditor);
    ComboBoxHTMLEdit->setEditable(true);
    ButtonSelect = new QPushButton(QStringLiteral("..."), TabSheetHTMLEditor);
    ButtonSelect->setFixedWidth(32);
    row->addWidget(ComboBoxHTMLEdit, 1);
    row->addWidget(ButtonSelect);
    l->addLayout(row);
    l->addStretch();

    TabSheet2 = Page(PageControlMain(), "Anmerkungen", "Einstellungen f\u00fcr die Anmerkungen:", l);
    auto* noteRow = new QHBoxLayout;
    MemoNote = new QPlainTextEdit(TabSheet2);
    // Sample text to judge font and colour by; ReadOptions does not store it.
    MemoNote->setPlainText(Translate("Dies ist eine Notiz.") + u'\n' + Translate("Dieser Text ist nur ein Test."));
    MemoNote->setMaximumHeight(90);
    noteRow->addWidget(MemoNote, 1);
    auto* noteButtons = new QVBoxLayout;
    ButtonNoteFont = new QPushButton(Translate("Schrift..."), TabSheet2);
    ButtonNoteBgColor = new QPushButton(Translate("Hintergrundfarbe..."), TabSheet2);
    noteButtons->addWidget(ButtonNoteFont);
    noteButtons->addWidget(ButtonNoteBgColor);
    noteButtons->addStretch();
    noteRow->addLayout(noteButtons);
    l->addLayout(noteRow);
    FrameSingleList1 = new TFrameSingleList(TabSheet2);
    // Each state's row in its colour.
    FrameSingleList1->RowColor = [](int index) { return HelpStateColor(index); };
    l->addWidget(FrameSingleList1, 1);

    TabSheet1 = Page(PageControlMain(), "Weitere Einstellungen", "W\u00e4hlen Sie hier weitere Einstellungen:", l);
    auto* question = new QLabel(Translate("Nach wievielen Tagen sollen ge\u00e4nderte Dateien nicht mehr markiert werden?"), TabSheet1);
    question->setWordWrap(true);
    l->addWidget(question);
    EditFileChangeMarker = new QLineEdit(QStringLiteral("1"), TabSheet1);
    EditFileChangeMarker->setMaximumWidth(80);
    l->addWidget(EditFileChangeMarker);
    l->addStretch();
    PagesAdded();

    // Cancelling returns false and leaves the passed font as it was.
    ChooseFont = [this](QFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok) font = chosen;
        return ok;
    };
    // The colour dialog reports a cancel by an invalid colour, which must not reach the caller's
    // value.
    ChooseColor = [this](QColor& color) {
        const QColor chosen = QColorDialog::getColor(color, this);
        if (chosen.isValid()) color = chosen;
        return chosen.isValid();
    };
    connect(ButtonSelect, &QPushButton::clicked, this, &TFormHelpOptions::SelectEditor);
    connect(ButtonNoteFont, &QPushButton::clicked, this, [this] {
        // Works on a copy, so the memo changes only after a confirmed choice.
        QFont font = MemoNote->font();
        if (ChooseFont && ChooseFont(font)) MemoNote->setFont(font);
    });
    connect(ButtonNoteBgColor, &QPushButton::clicked, this, [this] {
        QColor color = MemoColor();
        if (ChooseColor && ChooseColor(color)) SetMemoColor(color);
    });
    // Fills the widgets from the fresh options object, so all of them must exist by now.
    SetOptions(*FOptions);
}

TFormHelpOptions::~TFormHelpOptions() = default;

// The memo's palette is the only place where a chosen colour waits until ReadOptions collects it.
QColor TFormHelpOptions::MemoColor() const { return MemoNote->palette().color(QPalette::Base); }

void TFormHelpOptions::SetMemoColor(const QColor& color)
{
    QPalette p = MemoNote->palette();
    p.setColor(QPalette::Base, color);
    MemoNote->setPalette(p);
}

void TFormHelpOptions::SetOptions(const THelpOptions& options)
{
    // A copy, so the caller's object does not change while the dialog is edited.
    FOptions->Assign(options);
    ComboBoxHTMLEdit->clear();
    ComboBoxHTMLEdit->addItems(cBuiltInEditors + FOptions->HTMLEditors());
    ComboBoxHTMLEdit->setCurrentIndex(ComboBoxHTMLEdit->findText(FOptions->HTMLEditor()));
    // findText gives -1 when the stored editor is in neither list; the field is then left empty.
    if (ComboBoxHTMLEdit->currentIndex() < 0) ComboBoxHTMLEdit->setEditText(QString());
    // The pattern has one fixed and two optional decimals, as the limit may be a fraction of a
    // day.
    EditFileChangeMarker->setText(FormatFloatPattern(QStringLiteral("0.0##"), FOptions->FileChangeMarker()));
    FrameSingleList1->SetLines(FOptions->EditStates());
    MemoNote->setFont(ScreenFont(FOptions->NoteFont()));
    SetMemoColor(ScreenColor(FOptions->NoteBgColor()));
}

bool TFormHelpOptions::ReadOptions(THelpOptions*& options)
{
    Extended days = 0;
    // Parsed before anything is written, so a bad number leaves FOptions wholly as it was.
    if (!TryStrToFloat(EditFileChangeMarker->text().trimmed(), LocaleDecimalSeparator(), days)) {
        KelMessageDlg(Translate("\"%s\" ist keine g\u00fcltige Zahl.").replace(QLatin1String("%s"), EditFileChangeMarker->text()),
                      mtError, MsgButtons({mbOK}), 0);
        // The field may lie on a page that is not in front, where focusing it would show the user
        // nothing.
        PageControlMain()->setCurrentWidget(TabSheet1);
        EditFileChangeMarker->setFocus();
        options = nullptr;
        return false;
    }
    QStringList editors;
    // Skips the built-in names: with five entries, those at index 3 and 4 are the user's own.
    for (int i = cBuiltInEditors.size(); i < ComboBoxHTMLEdit->count(); ++i) editors << ComboBoxHTMLEdit->itemText(i);
    FOptions->SetHTMLEditors(editors);
    // Takes the visible text, so an editor that was typed in and is not in the list counts too.
    FOptions->SetHTMLEditor(ComboBoxHTMLEdit->currentText());
    FOptions->SetFileChangeMarker(days);
    FOptions->SetEditStates(FrameSingleList1->Lines());
    // A QFont carries no colour, so the one stored before is passed along.
    FOptions->SetNoteFont(FontOfScreen(MemoNote->font(), FOptions->NoteFont().Color));
    FOptions->SetNoteBgColor(ColorOfScreen(MemoColor()));
    // Points into the dialog and is valid only as long as the dialog lives.
    options = FOptions.get();
    return true;
}

// Reads the widgets anew on each call. With an invalid number the message appears and the values
// of the last successful reading are returned.
const THelpOptions& TFormHelpOptions::Options()
{
    THelpOptions* options = nullptr;
    ReadOptions(options);
    return *FOptions;
}

void TFormHelpOptions::accept()
{
    THelpOptions* options = nullptr;
    if (ReadOptions(options)) TFormOptionsDlg::accept();
}

void TFormHelpOptions::SelectEditor()
{
    TFileRequest request;
    request.kind = TFileRequest::fkOpen;
    request.Title = Translate("HTML-Editor w\u00e4hlen");
    // No ".exe" here: programs are files of any name.
    request.Filter = Translate("Alle Dateien") + QStringLiteral("|*");
    request.FileName = ComboBoxHTMLEdit->currentText();
    // A cancelled choice leaves the list and the current text alone.
    if (!UiService().ChooseFile(request)) return;
    // Added at the end, behind the built-in names, so ReadOptions counts it among the user's own
    // editors.
    ComboBoxHTMLEdit->addItem(request.FileName);
    ComboBoxHTMLEdit->setCurrentIndex(ComboBoxHTMLEdit->count() - 1);
}
