// The named memories and the formula list of the calculator engine.

#include "app/calculator/CalculatorEngine.h"

#include "app/calculator/CalculatorFormula.h"
#include "app/calculator/CalculatorMath.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/ui/KelDictionary.h"

#include <algorithm>
#include <cmath>

namespace {

bool ValidNameChars(const QString& Name)
{
    if (Name.isEmpty() || !IsMemNameStartChar(Name[0]))
        return false;
    return std::all_of(Name.begin(), Name.end(), IsMemNameChar);
}

// An entry is split again at its first bar: "rate|2.5" is the name "rate" and the value "2.5". A
// bar inside a name would push the rest of the name into the value.
QString EntryText(const QString& Name, const QString& Value) { return Name + u'|' + Value; }

} // namespace

// ---- the store ----

bool TCalculatorEngine::IsRegularMemName(const QString& Name) const
{
    // Regular means well formed and still unused, so the name of an existing memory is not
    // regular.
    return ValidNameChars(Name) && MemIndex(Name) < 0;
}

// Drops everything before the first permitted start character, then every later character a name
// may not hold, and finally makes the rest unique.
QString TCalculatorEngine::MakeRegularMemName(const QString& Name) const
{
    qsizetype start = 0;
    while (start < Name.size() && !IsMemNameStartChar(Name[start]))
        ++start;
    QString rest;
    for (qsizetype i = start; i < Name.size(); ++i)
        if (IsMemNameChar(Name[i]))
            rest += Name[i];
    // Nothing usable was left, so the name becomes "mem", or "mem0" if that is taken.
    if (rest.isEmpty())
        rest = QStringLiteral("mem");
    return GetUniqueMemName(rest);
}

QString TCalculatorEngine::GetUniqueMemName(const QString& Base) const
{
    if (MemIndex(Base) < 0)
        return Base;
    // With "rate" taken this tries "rate0", then "rate1". It ends because the store is finite.
    for (int n = 0;; ++n) {
        const QString candidate = Base + QString::number(n);
        if (MemIndex(candidate) < 0)
            return candidate;
    }
}

// Letter case is ignored. The search runs from the end, so the latest of several equal names is
// found. The -1 for an unknown name may be passed straight on to the readers by index, which check
// their range.
int TCalculatorEngine::MemIndex(const QString& Name) const
{
    for (int i = MemCount() - 1; i >= 0; --i)
        if (MemCaptionByIndex(i).compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TCalculatorEngine::MemCaptionByIndex(int I) const
{
    if (I < 0 || I >= MemCount())
        return QString();
    return MemList[I].section(u'|', 0, 0);
}

Extended TCalculatorEngine::MemValueByIndex(int I) const
{
    if (I < 0 || I >= MemCount())
        return 0;
    // Everything after the first bar is the value.
    QString text = MemList[I].section(u'|', 1);
    // Either separator: a store written under another locale still reads.
    text.replace(FDecimalSeparator, u'.').replace(u',', u'.');
    Extended v = 0;
    // Text that does not parse counts as 0, just like an index out of range.
    return ParseExtendedC(text.toStdString(), v) ? v : 0;
}

int TCalculatorEngine::MemGroupIdByIndex(int I) const
{
    if (I < 0 || I >= MemCount())
        return -1;
    // fMemGroups runs parallel to MemList: whoever adds or removes an entry in one must do so at
    // the same index in the other.
    return fMemGroups[static_cast<std::size_t>(I)];
}

Extended TCalculatorEngine::MemValueByCaption(const QString& Name) const { return MemValueByIndex(MemIndex(Name)); }

// The store keeps this text and not the number, so a value read back has only the digits written
// here.
QString TCalculatorEngine::MemValueText(Extended V) const { return FloatToStrGeneral(V, 15, FDecimalSeparator); }

// A row number is not a store index, because rows exist only for shown groups. With A, B, C stored
// and B hidden, C has index 2 but row 1; the name links the two.
int TCalculatorEngine::MemRowOfName(const QString& Name) const
{
    for (std::size_t r = 0; r < fMemRows.size(); ++r)
        if (fMemRows[r].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(r);
    return -1;
}

void TCalculatorEngine::NewMem(const QString& Name, int GroupId, Extended Value)
{
    // The memory may end up under another name than the one given, so only this cleaned name may
    // be used from here on.
    const QString name = MakeRegularMemName(Name);
    const QString value = MemValueText(Value);
    MemList.append(EntryText(name, value));
    fMemGroups.push_back(GroupId);
    if (ShowMemGroup(GroupId))
        fMemRows.push_back({name, value, GroupId});
}

void TCalculatorEngine::DelMem(int I)
{
    if (I < 0 || I >= MemCount())
        return;
    const QString name = MemCaptionByIndex(I);
    const bool shown = ShowMemGroup(MemGroupIdByIndex(I));
    MemList.removeAt(I);
    fMemGroups.erase(fMemGroups.begin() + I);
    if (!shown)
        return;
    const int row = MemRowOfName(name);
    if (row < 0)
        return;
    const int selected = fMemSelected;
    fMemRows.erase(fMemRows.begin() + row);
    // The selection keeps its row number and is pulled back only at the end: with row 2 of three
    // selected, deleting a row leaves two, and row 1 becomes selected.
    if (selected >= 0) {
        const int count = static_cast<int>(fMemRows.size());
        fMemSelected = count == 0 ? -1 : std::min(selected, count - 1);
    }
}

void TCalculatorEngine::DelMemsOfGroup(int GroupId)
{
    // Runs backwards so that a removal does not shift the entries still to be visited. The shown
    // rows stay as they are until RefreshListViewMem rebuilds them.
    for (int i = MemCount() - 1; i >= 0; --i)
        if (fMemGroups[static_cast<std::size_t>(i)] == GroupId) {
            MemList.removeAt(i);
            fMemGroups.erase(fMemGroups.begin() + i);
        }
}

// An unknown name is ignored; no memory is created.
void TCalculatorEngine::SetMem(const QString& Name, Extended X)
{
    const int i = MemIndex(Name);
    if (i < 0)
        return;
    const QString value = MemValueText(X);
    // The caption is taken from the store, so setting "RATE" keeps the spelling "rate".
    MemList[i] = EntryText(MemCaptionByIndex(i), value);
    const int row = MemRowOfName(MemCaptionByIndex(i));
    if (row >= 0)
        fMemRows[static_cast<std::size_t>(row)].ValueText = value;
}

void TCalculatorEngine::MemAdd(const QString& Name, Extended X)
{
    const int i = MemIndex(Name);
    Extended r = 0;
    // If the sum is not finite, CalcBinary fails and the memory keeps its old value.
    if (i >= 0 && CalcBinary(kAdd, MemValueByIndex(i), X, r))
        SetMem(Name, r);
}

void TCalculatorEngine::MemSub(const QString& Name, Extended X)
{
    const int i = MemIndex(Name);
    Extended r = 0;
    if (i >= 0 && CalcBinary(kSub, MemValueByIndex(i), X, r))
        SetMem(Name, r);
}

// NewName is stored as given: its characters and its uniqueness are the caller's concern, for
// which IsRegularMemName exists.
void TCalculatorEngine::MemChangeCaption(const QString& OldName, const QString& NewName)
{
    const int i = MemIndex(OldName);
    if (i < 0)
        return;
    const int row = MemRowOfName(OldName);
    // The value's text is carried over as it stands, without a round trip through a number.
    MemList[i] = EntryText(NewName, MemList[i].section(u'|', 1));
    if (row >= 0)
        fMemRows[static_cast<std::size_t>(row)].Name = NewName;
}

void TCalculatorEngine::AddMemGroupId(int GroupId)
{
    if (!MemGroupList.contains(GroupId))
        MemGroupList.append(GroupId);
    RefreshListViewMem();
}

void TCalculatorEngine::MemEndUpdate()
{
    // Updates nest: with MemUpdate at 2 the first call only counts down to 1, and the second
    // reaches 0 and rebuilds the rows.
    if (--MemUpdate < 1)
        RefreshListViewMem();
}

int TCalculatorEngine::CurrentIndex() const
{
    if (fMemSelected < 0)
        return -1;
    // Goes by name from the selected row to the store; the result is also -1 if that memory has
    // left the store.
    return MemIndex(fMemRows[static_cast<std::size_t>(fMemSelected)].Name);
}

QString TCalculatorEngine::GetCurrentMemCaption() const { return MemCaptionByIndex(CurrentIndex()); }

Extended TCalculatorEngine::GetCurrentMemValue() const
{
    return CurrentIndex() < 0 ? 0 : MemValueByIndex(CurrentIndex());
}

void TCalculatorEngine::SetCurrentMemValue(Extended X)
{
    if (CurrentIndex() >= 0)
        SetMem(GetCurrentMemCaption(), X);
}

void TCalculatorEngine::SelectMemRow(int Row)
{
    // A row out of range clears the selection.
    fMemSelected = Row >= 0 && Row < static_cast<int>(fMemRows.size()) ? Row : -1;
}

void TCalculatorEngine::RefreshListViewMem()
{
    if (MemUpdate >= 1)
        return;
    // An end without a begin leaves the counter negative; resetting it lets the next begin block
    // refreshing again.
    MemUpdate = 0;
    // The rows are rebuilt from scratch, so the selection is remembered by name and found again
    // below. It is lost if its group is no longer shown.
    const QString selected = fMemSelected >= 0 ? fMemRows[static_cast<std::size_t>(fMemSelected)].Name : QString();
    fMemRows.clear();
    fMemSelected = -1;
    for (int i = 0; i < MemCount(); ++i) {
        const int group = MemGroupIdByIndex(i);
        if (!ShowMemGroup(group))
            continue;
        const Extended v = MemValueByIndex(i);
        // An empty parameter holds the not-available value.
        const QString text = std::fabs(v) > cCalcHuge ? Translate(QStringLiteral("<n.a.>")) : MemValueText(v);
        // The number of rows so far is the index this memory is about to get.
        if (!selected.isEmpty() && MemCaptionByIndex(i).compare(selected, Qt::CaseInsensitive) == 0)
            fMemSelected = static_cast<int>(fMemRows.size());
        fMemRows.push_back({MemCaptionByIndex(i), text, group});
    }
}

// ---- formulas ----

QString TCalculatorEngine::GetUniqueFormulaName(const QString& Base) const
{
    // Exact comparison, unlike memory names: "Area" and "area" can stand side by side.
    const auto taken = [this](const QString& Name) {
        return std::any_of(fFormulas.begin(), fFormulas.end(),
                           [&](const TCalcFormulaRow& f) { return f.Name == Name; });
    };
    // An empty base always gets a number, starting with "Formula0".
    if (!Base.isEmpty() && !taken(Base))
        return Base;
    const QString base = Base.isEmpty() ? QStringLiteral("Formula") : Base;
    for (int n = 0;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!taken(candidate))
            return candidate;
    }
}

// Sorting moves the rows, so the caller passes the name to select afterwards; without a match
// nothing is selected.
void TCalculatorEngine::SortFormulas(const QString& KeepSelected)
{
    std::stable_sort(fFormulas.begin(), fFormulas.end(), [](const TCalcFormulaRow& a, const TCalcFormulaRow& b) {
        const int c = a.Name.compare(b.Name, Qt::CaseInsensitive);
        // Names that differ only in case are ordered by character code, "Area" before "area", so
        // the order does not depend on insertion.
        return c != 0 ? c < 0 : a.Name < b.Name;
    });
    fFormulaSelected = -1;
    for (std::size_t r = 0; r < fFormulas.size(); ++r)
        if (fFormulas[r].Name == KeepSelected)
            fFormulaSelected = static_cast<int>(r);
}

void TCalculatorEngine::AddFormulaRow(const QString& Name, const QString& Text)
{
    const QString selected = fFormulaSelected >= 0 ? fFormulas[static_cast<std::size_t>(fFormulaSelected)].Name
                                                   : QString();
    fFormulas.push_back({GetUniqueFormulaName(Name), Text});
    // Adding a row leaves the selection on the formula it was on, whereas NewFormula moves it to
    // the new one.
    SortFormulas(selected);
}

void TCalculatorEngine::NewFormula(const QString& Text)
{
    const QString name = GetUniqueFormulaName(QString());
    fFormulas.push_back({name, Text});
    SortFormulas(name);
}

void TCalculatorEngine::DelCurrentFormula()
{
    if (fFormulaSelected < 0)
        return;
    fFormulas.erase(fFormulas.begin() + fFormulaSelected);
    const int count = static_cast<int>(fFormulas.size());
    // The following formula takes over the selection, or the last one if the end was deleted.
    fFormulaSelected = count == 0 ? -1 : std::min(fFormulaSelected, count - 1);
}

void TCalculatorEngine::SelectFormula(int Row)
{
    // The text of the formula being left is put into display form.
    if (fFormulaSelected >= 0) {
        QString& text = fFormulas[static_cast<std::size_t>(fFormulaSelected)].Text;
        text = ReFormatFormula(text);
    }
    fFormulaSelected = Row >= 0 && Row < static_cast<int>(fFormulas.size()) ? Row : -1;
}

// Stores the text unformatted; SelectFormula and FormulaEditEnter format it later.
void TCalculatorEngine::SetCurrentFormulaText(const QString& Text)
{
    if (fFormulaSelected >= 0)
        fFormulas[static_cast<std::size_t>(fFormulaSelected)].Text = Text;
}

// Emptying the selected formula deletes it, and text entered without a selection creates a new
// formula.
void TCalculatorEngine::FormulaEditEnter(const QString& Text)
{
    const QString text = ReFormatFormula(Text);
    if (fFormulaSelected >= 0) {
        if (text.isEmpty())
            DelCurrentFormula();
        else
            fFormulas[static_cast<std::size_t>(fFormulaSelected)].Text = text;
    } else if (!text.isEmpty()) {
        NewFormula(text);
    }
}

void TCalculatorEngine::RenameFormula(int Row, const QString& NewName)
{
    if (Row < 0 || Row >= static_cast<int>(fFormulas.size()))
        return;
    const QString selected = fFormulaSelected >= 0 ? fFormulas[static_cast<std::size_t>(fFormulaSelected)].Name
                                                   : QString();
    const QString name = GetUniqueFormulaName(NewName);
    // Taken before the rename: SortFormulas finds the selection by name, so a selected row must be
    // looked for under its new one.
    const bool wasSelected = fFormulas[static_cast<std::size_t>(Row)].Name == selected;
    fFormulas[static_cast<std::size_t>(Row)].Name = name;
    SortFormulas(wasSelected ? name : selected);
}
