#include "output/online/ui/fAbout.h"

#include "app/start/ProgramStart.h"
#include "controls/ui/DataSetGrid.h"
#include "controls/ui/GridExport.h"
#include "foundation/decl/Paths.h"
#include "foundation/process/KelProcs.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "output/online/GetINetFile.h"
#include "output/online/ModuleList.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

const char* const cOnline = "Online";

TUrlOpener& UrlOpener()
{
    static TUrlOpener opener;
    return opener;
}

bool OpenUrl(const QString& address)
{
    const QUrl url(address);
    // Only web addresses go to the browser.
    if (address.isEmpty() || !url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    return UrlOpener() ? UrlOpener()(url) : QDesktopServices::openUrl(url);
}

std::unique_ptr<TFormAbout>& TheAboutBox()
{
    static std::unique_ptr<TFormAbout> box;
    return box;
}

// The status colour of a row: older light orange, equal none, newer light green, not compared light yellow.
QColor StatusColour(const TModuleRecord& m)
{
    if (!m.Flag) return QColor(255, 255, 204);
    int lv = 0, lb = 0, lr = 0, pv = 0, pb = 0, pr = 0;
    BuildNoToNumbers(m.Build, lv, lb, lr);
    BuildNoToNumbers(m.iNetBuild, pv, pb, pr);
    if (lv < 0 || pv < 0) return QColor(255, 255, 204);
    const auto l = std::tie(lv, lb, lr), p = std::tie(pv, pb, pr);
    if (l < p) return QColor(255, 223, 175);
    if (p < l) return QColor(204, 255, 204);
    return QColor();
}

class TModuleRowDelegate : public QStyledItemDelegate
{
public:
    TModuleRowDelegate(TFormAbout* box, QObject* parent) : QStyledItemDelegate(parent), FBox(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString name = index.sibling(index.row(), 0).data().toString();
        QColor status;
        for (const TModuleRecord& m : FBox->Modules())
            if (m.Modul == name) status = StatusColour(m);
        if (status.isValid()) {
            if (option.state & QStyle::State_Selected) {
                painter->fillRect(option.rect, status);
            } else {
                QLinearGradient g(option.rect.topLeft(), option.rect.topRight());
                g.setColorAt(0, status);
                g.setColorAt(1, Qt::white);
                painter->fillRect(option.rect, g);
            }
            QStyleOptionViewItem o = option;
            o.state &= ~QStyle::State_Selected;
            o.backgroundBrush = Qt::NoBrush;
            QStyledItemDelegate::paint(painter, o, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    TFormAbout* FBox;
};

} // namespace

TUrlOpener SetAboutUrlOpener(TUrlOpener opener)
{
    TUrlOpener previous = UrlOpener();
    UrlOpener() = std::move(opener);
    return previous;
}

QString AboutHomePageAddress()
{
    return WithDefaultScheme(RegReadStr(QLatin1String(cOnline), QStringLiteral("HomePage"), QString()));
}

QString AboutDownloadPageAddress()
{
    return WithDefaultScheme(RegReadStr(QLatin1String(cOnline), QStringLiteral("DownloadPage"), QString()));
}

QString AboutVersionFileAddress()
{
    const QString server = RegReadStr(QLatin1String(cOnline), QStringLiteral("Server"), QString());
    if (server.isEmpty()) return QString();
    QString s = WithDefaultScheme(server);
    while (s.endsWith(u'/')) s.chop(1);
    return s + QStringLiteral("/MxVersion/DEVAVUInfo.txt");
}

TFormAbout::TFormAbout(QWidget* owner) : TFormDevavu(owner)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(440, 270);
    resize(520, 340);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageInfo = new QWidget;
    PageUpdate = new QWidget;
    PageDetails = new QWidget;
    PageControl->addTab(PageInfo, QString());
    PageControl->addTab(PageUpdate, QString());
    PageControl->addTab(PageDetails, QString());
    layout->addWidget(PageControl, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOk = new QPushButton(this);
    ButtonOk->setDefault(true);
    buttons->addWidget(ButtonOk);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* info = new QVBoxLayout(PageInfo);
    info->addWidget(new QLabel(Translate("Versionsinformation:"), PageInfo));
    LabelVersion = new QLabel(PageInfo);
    QFont bold = LabelVersion->font();
    bold.setBold(true);
    LabelVersion->setFont(bold);
    info->addWidget(LabelVersion);
    MemoAddress = new QPlainTextEdit(PageInfo);
    MemoAddress->setReadOnly(true);
    MemoAddress->setPlainText(QStringLiteral("Zavevaz GmbH"));
    info->addWidget(MemoAddress, 1);

    auto* update = new QVBoxLayout(PageUpdate);
    LabelDownload = new QLabel(PageUpdate);
    LabelDownload->setAlignment(Qt::AlignRight);
    LabelDownload->setCursor(Qt::PointingHandCursor);
    LabelDownload->setTextFormat(Qt::RichText);
    LabelDownload->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    LabelDownload->setOpenExternalLinks(false);
    connect(LabelDownload, &QLabel::linkActivated, this, [this] { ShowDownloadPage(this); });
    update->addWidget(LabelDownload);
    LabelResult = new QLabel(PageUpdate);
    LabelResult->setFont(bold);
    LabelResult->setWordWrap(true);
    update->addWidget(LabelResult);
    LabelAvailable = new QLabel(PageUpdate);
    update->addWidget(LabelAvailable);
    LabelRelease = new QLabel(PageUpdate);
    LabelRelease->setFont(bold);
    update->addWidget(LabelRelease);
    update->addStretch(1);

    auto* details = new QVBoxLayout(PageDetails);
    Grid = new TGridTableView(PageDetails);
    Grid->setItemDelegate(new TModuleRowDelegate(this, Grid));
    details->addWidget(Grid, 1);
    auto* exportRow = new QHBoxLayout;
    exportRow->addStretch(1);
    ButtonExport = new QPushButton(PageDetails);
    exportRow->addWidget(ButtonExport);
    details->addLayout(exportRow);
    connect(ButtonExport, &QPushButton::clicked, this, [this] { ExportModules(); });

    FTable.FieldDefs().Add(QStringLiteral("Modul"), ftString, 128);
    FTable.FieldDefs().Add(QStringLiteral("Build"), ftString, 20);
    FTable.FieldDefs().Add(QStringLiteral("iNetBuild"), ftString, 20);
    FTable.FieldDefs().Add(QStringLiteral("Info"), ftString, 128);
    FTable.FieldDefs().Add(QStringLiteral("Flag"), ftBoolean);
    FTable.CreateDataSet();
    Grid->SetDataSet(&FTable);
    Grid->CreateAllItems();
    Grid->SetItemVisible(3, false);
    Grid->SetItemWidth(0, 240);

    QString short_;
    GetVersionInfo(GetExeFileName(), FVersionNo, FBuildNo, short_);
    FReleaseNo = ShortBuildNo(FBuildNo);
    GetLocalVersion();
    RefreshTexts();
    ResetUpdatePanel();
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == PageUpdate && isVisible()) GetINetVersion();
    });
}

TFormAbout::~TFormAbout() = default;

void TFormAbout::RefreshTexts()
{
    setWindowTitle(Translate("Info ueber Devavu"));
    ButtonOk->setText(Translate("Ok"));
    PageControl->setTabText(0, Translate("Informationen"));
    PageControl->setTabText(1, Translate("Updatepruefung"));
    PageControl->setTabText(2, Translate("Details"));
    LabelVersion->setText(MxFormat(Translate("Version %s (Build %s)"), {FVersionNo, FReleaseNo}));
    const QString download = AboutDownloadPageAddress();
    LabelDownload->setText(QStringLiteral("<a href=\"download\">%1</a>").arg(Translate("DEVAVU Downloadbereich").toHtmlEscaped()));
    LabelDownload->setToolTip(download);
    // Without an address there is nowhere to go.
    LabelDownload->setVisible(!download.isEmpty());
    LabelAvailable->setText(Translate("Die aktuell verfuegbare Version ist:"));
    ButtonExport->setText(Translate("Exportieren"));
    ButtonExport->setToolTip(Translate("Versionsinformationen exportieren"));
    Grid->SetItemCaption(0, Translate("Modul"));
    Grid->SetItemCaption(1, Translate("Lokal"));
    Grid->SetItemCaption(2, Translate("Internet"));
    Grid->SetItemCaption(4, Translate("Flag"));
}

void TFormAbout::changeEvent(QEvent* event)
{
    TFormDevavu::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) RefreshTexts();
}

void TFormAbout::GetLocalVersion()
{
    TBusyCursorGuard busy;
    FModules = LoadedModules();
    RefreshTable();
}

void TFormAbout::RefreshTable()
{
    FTable.SetIndexFieldNames(QString());
    FTable.EmptyDataSet();
    for (const TModuleRecord& m : FModules)
        FTable.AppendRecord({m.Modul, m.Build, m.iNetBuild, m.Info, m.Flag ? TFieldValue(*m.Flag) : TFieldValue()});
    FTable.SetIndexFieldNames(QStringLiteral("Flag"));
    FTable.First();
}

void TFormAbout::ResetUpdatePanel()
{
    LabelResult->setText(Translate("Die Update-Informationen werden geladen..."));
    LabelAvailable->hide();
    LabelRelease->hide();
}

void TFormAbout::GetINetVersion()
{
    ResetUpdatePanel();
    repaint();
    tINetDownload download;
    const TUpdatePanel panel = RunUpdateCheck(download, AboutVersionFileAddress(), FModules);
    LabelResult->setText(panel.Result);
    LabelRelease->setText(panel.Release);
    LabelAvailable->setVisible(panel.ShowRelease);
    LabelRelease->setVisible(panel.ShowRelease);
    RefreshTable();
}

void TFormAbout::SetUpdateMode(bool value)
{
    PageControl->setCurrentWidget(value ? PageUpdate : PageInfo);
}

namespace {

// A command whose address is not set says so instead of doing nothing.
void OpenOrSay(const QString& address, const char* missing)
{
    if (address.isEmpty()) {
        KelMessageDlg(Translate(missing), mtInformation, MsgButtons({mbOK}), 0);
        return;
    }
    OpenUrl(address);
}

} // namespace

void TFormAbout::ShowHomepage(QWidget* owner)
{
    if (owner) OpenOrSay(AboutHomePageAddress(), "Fuer die Homepage ist keine Adresse eingestellt.");
}

void TFormAbout::ShowDownloadPage(QWidget* owner)
{
    if (owner) OpenOrSay(AboutDownloadPageAddress(), "Fuer den Downloadbereich ist keine Adresse eingestellt.");
}

void TFormAbout::ExportModules()
{
    TFileRequest request;
    request.kind = TFileRequest::fkSave;
    request.Filter = QStringLiteral("Excel-Datei|*.xls|HTML-Datei|*.htm|Text-Datei|*.txt|XML-Datei|*.xml");
    request.DefaultExt = QStringLiteral("xls");
    request.InitialDir = QFileInfo(GetExeFileName()).absolutePath();
    request.FileName = QStringLiteral("DEVAVUInfo");
    if (!UiService().ChooseFile(request) || request.FileName.isEmpty()) return;
    const QString ext = QFileInfo(request.FileName).suffix().toLower();
    TGridExportKind kind;
    if (ext == QLatin1String("html") || ext == QLatin1String("htm"))
        kind = TGridExportKind::Html;
    else if (ext == QLatin1String("xls"))
        kind = TGridExportKind::Spreadsheet;
    else if (ext == QLatin1String("txt"))
        kind = TGridExportKind::Text;
    else if (ext == QLatin1String("xml"))
        kind = TGridExportKind::Xml;
    else {
        KelMessageDlg(MxFormat(Translate("Die Dateiendung %s wird nicht unterstuetzt."), {QStringLiteral(".") + ext}),
                      mtError, MsgButtons({mbOK}), 0);
        return;
    }
    QString error;
    const QString name = GridExportFileName(request.FileName, kind);
    if (!ExportGrid(GridTableOf(*Grid, windowTitle()), name, kind, error))
        KelMessageDlg(MxFormat(Translate("Die Datei %s konnte nicht gespeichert werden."), {name}), mtError,
                      MsgButtons({mbOK}), 0);
}

void TFormAbout::showEvent(QShowEvent* event)
{
    if (IInitWindow* w = InitWindow()) {
        FInitWindowWasVisible = w->IsShown();
        if (FInitWindowWasVisible) w->Close();
    }
    TFormDevavu::showEvent(event);
    if (PageControl->currentWidget() == PageUpdate) GetINetVersion();
}

void TFormAbout::hideEvent(QHideEvent* event)
{
    TFormDevavu::hideEvent(event);
    if (FInitWindowWasVisible)
        if (IInitWindow* w = InitWindow()) w->Show();
    FInitWindowWasVisible = false;
    SetUpdateMode(false);
}

TFormAboutTez::TFormAboutTez(QWidget* owner) : TFormAbout(owner)
{
    LabelWeb = new QLabel(PageInfo);
    const QString home = AboutHomePageAddress();
    LabelWeb->setText(QStringLiteral("<a href=\"home\">%1</a>").arg(home.toHtmlEscaped()));
    LabelWeb->setTextFormat(Qt::RichText);
    LabelWeb->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    LabelWeb->setCursor(Qt::PointingHandCursor);
    LabelWeb->setVisible(!home.isEmpty());
    connect(LabelWeb, &QLabel::linkActivated, this, [this] { ShowHomepage(this); });
    PageInfo->layout()->addWidget(LabelWeb);
}

TFormAbout* AboutBox()
{
    return TheAboutBox().get();
}

void MakeAboutBox()
{
    if (!TheAboutBox()) TheAboutBox() = std::make_unique<TFormAboutTez>();
}

void FreeAboutBox()
{
    TheAboutBox().reset();
}
