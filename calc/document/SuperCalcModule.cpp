/*
 * Runs a calculation document: it switches its modules on and off, brackets their updates and
 * forwards most queries to one main module. BeginUpdate and EndUpdate count nested brackets and
 * pass them on to nested documents, message container and sources. The set-values calls build on
 * that: the first opening switches off or suspends the modules, the last close starts them again
 * through ReAnimate and SetActive. While they start, a module whose upstream results arrive late
 * can be noted in fDue and calculated in a later sweep. The constructor leaves one bracket open,
 * so AfterCreate must follow it.
 */
#include "calc/document/SuperCalcModule.h"

#include "calc/document/CMAuthors.h"
#include "calc/document/SuperCalcModuleInternal.h"
#include "calc/items/CalcItemTies.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CompoundCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"
#include "foundation/decl/MxCast.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/decl/MxListCopy.h"
#include "foundation/decl/Paths.h"
#include "foundation/process/KelProcs.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

MX_DEFINE_CLASS(TSuperCalcModule, "TSuperCalcModule", TAncestorCalcModule)

namespace {

// Announces an item's notes or comments again, as if they had just been set.
struct TAnnounce : TCalcItem
{
    // DoAfterSetNotes is reached through a member pointer named via the derived struct, which is
    // how a protected member of TCalcItem can be called on a plain TCalcItem. No TAnnounce object
    // is ever created; the struct must stay free of data and virtual overrides of its own.
    static void Notes(TCalcItem& item) { (item.*(&TAnnounce::DoAfterSetNotes))(); }
    static void Comments(TCalcItem& item) { (item.*(&TAnnounce::DoAfterSetComments))(); }
};

} // namespace

TDateTime DocumentNow()
{
    // Days since 1899-12-30, local time, as the document's date items hold them.
    const QDateTime now = QDateTime::currentDateTime();
    // toMSecsSinceEpoch counts in UTC, so the zone offset, given in seconds, is added to get local
    // time.
    const qint64 localMs = now.toMSecsSinceEpoch() + qint64(now.offsetFromUtc()) * 1000;
    // 25569 is the number of days from 1899-12-30 to 1970-01-01. Local noon on 1970-01-02 is
    // 129600000 ms, which is 1.5 days, and gives 25570.5.
    return 25569.0 + double(localMs) / 86400000.0;
}

int CurrentLanguageNo(int fallback)
{
    // Without a dictionary the caller's value comes back; callers pass fLanguageNo itself, so the
    // language then stays as it was.
    return KelDictionary() ? KelDictionary()->LanguageIndex() : fallback;
}

// ---- creation and destruction

TSuperCalcModule::TSuperCalcModule(TObject* owner) : TAncestorCalcModule(owner)
{
    CreateNewGUID();
    fMaxHistoryCount = MainOptions().UndoCount();
    fLanguageNo = CurrentLanguageNo(fLanguageNo);
    // A nested document never touches the screen cursor.
    fChangeScreenCursor = dynamic_cast<TSuperCalcModule*>(GetOwner()) == nullptr;
    // The fields send their value changes to the main module themselves (IMxAddDataOwner).
    fAdditionalDatas = std::make_unique<TMxAdditionalDatas>(this);
    // The construction bracket; AfterCreate closes it.
    BeginUpdate();
    // Written to the field directly, as there are no modules yet for SetActive to switch.
    fActive = false;
    fCMAuthors = AddPart(std::make_unique<TCMAuthors>(this));
    fCMAuthors->SetName(QStringLiteral("FCMAuthors"));
    auto authorsSource = std::make_unique<TCalcSource>(this);
    authorsSource->SetName(QStringLiteral("FCalcSourceAuthors"));
    // The raw pointer is taken before the move: fOwnedSources owns the source, the field just
    // refers to it and is valid until the destructor clears that list.
    fCalcSourceAuthors = authorsSource.get();
    fOwnedSources.push_back(std::move(authorsSource));
    auto mainSource = std::make_unique<TCalcSource>(this);
    mainSource->SetName(QStringLiteral("FCalcSourceCustomMCM1"));
    fCalcSourceCustomMCM1 = mainSource.get();
    fOwnedSources.push_back(std::move(mainSource));
    fCalcConnectorAuthors = AddPart(std::make_unique<TCalcConnector>(this));
    fCalcConnectorAuthors->SetName(QStringLiteral("FCalcConnectorAuthors"));
    // The cursor comes back now; the bracket stays open until AfterCreate.
    if (fBusyShown) {
        // Cleared here so that the EndUpdate in AfterCreate doesn't end the busy display a second
        // time.
        fBusyShown = false;
        UiService().EndBusy();
    }
}

namespace {

void MarkModulesGoing(TCalcComponent& owner)
{
    // Goes through the whole component tree, also below components that aren't modules themselves,
    // since a module may sit at a deeper level.
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TCalcComponent* c = owner.Component(i);
        if (auto* m = MxCachedCast<TAncestorCalcModule>(c)) m->MarkGoing();
        MarkModulesGoing(*c);
    }
}

} // namespace

void TSuperCalcModule::BeginTeardown()
{
    // Each destructor of a document's class chain asks; the first does it for all.
    if (fWillSoonBeDestroyed) return;
    // The document is marked before its modules, and the whole tree is marked before the
    // destructor takes anything apart.
    MarkGoing();
    MarkModulesGoing(*this);
}

TSuperCalcModule::~TSuperCalcModule()
{
    BeginTeardown();
    fDestroying = true;
    // Switching off comes first, so that the removal of connectors and sources below doesn't meet
    // working modules. This path of SetActive opens no bracket.
    SetActive(false);
    if (fVa4Interface) fVa4Interface->RemoveSuperCalcModule(this);
    // Connectors hold the sources; they go first.
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (dynamic_cast<TCalcConnector*>(Component(i))) RemoveComponent(Component(i)).reset();
    if (fMainCalcModule) {
        // RemoveCalcSource changes the list being read, so the last entry is fetched anew on each
        // pass instead of iterating.
        while (!fMainCalcModule->CalcSourceList().empty())
            fMainCalcModule->RemoveCalcSource(fMainCalcModule->CalcSourceList().back());
        fMainCalcModule->SetSuperCalcModule(nullptr);
    }
    // The sources are still alive here but let go of their modules; they are destroyed at the very
    // end, after the document's items are gone.
    for (auto& source : fOwnedSources) source->SetLinkedCalcModule(nullptr);
    fAdditionalDatas.reset();
    ClearHistory();
    // A file registered under this document's GUID leaves the list together with the document;
    // finding none is normal.
    if (TMxFile* file = MxFileList()->FileOfGUID(fGUID, false)) MxFileList()->Delete(file, true);
    // The document's own item list holds items of its modules; it lets them go before the modules do.
    RemoveAllCalcItems();
    fOwnedSources.clear();
}

void TSuperCalcModule::AfterCreate()
{
    SetCalcMessages(GetCalcMessages());
    // Closes the constructor's bracket. With true, the close also adds the starting state to the
    // history, provided this is the outermost level and nothing is loading.
    EndUpdate(true);
}

void TSuperCalcModule::Init()
{
    if (fMainCalcModule) {
        // These items belong to the main module; the document declares the same objects under its
        // own names, so a value set through either is one and the same.
        DeclareItem(QStringLiteral("Identifier"), fMainCalcModule->Identifier());
        DeclareItem(QStringLiteral("Author"), fMainCalcModule->Author());
        DeclareItem(QStringLiteral("Revisor"), fMainCalcModule->Revisor());
        DeclareItem(QStringLiteral("WhenCreated"), fMainCalcModule->WhenCreated());
        DeclareItem(QStringLiteral("WhenModified2"), fMainCalcModule->WhenModified2());
        DeclareItem(QStringLiteral("WhenModified"), fMainCalcModule->WhenModified());
    }
    BuildParameterList();
    if (!fMainCalcModule) return;
    // Needs the main module, so SetMainCalcModule has to run before Init. Without one, the method
    // has returned above and the authors connector stays without ends.
    fCalcSourceCustomMCM1->SetCalcModule(fMainCalcModule);
    fCalcSourceAuthors->SetCalcModule(fCMAuthors);
    // The authors module feeds the main module's items of the same names.
    fCalcConnectorAuthors->SetCalcTarget(fCalcSourceCustomMCM1);
    fCalcConnectorAuthors->SetCalcSource(fCalcSourceAuthors);
    fCalcConnectorAuthors->InConnections().AddConnection(QStringLiteral("Author|Author"));
    fCalcConnectorAuthors->InConnections().AddConnection(QStringLiteral("Revisor|Revisor"));
    // Enabled last, once both ends and both connections are in place.
    fCalcConnectorAuthors->SetEnabled(true);
}

TCalcSource* TSuperCalcModule::AddSource(std::unique_ptr<TCalcSource> source)
{
    fOwnedSources.push_back(std::move(source));
    // Ownership stays with the document; the caller gets a plain pointer that it must not delete.
    return fOwnedSources.back().get();
}

void TSuperCalcModule::SetMainCalcModule(TMainCalcModule* module)
{
    // A call with the present module does nothing. This also ends a call back into this setter
    // from SetSuperCalcModule below, because the field is set before the new module is told.
    if (module == fMainCalcModule) return;
    // The old module is released from the document but not destroyed here.
    if (fMainCalcModule) fMainCalcModule->SetSuperCalcModule(nullptr);
    fMainCalcModule = module;
    if (!module) return;
    module->SetSuperCalcModule(this);
}

TCalcModule* TSuperCalcModule::GetMainCalcModule() const
{
    return fMainCalcModule;
}

void TSuperCalcModule::SetAdditionalDatas(const TMxAdditionalDatas& data)
{
    fAdditionalDatas->Assign(data);
}

// Visits the direct components of whatever kind, one level deep; the callers sort out modules,
// compounds and the rest by casting.
template <class F> void TSuperCalcModule::ForEachModule(F&& f) const
{
    for (int i = 0; i < ComponentCount(); ++i) f(Component(i));
}

// ---- activation

bool TSuperCalcModule::GetActive() const
{
    return fMainCalcModule && fMainCalcModule->GetActive();
}

// Like ForEachModule, but looks inside compounds, at whatever depth they are nested. A nested
// document is itself a TAncestorCalcModule, so it is handed over as one module and its inner
// modules are not visited. The functor is passed on as an lvalue, so state it holds is shared
// through the recursion.
template <class F> void TSuperCalcModule::ForEachWorkingModule(TCalcComponent& owner, F&& f)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TCalcComponent* c = owner.Component(i);
        if (auto* m = MxCachedCast<TAncestorCalcModule>(c)) f(*m);
        else if (MxCachedCast<TCompoundCalcModule>(c)) ForEachWorkingModule(*c, f);
    }
}

// The modules a bracket's close starts calculate with what their upstream modules have so far; each later result
// would calculate them again at once, once per changed item. Deferred, a module calculates once more after the
// modules before it, with all of them; the sweeps go in the order of the components until none is due.
struct TSuperCalcModule::TDueModules
{
    // Bounds the sweeps for modules that keep marking each other due.
    static constexpr int cMaxSweeps = 50;
    std::vector<TCalcModule*> Modules;
    // Position of a module in Modules; Due uses the same index, so the three must be filled
    // together and keep their order.
    std::unordered_map<const TCalcModule*, std::size_t> Place;
    std::vector<char> Due;
    bool GivenUp = false;

    // True means the module is noted and a sweep will calculate it. False, for a module not listed
    // or after giving up, leaves the calculation to the caller at once.
    bool Defer(TCalcModule* module)
    {
        if (GivenUp) return false;
        const auto it = Place.find(module);
        if (it == Place.end()) return false;
        Due[it->second] = 1;
        return true;
    }

    // Whether any module calculated.
    bool Sweep()
    {
        bool any = false;
        for (int sweep = 0;; ++sweep) {
            // The search starts from the front again for each sweep, since a module may have
            // marked one that stands before it.
            const auto first = std::find(Due.begin(), Due.end(), char(1));
            if (first == Due.end()) return any;
            // A circle that does not settle calculates as it would without the deferral.
            if (sweep == cMaxSweeps) GivenUp = true;
            // With modules A, B, C: if B marks C, C still runs in this sweep; if C marks A, A
            // waits for the next one. Following the component order thus lets a chain that runs
            // forward settle in one sweep.
            for (std::size_t i = first - Due.begin(); i < Modules.size(); ++i)
                if (Due[i]) {
                    // Cleared before the calculation, so that a mark set on this module while it
                    // calculates is kept for the next sweep.
                    Due[i] = 0;
                    any = true;
                    Modules[i]->Calculate();
                }
        }
    }
};

template <class F> bool TSuperCalcModule::CalculateDeferred(F&& start)
{
    // Lives on the stack for just this call; the result tells whether a module had to calculate
    // again, which ReAnimate uses to decide on another round.
    TDueModules due;
    ForEachWorkingModule(*this, [&due](TAncestorCalcModule& m) {
        if (auto* module = MxCachedCast<TCalcModule>(&m)) {
            due.Place.emplace(module, due.Modules.size());
            due.Modules.push_back(module);
        }
    });
    due.Due.assign(due.Modules.size(), 0);
    struct TEnd
    {
        TDueModules*& Due;
        // Resets fDue also when a calculation throws; otherwise DeferCalculation would reach into
        // a list that no longer exists.
        ~TEnd() { Due = nullptr; }
    } end{fDue};
    // Set before start runs: the modules it switches on are the ones that ask for deferral.
    fDue = &due;
    start();
    return due.Sweep();
}

void TSuperCalcModule::SetActive(bool value)
{
    // Holds the wanted state; GetActive doesn't read it but asks the main module.
    fActive = value;
    if (!value) {
        ForEachModule([](TCalcComponent* c) {
            if (auto* m = MxCachedCast<TAncestorCalcModule>(c)) m->SetActive(false);
            else if (auto* cm = MxCachedCast<TCompoundCalcModule>(c)) cm->SetActive(false);
        });
        return;
    }
    TCalcUpdateGuard bracket(this);
    if (fNarrowSetValues) {
        // Taken back before the work starts, so a calculation that throws doesn't leave the next
        // close a narrow one.
        fNarrowSetValues = false;
        // An unchanged generation means that no item was tied anew since BeginNarrowSetValues, so
        // the modules left untouched still hold valid results.
        if (CalcItemTiesGeneration() == fNarrowTies) {
            ResumeModules();
            return;
        }
        // Items tied anew (a fluid, a switch that turns connectors over) leave results of the old ties in modules
        // the bracket did not reach: the close is a full one.
        ForEachWorkingModule(*this, [](TAncestorCalcModule& m) {
            if (auto* module = MxCachedCast<TCalcModule>(&m); module && module->GetSuspended())
                module->SetActive(false);
        });
    }
    ForEachModule([this](TCalcComponent* c) {
        // A part that KeepsIdle names stays off in a full start. Which parts these are can change
        // through the calculation itself, which is why ReAnimate compares IdleParts.
        if (KeepsIdle(*c)) return;
        if (auto* m = MxCachedCast<TAncestorCalcModule>(c)) m->SetActive(true);
        else if (auto* cm = MxCachedCast<TCompoundCalcModule>(c)) cm->SetActive(true);
    });
}

void TSuperCalcModule::ResumeModules()
{
    // A module the bracket did not reach keeps what it has; the rest start as a full bracket starts them. A
    // module the probe does not need stays suspended: what reaches it meanwhile marks it.
    const auto resume = [this] {
        ForEachWorkingModule(*this, [this](TAncestorCalcModule& m) {
            auto* module = MxCachedCast<TCalcModule>(&m);
            if (module && module->GetSuspended()) {
                // Without a probe, each suspended module resumes. With one, a module the probed
                // item doesn't depend on is left suspended, and SetNarrowProbe resumes it later.
                if (!fNarrowProbe || ProbeNeeds(*module)) module->Resume();
            } else {
                m.SetActive(true);
            }
        });
    };
    // Deferral is optional here; without it the modules resume in component order and calculate
    // again directly whenever an upstream result arrives.
    if (DefersInNarrowClose()) CalculateDeferred(resume);
    else resume();
}

bool TSuperCalcModule::ProbeNeeds(const TCalcModule& module)
{
    // The list is kept between calls. Empty means not yet built, since a finished list holds at
    // least the main module's entry; a new ties generation makes it stale.
    if (fProbeNeeds.empty() || fProbeTies != CalcItemTiesGeneration()) {
        // Backwards from the probed item along the ties: an item tied to a source shows the source's value,
        // and a module's results depend on all of its tied inputs. The main module joins the others' inputs
        // and results: it calculates always, and what it hands on of its own is read by the modules that
        // need it, not followed further. An item of the main module's own, probed, may come from any result.
        fProbeNeeds.clear();
        fProbeTies = CalcItemTiesGeneration();
        fProbeNeedsAll = false;
        // Example: the probed item belongs to C, an input of C is tied to B, and an input of B to
        // A. The walk collects C, B and A, then adds the main module; a module D that merely reads
        // from C is not needed.
        std::vector<const TCalcItem*> todo{fNarrowProbe};
        std::unordered_set<const TCalcItem*> seen{fNarrowProbe};
        const auto follow = [&](const TCalcItem* item) {
            // The seen set lets an item in once, so ties that run in a circle still come to an
            // end.
            if (item && seen.insert(item).second) todo.push_back(item);
        };
        while (!todo.empty() && !fProbeNeedsAll) {
            const TCalcItem* item = todo.back();
            todo.pop_back();
            follow(item->GetSourceCalcItem());
            follow(item->GetDataSourceCalcItem());
            const auto* owner = dynamic_cast<const TCalcModule*>(item->GetCalcModule());
            // An item without a TCalcModule behind it just passes the walk on along its ties.
            if (!owner) continue;
            if (owner == fMainCalcModule) {
                // Holds just for the probed item itself, when it sits in the main module and is
                // tied to no source. The loop then stops, because the answer is yes for whatever
                // module is asked.
                fProbeNeedsAll = item == fNarrowProbe && !item->GetIsTarget() && !item->GetIsDataTarget();
                continue;
            }
            // A linear search, as the list is sorted only after the walk; binary_search below
            // depends on that sort.
            if (std::find(fProbeNeeds.begin(), fProbeNeeds.end(), owner) != fProbeNeeds.end()) continue;
            fProbeNeeds.push_back(owner);
            for (const TCalcItem* input : owner->CalcItems())
                if (input->GetIsTarget() || input->GetIsDataTarget()) follow(input);
        }
        fProbeNeeds.push_back(fMainCalcModule);
        std::sort(fProbeNeeds.begin(), fProbeNeeds.end());
    }
    return fProbeNeedsAll || std::binary_search(fProbeNeeds.begin(), fProbeNeeds.end(), &module);
}

void TSuperCalcModule::SetNarrowProbe(const TCalcItem* item)
{
    if (item == fNarrowProbe) return;
    const bool probing = fNarrowProbe != nullptr;
    // Emptied before ResumeModules runs: with no probe set, it resumes all suspended modules and
    // not just those the old probe needed.
    fNarrowProbe = nullptr;
    fProbeNeeds.clear();
    // The modules the last probe left marked calculate now, as the closes they missed would have had them; the
    // next probe starts on a whole document.
    bool left = false;
    // Inside an open set-values bracket modules are suspended on purpose, and its close will deal
    // with them.
    if (probing && fSetValuesCounter == 0)
        ForEachWorkingModule(*this, [&left](TAncestorCalcModule& m) {
            if (auto* module = MxCachedCast<TCalcModule>(&m); module && module->GetSuspended()) left = true;
        });
    if (left) {
        BeginUpdate();
        try {
            ResumeModules();
        } catch (...) {
            EndUpdate(false);
            // The new probe is set on failure too, so the field matches the request whichever way
            // the call ends.
            fNarrowProbe = item;
            throw;
        }
        EndUpdate(true);
    }
    fNarrowProbe = item;
}

bool TSuperCalcModule::DeferCalculation(TCalcModule* module)
{
    // Outside CalculateDeferred fDue is null and the answer is false, so the module calculates at
    // once.
    return fDue && fDue->Defer(module);
}

void TSuperCalcModule::SetReadOnly(bool value)
{
    if (value == fReadOnly) return;
    fReadOnly = value;
    TCalcUpdateGuard bracket(this);
    ForEachModule([value](TCalcComponent* c) {
        if (auto* m = MxCachedCast<TAncestorCalcModule>(c)) m->SetReadOnly(value);
        else if (auto* cm = MxCachedCast<TCompoundCalcModule>(c)) cm->SetReadOnly(value);
    });
}

TEDetailLevel TSuperCalcModule::GetDetailLevel() const
{
    return fMainCalcModule ? fMainCalcModule->GetDetailLevel() : dlLow;
}

void TSuperCalcModule::SetDetailLevel(TEDetailLevel level)
{
    if (fMainCalcModule) fMainCalcModule->SetDetailLevel(level);
}

ISuperCalcModule* TSuperCalcModule::GetOwnerSuperCalcModule() const
{
    // Starts at the owner, so the document doesn't find itself; the nearest enclosing document
    // wins.
    for (TCalcComponent* o = GetOwner(); o; o = o->GetOwner())
        if (auto* doc = MxCachedCast<ISuperCalcModule>(o)) return doc;
    return nullptr;
}

void TSuperCalcModule::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (fMainCalcModule) fMainCalcModule->CalcEvent(event, item);
}

void TSuperCalcModule::Calculate()
{
    TCalcUpdateGuard bracket(this);
    // Two passes: the compounds calculate before the single modules, wherever they stand among the
    // components. The bracket keeps both passes one update.
    ForEachModule([](TCalcComponent* c) {
        if (auto* cm = MxCachedCast<TCompoundCalcModule>(c)) cm->Calculate();
    });
    ForEachModule([](TCalcComponent* c) {
        if (auto* m = MxCachedCast<TAncestorCalcModule>(c)) m->Calculate();
    });
}

ICalcConnector* TSuperCalcModule::ConnectorByName(const QString& name) const
{
    // Raises where most other forwards here answer with null, zero or nothing: a connector asked
    // for by name is expected to exist.
    if (!fMainCalcModule) RaiseParameterNotFound(Name(), name);
    return fMainCalcModule->ConnectorByName(name);
}

void TSuperCalcModule::AddCalcSource(TCalcSource* source)
{
    if (!source) return;
    if (fMainCalcModule && !fMainCalcModule->HasCalcSource(source)) fMainCalcModule->AddCalcSource(source);
    // Hands the source on to directly nested documents; each goes deeper only if its own
    // fRecursiveSCM is set. The check above keeps a source from being added twice to the main
    // module.
    if (fRecursiveSCM)
        ForEachModule([source](TCalcComponent* c) {
            if (auto* doc = dynamic_cast<TSuperCalcModule*>(c)) doc->AddCalcSource(source);
        });
}

void TSuperCalcModule::RemoveCalcSource(TCalcSource* source)
{
    if (!source) return;
    if (fMainCalcModule && fMainCalcModule->HasCalcSource(source)) fMainCalcModule->RemoveCalcSource(source);
    if (fRecursiveSCM)
        ForEachModule([source](TCalcComponent* c) {
            if (auto* doc = dynamic_cast<TSuperCalcModule*>(c)) doc->RemoveCalcSource(source);
        });
}

void TSuperCalcModule::AttachCalcSource(TCalcSource* source)
{
    // Keeps each source once and without owning it; DetachCalcSource must be called before the
    // source goes.
    if (std::find(fDocumentSources.begin(), fDocumentSources.end(), source) == fDocumentSources.end())
        fDocumentSources.push_back(source);
}

void TSuperCalcModule::DetachCalcSource(TCalcSource* source)
{
    std::erase(fDocumentSources, source);
}

void TSuperCalcModule::SetVa4Interface(tCustomVa4Interface* link)
{
    if (link == fVa4Interface) return;
    try {
        if (fVa4Interface) fVa4Interface->RemoveSuperCalcModule(this);
        if (link) link->AddSuperCalcModule(this);
        // Set after both calls have succeeded. If one throws, the document ends with no link
        // rather than the old one.
        fVa4Interface = link;
    } catch (...) {
        if (fVa4Interface) fVa4Interface->RemoveSuperCalcModule(this);
        fVa4Interface = nullptr;
        throw;
    }
}

// ---- messages

TCalcMessageContainer* TSuperCalcModule::GetCalcMessages() const
{
    return fMainCalcModule ? fMainCalcModule->GetCalcMessages() : nullptr;
}

void TSuperCalcModule::SetCalcMessages(TCalcMessageContainer* container)
{
    // Fetched before the loop, because the answer comes from the main module and changes once that
    // module gets the new container.
    TCalcMessageContainer* old = GetCalcMessages();
    if (container == old) return;
    if (old) old->BeginUpdate();
    if (container) container->BeginUpdate();
    ForEachModule([container](TCalcComponent* c) {
        if (auto* cm = MxCachedCast<TCompoundCalcModule>(c)) cm->SetCalcMessageContainer(container);
        else if (auto* m = MxCachedCast<TAncestorCalcModule>(c)) m->SetCalcMessages(container);
    });
    if (container) {
        // Calculates again so that the modules put their messages into the new container; both
        // containers are held in an update until that is done.
        Calculate();
        container->EndUpdate(true);
    }
    if (old) old->EndUpdate(true);
}

void TSuperCalcModule::CreateMessage(int number, const TCalcItemList& items, const TFormatArgs& args)
{
    if (fMainCalcModule) fMainCalcModule->CreateMessage(number, items, args);
}

void TSuperCalcModule::RemoveMessagesOf(const TCalcItemList& items, bool onlyEmpty, int number)
{
    if (fMainCalcModule) fMainCalcModule->RemoveMessagesOf(items, onlyEmpty, number);
}

int TSuperCalcModule::GetMessageCount() const
{
    return fMainCalcModule ? fMainCalcModule->GetMessageCount() : 0;
}

void TSuperCalcModule::GetTroubleMakers(TCalcItemList& list) const
{
    if (fMainCalcModule) fMainCalcModule->GetTroubleMakers(list);
}

// ---- brackets

void TSuperCalcModule::BeginUpdate()
{
    fChangedSinceHistory = true;
    // True for the outermost bracket. In the sequence Begin, Begin, End, End, the first Begin
    // fires DoBeforeFirstCalculate, and the last End fires DoAfterLastCalculate and may add to the
    // history.
    if (fUpdateCounter == 0) {
        if (fChangeScreenCursor && !fBusyShown) {
            UiService().BeginBusy();
            // Remembers that this document began the busy display, so that BeginBusy and EndBusy
            // stay paired.
            fBusyShown = true;
        }
        DoBeforeFirstCalculate();
    }
    ++fUpdateCounter;
    // Nested documents get a bracket per level, not just for the outermost, and EndUpdate gives it
    // back in the same way.
    ForEachOfCopy(OwnedDocuments(), [](TSuperCalcModule* doc) { doc->BeginUpdate(); });
    if (TCalcMessageContainer* container = GetCalcMessages()) container->BeginUpdate();
    if (fMainCalcModule)
        for (TCalcSource* source : fMainCalcModule->CalcSourceList()) source->BeginUpdate();
}

void TSuperCalcModule::EndUpdate(bool refresh)
{
    // While a file is read the outermost bracket stays open; the load closes it with Refresh.
    if (fUpdateCounter == 1 && GetIsLoading()) return;
    // A stray close must not fire the end of a calculation that never began.
    if (fUpdateCounter == 0) return;
    --fUpdateCounter;
    // Closed with false whatever refresh says: a nested document adds no history entry of its own
    // for a change bracketed by its owner.
    ForEachOfCopy(OwnedDocuments(), [](TSuperCalcModule* doc) { doc->EndUpdate(false); });
    if (fMainCalcModule)
        ForEachOfCopy(fMainCalcModule->CalcSourceList(), [refresh](TCalcSource* source) { source->EndUpdate(refresh); });
    if (TCalcMessageContainer* container = GetCalcMessages()) container->EndUpdate(refresh && !GetIsLoading());
    if (fUpdateCounter > 0) return;
    DoAfterLastCalculate();
    // A close with false, as after a failed calculation, leaves no history entry.
    if (refresh) AddToHistory();
    if (fBusyShown) {
        fBusyShown = false;
        UiService().EndBusy();
    }
    CheckAutoSave();
}

void TSuperCalcModule::Refresh(bool historyOff)
{
    const bool history = fUseHistory;
    if (historyOff) fUseHistory = false;
    // Drops all open levels at once instead of counting them down. An EndUpdate that still follows
    // finds 0 and returns; DoAfterLastCalculate isn't fired here.
    fUpdateCounter = 0;
    // Iterates over a copy, so a refresh that changes the list of sources doesn't disturb the
    // loop.
    if (fMainCalcModule)
        for (TCalcSource* source : std::vector<TCalcSource*>(fMainCalcModule->CalcSourceList())) source->Refresh();
    if (TCalcMessageContainer* container = GetCalcMessages()) container->Refresh();
    if (fBusyShown) {
        fBusyShown = false;
        UiService().EndBusy();
    }
    // Puts back the caller's setting, which may have been off already.
    fUseHistory = history;
}

bool TSuperCalcModule::GetIsLoading() const
{
    return fMxFileLoading || TAncestorCalcModule::GetIsLoading();
}

void TSuperCalcModule::DoBeforeFirstCalculate()
{
    if (OnBeforeFirstCalculate) OnBeforeFirstCalculate(this);
}

void TSuperCalcModule::DoAfterLastCalculate()
{
    if (OnAfterLastCalculate) OnAfterLastCalculate(this);
}

// ---- set values

void TSuperCalcModule::BeginSetValues()
{
    BeginUpdate();
    if (fSetValuesCounter == 0) {
        // Stored by the first level alone. Deeper levels find the modules off and would otherwise
        // store false, and the last close would leave the document switched off.
        fActiveStore = GetActive();
        SetActive(false);
    } else if (GetActive()) {
        // Gives back the bracket just opened before throwing; fSetValuesCounter hasn't been raised
        // yet, so the caller must not call EndSetValues.
        EndUpdate(false);
        throw ECompCalcLink(FatalErrorText() + QStringLiteral("CalcModule ") + Name() +
                            QStringLiteral(" ist aktiv, sollte aber ausgeschaltet sein!"));
    }
    ++fSetValuesCounter;
}

void TSuperCalcModule::BeginNarrowSetValues()
{
    // Falls back to the full bracket when one is already open, the document is off, or narrowing
    // isn't allowed. EndSetValues closes both kinds.
    if (fSetValuesCounter != 0 || !GetActive() || !fNarrowSetValuesAllowed || !ClosesNarrow())
        return BeginSetValues();
    BeginUpdate();
    fActiveStore = true;
    fNarrowSetValues = true;
    // Compared in SetActive at the close, to notice items tied anew in between.
    fNarrowTies = CalcItemTiesGeneration();
    ForEachWorkingModule(*this, [](TAncestorCalcModule& m) {
        // Suspended rather than switched off, so a module that no change reaches can keep its
        // results. Modules that aren't a TCalcModule are switched off and start in full.
        if (auto* module = MxCachedCast<TCalcModule>(&m)) module->Suspend();
        else m.SetActive(false);
    });
    ++fSetValuesCounter;
}

void TSuperCalcModule::EndSetValues()
{
    --fSetValuesCounter;
    // Closes the bracket that BeginSetValues opened, also when the calculation fails.
    try {
        // Only the last level starts the modules; inner ones just close their update bracket.
        if (fSetValuesCounter <= 0) ReAnimate();
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate(true);
}

void TSuperCalcModule::ReAnimate()
{
    // Reset rather than assumed, since Loaded and the failure path of AssignDocument come here
    // without counting down.
    fSetValuesCounter = 0;
    // One plain SetActive is enough when the document was off before, for a narrow close, or where
    // full closes don't defer.
    if (!fActiveStore || fNarrowSetValues || !DefersInFullClose()) return SetActive(fActiveStore);
    // Modules share items, and the last to calculate says whether one is utilised; a module whose upstream
    // results came later calculates again after them. A close in which none had to is in the order of the
    // components with every result final, as any later close would be: it is repeated until then (bounded).
    for (int round = 0;; ++round) {
        // A close that changed which parts stay off calculated some that the next close leaves off.
        const int idle = IdleParts();
        const bool deferred = CalculateDeferred([this] { SetActive(true); });
        // Example: round 0 defers a module, so everything is switched off and started again; round
        // 1 defers none and the idle parts are unchanged, so it ends. At the limit it returns
        // after a start, so the document is left active.
        if ((!deferred && idle == IdleParts()) || round == cMaxFullCloses) return;
        SetActive(false);
    }
}

void TSuperCalcModule::Loaded()
{
    TCalcMessageContainer* container = GetCalcMessages();
    if (container) container->BeginUpdate();
    try {
        ForEachModule([](TCalcComponent* c) { c->Loaded(); });
    } catch (...) {
        if (container) container->EndUpdate(false);
        throw;
    }
    // A loaded document is to be active, whatever was stored before; ReAnimate below acts on this
    // value.
    fActiveStore = true;
    if (container) container->EndUpdate(false);
    ReAnimate();
    // Closes the bracket that EndUpdate holds open during a load. A document directly inside
    // another leaves this to its owner.
    if (!dynamic_cast<TSuperCalcModule*>(GetOwner())) Refresh(false);
}

// ---- events

void TSuperCalcModule::DoAfterOpen(const QString& fileName)
{
    if (fMainCalcModule) fMainCalcModule->DoAfterOpen(fileName);
}

void TSuperCalcModule::CheckForNotes()
{
    TCalcUpdateGuard bracket(this);
    // Works on a copy, as an announcement may change the document's item list.
    for (TCalcItem* item : TCalcItemList(CalcItems()))
        if (item->GetHasNotes()) TAnnounce::Notes(*item);
}

void TSuperCalcModule::CheckForComments()
{
    TCalcUpdateGuard bracket(this);
    for (TCalcItem* item : TCalcItemList(CalcItems()))
        if (item->GetHasComments()) TAnnounce::Comments(*item);
}

void TSuperCalcModule::DoAfterTranslate()
{
    // From 0 the counter goes to 2 and back to 0 at the end. A nested call takes it from 2 to 3
    // and back to 1, so it stays above zero until the outer call ends, where the lower limit stops
    // it at 0.
    fTranslating = std::max(fTranslating, 1) + 1;
    struct TEnd
    {
        int& Counter;
        ~TEnd() { Counter = std::max(Counter - 2, 0); }
    } end{fTranslating};
    TCalcUpdateGuard bracket(this);
    ForEachModule([](TCalcComponent* c) {
        if (auto* cm = MxCachedCast<TCompoundCalcModule>(c)) cm->AfterTranslate();
        else if (auto* m = MxCachedCast<TAncestorCalcModule>(c)) m->DoAfterTranslate();
    });
    for (TCalcItem* item : TCalcItemList(CalcItems())) item->DoAfterTranslate();
    fLanguageNo = CurrentLanguageNo(fLanguageNo);
}

// ---- identity

QString TSuperCalcModule::FileExtension() const
{
    RaiseAbstract(QStringLiteral("TSuperCalcModule"), QStringLiteral("FileExtension"));
}

QString TSuperCalcModule::GetModuleId() const
{
    RaiseAbstract(QStringLiteral("TSuperCalcModule"), QStringLiteral("GetModuleId"));
}

QString TSuperCalcModule::ModuleDescription() const
{
    RaiseAbstract(QStringLiteral("TSuperCalcModule"), QStringLiteral("ModuleDescription"));
}

QString TSuperCalcModule::Va4FileName() const
{
    RaiseAbstract(QStringLiteral("TSuperCalcModule"), QStringLiteral("Va4FileName"));
}

QString TSuperCalcModule::ModuleName() const
{
    // Rests on GetModuleId, which raises in this class, so a concrete document class has to
    // override that first.
    return Translate(GetModuleId());
}

// ---- descriptive data

QString TSuperCalcModule::GetIdentifier() const
{
    // Without a main module the descriptive getters give an empty text, and their setters drop the
    // value without an error.
    return fMainCalcModule ? fMainCalcModule->Identifier()->GetText() : QString();
}

void TSuperCalcModule::SetIdentifier(const QString& value)
{
    if (fMainCalcModule) fMainCalcModule->Identifier()->SetText(value);
}

QString TSuperCalcModule::GetAuthor() const
{
    return fMainCalcModule ? fMainCalcModule->Author()->GetText() : QString();
}

QString TSuperCalcModule::GetRevisor() const
{
    return fMainCalcModule ? fMainCalcModule->Revisor()->GetText() : QString();
}

TDateTime TSuperCalcModule::GetWhenCreated() const
{
    // The fallback 0.0 is, as a day count, 1899-12-30; callers have to take it as no date.
    return fMainCalcModule ? double(fMainCalcModule->WhenCreated()->GetValue()) : 0.0;
}

void TSuperCalcModule::SetWhenCreated(TDateTime value)
{
    if (fMainCalcModule) fMainCalcModule->WhenCreated()->SetValue(value);
}

TDateTime TSuperCalcModule::GetWhenModified() const
{
    return fMainCalcModule ? double(fMainCalcModule->WhenModified()->GetValue()) : 0.0;
}

void TSuperCalcModule::SetWhenModified(TDateTime value)
{
    if (fMainCalcModule) fMainCalcModule->WhenModified()->SetValue(value);
}

QString TSuperCalcModule::GetWhenModified2() const
{
    return fMainCalcModule ? fMainCalcModule->WhenModified2()->GetText() : QString();
}

void TSuperCalcModule::SetWhenModified2(const QString& value)
{
    if (fMainCalcModule) fMainCalcModule->WhenModified2()->SetText(value);
}

QString TSuperCalcModule::GetOriginalAuthor() const
{
    // Kept in the authors module, which the constructor creates, so no main module is needed here.
    return fCMAuthors->OriginalAuthor();
}

void TSuperCalcModule::SetOriginalAuthor(const QString& value)
{
    fCMAuthors->SetOriginalAuthor(value);
}

QString TSuperCalcModule::GetOriginalRevisor() const
{
    return fCMAuthors->OriginalRevisor();
}

void TSuperCalcModule::SetOriginalRevisor(const QString& value)
{
    fCMAuthors->SetOriginalRevisor(value);
}

QString TSuperCalcModule::GetDEVAVUVersion() const
{
    // A recorded version wins. Otherwise it follows from the format number: 7 gives 5.0, 8 and 9
    // give 6.0, and 10 gives a question mark.
    if (!fDEVAVUVersion.isEmpty()) return fDEVAVUVersion;
    if (fVersionNo < 8) return QStringLiteral("5.0");
    if (fVersionNo <= 9) return QStringLiteral("6.0");
    return QStringLiteral("?");
}

void TSuperCalcModule::SetVersionInfo()
{
    QString product, file, shortVersion;
    GetVersionInfo(QString(), product, file, shortVersion);
    fDEVAVUVersion = product;
    fDEVAVUBuild = file;
    fDEVAVURelease = shortVersion;
}

void TSuperCalcModule::CreateNewGUID()
{
    fGUID = TMxFile::CreateNewGUID();
}

QString TSuperCalcModule::GetGUIDAsStr() const
{
    // QUuid writes lower case; the text form used here is upper case in braces.
    return fGUID.toString(QUuid::WithBraces).toUpper();
}

void TSuperCalcModule::SetGUIDAsStr(const QString& text)
{
    const QUuid guid(text);
    // Text that can't be parsed gives a null QUuid and leaves the present GUID in place, as does
    // the null GUID itself.
    if (!guid.isNull()) fGUID = guid;
}

// ---- new state and copies

void TSuperCalcModule::Storno()
{
    fLastAutoSaved = DocumentNow();
    {
        // Covers just the resets in this block; the flag is back before the new identifier, dates
        // and authors are set.
        const QScopedValueRollback<bool> resetting(fResetting, true);
        TAncestorCalcModule::Storno();
        ForEachModule([](TCalcComponent* c) {
            if (auto* m = MxCachedCast<TAncestorCalcModule>(c)) m->Storno();
        });
    }
    SetMaxHistoryCount(MainOptions().UndoCount());
    if (fAdditionalDatas) fAdditionalDatas->Storno();
    SetIdentifier(Translate(QStringLiteral("Neue Berechnung")));
    // Read once, so a new document has exactly the same creation and modification time.
    const TDateTime now = DocumentNow();
    SetWhenCreated(now);
    SetWhenModified(now);
    SetOriginalAuthor(GetWindowsNetUserName());
    SetOriginalRevisor(GetOriginalAuthor());
    fVersionNo = cActVersionNo;
    fLanguageNo = CurrentLanguageNo(fLanguageNo);
    if (!GetOriginalAuthor().isEmpty()) {
        fCMAuthors->Author()->SetInputState(isDataBase);
        fCMAuthors->Revisor()->SetInputState(isDataBase);
    }
    // Calculated after the names and input states are set, so it works with the new ones.
    fCMAuthors->Calculate();
}

void TSuperCalcModule::CloneDocument(TCalcComponent* owner, TAncestorCalcModule*& destination,
                                     TCalcMessageContainer*)
{
    // An existing destination of another kind gives null here and ends in the exception below, as
    // does the document itself.
    auto* target = dynamic_cast<TSuperCalcModule*>(destination);
    if (!destination && owner && ClassInfo().CanCreate()) {
        // A new document of the same kind, owned by the given owner.
        std::unique_ptr<TObject> made = ClassInfo().Create(owner);
        if (auto* doc = dynamic_cast<TSuperCalcModule*>(made.get())) {
            // Ownership moves from made to the owner's component list. If the cast fails, made
            // keeps the object and deletes it.
            made.release();
            target = owner->InsertComponent(std::unique_ptr<TSuperCalcModule>(doc));
            // Set before the contents are copied: if AssignDocument throws, the caller still holds
            // the new document, which its owner keeps.
            destination = target;
        }
    }
    if (!target || target == this)
        throw ECompCalcLink(FatalErrorText() + QStringLiteral("Ungueltige Zuweisung des CalcModuls ") + Name());
    target->AssignDocument(*this);
}

void TSuperCalcModule::AssignDocument(const TSuperCalcModule& source)
{
    if (&source == this) return;
    // A snapshot is loaded only into a document of exactly the same class, not one merely derived
    // from it.
    if (source.ClassInfo().ClassName() != ClassInfo().ClassName())
        throw ECompCalcLink(FatalErrorText() + QStringLiteral("Ungueltige Zuweisung des CalcModuls ") + Name());
    // The copy takes over contents, not identity: link, handlers and GUID are kept aside here and
    // put back after the snapshot has been loaded.
    tCustomVa4Interface* link = fVa4Interface;
    const TNotifyEvent before = BeforeCalculate;
    const TNotifyEvent after = AfterCalculate;
    TUndoingGuard undoing(*this);
    const QByteArray snapshot = source.SaveSnapshot(false);
    const QUuid guid = fGUID;
    BeginSetValues();
    try {
        LoadSnapshot(snapshot);
    } catch (...) {
        // ReAnimate resets the set-values counter and Refresh the update counter, so a failed load
        // leaves no bracket open; the history is off meanwhile.
        ReAnimate();
        Refresh(true);
        throw;
    }
    fGUID = guid;
    fVa4Interface = link;
    BeforeCalculate = before;
    AfterCalculate = after;
}
