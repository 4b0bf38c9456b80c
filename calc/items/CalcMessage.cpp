/*
 * Makes, keeps and hands out the messages that a calculation raises about its items. CreateMessage
 * puts the arguments into the text and makes one message for each shown copy of the item;
 * AddCalcMessage merges repeats and inserts by severity. The § $ & ~ placeholders stay in the text
 * until GetMessageOf or EvaluateMessages fills them from the items. Entering or leaving the list
 * moves the item's troublemaker counter, so both must stay paired; CalcItemFreed alone skips this.
 * Refresh sorts the list and tells messagers and OnChange, but only while the container is active.
 */
#include "calc/items/CalcMessage.h"

#include "calc/items/CalcParameter.h"
#include "calc/modules/ICalcModule.h"
#include "foundation/text/BasicProc.h"
#include "foundation/ui/KelDictionary.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// A kind fixes its message type in its constructor, so choosing the class chooses the severity as
// well. The derivation matters for the counts by class: tceOutOfBounds counts among the errors,
// tCalcFatalWarning and tceMissingParameter among the warnings.
MX_DEFINE_CREATABLE_CLASS(TCalcMessage, "TCalcMessage", TObject)
MX_DEFINE_CLASS(TCalcMessageContainer, "TCalcMessageContainer", TObject)

#define PEL_MESSAGE_CLASS_IMPL(Cls, Base, Type, Text)                                                        \
    MX_DEFINE_CREATABLE_CLASS(Cls, #Cls, Base)                                                               \
    Cls::Cls(TObject* owner) : Base(owner, Type) {}                                                          \
    QString Cls::GetTypeText() const                                                                         \
    {                                                                                                        \
        return Translate(Text);                                                                              \
    }

PEL_MESSAGE_CLASS_IMPL(tCalcError, TCalcMessage, cmCalculationError, "Fehler")
PEL_MESSAGE_CLASS_IMPL(tceCalculationError, tCalcError, cmCalculationError, "Fehler")
PEL_MESSAGE_CLASS_IMPL(tceOutOfBounds, tCalcError, cmOutOfBounds, "Fehler")
PEL_MESSAGE_CLASS_IMPL(tCalcWarning, TCalcMessage, cmWarning, "Warnung")
PEL_MESSAGE_CLASS_IMPL(tCalcFatalWarning, tCalcWarning, cmFatalWarning, "Alarm")
PEL_MESSAGE_CLASS_IMPL(tceMissingParameter, tCalcWarning, cmMissingParameter, "Fehlende Eingabe")
PEL_MESSAGE_CLASS_IMPL(tCalcHint, TCalcMessage, cmHint, "Hinweis")
PEL_MESSAGE_CLASS_IMPL(tCalcCorrect, TCalcMessage, cmCorrect, "Korrekt")

#undef PEL_MESSAGE_CLASS_IMPL

namespace {

// An item that no longer lives leaves a null in its place instead of being dropped. Placeholders
// address items by position, so closing the gap would make "$2" read the wrong item.
TCalcItemList Resolve(const std::vector<TCalcItemRef>& refs)
{
    TCalcItemList r;
    r.reserve(refs.size());
    for (const TCalcItemRef& ref : refs) r.push_back(ref.Get());
    return r;
}

// Creates a message from its class record. A class that creates nothing, or something other than a
// message, still yields a plain TCalcMessage, so callers get an object in either case.
TCalcMessagePtr NewMessage(const TClassInfo& cls)
{
    std::unique_ptr<TObject> o = cls.Create();
    if (auto* m = dynamic_cast<TCalcMessage*>(o.get())) {
        o.release();
        return TCalcMessagePtr(m);
    }
    return std::make_shared<TCalcMessage>();
}

// ---- the platform's format of message texts

struct TFormatItem
{
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    QChar type;
};

// Width is a minimum: a longer text is never cut, and the unset width of -1 returns the text as it
// is.
QString Pad(const QString& s, const TFormatItem& item)
{
    if (item.width <= s.size()) return s;
    const QString fill(item.width - s.size(), u' ');
    return item.leftAlign ? s + fill : fill + s;
}

QString DecimalSeparator()
{
    return LocaleNumberFormat().DecimalSeparator;
}

// Takes digits with a point as decimal mark and puts in the locale's marks. Groups are inserted
// from the right so that earlier positions stay valid: "1234567" gets a separator at 4, then at 1.
QString WithSeparators(const QString& digits, bool thousands)
{
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    if (thousands) {
        const QString sep = LocaleNumberFormat().ThousandSeparator;
        // The minus sign is no digit: "-123456" is split at 4 only, as position 1 would put a
        // separator straight after the sign.
        const qsizetype firstDigit = whole.startsWith(u'-') ? 1 : 0;
        for (qsizetype i = whole.size() - 3; i > firstDigit; i -= 3) whole.insert(i, sep);
    }
    return point < 0 ? whole : whole + DecimalSeparator() + digits.mid(point + 1);
}

// Locale-independent digits; the locale's separators are put in afterwards.
QString ToChars(double v, std::chars_format format, int precision)
{
    // Fixed notation is the longest case: about 309 digits before the point for the largest
    // double, plus at most 18 after it, fit well. Should the conversion fail, the text is empty.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, format, precision);
    return QString::fromLatin1(buf, res.ec == std::errc() ? res.ptr - buf : 0).toUpper();
}

// Mantissa and exponent: "E", the exponent's sign when negative (always with minDigits > 0), at least
// minDigits.
QString WithExponent(const QString& s, int minDigits)
{
    // Rewrites the exponent that std::to_chars gives, which has a sign and at least two digits.
    // "1.5E+05" with minDigits 3 becomes 1.5E+005; "1E+20" with minDigits 0 becomes 1E20, and
    // "1E-05" becomes 1E-5.
    const qsizetype e = s.indexOf(u'E');
    if (e < 0) return WithSeparators(s, false);
    QString exp = s.mid(e + 1);
    const QChar sign = exp[0];
    exp.remove(0, 1);
    while (exp.size() > 1 && exp.startsWith(u'0')) exp.remove(0, 1);
    while (exp.size() < minDigits) exp.prepend(u'0');
    QString signText;
    if (sign == u'-' || minDigits > 0) signText = sign;
    return WithSeparators(s.left(e), false) + u'E' + signText + exp;
}

QString FormatFloat(double v, const TFormatItem& item)
{
    // Handled before any digits are made, since the separator and exponent steps expect a number.
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const QChar t = item.type.toLower();
    // Only n and m group the thousands. With "." and "," as the locale's marks, 1234.5 reads
    // 1234,50 by %f and 1.234,50 by %n.
    if (t == u'f' || t == u'n' || t == u'm') {
        const int prec = std::clamp(item.precision < 0 ? 2 : item.precision, 0, 18);
        return WithSeparators(ToChars(v, std::chars_format::fixed, prec), t != u'f');
    }
    if (t == u'e') {
        // Precision counts all significant digits here, while std::to_chars counts those after the
        // point, hence the prec - 1 below. The lower bound of 1 keeps that from going negative.
        const int prec = std::clamp(item.precision < 0 ? 15 : item.precision, 1, 18);
        return WithExponent(ToChars(v, std::chars_format::scientific, prec - 1), 3);
    }
    // General: the shortest text of the significant digits, scientific for large and tiny values.
    const int prec = std::clamp(item.precision < 0 ? 15 : item.precision, 1, 18);
    return WithExponent(ToChars(v, std::chars_format::general, prec), 0);
}

// One argument by its specifier; false when the argument does not fit the specifier.
bool FormatArg(const QVariant& arg, const TFormatItem& item, QString& out)
{
    const QChar t = item.type.toLower();
    bool ok = true;
    // For a text the precision is a maximum length; for whole numbers, further down, it is a
    // minimum count of digits.
    if (t == u's') {
        out = arg.toString();
        if (item.precision >= 0) out.truncate(item.precision);
    } else if (t == u'd' || t == u'u' || t == u'x') {
        const qlonglong v = arg.toLongLong(&ok);
        if (!ok) return false;
        // A negative value shows in hex as its 64-bit two's complement, while u first narrows the
        // value to unsigned, so -1 reads 4294967295.
        if (t == u'x')
            out = QString::number(static_cast<qulonglong>(v), 16).toUpper();
        else if (t == u'u')
            out = QString::number(static_cast<qulonglong>(static_cast<unsigned>(v)));
        else
            out = QString::number(v);
        // The sign is taken off while zeros are filled in, so it neither counts as a digit nor
        // ends up behind them: -5 with precision 3 gives -005.
        const bool negative = out.startsWith(u'-');
        if (negative) out.remove(0, 1);
        while (item.precision > out.size()) out.prepend(u'0');
        if (negative) out.prepend(u'-');
    } else if (t == u'f' || t == u'e' || t == u'g' || t == u'n' || t == u'm') {
        const double v = arg.toDouble(&ok);
        if (!ok) return false;
        out = FormatFloat(v, item);
    } else {
        return false;
    }
    out = Pad(out, item);
    return true;
}

} // namespace

// Walks the text once, copying literal runs and replacing each specifier by its argument. "next"
// is the argument that a specifier without an index takes.
QString FormatMessageArgs(const QString& text, const TFormatArgs& args)
{
    QString r;
    r.reserve(text.size());
    int next = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c != u'%') {
            // The literal run up to the next specifier appended whole: a recalculation formats hundreds of texts.
            qsizetype end = text.indexOf(u'%', i);
            if (end < 0) end = n;
            r += QStringView(text).sliced(i, end - i);
            i = end;
            continue;
        }
        if (i + 1 < n && text[i + 1] == u'%') {
            r += u'%';
            i += 2;
            continue;
        }
        // "%" [index ":"] ["-"] [width] ["." precision] type
        qsizetype j = i + 1;
        // Reads an optional number at j; false leaves j and value untouched. Digits are capped at
        // 9999, which prevents an overflow and bounds the padding.
        const auto readNumber = [&](int& value) {
            if (j < n && text[j] == u'*') {
                value = next < args.size() ? args[next++].toInt() : -1;
                ++j;
                return true;
            }
            if (j >= n || !text[j].isDigit()) return false;
            value = 0;
            while (j < n && text[j].isDigit()) {
                value = std::min(value * 10 + text[j].digitValue(), 9999);
                ++j;
            }
            return true;
        };
        TFormatItem item;
        int index = -1;
        int number = -1;
        // Digits after "%" may be an index or a width, and only a following ":" tells which.
        // Without it j goes back to mark and the digits are read again as the width, as in "%5d".
        const qsizetype mark = j;
        if (readNumber(number) && j < n && text[j] == u':') {
            index = number;
            ++j;
        } else {
            j = mark;
        }
        if (j < n && text[j] == u'-') {
            item.leftAlign = true;
            ++j;
        }
        readNumber(item.width);
        if (j < n && text[j] == u'.') {
            ++j;
            // A point without digits means precision 0, not the default: "%.f" turns 3.7 into 4.
            if (!readNumber(item.precision)) item.precision = 0;
        }
        QString piece;
        bool done = false;
        if (j < n) {
            item.type = text[j];
            // An index also moves the running position. With the arguments a, b, c the text "%1:s
            // %s" gives "b c".
            if (index >= 0) next = index;
            if (next < args.size() && FormatArg(args[next], item, piece)) {
                ++next;
                done = true;
            }
        }
        if (done) {
            r += piece;
            i = j + 1;
        } else {
            // The specifier stays as it stands: a broken catalogue text must not lose the message.
            r += c;
            ++i;
        }
    }
    return r;
}

// ---- messages

TCalcMessage::TCalcMessage(TObject* owner) : TCalcMessage(owner, cmCalculationError) {}

TCalcMessage::TCalcMessage(TObject* /*owner*/, tCalcMessageType type) : fMessageType(type) {}

// Resolved anew at each call, so items destroyed since then come back as null. Callers must check
// each entry.
TCalcItemList TCalcMessage::CalcItems() const
{
    return Resolve(fCalcItems);
}

TCalcItemList TCalcMessage::Troublemakers() const
{
    return Resolve(fTroublemakers);
}

// A destroyed troublemaker reads as null, so asking for null would match it; AddCalcMessage
// therefore tests for null first.
bool TCalcMessage::HasTroublemaker(const TCalcItem* item) const
{
    return std::any_of(fTroublemakers.begin(), fTroublemakers.end(),
                       [item](const TCalcItemRef& r) { return r.Get() == item; });
}

// Appends and keeps repeats, because an item's position in this list is the number by which
// placeholders name it.
void TCalcMessage::AddCalcItems(const TCalcItemList& items)
{
    fCalcItems.insert(fCalcItems.end(), items.begin(), items.end());
}

// The copy has the same class and refers to the same items, but no item counter changes: that
// happens only when a container takes the message in.
TCalcMessagePtr TCalcMessage::Clone() const
{
    TCalcMessagePtr m = NewMessage(ClassInfo());
    m->fNo = fNo;
    m->fCalcMessage = fCalcMessage;
    m->fCalcModule = fCalcModule;
    m->fCalcItem = fCalcItem;
    m->fCalcItems = fCalcItems;
    m->fTroublemakers = fTroublemakers;
    m->fMessageType = fMessageType;
    m->fFocusType = fFocusType;
    m->fHelpContextId = fHelpContextId;
    m->fModuleNo = fModuleNo;
    m->fWinControl = fWinControl;
    return m;
}

void TCalcMessage::AddTroublemakers(const TCalcItemList& items)
{
    fTroublemakers.insert(fTroublemakers.end(), items.begin(), items.end());
}

QString TCalcMessage::GetTypeText() const
{
    return Translate("Fehler");
}

// A number outside 0 to 6 is no failure: it gives the base class, whose default type is
// cmCalculationError.
const TClassInfo& MessageClassOfTypeNo(int typeNo)
{
    switch (typeNo) {
    case 0:
        return tceCalculationError::StaticClassInfo();
    case 1:
        return tceOutOfBounds::StaticClassInfo();
    case 2:
        return tCalcFatalWarning::StaticClassInfo();
    case 3:
        return tceMissingParameter::StaticClassInfo();
    case 4:
        return tCalcWarning::StaticClassInfo();
    case 5:
        return tCalcHint::StaticClassInfo();
    case 6:
        return tCalcCorrect::StaticClassInfo();
    default:
        return TCalcMessage::StaticClassInfo();
    }
}

// ---- placeholders

TCalcItem* GetCalcItemOfMCM(TCalcItem* item, TCalcItem* start)
{
    // An item that already belongs to the main module is its own answer. Otherwise the targets
    // below start are searched depth first and the first hit wins; the recursion ends because
    // connections form a tree.
    if (!item) return nullptr;
    if (item->GetCalcModule() && item->GetCalcModule()->IsMainCalcModule()) return item;
    if (!start) return nullptr;
    for (TCalcItem* t : start->TargetCalcItems())
        if (TCalcItem* found = GetCalcItemOfMCM(t, t)) return found;
    return nullptr;
}

namespace {

QString PlaceholderText(QChar kind, const TCalcItem* item)
{
    // § and & each fall back to the other caption when their own is empty, ~ gives the hint, and
    // what remains, $, gives the value.
    if (!item) return QString();
    if (kind == u'§') {
        const QString s = item->GetShortCaption();
        return s.isEmpty() ? item->GetCaption() : s;
    }
    if (kind == u'&') {
        const QString s = item->GetCaption();
        return s.isEmpty() ? item->GetShortCaption() : s;
    }
    if (kind == u'~') return item->GetHint(ahAuto);
    const auto* p = dynamic_cast<const TCalcParameter*>(item);
    // A limit the window does not show still reads with the window's digits, not all eighteen.
    const QString text = p && p->GetDisplayState() == dsInvisible && p->GetValueState() != vsUndefined &&
                                 p->GetValueState() != vsFaulty
                             ? OutputText(p, DisplayDigits)
                             : item->GetDisplayText();
    // An empty value gets no unit, so no lone unit stands in the message. The unit name "-" marks
    // a value without one: 12 with mm reads "12 mm", 12 with "-" reads "12".
    if (p && !text.isEmpty()) {
        const QString unit = p->GetUnitName();
        if (unit != QStringLiteral("-")) return text + u' ' + unit;
    }
    return text;
}

const TCalcItem* PlaceholderItem(qsizetype n, const TCalcItem* item, const TCalcItemList& items)
{
    // Number 0 is the message's own item, which may be another shown copy of the value than
    // items[0]. Higher numbers index the list, so the caller must have checked n against its size.
    const TCalcItem* i = item;
    if (n >= 1) {
        TCalcItem* given = items[static_cast<std::size_t>(n)];
        if (!given) return nullptr;
        // Prefers a copy of the value that a control shows, so that the message uses the wording
        // the user sees; without one the given item serves.
        TCalcItemList shown;
        given->GetDirectAccessableCalcItems(shown);
        i = shown.empty() ? given : shown.front();
    }
    if (!i) return nullptr;
    // Captions come from the main calc module when it shows the value.
    if (TCalcItem* mcm = GetCalcItemOfMCM(const_cast<TCalcItem*>(i), i->GetRootCalcItem())) i = mcm;
    return i;
}

} // namespace

// Replaces one kind of placeholder after the other. For "§0 > $1" the first pass puts in the
// caption of the message's item, the second the value and unit of items[1].
QString FormatMessageText(const QString& text, const TCalcItem* item, const TCalcItemList& items)
{
    QString r = text;
    for (const QChar kind : {QChar(u'§'), QChar(u'$'), QChar(u'&'), QChar(u'~')}) {
        qsizetype from = 0;
        for (;;) {
            const qsizetype p = r.indexOf(kind, from);
            if (p < 0) break;
            qsizetype q = p + 1;
            if (q >= r.size() || r[q] < u'0' || r[q] > u'9') {
                // A marker without a number refers to no item. It becomes "?", and the search goes
                // on behind it.
                r[p] = u'?';
                from = p + 1;
                continue;
            }
            qsizetype n = 0;
            while (q < r.size() && r[q] >= u'0' && r[q] <= u'9') {
                // Capped so that a long run of digits cannot overflow; the capped number still
                // fails the size check below.
                n = std::min<qsizetype>(n * 10 + (r[q].unicode() - u'0'), 1 << 30);
                ++q;
            }
            r.remove(p, q - p);
            QString insert;
            // A number beyond the list leaves the insert empty, so the placeholder vanishes from
            // the text. Messages raised without an item have an empty list and lose even "§0".
            if (n < static_cast<qsizetype>(items.size()))
                insert = PlaceholderText(kind, PlaceholderItem(n, item, items));
            r.insert(p, insert);
            // Past the inserted text: a caption holding the same placeholder must not expand without end.
            from = p + insert.size();
        }
    }
    return r;
}

// ---- container

TCalcMessageContainer::TCalcMessageContainer(TObject* /*owner*/) {}

TCalcMessageContainer::~TCalcMessageContainer()
{
    // Set first, because removing modules refreshes and would otherwise call OnChange on an owner
    // that may be going away itself. Messagers leave before the modules, so they hear nothing of
    // those refreshes.
    fDestroying = true;
    while (!fCalcMessagerList.empty()) RemoveCalcMessager(fCalcMessagerList.back());
    while (!fCalcModuleList.empty()) RemoveCalcModule(fCalcModuleList.back());
    // Takes what belongs to no registered module. Going through the normal removal brings the
    // items' counters back down.
    RemoveAllMessages();
}

// Messages are collected while inactive too; only the notice is held back, and activating makes up
// for it.
void TCalcMessageContainer::SetActive(bool value)
{
    if (value == fActive) return;
    fActive = value;
    if (value) Refresh();
}

void TCalcMessageContainer::SetHiddenMessages(tCalcMessageTypes types)
{
    if (types == fHiddenMessageTypes) return;
    fHiddenMessageTypes = types;
    // The loop runs over a copy, since a messager may register or unregister in its reaction. The
    // messages themselves stay in the list, hidden or not.
    for (ICalcMessager* m : std::vector<ICalcMessager*>(fCalcMessagerList)) m->SetHiddenMessages(types);
}

int TCalcMessageContainer::GetErrorCount() const
{
    return GetTypedMessageCount(tCalcError::StaticClassInfo());
}

TCalcMessagePtr TCalcMessageContainer::GetMessageItem(int index) const
{
    if (index < 0 || index >= GetMessageCount()) return nullptr;
    return fCalcMessageList[static_cast<std::size_t>(index)];
}

int TCalcMessageContainer::GetTypedMessageCount(const TClassInfo& cls) const
{
    return static_cast<int>(std::count_if(fCalcMessageList.begin(), fCalcMessageList.end(),
                                          [&](const TCalcMessagePtr& m) { return m->InheritsFrom(cls); }));
}

int TCalcMessageContainer::GetTypedMessageCountOf(const ICalcModule* module, const TClassInfo& cls) const
{
    return static_cast<int>(
        std::count_if(fCalcMessageList.begin(), fCalcMessageList.end(), [&](const TCalcMessagePtr& m) {
            return m->CalcModule() == module && m->InheritsFrom(cls);
        }));
}

tCalcMessageType TCalcMessageContainer::GetMessageTypeOf(const TCalcItem* item) const
{
    // The smallest type wins, except that a fatal warning replaces whatever came before it. In the
    // sorted list nothing smaller follows, so it then stays. Only this very item is matched, not
    // other copies of its value.
    tCalcMessageType result = cmNoError;
    for (const TCalcMessagePtr& m : fCalcMessageList) {
        if (m->CalcItem() != item) continue;
        if (m->MessageType() < result || m->MessageType() == cmFatalWarning) result = m->MessageType();
    }
    return result;
}

QString TCalcMessageContainer::GetMessageOf(const TCalcItem* item) const
{
    QStringList texts;
    for (const TCalcMessagePtr& m : fCalcMessageList)
        if (m->CalcItem() == item)
            texts << FormatMessageText(m->CalcMessage(), m->CalcItem(), m->CalcItems());
    // The texts are separated by a bare CR.
    return texts.join(QChar(13));
}

void TCalcMessageContainer::AddCalcModule(ICalcModule* module)
{
    if (!module) return;
    // A module is listed once, but it is told its container at every call.
    if (std::find(fCalcModuleList.begin(), fCalcModuleList.end(), module) == fCalcModuleList.end())
        fCalcModuleList.push_back(module);
    module->AssignCalcMessageContainer(this);
}

void TCalcMessageContainer::RemoveCalcModule(ICalcModule* module)
{
    const auto it = std::find(fCalcModuleList.begin(), fCalcModuleList.end(), module);
    if (it == fCalcModuleList.end()) return;
    {
        // The bracket delays the notice until the module's messages are gone. Inside an outer
        // bracket EndUpdate stays silent and leaves the refresh to that one.
        BeginUpdate();
        RemoveMessagesOfItemsOf(module);
        EndUpdate(true);
    }
    // The module may already belong to another container, whose link must not be cleared here.
    if (module->GetCalcMessages() == this) module->AssignCalcMessageContainer(nullptr);
    // Searched again because the calls above run listeners, which may add modules and so make the
    // first iterator stale.
    fCalcModuleList.erase(std::find(fCalcModuleList.begin(), fCalcModuleList.end(), module));
}

void TCalcMessageContainer::AddCalcMessager(ICalcMessager* messager)
{
    if (!messager) return;
    if (std::find(fCalcMessagerList.begin(), fCalcMessagerList.end(), messager) == fCalcMessagerList.end())
        fCalcMessagerList.push_back(messager);
    messager->AssignCalcMessageContainer(this);
}

void TCalcMessageContainer::RemoveCalcMessager(ICalcMessager* messager)
{
    const auto it = std::find(fCalcMessagerList.begin(), fCalcMessagerList.end(), messager);
    if (it == fCalcMessagerList.end()) return;
    // Erased before the messager is told, so a removal called back from it finds nothing and
    // returns.
    fCalcMessagerList.erase(it);
    messager->AssignCalcMessageContainer(nullptr);
}

void TCalcMessageContainer::CreateMessage(const TClassInfo& cls, int no, int helpContextId, int moduleNo,
                                          const QString& text, ICalcModule* module,
                                          const TCalcItemList& items, const TFormatArgs& args)
{
    // The arguments are fixed now, the item placeholders later. The first item is the one the
    // message is about; the others serve the placeholders.
    const QString formatted = FormatMessageArgs(text, args);
    const auto make = [&](TCalcItem* item) {
        TCalcMessagePtr m = NewMessage(cls);
        m->SetNo(no);
        m->SetCalcModule(module);
        m->SetCalcItem(item);
        m->SetCalcMessage(formatted);
        m->SetHelpContextId(helpContextId);
        m->SetModuleNo(moduleNo);
        return m;
    };
    // Without an item there is one message for the module alone, with no troublemakers and no
    // counter raised.
    if (items.empty() || !items.front()) {
        TCalcMessagePtr m = make(nullptr);
        AddCalcMessage(m);
        return;
    }
    // Every copy of the value that a control shows gets its own message; one that nobody shows gets one at
    // its root.
    TCalcItemList shown;
    items.front()->GetDirectAccessableCalcItems(shown);
    if (shown.empty()) shown.push_back(items.front()->GetRootCalcItem());
    for (TCalcItem* x : shown) {
        // Copies that are not utilized get no message, so a call may add none at all.
        if (!x->GetUtilized()) continue;
        TCalcMessagePtr m = make(x);
        m->AddCalcItems(items);
        TCalcItemList troublemakers;
        x->GetTroubleMakers(troublemakers);
        m->AddTroublemakers(troublemakers);
        AddCalcMessage(m);
    }
}

TCalcMessagePtr TCalcMessageContainer::MessageExists(const TCalcMessage& message) const
{
    // Module, item and number make up the identity of a message. Type and text are not compared.
    for (const TCalcMessagePtr& m : fCalcMessageList)
        if (m->CalcModule() == message.CalcModule() && m->CalcItem() == message.CalcItem() &&
            m->No() == message.No())
            return m;
    return nullptr;
}

// Takes the pointer by reference and clears it when the message was merged into one already
// listed, so callers must check it before using it again.
void TCalcMessageContainer::AddCalcMessage(TCalcMessagePtr& message)
{
    if (!message) return;
    if (const TCalcMessagePtr existing = MessageExists(*message)) {
        // A repeat adds only its new troublemakers; the listed text stays. If number 7 is raised
        // for an item with value 3 and then with 5, one message remains and speaks of 3. Both
        // lists are checked, as the new message may name an item twice.
        TCalcItemList missing;
        for (TCalcItem* t : message->Troublemakers())
            if (t && !existing->HasTroublemaker(t) &&
                std::find(missing.begin(), missing.end(), t) == missing.end())
                missing.push_back(t);
        existing->AddTroublemakers(missing);
        message.reset();
        return;
    }
    // Before the first of the same or a lower severity: ordered by type, the newest first within a type.
    const auto at =
        std::find_if(fCalcMessageList.begin(), fCalcMessageList.end(),
                     [&](const TCalcMessagePtr& m) { return m->MessageType() >= message->MessageType(); });
    fCalcMessageList.insert(at, message);
    // Counted after the insertion, so that whoever reacts to the counter finds the message in the
    // list.
    PutInPillory(message->CalcItem());
}

void TCalcMessageContainer::RemoveCalcMessage(const TCalcMessagePtr& message)
{
    const auto it = std::find(fCalcMessageList.begin(), fCalcMessageList.end(), message);
    // A message not in the list changes no counter; otherwise a second removal would count the
    // item down twice.
    if (it == fCalcMessageList.end()) return;
    // Out of the list first: the item's counter change may make listeners read the messages.
    const TCalcMessagePtr keep = *it;
    // The argument may refer to the list's own entry, as RemoveAllMessages passes back(). After
    // the erase only keep may be used.
    fCalcMessageList.erase(it);
    GetOutOfPillory(keep->CalcItem());
}

void TCalcMessageContainer::RemoveAllMessages()
{
    while (!fCalcMessageList.empty()) RemoveCalcMessage(fCalcMessageList.back());
}

void TCalcMessageContainer::RemoveWhere(const std::function<bool(const TCalcMessage&)>& match)
{
    // Collects first and removes afterwards, because each removal changes the list and may run
    // listeners. A message that one of them has already removed is skipped by RemoveCalcMessage.
    std::vector<TCalcMessagePtr> matches;
    for (const TCalcMessagePtr& m : fCalcMessageList)
        if (match(*m)) matches.push_back(m);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) RemoveCalcMessage(*it);
}

void TCalcMessageContainer::RemoveMessagesOf(const ICalcModule* module, const TCalcItem* item, int number)
{
    // Without an item the whole module is cleared and number is ignored.
    if (!item) return RemoveMessagesOfItemsOf(module);
    // Matching by root covers every copy of the value: if B and C are targets of A, a call for B
    // also removes the messages of A and C, whatever their module. The number -1 stands for all
    // numbers.
    const TCalcItem* root = item->GetRootCalcItem();
    RemoveWhere([&](const TCalcMessage& m) {
        const TCalcItem* i = m.CalcItem();
        return i && (i == item || i->GetRootCalcItem() == root) && (number == -1 || m.No() == number);
    });
}

void TCalcMessageContainer::RemoveMessagesOfItemsOf(const ICalcModule* module)
{
    // Includes the module's messages that name no item.
    RemoveWhere([&](const TCalcMessage& m) { return m.CalcModule() == module; });
}

void TCalcMessageContainer::EvaluateMessages()
{
    // Writes the filled text back into the message, so it no longer follows later changes of
    // captions or values. A message whose text comes out empty is removed, hence the loop over a
    // copy of the list.
    for (const TCalcMessagePtr& m : std::vector<TCalcMessagePtr>(fCalcMessageList)) {
        const QString text = FormatMessageText(m->CalcMessage(), m->CalcItem(), m->CalcItems());
        if (text.isEmpty())
            RemoveCalcMessage(m);
        else
            m->SetCalcMessage(text);
    }
}

// Clones, so that later merges and evaluations in this container do not reach the copy.
std::vector<TCalcMessagePtr> TCalcMessageContainer::CopyMessages() const
{
    std::vector<TCalcMessagePtr> copy;
    copy.reserve(fCalcMessageList.size());
    for (const TCalcMessagePtr& m : fCalcMessageList) copy.push_back(m->Clone());
    return copy;
}

void TCalcMessageContainer::ReplaceMessages(const std::vector<TCalcMessagePtr>& messages)
{
    // The old messages leave first and lower their counters; the loop then raises those of the new
    // ones. The argument must not be this container's own list, which is empty from here on.
    RemoveAllMessages();
    for (const TCalcMessagePtr& m : messages) {
        // Taken in the given order without a check for repeats; the next refresh sorts them.
        fCalcMessageList.push_back(m->Clone());
        PutInPillory(fCalcMessageList.back()->CalcItem());
    }
}

void TCalcMessageContainer::PutInPillory(TCalcItem* item)
{
    // The item is null for a message of the module alone, and then there is nothing to count.
    if (item) item->SetXTroublemaker(item->GetXTroubleMaker() + 1);
}

void TCalcMessageContainer::GetOutOfPillory(TCalcItem* item)
{
    if (item) item->SetXTroublemaker(item->GetXTroubleMaker() - 1);
}

void TCalcMessageContainer::EndUpdate(bool refresh)
{
    // Never falls below zero, as Refresh may have reset the counter inside an open bracket. Of two
    // nested brackets only the outer end refreshes, and only when asked to.
    if (fUpdateCounter > 0) --fUpdateCounter;
    if (refresh && fUpdateCounter == 0) Refresh();
}

void TCalcMessageContainer::Refresh()
{
    // Breaks through any open bracket: DoAfterCalculate would return at once with a counter above
    // zero.
    fUpdateCounter = 0;
    if (fActive) DoAfterCalculate();
}

void TCalcMessageContainer::Invalidate()
{
    // Reaches the messagers even while inactive or inside a bracket, without sorting and without
    // OnChange.
    for (ICalcMessager* m : std::vector<ICalcMessager*>(fCalcMessagerList)) m->DoAfterCalculate(this);
}

void TCalcMessageContainer::Sort()
{
    // Stable, so that within a type the newest message stays first, as AddCalcMessage put it.
    std::stable_sort(fCalcMessageList.begin(), fCalcMessageList.end(),
                     [](const TCalcMessagePtr& a, const TCalcMessagePtr& b) {
                         return a->MessageType() < b->MessageType();
                     });
}

void TCalcMessageContainer::DoAfterCalculate()
{
    // Listeners get no half-built list: inside a bracket the call does nothing, and the end of the
    // bracket has to bring the refresh.
    if (fUpdateCounter != 0) return;
    Sort();
    for (ICalcMessager* m : std::vector<ICalcMessager*>(fCalcMessagerList)) m->AfterCalculate(this);
    if (!fDestroying && OnChange) OnChange(this);
}

// Drops the messages about the item. Messages that merely list it stay, and their references read
// null once it is destroyed.
void TCalcMessageContainer::CalcItemFreed(const TCalcItem* item)
{
    // The item is dying: no counter of it is touched.
    std::erase_if(fCalcMessageList, [item](const TCalcMessagePtr& m) { return m->CalcItem() == item; });
}
