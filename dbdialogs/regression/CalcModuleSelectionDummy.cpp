#include "dbdialogs/regression/CalcModuleSelectionDummy.h"

#include "calc/items/CalcMessage.h"
#include "calc/modules/ModuleCalculation.h"
#include "dbdialogs/regression/SCMRegression.h"

#include <cmath>

MX_DEFINE_CREATABLE_CLASS(TCalcModuleSelectionDummy, "TCalcModuleSelectionDummy", TCalcModule)

namespace {

constexpr Extended cWholeTolerance = 1e-9L;
constexpr int cStepsOfRange = 20;

} // namespace

TCalcModuleSelectionDummy::TCalcModuleSelectionDummy(TObject* owner, TQuantity XQuantity) : TCalcModule(owner)
{
    const bool temperature = XQuantity == qTemperature;
    LowerBound = NewItem<TInputParameter>(XQuantity);
    UpperBound = NewItem<TInputParameter>(XQuantity);
    Step = NewItem<TInputParameter>(temperature ? qTemperatureDifference : XQuantity);
    DeclareItem(QStringLiteral("LowerBound"), LowerBound);
    DeclareItem(QStringLiteral("UpperBound"), UpperBound);
    DeclareItem(QStringLiteral("Step"), Step);
    BuildParameterList();
    LowerBound->SynchronizeUnits(UpperBound);
    if (!temperature)
        LowerBound->SynchronizeUnits(Step);
}

TCalcModuleSelectionDummy::~TCalcModuleSelectionDummy()
{
    SetActive(false);
}

void TCalcModuleSelectionDummy::Calculate()
{
    CalculateBetweenHooks(*this, [this] {
        CheckParameters({LowerBound, UpperBound, Step});
        const Extended lo = LowerBound->GetCalcValue();
        const Extended hi = UpperBound->GetCalcValue();
        if (AreAvail(lo, hi) && !(hi > lo)) {
            const QString text = QStringLiteral("§1 ($1) < §2 ($2)");
            CreateMessage(tceOutOfBounds::StaticClassInfo(), -1, text, {LowerBound, UpperBound, LowerBound});
            CreateMessage(tceOutOfBounds::StaticClassInfo(), -1, text, {UpperBound, UpperBound, LowerBound});
        } else if (AreAvail(lo, hi) && !IsAvail(Step->GetCalcValue())) {
            const Extended shown = (UpperBound->ConvertToUnit(hi) - LowerBound->ConvertToUnit(lo)) / cStepsOfRange;
            Step->SetValue(Step->ConvertToBasic(RoundSignificant(shown, 2)));
        }
    });
}

bool TCalcModuleSelectionDummy::CheckInputs() const
{
    const Extended lo = LowerBound->GetCalcValue();
    const Extended hi = UpperBound->GetCalcValue();
    const Extended h = Step->GetCalcValue();
    return AreAvail(lo, hi, h) && hi > lo && h > 0;
}

// A running sum v := v + h drifts (0 to 3 by 0.3 would gain a row at 3.3): each row is computed from its index.
long long TCalcModuleSelectionDummy::TableRowCount(Extended S0, Extended S1, Extended H)
{
    if (!AreAvail(S0, S1, H) || !(S1 > S0) || !(H > 0))
        return 0;
    const Extended q = (S1 - S0) / H;
    const Extended whole = std::round(q);
    const Extended last = std::fabs(q - whole) <= cWholeTolerance * q ? whole : std::ceil(q);
    // A step too small to count in a long long is no table anyone waits for.
    if (!(last < 9e18L))
        return 0;
    return static_cast<long long>(last) + 1;
}

void TCalcModuleSelectionDummy::InitFromDocument(const TSCMRegression& Document)
{
    const TMCMRegression& m = *Document.MCM();
    LowerBound->SetCalcUnitNo(m.x->GetCalcUnitNo());
    LowerBound->SetValue(IsAvail(Document.LowerBound()) ? Document.LowerBound() : m.x->GetValue());
    Step->SetValue(Document.Step());
    UpperBound->SetValue(Document.UpperBound());
}

bool TCalcModuleSelectionDummy::ComputeValueTable(TSCMRegression& Document, const TAddRow& AddRow,
                                                  const TProgress& Progress) const
{
    Document.SetLowerBound(LowerBound->GetValue());
    Document.SetUpperBound(UpperBound->GetValue());
    Document.SetStep(Step->GetValue());
    if (!CheckInputs())
        return false;
    const Extended s0 = LowerBound->GetCalcValue();
    const Extended s1 = UpperBound->GetCalcValue();
    const Extended h = Step->GetCalcValue();
    TMCMRegression& m = *Document.MCM();
    const TCalcUpdateGuard update(&Document);
    m.x->SetCalcUnitNo(LowerBound->GetCalcUnitNo());
    const long long rows = TableRowCount(s0, s1, h);
    for (long long i = 0; i < rows; ++i) {
        const Extended v = TableXValue(s0, h, i);
        if (Progress && !Progress((v - s0) / (s1 - s0)))
            break;
        m.x->SetValue(v);
        const Extended y = Document.yValue(v);
        if (!IsAvail(y))
            continue;
        m.y->SetValue(y);
        if (AddRow)
            AddRow(m.x->ConvertToUnit(m.x->GetValue()), m.y->ConvertToUnit(m.y->GetValue()));
    }
    return true;
}
