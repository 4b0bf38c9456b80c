#pragma once

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/MainCalcModule.h"
#include "databases/valves/CDSValves.h"
#include "databases/valves/ValveDescription.h"

#include <QString>
#include <utility>
#include <vector>

class tValveDescription;

inline constexpr TQuantity cNoQuantity = qNoUnit;

// The items of one valve of the valve database, in declaration order: I(name, kind, quantity, symbol, caption).
// Items that are no parameters take no quantity (cNoQuantity); a null symbol or caption leaves the item's own.
#define VALVE_DATA_ITEMS(I)                                                                                  \
    I(ValveType, TDNVDataListSwitch, cNoQuantity, nullptr, "Ventilbauart")                                        \
    I(GlobeType, TCalcListSwitch, cNoQuantity, nullptr, "Drosselkoerper")                                         \
    I(RotaryType, TCalcListSwitch, cNoQuantity, nullptr, "Drosselkoerper")                                        \
    I(ButterflyType, TCalcListSwitch, cNoQuantity, nullptr, "Drosselkoerper")                                     \
    I(BallValveType, TCalcListSwitch, cNoQuantity, nullptr, "Drosselkoerper")                                     \
    I(VManufacturer, TDataMultiSwitch, cNoQuantity, nullptr, "Ventilhersteller")                                  \
    I(VSeries, TDataMultiSwitch, cNoQuantity, nullptr, "Baureihe")                                                \
    I(CharacteristicType, TCalcListSwitch, cNoQuantity, nullptr, "Grundkennlinie (IEC534,2-4)")                   \
    I(InwardFlow, TCalcListSwitch, cNoQuantity, nullptr, "Anstroemung des Drosselkoerpers")                       \
    I(SndDn, TCalcRelevantString, cNoQuantity, nullptr, "Zusaetzliche Beschreibung")                              \
    I(DNV, TDataListSwitch, cNoQuantity, "DN2", "Ventilnennweite im Ausgang")                                     \
    I(DNInlet, TDataListSwitch, cNoQuantity, "DN1", "Ventilnennweite im Eingang")                                 \
    I(LineValveSize, TCalcSwitch, cNoQuantity, nullptr, "Gleiche Ein- und Ausgangsnennweite")                     \
    I(PN, TDataListSwitch, cNoQuantity, "PN", "Nenndruck")                                                        \
    I(PNclass, TDataListSwitch, cNoQuantity, "Class", "Nenndruck")                                                \
    I(kvs, TInputParameter, qKvCv, "Kvs", "Nenndurchflusskoeffizient")                                      \
    I(kv100m, TInputParameter, qKvCv, "Kv100", "Gemessener Durchflusskoeffizient")                          \
    I(Cvs, TInputParameter, qKvCv, "Cvs", "Nenndurchflusskoeffizient (Cv)")                                 \
    I(Cv100m, TInputParameter, qKvCv, "Cv100", "Gemessener Durchflusskoeffizient (Cv)")                     \
    I(phi0, TInputParameter, qPortion, "Kv0/Kvs", "Theoretisches Stellverhaeltnis")                         \
    I(Seat, TInputParameter, qNominalDiameter, "d", "Sitzdurchmesser")                                      \
    I(Stroke, TInputParameter, qNominalDiameter, "h", "Hub")                                                \
    I(Strut, TInputParameter, qNominalDiameter, "s", "Spindeldurchmesser")                                  \
    I(DeadAngle, TInputParameter, qFixedPortion, "<phi>", "Tot-Winkel")                                     \
    I(fl2_75, TInputParameter, qFixedPortion, "FL^2", "Ventilfaktor (Kv/Kvs = 0,75)")                       \
    I(zy_75, TInputParameter, qFixedPortion, "xFz", "Ventilfaktor Kavitation (Kv/Kvs = 0,75)")              \
    I(xt_75, TInputParameter, qFixedPortion, "xT", "Ventilfaktor (Kv/Kvs = 0,75)")                          \
    I(fd_75, TInputParameter, qFixedPortion, "Fd", "Ventilformfaktor (Kv/Kvs = 1)")                         \
    I(kc_75, TInputParameter, qFixedPortion, "Kc", "Ventilfaktor (Kv/Kvs = 0,75)")                          \
    I(LowNoiseDesignLiq, TCalcListSwitch, cNoQuantity, nullptr, "Schallarme Zusatzausstattung")                   \
    I(LowNoiseDesignGas, TCalcListSwitch, cNoQuantity, nullptr, "Schallarme Zusatzausstattung")                   \
    I(dLaCoLiq, TInputParameter, qWeightSoundPress, "<Delta>L,Co", "Pegelanteil (Korrektur)")               \
    I(dLaCoGas, TInputParameter, qWeightSoundPress, "<Delta>L,Co", "Pegelanteil (Korrektur)")               \
    I(f1, TInputParameter, qNoUnit, "F1", "Niveauexponent")                                                 \
    I(f2, TInputParameter, qNoUnit, "F2", "Neigungsexponent")                                               \
    I(g1, TInputParameter, qNoUnit, "G1", "Niveauexponent")                                                 \
    I(g2, TInputParameter, qNoUnit, "G2", "Neigungsexponent")                                               \
    I(dLLiq0500, TInputParameter, qWeightSoundPress, "<Delta>L", "Pegeldifferenz")                          \
    I(dLLiq1000, TInputParameter, qWeightSoundPress, "<Delta>L", nullptr)                                   \
    I(dLLiq2000, TInputParameter, qWeightSoundPress, "<Delta>L", nullptr)                                   \
    I(dLLiq4000, TInputParameter, qWeightSoundPress, "<Delta>L", nullptr)                                   \
    I(dLGas0500, TInputParameter, qWeightSoundPress, "<Delta>L", "Pegeldifferenz")                          \
    I(dLGas1000, TInputParameter, qWeightSoundPress, "<Delta>L", nullptr)                                   \
    I(dLGas2000, TInputParameter, qWeightSoundPress, "<Delta>L", nullptr)                                   \
    I(dLGas4000, TInputParameter, qWeightSoundPress, "<Delta>L", nullptr)                                   \
    I(uMaxNoCav, TInputParameter, qVelocity, "u,n", "Max. Geschwindigkeit (unterkrisch)")                   \
    I(uMaxPartCav, TInputParameter, qVelocity, "u,p", "Max. Geschwindigkeit (part. Kavitation)")            \
    I(uMaxCav, TInputParameter, qVelocity, "u,c", "Max. Geschwindigkeit, (max. Kavitation)")                \
    I(uMaxFlashing, TInputParameter, qVelocity, "u,f", "Max. Geschwindigkeit (Flashing)")                   \
    I(CharFunc, TCalcSwitch, cNoQuantity, nullptr, "Function fuer Kennlinie")                                     \
    I(fl2func, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer FL^2")                                           \
    I(zyfunc, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer xFz")                                             \
    I(xtfunc, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer xT")                                              \
    I(fdfunc, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer Fd")                                              \
    I(kcfunc, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer Kc")                                              \
    I(dlaLiqFunc, TCalcSwitch, cNoQuantity, nullptr, "Low-Noise Funktion (Fluessig)")                             \
    I(dlaGasFunc, TCalcSwitch, cNoQuantity, nullptr, "Low-Noise Funktion (Gas/Dampf)")                            \
    I(f1func, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer f1")                                              \
    I(f2func, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer f2")                                              \
    I(g1func, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer g1")                                              \
    I(g2func, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer g2")                                              \
    I(Sigma_mrFunc, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer 1/<sigma>mr")                               \
    I(EnteredCurves, TCalcListSwitch, cNoQuantity, nullptr, "Erfasste Kurven")                                    \
    I(FreeCurves, TCalcListSwitch, cNoQuantity, nullptr, "Nicht erfasste Kurven")

// The positions of the valve-type list the document relies on (the row order of the valve-type names).
enum : int
{
    cVtGlobe = 0,
    cVtRotary = 1,
    cVtButterfly = 2,
    cVtBall = 3
};

// One valve of the valve database as calc items, with the checks of its data.
class TMCMaValve : public TMainCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TMCMaValve(TObject* owner = nullptr);
    ~TMCMaValve() override;

    void Calculate() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;

    // Refills the valve types from the valve database's name table, in its row order.
    virtual void InitSwitchesValveType();
    // Refreshes the typical F1, F2, G1, G2 and recalculates.
    void GetTypicalValues();
    // The function id of a function switch's name; 0 for any other name.
    int GetVMByName(const QString& Name) const;
    // Kvs, else Cvs converted, else NA.
    Extended GetKvsValue() const;
    // The size in millimetres of a nominal-size name (DIN or ANSI); 0 for an empty or unknown name.
    Extended GetDNValue(const QString& Name) const;
    // The position of the chosen valve type; -1 without one.
    int ValveTypeIndex() const { return ValveType->GetSwitchStatus(); }
    // The trim index of the valve type's trim switch (its position + 1); 0 for a type without one.
    int TrimIndex() const;
    // The valve description the valve-type switch holds; null when it holds a record of another kind.
    tValveDescription* Description() const;
    // The function switch of a function id 1 .. 13; null for any other.
    TCalcSwitch* FunctionSwitch(int FunctionId) const;
    const tTypicalSoundValues& TypicalValues() const { return fTypicalValues; }

    // The items by name, in declaration order.
    const std::vector<std::pair<QString, TCalcItem*>>& ValveItems() const { return FItems; }

#define VALVE_DATA_MEMBER(Name, Kind, Q, Symbol, Caption) Kind* Name = nullptr;
    VALVE_DATA_ITEMS(VALVE_DATA_MEMBER)
#undef VALVE_DATA_MEMBER

private:
    void CreateItems();
    void FillLists();
    void CheckVelocities();
    void CheckOrder(TCalcParameter* Greater, TCalcParameter* Smaller, bool Strict);
    void CheckSeat(TDataListSwitch* Size);
    void SetCurveState(tValveDescription* D);
    void SetFixedList(TCalcListSwitch* List, TCalcSwitch* Func, int FixedIndex, int OpenCount);
    void FillFromCurve(TCalcSwitch* Func, TInputParameter* Parameter, Extended Value);
    void FillCurveLists();
    void CheckTypical();
    void SetLineValveSizeState();
    // The capacity typed as Kvs or as Cvs given to the other: both hold it in m3/h.
    void KeepOneCapacity(TCalcItem* Typed);

    tTypicalSoundValues fTypicalValues;
    std::vector<std::pair<QString, TCalcItem*>> FItems;
};
