#include "calc/modules/CalcModule.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModuleSnapshot.h"
#include "calc/modules/CompoundCalcModule.h"
#include "calc/modules/ICalcConnector.h"
#include "calc/modules/ISuperCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "foundation/decl/MxCast.h"
#include "foundation/decl/MxListCopy.h"
#include "foundation/decl/Paths.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <unordered_map>

MX_DEFINE_CLASS(TAncestorCalcModule, "TAncestorCalcModule", TCalcComponent)
MX_DEFINE_CREATABLE_CLASS(TCalcModule, "TCalcModule", TAncestorCalcModule)

namespace {

// The classes whose members become items; abstract bases and anything else never do.
const QStringList cItemClassNames = {
    QStringLiteral("tCalcString"),          QStringLiteral("TCalcRelevantString"),
    QStringLiteral("TInputParameter"),      QStringLiteral("TOutputParameter"),
    QStringLiteral("TInOutParameter"),      QStringLiteral("TOverruleParameter"),
    QStringLiteral("TCalcListSwitch"),      QStringLiteral("TDataListSwitch"),
    QStringLiteral("TCalcSwitch"),          QStringLiteral("TDataMultiSwitch"),
    QStringLiteral("TFluidDataMultiSwitch"), QStringLiteral("TDNVDataListSwitch"),
    QStringLiteral("TSIVDataMultiSwitch2"), QStringLiteral("TMatDataMultiSwitch"),
    QStringLiteral("TModifyParameter"),     QStringLiteral("tVarQuantityParameter"),
    QStringLiteral("tZetaModifyParameter"), QStringLiteral("tPitotZetaModifyParameter")};

bool IsItemClass(const TClassInfo& cls)
{
    // Asked for every declared item of every module built: the answer per class is kept.
    thread_local std::unordered_map<const TClassInfo*, bool> known;
    if (const auto it = known.find(&cls); it != known.end()) return it->second;
    bool item = false;
    for (const TClassInfo* c = &cls; c && !item; c = c->ClassParent())
        item = cItemClassNames.contains(c->ClassName(), Qt::CaseInsensitive);
    known.emplace(&cls, item);
    return item;
}

} // namespace

bool InheritsFromName(const TObject& object, const QString& className)
{
    for (const TClassInfo* c = &object.ClassInfo(); c; c = c->ClassParent())
        if (c->ClassName().compare(className, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// ---- TAncestorCalcModule

TAncestorCalcModule::TAncestorCalcModule(TObject* owner) : TCalcComponent(owner)
{}

TAncestorCalcModule::~TAncestorCalcModule()
{
    fWillSoonBeDestroyed = true;
    FireOnFree();
    FreeOwnedItems();
}

void TAncestorCalcModule::FireOnFree()
{
    if (fOnFreeFired) return;
    fOnFreeFired = true;
    fOnFree.Fire(this);
}

void TAncestorCalcModule::FreeOwnedItems()
{
    fWillSoonBeDestroyed = true;
    // Each item that goes would otherwise be searched for by name among the others.
    fNamesStale = true;
    for (int i = static_cast<int>(fCalcItemUnsortedList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(fCalcItemUnsortedList.size())) continue;
        TCalcItem* item = fCalcItemUnsortedList[i];
        // Made in declaration order: the last declared is found at the end.
        const auto owned = std::find_if(fOwnedItems.rbegin(), fOwnedItems.rend(),
                                        [item](const auto& p) { return p.get() == item; });
        if (item->GetCalcModule() == this && owned != fOwnedItems.rend()) {
            std::unique_ptr<TCalcItem> doomed = std::move(*owned);
            fOwnedItems.erase(std::next(owned).base());
            doomed.reset(); // its destructor takes it out of the lists
        } else {
            RemoveCalcItem(item);
        }
    }
    while (!fOwnedItems.empty()) {
        std::unique_ptr<TCalcItem> last = std::move(fOwnedItems.back());
        fOwnedItems.pop_back();
        last.reset();
    }
}

void TAncestorCalcModule::DeclareItem(const QString& name, TCalcItem* item, bool writable)
{
    fDeclared.push_back({name, item, writable});
}

bool TAncestorCalcModule::RenameDeclaredItem(const QString& name, const QString& newName)
{
    for (TItemDecl& d : fDeclared)
        if (d.Name == name) {
            d.Name = newName;
            return true;
        }
    return false;
}

bool TAncestorCalcModule::UndeclareItem(const QString& name)
{
    return std::erase_if(fDeclared, [&](const TItemDecl& d) { return d.Name == name; }) > 0;
}

void TAncestorCalcModule::BuildParameterList()
{
    std::vector<TItemDecl> declared;
    declared.swap(fDeclared);
    // The name list is sorted once when next asked, not at each of thousands of insertions.
    if (!declared.empty()) fNamesStale = true;
    for (const TItemDecl& d : declared) {
        if (!d.Item) {
            KelMessageDlg(FatalErrorText() + Translate("Das CalcItem [") + d.Name + Translate("] wurde nicht kreiert."),
                          mtError, MsgButtons({mbOK}), 0);
            continue;
        }
        if (!IsItemClass(d.Item->ClassInfo())) continue;
        d.Item->SetName(d.Name);
        if (d.Item->GetCaption().isEmpty()) d.Item->SetCaption(d.Name);
        if (!d.Writable) d.Item->SetReadOnly(true);
        AddCalcItem(d.Item);
    }
}

int TAncestorCalcModule::CalcItemIndexByName(const QString& name) const
{
    if (const auto found = fFoundNames.constFind(name); found != fFoundNames.cend()) {
        const int i = *found;
        if (CompareNoCase(NameList()[i]->GetName(), name) == 0) return i;
    }
    const int i = SearchCalcItemIndex(name);
    if (i >= 0) fFoundNames.insert(name, i);
    return i;
}

void TAncestorCalcModule::SortNameList() const
{
    // Stable: items of one name keep the order they were added in, as the insertion gives them.
    fCalcItemNameList = fCalcItemUnsortedList;
    std::stable_sort(fCalcItemNameList.begin(), fCalcItemNameList.end(),
                     [](const TCalcItem* a, const TCalcItem* b) { return CompareNoCase(a->GetName(), b->GetName()) < 0; });
    fFoundNames.clear();
    fNamesStale = false;
}

int TAncestorCalcModule::SearchCalcItemIndex(const QString& name) const
{
    const auto it = std::lower_bound(NameList().begin(), NameList().end(), name,
                                     [](const TCalcItem* i, const QString& n) { return CompareNoCase(i->GetName(), n) < 0; });
    if (it == NameList().end() || CompareNoCase((*it)->GetName(), name) != 0) return -1;
    return static_cast<int>(it - NameList().begin());
}

TCalcItem* TAncestorCalcModule::CalcItemByName(const QString& name) const
{
    const int i = CalcItemIndexByName(name);
    if (i < 0) RaiseCalcItemNotFound(Name(), name);
    return NameList()[i];
}

const TCalcItemList& TAncestorCalcModule::SwitchesInDeclarationOrder() const
{
    if (fSwitchesKnown) return fSwitches;
    fSwitches.clear();
    for (TCalcItem* item : fCalcItemUnsortedList)
        if (MxCachedCast<tCustomCalcSwitch>(item)) fSwitches.push_back(item);
    fSwitchesKnown = true;
    return fSwitches;
}

std::uint64_t TAncestorCalcModule::NewItemListVersion()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void TAncestorCalcModule::AddCalcItem(TCalcItem* item)
{
    if (!item) return;
    fSwitchesKnown = false;
    fItemListVersion = NewItemListVersion();
    fCalcItemUnsortedList.push_back(item);
    fFoundNames.clear();
    // A list left unsorted while the module frees its items is sorted again when next asked.
    if (fNamesStale) return;
    const auto it = std::upper_bound(fCalcItemNameList.begin(), fCalcItemNameList.end(), item->GetName(),
                                     [](const QString& n, const TCalcItem* i) { return CompareNoCase(n, i->GetName()) < 0; });
    fCalcItemNameList.insert(it, item);
}

void TAncestorCalcModule::RemoveCalcItem(TCalcItem* item)
{
    // Each item stands once in each list. Found by its name, or from the end, where a module freeing its
    // items takes them: a whole module's items go in time proportional to their number. While the module frees
    // its items the name list is left for a sort when next asked.
    if (fNamesStale) {
        fFoundNames.clear();
    } else {
        const auto named = std::lower_bound(
            fCalcItemNameList.begin(), fCalcItemNameList.end(), item,
            [](const TCalcItem* i, const TCalcItem* n) { return CompareNoCase(i->GetName(), n->GetName()) < 0; });
        auto it = named;
        while (it != fCalcItemNameList.end() && *it != item &&
               CompareNoCase((*it)->GetName(), item->GetName()) == 0)
            ++it;
        if (it == fCalcItemNameList.end() || *it != item)
            it = std::find(fCalcItemNameList.begin(), fCalcItemNameList.end(), item);
        if (it != fCalcItemNameList.end()) {
            fCalcItemNameList.erase(it);
            fFoundNames.clear();
        }
    }
    if (const auto last = std::find(fCalcItemUnsortedList.rbegin(), fCalcItemUnsortedList.rend(), item);
        last != fCalcItemUnsortedList.rend())
        fCalcItemUnsortedList.erase(std::next(last).base());
    fSwitchesKnown = false;
    fItemListVersion = NewItemListVersion();
}

void TAncestorCalcModule::RemoveAllCalcItems()
{
    fNamesStale = false;
    fCalcItemNameList.clear();
    fCalcItemUnsortedList.clear();
    fFoundNames.clear();
    fSwitchesKnown = false;
    fItemListVersion = NewItemListVersion();
}

void TAncestorCalcModule::GetParameters(std::vector<std::pair<QString, TCalcItem*>>& list, const TClassInfo& cls,
                                        bool clear, const TParameterFilter& quantityFilter) const
{
    if (clear) list.clear();
    for (TCalcItem* item : NameList()) {
        if (!item->InheritsFrom(cls)) continue;
        if (quantityFilter && InheritsFromName(*item, QStringLiteral("TCalcParameter")) && !quantityFilter(*item))
            continue;
        list.emplace_back(item->GetName(), item);
    }
}

void TAncestorCalcModule::GetParameterNames(QStringList& list, const TClassInfo& cls, bool clear,
                                            const TParameterFilter& quantityFilter) const
{
    std::vector<std::pair<QString, TCalcItem*>> pairs;
    GetParameters(pairs, cls, false, quantityFilter);
    if (clear) list.clear();
    for (const auto& p : pairs) list.append(p.first);
}

void TAncestorCalcModule::EndUpdate(bool)
{
    if (fUpdateCounter > 0) --fUpdateCounter;
}

bool TAncestorCalcModule::GetIsLoading() const
{
    if (GetComponentLoading()) return true;
    for (TCalcComponent* o = GetOwner(); o; o = o->GetOwner()) {
        // Asked for every event of every item: a cast that misses is too dear for this loop, and a document
        // owner answers without one.
        if (const TSuperCalcModule* doc = o->AsDocument()) return doc->GetIsLoading();
        if (const auto* m = MxCachedCast<const ICalcModule>(static_cast<const TCalcComponent*>(o)))
            return m->GetIsLoading();
        if (o->GetComponentLoading()) return true;
    }
    return false;
}

bool TAncestorCalcModule::GetTranslating() const
{
    TCalcComponent* o = GetOwner();
    if (const auto* m = MxCachedCast<const ICalcModule>(static_cast<const TCalcComponent*>(o)))
        return m->GetTranslating();
    if (const auto* c = MxCachedCast<const TCompoundCalcModule>(static_cast<const TCalcComponent*>(o)))
        return c->GetTranslating();
    return fTranslating > 0;
}

void TAncestorCalcModule::Loaded()
{}

void TAncestorCalcModule::DoAfterTranslate()
{
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* c = dynamic_cast<TCompoundCalcModule*>(Component(i)))
            c->AfterTranslate();
        else if (auto* m = dynamic_cast<TAncestorCalcModule*>(Component(i)))
            m->DoAfterTranslate();
    }
    for (TCalcItem* item : TCalcItemList(NameList())) item->DoAfterTranslate();
}

void TAncestorCalcModule::Assign(const TAncestorCalcModule& source, const TCalcItemList& exclude)
{
    const bool wasActive = GetActive();
    SetActive(false);
    struct TRestore
    {
        TAncestorCalcModule* Module;
        bool Active;
        ~TRestore() { Module->SetActive(Active); }
    } restore{this, wasActive};
    // The copy answers an item as it answers the user: a new fluid empties the fluid's data copied before it.
    // A second pass copies what such answers undid.
    for (int pass = 0; pass < 2; ++pass) {
        bool assigned = false;
        for (TCalcItem* item : TCalcItemList(NameList())) {
            const int i = source.CalcItemIndexByName(item->GetName());
            if (i < 0) continue;
            TCalcItem* from = source.NameList()[i];
            if (std::find(exclude.begin(), exclude.end(), from) != exclude.end()) continue;
            if (item->GetDisplayText() == from->GetDisplayText()) continue;
            if (item->GetInputState() == isCalculated && from->GetInputState() == isCalculated) continue;
            item->Assign(*from);
            assigned = true;
        }
        if (!assigned) return;
    }
}

void TAncestorCalcModule::CopyCalcItemsFrom(const TAncestorCalcModule& source, const QStringList& names)
{
    if (&source == this) return;
    TCalcUpdateGuard bracket(this);
    for (const QString& name : names) {
        if (!HasCalcItem(name)) continue;
        CalcItemByName(name)->Assign(*source.CalcItemByName(name));
    }
}

TAncestorCalcModule* TAncestorCalcModule::CreateClone(TCalcComponent* owner,
                                                      std::unique_ptr<TAncestorCalcModule>& made)
{
    std::unique_ptr<TObject> object = ClassInfo().Create(owner);
    auto* module = dynamic_cast<TAncestorCalcModule*>(object.get());
    if (!module) throw EMxInternal(QStringLiteral("#CM001"));
    object.release();
    std::unique_ptr<TAncestorCalcModule> result(module);
    if (owner) return owner->InsertComponent(std::move(result));
    made = std::move(result);
    return module;
}

void TAncestorCalcModule::Clone(TCalcComponent* owner, TAncestorCalcModule*& destination,
                                TCalcMessageContainer* container, std::unique_ptr<TAncestorCalcModule>* made)
{
    const bool created = destination == nullptr;
    if (created) {
        std::unique_ptr<TAncestorCalcModule> holder;
        destination = CreateClone(owner, holder);
        if (holder) {
            if (!made) throw EMxInternal(QStringLiteral("#CM002"));
            *made = std::move(holder);
        }
    }
    TAncestorCalcModule* dest = destination;
    dest->fIsCloning = true;
    TCalcUpdateGuard bracket(this, false);
    struct TEndCloning
    {
        TAncestorCalcModule* Module;
        ~TEndCloning() { Module->fIsCloning = false; }
    } endCloning{dest};
    {
        TCalcModuleSnapshot snapshot;
        SaveSnapshot(snapshot);
        dest->SetComponentLoading(true);
        struct TEndLoading
        {
            TAncestorCalcModule* Module;
            ~TEndLoading() { Module->SetComponentLoading(false); }
        } endLoading{dest};
        dest->LoadSnapshot(snapshot);
    }
    dest->Loaded();
    if (created) dest->TakeUseCountsFrom(*this);
    dest->SetCalcMessages(container);
    dest->AfterClone();
}

void TAncestorCalcModule::TakeUseCountsFrom(const TAncestorCalcModule& source)
{
    for (TCalcItem* item : NameList())
        if (const int i = source.CalcItemIndexByName(item->GetName()); i >= 0)
            item->SetXTimesInUse(source.NameList()[i]->GetXTimesInUse());
}

void TAncestorCalcModule::SaveSnapshot(TCalcModuleSnapshot& snapshot) const
{
    snapshot.Fields().Bool(fReadOnly);
    snapshot.SaveItems(fCalcItemUnsortedList);
}

void TAncestorCalcModule::LoadSnapshot(TCalcModuleSnapshot& s)
{
    SetReadOnly(s.FieldsIn().Bool());
    s.LoadItems(TCalcItemList(fCalcItemUnsortedList));
}

void TAncestorCalcModule::Storno()
{
    for (TCalcItem* item : TCalcItemList(NameList())) item->Storno();
}

void TAncestorCalcModule::StartEdit()
{
    for (TCalcItem* item : NameList()) item->SetXTimesInUse(item->GetXTimesInUse() + 1);
}

void TAncestorCalcModule::EndEdit()
{
    for (TCalcItem* item : NameList()) item->SetXTimesInUse(item->GetXTimesInUse() - 1);
}

// ---- TCalcModule

TCalcModule::TCalcModule(TObject* owner) : TAncestorCalcModule(owner)
{}

TCalcModule::~TCalcModule()
{
    SetActive(false);
    fWillSoonBeDestroyed = true;
    SetCalcMessages(nullptr);
    while (!fCalcSourceList.empty()) RemoveCalcSource(fCalcSourceList.back());
    FreeOwnedItems();
    // Handlers still see a whole calc module.
    FireOnFree();
}

void TCalcModule::SetActive(bool value)
{
    if (fSuspended) {
        // Out of the narrow bracket as a full bracket would have had it: inactive without its messages.
        fSuspended = false;
        if (!value) return RemoveMessages();
    }
    if (value == fActive) return;
    fActive = value;
    if (value)
        Calculate();
    else
        RemoveMessages();
}

void TCalcModule::Suspend()
{
    if (!fActive || fSuspended) return;
    fSuspended = true;
    fChangedWhileSuspended = false;
    fActive = false;
}

void TCalcModule::Resume()
{
    if (!fSuspended) return;
    fSuspended = false;
    fActive = true;
    if (fChangedWhileSuspended) Calculate();
}

void TCalcModule::SetReadOnly(bool value)
{
    if (value == fReadOnly) return;
    fReadOnly = value;
    CalcEvent(ceUpdateState, nullptr);
}

void TCalcModule::SetDetailLevel(TEDetailLevel level)
{
    if (level == fDetailLevel) return;
    fDetailLevel = level;
    UpdateState(nullptr);
}

ISuperCalcModule* TCalcModule::GetOwnerSuperCalcModule() const
{
    // Asked at every bracket of every module: a document owner answers without a cast.
    for (TCalcComponent* o = GetOwner(); o; o = o->GetOwner()) {
        if (TSuperCalcModule* doc = o->AsDocument()) return doc;
        if (auto* doc = MxCachedCast<ISuperCalcModule>(o)) return doc;
    }
    return nullptr;
}

void TCalcModule::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (fWillSoonBeDestroyed) return;
    fChangedWhileSuspended = fChangedWhileSuspended || fSuspended;
    if (item)
        ForEachOfCopy(item->TargetCalcItems(), [event](TCalcItem* target) {
            if (ICalcModule* m = target->GetCalcModule()) m->CalcEvent(event, target);
        });
    // A value change without an item concerns the whole module: it calculates as well.
    if (event == ceValueFieldChange && fActive &&
        (!item || (!dynamic_cast<const TOutputParameter*>(item) && !item->GetReadOnly()))) {
        ISuperCalcModule* doc = GetOwnerSuperCalcModule();
        if (!doc || !doc->DeferCalculation(this)) Calculate();
    }
    ForEachOfCopy(fCalcSourceList, [event, item](TCalcSource* source) { source->CalcEvent(event, item); });
}

void TCalcModule::BeginUpdate()
{
    if (fWillSoonBeDestroyed) return;
    if (ISuperCalcModule* doc = GetOwnerSuperCalcModule()) doc->BeginUpdate();
    ++fUpdateCounter;
    if (fCalcMessageContainer) fCalcMessageContainer->BeginUpdate();
    for (TCalcSource* source : fCalcSourceList) source->BeginUpdate();
}

void TCalcModule::EndUpdate(bool refresh)
{
    if (fWillSoonBeDestroyed) return;
    TAncestorCalcModule::EndUpdate(refresh);
    ISuperCalcModule* doc = GetOwnerSuperCalcModule();
    if (doc) doc->EndUpdate(refresh);
    ForEachOfCopy(fCalcSourceList, [refresh](TCalcSource* source) { source->EndUpdate(refresh); });
    if (fCalcMessageContainer) {
        // The main module of a document being read closes the container's bracket silently.
        const bool quiet = IsMainCalcModule() && doc && doc->GetIsLoading();
        fCalcMessageContainer->EndUpdate(refresh && !quiet);
    }
}

void TCalcModule::Refresh()
{
    fUpdateCounter = 0;
    for (TCalcSource* source : std::vector<TCalcSource*>(fCalcSourceList)) source->Refresh();
    if (fCalcMessageContainer) fCalcMessageContainer->Refresh();
}

void TCalcModule::AddCalcItem(TCalcItem* item)
{
    TAncestorCalcModule::AddCalcItem(item);
    CalcEvent(ceFieldListChange, nullptr);
}

void TCalcModule::RemoveCalcItem(TCalcItem* item)
{
    TAncestorCalcModule::RemoveCalcItem(item);
    if (!fWillSoonBeDestroyed) CalcEvent(ceFieldListChange, nullptr);
}

void TCalcModule::AddCalcSource(TCalcSource* source)
{
    if (!source) return;
    if (!HasCalcSource(source)) fCalcSourceList.push_back(source);
    source->AssignCalcModule(this);
    source->UpdateState(nullptr);
}

void TCalcModule::RemoveCalcSource(TCalcSource* source)
{
    if (!source) return;
    source->AssignCalcModule(nullptr);
    if (source->GetLinkedCalcModule() == this) source->AssignLinkedCalcModule(nullptr);
    std::erase(fCalcSourceList, source);
    source->UpdateState(nullptr);
}

bool TCalcModule::HasCalcSource(const TCalcSource* source) const
{
    return std::find(fCalcSourceList.begin(), fCalcSourceList.end(), source) != fCalcSourceList.end();
}

ICalcConnector* TCalcModule::ConnectorByName(const QString& name) const
{
    ICalcConnector* found = nullptr;
    for (TCalcSource* source : fCalcSourceList)
        for (ICalcConnector* c : source->Connectors())
            if (const QString n = c->GetName(); n.size() == name.size() && n.compare(name, Qt::CaseInsensitive) == 0)
                found = c;
    if (!found) RaiseParameterNotFound(Name(), name);
    return found;
}

void TCalcModule::DoBeforeCalculate()
{
    if (BeforeCalculate) BeforeCalculate(this);
    for (TCalcSource* source : std::vector<TCalcSource*>(fCalcSourceList)) source->DoBeforeCalculate();
    RemoveMessages();
}

void TCalcModule::DoAfterCalculate()
{
    for (TCalcSource* source : std::vector<TCalcSource*>(fCalcSourceList)) source->DoAfterCalculate();
    if (AfterCalculate) AfterCalculate(this);
}

void TCalcModule::DoBeforeSave(QString& fileName, bool& goOn)
{
    for (TCalcSource* source : std::vector<TCalcSource*>(fCalcSourceList)) source->DoBeforeSave(fileName, goOn);
}

void TCalcModule::DoAfterSave(const QString& fileName)
{
    for (TCalcSource* source : std::vector<TCalcSource*>(fCalcSourceList)) source->DoAfterSave(fileName);
}

void TCalcModule::DoBeforeOpen(QString& fileName, bool& goOn)
{
    for (TCalcSource* source : std::vector<TCalcSource*>(fCalcSourceList)) source->DoBeforeOpen(fileName, goOn);
}

void TCalcModule::DoAfterOpen(const QString& fileName)
{
    for (TCalcSource* source : std::vector<TCalcSource*>(fCalcSourceList)) source->DoAfterOpen(fileName);
}

void TCalcModule::DoBeforeClose()
{
    for (TCalcSource* source : std::vector<TCalcSource*>(fCalcSourceList)) source->DoBeforeClose();
}

bool TCalcModule::LoadDetailsFromFile(const QString& folder)
{
    const QString dir = folder.isEmpty() ? GetExePath() : folder;
    const QString fileName = QDir(dir).filePath(ClassName() + QStringLiteral(".MxDetails"));
    QStringList lines;
    bool result = false;
    {
        QFile file(fileName);
        if (file.exists() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&file);
            while (!in.atEnd()) lines.append(in.readLine());
            result = in.status() == QTextStream::Ok;
            if (!result) lines.clear();
        }
    }
    if (lines.size() <= 1) return result;
    // Every name is checked before anything changes: a wrong file changes nothing.
    TCalcItemList listed;
    for (const QString& line : lines) {
        const QString name = line.trimmed();
        if (name.isEmpty()) continue;
        listed.push_back(CalcItemByName(name));
    }
    TCalcUpdateGuard bracket(this, true);
    for (TCalcItem* item : CalcItems()) item->SetDetailLevel(dlHigh);
    for (TCalcItem* item : listed) item->SetDetailLevel(dlLow);
    return result;
}

void TCalcModule::SetCalcMessages(TCalcMessageContainer* container)
{
    if (fCalcMessageContainer) fCalcMessageContainer->RemoveCalcModule(this);
    fCalcMessageContainer = nullptr;
    fChangedWhileSuspended = fChangedWhileSuspended || fSuspended;
    if (container) {
        container->AddCalcModule(this);
        Calculate();
    }
}

void TCalcModule::SaveSnapshot(TCalcModuleSnapshot& snapshot) const
{
    TAncestorCalcModule::SaveSnapshot(snapshot);
    snapshot.Fields().I32(fDetailLevel);
}

void TCalcModule::LoadSnapshot(TCalcModuleSnapshot& s)
{
    TAncestorCalcModule::LoadSnapshot(s);
    SetDetailLevel(static_cast<TEDetailLevel>(s.FieldsIn().I32()));
}
