#include "fluids/CDSAGA.h"

#include "fluids/uExtSubstances.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

// The natural-gas mixture list that ships in the program folder's public template folder, started the way
// the program starts the mixture database.

namespace {

QByteArray ReadBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Mole % in the list's component order: methane, nitrogen, carbon dioxide, ethane, propane, n-butane,
// isobutane, n-pentane, isopentane, n-hexane (the others are 0).
struct TMixture
{
    const char* name;
    std::array<double, 10> x;
};

// "Standard": the built-in standard list. The others: the example gases of AGA Report No. 8 (1994),
// Gulf Coast, Amarillo, Ekofisk and High N2.
const TMixture cShipped[] = {
    {"Standard", {96.5, 0.3, 0.6, 1.8, 0.45, 0.1, 0.1, 0.03, 0.05, 0.07}},
    {"Gulf Coast (AGA8)", {96.5222, 0.2595, 0.5956, 1.8186, 0.4596, 0.1007, 0.0977, 0.0324, 0.0473, 0.0664}},
    {"Amarillo (AGA8)", {90.6724, 3.1284, 0.4676, 4.5279, 0.8280, 0.1563, 0.1037, 0.0443, 0.0321, 0.0393}},
    {"Ekofisk (AGA8)", {85.9063, 1.0068, 1.4954, 8.4919, 2.3015, 0.3506, 0.3486, 0.0480, 0.0509, 0}},
    {"High N2 (AGA8)", {81.4410, 13.4650, 0.9850, 3.3000, 0.6050, 0.1040, 0.1000, 0, 0, 0}},
};

TEST(ShippedMixtures, TheStartFindsTheShippedListWithTheStandardAndPipelineGases)
{
    // The program's public template folder holds the list.
    const QString shipped = QFileInfo(GetExeFileName()).absolutePath() + u'/' +
                            QString::fromLatin1(cDefaultFolderTexts[1]) + QStringLiteral("AGA.CDS");
    ASSERT_TRUE(QFileInfo::exists(shipped)) << shipped.toStdString();

    // Started on a copy, so the run writes nothing into the program folder.
    QTemporaryDir root;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, root.path() + QStringLiteral("/system"));
    const QString publicPath = root.path() + u'/' + QString::fromLatin1(cDefaultFolderTexts[1]);
    const QString privatePath = root.path() + QStringLiteral("/private/");
    QDir().mkpath(publicPath);
    QDir().mkpath(privatePath);
    ASSERT_TRUE(QFile::copy(shipped, publicPath + QStringLiteral("AGA.CDS")));
    const QByteArray bytes = ReadBytes(publicPath + QStringLiteral("AGA.CDS"));
    const QString oldPublic = MainOptions().PublicTemplatePath();
    const QString oldPrivate = MainOptions().PrivateTemplatePath();
    MainOptions().SetPublicTemplatePath(publicPath);
    MainOptions().SetPrivateTemplatePath(privatePath);
    TScriptedUiService ui;
    TUiServiceScope scope(ui);

    InitCDSAGA();
    ASSERT_NE(CDSAGA(), nullptr);
    TCDSAGA& db = *CDSAGA();
    EXPECT_FALSE(db.PrivateStored());
    QStringList names;
    for (const TMixture& m : cShipped) names << QString::fromLatin1(m.name);
    EXPECT_EQ(db.ConcentrationList(), names) << "GERG-2004 mode";
    db.SetAGA8(true);
    EXPECT_EQ(db.ConcentrationList(), names) << "every gas lies within the AGA8 limits";
    for (const TMixture& m : cShipped) {
        SCOPED_TRACE(m.name);
        tAGAConcentration c;
        ASSERT_TRUE(db.GetConcentration(QString::fromLatin1(m.name), c));
        EXPECT_EQ(c.CType(), 0);
        double sum = 0;
        for (int i = 0; i < tAGAConcentration::cCount; ++i) {
            const double want = i < 10 ? m.x[std::size_t(i)] / 100 : 0.0;
            EXPECT_NEAR(double(c.GetC(i)), want, 1e-12) << i;
            sum += double(c.GetC(i));
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
    EXPECT_TRUE(ui.MessageCalls().empty());
    DoneCDSAGA();
    EXPECT_EQ(ReadBytes(publicPath + QStringLiteral("AGA.CDS")), bytes) << "loading leaves the list as shipped";

    MainOptions().SetPublicTemplatePath(oldPublic);
    MainOptions().SetPrivateTemplatePath(oldPrivate);
}

} // namespace
