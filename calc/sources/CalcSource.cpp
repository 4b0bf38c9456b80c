/*
 * Passes the item events of a calc module on to two kinds of listeners: connectors, which tie
 * items of two modules together, and field links, which bind one named item to a control.
 * Connectors hear an event at once, while field links wait as long as an update bracket is open;
 * the items touched meanwhile are pooled and delivered by Refresh. An index from item to
 * connectors spares asking every connector about every event, so it has to change together with
 * the connector list. When the module changes, the connectors are switched off before the old
 * module lets go and asked to update their state once the new one is in place.
 */
#include "calc/sources/CalcSource.h"

#include "calc/modules/CalcModule.h"
#include "calc/modules/ICalcConnector.h"
#include "calc/modules/ISuperCalcModule.h"
#include "foundation/decl/MxListCopy.h"
#include "foundation/ui/KelDictionary.h"

#include <QVariant>
#include <algorithm>

MX_DEFINE_CREATABLE_CLASS(TCalcSource, "TCalcSource", TObject)
MX_DEFINE_CREATABLE_CLASS(TFieldCalcLink, "TFieldCalcLink", TObject)

std::function<bool(QObject*)> TCalcSource::MakeControlVisible;

namespace {

void AddOnce(TItemTable& pending, TCalcItem* item)
{
    // A change of the whole module (no item) is kept once as well.
    if (item)
        pending.Add(item);
    else if (std::find(pending.List().begin(), pending.List().end(), nullptr) == pending.List().end())
        pending.Edit().push_back(nullptr);
}

// Reads the dynamic property "Invisible". Only a real bool true counts: a control without the
// property, or with the text "true" in it, is treated as visible. The control must not be null.
bool IsInvisible(const QObject* control)
{
    const QVariant v = control->property("Invisible");
    return v.isValid() && v.typeId() == QMetaType::Bool && v.toBool();
}

} // namespace

// ---- TCalcSource

TCalcSource::TCalcSource(TObject*)
{}

TCalcSource::~TCalcSource()
{
    // Set before anything else, because the steps below call out to the free listeners, the module
    // and the connectors while the source is still partly alive.
    fDestroying = true;
    fOnFree.Fire(this);
    SetLinkedCalcModule(nullptr);
    if (fCalcModule) fCalcModule->RemoveCalcSource(this);
    fMindListUpdateState.Clear();
    fMindListUpdateField.Clear();
    fMindListUpdateNotes.Clear();
    fMindListUpdateComments.Clear();
    while (!fCalcLinkList.empty()) RemoveCalcLink(fCalcLinkList.back());
    while (!fConnectorList.empty()) RemoveConnector(fConnectorList.back());
}

// Does not assign fCalcModule itself and leaves fLinkedCalcModule as it is. Null detaches the
// source from its module.
void TCalcSource::SetCalcModule(TCalcModule* module)
{
    if (module == fCalcModule) return;
    DeactivateConnectors();
    if (fCalcModule) fCalcModule->RemoveCalcSource(this);
    if (module) module->AddCalcSource(this);
    ActivateConnectors();
}

void TCalcSource::SetLinkedCalcModule(TAncestorCalcModule* module)
{
    TCalcModule* target = nullptr;
    // A document stands for its main calc module; a plain module is taken as it is. Anything else
    // throws here, before the first change, so the source keeps its old link and its connectors
    // stay on. Null gives no target and unlinks.
    if (auto* doc = dynamic_cast<ISuperCalcModule*>(module))
        target = doc->GetMainCalcModule();
    else if (module && !(target = dynamic_cast<TCalcModule*>(module)))
        throw ECompCalcLink(FatalErrorText() + Translate("CalcSource ") + fName +
                            Translate(" kann nur mit einem Calcmodule verbunden werden"));
    // The old module (and its document) let go while the old link still names them; the new ones take the
    // source with the new link in place.
    DeactivateConnectors();
    // When old and new link lead to the same module, for instance first the document and then its
    // main module, the source stays registered there and just the link changes.
    if (fCalcModule && fCalcModule != target) fCalcModule->RemoveCalcSource(this);
    fLinkedCalcModule = module;
    if (target && target != fCalcModule) target->AddCalcSource(this);
    ActivateConnectors();
}

void TCalcSource::SetActive(bool value)
{
    if (value == fActive) return;
    fActive = value;
    // Events that arrive while the source is inactive are dropped in CalcEvent, but those pooled
    // before it was switched off are still in the lists. Switching on delivers them, unless an
    // update bracket is open; then its end does.
    if (fActive && fXUpdateCounter == 0) Refresh();
}

// The source's own handlers run first and at once, even inside an update bracket; the pooling in
// NotifyCalcLinks holds back the field links only. State events skip the handlers and go to
// UpdateState.
void TCalcSource::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (!fActive) return;
    if (event == ceUpdateState) return UpdateState(item);
    switch (event) {
    case ceBeforeFieldChange:
        if (OnBeforeDataChange) OnBeforeDataChange(this, item);
        break;
    case ceFieldChange:
    case ceValueFieldChange:
        if (OnAfterDataChange) OnAfterDataChange(this, item);
        break;
    case ceNotesChange:
        if (OnNotesChange) OnNotesChange(this, item);
        break;
    case ceCommentsChange:
        if (OnCommentsChange) OnCommentsChange(this, item);
        break;
    case ceParametersChange:
        // A change of parameters concerns no single item, so the handler gets null whatever item
        // came with the event.
        if (OnAfterDataChange) OnAfterDataChange(this, nullptr);
        break;
    case ceUpdateParameters:
        if (OnUpdateData) OnUpdateData(this);
        break;
    default:
        break;
    }
    NotifyCalcLinks(event, item);
}

void TCalcSource::NotifyCalcLinks(tCalcEvent event, TCalcItem* item)
{
    // Most events reach no connector that would act on them: without a handler a connector acts on states only.
    const bool heard = event == ceUpdateState || TConnectorListening::Any();
    if (!item) {
        // Without an item the event concerns the whole module, so the item index is no help and
        // each listed connector is called. The walk runs over a copy, since a handler may change
        // the list.
        if (heard) ForEachOfCopy(fConnectorList, [&](ICalcConnector* c) { c->CalcEvent(event, item); });
    } else if (heard && !fConnectorsOfItem.Empty()) {
        NotifyConnectorsOf(event, item);
    }
    // The connectors have already heard the event at this point. As Refresh comes back through
    // this method, they hear a pooled item again when the bracket ends.
    if (fXUpdateCounter != 0) return KeepInMind(event, item);
    ForEachOfCopy(fCalcLinkList, [&](TFieldCalcLink* link) { link->CalcEvent(event, item); });
}

void TCalcSource::NotifyConnectorsOf(tCalcEvent event, TCalcItem* item)
{
    const auto* heeding = fConnectorsOfItem.Find(item);
    if (!heeding || heeding->empty()) return;
    // Most events of most items reach connectors that have nothing to do with them (no handler of that
    // kind): no call can then change what a later one does.
    const auto listens = [event](const ICalcConnector* c) { return c->ListensTo(event); };
    if (std::none_of(heeding->begin(), heeding->end(), listens)) return;
    if (heeding->size() == 1) {
        // Most items are heeded by one connector: nothing to order.
        ICalcConnector* c = heeding->front();
        const TListed* listed = fListed.Find(c);
        // The count is copied out of the index before the first call, because a handler may remove
        // the connector and with it the entry behind the pointer.
        if (!listed) return;
        // Only the first call may trust the index: a handler may untie the item before a repeat.
        const int count = listed->Count;
        c->AttachedItemEvent(event, item);
        for (int n = 1; n < count; ++n) c->CalcEvent(event, item);
        return;
    }
    // In list order, each as often as it is listed, as a call of every listed connector would reach them.
    struct TCall
    {
        std::uint64_t Order;
        int Count;
        ICalcConnector* Connector;
    };
    // The calls are collected before any of them is made, so handlers may change both index tables
    // without disturbing the walk. Example: B has order 1 and count 2, A has order 3 and count 1.
    // B gets AttachedItemEvent and then CalcEvent, and A gets CalcEvent, which does not rely on
    // the item still being attached.
    std::vector<TCall> calls;
    calls.reserve(heeding->size());
    for (ICalcConnector* c : *heeding)
        if (const TListed* listed = fListed.Find(c)) calls.push_back({listed->Order, listed->Count, c});
    if (calls.size() > 1)
        std::sort(calls.begin(), calls.end(), [](const TCall& a, const TCall& b) { return a.Order < b.Order; });
    bool first = true;
    for (const TCall& call : calls)
        for (int n = 0; n < call.Count; ++n) {
            if (first)
                call.Connector->AttachedItemEvent(event, item);
            else
                call.Connector->CalcEvent(event, item);
            first = false;
        }
}

// Kinds without a list of their own share the field list and come back from Refresh as
// ceFieldChange. A value change and a parameter change of the same item in one bracket thus end in
// one delivery. The two calculation events carry no item and leave just a flag.
void TCalcSource::KeepInMind(tCalcEvent event, TCalcItem* item)
{
    switch (event) {
    case ceNotesChange:
        return AddOnce(fMindListUpdateNotes, item);
    case ceCommentsChange:
        return AddOnce(fMindListUpdateComments, item);
    case ceUpdateState:
        return AddOnce(fMindListUpdateState, item);
    case ceBeforeCalculate:
        fPoolBefore = true;
        return;
    case ceAfterCalculate:
        fPoolAfter = true;
        return;
    default:
        return AddOnce(fMindListUpdateField, item);
    }
}

// Brackets nest: with two open, the first end brings the counter from 2 to 1 and delivers nothing,
// the second reaches 0 and refreshes. With refresh false the pooled items stay in the lists until
// a later Refresh.
void TCalcSource::EndUpdate(bool refresh)
{
    if (fXUpdateCounter > 0) --fXUpdateCounter;
    if (refresh && fXUpdateCounter < 1) Refresh();
}

// Delivers from the back of the list, so the item pooled last comes first. The item is taken out
// after its delivery and looked up again for that, because a handler may have added or removed
// entries in the meantime.
void TCalcSource::Drain(TItemTable& pending, tCalcEvent event, bool checkEmpty)
{
    if (pending.List().empty()) return;
    // Without a field link or a connector that acts on the kind, each delivery would do nothing.
    if (event != ceUpdateState && fCalcLinkList.empty() && !TConnectorListening::Any()) return pending.Clear();
    while (!pending.List().empty()) {
        TCalcItem* item = pending.List().back();
        NotifyCalcLinks(event, item);
        // A handler may have emptied or shortened the list meanwhile.
        if (checkEmpty && pending.List().empty()) break;
        TCalcItemList& list = pending.Edit();
        if (!list.empty() && list.back() == item) list.pop_back();
        else std::erase(list, item);
    }
}

// Delivers what was pooled, in a fixed order: the before-calculate handler, states, fields, notes,
// comments, then the after-calculate handler. States go first so that field links have switched
// themselves on or off before the data events reach them.
void TCalcSource::Refresh()
{
    // Closes whatever brackets are still open; with a counter above zero, NotifyCalcLinks would
    // pool the items again instead of delivering them. An inactive source gets this reset too but
    // keeps its lists for the next SetActive(true).
    fXUpdateCounter = 0;
    if (!fActive) return;
    if (fPoolBefore && OnBeforeCalculate) OnBeforeCalculate(this);
    Drain(fMindListUpdateState, ceUpdateState, false);
    Drain(fMindListUpdateField, ceFieldChange, true);
    Drain(fMindListUpdateNotes, ceNotesChange, true);
    Drain(fMindListUpdateComments, ceCommentsChange, true);
    if (fPoolAfter && OnAfterCalculate) OnAfterCalculate(this);
    fPoolBefore = false;
    fPoolAfter = false;
}

// Enters the link without refreshing it, unlike AddCalcLink. SetCalcSource of the link needs this
// to move between two sources with a single refresh. Attaching twice keeps one entry.
void TCalcSource::AttachCalcLink(TFieldCalcLink* link)
{
    if (std::find(fCalcLinkList.begin(), fCalcLinkList.end(), link) == fCalcLinkList.end())
        fCalcLinkList.push_back(link);
    link->AssignCalcSource(this);
}

void TCalcSource::DetachCalcLink(TFieldCalcLink* link)
{
    link->AssignCalcSource(nullptr);
    std::erase(fCalcLinkList, link);
}

void TCalcSource::AddCalcLink(TFieldCalcLink* link)
{
    if (!link) return;
    AttachCalcLink(link);
    link->UpdateState();
}

void TCalcSource::RemoveCalcLink(TFieldCalcLink* link)
{
    // UpdateState comes after the detaching, so the link finds itself without a source, switches
    // off and lets its item go.
    if (!link) return;
    DetachCalcLink(link);
    link->UpdateState();
}

void TCalcSource::ConnectorItemAttached(ICalcConnector* connector, const TCalcItem* item)
{
    if (!item) return;
    auto& list = fConnectorsOfItem.Get(item);
    // A connector may hold the same item several times or be listed here with both ends, yet it
    // stands once per item. Repeated calls come from the count in fListed instead.
    if (std::find(list.begin(), list.end(), connector) == list.end()) list.push_back(connector);
}

void TCalcSource::ConnectorItemDetached(ICalcConnector* connector, const TCalcItem* item)
{
    auto* list = fConnectorsOfItem.Find(item);
    if (!list) return;
    list->erase(connector);
    // Dropping empty entries lets NotifyCalcLinks skip the search altogether when no item is
    // attached to any connector.
    if (list->empty()) fConnectorsOfItem.Erase(item);
}

// A connector with both ends at this source is listed twice: the first entry gives it its order
// number, the second raises the count to 2 and leaves the order alone. Adding its items again does
// no harm, as they are kept once.
void TCalcSource::IndexConnector(ICalcConnector* connector)
{
    TListed& listed = fListed.Get(connector);
    if (listed.Count++ == 0) listed.Order = ++fListOrder;
    for (const TCalcItem* item : connector->AttachedItems()) ConnectorItemAttached(connector, item);
}

void TCalcSource::UnindexConnector(ICalcConnector* connector)
{
    TListed* listed = fListed.Find(connector);
    if (!listed) return;
    // As long as another entry of the connector remains, its items must stay in the index; with
    // the count going from 2 to 1 nothing else happens.
    if (--listed->Count > 0) return;
    fListed.Erase(connector);
    for (const TCalcItem* item : connector->AttachedItems()) ConnectorItemDetached(connector, item);
}

void TCalcSource::AddSourceConnector(ICalcConnector* connector)
{
    fConnectorList.push_back(connector);
    IndexConnector(connector);
    connector->SetSourceCalcSource(this);
    // The connector has to know its new end before this call, since being active depends on both
    // ends having a module.
    connector->UpdateState();
}

void TCalcSource::AddTargetConnector(ICalcConnector* connector)
{
    fConnectorList.push_back(connector);
    IndexConnector(connector);
    connector->SetTargetCalcSource(this);
    connector->UpdateState();
}

// Removes one entry per call, which the loop in the destructor relies on to come to an end. A
// connector with both ends here therefore needs two calls: the first clears the source end, the
// second switches it off and clears the target end.
void TCalcSource::RemoveConnector(ICalcConnector* connector)
{
    const auto it = std::find(fConnectorList.begin(), fConnectorList.end(), connector);
    if (it == fConnectorList.end()) return;
    // An exception from the connector ends here, so that its entry and index count are still taken
    // back below.
    try {
        if (connector->GetSourceCalcSource() == this && connector->GetTargetCalcSource() == this) {
            // Both ends here: this entry stands for the source end; the other entry handles the target end.
            fConnectorList.erase(it);
            connector->SetSourceCalcSource(nullptr);
            UnindexConnector(connector);
            return;
        }
        connector->SetActive(false);
        if (connector->GetSourceCalcSource() == this) connector->SetSourceCalcSource(nullptr);
        if (connector->GetTargetCalcSource() == this) connector->SetTargetCalcSource(nullptr);
        connector->UpdateState();
    } catch (...) {
    }
    // Searched anew because the calls above can run code that changes the list, which would leave
    // the first iterator invalid.
    if (const auto again = std::find(fConnectorList.begin(), fConnectorList.end(), connector);
        again != fConnectorList.end()) {
        fConnectorList.erase(again);
        UnindexConnector(connector);
    }
}

void TCalcSource::DeactivateConnectors()
{
    // Walks a copy, as switching a connector off may change fConnectorList. The same holds for
    // ActivateConnectors.
    for (ICalcConnector* c : std::vector<ICalcConnector*>(fConnectorList)) c->SetActive(false);
}

// Asks for a new state instead of forcing the connectors on: one whose other end has no module has
// to stay off.
void TCalcSource::ActivateConnectors()
{
    for (ICalcConnector* c : std::vector<ICalcConnector*>(fConnectorList)) c->UpdateState();
}

void TCalcSource::Edit()
{
    if (!fCalcModule)
        throw ECompCalcLink(FatalErrorText() + Translate("CalcSource ") + fName +
                            Translate(" ist nicht mit einem Calcmodule verbunden (Edit)"));
    fCalcModule->Edit();
}

// Inside an update bracket only a flag is set, so three calculations in one bracket give a single
// call of the handler, made by Refresh. DoAfterCalculate works the same way.
void TCalcSource::DoBeforeCalculate()
{
    if (!OnBeforeCalculate) return;
    if (fXUpdateCounter != 0)
        fPoolBefore = true;
    else
        OnBeforeCalculate(this);
}

void TCalcSource::DoAfterCalculate()
{
    if (!OnAfterCalculate) return;
    if (fXUpdateCounter != 0)
        fPoolAfter = true;
    else
        OnAfterCalculate(this);
}

// Without a handler, goOn and the file name stay as the caller set them; the same goes for
// DoBeforeOpen.
void TCalcSource::DoBeforeSave(QString& fileName, bool& goOn)
{
    if (OnBeforeSave) OnBeforeSave(this, goOn, fileName);
}

void TCalcSource::DoAfterSave(const QString& fileName)
{
    if (OnAfterSave) OnAfterSave(this, fileName);
}

void TCalcSource::DoBeforeOpen(QString& fileName, bool& goOn)
{
    if (OnBeforeOpen) OnBeforeOpen(this, goOn, fileName);
}

void TCalcSource::DoAfterOpen(const QString& fileName)
{
    if (OnAfterOpen) OnAfterOpen(this, fileName);
}

void TCalcSource::DoBeforeClose()
{
    if (OnBeforeClose) OnBeforeClose(this);
}

// Appends to the list and leaves out controls already in it, so a caller can gather over several
// sources with one list. Names are compared without regard to case, and a link counts only when it
// is bound to an item and has a control.
void TCalcSource::GetAnyConnectedWinControls(const TCalcItem& item,
                                             std::vector<std::pair<QString, QObject*>>& list) const
{
    for (TFieldCalcLink* link : fCalcLinkList) {
        TCalcItem* bound = link->GetCalcItem();
        QObject* control = link->GetWinControl();
        if (!bound || !control || link->GetCalcItemName().compare(item.GetName(), Qt::CaseInsensitive) != 0)
            continue;
        if (std::any_of(list.begin(), list.end(), [control](const auto& e) { return e.second == control; }))
            continue;
        if (IsInvisible(control)) continue;
        list.emplace_back(bound->GetHint(ahAuto), control);
    }
}

void TCalcSource::GetFocusableConnectedWinControls(const TCalcItem& item,
                                                   std::vector<std::pair<QString, QObject*>>& list) const
{
    for (TFieldCalcLink* link : fCalcLinkList) {
        TCalcItem* bound = link->GetCalcItem();
        QObject* control = link->GetWinControl();
        if (!bound || !control || link->GetCalcItemName().compare(item.GetName(), Qt::CaseInsensitive) != 0)
            continue;
        if (std::any_of(list.begin(), list.end(), [control](const auto& e) { return e.second == control; }))
            continue;
        // The hook both decides and acts: it is asked last, after the name and duplicate checks,
        // so that controls of other items are not brought into view. Without a hook no control is
        // reported.
        if (!MakeControlVisible || !MakeControlVisible(control)) continue;
        list.emplace_back(bound->GetHint(ahAuto), control);
    }
}

// ---- TFieldCalcLink

TFieldCalcLink::TFieldCalcLink(TObject*)
{}

TFieldCalcLink::~TFieldCalcLink()
{
    // The control that owns the link is going: no handler of it may run any more.
    OnNotesChange = nullptr;
    OnCommentsChange = nullptr;
    OnDataChange = nullptr;
    OnEditingChange = nullptr;
    OnUpdateData = nullptr;
    // Switching off while the source is still known releases the item and its use count.
    // fDestroying follows, so that the UpdateState called by RemoveCalcLink returns at once.
    SetActive(false);
    fDestroying = true;
    if (fCalcSource) fCalcSource->RemoveCalcLink(this);
    SetCalcItem(nullptr);
}

void TFieldCalcLink::SetCalcItemName(const QString& name)
{
    if (name == fCalcItemName) return;
    fCalcItemName = name;
    UpdateField();
}

void TFieldCalcLink::SetCalcSource(TCalcSource* source)
{
    if (source == fCalcSource) return;
    if (fCalcSource && source) {
        // Straight from one source to another: the control is refreshed once, for the new source's item, and
        // not also for the gap between the two.
        fCalcSource->DetachCalcLink(this);
        source->AttachCalcLink(this);
        const unsigned refreshes = fEditingRefreshes;
        const bool active = source->GetCalcModule() != nullptr;
        // With the active state unchanged, SetActive would return early and the old source's item
        // would stay bound, so the name is looked up directly. Otherwise SetActive does the
        // lookup.
        if (active == fActive)
            UpdateField();
        else
            SetActive(active);
        // If both sources share a module, the lookup finds the same item, SetCalcItem returns
        // early and the counter stands still; the control is then refreshed here. If the item
        // changed, the counter has moved on and a second refresh is left out.
        if (refreshes == fEditingRefreshes) EditingChanged();
        return;
    }
    if (fCalcSource) fCalcSource->RemoveCalcLink(this);
    if (source) source->AddCalcLink(this);
}

TCalcModule* TFieldCalcLink::GetCalcModule() const
{
    return fCalcSource ? fCalcSource->GetCalcModule() : nullptr;
}

bool TFieldCalcLink::GetCanModify() const
{
    const TCalcItem* item = GetCalcItem();
    return item && item->GetCanModify();
}

// Binds the item that bears the link's name in the source's module. An inactive link, an empty
// name or a missing module binds none.
void TFieldCalcLink::UpdateField()
{
    // Straight to the item found: going through none first would refresh the control twice.
    TCalcItem* item = nullptr;
    if (fActive && !fCalcItemName.isEmpty())
        if (TCalcModule* module = GetCalcModule()) {
            try {
                item = module->CalcItemByName(fCalcItemName);
            } catch (...) {
                // A failed lookup must not leave the link bound to the item found before, so that
                // one is released before the exception goes on.
                SetCalcItem(nullptr);
                throw;
            }
        }
    SetCalcItem(item);
}

// Keeps the use counts of the items in balance: the old one loses a user, the new one gains one.
// Setting the same item again returns early and so counts nothing twice. Without an item the link
// is read-only.
void TFieldCalcLink::SetCalcItem(TCalcItem* item)
{
    TCalcItem* old = GetCalcItem();
    if (item == old) return;
    if (old) old->SetXTimesInUse(old->GetXTimesInUse() - 1);
    fCalcItem = item;
    if (item) {
        fReadOnly = item->GetReadOnly();
        item->SetXTimesInUse(item->GetXTimesInUse() + 1);
    } else {
        fReadOnly = true;
    }
    if (fDestroying) return;
    // The editing state is refreshed before the data, so the data handler already finds the new
    // display state. Null passes the item check in ParametersChanged, also when no item is bound.
    EditingChanged();
    ParametersChanged(nullptr);
}

void TFieldCalcLink::UpdateState()
{
    if (fDestroying) return;
    // A refresh of its control is costly (a container lays itself out anew): where switching the link on or off
    // has just refreshed it, once is enough.
    const unsigned refreshes = fEditingRefreshes;
    SetActive(fCalcSource && fCalcSource->GetCalcModule());
    if (refreshes == fEditingRefreshes) EditingChanged();
}

void TFieldCalcLink::SetActive(bool value)
{
    if (value == fActive) return;
    fActive = value;
    UpdateField();
}

void TFieldCalcLink::EditingChanged()
{
    const TCalcItem* item = GetCalcItem();
    // The handler below sees the new state; announcing the change of state first would refresh the control twice.
    fDisplayState = item ? item->GetDisplayState() : dsCutOff;
    // Counted even without a handler: UpdateState and SetCalcSource compare the counter before and
    // after a step to see whether the refresh has already taken place.
    ++fEditingRefreshes;
    if (OnEditingChange) OnEditingChange(this);
}

void TFieldCalcLink::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    TCalcItem* bound = GetCalcItem();
    // An event without item concerns the whole module and passes; one for another item ends here.
    if (item && item != bound) return;
    // Comes before the check of fActive, because a state event is what can switch an inactive link
    // on.
    if (event == ceUpdateState) return UpdateState();
    if (!fActive) return;
    switch (event) {
    case ceFieldChange:
    case ceValueFieldChange:
    case ceParametersChange:
        return ParametersChanged(bound);
    case ceNotesChange:
        return NotesChanged(bound);
    case ceCommentsChange:
        return CommentsChanged(bound);
    case ceUpdateParameters:
        return UpdateData();
    default:
        return;
    }
}

// Null stands for any item. The same check guards NotesChanged and CommentsChanged, so a direct
// call for an item that is not bound has no effect.
void TFieldCalcLink::ParametersChanged(TCalcItem* item)
{
    if ((!item || item == GetCalcItem()) && OnDataChange) OnDataChange(this);
}

void TFieldCalcLink::NotesChanged(TCalcItem* item)
{
    if ((!item || item == GetCalcItem()) && OnNotesChange) OnNotesChange(this);
}

void TFieldCalcLink::CommentsChanged(TCalcItem* item)
{
    if ((!item || item == GetCalcItem()) && OnCommentsChange) OnCommentsChange(this);
}

void TFieldCalcLink::UpdateData()
{
    if (GetCalcItem() && OnUpdateData) OnUpdateData(this);
}

void TFieldCalcLink::Edit()
{
    if (fCalcSource) fCalcSource->Edit();
}
