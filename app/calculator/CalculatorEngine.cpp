/*
 * Runs a desk calculator on two stacks, registers in Number and pending operators in Operator.
 * Command maps a caption to a key, Perform carries it out, and ResolveDownTo works off waiting
 * operators when a weaker or equal one, a closing parenthesis or the equals key arrives. While a
 * number is typed, the display texts lead and ReadDisplay copies them into the current register;
 * after other keys RefreshDisplay rebuilds the texts from it. Failures travel as TFailure to
 * Command or Calculate, which switch to the error mode.
 */
#include "app/calculator/CalculatorEngine.h"

#include "app/calculator/CalculatorFormula.h"
#include "app/calculator/CalculatorMath.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/settings/uLocaleSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// Limits the typed mantissa, sign and separator included; further digits are ignored.
constexpr int cMaxMantissaChars = 14;
constexpr int cMaxDisplayChars = 13;

bool IsDigitKey(TEKey Key) { return Key >= k0 && Key <= k9; }

QString Digits(const TFloatDecimal& d, int Count)
{
    QString s = QString::fromLatin1(d.Digits.data(), static_cast<qsizetype>(d.Digits.size()));
    // A shorter digit string is filled with zeros: "15" with Count 4 becomes "1500".
    if (s.size() < Count)
        s += QString(Count - s.size(), u'0');
    return s;
}

// n significant digits and an exponent of at least two digits with its sign: "1.2346E+03".
QString ScienceText(Extended V, int N, QChar Sep)
{
    N = std::clamp(N, 1, cExtendedPrecision);
    const TFloatDecimal d = ExtendedToDecimal(V, N);
    if (d.kind != TFloatDecimal::fdNumber)
        return QStringLiteral("0") + (N > 1 ? QString(Sep) + QString(N - 1, u'0') : QString()) +
               QStringLiteral("E+00");
    const QString digits = Digits(d, N);
    QString s = d.Negative ? QStringLiteral("-") : QString();
    s += digits.left(1);
    if (N > 1)
        s += Sep + digits.mid(1);
    // Exponent counts the digits before the point, one more than the scientific exponent: 1234.6
    // has 4 and shows "E+03".
    const int e = d.Exponent - 1;
    return s + (e < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           QStringLiteral("%1").arg(std::abs(e), 2, 10, QChar(u'0'));
}

// n decimals; numbers with more than ten digits before the point in scientific notation.
QString FixedText(Extended V, int N, QChar Sep)
{
    N = std::clamp(N, 0, cExtendedPrecision);
    TFloatDecimal d = ExtendedToDecimal(V);
    if (d.kind != TFloatDecimal::fdNumber)
        return QStringLiteral("0") + (N > 0 ? QString(Sep) + QString(N, u'0') : QString());
    // N + 1 significant digits keep N decimals: 12345678901 with N = 2 becomes "1.23E+10".
    if (d.Exponent > 10)
        return ScienceText(V, N + 1, Sep);
    RoundDecimalPlaces(d, N);
    const QString digits = QString::fromLatin1(d.Digits.data(), static_cast<qsizetype>(d.Digits.size()));
    QString intPart, fracPart;
    // No digits left after rounding means zero, and the sign is dropped below so that no "-0.00"
    // appears.
    if (d.Digits.empty()) {
        intPart = QStringLiteral("0");
    } else if (d.Exponent <= 0) {
        intPart = QStringLiteral("0");
        // A negative Exponent counts the zeros after the point: digits "5" with Exponent -2 give
        // "0.005".
        fracPart = QString(-d.Exponent, u'0') + digits;
    } else {
        intPart = digits.left(d.Exponent);
        // Digits may end before the point does: "12" with Exponent 4 is 1200.
        if (intPart.size() < d.Exponent)
            intPart += QString(d.Exponent - intPart.size(), u'0');
        fracPart = digits.mid(d.Exponent);
    }
    fracPart = fracPart.left(N);
    if (fracPart.size() < N)
        fracPart += QString(N - fracPart.size(), u'0');
    const bool negative = d.Negative && !d.Digits.empty();
    return (negative ? QStringLiteral("-") : QString()) + intPart + (N > 0 ? QString(Sep) + fracPart : QString());
}

} // namespace

TCalculatorEngine::TCalculatorEngine()
{
    const QChar sep = FormatSettings().DecimalSeparator;
    if (!sep.isNull())
        FDecimalSeparator = sep;
    // Group 0 is shown from the start; kMemNew and the stored memories use it.
    MemGroupList.append(0);
    RefreshDisplay();
}

void TCalculatorEngine::Command(const QString& Cmd)
{
    const TEKey k = KeyOfCaption(Cmd, FDecimalSeparator);
    if (k == kNone)
        return;
    ESCPressed = 0;
    // Recording precedes the error check, so keys pressed in the error mode are recorded too.
    if (FRecording && !IsNumberEntryKey(k))
        RecordKey(k);
    // Handled before the error check, because other keys return there. The mode must change before
    // the refresh, which would otherwise put "ERROR" back. The memories are kept.
    if (k == kClearAll) {
        iNumber = 0;
        Number[0] = 0;
        iOperator = -1;
        SetInputMode(imNewNumber);
        SetChainLevel(0);
        RefreshDisplay();
    }
    if (FInputMode == imError)
        return;
    // A second operator replaces the first and keeps its register: the register index stays where the
    // first operator left it.
    if (IsBinaryOperatorKey(k) && LastWasOp) {
        // After "2 +" iOperator is 0 and iNumber is 1. A following "*" takes them back to -1 and
        // 0, so Perform writes it over the "+" and the 2 is copied up again below.
        --iOperator;
        --iNumber;
    }
    try {
        Perform(k);
        if (IsBinaryOperatorKey(k)) {
            if (iNumber + 1 >= cStackSize)
                Fail();
            ++iOperator;
            ++iNumber;
            // The copy keeps the left operand on display and serves as the right one if none is
            // typed: "5 + =" gives 10.
            Number[iNumber] = Number[iNumber - 1];
        }
    } catch (const TFailure&) {
        SetInputMode(imError);
        RefreshDisplay();
        return;
    }
    LastWasOp = IsBinaryOperatorKey(k);
    // Must come before the refresh, which may set imError for a register out of range; a later
    // assignment would hide that.
    if (StartsNewNumber(k))
        FInputMode = imNewNumber;
    // Formatting the register during entry would destroy unfinished text such as a trailing
    // separator.
    if (IsNumberEntryKey(k))
        ReadDisplay();
    else
        RefreshDisplay();
}

void TCalculatorEngine::Perform(TEKey Key)
{
    // Bound to the register that is current on entry. ResolveDownTo may lower iNumber, so x must
    // not be used after it.
    Extended& x = Number[iNumber];
    if (IsNumberEntryKey(Key)) {
        EnterNumberKey(Key);
        return;
    }
    if (IsBinaryOperatorKey(Key)) {
        // Resolving first makes equal priorities group from the left: in "8 - 3 - 2" the second
        // minus turns 8 - 3 into 5 before it is stored. Command raises iOperator afterwards.
        ResolveDownTo(PriorityOf(Key));
        if (iOperator + 1 >= cStackSize)
            Fail();
        Operator[iOperator + 1] = Key;
        return;
    }
    if (IsUnaryFunctionKey(Key)) {
        // The separate result leaves the register unchanged when the function fails.
        Extended r = 0;
        if (!CalcUnary(Key, x, FDEGMode, r))
            Fail();
        x = r;
        return;
    }
    // Checks before assigning, so an overflow leaves the memory register as it was.
    const auto store = [](Extended v, Extended& target) {
        if (!std::isfinite(v))
            Fail();
        target = v;
    };
    switch (Key) {
    case kEqual:
        ResolveDownTo(pEqual);
        SetChainLevel(0);
        break;
    // A parenthesis takes a place in Operator but none in Number. After "2 *" the current register
    // holds the copied 2, which the 0 replaces.
    case kChainOpen:
        if (iOperator + 1 >= cStackSize)
            Fail();
        Operator[++iOperator] = kChainOpen;
        SetChainLevel(FChainLevel + 1);
        Number[iNumber] = 0;
        break;
    case kChainClose:
        ResolveDownTo(pChain);
        SetChainLevel(FChainLevel - 1);
        break;
    case kPi: x = cCalcPi; break;
    case kClear: x = 0; break;
    case kMAdd: store(FMemory + x, FMemory); break;
    case kMSub: store(FMemory - x, FMemory); break;
    case kMC: FMemory = 0; break;
    case kMR: x = FMemory; break;
    case kMin: FMemory = x; break;
    case kMemNew: NewMem(QString(), 0, x); break;
    // This key and the four below act on the selected memory and do nothing without a selection.
    case kMemCl:
        if (CurrentMemExists())
            DelMem(CurrentIndex());
        break;
    case kMemR:
        if (CurrentMemExists())
            x = GetCurrentMemValue();
        break;
    case kMemIn:
        if (CurrentMemExists())
            SetCurrentMemValue(x);
        break;
    case kMemAdd:
        if (CurrentMemExists())
            MemAdd(GetCurrentMemCaption(), x);
        break;
    case kMemSub:
        if (CurrentMemExists())
            MemSub(GetCurrentMemCaption(), x);
        break;
    default: break;
    }
}

void TCalculatorEngine::EnterNumberKey(TEKey Key)
{
    const QChar sep = FDecimalSeparator;
    if (IsDigitKey(Key)) {
        // Relies on k0 to k9 being consecutive and in order.
        const QChar d = QChar(u'0' + (Key - k0));
        switch (FInputMode) {
        case imNewNumber:
            FDisplay = QString(d);
            FExponent.clear();
            FInputMode = imNumber;
            break;
        case imNumber:
            // A lone zero is replaced, not extended: "0" then 7 gives "7", and "-0" gives "-7".
            if (FDisplay == QStringLiteral("0"))
                FDisplay = QString(d);
            else if (FDisplay == QStringLiteral("-0"))
                FDisplay = QStringLiteral("-") + d;
            else if (FDisplay.size() < cMaxMantissaChars)
                FDisplay += d;
            break;
        // The oldest digit drops out and the sign stays: "12" then 3 gives "23", "-05" then 3
        // gives "-53".
        case imExponent:
            // Two digits, shifted left.
            if (FExponent.startsWith(u'-'))
                FExponent = QStringLiteral("-") + FExponent.right(1) + d;
            else
                FExponent = FExponent.right(1) + d;
            break;
        default: break;
        }
        return;
    }
    switch (Key) {
    case kPoint:
        if (FInputMode == imNewNumber) {
            FDisplay = QStringLiteral("0") + sep;
            FExponent.clear();
            FInputMode = imNumber;
        } else if (FInputMode == imNumber && !FDisplay.contains(sep) && FDisplay.size() < cMaxMantissaChars) {
            FDisplay += sep;
        }
        break;
    case kExponent:
        if (FInputMode == imNumber) {
            FExponent = QStringLiteral("00");
            FInputMode = imExponent;
        }
        break;
    case kPlusMinus: {
        QString& text = FInputMode == imExponent ? FExponent : FDisplay;
        if (text.startsWith(u'-'))
            text.remove(0, 1);
        else
            text.prepend(u'-');
        // A sign change turns a shown result into typed text. FExponent stays, so "1,5" with "+20"
        // is read back as "-1.5E+20".
        if (FInputMode != imExponent)
            FInputMode = imNumber;
        break;
    }
    case kDel:
        // A finished result cannot be shortened, since imNewNumber matches neither branch.
        // Removing the last digit leaves a zero: "7" becomes "0" and "-7" becomes "-0".
        if (FInputMode == imNumber) {
            FDisplay.chop(1);
            if (FDisplay.isEmpty() || FDisplay == QStringLiteral("-"))
                FDisplay += u'0';
        } else if (FInputMode == imExponent) {
            // Two digits, shifted right.
            if (FExponent.startsWith(u'-'))
                FExponent = QStringLiteral("-0") + FExponent.mid(1, 1);
            else
                FExponent = QStringLiteral("0") + FExponent.left(1);
        }
        break;
    default: break;
    }
}

// While a number is typed its texts are the authority; the register follows them.
void TCalculatorEngine::ReadDisplay()
{
    QString text = FDisplay;
    text.replace(FDecimalSeparator, u'.');
    if (text.endsWith(u'.'))
        text += u'0';
    if (!FExponent.isEmpty())
        text += u'E' + FExponent;
    Extended v = 0;
    // Text that does not parse leaves the register at its previous value.
    if (ParseExtendedC(text.toStdString(), v))
        Number[iNumber] = v;
}

void TCalculatorEngine::Calculate(TEPriority P)
{
    // TFailure is private to the class, so it is caught here as in Command. Success leaves the
    // display texts untouched.
    try {
        ResolveDownTo(P);
    } catch (const TFailure&) {
        SetInputMode(imError);
        RefreshDisplay();
    }
}

// Takes operators from the top while their priority is at least P. For pChain the comparison is
// strict, so the loop halts at the open parenthesis, which is removed afterwards. In "2 * ( 3 + 4
// )" the closing key turns 3 and 4 into 7 and leaves 2 and 7 with "*" pending.
void TCalculatorEngine::ResolveDownTo(TEPriority P)
{
    while (iOperator >= 0) {
        const TEOperator o = Operator[iOperator];
        const TEPriority priority = PriorityOf(o);
        if (P == pChain ? !(P < priority) : !(P <= priority))
            break;
        if (IsBinaryOperatorKey(o)) {
            Extended r = 0;
            // A binary operator needs a register below the current one. The result goes to r
            // first, so a failure keeps both operands.
            if (iNumber < 1 || !CalcBinary(o, Number[iNumber - 1], Number[iNumber], r))
                Fail();
            Number[iNumber - 1] = r;
            --iNumber;
        }
        // An open parenthesis has no operands, so it only lowers iOperator.
        --iOperator;
    }
    if (P == pChain && iOperator >= 0 && Operator[iOperator] == kChainOpen)
        --iOperator;
}

void TCalculatorEngine::SetValue(Extended V)
{
    Number[iNumber] = V;
    RefreshDisplay();
}

// A closing parenthesis without an open one asks for -1 and is held at 0.
void TCalculatorEngine::SetChainLevel(int N) { FChainLevel = std::max(0, N); }

void TCalculatorEngine::SetInputMode(TEInputMode M)
{
    // Leaving the error mode does not remove "ERROR"; that takes a refresh or new typed text.
    FInputMode = M;
    if (M == imError) {
        FDisplay = QStringLiteral("ERROR");
        FExponent.clear();
    }
}

void TCalculatorEngine::SetNumberFormat(TENumberFormat F)
{
    FNumberFormat = F;
    FInputMode = imNewNumber;
    RefreshDisplay();
}

void TCalculatorEngine::SetPrecision(int N)
{
    FPrecision = std::clamp(N, 0, cExtendedPrecision);
    // A refresh during entry would overwrite the typed text.
    if (FInputMode == imNewNumber)
        RefreshDisplay();
}

QString TCalculatorEngine::DEGModeText() const
{
    switch (FDEGMode) {
    case dmDEG: return QStringLiteral("DEG");
    case dmGRAD: return QStringLiteral("GRAD");
    default: return QStringLiteral("RAD");
    }
}

QString TCalculatorEngine::NumberFormatText() const
{
    switch (FNumberFormat) {
    case nfFixed: return QStringLiteral("FIX");
    case nfScience: return QStringLiteral("SCI");
    default: return QStringLiteral("NORM");
    }
}

bool TCalculatorEngine::CheckNumber()
{
    Extended& x = Number[iNumber];
    // The finite test is needed for NaN, which compares false with any limit.
    if (!std::isfinite(x) || std::fabs(x) > cCalcHuge) {
        SetInputMode(imError);
        return false;
    }
    if (std::fabs(x) < cCalcTiny)
        x = 0;
    return true;
}

QString TCalculatorEngine::FormatRegister(Extended V) const
{
    // FPrecision means decimals in the fixed format but significant digits in the scientific one:
    // with 3, 1234.5678 shows as "1234,568" or "1,23E+03".
    switch (FNumberFormat) {
    case nfFixed: return FixedText(V, FPrecision, FDecimalSeparator);
    case nfScience: return ScienceText(V, FPrecision, FDecimalSeparator);
    default: return FloatToStrGeneral(V, 12, FDecimalSeparator);
    }
}

void TCalculatorEngine::RefreshDisplay()
{
    if (FInputMode == imError) {
        SetInputMode(imError);
        return;
    }
    if (!CheckNumber())
        return;
    const QString text = FormatRegister(Number[iNumber]);
    const qsizetype e = text.indexOf(u'E');
    // Only the text is cut; the register keeps its full value. The exponent text keeps its sign
    // but loses the "E".
    FDisplay = (e < 0 ? text : text.left(e)).left(cMaxDisplayChars);
    FExponent = e < 0 ? QString() : text.mid(e + 1);
}

bool TCalculatorEngine::EvaluateFormula(const QString& Text, int& ErrPos)
{
    TFormulaContext context;
    context.DEGMode = FDEGMode;
    // An unknown name yields no value, which the parser reports as an error at its position.
    context.Memory = [this](const QString& Name) -> std::optional<Extended> {
        const int i = MemIndex(Name);
        if (i < 0)
            return std::nullopt;
        return MemValueByIndex(i);
    };
    // An empty text is no error and evaluates to 0.
    const Extended v = CalcTerm(Text, ErrPos, context);
    if (ErrPos != 0) {
        SetInputMode(imError);
        return false;
    }
    // Only the current register changes, so a formula can supply the operand of a pending
    // operator.
    Number[iNumber] = v;
    FInputMode = imNewNumber;
    RefreshDisplay();
    return FInputMode != imError;
}
