#include "help/runtime/ui/HelpContextIDs.h"

#include "foundation/decl/Paths.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StartFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/runtime/HelpEditing.h"
#include "help/runtime/ui/FormSelectOne.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QFileInfo>
#include <QWidget>
#include <map>
#include <memory>

namespace {

struct TCaseless
{
    bool operator()(const QString& a, const QString& b) const { return CompareHelpText(a, b) < 0; }
};
using TCache = std::map<QString, std::unique_ptr<THelpContextIDs>, TCaseless>;

TCache& ActiveCache()
{
    static TCache cache;
    return cache;
}

TCache& DesignCache()
{
    static TCache cache;
    return cache;
}

const QString cDesign = QStringLiteral("_Design");

} // namespace

THelpContextIDs::THelpContextIDs(const QString& project, const QString& postfix)
    : FProject(project), FPostfix(postfix), FFileName(CcxFileName(GetExePath(), project, postfix))
{
    if (QFileInfo::exists(FFileName)) {
        LoadFromFile();
        return;
    }
    if (!FPostfix.isEmpty()) {
        Assign(ActHelpContextIDs(project));
    } else {
        const QString common = CcxFileName(GetExePath(), QString(), QString());
        if (!QFileInfo::exists(common)) return;
        LoadFromFile(common);
    }
    SaveToFile();
}

THelpContextIDs::~THelpContextIDs()
{
    SaveToFile();
}

bool THelpContextIDs::LoadFromFile(const QString& fileName)
{
    QStringList lines;
    const QString path = fileName.isEmpty() ? FFileName : fileName;
    if (!ReadCcxFile(path, lines)) {
        // Missing is an empty list; a file that is there but too large or unreadable is said once.
        if (QFileInfo::exists(path)) ReportStartFileOnce(path, StartFileDamagedText(path));
        return false;
    }
    if (!CcxLinesHoldIds(lines)) {
        ReportStartFileOnce(path, StartFileDamagedText(path));
        lines.clear();
    }
    FList.SetLines(lines);
    return true;
}

bool THelpContextIDs::SaveToFile(const QString& fileName)
{
    if (!CanEditHelp()) return false;
    const QString path = fileName.isEmpty() ? FFileName : fileName;
    const QByteArray bytes = CcxBytes(FList.Lines());
    QStringList onDisk;
    if (!ReadCcxFile(path, onDisk)) onDisk.clear();
    SortHelpLines(onDisk);
    if (CcxBytes(onDisk) == bytes) return false;
    HlpInfos().BackupFile(path);
    QString error;
    if (WriteFileAtomically(path, bytes, error)) return true;
    // The edits would be lost unseen at program end otherwise; the old file stays.
    if (!FSaveFailureReported) {
        FSaveFailureReported = true;
        KelMessageDlg(MxFormat(Translate("Die Kontext-ID-Liste %s kann nicht gespeichert werden: %s"),
                               {path, error}),
                      mtError, MsgButtons({mbOK}), 0);
    }
    return false;
}

bool THelpContextIDs::KeyOf(QWidget* control, QString& formName, QString& ctrlName)
{
    QWidget* relevant = HlpInfos().GetRlvCtrl(control);
    if (!relevant || !relevant->window()) return false;
    formName = QString::fromLatin1(relevant->window()->metaObject()->className());
    ctrlName = relevant->objectName();
    return true;
}

void THelpContextIDs::ControlToList(QWidget* control, int id, int switchIndex, const QString& depSwitch,
                                    int depSwitchIndex)
{
    QWidget* relevant = HlpInfos().GetRlvCtrl(control);
    if (!relevant) return;
    if (id == -1) id = HlpInfos().GetCtrlHelpContext(relevant, -1, THlpDependence());
    const int at = IndexOf(relevant, switchIndex, depSwitch, depSwitchIndex);
    if (id <= 0 && depSwitch.isEmpty()) {
        FList.Delete(at);
        return;
    }
    HlpInfos().SetCtrlHelpContext(relevant, id);
    if (at >= 0)
        FList.Item(at).ID = id;
    else
        AddCtrl(relevant, id, switchIndex, depSwitch, depSwitchIndex);
}

int THelpContextIDs::AddCtrl(QWidget* control, int id, int switchIndex, const QString& depSwitch,
                             int depSwitchIndex)
{
    QString form, name;
    if (!KeyOf(control, form, name)) return -1;
    return FList.AddCtrl(form, name, id, switchIndex, depSwitch, depSwitchIndex);
}

void THelpContextIDs::DelControl(QWidget* control, int switchIndex, const QString& depSwitch, int depSwitchIndex,
                                 bool onlyRemove)
{
    const int at = IndexOf(control, switchIndex, depSwitch, depSwitchIndex);
    if (at < 0) return;
    if (!FList.Item(at).DepSwitch.isEmpty() && !onlyRemove)
        FList.Item(at).ID = 0;
    else
        FList.Delete(at);
}

int THelpContextIDs::IndexOf(QWidget* control, int switchIndex, const QString& depSwitch, int depSwitchIndex) const
{
    QString form, name;
    if (!KeyOf(control, form, name)) return -1;
    return FList.IndexOfCtrl(form, name, switchIndex, depSwitch, depSwitchIndex);
}

int THelpContextIDs::IndexOf(const QString& ctrlName, const QString& formName, int switchIndex,
                             const QString& depSwitch, int depSwitchIndex) const
{
    return FList.IndexOfCtrl(formName, ctrlName, switchIndex, depSwitch, depSwitchIndex);
}

int THelpContextIDs::HlpIndexOf(QWidget* control, int switchIndex, const QString& depSwitch,
                                int depSwitchIndex) const
{
    const int at = IndexOf(control, switchIndex, depSwitch, depSwitchIndex);
    return at >= 0 ? FList.Item(at).ID : 0;
}

bool THelpContextIDs::HlpIndexExists(QWidget* control, int switchIndex, const QString& depSwitch,
                                     int depSwitchIndex) const
{
    return IndexOf(control, switchIndex, depSwitch, depSwitchIndex) >= 0;
}

int THelpContextIDs::NewContextId(QWidget* control, int lowest) const
{
    const int current = HlpIndexOf(control, -1, QString(), -1);
    return FList.FreeIdFrom(std::max(lowest, current + 1));
}

void THelpContextIDs::IdentToList(const QString& identifier, int id)
{
    const int at = IndexOf(identifier);
    if (id <= 0) {
        FList.Delete(at);
        return;
    }
    HlpInfos().SetIdentHelpContext(identifier, id, FProject);
    if (at >= 0)
        FList.Item(at).ID = id;
    else
        AddIdent(identifier, id);
}

int THelpContextIDs::AddIdent(const QString& identifier, int id)
{
    return FList.AddIdent(identifier, id);
}

void THelpContextIDs::DelIdent(const QString& identifier)
{
    FList.Delete(IndexOf(identifier));
}

int THelpContextIDs::IndexOf(const QString& identifier) const
{
    return FList.IndexOfIdent(identifier);
}

int THelpContextIDs::HlpIndexOfIdent(const QString& identifier) const
{
    const int at = IndexOf(identifier);
    return at >= 0 ? FList.Item(at).ID : 0;
}

int THelpContextIDs::NewIdentContextId(const QString&, int lowest) const
{
    return FList.FreeIdFrom(std::max(lowest, 2));
}

QStringList THelpContextIDs::DepSwitchesOfCtrl(QWidget* control) const
{
    QStringList names;
    QString form, name;
    if (!KeyOf(control, form, name)) return names;
    for (int i = 0; i < FList.Count(); ++i) {
        const THelpID& e = FList.Item(i);
        if (e.FormName == form && e.CtrlName == name && !e.DepSwitch.isEmpty() && !names.contains(e.DepSwitch))
            names << e.DepSwitch;
    }
    return names;
}

QString THelpContextIDs::DepSwitchesOfCtrlText(QWidget* control) const
{
    return DepSwitchesOfCtrl(control).join(QStringLiteral(", "));
}

QStringList THelpContextIDs::DepCtrlsOfSwitch(QWidget* switchControl) const
{
    QStringList names;
    QString form, name;
    if (!HlpInfos().CtrlIsSwitch(switchControl) || !KeyOf(switchControl, form, name)) return names;
    for (int i = 0; i < FList.Count(); ++i) {
        const THelpID& e = FList.Item(i);
        if (e.FormName == form && e.DepSwitch == name && !names.contains(e.CtrlName)) names << e.CtrlName;
    }
    return names;
}

bool THelpContextIDs::HasDepControls(QWidget* switchControl) const
{
    return !DepCtrlsOfSwitch(switchControl).isEmpty();
}

void THelpContextIDs::HlpIndexesOfForm(const QString& formName, QList<int>& ids) const
{
    for (int i = 0; i < FList.Count(); ++i)
        if (FList.Item(i).FormName == formName) ids << FList.Item(i).ID;
}

void THelpContextIDs::FindCtrlsOfId(int id, QStringList& lines) const
{
    for (int i = 0; i < FList.Count(); ++i)
        if (FList.Item(i).ID == id) lines << FList.Item(i).LineString();
}

bool THelpContextIDs::LEDeleteDoubCtrls(const QString&, const QStringList& params)
{
    const QString withoutId = params.value(0);
    TFormSelectOne form;
    form.setWindowTitle(Translate("Welcher Eintrag soll bleiben?"));
    for (int i = 0; i < FList.Count(); ++i)
        if (FList.Item(i).LineStringWithoutId() == withoutId) form.AddOption(FList.Item(i).LineString());
    if (form.exec() != QDialog::Accepted) return false;
    const QString kept = form.Selected();
    if (kept.isEmpty()) return true;
    int keptCount = 0;
    for (int i = 0; i < FList.Count(); ++i)
        if (FList.Item(i).LineString() == kept) ++keptCount;
    // One entry of the chosen line stays, however often it was doubled.
    for (int i = FList.Count() - 1; i >= 0; --i) {
        const THelpID& e = FList.Item(i);
        if (e.LineStringWithoutId() != withoutId) continue;
        if (e.LineString() == kept && keptCount-- == 1) continue;
        FList.Delete(i);
    }
    return true;
}

bool THelpContextIDs::LEDeleteID(const QString&, const QStringList& params)
{
    bool ok = false;
    const int id = params.value(0).trimmed().toInt(&ok);
    if (!ok) return true;
    for (int i = FList.Count() - 1; i >= 0; --i)
        if (FList.Item(i).ID == id) FList.Delete(i);
    return true;
}

THelpContextIDs& ActHelpContextIDs(const QString& project)
{
    std::unique_ptr<THelpContextIDs>& list = ActiveCache()[project];
    if (!list) list = std::make_unique<THelpContextIDs>(project, QString());
    return *list;
}

THelpContextIDs& DsgHelpContextIDs(const QString& project)
{
    std::unique_ptr<THelpContextIDs>& list = DesignCache()[project];
    if (!list) list = std::make_unique<THelpContextIDs>(project, cDesign);
    return *list;
}

void FreeHelpContextLists()
{
    DesignCache().clear();
    ActiveCache().clear();
}
