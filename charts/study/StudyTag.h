#pragma once

#include "foundation/decl/misctype.h"
#include "foundation/numbers/MathUtil.h"

#include <QString>

class TLumBinaryTag;
class TMxFile;

// The settings one parameter study keeps in its document's file, in the order they are written.
struct TStudySettings
{
    bool Automatic = true;
    bool RulerFixed = false;
    bool ShowLegend = true;
    bool UseZAxis = false;
    bool MemoryFilled = false;
    int ActiveCurveIndex = 0;
    int MaxNoOfPoints = 50;
    int MaxNoOfCurves = 11;
    bool ZoomMode = false;
    bool ShiftZoom = false;
    bool XLog = false;
    bool YLog = false;
    bool Xinv = false;
    bool Yinv = false;
    Extended XMin = NA;
    Extended Xmax = NA;
    bool UseYBounds = false;
    bool UseIsoLines = false;
    bool XVisible = true;
    QString XParameterName;
    Extended ZMin = NA;
    Extended Zmax = NA;
    bool ZVisible = true;
    QString ZParameterName;
};

// "X - Z - Y" of the item names (an unset one empty), at most 255 characters.
QString StudyTagName(const QString& x, const QString& z, const QString& y);
// The study's tag below the file's graphics tag, made when asked; null when missing and not made.
TLumBinaryTag* StudyTag(TMxFile& file, const QString& name, bool create);
// The attributes in their order; the four of Z only while Z is in use.
void WriteStudyTag(TMxFile& file, TLumBinaryTag* tag, const TStudySettings& settings);
// Reads the attributes over the settings (a missing one keeps the value held), Z's only when the tag switches
// Z on. An attribute that cannot be read ends the reading: false, the settings then hold what was read before
// it. Counts are taken as stored; the worker keeps them within its table.
bool ReadStudyTag(TMxFile& file, TLumBinaryTag* tag, TStudySettings& settings);

// The user's default counts ("GraphicsOptions": "NoOfPoints", "NoOfCurves"); a value that is no whole number
// leaves the count as it is.
void GetStudyCountsFromRegistry(int& points, int& curves);
void StoreStudyCountsInRegistry(int points, int curves);
