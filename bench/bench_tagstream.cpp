// Writing and reading a large document: 5,000 item tags of 30 attributes each.
#include "foundation/stream/UMxFile.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int cTags = 5000;
constexpr int cAttributes = 30;

void FillDocument(TMxFile& f)
{
    TLumBinaryTag* items = f.ItemsTag();
    for (int t = 0; t < cTags; ++t) {
        TLumBinaryTag* item = items->AddTag(QStringLiteral("Item%1").arg(t));
        for (int a = 0; a < cAttributes; ++a) {
            const QString name = QStringLiteral("Attr%1").arg(a);
            switch (a % 5) {
            case 0:
            case 1:
                f.AddExtendedAttr(item, name, t * 0.001L + a);
                break;
            case 2:
                f.AddLongIntAttr(item, name, t * cAttributes + a);
                break;
            case 3:
                f.AddAnsiStrAttr(item, name, QStringLiteral("Wert %1 \u00B0C").arg(t));
                break;
            default:
                f.AddBooleanAttr(item, name, (t + a) % 2 == 0);
                break;
            }
        }
    }
}

void BM_BuildDocument(benchmark::State& state)
{
    for (auto _ : state) {
        TMxFile f;
        FillDocument(f);
        benchmark::DoNotOptimize(f.ItemsTag());
    }
    state.SetItemsProcessed(state.iterations() * cTags * cAttributes);
}
BENCHMARK(BM_BuildDocument)->Unit(benchmark::kMillisecond);

void BM_WriteDocument(benchmark::State& state)
{
    TMxFile f;
    FillDocument(f);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = f.SaveToBytes();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
    state.counters["body_bytes"] = static_cast<double>(f.StreamData().SaveToBytes().size());
    state.SetItemsProcessed(state.iterations() * cTags * cAttributes);
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

void BM_ReadDocument(benchmark::State& state)
{
    TMxFile f;
    FillDocument(f);
    const QByteArray bytes = f.SaveToBytes();
    TMxFile g;
    for (auto _ : state) {
        g.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(g.StreamData().Count());
    }
    state.SetItemsProcessed(state.iterations() * cTags * cAttributes);
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

// The tag stream alone, without compression: what the tree itself costs.
void BM_TagStreamWrite(benchmark::State& state)
{
    TMxFile f;
    FillDocument(f);
    for (auto _ : state) {
        const QByteArray bytes = f.StreamData().SaveToBytes();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * cTags * cAttributes);
}
BENCHMARK(BM_TagStreamWrite)->Unit(benchmark::kMillisecond);

void BM_TagStreamRead(benchmark::State& state)
{
    TMxFile f;
    FillDocument(f);
    const QByteArray bytes = f.StreamData().SaveToBytes();
    TLumBinaryStreamData s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.LoadFromStream(QByteArrayView(bytes)));
    }
    state.SetItemsProcessed(state.iterations() * cTags * cAttributes);
}
BENCHMARK(BM_TagStreamRead)->Unit(benchmark::kMillisecond);

// One tag of 30,000 distinct attributes, each added by name as a writer adds them, then saved: the name
// lookup of each new attribute must not walk the ones before it.
void BM_OneWideTagWrite(benchmark::State& state)
{
    constexpr int cWide = 30000;
    QStringList names;
    for (int i = 0; i < cWide; ++i) names << QStringLiteral("Attribute%1").arg(i);
    qsizetype size = 0;
    for (auto _ : state) {
        TLumBinaryStreamData s;
        TLumBinaryTag* tag = s.AddTag(QStringLiteral("Wide"));
        for (int i = 0; i < cWide; ++i) TLumBinaryLongint::AddToTag(*tag, names[i], i);
        const QByteArray bytes = s.SaveToBytes();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["body_bytes"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * cWide);
}
BENCHMARK(BM_OneWideTagWrite)->Unit(benchmark::kMillisecond);

} // namespace
