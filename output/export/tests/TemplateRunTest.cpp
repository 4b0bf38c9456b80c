/*
 * Runs complete export templates over fixture documents and compares the produced text, the shown
 * messages and the progress calls. The fixture writes the template, and if wanted its settings,
 * into a temporary directory, builds a template object on that file, adds the documents and calls
 * Process; result and last error are then read from the object. A scripted UI and a recording
 * status window replace the real ones during a test. The UI collects its calls over all runs of
 * that test, so later checks have to allow for earlier messages.
 */
#include "output/export/AsciiExpTemplate.h"
#include "output/export/tests/ExportTestSupport.h"
#include "output/export/tests/FixtureDoc.h"

#include "app/start/ProgramStart.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/ScriptedUiService.h"
#include "foundation/units/uCalcUnitTable.h"

#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Close clears the shown flag only and leaves the text and the counter, so a test can still see
// after the run what was displayed and how often.
class TRecordingInitWindow : public IInitWindow
{
public:
    QString GetText() const override { return FText; }
    void SetText(const QString& text) override { FText = text; }
    bool IsShown() const override { return FShown; }
    void Show() override
    {
        FShown = true;
        ++Shows;
    }
    void Close() override { FShown = false; }
    QString FText;
    bool FShown = false;
    int Shows = 0;
};

class TTestDictionary : public IKelDictionary
{
public:
    QString Translate(const QString& text) const override { return FEntries.value(text, text); }
    bool FindTranslation(const QString& text, QString& t) const override
    {
        t = FEntries.value(text);
        return FEntries.contains(text);
    }
    int LanguageIndex() const override { return 1; }
    QHash<QString, QString> FEntries;
};

// Cancels at the n-th poll of the progress.
class TCancellingUi : public TScriptedUiService
{
public:
    bool ProgressStep(int position) override
    {
        TScriptedUiService::ProgressStep(position);
        // With CancelAtPoll at 3, polls 1 and 2 return true, and from the third on the answer is
        // false until a test resets a counter. The increment stands on the left of the "or" so
        // that polls are counted with CancelAtPoll at 0 too; the cancel test needs that count.
        return ++FPolls < CancelAtPoll || CancelAtPoll == 0;
    }
    int CancelAtPoll = 0;
    int FPolls = 0;
};

class TemplateRun : public ::testing::Test
{
protected:
    // The window is registered by address, so the destructor takes it out again before the member
    // goes away.
    TemplateRun() : FScope(FUi) { SetInitWindow(&FInit); }
    ~TemplateRun() override { SetInitWindow(nullptr); }

    template <class T = TTxtExpTemplate>
    std::unique_ptr<T> Make(const QByteArray& text, const char* name = "t.txt",
                            const QByteArray& mxe = QByteArray())
    {
        const QString file = FDir.filePath(QLatin1String(name));
        WriteBytes(file, text);
        // The settings file is named after the whole template file, such as t.txt.mxe. Without
        // settings nothing is written and nothing removed: a second call in one test under the
        // same name still finds the file of the first.
        if (!mxe.isEmpty()) WriteBytes(file + QStringLiteral(".mxe"), mxe);
        auto t = std::make_unique<T>();
        t->SetFileName(file);
        t->SetCalculationMode(etcmSelection);
        return t;
    }
    // The result of one run over the documents.
    template <class T = TTxtExpTemplate>
    QString Run(const QByteArray& text, std::initializer_list<TFixtureDoc*> docs, const char* name = "t.txt",
                const QByteArray& mxe = QByteArray())
    {
        auto t = Make<T>(text, name, mxe);
        for (TFixtureDoc* d : docs) t->AddCalculation(&d->File);
        t->Process();
        FLast = t->LastException();
        return t->ResultText();
    }
    std::vector<TScriptedUiService::Call> Messages() const { return FUi.MessageCalls(); }

    // Has to stay declared before FScope, which is built from it and must end before it.
    TCancellingUi FUi;
    TUiServiceScope FScope;
    TRecordingInitWindow FInit;
    QTemporaryDir FDir;
    QString FLast;
};

TEST_F(TemplateRun, ParamValueIsConvertedIntoItsUnitFormattedAndPadded)
{
    TFixtureDoc d;
    AddPressure(d);
    {
        auto locale = EnglishLocale();
        EXPECT_EQ(Run("[{Param(X, Value, alRight, 10, 0.00)} {Param(X, Unit)}]", {&d}), "[   1234.50 kPa]\n");
        // With a width but no number format this value comes out unpadded. In the line above, the
        // format makes it 7 characters long, and width 10 adds three blanks in front.
        EXPECT_EQ(Run("{Param(X, Value, alRight, 10)}|{Param(X, Value)}", {&d}), "1234.5|1234.5\n");
    }
    auto locale = GermanLocale();
    EXPECT_EQ(Run("[{Param(X, Value, alRight, 10, 0.00)} {Param(X, Unit)}]", {&d}), "[   1234,50 kPa]\n");
    EXPECT_EQ(Run("{Param(X, Value)}", {&d}), "1234,5\n");
}

TEST_F(TemplateRun, TheLanguagesCases)
{
    auto locale = EnglishLocale();
    TFixtureDoc d;
    d.Text("NoUnit", "ClassName", QStringLiteral("TInputParameter"))
        .Float("NoUnit", "Value", 2)
        .Int("NoUnit", "CalcQuantity", qPressureBar);
    d.Text("Plain", "DisplayText", QStringLiteral("zu")); // no "Utilized"
    d.Shown("S", QStringLiteral("ab"));
    d.Text("S", "SwitchIndex", QStringLiteral("3"));
    d.Text("S", "Caption", QStringLiteral("Stellung"));
    // Entered as b, A, c so that the order of the structure differs from the alphabetical one: the
    // plain loop gives b A c, AlphaNumOrder gives A b c.
    for (const char* p : {"b", "A", "c"}) {
        d.Shown(p, QStringLiteral("1"));
        d.Structure("Eingabe", "Ventil", p);
    }
    d.File.AddAnsiStrAttr(d.Structure("Eingabe"), QStringLiteral("Caption"), QStringLiteral("Eingabe"));
    d.File.AddAnsiStrAttr(d.Structure("Eingabe", "Ventil"), QStringLiteral("Caption"),
                          QStringLiteral("Ventil"));

    // An unknown command, a missing parameter and a loop over nothing give empty text, not an
    // error. Centring "ab" in 5 leaves three blanks, one in front and two behind. With "x" as
    // alignment, "Stellung" gets its one blank behind. A comment swallows the commands and line
    // breaks in it, so an "Else" inside one does not split the condition.
    struct
    {
        const char* Template;
        const char* Expected;
    } const cases[] = {
        {"[{Param(NoUnit, Unit)}]", "[]\n"},
        {"[{Param(Plain, DisplayText)}]", "[]\n"},
        {"[{Param(S, DisplayText, alCenter, 5)}][{Param(S, DisplayText, alRight, 3)}][{Param(S, LongLabel, "
         "x, 9)}]",
         "[ ab  ][ ab][Stellung ]\n"},
        {"[{Param(S, SwitchIndex)}][{Param(Missing, Value)}][{Unknown(S)}]", "[3][][]\n"},
        {"x{Loop(E, AddParam)}[{Param(E, Name)}]{If(1=1)}{Param(S, Name)}{End}{End}y{FileName}", "xy\n"},
        {"{Loop(P, Param, AlphaNumOrder)}{Param(P, Name)} {End}", "A b c \n"},
        {"{Loop(P, Param)}{Param(P, Name)}{If(even)}e{Else}o{End} {End}", "be Ao ce \n"},
        {"{Loop(G, Group)}{Infos(G, Caption)}:{Loop(P, Param)}{P}{Param(P, Name)}{End}{End}", "Ventil:bAc\n"},
        {"a/*{Param(S, Name)}*/b", "ab\n"},
        {"{Loop(P, Param)}<{Param(P, Name)}>{End}!", "<b><A><c>!\n"},
        {"a{If(0 = 1)}x/*{Else}*/y{End}b", "ab\n"},
        {"a{If(0 = 1)}x{Else}y{End}b{If(1 = 1)}c{Else}d{End}", "aybc\n"},
        {"two\r\nlines /* dropped\r\n */end", "two\nlines end\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.Template, {&d}), QString::fromUtf8(c.Expected))
            << c.Template << " " << FLast.toStdString();
    // "If" without brackets is no command: the text around it stays, and nothing opens.
    EXPECT_EQ(Run("a{If 1 = 1}b", {&d}), "ab\n");

    // A group loop in a group loop is refused; the run records and shows it.
    EXPECT_EQ(Run("a{Loop(G, Group)}{Loop(H, Group)}{End}{End}", {&d}), "");
    // The result above is empty although the "a" came before the refused loop: an error in the run
    // discards the text made so far.
    EXPECT_EQ(FLast, QStringLiteral("Fehlerhafte Schachtelung! [2000]"));
    ASSERT_FALSE(Messages().empty());
    EXPECT_TRUE(Messages().back().Message.Msg.contains(QStringLiteral("Fehlerhafte Schachtelung! [2000]")));

    // "End" with nothing open is an error of the run, not a fault.
    EXPECT_EQ(Run("a{End}", {&d}), "");
    EXPECT_TRUE(FLast.endsWith(QStringLiteral("[2000]"))) << FLast.toStdString();

    // Page captions come in the current language.
    TTestDictionary english;
    english.FEntries.insert(QStringLiteral("Eingabe"), QStringLiteral("Input"));
    SetKelDictionary(&english);
    EXPECT_EQ(Run("{Loop(P, Page)}{Infos(P, Caption)}{End}", {&d}), "Input\n");
    // The dictionary is a local object set by address, so it has to be taken out before the test
    // returns.
    SetKelDictionary(nullptr);
}

TEST_F(TemplateRun, DatesIntegersAndAdditionalData)
{
    auto locale = GermanLocale();
    TFixtureDoc d;
    // 5 March 2024, 14:07:09: day 45356 after 30 December 1899.
    d.Text("D", "ClassName", QStringLiteral("TInputParameter"));
    // The date is stored as days with the time as a fraction: 14:07:09 is 50829 seconds, and
    // dividing by 86400.0 keeps the division from being done in whole numbers.
    d.File.AddDateTimeAttr(d.Tag("D"), QStringLiteral("Value"), 45356 + (14 * 3600 + 7 * 60 + 9) / 86400.0);
    d.Int("D", "CalcQuantity", qDateTime);
    d.Text("N", "ClassName", QStringLiteral("TOutputParameter"));
    // An integer quantity is rounded on output: 41.5 gives 42, which gets two blanks in width 4
    // and becomes 042 with the format 000.
    d.Float("N", "Value", 41.5L);
    d.Int("N", "CalcQuantity", qInteger);
    TLumBinaryTag* items = d.File.CalculationTag()->TagByPath(QStringLiteral("AdditionalDatas.Items"),
                                                              QLatin1Char('.'), true, false);
    TLumBinaryTag* order = items->AddTag(QStringLiteral("Auftrag"));
    d.File.AddAnsiStrAttr(order, QStringLiteral("Data"), QStringLiteral("A-17"));
    d.File.AddAnsiStrAttr(order, QStringLiteral("Caption"), QStringLiteral("Auftragsnummer"));
    // Text in single quotes inside a date format is copied as it stands, and day and month names
    // follow the locale. "A-17" in width 6 gets two blanks, which with the one in the template
    // makes three after the colon.
    struct
    {
        const char* Template;
        const char* Expected;
    } const cases[] = {
        {"{Param(D, Value, x, 0, dd.mm.yyyy hh:nn:ss)}", "05.03.2024 14:07:09"},
        {"{Param(D, Value, x, 0, d/m/yy 'um' h)}", "5/3/24 um 14"},
        {"{Param(D, Value, x, 0, \"dddd, d. mmmm yyyy\")}", "Dienstag, 5. M\xC3\xA4rz 2024"},
        {"{Param(D, Value)}", "05.03.24"},
        {"[{Param(N, Value, alRight, 4)}][{Param(N, Value, x, 0, 000)}]", "[  42][042]"},
        {"{Loop(A, AddParam)}{AddParam(A, LongLabel)}: {AddParam(A, Data, alRight, 6)}{End}",
         "Auftragsnummer:   A-17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.Template, {&d}), QString::fromUtf8(c.Expected) + u'\n')
            << c.Template << " " << FLast.toStdString();
}

TEST_F(TemplateRun, MarkersThatBeginAtOnePlaceAndEmptyMarkersEnd)
{
    TFixtureDoc d;
    d.Shown("S", QStringLiteral("s"));
    // The comment marker begins with the command marker, so the longer one has to win where both
    // match; otherwise "<!--" would open a command.
    const QByteArray longer = "[Format]\nBeginMeta=<\nEndMeta=>\nBeginComment=<!--\nEndComment=-->\n";
    EXPECT_EQ(Run("a<!--<Param(S, Name)>-->b<Param(S, Name)>", {&d}, "t.txt", longer), "abS\n");
    // When both begin markers are the same text, the command wins: S is printed and nothing is
    // dropped as a comment.
    const QByteArray equal = "[Format]\nBeginMeta=%%\nEndMeta=%%\nBeginComment=%%\nEndComment=##\n";
    EXPECT_EQ(Run("a%%Param(S, Name)%%b", {&d}, "t.txt", equal), "aSb\n");
    // An empty marker matches nowhere, and the default markers do not come back in its place, so
    // commands and comments both stay as plain text.
    const QByteArray empty = "[Format]\nBeginMeta=\nEndMeta=\nBeginComment=\nEndComment=\n";
    EXPECT_EQ(Run("a{Param(S, Name)}/*b*/", {&d}, "t.txt", empty), "a{Param(S, Name)}/*b*/\n");
}

TEST_F(TemplateRun, HtmlAndXmlEscapeCommandResultsOnly)
{
    TFixtureDoc d(QStringLiteral("<script>alert(1)</script> & \"x\""));
    d.Text("C", "Caption", QString::fromUtf8("K\xC3\xA4lte <Delta>p"));
    d.Text("U", "Caption", QStringLiteral("<a href=\"file:///etc\">"));
    d.Text("Q", "Caption", QStringLiteral("it's 5 < 6 & 7 > 2"));
    // The literal text stays as written, ä included (the template is UTF-8).
    const QString html = Run<THtmlExpTemplate>(
        "<p>\xC3\xA4 {Param(C, LongLabel)}</p>{Param(U, LongLabel)}{Param(Identifier, DisplayText)}", {&d},
        "t.html");
    // The ä from the caption becomes a numeric reference while the literal one stays. <Delta>
    // turns into a symbol span, but the other angle brackets are escaped.
    EXPECT_EQ(html, QString::fromUtf8("<p>\xC3\xA4 K&#228;lte <span class=\"Symbol\">&#916;</span>p</p>"
                                      "&lt;a href=&quot;file:///etc&quot;&gt;"
                                      "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;\n"));

    const QString xml = Run<TXmlExpTemplate>("<r><a n=\"{Param(Q, LongLabel)}\">{Param(Identifier, "
                                             "DisplayText)}</a><b>{Param(C, LongLabel)}</b></r>",
                                             {&d}, "t.xml");
    QXmlStreamReader reader(xml);
    QStringList values;
    // Malformed XML ends this loop as well, since atEnd is true after an error; the hasError check
    // below tells the two apart.
    while (!reader.atEnd()) {
        reader.readNext();
        // The attribute has to be read before readElementText, which moves the reader on to the
        // end of the element.
        if (reader.isStartElement() && reader.name() == QLatin1String("a"))
            values << reader.attributes().value(QLatin1String("n")).toString() << reader.readElementText();
        else if (reader.isStartElement() && reader.name() == QLatin1String("b"))
            values << reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // Caption markup is rendered, as its letter; text that only looks like markup stays.
    EXPECT_EQ(values, QStringList({QStringLiteral("it's 5 < 6 & 7 > 2"),
                                   QStringLiteral("<script>alert(1)</script> & \"x\""),
                                   QString::fromUtf8("K\xC3\xA4lte \xCE\x94p")}));
}

TEST_F(TemplateRun, AWindows1252TemplateGivesAWindows1252Result)
{
    TFixtureDoc d;
    d.Text("C", "Caption", QString::fromUtf8("K\xC3\xBChlwasser"));
    // 0xDC followed by a colon is not valid UTF-8, so the template is read as Windows-1252. The
    // caption is converted to match, its ü becoming the single byte 0xFC.
    auto t = Make("\xDC: {Param(C, LongLabel)}");
    t->AddCalculation(&d.File);
    t->Process();
    EXPECT_EQ(t->ResultBytes(), QByteArray("\xDC: K\xFChlwasser\n"));
}

TEST_F(TemplateRun, CountModesOverThreeCalculations)
{
    TFixtureDoc a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C"));
    const QByteArray text = "<{Param(Identifier, DisplayText)}>";
    auto mxe = [](const char* count) { return QByteArray("[Calculations]\nCount=") + count + "\n"; };
    EXPECT_EQ(Run(text, {&a, &b, &c}, "t.txt", mxe("Continous")), "<A>\n<B>\n<C>\n");
    EXPECT_EQ(Run(text, {&a, &b, &c}, "t.txt", mxe("One")), "<A>\n<B>\n<C>\n");
    EXPECT_EQ(Run(text, {&a, &b, &c}, "t.txt", mxe("MultiPage")), "\n\n\n<A>\n\n\n\n<B>\n\n\n\n<C>\n");
    // Multi makes a single pass for all calculations. Outside a Calc loop the command sees the
    // first one, so B and C do not appear.
    EXPECT_EQ(Run(text, {&a, &b, &c}, "t.txt", mxe("Multi")), "<A>\n");
    // The Calc loop leaves the last calculation current, which is why C follows the bar.
    EXPECT_EQ(Run("{Loop(C, Calc)}<{Param(Identifier, DisplayText)}>{End}|{Param(Identifier, DisplayText)}",
                  {&a, &b, &c}, "t.txt", mxe("Multi")),
              "<A><B><C>|C\n");
    // Progress: one caption per calculation, named by its identifier.
    QStringList captions;
    for (const auto& call : FUi.Calls())
        if (call.kind == TScriptedUiService::Call::ckProgressCaption) captions << call.Text;
    EXPECT_TRUE(captions.contains(QStringLiteral("Exportiere Berechnung: B")));
}

TEST_F(TemplateRun, OneCalculationShowsTheStatusWindow)
{
    TFixtureDoc a;
    EXPECT_EQ(Run("{Param(Identifier, DisplayText)}", {&a}), "V-101\n");
    EXPECT_EQ(FInit.Shows, 1);
    EXPECT_EQ(FInit.FText, QStringLiteral("Die Berechnungen werden exportiert..."));
    EXPECT_FALSE(FInit.FShown);
    bool progressShown = false;
    QStringList captions;
    for (const auto& call : FUi.Calls()) {
        progressShown = progressShown || call.kind == TScriptedUiService::Call::ckProgressShow;
        if (call.kind == TScriptedUiService::Call::ckProgressCaption) captions << call.Text;
    }
    // A single calculation gets the status window instead of the progress display, yet the caption
    // call is still made.
    EXPECT_FALSE(progressShown);
    EXPECT_TRUE(captions.contains(QStringLiteral("Exportiere Berechnung: V-101")));
}

TEST_F(TemplateRun, ACancelKeepsWhatWasMadeAndTheNextRunIsWhole)
{
    TFixtureDoc a(QStringLiteral("A")), b(QStringLiteral("B")), c(QStringLiteral("C"));
    auto t = Make("{Loop(P, Param, WantEmpty)}x{End}<{Param(Identifier, DisplayText)}>\r\nsecond line",
                  "t.txt", "[Calculations]\nCount=Continous\n");
    for (TFixtureDoc* d : {&a, &b, &c}) {
        d->Structure("P1", "G1", "Identifier");
        t->AddCalculation(&d->File);
    }
    // Polls: the first index, the passes' steps... cancel inside the second pass.
    t->Process();
    const QString whole = t->ResultText();
    ASSERT_EQ(whole, "x<A>\nsecond line\nx<B>\nsecond line\nx<C>\nsecond line\n");
    // Counted over a run without a cancel. The counter then restarts at 0, since otherwise the
    // first polls of the next run would already be past the cancel point.
    const int pollsPerRun = FUi.FPolls;
    FUi.FPolls = 0;
    // Half of the polls plus two falls in the second of three passes. The checks below depend on
    // it: the "x" of the second pass is there and "<C>" is not.
    FUi.CancelAtPoll = pollsPerRun / 2 + 2;
    t->Process();
    EXPECT_TRUE(t->ExportAborted());
    const QString cut = t->ResultText();
    EXPECT_TRUE(cut.startsWith("x<A>\nsecond line\nx")) << cut.toStdString();
    EXPECT_FALSE(cut.contains("<C>")) << cut.toStdString();
    // A cancel inside the loop leaves nothing behind for the next run.
    FUi.CancelAtPoll = 0;
    // The same object runs again, so Process itself has to start a fresh result and clear the
    // abort state. FPolls may run on, because CancelAtPoll at 0 turns the cancel off.
    t->Process();
    EXPECT_FALSE(t->ExportAborted());
    EXPECT_EQ(t->ResultText(), whole);
}

class TFailingEnd : public TTxtExpTemplate
{
protected:
    // Makes the closing phase fail. No number is passed with the text, and the expected messages
    // show [0] behind it.
    void AfterProcess() override { throw EMxExport(QStringLiteral("Datei gesperrt")); }
};

TEST_F(TemplateRun, ErrorsOfBothPhasesInOneBoxAndTheFirstPhaseAlone)
{
    TFixtureDoc a;
    // The stray "End" fails the first phase and the hook fails the second. The closing phase runs
    // even so, and both errors are joined into one message.
    Run<TFailingEnd>("a{End}", {&a});
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].Message.Msg,
              QStringLiteral("Beim Export nach Excel sind folgende Fehler aufgetreten:\r\r"
                             "\"End\" ohne offene Schleife oder Bedingung. [2000]\r\rDatei gesperrt [0]"));
    EXPECT_EQ(Messages()[0].Message.DlgType, mtError);

    Run<TFailingEnd>("fine", {&a});
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(
        Messages()[1].Message.Msg,
        QStringLiteral(
            "Beim Abschluss des Exports nach Excel ist folgender Fehler aufgetreten:\rDatei gesperrt [0]"));

    // The first phase alone: shown too, so an empty result never looks like a good one.
    auto t = std::make_unique<TTxtExpTemplate>();
    // No file is written under this name, so the run fails when Process needs the template;
    // setting the name alone raises nothing.
    t->SetFileName(FDir.filePath(QStringLiteral("nowhere.txt")));
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(&a.File);
    QString sunk;
    t->SetRunErrorSink([&](const QString& e) { sunk = e; });
    t->Process();
    EXPECT_TRUE(sunk.endsWith(QStringLiteral("[0]"))) << sunk.toStdString();
    EXPECT_TRUE(sunk.contains(QStringLiteral("nowhere.txt")));
    // Without a viewer the box says it.
    t->SetRunErrorSink(nullptr);
    t->Process();
    EXPECT_TRUE(Messages().back().Message.Msg.startsWith(
        QStringLiteral("Beim Export nach Excel ist folgender Fehler aufgetreten:\r")));

    // A selection with no document for its index is an error of the run.
    auto none = Make("x");
    none->SetCalculationMode(etcmCurrent);
    none->Process();
    EXPECT_EQ(none->LastException(), QStringLiteral("Zur Auswahl gibt es keine Berechnung. [2000]"));
    EXPECT_EQ(none->ResultText(), QString());
}

TEST_F(TemplateRun, ShowResultHandsTheTemplateToTheViewerOfItsKind)
{
    std::vector<TEExportTemplateKind> shown;
    // The viewer is a global setting that refers to the local list, so the previous one is kept
    // here and put back at the end.
    const TExportResultViewer previous =
        SetExportResultViewer([&](std::unique_ptr<TExportTemplate> t, TEExportTemplateKind kind) {
            // The viewer receives ownership, so the template ends with this call.
            t->Process();
            shown.push_back(kind);
        });
    for (const char* name : {"v.txt", "v.htm", "v.xml"}) {
        const QString file = FDir.filePath(QLatin1String(name));
        WriteBytes(file, "x");
        const TExportTemplateClass* cls = TempClassOfExt(QFileInfo(file).suffix());
        ASSERT_NE(cls, nullptr) << name;
        auto t = cls->Create();
        t->SetFileName(file);
        TExportTemplate::Show(std::move(t));
    }
    SetExportResultViewer(previous);
    EXPECT_EQ(shown, std::vector<TEExportTemplateKind>({etkText, etkHtml, etkXml}));
}

} // namespace
