/*
 * Serves three fixed tables of English texts and turns a table into the current language entry by
 * entry, in the same order, so that an index into the shown list is also an index into its table.
 */
#include "app/edition/TezTexts.h"

#include "foundation/ui/KelDictionary.h"

const QStringList& TezTrimTypeTexts()
{
    static const QStringList texts{QStringLiteral("Round shape"), QStringLiteral("V-shape (equal%)"),
                                   QStringLiteral("Slot shape (linear)")};
    return texts;
}

const QStringList& TezConstructionTexts()
{
    static const QStringList texts{QStringLiteral("Segmented ball"), QStringLiteral("Segmented seat")};
    return texts;
}

const QStringList& TezOperationModeTexts()
{
    static const QStringList texts{QStringLiteral("Normally open"), QStringLiteral("Normally close"),
                                   QStringLiteral("Stand still")};
    return texts;
}

QStringList TranslatedTezTexts(const QStringList& texts)
{
    // A new list is built, so a copy does not follow a later change of language.
    QStringList out;
    out.reserve(texts.size());
    for (const QString& t : texts) out.push_back(Translate(t));
    return out;
}
