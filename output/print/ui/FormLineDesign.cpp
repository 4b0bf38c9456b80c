/*
 * Edits a page line made of three slots side by side, each a rich text and a picture with a
 * height, and moves them between the widgets and a TLineDesign. Loading decodes the RTF and
 * picture records into the editors and boxes; saving gathers them back into FCurrentTemplate and
 * writes that. Format commands and placeholders go to FLastRichEdit, the editor that last had the
 * focus, and RefreshButtons then reads the toolbar state back from the text. IsLoading keeps
 * programmatic changes from marking the design as changed. The actions must exist before the
 * toolbars and the popup menu, and the slots before TranslateTexts or LayOutSlots runs.
 */
#include "output/print/ui/FormLineDesign.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "output/print/ui/PictureFiler.h"
#include "output/print/ui/PrintHelpers.h"
#include "output/print/ui/RtfCodec.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The colours of the colour box, as the standard colour box lists them.
struct TNamedColor
{
    const char* Name;
    // Written without alpha bits. QColor::fromRgb ignores alpha and yields an opaque colour, so
    // 0x800000 paints as solid dark red.
    QRgb Rgb;
};
// The order counts: the colour box is filled in this order and TranslateTexts finds the name for
// item c at cColors[c]. Sorting the box or adding an item outside this table would break that
// pairing.
constexpr TNamedColor cColors[] = {
    {"Schwarz", 0x000000},     {"Kastanienbraun", 0x800000}, {"Gruen", 0x008000},  {"Olivgruen", 0x808000},
    {"Marineblau", 0x000080},  {"Violett", 0x800080},        {"Blaugruen", 0x008080}, {"Grau", 0x808080},
    {"Silber", 0xC0C0C0},      {"Rot", 0xFF0000},            {"Hellgruen", 0x00FF00}, {"Gelb", 0xFFFF00},
    {"Blau", 0x0000FF},        {"Fuchsie", 0xFF00FF},        {"Hellblau", 0x00FFFF},  {"Weiss", 0xFFFFFF},
};

// Kept as the untranslated source text and passed through Translate at each use, so the hint
// follows a change of language.
const char* const cClickToLoad = "Klicken Sie, um ein Bild zu laden ...";

// Gives the paragraph alignment that belongs to a slot. A value other than slLeft and slCenter
// falls through to right alignment.
Qt::Alignment SlotAlignment(int slot)
{
    return slot == TLineDesign::slLeft ? Qt::AlignLeft : slot == TLineDesign::slCenter ? Qt::AlignHCenter
                                                                                       : Qt::AlignRight;
}

QIcon ColorIcon(QRgb rgb)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(QColor::fromRgb(rgb));
    return QIcon(pixmap);
}

} // namespace

TFormLineDesign::TFormLineDesign(QWidget* owner) : TFormTempDlg(owner)
{
    setObjectName(QStringLiteral("FormLineDesign"));
    SetKeyNavigate(false);
    // The default font chooser writes the font back only on acceptance and leaves the colour
    // argument alone, so FontDialog then applies the same colour it read from the text.
    ChooseFont = [this](QFont& font, QColor&) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok) font = chosen;
        return ok;
    };
    BuildActions();
    auto* layout = new QVBoxLayout(ContentPanel());
    layout->setContentsMargins(6, 0, 6, 6);
    BuildToolBars(ContentPanel());
    layout->addWidget(FFormatBar);
    layout->addWidget(FElementsBar);
    FSlotsPanel = new QWidget(ContentPanel());
    // The three slots are not held by a layout. This filter lets eventFilter see the panel's
    // resize events and place them through LayOutSlots.
    FSlotsPanel->installEventFilter(this);
    for (int slot = 0; slot < 3; ++slot) BuildSlot(slot, FSlotsPanel);
    layout->addWidget(FSlotsPanel, 1);
    FPopup = new QMenu(this);
    // The popup shares its actions with the elements toolbar, so BuildActions must have run by
    // now.
    FPopup->addActions({ActionPageNo, ActionPageCount, ActionTime, ActionDate, ActionShortFileName, ActionFileName,
                        ActionIdentifier, ActionModuleName});
    setMinimumSize(640, 260);
    resize(720, 340);
    FormCreate();
    SetWantApplyButton(false);
    // BuildSlot creates the height labels and the clear buttons without text; they get their first
    // captions here.
    TranslateTexts();
}

TFormLineDesign::~TFormLineDesign() = default;

void TFormLineDesign::BuildActions()
{
    // Makes an action owned by the form. A null hint leaves the tool tip unset, and Qt then shows
    // the action's text in its place.
    const auto make = [this](const char* caption, const char* hint, const QKeySequence& key = QKeySequence()) {
        auto* action = new QAction(Translate(caption), this);
        if (hint) action->setToolTip(Translate(hint));
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        // A shortcut works only while its action belongs to a widget, so the action is added to
        // the form itself. With the window context it fires wherever the focus is in this window.
        addAction(action);
        return action;
    };
    ActionFont = make("Schriftart", "Schriftart aendern");
    ActionBold = make("Fett", nullptr, QKeySequence(Qt::CTRL | Qt::Key_F));
    ActionItalic = make("Kusiv", "Kursiv", QKeySequence(Qt::CTRL | Qt::Key_K));
    ActionUnderline = make("Unterstrichen", nullptr, QKeySequence(Qt::CTRL | Qt::Key_U));
    for (QAction* a : {ActionBold, ActionItalic, ActionUnderline}) a->setCheckable(true);
    ActionFontName = make("Schriftart", "Name der Schriftart");
    ActionFontSize = make("Schriftgroesse", nullptr);
    connect(ActionFont, &QAction::triggered, this, &TFormLineDesign::FontDialog);
    connect(ActionBold, &QAction::triggered, this, &TFormLineDesign::ToggleBold);
    connect(ActionItalic, &QAction::triggered, this, &TFormLineDesign::ToggleItalic);
    connect(ActionUnderline, &QAction::triggered, this, &TFormLineDesign::ToggleUnderline);
    connect(ActionFontName, &QAction::triggered, this, &TFormLineDesign::ApplyFontName);
    connect(ActionFontSize, &QAction::triggered, this, &TFormLineDesign::ApplyFontSize);

    const auto element = [&](const char* caption, const char* hint, const char* placeholder) {
        QAction* action = make(caption, hint);
        const QString text = QString::fromLatin1(placeholder);
        // The text is captured by value because the connection outlives this call. The placeholder
        // is inserted literally, so the design stores for example "&[PageCount]" and not a number.
        connect(action, &QAction::triggered, this, [this, text] { InsertElement(text); });
        return action;
    };
    ActionPageNo = element("Seitennummer", "Seitennummer einfuegen", "&[PageNumber]");
    ActionPageCount = element("Seitenanzahl", "Anzahl der Seiten einfuegen", "&[PageCount]");
    ActionTime = element("Zeit", "Zeit einfuegen", "&[Time]");
    ActionDate = element("Datum", "Datum einfuegen", "&[Date]");
    ActionShortFileName = element("Kurzer Dateiname", "Dateinamen ohne Pfad einfuegen", "&[OnlyFileName]");
    ActionFileName = element("Vollstaendiger Dateiname", "Dateinamen mit Pfad einfuegen", "&[FileName]");
    ActionIdentifier = element("Kennung", "Kennung einfuegen", "&[Identifier]");
    ActionModuleName = element("Berechnungsname", "Name der Berechnung", "&[CalculationName]");
}

void TFormLineDesign::BuildToolBars(QWidget* content)
{
    FFormatBar = new QToolBar(Translate("Format"), content);
    FFormatBar->setObjectName(QStringLiteral("ToolBarFormat"));
    FFontName = new QFontComboBox(FFormatBar);
    FFontName->setMaxVisibleItems(12);
    FFontName->setToolTip(ActionFontName->toolTip());
    FFontSize = new QComboBox(FFormatBar);
    FFontSize->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 20, 24, 36, 48, 72}) FFontSize->addItem(QString::number(size));
    FFontSize->setToolTip(ActionFontSize->text());
    FFontSize->setMinimumContentsLength(3);
    FColorBox = new QComboBox(FFormatBar);
    FColorBox->setToolTip(Translate("Schriftfarbe"));
    // The colour travels as the item's data, an unsigned integer that ApplyColor reads back with
    // toUInt, so the translated name plays no part in choosing it.
    for (const TNamedColor& c : cColors) FColorBox->addItem(ColorIcon(c.Rgb), Translate(c.Name), QVariant(c.Rgb));
    FFormatBar->addWidget(FFontName);
    FFormatBar->addWidget(FFontSize);
    FFormatBar->addWidget(FColorBox);
    FFormatBar->addAction(ActionFont);
    FFormatBar->addSeparator();
    FFormatBar->addActions({ActionBold, ActionItalic, ActionUnderline});
    // activated comes from the user's choice and not from setCurrentFont or setCurrentText, so
    // RefreshButtons can update these boxes without formatting the text. It also comes when the
    // same entry is picked again, which applies that value to a new selection.
    connect(FFontName, &QFontComboBox::activated, ActionFontName, &QAction::trigger);
    connect(FFontSize, &QComboBox::activated, ActionFontSize, &QAction::trigger);
    // Return in the edit field applies a typed size, including one that is not in the list, such
    // as 13.
    connect(FFontSize->lineEdit(), &QLineEdit::returnPressed, ActionFontSize, &QAction::trigger);
    connect(FColorBox, &QComboBox::activated, this, &TFormLineDesign::ApplyColor);

    FElementsBar = new QToolBar(Translate("Elemente"), content);
    FElementsBar->setObjectName(QStringLiteral("ToolBarElements"));
    FElementsBar->addActions({ActionPageNo, ActionPageCount, ActionTime, ActionDate, ActionShortFileName,
                              ActionFileName, ActionIdentifier, ActionModuleName});
}

// Builds one slot as a tab widget and stores its parts under the slot's index. Tab 0 must stay the
// text and tab 1 the picture, because TranslateTexts, RefreshTabs and PictureTabVisible address
// them by number.
QWidget* TFormLineDesign::BuildSlot(int slot, QWidget* parent)
{
    const auto i = static_cast<std::size_t>(slot);
    static const char* const names[] = {"Left", "Center", "Right"};
    auto* pages = new QTabWidget(parent);
    pages->setObjectName(QStringLiteral("PageControl") + QLatin1String(names[slot]));
    FPages[i] = pages;

    auto* edit = new QTextEdit(pages);
    edit->setObjectName(QStringLiteral("RichEdit") + QLatin1String(names[slot]));
    // Pasted content arrives as plain text, so foreign formatting does not enter the design by way
    // of the clipboard.
    edit->setAcceptRichText(false);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setAlignment(SlotAlignment(slot));
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    edit->installEventFilter(this);
    FRichEdits[i] = edit;
    pages->addTab(edit, Translate("Text"));
    connect(edit, &QTextEdit::textChanged, this, [this] {
        if (!IsLoading) Changed();
    });
    connect(edit, &QTextEdit::cursorPositionChanged, this, &TFormLineDesign::RefreshButtons);
    connect(edit, &QTextEdit::selectionChanged, this, &TFormLineDesign::RefreshButtons);
    // A scroll area reports the menu position in the coordinates of its viewport, so the viewport
    // does the mapping; mapping through the editor would shift the menu by the frame.
    connect(edit, &QWidget::customContextMenuRequested, this,
            [this, edit](const QPoint& at) { FPopup->popup(edit->viewport()->mapToGlobal(at)); });

    auto* picture = new QWidget(pages);
    FPicturePages[i] = picture;
    auto* column = new QVBoxLayout(picture);
    auto* image = new QLabel(picture);
    image->setObjectName(QStringLiteral("Image") + QLatin1String(names[slot]));
    image->setAlignment(Qt::AlignCenter);
    image->setWordWrap(true);
    image->setFrameShape(QFrame::StyledPanel);
    image->setMinimumHeight(40);
    image->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so eventFilter turns a left button release on it into
    // ChoosePicture.
    image->installEventFilter(this);
    FImages[i] = image;
    column->addWidget(image, 1);
    auto* row = new QHBoxLayout;
    FHeightLabels[i] = new QLabel(picture);
    auto* height = new QSpinBox(picture);
    height->setRange(1, 100);
    height->setValue(10);
    FHeights[i] = height;
    // Connected after setValue(10), so the starting height does not count as a change by the user.
    connect(height, &QSpinBox::valueChanged, this, [this] {
        if (!IsLoading) Changed();
    });
    auto* clear = new QPushButton(picture);
    FClearButtons[i] = clear;
    connect(clear, &QPushButton::clicked, this, [this, slot] { ClearPicture(slot); });
    row->addWidget(FHeightLabels[i]);
    row->addWidget(height);
    row->addStretch(1);
    row->addWidget(clear);
    column->addLayout(row);
    pages->addTab(picture, Translate("Bild"));
    return pages;
}

void TFormLineDesign::TranslateTexts()
{
    for (std::size_t i = 0; i < 3; ++i) {
        FHeightLabels[i]->setText(Translate("Hoehe:"));
        FClearButtons[i]->setText(Translate("Bild loeschen"));
        // QLabel holds either a text or a pixmap. Setting the hint on a box with a picture would
        // remove the picture, hence the test.
        if (FPictures[i].isNull()) FImages[i]->setText(Translate(cClickToLoad));
        FPages[i]->setTabText(0, Translate("Text"));
        FPages[i]->setTabText(1, Translate("Bild"));
    }
    for (int c = 0; c < FColorBox->count(); ++c) FColorBox->setItemText(c, Translate(cColors[c].Name));
}

void TFormLineDesign::changeEvent(QEvent* event)
{
    TFormTempDlg::changeEvent(event);
    // FColorBox is null until BuildToolBars has run, and TranslateTexts would dereference it.
    if (event->type() == QEvent::LanguageChange && FColorBox) TranslateTexts();
}

void TFormLineDesign::LayOutSlots()
{
    // Left and centre a third each of the width, the right one the rest.
    const int width = FSlotsPanel->width();
    // Integer division leaves up to two pixels over, and the right slot takes them. For a width of
    // 700 the slots start at 0, 233 and 466 and are 233, 233 and 234 wide.
    const int third = width / 3;
    const int height = FSlotsPanel->height();
    FPages[0]->setGeometry(0, 0, third, height);
    FPages[1]->setGeometry(third, 0, third, height);
    FPages[2]->setGeometry(2 * third, 0, width - 2 * third, height);
}

bool TFormLineDesign::eventFilter(QObject* watched, QEvent* event)
{
    // The format shortcuts are the designer's, not the editor's own line commands.
    if (event->type() == QEvent::ShortcutOverride)
        for (QTextEdit* edit : FRichEdits)
            if (watched == edit) {
                const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
                for (QAction* a : {ActionBold, ActionItalic, ActionUnderline})
                    if (a->shortcut() == key) {
                        // Qt asks the focused widget through ShortcutOverride whether it wants the
                        // key for itself. Leaving the event unaccepted and stopping it here means
                        // the editor cannot claim it, so the key goes on to trigger the action.
                        event->ignore();
                        return true;
                    }
            }
    if (event->type() == QEvent::FocusIn)
        for (QTextEdit* edit : FRichEdits)
            if (watched == edit) {
                // Remembered because the font, size and colour boxes can take the focus while the
                // command is still meant for the text. The event is not consumed, so the editor
                // goes on to handle its focus as usual.
                FLastRichEdit = edit;
                RefreshButtons();
            }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int slot = 0; slot < 3; ++slot)
            if (watched == FImages[static_cast<std::size_t>(slot)]) {
                ChoosePicture(slot);
                return true;
            }
    if (event->type() == QEvent::Resize && watched == FSlotsPanel) LayOutSlots();
    return TFormTempDlg::eventFilter(watched, event);
}

QString TFormLineDesign::FileName() const
{
    return LineDesignFile(SchemeName(), IsPrivate(), FileExt(), true);
}

void TFormLineDesign::Changed()
{
    SetFileChanged(true);
}

// ---- file

void TFormLineDesign::InitData()
{
    // clear() emits textChanged, which would otherwise reach Changed().
    IsLoading = true;
    for (QTextEdit* edit : FRichEdits) edit->clear();
    IsLoading = false;
}

// Returns false without a message when the name is empty or no such file exists, and with a
// message when reading throws EMxException.
bool TFormLineDesign::LoadFromFile(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return false;
    // Read into a local design first, so a failed read leaves FCurrentTemplate, the editors and
    // the pictures as they were.
    TLineDesign design;
    try {
        design.LoadFromFile(fileName);
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    IsLoading = true;
    FCurrentTemplate = design;
    for (std::size_t i = 0; i < 3; ++i) {
        RtfToDocument(design.FTexts[i], *FRichEdits[i]->document());
        // The raw record is what SaveToFile writes back; the decoded image in FPictures serves the
        // display only. Both must be replaced together.
        FPictureRecords[i] = design.FImages[i];
        FPictures[i] = ReadPictureFromStream(design.FImages[i]);
        ShowPicture(static_cast<int>(i));
        // Rounds to whole units, and the spin box then limits the value to 1 to 100: 12.6 shows as
        // 13, 0 as 1 and 140 as 100. The next save writes the number shown.
        FHeights[i]->setValue(static_cast<int>(std::lround(static_cast<double>(design.FScales[i]))));
    }
    IsLoading = false;
    SetFileChanged(false);
    RefreshTabs();
    return true;
}

// The mode matters only when the file already exists: 1 refuses silently, 2 asks and goes on only
// after Yes, and other values overwrite without asking. False means that nothing was written or
// that writing raised an error, which has been reported.
bool TFormLineDesign::SaveToFile(const QString& fileName, int mode)
{
    const bool wanted = FWantRefreshButtons;
    // Reformatting the documents below can send cursor signals that call RefreshButtons. It stays
    // off during the save, and the local object's destructor restores the former value on every
    // way out, including the early returns.
    FWantRefreshButtons = false;
    struct TResume
    {
        TFormLineDesign& Form;
        bool Wanted;
        ~TResume() { Form.FWantRefreshButtons = Wanted; }
    } resume{*this, wanted};

    for (int slot = 0; slot < 3; ++slot) {
        QTextEdit* edit = FRichEdits[static_cast<std::size_t>(slot)];
        QTextCursor all(edit->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setAlignment(SlotAlignment(slot));
        block.setIndent(0);
        block.setTextIndent(0);
        block.setLeftMargin(0);
        block.setRightMargin(0);
        // Merging changes only the block properties set above, so fonts, colours and other
        // character formats stay. The alignment always comes from the slot, whatever the paragraph
        // had before.
        all.mergeBlockFormat(block);
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
            if (QTextList* list = b.textList()) list->remove(b);
    }
    if (QFileInfo::exists(fileName)) {
        if (mode == 1) return false;
        if (mode == 2 &&
            KelMessageDlg(Translate("Das Schema existiert bereits.") + QStringLiteral("\r") +
                              Translate("Moechten Sie das bestehende Schema ueberschreiben?"),
                          mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
            return false;
    }
    // The template is reset before the three slots are written into it, so what it carries comes
    // from the widgets and records as they are now.
    FCurrentTemplate.InitStreams();
    for (std::size_t i = 0; i < 3; ++i) {
        FCurrentTemplate.FTexts[i] = DocumentToRtf(*FRichEdits[i]->document());
        FCurrentTemplate.FImages[i] = FPictureRecords[i];
        FCurrentTemplate.FScales[i] = FHeights[i]->value();
    }
    try {
        FCurrentTemplate.SaveToFile(fileName);
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    RefreshTabs();
    return true;
}

void TFormLineDesign::RefreshTabs()
{
    // The name held by the loaded template decides. While that is empty, the name built from the
    // scheme settings takes its place.
    const QString file = FCurrentTemplate.FFileName.isEmpty() ? FileName() : FCurrentTemplate.FFileName;
    // Whatever does not end in .lft counts as a header, and case is ignored, so "a.LFT" is a
    // footer.
    const bool header = !file.endsWith(QStringLiteral(".lft"), Qt::CaseInsensitive);
    // Only the left slot can lose its picture tab, and only for a header with a fixed logo. The
    // tab is hidden and not removed, so its index stays 1 and a later call can bring it back.
    FPages[0]->setTabVisible(1, !(WantFixLogo() && header));
}

bool TFormLineDesign::PictureTabVisible(int slot) const
{
    return FPages[static_cast<std::size_t>(slot)]->isTabVisible(1);
}

// ---- pictures

void TFormLineDesign::ShowPicture(int slot)
{
    const auto i = static_cast<std::size_t>(slot);
    if (FPictures[i].isNull()) {
        FImages[i]->setPixmap(QPixmap());
        FImages[i]->setText(Translate(cClickToLoad));
        return;
    }
    // The picture is stretched to fill the box, so its proportions on screen follow the box and
    // not the image.
    FImages[i]->setScaledContents(true);
    FImages[i]->setPixmap(QPixmap::fromImage(FPictures[i]));
}

// An unreadable file returns false before anything is touched, so the slot keeps its former
// picture. On success the image and its record are replaced together, since one is shown and the
// other is saved.
bool TFormLineDesign::LoadPicture(int slot, const QString& fileName)
{
    const QImage image(fileName);
    if (image.isNull()) return false;
    const auto i = static_cast<std::size_t>(slot);
    FPictures[i] = image;
    FPictureRecords[i] = WritePictureToStream(image);
    ShowPicture(slot);
    if (!IsLoading) Changed();
    return true;
}

void TFormLineDesign::ClearPicture(int slot)
{
    const auto i = static_cast<std::size_t>(slot);
    FPictures[i] = QImage();
    // Emptying only the image would clear the box, yet the next save would still write the old
    // record.
    FPictureRecords[i].clear();
    ShowPicture(slot);
    if (!IsLoading) Changed();
}

void TFormLineDesign::ChoosePicture(int slot)
{
    TFileRequest request;
    request.kind = TFileRequest::fkOpen;
    request.Filter = Translate("Bilder") + QStringLiteral(" (*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg;*.jpeg|") +
                     Translate("Alle Dateien") + QStringLiteral(" (*.*)|*.*");
    // A cancelled choice or a name that is not an existing file leaves the slot as it is.
    if (!UiService().ChooseFile(request) || !QFileInfo(request.FileName).isFile()) return;
    LoadPicture(slot, request.FileName);
}

// ---- formatting

void TFormLineDesign::InsertElement(const QString& placeholder)
{
    if (!FLastRichEdit) return;
    // textCursor() returns a copy, but it edits the same document. A selection is replaced by the
    // placeholder.
    FLastRichEdit->textCursor().insertText(placeholder);
    RefreshButtons();
}

// Applies a format change to the selection, or to the text typed next when nothing is selected.
// The format starts empty and holds only what the callback sets, so making a selection of 10 and
// 14 point text bold keeps both sizes.
void TFormLineDesign::MergeFormat(const std::function<void(QTextCharFormat&)>& change)
{
    if (!FLastRichEdit) return;
    QTextCharFormat format;
    change(format);
    QTextCursor cursor = FLastRichEdit->textCursor();
    cursor.mergeCharFormat(format);
    FLastRichEdit->mergeCurrentCharFormat(format);
}

void TFormLineDesign::ToggleBold()
{
    if (!FLastRichEdit) return;
    // The state is read from the text and not from the action, whose check mark the click has
    // already flipped. Any weight above normal counts as bold, so semi-bold text turns normal. A
    // mixed selection becomes uniform, because one answer is applied to all of it.
    const bool bold = FLastRichEdit->currentCharFormat().fontWeight() > QFont::Normal;
    MergeFormat([bold](QTextCharFormat& f) { f.setFontWeight(bold ? QFont::Normal : QFont::Bold); });
    RefreshButtons();
}

void TFormLineDesign::ToggleItalic()
{
    if (!FLastRichEdit) return;
    const bool italic = FLastRichEdit->currentCharFormat().fontItalic();
    MergeFormat([italic](QTextCharFormat& f) { f.setFontItalic(!italic); });
    RefreshButtons();
}

void TFormLineDesign::ToggleUnderline()
{
    if (!FLastRichEdit) return;
    const bool underline = FLastRichEdit->currentCharFormat().fontUnderline();
    MergeFormat([underline](QTextCharFormat& f) { f.setFontUnderline(!underline); });
    RefreshButtons();
}

void TFormLineDesign::FontDialog()
{
    if (!FLastRichEdit || !ChooseFont) return;
    const QTextCharFormat current = FLastRichEdit->currentCharFormat();
    QFont font = current.font();
    QColor color = current.foreground().color();
    // The callback may change both font and colour, and false means that the text stays untouched.
    if (!ChooseFont(font, color)) return;
    MergeFormat([&](QTextCharFormat& f) {
        f.setFontFamilies({font.family()});
        // A font sized in pixels reports a point size of -1; the text then keeps its present size.
        if (font.pointSizeF() > 0) f.setFontPointSize(font.pointSizeF());
        f.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
        f.setFontItalic(font.italic());
        f.setFontUnderline(font.underline());
        f.setForeground(color);
    });
    RefreshButtons();
}

void TFormLineDesign::ApplyFontName()
{
    if (!FLastRichEdit) return;
    const QString family = FFontName->currentFont().family();
    MergeFormat([&](QTextCharFormat& f) { f.setFontFamilies({family}); });
    RefreshButtons();
}

void TFormLineDesign::ApplyFontSize()
{
    if (!FLastRichEdit) return;
    bool ok = false;
    const int size = FFontSize->currentText().trimmed().toInt(&ok);
    // Only whole numbers above zero are applied. After "abc", "0" or "10.5" the text is left
    // alone, and RefreshButtons puts the size at the cursor back into the box.
    if (ok && size > 0) MergeFormat([size](QTextCharFormat& f) { f.setFontPointSize(size); });
    RefreshButtons();
}

void TFormLineDesign::ApplyColor()
{
    if (!FLastRichEdit) return;
    const QColor color = QColor::fromRgb(FColorBox->currentData().toUInt());
    // No refresh follows, because RefreshButtons does not track the colour; the box goes on
    // showing the last choice.
    MergeFormat([&](QTextCharFormat& f) { f.setForeground(color); });
}

// Brings the check marks, font box and size box in line with the format at the cursor. It does
// nothing before an editor has had the focus or while a save has switched it off.
void TFormLineDesign::RefreshButtons()
{
    if (!FWantRefreshButtons || !FLastRichEdit) return;
    const QTextCharFormat format = FLastRichEdit->currentCharFormat();
    ActionBold->setChecked(format.fontWeight() > QFont::Normal);
    ActionItalic->setChecked(format.fontItalic());
    ActionUnderline->setChecked(format.fontUnderline());
    const QStringList families = format.fontFamilies().toStringList();
    // Text without a font family of its own is drawn in the editor's font, so that name is shown.
    // The size below falls back in the same way.
    const QString family = families.isEmpty() ? FLastRichEdit->font().family() : families.first();
    if (FFontName->currentFont().family() != family) {
        const QSignalBlocker block(FFontName);
        FFontName->setCurrentFont(QFont(family));
    }
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : FLastRichEdit->font().pointSizeF();
    // Keeps the box silent while its text is set. The size is shown rounded, so 10.5 appears as 11
    // while the text itself keeps 10.5.
    const QSignalBlocker block(FFontSize);
    FFontSize->setCurrentText(QString::number(static_cast<int>(std::lround(size))));
}
