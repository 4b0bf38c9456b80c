/*
 * Writes a document to disk and reads it back through a tag tree kept in the TMxFile registered
 * under the document's GUID. A save stamps the header, fills the tree and writes it, putting the
 * header back if the write throws. An open captures the present state first, loads the tree, then
 * applies the saved row levels and input states, and last asks about version and substance data;
 * an exception brings the captured state back. Ticked "do not show again" answers sit in one
 * static record, shared by the documents of the program run.
 */
#include "calc/document/CMAuthors.h"
#include "calc/document/SuperCalcModuleInternal.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/modules/MainCalcModule.h"
#include "foundation/decl/Paths.h"
#include "foundation/process/KelProcs.h"
#include "foundation/process/RegularFile.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>

namespace {

// Answers of the boxes with a "do not show again" check box, for the program run.
struct TDialogAnswers
{
    // True when the box was ticked, not merely shown; AskSaveNewer stores it together with the
    // answer.
    bool SaveNewerAsked = false;
    int SaveNewerAnswer = mrYes;
    bool SubstanceAsked = false;
    int SubstanceAnswer = mrYes;
    // The two notes have only an OK button, so the tick alone is kept and no answer goes with it.
    bool OlderNoteHidden = false;
    bool NewerNoteHidden = false;
    // Further boxes, under a key their caller chooses through RememberedAnswer.
    QHash<QString, TRememberedAnswer> Others;
};

TDialogAnswers& Answers()
{
    // Built on the first call, so it does not depend on the order in which static objects are set
    // up.
    static TDialogAnswers answers;
    return answers;
}

// Kept in German because it is built at program start; AskWithCheckBox translates it each time a
// box opens.
const QString cNotAgain = QStringLiteral("Diesen Dialog nicht mehr anzeigen");

QString Bare(const QString& fileName)
{
    return QFileInfo(fileName).fileName();
}

// Returns the button and overwrites notAgain in either case, so a stored flag may be passed
// directly only while it is still false.
int AskWithCheckBox(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, bool& notAgain)
{
    bool checked = false;
    const int answer = KelMessageDlg(text, type, buttons, 0, checked, QString(), Translate(cNotAgain));
    notAgain = checked;
    return answer;
}

void ShowError(const QString& text)
{
    KelMessageDlg(text, mtError, MsgButtons({mbOK}), 0);
}

// Each "%s" in turn takes the next argument.
QString FillArgs(QString text, std::initializer_list<QString> args)
{
    // The search goes on behind the inserted text, so a "%s" inside a file name is not filled.
    // With "%s ist %s" and the arguments "a%s.x" and "B", the second search starts at 5 and the
    // result is "a%s.x ist B".
    qsizetype from = 0;
    for (const QString& arg : args) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        // Surplus arguments are dropped; surplus placeholders stay in the text.
        if (at < 0) break;
        text.replace(at, 2, arg);
        from = at + arg.size();
    }
    return text;
}

// Translates before filling, since the dictionary has to see the text with its "%s" and not with a
// file name in it.
QString Fill(const char* text, const QString& arg)
{
    return FillArgs(Translate(text), {arg});
}

// Why a save may fail, worked out before the write and shown only if it fails.
QString FailureText(const QString& fileName)
{
    const QString full = QFileInfo(fileName).absoluteFilePath();
    QFile probe(fileName);
    // ExistingOnly keeps the probe from creating the file, and ReadWrite does not truncate it. An
    // empty result means no obstacle was found.
    if (probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return QString();
    // Readable but not writable points to a lock or to write protection.
    if (probe.open(QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return QStringLiteral("\r\r") +
               FillArgs(Translate("Die Datei [%s] ist bereits geoeffnet, ist schreibgeschuetzt oder wird von "
                                  "einer anderen Anwendung gesperrt."),
                        {Bare(fileName)}) +
               QStringLiteral(":\r") + full;
    // A new file name also ends here, because nothing exists to open yet. That does no harm: the
    // text is shown only when the write fails.
    return QStringLiteral("\r\r") +
           Translate("Pruefen Sie bitte, ob der Dateiname korrekt ist und Sie ausreichende Zugriffsrechte besitzen") +
           QStringLiteral("\r") + full;
}

// Where each main-module item's value came from when it was saved. The file's load gives a parameter only its
// text, so an item that no calculation writes afterwards (one the document does not use at the moment) would
// come back as typed by the user or no longer looked up.
using TSavedStates = std::vector<std::pair<TCalcItem*, tInputState>>;

// The pairs point at the module's own items, so they have to be applied while those items still
// exist.
TSavedStates SavedInputStates(TMxFile& file, TLumBinaryTag* calc, const TCalcModule* main)
{
    TSavedStates states;
    TLumBinaryTag* items = calc ? file.FindFirstTag(calc, QStringLiteral("Items"), nullptr, true, true) : nullptr;
    if (!items || !main) return states;
    for (TCalcItem* item : main->CalcItemsInDeclarationOrder()) {
        TLumBinaryTag* tag = file.FindFirstTag(items, item->GetName(), nullptr, false, true);
        const auto state = tag ? file.AttributeAsInteger(tag, QStringLiteral("InputState"), -1) : -1;
        // The range is tested before the cast, so a number from the file outside isUser to
        // isCalculated does not become a tInputState. Such items are left out and keep the state
        // the load gave them.
        if (state >= isUser && state <= isCalculated) states.emplace_back(item, tInputState(state));
    }
    return states;
}

void RestoreInputStates(const TSavedStates& states)
{
    for (const auto& [item, state] : states)
        if (item->GetInputState() != state) item->SetInputState(state);
}

} // namespace

// Also empties the answers kept by key, so a reference taken from RememberedAnswer before this
// call must not be used after it.
void ResetDocumentDialogAnswers()
{
    Answers() = TDialogAnswers();
}

// An unknown key gets a default entry. The reference points into the hash and may become invalid
// when another key is added, so use it at once and do not keep it.
TRememberedAnswer& RememberedAnswer(const QString& key)
{
    return Answers().Others[key];
}

// A name with a slash counts as a path and stays; a bare one is put behind the program's path.
// With the extension "abc", "calc" becomes "calc.abc" behind that path, while "calc.ABC" gets no
// second extension.
QString BuildFileName(const QString& name, const QString& extension)
{
    QString result = name.contains(QLatin1Char('/')) ? name : GetExePath() + name;
    if (!result.toLower().contains(QLatin1Char('.') + extension.toLower())) result += QLatin1Char('.') + extension;
    return result;
}

// ---- tags

void TSuperCalcModule::SaveToTag(TMxFile& file, TLumBinaryTag* calc)
{
    if (!calc) return;
    TLumBinaryTag* infos = file.FindFirstTag(calc, QStringLiteral("Infos"), nullptr, true, true);
    file.AddAnsiStrAttr(infos, QStringLiteral("ClassName"), ClassName());
    file.AddAnsiStrAttr(infos, QStringLiteral("Identifier"),
                        fMainCalcModule ? fMainCalcModule->Identifier()->GetDisplayText() : QString());
    file.AddLongIntAttr(infos, QStringLiteral("VersionNo"), fVersionNo);
    file.AddLongIntAttr(infos, QStringLiteral("LanguageNo"), fLanguageNo);
    file.AddAnsiStrAttr(infos, QStringLiteral("DEVAVUVersion"), GetDEVAVUVersion());
    file.AddAnsiStrAttr(infos, QStringLiteral("DEVAVUBuild"), fDEVAVUBuild);
    file.AddAnsiStrAttr(infos, QStringLiteral("Name"), Name());
    file.AddLongIntAttr(infos, QStringLiteral("DetailLevel"), GetDetailLevel());
    file.AddBooleanAttr(infos, QStringLiteral("SeriesValid"), GetSeriesValid());
    file.AddAnsiStrAttr(infos, QStringLiteral("OriginalAuthor"), GetOriginalAuthor());
    file.AddAnsiStrAttr(infos, QStringLiteral("OriginalRevisor"), GetOriginalRevisor());
    file.AddBooleanAttr(infos, QStringLiteral("IgnoreDifferentNames"), fIgnoreDifferentNames);

    // The tag is added even when there is no additional data to put in it.
    TLumBinaryTag* additional = file.AddTag(calc, QStringLiteral("AdditionalDatas"), nullptr, true, true);
    if (fAdditionalDatas) fAdditionalDatas->SaveToTag(file, additional);

    TLumBinaryTag* items = file.FindFirstTag(calc, QStringLiteral("Items"), nullptr, true, true);
    for (TCalcItem* item : CalcItems()) {
        // The item's name is the key by which LoadFromTag, SavedRows and SavedInputStates find the
        // tag again; after a renaming, the values in existing files are no longer found.
        TLumBinaryTag* tag = file.AddTag(items, item->GetName(), nullptr, true, true);
        item->SaveToTag(file, tag);
    }
    // Fired last, so that handlers find header and items already in the tree.
    fOnSaveToTag.Fire(this);
}

// Takes over header, additional data and items. The class name is not looked at here;
// ReadDocumentFile compares it before calling.
void TSuperCalcModule::LoadFromTag(TMxFile& file, TLumBinaryTag* calc)
{
    if (!calc) return;
    if (TLumBinaryTag* infos = file.FindFirstTag(calc, QStringLiteral("Infos"), nullptr, false, true)) {
        // Each attribute has the present value as its default, so one that the file lacks leaves
        // the document's value as it is.
        fVersionNo = std::int32_t(file.AttributeAsInteger(infos, QStringLiteral("VersionNo"), fVersionNo));
        fLanguageNo = std::int32_t(file.AttributeAsInteger(infos, QStringLiteral("LanguageNo"), fLanguageNo));
        fDEVAVUVersion = file.AttributeAsString(infos, QStringLiteral("DEVAVUVersion"), fDEVAVUVersion);
        fDEVAVUBuild = file.AttributeAsString(infos, QStringLiteral("DEVAVUBuild"), fDEVAVUBuild);
        SetName(file.AttributeAsString(infos, QStringLiteral("Name"), Name()));
        const auto level = file.AttributeAsInteger(infos, QStringLiteral("DetailLevel"), GetDetailLevel());
        // A level outside dlHigh to dlLow is ignored and the present one stays.
        if (level >= dlHigh && level <= dlLow) SetDetailLevel(static_cast<TEDetailLevel>(level));
        SetOriginalAuthor(file.AttributeAsString(infos, QStringLiteral("OriginalAuthor"), GetOriginalAuthor()));
        SetOriginalRevisor(file.AttributeAsString(infos, QStringLiteral("OriginalRevisor"), GetOriginalRevisor()));
        fIgnoreDifferentNames =
            file.AttributeAsBoolean(infos, QStringLiteral("IgnoreDifferentNames"), fIgnoreDifferentNames);
    }
    TLumBinaryTag* additional = file.FindFirstTag(calc, QStringLiteral("AdditionalDatas"), nullptr, false, true);
    if (fAdditionalDatas) fAdditionalDatas->LoadFromTag(file, additional);
    TLumBinaryTag* items = file.FindFirstTag(calc, QStringLiteral("Items"), nullptr, true, true);
    // Runs over a copy of the list, so an item whose load changes the document's list does not
    // disturb the loop. Items without a tag keep their value.
    for (TCalcItem* item : TCalcItemList(CalcItemsInDeclarationOrder()))
        if (TLumBinaryTag* tag = file.FindFirstTag(items, item->GetName(), nullptr, false, true))
            item->LoadFromTag(file, tag);
    fOnLoadFromTag.Fire(this);
}

// Which rows a document showed is part of what it was: the levels of rows taken over from other modules live
// in whichever module serves them at the moment, so a read into a used document would otherwise show that
// document's history.
std::vector<TSuperCalcModule::TSavedRow> TSuperCalcModule::SavedRows(TMxFile& file, TLumBinaryTag* calc) const
{
    std::vector<TSavedRow> rows;
    TLumBinaryTag* items = calc ? file.FindFirstTag(calc, QStringLiteral("Items"), nullptr, true, true) : nullptr;
    if (!items || !fMainCalcModule) return rows;
    for (TCalcItem* item : fMainCalcModule->CalcItemsInDeclarationOrder()) {
        TLumBinaryTag* tag = file.FindFirstTag(items, item->GetName(), nullptr, false, true);
        if (!tag) continue;
        const auto level = file.AttributeAsInteger(tag, QStringLiteral("DetailLevel"), -1);
        // Rows without a usable level are left out, and ShowSavedRows then does not touch them.
        if (level < dlHigh || level > dlLow) continue;
        rows.push_back({item, static_cast<TEDetailLevel>(level),
                        file.AttributeAsBoolean(tag, QStringLiteral("ShowAlways"), false)});
    }
    return rows;
}

// Applies what SavedRows collected; it has to run after Loaded(), as ReadDocumentFile does.
void TSuperCalcModule::ShowSavedRows(const std::vector<TSavedRow>& rows)
{
    for (const TSavedRow& row : rows) {
        // For a row that is shown always the flag is enough; its stored level is not applied.
        if (row.ShowAlways) {
            if (!row.Item->GetShowAlways()) row.Item->SetShowAlways(true);
            continue;
        }
        row.Item->SetShowAlways(false);
        row.Item->SetDetailLevel(row.Level);
    }
}

// ---- save

bool TSuperCalcModule::ReadsDocumentOf(const QString& className) const
{
    // Climbs from the document's own class to its ancestors. A derived document therefore reads a
    // file stored by its base class, but a base document refuses one stored by a derived class.
    for (const TClassInfo* cls = &ClassInfo(); cls; cls = cls->ClassParent())
        if (cls->ClassName().compare(className, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The dot belongs to the comparison: for the extension "abc", "x.ABC" passes and "xabc" does not.
bool TSuperCalcModule::CheckExtension(const QString& fileName) const
{
    return fileName.endsWith(QLatin1Char('.') + FileExtension(), Qt::CaseInsensitive);
}

// The values have to stand in the order of THeaderState's fields. Several neighbours are strings,
// so a swap would compile and go unnoticed.
TSuperCalcModule::THeaderState TSuperCalcModule::SaveHeaderState() const
{
    return {fVersionNo,  fLanguageNo,        fDEVAVUVersion,       fDEVAVUBuild,
            fDEVAVURelease, GetWhenModified(), GetWhenModified2(), GetOriginalRevisor()};
}

void TSuperCalcModule::RestoreHeaderState(const THeaderState& s)
{
    BeginSetValues();
    fVersionNo = s.VersionNo;
    fLanguageNo = s.LanguageNo;
    fDEVAVUVersion = s.Version;
    fDEVAVUBuild = s.Build;
    fDEVAVURelease = s.Release;
    SetWhenModified(s.WhenModified);
    SetWhenModified2(s.WhenModified2);
    SetOriginalRevisor(s.OriginalRevisor);
    EndSetValues();
}

void TSuperCalcModule::WriteDocumentFile(const QString& fileName)
{
    TMxFile* file = MxFileList()->FileOfGUID(fGUID, true);
    // The callback fills the tree from the document's present values, so the header must be
    // stamped before this call.
    file->SCMToFile(fGUID, QString(), [this](TMxFile& f, TLumBinaryTag& tag) {
        SaveToTag(f, &tag);
        return true;
    });
    // The document's file object takes the new name here, whereas SaveCopyToFile keeps the old
    // one.
    file->SetFileName(fileName);
    // Through a temporary file that replaces the old one only when it is whole.
    file->Save(fileName);
}

// Returns true after a finished write and false when the save was refused, declined or reported as
// failed. With silent the question about newer versions is left out and an EMxException goes on to
// the caller instead of into a box; a wrong extension is still shown.
bool TSuperCalcModule::SaveToFile(const QString& name, bool silent)
{
    QString fileName = name;
    bool goOn = true;
    if (fMainCalcModule) fMainCalcModule->DoBeforeSave(fileName, goOn);
    // Tested after the hook, on the local copy of the name that the hook was given.
    if (!goOn || !CheckExtension(fileName)) {
        ShowError(FillArgs(Translate("Falsche Endung: %s ist nicht vom Format %s"),
                           {Bare(fileName), QStringLiteral("*.") + FileExtension()}));
        return false;
    }
    // Runs the after-save hook on the ways out that are not exceptions, whether the save succeeded
    // or not. It is set up behind the extension check, so a refused name does not reach the hook.
    struct TAfterSave
    {
        TMainCalcModule* Main;
        const QString& FileName;
        // A destructor is noexcept by default, and an exception from the hook would then end the
        // program. The test for uncaught exceptions keeps the hook from running, and perhaps
        // throwing, while another exception unwinds the stack.
        ~TAfterSave() noexcept(false)
        {
            if (Main && std::uncaught_exceptions() == 0) Main->DoAfterSave(FileName);
        }
    } afterSave{fMainCalcModule, fileName};
    QString failure;
    try {
        failure = FailureText(fileName);
        // Has to come before the stamp: once fVersionNo equals cActVersionNo, a newer document can
        // no longer be recognised.
        if (!AskSaveNewer(fileName, silent)) return false;
        // Lives beyond the inner try block, so putting the header back is kept out of the history
        // as well.
        TUndoingGuard undoing(*this);
        const THeaderState before = SaveHeaderState();
        try {
            BeginSetValues();
            fVersionNo = cActVersionNo;
            fLanguageNo = CurrentLanguageNo(fLanguageNo);
            SetVersionInfo();
            SetWhenModified(DocumentNow());
            SetWhenModified2(QString());
            SetOriginalRevisor(GetWindowsNetUserName());
            EndSetValues();
            WriteDocumentFile(fileName);
        } catch (...) {
            // The document stays as it was, so that a newer-version document still asks next time.
            RestoreHeaderState(before);
            throw;
        }
        // Reached only after a finished write, so a failed save leaves the dialog folder and the
        // auto-save file as they were.
        SetStringInRegistry(rkFileDialog, ofInitialDir, QFileInfo(fileName).absolutePath() + QLatin1Char('/'));
        DeleteAutoSaveFile();
        return true;
    } catch (const EMxException&) {
        if (silent) {
            // The rethrow would make the guard skip the hook, so it is called here by hand;
            // clearing Main then rules out a second call.
            if (fMainCalcModule) fMainCalcModule->DoAfterSave(fileName);
            afterSave.Main = nullptr;
            throw;
        }
        ShowError(Fill("Die Berechnung kann nicht unter dem Namen [%s] gespeichert werden.", Bare(fileName)) +
                  failure);
    }
    return false;
}

// Returns false with a message for a wrong extension or an EMxException. Neither the newer-version
// question nor the save hooks run for a copy.
bool TSuperCalcModule::SaveCopyToFile(const QString& fileName)
{
    if (!CheckExtension(fileName)) {
        ShowError(FillArgs(Translate("Falsche Endung: %s ist nicht vom Format %s"),
                           {Bare(fileName), QStringLiteral("*.") + FileExtension()}));
        return false;
    }
    // The copy reads as a save made now would, but the document keeps its name, its header, its auto-save
    // file and its changed state, and the file dialog keeps its folder.
    TMxFile* file = MxFileList()->FileOfGUID(fGUID, true);
    // Noted before SCMToFile runs, since it is given an empty file name and may change the one the
    // object holds.
    const QString documentName = file->FileName();
    const QString failure = FailureText(fileName);
    TUndoingGuard undoing(*this);
    const THeaderState before = SaveHeaderState();
    try {
        BeginSetValues();
        fVersionNo = cActVersionNo;
        fLanguageNo = CurrentLanguageNo(fLanguageNo);
        SetVersionInfo();
        SetWhenModified(DocumentNow());
        SetWhenModified2(QString());
        SetOriginalRevisor(GetWindowsNetUserName());
        EndSetValues();
        file->SCMToFile(fGUID, QString(), [this](TMxFile& f, TLumBinaryTag& tag) {
            SaveToTag(f, &tag);
            return true;
        });
        // Puts the document's own name back before the write; the target is handed to Save alone.
        if (file->FileName() != documentName) file->SetFileName(documentName);
        file->Save(fileName);
    } catch (const EMxException&) {
        // Done before the box opens, so the document does not carry the stamp of the failed copy
        // while the user reads it.
        RestoreHeaderState(before);
        ShowError(Fill("Die Berechnung kann nicht unter dem Namen [%s] gespeichert werden.", Bare(fileName)) +
                  failure);
        return false;
    }
    // By now the stamp is in the written copy, so the document can take its old header back.
    RestoreHeaderState(before);
    return true;
}

bool TSuperCalcModule::AskSaveNewer(const QString& fileName, bool silent)
{
    if (fVersionNo <= cActVersionNo || silent) return true;
    TDialogAnswers& a = Answers();
    // Only a remembered Yes skips the box. After a ticked No, SaveNewerAsked is true but the
    // answer is mrNo, so the next save asks again instead of being refused without a word.
    if (a.SaveNewerAsked && a.SaveNewerAnswer == mrYes) return true;
    bool notAgain = false;
    const int answer = AskWithCheckBox(
        Fill("Die Datei [%s] stammt von einer neueren DEVAVU-Version.", Bare(fileName)) + QStringLiteral("\r") +
            Translate("Wenn Sie die Berechnung speichern, gehen eventuell Informationen verloren.") +
            QStringLiteral("\r\r") + Translate("Moechten Sie die Datei dennoch speichern?"),
        mtConfirmation, MsgButtons({mbYes, mbNo}), notAgain);
    a.SaveNewerAsked = notAgain;
    a.SaveNewerAnswer = answer;
    return answer == mrYes;
}

// ---- open

void TSuperCalcModule::ReadDocumentFile(const QString& fileName, int& step)
{
    QFile in;
    QString error;
    // Thrown before step is set, so for a file that cannot be opened ReadFromFile reports the 0 it
    // started with.
    if (!OpenRegularForReading(in, fileName, &error)) throw EMxFileError(error);
    // The step numbers end up in ReadFromFile's error box. A file of another kind, for example,
    // throws while step is 103, and the box shows "Fehler: 103".
    step = 100;
    const bool history = fUseHistory;
    const QString name = Name();
    // Loading sets many values, which are not to be recorded as changes; the guard below brings
    // the old setting back on every way out.
    fUseHistory = false;
    struct TRestore
    {
        TSuperCalcModule& Doc;
        bool History;
        QString Name;
        ~TRestore()
        {
            Doc.fUseHistory = History;
            // LoadFromTag sets the name stored in the file; this gives the document back the name
            // it had before the read.
            Doc.SetName(Name);
        }
    } restore{*this, history, name};
    {
        step = 101;
        const QUuid guid = TMxFile::CreateNewGUID();
        // A file of its own: a failed read leaves the list of open files as it was.
        TMxFile* file = MxFileList()->FileOfGUID(guid, true);
        std::vector<TSavedRow> shown;
        TSavedStates states;
        try {
            fMxFileLoading = true;
            // Clears the flag at the end of the try block, also after an exception, so it is
            // already off when Loaded() runs.
            struct TEndLoading
            {
                bool& Flag;
                ~TEndLoading() { Flag = false; }
            } endLoading{fMxFileLoading};
            step = 102;
            file->LoadFromStream(in);
            file->SetFileName(fileName);
            step = 103;
            file->FileToSCM(guid, [this, &shown, &states](TMxFile& f, TLumBinaryTag& tag) {
                // A file without its class name cannot tell its kind and is read as before.
                TLumBinaryTag* infos = f.FindFirstTag(&tag, QStringLiteral("Infos"), nullptr, false, true);
                const QString stored = infos ? f.AttributeAsString(infos, QStringLiteral("ClassName"), QString())
                                             : QString();
                // Thrown before LoadFromTag, so a file of another kind changes none of the
                // document's items.
                if (!stored.isEmpty() && !ReadsDocumentOf(stored))
                    throw EMxFileReadError(QStringLiteral("document of another kind: %1").arg(stored));
                LoadFromTag(f, &tag);
                // Rows and states are gathered here, where the tag tree is at hand, and applied
                // further down.
                shown = SavedRows(f, &tag);
                states = SavedInputStates(f, &tag, MainCalcModule());
                return true;
            });
        } catch (...) {
            MxFileList()->Delete(file, true);
            throw;
        }
        // The document's former file object goes only after the new one has been read completely;
        // until fGUID is set below, the document still refers to the old GUID.
        if (TMxFile* old = MxFileList()->FileOfGUID(fGUID, false)) MxFileList()->Delete(old, true);
        Loaded();
        // These two come after Loaded(), so that what it does to rows and input states does not
        // replace what the file says.
        ShowSavedRows(shown);
        RestoreInputStates(states);
        fGUID = file->GUID();
    }
    step = 110;
}

void TSuperCalcModule::RestoreBackup(TDocumentState& backup)
{
    // Checked as any snapshot, though it never left this document.
    const std::unique_ptr<TDocumentState> state = ParseState(backup.Bytes);
    // An exception from ParseState leaves the method before this line, so the document is not
    // cleared for a snapshot that cannot be applied.
    BeginSetValues();
    Storno();
    ApplyState(*state);
}

// Returns whether the file is now the document. With silent only the substance question is left
// out; the error boxes and the version notes still appear.
bool TSuperCalcModule::ReadFromFile(const QString& name, bool silent)
{
    QString fileName = name;
    bool goOn = true;
    if (fMainCalcModule) fMainCalcModule->DoBeforeOpen(fileName, goOn);
    if (!goOn || !CheckExtension(fileName)) {
        ShowError(FillArgs(Translate("%s ist keine gueltige %s-Berechnung"), {Bare(fileName), ModuleName()}));
        return false;
    }
    // Has to be taken before Storno, as it is what a failed or cancelled open goes back to.
    const std::unique_ptr<TDocumentState> backup = CaptureState(false);
    const bool wasActive = GetActive();
    BeginSetValues();
    int step = 0;
    bool result = false;
    bool cancelled = false;
    try {
        Storno();
        DoBeforeRead();
        // LoadFromTag uses the present number as its default, so -1 remains when the file names no
        // language.
        fLanguageNo = -1;
        BeginSetValues();
        ReadDocumentFile(fileName, step);
        BeginUpdate();
        step = 120;
        DoAfterTranslate();
        step = 130;
        CheckForNotes();
        CheckForComments();
        step = 140;
        SetStringInRegistry(rkFileDialog, ofInitialDir, QFileInfo(fileName).absolutePath() + QLatin1Char('/'));
        step = 150;
        // Called for a difference in either direction; DoIfVersionDiffers chooses the note.
        if (fVersionNo != cActVersionNo) DoIfVersionDiffers(fVersionNo, cActVersionNo, fileName);
        SetWhenModified2(QString());
        step = 210;
        if (!silent && !CheckSubstanceCalc(fileName)) {
            step = 220;
            // A No takes the same way back as an error, but the handler recognises this type and
            // shows no box.
            throw EUserAbort(QString());
        }
        step = 230;
        InitHistory();
        result = true;
        step = 240;
    } catch (const std::exception& e) {
        cancelled = dynamic_cast<const EUserAbort*>(&e) != nullptr;
        if (!cancelled) {
            // Worked out before RestoreBackup, which brings the former version number back. A
            // lower stored version gives -1 and the text about an older version, a higher one
            // gives 1; with equal versions CheckOldRelease decides, and its 0 leads to the text
            // about a damaged file.
            const int release = fVersionNo == cActVersionNo ? CheckOldRelease() : fVersionNo < cActVersionNo ? -1 : 1;
            const char* text =
                release < 0 ? "Die Datei [%s] stammt von einer aelteren DEVAVU-Version."
                : release == 0
                    ? "Die Datei [%s] kann nicht gelesen werden. (Datei beschaedigt? Falsche Version? Falscher Dateityp?)"
                    : "Die Datei [%s] stammt von einer neueren DEVAVU-Version.";
            ShowError(Fill(text, Bare(fileName)) + QStringLiteral("\r") +
                      Fill("Fehler: %s", QString::number(step)));
        }
        RestoreBackup(*backup);
        // A document that was inactive before the attempt is inactive again after it.
        if (!wasActive) SetActive(false);
    }
    if (result) {
        // LoadFromTag may have taken this flag from the file; an opened document starts with it
        // off.
        fIgnoreDifferentNames = false;
        DoAfterOpen(fileName);
        SetVersionInfo();
    }
    Refresh(true);
    return result;
}

// Reports a failure only by returning false, without a box. With keepBackup the former content
// comes back; without it the document is left as Storno and ReAnimate make it.
bool TSuperCalcModule::ReadFromStream(const QByteArray& stream, bool keepBackup)
{
    // Kept as captured, never written out: it is read back only when this read fails.
    const std::unique_ptr<TDocumentState> backup = keepBackup ? CaptureState(false) : nullptr;
    try {
        BeginSetValues();
        Storno();
        LoadSnapshot(stream);
        const bool history = fUseHistory;
        // Keeps what the two checks do to notes and comments out of the history.
        fUseHistory = false;
        CheckForNotes();
        CheckForComments();
        fUseHistory = history;
        return true;
    } catch (const std::exception&) {
        if (backup) {
            RestoreBackup(*backup);
        } else {
            BeginSetValues();
            Storno();
            ReAnimate();
        }
        Refresh(true);
        return false;
    }
}

void TSuperCalcModule::DoIfVersionDiffers(std::int32_t stored, std::int32_t current, const QString& fileName)
{
    TDialogAnswers& a = Answers();
    // Compared without sign, so a negative stored number counts as newer: -1 becomes 4294967295.
    if (std::uint32_t(current) > std::uint32_t(stored)) {
        // A stored version above 9 brings the note only in the old file format: 10 with
        // fOldFileFormat off returns here, while 9 goes on if the option is set and the note is
        // not hidden.
        if (!MainOptions().OldFileWarning() || (stored > 9 && !fOldFileFormat) || a.OlderNoteHidden) return;
        QString note =
            Translate("Wenn Sie die Berechnung speichern, koennen aeltere DEVAVU-Versionen die Berechnung eventuell "
                      "nicht mehr oeffnen.");
        if (!fReadOldFileInfo.isEmpty()) note = Translate(fReadOldFileInfo) + QStringLiteral("\r") + note;
        // The flag itself is passed for the tick; it is false whenever this line is reached, so no
        // earlier tick is lost.
        AskWithCheckBox(Fill("Die Datei [%s] stammt von einer aelteren DEVAVU-Version.", Bare(fileName)) +
                            QStringLiteral("\r\r") + note,
                        mtInformation, MsgButtons({mbOK}), a.OlderNoteHidden);
        return;
    }
    // For newer files the note appears only in the old file format.
    if (!fOldFileFormat || a.NewerNoteHidden) return;
    AskWithCheckBox(Fill("Die Datei [%s] stammt von einer neueren DEVAVU-Version.", Bare(fileName)) +
                        QStringLiteral("\r\r") +
                        Translate("Wenn Sie die Berechnung speichern, gehen eventuell Informationen verloren."),
                    mtWarning, MsgButtons({mbOK}), a.NewerNoteHidden);
}

bool TSuperCalcModule::CheckSubstanceCalc(const QString& fileName)
{
    // Kept across the loop: a Yes at the first mismatch covers the later ones and a No ends the
    // loop, so at most one box appears per call.
    int answer = mrNo;
    for (TCalcItem* item : TCalcItemList(CalcItems())) {
        auto* fluid = dynamic_cast<TFluidDataMultiSwitch*>(item);
        if (!fluid) continue;
        const int kind = CheckSubstanceCalcOf(*fluid);
        if (kind != 1 && kind != 2) continue;
        if (answer != mrYes) {
            TDialogAnswers& a = Answers();
            if (a.SubstanceAsked && a.SubstanceAnswer == mrYes) {
                answer = mrYes;
            } else {
                const char* first = kind == 1
                                        ? "Die Berechnung [%s] stammt von einer DEVAVU-Version ohne erweiterte "
                                          "Stoffdatenberechnung."
                                        : "Die Berechnung [%s] stammt von einer DEVAVU-Version mit erweiterter "
                                          "Stoffdatenberechnung.";
                bool notAgain = false;
                answer = AskWithCheckBox(
                    Fill(first, Bare(fileName)) + QStringLiteral("\r") +
                        Translate("Die Berechnungsergebnisse koennen daher von der Originalberechnung abweichen.") +
                        QStringLiteral("\r\r") + Translate("Moechten Sie die Datei dennoch oeffnen?"),
                    kind == 1 ? mtInformation : mtWarning, MsgButtons({mbYes, mbNo}), notAgain);
                a.SubstanceAsked = notAgain;
                a.SubstanceAnswer = answer;
            }
            // Done at the first mismatch whatever the answer; after a No, ReadFromFile restores
            // the backup and with it the switch.
            if (kind == 1) UncheckExtendedFluid();
        }
        // Switches already adjusted need no undoing here, since the caller goes back to its
        // backup.
        if (answer != mrYes) return false;
        fluid->GetPropertyDescription().SolvePropCalcMismatch();
    }
    return true;
}

void TSuperCalcModule::UncheckExtendedFluid()
{
    // Raises when the document lacks the switch; the open then ends with the read error box.
    TCalcItem* item = CalcItemByName(QStringLiteral("UseExtFluid"));
    // An item of that name that is no TCalcSwitch gets the unchecked state as text.
    if (auto* sw = dynamic_cast<TCalcSwitch*>(item)) sw->SetChecked(false);
    else item->SetText(SwitchStatusToStr(cbUnchecked));
}

int TSuperCalcModule::CheckSubstanceCalcOf(const TFluidDataMultiSwitch& fluidSwitch)
{
    const IPropertyDescription& d = fluidSwitch.GetPropertyDescription();
    const teSubstanceType calc = d.GetCalcSubstanceType();
    const teSubstanceType data = d.GetDataSubstanceType();
    // 1 means calculated with stRUBochum on data of stOthers, 2 the reverse; equal types and other
    // pairs give 0 and raise no question.
    if (calc == stRUBochum && data == stOthers) return 1;
    if (calc == stOthers && data == stRUBochum) return 2;
    return 0;
}

// Compares the document's build string with the running program: 0 for the same version and
// release, 1 for a newer document, -1 for an older one. The build numbers are read but do not
// count. With the program at version 5, release 2, a document at 5 and 1 gives -1, at 5 and 3
// gives 1, and at 6 and 0 also 1.
int TSuperCalcModule::CheckOldRelease() const
{
    int version = 0, build = 0, release = 0;
    GetVersionInfo(QString(), version, build, release);
    int docVersion = 0, docBuild = 0, docRelease = 0;
    BuildNoToNumbers(fDEVAVUBuild, docVersion, docBuild, docRelease);
    if (docVersion == version && docRelease == release) return 0;
    if (docVersion > version || (docVersion == version && docRelease >= release)) return 1;
    return -1;
}
