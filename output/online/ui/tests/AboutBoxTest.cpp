// The about box from the control-valve window as the program starts it: its pages, the update check against a
// server on 127.0.0.1, the module table and its export, the home page.
#include "output/online/ui/fAbout.h"

#include "app/edition/ui/FMainTez.h"
#include "controls/ui/DataSetGrid.h"
#include "foundation/decl/Paths.h"
#include "foundation/process/KelProcs.h"
#include "foundation/settings/uRegisterOptions.h"
#include "output/export/tests/ExportTestSupport.h"
#include "output/online/tests/TestHttpServer.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"
#include "testsupport/XlsxCheck.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

TProgramWithWindows* gProgram = nullptr;

void WhenAboutShows(std::function<void(TFormAbout&)> steps)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, steps] {
        auto* about = qobject_cast<TFormAbout*>(QApplication::activeModalWidget());
        if (!about) return;
        timer->stop();
        timer->deleteLater();
        steps(*about);
        if (about->isVisible()) QTest::mouseClick(about->ButtonOk, Qt::LeftButton);
    });
    timer->start(20);
}

QByteArray Line(const QStringList& fields)
{
    QStringList padded;
    for (const QString& f : fields) padded << f + u' ';
    return padded.join(u'\t').toUtf8() + "\r\n";
}

QString ProgramBuild()
{
    QString product, build, shortBuild;
    GetVersionInfo(GetExeFileName(), product, build, shortBuild);
    return build;
}

class AboutBox : public ::testing::Test
{
public:
    static void SetUpTestSuite() { gProgram = new TProgramWithWindows; }
    static void TearDownTestSuite()
    {
        delete gProgram;
        gProgram = nullptr;
    }

protected:
    void SetUp() override
    {
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        FCalls = gProgram->Ui.Calls().size();
    }
    void TearDown() override
    {
        RegWriteStr(QStringLiteral("Online"), QStringLiteral("Server"), QString());
        RegWriteStr(QStringLiteral("Online"), QStringLiteral("HomePage"), QString());
        Window->SetDataChanged(false);
        Window.reset();
    }
    QStringList Said() const
    {
        QStringList said;
        const auto& calls = gProgram->Ui.Calls();
        for (std::size_t i = FCalls; i < calls.size(); ++i)
            if (calls[i].kind == TScriptedUiService::Call::ckMessage) said << calls[i].Message.Msg;
        return said;
    }
    std::unique_ptr<TFormDevavuMainControlValves> Window;
    std::size_t FCalls = 0;
};

TEST_F(AboutBox, InfoShowsTheAboutBoxWithTheProgramAndASystemLibraryInTheModuleTable)
{
    bool ran = false;
    WhenAboutShows([&](TFormAbout& about) {
        ran = true;
        EXPECT_EQ(about.windowTitle(), QStringLiteral("Info ueber Devavu"));
        EXPECT_TRUE(about.LabelVersion->text().startsWith(QStringLiteral("Version ")));
        SaveScreenshot(about, QStringLiteral("about_1_info"));
        const QString program = QFileInfo(GetExeFileName()).fileName().toLower();
        bool own = false, system = false;
        for (const TModuleRecord& m : about.Modules()) {
            if (m.Modul == program) {
                own = true;
                EXPECT_EQ(m.Build, ProgramBuild());
            }
            if (m.Modul.startsWith(u'/') && m.Modul.contains(QStringLiteral("libc.so"))) {
                system = true;
                EXPECT_EQ(m.Build, QStringLiteral("-"));
            }
        }
        EXPECT_TRUE(own) << program.toStdString();
        EXPECT_TRUE(system);
        about.PageControl->setCurrentWidget(about.PageDetails);
        SaveScreenshot(about, QStringLiteral("about_3_details"));
    });
    Window->ActionInfo->trigger();
    EXPECT_TRUE(ran);
}

TEST_F(AboutBox, TheUpdatePageShowsTheCheckAndTheRowsTheirColours)
{
    const QString build = ProgramBuild();
    const QByteArray head = "Produkt\tVersion\r\n";
    struct
    {
        const char* Name;
        THttpResponse Response;
        const char* Result;
    } const cases[] = {
        {"up_to_date", THttpResponse::Body(head + Line({"DEVAVU 7.0", "7.0"}) + Line({"devavu.exe", build})),
         "Ihre Version von DEVAVU 7 ist auf dem neusten Stand."},
        {"newer", THttpResponse::Body(head + Line({"DEVAVU 7.0", "7.0"}) + Line({"DEVAVU.EXE", "99.0.0.0"})),
         "Eine neuere Version von DEVAVU steht zum Download bereit."},
        {"failed", THttpResponse{500, "Internal Server Error", {}, {}},
         "Die Versionspruefung konnte nicht durchgefuehrt werden.\r\"Internal Server Error\""},
    };
    for (const auto& c : cases) {
        TTestHttpServer server([&](const THttpRequest&) { return c.Response; });
        RegWriteStr(QStringLiteral("Online"), QStringLiteral("Server"), server.Url(QString()));
        bool ran = false;
        WhenAboutShows([&](TFormAbout& about) {
            ran = true;
            about.SetUpdateMode(true);
            EXPECT_EQ(about.LabelResult->text(), QString::fromUtf8(c.Result)) << c.Name;
            SaveScreenshot(about, QStringLiteral("about_2_update_%1").arg(QLatin1String(c.Name)));
            about.PageControl->setCurrentWidget(about.PageDetails);
            // The program's row, the one the file compares, in view.
            const QString program = QFileInfo(GetExeFileName()).fileName().toLower();
            QAbstractItemModel* model = about.Grid->model();
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->index(r, 0).data().toString() == program)
                    about.Grid->scrollTo(model->index(r, 0), QAbstractItemView::PositionAtCenter);
            SaveScreenshot(about, QStringLiteral("about_3_details_%1").arg(QLatin1String(c.Name)));
        });
        Window->ActionInfo->trigger();
        EXPECT_TRUE(ran);
        ASSERT_FALSE(server.Requests().empty()) << c.Name;
        EXPECT_EQ(server.Requests().front().Target, QByteArray("/MxVersion/DEVAVUInfo.txt"));
    }
}

TEST_F(AboutBox, TheModuleListExportsByItsExtension)
{
    QTemporaryDir dir;
    MakeAboutBox();
    TFormAbout& about = *::AboutBox();
    for (const char* name : {"info.htm", "info.xls", "info.csv"}) {
        TScriptedUiService::Answer a;
        a.Accepted = true;
        a.Text = dir.filePath(QLatin1String(name));
        gProgram->Ui.Script(a);
        about.ExportModules();
    }
    EXPECT_TRUE(ReadBytes(dir.filePath(QStringLiteral("info.htm"))).contains("<table"));
    QString error;
    const QJsonObject dump = XlsxDump(dir.filePath(QStringLiteral("info.xlsx")), error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(dump[QStringLiteral("sheets")][0][QStringLiteral("cells")][QStringLiteral("A1")][1].toString(),
              QStringLiteral("Modul"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("info.csv"))));
    EXPECT_EQ(Said(), QStringList{QStringLiteral("Die Dateiendung .csv wird nicht unterstuetzt.")});
}

// Without an address the command says that none is set; with one it hands it to the desktop.
TEST_F(AboutBox, TheHomepageCommandHandsTheAddressToTheDesktop)
{
    QList<QUrl> opened;
    const TUrlOpener previous = SetAboutUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    Window->ActionHomepage->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(Said(), QStringList{QStringLiteral("Fuer die Homepage ist keine Adresse eingestellt.")});
    RegWriteStr(QStringLiteral("Online"), QStringLiteral("HomePage"), QStringLiteral("example.invalid/devavu"));
    Window->ActionHomepage->trigger();
    SetAboutUrlOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/devavu"))});
    EXPECT_EQ(Said().size(), 1) << Said().join(u'|').toStdString();
}

} // namespace
