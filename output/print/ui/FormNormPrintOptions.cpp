/*
 * Shows a set of print options in a tabbed dialog and gathers them back from its controls. A
 * private copy of the options, FOptions, sits in the middle: SetOptions fills it, ApplyOptions
 * spreads it over the controls, and GetOptions reads the controls back into it. Schemes and fill
 * colours skip that last step, because their commands write straight into the copy. Lengths are
 * whole micrometres in the options and centimetres in the edits, and the paper size is held as for
 * upright paper whatever the orientation shown. FLoading and WantRefresh keep handlers quiet while
 * the code itself fills the controls, and both previews are painted from what the edits read at
 * that moment.
 */
#include "output/print/ui/FormNormPrintOptions.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "calc/items/CalcInfoIcons.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcMessager.h"
#include "controls/ui/DataModuleImages.h"
#include "controls/ui/GreekDraw.h"
#include "controls/ui/KelCheckTreeList.h"
#include "controls/ui/NumEdit.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/PageFormat.h"
#include "foundation/text/StrFuncIni.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "output/print/NormPrintOptions.h"
#include "output/print/PageFormats.h"
#include "output/print/ui/FormLineDesign.h"
#include "output/print/ui/FrameParamList.h"
#include "output/print/ui/PrintAndExportUi.h"
#include "output/print/ui/PrintElements.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QAction>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The one factor between the two length units: Microns multiplies by it and Cm divides by it, so
// 29.7 cm becomes 297000 and comes back as 29.7.
constexpr int cMicronsPerCm = 10000;

// Makes the edit used for the lengths of this dialog. The upper limit also keeps Microns well
// within an int: 1000 cm gives 10,000,000. The display and the edit format get the same digits, so
// entering a field does not change how its number is written.
TNumEdit* CmEdit(QWidget* parent)
{
    auto* edit = new TNumEdit(parent);
    edit->SetMinValue(0.0L);
    edit->SetMaxValue(1000.0L);
    edit->Null = false;
    // A micrometre is the fourth decimal.
    for (TCustomNumFormat* format : {static_cast<TCustomNumFormat*>(&edit->DisplayFormat()),
                                     static_cast<TCustomNumFormat*>(&edit->EditFormat())}) {
        format->SetNumberFormat(nfFloat);
        format->SetMinDigits(0);
        format->SetMaxDigits(4);
        format->SetSignificantDigits(15);
    }
    return edit;
}

// Setting the value and refreshing the text belong together, because EditValue compares the text
// with the display text to decide which of the two to believe.
void SetCm(TNumEdit* edit, Extended cm)
{
    edit->SetValue(cm);
    edit->RefreshText();
}

// The value as the edit reads now: its text once typed in, else the value it shows (whose text may be
// rounded).
Extended EditValue(const TNumEdit* edit)
{
    // An untouched field returns its stored value and not its text, so showing a length and
    // collecting it again cannot lose digits that the display rounded away.
    if (!edit->Active() && edit->text() == edit->DisplayText()) return edit->Value();
    try {
        return edit->TestRange(edit->UnFormatString(edit->text()));
    } catch (const EMxException&) {
        // Text that cannot be parsed or lies out of range falls back to the last value. The
        // previews call this on every keystroke, so a half-typed number must not throw out of a
        // paint handler.
        return edit->Value();
    }
}

// Rounds to the nearest micrometre where a plain cast would cut off: 1.23456 cm is 12345.6 and
// becomes 12346. It also absorbs the tiny error of a decimal such as 29.7 that has no exact binary
// form.
int Microns(const TNumEdit* edit)
{
    return static_cast<int>(std::llroundl(EditValue(edit) * cMicronsPerCm));
}

Extended Cm(int microns)
{
    return static_cast<Extended>(microns) / cMicronsPerCm;
}

// Packs red into the lowest byte and blue into the third, the reverse of the usual RGB hex
// notation. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, or 0x0080FF.
TColor FromQt(const QColor& c)
{
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Starts from the previous font, so whatever a QFont does not supply here stays as it was. The
// style is cleared before the bits are set; otherwise a style switched off in the font dialog
// would remain.
TMxFont FromQFont(const QFont& font, const TMxFont& previous)
{
    TMxFont f = previous;
    f.Name = font.family();
    // Qt reports a point size of -1 for a font sized in pixels; the old size is kept then.
    f.Size = font.pointSize() > 0 ? font.pointSize() : previous.Size;
    f.Style = 0;
    if (font.bold()) f.Style |= FontStyleBit(fsBold);
    if (font.italic()) f.Style |= FontStyleBit(fsItalic);
    if (font.underline()) f.Style |= FontStyleBit(fsUnderline);
    if (font.strikeOut()) f.Style |= FontStyleBit(fsStrikeOut);
    return f;
}

void SetShapeColor(QFrame* shape, TColor color)
{
    shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(PrintColor(color).name()));
}

// The message kinds: the check box, then the kind's state icon and its text in the caption markup.
class TMessageKindDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lets the style draw the row without its text, then adds the icon and the marked-up text by
    // hand to the right of the check box. The row's icon number comes from Qt::UserRole, which the
    // constructor fills.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // The style must not see the text, or the raw caption with its markup would appear under
        // the formatted one.
        plain.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        const QRect check = style ? style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &plain, widget) : QRect();
        // QRect::right() is the last pixel inside the rectangle, so one more is the first free
        // column. Without a style there is no check rectangle and drawing starts at the row's left
        // edge.
        const int left = check.isValid() ? check.right() + 1 : option.rect.left();
        QPixmap icon;
        if (TDataModuleImages* images = DataModuleImages())
            icon = images->ImageListInfoIcon.Image(
                TCalcMessager::ClassImageIndex(static_cast<TTroubleIcon>(index.data(Qt::UserRole).toInt()), true));
        const int top = option.rect.top();
        if (!icon.isNull()) painter->drawPixmap(left + 2, top + 1, icon);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Text));
        // The text starts 4 pixels after the icon, or after a 9 pixel gap if there is none. With
        // left at 17 and an icon 16 wide, the icon is drawn at 19 and the text at 17 + 2 + 16 + 4
        // = 39.
        DrawFormatText(index.data(Qt::DisplayRole).toString(), *painter,
                       QRect(left + 2 + (icon.isNull() ? 9 : icon.width()) + 4, top + 1, option.rect.right() - left,
                             option.rect.height() - 1),
                       false, 0, false);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The fixed row height of 15 is repeated in BuildContentsPage, which sizes the list for
        // five such rows with its scroll bars off. Change both together, or rows get cut off.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 16, 15);
    }
};

// Compares the addresses of the class descriptors, so only these exact classes match and a derived
// one does not. Whatever is not listed gets the error icon.
TTroubleIcon IconOfKind(const TClassInfo* kind)
{
    if (kind == &tCalcFatalWarning::StaticClassInfo()) return tiFatalWarning;
    if (kind == &tCalcWarning::StaticClassInfo()) return tiWarning;
    if (kind == &tCalcHint::StaticClassInfo()) return tiHint;
    if (kind == &tCalcCorrect::StaticClassInfo()) return tiCorrect;
    return tiError;
}

QListWidgetItem* AddCheckItem(QListWidget* list, const QString& text, bool checked)
{
    // Passing the list to the constructor appends the item and makes the list its owner, so the
    // returned pointer is only for adding more data and must not be deleted by the caller.
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// QListWidget::item returns null for a row that does not exist; such a row counts as unchecked.
bool IsChecked(const QListWidget* list, int row)
{
    return list->item(row) && list->item(row)->checkState() == Qt::Checked;
}

void SetChecked(QListWidget* list, int row, bool checked)
{
    if (QListWidgetItem* item = list->item(row)) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Row 0 stands for the place behind the parameter and row 1 for the end of the calculation. That
// order is set where BuildContentsPage adds the two rows, and ShowPoss relies on it too.
TPrintPoss PossOf(const QListWidget* list)
{
    TPrintPoss poss = 0;
    if (IsChecked(list, 0)) poss |= PrintPosBit(ppParameter);
    if (IsChecked(list, 1)) poss |= PrintPosBit(ppEnd);
    return poss;
}

// The reverse of PossOf. Other bits in the set have no row, so they are lost on the next
// collecting; MergeUnchanged masks them out for the same reason.
void ShowPoss(QListWidget* list, TPrintPoss poss)
{
    SetChecked(list, 0, poss & PrintPosBit(ppParameter));
    SetChecked(list, 1, poss & PrintPosBit(ppEnd));
}

// Runs in parallel with cFontSlots: the same index picks the caption, the option slot, the entry
// in FFonts, the panel and the button. A new font needs all of them extended, together with the
// loops that count to 6.
const char* const cFontCaptions[6] = {"Hauptueberschriften",        "Abschnittsueberschriften",
                                      "Tabellenueberschriften",     "Bezeichnungen der Parameter",
                                      "Werte der Parameter",        "Einheiten der Parameter"};
constexpr TEPrintFont cFontSlots[6] = {pfoHeadFont1,       pfoHeadFont3, pfoHeadFont4,
                                       pfoFontLongCaption, pfoFontValue, pfoFontUnit};

// A paint box: its paint handler is the dialog's.
class TPaintBox : public QFrame
{
public:
    TPaintBox(QWidget* parent, std::function<void(QWidget&, QPainter&)> paint)
        : QFrame(parent), FPaint(std::move(paint))
    {
        setMinimumSize(150, 180);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        // The background is filled first because the callback may return without drawing, as
        // PaintPreview does for a paper size of zero.
        canvas.fillRect(rect(), palette().color(QPalette::Window));
        FPaint(*this, canvas);
    }

private:
    std::function<void(QWidget&, QPainter&)> FPaint;
};

} // namespace

// ---- preview

std::vector<TPreviewPage> PreviewPages(int width, int height, Extended paperWidth, Extended paperHeight, bool facing)
{
    // Fits the paper into the box at its true proportions, with 10 pixels kept free at the edges,
    // and returns one page or a facing pair. An empty result means there is nothing to draw.
    std::vector<TPreviewPage> pages;
    // Written as a negated comparison so that a NaN is refused along with zero and negative sizes.
    // The divisions below rely on it.
    if (!(paperWidth > 0) || !(paperHeight > 0)) return pages;
    const auto rnd = [](Extended x) { return static_cast<int>(std::llroundl(x)); };
    if (!facing) {
        // The height is found first, from the full width, and capped by the box; the width then
        // follows from that height. For a box of 150 by 180 and paper of 21 by 29.7 the height is
        // min(184, 160) = 160, the width 113, and the page runs from 18 to 131 across and 10 to
        // 170 down.
        const int ph = std::min(rnd((width - 20) * paperHeight / paperWidth), height - 20);
        const int pw = std::min(rnd(ph * paperWidth / paperHeight), width - 20);
        pages.push_back({(width - pw) / 2, (height - ph) / 2, (width + pw) / 2, (height + ph) / 2, false});
        return pages;
    }
    // Two pages share the width less 40 pixels: 10 at either edge and a gap of 20 between them. In
    // the same 150 by 180 box w0 is 55, the height 78 and the width 55, so the pages run from 10
    // to 65 and from 85 to 140.
    const int w0 = (width - 40) / 2;
    const int ph = std::min(rnd(w0 * paperHeight / paperWidth), height - 20);
    const int pw = std::min(rnd(ph * paperWidth / paperHeight), w0);
    const int top = (height - ph) / 2;
    const int bottom = (height + ph) / 2;
    // The left page comes first and carries the flag that makes PaintPreview mirror its side
    // margins.
    pages.push_back({(width - 2 * pw - 20) / 2, top, (width - 20) / 2, bottom, true});
    pages.push_back({(width + 20) / 2, top, (width + 2 * pw + 20) / 2, bottom, false});
    return pages;
}

// ---- the window

TFormNormPrintOptions::TFormNormPrintOptions(QWidget* owner)
    : TFormOptionsDlg(owner), FOptions(std::make_unique<TNormPrintOptions>())
{
    setObjectName(QStringLiteral("FormNormPrintOptions"));
    setWindowTitle(Translate("Druckoptionen"));
    SetHelpContextId(104000);
    // The choosers are replaceable functions with one contract: return true and update the
    // argument when the user confirms, return false and leave it alone on cancel. EditFont and
    // EditFillColor change nothing on false.
    ChooseFont = [this](QFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok) font = chosen;
        return ok;
    };
    ChooseColor = [this](QColor& color) {
        const QColor chosen = QColorDialog::getColor(color, this);
        if (!chosen.isValid()) return false;
        color = chosen;
        return true;
    };
    // The pages are built before anything reads a control. The order of the calls is also the
    // order of the tabs, as each method appends its own tab.
    BuildContentsPage();
    BuildGraphicsPage();
    BuildSectionsPage();
    BuildMarginsPage();
    BuildPaperPage();
    BuildLayoutPage();
    BuildHeadFootPage();
    PagesAdded();

    ButtonStandard = new QPushButton(Translate("Standard"), this);
    // Buttons in a Qt dialog are auto-default, so Enter could trigger them; switching that off
    // keeps Enter from resetting or applying settings.
    ButtonStandard->setAutoDefault(false);
    ButtonBar()->insertWidget(1, ButtonStandard);
    connect(ButtonStandard, &QPushButton::clicked, this, [this] { ButtonStandardClick(); });
    ButtonApply = new QPushButton(Translate("Ue&bernehmen"), this);
    ButtonApply->setAutoDefault(false);
    ButtonBar()->addWidget(ButtonApply);
    // Only notifies. The handler has to call GetOptions itself to receive what the controls show
    // at that moment.
    connect(ButtonApply, &QPushButton::clicked, this, [this] {
        if (OnApply) OnApply();
    });
    ButtonHelp()->show();

    for (const TMessageClassEntry& kind : GetMessageClasses()) {
        QListWidgetItem* item = AddCheckItem(CheckListBoxMessageClasses, kind.Text, true);
        // The row carries its icon number for the delegate and, in the next role, its class
        // descriptor. ApplyOptions and GetOptions identify a kind by that pointer. The rows must
        // exist before ApplyOptions runs, since it only ticks rows that are already there.
        item->setData(Qt::UserRole, int(IconOfKind(kind.Class)));
        item->setData(Qt::UserRole + 1, QVariant::fromValue(static_cast<const void*>(kind.Class)));
    }
    // The edits show the sheet as it lies, while these two fields hold it upright, hence the swap
    // for landscape.
    FWidth = EditValue(EditWidth);
    FHeight = EditValue(EditHeight);
    if (RadioHorizontal->isChecked()) std::swap(FWidth, FHeight);
    SetTreeWidth(125);
    SetWantTree(true);
    // Hides the pages for sections and charts until the owner asks for them.
    SetWantModuleSpecials(false);
    // 600 pixels wide as designed, wider where the captions of the language shown need it.
    const int width = std::max(600, minimumSizeHint().width());
    setFixedWidth(width);
    setMinimumHeight(527);
    resize(width, 527);
    // Must come before ApplyOptions: while FLoading is set, OrientationChange and PaintPreview
    // return at once, so the orientation and the previews would not follow the options.
    FLoading = false;
    ApplyOptions();
}

TFormNormPrintOptions::~TFormNormPrintOptions() = default;

void TFormNormPrintOptions::BuildContentsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetContents"));
    FPages[tpContents] = page;
    auto* grid = new QGridLayout(page);
    CheckBoxCalculation = new QCheckBox(Translate("Berechnung drucken"), page);
    CheckBoxPrintEmpty = new QCheckBox(Translate("Auch leere Felder drucken"), page);
    CheckBoxPrintSymbols = new QCheckBox(Translate("Symbole drucken"), page);
    CheckBoxAddData = new QCheckBox(Translate("Benutzerdefinierte Daten"), page);
    // The radio buttons exclude one another because they share this group box as parent. Their
    // index matches the positions array in GetOptions and the switch in ApplyOptions.
    auto* position = new QGroupBox(Translate("Position"), page);
    auto* positions = new QVBoxLayout(position);
    const char* const posCaptions[] = {"Unter den Berechnungskopf", "Am Ende der Berechnung", "Wie in der Maske"};
    for (int i = 0; i < 3; ++i) {
        RadioAddDataPos[i] = new QRadioButton(Translate(posCaptions[i]), position);
        positions->addWidget(RadioAddDataPos[i]);
    }
    CheckBoxMessages = new QCheckBox(Translate("Meldungen"), page);
    CheckListBoxMessageClasses = new QListWidget(page);
    CheckListBoxMessageClasses->setItemDelegate(new TMessageKindDelegate(CheckListBoxMessageClasses));
    CheckListBoxMessageClasses->setUniformItemSizes(true);
    CheckBoxLegend = new QCheckBox(Translate("Legende"), page);
    CheckBoxNotes = new QCheckBox(Translate("Notizen"), page);
    CheckListBoxNotesPos = new QListWidget(page);
    CheckBoxWantNoteFrame = new QCheckBox(Translate("Hintergrund"), page);
    ButtonNoteFrameFillColor = new QPushButton(Translate("Farbe..."), page);
    ShapeNoteFrameFillColor = new QFrame(page);
    CheckBoxComments = new QCheckBox(Translate("Weitere Infos zum Parameter"), page);
    CheckListBoxCommentsPos = new QListWidget(page);
    CheckBoxWantCommentFrame = new QCheckBox(Translate("Hintergrund"), page);
    ButtonCommentFrameFillColor = new QPushButton(Translate("Farbe"), page);
    ShapeCommentFrameFillColor = new QFrame(page);
    for (QListWidget* list : {CheckListBoxNotesPos, CheckListBoxCommentsPos}) {
        AddCheckItem(list, Translate("Direkt hinter dem Parameter"), false);
        AddCheckItem(list, Translate("Am Ende der Berechnung"), false);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The height is taken from the first row, so the rows have to be added before; for an
        // empty list Qt returns -1.
        list->setFixedHeight(2 * list->sizeHintForRow(0) + 2 * list->frameWidth() + 2);
    }
    for (QFrame* shape : {ShapeNoteFrameFillColor, ShapeCommentFrameFillColor}) shape->setFixedSize(24, 18);
    CheckListBoxMessageClasses->setFixedHeight(5 * 15 + 2 * CheckListBoxMessageClasses->frameWidth() + 2);
    CheckListBoxMessageClasses->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CheckListBoxMessageClasses->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    grid->addWidget(CheckBoxCalculation, 0, 0);
    grid->addWidget(CheckBoxPrintEmpty, 1, 0);
    grid->addWidget(CheckBoxPrintSymbols, 2, 0);
    grid->addWidget(CheckBoxAddData, 3, 0);
    grid->addWidget(position, 4, 0, 2, 1);
    grid->addWidget(CheckBoxLegend, 6, 0);
    grid->addWidget(CheckBoxMessages, 0, 1);
    grid->addWidget(CheckListBoxMessageClasses, 1, 1, 3, 1);
    // The controls were created as children of the page; adding them to the layout of this box
    // moves them into it. They are then enabled and shown together with the box.
    auto* notes = new QGroupBox(page);
    auto* n = new QGridLayout(notes);
    n->addWidget(CheckBoxNotes, 0, 0, 1, 3);
    n->addWidget(CheckListBoxNotesPos, 1, 0, 1, 3);
    n->addWidget(CheckBoxWantNoteFrame, 2, 0);
    n->addWidget(ButtonNoteFrameFillColor, 2, 1);
    n->addWidget(ShapeNoteFrameFillColor, 2, 2);
    auto* comments = new QGroupBox(page);
    auto* c = new QGridLayout(comments);
    c->addWidget(CheckBoxComments, 0, 0, 1, 3);
    c->addWidget(CheckListBoxCommentsPos, 1, 0, 1, 3);
    c->addWidget(CheckBoxWantCommentFrame, 2, 0);
    c->addWidget(ButtonCommentFrameFillColor, 2, 1);
    c->addWidget(ShapeCommentFrameFillColor, 2, 2);
    grid->addWidget(notes, 4, 1, 2, 1);
    grid->addWidget(comments, 6, 1, 2, 1);
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // The clicked signal comes from the user only and not from setChecked, which is why
    // ApplyOptions calls CheckBoxCalculationClick itself.
    connect(CheckBoxCalculation, &QCheckBox::clicked, this, [this] { CheckBoxCalculationClick(); });
    connect(ButtonNoteFrameFillColor, &QPushButton::clicked, this, [this] { EditFillColor(true); });
    connect(ButtonCommentFrameFillColor, &QPushButton::clicked, this, [this] { EditFillColor(false); });
    PageControlMain()->addTab(page, Translate("Inhalte"));
}

void TFormNormPrintOptions::BuildGraphicsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetGraphics"));
    FPages[tpGraphics] = page;
    auto* column = new QVBoxLayout(page);
    CheckBoxGraphics = new QCheckBox(Translate("Grafiken drucken"), page);
    CheckBoxTables = new QCheckBox(Translate("Tabellen drucken"), page);
    column->addWidget(CheckBoxGraphics);
    column->addWidget(CheckBoxTables);
    column->addWidget(new QLabel(Translate("Abhaengigkeitsgrafiken:"), page));
    // The chart list's toolbar keeps only its reset button here.
    FrameSelectGraphics = new TFrameSelectGraphics(page);
    FrameSelectGraphics->setObjectName(QStringLiteral("FrameSelectGraphics"));
    for (QAction* action : {FrameSelectGraphics->ActionUp, FrameSelectGraphics->ActionDown,
                            FrameSelectGraphics->ActionShowAll})
        action->setVisible(false);
    column->addWidget(FrameSelectGraphics, 1);
    PageControlMain()->addTab(page, Translate("Grafiken und Tabellen"));
}

void TFormNormPrintOptions::BuildSectionsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetSections"));
    FPages[tpSections] = page;
    auto* column = new QVBoxLayout(page);
    // The frame stays without sections here. FillSections supplies them once a window is known,
    // and again whenever options are applied.
    FrameParamList = new TFrameParamList(page);
    FrameParamList->setObjectName(QStringLiteral("FrameParamList"));
    FrameParamList->ToolBar->setWindowTitle(Translate("Abschnitte"));
    // Sections only: their values and units are the window's business.
    FrameParamList->TreeList->setColumnHidden(1, true);
    FrameParamList->TreeList->setColumnHidden(2, true);
    column->addWidget(FrameParamList, 1);
    PageControlMain()->addTab(page, Translate("Abschnitte"));
}

void TFormNormPrintOptions::BuildMarginsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetMargins"));
    FPages[tpMargins] = page;
    auto* grid = new QGridLayout(page);
    auto* margins = new QGroupBox(Translate("Seitenraender"), page);
    auto* m = new QGridLayout(margins);
    EditTop = CmEdit(margins);
    EditBottom = CmEdit(margins);
    EditLeft = CmEdit(margins);
    EditRight = CmEdit(margins);
    // Both labels stay blank at this point, since their wording depends on the facing-pages box;
    // OppositePagesClick writes them.
    LabelLeft = new QLabel(margins);
    LabelRight = new QLabel(margins);
    m->addWidget(new QLabel(Translate("Oben:"), margins), 0, 0);
    m->addWidget(EditTop, 0, 1);
    m->addWidget(new QLabel(Translate("Unten:"), margins), 1, 0);
    m->addWidget(EditBottom, 1, 1);
    m->addWidget(LabelLeft, 2, 0);
    m->addWidget(EditLeft, 2, 1);
    m->addWidget(LabelRight, 3, 0);
    m->addWidget(EditRight, 3, 1);
    for (int row = 0; row < 4; ++row) m->addWidget(new QLabel(QStringLiteral("cm"), margins), row, 2);
    CheckBoxOppositePages = new QCheckBox(Translate("Gegenueberliegende Seiten"), margins);
    m->addWidget(CheckBoxOppositePages, 4, 0, 1, 3);
    auto* range = new QGroupBox(Translate("Seitenbereich"), page);
    auto* r = new QGridLayout(range);
    const char* const rangeCaptions[] = {"Alle Seiten", "Gerade Seiten", "Ungerade Seiten", "Seiten:"};
    // The group gives one signal for all four buttons. It fires for the button going off and for
    // the one coming on, which does no harm because RefreshPageRange just reads the current state.
    auto* group = new QButtonGroup(range);
    for (int i = 0; i < 4; ++i) {
        RadioPages[i] = new QRadioButton(Translate(rangeCaptions[i]), range);
        group->addButton(RadioPages[i], i);
        r->addWidget(RadioPages[i], i, 0);
    }
    EditPages = new QLineEdit(range);
    // The pattern limits which characters can be typed. GetOptions passes the text on as it
    // stands, without interpreting the ranges.
    EditPages->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ 0-9,;\\-]*")), EditPages));
    EditPages->setToolTip(Translate("Einzelseiten muessen durch Semikola und Seitenbereiche durch Bindestriche "
                                    "getrennt werden, wie z. B.:          1;3;5-6;9-"));
    r->addWidget(EditPages, 3, 1);
    auto* preview = new QGroupBox(Translate("Vorschau"), page);
    auto* p = new QVBoxLayout(preview);
    PaintBoxMargins = new TPaintBox(preview, [this](QWidget& box, QPainter& canvas) { PaintPreview(box, canvas); });
    p->addWidget(PaintBoxMargins);
    grid->addWidget(margins, 0, 0);
    grid->addWidget(range, 1, 0);
    grid->addWidget(preview, 0, 1, 2, 1);
    grid->setRowStretch(2, 1);

    // Listens to textChanged, so values set by ApplyOptions repaint the previews as well as typed
    // ones.
    for (TNumEdit* edit : {EditTop, EditBottom, EditLeft, EditRight})
        connect(edit, &QLineEdit::textChanged, this, [this] { RepaintPreviews(); });
    connect(CheckBoxOppositePages, &QCheckBox::clicked, this, [this] { OppositePagesClick(); });
    connect(group, &QButtonGroup::idToggled, this, [this] { RefreshPageRange(); });
    PageControlMain()->addTab(page, Translate("Seitenraender"));
}

void TFormNormPrintOptions::BuildPaperPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetPaper"));
    FPages[tpPaper] = page;
    auto* grid = new QGridLayout(page);
    auto* size = new QGroupBox(Translate("Abmessungen"), page);
    auto* s = new QGridLayout(size);
    ComboBoxPageFormat = new QComboBox(size);
    EditWidth = CmEdit(size);
    EditHeight = CmEdit(size);
    s->addWidget(new QLabel(Translate("Papierformat:"), size), 0, 0);
    s->addWidget(ComboBoxPageFormat, 0, 1, 1, 2);
    s->addWidget(new QLabel(Translate("Breite:"), size), 1, 0);
    s->addWidget(EditWidth, 1, 1);
    s->addWidget(new QLabel(QStringLiteral("cm"), size), 1, 2);
    s->addWidget(new QLabel(Translate("Hoehe:"), size), 2, 0);
    s->addWidget(EditHeight, 2, 1);
    s->addWidget(new QLabel(QStringLiteral("cm"), size), 2, 2);
    auto* orientation = new QGroupBox(Translate("Ausrichtung"), page);
    auto* o = new QGridLayout(orientation);
    RadioUpright = new QRadioButton(Translate("Hochformat"), orientation);
    RadioHorizontal = new QRadioButton(Translate("Querformat"), orientation);
    // Checked before the connection below exists, so building the page does not run
    // OrientationChange.
    RadioUpright->setChecked(true);
    ImageOrientation = new QLabel(orientation);
    ImageOrientation->setFixedSize(40, 40);
    o->addWidget(RadioUpright, 0, 0);
    o->addWidget(RadioHorizontal, 1, 0);
    o->addWidget(ImageOrientation, 0, 1, 2, 1);
    auto* preview = new QGroupBox(Translate("Vorschau"), page);
    auto* p = new QVBoxLayout(preview);
    PaintBoxPaper = new TPaintBox(preview, [this](QWidget& box, QPainter& canvas) { PaintPreview(box, canvas); });
    p->addWidget(PaintBoxPaper);
    grid->addWidget(size, 0, 0);
    grid->addWidget(orientation, 1, 0);
    grid->addWidget(preview, 0, 1, 2, 1);
    grid->setRowStretch(2, 1);
    FillPageFormats();
    // Gives the edits a usable size from the start; the constructor reads its first FWidth and
    // FHeight from them.
    SetCm(EditWidth, Cm(cA4Width));
    SetCm(EditHeight, Cm(cA4Height));

    // The activated signal reports only a choice made by the user, so SelectPageFormat can set the
    // entry without overwriting the size just loaded.
    connect(ComboBoxPageFormat, &QComboBox::activated, this, [this] { PageFormatChange(); });
    // Uses textEdited, unlike the margins: FillSizeEdits also changes these texts, and with
    // textChanged each fill would be taken for typing and switch the format to the user-defined
    // entry.
    connect(EditWidth, &QLineEdit::textEdited, this, [this] { PageSizeEdited(); });
    connect(EditHeight, &QLineEdit::textEdited, this, [this] { PageSizeEdited(); });
    // The two radio buttons exclude each other, so a change of this one covers both directions.
    connect(RadioUpright, &QRadioButton::toggled, this, [this] { OrientationChange(); });
    PageControlMain()->addTab(page, Translate("Papierformat"));
}

void TFormNormPrintOptions::BuildLayoutPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetLayout"));
    FPages[tpLayout] = page;
    auto* column = new QVBoxLayout(page);
    auto* fonts = new QGroupBox(Translate("Schriftarten"), page);
    auto* f = new QGridLayout(fonts);
    for (int i = 0; i < 6; ++i) {
        // Each font takes two grid rows, the caption above and the sample with its button below:
        // font 2 uses rows 4 and 5.
        f->addWidget(new QLabel(Translate(cFontCaptions[i]), fonts), 2 * i, 0, 1, 2);
        PanelFonts[i] = new QLabel(fonts);
        PanelFonts[i]->setFrameShape(QFrame::Panel);
        PanelFonts[i]->setFrameShadow(QFrame::Sunken);
        PanelFonts[i]->setFixedHeight(30);
        PanelFonts[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so clicks on the sample are caught in eventFilter.
        PanelFonts[i]->installEventFilter(this);
        ButtonFonts[i] = new QPushButton(Translate("Aendern..."), fonts);
        f->addWidget(PanelFonts[i], 2 * i + 1, 0);
        f->addWidget(ButtonFonts[i], 2 * i + 1, 1);
        // The index is captured by value; a reference to the loop variable would be dead by the
        // time of the click.
        connect(ButtonFonts[i], &QPushButton::clicked, this, [this, i] { EditFont(i); });
    }
    f->setColumnStretch(0, 1);
    column->addWidget(fonts);
    column->addStretch(1);
    PageControlMain()->addTab(page, Translate("Seitenlayout"));
}

void TFormNormPrintOptions::BuildHeadFootPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetHeadFoot"));
    FPages[tpHeadFoot] = page;
    auto* grid = new QGridLayout(page);
    CheckBoxHeadFoot = new QCheckBox(Translate("Kopf- und Fusszeilen drucken:"), page);
    CheckBoxHeadFoot1 = new QCheckBox(Translate("Erste Seite anders:"), page);
    CheckBoxHeadFoot2 = new QCheckBox(Translate("Gerade Seiten anders:"), page);
    CheckBoxAutoHeight = new QCheckBox(Translate("Zeilenhoehen automatisch berechnen"), page);
    const std::array<QCheckBox*, 3> rowChecks{CheckBoxHeadFoot, CheckBoxHeadFoot1, CheckBoxHeadFoot2};
    int line = 0;
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(rowChecks[row], line++, 0, 1, 5);
        for (bool head : {true, false}) {
            auto* edit = new QLineEdit(page);
            // The field only displays the scheme. It changes through EditScheme, started by the
            // button or by a click that eventFilter catches.
            edit->setReadOnly(true);
            edit->setObjectName(QStringLiteral("Edit%1Scheme%2").arg(head ? "Head" : "Foot").arg(row));
            edit->installEventFilter(this);
            auto* button = new QPushButton(QStringLiteral("..."), page);
            button->setObjectName(QStringLiteral("Button%1%2").arg(head ? "Head" : "Foot").arg(row));
            button->setFixedWidth(28);
            TNumEdit* height = CmEdit(page);
            height->setFixedWidth(70);
            (head ? EditHeadScheme : EditFootScheme)[row] = edit;
            (head ? ButtonHead : ButtonFoot)[row] = button;
            (head ? EditHeadHeight : EditFootHeight)[row] = height;
            grid->addWidget(new QLabel(Translate(head ? "Kopfzeile:" : "Fusszeile:"), page), line, 0);
            grid->addWidget(edit, line, 1);
            grid->addWidget(button, line, 2);
            grid->addWidget(height, line, 3);
            grid->addWidget(new QLabel(QStringLiteral("cm"), page), line, 4);
            ++line;
            connect(button, &QPushButton::clicked, this, [this, row, head] { EditScheme(row, head); });
        }
    }
    grid->addWidget(CheckBoxAutoHeight, line++, 0, 1, 5);
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(1, 1);
    for (QCheckBox* box : {CheckBoxHeadFoot, CheckBoxHeadFoot1, CheckBoxHeadFoot2, CheckBoxAutoHeight})
        connect(box, &QCheckBox::toggled, this, [this] {
            RefreshHeadFootEnabled();
            RepaintPreviews();
        });
    // Only the heights of row 0 are watched, because PaintPreview draws its bands from that row
    // alone.
    for (TNumEdit* edit : {EditHeadHeight[0], EditFootHeight[0]})
        connect(edit, &QLineEdit::textChanged, this, [this] { RepaintPreviews(); });
    PageControlMain()->addTab(page, Translate("Kopf- und Fusszeilen"));
}

// Turns a mouse release on a font sample or a scheme field into its edit command. Returning true
// ends the event there; everything else goes on to the base class.
bool TFormNormPrintOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 6; ++i)
            if (watched == PanelFonts[i]) {
                EditFont(i);
                return true;
            }
        // An event filter sees mouse events of disabled widgets too, so the enabled state is
        // tested here. Otherwise a click on a greyed-out scheme would still open the designer.
        for (int row = 0; row < 3; ++row)
            for (bool head : {true, false})
                if (watched == (head ? EditHeadScheme : EditFootScheme)[row] &&
                    static_cast<QWidget*>(watched)->isEnabled()) {
                    EditScheme(row, head);
                    return true;
                }
    }
    return TFormOptionsDlg::eventFilter(watched, event);
}

// ---- the component's properties

void TFormNormPrintOptions::SetWantApply(bool value)
{
    FWantApply = value;
    ButtonApply->setVisible(value);
}

// Treats the sections and charts pages apart from the rest, as they make sense only for one
// calculation window. The tree is refreshed last so that it follows the new page visibility.
void TFormNormPrintOptions::SetWantModuleSpecials(bool value)
{
    FWantModuleSpecials = value;
    PageList().MakeVisibleBut({FPages[tpSections], FPages[tpGraphics]}, true);
    PageList().MakeVisible({FPages[tpSections], FPages[tpGraphics]}, value, false);
    RefreshTree();
}

// A null window is allowed; FillSections then stops early and CollectSections stores nothing.
// Marks made for the previous window are not collected here, so call GetOptions before switching
// if they matter.
void TFormNormPrintOptions::SetMxForm(TFormDevavuMain* form)
{
    FMxForm = form;
    FillSections();
}

// Works on its own copy, so the caller's object stays untouched until it takes the result of
// GetOptions. The charts are refreshed for FCalculationGUID before ApplyOptions hands them to the
// frame, so the GUID has to be set before this call.
void TFormNormPrintOptions::SetOptions(const TNormPrintOptions& options)
{
    FOptions->Assign(options);
    FOptions->Printables().RefreshObjects(FCalculationGUID);
    ApplyOptions();
}

// ---- collecting and showing

TNormPrintOptions& TFormNormPrintOptions::GetOptions()
{
    TNormPrintOptions& o = *FOptions;
    // Lives until the method returns, so the whole run of setters falls within one guarded update.
    TRegUpdateGuard guard(o);
    const int width = Microns(EditWidth);
    const int height = Microns(EditHeight);
    const bool upright = RadioUpright->isChecked();
    o.SetPageFormat(upright ? pfUpright : pfHorizontal);
    // Turns the sheet back upright. Landscape edits reading 29.7 by 21 are stored as width 210000
    // and height 297000, with the orientation kept separately.
    o.SetPageWidth(upright ? width : height);
    o.SetPageHeight(upright ? height : width);
    // With no entry selected the name is stored as an empty string, the state SelectPageFormat
    // leaves for an unknown name.
    o.SetPageFormatName(ComboBoxPageFormat->currentIndex() < 0 ? QString() : ComboBoxPageFormat->currentText());
    o.SetTopMargin(Microns(EditTop));
    o.SetBottomMargin(Microns(EditBottom));
    o.SetLeftMargin(Microns(EditLeft));
    o.SetRightMargin(Microns(EditRight));
    o.SetHeadHeight(Microns(EditHeadHeight[0]));
    o.SetFootHeight(Microns(EditFootHeight[0]));
    o.SetHeadHeight1(Microns(EditHeadHeight[1]));
    o.SetFootHeight1(Microns(EditFootHeight[1]));
    o.SetHeadHeight2(Microns(EditHeadHeight[2]));
    o.SetFootHeight2(Microns(EditFootHeight[2]));
    o.SetOppositePages(CheckBoxOppositePages->isChecked());
    for (int i = 0; i < 6; ++i) o.SetFont(cFontSlots[i], FFonts[i]);
    o.SetAutoHeight(CheckBoxAutoHeight->isChecked());
    o.SetHeadFoot(CheckBoxHeadFoot->isChecked());
    o.SetHeadFoot1(CheckBoxHeadFoot1->isChecked());
    o.SetHeadFoot2(CheckBoxHeadFoot2->isChecked());
    o.SetPrintCalculation(CheckBoxCalculation->isChecked());
    o.SetPrintEmpty(CheckBoxPrintEmpty->isChecked());
    o.SetAddData(CheckBoxAddData->isChecked());
    const TEPrintPos positions[] = {ppBegin, ppEnd, ppMask};
    // If none of the three buttons is checked, the stored position stays as it is.
    for (int i = 0; i < 3; ++i)
        if (RadioAddDataPos[i]->isChecked()) o.SetAddDataPos(positions[i]);
    o.SetMessages(CheckBoxMessages->isChecked());
    TMessageClasses kinds;
    for (int i = 0; i < CheckListBoxMessageClasses->count(); ++i)
        if (IsChecked(CheckListBoxMessageClasses, i)) {
            QListWidgetItem* item = CheckListBoxMessageClasses->item(i);
            // The pointer comes back from the same role and type it was stored under in the
            // constructor. The role number and the const void* type have to match there, here and
            // in ApplyOptions.
            kinds.push_back({item->text(), static_cast<const TClassInfo*>(item->data(Qt::UserRole + 1).value<const void*>())});
        }
    o.SetMessageClasses(kinds);
    o.SetLegend(CheckBoxLegend->isChecked());
    o.SetPrintSymbols(CheckBoxPrintSymbols->isChecked());
    o.SetNotes(CheckBoxNotes->isChecked());
    o.SetComments(CheckBoxComments->isChecked());
    o.SetNotesPoss(PossOf(CheckListBoxNotesPos));
    o.SetCommentsPoss(PossOf(CheckListBoxCommentsPos));
    o.SetWantNoteFrame(CheckBoxWantNoteFrame->isChecked());
    o.SetWantCommentFrame(CheckBoxWantCommentFrame->isChecked());
    o.SetGraphics(CheckBoxGraphics->isChecked());
    o.SetTables(CheckBoxTables->isChecked());
    const TEPages pages[] = {pAll, pEven, pOdd, pUser};
    for (int i = 0; i < 4; ++i)
        if (RadioPages[i]->isChecked()) o.SetPages(pages[i]);
    o.SetUserPages(EditPages->text());
    // Marks are copied by index, so the frame's list and the stored list need the same order. The
    // double bound guards against lists of different length.
    const TPrintableList& charts = FrameSelectGraphics->GetPrintableList();
    for (int i = 0; i < charts.Count() && i < o.Printables().Count(); ++i)
        o.Printables().SetChecked(i, charts.Checked(i));
    CollectSections();
    return o;
}

// Brings options to the form they would have after going through SetOptions and GetOptions with
// nothing changed by the user, without building a dialog. Each step mirrors a rule of the
// controls, so a new rule there needs its counterpart here. Only the object passed in is changed.
void TFormNormPrintOptions::MergeUnchanged(TNormPrintOptions& o, TFormDevavuMain* window, const QUuid& guid)
{
    TRegUpdateGuard guard(o);
    o.Printables().RefreshObjects(guid);
    // Without a window the stored section list is left alone, just as CollectSections does.
    if (window) {
        const QString formClass = window->FormClassName();
        StoreSectionList(o.CalcSections(), formClass, SectionList(o.CalcSections(), formClass, HeadedSections(*window)));
    }
    // A name the format list lacks selects no entry.
    bool listed = o.PageFormatName() == Translate("Benutzerdefiniertes Format");
    for (const QString& line : MainOptions().PageFormatList()) listed = listed || PFGetName(line) == o.PageFormatName();
    if (!listed) o.SetPageFormatName(QString());
    // The kinds by class, in the list's order and with its texts.
    TMessageClasses kinds;
    // Walks the known kinds and not the stored ones, so unknown classes drop out and a duplicate
    // appears once.
    for (const TMessageClassEntry& kind : GetMessageClasses()) {
        bool stored = false;
        for (const TMessageClassEntry& e : o.MessageClasses()) stored = stored || e.Class == kind.Class;
        if (stored) kinds.push_back(kind);
    }
    o.SetMessageClasses(kinds);
    // A position without a radio button leaves the one the new dialog has checked.
    if (o.AddDataPos() != ppBegin && o.AddDataPos() != ppEnd && o.AddDataPos() != ppMask)
        o.SetAddDataPos(TNormPrintOptions().AddDataPos());
    const TPrintPoss shown = PrintPosBit(ppParameter) | PrintPosBit(ppEnd);
    o.SetNotesPoss(o.NotesPoss() & shown);
    o.SetCommentsPoss(o.CommentsPoss() & shown);
    // The counterpart of CheckBoxCalculationClick. It comes after the masking because it replaces
    // the positions completely.
    if (!o.PrintCalculation()) {
        o.SetAddDataPos(ppEnd);
        o.SetNotesPoss(PrintPosBit(ppEnd));
        o.SetCommentsPoss(PrintPosBit(ppEnd));
    }
}

// Spreads FOptions over all pages, so anything changed in the controls and not yet collected is
// lost. Commands that end here, such as ButtonStandardClick, call GetOptions first.
void TFormNormPrintOptions::ApplyOptions()
{
    const TNormPrintOptions& o = *FOptions;
    // Checking the radio button below can run OrientationChange, which fills the edits from the
    // old FWidth and FHeight. The real size is therefore set afterwards and the edits are filled
    // again.
    WantRefresh = false;
    (o.PageFormat() == pfHorizontal ? RadioHorizontal : RadioUpright)->setChecked(true);
    FWidth = Cm(o.PageWidth());
    FHeight = Cm(o.PageHeight());
    FillSizeEdits();
    SelectPageFormat(o.PageFormatName());
    WantRefresh = true;
    SetCm(EditTop, Cm(o.TopMargin()));
    SetCm(EditBottom, Cm(o.BottomMargin()));
    SetCm(EditLeft, Cm(o.LeftMargin()));
    SetCm(EditRight, Cm(o.RightMargin()));
    const int heads[] = {o.HeadHeight(), o.HeadHeight1(), o.HeadHeight2()};
    const int foots[] = {o.FootHeight(), o.FootHeight1(), o.FootHeight2()};
    for (int row = 0; row < 3; ++row) {
        SetCm(EditHeadHeight[row], Cm(heads[row]));
        SetCm(EditFootHeight[row], Cm(foots[row]));
    }
    CheckBoxOppositePages->setChecked(o.OppositePages());
    // Called by hand because setChecked does not raise the clicked signal; without it the margin
    // captions could stay blank or out of date.
    OppositePagesClick();
    for (int i = 0; i < 6; ++i) FFonts[i] = o.Font(cFontSlots[i]);
    ShowFonts();
    // Set to the opposite first, so that the enable rules run once.
    CheckBoxAutoHeight->setChecked(!o.AutoHeight());
    CheckBoxAutoHeight->setChecked(o.AutoHeight());
    CheckBoxHeadFoot->setChecked(o.HeadFoot());
    CheckBoxHeadFoot1->setChecked(o.HeadFoot1());
    CheckBoxHeadFoot2->setChecked(o.HeadFoot2());
    CheckBoxCalculation->setChecked(o.PrintCalculation());
    CheckBoxPrintEmpty->setChecked(o.PrintEmpty());
    CheckBoxAddData->setChecked(o.AddData());
    CheckBoxMessages->setChecked(o.Messages());
    CheckBoxLegend->setChecked(o.Legend());
    CheckBoxPrintSymbols->setChecked(o.PrintSymbols());
    CheckBoxNotes->setChecked(o.Notes());
    CheckBoxComments->setChecked(o.Comments());
    CheckBoxWantNoteFrame->setChecked(o.WantNoteFrame());
    CheckBoxWantCommentFrame->setChecked(o.WantCommentFrame());
    CheckBoxGraphics->setChecked(o.Graphics());
    CheckBoxTables->setChecked(o.Tables());
    switch (o.AddDataPos()) {
    case ppBegin: RadioAddDataPos[0]->setChecked(true); break;
    case ppEnd: RadioAddDataPos[1]->setChecked(true); break;
    case ppMask: RadioAddDataPos[2]->setChecked(true); break;
    default: break;
    }
    // By class: a list stored under another language still names its kinds.
    for (int i = 0; i < CheckListBoxMessageClasses->count(); ++i) {
        const void* kind = CheckListBoxMessageClasses->item(i)->data(Qt::UserRole + 1).value<const void*>();
        bool stored = false;
        for (const TMessageClassEntry& e : o.MessageClasses()) stored = stored || e.Class == kind;
        SetChecked(CheckListBoxMessageClasses, i, stored);
    }
    ShowPoss(CheckListBoxNotesPos, o.NotesPoss());
    ShowPoss(CheckListBoxCommentsPos, o.CommentsPoss());
    ShowColors();
    switch (o.Pages()) {
    case pAll: RadioPages[0]->setChecked(true); break;
    case pEven: RadioPages[1]->setChecked(true); break;
    case pOdd: RadioPages[2]->setChecked(true); break;
    case pUser: RadioPages[3]->setChecked(true); break;
    }
    EditPages->setText(o.UserPages());
    // Also called directly, since no toggle signal comes when the right button was checked
    // already.
    RefreshPageRange();
    FillCharts();
    FillSections();
    ShowSchemes();
    RefreshHeadFootEnabled();
    // Has to follow the loading of the positions: with the calculation switched off it forces them
    // to the end, and loading them later would undo that.
    CheckBoxCalculationClick();
    RepaintPreviews();
}

void TFormNormPrintOptions::ShowFonts()
{
    for (int i = 0; i < 6; ++i) {
        PanelFonts[i]->setFont(PrintFont(FFonts[i]));
        PanelFonts[i]->setText(QStringLiteral("%1, %2 pt").arg(FFonts[i].Name).arg(FFonts[i].Size));
    }
}

// Shows the schemes as FOptions holds them, so every change to a scheme has to reach FOptions
// before this call.
void TFormNormPrintOptions::ShowSchemes()
{
    const TNormPrintOptions& o = *FOptions;
    const QString heads[] = {o.HeadScheme(), o.HeadScheme1(), o.HeadScheme2()};
    const QString foots[] = {o.FootScheme(), o.FootScheme1(), o.FootScheme2()};
    for (int row = 0; row < 3; ++row) {
        EditHeadScheme[row]->setText(IniStrReadable(heads[row]));
        EditFootScheme[row]->setText(IniStrReadable(foots[row]));
    }
}

void TFormNormPrintOptions::ShowColors()
{
    SetShapeColor(ShapeNoteFrameFillColor, FOptions->NoteFrameFillColor());
    SetShapeColor(ShapeCommentFrameFillColor, FOptions->CommentFrameFillColor());
}

// ---- sections and charts

void TFormNormPrintOptions::FillCharts()
{
    // The list goes in first and is then refreshed for the calculation, the same order as in
    // SetOptions.
    FrameSelectGraphics->SetPrintableList(FOptions->Printables());
    FrameSelectGraphics->RefreshList(FCalculationGUID);
}

void TFormNormPrintOptions::FillSections()
{
    // The frame receives the window even when it is null, so it does not keep the previous one.
    FrameParamList->SetMxForm(FMxForm);
    if (!FMxForm) return;
    FrameParamList->SetSectionMarks(
        SectionList(FOptions->CalcSections(), FMxForm->FormClassName(), HeadedSections(*FMxForm)));
}

// The reverse of FillSections. The marks are stored under the window's class name, so one set of
// options can hold section lists for several kinds of window.
void TFormNormPrintOptions::CollectSections()
{
    if (!FMxForm) return;
    StoreSectionList(FOptions->CalcSections(), FMxForm->FormClassName(), FrameParamList->SectionMarks());
}

// ---- page formats

void TFormNormPrintOptions::FillPageFormats()
{
    ComboBoxPageFormat->clear();
    for (const QString& line : MainOptions().PageFormatList()) ComboBoxPageFormat->addItem(PFGetName(line), line);
    ComboBoxPageFormat->addItem(Translate("Benutzerdefiniertes Format"));
}

// An unknown name leaves the box with no selection. If a name occurs twice, the last entry wins,
// since the loop does not stop at the first hit.
void TFormNormPrintOptions::SelectPageFormat(const QString& name)
{
    int index = -1;
    for (int i = 0; i < ComboBoxPageFormat->count(); ++i)
        if (ComboBoxPageFormat->itemText(i) == name) index = i;
    ComboBoxPageFormat->setCurrentIndex(index);
}

void TFormNormPrintOptions::FillSizeEdits()
{
    const bool upright = RadioUpright->isChecked();
    SetCm(EditWidth, upright ? FWidth : FHeight);
    SetCm(EditHeight, upright ? FHeight : FWidth);
}

void TFormNormPrintOptions::PageFormatChange()
{
    if (FLoading || !WantRefresh) return;
    WantRefresh = false;
    const int index = ComboBoxPageFormat->currentIndex();
    // Leaves out the last, user-defined entry, which has no size of its own, so the current one
    // stays. With five formats in the list the count is 6, and indexes 0 to 4 carry a size.
    if (index >= 0 && index < ComboBoxPageFormat->count() - 1) {
        const QString line = ComboBoxPageFormat->itemData(index).toString();
        FWidth = Cm(PFGetWidth(line));
        FHeight = Cm(PFGetHeight(line));
    }
    FillSizeEdits();
    RepaintPreviews();
    WantRefresh = true;
}

// Runs while the user types. The format switches to the user-defined entry even if the new numbers
// happen to match a listed format.
void TFormNormPrintOptions::PageSizeEdited()
{
    if (FLoading || !WantRefresh) return;
    WantRefresh = false;
    FWidth = EditValue(EditWidth);
    FHeight = EditValue(EditHeight);
    // The edits hold the sheet as it lies, so landscape values are swapped back to upright.
    if (RadioHorizontal->isChecked()) std::swap(FWidth, FHeight);
    RepaintPreviews();
    ComboBoxPageFormat->setCurrentIndex(ComboBoxPageFormat->count() - 1);
    WantRefresh = true;
}

void TFormNormPrintOptions::OrientationChange()
{
    if (FLoading) return;
    // The former state is restored, not simply set to true: ApplyOptions gets here with
    // WantRefresh off and needs it to stay off until the size and format are loaded.
    const bool saved = WantRefresh;
    WantRefresh = false;
    const QImage picture = [this] {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(RadioUpright->isChecked() ? QRect(10, 4, 20, 30) : QRect(4, 10, 30, 20));
        p.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, QStringLiteral("A"));
        return image;
    }();
    ImageOrientation->setPixmap(QPixmap::fromImage(picture));
    // FWidth and FHeight do not change when the paper is turned; only the two edits trade their
    // numbers.
    FillSizeEdits();
    RepaintPreviews();
    WantRefresh = saved;
}

// Only the wording changes between left and right or inner and outer. The numbers stay in the same
// edits, and PaintPreview does the mirroring for left-hand pages.
void TFormNormPrintOptions::OppositePagesClick()
{
    const bool facing = CheckBoxOppositePages->isChecked();
    LabelLeft->setText(Translate(facing ? "Innen:" : "Links:"));
    LabelRight->setText(Translate(facing ? "Aussen:" : "Rechts:"));
    RepaintPreviews();
}

void TFormNormPrintOptions::RefreshPageRange()
{
    const bool user = RadioPages[3]->isChecked();
    EditPages->setEnabled(user);
    QPalette palette = EditPages->palette();
    // A field that cannot be used takes the button colour as its background. Its text is kept, so
    // going back to the user range brings the pages back.
    palette.setColor(QPalette::Base, user ? this->palette().color(QPalette::Base) : this->palette().color(QPalette::Button));
    EditPages->setPalette(palette);
}

// ---- rules

void TFormNormPrintOptions::RefreshHeadFootEnabled()
{
    const bool on = CheckBoxHeadFoot->isChecked();
    const bool automatic = CheckBoxAutoHeight->isChecked();
    const bool rows[] = {on, on && CheckBoxHeadFoot1->isChecked(), on && CheckBoxHeadFoot2->isChecked()};
    for (int row = 0; row < 3; ++row) {
        for (QWidget* w : std::initializer_list<QWidget*>{EditHeadScheme[row], EditFootScheme[row], ButtonHead[row],
                                                          ButtonFoot[row]})
            w->setEnabled(rows[row]);
        // Automatic height locks only the height fields; the schemes stay editable. Locked heights
        // keep their numbers, and GetOptions still collects them.
        EditHeadHeight[row]->setEnabled(rows[row] && !automatic);
        EditFootHeight[row]->setEnabled(rows[row] && !automatic);
    }
    // The two boxes keep their ticks while disabled, which is why the rows above are combined with
    // the main box.
    CheckBoxHeadFoot1->setEnabled(on);
    CheckBoxHeadFoot2->setEnabled(on);
}

// Without a printed calculation there is no parameter or header to place things at, so additional
// data, notes and comments all move to the end.
void TFormNormPrintOptions::CheckBoxCalculationClick()
{
    const bool on = CheckBoxCalculation->isChecked();
    CheckBoxPrintEmpty->setEnabled(on);
    for (QRadioButton* r : RadioAddDataPos) r->setEnabled(on);
    CheckListBoxNotesPos->setEnabled(on);
    CheckListBoxCommentsPos->setEnabled(on);
    // Switching on only unlocks the controls. The positions set by an earlier switch-off stay, as
    // the former choice is not remembered.
    if (on) return;
    RadioAddDataPos[1]->setChecked(true);
    for (QListWidget* list : {CheckListBoxNotesPos, CheckListBoxCommentsPos}) {
        SetChecked(list, 0, false);
        SetChecked(list, 1, true);
    }
}

// ---- commands

void TFormNormPrintOptions::ButtonStandardClick()
{
    QWidget* page = PageControlMain()->currentWidget();
    const QString caption = PageControlMain()->tabText(PageControlMain()->currentIndex());
    const QString question = Translate("Moechten Sie wirklich die Standardeinstellungen der %s \"%s\" wiederherstellen?");
    QString text = question;
    // The placeholders are filled one after the other: once the first is replaced by the window
    // title, the same search finds the second, which takes the tab caption.
    text.replace(text.indexOf(QStringLiteral("%s")), 2, windowTitle());
    text.replace(text.indexOf(QStringLiteral("%s")), 2, caption);
    if (KelMessageDlg(text, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes) return;
    // Collects all pages before one is reset, because ApplyOptions at the end reloads everything;
    // edits on the other tabs would otherwise be lost.
    GetOptions();
    TNormPrintOptions& o = *FOptions;
    if (page == FPages[tpPaper]) o.SetDefaultPageFormat();
    else if (page == FPages[tpLayout]) o.SetDefaultFonts();
    else if (page == FPages[tpMargins]) o.SetDefaultMargins();
    else if (page == FPages[tpHeadFoot]) o.SetDefaultHeaderAndFooter();
    else if (page == FPages[tpContents]) o.SetDefaultContentSelection();
    else if (page == FPages[tpSections] && FMxForm) {
        // The window's own order, the stored marks applied again.
        const QString formClass = FMxForm->FormClassName();
        StoreSectionList(o.CalcSections(), formClass,
                         StandardSectionList(o.CalcSections(), formClass, HeadedSections(*FMxForm)));
    }
    ApplyOptions();
}

// Lets the user choose or design the scheme for one row and writes the answer straight into
// FOptions. On cancel the scheme stays as it was.
void TFormNormPrintOptions::EditScheme(int row, bool head)
{
    GetOptions();
    TNormPrintOptions& o = *FOptions;
    const QString heads[] = {o.HeadScheme(), o.HeadScheme1(), o.HeadScheme2()};
    const QString foots[] = {o.FootScheme(), o.FootScheme1(), o.FootScheme2()};
    const QString reference = head ? heads[row] : foots[row];
    static const char* const headTitles[] = {"Kopfzeile definieren", "Kopfzeile der ersten Seite definieren",
                                             "Kopfzeile der geraden Seiten definieren"};
    static const char* const footTitles[] = {"Fusszeile definieren", "Fusszeile der ersten Seite definieren",
                                             "Fusszeile der geraden Seiten definieren"};
    TFormLineDesign designer(this);
    designer.SetFileExt(head ? QStringLiteral("lhd") : QStringLiteral("lft"));
    designer.SetImageIndex(head ? 4 : 5);
    designer.SetTitle(Translate(head ? headTitles[row] : footTitles[row]));
    designer.SetIsPrivate(IniStrIsPrivate(reference));
    // A stored reference has the form name:visibility, and only the part before the first colon is
    // the name: "Logo:private" gives "Logo". A reference without a colon is taken whole.
    const qsizetype colon = reference.indexOf(u':');
    designer.SetSchemeName(colon < 0 ? reference : reference.left(colon));
    designer.RefreshTabs();
    if (designer.exec() != QDialog::Accepted) return;
    // The visibility is always written out, so a reference that had no suffix before gains one
    // once the designer is accepted.
    const QString chosen =
        designer.SchemeName() + QStringLiteral(":") + (designer.IsPrivate() ? QStringLiteral("private") : QStringLiteral("public"));
    using Setter = void (TNormPrintOptions::*)(const QString&);
    // Tables of member pointers pick the setter by row, in the same order as the heads and foots
    // arrays used for reading.
    const Setter headSetters[] = {&TNormPrintOptions::SetHeadScheme, &TNormPrintOptions::SetHeadScheme1,
                                  &TNormPrintOptions::SetHeadScheme2};
    const Setter footSetters[] = {&TNormPrintOptions::SetFootScheme, &TNormPrintOptions::SetFootScheme1,
                                  &TNormPrintOptions::SetFootScheme2};
    (o.*(head ? headSetters[row] : footSetters[row]))(chosen);
    ShowSchemes();
}

// Keeps the choice in FFonts only; it reaches FOptions with the next GetOptions. An unset or
// cancelled chooser leaves the font alone.
void TFormNormPrintOptions::EditFont(int which)
{
    if (!ChooseFont) return;
    QFont font = PrintFont(FFonts[which]);
    if (!ChooseFont(font)) return;
    FFonts[which] = FromQFont(font, FFonts[which]);
    ShowFonts();
}

void TFormNormPrintOptions::EditFillColor(bool notes)
{
    GetOptions();
    if (!ChooseColor) return;
    QColor color = PrintColor(notes ? FOptions->NoteFrameFillColor() : FOptions->CommentFrameFillColor());
    if (!ChooseColor(color)) return;
    // Unlike a font, the colour goes directly into FOptions, because GetOptions has no control to
    // read it from.
    if (notes) FOptions->SetNoteFrameFillColor(FromQt(color));
    else FOptions->SetCommentFrameFillColor(FromQt(color));
    ShowColors();
}

// ---- preview

void TFormNormPrintOptions::RepaintPreviews()
{
    if (PaintBoxMargins) PaintBoxMargins->update();
    if (PaintBoxPaper) PaintBoxPaper->update();
}

// Serves both preview boxes with the same drawing, scaled to the box it is given. It reads the
// controls and not FOptions, so changes show before they are collected.
void TFormNormPrintOptions::PaintPreview(QWidget& box, QPainter& canvas)
{
    if (FLoading) return;
    const Extended wp = EditValue(EditWidth);
    const Extended hp = EditValue(EditHeight);
    const bool facing = CheckBoxOppositePages->isChecked();
    const std::vector<TPreviewPage> pages = PreviewPages(box.width(), box.height(), wp, hp, facing);
    // Also protects the scale below: pages come back only for a paper width above zero, so px
    // never divides by zero.
    if (pages.empty()) return;
    const int pw = pages.front().Right - pages.front().Left;
    // Converts centimetres to pixels at the scale of the drawn page. With a page 113 pixels wide
    // for 21 cm, a 2 cm margin is 10.76 and becomes 11. Both pages of a facing pair have the same
    // width, so one scale does for both.
    const auto px = [&](Extended cm) { return static_cast<int>(std::llroundl(cm * pw / wp)); };
    const int top = px(EditValue(EditTop));
    const int bottom = px(EditValue(EditBottom));
    const int left = px(EditValue(EditLeft));
    const int right = px(EditValue(EditRight));
    const int head = px(EditValue(EditHeadHeight[0]));
    const int foot = px(EditValue(EditFootHeight[0]));
    const bool bands = CheckBoxHeadFoot->isChecked();
    for (const TPreviewPage& p : pages) {
        canvas.setBrush(Qt::white);
        canvas.setPen(QPen(QColor(128, 128, 128), 1));
        // Four lines side by side form a shadow at the right and bottom edges. They start 3 pixels
        // in from the corner, and the innermost lies just outside the page rectangle, which ends
        // at Right - 1 and Bottom - 1.
        for (int i = 3; i >= 0; --i) {
            canvas.drawLine(p.Left + 3, p.Bottom + i, p.Right + i, p.Bottom + i);
            canvas.drawLine(p.Right + i, p.Bottom + i, p.Right + i, p.Top + 3);
        }
        canvas.setPen(QPen(Qt::black, 1));
        canvas.drawRect(QRect(QPoint(p.Left, p.Top), QPoint(p.Right - 1, p.Bottom - 1)));
        // On a left-hand page the inner margin lies on the right, so the two values trade sides.
        // For a page from 10 to 65 with 8 pixels inside and 5 outside, the text area runs from 15
        // to 57.
        const int l = p.Left + (p.LeftHand ? right : left);
        const int r = p.Right - (p.LeftHand ? left : right);
        const int t = p.Top + top;
        const int b = p.Bottom - bottom;
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
        canvas.drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
        if (bands) {
            // The bands lie inside the margins: the header grows down from the top margin and the
            // footer up from the bottom margin. Both come from row 0 even if first or even pages
            // differ.
            canvas.drawRect(QRect(QPoint(l, t), QPoint(r - 1, p.Top + top + head - 1)));
            canvas.drawRect(QRect(QPoint(l, p.Bottom - bottom - foot), QPoint(r - 1, b - 1)));
        }
    }
    canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
}
