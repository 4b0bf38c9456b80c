/*
 * Builds old-format records in memory, so that an expected value can be traced to a fixed offset.
 * A TRecord starts out filled with a pattern, and chained writers then overwrite single fields in
 * little-endian order. The record builders put the common header in the first 185 bytes and their
 * own fields behind it. The finished byte arrays go through Container, which adds a 16-byte head,
 * and WriteFile puts the result on disk. Writers overwrite in place, so when two touch the same
 * offset the later call wins.
 */
#include "Va4Fixtures.h"

#include <QSaveFile>
#include <bit>
#include <cstring>

namespace va4fixture {

TRecord::TRecord(int Size) : fBytes(Size, '\0')
{
    // The pattern repeats every 64 bytes and stays within 0x80 to 0xBF: offset 0 gives 0xA5,
    // offset 1 gives 0xA4. An unwritten byte is therefore neither zero nor ASCII, and read as a
    // string length it is at least 128.
    for (int i = 0; i < Size; ++i) fBytes[i] = static_cast<char>(0xA5 ^ (i & 0x3F));
}

TRecord& TRecord::Byte(int Offset, std::uint8_t Value)
{
    // Offset must lie inside the size given to the constructor, because writing does not grow the
    // record.
    fBytes[Offset] = static_cast<char>(Value);
    return *this;
}

TRecord& TRecord::Word(int Offset, std::uint16_t Value)
{
    // Low byte first: 0x0400 is stored as 00 04.
    Byte(Offset, Value & 0xFF);
    return Byte(Offset + 1, Value >> 8);
}

TRecord& TRecord::Integer(int Offset, std::int32_t Value)
{
    // The bit pattern is split, not the signed number, so -1 becomes four FF bytes.
    const auto v = static_cast<std::uint32_t>(Value);
    for (int i = 0; i < 4; ++i) Byte(Offset + i, (v >> (8 * i)) & 0xFF);
    return *this;
}

TRecord& TRecord::Single(int Offset, float Value)
{
    // Stores the float's bits instead of converting its value: 0.25f is 0x3E800000 and lands as 00
    // 00 80 3E. A numeric cast would store 0.
    return Integer(Offset, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(Value)));
}

TRecord& TRecord::Double(int Offset, double Value)
{
    const auto v = std::bit_cast<std::uint64_t>(Value);
    for (int i = 0; i < 8; ++i) Byte(Offset + i, (v >> (8 * i)) & 0xFF);
    return *this;
}

TRecord& TRecord::Phreal(int Offset, std::uint8_t Info, double Value)
{
    Byte(Offset, Info);
    // Info and value take nine bytes without padding, which is why neighbouring phreals sit 9
    // apart.
    return Double(Offset + 1, Value);
}

TRecord& TRecord::String(int Offset, int N, const QByteArray& Text)
{
    // Cutting to N keeps the field within its N + 1 bytes. Bytes behind a shorter text keep what
    // they held before, be it the pattern or the tail of an earlier, longer text.
    const QByteArray t = Text.left(N);
    Byte(Offset, static_cast<std::uint8_t>(t.size()));
    std::memcpy(fBytes.data() + Offset + 1, t.constData(), static_cast<std::size_t>(t.size()));
    return *this;
}

TRecord& TRecord::RawString(int Offset, std::uint8_t Length, const QByteArray& Chars)
{
    Byte(Offset, Length);
    // Chars is copied whole, whatever Length says, so the caller must make sure that it fits in
    // the record.
    std::memcpy(fBytes.data() + Offset + 1, Chars.constData(), static_cast<std::size_t>(Chars.size()));
    return *this;
}

void WriteNormHeader(TRecord& r, const THeader& h)
{
    // Satzheader: DateiTyp 0, leer 1, Version 2, DatumZeit 4, Kennung 8 (string[25]), Bearbeiter 34
    // (string[14]), Filler 49; then Bschreib 63: two string[60].
    r.Byte(0, h.DateiTyp).Byte(1, 0).Word(2, h.Version).Integer(4, h.DatumZeit);
    r.String(8, 25, h.Kennung).String(34, 14, h.Bearbeiter);
    // A string[60] takes 61 bytes, so the second line starts at 124 and ends at 184. Record bodies
    // start at 185 for that reason, and the record must be at least that long.
    r.String(63, 60, h.Line1).String(63 + 61, 60, h.Line2);
}

QByteArray ProjectRecord(const THeader& Header, const std::map<int, QByteArray>& Folders)
{
    TRecord r(2377);
    WriteNormHeader(r, Header);
    r.String(185, 25, "BAR"); // PRJStartEinheit, not read
    // PRJPathes: 28 string[65] from 377; element k at 377 + (k - 1) * 66. Every element is written, empty
    // unless given.
    for (int k = 1; k <= 28; ++k) {
        // Keys outside 1 to 28 are never looked up and so leave no trace in the record.
        auto it = Folders.find(k);
        r.String(377 + (k - 1) * 66, 65, it == Folders.end() ? QByteArray() : it->second);
    }
    return r.Bytes();
}

QByteArray CurveRecord(const THeader& Header, const TCurve& c)
{
    TRecord r(1085);
    WriteNormHeader(r, Header);
    constexpr int item = 185; // tPLYDaten
    r.Byte(item + 0, 1);      // Berechnet: ber_ja
    r.Byte(item + 1, 1).Byte(item + 2, c.PlyArt).Byte(item + 3, c.Grad); // Wahl: AusArt, PlyArt, Grad
    // A negative count keeps its bits: -1 is stored as 0xFF.
    r.Byte(item + 4, static_cast<std::uint8_t>(c.AnzWerte));
    r.Single(item + 6, 0.25f).Single(item + 10, 0.5f); // GesAbweich, MaxAbweich
    r.Phreal(item + 14, 1, c.MinX).Phreal(item + 23, 1, c.MaxX);
    // Achsen at item + 32, 32 bytes each: Log 0, Einheit 1 (phreal), Achsentext 10 (string[20]), Groesse 31.
    r.Byte(item + 32, c.XLog).Phreal(item + 33, 0, 0).String(item + 42, 20, c.XText).Byte(item + 63, c.XGroesse);
    r.Byte(item + 64, c.YLog).Phreal(item + 65, 0, 0).String(item + 74, 20, c.YText).Byte(item + 95, c.YGroesse);
    for (int i = 0; i < 11; ++i) r.Double(item + 96 + 8 * i, c.Koeff[i]); // Koeff K0..K10
    // Werte at item + 184: 30 points of X (Info, Single) and Y (Info, Single), 10 bytes each.
    for (int i = 0; i < 30; ++i) {
        // All 30 points are written whatever AnzWerte says. Point 2 starts at 185 + 184 + 20 = 389
        // and holds X = 2 and Y = 20.
        const int at = item + 184 + 10 * i;
        r.Byte(at, 1).Single(at + 1, float(i)).Byte(at + 5, 1).Single(at + 6, float(10 * i));
    }
    // The axis texts are stored a second time with a larger limit: a text of 23 characters is cut
    // to 20 in the axis but whole here.
    r.String(1033, 25, c.XText).String(1059, 25, c.YText); // xText, yText
    return r.Bytes();
}

QByteArray PolysBytes(const std::vector<std::pair<std::uint8_t, QByteArray>>& Entries, const QByteArray& Prj)
{
    TRecord r(270);
    // Bez: 9 tPolyverbund of 27 bytes (p_wahl, p_text string[25]); Dum 243; Prj 244 (string[25]).
    for (int i = 0; i < 9; ++i) {
        // Missing entries become choice 0 with an empty text, and entries after the ninth are
        // dropped.
        const auto e = i < int(Entries.size()) ? Entries[std::size_t(i)] : std::pair<std::uint8_t, QByteArray>{};
        r.Byte(27 * i, e.first).String(27 * i + 1, 25, e.second);
    }
    r.Byte(243, 0).String(244, 25, Prj);
    return r.Bytes();
}

QByteArray ValveRecord(const THeader& Header, const TValveRecord& v)
{
    TRecord r(918);
    WriteNormHeader(r, Header);
    // Hardware at 185: vf[3..6], b, kvs, dn, kv; Polynom at 265 (Bez[k] at 27 (k - 1)); f 555, g 573,
    // mitSchalldaten 681, dLaFl 682, dLaGas 691.
    r.Phreal(185, v.Vf3.first, v.Vf3.second).Phreal(194, v.Vf4.first, v.Vf4.second);
    r.Phreal(203, v.Vf5.first, v.Vf5.second).Phreal(212, v.Vf6.first, v.Vf6.second);
    // b at 221 and kv at 248 are skipped and keep the pattern.
    r.Phreal(230, v.Kvs.first, v.Kvs.second).Phreal(239, v.Dn.first, v.Dn.second);
    // Only the choice bytes of Bez[1], Bez[2] and Bez[9] are set, at 265, 292 and 481; their texts
    // keep the pattern.
    r.Byte(265, v.Characteristic).Byte(265 + 27, v.LowNoiseLiq).Byte(265 + 8 * 27, v.LowNoiseGas);
    r.Phreal(555, 1, v.F1).Phreal(564, 1, v.F2).Phreal(573, 1, v.G1).Phreal(582, 1, v.G2);
    r.Byte(681, v.MitSchalldaten).Phreal(682, 1, v.DLaFl).Phreal(691, 1, v.DLaGas);
    return r.Bytes();
}

QByteArray Container(int RecordLength, const std::vector<QByteArray>& Records, std::uint16_t Version)
{
    TRecord head(16);
    const char magic[] = "PVSVA4RF";
    // Stops after eight characters, so the terminating zero of the literal stays out of the head.
    for (int i = 0; i < 8; ++i) head.Byte(i, static_cast<std::uint8_t>(magic[i]));
    // RecordLength is written as given and not compared with the records; it must fit in 16 bits.
    // Two records of 3005 bytes give a container of 16 + 6010 = 6026 bytes.
    head.Word(8, Version).Word(10, static_cast<std::uint16_t>(RecordLength));
    head.Integer(12, static_cast<std::int32_t>(Records.size()));
    QByteArray out = head.Bytes();
    for (const QByteArray& r : Records) out += r;
    return out;
}

bool WriteFile(const QString& Path, const QByteArray& Bytes)
{
    QSaveFile f(Path);
    // QSaveFile replaces the target only on commit. A failed open or a short write ends the chain
    // before that, and an existing file stays as it was.
    return f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size() && f.commit();
}

// A record of a water calculation: every option byte written, the numbers distinct.
TRecord WaterRecord()
{
    TRecord r(mrv::Size);
    THeader h;
    h.Kennung = "KALT 1";
    WriteNormHeader(r, h);
    for (int k = 1; k <= 3; ++k) {
        // The three points start at 185, 582 and 979. Adding k to most values shows when a reader
        // takes a field from the wrong point.
        const int ap = mrv::Ap(k);
        // For k = 3 and i = 2 this stores 3.52 at 979 + 18 = 997.
        for (int i = 0; i < 4; ++i) r.Phreal(ap + mrv::ApVf3 + 9 * i, 1, 0.5 + 0.01 * i + k);
        r.Phreal(ap + mrv::ApDf + mrv::DfKv, 1, 40 + k).Phreal(ap + mrv::ApDf + mrv::DfQm, 1, 10 + k);
        r.Phreal(ap + mrv::ApDf + mrv::DfQn, 1, 0).Phreal(ap + mrv::ApDf + mrv::DfQv, 1, 0.01 + k / 1000.0);
        r.Phreal(ap + mrv::ApDf + mrv::DfFr, 1, 0.97);
        r.Phreal(ap + mrv::ApBd + mrv::BdP1, 1, 1e6 + k).Phreal(ap + mrv::ApBd + mrv::BdP2, 1, 5e5 + k);
        r.Phreal(ap + mrv::ApBd + mrv::BdP2v, 1, 4e5 + k).Phreal(ap + mrv::ApBd + mrv::BdPv, 1, 2300 + k);
        r.Phreal(ap + mrv::ApBd + mrv::BdDpc, 1, 7e5 + k);
        r.Phreal(ap + mrv::ApBs + mrv::BsT1, 1, 293 + k).Phreal(ap + mrv::ApBs + mrv::BsZ1, 1, 1);
        r.Phreal(ap + mrv::ApBs + mrv::BsRho1, 1, 998 + k).Phreal(ap + mrv::ApBs + mrv::BsRho2, 1, 997 + k);
        r.Phreal(ap + mrv::ApBs + mrv::BsEta, 1, 0.001);
        r.Phreal(ap + mrv::ApBi + mrv::BiQh, 1, 0.6 + k / 100.0).Phreal(ap + mrv::ApBi + mrv::BiLa, 1, 70 + k);
        r.Byte(ap + mrv::ApBi + mrv::BiJanein, 1);
    }
    r.Bytes(); // the polynom: no curves, no database valve
    const QByteArray polys = PolysBytes({{1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}, {1, ""}},
                                        "HERST A");
    // The whole block is copied, including its own filler, so the pattern in this range counts
    // from the start of the block and not of the record.
    for (int i = 0; i < polys.size(); ++i) r.Byte(mrv::Polynom + i, std::uint8_t(polys[i]));
    r.Byte(mrv::Berechnung, 1).Byte(mrv::Berechnung + 1, 1);
    const int st = mrv::Stoff;
    r.Byte(st + mrv::StMedium, 1).Byte(st + 1, 1).Byte(st + mrv::StPulpeart, 1).Byte(st + 3, 1);
    r.Byte(st + mrv::StGasart, 1).Byte(st + mrv::StGaskonst, 3);
    // Two string[25] fields of 26 bytes each, at 6 and 32, reach exactly up to StPc at 58.
    r.String(st + mrv::StName, 25, "Wasser").String(st + mrv::StName + 26, 25, "");
    r.Phreal(st + mrv::StPc, 1, 2.2e7).Phreal(st + mrv::StKappa, 1, 1.3).Phreal(st + mrv::StZn, 1, 0.99);
    r.Phreal(st + mrv::StM, 1, 18.0).Phreal(st + mrv::StRhoN, 1, 0.8).Phreal(st + mrv::StRi, 1, 461.5);
    r.Phreal(st + mrv::StPro, 1, 3.5).Byte(st + mrv::StModified1, 0).Byte(st + mrv::StModified1 + 1, 0);
    // Info is 0 for these four values and for kvs, unlike the phreals of the points, which carry
    // 1.
    for (int i = 0; i < 4; ++i) r.Phreal(mrv::Hardware + 9 * i, 0, 0);
    r.Phreal(mrv::Hardware + mrv::HwKvs, 0, 0).Phreal(mrv::Hardware + mrv::HwDn, 1, 100);
    r.Byte(mrv::Schall + mrv::ScJanein, 1).Byte(mrv::Schall + mrv::ScArt, 1).Byte(mrv::Schall + mrv::ScMaeinfluss, 1);
    r.Phreal(mrv::Schall + mrv::ScCF, 1, 1480);
    r.Byte(mrv::Silencer + mrv::SiJanein, 1).Byte(mrv::Silencer + mrv::SiArt, 0).Byte(mrv::Silencer + mrv::SiDetail, 1);
    r.Byte(mrv::Reduzier, 1).Phreal(mrv::Reduzier + 1, 1, 80).Phreal(mrv::Reduzier + 10, 1, 107.1);
    r.Byte(mrv::Viskositaet, 1).Byte(mrv::Viskositaet + 10, 1);
    r.Byte(mrv::Auslegung, 1);
    // Returned by value, so a caller can overwrite single fields without affecting later calls.
    return r;
}

THeader Head(const QByteArray& Kennung, std::uint8_t Kind)
{
    // The fields not set here keep the defaults of THeader, such as Version 0x0400 and empty
    // description lines.
    THeader h;
    h.Kennung = Kennung;
    h.DateiTyp = Kind;
    return h;
}

QByteArray WaterCalculations(const std::vector<QByteArray>& Identifiers)
{
    std::vector<QByteArray> calcs;
    for (const QByteArray& id : Identifiers) {
        TRecord r = WaterRecord();
        THeader h;
        h.Kennung = id;
        // Rewrites the header over the one from WaterRecord. With the identifier "AB" the length
        // byte becomes 2, but "LT 1" from "KALT 1" remains behind it, so a reader must go by the
        // length.
        WriteNormHeader(r, h);
        calcs.push_back(r.Bytes());
    }
    // Records keep the order of the identifiers, duplicates included; an empty list gives just the
    // 16-byte head with count 0.
    return Container(mrv::Size, calcs);
}

} // namespace va4fixture
