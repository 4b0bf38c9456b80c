#include "output/print/ui/OutputUi.h"

#include "output/online/GetINetFile.h"
#include "output/online/ui/fAuthentication.h"

#include "output/print/ui/PrintAndExportUi.h"
#include "output/print/ui/PrintDevice.h"
#include "output/print/ui/PrintHelpers.h"

void InitOutputUi()
{
    SetPrinter(nullptr);
    InstallPrintAndExportUi();
    tCustomINetDownload::SetPasswordPrompt(&TfAuthentication::Ask);
}

void DoneOutputUi()
{
    tCustomINetDownload::SetPasswordPrompt(nullptr);
    RemovePrintAndExportUi();
    SetPrinter(nullptr);
    FreeSystemPrinter();
    FreePrintFreeList();
}
