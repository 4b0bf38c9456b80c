#pragma once

#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/misctype.h"

#include <QString>
#include <QStringList>

// The program's settings, kept in two INI stores in place of a registry:
// the user's store (read first, and the only one written) and the
// machine-wide store (read second, never written by the program). Each store
// holds key paths as the registry did; the program's own keys lie below the
// fixed root "Software/Zavevaz GmbH/DEVAVU 7.0/". The root is not translated,
// so that switching the language never moves the settings.
//
// Section paths and key paths may use "\" or "/" between their parts.

enum TRegRoot
{
    rrCurrentUser,
    rrLocalMachine
};

// A write the store refused.
class ERegistryError : public EMxException
{
public:
    using EMxException::EMxException;
};

// "Software/Zavevaz GmbH/DEVAVU 7.0/"
QString RegBaseKey();

// Removes what a writer of the user's store killed while writing left beside the file: its lock, when the
// process that took it is gone, and its temporary copies (older than any write still running takes).
void SweepSettingsLeftovers();

// Joins two key paths with exactly one separator.
QString RegConcatPath(const QString& first, const QString& second);

// ---- by section path, relative to the base key ----
// Writes go to the user's store; a refused write raises ERegistryError.
void RegWriteStr(const QString& section, const QString& name, const QString& text);
void RegWriteInt(const QString& section, const QString& name, int value);
void RegWriteBool(const QString& section, const QString& name, bool value);
// User first, then machine; the default when neither holds a readable value.
QString RegReadStr(const QString& section, const QString& name, const QString& defaultText);
int RegReadInt(const QString& section, const QString& name, int defaultValue);
bool RegReadBool(const QString& section, const QString& name, bool defaultValue);
// Grows with every write through these functions, so that a value read on hot paths can be kept until the
// settings change.
int RegChangeCount();
// In the user's store: the section holds any value or sub-key.
bool SectionExists(const QString& section);
// In the user's store: the section holds a value of that name.
bool KeyExists(const QString& section, const QString& name);
// Deletes one value of a section in the user's store; a missing one is no error.
void RegDeleteValue(const QString& section, const QString& name);
// Deletes the values (not the sub-keys) of a section in the user's store.
void RegDelAllValues(const QString& section);
// Deletes the values whose names begin with prefix (case-sensitive), but those named in keep: a value
// deleted and written again rewrites the file although it holds what it held.
void RegDelAllValuesIdent(const QString& section, const QString& prefix, const QStringList& keep = {});
// Key paths below the user's store root, without the base key. Keys exist
// as soon as they hold a value, so creating one only tells whether the store
// can be written.
bool RegCreateKey(const QString& path);
// Deletes a key with its values and sub-keys; an empty path does nothing.
void RegDeleteKey(const QString& path);
// One text value of any store and path (no base key); empty when missing.
QString GetRegStr(TRegRoot root, const QString& path, const QString& name);

// Keeps one open store for a run of writes and reads and writes the file
// once when the outermost batch ends; without a batch every write is written
// at once. A batch that fails to write raises ERegistryError from Commit;
// the destructor swallows it.
class TRegBatch
{
public:
    TRegBatch();
    ~TRegBatch();
    TRegBatch(const TRegBatch&) = delete;
    TRegBatch& operator=(const TRegBatch&) = delete;
    void Commit();

private:
    bool FDone = false;
};

// ---- enumerated sections and value names ----
enum teMxRegistryKeys
{
    rkVa4Interface,
    rkFileDialog,
    rkWindows,
    rkQuantitySettings,
    rkMainOptions,
    rkLanguages,
    rkHelpOptions,
    rkUpdate,
    rkGraphics
};
constexpr int cMxRegistryKeyCount = 9;

enum teMxRegistryFields
{
    ofVa4ProjectPath,
    ofVa4SelProject,
    ofInitialDir,
    ofPropertyNames,
    ofPropertyFormulas,
    ofPropertyDates,
    ofPropertyHistoryCount,
    ofPropertyShowDate,
    ofPropertyShowExt,
    ofPropertyUseDefaults,
    ofMaterialNames,
    ofMaterialDINNos,
    ofMaterialDates,
    ofMaterialHistoryCount,
    ofMaterialShowDate,
    ofMaterialShowExt,
    ofAGAShowDate,
    ofAGAShowDetails,
    ofCVManufacturer,
    ofCVSeries,
    ofSVManufacturer,
    ofSVSeries,
    ofFMManufacturer,
    ofCompleteView,
    ofShowMessages,
    ofShowToolBar,
    ofShowToolCaptions,
    ofShowTreeView,
    ofShowHelp,
    ofShowMessageTool,
    ofTreeViewWidth,
    ofMessageHeight,
    ofDetailSettings,
    ofCalcBoxWidth,
    ofCoolBreaks,
    ofActivePageIndex,
    ofAddDataScheme,
    ofUnitScheme,
    ofSigniScheme,
    ofFlowElementDefScheme,
    ofWinPosFlags,
    ofWinPosShowCmd,
    ofWinPosMinMaxPos,
    ofWinPosNormPos,
    ofWinPosPixels,
    ofPropertiesDB,
    ofMaterialsDB,
    ofControlValvesDB,
    ofSafetyValvesDB,
    ofPumpMotorDB,
    ofFlowMeterDB,
    ofZetaDB,
    ofTemplatePath,
    ofMenuShowRecentItemsFirst,
    ofStartLangNo,
    ofStartLangMode,
    ofStartDBLangNo,
    ofLangCheck,
    ofLocale,
    ofCheckInterval,
    ofLastRequest,
    ofNoOfCurves,
    ofNoOfPoints,
    ofMainDiagram,
    ofSubDiagram,
    ofPageOrder,
    ofInfoTemplatePath
};
constexpr int cMxRegistryFieldCount = 67;

// Key name of a section below the base key; value name of a field. Both are
// part of the stored format. Empty outside the enumerations.
QString RegistryKeyName(teMxRegistryKeys key);
QString RegistryFieldName(teMxRegistryFields field);

// Modes of the enumerated reads: 0 user, then machine, then user again;
// 1 user only; 2 machine only. Any other mode reads nothing.
// Texts come back with every "^^" turned into a line break (CR LF) and are
// stored with every line break as "^^". Errors are swallowed.
QString GetStringFromRegistry(teMxRegistryKeys key, teMxRegistryFields field, int mode);
int GetIntFromRegistry(teMxRegistryKeys key, teMxRegistryFields field, int defaultValue, int mode);
void SetStringInRegistry(teMxRegistryKeys key, teMxRegistryFields field, const QString& text);
void SetIntInRegistry(teMxRegistryKeys key, teMxRegistryFields field, int value);

// Window placements: key "Windows/<formKey>" below the base key, the user's
// store only; formKey is the form's registry key name.
QString GetWindowStringFromRegistry(const QString& formKey, teMxRegistryFields field,
                                    const QString& defaultText);
int GetWindowIntFromRegistry(const QString& formKey, teMxRegistryFields field, int defaultValue);
void SetWindowStringInRegistry(const QString& formKey, teMxRegistryFields field, const QString& text);
void SetWindowIntInRegistry(const QString& formKey, teMxRegistryFields field, int value);

// Float text as stored: 15 significant digits, always with "." as separator.
QString RegFloatToStr(Extended value);
// Reads either separator; false when the text is not a number.
bool RegStrToFloat(const QString& text, Extended& value);
