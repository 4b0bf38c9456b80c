// bench-links: controls
#include "controls/NumFormat.h"

#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

TDisplayNumFormat DisplayFormat()
{
    TDisplayNumFormat f;
    f.SetMaxDigits(10);
    f.SetSignificantDigits(5);
    f.SetMinDigits(2);
    f.SetMaxPosFloatDigits(6);
    f.SetMaxNegFloatDigits(3);
    f.SetThousandSeparator(true);
    return f;
}

} // namespace

// Every numeric edit of a calculation window formats its value on each refresh.
static void BM_FormatString(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const TDisplayNumFormat f = DisplayFormat();
    const Extended values[] = {1234.5678L, 1234567, 0.000123456L, 0, -98.7654321L, 6.02214076E23L};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(values[i], f, nfScientific));
        i = (i + 1) % std::size(values);
    }
}
BENCHMARK(BM_FormatString);

// What each keystroke costs before the edit takes it.
static void BM_KeyPrediction(benchmark::State& state)
{
    const QString text = QStringLiteral("12,345678E-0");
    const QChar keys[] = {u'7', u'E', u',', u'a'};
    std::size_t i = 0;
    for (auto _ : state) {
        const QString predicted = PredictKeyText(text, 11, 0, keys[i], false);
        benchmark::DoNotOptimize(IsValidEFloat(predicted));
        i = (i + 1) % std::size(keys);
    }
}
BENCHMARK(BM_KeyPrediction);

// Reading the typed text back on every keystroke.
static void BM_UnFormatString(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString texts[] = {QStringLiteral("12,5E-7"), QStringLiteral("1234,5678"), QStringLiteral("-,5")};
    std::size_t i = 0;
    for (auto _ : state) {
        Extended v = 0;
        benchmark::DoNotOptimize(TryUnFormatString(texts[i], 14, v));
        i = (i + 1) % std::size(texts);
    }
}
BENCHMARK(BM_UnFormatString);
