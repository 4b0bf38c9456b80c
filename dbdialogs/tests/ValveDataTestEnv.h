#pragma once

// The valve-data document started the program's way, on a copy of the shipped valve database.

#include "dbdialogs/valvedata/SCMaValve.h"

#include "calc/items/CalcMessage.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "dbdialogs/tests/ProgramStartedTest.h"

#include <QDir>

#include <algorithm>
#include <ostream>
#include <memory>
#include <vector>

// Readable values in the tests' failure texts.
inline void PrintTo(const TFieldValue& v, std::ostream* os)
{
    *os << (v.IsNull() ? std::string("null") : FilterLiteral(v).toStdString());
}

class ValveDataTest : public ProgramStartedTest
{
protected:
    ValveDataTest() : ProgramStartedTest(true)
    {
        // The tables of a copy: nothing here may touch the shipped files.
        const QString copy = FSettings.filePath(QStringLiteral("Daten"));
        QDir().mkpath(copy);
        const QDir shipped(QFileInfo(GetExeFileName()).absolutePath() + QStringLiteral("/Daten"));
        for (const QString& f : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(f), copy + u'/' + f);
        QString path = copy;
        Loaded = DataModuleVDB() && DataModuleVDB()->LoadValveDatabase(path, true, false);
        // The name tables in German (2), as the program's language module sets them; the headless start sets
        // no language.
        if (Loaded)
            DataModuleVDB()->SetLanguageNo(2, 2);
        Doc = NewDocument();
    }
    ~ValveDataTest() override { Doc.reset(); }

    // As the editor gets it: every item shown, reset and active.
    static std::unique_ptr<TSCMaValve> NewDocument()
    {
        auto doc = std::make_unique<TSCMaValve>();
        for (TCalcItem* item : doc->GetMainCalcModuleaValve()->CalcItemsInDeclarationOrder())
            item->SetIsUsed(true);
        doc->Storno();
        doc->SetActive(true);
        doc->CalcMessageContainer1()->SetActive(true);
        return doc;
    }

    TMCMaValve& M() const { return *Doc->GetMainCalcModuleaValve(); }
    TDataModuleVDB& Vdb() const { return *DataModuleVDB(); }
    tValveDescription& D() const { return *M().Description(); }

    // A user's entry in the unit shown.
    static void Enter(TCalcParameter* p, Extended value)
    {
        p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
    }
    static void Clear(TCalcParameter* p) { p->SetValuesParallel(NA, isUser, p->GetCalcUnitNo(), true); }
    void Recalculate() const { M().Calculate(); }

    // The messages at an item: number and the items they name.
    struct TShown
    {
        int No;
        TCalcItemList Items;
        QString Text;
    };
    std::vector<TShown> MessagesOn(const TCalcItem* item) const
    {
        std::vector<TShown> out;
        const TCalcMessageContainer& c = *Doc->CalcMessageContainer1();
        for (int i = 0; i < c.MessageCount(); ++i)
            if (c.MessageItem(i)->CalcItem() == item)
                out.push_back({c.MessageItem(i)->No(), c.MessageItem(i)->CalcItems(),
                               c.MessageItem(i)->CalcMessage()});
        return out;
    }
    int CountOf(int number) const
    {
        int n = 0;
        const TCalcMessageContainer& c = *Doc->CalcMessageContainer1();
        for (int i = 0; i < c.MessageCount(); ++i)
            n += c.MessageItem(i)->No() == number;
        return n;
    }
    std::vector<int> NumbersOn(const TCalcItem* item) const
    {
        std::vector<int> out;
        for (const TShown& s : MessagesOn(item))
            out.push_back(s.No);
        return out;
    }
    std::vector<int> SortedNumbersOn(const TCalcItem* item) const
    {
        std::vector<int> out = NumbersOn(item);
        std::sort(out.begin(), out.end());
        return out;
    }

    static QString Text(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsString(); }
    static int Int(TClientDataSet& t, const char* field) { return t.FieldByName(field)->AsInteger(); }

    // The document filled with a shipped valve as the editor fills it: its description in the valve-type switch,
    // its series current, its values in the items.
    void SetShippedValve(int valveId)
    {
        TDataModuleVDB& db = Vdb();
        TClientDataSet& v = db.COVBase();
        v.SetFiltered(false);
        ASSERT_TRUE(v.Locate("VALVEID", TFieldValue(valveId)));
        const int seriesId = Int(v, "SeriesID");
        TClientDataSet& s = db.COVSeries();
        s.SetFiltered(false);
        ASSERT_TRUE(s.Locate("SeriesID", TFieldValue(seriesId)));
        const int maker = Int(s, "ManufacturerID");
        ASSERT_TRUE(db.COVManufacturer().Locate("ManufacturerID", TFieldValue(maker)));
        D().LocateValve(db, maker, seriesId, valveId, Text(db.COVManufacturer(), "ManufacturerName"),
                        Text(s, "SeriesName"), Text(v, "Caption"), true, true, true);
        ASSERT_TRUE(D().ValveFound());
        TMCMaValve& m = M();
        // Read in as the editor reads a valve: inside the set-values bracket, whose close calculates once.
        const TSetValuesGuard bracket(*Doc);
        if (m.ValveType->GetValueCount() == 0)
            m.InitSwitchesValveType();
        m.ValveType->SetSwitchStatus(Int(s, "ValveTypeId") - 1);
        m.InwardFlow->SetSwitchStatus(Int(s, "FlowDirection") - 1);
        m.CharacteristicType->SetSwitchStatus(Int(v, "CharTypeID") - 1);
        m.SndDn->SetText(Text(v, "SND_DN"));
        ASSERT_TRUE(db.COVDNTable().Locate("NominalDiameterId", TFieldValue(Int(v, "NominalDiameterId"))));
        m.DNV->SetText(Text(db.COVDNTable(), "DNName"));
        m.DNInlet->SetText(Text(db.COVDNTable(), "DNName"));
        const std::pair<const char*, TCalcParameter*> values[] = {
            {"KVS", m.kvs},         {"Cvs", m.Cvs},         {"SEAT", m.Seat},           {"Stroke", m.Stroke},
            {"UMaxNoCav", m.uMaxNoCav}, {"UMaxPartCav", m.uMaxPartCav}, {"UMaxCav", m.uMaxCav},
            {"UMaxFlashing", m.uMaxFlashing}, {"Cv_Ratio", m.phi0}, {"f1Value", m.f1}, {"f2Value", m.f2},
            {"g1Value", m.g1},      {"g2Value", m.g2},      {"Z75", m.zy_75},           {"KC75", m.kc_75}};
        for (const auto& [field, p] : values) {
            const TField* f = v.FieldByName(field);
            if (f->IsNull())
                Clear(p);
            else
                Enter(p, f->AsExtended());
        }
        Clear(m.dLaCoLiq);
        Clear(m.dLaCoGas);
        // The editor confirms with the valve and its series current.
        ASSERT_TRUE(s.Locate("SeriesID", TFieldValue(seriesId)));
        ASSERT_TRUE(v.Locate("VALVEID", TFieldValue(valveId)));
    }

    bool Loaded = false;
    std::unique_ptr<TSCMaValve> Doc;
};
