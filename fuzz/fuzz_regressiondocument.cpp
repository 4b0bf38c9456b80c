// The regression document file (".MRE"): the framework's tags and the measured points.
// A file that loads saves, and the saved file loads again with the same points.
// fuzz-links: dbdialogs foundation_tables
#include "calc/modules/MessageCatalogue.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "foundation/tables/FoundationTables.h"
#include "fuzz/FuzzSupport.h"

#include <QSettings>
#include <cstring>

namespace {

TMemoryMessageCatalogue& Catalogue()
{
    static TMemoryMessageCatalogue catalogue;
    return catalogue;
}

bool SameValue(Extended a, Extended b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

bool SamePoints(const TPointSeries& a, const TPointSeries& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!SameValue(a.XValue(i), b.XValue(i)) || !SameValue(a.YValue(i), b.YValue(i)))
            return false;
    return true;
}

// The documents are made once: making one costs far more than reading a file into it, and a read replaces all
// that a file holds (a refused read restores what was there).
TSCMRegression& Document(int which)
{
    static TSCMRegression* docs[2] = {nullptr, nullptr};
    if (!docs[which]) {
        docs[which] = new TSCMRegression;
        docs[which]->SetActive(true);
    }
    return *docs[which];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FuzzScratchFolder() + "/user");
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FuzzScratchFolder() + "/system");
    InitFoundationTables();
    Catalogue().Add({TCMRegression::cMsgTooFewPoints, "D", -1, "Zu wenige Messwerte", 3, -1});
    Catalogue().Add({TCMRegression::cMsgNotPositive, "D", -1, "§1 verlangt Werte von §2 ueber 0", 0, -1});
    SetMessageCatalogue(&Catalogue());
    Document(0);
    Document(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = FuzzScratchFile(QStringLiteral("input.MRE"), FuzzBytes(data, size));
    TSCMRegression& doc = Document(0);
    if (!doc.ReadFromFile(path, true))
        return 0;
    const QString again = FuzzScratchFolder() + QStringLiteral("/again.MRE");
    if (!doc.SaveToFile(again, true))
        FuzzFault("a document that loads does not save");
    TSCMRegression& second = Document(1);
    if (!second.ReadFromFile(again, true))
        FuzzFault("a saved document does not load");
    if (!SamePoints(doc.GetMeasuredValues(), second.GetMeasuredValues()))
        FuzzFault("the points change on their way through a file");
    return 0;
}
