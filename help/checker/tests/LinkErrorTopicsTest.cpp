// The checks that read the topic pages, on the fixture project with pages of both languages.

#include "help/checker/DoubleFileList.h"
#include "help/checker/HelpPageCheck.h"
#include "help/checker/tests/CheckerFixture.h"

#include "foundation/text/GeneralHashfunctions.h"

namespace {

// Adds to the fixture what the page tests share. Both helpers work on the fixture's lists, so
// pages have to be added before Open() is called.
class CheckerTopics : public TCheckerFixture
{
protected:
    // A further page in both languages that the project uses fully.
    void AddUsedPage(const QString& name, int id)
    {
        // The four lines form a chain from file to control. For "A.htm" and 1365 they are
        // Ventil\A.htm, Ventil_A=Ventil\A.htm, Ventil_A with id 1365, and FormVentil.Edit1365
        // using 1365. If one link were missing, the page could be reported as not fully used.
        Files << "Ventil\\" + name;
        Alias << "Ventil_" + QString(name).remove(QStringLiteral(".htm")) + "=Ventil\\" + name;
        Map << "#define Ventil_" + QString(name).remove(QStringLiteral(".htm")) + u'\t' + QString::number(id);
        Ccx << "FormVentil.Edit" + QString::number(id) + u'\t' + QString::number(id) + QStringLiteral("\t-1\t\t-1");
    }
    QStringList Classes() const
    {
        // Just the class numbers, in list order, for tests where the captions do not matter.
        QStringList out;
        for (int i = 0; i < FCheck.GetErrorCount(); ++i) out << QString::number(FCheck.Entry(i)->FErrNo);
        return out;
    }
};

} // namespace

TEST_F(CheckerTopics, AnUnusualExtensionIsAHintOnlyWithTheListOfUsualOnes)
{
    // The file exists in both languages, so it is not reported as missing. Its content is the same
    // in both and it has no alias, yet the first run stays empty: neither the translation check
    // nor the usage check speaks up for it.
    Write(QStringLiteral("Hilfe/Source/Ventil/Notes.txt"), "x");
    Write(QStringLiteral("Help/Source/Ventil/Notes.txt"), "x");
    Files << "Ventil\\Notes.txt";
    Open();
    FCheck.CheckModuleErrors(1);
    EXPECT_EQ(Messages(), QStringList());
    // Written after Open() and followed by a second run without reopening, so the list has to be
    // read by the check itself. Without the file, as in the first run, no extension counts as
    // unusual.
    Write(QStringLiteral("LinkErrorExt.txt"), "htm\r\nhtml\r\ngif\r\n");
    FCheck.CheckModuleErrors(1);
    EXPECT_EQ(Messages(), QStringList{"20|2|Datei hat eine ungewoehnliche Dateiendung (Notes.txt). "});
    EXPECT_EQ(Only(20)->FDescription, "Die Datei " + Quote(Sp("Ventil\\Notes.txt", "filename")) +
                                          " wird in das Projekt eingebunden, hat aber hat eine ungewoehnliche Dateiendung (" +
                                          Sp(".txt", "filename") + ")");
    EXPECT_EQ(Only(20)->FData, QStringList{"Ventil\\Notes.txt"});
    // The extensions are kept without a dot, while the description shows ".txt" with one.
    EXPECT_EQ(FCheck.AllowedExtensions(), (QStringList{"htm", "html", "gif"}));
}

TEST_F(CheckerTopics, APageWithOnlyItsHeadingCommentsAndBlanksIsEmptyInItsLanguage)
{
    // What is left once the heading paragraph, the comment, the empty paragraph, the tab and the
    // line breaks are gone is nothing. Each of these stands for one thing that must not count as
    // content.
    Write(QStringLiteral("Help/Source/Ventil/P1.htm"),
          "<html><head><title>Inlet pressure</title></head><body>\r\n<p class=\"banner\">Inlet pressure</p>\r\n"
          "<!-- to be written -->\r\n  <p> </p>\t\r\n</body></html>");
    // Rewriting the page changed its time. A larger number means newer, so the English page is not
    // older than the German one and message 16 does not join the list.
    Age(QStringLiteral("Help/Source/Ventil/P1.htm"), 10);
    Open();
    FCheck.CheckModuleErrors(1);
    EXPECT_EQ(Messages(), QStringList{"15|2|Leere Datei \"Ventil\\P1.htm\""});
    EXPECT_EQ(Only(15)->FDescription, "Die Datei " + Quote(Sp("Ventil\\P1.htm", "filename")) + " scheint auf " +
                                          Sp("englisch", "important") + " ausser der Ueberschrift " + Sp("leer", "important") +
                                          " zu sein. ");
    EXPECT_EQ(Only(15)->FData, (QStringList{"Ventil\\P1.htm", "No", "Yes"}));
    // The page is named only in the data for the repairs; message 15 has no list of affected
    // files.
    EXPECT_TRUE(Only(15)->FFileNames.isEmpty());
}

TEST_F(CheckerTopics, OnlyTheHeadingsEntitiesAreDecodedBeforeTitleAndHeadingAreCompared)
{
    struct TCase
    {
        QByteArray Title, Heading;
        bool Finding;
    };
    // The title is compared as written, the heading after decoding. In the first case "&amp;"
    // stays in the title and becomes "&" in the heading, so they differ; in the second both read
    // "Druck & Temperatur". The third shows that letter case is ignored, the last that comments
    // and tags drop out of the heading, leaving "Druck neu".
    const TCase cases[] = {
        {"Druck &amp; Temperatur", "Druck &amp; Temperatur", true},
        {"Druck & Temperatur", "Druck &amp; Temperatur", false},
        {"DRUCK & temperatur", "Druck &amp; Temperatur", false},
        {"Druck &amp; Temperatur", "Druck & Temperatur", true},
        {"Druck", "Druck <!-- alt --> <b>neu</b>", true},
    };
    for (const TCase& c : cases) {
        // The helper takes the heading before the title, the reverse of the order in the case
        // table. Swapping them would turn the second and fourth cases into each other.
        Page(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), c.Heading, "Der Druck vor dem Ventil.", c.Title);
        Age(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), 0);
        Open();
        TLinkErrors check;
        check.SetUp(QStringLiteral("Ventil"), FProject.get(), FIds.get());
        check.CheckModuleErrors(1);
        // The total is checked, not just this class, so a message about the page's age would fail
        // the case too. That is why its time is set back just above.
        ASSERT_EQ(check.GetErrorCount(), c.Finding ? 1 : 0) << c.Title.constData() << " / " << c.Heading.constData();
        if (!c.Finding) continue;
        const QString path = Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm"));
        EXPECT_EQ(check.Entry(0)->FCaption, "Html-Titel unterscheidet sich von der Ueberschrift (" + path + ")");
        if (c.Title == "Druck") {
            EXPECT_EQ(check.Entry(0)->FDescription, "In der Datei " + Quote(Sp(path, "filename")) + " unterscheidet sich der Html-Titel <pre>" +
                                                        Sp("Druck", "important") + "</pre> von der Ueberschrift <pre>" +
                                                        Sp("Druck neu", "important") + "</pre>");
        }
        // This message works with the full path and not the name from the FILES section, because
        // the repair that applies the title opens the file by that path.
        EXPECT_EQ(check.Entry(0)->FData, QStringList{path});
    }
}

TEST_F(CheckerTopics, AGermanPageNewerThanItsTranslationIsOutdatedAndEqualTimesAreNot)
{
    // Only the German page is moved forward. That equal times are no finding is shown by the tests
    // that set both pages to 0 and expect no message 16.
    Age(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), 60);
    Open();
    FCheck.CheckModuleErrors(1);
    EXPECT_EQ(Messages(), QStringList{"16|2|Uebersetzung veraltet (Ventil\\P1.htm)"});
    EXPECT_EQ(Only(16)->FDescription, "Die deutsche Datei " + Quote(Sp("Ventil\\P1.htm", "filename")) + " ist " +
                                          Sp("juenger", "important") +
                                          " als die englische. Daher scheint die Uebersetzung nicht aktuell zu sein.");
}

TEST_F(CheckerTopics, PagesDifferingOnlyInLineBreaksAreProbablyNotTranslatedAndEqualOnesNotTranslated)
{
    Write(QStringLiteral("Hilfe/Source/Ventil/P1.htm"),
          "<html><head><title>Druck</title></head><body><p class=\"banner\">Druck</p><p>Der Druck vor dem Ventil.</p></body></html>");
    // The same page with extra line breaks. Between "vor" and "dem" a break replaces a blank,
    // while between the tags it stands where there was nothing, so neither dropping the breaks nor
    // turning them into blanks would make both texts equal. The comparison has to overlook blanks
    // as well.
    Write(QStringLiteral("Help/Source/Ventil/P1.htm"),
          "<html><head><title>Druck</title></head><body>\r\n<p class=\"banner\">Druck</p>\r\n<p>Der Druck vor\r\ndem Ventil.</p>\r\n</body></html>");
    Age(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), 0);
    Age(QStringLiteral("Help/Source/Ventil/P1.htm"), 0);
    Open();
    FCheck.CheckModuleErrors(1);
    EXPECT_EQ(Messages(), QStringList{"18|1|Datei nicht wahrscheinlich uebersetzt (Ventil\\P1.htm)"});
    EXPECT_EQ(Only(18)->FDescription, "Die deutsche und englische Datei " + Quote(Sp("Ventil\\P1.htm", "filename")) + " sind " +
                                          Sp("sehr aehnlich", "important") + "! Daher scheint sie nicht uebersetzt zu sein.");
    QFile::copy(Path(QStringLiteral("Hilfe/Source/Ventil/P1.htm")), Path(QStringLiteral("x")));
    // QFile::copy does not overwrite an existing file, so the English page has to go before the
    // German one can take its place.
    QFile::remove(Path(QStringLiteral("Help/Source/Ventil/P1.htm")));
    QFile::copy(Path(QStringLiteral("x")), Path(QStringLiteral("Help/Source/Ventil/P1.htm")));
    // The new file has a new time; setting it back keeps the ages equal.
    Age(QStringLiteral("Help/Source/Ventil/P1.htm"), 0);
    FCheck.CheckModuleErrors(1);
    // Identical pages are also copies of each other by both hashes.
    QStringList classes = Classes();
    // Messages 21 and 22 come in the order of their hash texts, so the numbers are sorted before
    // comparing. Sorting as text is enough because all have two digits.
    classes.sort();
    // Identical pages are reported as very similar too: 18 does not give way to 17.
    EXPECT_EQ(classes, (QStringList{"17", "18", "21", "22"}));
    EXPECT_EQ(Only(17)->FDescription, "Die deutsche und englische Datei " + Quote(Sp("Ventil\\P1.htm", "filename")) + " sind " +
                                          Sp("identisch", "important") + "! Daher scheint sie nicht uebersetzt zu sein.");
}

TEST_F(CheckerTopics, AFileTheProjectDoesNotReachIsPossiblyUnused)
{
    // With alias, map and control list empty, only the FILES line is left. Nothing refers to
    // anything missing, so no error of the structure checks gets in the way, and the description
    // can list every gap of the page.
    Alias = {};
    Map = {};
    Ccx = {};
    Open();
    FCheck.CheckModuleErrors(1);
    EXPECT_EQ(Messages(), QStringList{"19|2|Datei wird evt. nicht verwendet (Ventil\\P1.htm)"});
    EXPECT_EQ(Only(19)->FDescription, "Die Datei " + Quote(Sp("Ventil\\P1.htm", "filename")) +
                                          " wird in das Projekt eingebunden, aber nicht konsequent verwendet:<ul><li>Fuer die Datei "
                                          "ist kein Alias eingetragen.</li><li>Fuer die Datei gibt es keinen Eintrag in der "
                                          "MAP-Section.</li><li>Die Datei ist " +
                                          Sp("keinem", "important") + " Dialogelement zugewiesen.</li><li>Die Datei wird im Baum " +
                                          Sp("nicht", "important") + " verwendet.</li></ul>");
    EXPECT_EQ(Only(19)->FFileNames, QStringList{ProjectFile()});
}

TEST_F(CheckerTopics, ThreeIdenticalGermanPagesAreOneExactAndOneBodyGroupInSortedOrder)
{
    // The names are given out of order on purpose; the expected list has A, B, C. The ids come
    // from the first letter, so 'C' gives 1300 + 67 = 1367 and no two pages share one.
    for (const char* name : {"C.htm", "A.htm", "B.htm"}) {
        AddUsedPage(QLatin1String(name), 1300 + name[0]);
        Page(QStringLiteral("Hilfe/Source/Ventil/") + QLatin1String(name), "Gleich", "Gleicher Text.");
        // The English pages differ by name in heading and text. The groups found can therefore
        // only be German ones, and no page equals its translation.
        Page(QStringLiteral("Help/Source/Ventil/") + QLatin1String(name), QByteArray("Same ") + name, QByteArray("Text ") + name);
        Age(QStringLiteral("Hilfe/Source/Ventil/") + QLatin1String(name), 0);
        Age(QStringLiteral("Help/Source/Ventil/") + QLatin1String(name), 0);
    }
    Open();
    FCheck.CheckModuleErrors(1);
    const QString fileHash = StrHash(PageBytes("Gleich", "Gleicher Text."), 1);
    // The body hash covers everything between the body tags, including the heading paragraph and
    // the line break after the opening tag. Writing the text out here pins that down.
    const QString bodyHash =
        StrHash(QByteArray("\r\n<p class=\"banner\">Gleich</p>\r\n<p>Gleicher Text.</p>\r\n"), 1);
    const QString list = "<li>" + Path(QStringLiteral("Hilfe/Source/Ventil/A.htm")) + "</li><li>" +
                         Path(QStringLiteral("Hilfe/Source/Ventil/B.htm")) + "</li><li>" + Path(QStringLiteral("Hilfe/Source/Ventil/C.htm")) +
                         "</li>";
    // Exact copies also have equal bodies, so the same three pages appear in both groups, as a
    // warning for the whole file and a hint for the content.
    const QStringList expected{"21|1|Identische Dateien gefunden (" + fileHash + ")",
                               "22|2|Inhaltlich identische Dateien gefunden (" + bodyHash + ")"};
    QStringList got = Messages();
    // Groups come in the order of their hash texts.
    const QStringList ordered = fileHash < bodyHash ? expected : QStringList{expected[1], expected[0]};
    EXPECT_EQ(got, ordered);
    EXPECT_EQ(Only(21)->FDescription, "Folgende Dateien sind auf " + Sp("deutsch identlisch", "important") + ":<br><br><ul>" + list + "</ul>");
    EXPECT_EQ(Only(22)->FDescription,
              "Folgende Dateien sind auf " + Sp("deutsch inhaltlich identlisch", "important") + ":<br><br><ul>" + list + "</ul>");
}

TEST_F(CheckerTopics, TheDuplicateListCollectsAPageOnlyInEnglishOnceAndSkipsMissingFiles)
{
    Write(QStringLiteral("Help/Source/E.htm"), "<html><body>x</body></html>\n");
    TDoubleFileList list;
    list.AddFile(Path(QStringLiteral("Hilfe/Source/E.htm")), true);
    EXPECT_EQ(list.GetCount(), 0);
    // A single page makes two groups, one for the whole file and one for its body. Each has one
    // member, so FirstDoubleHash() finds no duplicate yet.
    list.AddFile(Path(QStringLiteral("Help/Source/E.htm")), false);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.FirstDoubleHash(), nullptr);
    // Whole-file hash: the lines joined by CR LF whatever the file's own line ends; body hash of "x".
    const QString exact = StrHash(QByteArray("<html><body>x</body></html>\r\n"), 1);
    ASSERT_GE(list.IndexOf(exact), 0);
    EXPECT_TRUE(list.GetHashs(list.IndexOf(exact)).FIsExactMatch);
    EXPECT_EQ(list.GetHashs(list.IndexOf(exact)).GetCount(), 1);
    // The language is what the caller passed to AddFile; the message later uses it to say on which
    // side the copies are.
    EXPECT_FALSE(list.GetHashs(list.IndexOf(exact)).GetFiles(0).FIsGerman);
    ASSERT_GE(list.IndexOf(StrHash(QByteArray("x"), 1)), 0);
    EXPECT_FALSE(list.GetHashs(list.IndexOf(StrHash(QByteArray("x"), 1))).FIsExactMatch);
    list.AddFile(Path(QStringLiteral("Help/Source/E.htm")), false);
    EXPECT_EQ(list.FirstDoubleHash(), nullptr) << "a path is a group's member once";
}

TEST_F(CheckerTopics, ThePageAnalysisAgreesWithTheFileHashForEveryKindOfLineEnd)
{
    // CR LF, a missing final break, a lone CR, an empty file and nothing but breaks. The analysis
    // starts from text and FileHash from the disk, so both have to split and join lines alike or
    // the same page would get two hashes.
    for (const QByteArray& bytes : {QByteArray("a\r\nb\r\n"), QByteArray("a\nb"), QByteArray("a\rb\n"), QByteArray(""), QByteArray("\n\n")}) {
        Write(QStringLiteral("h.htm"), bytes);
        EXPECT_EQ(AnalyseHelpPage(QString::fromLatin1(bytes)).FileHash, FileHash(Path(QStringLiteral("h.htm")), 1)) << bytes.constData();
    }
    // A page without body reads as empty.
    const THelpPageFacts none = AnalyseHelpPage(QStringLiteral("<html><p class=\"banner\">T</p></html>"));
    // The heading is found even without body tags, while the body is empty and its hash is that of
    // an empty text.
    EXPECT_EQ(none.Body, QString());
    EXPECT_EQ(none.BodyHash, StrHash(QByteArray(), 1));
    EXPECT_EQ(none.Heading, QStringLiteral("T"));
}

TEST_F(CheckerTopics, PagesThatOnlyShareTheShortHashAreNoCopies)
{
    // Bodies with the same ELF hash (07B244BA): "q" is "a" plus 16, carried into the next digit.
    Write(QStringLiteral("Hilfe/Source/Q.htm"), "<html><body>\r\n<p>aaaq</p>\r\n</body></html>");
    // The hash shifts by four bits before adding a character. "aq" gives 0x610 + 0x71 = 0x681, and
    // "ba" gives 0x620 + 0x61 = 0x681, so "aaaq" and "aaba" end in the same value although the
    // texts differ.
    Write(QStringLiteral("Hilfe/Source/B.htm"), "<html><body>\r\n<p>aaba</p>\r\n</body></html>");
    Write(QStringLiteral("Hilfe/Source/Q2.htm"), "<html><body>\r\n<p>aaaq</p>\r\n</body></html>\n");
    // The rest of the test proves something only if the two bodies really collide, so that is made
    // sure of first.
    ASSERT_EQ(StrHash(QByteArray("\r\n<p>aaaq</p>\r\n"), 1), StrHash(QByteArray("\r\n<p>aaba</p>\r\n"), 1));
    TDoubleFileList list;
    list.AddFile(Path(QStringLiteral("Hilfe/Source/Q.htm")), true);
    list.AddFile(Path(QStringLiteral("Hilfe/Source/B.htm")), true);
    // Grouping by the hash text alone would put Q and B together here. The contents have to be
    // compared as well.
    EXPECT_EQ(list.FirstDoubleHash(), nullptr);
    // A real copy still groups, its body under the same hash text (the whole file differs only in line ends).
    list.AddFile(Path(QStringLiteral("Hilfe/Source/Q2.htm")), true);
    QStringList groups;
    // FirstDoubleHash() starts the walk and NextDoubleHash() continues it until null, passing over
    // groups with a single member.
    for (TDoubleHash* g = list.FirstDoubleHash(); g; g = list.NextDoubleHash())
        groups << g->FHashValue + (g->FIsExactMatch ? QStringLiteral(" exact ") : QStringLiteral(" body ")) + QString::number(g->GetCount());
    EXPECT_EQ(groups.size(), 2);
    // Two members and not three: Q and Q2 are together, and B stays out although its body has the
    // same hash text.
    EXPECT_TRUE(groups.contains(QStringLiteral("07B244BA body 2"))) << groups.join(u',').toStdString();
}
