// The compile of the help project from the authoring window, the checksum baseline and the discarding of
// contents edits.

#include "help/authoring/FConfirmCompile.h"
#include "help/authoring/FHelpProject.h"
#include "help/authoring/FInfoNote.h"
#include "help/authoring/HelpScreen.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/project/HelpCompile.h"
#include "help/project/HelpCompilePrep.h"
#include "help/project/ui/HelpProject.h"
#include "help/project/ui/HelpTopic.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HTMLhelpRouter.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// A contents node whose page an earlier node already uses. Own is the node's real topic, kept so
// that it can be put back; Temporary is the topic on the copied file, which Undo deletes.
struct TDoubleEntry
{
    QTreeWidgetItem* Node = nullptr;
    THelpTopic* Own = nullptr;
    THelpTopic* Temporary = nullptr;
};

// The attribute is kept because undoing reads the page afresh and takes out exactly this mark,
// rather than restoring saved bytes.
struct TMarkedPage
{
    QString Path;
    QByteArray Attribute;
};

bool ReadPage(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    return true;
}

void Fail(const QString& text)
{
    throw EMxException(text);
}

// The preparation's steps, each undone when the run ends however it ends.
class TCompilePreparation
{
public:
    // FJournal is built from the member FSourceDir, since the parameter has been moved from by
    // then. This relies on FSourceDir being declared before FJournal, because members are
    // initialised in declaration order.
    TCompilePreparation(THelpProject& project, QTreeWidget& toc, QString sourceDir)
        : FProject(project), FToc(toc), FSourceDir(std::move(sourceDir)), FJournal(FSourceDir)
    {
    }
    ~TCompilePreparation() { Undo(); }

    // Puts the change mark into pages that differ from the checksum baseline. A page enters
    // FMarked only after its file was replaced, so Undo touches just the pages marked in this run.
    void MarkChangedPages()
    {
        TBusyCursorGuard cursor;
        for (const QString& page : TopicPagesBelow(FSourceDir)) {
            if (!PageChangedSinceBaseline(FSourceDir, page)) continue;
            QByteArray bytes;
            if (!ReadPage(page, bytes)) Fail(page + QStringLiteral(": ") + Translate("Datei konnte nicht gelesen werden!"));
            const QByteArray attribute = ChangeMarkAttribute(FSourceDir, page);
            // A page that carries the mark already keeps it as it is.
            if (UnmarkPage(bytes, attribute) != bytes) continue;
            const QByteArray marked = MarkPage(bytes, attribute);
            if (marked == bytes) continue;
            QString error;
            // Written down first: a compile that dies is undone at the next one.
            if (!FJournal.Marking(page, attribute, error) || !WriteFileAtomically(page, marked, error)) Fail(error);
            FMarked.push_back({page, attribute});
        }
    }

    // Gives each further node on the same page its own copy of the file and a temporary topic.
    // With nodes on a.htm, b.htm and A.HTM in that order, the first two keep their files and the
    // third gets a copy, since paths are compared without regard to case. Nodes without a topic, a
    // file name or an existing file are passed over.
    void SplitRepeatedEntries()
    {
        QStringList seen;
        for (QTreeWidgetItemIterator it(&FToc); *it; ++it) {
            THelpTopic* topic = THelpProject::TopicOfItem(*it);
            if (!topic || topic->FN().isEmpty() || !QFileInfo::exists(topic->FNPath())) continue;
            const QString path = topic->FNPath();
            if (!seen.contains(path, Qt::CaseInsensitive)) {
                seen << path;
                continue;
            }
            const QString copy = FindNewFileName(path);
            QDir().mkpath(QFileInfo(copy).absolutePath());
            QString error;
            // The copy is announced in the journal before it is made, so a run that dies in
            // between leaves no copy the journal does not know.
            if (!FJournal.Copying(copy, error)) Fail(error);
            if (!CopyFileOver(path, copy, error)) Fail(copy + QStringLiteral(": ") + Translate("Datei konnte nicht kopiert werden!"));
            auto* temporary = new THelpTopic(&FProject);
            temporary->SetHlpProj(&FProject);
            temporary->SetTitle(topic->Title());
            temporary->SetFNPath(copy);
            THelpProject::SetTopicOfItem(*it, temporary);
            FDoubles.push_back({*it, topic, temporary});
            FProject.AddFile(copy, false);
        }
        if (FDoubles.empty()) return;
        QString error;
        if (!FJournal.Rewriting(FProject.HHCFileName(true), error)) Fail(error);
        // Must come after the loop: the nodes now carry their temporary topics, so the contents
        // written from the tree lead to the copies.
        FProject.BuildHHC(&FToc);
    }

private:
    void Undo()
    {
        // What cannot be undone now stays in the journal for the next compile.
        bool complete = true;
        for (const TMarkedPage& page : FMarked) {
            QByteArray bytes;
            QString error;
            // The old value of complete stands last in the chain, so one failed page does not stop
            // the attempts on those after it: if the first of three fails, the other two are still
            // unmarked and complete stays false.
            complete = ReadPage(page.Path, bytes) &&
                       WriteFileAtomically(page.Path, UnmarkPage(bytes, page.Attribute), error) && complete;
        }
        FMarked.clear();
        for (const TDoubleEntry& entry : FDoubles) {
            const QString copy = entry.Temporary->FNPath();
            // A copy that is already gone counts as removed; only one that still exists after the
            // attempt keeps the journal open.
            complete = (QFile::remove(copy) || !QFileInfo::exists(copy)) && complete;
            // The node gets its own topic back before the temporary one is deleted, otherwise the
            // tree would hold a dangling pointer.
            THelpProject::SetTopicOfItem(entry.Node, entry.Own);
            FProject.DelFile(copy);
            delete entry.Temporary;
        }
        if (!FDoubles.empty()) {
            FDoubles.clear();
            // This runs from the destructor, perhaps while another exception is unwinding, and an
            // EMxException escaping from there would end the program. It is therefore shown here
            // rather than passed on.
            try {
                FProject.BuildHHC(&FToc);
            } catch (const EMxException& e) {
                KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
                return; // the journal puts the contents back at the next compile
            }
        }
        if (complete) FJournal.Done();
    }

    THelpProject& FProject;
    QTreeWidget& FToc;
    QString FSourceDir;
    std::vector<TMarkedPage> FMarked;
    std::vector<TDoubleEntry> FDoubles;
    THelpCompileJournal FJournal;
};

// An absolute program is taken as it stands; a bare name is looked for on the search path.
bool GeneratorFound(const QString& program)
{
    if (QFileInfo(program).isAbsolute()) return QFileInfo(program).isExecutable();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

// The result concerns the contents only: true makes the compile call WriteTOC before it goes on. A
// repair error is shown here and does not change the result; a missing source folder gives false
// without a message.
bool TFormHelpProject::RepairDeadCompile()
{
    const QString sourceDir = HlpInfos().HlpSourceDir(-1);
    if (sourceDir.isEmpty() || !QFileInfo(sourceDir).isDir()) return false;
    QString error;
    const bool contents = THelpCompileJournal::Repair(sourceDir, error);
    if (!error.isEmpty()) KelMessageDlg(error, mtError, MsgButtons({mbOK}), 0);
    return contents;
}

// The order matters: repair first, then the confirmation, saving, the preparation and the
// generator, and the viewer only once the preparation has been undone.
void TFormHelpProject::ActionCompileExecute()
{
    if (!FHlpProj) return;
    const QString sourceDir = HlpInfos().HlpSourceDir(-1);
    if (sourceDir.isEmpty() || !QFileInfo(sourceDir).isDir()) {
        KelMessageDlg(Translate("Fuer diese Sprache gibt es keinen Hilfe-Quellordner.") + QStringLiteral("\n\n") +
                          Translate("Die Hilfe kann nicht kompiliert werden!"),
                      mtError, MsgButtons({mbOK}), 0);
        return;
    }
    // A compile that died left its marks and copies: they go before anything else reads the sources.
    if (RepairDeadCompile()) WriteTOC();
    bool markWanted = CheckBoxMarkChanged->isChecked();
    bool cleanFileList = false;
    {
        // The inner block destroys the dialog before the work starts, so its two answers are
        // copied out. Any answer but yes ends here, before the project is saved.
        TFormConfirmCompile confirm;
        confirm.SetWantMarkModifications(markWanted);
        const int answer = RunDialog(confirm);
        if (answer != mrYes) return;
        markWanted = confirm.WantMarkModifications();
        cleanFileList = confirm.WantCleanFileList();
    }
    const auto logSection = LogSection(QStringLiteral("ActionCompileExecute"));
    if (cleanFileList) FHlpProj->RefreshFiles();
    FHlpProj->SaveToFile();
    // The four steps are saving, preparing, compiling and closing the note. When the generator is
    // missing, only the first two are taken.
    TProgressBracket progress(FProgress, Translate("Das Projekt wird compiliert..."), 4);
    SaveAll();
    FProgress.ProgressStep();

    const QString project = FHlpProj->ProjectName();
    const QString currentFile = HlpInfos().HHPFNPath(project, HlpActLangId());
    const QString compiled = THTMLhelpRouter::ShownFile(FHelpFileName);
    // An empty shown name falls back to the project name: the folder /help/de and the project
    // Manual give /help/de/Manual.qch. cleanPath also removes the doubled slash when the folder
    // already ends in one.
    const QString qchPath = QDir::cleanPath(sourceDir + u'/' + (compiled.isEmpty() ? project + QStringLiteral(".qch") : compiled));
    THelpCompileResult result;
    bool ran = false;
    try {
        // It lives until the try block is left, so it also spans the note dialog. On an exception
        // its destructor runs before the handler shows the error, and otherwise before the viewer
        // opens.
        TCompilePreparation preparation(*FHlpProj, *TreeViewTOC, sourceDir);
        if (markWanted) preparation.MarkChangedPages();
        QString error;
        // Only the project being compiled is written, and it stays in its own language: a copy of the German
        // one would give the English help the German language and title.
        if (!PatchProjectFile(currentFile, currentFile, compiled, error)) Fail(error);
        preparation.SplitRepeatedEntries();
        FProgress.ProgressStep();
        if (THTMLhelpRouter* router = THTMLhelpRouter::Instance()) router->QuitHelp();

        const QString generator = THelpCompiler::GeneratorProgram();
        if (GeneratorFound(generator)) {
            {
                TBusyCursorGuard cursor;
                THelpCompiler compiler(currentFile, qchPath);
                compiler.SetLanguage(HlpActLangId());
                result = compiler.Compile();
            }
            ran = true;
            ActHelpContextIDs(project).Assign(DsgHelpContextIDs(project));
            QFile log(QFileInfo(qchPath).absolutePath() + QStringLiteral("/compile.log"));
            if (log.open(QIODevice::ReadOnly)) {
                QString text = QString::fromUtf8(log.readAll());
                // One trailing line break is dropped, or the status appended below would follow an
                // empty line.
                if (text.endsWith(u'\n')) text.chop(1);
                MemoMessages->setPlainText(text);
            } else
                MemoMessages->appendPlainText(Translate("Logdatei konnte nicht gefunden werden!"));
            MemoMessages->appendPlainText(Translate("Der Compiler endete mit dem Status") + u' ' +
                                          QString::number(result.ExitStatus));
            FProgress.ProgressStep();
            TFormInfoNote note;
            note.SetNote(MemoMessages->toPlainText().split(u'\n'));
            RunDialog(note);
            FProgress.ProgressStep();
        } else
            KelMessageDlg(QFileInfo(generator).fileName() + u' ' + Translate("nicht gefunden!") + QStringLiteral("\n\n") +
                              Translate("Die Hilfe kann nicht kompiliert werden!"),
                          mtError, MsgButtons({mbOK}), 0);
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
        return;
    }
    if (!ran) return;
    // The Built flag decides about success, not the exit status, which is only displayed.
    if (!result.Built) {
        KelMessageDlg(Translate("Die Hilfe wurde nicht erstellt; die Meldungen stehen auf der Seite \"Projekt\"."),
                      mtWarning, MsgButtons({mbOK}), 0);
        return;
    }
    if (THTMLhelpRouter* router = THTMLhelpRouter::Instance())
        if (IHelpViewerBackend* viewer = router->Backend()) viewer->ShowContents(qchPath);
}

// Sets the state that later compiles compare the pages with, so pages edited before this moment no
// longer count as changed for MarkChangedPages.
void TFormHelpProject::Checksummenerstellen1Click()
{
    const QString sourceDir = HlpInfos().HlpSourceDir(-1);
    if (sourceDir.isEmpty()) return;
    TBusyCursorGuard cursor;
    try {
        StoreChecksumBaseline(sourceDir);
    } catch (const EMxException& e) {
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
    }
}

// Without a project the question is not even asked, and any answer but yes leaves everything as it
// is.
void TFormHelpProject::ActionResetProjectExecute()
{
    if (!FHlpProj) return;
    if (KelMessageDlg(Translate("Moechten Sie die Aenderungen am Projekt (ausser die Zuordnungen der Dialogelemente) "
                                "rueckgaengig machen?") +
                          u'\n' + Translate("Alle Aenderungen seit dem letzten Speichern gehen dabei verloren!"),
                      mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return;
    WriteTOC();
}
