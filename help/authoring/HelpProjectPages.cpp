// The pages beside the contents tree of the authoring window: the topic's properties, its page, its source
// and the project's start page and compiler messages, with the hidden project properties.

#include "help/authoring/FHelpProject.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FSelectHelpFile.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Windows-1252 where it can hold the character, a numeric character reference where it cannot.
QByteArray SourceBytes(const QString& text)
{
    QByteArray out;
    // This is only a first estimate, as a reference takes several bytes per character.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A valid surrogate pair is joined to one code point; a lone half is taken as it stands.
        const char32_t code = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                                  ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                  : text[i].unicode();
        unsigned char byte = 0;
        // The range test comes first because the cast to 16 bits would cut a larger code to a
        // different character: U+1F600 would become U+F600.
        if (code < 0x10000 && MxEncodeChar(QChar(static_cast<char16_t>(code)), TMxCodePage::cp1252, byte)) {
            out.append(static_cast<char>(byte));
        } else {
            // The reference is decimal: the Greek alpha, U+03B1, becomes "&#945;" and U+1F600
            // becomes "&#128512;".
            out.append("&#" + QByteArray::number(static_cast<uint>(code)) + ';');
            // Only a joined pair reaches this range, so its second half is skipped here and not
            // written again.
            if (code >= 0x10000) ++i;
        }
    }
    return out;
}

QLineEdit* Field(QFormLayout* form, const char* label)
{
    auto* edit = new QLineEdit;
    // Adding the row gives the edit to the widget that carries the layout, so it needs no parent
    // of its own and is deleted with the page.
    form->addRow(Translate(label), edit);
    return edit;
}

QCheckBox* Check(QFormLayout* form, const char* caption)
{
    auto* box = new QCheckBox(Translate(caption));
    // The empty label keeps the box in the column of the fields, as its caption is already its
    // text.
    form->addRow(QString(), box);
    return box;
}

} // namespace

// Builds the pages once and connects them; the contents come later from LoadSource,
// RefreshHelpProjectControls and the selection dialogs. The tab widget and its pages are owned
// through their Qt parents.
void TFormHelpProject::MakeTopicPages(QWidget* parent)
{
    PageControlMain = new QTabWidget(parent);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));

    TabSheetTopicProperties = new QWidget(PageControlMain);
    auto* props = new QFormLayout(TabSheetTopicProperties);
    EditTPCaption = Field(props, "Titel:");
    // This edit does not come from Field because it shares its row with the browse button.
    EditTPFileName = new QLineEdit;
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(EditTPFileName, 1);
    SpeedButtonBrowseHTMLFile = new QToolButton(TabSheetTopicProperties);
    SpeedButtonBrowseHTMLFile->setText(QStringLiteral("..."));
    SpeedButtonBrowseHTMLFile->setToolTip(Translate("Datei suchen"));
    fileRow->addWidget(SpeedButtonBrowseHTMLFile);
    props->addRow(Translate("Datei:"), fileRow);
    connect(SpeedButtonBrowseHTMLFile, &QToolButton::clicked, this, &TFormHelpProject::SelectTOCFile);
    PageControlMain->addTab(TabSheetTopicProperties, Translate("Eigenschaften"));

    WebBrowser1 = new QTextBrowser(PageControlMain);
    // The browser does not follow a clicked link by itself, so the shown page changes only from
    // outside.
    WebBrowser1->setOpenLinks(false);
    PageControlMain->addTab(WebBrowser1, Translate("Inhalt"));

    TabSheetSource = new QWidget(PageControlMain);
    auto* source = new QVBoxLayout(TabSheetSource);
    auto* saveButton = new QToolButton(TabSheetSource);
    ActionSCSave = new QAction(Translate("Speichern"), this);
    // Saving is off until the text changes; SetHTMLChanged switches it from then on.
    ActionSCSave->setEnabled(false);
    saveButton->setDefaultAction(ActionSCSave);
    source->addWidget(saveButton);
    MemoSource = new QPlainTextEdit(TabSheetSource);
    MemoSource->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MemoSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter lets eventFilter catch Ctrl+S before the editor handles the key.
    MemoSource->installEventFilter(this);
    source->addWidget(MemoSource);
    PageControlMain->addTab(TabSheetSource, Translate("Quelltext"));
    connect(ActionSCSave, &QAction::triggered, this, &TFormHelpProject::SaveSource);
    // textChanged also comes when LoadSource fills the editor, so the flag separates loading from
    // typing. Without it, each loaded file would count as changed at once.
    connect(MemoSource, &QPlainTextEdit::textChanged, this, [this] {
        if (!FTopicLoading) SetHTMLChanged(true);
    });

    TabSheetCVProperties = new QWidget(PageControlMain);
    auto* cvp = new QFormLayout(TabSheetCVProperties);
    auto* startRow = new QHBoxLayout;
    EditCVPStart = new QLineEdit(TabSheetCVProperties);
    // The start page is not typed but chosen or removed with the buttons, which also write it to
    // the project.
    EditCVPStart->setReadOnly(true);
    auto* noStart = new QToolButton(TabSheetCVProperties);
    noStart->setText(QStringLiteral("X"));
    noStart->setToolTip(Translate("Keine Datei"));
    auto* selectStart = new QToolButton(TabSheetCVProperties);
    selectStart->setText(QStringLiteral("..."));
    selectStart->setToolTip(Translate("Datei suchen"));
    startRow->addWidget(EditCVPStart, 1);
    startRow->addWidget(noStart);
    startRow->addWidget(selectStart);
    cvp->addRow(Translate("Startseite:"), startRow);
    ComboBoxCVPLanguage = new QComboBox(TabSheetCVProperties);
    ComboBoxCVPLanguage->addItems({Translate("Deutsch"), Translate("Englisch"), Translate("Holl\u00e4ndisch")});
    cvp->addRow(Translate("Sprache:"), ComboBoxCVPLanguage);
    CheckBoxMarkChanged = new QCheckBox(Translate("Ge\u00e4nderte Seiten markieren"), TabSheetCVProperties);
    CheckBoxMarkChanged->setChecked(true);
    cvp->addRow(QString(), CheckBoxMarkChanged);
    MemoMessages = new QPlainTextEdit(TabSheetCVProperties);
    MemoMessages->setReadOnly(true);
    MemoMessages->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    cvp->addRow(Translate("Meldungen:"), MemoMessages);
    PageControlMain->addTab(TabSheetCVProperties, Translate("Projekt"));
    connect(noStart, &QToolButton::clicked, this, [this] {
        // Field and project are cleared together; without a project only the field is emptied.
        EditCVPStart->clear();
        if (FHlpProj) FHlpProj->SetDefaultTopic(QString());
    });
    connect(selectStart, &QToolButton::clicked, this, &TFormHelpProject::SelectStartPage);

    // The project's properties: filled, not shown.
    TabSheetPPProperties = new QWidget(PageControlMain);
    auto* pp = new QFormLayout(TabSheetPPProperties);
    EditPPTitle = Field(pp, "Titel:");
    EditPPDefaultFile = Field(pp, "Startdatei:");
    EditPPDefaultWindow = Field(pp, "Fenster:");
    ComboBoxPPLanguage = new QComboBox;
    // The list gets no entries here, and the refresh writes the project's language with
    // setEditText, which needs an editable box.
    ComboBoxPPLanguage->setEditable(true);
    pp->addRow(Translate("Sprache:"), ComboBoxPPLanguage);
    EditPPCompiledFile = Field(pp, "Kompilierte Datei:");
    EditPPErrorLogFile = Field(pp, "Fehlerprotokoll:");
    EditPPContentsFile = Field(pp, "Inhaltsdatei:");
    EditPPHeadLevel = Field(pp, "Auto TOC:");
    CheckBoxPPDisplayCompileNotes = Check(pp, "Compiler-Hinweise anzeigen");
    CheckBoxPPDisplayCompileProgress = Check(pp, "Compiler-Fortschritt anzeigen");
    ComboBoxPPCompatibility = new QComboBox;
    // The refresh looks up the project's compatibility among these texts, so their spelling must
    // agree with the values the project returns.
    ComboBoxPPCompatibility->addItems({QStringLiteral("1.0"), QStringLiteral("1.1 or later")});
    pp->addRow(Translate("Kompatibilit\u00e4t:"), ComboBoxPPCompatibility);
    CheckBoxPPNotFlat = Check(pp, "Ordnerstruktur behalten");
    CheckBoxPPFullTextSearch = Check(pp, "Volltextsuche");
    CheckBoxPPBinaryIndex = Check(pp, "Bin\u00e4rer Index");
    CheckBoxPPBinaryTOC = Check(pp, "Bin\u00e4res Inhaltsverzeichnis");
    ListBoxPPFiles = new QListWidget;
    ListBoxPPMergedFiles = new QListWidget;
    ListBoxPPWindows = new QListWidget;
    ListBoxPPFtsl = new QListWidget;
    pp->addRow(Translate("Dateien:"), ListBoxPPFiles);
    pp->addRow(Translate("Zusammengef\u00fchrte Dateien:"), ListBoxPPMergedFiles);
    pp->addRow(Translate("Fenster:"), ListBoxPPWindows);
    pp->addRow(Translate("Stoppw\u00f6rter:"), ListBoxPPFtsl);
    const int hidden = PageControlMain->addTab(TabSheetPPProperties, Translate("Projekteigenschaften"));
    // Only the tab is hidden. The page remains in the tab widget, so its fields exist and can be
    // filled by the refresh.
    PageControlMain->setTabVisible(hidden, false);
}

// Flag and save action are changed together here, because Ctrl+S in the editor goes by the
// action's enabled state.
void TFormHelpProject::SetHTMLChanged(bool value)
{
    FHTMLChanged = value;
    ActionSCSave->setEnabled(value);
}

void TFormHelpProject::LoadSource(const QString& file)
{
    FSourceFile = file;
    QString text;
    // setPlainText sends textChanged before it returns, so the flag must be set around exactly
    // this call.
    FTopicLoading = true;
    // A file that cannot be read gives an empty editor, not the text of the file shown before.
    MemoSource->setPlainText(ReadHelpText(file, text) ? text : QString());
    FTopicLoading = false;
    // Text and file have just been brought together, so an earlier change mark no longer applies.
    SetHTMLChanged(false);
}

// Returns true only after the file was written. With no file loaded it returns false without a
// message; a failed write is reported first.
bool TFormHelpProject::SaveSource()
{
    if (FSourceFile.isEmpty()) return false;
    QString error;
    // Typed characters beyond the code page stay as references, so nothing is lost.
    if (!WriteFileAtomically(FSourceFile, SourceBytes(MemoSource->toPlainText()), error)) {
        // The path is put in before the error text is appended, so a "%s" in the error text would
        // stay as it is.
        KelMessageDlg(Translate("Die Datei \"%s\" konnte nicht gespeichert werden:").replace(QLatin1String("%s"), FSourceFile) +
                          u' ' + error,
                      mtError, MsgButtons({mbOK}), 0);
        // The change mark is kept after a failure, so the save action stays enabled and the user
        // can try again.
        return false;
    }
    SetHTMLChanged(false);
    return true;
}

void TFormHelpProject::SelectStartPage()
{
    if (!FHlpProj) return;
    TFormSelectHelpFile dialog(this);
    dialog.SetProjectName(FHlpProj->ProjectName());
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    THelpTopic* topic = item ? THelpProject::TopicOfItem(item) : nullptr;
    // The dialog starts from the file of the selected contents entry, not from the present start
    // page; without a topic it starts with an empty name.
    dialog.SetFileName(topic ? topic->FNPath() : QString());
    const int result = dialog.exec();
    // mrOk takes the chosen file and mrNo removes the start page. Any other result, such as
    // cancelling, changes nothing.
    if (result == mrOk) {
        // The path is made relative to the source folder first, and the project then gets the same
        // text that the field shows.
        EditCVPStart->setText(HlpInfos().RelToSourceDir(dialog.FileName(), true));
        FHlpProj->SetDefaultTopic(EditCVPStart->text());
    } else if (result == mrNo) {
        EditCVPStart->clear();
        FHlpProj->SetDefaultTopic(QString());
    }
}

void TFormHelpProject::SelectTOCFile()
{
    QTreeWidgetItem* item = TreeViewTOC->currentItem();
    THelpTopic* topic = item ? THelpProject::TopicOfItem(item) : nullptr;
    // The chosen file is stored in the topic of the selected entry, so without a topic there is
    // nothing to choose for.
    if (!topic || !FHlpProj) return;
    TFormSelectHelpFile dialog(this);
    dialog.SetProjectName(FHlpProj->ProjectName());
    dialog.SetItemName(QStringLiteral("TOC"));
    dialog.SetFileName(topic->FNPath());
    const int result = dialog.exec();
    if (result == mrOk) {
        const QString chosen = dialog.FileName();
        // The topic must have the new path before the next line, which reads the relative name
        // back from it.
        topic->SetFNPath(chosen);
        EditTPFileName->setText(topic->RelFN());
        // The title is taken from the page only while the field is empty or still holds the
        // placeholder, so a title the user has entered is kept. The comparison uses the translated
        // placeholder.
        if (EditTPCaption->text().isEmpty() || EditTPCaption->text() == Translate("Neuer Eintrag"))
            EditTPCaption->setText(THlpInfos::HTMLBanner(chosen, true));
    } else if (result == mrNo) {
        // mrNo separates the entry from its file: the path is emptied, and the title field is
        // cleared with it.
        topic->SetFNPath(QString());
        EditTPFileName->clear();
        EditTPCaption->clear();
    }
}

void TFormHelpProject::RefreshHelpProjectControls()
{
    // A hidden window is not filled, so the refresh has to be called again once it is visible.
    if (!isVisible() || !FHlpProj) return;
    auto section = LogSection(QStringLiteral("RefreshHelpProjectControls"));
    // The flag stays set while the fields are filled, because setting them sends the same change
    // signals as user input. An early return added below would have to clear it first.
    FLoading = true;
    const THelpProject& p = *FHlpProj;
    EditPPTitle->setText(p.Title());
    EditPPDefaultFile->setText(p.DefaultTopic());
    // The default topic has two fields, one on the visible project page and one on the hidden
    // properties page, and both are filled from the same value.
    EditCVPStart->setText(p.DefaultTopic());
    EditPPDefaultWindow->setText(p.DefaultWindow());
    ComboBoxPPLanguage->setEditText(p.Language());
    EditPPCompiledFile->setText(p.CompiledFile());
    EditPPErrorLogFile->setText(p.ErrorLogFile());
    EditPPContentsFile->setText(p.ContentsFile());
    EditPPHeadLevel->setText(QString::number(p.AutoTOC()));
    CheckBoxPPDisplayCompileNotes->setChecked(p.DisplayCompileNotes());
    CheckBoxPPDisplayCompileProgress->setChecked(p.DisplayCompileProgress());
    // A text that is not in the list gives -1, which leaves the box without a selection.
    ComboBoxPPCompatibility->setCurrentIndex(ComboBoxPPCompatibility->findText(p.Compatibility()));
    // The box says that the folder structure is kept, which is the opposite of the project's Flat
    // setting, so the value is turned round.
    CheckBoxPPNotFlat->setChecked(!p.Flat());
    CheckBoxPPFullTextSearch->setChecked(p.FullTextSearch());
    CheckBoxPPBinaryIndex->setChecked(p.BinaryIndex());
    CheckBoxPPBinaryTOC->setChecked(p.BinaryTOC());
    ListBoxPPFiles->clear();
    ListBoxPPFiles->addItems(p.Files().Texts());
    ListBoxPPMergedFiles->clear();
    ListBoxPPMergedFiles->addItems(p.MergeFiles());
    ListBoxPPWindows->clear();
    ListBoxPPWindows->addItems(p.Windows());
    QString stopWords;
    const QString stopList = p.FullTextSearchStopListFile();
    // The stop list is named relative to the source folder, so the full path is put together and
    // resolved before reading.
    if (!stopList.isEmpty() && ReadHelpText(ResolveHelpFile(HlpInfos().HlpSourceDir(-1) + FileNameSlash(stopList, false)), stopWords)) {
        ListBoxPPFtsl->clear();
        // Both kinds of line end are accepted and empty lines dropped: "der", a blank line and
        // "die" give two entries.
        ListBoxPPFtsl->addItems(stopWords.split(QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts));
    }
    FLoading = false;
}

void TFormHelpProject::FindMissingFile()
{
    QList<QTreeWidgetItem*> order;
    // The tree is first laid out as a flat list, each entry before its children, so that the
    // search can go on from any position. A std::function is used because the lambda has to call
    // itself.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        order << item;
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < TreeViewTOC->topLevelItemCount(); ++i) walk(TreeViewTOC->topLevelItem(i));
    if (order.isEmpty()) return;
    // The search needs a starting point, so with nothing selected the first entry becomes the
    // current one.
    if (!TreeViewTOC->currentItem()) TreeViewTOC->setCurrentItem(order.first());
    // Forward in tree order from the entry after the selected one; no wrap-around.
    for (qsizetype i = order.indexOf(TreeViewTOC->currentItem()) + 1; i < order.size(); ++i) {
        THelpTopic* topic = THelpProject::TopicOfItem(order[i]);
        // An entry counts as missing if it has no topic, if its topic names no file, or if the
        // named file cannot be resolved. The search therefore also stops at entries that never had
        // a file.
        if (!topic || topic->FNPath().isEmpty() || ResolveHelpFile(topic->FNPath()).isEmpty()) {
            // Making the hit the current entry lets the next call go on behind it. If nothing is
            // found, the selection stays.
            TreeViewTOC->setCurrentItem(order[i]);
            return;
        }
    }
}

bool TFormHelpProject::eventFilter(QObject* watched, QEvent* event)
{
    // Alt or Ctrl with further modifiers on the arrows is no command of the window, nor a move of the tree.
    if (event->type() == QEvent::KeyPress && (watched == VSTreeCtrls || watched == VSTreeMsg || watched == VSTreeOther)) {
        // Qt tries shortcuts before it sends the key press, so a plain Ctrl+Down has normally
        // started its action already. Ctrl+Shift+Down matches no action, arrives here and is
        // swallowed so that the tree does not move.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
            return true;
    }
    if (watched == TreeViewTOC && event->type() == QEvent::KeyPress && TOCKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    // The contents tree's own keys win over the window's shortcuts of the node actions (Ctrl+N "Neu").
    if (watched == TreeViewTOC && event->type() == QEvent::ShortcutOverride &&
        TOCKeyPress(static_cast<QKeyEvent*>(event), false)) {
        // Accepting the override tells Qt to send the key as a normal key press instead of
        // starting a shortcut; that press then reaches the TOCKeyPress branch above.
        event->accept();
        return true;
    }
    // Drag events of an item view arrive at its viewport, not at the view. The null test is needed
    // because the viewport is fetched from the tree.
    if (TreeViewTOC && watched == TreeViewTOC->viewport() && TOCDragEvent(event)) return true;
    if (watched == MemoSource && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+S goes on to the editor.
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier) {
            if (ActionSCSave->isEnabled()) SaveSource();
            // The key is used up even when there is nothing to save, so it never reaches the
            // editor.
            return true;
        }
    }
    // Whatever was not handled above goes to the base class, whose own filtering would be lost
    // without this call.
    return TFormMinMax::eventFilter(watched, event);
}
