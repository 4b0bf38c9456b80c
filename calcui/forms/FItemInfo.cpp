/*
 * Builds a read-only dialog that shows one calc item and the control it belongs to, as a plain
 * overview and, if a template file can be read, as an HTML page. The first show runs FormShow,
 * which reads the template, chooses between the two pages and fills them. RefreshInfos copies the
 * item's texts into the edits, while RefreshBrowser gathers item and control values into a
 * TInfoTemplateValues and has FillInfoTemplate put them into the page. Item and control should
 * therefore be set before the first show; after a later change the two refresh methods have to be
 * called again.
 */
#include "calcui/forms/FItemInfo.h"

#include "calc/items/CalcItem.h"
#include "calcui/ItemControls.h"
#include "controls/GreekText.h"
#include "foundation/gui/GuiProcs.h"
#include "foundation/text/StartFiles.h"
#include "foundation/text/StrFuncMarkup.h"
#include "foundation/ui/KelDictionary.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const QString cTemplateName = QStringLiteral("InternalParamInfos.tpl");
// The template is an HTML page of a few kilobytes.
constexpr qint64 cMaxTemplateSize = qint64(4) << 20;
// Both markers are found by exact text search, so spacing and case in the template must match.
// Being HTML comments, they stay invisible in a page whose list was not filled.
const QString cListBegin = QStringLiteral("<!-- ControlList Begin -->");
const QString cListEnd = QStringLiteral("<!-- ControlList End -->");

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// Without wrapping, each joined note or comment entry stays on its own line, and long ones are
// reached by the scroll bar.
QPlainTextEdit* ReadOnlyMemo(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

// Replaces every occurrence of the token and does nothing if the template lacks it. The value goes
// through ItemInfoHtmlValue, so callers pass plain text, not HTML.
void ReplaceToken(QString& text, const QString& token, const QString& value)
{
    text.replace(token, ItemInfoHtmlValue(value));
}

QString ItemMessage(const TCalcItem& item)
{
    return item.GetCalcMessage();
}

} // namespace

QString ItemInfoHtmlValue(const QString& value)
{
    // Markup tokens as their letters: a Symbol-font span would show Latin ones here.
    QString plain;
    // The loop ends only when rest is empty, so it relies on GetNextSubStr taking a piece off the
    // string at each call.
    QString rest = value;
    while (!rest.isEmpty()) plain += GetNextSubStr(rest).Text;
    // Escaping has to come before the "<br>" tags are inserted, or their angle brackets would be
    // treated as text too.
    QString html = HTMLReplaceSpecChars(plain, false, false, false, cCodePageWestern);
    // CR LF is joined into one CR before single LFs are turned into CR; the other way round each
    // CR LF would give two breaks. From "a\r\nb\n" come "a\rb\n", then "a\rb\r", then "a\rb" once
    // the end is trimmed, and finally "a<br>b".
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    html.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    while (html.endsWith(QLatin1Char('\r'))) html.chop(1);
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return html;
}

// Only builds the widgets; whether the details page is used is decided in FormShow, so
// SetTemplateFolder still takes effect between construction and the first show. The widgets have
// Qt parents and are deleted with the dialog.
TFormItemInfo::TFormItemInfo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormItemInfo"));
    setWindowTitle(Translate("Information ueber den Parameter"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(381, 434);
    resize(381, 434);

    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    TabSheetOverview = new QWidget(PageControl1);
    TabSheetOverview->setObjectName(QStringLiteral("TabSheetOverview"));
    auto* form = new QFormLayout(TabSheetOverview);
    EditName = ReadOnlyEdit(TabSheetOverview, "EditName");
    EditLongCaption = ReadOnlyEdit(TabSheetOverview, "EditLongCaption");
    EditShortCaption = ReadOnlyEdit(TabSheetOverview, "EditShortCaption");
    EditText = ReadOnlyEdit(TabSheetOverview, "EditText");
    EditDisplayText = ReadOnlyEdit(TabSheetOverview, "EditDisplayText");
    EditMessage = ReadOnlyEdit(TabSheetOverview, "EditMessage");
    MemoNote = ReadOnlyMemo(TabSheetOverview, "MemoNote");
    MemoComment = ReadOnlyMemo(TabSheetOverview, "MemoComment");
    form->addRow(Translate("Name:"), EditName);
    form->addRow(Translate("Caption:"), EditLongCaption);
    form->addRow(Translate("ShortCaption:"), EditShortCaption);
    form->addRow(Translate("Text:"), EditText);
    form->addRow(Translate("DisplayText:"), EditDisplayText);
    form->addRow(Translate("Message"), EditMessage);
    form->addRow(Translate("Note:"), MemoNote);
    form->addRow(Translate("Comment:"), MemoComment);
    PageControl1->addTab(TabSheetOverview, Translate("Kurzuebersicht"));

    TabSheetDetails = new QWidget(PageControl1);
    TabSheetDetails->setObjectName(QStringLiteral("TabSheetDetails"));
    auto* details = new QVBoxLayout(TabSheetDetails);
    details->setContentsMargins(0, 0, 0, 0);
    WebBrowserInfos = new QTextBrowser(TabSheetDetails);
    WebBrowserInfos->setObjectName(QStringLiteral("WebBrowserInfos"));
    details->addWidget(WebBrowserInfos);
    PageControl1->addTab(TabSheetDetails, Translate("Details"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ButtonOK = new QPushButton(Translate("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ButtonOK);
    layout->addLayout(buttons);
}

TFormItemInfo::~TFormItemInfo() = default;

QString TFormItemInfo::TemplateFolder() const
{
    return FTemplateFolder.isEmpty() ? QCoreApplication::applicationDirPath() : FTemplateFolder;
}

void TFormItemInfo::showEvent(QShowEvent* event)
{
    // Template reading, sizing and centring happen once; a dialog hidden and shown again keeps its
    // size, place and contents. FormShow runs before the base handler so that the window is set up
    // by the time QDialog handles the event.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFormItemInfo::FormShow()
{
    // A damaged template is said once and the window shows the overview alone, as without one.
    QString text;
    FInfoTemplateExists = ReadStartTextFile(QDir(TemplateFolder()).filePath(cTemplateName), cMaxTemplateSize, text);
    if (FInfoTemplateExists) {
        // The lines are kept without their ends, whether the file uses LF or CR LF, and
        // RefreshBrowser joins them again with LF.
        FInfoTemplate = text.split(QLatin1Char('\n'));
        for (QString& line : FInfoTemplate)
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(640, 480);
        PageControl1->tabBar()->show();
        PageControl1->setCurrentWidget(TabSheetDetails);
        RefreshBrowser();
    } else {
        // With the tab bar hidden the user cannot reach the empty details page.
        PageControl1->tabBar()->hide();
        PageControl1->setCurrentWidget(TabSheetOverview);
        // It can only be widened.
        setMaximumHeight(minimumHeight());
    }
    // Must follow the sizing above, because rect() supplies half the window size. For 640 x 480 on
    // a free area of 1920 x 1040 at 0, 0 the centres are 959, 519 and 319, 239, so the window
    // moves to 640, 280.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    RefreshInfos();
}

void TFormItemInfo::RefreshInfos()
{
    // Without an item the edits keep what they showed before; they are not cleared. The item is
    // held by plain pointer and not owned, so it has to be alive whenever a refresh runs.
    if (!FCalcItem) return;
    EditName->setText(FCalcItem->GetName());
    EditLongCaption->setText(FCalcItem->GetCaption());
    EditShortCaption->setText(FCalcItem->GetShortCaption());
    EditText->setText(FCalcItem->GetText());
    EditDisplayText->setText(FCalcItem->GetDisplayText());
    EditMessage->setText(ItemMessage(*FCalcItem));
    MemoNote->setPlainText(FCalcItem->NotesList().join(QLatin1Char('\n')));
    MemoComment->setPlainText(FCalcItem->CommentsList().join(QLatin1Char('\n')));
}

// Uses the template lines read by FormShow; called before that, it yields an empty page. A missing
// item or control is passed on through HasItem and HasControl, which stay unset.
void TFormItemInfo::RefreshBrowser()
{
    TInfoTemplateValues v;
    if (const TCalcItem* item = FCalcItem) {
        v.HasItem = true;
        v.ParamName = item->GetName();
        v.ParamShortCaption = item->GetShortCaption();
        v.ParamCaption = item->GetCaption();
        v.ParamText = item->GetText();
        v.ParamDisplayText = item->GetDisplayText();
        v.ParamMessage = ItemMessage(*item);
        // CR is one of the breaks ItemInfoHtmlValue turns into "<br>", so each entry starts a new
        // line on the page.
        v.ParamNote = item->NotesList().join(QLatin1Char('\r'));
        v.ParamComment = item->CommentsList().join(QLatin1Char('\r'));
    }
    // FCalcControl is a QPointer and becomes null when the control is destroyed, in which case the
    // page is built as for no control.
    if (QWidget* c = FCalcControl) {
        v.HasControl = true;
        v.ControlName = c->objectName();
        // The meta object knows only classes with Q_OBJECT; a subclass without it appears under
        // the name of its nearest base that has it.
        v.ControlType = QString::fromLatin1(c->metaObject()->className());
        v.ControlFontName = c->font().family();
        // Qt fonts carry no character set; every font here covers Unicode.
        v.ControlFontCharset = QStringLiteral("DEFAULT_CHARSET");
        v.ControlFontSize = QString::number(c->font().pointSize());
        // Qt sets WA_SetFont when a widget is given a font of its own, so "No" means own font and
        // "Yes" means inherited.
        v.ControlParentFont = c->testAttribute(Qt::WA_SetFont) ? QStringLiteral("No") : QStringLiteral("Yes");
        // Position is relative to the parent widget, not to the screen. A control at 10, 20 sized
        // 100 by 30 gives "Position: 10, 20; Size: 100 x 30".
        const QRect g = c->geometry();
        v.ControlFrame =
            QStringLiteral("Position: %1, %2; Size: %3 x %4").arg(g.left()).arg(g.top()).arg(g.width()).arg(g.height());
        v.HelpFileName = FHelpFileName;
        // Only direct children are listed. Layouts and other non-widgets fail the cast, and
        // widgets without an object name are skipped.
        for (QObject* o : c->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (!child || child->objectName().isEmpty()) continue;
            const TCalcItem* childItem = ItemOfControl(child);
            v.Children.push_back({child->objectName(), QString::fromLatin1(child->metaObject()->className()),
                                  childItem ? childItem->GetName() : QStringLiteral("-")});
        }
    }
    FHtml = FillInfoTemplate(FInfoTemplate.join(QLatin1Char('\n')), v);
    WBLoadHTML(WebBrowserInfos, FHtml);
}

// Works on a copy of the template and touches no dialog state, so the result depends on the two
// arguments alone. The single tokens are filled first and the child list last, so a parent token
// inside the list block already has its value when the block is repeated.
QString FillInfoTemplate(const QString& infoTemplate, const TInfoTemplateValues& v)
{
    QString text = infoTemplate;
    // A dash stands for "no item", while an item whose text is empty leaves the place empty.
    const auto itemValue = [&v](const QString& value) { return v.HasItem ? value : QStringLiteral("-"); };
    ReplaceToken(text, QStringLiteral("{ParamName}"), itemValue(v.ParamName));
    ReplaceToken(text, QStringLiteral("{ParamShortCaption}"), itemValue(v.ParamShortCaption));
    ReplaceToken(text, QStringLiteral("{ParamCaption}"), itemValue(v.ParamCaption));
    ReplaceToken(text, QStringLiteral("{ParamText}"), itemValue(v.ParamText));
    ReplaceToken(text, QStringLiteral("{ParamDisplayText}"), itemValue(v.ParamDisplayText));
    ReplaceToken(text, QStringLiteral("{ParamMessage}"), itemValue(v.ParamMessage));
    ReplaceToken(text, QStringLiteral("{ParamNote}"), itemValue(v.ParamNote));
    ReplaceToken(text, QStringLiteral("{ParamComment}"), itemValue(v.ParamComment));
    if (!v.HasControl) {
        ReplaceToken(text, QStringLiteral("{ControlName}"), QStringLiteral("-"));
        ReplaceToken(text, QStringLiteral("{ControlType}"), QStringLiteral("-"));
        ReplaceToken(text, QStringLiteral("{HelpFileName}"), QStringLiteral("-"));
        return text;
    }
    ReplaceToken(text, QStringLiteral("{ControlName}"), v.ControlName);
    ReplaceToken(text, QStringLiteral("{ControlType}"), v.ControlType);
    ReplaceToken(text, QStringLiteral("{ControlFontName}"), v.ControlFontName);
    ReplaceToken(text, QStringLiteral("{ControlFontCharset}"), v.ControlFontCharset);
    ReplaceToken(text, QStringLiteral("{ControlFontSize}"), v.ControlFontSize);
    ReplaceToken(text, QStringLiteral("{ControlParentFont}"), v.ControlParentFont);
    ReplaceToken(text, QStringLiteral("{ControlFrame}"), v.ControlFrame);
    ReplaceToken(text, QStringLiteral("{HelpFileName}"), v.HelpFileName);
    const int begin = text.indexOf(cListBegin);
    // The search starts behind the begin marker, so an end marker further up the page is never
    // paired with it.
    const int end = begin >= 0 ? text.indexOf(cListEnd, begin + cListBegin.size()) : -1;
    // A block without its end marker is left as it stands.
    if (begin < 0 || end < 0) return text;
    // The pattern is the text strictly between the markers. With begin at 100, a begin marker of
    // 26 characters and end at 150, it starts at 126 and is 24 long.
    const QString pattern = text.mid(begin + cListBegin.size(), end - begin - cListBegin.size());
    QString rows;
    for (const TInfoTemplateValues::TChild& child : v.Children) {
        QString row = pattern;
        row.replace(QStringLiteral("{SubControlName}"), child.Name);
        row.replace(QStringLiteral("{SubControlType}"), child.Type);
        row.replace(QStringLiteral("{SubControlItem}"), child.Item);
        rows += row;
    }
    // The replaced stretch includes both markers: in the same example, with an end marker of 24
    // characters, 150 + 24 - 100 = 74 characters go. Without listed children rows is empty and the
    // whole block disappears.
    text.replace(begin, end + cListEnd.size() - begin, rows);
    return text;
}
