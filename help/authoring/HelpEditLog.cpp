/*
 * Keeps a repetition-counting edit log and drives nestable progress display. Log sections go
 * through DoLogAction, which either raises a counter in one of the last two lines or appends a new
 * line. Progress brackets share one step total and one step index, and the bracket counter decides
 * when the progress window opens and closes.
 */
#include "help/authoring/HelpEditLog.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/ui/UiService.h"
#include "foundation/text/MxCodec.h"
#include "help/runtime/HlpFiles.h"

namespace {

// Raises the number between the line's first "[" and its first "]" (none: 0) by one, in place.
void CountLine(QString& line)
{
    // "Save  [3]" becomes "Save  [4]". A line without a "[" before its first "]" stays as it is.
    const qsizetype open = line.indexOf(u'[');
    const qsizetype close = line.indexOf(u']');
    if (open < 0 || close <= open) return;
    bool ok = false;
    int n = line.mid(open + 1, close - open - 1).toInt(&ok);
    if (!ok) n = 0;
    line.replace(open + 1, close - open - 1, QString::number(n + 1));
}

QString Indent(int level) { return QString(4 * qMax(level, 0), u' '); }

} // namespace

QString THelpEditLog::DateTimeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

void THelpEditLog::DoLogAction(const QString& text)
{
    // An empty log first gets the time, so n below is at least 1.
    if (FLines.isEmpty()) FLines.append(DateTimeText(Now()));
    const qsizetype n = FLines.size();
    // Compared by containment because stored lines end in a counter. Two lines are searched so
    // that a repeated begin and end pair is counted: after "<B> X" and "<E> X", a new "<B> X" is
    // found one line further up.
    if (n >= 2 && FLines[n - 1].contains(text))
        CountLine(FLines[n - 1]);
    else if (n >= 2 && FLines[n - 2].contains(text))
        CountLine(FLines[n - 2]);
    else
        FLines.append(text + QStringLiteral("  [1]"));
}

void THelpEditLog::BeginSection(const QString& name)
{
    DoLogAction(Indent(FLevel) + QStringLiteral("<B> ") + name);
    // The level rises after the begin line and falls before the end line, so both get the same
    // indent.
    ++FLevel;
}

void THelpEditLog::EndSection(const QString& name)
{
    --FLevel;
    DoLogAction(Indent(FLevel) + QStringLiteral("<E> ") + name);
}

bool THelpEditLog::SaveToBackupDir(const QString& project, QString& error) const
{
    if (FLines.isEmpty()) return false;
    const QString file = GetHelpBackupDir() + QStringLiteral("_HelpEditLog_") + project + QStringLiteral(".txt");
    // Written in Windows-1252 with CRLF line ends, the last line included.
    return WriteFileAtomically(file, MxEncode1252(FLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), error);
}

void THelpProgress::ProgressBegin(const QString& message, int stepCount)
{
    IUiService& ui = UiService();
    if (FCounter == 0) {
        FStepCount = stepCount;
        FStepIndex = 0;
        ui.ProgressShow(message, Resolution);
    } else {
        // The total grows but the index stays: at step 5 of 10, an inner bracket of 5 makes it 5
        // of 15, and the position goes from 500 to 333.
        FStepCount += stepCount;
        ui.ProgressCaption(message);
    }
    ++FCounter;
    if (OnChange) OnChange(FStepCount > 0 ? static_cast<int>(static_cast<long long>(FStepIndex) * Resolution / FStepCount) : 0, true);
    ui.ProcessEvents();
}

void THelpProgress::ProgressStep(const QString& message)
{
    if (!message.isEmpty()) UiService().ProgressCaption(message);
    SetProgressStepIndex(FStepIndex + 1);
}

void THelpProgress::SetProgressStepIndex(int index)
{
    FStepIndex = index;
    // Without steps the bar stays where it is.
    if (FStepCount <= 0) return;
    // The stored index is not limited, only the position is. Step 3 of 8 gives 375; the product is
    // formed in long long so it cannot overflow an int.
    const long long parts = static_cast<long long>(qBound(0, index, FStepCount)) * Resolution / FStepCount;
    UiService().ProgressStep(static_cast<int>(parts));
    if (OnChange) OnChange(static_cast<int>(parts), FCounter > 0);
}

void THelpProgress::ProgressEnd()
{
    // An end without an open bracket is ignored, which keeps the counter from going negative.
    if (FCounter == 0) return;
    if (--FCounter == 0) {
        UiService().ProgressHide();
        if (OnChange) OnChange(Resolution, false);
    }
}
