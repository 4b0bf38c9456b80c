/*
 * Implements the three sets of item names. A setter stores one name and reports it through
 * PropChange, while SetDefaultSet writes FNames directly, so that filling a whole set does not
 * call the handler once per name. PropChange records the class's marker set before it calls the
 * handler, so a handler that reads DefaultSet already sees the marker.
 */
#include "dbdialogs/names/ItemNames.h"

#include <QMetaProperty>

// ---- pipe class

TPipeClassItemNames::TPipeClassItemNames(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ItemNames"));
}

void TPipeClassItemNames::SetName(int index, const QString& value)
{
    if (FNames[index] == value) return;
    FNames[index] = value;
    PropChange();
}

void TPipeClassItemNames::SetDefaultSet(TPipeClassDefaultSet value)
{
    if (value == FDefaultSet) return;
    FDefaultSet = value;
    if (value == pcdfAll) {
        const char* const all[] = {"PipeClass", "DN", "PN", "DiP", "DaP", "TP"};
        for (int i = 0; i < 6; ++i) FNames[i] = QString::fromLatin1(all[i]);
    }
    PropChange();
}

void TPipeClassItemNames::PropChange()
{
    FDefaultSet = pcdfAll;
    if (OnPropChange) OnPropChange(this);
}

// ---- substances

TSubstancesItemNames::TSubstancesItemNames(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ItemNames"));
}

void TSubstancesItemNames::SetName(TName name, const QString& value)
{
    if (FNames[name] == value) return;
    FNames[name] = value;
    PropChange();
}

void TSubstancesItemNames::SetDefaultSet(TSubstancesDefaultSet value)
{
    if (value == FDefaultSet) return;
    FDefaultSet = value;
    if (value == sdfFirstSubstance || value == sdfSecondSubstance) {
        const QString suffix = value == sdfSecondSubstance ? QStringLiteral("2") : QString();
        const QMetaObject& meta = *metaObject();
        for (int i = 0; i < inCount; ++i) {
            // The display phase has no default and keeps the name it has.
            if (i == inDisplayPhase) continue;
            // Properties are numbered in declaration order, and propertyOffset skips the inherited
            // ones: i = 11 gives "Tc", or "Tc2" for the second substance.
            QString base = QString::fromLatin1(meta.property(meta.propertyOffset() + i).name());
            // The second substance's isentropic exponent is "Kappa2", not "Kappa12".
            if (i == inKappa1 && !suffix.isEmpty()) base = QStringLiteral("Kappa");
            FNames[i] = base + suffix;
        }
    }
    PropChange();
}

void TSubstancesItemNames::PropChange()
{
    // SetDefaultSet ends here too, so the same set can be chosen again to refill the names.
    FDefaultSet = sdfIndividuell;
    if (OnPropChange) OnPropChange(this);
}

// ---- material

TMaterialItemNames::TMaterialItemNames(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ItemNames"));
}

void TMaterialItemNames::SetName(int index, const QString& value)
{
    // With dfAll in force, writing "Condition" to the condition changes nothing; another text
    // turns the set into dfNone.
    if (FNames[index] == value) return;
    FNames[index] = value;
    PropChange();
}

void TMaterialItemNames::SetDefaultSet(TMaterialDefaultSet value)
{
    if (value == FDefaultSet) return;
    FDefaultSet = value;
    switch (value) {
    case dfNone:
        for (QString& n : FNames) n.clear();
        break;
    case dfNoPipe:
    case dfAll:
        FNames[0] = QStringLiteral("EN13480No");
        FNames[1] = QStringLiteral("EN13480Name");
        FNames[2] = value == dfAll ? QStringLiteral("Condition") : QString();
        break;
    }
}

void TMaterialItemNames::PropChange()
{
    FDefaultSet = dfNone;
    if (OnPropChange) OnPropChange(this);
}
