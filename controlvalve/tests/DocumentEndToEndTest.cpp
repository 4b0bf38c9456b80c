// The worked examples entered into a control-valve document, saved, read into a fresh document and calculated
// again: the reading gives back every item as it was, and every message has its catalogued text.

#include "calc/items/CalcMessage.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/tests/CVExamples.h"
#include "controlvalve/tests/MainModuleTestDocument.h"
#include "calc/sources/CalcConnector.h"

namespace {

// One row of the test table: enter fills the main module of an empty document, and kv is expected
// within 0.005 both after entry and after the file is read, so 164.92 accepts about 164.915 to
// 164.925.
struct TExample
{
    const char* name;
    void (*enter)(TCustomMCM3ControlValves&);
    double kv; // IEC 60534-2-1, m3/h
};

class CVEndToEnd : public CVTest, public testing::WithParamInterface<TExample>
{};

// Returns message numbers rather than a bool, so a failed comparison with the empty list prints
// which messages have no proper text.
QStringList Unknown(const TCalcMessageContainer& c)
{
    QStringList out;
    for (int i = 0; i < c.MessageCount(); ++i)
        if (c.MessageItem(i)->CalcMessage().contains(QStringLiteral("unbekannt"), Qt::CaseInsensitive))
            out << QString::number(c.MessageItem(i)->No());
    return out;
}

TEST_P(CVEndToEnd, TheExampleReadsBackItemForItemAndKeepsItsKv)
{
    const TExample& e = GetParam();
    TSCM3ControlValves doc;
    doc.SetActive(true);
    doc.CalcMessageContainer1()->SetActive(true);
    TCustomMCM3ControlValves& m = *doc.GetMCMControlValves();
    e.enter(m);
    // A wrong kv ends the test before anything is saved, so later differences point to writing or
    // reading.
    ASSERT_NEAR(double(m.kv->GetValue()), e.kv, 0.005);
    EXPECT_EQ(Unknown(*doc.CalcMessageContainer1()), QStringList());

    // The folder and the saved file are removed when this object goes out of scope, also after a
    // failed ASSERT.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("example.MCV"));
    ASSERT_TRUE(doc.SaveToFile(file, true));
    TSCM3ControlValves read;
    read.SetActive(true);
    read.CalcMessageContainer1()->SetActive(true);
    ASSERT_TRUE(read.ReadFromFile(file, true));
    TCustomMCM3ControlValves& r = *read.GetMCMControlValves();
    r.Calculate();
    m.Calculate();

    int compared = 0;
    for (const QString& name : ControlValveItemNames()) {
        const TCalcItem* a = m.CalcItemByName(name);
        const TCalcItem* b = r.CalcItemByName(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_EQ(a->GetText(), b->GetText()) << name.toStdString();
        EXPECT_EQ(a->GetInputState(), b->GetInputState()) << name.toStdString();
        EXPECT_EQ(a->GetOverruled(), b->GetOverruled()) << name.toStdString();
        EXPECT_EQ(a->GetUtilized(), b->GetUtilized()) << name.toStdString();
        // The static_cast on b relies on both documents being of one class, so that a name stands
        // for the same kind of item in each.
        if (const auto* p = dynamic_cast<const TCalcParameter*>(a)) {
            EXPECT_EQ(p->GetCalcUnitNo(), static_cast<const TCalcParameter*>(b)->GetCalcUnitNo()) << name.toStdString(); }
        ++compared;
    }
    // An empty or shortened name list would pass the loop unnoticed; the fixed count makes it
    // fail.
    EXPECT_EQ(compared, 477);
    // The noise engine of the default standard of the medium: prIEC 60534-8-4:2003 for a liquid, DIN/IEC 534
    // Teil 8-3 (the ISA engine) for a gas.
    const bool liquid = m.Phase->GetSwitchStatus() == phLiquid;
    // The phase comes from the entered document but the connectors from the read one, so a choice
    // not restored by reading shows here.
    EXPECT_TRUE((liquid ? read.FCalcConnectorIEC2003[1] : read.FCalcConnectorISA89[1])->GetEnabled());
    EXPECT_FALSE(read.FCalcConnectorVDMA79[1]->GetEnabled());
    EXPECT_EQ(r.LpAa->GetText(), m.LpAa->GetText());
    EXPECT_NEAR(double(r.kv->GetValue()), e.kv, 0.005);
    EXPECT_EQ(Unknown(*read.CalcMessageContainer1()), QStringList());
    EXPECT_EQ(read.CalcMessageContainer1()->MessageCount(), doc.CalcMessageContainer1()->MessageCount());
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Iec60534, CVEndToEnd,
                         testing::Values(TExample{"liquid", EnterLiquidExample, 164.92},
                                         TExample{"gas", EnterGasExample, 70.96}),
                         [](const testing::TestParamInfo<TExample>& i) { return std::string(i.param.name); });

} // namespace
