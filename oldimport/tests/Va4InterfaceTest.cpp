#include "Va4Fixtures.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/DataSwitch.h"
#include "calc/modules/MainCalcModule.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/ui/ScriptedUiService.h"
#include "oldimport/Va4RecordFile.h"
#include "oldimport/uVa4Interface.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace va4fixture;

namespace {

// The least document: a main module with identifier, notes and creation time.
class TImportDocument : public TSuperCalcModule
{
public:
    explicit TImportDocument(TObject* owner = nullptr) : TSuperCalcModule(owner)
    {
        SetName(QStringLiteral("Doc"));
        auto* main = AddPart(std::make_unique<TMainCalcModule>(this));
        main->SetName(QStringLiteral("Main"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
};

class TReader : public tVa4InterfacePoly
{
public:
    void CreateSCM() override
    {
        fSCM = InsertComponent(std::make_unique<TImportDocument>(this));
        fSCM->SetActive(true);
    }
    TSuperCalcModule& Document()
    {
        if (!fSCM) CreateSCM();
        return *fSCM;
    }
};

QByteArray Calculation(const QByteArray& kennung)
{
    TRecord r(3005);
    WriteNormHeader(r, Head(kennung, 1));
    return r.Bytes();
}

// Passes every call on to the container reader, but fails the n-th get next with an I/O error.
class TFailingEngine : public IBtrieveEngine
{
public:
    std::int16_t BtrCall(std::uint16_t Operation, TPositionBlock& PosBlock, std::span<std::uint8_t> Data,
                         std::uint16_t& DataLength, std::span<std::uint8_t> Key, int KeyLength,
                         std::int8_t KeyNumber) override
    {
        if (Operation == B_OPEN) ++Opens;
        if (Operation == B_CLOSE) ++Closes;
        if (Operation == B_GET_NEXT && ++Nexts == FailAt) return cBtrIoError;
        return Inner.BtrCall(Operation, PosBlock, Data, DataLength, Key, KeyLength, KeyNumber);
    }
    TVa4RecordFileEngine Inner;
    int FailAt = 0, Nexts = 0, Opens = 0, Closes = 0;
};

class OldReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid() && settings.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settings.filePath("system"));
        const QDir d(dir.path());
        d.mkpath("PROJ1");
        d.mkpath("Kurven");
        Write("PROJEKTE.BTR",
              Container(2377, {ProjectRecord(Head("PROJ2", 28), {}),
                               ProjectRecord(Head("PROJ1", 28), {{1, "C:\\ALT\\PROJ1\\"}, {28, "C:\\ALT\\"}}),
                               ProjectRecord(Head("ABC", 28), {{1, "C:\\ALT\\PROJ1\\"}}),
                               ProjectRecord(Head("PROJ3", 28), {{1, "C:\\ALT\\NIRGENDS\\"}})}));
        std::map<int, QByteArray> curves;
        for (int k = 18; k <= 24; ++k) curves[k] = "D:\\DATEN\\KURVEN\\";
        curves.erase(19); // ZYP: no folder
        Write("herstell.btr", Container(2377, {ProjectRecord(Head("HERST A", 29), curves)}));

        THeader cool = Head("K\x81hlwasser 1", 1);
        cool.Bearbeiter = "Gro\xE1";
        cool.Line1 = "Erste Zeile \x84";
        cool.Line2 = "Zweite Zeile";
        TRecord coolRecord(3005);
        WriteNormHeader(coolRecord, cool);
        THeader undated = Head("OHNE DATUM", 1);
        undated.DatumZeit = 0;
        TRecord undatedRecord(3005);
        WriteNormHeader(undatedRecord, undated);
        Write("PROJ1/devavurv.btr", Container(3005, {Calculation("Zeta"), coolRecord.Bytes(),
                                                      Calculation("ABCDEFGHIJKLMNOPQRSTUVWXY"),
                                                      undatedRecord.Bytes()}));
        TCurve modified;
        for (int i = 0; i < 11; ++i) modified.Koeff[i] = i + 0.5;
        modified.PlyArt = 4;
        modified.MinX = 5;
        modified.MaxX = 95;
        Write("Kurven/VENTILPY.BTR", Container(1085, {CurveRecord(Head("MODKENN", 18), modified)}));
        Write("Kurven/fl2py.btr", Container(1085, {CurveRecord(Head("FL2-KURVE", 20), TCurve{})}));
        reader.SetProjectPath(dir.path() + "/");
    }
    void Write(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(WriteFile(dir.filePath(name), bytes)); }
    static QString Setting(const char* value)
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "Zavevaz GmbH", "DEVAVU 7.0");
        const QStringList keys = s.allKeys().filter(QLatin1String(value));
        return keys.isEmpty() ? QStringLiteral("<none>") : s.value(keys.first()).toString();
    }
    static void ClearSettings()
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "Zavevaz GmbH", "DEVAVU 7.0");
        s.clear();
    }
    void SelectCalculation(const QString& id, const QString& project = "PROJ1")
    {
        reader.SetSelectedProject(project);
        reader.SetSelectedDataFileType(MRV);
        reader.SetSelectedData(id);
    }
    static QString Failure(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EBtrieveError& e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    }

    QTemporaryDir dir, settings;
    TScriptedUiService ui;
    TUiServiceScope uiScope{ui};
    TReader reader;
};

} // namespace

TEST_F(OldReader, ListsProjectsManufacturersAndCalculationsInKeyOrder)
{
    EXPECT_EQ(reader.GetProjectList(), (QStringList{"ABC", "PROJ1", "PROJ2", "PROJ3"}));
    EXPECT_EQ(reader.GetManufacturerList(), QStringList{"HERST A"}) << "found as herstell.btr";
    reader.SetSelectedProject("PROJ1");
    EXPECT_EQ(reader.GetDataList(MRV),
              (QStringList{"ABCDEFGHIJKLMNOPQRSTUVWXY", QString::fromUtf8("Kühlwasser 1"), "OHNE DATUM", "Zeta"}));
    EXPECT_EQ(reader.DataFileName(), dir.filePath("PROJ1/devavurv.btr")) << "C:\\ALT\\PROJ1\\ below the project";
    EXPECT_FALSE(reader.DataFileOpen());
    EXPECT_TRUE(ui.MessageCalls().empty()) << "a scan ending with 9 shows nothing";
    EXPECT_EQ(ui.BusyDepth(), 0);
    EXPECT_EQ(reader.GetDataList(aktPRJ), (QStringList{"ABC", "PROJ1", "PROJ2", "PROJ3"}))
        << "C:\\ALT\\ is the project folder itself";
}

TEST_F(OldReader, TheEdgeCasesOfListsAndSelections)
{
    reader.SetSelectedProject("PROJ1");
    EXPECT_EQ(Failure([&] { reader.GetDataList(polPRJ); }),
              "Ungueltiger Index beim Zugriff auf Datenpfad im Projekt: 29");
    EXPECT_EQ(Failure([&] { reader.GetCurveList(VDB); }),
              "Ungueltiger Index beim Zugriff auf Datenpfad im Herstellerprojekt: 24");
    reader.SetSelectedManufacturer("herst a");
    EXPECT_EQ(reader.SelectedManufacturer(), "HERST A");
    EXPECT_EQ(Failure([&] { reader.GetCurveList(ZYP); }), "Kein Pfad fuer die DEVAVU 4 Funktion angegeben.")
        << "no folder is no path, never the current folder";
    EXPECT_EQ(reader.GetCurveList(VEN), QStringList{"MODKENN"});

    reader.SetSelectedProject("PROJ2");
    EXPECT_EQ(Failure([&] { reader.GetDataList(MRV); }), "Kein Pfad fuer die DEVAVU 4 Datei angegeben.");
    EXPECT_TRUE(reader.DataFileName().isEmpty());
    reader.SetSelectedProject("PROJ3");
    EXPECT_EQ(Failure([&] { reader.GetDataList(MRV); }),
              "Kann die DEVAVU 4 Datei " + dir.filePath("DEVAVURV.BTR") + " nicht oeffnen. Fehler: Datei nicht gefunden");

    const struct
    {
        const char* name;
        const char* selected;
        const char* error;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWXY", nullptr},
        {"zeta", "Zeta", nullptr},
        {"Nirgends", nullptr, "Kann die Berechnung Nirgends nicht lesen"},
        {"", nullptr, "Kein Berechnungskennung angegeben"},
    };
    for (const auto& c : cases) {
        reader.SetSelectedProject("PROJ1");
        reader.SetSelectedDataFileType(MRV);
        const QString error = Failure([&] { reader.SetSelectedData(c.name); });
        if (c.error) {
            EXPECT_EQ(error, c.error) << c.name;
        } else {
            EXPECT_EQ(reader.SelectedData(), c.selected);
            EXPECT_EQ(NormHeader(reader.GetData()).Kennung(), QByteArray(c.selected));
        }
    }
    reader.SetSelectedProject("abc");
    EXPECT_EQ(reader.GetSelectedProject(), "ABC");
    EXPECT_EQ(Failure([&] { reader.SetSelectedProject("XYZ"); }), "Kann das Projekt XYZ nicht lesen");
    EXPECT_EQ(Failure([&] { reader.SetSelectedProject(""); }), "Kein Projektname angegeben");
    EXPECT_EQ(Failure([&] { reader.SetSelectedManufacturer("B"); }), "Kann den Hersteller B nicht lesen");
}

TEST_F(OldReader, SelectingTheSameProjectOrFolderAgainWritesNothingAndKeepsTheSelections)
{
    SelectCalculation("Zeta");
    EXPECT_EQ(Setting("Va4 Selected Project"), "PROJ1");
    EXPECT_EQ(Setting("Va4 Project Path"), dir.path() + "/");
    ClearSettings();
    reader.SetSelectedProject("PROJ1");
    reader.SetProjectPath(dir.path() + "/");
    EXPECT_EQ(Setting("Va4 Selected Project"), "<none>");
    EXPECT_EQ(Setting("Va4 Project Path"), "<none>");
    EXPECT_EQ(reader.SelectedData(), "Zeta");
    EXPECT_EQ(reader.SelectedDataFileType(), MRV);

    reader.SetSelectedProject("ABC");
    EXPECT_EQ(Setting("Va4 Selected Project"), "ABC");
    EXPECT_TRUE(reader.SelectedData().isEmpty()) << "another project drops the calculation";

    reader.SetProjectPath(dir.filePath("PROJ1"));
    EXPECT_EQ(Setting("Va4 Project Path"), dir.filePath("PROJ1"));
    EXPECT_THROW(reader.GetProjectList(), EBtrieveError) << "no project file there";
    TReader fresh;
    EXPECT_EQ(fresh.GetSelectedProject(), "ABC") << "remembered across runs";
    EXPECT_EQ(fresh.GetProjectPath(), dir.filePath("PROJ1"));
}

TEST_F(OldReader, AScanFailingHalfwayShowsTheErrorOnceAndKeepsWhatItRead)
{
    reader.SetSelectedProject("PROJ1");
    reader.SetSelectedDataFileType(MRV);
    TFailingEngine engine;
    engine.FailAt = 2;
    TEngineScope scope(engine);
    EXPECT_EQ(reader.GetDataList(MRV), (QStringList{"ABCDEFGHIJKLMNOPQRSTUVWXY", QString::fromUtf8("Kühlwasser 1")}));
    const auto messages = ui.MessageCalls();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message.Msg, "Btrieve Fehler: Eingabe/Ausgabe-Fehler");
    EXPECT_EQ(messages[0].Message.DlgType, mtError);
    EXPECT_EQ(engine.Opens, engine.Closes) << "the file is left closed as it was found";
    EXPECT_EQ(engine.Inner.OpenFiles(), 0u);
    EXPECT_EQ(ui.BusyDepth(), 0);
}

TEST_F(OldReader, CorrespondingCurves)
{
    SelectCalculation(QString::fromUtf8("Kühlwasser 1"));
    const QByteArray refs = PolysBytes({{3, "MODKENN"}, {2, "MODKENN"}, {2, ""}, {2, "FL2-KURVE"}}, "HERST A");
    const tPolys polys{QByteArrayView(refs)};
    QByteArray curve;
    EXPECT_TRUE(reader.GetCorrespondingCurve(curve, polys, VEN));
    EXPECT_EQ(Ply_Typ{QByteArrayView(curve)}.SatzKopf().Kennung(), QByteArray("MODKENN"));
    EXPECT_TRUE(reader.GetCorrespondingCurve(curve, polys, FL2));
    EXPECT_EQ(Ply_Typ{QByteArrayView(curve)}.SatzKopf().Kennung(), QByteArray("FL2-KURVE"));
    for (bool ask : {false, true}) {
        reader.AskOnException = ask;
        EXPECT_FALSE(reader.GetCorrespondingCurve(curve, polys, SAP)) << "p_wahl 2 is no low-noise function";
        EXPECT_FALSE(reader.GetCorrespondingCurve(curve, polys, XTP)) << "no name";
        EXPECT_FALSE(reader.GetCorrespondingCurve(curve, polys, VDB)) << "no entry for the kind";
    }
    EXPECT_TRUE(ui.MessageCalls().empty());

    // SAPY.BTR is missing.
    const QByteArray lowNoise = PolysBytes({{0, ""}, {4, "LEISE"}}, "HERST A");
    const tPolys quiet{QByteArrayView(lowNoise)};
    reader.AskOnException = false;
    EXPECT_THROW(reader.GetCorrespondingCurve(curve, quiet, SAP), EBtrieveError);
    reader.AskOnException = true;
    ui.ScriptResult(mrYes);
    EXPECT_FALSE(reader.GetCorrespondingCurve(curve, quiet, SAP));
    ui.ScriptResult(mrNo);
    EXPECT_THROW(reader.GetCorrespondingCurve(curve, quiet, SAP), EBtrieveError);
    const auto messages = ui.MessageCalls();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Message.DlgType, mtConfirmation);
    EXPECT_EQ(messages[0].Message.Buttons, MsgButtons({mbYes, mbNo}));
    EXPECT_EQ(messages[0].Message.Msg,
              QString::fromUtf8("Die Berechnung [Kühlwasser 1] kann nicht fehlerfrei konvertiert werden.\r"
                                "Folgender Fehler ist aufgetreten:\r"
                                "Kann die DEVAVU 4 Funktion ") +
                  dir.filePath("Kurven/SAPY.BTR") +
                  " nicht oeffnen. Fehler: Datei nicht gefunden\r\rMoechten Sie die Berechnung dennoch oeffnen?");
}

TEST_F(OldReader, HeaderImport)
{
    SelectCalculation(QString::fromUtf8("Kühlwasser 1"));
    TSuperCalcModule& doc = reader.Document();
    reader.ImportData(reader.GetData());
    EXPECT_EQ(doc.GetIdentifier(), QString::fromUtf8("Kühlwasser 1"));
    EXPECT_EQ(doc.MainCalcModule()->Identifier()->NotesList(),
              (QStringList{QString::fromUtf8("Erste Zeile ä"), "Zweite Zeile"}));
    EXPECT_EQ(doc.GetOriginalAuthor(), QString::fromUtf8("Groß"));
    // 2 March 1998 is day 35856 after 30 December 1899; 14:30:10 is 52210 s of 86400.
    EXPECT_NEAR(doc.GetWhenCreated(), 35856 + 52210 / 86400.0, 1e-9);

    reader.SetSelectedData("OHNE DATUM");
    doc.SetWhenCreated(1000);
    reader.ImportData(reader.GetData());
    EXPECT_EQ(doc.GetIdentifier(), "OHNE DATUM");
    EXPECT_GT(doc.GetWhenCreated(), 40000) << "no date: the reset's time stays";
    EXPECT_TRUE(doc.MainCalcModule()->Identifier()->NotesList().isEmpty());

    const QByteArray shortRecord = reader.GetData().first(100).toByteArray();
    EXPECT_THROW(reader.ImportData(shortRecord), EBtrieveError);
    EXPECT_EQ(doc.GetIdentifier(), "OHNE DATUM") << "a refused record changes nothing";
}

TEST_F(OldReader, ConvertPolynomLoadsTheCurveIntoTheValveFunction)
{
    SelectCalculation("Zeta");
    TDNVDataListSwitch valveData;
    valveData.SetValveDescription(std::make_unique<tValveDescription>());
    auto& valve = dynamic_cast<tValveDescription&>(valveData.GetValveDescription());
    const QByteArray refs = PolysBytes({{3, "MODKENN"}}, "HERST A");
    EXPECT_TRUE(reader.ConvertPolynom(tPolys{QByteArrayView(refs)}, valveData, VEN, vmCharacteristic));
    const tValveFunctionDescription& f = valve.GetValveFunction(vmCharacteristic);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f.Coefficients()[std::size_t(i)], i + 0.5L) << "K" << i;
    EXPECT_EQ(f.Tmax(), 95);
    EXPECT_EQ(f.Tmin(), 5);
    EXPECT_TRUE(f.Ylog());
    EXPECT_EQ(f.FunctionType(), 4);
    EXPECT_TRUE(valve.GetCurveValid(vmCharacteristic));

    const QByteArray none = PolysBytes({{1, "MODKENN"}}, "HERST A");
    EXPECT_FALSE(reader.ConvertPolynom(tPolys{QByteArrayView(none)}, valveData, VEN, vmCharacteristic));
    EXPECT_FALSE(valve.GetCurveValid(vmCharacteristic));
}

namespace {

class TFakeDialog : public ISelectVa4Dialog
{
public:
    void InitInterface(tVa4Interface& c) override
    {
        ++Inits;
        Component = &c;
        if (ThrowOnInit) throw EBtrieveError("Kann die Projektdatei nicht oeffnen");
    }
    int ShowModal() override
    {
        ++Shows;
        return Result;
    }
    tVa4Interface* Component = nullptr;
    int Inits = 0, Shows = 0, Result = mrOk;
    bool ThrowOnInit = false;
};

} // namespace

TEST_F(OldReader, SelectVa4CalculationShowsTheInstalledDialog)
{
    EXPECT_EQ(reader.SelectVa4Calculation(), mrCancel) << "no dialog installed";
    TFakeDialog* dialog = nullptr;
    int made = 0;
    SetSelectVa4DialogFactory([&](tVa4Interface&) {
        ++made;
        auto d = std::make_unique<TFakeDialog>();
        dialog = d.get();
        return d;
    });
    EXPECT_EQ(reader.SelectVa4Calculation(), mrOk);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Component, &reader);
    dialog->Result = mrCancel;
    dialog->ThrowOnInit = true;
    EXPECT_EQ(reader.SelectVa4Calculation(), mrCancel);
    EXPECT_EQ(dialog->Shows, 2) << "shown all the same after a failing start";
    EXPECT_EQ(made, 1) << "made once, kept by the component";

    TReader noFolder;
    ClearSettings();
    EXPECT_EQ(noFolder.SelectVa4Calculation(), mrCancel);
    EXPECT_EQ(dialog->Shows, 0) << "without a project folder nothing shows";
    EXPECT_EQ(dialog->Inits, 1);
    SetSelectVa4DialogFactory(nullptr);
}

TEST_F(OldReader, AKindWhoseFolderCannotBeReadReadsNoFileOfAnotherProject)
{
    reader.SetSelectedProject("PROJ1");
    ASSERT_EQ(reader.GetDataList(MRV).size(), 4);
    reader.SetSelectedProject("ABC");
    Write("PROJEKTE.BTR", Container(2377, {ProjectRecord(Head("PROJ2", 28), {})}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Failure([&] { reader.GetDataList(MRV); }),
                  "Kann das Projekt ABC nicht lesen. Fehler: Schluesselwert nicht gefunden")
            << "try " << i;
}

TEST_F(OldReader, StoredFoldersResolveBelowTheProjectFolder)
{
    QDir(dir.path()).mkpath("Daten/Kurven");
    const QString p = dir.path() + "/";
    const QString elsewhere = dir.filePath("Daten");
    const struct
    {
        QByteArray folder;
        const char* file;
        QString expected;
    } cases[] = {
        {"C:\\ALT\\PROJ1\\", "DEVAVURV.BTR", dir.filePath("PROJ1/devavurv.btr")},
        {"c:\\alt\\proj1", "devavurv.BTR", dir.filePath("PROJ1/devavurv.btr")},
        {"D:\\X\\DATEN\\KURVEN\\", "VENTILPY.BTR", dir.filePath("Daten/Kurven/VENTILPY.BTR")},
        {"D:\\KURVEN\\", "VENTILPY.BTR", dir.filePath("Kurven/VENTILPY.BTR")},
        {"D:\\NIRGENDS\\", "PROJEKTE.BTR", dir.filePath("PROJEKTE.BTR")},
        {"PROJ1\\", "DEVAVURV.BTR", dir.filePath("PROJ1/devavurv.btr")},
        {"..\\..\\PROJ1\\", "DEVAVURV.BTR", dir.filePath("PROJ1/devavurv.btr")},
        {"C:\\..\\..\\", "PROJEKTE.BTR", dir.filePath("PROJEKTE.BTR")},
        {QFile::encodeName(elsewhere), "X.BTR", dir.filePath("Daten/X.BTR")},
        {"", "DEVAVURV.BTR", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveVa4File(p, c.folder, QString::fromLatin1(c.file)), c.expected) << c.folder.constData();
}
