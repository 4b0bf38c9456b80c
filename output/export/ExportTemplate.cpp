#include "output/export/ExportTemplate.h"

#include "foundation/decl/CalcTypes.h"
#include "foundation/process/UsefulClasses.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncParts.h"
#include "output/export/ExportIniFile.h"

#include <QFileInfo>
#include <QProcess>

MX_DEFINE_CLASS(TExportTemplate, "TExportTemplate", TObject)
MX_DEFINE_CLASS(TExpTempGlobalList, "TExpTempGlobalList", TObject)

namespace {

const QString cInformations = QStringLiteral("Informations");
const QString cFormat = QStringLiteral("Format");
const QString cCalculations = QStringLiteral("Calculations");
const QString cOther = QStringLiteral("Other");
const QString cSelections = QStringLiteral("Selections");

bool OpenWithDesktop(const QString& fileName, const QString& folder)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {fileName}, folder);
}

TOpenDocumentHandler& OpenDocumentHandler()
{
    static TOpenDocumentHandler handler = OpenWithDesktop;
    return handler;
}

// The index of the word in words (letter case ignored), -1 when none.
int WordIndex(const QString& text, const QStringList& words)
{
    for (int i = 0; i < words.size(); ++i)
        if (text.compare(words[i], Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString JoinModules(const QStringList& modules)
{
    QStringList parts;
    for (const QString& m : modules) {
        // Quoted where a bare item would read back otherwise: the reader trims every control character and
        // blank from a bare item's ends.
        const bool quote = m.isEmpty() || m == QLatin1String("*") || m.contains(u',') || m.contains(u'"') ||
                           TrimBlanks(m) != m;
        parts << (quote ? u'"' + QString(m).replace(u'"', QStringLiteral("\"\"")) + u'"' : m);
    }
    return parts.join(u',');
}

// JoinModules read back: a quoted item ends at a quote that is not doubled, and its doubled quotes are one; a bare
// item is trimmed of blanks and control characters.
QStringList SplitModules(const QString& text)
{
    QStringList modules;
    if (TrimBlanks(text).isEmpty()) return modules;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i <= n) {
        while (i < n && text[i] <= u' ') ++i;
        QString item;
        if (i < n && text[i] == u'"') {
            for (++i; i < n; ++i) {
                if (text[i] != u'"') {
                    item += text[i];
                } else if (i + 1 < n && text[i + 1] == u'"') {
                    item += u'"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // What follows a closing quote up to the separator belongs to no name.
            while (i < n && text[i] != u',') ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',') ++i;
            item = TrimBlanks(text.mid(start, i - start));
        }
        modules << item;
        if (i >= n) break;
        ++i; // the separator
        if (i == n) break; // a trailing separator starts no further name
    }
    return modules;
}

} // namespace

bool OpenExportDocument(const QString& fileName)
{
    return OpenDocumentHandler()(fileName, QFileInfo(fileName).absolutePath());
}

TOpenDocumentHandler SetOpenDocumentHandler(TOpenDocumentHandler handler)
{
    TOpenDocumentHandler previous = OpenDocumentHandler();
    OpenDocumentHandler() = handler ? std::move(handler) : TOpenDocumentHandler(OpenWithDesktop);
    return previous;
}

// ---------------------------------------------------------------- template

TExportTemplate::TExportTemplate()
    : FCalcSections(std::make_unique<TCatCheckList>()), FMxFile(std::make_unique<TMxFile>())
{
    ExpTempGlobalList()->AddTemplate(this);
}

TExportTemplate::~TExportTemplate()
{
    FOnFree.Fire(this);
}

void TExportTemplate::SetFileName(const QString& value)
{
    if (value == FFileName) return;
    FFileName = value;
    SetIniFileName(value + QStringLiteral(".mxe"));
    FileNameChange();
    FOnFileNameChange.Fire(this);
}

void TExportTemplate::SetIniFileName(const QString& value)
{
    if (value == FIniFileName) return;
    FIniFileName = value;
    LoadFromIni();
}

void TExportTemplate::SetWantIniBinding(bool v)
{
    if (v == FWantIniBinding) return;
    FWantIniBinding = v;
    if (v) FOnIniBindingChange.Fire(this);
}

void TExportTemplate::LoadFromIni()
{
    TExportIniFile ini;
    if (!FIniFileName.isEmpty()) ini.Load(FIniFileName);
    ReadIni(ini);
}

void TExportTemplate::ReadIni(const TExportIniFile& ini)
{
    FCaption = ini.ReadString(cInformations, QStringLiteral("Caption"), QString());
    FDescription = ini.ReadString(cInformations, QStringLiteral("Description"), QString());
    FBeginMeta = ini.ReadString(cFormat, QStringLiteral("BeginMeta"), QStringLiteral("{"));
    FEndMeta = ini.ReadString(cFormat, QStringLiteral("EndMeta"), QStringLiteral("}"));
    FBeginComment = ini.ReadString(cFormat, QStringLiteral("BeginComment"), QStringLiteral("/*"));
    FEndComment = ini.ReadString(cFormat, QStringLiteral("EndComment"), QStringLiteral("*/"));
    if (ini.ReadString(cFormat, QStringLiteral("Iterations"), QStringLiteral("Default")) ==
        QLatin1String("Default"))
        FIterations = etiDefault;
    if (ini.ReadString(cFormat, QStringLiteral("Conditions"), QStringLiteral("Default")) ==
        QLatin1String("Default"))
        FConditions = etcDefault;

    const QString modules = ini.ReadString(cCalculations, QStringLiteral("Modules"), QStringLiteral("*"));
    if (modules == QLatin1String("*")) {
        FWantAllModules = true;
    } else {
        FModules = SplitModules(modules);
        FWantAllModules = false;
    }
    FUseInternalGUI = ini.ReadBool(cOther, QStringLiteral("UseInternalGUI"), true);
    FWantIntExtSelect = ini.ReadBool(cOther, QStringLiteral("WantIntExtSelect"), false);

    const QString count = ini.ReadString(cCalculations, QStringLiteral("Count"), QString());
    if (count == QLatin1String("1") || count.compare(QLatin1String("One"), Qt::CaseInsensitive) == 0)
        FCalcCount = etccOne;
    else if (const int i = WordIndex(
                 count, {QStringLiteral("Multi"), QStringLiteral("Continous"), QStringLiteral("MultiPage")});
             i >= 0)
        FCalcCount = static_cast<TEExpTempCalcCount>(i + 1);
    if (const int i = WordIndex(ini.ReadString(cSelections, QStringLiteral("Parameters"), QString()),
                                {QStringLiteral("None"), QStringLiteral("Pages"), QStringLiteral("Sections"),
                                 QStringLiteral("Params")});
        i >= 0)
        FParameters = static_cast<TEParamSelection>(i);
    const QStringList twoWords = {QStringLiteral("None"), QStringLiteral("Pages")};
    if (const int i = WordIndex(ini.ReadString(cSelections, QStringLiteral("Tables"), QString()), twoWords);
        i >= 0)
        FTables = static_cast<TETableSelection>(i);
    if (const int i = WordIndex(ini.ReadString(cSelections, QStringLiteral("Graphics"), QString()), twoWords);
        i >= 0)
        FGraphics = static_cast<TEGraphicSelection>(i);
}

void TExportTemplate::WriteIni(TExportIniFile& ini) const
{
    static const char* const countWords[] = {"1", "Multi", "Continous", "MultiPage"};
    static const char* const paramWords[] = {"None", "Pages", "Sections", "Params"};
    static const char* const twoWords[] = {"None", "Pages"};
    ini.WriteString(cInformations, QStringLiteral("Caption"), FCaption);
    ini.WriteString(cInformations, QStringLiteral("Description"), FDescription);
    ini.WriteString(cFormat, QStringLiteral("BeginMeta"), FBeginMeta);
    ini.WriteString(cFormat, QStringLiteral("EndMeta"), FEndMeta);
    ini.WriteString(cFormat, QStringLiteral("BeginComment"), FBeginComment);
    ini.WriteString(cFormat, QStringLiteral("EndComment"), FEndComment);
    ini.WriteString(cFormat, QStringLiteral("Iterations"), QStringLiteral("Default"));
    ini.WriteString(cFormat, QStringLiteral("Conditions"), QStringLiteral("Default"));
    ini.WriteString(cCalculations, QStringLiteral("Modules"),
                    FWantAllModules ? QStringLiteral("*") : JoinModules(FModules));
    ini.WriteBool(cOther, QStringLiteral("UseInternalGUI"), FUseInternalGUI);
    ini.WriteBool(cOther, QStringLiteral("WantIntExtSelect"), FWantIntExtSelect);
    ini.WriteString(cCalculations, QStringLiteral("Count"), QLatin1String(countWords[FCalcCount]));
    ini.WriteString(cSelections, QStringLiteral("Parameters"), QLatin1String(paramWords[FParameters]));
    ini.WriteString(cSelections, QStringLiteral("Tables"), QLatin1String(twoWords[FTables]));
    ini.WriteString(cSelections, QStringLiteral("Graphics"), QLatin1String(twoWords[FGraphics]));
}

void TExportTemplate::SaveToIni()
{
    if (FIniFileName.isEmpty()) throw EMxExport(QStringLiteral("No description file"));
    TExportIniFile ini(FIniFileName);
    WriteIni(ini);
    ini.Save(FIniFileName);
    FOnIniContentChange.Fire(this);
}

void TExportTemplate::CopyDescription(const TExportTemplate& s)
{
    FCaption = s.FCaption;
    FBeginMeta = s.FBeginMeta;
    FEndMeta = s.FEndMeta;
    FBeginComment = s.FBeginComment;
    FEndComment = s.FEndComment;
    FDescription = s.FDescription;
    FConditions = s.FConditions;
    FCalcCount = s.FCalcCount;
    FGraphics = s.FGraphics;
    FIterations = s.FIterations;
    FModules = s.FModules;
    FWantAllModules = s.FWantAllModules;
    FParameters = s.FParameters;
    FTables = s.FTables;
    FUseInternalGUI = s.FUseInternalGUI;
    FWantIntExtSelect = s.FWantIntExtSelect;
}

void TExportTemplate::Assign(const TExportTemplate& source)
{
    if (&source == this) return;
    SetFileName(source.FFileName);
    SetWantIniBinding(source.FWantIniBinding);
    if (FWantIniBinding)
        LoadFromIni();
    else
        CopyDescription(source);
    FCalcSections->Assign(*source.FCalcSections);
    FCalculations = source.FCalculations;
    FOpenCalculations = source.FOpenCalculations;
}

// ---------------------------------------------------------------- calculations

TMxFile* TExportTemplate::Live(TMxFile* document)
{
    return document && MxFileList()->IndexOf(document) >= 0 ? document : nullptr;
}

void TExportTemplate::AddCalculation(TMxFile* document)
{
    if (document) FCalculations.push_back({document->FileName(), document});
}

void TExportTemplate::AddCalculation(const QString& fileName)
{
    TMxFile* open = nullptr;
    for (int i = 0; i < MxFileList()->Count() && !open; ++i) {
        TMxFile* f = MxFileList()->Items(i);
        // The own reader is no open document: it is reloaded with other files.
        if (f != FMxFile.get() && f->FileName().compare(fileName, Qt::CaseInsensitive) == 0) open = f;
    }
    FCalculations.push_back({fileName, open});
}

int TExportTemplate::CalculationCount() const
{
    switch (FCalculationMode) {
    case etcmCurrent:
        return 1;
    case etcmAllOpen:
        return static_cast<int>(FOpenCalculations.size());
    case etcmSelection:
        return static_cast<int>(FCalculations.size());
    }
    throw EMxExportInvalidSelection(QStringLiteral("Invalid calculation selection!"));
}

TMxFile* TExportTemplate::Calculation(int index)
{
    switch (FCalculationMode) {
    case etcmCurrent: {
        if (!FMxForm || index != 0) return nullptr;
        const int i = MxFileList()->IndexOf(FMxForm->CurrentCalculationGUID());
        return i < 0 ? nullptr : MxFileList()->Items(i);
    }
    case etcmAllOpen:
        if (!FMxForm || index < 0 || index >= static_cast<int>(FOpenCalculations.size())) return nullptr;
        return Live(FOpenCalculations[static_cast<std::size_t>(index)]);
    case etcmSelection: {
        if (index < 0 || index >= static_cast<int>(FCalculations.size())) return nullptr;
        const TCalculationEntry& e = FCalculations[static_cast<std::size_t>(index)];
        if (TMxFile* doc = Live(e.Document)) return doc;
        if (FLoadedFile != e.FileName) {
            FLoadedFile.clear();
            FMxFile->Load(e.FileName);
            FLoadedFile = e.FileName;
        }
        return FMxFile.get();
    }
    }
    throw EMxExportInvalidSelection(QStringLiteral("Invalid calculation selection!"));
}

void TExportTemplate::RefreshOpenCalculations()
{
    FOpenCalculations.clear();
    if (!FMxForm) return;
    for (const QUuid& guid : FMxForm->OpenCalculationGUIDs()) {
        const int i = MxFileList()->IndexOf(guid);
        if (i >= 0) FOpenCalculations.push_back(MxFileList()->Items(i));
    }
}

std::set<Byte> TExportTemplate::CalcKinds() const
{
    std::set<Byte> kinds;
    for (const QString& m : FModules)
        if (const Byte k = CalcKindOfSCMName(m); k != cNoCalcKind) kinds.insert(k);
    return kinds;
}

bool TExportTemplate::OpenTemplate()
{
    if (TempKindOfExt(QFileInfo(FFileName).suffix()) == etkNone) return false;
    return OpenExportDocument(FFileName);
}

void TExportTemplate::BeforeProcess()
{
    FParsingComplete = false;
    ResetCurrentPosition();
}

bool TExportTemplate::ParseCondition(const QString& text)
{
    return ::ParseCondition(text, *this, FConditionError);
}

// ---------------------------------------------------------------- global list

TExpTempGlobalList* ExpTempGlobalList()
{
    static TExpTempGlobalList list;
    return &list;
}

void TExpTempGlobalList::Insert(TExportTemplate* t)
{
    auto it = std::find_if(FGroups.begin(), FGroups.end(),
                           [&](const TGroup& g) { return g.FileName == t->FileName(); });
    if (it == FGroups.end()) it = FGroups.insert(FGroups.end(), TGroup{t->FileName(), {}});
    if (std::find(it->Templates.begin(), it->Templates.end(), t) == it->Templates.end())
        it->Templates.push_back(t);
}

void TExpTempGlobalList::Remove(TExportTemplate* t)
{
    for (TGroup& g : FGroups) {
        auto it = std::find(g.Templates.begin(), g.Templates.end(), t);
        if (it != g.Templates.end()) {
            g.Templates.erase(it);
            return;
        }
    }
}

void TExpTempGlobalList::AddTemplate(TExportTemplate* t)
{
    Insert(t);
    t->OnIniContentChange().Add(this, &TExpTempGlobalList::IniContentChange);
    t->OnIniBindingChange().Add(this, &TExpTempGlobalList::IniBindingChange);
    t->OnFileNameChange().Add(this, &TExpTempGlobalList::FileNameChange);
    t->OnFree().Add(this, &TExpTempGlobalList::TempFree);
}

void TExpTempGlobalList::DelTemplate(TExportTemplate* t)
{
    Remove(t);
    t->OnIniContentChange().Delete(this, &TExpTempGlobalList::IniContentChange);
    t->OnIniBindingChange().Delete(this, &TExpTempGlobalList::IniBindingChange);
    t->OnFileNameChange().Delete(this, &TExpTempGlobalList::FileNameChange);
    t->OnFree().Delete(this, &TExpTempGlobalList::TempFree);
}

int TExpTempGlobalList::IndexOf(const TExportTemplate* t) const
{
    for (std::size_t i = 0; i < FGroups.size(); ++i)
        if (std::find(FGroups[i].Templates.begin(), FGroups[i].Templates.end(), t) !=
            FGroups[i].Templates.end())
            return static_cast<int>(i);
    return -1;
}

void TExpTempGlobalList::IniContentChange(TObject* sender)
{
    auto* t = static_cast<TExportTemplate*>(sender);
    const int g = IndexOf(t);
    if (g < 0) return;
    // A copy: a reload may not change the group, but a handler might.
    const std::vector<TExportTemplate*> group = FGroups[static_cast<std::size_t>(g)].Templates;
    for (TExportTemplate* other : group)
        if (other != t && other->WantIniBinding()) other->LoadFromIni();
}

void TExpTempGlobalList::IniBindingChange(TObject* sender)
{
    auto* t = static_cast<TExportTemplate*>(sender);
    if (t->WantIniBinding()) t->LoadFromIni();
}

void TExpTempGlobalList::FileNameChange(TObject* sender)
{
    auto* t = static_cast<TExportTemplate*>(sender);
    Remove(t);
    Insert(t);
}

void TExpTempGlobalList::TempFree(TObject* sender)
{
    DelTemplate(static_cast<TExportTemplate*>(sender));
}
