#pragma once

// What the four charts of the operating-characteristics window show of one characteristic: the series of
// each chart with their look, which of them are shown, the points from the grid, the operating points, and
// the ruler's status texts and control range. Headless, so that the choices can be checked on plain grids.

#include "charts/characteristics/PQCharacteristics.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace Charts {

enum tPQChart : int { pcStaticPressure, pcDynamicPressure, pcModifiers, pcCharacteristics, pcChartCount };
enum tPQSeriesKind : int { skLine, skArea, skPoints };
enum tPQAxis : int { paLeft, paRight, paTop };

// Every series of the four charts, chart by chart in list order.
enum tPQSeries : int
{
    // flow chart
    psVDynWarning, psDQOverQ, psdq2dhoverq, psVDynoverQ, pst2overq, psT1OverQ, psPv2OverQ, psPv1OverQ,
    psP2ResOverQ, psP2overQ, psP1overQ, psPOverQ, psOPoints1,
    // dynamic-pressure chart
    psHighMach, psMechDamage, psdp1dhOverH, psdp2dhOverH, psddpdhOverH, psPv2OverH, psPv1OverH, psP2overH,
    psP1OverH, psMaOverH, psX2overH, psX1overH, psU2overH, psU1overH, psLAoverH, psOPoints2,
    // modifiers chart
    psPartCavi, psChoked, psCavDamage, psFdOverH, psXToverH, psFkoverH, psZYoverH, psSigmaMrOverH, psKcOverH,
    psKcStarOverH, psFL2overH, psFL2StarOverH, psXoverH, psCfcOverH, psLaResOverH, psLaTotOverH, psLpAaOverH,
    psOPoints4,
    // characteristics chart
    psPartCavi2, psChoked2, psCavDamage2, psDQoverH, psdq2dhoverh, psSOverH, psQmOverH, psQm2OverH, psKvOverH,
    psLpAa, psOPointsMaster,
    psSeriesCount
};

struct tPQSeriesDef
{
    const char* Name;
    tPQChart Chart;
    tPQSeriesKind Kind;
    const char* Title;
    std::uint32_t Colour; // 0xRRGGBB
    int Width;
    bool Dotted;
    int Transparency;
    bool InLegend;
    tPQAxis Axis;
    bool ActiveAtDesign;
    // The series whose points it shows, or -1.
    int LinkedTo;
};

const std::array<tPQSeriesDef, psSeriesCount>& PQSeriesTable();
// The series' number in its chart.
int PQSeriesIndexInChart(tPQSeries s);
// The series of a chart at that number, -1 outside.
int PQSeriesAt(tPQChart chart, int index);
// The name of the ruler document's operating-point item a series shows in its hint; empty for none.
QString PQParameterNameOfSeries(tPQChart chart, int index);

// What the two documents say that decides the shown series.
struct tPQShowSettings
{
    int Phase = 0;
    bool UseResistors = false;
    bool ResistorTypeNot0 = false;
    bool ValveFromDatabase = false;
    bool SigmaPAvailable = false;
    bool ControlDP = false;
    bool ShowDP1DH = false, ShowDP2DH = false, ShowDdPDH = false;
    // The isentropic exponent that decides the Fk curve; NA when it could not be read.
    Extended Kappa = NA;
    // Largest inlet velocity against damage, permitted outlet velocity (NA when not given), basic units.
    Extended MaxUMD1 = NA;
    Extended PermittedU2 = NA;
    // Flow coefficients of the operating points 1 .. 3, basic unit.
    std::array<Extended, 3> KvAp{NA, NA, NA};

    bool Liquid() const { return Phase == 0; }
    bool TwoPhase() const { return Phase == 4 || Phase == 5; }
};

struct tPQSeriesContent
{
    std::array<QList<QPointF>, psSeriesCount> Points;
    std::array<QStringList, psSeriesCount> Labels; // the operating points' labels, untranslated
    std::array<bool, psSeriesCount> Active{};
    bool Starred = false;
    // A flashing point renames the choked band.
    bool Flashing = false;
    // One message per grid point that failed, as the warning shows it.
    QStringList Errors;
};

// The choked band's title (untranslated) for the phase.
QString PQChokedTitle(bool twoPhase, bool liquid);

// Fills all series of a characteristic; the linked copies stay empty (they show their source).
void FillPQSeries(const tPQCharacteristics& c, const tPQShowSettings& s, tPQSeriesContent& out);

// The ruler's state as the status bar needs it, from the ruler document (basic units, NA for not available).
struct tPQRulerState
{
    int Phase = 0;
    int FlowState = 0;
    bool MechDamage = false;
    Extended uMaxNoCav = NA, uMaxPartCav = NA, uMaxCav = NA, uMaxFlashing = NA;
    Extended cf2 = NA, u2 = NA;
    bool FlowTypeInUse = false;
    int FlowType = 0;
    Extended PermittedU2 = NA;
};

enum tPQIcon : int { piNone, piCorrection, piHint, piWarning, piFatal };
enum tPQPanel4Kind : int { p4Empty, p4Damage, p4FlowType, p4HighVelocity };

struct tPQStatus
{
    tPQIcon Icon3 = piNone;
    tPQPanel4Kind Kind4 = p4Empty;
    tPQIcon Icon4 = piNone;
    // The velocity limit in m/s behind the damage or high-velocity text; NA for none.
    Extended Limit = NA;
};

tPQStatus PQStatusOf(const tPQRulerState& r);

// The ruler's travel after a key (Qt key code, 0 for the refresh key); NA for a key the ruler leaves alone.
// axisWidth is the selected chart's bottom axis span (0 .. 1), or 1 without a selected chart.
Extended PQRulerAfterKey(int key, Extended h, bool shift, bool ctrl, Extended axisWidth);

// The control range around the ruler: travels in percent and flows of the grid points whose gain lies in the
// acceptable band about the ruler's gain, as the operating points' check takes them; all NA when the ruler's
// grid point has no gain in the band (or there is no band), all 0 for an index of -1.
struct tPQControlRange
{
    Extended HLow = 0, HHigh = 0, QLow = 0, QHigh = 0;
    Extended GainLow = NA, GainHigh = NA;
};
tPQControlRange PQControlRange(const tPQCharacteristics& c, int index, Extended rulerGain, Extended ratio);

} // namespace Charts
