#pragma once

#include "foundation/stream/LumByteStream.h"
#include "foundation/stream/LumCollection.h"
#include "foundation/stream/LumNamespace.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>

class TLumBinaryTag;

// The platform's date-time: days since 30 December 1899, the time of day as
// the fraction (for negative values the fraction counts forward from the day).
using TDateTime = double;
QDateTime LumDateTimeToQDateTime(TDateTime value);
TDateTime LumQDateTimeToDateTime(const QDateTime& value);

// Float text of the attribute kinds: 15 significant digits (or Precision,
// 1..18), general format, the locale's decimal separator. Parsing takes
// either separator.
QString LumFloatToStr(Extended value, int precision = 15);
bool LumTextToFloat(const QString& text, Extended& value);

// Text that does not convert to an integer, currency or date-time value.
class ELumConvertError : public EMxException
{
public:
    using EMxException::EMxException;
};

// One named value of a tag. Null until a value is set. Its name lives in the
// namespace of the attribute list that holds it: unique (case-sensitive),
// non-empty and free of ".".
class TLumBinaryAttribute : public TLumKompositionItem
{
    MX_DECLARE_CLASS()
public:
    explicit TLumBinaryAttribute(TObject* owner = nullptr);
    ~TLumBinaryAttribute() override;

    const QString& ItemName() const { return FNamespaceMember.GetIDName(); }
    // Strict naming: a name holding ".", an empty or a taken name is refused.
    bool SetItemName(const QString& name);
    bool IsNull() const { return FIsNull; }
    QString DataTypeAsString() const { return ClassName(); }
    // The base kind's id, 1..21 (also the stream's type byte).
    virtual int BaseTypeId() const = 0;
    TLumNamespaceMemberImplementation& NamespaceMember() { return FNamespaceMember; }

    virtual void SaveValue(TLumByteWriter& w) = 0;
    virtual void LoadValue(TLumByteReader& r) = 0;
    virtual void SetValueAsWideString(const QString& text) = 0;
    virtual QString GetValueAsWideString() const = 0;

    // Kinds read as numbers by the tag's typed reads.
    virtual bool IntegerValue(std::int64_t& /*v*/) const { return false; }
    virtual bool FloatValue(Extended& /*v*/) const { return false; }

    void Assign(const TLumCollectionItem& source) override;

    // The base kind of an id 1..21, or none.
    static const TClassInfo* DataTypeOf(int id);
    // The first id whose kind is the class or one of its ancestors; 0 for none.
    static int BaseIdOf(const TClassInfo& cls);
    // The kinds stored by class name; exact, case-sensitive names.
    static const TClassInfo* DataTypeOfClassName(const QString& name);
    // Adds a kind stored by class name (another library registers its own
    // kinds from its init function). The class must descend from one of the
    // base kinds and be creatable; a class of the same name is replaced.
    static void RegisterBinaryDataType(const TClassInfo& cls);

protected:
    void OwnerChanged(TLumCollection* oldOwner) override;
    // Copies the value of an attribute of exactly this class.
    virtual void AssignValue(const TLumBinaryAttribute& source) = 0;
    void MarkNotNull() { FIsNull = false; }
    // A kind whose value can go away again (a closed table) becomes null.
    void MarkNull() { FIsNull = true; }

private:
    bool FIsNull = true;
    TLumNamespaceMemberImplementation FNamespaceMember;
};

// The attribute list of one tag; the namespace of the attribute names.
class TLumBinaryAttributes : public TLumCollection
{
    MX_DECLARE_CLASS()
public:
    explicit TLumBinaryAttributes(TObject* owner = nullptr);
    ~TLumBinaryAttributes() override;
    TLumBinaryAttribute* Items(int index) const
    {
        return static_cast<TLumBinaryAttribute*>(TLumCollection::Items(index));
    }
    TLumNamespaceImplementation& Namespace() { return FNamespace; }
    // A new null attribute of the class at the end. When the strict naming rule takes the name it enters with
    // it (named is set); otherwise it has the name it is generated on entry. None when the class is refused.
    TLumBinaryAttribute* CreateNamed(const TClassInfo& cls, const QString& name, bool& named);

    void SaveToStream(TLumByteWriter& w);
    // Replaces the list by the attributes read; nodeBudget counts down.
    void LoadFromStream(TLumByteReader& r, std::int64_t& nodeBudget);

protected:
    bool CanAddItem(const TClassInfo& cls) const override;
    bool CanAddItem(const TLumCollectionItem* item) const override;

private:
    TLumNamespaceImplementation FNamespace;
};

// ---------------------------------------------------------------- value kinds

template <class T> class TLumBinaryValueAttribute : public TLumBinaryAttribute
{
public:
    using TLumBinaryAttribute::TLumBinaryAttribute;
    using TValue = T;
    void SetValue(T value)
    {
        FValue = Held(value);
        MarkNotNull();
    }
    T GetValue() const { return FValue; }

protected:
    // What the kind holds of a value of its memory type.
    virtual T Held(T value) const { return value; }
    void AssignValue(const TLumBinaryAttribute& source) override
    {
        FValue = static_cast<const TLumBinaryValueAttribute&>(source).FValue;
    }
    T FValue{};
};

#define LUM_BINARY_KIND(Cls, T, Id)                                                                          \
    class Cls : public TLumBinaryValueAttribute<T>                                                           \
    {                                                                                                        \
        MX_DECLARE_CLASS()                                                                                   \
    public:                                                                                                  \
        using TLumBinaryValueAttribute<T>::TLumBinaryValueAttribute;                                         \
        int BaseTypeId() const override { return Id; }                                                       \
        void SaveValue(TLumByteWriter& w) override;                                                          \
        void LoadValue(TLumByteReader& r) override;                                                          \
        void SetValueAsWideString(const QString& text) override;                                             \
        QString GetValueAsWideString() const override;                                                       \
        bool IntegerValue(std::int64_t& v) const override;                                                   \
        bool FloatValue(Extended& v) const override;                                                         \
        static Cls* AddToTag(TLumBinaryTag& tag, const QString& name, T value, bool keepExisting = false);   \
    };

LUM_BINARY_KIND(TLumBinaryBoolean, bool, 2)
LUM_BINARY_KIND(TLumBinaryDateTime, TDateTime, 4)
// A 48-bit real in a double: values are narrowed when set, so that what is
// written reads back unchanged.
class TLumBinaryReal48 : public TLumBinaryValueAttribute<double>
{
    MX_DECLARE_CLASS()
public:
    using TLumBinaryValueAttribute<double>::TLumBinaryValueAttribute;
    int BaseTypeId() const override { return 5; }
    void SaveValue(TLumByteWriter& w) override;
    void LoadValue(TLumByteReader& r) override;
    void SetValueAsWideString(const QString& text) override;
    QString GetValueAsWideString() const override;
    bool IntegerValue(std::int64_t& v) const override;
    bool FloatValue(Extended& v) const override;
    static TLumBinaryReal48* AddToTag(TLumBinaryTag& tag, const QString& name, double value,
                                      bool keepExisting = false);

protected:
    double Held(double value) const override;
};
LUM_BINARY_KIND(TLumBinarySingle, float, 6)
LUM_BINARY_KIND(TLumBinaryDouble, double, 7)
LUM_BINARY_KIND(TLumBinaryExtended, Extended, 8)
LUM_BINARY_KIND(TLumBinaryComp, std::int64_t, 9)
LUM_BINARY_KIND(TLumBinaryByte, std::uint8_t, 10)
LUM_BINARY_KIND(TLumBinaryShortint, std::int8_t, 11)
LUM_BINARY_KIND(TLumBinaryWord, std::uint16_t, 13)
LUM_BINARY_KIND(TLumBinarySmallint, std::int16_t, 14)
LUM_BINARY_KIND(TLumBinaryLongword, std::uint32_t, 15)
LUM_BINARY_KIND(TLumBinaryLongint, std::int32_t, 16)
LUM_BINARY_KIND(TLumBinaryInt64, std::int64_t, 17)
LUM_BINARY_KIND(TLumBinaryAnsiString, QString, 18)
LUM_BINARY_KIND(TLumBinaryWideString, QString, 19)
LUM_BINARY_KIND(TLumBinaryShortString, QString, 20)

#undef LUM_BINARY_KIND

// Fixed point with four decimals, held as the value times 10000.
class TLumBinaryCurrency : public TLumBinaryValueAttribute<std::int64_t>
{
    MX_DECLARE_CLASS()
public:
    using TLumBinaryValueAttribute<std::int64_t>::TLumBinaryValueAttribute;
    int BaseTypeId() const override { return 3; }
    // Rounded to four decimals; beyond the range of the type it saturates.
    void SetCurrency(Extended value);
    Extended GetCurrency() const { return static_cast<Extended>(FValue) / 10000; }
    void SaveValue(TLumByteWriter& w) override;
    void LoadValue(TLumByteReader& r) override;
    void SetValueAsWideString(const QString& text) override;
    QString GetValueAsWideString() const override;
};

// One 8-bit character (Windows-1252).
class TLumBinaryChar : public TLumBinaryValueAttribute<std::uint8_t>
{
    MX_DECLARE_CLASS()
public:
    using TLumBinaryValueAttribute<std::uint8_t>::TLumBinaryValueAttribute;
    int BaseTypeId() const override { return 12; }
    // A character outside the code page is stored as '?'.
    void SetChar(QChar c);
    QChar GetChar() const;
    void SaveValue(TLumByteWriter& w) override;
    void LoadValue(TLumByteReader& r) override;
    void SetValueAsWideString(const QString& text) override;
    QString GetValueAsWideString() const override;
    static TLumBinaryChar* AddToTag(TLumBinaryTag& tag, const QString& name, QChar value,
                                    bool keepExisting = false);
};

// XML text; read from streams of other writers, never written by this one.
class TLumBinaryXMLData : public TLumBinaryWideString
{
    MX_DECLARE_CLASS()
public:
    using TLumBinaryWideString::TLumBinaryWideString;
};

// ---------------------------------------------------------------- blob family

class TLumBinaryBlob : public TLumBinaryAttribute
{
    MX_DECLARE_CLASS()
public:
    using TLumBinaryAttribute::TLumBinaryAttribute;
    int BaseTypeId() const override { return 1; }
    void SaveValue(TLumByteWriter& w) override;
    void LoadValue(TLumByteReader& r) override;
    void SetValueAsWideString(const QString& text) override;
    QString GetValueAsWideString() const override;

    virtual char* GetPointerForLoading(std::uint64_t size);
    virtual const char* GetPointerForSaving() const { return FMemoryStream.constData(); }
    virtual void BeforeLoading() {}
    virtual void AfterLoading() {}
    virtual void BeforeSaving() {}
    virtual void AfterSaving() {}
    virtual std::int32_t GetBinarySize() const { return static_cast<std::int32_t>(FMemoryStream.size()); }
    // Copies the bytes when capacity suffices and gives their count; minus the
    // size (nothing copied) otherwise.
    std::int32_t GetAsBinary(void* target, std::int32_t capacity);
    void SetAsBinary(const void* source, std::int32_t count);
    const QByteArray& Bytes() const { return FMemoryStream; }

protected:
    void AssignValue(const TLumBinaryAttribute& source) override;
    QByteArray FMemoryStream;
};

// Picture kinds of the platform that wrote a stream. Their payloads are that
// platform's own picture formats, which this program never interprets: they
// are kept as opaque bytes so a document round-trips unchanged.
class TLumBinaryGraphic : public TLumBinaryBlob
{
    MX_DECLARE_CLASS()
public:
    using TLumBinaryBlob::TLumBinaryBlob;
};

#define LUM_OPAQUE_KIND(Cls, Base)                                                                           \
    class Cls : public Base                                                                                  \
    {                                                                                                        \
        MX_DECLARE_CLASS()                                                                                   \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
    };

LUM_OPAQUE_KIND(TLumBinaryBitmap, TLumBinaryGraphic)
LUM_OPAQUE_KIND(TLumBinaryIcon, TLumBinaryGraphic)
LUM_OPAQUE_KIND(TLumBinaryMetafile, TLumBinaryGraphic)
LUM_OPAQUE_KIND(TLumBinaryJPEG, TLumBinaryGraphic)
LUM_OPAQUE_KIND(TLumBinaryPicture, TLumBinaryBlob)
// One byte: a keyboard shift state.
LUM_OPAQUE_KIND(TLumBinaryTShiftState, TLumBinaryBlob)

#undef LUM_OPAQUE_KIND
