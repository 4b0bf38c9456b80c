#include "dbdialogs/regression/MeasuredValuesTag.h"

#include "dbdialogs/regression/PointSeries.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"

void WriteMeasuredValues(TMxFile& File, TLumBinaryTag* Tag, const TPointSeries& Series)
{
    // Written anew: replacing thousands of attributes one by one costs a search of the tag each (a second
    // save of a large list took seconds), and points removed since the last save leave nothing behind.
    if (Tag) Tag->Attributes().FreeAll();
    File.AddLongIntAttr(Tag, QStringLiteral("Count"), Series.Count());
    for (int i = 0; i < Series.Count(); ++i) {
        File.AddExtendedAttr(Tag, QStringLiteral("XValue%1").arg(i), Series.XValue(i));
        File.AddExtendedAttr(Tag, QStringLiteral("YValue%1").arg(i), Series.YValue(i));
    }
}

void ReadMeasuredValues(TMxFile& File, TLumBinaryTag* Tag, TPointSeries& Series)
{
    if (!Tag)
        return;
    const std::int64_t count = File.AttributeAsInteger(Tag, QStringLiteral("Count"), 0);
    // Else a damaged count asks for billions of points.
    if (count > Tag->Attributes().Count())
        throw EMxFileReadError(
            Translate(QStringLiteral("Die Messwerte sind beschaedigt: %1 Punkte angegeben")).arg(count));
    TPointSeries read;
    for (std::int64_t i = 0; i < count; ++i)
        read.AddXY(File.AttributeAsFloat(Tag, QStringLiteral("XValue%1").arg(i), NA),
                   File.AttributeAsFloat(Tag, QStringLiteral("YValue%1").arg(i), NA),
                   QString::number(Series.Count() + i + 1));
    for (int i = 0; i < read.Count(); ++i)
        Series.AddXY(read.XValue(i), read.YValue(i), read.Label(i));
}
