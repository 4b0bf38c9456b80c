#include "app/calcwindow/ui/PrintSectionMarks.h"

namespace {
IPrintSectionMarks* gMarks = nullptr;
} // namespace

int TStandInPrintSectionMarks::SectionChecked(const QString& formClass, const QString& section) const
{
    const auto it = FMarks.find({formClass, section});
    return it == FMarks.end() ? -1 : (it->second ? 1 : 0);
}

void TStandInPrintSectionMarks::SetSectionChecked(const QString& formClass, const QString& section,
                                                  bool checked)
{
    FMarks[{formClass, section}] = checked;
}

TStandInPrintSectionMarks& StandInPrintSectionMarks()
{
    static TStandInPrintSectionMarks standIn;
    return standIn;
}

IPrintSectionMarks& PrintSectionMarks()
{
    return gMarks ? *gMarks : StandInPrintSectionMarks();
}

void SetPrintSectionMarks(IPrintSectionMarks* marks)
{
    gMarks = marks;
}
