// The keystroke recorder of the calculator engine: keys become formula text.

#include "app/calculator/CalculatorEngine.h"

#include "app/calculator/CalculatorFormula.h"
#include "app/calculator/CalculatorMath.h"
#include "foundation/numbers/FloatDecimal.h"

namespace {

// The text of the last term: back to the last "*", "+", "-", "/" or "^" outside parentheses.
qsizetype LastTermStart(const QString& Text)
{
    int depth = 0;
    for (qsizetype i = Text.size() - 1; i >= 0; --i) {
        const QChar c = Text[i];
        if (c == u')')
            ++depth;
        else if (c == u'(')
            --depth;
        else if (depth == 0 && (c == u'*' || c == u'+' || c == u'-' || c == u'/' || c == u'^'))
            return i + 1;
    }
    return 0;
}

bool EnclosedInParentheses(const QString& Term)
{
    if (!Term.startsWith(u'(') || !Term.endsWith(u')'))
        return false;
    int depth = 0;
    for (qsizetype i = 0; i < Term.size(); ++i) {
        if (Term[i] == u'(')
            ++depth;
        else if (Term[i] == u')' && --depth == 0 && i != Term.size() - 1)
            return false;
    }
    return true;
}

// The operator text a binary key leaves at the end of the display form.
void CutTrailingOperator(QString& Text)
{
    Text = Text.trimmed();
    if (Text.endsWith(QStringLiteral("^ (1 /"))) {
        Text.chop(6);
    } else if (!Text.isEmpty()) {
        const QChar c = Text.back();
        if (c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^')
            Text.chop(1);
    }
}

} // namespace

void TCalculatorEngine::SetRecording(bool On)
{
    // Recording starts from a cleared engine; the clearing itself is the last key, so a function key that
    // follows records the register it acts on.
    if (On) {
        FRecording = false;
        Command(QStringLiteral("CA"));
        FLastCommand = kClearAll;
    }
    FRecording = On;
}

void TCalculatorEngine::RecordKey(TEKey Key)
{
    if (FInputMode != imNewNumber) {
        FFormula += u' ' + FloatToStrGeneral(Number[iNumber], 15, FDecimalSeparator);
        FLastCommand = k0;
    }
    AddFormula(Key);
}

void TCalculatorEngine::AddFormula(TEKey Key)
{
    QString text = ReFormatFormula(FFormula);
    const bool afterOperator = IsBinaryOperatorKey(FLastCommand);
    // A second operator replaces the first, as it does in the engine.
    if (IsBinaryOperatorKey(Key) && afterOperator)
        CutTrailingOperator(text);
    switch (Key) {
    case kAdd:
    case kSub:
    case kMul:
    case kDiv:
    case kChainOpen:
    case kChainClose: text += u' ' + KeyCaption(Key, FDecimalSeparator); break;
    case kPower: text += QStringLiteral(" ^"); break;
    case kRoot: text += QStringLiteral(" ^ (1 / "); break;
    case kPi: text += u' ' + FloatToStrGeneral(cCalcPi, 15, u'.'); break;
    case kEqual: {
        const int open = static_cast<int>(text.count(u'(')) - static_cast<int>(text.count(u')'));
        if (open > 0)
            text += QString(open, u')');
        text = u'(' + text + u')';
        break;
    }
    case kMemR:
        if (CurrentMemExists())
            text += u' ' + GetCurrentMemCaption() + u' ';
        break;
    default:
        if (IsUnaryFunctionKey(Key)) {
            if (afterOperator || FLastCommand == kClear || FLastCommand == kClearAll || FLastCommand == kChainOpen ||
                FLastCommand == kChainClose)
                text += u' ' + FloatToStrGeneral(Number[iNumber], 15, FDecimalSeparator);
            const qsizetype start = LastTermStart(text);
            const QString head = text.left(start);
            const QString term = text.mid(start).trimmed();
            const QString name = FormulaNameOfKey(Key);
            text = head + u' ' + name + (EnclosedInParentheses(term) ? term : u'(' + term + u')');
        }
        break;
    }
    FLastCommand = Key;
    FFormula = ReFormatFormula(text);
}
