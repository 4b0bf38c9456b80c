#include "foundation/stream/LumBinaryStreamData.h"

#include <QBuffer>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// Header text, version 1 and two empty application texts.
const QByteArray cHeader =
    Hex("14") + QByteArray("TLumBinaryStreamData") + Hex("0100") + Hex("00") + Hex("00");

QByteArray OneAttributeStream(const QByteArray& attribute)
{
    return cHeader + Hex("00") + Hex("01000000") + attribute + Hex("00000000");
}

// A kind the way another library adds one: a blob descendant registered by name.
class TTestPacket : public TLumBinaryBlob
{
    MX_DECLARE_CLASS()
public:
    using TLumBinaryBlob::TLumBinaryBlob;
};
MX_DEFINE_CREATABLE_CLASS(TTestPacket, "TTestPacket", TLumBinaryBlob)

// Derived but never registered.
class TUnregisteredText : public TLumBinaryAnsiString
{
    MX_DECLARE_CLASS()
public:
    using TLumBinaryAnsiString::TLumBinaryAnsiString;
};
MX_DEFINE_CREATABLE_CLASS(TUnregisteredText, "TUnregisteredText", TLumBinaryAnsiString)

TEST(LumBinaryStream, EmptyTreeIs34Bytes)
{
    TLumBinaryStreamData s;
    const QByteArray bytes = s.SaveToBytes();
    EXPECT_EQ(bytes, cHeader + Hex("00"
                                   "00000000"
                                   "00000000"));
    EXPECT_EQ(bytes.size(), 34);
}

struct TKindCase
{
    const char* label;
    std::function<void(TLumBinaryTag&)> make;
    const char* hex; // the attribute as stored, name "v"
    std::function<void(const TLumBinaryAttribute&)> check;
};

template <class K> std::function<void(const TLumBinaryAttribute&)> ValueIs(typename K::TValue expected)
{
    return [expected](const TLumBinaryAttribute& a) {
        const auto* k = dynamic_cast<const K*>(&a);
        ASSERT_NE(k, nullptr);
        EXPECT_FALSE(a.IsNull());
        EXPECT_EQ(k->GetValue(), expected);
    };
}

TEST(LumBinaryStream, GoldenBytesOfEveryKind)
{
    // clang-format off
    const TKindCase cases[] = {
        {"blob",
         [](TLumBinaryTag& t) {
             static_cast<TLumBinaryBlob*>(t.AddAttribute(TLumBinaryBlob::StaticClassInfo(), "v", false))
                 ->SetAsBinary("\x01\x02\x03", 3);
         },
         "01" "0176" "00" "0300000000000000" "010203",
         [](const TLumBinaryAttribute& a) {
             EXPECT_EQ(dynamic_cast<const TLumBinaryBlob&>(a).Bytes(), Hex("010203"));
         }},
        {"boolean", [](TLumBinaryTag& t) { TLumBinaryBoolean::AddToTag(t, "v", true); }, "02" "0176" "00" "01",
         ValueIs<TLumBinaryBoolean>(true)},
        {"currency",
         [](TLumBinaryTag& t) {
             static_cast<TLumBinaryCurrency*>(t.AddAttribute(TLumBinaryCurrency::StaticClassInfo(), "v", false))
                 ->SetCurrency(1.2345L);
         },
         "03" "0176" "00" "3930000000000000", ValueIs<TLumBinaryCurrency>(12345)},
        {"datetime", [](TLumBinaryTag& t) { TLumBinaryDateTime::AddToTag(t, "v", 2.25); },
         "04" "0176" "00" "0000000000000240", ValueIs<TLumBinaryDateTime>(2.25)},
        {"real48", [](TLumBinaryTag& t) { TLumBinaryReal48::AddToTag(t, "v", 1.5); },
         "05" "0176" "00" "00000000000000C0FF3F", ValueIs<TLumBinaryReal48>(1.5)},
        {"single", [](TLumBinaryTag& t) { TLumBinarySingle::AddToTag(t, "v", 1.5f); },
         "06" "0176" "00" "00000000000000C0FF3F", ValueIs<TLumBinarySingle>(1.5f)},
        {"double", [](TLumBinaryTag& t) { TLumBinaryDouble::AddToTag(t, "v", 1.5); },
         "07" "0176" "00" "00000000000000C0FF3F", ValueIs<TLumBinaryDouble>(1.5)},
        {"extended", [](TLumBinaryTag& t) { TLumBinaryExtended::AddToTag(t, "v", -2.0L); },
         "08" "0176" "00" "000000000000008000C0", ValueIs<TLumBinaryExtended>(-2.0L)},
        {"comp", [](TLumBinaryTag& t) { TLumBinaryComp::AddToTag(t, "v", 3); },
         "09" "0176" "00" "00000000000000C00040", ValueIs<TLumBinaryComp>(3)},
        {"byte", [](TLumBinaryTag& t) { TLumBinaryByte::AddToTag(t, "v", 200); }, "0A" "0176" "00" "C8",
         ValueIs<TLumBinaryByte>(200)},
        {"shortint", [](TLumBinaryTag& t) { TLumBinaryShortint::AddToTag(t, "v", -2); }, "0B" "0176" "00" "FE",
         ValueIs<TLumBinaryShortint>(-2)},
        {"char", [](TLumBinaryTag& t) { TLumBinaryChar::AddToTag(t, "v", QChar(0x20AC)); }, "0C" "0176" "00" "80",
         ValueIs<TLumBinaryChar>(0x80)},
        {"word", [](TLumBinaryTag& t) { TLumBinaryWord::AddToTag(t, "v", 0x1234); }, "0D" "0176" "00" "3412",
         ValueIs<TLumBinaryWord>(0x1234)},
        {"smallint", [](TLumBinaryTag& t) { TLumBinarySmallint::AddToTag(t, "v", -2); }, "0E" "0176" "00" "FEFF",
         ValueIs<TLumBinarySmallint>(-2)},
        {"longword", [](TLumBinaryTag& t) { TLumBinaryLongword::AddToTag(t, "v", 0xDEADBEEF); },
         "0F" "0176" "00" "EFBEADDE", ValueIs<TLumBinaryLongword>(0xDEADBEEF)},
        {"longint", [](TLumBinaryTag& t) { TLumBinaryLongint::AddToTag(t, "v", -2); }, "10" "0176" "00" "FEFFFFFF",
         ValueIs<TLumBinaryLongint>(-2)},
        {"int64", [](TLumBinaryTag& t) { TLumBinaryInt64::AddToTag(t, "v", -2); },
         "11" "0176" "00" "FEFFFFFFFFFFFFFF", ValueIs<TLumBinaryInt64>(-2)},
        {"ansistring", [](TLumBinaryTag& t) { TLumBinaryAnsiString::AddToTag(t, "v", QStringLiteral("\u00C4\u20AC")); },
         "12" "0176" "00" "02000000C480", ValueIs<TLumBinaryAnsiString>(QStringLiteral("\u00C4\u20AC"))},
        {"widestring", [](TLumBinaryTag& t) { TLumBinaryWideString::AddToTag(t, "v", QStringLiteral("\u0394")); },
         "13" "0176" "00" "010000009403", ValueIs<TLumBinaryWideString>(QStringLiteral("\u0394"))},
        {"empty widestring", [](TLumBinaryTag& t) { TLumBinaryWideString::AddToTag(t, "v", QString()); },
         "13" "0176" "00" "00000000", ValueIs<TLumBinaryWideString>(QString())},
        {"shortstring", [](TLumBinaryTag& t) { TLumBinaryShortString::AddToTag(t, "v", "ab"); },
         "14" "0176" "00" "026162", ValueIs<TLumBinaryShortString>("ab")},
        {"null", [](TLumBinaryTag& t) { t.AddAttribute(TLumBinaryDouble::StaticClassInfo(), "v", false); },
         "07" "0176" "01", [](const TLumBinaryAttribute& a) { EXPECT_TRUE(a.IsNull()); }},
        {"class-named picture kind",
         [](TLumBinaryTag& t) {
             static_cast<TLumBinaryBlob*>(t.AddAttribute(TLumBinaryBitmap::StaticClassInfo(), "v", false))
                 ->SetAsBinary("\x09", 1);
         },
         "00" "01" "10" "544C756D42696E6172794269746D6170" "0176" "00" "0100000000000000" "09",
         [](const TLumBinaryAttribute& a) {
             ASSERT_NE(dynamic_cast<const TLumBinaryBitmap*>(&a), nullptr);
             EXPECT_EQ(dynamic_cast<const TLumBinaryBlob&>(a).Bytes(), Hex("09"));
         }},
    };
    // clang-format on
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.label);
        TLumBinaryStreamData s;
        c.make(s);
        const QByteArray expected = OneAttributeStream(Hex(c.hex));
        EXPECT_EQ(s.SaveToBytes().toHex(), expected.toHex());
        TLumBinaryStreamData back;
        ASSERT_EQ(back.LoadFromStream(QByteArrayView(expected)), TLumBinaryLoadResult::blrOK);
        ASSERT_EQ(back.Attributes().Count(), 1);
        EXPECT_EQ(back.Attributes().Items(0)->ItemName(), QStringLiteral("v"));
        c.check(*back.Attributes().Items(0));
    }
}

TEST(LumBinaryStream, GoldenBytesOfATreeWithChildren)
{
    TLumBinaryStreamData s;
    s.SetApplicationName("App");
    s.SetApplicationVersion("1");
    s.SetTagName("R");
    TLumBinaryBoolean::AddToTag(s, "ok", true);
    TLumBinaryTag* a = s.AddTag("A");
    a->AddTag("B");
    s.AddTag("C");
    const QByteArray expected = Hex("14") + QByteArray("TLumBinaryStreamData") + Hex("0100") + Hex("03") +
                                QByteArray("App") + Hex("0131") +
                                Hex("0152"
                                    "01000000"
                                    "02"
                                    "026F6B"
                                    "00"
                                    "01") +
                                Hex("02000000") +
                                Hex("0141"
                                    "00000000"
                                    "01000000"
                                    "0142"
                                    "00000000"
                                    "00000000") +
                                Hex("0143"
                                    "00000000"
                                    "00000000");
    EXPECT_EQ(s.SaveToBytes().toHex(), expected.toHex());

    TLumBinaryStreamData back;
    QBuffer buffer;
    buffer.setData(expected + "tail");
    buffer.open(QIODevice::ReadOnly);
    ASSERT_EQ(back.LoadFromStream(buffer), TLumBinaryLoadResult::blrOK);
    EXPECT_EQ(buffer.pos(), expected.size());
    EXPECT_EQ(back.ApplicationName(), QStringLiteral("App"));
    EXPECT_EQ(back.ApplicationVersion(), QStringLiteral("1"));
    EXPECT_EQ(back.TagName(), QStringLiteral("R"));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.TagByPath("A.B")->TagName(), QStringLiteral("B"));
    EXPECT_EQ(back.GetTags(1)->TagName(), QStringLiteral("C"));
    EXPECT_EQ(back.SaveToBytes(), expected);
}

TEST(LumBinaryStream, FailedReadsLeaveTheTreeAsItWas)
{
    TLumBinaryStreamData good;
    good.SetTagName("R");
    TLumBinaryExtended::AddToTag(good, "p", 4.5L);
    TLumBinaryAnsiString::AddToTag(*good.AddTag("Child"), "t", "text");
    const QByteArray bytes = good.SaveToBytes();

    TLumBinaryStreamData target;
    target.SetTagName("Keep");
    TLumBinaryLongint::AddToTag(target, "k", 7);
    auto unchanged = [&] {
        EXPECT_EQ(target.TagName(), QStringLiteral("Keep"));
        EXPECT_EQ(target.AttributeAsInteger("k", 0), 7);
        EXPECT_EQ(target.Count(), 0);
    };

    QByteArray otherHeader = bytes;
    otherHeader[1] = 'X';
    EXPECT_EQ(target.LoadFromStream(QByteArrayView(otherHeader)), TLumBinaryLoadResult::blrErrFormat);
    QByteArray version2 = bytes;
    version2[21] = 2;
    EXPECT_EQ(target.LoadFromStream(QByteArrayView(version2)), TLumBinaryLoadResult::blrErrVersion);
    unchanged();

    // Cut anywhere: inside the header text a format error, later corrupt.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const TLumBinaryLoadResult r = target.LoadFromStream(QByteArrayView(bytes.constData(), n));
        EXPECT_EQ(r, n < 21 ? TLumBinaryLoadResult::blrErrFormat : TLumBinaryLoadResult::blrErrCorrupt) << n;
    }
    unchanged();
    ASSERT_EQ(target.LoadFromStream(QByteArrayView(bytes)), TLumBinaryLoadResult::blrOK);
    EXPECT_EQ(target.SaveToBytes(), bytes);
}

TEST(LumBinaryStream, DamagedStreamsAreRefused)
{
    const QByteArray attr = Hex("10"
                                "0176"
                                "00"
                                "05000000");
    const struct
    {
        const char* label;
        QByteArray stream;
    } cases[] = {
        {"type byte beyond the kinds", OneAttributeStream(Hex("16"
                                                              "0176"
                                                              "00"
                                                              "00"))},
        {"unknown class with invalid base id", OneAttributeStream(Hex("00"
                                                                      "00"
                                                                      "03585858"
                                                                      "0176"
                                                                      "00"))},
        {"attribute count beyond the bytes left", cHeader +
                                                      Hex("00"
                                                          "FFFFFFFF") +
                                                      attr + Hex("00000000")},
        {"child count beyond the bytes left", cHeader + Hex("00"
                                                            "00000000"
                                                            "FFFFFF7F")},
        {"blob size beyond the bytes left", OneAttributeStream(Hex("01"
                                                                   "0176"
                                                                   "00"
                                                                   "FFFFFFFFFFFFFFFF"
                                                                   "00"))},
        {"text length beyond the bytes left", OneAttributeStream(Hex("12"
                                                                     "0176"
                                                                     "00"
                                                                     "FFFFFFFF"
                                                                     "41"))},
        {"wide text length beyond the bytes left", OneAttributeStream(Hex("13"
                                                                          "0176"
                                                                          "00"
                                                                          "FFFFFF7F"
                                                                          "4100"))},
    };
    for (const auto& c : cases) {
        TLumBinaryStreamData s;
        EXPECT_EQ(s.LoadFromStream(QByteArrayView(c.stream)), TLumBinaryLoadResult::blrErrCorrupt) << c.label;
    }

    // More tags and attributes than any document holds: refused before the
    // tree grows without bound.
    QByteArray oneTag = Hex("00"
                            "19000000");
    for (char c = 'a'; c < 'a' + 25; ++c) oneTag += Hex("0201") + QByteArray(1, c) + Hex("01");
    oneTag += Hex("00000000");
    const int tags = static_cast<int>(TLumBinaryStreamData::cMaxNodes / 26 + 1);
    QByteArray count(4, '\0');
    std::memcpy(count.data(), &tags, 4);
    const QByteArray crowd = cHeader +
                             Hex("00"
                                 "00000000") +
                             count + oneTag.repeated(tags);
    TLumBinaryStreamData big;
    EXPECT_EQ(big.LoadFromStream(QByteArrayView(crowd)), TLumBinaryLoadResult::blrErrCorrupt);

    // Nesting deeper than any document is refused, without exhausting the stack.
    QByteArray deep = cHeader;
    for (int i = 0; i < 100000; ++i)
        deep += Hex("00"
                    "00000000"
                    "01000000");
    deep += Hex("00"
                "00000000"
                "00000000");
    TLumBinaryStreamData s;
    EXPECT_EQ(s.LoadFromStream(QByteArrayView(deep)), TLumBinaryLoadResult::blrErrCorrupt);
}

TEST(LumBinaryStream, RandomDamageNeverBreaksTheReader)
{
    TLumBinaryStreamData good;
    TLumBinaryAnsiString::AddToTag(good, "a", "some text");
    TLumBinaryWideString::AddToTag(good, "w", "wide");
    static_cast<TLumBinaryBlob*>(good.AddAttribute(TLumBinaryBlob::StaticClassInfo(), "b", false))
        ->SetAsBinary("\x01\x02\x03\x04", 4);
    TLumBinaryTag* c = good.AddTag("C");
    TLumBinaryDouble::AddToTag(*c, "d", 2.0);
    c->AddTag("D")->AddTag("E");
    const QByteArray bytes = good.SaveToBytes();
    std::mt19937 rng(1234);
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = bytes;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int f = 0; f < flips; ++f)
            damaged[static_cast<qsizetype>(rng() % static_cast<unsigned>(damaged.size()))] =
                static_cast<char>(rng() & 0xFF);
        TLumBinaryStreamData s;
        const TLumBinaryLoadResult r = s.LoadFromStream(QByteArrayView(damaged));
        if (r == TLumBinaryLoadResult::blrOK) s.SaveToBytes(); // whatever was read can be written again
    }
}

TEST(LumBinaryStream, NamesAndKindsOfForeignStreams)
{
    // Two attributes of one name: the second keeps its generated name.
    const QByteArray twice = cHeader +
                             Hex("00"
                                 "02000000") +
                             Hex("10"
                                 "0178"
                                 "00"
                                 "01000000") +
                             Hex("10"
                                 "0178"
                                 "00"
                                 "02000000") +
                             Hex("00000000");
    TLumBinaryStreamData s;
    ASSERT_EQ(s.LoadFromStream(QByteArrayView(twice)), TLumBinaryLoadResult::blrOK);
    EXPECT_EQ(s.Attributes().Items(0)->ItemName(), QStringLiteral("x"));
    EXPECT_EQ(s.Attributes().Items(1)->ItemName(), QStringLiteral("_"));
    EXPECT_EQ(s.AttributeAsInteger("_", 0), 2);

    // Many attributes of one taken name, as a damaged file may hold them:
    // each gets the next generated name, in linear time.
    QByteArray many = cHeader + Hex("00");
    const int n = 50000;
    QByteArray count(4, '\0');
    std::memcpy(count.data(), &n, 4);
    many += count;
    for (int i = 0; i < n; ++i)
        many += Hex("02"
                    "0178"
                    "01");
    many += Hex("00000000");
    ASSERT_EQ(s.LoadFromStream(QByteArrayView(many)), TLumBinaryLoadResult::blrOK);
    ASSERT_EQ(s.Attributes().Count(), n);
    EXPECT_EQ(s.Attributes().Items(1)->ItemName(), QStringLiteral("_"));
    EXPECT_EQ(s.Attributes().Items(n - 1)->ItemName(), QStringLiteral("_%1").arg(n - 1));

    // An unknown class name is read as its base kind.
    const QByteArray unknown = OneAttributeStream(Hex("00"
                                                      "12"
                                                      "0A") +
                                                  QByteArray("TOtherKind") +
                                                  Hex("0176"
                                                      "00"
                                                      "020000004142"));
    ASSERT_EQ(s.LoadFromStream(QByteArrayView(unknown)), TLumBinaryLoadResult::blrOK);
    EXPECT_EQ(s.Attributes().Items(0)->ClassName(), QStringLiteral("TLumBinaryAnsiString"));
    EXPECT_EQ(s.AttributeAsString("v", ""), QStringLiteral("AB"));
}

TEST(LumBinaryStream, XmlDataFromAnotherWriter)
{
    // Built by hand: type byte 21, the name "Xml", UTF-16 text.
    const QString xml = QStringLiteral("<a b=\"\u00E4\"/>");
    QByteArray value = Hex("15") + Hex("03") + QByteArray("Xml") + Hex("00");
    QByteArray len(4, '\0');
    len[0] = static_cast<char>(xml.size());
    value += len;
    for (QChar ch : xml) {
        value += static_cast<char>(ch.unicode() & 0xFF);
        value += static_cast<char>(ch.unicode() >> 8);
    }
    const QByteArray stream = OneAttributeStream(value);
    TLumBinaryStreamData s;
    ASSERT_EQ(s.LoadFromStream(QByteArrayView(stream)), TLumBinaryLoadResult::blrOK);
    TLumBinaryAttribute* a = s.AttributeByName("xml");
    ASSERT_NE(dynamic_cast<TLumBinaryXMLData*>(a), nullptr);
    EXPECT_EQ(a->BaseTypeId(), 19);
    EXPECT_EQ(TLumBinaryAttribute::BaseIdOf(TLumBinaryXMLData::StaticClassInfo()), 19);
    EXPECT_EQ(TLumBinaryAttribute::DataTypeOf(21), &TLumBinaryXMLData::StaticClassInfo());
    EXPECT_EQ(s.AttributeAsString("Xml", ""), xml);
    // Written back unchanged, so the document stays savable.
    EXPECT_EQ(s.SaveToBytes(), stream);
}

TEST(LumBinaryStream, KindsRegisteredByNameRoundTrip)
{
    TLumBinaryStreamData s;
    static_cast<TLumBinaryBlob*>(s.AddAttribute(TTestPacket::StaticClassInfo(), "pk", false))
        ->SetAsBinary("ab", 2);
    try {
        s.SaveToBytes();
        FAIL() << "an unregistered kind must not be written";
    } catch (const EMxException& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Die Klasse \"TTestPacket\" muss mit "
                                 "TLumBinaryAttribute.RegisterBinaryDataType registriert werden."));
    }
    // Read before its library registered it: kept as a plain blob.
    const QByteArray stream = OneAttributeStream(Hex("00"
                                                     "01"
                                                     "0B") +
                                                 QByteArray("TTestPacket") +
                                                 Hex("02706B"
                                                     "00"
                                                     "0200000000000000"
                                                     "6162"));
    TLumBinaryStreamData before;
    ASSERT_EQ(before.LoadFromStream(QByteArrayView(stream)), TLumBinaryLoadResult::blrOK);
    EXPECT_EQ(before.Attributes().Items(0)->ClassName(), QStringLiteral("TLumBinaryBlob"));

    TLumBinaryAttribute::RegisterBinaryDataType(TTestPacket::StaticClassInfo());
    EXPECT_EQ(TLumBinaryAttribute::DataTypeOfClassName("TTestPacket"), &TTestPacket::StaticClassInfo());
    EXPECT_EQ(TLumBinaryAttribute::DataTypeOfClassName("ttestpacket"), nullptr);
    EXPECT_EQ(s.SaveToBytes(), stream);
    TLumBinaryStreamData back;
    ASSERT_EQ(back.LoadFromStream(QByteArrayView(stream)), TLumBinaryLoadResult::blrOK);
    EXPECT_NE(dynamic_cast<TTestPacket*>(back.Attributes().Items(0)), nullptr);

    EXPECT_THROW(TLumBinaryAttribute::RegisterBinaryDataType(TLumBinaryTag::StaticClassInfo()), EMxInternal);
    TLumBinaryStreamData u;
    u.AddAttribute(TUnregisteredText::StaticClassInfo(), "u", false);
    EXPECT_THROW(u.SaveToBytes(), EMxException);
}

TEST(LumBinaryStream, FloatKindsConvertToTheirWidth)
{
    // 1/3 as extended, read into each float kind.
    TLumBinaryStreamData src;
    TLumBinaryExtended::AddToTag(src, "v", 1.0L / 3);
    QByteArray bytes = src.SaveToBytes();
    const qsizetype typeAt = cHeader.size() + 5;
    const struct
    {
        char type;
        std::function<void(const TLumBinaryTag&)> check;
    } cases[] = {
        {'\x06',
         [](const TLumBinaryTag& t) {
             EXPECT_EQ(dynamic_cast<TLumBinarySingle*>(t.AttributeByName("v"))->GetValue(), 1.0f / 3);
         }},
        {'\x07',
         [](const TLumBinaryTag& t) {
             EXPECT_EQ(dynamic_cast<TLumBinaryDouble*>(t.AttributeByName("v"))->GetValue(), 1.0 / 3);
         }},
        {'\x05',
         [](const TLumBinaryTag& t) {
             // 40 significant bits.
             const double v = dynamic_cast<TLumBinaryReal48*>(t.AttributeByName("v"))->GetValue();
             EXPECT_EQ(v, std::ldexp(std::nearbyint(std::ldexp(1.0L / 3, 41)), -41));
         }},
        {'\x09',
         [](const TLumBinaryTag& t) {
             EXPECT_EQ(dynamic_cast<TLumBinaryComp*>(t.AttributeByName("v"))->GetValue(), 0);
         }},
    };
    for (const auto& c : cases) {
        bytes[typeAt] = c.type;
        TLumBinaryStreamData s;
        ASSERT_EQ(s.LoadFromStream(QByteArrayView(bytes)), TLumBinaryLoadResult::blrOK);
        c.check(s);
    }
    // Beyond the range of a double: infinity, not undefined behaviour.
    TLumBinaryExtended::AddToTag(src, "v", 1e4000L);
    bytes = src.SaveToBytes();
    bytes[typeAt] = '\x07';
    TLumBinaryStreamData s;
    ASSERT_EQ(s.LoadFromStream(QByteArrayView(bytes)), TLumBinaryLoadResult::blrOK);
    EXPECT_TRUE(std::isinf(dynamic_cast<TLumBinaryDouble*>(s.AttributeByName("v"))->GetValue()));
}

// A root tag whose attributes alternate a name taken before (refused, so the
// attribute keeps a generated name) with a new name each time.
QByteArray AlternatingNamesStream(int pairs)
{
    QByteArray attributes;
    auto boolean = [&attributes](const QByteArray& name) {
        attributes += '\x02';
        attributes += char(name.size());
        attributes += name;
        attributes += QByteArray("\x00\x01", 2);
    };
    boolean("a");
    for (int i = 0; i < pairs; ++i) {
        boolean("a");
        boolean("n" + QByteArray::number(i));
    }
    QByteArray count(4, '\0');
    const quint32 n = 1 + 2 * quint32(pairs);
    for (int b = 0; b < 4; ++b) count[b] = char((n >> (8 * b)) & 0xFF);
    return cHeader + Hex("00") + count + attributes + Hex("00000000");
}

TEST(LumBinaryStream, RefusedNamesKeepGeneratedNamesInOrder)
{
    TLumBinaryStreamData s;
    ASSERT_EQ(s.LoadFromStream(QByteArrayView(AlternatingNamesStream(3))), TLumBinaryLoadResult::blrOK);
    const QStringList expected = {"a", "_", "n0", "_2", "n1", "_3", "n2"};
    ASSERT_EQ(s.Attributes().Count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(s.Attributes().Items(i)->ItemName(), expected[i]) << i;
}

TEST(LumBinaryStream, AlternatingRefusedNamesReadInLinearTime)
{
    // About a megabyte of attributes; naming that rescans the generated names
    // for every attribute would take hours here.
    const QByteArray bytes = AlternatingNamesStream(70000);
    ASSERT_GT(bytes.size(), 1000000);
    TLumBinaryStreamData s;
    ASSERT_EQ(s.LoadFromStream(QByteArrayView(bytes)), TLumBinaryLoadResult::blrOK);
    ASSERT_EQ(s.Attributes().Count(), 140001);
    EXPECT_EQ(s.Attributes().Items(1)->ItemName(), "_");
    EXPECT_EQ(s.Attributes().Items(139999)->ItemName(), "_70000");
    EXPECT_EQ(s.Attributes().Items(140000)->ItemName(), "n69999");
}

TEST(LumBinaryStream, Real48HoldsWhatItWritesAndKeepsTheSign)
{
    struct Case
    {
        double set;
        double held; // the nearest 48-bit real: 40 significant bits
        bool negative;
    } cases[] = {
        {0.1, 879609302221.0 / 8796093022208.0, false}, // round(0.8 * 2^40) / 2^43 = 0.1000000000000227
        {-2.5, -2.5, true},
        {-1e-300, 0.0, true}, // below the smallest 48-bit real
        {1e-300, 0.0, false},
        {-0.0, 0.0, true},
    };
    for (const Case& c : cases) {
        TLumBinaryStreamData src;
        TLumBinaryReal48* a = TLumBinaryReal48::AddToTag(src, "v", c.set);
        EXPECT_EQ(a->GetValue(), c.held) << c.set;
        EXPECT_EQ(std::signbit(a->GetValue()), c.negative) << c.set;
        TLumBinaryStreamData back;
        ASSERT_EQ(back.LoadFromStream(QByteArrayView(src.SaveToBytes())), TLumBinaryLoadResult::blrOK);
        const double v = dynamic_cast<TLumBinaryReal48*>(back.AttributeByName("v"))->GetValue();
        EXPECT_EQ(v, c.held) << c.set;
        EXPECT_EQ(std::signbit(v), c.negative) << c.set;
    }
}

} // namespace
