#pragma once

#include "foundation/decl/misctype.h"

#include <QString>
#include <array>
#include <cstdint>

// Caption markup: a Greek-letter token such as "<alpha>" (capital first
// letter for the capital letter), the characters of the Symbol font that
// draw the letter, and the same letters in Unicode (the variant forms of
// theta and phi, as the Symbol font draws them).
struct TGreekToken
{
    const char* Name;
    char16_t Small;
    char16_t Capital;
    char16_t SmallUnicode;
    char16_t CapitalUnicode;
};
extern const std::array<TGreekToken, 26> cGreekTokens;

// An HTML entity and the text it stands for, in the order the conversions
// apply them.
struct THtmlEntity
{
    const char* Entity;
    const char16_t* Text;
};
extern const std::array<THtmlEntity, 101> cHtmlEntities;

// Code page 0: Central European (Windows-1250 below 160, ISO 8859-2 above);
// code page 1: Western (Windows-1252). Only these two are valid.
constexpr int cCodePageCentralEurope = 0;
constexpr int cCodePageWestern = 1;
// The Unicode code point of a byte in the code page (below 128 the byte
// itself); undefined positions hold 32. Raises EMxInternal for another code
// page.
std::uint16_t CodePageToUnicode(int CodePage, Byte ch);

// A byte below 128 as its character, any other as "&#n;" with its code
// point in the code page.
QString CharToUnicode(Byte ch, int CodePage);

// Decode: numeric references of the code page's upper half and the entities
// become characters; otherwise every character above 127 becomes a numeric
// reference. Greek: afterwards the tokens become Symbol-font spans.
QString HTMLReplaceSpecChars(const QString& S, bool Decode, bool Greek, bool ClassStyle, int CodePage);
// Special characters of a help-contents title as entities.
QString HHCTitleReplaceSpecChars(const QString& S);
// Every token as a Symbol-font span (class "Symbol" or an inline style).
QString ReplaceGreek(const QString& S, bool ClassStyle);
// Symbol-font span and font elements holding a token character become the
// token's name in curly braces ("{alpha}", "{Alpha}").
QString HtmlToPlainGreek(const QString& S);
// The text without tags; the contents of Symbol-font elements become tokens.
QString DelHTMLTags(const QString& S);
// Caption markup as plain Unicode text: every token its letter, a whole-number exponent "^3" or "^-1" its
// superscript digits ("<deg>C" is "\u00B0C", "m^3/h" is "m\u00B3/h"); any other "^" stays.
QString MarkupAsUnicode(const QString& S);
// Only the whole-number exponents of caption markup as superscript digits; the tokens stay.
QString MarkupExponentsAsUnicode(const QString& S);
// The exponents of caption markup as HTML superscripts ("m^3/h" is "m<sup>3</sup>/h").
QString MarkupExponentsAsHtml(const QString& S);
// A plain caption from marked-up text: angle brackets become blanks.
QString MakeSimpleCaption(const QString& S);
