// The tag scan of a help project's index file (".hhk"): every entry comes from an "li" of the text (blanks
// after the "<" allowed, as the scan allows them), and a text cut anywhere scans without fault.
// fuzz-links: helpcore
#include "foundation/text/MxCodec.h"
#include "fuzz/FuzzSupport.h"
#include "help/project/HelpIndexScan.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = MxDecode1252(FuzzBytes(data, size));
    const std::vector<THelpIndexEntry> entries = ScanHelpIndex(text);
    static const QRegularExpression li(QStringLiteral("<[ \\t\\r\\n]*li"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (static_cast<qsizetype>(entries.size()) > text.count(li)) FuzzFault("more entries than list items");
    static_cast<void>(ScanHelpIndex(text.left(text.size() / 2)));
    return 0;
}
