/*
 * Exercises the description of an export template, the .mxe file beside a template document,
 * through a plain template that renders nothing. The fixture writes the description bytes first
 * and then gives a template the document's name; a test reads properties, changes them, calls
 * SaveToIni and compares the bytes found on disk. Further tests cover templates that share one
 * document, the ways of selecting calculations and the hand-over to the desktop. Program-wide
 * state is involved: the list of templates, the open documents and the open handler, which is put
 * back after use.
 */
#include "output/export/ExportTemplate.h"
#include "output/export/ExportIniFile.h"
#include "output/export/tests/ExportTestSupport.h"

#include "foundation/decl/CalcTypes.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// An extension counts in any case and with or without its dot. The way back is no plain inverse:
// "xls" gives etkExcel, and etkExcel gives "xlsx", so an old format is recognised while the new
// extension is written.
TEST(ExportTemplateKinds, ExtensionsGiveTheirKindsAndKindsTheirExtension)
{
    struct
    {
        const char* Ext;
        TEExportTemplateKind Kind;
        const char* Written;
    } const cases[] = {
        {"HTM", etkHtml, "html"},   {".html", etkHtml, "html"}, {"txt", etkText, "txt"},
        {"XML", etkXml, "xml"},     {"rtf", etkRtf, "rtf"},     {"xls", etkExcel, "xlsx"},
        {"xlsx", etkExcel, "xlsx"}, {"doc", etkWord, "docx"},   {"docx", etkWord, "docx"},
        {"pdf", etkNone, ""},       {"", etkNone, ""},
    };
    for (const auto& c : cases) {
        const TEExportTemplateKind kind = TempKindOfExt(QLatin1String(c.Ext));
        EXPECT_EQ(kind, c.Kind) << c.Ext;
        // etkNone must give no extension. Qt compares a null and an empty string as equal, so
        // either passes.
        EXPECT_EQ(FileExtOfFormat(kind), QLatin1String(c.Written)) << c.Ext;
    }
    EXPECT_EQ(TempClassOfExt(QStringLiteral("pdf")), nullptr);
}

// gtest builds a new fixture for each test, so each has a folder of its own that QTemporaryDir
// removes with its contents. Templates held in a test's locals are gone by then. The document
// itself is mostly never created; its name is enough for the description.
class Description : public ::testing::Test
{
protected:
    QString Doc(const char* name = "report.txt") const { return FDir.filePath(QLatin1String(name)); }
    // A description beside the document, then a template on that document.
    std::unique_ptr<TPlainTemplate> Template(const QByteArray& mxe, const char* name = "report.txt")
    {
        // The suffix is appended to the whole name: report.txt has its description in
        // report.txt.mxe, so documents that differ just in their extension do not share one.
        WriteBytes(Doc(name) + QStringLiteral(".mxe"), mxe);
        auto t = std::make_unique<TPlainTemplate>();
        t->SetFileName(Doc(name));
        return t;
    }
    QByteArray Saved(const char* name = "report.txt") const
    {
        // A description that does not exist reads as empty bytes here, the same as an empty file.
        return ReadBytes(Doc(name) + QStringLiteral(".mxe"));
    }
    QTemporaryDir FDir;
};

TEST_F(Description, CountWordsReadInAnyCaseAndSaveInTheirOneForm)
{
    struct
    {
        const char* Word;
        TEExpTempCalcCount Count;
        const char* Written;
    } const cases[] = {
        {"1", etccOne, "Count=1"},
        {"one", etccOne, "Count=1"},
        {"MULTIPAGE", etccMultiPage, "Count=MultiPage"},
        {"continous", etccContinous, "Count=Continous"},
        {"multi", etccMulti, "Count=Multi"},
    };
    for (const auto& c : cases) {
        // The first operand has to be a QByteArray, since two plain C strings cannot be joined
        // with +.
        auto t = Template(QByteArray("[Calculations]\r\nCount=") + c.Word + "\r\n");
        EXPECT_EQ(t->CalcCount(), c.Count) << c.Word;
        t->SaveToIni();
        EXPECT_TRUE(Saved().contains(c.Written)) << c.Word << "\n" << Saved().constData();
    }
    // A word that matches none keeps what the field held.
    auto t = Template("[Calculations]\r\nCount=Sometimes\r\n");
    // The field is moved off its default before the load. Had it stayed at etccOne, a load that
    // falls back to the default would look the same as one that keeps the value.
    t->SetCalcCount(etccMulti);
    t->LoadFromIni();
    EXPECT_EQ(t->CalcCount(), etccMulti);
}

TEST_F(Description, MissingKeysGiveTheDefaultsAndSelectionsReadTheirWords)
{
    // Just one section is present, so the properties outside it have to come from the defaults.
    // The words are not the enum names: "Pages" gives tsAllTables, and the save below has to write
    // "Pages" again.
    auto t = Template("[Selections]\r\nTables=Pages\r\nGraphics=none\r\nParameters=SECTIONS\r\n");
    EXPECT_EQ(t->Tables(), tsAllTables);
    EXPECT_EQ(t->Graphics(), gsNone);
    EXPECT_EQ(t->Parameters(), psSections);
    EXPECT_EQ(t->BeginMeta(), QStringLiteral("{"));
    EXPECT_EQ(t->EndMeta(), QStringLiteral("}"));
    EXPECT_EQ(t->BeginComment(), QStringLiteral("/*"));
    EXPECT_EQ(t->EndComment(), QStringLiteral("*/"));
    EXPECT_EQ(t->Iterations(), etiDefault);
    EXPECT_EQ(t->Conditions(), etcDefault);
    EXPECT_TRUE(t->WantAllModules());
    EXPECT_TRUE(t->UseInternalGUI());
    EXPECT_FALSE(t->WantIntExtSelect());
    EXPECT_EQ(t->CalcCount(), etccOne);
    t->SaveToIni();
    const QByteArray saved = Saved();
    EXPECT_TRUE(saved.contains("Tables=Pages\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("Modules=*\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("Iterations=Default\r\n")) << saved.constData();

    // A missing file reads as the defaults too, and a save makes it in the written order.
    auto fresh = std::make_unique<TPlainTemplate>();
    // No description exists for this name, so the save starts from nothing and its whole content
    // can be compared, including the order of sections, the blank line between them and the CRLF
    // ends.
    fresh->SetFileName(Doc("new.html"));
    EXPECT_EQ(fresh->BeginMeta(), QStringLiteral("{"));
    fresh->SetCaption(QStringLiteral("Neu"));
    fresh->SaveToIni();
    EXPECT_EQ(Saved("new.html"),
              QByteArray("[Informations]\r\nCaption=Neu\r\nDescription=\r\n\r\n[Format]\r\nBeginMeta={\r\n"
                         "EndMeta=}\r\nBeginComment=/*\r\nEndComment=*/\r\nIterations=Default\r\n"
                         "Conditions=Default\r\n\r\n[Calculations]\r\nModules=*\r\nCount=1\r\n\r\n[Other]\r\n"
                         "UseInternalGUI=1\r\nWantIntExtSelect=0\r\n\r\n[Selections]\r\nParameters=None\r\n"
                         "Tables=None\r\nGraphics=None\r\n"));
}

TEST_F(Description, ModulesLoadOnceEachAndANameWithACommaRoundTripsQuoted)
{
    // Section and key are in lower case, with blanks around the equals sign and the comma. Lookup
    // has to ignore the case, and the names have to come out trimmed.
    auto t = Template("[calculations]\r\nmodules = TSCM3ControlValves , TSCMTez\r\n");
    // Loading again must replace the list: two names are expected afterwards, not four.
    t->LoadFromIni();
    EXPECT_EQ(t->Modules(), QStringList({QStringLiteral("TSCM3ControlValves"), QStringLiteral("TSCMTez")}));
    EXPECT_FALSE(t->WantAllModules());
    // No calculation class is registered here: names that are none contribute nothing.
    EXPECT_TRUE(t->CalcKinds().empty());

    t->SetModules({QStringLiteral("A,B"), QStringLiteral("C")});
    t->SaveToIni();
    // The line keeps its own spelling of the key and the blanks around the equals sign; the value
    // alone is new. Only the name with a comma needs quotes, C stays bare.
    EXPECT_TRUE(Saved().contains("modules = \"A,B\",C\r\n")) << Saved().constData();
    t->LoadFromIni();
    EXPECT_EQ(t->Modules(), QStringList({QStringLiteral("A,B"), QStringLiteral("C")}));
    // A control character at a name's end is trimmed from a bare name as a blank is: the name goes quoted.
    const QStringList controls{QStringLiteral("\x05X"), QStringLiteral("Y\x1f")};
    t->SetModules(controls);
    t->SaveToIni();
    t->LoadFromIni();
    EXPECT_EQ(t->Modules(), controls);
    // Quotes inside, at either end and alone, beside a comma and an empty name.
    const QStringList quotes{QStringLiteral("say \"hi\""), QStringLiteral("\"lead"), QStringLiteral("\""),
                             QStringLiteral("a\",b"), QString(), QStringLiteral("tail\"")};
    // The empty name in the middle has to return as an element of its own, otherwise six names
    // would come back as five.
    t->SetModules(quotes);
    t->SaveToIni();
    t->LoadFromIni();
    EXPECT_EQ(t->Modules(), quotes);
}

TEST_F(Description, ASaveKeepsWhatItDoesNotKnowAndTheFilesEncoding)
{
    // Windows-1252: "Kühlwasser" with ü as the byte FC.
    const QByteArray fixture =
        "; made by hand\r\n[Informations]\r\nCaption=K\xFChlwasser\r\nDescription=Liste\r\n"
        "Author=Someone\r\n\r\n[Format]\r\nBeginMeta=<<\r\nEndMeta=>>\r\nBeginComment=/*\r\n"
        "EndComment=*/\r\nIterations=Default\r\nConditions=Default\r\n\r\n[Calculations]\r\n"
        "Modules=*\r\nCount=MultiPage\r\n\r\n[Other]\r\nUseInternalGUI=0\r\n"
        "WantIntExtSelect=1\r\n\r\n[Selections]\r\nParameters=Params\r\nTables=Pages\r\n"
        "Graphics=Pages\r\n\r\n[Mine]\r\n; keep me\r\nColour=blue\r\n";
    // The byte FC cannot occur in UTF-8, so this text has to be taken as Windows-1252 for the
    // caption to come out right.
    auto t = Template(fixture);
    EXPECT_EQ(t->Caption(), QString::fromUtf8("K\xC3\xBChlwasser"));
    EXPECT_EQ(t->BeginMeta(), QStringLiteral("<<"));
    EXPECT_FALSE(t->UseInternalGUI());
    EXPECT_TRUE(t->WantIntExtSelect());
    EXPECT_EQ(t->Graphics(), gsAll);
    t->SaveToIni();
    // Byte equality holds because the fixture already has the keys a save writes; a key it lacked
    // would be added. The comments, the Author key and the section [Mine] have to survive at their
    // places.
    EXPECT_EQ(Saved(), fixture);

    // A changed value is written in its place, in the same encoding.
    t->SetDescription(QString::fromUtf8("F\xC3\xBCr Pumpen"));
    t->SaveToIni();
    QByteArray expected = fixture;
    expected.replace("Description=Liste", "Description=F\xFCr Pumpen");
    EXPECT_EQ(Saved(), expected);

    // UTF-8 stays UTF-8.
    auto u = Template("[Informations]\nCaption=K\xC3\xBChlwasser\n", "utf.txt");
    EXPECT_EQ(u->Caption(), QString::fromUtf8("K\xC3\xBChlwasser"));
    u->SaveToIni();
    // The missing Description key is added right after Caption and takes the file's bare LF, not
    // CRLF. Just the beginning is compared, since further missing keys may follow.
    EXPECT_TRUE(Saved("utf.txt").startsWith("[Informations]\nCaption=K\xC3\xBChlwasser\nDescription=\n"));
}

// Makes the folder refuse new files, also to root (through the immutable flag).
class TReadOnlyFolder
{
public:
    // Taking the write permission is enough for an ordinary user. Root passes the access check
    // regardless of permission bits, and for that case the immutable flag is tried as well.
    explicit TReadOnlyFolder(const QString& path) : FPath(path)
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
            FImmutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    // The flag has to go first: while a folder is immutable its permissions cannot be changed.
    // Both must be undone before the temporary folder can be deleted.
    ~TReadOnlyFolder()
    {
        if (FImmutable) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), FPath});
        QFile::setPermissions(FPath,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool Refuses() const { return ::access(QFile::encodeName(FPath).constData(), W_OK) != 0 || FImmutable; }

private:
    QString FPath;
    // Set only when chattr ended with 0. QProcess::execute gives a negative result if the command
    // cannot be started, so a machine without it leaves this false.
    bool FImmutable = false;
};

TEST_F(Description, ASaveIntoAnUnwritableFolderReportsAndKeepsTheOldFile)
{
    const QByteArray old = "[Informations]\r\nCaption=Alt\r\n";
    auto t = Template(old);
    t->SetCaption(QStringLiteral("Neu"));
    // Created after the description is on disk, since writing that needs the folder open. As a
    // local it is destroyed on each way out of the test, the skip included, and so before the
    // fixture removes the folder.
    TReadOnlyFolder guard(FDir.path());
    if (!guard.Refuses()) GTEST_SKIP() << "this machine lets every folder be written";
    try {
        t->SaveToIni();
        ADD_FAILURE() << "the save did not fail";
    } catch (const EMxExport& e) {
        // The message has to name the description, so that a user can tell which file was not
        // written.
        EXPECT_TRUE(e.Message().contains(Doc() + QStringLiteral(".mxe"))) << e.what();
    }
    // Removing write permission from a folder does not by itself stop an existing file from being
    // overwritten. The failure expected here belongs to a save that needs a new file in the
    // folder, and that leaves the old bytes in place.
    EXPECT_EQ(Saved(), old);
}

TEST_F(Description, ARenamedTemplateReadsAndWritesTheNewDescription)
{
    auto t = Template("[Informations]\r\nCaption=Alt\r\n");
    const QByteArray before = Saved();
    WriteBytes(Doc("other.txt") + QStringLiteral(".mxe"), "[Informations]\r\nCaption=Anders\r\n");
    // The new name has a description of its own, which has to replace the caption held so far. The
    // old description must be neither read again nor written.
    t->SetFileName(Doc("other.txt"));
    EXPECT_EQ(t->Caption(), QStringLiteral("Anders"));
    EXPECT_EQ(t->IniFileName(), Doc("other.txt") + QStringLiteral(".mxe"));
    t->SetCaption(QStringLiteral("Neu"));
    t->SaveToIni();
    EXPECT_TRUE(Saved("other.txt").contains("Caption=Neu"));
    EXPECT_EQ(Saved(), before);
}

TEST_F(Description, SavingABoundTemplateReloadsItsBoundSiblingsOnly)
{
    auto first = Template("[Informations]\r\nCaption=Eins\r\n");
    auto second = std::make_unique<TPlainTemplate>();
    auto third = std::make_unique<TPlainTemplate>();
    second->SetFileName(Doc());
    third->SetFileName(Doc());
    // Binding reloads the description, so it has to come before the captions are set; bound later,
    // the first template would lose "Zwei" again.
    first->SetWantIniBinding(true);
    second->SetWantIniBinding(true);
    third->SetCaption(QStringLiteral("Eigen"));
    first->SetCaption(QStringLiteral("Zwei"));
    first->SaveToIni();
    EXPECT_EQ(second->Caption(), QStringLiteral("Zwei"));
    // The third template stands on the same document but is not bound, so its unsaved caption
    // stays.
    EXPECT_EQ(third->Caption(), QStringLiteral("Eigen"));

    // Binding on reloads the description.
    third->SetWantIniBinding(true);
    EXPECT_EQ(third->Caption(), QStringLiteral("Zwei"));

    // A freed template leaves its group.
    const int group = ExpTempGlobalList()->IndexOf(first.get());
    // Fatal on failure, because the index is used for the group lookups that follow.
    ASSERT_GE(group, 0);
    EXPECT_EQ(ExpTempGlobalList()->GroupName(group), Doc());
    EXPECT_EQ(ExpTempGlobalList()->Group(group).size(), 3u);
    // Kept for comparing addresses only; it is not dereferenced once the template is freed.
    TPlainTemplate* freed = second.get();
    second.reset();
    EXPECT_EQ(ExpTempGlobalList()->Group(group).size(), 2u);
    for (TExportTemplate* t : ExpTempGlobalList()->Group(group)) EXPECT_NE(t, freed);
    first->SaveToIni(); // reaches only the live sibling
    EXPECT_EQ(third->Caption(), QStringLiteral("Zwei"));
}

TEST_F(Description, AssignCopiesTheDescriptionUnlessBound)
{
    auto source = Template("[Informations]\r\nCaption=Datei\r\n");
    source->SetCaption(QStringLiteral("Bearbeitet"));
    source->SetCalcCount(etccMultiPage);
    TPlainTemplate copy;
    copy.Assign(*source);
    EXPECT_EQ(copy.FileName(), Doc());
    EXPECT_EQ(copy.Caption(), QStringLiteral("Bearbeitet"));
    EXPECT_EQ(copy.CalcCount(), etccMultiPage);
    // The edits above were never saved, so the file still says "Datei" and binding discards them.
    source->SetWantIniBinding(true); // reloads: Caption=Datei
    source->SetCaption(QStringLiteral("Wieder bearbeitet"));
    TPlainTemplate bound;
    // With a bound source the file is what counts: the target shows "Datei" although the source
    // holds a newer, unsaved caption.
    bound.Assign(*source);
    EXPECT_EQ(bound.Caption(), QStringLiteral("Datei"));
}

// Plays the window that knows which calculations are current and open. It names them by GUID
// alone, and the fields are public so that a test can set them directly.
class TFakeForm : public IExportForm
{
public:
    QUuid CurrentCalculationGUID() const override { return Current; }
    QList<QUuid> OpenCalculationGUIDs() const override { return Open; }
    Byte DocumentKind() const override { return 0; }
    QUuid Current;
    QList<QUuid> Open;
};

TEST_F(Description, SelectionModesAnswerTheirDocuments)
{
    TPlainTemplate t;
    // No window: the current calculation counts one and is none.
    EXPECT_EQ(t.CalculationMode(), etcmCurrent);
    EXPECT_EQ(t.CalculationCount(), 1);
    EXPECT_EQ(t.Calculation(0), nullptr);

    // Neither document is saved or named. The template gets their GUIDs from the form and has to
    // find these very objects, which the address comparisons check.
    TMxFile a;
    TMxFile b;
    TFakeForm form;
    form.Current = b.GUID();
    form.Open = {a.GUID(), b.GUID()};
    t.SetMxForm(&form);
    EXPECT_EQ(t.Calculation(0), &b);
    // The current mode covers one calculation, so index 1 gives null even though two are open.
    EXPECT_EQ(t.Calculation(1), nullptr);
    t.SetCalculationMode(etcmAllOpen);
    // Takes over the form's list after the change of mode; the order of the form is kept, so b is
    // at index 1.
    t.RefreshOpenCalculations();
    EXPECT_EQ(t.CalculationCount(), 2);
    EXPECT_EQ(t.Calculation(1), &b);

    // A value outside the named modes has to be refused both when counting and when fetching, not
    // treated as an empty selection.
    t.SetCalculationMode(static_cast<TEExpTempCalculationMode>(3));
    EXPECT_THROW(t.CalculationCount(), EMxExportInvalidSelection);
    try {
        t.Calculation(0);
        ADD_FAILURE();
    } catch (const EMxExportInvalidSelection& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid calculation selection!"));
    }
}

TEST_F(Description, ASelectedFileIsReadOnceForTwoExports)
{
    TMxFile doc;
    doc.ItemsTag()->AddTag(QStringLiteral("Identifier"));
    doc.AddAnsiStrAttr(doc.ParameterTag(QStringLiteral("Identifier")), QStringLiteral("DisplayText"),
                       QStringLiteral("V-101"));
    const QString file = Doc("valve.MCV");
    doc.Save(file);
    doc.SetFileName(file);

    TPlainTemplate t;
    t.SetCalculationMode(etcmSelection);
    // The name is given in upper case. On a case-sensitive file system no such file exists, so a
    // hit has to come from the open documents, compared without regard to case.
    t.AddCalculation(file.toUpper());
    TMxFile* first = t.Calculation(0);
    ASSERT_NE(first, nullptr);
    // The open document of that name is taken as it is.
    EXPECT_EQ(first, &doc);

    TPlainTemplate u;
    u.SetCalculationMode(etcmSelection);
    const QString unopened = Doc("copy.MCV");
    // No open document carries the copy's name, so this one has to be read from disk.
    ASSERT_TRUE(QFile::copy(file, unopened));
    u.AddCalculation(unopened);
    ASSERT_EQ(u.CalculationCount(), 1);
    EXPECT_EQ(u.Calculation(0)->Identifier(), QStringLiteral("V-101"));
    // With the file gone, a second fetch can succeed only from what the first one read into the
    // template's own file object.
    ASSERT_TRUE(QFile::remove(unopened));
    EXPECT_EQ(u.Calculation(0)->Identifier(), QStringLiteral("V-101"));
    EXPECT_EQ(u.Calculation(0), &u.MxFile());
}

TEST_F(Description, OpenTemplateHandsAKnownDocumentToTheDesktop)
{
    QStringList opened;
    // The handler refers to the local list above, so the previous one has to be back in place
    // before that list goes out of scope.
    const TOpenDocumentHandler previous =
        SetOpenDocumentHandler([&](const QString& f, const QString& folder) {
            opened << f << folder;
            return true;
        });
    TPlainTemplate t;
    t.SetFileName(Doc("report.HTM"));
    EXPECT_TRUE(t.OpenTemplate());
    t.SetFileName(Doc("report.pdf"));
    // An extension without a template kind is refused before the handler is reached: the list
    // below holds one file and its folder, and no trace of the pdf.
    EXPECT_FALSE(t.OpenTemplate());
    SetOpenDocumentHandler(previous);
    EXPECT_EQ(opened, QStringList({Doc("report.HTM"), FDir.path()}));
}

} // namespace
