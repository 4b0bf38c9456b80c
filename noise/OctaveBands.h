#pragma once

// Sound levels in the five octave bands 500 Hz to 8 kHz with their energetic
// sum. A spectrum stands for one value number of its engine's validity set:
// writing a band that really changes invalidates every value computed from
// it, so a spectrum can be an engine input as well as a result.

#include "foundation/decl/misctype.h"

#include <array>

class TCalcSet;

enum teHertz
{
    hz500,
    hz1000,
    hz2000,
    hz4000,
    hz8000
};

inline constexpr int cOctaveBandCount = 5;
inline constexpr std::array<teHertz, cOctaveBandCount> cOctaveBands{hz500, hz1000, hz2000, hz4000, hz8000};

using tOctaveTable = std::array<Extended, cOctaveBandCount>;

inline constexpr tOctaveTable OctaveCentreFrequencies{500, 1000, 2000, 4000, 8000};
// The A-weighting at the octave centres, dB, rounded to 0.1 dB as the
// sound-level meter standard tabulates it.
inline constexpr tOctaveTable AWeightingCorrections{-3.2L, 0, 1.2L, 1.0L, -1.1L};

class tSpectrum
{
public:
    // The set is the owning engine's and outlives the spectrum.
    tSpectrum(TCalcSet& CalcSet, int IndexNo);
    virtual ~tSpectrum() = default;
    tSpectrum(const tSpectrum&) = delete;
    tSpectrum& operator=(const tSpectrum&) = delete;

    // Every band NA; the validity set is not told.
    void Clear();
    virtual Extended GetValues(teHertz Index) const;
    // Stores a value that differs in any bit and reports the change.
    virtual void SetValues(teHertz Index, Extended Value);
    // All five bands at once, reported as one change when any differs.
    void Assign(const tOctaveTable& Levels);
    // Energetic sum, dB; NA when a band is NA or exactly 0 (not computed).
    Extended GetSum() const;
    // Whether GetSum is available, mostly without its powers.
    bool HasSum() const;

    int IndexNo() const { return fCalcSetIndexNo; }

private:
    TCalcSet& fCalcSet;
    int fCalcSetIndexNo;
    tOctaveTable fValues{};
    mutable Extended fSum = 0;
    mutable bool fSumOk = false;
};

// Four bands 500 Hz to 4 kHz, for the level steps between neighbouring
// octaves; the 8 kHz band reads 0 and ignores writes.
class tShortSpectrum : public tSpectrum
{
public:
    using tSpectrum::tSpectrum;

    Extended GetValues(teHertz Index) const override;
    void SetValues(teHertz Index, Extended Value) override;
    void Assign(const tOctaveTable& Levels) = delete;
};
