/*
 * Builds stand-alone main calc modules for tests, with helpers that enter values, fill material
 * tables and read messages. A document's constructor creates its named items first and then calls
 * Finish, which builds the parameter list and links a TCalcSource to the module. A test hands that
 * source to the compound module, then sets items of the document and reads the results from other
 * items of the same document. The item names are what joins the two sides, so renaming one here
 * cuts its connection.
 */
#pragma once

// A document side for the pipe-dimension and material-data modules: a main module whose items carry the
// names the compound modules' connectors join, shown as if controls showed them, with its calc source.

#include "calc/items/CalcMessage.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "databases/calcmodules/CMMaterialData.h"
#include "databases/calcmodules/CMNormPipeThickness.h"
#include "databases/material/DataModuleMaterial.h"
#include "foundation/tables/ClientDataSet.h"

#include <map>
#include <memory>
#include <vector>

class TTestMainModule : public TMainCalcModule
{
public:
    TTestMainModule() : TMainCalcModule(nullptr)
    {
        SetName(QStringLiteral("Main"));
        // Active before the first item is made, so items are declared in a module that is already
        // active.
        SetActive(true);
    }
    ~TTestMainModule() override
    {
        // The source is linked to this module, so it goes first, while the module is still active.
        // Left to member destruction, it would go only after SetActive(false).
        Source.reset();
        SetActive(false);
    }
    template <class T, class... Args> T* Item(const char* name, Args&&... args)
    {
        // The extra arguments go to the item's creation, such as the quantity in
        // Item<TInputParameter>("P1", qPressureBar). The name is used only for the declaration.
        T* item = NewItem<T>(std::forward<Args>(args)...);
        item->SetIsUsed(true);
        DeclareItem(QString::fromLatin1(name), item);
        return item;
    }
    // After the items: the list and the source.
    void Finish()
    {
        BuildParameterList();
        Source = std::make_unique<TCalcSource>();
        Source->SetName(QStringLiteral("MainSource"));
        Source->SetLinkedCalcModule(this);
    }
    std::unique_ptr<TCalcSource> Source;
};

// A user's entry of a value in the basic unit.
inline void Enter(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

// The numbers of the messages attached to the item, in the container's order.
inline std::vector<int> MessagesOn(const TCalcMessageContainer& container, const TCalcItem* item)
{
    // Items are compared by address. A number attached twice appears twice, and an item without
    // messages gives an empty vector.
    std::vector<int> out;
    for (int i = 0; i < container.MessageCount(); ++i)
        if (container.MessageItem(i)->CalcItem() == item) out.push_back(container.MessageItem(i)->No());
    return out;
}

inline int CountOf(const TCalcMessageContainer& container, int number)
{
    // Counts over the whole container, whichever item a message is attached to.
    int n = 0;
    for (int i = 0; i < container.MessageCount(); ++i)
        if (container.MessageItem(i)->No() == number) ++n;
    return n;
}

inline TClientDataSet& Table(const char* name)
{
    // The material database module must exist before this call, since its pointer is used without
    // a test.
    return DataModuleMaterial()->TableNamed(QString::fromLatin1(name));
}

inline void Rows(const char* table, const std::vector<std::vector<TFieldValue>>& rows)
{
    TClientDataSet& t = Table(table);
    // Adds to what the table already holds; nothing is cleared first.
    for (const auto& row : rows) t.AppendRecord(row);
}

// The document's side of the pipe-dimension module's wiring.
struct TPipeDocument : TTestMainModule
{
    TPipeDocument()
    {
        EnterDi = Item<TCalcListSwitch>("EnterDi");
        // The texts come from the shared array in its order, so a test can select an entry by
        // writing cEnterDiTexts[0] into the switch.
        for (const char* text : cEnterDiTexts) EnterDi->AddValue(QString::fromLatin1(text));
        PipeClass = Item<TDataListSwitch>("PipeClass");
        DN = Item<TDataListSwitch>("DN");
        PN = Item<TDataListSwitch>("PN");
        CheckP1 = Item<TCalcSwitch>("CheckP1");
        CheckP1->SetChecked(true);
        P1 = Item<TInputParameter>("P1", qPressureBar);
        DNV = Item<TInputParameter>("DNV", qNominalDiameter);
        DaP = Item<TInOutParameter>("DaP", qNominalDiameter);
        tP = Item<TInOutParameter>("tP", qNominalDiameter);
        DiP = Item<TInOutParameter>("DiP", qNominalDiameter);
        Finish();
    }
    TCalcListSwitch* EnterDi;
    TDataListSwitch* PipeClass;
    TDataListSwitch* DN;
    TDataListSwitch* PN;
    TCalcSwitch* CheckP1;
    TInputParameter* P1;
    TInputParameter* DNV;
    TInOutParameter* DaP;
    TInOutParameter* tP;
    TInOutParameter* DiP;
};

// The document's side of the material-data module's wiring.
struct TMaterialDocument : TTestMainModule
{
    TMaterialDocument()
    {
        NormInput = Item<TCalcListSwitch>("NormInput");
        for (const char* text : cNormInputTexts) NormInput->AddValue(QString::fromLatin1(text));
        EN13480No = Item<TMatDataMultiSwitch>("EN13480No");
        EN13480Name = Item<TDataMultiSwitch>("EN13480Name");
        Material = Item<TDataMultiSwitch>("Material");
        ExpansionClass = Item<TDataMultiSwitch>("ExpansionClass");
        MaterialClass = Item<TDataMultiSwitch>("MaterialClass");
        Condition = Item<TDataMultiSwitch>("Condition");
        SteelType = Item<TCalcListSwitch>("SteelType");
        for (const char* text : cSteelTypeTexts) SteelType->AddValue(QString::fromLatin1(text));
        T1 = Item<TInputParameter>("T1", qTemperature);
        Tp = Item<TInputParameter>("Tp", qNominalDiameter);
        Hz = Item<TInputParameter>("Hz", qTimeH);
        for (const char* name : {"Alpha", "Alin", "Blin", "CM", "EM", "RhoM", "RM", "Rp02", "Rp10", "SrTt", "Rp02_20",
                                 "Rp10_20", "Rm_20", "SrTt_20", "LambdaM", "CPM", "A"})
            Out[QString::fromLatin1(name)] = Item<TOverruleParameter>(name, QuantityOf(name));
        K = Item<TModifyParameter>("K", qLengthMM);
        tMatMin = Item<TModifyParameter>("tMatMin", qTemperature);
        tMatMax = Item<TModifyParameter>("tMatMax", qTemperature);
        Finish();
    }
    static TQuantity QuantityOf(const char* name)
    {
        // A QString, so that == compares the characters; two const char pointers would be compared
        // by address.
        const QString n = QString::fromLatin1(name);
        if (n == "Alpha") return qExpansionCoefficient;
        if (n == "Alin" || n == "Blin") return qNoUnit;
        if (n == "CM") return qVelocity;
        if (n == "RhoM") return qDensity;
        if (n == "LambdaM") return qHeatConductivity;
        if (n == "CPM") return qHeatCapacity;
        if (n == "A") return qPortion;
        // What is left are EM and the strength values: RM, Rp02, Rp10, SrTt and the four names
        // ending in _20. "Rp02_20", for example, matches no branch and ends here.
        return qModulusOfElasticity;
    }
    // Throws std::out_of_range for a name outside the list above. K, tMatMin and tMatMax are
    // members, not map entries.
    TCalcParameter* operator[](const char* name) { return Out.at(QString::fromLatin1(name)); }

    TCalcListSwitch* NormInput;
    TMatDataMultiSwitch* EN13480No;
    TDataMultiSwitch* EN13480Name;
    TDataMultiSwitch* Material;
    TDataMultiSwitch* ExpansionClass;
    TDataMultiSwitch* MaterialClass;
    TDataMultiSwitch* Condition;
    TCalcListSwitch* SteelType;
    TInputParameter* T1;
    TInputParameter* Tp;
    TInputParameter* Hz;
    std::map<QString, TCalcParameter*> Out;
    TModifyParameter* K;
    TModifyParameter* tMatMin;
    TModifyParameter* tMatMax;
};
