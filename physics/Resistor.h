#pragma once

// Engine of one stage of a fixed resistor downstream of a control valve: a single-hole orifice, a drilled
// silencer or plug stage, an injection nozzle or a second valve. It sizes like a valve but takes FL2, xT and
// Zy from the kind and bore of the resistor, and adds the geometry of a drilled field and the noise of the
// stage.

#include "databases/valves/DNSuggestion.h"
#include "physics/ControlValve.h"
#include "physics/OrificePlate.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

// Items of the VDMA 24422:05.79 noise calc module that a resistor stage writes or reads.
enum class tNoiseItem : std::uint8_t
{
    x,
    qm,
    kv,
    p1,
    p2,
    t1,
    rho1,
    rho2v,
    pv1,
    rhoN,
    kappa1,
    dLaCo,
    zy,
    Cf2,
    SugMa,
    ValveDN,
    DiP,
    LpAa,
    MaDN,
    DNSug10,
    DNSug07,
    DNSug03,
    DNSugX
};

// The noise calc module of a resistor stage. Switched on, it calculates, and recalculates on every input
// written that changes its value; values read are the calculated values, NA where not available.
class IResistorNoiseModule
{
public:
    virtual ~IResistorNoiseModule() = default;
    virtual void SetActive(bool Value) = 0;
    // Raise and lower the usage count of every item, so that the module assigns all its outputs.
    virtual void StartEdit() = 0;
    virtual void EndEdit() = 0;
    virtual void SetPhase(TEPhase Value) = 0;
    virtual void SetValveDNUnit(int Unit) = 0;
    virtual void SetLowNoiseDesign(int Index) = 0;
    virtual void SetLowNoise(const QString& Value) = 0;
    virtual void SetUseMaCorrection(bool Value) = 0;
    virtual void SetValue(tNoiseItem Item, Extended Value) = 0;
    virtual Extended CalcValue(tNoiseItem Item) const = 0;
};

// Makes the noise module of each new resistor; installed by the module that provides it, by tests with a
// fake. Without one a resistor has no noise results (NA).
using TResistorNoiseModuleFactory = std::function<std::unique_ptr<IResistorNoiseModule>()>;
void SetResistorNoiseModuleFactory(TResistorNoiseModuleFactory Factory);

// One row of the bore table of drilled resistors: bore, first and second pitch (mm), Kv of one bore.
struct tBoreData
{
    Extended d, a1, a2, kv1;
};
extern const std::array<tBoreData, 8> cBoreData;

class tResistor : public tControlValve
{
public:
    enum : int
    {
        vResistorType = 77,
        vMaSug = 78,
        vdRes = 79,
        vDNLast = 80,
        vNoise = 81,
        vNBores = 82,
        vDNRes = 83,
        vt1 = 85,
        vNRes = 86,
        vFixed = 87,
        vARes = 88,
        vdResLast = 89,
        vDNUnit = 90
    };
    // The bore of an injection nozzle, mm.
    static constexpr Extended cNozzleBore = 3.0L;
    // xT of every resistor that is not a valve.
    static constexpr Extended cResistorXt = 0.72L;

    tResistor();

    static bool IsDrilled(teResistorType Kind)
    {
        return Kind == rtSilencerDirect || Kind == rtSilencerIndirect || Kind == rtPerforatedPlug;
    }

    // ---- inputs ----
    void SetFixed(bool Value);
    void SetDNUnit(int Value);
    void SetResistorType(teResistorType Value);
    void Sett1(Extended Value);
    void SetMaSug(Extended Value);
    void SetNRes(Extended Value);
    void SetDNLast(Extended Value);
    void SetdResLast(Extended Value);
    void SetdRes(Extended Value);
    void SetNBores(Extended Value);
    void SetDNRes(Extended Value);
    // The pitch is stored also when not overruled; it is never recomputed here.
    void SetARes(Extended Value, bool Overruled);

    bool GetFixed() const { return FFixed; }
    int GetDNUnit() const { return FDNUnit; }
    teResistorType GetResistorType() const { return FResistorType; }
    Extended Gett1() const { return Ft1; }
    Extended GetMaSug() const { return FMaSug; }
    Extended GetNRes() const { return FNRes; }
    Extended GetDNLast() const { return FDNLast; }
    Extended GetdResLast() const { return FdResLast; }

    // ---- geometry ----
    Extended GetDRes();
    Extended GetNBores();
    Extended GetARes();
    Extended GetDNRes();
    Extended GetDNcalc();

    // ---- valve factors of the kind ----
    Extended GetFl2() override;
    Extended GetXT() override;
    Extended GetZy() override;

    // ---- noise of the stage ----
    Extended GetLARes();
    Extended GetMaRes();
    Extended GetDNSug10();
    Extended GetDNSug07();
    Extended GetDNSug03();
    Extended GetDNSugX();

    // ---- formulas ----
    static void CalculateZyOfSilencer(Extended& Zy, Extended DNLast, Extended DRes);
    // Pitch, diameter of the drilled field and its suggested size; a pitch that is overruled stays.
    static void CalculateDNandA(Extended& ARes, Extended& DNRes, Extended& DNcalc, Extended DRes, Extended Kv,
                                teResistorType Kind, bool AResOverruled, int DNUnit);
    static Extended CalculateNBores(teResistorType Kind, Extended DNcalc, Extended DRes, Extended ARes);
    // Attenuation factor of a drilled stage from the table of its phase.
    static Extended Factor(Extended DRes, Extended NRes, bool IsGas);
    // Attenuation of the stage, dB.
    Extended dLASilencer();

    const tOrificePlate& OrificePlate() const { return *FOrificePlate; }
    IResistorNoiseModule* NoiseModule() const { return FCMVDMA79.get(); }

private:
    void ResistorTypeChanged();
    template <class T> bool ChangeValue(T& Field, T Value, int Number);
    void CalculatedRes();
    void CalculateLA();
    const Extended& NoiseResult(const Extended& Field);

    std::unique_ptr<tOrificePlate> FOrificePlate;
    std::unique_ptr<IResistorNoiseModule> FCMVDMA79;
    bool FFixed = false;
    int FDNUnit = 0;
    teResistorType FResistorType = rtUnknown;
    Extended Ft1 = 0, FMaSug = 0, FdRes = 0, FdResLast = 0, FNRes = 0, FDNLast = 0, FMaRes = 0, FLARes = 0;
    Extended FNBores = 0, FARes = 0, FDNRes = 0, FDNcalc = 0;
    Extended FDNSug10 = 0, FDNSug07 = 0, FDNSug03 = 0, FDNSugX = 0;
};
