/*
 * Evaluates a template condition given as text to true or false, by recursive descent with a
 * single token of lookahead. Control runs from OrExpr down through AndExpr, NotExpr, BracketExpr
 * and Comparison to the arithmetic levels and Operand, and values come back up. The arithmetic
 * levels pass their values as strings, which Num turns into numbers where needed and Fmt turns
 * back. Each level expects its first token already read and leaves the first one it did not use in
 * FToken. A Fault throws TAbort, which Run turns into false with a message in FError.
 */
#include "output/export/TemplateCondition.h"

#include "foundation/numbers/FloatDecimal.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"

#include <QFileInfo>
#include <QStringList>
#include <cmath>

namespace {

// Compare switches on the index in this list, so the order must match its cases.
const QStringList cComparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                  QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};

// The values index cFunctions, so both must keep the same order: fnRoot is 0 and "root" stands
// first.
enum TFunction
{
    fnRoot,
    fnSin,
    fnCos,
    fnTan,
    fnArcSin,
    fnArcCos,
    fnArcTan,
    fnSinh,
    fnCosh,
    fnTanh,
    fnArSinh,
    fnArCosh,
    fnArTanh,
    fnLog,
    fnTen,
    fnLn,
    fnExp,
    fnRcp,
    fnSqr,
    fnCube,
    fnSqrt,
    fnCubeRoot,
    fnAbs,
    fnSgn,
    fnInt,
    fnRound
};

const QStringList cFunctions = {
    QStringLiteral("root"),   QStringLiteral("sin"),      QStringLiteral("cos"),    QStringLiteral("tan"),
    QStringLiteral("arcsin"), QStringLiteral("arccos"),   QStringLiteral("arctan"), QStringLiteral("sinh"),
    QStringLiteral("cosh"),   QStringLiteral("tanh"),     QStringLiteral("arsinh"), QStringLiteral("arcosh"),
    QStringLiteral("artanh"), QStringLiteral("log"),      QStringLiteral("ten"),    QStringLiteral("ln"),
    QStringLiteral("exp"),    QStringLiteral("rcp"),      QStringLiteral("sqr"),    QStringLiteral("cube"),
    QStringLiteral("sqrt"),   QStringLiteral("cuberoot"), QStringLiteral("abs"),    QStringLiteral("sgn"),
    QStringLiteral("int"),    QStringLiteral("round")};

// Ends the evaluation; the condition is then false.
struct TAbort
{
    QString Reason;
};

Extended Num(const QString& text)
{
    // NA as the fallback marks text that is no number; callers test for it with IsNA or IsAvail.
    return MyStrToFloat(text, NA);
}

QString Fmt(Extended v)
{
    const QString sep = LocaleDecimalSeparator();
    // at(0) on an empty string would be out of range, hence the fallback to a point.
    return FloatToStrGeneral(v, 15, sep.isEmpty() ? QChar(u'.') : sep.at(0));
}

// A double function of x, NA outside its domain.
Extended Apply(int fn, Extended X)
{
    const double x = static_cast<double>(X);
    switch (fn) {
    case fnSin:
        return std::sin(x);
    case fnCos:
        return std::cos(x);
    case fnTan:
        return NAIfInvalid(std::tan(x));
    case fnArcSin:
        // Tested first because std::asin returns NaN outside -1 to 1.
        return x < -1 || x > 1 ? NA : std::asin(x);
    case fnArcCos:
        return x < -1 || x > 1 ? NA : std::acos(x);
    case fnArcTan:
        return std::atan(x);
    case fnSinh:
        return NAIfInvalid(std::sinh(x));
    case fnCosh:
        return NAIfInvalid(std::cosh(x));
    case fnTanh:
        return std::tanh(x);
    case fnArSinh:
        return std::asinh(x);
    case fnArCosh:
        return x < 1 ? NA : std::acosh(x);
    case fnArTanh:
        return x <= -1 || x >= 1 ? NA : std::atanh(x);
    case fnLog:
        return XLog10(X);
    case fnTen:
        return XPow(10, X);
    case fnLn:
        return XLn(X);
    case fnExp:
        return XExp(X);
    case fnRcp:
        return XDiv(1, X);
    case fnSqr:
        return NAIfInvalid(X * X);
    case fnCube:
        return NAIfInvalid(X * X * X);
    case fnSqrt:
        return XSqrt(X);
    case fnCubeRoot:
        return std::cbrt(x);
    case fnAbs:
        return std::fabs(X);
    case fnSgn:
        return Sgn(X);
    case fnInt:
        return std::trunc(X);
    case fnRound:
        // In the default rounding mode halves go to the even neighbour, so 2.5 gives 2 and 3.5
        // gives 4.
        return std::fabs(X) < 9.2e18L ? std::nearbyint(X) : NA;
    // fnRoot needs two arguments and is worked out in Function, so it has no case here.
    default:
        return NA;
    }
}

// Serves one evaluation: Run does not reset FPos, and the text, source and error are held by
// reference and must outlive the parser.
class TConditionParser
{
public:
    TConditionParser(const QString& text, ITemplateConditionSource& source, TConditionError& error)
        : FText(text), FSource(source), FError(error)
    {}

    bool Run()
    {
        FError = TConditionError();
        try {
            NextToken();
            return OrExpr();
        } catch (const TAbort& abort) {
            // Keeps a message already recorded, such as a missing bracket or the nesting limit
            // with its position.
            if (FError.Empty()) FError.Text = abort.Reason;
            return false;
        } catch (const std::exception& e) {
            if (FError.Empty()) FError.Text = QString::fromUtf8(e.what());
            return false;
        }
    }

private:
    // ---- tokens
    void NextToken()
    {
        const qsizetype n = FText.size();
        while (FPos < n &&
               (FText[FPos] == u' ' || FText[FPos] == u'\t' || FText[FPos] == u'\n' || FText[FPos] == u'\r'))
            ++FPos;
        // Counts from 1, so in a = 1 the equals sign is at 3.
        FTokenPos = static_cast<int>(FPos) + 1;
        FLiteral = false;
        FToken.clear();
        FRaw.clear();
        if (FPos >= n) {
            FEnd = true;
            return;
        }
        FEnd = false;
        const qsizetype start = FPos;
        const QChar c = FText[FPos];
        if (c == u'"') {
            const qsizetype close = FText.indexOf(u'"', FPos + 1);
            const qsizetype stop = close < 0 ? n : close + 1;
            // For "ab" at the start of the text the closing quote is at index 3, which gives two
            // characters from index 1. An unclosed literal runs to the end of the text.
            FToken = FText.mid(FPos + 1, (close < 0 ? n : close) - FPos - 1);
            FRaw = FToken;
            // Keeps a quoted "and" or "=" from being taken as a keyword or operator.
            FLiteral = true;
            FPos = stop;
            return;
        }
        if (c.isLetter() || c == u'_') {
            while (FPos < n && (FText[FPos].isLetterOrNumber() || FText[FPos] == u'_')) ++FPos;
        } else if (c.isDigit()) {
            while (FPos < n && (FText[FPos].isDigit() || QStringLiteral(".,+-Ee").contains(FText[FPos])))
                ++FPos;
            // A comma that ends the run separates arguments: Round(2.5, 1).
            while (FPos > start + 1 && FText[FPos - 1] == u',') --FPos;
        } else if (c == u'<' || c == u'=' || c == u'>') {
            while (FPos < n && (FText[FPos] == u'<' || FText[FPos] == u'=' || FText[FPos] == u'>')) ++FPos;
        } else {
            ++FPos;
        }
        FRaw = FText.mid(start, FPos - start);
        FToken = FRaw.toLower();
    }

    // The word must be given in lower case, as FToken is.
    bool Is(const char* word) const { return !FLiteral && !FEnd && FToken == QLatin1String(word); }

    void RecordMissingBracket()
    {
        // Only the first missing bracket is kept. Nothing is thrown; once the flag is set,
        // Junction and NotExpr answer false on entry without reading on.
        if (!FSyntaxError) {
            FSyntaxError = true;
            FError.Position = FTokenPos;
            FError.Text = Translate("\")\" erwartet.");
        }
    }

    // A closing bracket, or the end of the text in its place.
    void CloseBracket()
    {
        if (Is(")"))
            NextToken();
        else if (!FEnd)
            RecordMissingBracket();
    }

    // A fault ends the evaluation, except in a branch that is read but not evaluated.
    void Fault(const QString& reason)
    {
        // Returns normally while FSkip is above 0, so the caller must still supply a value after
        // the call.
        if (!FSkip) throw TAbort{reason};
    }

    // Counts open brackets and argument lists for the life of a scope, which bounds the recursion.
    struct TDepth
    {
        explicit TDepth(TConditionParser& p) : P(p)
        {
            if (++P.FDepth > cMaxConditionDepth) {
                P.FError.Position = P.FTokenPos;
                P.FError.Text = Translate("Die Bedingung ist zu tief geschachtelt.");
                // Thrown directly and not through Fault, because a skipped branch recurses just as
                // deeply.
                throw TAbort{P.FError.Text};
            }
        }
        ~TDepth() { --P.FDepth; }
        TConditionParser& P;
    };

    // ---- boolean levels
    // Operands joined by "or" or "and". Once the value is decided the rest is
    // still read, so that what follows stands where it was written, but not evaluated.
    bool Junction(bool (TConditionParser::*operand)(), const char* word, bool decided)
    {
        if (FSyntaxError) return false;
        bool result = (this->*operand)();
        while (Is(word)) {
            NextToken();
            if (result == decided) {
                // A counter and not a flag, since a skipped operand can hold junctions that skip
                // in turn. In 1 or odd outside a loop, odd is read, its Fault does not throw, and
                // the result stays true.
                ++FSkip;
                (this->*operand)();
                --FSkip;
            } else {
                result = (this->*operand)();
            }
        }
        return result;
    }

    // The word "or" binds loosest: 1 or 0 and 0 reads as 1 or (0 and 0), which is true.
    bool OrExpr() { return Junction(&TConditionParser::AndExpr, "or", true); }
    bool AndExpr() { return Junction(&TConditionParser::NotExpr, "and", false); }

    bool NotExpr()
    {
        if (FSyntaxError) return false;
        if (Is("not")) {
            NextToken();
            // BracketExpr takes in a whole comparison, so not 1 = 2 negates the comparison and is
            // true.
            return !BracketExpr();
        }
        return BracketExpr();
    }

    bool BracketExpr()
    {
        // A bracket met here holds a whole condition; one met further down, in Operand, holds only
        // a Sum.
        if (!Is("(")) return Comparison();
        TDepth depth(*this);
        NextToken();
        const bool result = OrExpr();
        CloseBracket();
        return result;
    }

    bool Comparison()
    {
        const QString a = Sum();
        // A literal or the end of the text is no operator; with -1 the value alone is the
        // condition.
        const int op = FLiteral || FEnd ? -1 : static_cast<int>(cComparisons.indexOf(FToken));
        if (op < 0) {
            const Extended v = Num(a);
            if (IsNA(v)) {
                Fault(QStringLiteral("'%1' is no number").arg(a));
                return false;
            }
            // Written as a negation so that NaN, for which the comparison is false, is refused
            // too.
            if (!(std::fabs(v) < 9.2e18L)) {
                Fault(QStringLiteral("'%1' cannot be rounded").arg(a));
                return false;
            }
            // Rounded before the test, so 0.4 counts as false and 0.6 as true.
            return std::nearbyint(v) != 0;
        }
        NextToken();
        const QString b = Sum();
        return Compare(a, b, op);
    }

    static bool Compare(const QString& a, const QString& b, int op)
    {
        const Extended x = Num(a);
        const Extended y = Num(b);
        // Both sides must be numeric to be compared as numbers, as in 9 < 10; otherwise both are
        // compared as text.
        if (IsAvail(x) && IsAvail(y)) {
            switch (op) {
            case 0:
                return EQ(x, y, 10);
            case 1:
                return NE(x, y, 10);
            case 2:
                return LT(x, y, 10);
            case 3:
                return GT(x, y, 10);
            case 4:
                return LE(x, y, 10);
            default:
                return GE(x, y, 10);
            }
        }
        const int c = AnsiCompare(a, b, false);
        switch (op) {
        case 0:
            return c == 0;
        case 1:
            return c != 0;
        case 2:
            return c < 0;
        case 3:
            return c > 0;
        case 4:
            return c <= 0;
        default:
            return c >= 0;
        }
    }

    // ---- arithmetic levels
    // Operands joined by either of two operators, from the left.
    QString Chain(QString (TConditionParser::*operand)(), const char* op1, const char* op2)
    {
        QString a = (this->*operand)();
        while (Is(op1) || Is(op2)) {
            // Taken before NextToken overwrites FToken. Each result becomes the next left operand:
            // 8 - 3 - 2 goes to 5 - 2 and then to 3.
            const QChar op = FToken[0];
            NextToken();
            a = ProcessOp(a, op, (this->*operand)());
        }
        return a;
    }

    // Sum calls Product and Product calls Power, which sets the precedence: 2 + 3 * 4 adds 2 to
    // 12.
    QString Sum() { return Chain(&TConditionParser::Product, "+", "-"); }
    QString Product() { return Chain(&TConditionParser::Power, "*", "/"); }

    // Works from the left, so 2 ^ 3 ^ 2 is 8 ^ 2, or 64. The sign binds tighter than the power, so
    // -2 ^ 2 is 4.
    QString Power()
    {
        QString a = Signed();
        while (Is("^")) {
            NextToken();
            a = ProcessOp(a, u'^', Signed());
        }
        return a;
    }

    QString ProcessOp(const QString& a, QChar op, const QString& b)
    {
        const Extended x = Num(a);
        const Extended y = Num(b);
        // Text operands are joined with the operator kept between them: "AB" + "C" gives AB+C.
        if (IsNA(x) || IsNA(y)) return a + op + b;
        Extended r = NA;
        switch (op.unicode()) {
        case u'+':
            r = NAIfInvalid(x + y);
            break;
        case u'-':
            r = NAIfInvalid(x - y);
            break;
        case u'*':
            r = NAIfInvalid(x * y);
            break;
        case u'/':
            r = XDiv(x, y);
            break;
        default:
            r = XPow(x, y);
            break;
        }
        if (IsNA(r)) {
            Fault(QStringLiteral("%1 %2 %3 has no value").arg(a, QString(op), b));
            // Reached only in a skipped branch, where the value is not used.
            return QString();
        }
        return Fmt(r);
    }

    QString Signed()
    {
        if (!Is("-")) return Operand();
        NextToken();
        const QString s = Operand();
        const Extended v = Num(s);
        // Text cannot be negated and gets the minus sign in front: -"AB" gives -AB.
        return IsAvail(v) ? Fmt(-v) : u'-' + s;
    }

    TMxFile* Document()
    {
        TMxFile* doc = FSource.ConditionDocument();
        // Callers see a null document only in a skipped branch, as Fault throws otherwise.
        if (!doc) Fault(QStringLiteral("no calculation"));
        return doc;
    }

    // Single tokens in parentheses, taken as written.
    QStringList TokenArguments()
    {
        QStringList args;
        if (!Is("(")) return args;
        NextToken();
        if (!Is(")") && !FEnd) {
            // FRaw keeps the case of names, which FToken has lost.
            args << FRaw;
            NextToken();
            while (Is(",")) {
                NextToken();
                // A text that ends after a comma adds no empty argument.
                if (FEnd) break;
                args << FRaw;
                NextToken();
            }
        }
        CloseBracket();
        return args;
    }

    QList<QString> SumArguments()
    {
        QList<QString> args;
        if (!Is("(")) return args;
        // Arguments are full sums and can hold further calls, so they count towards the nesting
        // limit.
        TDepth depth(*this);
        NextToken();
        if (!Is(")") && !FEnd) {
            args << Sum();
            while (Is(",")) {
                NextToken();
                args << Sum();
            }
        }
        CloseBracket();
        return args;
    }

    QString Function(int fn)
    {
        const QList<QString> args = SumArguments();
        // A missing argument gives an empty string without a Fault; a computation that ends in NA
        // raises one.
        if (args.isEmpty()) return QString();
        const Extended x = Num(args[0]);
        const bool two = args.size() >= 2;
        const Extended y = two ? Num(args[1]) : NA;
        Extended r = NA;
        if (fn == fnRoot) {
            if (!two) return QString();
            // The root is a power with the reciprocal exponent: root(8, 3) is 8 ^ (1/3), or 2.
            r = XPow(x, XDiv(1, y));
        } else if (fn == fnRound && two) {
            // The range is checked before the cast to Byte, which could not hold a negative or
            // very large count.
            if (IsNA(x) || IsNA(y) || y < 0 || y >= 30) return QString();
            r = RoundSignificant(x, static_cast<Byte>(std::nearbyint(y)));
        } else {
            if (two) return QString();
            if (IsNA(x)) return QString();
            r = Apply(fn, x);
        }
        if (IsNA(r)) {
            Fault(QStringLiteral("%1(%2) has no value").arg(cFunctions[fn], args.join(u',')));
            return QString();
        }
        return Fmt(r);
    }

    QString Operand()
    {
        // At the end of the text FToken is empty, and FToken[0] below would be out of range.
        if (FEnd) return QString();
        // Must come before FToken[0] as well, since the literal "" has an empty FToken.
        if (FLiteral) {
            const QString s = FToken;
            NextToken();
            return s;
        }
        if (FToken[0].isDigit()) {
            const QString s = FRaw;
            NextToken();
            return s;
        }
        if (Is("(")) {
            TDepth depth(*this);
            NextToken();
            const QString s = Sum();
            CloseBracket();
            return s;
        }
        if (Is("odd") || Is("even")) {
            const bool odd = Is("odd");
            // Read past the word before asking the source, so that a skipped branch goes on at the
            // next token.
            NextToken();
            int pos = 0;
            if (!FSource.InnermostLoopPosition(pos)) {
                Fault(QStringLiteral("no open loop"));
                return QString();
            }
            // At position 3, odd gives 1 and even gives 0.
            return (pos % 2 != 0) == odd ? QStringLiteral("1") : QStringLiteral("0");
        }
        if (Is("fullfilename") || Is("filename") || Is("filepath")) {
            const QString which = FToken;
            NextToken();
            TMxFile* doc = Document();
            if (!doc) return QString();
            // For /data/a.b, fullfilename gives the whole name, filename gives a.b and filepath
            // gives /data/ with its closing slash.
            const QFileInfo info(doc->FileName());
            if (which == QLatin1String("fullfilename")) return doc->FileName();
            if (which == QLatin1String("filename")) return info.fileName();
            return doc->FileName().isEmpty() ? QString() : info.path() + u'/';
        }
        if (Is("param") || Is("addparam") || Is("hasvalue")) {
            const QString which = FToken;
            NextToken();
            return DataOperand(which, TokenArguments());
        }
        // The index found is the TFunction value. An unknown word yields an empty string and stays
        // the current token.
        const int fn = static_cast<int>(cFunctions.indexOf(FToken));
        if (fn >= 0) {
            NextToken();
            return Function(fn);
        }
        return QString();
    }

    QString DataOperand(const QString& which, const QStringList& args)
    {
        const bool param = which == QLatin1String("param");
        // Only param names an attribute after the parameter, so it needs two arguments and the
        // others one.
        if (args.size() < (param ? 2 : 1)) return QString();
        TMxFile* doc = Document();
        if (!doc) return QString();
        const bool add = which == QLatin1String("addparam");
        TLumBinaryTag* tag = add ? doc->AddParameterTag(args[0]) : doc->ParameterTag(args[0]);
        // Answered before the null check below, because a parameter that does not exist is a plain
        // 0 here and no fault. Text made only of blanks counts as no value.
        if (which == QLatin1String("hasvalue"))
            return tag && !doc->AttributeAsString(tag, QStringLiteral("Text"), QString()).trimmed().isEmpty()
                       ? QStringLiteral("1")
                       : QStringLiteral("0");
        if (!tag) {
            Fault(QStringLiteral("no parameter %1").arg(args[0]));
            return QString();
        }
        if (param) return doc->AttributeAsString(tag, args[1], QString());
        // Additional-data fields store their value as "Data".
        const QString text = QStringLiteral("Text");
        return doc->AttributeAsString(tag, doc->AttributeExists(tag, text) ? text : QStringLiteral("Data"),
                                      QString());
    }

    const QString& FText;
    ITemplateConditionSource& FSource;
    TConditionError& FError;
    qsizetype FPos = 0;
    int FTokenPos = 1;
    QString FToken; // lower case, except a literal's value
    QString FRaw;   // as written
    bool FLiteral = false;
    bool FEnd = false;
    bool FSyntaxError = false;
    // Number of enclosing operands that are read but not evaluated; Fault throws only at 0.
    int FSkip = 0;
    int FDepth = 0;
};

} // namespace

// The error is cleared at the start of Run, so the caller can pass the same object again.
bool ParseCondition(const QString& text, ITemplateConditionSource& source, TConditionError& error)
{
    return TConditionParser(text, source, error).Run();
}
