/*
 * Runs TMainOptions against a throwaway settings store, covering defaults, machine presets,
 * saving, template folders, page formats, notifications and the global instance. The fixture
 * redirects the user data folder and presets the template path before a test body starts, so an
 * options object built in the body already sees both. The saving tests write through one object
 * with SaveToReg and read through a second one with LoadFromReg, which shows that a value passed
 * through the store and not just through memory. The look and toolbar handlers are static and
 * outlive an options object, so the fixture clears them.
 */
#include "SettingsSandbox.h"

#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/PageFormat.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Ends in a slash because the tests append the bare property name to it to form a full key.
const QString cSection = QStringLiteral("Software/Zavevaz GmbH/DEVAVU 7.0/MainOptions/");

class MainOptionsTest : public testing::Test
{
protected:
    MainOptionsTest()
    {
        // Kept before the next line overwrites it; the variable belongs to the whole process, so
        // later tests would otherwise inherit a folder of this sandbox.
        FOldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", (FSandbox.Root() + QStringLiteral("/data")).toLocal8Bit());
        FPublic = FSandbox.Root() + QStringLiteral("/public/");
        QDir().mkpath(FPublic);
        // Presets the machine value, not the user's, so the folder acts as a default and SaveToReg
        // has no reason to store it for the user.
        FSandbox.SetMachineValue(cSection + QStringLiteral("TemplatesPath"), FPublic);
    }
    ~MainOptionsTest() override
    {
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so both
        // cases end up unset here.
        if (FOldData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", FOldData);
        // A handler may capture locals of the test body by reference, as in
        // ChangesMenuStyleAndToolBars. Left installed, it would be called with references to
        // variables that are gone.
        TMainOptions::SetLookAndFeelHandler({});
        TMainOptions::SetRestoreToolBarsHandler({});
    }
    // Looks in the user's values only: a machine preset of the same name does not count as stored.
    bool Stored(const char* name) const { return FSandbox.UserHas(cSection + QString::fromLatin1(name)); }
    QString PrivateFolder() const
    {
        // Must match the private folder TMainOptions derives from XDG_DATA_HOME, closing slash
        // included, since the two are compared as text. The fixture does not create this folder.
        return FSandbox.Root() + QStringLiteral("/data/Zavevaz GmbH/DEVAVU 7.0/Templates/");
    }
    // Creates the file empty, or truncates an existing one. A failed ASSERT_TRUE leaves only this
    // function: the test is marked as failed, but its body goes on.
    static void Touch(const QString& file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Declared first so that it is built before the constructor body asks for Root() and destroyed
    // after the other members.
    TSettingsSandbox FSandbox;
    QByteArray FOldData;
    QString FPublic;
};

// Goes through the published property table, so a test using it also proves that the name is
// published. An unknown name is reported as a failure and yields a default value instead of a null
// dereference.
TPropValue Value(const TMainOptions& o, const char* name)
{
    const TPropInfo* p = o.PublishedProperties().Find(QString::fromLatin1(name));
    EXPECT_NE(p, nullptr) << name;
    return p ? p->Get(o) : TPropValue{};
}

TEST_F(MainOptionsTest, EveryDefault)
{
    // LoadFromReg is not called on purpose: the values are those of a newly built object. The
    // machine preset for TemplatesPath shows up even so.
    TMainOptions o;
    const std::pair<const char*, qint64> ordinals[] = {{"EditBgColorMissing", 0xCCFFFF},
                                                       {"EditBgColorNormal", 0xFFFFFF},
                                                       {"EditBgColorFocus", 0xAFDFFF},
                                                       {"EditBgColorCalc", clBtnFace},
                                                       {"EditBgColorCalcFocus", clBtnFace},
                                                       {"EditBgColorDisabled", clBtnFace},
                                                       {"EditBgColorImportant", clBtnFace},
                                                       {"EditTxColorMissing", 0},
                                                       {"EditTxColorNormal", 0},
                                                       {"EditTxColorFocus", 0},
                                                       {"EditTxColorCalc", 0},
                                                       {"EditTxColorCalcFocus", 0},
                                                       {"EditTxColorDisabled", 0},
                                                       {"EditTxColorImportant", 0xFF0000},
                                                       {"WantImportant", 1},
                                                       {"WantMissing", 1},
                                                       {"BoldUnits", 1},
                                                       {"ShowRecentItemsFirst", 1},
                                                       {"ShowAddDatas", 1},
                                                       {"OldFileWarning", 1},
                                                       {"PDFLock", 1},
                                                       {"PDF4compatible", 0},
                                                       {"FileHistoryCount", 12},
                                                       {"UndoCount", 20},
                                                       {"MenuStyle", 5},
                                                       {"TrayIcon", 1},
                                                       {"OnlyOneDefaultADS", 1},
                                                       {"UseDefaultDBPath", 1},
                                                       {"HideAddDatas", 0},
                                                       {"RecentUnitCount", 7},
                                                       {"ExpStep", 3},
                                                       {"ScrollMouseMode", smmReturn}};
    // Flags, colours, counts and the scroll mode all travel as qint64. A property held as another
    // type would make std::get throw and fail the test.
    for (const auto& [name, v] : ordinals) EXPECT_EQ(std::get<qint64>(Value(o, name)), v) << name;
    const std::pair<const char*, const char*> texts[] = {{"UnitScheme", "SI:public"},
                                                         {"SigniScheme", "Standard:public"},
                                                         {"DefaultAddDataScheme", "Tag:public"},
                                                         {"FlowElementDefScheme", "Standard:public"},
                                                         {"DefaultDBPath", ""},
                                                         {"MaterialsDBPath", ""},
                                                         {"PumpMotorDBPath", ""}};
    for (const auto& [name, v] : texts)
        EXPECT_EQ(std::get<QString>(Value(o, name)), QString::fromLatin1(v)) << name;
    EXPECT_TRUE(o.DefaultAddDataSchemes().isEmpty());
    EXPECT_TRUE(o.DefaultTemplates().isEmpty());
    EXPECT_EQ(o.PageFormatList(), DefaultPageFormats());
    // The built-in formats take the indexes 0 to 13, so "Screen" is last and a format appended by
    // the user gets 14. Each entry is a name and two numbers, separated by semicolons.
    EXPECT_EQ(o.PageFormatList().size(), 14);
    EXPECT_EQ(o.PageFormatList()[13], QStringLiteral("Screen;165100;131500"));
    EXPECT_EQ(o.TemplatesPath(), FPublic); // the machine preset
    EXPECT_EQ(o.InfoTemplatesPath(), GetExePath() + QStringLiteral("InfoTemplates/"));
    EXPECT_EQ(o.PublicTemplatePath(), FPublic);
    EXPECT_EQ(o.PrivateTemplatePath(), PrivateFolder());
    // Nothing in the fixture makes this folder, so finding it proves that the options object
    // created it.
    EXPECT_TRUE(QFileInfo(PrivateFolder()).isDir());
    EXPECT_EQ(o.Section(), QStringLiteral("MainOptions"));
    EXPECT_TRUE(o.Key().isEmpty());
}

TEST_F(MainOptionsTest, FolderDefaultsWithoutPresets)
{
    // Blanks the fixture's preset before the object is built, since a new object already takes the
    // preset into account. The path then falls back to the folder below the program.
    FSandbox.SetMachineValue(cSection + QStringLiteral("TemplatesPath"), QString());
    TMainOptions o;
    EXPECT_EQ(o.TemplatesPath(), GetExePath() + QStringLiteral("Templates/"));
    EXPECT_EQ(o.PublicTemplatePath(), GetExePath() + QStringLiteral("Templates/"));
}

TEST_F(MainOptionsTest, SchemesFromMachinePresetThenTheUsersOwn)
{
    {
        // No preset for the scheme exists yet, so loading leaves the built-in default. The scope
        // ends this object before the preset is set.
        TMainOptions o;
        o.LoadFromReg();
        EXPECT_EQ(o.UnitScheme(), QStringLiteral("SI:public"));
    }
    FSandbox.SetMachineValue(cSection + QStringLiteral("UnitScheme"), QStringLiteral("US:public"));
    TMainOptions o;
    o.LoadFromReg();
    EXPECT_EQ(o.UnitScheme(), QStringLiteral("US:public"));
    o.SaveToReg();
    EXPECT_FALSE(Stored("UnitScheme")); // equal to its default, the preset
    // Differs from the preset, so this time it is written, and on loading the user's value wins
    // over the machine's. A preset copied into the user's values would in the same way hide later
    // changes of the preset.
    o.SetUnitScheme(QStringLiteral("Mine:private"));
    o.SaveToReg();
    TMainOptions r;
    r.LoadFromReg();
    EXPECT_EQ(r.UnitScheme(), QStringLiteral("Mine:private"));
}

TEST_F(MainOptionsTest, RoundTripStoresOnlyChanges)
{
    TMainOptions o;
    o.SaveToReg();
    // Saving untouched options must not even create the section, not merely leave it empty.
    EXPECT_FALSE(SectionExists(QStringLiteral("MainOptions")));

    o.SetEditBgColorCalc(0x123456);
    o.SetWantMissing(false);
    o.SetUndoCount(99);
    o.SetScrollMouseMode(smmTab);
    // Switched off so that the folder set below for the control valves is the one its getter
    // reports; with the common folder on, the getter returns DefaultDBPath.
    o.SetUseDefaultDBPath(false);
    o.SetDefaultDBPath(QStringLiteral("/db/common"));
    o.SetControlValvesDBPath(QStringLiteral("/db/cv"));
    // Needed for the per-kind scheme set next to be the one read back: while the single default is
    // on, GetADefaultAddDataScheme with false ignores the entries per kind.
    o.SetOnlyOneDefaultADS(false);
    o.SetADefaultAddDataScheme(QStringLiteral("TSuperCalcSizing"), QStringLiteral("Plant"), true);
    o.SetADefaultTemplate(QStringLiteral("TSuperCalcSizing"), QStringLiteral("Standard"), false);
    QStringList formats = o.PageFormatList();
    formats.append(QStringLiteral("Mine;100000;200000"));
    o.SetPageFormatList(formats);
    o.SaveToReg();
    for (const char* n : {"EditBgColorCalc", "WantMissing", "UndoCount", "ScrollMouseMode",
                          "ControlValvesDBPath", "DefaultAddDataSchemes", "PageFormatList"})
        EXPECT_TRUE(Stored(n)) << n;
    // Besides untouched values, this covers the public and private template paths, which hold a
    // folder at this point and still must not be written.
    for (const char* n : {"EditBgColorNormal", "WantImportant", "FileHistoryCount", "UnitScheme", "MenuStyle",
                          "ShowAddDatas", "MaterialsDBPath", "PublicTemplatePath", "PrivateTemplatePath"})
        EXPECT_FALSE(Stored(n)) << n;

    TMainOptions r;
    r.LoadFromReg();
    // Compares by way of the property table, so a property published later is checked here without
    // a change to the test.
    for (const TPropInfo& p : o.PublishedProperties().Props())
        EXPECT_TRUE(p.Get(r) == p.Get(o)) << p.Name.toStdString();
    // The entry has the form "TSuperCalcSizing=Plant:private". The getter returns just "Plant",
    // and the suffix answers GetDefAddDataIsPrivate.
    EXPECT_EQ(r.GetADefaultAddDataScheme(QStringLiteral("TSuperCalcSizing"), false), QStringLiteral("Plant"));
    EXPECT_TRUE(r.GetDefAddDataIsPrivate(QStringLiteral("TSuperCalcSizing")));
    EXPECT_EQ(r.GetADefaultTemplate(QStringLiteral("TSuperCalcSizing")), QStringLiteral("Standard"));
    EXPECT_EQ(r.PFGetIndex(QStringLiteral("Mine")), 14);
}

TEST_F(MainOptionsTest, DatabaseFoldersFollowTheCommonFolderWithoutLosingTheirOwn)
{
    TMainOptions o;
    o.SetUseDefaultDBPath(false);
    // Set while the common folder is off, then hidden by switching it on. From there on each
    // database getter answers with the common folder, even for materials, which never had a folder
    // of its own.
    o.SetControlValvesDBPath(QStringLiteral("/own/cv"));
    o.SetUseDefaultDBPath(true);
    o.SetDefaultDBPath(QStringLiteral("/common"));
    EXPECT_EQ(o.ControlValvesDBPath(), QStringLiteral("/common"));
    EXPECT_EQ(o.MaterialsDBPath(), QStringLiteral("/common"));
    // Saved while the common folder hides the own one. Storing what the getter returns would write
    // "/common" and lose "/own/cv"; the reloaded object shows that the own value was stored.
    o.SaveToReg();
    TMainOptions r;
    r.LoadFromReg();
    r.SetUseDefaultDBPath(false);
    EXPECT_EQ(r.ControlValvesDBPath(), QStringLiteral("/own/cv"));
    // Must be empty again: the common folder is only shown in place of the own one and never
    // copied into it.
    EXPECT_TRUE(r.MaterialsDBPath().isEmpty());
}

TEST_F(MainOptionsTest, PerKindDefaults)
{
    TMainOptions o;
    const QString sizing = CalcSCMName(ckSizing);
    // With the single default on, both kinds answer from DefaultAddDataScheme: "Tag:public" gives
    // the name "Tag" and not private.
    EXPECT_EQ(o.GetADefaultAddDataScheme(sizing, false), QStringLiteral("Tag"));
    EXPECT_EQ(o.GetADefaultAddDataScheme(CalcSCMName(ckTez), false), QStringLiteral("Tag"));
    EXPECT_FALSE(o.GetDefAddDataIsPrivate(sizing));

    o.SetOnlyOneDefaultADS(false);
    // An empty name is a choice of its own, "no scheme". The entry stays as the name followed by
    // "=", without a suffix, so the private flag passed here is dropped and the getter returns
    // empty instead of falling back to "Tag".
    o.SetADefaultAddDataScheme(sizing, QString(), true);
    EXPECT_EQ(o.DefaultAddDataSchemes(), QStringList{sizing + u'='});
    EXPECT_FALSE(o.GetDefAddDataIsPrivate(sizing));
    EXPECT_TRUE(o.GetADefaultAddDataScheme(sizing, false).isEmpty());
    o.SetADefaultAddDataScheme(sizing, QStringLiteral("Mine"), true);
    EXPECT_EQ(o.DefaultAddDataSchemes(), QStringList{sizing + QStringLiteral("=Mine:private")});
    EXPECT_TRUE(o.GetDefAddDataIsPrivate(sizing));
    // IgnoreOnlyOne reaches the per-kind entry while the one default is on.
    o.SetOnlyOneDefaultADS(true);
    EXPECT_EQ(o.GetADefaultAddDataScheme(sizing, true), QStringLiteral("Mine"));

    // Templates are kept per kind even though OnlyOneDefaultADS is on at this point: that switch
    // governs the additional data schemes only, and the other kind still has no template.
    o.SetADefaultTemplate(sizing, QStringLiteral("T1"), true);
    EXPECT_EQ(o.GetADefaultTemplate(sizing), QStringLiteral("T1"));
    EXPECT_TRUE(o.GetTempIsPrivate(sizing));
    EXPECT_EQ(o.GetDefTempPath(sizing), o.PrivateTemplatePath());
    // The last argument alone picks the folder: false gives the public one although the default
    // template of this kind is private. The name is folder, then "T1", a dot and the extension.
    EXPECT_EQ(o.BuildTemplateFN(QStringLiteral("T1"), QStringLiteral("tpl"), false),
              FPublic + QStringLiteral("T1.tpl"));
    EXPECT_TRUE(o.GetADefaultTemplate(CalcSCMName(ckTez)).isEmpty());
}

TEST_F(MainOptionsTest, OlderPlainSchemeListLoadsAsClassLines)
{
    QStringList old;
    // The older form holds schemes without class names, so the position is all that ties an entry
    // to a kind. 30 entries are more than are taken over.
    for (int i = 0; i < 30; ++i) old.append(QStringLiteral("S%1:public").arg(i));
    FSandbox.SetUserValue(cSection + QStringLiteral("DefaultAddDataSchemes"), old.join(u'|'));
    TMainOptions o;
    o.LoadFromReg();
    // Entries 0 to 23 become lines of the form class=scheme, and S24 to S29 are dropped. ASSERT is
    // needed because index 23 is read below.
    ASSERT_EQ(o.DefaultAddDataSchemes().size(), 24);
    EXPECT_EQ(o.DefaultAddDataSchemes()[0], CalcSCMName(0) + QStringLiteral("=S0:public"));
    EXPECT_EQ(o.DefaultAddDataSchemes()[23], CalcSCMName(23) + QStringLiteral("=S23:public"));
}

TEST_F(MainOptionsTest, PageFormats)
{
    TMainOptions o;
    EXPECT_EQ(o.PFGetIndex(QStringLiteral("DIN A4")), 4);
    EXPECT_EQ(o.PFGetIndex(QStringLiteral("Screen")), 13);
    // The whole name must match: "DIN A" is the beginning of several entries but gives -1.
    EXPECT_EQ(o.PFGetIndex(QStringLiteral("DIN A")), -1);
    // The name is the text before the first semicolon; a text without one has no name and gives an
    // empty string.
    EXPECT_EQ(PFGetName(QStringLiteral("11 x 17;279400;431700")), QStringLiteral("11 x 17"));
    EXPECT_EQ(PFGetName(QStringLiteral("plain")), QString());
    // An empty list is accepted as it is and not replaced by the built-in formats; only
    // ResetPageFormatList brings those back.
    o.SetPageFormatList({});
    EXPECT_EQ(o.PFGetIndex(QStringLiteral("DIN A4")), -1);
    o.ResetPageFormatList();
    EXPECT_EQ(o.PFGetIndex(QStringLiteral("DIN A4")), 4);
}

// Root may write anywhere, but nobody can make a folder below a regular file.
TEST_F(MainOptionsTest, FolderWithoutWritePermissionGivesNone)
{
    const QString blocker = FSandbox.Root() + QStringLiteral("/blocker");
    // The blocker is a regular file, so a path that treats it as a folder cannot be created,
    // whatever rights the user has.
    Touch(blocker);
    const QString folder = blocker + QStringLiteral("/Templates/");
    const TFilePermissions p = InitPermissions(folder);
    EXPECT_FALSE(p.CanReadDir);
    EXPECT_FALSE(p.CanRead);
    EXPECT_FALSE(p.CanWrite);
    EXPECT_FALSE(p.CanCreate);
    EXPECT_FALSE(p.CanRename);
    EXPECT_FALSE(p.CanDelete);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("TempFile.tmp")));

    FSandbox.SetMachineValue(cSection + QStringLiteral("TemplatesPath"), folder);
    TMainOptions o;
    // An unusable folder is still kept as the path. Only the permissions tell, and a bad public
    // folder leaves the private ones untouched.
    EXPECT_EQ(o.PublicTemplatePath(), folder);
    EXPECT_EQ(o.PermissionsPublic(), TFilePermissions{});
    EXPECT_TRUE(o.PermissionsPrivate().CanWrite);
}

TEST_F(MainOptionsTest, WritableFoldersAreProbedWithoutLeftovers)
{
    const TFilePermissions all{true, true, true, true, true, true};
    // All six rights must be found even where there is no file to try them on.
    EXPECT_EQ(InitPermissions(FPublic), all); // empty
    EXPECT_FALSE(QFileInfo::exists(FPublic + QStringLiteral("TempFile.tmp")));
    Touch(FPublic + QStringLiteral("Plant.ads"));
    EXPECT_EQ(InitPermissions(FPublic), all);
    // A probe file left behind by an earlier run is cleaned up.
    Touch(FPublic + QStringLiteral("TempFile.tmp"));
    EXPECT_EQ(InitPermissions(FPublic), all);
    EXPECT_FALSE(QFileInfo::exists(FPublic + QStringLiteral("TempFile.tmp")));
    // A second probe name is checked too, so that neither of them stays behind next to the user's
    // files.
    EXPECT_FALSE(QFileInfo::exists(FPublic + QStringLiteral("TempFile.tmp1")));
    EXPECT_TRUE(QFileInfo::exists(FPublic + QStringLiteral("Plant.ads")));
}

// The probes touch the template folders only: a folder not yet known is not the working directory.
TEST_F(MainOptionsTest, TheProbesLeaveTheWorkingDirectoryAlone)
{
    const QString work = FSandbox.Root() + QStringLiteral("/work");
    QDir().mkpath(work);
    const QString before = QDir::currentPath();
    // Must stop the test on failure, since the checks below would otherwise look at a folder that
    // was never the working directory.
    ASSERT_TRUE(QDir::setCurrent(work));
    const QDateTime changed = QFileInfo(work).fileTime(QFileDevice::FileModificationTime);
    // An empty path and a relative one both yield no rights at all. Resolved against the working
    // directory, either would put probe files there.
    EXPECT_EQ(InitPermissions(QString()), TFilePermissions{});
    EXPECT_EQ(InitPermissions(QStringLiteral("Templates/")), TFilePermissions{});
    {
        // The path setters get the same empty value, and the scope ends the object before the
        // folder is inspected.
        TMainOptions o;
        o.SetPrivateTemplatePath(QString());
        o.SetPublicTemplatePath(QString());
    }
    // Restored before the checks, because the working directory is shared by the whole process and
    // the sandbox is removed later.
    QDir::setCurrent(before);
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    // Root may write anywhere: a probe made and removed again still shows in the folder's time.
    EXPECT_EQ(QFileInfo(work).fileTime(QFileDevice::FileModificationTime), changed);
}

TEST_F(MainOptionsTest, SchemeListsPublicFirst)
{
    TMainOptions o;
    // Made before "A" so that the order of creation cannot pass for the sorted order expected
    // below.
    Touch(FPublic + QStringLiteral("b.ads"));
    Touch(FPublic + QStringLiteral("A.ads"));
    Touch(FPublic + QStringLiteral("other.uns"));
    Touch(o.PrivateTemplatePath() + QStringLiteral("mine.ads"));
    // The first number picks the folders: 0 both, 1 private, 2 public. The second picks the form:
    // 0 adds ":public" or ":private", 1 gives the caption with "(Privat)", 2 the bare name. Files
    // with another extension are left out.
    EXPECT_EQ(o.GetSchemes(QStringLiteral("ads"), 0, 0),
              (QStringList{"A:public", "b:public", "mine:private"}));
    EXPECT_EQ(o.GetSchemes(QStringLiteral("ads"), 1, 1), (QStringList{"mine (Privat)"}));
    EXPECT_EQ(o.GetSchemes(QStringLiteral("ads"), 2, 2), (QStringList{"A", "b"}));
    // Here the names keep their extension. The flag adds the full path, and the number picks the
    // folders as in GetSchemes.
    EXPECT_EQ(o.GetSchemeFileNames(QStringLiteral("ads"), false, 0),
              (QStringList{"A.ads", "b.ads", "mine.ads"}));
    EXPECT_EQ(o.GetSchemeFileNames(QStringLiteral("ads"), true, 1),
              (QStringList{o.PrivateTemplatePath() + QStringLiteral("mine.ads")}));
}

TEST_F(MainOptionsTest, ChangesMenuStyleAndToolBars)
{
    TMainOptions o;
    std::vector<TLookAndFeel> applied;
    TMainOptions::SetLookAndFeelHandler([&](const TLookAndFeel& l) { applied.push_back(l); });
    int heard = 0;
    o.OnChange().Add([&](TObject*) { ++heard; });
    o.SetMenuStyle(5); // unchanged: silent
    EXPECT_EQ(heard, 0);
    // A real change, from the default 5 to 2, calls the look handler once and the listeners once.
    o.SetMenuStyle(2);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FALSE(applied[0].NativeStyle);
    EXPECT_EQ(applied[0].Kind, lfkUltraFlat);
    o.SetShowAddDatas(false);
    // The getter still answers true after false was set, yet the listeners are told: heard goes
    // from 1 to 2.
    EXPECT_TRUE(o.ShowAddDatas());
    EXPECT_EQ(heard, 2);

    // Styles 3 and 5 both mean the native look with the kind left unchanged, so the default style
    // 5 is native.
    const std::pair<int, TLookAndFeel> styles[] = {{0, {false, lfkFlat}},       {1, {false, lfkStandard}},
                                                   {2, {false, lfkUltraFlat}},  {3, {true, lfkUnchanged}},
                                                   {4, {false, lfkOffice2003}}, {5, {true, lfkUnchanged}}};
    for (const auto& [style, look] : styles) {
        EXPECT_EQ(LookAndFeelOfMenuStyle(style).NativeStyle, look.NativeStyle) << style;
        EXPECT_EQ(LookAndFeelOfMenuStyle(style).Kind, look.Kind) << style;
    }

    int restored = 0;
    TMainOptions::SetRestoreToolBarsHandler([&] { ++restored; });
    o.SetDefaultToolBars(true);
    o.SetDefaultToolBars(false);
    // Only true restores the toolbars, but both calls notify, which takes heard from 2 to 4.
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(heard, 4);
}

TEST_F(MainOptionsTest, TheGlobalOptionsLoadOnceAndSaveAtTheEnd)
{
    // Must be in the store before the first call of MainOptions(), which creates the object and
    // loads it; later calls return the same object.
    FSandbox.SetUserValue(cSection + QStringLiteral("UndoCount"), 33);
    TMainOptions& o = MainOptions();
    EXPECT_EQ(o.UndoCount(), 33);
    EXPECT_EQ(&MainOptions(), &o);
    o.SetFileHistoryCount(4);
    FreeMainOptions();
    // Read from the store because the reference o is no longer valid after FreeMainOptions, which
    // saves before it drops the object.
    EXPECT_EQ(FSandbox.UserValue(cSection + QStringLiteral("FileHistoryCount")).toInt(), 4);
    EXPECT_EQ(MainOptions().FileHistoryCount(), 4); // made and loaded again
    // Drops the second instance as well; otherwise it would outlive this sandbox and carry its
    // values into whatever calls MainOptions() next.
    FreeMainOptions();
}

} // namespace
