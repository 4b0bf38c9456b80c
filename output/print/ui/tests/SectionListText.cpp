/*
 * Turns the frame's check list into strings and back, with a leading "-" marking an unchecked
 * entry. List order is kept both ways, so "A", "-B" gives A checked, then B unchecked.
 */
#include "output/print/ui/tests/SectionListText.h"

#include "foundation/process/UsefulClasses.h"
#include "output/print/ui/FrameParamList.h"

QStringList ReportedSections(TFrameParamList& frame)
{
    QStringList out;
    const TCheckList& list = frame.GetCalcSections();
    for (int i = 0; i < list.Count(); ++i) out << (list.Checked(i) ? QString() : QStringLiteral("-")) + list.Items(i);
    return out;
}

void ApplySections(TFrameParamList& frame, const QStringList& entries)
{
    TCheckList list;
    for (const QString& e : entries)
        list.AddObject(e.startsWith(u'-') ? e.mid(1) : e, nullptr, !e.startsWith(u'-'));
    frame.SetCalcSections(list);
}
