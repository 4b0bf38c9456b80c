#include "calc/adddata/MxAddDataControls.h"

#include "calc/adddata/MxAdditionalData.h"

#include <QHash>
#include <algorithm>

// ---- one control -----------------------------------------------------------------------------------------

TMxAddDataControl::TMxAddDataControl(TMxAddDataControlList* list, QObject* control, bool wantAutoFree)
    : fControl(control), fWantAutoFree(wantAutoFree), fList(list)
{
    if (control)
        fWatch = QObject::connect(control, &QObject::destroyed, [this] { fList->ControlDestroyed(this); });
}

TMxAddDataControl::~TMxAddDataControl()
{
    QObject::disconnect(fWatch);
    if (fWantAutoFree && fControl) delete fControl.data();
}

void TMxAddDataControl::AddLabel(QObject* label)
{
    if (label && !IsLabelOfControl(label)) fLabels.emplace_back(label);
}

void TMxAddDataControl::DeleteLabel(QObject* label)
{
    fLabels.erase(std::remove_if(fLabels.begin(), fLabels.end(),
                                 [&](const QPointer<QObject>& l) { return l.isNull() || l == label; }),
                  fLabels.end());
}

bool TMxAddDataControl::IsLabelOfControl(const QObject* label) const
{
    return label && std::any_of(fLabels.begin(), fLabels.end(),
                                [&](const QPointer<QObject>& l) { return l.data() == label; });
}

std::vector<QObject*> TMxAddDataControl::Labels() const
{
    std::vector<QObject*> labels;
    for (const auto& l : fLabels)
        if (l) labels.push_back(l.data());
    return labels;
}

// ---- the list --------------------------------------------------------------------------------------------

TMxAddDataControlList::~TMxAddDataControlList()
{
    // Entries go one at a time, so that an owned control freed by one cannot reach a half-cleared list.
    while (!fList.empty()) Delete(Count() - 1);
}

TMxAddDataControl& TMxAddDataControlList::Add(QObject* control, bool wantAutoFree)
{
    fList.push_back(std::make_unique<TMxAddDataControl>(this, control, wantAutoFree));
    return *fList.back();
}

void TMxAddDataControlList::Delete(int index)
{
    if (index < 0 || index >= Count()) return;
    std::unique_ptr<TMxAddDataControl> entry = std::move(fList[index]);
    fList.erase(fList.begin() + index);
}

void TMxAddDataControlList::Delete(QObject* control)
{
    Delete(IndexOf(control));
}

int TMxAddDataControlList::IndexOf(const QObject* control) const
{
    if (!control) return -1;
    for (int i = 0; i < Count(); ++i)
        if (fList[i]->Control() == control) return i;
    return -1;
}

TMxAddDataControl* TMxAddDataControlList::DataOfControl(const QObject* control) const
{
    const int i = IndexOf(control);
    return i >= 0 ? fList[i].get() : nullptr;
}

TMxAddDataControl* TMxAddDataControlList::DataControlOfLabel(const QObject* label) const
{
    for (const auto& e : fList)
        if (e->IsLabelOfControl(label)) return e.get();
    return nullptr;
}

void TMxAddDataControlList::DeleteLabel(QObject* label)
{
    for (const auto& e : fList) e->DeleteLabel(label);
}

TMxAddDataControl* TMxAddDataControlList::MxControlOfParent(const QObject* parent) const
{
    for (const auto& e : fList)
        if (e->Control() && e->Control()->parent() == parent) return e.get();
    return nullptr;
}

QObject* TMxAddDataControlList::ControlOfParent(const QObject* parent) const
{
    const TMxAddDataControl* e = MxControlOfParent(parent);
    return e ? e->Control() : nullptr;
}

void TMxAddDataControlList::WriteValue()
{
    for (int i = 0; i < Count(); ++i)
        if (QObject* c = Control(i)) fParent->InternalWriteToControl(c);
}

void TMxAddDataControlList::ControlDestroyed(const TMxAddDataControl* entry)
{
    const auto it = std::find_if(fList.begin(), fList.end(), [&](const auto& e) { return e.get() == entry; });
    if (it == fList.end()) return;
    std::unique_ptr<TMxAddDataControl> gone = std::move(*it);
    fList.erase(it);
    gone->fWantAutoFree = false;
}

// ---- adapters --------------------------------------------------------------------------------------------

namespace {

QHash<const TClassInfo*, std::shared_ptr<IAddDataControlAdapter>>& Adapters()
{
    static QHash<const TClassInfo*, std::shared_ptr<IAddDataControlAdapter>> adapters;
    return adapters;
}

} // namespace

void RegisterAddDataControlAdapter(const TClassInfo& kind, std::shared_ptr<IAddDataControlAdapter> adapter)
{
    if (adapter)
        Adapters().insert(&kind, std::move(adapter));
    else
        Adapters().remove(&kind);
}

IAddDataControlAdapter* AddDataControlAdapter(const TClassInfo& kind)
{
    // A kind derived from a registered one shows itself as its ancestor does.
    for (const TClassInfo* c = &kind; c; c = c->ClassParent()) {
        const auto it = Adapters().constFind(c);
        if (it != Adapters().constEnd()) return it->get();
    }
    return nullptr;
}
