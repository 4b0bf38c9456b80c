// The wizard's frames into the template's lists, apart from the window's controls: the check-list classes and
// the group boxes' headers do not go together in one unit.
#include "output/export/ExportTemplate.h"
#include "output/export/ui/ExportWizardSelections.h"
#include "output/print/ui/FrameParamList.h"

#include "foundation/process/UsefulClasses.h"

void CopyWizardSelections(TExportTemplate& t, TFrameParamList& sections, TFrameSelectGraphics& graphics,
                          const QString& formClass)
{
    if (!formClass.isEmpty()) t.CalcSections().SetList(formClass, sections.GetCalcSections());
    t.Printables().Assign(graphics.GetPrintableList());
}
