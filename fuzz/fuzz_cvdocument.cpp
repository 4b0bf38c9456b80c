// A whole calculation read from a file: the control-valve document, its two-phase kind and the edition's, each
// started the program's way on the program folder. A document that reads saves and reads back item for item.
// fuzz-links: controlvalve app
#include "app/edition/SCM3Tez.h"
#include "calc/items/CalcItem.h"
#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "foundation/stream/UMxFile.h"
#include "fuzz/FuzzProgram.h"

#include <QDir>

namespace {

// The documents are made once: making one costs far more than reading a file into it, and a read replaces all
// that a file holds (a refused read restores what was there).
template <class Doc> Doc& Document(int which)
{
    static Doc* docs[2] = {nullptr, nullptr};
    if (!docs[which]) {
        docs[which] = new Doc;
        docs[which]->SetActive(true);
    }
    return *docs[which];
}

QStringList ItemTexts(const TCustomSCM3ControlValves& doc)
{
    QStringList texts{QStringLiteral("detail level %1").arg(int(doc.GetDetailLevel())), doc.GetOriginalAuthor()};
    for (const TCalcItem* item : doc.GetMCMControlValves()->CalcItemsInDeclarationOrder())
        texts << item->GetName() + u'=' + item->GetText() + u'|' + QString::number(int(item->GetInputState()));
    return texts;
}

// True when the kind reads the file; then it must save and read back the same.
// Each kind reads and writes the files of its own extension.
template <class Doc> bool ReadsBack(const QByteArray& bytes, const QString& extension)
{
    const QString file = FuzzScratchFile(QStringLiteral("input.") + extension, bytes);
    Doc* doc = &Document<Doc>(0);
    if (!doc->ReadFromFile(file, true)) return false;
    const QString saved = FuzzScratchFolder() + QStringLiteral("/saved.") + extension;
    if (!doc->SaveToFile(saved, true)) FuzzFault("a document read cannot be saved");
    Doc* again = &Document<Doc>(1);
    if (!again->ReadFromFile(saved, true)) FuzzFault("a saved document does not read");
    if (ItemTexts(*again) != ItemTexts(*doc)) FuzzFault("a saved document reads back other items");
    return true;
}

// The file's container alone, as each document's read takes it first. A document refuses what the container
// refuses before its calculation sees a byte, and its way back from the refusal is the same for every such
// input and far dearer than the container's read: those inputs stop here.
bool ContainerReads(const QByteArray& bytes)
{
    TMxFile file;
    try {
        file.LoadFromBytes(bytes);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    qputenv("XDG_DATA_HOME", QDir(FuzzScratchFolder()).filePath(QStringLiteral("data")).toLocal8Bit());
    FuzzStartProgram();
    // Made before the first input: the first read of each kind would otherwise take its making too and pass
    // for a slow input.
    for (int which = 0; which < 2; ++which) {
        Document<TSCM3ControlValves>(which);
        Document<TSCMCVMixPhase>(which);
        Document<tSCMTez>(which);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    if (!ContainerReads(bytes)) return 0;
    if (ReadsBack<TSCM3ControlValves>(bytes, QStringLiteral("MCV"))) return 0;
    if (ReadsBack<TSCMCVMixPhase>(bytes, QStringLiteral("MVM"))) return 0;
    ReadsBack<tSCMTez>(bytes, QStringLiteral("MCV"));
    return 0;
}
