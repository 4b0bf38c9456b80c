// The maker's version file: parsed and compared with a module table; the comparison of build numbers is
// antisymmetric.
// fuzz-links: output
#include "foundation/text/BasicProc.h"
#include "fuzz/FuzzSupport.h"
#include "output/online/UpdateCheck.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines = QString::fromUtf8(FuzzBytes(data, size)).split(u'\n');
    // The third module's build "-" stands for no build, which the check further down needs at
    // least one module to have.
    std::vector<TModuleRecord> modules = {
        {QStringLiteral("pelmora"), QStringLiteral("7.0.5.1"), {}, {}, {}, true},
        {QStringLiteral("dmrub2.so"), QStringLiteral("7.0.3"), {}, {}, {}, false},
        {QStringLiteral("/usr/lib/libz.so.1"), QStringLiteral("-"), {}, {}, {}, false}};
    const TUpdateCheckResult result = CheckVersionFile(lines, modules);
    bool any = false;
    for (const TModuleRecord& m : modules) {
        if (!m.iNetBuild.isEmpty() || m.Flag) any = true;
        // A set flag implies that both builds could be compared, so vcInvalid next to a flag
        // contradicts it.
        if (m.Flag && CompareVersions(m.Build, m.iNetBuild) == vcInvalid) FuzzFault("a flag without a comparison");
        if (m.Build == QLatin1String("-") && m.Flag) FuzzFault("a module without a build was compared");
    }
    // Neither a net build nor a flag may appear in a module while the result says that nothing was
    // found.
    if (!result.Found && any) FuzzFault("a module was compared without being found");
    (void)UpdatePanelOf(result, true, 200, QString());
    for (const QString& line : lines) {
        const QStringList f = VersionFileFields(line);
        // Both fields are indexed below, so a line with fewer than two is passed over.
        if (f.size() < 2) continue;
        const TVersionCompare ab = CompareVersions(f[0], f[1]), ba = CompareVersions(f[1], f[0]);
        // Swapping the arguments has to turn older into newer and leave equal as it is: if 7.0.3
        // is older than 7.0.5, then 7.0.5 must come out newer than 7.0.3.
        if ((ab == vcOlder) != (ba == vcNewer) || (ab == vcEqual) != (ba == vcEqual))
            FuzzFault("the version comparison is not antisymmetric");
    }
    return 0;
}
