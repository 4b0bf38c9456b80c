#pragma once

#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/decl/misctype.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/process/BasicClasses.h"
#include "foundation/process/TypUtils.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QIODevice;
class TFlatReader;
class TFlatWriter;
class TLumBinaryTag;
class TMxFile;

// Region of a fluid's equations, 0..5; 0 is none.
using tRange = std::uint8_t;

// The natural-gas components, in the order of their fractions.
enum tAGAItems : std::uint8_t
{
    AGAMethan,
    AGAStickstoff,
    AGAKohlendioxid,
    AGAEthan,
    AGAPropan,
    AGANButan,
    AGAIsoButan,
    AGANPentan,
    AGAIsoPentan,
    AGANHexan,
    AGANHeptan,
    AGANOktan,
    AGANNonan,
    AGANDecan,
    AGAWasserstoff,
    AGASauerstoff,
    AGAKohlenmonoxid,
    AGAWasser,
    AGASchwefelWasserstoff,
    AGAHelium,
    AGAArgon
};

// The translated display name of a component.
QString AGAItemName(tAGAItems Item);

// Composition of a natural-gas mixture: 21 mole fractions (0..1, NA where
// not given), a kind, and whether the mixture lies within the ranges of the
// AGA8 and of the GERG-2004 equation.
class tAGAConcentration : public TObject, public IMxPublished
{
    MX_DECLARE_CLASS()

public:
    static constexpr int cCount = 21;

    tAGAConcentration() = default;
    tAGAConcentration(const tAGAConcentration&) = delete;
    tAGAConcentration& operator=(const tAGAConcentration&) = delete;

    // 0 outside the components.
    Extended GetC(int i) const;
    // A value equal to the stored one within the working precision changes
    // nothing and does not notify.
    void SetC(int i, Extended Value);
    int CType() const { return fCType; }
    void SetCType(int Value);
    // Every fraction NA.
    void Clear();

    bool GetIsAga8() const;
    bool IsAGA8() const { return GetIsAga8(); }
    bool GetIsGERG() const;
    // 1 - the sum of the fractions; NA while a fraction is NA.
    Extended CSum() const;
    // "Methan*: 90 %, Stickstoff*: 10 %": the given fractions above 0.
    QString GetAsString() const;
    QString AsString() const { return GetAsString(); }

    // Each change notifies.
    void Assign(const tAGAConcentration& Source);
    // Anything but a composition raises EMxException.
    void Assign(const TObject* Source);

    // Fired after every change, with the composition as sender.
    const TNotifyEvent& OnChange() const { return fOnChange; }
    void SetOnChange(TNotifyEvent Value) { fOnChange = std::move(Value); }

    // Attributes "Concentration0".."Concentration20" and "CType".
    void SaveToTag(TMxFile& File, TLumBinaryTag* Tag) const;
    // Missing fractions and kind read as 0; no notification for the fractions.
    void LoadFromTag(TMxFile& File, TLumBinaryTag* Tag);
    // The same in a snapshot's flat record.
    void SaveSnapshot(TFlatWriter& Out) const;
    void LoadSnapshot(TFlatReader& In);

    // The stream form of the fractions: a list of 21 floats. A fraction that
    // cannot be read tells the user, becomes 0 and ends the reading, with the
    // stream back at its start; false then. Reading does not notify.
    void WriteConcentration(QIODevice& Stream) const;
    bool ReadConcentration(QIODevice& Stream);

    const TPropTable& PublishedProperties() const override;

private:
    void DoAfterChange();
    void CalculateCSum() const;

    // Derived from the fractions; computed on first use after construction.
    mutable Extended fCSum = NA;
    mutable bool fIsAGA8 = false;
    mutable bool fIsGERG = false;
    mutable bool fCSumKnown = false;
    int fCType = 0;
    std::array<double, cCount> fC{};
    TNotifyEvent fOnChange;
};

// The property interface of one fluid state. The base stores and returns
// values; a derived fluid computes its getters lazily from the inputs and
// lets its setters invalidate what depends on them.
class tExtSubstances : public TObject
{
    MX_DECLARE_CLASS()

public:
    explicit tExtSubstances(TObject* AOwner = nullptr);
    ~tExtSubstances() override;
    tExtSubstances(const tExtSubstances&) = delete;
    tExtSubstances& operator=(const tExtSubstances&) = delete;

    TObject* Owner() const { return fOwner; }

    bool Active() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    const QString& Name() const { return fName; }
    void SetName(const QString& Value) { fName = Value; }
    Extended TN0() const { return fTN0; }
    Extended PN0() const { return fPN0; }
    bool Liquid() const { return fLiquid; }

    virtual Extended GetP() const { return fP; }
    virtual Extended GetT() const { return fT; }
    virtual QString GetFormula() const { return fFormula; }
    virtual Extended GetM() const { return fM; }
    virtual Extended GetPc() const { return fPc; }
    virtual Extended GetTc() const { return fTc; }
    virtual Extended GetTs() const { return fTs; }
    virtual Extended GetTT() const { return fTT; }
    virtual void SetFormula(const QString& Value) { fFormula = Value; }
    virtual void SetM(Extended Value) { fM = Value; }
    virtual void SetPc(Extended Value) { fPc = Value; }
    virtual void SetTc(Extended Value) { fTc = Value; }
    virtual void SetTs(Extended Value) { fTs = Value; }
    virtual void SetTT(Extended Value) { fTT = Value; }
    // Copies the fractions; the argument stays the caller's.
    virtual void SetC(const tAGAConcentration& Value) { fC->Assign(Value); }
    virtual tAGAConcentration& GetC() { return *fC; }
    const tAGAConcentration& GetC() const { return *fC; }

    virtual Extended Getcf() { return fcf; }
    virtual Extended Getcp() { return fcp; }
    virtual Extended Getcv() { return fcv; }
    virtual Extended Getdhv() { return fdhv; }
    virtual Extended GetxFG() { return fxFG; }
    virtual tRange GetDisplayRange() { return fDisplayRange; }
    virtual Extended Geteta() { return feta; }
    virtual Extended Geth() { return fh; }
    virtual Extended Getkappa() { return fkappa; }
    virtual Extended Getlambda() { return flambda; }
    virtual Extended GetPv() { return fPv; }
    virtual Extended GetPl() { return fPl; }
    virtual Extended GetRho() { return fRho; }
    virtual Extended GetZ() { return fZ; }
    virtual Extended GetRhoN() { return fRhoN; }
    virtual Extended Gets() { return fs; }
    virtual Extended GetTv() { return fTv; }
    virtual Extended GetTl() { return fTl; }
    virtual Extended GetV() { return fV; }
    virtual teCalculatedPhase GetPhase() { return fPhase; }

    virtual void Setcf(Extended Value) { fcf = Value; }
    virtual void Setcp(Extended Value) { fcp = Value; }
    virtual void Setcv(Extended Value) { fcv = Value; }
    virtual void Setdhv(Extended Value) { fdhv = Value; }
    virtual void SetxFG(Extended Value) { fxFG = Value; }
    virtual void Seteta(Extended Value) { feta = Value; }
    virtual void Seth(Extended Value) { fh = Value; }
    virtual void Setkappa(Extended Value) { fkappa = Value; }
    virtual void Setlambda(Extended Value) { flambda = Value; }
    virtual void SetLiquid(bool Value) { fLiquid = Value; }
    // t and P by reference: they change with every state, and an 80-bit
    // value passed by value is stored by the caller and loaded back at once,
    // a load that waits for the store.
    virtual void SetP(const Extended& Value) { fP = Value; }
    virtual void SetPv(Extended Value) { fPv = Value; }
    virtual void SetPl(Extended Value) { fPl = Value; }
    virtual void SetRho(Extended Value) { fRho = Value; }
    virtual void SetZ(Extended Value) { fZ = Value; }
    virtual void SetRhoN(Extended Value) { fRhoN = Value; }
    virtual void Sets(Extended Value) { fs = Value; }
    virtual void SetT(const Extended& Value) { fT = Value; }
    virtual void SetTv(Extended Value) { fTv = Value; }
    virtual void SetTl(Extended Value) { fTl = Value; }
    virtual void SetV(Extended Value) { fV = Value; }
    virtual void SetPN0(Extended Value) { fPN0 = Value; }
    virtual void SetTN0(Extended Value) { fTN0 = Value; }

    // Replaces Dest by a new object of this object's class that carries
    // this fluid's identity and constants (Assign) and a fresh state.
    void Copy(std::unique_ptr<tExtSubstances>& Dest) const;
    // Identity and constant data of a fluid, not its state; a source that
    // is not a fluid is ignored.
    virtual void Assign(const TObject* Source);

    // Outlet temperature and vapour fraction (percent) of a throttling to
    // p2 at the enthalpy h; NA where the fluid cannot tell.
    virtual void CalculateT2(Extended& T2, Extended& X2, Extended p2, Extended h, TECVFlowState FlowState,
                             bool T2Known);

protected:
    TObject* fOwner = nullptr;
    bool fActive = false;
    QString fName;
    Extended fT;
    Extended fP;
    Extended fTN0 = 0;
    Extended fPN0 = 0;
    Extended fPv = 0;
    Extended fTv = 0;
    Extended fPl = 0;
    Extended fTl = 0;
    Extended fRho = 0;
    Extended fZ = 0;
    Extended fRhoN = 0;
    Extended fV = 0;
    Extended fcp = 0;
    Extended fcv = 0;
    Extended fcf = 0;
    Extended feta = 0;
    Extended flambda = 0;
    Extended fs = 0;
    Extended fh = 0;
    Extended fkappa = 0;
    Extended fdhv = 0;
    Extended fxFG = 0;
    std::unique_ptr<tAGAConcentration> fC;
    Extended fTT = 0;
    Extended fM = 0;
    Extended fTs = 0;
    Extended fTc = 0;
    Extended fPc = 0;
    QString fFormula;
    bool fLiquid = false;
    tRange fDisplayRange = 0;
    teCalculatedPhase fPhase = cpUndef;
};
