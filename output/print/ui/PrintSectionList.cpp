// The options' section lists apart from the window's controls: their check-list classes and the group
// boxes' headers do not go together in one unit.
#include "output/print/ui/PrintAndExportUi.h"

#include "foundation/process/UsefulClasses.h"
#include "output/print/NormPrintOptions.h"

void MergeCalcSections(TCatCheckList& sections, const QString& formClass, const QStringList& present)
{
    TCheckList* stored = sections.List(formClass);
    if (!stored) return;
    QStringList known;
    std::vector<bool> marks;
    for (int i = 0; i < stored->Count(); ++i)
        if (present.contains(stored->Items(i), Qt::CaseInsensitive)) {
            known << stored->Items(i);
            marks.push_back(stored->Checked(i));
        }
    TCheckList merged;
    int next = 0;
    for (const QString& name : present) {
        const bool isKnown = known.contains(name, Qt::CaseInsensitive);
        if (!isKnown) {
            merged.AddObject(name, nullptr, true);
            continue;
        }
        merged.AddObject(known[next], nullptr, marks[static_cast<std::size_t>(next)]);
        ++next;
    }
    stored->Assign(merged);
}

TSectionList SectionList(const TCatCheckList& sections, const QString& formClass, const QStringList& present)
{
    TCatCheckList merged;
    merged.Assign(sections);
    MergeCalcSections(merged, formClass, present);
    TSectionList list;
    if (const TCheckList* stored = merged.List(formClass))
        for (int i = 0; i < stored->Count(); ++i) list.push_back({stored->Items(i), stored->Checked(i)});
    return list;
}

TSectionList StandardSectionList(const TCatCheckList& sections, const QString& formClass, const QStringList& present)
{
    TCatCheckList copy;
    copy.Assign(sections);
    const TCheckList* stored = copy.List(formClass);
    TSectionList list;
    for (const QString& name : present) {
        const int i = stored ? stored->IndexOf(name) : -1;
        list.push_back({name, i < 0 || stored->Checked(i)});
    }
    return list;
}

void StoreSectionList(TCatCheckList& sections, const QString& formClass, const TSectionList& list)
{
    TCheckList stored;
    for (const auto& [name, checked] : list) stored.AddObject(name, nullptr, checked);
    sections.SetList(formClass, stored);
}

// ---- section marks

TCalcSectionMarks::TCalcSectionMarks() : FOptions(std::make_unique<TNormPrintOptions>(nullptr, cMaskPrintOptions, QString()))
{
    FOptions->LoadFromReg();
}

TCalcSectionMarks::~TCalcSectionMarks() = default;

int TCalcSectionMarks::SectionChecked(const QString& formClass, const QString& section) const
{
    const int i = SectionIndex(formClass, section);
    if (i < 0) return -1;
    const TCatCheckList& all = FOptions->CalcSections();
    return all.Items(all.IndexOf(formClass))->Checked(i) ? 1 : 0;
}

int TCalcSectionMarks::SectionIndex(const QString& formClass, const QString& section) const
{
    const TCatCheckList& all = FOptions->CalcSections();
    const int c = all.IndexOf(formClass);
    return c < 0 ? -1 : all.Items(c)->IndexOf(section);
}

void TCalcSectionMarks::SetSectionChecked(const QString& formClass, const QString& section, bool checked)
{
    FOptions->LoadFromReg();
    TCheckList* list = FOptions->CalcSections().List(formClass);
    if (!list) return;
    const int i = list->IndexOf(section);
    if (i < 0)
        list->AddObject(section, nullptr, checked);
    else
        list->SetChecked(i, checked);
    FOptions->SaveToReg();
}

void TCalcSectionMarks::Reload()
{
    FOptions->LoadFromReg();
    Changed();
}


