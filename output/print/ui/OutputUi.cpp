#include "output/print/ui/OutputUi.h"

#include "calc/adddata/UPrintables.h"

#include "output/export/AsciiExpTemplate.h"
#include "output/export/ui/ExportViewers.h"
#include "output/export/ui/FExportWizard.h"
#include "output/online/GetINetFile.h"
#include "output/online/ui/fAbout.h"
#include "output/online/ui/fAuthentication.h"

#include "output/print/ui/PrintAndExportUi.h"
#include "output/print/ui/PrintDevice.h"
#include "output/print/ui/PrintHelpers.h"

#include <QApplication>

void InitOutputUi()
{
    SetPrinter(nullptr);
    InstallPrintAndExportUi();
    tCustomINetDownload::SetPasswordPrompt(&TfAuthentication::Ask);
    SetExportResultViewer(&ShowExportResult);
    // The charts a printout offers are looked for in the open windows.
    SetPrintableFormEnumerator([] {
        QList<QObject*> forms;
        for (QWidget* w : QApplication::topLevelWidgets()) forms << w;
        return forms;
    });
}

void DoneOutputUi()
{
    CloseExportViewers();
    SetExportResultViewer({});
    SetPrintableFormEnumerator(nullptr);
    FreeExportForms();
    FreeAboutBox();
    tCustomINetDownload::SetPasswordPrompt(nullptr);
    RemovePrintAndExportUi();
    SetPrinter(nullptr);
    FreeSystemPrinter();
    FreePrintFreeList();
}
