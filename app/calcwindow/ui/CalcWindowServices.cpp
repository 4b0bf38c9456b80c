#include "app/calcwindow/ui/CalcWindowServices.h"

#include "app/calcwindow/ui/MailAttachments.h"
#include "app/calcwindow/ui/PrintSectionMarks.h"
#include "app/calcwindow/ui/QtTranslation.h"
#include "app/calcwindow/ui/WindowTranslator.h"
#include "app/help/ProgramHelp.h"
#include "app/print/PrintExport.h"
#include "calc/document/CMAuthors.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QSet>

namespace {

// Created at first use; a noted function stays silent until ResetNotAvailableReports clears the
// set.
QSet<QString>& Reported()
{
    static QSet<QString> reported;
    return reported;
}

class TStandInVa4Import : public ICalcWindowVa4Import
{
public:
    std::unique_ptr<tCustomVa4Interface> CreateVa4Interface(const QString&) override { return nullptr; }
};

TStandInVa4Import gStandInVa4Import;
ICalcWindowVa4Import* gVa4Import = nullptr;

} // namespace

ICalcWindowVa4Import& CalcWindowVa4Import()
{
    return gVa4Import ? *gVa4Import : gStandInVa4Import;
}
void SetCalcWindowVa4Import(ICalcWindowVa4Import* import)
{
    gVa4Import = import;
}

void ReportNotAvailable(const QString& function)
{
    if (Reported().contains(function)) return;
    // Noted before the box opens, so a repeated call during the box stays silent.
    Reported().insert(function);
    KelMessageDlg(Translate("Diese Funktion ist noch nicht verfuegbar:") + QStringLiteral(" ") + function,
                  mtInformation, MsgButtons({mbOK}), 0);
}

void ResetNotAvailableReports()
{
    Reported().clear();
    ResetHelpNotAvailableReport();
}

void InitCalcWindow()
{
    InstallWindowTranslator();
    InstallQtTranslation();
    InitPrintAndExport();
    // Printing keeps its section marks in the stand-in until the print options are built.
    SetPrintSectionMarks(nullptr);
}

void DoneCalcWindow()
{
    RemoveQtTranslation();
    RemoveWindowTranslator();
    DonePrintAndExport();
    RemoveMailAttachments();
    SetPrintSectionMarks(nullptr);
}

QStringList CalcWindowStandInsLeft()
{
    QStringList left;
    if (ProgramHelpIsStandIn()) left << QStringLiteral("ProgramHelp");
    if (!gVa4Import) left << QStringLiteral("CalcWindowVa4Import");
    if (PrintAndExportIsStandIn()) left << QStringLiteral("PrintAndExport");
    // Compared by address, since the accessor returns a reference in either case.
    if (&PrintSectionMarks() == &StandInPrintSectionMarks()) left << QStringLiteral("PrintSectionMarks");
    return left;
}
