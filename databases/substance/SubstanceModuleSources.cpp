/*
 * Connects the substance calc module to the substance database by putting lambdas into the shared
 * TSubstanceListSource. A lambda that needs the database or the language module asks for it at the
 * moment of the call, so installing may come before either exists. Records go through a small
 * adapter that reads the live tPropertyDescription instead of copying it. Removing puts an empty
 * source back.
 */
#include "databases/substance/SubstanceModuleSources.h"

#include "databases/substance/CDSSubstances.h"
#include "databases/substance/SubstanceInterface.h"
#include "fluids/cm/CMSubstances.h"
#include "foundation/language/dmLanguage.h"

namespace
{
// The constants of one substance record as the substance calc module reads them.
class TRecordData : public ISubstanceRecordData
{
public:
    // Keeps a reference, not a copy: the record must outlive the adapter, and a later change to
    // the record shows in the next read.
    explicit TRecordData(tPropertyDescription& Record) : r(Record) {}
    bool FluidFound() const override { return r.FluidFound(); }
    bool IsTranslated() const override { return r.IsTranslated(); }
    QString FluidNameText() const override { return r.FluidNameText(); }
    QString Description() const override { return r.Description; }
    QString Formula() const override { return r.Formula; }
    QString Manufacturer() const override { return r.Manufacturer; }
    void SetRhonRiM(TERhonRiM Value) override { r.RhonRiM = Value; }
    Extended M() const override { return r.M; }
    Extended Zn() const override { return r.Zn; }
    Extended Tt() const override { return r.tt; }
    Extended RhoN() const override { return r.RHoN; }
    Extended Ts() const override { return r.ts; }
    Extended Tc() const override { return r.tc; }
    Extended Pc() const override { return r.pc; }
    Extended RhoC() const override { return r.rhoc; }
    Extended Zc() const override { return r.zc; }
    Extended Omega() const override { return r.omega; }
    Extended My() const override { return r.my; }
    Extended CfLiquid() const override { return r.cfliquid; }
    Extended Rho25() const override { return r.Rho25; }
    // The record's own composition, still owned by it: writing through the pointer changes the
    // record.
    tAGAConcentration* Composition() override { return &r.Concentration(); }

private:
    tPropertyDescription& r;
};
} // namespace

void InstallSubstanceModuleSources()
{
    TSubstanceListSource& s = SubstanceListSource();
    s.SubstanceNames = [] {
        TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
        return db ? db->FluidNames() : QStringList();
    };
    // The outside-fluid names come from the database's list through CDSSubstances().
    s.ExtFluidNames = nullptr;
    s.TranslatedSubstanceName = [](const QString& Name) {
        TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
        // Without a database the name comes back as given, while the name list above comes back
        // empty.
        return db ? db->TranslatedSubstanceName(Name) : Name;
    };
    // The same call the language module makes for every database on a language switch.
    s.FollowLanguage = [] {
        TDataModuleCDSSubstance* db = DataModuleCDSSubstance();
        TDataModuleLanguages* languages = DataModuleLanguages();
        // Needs both modules, otherwise the language stays as it is. Only the active number is
        // shifted: 1 is passed as 3.
        if (db && languages) db->SetLanguageNo(languages->ActiveLanguageNo() + 2, languages->DataBaseLanguageNo());
    };
    s.RecordData = [](IPropertyDescription& Record) -> std::unique_ptr<ISubstanceRecordData> {
        // A record of another class gives null, so the caller has to test the result.
        if (auto* r = dynamic_cast<tPropertyDescription*>(&Record)) return std::make_unique<TRecordData>(*r);
        return nullptr;
    };
}

void RemoveSubstanceModuleSources() { SubstanceListSource() = TSubstanceListSource(); }
