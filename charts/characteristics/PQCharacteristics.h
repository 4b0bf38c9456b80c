#pragma once

// The operating characteristics of a control valve in its plant: one grid point per percent of travel with
// what the control-valve document yields there, found by letting a copy of the user's document recalculate
// its free operating point at many flows between the flows at 0 % and 100 % travel. The gains, travel over
// flow and the control range are derived from the grid (PQGains.cpp).

#include "charts/characteristics/Characteristics.h"
#include "foundation/numbers/MathUtil.h"

#include <array>
#include <bitset>
#include <memory>
#include <vector>

class TAncestorCalcModule;
class TCalcItem;
class TCustomSCM3ControlValves;
class TSuperCalcModule;

namespace Charts {

// Travel in percent of rated travel, 0..100.
using tPositions = int;
constexpr int cPositionCount = 101;
using tHOverQ = std::array<Extended, cPositionCount>;

// The 43 values of a grid point, in their order.
enum tStrokePosFieldsIndex : int
{
    sfH, sfT1, sfT2, sfP1, sfP2, sfDp, sfP2Res, sfQm, sfKv, sfLA, sfLaRes, sfLaTot, sfX, sfXt, sfFk, sfFl2,
    sfFlStar, sfZy, sfSigmaP, sfKc, sfKcStar, sfFd, sfDqdh, sfDq2dh, sfDp1dh, sfDp2dh, sfDdpdh, sfPLoss, sfMa,
    sfU1, sfU2, sfCf2, sfPv1, sfPv2, sfTv1, sfPhiRel, sfRho1, sfRho2, sfRho2Star, sfXFG, sfXFG1, sfXFG2L, sfQq100,
    sfFieldCount
};
using tStrokePosFields = std::array<Extended, sfFieldCount>;

struct tAStrokePos
{
    bool Valid = false;
    Byte FlowState = 0;
    Byte FlowType = 0;
    bool MechDamage = false;
    tStrokePosFields Fields{};
    Extended vDynX = NA;

    Extended& operator[](tStrokePosFieldsIndex i) { return Fields[i]; }
    Extended operator[](tStrokePosFieldsIndex i) const { return Fields[i]; }
};
using tCurveValuesField = std::array<tAStrokePos, cPositionCount>;

// A travel as its grid index, halves to the even neighbour; -1 outside 0..100 or for no number.
int RoundToGrid(Extended h);

// After a probe of the document's free operating point: its inlet is not a liquid, or lies at or below its
// vapour pressure, so a liquid's Kv there does not exist.
bool InletFlashesAtX(const TSuperCalcModule& doc);
// Holds a value: neither not available nor minus the not-available value of an empty extremum.
inline bool HasValue(Extended v) { return v < NA && v > -NA; }

class tPQCharacteristics : public tCharacteristics
{
public:
    tPQCharacteristics();
    ~tPQCharacteristics() override;

    // Makes both copies and files the document's own operating points; raises EUserAbort when the user
    // cancels the progress while the copies are made. False for a document that is no control-valve one.
    bool Init(TSuperCalcModule& document) override;
    // Builds one of the two copies ahead of the first Init, while the window waits for its user: a new document
    // of the document's kind, which Init then gives the document's state (building a document costs more than
    // all the probes). True while a copy is left to build; false once both are, or when Init has made copies.
    bool PrepareCopy(TCustomSCM3ControlValves& document);
    void CalculateCurves(const QString& title, bool silent) override;
    void Clear();

    Extended GetP1(Extended q);
    Extended GetMaxP();
    Extended GetMaMax() const;
    Extended GetHAp1() const { return fHAp1; }
    Extended GetHAp2() const { return fNoOfValidOps < 2 ? NA : fHAp2; }
    Extended GetHAp3() const { return fNoOfValidOps < 3 ? NA : fHAp3; }

    // Gains and control range.
    void CalculateHOverQ();
    void CalculateDQDH();
    void GetControl(int index, Extended& hLow, Extended& hHigh, Extended ratio, Extended& qLow, Extended& qHigh);
    // The range about index of the grid points whose gain lies in [gL, gH]; all NA when index's gain does not.
    void RangeInGainBand(int index, Extended gL, Extended gH, Extended& hLow, Extended& hHigh, Extended& qLow,
                         Extended& qHigh) const;
    bool CheckOpsControl();

    const tCurveValuesField& CurveValuesField() const { return fCurveValuesField; }
    tCurveValuesField& CurveValuesField() { return fCurveValuesField; }
    const tHOverQ& HOverQ() const { return fHOverQ; }
    bool IsValidStrokePos(int index) const { return index >= 0 && index < cPositionCount && fValidStrokePos[index]; }
    TCustomSCM3ControlValves* SCMOriginal() const { return fSCMOriginal; }
    TCustomSCM3ControlValves* SCMClone() const { return fSCMClone; }
    // The copies the next Init starts from, those built ahead included; null where it builds them.
    const TAncestorCalcModule* HeldCopy(bool clone) const { return (clone ? fCloneHolder : fOriginalHolder).get(); }

    // Extrema.
    Extended MaxT1, MinT1, MaxT2, MinT2, MaxQ, MinQ, MaxKv, MinKv, MaxRho, MaxMa, MaxU2, MaxX2, MaxdP, MindP,
        MaxP1, MaxCf2, MinCf2, MaxPloss, MaxLa, MaxDQDH, MaxDQ2DH, Maxdp1dh, Maxdp2dh, Maxddpdh;
    Extended QmAp1, QmAp2, QmAp3;
    Extended OptControlH = NA;
    int fNoOfValidOps = 0;
    bool fPhaseChange = false, fKvToBigForDNs = false, fVDynXTooHigh = false, fQ1TooHigh = false,
         fOpsNoControl = false, fIsP1NearPv = false;
    // The sweep's top lies below full travel because a larger flow would flash the liquid before the valve;
    // fTopH is the travel there.
    bool fEndsWhereInletFlashes = false;
    Extended fTopH = NA;

    // Test seam: the number of probes of the free point the last CalculateCurves made.
    int ProbeCount() const { return fProbes; }
    // Test seam: when set, each probe's flow, Kv and travel in the order made.
    std::vector<std::array<Extended, 3>>* ProbeLog = nullptr;

protected:
    // The items of one operating point in the order InlistValues reads them.
    static constexpr int cPointItemCount = 43;
    using TPointItems = std::array<TCalcItem*, cPointItemCount>;
    TPointItems PointItems(int point) const;
    bool InlistValues(const TPointItems& items);
    bool InlistApxValues();
    void CalculateCurvePart(Extended qU, Extended qL, Extended hU, Extended hL);
    void FillOpenPoints();

private:
    void Probe(Extended q, Extended& kv, Extended& h);
    bool Cancelled();
    void AdvanceProgress(int thousandths);
    void MakeCopies(TCustomSCM3ControlValves& document);
    void AdjustClone(TCustomSCM3ControlValves& document);
    bool Sweep();
    void ReportResult(bool silent);

    // Items of the probed copy that every filed point reads, found once per Init.
    TCalcItem* OriginalItem(TCalcItem*& cached, const char* name);
    std::unique_ptr<TAncestorCalcModule> fOriginalHolder, fCloneHolder;
    // The holders hold new documents of PrepareCopy that no Init has given a state yet.
    bool fPrepared = false;
    TPointItems fApxItems{};
    bool fApxItemsKnown = false;
    TCalcItem* fDocPhaseItem = nullptr;
    TCalcItem* fTcItem = nullptr;
    TCustomSCM3ControlValves* fSCMOriginal = nullptr;
    TCustomSCM3ControlValves* fSCMClone = nullptr;
    tCurveValuesField fCurveValuesField;
    tHOverQ fHOverQ{};
    std::bitset<cPositionCount> fValidStrokePos;
    Extended fHAp1 = NA, fHAp2 = NA, fHAp3 = NA;
    int fProgress = 0;
    bool fCancelled = false;
    int fProbes = 0;
};

} // namespace Charts
