/*
 * Holds the component table of the gas mixture editor and the arithmetic on its values. The
 * component index ties everything together: captions, limits, GERG flags, formulas, molar masses
 * and the entries of TAGAValues share one order. AGAConvert and AGANormalize rewrite the caller's
 * array in place, while AGACheckValues works on a copy and returns the first message that applies.
 */
#include "dbdialogs/gasmix/AGAConcentrationRules.h"

#include "fluids/uExtSubstances.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"

#include <cmath>

// The tables are joined by index alone, so a table of another length must stop the build.
static_assert(cGasComponentsCaptions.size() == cAGAComponentCount && cGasLimits.size() == cAGAComponentCount &&
              cGasNotInGERG.size() == cAGAComponentCount);

const std::array<TAGAComponent, cAGAComponentCount>& AGAComponents()
{
    // Names and AGA8 limits are the program's gas tables; formulas and molar masses (kg/kmol) are the editor's.
    struct TOwn
    {
        const char* Formula;
        Extended MolarMass;
    };
    // Same order as cGasComponentsCaptions. C4H10 and C5H12 occur twice, so a formula does not
    // identify a component; the index does.
    static const std::array<TOwn, cAGAComponentCount> own = {{
        {"CH4", 16.043L},   {"N2", 28.013L},    {"CO2", 44.01L},    {"C2H6", 30.069L}, {"C3H8", 44.096L},
        {"C4H10", 58.122L}, {"C4H10", 58.122L}, {"C5H12", 72.149L}, {"C5H12", 72.149L}, {"C6H14", 86.177L},
        {"C7H16", 100.2L},  {"C8H18", 114.23L}, {"C9H20", 128.26L}, {"C10H22", 142.28L}, {"H2", 2.0159L},
        {"O2", 31.999L},    {"CO", 28.01L},     {"H2O", 18.015L},   {"H2S", 34.081L},  {"He", 4.0026L},
        {"Ar", 39.948L},
    }};
    // Built once, on the first call; the returned reference stays valid until the program ends.
    static const std::array<TAGAComponent, cAGAComponentCount> components = [] {
        std::array<TAGAComponent, cAGAComponentCount> c{};
        for (std::size_t i = 0; i < c.size(); ++i)
            c[i] = {cGasComponentsCaptions[i], own[i].Formula, own[i].MolarMass, cGasLimits[i]};
        return c;
    }();
    return components;
}

QString AGAComponentLabel(int index)
{
    const TAGAComponent& c = AGAComponents().at(std::size_t(index));
    return Translate(QString::fromLatin1(c.Label)) + QStringLiteral(" - ") + QString::fromLatin1(c.Formula);
}

bool AGAOutsideGERG(int index)
{
    return cGasNotInGERG.at(std::size_t(index));
}

Extended AGARound10(Extended value)
{
    return std::round(value * 1e10L) / 1e10L;
}

Extended AGASum(const TAGAValues& values)
{
    Extended sum = 0;
    for (Extended v : values) sum += v;
    return sum;
}

void AGAConvert(TAGAValues& values, bool toMole)
{
    const Extended sum = AGASum(values);
    // An empty mixture stays as it is; this also keeps the scaling below from dividing by zero.
    if (sum == 0) return;
    TAGAValues w{};
    Extended total = 0;
    for (int i = 0; i < cAGAComponentCount; ++i) {
        const Extended m = AGAComponents()[std::size_t(i)].MolarMass;
        // 50 % CH4 and 50 % N2 in moles weigh 802.15 and 1400.65, together 2202.8; scaled back to
        // the old sum of 100 they become about 36.4 and 63.6 mass percent.
        w[std::size_t(i)] = toMole ? values[std::size_t(i)] / m : values[std::size_t(i)] * m;
        total += w[std::size_t(i)];
    }
    if (total == 0) return;
    for (int i = 0; i < cAGAComponentCount; ++i) values[std::size_t(i)] = AGARound10(w[std::size_t(i)] * (sum / total));
}

void AGANormalize(TAGAValues& values, bool gerg)
{
    // Zeroed before the sum is taken, so the rest fills the gap: CH4 60, N2 20 and H2S 20 leave a
    // sum of 80 and become 75, 25 and 0.
    if (gerg)
        for (int i = 0; i < cAGAComponentCount; ++i)
            if (AGAOutsideGERG(i)) values[std::size_t(i)] = 0;
    const Extended sum = AGASum(values);
    if (sum == 0) return;
    for (Extended& v : values) v = AGARound10(v * 100 / sum);
}

bool AGANameDouble(const TClientDataSet& list, const QString& name, qint64 ownNo)
{
    TClientDataSet all;
    all.CloneCursor(const_cast<TClientDataSet&>(list), true);
    const QString wanted = name.toUpper();
    for (all.First(); !all.Eof(); all.Next()) {
        // A mixture stored again under its own name must not count as its own duplicate.
        if (ownNo >= 0 && all.FieldByName(QStringLiteral("ConcNo"))->AsLargeInt() == ownNo) continue;
        if (all.FieldByName(QStringLiteral("ConcName"))->AsString().toUpper() == wanted) return true;
    }
    return false;
}

QString AGACheckValues(const TAGAValues& values, bool mass, bool aga8, const QString& name, bool nameTaken)
{
    if (nameTaken)
        return MxFormat(Translate(QStringLiteral("Ein Gemisch mit dem Namen '%s' existiert bereits in der Datenbank.")),
                        {name});
    const Extended sum = AGASum(values);
    if (IsAvail(sum) && !Equal(sum, 100, 8))
        return MxFormat(Translate(QStringLiteral("Die Summe der Konzentrationen muss 100%% sein, ist aber %n%%.")),
                        {double(sum)});
    if (!aga8) return QString();
    TAGAValues mole = values;
    // The AGA8 limits are mole percent, so mass values are converted first, in a copy that leaves
    // the caller's values alone. A share equal to its limit passes.
    if (mass) AGAConvert(mole, true);
    for (int i = 0; i < cAGAComponentCount; ++i) {
        const Extended limit = AGAComponents()[std::size_t(i)].AGA8Limit;
        if (mole[std::size_t(i)] > limit)
            return MxFormat(
                Translate(QStringLiteral("Der molare Anteil von %s darf hoechstens %n%% sein, ist aber %n%%.")),
                {AGAItemName(static_cast<tAGAItems>(i)), double(limit), double(mole[std::size_t(i)])});
    }
    return QString();
}
