#include "help/runtime/ContextIdList.h"

#include "foundation/text/MxCodec.h"
#include "foundation/text/StartFiles.h"

#include <QFile>
#include <algorithm>

namespace {

// A list names some thousand controls in a few hundred kilobytes.
constexpr qint64 cMaxCcxSize = qint64(16) << 20;

int NumberOr(const QStringList& fields, int index, int fallback)
{
    if (index >= fields.size()) return fallback;
    bool ok = false;
    const int value = fields[index].trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Form name, then control name.
int CompareKey(const THelpID& e, const QString& formName, const QString& ctrlName)
{
    const int byForm = CompareHelpText(e.FormName, formName);
    return byForm != 0 ? byForm : CompareHelpText(e.CtrlName, ctrlName);
}

} // namespace

QString THelpID::LineString() const
{
    return FormName + u'.' + CtrlName + u'\t' + QString::number(ID) + u'\t' + QString::number(SwitchIndex) + u'\t' +
           DepSwitch + u'\t' + QString::number(DepSwitch.isEmpty() ? -1 : DepSwitchIndex);
}

QString THelpID::LineStringWithoutId() const
{
    return FormName + u'.' + CtrlName + u'\t' + QString::number(SwitchIndex) + u'\t' + DepSwitch + u'\t' +
           QString::number(DepSwitch.isEmpty() ? -1 : DepSwitchIndex);
}

THelpID THelpID::FromLine(const QString& line)
{
    THelpID e;
    const qsizetype dot = line.indexOf(u'.');
    const QString rest = dot < 0 ? line : line.mid(dot + 1);
    e.FormName = dot < 0 ? QString() : line.left(dot);
    const QStringList fields = rest.split(u'\t');
    e.CtrlName = fields.value(0);
    e.ID = NumberOr(fields, 1, 0);
    e.SwitchIndex = NumberOr(fields, 2, -1);
    e.DepSwitch = fields.value(3);
    e.DepSwitchIndex = e.DepSwitch.isEmpty() ? -1 : NumberOr(fields, 4, -1);
    return e;
}

int CompareHelpText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

void SortHelpLines(QStringList& lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return CompareHelpText(a, b) < 0; });
}

QString MessageStr(int messageNo)
{
    return messageNo < 0 ? QStringLiteral("_message") : QStringLiteral("_message_%1").arg(messageNo);
}

QString OtherStr(int topicNo)
{
    return topicNo < 0 ? QStringLiteral("_freehelp") : QStringLiteral("_freehelp_%1").arg(topicNo);
}

QString CcxFileName(const QString& folder, const QString& project, const QString& postfix)
{
    QString fix = postfix;
    if (!fix.isEmpty() && !fix.startsWith(u'_')) fix.prepend(u'_');
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(u'/')) base += u'/';
    return base + QStringLiteral("devavu") + (project.isEmpty() ? QString() : u'_' + project) + fix +
           QStringLiteral(".ccx");
}

void THelpIdList::Delete(int index)
{
    if (index >= 0 && index < Count()) FItems.erase(FItems.begin() + index);
}

void THelpIdList::SetLines(QStringList lines)
{
    SortHelpLines(lines);
    FItems.clear();
    for (const QString& line : lines)
        if (!line.isEmpty()) FItems.push_back(THelpID::FromLine(line));
    // The look-ups search by form and control name; for names of identifier characters that is the order of
    // the lines, for any other it still keeps every entry findable.
    std::stable_sort(FItems.begin(), FItems.end(), [](const THelpID& a, const THelpID& b) {
        return CompareKey(a, b.FormName, b.CtrlName) < 0;
    });
}

QStringList THelpIdList::Lines() const
{
    QStringList lines;
    for (const THelpID& e : FItems) lines << e.LineString();
    SortHelpLines(lines);
    return lines;
}

int THelpIdList::RunStart(const QString& formName, const QString& ctrlName) const
{
    // Binary search for the run of entries whose names equal these but for letter case.
    int lo = 0;
    int hi = Count() - 1;
    int hit = -1;
    while (lo <= hi) {
        const int m = (lo + hi) / 2;
        const int order = CompareKey(Item(m), formName, ctrlName);
        if (order == 0) {
            hit = m;
            hi = m - 1;
        } else if (order > 0) {
            hi = m - 1;
        } else {
            lo = m + 1;
        }
    }
    return hit;
}

int THelpIdList::IndexOfCtrl(const QString& formName, const QString& ctrlName, int switchIndex,
                             const QString& depSwitch, int depSwitchIndex) const
{
    const int first = RunStart(formName, ctrlName);
    if (first < 0) return -1;
    for (int i = first; i < Count() && CompareKey(Item(i), formName, ctrlName) == 0; ++i) {
        const THelpID& e = Item(i);
        if (e.FormName == formName && e.CtrlName == ctrlName && e.SwitchIndex == switchIndex &&
            e.DepSwitch == depSwitch && (depSwitch.isEmpty() || e.DepSwitchIndex == depSwitchIndex))
            return i;
    }
    return -1;
}

int THelpIdList::IndexOfIdent(const QString& identifier) const
{
    if (identifier.startsWith(QStringLiteral("_message"))) {
        for (int i = 0; i < Count(); ++i)
            if (Item(i).CtrlName == identifier) return i;
        return -1;
    }
    const int first = RunStart(QString(), identifier);
    if (first < 0) return -1;
    for (int i = first; i < Count() && CompareKey(Item(i), QString(), identifier) == 0; ++i)
        if (Item(i).FormName.isEmpty() && Item(i).CtrlName == identifier) return i;
    return -1;
}

int THelpIdList::AddCtrl(const QString& formName, const QString& ctrlName, int id, int switchIndex,
                         const QString& depSwitch, int depSwitchIndex)
{
    THelpID e;
    e.FormName = formName;
    e.CtrlName = ctrlName;
    e.ID = id;
    e.SwitchIndex = switchIndex;
    e.DepSwitch = depSwitch;
    e.DepSwitchIndex = depSwitch.isEmpty() ? -1 : depSwitchIndex;
    int at = 0;
    while (at < Count() && CompareKey(Item(at), formName, ctrlName) < 0) ++at;
    FItems.insert(FItems.begin() + at, e);
    return at;
}

int THelpIdList::AddIdent(const QString& identifier, int id)
{
    THelpID e;
    e.CtrlName = identifier;
    e.ID = id;
    int at = 0;
    while (at < Count() && CompareKey(Item(at), QString(), identifier) < 0) ++at;
    FItems.insert(FItems.begin() + at, e);
    return at;
}

bool THelpIdList::IdIsUsed(int id) const
{
    return std::any_of(FItems.begin(), FItems.end(), [id](const THelpID& e) { return e.ID == id; });
}

int THelpIdList::FreeIdFrom(int lowest) const
{
    int id = std::max(lowest, 1);
    while (IdIsUsed(id)) ++id;
    return id;
}

bool ReadCcxFile(const QString& path, QStringList& lines)
{
    QByteArray bytes;
    if (ReadStartFile(path, cMaxCcxSize, bytes) != TStartFileRead::sfRead) return false;
    const QString text = MxDecode1252(bytes);
    lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    lines.removeAll(QString());
    return true;
}

bool CcxLinesHoldIds(const QStringList& lines)
{
    return lines.isEmpty() || std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
               const QStringList fields = line.split(u'\t');
               bool ok = false;
               if (fields.size() > 1) fields[1].trimmed().toInt(&ok);
               return ok;
           });
}

QByteArray CcxBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) bytes += MxEncode1252(line) + "\r\n";
    return bytes;
}
