#pragma once

#include "calc/adddata/UPrintables.h"
#include "foundation/decl/misctype.h"
#include "foundation/process/BasicClasses.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "output/export/ExpTempLoop.h"
#include "output/export/ExportExceptions.h"
#include "output/export/TemplateCondition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class TMxFile;
class TExportIniFile;
class TLumBinaryTag;
class TCatCheckList;

enum TEExportTemplateKind : Byte
{
    etkNone,
    etkText,
    etkHtml,
    etkXml,
    etkRtf,
    etkExcel,
    etkWord
};
enum TEExpTempCalcCount : Byte
{
    etccOne,
    etccMulti,
    etccContinous,
    etccMultiPage
};
enum TEExpTempCalculationMode : Byte
{
    etcmCurrent,
    etcmAllOpen,
    etcmSelection
};
enum TEParamSelection : Byte
{
    psNone,
    psPages,
    psSections,
    psParams
};
enum TETableSelection : Byte
{
    tsNoneTables,
    tsAllTables
};
enum TEGraphicSelection : Byte
{
    gsNone,
    gsAll
};
enum TEExpTempConditions : Byte
{
    etcDefault
};
enum TEExpTempIterations : Byte
{
    etiDefault
};

// What a template needs of the calculation window it works for.
class IExportForm
{
public:
    virtual ~IExportForm() = default;
    virtual QUuid CurrentCalculationGUID() const = 0;
    // The calculations open in the window, in its order.
    virtual QList<QUuid> OpenCalculationGUIDs() const = 0;
    // The calculation kind of the window's document.
    virtual Byte DocumentKind() const = 0;
};

class TExportTemplate;

// A template class found by kind: its name and how to make one.
struct TExportTemplateClass
{
    const char* Name;
    std::unique_ptr<TExportTemplate> (*Create)();
};

// Extensions with or without the leading dot, any letter case.
TEExportTemplateKind TempKindOfExt(const QString& ext);
const TExportTemplateClass* TempClassOfExt(const QString& ext);
const TExportTemplateClass* TempClassOfKind(TEExportTemplateKind kind);
QString FileExtOfFormat(TEExportTemplateKind kind);

// Hands a document to the desktop's application for its type. The default
// starts xdg-open with the file as its one argument in the file's folder.
using TOpenDocumentHandler = std::function<bool(const QString& fileName, const QString& folder)>;
// Installs a handler (an empty one restores the default); gives the previous.
TOpenDocumentHandler SetOpenDocumentHandler(TOpenDocumentHandler handler);
// Hands the file to the installed handler, in the file's folder.
bool OpenExportDocument(const QString& fileName);

// An export template: the template document, its description file
// ("<document>.mxe") and the calculations it runs over. The kinds derive.
class TExportTemplate : public TObject, public ITemplateConditionSource
{
    MX_DECLARE_CLASS()

public:
    TExportTemplate();
    ~TExportTemplate() override;
    TExportTemplate(const TExportTemplate&) = delete;
    TExportTemplate& operator=(const TExportTemplate&) = delete;

    // Copies what a template chooses: file, binding, and unless bound the
    // description's fields; the section and calculation lists always.
    virtual void Assign(const TExportTemplate& source);

    void LoadFromIni();
    // Raises EMxExport when there is no description file name or the write fails.
    void SaveToIni();

    void AddCalculation(TMxFile* document);
    void AddCalculation(const QString& fileName);
    void ClearCalculations() { FCalculations.clear(); }
    // The document of the index under the calculation mode; null where there is none.
    TMxFile* Calculation(int index);
    int CalculationCount() const;
    TMxFile* GetCurrentCalculation() { return Calculation(FCurrentCalculationIndex); }
    void RefreshOpenCalculations();
    std::set<Byte> CalcKinds() const;
    // Opens the template document in its application; false when its kind is
    // unknown or the application could not be started.
    bool OpenTemplate();

    // Evaluates a condition over the current calculation; errors are recorded, not raised.
    bool ParseCondition(const QString& text);
    const TConditionError& ConditionError() const { return FConditionError; }

    // Runs the export; errors are recorded (LastException) and reported, never raised.
    void Process();
    // Presents the result: a viewer takes the template over, or the run goes
    // straight to its application.
    static void Show(std::unique_ptr<TExportTemplate> t);
    // One meta command with its markers; empty while erasing. Without asString a number stays a number.
    virtual QVariant Parse(const QString& command, bool asString);
    // The text of a value a template asks for without a format: the shortest form to 15 significant digits
    // with the locale's decimal separator; a data format writes it for programs to read.
    virtual QString PlainValueText(Extended value) const;
    // Likewise a date: the system's short date; a data format writes it as ISO 8601.
    virtual QString PlainDateText(TDateTime value) const;
    bool GetErasing() const { return FEraseCounter > 0; }
    // Where a viewer shows an error of the run's first phase; without one a message box does.
    void SetRunErrorSink(std::function<void(const QString&)> sink) { FRunErrorSink = std::move(sink); }

    // The command name (trimmed) and at least ten arguments (trimmed, unquoted).
    static QStringList SplitCommand(const QString& command, const QString& beginMeta, const QString& endMeta,
                                    QString& name);

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value);
    const QString& IniFileName() const { return FIniFileName; }
    void SetIniFileName(const QString& value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v)
    {
        if (v != FCaption) FCaption = v;
    }
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& v)
    {
        if (v != FDescription) FDescription = v;
    }
    const QString& BeginMeta() const { return FBeginMeta; }
    void SetBeginMeta(const QString& v)
    {
        if (v != FBeginMeta) FBeginMeta = v;
    }
    const QString& EndMeta() const { return FEndMeta; }
    void SetEndMeta(const QString& v)
    {
        if (v != FEndMeta) FEndMeta = v;
    }
    const QString& BeginComment() const { return FBeginComment; }
    void SetBeginComment(const QString& v)
    {
        if (v != FBeginComment) FBeginComment = v;
    }
    const QString& EndComment() const { return FEndComment; }
    void SetEndComment(const QString& v)
    {
        if (v != FEndComment) FEndComment = v;
    }
    TEExpTempConditions Conditions() const { return FConditions; }
    void SetConditions(TEExpTempConditions v) { FConditions = v; }
    TEExpTempIterations Iterations() const { return FIterations; }
    void SetIterations(TEExpTempIterations v) { FIterations = v; }
    TEExpTempCalcCount CalcCount() const { return FCalcCount; }
    void SetCalcCount(TEExpTempCalcCount v) { FCalcCount = v; }
    TEGraphicSelection Graphics() const { return FGraphics; }
    void SetGraphics(TEGraphicSelection v) { FGraphics = v; }
    TEParamSelection Parameters() const { return FParameters; }
    void SetParameters(TEParamSelection v) { FParameters = v; }
    TETableSelection Tables() const { return FTables; }
    void SetTables(TETableSelection v) { FTables = v; }
    const QStringList& Modules() const { return FModules; }
    void SetModules(const QStringList& v) { FModules = v; }
    bool WantAllModules() const { return FWantAllModules; }
    void SetWantAllModules(bool v) { FWantAllModules = v; }
    TEExpTempCalculationMode CalculationMode() const { return FCalculationMode; }
    void SetCalculationMode(TEExpTempCalculationMode v) { FCalculationMode = v; }
    bool UseInternalGUI() const { return FUseInternalGUI; }
    void SetUseInternalGUI(bool v) { FUseInternalGUI = v; }
    bool WantIntExtSelect() const { return FWantIntExtSelect; }
    void SetWantIntExtSelect(bool v) { FWantIntExtSelect = v; }
    bool WantIniBinding() const { return FWantIniBinding; }
    void SetWantIniBinding(bool v);
    IExportForm* MxForm() const { return FMxForm; }
    void SetMxForm(IExportForm* form) { FMxForm = form; }
    TPrintableList& Printables() { return FPrintables; }
    TCatCheckList& CalcSections() { return *FCalcSections; }
    bool ExportAborted() const { return FExportAborted; }
    const QString& LastException() const { return FLastException; }
    int CurrentCalculationIndex() const { return FCurrentCalculationIndex; }

    TEventList& OnIniContentChange() { return FOnIniContentChange; }
    TEventList& OnIniBindingChange() { return FOnIniBindingChange; }
    TEventList& OnFree() { return FOnFree; }
    TEventList& OnFileNameChange() { return FOnFileNameChange; }

    // The own document object that reads selected files not open in a window.
    TMxFile& MxFile() { return *FMxFile; }

protected:
    // The kinds' slots, in the base behaviour.
    virtual void FileNameChange() {}
    virtual void GotoBookmark(const QString& bookmark) = 0;
    virtual QString CreateBookmark() = 0;
    virtual void ResetCurrentPosition() {}
    virtual void DoParseStep() {}
    virtual void BeforeProcess();
    virtual void AfterProcess() {}
    virtual void ClearComment() {}
    virtual void DoNextPage() { ResetCurrentPosition(); }
    virtual void DoNextFile() {}
    virtual void DoProcess();
    virtual void ShowResult(std::unique_ptr<TExportTemplate> self) = 0;

    void DoParse();
    void SetCurrentCalculationIndex(int index);
    void BeginErase() { ++FEraseCounter; }
    void EndErase();
    // Polls the progress window's cancel flag; true once the user cancelled.
    bool CancelRequested();

    // ITemplateConditionSource
    TMxFile* ConditionDocument() override { return GetCurrentCalculation(); }
    bool InnermostLoopPosition(int& position) override;

    QString FLastException;
    // The shown text of the parameter whose value the last command gave as a number; empty otherwise.
    QString FValueShownText;
    bool FCancelled = false;
    int FCurrentCalculationIndex = 0;
    int FErrorCode = 0;
    bool FExportAborted = false;
    bool FParsingComplete = false;

private:
    struct TCalculationEntry
    {
        QString FileName;
        TMxFile* Document = nullptr; // not owned; checked against the open documents at use
    };
    static TMxFile* Live(TMxFile* document);
    void ReadIni(const TExportIniFile& ini);
    void WriteIni(TExportIniFile& ini) const;
    void CopyDescription(const TExportTemplate& source);

    QString FCaption;
    TEExpTempConditions FConditions = etcDefault;
    TEExpTempCalcCount FCalcCount = etccOne;
    QString FDescription;
    QString FBeginMeta = QStringLiteral("{");
    QString FEndMeta = QStringLiteral("}");
    QString FBeginComment = QStringLiteral("/*");
    QString FEndComment = QStringLiteral("*/");
    QString FFileName;
    TEGraphicSelection FGraphics = gsNone;
    QString FIniFileName;
    TEExpTempIterations FIterations = etiDefault;
    QStringList FModules;
    bool FWantAllModules = true;
    TEParamSelection FParameters = psNone;
    TETableSelection FTables = tsNoneTables;
    std::vector<TCalculationEntry> FCalculations;
    std::vector<TMxFile*> FOpenCalculations; // not owned
    TPrintableList FPrintables;
    // Held apart: its header does not go together with the window controls' headers.
    std::unique_ptr<TCatCheckList> FCalcSections;
    TEExpTempCalculationMode FCalculationMode = etcmCurrent;
    bool FWantIniBinding = false;
    bool FUseInternalGUI = true;
    bool FWantIntExtSelect = false;
    TEventList FOnIniContentChange;
    TEventList FOnIniBindingChange;
    TEventList FOnFree;
    TEventList FOnFileNameChange;
    std::unique_ptr<TMxFile> FMxFile;
    QString FLoadedFile;            // the file last read into FMxFile
    IExportForm* FMxForm = nullptr; // not owned
    TConditionError FConditionError;
    std::function<void(const QString&)> FRunErrorSink;

    // Parse state of the meta-command language.
    struct TStackEntry
    {
        QString Name;
        TExpTempLoop* Loop = nullptr;           // owned by FLoopStack
        TExpTempCondition* Condition = nullptr; // owned by FConditionStack
    };
    std::vector<TStackEntry> FStack;
    std::vector<std::unique_ptr<TExpTempLoop>> FLoopStack;
    std::vector<std::unique_ptr<TExpTempCondition>> FConditionStack;
    int FEraseCounter = 0;
    QStringList FBookmarks;

    void ClearParseState();
    TExpTempLoop* FindLoop(const QString& name) const;
    QString CalculationFileName(int index) const;
    // The parameter or additional-data tag of a name in the current calculation.
    TLumBinaryTag* NamedTag(const QString& name, bool additional, TMxFile*& doc);
    QVariant CommandParam(const QStringList& args, bool asString);
    QString CommandAddParam(const QStringList& args);
    QString CommandInfos(const QStringList& args);
    void CommandLoop(const QStringList& args);
    void CommandIf(const QString& command);
    void CommandElse();
    void CommandEnd();
    void BuildElements(TExpTempLoop& loop);
};

// Keeps the templates that share one description file in step.
class TExpTempGlobalList : public TObject, public TEventReceiver
{
    MX_DECLARE_CLASS()

public:
    void AddTemplate(TExportTemplate* t);
    void DelTemplate(TExportTemplate* t);
    // Index of the template's group, -1 when it is in none.
    int IndexOf(const TExportTemplate* t) const;
    int GroupCount() const { return static_cast<int>(FGroups.size()); }
    const QString& GroupName(int i) const { return FGroups.at(static_cast<std::size_t>(i)).FileName; }
    const std::vector<TExportTemplate*>& Group(int i) const
    {
        return FGroups.at(static_cast<std::size_t>(i)).Templates;
    }

    void IniContentChange(TObject* sender);
    void IniBindingChange(TObject* sender);
    void FileNameChange(TObject* sender);
    void TempFree(TObject* sender);

private:
    struct TGroup
    {
        QString FileName;
        std::vector<TExportTemplate*> Templates; // not owned
    };
    void Insert(TExportTemplate* t);
    void Remove(TExportTemplate* t);
    std::vector<TGroup> FGroups;
};

TExpTempGlobalList* ExpTempGlobalList();
