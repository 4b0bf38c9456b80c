// The authoring tool's file list (".hud") and bookmark file (".bkm"): what is read writes back to the same bytes
// and the same records. The input is read as both.
// fuzz-links: helpcore
#include "fuzz/FuzzSupport.h"
#include "help/project/HelpFileStreams.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

namespace {

bool SameRecords(const std::vector<THudRecord>& a, const std::vector<THudRecord>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].ClassName != b[i].ClassName || a[i].Properties.size() != b[i].Properties.size()) return false;
        for (std::size_t k = 0; k < a[i].Properties.size(); ++k) {
            const THudProperty& p = a[i].Properties[k];
            const THudProperty& q = b[i].Properties[k];
            if (p.Name != q.Name || p.Kind != q.Kind || p.Integer != q.Integer || p.Text != q.Text ||
                p.Lines != q.Lines)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    THudContent content;
    (void)ReadHud(bytes, content);
    const QByteArray written = HudBytes(content);
    THudContent back;
    if (!ReadHud(written, back)) FuzzFault("a written file list reads as damaged");
    if (!SameRecords(back.Files, content.Files) || !SameRecords(back.Controls, content.Controls))
        FuzzFault("a written file list does not read back");
    if (HudBytes(back) != written) FuzzFault("a file list read back writes other bytes");

    TBookmarkSets sets;
    (void)ReadBkm(bytes, sets);
    TBookmarkSets setsBack;
    if (!ReadBkm(BkmBytes(sets), setsBack) || setsBack != sets) FuzzFault("written bookmarks do not read back");
    (void)CheckSumOfText(bytes);
    return 0;
}
