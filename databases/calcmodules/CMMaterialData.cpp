/*
 * Supplies the material properties of a calculation from one of two databases and keeps the name
 * switches consistent with each other. A changed name arrives in CalcEvent, whose handlers set the
 * names that depend on it; each such SetText can raise the next event, so a material leads on to
 * expansion class, material class and list of conditions. Calculate goes through Run, which by
 * NormInput reads either the EN 13480 description or the tables of the earlier database. The
 * helpers share table cursors: a successful locate leaves a table on the record whose fields are
 * read next, so lookups and reads must keep their order.
 */
#include "databases/calcmodules/CMMaterialData.h"

#include "calc/modules/ModuleCalculation.h"
#include "databases/calcmodules/MaterialTableAccess.h"
#include "databases/en13480/DataModuleMatDB.h"
#include "databases/en13480/EN13480Description.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/TableProcs.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "flowbasics/UBasicCalculation.h"

MX_DEFINE_CREATABLE_CLASS(TCMMaterialData, "TCMMaterialData", TCalcModule)

const char* const cNormInputTexts[3] = {"EN 13480", "VDI/VDE 2040-2", ""};
// The position of a text is its switch status. GetEN13480Values casts the steel type of the
// description straight to that status, so the order must match the enumeration.
const char* const cSteelTypeTexts[6] = {"Nichtaustenitisch", "Austenitisch", "Duplex",
                                        "Chrom-Nickel",      "Eisenguss",    "Ohne Qualitaetsueberwachung"};

namespace {

// Given out by DefaultRhoM for the EN 13480 class only.
constexpr Extended cDefaultSteelDensity = 7850; // kg/m3
// The curves of MATCross by property.
constexpr int cPropertyE = 1;
// These ids are matched against PropertyId in MATCross; LocateMaterial lists them in the same
// order as the parameters they fill.
constexpr int cPropertyRp02 = 2;
constexpr int cPropertyRm = 3;

// Turns a missing data module into an exception with a translated text, so callers can use the
// reference without a null check.
TDataModuleMaterial& MaterialModule()
{
    TDataModuleMaterial* m = DataModuleMaterial();
    if (!m) throw EMxException(Translate("Die Materialdatenbank ist nicht vorhanden."));
    return *m;
}

// The same guard for the EN 13480 database; the text is shared with the module above, so the
// message does not tell which of the two is missing.
TDataModuleMatDB& EN13480Module()
{
    TDataModuleMatDB* m = DataModuleMatDB();
    if (!m) throw EMxException(Translate("Die Materialdatenbank ist nicht vorhanden."));
    return *m;
}

// Ignores case, so a name typed in another case still finds its record. A hit moves the cursor,
// and callers read the fields from there.
bool LocateText(TClientDataSet& table, const char* field, const QString& text)
{
    return table.Locate(QString::fromLatin1(field), TFieldValue(text), loCaseInsensitive);
}

// Moves the cursor in the same way, by an integer key.
bool LocateId(TClientDataSet& table, const char* field, int id)
{
    return table.Locate(QString::fromLatin1(field), TFieldValue(id));
}

// A name found in its name table and its main record found by the name's id; the main table is then on it.
bool LocateByName(const char* nameTable, const char* nameField, const char* mainTable, const char* idField,
                  const QString& name)
{
    // The id is read from the name table only after the text was found there, because the second
    // operand is evaluated on a hit only. A name without a main record counts as not found.
    TClientDataSet& names = MaterialTable(nameTable);
    return LocateText(names, nameField, name) && LocateId(MaterialTable(mainTable), idField, FieldInt(names, idField));
}

// The name of a main record's id in the current language; empty when either table lacks it.
QString NameOfId(const char* mainTable, const char* nameTable, const char* idField, const char* nameField, int id)
{
    // Moves the cursors of both tables as a side effect; a caller that still needs another record
    // there must locate it again.
    if (!LocateId(MaterialTable(mainTable), idField, id)) return QString();
    TClientDataSet& names = MaterialTable(nameTable);
    return LocateId(names, idField, id) ? FieldText(names, nameField) : QString();
}

// Walks the main table and adds the name of each record that its name table holds.
void FillNames(TDataMultiSwitch* sw, const char* mainTable, const char* nameTable, const char* idField,
               const char* nameField)
{
    TClientDataSet& main = MaterialTable(mainTable);
    TClientDataSet& names = MaterialTable(nameTable);
    // Records without a name in the name table are left out of the list instead of appearing as
    // blanks.
    for (main.First(); !main.Eof(); main.Next())
        if (LocateId(names, idField, FieldInt(main, idField))) sw->AddValue(FieldText(names, nameField));
    sw->RefreshControls();
}

// The density of a pipe of the class while no material of it is chosen: that of the class's first material
// (the lowest id, as the default expansion class is the first), else the class's default density. Without a
// class the pipe has no default material: neither its density nor its wall's speed of sound is known.
Extended DensityWithoutMaterial(int classId)
{
    // Here -1 means that no class was found, as LocateMaterialClassByName reports it.
    if (classId == -1) return NA;
    TClientDataSet& number = MaterialTable("MATNumber");
    TClientDataSet& expansion = MaterialTable("MATExpansion");
    // Holds the lowest matching id so far; -1 means none yet.
    int first = -1;
    Extended density = NA;
    for (number.First(); !number.Eof(); number.Next()) {
        const TField* d = number.FieldByName(QStringLiteral("Density"));
        const TField* off = number.FindField(QStringLiteral("Deactivated"));
        // Skips materials without a density and those marked as deactivated. The Deactivated
        // column may be absent or null, and both count as active.
        if (!d || d->IsNull() || (off && !off->IsNull() && off->AsBoolean())) continue;
        const int id = FieldInt(number, "MaterialId");
        // An id that is not lower cannot win, so the lookup below is spared. With matching ids 12,
        // 4 and 9 in table order, 12 is taken, 4 replaces it and 9 is skipped.
        if (first >= 0 && id >= first) continue;
        // A material carries no class of its own here: the class is reached through its expansion
        // class.
        if (!LocateId(expansion, "ExpansionClassId", FieldInt(number, "ExpansionClassId")) ||
            FieldInt(expansion, "MaterialClassId") != classId)
            continue;
        first = id;
        density = GetDBExtValue(d);
    }
    // Without a usable material the result is 7850 for class 17 and NA for another class.
    return IsAvail(density) ? density : TCMMaterialData::DefaultRhoM(classId);
}

// Empties a switch only if its text came from a lookup, so a text with any other input state
// survives a change of the names around it.
void ClearIfLookedUp(TCalcItem* sw)
{
    if (sw->GetInputState() == isDataBase) sw->SetText(QString());
}

} // namespace

// Creates the items, declares them by name and fills the lists last, since InitSwitches works on
// the switches created here. An exception from it leaves the constructor, so no module comes into
// being without its databases.
TCMMaterialData::TCMMaterialData(TObject* owner) : TCalcModule(owner)
{
    NormInput = NewItem<TCalcListSwitch>();
    for (const char* text : cNormInputTexts) NormInput->AddValue(QString::fromLatin1(text));
    Material = NewItem<TDataMultiSwitch>();
    ExpansionClass = NewItem<TDataMultiSwitch>();
    MaterialClass = NewItem<TDataMultiSwitch>();
    Condition = NewItem<TDataMultiSwitch>();
    SteelType = NewItem<TCalcListSwitch>();
    for (const char* text : cSteelTypeTexts) SteelType->AddValue(QString::fromLatin1(text));
    EN13480No = NewItem<TMatDataMultiSwitch>();
    EN13480Name = NewItem<TDataMultiSwitch>();
    e = NewItem<TInputParameter>(qNominalDiameter);
    hz = NewItem<TInputParameter>(qTimeH);
    T1 = NewItem<TInputParameter>(qTemperature);
    Alin = NewItem<TOverruleParameter>(qNoUnit);
    Blin = NewItem<TOverruleParameter>(qNoUnit);
    K = NewItem<TModifyParameter>(qLengthMM);
    SChar = NewItem<TOverruleParameter>(qModulusOfElasticity);
    Rp02 = NewItem<TOverruleParameter>(qModulusOfElasticity);
    Rp10 = NewItem<TOverruleParameter>(qModulusOfElasticity);
    SrTt = NewItem<TOverruleParameter>(qModulusOfElasticity);
    RM = NewItem<TOverruleParameter>(qModulusOfElasticity);
    Rp02_20 = NewItem<TOverruleParameter>(qModulusOfElasticity);
    Rp10_20 = NewItem<TOverruleParameter>(qModulusOfElasticity);
    Rm_20 = NewItem<TOverruleParameter>(qModulusOfElasticity);
    SrTt_20 = NewItem<TOverruleParameter>(qModulusOfElasticity);
    EM = NewItem<TOverruleParameter>(qModulusOfElasticity);
    Alpha = NewItem<TOverruleParameter>(qExpansionCoefficient);
    LambdaM = NewItem<TOverruleParameter>(qHeatConductivity);
    CPM = NewItem<TOverruleParameter>(qHeatCapacity);
    RhoM = NewItem<TOverruleParameter>(qDensity);
    CM = NewItem<TOverruleParameter>(qVelocity);
    A = NewItem<TOverruleParameter>(qPortion);
    tMatMin = NewItem<TModifyParameter>(qTemperature);
    tMatMax = NewItem<TModifyParameter>(qTemperature);

    // StornoConstants walks the items in declaration order, so the order of these calls is also
    // the order in which values are reset there.
    DeclareItem(QStringLiteral("NormInput"), NormInput);
    DeclareItem(QStringLiteral("EN13480Name"), EN13480Name);
    DeclareItem(QStringLiteral("EN13480No"), EN13480No);
    DeclareItem(QStringLiteral("Material"), Material);
    DeclareItem(QStringLiteral("ExpansionClass"), ExpansionClass);
    DeclareItem(QStringLiteral("MaterialClass"), MaterialClass);
    DeclareItem(QStringLiteral("Condition"), Condition);
    DeclareItem(QStringLiteral("SteelType"), SteelType);
    DeclareItem(QStringLiteral("T1"), T1);
    DeclareItem(QStringLiteral("e"), e);
    DeclareItem(QStringLiteral("hz"), hz);
    DeclareItem(QStringLiteral("Alpha"), Alpha);
    DeclareItem(QStringLiteral("Alin"), Alin);
    DeclareItem(QStringLiteral("Blin"), Blin);
    DeclareItem(QStringLiteral("CM"), CM);
    DeclareItem(QStringLiteral("K"), K);
    DeclareItem(QStringLiteral("EM"), EM);
    DeclareItem(QStringLiteral("RhoM"), RhoM);
    DeclareItem(QStringLiteral("SChar"), SChar);
    DeclareItem(QStringLiteral("RM"), RM);
    DeclareItem(QStringLiteral("Rp02"), Rp02);
    DeclareItem(QStringLiteral("Rp10"), Rp10);
    DeclareItem(QStringLiteral("SrTt"), SrTt);
    DeclareItem(QStringLiteral("Rp02_20"), Rp02_20);
    DeclareItem(QStringLiteral("Rp10_20"), Rp10_20);
    DeclareItem(QStringLiteral("Rm_20"), Rm_20);
    DeclareItem(QStringLiteral("SrTt_20"), SrTt_20);
    DeclareItem(QStringLiteral("LambdaM"), LambdaM);
    DeclareItem(QStringLiteral("CPM"), CPM);
    DeclareItem(QStringLiteral("A"), A);
    DeclareItem(QStringLiteral("tMatMin"), tMatMin);
    DeclareItem(QStringLiteral("tMatMax"), tMatMax);
    BuildParameterList();
    InitSwitches();
}

TCMMaterialData::~TCMMaterialData()
{
    // No calculation while the items go.
    SetActive(false);
}

// Takes the class id and not a name, so the result does not depend on the language.
Extended TCMMaterialData::DefaultRhoM(int materialClassId)
{
    return materialClassId == cEN13480MaterialClass ? cDefaultSteelDensity : NA;
}

tEN13480Description* TCMMaterialData::Description() const
{
    // The cast of the address gives null for another kind of record, where a cast of the reference
    // would throw.
    return dynamic_cast<tEN13480Description*>(&EN13480No->GetEN13480Description());
}

void TCMMaterialData::InitSwitches()
{
    try {
        // The cast gives the braced list one element type, which the range loop needs to deduce
        // it.
        for (TDataMultiSwitch* sw : {Material, ExpansionClass, MaterialClass, Condition,
                                     static_cast<TDataMultiSwitch*>(EN13480No), EN13480Name}) {
            // The lists are filled again by Run and after a translation, so old entries must go
            // first or they would appear twice. Condition is emptied too, but is filled only by
            // MaterialClassChanged, because its entries depend on the class.
            sw->ClearValues();
            sw->SetSorted(true);
        }
        // Called for its exception alone: a missing module is reported before any table is asked
        // for.
        MaterialModule();
        TDataModuleMatDB& en = EN13480Module();
        FillNames(MaterialClass, "MATClasses", "MATClassName", "MaterialClassId", "MaterialClassName");
        FillNames(ExpansionClass, "MATExpansion", "MATExpName", "ExpansionClassId", "ExpansionClassName");
        FillNames(Material, "MATNumber", "MATNrName", "MaterialId", "MaterialName");
        for (const QString& no : en.DinNoList()) EN13480No->AddValue(no);
        for (const QString& name : en.MatNameList()) EN13480Name->AddValue(name);
        EN13480No->RefreshControls();
        EN13480Name->RefreshControls();
    } catch (...) {
        // The box informs the user, and the rethrow keeps the caller from going on with incomplete
        // lists.
        KelMessageDlg(Translate("Die Materialdatenbank wurde nicht geladen."), mtWarning, MsgButtons({mbOK}), 0);
        throw;
    }
}

// Does nothing while the module is inactive, as it is during destruction. The base calculation is
// called at the end of Run and therefore also lies between the hooks.
void TCMMaterialData::Calculate()
{
    if (!GetActive()) return;
    CalculateBetweenHooks(*this, [this] {
        Run();
    });
}

void TCMMaterialData::Run()
{
    Alin->SetIsUsed(true);
    Blin->SetIsUsed(true);
    // One empty list is enough to load them all again. Condition is not tested, since it is
    // rightly empty as long as no known material class is chosen.
    for (TDataMultiSwitch* sw :
         {Material, ExpansionClass, MaterialClass, static_cast<TDataMultiSwitch*>(EN13480No), EN13480Name})
        if (sw->GetValueCount() == 0) {
            InitSwitches();
            break;
        }
    // The items that belong to the earlier database; they are switched to not utilized or utilized
    // with the way of entry.
    const TCalcItemList databaseItems{Alin, Blin, Material, ExpansionClass, MaterialClass};
    // Status 0 is EN 13480. Status 1 and the blank status 2 both take the branch of the earlier
    // database.
    if (NormInput->GetSwitchStatus() == 0) {
        const tEN13480Description* d = Description();
        // A description without a found material must not leave the values of the previous one
        // standing, so the results are emptied instead.
        if (d && d->GetMaterialFound())
            GetEN13480Values();
        else
            NoEN13480Values();
        // The class is fixed on this way, but its name is still shown and the roughness is still
        // looked up by it.
        LocateMaterialClassByNo(cEN13480MaterialClass, MaterialClass);
        LocateCondition(Condition, cEN13480MaterialClass, K);
        MakeNotUtilized(databaseItems);
    } else {
        MakeUtilized(databaseItems);
        // Empties first what the earlier database cannot supply, so no EN 13480 values remain from
        // a calculation before the switch.
        StornoNoVDIValues();
        int classId = -1;
        // Must come first: the class id it returns decides the default density in LocateMaterial
        // and the roughness in LocateCondition.
        LocateMaterialClassByName(MaterialClass, classId);
        LocateMaterial(Material, classId, T1, RhoM, EM, Rp02, RM);
        LocateExpansionClass(ExpansionClass, T1, Alpha, Alin, Blin, CM);
        LocateCondition(Condition, classId, K);
    }
    TCalcModule::Calculate();
}

void TCMMaterialData::LocateMaterialClassByName(TDataMultiSwitch* sw, int& classId)
{
    // The text is brought into the current language before the search, because the name table is
    // searched by that text.
    sw->SetText(MaterialModule().TranslateMaterialClassName(sw->GetText()));
    if (LocateByName("MATClassName", "MaterialClassName", "MATClasses", "MaterialClassId", sw->GetText())) {
        classId = FieldInt(MaterialTable("MATClasses"), "MaterialClassId");
        sw->IsLookedUpAgain();
    } else {
        // Passed on as "no class": the density becomes NA if no material is named, and
        // LocateCondition looks up no roughness.
        classId = -1;
        sw->IsNotLongerCalculated();
    }
}

void TCMMaterialData::LocateMaterialClassByNo(int classId, TDataMultiSwitch* sw)
{
    TClientDataSet& names = MaterialTable("MATClassName");
    // Both tables must hold the id, the same demand that the search by name makes.
    if (LocateId(names, "MaterialClassId", classId) && LocateId(MaterialTable("MATClasses"), "MaterialClassId", classId)) {
        sw->SetText(FieldText(names, "MaterialClassName"));
        sw->IsLookedUpAgain();
    } else {
        sw->IsNotLongerCalculated();
    }
}

void TCMMaterialData::LocateMaterial(TDataMultiSwitch* sw, int classId, TCalcParameter* t, TCalcParameter* rho,
                                     TCalcParameter* em, TCalcParameter* rp02, TCalcParameter* rm)
{
    sw->SetText(MaterialModule().TranslateMaterialName(sw->GetText()));
    // In step with the property ids below: index 0 is E, 1 is Rp02 and 2 is Rm.
    TCalcParameter* const curves[] = {em, rp02, rm};
    if (LocateByName("MATNrName", "MaterialName", "MATNumber", "MaterialId", sw->GetText())) {
        sw->IsLookedUpAgain();
        TClientDataSet& number = MaterialTable("MATNumber");
        const TField* density = number.FieldByName(QStringLiteral("Density"));
        if (!density->IsNull())
            rho->AssignValue(GetDBExtValue(density));
        else
            rho->AssignApproximatedValue(DefaultRhoM(classId), true);
        // The density does not need the temperature, so it is set before this test; the three
        // curve values do.
        const Extended temperature = t->GetCalcValue();
        if (IsAvail(temperature)) {
            const int materialId = FieldInt(number, "MaterialID");
            // The cross table is read under the filter of the material it is read for.
            TClientDataSet& cross = MaterialTable("MATCross");
            FilterOnId(cross, "MaterialID", materialId);
            const int properties[] = {cPropertyE, cPropertyRp02, cPropertyRm};
            for (int i = 0; i < 3; ++i) {
                // A curve the material lacks gives NA flagged as approximated, so for E the
                // message at the end is raised.
                if (cross.Locate(QStringLiteral("PropertyId;MaterialID"),
                                 {TFieldValue(properties[i]), TFieldValue(materialId)}))
                    curves[i]->AssignValue(MaterialModule().CurveValue(FieldInt(cross, "CurveID"), temperature));
                else
                    curves[i]->AssignApproximatedValue(NA, true);
            }
        } else {
            for (TCalcParameter* p : curves) p->AssignValue(NA);
        }
    } else {
        sw->IsNotLongerCalculated();
        // A value the user entered stays.
        const auto replaceable = [](const TCalcParameter* p) {
            // A user state with no value behind it counts as free and may be filled. A density of
            // 7900 entered by the user stays, while an emptied field gets the default.
            return p->GetInputState() != isUser || p->GetValue() == NA;
        };
        // A name the table lacks is a material of unknown density; no name is the class's default material.
        const Extended density =
            sw->GetText().trimmed().isEmpty() ? DensityWithoutMaterial(classId) : DefaultRhoM(classId);
        if (replaceable(rho)) rho->AssignApproximatedValue(density, true);
        for (TCalcParameter* p : curves)
            if (replaceable(p)) p->AssignApproximatedValue(NA, true);
    }
    // Stands behind both branches, so an approximated modulus of elasticity is reported whether
    // the material lacks the curve or was not found.
    if (em->GetIsApproximated()) CreateMessage(107, {em});
}

void TCMMaterialData::LocateExpansionClass(TDataMultiSwitch* sw, TCalcParameter* t, TCalcParameter* alpha,
                                           TCalcParameter* alin, TCalcParameter* blin, TCalcParameter* cm)
{
    sw->SetText(MaterialModule().TranslateExpansionClassName(sw->GetText()));
    if (LocateByName("MATExpName", "ExpansionClassName", "MATExpansion", "ExpansionClassId", sw->GetText())) {
        sw->IsLookedUpAgain();
        TClientDataSet& expansion = MaterialTable("MATExpansion");
        alin->AssignValue(GetDBExtValue(expansion.FieldByName(QStringLiteral("A"))));
        blin->AssignValue(GetDBExtValue(expansion.FieldByName(QStringLiteral("B"))));
        cm->AssignValue(GetDBExtValue(expansion.FieldByName(QStringLiteral("CM"))));
    } else {
        sw->IsNotLongerCalculated();
        // The constants of the previous expansion class must not stay, or the coefficient below
        // would be calculated from them.
        for (TCalcParameter* p : {alin, blin, cm}) p->AssignValue(NA);
    }
    // Read back from the parameters and not from the table, so the expansion coefficient follows
    // the values the parameters really calculate with. If one of the three is missing, it becomes
    // NA.
    const Extended temperature = t->GetCalcValue();
    const Extended a = alin->GetCalcValue();
    const Extended b = blin->GetCalcValue();
    alpha->AssignValue(AreAvail(temperature, a, b) ? AlphaLin(a, b, temperature) : NA);
}

void TCMMaterialData::LocateCondition(TDataMultiSwitch* sw, int classId, TCalcParameter* k)
{
    sw->SetText(MaterialModule().TranslateConditionName(sw->GetText()));
    // Only a modify parameter can be told that its lookup has ended; with another kind of
    // parameter the failure touches the switch alone.
    auto* modify = dynamic_cast<TModifyParameter*>(k);
    // Without a class the condition is not searched at all, because the roughness record needs
    // both ids.
    if (classId != -1 && LocateByName("MATCondName", "ConditionName", "MATCondition", "ConditionId", sw->GetText())) {
        const int conditionId = FieldInt(MaterialTable("MATCondition"), "ConditionId");
        TClientDataSet& roughness = MaterialTable("MATRoughness");
        // The roughness of the class asked for (the EN 13480 class whether or not the class table holds it).
        if (roughness.Locate(QStringLiteral("MaterialClassId;ConditionId"),
                             {TFieldValue(classId), TFieldValue(conditionId)})) {
            sw->IsLookedUpAgain();
            k->AssignValue(GetDBExtValue(roughness.FieldByName(QStringLiteral("K"))));
            return;
        }
    }
    // Reached when class, condition or the pair of both is missing. K is not set to NA here, only
    // released from its lookup.
    sw->IsNotLongerCalculated();
    if (modify) modify->IsNotLongerLookedUp();
}

void TCMMaterialData::GetEN13480Values()
{
    tEN13480Description* d = Description();
    if (!d) return NoEN13480Values();
    // The three inputs must be set before the first getter, since the getters compute from them.
    d->SetE(e->GetCalcValue());
    d->SetT(T1->GetCalcValue());
    d->SetH(hz->GetCalcValue());
    // The value first: a getter computes the value and with it its flag.
    const auto take = [](TCalcParameter* p, Extended value, bool approx) { p->AssignApproximatedValue(value, approx); };
    // The comma operator fixes the order of getter and flag. Both as arguments of one call would
    // have no fixed order, and the flag could be read before its value was computed.
    Extended v;
    v = d->GetRp02(), take(Rp02, v, d->GetRp02Approx());
    v = d->GetRp10(), take(Rp10, v, d->GetRp10Approx());
    v = d->GetSRt(), take(SrTt, v, d->GetSRtApprox());
    v = d->GetRm(), take(RM, v, d->GetRmApprox());
    v = d->GetRp02_20(), take(Rp02_20, v, d->GetRp02_20Approx());
    v = d->GetRp10_20(), take(Rp10_20, v, d->GetRp10_20Approx());
    v = d->GetSRt_20(), take(SrTt_20, v, d->GetSRt_20Approx());
    v = d->GetRm_20(), take(Rm_20, v, d->GetRm_20Approx());
    v = d->GetEt(), take(EM, v, d->GetEtApprox());
    v = d->GetBeta20t(), take(Alpha, v, d->GetBeta20tApprox());
    v = d->GetLambdat(), take(LambdaM, v, d->GetLambdatApprox());
    v = d->GetCpt(), take(CPM, v, d->GetCptApprox());
    v = d->GetRhot(), take(RhoM, v, d->GetRhotApprox());
    v = d->GetCf(), take(CM, v, d->GetCfApprox());
    v = d->GetAl(), take(A, v, d->GetAlApprox());
    tMatMax->AssignValue(d->MatMaxT);
    tMatMin->AssignValue(d->MatMinWarnT);
    // A steel type the user has modified is kept; otherwise it follows the material and is marked
    // as coming from the database.
    if (!SteelType->GetModified()) {
        SteelType->SetSwitchStatus(static_cast<int>(d->GetSteelType()));
        SteelType->SetInputState(isDataBase);
    }
}

// Leaves out Rp02, RM, EM, Alpha, RhoM and CM, which the tables of the earlier database do supply.
// Clearing those is left to NoEN13480Values.
void TCMMaterialData::StornoNoVDIValues()
{
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{Rp10, SrTt, Rp02_20, Rp10_20, Rm_20, SrTt_20,
                                                                    LambdaM, CPM, A, tMatMin, tMatMax})
        p->AssignValue(NA);
}

void TCMMaterialData::NoEN13480Values()
{
    StornoNoVDIValues();
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{Rp02, RM, EM, Alpha, RhoM, CM})
        p->AssignValue(NA);
    SteelType->IsNotLongerCalculated();
}

void TCMMaterialData::StornoConstants()
{
    // During a translation the names change but not the material, so the entered values must stay.
    if (GetTranslating()) return;
    // The loop runs over a list of its own, so it does not depend on what Storno does to the
    // module's items.
    for (TCalcItem* item : TCalcItemList(CalcItemsInDeclarationOrder())) {
        // The roughness belongs to the surface condition and not to the EN 13480 material, so a
        // new material does not reset it.
        if (item == K) continue;
        if (!dynamic_cast<TOverruleParameter*>(item) && !dynamic_cast<TModifyParameter*>(item)) continue;
        if (item->GetInputState() == isUser || item->GetShowAlways()) item->Storno();
    }
}

// Requires MATClasses to stand on the wanted class; the caller locates it directly before the
// call.
void TCMMaterialData::FillConditionValueList()
{
    TClientDataSet& roughness = MaterialTable("MATRoughness");
    // The filter is bound to this function's scope, so that LocateCondition can search the same
    // table for other classes.
    TFilterScope byClass(roughness, FilterCondition(QStringLiteral("MaterialClassId"), TFilterOp::Equal,
                                                    TFieldValue(FieldInt(MaterialTable("MATClasses"), "MaterialClassId"))));
    FConditionList.clear();
    for (roughness.First(); !roughness.Eof(); roughness.Next())
        FConditionList.append(FieldText(roughness, "ConditionName"));
}

// A handler runs only if the text differs from the one remembered. This ends the chain of events
// the handlers raise among themselves.
void TCMMaterialData::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (event == ceValueFieldChange && item) {
        // While loading or translating, a failed lookup must not empty the stored names, so
        // LookUpEN13480 is then called without clearing.
        const bool quiet = GetIsLoading() || GetTranslating();
        if (item == EN13480No && EN13480No->GetText() != FLastEN13480No) {
            // Remembered before the lookup, because that sets the switch again and so comes back
            // to this event.
            FLastEN13480No = EN13480No->GetText();
            LookUpEN13480(!quiet, false);
        } else if (item == EN13480Name && EN13480Name->GetText() != FLastEN13480Name) {
            FLastEN13480Name = EN13480Name->GetText();
            // The old number belongs to the previous name; emptied, it leaves the lookup to go by
            // the new name.
            FLastEN13480No.clear();
            LookUpEN13480(!quiet, GetTranslating());
        } else if (item == Material && Material->GetText() != FLastMaterial) {
            MaterialChanged();
        } else if (item == ExpansionClass && ExpansionClass->GetText() != FLastExpansionClass) {
            ExpansionClassChanged();
        } else if (item == MaterialClass && MaterialClass->GetText() != FLastMaterialClass) {
            MaterialClassChanged();
        }
    }
    // The base class gets the event last, when the dependent names are already set.
    TCalcModule::CalcEvent(event, item);
}

// Each handler remembers the translated text before it sets it, so that the change it causes itself is not
// handled a second time.
void TCMMaterialData::MaterialChanged()
{
    FLastMaterial = MaterialModule().TranslateMaterialName(Material->GetText());
    Material->SetText(FLastMaterial);
    // An unknown material leaves expansion class and material class as they are.
    if (!LocateByName("MATNrName", "MaterialName", "MATNumber", "MaterialId", Material->GetText())) return;
    TClientDataSet& number = MaterialTable("MATNumber");
    FilterOnId(MaterialTable("MATCross"), "MaterialID", FieldInt(number, "MaterialID"));
    const int expansionId = FieldInt(number, "ExpansionClassId");
    // This raises the change that ExpansionClassChanged handles. For a material with expansion
    // class 5 the handler finds the same id 5 at the material, keeps it and only sets the material
    // class.
    ExpansionClass->SetText(NameOfId("MATExpansion", "MATExpName", "ExpansionClassId", "ExpansionClassName", expansionId));
}

void TCMMaterialData::ExpansionClassChanged()
{
    FLastExpansionClass = MaterialModule().TranslateExpansionClassName(ExpansionClass->GetText());
    ExpansionClass->SetText(FLastExpansionClass);
    if (!LocateByName("MATExpName", "ExpansionClassName", "MATExpansion", "ExpansionClassId", ExpansionClass->GetText())) {
        // An unknown expansion class determines neither a material nor a class, so names derived
        // from an earlier one go.
        ClearIfLookedUp(Material);
        ClearIfLookedUp(MaterialClass);
        return;
    }
    TClientDataSet& expansion = MaterialTable("MATExpansion");
    // Both ids are copied at once, because the lookups below move the shared cursors.
    const int expansionId = FieldInt(expansion, "ExpansionClassId");
    const int classId = FieldInt(expansion, "MaterialClassId");
    MaterialClass->SetText(NameOfId("MATClasses", "MATClassName", "MaterialClassId", "MaterialClassName", classId));
    // The material the switch names: kept when it has this expansion class.
    const bool materialFits =
        LocateByName("MATNrName", "MaterialName", "MATNumber", "MaterialId", Material->GetText()) &&
        FieldInt(MaterialTable("MATNumber"), "ExpansionClassId") == expansionId;
    if (materialFits) return;
    // If the named material does not fit, one with the same name as the expansion class is taken;
    // failing that, a looked-up material is emptied.
    if (LocateByName("MATNrName", "MaterialName", "MATNumber", "MaterialId", ExpansionClass->GetText()))
        Material->SetText(FieldText(MaterialTable("MATNrName"), "MaterialName"));
    else
        ClearIfLookedUp(Material);
}

void TCMMaterialData::MaterialClassChanged()
{
    FLastMaterialClass = MaterialModule().TranslateMaterialClassName(MaterialClass->GetText());
    MaterialClass->SetText(FLastMaterialClass);
    // Emptied before the class is checked, so an unknown class offers no conditions of the
    // previous one.
    Condition->RemoveAllValues();
    if (!LocateByName("MATClassName", "MaterialClassName", "MATClasses", "MaterialClassId", MaterialClass->GetText())) {
        ClearIfLookedUp(ExpansionClass);
        return;
    }
    const int classId = FieldInt(MaterialTable("MATClasses"), "MaterialClassId");
    // The expansion class the switch names: emptied when it belongs to another class.
    const bool expansionFits =
        ExpansionClass->GetText().isEmpty() ||
        (LocateByName("MATExpName", "ExpansionClassName", "MATExpansion", "ExpansionClassId", ExpansionClass->GetText()) &&
         FieldInt(MaterialTable("MATExpansion"), "MaterialClassId") == classId);
    if (!expansionFits) ClearIfLookedUp(ExpansionClass);
    // The clearing above can run other handlers that move this table, so the class is located
    // again for FillConditionValueList.
    LocateId(MaterialTable("MATClasses"), "MaterialClassId", classId);
    FillConditionValueList();
    for (const QString& name : FConditionList) Condition->AddValue(name);
    Condition->SetSorted(true);
    Condition->RefreshControls();
    const QString text = Condition->GetText();
    // The condition is emptied and set again, so that its text is applied anew against the
    // refilled list. The guard spans both steps.
    TModuleUpdateGuard bracket(this);
    Condition->SetText(QString());
    Condition->SetText(text);
}

// With clear false, a failed lookup changes no switch. A missing description is treated like a
// material that was not found.
void TCMMaterialData::LookUpEN13480(bool clear, bool reload)
{
    tEN13480Description* d = Description();
    QString oldName;
    if (d && d->LocateMaterial(FLastEN13480No, FLastEN13480Name, oldName, clear, reload)) {
        // The remembered texts are written back as the lookup left them, so the events raised here
        // find no difference and start no second lookup.
        EN13480Name->SetText(FLastEN13480Name);
        EN13480No->SetText(FLastEN13480No);
        EN13480Name->IsLookedUpAgain();
        EN13480No->IsLookedUpAgain();
        StornoConstants();
        // A name in the earlier database selects that way of entry (status 1), an empty one
        // selects EN 13480 (status 0).
        NormInput->SetSwitchStatus(oldName.isEmpty() ? 0 : 1);
        Material->SetText(oldName);
    } else if (clear) {
        // The clearing depends on the input state, so it goes before the calls that end the
        // lookup.
        ClearIfLookedUp(EN13480Name);
        EN13480No->IsNotLongerCalculated();
        EN13480Name->IsNotLongerCalculated();
        Material->SetText(oldName);
        // Status 2 is the blank entry: no standard is chosen, and Run works with the earlier
        // database.
        NormInput->SetSwitchStatus(2);
    }
}

void TCMMaterialData::DoAfterTranslate()
{
    try {
        // The texts are saved first, because the lists are rebuilt and the switches emptied
        // further down.
        const QString material = Material->GetText();
        const QString materialClass = MaterialClass->GetText();
        const QString expansionClass = ExpansionClass->GetText();
        const QString condition = Condition->GetText();
        const QString en13480Name = EN13480Name->GetText();
        TCalcModule::DoAfterTranslate();
        if (const TDataModuleLanguages* languages = DataModuleLanguages())
            EN13480Module().SetLanguageNo(languages->ActiveLanguageNo() + 2, languages->DataBaseLanguageNo());
        // The lists hold names in the language of the tables, so they are built again once the
        // language number is set.
        InitSwitches();
        const QString unhandled = QStringLiteral("?");
        // Takes the place of the remembered texts, so that CalcEvent sees a change and runs the
        // handlers even where a name is the same in both languages.
        FLastMaterial = FLastMaterialClass = FLastExpansionClass = FLastEN13480Name = unhandled;
        for (TDataMultiSwitch* sw : {Material, ExpansionClass, MaterialClass, Condition, EN13480Name})
            sw->SetText(QString());
        TDataModuleMaterial& m = MaterialModule();
        // Set before the material, because its lookup can write Material itself; the saved
        // material then has the last word.
        EN13480Name->SetText(EN13480Module().TranslateEN13480Name(en13480Name));
        Material->SetText(m.TranslateMaterialName(material));

        MaterialClass->SetText(m.TranslateMaterialClassName(materialClass));
        // An empty saved text is not written, so an expansion class derived from the material
        // stays.
        if (!expansionClass.isEmpty()) ExpansionClass->SetText(m.TranslateExpansionClassName(expansionClass));
        // Comes last, since a new material class refills the list of conditions.
        Condition->SetText(m.TranslateConditionName(condition));
    } catch (const std::exception& x) {
        // Only EMxException carries its text as a QString; for others what() is read as UTF-8. The
        // exception ends here with a box and does not reach the caller.
        const QString reason = dynamic_cast<const EMxException*>(&x)
                                   ? static_cast<const EMxException&>(x).Message()
                                   : QString::fromUtf8(x.what());
        KelMessageDlg(QStringLiteral("Internal Error in TCMMaterialData.DoAfterTranslate.\r") + reason, mtWarning,
                      MsgButtons({mbOK}), 0);
    }
}
