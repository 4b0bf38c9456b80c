// Results typed into the control-valve window started the program's way: a flashing liquid's outlet state, the
// noise level of a pipe without a chosen material, and the choked-flow message and vapour pressure of a gas.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "calc/items/CalcMessage.h"
#include "testsupport/Screenshot.h"
#include "testsupport/ShippedValve.h"

#include <QTabWidget>

#include <algorithm>

namespace {

class OutletAndNoise : public CVWindow
{
protected:
    void SetUp() override
    {
        Open();
        Window->resize(1280, 900);
        Show();
        Window->SetCompleteView(true);
        Window->ActionViewDetails->trigger();
        Pump(20);
    }
    void Type(const QString& item, const QString& text) { typing::Type(*Window, item, text); }
    void Choose(const QString& item, const QString& value) { typing::Choose(*Window, item, value); }
    double ShownNumber(const QString& item) { return typing::ShownNumber(*Window, item); }
    QString Shown(const QString& item) { return typing::Shown(*Window, item); }
    void ShowPage(const char* name)
    {
        QWidget* page = Window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(page, nullptr) << name;
        Window->DialogPageControl()->setCurrentWidget(page);
        Pump(20);
    }
    void TakeCatalogueValve(int id)
    {
        auto* valve = dynamic_cast<tValveDescription*>(&M().ValveType->GetValveDescription());
        ASSERT_NE(valve, nullptr);
        ASSERT_TRUE(LocateShippedValve(*valve, id));
        M().VManufacturer->SetText(valve->Manufacturer());
        M().VSeries->SetText(valve->Series());
        M().ValveFromDatabase->SetChecked(true);
        Window->GetMySCM()->Calculate();
        Pump(20);
    }
    // Air, 10 to 8 bar(a), 20 degC, 5000 kg/h through the shipped valve of Kvs 63 (DN 65), noise after
    // VDMA 24422:01.89.
    void AirThroughACatalogueValve()
    {
        Type("FluidName", "Luft");
        Type("T1", "20");
        Type("P1", "10");
        Type("p2", "8");
        Type("Qm", "5000");
        Choose("NoiseNormGas", "VDMA 24422:01.89");
        TakeCatalogueValve(13);
    }
    QStringList MessageTexts()
    {
        QStringList texts;
        TCalcMessageContainer* messages = Window->GetMySCM()->GetCalcMessages();
        for (int i = 0; messages && i < messages->MessageCount(); ++i)
            texts << FormatMessageText(messages->MessageItem(i)->CalcMessage(), messages->MessageItem(i)->CalcItem(),
                                       messages->MessageItem(i)->CalcItems());
        return texts;
    }
    std::string MessagesText() { return MessageTexts().join(u'\n').toStdString(); }
    bool AnyMessageStartsWith(const QString& start)
    {
        const QStringList texts = MessageTexts();
        return std::any_of(texts.begin(), texts.end(), [start](const QString& t) { return t.startsWith(start); });
    }
};

// Water, 140 degC, 5 to 2 bar(a), 20 000 kg/h through DN 50: IAPWS-IF97's isenthalpic flash (h1 = 589.25 kJ/kg,
// h' = 504.70 and h'' = 2706.2 kJ/kg at 2 bar) leaves x = 0.0384 of vapour (v'' = 0.88578 m3/kg) in the inlet's
// liquid (v = 0.0010797 m3/kg): rho2 = 1 / (x v'' + (1 - x) v) = 28.52 kg/m3 and u2 = 99.2 m/s in the DN 50
// outlet, 0.4 % for the tables' digits.
TEST_F(OutletAndNoise, AFlashingLiquidShowsItsMixtureAtTheOutlet)
{
    Type("FluidName", "Wasser");
    Type("T1", "140");
    Type("P1", "5");
    Type("p2", "2");
    Type("Qm", "20000");
    Choose("ListDN", "DN 50");
    Type("kvs", "40");
    ASSERT_TRUE(M().Flashing->GetChecked()) << MessagesText();
    // The outlet's density and speed of sound have no field; their items hold them.
    EXPECT_NEAR(double(M().rho2->GetCalcValue()) / 28.52, 1, 4e-3) << MessagesText();
    // sqrt(kappa p2 / (rho2 eps)) with the vapour's volume share eps = 0.970 and kappa 1.31: 97.3 m/s, 1.5 %.
    EXPECT_NEAR(double(M().cf2->GetCalcValue()) / 97.3, 1, 1.5e-2);
    EXPECT_NEAR(ShownNumber("u2") / 99.21, 1, 4e-3) << Shown("u2").toStdString();
    // The mixture at 99 m/s passes its velocity limit, which its speed of sound sets: the damage warning.
    EXPECT_TRUE(AnyMessageStartsWith(QStringLiteral("u2 ("))) << MessagesText();
    SaveScreenshot(*Window, QStringLiteral("flashing-outlet-pipes"));
    ShowPage("cxTabSheetMain");
    SaveScreenshot(*Window, QStringLiteral("flashing-outlet-main"));
}

// Air, 10 to 8 bar(a), 20 degC, 5000 kg/h through a catalogue valve (Kvs 63, DN 65) and its pipes, noise after
// VDMA 24422:01.89, no pipe material chosen: the pipe is of the default class's first material, a steel of
// 7850 kg/m3 (EN 1993-1-1), so the level is that of the wall of 7850 kg/m3 typed in, to the shown digit.
TEST_F(OutletAndNoise, APipeWithoutAChosenMaterialHasTheDensityOfSteelForTheNoiseLevel)
{
    AirThroughACatalogueValve();
    ASSERT_EQ(M().NoiseNormGas->GetSwitchStatus(), 1);
    EXPECT_EQ(M().Material->GetText(), QString());
    EXPECT_NEAR(double(M().RhoM->GetCalcValue()), 7850, 1e-9) << MessagesText();
    const double lpaa = ShownNumber("LpAa");
    EXPECT_GT(lpaa, 30) << Shown("LpAa").toStdString() << MessagesText();
    EXPECT_LT(lpaa, 130);
    ShowPage("cxTabSheetNNVDMA89");
    SaveScreenshot(*Window, QStringLiteral("noise-without-pipe-material"));
    M().RhoM->ModifyValue(7850);
    Window->GetMySCM()->Calculate();
    Pump(20);
    EXPECT_NEAR(ShownNumber("LpAa"), lpaa, 1e-9);
}

// The material class emptied (the material dialog's class left empty): the pipe has no default material, so the
// level cannot be calculated; the level and its bands say so, and the messages name the wall's density and
// speed of sound.
TEST_F(OutletAndNoise, ANoiseLevelWithoutThePipesWallDataSaysWhyItIsMissing)
{
    AirThroughACatalogueValve();
    ASSERT_GT(ShownNumber("LpAa"), 30) << MessagesText();
    M().MaterialClass->SetText(QString());
    Window->GetMySCM()->Calculate();
    Pump(20);
    EXPECT_EQ(Shown("LpAa"), QString()) << MessagesText();
    EXPECT_EQ(Shown("LpAa0500"), QString());
    const auto failing = [&](const TCalcItem* item) {
        TCalcMessageContainer* messages = Window->GetMySCM()->GetCalcMessages();
        for (int i = 0; messages && i < messages->MessageCount(); ++i)
            if (messages->MessageItem(i)->CalcItem() == item && messages->MessageItem(i)->No() == 103) return true;
        return false;
    };
    for (const TCalcItem* item : {static_cast<TCalcItem*>(M().LpAa), static_cast<TCalcItem*>(M().LpAa0500),
                                  static_cast<TCalcItem*>(M().LpAa8000)})
        EXPECT_TRUE(failing(item)) << item->GetName().toStdString() << "\n" << MessagesText();
    // The wall's data sit in the pipe's material; their messages name them by their symbols.
    for (const TCalcItem* item : {static_cast<TCalcItem*>(M().RhoM), static_cast<TCalcItem*>(M().CM)})
        EXPECT_TRUE(AnyMessageStartsWith(item->GetShortCaption() + QStringLiteral(" konnte nicht berechnet werden")))
            << item->GetShortCaption().toStdString() << "\n" << MessagesText();
    EXPECT_TRUE(AnyMessageStartsWith(QStringLiteral("LpAa konnte nicht berechnet werden"))) << MessagesText();
    ShowPage("cxTabSheetNNVDMA89");
    SaveScreenshot(*Window, QStringLiteral("noise-without-pipe-wall-data"));
}

// Steam at 250 degC, 14 to 8 bar(a), 6000 kg/h through the shipped "PG 400 M" DN 80 (Kvs 40) needs a Kv of
// 39.17 m3/h: the flow at full travel is about 6000 x 40 / 39.17 = 6127 kg/h, 0.9 of it below point 1's flow.
// The characteristic switched on with a click searches the flow range, and message 945 stands after it.
TEST_F(OutletAndNoise, TheCharacteristicSwitchedOnReportsPointOneNearFullTravel)
{
    Type("FluidName", "Wasser");
    Type("T1", "250");
    Type("P1", "14");
    Type("p2", "8");
    Type("Qm", "6000");
    TakeCatalogueValve(85);
    ASSERT_NEAR(ShownNumber("kv"), 39.17, 0.01) << MessagesText();
    const QString nearFullTravel = QStringLiteral("Betriebspunkt 1 liegt zu nahe am größten Durchfluss");
    ShowPage("cxTabSheetOptimization");
    auto* optimization = Window->findChild<TCalcCheckBox*>(QStringLiteral("CalcCheckBoxOptimization"));
    ASSERT_NE(optimization, nullptr);
    if (optimization->Checked()) {
        QTest::mouseClick(optimization, Qt::LeftButton, {}, QPoint(8, optimization->height() / 2));
        Pump(20);
    }
    ASSERT_FALSE(optimization->Checked());
    EXPECT_FALSE(AnyMessageStartsWith(nearFullTravel)) << MessagesText();
    QTest::mouseClick(optimization, Qt::LeftButton, {}, QPoint(8, optimization->height() / 2));
    Pump(20);
    ASSERT_TRUE(optimization->Checked());
    EXPECT_NEAR(ShownNumber("qmax") / 6127, 1, 0.01) << Shown("qmax").toStdString();
    EXPECT_TRUE(AnyMessageStartsWith(nearFullTravel)) << MessagesText();
    // The field of vDyn marks the warning, above the hint it also carries.
    EXPECT_EQ(Window->GetMySCM()->GetCalcMessages()->GetMessageTypeOf(M().vDyn), cmWarning);
    SaveScreenshot(*Window, QStringLiteral("flow-range-near-full-travel"));
}

class ChokedGas : public OutletAndNoise, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        if (TDataModuleLanguages* languages = DataModuleLanguages()) languages->SetLanguageNo(GetParam());
        OutletAndNoise::SetUp();
    }
    void TearDown() override
    {
        Window.reset();
        if (TDataModuleLanguages* languages = DataModuleLanguages()) languages->SetLanguageNo(0);
    }
    // The number that follows the text in the message that begins with the title; NA without one.
    double NumberAfter(const QString& title, const QString& before)
    {
        for (const QString& text : MessageTexts()) {
            if (!text.startsWith(title)) continue;
            const qsizetype at = text.indexOf(before);
            if (at < 0) continue;
            QString number = text.mid(at + before.size()).section(u' ', 0, 0);
            number.replace(u',', u'.');
            return number.toDouble();
        }
        return -1;
    }
};

// Air, 20 degC, 10 bar(a), 5000 kg/h: the sizing chokes at dpc = Fgamma xT p1 (IEC 60534-2-1, Fgamma =
// kappa / 1.4) with the kappa and xT the window shows; the message cites that limit under its title in the
// window's language, and 4.5 bar behind the valve, below that limit, is subcritical by the same limit.
TEST_P(ChokedGas, TheChokedFlowMessageCitesTheLimitTheSizingUses)
{
    const bool german = GetParam() == 0;
    Type("FluidName", german ? "Luft" : "Air");
    Type("T1", "20");
    Type("P1", "10");
    Type("p2", "2");
    Type("Qm", "5000");
    // Air at 20 degC lies far above its critical temperature (-140.5 degC): it has no vapour pressure to show.
    EXPECT_TRUE(Shown("Pv1").trimmed().isEmpty()) << Shown("Pv1").toStdString();
    const double limit = ShownNumber("Kappa1") / 1.4 * ShownNumber("xt") * 10;
    ASSERT_GT(limit, 5.5) << MessagesText();
    const QString title = german ? QStringLiteral("Verblockte Strömung: ") : QStringLiteral("Choked flow: ");
    // The shown digits of kappa and xT: 0.2 %.
    EXPECT_NEAR(NumberAfter(title, QStringLiteral("<Delta>pc = ")), limit, 0.002 * limit) << MessagesText();
    EXPECT_NEAR(NumberAfter(title, QStringLiteral("<Delta>p = ")), 8, 1e-9) << MessagesText();
    // The state the window shows agrees with the message on either side of the limit.
    const QString subcritical = german ? QStringLiteral("Unterkritisch") : QStringLiteral("Subcritical");
    EXPECT_EQ(Shown("FlowState"), german ? QStringLiteral("Verblockte Strömung!") : QStringLiteral("Choked Flow!"));
    Type("p2", "4.5");
    EXPECT_EQ(Shown("FlowState"), subcritical);
    EXPECT_FALSE(AnyMessageStartsWith(title)) << MessagesText();
    EXPECT_NEAR(NumberAfter(german ? QStringLiteral("Unterkritische Strömung: ") : QStringLiteral("Subcritical flow: "),
                            QStringLiteral("<Delta>pc = ")),
                limit, 0.002 * limit)
        << MessagesText();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ChokedGas, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("German") : std::string("English");
                         });

} // namespace
