#include "app/calculator/CalculatorFormula.h"

#include "app/calculator/CalculatorMath.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/numbers/MathUtil.h"

#include <cmath>

bool IsMemNameStartChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '<' || u == '>';
}

bool IsMemNameChar(QChar c)
{
    return IsMemNameStartChar(c) || (c.unicode() >= '0' && c.unicode() <= '9');
}

namespace {

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Recursive descent over the formula, one character at a time. Once an error is noticed every level returns NA
// and the position stays where it was noticed.
class TFormulaParser
{
public:
    TFormulaParser(const QString& Text, const TFormulaContext& Context) : fText(Text), fContext(Context) { Next(); }

    Extended Evaluate(int& ErrPos)
    {
        const Extended r = Expression();
        const bool ok = !fFailed && AtEnd() && IsAvail(r) && std::fabs(r) <= cCalcHuge;
        ErrPos = ok ? 0 : fPos + 1;
        return ok ? r : NA;
    }

private:
    bool AtEnd() const { return fCh.isNull(); }

    // The end of the text and ";" are the end mark.
    void Next()
    {
        do {
            ++fPos;
            fCh = fPos < fText.size() ? fText[fPos] : QChar();
        } while (fCh == u' ');
        if (fCh == u';')
            fCh = QChar();
    }
    // The raw character at the current position, spaces included: numbers and names are runs.
    void NextRaw()
    {
        ++fPos;
        fCh = fPos < fText.size() ? fText[fPos] : QChar();
        if (fCh == u';')
            fCh = QChar();
    }
    void SkipSpaces()
    {
        while (fCh == u' ')
            NextRaw();
    }
    Extended Fail()
    {
        fFailed = true;
        return NA;
    }

    Extended Expression()
    {
        Extended v = SimpleExpression();
        while (!fFailed && (fCh == u'+' || fCh == u'-')) {
            const TEOperator op = fCh == u'+' ? kAdd : kSub;
            Next();
            const Extended w = SimpleExpression();
            if (fFailed || !CalcBinary(op, v, w, v))
                return Fail();
        }
        return fFailed ? NA : v;
    }
    Extended SimpleExpression()
    {
        Extended v = Term();
        while (!fFailed && (fCh == u'*' || fCh == u'/')) {
            const TEOperator op = fCh == u'*' ? kMul : kDiv;
            Next();
            const Extended w = Term();
            if (fFailed || !CalcBinary(op, v, w, v))
                return Fail();
        }
        return fFailed ? NA : v;
    }
    // a ^ b ^ c is (a ^ b) ^ c.
    Extended Term()
    {
        Extended v = SignedFactor();
        while (!fFailed && fCh == u'^') {
            Next();
            const Extended w = SignedFactor();
            if (fFailed || !CalcPower(v, w, v))
                return Fail();
        }
        return fFailed ? NA : v;
    }
    // The minus binds tighter than "^": -2 ^ 2 is 4.
    Extended SignedFactor()
    {
        if (fCh == u'-') {
            Next();
            const Extended v = Factor();
            return fFailed ? NA : -v;
        }
        return Factor();
    }
    Extended Factor()
    {
        if (fFailed)
            return NA;
        // Brackets, signs and functions nest by recursion: a pasted text of thousands of them is an error at
        // the level it goes too deep, not the end of the stack.
        if (fDepth >= cMaxDepth)
            return Fail();
        const TDepth depth(fDepth);
        Extended v = NA;
        if (IsDigit(fCh)) {
            v = Number();
        } else if (fCh == u'(') {
            Next();
            v = Expression();
            if (fFailed)
                return NA;
            if (fCh != u')')
                return Fail();
            Next();
        } else if (IsMemNameStartChar(fCh)) {
            v = Name();
        } else {
            return Fail();
        }
        if (fFailed || !IsAvail(v) || std::fabs(v) > cCalcHuge)
            return Fail();
        return v;
    }
    // Digits, a "," or "." and digits, an "E" or "e", one further character and digits; either separator works.
    Extended Number()
    {
        const int start = fPos;
        auto digits = [this] {
            while (IsDigit(fCh))
                NextRaw();
        };
        digits();
        if (fCh == u',' || fCh == u'.') {
            NextRaw();
            digits();
        }
        if (fCh == u'E' || fCh == u'e') {
            NextRaw();
            if (!AtEnd())
                NextRaw();
            digits();
        }
        QString text = fText.mid(start, fPos - start);
        text.replace(u',', u'.');
        SkipSpaces();
        if (text.endsWith(u'.'))
            text += u'0';
        // A bare exponent letter or sign ("2E", "2E+") is no number.
        Extended v = 0;
        if (!ParseExtendedC(text.toStdString(), v) || !std::isfinite(v))
            return Fail();
        return v;
    }
    Extended Name()
    {
        const int start = fPos;
        while (IsMemNameChar(fCh))
            NextRaw();
        const QString name = fText.mid(start, fPos - start).toLower();
        SkipSpaces();
        const TEKey function = FunctionOfFormulaName(name);
        if (function != kNone) {
            const Extended x = Factor();
            Extended r = NA;
            if (fFailed || !CalcUnary(function, x, fContext.DEGMode, r))
                return Fail();
            return r;
        }
        const std::optional<Extended> value = fContext.Memory ? fContext.Memory(name) : std::nullopt;
        if (!value)
            return Fail();
        return *value;
    }

    static constexpr int cMaxDepth = 256;
    struct TDepth
    {
        explicit TDepth(int& Depth) : fDepth(Depth) { ++fDepth; }
        ~TDepth() { --fDepth; }
        TDepth(const TDepth&) = delete;
        TDepth& operator=(const TDepth&) = delete;
        int& fDepth;
    };

    const QString fText;
    const TFormulaContext& fContext;
    int fDepth = 0;
    int fPos = -1;
    QChar fCh;
    bool fFailed = false;
};

bool IsOperatorChar(QChar c) { return c == u'*' || c == u'/' || c == u'^'; }

// A "+" or "-" right after the exponent letter of a number: the run before the letter is digits and separators
// starting with a digit, and nothing of a name stands before it ("x2E-5" is the memory x2E minus 5).
bool IsExponentSign(const QString& s, int i)
{
    if (i < 2 || (s[i - 1] != u'E' && s[i - 1] != u'e'))
        return false;
    int j = i - 2;
    while (j >= 0 && (IsDigit(s[j]) || s[j] == u'.' || s[j] == u','))
        --j;
    if (j == i - 2 || !IsDigit(s[j + 1]))
        return false;
    return j < 0 || !IsMemNameChar(s[j]);
}

} // namespace

Extended CalcTerm(const QString& Term, int& ErrPos, const TFormulaContext& Context)
{
    ErrPos = 0;
    if (Term.isEmpty())
        return 0;
    QString text = Term;
    if (text.startsWith(u'.'))
        text.prepend(u'0');
    else if (text.startsWith(u'+'))
        text.remove(0, 1);
    TFormulaParser parser(text, Context);
    return parser.Evaluate(ErrPos);
}

QString ReFormatFormula(const QString& Text)
{
    QString s = Text;
    s.remove(u' ');
    QString out;
    out.reserve(s.size() * 2);
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsOperatorChar(c)) {
            out += u' ';
            out += c;
            out += u' ';
        } else if (c == u'+' || c == u'-') {
            const bool binary = i > 0 && s[i - 1] != u'(' && s[i - 1] != u'+' && s[i - 1] != u'-' &&
                                !IsOperatorChar(s[i - 1]) && !IsExponentSign(s, i);
            if (binary) {
                out += u' ';
                out += c;
                out += u' ';
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}
