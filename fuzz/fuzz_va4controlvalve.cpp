// An old control-valve calculation imported, with the valve record and the curve it names, into one
// control-valve document made once. Input: the calculation (3005 bytes), then the valve record (918) and one
// curve record (1085) that go into the old files under the names the calculation gives. Only EMxException
// may leave the import, and the imported document saves and reads back item for item.
// fuzz-links: oldimport controlvalve app
#include "calc/items/CalcItem.h"
#include "calc/document/SuperCalcModule.h"
#include "controlvalve/SCM3ControlValves.h"
#include "fuzz/FuzzProgram.h"
#include "oldimport/MxIControlValves.h"

#include <QDir>
#include <cstring>

namespace {

// The record-file container of the import's own form: magic, version, record length, count, records.
QByteArray Container(int length, const QByteArray& record)
{
    QByteArray out("PVSVA4RF", 8);
    const auto put16 = [&](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    put16(1);
    put16(length);
    out.append(char(1)).append(char(0)).append(char(0)).append(char(0));
    return out + record;
}

// A record of the given length from the input's bytes (zero-filled), keyed by the name the calculation gives.
QByteArray Keyed(QByteArrayView bytes, qsizetype length, QByteArrayView key)
{
    QByteArray record = bytes.first(std::min(bytes.size(), length)).toByteArray();
    record.resize(length, '\0');
    std::memcpy(record.data() + 8, key.data(), 26);
    return record;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QStringList ItemTexts(const TSuperCalcModule& doc)
{
    QStringList texts;
    for (const TCalcItem* item : doc.MainCalcModule()->CalcItemsInDeclarationOrder())
        texts << item->GetName() + u'=' + item->GetText();
    return texts;
}

TMxI3ControlValves* gImporter = nullptr;
TSCM3ControlValves* gAgain = nullptr;
TSCM3ControlValves* gThird = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartProgram();
    const QDir scratch(FuzzScratchFolder());
    // The old installation: one project whose files lie in the scratch folder itself.
    QByteArray project(2377, '\0');
    QByteArray manufacturer(2377, '\0');
    std::memcpy(project.data() + 8, "\x05PROJ1", 6);
    std::memcpy(manufacturer.data() + 8, "\x07HERST A", 8);
    // The folders of the curve and valve files (kinds 18 to 24): not found as written, so the project folder.
    for (int kind = 18; kind <= 24; ++kind) std::memcpy(manufacturer.data() + 377 + (kind - 1) * 66, "\x05C:\\X\\", 6);
    WriteFile(scratch.filePath(QStringLiteral("PROJEKTE.BTR")), Container(2377, project));
    WriteFile(scratch.filePath(QStringLiteral("HERSTELL.BTR")), Container(2377, manufacturer));
    gImporter = new TMxI3ControlValves;
    gImporter->SetProjectPath(scratch.path() + u'/');
    gImporter->CreateSCM();
    gImporter->SuperCalcModule()->SetActive(true);
    gAgain = new TSCM3ControlValves;
    gAgain->SetActive(true);
    gThird = new TSCM3ControlValves;
    gThird->SetActive(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const QDir scratch(FuzzScratchFolder());
    QByteArray calc = bytes.left(3005);
    calc.resize(3005, '\0');
    // The curve and valve names of the calculation's references: xT curve (entry 3) and valve (entry 8).
    const QByteArrayView polys = QByteArrayView(calc).sliced(1385, 270);
    WriteFile(scratch.filePath(QStringLiteral("VENTDATA.BTR")),
              Container(918, Keyed(QByteArrayView(bytes).sliced(std::min<qsizetype>(bytes.size(), 3005)), 918,
                                   polys.sliced(7 * 27 + 1, 26))));
    WriteFile(scratch.filePath(QStringLiteral("XTPY.BTR")),
              Container(1085, Keyed(QByteArrayView(bytes).sliced(std::min<qsizetype>(bytes.size(), 3923)), 1085,
                                    polys.sliced(2 * 27 + 1, 26))));
    TSuperCalcModule& doc = *gImporter->SuperCalcModule();
    try {
        gImporter->SetSelectedProject(QStringLiteral("PROJ1"));
        gImporter->AskOnException = false;
        TSetValuesGuard guard(doc);
        gImporter->ImportData(QByteArrayView(calc));
    } catch (const EMxException&) {
        return 0;
    }
    // A read puts a document in order (a water name gives water's phase, a value out of its bounds is not
    // taken), so the imported document must save and read, and what it reads as must read back unchanged.
    const QString saved = scratch.filePath(QStringLiteral("imported.MCV"));
    if (!doc.SaveToFile(saved, true)) FuzzFault("an imported document cannot be saved");
    if (!gAgain->ReadFromFile(saved, true)) FuzzFault("an imported document does not read back");
    const QString again = scratch.filePath(QStringLiteral("again.MCV"));
    if (!gAgain->SaveToFile(again, true)) FuzzFault("a read imported document cannot be saved");
    if (!gThird->ReadFromFile(again, true)) FuzzFault("a saved imported document does not read back");
    if (ItemTexts(*gThird) != ItemTexts(*gAgain)) FuzzFault("an imported document reads back other items");
    return 0;
}
