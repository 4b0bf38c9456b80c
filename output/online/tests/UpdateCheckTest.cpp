#include "foundation/process/KelProcs.h"
#include "foundation/settings/uRegisterOptions.h"
#include "output/online/GetINetFile.h"
#include "output/online/ModuleList.h"
#include "output/online/UpdateCheck.h"
#include "output/online/tests/TestHttpServer.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

std::vector<TModuleRecord> Modules()
{
    TModuleRecord program{QStringLiteral("pelmora"), QStringLiteral("7.0.5.1"), {}, {}, {}, true};
    TModuleRecord rub{QStringLiteral("dmrub2.so"), QStringLiteral("7.0.3.0"), {}, {}, {}, false};
    TModuleRecord system{QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1"), QStringLiteral("-"), {}, {}, {}, false};
    return {program, rub, system};
}

// A line as the maker writes it: each field followed by one character before its tab and at the end.
QByteArray Line(const QStringList& fields)
{
    QStringList padded;
    for (const QString& f : fields) padded << f + u' ';
    return padded.join(u'\t').toUtf8() + "\r\n";
}

} // namespace

TEST(UpdateCheck, FieldsLoseTheCharacterBeforeEachTab)
{
    EXPECT_EQ(VersionFileFields(QStringLiteral("abc;\tdef;\tgh;")),
              (QStringList{QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("gh")}));
    EXPECT_EQ(VersionFileFields(QStringLiteral("\t\tx")), (QStringList{QString(), QString(), QString()}));
}

TEST(UpdateCheck, TheVersionFileDecidesWhatThePageShows)
{
    const QByteArray head = "Produkt\tVersion\r\n";
    const QString failed = QStringLiteral("Die Versionspruefung konnte nicht durchgefuehrt werden.\r");
    const QString noInfo = failed + QStringLiteral("Es stehen keine Update-Informationen zur Verfuegung.");
    const QString current = QStringLiteral("Ihre Version von DEVAVU 7 ist auf dem neusten Stand.");
    struct TCase
    {
        const char* Name;
        THttpResponse Response;
        QString Result;
        bool ShowRelease;
        QString Release;
        const char* RubFlag; // "", "true", "false"
    };
    const std::vector<TCase> cases = {
        {"only modules not loaded",
         THttpResponse::Body(head + Line({"DEVAVU 7.0", "7.0.5"}) + Line({"other.dll", "1.0.0.0"})), noInfo, false,
         {}, ""},
        {"not found", THttpResponse{404, "Not Found", {}, {}}, noInfo, false, {}, ""},
        {"server error", THttpResponse{500, "Internal Server Error", {}, {}},
         failed + QStringLiteral("\"Internal Server Error\""), false, {}, ""},
        {"one module older",
         THttpResponse::Body(head + Line({"DEVAVU 7.0", "7.0.6"}) + Line({"devavu.exe", "7.0.5.1"}) +
                             Line({"dmrub2.so", "7.0.4.0"})),
         QStringLiteral("Eine neuere Version von DEVAVU steht zum Download bereit."), true,
         QStringLiteral("DEVAVU 7.0 7.0.6"), "false"},
        {"up to date",
         THttpResponse::Body(head + Line({"DEVAVU 7.0", "7.0.5"}) + Line({"DEVAVU.EXE", "7.0.5.1"})), current, false,
         {}, ""},
        {"up to date with a successor, folder and letter case",
         THttpResponse::Body(head + Line({"DEVAVU 7.0", "7.0.5", "DEVAVU 8.0"}) +
                             Line({"C:\\Programme\\DEVAVU\\DMRub2.SO", "7.0.2.9"}) + "no tab here\r\n"),
         current + QStringLiteral("\rEs existiert aber eine Nachfolgeversion."), true, QStringLiteral("DEVAVU 8.0"),
         "true"},
    };
    std::size_t index = 0;
    TTestHttpServer server([&](const THttpRequest&) { return cases[index].Response; });
    for (; index < cases.size(); ++index) {
        const TCase& c = cases[index];
        SCOPED_TRACE(c.Name);
        RegWriteStr(QStringLiteral("UpdateOptions"), QStringLiteral("LastRequest"), QStringLiteral("never"));
        std::vector<TModuleRecord> modules = Modules();
        tINetDownload download;
        const TUpdatePanel panel = RunUpdateCheck(download, server.Url(QStringLiteral("/MxVersion/DEVAVUInfo.txt")), modules);
        EXPECT_EQ(panel.Result, c.Result);
        EXPECT_EQ(panel.ShowRelease, c.ShowRelease);
        EXPECT_EQ(panel.Release, c.Release);
        const QString flag = !modules[1].Flag ? QString() : *modules[1].Flag ? QStringLiteral("true") : QStringLiteral("false");
        EXPECT_EQ(flag, QString::fromLatin1(c.RubFlag));
        // A module without version information is never compared.
        EXPECT_FALSE(modules[2].Flag.has_value());
        const bool found = c.Result.startsWith(QStringLiteral("Ihre")) || c.Result.startsWith(QStringLiteral("Eine"));
        EXPECT_EQ(RegReadStr(QStringLiteral("UpdateOptions"), QStringLiteral("LastRequest"), QString()),
                  found ? QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) : QStringLiteral("never"));
    }
    // No address set: no request leaves the program.
    std::vector<TModuleRecord> modules = Modules();
    tINetDownload download;
    EXPECT_EQ(RunUpdateCheck(download, QString(), modules).Result, noInfo);
    EXPECT_EQ(download.ConnectionsOpened(), 0);
    EXPECT_EQ(server.Requests().size(), cases.size());
}

TEST(UpdateCheck, TheModuleTableHoldsTheProgramByNameAndSystemLibrariesByPath)
{
    const std::vector<TModuleRecord> modules = LoadedModules();
    ASSERT_FALSE(modules.empty());
    const TModuleRecord& program = modules.front();
    EXPECT_EQ(program.Modul, QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower());
    EXPECT_TRUE(program.IsProgram);
    EXPECT_EQ(program.Build, cFileVersion);
    const auto qt = std::find_if(modules.begin(), modules.end(), [](const TModuleRecord& m) {
        return m.Modul.contains(QStringLiteral("libqt6core.so"));
    });
    ASSERT_NE(qt, modules.end());
    EXPECT_TRUE(qt->Modul.startsWith(u'/')) << qt->Modul.toStdString();
    EXPECT_EQ(qt->Build, QStringLiteral("-"));
    EXPECT_FALSE(qt->IsProgram);
    for (const TModuleRecord& m : modules) EXPECT_EQ(m.Modul, m.Modul.toLower());
}
