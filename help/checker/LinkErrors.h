#pragma once

#include "help/authoring/HelpEditLog.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class THelpProject;
class THelpContextIDs;
class TDoubleFileList;

// The kinds of a checker message; the order is that of the message tree and of the pictures.
enum TELinkErrorKind { lekError, lekWarning, lekHint, lekCheck };

// A repair: gets the message's caption and data, true when it repaired something.
using TLinkErrorFixProc = std::function<bool(const QString& caption, const QStringList& data)>;
// A repair method of the project bound to it as a message's fix.
template <class TProject>
TLinkErrorFixProc ProjectFix(TProject* project, bool (TProject::*method)(const QString&, const QStringList&))
{
    return [project, method](const QString& caption, const QStringList& data) { return (project->*method)(caption, data); };
}

class TFixProcClass
{
public:
    explicit TFixProcClass(TLinkErrorFixProc proc) : FLinkErrorFixProc(std::move(proc)) {}
    TLinkErrorFixProc FLinkErrorFixProc;
};

// One finding of the checker with the repairs it offers.
class TLinkErrorEntry
{
public:
    TLinkErrorEntry(int errNo, TELinkErrorKind kind, QString caption, QString description);

    QString GetFixCaption(int index) const { return FFixCaptions.value(index); }
    const TLinkErrorFixProc& GetFixProc(int index) const { return FFixProcs.at(static_cast<std::size_t>(index))->FLinkErrorFixProc; }
    int GetFixProcCount() const { return static_cast<int>(FFixProcs.size()); }
    QString GetFileName(int index) const { return FFileNames.value(index); }
    // Without the dot.
    QString GetFileExt(int index) const;
    int GetFileCount() const { return static_cast<int>(FFileNames.size()); }
    bool CallFixProc(int index) const;
    // Some file has exactly this extension (without dot, letter case counts).
    bool AppliesToFileExt(const QString& ext) const;
    void AddFixCaption(const QString& caption) { FFixCaptions.append(caption); }
    void AddFixProc(TLinkErrorFixProc proc) { FFixProcs.push_back(std::make_unique<TFixProcClass>(std::move(proc))); }
    void AddFileName(const QString& fileName) { FFileNames.append(fileName); }

    int FErrNo;
    TELinkErrorKind FErrorKind;
    QString FCaption;
    QString FDescription;
    QStringList FFixCaptions;
    std::vector<std::unique_ptr<TFixProcClass>> FFixProcs;
    QStringList FData;
    bool FFixed = false;
    QString FFixAction;
    QDateTime FFixTimeStamp;
    QStringList FFileNames;
    QDateTime FTimeStamp;
};

// Repetitions collected by a check: the repeated key, the values joined by "|", and how often it occurs.
struct TErrorCount
{
    QString Key;
    QString Values;
    int Count = 0;
};
using TErrorCountList = std::vector<TErrorCount>;

// An item of the class list: "[n]  <class name> (<reports>)", shown messages of that class when checked.
struct TLinkErrorClassItem
{
    QString Text;
    int ErrNo = 0;
    bool Checked = true;
};

// The help-project checker without its window: the checks of a module's help project against its design
// context-id list and topic files, the messages with their repairs, the description page and the log.
// Messages accumulate for the checker's life; a second report of a key updates the first message.
class TLinkErrors
{
public:
    TLinkErrors();
    ~TLinkErrors();
    TLinkErrors(const TLinkErrors&) = delete;
    TLinkErrors& operator=(const TLinkErrors&) = delete;

    void SetUp(const QString& moduleName, THelpProject* project, THelpContextIDs* contextIds);
    QString ModuleName() const { return FModuleName; }
    THelpProject* HelpProject() const { return FHelpProject; }
    THelpContextIDs* HelpContextIDs() const { return FHelpContextIDs; }

    // Scope 0 errors only, 1 all checks, 2 the previous scope. Exceptions of a check reach the caller with
    // the checker idle again.
    void CheckModuleErrors(int scope);
    void AddError(int errNo, TELinkErrorKind kind, const QString& caption, const QString& description,
                  const QStringList& fixCaptions, const std::vector<TLinkErrorFixProc>& fixProcs,
                  const QStringList& data, const QStringList& fileNames);
    void DelAndLogDubs(int errNo, QStringList& list, const QString& where, const QStringList& fileNames);
    static void AddToErrorList(TErrorCountList& list, const QString& key, const QString& value);

    bool ErrorsOnly() const { return FErrorsOnly; }
    bool Working() const { return FWorking; }
    bool GetImportantFixed() const;
    int GetErrorCount() const { return static_cast<int>(FMessages.size()); }
    TLinkErrorEntry* Entry(int index) const { return FMessages.at(static_cast<std::size_t>(index)).second.get(); }
    QString Key(int index) const { return FMessages.at(static_cast<std::size_t>(index)).first; }
    TLinkErrorEntry* EntryOfKey(const QString& key) const;
    void ClearLinkEntries();
    // An error always; another kind while its class item is checked.
    bool Wanted(const TLinkErrorEntry& entry) const;
    std::vector<TLinkErrorClassItem>& ClassItems() { return FClassItems; }
    const std::vector<TLinkErrorClassItem>& ClassItems() const { return FClassItems; }
    const QStringList& AllowedExtensions() const { return FAllowedExtensions; }
    QString LinkErrorExtFileName() const { return FLinkErrorExtFileName; }

    // Calls the repair; on success the message is fixed with that repair's caption and the time.
    bool ApplyFix(TLinkErrorEntry& entry, int index);

    // The page body of a message (empty entry: none), or its log row.
    QString GetErrorDesciption(const TLinkErrorEntry* entry, bool withFileInfos, bool forLog) const;
    QString CommentFileTypes(const TLinkErrorEntry* entry) const;
    // The description page from the template in the program folder.
    QString ErrorPage(const TLinkErrorEntry* entry) const;
    // Appends this run's section to the module's log in the run's backup folder; false when not written.
    bool AppendLog() const;
    QString GetLogFileName() const;

    static QString MessageKey(int errNo, const QString& caption);
    static int PictureOf(TELinkErrorKind kind, bool fixed);
    // The program folder's picture file of a PictureOf number.
    static QString PictureFile(int picture);
    static constexpr int cPictureCount = 7;
    static QString ClassName(int errNo);
    static QString IconFile(const TLinkErrorEntry& entry);
    static QString DateText(const QDateTime& time);

    THelpProgress& Progress() { return FProgress; }
    // The clock; tests replace it.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

private:
    void Step(const QString& text = QString());
    void DelAndLogDubs(int errNo, class THelpSortedList& list, const QString& where, const QStringList& fileNames);
    void ReportDubs(int errNo, const TErrorCountList& dubs, const QString& where, const QStringList& fileNames);
    void RunChecks();

    // Project structure.
    void CheckFilesExisting();
    bool CheckAliasBidirectional();
    void CheckAliasInFiles();
    bool CheckDoubMapFiles();
    void CheckMapInAlias();
    bool CheckDoubCtrl();
    void CheckIdInMap();
    void CheckHHPOptions();
    QString DiskSentence(const QString& file, bool german, bool english, TELinkErrorKind& kind) const;
    QString CtrlsText(int contextId, bool aliasForm) const;

    // Topic files.
    void CheckFileDetails();
    void CheckFileExt(const QString& file);
    void CheckFileIsEmpty(const QString& file, int language);
    void CheckTitle(const QString& path, const QString& title, const QString& heading);
    void CheckTranslation(const QString& file, const QString& german, const QString& english);
    void CheckLangDiff(const QString& file, bool identical);
    void CheckFileInAlias(const QString& file);
    void AnalyseDoubleFileList();

    QString FModuleName;
    THelpProject* FHelpProject = nullptr;
    THelpContextIDs* FHelpContextIDs = nullptr;
    QStringList FAllowedExtensions;
    QString FLinkErrorExtFileName;
    std::vector<std::pair<QString, std::unique_ptr<TLinkErrorEntry>>> FMessages;
    QHash<QString, int> FMessageIndex;
    std::vector<TLinkErrorClassItem> FClassItems;
    bool FErrorsOnly = false;
    bool FWorking = false;
    std::unique_ptr<TDoubleFileList> FDoubleFiles;
    THelpProgress FProgress;
    // The description page's template, read once.
    mutable QString FPageTemplate;
};

// The language folder's path of a help name ("Ventil\P1.htm"), found whatever the letter case; empty when
// the file is not there.
QString CheckerTopicPath(int language, const QString& file);
