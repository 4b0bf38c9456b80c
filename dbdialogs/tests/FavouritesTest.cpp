#include "dbdialogs/favourites/Favourites.h"
#include "dbdialogs/favourites/WordSearch.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/tables/ClientDataSet.h"

#include <gtest/gtest.h>

namespace {

// "Benzol" is the user's own entry, "Weg" no longer in the database, any other name a shipped one.
int Lookup(const QString& name)
{
    if (name == QStringLiteral("Benzol")) return 1;
    return name == QStringLiteral("Weg") ? 0 : 2;
}

TFavourites Substances()
{
    return TFavourites(TFavouriteKind::Substance, {}, Lookup);
}

const QStringList cDefaults = {QStringLiteral("Stoffgemisch (GERG)"), QStringLiteral("Pulpe"),
                               QStringLiteral("Erdgas (AGA8)")};

} // namespace

TEST(Favourites, StoredListsReadWithTheirMarks)
{
    TFavourites f = Substances();
    f.Parse(QStringLiteral("Methan\r\nBenzol\r\nWeg"), QStringLiteral("CH4\r\n~\r\nX"),
            QStringLiteral("46000,5\r\n45999.25\r\nkein Datum"));
    ASSERT_EQ(f.Items().size(), 3u);
    EXPECT_EQ(f.LastUsedName(), QStringLiteral("Methan"));
    EXPECT_EQ(f.Items()[0].Formula, QStringLiteral("CH4"));
    EXPECT_DOUBLE_EQ(f.Items()[0].Date, 46000.5);
    EXPECT_TRUE(f.Items()[1].Formula.isEmpty());
    EXPECT_DOUBLE_EQ(f.Items()[1].Date, 45999.25);
    EXPECT_EQ(f.Items()[1].Collector, u'U');
    EXPECT_FALSE(f.Items()[2].Valid);
    EXPECT_DOUBLE_EQ(f.Items()[2].Date, 0);
    // Fewer formula and date lines than names: the rest are empty, nothing is lost or shifted.
    f.Parse(QStringLiteral("A\nB"), QString(), QString());
    EXPECT_EQ(f.NameList(), QStringList({"A", "B"}));
}

TEST(Favourites, CountMissingOrNoNumberIsTwenty)
{
    for (const auto& [text, expected] : std::vector<std::pair<QString, int>>{
             {QString(), 20}, {"abc", 20}, {"7", 7}, {" 12 ", 12}, {"2", 5}, {"99", 50}})
        EXPECT_EQ(TFavourites::ParseCount(text), expected) << text.toStdString();
}

TEST(Favourites, ChosenAgainIsReplacedByTodaysEntry)
{
    TFavourites f = Substances();
    f.Parse(QStringLiteral("Methan\nEthan"), QStringLiteral("CH4\n~"), QStringLiteral("45000\n45001"));
    f.Add(QStringLiteral("METHAN"), QStringLiteral("ch4"), u'F', 46000);
    ASSERT_EQ(f.Items().size(), 2u);
    EXPECT_EQ(f.Sorted().front().Name, QStringLiteral("METHAN"));
    EXPECT_DOUBLE_EQ(f.Sorted().front().Date, 46000);
    EXPECT_EQ(f.NameList().size(), 2);
    f.Add(QString(), QString(), u'F', 46001);
    EXPECT_EQ(f.Items().size(), 2u);
}

TEST(Favourites, MaterialChosenTwiceIsOneEntry)
{
    TFavourites f(TFavouriteKind::Material, {}, {});
    f.Parse(QStringLiteral("  P265GH"), QStringLiteral("1.0425"), QStringLiteral("45000"));
    EXPECT_EQ(f.Items()[0].Name, QStringLiteral("P265GH"));
    f.Add(QStringLiteral("P265GH"), QStringLiteral("1.0425"), u'F', 46000);
    f.Add(QStringLiteral("P265GH"), QStringLiteral("1.0425"), u'F', 46001);
    ASSERT_EQ(f.Items().size(), 1u);
    EXPECT_DOUBLE_EQ(f.Items()[0].Date, 46001);
}

TEST(Favourites, CapKeepsTheMostRecentWithoutCountingDefaults)
{
    TFavourites f = Substances();
    for (int i = 0; i < 25; ++i) f.Add(QStringLiteral("S%1").arg(i), QString(), u'F', 45000 + i);
    f.ShowDefaults(cDefaults, 46000.75);
    QString names, formulas, dates;
    f.Lists(20, names, formulas, dates);
    const QStringList kept = names.split(QStringLiteral("\r\n"));
    ASSERT_EQ(kept.size(), 20);
    EXPECT_EQ(kept.front(), QStringLiteral("S24"));
    EXPECT_EQ(kept.back(), QStringLiteral("S5"));
    EXPECT_EQ(formulas.split(QStringLiteral("\r\n")), QStringList(20, QStringLiteral("~")));
    EXPECT_EQ(dates.split(QStringLiteral("\r\n")).front(), QStringLiteral("45024"));
}

TEST(Favourites, DefaultsGoBelowTodayAndStayWhenSwitchedOff)
{
    TFavourites f = Substances();
    f.Add(QStringLiteral("Pulpe"), QString(), u'F', 45000);
    f.Add(QStringLiteral("Methan"), QString(), u'F', 46000.25); // chosen this morning
    f.Add(QStringLiteral("Ethan"), QString(), u'F', 45999.9);   // yesterday evening
    f.ShowDefaults(cDefaults, 46000.75);
    const std::vector<TFavourite> s = f.Sorted();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].Name, QStringLiteral("Methan"));
    for (int i : {1, 2, 3}) EXPECT_TRUE(s[i].Default) << s[i].Name.toStdString();
    EXPECT_EQ(s[4].Name, QStringLiteral("Ethan"));
    EXPECT_EQ(f.Remove(QStringLiteral("Pulpe")), TFavourites::TRemoved::IsDefault);
    f.HideDefaults();
    EXPECT_EQ(f.Items().size(), 5u);
    for (const TFavourite& x : f.Items()) EXPECT_FALSE(x.Default);
    EXPECT_EQ(f.Remove(QStringLiteral("Pulpe")), TFavourites::TRemoved::Removed);
    EXPECT_FALSE(f.NameList().contains(QStringLiteral("Pulpe")));
    EXPECT_EQ(f.Remove(QStringLiteral("Pulpe")), TFavourites::TRemoved::NotFound);
}

TEST(Favourites, WrittenToTheDialogValuesAndReadBack)
{
    TFavourites f = Substances();
    f.Add(QStringLiteral("Methan"), QStringLiteral("CH4"), u'F', 46000.5);
    f.Add(QStringLiteral("Wasser"), QString(), u'F', 45000);
    f.ShowDefaults(cDefaults, 46000.75);
    TFavouriteOptions o;
    o.Count = 20;
    o.ShowDate = false;
    o.ShowSearch = true;
    o.UseDefaults = false;
    f.Save(o);
    EXPECT_EQ(RegReadStr(QStringLiteral("Dialogs"), QStringLiteral("Property History Names"), {}),
              QStringLiteral("Methan^^Wasser"));
    EXPECT_EQ(RegReadStr(QStringLiteral("Dialogs"), QStringLiteral("Property History Formulas"), {}),
              QStringLiteral("CH4^^~"));
    TFavourites back = Substances();
    back.Load();
    ASSERT_EQ(back.Items().size(), 2u);
    EXPECT_DOUBLE_EQ(back.Items()[0].Date, 46000.5);
    const TFavouriteOptions r = back.LoadOptions();
    EXPECT_EQ(r.Count, 20);
    EXPECT_FALSE(r.ShowDate);
    EXPECT_TRUE(r.ShowSearch);
    EXPECT_FALSE(r.UseDefaults);
}

namespace {

// The names that pass a filter, in table order.
QStringList Passing(const QStringList& rows, const QString& filter)
{
    TClientDataSet t;
    t.AddField(QStringLiteral("MatName"), ftString, 50, TFieldKind::fkData);
    t.AddField(QStringLiteral("MatDinNo"), ftString, 10, TFieldKind::fkData);
    t.CreateDataSet();
    for (const QString& r : rows) {
        const QStringList c = r.split(u'|');
        t.AppendRecord({TFieldValue(c[0]), TFieldValue(c[1])});
    }
    t.SetFilter(filter);
    t.SetFiltered(!filter.isEmpty());
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) out << t.FieldByName(QStringLiteral("MatName"))->AsString();
    return out;
}

} // namespace

TEST(WordSearch, EveryWordInNameOrNumber)
{
    const QStringList rows = {"P235GH|1.0345", "P265GH|1.0425", "X5CrNi18-10|1.4301", "Stahl 'alt'|0.0001",
                              "16Mo3|1.5415"};
    const QStringList both = {"MatName", "MatDinNo"};
    struct TCase
    {
        QString Text;
        QStringList Expected;
    };
    for (const TCase& c : std::vector<TCase>{{"P2  1.04", {"P265GH"}},
                                             {"P235 1.0425", {}},
                                             {"gh", {"P235GH", "P265GH"}},
                                             {"1.4301", {"X5CrNi18-10"}},
                                             {"'alt'", {"Stahl 'alt'"}},
                                             {"') or (1=1", {}},
                                             {"   ", rows.size() == 5 ? QStringList{"P235GH", "P265GH",
                                                                                    "X5CrNi18-10", "Stahl 'alt'",
                                                                                    "16Mo3"}
                                                                     : QStringList{}}})
        EXPECT_EQ(Passing(rows, WordSearchFilter(c.Text, both)), c.Expected) << c.Text.toStdString();
    // Only the name field: two words must both be in the name.
    EXPECT_EQ(Passing({"Methan|x", "Methanol|x", "Ethanol Methyl|x"}, WordSearchFilter("meth OL", {"MatName"})),
              QStringList({"Methanol", "Ethanol Methyl"}));
}

TEST(WordSearch, AppliedAfterThePauseOnlyWhenChanged)
{
    qint64 now = 1000;
    TWordSearch s({QStringLiteral("SubstanceName")}, [&] { return now; });
    s.SetText(QStringLiteral("meth ol"));
    QString filter;
    now += 600;
    EXPECT_FALSE(s.Due(QString(), filter));
    now += 1;
    ASSERT_TRUE(s.Due(QString(), filter));
    EXPECT_EQ(filter, s.Filter());
    EXPECT_FALSE(s.Due(filter, filter));
}
