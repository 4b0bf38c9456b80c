/*
 * Keeps a gas composition as doubles, derives its sum and range flags, writes it to and reads it
 * from tags, flat records and tagged streams, and copies a fluid's constants between objects.
 * Single changes go through SetC and SetCType; both end in DoAfterChange, which refreshes the
 * derived values and then notifies. Reading fills the array directly, past SetC, so the fractions
 * arrive without a notification each. A missing fraction is NA to callers and infinity in the
 * array, and Stored and GetC translate between the two.
 */
#include "fluids/uExtSubstances.h"

#include "foundation/decl/BasicDecl.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/process/StreamFunc.h"
#include "foundation/stream/FlatRecords.h"
#include "foundation/stream/LumBinaryAttribute.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QIODevice>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// Tags of the values in the stream form.
constexpr char vaNull = 0; // end of the list
constexpr char vaList = 1;
constexpr char vaExtended = 5;

bool InRange(int i)
{
    return i >= 0 && i < tAGAConcentration::cCount;
}

QString ConcentrationName(int i)
{
    return QStringLiteral("Concentration%1").arg(i);
}

void PutTag(QIODevice& Stream, char Tag)
{
    if (!Stream.putChar(Tag)) throw EMxException(QStringLiteral("Schreibfehler im Stream"));
}

// Kept as a double: NA does not fit one and is kept as infinity.
double Stored(Extended x)
{
    return IsNA(x) ? std::numeric_limits<double>::infinity() : static_cast<double>(x);
}

void ReportDamagedStream()
{
    KelMessageDlg(Translate("Falsches Dateiformat beim Lesen der Erdgasgemische.") + u'\n' +
                      Translate("(Datei beschaedigt? Falsche Version? Falscher Dateityp?)"),
                  mtInformation, MsgButtons({mbOK}), 0);
}

// One float of the list; the stream position is undefined after a failure.
bool ReadListFloat(QIODevice& Stream, Extended& Value)
{
    // A wrong tag fails just like the end of the stream, but has been consumed by then, so the
    // caller must seek back itself.
    char type = 0;
    if (!Stream.getChar(&type) || type != vaExtended) return false;
    try {
        Value = ReadExtFromStream(Stream);
    } catch (const EMxException&) {
        return false;
    }
    return true;
}

} // namespace

QString AGAItemName(tAGAItems Item)
{
    // An item beyond the caption table gives an empty string instead of an access past its end.
    return Item < cGasComponentsCaptions.size() ? Translate(cGasComponentsCaptions[Item]) : QString();
}

MX_DEFINE_CLASS(tAGAConcentration, "tAGAConcentration", TObject)

Extended tAGAConcentration::GetC(int i) const
{
    if (!InRange(i)) return 0;
    const double c = fC[static_cast<std::size_t>(i)];
    return std::isinf(c) ? NA : Extended(c);
}

void tAGAConcentration::SetC(int i, Extended Value)
{
    // Compares with GetC rather than the array, so that NA meets NA and not the infinity standing
    // for it.
    if (!InRange(i) || Equal(Value, GetC(i), cDigits())) return;
    fC[static_cast<std::size_t>(i)] = Stored(Value);
    DoAfterChange();
}

void tAGAConcentration::SetCType(int Value)
{
    if (Value == fCType) return;
    fCType = Value;
    DoAfterChange();
}

void tAGAConcentration::Clear()
{
    // Each fraction that changes notifies on its own, so a handler can meet a partly cleared
    // mixture.
    for (int i = 0; i < cCount; ++i) SetC(i, NA);
}

bool tAGAConcentration::GetIsAga8() const
{
    if (!fCSumKnown) CalculateCSum();
    return fIsAGA8;
}

bool tAGAConcentration::GetIsGERG() const
{
    if (!fCSumKnown) CalculateCSum();
    return fIsGERG;
}

Extended tAGAConcentration::CSum() const
{
    if (!fCSumKnown) CalculateCSum();
    return fCSum;
}

// Starts from 1 and subtracts each fraction, while both flags start true and can only fall. With
// 0.9 methane, 0.05 nitrogen and the rest 0, about 0.05 remains. The limits are in percent, hence
// the factor 100 on the fraction.
void tAGAConcentration::CalculateCSum() const
{
    fCSum = 1;
    fIsAGA8 = true;
    fIsGERG = true;
    for (int i = 0; i < cCount; ++i) {
        const Extended x = GetC(i);
        const auto k = static_cast<std::size_t>(i);
        if (IsNA(x)) {
            fCSum = NA;
            fIsAGA8 = false;
            // A missing fraction always rules out AGA8, but GERG only if that equation does not
            // cover the component.
            if (cGasNotInGERG[k]) fIsGERG = false;
            continue;
        }
        // Once the sum is NA it stays NA; later fractions still count for the flags.
        if (IsAvail(fCSum)) fCSum -= x;
        // Tolerant, so that a fraction of exactly the limit (5 % is not
        // exact in binary) stays within it.
        if (GT(x * 100, cGasLimits[k], cDigits())) fIsAGA8 = false;
        if (cGasNotInGERG[k] && x > 0) fIsGERG = false;
    }
    fCSumKnown = true;
}

void tAGAConcentration::DoAfterChange()
{
    // Must run before the handler, which may read the sum or the flags. Since fCSumKnown is never
    // cleared, the getters would otherwise keep returning the old values.
    CalculateCSum();
    if (fOnChange) fOnChange(this);
}

QString tAGAConcentration::GetAsString() const
{
    QString text;
    for (int i = 0; i < cCount; ++i) {
        const Extended x = GetC(i);
        if (IsNA(x) || x <= 0) continue;
        if (!text.isEmpty()) text += QStringLiteral(", ");
        // Three significant digits of the percentage: 0.12345 becomes 12.345 and is shown as 12.3
        // %.
        text += AGAItemName(static_cast<tAGAItems>(i)) + QStringLiteral(": ") +
                LumFloatToStr(RoundSignificant(x * 100, 3), 5) + QStringLiteral(" %");
    }
    return text;
}

void tAGAConcentration::Assign(const tAGAConcentration& Source)
{
    if (&Source == this) return;
    // The kind goes first, so a handler can see the new kind together with old fractions.
    SetCType(Source.CType());
    for (int i = 0; i < cCount; ++i) SetC(i, Source.GetC(i));
}

void tAGAConcentration::Assign(const TObject* Source)
{
    // A null source also fails this cast and ends in the exception, named "nil".
    if (const auto* c = dynamic_cast<const tAGAConcentration*>(Source)) {
        Assign(*c);
        return;
    }
    throw EMxException(QStringLiteral("%1 kann nicht zu %2 zugewiesen werden")
                           .arg(Source ? Source->ClassName() : QStringLiteral("nil"), ClassName()));
}

void tAGAConcentration::SaveToTag(TMxFile& File, TLumBinaryTag* Tag) const
{
    for (int i = 0; i < cCount; ++i) File.AddExtendedAttr(Tag, ConcentrationName(i), GetC(i));
    File.AddLongIntAttr(Tag, QStringLiteral("CType"), fCType);
}

void tAGAConcentration::LoadFromTag(TMxFile& File, TLumBinaryTag* Tag)
{
    for (int i = 0; i < cCount; ++i) {
        const Extended x = File.AttributeAsFloat(Tag, ConcentrationName(i), 0);
        fC[static_cast<std::size_t>(i)] = Stored(x);
    }
    const std::int64_t type = File.AttributeAsInteger(Tag, QStringLiteral("CType"), 0);
    // A number that does not fit an int becomes 0 instead of being truncated. A changed kind
    // notifies here, when all fractions are already in place.
    SetCType(type < INT_MIN || type > INT_MAX ? 0 : static_cast<int>(type));
    // Needed when the kind did not change, because SetCType then returns without recomputing.
    CalculateCSum();
}

void tAGAConcentration::SaveSnapshot(TFlatWriter& Out) const
{
    // The record carries no names or tags, so LoadSnapshot must read in exactly this order:
    // fractions, then kind.
    for (int i = 0; i < cCount; ++i) Out.Ext(GetC(i));
    Out.I32(fCType);
}

void tAGAConcentration::LoadSnapshot(TFlatReader& In)
{
    for (int i = 0; i < cCount; ++i) fC[static_cast<std::size_t>(i)] = Stored(In.Ext());
    SetCType(In.I32());
    CalculateCSum();
}

// Writes the list tag, then a float tag and value per fraction, then the end tag. The kind is not
// part of this form.
void tAGAConcentration::WriteConcentration(QIODevice& Stream) const
{
    PutTag(Stream, vaList);
    for (int i = 0; i < cCount; ++i) {
        PutTag(Stream, vaExtended);
        WriteExtToStream(Stream, GetC(i));
    }
    PutTag(Stream, vaNull);
}

bool tAGAConcentration::ReadConcentration(QIODevice& Stream)
{
    const qint64 start = Stream.pos();
    char list = 0;
    if (!Stream.getChar(&list) || list != vaList) {
        Stream.seek(start);
        fC[0] = 0;
        ReportDamagedStream();
        return false;
    }
    for (int i = 0; i < cCount; ++i) {
        const qint64 pos = Stream.pos();
        Extended x = 0;
        if (!ReadListFloat(Stream, x)) {
            Stream.seek(pos);
            // Fractions read before the failure stay: if number 3 fails, 0 to 2 are new, 3 is 0
            // and 4 to 20 keep their old values.
            fC[static_cast<std::size_t>(i)] = 0;
            ReportDamagedStream();
            return false;
        }
        fC[static_cast<std::size_t>(i)] = Stored(x);
    }
    const qint64 end = Stream.pos();
    char last = 0;
    // Without the end tag the result is false, although all fractions have been taken over; the
    // stream then stands just behind the last one.
    if (!Stream.getChar(&last) || last != vaNull) {
        Stream.seek(end);
        ReportDamagedStream();
        return false;
    }
    return true;
}

const TPropTable& tAGAConcentration::PublishedProperties() const
{
    static const TPropTable table{OrdProp<tAGAConcentration>(
        QStringLiteral("CType"), pkInteger, &tAGAConcentration::CType, &tAGAConcentration::SetCType, 0)};
    return table;
}

MX_DEFINE_CREATABLE_CLASS(tExtSubstances, "tExtSubstances", TObject)

tExtSubstances::tExtSubstances(TObject* AOwner)
    : fOwner(AOwner), fName(QStringLiteral("?")), fT(NA), fP(NA), fC(std::make_unique<tAGAConcentration>())
{}

tExtSubstances::~tExtSubstances() = default;

void tExtSubstances::Copy(std::unique_ptr<tExtSubstances>& Dest) const
{
    // Dest must not own this object, since its old content is destroyed before the copy is made.
    // It stays empty if no fluid can be created.
    Dest.reset();
    std::unique_ptr<TObject> made = ClassInfo().Create(nullptr);
    auto* fluid = dynamic_cast<tExtSubstances*>(made.get());
    if (!fluid) return;
    // Ownership passes to Dest only after the cast succeeded; until then the created object is
    // freed on return.
    made.release();
    Dest.reset(fluid);
    Dest->Assign(this);
}

void tExtSubstances::Assign(const TObject* Source)
{
    const auto* src = dynamic_cast<const tExtSubstances*>(Source);
    if (!src || src == this) return;
    fName = src->fName;
    // The virtual setters let a derived fluid react to each new constant, whereas name and active
    // flag are copied directly.
    SetTT(src->fTT);
    SetTc(src->fTc);
    SetTs(src->fTs);
    SetM(src->fM);
    SetFormula(src->fFormula);
    SetPc(src->fPc);
    fActive = src->fActive;
}

void tExtSubstances::CalculateT2(Extended& T2, Extended& X2, Extended, Extended, TECVFlowState, bool)
{
    T2 = NA;
    X2 = NA;
}
