/*
 * Pure helpers for the series dialogs, with no state held between calls. A stored field value goes
 * through SeriesListIndex or ValveTypeDetailsIndex to become a list position, and what does not
 * fit falls back to a fixed entry instead of failing. The other functions convert reference
 * values, pick labels or text, and turn a typed link into a URL or an empty one.
 */
#include "dbdialogs/valvedbrules/SeriesRules.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/ui/KelDictionary.h"

#include <QRegularExpression>

QStringList SeriesListEntries(TSeriesList list)
{
    const auto translated = [](std::initializer_list<const char*> texts) {
        QStringList out;
        for (const char* t : texts) out << Translate(QString::fromLatin1(t));
        return out;
    };
    switch (list) {
    case TSeriesList::FlowDirection:
        return translated({"Gegen Schliessrichtung", "In Schliessrichtung", "Anstroemung beliebig"});
    case TSeriesList::KvOrCv:
        return translated({"Kv", "Cv", "Kv + Cv"});
    case TSeriesList::VFStandard:
        return {QStringLiteral("IEC"), QStringLiteral("ISA")};
    case TSeriesList::ReferenceUnit:
        return translated({"Kv, mm, bar", "Cv, inch, psi"});
    }
    return {};
}

int SeriesListIndex(TSeriesList list, int stored)
{
    const int count = int(SeriesListEntries(list).size());
    // Stored values count from 1: for FlowDirection 1 to 3 give 0 to 2, while 0 or 4 drops to the
    // fallback below, here 2, "Anstroemung beliebig".
    if (stored >= 1 && stored <= count) return stored - 1;
    switch (list) {
    case TSeriesList::FlowDirection:
    case TSeriesList::KvOrCv:
        return 2;
    case TSeriesList::VFStandard:
        return 0;
    case TSeriesList::ReferenceUnit:
        return 1;
    }
    return 0;
}

int ValveTypeDetailsIndex(int stored, int entries)
{
    // The last digit is the position: 32 gives 2, which stands with three entries and becomes 0
    // with two. A negative stored value leaves a negative remainder, hence the lower bound.
    const int position = stored % 10;
    return position >= 0 && position < entries ? position : 0;
}

TReferenceValues CalcReferenceValues(const TReferenceValues& values, int fromUnit, int toUnit)
{
    if (fromUnit == toUnit) return values;
    const bool toCv = toUnit == 2;
    // Not-available is tested before multiplying, so that the marker itself is never scaled.
    const auto scale = [](Extended v, Extended factor) { return IsNA(v) || v == 0 ? v : v * factor; };
    TReferenceValues out;
    out.Cvr = scale(values.Cvr, toCv ? 1.15609922074612L : 0.8649776611341566L);
    // 50.8 mm becomes 2 inch, and 2 inch becomes 50.8 mm again.
    out.Dr = scale(values.Dr, toCv ? 1 / 25.4L : 25.4L);
    out.Pr = scale(values.Pr, toCv ? 14.50377396900938L : 0.068947572L);
    return out;
}

QStringList ReferenceLabels(int unit)
{
    if (unit == 1)
        return {Translate(QStringLiteral("Kv des Referenzventils:")),
                Translate(QStringLiteral("d [mm] des Referenzventils:")),
                Translate(QStringLiteral("(p1-pv) [bar] im Referenztest:"))};
    return {Translate(QStringLiteral("Cv des Referenzventils:")), Translate(QStringLiteral("d [inch] des Referenzventils:")),
            Translate(QStringLiteral("(p1-pv) [psi] im Referenztest:"))};
}

QString ChooseByLanguage(const QString& german, const QString& english, bool germanDatabase)
{
    // With both texts blank the English one is returned as it stands, blanks included.
    if (!german.trimmed().isEmpty() && (english.trimmed().isEmpty() || germanDatabase)) return german;
    return english;
}

QUrl SafeLinkUrl(const QString& link)
{
    const QString text = link.trimmed().left(255);
    if (text.isEmpty()) return {};
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const bool hasScheme = scheme.match(text).hasMatch();
    // Strict mode refuses malformed text where the tolerant default would try to repair it, so
    // such a link ends as an empty URL.
    const QUrl url(hasScheme ? text : QStringLiteral("https://") + text, QUrl::StrictMode);
    if (!url.isValid()) return {};
    const QString s = url.scheme().toLower();
    if (s == QLatin1String("mailto")) return url;
    if ((s == QLatin1String("http") || s == QLatin1String("https")) && !url.host().isEmpty()) return url;
    return {};
}
