#include "output/print/ValueLists.h"

#include "calc/items/CalcParameter.h"
#include "calc/modules/CalcModule.h"
#include "foundation/tables/ClientDataSet.h"

#include <algorithm>

TValList::TValList() : FDataSet(std::make_unique<TClientDataSet>()) {}

TValList::~TValList() = default;

TCalcItem* TValList::ParamByName(const QString& name) const
{
    if (!FCalcModule || !FCalcModule->HasCalcItem(name)) return nullptr;
    return FCalcModule->CalcItemByName(name);
}

void TValList::AddParam(const QString& name, TEParamType type)
{
    FParams.append(name);
    FTypes.push_back(type);
}

void TValList::DelParam(const QString& name)
{
    const int i = IndexOfParam(name);
    if (i < 0) return;
    FParams.removeAt(i);
    FTypes.erase(FTypes.begin() + i);
}

void TValList::SetIsFix(int i, bool value)
{
    if (IsFix(i) == value) return;
    if (value)
        FFixedParams.append(FParams.at(i));
    else
        FFixedParams.removeAll(FParams.at(i));
}

bool TValList::IsFixByName(const QString& name) const
{
    const int i = IndexOfParam(name);
    return i >= 0 && IsFix(i);
}

void TValList::AddFixParam(const QString& name)
{
    const int i = IndexOfParam(name);
    if (i >= 0) SetIsFix(i, true);
}

void TValList::DelFixParam(const QString& name)
{
    const int i = IndexOfParam(name);
    if (i >= 0) SetIsFix(i, false);
}

QString TValList::Caption(int i) const
{
    if (i < 0) return {};
    QString caption;
    if (const TCalcItem* item = i < FParams.size() ? Param(i) : nullptr) {
        caption = item->GetShortCaption();
        if (const auto* p = dynamic_cast<const TCalcParameter*>(item)) caption += QStringLiteral(" [") + p->GetUnitName() + u']';
    }
    if (OnGetCaption) OnGetCaption(*this, i, caption);
    return caption;
}

TELBase::~TELBase()
{
    if (FList) FList->Forget(this);
}

int TExportMessageList::Count() const
{
    int n = 0;
    for (const TClassMessages& c : FClasses) n += static_cast<int>(c.Messages.size());
    return n;
}

TExportParamList::~TExportParamList()
{
    FDestroying = true;
    FElements.clear();
}

void TExportParamList::Forget(const TELBase* element)
{
    if (FDestroying) return;
    for (auto it = FElements.begin(); it != FElements.end(); ++it)
        if (it->get() == element) {
            // Its destructor runs now: it must not be freed twice.
            (void)it->release();
            FElements.erase(it);
            return;
        }
}

std::unique_ptr<TELBase> TExportParamList::DelElement(TELBase* element)
{
    for (auto it = FElements.begin(); it != FElements.end(); ++it)
        if (it->get() == element) {
            std::unique_ptr<TELBase> taken = std::move(*it);
            FElements.erase(it);
            taken->FList = nullptr;
            return taken;
        }
    return nullptr;
}

TExportMessageList* TExportParamList::Messages(int i) const
{
    // Bounded by the message lists themselves: the count of elements says nothing about them.
    return i >= 0 && i < static_cast<int>(FMessages.size()) ? FMessages[static_cast<std::size_t>(i)].get() : nullptr;
}

bool TExportParamList::HasCheckedChilds(int i) const
{
    if (i < 0 || i >= Count() || !Items(i)->IsHeadline()) return false;
    for (int k = i + 1; k < Count() && !Items(k)->IsHeadline(); ++k)
        if (Items(k)->FChecked) return true;
    return false;
}
