#pragma once

#include "foundation/decl/Va4decl.h"
#include "foundation/decl/misctype.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <cstdint>

// Read-only views of the old version's records over their bytes: each field is decoded at its offset
// (little-endian integers, floats by their bits), never by a struct cast over the buffer. A view keeps the
// bytes' address, not a copy: the buffer must outlive it. A buffer shorter than the record is refused with
// EBtrieveError. String fields give their OEM bytes; a length byte above the field's size counts as the size.
// A float that is not finite reads as NA, so no NaN or infinity reaches a parameter. An index of a repeated
// field outside its range counts as the nearest one.

// A value cell: bit 0 of Info tells whether Wert is present.
struct phreal
{
    Byte Info = 0;
    Extended Wert = 0;
};
using miniPhReal = phreal; // the same on a Single

struct miniRPhPointType
{
    miniPhReal X, Y;
};

// Bytes of one record or of a part of it.
class TVa4Bytes
{
public:
    // Refuses bytes shorter than Size; Record names the record in the message.
    TVa4Bytes(QByteArrayView Bytes, qsizetype Size, const char* Record);

    Byte ByteAt(qsizetype Offset) const;
    std::int8_t ShortintAt(qsizetype Offset) const;
    std::uint16_t WordAt(qsizetype Offset) const;
    std::int32_t IntegerAt(qsizetype Offset) const;
    Extended SingleAt(qsizetype Offset) const;
    Extended DoubleAt(qsizetype Offset) const;
    phreal PhrealAt(qsizetype Offset) const;
    miniPhReal MiniPhrealAt(qsizetype Offset) const;
    // A string[N] field.
    QByteArray StringAt(qsizetype Offset, qsizetype N) const;
    TVa4Bytes Part(qsizetype Offset, qsizetype Size, const char* Record) const;
    QByteArrayView View() const { return fBytes; }

private:
    const char* At(qsizetype Offset, qsizetype Size) const;
    QByteArrayView fBytes;
};

// Record header and the two description lines (185 bytes) at the start of every record.
class NormHeader
{
public:
    static constexpr qsizetype Size = 185;
    explicit NormHeader(QByteArrayView Bytes) : f(Bytes, Size, "NormHeader") {}
    explicit NormHeader(QByteArray&&) = delete; // a view of a temporary would dangle

    Byte DateiTyp() const { return f.ByteAt(0); }
    std::uint16_t Version() const { return f.WordAt(2); }
    std::int32_t DatumZeit() const { return f.IntegerAt(4); }
    QByteArray Kennung() const { return f.StringAt(8, 25); }
    QByteArray Bearbeiter() const { return f.StringAt(34, 14); }
    // Line 0 or 1.
    QByteArray Bschreib(int Line) const { return f.StringAt(63 + 61 * (Line == 0 ? 0 : 1), 60); }

private:
    TVa4Bytes f;
};

// A record that begins with its NormHeader.
class TVa4HeadedRecord
{
public:
    NormHeader SatzKopf() const { return NormHeader(fBytes); }

protected:
    TVa4HeadedRecord(QByteArrayView Bytes, qsizetype Size, const char* Record) : f(Bytes, Size, Record), fBytes(Bytes)
    {
    }
    TVa4Bytes f;

private:
    QByteArrayView fBytes;
};

// Project and manufacturer-project record (2377 bytes).
class PRJ_Typ : public TVa4HeadedRecord
{
public:
    static constexpr qsizetype Size = 2377;
    explicit PRJ_Typ(QByteArrayView Bytes) : TVa4HeadedRecord(Bytes, Size, "PRJ_Typ") {}
    explicit PRJ_Typ(QByteArray&&) = delete; // a view of a temporary would dangle

    // The folder of a file kind MRV to aktPRJ, as stored; empty for any other kind.
    QByteArray PRJPathes(int Kind) const;
};

// One axis of a fitted curve (32 bytes).
class tPLYAchse
{
public:
    static constexpr qsizetype Size = 32;
    explicit tPLYAchse(TVa4Bytes Bytes) : f(Bytes) {}

    Byte Log() const { return f.ByteAt(0); } // 2: logarithmic
    phreal Einheit() const { return f.PhrealAt(1); }
    QByteArray Achsentext() const { return f.StringAt(10, 20); }
    Byte Groesse() const { return f.ByteAt(31); }

private:
    TVa4Bytes f;
};

// A fitted curve (484 bytes).
class tPLYDaten
{
public:
    static constexpr qsizetype Size = 484;
    static constexpr int MaxWerte = 30;
    explicit tPLYDaten(TVa4Bytes Bytes) : f(Bytes) {}

    Byte Berechnet() const { return f.ByteAt(0); }
    Byte AusArt() const { return f.ByteAt(1); }
    Byte PlyArt() const { return f.ByteAt(2); }
    Byte Grad() const { return f.ByteAt(3); }
    std::int8_t AnzWerte() const { return f.ShortintAt(4); }
    // The measured points in use: AnzWerte within 0 to 30.
    int PointsUsed() const;
    Extended GesAbweich() const { return f.SingleAt(6); }
    Extended MaxAbweich() const { return f.SingleAt(10); }
    phreal minX() const { return f.PhrealAt(14); }
    phreal maxX() const { return f.PhrealAt(23); }
    // Axis 0 (x) or 1 (y).
    tPLYAchse Achsen(int Axis) const;
    // K0 to K10.
    Extended Koeff(int Index) const;
    // Point 0 to 29.
    miniRPhPointType Werte(int Index) const;

private:
    TVa4Bytes f;
};

// Curve record (1085 bytes).
class Ply_Typ : public TVa4HeadedRecord
{
public:
    static constexpr qsizetype Size = 1085;
    explicit Ply_Typ(QByteArrayView Bytes) : TVa4HeadedRecord(Bytes, Size, "Ply_Typ") {}
    explicit Ply_Typ(QByteArray&&) = delete; // a view of a temporary would dangle

    tPLYDaten Item() const { return tPLYDaten(f.Part(185, tPLYDaten::Size, "tPLYDaten")); }
    QByteArray xText() const { return f.StringAt(1033, 25); }
    QByteArray yText() const { return f.StringAt(1059, 25); }
};

// A calculation's reference to one of its curves.
struct tPolyverbund
{
    Byte p_wahl = 0;
    QByteArray p_text;
};

// The curve references of a control-valve calculation (270 bytes).
class tPolys
{
public:
    static constexpr qsizetype Size = 270;
    explicit tPolys(QByteArrayView Bytes) : f(Bytes, Size, "tPolys") {}
    explicit tPolys(QByteArray&&) = delete; // a view of a temporary would dangle

    // Entry 1 to 9.
    tPolyverbund Bez(int Entry) const;
    QByteArray Prj() const { return f.StringAt(244, 25); }

private:
    TVa4Bytes f;
};

// The MS-DOS packed date and time of DatumZeit (high word the date, low word the time) as a plain date and
// time (in UTC, so that no time zone moves it); invalid for a date or time that cannot be.
QDateTime DatumZeitToDateTime(std::int32_t DatumZeit);
