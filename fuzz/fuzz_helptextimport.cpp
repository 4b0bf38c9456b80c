// The caption pairs of the help authoring's import, read from clipboard text.
// fuzz-links: helpcore
#include "fuzz/FuzzSupport.h"
#include "foundation/text/MxCodec.h"
#include "help/project/HelpTextExchange.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

namespace {

bool Trimmed(const QString& text)
{
    return text.isEmpty() || (text.front().unicode() > u' ' && text.back().unicode() > u' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = MxDecode1252(FuzzBytes(data, size));
    const std::vector<TCaptionPair> pairs = ReadCaptionPairs(text);
    for (const TCaptionPair& p : pairs) {
        if (p.German.contains(u'\t') || p.German.contains(u'\n') || p.English.contains(u'\n') || p.English.contains(u'\r'))
            FuzzFault("a field holds a TAB or a line break it must not");
        if (!Trimmed(p.German) || !Trimmed(p.English)) FuzzFault("a field is not trimmed");
        const QStringList candidates = TranslationCandidates(pairs, p.German);
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            if (candidates[i].isEmpty()) FuzzFault("an empty candidate");
            for (qsizetype j = i + 1; j < candidates.size(); ++j)
                if (candidates[i].compare(candidates[j], Qt::CaseInsensitive) == 0) FuzzFault("a candidate twice");
        }
        if (!p.German.isEmpty() && !p.English.isEmpty() && candidates.isEmpty()) FuzzFault("a pair does not match itself");
    }
    return 0;
}
