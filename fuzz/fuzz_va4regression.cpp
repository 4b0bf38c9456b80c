// An old curve record (Ply_Typ, 1085 bytes; shorter input is zero-filled) imported into a regression document
// made once: only EMxException may leave, and the points taken are at most the 30 a record holds.
// fuzz-links: oldimport dbdialogs app
#include "app/start/ProgramStart.h"
#include "calc/document/SuperCalcModule.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "fuzz/FuzzSupport.h"
#include "oldimport/MxIRegression.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {
TMxIRegression* gImporter = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    static TScriptedUiService ui;
    static TUiServiceScope scope(ui);
    static TExePathScope program(QCoreApplication::applicationDirPath());
    const QDir scratch(FuzzScratchFolder());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, scratch.filePath(QStringLiteral("system")));
    FreeMainOptions();
    MainOptions().SetUseDefaultDBPath(false);
    InitProgram();
    gImporter = new TMxIRegression;
    gImporter->SuperCalcModule()->SetActive(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray record = FuzzBytes(data, size).left(1085);
    record.resize(1085, '\0');
    auto& doc = static_cast<TSCMRegression&>(*gImporter->SuperCalcModule());
    try {
        TSetValuesGuard guard(doc);
        gImporter->ImportData(QByteArrayView(record));
    } catch (const EMxException&) {
        return 0;
    }
    if (doc.GetMeasuredValues().Count() > 30) FuzzFault("more points than a curve record holds");
    return 0;
}
