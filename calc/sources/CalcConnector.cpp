#include "calc/sources/CalcConnector.h"

#include "calc/items/CalcSwitch.h"
#include "calc/modules/CalcModule.h"
#include "calc/sources/ItemTable.h"
#include "foundation/decl/MxCast.h"

#include <algorithm>

MX_DEFINE_CLASS(TConnections, "TConnections", TObject)
MX_DEFINE_CREATABLE_CLASS(TCalcConnector, "TCalcConnector", TCalcComponent)

namespace {

ICalcModule* LinkedModule(const TCalcSource* source)
{
    return source ? source->GetLinkedCalcModule() : nullptr;
}

void AddWithTargets(TItemTable& set, TCalcItem* item)
{
    if (!set.Add(item)) return;
    for (TCalcItem* t : item->TargetCalcItems()) AddWithTargets(set, t);
}

void AddWithSources(TItemTable& set, TCalcItem* item)
{
    // Bounded: a chain that comes back to an item already taken ends there.
    for (; set.Add(item); item = item->GetSourceCalcItem()) {}
}

// Runs one pair's work; a missing item or a refused link ends that pair only.
template <class F> void Guarded(F&& work)
{
    try {
        work();
    } catch (const ECompCalcLink&) {
    } catch (const ECalcItemNotFound&) {
    }
}

} // namespace

// ---- TConnectionItem

QString TConnectionItem::SourceName() const
{
    const qsizetype i = fConnection.indexOf(u'|');
    return i < 0 ? QString() : fConnection.left(i);
}

QString TConnectionItem::TargetName() const
{
    const qsizetype i = fConnection.indexOf(u'|');
    return i < 0 ? QString() : fConnection.mid(i + 1);
}

// ---- TConnections

void TConnections::SetList(QStringList list)
{
    fConnectionList = std::move(list);
    fNamesValid = false;
}

const std::shared_ptr<const TConnections::TNameList>& TConnections::SharedNames() const
{
    if (fNamesValid) return fNames;
    auto names = std::make_shared<TNameList>();
    names->reserve(fConnectionList.size());
    for (const QString& pair : fConnectionList) {
        const TConnectionItem c(pair);
        names->push_back({c.SourceName(), c.TargetName()});
    }
    fNames = std::move(names);
    fNamesValid = true;
    fItemsValid = false;
    return fNames;
}

namespace {

std::uint64_t VersionOf(const TCalcModule* module)
{
    return module ? module->ItemListVersion() : 0;
}

// The item of that name, or none with found false where the module does not know the name.
TCalcItem* Find(const TCalcModule* module, const QString& name, bool& found)
{
    found = true;
    if (!module) return nullptr;
    const int i = module->CalcItemIndexByName(name);
    found = i >= 0;
    return found ? module->CalcItems()[i] : nullptr;
}

} // namespace

const std::vector<TConnections::TItems>& TConnections::Items(const TCalcModule* from, const TCalcModule* to) const
{
    const TNameList& names = Names();
    if (fItemsValid && fItemsFrom == from && fItemsTo == to && fItemsFromVersion == VersionOf(from) &&
        fItemsToVersion == VersionOf(to))
        return fItems;
    fItems.clear();
    fItems.reserve(names.size());
    for (const TNames& c : names) {
        TItems items;
        items.Source = Find(from, c.Source, items.SourceFound);
        items.Target = Find(to, c.Target, items.TargetFound);
        fItems.push_back(items);
    }
    fItemsFrom = from;
    fItemsTo = to;
    fItemsFromVersion = VersionOf(from);
    fItemsToVersion = VersionOf(to);
    fItemsValid = true;
    return fItems;
}

template <class F> void TConnections::Rewire(F&& change)
{
    if (fCalcConnector)
        fCalcConnector->ChangeLists(change);
    else
        change();
}

int TConnections::AddConnection(const QString& pair)
{
    if (fConnectionList.contains(pair, Qt::CaseInsensitive)) return -1;
    int index = -1;
    Rewire([&] {
        fConnectionList.append(pair);
        fNamesValid = false;
        index = static_cast<int>(fConnectionList.size()) - 1;
    });
    return index;
}

int TConnections::AddConnections(const QStringList& pairs)
{
    QStringList added;
    for (const QString& p : pairs)
        if (!fConnectionList.contains(p, Qt::CaseInsensitive) && !added.contains(p, Qt::CaseInsensitive))
            added << p;
    if (added.isEmpty()) return 0;
    Rewire([&] {
        fConnectionList << added;
        fNamesValid = false;
    });
    return static_cast<int>(added.size());
}

int TConnections::DeleteConnections(const QStringList& pairs)
{
    QStringList kept = fConnectionList;
    int removed = 0;
    for (const QString& p : pairs)
        if (const int i = IndexOfNoCase(kept, p); i >= 0) {
            kept.removeAt(i);
            ++removed;
        }
    if (removed > 0) Rewire([&] { SetList(kept); });
    return removed;
}

bool TConnections::DeleteConnection(const QString& pair)
{
    const int i = IndexOfNoCase(fConnectionList, pair);
    if (i < 0) return false;
    Rewire([&] {
        fConnectionList.removeAt(i);
        fNamesValid = false;
    });
    return true;
}

void TConnections::ClearAllConnections()
{
    Rewire([&] { SetList({}); });
}

void TConnections::Assign(const TObject& source)
{
    const auto* s = dynamic_cast<const TConnections*>(&source);
    if (!s) throw ECompCalcLink(FatalErrorText() + QStringLiteral("Falscher Typ: TConnection.Assign"));
    SetList(s->fConnectionList);
}

// ---- TCalcConnector

TConnectorUpdateGuard::TConnectorUpdateGuard(const TCalcConnector& connector)
    : fSource(LinkedModule(connector.GetCalcSource())), fTarget(LinkedModule(connector.GetCalcTarget()))
{}

TCalcConnector::TCalcConnector(TObject* owner)
    : TCalcComponent(owner), fInDataPump(std::make_unique<TConnections>(this)),
      fInConnections(std::make_unique<TConnections>(this)), fOutDataPump(std::make_unique<TConnections>(this)),
      fOutConnections(std::make_unique<TConnections>(this))
{
    ListenOnlyToStates();
}

TCalcConnector::~TCalcConnector()
{
    // The owner that set the handlers may be going as well: none of them runs any more.
    OnDataChange = nullptr;
    OnNotesChange = nullptr;
    OnCommentsChange = nullptr;
    OnUpdateState = nullptr;
    // The ties are undone while the connector still works; only then does it count as going.
    try {
        SetEnabled(false);
    } catch (...) {
    }
    fDestroying = true;
    try {
        NotifyAllCalcSwitches(opRemove);
    } catch (...) {
    }
    RemoveAllCalcItems();
    if (fCalcSource) fCalcSource->RemoveConnector(this);
    if (fCalcTarget) fCalcTarget->RemoveConnector(this);
    fCalcSource = nullptr;
    fCalcTarget = nullptr;
}

TCalcModule* TCalcConnector::SourceModule() const
{
    return fCalcSource ? fCalcSource->GetCalcModule() : nullptr;
}

TCalcModule* TCalcConnector::TargetModule() const
{
    return fCalcTarget ? fCalcTarget->GetCalcModule() : nullptr;
}

bool TCalcConnector::CheckConnectedModules(TCalcSource*, TCalcSource*)
{
    return true;
}

void TCalcConnector::SetCalcSource(TCalcSource* source)
{
    if (source == fCalcSource || !CheckConnectedModules(source, fCalcTarget)) return;
    ReleaseParked();
    if (fCalcSource) fCalcSource->RemoveConnector(this);
    fCalcSource = nullptr;
    if (source) source->AddSourceConnector(this);
}

void TCalcConnector::SetCalcTarget(TCalcSource* target)
{
    if (target == fCalcTarget || !CheckConnectedModules(fCalcSource, target)) return;
    ReleaseParked();
    if (fCalcTarget) fCalcTarget->RemoveConnector(this);
    fCalcTarget = nullptr;
    if (target) target->AddTargetConnector(this);
}

void TCalcConnector::SetInDataPump(std::unique_ptr<TConnections> list)
{
    if (!list) return;
    fInDataPump = std::move(list);
    UpdateFields();
}

void TCalcConnector::SetInConnections(std::unique_ptr<TConnections> list)
{
    if (!list) return;
    fInConnections = std::move(list);
    UpdateFields();
}

void TCalcConnector::SetOutDataPump(std::unique_ptr<TConnections> list)
{
    if (!list) return;
    fOutDataPump = std::move(list);
    UpdateFields();
}

void TCalcConnector::SetOutConnections(std::unique_ptr<TConnections> list)
{
    if (!list) return;
    fOutConnections = std::move(list);
    UpdateFields();
}

void TCalcConnector::SetEnabled(bool value)
{
    if (value == fEnabled) return;
    // Whatever path this takes, the sources index only what the connector holds afterwards.
    const TSwitching switching(*this);
    // The check runs only when the ties are about to be made: it empties the item list, which a connector
    // already tied needs for its events.
    if (value && GetActive() && !CheckCircles()) value = false;
    if (value == fEnabled) return;
    TConnectorUpdateGuard bracket(*this);
    fEnabled = value;
    UpdateFields();
    ReleaseParked();
    if (!GetActive()) return;
    if (!value) {
        NotifyTargetCalcParameters(true);
        if (TCalcModule* m = SourceModule()) m->RemoveMessages();
        if (TCalcModule* m = TargetModule()) m->RemoveMessages();
    } else {
        NotifyTargetCalcParameters(false);
    }
}

void TCalcConnector::SetActive(bool value)
{
    if (fDestroying) value = false;
    if (value == fIsActive) return;
    const TSwitching switching(*this);
    if (value && fEnabled && !CheckCircles()) value = false;
    if (value == fIsActive) return;
    TConnectorUpdateGuard bracket(*this);
    fIsActive = value;
    ActiveChanged();
    ReleaseParked();
    if (fEnabled) NotifyTargetCalcParameters(!value);
}

void TCalcConnector::UpdateState()
{
    SetActive(CheckConnectedModules(fCalcSource, fCalcTarget) && SourceModule() && TargetModule());
}

void TCalcConnector::UpdateFields()
{
    if (OnUpdateState) OnUpdateState(this);
    if (fEnabled && GetActive() &&
        (fInDataPump->Count() + fInConnections->Count() + fOutDataPump->Count() + fOutConnections->Count()) > 0)
        BuildParameterList();
}

void TCalcConnector::BuildParameterList()
{
    ParkCalcItems();
    TCalcModule* src = SourceModule();
    TCalcModule* tgt = TargetModule();
    // A pair whose name is missing ends where its look-up fails: what was added before stays.
    for (const TConnections::TItems& c : fInDataPump->Items(src, tgt)) {
        if (!c.SourceFound) continue;
        AddCalcItem(c.Source);
        if (c.TargetFound) AddCalcItem(c.Target);
    }
    for (const TConnections::TItems& c : fInConnections->Items(src, tgt)) {
        if (tgt && c.TargetFound) {
            if (!c.SourceFound) continue;
            AddCalcItem(c.Source);
        }
        if (c.TargetFound) AddCalcItem(c.Target);
    }
    for (const TConnections* list : {fOutDataPump.get(), fOutConnections.get()})
        for (const TConnections::TItems& c : list->Items(tgt, src)) {
            if (!c.SourceFound) continue;
            AddCalcItem(c.Source);
            if (c.TargetFound) AddCalcItem(c.Target);
        }
    ReleaseParked();
}

bool TCalcConnector::CheckCircles()
{
    if (fNoCircleCheck) return true;
    // Only a switch-on builds the list again right after; a check on its own empties it as ever.
    if (fSwitching)
        ParkCalcItems();
    else
        RemoveAllCalcItems();
    TCalcModule* src = SourceModule();
    TCalcModule* tgt = TargetModule();
    TItemTable upstream;
    TItemTable downstream;
    const auto gather = [&](const TConnections& list, TCalcModule* from, TCalcModule* to) {
        // A pair that names a missing item contributes nothing.
        for (const TConnections::TItems& c : list.Items(from, to))
            if (c.SourceFound && c.TargetFound) {
                AddWithSources(upstream, c.Source);
                AddWithTargets(downstream, c.Target);
            }
    };
    gather(*fInDataPump, src, tgt);
    gather(*fInConnections, src, tgt);
    gather(*fOutDataPump, tgt, src);
    gather(*fOutConnections, tgt, src);
    for (TCalcItem* item : upstream.List())
        if (downstream.Contains(item))
            throw ECompCalcLink(FatalErrorText() + QStringLiteral("CalcConnector ") + Name() +
                                QStringLiteral(" hat zirkulaere Verweise: (") + item->GetName() +
                                QStringLiteral(")"));
    return true;
}

void TCalcConnector::NotifyTargetCalcParameters(bool disconnect)
{
    if (fDestroying) return;
    TCalcModule* src = SourceModule();
    TCalcModule* tgt = TargetModule();
    enum TKind { kOutConnection, kInConnection, kDataPump };
    const auto run = [&](const TConnections& list, TCalcModule* from, TCalcModule* to, TKind kind) {
        // Over copies: a handler may change the list, or the items of a module, on the way; the items found
        // before serve only while both modules keep theirs.
        const std::shared_ptr<const TConnections::TNameList> names = list.SharedNames();
        const std::vector<TConnections::TItems> found = list.Items(from, to);
        const std::uint64_t fromVersion = VersionOf(from);
        const std::uint64_t toVersion = VersionOf(to);
        for (std::size_t n = 0; n < names->size(); ++n) {
            TConnections::TItems c = found[n];
            if (VersionOf(from) != fromVersion || VersionOf(to) != toVersion) {
                c.Source = Find(from, (*names)[n].Source, c.SourceFound);
                c.Target = Find(to, (*names)[n].Target, c.TargetFound);
            }
            if (!c.SourceFound || !c.TargetFound) continue;
            Guarded([&] {
                TCalcItem* source = c.Source;
                TCalcItem* target = c.Target;
                if (!target || (!disconnect && !source)) return;
                switch (kind) {
                case kOutConnection:
                    if (!disconnect)
                        target->SetSourceCalcItem(source);
                    else if (source && target->GetSourceCalcItem() == source)
                        target->SetSourceCalcItem(nullptr);
                    break;
                case kInConnection:
                    target->SetSourceCalcItem(disconnect ? nullptr : source);
                    break;
                case kDataPump:
                    if (target->GetIsTarget()) target = target->GetRootCalcItem();
                    target->SetDataSourceCalcItem(disconnect ? nullptr : source);
                    break;
                }
            });
        }
    };
    run(*fOutConnections, tgt, src, kOutConnection);
    run(*fInConnections, src, tgt, kInConnection);
    run(*fOutDataPump, tgt, src, kDataPump);
    run(*fInDataPump, src, tgt, kDataPump);
}

void TCalcConnector::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (item && !IsAttached(item)) return;
    AttachedItemEvent(event, item);
}

void TCalcConnector::AttachedItemEvent(tCalcEvent event, TCalcItem* item)
{
    if (fParked.Contains(item)) return;
    if (event == ceUpdateState) return UpdateState();
    if (!GetActive() || !fEnabled) return;
    switch (event) {
    case ceFieldChange:
    case ceValueFieldChange:
        if (OnDataChange) OnDataChange(this, item);
        break;
    case ceParametersChange:
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    case ceNotesChange:
        if (OnNotesChange) OnNotesChange(this, item);
        break;
    case ceCommentsChange:
        if (OnCommentsChange) OnCommentsChange(this, item);
        break;
    default:
        break;
    }
}

bool TCalcConnector::ListensTo(tCalcEvent event) const
{
    switch (event) {
    case ceUpdateState:
        return true;
    case ceFieldChange:
    case ceValueFieldChange:
    case ceParametersChange:
        return static_cast<bool>(OnDataChange);
    case ceNotesChange:
        return static_cast<bool>(OnNotesChange);
    case ceCommentsChange:
        return static_cast<bool>(OnCommentsChange);
    default:
        return false;
    }
}

void TCalcConnector::NotifyAllCalcSwitches(TOperation operation)
{
    for (TCalcModule* module : {SourceModule(), TargetModule()}) {
        // The switches of a module about to go keep only connector names, which none of them acts on again.
        if (!module || module->GetWillSoonBeDestroyed()) continue;
        // Over a copy: a switch told may change the module's items.
        for (TCalcItem* item : TCalcItemList(module->SwitchesInDeclarationOrder()))
            static_cast<tCustomCalcSwitch*>(item)->Notification(this, operation);
    }
}

void TCalcConnector::AddCalcItem(TCalcItem* item)
{
    if (!item) return;
    fCalcItemList.push_back(item);
    if (++fAttached.Get(item) != 1) return;
    // Taken back from the parking: the sources index it for this connector still.
    if (fParked.Erase(item)) return;
    for (TCalcSource* end : {fCalcSource, fCalcTarget})
        if (end) end->ConnectorItemAttached(this, item);
}

void TCalcConnector::RemoveCalcItem(TCalcItem* item)
{
    const auto it = std::find(fCalcItemList.begin(), fCalcItemList.end(), item);
    if (it == fCalcItemList.end()) return;
    fCalcItemList.erase(it);
    if (int* a = fAttached.Find(item); a && --*a <= 0) {
        fAttached.Erase(item);
        for (TCalcSource* end : {fCalcSource, fCalcTarget})
            if (end) end->ConnectorItemDetached(this, item);
    }
}

TCalcConnector::TSwitching::TSwitching(TCalcConnector& connector)
    : fConnector(connector), fOuter(!connector.fSwitching)
{
    fConnector.fSwitching = true;
}

TCalcConnector::TSwitching::~TSwitching()
{
    if (!fOuter) return;
    fConnector.fSwitching = false;
    fConnector.ReleaseParked();
}

void TCalcConnector::ParkCalcItems()
{
    if (fParked.Empty()) {
        fParked = std::move(fAttached);
        fParkedEnds[0] = fCalcSource;
        fParkedEnds[1] = fCalcTarget;
    } else {
        fAttached.ForEach([this](const TCalcItem* item, int) { fParked.Get(item) = 1; });
    }
    fAttached.Clear();
    fCalcItemList.clear();
}

void TCalcConnector::ReleaseParked()
{
    if (fParked.Empty()) return;
    TPointerMap<TCalcItem, int> parked = std::move(fParked);
    fParked.Clear();
    parked.ForEach([this](const TCalcItem* item, int) {
        for (TCalcSource* end : fParkedEnds)
            if (end) end->ConnectorItemDetached(this, item);
    });
}

void TCalcConnector::RemoveAllCalcItems()
{
    ReleaseParked();
    fAttached.ForEach([this](const TCalcItem* item, int) {
        for (TCalcSource* end : {fCalcSource, fCalcTarget})
            if (end) end->ConnectorItemDetached(this, item);
    });
    fCalcItemList.clear();
    fAttached.Clear();
}

bool TCalcConnector::IsAttached(const TCalcItem* item) const
{
    return fAttached.Contains(item);
}

void TCalcConnector::BeginUpdate()
{
    if (ICalcModule* m = LinkedModule(fCalcSource)) m->BeginUpdate();
    if (ICalcModule* m = LinkedModule(fCalcTarget)) m->BeginUpdate();
}

void TCalcConnector::EndUpdate(bool refresh)
{
    if (ICalcModule* m = LinkedModule(fCalcSource)) m->EndUpdate(refresh);
    if (ICalcModule* m = LinkedModule(fCalcTarget)) m->EndUpdate(refresh);
}
