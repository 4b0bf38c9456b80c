/*
 * Turns a check list of document kinds into XDG desktop files and reads the list back from them.
 * ReadFileExt fetches the kinds, tests write access and fills the entries; the tick methods then
 * change only memory until WriteFileExt takes the result to disk. Writing goes through
 * RepairFileExt for the files of a kind, then mimeapps.list, then the settings with the earlier
 * defaults, and last Notify. All steps share fCanModifyFileExtensions: a failed access test or
 * write clears it, which disables the entries and actions until ReadFileExt sets it again. Kinds
 * are looked up in FKinds, so ReadFileExt has to run before the other operations find anything.
 */
#include "app/fileassoc/FileAssociations.h"

#include "app/fileassoc/MimeAppsList.h"
#include "calc/document/SuperCalcModule.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <unistd.h>

namespace {

const QString cDocumentIconFile = QStringLiteral("devavu7-document.svg");
const QString cProgramIconFile = QStringLiteral("devavu7.svg");

// Nothing is written here: the folder, or the nearest parent that exists,
// must be a folder we may create entries in.
bool FolderWritable(const QString& folder)
{
    // Climbs until something exists. With only /home/u/.local present, a query for
    // /home/u/.local/share/mime is answered by /home/u/.local, where mkpath would later start
    // creating.
    QString path = QDir::cleanPath(folder);
    for (;;) {
        const QFileInfo info(path);
        if (info.exists()) {
            if (!info.isDir()) return false;
            // Creating an entry in a folder takes search permission as well as write permission,
            // hence both flags.
            return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
        }
        const QString parent = info.path();
        // The root is its own parent; without this test the loop would not end there.
        if (parent == path) return false;
        path = parent;
    }
}

// A file we replace must not be a folder or anything else but a file.
bool ReplaceableFile(const QString& file)
{
    const QFileInfo info(file);
    return !info.exists() || info.isFile();
}

bool WriteFile(const QString& file, const QByteArray& bytes, QString& error)
{
    // mkpath also succeeds when the folder already exists, so callers need not prepare anything
    // before a write.
    if (!QDir().mkpath(QFileInfo(file).path())) {
        error = Translate("Der Ordner %1 kann nicht angelegt werden.").arg(QFileInfo(file).path());
        return false;
    }
    return WriteFileAtomically(file, bytes, error);
}

bool ReadWholeFile(const QString& file, QByteArray& bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    // readAll has no failure result of its own: a read that breaks off just gives fewer bytes. The
    // error state tells a short read from a short file.
    return f.error() == QFile::NoError;
}

void ReportError(const QString& text)
{
    KelMessageDlg(text, mtError, MsgButtons({mbOK}), 0);
}

} // namespace

// The environment is kept by reference and must outlive this object. The kinds are not fetched
// here; the list stays empty until ReadFileExt.
TFileAssociations::TFileAssociations(IFileAssocEnvironment& environment, TKindSource kinds)
    : FEnvironment(environment), FKindSource(std::move(kinds)),
      fProgramName(QFileInfo(environment.ProgramPath()).fileName())
{
}

// Setting true does not enable the entries again, since an entry's state also depends on its tick;
// ReadFileExt and UnselectAllExtensions do that. Ticks stay as they are in both cases.
void TFileAssociations::SetCanModifyFileExtensions(bool value)
{
    fCanModifyFileExtensions = value;
    FActionsEnabled = value;
    // An entry left enabled would take a tick that OK cannot write.
    if (!value)
        for (TFileExtEntry& e : FEntries) e.Enabled = false;
}

// Rows follow the sorted text and not the kind number, so a kind must be looked up here before its
// row is used.
int TFileAssociations::RowOfKind(int kind) const
{
    for (int r = 0; r < Count(); ++r)
        if (Entry(r).Kind == kind) return r;
    return -1;
}

bool TFileAssociations::SetChecked(int row, bool checked)
{
    // The range is tested on the signed row, because -1 from RowOfKind would become a huge index
    // after the cast. The SelectAll and UnselectAll methods write to FEntries directly and so are
    // not held back by Enabled.
    if (row < 0 || row >= Count() || !FEntries[static_cast<std::size_t>(row)].Enabled) return false;
    FEntries[static_cast<std::size_t>(row)].Checked = checked;
    Changed();
    return true;
}

void TFileAssociations::Changed()
{
    if (OnListChanged) OnListChanged();
}

// The pointer leads into FKinds and is valid only until ReadFileExt replaces that vector; null for
// an unknown kind.
const TAssocKind* TFileAssociations::KindOf(int kind) const
{
    for (const TAssocKind& k : FKinds)
        if (k.Kind == kind) return &k;
    return nullptr;
}

// ---- where the files go

QString TFileAssociations::PackageFile(const TAssocKind& kind) const
{
    return FEnvironment.DataHome() + QStringLiteral("/mime/packages/") + AssocPackageFileName(kind.ModuleId);
}

QString TFileAssociations::DesktopFile() const
{
    return FEnvironment.DataHome() + QStringLiteral("/applications/") + cDesktopId;
}

QString TFileAssociations::MimeAppsFile() const
{
    return FEnvironment.ConfigHome() + QStringLiteral("/mimeapps.list");
}

QString TFileAssociations::DocumentIconFile(const TAssocKind& kind) const
{
    // The file name must equal the icon name written into the MIME package, or the desktop cannot
    // match the two. Both come from AssocIconName: application/x-devavu7-abc gives
    // application-x-devavu7-abc.svg.
    return FEnvironment.DataHome() + QStringLiteral("/icons/hicolor/scalable/mimetypes/") +
           AssocIconName(AssocMimeType(kind.ModuleId)) + QStringLiteral(".svg");
}

QString TFileAssociations::ProgramIconFile() const
{
    return FEnvironment.DataHome() + QStringLiteral("/icons/hicolor/scalable/apps/") + cProgramIconName +
           QStringLiteral(".svg");
}

QString TFileAssociations::AltSection()
{
    return QStringLiteral("FileAssociations");
}

// For example, application/x-devavu7-abc is stored under x-devavu7-abc.
QString TFileAssociations::AltName(const QString& mimeType)
{
    // A "/" would open a sub-key in the settings: the subtype alone names the value.
    return mimeType.section(QLatin1Char('/'), 1);
}

// ---- texts

QString TFileAssociations::PageCaption()
{
    return Translate("Dateierweiterungen");
}

QString TFileAssociations::ExplanationText()
{
    return Translate("Hier koennen Sie festlegen, welche Dateien mit DEVAVU verknuepft werden. Sind Sie sich "
                     "nicht sicher, waehlen Sie [Alle Freien] und bestaetigen Sie mit OK.");
}

QString TFileAssociations::ActionConnectAllCaption()
{
    return Translate("Alle verknuepfen");
}

QString TFileAssociations::ActionConnectFreeCaption()
{
    return Translate("Alle Freien verknuepfen");
}

QString TFileAssociations::ActionDisconnectAllCaption()
{
    return Translate("Alle aufheben");
}

// ---- reading

bool TFileAssociations::ReadMimeApps(QByteArray& bytes, QString& error) const
{
    bytes.clear();
    const QString file = MimeAppsFile();
    // A user without the file simply has no defaults yet. That counts as an empty file and not as
    // an error, and WriteFileExt then creates it.
    if (!QFileInfo::exists(file)) return true;
    if (!ReadWholeFile(file, bytes)) {
        error = Translate("Die Datei %1 kann nicht gelesen werden.").arg(file);
        return false;
    }
    return true;
}

// Starts from the permitted state, so a refusal from an earlier read or write does not stick once
// the folders are writable again.
void TFileAssociations::ReadFileExt()
{
    SetCanModifyFileExtensions(true);
    FEntries.clear();
    try {
        // The kinds must be in place before the loop, since HaveFileExtAccess finds them through
        // FKinds.
        FKinds = FKindSource ? FKindSource() : std::vector<TAssocKind>();
        QByteArray apps;
        QString error;
        const bool readable = ReadMimeApps(apps, error);
        for (const TAssocKind& k : FKinds) {
            // The first kind without access settles it for the whole list: the call disables the
            // entries made so far, later ones are created disabled, and the remaining kinds are
            // not tested.
            if (fCanModifyFileExtensions && !HaveFileExtAccess(k.Kind)) SetCanModifyFileExtensions(false);
            TFileExtEntry e;
            e.Text = k.ModuleName + QStringLiteral(" (*.") + k.Extension + u')';
            e.Kind = k.Kind;
            bool present = false;
            const QString value = readable ? MimeAppsDefault(apps, AssocMimeType(k.ModuleId), &present) : QString();
            // Only the first id counts, as that is the one in effect. A value of
            // other.desktop;devavu7.desktop leaves the entry unticked.
            e.Checked = present && FirstDesktopId(value) == cDesktopId;
            // An association we already hold starts disabled, so a single click cannot drop it;
            // UnselectAllExtensions is the way to release it.
            e.Enabled = !e.Checked && fCanModifyFileExtensions;
            FEntries.push_back(e);
        }
    } catch (const std::exception&) {
        // Entries made before the exception stay visible but disabled, and are still sorted and
        // announced below.
        SetCanModifyFileExtensions(false);
    }
    // Stable, so entries whose texts differ at most in case keep the order in which the kinds were
    // supplied.
    std::stable_sort(FEntries.begin(), FEntries.end(), [](const TFileExtEntry& a, const TFileExtEntry& b) {
        return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0;
    });
    Changed();
}

bool TFileAssociations::HaveFileExtAccess(int kind) const
{
    const TAssocKind* k = KindOf(kind);
    if (!k) return false;
    const QString data = FEnvironment.DataHome();
    for (const QString& folder : {data + QStringLiteral("/mime/packages"), data + QStringLiteral("/applications"),
                                  data + QStringLiteral("/icons/hicolor/scalable/mimetypes"),
                                  data + QStringLiteral("/icons/hicolor/scalable/apps"),
                                  FEnvironment.ConfigHome()})
        if (!FolderWritable(folder)) return false;
    // update-mime-database rewrites the caches beside the packages.
    if (!FolderWritable(data + QStringLiteral("/mime"))) return false;
    // Writable folders are not enough: a folder standing at one of the target paths would make the
    // later replacement fail.
    for (const QString& file : {PackageFile(*k), DesktopFile(), MimeAppsFile(), DocumentIconFile(*k),
                                ProgramIconFile()})
        if (!ReplaceableFile(file)) return false;
    return true;
}

// ---- writing

bool TFileAssociations::RepairFileExt(int kind)
{
    const TAssocKind* k = KindOf(kind);
    if (!k) return false;
    QString error;
    // The error text is dropped here; a caller of this overload learns only whether it worked.
    return RepairFileExt(*k, error);
}

// Icons go first, because the package names the icon it expects to find. The first failure ends
// the method, and files written up to then stay in place.
bool TFileAssociations::RepairFileExt(const TAssocKind& kind, QString& error)
{
    const QString type = AssocMimeType(kind.ModuleId);
    QString iconName = cProgramIconName;
    QByteArray icon;
    // With a shipped document icon, the copy gets the name of the type. Without one the package
    // refers to the program icon, and a copy left in the user's folder is removed so that it
    // cannot show up for the type.
    if (ReadWholeFile(FEnvironment.IconFolder() + u'/' + cDocumentIconFile, icon)) {
        if (!WriteFile(DocumentIconFile(kind), icon, error)) return false;
        iconName = AssocIconName(type);
    } else if (QFileInfo(DocumentIconFile(kind)).isFile()) {
        QFile::remove(DocumentIconFile(kind));
    }
    // A missing shipped program icon is passed over; only a failed write of one that was read
    // counts as an error.
    if (ReadWholeFile(FEnvironment.IconFolder() + u'/' + cProgramIconFile, icon) &&
        !WriteFile(ProgramIconFile(), icon, error))
        return false;

    const QString comment = Translate(cProgNameVersion) + u' ' + kind.ModuleName;
    if (!WriteFile(PackageFile(kind), MimePackageXml(kind, comment, iconName), error)) return false;

    // The desktop entry is one file shared by all kinds and is rewritten on each call. It must
    // therefore list every type, or the call for one kind would erase the types of the others.
    QStringList types;
    for (const TAssocKind& k : FKinds) types.append(AssocMimeType(k.ModuleId));
    if (!types.contains(type)) types.append(type);
    QString printName = Translate("&Print");
    // Strips the shortcut marks but keeps a literal ampersand, which is written doubled. The
    // control character holds its place meanwhile: "Save && &Print" becomes "Save & Print".
    printName.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    QByteArray entry;
    if (!ProgramDesktopEntry(FEnvironment.ProgramPath(), Translate(cProgNameVersion), printName, types, entry)) {
        error = Translate("Der Programmpfad %1 kann in keinem Desktop-Eintrag stehen.").arg(FEnvironment.ProgramPath());
        return false;
    }
    return WriteFile(DesktopFile(), entry, error);
}

// True means that writing was permitted and attempted, not that it succeeded; failures are shown
// to the user here and clear fCanModifyFileExtensions.
bool TFileAssociations::WriteFileExt()
{
    if (!fCanModifyFileExtensions) return false;
    try {
        QByteArray apps;
        QString error;
        if (!ReadMimeApps(apps, error)) {
            // Never written over a file we could not read.
            SetCanModifyFileExtensions(false);
            ReportError(Translate("Die Dateizuordnungen konnten nicht geschrieben werden: %1").arg(error));
            return true;
        }
        // Kept for comparison, so that a run that changes no default leaves mimeapps.list alone.
        const QByteArray original = apps;
        // A change to the remembered defaults, collected in the loop and applied later. Remove
        // deletes the value, and Value is then unused.
        struct TAltChange
        {
            QString Name;
            QString Value;
            bool Remove;
        };
        std::vector<TAltChange> alts;
        QString repairError;
        for (const TAssocKind& k : FKinds) {
            QString e;
            // Runs for unticked kinds too: the types stay known to the desktop, and only the
            // default application depends on the tick. A kind that fails keeps its default line,
            // the others continue, and the first error is reported at the end.
            if (!RepairFileExt(k, e)) {
                SetCanModifyFileExtensions(false);
                if (repairError.isEmpty()) repairError = e;
                continue;
            }
            const QString type = AssocMimeType(k.ModuleId);
            const QString name = AltName(type);
            const int row = RowOfKind(k.Kind);
            // A kind without a row counts as unticked.
            const bool ticked = row >= 0 && Entry(row).Checked;
            bool present = false;
            const QString value = MimeAppsDefault(apps, type, &present);
            // An empty value names no other program, so there is nothing worth remembering and the
            // line may be replaced or removed.
            const bool ours = value.isEmpty() || FirstDesktopId(value) == cDesktopId;
            if (ticked) {
                // The whole value is kept, not just its first id. Ticking a type set to
                // other.desktop;viewer.desktop stores both ids and writes devavu7.desktop;
                // unticking it later puts both back and deletes the stored value.
                if (!ours) alts.push_back({name, value, false});
                apps = SetMimeAppsDefault(apps, type, cDesktopId);
            } else if (present && ours) {
                const QString alt = KeyExists(AltSection(), name) ? RegReadStr(AltSection(), name, QString())
                                                                    : QString();
                if (!alt.isEmpty()) {
                    apps = SetMimeAppsDefault(apps, type, alt);
                    alts.push_back({name, QString(), true});
                } else {
                    apps = RemoveMimeAppsDefault(apps, type);
                }
            }
        }
        if (apps != original && !WriteFile(MimeAppsFile(), apps, error)) {
            SetCanModifyFileExtensions(false);
            ReportError(Translate("Die Dateizuordnungen konnten nicht geschrieben werden: %1").arg(error));
            return true;
        }
        // The earlier defaults only once the defaults they belong to are on disk.
        {
            TRegBatch batch;
            for (const TAltChange& a : alts) {
                if (a.Remove)
                    RegDeleteValue(AltSection(), a.Name);
                else
                    RegWriteStr(AltSection(), a.Name, a.Value);
            }
            batch.Commit();
        }
        if (!repairError.isEmpty())
            ReportError(Translate("Die Dateizuordnungen konnten nicht geschrieben werden: %1").arg(repairError));
        // The flag is still set only if no kind failed above, so the desktop tools run only after
        // a complete write.
        if (fCanModifyFileExtensions) Notify();
    } catch (const std::exception& e) {
        SetCanModifyFileExtensions(false);
        ReportError(Translate("Die Dateizuordnungen konnten nicht geschrieben werden: %1")
                        .arg(QString::fromUtf8(e.what())));
    }
    return true;
}

// Both tools are tried in turn, whatever the first one returns. The first gets the mime folder
// itself and not its packages subfolder, since it writes its caches there.
void TFileAssociations::Notify()
{
    const QString data = FEnvironment.DataHome();
    const std::pair<QString, QString> tools[] = {
        {QStringLiteral("update-mime-database"), data + QStringLiteral("/mime")},
        {QStringLiteral("update-desktop-database"), data + QStringLiteral("/applications")}};
    for (const auto& [tool, folder] : tools) {
        QString output;
        switch (FEnvironment.RunTool(tool, {folder}, output)) {
        case IFileAssocEnvironment::trOk: break;
        case IFileAssocEnvironment::trMissing:
            if (FEnvironment.FirstReportOf(tool))
                KelMessageDlg(Translate("Das Programm %1 wurde nicht gefunden. Die Dateizuordnungen sind "
                                        "geschrieben, der Desktop erfaehrt sie aber erst spaeter.")
                                  .arg(tool),
                              mtWarning, MsgButtons({mbOK}), 0);
            break;
        case IFileAssocEnvironment::trFailed:
            ReportError(Translate("%1 endete mit einem Fehler: %2").arg(tool, output));
            break;
        }
    }
}

// ---- ticking

void TFileAssociations::SelectAllExtensions()
{
    // Ticks disabled entries as well and leaves Enabled unchanged.
    for (TFileExtEntry& e : FEntries) e.Checked = true;
    Changed();
}

void TFileAssociations::SelectAllFreeExtensions()
{
    QByteArray apps;
    QString error;
    // Reads the file afresh, so associations changed since the list was opened are taken into
    // account.
    const bool readable = ReadMimeApps(apps, error);
    for (TFileExtEntry& e : FEntries) {
        const TAssocKind* k = KindOf(e.Kind);
        if (!k) continue;
        bool present = false;
        const QString value = readable ? MimeAppsDefault(apps, AssocMimeType(k->ModuleId), &present) : QString();
        const QString id = FirstDesktopId(value);
        // Free means no line, no first id, or an id of this program including the older ones in
        // cOwnDesktopIds. A type held by another program loses its tick, even one set by hand.
        e.Checked = !present || id.isEmpty() ||
                    std::any_of(cOwnDesktopIds.begin(), cOwnDesktopIds.end(), [&](const QString& own) {
                        return id.compare(own, Qt::CaseInsensitive) == 0;
                    });
    }
    Changed();
}

void TFileAssociations::UnselectAllExtensions()
{
    for (TFileExtEntry& e : FEntries) {
        e.Checked = false;
        // Makes the entries clickable again, including those ReadFileExt disabled because we held
        // the association.
        e.Enabled = fCanModifyFileExtensions;
    }
    Changed();
}

void TFileAssociations::ActionConnectAllExecute()
{
    // The execute methods test the flag themselves, so a call that does not come from an enabled
    // button has no effect either.
    if (FActionsEnabled) SelectAllExtensions();
}

void TFileAssociations::ActionConnectFreeExecute()
{
    if (FActionsEnabled) SelectAllFreeExtensions();
}

void TFileAssociations::ActionDisconnectAllExecute()
{
    if (FActionsEnabled) UnselectAllExtensions();
}

// ---- the program's kinds and environment

std::vector<TAssocKind> RegisteredDocumentKinds()
{
    std::vector<TAssocKind> kinds;
    for (int k = 0; k < cCalcKindCount; ++k) {
        const TClassInfo* cls = CalcSCM(k);
        if (!cls || !cls->CanCreate()) continue;
        // The instance serves only to answer the questions below and is destroyed at the end of
        // each pass.
        const std::unique_ptr<TObject> object = cls->Create(nullptr);
        const auto* document = dynamic_cast<const TSuperCalcModule*>(object.get());
        // A kind without documents of its own has nothing to associate.
        if (!document || document->FileExtension().isEmpty()) continue;
        kinds.push_back({k, CalcModuleIdent(k), document->ModuleName(), document->FileExtension()});
    }
    return kinds;
}

IFileAssocEnvironment& ProgramFileAssocEnvironment()
{
    // Created on the first call and kept until the program ends. This is what lets the record of
    // reported tools last across several TFileAssociations objects.
    static TXdgFileAssocEnvironment environment;
    return environment;
}
