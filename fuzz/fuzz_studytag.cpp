// The parameter study's tag in a document file. The input is a document file; one that does not read is taken
// as lines "<kind> <name> <value>" (kinds b, i, e, s) that become the attributes of a study tag, so that
// hostile values reach the reader past the file's checks. Every study tag read is written again and reads
// back the same.
// fuzz-links: charts
#include "charts/study/StudyTag.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "fuzz/FuzzSupport.h"

#include <QStringList>
#include <cmath>

namespace {

bool Same(Extended a, Extended b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool Same(const TStudySettings& a, const TStudySettings& b)
{
    bool z = !a.UseZAxis || (Same(a.ZMin, b.ZMin) && Same(a.Zmax, b.Zmax) && a.ZVisible == b.ZVisible &&
                             a.ZParameterName == b.ZParameterName);
    return z && a.Automatic == b.Automatic && a.RulerFixed == b.RulerFixed && a.ShowLegend == b.ShowLegend &&
           a.UseZAxis == b.UseZAxis && a.MemoryFilled == b.MemoryFilled &&
           a.ActiveCurveIndex == b.ActiveCurveIndex && a.MaxNoOfPoints == b.MaxNoOfPoints &&
           a.MaxNoOfCurves == b.MaxNoOfCurves && a.ZoomMode == b.ZoomMode && a.ShiftZoom == b.ShiftZoom &&
           a.XLog == b.XLog && a.YLog == b.YLog && a.Xinv == b.Xinv && a.Yinv == b.Yinv &&
           Same(a.XMin, b.XMin) && Same(a.Xmax, b.Xmax) && a.UseYBounds == b.UseYBounds &&
           a.UseIsoLines == b.UseIsoLines && a.XVisible == b.XVisible && a.XParameterName == b.XParameterName;
}

void FromLines(TMxFile& file, const QByteArray& bytes)
{
    TLumBinaryTag* tag = StudyTag(file, QStringLiteral("Qm -  - kv"), true);
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n')) {
        const QString kind = line.section(u' ', 0, 0);
        const QString name = line.section(u' ', 1, 1);
        const QString value = line.section(u' ', 2);
        if (name.isEmpty()) continue;
        if (kind == u"b")
            file.AddBooleanAttr(tag, name, value == u"1");
        else if (kind == u"i")
            file.AddLongIntAttr(tag, name, std::int32_t(value.toLongLong()));
        else if (kind == u"e")
            file.AddExtendedAttr(tag, name, Extended(value.toDouble()));
        else
            file.AddAnsiStrAttr(tag, name, value);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    TMxFile file;
    try {
        file.LoadFromBytes(bytes);
    } catch (const EMxException&) {
        file.ResetItems();
        FromLines(file, bytes);
    }
    TLumBinaryTag* graphics = file.GraphicsTag();
    for (int i = 0; i < graphics->Count(); ++i) {
        TLumBinaryTag* tag = graphics->GetTags(i);
        if (!tag) continue;
        TStudySettings read;
        if (!ReadStudyTag(file, tag, read)) continue;
        TMxFile copy;
        TLumBinaryTag* written = StudyTag(copy, QStringLiteral("copy"), true);
        WriteStudyTag(copy, written, read);
        TStudySettings again;
        if (!ReadStudyTag(copy, written, again) || !Same(read, again))
            FuzzFault("a study tag does not read back");
    }
    const QString longName(300, u'x');
    if (StudyTagName(longName, QString(), QStringLiteral("kv")).size() != 255)
        FuzzFault("tag name not cut to 255");
    return 0;
}
