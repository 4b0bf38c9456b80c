// Export template descriptions as a template folder may hold them: any bytes. A description that reads is
// saved, and a second template on the saved file must read the same fields.
// fuzz-links: output
#include "foundation/decl/MxExceptions.h"
#include "fuzz/FuzzSupport.h"
#include "output/export/ExportTemplate.h"

namespace {

class TFuzzTemplate : public TExportTemplate
{
protected:
    void GotoBookmark(const QString&) override {}
    QString CreateBookmark() override { return QString(); }
    void ShowResult(std::unique_ptr<TExportTemplate>) override {}
};

bool SameFields(const TExportTemplate& a, const TExportTemplate& b)
{
    return a.Caption() == b.Caption() && a.Description() == b.Description() &&
           a.BeginMeta() == b.BeginMeta() && a.EndMeta() == b.EndMeta() &&
           a.BeginComment() == b.BeginComment() && a.EndComment() == b.EndComment() &&
           a.CalcCount() == b.CalcCount() && a.Parameters() == b.Parameters() && a.Tables() == b.Tables() &&
           a.Graphics() == b.Graphics() && a.WantAllModules() == b.WantAllModules() &&
           (a.WantAllModules() || a.Modules() == b.Modules()) && a.UseInternalGUI() == b.UseInternalGUI() &&
           a.WantIntExtSelect() == b.WantIntExtSelect();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString mxe = FuzzScratchFile(QStringLiteral("report.txt.mxe"), FuzzBytes(data, size));
    const QString doc = mxe.chopped(4);
    TFuzzTemplate first;
    first.SetFileName(doc);
    try {
        first.SaveToIni();
    } catch (const EMxException&) {
        FuzzFault("a description that reads could not be saved");
    }
    TFuzzTemplate second;
    second.SetFileName(doc);
    if (!SameFields(first, second)) FuzzFault("a saved description does not read back as it was");
    return 0;
}
