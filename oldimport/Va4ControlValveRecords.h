#pragma once

#include "oldimport/Va4Records.h"

#include <algorithm>

// Views of the old control-valve calculation (MRV_typ) and of the old valve database record (VDB_Typ), on the
// conventions of Va4Records.h. Each sub-record is a view of its own bytes; accessors name the old fields.

// Flows of an operating point (63 bytes).
class tDurchfluss
{
public:
    static constexpr qsizetype Size = 63;
    explicit tDurchfluss(TVa4Bytes Bytes) : f(Bytes) {}
    phreal kv() const { return f.PhrealAt(0); }
    phreal qm() const { return f.PhrealAt(9); }
    phreal qn() const { return f.PhrealAt(18); }
    phreal qv() const { return f.PhrealAt(27); }
    phreal fr() const { return f.PhrealAt(54); }

private:
    TVa4Bytes f;
};

// Pressures of an operating point (82 bytes).
class tBetrdruecke
{
public:
    static constexpr qsizetype Size = 82;
    explicit tBetrdruecke(TVa4Bytes Bytes) : f(Bytes) {}
    phreal p1() const { return f.PhrealAt(0); }
    phreal p2() const { return f.PhrealAt(9); }
    phreal p2v() const { return f.PhrealAt(18); }
    phreal pv() const { return f.PhrealAt(27); }
    phreal dpc() const { return f.PhrealAt(45); }
    phreal dpXcr() const { return f.PhrealAt(54); }
    phreal x() const { return f.PhrealAt(63); }
    phreal xcr() const { return f.PhrealAt(72); }

private:
    TVa4Bytes f;
};

// Fluid state of an operating point (54 bytes).
class tBetrstoff
{
public:
    static constexpr qsizetype Size = 54;
    explicit tBetrstoff(TVa4Bytes Bytes) : f(Bytes) {}
    phreal t1() const { return f.PhrealAt(0); }
    phreal z1() const { return f.PhrealAt(9); }
    phreal rho1() const { return f.PhrealAt(18); }
    phreal rho2() const { return f.PhrealAt(27); }
    phreal eta() const { return f.PhrealAt(45); }

private:
    TVa4Bytes f;
};

// Internal values of an operating point (73 bytes).
class tBetrintern
{
public:
    static constexpr qsizetype Size = 73;
    explicit tBetrintern(TVa4Bytes Bytes) : f(Bytes) {}
    phreal qh() const { return f.PhrealAt(0); }
    phreal la() const { return f.PhrealAt(18); }
    phreal flp() const { return f.PhrealAt(27); }
    phreal fp() const { return f.PhrealAt(36); }
    Byte janein() const { return f.ByteAt(63); }
    phreal kPulpe() const { return f.PhrealAt(64); }

private:
    TVa4Bytes f;
};

// One operating point (397 bytes).
class tAP
{
public:
    static constexpr qsizetype Size = 397;
    explicit tAP(TVa4Bytes Bytes) : f(Bytes) {}
    // Index 3 to 6.
    phreal vf(int Index) const { return f.PhrealAt((std::clamp(Index, 3, 6) - 3) * 9); }
    tDurchfluss df() const { return tDurchfluss(f.Part(54, tDurchfluss::Size, "tDurchfluss")); }
    tBetrdruecke bd() const { return tBetrdruecke(f.Part(135, tBetrdruecke::Size, "tBetrdruecke")); }
    tBetrstoff bs() const { return tBetrstoff(f.Part(253, tBetrstoff::Size, "tBetrstoff")); }
    tBetrintern bi() const { return tBetrintern(f.Part(316, tBetrintern::Size, "tBetrintern")); }

private:
    TVa4Bytes f;
};

// The fluid (153 bytes).
class tStoffdaten
{
public:
    static constexpr qsizetype Size = 153;
    explicit tStoffdaten(TVa4Bytes Bytes) : f(Bytes) {}
    Byte medium() const { return f.ByteAt(0); }
    Byte pulpeart() const { return f.ByteAt(2); }
    Byte gasart() const { return f.ByteAt(4); }
    Byte eingabegaskonst() const { return f.ByteAt(5); }
    // Index 1 or 2.
    QByteArray stoff(int Index) const { return f.StringAt(Index == 2 ? 32 : 6, 25); }
    phreal pc() const { return f.PhrealAt(58); }
    phreal kappa() const { return f.PhrealAt(76); }
    phreal zn() const { return f.PhrealAt(85); }
    phreal m() const { return f.PhrealAt(94); }
    phreal rhoN() const { return f.PhrealAt(103); }
    phreal ri() const { return f.PhrealAt(112); }
    phreal pro() const { return f.PhrealAt(121); }
    // Index 25 or 26.
    bool modified1(int Index) const { return f.ByteAt(Index == 26 ? 150 : 149) != 0; }

private:
    TVa4Bytes f;
};

// The valve's coefficients, Kvs and size (72 bytes).
class tHardware
{
public:
    static constexpr qsizetype Size = 72;
    explicit tHardware(TVa4Bytes Bytes) : f(Bytes) {}
    // Index 3 to 6.
    phreal vf(int Index) const { return f.PhrealAt((std::clamp(Index, 3, 6) - 3) * 9); }
    phreal kvs() const { return f.PhrealAt(45); }
    phreal dn() const { return f.PhrealAt(54); }

private:
    TVa4Bytes f;
};

// Noise (556 bytes). Octave index 0 to 4: 500 to 8000 Hz.
class tSchalldaten
{
public:
    static constexpr qsizetype Size = 556;
    explicit tSchalldaten(TVa4Bytes Bytes) : f(Bytes) {}
    Byte janein() const { return f.ByteAt(0); }
    Byte art() const { return f.ByteAt(1); }
    Byte maeinfluss() const { return f.ByteAt(3); }
    phreal lpae() const { return f.PhrealAt(4); }
    // Index 1 or 2.
    phreal g(int Index) const { return f.PhrealAt(Index == 2 ? 31 : 22); }
    phreal cF() const { return f.PhrealAt(49); }
    phreal cR() const { return f.PhrealAt(58); }
    phreal rhoR() const { return f.PhrealAt(67); }
    phreal s() const { return f.PhrealAt(76); }
    phreal w() const { return f.PhrealAt(85); }
    phreal etaf() const { return f.PhrealAt(94); }
    phreal Wm() const { return f.PhrealAt(103); }
    phreal MaVC() const { return f.PhrealAt(112); }
    phreal MaDN() const { return f.PhrealAt(121); }
    phreal dLaKo() const { return f.PhrealAt(130); }
    phreal dLaRed() const { return f.PhrealAt(139); }
    phreal dLaMa() const { return f.PhrealAt(148); }
    phreal dLaSa() const { return f.PhrealAt(157); }
    phreal La1() const { return f.PhrealAt(166); }
    phreal La2() const { return f.PhrealAt(175); }
    phreal fp() const { return f.PhrealAt(184); }
    // The overall levels (pegel) of the four spectra.
    phreal Lwi() const { return f.PhrealAt(193); }
    phreal LwAa() const { return f.PhrealAt(247); }
    phreal LpAa() const { return f.PhrealAt(301); }
    phreal Rrf() const { return f.PhrealAt(355); }
    phreal dLif(int Octave) const { return f.PhrealAt(409 + std::clamp(Octave, 0, 4) * 9); }
    phreal Lpi() const { return f.PhrealAt(454); }
    phreal tVC() const { return f.PhrealAt(508); }
    phreal fr() const { return f.PhrealAt(517); }
    phreal dLaCF() const { return f.PhrealAt(526); }
    phreal PVer() const { return f.PhrealAt(537); }
    phreal cfkorr() const { return f.PhrealAt(547); }

private:
    TVa4Bytes f;
};

// Resistors behind the valve (169 bytes).
class tSilencer
{
public:
    static constexpr qsizetype Size = 169;
    explicit tSilencer(TVa4Bytes Bytes) : f(Bytes) {}
    Byte janein() const { return f.ByteAt(0); }
    Byte art() const { return f.ByteAt(1); }
    Byte detail() const { return f.ByteAt(2); }
    Byte n() const { return f.ByteAt(5); }
    phreal xplAus() const { return f.PhrealAt(15); }
    phreal Ma() const { return f.PhrealAt(24); }
    phreal d() const { return f.PhrealAt(33); }
    phreal LaMax() const { return f.PhrealAt(42); }
    phreal a() const { return f.PhrealAt(60); }
    phreal dpl() const { return f.PhrealAt(141); }
    phreal na() const { return f.PhrealAt(150); }
    phreal zy() const { return f.PhrealAt(159); }

private:
    TVa4Bytes f;
};

// Reducers at the valve (37 bytes).
class tReduzierStk
{
public:
    static constexpr qsizetype Size = 37;
    explicit tReduzierStk(TVa4Bytes Bytes) : f(Bytes) {}
    Byte janein() const { return f.ByteAt(0); }
    // Index 1 (before the valve) or 2 (after it).
    phreal dns(int Index) const { return f.PhrealAt(Index == 2 ? 10 : 1); }
    phreal kv2() const { return f.PhrealAt(28); }

private:
    TVa4Bytes f;
};

// Viscosity correction (21 bytes).
class tViskositaet
{
public:
    static constexpr qsizetype Size = 21;
    explicit tViskositaet(TVa4Bytes Bytes) : f(Bytes) {}
    Byte janein() const { return f.ByteAt(0); }
    phreal re() const { return f.PhrealAt(1); }
    Byte Norm() const { return f.ByteAt(10); }

private:
    TVa4Bytes f;
};

// Control-loop design (39 bytes).
class tAuslegung
{
public:
    static constexpr qsizetype Size = 39;
    explicit tAuslegung(TVa4Bytes Bytes) : f(Bytes) {}
    Byte ja_nein() const { return f.ByteAt(0); }
    phreal phi0() const { return f.PhrealAt(24); }
    // Index 1 to 4.
    Byte empf(int Index) const { return f.ByteAt(33 + std::clamp(Index, 1, 4) - 1); }
    Byte Regelbereich() const { return f.ByteAt(37); }

private:
    TVa4Bytes f;
};

// A control-valve calculation (3005 bytes).
class MRV_typ : public TVa4HeadedRecord
{
public:
    static constexpr qsizetype Size = 3005;
    explicit MRV_typ(QByteArrayView Bytes) : TVa4HeadedRecord(Bytes, Size, "MRV_typ") {}
    explicit MRV_typ(QByteArray&&) = delete; // a view of a temporary would dangle

    // Point 1 to 3.
    tAP ap(int Point) const { return tAP(f.Part(185 + (std::clamp(Point, 1, 3) - 1) * tAP::Size, tAP::Size, "tAP")); }
    tPolys polynom() const { return tPolys(f.Part(1385, tPolys::Size, "tPolys").View()); }
    Byte berechnungArt() const { return f.ByteAt(1675); }
    Byte eingabefluss() const { return f.ByteAt(1676); }
    tStoffdaten stoffdaten() const { return tStoffdaten(f.Part(1680, tStoffdaten::Size, "tStoffdaten")); }
    tHardware hardware() const { return tHardware(f.Part(1860, tHardware::Size, "tHardware")); }
    tSchalldaten Schalldaten() const { return tSchalldaten(f.Part(1940, tSchalldaten::Size, "tSchalldaten")); }
    tSilencer silencer() const { return tSilencer(f.Part(2610, tSilencer::Size, "tSilencer")); }
    tReduzierStk reduzierStk() const { return tReduzierStk(f.Part(2790, tReduzierStk::Size, "tReduzierStk")); }
    tViskositaet viskositaet() const { return tViskositaet(f.Part(2850, tViskositaet::Size, "tViskositaet")); }
    tAuslegung auslegung() const { return tAuslegung(f.Part(2880, tAuslegung::Size, "tAuslegung")); }
};

// A valve of the old valve database (918 bytes).
class VDB_Typ : public TVa4HeadedRecord
{
public:
    static constexpr qsizetype Size = 918;
    explicit VDB_Typ(QByteArrayView Bytes) : TVa4HeadedRecord(Bytes, Size, "VDB_Typ") {}
    explicit VDB_Typ(QByteArray&&) = delete; // a view of a temporary would dangle

    tHardware Hardware() const { return tHardware(f.Part(185, tHardware::Size, "tHardware")); }
    tPolys Polynom() const { return tPolys(f.Part(265, tPolys::Size, "tPolys").View()); }
    // Index 1 or 2: intercept, inclination.
    phreal f_(int Index) const { return f.PhrealAt(Index == 2 ? 564 : 555); }
    phreal g(int Index) const { return f.PhrealAt(Index == 2 ? 582 : 573); }
    Byte mitSchalldaten() const { return f.ByteAt(681); }
    phreal dLaFl() const { return f.PhrealAt(682); }
    phreal dLaGas() const { return f.PhrealAt(691); }
};
