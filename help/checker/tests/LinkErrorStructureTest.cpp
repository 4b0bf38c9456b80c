// The checks of a project's sections against each other, its context-id list and the disk, each on a
// fixture project spoilt one way, the messages compared whole with texts written out here.

#include "help/checker/tests/CheckerFixture.h"

#include <QLineEdit>

namespace {

using Checker = TCheckerFixture;

// Both the caption and the description of message 13 are built around this text. Its trailing
// blank counts: the count "3 mal" follows directly in the description, and the caption ends with
// that blank.
const QString cHhpDub = QStringLiteral("in der \"FILES\"-Section in der \"hhp\" ");

} // namespace

// The baseline for the other tests. Most of them compare the whole message list, so a test that
// spoils one thing can put each message down to that change only if the unspoilt fixture gives an
// empty list in both scopes.
TEST_F(Checker, ACleanProjectGivesNoMessageInEitherScope)
{
    Open();
    // The argument is the scope. 1 runs the full check, with hints and warnings about files on
    // disk; 0 looks for errors only and skips the existence of files.
    FCheck.CheckModuleErrors(1);
    EXPECT_EQ(Messages(), QStringList());
    FCheck.CheckModuleErrors(0);
    EXPECT_EQ(Messages(), QStringList());
    // With no message at all the result counts as fixed; one open error is enough to turn it
    // false, as the test with two aliases of one file shows. Working() has to be back to false
    // once a run has ended.
    EXPECT_TRUE(FCheck.GetImportantFixed());
    EXPECT_FALSE(FCheck.Working());
}

TEST_F(Checker, RepeatedLinesOfFilesAndTheListFileAreRemovedAndReportedOnce)
{
    // The three lines differ only in letter case and count as one entry, so the message says "3
    // mal". It carries the spelling of the second line, while the line that stays in the project
    // is spelt like the first. The lists are changed before Open(), which builds the project from
    // them.
    Files = {"Ventil\\P1.htm", "ventil\\p1.htm", "Ventil\\P1.htm"};
    Ccx = {"FormVentil.EditP1\t1200\t-1\t\t-1", "FormVentil.EditP1\t1200\t-1\t\t-1"};
    Open();
    FCheck.CheckModuleErrors(1);
    EXPECT_EQ(Messages(), (QStringList{"13|3|Mehrfacher Eintrag \"ventil\\p1.htm\" " + cHhpDub,
                                       "12|3|Mehrfacher Eintrag \"FormVentil.EditP1\t1200\t-1\t\t-1\" in der \"ccx\" "}));
    EXPECT_EQ(Only(13)->FDescription, "Der Eintrag " + Quote(Sp("ventil\\p1.htm", "filename")) + " kam " + cHhpDub +
                                          Sp("3 mal", "important") + " vor.<br><br>Die ueberfluessigen Eintraege wurden " +
                                          Sp("erfolgreich geloescht!", "important"));
    // FFileNames lists the files a message concerns, and these appear on the message page under
    // the affected files. Message 13 is about the project file, message 12 about the context-id
    // list.
    EXPECT_EQ(Only(13)->FFileNames, QStringList{ProjectFile()});
    EXPECT_EQ(Only(12)->FFileNames, QStringList{CcxFile()});
    EXPECT_EQ(FProject->Files().Texts(), QStringList{"Ventil\\P1.htm"});
    // No fix is applied in this test. The check itself has removed the repeated line and rewritten
    // the file, ending the remaining line with CR LF.
    EXPECT_EQ(Read(QStringLiteral("devavu_Ventil_Design.ccx")), QByteArray("FormVentil.EditP1\t1200\t-1\t\t-1\r\n"));
    // One item for each class found, not for each message. The item's text is the class number, a
    // wording of the class that differs from the message caption, and the number of reports in
    // brackets.
    EXPECT_EQ(FCheck.ClassItems().size(), 2u);
    EXPECT_EQ(FCheck.ClassItems()[0].Text, QStringLiteral("[13]  Doppelter Eintrag in der \"FILES\"-Section (1)"));
}

TEST_F(Checker, AFileOnlyInEnglishIsAHintWithThreeFixesAndOneInNeitherLanguageAWarning)
{
    // Help holds the English pages and Hilfe the German ones. Only.htm is written for English
    // alone and Gone.htm for neither language, which leads to two different classes, 2 and 1.
    Write(QStringLiteral("Help/Source/Ventil/Only.htm"), "<html></html>");
    Files << "Ventil\\Only.htm" << "Ventil\\Gone.htm";
    Alias << "Ventil_Only=Ventil\\Only.htm" << "Ventil_Gone=Ventil\\Gone.htm";
    Open();
    FCheck.CheckModuleErrors(0);
    EXPECT_EQ(Messages(), QStringList()) << "errors only: the existence of files is not looked at";
    FCheck.CheckModuleErrors(1);
    // The shared end of both descriptions. Only the language and its highlighting differ in front
    // of it: "englisch" is marked important, "keiner Sprache" as a warning.
    const QString tail = " Sie ist aber in der FILES-Section eingetragen!<br>Das erzeugt eine Warnung beim Kompilieren und kann zu "
                         "einer Fehlerseite in der kompilierten Hilfe fuehren.";
    const QString onDisk = " auf dem Datentraeger " + Sp("vorhanden", "important") + ".";
    TLinkErrorEntry* hint = Only(2);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->FErrorKind, lekHint);
    EXPECT_EQ(hint->FCaption, QStringLiteral("Fehlende Datei \"Ventil\\Only.htm\""));
    EXPECT_EQ(hint->FDescription, "Die Datei " + Quote(Sp("Ventil\\Only.htm", "filename")) + " ist nur auf " +
                                      Sp("englisch", "important") + onDisk + tail);
    // Captions and fix procedures belong together by index, so index 2 below is "Datei kopieren".
    // A new fix has to be added to both lists at the same place.
    EXPECT_EQ(hint->FFixCaptions, (QStringList{"Eintrag loeschen", "Datei loeschen", "Datei kopieren"}));
    EXPECT_EQ(hint->GetFixProcCount(), 3);
    // The repairs get this list: the file name, then a flag for German and a flag for English.
    // "No", "Yes" therefore means the English page is the one that deleting or copying works on.
    EXPECT_EQ(hint->FData, (QStringList{"Ventil\\Only.htm", "No", "Yes"}));
    EXPECT_EQ(hint->FFileNames, QStringList{ProjectFile()});
    TLinkErrorEntry* warning = Only(1);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->FErrorKind, lekWarning);
    EXPECT_EQ(warning->FDescription, "Die Datei " + Quote(Sp("Ventil\\Gone.htm", "filename")) + " ist in " +
                                         Sp("keiner Sprache", "warning") + onDisk + tail);
    // With no page in either language there is nothing to delete from disk or to copy, so removing
    // the entry is the only repair offered.
    EXPECT_EQ(warning->FFixCaptions, QStringList{"Eintrag loeschen"});
    // The copy fix makes the German page; a second copy finds it there.
    EXPECT_TRUE(FCheck.ApplyFix(*hint, 2));
    EXPECT_EQ(Read(QStringLiteral("Hilfe/Source/Ventil/Only.htm")), QByteArray("<html></html>"));
    // The copy does not replace a page that is already there and returns false. FFixed and
    // FFixAction keep what the first, successful ApplyFix stored, so a failed repeat does not
    // reopen the message.
    EXPECT_FALSE(hint->CallFixProc(2));
    EXPECT_TRUE(hint->FFixed);
    EXPECT_EQ(hint->FFixAction, QStringLiteral("Datei kopieren"));
}

TEST_F(Checker, TwoAliasesOfOneFileAreAnErrorThatStopsTheAliasAndMapComparisons)
{
    // The fixture already has one alias for P1.htm, so this is the second. Ventil_Lost has no
    // FILES line and Nowhere has no alias; taken alone they would give messages 5 and 9, as the
    // next test shows, but the ambiguous aliases keep both comparisons from running.
    Alias << "Ventil_Other=Ventil\\P1.htm" << "Ventil_Lost=Ventil\\Lost.htm";
    Map << "#define Nowhere\t1300";
    Open();
    FCheck.CheckModuleErrors(0);
    EXPECT_EQ(Messages(), QStringList{"4|0|Mehrfacher Dateiname \"Ventil\\P1.htm\""});
    EXPECT_EQ(Only(4)->FDescription, "Der Dateiname " + Quote(Sp("Ventil\\P1.htm", "filename")) + " ist in der Alias-Section " +
                                         Sp("2 mal unterschiedlichen", "warning") + " Aliasen zugewiesen.");
    EXPECT_EQ(Only(4)->FFixCaptions, QStringList{"Ueberzaehlige loeschen"});
    EXPECT_EQ(Only(4)->FData, QStringList{"Ventil\\P1.htm"});
    EXPECT_FALSE(FCheck.GetImportantFixed());
}

TEST_F(Checker, WithCleanAliasesAnAliasWithoutFilesLineAndAMapEntryWithoutAliasAreErrors)
{
    // The same two faults as in the test before, this time without a second alias for P1.htm, so
    // both comparisons run and each reports its own error.
    Alias << "Ventil_Lost=Ventil\\Lost.htm";
    Map << "#define Nowhere\t1300";
    Open();
    FCheck.CheckModuleErrors(0);
    EXPECT_EQ(Messages(), (QStringList{"5|0|Alias \"Ventil_Lost\" ohne FILES-Eintrag", "9|0|Map-Eintrag \"Nowhere\" ohne ALIAS-Eintrag"}));
    // Beside the missing FILES line the description tells the state on disk and in the MAP
    // section, so one message combines three lookups for the same alias.
    EXPECT_EQ(Only(5)->FDescription,
              "Der Alias " + Quote(Sp("Ventil_Lost", "filename")) + " verweist auf die Datei " + Quote(Sp("Ventil\\Lost.htm", "filename")) +
                  ", die in der FILES-Section fehlt. Sie wird daher beim kompilieren nicht in das Projekt gelinkt. In der "
                  "ALIAS-Section wird jedoch auf sie verwiesen!<br><br>Die Datei " +
                  Quote(Sp("Ventil\\Lost.htm", "filename")) + " ist in " + Sp("keiner Sprache", "warning") + " auf dem Datentraeger " +
                  Sp("vorhanden", "important") + ".<br><br>Der Alias taucht in der MAP-Section nicht auf.");
    // The order matters to the repairs: alias first, file second. Adding a FILES line takes the
    // second element, and deleting an alias compares both.
    EXPECT_EQ(Only(5)->FData, (QStringList{"Ventil_Lost", "Ventil\\Lost.htm"}));
    EXPECT_EQ(Only(9)->FDescription, "Der Alias " + Quote(Sp("Nowhere", "filename")) +
                                         " wird in der MAP-Section verwendet, taucht aber in der ALIAS-Section nicht auf. Er ist "
                                         "der Context-ID " +
                                         Sp("1300", "filename") + " zugewiesen.<br><br>Der Alias wird von " + Sp("keinem", "important") +
                                         " Dialogelement verwendet.");
    // Name and id joined by "=" is the form the map repairs take to find the entry, although the
    // project file writes it as a #define line.
    EXPECT_EQ(Only(9)->FData, QStringList{"Nowhere=1300"});
    // Adding the file clears one error, deleting the map entry the other.
    EXPECT_TRUE(FCheck.ApplyFix(*Only(5), 1));
    EXPECT_TRUE(FCheck.ApplyFix(*Only(9), 0));
    EXPECT_TRUE(FCheck.GetImportantFixed());
    // The new line stands at index 0, in front of Ventil\P1.htm, and is not appended at the end.
    EXPECT_EQ(FProject->Files().IndexOf(QStringLiteral("Ventil\\Lost.htm")), 0);
    EXPECT_EQ(FProject->Map().Count(), 1);
}

TEST_F(Checker, RepeatedMapEntriesIdsAndAliasesEachGiveTheirOwnClass)
{
    struct TCase
    {
        QStringList Map;
        QStringList Expected;
    };
    // Which class applies depends on what repeats. Same name and id gives 6, one id under two
    // names gives 7, one name with two ids gives 8. The first case also repeats the id and the
    // name, yet it must not be reported as 7 or 8 as well.
    const TCase cases[] = {
        {{"#define x\t5", "#define x\t5"}, {"6|0|Mehrfacher Eintrag \"x=5\" in der MAP"}},
        {{"#define x\t5", "#define y\t5"}, {"7|0|Mehrfache Context-ID 5 in der MAP"}},
        {{"#define x\t5", "#define x\t6"}, {"8|0|Mehrfacher Alias \"x\" in der MAP"}},
    };
    for (const TCase& c : cases) {
        Map = QStringList{"#define Ventil_P1\t1200"} + c.Map;
        Alias = {"Ventil_P1=Ventil\\P1.htm", "x=Ventil\\P1.htm", "y=Ventil\\P1.htm"};
        // Two aliases of one file would stop the alias checks, not the map's.
        Open();
        // Each case gets a checker of its own, set up by hand on the project and id list that are
        // current after Open(), so no message of an earlier case can be counted.
        TLinkErrors check;
        check.SetUp(QStringLiteral("Ventil"), FProject.get(), FIds.get());
        check.CheckModuleErrors(0);
        QStringList got;
        // The three aliases of P1.htm also give message 4, which is not the subject here. The
        // filter keeps classes 6 to 8 and builds the same number, kind and caption form that
        // Messages() gives.
        for (int i = 0; i < check.GetErrorCount(); ++i)
            if (check.Entry(i)->FErrNo >= 6 && check.Entry(i)->FErrNo <= 8)
                got << QString::number(check.Entry(i)->FErrNo) + u'|' + QString::number(check.Entry(i)->FErrorKind) + u'|' +
                           check.Entry(i)->FCaption;
        EXPECT_EQ(got, c.Expected) << c.Map.join(u',').toStdString();
        const TLinkErrorEntry* e = check.Entry(check.GetErrorCount() - 1);
        if (e->FErrNo == 6) {
            EXPECT_EQ(e->FDescription, "Der Eintrag " + Quote(Sp("x=5", "filename")) + " kommt in der MAP-Section " +
                                           Sp("2 mal", "warning") + " vor.");
        }
        if (e->FErrNo == 7) {
            EXPECT_EQ(e->FDescription, "Die Context-ID " + Sp("5", "filename") + " kommt in der MAP-Section " + Sp("2 mal", "warning") +
                                           " vor.<br><br>Folgende Aliase werden zugewiesen: " + Sp("x, y", "filename"));
            // Only the id is passed on, since the repair for repeated ids looks up the entries and
            // offers them itself.
            EXPECT_EQ(e->FData, QStringList{"5"});
        }
        if (e->FErrNo == 8) {
            const QString none = "<br>Die Context-ID wird von " + Sp("keinem", "important") + " Dialogelement verwendet.";
            EXPECT_EQ(e->FDescription, "Der Alias " + Quote(Sp("x", "filename")) + " kommt in der MAP-Section " + Sp("2 mal", "warning") +
                                           " vor.<br><br>Folgende Context-IDs werden zugewiesen: <ul><li>" + Sp("5", "important") +
                                           none + "</li><li>" + Sp("6", "important") + none + "</li></ul>");
        }
    }
}

TEST_F(Checker, AControlListedTwiceIsAnErrorAndIdsWithoutMapEntryOnlyWhenNotZero)
{
    // Four cases in one list: 1200 is in the map, 0 is not but stands for no complaint, and 77 is
    // missing from the map and used by two controls. The two uses of 77 are gathered into one
    // message.
    Ccx = {"FormVentil.EditP1\t1200\t-1\t\t-1", "FormVentil.EditP2\t0\t-1\tSw\t1", "FormVentil.EditP3\t77\t-1\t\t-1",
           ".Ident\t77\t-1\t\t-1"};
    Open();
    FCheck.CheckModuleErrors(0);
    EXPECT_EQ(Messages(), QStringList{"11|0|ID 77 nicht in MAP-Section"});
    // Controls are named by the part after the dot, without the form. Ident comes before EditP3
    // although the list file has them the other way round, and the whole text is compared, so this
    // order is fixed here.
    EXPECT_EQ(Only(11)->FDescription, "Die Context-ID " + Sp("77", "filename") +
                                          " wird in der ccx verwendet, es gibt aber keine Zuordnung in der hhp.<br>Folgende "
                                          "Dialogelemente verwenden die ID:<ul><li>Ident</li><li>EditP3</li></ul>");
    EXPECT_EQ(Only(11)->FFileNames, (QStringList{CcxFile(), ProjectFile()}));
    // The same control with two ids: the ids go unchecked against the map in that run.
    Ccx = {"FormVentil.EditP1\t1200\t-1\t\t-1", "FormVentil.EditP1\t77\t-1\t\t-1"};
    Open();
    TLinkErrors check;
    check.SetUp(QStringLiteral("Ventil"), FProject.get(), FIds.get());
    check.CheckModuleErrors(0);
    // Id 77 still has no map entry, so a second message of class 11 would show here if the map
    // comparison had run.
    ASSERT_EQ(check.GetErrorCount(), 1);
    // The caption is the list line with its id column taken out. That is how two lines with 1200
    // and 77 are recognised as the same control.
    EXPECT_EQ(check.Entry(0)->FCaption, QStringLiteral("Mehrfaches Dialogelement FormVentil.EditP1\t-1\t\t-1"));
    EXPECT_EQ(check.Entry(0)->FDescription,
              "Das Dialogelement " + Quote(Sp("FormVentil.EditP1\t-1\t\t-1", "filename")) +
                  " wird mehrfach mit folgenden Context-IDs verwendet:<ul><ul><li>Die Context-ID " + Sp("1200", "important") +
                  " kommt " + Sp("1", "important") + " mal vor. Sie wird in der MAP-Section " + Sp("verwendet", "important") +
                  ".</li><li>Die Context-ID " + Sp("77", "important") + " kommt " + Sp("1", "important") +
                  " mal vor. Sie wird in der MAP-Section " + Sp("nicht verwendet", "important") + ".</li></ul>");
}

TEST_F(Checker, OptionsAreReadFromDiskAndAWrongContentsEntryIsNotLookedForOnDisk)
{
    Open(QStringLiteral("Other.hhc"));
    FCheck.CheckModuleErrors(0);
    EXPECT_EQ(Messages(), QStringList{"24|0|HHC-Eintrag falsch"});
    // The only literal here with an umlaut. Qt converts plain literals from UTF-8, so the
    // comparison holds only while this source is stored and compiled as UTF-8.
    EXPECT_EQ(Only(24)->FDescription, "Der Eintrag für die HHC-Datei (" + Sp("Other.hhc", "important") +
                                          ") ist in den Options falsch hinterlegt (" + Sp("Ventil.hhc", "important") + ").");
    // The options are right this time, so the check gets as far as looking for the files, and the
    // missing index file is reported with its full path.
    QFile::remove(Path(QStringLiteral("Hilfe/Source/Ventil.hhk")));
    Open();
    TLinkErrors check;
    check.SetUp(QStringLiteral("Ventil"), FProject.get(), FIds.get());
    check.CheckModuleErrors(0);
    ASSERT_EQ(check.GetErrorCount(), 1);
    EXPECT_EQ(check.Entry(0)->FCaption, QStringLiteral("HHK-Datei nicht gefunden!"));
    EXPECT_EQ(check.Entry(0)->FDescription, "Die HHK-Datei konnte nicht gefunden werden (" +
                                                Sp(Path(QStringLiteral("Hilfe/Source/Ventil.hhk")), "important") + ").");
    // A title other than the module's is only a hint; unsaved changes of the project are not seen.
    FProject->SetTitle(QStringLiteral("Anders"));
    check.CheckModuleErrors(0);
    EXPECT_EQ(check.GetErrorCount(), 1);
}

TEST_F(Checker, AnAliasWithTwoIdsListsTheControlsOfEachId)
{
    QWidget window;
    auto* p5 = new QLineEdit(&window);
    p5->setObjectName(QStringLiteral("EditP5"));
    auto* p6 = new QLineEdit(&window);
    p6->setObjectName(QStringLiteral("EditP6"));
    Alias << "x=Ventil\\X.htm";
    Files << "Ventil\\X.htm";
    Map << "#define x\t5" << "#define x\t6";
    // The part before the dot is the class name of the window, here a plain QWidget, and the part
    // after it the object name given above. FILES, alias and map lines for x are complete, so
    // message 8 is the only one expected.
    Ccx << "QWidget.EditP5\t5\t-1\t\t-1" << "QWidget.EditP6\t6\t-1\t\t-1";
    Open();
    // With a live window the ids can be resolved to real controls. It has to be set before the
    // check, because the description is put together during the run.
    FProject->SetRootControl(&window);
    FCheck.CheckModuleErrors(0);
    ASSERT_EQ(Messages(), QStringList{"8|0|Mehrfacher Alias \"x\" in der MAP"});
    const QString d = Only(8)->FDescription;
    const QString ids = "<br><br>Folgende Context-IDs werden zugewiesen: <ul><li>" + Sp("5", "important") +
                        "<br>Folgende Dialogelemente verwenden diese Context-ID:<ul><li>";
    ASSERT_TRUE(d.contains(ids)) << d.toStdString();
    // Finds the place where the list of id 5 closes and that of id 6 begins. The text before it
    // must end with EditP5 and the whole with EditP6, which proves that each control stands under
    // its own id and not merely somewhere in the message.
    const qsizetype second = d.indexOf("</li></ul></li><li>" + Sp("6", "important") + "<br>Folgende Dialogelemente verwenden diese Context-ID:<ul><li>");
    ASSERT_GT(second, 0) << d.toStdString();
    EXPECT_TRUE(d.mid(0, second).endsWith(QStringLiteral("[EditP5]"))) << d.toStdString();
    EXPECT_TRUE(d.endsWith(QStringLiteral("[EditP6]</li></ul></li></ul>"))) << d.toStdString();
}
