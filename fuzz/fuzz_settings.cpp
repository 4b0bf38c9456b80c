// The user's settings file, as the store reads it at start: every value below the program's key reads, and a
// value written reads back while every other value of the file reads as before.
// fuzz-links: foundation
#include "foundation/settings/uRegisterOptions.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

struct TValue
{
    QString Section, Name, Text;
};

// The values below the program's key, read through the store.
QList<TValue> ReadAll(const QString& iniFile)
{
    QList<TValue> values;
    const QString base = RegBaseKey();
    QSettings raw(iniFile, QSettings::IniFormat);
    for (const QString& key : raw.allKeys()) {
        if (!key.startsWith(base)) continue;
        const QString rest = key.mid(base.size());
        const qsizetype cut = rest.lastIndexOf(u'/');
        TValue v;
        v.Section = cut < 0 ? QString() : rest.left(cut);
        v.Name = cut < 0 ? rest : rest.mid(cut + 1);
        if (v.Name.isEmpty() || v.Section.contains(u'\\') || v.Name.contains(u'\\')) continue;
        v.Text = RegReadStr(v.Section, v.Name, QStringLiteral("\x01missing"));
        (void)RegReadInt(v.Section, v.Name, -1);
        (void)SectionExists(v.Section);
        values << v;
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A fresh folder for each input, so that no store's cache of an earlier file answers.
    static int run = 0;
    const QString folder = FuzzScratchFolder() + QStringLiteral("/s%1").arg(++run);
    QDir(folder + QStringLiteral("/../s%1").arg(run - 1)).removeRecursively();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder + QStringLiteral("/system"));
    const QString ini = folder + QStringLiteral("/user/Zavevaz GmbH/DEVAVU 7.0.ini");
    QDir().mkpath(QFileInfo(ini).absolutePath());
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly) || f.write(FuzzBytes(data, size)) != qint64(size)) FuzzFault("scratch settings");
    }
    const QList<TValue> before = ReadAll(ini);
    try {
        RegWriteStr(QStringLiteral("FuzzSection"), QStringLiteral("Probe"), QStringLiteral("a;b,c \u00E4"));
    } catch (const ERegistryError&) {
        return 0; // the file is refused for writing: nothing more to check
    }
    if (RegReadStr(QStringLiteral("FuzzSection"), QStringLiteral("Probe"), QString()) != QStringLiteral("a;b,c \u00E4"))
        FuzzFault("a written value does not read back");
    for (const TValue& v : before) {
        if (v.Section == QStringLiteral("FuzzSection") && v.Name == QStringLiteral("Probe")) continue;
        if (RegReadStr(v.Section, v.Name, QStringLiteral("\x01missing")) != v.Text)
            FuzzFault("a write changed another value of the file");
    }
    return 0;
}
