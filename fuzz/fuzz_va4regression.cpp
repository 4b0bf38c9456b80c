// An old curve record (Ply_Typ, 1085 bytes; shorter input is zero-filled) imported into a regression document
// made once: only EMxException may leave, and the points taken are at most the 30 a record holds.
// fuzz-links: oldimport dbdialogs app
#include "calc/document/SuperCalcModule.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "fuzz/FuzzProgram.h"
#include "oldimport/MxIRegression.h"

#include <QDir>

namespace {
TMxIRegression* gImporter = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartProgram();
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
