/*
 * Pins down the text conversions for fonts, captions and HTML: font descriptions, Greek tokens and
 * exponents, code page characters, entities, and a small tag parser. Most checks compare a literal
 * input with a literal result; where two functions are meant to undo each other, the test sends a
 * value through both and expects it back. Greek letters appear in several forms, as tokens such as
 * <alpha>, as spans in the Symbol font, as {alpha} and as Unicode, and the tests fix which
 * function turns one into another. Malformed input is covered as well, since some functions raise
 * on it and others leave it as it stands.
 */
#include "foundation/decl/MxExceptions.h"
#include "foundation/text/MxFont.h"
#include "foundation/text/StrFuncHtml.h"
#include "foundation/text/StrFuncMarkup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes the literals as UTF-8, so the umlauts and signs in the expected texts come out right
// whatever the local encoding is.
QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(FontText, WritesAndReadsBackTheFontText)
{
    TMxFont f;
    f.Name = S("Tahoma");
    f.Size = 8;
    f.Color = clWindowText;
    f.Style = FontStyleBit(fsBold) | FontStyleBit(fsItalic);
    // The colour is written without its "cl" prefix, and the style words are German; they are part
    // of the format that StrToFont reads back.
    EXPECT_EQ(FontToStr(f), S("Tahoma (8) [WindowText], Stil: fett, kursiv"));

    // Starts with a different name, size and colour, so equality shows that each of them was
    // really overwritten.
    TMxFont g;
    g.Name = S("Arial");
    g.Size = 12;
    g.Color = clRed;
    StrToFont(&g, FontToStr(f));
    EXPECT_EQ(g, f);

    TMxFont all;
    all.Name = S("Courier New");
    all.Size = -10; // a height-derived size is written as its magnitude
    // A colour without a name is written as "$" and eight hex digits.
    all.Color = 0x123456;
    all.Style =
        FontStyleBit(fsBold) | FontStyleBit(fsItalic) | FontStyleBit(fsUnderline) | FontStyleBit(fsStrikeOut);
    const QString text = FontToStr(all);
    EXPECT_EQ(text, S("Courier New (10) [$00123456], Stil: fett, kursiv, unterstrichen, durchgestrichen"));
    TMxFont back;
    StrToFont(&back, text);
    EXPECT_EQ(back.Name, all.Name);
    // The sign of the size is lost on writing, so -10 comes back as 10. That is why the fields are
    // compared one by one and not the whole font.
    EXPECT_EQ(back.Size, 10);
    EXPECT_EQ(back.Color, all.Color);
    EXPECT_EQ(back.Style, all.Style);
}

TEST(FontText, PartialTextsSetOnlyWhatTheyHold)
{
    TMxFont f;
    f.Name = S("Arial");
    f.Size = 9;
    f.Color = clBlue;
    f.Style = FontStyleBit(fsUnderline);

    TMxFont a = f;
    // No size and no colour in the text, so 9 and blue stay. A "Stil:" part replaces the style as
    // a whole: underline is gone and only italic is left.
    StrToFont(&a, S("Verdana, Stil: kursiv"));
    EXPECT_EQ(a.Name, S("Verdana"));
    EXPECT_EQ(a.Size, 9);
    EXPECT_EQ(a.Color, clBlue);
    EXPECT_EQ(a.Style, FontStyleBit(fsItalic));

    TMxFont b = f;
    // A colour may also be a signed decimal number: -16777208 is $FF000008 in 32 bits, the value
    // of clWindowText.
    StrToFont(&b, S("Times [-16777208]"));
    EXPECT_EQ(b.Name, S("Times"));
    EXPECT_EQ(b.Color, clWindowText);
    EXPECT_EQ(b.Style, FontStyleBit(fsUnderline)); // no "Stil": style kept

    TMxFont c = f;
    // Empty or blank brackets count as not given, not as an error, so size and colour are kept.
    StrToFont(&c, S("Symbol ( ) []"));
    EXPECT_EQ(c.Name, S("Symbol"));
    EXPECT_EQ(c.Size, 9);
    EXPECT_EQ(c.Color, clBlue);

    // A null font is accepted and the text has no effect.
    EXPECT_NO_THROW(StrToFont(nullptr, S("Tahoma (8) [Red], Stil: fett")));
}

TEST(FontText, BadSizeOrColourRaises)
{
    TMxFont f;
    // Brackets with content that cannot be read raise, unlike the empty ones above.
    EXPECT_THROW(StrToFont(&f, S("Tahoma (acht) [Red], Stil: ")), EMxException);
    EXPECT_THROW(StrToFont(&f, S("Tahoma (8) [Rosarot], Stil: ")), EMxException);
    EXPECT_THROW(StringToColor(S("$12G4")), EMxException);
    EXPECT_EQ(StringToColor(S("clwindowtext")), clWindowText);
    EXPECT_EQ(StringToColor(S("$FF000008")), clWindowText);
    // Here the "cl" prefix is kept, while FontToStr drops it; StringToColor ignores case, and
    // StrToFont takes the short form.
    EXPECT_EQ(ColorToString(clNone), S("clNone"));
}

TEST(CaptionMarkup, TokensBecomeSymbolSpans)
{
    // True marks the letter with the Symbol class, false with an inline font style. A capital
    // first letter in the token picks the capital, so <Alpha> becomes "A".
    EXPECT_EQ(ReplaceGreek(S("<alpha> und <Alpha>"), true),
              S("<span class=\"Symbol\">a</span> und <span class=\"Symbol\">A</span>"));
    EXPECT_EQ(ReplaceGreek(S("T [<deg>C]"), false),
              S("T [<span style=\"font-family: Symbol,sans-serif\">°</span>C]"));
    // Script theta and open phi; case matters; <d> is not a prefix of <deg>.
    EXPECT_EQ(
        ReplaceGreek(S("<theta><phi><Phi><d><D><ALPHA>"), true),
        S("<span class=\"Symbol\">J</span><span class=\"Symbol\">j</span><span class=\"Symbol\">F</span>"
          "<span class=\"Symbol\">¶</span><span class=\"Symbol\">¶</span><ALPHA>"));
}

TEST(CaptionMarkup, SymbolSpansBackToTokens)
{
    // Every token through ReplaceGreek and DelHTMLTags comes back, small and capital.
    for (const TGreekToken& t : cGreekTokens) {
        QString name = QString::fromLatin1(t.Name);
        QString cap = name;
        cap[0] = cap[0].toUpper();
        const QString expectedCap = t.Small == t.Capital ? name : cap; // ° and ¶ have one form
        // For alpha the text "<alpha> <Alpha>" returns unchanged. For deg it is "<deg> <Deg>", and
        // both come back as <deg>, because the small and capital form are the same and the capital
        // cannot be recovered.
        const QString text = u'<' + name + QStringLiteral("> <") + cap + u'>';
        EXPECT_EQ(DelHTMLTags(ReplaceGreek(text, true)),
                  u'<' + name + QStringLiteral("> <") + expectedCap + u'>')
            << t.Name;
    }
    // One span may hold several letters; each becomes a token of its own, so "ab" gives
    // <alpha><beta>. Other tags simply vanish.
    EXPECT_EQ(DelHTMLTags(S("<p>Winkel <span class=\"Symbol\">ab</span> gross</p>")),
              S("Winkel <alpha><beta> gross"));
    // A ">" that closes no tag is ordinary text, and a "<" that is never closed stays too, so no
    // text is lost at the end.
    EXPECT_EQ(DelHTMLTags(S("a > b <b>fett</b>")), S("a > b fett"));
    EXPECT_EQ(DelHTMLTags(S("offen <b")), S("offen <b"));
}

TEST(CaptionMarkup, UnicodeFormsOfTheTokens)
{
    // The Greek letters are the small and capital of one letter, in alphabetical
    // order (the table follows the Greek alphabet, but for the variant forms of
    // theta and phi, which the Symbol font draws).
    for (const TGreekToken& t : cGreekTokens) {
        const QString name = QString::fromLatin1(t.Name);
        // These two are signs, not Greek letters, so neither the script nor the upper and lower
        // case pairing applies to them.
        if (name == QLatin1String("deg") || name == QLatin1String("d")) continue;
        EXPECT_EQ(QChar(t.CapitalUnicode).script(), QChar::Script_Greek) << t.Name;
        // Their capitals are ordinary, but the small forms are variants: lowering U+0398 gives
        // U+03B8, while the table holds U+03D1.
        if (name == QLatin1String("theta") || name == QLatin1String("phi")) continue;
        EXPECT_EQ(QChar(t.CapitalUnicode).toLower(), QChar(t.SmallUnicode)) << t.Name;
    }
    auto token = [](const char* name) {
        for (const TGreekToken& t : cGreekTokens)
            if (QLatin1String(t.Name) == QLatin1String(name)) return t;
        // An unknown name yields an empty token, so the comparison fails with a message instead of
        // reading past the table.
        return TGreekToken{};
    };
    EXPECT_EQ(token("alpha").SmallUnicode, u'\u03B1');
    EXPECT_EQ(token("omega").CapitalUnicode, u'\u03A9');
    EXPECT_EQ(token("theta").SmallUnicode, u'\u03D1') << "the script theta, not U+03B8";
    EXPECT_EQ(token("theta").CapitalUnicode, u'\u0398');
    EXPECT_EQ(token("phi").SmallUnicode, u'\u03D5') << "the stroked phi, not U+03C6";
    EXPECT_EQ(token("jota").CapitalUnicode, u'\u0399');
    EXPECT_EQ(token("deg").SmallUnicode, u'\u00B0');
    EXPECT_EQ(token("d").CapitalUnicode, u'\u2202');
}

TEST(CaptionMarkup, PlainTextShowsTheLettersAndTheExponents)
{
    // Written as UTF-16 with escapes, so that similar looking signs can be told apart by their
    // numbers. Signs and digits are raised one by one: "s^-1" gives U+207B and U+00B9, "m^10"
    // gives U+00B9 and U+2070.
    const struct
    {
        const char16_t* Markup;
        const char16_t* Plain;
    } cases[] = {
        {u"<deg>C", u"\u00B0C"},
        {u"m^3/h", u"m\u00B3/h"},
        {u"kcal/(m^2 h <deg>C)", u"kcal/(m\u00B2 h \u00B0C)"},
        {u"<Delta>p in <rho>", u"\u0394p in \u03C1"},
        {u"mm^2/s^-1 and m^10", u"mm\u00B2/s\u207B\u00B9 and m\u00B9\u2070"},
        // Not a whole number, or no number at all: the "^" is the text's own.
        {u"psi^0.5", u"psi^0.5"},
        {u"x^y, x^ and x^-", u"x^y, x^ and x^-"},
        // Not a token.
        {u"A&B <\"x\">", u"A&B <\"x\">"},
    };
    for (const auto& c : cases) {
        const QString markup = QString::fromUtf16(c.Markup);
        EXPECT_EQ(MarkupAsUnicode(markup), QString::fromUtf16(c.Plain)) << markup.toStdString();
    }
    // The two exponent functions leave Greek tokens alone, and the HTML form applies the same
    // whole number rule, so "psi^0.5" stays.
    EXPECT_EQ(MarkupExponentsAsUnicode(S("m^3 <deg>C")), QString::fromUtf16(u"m\u00B3 <deg>C"));
    EXPECT_EQ(MarkupExponentsAsHtml(S("m^3/h, psi^0.5")), S("m<sup>3</sup>/h, psi^0.5"));
}

TEST(CaptionMarkup, HtmlToPlainGreekNamesTheLetters)
{
    EXPECT_EQ(HtmlToPlainGreek(S("x <span class=\"Symbol\">a</span> y")), S("x {alpha} y"));
    // The tag and attribute form of an older FONT element is recognised in capitals as well, and
    // blanks around the letter are dropped.
    EXPECT_EQ(HtmlToPlainGreek(S("<FONT face=\"Symbol\"> W </FONT>")), S("{Omega}"));
    EXPECT_EQ(HtmlToPlainGreek(S("<span style=\"font-family: Symbol,sans-serif\">°</span>C")), S("{deg}C"));
    EXPECT_EQ(HtmlToPlainGreek(ReplaceGreek(S("<Delta>p / <rho>"), false)), S("{Delta}p / {rho}"));
    // Not the Symbol font: left alone.
    EXPECT_EQ(HtmlToPlainGreek(S("<span class=\"bold\">a</span>")), S("<span class=\"bold\">a</span>"));
}

TEST(CaptionMarkup, SimpleCaption)
{
    EXPECT_EQ(MakeSimpleCaption(S("Winkel <alpha> gesamt")), S("Winkel alpha gesamt"));
    // The closing bracket of a token leaves a blank, hence "(alpha )". Blanks and tabs at the ends
    // are trimmed, which is why "<deg>" gives "deg" with nothing after it.
    EXPECT_EQ(MakeSimpleCaption(S("  (<alpha>) \t")), S("(alpha )"));
    EXPECT_EQ(MakeSimpleCaption(S("<deg>")), S("deg"));
}

TEST(CodePages, TablesOfBothCodePages)
{
    // CodePage is the index 0 or 1 that the functions take. A CodePoint of 32 marks a position
    // without a character, and a byte below 128 maps to itself.
    struct Case
    {
        int CodePage;
        Byte Ch;
        std::uint16_t CodePoint;
    };
    const Case cases[] = {
        {1, 0x80, 0x20AC}, {1, 0x81, 32},     {1, 0x8D, 32},     {1, 0x8F, 32},     {1, 0x90, 32},
        {1, 0x9D, 32},     {1, 0x9F, 0x0178}, {1, 0xA0, 0x00A0}, {1, 0xE4, 0x00E4}, {1, 0xFF, 0x00FF},
        {0, 0x80, 0x20AC}, {0, 0x81, 32},     {0, 0x83, 32},     {0, 0x88, 32},     {0, 0x90, 32},
        {0, 0x98, 32},     {0, 0x8A, 0x0160}, {0, 0x9F, 0x017A}, {0, 0xA1, 0x0104}, {0, 0xA5, 0x013D},
        {0, 0xE8, 0x010D}, {0, 0xFF, 0x02D9}, {0, 0x41, 0x41},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePageToUnicode(c.CodePage, c.Ch), c.CodePoint) << c.CodePage << " " << int(c.Ch);

    // Undefined positions are the only blanks: 5 in each code page.
    for (int cp : {0, 1}) {
        int blanks = 0;
        // Starts at 128 because in the lower half 32 is the real blank and would be counted too.
        for (int b = 128; b < 256; ++b) blanks += CodePageToUnicode(cp, static_cast<Byte>(b)) == 32;
        EXPECT_EQ(blanks, 5) << cp;
    }
    EXPECT_EQ(CharToUnicode('a', 1), S("a"));
    // ASCII comes back as the character itself, the upper half as a decimal reference: 0xE4 is
    // 228. An index other than the known ones, such as 2, raises.
    EXPECT_EQ(CharToUnicode(0xE4, 1), S("&#228;"));
    EXPECT_EQ(CharToUnicode(0x9A, 0), S("&#353;"));
    EXPECT_THROW(CharToUnicode(0xE4, 2), EMxInternal);
}

TEST(HtmlSpecialChars, EncodeAndDecode)
{
    // With the first flag false the text is encoded. Tags, quotes and existing entities stay, so
    // finished HTML can be passed in without being escaped twice.
    EXPECT_EQ(HTMLReplaceSpecChars(S("ä <b>&amp;</b> \"x\""), false, false, false, 1),
              S("&#228; <b>&amp;</b> \"x\""));
    EXPECT_EQ(HTMLReplaceSpecChars(S("&#228; und &auml;"), true, false, false, 1), S("ä und ä"));
    // Characters outside the code page are encoded as well, so the result is plain ASCII.
    EXPECT_EQ(HTMLReplaceSpecChars(S("€ Δ"), false, false, false, 1), S("&#8364; &#916;"));
    EXPECT_EQ(HTMLReplaceSpecChars(QString(), true, true, true, 1), QString());

    // Code page 0: a reference of that page's upper half is decoded, one of
    // another page stays a reference.
    EXPECT_EQ(HTMLReplaceSpecChars(S("&#269; &#198;"), true, false, false, 0), S("č &#198;"));
    EXPECT_EQ(HTMLReplaceSpecChars(S("&#269; &#198;"), true, false, false, 1), S("&#269; Æ"));

    // Encode then decode gives the text back for every character of the code page.
    for (int cp : {0, 1}) {
        QString all;
        for (int b = 128; b < 256; ++b)
            if (const auto u = CodePageToUnicode(cp, static_cast<Byte>(b)); u != 32) all += QChar(u);
        EXPECT_EQ(
            HTMLReplaceSpecChars(HTMLReplaceSpecChars(all, false, false, false, cp), true, false, false, cp),
            all)
            << cp;
    }
}

TEST(HtmlSpecialChars, EntityTableSpecialRows)
{
    // Some rows do not give the character itself: &Auml; turns into the two letters "Ae", and the
    // reference for the capital delta into {Delta}.
    EXPECT_EQ(HTMLReplaceSpecChars(S("&Auml;rger &aelig; &#916;p &nbsp;|"), true, false, false, 1),
              S("Aerger æ {Delta}p  |"));
    // Escaped entities are decoded once only.
    EXPECT_EQ(HTMLReplaceSpecChars(S("&amp;lt; &amp;amp; &amp;#228;"), true, false, false, 1),
              S("&lt; &amp; &#228;"));
    // An undefined position holds a blank; its reference is not decoded.
    EXPECT_EQ(HTMLReplaceSpecChars(S("a&#32;b"), true, false, false, 1), S("a&#32;b"));
    // Greek afterwards, in either direction.
    EXPECT_EQ(HTMLReplaceSpecChars(S("&deg; <alpha>"), true, true, true, 1),
              S("° <span class=\"Symbol\">a</span>"));
}

TEST(HtmlSpecialChars, HelpContentsTitles)
{
    // A title is plain text, so "&" and "<" are escaped here, unlike in HTMLReplaceSpecChars,
    // which takes them for markup.
    EXPECT_EQ(HHCTitleReplaceSpecChars(S("A & B < C")), S("A &amp; B &lt; C"));
    // Reverses the special rows of decoding: "Ae" becomes &Auml; again, and {Delta} the reference
    // &#916;.
    EXPECT_EQ(HHCTitleReplaceSpecChars(S("Aenderung")), S("&Auml;nderung"));
    EXPECT_EQ(HHCTitleReplaceSpecChars(S("Maß {Delta} ä")), S("Ma&szlig; &#916; &auml;"));
    EXPECT_EQ(HHCTitleReplaceSpecChars(S("a b")), S("a b")); // blanks stay blanks
}

TEST(HtmlTools, SmallElements)
{
    EXPECT_EQ(CreateHtmlDiv(S("x"), S("c")), S("<div class=\"c\">x</div>"));
    EXPECT_EQ(CreateHtmlSpan(S("x"), S("c")), S("<span class=\"c\">x</span>"));
    EXPECT_EQ(CreateHtmlLink(S("a.htm"), S("A")), S("<a href=\"a.htm\">A</a>"));
    // Without a caption the address itself is shown, so the link never ends up without visible
    // text.
    EXPECT_EQ(CreateHtmlLink(S("a.htm"), QString()), S("<a href=\"a.htm\">a.htm</a>"));
    EXPECT_EQ(HTMLTrimComments(S("a<!-- 1 -->b<!--2-->c")), S("abc"));
    // A comment that is never closed stays in the text instead of swallowing the rest.
    EXPECT_EQ(HTMLTrimComments(S("a<!-- 1 -->b<!-- offen")), S("ab<!-- offen"));
}

TEST(HtmlTools, DecryptHtmlToken)
{
    QString name;
    QStringList names;
    QStringList values;
    // Starts as true so that the first call has to set it to false. The same variables serve all
    // calls, so each call must replace what the one before left in them.
    bool endTag = true;
    QStringList errors;
    // Tag and attribute names come back in lower case, values keep their case and inner blanks,
    // and blanks after "<" or before ">" do not matter.
    DecryptHTMLToken(S("< P  Class=\"Banner\" id=\"x y\" >"), name, names, endTag, &errors, values);
    EXPECT_EQ(name, S("p"));
    EXPECT_FALSE(endTag);
    EXPECT_EQ(names, QStringList({S("class"), S("id")}));
    EXPECT_EQ(values, QStringList({S("Banner"), S("x y")}));
    EXPECT_TRUE(errors.isEmpty());

    DecryptHTMLToken(S("</Span>"), name, names, endTag, &errors, values);
    EXPECT_EQ(name, S("span"));
    EXPECT_TRUE(endTag);
    EXPECT_TRUE(errors.isEmpty());

    DecryptHTMLToken(S("<a href=x.htm>"), name, names, endTag, &errors, values);
    EXPECT_EQ(name, S("a"));
    // One fault adds three lines: message, token and position. The position counts from 1, so 9 is
    // the "x" where a quote was expected. Further messages may follow, hence "at least".
    ASSERT_GE(errors.size(), 3);
    EXPECT_EQ(errors[0], S("ERROR: Parsing: \" expected!"));
    EXPECT_EQ(errors[1], S("       String: <a href=x.htm>"));
    EXPECT_EQ(errors[2], S("       Position: 9"));
    // Names and values are read in pairs by index, so the lists must have the same length even
    // after an error.
    EXPECT_EQ(names.size(), values.size());

    // The error list is optional, and neither an empty token nor a value without its closing quote
    // may raise.
    EXPECT_NO_THROW(DecryptHTMLToken(S(""), name, names, endTag, nullptr, values));
    EXPECT_NO_THROW(DecryptHTMLToken(S("<a b=\"open"), name, names, endTag, nullptr, values));
}

TEST(HtmlTools, TagContentByClassAndNumber)
{
    const QString body =
        S("<body><p>eins</p><P class=\"Banner\">Kopf</p><p class=\"banner\">zwei</P><p>drei</p></body>");
    // The number counts only elements whose class matches, ignoring case: 1 is "Kopf" and 2 is
    // "zwei", although they are the second and third paragraph.
    EXPECT_EQ(DelHTMLTagContent(body, S("p"), S("banner"), 1),
              S("<body><p>eins</p><p class=\"banner\">zwei</P><p>drei</p></body>"));
    EXPECT_EQ(DelHTMLTagContent(body, S("p"), S("banner"), 2),
              S("<body><p>eins</p><P class=\"Banner\">Kopf</p><p>drei</p></body>"));
    EXPECT_EQ(DelHTMLTagContent(body, S("p"), S("kopf"), 1), body);
    // Without a class nothing is deleted. HTMLTagContent below differs: there an empty class
    // matches each paragraph, so number 4 is "drei".
    EXPECT_EQ(DelHTMLTagContent(body, S("p"), QString(), 1), body);
    // An element that is never closed reaches to the end of the text, so "rest" goes with it.
    EXPECT_EQ(DelHTMLTagContent(S("a<div class=\"x\">rest"), S("div"), S("x"), 1), S("a"));

    QTemporaryDir dir;
    const QString file = dir.filePath(S("page.htm"));
    {
        // The scope closes the file, so its content is on disk before HTMLTagContent opens it by
        // name.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body.toUtf8());
    }
    EXPECT_EQ(HTMLTagContent(file, S("p"), QString(), 1), S("eins"));
    EXPECT_EQ(HTMLTagContent(file, S("p"), QString(), 4), S("drei"));
    EXPECT_EQ(HTMLTagContent(file, S("p"), S("BANNER"), 2), S("zwei"));
    // A number beyond the last match gives an empty result, not an error; only a file that cannot
    // be read raises.
    EXPECT_EQ(HTMLTagContent(file, S("p"), QString(), 5), QString());
    EXPECT_EQ(HTMLTagContent(file, S("body"), QString(), 1).left(9), S("<p>eins</"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The lone byte 0xDF is not valid UTF-8, so the reader has to take the file as single-byte
        // text to get "ß". Opening for writing has truncated the page from before.
        f.write("<h1>Ma\xDF</h1>"); // an older single-byte file
    }
    EXPECT_EQ(HTMLTagContent(file, S("h1"), QString(), 1), S("Maß"));
    EXPECT_THROW(HTMLTagContent(dir.filePath(S("fehlt.htm")), S("p"), QString(), 1), EMxException);
}

} // namespace
