#include "app/calcwindow/ui/CalcWindowServices.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QSet>

namespace {

QSet<QString>& Reported()
{
    static QSet<QString> reported;
    return reported;
}

class TStandInHelp : public ICalcWindowHelp
{
public:
    void CreateHelpProject(TFormDevavuMain&, const QString&) override
    {
        ReportNotAvailable(Translate("Hilfe"));
    }
};

class TStandInAddData : public ICalcWindowAddData
{
public:
    void RefreshAddDataPanels(TFormDevavuMain&) override { ReportNotAvailable(Translate("Zusatzdaten")); }
};

TStandInHelp gStandInHelp;
TStandInAddData gStandInAddData;
ICalcWindowHelp* gHelp = nullptr;
ICalcWindowAddData* gAddData = nullptr;

} // namespace

ICalcWindowHelp& CalcWindowHelp()
{
    return gHelp ? *gHelp : gStandInHelp;
}
void SetCalcWindowHelp(ICalcWindowHelp* help)
{
    gHelp = help;
}
ICalcWindowAddData& CalcWindowAddData()
{
    return gAddData ? *gAddData : gStandInAddData;
}
void SetCalcWindowAddData(ICalcWindowAddData* addData)
{
    gAddData = addData;
}

void ReportNotAvailable(const QString& function)
{
    if (Reported().contains(function)) return;
    Reported().insert(function);
    KelMessageDlg(Translate("Diese Funktion ist noch nicht verfuegbar:") + QStringLiteral(" ") + function,
                  mtInformation, MsgButtons({mbOK}), 0);
}

void ResetNotAvailableReports()
{
    Reported().clear();
}

void InitCalcWindow()
{
    SetCalcWindowHelp(nullptr);
    SetCalcWindowAddData(nullptr);
}

void DoneCalcWindow()
{
    SetCalcWindowHelp(nullptr);
    SetCalcWindowAddData(nullptr);
}

QStringList CalcWindowStandInsLeft()
{
    QStringList left;
    if (!gHelp) left << QStringLiteral("CalcWindowHelp");
    if (!gAddData) left << QStringLiteral("CalcWindowAddData");
    return left;
}
