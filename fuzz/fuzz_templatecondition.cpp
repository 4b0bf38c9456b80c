// Conditions of the template language as a template author may write them: any text, over a fixed document.
// The evaluation must end, never raise, and give false with a recorded reason when it fails.
// fuzz-links: output
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "fuzz/FuzzSupport.h"
#include "output/export/TemplateCondition.h"

namespace {

class TFixedDocument : public ITemplateConditionSource
{
public:
    TFixedDocument()
    {
        for (const char* name : {"A", "B", "X"}) {
            TLumBinaryTag* tag = FFile.ItemsTag()->AddTag(QLatin1String(name));
            FFile.AddAnsiStrAttr(tag, QStringLiteral("SwitchIndex"), QStringLiteral("1"));
            FFile.AddAnsiStrAttr(tag, QStringLiteral("DisplayText"), QStringLiteral("abc"));
            FFile.AddAnsiStrAttr(tag, QStringLiteral("Text"), QStringLiteral("2.5"));
        }
        TLumBinaryTag* items = FFile.CalculationTag()->TagByPath(QStringLiteral("AdditionalDatas.Items"),
                                                                 QLatin1Char('.'), true, false);
        FFile.AddExtendedAttr(items->AddTag(QStringLiteral("Order")), QStringLiteral("Data"), 42);
        FFile.SetFileName(QStringLiteral("/data/valve.MCV"));
    }
    TMxFile* ConditionDocument() override { return &FFile; }
    bool InnermostLoopPosition(int& position) override
    {
        position = 1;
        return true;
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
    TConditionError error;
    ParseCondition(QString::fromUtf8(FuzzBytes(data, size)), document, error);
    return 0;
}
