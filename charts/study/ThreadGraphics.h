#pragma once

#include "calc/items/CalcParameter.h"
#include "calc/modules/CalcDecl.h"
#include "foundation/numbers/MathUtil.h"

#include <QThread>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TCalcItem;
class TCustomCalcMultiSwitch;

// One point of a study curve, in the basic units (a switch axis holds the switch index).
struct tExtPoint
{
    Extended x = 0;
    Extended y = 0;
    bool Null = false;
};

// One curve of a study.
struct tValueArrayItem
{
    int nop = 0;
    Extended zValue = 0;
    Extended yMax = -1E200L;
    Extended yMin = 1E200L;
    tExtPoint* vc = nullptr;
};

// The study's curves: entries -2 … 100, of which -2 … 99 own 1000 points each; -2 and -1 are kept for phase
// curves. Owned by the window and lent to the worker; written and read only on the main thread.
class TCurveTable
{
public:
    static constexpr int cFirst = -2;
    static constexpr int cMaxCurves = 100;
    static constexpr int cMaxPoints = 1000;
    TCurveTable();
    tValueArrayItem& operator[](int index) { return fItems.at(static_cast<std::size_t>(index - cFirst)); }
    const tValueArrayItem& operator[](int index) const
    {
        return fItems.at(static_cast<std::size_t>(index - cFirst));
    }

private:
    std::vector<std::vector<tExtPoint>> fBlocks;
    std::vector<tValueArrayItem> fItems;
};

using TIsoLines = std::array<double, 101>;

// Where the worker shows how far it is; called on the main thread only.
struct TStudyProgress
{
    std::function<void(int)> SetMaximum;
    std::function<void(int)> SetPosition;
};

// The worker of a parameter study: sweeps X (and Z for a family of curves) over a calculation, one
// recalculation per point. It only counts and does arithmetic: every access to the calculation, to the curve
// table and to the progress is handed to the main thread, which runs it while the worker waits; one hand-over
// takes the points of a curve that fit in a short slice (the thread switches, not the arithmetic, are what a
// hand-over costs). The calculation is never touched on the worker thread.
//
// Pausing holds the worker before its next hand-over (one under way ends after its current point); a hand-over
// already queued when the window resets the sweep is discarded. After `finished` (queued to the creator's
// thread) the object deletes itself; nobody may touch it then.
class TThreadGraphics : public QThread
{
    Q_OBJECT
public:
    // Starts the sweep at once, at lower priority. X and Z are numeric parameters or multi-value switches; Z
    // may be null without UseZAxis. The table must outlive the run, or `Orphan` must be called first.
    // The end handler runs queued in the context's thread, before the object deletes itself; it is connected
    // before the start, so no end goes unheard.
    using TEndHandler = std::function<void(TThreadGraphics*)>;
    TThreadGraphics(TCalcParameter* y, TCalcItem* x, Extended lowerX, Extended upperX, int noOfPoints,
                    TCalcItem* z, Extended lowerZ, Extended upperZ, int noOfCurves, TCurveTable* points,
                    TStudyProgress progress, bool useZAxis, bool useIsoLines, const TIsoLines& isoLines,
                    QObject* context = nullptr, TEndHandler onTerminate = {});
    ~TThreadGraphics() override;

    // Main thread, worker paused: the counts and ranges of a new sweep. Counts are kept in the table: points
    // 2 … 1000, curves 2 … 100 (1 … 100 from iso lines).
    void SetBounds(int noOfPoints, int noOfCurves, Extended lowerX, Extended upperX, Extended lowerZ,
                   Extended upperZ);
    // Main thread, worker paused and not finished: the sweep starts again from its first point on resume.
    void Reset();
    // Pauses nest; a pause holds the worker before its next hand-over.
    void Suspend();
    void Resume();
    // Undoes every pause and asks the worker to end before its next curve or point.
    void Stop();
    // The window goes: no hand-over does anything any more, and the worker ends.
    void Orphan();

    bool GetSuccessful() const;
    int GetCount() const { return fActNoOfCurves; }
    bool GetFinished() const { return fReturnValue.load() == 0; }
    int MaxNoOfPoints() const { return fMaxNoOfPoints; }
    int MaxNoOfCurves() const { return fMaxNoOfCurves; }
    int SuspendCount() const;
    // Hand-overs to the main thread so far in this sweep's life.
    unsigned HandOverCount() const { return fHandOvers.load(std::memory_order_acquire); }

protected:
    void run() override;

private:
    struct TRestart
    {
    };
    struct TStopped
    {
    };
    // The gate before each hand-over: waits while paused, then raises TRestart when the sweep was reset and
    // TStopped when it is to end.
    void Gate();
    // Runs the step on the main thread and waits for it; a failure there ends the sweep.
    void HandOver(void (TThreadGraphics::*step)());
    void Sweep();
    bool Accepted(tCalcMessageType trouble, tValueState state) const;

    // The main thread's share of a hand-over at most; it then answers its user before the next one.
    static constexpr std::chrono::milliseconds cSlice{15};
    // Points of the current curve on the main thread, from the worker's counters on, advancing them.
    void DoPoints();
    // Whether a hand-over under way is to end after its current point: paused, stopped, reset or orphaned.
    bool HandBack() const;
    // One point on the main thread: Z with a curve's first point, X, the recalculation, Y, the table's entry
    // when the point is accepted, and the progress.
    void DoPoint();
    void DoSetXValue();
    void DoSetZValue();
    void DoGetYValue();
    void DoSetArrayValues();
    bool Discarded() const;
    // A write of an axis item and its read back; main thread.
    static void WriteAxis(TCalcItem* item, TCustomCalcMultiSwitch* asSwitch, Extended& value,
                          tValueState& state, tCalcMessageType& trouble);

    TCalcItem* fXCalcParameter;
    TCalcParameter* fYCalcParameter;
    TCalcItem* fZCalcParameter;
    TCustomCalcMultiSwitch* fXSwitch = nullptr;
    TCustomCalcMultiSwitch* fZSwitch = nullptr;
    struct TSweepBounds
    {
        int Points = 2, Curves = 1;
        Extended LowerX = 0, UpperX = 0, LowerZ = 0, UpperZ = 0;
    };
    // The worker's bounds, and those a paused SetBounds left for the next reset.
    TSweepBounds Bounds(int noOfPoints, int noOfCurves, Extended lowerX, Extended upperX, Extended lowerZ,
                        Extended upperZ) const;
    void ApplyBounds(const TSweepBounds& b);
    TSweepBounds fPending;
    Extended fUpperBoundX = 0, fLowerBoundX = 0;
    Extended fUpperBoundZ = 0, fLowerBoundZ = 0;
    TCurveTable* fPoints;
    TStudyProgress fProgress;
    bool fUseZAxis;
    bool fUseIsoLines;
    TIsoLines fIsoLines;
    int fMaxNoOfPoints = 2;
    int fMaxNoOfCurves = 1;
    int fActNoOfPoints = 0;
    int fActNoOfCurves = 0;
    int fProgressPoints = 0;
    int fProgressCurves = 0;
    Extended fXValue = 0, fYValue = 0, fZValue = 0;
    // The worker's next X and Z and whether Z goes with the point; the main thread's verdict on it.
    Extended fNextX = 0, fNextZ = 0;
    bool fCurveStart = false;
    bool fPointAccepted = false;
    tCalcMessageType fXTroubleType = cmNoError, fYTroubleType = cmNoError, fZTroubleType = cmNoError;
    tValueState fXValueState = vsNormal, fYValueState = vsNormal, fZValueState = vsNormal;

    // Standard primitives, which a thread checker sees through.
    mutable std::mutex fGateMutex;
    std::condition_variable fGateOpen;
    std::atomic<unsigned> fHandOvers{0};
    int fSuspendCount = 0;
    bool fResetPending = false;
    bool fStopping = false;
    // Set on the main thread only, read there by the hand-overs.
    bool fOrphaned = false;
    std::atomic<int> fReturnValue{-1};
};
