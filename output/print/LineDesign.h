#pragma once

#include "foundation/decl/misctype.h"

#include <QByteArray>
#include <QString>
#include <array>

// One header or footer design: three slots (left, centre, right), each with a rich text (RTF), an optional
// picture record and the height of its picture on paper in millimetres. Files of versions 6000 to 7003 are
// read; 7003 is written.
class TLineDesign
{
public:
    enum TSlot : int
    {
        slLeft,
        slCenter,
        slRight
    };
    static constexpr std::int32_t cMarker = 0x7FFFFFFF;
    static constexpr int cVersion = 7003;
    static constexpr Extended cDefaultScale = 10.0L;
    // Three logos as bitmaps of a few megabytes each fit well below.
    static constexpr qint64 cMaxFileSize = qint64(64) << 20;

    TLineDesign();

    // Raises EMxException for a file that cannot be read, is beyond cMaxFileSize, ends early or holds a length
    // that cannot be right; the design is then unchanged.
    void LoadFromFile(const QString& fileName);
    // From the bytes of a file; fileName names it in messages.
    void LoadFromBytes(const QByteArray& bytes, const QString& fileName);
    // Raises EMxException when the file cannot be written; the old file is then intact.
    void SaveToFile(const QString& fileName);
    QByteArray SaveToBytes() const;
    void InitStreams();

    bool IsHeadLine() const;
    // The slot has a picture: its picture record is longer than 16 bytes.
    bool HasPicture(TSlot slot) const { return FImages[slot].size() > 16; }

    std::array<bool, 3> FWantText{true, true, true};
    std::array<QByteArray, 3> FTexts;
    // Empty, or an int32 byte count and the picture's data.
    std::array<QByteArray, 3> FImages;
    std::array<Extended, 3> FScales{cDefaultScale, cDefaultScale, cDefaultScale};
    int FVersion = 6000;
    QString FFileName;
};

// The design file of a scheme: a name holding "/" is a file name of its own; otherwise the name in the
// private or public template folder. The extension is appended unless the name ends with it. With keepMissing
// false a file that does not exist gives an empty name.
QString LineDesignFile(const QString& name, bool isPrivate, const QString& extension, bool keepMissing);
bool LineDesignExists(const QString& name, bool isPrivate, const QString& extension);
