/*
 * Runs the help project checks in a fixed order and keeps their findings as messages with optional
 * repairs. CheckModuleErrors loads the allowed extensions, sets the scope and starts RunChecks,
 * whose checks report through AddError. AddError files each finding under a key made of number and
 * caption, and counts reports per class for everything but errors. FMessages owns the entries and
 * FMessageIndex holds their positions, so the two must change together. ApplyFix later runs a
 * repair of an entry and marks it fixed, which GetImportantFixed takes into account before the
 * topic pages are read.
 */
#include "help/checker/LinkErrors.h"

#include "help/checker/CheckerText.h"
#include "help/checker/DoubleFileList.h"

#include "foundation/decl/Paths.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "foundation/text/StrFuncHtml.h"
#include "foundation/ui/UiService.h"
#include "help/project/HelpSortedList.h"
#include "help/project/ui/HelpProject.h"
#include "help/runtime/ContextIdList.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace CheckerText;

// The time set here is the system clock's; AddError replaces it with Now() so that a substituted
// clock takes effect.
TLinkErrorEntry::TLinkErrorEntry(int errNo, TELinkErrorKind kind, QString caption, QString description)
    : FErrNo(errNo), FErrorKind(kind), FCaption(std::move(caption)), FDescription(std::move(description)),
      FTimeStamp(QDateTime::currentDateTime())
{
}

// Takes the part after the last dot, so "a.b.htm" gives "htm". An index outside the list gives an
// empty name and thus an empty extension.
QString TLinkErrorEntry::GetFileExt(int index) const
{
    return QFileInfo(GetFileName(index)).suffix();
}

// An empty function counts as a failed repair. The index is not tested here and GetFixProc throws
// when it is out of range; ApplyFix checks it beforehand.
bool TLinkErrorEntry::CallFixProc(int index) const
{
    const TLinkErrorFixProc& proc = GetFixProc(index);
    return proc && proc(FCaption, FData);
}

bool TLinkErrorEntry::AppliesToFileExt(const QString& ext) const
{
    for (int i = 0; i < GetFileCount(); ++i)
        if (GetFileExt(i) == ext) return true;
    return false;
}

TLinkErrors::TLinkErrors() : FLinkErrorExtFileName(GetExePath() + QStringLiteral("LinkErrorExt.txt")) {}

// Defined here and not in the header, because destroying FDoubleFiles needs the complete
// TDoubleFileList, which the header merely declares.
TLinkErrors::~TLinkErrors() = default;

// Keeps plain pointers without taking ownership, so project and contextIds must outlive their use
// here. Messages and class items gathered before stay as they are.
void TLinkErrors::SetUp(const QString& moduleName, THelpProject* project, THelpContextIDs* contextIds)
{
    FModuleName = moduleName;
    FHelpProject = project;
    FHelpContextIDs = contextIds;
}

// This text is the identity of a message: two findings with the same number and caption are one
// message, even if their descriptions differ. Whatever has to tell findings apart belongs in the
// caption.
QString TLinkErrors::MessageKey(int errNo, const QString& caption)
{
    return u'[' + QString::number(errNo) + QStringLiteral("]  ") + caption;
}

// The result indexes the table in PictureFile: 1 to 3 are fixed, 4 to 6 open, each rising from
// hint to error. An open warning gives 5, and 2 once fixed. A lekCheck message gives 0 either way.
int TLinkErrors::PictureOf(TELinkErrorKind kind, bool fixed)
{
    switch (kind) {
    case lekError: return fixed ? 3 : 6;
    case lekWarning: return fixed ? 2 : 5;
    case lekHint: return fixed ? 1 : 4;
    case lekCheck: break;
    }
    return 0;
}

QString TLinkErrors::ClassName(int errNo)
{
    // The position is the error number less one, so 20 reads names[19]. New names go at the end,
    // or existing numbers change their meaning. They must not contain an opening bracket, because
    // AddError finds the count in the item's text by the first one.
    static const char* const names[] = {
        "Datei in beiden Sprachen nicht vorhanden", "Datei in einer Sprache nicht vorhanden", "Mehrfacher Alias",
        "Mehrfacher Dateiname in ALIAS-Section", "Alias ohne FILES-Eintrag", "Mehrfacher Eintrag in der MAP",
        "Mehrfache Context-ID in der MAP", "Mehrfacher Alias in der MAP", "Map-Eintrag ohne ALIAS-Eintrag",
        "Mehrfaches Dialogelement", "Context-ID nicht in MAP-Section", "Doppelter Eintrag in der ccx",
        "Doppelter Eintrag in der \"FILES\"-Section", "Doppelter Eintrag in der \"ALIAS\"-Section", "Leere Datei",
        "Uebersetzung veraltet", "Datei nicht uebersetzt", "Datei wahrscheinlich nicht uebersetzt",
        "Datei wird evt. nicht verwendet", "Datei mit ungewoehnlicher Dateiendung", "Identische Dateien",
        "Inhaltlich identische Dateien", "Html-Titel unterscheidet sich von der Ueberschrift",
        "Anmerkung zu den \"OPTIONS\" in der hhp"};
    if (errNo < 1 || errNo > static_cast<int>(std::size(names))) return QString();
    return Translate(names[errNo - 1]);
}

QString TLinkErrors::PictureFile(int picture)
{
    // Order must follow PictureOf. The index is used unchecked, so picture has to lie between 0
    // and cPictureCount - 1.
    static const char* const files[cPictureCount] = {"Check_blue32.gif", "FixedHint32.gif", "FixedWarning32.gif",
                                                     "FixedError32.gif", "Hint32.gif",      "Warning32.gif",
                                                     "Error32.gif"};
    return QLatin1String(files[picture]);
}

QString TLinkErrors::IconFile(const TLinkErrorEntry& entry)
{
    return PictureFile(PictureOf(entry.FErrorKind, entry.FFixed));
}

QString TLinkErrors::DateText(const QDateTime& time)
{
    return time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// The returned pointer stays valid while further messages are added, since the vector moves the
// owning pointers and not the entries. ClearLinkEntries ends its life.
TLinkErrorEntry* TLinkErrors::EntryOfKey(const QString& key) const
{
    const auto it = FMessageIndex.constFind(key);
    return it == FMessageIndex.cend() ? nullptr : Entry(it.value());
}

// Both containers go together, as a leftover index would point at a missing or different message.
// Class items with their counts and check marks are kept.
void TLinkErrors::ClearLinkEntries()
{
    FMessages.clear();
    FMessageIndex.clear();
}

bool TLinkErrors::Wanted(const TLinkErrorEntry& entry) const
{
    if (entry.FErrorKind == lekError) return true;
    for (const TLinkErrorClassItem& item : FClassItems)
        if (item.ErrNo == entry.FErrNo && item.Checked) return true;
    return false;
}

// True also when there are no errors at all. Messages still held from earlier runs count as well.
bool TLinkErrors::GetImportantFixed() const
{
    for (const auto& [key, entry] : FMessages)
        if (entry->FErrorKind == lekError && !entry->FFixed) return false;
    return true;
}

void TLinkErrors::AddError(int errNo, TELinkErrorKind kind, const QString& caption, const QString& description,
                           const QStringList& fixCaptions, const std::vector<TLinkErrorFixProc>& fixProcs,
                           const QStringList& data, const QStringList& fileNames)
{
    const QString key = MessageKey(errNo, caption);
    // Every report counts, also that of a message known already; errors have no class item.
    if (kind != lekError) {
        const auto item = std::find_if(FClassItems.begin(), FClassItems.end(),
                                       [errNo](const TLinkErrorClassItem& i) { return i.ErrNo == errNo; });
        if (item == FClassItems.end()) {
            FClassItems.push_back({u'[' + QString::number(errNo) + QStringLiteral("]  ") + ClassName(errNo) + QStringLiteral(" (1)"),
                                   errNo, true});
        } else {
            // The count lives only in the item's text: "(4)" is read as 4 and written back as
            // "(5)". Everything up to the bracket is kept.
            const qsizetype open = item->Text.indexOf(u'(');
            const qsizetype close = item->Text.indexOf(u')', open);
            const int count = item->Text.mid(open + 1, close - open - 1).toInt();
            item->Text = item->Text.left(open + 1) + QString::number(count + 1) + u')';
        }
    }
    // A finding that turns up again is open again, even if a repair had marked it fixed.
    // Description, data, repairs and time stay those of the first report.
    if (TLinkErrorEntry* known = EntryOfKey(key)) {
        known->FFixed = false;
        known->FErrorKind = kind;
        return;
    }
    auto entry = std::make_unique<TLinkErrorEntry>(errNo, kind, caption, description);
    entry->FTimeStamp = Now();
    entry->FFixCaptions = fixCaptions;
    for (const TLinkErrorFixProc& proc : fixProcs) entry->AddFixProc(proc);
    entry->FFileNames = fileNames;
    entry->FData = data;
    // Must precede the emplace_back below: the size before adding is the position the new entry
    // will get.
    FMessageIndex.insert(key, static_cast<int>(FMessages.size()));
    FMessages.emplace_back(key, std::move(entry));
}

// Meant to be called on a repetition, not on the first occurrence, which is why a new item starts
// at 2. The first value is stored whole; from later ones only the part after the first bar is
// added, so "x|a" followed by "x|b" gives "x|a|b".
void TLinkErrors::AddToErrorList(TErrorCountList& list, const QString& key, const QString& value)
{
    const auto it = std::find_if(list.begin(), list.end(), [&key](const TErrorCount& c) {
        return c.Key.compare(key, Qt::CaseInsensitive) == 0;
    });
    if (it == list.end()) {
        list.push_back({key, value, 2});
        return;
    }
    if (!value.isEmpty()) {
        const qsizetype bar = value.indexOf(u'|');
        it->Values += u'|' + (bar < 0 ? value : value.mid(bar + 1));
    }
    ++it->Count;
}

// Reports with kind lekCheck, so these messages never hold back the detail checks through
// GetImportantFixed. They offer no repair because the lines have already been removed from the
// list.
void TLinkErrors::ReportDubs(int errNo, const TErrorCountList& dubs, const QString& where, const QStringList& fileNames)
{
    for (const TErrorCount& dub : dubs)
        AddError(errNo, lekCheck, Translate("Mehrfacher Eintrag ") + Q + dub.Key + Q + u' ' + where,
                 Translate("Der Eintrag ") + Q + Span(Esc(dub.Key), "filename") + Q + Translate(" kam ") + where +
                     Span(QString::number(dub.Count) + Translate(" mal"), "important") + Translate(" vor.<br><br>") +
                     Translate("Die ueberfluessigen Eintraege wurden ") + Span(Translate("erfolgreich geloescht!"), "important"),
                 {}, {}, {}, fileNames);
}

namespace {

// Removes every line whose first occurrence (letter case ignored) lies above it and collects it.
template <class TList, class TText, class TDelete>
TErrorCountList RemoveRepeatedLines(TList& list, int count, TText text, TDelete remove)
{
    TErrorCountList dubs;
    QSet<QString> seen;
    // The index advances only when a line is kept, since a removal moves the next line to i. For
    // A, b, a, A the result is A, b and one collected item "a" with count 3.
    for (int i = 0; i < count;) {
        const QString line = text(list, i);
        if (seen.contains(line.toCaseFolded())) {
            TLinkErrors::AddToErrorList(dubs, line, QString());
            remove(list, i);
            --count;
        } else {
            seen.insert(line.toCaseFolded());
            ++i;
        }
    }
    return dubs;
}

} // namespace

void TLinkErrors::DelAndLogDubs(int errNo, QStringList& list, const QString& where, const QStringList& fileNames)
{
    ReportDubs(errNo,
               RemoveRepeatedLines(list, static_cast<int>(list.size()), [](const QStringList& l, int i) { return l[i]; },
                                   [](QStringList& l, int i) { l.removeAt(i); }),
               where, fileNames);
}

void TLinkErrors::DelAndLogDubs(int errNo, THelpSortedList& list, const QString& where, const QStringList& fileNames)
{
    ReportDubs(errNo,
               RemoveRepeatedLines(list, list.Count(), [](const THelpSortedList& l, int i) { return l.Text(i); },
                                   [](THelpSortedList& l, int i) { l.Delete(i); }),
               where, fileNames);
}

// Does nothing unless a progress bracket is open, so the checks can also run without a progress
// display.
void TLinkErrors::Step(const QString& text)
{
    if (FProgress.OpenBrackets() > 0) FProgress.ProgressStep(text);
}

void TLinkErrors::CheckModuleErrors(int scope)
{
    // Read again on each run, so edits take effect without a restart. If the file is missing or
    // cannot be opened, the list of the previous run remains.
    if (QFileInfo(FLinkErrorExtFileName).isFile()) {
        QFile f(FLinkErrorExtFileName);
        if (f.open(QIODevice::ReadOnly)) {
            FAllowedExtensions.clear();
            for (const QString& line : MxDecode1252(f.readAll()).split(u'\n'))
                if (const QString ext = line.trimmed(); !ext.isEmpty()) FAllowedExtensions << ext;
        }
    }
    if (scope == 0) FErrorsOnly = true;
    else if (scope == 1) FErrorsOnly = false;
    {
        // The checker is idle again and the duplicate list gone however the checks end.
        struct TWorkingGuard
        {
            TLinkErrors& Self;
            ~TWorkingGuard()
            {
                Self.FWorking = false;
                Self.FDoubleFiles.reset();
            }
        } guard{*this};
        FDoubleFiles = std::make_unique<TDoubleFileList>();
        FWorking = true;
        RunChecks();
    }
    // Runs after the guard, so Working() is already false here and the duplicate list is gone. An
    // exception from RunChecks skips it.
    CheckHHPOptions();
}

// Cleaning comes first, so that the later checks see each line once. Some checks depend on the
// result of earlier ones, so the order matters.
void TLinkErrors::RunChecks()
{
    if (!FHelpProject || !FHelpContextIDs) return;
    const QStringList project{FHelpProject->FileName()};
    const QString hhp = Q + QStringLiteral("hhp") + Q + u' ';
    Step();
    DelAndLogDubs(13, FHelpProject->Files(), Translate("in der ") + Q + QStringLiteral("FILES") + Q + Translate("-Section in der ") + hhp, project);
    Step();
    DelAndLogDubs(14, FHelpProject->Alias(), Translate("in der ") + Q + QStringLiteral("ALIAS") + Q + Translate("-Section in der ") + hhp, project);

    // Repeated lines of the list's file go on disk as well.
    FHelpContextIDs->SaveToFile();
    Step();
    const QString ccx = FHelpContextIDs->ccxFileName();
    QStringList lines;
    const bool read = ReadCcxFile(ccx, lines);
    Step();
    const qsizetype before = lines.size();
    DelAndLogDubs(12, lines, Translate("in der ") + Q + QStringLiteral("ccx") + Q + u' ', {ccx});
    Step();
    // Writes only after a successful read and only if lines were dropped; otherwise a failed read
    // could replace the file with an empty one.
    if (read && lines.size() != before) {
        QString error;
        if (!WriteFileAtomically(ccx, CcxBytes(lines), error))
            KelMessageDlg(MxFormat(Translate("Die Kontext-ID-Liste %s kann nicht gespeichert werden: %s"), {ccx, error}),
                          mtError, MsgButtons({mbOK}), 0);
    }
    Step();
    // Brings the list in memory into line with the file, which may just have lost repeated lines.
    // Without it a later save could put them back.
    FHelpContextIDs->LoadFromFile();

    Step();
    if (!FErrorsOnly) CheckFilesExisting();
    Step();
    const bool mapClean = CheckDoubMapFiles();
    Step();
    if (CheckAliasBidirectional()) {
        CheckAliasInFiles();
        // Needs both results: the alias check must have returned true and the MAP check as well.
        // CheckIdInMap below depends on mapClean in the same way.
        if (mapClean) CheckMapInAlias();
    }
    Step();
    if (CheckDoubCtrl() && mapClean) CheckIdInMap();
    Step();
    // Topic pages are examined only when no open error is left, including errors just reported by
    // the checks above.
    if (!FErrorsOnly && GetImportantFixed()) CheckFileDetails();
    Step();
}

// An index out of range or a failed repair returns false and leaves the entry untouched. The
// caption is looked up with the same index, so captions and repairs must be passed to AddError in
// the same order.
bool TLinkErrors::ApplyFix(TLinkErrorEntry& entry, int index)
{
    if (index < 0 || index >= entry.GetFixProcCount() || !entry.CallFixProc(index)) return false;
    entry.FFixed = true;
    entry.FFixAction = entry.GetFixCaption(index);
    entry.FFixTimeStamp = Now();
    return true;
}

// Backslashes from the project's names become slashes before the lookup. Folder and name are
// joined without a separator, so the folder has to end with one.
QString CheckerTopicPath(int language, const QString& file)
{
    QString name = file;
    name.replace(u'\\', u'/');
    return ResolveHelpFile(HlpSourceFolder(language) + name);
}
