/*
 * Implements a switch that selects one entry from a list of text values and acts on that choice.
 * Value and selection access is forwarded to the source switch where there is one. A new index
 * travels through SetSwitchStatus to SetLocalSwitchStatus, which hands it to the target switches,
 * stores it, switches the connectors and parameter items tied to each index and announces the
 * change. The ties are strings holding a name and an index, so editing the value list calls for
 * ExamineItemNos to renumber them. The list variant adds translations paired with the values by
 * index and a set of visible indexes. Loading looks the text up in the values, so these have to be
 * filled first.
 */
#include "calc/items/CalcMultiSwitch.h"

#include "foundation/stream/FlatRecords.h"

#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcConnector.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <algorithm>
#include <map>
#include <vector>

MX_DEFINE_CLASS(TCustomCalcMultiSwitch, "TCustomCalcMultiSwitch", tCustomCalcSwitch)
MX_DEFINE_CLASS(TXCalcMultiSwitch, "TXCalcMultiSwitch", TCustomCalcMultiSwitch)
MX_DEFINE_CLASS(TCalcListSwitch, "TCalcListSwitch", TXCalcMultiSwitch)

namespace {

// Stored as a plain pointer and not deleted here, so whoever sets it keeps it alive.
// ExamineItemNos copes with null.
IChooseMSItems* gChooser = nullptr;

QString CCLTranslate(const QString& text)
{
    // A text without a translation, or without a dictionary, comes back unchanged, so each value
    // yields exactly one entry for the translated list.
    QString translation;
    if (const IKelDictionary* d = KelDictionary(); d && d->FindTranslation(text, translation))
        return translation;
    return text;
}

void InsertSorted(QStringList& list, const QString& text)
{
    // The binary search needs a list already in CompareNoCase order. Among equal texts the new one
    // lands last; "beta" put into "alpha", "gamma" goes to index 1.
    const auto it = std::upper_bound(list.begin(), list.end(), text, [](const QString& a, const QString& b) {
        return CompareNoCase(a, b) < 0;
    });
    list.insert(it, text);
}

// The update brackets that a change of selection holds open on the modules of its active connectors; closed
// on the same modules, also when the switching fails.
class TConnectorBrackets
{
public:
    void Open(ICalcModule* module)
    {
        // A connector end may have no module. The same module may also be opened twice, which
        // stays balanced because it is then recorded and closed twice.
        if (!module) return;
        module->BeginUpdate();
        // Recorded only once BeginUpdate has succeeded, so a module whose BeginUpdate throws
        // receives no EndUpdate.
        fModules.push_back(module);
    }
    ~TConnectorBrackets()
    {
        for (ICalcModule* m : fModules) {
            // An exception leaving a destructor would end the program, and one failing module must
            // not keep the others from being closed.
            try {
                m->EndUpdate(true);
            } catch (...) {
            }
        }
    }

private:
    std::vector<ICalcModule*> fModules;
};

TCalcConnector* FindConnector(const ICalcModule* module, const QString& name)
{
    // Null for an unknown name as well as for a connector of another class, so callers have to
    // test the result.
    return dynamic_cast<TCalcConnector*>(module->ConnectorByName(name));
}

} // namespace

IChooseMSItems* ChooseMSItems()
{
    return gChooser;
}

void SetChooseMSItems(IChooseMSItems* chooser)
{
    gChooser = chooser;
}

// ---- TCustomCalcMultiSwitch

TCustomCalcMultiSwitch::TCustomCalcMultiSwitch(ICalcModule* module) : tCustomCalcSwitch(module)
{}

TCustomCalcMultiSwitch::~TCustomCalcMultiSwitch()
{
    fWillSoonBeDestroyed = true;
    fRadioItemNameList.clear();
    fValueList.clear();
}

// On null the callers use their own fields. Otherwise they call the same method on the source,
// which asks its own source in turn, so a chain is followed to its end.
TCustomCalcMultiSwitch* TCustomCalcMultiSwitch::SourceSwitch() const
{
    return fSourceCalcItem ? fSourceCalcItem->AsMultiSwitch() : nullptr;
}

QString TCustomCalcMultiSwitch::GetConnectorName(const QString& entry)
{
    // The first bar ends the name, so a name must not contain one. "Pump|2" gives "Pump", and an
    // entry without a bar gives an empty name.
    const qsizetype i = entry.indexOf(u'|');
    return i < 0 ? QString() : entry.left(i);
}

int TCustomCalcMultiSwitch::GetValueNoFromConnector(const QString& entry)
{
    const qsizetype i = entry.indexOf(u'|');
    if (i < 0) return -1;
    bool ok = false;
    const int n = entry.mid(i + 1).toInt(&ok, 10);
    // A damaged entry belongs to no value.
    return ok ? n : -1;
}

// Inverse of the two parsers above: "Pump" and 2 become "Pump|2".
QString TCustomCalcMultiSwitch::ConnectorEntry(const QString& name, int valueNo)
{
    return name + u'|' + QString::number(valueNo);
}

void TCustomCalcMultiSwitch::AddConnector(const ICalcConnector* connector, int valueNo)
{
    if (!connector) return;
    const QString entry = ConnectorEntry(connector->GetName(), valueNo);
    // The number is part of the comparison: one connector may be tied to several values, but to
    // each value only once, whatever the case of its name.
    if (IndexOfNoCase(fConnectorNameList, entry) < 0) fConnectorNameList.append(entry);
}

void TCustomCalcMultiSwitch::AddParameter(const TCalcItem* item, int valueNo)
{
    if (!item) return;
    const QString entry = ParameterEntry(item->GetName(), valueNo);
    if (IndexOfNoCase(fParameterNameList, entry) < 0) fParameterNameList.append(entry);
}

void TCustomCalcMultiSwitch::AddRadioItem(const TCalcItem* item, int valueNo)
{
    if (!item) return;
    const QString entry = ParameterEntry(item->GetName(), valueNo);
    if (IndexOfNoCase(fRadioItemNameList, entry) < 0) fRadioItemNameList.append(entry);
}

void TCustomCalcMultiSwitch::RemoveRadioItem(const QString& entry)
{
    // Expects the whole entry, number included. An entry that is not found changes nothing and is
    // not announced.
    const int i = IndexOfNoCase(fRadioItemNameList, entry);
    if (i < 0) return;
    fRadioItemNameList.removeAt(i);
    DoAfterSetParameter();
}

void TCustomCalcMultiSwitch::RemoveAllRadioItems()
{
    fRadioItemNameList.clear();
    DoAfterSetParameter();
}

bool TCustomCalcMultiSwitch::HasRadioItem(const QString& text) const
{
    // Matches any part of an entry, so "pum" finds "Pump|2". StateOfRadioItem, in contrast,
    // compares the full name.
    return std::any_of(fRadioItemNameList.begin(), fRadioItemNameList.end(),
                       [&](const QString& e) { return e.contains(text, Qt::CaseInsensitive); });
}

// The first entry with this name decides. The result is -1 when there is none or when its number
// cannot be read.
int TCustomCalcMultiSwitch::StateOfRadioItem(const QString& name) const
{
    for (const QString& e : fRadioItemNameList)
        if (GetConnectorName(e).compare(name, Qt::CaseInsensitive) == 0) return GetValueNoFromConnector(e);
    return -1;
}

// ---- values

const QStringList& TCustomCalcMultiSwitch::GetValueList() const
{
    if (const TCustomCalcMultiSwitch* s = SourceSwitch()) return s->GetValueList();
    return fValueList;
}

void TCustomCalcMultiSwitch::SetValueList(const QStringList& list)
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->SetValueList(list);
    AssignValues(list);
}

const QStringList& TCustomCalcMultiSwitch::GetTranslatedValueList() const
{
    // Here the values stand for their own translations. IndexOfText and GetValueOfIndex go through
    // this virtual method, so in a list switch they work on translated texts.
    return GetValueList();
}

int TCustomCalcMultiSwitch::IndexOfText(const QString& text) const
{
    // A negative result marks a text that is not in the list; SetText passes it on as the index
    // for free text.
    return IndexOfNoCase(GetTranslatedValueList(), text);
}

QString TCustomCalcMultiSwitch::GetValueOfIndex(int valueNo) const
{
    const QStringList& list = GetTranslatedValueList();
    return valueNo >= 0 && valueNo < list.size() ? list[valueNo] : QString();
}

int TCustomCalcMultiSwitch::GetFirstIndex() const
{
    return 0;
}

int TCustomCalcMultiSwitch::GetLastIndex() const
{
    return GetValueCount() - 1;
}

int TCustomCalcMultiSwitch::GetNext(int valueNo, int step) const
{
    // The bounds are virtual, so a list switch clamps to its visible range. With 1 to 3 visible, 3
    // plus a step of 2 gives 5 and is cut back to 3.
    const int next = valueNo + step;
    if (next > GetLastIndex()) return GetLastIndex();
    if (next < GetFirstIndex()) return GetFirstIndex();
    return next;
}

bool TCustomCalcMultiSwitch::GetSorted() const
{
    if (const TCustomCalcMultiSwitch* s = SourceSwitch()) return s->GetSorted();
    return fSorted;
}

void TCustomCalcMultiSwitch::SetSorted(bool value)
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) {
        // The own flag is kept as well, because GetSorted reads it once there is no source.
        fSorted = value;
        return s->SetSorted(value);
    }
    fSorted = value;
    // Sort before choosing or tying values: the selected index and the numbers in the entries do
    // not move with the texts.
    if (value)
        std::sort(fValueList.begin(), fValueList.end(),
                  [](const QString& a, const QString& b) { return CompareNoCase(a, b) < 0; });
}

void TCustomCalcMultiSwitch::AddValue(const QString& text)
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->AddValue(text);
    // Texts differing only in case count as duplicates and are dropped silently.
    if (IndexOfNoCase(fValueList, text) >= 0) return;
    if (fSorted)
        InsertSorted(fValueList, text);
    else
        fValueList.append(text);
}

void TCustomCalcMultiSwitch::RemoveValue(const QString& text)
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->RemoveValue(text);
    const int i = IndexOfNoCase(fValueList, text);
    if (i >= 0) fValueList.removeAt(i);
    DoAfterSetParameter();
}

// Silent, unlike RemoveAllValues, which announces the change; suited to a list that is about to be
// refilled.
void TCustomCalcMultiSwitch::ClearValues()
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->ClearValues();
    fValueList.clear();
}

void TCustomCalcMultiSwitch::RemoveAllValues()
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->RemoveAllValues();
    fValueList.clear();
    DoAfterSetParameter();
}

void TCustomCalcMultiSwitch::AssignValues(const QStringList& values)
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->AssignValues(values);
    // The order is taken as given and the selected index stays. If it now lies beyond the list,
    // GetSelectedValue returns an empty text.
    fValueList = values;
}

void TCustomCalcMultiSwitch::AssignValues(const TCustomCalcMultiSwitch& source)
{
    // Goes through the virtual overload, so a list switch also rebuilds its translations.
    AssignValues(source.GetValueList());
}

// ---- selection

int TCustomCalcMultiSwitch::GetSwitchStatus() const
{
    if (const TCustomCalcMultiSwitch* s = SourceSwitch()) return s->GetSwitchStatus();
    return fSwitchStatus;
}

void TCustomCalcMultiSwitch::SetSwitchStatus(int valueNo)
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->SetSwitchStatus(valueNo);
    SetLocalSwitchStatus(valueNo);
}

void TCustomCalcMultiSwitch::SetOptimizedIndex(int valueNo)
{
    if (valueNo != GetSwitchStatus()) SetSwitchStatus(valueNo);
}

QString TCustomCalcMultiSwitch::GetSelectedValue() const
{
    if (const TCustomCalcMultiSwitch* s = SourceSwitch()) return s->GetSelectedValue();
    // A negative index means free text: what the user typed is the value, although the list does
    // not contain it.
    if (fSwitchStatus < 0) return fText;
    if (fSwitchStatus >= GetValueCount()) return QString();
    return GetValueOfIndex(fSwitchStatus);
}

// Works on this switch's own fields and never asks the source. A switch with a source is reached
// from there through the target loop, so the source and its copies take the same index.
void TCustomCalcMultiSwitch::SetLocalSwitchStatus(int valueNo)
{
    if (valueNo == fSwitchStatus) {
        // An index set before the values were filled has no text yet. It is supplied here without
        // an announcement, since the selection itself is unchanged.
        if (fText.isEmpty() && valueNo >= 0 && GetValueCount() > 0) fText = GetSelectedValue();
        return;
    }
    const bool first = AnnouncesBeforeCopies();
    if (first && fCalcModule) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    // The targets' own lists follow first.
    for (TCalcItem* t : TCalcItemList(fTargetCalcItems))
        if (auto* s = dynamic_cast<TCustomCalcMultiSwitch*>(t)) s->SetLocalSwitchStatus(valueNo);
    // In either order the own index is still the old one, so a handler of this event can read the
    // previous selection.
    if (!first && fCalcModule) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    // Must precede the steps below: GetSelectedValue and HandleWinControls both read this field.
    fSwitchStatus = valueNo;
    // For a negative index GetSelectedValue returns fText itself, so free text survives this
    // assignment.
    if (!fSourceCalcItem) fText = GetSelectedValue();
    if (!fCalcModule) return;

    // A copy, so that handlers triggered by the switching may change the list without disturbing
    // the loops.
    const QStringList entries = fConnectorNameList;
    // Lives until the function returns, which keeps the modules' updates held through
    // HandleWinControls and the final announcement.
    TConnectorBrackets brackets;
    try {
        if (fCalcModule->GetActive())
            for (const QString& e : entries) {
                // The active state is read before any connector is switched, so the brackets cover
                // the modules joined under the old selection. A connector that fails here is
                // passed over.
                try {
                    const TCalcConnector* c = FindConnector(fCalcModule, GetConnectorName(e));
                    if (c && c->GetActive()) {
                        brackets.Open(c->GetCalcSource() ? c->GetCalcSource()->GetCalcModule() : nullptr);
                        brackets.Open(c->GetCalcTarget() ? c->GetCalcTarget()->GetCalcModule() : nullptr);
                    }
                } catch (...) {
                }
            }
        // Every alternative off before the chosen one goes on: two are never tied at once.
        for (const bool on : {false, true})
            for (const QString& e : entries) {
                // The order also matters for a connector tied twice. With "A|0", "B|1", "B|2" and
                // index 1, the first pass turns A off and B off through "B|2"; the second turns B
                // on again through "B|1".
                if ((GetValueNoFromConnector(e) == valueNo) != on) continue;
                try {
                    if (TCalcConnector* c = FindConnector(fCalcModule, GetConnectorName(e))) c->SetEnabled(on);
                } catch (...) {
                }
            }
    } catch (...) {
    }
    HandleWinControls();
    DoAfterSetValueParameter();
}

void TCustomCalcMultiSwitch::HandleWinControls()
{
    if (!fCalcModule) return;
    // A disabled switch disables all its parameter items, whatever value is selected.
    const bool enabled = GetEnabled();
    const QStringList entries = fParameterNameList;
    for (const QString& e : entries)
        if (!enabled || GetValueNoFromParameter(e) != fSwitchStatus)
            fCalcModule->CalcItemByName(GetParameterName(e))->SetEnabled(false);
    if (!enabled) return;
    // Enabling comes last so that an item tied to several values ends up enabled when one of them
    // is selected.
    for (const QString& e : entries)
        if (GetValueNoFromParameter(e) == fSwitchStatus)
            fCalcModule->CalcItemByName(GetParameterName(e))->SetEnabled(true);
}

void TCustomCalcMultiSwitch::DoAfterSetValueParameter()
{
    NotifyChange(ceValueFieldChange);
}

void TCustomCalcMultiSwitch::SetText(const QString& text)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetText(text);
    if (text == fText) return;
    TCalcUpdateGuard bracket(fCalcModule);
    // Stored before the index is set, because a text outside the list leads to index -1, whose
    // value is read from this field.
    fText = text;
    // Two different free texts in a row both give -1. SetSwitchStatus then returns early, and this
    // comparison lets the second one be announced all the same.
    const int before = fSwitchStatus;
    SetSwitchStatus(IndexOfText(text));
    // A new text for the same value still reaches the calculation.
    if (fSwitchStatus == before) DoAfterSetValueParameter();
}

void TCustomCalcMultiSwitch::SetEnabled(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetEnabled(value);
    if (value == fEnabled) return;
    TCalcItem::SetEnabled(value);
    // Follows the base call because it reads the new enabled state.
    HandleWinControls();
}

TEDetailLevel TCustomCalcMultiSwitch::GetDetailLevel() const
{
    const TEDetailLevel level = TCalcItem::GetDetailLevel();
    // Only dlHigh is lowered; other levels pass unchanged even for a modified or overruled item.
    return level == dlHigh && (GetOverruled() || GetModified()) ? dlLow : level;
}

void TCustomCalcMultiSwitch::StoreField()
{
    fEnabledStore = GetEnabled();
    fSwitchStatusStore = GetSwitchStatus();
}

void TCustomCalcMultiSwitch::RestoreField()
{
    SetEnabled(fEnabledStore);
    SetSwitchStatus(fSwitchStatusStore);
}

void TCustomCalcMultiSwitch::CallEventIfNecessary()
{
    const int now = GetSwitchStatus();
    // With a source, the index read above is the source's, while the own field may lag behind.
    // This call brings it up to date along with the connectors and parameter items.
    if (now != fSwitchStatusStore) SetLocalSwitchStatus(now);
}

void TCustomCalcMultiSwitch::Assign(const TObject& source)
{
    tCustomCalcSwitch::Assign(source);
    const auto* s = dynamic_cast<const TCustomCalcMultiSwitch*>(&source);
    if (!s) return;
    // The values go first, since SetText below looks its text up in them.
    AssignValues(s->GetValueList());
    fRadioItemNameList = s->fRadioItemNameList;
    SetText(s->GetText());
}

// Renumbers the ties after an edit of the value list. Going from A, B, C to A, C, D maps 0 to 0
// and 2 to 1, so "Pump|2" becomes "Pump|1". For "Valve|1" the user is asked whether B was renamed:
// yes gives D and "Valve|2", no drops the entry.
void TCustomCalcMultiSwitch::ExamineItemNos(const QStringList& oldValues, const QStringList& newValues)
{
    std::vector<int> map(oldValues.size());
    for (int i = 0; i < oldValues.size(); ++i) map[i] = IndexOfNoCase(newValues, oldValues[i]);
    // Each lost value is asked about once, whatever the answer.
    std::vector<bool> asked(oldValues.size(), false);
    // Called only for values that an entry refers to, so a lost value without ties raises no
    // question.
    const auto resolve = [&](int oldNo) {
        if (map[oldNo] >= 0 || asked[oldNo]) return;
        asked[oldNo] = true;
        const QString quoted = u'"' + oldValues[oldNo] + u'"';
        if (KelMessageDlg(Translate("Do you have renamed ") + quoted + QStringLiteral(" ?"), mtConfirmation,
                          MsgButtons({mbYes, mbNo}), 0) != mrYes)
            return;
        QStringList unused;
        std::vector<int> unusedNos;
        // Offers the new values that no old value maps to. Names assigned by an earlier answer are
        // in the map already and are not offered twice.
        for (int j = 0; j < newValues.size(); ++j)
            if (std::find(map.begin(), map.end(), j) == map.end()) {
                unused << newValues[j];
                unusedNos.push_back(j);
            }
        int chosen = -1;
        // A single free name is taken without a further question. Several need the chooser;
        // without one the value stays lost.
        if (unused.size() == 1)
            chosen = 0;
        else if (unused.size() > 1 && ChooseMSItems())
            chosen = ChooseMSItems()->Choose(Translate("Choose new name of ") + quoted, unused);
        // The choice is a position in the offered names, not in the new list, so it is converted.
        // A result out of range leaves the value lost.
        if (chosen >= 0 && chosen < static_cast<int>(unusedNos.size())) map[oldNo] = unusedNos[chosen];
    };
    // The lists share one entry format, hence the connector parser for all. The map is shared too,
    // so one answer holds for each list.
    for (QStringList* list : {&fParameterNameList, &fConnectorNameList, &fRadioItemNameList}) {
        for (const QString& e : *list) {
            const int n = GetValueNoFromConnector(e);
            if (n >= 0 && n < static_cast<int>(map.size())) resolve(n);
        }
        QStringList rebuilt;
        for (const QString& e : *list) {
            // An entry whose number is unreadable or beyond the old values is dropped along with
            // those of lost values.
            const int n = GetValueNoFromConnector(e);
            if (n >= 0 && n < static_cast<int>(map.size()) && map[n] >= 0)
                rebuilt << ConnectorEntry(GetConnectorName(e), map[n]);
        }
        *list = rebuilt;
    }
}

void TCustomCalcMultiSwitch::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TCalcItem::SaveToTag(file, tag);
    file.AddAnsiStrAttr(tag, QStringLiteral("Text"), GetText());
}

void TCustomCalcMultiSwitch::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TCalcItem::LoadFromTag(file, tag);
    // The present state is passed as the fallback for a missing attribute.
    SetOverruled(file.AttributeAsBoolean(tag, QStringLiteral("OverRuled"), GetOverruled()));
    SetModified(file.AttributeAsBoolean(tag, QStringLiteral("Modified"), GetModified()));
    SetText(file.AttributeAsString(tag, QStringLiteral("Text"), GetText()));
    // A looked-up entry (a pipe size suggested from its class) must stay looked up, or the next look-up of the
    // read document leaves it as if the user had chosen it.
    const std::int64_t state = file.AttributeAsInteger(tag, QStringLiteral("InputState"), GetInputState());
    // Cast only inside the range of the enumeration; any other number leaves the input state as it
    // is.
    if (state >= isUser && state <= isCalculated) SetInputState(static_cast<tInputState>(state));
}

void TCustomCalcMultiSwitch::SaveSnapshotData(TFlatWriter& out)
{
    SaveSnapshotText(out);
}

void TCustomCalcMultiSwitch::LoadSnapshotData(TFlatReader& in)
{
    LoadSnapshotText(in, false);
}

// ---- TXCalcMultiSwitch

void TXCalcMultiSwitch::Storno()
{
    TCalcItem::Storno();
    // Falls back to the first value, not to free text.
    SetSwitchStatus(0);
}

// ---- TCalcListSwitch

TCalcListSwitch* TCalcListSwitch::SourceList() const
{
    // Narrower than SourceSwitch: under a source that is a multi-switch but no list switch, the
    // own visible indexes apply.
    return dynamic_cast<TCalcListSwitch*>(fSourceCalcItem);
}

const QStringList& TCalcListSwitch::GetTranslatedValueList() const
{
    if (const TCustomCalcMultiSwitch* s = SourceSwitch()) return s->GetTranslatedValueList();
    return fTranslatedValueList;
}

void TCalcListSwitch::SetSorted(bool)
{
    // Values and translations pair by index: a list switch never sorts.
    TCustomCalcMultiSwitch::SetSorted(false);
}

const TVisibleIndexes& TCalcListSwitch::GetVisibleIndexes() const
{
    if (const TCalcListSwitch* s = SourceList()) return s->GetVisibleIndexes();
    return fVisibleIndexes;
}

void TCalcListSwitch::SetVisibleIndexes(const TVisibleIndexes& indexes)
{
    if (TCalcListSwitch* s = SourceList()) return s->SetVisibleIndexes(indexes);
    fVisibleIndexes = indexes;
}

bool TCalcListSwitch::IsVisible(int valueNo) const
{
    const TVisibleIndexes& v = GetVisibleIndexes();
    // An empty set means no restriction, so even -1 counts as visible. Callers have to check the
    // range themselves.
    if (v.none()) return true;
    return valueNo >= 0 && valueNo < static_cast<int>(v.size()) && v.test(valueNo);
}

void TCalcListSwitch::CheckVisibleIndexes(int preferred)
{
    // Acts only when the selection is hidden. With 2 and 4 visible out of five values, index 1
    // selected and 3 preferred, 3 is hidden too and the search below picks 2. If nothing is
    // visible, the selection stays.
    if (GetVisibleIndexes().none() || IsVisible(GetSwitchStatus())) return;
    const int count = GetValueCount();
    if (preferred >= 0 && preferred < count && IsVisible(preferred)) return SetSwitchStatus(preferred);
    // The values before the last one first; the last only when no other is visible.
    for (int i = 0; i <= count - 2; ++i)
        if (IsVisible(i)) return SetSwitchStatus(i);
    if (count > 0 && IsVisible(count - 1)) SetSwitchStatus(count - 1);
}

QStringList TCalcListSwitch::CreateVisibleValueList() const
{
    // Positions in the result are not value indexes: with 0 and 2 visible, the third value stands
    // at position 1.
    QStringList result;
    const QStringList& list = GetTranslatedValueList();
    for (int i = 0; i < list.size(); ++i)
        if (IsVisible(i)) result << list[i];
    return result;
}

int TCalcListSwitch::GetFirstIndex() const
{
    const TVisibleIndexes& v = GetVisibleIndexes();
    if (v.none()) return 0;
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        if (v.test(i)) return i;
    return 0;
}

int TCalcListSwitch::GetLastIndex() const
{
    const int last = GetValueCount() - 1;
    if (GetVisibleIndexes().none()) return last;
    // Index 0 is not tested, because it is the answer both when it alone is visible and when
    // nothing is.
    for (int i = last; i > 0; --i)
        if (IsVisible(i)) return i;
    return 0;
}

int TCalcListSwitch::GetNext(int valueNo, int step) const
{
    // The base clamps to the visible bounds, but a hidden value may lie between them. With 0, 3
    // and 4 visible, a step of 1 from 0 starts at 1 and moves on to 3; a step of -1 from 3 starts
    // at 2 and ends at 0.
    const int start = TCustomCalcMultiSwitch::GetNext(valueNo, step);
    if (IsVisible(start)) return start;
    // Along the step's direction first (upward for no step), then back: at most one pass over the values.
    const int count = GetValueCount();
    const int dir = step < 0 ? -1 : 1;
    for (const int d : {dir, -dir})
        for (int i = start + d; i >= 0 && i < count; i += d)
            if (IsVisible(i)) return i;
    return start;
}

void TCalcListSwitch::AddValue(const QString& text)
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->AddValue(text);
    // The base makes this test as well, but only after the translation would have been appended,
    // leaving the two lists unequal in length.
    if (IndexOfNoCase(fValueList, text) >= 0) return;
    // One translation per value, so that both lists keep pairing by index.
    fTranslatedValueList.append(CCLTranslate(text));
    // Relies on fSorted being false: a sorted insertion would put the value at another index than
    // its translation.
    TCustomCalcMultiSwitch::AddValue(text);
}

void TCalcListSwitch::RemoveValue(const QString& text)
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->RemoveValue(text);
    TCustomCalcMultiSwitch::RemoveValue(text);
    DoTranslate();
}

void TCalcListSwitch::AssignValues(const QStringList& values)
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->AssignValues(values);
    TCustomCalcMultiSwitch::AssignValues(values);
    DoTranslate();
}

void TCalcListSwitch::ClearValues()
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->ClearValues();
    fTranslatedValueList.clear();
    TCustomCalcMultiSwitch::ClearValues();
}

void TCalcListSwitch::RemoveAllValues()
{
    if (TCustomCalcMultiSwitch* s = SourceSwitch()) return s->RemoveAllValues();
    // Cleared before the base call, which announces the change, so handlers find both lists empty.
    fTranslatedValueList.clear();
    TCustomCalcMultiSwitch::RemoveAllValues();
}

void TCalcListSwitch::DoTranslate()
{
    // The source goes first because GetTranslatedValueList reads its texts whenever it is a
    // multi-switch.
    if (fSourceCalcItem) fSourceCalcItem->DoAfterTranslate();
    // Rebuilt also without a dictionary: the values themselves then stand for their translations.
    fTranslatedValueList.clear();
    for (const QString& v : fValueList) fTranslatedValueList << CCLTranslate(v);
}

void TCalcListSwitch::DoAfterTranslate()
{
    // The index is remembered because it does not depend on the language, while the old text may
    // no longer be found. SetText below then finds the same index and announces the new wording.
    const int selected = GetSwitchStatus();
    DoTranslate();
    // A text that is no value has no translation and stays as the user wrote it; an empty one (nothing chosen yet)
    // stays empty, and one that reads alike in both languages is not written again.
    if (selected >= 0 && selected < GetValueCount() && !GetText().isEmpty() && GetText() != GetValueOfIndex(selected))
        SetText(GetValueOfIndex(selected));
    TCalcItem::DoAfterTranslate();
}

void TCalcListSwitch::PumpData(const QString& text, bool utilized, bool isUsed, bool modified, bool overruled)
{
    // Data links may lead back to this switch; the flag ends such a circle.
    if (fPumping) return;
    fPumping = true;
    struct TReset
    {
        bool& flag;
        // Resets the flag on every way out, exceptions included; otherwise later calls would
        // return at once.
        ~TReset() { flag = false; }
    } reset{fPumping};
    const int mine = IndexOfText(text);
    for (TCalcItem* t : TCalcItemList(fDataTargetCalcItems)) {
        auto* target = dynamic_cast<TCalcListSwitch*>(t);
        // An item that is no list switch has no index to match and receives the flags and the
        // plain text.
        if (!target) {
            t->SetIsUsed(isUsed);
            t->SetModified(modified);
            t->SetOverruled(overruled);
            t->SetText(text);
            continue;
        }
        // Handed to the root because a list switch reads its visible indexes from its source. Done
        // before the index below is set.
        if (auto* root = dynamic_cast<TCalcListSwitch*>(target->GetRootCalcItem()))
            root->SetVisibleIndexes(GetVisibleIndexes());
        // The text must stand at the same index in both lists. If "B" is 1 here and 2 there, the
        // target keeps its selection and is only notified.
        if (target->IndexOfText(text) != mine) {
            target->DoAfterSetValueParameter();
            continue;
        }
        // The flags precede the index, so handlers of the change that SetSwitchStatus announces
        // already see them.
        target->SetUtilized(utilized);
        target->SetIsUsed(isUsed);
        target->SetModified(modified);
        target->SetOverruled(overruled);
        target->SetSwitchStatus(mine);
    }
    // The copies of this switch pass the text on to their own data targets. The pumping flag is
    // still set here.
    for (TCalcItem* t : TCalcItemList(fTargetCalcItems)) t->PumpData(text, utilized, isUsed, modified, overruled);
}

void TCalcListSwitch::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TCustomCalcMultiSwitch::SaveToTag(file, tag);
    file.AddLongIntAttr(tag, QStringLiteral("SwitchIndex"), GetSwitchStatus());
}

void TCalcListSwitch::SaveSnapshotData(TFlatWriter& out)
{
    TCustomCalcMultiSwitch::SaveSnapshotData(out);
    // LoadSnapshotData must read in this same order, the text and then the index.
    out.I32(GetSwitchStatus());
}

void TCalcListSwitch::LoadSnapshotData(TFlatReader& in)
{
    TCustomCalcMultiSwitch::LoadSnapshotData(in);
    // Read even if it is then rejected, so that the reader stands behind this field.
    const std::int32_t index = in.I32();
    SetSwitchStatus(index >= -1 && index < GetValueCount() ? static_cast<int>(index) : -1);
}

void TCalcListSwitch::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TCustomCalcMultiSwitch::LoadFromTag(file, tag);
    // The text loaded above may be in another language and then selects nothing; the stored index
    // restores the value. Without the attribute, the index found through the text stays.
    const std::int64_t index = file.AttributeAsInteger(tag, QStringLiteral("SwitchIndex"), GetSwitchStatus());
    // A number beyond the values of a damaged file selects nothing rather than a wrong value.
    SetSwitchStatus(index >= -1 && index < GetValueCount() ? static_cast<int>(index) : -1);
}
