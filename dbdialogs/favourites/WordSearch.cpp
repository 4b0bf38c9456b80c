/*
 * Turns typed search text into a table filter and holds it back until typing pauses. SetText
 * builds the filter and notes the time; Due, polled with the filter in force, hands it out. Text
 * without words gives an empty filter, which falls due like any other.
 */
#include "dbdialogs/favourites/WordSearch.h"

#include "foundation/tables/TableFilter.h"
#include "foundation/text/StrFunc.h"

#include <QDateTime>

QStringList SearchWords(const QString& text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

QString WordSearchFilter(const QString& text, const QStringList& fields)
{
    QString filter;
    for (const QString& word : SearchWords(text)) {
        const QString pattern = FilterLiteral(TFieldValue(u'%' + word.toUpper() + u'%'));
        QString any;
        for (const QString& field : fields)
            AddToFilter(any, QStringLiteral("UPPER(%1) LIKE %2").arg(FilterFieldName(field), pattern), false);
        AddToFilter(filter, any, true);
    }
    return filter;
}

TWordSearch::TWordSearch(QStringList fields, TClock clock) : FFields(std::move(fields)), FClock(std::move(clock))
{
}

qint64 TWordSearch::Clock() const
{
    return FClock ? FClock() : QDateTime::currentMSecsSinceEpoch();
}

void TWordSearch::SetText(const QString& text)
{
    FChanged = Clock();
    FFilter = WordSearchFilter(text, FFields);
}

bool TWordSearch::Due(const QString& activeFilter, QString& filter) const
{
    // The pause must be exceeded: text set at 1000 ms is due from 1601 ms on.
    if (FFilter == activeFilter || Clock() - FChanged <= cPauseMs) return false;
    filter = FFilter;
    return true;
}
