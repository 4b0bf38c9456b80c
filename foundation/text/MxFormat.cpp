#include "foundation/text/MxFormat.h"

#include "foundation/settings/uLocaleSettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// Thousands separators and two decimals in the program's number format.
QString NumberN(double value)
{
    if (!std::isfinite(value)) return QString::number(value);
    const TFormatSettings& fs = FormatSettings();
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 2);
    const QString plain = QString::fromLatin1(buf, r.ptr - buf);
    const qsizetype dot = plain.indexOf(u'.');
    QString whole = plain.left(dot);
    if (!fs.ThousandSeparator.isNull())
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, fs.ThousandSeparator);
    // "-0,00" is no number a user wants to read.
    const bool negative =
        value < 0 && std::any_of(plain.begin(), plain.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return (negative ? QStringLiteral("-") : QString()) + whole + fs.DecimalSeparator + plain.mid(dot + 1);
}

} // namespace

QString MxFormat(const QString& format, std::initializer_list<QVariant> args)
{
    const std::vector<QVariant> values(args);
    std::size_t next = 0;
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar kind = format.at(i + 1);
        if (kind == u'%') {
            out += u'%';
            ++i;
        } else if ((kind == u's' || kind == u'd' || kind == u'n') && next < values.size()) {
            const QVariant& v = values[next++];
            out += kind == u'd' ? QString::number(v.toLongLong()) : kind == u'n' ? NumberN(v.toDouble()) : v.toString();
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
