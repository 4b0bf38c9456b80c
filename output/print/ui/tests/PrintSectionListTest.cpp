#include "foundation/process/UsefulClasses.h"
#include "output/print/ui/PrintAndExportUi.h"

#include <gtest/gtest.h>

namespace {

// The merge of a stored section list with the window's sections.
TEST(CalcSectionsMerge, KnownSectionsKeepOrderAndMarksNewOnesComeCheckedMissingOnesGo)
{
    struct TCase
    {
        const char* Stored; // "X" checked, " " not, one per line
        QStringList Present;
        const char* Expected;
    };
    const TCase cases[] = {
        {"", {"A", "B"}, "XA\r\nXB\r\n"},
        {" B\r\nXA\r\n", {"A", "B"}, " B\r\nXA\r\n"},
        {" B\r\nXA\r\n", {"A", "N", "B"}, " B\r\nXN\r\nXA\r\n"},
        {"XGone\r\n C\r\n", {"C", "D"}, " C\r\nXD\r\n"},
    };
    for (const TCase& c : cases) {
        TCatCheckList all;
        TCheckList* list = all.List(QStringLiteral("TForm"));
        list->SetAsString(QString::fromLatin1(c.Stored));
        MergeCalcSections(all, QStringLiteral("TForm"), c.Present);
        EXPECT_EQ(all.List(QStringLiteral("TForm"))->AsString(), QString::fromLatin1(c.Expected)) << c.Stored;
    }
}

} // namespace
