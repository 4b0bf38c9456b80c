#include "charts/study/ThreadGraphics.h"

#include "calc/items/CalcItem.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/document/SuperCalcModule.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

TCurveTable::TCurveTable()
    : fBlocks(static_cast<std::size_t>(cMaxCurves - cFirst), std::vector<tExtPoint>(cMaxPoints)),
      fItems(static_cast<std::size_t>(cMaxCurves - cFirst + 1))
{
    for (std::size_t i = 0; i < fBlocks.size(); ++i) fItems[i].vc = fBlocks[i].data();
}

TThreadGraphics::TThreadGraphics(TCalcParameter* y, TCalcItem* x, Extended lowerX, Extended upperX,
                                 int noOfPoints, TCalcItem* z, Extended lowerZ, Extended upperZ,
                                 int noOfCurves, TCurveTable* points, TStudyProgress progress, bool useZAxis,
                                 bool useIsoLines, const TIsoLines& isoLines, QObject* context,
                                 TEndHandler onTerminate)
    : fXCalcParameter(x), fYCalcParameter(y), fZCalcParameter(z),
      fXSwitch(dynamic_cast<TCustomCalcMultiSwitch*>(x)), fZSwitch(dynamic_cast<TCustomCalcMultiSwitch*>(z)),
      fPoints(points), fProgress(std::move(progress)), fUseZAxis(useZAxis && z), fUseIsoLines(useIsoLines),
      fIsoLines(isoLines)
{
    if (fUseIsoLines) {
        // The iso lines give the Z range; their count is kept within the list.
        const int n = std::clamp(noOfCurves, 1, TCurveTable::cMaxCurves);
        lowerZ = fIsoLines[0];
        upperZ = fIsoLines[static_cast<std::size_t>(n - 1)];
    }
    fPending = Bounds(noOfPoints, noOfCurves, lowerX, upperX, lowerZ, upperZ);
    ApplyBounds(fPending);
    if (fProgress.SetMaximum) fProgress.SetMaximum(fMaxNoOfCurves * fMaxNoOfPoints);
    if (onTerminate) {
        QObject* receiver = context ? context : this;
        connect(
            this, &QThread::finished, receiver, [this, onTerminate] { onTerminate(this); },
            Qt::QueuedConnection);
    }
    // The object frees itself after the end handler (queued after it).
    connect(this, &QThread::finished, this, &QObject::deleteLater, Qt::QueuedConnection);
    start(QThread::LowPriority);
}

TThreadGraphics::~TThreadGraphics() = default;

TThreadGraphics::TSweepBounds TThreadGraphics::Bounds(int noOfPoints, int noOfCurves, Extended lowerX,
                                                      Extended upperX, Extended lowerZ, Extended upperZ) const
{
    // Each equal step divides by its count less one, and the table holds 100 curves of 1000 points: counts
    // from outside (settings, documents, the integer-Z rule) are brought into that range here.
    TSweepBounds b;
    if (fXSwitch) {
        b.Points = fXSwitch->GetValueCount();
        b.LowerX = 0;
        b.UpperX = b.Points - 1;
    } else {
        b.Points = noOfPoints;
        b.LowerX = lowerX;
        b.UpperX = upperX;
    }
    b.Points = std::clamp(b.Points, 2, TCurveTable::cMaxPoints);
    b.LowerZ = lowerZ;
    b.UpperZ = upperZ;
    if (!fUseZAxis) {
        b.Curves = 1;
        return b;
    }
    if (fUseIsoLines) {
        b.Curves = std::clamp(noOfCurves, 1, TCurveTable::cMaxCurves);
        return b;
    }
    if (fZSwitch) {
        const int n = fZSwitch->GetValueCount();
        b.Curves = n > 2 * noOfCurves ? noOfCurves : std::max(2, n);
        b.LowerZ = 0;
        b.UpperZ = n - 1;
    } else {
        b.Curves = noOfCurves;
        auto* zp = dynamic_cast<TCalcParameter*>(fZCalcParameter);
        if (zp && zp->GetCalcQuantity() == qInteger) {
            const long double lo = std::nearbyint(lowerZ);
            const long double hi = std::nearbyint(upperZ);
            if (std::isfinite(lo) && std::isfinite(hi) && std::fabs(hi - lo) < 9.2e18L) {
                const long long d = static_cast<long long>(hi) - static_cast<long long>(lo);
                b.Curves =
                    2LL * noOfCurves < d ? noOfCurves : static_cast<int>(std::clamp(d + 1, 2LL, 1000000LL));
            }
        } else if (lowerZ == upperZ) {
            b.Curves = 2;
        }
    }
    b.Curves = std::clamp(b.Curves, 2, TCurveTable::cMaxCurves);
    return b;
}

void TThreadGraphics::ApplyBounds(const TSweepBounds& b)
{
    fMaxNoOfPoints = b.Points;
    fMaxNoOfCurves = b.Curves;
    fLowerBoundX = b.LowerX;
    fUpperBoundX = b.UpperX;
    fLowerBoundZ = b.LowerZ;
    fUpperBoundZ = b.UpperZ;
}

void TThreadGraphics::SetBounds(int noOfPoints, int noOfCurves, Extended lowerX, Extended upperX,
                                Extended lowerZ, Extended upperZ)
{
    if (fUseIsoLines) {
        const int n = std::clamp(noOfCurves, 1, TCurveTable::cMaxCurves);
        lowerZ = fIsoLines[0];
        upperZ = fIsoLines[static_cast<std::size_t>(n - 1)];
    }
    const TSweepBounds b = Bounds(noOfPoints, noOfCurves, lowerX, upperX, lowerZ, upperZ);
    {
        std::lock_guard lock(fGateMutex);
        fPending = b;
    }
    if (fProgress.SetMaximum && !fOrphaned) fProgress.SetMaximum(b.Curves * b.Points);
}

void TThreadGraphics::Reset()
{
    if (GetFinished()) return;
    TSweepBounds b;
    {
        std::lock_guard lock(fGateMutex);
        b = fPending;
    }
    // The calculation goes back to the sweep's start at once; the worker's counters follow at its next gate.
    if (!fOrphaned) {
        fXValue = b.LowerX;
        WriteAxis(fXCalcParameter, fXSwitch, fXValue, fXValueState, fXTroubleType);
        if (fUseZAxis) {
            fZValue = b.LowerZ;
            WriteAxis(fZCalcParameter, fZSwitch, fZValue, fZValueState, fZTroubleType);
        }
    }
    std::lock_guard lock(fGateMutex);
    fResetPending = true;
}

void TThreadGraphics::Suspend()
{
    if (GetFinished()) return;
    std::lock_guard lock(fGateMutex);
    ++fSuspendCount;
}

void TThreadGraphics::Resume()
{
    std::lock_guard lock(fGateMutex);
    if (fSuspendCount > 0) --fSuspendCount;
    if (fSuspendCount == 0) fGateOpen.notify_all();
}

int TThreadGraphics::SuspendCount() const
{
    std::lock_guard lock(fGateMutex);
    return fSuspendCount;
}

void TThreadGraphics::Stop()
{
    requestInterruption();
    std::lock_guard lock(fGateMutex);
    fStopping = true;
    fSuspendCount = 0;
    fGateOpen.notify_all();
}

void TThreadGraphics::Orphan()
{
    fOrphaned = true;
    fProgress = {};
    Stop();
}

bool TThreadGraphics::GetSuccessful() const
{
    return (!fUseZAxis || fProgressCurves == fMaxNoOfCurves) && fProgressPoints == fMaxNoOfPoints;
}

void TThreadGraphics::Gate()
{
    std::unique_lock lock(fGateMutex);
    fGateOpen.wait(lock, [this] { return fSuspendCount <= 0 || fStopping; });
    // A stop leaves the step under way: what was accepted so far stays.
    if (fStopping) throw TStopped{};
    if (fResetPending) {
        fResetPending = false;
        ApplyBounds(fPending);
        fProgressPoints = fActNoOfPoints = fProgressCurves = fActNoOfCurves = 0;
        throw TRestart{};
    }
}

bool TThreadGraphics::Discarded() const
{
    if (fOrphaned) return true;
    std::lock_guard lock(fGateMutex);
    return fResetPending;
}

void TThreadGraphics::HandOver(void (TThreadGraphics::*step)())
{
    Gate();
    std::exception_ptr failure;
    bool ran = false;
    QMetaObject::invokeMethod(
        this,
        [this, step, &failure, &ran] {
            if (Discarded()) return;
            try {
                (this->*step)();
            } catch (...) {
                failure = std::current_exception();
            }
            ran = true;
            // What the step wrote reaches the worker through this, whatever the connection's own wait does.
            fHandOvers.fetch_add(1, std::memory_order_release);
        },
        Qt::BlockingQueuedConnection);
    fHandOvers.load(std::memory_order_acquire);
    if (failure) std::rethrow_exception(failure);
    if (!ran) {
        // A step discarded by a reset or by the window's going counts for nothing: the gate waits out the
        // pause and starts the sweep again, or ends it.
        Gate();
        throw TStopped{};
    }
}

void TThreadGraphics::run()
{
    try {
        for (;;) {
            try {
                Sweep();
                break;
            } catch (const TRestart&) {
            }
        }
    } catch (const TStopped&) {
    } catch (...) {
        // A failure inside a hand-over ends the sweep; the run is then not successful.
    }
    fReturnValue = 0;
}

void TThreadGraphics::Sweep()
{
    while (!GetSuccessful() && !isInterruptionRequested()) {
        if (fProgressCurves >= fMaxNoOfCurves) break;
        // A new curve's Z goes over with its first point.
        fCurveStart = fUseZAxis;
        if (fUseZAxis)
            fNextZ = fUseIsoLines
                         ? Extended(fIsoLines[static_cast<std::size_t>(fProgressCurves)])
                         : (fUpperBoundZ - fLowerBoundZ) / (fMaxNoOfCurves - 1) * fProgressCurves + fLowerBoundZ;
        fActNoOfPoints = 0;
        // Only the main thread writes the table; the new curve's entry is set there with its first point.
        fProgressPoints = 0;
        // Each hand-over takes the curve's next points, as many as fit in its time.
        while (fProgressPoints != fMaxNoOfPoints && !isInterruptionRequested()) HandOver(&TThreadGraphics::DoPoints);
        if (fActNoOfPoints > 0) ++fActNoOfCurves;
        ++fProgressCurves;
    }
}

bool TThreadGraphics::Accepted(tCalcMessageType trouble, tValueState state) const
{
    return trouble != cmCalculationError && trouble != cmOutOfBounds && trouble != cmMissingParameter &&
           state == vsNormal;
}

void TThreadGraphics::WriteAxis(TCalcItem* item, TCustomCalcMultiSwitch* asSwitch, Extended& value,
                                tValueState& state, tCalcMessageType& trouble)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    if (asSwitch) {
        asSwitch->SetSwitchStatus(static_cast<int>(value));
        value = asSwitch->GetSwitchStatus();
        state = vsNormal;
    } else if (auto* p = dynamic_cast<TCalcParameter*>(item)) {
        // In one bracket each module the write reaches calculates once, after the modules before it, instead of
        // once more for every result a module upstream assigns; the others keep what they have.
        ICalcModule* module = p->GetCalcModule();
        if (auto* document = module ? dynamic_cast<TSuperCalcModule*>(module->GetOwnerSuperCalcModule()) : nullptr) {
            document->BeginNarrowSetValues();
            try {
                p->SetValue(value);
            } catch (...) {
                try {
                    document->EndSetValues();
                } catch (...) {
                }
                throw;
            }
            document->EndSetValues();
        } else {
            p->SetValue(value);
        }
        value = p->GetValue();
        state = p->GetValueState();
    }
    trouble = item->GetTroubleType();
}

void TThreadGraphics::DoSetXValue()
{
    WriteAxis(fXCalcParameter, fXSwitch, fXValue, fXValueState, fXTroubleType);
}
void TThreadGraphics::DoSetZValue()
{
    WriteAxis(fZCalcParameter, fZSwitch, fZValue, fZValueState, fZTroubleType);
}

void TThreadGraphics::DoGetYValue()
{
    fYValue = fYCalcParameter->GetValue();
    fYValueState = fYCalcParameter->GetValueState();
    fYTroubleType = fYCalcParameter->GetTroubleType();
}

void TThreadGraphics::DoSetArrayValues()
{
    tValueArrayItem& curve = (*fPoints)[fActNoOfCurves];
    if (fActNoOfPoints == 0) {
        curve.yMax = -1E200L;
        curve.yMin = 1E200L;
    }
    curve.nop = fActNoOfPoints + 1;
    curve.zValue = fUseZAxis ? fZValue : 0;
    if (double(fYValue) > double(curve.yMax)) curve.yMax = fYValue;
    if (double(fYValue) < double(curve.yMin)) curve.yMin = fYValue;
    curve.vc[fActNoOfPoints] = tExtPoint{fXValue, fYValue, false};
}

bool TThreadGraphics::HandBack() const
{
    if (isInterruptionRequested() || fOrphaned) return true;
    std::lock_guard lock(fGateMutex);
    return fSuspendCount > 0 || fStopping || fResetPending;
}

void TThreadGraphics::DoPoints()
{
    // A thread switch per point costs more than many a point: the points of one hand-over are computed in a
    // row, up to a slice short enough that the window answers its user in between, and the pauses, stops and
    // resets asked for meanwhile (the progress handler may ask) take effect after the point that asked.
    const auto start = std::chrono::steady_clock::now();
    do {
        fNextX = (fUpperBoundX - fLowerBoundX) / (fMaxNoOfPoints - 1) * fProgressPoints + fLowerBoundX;
        DoPoint();
        fCurveStart = false;
        if (fPointAccepted) ++fActNoOfPoints;
        ++fProgressPoints;
    } while (fProgressPoints != fMaxNoOfPoints && !HandBack() &&
             std::chrono::steady_clock::now() - start < cSlice);
}

void TThreadGraphics::DoPoint()
{
    if (fCurveStart) {
        fZValue = fNextZ;
        DoSetZValue();
    }
    fXValue = fNextX;
    DoSetXValue();
    DoGetYValue();
    bool ok = Accepted(fXTroubleType, fXValueState) && Accepted(fYTroubleType, fYValueState);
    if (fUseZAxis) ok = ok && Accepted(fZTroubleType, fZValueState);
    fPointAccepted = ok;
    if (ok) DoSetArrayValues();
    // The position counts this step, which the worker adds once the hand-over returns.
    if (fProgress.SetPosition) fProgress.SetPosition(fProgressCurves * fMaxNoOfPoints + fProgressPoints + 1);
}
