#include "foundation/tables/TableField.h"

#include "foundation/numbers/FloatDecimal.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/text/StrFunc.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {

QDateTime FromTDateTime(TDateTime v)
{
    const qint64 ms = qint64(std::llround(v * 86400000.0));
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(ms);
}

TDateTime ToTDateTime(const QDateTime& dt)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(dt.date());
    return double(days) + double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
}

} // namespace

TFieldDef& TFieldDefs::Add(const QString& name, TFieldType type, int size, bool required)
{
    TFieldDef d;
    d.Name = name;
    d.DataType = type;
    d.Size = size;
    d.Required = required;
    FItems.push_back(d);
    return FItems.back();
}

int TFieldDefs::IndexOf(const QString& name) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

bool TField::IsNull() const
{
    return Value().IsNull();
}

void TField::Clear()
{
    SetValue(TFieldValue());
}

const TFieldValue& TField::Value() const
{
    return FDataSet->FieldValue(*this);
}

void TField::SetValue(const TFieldValue& value)
{
    FDataSet->SetFieldValue(*this, value);
}

QString TField::AsString() const
{
    const TFieldValue& v = Value();
    if (v.IsNull()) return QString();
    if (auto s = std::get_if<QString>(&v.V)) return *s;
    if (auto i = std::get_if<qint64>(&v.V)) return QString::number(*i);
    if (auto b = std::get_if<bool>(&v.V)) return *b ? QStringLiteral("True") : QStringLiteral("False");
    if (auto bytes = std::get_if<QByteArray>(&v.V)) return QString::fromLatin1(*bytes);
    const QChar sep = LocaleDecimalSeparator().at(0);
    switch (DataType()) {
    case ftDate:
        return QLocale().toString(FromTDateTime(AsFloat()).date(), QLocale::ShortFormat);
    case ftTime:
        return QLocale().toString(FromTDateTime(AsFloat()).time(), QLocale::ShortFormat);
    case ftDateTime:
        return QLocale().toString(FromTDateTime(AsFloat()), QLocale::ShortFormat);
    case ftExtended:
        return GeneralFloatText(v.ToExtended(), cExtendedPrecision, sep);
    default:
        return GeneralFloatText(v.ToExtended(), 15, sep);
    }
}

void TField::SetAsString(const QString& text)
{
    if (text.isEmpty() && DataType() != ftString && DataType() != ftMemo) {
        Clear();
        return;
    }
    if (IsFloatType(DataType())) {
        Extended v = 0;
        if (DataType() == ftDate || DataType() == ftDateTime || DataType() == ftTime) {
            QDateTime dt = QLocale().toDateTime(text, QLocale::ShortFormat);
            if (!dt.isValid()) {
                const QDate d = QLocale().toDate(text, QLocale::ShortFormat);
                if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
            }
            if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
            if (!dt.isValid())
                throw EDatabaseError(QStringLiteral("'%1' ist kein gültiges Datum.").arg(text));
            SetAsDateTime(ToTDateTime(dt));
            return;
        }
        if (!TryStrToFloat(text, LocaleDecimalSeparator(), v))
            throw EDatabaseError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert.").arg(text));
        if (DataType() == ftExtended)
            SetAsExtended(v);
        else
            SetAsFloat(double(v));
        return;
    }
    if (IsIntegerType(DataType())) {
        bool ok = false;
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok) throw EDatabaseError(QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(text));
        SetAsLargeInt(v);
        return;
    }
    SetValue(TFieldValue(text));
}

int TField::AsInteger() const
{
    return int(AsLargeInt());
}

qint64 TField::AsLargeInt() const
{
    const TFieldValue& v = Value();
    if (auto i = std::get_if<qint64>(&v.V)) return *i;
    if (v.IsNumber()) return qint64(std::llround(double(v.ToExtended())));
    if (auto b = std::get_if<bool>(&v.V)) return *b ? 1 : 0;
    if (auto s = std::get_if<QString>(&v.V)) return s->trimmed().toLongLong();
    return 0;
}

double TField::AsFloat() const
{
    return double(AsExtended());
}

Extended TField::AsExtended() const
{
    const TFieldValue& v = Value();
    if (v.IsNumber() || v.IsBool()) return v.ToExtended();
    if (auto s = std::get_if<QString>(&v.V)) {
        Extended x = 0;
        return TryStrToFloat(*s, LocaleDecimalSeparator(), x) ? x : 0;
    }
    return 0;
}

bool TField::AsBoolean() const
{
    const TFieldValue& v = Value();
    if (auto b = std::get_if<bool>(&v.V)) return *b;
    if (v.IsNumber()) return v.ToExtended() != 0;
    if (auto s = std::get_if<QString>(&v.V))
        return s->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return false;
}

QByteArray TField::AsBytes() const
{
    const TFieldValue& v = Value();
    if (auto b = std::get_if<QByteArray>(&v.V)) return *b;
    if (auto s = std::get_if<QString>(&v.V)) return s->toUtf8();
    return QByteArray();
}

QString TField::DisplayText() const
{
    if (IsNull()) return QString();
    if (!DisplayFormat().isEmpty() && IsNumericType(DataType()) && DataType() != ftDate &&
        DataType() != ftTime && DataType() != ftDateTime)
        return FormatFloatPattern(DisplayFormat(), AsExtended());
    return AsString();
}

QString FormatFloatPattern(const QString& format, Extended value)
{
    // Section before the first ";" only; digits after the point: "0" always shown, "#" when not zero.
    const QString f = format.section(u';', 0, 0);
    const qsizetype ePos = f.indexOf(u'E', 0, Qt::CaseInsensitive);
    const QString numPart = ePos >= 0 ? f.left(ePos) : f;
    const qsizetype dot = numPart.indexOf(u'.');
    const QString intPat = dot >= 0 ? numPart.left(dot) : numPart;
    const QString fracPat = dot >= 0 ? numPart.mid(dot + 1) : QString();
    const int minFrac = int(fracPat.count(u'0'));
    const int maxFrac = minFrac + int(fracPat.count(u'#'));
    const int minInt = int(intPat.count(u'0'));
    const bool thousands = intPat.contains(u',');
    const QString sep = LocaleDecimalSeparator();
    const QString group = QLocale().groupSeparator();

    // The exponent comes from the decimal digits themselves, so that every
    // Extended (NA and values beyond double included) has one, and a mantissa
    // that rounds up to the next power of ten is renormalised.
    int exponent = 0;
    TFloatDecimal d = ExtendedToDecimal(value);
    const int intPlaces = std::max(minInt, 1);
    const bool scaled = ePos >= 0 && d.kind == TFloatDecimal::fdNumber;
    if (scaled) {
        exponent = d.Exponent - intPlaces;
        d.Exponent = intPlaces;
    }
    RoundDecimalPlaces(d, maxFrac);
    if (scaled && d.kind == TFloatDecimal::fdNumber && d.Exponent > intPlaces) {
        d.Exponent = intPlaces;
        ++exponent;
    }
    std::string digits = d.kind == TFloatDecimal::fdNumber ? d.Digits : std::string();
    int exp10 = d.kind == TFloatDecimal::fdNumber ? d.Exponent : 0;
    std::string intDigits =
        exp10 > 0 ? (int(digits.size()) >= exp10 ? digits.substr(0, exp10)
                                                 : digits + std::string(exp10 - digits.size(), '0'))
                  : std::string();
    std::string frac = exp10 >= 0 ? (int(digits.size()) > exp10 ? digits.substr(exp10) : std::string())
                                  : std::string(-exp10, '0') + digits;
    if (int(frac.size()) > maxFrac) frac.resize(maxFrac);
    while (int(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
    while (int(frac.size()) < minFrac) frac += '0';
    while (int(intDigits.size()) < minInt) intDigits.insert(intDigits.begin(), '0');
    QString intText = QString::fromStdString(intDigits);
    if (thousands)
        for (qsizetype i = intText.size() - 3; i > 0; i -= 3) intText.insert(i, group);
    QString out = (d.Negative && !digits.empty() ? QStringLiteral("-") : QString()) + intText;
    if (!frac.empty()) out += sep + QString::fromStdString(frac);
    if (ePos >= 0) {
        const QString ePat = f.mid(ePos);
        const bool plus = ePat.size() > 1 && ePat[1] == u'+';
        const int eDigits = int(ePat.count(u'0'));
        QString e = QString::number(std::abs(exponent)).rightJustified(std::max(eDigits, 1), u'0');
        out += ePat.left(1) +
               (exponent < 0 ? QStringLiteral("-") : (plus ? QStringLiteral("+") : QString())) + e;
    }
    return out;
}
