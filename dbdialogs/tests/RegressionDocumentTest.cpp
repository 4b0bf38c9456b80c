// The regression document, started the program's way (shipped message catalogue and registrations).

#include "dbdialogs/regression/SCMRegression.h"

#include "dbdialogs/regression/DbDialogsInit.h"
#include "dbdialogs/regression/DescriptionListViewMeasuredValues.h"

#include "app/start/ProgramStart.h"
#include "calc/items/CalcMessage.h"
#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "dbdialogs/regression/PointSeries.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/decl/Paths.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

class RegressionDocument : public testing::Test
{
protected:
    RegressionDocument() : FUi(Script), FBuilt(QFileInfo(GetExeFileName()).absolutePath())
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           FSettings.filePath(QStringLiteral("system")));
        FreeMainOptions();
        InitProgram(false);
        Doc = NewDocument();
    }
    ~RegressionDocument() override
    {
        Doc.reset();
        DoneProgram();
        FreeMainOptions();
    }

    // As a window gets it: every main-module item shown, reset and active.
    static std::unique_ptr<TSCMRegression> NewDocument()
    {
        auto doc = std::make_unique<TSCMRegression>();
        for (TCalcItem* item : doc->MCM()->CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
        doc->Storno();
        doc->SetActive(true);
        doc->CalcMessageContainer1()->SetActive(true);
        return doc;
    }

    std::vector<int> MessagesOn(const TCalcItem* item) const
    {
        std::vector<int> out;
        const TCalcMessageContainer& c = *Doc->CalcMessageContainer1();
        for (int i = 0; i < c.MessageCount(); ++i)
            if (c.MessageItem(i)->CalcItem() == item)
                out.push_back(c.MessageItem(i)->No());
        return out;
    }
    bool HasMessage(int number) const
    {
        const TCalcMessageContainer& c = *Doc->CalcMessageContainer1();
        for (int i = 0; i < c.MessageCount(); ++i)
            if (c.MessageItem(i)->No() == number)
                return true;
        return false;
    }
    Extended K(int i) const { return Doc->MCM()->K[static_cast<std::size_t>(i)]->GetCalcValue(); }
    void Enter(TCalcParameter* p, Extended value) { p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false); }
    void AddParabola()
    {
        Doc->AddMeasuredValue(1, 1);
        Doc->AddMeasuredValue(2, 4);
        Doc->AddMeasuredValue(3, 9);
    }
    QString Path(const QString& name) const { return FSettings.filePath(name); }

    QTemporaryDir FSettings;
    TScriptedUiService Script;
    TUiServiceScope FUi;
    TExePathScope FBuilt;
    std::unique_ptr<TSCMRegression> Doc;
};

} // namespace

TEST_F(RegressionDocument, Identity)
{
    EXPECT_EQ(Doc->GetModuleId(), "Regression");
    EXPECT_EQ(Doc->FileExtension(), "MRE");
    EXPECT_EQ(Doc->Va4FileName(), "REGRESSI");
    EXPECT_EQ(Doc->HelpFileName(), "Regression.chm");
    EXPECT_NE(GetClass(QStringLiteral("TSCMRegression")), nullptr);
    EXPECT_EQ(CalcKindOfSCMName(QStringLiteral("TSCMRegression")), ckRegression);
    const QStringList names{"InputOf", "RegressionType", "yAxisLog", "Automatic", "x", "y", "minX", "maxX", "Level",
                            "k0", "k9", "MaxDeviation", "AvDeviation", "Roughness", "PreventYAxisLog"};
    for (const QString& n : names)
        EXPECT_EQ(Doc->CalcItemByName(n), Doc->MCM()->CalcItemByName(n)) << n.toStdString();
}

TEST_F(RegressionDocument, NewDocumentWaitsForPoints)
{
    TMCMRegression& m = *Doc->MCM();
    EXPECT_EQ(m.InputOf->GetSwitchStatus(), 1);
    EXPECT_TRUE(m.Automatic->GetChecked());
    EXPECT_EQ(m.RegressionType->GetSwitchStatus(), static_cast<int>(tRegressionType::rtSpline));
    EXPECT_EQ(Doc->GetMeasuredValues().Count(), 0);
    // A message on a connected pair stands at the item the user sees.
    EXPECT_EQ(MessagesOn(Doc->MCM()->InputOf), std::vector<int>{2201});
    EXPECT_TRUE(Doc->GetEmptyCoeff());
    EXPECT_EQ(Doc->LowerBound(), NA);
    EXPECT_EQ(Doc->XParamCaption(), "x-Parameter");
    EXPECT_EQ(Doc->YParamShortcaption(), "y");
    EXPECT_EQ(Doc->XParamQuantity(), qNoUnit);
    EXPECT_TRUE(Doc->CalcConnectorMeasuredValues()->GetEnabled());
    EXPECT_FALSE(Doc->CalcConnectorCoefficients()->GetEnabled());
    for (const TCalcItem* item : TCalcItemList{m.minX, m.maxX, m.Roughness, m.PreventYAxisLog})
        EXPECT_EQ(item->GetDetailLevel(), dlHigh) << item->GetName().toStdString();
    EXPECT_EQ(m.Level->GetDetailLevel(), dlLow);
    EXPECT_EQ(Doc->CM()->GetInternalLevel(), 9); // a spline
}

TEST_F(RegressionDocument, AutomaticFitOfAParabolaAndThenItsCoefficients)
{
    AddParabola();
    TMCMRegression& m = *Doc->MCM();
    EXPECT_NEAR(static_cast<double>(K(0)), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(K(1)), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(K(2)), 1, 1e-12);
    EXPECT_EQ(m.Level->GetCalcValue(), 2);
    EXPECT_EQ(m.RegressionType->GetSwitchStatus(), static_cast<int>(tRegressionType::rtPolynomial));
    EXPECT_EQ(m.MaxDeviation->GetCalcValue(), 0);
    EXPECT_EQ(m.AvDeviation->GetCalcValue(), 0);
    EXPECT_EQ(m.Roughness->GetCalcValue(), 0);
    EXPECT_EQ(m.minX->GetCalcValue(), 1);
    EXPECT_EQ(m.maxX->GetCalcValue(), 3);
    EXPECT_FALSE(HasMessage(2201));
    EXPECT_NEAR(static_cast<double>(Doc->yValue(4)), 16, 1e-9);

    // Given coefficients: no fit runs, the curve follows the items.
    m.InputOf->SetSwitchStatus(0);
    Enter(m.K[2], 2);
    EXPECT_NEAR(static_cast<double>(Doc->yValue(3)), 18, 1e-9);
    Doc->AddMeasuredValue(4, 100);
    EXPECT_NEAR(static_cast<double>(Doc->yValue(3)), 18, 1e-9);
}

TEST_F(RegressionDocument, CoefficientsBeyondTheDegreeAreNotUsed)
{
    TMCMRegression& m = *Doc->MCM();
    m.InputOf->SetSwitchStatus(0);
    m.RegressionType->SetSwitchStatus(static_cast<int>(tRegressionType::rtPolynomial));
    Enter(m.Level, 2);
    for (int i = 0; i < 10; ++i)
        Enter(m.K[static_cast<std::size_t>(i)], 1);
    EXPECT_TRUE(Doc->CalcConnectorCoefficients()->GetEnabled());
    EXPECT_FALSE(Doc->CalcConnectorMeasuredValues()->GetEnabled());
    EXPECT_EQ(Doc->CM()->GetInternalLevel(), 2);
    EXPECT_FALSE(Doc->CM()->K[3]->GetUtilized());
    EXPECT_FALSE(Doc->CM()->K[9]->GetUtilized());
    EXPECT_TRUE(Doc->CM()->K[2]->GetUtilized());
    // 1 + x + x² at 2.
    EXPECT_NEAR(static_cast<double>(Doc->yValue(2)), 7, 1e-12);
}

TEST_F(RegressionDocument, LogarithmicFitNeedsPositiveX)
{
    TMCMRegression& m = *Doc->MCM();
    m.Automatic->SetChecked(false);
    m.RegressionType->SetSwitchStatus(static_cast<int>(tRegressionType::rtLogarithmic));
    Doc->AddMeasuredValue(0, 1);
    Doc->AddMeasuredValue(1, 2);
    Doc->AddMeasuredValue(2, 3);
    EXPECT_EQ(MessagesOn(Doc->CM()->x), std::vector<int>{2202});
    EXPECT_EQ(MessagesOn(Doc->MCM()->RegressionType), std::vector<int>{2202});
    EXPECT_EQ(K(0), NA);
}

TEST_F(RegressionDocument, FillSeries)
{
    TMCMRegression& m = *Doc->MCM();
    m.InputOf->SetSwitchStatus(0);
    m.RegressionType->SetSwitchStatus(static_cast<int>(tRegressionType::rtPolynomial));
    Enter(m.Level, 1);
    Enter(m.K[0], 1);
    Enter(m.K[1], 2);
    Enter(m.minX, 0);
    Enter(m.maxX, 10);
    TPointSeries s;
    Doc->FillSeries(s, 101);
    ASSERT_EQ(s.Count(), 101);
    for (int i = 0; i <= 100; ++i) {
        EXPECT_NEAR(static_cast<double>(s.XValue(i)), i / 10.0, 1e-15);
        EXPECT_NEAR(static_cast<double>(s.YValue(i)), 1 + 2 * i / 10.0, 1e-12);
    }
    Doc->FillSeries(s, 1);
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.XValue(0), 0);
    Doc->FillSeries(s, 0);
    EXPECT_EQ(s.Count(), 0);
    Doc->FillSeries(s, -5);
    EXPECT_EQ(s.Count(), 0);
}

// Squared distances of the reduced curve from the reference curves at s/10, s = 1..9, by hand.
TEST_F(RegressionDocument, CharacteristicTypes)
{
    TMCMRegression& m = *Doc->MCM();
    m.InputOf->SetSwitchStatus(0);
    Enter(m.minX, 0);
    Enter(m.maxX, 1);
    const auto curve = [&](tRegressionType kind, Extended k0, Extended k1) {
        m.RegressionType->SetSwitchStatus(static_cast<int>(kind));
        Enter(m.Level, 1);
        Enter(m.K[0], k0);
        Enter(m.K[1], k1);
        return Doc->GetCharType();
    };
    EXPECT_EQ(curve(tRegressionType::rtPolynomial, 0, 1), ctMVLin);
    EXPECT_EQ(curve(tRegressionType::rtPolynomial, 1, -1), ctMeasuredValues);
    // 0.02·50^x: 0.0025 from equal percentage against 0.60, 0.86 and 3.44.
    EXPECT_EQ(curve(tRegressionType::rtExponential, 0.02L, std::log(50.0L)), ctMVEQ);
    // x^0.5: 0.20 from quick opening against 0.33 from linear.
    EXPECT_EQ(curve(tRegressionType::rtPower, 1, 0.5L), ctMVOO);
}

TEST_F(RegressionDocument, CheckInputOffersTheMeasuredValues)
{
    TMCMRegression& m = *Doc->MCM();
    m.InputOf->SetSwitchStatus(0);
    Enter(m.minX, -5);
    TPointSeries s;
    s.AddXY(1, 1);
    s.AddXY(2, 4);
    s.AddXY(3, 9);
    Script.ScriptResult(mrYes);
    Doc->AssignMeasuredValues(s, true);
    ASSERT_EQ(Script.MessageCalls().size(), 1u);
    EXPECT_EQ(Script.MessageCalls()[0].Message.Msg,
              QStringLiteral("Moechten Sie die Kurve an die geaenderten Messwerten anpassen?"));
    EXPECT_EQ(m.InputOf->GetSwitchStatus(), 1);
    EXPECT_EQ(m.minX->GetCalcValue(), 1);
    EXPECT_NEAR(static_cast<double>(K(2)), 1, 1e-12);
}

TEST_F(RegressionDocument, FileKeepsThePointsAndTheFit)
{
    const Extended xs[] = {0, 1, 2, 3};
    const Extended ys[] = {1, 3.5L, 2, 7.25L};
    for (int i = 0; i < 4; ++i)
        Doc->AddMeasuredValue(xs[i], ys[i]);
    const Extended k0 = K(0);
    const Extended level = Doc->MCM()->Level->GetCalcValue();
    const QString file = Path(QStringLiteral("four.MRE"));
    ASSERT_TRUE(Doc->SaveToFile(file, true));

    TMxFile read;
    read.Load(file);
    TLumBinaryTag* tag = read.FindFirstTag(read.CalculationTag(), QStringLiteral("MeasuredValues"), nullptr, false, true);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(read.AttributeAsInteger(tag, QStringLiteral("Count"), -1), 4);
    EXPECT_EQ(read.AttributeAsFloat(tag, QStringLiteral("XValue3"), NA), 3);
    EXPECT_EQ(read.AttributeAsFloat(tag, QStringLiteral("YValue3"), NA), 7.25L);

    auto again = NewDocument();
    ASSERT_TRUE(again->ReadFromFile(file, true));
    ASSERT_EQ(again->GetMeasuredValues().Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(again->GetMeasuredValues().XValue(i), xs[i]);
        EXPECT_EQ(again->GetMeasuredValues().YValue(i), ys[i]);
    }
    EXPECT_EQ(again->MCM()->K[0]->GetCalcValue(), k0);
    EXPECT_EQ(again->MCM()->Level->GetCalcValue(), level);
}

// Saved again into the same file with fewer points: the list is written anew, nothing of the longer one stays.
TEST_F(RegressionDocument, ASecondSaveWritesTheListAnew)
{
    TPointSeries many;
    for (int i = 1; i <= 2000; ++i)
        many.AddXY(i, 0.5L * i);
    Doc->AssignMeasuredValues(many, false);
    const QString file = Path(QStringLiteral("many.MRE"));
    ASSERT_TRUE(Doc->SaveToFile(file, true));
    ASSERT_TRUE(Doc->SaveToFile(file, true));
    auto again = NewDocument();
    ASSERT_TRUE(again->ReadFromFile(file, true));
    ASSERT_EQ(again->GetMeasuredValues().Count(), 2000);
    EXPECT_EQ(again->GetMeasuredValues().XValue(1999), 2000);
    EXPECT_EQ(again->GetMeasuredValues().YValue(1999), 1000);

    TPointSeries three;
    for (int i = 1; i <= 3; ++i)
        three.AddXY(i, 2 * i);
    Doc->AssignMeasuredValues(three, false);
    ASSERT_TRUE(Doc->SaveToFile(file, true));
    TMxFile read;
    read.Load(file);
    TLumBinaryTag* tag = read.FindFirstTag(read.CalculationTag(), QStringLiteral("MeasuredValues"), nullptr, false, true);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(read.AttributeAsInteger(tag, QStringLiteral("Count"), -1), 3);
    EXPECT_EQ(read.AttributeAsFloat(tag, QStringLiteral("YValue2"), NA), 6);
    EXPECT_EQ(read.AttributeAsFloat(tag, QStringLiteral("XValue3"), NA), NA);
    EXPECT_EQ(read.AttributeAsFloat(tag, QStringLiteral("YValue1999"), NA), NA);
}

TEST_F(RegressionDocument, HugeCountIsRefused)
{
    Doc->AddMeasuredValue(1, 1);
    Doc->AddMeasuredValue(2, 4);
    const QString file = Path(QStringLiteral("huge.MRE"));
    ASSERT_TRUE(Doc->SaveToFile(file, true));
    TMxFile f;
    f.Load(file);
    TLumBinaryTag* tag = f.FindFirstTag(f.CalculationTag(), QStringLiteral("MeasuredValues"), nullptr, false, true);
    ASSERT_NE(tag, nullptr);
    f.AddLongIntAttr(tag, QStringLiteral("Count"), 2147483647);
    f.Save(file);

    auto other = NewDocument();
    other->AddMeasuredValue(5, 5);
    EXPECT_FALSE(other->ReadFromFile(file, false));
    EXPECT_FALSE(Script.MessageCalls().empty());
    ASSERT_EQ(other->GetMeasuredValues().Count(), 1);
    EXPECT_EQ(other->GetMeasuredValues().XValue(0), 5);
}

TEST_F(RegressionDocument, UndoRestoresThePointsAndTheFit)
{
    Doc->SetUseHistory(true);
    Doc->InitHistory();
    AddParabola();
    const Extended k2 = K(2);
    Doc->AddMeasuredValue(4, 20);
    EXPECT_EQ(Doc->GetMeasuredValues().Count(), 4);
    ASSERT_TRUE(Doc->UnDo());
    EXPECT_EQ(Doc->GetMeasuredValues().Count(), 3);
    EXPECT_EQ(K(2), k2);
}

TEST_F(RegressionDocument, MeasuredValuesList)
{
    TDescriptionListViewMeasuredValues list;
    list.SetName(QStringLiteral("ListMV"));
    ASSERT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.GetColumnCaption(0), "nR");
    EXPECT_EQ(list.GetColumnCaption(1), "x");
    EXPECT_EQ(list.GetColumnWidth(0), 30);
    EXPECT_EQ(list.GetColumnWidth(2), 80);

    // Not linked: no rows, and the user is told.
    EXPECT_EQ(list.GetRowCount(), -1);
    ASSERT_EQ(Script.MessageCalls().size(), 1u);
    EXPECT_EQ(Script.MessageCalls()[0].Message.Msg,
              QStringLiteral("Schwerwiegender Fehler: ListMV is not connected to a Calcmodule"));

    Doc->AddMeasuredValue(1.5L, 2);
    Doc->AddMeasuredValue(3, 4.25L);
    // As a window links its source.
    TCalcSource source;
    source.SetLinkedCalcModule(Doc.get());
    list.SetCalcSource(&source);
    EXPECT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(list.GetEntry(0, 1), "2");
    EXPECT_EQ(list.GetValueEntry(1, 0), 1.5L);
    EXPECT_EQ(list.GetValueEntry(2, 1), 4.25L);
    EXPECT_FALSE(list.GetEntry(1, 0).isEmpty());
    EXPECT_EQ(list.GetEntry(1, 2), "Row 2, column 1 is missing.");
    list.SetCalcSource(nullptr);
}

// A negative count is no point at all; the file reads.
TEST_F(RegressionDocument, NegativeCountReadsNoPoint)
{
    Doc->AddMeasuredValue(1, 1);
    const QString file = Path(QStringLiteral("negative.MRE"));
    ASSERT_TRUE(Doc->SaveToFile(file, true));
    TMxFile f;
    f.Load(file);
    f.AddLongIntAttr(f.FindFirstTag(f.CalculationTag(), QStringLiteral("MeasuredValues"), nullptr, false, true),
                     QStringLiteral("Count"), -3);
    f.Save(file);
    auto other = NewDocument();
    ASSERT_TRUE(other->ReadFromFile(file, true));
    EXPECT_EQ(other->GetMeasuredValues().Count(), 0);
}

// PEL_WRITE_SEEDS=<folder> writes the seed files of fuzz/corpus/regressiondocument there; skipped otherwise.
TEST_F(RegressionDocument, WriteFuzzSeeds)
{
    const QByteArray dir = qgetenv("PEL_WRITE_SEEDS");
    if (dir.isEmpty())
        GTEST_SKIP();
    const QString d = QString::fromUtf8(dir) + u'/';
    ASSERT_TRUE(Doc->SaveToFile(d + "new-document.MRE", true));
    auto four = NewDocument();
    four->AddMeasuredValue(0, 1);
    four->AddMeasuredValue(1, 3.5L);
    four->AddMeasuredValue(2, 2);
    four->AddMeasuredValue(3, 7.25L);
    ASSERT_TRUE(four->SaveToFile(d + "four-points.MRE", true));
    auto coeff = NewDocument();
    coeff->MCM()->InputOf->SetSwitchStatus(0);
    coeff->MCM()->RegressionType->SetSwitchStatus(0);
    Enter(coeff->MCM()->Level, 2);
    Enter(coeff->MCM()->K[2], 3);
    coeff->AddMeasuredValue(1, 1);
    ASSERT_TRUE(coeff->SaveToFile(d + "coefficient-mode.MRE", true));
    auto huge = NewDocument();
    huge->AddMeasuredValue(1, 1);
    huge->AddMeasuredValue(2, 2);
    ASSERT_TRUE(huge->SaveToFile(d + "huge-count.MRE", true));
    TMxFile f;
    f.Load(d + "huge-count.MRE");
    f.AddLongIntAttr(f.FindFirstTag(f.CalculationTag(), QStringLiteral("MeasuredValues"), nullptr, false, true),
                     QStringLiteral("Count"), 2147483647);
    f.Save(d + "huge-count.MRE");
    auto nan = NewDocument();
    nan->AddMeasuredValue(std::numeric_limits<Extended>::quiet_NaN(), 1);
    nan->AddMeasuredValue(2, std::numeric_limits<Extended>::quiet_NaN());
    nan->AddMeasuredValue(3, 4);
    ASSERT_TRUE(nan->SaveToFile(d + "nan-coordinates.MRE", true));
    // A long list saved twice into the same file (the second save once took seconds).
    auto many = NewDocument();
    TPointSeries points;
    for (int i = 1; i <= 2000; ++i)
        points.AddXY(i, 0.5L * i);
    many->AssignMeasuredValues(points, false);
    ASSERT_TRUE(many->SaveToFile(d + "saved-twice-2000-points.MRE", true));
    ASSERT_TRUE(many->SaveToFile(d + "saved-twice-2000-points.MRE", true));
}

// A start registers the document for reading files by class name; its end withdraws it again.
TEST(RegressionRegistration, StartAndEnd)
{
    InitDbDialogsCore();
    EXPECT_NE(GetClass(QStringLiteral("TSCMRegression")), nullptr);
    DoneDbDialogsCore();
    EXPECT_EQ(GetClass(QStringLiteral("TSCMRegression")), nullptr);
    EXPECT_EQ(GetClass(QStringLiteral("TCMRegression")), nullptr);
}
