/*
 * Keeps the design of every chart series in one constant table and turns a calculated
 * tPQCharacteristics grid into chart points, labels and on/off switches. FillPQSeries sets the
 * switches from the settings, lets FillPoint add each usable grid point, then settles the switches
 * that depend on the whole grid and adds the operating points. FillPoint divides most values by
 * the grid's extrema so that quantities of different units share one chart, so the grid and its
 * extrema must be calculated first. The remaining functions keep no state: they look up series and
 * hint names, and work out status icons, limits, key steps and the control range for the ruler.
 */
#include "charts/characteristics/PQChartSeries.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"

#include <Qt>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Charts {

namespace {

// Colours are written as 0xRRGGBB, red in the high byte, and so are the literals used directly in
// the table.
constexpr std::uint32_t cMaroon = 0x800000, cGreen = 0x008000, cLime = 0x00FF00, cBlue = 0x0000FF,
                        cRed = 0xFF0000, cAqua = 0x00FFFF, cBlack = 0x000000, cBand = 0xFFEAEA,
                        cChokedBand = 0xFFBFBF;

// Builds a line series, opaque and with a legend entry. A linked value of 0 or more is the number
// of another series; FillPQSeries adds points to that one and none to the linked series.
constexpr tPQSeriesDef L(const char* n, tPQChart c, const char* t, std::uint32_t col, int w = 1, bool dot = false,
                         bool active = true, tPQAxis axis = paLeft, int linked = -1)
{
    return {n, c, skLine, t, col, w, dot, 0, true, axis, active, linked};
}
// Builds an area series for a state band. It has no link, and its points come from tFill::Band, or
// from a plain Add in one case of psMechDamage.
constexpr tPQSeriesDef A(const char* n, tPQChart c, const char* t, std::uint32_t col, int transparency,
                         bool legend = true, bool active = true)
{
    return {n, c, skArea, t, col, 1, false, transparency, legend, paTop, active, -1};
}
// Builds a series of operating-point marks. They share one caption and are active by design, so
// just chart, colour, legend and link differ.
constexpr tPQSeriesDef P(const char* n, tPQChart c, std::uint32_t col, bool legend, int linked = -1)
{
    return {n, c, skPoints, "Arbeitspunkte", col, 1, false, 0, legend, paTop, true, linked};
}

// A row's position is its series number: the code indexes this table and the Points and Active of
// the content with the same tPQSeries value. Inserting or moving a row therefore needs the same
// change in the enum. The order within a chart also fixes the numbers used in cHintItems.
const std::array<tPQSeriesDef, psSeriesCount> cTable = {{
    A("SeriesVDynWarning", pcStaticPressure, "Stroemungszustand", cBand, 70, false),
    L("SeriesDQOverQ", pcStaticPressure, "dq/dh", cMaroon, 1, true),
    L("Seriesdq2dhoverq", pcStaticPressure, "dq^2/dh", cMaroon, 1, true, false),
    L("SeriesVDynoverQ", pcStaticPressure, "vDyn", 0x8080FF, 1, true),
    L("Seriest2overq", pcStaticPressure, "t2", 0xFF8040, 1, true),
    L("SeriesT1OverQ", pcStaticPressure, "t1", 0xFF8040, 1, true),
    L("SeriesPv2OverQ", pcStaticPressure, "pv2", cGreen, 1, false, false),
    L("SeriesPv1OverQ", pcStaticPressure, "pv1", cGreen),
    L("SeriesP2ResOverQ", pcStaticPressure, "p2end", cLime, 2, false, false),
    L("SeriesP2overQ", pcStaticPressure, "p2", cGreen, 2),
    L("SeriesP1overQ", pcStaticPressure, "p1", cGreen, 2),
    L("SeriesPOverQ", pcStaticPressure, "P", 0x804040, 2, true),
    P("SeriesOPoints1", pcStaticPressure, cRed, false),

    A("SeriesHighMach", pcDynamicPressure, "Erhoehte Geschwindigkeit", cBand, 90),
    A("SeriesMechDamage", pcDynamicPressure, "Stroemungszustand", cBand, 70),
    L("Seriesdp1dhOverH", pcDynamicPressure, "dp1/dh", cMaroon, 1, true),
    L("Seriesdp2dhOverH", pcDynamicPressure, "dp2/dh", cMaroon, 1, true),
    L("SeriesddpdhOverH", pcDynamicPressure, "ddp/dh", cMaroon, 1, true),
    L("SeriesPv2OverH", pcDynamicPressure, "pv2", cGreen, 1, false, false),
    L("SeriesPv1OverH", pcDynamicPressure, "pv1", cGreen),
    L("SeriesP2overH", pcDynamicPressure, "p2", cGreen, 2),
    L("SeriesP1OverH", pcDynamicPressure, "p1", cGreen, 2),
    L("SeriesMaOverH", pcDynamicPressure, "Ma", 0xFF8000),
    L("SeriesX2overH", pcDynamicPressure, "x2", cBlue, 1, true),
    L("SeriesX1overH", pcDynamicPressure, "x1", 0x0080C0, 1, true),
    L("SeriesU2overH", pcDynamicPressure, "u2", cRed, 1, true),
    L("SeriesU1overH", pcDynamicPressure, "u1", 0xFF8000, 1, true),
    L("SeriesLAoverH", pcDynamicPressure, "LpAa", 0x0080FF, 2, false, true, paRight),
    P("SeriesOPoints2", pcDynamicPressure, cRed, true, psOPointsMaster),

    A("SeriesPartCavi", pcModifiers, "Partielle Kavitation", cBand, 90),
    A("SeriesChoked", pcModifiers, "Durchflussbegrenzung", cChokedBand, 80),
    A("SeriesCavDamage", pcModifiers, "Kavitation, Beschaedigung", cBand, 70),
    L("SeriesFdOverH", pcModifiers, "fd", cRed),
    L("SeriesXToverH", pcModifiers, "xT", 0xFF8040),
    L("SeriesFkoverH", pcModifiers, "fk", 0xFF8040, 1, true),
    L("SeriesZYoverH", pcModifiers, "xFz", cLime),
    L("SeriesSigmaMrOverH", pcModifiers, "xmr", cGreen),
    L("SeriesKcOverH", pcModifiers, "Kc", 0x800040),
    L("SeriesKcStarOverH", pcModifiers, "Kc*", 0x800040),
    L("SeriesFL2overH", pcModifiers, "FL^2", cBlack, 1, true),
    L("SeriesFL2StarOverH", pcModifiers, "FL^2*", cBlack, 1, true),
    L("SeriesXoverH", pcModifiers, "x", cLime, 2),
    L("SeriesCfcOverH", pcModifiers, "cF", cAqua, 1, true),
    L("SeriesLaResOverH", pcModifiers, "LaRes", cAqua, 1, false, true, paRight),
    L("SeriesLaTotOverH", pcModifiers, "LaTot", cAqua, 2, false, true, paRight),
    L("SeriesLpAaOverH", pcModifiers, "LpAa", 0x0080FF, 2, false, true, paRight, psLAoverH),
    P("SeriesOPoints4", pcModifiers, cRed, true, psOPointsMaster),

    A("SeriesPartCavi2", pcCharacteristics, "Partielle Kavitation", cBand, 90, true, false),
    A("SeriesChoked2", pcCharacteristics, "Durchflussbegrenzung", cChokedBand, 80, true, false),
    A("SeriesCavDamage2", pcCharacteristics, "Kavitation, Beschaedigung", cChokedBand, 70, true, false),
    L("SeriesDQoverH", pcCharacteristics, "dq/dh", cMaroon, 1, true),
    L("Seriesdq2dhoverh", pcCharacteristics, "dq^2/dh", cMaroon, 1, true),
    L("SeriesSOverH", pcCharacteristics, "s", cBlue, 1, true, false),
    L("SeriesQmOverH", pcCharacteristics, "q", 0xFF8000, 2),
    L("SeriesQm2OverH", pcCharacteristics, "q^2", 0xFF8000, 2, false, false),
    L("SeriesKvOverH", pcCharacteristics, "Kv", cRed, 2),
    L("SeriesLpAa", pcCharacteristics, "LpAa", 0x0080FF, 2, false, false, paRight, psLAoverH),
    P("SeriesOPointsMaster", pcCharacteristics, 0xFF8000, true),
}};

// The hint items: chart, number in the chart, item name of operating point 1.
struct tHintItem
{
    tPQChart Chart;
    // Counts all series of the chart from 0, bands included, as PQSeriesIndexInChart does. In
    // pcDynamicPressure the two bands take 0 and 1, so dp1/dh is 2.
    int Index;
    const char* Name;
};
// Bands, operating-point marks and the "s" line have no entry here, so they yield an empty name.
// Both q and q^2 lead to the item Qm.
const tHintItem cHintItems[] = {
    {pcStaticPressure, 1, "DQDH"}, {pcStaticPressure, 2, "dq2dh"}, {pcStaticPressure, 3, "VdynX"},
    {pcStaticPressure, 4, "t2"}, {pcStaticPressure, 5, "T1"}, {pcStaticPressure, 6, "pv2"},
    {pcStaticPressure, 7, "Pv1"}, {pcStaticPressure, 8, "p2Res"}, {pcStaticPressure, 9, "p2"},
    {pcStaticPressure, 10, "P1"}, {pcStaticPressure, 11, "PVer"},
    {pcDynamicPressure, 2, "dp1dh"}, {pcDynamicPressure, 3, "dp2dh"}, {pcDynamicPressure, 4, "ddpdh"},
    {pcDynamicPressure, 5, "pv2"}, {pcDynamicPressure, 6, "Pv1"}, {pcDynamicPressure, 7, "p2"},
    {pcDynamicPressure, 8, "P1"}, {pcDynamicPressure, 9, "MaDN"}, {pcDynamicPressure, 10, "xFG"},
    {pcDynamicPressure, 11, "xFG1"}, {pcDynamicPressure, 12, "u2"}, {pcDynamicPressure, 13, "u"},
    {pcDynamicPressure, 14, "LpAa"},
    {pcModifiers, 3, "fd"}, {pcModifiers, 4, "xt"}, {pcModifiers, 5, "Fk"}, {pcModifiers, 6, "zy"},
    {pcModifiers, 7, "SigmaP"}, {pcModifiers, 8, "Kc"}, {pcModifiers, 9, "KcStar"}, {pcModifiers, 10, "fl2"},
    {pcModifiers, 11, "FlStar"}, {pcModifiers, 12, "x"}, {pcModifiers, 13, "cf2"}, {pcModifiers, 14, "LARes"},
    {pcModifiers, 15, "LaTot"}, {pcModifiers, 16, "LpAa"},
    {pcCharacteristics, 3, "DQDH"}, {pcCharacteristics, 4, "dq2dh"}, {pcCharacteristics, 6, "Qm"},
    {pcCharacteristics, 7, "Qm"}, {pcCharacteristics, 8, "kv"}, {pcCharacteristics, 9, "LpAa"},
};

bool Has(Extended v) { return HasValue(v); }
// A ratio to a maximum, not available for a maximum of 0 or none.
Extended Rel(Extended v, Extended max) { return Has(v) && Has(max) && max != 0 ? v / max : NA; }

// Appends points to the content it refers to; that content must outlive it.
struct tFill
{
    tPQSeriesContent& Out;
    void Add(tPQSeries s, Extended x, Extended y)
    {
        // A point with a missing coordinate is left out altogether, so series of one chart can
        // differ in their number of points.
        if (Has(x) && Has(y)) Out.Points[s].append(QPointF(double(x), double(y)));
    }
    // A band point: the value where the state holds, else just below the visible range.
    void Band(tPQSeries s, Extended x, bool holds, Extended y) { Add(s, x, holds && Has(y) ? y : -0.1L); }
};

// Adds one grid point to the series. The caller has already made sure that the point is valid and
// that its flow, Kv, p1 and p2 hold values.
void FillPoint(const tPQCharacteristics& c, const tPQShowSettings& s, const tAStrokePos& p, tFill& f)
{
    // The two abscissas: flow as a share of the largest flow, and travel as a fraction, so 50 %
    // becomes 0.5.
    const Extended xq = Rel(p[sfQm], c.MaxQ), xh = p[sfH] / 100;
    const int state = p.FlowState;
    const bool partCav = state == fsPartialCavitation, cavDamage = state == fsMechDamage;
    // Takes in every state from fsPartialCavitation upwards except the two that have bands of
    // their own, so it relies on the numeric order of the flow states.
    const bool choked = state >= fsPartialCavitation && !partCav && !cavDamage;
    const bool liquidLike = s.Liquid() || s.TwoPhase();

    f.Add(psVDynoverQ, xq, p.vDynX);
    // The gain counts as poor below a vDynX of 0.23, or anywhere in the top tenth of the flow when
    // fQ1TooHigh is set.
    const bool poorGain = (Has(p.vDynX) && p.vDynX < 0.23L) || (Has(xq) && xq >= 0.9L && c.fQ1TooHigh);
    f.Band(psVDynWarning, xq, poorGain, p.vDynX);

    // Temperatures are compared on the absolute scale, which keeps the ratio meaningful at 0 °C
    // and below: 20 °C against a maximum of 100 °C gives 293.15 / 373.15, about 0.79.
    const Extended tMax = std::max(c.MaxT1, c.MaxT2) + 273.15L;
    if (Has(p[sfT1])) f.Add(psT1OverQ, xq, (p[sfT1] + 273.15L) / tMax);
    if (Has(p[sfT2])) f.Add(pst2overq, xq, (p[sfT2] + 273.15L) / tMax);

    // All pressures, vapour pressures included, are divided by the same MaxP1, so the curves can
    // be compared with each other in the chart.
    f.Add(psP1overQ, xq, Rel(p[sfP1], c.MaxP1));
    f.Add(psP2overQ, xq, Rel(p[sfP2], c.MaxP1));
    f.Add(psP2ResOverQ, xq, Rel(p[sfP2Res], c.MaxP1));

    const Extended kvRel = Rel(p[sfKv], c.MaxKv);
    // Each state band is filled twice: up to the x curve in the modifiers chart and up to the
    // relative Kv in the characteristics chart.
    f.Band(psChoked, xh, choked, p[sfX]);
    f.Band(psChoked2, xh, choked, kvRel);
    f.Band(psCavDamage, xh, cavDamage, p[sfX]);
    f.Band(psCavDamage2, xh, cavDamage, kvRel);
    f.Band(psPartCavi, xh, partCav, p[sfX]);
    f.Band(psPartCavi2, xh, partCav, kvRel);

    f.Add(psKvOverH, xh, kvRel);
    f.Add(psQmOverH, xh, xq);
    if (Has(xq)) f.Add(psQm2OverH, xh, xq * xq);
    f.Add(psP1OverH, xh, Rel(p[sfP1], c.MaxP1));
    f.Add(psP2overH, xh, Rel(p[sfP2], c.MaxP1));

    f.Add(psFL2overH, xh, p[sfFl2]);
    f.Add(psFL2StarOverH, xh, p[sfFlStar]);
    f.Add(psXoverH, xh, p[sfX]);
    f.Add(psLAoverH, xh, p[sfLA]);
    f.Add(psLaResOverH, xh, p[sfLaRes]);
    f.Add(psLaTotOverH, xh, p[sfLaTot]);
    f.Add(psFdOverH, xh, p[sfFd]);
    f.Add(psCfcOverH, xh, Rel(p[sfCf2], c.MaxCf2));
    f.Add(psX1overH, xh, Rel(p[sfXFG1], c.MaxX2));
    // One grid point with FL^2* more than 1 % above FL^2 is enough to set this for the whole
    // chart: with 0.80 the threshold is 0.808. FillPQSeries reads it after the loop to pick the
    // starred or the plain curves.
    if (Has(p[sfFl2]) && Has(p[sfFlStar]) && p[sfFlStar] > 1.01L * p[sfFl2]) f.Out.Starred = true;

    const Extended u1 = p[sfU1], u2 = p[sfU2], cf2 = p[sfCf2], ma = p[sfMa];
    if (liquidLike) {
        if (state == fsFlashing) f.Out.Flashing = true;
        // Flow type 4 marks the band at u1 whatever MechDamage says, and a missing u1 adds no
        // point at all.
        if (p.FlowType == 4) {
            f.Add(psMechDamage, xh, Rel(u1, c.MaxU2));
        } else if (p.MechDamage) {
            Extended v = u2;
            // Once u1 exceeds its limit the band follows u1, except where cf2 is known, the state
            // is not flashing and u2 is above cf2 or missing; then it stays at u2.
            if (Has(u1) && Has(s.MaxUMD1) && u1 > s.MaxUMD1)
                v = (state == fsFlashing || !Has(cf2) || (Has(u2) && u2 <= cf2)) ? u1 : u2;
            f.Band(psMechDamage, xh, true, Rel(v, c.MaxU2));
        } else {
            f.Band(psMechDamage, xh, false, 0);
        }
        f.Add(psPv1OverQ, xq, Rel(p[sfPv1], c.MaxP1));
        f.Add(psPv1OverH, xh, Rel(p[sfPv1], c.MaxP1));
        f.Add(psPv2OverQ, xq, Rel(p[sfPv2], c.MaxP1));
        f.Add(psPv2OverH, xh, Rel(p[sfPv2], c.MaxP1));
        f.Add(psZYoverH, xh, p[sfZy]);
        // The curve shows the reciprocal of the stored value, hence the extra test for 0.
        if (Has(p[sfSigmaP]) && p[sfSigmaP] != 0) f.Add(psSigmaMrOverH, xh, 1 / p[sfSigmaP]);
        f.Add(psKcOverH, xh, p[sfKc]);
        f.Add(psKcStarOverH, xh, p[sfKcStar]);
        if (Has(p[sfKc]) && Has(p[sfKcStar]) && p[sfKcStar] > 1.05L * p[sfKc]) f.Out.Starred = true;
        f.Add(psU1overH, xh, Rel(u1, c.MaxU2));
        f.Add(psU2overH, xh, Rel(u2, c.MaxU2));
        f.Add(psX2overH, xh, Rel(p[sfXFG], c.MaxX2));
        f.Add(psMaOverH, xh, Rel(ma, c.MaxMa));
        if (Has(ma) && Has(u2) && Has(cf2)) {
            // With cf2 = 400 and a permitted 300 the limit is 280, as 0.7 * 400 is the smaller;
            // without a permitted value it is 200. The other branch falls back to 0.7 instead of
            // 0.5.
            const Extended limit = Has(s.PermittedU2) ? std::min(s.PermittedU2, 0.7L * cf2) : 0.5L * cf2;
            f.Band(psHighMach, xh, u2 > limit, Rel(u2, c.MaxU2));
        }
    } else {
        // Here the bands follow the relative Ma, because FillPQSeries shows the Ma curve for these
        // media and hides u1 and u2.
        f.Band(psMechDamage, xh, p.MechDamage, Rel(ma, c.MaxMa));
        if (Has(p[sfPv1])) {
            f.Add(psPv1OverQ, xq, Rel(p[sfPv1], c.MaxP1));
            f.Add(psPv1OverH, xh, Rel(p[sfPv1], c.MaxP1));
            // A single grid point with p1 above pv1 switches both pv1 curves on. This overrides
            // the value FillPQSeries set before its loop, so those assignments must stay ahead of
            // it.
            if (p[sfP1] > p[sfPv1]) f.Out.Active[psPv1OverQ] = f.Out.Active[psPv1OverH] = true;
        }
        f.Add(psPv2OverQ, xq, Rel(p[sfPv2], c.MaxP1));
        f.Add(psPv2OverH, xh, Rel(p[sfPv2], c.MaxP1));
        f.Add(psMaOverH, xh, Rel(ma, c.MaxMa));
        if (Has(ma) && Has(u2) && Has(cf2)) {
            const Extended limit = Has(s.PermittedU2) ? std::min(s.PermittedU2, 0.7L * cf2) : 0.7L * cf2;
            f.Band(psHighMach, xh, u2 > limit, Rel(ma, c.MaxMa));
        }
    }
    if (!liquidLike) {
        f.Add(psXToverH, xh, p[sfXt]);
        f.Add(psFkoverH, xh, p[sfFk]);
    }
    f.Add(psPOverQ, xq, Rel(p[sfPLoss], c.MaxPloss));
    if (Has(p[sfDqdh]) && Has(c.MaxDQDH) && c.MaxDQDH != 0) {
        f.Add(psDQOverQ, xq, p[sfDqdh] / c.MaxDQDH);
        f.Add(psDQoverH, xh, p[sfDqdh] / c.MaxDQDH);
    }
    if (Has(p[sfDq2dh]) && Has(c.MaxDQ2DH) && c.MaxDQ2DH != 0) {
        f.Add(psdq2dhoverh, xh, p[sfDq2dh] / c.MaxDQ2DH);
        f.Add(psdq2dhoverq, xq, p[sfDq2dh] / c.MaxDQ2DH);
    }
    f.Add(psdp1dhOverH, xh, Rel(p[sfDp1dh], c.Maxdp1dh));
    f.Add(psdp2dhOverH, xh, Rel(p[sfDp2dh], c.Maxdp2dh));
    f.Add(psddpdhOverH, xh, Rel(p[sfDdpdh], c.Maxddpdh));
}

} // namespace

const std::array<tPQSeriesDef, psSeriesCount>& PQSeriesTable() { return cTable; }

// Counts the earlier rows of the same chart, so the first series of each chart gets 0. s must be
// the number of a series in the table.
int PQSeriesIndexInChart(tPQSeries s)
{
    int n = 0;
    for (int i = 0; i < s; ++i)
        if (cTable[i].Chart == cTable[s].Chart) ++n;
    return n;
}

// The reverse of PQSeriesIndexInChart; -1 when the chart has no series with that number.
int PQSeriesAt(tPQChart chart, int index)
{
    int n = 0;
    for (int i = 0; i < psSeriesCount; ++i)
        if (cTable[i].Chart == chart && n++ == index) return i;
    return -1;
}

// Expects the number that PQSeriesIndexInChart gives, and returns an empty string for a series
// without a hint item.
QString PQParameterNameOfSeries(tPQChart chart, int index)
{
    for (const tHintItem& h : cHintItems)
        if (h.Chart == chart && h.Index == index) return QLatin1String(h.Name);
    return {};
}

// Two-phase takes precedence, so liquid matters only when twoPhase is false.
QString PQChokedTitle(bool twoPhase, bool liquid)
{
    if (twoPhase) return QStringLiteral("Kavitation / Choked Flow");
    return liquid ? QStringLiteral("Kavitation") : QStringLiteral("Choked Flow!");
}

// Replaces the content of out completely; nothing from an earlier fill survives.
void FillPQSeries(const tPQCharacteristics& c, const tPQShowSettings& s, tPQSeriesContent& out)
{
    out = tPQSeriesContent();
    // Starts from the switches of the table; the lines below override those that depend on the
    // settings or the grid. Series not named there keep their design value.
    for (int i = 0; i < psSeriesCount; ++i) out.Active[i] = cTable[i].ActiveAtDesign;
    const bool liquid = s.Liquid(), twoPhase = s.TwoPhase(), liquidLike = liquid || twoPhase;
    auto& a = out.Active;
    a[psP2ResOverQ] = s.UseResistors;
    a[psLAoverH] = c.MaxLa != NA;
    // These start hidden, but FillPoint still gives them points where it has values, so switching
    // one on needs no new fill.
    for (tPQSeries n : {psLaResOverH, psT1OverQ, pst2overq, psCfcOverH, psDQOverQ, psdq2dhoverq, psX2overH,
                        psX1overH, psFdOverH})
        a[n] = false;
    a[psLaTotOverH] = s.UseResistors && s.ResistorTypeNot0;
    a[psZYoverH] = a[psU1overH] = a[psU2overH] = liquidLike;
    a[psSigmaMrOverH] = liquidLike && s.ValveFromDatabase && s.SigmaPAvailable;
    a[psPv1OverH] = a[psPv1OverQ] = liquidLike || c.fIsP1NearPv;
    // With ControlDP the chart shows q^2 and its derivative in place of q and dq/dh.
    a[psDQoverH] = a[psQmOverH] = !s.ControlDP;
    a[psdq2dhoverh] = a[psQm2OverH] = s.ControlDP;
    a[psdp1dhOverH] = s.ShowDP1DH;
    a[psdp2dhOverH] = s.ShowDP2DH;
    a[psddpdhOverH] = s.ShowDdPDH;
    a[psVDynWarning] = c.fVDynXTooHigh || c.fQ1TooHigh;
    a[psMaOverH] = !liquidLike;
    a[psXToverH] = !liquid;
    // The fk curve is worth showing only for a known Kappa that differs from 1.4 within the
    // tolerance given to Equal.
    a[psFkoverH] = !liquid && Has(s.Kappa) && !Equal(s.Kappa, 1.4L, 3);

    const tCurveValuesField& grid = c.CurveValuesField();
    tFill f{out};
    for (int i = 0; i < cPositionCount; ++i) {
        const tAStrokePos& p = grid[i];
        // Without these four values a grid point is skipped in all series, bands included.
        if (!p.Valid || !Has(p[sfQm]) || !Has(p[sfP1]) || !Has(p[sfP2]) || !Has(p[sfKv])) continue;
        // A failure at one grid point is noted with its index and the loop goes on. Points that
        // FillPoint had already added for it remain.
        try {
            FillPoint(c, s, p, f);
        } catch (const std::exception& e) {
            out.Errors << QStringLiteral("Error initializing curves. Index: %1, Error: %2")
                              .arg(i)
                              .arg(QString::fromLocal8Bit(e.what()));
        }
    }
    // Must follow the loop, since FillPoint may set Starred at any grid point. For a liquid or
    // two-phase medium exactly one of each pair is shown, otherwise neither.
    a[psFL2StarOverH] = a[psKcStarOverH] = out.Starred && liquidLike;
    a[psFL2overH] = a[psKcOverH] = !out.Starred && liquidLike;

    const std::array<Extended, 3> hAp{c.GetHAp1(), c.GetHAp2(), c.GetHAp3()};
    const std::array<Extended, 3> qAp{c.QmAp1, c.QmAp2, c.QmAp3};
    for (int k = 0; k < 3; ++k) {
        const QString label = QStringLiteral("Ap%1").arg(k + 1);
        // A mark needs a travel and a Kv that the valve reaches on this grid. It sits on the zero
        // line, and point and label are appended together so that their indices match.
        if (Has(hAp[k]) && Has(s.KvAp[k]) && s.KvAp[k] <= c.MaxKv) {
            out.Points[psOPointsMaster].append(QPointF(double(hAp[k] / 100), 0));
            out.Labels[psOPointsMaster] << label;
        }
        // QmAp2 and QmAp3 are plain fields, unlike GetHAp2 and GetHAp3, which turn to NA by
        // themselves, so the number of valid operating points is checked here.
        if (Has(qAp[k]) && (k == 0 || c.fNoOfValidOps >= k + 1) && Has(Rel(qAp[k], c.MaxQ))) {
            out.Points[psOPoints1].append(QPointF(double(Rel(qAp[k], c.MaxQ)), 0));
            out.Labels[psOPoints1] << label;
        }
    }
}

// Icon3 depends on the flow state alone. For the fourth field mechanical damage comes first, then
// a high velocity, then the flow type.
tPQStatus PQStatusOf(const tPQRulerState& r)
{
    tPQStatus st;
    switch (r.FlowState) {
    case fsNormal: st.Icon3 = piCorrection; break;
    case fsPartialCavitation: st.Icon3 = piHint; break;
    case fsStrongCavitation: case fsMaximumCavitation: case fsFlashing: case fsChokedFlow: case fsPartCavSigmaMr:
    case fsMaxCavSigmaMr: st.Icon3 = piWarning; break;
    case fsMechDamage: st.Icon3 = piFatal; break;
    default: break;
    }
    const auto orDefault = [](Extended v, Extended d) { return Has(v) ? v : d; };
    const auto cf2Rounded = [&r]() { return Has(r.cf2) ? RoundSignificant(r.cf2, 2) : Extended(NA); };
    // Finds the velocity limit to report with the damage: a limit from the settings where one is
    // given, else a fixed default. It stays NA when no case applies.
    if (r.MechDamage) {
        Extended l = NA;
        if (r.Phase == 0) {
            switch (r.FlowState) {
            case 0: case fsNormal: l = orDefault(r.uMaxNoCav, 8); break;
            case fsPartialCavitation: case fsPartCavSigmaMr: l = orDefault(r.uMaxPartCav, 5); break;
            case fsStrongCavitation: case fsMaximumCavitation: case fsMechDamage: case fsMaxCavSigmaMr:
                l = orDefault(r.uMaxCav, 3);
                break;
            case fsFlashing:
                // A setting of 60 is treated like no setting: cf2 rounded to two significant
                // digits then serves as the limit, and 60 only if cf2 is missing too.
                if (Has(r.uMaxFlashing) && r.uMaxFlashing != 60)
                    l = r.uMaxFlashing;
                else
                    l = Has(r.cf2) ? cf2Rounded() : Extended(60);
                // A limit above the actual u2 would not explain the damage, so the stricter one is
                // taken: with cf2 = 123 the limit is 120, and at u2 = 80 it drops to uMaxPartCav
                // or 5.
                if (Has(r.u2) && l > r.u2) l = orDefault(r.uMaxPartCav, 5);
                break;
            default: break; // choked: no limit
            }
        } else if (r.Phase == 4 || r.Phase == 5) {
            l = orDefault(r.uMaxFlashing, 60);
        } else {
            l = cf2Rounded();
        }
        st.Kind4 = p4Damage;
        st.Icon4 = piFatal;
        st.Limit = l;
        return st;
    }
    if (!r.FlowTypeInUse) return st;
    st.Kind4 = p4FlowType;
    switch (r.FlowType) {
    case 1: st.Icon4 = piCorrection; break;
    case 2: case 3: st.Icon4 = piHint; break;
    case 4: case 5: st.Icon4 = piFatal; break;
    default: break;
    }
    // In phase 0 the velocity is checked only while flashing. A fatal flow type is kept, as the
    // hint would otherwise replace its icon.
    if (st.Icon4 != piFatal && (r.Phase != 0 || r.FlowState == fsFlashing) && Has(r.cf2) && Has(r.u2)) {
        // With cf2 = 300 and no permitted value the limit is 210, but 150 in phase 0.
        const Extended l = Has(r.PermittedU2) ? std::min(r.PermittedU2, 0.7L * r.cf2)
                                              : (r.Phase != 0 ? 0.7L : 0.5L) * r.cf2;
        if (r.u2 > l) {
            st.Kind4 = p4HighVelocity;
            st.Icon4 = piHint;
            st.Limit = l;
        }
    }
    return st;
}

// Returns the new travel in percent, or NA for a key that does not concern the ruler. Key 0,
// Return, Enter and the page keys leave h as it is apart from the range check at the end.
Extended PQRulerAfterKey(int key, Extended h, bool shift, bool ctrl, Extended axisWidth)
{
    switch (key) {
    case 0: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_End: case Qt::Key_Home: case Qt::Key_Left: case Qt::Key_Right: break;
    default: return NA;
    }
    // Shift forces a step of 1 %, otherwise axisWidth is used if positive. Ctrl divides either by
    // ten, so both together give 0.1 %.
    Extended step = shift ? 1 : (axisWidth > 0 ? axisWidth : 1);
    if (ctrl) step /= 10;
    if (key == Qt::Key_End) h = 100;
    else if (key == Qt::Key_Home) h = 0;
    else if (key == Qt::Key_Left) h -= step;
    else if (key == Qt::Key_Right) h += step;
    // Wraps to the opposite end and drops the overshoot: 99.5 plus 1 gives 0, and a step left from
    // 0 gives 100. Exactly 0 and 100 are kept.
    if (h < 0) h = 100;
    else if (h > 100) h = 0;
    return h;
}

// Finds a gain band whose upper end is ratio times its lower end, then the travel and flow range
// around index that stays within it. An index outside the grid returns the result untouched.
tPQControlRange PQControlRange(const tPQCharacteristics& c, int index, Extended rulerGain, Extended ratio)
{
    tPQControlRange r;
    if (index < 0 || index >= cPositionCount) return r;
    const Extended g = c.MaxDQDH, root = ratio > 0 ? Radi(ratio) : Extended(NA);
    if (Has(g) && Has(rulerGain) && ratio > 0) {
        // The band is centred on the ruler's gain unless it would reach past the largest gain;
        // then it is moved down to end there. For ratio 4, root 2 and a ruler gain of 3, a maximum
        // of 10 gives 1.5 to 6, while a maximum of 5 gives 1.25 to 5.
        if (g < root * rulerGain) {
            r.GainLow = g / ratio;
            r.GainHigh = g;
        } else {
            r.GainLow = rulerGain / root;
            r.GainHigh = rulerGain * root;
        }
    }
    c.RangeInGainBand(index, r.GainLow, r.GainHigh, r.HLow, r.HHigh, r.QLow, r.QHigh);
    return r;
}

} // namespace Charts
