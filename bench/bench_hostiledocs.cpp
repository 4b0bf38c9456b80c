// Opening documents shaped against the reader: one tag whose attributes
// alternate a name taken before (refused, so a generated name stays) with a
// new one. Sizes are those of the document files, compressed as written.
#include "foundation/stream/UMxFile.h"

#include <benchmark/benchmark.h>
#include <random>
#include <zlib.h>

namespace {

QByteArray Le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray Short(const QByteArray& s)
{
    return char(s.size()) + s;
}

QByteArray RawDeflate(const QByteArray& in)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, uLong(in.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray AlternatingDocument(int pairs)
{
    std::mt19937 random(7);
    QByteArray attributes;
    auto boolean = [&attributes](const QByteArray& name) {
        attributes += '\x02' + Short(name) + QByteArray("\x00\x01", 2);
    };
    boolean("a");
    for (int i = 0; i < pairs; ++i) {
        boolean("a");
        boolean(QByteArray::number(random(), 16));
    }
    const QByteArray body = Short("TLumBinaryStreamData") + QByteArray("\x01\x00", 2) + Short("") +
                            Short("") + Short("MxFile") + Le32(quint32(1 + 2 * pairs)) + attributes + Le32(0);
    return QByteArray("DEVAVUbyQUILL") + Le32(1) + Le32(1) + RawDeflate(body);
}

// The smallest document of the shape with at least the given size.
QByteArray DocumentOfSize(qsizetype bytes)
{
    int pairs = 64;
    while (AlternatingDocument(pairs).size() < bytes) pairs += pairs / 8;
    return AlternatingDocument(pairs);
}

void BM_OpenAlternatingNames(benchmark::State& state)
{
    const QByteArray file = DocumentOfSize(state.range(0) * 1024);
    TMxFile f;
    for (auto _ : state) {
        f.LoadFromBytes(file);
        benchmark::DoNotOptimize(f.StreamData().Attributes().Count());
    }
    state.counters["file_bytes"] = double(file.size());
    state.counters["attributes"] = double(f.StreamData().Attributes().Count());
}
BENCHMARK(BM_OpenAlternatingNames)->Arg(39)->Arg(77)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace
