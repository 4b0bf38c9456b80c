// A help project's contents or index file (".hhc", ".hhk"): the entries read write back to a file that reads
// as the same entries, titles and files included.
// fuzz-links: helpcore
#include "foundation/text/MxCodec.h"
#include "fuzz/FuzzSupport.h"
#include "help/project/HelpSitemap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<TSitemapEntry> entries = ReadSitemap(MxDecode1252(FuzzBytes(data, size)));
    const QString written = SitemapLines(entries).join(QStringLiteral("\r\n"));
    if (ReadSitemap(written) != entries) FuzzFault("the written contents do not read back");
    return 0;
}
