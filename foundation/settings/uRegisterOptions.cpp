#include "foundation/settings/uRegisterOptions.h"

#include "foundation/numbers/FloatDecimal.h"
#include "foundation/process/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>
#include <array>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const char* const cStoreOrganization = "Zavevaz GmbH";
const char* const cStoreApplication = "DEVAVU 7.0";

const std::array<const char*, cMxRegistryKeyCount> cKeyNames{
    "Va4 Interface",    "Dialogs",     "Windows",       "QuantitySettings", "MainOptions",
    "LanguageSettings", "HelpOptions", "UpdateOptions", "GraphicsOptions"};

const std::array<const char*, cMxRegistryFieldCount> cFieldNames{"Va4 Project Path",
                                                                 "Va4 Selected Project",
                                                                 "Initial Directory",
                                                                 "Property History Names",
                                                                 "Property History Formulas",
                                                                 "Property History Date",
                                                                 "Property History Count",
                                                                 "Property History Show Date",
                                                                 "Property History Show Search",
                                                                 "Property History Use Defaults",
                                                                 "Material History Names",
                                                                 "Material History DIN Nos",
                                                                 "Material History Date",
                                                                 "Material History Count",
                                                                 "Material History Show Date",
                                                                 "Material History Show Search",
                                                                 "AGA Concentration Show Date",
                                                                 "AGA Concentration Show Details",
                                                                 "Control Valve Manufacturer",
                                                                 "Control Valve Series",
                                                                 "Safety Valve Manufacturer",
                                                                 "Safety Valve Series",
                                                                 "Flowmeter Manufacturer",
                                                                 "Complete View",
                                                                 "Show Messages",
                                                                 "Show ToolBar",
                                                                 "Show ToolCaptions",
                                                                 "Show TreeView",
                                                                 "Show Help",
                                                                 "Show MessageToolBar",
                                                                 "TreeView Width",
                                                                 "Message Height",
                                                                 "Detail Settings",
                                                                 "CalcBox Width",
                                                                 "CoolBand Breaks",
                                                                 "ActivePageIndex",
                                                                 "DefaultAddDataScheme",
                                                                 "UnitScheme",
                                                                 "SigniScheme",
                                                                 "FlowElementDefScheme",
                                                                 "Flags",
                                                                 "ShowCmd",
                                                                 "MinMaxPos",
                                                                 "NormPos",
                                                                 "PixelsPerInch",
                                                                 "PropertiesDBPath",
                                                                 "MaterialsDBPath",
                                                                 "ControlValvesDBPath",
                                                                 "SafetyValvesDBPath",
                                                                 "PumpMotorDBPath",
                                                                 "FlowMeterDBPath",
                                                                 "ZetaValuesDBPath",
                                                                 "TemplatesPath",
                                                                 "ShowRecentItemsFirst",
                                                                 "StartLanguageNo",
                                                                 "StartLanguageMode",
                                                                 "DataBaseLanguageNo",
                                                                 "CheckLanguageSupport",
                                                                 "Locale",
                                                                 "CheckInterval",
                                                                 "LastRequest",
                                                                 "NoOfCurves",
                                                                 "NoOfPoints",
                                                                 "MainDiagram",
                                                                 "SubDiagram",
                                                                 "PageOrder",
                                                                 "InfoTemplatePath"};

std::unique_ptr<QSettings> NewStore(TRegRoot root)
{
    auto s = std::make_unique<QSettings>(
        QSettings::IniFormat, root == rrCurrentUser ? QSettings::UserScope : QSettings::SystemScope,
        QString::fromLatin1(cStoreOrganization), QString::fromLatin1(cStoreApplication));
    // The machine store is read only where asked, never behind the user's back.
    s->setFallbacksEnabled(false);
    return s;
}

ERegistryError NotSaved(const QSettings& store)
{
    return ERegistryError(
        QStringLiteral("Die Einstellungen koennen nicht gespeichert werden: %1").arg(store.fileName()));
}

bool SameContent(const QSettings& a, const QSettings& b)
{
    if (b.status() != QSettings::NoError) return false;
    QStringList keys = a.allKeys(), other = b.allKeys();
    keys.sort();
    other.sort();
    if (keys != other) return false;
    for (const QString& k : keys)
        if (a.value(k).toString() != b.value(k).toString()) return false;
    return true;
}

// Whether the file on disk holds what the store does. Qt shares one parse per file name, which already holds
// what it meant to write: the bytes are read under a name of their own.
bool HoldsStore(const QString& fileName, const QSettings& store)
{
    QFile file(fileName);
    // Qt writes no file for a store that never held a key (a key deleted before anything was written).
    if (!file.exists()) return store.allKeys().isEmpty();
    QTemporaryFile copy(QDir::temp().filePath(QStringLiteral("pelmora-settings-XXXXXX.ini")));
    if (!file.open(QIODevice::ReadOnly) || !copy.open()) return false;
    const QByteArray bytes = file.readAll();
    if (copy.write(bytes) != bytes.size() || !copy.flush()) return false;
    const QSettings written(copy.fileName(), QSettings::IniFormat);
    return SameContent(store, written);
}

// The second name the settings file has while it is written.
QString KeptName(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".pelkeep"));
}

// Writes the store's changes. A write that the disk cuts short (full, or over the file size limit) is taken
// by Qt as whole and renamed over the file: the file is read back, and one that does not hold the store gives
// way to the old file, kept under a second name (a link, which needs no room) until the write is checked.
void SyncStore(QSettings& store)
{
    const QString name = store.fileName();
    const QString kept = KeptName(name);
    const QByteArray keptPath = QFile::encodeName(kept);
    ::unlink(keptPath.constData());
    const bool existed = QFileInfo::exists(name);
    const bool keeping = ::link(QFile::encodeName(name).constData(), keptPath.constData()) == 0;
    struct TDropKept
    {
        const QByteArray& Path;
        bool Drop;
        ~TDropKept()
        {
            if (Drop) ::unlink(Path.constData());
        }
    } drop{keptPath, keeping};
    store.sync();
    if (store.status() != QSettings::NoError) throw NotSaved(store);
    if (HoldsStore(name, store)) return;
    if (keeping) {
        drop.Drop = ::rename(keptPath.constData(), QFile::encodeName(name).constData()) != 0;
    } else if (!existed) {
        // There was no file before: none is better than a cut one.
        QFile::remove(name);
    }
    throw NotSaved(store);
}

// The stores of the open batch; none outside a batch.
struct TBatchState
{
    int Depth = 0;
    int ChangesAtStart = 0;
    std::unique_ptr<QSettings> Stores[2];
};

TBatchState& Batch()
{
    static TBatchState b;
    return b;
}

int& ChangeCount()
{
    static int count = 0;
    return count;
}

// A store for one operation: the batch's when one is open, else a fresh one.
class TStore
{
public:
    explicit TStore(TRegRoot root)
    {
        TBatchState& b = Batch();
        if (b.Depth > 0) {
            auto& s = b.Stores[root];
            if (!s) s = NewStore(root);
            FStore = s.get();
        } else {
            FOwn = NewStore(root);
            FStore = FOwn.get();
        }
    }
    QSettings* operator->() const { return FStore; }
    QSettings& operator*() const { return *FStore; }

    // Writes are checked before and, outside a batch, flushed at once so a
    // refused write is reported where it happened.
    void CheckWritable() const
    {
        if (!FStore->isWritable())
            throw NotSaved(*FStore);
    }
    void Flush() const
    {
        if (FOwn) SyncStore(*FStore);
    }

private:
    std::unique_ptr<QSettings> FOwn;
    QSettings* FStore = nullptr;
};

QString NormalPath(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    while (p.startsWith(u'/')) p.remove(0, 1);
    while (p.endsWith(u'/')) p.chop(1);
    return p;
}

QString SectionKey(const QString& section)
{
    return NormalPath(RegConcatPath(RegBaseKey(), section));
}

QString ValueKey(const QString& keyPath, const QString& name)
{
    return keyPath.isEmpty() ? name : keyPath + u'/' + name;
}

// A stored value as text; false when absent.
bool ReadText(const QSettings& s, const QString& key, QString& text)
{
    const QVariant v = s.value(key);
    if (!v.isValid()) return false;
    // An unquoted comma in a hand-edited file reads as a list.
    if (v.typeId() == QMetaType::QStringList)
        text = v.toStringList().join(QStringLiteral(", "));
    else
        text = v.toString();
    return true;
}

// A stored integer; false when absent or not an integer.
bool ReadInt(const QSettings& s, const QString& key, int& value)
{
    QString text;
    if (!ReadText(s, key, text)) return false;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok) value = v;
    return ok;
}

template <class T, class Reader>
T ReadWithFallback(const QString& section, const QString& name, T defaultValue, Reader read)
{
    const QString key = ValueKey(SectionKey(section), name);
    T result = defaultValue;
    if (read(*TStore(rrCurrentUser), key, result)) return result;
    if (read(*TStore(rrLocalMachine), key, result)) return result;
    return defaultValue;
}

void WriteValue(const QString& keyPath, const QString& name, const QVariant& value)
{
    TStore s(rrCurrentUser);
    const QString key = ValueKey(keyPath, name);
    // A value the store already holds is not written again: a flush rewrites the whole file under a lock,
    // and opening or saving a document records its folder every time. Nor is it refused in a store that
    // cannot be written.
    if (s->contains(key) && s->value(key) == value) return;
    s.CheckWritable();
    ++ChangeCount();
    s->setValue(key, value);
    s.Flush();
}

QString EnumKey(teMxRegistryKeys key)
{
    return NormalPath(RegBaseKey() + RegistryKeyName(key));
}

QString WindowKey(const QString& formKey)
{
    return NormalPath(RegBaseKey() + QStringLiteral("Windows/") + formKey);
}

// The read attempts of a mode, in order.
std::vector<TRegRoot> ModeRoots(int mode)
{
    switch (mode) {
    case 0:
        return {rrCurrentUser, rrLocalMachine, rrCurrentUser};
    case 1:
        return {rrCurrentUser};
    case 2:
        return {rrLocalMachine};
    default:
        return {};
    }
}

void SwallowedWrite(const QString& keyPath, const QString& name, const QVariant& value)
{
    try {
        WriteValue(keyPath, name, value);
    } catch (const ERegistryError&) {
        // Settings of these procedures are conveniences; losing one is no error.
    }
}

} // namespace

void SweepSettingsLeftovers()
{
    const QFileInfo file(NewStore(rrCurrentUser)->fileName());
    // Taking a lock whose holder is gone removes it; a live holder keeps it.
    QLockFile lock(file.absoluteFilePath() + QStringLiteral(".lock"));
    if (lock.tryLock(0)) lock.unlock();
    // Qt's atomic write: the file's name, a dot and six letters or digits.
    const QRegularExpression copy(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(file.fileName())));
    for (const QString& stale : StaleTemporaryFiles(file.absolutePath(), copy)) QFile::remove(stale);
    // The old file's second name from a write that was killed: the file itself is whichever write came last.
    if (file.exists()) QFile::remove(KeptName(file.absoluteFilePath()));
}

QString RegBaseKey()
{
    return QStringLiteral("Software/Zavevaz GmbH/DEVAVU 7.0/");
}

QString RegConcatPath(const QString& first, const QString& second)
{
    if (first.isEmpty()) return second;
    if (first.endsWith(u'/') || first.endsWith(u'\\')) return first + second;
    return first + u'/' + second;
}

void RegWriteStr(const QString& section, const QString& name, const QString& text)
{
    WriteValue(SectionKey(section), name, text);
}

void RegWriteInt(const QString& section, const QString& name, int value)
{
    WriteValue(SectionKey(section), name, value);
}

void RegWriteBool(const QString& section, const QString& name, bool value)
{
    WriteValue(SectionKey(section), name, value ? 1 : 0);
}

QString RegReadStr(const QString& section, const QString& name, const QString& defaultText)
{
    return ReadWithFallback<QString>(section, name, defaultText, ReadText);
}

int RegReadInt(const QString& section, const QString& name, int defaultValue)
{
    return ReadWithFallback<int>(section, name, defaultValue, ReadInt);
}

bool RegReadBool(const QString& section, const QString& name, bool defaultValue)
{
    return RegReadInt(section, name, defaultValue ? 1 : 0) != 0;
}

int RegChangeCount()
{
    return ChangeCount();
}

bool SectionExists(const QString& section)
{
    TStore s(rrCurrentUser);
    s->beginGroup(SectionKey(section));
    const bool exists = !s->childKeys().isEmpty() || !s->childGroups().isEmpty();
    s->endGroup();
    return exists;
}

bool KeyExists(const QString& section, const QString& name)
{
    return TStore(rrCurrentUser)->contains(ValueKey(SectionKey(section), name));
}

void RegDeleteValue(const QString& section, const QString& name)
{
    TStore s(rrCurrentUser);
    const QString key = ValueKey(SectionKey(section), name);
    if (!s->contains(key)) return;
    s.CheckWritable();
    ++ChangeCount();
    s->remove(key);
    s.Flush();
}

void RegDelAllValuesIdent(const QString& section, const QString& prefix, const QStringList& keep)
{
    TStore s(rrCurrentUser);
    s->beginGroup(SectionKey(section));
    QStringList gone;
    for (const QString& k : s->childKeys())
        if (k.startsWith(prefix, Qt::CaseSensitive) && !keep.contains(k)) gone << k;
    if (!gone.isEmpty()) {
        s.CheckWritable();
        ++ChangeCount();
    }
    for (const QString& k : gone) s->remove(k);
    s->endGroup();
    if (!gone.isEmpty()) s.Flush();
}

void RegDelAllValues(const QString& section)
{
    RegDelAllValuesIdent(section, QString());
}

bool RegCreateKey(const QString& path)
{
    Q_UNUSED(path);
    return TStore(rrCurrentUser)->isWritable();
}

void RegDeleteKey(const QString& path)
{
    const QString key = NormalPath(path);
    if (key.isEmpty()) return;
    TStore s(rrCurrentUser);
    s.CheckWritable();
    ++ChangeCount();
    s->remove(key);
    s.Flush();
}

QString GetRegStr(TRegRoot root, const QString& path, const QString& name)
{
    QString text;
    if (!ReadText(*TStore(root), ValueKey(NormalPath(path), name), text)) return QString();
    return text;
}

TRegBatch::TRegBatch()
{
    if (Batch().Depth++ == 0) Batch().ChangesAtStart = ChangeCount();
}

void TRegBatch::Commit()
{
    if (FDone) return;
    FDone = true;
    TBatchState& b = Batch();
    if (--b.Depth > 0) return;
    std::unique_ptr<QSettings> user = std::move(b.Stores[rrCurrentUser]);
    b.Stores[rrLocalMachine].reset();
    if (!user) return;
    if (ChangeCount() == b.ChangesAtStart) {
        // Nothing written: the sync only reads what others changed.
        user->sync();
        return;
    }
    SyncStore(*user);
}

TRegBatch::~TRegBatch()
{
    try {
        Commit();
    } catch (const ERegistryError&) {
        // Reported only to callers that commit explicitly.
    }
}

QString RegistryKeyName(teMxRegistryKeys key)
{
    if (key < 0 || key >= cMxRegistryKeyCount) return QString();
    return QString::fromLatin1(cKeyNames[static_cast<std::size_t>(key)]);
}

QString RegistryFieldName(teMxRegistryFields field)
{
    if (field < 0 || field >= cMxRegistryFieldCount) return QString();
    return QString::fromLatin1(cFieldNames[static_cast<std::size_t>(field)]);
}

QString GetStringFromRegistry(teMxRegistryKeys key, teMxRegistryFields field, int mode)
{
    const QString valueKey = ValueKey(EnumKey(key), RegistryFieldName(field));
    QString result;
    for (TRegRoot root : ModeRoots(mode)) {
        if (!result.isEmpty()) break;
        ReadText(*TStore(root), valueKey, result);
    }
    result.replace(QStringLiteral("^^"), QStringLiteral("\r\n"));
    return result;
}

int GetIntFromRegistry(teMxRegistryKeys key, teMxRegistryFields field, int defaultValue, int mode)
{
    const QString valueKey = ValueKey(EnumKey(key), RegistryFieldName(field));
    int result = defaultValue;
    for (TRegRoot root : ModeRoots(mode)) {
        if (result != defaultValue) break;
        ReadInt(*TStore(root), valueKey, result);
    }
    return result;
}

void SetStringInRegistry(teMxRegistryKeys key, teMxRegistryFields field, const QString& text)
{
    QString stored = text;
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("^^"));
    SwallowedWrite(EnumKey(key), RegistryFieldName(field), stored);
}

void SetIntInRegistry(teMxRegistryKeys key, teMxRegistryFields field, int value)
{
    SwallowedWrite(EnumKey(key), RegistryFieldName(field), value);
}

QString GetWindowStringFromRegistry(const QString& formKey, teMxRegistryFields field,
                                    const QString& defaultText)
{
    QString text;
    if (!ReadText(*TStore(rrCurrentUser), ValueKey(WindowKey(formKey), RegistryFieldName(field)), text))
        return defaultText;
    return text;
}

int GetWindowIntFromRegistry(const QString& formKey, teMxRegistryFields field, int defaultValue)
{
    int value = defaultValue;
    if (!ReadInt(*TStore(rrCurrentUser), ValueKey(WindowKey(formKey), RegistryFieldName(field)), value))
        return defaultValue;
    return value;
}

void SetWindowStringInRegistry(const QString& formKey, teMxRegistryFields field, const QString& text)
{
    SwallowedWrite(WindowKey(formKey), RegistryFieldName(field), text);
}

void SetWindowIntInRegistry(const QString& formKey, teMxRegistryFields field, int value)
{
    SwallowedWrite(WindowKey(formKey), RegistryFieldName(field), value);
}

QString RegFloatToStr(Extended value)
{
    return FloatToStrGeneral(value, 15, u'.');
}

bool RegStrToFloat(const QString& text, Extended& value)
{
    QString t = text.trimmed();
    // Texts written by older versions carry the locale's separator.
    if (t.count(u',') == 1 && !t.contains(u'.')) t.replace(u',', u'.');
    return ParseExtendedC(t.toStdString(), value);
}
