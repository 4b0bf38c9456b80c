// Writing the valve of the valve-data document into a copy of the shipped valve database, all or nothing.

#include "dbdialogs/tests/ValveDataTestEnv.h"

#include "databases/loading/DataBaseModule.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/uLocaleSettings.h"
#include "foundation/tables/TableFileSet.h"
#include "foundation/text/StrFuncFiles.h"
#include "testsupport/KillChild.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <map>
#include <set>

namespace {

const QString cDuplicate = QStringLiteral("Ein Ventil mit diesen Kennwerten existiert bereits.\r"
                                          "Gegebenenfalls \"Zusaetzliche Beschreibung\" aendern.");

class ValveDataWriter : public ValveDataTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Loaded);
        SetShippedValve(1);
        Recalculate();
        // The editor confirms with the edited valve's series current.
        Vdb().COVSeries().SetFiltered(false);
        ASSERT_TRUE(Vdb().COVSeries().Locate("SeriesID", TFieldValue(1)));
    }

    // The three tables the insert writes, as packets.
    struct TPackets
    {
        QByteArray Base, Curves, Points;
        bool operator==(const TPackets&) const = default;
    };
    TPackets Packets() const
    {
        return {Vdb().COVBase().DataPacket(), Vdb().COVCurve().DataPacket(), Vdb().COVCPoints().DataPacket()};
    }
    int Rows(TClientDataSet& t) const
    {
        t.SetFiltered(false);
        return t.RecordCount();
    }
    int MaxValveId() const
    {
        TClientDataSet& v = Vdb().COVBase();
        v.SetFiltered(false);
        int id = 0;
        for (v.First(); !v.Eof(); v.Next())
            id = std::max(id, Int(v, "VALVEID"));
        // The valve table's caption field looks up each row's series: the editor's series becomes current again.
        Vdb().COVSeries().Locate("SeriesID", TFieldValue(1));
        return id;
    }
    // Makes the valve row current and answers a field of it.
    TFieldValue Field(int valveId, const char* field) const
    {
        TClientDataSet& v = Vdb().COVBase();
        v.SetFiltered(false);
        if (!v.Locate("VALVEID", TFieldValue(valveId)))
            return TFieldValue(QStringLiteral("no such valve"));
        return v.FieldByName(field)->Value();
    }
    TFieldValue CurveField(int curveId, const char* field) const
    {
        TClientDataSet& c = Vdb().COVCurve();
        c.SetFiltered(false);
        if (!c.Locate("CurveId", TFieldValue(curveId)))
            return TFieldValue(QStringLiteral("no such curve"));
        return c.FieldByName(field)->Value();
    }
    // A copy of valve 1 under a new id, as a second valve of the same key data.
    void CopyValveRow(int from)
    {
        TClientDataSet& v = Vdb().COVBase();
        v.SetFiltered(false);
        ASSERT_TRUE(v.Locate("VALVEID", TFieldValue(from)));
        std::vector<TFieldValue> values;
        for (int i = 0; i < v.StoredFieldCount(); ++i)
            values.push_back(v.Fields(i)->Value());
        values[0] = TFieldValue(MaxValveId() + 1);
        v.AppendRecord(values);
    }
    void SetField(int valveId, const char* field, const TFieldValue& value)
    {
        TClientDataSet& v = Vdb().COVBase();
        v.SetFiltered(false);
        ASSERT_TRUE(v.Locate("VALVEID", TFieldValue(valveId)));
        v.Edit();
        v.FieldByName(field)->SetValue(value);
        v.Post();
    }
    std::vector<QString> Warnings() const
    {
        std::vector<QString> out;
        for (const auto& c : Script.MessageCalls())
            out.push_back(c.Message.Msg);
        return out;
    }
    // Every file of a folder with its bytes.
    static std::map<QString, QByteArray> FilesOf(const QString& folder)
    {
        std::map<QString, QByteArray> m;
        for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(QDir(folder).filePath(n));
            m[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return m;
    }
    // A new start of the valve database on folder, as the program's start loads it.
    struct TReloaded
    {
        bool Loaded = false;
        QString Folder;
        int Valves = 0;
        bool Has(int valveId) const { return Ids.count(valveId) > 0; }
        std::set<int> Ids;
    };
    static TReloaded Reload(const QString& folder)
    {
        TDataModuleVDB again;
        QString path = folder;
        TReloaded r;
        r.Loaded = again.LoadValveDatabase(path, true, false);
        r.Folder = again.Folder();
        TClientDataSet& base = again.COVBase();
        base.SetFiltered(false);
        r.Valves = base.RecordCount();
        for (base.First(); !base.Eof(); base.Next()) r.Ids.insert(base.FieldByName("VALVEID")->AsInteger());
        return r;
    }
    // Kvs of the duplicate test against valve 1 (series 1, DN 15, seat 15, "R15-E", equal percentage).
    bool SameKeyAsValve1(Extended kvs)
    {
        M().CharacteristicType->SetSwitchStatus(0);
        return Doc->ValveAlreadyExists(1, TFieldValue(3), kvs, 0, TFieldValue("R15-E"), TFieldValue(15.0));
    }
};

} // namespace

TEST_F(ValveDataWriter, AnUnchangedValveReplacesItsOwnRowAndReusesItsCurves)
{
    const int before = Rows(Vdb().COVBase());
    const int curves = Rows(Vdb().COVCurve());
    const int points = Rows(Vdb().COVCPoints());
    const int newId = MaxValveId() + 1;
    ASSERT_TRUE(Doc->InsertInDB(1, false, 0)) << (Warnings().empty() ? "" : Warnings()[0].toStdString());
    EXPECT_EQ(Doc->ValveAlreadyExistsValveID(), 1);
    EXPECT_EQ(Rows(Vdb().COVBase()), before);
    EXPECT_EQ(Field(1, "VALVEID"), TFieldValue(QStringLiteral("no such valve")));
    EXPECT_EQ(Field(newId, "VALVEID"), TFieldValue(newId));
    // The series' curves are found by their data and rewritten in place; nothing is added or lost.
    EXPECT_EQ(Field(newId, "FL2Curve"), TFieldValue(12));
    EXPECT_EQ(Field(newId, "XTCurve"), TFieldValue(11));
    EXPECT_EQ(Field(newId, "FDCurve"), TFieldValue(14));
    EXPECT_EQ(Rows(Vdb().COVCurve()), curves);
    EXPECT_EQ(Rows(Vdb().COVCPoints()), points);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ValveDataWriter, DuplicatesAreRefusedAndWriteNothing)
{
    const TPackets before = Packets();
    EXPECT_FALSE(Doc->InsertInDB(1, true, 0));
    EXPECT_EQ(Warnings(), std::vector<QString>{cDuplicate});
    EXPECT_EQ(Packets(), before);

    // Two rows with the valve's key data: the found id is 0, so even the valve's own save is refused.
    CopyValveRow(1);
    const TPackets withCopy = Packets();
    EXPECT_FALSE(Doc->InsertInDB(1, false, 0));
    EXPECT_EQ(Doc->ValveAlreadyExistsValveID(), 0);
    EXPECT_EQ(Packets(), withCopy);
}

TEST_F(ValveDataWriter, KvsMatchesWithinOneTenMillionth)
{
    struct Case
    {
        Extended stored;
        bool same;
    };
    for (const Case c : {Case{10.0000005L, true}, Case{10.00001L, false}, Case{9.9999995L, true}}) {
        SetField(1, "KVS", TFieldValue(static_cast<double>(c.stored)));
        EXPECT_EQ(SameKeyAsValve1(10), c.same) << static_cast<double>(c.stored);
    }
    // Neither kvs nor Cvs: only rows without both match.
    EXPECT_FALSE(Doc->ValveAlreadyExists(1, TFieldValue(3), 0, 0, TFieldValue("R15-E"), TFieldValue(15.0)));
    SetField(1, "KVS", TFieldValue());
    SetField(1, "Cvs", TFieldValue(0.0));
    EXPECT_TRUE(Doc->ValveAlreadyExists(1, TFieldValue(3), 0, 0, TFieldValue("R15-E"), TFieldValue(15.0)));
}

TEST_F(ValveDataWriter, DescriptionsWithQuotesAndADecimalCommaMatchOnlyThemselves)
{
    SetField(1, "SND_DN", TFieldValue("R'15"));
    SetField(1, "KVS", TFieldValue(6.3));
    CopyValveRow(1);
    SetField(MaxValveId(), "SND_DN", TFieldValue("R15"));
    const auto ask = [this](const char* snd) {
        M().CharacteristicType->SetSwitchStatus(0);
        return Doc->ValveAlreadyExists(1, TFieldValue(3), 6.3L, 0, TFieldValue(snd), TFieldValue(15.0));
    };
    EXPECT_TRUE(ask("r'15"));
    EXPECT_EQ(Doc->ValveAlreadyExistsValveID(), 1);
    EXPECT_FALSE(ask("R'15') or ('1'='1"));
    // The user's number format changes nothing.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LoadFormatSettings(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_TRUE(ask("R'15"));
    EXPECT_EQ(Doc->ValveAlreadyExistsValveID(), 1);
    QLocale::setDefault(before);
    LoadFormatSettings(before);
    // The filter state of the valve table comes back.
    EXPECT_FALSE(Vdb().COVBase().Filtered());
}

TEST_F(ValveDataWriter, TrimTypeFollowsTheValveItself)
{
    struct Case
    {
        const char* name;
        int type, trimPosition;
        const char* snd;
        int code;
    };
    const Case cases[] = {
        {"ball valve, RP", 3, 0, " rp 25", 41},
        {"ball valve, one letter", 3, 0, "R", 42},
        {"ball valve, no description", 3, 0, "", 42},
        {"globe valve with a parabolic plug", 0, 1, "X-1", 12},
        {"other valve", 4, -1, "X-2", 0},
    };
    for (const Case& c : cases) {
        TMCMaValve& m = M();
        m.ValveType->SetSwitchStatus(c.type);
        if (c.trimPosition >= 0) {
            m.GlobeType->SetSwitchStatus(c.trimPosition);
            m.BallValveType->SetSwitchStatus(c.trimPosition);
        }
        m.SndDn->SetText(QString::fromLatin1(c.snd));
        Enter(m.kvs, 4 + c.code); // new key data for each
        ASSERT_TRUE(Doc->InsertInDB(1, true, 99)) << c.name;
        EXPECT_EQ(Field(MaxValveId(), "ValveTrimType"), TFieldValue(c.code)) << c.name;
    }
    EXPECT_TRUE(TSCMaValve::Tez_Snd_DN_RP(QStringLiteral(" rp 25")));
    EXPECT_FALSE(TSCMaValve::Tez_Snd_DN_RP(QStringLiteral("R")));
    EXPECT_FALSE(TSCMaValve::Tez_Snd_DN_RP(QStringLiteral("XRP")));
}

TEST_F(ValveDataWriter, NewCurvesWithTheirPointsAndTheDeadAngle)
{
    TMCMaValve& m = M();
    // A refitted characteristic from 5 % of the travel, and an xFz curve that is a constant.
    tPolynom linear{};
    linear[1] = 1;
    D().LoadByHand(vmCharacteristic, false, linear, 1, 0.05L, 1);
    D().GetValveFunction(vmCharacteristic).SetHasChanged(true);
    D().SetCharacteristicType(ctMVLin);
    tPolynom constant{};
    constant[0] = 5;
    D().LoadByHand(vmZy, false, constant, 0.9L, 0.1L, 1);
    D().GetValveFunction(vmZy).SetHasChanged(true);
    for (int i = 0; i <= 4; ++i) {
        Doc->GetPointSeries(vmCharacteristic).AddXY(0.05L + 0.2L * i, 0.05L + 0.2L * i);
        Doc->GetPointSeries(vmZy).AddXY(0.2L * i, 5);
    }
    Enter(m.zy_75, 0.3L);
    Recalculate();
    ASSERT_TRUE(m.CharFunc->GetChecked());
    const int points = Rows(Vdb().COVCPoints());
    const int firstNew = Vdb().GetMaxCurveID(); // the next free id
    ASSERT_TRUE(Doc->InsertInDB(1, false, 0));
    const int valve = MaxValveId();
    EXPECT_EQ(Field(valve, "Characteristic"), TFieldValue(firstNew));
    EXPECT_EQ(Field(valve, "CharTypeID"), TFieldValue(int(ctMVLin) + 1));
    EXPECT_EQ(Field(valve, "DeadAngle"), TFieldValue(0.05));
    EXPECT_EQ(CurveField(firstNew, "CurveTypeID"), TFieldValue(7));
    EXPECT_EQ(CurveField(firstNew, "PolyLevel"), TFieldValue(1));
    EXPECT_EQ(CurveField(firstNew, "tmin"), TFieldValue(0.05));
    // The constant: degree 0 over 0 .. 1, and no points.
    EXPECT_EQ(Field(valve, "ZYCurve"), TFieldValue(firstNew + 1));
    EXPECT_EQ(CurveField(firstNew + 1, "CurveTypeID"), TFieldValue(3));
    EXPECT_EQ(CurveField(firstNew + 1, "PolyLevel"), TFieldValue(0));
    EXPECT_EQ(CurveField(firstNew + 1, "tmin"), TFieldValue(0.0));
    EXPECT_EQ(CurveField(firstNew + 1, "tmax"), TFieldValue(1.0));
    EXPECT_EQ(CurveField(firstNew + 1, "k0"), TFieldValue(5.0));
    // The characteristic's five points, numbered from 1 in series order.
    EXPECT_EQ(Rows(Vdb().COVCPoints()), points + 5);
    TClientDataSet& p = Vdb().COVCPoints();
    ASSERT_TRUE(p.Locate("CurveId", TFieldValue(firstNew)));
    for (int i = 1; i <= 5; ++i, p.Next()) {
        EXPECT_EQ(Int(p, "CurveId"), firstNew);
        EXPECT_EQ(Int(p, "MeasurePointId"), i);
        EXPECT_DOUBLE_EQ(p.FieldByName("x")->AsFloat(), 0.05 + 0.2 * (i - 1));
    }
    EXPECT_EQ(m.DeadAngle->GetValue(), 0.05L);
}

TEST_F(ValveDataWriter, RefusalsOfTheLowNoiseRulesWriteNothing)
{
    TMCMaValve& m = M();
    tPolynom k{};
    k[0] = -7;
    k[1] = 1;
    struct Case
    {
        const char* name;
        teVMs curve;
        TCalcListSwitch* design;
        int position;
        const char* text;
    };
    const Case cases[] = {
        {"VaduvaVazo with F1", vmF1, m.LowNoiseDesignLiq, 1,
         "Schallarme Ausfuehrungen nicht zusammen mit F1- und F2-Kurven erlaubt."},
        {"perforated cylinder with G2", vmG2, m.LowNoiseDesignGas, 2,
         "Schallarme Ausfuehrungen nicht zusammen mit G1- und G2-Kurven erlaubt."},
        {"measured liquid curve with f1", vmLowNoiseLiq, m.LowNoiseDesignLiq, 3,
         "F1 und F2 nicht zusammen mit Schallkorrekturkurve erlaubt."},
        {"measured gas curve with g1", vmLowNoiseGas, m.LowNoiseDesignGas, 3,
         "G1 und G2 nicht zusammen mit Schallkorrekturkurve erlaubt."},
    };
    for (const Case& c : cases) {
        SetShippedValve(1);
        for (teVMs v : {vmF1, vmG2, vmLowNoiseLiq, vmLowNoiseGas})
            D().Storno(v);
        D().LoadByHand(c.curve, false, k, 1, 0, 1);
        Recalculate();
        m.LowNoiseDesignLiq->SetSwitchStatus(0);
        m.LowNoiseDesignGas->SetSwitchStatus(0);
        c.design->SetSwitchStatus(c.position);
        Enter(m.f1, -7);
        Enter(m.g1, -3);
        const TPackets before = Packets();
        const std::size_t shown = Warnings().size();
        EXPECT_FALSE(Doc->InsertInDB(1, false, 0)) << c.name;
        ASSERT_EQ(Warnings().size(), shown + 1) << c.name;
        EXPECT_EQ(Warnings().back(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(Packets(), before) << c.name;
    }
}

TEST_F(ValveDataWriter, AnExceptionInsideTheInsertLeavesTheTablesAsTheyWere)
{
    // A new characteristic with points is written before the valve row, which the table then refuses.
    tPolynom linear{};
    linear[1] = 1;
    D().LoadByHand(vmCharacteristic, false, linear, 1, 0.1L, 1);
    D().GetValveFunction(vmCharacteristic).SetHasChanged(true);
    Doc->GetPointSeries(vmCharacteristic).AddXY(0.1L, 0.1L);
    Doc->GetPointSeries(vmCharacteristic).AddXY(1, 1);
    Recalculate();
    const Extended deadAngle = M().DeadAngle->GetValue();
    const TPackets before = Packets();
    Vdb().COVBase().BeforePost = [](TClientDataSet&) { throw EDatabaseError(QStringLiteral("refused")); };
    EXPECT_THROW(Doc->InsertInDB(1, false, 0), EDatabaseError);
    Vdb().COVBase().BeforePost = nullptr;
    EXPECT_EQ(Packets(), before);
    EXPECT_EQ(M().DeadAngle->GetValue(), deadAngle);
    EXPECT_TRUE(Doc->InsertInDB(1, false, 0));
}

// The valve database is saved with the valve: a new start of the database finds it, and only the three
// tables the insert writes have changed.
TEST_F(ValveDataWriter, TheWrittenValveIsOnDiskAcrossARestart)
{
    const QString folder = Vdb().Folder();
    ASSERT_FALSE(folder.isEmpty());
    const std::map<QString, QByteArray> before = FilesOf(folder);
    ASSERT_TRUE(Doc->InsertInDB(1, false, 0));
    const int written = MaxValveId();
    const int valves = Rows(Vdb().COVBase());
    const int curves = Rows(Vdb().COVCurve());

    TDataModuleVDB again;
    QString path = folder;
    ASSERT_TRUE(again.LoadValveDatabase(path, true, false));
    TClientDataSet& base = again.COVBase();
    base.SetFiltered(false);
    EXPECT_EQ(base.RecordCount(), valves);
    ASSERT_TRUE(base.Locate("VALVEID", TFieldValue(written)));
    EXPECT_EQ(base.FieldByName("SeriesID")->AsInteger(), 1);
    // The edited valve took the place of the one it was made from.
    EXPECT_FALSE(base.Locate("VALVEID", TFieldValue(1)));
    again.COVCurve().SetFiltered(false);
    EXPECT_EQ(again.COVCurve().RecordCount(), curves);
    const std::map<QString, QByteArray> after = FilesOf(folder);
    for (const auto& [name, bytes] : after) {
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
        const bool rewritten = name == "COVBase.CDS" || name == "COVCurve.CDS" || name == "COVCPoints.CDS";
        if (!rewritten && before.count(name)) {
            EXPECT_EQ(bytes, before.at(name)) << name.toStdString();
        }
    }
    EXPECT_NE(after.at("COVBase.CDS"), before.at("COVBase.CDS"));
}

TEST_F(ValveDataWriter, AValveThatCannotBeSavedIsWrittenNeitherOnDiskNorInMemory)
{
    const QString folder = Vdb().Folder();
    const std::map<QString, QByteArray> onDisk = FilesOf(folder);
    // A folder where the main table's new file should go: the save fails even for the superuser.
    ASSERT_TRUE(QDir(folder).mkdir(".COVBase.CDS.pelset"));
    const TPackets before = Packets();
    EXPECT_THROW(Doc->InsertInDB(1, false, 0), EDatabaseError);
    EXPECT_EQ(Packets(), before);
    EXPECT_EQ(FilesOf(folder), onDisk);
    QDir(folder).rmdir(".COVBase.CDS.pelset");
    EXPECT_TRUE(Doc->InsertInDB(1, false, 0));
}

// The child of the kill test: the editor's write into the parent's folder, dying after the chosen step of the
// save.
TEST_F(ValveDataWriter, DISABLED_KillChild)
{
    const QStringList argument = KillChildArgument().split(u'|');
    ASSERT_EQ(argument.size(), 2);
    QString path = argument[0];
    ASSERT_TRUE(Vdb().LoadValveDatabase(path, true, false));
    Vdb().SetLanguageNo(2, 2);
    Vdb().COVSeries().SetFiltered(false);
    ASSERT_TRUE(Vdb().COVSeries().Locate("SeriesID", TFieldValue(1)));
    const int dieAt = argument[1].toInt();
    SetFileSetStepObserver([dieAt](int step) {
        if (step == dieAt) DieNow();
    });
    Doc->InsertInDB(1, false, 0);
}

TEST_F(ValveDataWriter, AWriteKilledAtAnyStepLeavesTheOldTablesOrTheNewOnesWhole)
{
    const QString shipped = Vdb().Folder();
    const int valves = Rows(Vdb().COVBase());
    const int written = MaxValveId() + 1;
    // Three tables written aside, the list of renames, three renames.
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        const QString folder = FSettings.filePath(QStringLiteral("kill%1/").arg(step));
        QDir().mkpath(folder);
        for (const auto& [name, bytes] : FilesOf(shipped)) {
            QFile f(folder + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        const std::map<QString, QByteArray> before = FilesOf(folder);
        const TKillChildRun run = RunKillChild(QStringLiteral("ValveDataWriter.DISABLED_KillChild"),
                                               folder + u'|' + QString::number(step));
        ASSERT_TRUE(run.Killed) << run.Output.toStdString();
        const TReloaded again = Reload(folder);
        ASSERT_TRUE(again.Loaded);
        EXPECT_EQ(again.Valves, valves);
        if (step < 3) {
            EXPECT_EQ(FilesOf(folder), before);
            EXPECT_TRUE(again.Has(1));
            EXPECT_FALSE(again.Has(written));
        } else {
            EXPECT_FALSE(again.Has(1));
            EXPECT_TRUE(again.Has(written));
            for (const auto& [name, bytes] : FilesOf(folder)) {
                EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
            }
        }
    }
}

// An installed program's database folder cannot be written: the database goes whole into the user's copy,
// which the next start reads in place of the program folder's; the program folder stays as shipped.
TEST_F(ValveDataWriter, AReadOnlyProgramFolderSendsTheDatabaseToTheUsersCopy)
{
    const QString program = FSettings.filePath(QStringLiteral("program/"));
    const QString daten = program + QStringLiteral("Daten/");
    QDir().mkpath(daten);
    for (const auto& [name, bytes] : FilesOf(Vdb().Folder())) {
        QFile f(daten + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", FSettings.filePath(QStringLiteral("data")).toLocal8Bit());
    struct TUndo
    {
        QByteArray Home;
        ~TUndo()
        {
            SetFolderWritableCheck({});
            if (Home.isEmpty())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", Home);
        }
    } undo{home};
    TExePathScope installed(program);
    const QString other = FSettings.filePath(QStringLiteral("elsewhere/"));
    QDir().mkpath(other);
    for (const auto& [name, bytes] : FilesOf(daten)) QFile::copy(daten + name, other + name);
    SetFolderWritableCheck([daten, other](const QString& folder) {
        const QString f = MakeFilePath(QFileInfo(folder).absoluteFilePath());
        return f != MakeFilePath(QFileInfo(daten).absoluteFilePath()) &&
               f != MakeFilePath(QFileInfo(other).absoluteFilePath());
    });
    const std::map<QString, QByteArray> shipped = FilesOf(daten);
    const int valves = Rows(Vdb().COVBase());

    // Another folder that cannot be written: refused, nothing changed.
    QString path = other;
    ASSERT_TRUE(Vdb().LoadValveDatabase(path, true, false));
    Vdb().SetLanguageNo(2, 2);
    ASSERT_TRUE(Vdb().COVSeries().Locate("SeriesID", TFieldValue(1)));
    const TPackets before = Packets();
    try {
        Doc->InsertInDB(1, false, 0);
        ADD_FAILURE() << "written into a read-only folder";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QDir::toNativeSeparators(other))) << e.what();
    }
    EXPECT_EQ(Packets(), before);
    EXPECT_EQ(FilesOf(other), shipped);

    path = daten;
    ASSERT_TRUE(Vdb().LoadValveDatabase(path, true, false));
    Vdb().SetLanguageNo(2, 2);
    ASSERT_TRUE(Vdb().COVSeries().Locate("SeriesID", TFieldValue(1)));
    ASSERT_TRUE(Doc->InsertInDB(1, false, 0));
    const int written = MaxValveId();
    const QString copy = UserDatabaseFolder();
    ASSERT_TRUE(copy.startsWith(FSettings.path())) << copy.toStdString();
    EXPECT_EQ(Vdb().Folder(), copy);
    EXPECT_EQ(FilesOf(daten), shipped);
    // The copy holds the whole database: every shipped file, the unchanged ones as shipped.
    const std::map<QString, QByteArray> copied = FilesOf(copy);
    for (const auto& [name, bytes] : shipped) {
        if (name.endsWith(QLatin1String(".CDS")) && name != "COVBase.CDS" && name != "COVCurve.CDS" &&
            name != "COVCPoints.CDS" && copied.count(name)) {
            EXPECT_EQ(copied.at(name), bytes) << name.toStdString();
        }
    }
    // A new start looks for the program folder's database and reads the user's copy.
    const TReloaded again = Reload(daten);
    ASSERT_TRUE(again.Loaded);
    EXPECT_EQ(again.Folder, copy);
    EXPECT_EQ(again.Valves, valves);
    EXPECT_TRUE(again.Has(written));
    EXPECT_FALSE(again.Has(1));
    // The next write goes into the copy itself.
    EXPECT_TRUE(Doc->InsertInDB(written, false, 0));
    EXPECT_EQ(FilesOf(daten), shipped);
    EXPECT_TRUE(Reload(daten).Has(written + 1));
}

// The row as the writing rules give it, filled by hand for a valve whose every value is set.
TEST_F(ValveDataWriter, AWrittenRowFieldByField)
{
    TMCMaValve& m = M();
    m.GlobeType->SetSwitchStatus(1);
    m.CharacteristicType->SetSwitchStatus(1);
    m.SndDn->SetText(QStringLiteral("  X-1  "));
    m.DNInlet->SetText(QStringLiteral("DN 20"));
    m.PN->SetText(QStringLiteral("PN 16"));
    m.PNclass->SetText(QStringLiteral("Class 300"));
    m.LowNoiseDesignLiq->SetSwitchStatus(2);
    Enter(m.kvs, 12.3456789012345L);
    Enter(m.kv100m, 11.1111111111111L);
    // Cvs follows the Kvs typed: one capacity.
    Clear(m.Cv100m);
    Enter(m.Strut, 8);
    Enter(m.dLaCoGas, 1.5L);
    Enter(m.kc_75, 0.3L);
    Doc->SetParQuill(true);
    Recalculate();
    const int id = MaxValveId() + 1;
    ASSERT_TRUE(Doc->InsertInDB(1, false, 0));
    const TFieldValue null;
    const std::map<QString, TFieldValue> expected = {
        {"VALVEID", id},
        {"PressureClassId", 4},
        {"KVS", 12.3456789},
        {"SEAT", 15.0},
        {"NominalDiameterId", 3},
        {"Z75", 0.35},
        {"XT75", 0.74},
        {"SeriesID", 1},
        {"FLSQUARE75", 0.81},
        {"VFD100", 0.46},
        {"Characteristic", -2},
        {"ZYCurve", null},
        {"FDCurve", 14},
        {"FL2Curve", 12},
        {"XTCurve", 11},
        {"LiqSoundCurve", -2},
        {"GasSoundCurve", null},
        {"f1Curve", null},
        {"f2Curve", null},
        {"g1Curve", null},
        {"g2Curve", null},
        {"DNValue", 15.0},
        {"Stroke", 15.0},
        {"Strut", 8.0},
        {"DeadAngle", null},
        {"SND_DN", "X-1"},
        {"Flag", "Q"},
        {"Modified", double(QDate(1899, 12, 30).daysTo(QDate::currentDate()))},
        {"CharTypeID", 2},
        {"Valid", null},
        {"KC75", 0.3},
        {"KCCurve", null},
        {"Kv100m", 11.11111111},
        // The capacity typed as Kvs, unrounded, in the unit its field shows (m3/h: no window shows US gallons).
        {"Cvs", 12.3456789012345},
        {"Cv100m", null},
        {"DNInlet", 4},
        {"ANSIclassID", 102},
        {"f1Value", -7.0},
        {"f2Value", 0.0},
        {"dlaLiqValue", null},  // f1 and f2 have values
        {"g1Value", -3.5},
        {"g2Value", 0.8},
        {"dlaGasValue", null},  // so have g1 and g2
        {"ValveTrimType", 12},  // a globe valve with a parabolic plug
        {"UMaxNoCav", 8.0},
        {"UMaxPartCav", 5.0},
        {"UMaxCav", 3.0},
        {"UMaxFlashing", 60.0},
        {"Sigma_mrCurve", null},
        {"Cv_Ratio", 2.0},
    };
    ASSERT_EQ(expected.size(), 50u);
    ASSERT_EQ(Vdb().COVBase().StoredFieldCount(), 50);
    for (const auto& [field, value] : expected) {
        const TFieldValue written = Field(id, field.toLatin1().constData());
        EXPECT_EQ(written, value) << field.toStdString();
    }
}
