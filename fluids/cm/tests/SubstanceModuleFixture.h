/*
 * Replaces the global sources of fluid data with small tables in memory and answers the user
 * interface from a script. While a TSubstanceWorld exists, a new module gets its record from the
 * swapped factory, and that record looks its fluid up in Rows() by name. The kind of a fluid and
 * the outside fluids come from a separate list, asked through the global substance module. Values
 * a row lacks are reported as NA, which makes the module calculate them or leave them empty.
 * Because the sources are global, a module has to be gone before its world is.
 */
#pragma once

// A substance fixture for the substance calc module: an outside-fluid list (water and steam, pulp, two AGA8
// entries, GERG-2004, an outside library) and a small substance table behind the fluid switch's record.

#include "calc/items/CalcMessage.h"
#include "calc/items/DataSwitch.h"
#include "fluids/cm/CMSubstances.h"
#include "fluids/uWaterSteam.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QHash>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace fixture {

// Temperatures are in Celsius and pressures in bar. NA means that the table has no value, and an
// empty Pv means that there is no curve.
struct TSubstanceRow
{
    QString Name;
    Extended M = NA, Zn = NA, Tt = NA, Ts = NA, Tc = NA, Pc = NA, RhoC = NA, Zc = NA, Omega = NA, My = NA;
    Extended CfLiquid = NA, Rho25 = NA, RhoN = NA;
    // Vapour pressure curve over temperature (C), bar.
    std::function<Extended(Extended)> Pv;
    // Limits of the curve's stated range. A value outside is still delivered, with a flag.
    Extended PvMin = -100, PvMax = 400;
};

// Nitrogen as a gas; n-hexane as a liquid with an Antoine vapour-pressure curve.
inline const std::vector<TSubstanceRow>& Rows()
{
    // Built once and constant afterwards. The records keep plain pointers into this vector, so it
    // must not grow or move later.
    static const std::vector<TSubstanceRow> rows = [] {
        std::vector<TSubstanceRow> r;
        // Left without a Pv curve and without RhoN, so that tests can watch the module work both
        // out.
        TSubstanceRow n2;
        n2.Name = QStringLiteral("Stickstoff");
        n2.M = 28.0134L;
        n2.Zn = 1;
        n2.Tt = -210.0L;
        n2.Ts = -195.8L;
        n2.Tc = -146.95L;
        n2.Pc = 33.9L;
        n2.Omega = 0.039L;
        n2.Zc = 0.29L;
        r.push_back(n2);
        TSubstanceRow hex;
        hex.Name = QStringLiteral("n-Hexan");
        hex.M = 86.18L;
        hex.Zn = 1;
        hex.Tt = -95.3L;
        hex.Ts = 68.7L;
        hex.Tc = 234.5L;
        hex.Pc = 30.25L;
        hex.Omega = 0.301L;
        hex.Zc = 0.266L;
        hex.Rho25 = 655;
        hex.CfLiquid = 1080;
        // Antoine, mmHg and C: log10 p = 6.87601 - 1171.17 / (224.41 + t).
        hex.Pv = [](Extended t) { return std::pow(10.0L, 6.87601L - 1171.17L / (224.41L + t)) / 750.0616L; };
        r.push_back(hex);
        return r;
    }();
    return rows;
}

class TFakeRecord : public IPropertyDescription, public IPropertyCurves, public ISubstanceRecordData
{
public:
    void SetFluidName(const QString& name) override
    {
        // Reset first, so that an unknown name does not keep the row of the fluid before. The name
        // itself is stored in either case, and the comparison is exact, including case.
        fRow = nullptr;
        for (const TSubstanceRow& r : Rows())
            if (r.Name == name) fRow = &r;
        fName = name;
    }
    // The record claims no special kind; water, AGA8 and GERG are recognised through the outside
    // list.
    teSubstanceType GetCalcSubstanceType() const override { return stOthers; }
    teSubstanceType GetDataSubstanceType() const override { return stOthers; }
    void SolvePropCalcMismatch() override {}
    void Assign(const IDescriptionRecord& source) override
    {
        // Takes over from its own kind and ignores other records. The row pointer can be shared
        // because the table is static.
        if (auto* r = dynamic_cast<const TFakeRecord*>(&source)) {
            fRow = r->fRow;
            fName = r->fName;
        }
    }
    void SaveToTag(TMxFile&, TLumBinaryTag*) override {}
    void LoadFromTag(TMxFile&, TLumBinaryTag*) override {}
    bool GetFound() const override { return fRow != nullptr; }
    void SetFound(bool) override {}
    void Clear() override { fRow = nullptr; }

    bool GetCurveValid(int id) const override { return fRow && id == TSubstanceCalc::cuPv && fRow->Pv; }
    Extended GetCurveValue(int id, Extended x, bool& out) const override
    {
        // Returns NA without touching out, so the flag means something only when a value came
        // back.
        if (!GetCurveValid(id) || IsNA(x)) return NA;
        out = x < fRow->PvMin || x > fRow->PvMax;
        // For hexane at 20 C: 6.87601 - 1171.17 / 244.41 = 2.0842, which is 121.4 mmHg or 0.162
        // bar.
        return fRow->Pv(x);
    }
    // The constants are those of hexane, the one row with a curve. A second row with Pv would need
    // an inversion of its own here.
    Extended GetInvCurveValue(int id, Extended y, bool& out) const override
    {
        // A pressure of zero or below has no logarithm and gives NA.
        if (!GetCurveValid(id) || IsNA(y) || y <= 0) return NA;
        // Antoine inverted.
        const Extended x = 1171.17L / (6.87601L - std::log10(y * 750.0616L)) - 224.41L;
        out = x < fRow->PvMin || x > fRow->PvMax;
        return x;
    }
    const tAGAConcentration* AGAConcentration() const override { return &fGas; }

    bool FluidFound() const override { return fRow != nullptr; }
    bool IsTranslated() const override { return false; }
    QString FluidNameText() const override { return fName; }
    QString Description() const override { return fRow ? QStringLiteral("Beschreibung ") + fRow->Name : QString(); }
    QString Formula() const override { return QString(); }
    QString Manufacturer() const override { return QString(); }
    void SetRhonRiM(TERhonRiM v) override { RhonRiM = v; }
    Extended M() const override { return fRow ? fRow->M : NA; }
    Extended Zn() const override { return fRow ? fRow->Zn : NA; }
    Extended Tt() const override { return fRow ? fRow->Tt : NA; }
    Extended RhoN() const override { return fRow ? fRow->RhoN : NA; }
    Extended Ts() const override { return fRow ? fRow->Ts : NA; }
    Extended Tc() const override { return fRow ? fRow->Tc : NA; }
    Extended Pc() const override { return fRow ? fRow->Pc : NA; }
    Extended RhoC() const override { return fRow ? fRow->RhoC : NA; }
    Extended Zc() const override { return fRow ? fRow->Zc : NA; }
    Extended Omega() const override { return fRow ? fRow->Omega : NA; }
    Extended My() const override { return fRow ? fRow->My : NA; }
    Extended CfLiquid() const override { return fRow ? fRow->CfLiquid : NA; }
    Extended Rho25() const override { return fRow ? fRow->Rho25 : NA; }
    // Hands out the record's own composition for writing. AGAConcentration() reads the same
    // object, so a change made here shows there at once.
    tAGAConcentration* Composition() override { return &fGas; }

    TERhonRiM RhonRiM = rrmM;

private:
    const TSubstanceRow* fRow = nullptr;
    QString fName;
    tAGAConcentration fGas;
};

// An outside-library fluid that reports itself between its phases, at its vapour pressure of 3 bar, and
// knows neither its vapour nor its liquid limit.
class tTwoPhaseFluid : public tExtSubstances
{
    MX_DECLARE_CLASS()
public:
    explicit tTwoPhaseFluid(TObject* owner = nullptr) : tExtSubstances(owner) {}
    // The phase is fixed whatever the temperature and pressure, which lets a test reach the
    // two-phase state without a real library.
    teCalculatedPhase GetPhase() override { return cpZweiPhasig; }
    Extended GetPv() override { return 3; }
    Extended GetTv() override { return NA; }
    Extended GetTl() override { return NA; }
    Extended GetPl() override { return NA; }
};
inline MX_DEFINE_CREATABLE_CLASS(tTwoPhaseFluid, "tTwoPhaseFluid", tExtSubstances)

class TFakeExtList : public IExtSubstanceList
{
public:
    TFakeExtList()
    {
        Add(QStringLiteral("*Wasser/Wasserdampf"), std::make_unique<tWaterSteam>());
        Add(QStringLiteral("*Pulpe"), std::make_unique<tWaterSteam>());
        // An AGA8 entry carries no object: Object() yields null, and the name alone is left to
        // tell the kind.
        Add(QStringLiteral("AGA8 Gas"), nullptr);
        Add(QStringLiteral("AGA8 Gas (detail)"), nullptr);
        // A GERG-2004 mixture whose critical point is methane's: -82.59 C and 45.99 bar.
        auto gerg = std::make_unique<tExtSubstances>();
        // Chosen so that a test can start with critical data close to these figures or far from
        // them.
        gerg->SetTc(-82.59L);
        gerg->SetPc(45.99L);
        gerg->SetActive(true);
        Add(QStringLiteral("GERG Gas"), std::move(gerg));
        auto lib = std::make_unique<tExtSubstances>();
        lib->SetActive(true);
        Add(QStringLiteral("R134a*"), std::move(lib));
        auto twoPhase = std::make_unique<tTwoPhaseFluid>();
        twoPhase->SetActive(true);
        Add(QStringLiteral("Zweiphasig*"), std::move(twoPhase));
    }
    int Count() const override { return static_cast<int>(fNames.size()); }
    QString Name(int i) const override { return fNames[static_cast<std::size_t>(i)]; }
    // The list keeps ownership, and i has to lie between 0 and Count() - 1 because nothing checks
    // it.
    const tExtSubstances* Object(int i) const override { return fObjects[static_cast<std::size_t>(i)].get(); }

private:
    // Names and objects are appended together, so one index means the same fluid in both vectors.
    void Add(const QString& n, std::unique_ptr<tExtSubstances> o)
    {
        fNames.push_back(n);
        fObjects.push_back(std::move(o));
    }
    std::vector<QString> fNames;
    std::vector<std::unique_ptr<tExtSubstances>> fObjects;
};

// The database's two faces: the kind of a fluid name and the outside-fluid list.
class TFakeSubstanceModule : public ISubstanceDataModule, public IExtSubstanceList
{
public:
    TFakeSubstanceModule() : fLookup(fList) {}
    teSubstanceType CheckExtSubstances(const QString& Name, std::unique_ptr<tExtSubstances>& Ext) override
    {
        return fLookup.CheckExtSubstances(Name, Ext);
    }
    int Count() const override { return fList.Count(); }
    QString Name(int i) const override { return fList.Name(i); }
    const tExtSubstances* Object(int i) const override { return fList.Object(i); }

private:
    // Has to stay ahead of fLookup: members are built in this order, and the lookup receives the
    // list in its constructor.
    TFakeExtList fList;
    TExtSubstanceLookup fLookup;
};

struct TMsg
{
    int No;
    TCalcItem* At;
    // Compares the number and the address of the item, which is what counting messages relies on.
    bool operator==(const TMsg&) const = default;
};

// Installs the fixture for the lifetime of the object; the module is made after it.
class TSubstanceWorld
{
public:
    TSubstanceWorld()
    {
        // The old factory and list source are saved before they are replaced, as the destructor
        // needs them.
        fOldFactory = DescriptionFactories().PropertyDescription;
        // Each call makes a new record, so two modules do not share a composition.
        DescriptionFactories().PropertyDescription = [] { return std::make_unique<TFakeRecord>(); };
        SetCDSSubstances(&fLookup);
        fOldSource = SubstanceListSource();
        // Replaces the names alone; the other hooks of the source stay as they were, and a test
        // may set them because the whole source is restored.
        SubstanceListSource().SubstanceNames = [] {
            QStringList names;
            for (const TSubstanceRow& r : Rows())
                names << r.Name;
            return names;
        };
    }
    ~TSubstanceWorld()
    {
        SubstanceListSource() = fOldSource;
        // Cleared while fLookup still exists, so the global pointer does not outlive the object
        // behind it.
        SetCDSSubstances(nullptr);
        DescriptionFactories().PropertyDescription = fOldFactory;
    }

    TScriptedUiService Ui;
    // Declared after Ui because it refers to it; on destruction the scope therefore ends before
    // the service goes.
    TUiServiceScope UiScope{Ui};

private:
    TFakeSubstanceModule fLookup;
    std::function<std::unique_ptr<IPropertyDescription>()> fOldFactory;
    TSubstanceListSource fOldSource;
};

} // namespace fixture
