#include "calc/document/CMAuthors.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/modules/CalcModuleSnapshot.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QFileInfo>
#include <algorithm>

MX_DEFINE_CREATABLE_CLASS(TCMAuthors, "TCMAuthors", TCalcModule)
MX_DEFINE_CLASS(tCustomVa4Interface, "tCustomVa4Interface", TCalcComponent)

// ---- TCMAuthors

TCMAuthors::TCMAuthors(TObject* owner) : TCalcModule(owner)
{
    fRevisor = NewItem<tCalcString>();
    fRevisor->SetCaption(QStringLiteral("Bearbeiter"));
    fRevisor->SetDetailLevel(dlHigh);
    fAuthor = NewItem<tCalcString>();
    fAuthor->SetCaption(QStringLiteral("Autor"));
    fAuthor->SetDetailLevel(dlHigh);
    DeclareItem(QStringLiteral("Author"), fAuthor);
    DeclareItem(QStringLiteral("Revisor"), fRevisor);
    BuildParameterList();
}

TCMAuthors::~TCMAuthors() = default;

void TCMAuthors::Calculate()
{
    DoBeforeCalculate();
    struct TAfter
    {
        TCMAuthors* Module;
        ~TAfter() noexcept(false)
        {
            if (std::uncaught_exceptions() == 0) Module->DoAfterCalculate();
        }
    } after{this};
    // A name the user typed stays; any other shows the name recorded in the document.
    if (fAuthor->GetInputState() != isUser) fAuthor->SetText(fOriginalAuthor);
    if (fRevisor->GetInputState() != isUser) fRevisor->SetText(fOriginalRevisor);
    TCalcModule::Calculate();
}

void TCMAuthors::SaveSnapshot(TCalcModuleSnapshot& snapshot) const
{
    TCalcModule::SaveSnapshot(snapshot);
    snapshot.Fields().Str(fOriginalAuthor);
    snapshot.Fields().Str(fOriginalRevisor);
}

void TCMAuthors::LoadSnapshot(TCalcModuleSnapshot& s)
{
    TCalcModule::LoadSnapshot(s);
    fOriginalAuthor = s.FieldsIn().Str();
    fOriginalRevisor = s.FieldsIn().Str();
}

// ---- tCustomVa4Interface

tCustomVa4Interface::tCustomVa4Interface(TObject* owner)
    : TCalcComponent(owner), Filter(QStringLiteral("DEVAVU 4.0 Berechnungen|*.BTR"))
{}

tCustomVa4Interface::~tCustomVa4Interface()
{
    while (!fSuperCalcModuleList.empty()) RemoveSuperCalcModule(fSuperCalcModuleList.back());
}

void tCustomVa4Interface::AddSuperCalcModule(TSuperCalcModule* document)
{
    if (!document) return;
    if (std::find(fSuperCalcModuleList.begin(), fSuperCalcModuleList.end(), document) == fSuperCalcModuleList.end())
        fSuperCalcModuleList.push_back(document);
    document->AssignVa4Interface(this);
}

void tCustomVa4Interface::RemoveSuperCalcModule(TSuperCalcModule* document)
{
    if (!document) return;
    if (document->Va4Interface() == this) document->AssignVa4Interface(nullptr);
    std::erase(fSuperCalcModuleList, document);
}

bool tCustomVa4Interface::SelectProjectFile()
{
    TFileRequest request;
    request.kind = TFileRequest::fkOpen;
    request.DefaultExt = DefaultExt;
    // The filter's descriptions are the program's German; the patterns between them are no texts.
    QStringList parts = Filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) parts[i] = Translate(parts[i]);
    request.Filter = parts.join(QLatin1Char('|'));
    request.InitialDir = GetProjectPath();
    request.FileName = QStringLiteral("PROJEKTE");
    request.Title = Translate(QStringLiteral("Import von DEVAVU 4.0 ")).trimmed() + QLatin1Char(' ') + Translate(Title);
    UiService().ProcessEvents();
    if (!UiService().ChooseFile(request)) return false;
    UiService().ProcessEvents();
    QString folder = QFileInfo(request.FileName).absolutePath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    SetProjectPath(folder);
    return true;
}

void tCustomVa4Interface::ExportCalculation()
{
    if (!fSCM) return;
    for (TSuperCalcModule* document : std::vector<TSuperCalcModule*>(fSuperCalcModuleList)) ExportInto(*document);
}

void tCustomVa4Interface::ExportInto(TSuperCalcModule& d)
{
    // The set-values bracket holds the message container's bracket open while the items arrive.
    struct TEnd
    {
        TSuperCalcModule& Doc;
        ~TEnd() noexcept(false)
        {
            const bool unwinding = std::uncaught_exceptions() > 0;
            try {
                Doc.EndSetValues();
                Doc.InitHistory();
            } catch (...) {
                if (!unwinding) throw;
            }
        }
    };
    d.BeginSetValues();
    TEnd end{d};
    d.Storno();
    d.AdditionalDatas()->ResetToDefaultScheme();
    d.SetOriginalAuthor(fSCM->GetOriginalAuthor());
    d.SetWhenCreated(fSCM->GetWhenCreated());
    // Switches first, so that connectors and enabled items follow the imported choices before values arrive.
    const auto pass = [&](const std::function<bool(const TCalcItem&)>& take) {
        for (TCalcItem* item : TCalcItemList(d.CalcItems())) {
            // A served document of a derived kind (an edition's) keeps the items of its own.
            if (!take(*item) || !fSCM->HasCalcItem(item->GetName())) continue;
            item->Assign(*fSCM->CalcItemByName(item->GetName()));
        }
    };
    pass([](const TCalcItem& i) { return InheritsFromName(i, QStringLiteral("TCustomCalcMultiSwitch")); });
    pass([](const TCalcItem& i) { return InheritsFromName(i, QStringLiteral("tCustomCalcSwitch")); });
    pass([](const TCalcItem&) { return true; });
}
