#include "calc/modules/MessageCatalogue.h"

namespace {

// Type numbers of the catalogue: 0 calculation error, 1 out of bounds, 2 fatal warning, 3 missing parameter,
// 4 warning, 5 hint, 6 correction.
const TCatalogueMessage cStandardRows[] = {
    {cMsgMissingValue, QStringLiteral("D"), 0, QStringLiteral("§0 fehlt: bitte einen Wert eingeben"), 3, -1},
    {cMsgApproximated, QStringLiteral("D"), 0, QStringLiteral("§0 ist nur ein Naeherungswert"), 5, -1},
    {cMsgNoResult, QStringLiteral("D"), 0, QStringLiteral("§0 konnte nicht berechnet werden"), 0, -1},
    {cMsgUntypicalValue, QStringLiteral("D"), 0, QStringLiteral("§0 weicht vom typischen Wert ab"), 5, -1},
    {cMsgUnknownDataEntry, QStringLiteral("D"), 0,
     QStringLiteral("§0: der Eintrag ist nicht in der Datenbank enthalten"), 4, -1},
    {cMsgOutsideWarningRange, QStringLiteral("D"), 0,
     QStringLiteral("§0 liegt ausserhalb des ueblichen Bereichs von %s bis %s"), 4, -1},
    {cMsgNotAccepted, QStringLiteral("D"), 0,
     QStringLiteral("§0 wurde nicht uebernommen: erlaubt sind Werte von %s bis %s"), 1, -1},
};

IMessageCatalogue* gInstalled = nullptr;

TMemoryMessageCatalogue& StandardCatalogue()
{
    static TMemoryMessageCatalogue catalogue;
    return catalogue;
}

} // namespace

TMemoryMessageCatalogue::TMemoryMessageCatalogue(bool withStandardRows)
{
    if (withStandardRows)
        for (const TCatalogueMessage& row : cStandardRows) Add(row);
}

bool TMemoryMessageCatalogue::Find(int no, TCatalogueMessage& row) const
{
    const auto it = fRows.find(no);
    if (it == fRows.end()) return false;
    row = it->second;
    return true;
}

void TMemoryMessageCatalogue::Add(const TCatalogueMessage& row)
{
    fRows[row.No] = row;
}

IMessageCatalogue& MessageCatalogue()
{
    return gInstalled ? *gInstalled : StandardCatalogue();
}

void SetMessageCatalogue(IMessageCatalogue* catalogue)
{
    gInstalled = catalogue;
}

bool MessageCatalogueInstalled() { return gInstalled != nullptr; }
