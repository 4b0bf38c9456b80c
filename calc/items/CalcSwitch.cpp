/*
 * Gives a choice of yes, no or undetermined that turns connectors and items of its module on and
 * off. While the switch is connected, reads come from the root of the connection and writes are
 * handed to the source; otherwise SetSwitchStatus leads to SetLocalSwitchStatus. That method alone
 * changes the stored state: it announces the change, brings the text in line, steers the listed
 * connectors and items and then notifies. Both lists hold names, not pointers, and the names are
 * looked up in the module at each change.
 */
#include "calc/items/CalcSwitch.h"

#include "foundation/stream/FlatRecords.h"

#include "calc/sources/CalcConnector.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"

MX_DEFINE_CLASS(tCustomCalcSwitch, "tCustomCalcSwitch", TCalcItem)
MX_DEFINE_CLASS(TCalcSwitch, "TCalcSwitch", tCustomCalcSwitch)

bool SameNoCase(const QString& a, const QString& b)
{
    return SameNoCase(QStringView(a), QStringView(b));
}

// Texts of other lengths never match.
bool SameNoCase(QStringView a, QStringView b)
{
    if (a.size() != b.size()) return false;
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = p[i], y = q[i];
        // Equal units pass before the ASCII test, so texts that share an umlaut stay on the short
        // way and Qt is asked only at a difference.
        if (x == y) continue;
        // One unit outside ASCII is enough to need Qt, since it can fold to an ASCII letter: the
        // Kelvin sign U+212A matches "k".
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= u'A' && x <= u'Z') x += 32;
        if (y >= u'A' && y <= u'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

// Only the sign of the result counts, as Qt may return other numbers than -1 and 1. Letters are
// folded to lower case, so "_" (0x5F) sorts before "A" (folded to 0x61). With an equal beginning
// the shorter text comes first: "DN5" against "dn50" gives -1.
int CompareNoCase(const QString& a, const QString& b)
{
    const char16_t* p = QStringView(a).utf16();
    const char16_t* q = QStringView(b).utf16();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = p[i], y = q[i];
        if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive);
        if (x == y) continue;
        if (x >= u'A' && x <= u'Z') x += 32;
        if (y >= u'A' && y <= u'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The first match wins, so removing a name that was added twice takes out one entry and leaves the
// other.
int IndexOfNoCase(const QStringList& list, const QString& text)
{
    for (int i = 0; i < list.size(); ++i)
        if (SameNoCase(list[i], text)) return i;
    return -1;
}

// The words are the stored form and stay untranslated, because StrToSwitchStatus must read them
// back; GetDisplayText translates for the user.
QString SwitchStatusToStr(TCheckBoxState status)
{
    switch (status) {
    case cbUnchecked:
        return QStringLiteral("nein");
    case cbChecked:
        return QStringLiteral("ja");
    case cbGrayed:
        return QString();
    }
    return Translate("?");
}

TCheckBoxState StrToSwitchStatus(const QString& text)
{
    if (text.compare(QStringLiteral("ja"), Qt::CaseInsensitive) == 0) return cbChecked;
    if (text.compare(QStringLiteral("nein"), Qt::CaseInsensitive) == 0) return cbUnchecked;
    return cbGrayed;
}

// ---- tCustomCalcSwitch

tCustomCalcSwitch::tCustomCalcSwitch(ICalcModule* module) : TCalcItem(module)
{}

tCustomCalcSwitch::~tCustomCalcSwitch()
{
    fConnectorNameList.clear();
    fParameterNameList.clear();
}

// Any calculation item can be the source, but only another switch brings its name lists along.
void tCustomCalcSwitch::Assign(const TObject& source)
{
    if (!dynamic_cast<const TCalcItem*>(&source)) return;
    TCalcItem::Assign(source);
    if (const auto* s = dynamic_cast<const tCustomCalcSwitch*>(&source)) {
        fConnectorNameList = s->fConnectorNameList;
        fParameterNameList = s->fParameterNameList;
    }
}

void tCustomCalcSwitch::RemoveConnector(const QString& name)
{
    const int i = IndexOfNoCase(fConnectorNameList, name);
    // RemoveAllConnectors passes a reference to the list's own first entry, so name must not be
    // read after the removal.
    if (i >= 0) fConnectorNameList.removeAt(i);
}

void tCustomCalcSwitch::RemoveAllConnectors()
{
    while (!fConnectorNameList.isEmpty()) {
        const qsizetype before = fConnectorNameList.size();
        RemoveConnector(fConnectorNameList.first());
        // An override that keeps the entry must not hold the loop.
        if (fConnectorNameList.size() == before) fConnectorNameList.removeFirst();
    }
}

void tCustomCalcSwitch::RemoveParameter(const QString& name)
{
    const int i = IndexOfNoCase(fParameterNameList, name);
    if (i >= 0) fParameterNameList.removeAt(i);
}

void tCustomCalcSwitch::RemoveAllParameters()
{
    fParameterNameList.clear();
}

void tCustomCalcSwitch::Notification(TObject* component, TOperation operation)
{
    if (operation != opRemove) return;
    if (const auto* c = dynamic_cast<const TCalcConnector*>(component)) RemoveConnector(c->GetName());
}

// ---- TCalcSwitch

TCalcSwitch::TCalcSwitch(ICalcModule* module) : tCustomCalcSwitch(module)
{}

void TCalcSwitch::Assign(const TObject& source)
{
    tCustomCalcSwitch::Assign(source);
    // The lists have been copied by now, so a change of state steers the copied names.
    if (const auto* s = dynamic_cast<const TCalcSwitch*>(&source)) SetSwitchStatus(s->GetSwitchStatus());
}

TCheckBoxState TCalcSwitch::GetSwitchStatus() const
{
    if (!fSourceCalcItem) return fSwitchStatus;
    const TCalcItem* root = GetRootCalcItem();
    if (const auto* s = dynamic_cast<const TCalcSwitch*>(root)) return s->fSwitchStatus;
    // A root of another kind is read by its text: "JA" counts as checked, "1" as undetermined.
    return StrToSwitchStatus(root->GetText());
}

void TCalcSwitch::SetSwitchStatus(TCheckBoxState status)
{
    if (fSourceCalcItem) {
        if (auto* s = dynamic_cast<TCalcSwitch*>(fSourceCalcItem))
            s->SetSwitchStatus(status);
        else
            fSourceCalcItem->SetText(SwitchStatusToStr(status));
        // The own field stays as it is here; CallEventIfNecessary brings it in line with the
        // source.
        return;
    }
    TCalcUpdateGuard bracket(fCalcModule);
    SetLocalSwitchStatus(status);
}

bool TCalcSwitch::GetChecked() const
{
    return GetSwitchStatus() == cbChecked;
}

void TCalcSwitch::SetChecked(bool value)
{
    SetSwitchStatus(value ? cbChecked : cbUnchecked);
}

void TCalcSwitch::SetText(const QString& text)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetText(text);
    fText = text;
    // A text that changes the state is replaced by its standard word: "JA" on an unchecked switch
    // ends as "ja".
    SetSwitchStatus(StrToSwitchStatus(text));
}

QString TCalcSwitch::GetDisplayText() const
{
    return Translate(TCalcItem::GetDisplayText());
}

void TCalcSwitch::SetLocalSwitchStatus(TCheckBoxState status)
{
    // An unchanged state ends here, so that repeated writes neither send events nor switch the
    // wiring again.
    if (status == fSwitchStatus) return;
    // Sent before the fields are touched, so listeners can still read the old state.
    if (fCalcModule) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fSwitchStatus = status;
    fText = SwitchStatusToStr(status);
    // Without a module, or with one about to be destroyed, the state is kept but no names are
    // looked up and no change is reported.
    if (!fCalcModule || fCalcModule->GetWillSoonBeDestroyed()) return;
    // Both loops run over copies, because switching a connector or item may come back and change
    // the lists.
    for (const QString& name : QStringList(fConnectorNameList)) {
        try {
            if (auto* c = dynamic_cast<TCalcConnector*>(fCalcModule->ConnectorByName(name)))
                c->SetEnabled(status != cbUnchecked);
        } catch (...) {
            // A connector that is gone or refuses (a circle) leaves the others to be switched.
        }
    }
    for (const QString& name : QStringList(fParameterNameList))
        fCalcModule->CalcItemByName(name)->SetEnabled(status == cbChecked);
    DoAfterSetValueParameter();
}

void TCalcSwitch::DoAfterSetValueParameter()
{
    NotifyChange(ceValueFieldChange);
}

void TCalcSwitch::StoreField()
{
    fEnabledStore = GetEnabled();
    // GetSwitchStatus reads through a connection, so this keeps the state the user sees rather
    // than the own field.
    fSwitchStatusStore = GetSwitchStatus();
}

void TCalcSwitch::RestoreField()
{
    SetEnabled(fEnabledStore);
    SetSwitchStatus(fSwitchStatusStore);
}

void TCalcSwitch::CallEventIfNecessary()
{
    const TCheckBoxState now = GetSwitchStatus();
    // Writes the state seen through the source into the own field, which makes this switch steer
    // its own names as well. If the store holds cbUnchecked and the source now says cbChecked, the
    // listed connectors and items are enabled.
    if (now != fSwitchStatusStore) SetLocalSwitchStatus(now);
}

void TCalcSwitch::Storno()
{
    TCalcItem::Storno();
    // The reset state is "no", not undetermined, and goes to the source while connected.
    SetChecked(false);
}

void TCalcSwitch::AddConnector(const ICalcConnector* connector)
{
    // Adding only notes the name; the connector is first switched at the next change of state.
    if (connector) fConnectorNameList.append(connector->GetName());
}

void TCalcSwitch::AddParameter(const TCalcItem* item)
{
    if (item) fParameterNameList.append(item->GetName());
}

void TCalcSwitch::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TCalcItem::SaveToTag(file, tag);
    file.AddLongIntAttr(tag, QStringLiteral("SwitchStatus"), GetSwitchStatus());
}

void TCalcSwitch::SaveSnapshotData(TFlatWriter& out)
{
    // LoadSnapshotData must read in exactly this order, since the fields are written without
    // names.
    SaveSnapshotNotes(out);
    out.Bool(GetOverruled());
    out.Bool(GetModified());
    out.I32(GetSwitchStatus());
}

void TCalcSwitch::LoadSnapshotData(TFlatReader& in)
{
    LoadSnapshotNotes(in);
    const bool overruled = in.Bool();
    const bool modified = in.Bool();
    // All fields are read before any is applied, so the reader stands behind this switch's data
    // even if the number is refused.
    const std::int32_t status = in.I32();
    SetOverruled(overruled);
    SetModified(modified);
    if (status >= cbUnchecked && status <= cbGrayed) SetSwitchStatus(static_cast<TCheckBoxState>(status));
}

void TCalcSwitch::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TCalcItem::LoadFromTag(file, tag);
    // The present value is the default for each attribute, so a missing one changes nothing.
    SetOverruled(file.AttributeAsBoolean(tag, QStringLiteral("OverRuled"), GetOverruled()));
    SetModified(file.AttributeAsBoolean(tag, QStringLiteral("Modified"), GetModified()));
    // Kept in 64 bits until the range check: 4294967297 is refused, whereas cut to 32 bits it
    // would read as 1.
    const std::int64_t status = file.AttributeAsInteger(tag, QStringLiteral("SwitchStatus"), GetSwitchStatus());
    // A damaged file's number outside the three states keeps the present one.
    if (status >= cbUnchecked && status <= cbGrayed) SetSwitchStatus(static_cast<TCheckBoxState>(status));
}
