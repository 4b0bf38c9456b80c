#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The word search of the database pages: every blank-separated word must occur in one of the fields, without
// regard to case. Each word's condition is built from its value, so a quote or bracket in a word is searched
// for and never changes the filter.
QStringList SearchWords(const QString& text);
// "(w1 in one of fields) and (w2 in one of fields) ..."; empty without words.
QString WordSearchFilter(const QString& text, const QStringList& fields);

// When a changed search is applied: once the text has rested for the pause, and only when it differs from the
// filter in force. The clock (milliseconds) can be given for tests.
class TWordSearch
{
public:
    static constexpr int cTimerMs = 250, cPauseMs = 600;
    using TClock = std::function<qint64()>;

    explicit TWordSearch(QStringList fields, TClock clock = {});
    void SetText(const QString& text);
    const QString& Filter() const { return FFilter; }
    // What the timer asks: the filter to apply now, or false.
    bool Due(const QString& activeFilter, QString& filter) const;

private:
    qint64 Clock() const;

    QStringList FFields;
    TClock FClock;
    QString FFilter;
    qint64 FChanged = 0;
};
