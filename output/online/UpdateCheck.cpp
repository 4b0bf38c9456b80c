/*
 * Compares the builds of the loaded modules with a downloaded version file and chooses the texts
 * for the user. RunUpdateCheck leads the way: it downloads the lines, CheckVersionFile matches
 * them with the table, and UpdatePanelOf turns the outcome into a panel. CheckBuildInfos writes to
 * both the matching row and the common result. The table is changed in place, and rows the file
 * doesn't name keep what they held.
 */
#include "output/online/UpdateCheck.h"

#include "foundation/process/KelProcs.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/text/BasicProc.h"
#include "foundation/ui/KelDictionary.h"
#include "output/online/GetINetFile.h"

#include <QDate>
#include <QLocale>

namespace {

QString TrimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace()) --n;
    return s.left(n);
}

QString NamePart(const QString& path)
{
    // Without a separator both searches give -1, so the cut starts at 0 and the whole name
    // remains.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

// Updates the first matching row only and leaves the result untouched when none matches.
void CheckBuildInfos(const QString& name, const QString& build, std::vector<TModuleRecord>& modules,
                     TUpdateCheckResult& result)
{
    // Lets "devavu.exe" in the file match the running program's row, whatever its own file is
    // called.
    const bool program = name.compare(QLatin1String("devavu.exe"), Qt::CaseInsensitive) == 0;
    for (TModuleRecord& m : modules) {
        if (m.Modul.compare(name, Qt::CaseInsensitive) != 0 && !(program && m.IsProgram)) continue;
        result.Found = true;
        m.iNetBuild = build;
        switch (CompareVersions(m.Build, build)) {
        case vcOlder:
            m.Flag = false;
            m.Info = Translate(".Nein");
            // One older module is enough, as nothing sets this back to true.
            result.UpToDate = false;
            break;
        case vcEqual:
            m.Flag = true;
            m.Info = Translate(".Ok");
            break;
        case vcNewer:
            m.Flag = true;
            m.Info = Translate(".Beta");
            break;
        case vcInvalid:
            // Builds that can't be compared leave the verdict open, yet the module counts as
            // found.
            m.Flag.reset();
            m.Info.clear();
            break;
        }
        return;
    }
}

} // namespace

QStringList VersionFileFields(const QString& line)
{
    QStringList fields;
    for (const QString& segment : line.split(u'\t')) fields << segment.left(std::max<qsizetype>(0, segment.size() - 1));
    return fields;
}

TUpdateCheckResult CheckVersionFile(const QStringList& lines, std::vector<TModuleRecord>& modules)
{
    TUpdateCheckResult result;
    bool first = true;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // A line without a tab is no data and doesn't count as the first data line either.
        if (!lines[i].contains(u'\t')) continue;
        QStringList f = VersionFileFields(lines[i]);
        const QString build = f.value(1);
        QString name = f.value(0);
        if (first) {
            for (QString& field : f) field = TrimRight(field);
            result.Release = f.value(0) + u' ' + f.value(1);
            result.Successor = f.value(2);
            first = false;
            CheckBuildInfos(f.value(0), f.value(1), modules, result);
            continue;
        }
        name = NamePart(name);
        if (result.Release.isEmpty() && name.compare(QLatin1String("devavu.exe"), Qt::CaseInsensitive) == 0)
            result.Release = QStringLiteral("DEVAVU 7.0 ") + ShortBuildNo(build);
        CheckBuildInfos(name, build, modules, result);
    }
    return result;
}

TUpdatePanel UpdatePanelOf(const TUpdateCheckResult& result, bool downloaded, quint32 status, const QString& error)
{
    TUpdatePanel panel;
    const QString failed = Translate("Die Versionspruefung konnte nicht durchgefuehrt werden.");
    // A file that names no loaded module is reported like a failed check. Status 0, 200 or 404
    // gives the general text; others, such as 407, quote the error.
    if (!downloaded || !result.Found) {
        panel.Result = status < 300 || status == 404
                           ? failed + u'\r' + Translate("Es stehen keine Update-Informationen zur Verfuegung.")
                           : failed + QStringLiteral("\r\"") + error + u'"';
        return panel;
    }
    const QString current = Translate("Ihre Version von DEVAVU 7 ist auf dem neusten Stand.");
    // An outdated module takes precedence over the notice of a successor.
    if (!result.UpToDate) {
        panel.Result = Translate("Eine neuere Version von DEVAVU steht zum Download bereit.");
        panel.ShowRelease = true;
        panel.Release = result.Release;
    } else if (!result.Successor.isEmpty()) {
        panel.Result = current + u'\r' + Translate("Es existiert aber eine Nachfolgeversion.");
        panel.ShowRelease = true;
        panel.Release = result.Successor;
    } else {
        panel.Result = current;
    }
    return panel;
}

TUpdatePanel RunUpdateCheck(tINetDownload& download, const QString& address, std::vector<TModuleRecord>& modules)
{
    download.SetFileURL(WithDefaultScheme(address));
    QStringList lines;
    const bool downloaded = download.GetText(lines);
    // After a failed download the default result has Found false, so the stored date stays
    // unchanged.
    const TUpdateCheckResult result = downloaded ? CheckVersionFile(lines, modules) : TUpdateCheckResult();
    if (result.Found)
        SetStringInRegistry(rkUpdate, ofLastRequest, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    return UpdatePanelOf(result, downloaded, download.Status(), download.ErrorMessage());
}
