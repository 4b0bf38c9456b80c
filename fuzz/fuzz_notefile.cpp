// A note file loaded into the note window: UTF-8 or Windows-1252. The note read saves and reads back the same.
// fuzz-links: calcui_ui
#include "calcui/ui/FormNote.h"
#include "foundation/decl/MxExceptions.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString file = FuzzScratchFile(QStringLiteral("note.txt"), FuzzBytes(data, size));
    QString text;
    try {
        text = TFormNote::ReadNoteFile(file);
    } catch (const EMxException&) {
        FuzzFault("a readable note file is refused");
    }
    const QString saved = FuzzScratchFolder() + QStringLiteral("/saved.txt");
    try {
        TFormNote::WriteNoteFile(saved, text);
        if (TFormNote::ReadNoteFile(saved) != text) FuzzFault("a saved note does not read back the same");
    } catch (const EMxException&) {
        FuzzFault("a read note cannot be saved");
    }
    return 0;
}
