/*
 * Turns values into the text an export shows: pads a text to a width, writes a date by a picture
 * and a number with the locale's decimal separator. The functions keep no state between calls. Day
 * and month names and the short date follow the default QLocale.
 */
#include "output/export/ExportFormat.h"

#include "foundation/numbers/FloatDecimal.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/text/StrFunc.h"

#include <QDateTime>
#include <QLocale>

QString PadExportText(const QString& text, const QString& alignment, int width)
{
    const qsizetype missing = width - text.size();
    // A width of zero or below also ends here, so a left-out width means no padding.
    if (missing <= 0) return text;
    if (alignment.compare(QLatin1String("alRight"), Qt::CaseInsensitive) == 0)
        return QString(missing, u' ') + text;
    // "ab" at width 5 lacks three blanks: one goes in front, two behind.
    if (alignment.compare(QLatin1String("alCenter"), Qt::CaseInsensitive) == 0)
        return QString(missing / 2, u' ') + text + QString(missing - missing / 2, u' ');
    return text + QString(missing, u' ');
}

namespace {

QString Two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString FormatExportDate(TDateTime value, const QString& picture)
{
    const QDateTime dt = LumDateTimeToQDateTime(value);
    const QDate date = dt.date();
    const QTime time = dt.time();
    const QLocale locale;
    QString out;
    qsizetype i = 0;
    const qsizetype n = picture.size();
    while (i < n) {
        const QChar c = picture[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype close = picture.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the picture as text.
            const qsizetype stop = close < 0 ? n : close;
            out += picture.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Counts equal letters regardless of case. Each case below then cuts run to what it used,
        // and the remainder starts a new round: "dddddd" gives the short date followed by the day.
        qsizetype run = 1;
        while (i + run < n && picture[i + run].toLower() == c.toLower()) ++run;
        switch (c.toLower().unicode()) {
        case u'd':
            run = qMin<qsizetype>(run, 5);
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += Two(date.day());
            else if (run == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (run == 4)
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else
                out += locale.toString(date, QLocale::ShortFormat);
            break;
        case u'm':
            run = qMin<qsizetype>(run, 4);
            if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += Two(date.month());
            else if (run == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += locale.monthName(date.month(), QLocale::LongFormat);
            break;
        case u'y':
            if (run >= 4) {
                run = 4;
                out += QString::number(date.year());
            } else {
                run = qMin<qsizetype>(run, 2);
                out += Two(date.year() % 100);
            }
            break;
        case u'h':
            run = qMin<qsizetype>(run, 2);
            out += run == 1 ? QString::number(time.hour()) : Two(time.hour());
            break;
        case u'n':
            run = qMin<qsizetype>(run, 2);
            out += run == 1 ? QString::number(time.minute()) : Two(time.minute());
            break;
        case u's':
            run = qMin<qsizetype>(run, 2);
            out += run == 1 ? QString::number(time.second()) : Two(time.second());
            break;
        default:
            // Other characters are copied singly, so a repeated one such as "--" is kept in full.
            run = 1;
            out += c;
            break;
        }
        i += run;
    }
    return out;
}

QString LocaleFloat(Extended v)
{
    // Falls back to a point when the locale names no separator, and uses just the first character
    // of a longer one.
    const QString sep = LocaleDecimalSeparator();
    return FloatToStrGeneral(v, 15, sep.isEmpty() ? QChar(u'.') : sep.at(0));
}
