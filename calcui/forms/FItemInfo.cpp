#include "calcui/forms/FItemInfo.h"

#include "calc/items/CalcItem.h"
#include "calcui/ItemControls.h"
#include "controls/GreekText.h"
#include "foundation/gui/GuiProcs.h"
#include "foundation/text/StrFuncMarkup.h"
#include "foundation/ui/KelDictionary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
const QString cListBegin = QStringLiteral("<!-- ControlList Begin -->");
const QString cListEnd = QStringLiteral("<!-- ControlList End -->");

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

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
    QString rest = value;
    while (!rest.isEmpty()) plain += GetNextSubStr(rest).Text;
    QString html = HTMLReplaceSpecChars(plain, false, false, false, cCodePageWestern);
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    html.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    while (html.endsWith(QLatin1Char('\r'))) html.chop(1);
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return html;
}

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
    if (!FShown) {
        FShown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFormItemInfo::FormShow()
{
    QFile file(QDir(TemplateFolder()).filePath(cTemplateName));
    FInfoTemplateExists = file.exists() && file.open(QIODevice::ReadOnly);
    if (FInfoTemplateExists) {
        FInfoTemplate = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (QString& line : FInfoTemplate)
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(640, 480);
        PageControl1->tabBar()->show();
        PageControl1->setCurrentWidget(TabSheetDetails);
        RefreshBrowser();
    } else {
        PageControl1->tabBar()->hide();
        PageControl1->setCurrentWidget(TabSheetOverview);
        // It can only be widened.
        setMaximumHeight(minimumHeight());
    }
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    RefreshInfos();
}

void TFormItemInfo::RefreshInfos()
{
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

void TFormItemInfo::RefreshBrowser()
{
    QString text = FInfoTemplate.join(QLatin1Char('\n'));
    const TCalcItem* item = FCalcItem;
    const auto itemValue = [item](auto get) { return item ? get(*item) : QStringLiteral("-"); };
    ReplaceToken(text, QStringLiteral("{ParamName}"), itemValue([](const TCalcItem& i) { return i.GetName(); }));
    ReplaceToken(text, QStringLiteral("{ParamShortCaption}"),
                 itemValue([](const TCalcItem& i) { return i.GetShortCaption(); }));
    ReplaceToken(text, QStringLiteral("{ParamCaption}"), itemValue([](const TCalcItem& i) { return i.GetCaption(); }));
    ReplaceToken(text, QStringLiteral("{ParamText}"), itemValue([](const TCalcItem& i) { return i.GetText(); }));
    ReplaceToken(text, QStringLiteral("{ParamDisplayText}"),
                 itemValue([](const TCalcItem& i) { return i.GetDisplayText(); }));
    ReplaceToken(text, QStringLiteral("{ParamMessage}"), itemValue([](const TCalcItem& i) { return ItemMessage(i); }));
    ReplaceToken(text, QStringLiteral("{ParamNote}"),
                 itemValue([](const TCalcItem& i) { return i.NotesList().join(QLatin1Char('\r')); }));
    ReplaceToken(text, QStringLiteral("{ParamComment}"),
                 itemValue([](const TCalcItem& i) { return i.CommentsList().join(QLatin1Char('\r')); }));

    if (QWidget* c = FCalcControl) {
        ReplaceToken(text, QStringLiteral("{ControlName}"), c->objectName());
        ReplaceToken(text, QStringLiteral("{ControlType}"), QString::fromLatin1(c->metaObject()->className()));
        ReplaceToken(text, QStringLiteral("{ControlFontName}"), c->font().family());
        // Qt fonts carry no character set; every font here covers Unicode.
        ReplaceToken(text, QStringLiteral("{ControlFontCharset}"), QStringLiteral("DEFAULT_CHARSET"));
        ReplaceToken(text, QStringLiteral("{ControlFontSize}"), QString::number(c->font().pointSize()));
        ReplaceToken(text, QStringLiteral("{ControlParentFont}"),
                     c->testAttribute(Qt::WA_SetFont) ? QStringLiteral("No") : QStringLiteral("Yes"));
        const QRect g = c->geometry();
        ReplaceToken(text, QStringLiteral("{ControlFrame}"),
                     QStringLiteral("Position: %1, %2; Size: %3 x %4").arg(g.left()).arg(g.top()).arg(g.width()).arg(
                         g.height()));
        ReplaceToken(text, QStringLiteral("{HelpFileName}"), FHelpFileName);
        const int begin = text.indexOf(cListBegin);
        const int end = begin >= 0 ? text.indexOf(cListEnd, begin + cListBegin.size()) : -1;
        // A block without its end marker is left as it stands.
        if (begin >= 0 && end >= 0) {
            const QString block = text.mid(begin, end + cListEnd.size() - begin);
            const QString pattern = text.mid(begin + cListBegin.size(), end - begin - cListBegin.size());
            QString rows;
            for (QObject* o : c->children()) {
                auto* child = qobject_cast<QWidget*>(o);
                if (!child || child->objectName().isEmpty()) continue;
                const TCalcItem* childItem = ItemOfControl(child);
                QString row = pattern;
                row.replace(QStringLiteral("{SubControlName}"), child->objectName());
                row.replace(QStringLiteral("{SubControlType}"), QString::fromLatin1(child->metaObject()->className()));
                row.replace(QStringLiteral("{SubControlItem}"), childItem ? childItem->GetName() : QStringLiteral("-"));
                rows += row;
            }
            text.replace(begin, block.size(), rows);
        }
    } else {
        ReplaceToken(text, QStringLiteral("{ControlName}"), QStringLiteral("-"));
        ReplaceToken(text, QStringLiteral("{ControlType}"), QStringLiteral("-"));
        ReplaceToken(text, QStringLiteral("{HelpFileName}"), QStringLiteral("-"));
    }
    FHtml = text;
    WBLoadHTML(WebBrowserInfos, FHtml);
}
