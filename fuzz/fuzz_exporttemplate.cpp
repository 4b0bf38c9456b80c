// Export templates as a template folder may hold them: the first byte picks the kind (text, HTML, XML), the
// rest is the template, run over a fixed document with a page layout. The run must end and report its errors.
// fuzz-links: output
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "fuzz/FuzzSupport.h"
#include "output/export/AsciiExpTemplate.h"

#include <QFileInfo>

namespace {

class TFixedDocument
{
public:
    TFixedDocument()
    {
        const char* const names[] = {"A", "b", "X", "Identifier"};
        for (const char* name : names) {
            TLumBinaryTag* tag = FFile.ItemsTag()->AddTag(QLatin1String(name));
            FFile.AddAnsiStrAttr(tag, QStringLiteral("ClassName"), QStringLiteral("TInputParameter"));
            FFile.AddAnsiStrAttr(tag, QStringLiteral("DisplayText"), QStringLiteral("<v> & \"1\""));
            FFile.AddAnsiStrAttr(tag, QStringLiteral("Caption"), QStringLiteral("<Delta>p \u00e4"));
            FFile.AddBooleanAttr(tag, QStringLiteral("Utilized"), true);
            FFile.AddExtendedAttr(tag, QStringLiteral("Value"), 12.345L);
            FFile.AddLongIntAttr(tag, QStringLiteral("CalcQuantity"), 2);
            FFile.AddLongIntAttr(tag, QStringLiteral("CalcUnitNo"), 3);
            FFile.AddAnsiStrAttr(tag, QStringLiteral("SwitchIndex"), QStringLiteral("1"));
            TLumBinaryTag* page =
                FFile.AddTag(FFile.StructureTag(), QStringLiteral("Seite"), nullptr, true, false);
            TLumBinaryTag* group = FFile.AddTag(page, QStringLiteral("Gruppe"), nullptr, true, false);
            FFile.AddTag(group, QLatin1String(name), nullptr, true, false);
        }
        TLumBinaryTag* items = FFile.CalculationTag()->TagByPath(QStringLiteral("AdditionalDatas.Items"),
                                                                 QLatin1Char('.'), true, false);
        FFile.AddExtendedAttr(items->AddTag(QStringLiteral("Order")), QStringLiteral("Data"), 42);
        FFile.SetFileName(QStringLiteral("/data/valve.MCV"));
    }
    TMxFile FFile;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TFixedDocument document;
    if (size == 0) return 0;
    static const char* const names[] = {"t.txt", "t.html", "t.xml"};
    const QString file = FuzzScratchFile(QLatin1String(names[data[0] % 3]), FuzzBytes(data + 1, size - 1));
    std::unique_ptr<TExportTemplate> t = TempClassOfExt(QFileInfo(file).suffix())->Create();
    t->SetFileName(file);
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(&document.FFile);
    t->AddCalculation(&document.FFile);
    for (TEExpTempCalcCount count : {etccMulti, etccMultiPage}) {
        t->SetCalcCount(count);
        t->Process();
    }
    return 0;
}
