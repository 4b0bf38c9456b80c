/*
 * Implements the typed attribute values of a binary document tag: how each kind is kept, turned
 * into text and back, and written to or read from the stream. A list owns the attributes and
 * shares one namespace with them, which keeps their names apart. Saving writes a type id, the
 * name, a null flag and then the value; loading picks the class from the id, enters the attribute
 * into the list and lets it read its own value. Two tables tie ids and class names to classes, and
 * both directions depend on them. Conversion helpers at the top hold the range and rounding rules
 * that the kinds share.
 */
#include "foundation/stream/LumBinaryAttribute.h"

#include "foundation/decl/MxCast.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/text/MxCodec.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// The parent named in each entry matters to the stream: SaveToStream writes a bare type id for
// direct children of TLumBinaryAttribute, and the class name as well for deeper ones such as
// TLumBinaryBitmap. The base itself is not defined as creatable.
MX_DEFINE_CLASS(TLumBinaryAttribute, "TLumBinaryAttribute", TLumKompositionItem)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryAttributes, "TLumBinaryAttributes", TLumCollection)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryBlob, "TLumBinaryBlob", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryBoolean, "TLumBinaryBoolean", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryCurrency, "TLumBinaryCurrency", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryDateTime, "TLumBinaryDateTime", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryReal48, "TLumBinaryReal48", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinarySingle, "TLumBinarySingle", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryDouble, "TLumBinaryDouble", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryExtended, "TLumBinaryExtended", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryComp, "TLumBinaryComp", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryByte, "TLumBinaryByte", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryShortint, "TLumBinaryShortint", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryChar, "TLumBinaryChar", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryWord, "TLumBinaryWord", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinarySmallint, "TLumBinarySmallint", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryLongword, "TLumBinaryLongword", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryLongint, "TLumBinaryLongint", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryInt64, "TLumBinaryInt64", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryAnsiString, "TLumBinaryAnsiString", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryWideString, "TLumBinaryWideString", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryShortString, "TLumBinaryShortString", TLumBinaryAttribute)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryXMLData, "TLumBinaryXMLData", TLumBinaryWideString)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryGraphic, "TLumBinaryGraphic", TLumBinaryBlob)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryBitmap, "TLumBinaryBitmap", TLumBinaryGraphic)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryIcon, "TLumBinaryIcon", TLumBinaryGraphic)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryMetafile, "TLumBinaryMetafile", TLumBinaryGraphic)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryJPEG, "TLumBinaryJPEG", TLumBinaryGraphic)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryPicture, "TLumBinaryPicture", TLumBinaryBlob)
MX_DEFINE_CREATABLE_CLASS(TLumBinaryTShiftState, "TLumBinaryTShiftState", TLumBinaryBlob)

namespace {

const QDateTime& DateTimeBase()
{
    // Day 0 of a TDateTime value; whole days are counted from here in both directions.
    static const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    return base;
}

QString DecimalPoint()
{
    return QLocale().decimalPoint();
}

// General float text with Precision significant digits and the locale's
// decimal separator.
QString FloatToStrImpl(Extended v, int precision = 15)
{
    const QString point = DecimalPoint();
    return FloatToStrGeneral(v, precision, point.isEmpty() ? QChar(u'.') : point.at(0));
}

// Float text as typed by a user: either separator; false when not a number.
bool TextToFloatImpl(const QString& text, Extended& v)
{
    QString t = text.trimmed();
    // Every comma becomes a dot, so "1,5" and "1.5" read the same whatever the locale. Grouping
    // separators are not removed: "1.234,5" reaches the parser as "1.234.5".
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return ParseExtendedC(t.toStdString(), v);
}

[[noreturn]] void RaiseNotInteger(const QString& text)
{
    throw ELumConvertError(QStringLiteral("'%1' ist kein gueltiger Integerwert").arg(text));
}

// Decimal (or "$" hex) integer text within [lo, hi].
std::int64_t StrToIntRange(const QString& text, std::int64_t lo, std::int64_t hi)
{
    // Surrounding blanks are dropped, but the error message quotes the text as it was given. "$FF"
    // gives 255. Hex text is measured by its positive value, so for a 32-bit target "$7FFFFFFF" is
    // the largest that passes.
    const QString t = text.trimmed();
    bool ok = false;
    std::int64_t v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (!t.isEmpty() && !t.contains(QLatin1Char(' ')))
        v = t.toLongLong(&ok, 10);
    // One test covers empty text, stray characters, 64-bit overflow (ok stays false) and values
    // outside the caller's range.
    if (!ok || v < lo || v > hi) RaiseNotInteger(text);
    return v;
}

std::int32_t StrToInt32(const QString& text)
{
    return static_cast<std::int32_t>(StrToIntRange(text, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

bool StrToBool(const QString& text)
{
    // Only the first character counts: empty text, "0", "N" and "n" give false, anything else
    // true. That reads back the "Ja" and "Nein" that TLumBinaryBoolean shows.
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    return !(c == QLatin1Char('0') || c == QLatin1Char('N') || c == QLatin1Char('n'));
}

// For float, 1e39 becomes infinity and -1e39 negative infinity. NaN and values already infinite
// skip the range test and go through the plain cast.
template <class F> F NarrowFloat(Extended v)
{
    // Beyond the range of the narrower type the conversion is undefined in
    // C++; the stream's reader gives the infinity of that sign instead.
    if (std::isfinite(v) && std::fabs(v) > static_cast<Extended>(std::numeric_limits<F>::max()))
        return v < 0 ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    return static_cast<F>(v);
}

// The nearest value a 48-bit real holds: 40 significant bits, binary
// exponents -128..126; smaller magnitudes give 0, larger ones the largest.
double RoundToReal48(Extended v)
{
    // NaN has no counterpart in this format and becomes 0.
    if (std::isnan(v)) return 0;
    const bool neg = std::signbit(v);
    if (v == 0) return neg ? -0.0 : 0.0;
    int e = 0;
    // frexp gives m in [0.5, 1) with value = m * 2^e. The exponent e is therefore one higher than
    // that of a mantissa written as 1.x, which is why the limits below are -127 and 127.
    Extended m = std::frexp(std::fabs(v), &e);
    if (std::isinf(v)) {
        // An exponent far above the limit sends infinity into the saturating branch below, so it
        // ends as the largest value with its sign kept.
        m = 1;
        e = 1000;
    }
    // Scaling by 2^40 turns the 40 significant bits into an integer, so rounding to an integer is
    // rounding to the format's precision.
    m = std::nearbyint(std::ldexp(m, 40));
    if (m >= 1099511627776.0L) { // 2^40 after rounding up
        // Rounding up can carry into a 41st bit. Halving the mantissa and raising the exponent
        // keeps the value, and must come before the range test because e may now pass 127.
        m /= 2;
        ++e;
    }
    double r;
    if (e < -127)
        r = 0;
    else if (e > 127)
        r = static_cast<double>(std::ldexp(1099511627775.0L, 127 - 40));
    else
        r = static_cast<double>(std::ldexp(m, e - 40));
    // The sign was taken off before rounding and returns here; a negative value too small to hold
    // ends as -0.0.
    return neg ? -r : r;
}

std::int64_t RoundToComp(Extended v)
{
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4. The upper bound in the test below is exclusive because 2^63 itself does not fit;
    // infinities fail the same test.
    const Extended r = std::nearbyint(v);
    // Comp's own invalid value for what it cannot hold.
    if (std::isnan(r) || r < -9223372036854775808.0L || r >= 9223372036854775808.0L)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// The position is the stream's type id less one, so entries must not be reordered.
// TLumBinaryWideString (id 19) also stands before its child TLumBinaryXMLData (id 21), which
// decides what BaseIdOf finds.
const std::array<const TClassInfo*, 21>& BaseKinds()
{
    static const std::array<const TClassInfo*, 21> kinds = {
        &TLumBinaryBlob::StaticClassInfo(),       &TLumBinaryBoolean::StaticClassInfo(),
        &TLumBinaryCurrency::StaticClassInfo(),   &TLumBinaryDateTime::StaticClassInfo(),
        &TLumBinaryReal48::StaticClassInfo(),     &TLumBinarySingle::StaticClassInfo(),
        &TLumBinaryDouble::StaticClassInfo(),     &TLumBinaryExtended::StaticClassInfo(),
        &TLumBinaryComp::StaticClassInfo(),       &TLumBinaryByte::StaticClassInfo(),
        &TLumBinaryShortint::StaticClassInfo(),   &TLumBinaryChar::StaticClassInfo(),
        &TLumBinaryWord::StaticClassInfo(),       &TLumBinarySmallint::StaticClassInfo(),
        &TLumBinaryLongword::StaticClassInfo(),   &TLumBinaryLongint::StaticClassInfo(),
        &TLumBinaryInt64::StaticClassInfo(),      &TLumBinaryAnsiString::StaticClassInfo(),
        &TLumBinaryWideString::StaticClassInfo(), &TLumBinaryShortString::StaticClassInfo(),
        &TLumBinaryXMLData::StaticClassInfo(),
    };
    return kinds;
}

// Kinds stored by class name, in registration order. The platform's picture
// kinds come first; other libraries append theirs (the table layer its
// client-dataset kind) from their init functions.
std::vector<const TClassInfo*>& NamedKinds()
{
    // Built on first use, so code in other libraries may register a kind during start-up before
    // this unit's own statics would have been ready. Callers get the table itself, not a copy, and
    // registration changes it in place.
    static std::vector<const TClassInfo*> kinds = {
        &TLumBinaryPicture::StaticClassInfo(), &TLumBinaryBitmap::StaticClassInfo(),
        &TLumBinaryIcon::StaticClassInfo(),    &TLumBinaryMetafile::StaticClassInfo(),
        &TLumBinaryJPEG::StaticClassInfo(),    &TLumBinaryTShiftState::StaticClassInfo(),
    };
    return kinds;
}

template <class Cls, class T>
Cls* AddTypedToTag(TLumBinaryTag& tag, const QString& name, T value, bool keepExisting)
{
    // The cast is unchecked and relies on AddAttribute returning an attribute of the class it was
    // asked for.
    auto* a = static_cast<Cls*>(tag.AddAttribute(Cls::StaticClassInfo(), name, keepExisting));
    a->SetValue(value);
    return a;
}

} // namespace

QString LumFloatToStr(Extended value, int precision)
{
    // The precision is forced into range rather than refused: 0 or a negative number gives one
    // significant digit.
    return FloatToStrImpl(value, std::clamp(precision, 1, cExtendedPrecision));
}

bool LumTextToFloat(const QString& text, Extended& value)
{
    return TextToFloatImpl(text, value);
}

QDateTime LumDateTimeToQDateTime(TDateTime value)
{
    // Not-a-number, infinities and values more than three million days from the base give an
    // invalid date-time. The limit also keeps the conversion of the day to an integer in range.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return QDateTime();
    const double day = std::trunc(value);
    // The fraction counts forward from midnight even for negative values: -1.25 is day -1 plus a
    // quarter, so 1899-12-29 06:00, not 18:00 of the day before.
    const double frac = std::fabs(value - day);
    qint64 ms = std::llround(frac * 86400000.0);
    QDate date = DateTimeBase().date().addDays(static_cast<qint64>(day));
    // Rounding to milliseconds can reach a full day, as for a fraction of 0.9999999999. That is no
    // valid time of day, so it becomes midnight of the next date.
    if (ms >= 86400000) {
        ms -= 86400000;
        date = date.addDays(1);
    }
    // Day and wall-clock time separately: adding milliseconds to local time
    // would count the hour a clock change takes out or puts in.
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

TDateTime LumQDateTimeToDateTime(const QDateTime& value)
{
    // An invalid date-time becomes 0, which is also the value of the base date at midnight, so the
    // two cannot be told apart afterwards.
    if (!value.isValid()) return 0;
    const qint64 days = DateTimeBase().date().daysTo(value.date());
    const double frac = value.time().msecsSinceStartOfDay() / 86400000.0;
    // For days before the base the time is subtracted, the mirror of LumDateTimeToQDateTime: 06:00
    // on 1899-12-29 has days = -1 and frac = 0.25 and gives -1.25.
    return days >= 0 ? days + frac : days - frac;
}

// ---------------------------------------------------------------- attribute

TLumBinaryAttribute::TLumBinaryAttribute(TObject* owner) : TLumKompositionItem(owner) {}

TLumBinaryAttribute::~TLumBinaryAttribute() = default;

bool TLumBinaryAttribute::SetItemName(const QString& name)
{
    // Cut to what a short string's single length byte can count, since the name is saved in that
    // form. CreateNamed cuts the same way.
    return FNamespaceMember.WriteIDName(name.left(255));
}

void TLumBinaryAttribute::OwnerChanged(TLumCollection* /*oldOwner*/)
{
    auto* list = MxCachedCast<TLumBinaryAttributes>(Collection());
    // Keeps the name bound to the namespace of the list the attribute is in now; outside such a
    // list it has no namespace.
    FNamespaceMember.ISetNamespace(list ? &list->Namespace() : nullptr);
}

void TLumBinaryAttribute::Assign(const TLumCollectionItem& source)
{
    const auto* src = dynamic_cast<const TLumBinaryAttribute*>(&source);
    // A source that is no attribute, or the attribute itself, is passed over without an error.
    if (!src || src == this) return;
    FIsNull = src->FIsNull;
    // The result is not looked at, so a name the namespace turns down does not stop the value from
    // being copied.
    SetItemName(src->ItemName());
    // Values are copied only between attributes of exactly the same class; otherwise just the null
    // state and the name carry over. AssignValue may therefore cast its source without a check.
    if (&src->ClassInfo() == &ClassInfo()) AssignValue(*src);
}

const TClassInfo* TLumBinaryAttribute::DataTypeOf(int id)
{
    // Ids run from 1 to 21. 0 is no kind: in the stream it announces an attribute stored by class
    // name.
    if (id < 1 || id > 21) return nullptr;
    return BaseKinds()[static_cast<std::size_t>(id - 1)];
}

int TLumBinaryAttribute::BaseIdOf(const TClassInfo& cls)
{
    const auto& kinds = BaseKinds();
    // The first match wins, so the answer is an ancestor's id where the ancestor comes earlier:
    // TLumBinaryBitmap gives 1 as a blob, and TLumBinaryXMLData gives 19 as a wide string, not 21.
    // 0 means the class derives from none of the kinds.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (cls.InheritsFrom(*kinds[i])) return static_cast<int>(i + 1);
    return 0;
}

const TClassInfo* TLumBinaryAttribute::DataTypeOfClassName(const QString& name)
{
    for (const TClassInfo* c : NamedKinds())
        if (c->ClassName() == name) return c;
    return nullptr;
}

void TLumBinaryAttribute::RegisterBinaryDataType(const TClassInfo& cls)
{
    // A kind must share the value layout of one of the base kinds and be creatable, since the
    // loader makes it from its class information alone.
    if (BaseIdOf(cls) == 0 || !cls.CanCreate()) throw EMxInternal(QStringLiteral("#LB001"));
    for (const TClassInfo*& c : NamedKinds())
        if (c->ClassName() == cls.ClassName()) {
            // A class of the same name takes over the earlier entry and its place, so a name never
            // stands twice in the table. The address is kept, so the class information must live
            // as long as the table is used.
            c = &cls;
            return;
        }
    NamedKinds().push_back(&cls);
}

// ---------------------------------------------------------------- attribute list

TLumBinaryAttributes::TLumBinaryAttributes(TObject* owner) : TLumCollection(owner) {}

TLumBinaryAttributes::~TLumBinaryAttributes()
{
    // The attributes all go: the namespace lets go of them in one step rather than one by one as each is freed.
    FNamespace.ReleaseAllMembers();
    FreeAll();
}

bool TLumBinaryAttributes::CanAddItem(const TClassInfo& cls) const
{
    return cls.InheritsFrom(TLumBinaryAttribute::StaticClassInfo());
}

bool TLumBinaryAttributes::CanAddItem(const TLumCollectionItem* item) const
{
    return MxCachedCast<const TLumBinaryAttribute>(item) != nullptr;
}

TLumBinaryAttribute* TLumBinaryAttributes::CreateNamed(const TClassInfo& cls, const QString& name, bool& named)
{
    // Tells the caller whether the wanted name was taken. On false with an attribute returned, the
    // attribute is in the list under another name and the caller has to settle the naming.
    named = false;
    if (!CanAddItem(cls)) return nullptr;
    std::unique_ptr<TLumCollectionItem> item = CreateLumItem(cls);
    if (!item) return nullptr;
    // Naming on entry spares the generated name and the rename that would follow it.
    const QString wanted = name.left(255);
    // The syntax check works on a copy, so whatever it does to its argument cannot change the name
    // that is entered.
    QString checked = wanted;
    // Syntax and duplicates are both tested here, before PlugOnChecked enters the member. A name
    // that fails either test does not stop the creation; the attribute just joins the list
    // unnamed.
    if (FNamespace.CheckIDNameSyntax(checked, true) && !FNamespace.HoldsIDName(wanted)) {
        TLumNamespaceMemberImplementation& member = static_cast<TLumBinaryAttribute*>(item.get())->NamespaceMember();
        member.SetIDNameVar(wanted);
        // Entered here, so that joining the list finds it in its namespace already.
        FNamespace.PlugOnChecked(&member);
        named = true;
    }
    return static_cast<TLumBinaryAttribute*>(AppendCreated(std::move(item)));
}

void TLumBinaryAttributes::SaveToStream(TLumByteWriter& w)
{
    // The count comes first in the stream, so empty places are left out in a pass of their own.
    // Both loops must skip the same items, or the reader would lose step.
    std::uint32_t n = 0;
    for (int i = 0; i < Count(); ++i) n += Items(i) ? 1 : 0;
    w.WriteU32(n);
    for (int i = 0; i < Count(); ++i) {
        TLumBinaryAttribute* a = Items(i);
        if (!a) continue;
        const TClassInfo& ci = a->ClassInfo();
        // Has to come before the parent test: this class derives from TLumBinaryWideString, so it
        // would otherwise fall to the last branch, which raises for a class name that is not
        // registered.
        if (&ci == &TLumBinaryXMLData::StaticClassInfo()) {
            // Read from other writers' streams; written back under its own id
            // so such a document stays savable and unchanged.
            w.WriteU8(21);
        } else if (ci.ClassParent() == &TLumBinaryAttribute::StaticClassInfo()) {
            // Direct children of the base class are fully described by their one-byte id.
            w.WriteU8(static_cast<std::uint8_t>(a->BaseTypeId()));
        } else {
            // LoadFromStream finds these classes by name, so an unregistered one is refused
            // instead of being written in a form that would come back as its base kind. The count
            // and the attributes before it are already in the writer when this raises.
            if (!TLumBinaryAttribute::DataTypeOfClassName(ci.ClassName()))
                throw EMxException(
                    QStringLiteral("Die Klasse \"%1\" muss mit TLumBinaryAttribute.RegisterBinaryDataType "
                                   "registriert werden.")
                        .arg(ci.ClassName()));
            // Type byte 0, then the base id, then the class name: a bitmap is written as 0, 1,
            // "TLumBinaryBitmap". The base id lets a reader that lacks the class still read the
            // value.
            w.WriteU8(0);
            w.WriteU8(static_cast<std::uint8_t>(a->BaseTypeId()));
            w.WriteShortString(ci.ClassName());
        }
        w.WriteShortString(a->ItemName());
        w.WriteU8(a->IsNull() ? 1 : 0);
        // A null attribute has no value bytes at all; the loader decides by the same flag whether
        // to read any.
        if (!a->IsNull()) a->SaveValue(w);
    }
}

void TLumBinaryAttributes::LoadFromStream(TLumByteReader& r, std::int64_t& nodeBudget)
{
    // Loading replaces the list's content. If it raises half way, the attributes read up to then
    // stay in the list.
    FreeAll();
    // Each attribute takes at least its type byte, name length and null flag.
    const std::uint32_t n = r.ReadCount(3);
    for (std::uint32_t i = 0; i < n; ++i) {
        // The budget is the caller's variable and is not reset here, so several lists can draw on
        // one limit. Starting from 5, the fifth attribute brings it to 0 and the sixth raises.
        if (--nodeBudget < 0) throw ELumStreamCorrupt();
        const int t = r.ReadU8();
        const TClassInfo* cls = nullptr;
        if (t >= 1 && t <= 21) {
            cls = TLumBinaryAttribute::DataTypeOf(t);
        } else if (t == 0) {
            // With base id 1 and an unknown class name the attribute is loaded as a plain
            // TLumBinaryBlob: its bytes are kept, its class name is not, and saving it again
            // writes type 1.
            const int b = r.ReadU8();
            cls = TLumBinaryAttribute::DataTypeOfClassName(r.ReadShortString());
            // The value's layout follows the base id given; a registered kind
            // of another layout cannot hold it.
            if (cls && TLumBinaryAttribute::BaseIdOf(*cls) != b) cls = nullptr;
            if (!cls) cls = TLumBinaryAttribute::DataTypeOf(b);
        }
        // Reached for a type byte above 21 and for a base id outside 1 to 21. Without a class the
        // length of the value is unknown, so nothing after it could be read.
        if (!cls) throw ELumStreamCorrupt();
        const QString name = r.ReadShortName();
        std::unique_ptr<TLumCollectionItem> item = CreateLumItem(*cls);
        // A name the strict rule takes enters with the attribute; any other
        // leaves the attribute the name it is generated on entry. The same as
        // entering first and renaming, at half the bookkeeping.
        QString checked = name;
        // The same two tests as in CreateNamed, needed before PlugOnChecked. They also cover a
        // name that appears twice in the stream: only the first attribute gets it.
        if (FNamespace.CheckIDNameSyntax(checked, true) && !FNamespace.HoldsIDName(name)) {
            TLumNamespaceMemberImplementation& member =
                static_cast<TLumBinaryAttribute*>(item.get())->NamespaceMember();
            member.SetIDNameVar(name);
            FNamespace.PlugOnChecked(&member);
        }
        auto* a = static_cast<TLumBinaryAttribute*>(PlugOn(item));
        if (!a) throw ELumStreamCorrupt();
        // The flag is read only after the attribute has joined the list, and 0 means that a value
        // follows. For any other byte the attribute stays as it was created.
        if (r.ReadU8() == 0) a->LoadValue(r);
    }
}

// ---------------------------------------------------------------- typed kinds

#define LUM_ADD_TO_TAG(Cls, T)                                                                               \
    Cls* Cls::AddToTag(TLumBinaryTag& tag, const QString& name, T value, bool keepExisting)                  \
    {                                                                                                        \
        return AddTypedToTag<Cls>(tag, name, value, keepExisting);                                           \
    }

// Integer kinds: decimal text, parsed as a 32-bit integer and kept to the
// kind's width.
#define LUM_INTEGER_KIND(Cls, T, Width, Write, Read)                                                         \
    void Cls::SaveValue(TLumByteWriter& w)                                                                   \
    {                                                                                                        \
        w.Write(static_cast<Width>(FValue));                                                                 \
    }                                                                                                        \
    void Cls::LoadValue(TLumByteReader& r)                                                                   \
    {                                                                                                        \
        SetValue(static_cast<T>(r.Read()));                                                                  \
    }                                                                                                        \
    void Cls::SetValueAsWideString(const QString& text)                                                      \
    {                                                                                                        \
        SetValue(static_cast<T>(StrToInt32(text)));                                                          \
    }                                                                                                        \
    QString Cls::GetValueAsWideString() const                                                                \
    {                                                                                                        \
        return QString::number(FValue);                                                                      \
    }                                                                                                        \
    bool Cls::IntegerValue(std::int64_t& v) const                                                            \
    {                                                                                                        \
        v = FValue;                                                                                          \
        return true;                                                                                         \
    }                                                                                                        \
    bool Cls::FloatValue(Extended&) const                                                                    \
    {                                                                                                        \
        return false;                                                                                        \
    }                                                                                                        \
    LUM_ADD_TO_TAG(Cls, T)

// Signed kinds go through the unsigned type of their width: a Shortint of -1 is written as byte
// 255, and the cast on reading makes it -1 again. Text outside the width wraps instead of raising:
// "300" set on a Byte gives 300 - 256 = 44. Text outside 32 bits raises in StrToInt32.
LUM_INTEGER_KIND(TLumBinaryByte, std::uint8_t, std::uint8_t, WriteU8, ReadU8)
LUM_INTEGER_KIND(TLumBinaryShortint, std::int8_t, std::uint8_t, WriteU8, ReadU8)
LUM_INTEGER_KIND(TLumBinaryWord, std::uint16_t, std::uint16_t, WriteU16, ReadU16)
LUM_INTEGER_KIND(TLumBinarySmallint, std::int16_t, std::uint16_t, WriteU16, ReadU16)
LUM_INTEGER_KIND(TLumBinaryLongint, std::int32_t, std::uint32_t, WriteU32, ReadU32)

// Longword's text is its value taken as signed 32-bit.
void TLumBinaryLongword::SaveValue(TLumByteWriter& w)
{
    w.WriteU32(FValue);
}
void TLumBinaryLongword::LoadValue(TLumByteReader& r)
{
    SetValue(r.ReadU32());
}
void TLumBinaryLongword::SetValueAsWideString(const QString& text)
{
    // "-1" is stored as 4294967295. The text "4294967295" raises, because the parser accepts only
    // the signed 32-bit range.
    SetValue(static_cast<std::uint32_t>(StrToInt32(text)));
}
QString TLumBinaryLongword::GetValueAsWideString() const
{
    return QString::number(static_cast<std::int32_t>(FValue));
}
bool TLumBinaryLongword::IntegerValue(std::int64_t& v) const
{
    // Unlike the text form, the number is given unsigned: a value shown as "-1" arrives here as
    // 4294967295.
    v = FValue;
    return true;
}
bool TLumBinaryLongword::FloatValue(Extended&) const
{
    return false;
}
LUM_ADD_TO_TAG(TLumBinaryLongword, std::uint32_t)

void TLumBinaryInt64::SaveValue(TLumByteWriter& w)
{
    w.WriteI64(FValue);
}
void TLumBinaryInt64::LoadValue(TLumByteReader& r)
{
    SetValue(r.ReadI64());
}
void TLumBinaryInt64::SetValueAsWideString(const QString& text)
{
    // Parsed over the full 64-bit range, not through StrToInt32 as the narrower integer kinds are.
    SetValue(StrToIntRange(text, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max()));
}
QString TLumBinaryInt64::GetValueAsWideString() const
{
    return QString::number(FValue);
}
bool TLumBinaryInt64::IntegerValue(std::int64_t& v) const
{
    v = FValue;
    return true;
}
bool TLumBinaryInt64::FloatValue(Extended&) const
{
    return false;
}
LUM_ADD_TO_TAG(TLumBinaryInt64, std::int64_t)

// Float kinds: ten bytes of x87 extended in the stream whatever their width
// in memory; text in general format, unparsable text leaves the value.
#define LUM_FLOAT_KIND(Cls, T, Narrow, IsFloatRead)                                                          \
    void Cls::SaveValue(TLumByteWriter& w)                                                                   \
    {                                                                                                        \
        w.WriteExtended(static_cast<Extended>(FValue));                                                      \
    }                                                                                                        \
    void Cls::LoadValue(TLumByteReader& r)                                                                   \
    {                                                                                                        \
        SetValue(Narrow(r.ReadExtended()));                                                                  \
    }                                                                                                        \
    void Cls::SetValueAsWideString(const QString& text)                                                      \
    {                                                                                                        \
        Extended v;                                                                                          \
        if (TextToFloatImpl(text, v)) SetValue(Narrow(v));                                                   \
    }                                                                                                        \
    QString Cls::GetValueAsWideString() const                                                                \
    {                                                                                                        \
        return FloatToStrImpl(static_cast<Extended>(FValue));                                                \
    }                                                                                                        \
    bool Cls::IntegerValue(std::int64_t&) const                                                              \
    {                                                                                                        \
        return false;                                                                                        \
    }                                                                                                        \
    bool Cls::FloatValue(Extended& v) const                                                                  \
    {                                                                                                        \
        v = static_cast<Extended>(FValue);                                                                   \
        return IsFloatRead;                                                                                  \
    }                                                                                                        \
    LUM_ADD_TO_TAG(Cls, T)

namespace {
// Stands in the place of the narrowing function for the one kind that needs none, so that it can
// share the macro.
Extended KeepExtended(Extended v)
{
    return v;
}
} // namespace

// Loaded values and typed text both pass through RoundToReal48, so the attribute never takes more
// precision from them than the format has.
LUM_FLOAT_KIND(TLumBinaryReal48, double, RoundToReal48, true)
double TLumBinaryReal48::Held(double value) const
{
    return RoundToReal48(value);
}
// Text shows 15 significant digits of the value as held, so a Single set from "0.1" shows
// 0.100000001490116. Comp passes false as its last argument: its FloatValue still fills v but
// reports that the kind is not read as a float.
LUM_FLOAT_KIND(TLumBinarySingle, float, NarrowFloat<float>, true)
LUM_FLOAT_KIND(TLumBinaryDouble, double, NarrowFloat<double>, true)
LUM_FLOAT_KIND(TLumBinaryExtended, Extended, KeepExtended, true)
LUM_FLOAT_KIND(TLumBinaryComp, std::int64_t, RoundToComp, false)

void TLumBinaryBoolean::SaveValue(TLumByteWriter& w)
{
    w.WriteU8(FValue ? 1 : 0);
}
void TLumBinaryBoolean::LoadValue(TLumByteReader& r)
{
    // Any byte but 0 is true, and saving writes 1 for it, so a stored 7 comes back as 1.
    SetValue(r.ReadU8() != 0);
}
void TLumBinaryBoolean::SetValueAsWideString(const QString& text)
{
    SetValue(StrToBool(text));
}
QString TLumBinaryBoolean::GetValueAsWideString() const
{
    return FValue ? QStringLiteral("Ja") : QStringLiteral("Nein");
}
bool TLumBinaryBoolean::IntegerValue(std::int64_t&) const
{
    return false;
}
bool TLumBinaryBoolean::FloatValue(Extended&) const
{
    return false;
}
LUM_ADD_TO_TAG(TLumBinaryBoolean, bool)

void TLumBinaryDateTime::SaveValue(TLumByteWriter& w)
{
    w.WriteDouble(FValue);
}
void TLumBinaryDateTime::LoadValue(TLumByteReader& r)
{
    SetValue(r.ReadDouble());
}
void TLumBinaryDateTime::SetValueAsWideString(const QString& text)
{
    const QLocale loc;
    QDateTime dt = loc.toDateTime(text.trimmed(), QLocale::ShortFormat);
    if (!dt.isValid()) {
        // Text without a time fails the first parse and is tried as a date alone, meaning
        // midnight. If both fail the error is raised before SetValue, so the old value stays.
        const QDate d = loc.toDate(text.trimmed(), QLocale::ShortFormat);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid())
        throw ELumConvertError(QStringLiteral("'%1' ist kein gueltiges Datum und Uhrzeit").arg(text));
    SetValue(LumQDateTimeToDateTime(dt));
}
QString TLumBinaryDateTime::GetValueAsWideString() const
{
    const QDateTime dt = LumDateTimeToQDateTime(FValue);
    // Midnight is shown as the bare date, which SetValueAsWideString reads back as midnight. A
    // value outside the convertible range has an invalid time, so it takes the last line and gives
    // empty text.
    if (dt.time() == QTime(0, 0)) return QLocale().toString(dt.date(), QLocale::ShortFormat);
    return QLocale().toString(dt, QLocale::ShortFormat);
}
bool TLumBinaryDateTime::IntegerValue(std::int64_t&) const
{
    return false;
}
bool TLumBinaryDateTime::FloatValue(Extended&) const
{
    // The value is a double in memory and in the stream, but it is not offered as a number: both
    // numeric queries return false and leave their argument alone.
    return false;
}
LUM_ADD_TO_TAG(TLumBinaryDateTime, TDateTime)

// Text kinds.
void TLumBinaryAnsiString::SaveValue(TLumByteWriter& w)
{
    w.WriteAnsiString(FValue);
}
void TLumBinaryAnsiString::LoadValue(TLumByteReader& r)
{
    SetValue(r.ReadAnsiString());
}
void TLumBinaryAnsiString::SetValueAsWideString(const QString& text)
{
    SetValue(text);
}
QString TLumBinaryAnsiString::GetValueAsWideString() const
{
    return FValue;
}
bool TLumBinaryAnsiString::IntegerValue(std::int64_t&) const
{
    return false;
}
bool TLumBinaryAnsiString::FloatValue(Extended&) const
{
    return false;
}
LUM_ADD_TO_TAG(TLumBinaryAnsiString, QString)

void TLumBinaryWideString::SaveValue(TLumByteWriter& w)
{
    w.WriteWideString(FValue);
}
void TLumBinaryWideString::LoadValue(TLumByteReader& r)
{
    SetValue(r.ReadWideString());
}
void TLumBinaryWideString::SetValueAsWideString(const QString& text)
{
    SetValue(text);
}
QString TLumBinaryWideString::GetValueAsWideString() const
{
    return FValue;
}
bool TLumBinaryWideString::IntegerValue(std::int64_t&) const
{
    return false;
}
bool TLumBinaryWideString::FloatValue(Extended&) const
{
    return false;
}
LUM_ADD_TO_TAG(TLumBinaryWideString, QString)

void TLumBinaryShortString::SaveValue(TLumByteWriter& w)
{
    w.WriteShortString(FValue);
}
void TLumBinaryShortString::LoadValue(TLumByteReader& r)
{
    SetValue(r.ReadShortString());
}
void TLumBinaryShortString::SetValueAsWideString(const QString& text)
{
    // Cut on entry to the 255 characters that a short string's length byte can count.
    SetValue(text.left(255));
}
QString TLumBinaryShortString::GetValueAsWideString() const
{
    return FValue;
}
bool TLumBinaryShortString::IntegerValue(std::int64_t&) const
{
    return false;
}
bool TLumBinaryShortString::FloatValue(Extended&) const
{
    return false;
}
LUM_ADD_TO_TAG(TLumBinaryShortString, QString)

#undef LUM_FLOAT_KIND
#undef LUM_INTEGER_KIND
#undef LUM_ADD_TO_TAG

// ---------------------------------------------------------------- currency, char

void TLumBinaryCurrency::SetCurrency(Extended value)
{
    // The value is held as a count of ten-thousandths: 12.5 becomes 125000. What does not fit ends
    // at the nearest 64-bit limit, and NaN becomes 0. The range is tested before the cast because
    // casting an out-of-range float is undefined.
    const Extended scaled = std::nearbyint(value * 10000);
    if (std::isnan(scaled))
        SetValue(0);
    else if (scaled >= 9223372036854775807.0L)
        SetValue(std::numeric_limits<std::int64_t>::max());
    else if (scaled <= -9223372036854775808.0L)
        SetValue(std::numeric_limits<std::int64_t>::min());
    else
        SetValue(static_cast<std::int64_t>(scaled));
}

void TLumBinaryCurrency::SaveValue(TLumByteWriter& w)
{
    // Written as the scaled integer, so no decimal rounding happens on the way to the stream and
    // back.
    w.WriteI64(FValue);
}
void TLumBinaryCurrency::LoadValue(TLumByteReader& r)
{
    SetValue(r.ReadI64());
}

void TLumBinaryCurrency::SetValueAsWideString(const QString& text)
{
    QString t = text.trimmed();
    // Where the locale uses a comma, "12,5" and "12.5" both give 125000.
    t.replace(DecimalPoint(), QStringLiteral("."));
    Extended v;
    // Infinity is refused here although SetCurrency would turn it into the largest value: typed
    // text has to be a real amount.
    if (!ParseExtendedC(t.toStdString(), v) || !std::isfinite(v))
        throw ELumConvertError(QStringLiteral("'%1' ist kein gueltiger Waehrungswert").arg(text));
    SetCurrency(v);
}

QString TLumBinaryCurrency::GetValueAsWideString() const
{
    // Exact from the fixed-point value: whole units, then up to four decimals.
    const bool neg = FValue < 0;
    // Negated as an unsigned number, because the smallest 64-bit value has no positive counterpart
    // and plain negation would overflow.
    const std::uint64_t mag =
        neg ? 0 - static_cast<std::uint64_t>(FValue) : static_cast<std::uint64_t>(FValue);
    // The sign is added separately since the whole part can be 0: -5000 gives "-", "0" and the
    // decimals "5000", which shorten to "5", so "-0.5" with a dot as separator.
    QString s = (neg ? QStringLiteral("-") : QString()) + QString::number(mag / 10000);
    // Padding to four digits keeps the leading zeros: 10050 has the remainder 50, which becomes
    // "0050", then "005", so the text is "1.005". If all four are zeros nothing is left and the
    // separator is dropped too.
    QString frac = QStringLiteral("%1").arg(mag % 10000, 4, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    if (!frac.isEmpty()) s += DecimalPoint() + frac;
    return s;
}

void TLumBinaryChar::SetChar(QChar c)
{
    // Preset so that a character the encoder leaves without a byte is stored as a question mark.
    unsigned char b = '?';
    MxEncodeChar(c, TMxCodePage::cp1252, b);
    SetValue(b);
}

QChar TLumBinaryChar::GetChar() const
{
    return MxDecodeChar(FValue);
}

void TLumBinaryChar::SaveValue(TLumByteWriter& w)
{
    w.WriteU8(FValue);
}
void TLumBinaryChar::LoadValue(TLumByteReader& r)
{
    SetValue(r.ReadU8());
}

void TLumBinaryChar::SetValueAsWideString(const QString& text)
{
    // The first character through the code page, so that every character
    // the kind can hold survives its text form; an empty text gives #0.
    if (text.isEmpty())
        SetValue(0);
    else
        SetChar(text.at(0));
}

QString TLumBinaryChar::GetValueAsWideString() const
{
    // The text is always one character long, for the value 0 as well, so an empty text that was
    // set does not come back empty.
    return QString(GetChar());
}

TLumBinaryChar* TLumBinaryChar::AddToTag(TLumBinaryTag& tag, const QString& name, QChar value,
                                         bool keepExisting)
{
    // Written out instead of using the macro because the value is a QChar and has to be encoded by
    // SetChar, while the macro would hand it to SetValue directly.
    auto* a = static_cast<TLumBinaryChar*>(tag.AddAttribute(StaticClassInfo(), name, keepExisting));
    a->SetChar(value);
    return a;
}

// ---------------------------------------------------------------- blob

char* TLumBinaryBlob::GetPointerForLoading(std::uint64_t size)
{
    // Gives the buffer exactly the size asked for, dropping what does not fit. The pointer holds
    // only until the buffer is next resized or replaced.
    FMemoryStream.resize(static_cast<qsizetype>(size));
    return FMemoryStream.data();
}

void TLumBinaryBlob::SaveValue(TLumByteWriter& w)
{
    // Size and pointer are asked for only between BeforeSaving and AfterSaving, so a kind that
    // prepares its bytes for saving has them ready by then.
    BeforeSaving();
    const std::int32_t n = GetBinarySize();
    // The length field has 64 bits while the size has 32; it is widened as unsigned so that no
    // sign bits spread into the upper half.
    w.WriteU64(static_cast<std::uint32_t>(n));
    w.WriteBytes(GetPointerForSaving(), n);
    AfterSaving();
}

void TLumBinaryBlob::LoadValue(TLumByteReader& r)
{
    BeforeLoading();
    const std::uint64_t size = r.ReadU64();
    // Tested before anything is allocated, and while the size is still unsigned: a damaged length
    // cannot demand memory or turn negative in the casts below.
    if (size > static_cast<std::uint64_t>(r.Remaining())) throw ELumStreamCorrupt();
    const char* src = r.ReadBytes(static_cast<qsizetype>(size));
    std::memcpy(GetPointerForLoading(size), src, static_cast<std::size_t>(size));
    // An attribute with zero bytes of content still counts as not null. The mark is set before
    // AfterLoading, which thus finds both the bytes and the null state in place.
    MarkNotNull();
    AfterLoading();
}

void TLumBinaryBlob::SetValueAsWideString(const QString& text)
{
    // Two letters from A to P make one byte, high half first: "EP" gives 4 * 16 + 15 = 79. An odd
    // last character is ignored, and characters outside A to P are not refused but folded into a
    // byte.
    const qsizetype n = text.size() / 2;
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = (text.at(2 * i).unicode() & 0xFF) - 65;
        const int lo = (text.at(2 * i + 1).unicode() & 0xFF) - 65;
        b[i] = static_cast<char>((hi * 16 + lo) & 0xFF);
    }
    // Goes through SetAsBinary so that the loading steps around the copy run as they do for a
    // stream.
    SetAsBinary(b.constData(), static_cast<std::int32_t>(n));
}

QString TLumBinaryBlob::GetValueAsWideString() const
{
    // The reverse of SetValueAsWideString: byte 79 is 0x4F and gives "EP". It reads the buffer
    // directly, without the saving steps.
    QString s(FMemoryStream.size() * 2, Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < FMemoryStream.size(); ++i) {
        const auto b = static_cast<unsigned char>(FMemoryStream[i]);
        out[2 * i] = QChar(65 + (b >> 4));
        out[2 * i + 1] = QChar(65 + (b & 0x0F));
    }
    return s;
}

std::int32_t TLumBinaryBlob::GetAsBinary(void* target, std::int32_t capacity)
{
    BeforeSaving();
    const std::int32_t size = GetBinarySize();
    // A target that is too small gets nothing and the needed size comes back negative: 10 bytes
    // into a capacity of 4 give -10. Calling with capacity 0 is therefore a way to ask for the
    // size; an empty blob gives 0.
    std::int32_t result = -size;
    if (capacity >= size) {
        if (size > 0) std::memcpy(target, GetPointerForSaving(), static_cast<std::size_t>(size));
        result = size;
    }
    // Runs whether or not the bytes were copied, so that each BeforeSaving has its counterpart.
    AfterSaving();
    return result;
}

void TLumBinaryBlob::SetAsBinary(const void* source, std::int32_t count)
{
    BeforeLoading();
    // A negative count is taken as 0, and then the source is not touched. The result is an empty
    // value, not a null one.
    const std::int32_t n = std::max<std::int32_t>(0, count);
    char* p = GetPointerForLoading(static_cast<std::uint64_t>(n));
    if (n > 0) std::memcpy(p, source, static_cast<std::size_t>(n));
    MarkNotNull();
    AfterLoading();
}

void TLumBinaryBlob::AssignValue(const TLumBinaryAttribute& source)
{
    // The cast holds because Assign calls this only for a source of the same class. Assign has
    // already copied the null flag, so it is not set here, and the loading steps are not run.
    FMemoryStream = static_cast<const TLumBinaryBlob&>(source).FMemoryStream;
}
