// Word-processor templates: DOCX fixtures written by python-docx, results read back by python-docx.
#include "output/export/WordExpTemplate.h"
#include "output/export/tests/ExportTestSupport.h"
#include "output/export/tests/FixtureDoc.h"

#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/ScriptedUiService.h"
#include "foundation/workbook/ZipPackage.h"
#include "testsupport/DocxCheck.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test gets its own scripted UI service, temporary folder and list of opened documents.
// Nothing is launched: the handler set in the constructor notes the path in FOpened and reports
// success.
class WordTemplate : public ::testing::Test
{
protected:
    WordTemplate() : FScope(FUi)
    {
        FPrevious = SetOpenDocumentHandler([this](const QString& file, const QString&) {
            FOpened << file;
            return true;
        });
    }
    // The handler is global and its lambda holds this, so the earlier one must be back before the
    // members go.
    ~WordTemplate() override { SetOpenDocumentHandler(FPrevious); }

    // Checks with EXPECT because ASSERT needs a function returning void; after a failed write the
    // caller still gets a template object.
    std::unique_ptr<TWordExpTemplate> Make(const std::vector<TDocxParagraphSpec>& paragraphs,
                                           const QByteArray& mxe = QByteArray())
    {
        // The counter gives t1.docx, t2.docx and so on, so a test that calls Run in a loop does
        // not overwrite its earlier templates.
        const QString file = FDir.filePath(QStringLiteral("t%1.docx").arg(++FCount));
        QString error;
        EXPECT_TRUE(DocxWrite(file, paragraphs, error)) << error.toStdString();
        // The settings lie beside the template under its full name plus .mxe, as in t1.docx.mxe.
        // With empty bytes no such file is written.
        if (!mxe.isEmpty()) WriteBytes(file + QStringLiteral(".mxe"), mxe);
        auto t = std::make_unique<TWordExpTemplate>();
        t->SetFileName(file);
        t->SetCalculationMode(etcmSelection);
        return t;
    }
    // The paragraphs of the handed-over result, as python-docx reads them.
    QJsonArray Run(const std::vector<TDocxParagraphSpec>& paragraphs, std::initializer_list<TFixtureDoc*> docs,
                   const QByteArray& mxe = QByteArray())
    {
        auto t = Make(paragraphs, mxe);
        for (TFixtureDoc* d : docs) t->AddCalculation(&d->File);
        t->Process();
        EXPECT_TRUE(t->LastException().isEmpty()) << t->LastException().toStdString();
        // An empty array stands for "nothing usable was handed over" and makes the caller's check
        // of size or texts fail. The last entry of FOpened is compared because earlier runs of the
        // same test have left theirs.
        if (t->HandedOver().isEmpty() || FOpened.isEmpty() || FOpened.last() != t->HandedOver()) return {};
        QString error;
        const QJsonObject dump = DocxDump(t->HandedOver(), error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return dump.value(QStringLiteral("paragraphs")).toArray();
    }
    static QStringList Texts(const QJsonArray& paragraphs)
    {
        QStringList texts;
        for (const QJsonValue& p : paragraphs) texts << p.toObject().value(QStringLiteral("text")).toString();
        return texts;
    }

    // FScope is built from FUi, and members are built in the order of their declaration, so FUi
    // has to stay in front of it.
    TScriptedUiService FUi;
    TUiServiceScope FScope;
    QTemporaryDir FDir;
    QStringList FOpened;
    TOpenDocumentHandler FPrevious;
    int FCount = 0;
};

TEST_F(WordTemplate, ABoldLineKeepsItsBoldWithTheValueAtOneDecimalAndTheUnit)
{
    // The expected text has a decimal point, so the locale is held in a variable for the whole
    // test body.
    auto locale = EnglishLocale();
    TFixtureDoc d;
    AddPressure(d);
    // One paragraph of four bold runs; the blank between value and unit is a run of its own and
    // must survive as well.
    const QJsonArray result = Run({{{QStringLiteral("Druckverlust: "), true},
                                    {QStringLiteral("{Param(X, Value, alLeft, 0, 0.0)}"), true},
                                    {QStringLiteral(" "), true},
                                    {QStringLiteral("{Param(X, Unit)}"), true}}},
                                  {&d});
    ASSERT_EQ(result.size(), 1);
    const QJsonObject line = result[0].toObject();
    // 12.345 bar is 1234.5 kPa.
    EXPECT_EQ(line.value(QStringLiteral("text")).toString(), QStringLiteral("Druckverlust: 1234.5 kPa"));
    for (const QJsonValue& run : line.value(QStringLiteral("runs")).toArray())
        EXPECT_TRUE(run.toObject().value(QStringLiteral("bold")).toBool())
            << run.toObject().value(QStringLiteral("text")).toString().toStdString();
}

TEST_F(WordTemplate, CommandsConditionsCommentsAndLoops)
{
    auto locale = EnglishLocale();
    TFixtureDoc d;
    AddPressure(d);
    // The names are neither in alphabetical order nor in one case, so the expected [b][A][c] shows
    // that the loop keeps the order of insertion.
    for (const char* p : {"b", "A", "c"}) {
        d.Shown(p, QStringLiteral("1"));
        d.Structure("Eingabe", "Ventil", p);
    }
    // Each case is the runs of a single paragraph, with a flag for bold, and the text expected of
    // it.
    struct
    {
        std::vector<TDocxRunSpec> Runs;
        const char* Expected;
    } const cases[] = {
        // A false condition leaves neither its text nor the commands.
        {{{QStringLiteral("a{If(0 = 1)}x{End}b"), false}}, "ab"},
        {{{QStringLiteral("a{If(1 = 1)}x{Else}y{End}b"), false}}, "axb"},
        // Comments have no meaning here: copied with their markers.
        {{{QStringLiteral("a/*note*/b"), false}}, "a/*note*/b"},
        // A command split over three runs.
        {{{QStringLiteral("<{Par"), false}, {QStringLiteral("am(X, U"), true}, {QStringLiteral("nit)}>"), false}},
         "<kPa>"},
        // The loop's body once per element.
        {{{QStringLiteral("{Loop(P, Param)}[{Param(P, Name)}]{End}!"), false}}, "[b][A][c]!"},
        // A begin marker without its end: the rest is literal.
        {{{QStringLiteral("x{Param(X, Unit"), false}}, "x{Param(X, Unit"},
    };
    for (const auto& c : cases) {
        const QJsonArray result = Run({c.Runs}, {&d});
        // The comparison is with a list of exactly one text, so a lost or an added paragraph fails
        // too.
        EXPECT_EQ(Texts(result), QStringList{QString::fromUtf8(c.Expected)}) << c.Expected;
    }
    // The result of a split command takes the formatting of the command's first run.
    const QJsonArray split =
        Run({{{QStringLiteral("{Par"), false}, {QStringLiteral("am(X, Unit)}"), true}}}, {&d});
    // Stops here if there is no paragraph, since split[0] is read next. The first run, "{Par", is
    // plain and the second is bold, so no run of the result may be bold.
    ASSERT_EQ(split.size(), 1);
    for (const QJsonValue& run : split[0].toObject().value(QStringLiteral("runs")).toArray())
        EXPECT_FALSE(run.toObject().value(QStringLiteral("bold")).toBool());
}

TEST_F(WordTemplate, ContinousOverThreeCalculationsGivesThreeFilledCopiesInOneDocument)
{
    TFixtureDoc a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C"));
    // The settings ask for Count=Continous. Three calculations times two template paragraphs give
    // six paragraphs.
    const QJsonArray result = Run({{{QStringLiteral("<{Param(Identifier, DisplayText)}>"), false}},
                                   {{QStringLiteral("Ende"), false}}},
                                  {&a, &b, &c}, "[Calculations]\nCount=Continous\n");
    // The copies follow one another whole: "Ende" comes after each identifier, not once at the
    // end.
    EXPECT_EQ(Texts(result), (QStringList{QStringLiteral("<A>"), QStringLiteral("Ende"), QStringLiteral("<B>"),
                                          QStringLiteral("Ende"), QStringLiteral("<C>"), QStringLiteral("Ende")}));
    // The three copies are handed over in a single call.
    EXPECT_EQ(FOpened.size(), 1);
}

TEST_F(WordTemplate, ABinaryDocIsRefusedWithAClearErrorAndNothingIsHandedOver)
{
    TFixtureDoc d;
    const QString file = FDir.filePath(QStringLiteral("alt.doc"));
    // The explicit length takes exactly the eight listed bytes, and 504 zero bytes fill the file
    // up to 512.
    WriteBytes(file, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    // Built by hand, as Make would write a real DOCX and Run expects a run without an error.
    TWordExpTemplate t;
    t.SetFileName(file);
    t.SetCalculationMode(etcmSelection);
    t.AddCalculation(&d.File);
    t.Process();
    EXPECT_TRUE(t.LastException().contains(QStringLiteral("alten Format"))) << t.LastException().toStdString();
    EXPECT_TRUE(FOpened.isEmpty());
    // Exactly one message is expected, and the list must not be empty when its first entry is read
    // below.
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    EXPECT_EQ(FUi.MessageCalls()[0].Message.DlgType, mtError);
}

TEST_F(WordTemplate, AnRtfTemplateEndsAtOnceRecordsNothingAndShowsNothing)
{
    TFixtureDoc d;
    const QString file = FDir.filePath(QStringLiteral("t.rtf"));
    WriteBytes(file, "{\\rtf1 {Param(Identifier, DisplayText)}}");
    // The class is looked up by its extension, so the test also covers that rtf is registered at
    // all.
    const TExportTemplateClass* cls = TempClassOfExt(QStringLiteral("rtf"));
    ASSERT_NE(cls, nullptr);
    auto t = cls->Create();
    t->SetFileName(file);
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(&d.File);
    t->Process();
    // Has to be checked before Show, which takes the template over and leaves t empty.
    EXPECT_TRUE(t->LastException().isEmpty());
    TExportTemplate::Show(std::move(t));
    EXPECT_TRUE(FOpened.isEmpty());
    EXPECT_TRUE(FUi.MessageCalls().empty());
}

} // namespace

namespace {

// A main part laid out with line breaks: a table and the section's end each follow text of the body, which
// the reader has read past the tag's '<' before it sees the tag.
TEST(DocxText, ABlockAfterTextOfTheBodyIsCopiedWhole)
{
    // The prefix w must be bound to this namespace for the tags below to be WordprocessingML
    // elements.
    const QString w = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    const QString table =
        QStringLiteral("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>");
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<w:document xmlns:w=\"") + w +
        QStringLiteral("\"><w:body>\n  ") + table +
        QStringLiteral("\n  <w:p><w:r><w:t>after</w:t></w:r></w:p>\n  <w:sectPr/>\n</w:body></w:document>");
    TDocxText text;
    QString error;
    // The package holds the main part alone, so the loading must manage without styles or
    // relationships.
    ASSERT_TRUE(text.Load(WriteZipEntries({{QStringLiteral("word/document.xml"), xml.toUtf8()}}), error))
        << error.toStdString();
    // The table counts as one object mark and the paragraph ends with \r. The line breaks between
    // the blocks and the section's end add nothing to the text.
    ASSERT_EQ(text.Text(), QString(TDocxText::cObject) + QStringLiteral("after\r"));
    // The comparison is exact, so a missing '<' at the start or a character too many at the end
    // fails.
    EXPECT_EQ(text.ObjectXml(text.Object(0)), table);
    TDocxBuilder copy;
    // The range covers the whole text, object mark included, so the table has to turn up again as
    // object 0 after the second load.
    copy.Copy(text, 0, static_cast<int>(text.Text().size()));
    TDocxText again;
    ASSERT_TRUE(again.Load(copy.Package(text), error)) << error.toStdString();
    EXPECT_EQ(again.Text(), text.Text());
    EXPECT_EQ(again.ObjectXml(again.Object(0)), table);
}

} // namespace
