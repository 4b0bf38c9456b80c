// The help sources on disk: topic names, folders per language, references of a page, backups and the run's log,
// and the switch that allows help editing. Each test lays out its own program folder.

#include "help/runtime/HelpEditing.h"
#include "help/runtime/HlpFiles.h"

#include "foundation/decl/Paths.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/text/MxCodec.h"
#include "foundation/ui/KelDictionary.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// "Hilfe\" and "Hilfe\Source\" in English.
class TEnglishHelp : public IKelDictionary
{
public:
    // A text without a translation comes back unchanged, so other texts stay German while this
    // dictionary is set.
    QString Translate(const QString& text) const override
    {
        QString t;
        return FindTranslation(text, t) ? t : text;
    }
    // Matches whole texts, trailing backslash included, and leaves the translation untouched on a
    // miss.
    bool FindTranslation(const QString& text, QString& translation) const override
    {
        if (text == QStringLiteral("Hilfe\\")) translation = QStringLiteral("Help\\");
        else if (text == QStringLiteral("Hilfe\\Source\\")) translation = QStringLiteral("Help\\Source\\");
        else return false;
        return true;
    }
    int LanguageIndex() const override { return 1; }
};

// Gives each test an empty program folder and an empty data folder of its own, so that real help
// sources and backups are neither read nor written.
class HelpFiles : public testing::Test
{
protected:
    HelpFiles() : FProgram(FFolder.path())
    {
        // The user's data folder, where the backups go, is the test's own.
        qputenv("XDG_DATA_HOME", FData.path().toLocal8Bit());
        // The help session is global state. It is reset before and after each test so that a
        // session begun in one does not reach the next.
        ResetHelpSession();
    }
    ~HelpFiles() override
    {
        // The empty function takes back the fixed clock that some tests set.
        SetHelpSessionClock({});
        ResetHelpSession();
        qunsetenv("XDG_DATA_HOME");
    }

    QString Root() const { return FFolder.path() + u'/'; }
    // Creates missing parent folders first, since QFile does not. A failed ASSERT leaves just this
    // helper, not the calling test, and it needs the void return type.
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = Root() + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so callers compare with non-empty bytes to
    // notice a missing one.
    QByteArray Read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir FFolder;
    QTemporaryDir FData;
    // Must stay declared after FFolder, from whose path it is built. Being destroyed first, it
    // also ends the redirected program path while the folder still exists.
    TExePathScope FProgram;
};

// A switch index of -1 and an empty DepSwitch add nothing; otherwise the own state comes first, so
// B with 2 and Sw 1 is B_index2_Sw_index1.htm. An extension already there is kept as it is unless
// a state is added: B.HTM with state 0 becomes B_index0.htm. Umlauts are spelled out, a colon or
// slash becomes an underscore, and an empty base stays empty whatever the states.
TEST(TopicNames, SwitchStatesAndDependenceGoBeforeTheExtension)
{
    struct Row
    {
        const char* Base;
        int SwitchIndex;
        const char* DepSwitch;
        int DepIndex;
        const char* Expected;
    } rows[] = {
        {"B", -1, "", 0, "B.htm"},
        {"B", 2, "", 0, "B_index2.htm"},
        {"B", -1, "Sw", 1, "B_Sw_index1.htm"},
        {"B", 2, "Sw", 1, "B_index2_Sw_index1.htm"},
        {"B.HTM", -1, "", 0, "B.HTM"},
        {"B.HTM", 0, "", 0, "B_index0.htm"},
        {"Ölstand: a/b", -1, "", 0, "Oelstand_ a_b.htm"},
        {"", 2, "Sw", 1, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TopicFNOfBase(QString::fromUtf8(r.Base), r.SwitchIndex,
                                THlpDependence{QString::fromLatin1(r.DepSwitch), r.DepIndex}),
                  QString::fromUtf8(r.Expected))
            << r.Base << " " << r.SwitchIndex << " " << r.DepSwitch;
    // The extension is recognised in any letter case, but .html does not count as .htm and gets a
    // second one.
    EXPECT_EQ(TopicFNOfName(QStringLiteral("x.Htm")), QStringLiteral("x.Htm"));
    EXPECT_EQ(TopicFNOfName(QStringLiteral("x.html")), QStringLiteral("x.html.htm"));
}

TEST_F(HelpFiles, ATopicIsFoundInCommonOrPlacedInTheProjectWhateverItsLetterCase)
{
    // The names on disk and those asked for differ in case on purpose, which matters on a
    // case-sensitive file system.
    Write(QStringLiteral("Hilfe/Source/Common/Shared.htm"), "<html/>");
    Write(QStringLiteral("Hilfe/Source/Proj/own.HTM"), "<html/>");
    const QString source = HlpSourceFolder(-1);
    EXPECT_EQ(source, Root() + QStringLiteral("Hilfe/Source/"));
    // Common wins when the topic lies there; otherwise the project folder is given, whether the
    // file exists (Own.htm) or not yet (New.htm).
    EXPECT_EQ(TopicRelPath(source, QStringLiteral("Shared.htm"), QStringLiteral("Proj")), QStringLiteral("Common"));
    EXPECT_EQ(TopicRelPath(source, QStringLiteral("Own.htm"), QStringLiteral("Proj")), QStringLiteral("Proj"));
    EXPECT_EQ(TopicRelPath(source, QStringLiteral("shared.htm"), QStringLiteral("PROJ")), QStringLiteral("Common"));
    EXPECT_EQ(TopicRelPath(source, QStringLiteral("New.htm"), QStringLiteral("Proj")), QStringLiteral("Proj"));
    // Without a project Common is the answer, even though the file is not there.
    EXPECT_EQ(TopicRelPath(source, QStringLiteral("Own.htm"), QString()), QStringLiteral("Common"));
    // The result carries the spelling found on disk for folders and file, and a file that is not
    // found gives an empty path.
    EXPECT_EQ(ResolveHelpFile(Root() + QStringLiteral("hilfe/source/proj/OWN.htm")),
              Root() + QStringLiteral("Hilfe/Source/Proj/own.HTM"));
    EXPECT_TRUE(ResolveHelpFile(Root() + QStringLiteral("Hilfe/Source/Proj/none.htm")).isEmpty());
}

TEST_F(HelpFiles, InEnglishTheCurrentLanguageIsTheOtherOne)
{
    EXPECT_EQ(HlpActLangId(), 0);
    TEnglishHelp english;
    // The global pointer refers to a local object, so it must be set back before the test ends.
    // The checks in between are EXPECT, which do not leave the test early.
    SetKelDictionary(&english);
    EXPECT_EQ(HlpActLangId(), 1);
    EXPECT_EQ(HlpFolder(-1), Root() + QStringLiteral("Help/"));
    EXPECT_EQ(HlpSourceFolder(-1), Root() + QStringLiteral("Help/Source/"));
    // The numbers 0 and 1 name a fixed language whatever dictionary is set; just -1 follows the
    // current one. A number beyond them, such as 2, gives an empty folder.
    EXPECT_EQ(HlpSourceFolder(0), Root() + QStringLiteral("Hilfe/Source/"));
    EXPECT_EQ(HlpFolder(1), Root() + QStringLiteral("Help/"));
    EXPECT_TRUE(HlpFolder(2).isEmpty());
    SetKelDictionary(nullptr);
}

// Uses no fixture, because that would redirect the program path under which devavu.mld is looked
// up.
TEST(HelpFolders, TheShippedDictionarySwitchesTheHelpFoldersWithTheLanguage)
{
    tKelDictionary dictionary;
    dictionary.SetFileName(GetExePath() + QStringLiteral("devavu.mld"));
    dictionary.SetCheckLevel(tKelDictionary::ivclNone);
    dictionary.Open();
    SetKelDictionary(&dictionary);
    dictionary.SetLanguage(1);
    // The dictionary counts its languages from 1 and the help from 0, so SetLanguage(1) must give
    // 0 and SetLanguage(2) must give 1. Results are gathered first and checked after the
    // dictionary is detached.
    const int german = HlpActLangId();
    const QString germanSource = HlpSourceFolder(-1);
    dictionary.SetLanguage(2);
    const int english = HlpActLangId();
    const QString englishSource = HlpSourceFolder(-1);
    SetKelDictionary(nullptr);
    EXPECT_EQ(german, 0);
    EXPECT_EQ(germanSource, GetExePath() + QStringLiteral("Hilfe/Source/"));
    EXPECT_EQ(english, 1);
    EXPECT_EQ(englishSource, GetExePath() + QStringLiteral("Help/Source/"));
}

TEST_F(HelpFiles, ATopicsReferencesAreListedOnceEachWithThoseOfItsPages)
{
    // Holds a picture named twice, a link into another compiled help and a stray closing tag. The
    // picture must be listed once, the mk: link not at all, and the stray tag must not stop the
    // search.
    Write(QStringLiteral("Hilfe/Source/Proj/Topic.htm"),
          "<html><head><link rel=\"stylesheet\" href=\"../Common/style.css\"></head><body>"
          "<a href=\"../Common/Start.htm\">Start</a><img src=\"pic/a.gif\"><a href=\"mk:@MSITStore:x.chm\">x</a>"
          "</a><a href=\"pic/a.gif\">again</a></body></html>");
    Write(QStringLiteral("Hilfe/Source/Common/Start.htm"),
          "<a href=\"Next.htm\">next</a><a href=\"../Proj/Topic.htm\">back</a>");
    Write(QStringLiteral("Hilfe/Source/Common/Next.htm"), "<a href=\"Start.htm\">start</a>");
    QStringList list;
    GetDependedFiles(list, QStringLiteral("Proj\\Topic.htm"));
    // The topic's own references come first, then those of the pages it links to: Start.htm adds
    // Next.htm and the topic itself. Next.htm leads back to Start.htm, which is already listed, so
    // the circle ends.
    EXPECT_EQ(list, (QStringList{"Common\\style.css", "Common\\Start.htm", "Proj\\pic\\a.gif", "Common\\Next.htm",
                                 "Proj\\Topic.htm"}));
}

TEST_F(HelpFiles, APageOutsideTheSourceFolderIsListedButNotRead)
{
    Write(QStringLiteral("Hilfe/Source/Proj/Topic.htm"), "<a href=\"../../Outside.htm\">out</a>");
    // The page exists and has a link of its own, so the absence of Secret.htm from the list proves
    // that it was not opened.
    Write(QStringLiteral("Hilfe/Outside.htm"), "<a href=\"Secret.htm\">s</a>");
    QStringList list;
    GetDependedFiles(list, QStringLiteral("Proj\\Topic.htm"));
    EXPECT_EQ(list, QStringList{QStringLiteral("..\\Outside.htm")});
}

TEST_F(HelpFiles, TitleAndBannerAreReadAsWindows1252)
{
    Write(QStringLiteral("Hilfe/Source/Proj/T.htm"),
          "<html><head><title>Durchfl\xfc" "sse</title></head><body>"
          "<p class=\"banner\">Druck\r\n <span style=\"font-family:Symbol\">D</span>p &amp; <b>mehr</b></p>"
          "</body></html>");
    EXPECT_EQ(HTMLTitle(QStringLiteral("Proj\\T.htm")), QString::fromUtf8("Durchflüsse"));
    // A full path works as well as one relative to the source folder.
    EXPECT_EQ(HTMLTitle(Root() + QStringLiteral("Hilfe/Source/Proj/T.htm")), QString::fromUtf8("Durchflüsse"));
    // As plain text the tags go, line break and blank shrink to one blank, the entity is decoded
    // and the D in the Symbol font becomes {Delta}. Without that flag the markup stays.
    EXPECT_EQ(HTMLBanner(QStringLiteral("Proj\\T.htm"), true), QStringLiteral("Druck {Delta}p & mehr"));
    EXPECT_TRUE(HTMLBanner(QStringLiteral("Proj\\T.htm"), false).contains(QStringLiteral("<b>mehr</b>")));
    EXPECT_TRUE(HTMLTitle(QStringLiteral("Proj\\Missing.htm")).isEmpty());
    EXPECT_TRUE(HTMLBanner(QString(), true).isEmpty());
    // The folder and the old extension are kept; the prefix goes before the file name and .htm
    // behind it.
    EXPECT_EQ(HTMLFNExternal(QStringLiteral("Proj\\pic\\a.pdf")), QStringLiteral("Proj\\pic\\Extern_a.pdf.htm"));
}

TEST_F(HelpFiles, TwoBackupsInOneSecondGetTheTimeThenTheTimeAndOne)
{
    // A standing clock puts both backups in the same second, which forces the name clash.
    SetHelpSessionClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    Write(QStringLiteral("Hilfe/Source/devavu.hhp"), "[OPTIONS]\r\n");
    const QString file = Root() + QStringLiteral("Hilfe/Source/devavu.hhp");
    EXPECT_TRUE(BackupHelpFile(file));
    EXPECT_TRUE(BackupHelpFile(file));
    EXPECT_FALSE(BackupHelpFile(Root() + QStringLiteral("Hilfe/Source/missing.hhp")));
    // In the user's data folder: an installed program cannot write its own folder.
    const QString dir = FData.path() + QStringLiteral("/Zavevaz GmbH/DEVAVU 7.0/Hilfe-Backups/Session 2026-03-04 05-06-07/");
    EXPECT_EQ(GetHelpBackupDir(), dir);
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("Hilfe-Backups")));
    // The second copy finds its name taken and gets a 1 right behind the seconds, so 05-06-07
    // becomes 05-06-071 and the first copy is not overwritten.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files),
              (QStringList{"devavu 2026-03-04 05-06-07.hhp", "devavu 2026-03-04 05-06-071.hhp"}));
    EXPECT_EQ(Read(dir + QStringLiteral("devavu 2026-03-04 05-06-071.hhp")), QByteArray("[OPTIONS]\r\n"));
}

TEST_F(HelpFiles, LogTextsBeforeTheMarkerKeepTheirOrder)
{
    SetHelpSessionClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    // The log must exist already: appending does not create it but returns false.
    EXPECT_FALSE(AppendSessionLog(QStringLiteral("Check.htm"), QStringLiteral("x"), true));
    {
        // Opening a file creates no folders, so the session folder has to exist at this point
        // although nothing was backed up.
        QFile f(GetHelpBackupDir() + QStringLiteral("Check.htm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<body>\r\n<!-- Append Here -->\r\n</body>");
    }
    EXPECT_TRUE(AppendSessionLog(QStringLiteral("Check.htm"), QString::fromUtf8("<p>eins ä</p>"), true));
    // Each text goes directly in front of the marker, which stays in place, so the second text
    // lands behind the first.
    EXPECT_TRUE(AppendSessionLog(QStringLiteral("Check.htm"), QStringLiteral("<p>zwei</p>"), true));
    // With false the marker is ignored and the text goes to the very end of the file, behind the
    // closing body tag.
    EXPECT_TRUE(AppendSessionLog(QStringLiteral("Check.htm"), QStringLiteral("end"), false));
    EXPECT_EQ(Read(GetHelpBackupDir() + QStringLiteral("Check.htm")),
              QByteArray("<body>\r\n<p>eins \xe4</p><p>zwei</p><!-- Append Here -->\r\n</body>end"));
}

TEST(HelpEditing, OnlyTheUsersOwnStoreAllowsIt)
{
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settings.filePath(QStringLiteral("system")));
    const QString key = QStringLiteral("Software/Zavevaz GmbH/DEVAVU 7.0/Help/CanEdit");
    // The sync writes the ini file at once, so that a separate settings object reads the new
    // value.
    auto store = [&](QSettings::Scope scope, const QVariant& value) {
        QSettings s(QSettings::IniFormat, scope, QStringLiteral("Zavevaz GmbH"), QStringLiteral("DEVAVU 7.0"));
        if (value.isValid()) s.setValue(key, value); else s.remove(key);
        s.sync();
    };
    EXPECT_FALSE(CanEditHelp());
    // By default QSettings falls back from the user's store to the system's, so a plain read would
    // find this 1; the answer must still be no.
    store(QSettings::SystemScope, 1);
    EXPECT_FALSE(CanEditHelp());
    store(QSettings::UserScope, 0);
    EXPECT_FALSE(CanEditHelp());
    store(QSettings::UserScope, 1);
    EXPECT_TRUE(CanEditHelp());
    // Ini files hold values as text, so the word true has to count as well as 1.
    store(QSettings::UserScope, QStringLiteral("true"));
    EXPECT_TRUE(CanEditHelp());
}

} // namespace
