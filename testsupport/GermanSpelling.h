#pragma once

// Proper German spelling of what the German program shows: the dictionary's keys write "ae", "oe", "ue" and "ss"
// for the umlauts and the sharp s, its German column writes each word as the German word list decided. A word
// that column writes with an umlaut, met plain in a German text, is a text that passed the dictionary by.

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <set>

// Whole words of a text.
inline QStringList WordsOf(const QString& text)
{
    static const QRegularExpression notLetter(QStringLiteral("[^A-Za-z\u00c0-\u00ff]+"));
    return text.split(notLetter, Qt::SkipEmptyParts);
}

// The keys' words the dictionary's German writes with an umlaut or a sharp s.
inline std::set<QString> PlainSpellings(const QString& dictionaryFile)
{
    static const QRegularExpression umlaut(QStringLiteral("[\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df]"));
    std::set<QString> plain;
    QFile f(dictionaryFile);
    if (!f.open(QIODevice::ReadOnly)) return plain;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        if (lines[i].startsWith(u'#') || cells.size() < 2 || cells[1].isEmpty()) continue;
        const QStringList keyWords = WordsOf(QString(cells[0]).remove(u'&'));
        const QStringList shownWords = WordsOf(QString(cells[1]).remove(u'&'));
        if (keyWords.size() != shownWords.size()) continue;
        for (qsizetype w = 0; w < keyWords.size(); ++w)
            if (keyWords[w] != shownWords[w] && shownWords[w].contains(umlaut)) plain.insert(keyWords[w]);
    }
    return plain;
}

// The words of a text that are written plain where the German shown has an umlaut.
inline QStringList PlainWordsIn(const QString& text, const std::set<QString>& plain)
{
    QStringList found;
    for (const QString& w : WordsOf(text))
        if (plain.count(w)) found << w;
    return found;
}
