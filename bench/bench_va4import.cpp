// bench-links: oldimport controlvalve app app_ui Qt6::Widgets pel_program_libraries
// The batch conversion of old calculations: 20 control-valve calculations of a fixture installation, each
// selected and read from the old record file, imported, calculated and saved as a document file. Items per
// second are calculations per second; the counters split each into import (with the calculation that the
// close of its bracket runs), a further calculate and the save.
#include "bench/BenchProgram.h"
#include "calc/document/SuperCalcModule.h"
#include "controlvalve/SCM3ControlValves.h"
#include "oldimport/MxIControlValves.h"
#include "oldimport/tests/Va4Fixtures.cpp" // the fixture writer of the tests, which no library holds

#include <benchmark/benchmark.h>
#include <chrono>
#include <limits>

using namespace va4fixture;

namespace {

// The IEC 60534-2-1 liquid example in the old record, in the document's basic units.
QByteArray Calculation(int n)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TRecord r(3005);
    THeader h;
    h.Kennung = "KALT " + QByteArray::number(n);
    WriteNormHeader(r, h);
    for (int at = 185; at + 9 <= 2930; at += 9) r.Phreal(at, 0, nan); // every number unset first
    const int ap = 185;
    r.Byte(ap + 316 + 63, 1).Byte(ap + 397 + 316 + 63, 1).Byte(ap + 2 * 397 + 316 + 63, 1); // points 2, 3 off
    r.Phreal(ap + 253, 1, 89.85).Phreal(ap + 135, 1, 6.8).Phreal(ap + 144, 1, 2.2).Phreal(ap + 162, 1, 0.701);
    r.Phreal(ap + 271, 1, 965.4).Phreal(ap + 262, 1, 1).Phreal(ap + 298, 1, 3.1472e-4);
    r.Phreal(ap + 63, 1, 360 * 965.4 + n);
    const QByteArray polys = PolysBytes({}, "HERST A");
    for (int i = 0; i < polys.size(); ++i) r.Byte(1385 + i, std::uint8_t(polys[i]));
    r.Byte(1675, 1).Byte(1676, 1);
    r.Byte(1680, 1).Byte(1682, 1).Byte(1684, 1).Byte(1685, 3).String(1686, 25, "Wasser").Byte(1829, 1).Byte(1830, 0);
    r.Phreal(1680 + 58, 1, 221.2).Phreal(1860 + 9, 1, 0.81).Phreal(1860 + 27, 1, 0.46).Phreal(1860 + 54, 1, 150);
    r.Byte(1940, 1).Byte(1941, 1).Byte(2610, 1).Byte(2790, 1).Byte(2850, 2).Byte(2860, 1).Byte(2880, 1);
    return r.Bytes();
}

void BM_ConvertTwentyCalculations(benchmark::State& state)
{
    TBenchProgram program;
    QTemporaryDir dir;
    const QDir d(dir.path());
    d.mkpath("PROJ1");
    WriteFile(d.filePath("PROJEKTE.BTR"), Container(2377, {ProjectRecord({.Kennung = "PROJ1"}, {{1, "C:\\PROJ1\\"}})}));
    WriteFile(d.filePath("herstell.btr"), Container(2377, {ProjectRecord({.Kennung = "HERST A"}, {})}));
    std::vector<QByteArray> records;
    for (int n = 0; n < 20; ++n) records.push_back(Calculation(n));
    WriteFile(d.filePath("PROJ1/DEVAVURV.BTR"), Container(3005, records));
    TMxI3ControlValves importer;
    importer.SetProjectPath(dir.path() + u'/');
    importer.SetSelectedProject("PROJ1");
    importer.CreateSCM();
    TSuperCalcModule& doc = *importer.SuperCalcModule();
    doc.SetActive(true);
    const QStringList ids = (importer.SetSelectedDataFileType(MRV), importer.GetDataList(MRV));
    // Where the time goes: milliseconds per calculation of the import, the calculation and the save.
    using TClock = std::chrono::steady_clock;
    double importMs = 0, calculateMs = 0, saveMs = 0;
    const auto since = [](TClock::time_point t) {
        return std::chrono::duration<double, std::milli>(TClock::now() - t).count();
    };
    for (auto _ : state) {
        for (const QString& id : ids) {
            auto t = TClock::now();
            importer.SetSelectedDataFileType(MRV);
            importer.SetSelectedData(id);
            {
                TSetValuesGuard guard(doc);
                importer.ImportData(importer.GetData());
            }
            importMs += since(t);
            t = TClock::now();
            doc.MainCalcModule()->Calculate();
            calculateMs += since(t);
            t = TClock::now();
            if (!doc.SaveToFile(d.filePath(id + ".MCV"), true)) state.SkipWithError("save failed");
            saveMs += since(t);
        }
    }
    const double n = double(state.iterations() * ids.size());
    state.SetItemsProcessed(state.iterations() * ids.size());
    state.counters["import_ms"] = importMs / n;
    state.counters["calculate_ms"] = calculateMs / n;
    state.counters["save_ms"] = saveMs / n;
}
BENCHMARK(BM_ConvertTwentyCalculations)->Unit(benchmark::kMillisecond);

} // namespace
