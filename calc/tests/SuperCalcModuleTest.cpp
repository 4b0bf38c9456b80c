#include "calc/adddata/MxAdditionalData.h"
#include "calc/document/CMAuthors.h"
#include "calc/items/DataSwitch.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/modules/CalcModuleSnapshot.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcConnector.h"
#include "calc/tests/SampleCalcModule.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Out = In * Gain; its In is fed by the first module's Result through a connector.
class TSecondModule : public TCalcModule
{
public:
    explicit TSecondModule(TObject* owner) : TCalcModule(owner)
    {
        SetName(QStringLiteral("B"));
        In = NewItem<TInputParameter>(qLengthMM);
        Gain = NewItem<TInputParameter>(qNoUnit);
        Out = NewItem<TOutputParameter>(qLengthMM);
        Out->SetIsUsed(true);
        DeclareItem(QStringLiteral("In"), In);
        DeclareItem(QStringLiteral("Gain"), Gain);
        DeclareItem(QStringLiteral("Out"), Out);
        BuildParameterList();
    }
    void Calculate() override
    {
        ++Calculations;
        DoBeforeCalculate();
        const Extended a = In->GetCalcValue();
        const Extended b = Gain->GetCalcValue();
        Out->AssignValue(AreAvail(a, b) ? a * b : NA);
        DoAfterCalculate();
    }
    void LoadSnapshot(TCalcModuleSnapshot& snapshot) override
    {
        if (FailLoads > 0) {
            --FailLoads;
            throw EMxException(QStringLiteral("snapshot unreadable"));
        }
        TCalcModule::LoadSnapshot(snapshot);
    }
    TInputParameter* In;
    TInputParameter* Gain;
    TOutputParameter* Out;
    int Calculations = 0;
    int FailLoads = 0;
};

// Two modules joined by a connector, as a concrete kind of document builds itself.
class TTwoModuleDocument : public TSuperCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TTwoModuleDocument(TObject* owner = nullptr) : TSuperCalcModule(owner)
    {
        SetName(QStringLiteral("Doc"));
        auto* main = AddPart(std::make_unique<TMainCalcModule>(this));
        main->SetName(QStringLiteral("Main"));
        SetMainCalcModule(main);
        A = AddPart(std::make_unique<TSampleCalcModule>(this, QStringLiteral("A")));
        B = AddPart(std::make_unique<TSecondModule>(this));
        TCalcSource* sourceA = AddSource(std::make_unique<TCalcSource>(this));
        sourceA->SetCalcModule(A);
        TCalcSource* sourceB = AddSource(std::make_unique<TCalcSource>(this));
        sourceB->SetCalcModule(B);
        Link = AddPart(std::make_unique<TCalcConnector>(this));
        Link->SetName(QStringLiteral("AtoB"));
        Link->SetCalcSource(sourceA);
        Link->SetCalcTarget(sourceB);
        Link->InConnections().AddConnection(QStringLiteral("Result|In"));
        Link->SetEnabled(true);
        DeclareItem(QStringLiteral("Flow"), A->Flow);
        DeclareItem(QStringLiteral("Factor"), A->Factor);
        DeclareItem(QStringLiteral("Result"), A->Result);
        DeclareItem(QStringLiteral("Gain"), B->Gain);
        DeclareItem(QStringLiteral("Out"), B->Out);
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("PTD"); }
    QString GetModuleId() const override { return QStringLiteral("PTWO"); }
    QString ModuleDescription() const override { return QStringLiteral("Two modules"); }
    QString Va4FileName() const override { return QStringLiteral("TWO.BTR"); }

    TSampleCalcModule* A;
    TSecondModule* B;
    TCalcConnector* Link;
};

MX_DEFINE_CLASS(TTwoModuleDocument, "TTwoModuleDocument", TSuperCalcModule)

class TDocumentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The file dialogs' folder is remembered in the settings: keep them out of the user's.
        static QTemporaryDir settings;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    }
    void SetUp() override
    {
        ResetDocumentDialogAnswers();
        Doc = std::make_unique<TTwoModuleDocument>();
        Doc->SetActive(true);
    }
    QString Path(const QString& name) const { return QDir(Dir.path()).filePath(name); }
    static QByteArray Bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A user's change of the first input; the value shows in both modules.
    void Type(Extended flow) { TypeValue(Doc->A->Flow, flow); }

    // Counters of the bracket handlers; they outlive the handlers, which the document keeps.
    int First = 0;
    int Last = 0;
    int OpenAtCalc = -1;
    QTemporaryDir Dir;
    TScriptedUiService Ui;
    TUiServiceScope UiScope{Ui};
    std::unique_ptr<TTwoModuleDocument> Doc;
};

TEST_F(TDocumentTest, AnInputRecalculatesBothModulesInsideOneOutermostBracket)
{
    TypeValue(Doc->A->Factor, 2);
    TypeValue(Doc->B->Gain, 3);
    Doc->OnBeforeFirstCalculate = [this](TObject*) { ++First; };
    Doc->OnAfterLastCalculate = [this](TObject*) { ++Last; };
    Doc->B->AfterCalculate = [this](TObject*) { OpenAtCalc = Doc->GetUpdateCounter(); };
    const int before = Doc->B->Calculations;
    Type(5);
    EXPECT_EQ(First, 1);
    EXPECT_EQ(Last, 1);
    EXPECT_GT(Doc->B->Calculations, before);
    EXPECT_GT(OpenAtCalc, 0) << "the second module calculated outside the document's bracket";
    EXPECT_EQ(Doc->GetUpdateCounter(), 0);
    EXPECT_DOUBLE_EQ(double(Doc->B->Out->GetValue()), 30.0);
    EXPECT_EQ(Ui.BusyDepth(), 0);
}

TEST_F(TDocumentTest, NestedBracketsFireTheirEventsOnceAndOnlyRefreshTakesASnapshot)
{
    Doc->SetUseHistory(true);
    Doc->InitHistory();
    Doc->OnBeforeFirstCalculate = [this](TObject*) { ++First; };
    Doc->OnAfterLastCalculate = [this](TObject*) { ++Last; };
    Doc->BeginUpdate();
    Doc->BeginUpdate();
    EXPECT_EQ(Ui.BusyDepth(), 1);
    Doc->EndUpdate(true);
    EXPECT_EQ(Last, 0);
    Doc->EndUpdate(false);
    EXPECT_EQ(First, 1);
    EXPECT_EQ(Last, 1);
    EXPECT_EQ(Ui.BusyDepth(), 0);
    EXPECT_EQ(Doc->HistoryCount(), 1) << "an outermost bracket without refresh takes no snapshot";
    Doc->EndUpdate(true);
    EXPECT_EQ(Last, 1) << "a stray close fires nothing";
}

TEST_F(TDocumentTest, SetValuesBracketCalculatesOnceAtTheEnd)
{
    Doc->BeginSetValues();
    EXPECT_FALSE(Doc->GetActive());
    Doc->BeginSetValues();
    const int before = Doc->B->Calculations;
    TypeValue(Doc->A->Factor, 4);
    Type(2);
    Doc->EndSetValues();
    EXPECT_FALSE(Doc->GetActive());
    EXPECT_EQ(Doc->B->Calculations, before);
    Doc->EndSetValues();
    EXPECT_TRUE(Doc->GetActive());
    EXPECT_GT(Doc->B->Calculations, before);
    EXPECT_DOUBLE_EQ(double(Doc->A->Result->GetValue()), 8.0);
    EXPECT_EQ(Doc->GetSetValuesCounter(), 0);
}

TEST_F(TDocumentTest, SaveAndOpenInAFreshDocumentKeepValuesUnitsNotesStatesAndAdditionalData)
{
    TypeValue(Doc->A->Factor, 2.5L);
    TypeValue(Doc->B->Gain, 4);
    Type(12);
    Doc->A->Flow->SetCalcUnitNo(1);
    Doc->A->Flow->AssignNotes({QStringLiteral("measured"), QStringLiteral("twice")});
    Doc->B->Out->SetOverruled(true);
    TypeValue(Doc->B->Out, 99);
    auto* field = static_cast<TMxAddDataStr*>(Doc->AdditionalDatas()->AddNewItem(
        TMxAddDataStr::StaticClassInfo(), QStringLiteral("Plant"), QStringLiteral("Plant"), QString()));
    field->SetData(QStringLiteral("North 2"));
    Doc->SetOriginalAuthor(QStringLiteral("Ada"));
    Doc->SetDetailLevel(dlHigh); // a fresh document shows the short view
    const QString file = Path(QStringLiteral("two.PTD"));
    ASSERT_TRUE(Doc->SaveToFile(file));
    EXPECT_TRUE(Ui.MessageCalls().empty());
    EXPECT_TRUE(IsMx7File(file));
    EXPECT_EQ(Doc->VersionNo(), 12);

    TTwoModuleDocument fresh;
    fresh.SetActive(true);
    ASSERT_TRUE(fresh.ReadFromFile(file));
    EXPECT_TRUE(Ui.MessageCalls().empty());
    EXPECT_EQ(double(fresh.A->Flow->GetValue()), double(Doc->A->Flow->GetValue()));
    EXPECT_EQ(fresh.A->Flow->GetCalcUnitNo(), 1);
    EXPECT_EQ(fresh.A->Flow->NotesList(), Doc->A->Flow->NotesList());
    EXPECT_EQ(fresh.A->Factor->GetInputState(), isUser);
    EXPECT_DOUBLE_EQ(double(fresh.B->In->GetValue()), 30.0) << "the connector carries the result over";
    EXPECT_TRUE(fresh.B->Out->GetOverruled());
    EXPECT_DOUBLE_EQ(double(fresh.B->Out->GetValue()), 99.0);
    ASSERT_EQ(fresh.AdditionalDatas()->Count(), 1);
    EXPECT_EQ(fresh.AdditionalDatas()->Items(0)->GetDataStr(), QStringLiteral("North 2"));
    EXPECT_EQ(fresh.GetOriginalAuthor(), QStringLiteral("Ada"));
    EXPECT_EQ(fresh.GetDetailLevel(), dlHigh);
    EXPECT_EQ(fresh.GetIdentifier(), Doc->GetIdentifier());
    EXPECT_TRUE(fresh.GetActive());
    EXPECT_EQ(fresh.GetUpdateCounter(), 0);
    EXPECT_EQ(fresh.HistoryCount(), 0) << "recording is off in a fresh document";
}

TEST_F(TDocumentTest, WrongExtensionAndDamagedFilesAreRefusedAndChangeNothing)
{
    Type(7);
    const QString good = Path(QStringLiteral("good.PTD"));
    ASSERT_TRUE(Doc->SaveToFile(good));
    const QByteArray whole = Bytes(good);
    QFile::copy(good, Path(QStringLiteral("lower.ptd")));
    QFile truncated(Path(QStringLiteral("cut.PTD")));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write(whole.left(whole.size() / 2));
    truncated.close();
    QFile foreign(Path(QStringLiteral("foreign.PTD")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("TPF0\x0bTCalcModule\x00\x00");
    foreign.close();

    TypeValue(Doc->A->Factor, 3);
    const QString guid = Doc->GetGUIDAsStr();
    const Extended result = Doc->A->Result->GetValue();

    struct TCase
    {
        QString File;
        QString Expect;
    };
    for (const TCase& c : {TCase{Path(QStringLiteral("good.TXT")), QStringLiteral("keine gueltige")},
                           TCase{Path(QStringLiteral("cut.PTD")), QStringLiteral("Fehler: 102")},
                           TCase{Path(QStringLiteral("foreign.PTD")), QStringLiteral("Fehler: 102")},
                           TCase{Path(QStringLiteral("missing.PTD")), QStringLiteral("Fehler: 0")}}) {
        const std::size_t boxes = Ui.MessageCalls().size();
        EXPECT_FALSE(Doc->ReadFromFile(c.File)) << c.File.toStdString();
        ASSERT_EQ(Ui.MessageCalls().size(), boxes + 1) << c.File.toStdString();
        EXPECT_TRUE(Ui.MessageCalls().back().Message.Msg.contains(c.Expect))
            << Ui.MessageCalls().back().Message.Msg.toStdString();
        EXPECT_EQ(Doc->GetGUIDAsStr(), guid);
        EXPECT_EQ(double(Doc->A->Result->GetValue()), double(result));
        EXPECT_TRUE(Doc->GetActive());
        EXPECT_EQ(Doc->GetUpdateCounter(), 0);
        EXPECT_EQ(Doc->GetSetValuesCounter(), 0);
    }
    const std::size_t boxes = Ui.MessageCalls().size();
    EXPECT_FALSE(Doc->SaveToFile(Path(QStringLiteral("other.TXT"))));
    EXPECT_TRUE(Ui.MessageCalls().back().Message.Msg.contains(QStringLiteral("Falsche Endung: other.TXT")));
    EXPECT_TRUE(Ui.MessageCalls().back().Message.Msg.contains(QStringLiteral("*.PTD")));
    EXPECT_EQ(Ui.MessageCalls().size(), boxes + 1);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("other.TXT"))));
    // The extension in other letter case is the same kind.
    EXPECT_TRUE(Doc->ReadFromFile(Path(QStringLiteral("lower.ptd"))));
}

TEST_F(TDocumentTest, AFailedSaveReportsAndLeavesTheOldFileAndTheHeaderAsTheyWere)
{
    const QString file = Path(QStringLiteral("keep.PTD"));
    Type(3);
    ASSERT_TRUE(Doc->SaveToFile(file));
    const QByteArray old = Bytes(file);

    // A folder that cannot exist: below a regular file (refused for root too).
    const std::size_t boxes = Ui.MessageCalls().size();
    EXPECT_FALSE(Doc->SaveToFile(file + QStringLiteral("/inner.PTD")));
    ASSERT_EQ(Ui.MessageCalls().size(), boxes + 1);
    EXPECT_TRUE(Ui.MessageCalls().back().Message.Msg.contains(QStringLiteral("kann nicht unter dem Namen [inner.PTD]")));
    EXPECT_TRUE(Ui.MessageCalls().back().Message.Msg.contains(QStringLiteral("Zugriffsrechte")));

    // A write error while the document writes itself.
    Type(4);
    Doc->SetVersionNo(13);
    Doc->SetWhenModified2(QStringLiteral("gestern"));
    TScriptedUiService::Answer yes;
    yes.Result = mrYes;
    Ui.Script(yes);
    const TEventHandle fail =
        Doc->OnSaveToTag().Add(nullptr, [](TObject*) { throw EMxFileWriteError(QStringLiteral("disk full")); });
    EXPECT_FALSE(Doc->SaveToFile(file));
    EXPECT_EQ(Bytes(file), old);
    EXPECT_EQ(Doc->VersionNo(), 13) << "a failed save of a newer document must ask again next time";
    EXPECT_EQ(Doc->GetWhenModified2(), QStringLiteral("gestern"));
    Doc->OnSaveToTag().Delete(fail);
    EXPECT_TRUE(Doc->GetActive());
    EXPECT_EQ(Doc->GetUpdateCounter(), 0);
    // With the silent flag the caller gets the error.
    Doc->OnSaveToTag().Add(nullptr, [](TObject*) { throw EMxFileWriteError(QStringLiteral("disk full")); });
    EXPECT_THROW(Doc->SaveToFile(file, true), EMxFileWriteError);
    EXPECT_EQ(Bytes(file), old);
}

TEST_F(TDocumentTest, TheNewerVersionQuestionIsAskedOnceWhenTheUserTicksTheBox)
{
    const QString file = Path(QStringLiteral("newer.PTD"));
    TScriptedUiService::Answer yesForever;
    yesForever.Result = mrYes;
    yesForever.Checked = true;
    Ui.Script(yesForever);
    Doc->SetVersionNo(13);
    ASSERT_TRUE(Doc->SaveToFile(file));
    Doc->SetVersionNo(13);
    ASSERT_TRUE(Doc->SaveToFile(file));
    const auto calls = Ui.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Message.DlgType, mtConfirmation);
    EXPECT_TRUE(calls[0].Message.Msg.contains(QStringLiteral("[newer.PTD] stammt von einer neueren")));
    EXPECT_FALSE(calls[0].Message.CheckText.isEmpty());

    // A no writes nothing.
    ResetDocumentDialogAnswers();
    TScriptedUiService::Answer no;
    no.Result = mrNo;
    Ui.Script(no);
    Doc->SetVersionNo(13);
    const QString other = Path(QStringLiteral("declined.PTD"));
    EXPECT_FALSE(Doc->SaveToFile(other));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(Doc->VersionNo(), 13);
}

TEST_F(TDocumentTest, TwentyUndoStepsRestoreTwentyEarlierStates)
{
    Doc->SetMaxHistoryCount(20);
    Doc->SetUseHistory(true);
    Doc->InitHistory();
    EXPECT_FALSE(Doc->UnDo()) << "nothing to undo right after the start";
    TypeValue(Doc->A->Factor, 1);
    for (int i = 1; i <= 25; ++i) Type(i);
    EXPECT_EQ(Doc->HistoryCount(), 21);
    for (int i = 24; i >= 5; --i) {
        ASSERT_TRUE(Doc->UnDo()) << i;
        EXPECT_DOUBLE_EQ(double(Doc->A->Flow->GetValue()), double(i));
        EXPECT_DOUBLE_EQ(double(Doc->B->In->GetValue()), double(i)) << "the connector follows the restored value";
        EXPECT_TRUE(Doc->GetActive());
    }
    EXPECT_FALSE(Doc->UnDo());
    EXPECT_DOUBLE_EQ(double(Doc->A->Flow->GetValue()), 5.0);
    // A new change goes on top of the restored state.
    Type(40);
    EXPECT_TRUE(Doc->UnDo());
    EXPECT_DOUBLE_EQ(double(Doc->A->Flow->GetValue()), 5.0);
}

TEST_F(TDocumentTest, AFailedUndoReturnsToThePresentStateAndReports)
{
    Doc->SetUseHistory(true);
    Doc->InitHistory();
    TypeValue(Doc->A->Factor, 2);
    Type(3);
    Type(4);
    // A change of a module's own value: its undo reads the modules again, which fails here.
    const TEDetailLevel detail = Doc->B->GetDetailLevel();
    Doc->BeginUpdate();
    Doc->B->SetDetailLevel(detail == dlHigh ? dlLow : dlHigh);
    Doc->EndUpdate(true);
    const int count = Doc->HistoryCount();
    Doc->B->FailLoads = 1;
    EXPECT_FALSE(Doc->UnDo());
    ASSERT_EQ(Ui.MessageCalls().size(), 1u);
    EXPECT_TRUE(Ui.MessageCalls()[0].Message.Msg.contains(QStringLiteral("snapshot unreadable")));
    EXPECT_DOUBLE_EQ(double(Doc->A->Flow->GetValue()), 4.0);
    EXPECT_DOUBLE_EQ(double(Doc->B->In->GetValue()), 8.0);
    EXPECT_NE(Doc->B->GetDetailLevel(), detail);
    EXPECT_TRUE(Doc->GetActive());
    EXPECT_EQ(Doc->GetUpdateCounter(), 0);
    EXPECT_EQ(Doc->GetSetValuesCounter(), 0);
    EXPECT_EQ(Doc->HistoryCount(), count);
    EXPECT_TRUE(Doc->UnDo()) << "the history is intact";
    EXPECT_EQ(Doc->B->GetDetailLevel(), detail);
    EXPECT_TRUE(Doc->UnDo());
    EXPECT_DOUBLE_EQ(double(Doc->A->Flow->GetValue()), 3.0);
    EXPECT_DOUBLE_EQ(double(Doc->B->In->GetValue()), 6.0);
}

TEST_F(TDocumentTest, HistoryLimitRecordingSwitchAndInactiveDocument)
{
    Doc->SetUseHistory(true);
    Doc->InitHistory();
    for (int i = 1; i <= 25; ++i) Type(i);
    Doc->SetMaxHistoryCount(5);
    EXPECT_EQ(Doc->HistoryCount(), 5);
    EXPECT_TRUE(Doc->UnDo());
    EXPECT_DOUBLE_EQ(double(Doc->A->Flow->GetValue()), 24.0);

    Doc->SetUseHistory(false);
    const int count = Doc->HistoryCount();
    Type(50);
    EXPECT_EQ(Doc->HistoryCount(), count);
    Doc->SetUseHistory(true);
    Doc->SetActive(false);
    Type(51);
    EXPECT_EQ(Doc->HistoryCount(), count);
}

TEST_F(TDocumentTest, AutoSaveIsOffByDefaultAndWritesTheHistoryUnderTheGuid)
{
    Doc->SetUseHistory(true);
    Doc->InitHistory();
    Type(1);
    Type(2);
    EXPECT_FALSE(TSuperCalcModule::GetAutoSave());
    Doc->AutoSave();
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());

    TSuperCalcModule::SetAutoSave(true);
    TSuperCalcModule::SetAutoSaveFolder(Dir.path());
    struct TOff
    {
        ~TOff()
        {
            TSuperCalcModule::SetAutoSave(false);
            TSuperCalcModule::SetAutoSaveFolder(QString());
        }
    } off;
    Doc->AutoSave();
    const QString name = Path(Doc->GetGUIDAsStr() + QStringLiteral(".PTD"));
    EXPECT_TRUE(Doc->GetGUIDAsStr().startsWith(QLatin1Char('{')));
    ASSERT_TRUE(QFile::exists(name));
    TTwoModuleDocument copy;
    ASSERT_TRUE(copy.ReadFromStream(Bytes(name), false));
    EXPECT_EQ(copy.HistoryCount(), 3) << "an auto-save file carries the history";
    EXPECT_DOUBLE_EQ(double(copy.A->Flow->GetValue()), 2.0);
    // A save does not carry it, and removes the auto-save file.
    ASSERT_TRUE(Doc->SaveToFile(Path(QStringLiteral("saved.PTD"))));
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(TDocumentTest, ADamagedSnapshotIsRefusedWithoutChangingTheDocument)
{
    Type(6);
    QByteArray snapshot = Doc->SaveSnapshot(false);
    Type(8);
    snapshot.truncate(snapshot.size() - 20);
    EXPECT_FALSE(Doc->ReadFromStream(snapshot, true));
    EXPECT_DOUBLE_EQ(double(Doc->A->Flow->GetValue()), 8.0);
    EXPECT_TRUE(Doc->GetActive());
    EXPECT_THROW(Doc->LoadSnapshot(QByteArray("PSNP")), EMxException);
}

TEST_F(TDocumentTest, AuthorsModuleShowsTheRecordedNameUnlessTheUserTypedOne)
{
    Doc->Storno();
    Doc->SetOriginalAuthor(QStringLiteral("Grace"));
    Doc->CMAuthors()->Calculate();
    EXPECT_EQ(Doc->GetAuthor(), QStringLiteral("Grace")) << "the main module's item follows the authors module";
    Doc->MainCalcModule()->Author()->SetValuesParallel(QStringLiteral("Linus"), isUser);
    Doc->CMAuthors()->Calculate();
    Doc->Calculate();
    EXPECT_EQ(Doc->GetAuthor(), QStringLiteral("Linus"));
    EXPECT_EQ(Doc->CMAuthors()->Author()->GetText(), QStringLiteral("Linus"));
}

TEST_F(TDocumentTest, IdentityAndVersionTexts)
{
    EXPECT_EQ(Doc->HelpFileName(), QStringLiteral("PTWO.CHM"));
    EXPECT_EQ(TSuperCalcModule::GetActVersionNo(), 12);
    struct TCase
    {
        int Version;
        const char* Text;
    };
    Doc->SetDEVAVUVersion(QString());
    for (const TCase& c : {TCase{7, "5.0"}, TCase{8, "6.0"}, TCase{9, "6.0"}, TCase{12, "?"}}) {
        Doc->SetVersionNo(c.Version);
        EXPECT_EQ(Doc->GetDEVAVUVersion(), QString::fromLatin1(c.Text)) << c.Version;
    }
    EXPECT_EQ(BuildFileName(QStringLiteral("a/TCMResistor"), QStringLiteral("MxDetails")),
              QStringLiteral("a/TCMResistor.MxDetails"));
    EXPECT_EQ(BuildFileName(QStringLiteral("a/x.mxdetails"), QStringLiteral("MxDetails")),
              QStringLiteral("a/x.mxdetails"));
}

TEST_F(TDocumentTest, TheOlderVersionNoteOnlyForStoredVersionsUpToNineWithTheWarningOn)
{
    struct TCase
    {
        int Stored;
        bool Warning;
        bool OldForm;
        bool Note;
    };
    const bool warning = MainOptions().OldFileWarning();
    for (const TCase& c : {TCase{9, true, false, true}, TCase{9, false, false, false}, TCase{10, true, false, false},
                           TCase{11, true, false, false}, TCase{13, true, false, false},
                           TCase{13, true, true, true}, TCase{12, true, true, true}}) {
        ResetDocumentDialogAnswers();
        MainOptions().SetOldFileWarning(c.Warning);
        Doc->SetOldFileFormat(c.OldForm);
        const std::size_t boxes = Ui.MessageCalls().size();
        Doc->DoIfVersionDiffers(c.Stored, 12, QStringLiteral("/x/old.PTD"));
        EXPECT_EQ(Ui.MessageCalls().size(), boxes + (c.Note ? 1 : 0)) << c.Stored << c.Warning << c.OldForm;
        if (c.Note) {
            EXPECT_TRUE(Ui.MessageCalls().back().Message.Msg.contains(QStringLiteral("[old.PTD] stammt von einer")));
        }
    }
    Doc->SetOldFileFormat(false);
    MainOptions().SetOldFileWarning(warning);
}

// The least import link: its own document holds the "imported" calculation.
class TTestImport : public tCustomVa4Interface
{
public:
    TTestImport() { CreateSCM(); }
    void CreateSCM() override { fSCM = InsertComponent(std::make_unique<TTwoModuleDocument>(this)); }
    int SelectVa4Calculation() override { return mrOk; }
    void ImportData(QByteArrayView) override {}
    TTwoModuleDocument* Source() const { return static_cast<TTwoModuleDocument*>(fSCM); }
};

TEST_F(TDocumentTest, TheImportLinkCopiesOneCalculationIntoEveryServedDocument)
{
    TTwoModuleDocument second;
    second.SetActive(true);
    {
        TTestImport import;
        import.Source()->SetActive(true);
        TypeValue(import.Source()->A->Factor, 3);
        TypeValue(import.Source()->A->Flow, 7);
        import.Source()->SetOriginalAuthor(QStringLiteral("Old Hand"));
        Doc->SetVa4Interface(&import);
        second.SetVa4Interface(&import);
        EXPECT_EQ(import.SuperCalcModuleList().size(), 2u);
        import.ExportCalculation();
        for (TTwoModuleDocument* d : {Doc.get(), &second}) {
            EXPECT_DOUBLE_EQ(double(d->A->Result->GetValue()), 21.0);
            EXPECT_EQ(d->GetOriginalAuthor(), QStringLiteral("Old Hand"));
            EXPECT_TRUE(d->GetActive());
            EXPECT_EQ(d->HistoryCount(), 0);
        }
    }
    EXPECT_EQ(Doc->Va4Interface(), nullptr) << "the link lets its documents go";
    EXPECT_EQ(second.Va4Interface(), nullptr);
}

TEST_F(TDocumentTest, AssignCopiesTheStateButKeepsOwnHandlersLinkAndIdentity)
{
    TypeValue(Doc->A->Factor, 2);
    Type(9);
    Doc->SetOriginalAuthor(QStringLiteral("Source"));
    TTwoModuleDocument target;
    target.SetActive(true);
    int calls = 0;
    target.AfterCalculate = [&calls](TObject*) { ++calls; };
    const QString guid = target.GetGUIDAsStr();
    TAncestorCalcModule* destination = &target;
    Doc->MainCalcModule()->Clone(nullptr, destination, nullptr);
    EXPECT_DOUBLE_EQ(double(target.A->Result->GetValue()), 18.0);
    EXPECT_DOUBLE_EQ(double(target.B->In->GetValue()), 18.0);
    EXPECT_EQ(target.GetOriginalAuthor(), QStringLiteral("Source"));
    EXPECT_EQ(target.GetGUIDAsStr(), guid);
    EXPECT_TRUE(static_cast<bool>(target.AfterCalculate));
    EXPECT_GT(calls, 0);
    target.AfterCalculate = nullptr;
    TAncestorCalcModule* none = nullptr;
    EXPECT_THROW(Doc->CloneDocument(nullptr, none, nullptr), ECompCalcLink);
}

// A fluid whose calculation and data kinds the test chooses.
struct TFakeFluid : IPropertyDescription
{
    static inline teSubstanceType Calc = stOthers;
    static inline teSubstanceType Data = stOthers;
    static inline int Solved = 0;
    void Assign(const IDescriptionRecord&) override {}
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return true; }
    void SetFound(bool) override {}
    void Clear() override {}
    void SetFluidName(const QString&) override {}
    teSubstanceType GetCalcSubstanceType() const override { return Calc; }
    teSubstanceType GetDataSubstanceType() const override { return Data; }
    void SolvePropCalcMismatch() override { ++Solved; }
};

class TFluidModule : public TCalcModule
{
public:
    TFluidModule(TObject* owner, bool withSwitch) : TCalcModule(owner)
    {
        SetName(QStringLiteral("Fluid"));
        Medium = NewItem<TFluidDataMultiSwitch>();
        DeclareItem(QStringLiteral("Medium"), Medium);
        if (withSwitch) {
            UseExtFluid = NewItem<TCalcSwitch>();
            UseExtFluid->SetChecked(true);
            DeclareItem(QStringLiteral("UseExtFluid"), UseExtFluid);
        }
        BuildParameterList();
    }
    TFluidDataMultiSwitch* Medium;
    TCalcSwitch* UseExtFluid = nullptr;
};

class TFluidDocument : public TSuperCalcModule
{
public:
    explicit TFluidDocument(bool withSwitch)
    {
        auto* main = AddPart(std::make_unique<TMainCalcModule>(this));
        SetMainCalcModule(main);
        Fluid = AddPart(std::make_unique<TFluidModule>(this, withSwitch));
        DeclareItem(QStringLiteral("Medium"), Fluid->Medium);
        if (withSwitch) DeclareItem(QStringLiteral("UseExtFluid"), Fluid->UseExtFluid);
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("PFL"); }
    TFluidModule* Fluid;
};

TEST_F(TDocumentTest, TheSubstanceCalculationQuestionDecidesWhetherTheOpenGoesOn)
{
    DescriptionFactories().PropertyDescription = [] { return std::make_unique<TFakeFluid>(); };
    struct TReset
    {
        ~TReset() { DescriptionFactories().PropertyDescription = nullptr; }
    } reset;
    // The kinds and the count are the fake's own, whatever an earlier run left in them.
    TFakeFluid::Calc = stOthers;
    TFakeFluid::Data = stOthers;
    TFakeFluid::Solved = 0;
    TFluidDocument doc(true);
    EXPECT_TRUE(doc.CheckSubstanceCalc(QStringLiteral("a.PFL"))) << "matching kinds ask nothing";
    EXPECT_TRUE(Ui.MessageCalls().empty());

    TFakeFluid::Calc = stRUBochum;
    TFakeFluid::Data = stOthers;
    Ui.ScriptResult(mrNo);
    EXPECT_FALSE(doc.CheckSubstanceCalc(QStringLiteral("a.PFL")));
    ASSERT_EQ(Ui.MessageCalls().size(), 1u);
    EXPECT_TRUE(Ui.MessageCalls()[0].Message.Msg.contains(QStringLiteral("ohne erweiterte")));
    EXPECT_EQ(TFakeFluid::Solved, 0);

    Ui.ScriptResult(mrYes);
    EXPECT_TRUE(doc.CheckSubstanceCalc(QStringLiteral("a.PFL")));
    EXPECT_FALSE(doc.Fluid->UseExtFluid->GetChecked());
    EXPECT_EQ(TFakeFluid::Solved, 1);

    TFluidDocument lacking(false);
    Ui.ScriptResult(mrYes);
    EXPECT_THROW(lacking.CheckSubstanceCalc(QStringLiteral("b.PFL")), ECalcItemNotFound);
    TFakeFluid::Calc = stOthers;
}

class TBareDocument : public TSuperCalcModule
{
public:
    TBareDocument() { AfterCreate(); }
};

TEST(SuperCalcModule, TheBaseHasNoKindOfItsOwn)
{
    TBareDocument doc;
    EXPECT_THROW(doc.FileExtension(), EAbstractError);
    EXPECT_THROW(doc.GetModuleId(), EAbstractError);
    EXPECT_THROW(doc.ModuleDescription(), EAbstractError);
    EXPECT_THROW(doc.Va4FileName(), EAbstractError);
    EXPECT_FALSE(doc.GetActive());
    EXPECT_EQ(doc.GetDetailLevel(), dlLow);
}

TEST(SuperCalcModule, BracketsReachTheOwnedDocumentsWhileTheyAreOwned)
{
    TBareDocument outer;
    auto* inner = outer.InsertComponent(std::make_unique<TBareDocument>());
    int innerFirst = 0, innerLast = 0;
    inner->OnBeforeFirstCalculate = [&](TObject*) { ++innerFirst; };
    inner->OnAfterLastCalculate = [&](TObject*) { ++innerLast; };
    outer.BeginUpdate();
    outer.BeginUpdate();
    EXPECT_EQ(inner->GetUpdateCounter(), 2);
    outer.EndUpdate(false);
    EXPECT_EQ(inner->GetUpdateCounter(), 1);
    EXPECT_EQ(innerLast, 0);
    outer.EndUpdate(false);
    EXPECT_EQ(inner->GetUpdateCounter(), 0);
    EXPECT_EQ(innerFirst, 1);
    EXPECT_EQ(innerLast, 1);

    std::unique_ptr<TCalcComponent> given = outer.RemoveComponent(inner);
    ASSERT_EQ(given.get(), inner);
    outer.BeginUpdate();
    EXPECT_EQ(inner->GetUpdateCounter(), 0) << "a document given away hears no more of the brackets";
    outer.EndUpdate(false);
    EXPECT_EQ(innerFirst, 1);

    // Owned again, and freed with its owner.
    auto again = std::make_unique<TBareDocument>();
    outer.InsertComponent(std::move(again));
    EXPECT_EQ(outer.OwnedDocuments().size(), 1u);
}

} // namespace
