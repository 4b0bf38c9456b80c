// The authoring window's edit log and its progress brackets, with a scripted UI service.

#include "help/authoring/HelpEditLog.h"
#include "help/runtime/HlpFiles.h"

#include "help/project/ui/tests/HelpSourceFixture.h"

#include <QDir>
#include <stdexcept>

namespace {

// The clock is replaced by a constant, so the date line the log writes by itself can be compared
// as the literal text 04.03.2026 05:06:07.
THelpEditLog FixedLog()
{
    THelpEditLog log;
    log.Now = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); };
    return log;
}

TEST(HelpEditLog, TheFirstEntryComesAfterTheDateAndRepeatsRaiseBothCounters)
{
    THelpEditLog log = FixedLog();
    // The guard is built and destroyed once per pass, so the log gets begin, end, begin, end with
    // the same name. The second pass adds no lines: both counters go from [1] to [2], and the date
    // line stays single.
    for (int i = 0; i < 2; ++i) {
        TLogSectionGuard section(log, QStringLiteral("TFormHelpProject.NewFile"));
    }
    EXPECT_EQ(log.Lines(), (QStringList{"04.03.2026 05:06:07", "<B> TFormHelpProject.NewFile  [2]",
                                        "<E> TFormHelpProject.NewFile  [2]"}));
    // Each guard's end takes back the level its begin added, so after balanced sections the level
    // is 0 again.
    EXPECT_EQ(log.Level(), 0);
}

TEST(HelpEditLog, ANestedRepetitionIsCountedOnItsOwnIndentedLines)
{
    THelpEditLog log = FixedLog();
    // This heading carries its own date. The expected lines start with it directly: no separate
    // date line goes in front, and it gets neither a <B> mark nor a counter.
    log.BeginLogSection(QStringLiteral("Bearbeitung der Hilfe, Modul \"Ventil\" (04.03.2026 05:06:07)"));
    {
        TLogSectionGuard outer(log, QStringLiteral("TFormHelpProject.FillControlTree"));
        // The inner guard lives for one pass of the loop, which gives three pairs inside the still
        // open outer section. They merge into one indented pair with [3], while the outer pair
        // keeps [1].
        for (int i = 0; i < 3; ++i) TLogSectionGuard inner(log, QStringLiteral("TFormHelpProject.DoSplit"));
    }
    EXPECT_EQ(log.Lines(), (QStringList{"Bearbeitung der Hilfe, Modul \"Ventil\" (04.03.2026 05:06:07)",
                                        "<B> TFormHelpProject.FillControlTree  [1]",
                                        "    <B> TFormHelpProject.DoSplit  [3]", "    <E> TFormHelpProject.DoSplit  [3]",
                                        "<E> TFormHelpProject.FillControlTree  [1]"}));
}

TEST(HelpEditLog, AnOperationThatThrowsStillEndsItsSection)
{
    THelpEditLog log = FixedLog();
    // The guard sits inside the block that throws, so unwinding runs its destructor before
    // EXPECT_THROW catches the exception. The end line is therefore already written when the
    // checks below run.
    EXPECT_THROW(
        {
            TLogSectionGuard section(log, QStringLiteral("TFormHelpProject.SelectFile"));
            throw std::runtime_error("disk full");
        },
        std::runtime_error);
    EXPECT_EQ(log.Level(), 0);
    EXPECT_EQ(log.Lines().last(), QStringLiteral("<E> TFormHelpProject.SelectFile  [1]"));
}

TEST(HelpEditLog, ACounterThatIsNoNumberStartsAgainAtOne)
{
    THelpEditLog log = FixedLog();
    log.DoLogAction(QStringLiteral("Start"));
    // Plants a line whose bracket holds no number, so that the repeated text below meets a counter
    // that can't be read.
    log.BeginLogSection(QStringLiteral("Schritt [x]"));
    log.DoLogAction(QStringLiteral("Schritt"));
    // The count falls back to 1 instead of failing. The single space before the bracket is that of
    // the planted line; lines the log builds by itself have two.
    EXPECT_EQ(log.Lines().last(), QStringLiteral("Schritt [1]"));
}

class HelpEditLogFile : public THelpSourceFixture
{
};

TEST_F(HelpEditLogFile, TheLogIsWrittenIntoTheRunsBackupFolder)
{
    THelpEditLog log = FixedLog();
    log.DoLogAction(QString::fromUtf8("Größe"));
    QString error;
    ASSERT_TRUE(log.SaveToBackupDir(QStringLiteral("Ventil"), error)) << error.toStdString();
    const QString backups = HelpUserDataDir() + QStringLiteral("Hilfe-Backups/");
    // The name of the run's own folder isn't fixed here, so it is found by listing. Exactly one
    // entry also means that one save makes one folder.
    const QStringList sessions = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe-Backups")));
    QFile file(backups + sessions[0] + QStringLiteral("/_HelpEditLog_Ventil.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds one byte per character: f6 and df are the Latin-1 codes of the umlaut and the
    // sharp s, where UTF-8 would need two bytes each. Lines end in CR LF. The literal is split
    // after \xdf because the following e would otherwise be read as a further hex digit.
    EXPECT_EQ(file.readAll(),
              QByteArray("04.03.2026 05:06:07\r\nGr\xf6\xdf" "e  [1]\r\n"));
}

TEST_F(HelpEditLogFile, NestedBracketsRunTheBarOverAllStepsAndCloseWithTheOuterOne)
{
    THelpProgress progress;
    std::vector<int> positions;
    {
        TProgressBracket outer(progress, QStringLiteral("Baum"), 6);
        for (int i = 0; i < 3; ++i) progress.ProgressStep();
        {
            TProgressBracket inner(progress, QStringLiteral("Meldungen"), 4);
            // Only the first step brings a text. The empty ones leave the caption alone, which is
            // why the captions below hold a single message entry.
            for (int i = 0; i < 4; ++i) progress.ProgressStep(i == 0 ? QStringLiteral("Meldung 1") : QString());
        }
        EXPECT_EQ(progress.OpenBrackets(), 1);
        progress.ProgressStep();
        // The inner bracket adds its steps to the running total, 6 + 4 = 10, and the total stays
        // after it closes. The index is 3 + 4 + 1 = 8.
        EXPECT_EQ(progress.StepCount(), 10);
        EXPECT_EQ(progress.ProgressStepIndex(), 8);
    }
    int shows = 0, hides = 0;
    QStringList captions;
    for (const auto& call : FScript.Calls()) {
        if (call.kind == TScriptedUiService::Call::ckProgressShow) ++shows;
        if (call.kind == TScriptedUiService::Call::ckProgressHide) ++hides;
        if (call.kind == TScriptedUiService::Call::ckProgressStep) positions.push_back(call.Number);
        if (call.kind == TScriptedUiService::Call::ckProgressCaption) captions << call.Text;
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(captions, (QStringList{"Meldungen", "Meldung 1"}));
    // 1 to 3 of 6 steps, then 4 to 8 of 10 (in thousandths).
    EXPECT_EQ(positions, (std::vector<int>{166, 333, 500, 400, 500, 600, 700, 800}));
}

TEST_F(HelpEditLogFile, ABracketWithoutStepsMovesNoBar)
{
    THelpProgress progress;
    {
        // With a total of 0 there is no fraction to work out, so a step inside such a bracket must
        // be accepted without a position reaching the UI service.
        TProgressBracket bracket(progress, QStringLiteral("Leer"), 0);
        progress.ProgressStep();
    }
    for (const auto& call : FScript.Calls()) EXPECT_NE(call.kind, TScriptedUiService::Call::ckProgressStep);
}

} // namespace
