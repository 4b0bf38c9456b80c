// An export run: preparation, the passes per count mode, progress and errors.
#include "output/export/ExportTemplate.h"

#include "app/start/ProgramStart.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

namespace {

const char* const cExporting = "Die Berechnungen werden exportiert...";

QString Recorded(const QString& message, int code)
{
    return QStringLiteral("%1 [%2]").arg(message).arg(code);
}

QString MessageOf(const std::exception& e)
{
    if (const auto* mx = dynamic_cast<const EMxException*>(&e)) return mx->Message();
    return QString::fromUtf8(e.what());
}

// The window a run shows while it works: the status window of the start for
// fewer than two calculations, else the progress window. Closed however the run ends.
class TRunWindow
{
public:
    TRunWindow(bool few, int count) : FFew(few)
    {
        if (FFew) {
            if (IInitWindow* w = InitWindow()) {
                w->SetText(Translate(cExporting));
                w->Show();
            }
        } else {
            UiService().ProgressShow(QString::fromLatin1(cExporting), count);
        }
    }
    ~TRunWindow()
    {
        if (!FFew)
            UiService().ProgressHide();
        else if (IInitWindow* w = InitWindow())
            w->Close();
    }
    TRunWindow(const TRunWindow&) = delete;
    TRunWindow& operator=(const TRunWindow&) = delete;

private:
    bool FFew;
};

} // namespace

void TExportTemplate::Show(std::unique_ptr<TExportTemplate> t)
{
    TExportTemplate* p = t.get();
    if (p) p->ShowResult(std::move(t));
}

bool TExportTemplate::CancelRequested()
{
    UiService().ProcessEvents();
    if (!UiService().ProgressStep(FCurrentCalculationIndex)) FCancelled = true;
    return FCancelled;
}

void TExportTemplate::Process()
{
    FLastException.clear();
    FErrorCode = 0;
    FExportAborted = false;
    FCancelled = false;
    FCurrentCalculationIndex = 0;
    // A run starts afresh, whatever an earlier run left open.
    ClearParseState();
    QString first;
    try {
        BeforeProcess();
        if (!FExportAborted) {
            RefreshOpenCalculations();
            const int count = CalculationCount();
            FErrorCode = count < 2 ? 1010 : 1000;
            TRunWindow window(count < 2, count);
            FErrorCode = 2000;
            DoProcess();
        }
    } catch (const std::exception& e) {
        first = Recorded(MessageOf(e), FErrorCode);
        FLastException = first;
    }
    FErrorCode = 0;
    QString second;
    try {
        AfterProcess();
    } catch (const std::exception& e) {
        second = Recorded(MessageOf(e), FErrorCode);
        FLastException = second;
    }
    if (!second.isEmpty()) {
        const QString text =
            first.isEmpty()
                ? MxFormat(Translate(
                               "Beim Abschluss des Exports nach Excel ist folgender Fehler aufgetreten:\r%s"),
                           {second})
                : MxFormat(Translate("Beim Export nach Excel sind folgende Fehler aufgetreten:\r\r%s"),
                           {first + QStringLiteral("\r\r") + second});
        KelMessageDlg(text, mtError, MsgButtons({mbOK}), 0);
    } else if (!first.isEmpty()) {
        // Shown, so that an empty result never passes for a good one.
        if (FRunErrorSink)
            FRunErrorSink(first);
        else
            KelMessageDlg(
                MxFormat(Translate("Beim Export nach Excel ist folgender Fehler aufgetreten:\r%s"), {first}),
                mtError, MsgButtons({mbOK}), 0);
    }
}

void TExportTemplate::DoProcess()
{
    SetCurrentCalculationIndex(0);
    auto needDocument = [this] {
        if (!GetCurrentCalculation()) throw EMxExport(Translate("Zur Auswahl gibt es keine Berechnung."));
    };
    if (FCalcCount == etccMulti) {
        needDocument();
        DoParse();
        return;
    }
    while (FCurrentCalculationIndex < CalculationCount()) {
        needDocument();
        if (FCalcCount == etccMultiPage)
            DoNextPage();
        else if (FCalcCount == etccOne)
            DoNextFile();
        DoParse();
        SetCurrentCalculationIndex(FCurrentCalculationIndex + 1);
        if (FCancelled) {
            FExportAborted = true;
            break;
        }
    }
}

void TExportTemplate::DoParse()
{
    FParsingComplete = false;
    while (!FParsingComplete) DoParseStep();
}

void TExportTemplate::SetCurrentCalculationIndex(int index)
{
    FCurrentCalculationIndex = index;
    const int count = CalculationCount();
    if (!UiService().ProgressStep(index)) FCancelled = true;
    QString caption = Translate(cExporting);
    if (index < count) {
        TMxFile* doc = Calculation(index);
        caption = MxFormat(Translate("Exportiere Berechnung: %s"), {doc ? doc->Identifier() : QString()});
    }
    UiService().ProgressCaption(caption);
}
