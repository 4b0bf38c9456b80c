#include "calc/adddata/MxAdditionalData.h"

#include "calc/adddata/MxAddDataParameter.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/items/CalcItem.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/settings/uLocaleSettings.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"

#include <QDate>
#include <cmath>

MX_DEFINE_CLASS(TMxAdditionalData, "TMxAdditionalData", TObject)
MX_DEFINE_CREATABLE_CLASS(TMxAddDataInt, "TMxAddDataInt", TMxAdditionalData)
MX_DEFINE_CREATABLE_CLASS(TMxAddDataFloat, "TMxAddDataFloat", TMxAdditionalData)
MX_DEFINE_CREATABLE_CLASS(TMxAddDataDate, "TMxAddDataDate", TMxAdditionalData)
MX_DEFINE_CREATABLE_CLASS(TMxAddDataBool, "TMxAddDataBool", TMxAdditionalData)
MX_DEFINE_CREATABLE_CLASS(TMxAddDataStr, "TMxAddDataStr", TMxAdditionalData)
MX_DEFINE_CREATABLE_CLASS(TMxAddDataMemo, "TMxAddDataMemo", TMxAdditionalData)
MX_DEFINE_CREATABLE_CLASS(TMxAddDataLine, "TMxAddDataLine", TMxAdditionalData)
MX_DEFINE_CREATABLE_CLASS(TMxAddDataHeader, "TMxAddDataHeader", TMxAdditionalData)

namespace {

const QDate cDateZero(1899, 12, 30);

TDateTime Today()
{
    return static_cast<TDateTime>(cDateZero.daysTo(QDate::currentDate()));
}

QString ShortDateFormat()
{
    const QString f = FormatSettings().ShortDateFormat;
    return f.isEmpty() ? QStringLiteral("dd.MM.yyyy") : f;
}

template <class T> const T* SameKind(const TMxAdditionalData& self, const TMxAdditionalData& source)
{
    return source.ClassInfo().ClassName() == self.ClassInfo().ClassName() ? dynamic_cast<const T*>(&source)
                                                                          : nullptr;
}

} // namespace

QString AddDataDateText(TDateTime value)
{
    // Days of 1 January 1 to 31 December 9999; a value from a damaged file
    // beyond them is no date.
    if (!std::isfinite(value) || value < -693593.0 || value >= 2958466.0) return QString();
    return cDateZero.addDays(static_cast<qint64>(std::floor(value))).toString(ShortDateFormat());
}

bool AddDataTextToDate(const QString& text, TDateTime& value)
{
    const QString format = ShortDateFormat();
    QDate d = QDate::fromString(text.trimmed(), format);
    if (!d.isValid()) return false;
    // Qt reads two-digit years as 19xx; the locale's century window decides instead.
    if (format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"))) {
        const int window = FormatSettings().TwoDigitYearCenturyWindow;
        const int base = QDate::currentDate().year() - window;
        int year = d.year() - 1900 + base / 100 * 100;
        if (window > 0 && year < base) year += 100;
        d = QDate(year, d.month(), d.day());
        if (!d.isValid()) return false;
    }
    value = static_cast<TDateTime>(cDateZero.daysTo(d));
    return true;
}

// ---- TMxAdditionalData ----

TMxAdditionalData::TMxAdditionalData(TObject* owner)
    : fCollection(dynamic_cast<TMxAdditionalDatas*>(owner)),
      fControlList(std::make_unique<TMxAddDataControlList>(this))
{
}

TMxAdditionalData::~TMxAdditionalData() = default;

QObject* TMxAdditionalData::CreateControl(QObject* parent, int left, int top, int width, int height)
{
    IAddDataControlAdapter* adapter = ControlAdapter();
    if (!adapter) return nullptr;
    QObject* control = adapter->NewControl(parent, left, top, width, height);
    if (!control) return nullptr;
    fControlList->Add(control, true);
    InitControl(control);
    // A new control shows the value at once, not only after the next change.
    InternalWriteToControl(control);
    return control;
}

void TMxAdditionalData::AddLabel(QObject* control, QObject* label)
{
    if (TMxAddDataControl* entry = fControlList->DataOfControl(control)) entry->AddLabel(label);
}

void TMxAdditionalData::WriteToControls()
{
    if (fWriteToControlLock > 0) {
        fWantWriteToControl = true;
        return;
    }
    fControlList->WriteValue();
    fWantWriteToControl = false;
}

void TMxAdditionalData::UnlockWriteToControl()
{
    if (fWriteToControlLock == 0) return;
    if (--fWriteToControlLock == 0 && fWantWriteToControl) WriteToControls();
}

void TMxAdditionalData::InternalWriteToControl(QObject* control)
{
    IAddDataControlAdapter* adapter = ControlAdapter();
    if (adapter && adapter->IsKindControl(control)) adapter->WriteToControl(*this, control);
}

void TMxAdditionalData::InitControl(QObject* control)
{
    IAddDataControlAdapter* adapter = ControlAdapter();
    if (adapter && adapter->IsKindControl(control)) adapter->InitControl(*this, control);
}

void TMxAdditionalData::WriteToPanel(QObject* panel) const
{
    if (IAddDataControlAdapter* adapter = ControlAdapter(); adapter && panel) adapter->WriteToPanel(*this, panel);
}

void TMxAdditionalData::ReadFromPanel(QObject* panel)
{
    if (IAddDataControlAdapter* adapter = ControlAdapter(); adapter && panel) adapter->ReadFromPanel(*this, panel);
}

void TMxAdditionalData::ReadFromControl(QObject* control)
{
    IAddDataControlAdapter* adapter = ControlAdapter();
    if (!adapter || !adapter->IsKindControl(control)) return;
    LockWriteToControl();
    try {
        adapter->ReadFromControl(*this, control);
    } catch (...) {
        fWantWriteToControl = true;
        UnlockWriteToControl();
        throw;
    }
    fWantWriteToControl = true;
    UnlockWriteToControl();
}

void TMxAdditionalData::SetName(const QString& name)
{
    if (name == fName) return;
    const QString valid = fCollection ? fCollection->ValidateName(fName, name) : name;
    if (valid == fName) return;
    fName = valid;
    EditingChange();
}

void TMxAdditionalData::SetCaption(const QString& caption)
{
    if (caption == fCaption) return;
    fCaption = caption;
    EditingChange();
}

void TMxAdditionalData::SetShortCaption(const QString& caption)
{
    if (caption == fShortCaption) return;
    fShortCaption = caption;
    EditingChange();
}

void TMxAdditionalData::SetNoteText(const QString& note)
{
    if (note == fNote) return;
    fNote = note;
    EditingChange();
}

void TMxAdditionalData::SetCanRefreshControlVal(bool value)
{
    if (value == fCanRefreshControlVal) return;
    fCanRefreshControlVal = value;
    DataChange();
}

void TMxAdditionalData::SetCanRefreshControlDef(bool value)
{
    if (value == fCanRefreshControlDef) return;
    fCanRefreshControlDef = value;
    EditingChange();
}

void TMxAdditionalData::Assign(const TObject& source)
{
    const auto* field = dynamic_cast<const TMxAdditionalData*>(&source);
    if (!field)
        throw EMxException(QStringLiteral("%1 kann nicht zu %2 zugewiesen werden.")
                               .arg(source.ClassName(), ClassName()));
    SetCanRefreshControlDef(false);
    SetCanRefreshControlVal(false);
    DoAssign(*field);
    SetCanRefreshControlVal(true);
    SetCanRefreshControlDef(true);
}

void TMxAdditionalData::BeforeDataChange()
{
    if (fCollection) fCollection->BeforeDataChange(this);
    fOnBeforeDataChange.Fire(this);
}

void TMxAdditionalData::AfterDataChange()
{
    if (fCollection) fCollection->AfterDataChange(this);
    fOnAfterDataChange.Fire(this);
}

void TMxAdditionalData::DataChange()
{
    if (!fCanRefreshControlVal) return;
    WriteToControls();
    if (fCollection) fCollection->DataChange();
}

void TMxAdditionalData::EditingChange()
{
    if (!fCanRefreshControlDef) return;
    WriteToControls();
    if (fCollection) fCollection->EditingChange();
}

void TMxAdditionalData::DoAssign(const TMxAdditionalData& source)
{
    SetName(source.Name());
    SetCaption(source.Caption());
    SetShortCaption(source.ShortCaption());
    EditingChange();
}

QString TMxAdditionalData::GetTypeName() const
{
    RaiseAbstract(ClassName(), QStringLiteral("GetTypeName"));
}

QString TMxAdditionalData::GetDataStr() const
{
    RaiseAbstract(ClassName(), QStringLiteral("GetDataStr"));
}

void TMxAdditionalData::SetDataStr(const QString&)
{
    RaiseAbstract(ClassName(), QStringLiteral("SetDataStr"));
}

void TMxAdditionalData::Storno()
{
    RaiseAbstract(ClassName(), QStringLiteral("Storno"));
}

bool TMxAdditionalData::IsIdenticalDef(const TMxAdditionalData& other) const
{
    return fName == other.fName && fCaption == other.fCaption && fShortCaption == other.fShortCaption &&
           ClassName() == other.ClassName();
}

void TMxAdditionalData::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    SetName(file.AttributeAsString(tag, QStringLiteral("Name"), fName));
    SetCaption(file.AttributeAsString(tag, QStringLiteral("Caption"), fCaption));
    SetShortCaption(file.AttributeAsString(tag, QStringLiteral("ShortCaption"), fShortCaption));
    SetNote(file.AttributeAsString(tag, QStringLiteral("NotesList"), GetNote()));
}

void TMxAdditionalData::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    file.AddAnsiStrAttr(tag, QStringLiteral("ClassName"), ClassName());
    file.AddAnsiStrAttr(tag, QStringLiteral("Name"), fName);
    file.AddAnsiStrAttr(tag, QStringLiteral("Caption"), fCaption);
    file.AddAnsiStrAttr(tag, QStringLiteral("ShortCaption"), fShortCaption);
    file.AddAnsiStrAttr(tag, QStringLiteral("NotesList"), GetNote());
}

// ---- integer ----

void TMxAddDataInt::SetData(std::int32_t value)
{
    if (value != fData) ChangeData([&] { fData = value; });
}

void TMxAddDataInt::DoAssign(const TMxAdditionalData& source)
{
    TMxAdditionalData::DoAssign(source);
    if (const auto* s = SameKind<TMxAddDataInt>(*this, source)) SetData(s->Data());
}

QString TMxAddDataInt::GetTypeName() const { return Translate("Ganze Zahl"); }
QString TMxAddDataInt::GetDataStr() const { return QString::number(fData); }
void TMxAddDataInt::SetDataStr(const QString& text) { SetData(MyStrToInt(text, fData)); }

void TMxAddDataInt::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TMxAdditionalData::LoadFromTag(file, tag);
    const std::int64_t v = file.AttributeAsInteger(tag, QStringLiteral("Data"), fData);
    if (v >= INT32_MIN && v <= INT32_MAX) SetData(static_cast<std::int32_t>(v));
}

void TMxAddDataInt::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TMxAdditionalData::SaveToTag(file, tag);
    if (tag) file.AddLongIntAttr(tag, QStringLiteral("Data"), fData);
}

// ---- float ----

void TMxAddDataFloat::SetData(Extended value)
{
    // NaN never equals itself: compare bits of meaning, not values.
    const bool same = value == fData || (std::isnan(value) && std::isnan(fData));
    if (!same) ChangeData([&] { fData = value; });
}

void TMxAddDataFloat::DoAssign(const TMxAdditionalData& source)
{
    TMxAdditionalData::DoAssign(source);
    if (const auto* s = SameKind<TMxAddDataFloat>(*this, source)) SetData(s->Data());
}

QString TMxAddDataFloat::GetTypeName() const { return Translate("Fliesskommazahl"); }

QString TMxAddDataFloat::GetDataStr() const
{
    return FloatToStrGeneral(fData, 15, FormatSettings().DecimalSeparator);
}

void TMxAddDataFloat::SetDataStr(const QString& text)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    QString t = text.trimmed();
    Extended v = 0;
    bool ok = !t.isEmpty() && (sep == u'.' || !t.contains(u'.'));
    if (ok) {
        t.replace(sep, u'.');
        ok = ParseExtendedC(t.toStdString(), v);
    }
    if (!ok) throw EMxException(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    SetData(v);
}

void TMxAddDataFloat::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TMxAdditionalData::LoadFromTag(file, tag);
    SetData(file.AttributeAsFloat(tag, QStringLiteral("Data"), fData));
}

void TMxAddDataFloat::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TMxAdditionalData::SaveToTag(file, tag);
    if (tag) file.AddExtendedAttr(tag, QStringLiteral("Data"), fData);
}

// ---- date ----

TMxAddDataDate::TMxAddDataDate(TObject* owner) : TMxAdditionalData(owner), fData(Today()) {}

void TMxAddDataDate::SetData(TDateTime value)
{
    if (value != fData) ChangeData([&] { fData = value; });
}

void TMxAddDataDate::DoAssign(const TMxAdditionalData& source)
{
    TMxAdditionalData::DoAssign(source);
    if (const auto* s = SameKind<TMxAddDataDate>(*this, source)) SetData(s->Data());
}

QString TMxAddDataDate::GetTypeName() const { return Translate("Datum"); }
QString TMxAddDataDate::GetDataStr() const { return AddDataDateText(fData); }

void TMxAddDataDate::SetDataStr(const QString& text)
{
    TDateTime v = 0;
    if (!AddDataTextToDate(text, v)) throw EMxException(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
    SetData(v);
}

void TMxAddDataDate::Storno() { SetData(Today()); }

void TMxAddDataDate::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TMxAdditionalData::LoadFromTag(file, tag);
    SetData(file.AttributeAsDateTime(tag, QStringLiteral("Data"), fData));
}

void TMxAddDataDate::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TMxAdditionalData::SaveToTag(file, tag);
    if (tag) file.AddDateTimeAttr(tag, QStringLiteral("Data"), fData);
}

// ---- Boolean ----

void TMxAddDataBool::SetData(bool value)
{
    if (value != fData) ChangeData([&] { fData = value; });
}

void TMxAddDataBool::DoAssign(const TMxAdditionalData& source)
{
    TMxAdditionalData::DoAssign(source);
    if (const auto* s = SameKind<TMxAddDataBool>(*this, source)) SetData(s->Data());
}

QString TMxAddDataBool::GetTypeName() const { return Translate("Wahrheitswert"); }
QString TMxAddDataBool::GetDataStr() const { return fData ? QStringLiteral("Ja") : QStringLiteral("Nein"); }

void TMxAddDataBool::SetDataStr(const QString& text)
{
    // An empty text is no "yes".
    if (text.isEmpty()) return SetData(false);
    const QChar first = text.at(0).toUpper();
    SetData(first != u'F' && first != u'N');
}

void TMxAddDataBool::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TMxAdditionalData::LoadFromTag(file, tag);
    SetData(file.AttributeAsBoolean(tag, QStringLiteral("Data"), fData));
}

void TMxAddDataBool::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TMxAdditionalData::SaveToTag(file, tag);
    if (tag) file.AddBooleanAttr(tag, QStringLiteral("Data"), fData);
}

// ---- text ----

void TMxAddDataStr::SetData(const QString& value)
{
    if (value != fData) ChangeData([&] { fData = value; });
}

void TMxAddDataStr::DoAssign(const TMxAdditionalData& source)
{
    TMxAdditionalData::DoAssign(source);
    if (const auto* s = SameKind<TMxAddDataStr>(*this, source)) SetData(s->Data());
}

QString TMxAddDataStr::GetTypeName() const { return Translate("Zeichenfolge"); }

void TMxAddDataStr::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TMxAdditionalData::LoadFromTag(file, tag);
    SetData(file.AttributeAsString(tag, QStringLiteral("Data"), fData));
}

void TMxAddDataStr::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TMxAdditionalData::SaveToTag(file, tag);
    if (tag) file.AddAnsiStrAttr(tag, QStringLiteral("Data"), fData);
}

// ---- memo ----

void TMxAddDataMemo::SetData(const QStringList& lines)
{
    if (StringsText(lines) != StringsText(fData)) ChangeData([&] { fData = lines; });
}

void TMxAddDataMemo::DoAssign(const TMxAdditionalData& source)
{
    TMxAdditionalData::DoAssign(source);
    if (const auto* s = SameKind<TMxAddDataMemo>(*this, source)) ChangeData([&] { fData = s->Data(); });
}

QString TMxAddDataMemo::GetTypeName() const { return Translate("Memo"); }
QString TMxAddDataMemo::GetDataStr() const { return StringsText(fData); }
void TMxAddDataMemo::SetDataStr(const QString& text) { SetData(TextToStrings(text)); }

void TMxAddDataMemo::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TMxAdditionalData::LoadFromTag(file, tag);
    SetData(TextToStrings(file.AttributeAsString(tag, QStringLiteral("Data"), StringsText(fData))));
}

void TMxAddDataMemo::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    TMxAdditionalData::SaveToTag(file, tag);
    if (tag) file.AddAnsiStrAttr(tag, QStringLiteral("Data"), StringsText(fData));
}

// ---- line and heading ----

QString TMxAddDataLine::GetTypeName() const { return Translate("Trennlinie"); }
QString TMxAddDataHeader::GetTypeName() const { return Translate("Ueberschrift"); }

void TMxAddDataLine::GetControlDimensions(int parentWidth, TAddDataDimensions& dimensions) const
{
    dimensions.Width = parentWidth;
    dimensions.Height = 10;
    dimensions.TopOffset = 8;
}

// ---- registry of kinds ----

namespace {

std::vector<TAddDataKind>& Kinds()
{
    static std::vector<TAddDataKind> kinds;
    return kinds;
}

void RegisterStandardKinds()
{
    static const bool done = [] {
        const TAddDataKind standard[] = {
            {&TMxAddDataInt::StaticClassInfo(), "Ganze Zahl", true},
            {&TMxAddDataFloat::StaticClassInfo(), "Fliesskommazahl", true},
            {&TMxAddDataDate::StaticClassInfo(), "Datum", true},
            {&TMxAddDataBool::StaticClassInfo(), "Wahrheitswert", false},
            {&TMxAddDataStr::StaticClassInfo(), "Zeichenfolge", true},
            {&TMxAddDataMemo::StaticClassInfo(), "Memo", true},
            {&TMxAddDataParameter::StaticClassInfo(), "Parameter", false},
            {&TMxAddDataLine::StaticClassInfo(), "Trennlinie", false},
            {&TMxAddDataHeader::StaticClassInfo(), "Ueberschrift", false},
        };
        for (const TAddDataKind& k : standard) {
            Kinds().push_back(k);
            RegisterClass(*k.Class);
        }
        return true;
    }();
    (void)done;
}

} // namespace

void RegisterAddDataType(const TAddDataKind& kind)
{
    RegisterStandardKinds();
    if (!kind.Class) return;
    Kinds().push_back(kind);
    RegisterClass(*kind.Class);
}

const std::vector<TAddDataKind>& AddDataTypes()
{
    RegisterStandardKinds();
    return Kinds();
}

std::vector<std::pair<QString, const TClassInfo*>> GetAddDataTypes()
{
    std::vector<std::pair<QString, const TClassInfo*>> list;
    for (const TAddDataKind& k : AddDataTypes()) list.emplace_back(Translate(k.TypeName), k.Class);
    return list;
}

const TClassInfo* FindAddDataType(const QString& className)
{
    for (const TAddDataKind& k : AddDataTypes())
        if (k.Class->ClassName().compare(className, Qt::CaseInsensitive) == 0) return k.Class;
    return nullptr;
}

std::unique_ptr<TMxAdditionalData> NewAddData(const TClassInfo& kind, TObject* owner)
{
    if (kind.InheritsFrom(TMxAdditionalData::StaticClassInfo()) && kind.CanCreate()) {
        std::unique_ptr<TObject> made = kind.Create(owner);
        if (auto* field = dynamic_cast<TMxAdditionalData*>(made.get())) {
            made.release();
            return std::unique_ptr<TMxAdditionalData>(field);
        }
    }
    throw EMxException(QStringLiteral("Klasse %1 nicht gefunden").arg(kind.ClassName()));
}
