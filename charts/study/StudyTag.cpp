/*
 * Saves the settings of a parameter study as attributes of a named tag below the file's graphics
 * tag, and reads them back. WriteStudyTag and ReadStudyTag must agree on attribute names and
 * types, and on the rule that the Z range, visibility and parameter name exist only while UseZAxis
 * is set. Point and curve counts are also kept as text in the registry, separately from any file.
 */
#include "charts/study/StudyTag.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/StrFunc.h"

QString StudyTagName(const QString& x, const QString& z, const QString& y)
{
    // The cut falls on the end of the joined text, so y is shortened first. Names that differ only
    // after 255 characters become the same tag name.
    return (x + QStringLiteral(" - ") + z + QStringLiteral(" - ") + y).left(255);
}

TLumBinaryTag* StudyTag(TMxFile& file, const QString& name, bool create)
{
    return file.FindFirstTag(file.GraphicsTag(), name, nullptr, create, true);
}

void WriteStudyTag(TMxFile& file, TLumBinaryTag* tag, const TStudySettings& s)
{
    file.AddBooleanAttr(tag, QStringLiteral("Automatic"), s.Automatic);
    file.AddBooleanAttr(tag, QStringLiteral("RulerFixed"), s.RulerFixed);
    file.AddBooleanAttr(tag, QStringLiteral("ShowLegend"), s.ShowLegend);
    file.AddBooleanAttr(tag, QStringLiteral("UseZAxis"), s.UseZAxis);
    file.AddBooleanAttr(tag, QStringLiteral("MemoryFilled"), s.MemoryFilled);
    file.AddLongIntAttr(tag, QStringLiteral("ActiveCurveIndex"), s.ActiveCurveIndex);
    file.AddLongIntAttr(tag, QStringLiteral("MaxNoOfPoints"), s.MaxNoOfPoints);
    file.AddLongIntAttr(tag, QStringLiteral("MaxNoOfCurves"), s.MaxNoOfCurves);
    file.AddBooleanAttr(tag, QStringLiteral("ZoomMode"), s.ZoomMode);
    file.AddBooleanAttr(tag, QStringLiteral("ShiftZoom"), s.ShiftZoom);
    file.AddBooleanAttr(tag, QStringLiteral("XLog"), s.XLog);
    file.AddBooleanAttr(tag, QStringLiteral("YLog"), s.YLog);
    file.AddBooleanAttr(tag, QStringLiteral("Xinv"), s.Xinv);
    file.AddBooleanAttr(tag, QStringLiteral("Yinv"), s.Yinv);
    file.AddExtendedAttr(tag, QStringLiteral("XMin"), s.XMin);
    file.AddExtendedAttr(tag, QStringLiteral("Xmax"), s.Xmax);
    file.AddBooleanAttr(tag, QStringLiteral("UseYBounds"), s.UseYBounds);
    file.AddBooleanAttr(tag, QStringLiteral("UseIsoLines"), s.UseIsoLines);
    file.AddBooleanAttr(tag, QStringLiteral("XVisible"), s.XVisible);
    file.AddAnsiStrAttr(tag, QStringLiteral("XParameterName"), s.XParameterName);
    // Without a Z axis the four attributes below are not written. The reader skips them under the
    // same condition, so UseZAxis itself has to be stored before this return.
    if (!s.UseZAxis) return;
    file.AddExtendedAttr(tag, QStringLiteral("ZMin"), s.ZMin);
    file.AddExtendedAttr(tag, QStringLiteral("Zmax"), s.Zmax);
    file.AddBooleanAttr(tag, QStringLiteral("ZVisible"), s.ZVisible);
    file.AddAnsiStrAttr(tag, QStringLiteral("ZParameterName"), s.ZParameterName);
}

namespace {

int Count(TMxFile& file, TLumBinaryTag* tag, const QString& name, int current)
{
    // The value stays 64 bits wide until its range is checked. A stored 3000000000 exceeds the int
    // maximum of 2147483647, so current is returned instead of a wrapped number. Negative values
    // within int range pass unchanged.
    const std::int64_t v = file.AttributeAsInteger(tag, name, current);
    // Beyond an int the stored count is no count of this study.
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? current : int(v);
}

} // namespace

// Each present value in s is handed over as the default for its attribute, so callers fill s with
// usable settings first. A null tag returns false with s untouched.
bool ReadStudyTag(TMxFile& file, TLumBinaryTag* tag, TStudySettings& s)
{
    if (!tag) return false;
    try {
        const auto flag = [&](const char* name, bool& value) {
            value = file.AttributeAsBoolean(tag, QString::fromLatin1(name), value);
        };
        s.XParameterName = file.AttributeAsString(tag, QStringLiteral("XParameterName"), s.XParameterName);
        s.XMin = file.AttributeAsFloat(tag, QStringLiteral("XMin"), s.XMin);
        s.Xmax = file.AttributeAsFloat(tag, QStringLiteral("Xmax"), s.Xmax);
        // Must be read before the Z attributes, since the value just read decides whether they are
        // looked up. When it is false, the Z fields of s keep what the caller put there.
        flag("UseZAxis", s.UseZAxis);
        if (s.UseZAxis) {
            s.ZParameterName =
                file.AttributeAsString(tag, QStringLiteral("ZParameterName"), s.ZParameterName);
            s.ZMin = file.AttributeAsFloat(tag, QStringLiteral("ZMin"), s.ZMin);
            s.Zmax = file.AttributeAsFloat(tag, QStringLiteral("Zmax"), s.Zmax);
            flag("ZVisible", s.ZVisible);
        }
        flag("XVisible", s.XVisible);
        flag("XLog", s.XLog);
        flag("YLog", s.YLog);
        flag("Xinv", s.Xinv);
        flag("Yinv", s.Yinv);
        flag("UseYBounds", s.UseYBounds);
        flag("Automatic", s.Automatic);
        flag("RulerFixed", s.RulerFixed);
        flag("ShowLegend", s.ShowLegend);
        flag("MemoryFilled", s.MemoryFilled);
        s.ActiveCurveIndex = Count(file, tag, QStringLiteral("ActiveCurveIndex"), s.ActiveCurveIndex);
        s.MaxNoOfPoints = Count(file, tag, QStringLiteral("MaxNoOfPoints"), s.MaxNoOfPoints);
        s.MaxNoOfCurves = Count(file, tag, QStringLiteral("MaxNoOfCurves"), s.MaxNoOfCurves);
        flag("ZoomMode", s.ZoomMode);
        flag("ShiftZoom", s.ShiftZoom);
        flag("UseIsoLines", s.UseIsoLines);
        return true;
    } catch (const EMxException&) {
        // Fields are assigned one by one, so s may already hold some values from the tag when
        // false is returned. A caller that needs the old settings has to keep its own copy.
        return false;
    }
}

void GetStudyCountsFromRegistry(int& points, int& curves)
{
    int v = 0;
    // Text that is not an integer, including an empty entry, leaves the caller's number as it was,
    // so points and curves must be initialised beforehand. Each is handled on its own: one can be
    // replaced while the other keeps its default.
    if (TryStrToInt(GetStringFromRegistry(rkGraphics, ofNoOfPoints, 0).trimmed(), v)) points = v;
    if (TryStrToInt(GetStringFromRegistry(rkGraphics, ofNoOfCurves, 0).trimmed(), v)) curves = v;
}

// Writes plain decimal text, the form GetStudyCountsFromRegistry parses. The numbers are stored
// without a range check.
void StoreStudyCountsInRegistry(int points, int curves)
{
    SetStringInRegistry(rkGraphics, ofNoOfCurves, QString::number(curves));
    SetStringInRegistry(rkGraphics, ofNoOfPoints, QString::number(points));
}
