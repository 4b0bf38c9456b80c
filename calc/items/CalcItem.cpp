/*
 * Implements the items a calculation module works with: a text with its input state, flags, notes
 * and comments. An item can be tied to a source item; most of its getters and setters then forward
 * along the chain, so the untied item at the end holds the value. A data source works differently,
 * since its data targets keep their own copy, which PumpData refreshes. Setters store a change and
 * most then call NotifyChange, which pumps the state onwards before it raises an event in the
 * module. Each tie is recorded at both ends, so links must be changed through the two link
 * setters. Items are saved either as named attributes of a tag or as a flat record whose reading
 * order must match its writing order.
 */
#include "calc/items/CalcItem.h"

#include "calc/items/CalcItemTies.h"
#include "calc/items/CalcMessage.h"
#include "calc/modules/CalcModule.h"
#include "calc/sources/CalcSource.h"
#include "foundation/decl/MxListCopy.h"
#include "foundation/stream/FlatRecords.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/MxFileSnapshot.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"

#include <algorithm>
#include <atomic>

MX_DEFINE_CLASS(TCalcItem, "TCalcItem", TObject)
MX_DEFINE_CLASS(tCalcString, "tCalcString", TCalcItem)
MX_DEFINE_CLASS(TCalcRelevantString, "TCalcRelevantString", tCalcString)

const std::array<QString, 5> cDisplayStateTexts = {};

namespace {

// Shared by all items. A reader that keeps something derived from the ties can remember this
// number and compare it later; only a difference has meaning, not the value itself.
std::atomic<std::uint64_t> gTiesGeneration{0};

// The link setters call this before they check for a circle, so the number may also grow for a tie
// that is then refused.
void TiesChanged()
{
    // Relaxed order keeps the count itself exact but orders no other memory, so the number must
    // not be used to publish data between threads.
    gTiesGeneration.fetch_add(1, std::memory_order_relaxed);
}

// The counterpart for whatever decides if an item is shown: overrule, modified mark, notes, detail
// level, the show-always flag and the source tie.
std::atomic<std::uint64_t> gShowStateGeneration{0};

// Captions are translated when the dictionary knows them, else shown as they are.
QString CCLTranslate(const QString& text)
{
    QString translation;
    if (const IKelDictionary* d = KelDictionary(); d && d->FindTranslation(text, translation))
        return translation;
    return text;
}

bool Contains(const TCalcItemList& list, const TCalcItem* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Takes out the first match only, which is enough because the Add methods refuse duplicates. An
// item that is not listed leaves the list unchanged.
void Remove(TCalcItemList& list, const TCalcItem* item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Walks from the item down through its targets, parents before children. An item without a control
// is not listed, but its targets are still visited.
void CollectShown(const TCalcItem* item, TCalcItemList& list)
{
    if (item->GetXTimesInUse() > 0 && !Contains(list, item)) list.push_back(const_cast<TCalcItem*>(item));
    for (const TCalcItem* t : item->TargetCalcItems()) CollectShown(t, list);
}

// A null module counts as not main. CheckWhetherUsedOrNot therefore treats a target without a
// module as a use.
bool IsMain(const ICalcModule* module)
{
    return module && module->IsMainCalcModule();
}

} // namespace

std::uint64_t CalcItemTiesGeneration()
{
    return gTiesGeneration.load(std::memory_order_relaxed);
}

// Every line gets a line end, the last one too: {"a", "b"} becomes "a\r\nb\r\n". An empty list
// gives an empty text, while a list with one empty line gives "\r\n", so the two stay
// distinguishable.
QString StringsText(const QStringList& lines)
{
    QString r;
    for (const QString& l : lines) r += l + QStringLiteral("\r\n");
    return r;
}

// Accepts CR, LF and CRLF, also mixed: "a\r\n\nb" gives "a", "" and "b". A line end at the very
// end opens no further line, so the output of StringsText comes back as the same list as long as
// no line holds a break itself.
QStringList TextToStrings(const QString& text)
{
    QStringList r;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        r << text.mid(start, i - start);
        // Steps over the LF of a CRLF pair, which would otherwise count as a second, empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) r << text.mid(start);
    return r;
}

// ---- life

TCalcItem::TCalcItem(ICalcModule* module) : fCalcModule(module), fLifeCell(std::make_shared<TCalcItem*>(this))
{}

// Takes the item out of every structure that points to it. The parts of derived classes are gone
// by now, so virtual calls made from here run the versions of TCalcItem.
TCalcItem::~TCalcItem()
{
    fWillSoonBeDestroyed = true;
    if (fCalcModule)
        if (TCalcMessageContainer* c = fCalcModule->GetCalcMessages()) c->CalcItemFreed(this);
    *fLifeCell = nullptr;
    // With the destroy flag set above, the link setters detach the item from its sources but do
    // not write restored values into it.
    SetSourceCalcItem(nullptr);
    SetDataSourceCalcItem(nullptr);
    // The pop guards against a target whose unlink failed to remove it: the loop must end.
    while (!fTargetCalcItems.empty()) {
        TCalcItem* t = fTargetCalcItems.back();
        // The target is not being destroyed itself, so it takes over the text and enabled state it
        // last saw through this item.
        t->SetSourceCalcItem(nullptr);
        if (!fTargetCalcItems.empty() && fTargetCalcItems.back() == t) fTargetCalcItems.pop_back();
    }
    while (!fDataTargetCalcItems.empty()) {
        TCalcItem* t = fDataTargetCalcItems.back();
        t->SetDataSourceCalcItem(nullptr);
        if (!fDataTargetCalcItems.empty() && fDataTargetCalcItems.back() == t)
            fDataTargetCalcItems.pop_back();
    }
    // Comes last because the unlinking above still raises events through the module.
    if (fCalcModule) fCalcModule->RemoveCalcItem(this);
}

// Copies what the source shows through its getters, so a tied source hands over the values of its
// own source. The text is not copied here; tCalcString adds it. An object of another type changes
// nothing.
void TCalcItem::Assign(const TObject& source)
{
    const auto* s = dynamic_cast<const TCalcItem*>(&source);
    if (!s) return;
    SetCaption(s->GetCaption());
    SetShortCaption(s->GetShortCaption());
    SetOverruled(s->GetOverruled());
    SetModified(s->GetModified());
    SetCanBeOverruled(s->GetCanBeOverruled());
    SetCanBeModified(s->GetCanBeModified());
    // Must follow the overrule and modified flags, since setting those changes the input state as
    // a side effect.
    SetInputState(s->GetInputState());
    SetReadOnly(s->GetReadOnly());
    SetEnabled(s->GetEnabled());
    SetUtilized(s->GetUtilized());
    AssignNotes(s->NotesList());
    AssignComments(s->CommentsList());
}

// ---- names and captions

void TCalcItem::SetName(const QString& name)
{
    fName = name;
}

// Only an item with a name has its caption translated; without a name the stored caption is
// returned untouched.
QString TCalcItem::GetCaption() const
{
    return fName.isEmpty() ? fCaption : CCLTranslate(fCaption);
}

void TCalcItem::SetCaption(const QString& caption)
{
    // Compares with the stored caption, not with the translation that GetCaption may return.
    if (caption == fCaption) return;
    fCaption = caption;
    DoAfterSetParameter();
}

QString TCalcItem::GetShortCaption() const
{
    return fName.isEmpty() ? fShortCaption : CCLTranslate(fShortCaption);
}

void TCalcItem::SetShortCaption(const QString& caption)
{
    if (caption == fShortCaption) return;
    fShortCaption = caption;
    DoAfterSetParameter();
}

// Reads through the getters, so the captions of a named item arrive here in translated form and
// are stored that way.
void TCalcItem::AssignCaptions(const TCalcItem& item)
{
    SetCaption(item.GetCaption());
    SetShortCaption(item.GetShortCaption());
}

// With caption "Length" and short caption "L", ahAuto gives "Length - L". If both are equal or the
// short one is empty it gives the caption alone, and if only the caption is empty, the short one.
// ahLongShort joins them without such checks.
QString TCalcItem::GetHint(TEAutoHint mode) const
{
    const QString caption = GetCaption();
    const QString shortCaption = GetShortCaption();
    const QString both = caption + QStringLiteral(" - ") + shortCaption;
    switch (mode) {
    case ahNo:
        return QString();
    case ahShort:
        return shortCaption.isEmpty() ? caption : shortCaption;
    case ahLongShort:
        return both;
    case ahAuto:
        if (shortCaption != caption && !shortCaption.isEmpty())
            return caption.isEmpty() ? shortCaption : both;
        return caption;
    case ahLong:
        break;
    }
    return caption;
}

// ---- value and display

QString TCalcItem::GetText() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetText() : fText;
}

// A write to a tied item lands in the item at the end of the source chain. An equal text returns
// without any event, which also lets pumped copies come to rest.
void TCalcItem::SetText(const QString& text)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetText(text);
    if (text == fText) return;
    // Raised before the store, so that a listener can still read the old text.
    if (fCalcModule) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fText = text;
    DoAfterSetParameter();
}

QString TCalcItem::GetDisplayText() const
{
    if (fSourceCalcItem) return fSourceCalcItem->GetDisplayText();
    const tDisplayState s = GetDisplayState();
    // The state serves as index into the five texts, so a state that reaches the array must have a
    // value from 0 to 4.
    return s == dsDisabled || s == dsCutOff ? cDisplayStateTexts[s] : fText;
}

// The order sets the priority: invisible wins over disabled, and disabled over read only. An item
// is invisible when it is not utilized or when the module's detail level is greater than its own.
tDisplayState TCalcItem::GetDisplayState() const
{
    if (fSourceCalcItem) return fSourceCalcItem->GetDisplayState();
    if (!GetUtilized() || (fCalcModule && fCalcModule->GetDetailLevel() > fDetailLevel)) return dsInvisible;
    if (!GetEnabled()) return dsDisabled;
    if (!GetCanModify()) return dsReadOnly;
    return dsNormal;
}

// Only stores the pointer; neither the old nor the new module is told from here.
void TCalcItem::SetCalcModule(ICalcModule* module)
{
    fCalcModule = module;
}

// ---- states and flags

tInputState TCalcItem::GetInputState() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetInputState() : fInputState;
}

void TCalcItem::SetInputState(tInputState state)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetInputState(state);
    if (state == fInputState) return;
    fInputState = state;
    // The module updates its view of the item first, so the notification that follows meets a
    // module that knows the new state.
    if (fCalcModule) fCalcModule->UpdateState(this);
    DoAfterSetParameter();
}

bool TCalcItem::GetOverruled() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetOverruled() : fOverruled;
}

// Switching an overrule on makes the item user input; switching it off makes it calculated again
// and asks the module for a fresh result. The notification at the end goes out even when the value
// did not change, so callers that want silence must compare first.
void TCalcItem::SetOverruled(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetOverruled(value);
    if (value != fOverruled) {
        fOverruled = value;
        ShowStateChanged();
        if (fCalcModule) {
            // Lives to the end of this block, so it spans the state change and the recalculation
            // together.
            TCalcUpdateGuard bracket(fCalcModule);
            if (value) {
                SetInputState(isUser);
                fCalcModule->UpdateState(this);
            } else {
                SetInputState(isCalculated);
                // The calculated value comes back.
                if (fCalcModule->GetActive() && fCalcModule->GetEnabled()) {
                    // The main module only gets a value event, while any other module calculates
                    // directly. An inactive or disabled module does neither.
                    if (fCalcModule->IsMainCalcModule())
                        fCalcModule->CalcEvent(ceValueFieldChange, this);
                    else
                        fCalcModule->Calculate();
                }
            }
        }
    }
    DoAfterSetParameter();
}

bool TCalcItem::GetSetByProgram() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetSetByProgram() : fSetByProgram;
}

// Stores without comparing and without telling the module.
void TCalcItem::SetSetByProgram(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetSetByProgram(value);
    fSetByProgram = value;
}

bool TCalcItem::GetCanBeOverruled() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetCanBeOverruled() : fCanBeOverruled;
}

void TCalcItem::SetCanBeOverruled(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetCanBeOverruled(value);
    if (value == fCanBeOverruled) return;
    fCanBeOverruled = value;
    // Only an overrule that counts shows an item always.
    if (fOverruled) ShowStateChanged();
    if (fCalcModule) fCalcModule->UpdateState(this);
}

bool TCalcItem::GetModified() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetModified() : fModified;
}

// Works like SetOverruled for looked-up values: the way back leads to isDataBase instead of
// isCalculated. Here an unchanged value returns at once, without a notification.
void TCalcItem::SetModified(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetModified(value);
    if (value == fModified) return;
    fModified = value;
    ShowStateChanged();
    if (fCalcModule) {
        TCalcUpdateGuard bracket(fCalcModule);
        if (value) {
            SetInputState(isUser);
            fCalcModule->UpdateState(this);
        } else {
            SetInputState(isDataBase);
            if (fCalcModule->GetActive() && fCalcModule->GetEnabled()) {
                if (fCalcModule->IsMainCalcModule())
                    fCalcModule->CalcEvent(ceValueFieldChange, this);
                else
                    fCalcModule->Calculate();
            }
        }
    }
    DoAfterSetParameter();
}

bool TCalcItem::GetCanBeModified() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetCanBeModified() : fCanBeModified;
}

void TCalcItem::SetCanBeModified(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetCanBeModified(value);
    if (value == fCanBeModified) return;
    fCanBeModified = value;
    if (fCalcModule) fCalcModule->UpdateState(this);
}

bool TCalcItem::GetReadOnly() const
{
    // The item's own module is asked before the source, so a tied item can be read only while its
    // source can still be written.
    if (fCalcModule && fCalcModule->GetReadOnly()) return true;
    return fSourceCalcItem ? fSourceCalcItem->GetReadOnly() : fReadOnly;
}

void TCalcItem::SetReadOnly(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetReadOnly(value);
    if (value == fReadOnly) return;
    fReadOnly = value;
    // Only the module's state update runs here. No field change is sent, so nothing is pumped to
    // the targets.
    if (fCalcModule) fCalcModule->UpdateState(this);
}

bool TCalcItem::GetEnabled() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetEnabled() : fEnabled;
}

void TCalcItem::SetEnabled(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetEnabled(value);
    if (value == fEnabled) return;
    fEnabled = value;
    if (fCalcModule) fCalcModule->UpdateState(this);
}

bool TCalcItem::GetUtilized() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetUtilized() : fUtilized;
}

void TCalcItem::SetUtilized(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetUtilized(value);
    if (value == fUtilized) return;
    fUtilized = value;
    if (fCalcModule) {
        // An item taken out of the calculation takes its messages with it.
        if (!value && GetTroubleMaker()) fCalcModule->RemoveMessagesOf({this}, false, -1);
        fCalcModule->UpdateState(this);
    }
    DoAfterSetParameter();
}

bool TCalcItem::GetShowAlways() const
{
    // These reasons show an item even if the stored flag is false. An overrule counts only while
    // overruling is allowed, which is why SetCanBeOverruled also reports a change of the show
    // state.
    if (GetHasNotes() || (GetOverruled() && GetCanBeOverruled()) || GetModified()) return true;
    return fSourceCalcItem ? fSourceCalcItem->GetShowAlways() : fShowAlways;
}

void TCalcItem::SetShowAlways(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetShowAlways(value);
    if (value == fShowAlways) return;
    fShowAlways = value;
    ShowStateChanged();
    DoAfterSetParameter();
}

TEDetailLevel TCalcItem::GetDetailLevel() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetDetailLevel() : fDetailLevel;
}

void TCalcItem::SetDetailLevel(TEDetailLevel level)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetDetailLevel(level);
    if (level == fDetailLevel) return;
    fDetailLevel = level;
    ShowStateChanged();
    DoAfterSetParameter();
}

bool TCalcItem::GetImportant() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetImportant() : fImportant;
}

void TCalcItem::SetImportant(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetImportant(value);
    if (value == fImportant) return;
    fImportant = value;
    DoAfterSetParameter();
}

bool TCalcItem::GetUseInGraphics() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetUseInGraphics() : fUseInGraphics;
}

void TCalcItem::SetUseInGraphics(bool value)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetUseInGraphics(value);
    if (value == fUseInGraphics) return;
    fUseInGraphics = value;
    DoAfterSetParameter();
}

// A calculated value can be edited only if it may be overruled, a looked-up one only if it may be
// modified. The last line also locks an item that is already overruled, thus in state isUser, once
// overruling is no longer allowed.
bool TCalcItem::GetCanModify() const
{
    if (GetReadOnly() || !GetUtilized()) return false;
    const tInputState s = GetInputState();
    if (s == isCalculated && !GetCanBeOverruled()) return false;
    if (s == isDataBase && !GetCanBeModified()) return false;
    return !GetOverruled() || GetCanBeOverruled();
}

// The end of the source chain decides: a result must not replace a copy received from a data
// source or a value the user entered.
bool TCalcItem::GetDoNotCalculate() const
{
    if (fSourceCalcItem) return fSourceCalcItem->GetDoNotCalculate();
    return GetIsDataTarget() || GetInputState() == isUser;
}

// ---- use and trouble-maker counters

bool TCalcItem::GetIsUsed() const
{
    return fSourceCalcItem ? fSourceCalcItem->GetIsUsed() : CheckWhetherUsedOrNot();
}

// Keeps a real count where there is one: true turns 0 into 1 but leaves 3 at 3, while false always
// ends at 0. No event is sent.
void TCalcItem::SetIsUsed(bool value)
{
    if (value) {
        if (fXTimesInUse < 1) fXTimesInUse = 1;
    } else if (fXTimesInUse > 0) {
        fXTimesInUse = 0;
    }
}

// Looks downwards only, at the own count and then at both kinds of targets, and stops at the first
// use found. Asking GetIsUsed of a target instead would lead straight back to this item.
bool TCalcItem::CheckWhetherUsedOrNot() const
{
    bool used = fXTimesInUse > 0;
    // A target in a working module counts as shown; in the main module only when a control shows it.
    for (auto it = fTargetCalcItems.begin(); !used && it != fTargetCalcItems.end(); ++it)
        used = IsMain((*it)->GetCalcModule()) ? (*it)->CheckWhetherUsedOrNot() : true;
    for (auto it = fDataTargetCalcItems.begin(); !used && it != fDataTargetCalcItems.end(); ++it)
        used = IsMain((*it)->GetCalcModule()) ? (*it)->CheckWhetherUsedOrNot() : true;
    return used;
}

void TCalcItem::SetXTroublemaker(int count)
{
    if (count == fXTroubleMaker) return;
    fXTroubleMaker = count;
    DoAfterSetParameter();
    if (fXTroubleMaker < 0) fXTroubleMaker = 0;
}

// Gives cmNoError for an item that is no trouble maker, has no module, or whose module has no
// message container.
tCalcMessageType TCalcItem::GetTroubleType() const
{
    if (!GetTroubleMaker() || !fCalcModule) return cmNoError;
    const TCalcMessageContainer* c = fCalcModule->GetCalcMessages();
    return c ? c->GetMessageTypeOf(this) : cmNoError;
}

QString TCalcItem::GetCalcMessage() const
{
    if (!GetTroubleMaker() || !fCalcModule) return QString();
    const TCalcMessageContainer* c = fCalcModule->GetCalcMessages();
    return c ? c->GetMessageOf(this) : QString();
}

// ---- links

std::uint64_t TCalcItem::ShowStateGeneration()
{
    return gShowStateGeneration.load(std::memory_order_relaxed);
}

void TCalcItem::ShowStateChanged()
{
    gShowStateGeneration.fetch_add(1, std::memory_order_relaxed);
}

// Always throws. The link setters rely on this to leave before the new source is stored.
void TCalcItem::RaiseCircle(const TCalcItem* other) const
{
    const auto moduleName = [](const TCalcItem* i) {
        return i->GetCalcModule() ? i->GetCalcModule()->GetName() : QString();
    };
    throw ECompCalcLink(FatalErrorText() + QStringLiteral("CalcItems ") + fName + QStringLiteral(" (") +
                        moduleName(this) + QStringLiteral(") und ") + other->GetName() +
                        QStringLiteral(" (") + moduleName(other) +
                        QStringLiteral(") haben zirkulaere Verweise"));
}

// The order matters: remember the visible values, leave the old source, switch the pointer, then
// join the new source or take the remembered values over. An item untied from a source showing "5"
// thus keeps "5" as its own text.
void TCalcItem::SetSourceCalcItem(TCalcItem* source)
{
    if (source == fSourceCalcItem) return;
    TiesChanged();
    // An item that is its own source would forward every access to itself without end.
    if (source && (source == this || source->fSourceCalcItem == this)) RaiseCircle(source);
    // Must run while the old source is still in place, because it reads through the getters.
    StoreField();
    if (fSourceCalcItem) fSourceCalcItem->RemoveTarget(this);
    fSourceCalcItem = source;
    ShowStateChanged();
    if (!fWillSoonBeDestroyed) {
        if (source)
            source->AddTarget(this);
        else
            RestoreField();
    }
    // Runs after both ends of the tie are up to date, so listeners see the finished link.
    if (fCalcModule) {
        fCalcModule->CalcEvent(ceUpdateState, this);
        CallEventIfNecessary();
    }
}

// Unlike a source, a data source does not take over the getters; the item keeps its own fields and
// receives copies. When the tie ends the copied text stays, but the overrule and modified flags
// are cleared.
void TCalcItem::SetDataSourceCalcItem(TCalcItem* source)
{
    if (source == fDataSourceCalcItem) return;
    TiesChanged();
    if (source && (source == this || source->fDataSourceCalcItem == this)) RaiseCircle(source);
    if (fDataSourceCalcItem) fDataSourceCalcItem->RemoveDataTarget(this);
    fDataSourceCalcItem = source;
    if (fWillSoonBeDestroyed) return;
    if (source) {
        source->AddDataTarget(this);
    } else {
        SetOverruled(false);
        SetModified(false);
    }
}

// Returns the item itself when it has no source, so the result is never null.
TCalcItem* TCalcItem::GetRootCalcItem() const
{
    const TCalcItem* i = this;
    while (i->fSourceCalcItem) i = i->fSourceCalcItem;
    return const_cast<TCalcItem*>(i);
}

bool TCalcItem::HasTargetCalcItem(const TCalcItem* item) const
{
    return Contains(fTargetCalcItems, item);
}

void TCalcItem::AddTarget(TCalcItem* item)
{
    if (!Contains(fTargetCalcItems, item)) fTargetCalcItems.push_back(item);
    TiesChanged();
    // The event goes to the module of this source item but names the target.
    if (fCalcModule) fCalcModule->CalcEvent(ceUpdateState, item);
}

void TCalcItem::RemoveTarget(TCalcItem* item)
{
    Remove(fTargetCalcItems, item);
    TiesChanged();
    if (fCalcModule) fCalcModule->CalcEvent(ceUpdateState, item);
}

void TCalcItem::AddDataTarget(TCalcItem* item)
{
    if (!Contains(fDataTargetCalcItems, item)) fDataTargetCalcItems.push_back(item);
    // The first copy carries the text only; the flags follow with the next pump.
    item->SetText(GetText());
}

void TCalcItem::RemoveDataTarget(TCalcItem* item)
{
    Remove(fDataTargetCalcItems, item);
}

// Everything one pump carries. It is compared as a whole, so a change of a single flag is enough
// for another round.
struct TCalcItem::TPumpState
{
    QString Text;
    bool Utilized, IsUsed, Modified, Overruled;
    bool operator==(const TPumpState&) const = default;
};

// Brings a state to all data targets, and through the tied targets to their data targets as well.
void TCalcItem::PumpData(const QString& text, bool utilized, bool isUsed, bool modified, bool overruled)
{
    // Pumps that close a circle of three or more items come back here with the copy already on its way. A
    // receiver may also write this item anew before the copy has reached every target: the later state goes
    // out after it, or the targets not reached yet would keep the earlier one.
    if (fPump) {
        *fPump = {text, utilized, isUsed, modified, overruled};
        return;
    }
    TPumpState latest{text, utilized, isUsed, modified, overruled};
    // Points to a local variable and also marks the pump as running, so it must be null again
    // before this call returns.
    fPump = &latest;
    struct TReset
    {
        TPumpState*& Pump;
        // Resets the pointer on every way out, also when a receiver throws.
        ~TReset() { Pump = nullptr; }
    } reset{fPump};
    // Ends the exchange if receivers keep answering with a new state; without a limit two of them
    // could keep each other going forever.
    constexpr int cMaxPumps = 16;
    for (int pump = 0; pump < cMaxPumps; ++pump) {
        // Example: while "1" is going out a receiver writes "2" into this item. The nested call
        // only replaces latest, the comparison below fails, and the next round sends "2".
        const TPumpState s = latest;
        // Over copies: a receiver's events may change the lists.
        ForEachOfCopy(fDataTargetCalcItems, [&](TCalcItem* t) {
            t->SetIsUsed(s.IsUsed);
            t->SetModified(s.Modified);
            t->SetOverruled(s.Overruled);
            // The text comes last because the flag setters change the input state and may trigger
            // a calculation in the receiver's module.
            t->SetText(s.Text);
        });
        // Tied targets read through their source and need no write. They only pass the state on to
        // their own targets.
        ForEachOfCopy(fTargetCalcItems,
                      [&](TCalcItem* t) { t->PumpData(s.Text, s.Utilized, s.IsUsed, s.Modified, s.Overruled); });
        if (latest == s) return;
    }
}

// Reads through the getters, so for a tied item it keeps the values of the source.
void TCalcItem::StoreField()
{
    fTextStore = GetText();
    fEnabledStore = GetEnabled();
}

// Called once the source pointer is null, so the setters write into the item's own fields.
void TCalcItem::RestoreField()
{
    SetEnabled(fEnabledStore);
    SetText(fTextStore);
}

// Compares with the text stored before the tie changed: going from an own "3" to a source with "5"
// sends an event, going to a source with "3" does not.
void TCalcItem::CallEventIfNecessary()
{
    if (GetText() != fTextStore) DoAfterSetParameter();
}

// ---- notes and comments

bool TCalcItem::GetHasComments() const
{
    // Comments belong to the source of a tied item, whereas notes stay with each item; the methods
    // below follow the same split.
    return fSourceCalcItem ? fSourceCalcItem->GetHasComments() : !fStringListComments.isEmpty();
}

void TCalcItem::ClearNotes()
{
    if (fStringListNotes.isEmpty()) return;
    fStringListNotes.clear();
    ShowStateChanged();
    DoAfterSetNotes();
}

void TCalcItem::AssignNotes(const QStringList& notes)
{
    // Compares the joined texts, so one entry "a\r\nb" equals the two entries "a" and "b" and
    // causes no event.
    if (StringsText(fStringListNotes) == StringsText(notes)) return;
    fStringListNotes = notes;
    ShowStateChanged();
    DoAfterSetNotes();
}

void TCalcItem::ClearComments()
{
    if (fSourceCalcItem) return fSourceCalcItem->ClearComments();
    if (fStringListComments.isEmpty()) return;
    fStringListComments.clear();
    DoAfterSetComments();
}

void TCalcItem::AssignComments(const QStringList& comments)
{
    if (fSourceCalcItem) return fSourceCalcItem->AssignComments(comments);
    if (StringsText(fStringListComments) == StringsText(comments)) return;
    fStringListComments = comments;
    DoAfterSetComments();
}

void TCalcItem::AssignComments(const QString& text)
{
    if (fSourceCalcItem) return fSourceCalcItem->AssignComments(text);
    AssignComments(TextToStrings(text));
}

// Calls the module directly instead of NotifyChange, because notes are not part of the pumped
// state. The general event comes before the specific one.
void TCalcItem::DoAfterSetNotes()
{
    if (!fCalcModule || fCalcModule->GetWillSoonBeDestroyed()) return;
    TCalcUpdateGuard bracket(fCalcModule);
    fCalcModule->CalcEvent(ceFieldChange, this);
    fCalcModule->CalcEvent(ceNotesChange, this);
}

void TCalcItem::DoAfterSetComments()
{
    if (!fCalcModule || fCalcModule->GetWillSoonBeDestroyed()) return;
    TCalcUpdateGuard bracket(fCalcModule);
    fCalcModule->CalcEvent(ceFieldChange, this);
    fCalcModule->CalcEvent(ceCommentsChange, this);
}

// ---- writes by controls and resets

void TCalcItem::SetValuesParallel(const QString& text, tInputState state)
{
    if (fSourceCalcItem) {
        TCalcUpdateGuard bracket(fCalcModule);
        fSourceCalcItem->SetValuesParallel(text, state);
        return;
    }
    // A read-only item ignores the write without an error.
    if (GetReadOnly()) return;
    bool textChanged = text != fText;
    const bool stateChanged = state != fInputState;
    if (!textChanged && !stateChanged) return;

    TCalcUpdateGuard bracket(fCalcModule);
    const auto write = [&] {
        SetInputState(state);
        // Follows the state, so the events of the text change already show the new input state.
        SetText(text);
    };
    // The switch looks at the state the item still has, since that decides which permission is
    // needed.
    if (stateChanged && (state == isUser || state == isDataBase)) {
        switch (GetInputState()) {
        case isDataBase:
            if (GetCanBeModified() && textChanged) {
                SetModified(true);
                write();
            } else {
                // A refused write counts as no text change, so the last line still sends a field
                // change and listeners can read the kept text again.
                textChanged = false;
            }
            break;
        case isCalculated:
            if (GetCanBeOverruled() && textChanged) {
                SetOverruled(true);
                write();
            } else {
                textChanged = false;
            }
            break;
        case isUser: // a looked-up text never replaces what the user typed
            break;
        }
    } else if (stateChanged && state == isCalculated) {
        // A calculated result does not replace an overrule.
        if (!GetOverruled()) write();
    } else if (textChanged) {
        // The state stays the same and only the text is new, so no flag has to change.
        write();
    }
    if (fCalcModule && !textChanged && stateChanged) DoAfterSetParameter();
}

// Resets flags, notes and comments but leaves the text alone; tCalcString clears that as well.
void TCalcItem::Storno()
{
    SetOverruled(false);
    SetModified(false);
    SetShowAlways(false);
    if (fShowAlways) ShowStateChanged();
    // SetShowAlways above writes to the source of a tied item, so the item's own flag has to be
    // cleared separately.
    fShowAlways = false;
    ClearNotes();
    ClearComments();
}

void TCalcItem::IsNotLongerCalculated()
{
    SetModified(false);
    if (GetInputState() == isUser) return;
    // A value that a working module supplies through the connection stays as it is.
    if (fSourceCalcItem) {
        // The end of the chain decides here, not the direct source, because that is where the
        // value is held.
        const ICalcModule* rootModule = GetRootCalcItem()->GetCalcModule();
        if (rootModule && !rootModule->IsMainCalcModule()) return;
    }
    SetInputState(isUser);
}

void TCalcItem::IsLookedUpAgain()
{
    SetModified(false);
    // Needed in its own right: SetModified does nothing when the flag was already off.
    SetInputState(isDataBase);
}

// Targets receive the new state before the module hears of the change, so a handler of the event
// finds the copies up to date. Without a module, or with one that is being destroyed, nothing is
// pumped or raised.
void TCalcItem::NotifyChange(tCalcEvent event)
{
    if (!fCalcModule || fCalcModule->GetWillSoonBeDestroyed()) return;
    TCalcUpdateGuard bracket(fCalcModule);
    // A pump reaches data targets and tied copies only: most items have neither, and their state is not read.
    if (!fDataTargetCalcItems.empty() || !fTargetCalcItems.empty())
        PumpData(GetText(), GetUtilized(), GetIsUsed(), GetModified(), GetOverruled());
    fCalcModule->CalcEvent(event, this);
}

void TCalcItem::DoAfterSetParameter()
{
    NotifyChange(ceFieldChange);
}

void TCalcItem::DoAfterTranslate()
{
    DoAfterSetParameter();
}

// The item itself has not changed, so the event is raised without a pump.
void TCalcItem::RefreshControls()
{
    if (fCalcModule) fCalcModule->CalcEvent(ceFieldChange, this);
}

// ---- searches over the connection tree

void TCalcItem::GetDirectAccessableCalcItems(TCalcItemList& list) const
{
    // Starting at the end of the source chain also finds items tied to the same source, not only
    // those below this one.
    CollectShown(GetRootCalcItem(), list);
}

// Searches for the inputs behind a trouble. A tied item leads on to its source, a calculated one
// to the trouble makers its module names, and a plain input is a candidate itself.
void TCalcItem::GetTroubleMakers(TCalcItemList& list)
{
    if (!fCalcModule) return;
    if (fSourceCalcItem && !GetOverruled() && !GetModified()) {
        // The tied item is listed as well if it can be edited, because the user could correct the
        // value right here.
        if (GetCanModify()) list.push_back(this);
        fSourceCalcItem->GetTroubleMakers(list);
    } else if (GetInputState() == isCalculated) {
        if (fCalcModule->GetMessageCount() == 0 || !fCalcModule->GetCalcMessages()) return;
        TCalcItemList found;
        fCalcModule->GetTroubleMakers(found);
        for (TCalcItem* x : found) {
            if (!x) continue;
            // Results of this module are consequences, not causes.
            if (x == this || x->GetRootCalcItem()->GetCalcModule() == fCalcModule) {
                // A tied item without its own overrule or modification only passes on a value from
                // elsewhere.
                if (x->GetIsTarget() && !x->GetOverruled() && !x->GetModified()) continue;
                if (x->GetInputState() == isCalculated) continue;
            }
            if (x->GetUtilized()) list.push_back(x);
        }
    } else if (GetCanModify() && fXTimesInUse > 0) {
        list.push_back(this);
    }
}

// ---- document file

void TCalcItem::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    file.AddAnsiStrAttr(tag, QStringLiteral("ClassName"), ClassName());
    file.AddBooleanAttr(tag, QStringLiteral("_ItemIsValid"), true);
    file.AddAnsiStrAttr(tag, QStringLiteral("NotesList"), StringsText(fStringListNotes));
    file.AddAnsiStrAttr(tag, QStringLiteral("CommentsList"), StringsText(fStringListComments));
    file.AddAnsiStrAttr(tag, QStringLiteral("DisplayText"), GetDisplayText());
    file.AddLongIntAttr(tag, QStringLiteral("InputState"), GetInputState());
    file.AddLongIntAttr(tag, QStringLiteral("DisplayState"), GetDisplayState());
    file.AddBooleanAttr(tag, QStringLiteral("OverRuled"), GetOverruled());
    file.AddBooleanAttr(tag, QStringLiteral("CanBeOverRuled"), GetCanBeOverruled());
    file.AddBooleanAttr(tag, QStringLiteral("ReadOnly"), GetReadOnly());
    file.AddBooleanAttr(tag, QStringLiteral("Enabled"), GetEnabled());
    file.AddBooleanAttr(tag, QStringLiteral("Utilized"), GetUtilized());
    file.AddBooleanAttr(tag, QStringLiteral("Modified"), GetModified());
    file.AddBooleanAttr(tag, QStringLiteral("CanBeModified"), GetCanBeModified());
    file.AddBooleanAttr(tag, QStringLiteral("IsUsed"), GetIsUsed());
    file.AddBooleanAttr(tag, QStringLiteral("DoNotCalculate"), GetDoNotCalculate());
    file.AddBooleanAttr(tag, QStringLiteral("TroubleMaker"), GetTroubleMaker());
    file.AddLongIntAttr(tag, QStringLiteral("TroubleType"), GetTroubleType());
    file.AddBooleanAttr(tag, QStringLiteral("CanModify"), GetCanModify());
    file.AddAnsiStrAttr(tag, QStringLiteral("CalcMessage"), GetCalcMessage());
    file.AddLongIntAttr(tag, QStringLiteral("DetailLevel"), GetDetailLevel());
    file.AddBooleanAttr(tag, QStringLiteral("ShowAlways"), GetShowAlways());
    file.AddBooleanAttr(tag, QStringLiteral("Important"), GetImportant());
    file.AddAnsiStrAttr(tag, QStringLiteral("Name"), fName);
    file.AddAnsiStrAttr(tag, QStringLiteral("Caption"), GetCaption());
    file.AddAnsiStrAttr(tag, QStringLiteral("ShortCaption"), GetShortCaption());
}

void TCalcItem::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    // Straight into the lists: a load sends no notes or comments events.
    fStringListNotes = TextToStrings(file.AttributeAsString(tag, QStringLiteral("NotesList"), QString()));
    // The lists were filled without AssignNotes, so the change of the show state has to be
    // reported here.
    ShowStateChanged();
    fStringListComments =
        TextToStrings(file.AttributeAsString(tag, QStringLiteral("CommentsList"), QString()));
}

// ---- snapshot

void TCalcItem::SaveSnapshotNotes(TFlatWriter& out) const
{
    out.Strings(fStringListNotes);
    out.Strings(fStringListComments);
}

void TCalcItem::LoadSnapshotNotes(TFlatReader& in)
{
    // Straight into the lists, as a load of the file form does.
    fStringListNotes = in.Strings();
    ShowStateChanged();
    fStringListComments = in.Strings();
}

void TCalcItem::SaveSnapshotData(TFlatWriter& out)
{
    SaveSnapshotNotes(out);
}

void TCalcItem::LoadSnapshotData(TFlatReader& in)
{
    LoadSnapshotNotes(in);
}

void TCalcItem::SaveSnapshotByTag(TFlatWriter& out)
{
    // A snapshot lives in memory: deflating it costs more than the bytes it saves.
    TMxFile file;
    file.SetCompressionMethod(TECompressionMethod::cmNone);
    // The reader takes the first tag of the file, so exactly this one item goes in.
    SaveToTag(file, file.ItemsTag()->AddTag(QStringLiteral("Item")));
    out.Bytes(SaveToBytesUndated(file));
}

void TCalcItem::LoadSnapshotByTag(TFlatReader& in)
{
    TMxFile file;
    file.LoadFromBytes(in.Bytes());
    TLumBinaryTag* tag = file.ItemsTag()->GetTags(0);
    // Bytes without an item tag end in an exception before the item is touched.
    if (!tag) throw EMxFileReadError(QStringLiteral("damaged snapshot"));
    LoadFromTag(file, tag);
}

// ---- text items

void tCalcString::Assign(const TObject& source)
{
    TCalcItem::Assign(source);
    // Takes the text of any calculation item, not only of a text item. It comes after the base
    // copy, so flags and input state are already set.
    if (const auto* s = dynamic_cast<const TCalcItem*>(&source)) SetText(s->GetText());
}

void tCalcString::Storno()
{
    TCalcItem::Storno();
    SetText(QString());
}

void tCalcString::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TCalcItem::SaveToTag(file, tag);
    file.AddAnsiStrAttr(tag, QStringLiteral("Text"), GetText());
}

// The text is set after the flags, and an attribute that is absent leaves the current value as it
// is.
void tCalcString::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TCalcItem::LoadFromTag(file, tag);
    SetOverruled(file.AttributeAsBoolean(tag, QStringLiteral("OverRuled"), GetOverruled()));
    SetModified(file.AttributeAsBoolean(tag, QStringLiteral("Modified"), GetModified()));
    SetText(file.AttributeAsString(tag, QStringLiteral("Text"), GetText()));
}

// Fixes the order notes, comments, overruled, modified, text, which LoadSnapshotText follows.
void TCalcItem::SaveSnapshotText(TFlatWriter& out)
{
    SaveSnapshotNotes(out);
    out.Bool(GetOverruled());
    out.Bool(GetModified());
    out.Str(GetText());
}

void TCalcItem::LoadSnapshotText(TFlatReader& in, bool flagsAgain)
{
    LoadSnapshotNotes(in);
    const bool overruled = in.Bool();
    const bool modified = in.Bool();
    // All fields are read before the first flag or text setter runs, so events raised by the
    // setters cannot disturb the reading position.
    const QString text = in.Str();
    // An overrule as it stands is not set again, which would tell every tied module of a change.
    if (overruled != GetOverruled()) SetOverruled(overruled);
    SetModified(modified);
    SetText(text);
    if (!flagsAgain) return;
    SetOverruled(overruled);
    SetModified(modified);
}

void tCalcString::SaveSnapshotData(TFlatWriter& out)
{
    SaveSnapshotText(out);
}

void tCalcString::LoadSnapshotData(TFlatReader& in)
{
    LoadSnapshotText(in, false);
}

void TCalcRelevantString::LoadSnapshotData(TFlatReader& in)
{
    // As its file form: the flags once more after the text, whose change may have touched them.
    LoadSnapshotText(in, true);
}

// Unlike the base version it always notifies: a new text sends a value change, an equal one only a
// field change.
void TCalcRelevantString::SetText(const QString& text)
{
    if (fSourceCalcItem) return fSourceCalcItem->SetText(text);
    const bool changed = text != fText;
    if (changed && fCalcModule) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fText = text;
    if (changed)
        DoAfterSetValueParameter();
    else
        DoAfterSetParameter();
}

void TCalcRelevantString::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    tCalcString::LoadFromTag(file, tag);
    // The base method accepts a null tag itself, so the check is needed only before the tag is
    // used here.
    if (!tag) return;
    SetOverruled(file.AttributeAsBoolean(tag, QStringLiteral("OverRuled"), GetOverruled()));
    SetModified(file.AttributeAsBoolean(tag, QStringLiteral("Modified"), GetModified()));
}

// Goes through NotifyChange like a plain field change, so the targets are pumped as well; only the
// event differs.
void TCalcRelevantString::DoAfterSetValueParameter()
{
    NotifyChange(ceValueFieldChange);
}

// ---- controls of an item

void TCalcItem::GetAnyConnectedWinControls(TWinControlList& list) const
{
    // Only a TCalcModule has a source list. With no module, or another kind of module, the list
    // stays as it was.
    if (const auto* module = dynamic_cast<const TCalcModule*>(fCalcModule))
        for (const TCalcSource* source : module->CalcSourceList()) source->GetAnyConnectedWinControls(*this, list);
}

void TCalcItem::GetFocusableConnectedWinControls(TWinControlList& list) const
{
    if (const auto* module = dynamic_cast<const TCalcModule*>(fCalcModule))
        for (const TCalcSource* source : module->CalcSourceList())
            source->GetFocusableConnectedWinControls(*this, list);
}

void TCalcItem::GetWinControlsOfTroubleMakers(TWinControlList& list)
{
    TCalcItemList makers;
    GetTroubleMakers(makers);
    // Each maker asks its own module, so the controls found may belong to several modules.
    for (const TCalcItem* maker : makers)
        if (maker) maker->GetAnyConnectedWinControls(list);
}
