// The control-valve window started the program's way against its shipped help: every help id its controls carry,
// as the window shows it for a liquid and for a gas, reaches a page of the compiled help and of the project in
// both languages; every field reaches a page through its group; F1 on a noise field with a gas opens its gas page.

#include "help/runtime/ui/tests/ProgramWayFixture.h"
#include "help/viewer/ui/HelpViewerWindow.h"

#include "app/calcwindow/ui/FormGroupBoxProperties.h"
#include "app/controlvalve/fMainCVCustomPages.h"
#include "app/edition/ui/FMainTez.h"
#include "app/help/ProgramHelp.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/language/dmLanguage.h"
#include "help/project/HelpSitemap.h"
#include "testsupport/Screenshot.h"

#include <QHelpEngineCore>
#include <QHelpLink>
#include <QTabWidget>
#include <QTreeView>
#include <functional>
#include <map>
#include <set>

namespace {

// The edition's window with the help mapping of its ids within reach.
class TWindowUnderTest : public TFormDevavuMainControlValves
{
public:
    using TFormDevavuMainCVCustom::HelpContextShown;
    TCustomMCM3ControlValves& M() { return *GetMySCM()->GetMCMControlValves(); }
};

void Enter(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

// Water well below boiling, and carbon dioxide well above its critical temperature.
void EnterLiquid(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    Enter(m.T1, 20);
    Enter(m.P1, 6);
    Enter(m.p2, 3);
}

void EnterGas(TCustomMCM3ControlValves& m)
{
    m.FluidName->SetText(QStringLiteral("Kohlendioxid"));
    m.Phase->SetSwitchStatus(2);
    Enter(m.T1, 160);
    Enter(m.P1, 6.8L);
    Enter(m.p2, 3.1L);
}

QString ProgramFolder() { return QFileInfo(GetExeFileName()).absolutePath() + u'/'; }

// The window's pages, the edition's own included; the view may hide some of them from the tabs.
QList<QWidget*> PagesOf(TWindowUnderTest& window)
{
    QList<QWidget*> pages;
    for (const TCVPageDef& page : CVPages()) pages << window.findChild<QWidget*>(QString::fromLatin1(page.Name));
    pages << window.findChild<QWidget*>(QStringLiteral("cxTabSheetAccessories"));
    return pages;
}

// The ids of every control on every page, each page made current in turn where it is a tab.
std::map<int, QString> IdsOfEveryPage(TWindowUnderTest& window)
{
    std::map<int, QString> ids;
    for (QWidget* page : PagesOf(window)) {
        if (!page) continue;
        if (window.DialogPageControl()->indexOf(page) >= 0) window.DialogPageControl()->setCurrentWidget(page);
        QApplication::processEvents();
        for (QWidget* w : page->findChildren<QWidget*>())
            if (const int id = OwnControlHelpContext(w); id > 0) ids.emplace(id, w->objectName());
        if (const int id = OwnControlHelpContext(page); id > 0) ids.emplace(id, page->objectName());
    }
    return ids;
}

TEST_F(ProgramWayHelp, EveryIdOfTheControlValveWindowReachesAPageOfItsHelpForALiquidAndForAGas)
{
    ASSERT_NE(DataModuleLanguages(), nullptr);
    TWindowUnderTest window;
    window.FormCreate(nullptr);
    window.SetCompleteView(true);
    window.resize(1280, 900);
    MakeActive(window);

    // Every page and group the edition shows has a page of its own, so a field without one reaches its group's;
    // water injection, the resistors and their optimisation, which the edition hides, have none.
    const QStringList hidden{QStringLiteral("cxTabSheetInjectionValve"), QStringLiteral("cxTabSheetResistances"),
                             QStringLiteral("cxTabSheetOptimization"), QStringLiteral("AAGBInjectionMorePoints")};
    for (QWidget* sheet : PagesOf(window)) {
        ASSERT_NE(sheet, nullptr);
        if (hidden.contains(sheet->objectName()))
            EXPECT_EQ(OwnControlHelpContext(sheet), 0) << sheet->objectName().toStdString();
        else
            EXPECT_GT(OwnControlHelpContext(sheet), 0) << sheet->objectName().toStdString();
    }
    QStringList groups{QStringLiteral("AAGBAccessories")};
    for (const TCVGroupDef& group : CVGroups()) groups << QString::fromLatin1(group.Name);
    for (const QString& name : groups) {
        auto* box = window.findChild<QWidget*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        const TCVGroupDef* def = nullptr;
        for (const TCVGroupDef& group : CVGroups())
            if (name == QLatin1String(group.Name)) def = &group;
        if (hidden.contains(name) || (def && hidden.contains(QLatin1String(def->Page))))
            EXPECT_EQ(OwnControlHelpContext(box), 0) << name.toStdString();
        else
            EXPECT_GT(OwnControlHelpContext(box), 0) << name.toStdString();
    }

    std::set<int> shown;
    EnterLiquid(window.M());
    ASSERT_EQ(window.M().CalculatedPhase->GetSwitchStatus(), 1);
    const std::map<int, QString> liquid = IdsOfEveryPage(window);
    for (const auto& [id, control] : liquid) shown.insert(window.HelpContextShown(id));
    EnterGas(window.M());
    ASSERT_NE(window.M().CalculatedPhase->GetSwitchStatus(), 1);
    const std::map<int, QString> gas = IdsOfEveryPage(window);
    for (const auto& [id, control] : gas) shown.insert(window.HelpContextShown(id));
    // The fields named in the help's table of gas pages are among them.
    EXPECT_TRUE(shown.count(1004) && shown.count(1304) && shown.count(1310)) << shown.size();
    EXPECT_GT(shown.size(), 100u);

    QTemporaryDir collectionFolder;
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        DataModuleLanguages()->SetLanguageNo(language);
        const QString folder = language == 0 ? QStringLiteral("Hilfe") : QStringLiteral("Help");
        std::unique_ptr<IHelpProject> project = ProgramHelp().CreateHelpProject(window, QString());
        ASSERT_NE(project, nullptr);
        QHelpEngineCore engine(collectionFolder.filePath(folder + QStringLiteral(".qhc")));
        engine.setReadOnly(false);
        ASSERT_TRUE(engine.setupData());
        ASSERT_TRUE(engine.registerDocumentation(ProgramFolder() + folder + QStringLiteral("/ControlValve.qch")))
            << engine.error().toStdString();
        for (int id : shown) {
            SCOPED_TRACE(id);
            const QString file = project->FNOfId(id);
            ASSERT_FALSE(file.isEmpty());
            EXPECT_TRUE(QFileInfo::exists(project->SourceFolder() + file)) << file.toStdString();
            const QList<QHelpLink> pages = engine.documentsForIdentifier(QStringLiteral("ctx:%1").arg(id));
            ASSERT_EQ(pages.size(), 1);
            EXPECT_TRUE(pages[0].url.path().endsWith(QString(file).replace(u'\\', u'/'))) << pages[0].url.toString().toStdString();
            EXPECT_FALSE(engine.fileData(pages[0].url).isEmpty());
        }
    }
    DataModuleLanguages()->SetLanguageNo(0);
}

// F1 on the level of the 1989 noise page with a gas opens the gas page of the level, in German and in English;
// the contents pane shows the control-valve help's tree.
TEST_F(ProgramWayHelp, F1OnTheNoiseLevelWithAGasOpensItsGasPage)
{
    TQtHelpViewer& viewer = ShippedHelpViewer();
    const struct
    {
        int Language;
        QString Title;
        QString Shot;
    } cases[] = {{0, QStringLiteral("Schalldruckpegel LpAa (VDMA 24422:1989, Gase)"), QStringLiteral("help_noise_gas_de")},
                 {1, QStringLiteral("Sound pressure level LpAa (VDMA 24422:1989, gases)"), QStringLiteral("help_noise_gas_en")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        DataModuleLanguages()->SetLanguageNo(c.Language);
        TWindowUnderTest window;
        window.FormCreate(nullptr);
        window.resize(1280, 900);
        MakeActive(window);
        EnterGas(window.M());
        ASSERT_NE(window.M().CalculatedPhase->GetSwitchStatus(), 1);
        auto* page = window.findChild<QWidget*>(QStringLiteral("cxTabSheetNNVDMA89"));
        ASSERT_NE(page, nullptr);
        window.DialogPageControl()->setCurrentWidget(page);
        QApplication::processEvents();
        auto* field = window.findChild<TCalcNumContainer*>(QStringLiteral("CalcNumContainerLpAa"));
        ASSERT_NE(field, nullptr);
        QWidget* edit = field->CalcNumEdit() && !field->UseCalcTextEdit() ? static_cast<QWidget*>(field->CalcNumEdit())
                                                                         : field->CalcTextEdit();
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_F1);
        QTest::qWait(100);
        ASSERT_NE(viewer.Window(), nullptr);
        EXPECT_EQ(viewer.Window()->Browser()->documentTitle(), c.Title);
        viewer.Window()->resize(900, 600);
        QTest::qWait(50);
        SaveScreenshot(*viewer.Window(), c.Shot);
        if (c.Language == 0) {
            viewer.Window()->ShowContentsPane();
            if (auto* tree = viewer.Window()->findChild<QTreeView*>()) tree->expandToDepth(1);
            viewer.Window()->resize(900, 900);
            QTest::qWait(100);
            SaveScreenshot(*viewer.Window(), QStringLiteral("help_controlvalve_contents_de"));
        } else {
            // The index of the quantities and their symbols.
            viewer.Window()->ShowIndexPane(QStringLiteral("p"));
            viewer.Window()->resize(900, 900);
            QTest::qWait(100);
            SaveScreenshot(*viewer.Window(), QStringLiteral("help_controlvalve_index_en"));
        }
        THTMLhelpRouter::Instance()->QuitHelp();
    }
    DataModuleLanguages()->SetLanguageNo(0);
}

// Every title of the contents and the index reads as text: the sitemaps are read in the Western code page, where
// an entity beyond it would stand as it is.
TEST(ShippedHelpSitemaps, EveryTitleOfTheContentsAndTheIndexIsDecoded)
{
    std::function<void(const std::vector<TSitemapEntry>&, int&)> check = [&](const std::vector<TSitemapEntry>& entries,
                                                                             int& count) {
        for (const TSitemapEntry& e : entries) {
            ++count;
            EXPECT_FALSE(e.Title.isEmpty()) << e.File.toStdString();
            for (QChar c : {u'&', u'{', u'<'}) EXPECT_FALSE(e.Title.contains(c)) << e.Title.toStdString();
            check(e.Children, count);
        }
    };
    for (const QString& folder : {QStringLiteral("Hilfe"), QStringLiteral("Help")})
        for (const QString& project : {QStringLiteral("PelmoraValveSizer"), QStringLiteral("DEVAVU")})
            for (const QString& kind : {QStringLiteral(".hhc"), QStringLiteral(".hhk")}) {
                const QString path = ProgramFolder() + folder + QStringLiteral("/Source/") + project + kind;
                SCOPED_TRACE(path.toStdString());
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                int count = 0;
                check(ReadSitemap(QString::fromLatin1(file.readAll())), count);
                EXPECT_GT(count, 5);
            }
}

} // namespace
