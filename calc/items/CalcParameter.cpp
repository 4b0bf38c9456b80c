/*
 * Keeps one quantity of a calculation as a text, a number in basic units and a state that belong
 * together. SetValue turns a number into text and passes it to SetText, which parses it and lets
 * WriteValue store all three and send the notifications. A parameter linked to a source parameter
 * forwards its value, state and bounds to it, but has a unit number of its own, which it also
 * hands to the root. Conversion to the chosen unit takes place when a value is displayed or
 * entered, so changing the unit leaves the number alone. Controls and engines write through
 * SetValuesParallel, which decides between calculated, looked-up and user values. Both load
 * methods apply flags, text, value, unit and state in that order, since each step can undo part of
 * a later one.
 */
#include "calc/items/CalcParameter.h"

#include "foundation/stream/FlatRecords.h"

#include "calc/items/CalcMessage.h"
#include "calc/modules/MessageCatalogue.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/BasicProc.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "foundation/units/CalcUnit.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <string>

MX_DEFINE_CLASS(TCalcParameter, "TCalcParameter", TCalcItem)

const std::array<const char*, 5> cValueStateTexts = {"", "", "keine Zahl", "unendlich", "-unendlich"};

// The digits the calculation windows show a value with unless a scheme says otherwise, so that what is
// printed and exported from a parameter's display text is what the window shows.
Byte DisplayDigits = 5;

namespace {

const TQuantityArray cQuantities;

// The state is the index into cValueStateTexts, so the enum and the table must keep the same order
// and length. An empty entry returns early and is not looked up for translation.
QString StateText(tValueState s)
{
    const char* t = cValueStateTexts[s];
    return *t ? Translate(t) : QString();
}

// Equal to the working digits, where zero only equals zero: 0 -> 1E-30 is a change.
bool SameValue(Extended a, Extended b)
{
    return Equal(a, b, cDigits()) && ((a == 0) == (b == 0));
}

// The largest magnitude that still rounds to a 64-bit integer.
constexpr Extended cMaxRoundable = 9.2233720368547758e18L;

// A magnitude too large for a 64-bit integer becomes NA, which SetValue then turns into the
// undefined state. Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
Extended RoundToInteger(Extended v)
{
    if (!IsAvail(v) || !(std::fabs(v) < cMaxRoundable)) return NA;
    return std::nearbyintl(v); // ties to even in the default rounding mode
}

// Days since 30 Dec 1899, the time as the fraction of a day (also before that date); no time zone applies.
QString DateTimeText(Extended days)
{
    // Written as a negated comparison so that a NaN is turned away too; it also keeps the later
    // casts to integers in range.
    if (!(std::fabs(days) < 3e6L)) return QString();
    const Extended whole = std::trunc(days);
    // The fraction counts forward from midnight even for negative days: -1.25 has the whole part
    // -1 and 0.25 of a day, which is 29 Dec 1899, 06:00.
    qint64 ms = std::llround(std::fabs(days - whole) * 86400000.0L);
    qint64 day = static_cast<qint64>(whole);
    if (ms >= 86400000) { // rounded up to the next midnight
        ms = 0;
        // The step goes away from zero, as the whole part was cut towards zero: -1.9999999999 has
        // the whole part -1, its fraction rounds up to a full day, and the result is day -2.
        day += days < 0 ? -1 : 1;
    }
    const QDateTime t(QDate(1899, 12, 30).addDays(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
    return QLocale().toString(t, QLocale::ShortFormat);
}

} // namespace

// Gives "name [module]"; an item without a module gets empty brackets.
QString ItemAndModule(const TCalcItem& item)
{
    const ICalcModule* m = item.GetCalcModule();
    return item.GetName() + QStringLiteral(" [") + (m ? m->GetName() : QString()) + QStringLiteral("]");
}

namespace {
// The one character a parameter's text holds as its decimal point.
QChar ParameterDecimalPoint(const QLocale& locale)
{
    // The locale's decimal point is a string, but number texts are written with a single
    // character, so the first one is taken.
    const QString point = locale.decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

// The default locale's separators, read again when the default locale changes: a calculation writes many
// values, and reading them each time cost more than the number's text.
struct TParameterSeparators
{
    QLocale Locale;
    QString Group;
    QChar Point;
};

// Each thread has its own copy, so no lock is needed. The reference stays valid for the thread,
// but its contents are replaced by the first call after the default locale has changed.
const TParameterSeparators& ParameterSeparators()
{
    thread_local TParameterSeparators s{QLocale(), QLocale().groupSeparator(), ParameterDecimalPoint(QLocale())};
    const QLocale current;
    if (!(current == s.Locale)) s = {current, current.groupSeparator(), ParameterDecimalPoint(current)};
    return s;
}

// The text with every separator made a point, when it holds nothing but digits, signs, exponent marks and
// separators of one character other than a space; otherwise false, and the text goes the general way.
constexpr qsizetype cPlainNumberLength = 64;
// False means that the quick way does not apply, not that the text is no number. The buffer gets
// no terminator, so the length has to be used with it. Points are counted here and judged by the
// caller: "1.234,5" becomes "1.234.5" with two points.
bool PlainNumberText(const QString& text, const TParameterSeparators& s, char (&plain)[cPlainNumberLength],
                     std::size_t& length, int& points)
{
    if (text.isEmpty() || text.size() > cPlainNumberLength) return false;
    // A group separator that is missing or longer than one character is replaced by a point, which
    // is accepted anyway; a text that holds the longer one then meets a foreign character and goes
    // the general way.
    const QChar group = s.Group.size() == 1 ? s.Group.front() : QChar(u'.');
    length = 0;
    points = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || u == u'-' || u == u'+' || u == u'e' || u == u'E') {
            plain[length++] = char(u);
        } else if (u == u'.' || u == u',' || c == s.Point || c == group) {
            // Spaces, also a group separator that is one, are trimmed at the ends: the general way.
            if (c.isSpace()) return false;
            plain[length++] = '.';
            ++points;
        } else {
            return false;
        }
    }
    return true;
}
} // namespace

// SetValue has this text parsed again, so the number kept is the one that 15 digits can express.
// The decimal point must be one that ParameterTextToValue turns into a point.
QString ParameterValueText(Extended value)
{
    return FloatToStrGeneral(value, 15, ParameterSeparators().Point);
}

// Reads a text with a comma, a point or the locale's separators. On failure the output value stays
// untouched; SetText relies on this to keep NA for a faulty text.
bool ParameterTextToValue(const QString& text, Extended& value)
{
    const auto parse = [&value](std::string_view plain) {
        Extended v = 0;
        // Infinity and the number that stands for NA are refused as input, as a normal state with
        // such a value would contradict the state kept beside it.
        if (!ParseExtendedC(plain, v) || !std::isfinite(v) || IsNA(v)) return false;
        value = v;
        return true;
    };
    const TParameterSeparators& separators = ParameterSeparators();
    char buffer[cPlainNumberLength];
    std::size_t length = 0;
    int points = 0;
    if (PlainNumberText(text, separators, buffer, length, points))
        return points <= 1 && parse(std::string_view(buffer, length));
    const QString& group = separators.Group;
    const QChar point = separators.Point;
    // Trimmed before the separators are replaced: where the group separator is itself a space, one
    // at the end of the text would otherwise become a point and spoil the number.
    QString t = text.trimmed();
    // Every separator becomes a point: two of them, of whatever kind, make the text no number.
    if (!group.isEmpty() && group != QString(point)) t.replace(group, QStringLiteral("."));
    t.replace(u',', u'.');
    t.replace(point, u'.');
    if (t.isEmpty() || t.count(u'.') > 1) return false;
    return parse(t.toStdString());
}

// ---- life

TCalcParameter::TCalcParameter(ICalcModule* module, TQuantity quantity)
    : TCalcItem(module), fValue(NA), fCalcValueStore(NA), fCalcQuantity(quantity)
{
    fLowerBound = cQuantities.GetLowerBound(quantity);
    fUpperBound = cQuantities.GetUpperBound(quantity);
}

// The upper bound comes before the lower one in the argument list. Both replace the bounds that
// the quantity supplied, until ChangeCalcQuantity fetches those of a new quantity.
TCalcParameter::TCalcParameter(ICalcModule* module, TQuantity quantity, Extended upperBound,
                               Extended lowerBound)
    : TCalcParameter(module, quantity)
{
    fLowerBound = lowerBound;
    fUpperBound = upperBound;
}

TCalcParameter::~TCalcParameter()
{
    // Set before unlinking, so that SetSourceCalcItem does not hand the old unit back to, and send
    // notifications from, an object that is going away.
    fWillSoonBeDestroyed = true;
    SetSourceCalcItem(nullptr);
    SetDataSourceCalcItem(nullptr);
    // Unlinked while this is still a parameter, so that the targets keep the value and unit they showed.
    while (!fTargetCalcItems.empty()) {
        TCalcItem* t = fTargetCalcItems.back();
        t->SetSourceCalcItem(nullptr);
        // Normally the target has removed itself from the list by now. If it has not, it is taken
        // out here, as the loop would otherwise not end.
        if (!fTargetCalcItems.empty() && fTargetCalcItems.back() == t) fTargetCalcItems.pop_back();
    }
    while (!fListSynchronizedUnits.empty()) {
        TCalcParameter* p = fListSynchronizedUnits.front();
        CutUnitSynchronization(p);
        // A partner that did not list us back must not keep the loop going.
        if (!fListSynchronizedUnits.empty() && fListSynchronizedUnits.front() == p)
            fListSynchronizedUnits.erase(fListSynchronizedUnits.begin());
    }
}

// Null both without a source and when the source is some other kind of item. In the second case
// the numeric accessors use this parameter's own fields, while SetText and GetDisplayText still go
// to the source.
TCalcParameter* TCalcParameter::SourceParameter() const
{
    return fSourceCalcItem ? fSourceCalcItem->AsCalcParameter() : nullptr;
}

// Falls back to this parameter when there is no root or the root is not a parameter, so callers
// need no null check.
TCalcParameter* TCalcParameter::Root()
{
    TCalcItem* root = GetRootCalcItem();
    TCalcParameter* r = root ? root->AsCalcParameter() : nullptr;
    return r ? r : this;
}

const TCalcParameter* TCalcParameter::Root() const
{
    return const_cast<TCalcParameter*>(this)->Root();
}

// ---- value, text and state

void TCalcParameter::WriteValue(const QString& text, Extended value, tValueState state, bool force)
{
    // An unchanged text still has its value and state stored, but sends the lesser notification.
    // Force is for a change of state that the text may not show.
    const bool changed = force || text != fText;
    // Sent while text, value and state are still the old ones, so a listener can read what is
    // about to be replaced.
    if (changed && fCalcModule) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fText = text;
    fValue = value;
    fValueState = state;
    if (changed)
        DoAfterSetValueParameter();
    else
        DoAfterSetParameter();
}

Extended TCalcParameter::GetValue() const
{
    if (TCalcParameter* s = SourceParameter()) return s->GetValue();
    return fValue;
}

void TCalcParameter::SetValue(Extended value)
{
    if (TCalcParameter* s = SourceParameter()) return s->SetValue(value);
    // Rounded before the comparison, so that 3.2 written to an integer parameter that holds 3
    // counts as no change.
    if (fCalcQuantity == qInteger && IsAvail(value)) value = RoundToInteger(value);
    // Checked in the normal state alone, because the other states hold no number to compare with.
    // The return also keeps the user's way of writing: "1,50" is not rewritten when 1.5 arrives.
    if (fValueState == vsNormal && SameValue(value, fValue)) return;
    if (IsNA(value))
        SetValueState(vsUndefined);
    else
        SetText(ParameterValueText(value));
}

// An empty text makes the parameter undefined and an unreadable one makes it faulty; both have the
// value NA, but the faulty text is kept as typed.
void TCalcParameter::SetText(const QString& text)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetText(text);
    Extended v = NA;
    tValueState state = vsUndefined;
    if (!text.isEmpty()) state = ParameterTextToValue(text, v) ? vsNormal : vsFaulty;
    WriteValue(text, v, state, false);
}

tValueState TCalcParameter::GetValueState() const
{
    if (TCalcParameter* s = SourceParameter()) return s->GetValueState();
    return fValueState;
}

// Every state other than normal replaces the text by the text of the state and the value by NA.
// Returning to normal keeps the text and value that are there. Asking for the present state does
// nothing, which preserves a faulty text.
void TCalcParameter::SetValueState(tValueState state)
{
    if (TCalcParameter* s = SourceParameter()) return s->SetValueState(state);
    if (state == fValueState) return;
    if (state == vsNormal)
        WriteValue(fText, fValue, state, true);
    else
        WriteValue(StateText(state), NA, state, true);
}

// What a calculation may use: a value outside its bounds counts as NA here although GetValue still
// returns it. With bounds of 0 and 100, an entry of 120 is shown but gives NA; 100 itself is
// accepted.
Extended TCalcParameter::GetCalcValue() const
{
    if (TCalcParameter* s = SourceParameter()) return s->GetCalcValue();
    return fValueState == vsNormal && GetInBounds() ? fValue : NA;
}

bool TCalcParameter::GetInBounds() const
{
    const Extended v = GetValue();
    return GetLowerBound() <= v && v <= GetUpperBound();
}

// A unit number counts within its quantity, so it goes back to 0 when the quantity changes.
// Quantity and bounds are set first because SetCalcUnitNo sends a notification. The stored number
// is not converted.
void TCalcParameter::ChangeCalcQuantity(TQuantity quantity)
{
    if (quantity == fCalcQuantity) return;
    const bool resetUnit = fCalcUnitNo != 0;
    fCalcQuantity = quantity;
    fLowerBound = cQuantities.GetLowerBound(quantity);
    fUpperBound = cQuantities.GetUpperBound(quantity);
    if (resetUnit)
        SetCalcUnitNo(0);
    else
        DoAfterSetParameter();
}

Extended TCalcParameter::GetLowerBound() const
{
    if (TCalcParameter* s = SourceParameter()) return s->GetLowerBound();
    return fLowerBound;
}

// Changes the bound without a notification or a new look at the value; GetInBounds compares at
// each call, so the next read uses the new bound.
void TCalcParameter::SetLowerBound(Extended value)
{
    if (TCalcParameter* s = SourceParameter()) return s->SetLowerBound(value);
    fLowerBound = value;
}

Extended TCalcParameter::GetUpperBound() const
{
    if (TCalcParameter* s = SourceParameter()) return s->GetUpperBound();
    return fUpperBound;
}

void TCalcParameter::SetUpperBound(Extended value)
{
    if (TCalcParameter* s = SourceParameter()) return s->SetUpperBound(value);
    fUpperBound = value;
}

bool TCalcParameter::GetIsApproximated() const
{
    if (TCalcParameter* s = SourceParameter()) return s->GetIsApproximated();
    return fIsApproximated;
}

void TCalcParameter::SetIsApproximated(bool value)
{
    if (TCalcParameter* s = SourceParameter()) return s->SetIsApproximated(value);
    if (value == fIsApproximated) return;
    fIsApproximated = value;
    // A module's calculation can run again inside itself, and a check of the inner run may have found the flag
    // set that the outer run clears: no message may outlive the flag.
    if (!value && fCalcModule) fCalcModule->RemoveMessagesOf({this}, false, cMsgApproximated);
    DoAfterSetParameter();
}

// A target returns the display value of its source, so the number is in the source's unit, not in
// the target's own.
Extended TCalcParameter::GetDisplayValue() const
{
    if (TCalcParameter* s = SourceParameter()) return s->GetDisplayValue();
    if (fValueState == vsUndefined || fValueState == vsFaulty) return NA;
    return ConvertToUnit(GetValue());
}

void TCalcParameter::SetDisplayValue(Extended value)
{
    if (TCalcParameter* s = SourceParameter()) return s->SetDisplayValue(value);
    // NA is passed on unconverted, as a conversion would turn it into an ordinary number. Unit 0
    // is the basic unit and needs no conversion.
    if (value == NA || fCalcUnitNo == 0)
        SetValue(value);
    else
        SetValue(GetSIValue(fCalcUnitNo, fCalcQuantity, value));
}

// Ignored unless the parameter is in user input, so calculated and looked-up values stay as they
// are.
void TCalcParameter::SetUserValue(Extended value)
{
    if (TCalcParameter* s = SourceParameter()) return s->SetUserValue(value);
    if (GetInputState() == isUser) SetValue(value);
}

QString TCalcParameter::GetDisplayText() const
{
    if (fSourceCalcItem) return fSourceCalcItem->GetDisplayText();
    // A faulty parameter shows the text of its state here, not what the user typed; GetText still
    // returns the typed text.
    if (fValueState == vsUndefined || fValueState == vsFaulty) return StateText(fValueState);
    switch (GetDisplayState()) {
    case dsNormal:
    case dsReadOnly:
        return OutputText(this, DisplayDigits);
    default:
        return TCalcItem::GetDisplayText();
    }
}

void TCalcParameter::DoAfterSetValueParameter()
{
    NotifyChange(ceValueFieldChange);
}

// ---- units

void TCalcParameter::SetCalcUnitNo(int unit)
{
    // The new number is stored before the partners are told. They call back with the same unit,
    // find it in place and stop, which ends the mutual calls. The root is set outside this test,
    // so a target that already has the unit still passes it on.
    if (unit != fCalcUnitNo) {
        fCalcUnitNo = unit;
        if (fCalcQuantity == qKvCv) ModifyShortcaption();
        DoUnitSynchronization();
        DoAfterSetParameter();
    }
    // The last unit chosen anywhere along a connection becomes the root's.
    TCalcParameter* root = Root();
    if (root != this) root->SetCalcUnitNo(unit);
}

int TCalcParameter::GetRootUnitNo() const
{
    return Root()->GetCalcUnitNo();
}

QString TCalcParameter::GetUnitName() const
{
    return cQuantities.GetUnitName(fCalcQuantity, fCalcUnitNo);
}

QString TCalcParameter::GetQuantityName() const
{
    return cQuantities.GetQuantityName(fCalcQuantity);
}

Extended TCalcParameter::ConvertToBasic(Extended value) const
{
    if (TCalcParameter* s = SourceParameter()) return s->ConvertToBasic(value);
    if (fCalcUnitNo == 0) return value;
    return GetSIValue(fCalcUnitNo, fCalcQuantity, value);
}

Extended TCalcParameter::ConvertToUnit(Extended value) const
{
    if (TCalcParameter* s = SourceParameter()) return s->ConvertToUnit(value);
    if (fCalcUnitNo == 0) return value;
    return GetUnitValue(fCalcUnitNo, fCalcQuantity, value);
}

QString TCalcParameter::ConvertToUnitString(Extended value) const
{
    // Rounded to four significant digits after the conversion: 1.23456 is shown as 1.235.
    QString r = FloatToStrGeneral(RoundSignificant(ConvertToUnit(value), 4), 15,
                                  QLocale().decimalPoint().front());
    // The name comes from the root because ConvertToUnit follows the sources up to the root's
    // unit; this parameter's own unit may differ. A unit named "-" is left off.
    const QString unitName = Root()->GetUnitName();
    if (unitName != QStringLiteral("-")) r += u' ' + unitName;
    return r;
}

void TCalcParameter::SynchronizeUnits(TCalcParameter* parameter)
{
    if (!parameter || parameter == this) return;
    if (std::find(fListSynchronizedUnits.begin(), fListSynchronizedUnits.end(), parameter) !=
        fListSynchronizedUnits.end())
        return;
    // Entered before the partner is called, so that the partner's call back finds the entry and
    // returns. The two units are not aligned here; the link takes effect at the next change of
    // unit.
    fListSynchronizedUnits.push_back(parameter);
    parameter->SynchronizeUnits(this);
}

void TCalcParameter::CutUnitSynchronization(TCalcParameter* parameter)
{
    const auto it = std::find(fListSynchronizedUnits.begin(), fListSynchronizedUnits.end(), parameter);
    if (it == fListSynchronizedUnits.end()) return;
    // Erased before the partner is called, so that its call back finds nothing and ends.
    fListSynchronizedUnits.erase(it);
    parameter->CutUnitSynchronization(this);
}

void TCalcParameter::DoUnitSynchronization()
{
    if (!fCalcModule) return;
    TCalcUpdateGuard bracket(fCalcModule);
    // Runs over a copy, because listeners of a unit change may alter the list during the loop.
    for (TCalcParameter* p : TCalcParameterList(fListSynchronizedUnits)) p->SetCalcUnitNo(fCalcUnitNo);
}

void TCalcParameter::ModifyShortcaption()
{
    if (fCalcQuantity != qKvCv || fShortCaption.isEmpty()) return;
    // The longer names are replaced first. For unit 0, "Cv100" must become "Kvs" before "Cv"
    // becomes "Kv", or the caption would end up as "Kv100"; for unit 1, "Kvs" would likewise turn
    // into "Cvs". The new unit number has to be stored before this is called.
    if (fCalcUnitNo == 0) {
        fShortCaption.replace(QStringLiteral("Cv100"), QStringLiteral("Kvs"));
        fShortCaption.replace(QStringLiteral("Cv"), QStringLiteral("Kv"));
    } else if (fCalcUnitNo == 1) {
        fShortCaption.replace(QStringLiteral("Kvs"), QStringLiteral("Cv100"));
        fShortCaption.replace(QStringLiteral("Kv"), QStringLiteral("Cv"));
    }
}

// ---- the write of a control

void TCalcParameter::SetValuesParallel(Extended value, tInputState state, int unit, bool empty)
{
    // The value is expected in basic units whatever the unit argument says; the unit affects
    // display. With empty set, the value is ignored and the text is cleared.
    const bool unitChanged = unit != fCalcUnitNo;
    if (fSourceCalcItem) {
        TCalcUpdateGuard bracket(fCalcModule);
        // The source is written with the unit it already has, so that the new unit reaches the
        // root through the SetCalcUnitNo below. A source that is not a parameter gets no value.
        if (TCalcParameter* s = SourceParameter())
            s->SetValuesParallel(value, state, s->GetCalcUnitNo(), empty);
        if (unitChanged) SetCalcUnitNo(unit);
        return;
    }
    // Read-only blocks the unit and the input state as well as the value.
    if (GetReadOnly()) return;
    bool valueChanged = empty ? !fText.isEmpty() : !SameValue(value, fValue);
    const bool stateChanged = GetInputState() != state;
    if (!valueChanged && !unitChanged && !stateChanged) return;

    TCalcUpdateGuard bracket(fCalcModule);
    // The unit is taken even if the rules below then refuse the value.
    SetCalcUnitNo(unit);
    const auto write = [&] {
        // The input state goes first, so that listeners of the value change already see where the
        // value comes from.
        SetInputState(state);
        if (empty)
            SetText(QString());
        else
            SetValue(value);
    };
    if (!stateChanged) {
        write();
    } else if (state == isCalculated) {
        // A calculated result does not replace a value that the user has overruled.
        if (!GetOverruled()) write();
    } else {
        switch (GetInputState()) {
        case isDataBase: // only the user's entry reaches here
            if (GetCanBeModified() && valueChanged) {
                // The flag protects the entry afterwards: if 5 was looked up and the user enters
                // 6, a later looked-up value finds a modified user entry and is dropped. A refused
                // entry counts as no change of value.
                SetModified(true);
                write();
            } else {
                valueChanged = false;
            }
            break;
        case isCalculated:
            if (GetCanBeOverruled() && valueChanged) {
                // The flag marks the entry as replacing a result, and the next calculated result
                // is turned away because of it.
                SetOverruled(true);
                write();
            } else {
                valueChanged = false;
            }
            break;
        case isUser: // a looked-up value replaces the user's entry unless the user modified a looked-up one
            if (!GetModified()) write();
            break;
        }
    }
    // Covers the cases in which no value was written: a change of state that took effect, or a
    // change of unit alone.
    if (fCalcModule && !valueChanged && ((stateChanged && GetInputState() == state) || unitChanged))
        DoAfterSetParameter();
}

// ---- the engines' side

bool TCalcParameter::ShouldBeAssigned() const
{
    // An engine may write when the parameter is in use, the user has not replaced the value and no
    // other item supplies the data.
    return GetIsUsed() && !GetOverruled() && !GetModified() && !GetIsDataTarget();
}

void TCalcParameter::AssignValue(Extended value)
{
    if (ShouldBeAssigned()) SetValuesParallel(value, isCalculated, GetCalcUnitNo(), false);
}

// Does not ask whether overruling is allowed, nor whether the parameter is read-only; that is up
// to the caller, as in AssignIfEmpty. The flag is set before the value, so listeners of the value
// already see it as overruled.
void TCalcParameter::OverruleValue(Extended value, bool setByProgram)
{
    IsNotLongerCalculated();
    SetSetByProgram(setByProgram);
    SetOverruled(true);
    SetValue(value);
}

void TCalcParameter::AssignApproximatedValue(Extended value, bool warn)
{
    AssignValue(value);
    // The same condition as in AssignValue is asked again, so that no message appears for a
    // parameter the engine was not allowed to write.
    if (value != NA && warn && ShouldBeAssigned() && fCalcModule) fCalcModule->CreateMessage(cMsgApproximated, {this}, {});
}

void TCalcParameter::AssignIfEmpty(const TCalcParameter& source)
{
    // Fills a gap and does not replace a value. An entry of the user in the source arrives as an
    // overrule where that is allowed, so that later results do not replace it.
    if (GetValue() != NA || source.GetValue() == NA) return;
    if (source.GetInputState() == isUser && GetCanBeOverruled())
        OverruleValue(source.GetCalcValue(), false);
    else
        SetValue(source.GetValue());
}

void TCalcParameter::ForceRecalculation()
{
    // Meant for a parameter that has no value and is not overruled; anything else is left alone.
    // Overruling with NA and taking it back leaves it empty as before, so the switching itself is
    // the effect.
    if (IsAvail(GetValue()) || GetOverruled()) return;
    const bool utilized = GetUtilized();
    struct TRestore
    {
        TCalcParameter& p;
        bool utilized;
        // Restoring in a destructor brings the flag back also when one of the calls below throws.
        ~TRestore() { p.SetUtilized(utilized); }
    } restore{*this, utilized};
    SetUtilized(true);
    OverruleValue(NA, false);
    SetOverruled(false);
}

void TCalcParameter::CheckTypicalValues(Extended typical, bool showDeviation, bool fillEmpty)
{
    // Filling in the typical value ends the check, as the new value cannot deviate from it.
    if (fillEmpty && IsAvail(typical) && !IsAvail(GetValue())) {
        SetValue(typical);
        return;
    }
    // Compared to three digits. A deviation gives a message and, if asked for, the low detail
    // level; a match or a value unfit for calculation gives the high level.
    if (IsAvail(GetCalcValue()) && !Equal(GetValue(), typical, 3)) {
        if (fCalcModule) fCalcModule->CreateMessage(104, {this}, {});
        if (showDeviation) SetDetailLevel(dlLow);
    } else if (showDeviation) {
        SetDetailLevel(dlHigh);
    }
}

// ---- links, copies and persistence

void TCalcParameter::SetSourceCalcItem(TCalcItem* source)
{
    if (source == fSourceCalcItem) return;
    // Different quantities bring up a message, but the link is made all the same.
    if (const auto* s = dynamic_cast<const TCalcParameter*>(source); s && s->fCalcQuantity != fCalcQuantity) {
        const QString text = FormatMessageArgs(Translate("%s und %s haben unterschiedliche Groessen"),
                                               {ItemAndModule(*this), ItemAndModule(*s)});
        KelMessageDlg(text, mtCustom, MsgButtons({mbOK}), 0);
    }
    // The old source's unit is read before the base class cuts the link, as it cannot be reached
    // afterwards. It is handed back when the link is removed, not when one source replaces
    // another.
    const TCalcParameter* old = SourceParameter();
    const bool hadSource = old != nullptr;
    const int oldUnit = hadSource ? old->GetCalcUnitNo() : 0;
    TCalcItem::SetSourceCalcItem(source);
    // A former target keeps the unit it showed.
    if (!source && hadSource && !fWillSoonBeDestroyed) SetCalcUnitNo(oldUnit);
}

TEDetailLevel TCalcParameter::GetDetailLevel() const
{
    const TEDetailLevel level = TCalcItem::GetDetailLevel();
    return level == dlHigh && GetShowAlways() ? dlLow : level;
}

void TCalcParameter::StoreField()
{
    // Stores the value as calculations see it: one that is faulty or out of bounds is stored as
    // NA, and RestoreField then leaves the parameter undefined.
    fCalcValueStore = GetCalcValue();
    fEnabledStore = GetEnabled();
}

void TCalcParameter::RestoreField()
{
    SetEnabled(fEnabledStore);
    SetValue(fCalcValueStore);
}

void TCalcParameter::CallEventIfNecessary()
{
    if (GetCalcValue() != fCalcValueStore) DoAfterSetParameter();
}

void TCalcParameter::Storno()
{
    // With no state to reset the reset would only tell the item's listeners of it, as the emptied text tells
    // them next.
    const bool nothingToReset = !GetOverruled() && !GetModified() && !GetShowAlways() && !fShowAlways &&
                                fStringListNotes.isEmpty() && !GetHasComments();
    if (!nothingToReset) TCalcItem::Storno();
    SetText(QString());
}

void TCalcParameter::Assign(const TObject& source)
{
    TCalcItem::Assign(source);
    const auto* s = dynamic_cast<const TCalcParameter*>(&source);
    if (!s) return;
    // A normal value goes through SetValuesParallel and so obeys the rules for read-only,
    // overruled and modified parameters. In the other states there is no number to pass on, so the
    // text is copied as it stands.
    if (s->GetValueState() == vsNormal) {
        SetValuesParallel(s->GetValue(), s->GetInputState(), s->GetCalcUnitNo(), s->GetText().isEmpty());
    } else {
        SetCalcUnitNo(s->GetCalcUnitNo());
        SetInputState(s->GetInputState());
        SetText(s->GetText());
    }
    SetLowerBound(s->GetLowerBound());
    SetUpperBound(s->GetUpperBound());
    SetIsApproximated(s->GetIsApproximated());
}

void TCalcParameter::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TCalcItem::SaveToTag(file, tag);
    file.AddAnsiStrAttr(tag, QStringLiteral("Text"), GetText());
    file.AddExtendedAttr(tag, QStringLiteral("Value"), GetValue());
    file.AddLongIntAttr(tag, QStringLiteral("CalcUnitNo"), GetCalcUnitNo());
    file.AddLongIntAttr(tag, QStringLiteral("ValueState"), GetValueState());
    file.AddBooleanAttr(tag, QStringLiteral("IsApproximated"), GetIsApproximated());
    file.AddLongIntAttr(tag, QStringLiteral("CalcQuantity"), fCalcQuantity);
}

void TCalcParameter::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TCalcItem::LoadFromTag(file, tag);
    // Each attribute defaults to the present setting, so one that is missing from the file changes
    // nothing.
    SetOverruled(file.AttributeAsBoolean(tag, QStringLiteral("OverRuled"), GetOverruled()));
    SetModified(file.AttributeAsBoolean(tag, QStringLiteral("Modified"), GetModified()));
    SetText(file.AttributeAsString(tag, QStringLiteral("Text"), GetText()));
    // A missing value says nothing the text did not: writing NA would empty a faulty text the user typed.
    const Extended value = file.AttributeAsFloat(tag, QStringLiteral("Value"), GetValue());
    // Writes over the text just loaded when the two differ within the working digits; if they
    // agree, SetValue returns and the text stays as the user wrote it.
    if (IsAvail(value)) SetValue(value);
    const auto unit = file.AttributeAsInteger(tag, QStringLiteral("CalcUnitNo"), GetCalcUnitNo());
    if (unit >= 0 && unit < cMaxUnits) SetCalcUnitNo(static_cast<int>(unit));
    const auto state = file.AttributeAsInteger(tag, QStringLiteral("ValueState"), GetValueState());
    // Comes last because SetText derives a state of its own: the word for infinity is no number
    // and would leave the parameter faulty until the stored state is set. Numbers outside the enum
    // are ignored.
    if (state >= vsNormal && state <= vsMinusInfinity) SetValueState(static_cast<tValueState>(state));
    SetIsApproximated(file.AttributeAsBoolean(tag, QStringLiteral("IsApproximated"), GetIsApproximated()));
}

// The record has no field names, so LoadSnapshotData must read the same types in the same order; a
// change here needs the same change there.
void TCalcParameter::SaveSnapshotData(TFlatWriter& out)
{
    SaveSnapshotNotes(out);
    out.Bool(GetOverruled());
    out.Bool(GetModified());
    out.Str(GetText());
    out.Ext(GetValue());
    out.I32(GetCalcUnitNo());
    out.I32(GetValueState());
    out.Bool(GetIsApproximated());
}

void TCalcParameter::LoadSnapshotData(TFlatReader& in)
{
    LoadSnapshotNotes(in);
    // All fields are read before the first one is applied, so the reader stays in step with the
    // record even if a unit or state is then rejected.
    const bool overruled = in.Bool();
    const bool modified = in.Bool();
    const QString text = in.Str();
    const Extended value = in.Ext();
    const std::int32_t unit = in.I32();
    const std::int32_t state = in.I32();
    const bool approximated = in.Bool();
    // In the order and with the checks of the file form's load; an overrule as it stands is not set again,
    // which would tell every tied module of a change.
    if (overruled != GetOverruled()) SetOverruled(overruled);
    SetModified(modified);
    // So is a text that would give the value and state the parameter has.
    Extended parsed = NA;
    const tValueState parsedState =
        text.isEmpty() ? vsUndefined : (ParameterTextToValue(text, parsed) ? vsNormal : vsFaulty);
    // The state is compared as well as the text, because an equal text can belong to a different
    // state, as with an infinity.
    if (text != GetText() || parsedState != GetValueState() || !(parsed == GetValue())) SetText(text);
    if (IsAvail(value)) SetValue(value);
    if (unit >= 0 && unit < cMaxUnits) {
        // A target's unit is its own here: passed on, it would overwrite the unit its root's record restored.
        if (SourceParameter() && unit != fCalcUnitNo) {
            // Written directly instead of through SetCalcUnitNo, which also leaves the
            // synchronized partners alone; the caption and the notification therefore have to be
            // handled here.
            fCalcUnitNo = unit;
            if (fCalcQuantity == qKvCv) ModifyShortcaption();
            DoAfterSetParameter();
        } else if (!SourceParameter()) {
            SetCalcUnitNo(unit);
        }
    }
    if (state >= vsNormal && state <= vsMinusInfinity) SetValueState(static_cast<tValueState>(state));
    SetIsApproximated(approximated);
}

// ---- unit-level functions

QString OutputText(const TCalcItem* item, int digits)
{
    // A null item, or a parameter without a value, gives an empty text; an item that is not a
    // parameter gives its plain text.
    if (!item) return QString();
    const auto* p = dynamic_cast<const TCalcParameter*>(item);
    if (!p) return item->GetText();
    const Extended v = p->GetDisplayValue();
    if (!IsAvail(v)) return QString();
    if (p->GetCalcQuantity() == qDateTime) return DateTimeText(v);
    return MxFormatFloat(digits, false, 3, v);
}

QString ModifiedDisplayText(Extended value, int unit, TQuantity quantity)
{
    // A temporary parameter without a module does the conversion, so no module is told of these
    // writes. The value is taken in basic units and the unit applies to the result.
    TCalcParameter p(nullptr, quantity);
    p.SetValue(value);
    p.SetCalcUnitNo(unit);
    return p.GetDisplayText();
}

Extended ModifiedDisplayValue(Extended value, int unit, TQuantity quantity)
{
    TCalcParameter p(nullptr, quantity);
    p.SetValue(value);
    p.SetCalcUnitNo(unit);
    return p.GetDisplayValue();
}
