/*
 * Supplies the fixed look and behaviour of a number field's state icons and chooses the trouble
 * icon's picture for a message type.
 */
#include "calc/items/CalcInfoIcons.h"

const std::array<TIconText, cCalcInfoIconCount>& IconTextTable()
{
    // Rows have to stand in the order of TCalcInfoIcon, because IconText uses the icon as index.
    // Image ranges must not overlap: the trouble icon has 6 pictures from 6 on, so they end at 11
    // and the next row starts at 12.
    static const std::array<TIconText, cCalcInfoIconCount> table = {{
        {1, 0, QStringLiteral("Note"), QStringLiteral("Notiz bearbeiten"), true, true, iiaLeft},
        {1, 1, QStringLiteral("LookOverwritten"), QStringLiteral("Ueberschriebenen Wert wiederherstellen"), true,
         false, iiaLeft},
        {1, 2, QStringLiteral("LookedUp"), QStringLiteral("Nachgeschlagen/Default"), true, false, iiaLeft},
        {1, 3, QStringLiteral("CalcOverwritten"), QStringLiteral("Ueberschriebenen Wert wiederherstellen"), true,
         false, iiaLeft},
        {1, 4, QStringLiteral("Calculated"), QString(), true, true, iiaLeft},
        {1, 5, QStringLiteral("NotDefaultUnit"), QStringLiteral("Einheit geaendert"), true, true, iiaLeft},
        {6, 6, QStringLiteral("TroubleMaker"), QStringLiteral("Fehlerliste anzeigen"), true, true, iiaLeft},
        {1, 12, QStringLiteral("Value"), QStringLiteral("Werteauswahl"), true, true, iiaLeftOfUnitButton},
    }};
    return table;
}

TTroubleIcon TroubleIconOf(tCalcMessageType type)
{
    switch (type) {
    case cmFatalWarning:
        return tiFatalWarning;
    case cmMissingParameter:
        return tiMissingParameter;
    case cmWarning:
        return tiWarning;
    case cmHint:
        return tiHint;
    case cmCorrect:
        return tiCorrect;
    // Message types not listed above show the error picture.
    default:
        return tiError;
    }
}
