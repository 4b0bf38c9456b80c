#include "foundation/tables/TableFilter.h"

#include "foundation/numbers/FloatDecimal.h"

#include <QDate>
#include <QDateTime>
#include <charconv>
#include <cmath>

namespace {

// One value during evaluation; a text is either borrowed from the record or owned.
struct TFV
{
    enum K : std::uint8_t
    {
        Null,
        Bool,
        Num,
        Text
    };
    K k = Null;
    bool b = false;
    Extended n = 0;
    const QString* ps = nullptr;
    QString own;

    const QString& Str() const { return ps ? *ps : own; }
    static TFV MakeBool(bool v)
    {
        TFV r;
        r.k = Bool;
        r.b = v;
        return r;
    }
    static TFV MakeNum(Extended v)
    {
        TFV r;
        r.k = Num;
        r.n = v;
        return r;
    }
    static TFV MakeText(QString v)
    {
        TFV r;
        r.k = Text;
        r.own = std::move(v);
        return r;
    }
};

enum class TCmp : std::uint8_t
{
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge
};

bool ParseNumber(const QString& s, Extended& v)
{
    const QString t = s.trimmed();
    return !t.isEmpty() && ParseExtendedC(t.toStdString(), v);
}

bool ParseBool(const QString& s, bool& v)
{
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")) {
        v = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0")) {
        v = false;
        return true;
    }
    return false;
}

// Dates in filters: ISO ("2024-05-31", "2024-05-31 12:30:00") or German ("31.05.2024"); days since
// 1899-12-30.
bool ParseDate(const QString& s, Extended& v)
{
    const QString t = s.trimmed();
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime::fromString(t, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (!dt.isValid()) {
        QDate d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid()) return false;
        dt = QDateTime(d, QTime(0, 0));
    }
    const QDate base(1899, 12, 30);
    const qint64 days = base.daysTo(dt.date());
    v = Extended(days) + Extended(dt.time().msecsSinceStartOfDay()) / 86400000.0L;
    return true;
}

bool LikeSame(QChar t, QChar p, Qt::CaseSensitivity cs)
{
    return p == u'_' || (cs == Qt::CaseSensitive ? t == p : t.toCaseFolded() == p.toCaseFolded());
}

// "%" matches any run, "_" one character. Only the last "%" is ever resumed:
// a later "%" can absorb whatever an earlier one would, so the matching takes
// at most text length times pattern length steps, never exponential time.
bool LikeMatch(const QString& text, const QString& pat, Qt::CaseSensitivity cs)
{
    qsizetype ti = 0, pi = 0;
    qsizetype resumePat = -1, resumeText = 0;
    while (ti < text.size()) {
        if (pi < pat.size() && pat[pi] == u'%') {
            resumePat = ++pi;
            resumeText = ti;
        } else if (pi < pat.size() && LikeSame(text[ti], pat[pi], cs)) {
            ++ti;
            ++pi;
        } else if (resumePat >= 0) {
            pi = resumePat;
            ti = ++resumeText;
        } else {
            return false;
        }
    }
    while (pi < pat.size() && pat[pi] == u'%') ++pi;
    return pi == pat.size();
}

} // namespace

struct TFilterExpression::TNode
{
    virtual ~TNode() = default;
    virtual TFV Eval(const IFilterRecord& r, TFilterOptions o) const = 0;
};

namespace {

using TNode = TFilterExpression::TNode;
using PNode = std::unique_ptr<TNode>;

struct TLiteral : TNode
{
    TFV V;
    TFV Eval(const IFilterRecord&, TFilterOptions) const override { return V; }
};

struct TFieldRef : TNode
{
    TFilterField F;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        const TFieldValue& v = r.FieldValue(F.Index);
        TFV out;
        if (auto p = std::get_if<QString>(&v.V)) {
            out.k = TFV::Text;
            out.ps = p;
        } else if (auto b = std::get_if<bool>(&v.V)) {
            out.k = TFV::Bool;
            out.b = *b;
        } else if (v.IsNumber()) {
            out.k = TFV::Num;
            out.n = v.ToExtended();
        } else if (v.IsNull() && (o & foNullAsZero)) {
            if (IsTextType(F.Type))
                out.k = TFV::Text;
            else if (F.Type == ftBoolean)
                out.k = TFV::Bool;
            else if (IsNumericType(F.Type))
                out.k = TFV::Num;
        }
        return out;
    }
};

int CompareText(const QString& a, const QString& b, TFilterOptions o)
{
    return QString::compare(a, b, (o & foCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool Apply(TCmp op, int c)
{
    switch (op) {
    case TCmp::Eq:
        return c == 0;
    case TCmp::Ne:
        return c != 0;
    case TCmp::Lt:
        return c < 0;
    case TCmp::Le:
        return c <= 0;
    case TCmp::Gt:
        return c > 0;
    case TCmp::Ge:
        return c >= 0;
    }
    return false;
}

// A comparison of two values; null when either is null. A text meets a number or a Boolean as one when it
// reads as one, otherwise the comparison is false.
TFV CompareValues(TCmp op, const TFV& a, const TFV& b, TFilterOptions o)
{
    if (a.k == TFV::Null || b.k == TFV::Null) return {};
    int c = 0;
    if (a.k == TFV::Text && b.k == TFV::Text) {
        c = CompareText(a.Str(), b.Str(), o);
    } else if (a.k == TFV::Text || b.k == TFV::Text) {
        const TFV& t = a.k == TFV::Text ? a : b;
        const TFV& other = a.k == TFV::Text ? b : a;
        Extended tn = 0;
        bool tb = false;
        Extended x = 0, y = 0;
        if (other.k == TFV::Bool && ParseBool(t.Str(), tb)) {
            x = a.k == TFV::Text ? Extended(tb) : Extended(a.b);
            y = b.k == TFV::Text ? Extended(tb) : Extended(b.b);
        } else if (other.k == TFV::Num && ParseNumber(t.Str(), tn)) {
            x = a.k == TFV::Text ? tn : a.n;
            y = b.k == TFV::Text ? tn : b.n;
        } else {
            return TFV::MakeBool(false);
        }
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        const Extended x = a.k == TFV::Bool ? Extended(a.b) : a.n;
        const Extended y = b.k == TFV::Bool ? Extended(b.b) : b.n;
        if (std::isnan(x) || std::isnan(y)) return TFV::MakeBool(op == TCmp::Ne);
        c = x < y ? -1 : (x > y ? 1 : 0);
    }
    return TFV::MakeBool(Apply(op, c));
}

struct TCompare : TNode
{
    TCmp Op;
    PNode L, R;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        const TFV a = L->Eval(r, o);
        if (a.k == TFV::Null) return {};
        return CompareValues(Op, a, R->Eval(r, o), o);
    }
};

bool Truth(const TFV& v, bool& known)
{
    known = true;
    switch (v.k) {
    case TFV::Bool:
        return v.b;
    case TFV::Num:
        return v.n != 0;
    case TFV::Text: {
        bool b = false;
        if (ParseBool(v.Str(), b)) return b;
        known = false;
        return false;
    }
    case TFV::Null:
        break;
    }
    known = false;
    return false;
}

struct TLogic : TNode
{
    bool IsAnd;
    PNode L, R;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        bool ka = false, kb = false;
        const bool a = Truth(L->Eval(r, o), ka);
        if (IsAnd && ka && !a) return TFV::MakeBool(false);
        if (!IsAnd && ka && a) return TFV::MakeBool(true);
        const bool b = Truth(R->Eval(r, o), kb);
        if (IsAnd && kb && !b) return TFV::MakeBool(false);
        if (!IsAnd && kb && b) return TFV::MakeBool(true);
        if (ka && kb) return TFV::MakeBool(IsAnd ? (a && b) : (a || b));
        return {};
    }
};

struct TNot : TNode
{
    PNode C;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        bool k = false;
        const bool v = Truth(C->Eval(r, o), k);
        return k ? TFV::MakeBool(!v) : TFV();
    }
};

struct TIsNull : TNode
{
    PNode C;
    bool Negate = false;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        // The raw cell decides, whatever foNullAsZero says.
        const bool isNull = C->Eval(r, o & ~foNullAsZero).k == TFV::Null;
        return TFV::MakeBool(Negate ? !isNull : isNull);
    }
};

struct TIn : TNode
{
    PNode C;
    std::vector<PNode> Items;
    bool Negate = false;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        const TFV v = C->Eval(r, o);
        if (v.k == TFV::Null) return {};
        for (const auto& item : Items) {
            const TFV hit = CompareValues(TCmp::Eq, v, item->Eval(r, o), o);
            if (hit.k == TFV::Bool && hit.b) return TFV::MakeBool(!Negate);
        }
        return TFV::MakeBool(Negate);
    }
};

struct TLike : TNode
{
    PNode C, P;
    bool Negate = false;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        const TFV a = C->Eval(r, o);
        const TFV p = P->Eval(r, o);
        if (a.k != TFV::Text || p.k != TFV::Text) return {};
        const bool m = LikeMatch(a.Str(), p.Str(),
                                 (o & foCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return TFV::MakeBool(Negate ? !m : m);
    }
};

struct TArith : TNode
{
    QChar Op;
    PNode L, R;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        const TFV a = L->Eval(r, o);
        const TFV b = R->Eval(r, o);
        if (a.k == TFV::Null || b.k == TFV::Null) return {};
        if (Op == u'+' && a.k == TFV::Text && b.k == TFV::Text) return TFV::MakeText(a.Str() + b.Str());
        Extended x = a.n, y = b.n;
        if (a.k == TFV::Text && !ParseNumber(a.Str(), x)) return {};
        if (b.k == TFV::Text && !ParseNumber(b.Str(), y)) return {};
        if (a.k == TFV::Bool) x = a.b;
        if (b.k == TFV::Bool) y = b.b;
        switch (Op.unicode()) {
        case u'+':
            return TFV::MakeNum(x + y);
        case u'-':
            return TFV::MakeNum(x - y);
        case u'*':
            return TFV::MakeNum(x * y);
        default:
            return y == 0 ? TFV() : TFV::MakeNum(x / y);
        }
    }
};

struct TNegate : TNode
{
    PNode C;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        TFV v = C->Eval(r, o);
        if (v.k != TFV::Num) return {};
        v.n = -v.n;
        return v;
    }
};

struct TFunc : TNode
{
    int Kind; // 0 upper, 1 lower, 2 trim
    PNode C;
    TFV Eval(const IFilterRecord& r, TFilterOptions o) const override
    {
        const TFV v = C->Eval(r, o);
        if (v.k != TFV::Text) return v;
        switch (Kind) {
        case 0:
            return TFV::MakeText(v.Str().toUpper());
        case 1:
            return TFV::MakeText(v.Str().toLower());
        default:
            return TFV::MakeText(v.Str().trimmed());
        }
    }
};

enum class TTok : std::uint8_t
{
    End,
    Ident,
    Field,
    Str,
    Num,
    Op,
    LPar,
    RPar,
    Comma
};

struct TToken
{
    TTok Kind = TTok::End;
    QString Text;
    qsizetype Pos = 0;
};

} // namespace

class TFilterParser
{
public:
    TFilterParser(const QString& text, const TFieldResolver& resolver) : FText(text), FResolver(resolver)
    {
        Advance();
    }

    std::unique_ptr<TFilterExpression> Run()
    {
        std::unique_ptr<TFilterExpression> e(new TFilterExpression);
        FExpr = e.get();
        e->FRoot = ParseOr();
        if (FTok.Kind != TTok::End) Fail(QStringLiteral("Unerwartetes Zeichen"));
        return e;
    }

private:
    [[noreturn]] void Fail(const QString& what) const
    {
        throw EFilterError(QStringLiteral("Filterausdruck fehlerhaft (%1 an Position %2): %3")
                               .arg(what)
                               .arg(FTok.Pos + 1)
                               .arg(FText));
    }

    bool IsKeyword(const char* kw) const
    {
        return FTok.Kind == TTok::Ident && FTok.Text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    void Advance()
    {
        while (FPos < FText.size() && FText[FPos].isSpace()) ++FPos;
        FTok = TToken();
        FTok.Pos = FPos;
        if (FPos >= FText.size()) return;
        const QChar c = FText[FPos];
        if (c == u'\'' || c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString s;
            ++FPos;
            for (;;) {
                if (FPos >= FText.size()) Fail(QStringLiteral("Nicht abgeschlossener Text"));
                if (FText[FPos] == close) {
                    if (FPos + 1 < FText.size() && FText[FPos + 1] == close) {
                        s += close;
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                s += FText[FPos++];
            }
            FTok.Kind = c == u'\'' ? TTok::Str : TTok::Field;
            FTok.Text = s;
            return;
        }
        if (c.isDigit() || (c == u'.' && FPos + 1 < FText.size() && FText[FPos + 1].isDigit())) {
            const qsizetype start = FPos;
            while (FPos < FText.size() && (FText[FPos].isDigit() || FText[FPos] == u'.')) ++FPos;
            if (FPos < FText.size() && (FText[FPos] == u'e' || FText[FPos] == u'E')) {
                qsizetype p = FPos + 1;
                if (p < FText.size() && (FText[p] == u'+' || FText[p] == u'-')) ++p;
                if (p < FText.size() && FText[p].isDigit()) {
                    FPos = p;
                    while (FPos < FText.size() && FText[FPos].isDigit()) ++FPos;
                }
            }
            FTok.Kind = TTok::Num;
            FTok.Text = FText.mid(start, FPos - start);
            return;
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype start = FPos;
            while (FPos < FText.size() && (FText[FPos].isLetterOrNumber() || FText[FPos] == u'_')) ++FPos;
            FTok.Kind = TTok::Ident;
            FTok.Text = FText.mid(start, FPos - start);
            return;
        }
        ++FPos;
        switch (c.unicode()) {
        case u'(':
            FTok.Kind = TTok::LPar;
            return;
        case u')':
            FTok.Kind = TTok::RPar;
            return;
        case u',':
            FTok.Kind = TTok::Comma;
            return;
        case u'<':
        case u'>':
        case u'!':
            FTok.Kind = TTok::Op;
            FTok.Text = c;
            if (FPos < FText.size() && (FText[FPos] == u'=' || (c == u'<' && FText[FPos] == u'>')))
                FTok.Text += FText[FPos++];
            if (FTok.Text == QLatin1String("!")) Fail(QStringLiteral("Unbekannter Operator"));
            return;
        case u'=':
        case u'+':
        case u'-':
        case u'*':
        case u'/':
            FTok.Kind = TTok::Op;
            FTok.Text = c;
            return;
        default:
            FPos = FTok.Pos;
            Fail(QStringLiteral("Unbekanntes Zeichen"));
        }
    }

    // Nesting beyond any sensible filter is refused before the stack runs out.
    struct TDepth
    {
        TFilterParser& P;
        explicit TDepth(TFilterParser& p) : P(p)
        {
            if (++P.FDepth > 256) P.Fail(QStringLiteral("Zu tief geschachtelt"));
        }
        ~TDepth() { --P.FDepth; }
    };

    // A chain of operators nests as deeply as it is long.
    void CountNode()
    {
        if (++FNodes > 4096) Fail(QStringLiteral("Zu viele Operatoren"));
    }

    PNode ParseOr()
    {
        TDepth depth(*this);
        PNode l = ParseAnd();
        while (IsKeyword("or")) {
            Advance();
            CountNode();
            auto n = std::make_unique<TLogic>();
            n->IsAnd = false;
            n->L = std::move(l);
            n->R = ParseAnd();
            l = std::move(n);
        }
        return l;
    }

    PNode ParseAnd()
    {
        PNode l = ParseNot();
        while (IsKeyword("and")) {
            Advance();
            CountNode();
            auto n = std::make_unique<TLogic>();
            n->IsAnd = true;
            n->L = std::move(l);
            n->R = ParseNot();
            l = std::move(n);
        }
        return l;
    }

    PNode ParseNot()
    {
        TDepth depth(*this);
        if (IsKeyword("not")) {
            Advance();
            auto n = std::make_unique<TNot>();
            n->C = ParseNot();
            return n;
        }
        return ParsePredicate();
    }

    // A text literal compared with a typed field is read as a value of the field's type.
    void Coerce(const TNode* fieldSide, PNode& other)
    {
        auto f = dynamic_cast<const TFieldRef*>(fieldSide);
        auto lit = dynamic_cast<TLiteral*>(other.get());
        if (!f || !lit) return;
        const TFieldType t = f->F.Type;
        if (lit->V.k == TFV::Text) {
            const QString s = lit->V.Str();
            if (IsTextType(t)) return;
            Extended n = 0;
            bool b = false;
            if (t == ftBoolean) {
                if (!ParseBool(s, b)) Fail(QStringLiteral("Typkonflikt"));
                lit->V = TFV::MakeBool(b);
            } else if (t == ftDate || t == ftTime || t == ftDateTime) {
                if (!ParseNumber(s, n) && !ParseDate(s, n)) Fail(QStringLiteral("Typkonflikt"));
                lit->V = TFV::MakeNum(n);
            } else if (IsNumericType(t)) {
                if (!ParseNumber(s, n)) Fail(QStringLiteral("Typkonflikt"));
                lit->V = TFV::MakeNum(n);
            }
        }
        // A double field compares with the literal as the field would store it.
        if (lit->V.k == TFV::Num && t != ftExtended && IsFloatType(t)) lit->V.n = Extended(double(lit->V.n));
    }

    PNode MakeCompare(TCmp op, PNode l, PNode r)
    {
        auto n = std::make_unique<TCompare>();
        n->Op = op;
        Coerce(l.get(), r);
        Coerce(r.get(), l);
        n->L = std::move(l);
        n->R = std::move(r);
        return n;
    }

    PNode ParsePredicate()
    {
        PNode l = ParseAdditive();
        if (FTok.Kind == TTok::Op) {
            static const struct
            {
                const char* text;
                TCmp op;
            } ops[] = {{"=", TCmp::Eq},  {"<>", TCmp::Ne}, {"!=", TCmp::Ne}, {"<", TCmp::Lt},
                       {"<=", TCmp::Le}, {">", TCmp::Gt},  {">=", TCmp::Ge}};
            for (const auto& o : ops) {
                if (FTok.Text == QLatin1String(o.text)) {
                    Advance();
                    PNode r = ParseAdditive();
                    return MakeCompare(o.op, std::move(l), std::move(r));
                }
            }
            return l;
        }
        if (IsKeyword("is")) {
            Advance();
            auto n = std::make_unique<TIsNull>();
            if (IsKeyword("not")) {
                n->Negate = true;
                Advance();
            }
            if (!IsKeyword("null")) Fail(QStringLiteral("NULL erwartet"));
            Advance();
            n->C = std::move(l);
            return n;
        }
        bool negate = false;
        if (IsKeyword("not")) {
            negate = true;
            Advance();
            if (!IsKeyword("in") && !IsKeyword("like")) Fail(QStringLiteral("IN oder LIKE erwartet"));
        }
        if (IsKeyword("in")) {
            Advance();
            auto n = std::make_unique<TIn>();
            n->Negate = negate;
            if (FTok.Kind != TTok::LPar) Fail(QStringLiteral("( erwartet"));
            Advance();
            for (;;) {
                PNode item = ParseAdditive();
                Coerce(l.get(), item);
                n->Items.push_back(std::move(item));
                if (FTok.Kind == TTok::Comma) {
                    Advance();
                    continue;
                }
                if (FTok.Kind != TTok::RPar) Fail(QStringLiteral(") erwartet"));
                Advance();
                break;
            }
            n->C = std::move(l);
            return n;
        }
        if (IsKeyword("like")) {
            Advance();
            auto n = std::make_unique<TLike>();
            n->Negate = negate;
            n->C = std::move(l);
            n->P = ParseAdditive();
            return n;
        }
        return l;
    }

    PNode ParseAdditive()
    {
        PNode l = ParseTerm();
        while (FTok.Kind == TTok::Op &&
               (FTok.Text == QLatin1String("+") || FTok.Text == QLatin1String("-"))) {
            CountNode();
            auto n = std::make_unique<TArith>();
            n->Op = FTok.Text[0];
            Advance();
            n->L = std::move(l);
            n->R = ParseTerm();
            l = std::move(n);
        }
        return l;
    }

    PNode ParseTerm()
    {
        PNode l = ParseUnary();
        while (FTok.Kind == TTok::Op &&
               (FTok.Text == QLatin1String("*") || FTok.Text == QLatin1String("/"))) {
            CountNode();
            auto n = std::make_unique<TArith>();
            n->Op = FTok.Text[0];
            Advance();
            n->L = std::move(l);
            n->R = ParseUnary();
            l = std::move(n);
        }
        return l;
    }

    PNode ParseUnary()
    {
        TDepth depth(*this);
        if (FTok.Kind == TTok::Op && FTok.Text == QLatin1String("-")) {
            Advance();
            auto n = std::make_unique<TNegate>();
            n->C = ParseUnary();
            return n;
        }
        if (FTok.Kind == TTok::Op && FTok.Text == QLatin1String("+")) {
            Advance();
            return ParseUnary();
        }
        return ParsePrimary();
    }

    PNode FieldNode(const QString& name)
    {
        auto f = std::make_unique<TFieldRef>();
        if (!FResolver || !FResolver(name, f->F)) Fail(QStringLiteral("Feld '%1' nicht gefunden").arg(name));
        FExpr->FFields.push_back(f->F.Index);
        Advance();
        return f;
    }

    PNode ParsePrimary()
    {
        switch (FTok.Kind) {
        case TTok::Num: {
            auto n = std::make_unique<TLiteral>();
            Extended v = 0;
            if (!ParseNumber(FTok.Text, v)) Fail(QStringLiteral("Ungültige Zahl"));
            n->V = TFV::MakeNum(v);
            Advance();
            return n;
        }
        case TTok::Str: {
            auto n = std::make_unique<TLiteral>();
            n->V = TFV::MakeText(FTok.Text);
            Advance();
            return n;
        }
        case TTok::Field:
            return FieldNode(FTok.Text);
        case TTok::LPar: {
            Advance();
            PNode e = ParseOr();
            if (FTok.Kind != TTok::RPar) Fail(QStringLiteral(") erwartet"));
            Advance();
            return e;
        }
        case TTok::Ident: {
            if (IsKeyword("null")) {
                Advance();
                return std::make_unique<TLiteral>();
            }
            if (IsKeyword("true") || IsKeyword("false")) {
                auto n = std::make_unique<TLiteral>();
                n->V = TFV::MakeBool(IsKeyword("true"));
                Advance();
                return n;
            }
            static const char* funcs[] = {"upper", "lower", "trim"};
            for (int k = 0; k < 3; ++k) {
                if (IsKeyword(funcs[k]) && PeekIsLPar()) {
                    Advance();
                    Advance();
                    auto n = std::make_unique<TFunc>();
                    n->Kind = k;
                    n->C = ParseOr();
                    if (FTok.Kind != TTok::RPar) Fail(QStringLiteral(") erwartet"));
                    Advance();
                    return n;
                }
            }
            return FieldNode(FTok.Text);
        }
        default:
            Fail(QStringLiteral("Operand erwartet"));
        }
    }

    bool PeekIsLPar() const
    {
        qsizetype p = FPos;
        while (p < FText.size() && FText[p].isSpace()) ++p;
        return p < FText.size() && FText[p] == u'(';
    }

    const QString& FText;
    const TFieldResolver& FResolver;
    qsizetype FPos = 0;
    TToken FTok;
    TFilterExpression* FExpr = nullptr;
    int FDepth = 0;
    int FNodes = 0;
};

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(const QString& text,
                                                            const TFieldResolver& resolver)
{
    TFilterParser p(text, resolver);
    return p.Run();
}

TFilterExpression::~TFilterExpression() = default;

bool TFilterExpression::Matches(const IFilterRecord& record, TFilterOptions options) const
{
    if (!FRoot) return true;
    bool known = false;
    const bool v = Truth(FRoot->Eval(record, options), known);
    return known && v;
}

QString FilterFieldName(const QString& field)
{
    bool plain = !field.isEmpty() && (field[0].isLetter() || field[0] == u'_');
    for (QChar c : field)
        if (!c.isLetterOrNumber() && c != u'_') plain = false;
    static const char* keywords[] = {"and", "or", "not", "is", "null", "in", "like", "true", "false"};
    for (const char* k : keywords)
        if (field.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) plain = false;
    if (plain) return field;
    QString s = field;
    s.replace(u']', QLatin1String("]]"));
    return u'[' + s + u']';
}

namespace {

// The evaluator reads a number literal as an Extended: the shortest text that reads back to the same Extended,
// so that a condition on a stored double or Extended matches exactly that value.
QString NumberLiteral(Extended value)
{
    if (!std::isfinite(value)) return NumberText(value);
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

} // namespace

QString FilterLiteral(const TFieldValue& value)
{
    if (value.IsNull()) return QStringLiteral("NULL");
    if (auto p = std::get_if<qint64>(&value.V)) return QString::number(*p);
    if (auto p = std::get_if<double>(&value.V)) return NumberLiteral(*p);
    if (auto p = std::get_if<Extended>(&value.V)) return NumberLiteral(*p);
    if (auto p = std::get_if<bool>(&value.V)) return *p ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    QString s;
    if (auto p = std::get_if<QString>(&value.V))
        s = *p;
    else if (auto p = std::get_if<QByteArray>(&value.V))
        s = QString::fromUtf8(*p);
    s.replace(u'\'', QLatin1String("''"));
    return u'\'' + s + u'\'';
}

QString FilterIsNull(const QString& field, bool isNull)
{
    return FilterFieldName(field) + (isNull ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL"));
}

QString FilterCondition(const QString& field, TFilterOp op, const TFieldValue& value)
{
    if (value.IsNull() && (op == TFilterOp::Equal || op == TFilterOp::NotEqual))
        return FilterIsNull(field, op == TFilterOp::Equal);
    static const char* ops[] = {" = ", " <> ", " < ", " <= ", " > ", " >= ", " LIKE "};
    return FilterFieldName(field) + QLatin1String(ops[int(op)]) + FilterLiteral(value);
}
