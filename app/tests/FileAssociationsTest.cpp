// The calculation documents' associations in a user's desktop folders, with the real freedesktop tools:
// HOME, XDG_DATA_HOME and XDG_CONFIG_HOME in a temporary folder, no XDG_CURRENT_DESKTOP (xdg-mime then
// works on mimeapps.list alone), the settings in the same folder.

#include "app/fileassoc/FileAssociations.h"
#include "app/fileassoc/MimeAppsList.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The expected type names are spelled out, not built by the code under test. Each ends in the
// kind's module id in lower case, so "PelmoraValveSizer" gives "pelmoravalvesizer".
const QString cMcvType = QStringLiteral("application/x-devavu7-pelmoravalvesizer");
const QString cMreType = QStringLiteral("application/x-devavu7-regression");
// A key path inside the settings store. It ends in a slash because HasAlt appends the name made
// from the type.
const QString cSettingsRaw = QStringLiteral("Software/Zavevaz GmbH/DEVAVU 7.0/FileAssociations/");

// The fields are kind, module id, module name and extension. The last two make the text in the
// list, as in "PelmoraValveSizer (*.MCV)".
const TAssocKind cMcv{ckTez, QStringLiteral("PelmoraValveSizer"), QStringLiteral("PelmoraValveSizer"),
                      QStringLiteral("MCV")};
const TAssocKind cMre{ckRegression, QStringLiteral("Regression"), QStringLiteral("Regression"),
                      QStringLiteral("MRE")};

struct TRun
{
    // Stays -1 when the program did not start or did not end in time, so such a run cannot pass
    // for the success code 0.
    int Exit = -1;
    QString Out;
};

// Runs a tool and waits for it. The child inherits this process's environment, and so works in the
// temporary folders that SetUp has put there.
TRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    // Error output joins the normal output, so a check for empty output also catches warnings on
    // stderr.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    TRun r;
    // Gives the tool 60000 ms, one minute. On a timeout the default result goes back, and the
    // destructor of QProcess ends the process.
    if (!p.waitForStarted() || !p.waitForFinished(60000)) return r;
    r.Exit = p.exitCode();
    r.Out = QString::fromLocal8Bit(p.readAll());
    return r;
}

// The tool ends its answer with a line break, which trimmed removes. No default and a tool that
// failed both come out as an empty string.
QString QueryDefault(const QString& type)
{
    return RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type}).Out.trimmed();
}

// A file that is missing or cannot be opened reads like an empty one. Where the difference
// matters, the tests ask QFileInfo as well.
QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failure is recorded,
// but the calling test goes on.
void WriteAll(const QString& file, const QByteArray& bytes)
{
    // Creates the parent folders, so tests can write into a home folder that is still empty.
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every file below a folder with a digest of its bytes.
std::map<QString, QByteArray> Tree(const QString& root)
{
    // A sorted map, so two snapshots compare equal whatever order the directory is walked in.
    std::map<QString, QByteArray> files;
    // Hidden entries are needed: the folders of interest, .local and .config, begin with a dot.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders get a marker in place of a digest, so a new empty folder changes the snapshot
        // too. The marker has 5 bytes and a SHA-1 digest 20, so the two cannot be confused.
        files[path] = QFileInfo(path).isDir()
                          ? QByteArray("<dir>")
                          : QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha1);
    }
    return files;
}

// Sets an environment variable, or removes it when the value is null, and puts the former state
// back on destruction.
class EnvVarScope
{
public:
    // The value is read here and not kept, so a pointer to a local array is enough. The name is
    // kept as a pointer and has to outlive the object, as string literals do.
    EnvVarScope(const char* name, const QByteArray* value) : FName(name), FHad(qEnvironmentVariableIsSet(name))
    {
        FOld = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvVarScope()
    {
        // A variable that was unset must be removed again, not set to an empty text. FOld cannot
        // tell these apart, since qgetenv gives an empty array for both, hence FHad.
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

// Each test gets a fresh temporary folder that holds the home folder, the settings and a program
// folder. Open reads the page from there, and the tests then look at the files, at the settings
// and at what the desktop tools answer.
class FileAssociations : public testing::Test
{
protected:
    void SetUp() override
    {
        const QByteArray home = FDir.path().toLocal8Bit() + "/home";
        const QByteArray data = home + "/.local/share";
        const QByteArray config = home + "/.config";
        // HOME and the two XDG folders must agree with Data() and Config() below, which the tests
        // use to find the written files.
        FEnv.push_back(std::make_unique<EnvVarScope>("HOME", &home));
        FEnv.push_back(std::make_unique<EnvVarScope>("XDG_DATA_HOME", &data));
        FEnv.push_back(std::make_unique<EnvVarScope>("XDG_CONFIG_HOME", &config));
        FEnv.push_back(std::make_unique<EnvVarScope>("XDG_CURRENT_DESKTOP", nullptr));
        // Creates the home folder alone. The folders below it are missing at first, and one test
        // puts a regular file in the place of .local.
        QDir().mkpath(QString::fromLocal8Bit(home));
        // Must come before a settings object is created, as setPath has no effect on existing
        // ones. HasAlt opens the same INI format and user scope and so reads from here.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.path() + QStringLiteral("/settings/user"));
        // QSettings falls back on the system scope when a user key is missing, so that is moved as
        // well. Otherwise the machine's own settings could show through.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           FDir.path() + QStringLiteral("/settings/system"));
        // A program folder of our own with the shipped icons and a program xdg-mime finds.
        FProgramFolder = FDir.path() + QStringLiteral("/program/");
        QDir().mkpath(FProgramFolder + QStringLiteral("icons"));
        for (const char* icon : {"devavu7.svg", "devavu7-document.svg"})
            QFile::copy(QStringLiteral(PEL_SOURCE_DATA_DIR "/icons/") + QLatin1String(icon),
                        FProgramFolder + QStringLiteral("icons/") + QLatin1String(icon));
        // Has to stand before the program path is asked for on the next line, since a script is
        // then written to that path.
        FExe = std::make_unique<TExePathScope>(FProgramFolder);
        FProgram = ProgramFileAssocEnvironment().ProgramPath();
        WriteAll(FProgram, "#!/bin/sh\nexit 0\n");
        // A file written by QFile is not executable, and a desktop entry whose program cannot be
        // run does not count for xdg-mime.
        QFile::setPermissions(FProgram, QFile::permissions(FProgram) | QFile::ExeOwner);
    }

    QString Data() const { return FDir.path() + QStringLiteral("/home/.local/share"); }
    QString Config() const { return FDir.path() + QStringLiteral("/home/.config"); }
    QString MimeApps() const { return Config() + QStringLiteral("/mimeapps.list"); }

    // A desktop entry of another program that opens our types. Its name sorts first in the desktop's cache,
    // which xdg-mime falls back on: only our line in mimeapps.list, with a program it can find, names us.
    void InstallForeignApp(const QString& id)
    {
        // The entry names both types, so this program competes for each of them.
        WriteAll(Data() + QStringLiteral("/applications/") + id,
                 "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %f\nMimeType=" +
                     cMcvType.toUtf8() + ';' + cMreType.toUtf8() + ";\n");
    }

    // Gives an object that has already read the page. Opening a second one in a test stands for
    // coming back later: what it knows must come from files and settings, not from the first
    // object. The list is captured by value, because the function outlives the parameter.
    std::unique_ptr<TFileAssociations> Open(std::vector<TAssocKind> kinds = {cMcv, cMre})
    {
        auto a = std::make_unique<TFileAssociations>(ProgramFileAssocEnvironment(), [kinds] { return kinds; });
        a->ReadFileExt();
        return a;
    }

    // For kinds passed to Open only: RowOfKind gives -1 for others, which is no row.
    static const TFileExtEntry& EntryOf(const TFileAssociations& a, int kind) { return a.Entry(a.RowOfKind(kind)); }

    // Tells whether an earlier default is stored for the type. A new QSettings object is made for
    // each question.
    static bool HasAlt(const QString& type)
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zavevaz GmbH"),
                    QStringLiteral("DEVAVU 7.0"));
        return s.contains(cSettingsRaw + TFileAssociations::AltName(type));
    }

    // Declared first and so destroyed last: the environment and the program path are put back
    // before the folder is removed.
    QTemporaryDir FDir;
    std::vector<std::unique_ptr<EnvVarScope>> FEnv;
    std::unique_ptr<TExePathScope> FExe;
    QString FProgramFolder;
    QString FProgram;
    // Records messages instead of showing them. It must be declared before FUiScope, which takes
    // it by reference and is destroyed first.
    TScriptedUiService FUi;
    TUiServiceScope FUiScope{FUi};
};

// Follows the earlier default through its life: ticking our entry stores it in the settings, and
// removing the association writes it back and deletes the stored copy.
TEST_F(FileAssociations, AForeignDefaultTickedAndLaterUntickedComesBackAndItsEarlierDefaultIsGone)
{
    InstallForeignApp(QStringLiteral("aother.desktop"));
    ASSERT_EQ(RunTool(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QStringLiteral("aother.desktop"), cMcvType})
                  .Exit,
              0);
    // Without a foreign default in force there would be nothing to store, and the rest would prove
    // nothing.
    ASSERT_EQ(QueryDefault(cMcvType), QStringLiteral("aother.desktop"));

    auto a = Open();
    EXPECT_FALSE(EntryOf(*a, ckTez).Checked);
    ASSERT_TRUE(a->SetChecked(a->RowOfKind(ckTez), true));
    ASSERT_TRUE(a->WriteFileExt());
    EXPECT_TRUE(a->CanModifyFileExtensions());
    EXPECT_EQ(QueryDefault(cMcvType), QStringLiteral("devavu7.desktop"));
    EXPECT_TRUE(HasAlt(cMcvType));

    // The new object has to find the earlier default in the settings.
    auto b = Open();
    EXPECT_TRUE(EntryOf(*b, ckTez).Checked);
    // An associated entry is disabled and SetChecked would refuse it, so the way back leads
    // through removing all.
    b->UnselectAllExtensions();
    ASSERT_TRUE(b->WriteFileExt());
    EXPECT_EQ(QueryDefault(cMcvType), QStringLiteral("aother.desktop"));
    // Asks the file as well as the tool: xdg-mime would also name this program from the desktop's
    // cache if the line were missing.
    EXPECT_EQ(MimeAppsDefault(ReadAll(MimeApps()), cMcvType), QStringLiteral("aother.desktop"));
    EXPECT_FALSE(HasAlt(cMcvType));
    EXPECT_TRUE(FUi.MessageCalls().empty());
}

TEST_F(FileAssociations, OursWithoutEarlierDefaultLosesItsLineAndAForeignDefaultIsLeftAlone)
{
    // The first type is ours and has no earlier default in the settings. The second belongs to
    // another program and ends in a semicolon, which must survive.
    const QByteArray before("[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                            "application/x-devavu7-pelmoravalvesizer=devavu7.desktop\n"
                            "application/x-devavu7-regression=foreign.desktop;\n"
                            "text/plain=editor.desktop\n");
    WriteAll(MimeApps(), before);
    auto a = Open();
    EXPECT_TRUE(EntryOf(*a, ckTez).Checked);
    EXPECT_FALSE(EntryOf(*a, ckRegression).Checked);
    a->UnselectAllExtensions();
    ASSERT_TRUE(a->WriteFileExt());
    // Compares every byte: the one line of ours is gone, while the other group, the blank line,
    // the order and the foreign semicolon are as before.
    EXPECT_EQ(ReadAll(MimeApps()), QByteArray("[Added Associations]\ntext/plain=editor.desktop;\n\n"
                                              "[Default Applications]\n"
                                              "application/x-devavu7-regression=foreign.desktop;\n"
                                              "text/plain=editor.desktop\n"));
    // No association was taken over here, so no earlier default may have been stored for either
    // type.
    EXPECT_FALSE(HasAlt(cMcvType));
    EXPECT_FALSE(HasAlt(cMreType));
}

TEST_F(FileAssociations, ConnectFreeTicksFreeTypesOursAndEarlierVersionsInAnyCaseButNotForeignOnes)
{
    struct TCase
    {
        const char* Line; // of the type in the default group, null for none
        bool Ticked;
    };
    // The first program on the line decides, compared as a whole name without regard to case.
    // "Devavu5.Desktop;other.desktop;" therefore counts as ours, "other.desktop;devavu7.desktop;"
    // as foreign, and "devavu6.desktop.old" is no match although it begins like one.
    const TCase cases[] = {
        {nullptr, true},
        {"devavu7.desktop", true},
        {"DEVAVU6.desktop", true},
        {"Devavu5.Desktop;other.desktop;", true},
        {"devavu6.desktop.old", false},
        {"other.desktop", false},
        {"other.desktop;devavu7.desktop;", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line ? c.Line : "no line");
        QByteArray file("[Default Applications]\n");
        if (c.Line) file += cMcvType.toUtf8() + '=' + c.Line + '\n';
        // Replaces the whole file, so nothing is left of the case before.
        WriteAll(MimeApps(), file);
        auto a = Open({cMcv});
        // Our own line is ticked by reading alone; for the free type and the earlier versions this
        // call has to do it. Nothing is written, the tick in memory is what counts.
        a->ActionConnectFreeExecute();
        EXPECT_EQ(a->Entry(0).Checked, c.Ticked);
    }
}

TEST_F(FileAssociations, OneRegisteredKindGivesOneEntryWhichIsDisabledOnceAssociatedUntilAllAreRemoved)
{
    auto a = Open({cMcv});
    ASSERT_EQ(a->Count(), 1);
    EXPECT_EQ(a->Entry(0).Text, QStringLiteral("PelmoraValveSizer (*.MCV)"));
    EXPECT_EQ(a->Entry(0).Kind, ckTez);
    EXPECT_TRUE(a->Entry(0).Enabled);
    EXPECT_FALSE(a->Entry(0).Checked);
    a->ActionConnectAllExecute();
    ASSERT_TRUE(a->WriteFileExt());

    auto b = Open({cMcv});
    EXPECT_TRUE(b->Entry(0).Checked);
    // Once the association is on disk, the entry is locked. SetChecked then reports false and
    // leaves the tick where it was.
    EXPECT_FALSE(b->Entry(0).Enabled);
    EXPECT_FALSE(b->SetChecked(0, false));
    EXPECT_TRUE(b->Entry(0).Checked);
    int repaints = 0;
    b->OnListChanged = [&] { ++repaints; };
    // Clears the tick and unlocks the entry in memory, with one notice to the list, so the entry
    // can be ticked again without writing first.
    b->ActionDisconnectAllExecute();
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(b->Entry(0).Checked);
    EXPECT_TRUE(b->Entry(0).Enabled);
    EXPECT_TRUE(b->SetChecked(0, true));
}

TEST_F(FileAssociations, TheListIsSortedByTextAndFindsItsKindAgain)
{
    // Module id and module name differ here, and the text expected below is made from the name.
    const TAssocKind substances{ckSubstances, QStringLiteral("Substances"), QStringLiteral("stoffwerte"),
                                QStringLiteral("MSP")};
    auto a = Open({cMcv, cMre, substances});
    ASSERT_EQ(a->Count(), 3);
    EXPECT_EQ(a->Entry(0).Text, QStringLiteral("PelmoraValveSizer (*.MCV)"));
    EXPECT_EQ(a->Entry(1).Text, QStringLiteral("Regression (*.MRE)"));
    EXPECT_EQ(a->Entry(2).Text, QStringLiteral("stoffwerte (*.MSP)"));
    EXPECT_EQ(a->RowOfKind(ckSubstances), 2);
    // A kind that is not in the list gives -1, not row 0.
    EXPECT_EQ(a->RowOfKind(ckPumpMotor), -1);
}

// Looks at the result from outside: a new process, the desktop tools and the written files must
// all agree. The foreign program is installed first, so that a mere fallback would name the wrong
// one.
TEST_F(FileAssociations, AfterOkANewProcessNamesOurTypeTheEntryValidatesAndXdgMimeReportsUs)
{
    InstallForeignApp(QStringLiteral("aother.desktop"));
    auto a = Open();
    a->ActionConnectAllExecute();
    ASSERT_TRUE(a->WriteFileExt());
    EXPECT_TRUE(FUi.MessageCalls().empty());

    // A separate process, because MIME data already loaded in this one might not show the new
    // files. The three names differ in case, as the extension must match in any spelling.
    const TRun probe = RunTool(QCoreApplication::applicationDirPath() + QStringLiteral("/pel_mimeprobe"),
                           {QStringLiteral("x.mcv"), QStringLiteral("X.MCV"), QStringLiteral("y.Mre")});
    ASSERT_EQ(probe.Exit, 0) << probe.Out.toStdString();
    const QStringList lines = probe.Out.split(u'\n', Qt::SkipEmptyParts);
    // One line is expected for each name, and the lines are read by index below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("x.mcv\t") + cMcvType +
                            QStringLiteral("\tapplication-x-devavu7-pelmoravalvesizer\tDEVAVU 7.0 PelmoraValveSizer"));
    // Fields are separated by tabs and counted from 0, so 1,1 picks the type alone.
    EXPECT_EQ(lines[1].section(u'\t', 1, 1), cMcvType);
    EXPECT_EQ(lines[2].section(u'\t', 1, 1), cMreType);

    const TRun validate = RunTool(QStringLiteral("desktop-file-validate"), {Data() + QStringLiteral("/applications/devavu7.desktop")});
    EXPECT_EQ(validate.Exit, 0);
    // The tool can give hints and still end with 0, so its output has to be empty too.
    EXPECT_EQ(validate.Out.trimmed().toStdString(), "");
    EXPECT_EQ(QueryDefault(cMcvType), QStringLiteral("devavu7.desktop"));
    EXPECT_EQ(QueryDefault(cMreType), QStringLiteral("devavu7.desktop"));

    const QString entry = QString::fromUtf8(ReadAll(Data() + QStringLiteral("/applications/devavu7.desktop")));
    // The line breaks on both sides pin down the whole line: the key stands at its start and
    // nothing follows %f.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=") + FProgram + QStringLiteral(" %f\n")));
    // The types stand in the order in which the kinds were given to Open.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=") + cMcvType + u';' + cMreType + QStringLiteral(";\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("[Desktop Action Print]\nName=Print\nExec=") + FProgram +
                               QStringLiteral(" /p %f\n")));
    // update-desktop-database has seen the entry.
    EXPECT_TRUE(QString::fromUtf8(ReadAll(Data() + QStringLiteral("/applications/mimeinfo.cache")))
                    .contains(cMcvType + QStringLiteral("=aother.desktop;devavu7.desktop;")));
    // The document icon under the type's icon name, the program's under its own.
    EXPECT_EQ(ReadAll(Data() + QStringLiteral("/icons/hicolor/scalable/mimetypes/"
                                              "application-x-devavu7-pelmoravalvesizer.svg")),
              ReadAll(FProgramFolder + QStringLiteral("icons/devavu7-document.svg")));
    // The icons must be exact copies, so their bytes are compared and not just their presence.
    EXPECT_EQ(ReadAll(Data() + QStringLiteral("/icons/hicolor/scalable/apps/devavu7.svg")),
              ReadAll(FProgramFolder + QStringLiteral("icons/devavu7.svg")));
}

TEST_F(FileAssociations, WithoutTheShippedDocumentIconTheProgramIconIsUsed)
{
    QFile::remove(FProgramFolder + QStringLiteral("icons/devavu7-document.svg"));
    auto a = Open({cMcv});
    a->ActionConnectAllExecute();
    ASSERT_TRUE(a->WriteFileExt());
    const TRun probe = RunTool(QCoreApplication::applicationDirPath() + QStringLiteral("/pel_mimeprobe"),
                           {QStringLiteral("x.mcv")});
    // The third field is the icon name. It must fall back on the program's icon, as no file was
    // installed under the type's own name.
    EXPECT_EQ(probe.Out.section(u'\t', 2, 2), QStringLiteral("devavu7"));
    EXPECT_FALSE(QFileInfo::exists(Data() + QStringLiteral("/icons/hicolor/scalable/mimetypes/"
                                                           "application-x-devavu7-pelmoravalvesizer.svg")));
}

TEST_F(FileAssociations, ProgramPathsThatNeedQuotingStillGiveAValidEntry)
{
    // The names bring in a blank, quotes, a dollar sign, brackets, a backslash and a percent sign.
    // These have a meaning of their own in an Exec line and must be escaped there.
    for (const char* name : {"Pel mora/pelmora", "it's $(x86)/pel\"mora", "a\\b%c/pelmora"}) {
        SCOPED_TRACE(name);
        // Takes the part before the slash as the folder: "Pel mora/pelmora" gives "Pel mora".
        const QString folder = FDir.path() + QStringLiteral("/odd/") + QString::fromUtf8(name).section(u'/', 0, 0);
        // Overrides the fixture's program folder for this round and gives it back at the end of
        // the loop body.
        TExePathScope exe(folder);
        auto a = Open({cMcv});
        // Writes the one kind directly, with no tick and no OK.
        ASSERT_TRUE(a->RepairFileExt(ckTez));
        const TRun validate =
            RunTool(QStringLiteral("desktop-file-validate"), {Data() + QStringLiteral("/applications/devavu7.desktop")});
        EXPECT_EQ(validate.Exit, 0) << validate.Out.toStdString();
        EXPECT_EQ(validate.Out.trimmed().toStdString(), "");
    }
}

TEST_F(FileAssociations, FoldersBelowARegularFileDisableEverythingAndOkWritesNothing)
{
    // A regular file named .local keeps .local/share from being created, whatever rights the user
    // has.
    WriteAll(FDir.path() + QStringLiteral("/home/.local"), "a file where a folder belongs\n");
    auto a = Open();
    EXPECT_FALSE(a->CanModifyFileExtensions());
    for (const TFileExtEntry& e : a->Entries()) EXPECT_FALSE(e.Enabled);
    EXPECT_FALSE(a->ActionConnectAllEnabled());
    EXPECT_FALSE(a->ActionConnectFreeEnabled());
    EXPECT_FALSE(a->ActionDisconnectAllEnabled());
    // The action is disabled, but calling it directly must not tick anything either.
    a->ActionConnectAllExecute();
    for (const TFileExtEntry& e : a->Entries()) EXPECT_FALSE(e.Checked);
    EXPECT_FALSE(a->SetChecked(0, true));

    // Taken after the calls above, so it shows what the refused OK does: not even an empty folder
    // may appear.
    const auto before = Tree(FDir.path());
    EXPECT_FALSE(a->WriteFileExt());
    EXPECT_EQ(Tree(FDir.path()), before);

    // The configuration folder alone below a file is enough.
    QFile::remove(FDir.path() + QStringLiteral("/home/.local"));
    // The first obstacle is removed before this one is put up, so the result rests on the
    // configuration folder alone.
    WriteAll(FDir.path() + QStringLiteral("/home/.config"), "x\n");
    EXPECT_FALSE(Open()->CanModifyFileExtensions());
}

TEST_F(FileAssociations, ReadingThePageNeverCreatesAFile)
{
    InstallForeignApp(QStringLiteral("aother.desktop"));
    WriteAll(MimeApps(), "[Default Applications]\napplication/x-devavu7-regression=other.desktop\n");
    const auto before = Tree(FDir.path());
    auto a = Open();
    EXPECT_TRUE(a->CanModifyFileExtensions());
    // The three selections change ticks in memory. Writing is left to WriteFileExt, which this
    // test does not call.
    a->SelectAllFreeExtensions();
    a->SelectAllExtensions();
    a->UnselectAllExtensions();
    EXPECT_EQ(Tree(FDir.path()), before);
}

TEST_F(FileAssociations, AMissingToolIsReportedOnceAndTheRestIsStillWritten)
{
    // Only update-mime-database on the search path.
    const QString tools = FDir.path() + QStringLiteral("/tools");
    QDir().mkpath(tools);
    // The tool has to be looked up while the real search path is still in force, as the new one
    // will hold nothing but this link.
    QFile::link(QStandardPaths::findExecutable(QStringLiteral("update-mime-database")),
                tools + QStringLiteral("/update-mime-database"));
    const QByteArray path = tools.toLocal8Bit();
    EnvVarScope pathScope("PATH", &path);
    // The environment lives through both rounds, while each round has its own TFileAssociations.
    // One message in total therefore means that the second object does not report again.
    TXdgFileAssocEnvironment environment;
    for (int round = 0; round < 2; ++round) {
        TFileAssociations a(environment, [] { return std::vector<TAssocKind>{cMcv}; });
        a.ReadFileExt();
        a.ActionConnectAllExecute();
        ASSERT_TRUE(a.WriteFileExt());
    }
    const auto messages = FUi.MessageCalls();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message.DlgType, mtWarning);
    EXPECT_TRUE(messages[0].Message.Msg.contains(QStringLiteral("update-desktop-database")));
    // The line in mimeapps.list is there although the search path holds no xdg-mime.
    EXPECT_EQ(MimeAppsDefault(ReadAll(MimeApps()), cMcvType), QStringLiteral("devavu7.desktop"));
    EXPECT_TRUE(QFileInfo::exists(Data() + QStringLiteral("/applications/devavu7.desktop")));
    // This cache is made by update-mime-database, so the one tool that was found has run.
    EXPECT_TRUE(QFileInfo::exists(Data() + QStringLiteral("/mime/mime.cache")));
}

TEST_F(FileAssociations, AKindThatCannotBeWrittenStopsTheNextOkButTheOthersAreStillWrittenAndNoToolRuns)
{
    auto a = Open();
    a->ActionConnectAllExecute();
    // The folder appears after the page was read, in place of the second kind's package.
    QDir().mkpath(Data() + QStringLiteral("/mime/packages/devavu7-regression.xml"));
    // Still true although one kind failed: OK was carried out for the others. The failure shows in
    // the message and in the page being locked from then on.
    ASSERT_TRUE(a->WriteFileExt());
    EXPECT_FALSE(a->CanModifyFileExtensions());
    EXPECT_FALSE(a->ActionConnectAllEnabled());
    const QByteArray apps = ReadAll(MimeApps());
    EXPECT_EQ(MimeAppsDefault(apps, cMcvType), QStringLiteral("devavu7.desktop"));
    // Starts as true, so the function itself has to report that there is no line for the type.
    bool present = true;
    MimeAppsDefault(apps, cMreType, &present);
    EXPECT_FALSE(present);
    // These two caches are made by the desktop tools; that both are missing shows that neither
    // tool has run.
    EXPECT_FALSE(QFileInfo::exists(Data() + QStringLiteral("/mime/mime.cache")));
    EXPECT_FALSE(QFileInfo::exists(Data() + QStringLiteral("/applications/mimeinfo.cache")));
    const auto messages = FUi.MessageCalls();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message.DlgType, mtError);
    EXPECT_FALSE(a->WriteFileExt());
}

TEST_F(FileAssociations, AFailingListOfKindsLeavesAnEmptyListThatCannotWrite)
{
    // The return type is written out because the body does nothing but throw, and it would
    // otherwise be taken as void.
    TFileAssociations a(ProgramFileAssocEnvironment(),
                        []() -> std::vector<TAssocKind> { throw EMxException(QStringLiteral("no kinds")); });
    // The exception must not get out of ReadFileExt. What remains is an empty list, which may not
    // be written as if all kinds had been removed.
    a.ReadFileExt();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_FALSE(a.CanModifyFileExtensions());
    EXPECT_FALSE(a.WriteFileExt());
}

TEST_F(FileAssociations, AMimeAppsListThatCannotBeReadIsNeverWrittenOver)
{
    // A folder in place of the file: nothing we may replace.
    QDir().mkpath(MimeApps());
    auto a = Open({cMcv});
    EXPECT_FALSE(a->CanModifyFileExtensions());
    EXPECT_FALSE(a->WriteFileExt());
    // The folder is still there, so the refused OK has not replaced it.
    EXPECT_TRUE(QFileInfo(MimeApps()).isDir());
}

// A document class as a calculation kind registers it.
class TTestValveDocument : public TSuperCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TTestValveDocument(TObject* owner = nullptr) : TSuperCalcModule(owner)
    {
        // AddPart takes ownership and returns the part for further use. It is made the main module
        // before Init and AfterCreate run, so both find it in place.
        auto* main = AddPart(std::make_unique<TMainCalcModule>(this));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("MCV"); }
    QString GetModuleId() const override { return QStringLiteral("PelmoraValveSizer"); }
    QString ModuleDescription() const override { return QString(); }
    QString Va4FileName() const override { return QString(); }
};

// The class is registered under this text and not under its C++ name, and "TSCMTez" is what comes
// out as the kind ckTez.
MX_DEFINE_CREATABLE_CLASS(TTestValveDocument, "TSCMTez", TSuperCalcModule)

// A kind without documents of its own.
class TTestPackingDocument : public TTestValveDocument
{
    MX_DECLARE_CLASS()
public:
    using TTestValveDocument::TTestValveDocument;
    // An empty extension is what keeps this class off the list of kinds: it is registered like the
    // other one but has no files to associate.
    QString FileExtension() const override { return QString(); }
    QString GetModuleId() const override { return QStringLiteral("BraskPackung"); }
};

MX_DEFINE_CREATABLE_CLASS(TTestPackingDocument, "TSCMBraskPak", TTestValveDocument)

TEST(RegisteredDocumentKinds, OneRegisteredDocumentClassGivesOneKindWithItsExtensionAndModuleName)
{
    RegisterClass(TTestValveDocument::StaticClassInfo());
    RegisterClass(TTestPackingDocument::StaticClassInfo());
    const std::vector<TAssocKind> kinds = RegisteredDocumentKinds();
    // Both classes are removed before the first check, as a failing ASSERT leaves the test at once
    // and would keep them registered for the tests that follow.
    UnRegisterClass(TTestPackingDocument::StaticClassInfo());
    UnRegisterClass(TTestValveDocument::StaticClassInfo());
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].Kind, ckTez);
    EXPECT_EQ(kinds[0].ModuleId, QStringLiteral("PelmoraValveSizer"));
    // The test class gives no module name of its own, and its id is expected in that place.
    EXPECT_EQ(kinds[0].ModuleName, QStringLiteral("PelmoraValveSizer"));
    EXPECT_EQ(kinds[0].Extension, QStringLiteral("MCV"));
    // The list is made anew at each call, so it is empty once the classes are gone.
    EXPECT_TRUE(RegisteredDocumentKinds().empty());
}

TEST_F(FileAssociations, TheProgramsWayListsTheRegisteredDocumentClassAndAssociatesIt)
{
    RegisterClass(TTestValveDocument::StaticClassInfo());
    TFileAssociations a(ProgramFileAssocEnvironment(), RegisteredDocumentKinds);
    a.ReadFileExt();
    // The kinds are fetched while the page is read. The class can go before OK, because writing
    // works on the entries already listed.
    UnRegisterClass(TTestValveDocument::StaticClassInfo());
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a.Entry(0).Text, QStringLiteral("PelmoraValveSizer (*.MCV)"));
    a.ActionConnectAllExecute();
    ASSERT_TRUE(a.WriteFileExt());
    EXPECT_EQ(QueryDefault(cMcvType), QStringLiteral("devavu7.desktop"));
}

// Uses no fixture and installs no dictionary, so the texts come out as they stand in the program.
TEST(FileAssociationTexts, ThePageSpeaksGermanUntilADictionaryIsInstalled)
{
    EXPECT_EQ(TFileAssociations::PageCaption(), QStringLiteral("Dateierweiterungen"));
    EXPECT_EQ(TFileAssociations::ExplanationText(),
              QStringLiteral("Hier koennen Sie festlegen, welche Dateien mit DEVAVU verknuepft werden. Sind Sie "
                             "sich nicht sicher, waehlen Sie [Alle Freien] und bestaetigen Sie mit OK."));
    EXPECT_EQ(TFileAssociations::ActionConnectAllCaption(), QStringLiteral("Alle verknuepfen"));
    EXPECT_EQ(TFileAssociations::ActionConnectFreeCaption(), QStringLiteral("Alle Freien verknuepfen"));
    EXPECT_EQ(TFileAssociations::ActionDisconnectAllCaption(), QStringLiteral("Alle aufheben"));
}

TEST(FileAssociationTexts, TheShippedDictionaryTranslatesThePageIntoEnglish)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    dict.SetFileName(QStringLiteral(PEL_SOURCE_DATA_DIR "/devavu.mld"));
    // Ends the test when the dictionary cannot be opened, before it is installed for the whole
    // program.
    ASSERT_NO_THROW(dict.Open());
    // Here English is column 2 of the dictionary, whereas the edition's tests pass 1 to
    // SetLanguageNo for English.
    dict.SetLanguage(2);
    SetKelDictionary(&dict);
    EXPECT_EQ(TFileAssociations::PageCaption(), QStringLiteral("File extensions"));
    EXPECT_EQ(TFileAssociations::ExplanationText(),
              QStringLiteral("Here you can choose which files are associated with DEVAVU. If you are not sure, "
                             "choose [All free] and confirm with OK."));
    EXPECT_EQ(TFileAssociations::ActionConnectAllCaption(), QStringLiteral("Associate all"));
    EXPECT_EQ(TFileAssociations::ActionConnectFreeCaption(), QStringLiteral("Associate all free"));
    EXPECT_EQ(TFileAssociations::ActionDisconnectAllCaption(), QStringLiteral("Remove all"));
    // The placeholder %1 must survive the translation, or the message would lose the detail filled
    // in there.
    EXPECT_EQ(Translate("Die Dateizuordnungen konnten nicht geschrieben werden: %1"),
              QStringLiteral("The file associations could not be written: %1"));
    // The installed pointer leads to a local object, so it must be cleared before that goes out of
    // scope. The checks above are EXPECTs, which do not leave the test early and skip this line.
    SetKelDictionary(nullptr);
}

} // namespace
