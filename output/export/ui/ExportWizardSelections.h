#pragma once

#include <QString>

class TExportTemplate;
class TFrameParamList;
class TFrameSelectGraphics;

// The frames' selections as the template's section and chart lists (one category: the window's class).
void CopyWizardSelections(TExportTemplate& t, TFrameParamList& sections, TFrameSelectGraphics& graphics,
                          const QString& formClass);
