#include "foundation/tables/TableTypes.h"

#include "foundation/numbers/FloatDecimal.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

struct TTypeName
{
    TFieldType Type;
    const char* Name;
};

constexpr std::array<TTypeName, 15> cTypeNames = {{{ftUnknown, "Unknown"},
                                                   {ftString, "String"},
                                                   {ftSmallint, "Smallint"},
                                                   {ftInteger, "Integer"},
                                                   {ftWord, "Word"},
                                                   {ftBoolean, "Boolean"},
                                                   {ftFloat, "Float"},
                                                   {ftCurrency, "Currency"},
                                                   {ftDate, "Date"},
                                                   {ftTime, "Time"},
                                                   {ftDateTime, "DateTime"},
                                                   {ftBlob, "Blob"},
                                                   {ftMemo, "Memo"},
                                                   {ftLargeint, "Largeint"},
                                                   {ftExtended, "Extended"}}};

bool ParseNumberC(const QString& text, Extended& v)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    return ParseExtendedC(t.toStdString(), v);
}

} // namespace

bool IsKnownFieldType(int type)
{
    for (const auto& n : cTypeNames)
        if (n.Type == type && n.Type != ftUnknown) return true;
    return false;
}

bool IsIntegerType(TFieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftLargeint;
}

bool IsFloatType(TFieldType type)
{
    return type == ftFloat || type == ftCurrency || type == ftExtended || type == ftDate || type == ftTime ||
           type == ftDateTime;
}

bool IsNumericType(TFieldType type)
{
    return IsIntegerType(type) || IsFloatType(type);
}

bool IsTextType(TFieldType type)
{
    return type == ftString || type == ftMemo;
}

QString FieldTypeName(TFieldType type)
{
    for (const auto& n : cTypeNames)
        if (n.Type == type) return QString::fromLatin1(n.Name);
    return QStringLiteral("Unknown");
}

TFieldType FieldTypeOfName(const QString& name)
{
    for (const auto& n : cTypeNames)
        if (name.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0) return n.Type;
    return ftUnknown;
}

Extended TFieldValue::ToExtended() const
{
    if (auto p = std::get_if<qint64>(&V)) return Extended(*p);
    if (auto p = std::get_if<double>(&V)) return Extended(*p);
    if (auto p = std::get_if<Extended>(&V)) return *p;
    if (auto p = std::get_if<bool>(&V)) return *p ? 1 : 0;
    return 0;
}

bool ConvertToFieldType(const TFieldValue& in, TFieldType type, TFieldValue& out)
{
    if (in.IsNull()) {
        out = TFieldValue();
        return true;
    }
    if (IsIntegerType(type)) {
        if (auto p = std::get_if<qint64>(&in.V)) {
            out = *p;
        } else if (in.IsNumber()) {
            const Extended e = in.ToExtended();
            if (!std::isfinite(e) || e != std::trunc(e) || std::fabs(e) > 9.2e18L) return false;
            out = qint64(e);
        } else if (auto b = std::get_if<bool>(&in.V)) {
            out = qint64(*b ? 1 : 0);
        } else if (auto s = std::get_if<QString>(&in.V)) {
            bool ok = false;
            const qint64 v = s->trimmed().toLongLong(&ok);
            if (!ok) return false;
            out = v;
        } else {
            return false;
        }
        const qint64 v = std::get<qint64>(out.V);
        if (type == ftSmallint && (v < -32768 || v > 32767)) return false;
        if (type == ftWord && (v < 0 || v > 65535)) return false;
        if (type == ftInteger && (v < INT32_MIN || v > INT32_MAX)) return false;
        return true;
    }
    if (IsFloatType(type)) {
        Extended e = 0;
        if (in.IsNumber() || in.IsBool()) {
            e = in.ToExtended();
        } else if (auto s = std::get_if<QString>(&in.V)) {
            if (!ParseNumberC(*s, e)) return false;
        } else {
            return false;
        }
        if (type == ftExtended)
            out = e;
        else if (auto p = std::get_if<double>(&in.V))
            out = *p; // no round trip through long double
        else
            out = double(e);
        return true;
    }
    switch (type) {
    case ftBoolean:
        if (auto b = std::get_if<bool>(&in.V)) {
            out = *b;
            return true;
        }
        if (in.IsNumber()) {
            out = in.ToExtended() != 0;
            return true;
        }
        if (auto s = std::get_if<QString>(&in.V)) {
            const QString t = s->trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")) {
                out = true;
                return true;
            }
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0")) {
                out = false;
                return true;
            }
        }
        return false;
    case ftString:
    case ftMemo:
        if (auto s = std::get_if<QString>(&in.V)) {
            out = *s;
        } else if (auto i = std::get_if<qint64>(&in.V)) {
            out = QString::number(*i);
        } else if (auto d = std::get_if<double>(&in.V)) {
            out = NumberText(*d);
        } else if (auto x = std::get_if<Extended>(&in.V)) {
            out = NumberText(*x);
        } else if (auto b = std::get_if<bool>(&in.V)) {
            out = QString::fromLatin1(*b ? "True" : "False");
        } else {
            return false;
        }
        return true;
    case ftBlob:
        if (auto b = std::get_if<QByteArray>(&in.V)) {
            out = *b;
            return true;
        }
        if (auto s = std::get_if<QString>(&in.V)) {
            out = s->toUtf8();
            return true;
        }
        return false;
    default:
        return false;
    }
}

QString NumberText(double value)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return QString::fromLatin1(buf.data(), r.ptr - buf.data());
}

QString NumberText(Extended value)
{
    return GeneralFloatText(value, cExtendedPrecision, u'.');
}

QString GeneralFloatText(Extended value, int precision, QChar decimalSeparator)
{
    const TFloatDecimal d = ExtendedToDecimal(value, precision);
    switch (d.kind) {
    case TFloatDecimal::fdZero:
        return QStringLiteral("0");
    case TFloatDecimal::fdNaN:
        return QStringLiteral("NAN");
    case TFloatDecimal::fdInfinite:
        return d.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
    case TFloatDecimal::fdNumber:
        break;
    }
    std::string s = d.Negative ? "-" : "";
    const int n = int(d.Digits.size());
    const std::string sep = QString(decimalSeparator).toStdString();
    if (d.Exponent > 0 && d.Exponent <= precision) {
        if (n <= d.Exponent) {
            s += d.Digits + std::string(d.Exponent - n, '0');
        } else {
            s += d.Digits.substr(0, d.Exponent) + sep + d.Digits.substr(d.Exponent);
        }
    } else if (d.Exponent <= 0 && d.Exponent > -6) {
        s += "0" + sep + std::string(-d.Exponent, '0') + d.Digits;
    } else {
        s += d.Digits.substr(0, 1);
        if (n > 1) s += sep + d.Digits.substr(1);
        s += 'E';
        s += std::to_string(d.Exponent - 1);
    }
    return QString::fromStdString(s);
}

void Abort()
{
    throw EAbort();
}
