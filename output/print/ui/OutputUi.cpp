#include "output/print/ui/OutputUi.h"

#include "output/export/AsciiExpTemplate.h"
#include "output/export/ui/ExportViewers.h"
#include "output/export/ui/FExportWizard.h"
#include "output/online/GetINetFile.h"
#include "output/online/ui/fAbout.h"
#include "output/online/ui/fAuthentication.h"

#include "output/print/ui/PrintAndExportUi.h"
#include "output/print/ui/PrintDevice.h"
#include "output/print/ui/PrintHelpers.h"

void InitOutputUi()
{
    SetPrinter(nullptr);
    InstallPrintAndExportUi();
    tCustomINetDownload::SetPasswordPrompt(&TfAuthentication::Ask);
    SetExportResultViewer(&ShowExportResult);
}

void DoneOutputUi()
{
    CloseExportViewers();
    SetExportResultViewer({});
    FreeExportForms();
    FreeAboutBox();
    tCustomINetDownload::SetPasswordPrompt(nullptr);
    RemovePrintAndExportUi();
    SetPrinter(nullptr);
    FreeSystemPrinter();
    FreePrintFreeList();
}
