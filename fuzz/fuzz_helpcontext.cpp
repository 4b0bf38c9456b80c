// The help-context file of the window classes.
#include "foundation/language/UFormHelpContext.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzScratchFile(QStringLiteral("formcontext.de"), FuzzBytes(data, size));
    THelpContexts contexts(FuzzScratchFolder());
    const THelpContextList& list = contexts.HelpContexts();
    int id = 0;
    for (const char* name : {"TFormMain", "tformmain", "", "TForm"}) (void)list.Find(QLatin1String(name), id);
    (void)list.Count();
    return 0;
}
