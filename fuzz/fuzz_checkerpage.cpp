// The help-project checker's reading of a topic page: body, banner heading, title, page text and both
// hashes on arbitrary bytes. Nothing may crash, the hashes are eight upper-case hex digits, the page text
// holds no blank or line end, and the whole-file hash ignores which line ends the page uses.
// fuzz-links: help_ui
#include "fuzz/FuzzSupport.h"
#include "help/checker/HelpPageCheck.h"

#include "foundation/text/MxCodec.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = MxDecode1252(FuzzBytes(data, size));
    const THelpPageFacts facts = AnalyseHelpPage(text);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{8}$"));
    if (!hex.match(facts.FileHash).hasMatch() || !hex.match(facts.BodyHash).hasMatch()) FuzzFault("a hash is not eight hex digits");
    for (const QString& t : {facts.Text, facts.TextWithoutBanner})
        for (const QChar c : t)
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') FuzzFault("the page text holds white space");
    if (facts.FileDigest.size() != 20 || facts.BodyDigest.size() != 20) FuzzFault("a digest is not SHA-1");
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (AnalyseHelpPage(crlf).FileHash != facts.FileHash) FuzzFault("the whole-file hash depends on the line ends");
    return 0;
}
