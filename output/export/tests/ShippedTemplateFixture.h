#pragma once

// The program started on the build's program folder with the shipped data, and a calculated control-valve
// document written into its file object with the layout of its window's pages. Shared by the tests and the
// benchmark of the export.

#include "app/start/ProgramStart.h"
#include "calc/items/CalcParameter.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/ProgramSandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

inline QString ShippedTemplate(const char* name)
{
    return QFileInfo(GetExeFileName()).absolutePath() + QStringLiteral("/Templates/Export/") +
           QLatin1String(name);
}

class TShippedTemplateProgram : protected TProgramSandbox
{
public:
    TShippedTemplateProgram()
    {
        InitProgram();
    }
    ~TShippedTemplateProgram()
    {
        DoneProgram();
        FreeMainOptions();
    }

    // Saves the document; its file object then holds it. The window's page layout is added as the window
    // writes it: pages of groups of the document's shown items, in declaration order.
    TMxFile* WriteIntoFile(TSCM3ControlValves& doc)
    {
        if (!doc.SaveToFile(FSettings.filePath(QStringLiteral("valve.MCV")), true)) return nullptr;
        TMxFile* file = MxFileList()->FileOfGUID(doc.GUID(), false);
        if (!file) return nullptr;
        TLumBinaryTag* items = file->ItemsTag();
        TLumBinaryTag* structure = file->StructureTag();
        const char* const pages[] = {"Betriebsdaten", "Ventil", "Ergebnisse"};
        int n = 0;
        for (int i = 0; i < items->Count(); ++i) {
            TLumBinaryTag* item = items->Tags(i);
            if (!file->AttributeAsBoolean(item, QStringLiteral("Utilized"), false)) continue;
            const int page = (n / 24) % 3;
            const int group = n / 8;
            TLumBinaryTag* p = file->AddTag(structure, QLatin1String(pages[page]), nullptr, true, false);
            file->AddAnsiStrAttr(p, QStringLiteral("Caption"), QLatin1String(pages[page]));
            TLumBinaryTag* g = file->AddTag(p, QStringLiteral("Gruppe%1").arg(group), nullptr, true, false);
            file->AddAnsiStrAttr(g, QStringLiteral("Caption"), QStringLiteral("Gruppe %1").arg(group + 1));
            file->AddTag(g, item->TagName(), nullptr, true, false);
            ++n;
        }
        return file;
    }
};

inline void EnterExportValue(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

// Water at three points through a DN 150 valve, calculated.
inline std::unique_ptr<TSCM3ControlValves> CalculatedValveDocument(const QString& identifier)
{
    auto doc = std::make_unique<TSCM3ControlValves>();
    doc->SetActive(true);
    doc->SetIdentifier(identifier);
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    m.Use2ndOp->SetChecked(true);
    m.Use3rdOp->SetChecked(true);
    m.FluidName->SetText(QStringLiteral("Wasser"));
    m.Phase->SetSwitchStatus(0);
    EnterExportValue(m.DNV, 150);
    EnterExportValue(m.fl2_75, 0.81L);
    EnterExportValue(m.fd_75, 0.46L);
    TCalcParameter* const p1[] = {m.P1, m.P1Ap2, m.P1Ap3};
    TCalcParameter* const t1[] = {m.T1, m.T1Ap2, m.T1Ap3};
    TCalcParameter* const p2[] = {m.p2, m.p2Ap2, m.p2Ap3};
    TCalcParameter* const qm[] = {m.Qm, m.QmAp2, m.QmAp3};
    const Extended p1v[] = {6.8L, 6.5L, 6.0L}, t1v[] = {89.85L, 80, 70}, p2v[] = {2.2L, 2.5L, 3.0L},
                   qmv[] = {347544, 300000, 200000};
    for (int k = 0; k < 3; ++k) {
        EnterExportValue(p1[k], p1v[k]);
        EnterExportValue(t1[k], t1v[k]);
        EnterExportValue(p2[k], p2v[k]);
        EnterExportValue(qm[k], qmv[k]);
    }
    m.Calculate();
    return doc;
}
