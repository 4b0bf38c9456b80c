// A help project file (".hhp"): whatever is read writes back to a file that reads the same.
// fuzz-links: helpcore
#include "foundation/decl/MxExceptions.h"
#include "fuzz/FuzzSupport.h"
#include "help/project/HelpProjectFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

namespace {

bool Same(const THhpContent& a, const THhpContent& b)
{
    return a.Options == b.Options && a.Windows == b.Windows && a.Files == b.Files && a.MergeFiles == b.MergeFiles &&
           a.Alias == b.Alias && a.Map == b.Map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList lines;
    QString error;
    // Text without a single section is no project and is refused as damaged.
    if (!ReadHhpLines(FuzzScratchFile(QStringLiteral("Fuzz.hhp"), FuzzBytes(data, size)), lines, error)) return 0;
    THhpContent content;
    try {
        content = ReadHhpContent(lines);
    } catch (const EMxException&) {
        return 0; // an "Auto TOC" that is no integer
    }
    for (QString& w : content.Windows) w = RefreshDefaultWindowLine(w, content.Options.DefaultTopic);
    QStringList again;
    if (!ReadHhpLines(FuzzScratchFile(QStringLiteral("Again.hhp"), HhpBytes(HhpLines(content))), again, error))
        FuzzFault("the written project is not readable");
    if (!Same(ReadHhpContent(again), content)) FuzzFault("the written project does not read back");
    (void)SyncHhpLines(lines, again);
    return 0;
}
