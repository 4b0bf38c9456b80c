/*
 * Computes a valve's characteristic over its travel by probing a private copy of the user's
 * document at many flows. Init makes two copies, reads the operating points and lists them in a
 * grid of 101 positions, one per percent of travel. CalculateCurves then sweeps: it finds both
 * ends of the flow range, halves the flow between them until the positions are covered, and
 * finally interpolates those still open. Each probe leaves its result in the copy's free point
 * (suffix ApX), which has to be listed before the next probe replaces it. Minima and maxima grow
 * with the listed points, and cancelling is polled throughout.
 */
#include "charts/characteristics/PQCharacteristics.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/modules/CalcDecl.h"
#include "calc/modules/WatchDog.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "fluids/PhaseAndMixtures.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <cfenv>
#include <cmath>
#include <utility>

namespace Charts {

namespace {

// Point 1's items in the order InlistValues reads them; the other points add their suffix.
constexpr const char* cPointItemNames[] = {
    "CalculatedPhase", "FlowState", "FlowType", "MechDamage", "KvRed", "h", "T1", "t2", "P1", "p2", "dp", "dpc",
    "p2Res", "Qm", "kv", "LpAa", "LARes", "LaTot", "xt", "Fk", "fl2", "FlStar", "x", "zy", "SigmaP", "Kc",
    "KcStar", "fd", "Rho1", "rho2", "rho2Star", "xFG", "xFG1", "xFG2L", "Pv1", "pv2", "Tv1", "PhiRel", "PVer",
    "MaDN", "u", "u2", "cf2"};
// Indexes into cPointItemNames by position: piP1 is 8, and name 8, counted from 0, is "P1". A new
// item goes into both lists at the same place, or the values after it are read under the wrong
// index.
enum
{
    piPhase, piFlowState, piFlowType, piMechDamage, piKvRed, piH, piT1, piT2, piP1, piP2, piDp, piDpc, piP2Res,
    piQm, piKv, piLpAa, piLARes, piLaTot, piXt, piFk, piFl2, piFlStar, piX, piZy, piSigmaP, piKc, piKcStar, piFd,
    piRho1, piRho2, piRho2Star, piXFG, piXFG1, piXFG2L, piPv1, piPv2, piTv1, piPhiRel, piPVer, piMaDN, piU, piU2,
    piCf2
};
// Notices a name added or dropped, but not two names exchanged.
static_assert(std::size(cPointItemNames) == 43);

// The searches for the ends of the flow range step by 1 %; more than this many steps means no flow answers.
constexpr int cSearchCap = 1000;
// Progress runs in thousandths. The copies bring it to 75 and then 100; after that each listed
// point adds 9, so 100 points reach 1000, and the cap at the progress service takes up what comes
// beyond.
constexpr int cProgressAfterFirstCopy = 75, cProgressAfterSecondCopy = 100, cProgressPerPoint = 9;

// An item's value for the grid: a parameter's calculation value, a switch's status; NA for none.
Extended ItemValue(const TCalcItem* item)
{
    // A dynamic_cast of a null pointer yields null, so a null item falls through to NA like an
    // item of another kind.
    if (const auto* p = dynamic_cast<const TCalcParameter*>(item)) return p->GetCalcValue();
    if (const auto* s = dynamic_cast<const TCustomCalcMultiSwitch*>(item)) return s->GetSwitchStatus();
    if (const auto* s = dynamic_cast<const TCalcSwitch*>(item)) return s->GetChecked() ? 1 : 0;
    return NA;
}

Extended Value(const TCalcParameter* p) { return p ? p->GetCalcValue() : NA; }

// Clear starts the maxima at -NA and the minima at NA, so the first available value replaces them;
// this relies on NA being larger than any real value. An unavailable v must not get through, or it
// would become the maximum itself.
void Raise(Extended& max, Extended v)
{
    if (HasValue(v) && v > max) max = v;
}
void Lower(Extended& min, Extended v)
{
    if (HasValue(v) && v < min) min = v;
}

// Whether a copy of the one document can take the other's state in place: the same kind and fluid, so that
// the copy's modules and the value lists of its switches are those the other's state was made with.
bool SameFluid(const TCustomSCM3ControlValves& copy, const TCustomSCM3ControlValves& document)
{
    if (copy.ClassName() != document.ClassName()) return false;
    for (const char* name : {"Phase", "FluidName", "FluidNameV", "SubstanceType", "ExtFluids"}) {
        const QString n = QLatin1String(name);
        const bool held = copy.HasCalcItem(n);
        // An item absent from both documents is no difference; absent from just one, it is.
        if (held != document.HasCalcItem(n)) return false;
        if (held && copy.CalcItemByName(n)->GetText() != document.CalcItemByName(n)->GetText()) return false;
    }
    return true;
}

void Warn(const QString& text) { KelMessageDlg(text, mtWarning, MsgButtons({mbOK}), 0); }
void Error(const QString& text) { KelMessageDlg(text, mtError, MsgButtons({mbOK}), 0); }

} // namespace

// Reads the free point, so it speaks about the flow probed last. The pressures decide first: p1 at
// or below pv1 is enough. Otherwise the calculated phase decides, and without a phase the answer
// is no.
bool InletFlashesAtX(const TSuperCalcModule& doc)
{
    const Extended p1 = ItemValue(doc.CalcItemByName(QStringLiteral("P1ApX")));
    const Extended pv1 = ItemValue(doc.CalcItemByName(QStringLiteral("Pv1ApX")));
    const Extended phase = ItemValue(doc.CalcItemByName(QStringLiteral("CalculatedPhaseApX")));
    if (AreAvail(p1, pv1) && p1 <= pv1) return true;
    if (!HasValue(phase)) return false;
    const int kind = int(phase);
    return kind == cpVapour || kind == cpGas || kind == cpSaturated || kind == cpZweiPhasig;
}

// Gives the grid position from 0 to 100 for a travel in percent, or -1 when it lies outside.
// Halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int RoundToGrid(Extended h)
{
    // Written as a negated condition so that a NaN enters this branch too, fails both comparisons
    // and ends as -1.
    if (!(h > -0.5L && h < 100.5L)) {
        // Exactly 100.5 rounds to 100, -0.5 to 0 (halves to even).
        if (h == 100.5L) return 100;
        if (h == -0.5L) return 0;
        return -1;
    }
    // lrint follows the thread's current rounding mode, so nearest is set for the call and the
    // caller's mode put back.
    const int save = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long r = std::lrint(h);
    std::fesetround(save);
    return r >= 0 && r <= 100 ? int(r) : -1;
}

tPQCharacteristics::tPQCharacteristics() { Clear(); }

tPQCharacteristics::~tPQCharacteristics() = default;

void tPQCharacteristics::Clear()
{
    fValid = false;
    fPhaseChange = false;
    fIsP1NearPv = false;
    for (tAStrokePos& p : fCurveValuesField) {
        p.Valid = false;
        p.Fields.fill(NA);
    }
    fValidStrokePos.reset();
    fHAp1 = fHAp2 = fHAp3 = NA;
    // The flows of the three operating points start like the maxima; Init fills in those of the
    // points in use.
    for (Extended* max : {&MaxT1, &MaxT2, &MaxQ, &MaxKv, &MaxRho, &MaxMa, &MaxU2, &MaxX2, &MaxdP, &MaxP1, &MaxCf2,
                          &MaxPloss, &MaxLa, &MaxDQDH, &MaxDQ2DH, &Maxdp1dh, &Maxdp2dh, &Maxddpdh, &QmAp1, &QmAp2,
                          &QmAp3})
        *max = -NA;
    for (Extended* min : {&MinT1, &MinT2, &MinQ, &MinKv, &MindP, &MinCf2}) *min = NA;
}

// The point number indexes the suffixes: 1 to 3 are the operating points, the first without a
// suffix, and 4 is the free point. Item "kv" is thus "kvAp2" for point 2 and "kvApX" for point 4.
tPQCharacteristics::TPointItems tPQCharacteristics::PointItems(int point) const
{
    static const char* const suffix[] = {"", "", "Ap2", "Ap3", "ApX"};
    TPointItems items{};
    for (int i = 0; i < cPointItemCount; ++i)
        items[i] = fSCMOriginal->CalcItemByName(QLatin1String(cPointItemNames[i]) + QLatin1String(suffix[point]));
    return items;
}

// Looks the item up once and keeps the pointer, which belongs to the present fSCMOriginal. Init
// has to null the cached pointers whenever the copies may change.
TCalcItem* tPQCharacteristics::OriginalItem(TCalcItem*& cached, const char* name)
{
    if (!cached) cached = fSCMOriginal->CalcItemByName(QLatin1String(name));
    return cached;
}

// Polls the progress service without moving the bar. Once cancelled it stays so, and the service
// is not asked again until Init or CalculateCurves clears the flag.
bool tPQCharacteristics::Cancelled()
{
    if (!fCancelled && !UiService().ProgressStep(std::min(fProgress, 1000))) fCancelled = true;
    return fCancelled;
}

// Takes a step, not a position; MakeCopies gets to a fixed position by passing the difference,
// such as 75 - fProgress.
void tPQCharacteristics::AdvanceProgress(int thousandths)
{
    fProgress += thousandths;
    if (!UiService().ProgressStep(std::min(fProgress, 1000))) fCancelled = true;
}

// Calculates travel and Kv for one flow on the working copy. Either may come back unavailable,
// which callers test before using them. InlistApxValues must follow before the next call if the
// point is to be kept.
void tPQCharacteristics::Probe(Extended q, Extended& kv, Extended& h)
{
    ++fProbes;
    fSCMOriginal->CalculateStrokePos(q, kv, h);
    if (ProbeLog) ProbeLog->push_back({q, kv, h});
}

// Sets the flow on the copy, so the user's document stays untouched, but the copy keeps that flow
// afterwards.
Extended tPQCharacteristics::GetP1(Extended q)
{
    fSCMOriginal->SetQmx(q);
    return fSCMOriginal->GetP1x();
}

// Compares only the two ends of the flow range. C++ leaves open which argument is evaluated first,
// so nothing may count on which of the two flows the copy is left with.
Extended tPQCharacteristics::GetMaxP() { return std::max(GetP1(MinQ), GetP1(MaxQ)); }

// Never below 1: with a maximum of 0.3, or none at all, the result is 1; with 1.4 it is 1.4.
Extended tPQCharacteristics::GetMaMax() const { return HasValue(MaxMa) && MaxMa > 1 ? MaxMa : 1; }

// Fills both holders in one of three ways: a copy from an earlier Init is reloaded, one built by
// PrepareCopy is completed, or a new one is cloned. All three end with the same snapshot loaded.
// Leaves by exception when the user cancels or a clone is not of the expected kind.
void tPQCharacteristics::MakeCopies(TCustomSCM3ControlValves& document)
{
    TCustomMCM3ControlValves& m = *document.GetMCMControlValves();
    const bool fixedWas = m.FixedResistor->GetChecked();
    const bool holdFixed = m.ResistorType->GetSwitchStatus() == 2;
    // The user's document is touched only while it is copied; it gets its switch back however the copying
    // ends, a cancel of the first copy included.
    struct TRestore
    {
        TCalcSwitch* Switch;
        bool Hold, Was;
        ~TRestore()
        {
            if (Hold) Switch->SetChecked(Was);
        }
    } restore{m.FixedResistor, holdFixed, fixedWas};
    if (holdFixed) m.FixedResistor->SetChecked(true);
    // Both copies take the state the document has now, with the switch held.
    QByteArray state;
    // Copies built ahead are new documents: they take the steps of one made here, not those of an earlier Init.
    const bool prepared = std::exchange(fPrepared, false);
    const auto copy = [&](std::unique_ptr<TAncestorCalcModule>& holder) {
        TWatchDogGuard dog(3);
        // A copy of an earlier computation for a document of the same fluid takes the document's state in
        // place: building a document costs more than all the probes of its characteristic.
        const auto taken = [&]() -> const QByteArray& {
            // Made on the first call and reused for the second copy; the empty array marks it as
            // not made yet. A document whose copy needs no state would not pay for it.
            if (state.isEmpty()) state = document.SaveSnapshot(false);
            return state;
        };
        auto* earlier = dynamic_cast<TCustomSCM3ControlValves*>(holder.get());
        if (earlier && !prepared && SameFluid(*earlier, document)) {
            earlier->SetNarrowSetValuesAllowed(false);
            earlier->SetUseStoredValveData(document.GetUseStoredValveData());
            try {
                earlier->Reset();
                earlier->LoadSnapshotInPlace(taken());
            } catch (...) {
                // A copy that failed halfway through loading holds a mixed state. Dropping it
                // makes the next Init build a new one instead of reusing it.
                holder.reset();
                throw;
            }
            earlier->SetNarrowSetValuesAllowed(true);
            return earlier;
        }
        // A new document of the kind takes the state from the snapshot alone, read in place so that the items
        // still as their records are not read again: an item-wise clone first would calculate a state that the
        // snapshot then replaces. What the clone would carry besides is carried here in its order.
        auto* result = prepared && earlier && earlier->ClassName() == document.ClassName() ? earlier : nullptr;
        // Reached when nothing was built ahead or it was built for another kind of document;
        // whatever the holder still has is discarded first.
        if (!result) {
            holder.reset();
            document.CreateClone(nullptr, holder);
            result = dynamic_cast<TCustomSCM3ControlValves*>(holder.get());
        }
        if (!result) throw EMxException(QStringLiteral("Error initializing curves."));
        result->TakeUseCountsFrom(document);
        result->SetCalcMessages(nullptr);
        result->AfterClone();
        result->SetUseStoredValveData(document.GetUseStoredValveData());
        result->Reset();
        result->LoadSnapshotInPlace(taken());
        result->SetUseHistory(false);
        // The copies are probed a hundred times over; the user's own document keeps the full close, since a
        // narrow one may settle a result the full close would leave for the next.
        result->SetNarrowSetValuesAllowed(true);
        return result;
    };
    // Nulled before the holders change, since the documents behind these pointers may be destroyed
    // below. If the first copy then throws, CalculateCurves finds null and gives up.
    fSCMOriginal = nullptr;
    fSCMClone = nullptr;
    // A copy built ahead that this Init leaves unused goes: a later Init would take it for one of its own.
    struct TDropUnused
    {
        std::unique_ptr<TAncestorCalcModule>* Holder;
        ~TDropUnused()
        {
            if (Holder) Holder->reset();
        }
    } dropClone{prepared ? &fCloneHolder : nullptr};
    fSCMOriginal = copy(fOriginalHolder);
    AdvanceProgress(cProgressAfterFirstCopy - fProgress);
    // Checked between the copies so that a cancel spares the building of the second one.
    if (fCancelled) throw EUserAbort(QString());
    // From here the second holder is in use, so the guard must no longer empty it.
    dropClone.Holder = nullptr;
    fSCMClone = copy(fCloneHolder);
    AdvanceProgress(cProgressAfterSecondCopy - fProgress);
    if (fCancelled) throw EUserAbort(QString());
}

// Builds one copy per call and returns true while another is still to come. The first call fills
// the original's holder and returns true, the second fills the clone's and returns false, a third
// builds nothing. Copies left by an earlier Init also give false, since MakeCopies can take those
// up again.
bool tPQCharacteristics::PrepareCopy(TCustomSCM3ControlValves& document)
{
    if (!fPrepared && (fOriginalHolder || fCloneHolder)) return false;
    std::unique_ptr<TAncestorCalcModule>& holder = fOriginalHolder ? fCloneHolder : fOriginalHolder;
    if (holder) return false;
    document.CreateClone(nullptr, holder);
    fPrepared = true;
    return !fCloneHolder;
}

// Changes settings on the clone only; the user's document is read for the state of its partial
// documents. fSCMOriginal, which the sweep probes, is not touched here.
void tPQCharacteristics::AdjustClone(TCustomSCM3ControlValves& document)
{
    TCustomMCM3ControlValves& c = *fSCMClone->GetMCMControlValves();
    {
        TSetValuesGuard bracket(*fSCMClone);
        c.FilterValveDatabase->SetChecked(false);
        // A document may lack this item or the two below; the failed cast then skips the setting.
        if (auto* s = dynamic_cast<TCalcSwitch*>(fSCMClone->CalcItemByName(QStringLiteral("CheckP1"))))
            s->SetChecked(false);
        c.FixedResistor->SetChecked(true);
        c.WhatToCalculate->SetSwitchStatus(0);
        for (const char* name : {"QmOrQv", "QmOrQvMoist"})
            if (auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(fSCMClone->CalcItemByName(QLatin1String(name))))
                s->SetSwitchStatus(0);
        c.Optimization->SetChecked(false);
        // Overrules the parameter with the value it has at this moment.
        if (auto* dn = dynamic_cast<TCalcParameter*>(fSCMClone->CalcItemByName(QStringLiteral("DNV"))))
            dn->OverruleValue(dn->GetValue(), false);
        if (!fSCMClone->GetxFGCanBeCalculated()) c.EnterXorH->SetSwitchStatus(1);
        // Both casts must succeed, and each partial document must exist on both sides, before its
        // enabled state is carried over.
        auto* mixCopy = dynamic_cast<TSCMCVMixPhase*>(fSCMClone);
        auto* mixUser = dynamic_cast<TSCMCVMixPhase*>(&document);
        if (mixCopy && mixUser) {
            if (mixCopy->FSCMLiquid && mixUser->FSCMLiquid)
                mixCopy->FSCMLiquid->SetEnabled(mixUser->FSCMLiquid->GetEnabled());
            if (mixCopy->FSCMVapour && mixUser->FSCMVapour)
                mixCopy->FSCMVapour->SetEnabled(mixUser->FSCMVapour->GetEnabled());
        }
    }
}

// Returns false for a document of another kind before anything is changed. Otherwise it must run
// before CalculateCurves, which works on the copies made here. A cancel during copying leaves as
// an exception, not as false.
bool tPQCharacteristics::Init(TSuperCalcModule& document)
{
    auto* doc = dynamic_cast<TCustomSCM3ControlValves*>(&document);
    if (!doc) return false;
    tCharacteristics::Init(document);
    Clear();
    fCancelled = false;
    fProgress = 0;
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    fNoOfValidOps = int(std::trunc(double(Value(m.NoOfValidOps))));
    if (!HasValue(Value(m.NoOfValidOps))) fNoOfValidOps = 0;
    fHAp1 = m.h->GetCalcValue();
    fHAp2 = m.hAp2->GetCalcValue();
    fHAp3 = m.hAp3->GetCalcValue();
    // The flows of points not in use keep their empty maximum.
    QmAp1 = m.Qm->GetCalcValue();
    if (fNoOfValidOps > 1) QmAp2 = m.QmAp2->GetCalcValue();
    if (fNoOfValidOps > 2) QmAp3 = m.QmAp3->GetCalcValue();

    // The cached item pointers lead into the previous copy, which MakeCopies may destroy or
    // replace.
    fApxItemsKnown = false;
    fDocPhaseItem = fTcItem = nullptr;
    MakeCopies(*doc);
    AdjustClone(*doc);
    fValidStrokePos.reset();

    TCustomMCM3ControlValves& o = *fSCMOriginal->GetMCMControlValves();
    const Extended validOps = Value(o.NoOfValidOps);
    const Extended kvs = Value(o.kvs);
    const TCalcParameter* const kvs3[] = {o.kv, o.kvAp2, o.kvAp3};
    const TCalcParameter* const h3[] = {o.h, o.hAp2, o.hAp3};
    // A point takes part only if it is among the valid ones: with 2 valid points, k = 2 passes (2
    // > 1) and k = 3 does not (2 > 2). Its Kv may not exceed kvs and its travel must be above 0.
    for (int k = 1; k <= 3; ++k) {
        const Extended kv = Value(kvs3[k - 1]);
        const Extended h = Value(h3[k - 1]);
        if (HasValue(validOps) && validOps > k - 1 && HasValue(kv) && HasValue(kvs) && kv <= kvs && HasValue(h) &&
            h > 0)
            InlistValues(PointItems(k));
    }
    // Assigned after the loop because InlistValues moves both limits with the Kv of the points it
    // lists. The sweep starts from kvs and the document's own minimum.
    MaxKv = kvs;
    MinKv = fSCMOriginal->GetMinKv();
    return true;
}

// Checks one point and stores it at its rounded travel unless that position is taken: the first to
// arrive stays. Operating points are listed in Init and so keep their place against swept points
// of the same percent, unless Sweep withdraws them. The result tells whether the point passed the
// checks, not whether it was stored: true also comes back for a taken position or a travel off the
// grid.
bool tPQCharacteristics::InlistValues(const TPointItems& items)
{
    Extended v[cPointItemCount];
    for (int i = 0; i < cPointItemCount; ++i) v[i] = ItemValue(items[i]);
    TCustomMCM3ControlValves& o = *fSCMOriginal->GetMCMControlValves();
    const int docPhase = int(ItemValue(OriginalItem(fDocPhaseItem, "CalculatedPhase")));
    const int pointPhase = HasValue(v[piPhase]) ? int(v[piPhase]) : cpUndef;
    bool ok = true;
    if (pointPhase == cpSolid) {
        ok = false;
    } else if (!AreAvail(v[piKv], v[piT1], v[piP1], v[piP2], v[piQm])) {
        ok = false;
    } else if (HasValue(MaxKv) && v[piKv] > MaxKv && !Equal(v[piKv], MaxKv, 2)) {
        // A Kv above the maximum is refused only if Equal at 2 digits also sees a difference, so a
        // small excess passes.
        ok = false;
    } else {
        bool phaseOk;
        if (docPhase == cpZweiPhasig) {
            // A two-phase document accepts liquid points as well as two-phase ones.
            phaseOk = pointPhase == cpLiquid || pointPhase == cpZweiPhasig;
        } else {
            const Extended tc = ItemValue(OriginalItem(fTcItem, "Tc"));
            // The phase is worked out again from temperature and pressures, besides the one the
            // point reports. Both must be on the document's side of the line between liquid and
            // not liquid. With a liquid document and a point reported as liquid, a recalculated
            // cpVapour still refuses the point; a recalculated phase other than liquid, vapour or
            // gas has no say.
            const int ph = CalculatePhaseOf(v[piT1], tc, v[piP1], v[piPv1]);
            phaseOk = (pointPhase == cpLiquid) == (docPhase == cpLiquid) &&
                      !((ph == cpLiquid || ph == cpVapour || ph == cpGas) &&
                        ((docPhase == cpUndef || docPhase == cpLiquid) != (ph == cpLiquid)));
        }
        if (!phaseOk) {
            fPhaseChange = true;
            ok = false;
        }
    }
    // Tested even for a point already refused, because the flag feeds a message of its own in
    // ReportResult.
    if (HasValue(v[piKv]) && HasValue(v[piKvRed]) && v[piKv] > v[piKvRed]) {
        fKvToBigForDNs = true;
        ok = false;
    }
    const int idx = RoundToGrid(v[piH]);
    if (ok && idx >= 0 && !fCurveValuesField[idx].Valid) {
        tAStrokePos& p = fCurveValuesField[idx];
        p.Valid = true;
        p.FlowState = Byte(HasValue(v[piFlowState]) ? int(v[piFlowState]) : 0);
        p.FlowType = Byte(HasValue(v[piFlowType]) ? int(v[piFlowType]) : 0);
        p.MechDamage = HasValue(v[piMechDamage]) && v[piMechDamage] != 0;
        // The travel keeps its fraction: a point at 42.4 goes to position 42 but stores 42.4.
        p[sfH] = v[piH];
        p[sfT1] = v[piT1];
        // Without an outlet temperature the inlet temperature stands in.
        p[sfT2] = IsAvail(v[piT2]) ? v[piT2] : v[piT1];
        p[sfP1] = v[piP1];
        p[sfP2] = v[piP2];
        // The pressure drop is capped at dpc where that is available: dp 8 with dpc 5 stores 5.
        p[sfDp] = IsAvail(v[piDpc]) ? std::min(v[piDp], v[piDpc]) : v[piDp];
        p[sfP2Res] = v[piP2Res];
        p[sfQm] = v[piQm];
        p[sfKv] = v[piKv];
        p[sfLA] = v[piLpAa];
        p[sfLaRes] = v[piLARes];
        p[sfLaTot] = v[piLaTot];
        p[sfXt] = v[piXt];
        p[sfFk] = v[piFk];
        p[sfFl2] = v[piFl2];
        p[sfFlStar] = v[piFlStar];
        p[sfX] = v[piX];
        p[sfZy] = v[piZy];
        p[sfSigmaP] = v[piSigmaP];
        p[sfKc] = v[piKc];
        p[sfKcStar] = v[piKcStar];
        p[sfFd] = v[piFd];
        p[sfRho1] = v[piRho1];
        p[sfRho2] = v[piRho2];
        p[sfRho2Star] = v[piRho2Star];
        const int phase = o.Phase->GetSwitchStatus();
        // For flashing flow and the two mixed phases the ratio of u2 to cf2 is used, for example
        // 150 / 300 = 0.5. If one is unavailable or cf2 is not above 0, the item's own value
        // serves, which also avoids dividing by zero. Other flows get the item's value and an xFG
        // of 0.
        if (p.FlowState == fsFlashing || phase == phMixPhaseV || phase == phMixPhaseG) {
            p[sfXFG] = v[piXFG];
            p[sfMa] = AreAvail(v[piU2], v[piCf2]) && v[piCf2] > 0 ? v[piU2] / v[piCf2] : v[piMaDN];
        } else {
            p[sfXFG] = 0;
            p[sfMa] = v[piMaDN];
        }
        p[sfXFG1] = v[piXFG1];
        p[sfXFG2L] = v[piXFG2L];
        p[sfPv1] = v[piPv1];
        p[sfPv2] = v[piPv2];
        p[sfTv1] = v[piTv1];
        p[sfPhiRel] = v[piPhiRel];
        p[sfPLoss] = v[piPVer];
        p[sfU1] = v[piU];
        p[sfU2] = v[piU2];
        p[sfCf2] = v[piCf2];

        Raise(MaxT1, p[sfT1]);
        Raise(MaxT2, p[sfT2]);
        Raise(MaxQ, p[sfQm]);
        Raise(MaxdP, p[sfDp]);
        Raise(MaxP1, p[sfP1]);
        // With the inlet less than 10 above Tv1, or below it, pv1 counts towards the highest
        // pressure too. T1 = 108 and Tv1 = 100 differ by 8 and qualify.
        if (AreAvail(p[sfT1], p[sfTv1]) && p[sfT1] - p[sfTv1] < 10) {
            Raise(MaxP1, p[sfPv1]);
            fIsP1NearPv = true;
        }
        Lower(MindP, p[sfDp]);
        Raise(MaxKv, p[sfKv]);
        Lower(MinQ, p[sfQm]);
        Lower(MinKv, p[sfKv]);
        Lower(MinT1, p[sfT1]);
        Lower(MinT2, p[sfT2]);
        Raise(MaxRho, p[sfRho1]);
        Raise(MaxRho, p[sfRho2]);
        Raise(MaxMa, p[sfMa]);
        Raise(MaxPloss, p[sfPLoss]);
        Raise(MaxU2, p[sfU1]);
        Raise(MaxU2, p[sfU2]);
        Raise(MaxX2, p[sfXFG]);
        Raise(MaxX2, p[sfXFG1]);
        Raise(MaxCf2, p[sfCf2]);
        Lower(MinCf2, p[sfCf2]);
        Raise(MaxLa, p[sfLA]);
        Raise(MaxLa, p[sfLaRes]);
        Raise(MaxLa, p[sfLaTot]);
    }
    // Marked even if the position already held a point. These bits record what was reached by
    // listing; Valid is also changed by Sweep and FillOpenPoints, which leave the bits alone.
    if (ok && idx >= 0) fValidStrokePos.set(idx);
    AdvanceProgress(cProgressPerPoint);
    return ok;
}

// Lists the result of the latest Probe. The lookup of the 43 items by name is done once per Init,
// as the sweep comes here again and again.
bool tPQCharacteristics::InlistApxValues()
{
    if (!fApxItemsKnown) {
        fApxItems = PointItems(4);
        fApxItemsKnown = true;
    }
    return InlistValues(fApxItems);
}

// Covers the travel between two flows by halving the flow, not the travel. The guard ends the
// recursion: unavailable or reversed ends, travel out of range, flows that are equal at 8 digits,
// or a cancel.
void tPQCharacteristics::CalculateCurvePart(Extended qU, Extended qL, Extended hU, Extended hL)
{
    if (!AreAvail(qU, qL, hU, hL) || hU > 100 || hL > 100 || hU < 0 || !(hU > hL) || !(qU > qL) ||
        Equal(qU, qL, 8) || Cancelled())
        return;
    // rL1 is the position one percent above the lower end. From 80 to 20 it is 80 against 21, so
    // the part is halved; from 22.3 to 21.2 both are 22, and only that single position is left to
    // look at.
    const int rU = RoundToGrid(hU), rL1 = RoundToGrid(hL + 1);
    if (rU > rL1) {
        const Extended qM = (qU + qL) / 2;
        Extended kvM = NA, hM = NA;
        Probe(qM, kvM, hM);
        if (AreAvail(kvM, hM) && hM >= 0 && hM <= 100) {
            InlistApxValues();
            // The upper half is worth searching only while the middle Kv is below the maximum, the
            // lower half only while it is above the minimum.
            if (MaxKv > kvM) CalculateCurvePart(qU, qM, hU, hM);
            if (MinKv < kvM) CalculateCurvePart(qM, qL, hM, hL);
        } else if (qM > QmAp1) {
            // The middle flow gave no usable point. Above the first operating point's flow the
            // search goes on in the lower half, still with the travel of the old upper end;
            // otherwise this part is given up.
            CalculateCurvePart(qM, qL, hU, hL);
        }
    } else if (rU == rL1 && rU >= 0 && !fValidStrokePos[rU]) {
        // One open position remains. Both ends are probed again for their Kv, from which the flow
        // for the largest Kv can be estimated.
        Extended kvL = NA, kvU = NA, h = NA;
        Probe(qL, kvL, h);
        Probe(qU, kvU, h);
        if (!AreAvail(kvL, kvU) || MaxKv <= kvL) return;
        // Linear in Kv: with kvL 40, kvU 60 and MaxKv 50 the quotient is 0.5 and q lies halfway
        // between the flows.
        Extended q = qL + (qU - qL) * Quot(MaxKv - kvL, kvU - kvL);
        for (int step = 0; step < cSearchCap; ++step) {
            Extended kv = NA;
            Probe(q, kv, h);
            if (!AreAvail(kv, h) || h < 0 || h > 100) return;
            // The halving towards qL has arrived there at the working digits, so further steps
            // would give nothing new.
            if (Equal(q, qL, cDigits())) return;
            if (kv <= MaxKv) {
                InlistApxValues();
                return;
            }
            // The Kv was still too large; half the distance to the lower flow is tried next.
            q = (q + qL) / 2;
            if (Cancelled()) return;
        }
    }
}

// Closes gaps by linear interpolation between the nearest valid neighbours. Positions below the
// first or above the last valid one stay open, since nothing is extrapolated. It goes upwards, so
// a filled position serves as lower neighbour of the next: with 100 at position 10 and 140 at 14,
// position 11 gets 110, and 12 gets 110 + 30 / 3 = 120, still on the same line.
void tPQCharacteristics::FillOpenPoints()
{
    for (int k = 0; k < cPositionCount; ++k) {
        if (fCurveValuesField[k].Valid) continue;
        int lo = k, hi = k;
        while (lo > 0 && !fCurveValuesField[lo].Valid) --lo;
        while (hi < 100 && !fCurveValuesField[hi].Valid) ++hi;
        const tAStrokePos& a = fCurveValuesField[lo];
        const tAStrokePos& b = fCurveValuesField[hi];
        if (!a.Valid || !b.Valid) continue;
        try {
            tAStrokePos p = fCurveValuesField[k];
            // States cannot be interpolated: they are kept where both neighbours agree and fall
            // back to 0 or false where they differ.
            p.FlowState = a.FlowState == b.FlowState ? a.FlowState : 0;
            p.FlowType = a.FlowType == b.FlowType ? a.FlowType : 0;
            p.MechDamage = a.MechDamage == b.MechDamage ? a.MechDamage : false;
            p[sfH] = k;
            for (int f = sfT1; f < sfFieldCount; ++f) {
                const Extended va = a.Fields[f], vb = b.Fields[f];
                // One unavailable neighbour makes this field unavailable, while the other fields
                // are still filled.
                p.Fields[f] = HasValue(va) && HasValue(vb) ? va + (k - lo) * Quot(vb - va, hi - lo) : NA;
            }
            p.Valid = true;
            // Stored as the last step, so an exception on the way leaves the position open and the
            // loop goes on with the next.
            fCurveValuesField[k] = p;
        } catch (const std::exception&) {
        }
    }
}

// Finds a working flow at each end, fills the range between them and then derives the flags for
// the messages. False means no curve: no usable flow range, no answer at an end, or a cancel.
bool tPQCharacteristics::Sweep()
{
    TCustomMCM3ControlValves& o = *fSCMOriginal->GetMCMControlValves();
    const Extended qMax = Value(o.QMax), qMin = Value(o.QMin);
    // Without both ends of the flow range, or with an empty one, the searches below would wander.
    if (!HasValue(qMax) || !HasValue(qMin) || !(qMin < qMax)) {
        Warn(QStringLiteral("Error initializing curves."));
        return false;
    }
    Extended qUp = qMax, kvUp = NA, hUp = NA;
    for (int step = 0; step < cSearchCap; ++step) {
        Probe(qUp, kvUp, hUp);
        if (AreAvail(kvUp, hUp)) break;
        // From 200 the flows tried are 198, 196.02 and so on, until one gives both Kv and travel
        // or the minimum is passed.
        qUp *= 0.99L;
        if (qUp < qMin || Cancelled()) break;
    }
    if (!AreAvail(kvUp, hUp)) hUp = NA;
    // The reachable flow ends below the first operating point, so the points listed so far are
    // withdrawn before the sweep lists its own.
    if (qUp < QmAp1)
        for (tAStrokePos& p : fCurveValuesField) p.Valid = false;
    InlistApxValues();

    Extended qLow = qMin, kvLow = NA, hLow = NA;
    for (int step = 0; step < cSearchCap; ++step) {
        Probe(qLow, kvLow, hLow);
        if (AreAvail(kvLow, hLow)) break;
        // The same search from below, each step 1 % up; it gives up on meeting the upper end.
        qLow *= 1.01L;
        if (qLow >= qUp || Cancelled()) break;
    }
    if (!AreAvail(kvLow, hLow)) hLow = NA;
    InlistApxValues();

    // The range has to be a real one, with both flow and travel larger at the upper end, as
    // CalculateCurvePart assumes.
    if (!AreAvail(hUp, hLow) || qLow >= qUp || hLow >= hUp || Cancelled()) {
        Warn(QStringLiteral("Error initializing curves."));
        return false;
    }
    CalculateCurvePart(qUp, qLow, hUp, hLow);
    const Extended vdynX = Value(o.VdynX);
    fVDynXTooHigh = HasValue(vdynX) && vdynX < 0.23L;
    // Less than 10 % reserve above the first operating point: with qUp = 100 and a flow of 92, 90
    // < 92 sets the flag.
    fQ1TooHigh = 0.9L * qUp < QmAp1;
    fEndsWhereInletFlashes = false;
    fTopH = hUp;
    if (o.Phase->GetSwitchStatus() == phLiquid && RoundToGrid(hUp) < 100 && !Cancelled()) {
        // A liquid's characteristic that ends short of full travel: when a little more flow puts the inlet on
        // its vapour pressure, no liquid Kv exists beyond, and the result says so.
        Extended kv = NA, h = NA;
        // This probe is only looked at and not listed, so it adds no point to the curve.
        // InletFlashesAtX must come directly after it, as it reads the free point.
        Probe(qUp * 1.01L, kv, h);
        fEndsWhereInletFlashes = InletFlashesAtX(*fSCMOriginal);
    }
    if (Cancelled()) return false;
    // These run on the points as swept; ReportResult fills the gaps only after Sweep has returned.
    CalculateHOverQ();
    CalculateDQDH();
    fOpsNoControl = !CheckOpsControl();
    return true;
}

// Runs the sweep on the copy from Init; without one the result is simply invalid. The outcome is
// read from the valid flag, since failures in the sweep are caught here and turned into messages.
void tPQCharacteristics::CalculateCurves(const QString& title, bool silent)
{
    fProbes = 0;
    fCancelled = false;
    if (!fSCMOriginal) {
        fValid = false;
        return;
    }
    TCustomMCM3ControlValves& o = *fSCMOriginal->GetMCMControlValves();
    const Extended validOps = Value(o.NoOfValidOps);
    if (!HasValue(validOps) || !(validOps > 0)) {
        if (!silent)
            Error(Translate("Die Kennlinienberechnung ist nicht moeglich!") + u'\r' +
                  Translate("Die Daten des 1. Arbeitspunktes sind fehlerhaft."));
        fValid = false;
        return;
    }
    tCharacteristics::CalculateCurves(title, silent);
    // The working digits, the free point's use and what the copy calculates come back on every exit.
    struct TRestore
    {
        TCustomSCM3ControlValves* Doc;
        Byte Digits;
        int What;
        ~TRestore()
        {
            // The digits come first because resetting them does not depend on the document. What
            // the document throws is swallowed: an exception leaving a destructor would end the
            // program.
            SetCDigits(Digits);
            try {
                Doc->SetApxParametersUsed(false);
                Doc->GetMCMControlValves()->WhatToCalculate->SetSwitchStatus(What);
            } catch (...) {
            }
        }
    } restore{fSCMOriginal, cDigits(), o.WhatToCalculate->GetSwitchStatus()};
    fValid = false;
    try {
        // Changed only after the restoring object has noted the earlier switch status, and inside
        // the try, so a failure here is reported as well.
        fSCMOriginal->SetApxParametersUsed(true);
        o.WhatToCalculate->SetSwitchStatus(0);
        fValid = Sweep();
    } catch (const std::exception& e) {
        // Shown even in silent mode, as are the warnings in Sweep.
        Warn(MxFormat(QStringLiteral("Error initializing curves. Error: %s"), {QString::fromUtf8(e.what())}));
        fValid = false;
    }
    ReportResult(silent);
}

// Silent suppresses the notes and the general error, but not the warning about a cancel.
void tPQCharacteristics::ReportResult(bool silent)
{
    if (!fValid) {
        if (fCancelled)
            Warn(Translate("Die Kennlinienberechnung wurde abgebrochen!"));
        else if (!silent)
            Error(Translate("Die Kennlinienberechnung ist nicht moeglich!"));
        return;
    }
    // Comes before the silent exit, because the gaps have to be filled whether or not messages are
    // wanted.
    FillOpenPoints();
    if (silent) return;
    QStringList lines;
    if (fPhaseChange) lines << Translate("Bei der Kennlinienberechnung tritt ein Phasenwechsel auf!");
    if (fKvToBigForDNs) lines << Translate("Der maximale Durchfluss wird durch die Rohrleitungserweiterung begrenzt!");
    if (fVDynXTooHigh || fQ1TooHigh)
        lines << Translate("Die Durchflussreserve zur Regelung von Q,max ist zu klein. Die Qualitaet der Regelung "
                           "ist eingeschraenkt.");
    if (fEndsWhereInletFlashes)
        lines << MxFormat(Translate("Die Kennlinie endet bei %d %% Hub: bei groesserem Durchfluss liegt p1 unter pv, "
                                    "die Fluessigkeit verdampft vor dem Ventil."),
                          {qlonglong(std::lround(double(fTopH)))});
    if (fOpsNoControl)
        lines << Translate("Ein oder mehrere Betriebspunkte liegen ausserhalb des Regelbereichs fuer Durchfluss und "
                           "Ventiloeffnung mit einer akzeptablen Verstaerkung.");
    // The notes are collected so that the user gets one message with a line for each, or none at
    // all.
    if (!lines.isEmpty()) Warn(lines.join(u'\r'));
}

} // namespace Charts
