// A topic page marked as changed for a help build and unmarked afterwards: a page that does not carry the
// mark already comes back byte for byte, and marking touches nothing but the inserted attributes.
// fuzz-links: helpcore
#include "fuzz/FuzzSupport.h"
#include "help/project/HelpCompilePrep.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray page = FuzzBytes(data, size);
    const QByteArray attribute = "background=\"../images/modifiziert.gif\" ";
    if (UnmarkPage(page, attribute) != page) return 0;
    const QByteArray marked = MarkPage(page, attribute);
    if (UnmarkPage(marked, attribute) != page) FuzzFault("the unmarked page differs from the page");
    if (marked.size() < page.size() || (marked.size() - page.size()) % attribute.size() != 0)
        FuzzFault("marking changed more than the inserted attributes");
    return 0;
}
