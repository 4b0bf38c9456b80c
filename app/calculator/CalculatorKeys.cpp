/*
 * Maps keys to captions and formula names through one table indexed by the key's number, and sorts
 * keys into groups by testing ranges of the enumeration. Both rest on the order of TEKey: a key
 * added or moved there needs its table row at the same place, and may fall into or out of a range.
 * The recorder builds formula text from these captions and names.
 */
#include "app/calculator/CalculatorKeys.h"

#include <array>

namespace {

struct TKeyInfo
{
    const char16_t* Caption;
    const char16_t* FormulaName; // for the unary functions
};

// In the order of TEKey; the decimal point's caption is the separator and stands empty here.
const std::array<TKeyInfo, cKeyCount> cKeys = {{
    {u"0", nullptr}, {u"1", nullptr}, {u"2", nullptr}, {u"3", nullptr}, {u"4", nullptr},
    {u"5", nullptr}, {u"6", nullptr}, {u"7", nullptr}, {u"8", nullptr}, {u"9", nullptr},
    {u"\u00B1", nullptr}, {u"", nullptr}, {u"EXP", nullptr}, {u"Pi", nullptr}, {u"C", nullptr},
    {u"CA", nullptr}, {u"Del", nullptr},
    {u"M+", nullptr}, {u"M-", nullptr}, {u"MC", nullptr}, {u"MR", nullptr}, {u"Min", nullptr},
    {u"=", nullptr}, {u"+", nullptr}, {u"-", nullptr}, {u"*", nullptr}, {u"/", nullptr},
    {u"x^y", nullptr}, {u"root", nullptr}, {u"(", nullptr}, {u")", nullptr},
    {u"sin", u"sin"}, {u"cos", u"cos"}, {u"tan", u"tan"},
    {u"asn", u"arcsin"}, {u"acs", u"arccos"}, {u"atn", u"arctan"},
    {u"snh", u"sinh"}, {u"csh", u"cosh"}, {u"tnh", u"tanh"},
    {u"ash", u"arsinh"}, {u"ach", u"arcosh"}, {u"ath", u"artanh"},
    {u"log", u"log"}, {u"10^", u"ten"}, {u"ln", u"ln"}, {u"exp", u"exp"}, {u"1/x", u"rcp"},
    {u"x^2", u"sqr"}, {u"x^3", u"cub"}, {u"sqrt", u"sqrt"}, {u"crt", u"crt"}, {u"abs", u"abs"},
    {u"sgn", u"sgn"}, {u"int", u"int"}, {u"round", u"round"},
    {u"Neu", nullptr}, {u"Loeschen", nullptr}, {u"<", nullptr}, {u">", nullptr}, {u"V+", nullptr},
    {u"V-", nullptr},
}};

} // namespace

QString KeyCaption(TEKey Key, QChar DecimalSeparator)
{
    // kNone equals cKeyCount, so it gets an empty caption here instead of reading past the table.
    if (Key < 0 || Key >= cKeyCount)
        return QString();
    if (Key == kPoint)
        return QString(DecimalSeparator);
    return QString::fromUtf16(cKeys[Key].Caption);
}

TEKey KeyOfCaption(const QString& Caption, QChar DecimalSeparator)
{
    // Compares with the captions as shown: with a comma as separator, "," gives kPoint and "."
    // gives kNone.
    for (int k = 0; k < cKeyCount; ++k)
        if (KeyCaption(static_cast<TEKey>(k), DecimalSeparator) == Caption)
            return static_cast<TEKey>(k);
    return kNone;
}

bool IsNumberEntryKey(TEKey Key)
{
    return (Key >= k0 && Key <= k9) || Key == kPlusMinus || Key == kPoint || Key == kExponent || Key == kDel;
}

// kEqual just before this range and kChainOpen just after it can be pending too, but are not
// binary operators.
bool IsBinaryOperatorKey(TEKey Key) { return Key >= kAdd && Key <= kRoot; }

bool IsUnaryFunctionKey(TEKey Key) { return Key >= kSin && Key <= kRound; }

bool IsNamedMemoryKey(TEKey Key) { return Key >= kMemNew && Key <= kMemSub; }

bool StartsNewNumber(TEKey Key)
{
    return Key == kEqual || Key == kChainOpen || Key == kChainClose || IsBinaryOperatorKey(Key) ||
           IsUnaryFunctionKey(Key) || Key == kPi || Key == kClear || Key == kMAdd || Key == kMSub ||
           Key == kMR || Key == kMin || IsNamedMemoryKey(Key);
}

// A higher priority binds tighter. An open parenthesis ranks below the arithmetic operators and
// above kEqual.
TEPriority PriorityOf(TEOperator Operator)
{
    switch (Operator) {
    case kAdd:
    case kSub: return pAdd;
    case kMul:
    case kDiv: return pMul;
    case kPower:
    case kRoot: return pPower;
    case kChainOpen: return pChain;
    default: return pEqual;
    }
}

QString FormulaNameOfKey(TEKey Key)
{
    // Rows outside kSin to kRound hold nullptr as formula name.
    if (!IsUnaryFunctionKey(Key))
        return QString();
    return QString::fromUtf16(cKeys[Key].FormulaName);
}
