#include "foundation/process/BasicClasses.h"

#include "foundation/decl/MxExceptions.h"

#include <algorithm>

TEventReceiver::~TEventReceiver()
{
    // The lists unlink themselves from FEventLists while they drop the handlers; work on a copy.
    const std::vector<TEventList*> lists = std::move(FEventLists);
    FEventLists.clear();
    for (TEventList* list : lists) list->ReceiverGone(this);
}

TEventList::~TEventList()
{
    *FAlive = false;
    while (!FList.empty()) Delete(Count() - 1);
}

TEventHandle TEventList::Register(TNotifyEvent handler, const void* receiver, std::string code,
                                  TEventReceiver* tracked, QObject* trackedObject, const QString& className)
{
    const auto handle = static_cast<TEventHandle>(FNextHandle++);
    if (code.empty()) code.append(1, '#').append(std::to_string(static_cast<std::uint64_t>(handle)));
    auto entry = std::make_shared<TEventClass>(std::move(handler), receiver, std::move(code), handle);
    if (tracked) {
        entry->FTracked = tracked;
        if (std::find(tracked->FEventLists.begin(), tracked->FEventLists.end(), this) ==
            tracked->FEventLists.end())
            tracked->FEventLists.push_back(this);
    }
    if (trackedObject) {
        entry->FIsQObject = true;
        entry->FTrackedObject = trackedObject;
        // The connection is cut when the entry goes, so the lambda never outlives this list.
        entry->FDestroyedConnection = QObject::connect(trackedObject, &QObject::destroyed,
                                                       [this, receiver] { Notification(receiver); });
    }
    FList.push_back(std::move(entry));
    FClassNames.append(className);
    return handle;
}

void TEventList::Unlink(TEventClass& entry)
{
    entry.FRegistered = false;
    if (entry.FIsQObject) QObject::disconnect(entry.FDestroyedConnection);
    TEventReceiver* tracked = entry.FTracked;
    if (!tracked) return;
    const bool stillUsed =
        std::any_of(FList.begin(), FList.end(), [tracked](const auto& e) { return e->FTracked == tracked; });
    if (!stillUsed) std::erase(tracked->FEventLists, this);
}

void TEventList::Delete(int index)
{
    if (index < 0 || index >= Count()) return;
    std::shared_ptr<TEventClass> entry = FList[index];
    FList.erase(FList.begin() + index);
    FClassNames.removeAt(index);
    Unlink(*entry);
}

int TEventList::IndexOf(const std::string& code, const void* receiver) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i]->FReceiver == receiver && FList[i]->FCode == code) return static_cast<int>(i);
    return -1;
}

int TEventList::IndexOf(TEventHandle handle) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i]->FHandle == handle) return static_cast<int>(i);
    return -1;
}

void TEventList::Fire(TObject* sender)
{
    const std::vector<std::shared_ptr<TEventClass>> snapshot = FList;
    const std::shared_ptr<bool> alive = FAlive;
    for (const auto& entry : snapshot) {
        if (!*alive) return;
        if (!entry->FRegistered || (entry->FIsQObject && entry->FTrackedObject.isNull())) continue;
        entry->FNotifyEvent(sender);
    }
}

void TEventList::Notification(const void* receiver)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FList[i]->FReceiver == receiver) Delete(i);
}

void TEventList::ReceiverGone(const TEventReceiver* receiver)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FList[i]->FTracked == receiver) Delete(i);
}

void TVariantList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EMxException(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
}

int TVariantList::Add(const QVariant& value)
{
    FList.push_back(std::make_unique<QVariant>(value));
    return Count() - 1;
}

QVariant TVariantList::GetItem(int index) const
{
    CheckIndex(index);
    return *FList[index];
}

void TVariantList::SetItem(int index, const QVariant& value)
{
    CheckIndex(index);
    *FList[index] = value;
}

void TVariantList::Delete(int index)
{
    CheckIndex(index);
    FList.erase(FList.begin() + index);
}
