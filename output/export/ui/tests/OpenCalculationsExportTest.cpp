// The shipped templates over the calculations open in the edition's window: each one exported together with
// the others as it is exported alone, with the rows the window shows for it, in every format.

#include "app/calcwindow/CalculationList.h"
#include "app/edition/ui/FMainTez.h"
#include "bench/ThreePoints.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/workbook/Workbook.h"
#include "output/export/AsciiExpTemplate.h"
#include "output/export/ExcelExpTemplate.h"
#include "output/export/ui/FExportWizard.h"
#include "testsupport/CVLiquidExample.h"
#include "testsupport/ProgramWindows.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TProgramWithWindows* gProgram = nullptr;

QString ShippedTemplate(const char* name)
{
    return QFileInfo(GetExeFileName()).absolutePath() + QStringLiteral("/Templates/Export/") + QLatin1String(name);
}

void Enter(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

class OpenCalculationsExport : public testing::Test
{
public:
    static void SetUpTestSuite() { gProgram = new TProgramWithWindows; }
    static void TearDownTestSuite()
    {
        delete gProgram;
        gProgram = nullptr;
    }
    void SetUp() override
    {
        if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    void TearDown() override
    {
        Window->SetDataChanged(false);
        Window.reset();
    }
    TCustomSCM3ControlValves& Doc() { return *Window->GetMySCM(); }
    TCustomMCM3ControlValves& M() { return *Doc().GetMCMControlValves(); }
    void Calculate(const char* identifier)
    {
        Doc().SetIdentifier(QLatin1String(identifier));
        Doc().BeginUpdate();
        M().Calculate();
        Doc().EndUpdate(true);
        QApplication::processEvents();
    }
    // Three calculations a user keeps open: water at three points by mass flow, carbon dioxide by mass flow,
    // water by volumetric flow; the last one is shown.
    void OpenThree()
    {
        M().QmOrQv->SetSwitchStatus(0);
        EnterThreePoints(M());
        Calculate("FV 101");
        Window->NewCalculation();
        M().QmOrQv->SetSwitchStatus(0);
        const Extended rho = 6.8e5L * 44.01L / (0.988L * 8314.51L * 433);
        M().FluidName->SetText(QStringLiteral("Kohlendioxid"));
        M().Phase->SetSwitchStatus(2);
        Enter(M().T1, 159.85L);
        Enter(M().P1, 6.8L);
        Enter(M().p2, 3.1L);
        M().Rho1->OverruleValue(rho, false);
        M().Kappa1->OverruleValue(1.3L, false);
        Enter(M().Qm, 5000);
        Enter(M().kvs, 63);
        Calculate("FV 102");
        Window->NewCalculation();
        EnterIecLiquidExample(M());
        M().QmOrQv->SetSwitchStatus(1);
        Enter(M().Qv, 360);
        Calculate("FV 103");
        ASSERT_EQ(Window->CalculationList().GetCount(), 3);
    }
    // The template run over the current calculation or over every open one.
    std::unique_ptr<TExportTemplate> Run(const char* name, TEExpTempCalculationMode mode, TWorkbook* result = nullptr)
    {
        WriteOpenCalculations(*Window);
        const QString path = ShippedTemplate(name);
        std::unique_ptr<TExportTemplate> t = TempClassOfExt(QFileInfo(path).suffix())->Create();
        t->SetFileName(path);
        t->SetMxForm(ExportFormOf(*Window));
        t->SetCalculationMode(mode);
        if (auto* excel = dynamic_cast<TExcelExpTemplate*>(t.get())) {
            excel->SetTempSSB(&FTemplate);
            excel->SetResSSB(result);
        }
        t->Process();
        EXPECT_EQ(t->LastException(), QString()) << name;
        return t;
    }
    static QStringList Lines(const TExportTemplate& t)
    {
        return static_cast<const TAsciiExpTemplate&>(t).ResultText().split(u'\n');
    }

    std::unique_ptr<TFormDevavuMainControlValves> Window;
    TWorkbook FTemplate;
};

// The cells of a sheet as "row,column: text or number", in order.
QStringList CellTexts(const TWorkSheet& sheet)
{
    QStringList cells;
    for (const auto& [key, cell] : sheet.Cells)
        cells << QStringLiteral("%1: %2")
                     .arg(key)
                     .arg(cell.Kind == TCellKind::Number ? QString::number(cell.Number, 'g', 17) : cell.Text);
    return cells;
}

TEST_F(OpenCalculationsExport, EachOpenCalculationIsExportedWithTheRowsAndValuesItHasAlone)
{
    OpenThree();
    // Alone: each shown in the window and exported as the current calculation.
    std::map<QString, std::vector<QStringList>> alone;
    std::vector<std::vector<QStringList>> aloneSheets;
    for (int i = 0; i < 3; ++i) {
        Window->SelectInWindowsList(i);
        for (const char* name : {"Ventilbericht.txt", "Ventildatenblatt.html", "Ventildaten.xml"})
            alone[QLatin1String(name)].push_back(Lines(*Run(name, etcmCurrent)));
        TWorkbook book;
        Run("Ventiltabelle.xlsx", etcmCurrent, &book);
        ASSERT_EQ(book.Sheets.size(), 1u);
        aloneSheets.push_back({CellTexts(book.Sheets[0])});
    }
    // The window shows the calculation it showed before the export.
    Window->SelectInWindowsList(1);
    ASSERT_EQ(Window->CalculationList().ItemIndex(), 1);
    const QString shownBefore = M().Identifier()->GetText();

    // Together: the text report and the data sheet repeat each calculation's own lines one after another.
    for (const char* name : {"Ventilbericht.txt", "Ventildatenblatt.html"}) {
        const QStringList together = Lines(*Run(name, etcmAllOpen));
        QStringList expected;
        for (const QStringList& lines : alone[QLatin1String(name)]) {
            ASSERT_GT(lines.size(), 40) << name;
            if (!expected.isEmpty() && expected.last().isEmpty()) expected.removeLast();
            expected += lines;
        }
        EXPECT_EQ(together.size(), expected.size()) << name;
        for (int r = 0; r < std::min(together.size(), expected.size()); ++r)
            ASSERT_EQ(together[r].toStdString(), expected[r].toStdString()) << name << ", line " << r;
    }
    // The XML document holds one valve element per calculation, each as the calculation's own document does.
    const QRegularExpression valve(QStringLiteral("<Stellventil .*?</Stellventil>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QString xml = Lines(*Run("Ventildaten.xml", etcmAllOpen)).join(u'\n');
    QStringList together;
    for (auto it = valve.globalMatch(xml); it.hasNext();) together << it.next().captured();
    ASSERT_EQ(together.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString own = alone[QStringLiteral("Ventildaten.xml")][std::size_t(i)].join(u'\n');
        const QRegularExpressionMatch m = valve.match(own);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(together[i].split(u'\n'), m.captured().split(u'\n')) << "calculation " << i;
    }
    // The workbook has a sheet per calculation, cell for cell the sheet of the calculation alone.
    TWorkbook book;
    Run("Ventiltabelle.xlsx", etcmAllOpen, &book);
    ASSERT_EQ(book.Sheets.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CellTexts(book.Sheets[std::size_t(i)]), aloneSheets[std::size_t(i)][0]) << i;

    // The window shows what it showed before.
    EXPECT_EQ(Window->CalculationList().ItemIndex(), 1);
    EXPECT_EQ(M().Identifier()->GetText(), shownBefore);
}

} // namespace
