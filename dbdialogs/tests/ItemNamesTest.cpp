#include "dbdialogs/names/ItemNames.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

namespace {

QStringList Names(const QObject& o)
{
    QStringList out;
    const QMetaObject& m = *o.metaObject();
    for (int i = m.propertyOffset(); i < m.propertyCount(); ++i)
        if (QString::fromLatin1(m.property(i).name()) != QStringLiteral("DefaultSet"))
            out << m.property(i).read(&o).toString();
    return out;
}

} // namespace

TEST(ItemNames, SubstanceSetsFillEveryNameButTheDisplayPhase)
{
    struct TCase
    {
        TSubstancesDefaultSet Set;
        QStringList Expected;
    };
    const QStringList first = {"FluidName", "ExtFluids", "Cf",  "Kappa1", "M",  "Ri",      "My",
                               "Omega",     "Pc",        "RhoC", "RhoN",  "Tc", "Ts",      "Tt",
                               "Zc",        "Zn",        "RhoNRiM", "StandardConditions", "kept", "Formula",
                               "Manufacturer"};
    const QStringList second = {"FluidName2", "ExtFluids2", "Cf2",  "Kappa2", "M2",  "Ri2",      "My2",
                                "Omega2",     "Pc2",        "RhoC2", "RhoN2",  "Tc2", "Ts2",      "Tt2",
                                "Zc2",        "Zn2",        "RhoNRiM2", "StandardConditions2", "kept", "Formula2",
                                "Manufacturer2"};
    for (const TCase& c : {TCase{sdfFirstSubstance, first}, TCase{sdfSecondSubstance, second}}) {
        TSubstancesItemNames n;
        EXPECT_EQ(n.DefaultSet(), sdfIndividuell);
        n.SetDisplayPhase(QStringLiteral("kept"));
        int changes = 0;
        n.OnPropChange = [&](QObject*) { ++changes; };
        n.SetDefaultSet(c.Set);
        EXPECT_EQ(Names(n), c.Expected);
        // Choosing a set marks the names as the component's own again.
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(n.DefaultSet(), sdfIndividuell);
    }
}

TEST(ItemNames, IndividualPipeClassNamesFollowedByTheMarkerSetStay)
{
    TPipeClassItemNames n;
    EXPECT_EQ(n.DefaultSet(), pcdfNone);
    EXPECT_EQ(Names(n), QStringList(6, QString()));
    // As a window gives them: names first, then the set.
    for (const auto& [prop, value] : std::vector<std::pair<const char*, const char*>>{
             {"PipeClass", "PipeClass"}, {"DN", "DN1"}, {"PN", "PN1"}, {"DiP", "DiP1"}, {"DaP", "DaP1"}, {"TP", "TP1"}})
        n.setProperty(prop, QString::fromLatin1(value));
    EXPECT_EQ(n.DefaultSet(), pcdfAll);
    n.setProperty("DefaultSet", QStringLiteral("1"));
    EXPECT_EQ(Names(n), (QStringList{"PipeClass", "DN1", "PN1", "DiP1", "DaP1", "TP1"}));

    TPipeClassItemNames fresh;
    int changes = 0;
    fresh.OnPropChange = [&](QObject*) { ++changes; };
    fresh.SetDefaultSet(pcdfAll);
    EXPECT_EQ(Names(fresh), (QStringList{"PipeClass", "DN", "PN", "DiP", "DaP", "TP"}));
    EXPECT_EQ(changes, 1);
    fresh.SetDN(QStringLiteral("DN"));
    EXPECT_EQ(changes, 1) << "an unchanged name is no change";
}

TEST(ItemNames, MaterialSetsFillWithoutTellingAndANameChangeMarksNone)
{
    struct TCase
    {
        TMaterialDefaultSet Set;
        QStringList Expected;
    };
    TMaterialItemNames n;
    int changes = 0;
    n.OnPropChange = [&](QObject*) { ++changes; };
    for (const TCase& c : {TCase{dfAll, {"EN13480No", "EN13480Name", "Condition"}},
                           TCase{dfNoPipe, {"EN13480No", "EN13480Name", ""}},
                           TCase{dfNone, {"", "", ""}}}) {
        n.SetDefaultSet(c.Set);
        EXPECT_EQ(Names(n), c.Expected) << c.Set;
        EXPECT_EQ(n.DefaultSet(), c.Set);
    }
    EXPECT_EQ(changes, 0);
    n.SetDefaultSet(dfAll);
    n.SetMatName(QStringLiteral("Werkstoff"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(n.DefaultSet(), dfNone);
    EXPECT_EQ(n.MatDINNo(), QStringLiteral("EN13480No"));
}
