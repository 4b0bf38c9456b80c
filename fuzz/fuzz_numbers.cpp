// Number texts: the parsers of typed input, settings and files, and the
// display formats of table fields, under a decimal point, a decimal comma
// and the Arabic decimal separator. What a parameter writes, it reads back.
// The first byte picks the locale and the value formatted; the rest is text.
// fuzz-links: calc foundation_tables
#include "calc/items/CalcParameter.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/TableField.h"
#include "foundation/text/BasicProc.h"
#include "foundation/text/MiscFunc.h"
#include "foundation/text/StrFunc.h"
#include "fuzz/FuzzSupport.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

const QLocale& LocaleOf(std::uint8_t b)
{
    static const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::Arabic, QLocale::Egypt),
                                      QLocale(QLocale::German, QLocale::Switzerland)};
    return locales[b & 3];
}

Extended ValueOf(std::uint8_t b)
{
    static const Extended values[] = {0,
                                      9.9996L,
                                      -1234.5678L,
                                      1e-300L,
                                      NA,
                                      std::numeric_limits<Extended>::max(),
                                      std::numeric_limits<Extended>::denorm_min(),
                                      -0.0L};
    return values[(b >> 2) & 7];
}

void CheckParameterRoundTrip(Extended v)
{
    if (!std::isfinite(v) || IsNA(v)) return;
    Extended back = 0;
    const QString text = ParameterValueText(v);
    if (!ParameterTextToValue(text, back)) {
        // Beyond what the reader takes (NA and above): refused, never misread.
        if (std::fabs(v) < 1e4000L) FuzzFault("a parameter's own text does not read back");
        return;
    }
    if (!Equal(back, v, 14)) FuzzFault("a parameter's own text reads back as another value");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    QLocale::setDefault(LocaleOf(data[0]));
    const QByteArray raw(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const QString text = QString::fromUtf8(raw);

    Extended v = 0;
    if (ParseExtendedC(raw.toStdString(), v)) CheckParameterRoundTrip(v);
    if (ParameterTextToValue(text, v)) CheckParameterRoundTrip(v);
    if (TryStrToFloat(text, QLocale().decimalPoint(), v)) CheckParameterRoundTrip(v);
    CheckParameterRoundTrip(InputToFloat(text, 0));
    CheckParameterRoundTrip(MyStrToFloat(text, 0));
    int i = 0;
    (void)TryStrToInt(text, i);
    (void)MyStrToInt(text, 0);

    // The text as a display format of a table field.
    if (text.size() <= 64) (void)FormatFloatPattern(text, ValueOf(data[0]));
    (void)MxFormatFloat(int(data[0] & 31), (data[0] & 32) != 0, int(data[0] >> 6), v);
    QLocale::setDefault(QLocale::c());
    return 0;
}
