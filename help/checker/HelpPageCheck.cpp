/*
 * Reduces a topic page to the facts by which pages are compared: body, bare text with and without
 * the banner, title, heading and hashes. AnalyseHelpPage takes the whole page text and drives the
 * other functions, handing some the full text and others only the body it has cut out first. No
 * state is kept between calls.
 */
#include "help/checker/HelpPageCheck.h"

#include "foundation/text/GeneralHashfunctions.h"
#include "foundation/text/StrFuncHtml.h"
#include "foundation/text/StrFuncMarkup.h"
#include "help/runtime/HlpFiles.h"

#include "foundation/text/MxCodec.h"

#include <QCryptographicHash>
#include <QStringList>

QString HelpPageText(const QString& html)
{
    const QString plain = HTMLTrimComments(DelHTMLTags(html));
    QString out;
    out.reserve(plain.size());
    // Only these four characters go; a no-break space that reaches this loop stays in the text.
    for (const QChar c : plain)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') out.append(c);
    return out;
}

QString HelpPageHeading(const QString& html)
{
    const QString heading = HTMLTrimComments(HTMLBannerOfText(html, true).trimmed());
    return MakeSimpleCaption(HTMLReplaceSpecChars(heading, true, false, false, cCodePageWestern));
}

QByteArray HelpTextDigest(const QString& text)
{
    return QCryptographicHash::hash(MxEncode1252(text), QCryptographicHash::Sha1);
}

THelpPageFacts AnalyseHelpPage(const QString& text)
{
    THelpPageFacts facts;
    facts.Body = HTMLTextTagContent(text, QStringLiteral("body"), QString(), 1);
    facts.Text = HelpPageText(facts.Body);
    facts.TextWithoutBanner = HelpPageText(DelHTMLTagContent(facts.Body, QStringLiteral("p"), QStringLiteral("banner"), 1));
    facts.Title = HTMLTitleOfText(text).trimmed();
    facts.Heading = HelpPageHeading(text);
    facts.BodyHash = StrHash(facts.Body, 1);
    facts.BodyDigest = HelpTextDigest(facts.Body);
    // Lines as a string list reads them: CR LF, LF or CR end a line, and each gets CR LF back.
    QString joined;
    // The extra sixteenth leaves room for single line ends growing to two characters.
    joined.reserve(text.size() + text.size() / 16);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
        joined.append(QStringView(text).mid(start, end - start));
        joined.append(QLatin1String("\r\n"));
        // Steps over the LF of a CR LF pair, which would otherwise count as an additional empty
        // line. "a\nb" and "a\r\nb\r\n" both become "a\r\nb\r\n" and so share one hash.
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ++end;
        start = end + 1;
    }
    facts.FileHash = StrHash(joined, 1);
    facts.FileDigest = HelpTextDigest(joined);
    return facts;
}
