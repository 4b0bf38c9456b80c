#include "foundation/text/StrFuncMarkup.h"

#include "foundation/decl/MxExceptions.h"

#include <QList>

namespace {

// Central European: Windows-1250 for 128-159, ISO 8859-2 for 160-255.
constexpr std::array<std::uint16_t, 128> cCentralEurope{
    0x20AC, 0x0020, 0x201A, 0x0020, 0x201E, 0x2026, 0x2020, 0x2021, 0x0020, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0020, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0020, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A,
    0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142,
    0x00B4, 0x013E, 0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Western: Windows-1252.
constexpr std::array<std::uint16_t, 128> cWestern{
    0x20AC, 0x0020, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x0020, 0x017D, 0x0020, 0x0020, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x0020, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

const std::array<std::uint16_t, 128>& CodePageTable(int CodePage)
{
    switch (CodePage) {
    case cCodePageCentralEurope:
        return cCentralEurope;
    case cCodePageWestern:
        return cWestern;
    default:
        throw EMxInternal(QStringLiteral("#SF001"));
    }
}

QString NumericReference(char32_t codePoint)
{
    return QStringLiteral("&#") + QString::number(static_cast<quint32>(codePoint)) + u';';
}

QString CapitalisedToken(const char* name)
{
    QString n = QString::fromLatin1(name);
    n[0] = n[0].toUpper();
    return n;
}

QString SymbolTokensOf(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const TGreekToken* hit = nullptr;
        bool capital = false;
        for (const TGreekToken& t : cGreekTokens)
            if (c == QChar(t.Small)) {
                hit = &t;
                break;
            }
        if (!hit)
            for (const TGreekToken& t : cGreekTokens)
                if (c == QChar(t.Capital)) {
                    hit = &t;
                    capital = true;
                    break;
                }
        if (!hit) {
            // Not a letter of the table: kept as it is rather than lost.
            out += c;
            continue;
        }
        out += u'<' + (capital ? CapitalisedToken(hit->Name) : QString::fromLatin1(hit->Name)) + u'>';
    }
    return out;
}

// Replaces each Symbol-font element (opening tag naming the Symbol font,
// the character with optional blanks around it, an end tag of EndTag) by Token.
void ReplaceSymbolElements(QString& s, QChar ch, QLatin1String endTag, const QString& token)
{
    const QString variants[] = {QString(ch), u' ' + QString(ch), u' ' + QString(ch) + u' ',
                                QString(ch) + u' '};
    for (const QString& v : variants) {
        const QString pattern = u'>' + v + u'<';
        qsizetype from = 0;
        for (;;) {
            const qsizetype p = s.indexOf(pattern, from);
            if (p < 0) break;
            const qsizetype open = s.lastIndexOf(u'<', p);
            const qsizetype nextTag = p + 1 + v.size();
            const qsizetype nextTagEnd = s.indexOf(u'>', nextTag);
            const bool isElement =
                open >= 0 && s.mid(open, p - open).contains(QLatin1String("symbol"), Qt::CaseInsensitive) &&
                nextTagEnd >= 0 && s.mid(nextTag, nextTagEnd - nextTag).contains(endTag, Qt::CaseInsensitive);
            if (isElement) {
                s.replace(open, nextTagEnd - open + 1, token);
                from = open + token.size();
            } else {
                from = p + 1;
            }
        }
    }
}

bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

} // namespace

const std::array<TGreekToken, 26> cGreekTokens{{
    {"alpha", u'a', u'A', u'\u03B1', u'\u0391'},
    {"beta", u'b', u'B', u'\u03B2', u'\u0392'},
    {"gamma", u'g', u'G', u'\u03B3', u'\u0393'},
    {"delta", u'd', u'D', u'\u03B4', u'\u0394'},
    {"epsilon", u'e', u'E', u'\u03B5', u'\u0395'},
    {"zeta", u'z', u'Z', u'\u03B6', u'\u0396'},
    {"eta", u'h', u'H', u'\u03B7', u'\u0397'},
    {"theta", u'J', u'Q', u'\u03D1', u'\u0398'},
    {"jota", u'i', u'I', u'\u03B9', u'\u0399'},
    {"kappa", u'k', u'K', u'\u03BA', u'\u039A'},
    {"lambda", u'l', u'L', u'\u03BB', u'\u039B'},
    {"my", u'm', u'M', u'\u03BC', u'\u039C'},
    {"ny", u'n', u'N', u'\u03BD', u'\u039D'},
    {"xi", u'x', u'X', u'\u03BE', u'\u039E'},
    {"omikron", u'o', u'O', u'\u03BF', u'\u039F'},
    {"pi", u'p', u'P', u'\u03C0', u'\u03A0'},
    {"rho", u'r', u'R', u'\u03C1', u'\u03A1'},
    {"sigma", u's', u'S', u'\u03C3', u'\u03A3'},
    {"tau", u't', u'T', u'\u03C4', u'\u03A4'},
    {"ypsilon", u'u', u'U', u'\u03C5', u'\u03A5'},
    {"phi", u'j', u'F', u'\u03D5', u'\u03A6'},
    {"chi", u'c', u'C', u'\u03C7', u'\u03A7'},
    {"psi", u'y', u'Y', u'\u03C8', u'\u03A8'},
    {"omega", u'w', u'W', u'\u03C9', u'\u03A9'},
    {"deg", u'\u00B0', u'\u00B0', u'\u00B0', u'\u00B0'},
    {"d", u'\u00B6', u'\u00B6', u'\u2202', u'\u2202'},
}};

const std::array<THtmlEntity, 101> cHtmlEntities{{
    {"&amp;", u"&"},         {"&nbsp;", u" "},        {"&quot;", u"\""},       {"&lt;", u"<"},
    {"&gt;", u">"},          {"&copy;", u"\u00A9"},   {"&reg;", u"\u00AE"},    {"&acute;", u"\u00B4"},
    {"&laquo;", u"\u00AB"},  {"&raquo;", u"\u00BB"},  {"&iexcl;", u"\u00A1"},  {"&iquest;", u"\u00BF"},
    {"&Agrave;", u"\u00C0"}, {"&Aacute;", u"\u00C1"}, {"&Acirc;", u"\u00C2"},  {"&Atilde;", u"\u00C3"},
    {"&Auml;", u"Ae"},       {"&Aring;", u"\u00C5"},  {"&AElig;", u"\u00C6"},  {"&agrave;", u"\u00E0"},
    {"&aacute;", u"\u00E1"}, {"&acirc;", u"\u00E2"},  {"&atilde;", u"\u00E3"}, {"&auml;", u"\u00E4"},
    {"&aring;", u"\u00E5"},  {"&aelig;", u"\u00E6"},  {"&Egrave;", u"\u00C8"}, {"&Eacute;", u"\u00C9"},
    {"&Ecirc;", u"\u00CA"},  {"&Euml;", u"\u00CB"},   {"&egrave;", u"\u00E8"}, {"&eacute;", u"\u00E9"},
    {"&ecirc;", u"\u00EA"},  {"&euml;", u"\u00EB"},   {"&Igrave;", u"\u00CC"}, {"&Iacute;", u"\u00CD"},
    {"&Icirc;", u"\u00CE"},  {"&Iuml;", u"\u00CF"},   {"&igrave;", u"\u00EC"}, {"&iacute;", u"\u00ED"},
    {"&icirc;", u"\u00EE"},  {"&iuml;", u"\u00EF"},   {"&Ograve;", u"\u00D2"}, {"&Oacute;", u"\u00D3"},
    {"&Ocirc;", u"\u00D4"},  {"&Ouml;", u"\u00D6"},   {"&Otilde;", u"\u00D5"}, {"&ograve;", u"\u00F2"},
    {"&oacute;", u"\u00F3"}, {"&ocirc;", u"\u00F4"},  {"&ouml;", u"\u00F6"},   {"&otilde;", u"\u00F5"},
    {"&Ugrave;", u"\u00D9"}, {"&Uacute;", u"\u00DA"}, {"&Ucirc;", u"\u00DB"},  {"&Uuml;", u"\u00DC"},
    {"&ugrave;", u"\u00F9"}, {"&uacute;", u"\u00FA"}, {"&ucirc;", u"\u00FB"},  {"&uuml;", u"\u00FC"},
    {"&Ccedil;", u"\u00C7"}, {"&ccedil;", u"\u00E7"}, {"&ETH;", u"\u00D0"},    {"&eth;", u"\u00F0"},
    {"&Ntilde;", u"\u00D1"}, {"&ntilde;", u"\u00F1"}, {"&Oslash;", u"\u00D8"}, {"&oslash;", u"\u00F8"},
    {"&Yacute;", u"\u00DD"}, {"&yacute;", u"\u00FD"}, {"&yuml;", u"\u00FF"},   {"&THORN;", u"\u00DE"},
    {"&thorn;", u"\u00FE"},  {"&szlig;", u"\u00DF"},  {"&sect;", u"\u00A7"},   {"&para;", u"\u00B6"},
    {"&micro;", u"\u00B5"},  {"&brvbar;", u"|"},      {"&plusmn;", u"\u00B1"}, {"&middot;", u"\u00B7"},
    {"&uml;", u"\u00A8"},    {"&cedil;", u"\u00B8"},  {"&ordf;", u"\u00AA"},   {"&ordm;", u"\u00BA"},
    {"&not;", u"\u00AC"},    {"&shy;", u"\u00AD"},    {"&macr;", u"\u00AF"},   {"&deg;", u"\u00B0"},
    {"&sup1;", u"\u00B9"},   {"&sup2;", u"\u00B2"},   {"&sup3;", u"\u00B3"},   {"&frac14;", u"\u00BC"},
    {"&frac12;", u"\u00BD"}, {"&frac34;", u"\u00BE"}, {"&times;", u"\u00D7"},  {"&divide;", u"\u00F7"},
    {"&cent;", u"\u00A2"},   {"&pound;", u"\u00A3"},  {"&curren;", u"\u00A4"}, {"&yen;", u"\u00A5"},
    {"&#916;", u"{Delta}"},
}};

std::uint16_t CodePageToUnicode(int CodePage, Byte ch)
{
    const auto& table = CodePageTable(CodePage);
    return ch < 128 ? ch : table[ch - 128];
}

QString CharToUnicode(Byte ch, int CodePage)
{
    if (ch < 128) return QString(QChar(ch));
    return NumericReference(CodePageToUnicode(CodePage, ch));
}

QString HTMLReplaceSpecChars(const QString& S, bool Decode, bool Greek, bool ClassStyle, int CodePage)
{
    if (S.isEmpty()) return S;
    const auto& table = CodePageTable(CodePage);
    QString r = S;
    if (Decode) {
        for (const std::uint16_t cp : table)
            // An undefined position would turn every "&#32;" into a stray character.
            if (cp != 32) r.replace(NumericReference(cp), QString(QChar(cp)));
        // "&amp;" last, so that an escaped entity ("&amp;lt;") is decoded once only.
        for (std::size_t i = 1; i < cHtmlEntities.size(); ++i)
            r.replace(QLatin1String(cHtmlEntities[i].Entity), QString::fromUtf16(cHtmlEntities[i].Text));
        r.replace(QLatin1String(cHtmlEntities[0].Entity), QString::fromUtf16(cHtmlEntities[0].Text));
    } else {
        QString out;
        out.reserve(r.size());
        for (const char32_t c : r.toUcs4()) {
            if (c < 128)
                out += QChar(static_cast<char16_t>(c));
            else
                out += NumericReference(c);
        }
        r = out;
    }
    if (Greek) r = ReplaceGreek(r, ClassStyle);
    return r;
}

QString HHCTitleReplaceSpecChars(const QString& S)
{
    QString r = S;
    for (const THtmlEntity& e : cHtmlEntities) {
        if (QLatin1String(e.Entity) == QLatin1String("&nbsp;")) continue;
        r.replace(QString::fromUtf16(e.Text), QLatin1String(e.Entity));
    }
    return r;
}

QString ReplaceGreek(const QString& S, bool ClassStyle)
{
    const QString open = ClassStyle ? QStringLiteral("<span class=\"Symbol\">")
                                    : QStringLiteral("<span style=\"font-family: Symbol,sans-serif\">");
    const QString close = QStringLiteral("</span>");
    QString r = S;
    for (const TGreekToken& t : cGreekTokens)
        r.replace(u'<' + QString::fromLatin1(t.Name) + u'>', open + QChar(t.Small) + close);
    for (const TGreekToken& t : cGreekTokens)
        r.replace(u'<' + CapitalisedToken(t.Name) + u'>', open + QChar(t.Capital) + close);
    return r;
}

QString HtmlToPlainGreek(const QString& S)
{
    QString r = S;
    for (const TGreekToken& t : cGreekTokens) {
        const QString small = u'{' + QString::fromLatin1(t.Name) + u'}';
        const QString capital = u'{' + CapitalisedToken(t.Name) + u'}';
        ReplaceSymbolElements(r, QChar(t.Small), QLatin1String("/span"), small);
        ReplaceSymbolElements(r, QChar(t.Small), QLatin1String("/font"), small);
        ReplaceSymbolElements(r, QChar(t.Capital), QLatin1String("/span"), capital);
        ReplaceSymbolElements(r, QChar(t.Capital), QLatin1String("/font"), capital);
    }
    return r;
}

QString DelHTMLTags(const QString& S)
{
    QString r = S;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = r.indexOf(u'<', pos);
        if (open < 0) break;
        // A ">" before the "<" is plain text, not the end of this tag.
        const qsizetype close = r.indexOf(u'>', open);
        if (close < 0) break;
        const bool symbol =
            r.mid(open, close - open + 1).contains(QLatin1String("symbol"), Qt::CaseInsensitive);
        r.remove(open, close - open + 1);
        pos = open;
        if (symbol) {
            qsizetype end = r.indexOf(u'<', open);
            if (end < 0) end = r.size();
            const QString tokens = SymbolTokensOf(r.mid(open, end - open));
            r.replace(open, end - open, tokens);
            pos = open + tokens.size();
        }
    }
    return r;
}

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The whole-number exponent that starts after the "^" at i: its sign and digits, empty when there is none
// (a fraction such as "^0.5" is not one).
QString ExponentAt(const QString& s, qsizetype i)
{
    qsizetype e = i + 1;
    if (e < s.size() && s[e] == u'-') ++e;
    const qsizetype digits = e;
    while (e < s.size() && IsAsciiDigit(s[e])) ++e;
    if (e == digits) return QString();
    if (e + 1 < s.size() && (s[e] == u'.' || s[e] == u',') && IsAsciiDigit(s[e + 1])) return QString();
    return s.mid(i + 1, e - i - 1);
}

template <class Render> QString ReplaceExponents(const QString& s, Render render)
{
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QString exponent = s[i] == u'^' ? ExponentAt(s, i) : QString();
        if (exponent.isEmpty()) {
            r += s[i];
            continue;
        }
        r += render(exponent);
        i += exponent.size();
    }
    return r;
}

} // namespace

QString MarkupExponentsAsUnicode(const QString& S)
{
    static const char16_t cSuperscripts[] = u"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
    if (!S.contains(u'^')) return S;
    return ReplaceExponents(S, [](const QString& exponent) {
        QString out;
        for (QChar c : exponent) out += c == u'-' ? QChar(u'\u207B') : QChar(cSuperscripts[c.digitValue()]);
        return out;
    });
}

QString MarkupAsUnicode(const QString& S)
{
    QString r = S;
    if (r.contains(u'<'))
        for (const TGreekToken& t : cGreekTokens) {
            r.replace(u'<' + QString::fromLatin1(t.Name) + u'>', QChar(t.SmallUnicode));
            r.replace(u'<' + CapitalisedToken(t.Name) + u'>', QChar(t.CapitalUnicode));
        }
    return MarkupExponentsAsUnicode(r);
}

QString MarkupExponentsAsHtml(const QString& S)
{
    if (!S.contains(u'^')) return S;
    return ReplaceExponents(S, [](const QString& exponent) { return QStringLiteral("<sup>") + exponent + QStringLiteral("</sup>"); });
}

QString MakeSimpleCaption(const QString& S)
{
    QString r;
    r.reserve(S.size());
    for (QChar c : S) {
        if (c == u'<' || c == u'>') {
            if (!r.isEmpty() && r.back() == u'(') continue;
            c = u' ';
        }
        if (c == u' ' && !r.isEmpty() && r.back() == u' ') continue;
        r += c;
    }
    qsizetype b = 0;
    qsizetype e = r.size();
    while (b < e && IsBlankOrControl(r.at(b))) ++b;
    while (e > b && IsBlankOrControl(r.at(e - 1))) --e;
    return r.mid(b, e - b);
}
