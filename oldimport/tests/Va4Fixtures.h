#pragma once

#include "oldimport/BTRIEVE.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

// Writes records of the old version byte by byte at the offsets of their layouts, written out here as the
// layouts give them, and packs them into record-file containers. Nothing here uses the code under test.
namespace va4fixture {

// A record of fixed size; unused bytes hold a pattern, so a reader that looks past a field sees junk.
class TRecord
{
public:
    explicit TRecord(int Size);
    TRecord& Byte(int Offset, std::uint8_t Value);
    TRecord& Word(int Offset, std::uint16_t Value);
    TRecord& Integer(int Offset, std::int32_t Value);
    TRecord& Single(int Offset, float Value);
    TRecord& Double(int Offset, double Value);
    // A phreal: Info, then the Double.
    TRecord& Phreal(int Offset, std::uint8_t Info, double Value);
    // A string[N]: the length byte, then the characters; the rest of the field keeps the pattern.
    TRecord& String(int Offset, int N, const QByteArray& Text);
    // A length byte of its own over characters that do not match it.
    TRecord& RawString(int Offset, std::uint8_t Length, const QByteArray& Chars);
    const QByteArray& Bytes() const { return fBytes; }

private:
    QByteArray fBytes;
};

struct THeader
{
    std::uint8_t DateiTyp = 1;
    std::uint16_t Version = 0x0400;
    std::int32_t DatumZeit = 0x246273C5;
    QByteArray Kennung{};
    QByteArray Bearbeiter{};
    QByteArray Line1{}, Line2{};
};

// A header of that identifier and file kind.
THeader Head(const QByteArray& Kennung, std::uint8_t Kind);

// The record header and the description lines at 0.
void WriteNormHeader(TRecord& Record, const THeader& Header);

// A project record (2377 bytes) with the folders of some file kinds (1 to 28).
QByteArray ProjectRecord(const THeader& Header, const std::map<int, QByteArray>& Folders);

struct TCurve
{
    std::uint8_t PlyArt = 1;
    std::uint8_t Grad = 3;
    std::int8_t AnzWerte = 0;
    double Koeff[11] = {};
    double MinX = 0, MaxX = 100;
    std::uint8_t XLog = 1, YLog = 2;
    QByteArray XText = "Hub", YText = "Kv";
    std::uint8_t XGroesse = 31, YGroesse = 32;
};

// A curve record (1085 bytes); point i holds x = i and y = 10 i.
QByteArray CurveRecord(const THeader& Header, const TCurve& Curve);

// The curve references of a calculation (270 bytes): (p_wahl, p_text) of entries 1 to 9 and the manufacturer.
QByteArray PolysBytes(const std::vector<std::pair<std::uint8_t, QByteArray>>& Entries, const QByteArray& Prj);

// Offsets in the control-valve calculation (3005 bytes), from its layout: sub-records from the record's start,
// their fields from the sub-record's start.
namespace mrv {
constexpr int Size = 3005;
constexpr int Ap(int Point) { return 185 + (Point - 1) * 397; } // tAP, 397 bytes
constexpr int ApVf3 = 0, ApDf = 54, ApBd = 135, ApBs = 253, ApBi = 316;
constexpr int DfKv = 0, DfQm = 9, DfQn = 18, DfQv = 27, DfFr = 54;
constexpr int BdP1 = 0, BdP2 = 9, BdP2v = 18, BdPv = 27, BdDpc = 45, BdDpXcr = 54, BdX = 63, BdXcr = 72;
constexpr int BsT1 = 0, BsZ1 = 9, BsRho1 = 18, BsRho2 = 27, BsEta = 45;
constexpr int BiQh = 0, BiLa = 18, BiFlp = 27, BiFp = 36, BiJanein = 63, BiKPulpe = 64;
constexpr int Polynom = 1385, Berechnung = 1675;
constexpr int Stoff = 1680; // tStoffdaten: Fluid 0 (medium, gemischtyp, pulpeart, dampfart, gasart, eingabegaskonst)
constexpr int StMedium = 0, StPulpeart = 2, StGasart = 4, StGaskonst = 5, StName = 6, StPc = 58, StKappa = 76,
              StZn = 85, StM = 94, StRhoN = 103, StRi = 112, StPro = 121, StModified1 = 149;
constexpr int Hardware = 1860; // vf[3..6] 0..27, b 36, kvs 45, dn 54, kv 63
constexpr int HwKvs = 45, HwDn = 54;
constexpr int Schall = 1940;
constexpr int ScJanein = 0, ScArt = 1, ScMaeinfluss = 3, ScLpae = 4, ScG = 22, ScCF = 49, ScCR = 58, ScRhoR = 67,
              ScS = 76, ScW = 85, ScEtaf = 94, ScWm = 103, ScMaVC = 112, ScMaDN = 121, ScDLaKo = 130,
              ScDLaRed = 139, ScDLaMa = 148, ScDLaSa = 157, ScLa1 = 166, ScLa2 = 175, ScFp = 184, ScLwi = 193,
              ScLwAa = 247, ScLpAa = 301, ScRrf = 355, ScDLif = 409, ScLpi = 454, ScTVC = 508, ScFr = 517,
              ScDLaCF = 526, ScPVer = 537, ScCfkorr = 547;
constexpr int Silencer = 2610;
constexpr int SiJanein = 0, SiArt = 1, SiDetail = 2, SiN = 5, SiXplAus = 15, SiMa = 24, SiD = 33, SiLaMax = 42,
              SiA = 60, SiDpl = 141, SiNa = 150, SiZy = 159;
constexpr int Reduzier = 2790; // janein 0, dns[1] 1, dns[2] 10, kv1 19, kv2 28
constexpr int Viskositaet = 2850; // janein 0, re 1, Norm 10
constexpr int Auslegung = 2880;   // ja_nein 0, phi0 24, empf 33..36, Regelbereich 37
} // namespace mrv

struct TValveRecord
{
    // (Info, value) of vf[3], vf[4], vf[5], vf[6], kvs, dn.
    std::pair<std::uint8_t, double> Vf3{1, 0.7}, Vf4{1, 0.81}, Vf5{1, 0.4}, Vf6{1, 0.3}, Kvs{1, 160}, Dn{1, 100};
    std::uint8_t Characteristic = 2, LowNoiseLiq = 2, LowNoiseGas = 3;
    std::uint8_t MitSchalldaten = 2;
    double F1 = 11, F2 = 12, G1 = 21, G2 = 22, DLaFl = 3, DLaGas = 4;
};
// A valve of the old valve database (918 bytes).
QByteArray ValveRecord(const THeader& Header, const TValveRecord& Valve);

// A container: magic "PVSVA4RF", version, record length, record count (little-endian), then the records.
QByteArray Container(int RecordLength, const std::vector<QByteArray>& Records, std::uint16_t Version = 1);
// Writes the bytes to a file; false when that fails.
bool WriteFile(const QString& Path, const QByteArray& Bytes);

// Puts an engine behind the record-manager calls for the lifetime of the scope.
class TEngineScope
{
public:
    explicit TEngineScope(IBtrieveEngine& Engine) : fOld(SetBtrieveEngine(&Engine)) {}
    ~TEngineScope() { SetBtrieveEngine(fOld); }
    TEngineScope(const TEngineScope&) = delete;
    TEngineScope& operator=(const TEngineScope&) = delete;

private:
    IBtrieveEngine* fOld;
};

// A control-valve calculation of water, "KALT 1": every option byte written, the numbers distinct.
TRecord WaterRecord();

// A file of control-valve calculations: the water calculation under each identifier.
QByteArray WaterCalculations(const std::vector<QByteArray>& Identifiers);

} // namespace va4fixture
