#include "foundation/settings/UMainOptions.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/CalcTypes.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/PageFormat.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/KelDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString cProbeName = QStringLiteral("TempFile.tmp");
const QString cPublicEnd = QStringLiteral(":public");
const QString cPrivateEnd = QStringLiteral(":private");
constexpr int cOldSchemeLines = 24;

std::function<void(const TLookAndFeel&)>& LookAndFeelHandler()
{
    static std::function<void(const TLookAndFeel&)> h;
    return h;
}

std::function<void()>& RestoreToolBarsHandler()
{
    static std::function<void()> h;
    return h;
}

// ---- name=value lines and scheme references ----
bool IsValidIniStr(const QString& s)
{
    return s.contains(u'=');
}

QString GetIniStrName(const QString& s)
{
    const qsizetype p = s.indexOf(u'=');
    return p < 0 ? QString() : s.left(p);
}

QString GetIniStrStrValue(const QString& s)
{
    const qsizetype p = s.indexOf(u'=');
    return p < 0 ? s : s.mid(p + 1);
}

// The last line of that name, -1 when none.
int IndexOfIniStr(const QString& name, const QStringList& list)
{
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (IsValidIniStr(list[i]) && GetIniStrName(list[i]) == name) return static_cast<int>(i);
    return -1;
}

QString StripScope(const QString& entry)
{
    if (entry.endsWith(cPublicEnd)) return entry.chopped(cPublicEnd.size());
    if (entry.endsWith(cPrivateEnd)) return entry.chopped(cPrivateEnd.size());
    return entry;
}

QString WithSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString FullFolder(const QString& folder)
{
    return WithSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

QString MachinePreset(teMxRegistryFields field)
{
    return GetStringFromRegistry(rkMainOptions, field, 2);
}

QString PresetOr(teMxRegistryFields field, const QString& fallback)
{
    const QString preset = MachinePreset(field);
    return preset.isEmpty() ? fallback : preset;
}

// ---- folder probe ----
QString FirstFile(const QString& folder)
{
    const QStringList files =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    return files.isEmpty() ? QString() : QDir(folder).filePath(files.first());
}

bool Opens(const QString& file, QIODevice::OpenMode mode)
{
    if (file.isEmpty()) return false;
    QFile f(file);
    return f.open(mode);
}

// The rights are asked of the system, not tried: the template folder may be the installed program's, which
// nothing of a start (a print included) writes into.
bool Allowed(const QString& path, int mode)
{
    return !path.isEmpty() && ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
}

// A file of the folder may be renamed or deleted by us: the folder is writable, and in a folder with the
// sticky bit only files of our own (or the folder's, or by the superuser).
bool MayReplaceIn(const QString& folder, const QString& file)
{
    if (!Allowed(folder, W_OK | X_OK)) return false;
    struct stat dir
    {
    };
    struct stat own
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &dir) != 0) return false;
    if (!(dir.st_mode & S_ISVTX) || ::geteuid() == 0) return true;
    return ::lstat(QFile::encodeName(file).constData(), &own) == 0 &&
           (own.st_uid == ::geteuid() || dir.st_uid == ::geteuid());
}

void ProbeRead(const QString& folder, TFilePermissions& p, QString& found)
{
    found = FirstFile(folder);
    p.CanReadDir = !found.isEmpty();
    p.CanRead = Opens(found, QIODevice::ReadOnly);
}

} // namespace

TFilePermissions InitPermissions(const QString& folder)
{
    TFilePermissions p;
    // A folder not yet set (or not absolute) would put the probe in the working directory: no rights, no probe.
    if (folder.isEmpty() || QDir::isRelativePath(folder)) return p;
    const QString dir = QDir(folder).absolutePath();
    const QString probe = QDir(folder).filePath(cProbeName);
    QString found;
    ProbeRead(folder, p, found);
    const bool creates = Allowed(dir, W_OK | X_OK);
    if (QFileInfo::exists(probe)) {
        // Left by an earlier program that probed by trying: it goes when it can.
        p.CanWrite = Allowed(probe, R_OK | W_OK);
        p.CanRename = p.CanDelete = MayReplaceIn(dir, probe);
        p.CanCreate = true;
        if (p.CanDelete) QFile::remove(probe);
        return p;
    }
    p.CanCreate = creates;
    if (creates) {
        // A file made here would be ours: writable, renamable and deletable; an empty folder would be
        // readable once it held it.
        if (found.isEmpty()) p.CanReadDir = p.CanRead = true;
        p.CanWrite = p.CanRename = p.CanDelete = true;
        return p;
    }
    p.CanWrite = Allowed(found, R_OK | W_OK);
    p.CanRename = p.CanDelete = p.CanWrite;
    return p;
}

TLookAndFeel LookAndFeelOfMenuStyle(int menuStyle)
{
    switch (menuStyle) {
    case 0:
        return {false, lfkFlat};
    case 1:
        return {false, lfkStandard};
    case 2:
        return {false, lfkUltraFlat};
    case 4:
        return {false, lfkOffice2003};
    case 3:
    case 5:
        return {true, lfkUnchanged};
    default:
        return {false, lfkUnchanged};
    }
}

QStringList DefaultPageFormats()
{
    return {QStringLiteral("DIN A0;840896;1189207"), QStringLiteral("DIN A1;594604;840896"),
            QStringLiteral("DIN A2;420448;594604"),  QStringLiteral("DIN A3;297302;420448"),
            QStringLiteral("DIN A4;210224;297302"),  QStringLiteral("DIN A5;148651;210224"),
            QStringLiteral("DIN A6;105112;148651"),  QStringLiteral("Letter;215900;279400"),
            QStringLiteral("Tabloid;279400;431700"), QStringLiteral("Ledger;431700;279400"),
            QStringLiteral("Legal;215900;355600"),   QStringLiteral("Executive;184100;266700"),
            QStringLiteral("11 x 17;279400;431700"), QStringLiteral("Screen;165100;131500")};
}

MX_DEFINE_CLASS(TMainOptions, "TMainOptions", TRegComp)

TMainOptions::TMainOptions(TObject* owner, const QString& section, const QString& key)
    : TRegComp(owner, section, key)
{
    FMenuStyle = 5;
    Init();
}

void TMainOptions::SetLookAndFeelHandler(std::function<void(const TLookAndFeel&)> handler)
{
    LookAndFeelHandler() = std::move(handler);
}

void TMainOptions::SetRestoreToolBarsHandler(std::function<void()> handler)
{
    RestoreToolBarsHandler() = std::move(handler);
}

const TPropTable& TMainOptions::PublishedProperties() const
{
    using M = TMainOptions;
    // The database folders are stored as the folders of their own, not as
    // read through the common folder: a load must not replace them by it.
    const auto ownPath = [](const QString& name, QString M::*field) {
        return StrProp<M>(
            name, [field](const M& m) { return m.*field; },
            [field](M& m, const QString& v) { m.SetField(m.*field, v); });
    };
    static const TPropTable table(
        TRegComp::PublishedProperties(),
        {OrdProp<M>(QStringLiteral("EditBgColorMissing"), pkInteger, &M::EditBgColorMissing,
                    &M::SetEditBgColorMissing),
         OrdProp<M>(QStringLiteral("EditBgColorNormal"), pkInteger, &M::EditBgColorNormal,
                    &M::SetEditBgColorNormal),
         OrdProp<M>(QStringLiteral("EditBgColorFocus"), pkInteger, &M::EditBgColorFocus,
                    &M::SetEditBgColorFocus),
         OrdProp<M>(QStringLiteral("EditBgColorCalc"), pkInteger, &M::EditBgColorCalc,
                    &M::SetEditBgColorCalc),
         OrdProp<M>(QStringLiteral("EditBgColorCalcFocus"), pkInteger, &M::EditBgColorCalcFocus,
                    &M::SetEditBgColorCalcFocus),
         OrdProp<M>(QStringLiteral("EditBgColorDisabled"), pkInteger, &M::EditBgColorDisabled,
                    &M::SetEditBgColorDisabled),
         OrdProp<M>(QStringLiteral("EditBgColorImportant"), pkInteger, &M::EditBgColorImportant,
                    &M::SetEditBgColorImportant),
         OrdProp<M>(QStringLiteral("EditTxColorMissing"), pkInteger, &M::EditTxColorMissing,
                    &M::SetEditTxColorMissing),
         OrdProp<M>(QStringLiteral("EditTxColorNormal"), pkInteger, &M::EditTxColorNormal,
                    &M::SetEditTxColorNormal),
         OrdProp<M>(QStringLiteral("EditTxColorFocus"), pkInteger, &M::EditTxColorFocus,
                    &M::SetEditTxColorFocus),
         OrdProp<M>(QStringLiteral("EditTxColorCalc"), pkInteger, &M::EditTxColorCalc,
                    &M::SetEditTxColorCalc),
         OrdProp<M>(QStringLiteral("EditTxColorCalcFocus"), pkInteger, &M::EditTxColorCalcFocus,
                    &M::SetEditTxColorCalcFocus),
         OrdProp<M>(QStringLiteral("EditTxColorDisabled"), pkInteger, &M::EditTxColorDisabled,
                    &M::SetEditTxColorDisabled),
         OrdProp<M>(QStringLiteral("EditTxColorImportant"), pkInteger, &M::EditTxColorImportant,
                    &M::SetEditTxColorImportant),
         BoolProp<M>(QStringLiteral("WantImportant"), &M::WantImportant, &M::SetWantImportant),
         BoolProp<M>(QStringLiteral("WantMissing"), &M::WantMissing, &M::SetWantMissing),
         BoolProp<M>(QStringLiteral("BoldUnits"), &M::BoldUnits, &M::SetBoldUnits),
         BoolProp<M>(QStringLiteral("ShowRecentItemsFirst"), &M::ShowRecentItemsFirst,
                     &M::SetShowRecentItemsFirst),
         StrProp<M>(QStringLiteral("UnitScheme"), &M::UnitScheme, &M::SetUnitScheme),
         StrProp<M>(QStringLiteral("SigniScheme"), &M::SigniScheme, &M::SetSigniScheme),
         BoolProp<M>(QStringLiteral("ShowAddDatas"), &M::ShowAddDatas, &M::SetShowAddDatas),
         BoolProp<M>(QStringLiteral("OldFileWarning"), &M::OldFileWarning, &M::SetOldFileWarning),
         BoolProp<M>(QStringLiteral("PDFLock"), &M::PDFLock, &M::SetPDFLock),
         BoolProp<M>(QStringLiteral("PDF4compatible"), &M::PDF4compatible, &M::SetPDF4compatible),
         OrdProp<M>(QStringLiteral("FileHistoryCount"), pkInteger, &M::FileHistoryCount,
                    &M::SetFileHistoryCount),
         OrdProp<M>(QStringLiteral("UndoCount"), pkInteger, &M::UndoCount, &M::SetUndoCount),
         OrdProp<M>(QStringLiteral("MenuStyle"), pkInteger, &M::MenuStyle, &M::SetMenuStyle),
         BoolProp<M>(QStringLiteral("TrayIcon"), &M::TrayIcon, &M::SetTrayIcon),
         StrProp<M>(QStringLiteral("DefaultAddDataScheme"), &M::DefaultAddDataScheme,
                    &M::SetDefaultAddDataScheme),
         ListProp<M>(QStringLiteral("DefaultAddDataSchemes"), &M::DefaultAddDataSchemes,
                     &M::SetDefaultAddDataSchemes),
         BoolProp<M>(QStringLiteral("OnlyOneDefaultADS"), &M::OnlyOneDefaultADS, &M::SetOnlyOneDefaultADS),
         ListProp<M>(QStringLiteral("PageFormatList"), &M::PageFormatList, &M::SetPageFormatList),
         BoolProp<M>(QStringLiteral("UseDefaultDBPath"), &M::UseDefaultDBPath, &M::SetUseDefaultDBPath),
         StrProp<M>(QStringLiteral("DefaultDBPath"), &M::DefaultDBPath, &M::SetDefaultDBPath),
         ownPath(QStringLiteral("MaterialsDBPath"), &M::FMaterialsDBPath),
         ownPath(QStringLiteral("PropertiesDBPath"), &M::FPropertiesDBPath),
         ownPath(QStringLiteral("ControlValvesDBPath"), &M::FControlValvesDBPath),
         ownPath(QStringLiteral("SafetyValvesDBPath"), &M::FSafetyValvesDBPath),
         ownPath(QStringLiteral("ZetaValuesDBPath"), &M::FZetaValuesDBPath),
         ownPath(QStringLiteral("FlowMeterDBPath"), &M::FFlowMeterDBPath),
         ownPath(QStringLiteral("PumpMotorDBPath"), &M::FPumpMotorDBPath),
         StrProp<M>(QStringLiteral("TemplatesPath"), &M::TemplatesPath, &M::SetTemplatesPath),
         StrProp<M>(QStringLiteral("InfoTemplatesPath"), &M::InfoTemplatesPath, &M::SetInfoTemplatesPath),
         BoolProp<M>(QStringLiteral("HideAddDatas"), &M::HideAddDatas, &M::SetHideAddDatas),
         StrProp<M>(QStringLiteral("PublicTemplatePath"), &M::PublicTemplatePath, &M::SetPublicTemplatePath),
         StrProp<M>(QStringLiteral("PrivateTemplatePath"), &M::PrivateTemplatePath,
                    &M::SetPrivateTemplatePath),
         ListProp<M>(QStringLiteral("DefaultTemplates"), &M::DefaultTemplates, &M::SetDefaultTemplates),
         StrProp<M>(QStringLiteral("FlowElementDefScheme"), &M::FlowElementDefScheme,
                    &M::SetFlowElementDefScheme),
         OrdProp<M>(QStringLiteral("RecentUnitCount"), pkInteger, &M::RecentUnitCount,
                    &M::SetRecentUnitCount),
         OrdProp<M>(QStringLiteral("ExpStep"), pkInteger, &M::ExpStep, &M::SetExpStep),
         EnumProp<M>(QStringLiteral("ScrollMouseMode"), &M::ScrollMouseMode, &M::SetScrollMouseMode,
                     {QStringLiteral("smmDefault"), QStringLiteral("smmTab"), QStringLiteral("smmReturn")})});
    return table;
}

std::unique_ptr<TRegComp> TMainOptions::NewInstance(TObject* owner, const QString& section,
                                                    const QString& key) const
{
    return std::make_unique<TMainOptions>(owner, section, key);
}

void TMainOptions::Init()
{
    {
        TRegUpdateGuard guard(*this);
        SetDefaultDialogOptions();
        SetDefaultFolders();
        SetDefaultSchemes();
        SetDefaultCalcTemplates();
        SetDefaultPageFormats();
    }
    InitTempPaths();
    InitTempPermissions();
}

void TMainOptions::SetDefaultDialogOptions()
{
    TRegUpdateGuard guard(*this);
    SetEditBgColorMissing(0xCCFFFF);
    SetEditBgColorNormal(0xFFFFFF);
    SetEditBgColorFocus(0xAFDFFF);
    SetEditBgColorCalc(clBtnFace);
    SetEditBgColorCalcFocus(clBtnFace);
    SetEditBgColorDisabled(clBtnFace);
    SetEditBgColorImportant(clBtnFace);
    SetEditTxColorMissing(0);
    SetEditTxColorNormal(0);
    SetEditTxColorFocus(0);
    SetEditTxColorCalc(0);
    SetEditTxColorCalcFocus(0);
    SetEditTxColorDisabled(0);
    SetEditTxColorImportant(0xFF0000);
    SetWantImportant(true);
    SetWantMissing(true);
    SetBoldUnits(true);
    SetShowRecentItemsFirst(true);
    SetOldFileWarning(true);
    SetPDFLock(true);
    SetPDF4compatible(false);
    SetFileHistoryCount(12);
    SetUndoCount(20);
    SetMenuStyle(5);
    SetTrayIcon(true);
    SetHideAddDatas(false);
    SetRecentUnitCount(7);
    SetExpStep(3);
    SetScrollMouseMode(smmReturn);
}

void TMainOptions::SetDefaultFolders()
{
    TRegUpdateGuard guard(*this);
    SetUseDefaultDBPath(true);
    SetDefaultDBPath(QString());
    // Every folder of the page, so that a load starts from the defaults.
    for (QString* own : {&FMaterialsDBPath, &FPropertiesDBPath, &FControlValvesDBPath, &FSafetyValvesDBPath,
                         &FZetaValuesDBPath, &FFlowMeterDBPath, &FPumpMotorDBPath})
        SetField(*own, QString());
    SetTemplatesPath(PresetOr(ofTemplatePath, GetExePath() + QString::fromLatin1(cDefaultFolderTexts[1])));
    SetInfoTemplatesPath(
        PresetOr(ofInfoTemplatePath, GetExePath() + QString::fromLatin1(cDefaultFolderTexts[2])));
}

void TMainOptions::SetDefaultSchemes()
{
    TRegUpdateGuard guard(*this);
    SetOnlyOneDefaultADS(true);
    SetDefaultAddDataSchemes({});
    SetDefaultAddDataScheme(PresetOr(ofAddDataScheme, QStringLiteral("Tag:public")));
    SetUnitScheme(PresetOr(ofUnitScheme, QStringLiteral("SI:public")));
    SetSigniScheme(PresetOr(ofSigniScheme, QStringLiteral("Standard:public")));
    SetFlowElementDefScheme(PresetOr(ofFlowElementDefScheme, QStringLiteral("Standard:public")));
}

void TMainOptions::SetDefaultCalcTemplates()
{
    SetDefaultTemplates({});
}

void TMainOptions::SetDefaultPageFormats()
{
    ResetPageFormatList();
}

void TMainOptions::ResetPageFormatList()
{
    SetPageFormatList(DefaultPageFormats());
}

void TMainOptions::SetList(QStringList& field, const QStringList& v)
{
    if (field.join(QStringLiteral("\r\n")) == v.join(QStringLiteral("\r\n"))) return;
    field = v;
    DoChange();
}

void TMainOptions::SetTemplatesPath(const QString& v)
{
    if (FTemplatesPath == v) return;
    FTemplatesPath = v;
    DoChange();
    InitTempPaths();
}

void TMainOptions::SetInfoTemplatesPath(const QString& v)
{
    if (FInfoTemplatesPath == v) return;
    FInfoTemplatesPath = v;
    DoChange();
    InitTempPaths();
}

void TMainOptions::SetPublicTemplatePath(const QString& v)
{
    SetField(FPublicTemplatePath, v);
    InitTempPermissions();
}

void TMainOptions::SetPrivateTemplatePath(const QString& v)
{
    SetField(FPrivateTemplatePath, v);
    InitTempPermissions();
}

void TMainOptions::SetDefaultToolBars(bool v)
{
    FDefaultToolBars = v;
    if (v && RestoreToolBarsHandler()) RestoreToolBarsHandler()();
    DoChange();
}

void TMainOptions::InitTempPaths()
{
    SetPublicTemplatePath(FTemplatesPath.isEmpty()
                              ? GetExePath() + QString::fromLatin1(cDefaultFolderTexts[1])
                              : FullFolder(FTemplatesPath));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) FAppDataPath = data;
    if (FPermissionsPublic.CanRead) QDir().mkpath(FPublicTemplatePath);
    if (FAppDataPath.isEmpty()) return;
    // The names are fixed, not translated: a change of language must not
    // move the user's templates.
    const QString priv = WithSlash(FAppDataPath) + cCompanyName + u'/' + cProgNameVersion + u'/' +
                         QString::fromLatin1(cDefaultFolderTexts[1]);
    SetPrivateTemplatePath(priv);
    QDir().mkpath(priv);
}

void TMainOptions::InitTempPermissions()
{
    FPermissionsPublic = InitPermissions(FPublicTemplatePath);
    FPermissionsPrivate = InitPermissions(FPrivateTemplatePath);
}

QString TMainOptions::EntryOf(const QStringList& list, const QString& moduleClass)
{
    // The first non-empty value of the class's lines.
    for (const QString& line : list)
        if (IsValidIniStr(line) && GetIniStrName(line) == moduleClass && !GetIniStrStrValue(line).isEmpty())
            return GetIniStrStrValue(line);
    return QString();
}

void TMainOptions::SetEntry(QStringList& list, const QString& moduleClass, const QString& name,
                            bool isPrivate)
{
    QString line = moduleClass + u'=';
    if (!name.isEmpty()) line += name + (isPrivate ? cPrivateEnd : cPublicEnd);
    const int i = IndexOfIniStr(moduleClass, list);
    if (i < 0)
        list.append(line);
    else
        list[i] = line;
}

int TMainOptions::KindOfLine(const QString& line)
{
    return CalcKindOfSCMName(GetIniStrName(line));
}

QString TMainOptions::GetADefaultAddDataScheme(const QString& moduleClass, bool ignoreOnlyOne) const
{
    if (FOnlyOneDefaultADS && !ignoreOnlyOne) return StripScope(FDefaultAddDataScheme);
    return StripScope(EntryOf(FDefaultAddDataSchemes, moduleClass));
}

bool TMainOptions::GetDefAddDataIsPrivate(const QString& moduleClass) const
{
    const QString entry =
        FOnlyOneDefaultADS ? FDefaultAddDataScheme : EntryOf(FDefaultAddDataSchemes, moduleClass);
    return entry.endsWith(cPrivateEnd);
}

void TMainOptions::SetADefaultAddDataScheme(const QString& moduleClass, const QString& name, bool isPrivate)
{
    QStringList list = FDefaultAddDataSchemes;
    SetEntry(list, moduleClass, name, isPrivate);
    SetDefaultAddDataSchemes(list);
}

QString TMainOptions::GetADefaultTemplate(const QString& moduleClass) const
{
    const QString entry = EntryOf(FDefaultTemplates, moduleClass);
    const qsizetype p = entry.indexOf(u':');
    return p < 0 ? QString() : entry.left(p);
}

bool TMainOptions::GetTempIsPrivate(const QString& moduleClass) const
{
    return EntryOf(FDefaultTemplates, moduleClass).endsWith(cPrivateEnd);
}

QString TMainOptions::GetDefTempPath(const QString& moduleClass) const
{
    return TempPath(GetTempIsPrivate(moduleClass));
}

void TMainOptions::SetADefaultTemplate(const QString& moduleClass, const QString& name, bool isPrivate)
{
    QStringList list = FDefaultTemplates;
    SetEntry(list, moduleClass, name, isPrivate);
    SetDefaultTemplates(list);
}

QString TMainOptions::TempPath(bool isPrivate) const
{
    return isPrivate ? FPrivateTemplatePath : FPublicTemplatePath;
}

QString TMainOptions::BuildTemplateFN(const QString& name, const QString& extension, bool isPrivate) const
{
    QString ext = extension;
    if (!ext.isEmpty() && !ext.startsWith(u'.')) ext.prepend(u'.');
    return WithSlash(TempPath(isPrivate)) + name + ext;
}

QStringList TMainOptions::SchemeFiles(const QString& folder, const QString& extension) const
{
    if (folder.isEmpty()) return {};
    return QDir(folder).entryList({QStringLiteral("*.") + extension}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

QStringList TMainOptions::GetSchemes(const QString& extension, int where, int nameStyle) const
{
    QStringList out;
    const auto add = [&](const QString& folder, bool isPrivate) {
        for (const QString& file : SchemeFiles(folder, extension)) {
            QString name = QFileInfo(file).completeBaseName();
            if (nameStyle == 0)
                name += isPrivate ? cPrivateEnd : cPublicEnd;
            else if (nameStyle == 1)
                name += QStringLiteral(" (") + Translate(isPrivate ? "Privat" : "Oeffentlich") + u')';
            out.append(name);
        }
    };
    if (where == 0 || where == 2) add(FPublicTemplatePath, false);
    if (where == 0 || where == 1) add(FPrivateTemplatePath, true);
    return out;
}

QStringList TMainOptions::GetSchemeFileNames(const QString& extension, bool fullPaths, int where) const
{
    QStringList out;
    const auto add = [&](const QString& folder) {
        for (const QString& file : SchemeFiles(folder, extension))
            out.append(fullPaths ? QDir(folder).filePath(file) : file);
    };
    if (where == 0 || where == 2) add(FPublicTemplatePath);
    if (where == 0 || where == 1) add(FPrivateTemplatePath);
    return out;
}

int TMainOptions::PFGetIndex(const QString& name) const
{
    for (qsizetype i = 0; i < FPageFormatList.size(); ++i)
        if (PFGetName(FPageFormatList[i]) == name) return static_cast<int>(i);
    return -1;
}

void TMainOptions::AfterLoad()
{
    // The older form held one plain scheme per kind ordinal.
    if (!FDefaultAddDataSchemes.isEmpty() && !IsValidIniStr(FDefaultAddDataSchemes.first())) {
        QStringList converted;
        const qsizetype n = std::min<qsizetype>(FDefaultAddDataSchemes.size(), cOldSchemeLines);
        for (qsizetype i = 0; i < n; ++i)
            converted.append(CalcSCMName(static_cast<int>(i)) + u'=' + FDefaultAddDataSchemes[i]);
        SetDefaultAddDataSchemes(converted);
    }
}

void TMainOptions::BeforeChangeEvent()
{
    if (LookAndFeelHandler()) LookAndFeelHandler()(LookAndFeelOfMenuStyle(FMenuStyle));
}

namespace {

std::unique_ptr<TMainOptions>& TheOptions()
{
    static std::unique_ptr<TMainOptions> options;
    return options;
}

} // namespace

TMainOptions& MainOptions()
{
    auto& options = TheOptions();
    if (!options) {
        options = std::make_unique<TMainOptions>();
        options->LoadFromReg();
    }
    return *options;
}

void FreeMainOptions()
{
    auto& options = TheOptions();
    if (!options) return;
    // Freed also when the save fails; the caller hears of the failure.
    const std::unique_ptr<TMainOptions> last = std::move(options);
    last->SaveToReg();
}
