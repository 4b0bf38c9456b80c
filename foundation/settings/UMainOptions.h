#pragma once

#include "foundation/decl/MxClasses.h"
#include "foundation/settings/RegComp.h"
#include "foundation/text/MxFont.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// What the mouse wheel does in input masks.
enum TEScrollMouseMode : int
{
    smmDefault,
    smmTab,
    smmReturn
};

// What may be done in a template folder, found by probing it.
struct TFilePermissions
{
    bool CanReadDir = false;
    bool CanRead = false;
    bool CanWrite = false;
    bool CanRename = false;
    bool CanCreate = false;
    bool CanDelete = false;
    bool operator==(const TFilePermissions&) const = default;
};

// Probes a folder with the file "TempFile.tmp"; never raises, and leaves no
// probe file behind where it may delete one.
TFilePermissions InitPermissions(const QString& folder);

// The look of bars and grids for a menu style: native style on or off, and
// the kind (flat, standard, ultra-flat, Office 2003), or the kind left as it is.
enum TELookAndFeelKind : int
{
    lfkFlat,
    lfkStandard,
    lfkUltraFlat,
    lfkOffice2003,
    lfkUnchanged
};
struct TLookAndFeel
{
    bool NativeStyle;
    TELookAndFeelKind Kind;
};
TLookAndFeel LookAndFeelOfMenuStyle(int menuStyle);

// The user's program settings.
class TMainOptions : public TRegComp
{
    MX_DECLARE_CLASS()
public:
    explicit TMainOptions(TObject* owner = nullptr, const QString& section = QStringLiteral("MainOptions"),
                          const QString& key = QString());

    const TPropTable& PublishedProperties() const override;
    std::unique_ptr<TRegComp> NewInstance(TObject* owner, const QString& section,
                                          const QString& key) const override;
    void Init() override;

    // The GUI installs these: how a menu style reaches the bars and grids,
    // and how the default tool bars are restored.
    static void SetLookAndFeelHandler(std::function<void(const TLookAndFeel&)> handler);
    static void SetRestoreToolBarsHandler(std::function<void()> handler);

    // ---- published settings ----
    TColor EditBgColorMissing() const { return FEditBgColorMissing; }
    void SetEditBgColorMissing(TColor v) { SetField(FEditBgColorMissing, v); }
    TColor EditBgColorNormal() const { return FEditBgColorNormal; }
    void SetEditBgColorNormal(TColor v) { SetField(FEditBgColorNormal, v); }
    TColor EditBgColorFocus() const { return FEditBgColorFocus; }
    void SetEditBgColorFocus(TColor v) { SetField(FEditBgColorFocus, v); }
    TColor EditBgColorCalc() const { return FEditBgColorCalc; }
    void SetEditBgColorCalc(TColor v) { SetField(FEditBgColorCalc, v); }
    TColor EditBgColorCalcFocus() const { return FEditBgColorCalcFocus; }
    void SetEditBgColorCalcFocus(TColor v) { SetField(FEditBgColorCalcFocus, v); }
    TColor EditBgColorDisabled() const { return FEditBgColorDisabled; }
    void SetEditBgColorDisabled(TColor v) { SetField(FEditBgColorDisabled, v); }
    TColor EditBgColorImportant() const { return FEditBgColorImportant; }
    void SetEditBgColorImportant(TColor v) { SetField(FEditBgColorImportant, v); }
    TColor EditTxColorMissing() const { return FEditTxColorMissing; }
    void SetEditTxColorMissing(TColor v) { SetField(FEditTxColorMissing, v); }
    TColor EditTxColorNormal() const { return FEditTxColorNormal; }
    void SetEditTxColorNormal(TColor v) { SetField(FEditTxColorNormal, v); }
    TColor EditTxColorFocus() const { return FEditTxColorFocus; }
    void SetEditTxColorFocus(TColor v) { SetField(FEditTxColorFocus, v); }
    TColor EditTxColorCalc() const { return FEditTxColorCalc; }
    void SetEditTxColorCalc(TColor v) { SetField(FEditTxColorCalc, v); }
    TColor EditTxColorCalcFocus() const { return FEditTxColorCalcFocus; }
    void SetEditTxColorCalcFocus(TColor v) { SetField(FEditTxColorCalcFocus, v); }
    TColor EditTxColorDisabled() const { return FEditTxColorDisabled; }
    void SetEditTxColorDisabled(TColor v) { SetField(FEditTxColorDisabled, v); }
    TColor EditTxColorImportant() const { return FEditTxColorImportant; }
    void SetEditTxColorImportant(TColor v) { SetField(FEditTxColorImportant, v); }
    bool WantImportant() const { return FWantImportant; }
    void SetWantImportant(bool v) { SetField(FWantImportant, v); }
    bool WantMissing() const { return FWantMissing; }
    void SetWantMissing(bool v) { SetField(FWantMissing, v); }
    bool BoldUnits() const { return FBoldUnits; }
    void SetBoldUnits(bool v) { SetField(FBoldUnits, v); }
    bool ShowRecentItemsFirst() const { return FShowRecentItemsFirst; }
    void SetShowRecentItemsFirst(bool v) { SetField(FShowRecentItemsFirst, v); }
    QString UnitScheme() const { return FUnitScheme; }
    void SetUnitScheme(const QString& v) { SetField(FUnitScheme, v); }
    QString SigniScheme() const { return FSigniScheme; }
    void SetSigniScheme(const QString& v) { SetField(FSigniScheme, v); }
    // Always true; a write keeps it true and signals a change.
    bool ShowAddDatas() const { return true; }
    void SetShowAddDatas(bool) { DoChange(); }
    bool OldFileWarning() const { return FOldFileWarning; }
    void SetOldFileWarning(bool v) { SetField(FOldFileWarning, v); }
    bool PDFLock() const { return FPDFLock; }
    void SetPDFLock(bool v) { SetField(FPDFLock, v); }
    bool PDF4compatible() const { return FPDF4compatible; }
    void SetPDF4compatible(bool v) { SetField(FPDF4compatible, v); }
    int FileHistoryCount() const { return FFileHistoryCount; }
    void SetFileHistoryCount(int v) { SetField(FFileHistoryCount, v); }
    int UndoCount() const { return FUndoCount; }
    void SetUndoCount(int v) { SetField(FUndoCount, v); }
    int MenuStyle() const { return FMenuStyle; }
    void SetMenuStyle(int v) { SetField(FMenuStyle, v); }
    bool TrayIcon() const { return FTrayIcon; }
    void SetTrayIcon(bool v) { SetField(FTrayIcon, v); }
    QString DefaultAddDataScheme() const { return FDefaultAddDataScheme; }
    void SetDefaultAddDataScheme(const QString& v) { SetField(FDefaultAddDataScheme, v); }
    // One line "<super calc module class>=<scheme>:public|private" per kind.
    const QStringList& DefaultAddDataSchemes() const { return FDefaultAddDataSchemes; }
    void SetDefaultAddDataSchemes(const QStringList& v) { SetList(FDefaultAddDataSchemes, v); }
    bool OnlyOneDefaultADS() const { return FOnlyOneDefaultADS; }
    void SetOnlyOneDefaultADS(bool v) { SetField(FOnlyOneDefaultADS, v); }
    // Lines "name;width;height", sizes in thousandths of a millimetre.
    const QStringList& PageFormatList() const { return FPageFormatList; }
    void SetPageFormatList(const QStringList& v) { SetList(FPageFormatList, v); }
    bool UseDefaultDBPath() const { return FUseDefaultDBPath; }
    void SetUseDefaultDBPath(bool v) { SetField(FUseDefaultDBPath, v); }
    QString DefaultDBPath() const { return FDefaultDBPath; }
    void SetDefaultDBPath(const QString& v) { SetField(FDefaultDBPath, v); }
    // Each database's folder reads as DefaultDBPath while UseDefaultDBPath is set.
    QString MaterialsDBPath() const { return DBPath(FMaterialsDBPath); }
    void SetMaterialsDBPath(const QString& v) { SetField(FMaterialsDBPath, v); }
    QString PropertiesDBPath() const { return DBPath(FPropertiesDBPath); }
    void SetPropertiesDBPath(const QString& v) { SetField(FPropertiesDBPath, v); }
    QString ControlValvesDBPath() const { return DBPath(FControlValvesDBPath); }
    void SetControlValvesDBPath(const QString& v) { SetField(FControlValvesDBPath, v); }
    QString SafetyValvesDBPath() const { return DBPath(FSafetyValvesDBPath); }
    void SetSafetyValvesDBPath(const QString& v) { SetField(FSafetyValvesDBPath, v); }
    QString ZetaValuesDBPath() const { return DBPath(FZetaValuesDBPath); }
    void SetZetaValuesDBPath(const QString& v) { SetField(FZetaValuesDBPath, v); }
    QString FlowMeterDBPath() const { return DBPath(FFlowMeterDBPath); }
    void SetFlowMeterDBPath(const QString& v) { SetField(FFlowMeterDBPath, v); }
    QString PumpMotorDBPath() const { return DBPath(FPumpMotorDBPath); }
    void SetPumpMotorDBPath(const QString& v) { SetField(FPumpMotorDBPath, v); }
    QString TemplatesPath() const { return FTemplatesPath; }
    void SetTemplatesPath(const QString& v);
    QString InfoTemplatesPath() const { return FInfoTemplatesPath; }
    void SetInfoTemplatesPath(const QString& v);
    bool HideAddDatas() const { return FHideAddDatas; }
    void SetHideAddDatas(bool v) { SetField(FHideAddDatas, v); }
    QString PublicTemplatePath() const { return FPublicTemplatePath; }
    void SetPublicTemplatePath(const QString& v);
    QString PrivateTemplatePath() const { return FPrivateTemplatePath; }
    void SetPrivateTemplatePath(const QString& v);
    const QStringList& DefaultTemplates() const { return FDefaultTemplates; }
    void SetDefaultTemplates(const QStringList& v) { SetList(FDefaultTemplates, v); }
    QString FlowElementDefScheme() const { return FFlowElementDefScheme; }
    void SetFlowElementDefScheme(const QString& v) { SetField(FFlowElementDefScheme, v); }
    int RecentUnitCount() const { return FRecentUnitCount; }
    void SetRecentUnitCount(int v) { SetField(FRecentUnitCount, v); }
    int ExpStep() const { return FExpStep; }
    void SetExpStep(int v) { SetField(FExpStep, v); }
    TEScrollMouseMode ScrollMouseMode() const { return FScrollMouseMode; }
    void SetScrollMouseMode(TEScrollMouseMode v) { SetField(FScrollMouseMode, v); }

    // ---- public, not stored with the options ----
    bool DefaultToolBars() const { return FDefaultToolBars; }
    void SetDefaultToolBars(bool v);
    const TFilePermissions& PermissionsPublic() const { return FPermissionsPublic; }
    const TFilePermissions& PermissionsPrivate() const { return FPermissionsPrivate; }
    // Replaces what the probe of a folder found, until the folder changes again; the probe cannot tell a
    // folder an administrator keeps read-only for the program (and a process of root may do anything).
    void SetPermissions(bool isPrivate, const TFilePermissions& permissions)
    {
        (isPrivate ? FPermissionsPrivate : FPermissionsPublic) = permissions;
    }

    // ---- per-kind defaults; moduleClass is the kind's super calc module ----
    // The scheme name without its ":public"/":private" ending.
    QString GetADefaultAddDataScheme(const QString& moduleClass, bool ignoreOnlyOne) const;
    bool GetDefAddDataIsPrivate(const QString& moduleClass) const;
    void SetADefaultAddDataScheme(const QString& moduleClass, const QString& name, bool isPrivate);
    QString GetADefaultTemplate(const QString& moduleClass) const;
    bool GetTempIsPrivate(const QString& moduleClass) const;
    QString GetDefTempPath(const QString& moduleClass) const;
    void SetADefaultTemplate(const QString& moduleClass, const QString& name, bool isPrivate);
    // Calculation kind of a line of the per-kind lists (255 when unknown).
    static int KindOfLine(const QString& line);

    QString TempPath(bool isPrivate) const;
    QString BuildTemplateFN(const QString& name, const QString& extension, bool isPrivate) const;
    // where: 0 both, 1 private, 2 public; nameStyle: 0 ":public"/":private",
    // 1 " (Oeffentlich)"/" (Privat)" translated, 2 the bare name.
    QStringList GetSchemes(const QString& extension, int where, int nameStyle) const;
    QStringList GetSchemeFileNames(const QString& extension, bool fullPaths, int where) const;
    int PFGetIndex(const QString& name) const;
    void ResetPageFormatList();

    // The steps of Init, each resetting one page of the options dialog.
    void InitTempPaths();
    void InitTempPermissions();
    void SetDefaultDialogOptions();
    void SetDefaultFolders();
    void SetDefaultSchemes();
    void SetDefaultCalcTemplates();
    void SetDefaultPageFormats();

protected:
    void AfterLoad() override;
    void BeforeChangeEvent() override;

private:
    QString DBPath(const QString& own) const { return FUseDefaultDBPath ? FDefaultDBPath : own; }
    void SetList(QStringList& field, const QStringList& v);
    static QString EntryOf(const QStringList& list, const QString& moduleClass);
    static void SetEntry(QStringList& list, const QString& moduleClass, const QString& name, bool isPrivate);
    QStringList SchemeFiles(const QString& folder, const QString& extension) const;

    TColor FEditBgColorMissing = 0;
    TColor FEditBgColorNormal = 0;
    TColor FEditBgColorFocus = 0;
    TColor FEditBgColorCalc = 0;
    TColor FEditBgColorCalcFocus = 0;
    TColor FEditBgColorDisabled = 0;
    TColor FEditBgColorImportant = 0;
    TColor FEditTxColorMissing = 0;
    TColor FEditTxColorNormal = 0;
    TColor FEditTxColorFocus = 0;
    TColor FEditTxColorCalc = 0;
    TColor FEditTxColorCalcFocus = 0;
    TColor FEditTxColorDisabled = 0;
    TColor FEditTxColorImportant = 0;
    bool FWantImportant = false;
    bool FWantMissing = false;
    bool FBoldUnits = false;
    bool FShowRecentItemsFirst = false;
    QString FUnitScheme;
    QString FSigniScheme;
    bool FOldFileWarning = false;
    bool FPDFLock = false;
    bool FPDF4compatible = false;
    int FFileHistoryCount = 0;
    int FUndoCount = 0;
    int FMenuStyle = 5;
    bool FTrayIcon = false;
    QString FDefaultAddDataScheme;
    QStringList FDefaultAddDataSchemes;
    bool FOnlyOneDefaultADS = false;
    QStringList FPageFormatList;
    bool FUseDefaultDBPath = false;
    QString FDefaultDBPath;
    QString FMaterialsDBPath;
    QString FPropertiesDBPath;
    QString FControlValvesDBPath;
    QString FSafetyValvesDBPath;
    QString FZetaValuesDBPath;
    QString FFlowMeterDBPath;
    QString FPumpMotorDBPath;
    QString FTemplatesPath;
    QString FInfoTemplatesPath;
    bool FHideAddDatas = false;
    QString FPublicTemplatePath;
    QString FPrivateTemplatePath;
    QStringList FDefaultTemplates;
    QString FFlowElementDefScheme;
    int FRecentUnitCount = 0;
    int FExpStep = 0;
    TEScrollMouseMode FScrollMouseMode = smmReturn;

    bool FDefaultToolBars = false;
    TFilePermissions FPermissionsPublic;
    TFilePermissions FPermissionsPrivate;
    QString FAppDataPath;
};

// The one options object: made and loaded on first use.
TMainOptions& MainOptions();
// Saves and frees it; the program calls this once at its end (a save from a
// static destructor would run after the settings machinery is gone). A
// refused save raises ERegistryError after the object is freed.
void FreeMainOptions();

// The 14 default page formats.
QStringList DefaultPageFormats();
