#pragma once

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"

#include <QStringList>

class tEN13480Description;

// The properties of the pipe and body material: from the EN 13480 database through the description that
// EN13480No carries, or from material class, material, expansion class and surface condition of the
// earlier material database. The choice of one name selects the names that belong to it.
class TCMMaterialData : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMMaterialData(TObject* owner = nullptr);
    ~TCMMaterialData() override;

    void DoAfterTranslate() override;
    void Calculate() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;

    // 7850 kg/m3 for the class of the EN 13480 steels, NA for any other.
    static Extended DefaultRhoM(int materialClassId);
    // Fills the name lists; shows the box and raises again when a database is not loaded.
    void InitSwitches();
    void StornoConstants();
    void LocateMaterialClassByName(TDataMultiSwitch* sw, int& classId);
    void LocateMaterialClassByNo(int classId, TDataMultiSwitch* sw);
    void LocateMaterial(TDataMultiSwitch* sw, int classId, TCalcParameter* t, TCalcParameter* rho,
                        TCalcParameter* em, TCalcParameter* rp02, TCalcParameter* rm);
    void LocateExpansionClass(TDataMultiSwitch* sw, TCalcParameter* t, TCalcParameter* alpha,
                              TCalcParameter* alin, TCalcParameter* blin, TCalcParameter* cm);
    void LocateCondition(TDataMultiSwitch* sw, int classId, TCalcParameter* k);
    void GetEN13480Values();
    void StornoNoVDIValues();
    void NoEN13480Values();
    void FillConditionValueList();

    const QStringList& ConditionList() const { return FConditionList; }
    // The description the EN 13480 number carries; null when the switch holds another kind of record.
    tEN13480Description* Description() const;

    TCalcListSwitch* NormInput = nullptr;
    TDataMultiSwitch* EN13480Name = nullptr;
    TMatDataMultiSwitch* EN13480No = nullptr;
    TDataMultiSwitch* Material = nullptr;
    TDataMultiSwitch* ExpansionClass = nullptr;
    TDataMultiSwitch* MaterialClass = nullptr;
    TDataMultiSwitch* Condition = nullptr;
    TCalcListSwitch* SteelType = nullptr;
    TInputParameter* T1 = nullptr;
    TInputParameter* e = nullptr;
    TInputParameter* hz = nullptr;
    TOverruleParameter* Alpha = nullptr;
    TOverruleParameter* Alin = nullptr;
    TOverruleParameter* Blin = nullptr;
    TOverruleParameter* CM = nullptr;
    TModifyParameter* K = nullptr;
    TOverruleParameter* EM = nullptr;
    TOverruleParameter* RhoM = nullptr;
    TOverruleParameter* SChar = nullptr;
    TOverruleParameter* RM = nullptr;
    TOverruleParameter* Rp02 = nullptr;
    TOverruleParameter* Rp10 = nullptr;
    TOverruleParameter* SrTt = nullptr;
    TOverruleParameter* Rp02_20 = nullptr;
    TOverruleParameter* Rp10_20 = nullptr;
    TOverruleParameter* Rm_20 = nullptr;
    TOverruleParameter* SrTt_20 = nullptr;
    TOverruleParameter* LambdaM = nullptr;
    TOverruleParameter* CPM = nullptr;
    TOverruleParameter* A = nullptr;
    TModifyParameter* tMatMin = nullptr;
    TModifyParameter* tMatMax = nullptr;

private:
    void Run();
    void LookUpEN13480(bool clear, bool reload);
    void MaterialChanged();
    void ExpansionClassChanged();
    void MaterialClassChanged();

    QStringList FConditionList;
    QString FLastMaterial;
    QString FLastExpansionClass;
    QString FLastMaterialClass;
    QString FLastEN13480No;
    QString FLastEN13480Name;
};

// The material class whose values the EN 13480 way of entry uses.
constexpr int cEN13480MaterialClass = 17;
// The texts of the ways of entry and of the steel types, in value order.
extern const char* const cNormInputTexts[3];
extern const char* const cSteelTypeTexts[6];
