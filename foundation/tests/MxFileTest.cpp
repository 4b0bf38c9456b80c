#include "foundation/stream/UMxFile.h"

#include "foundation/process/TypUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// ---- an independent reader of the file: zlib's raw inflate and a tag walk
// written from the byte layout alone, sharing no code with the program.

QByteArray Inflate(const QByteArray& in)
{
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    QByteArray out(1 << 22, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    out.truncate(static_cast<qsizetype>(z.total_out));
    inflateEnd(&z);
    return out;
}

QByteArray Deflate(const QByteArray& in)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(in.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.truncate(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

struct DAttr
{
    int type = 0;
    QString name;
    bool null = false;
    QByteArray value;
};

struct DTag
{
    QString name;
    std::vector<DAttr> attrs;
    std::vector<DTag> children;
};

struct DReader
{
    const QByteArray& b;
    qsizetype pos = 0;
    QByteArray Take(qsizetype n)
    {
        if (pos + n > b.size()) throw std::runtime_error("short");
        QByteArray r = b.mid(pos, n);
        pos += n;
        return r;
    }
    quint64 Uint(int n)
    {
        const QByteArray r = Take(n);
        quint64 v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(r[i]);
        return v;
    }
    QString Short() { return QString::fromLatin1(Take(static_cast<qsizetype>(Uint(1)))); }
    QByteArray Value(int type)
    {
        switch (type) {
        case 1:
            return Take(static_cast<qsizetype>(Uint(8)));
        case 2:
        case 10:
        case 11:
        case 12:
            return Take(1);
        case 13:
        case 14:
            return Take(2);
        case 15:
        case 16:
            return Take(4);
        case 3:
        case 4:
        case 17:
            return Take(8);
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            return Take(10);
        case 18:
            return Take(static_cast<qsizetype>(Uint(4)));
        case 19:
        case 21:
            return Take(2 * static_cast<qsizetype>(Uint(4)));
        case 20:
            return Take(static_cast<qsizetype>(Uint(1)));
        }
        throw std::runtime_error("type");
    }
    DTag Tag()
    {
        DTag t;
        t.name = Short();
        for (quint64 n = Uint(4); n > 0; --n) {
            DAttr a;
            a.type = static_cast<int>(Uint(1));
            if (a.type == 0) {
                a.type = static_cast<int>(Uint(1));
                Short();
            }
            a.name = Short();
            a.null = Uint(1) != 0;
            if (!a.null) a.value = Value(a.type);
            t.attrs.push_back(a);
        }
        for (quint64 n = Uint(4); n > 0; --n) t.children.push_back(Tag());
        return t;
    }
};

DTag DecodeFile(const QByteArray& file, QString* appName = nullptr)
{
    EXPECT_EQ(file.left(13), QByteArray("DEVAVUbyQUILL"));
    EXPECT_EQ(file.mid(13, 4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(file.mid(17, 4), QByteArray::fromHex("01000000"));
    const QByteArray body = Inflate(file.mid(21));
    DReader r{body};
    EXPECT_EQ(r.Short(), QStringLiteral("TLumBinaryStreamData"));
    EXPECT_EQ(r.Uint(2), 1u);
    const QString name = r.Short();
    if (appName) *appName = name;
    r.Short();
    DTag root = r.Tag();
    EXPECT_EQ(r.pos, body.size());
    return root;
}

void ExpectSameTree(const DTag& d, TLumBinaryTag& t)
{
    SCOPED_TRACE(t.TagName().toStdString());
    EXPECT_EQ(d.name, t.TagName());
    ASSERT_EQ(static_cast<int>(d.attrs.size()), t.Attributes().Count());
    for (std::size_t i = 0; i < d.attrs.size(); ++i) {
        const DAttr& da = d.attrs[i];
        TLumBinaryAttribute* a = t.Attributes().Items(static_cast<int>(i));
        EXPECT_EQ(da.name, a->ItemName());
        EXPECT_EQ(da.type, a->BaseTypeId());
        EXPECT_EQ(da.null, a->IsNull());
        if (da.null) continue;
        if (da.type == 8) {
            Extended v = 0;
            std::memcpy(&v, da.value.data(), 10);
            EXPECT_EQ(v, static_cast<TLumBinaryExtended*>(a)->GetValue());
        } else if (da.type == 16) {
            qint32 v = 0;
            std::memcpy(&v, da.value.data(), 4);
            EXPECT_EQ(v, static_cast<TLumBinaryLongint*>(a)->GetValue());
        } else if (da.type == 18) {
            EXPECT_EQ(QString::fromLatin1(da.value), static_cast<TLumBinaryAnsiString*>(a)->GetValue());
        } else if (da.type == 2) {
            EXPECT_EQ(da.value[0] != 0, static_cast<TLumBinaryBoolean*>(a)->GetValue());
        }
    }
    ASSERT_EQ(static_cast<int>(d.children.size()), t.Count());
    for (std::size_t i = 0; i < d.children.size(); ++i)
        ExpectSameTree(d.children[i], *t.GetTags(static_cast<int>(i)));
}

bool TreeIsEmpty(TMxFile& f)
{
    return f.StreamData().Count() == 0 && f.StreamData().Attributes().Count() == 0;
}

// A document body written by hand for the given flags: "Infos" with the save
// counter 5, an item "P" with Pressure 2.5; in the reference mode both names
// are stored as indexes of the "Attributes" tag.
QByteArray HandMadeFile(std::uint32_t flags)
{
    const bool refs = flags & TMxFile::flAttrRefs;
    TLumBinaryStreamData s;
    s.SetTagName("MxFile");
    TLumBinaryLongint::AddToTag(*s.AddTag("Infos"), refs ? "0" : "SaveCounter", 5);
    if (refs) {
        TLumBinaryTag* names = s.AddTag("Attributes");
        TLumBinaryLongint::AddToTag(*names, "SaveCounter", 0);
        TLumBinaryLongint::AddToTag(*names, "Pressure", 1);
    }
    TLumBinaryTag* p = s.TagByPath("Calculations.Calculation.Items.P", QLatin1Char('.'), true, true);
    TLumBinaryExtended::AddToTag(*p, refs ? "1" : "Pressure", 2.5L);
    const QByteArray body = s.SaveToBytes();
    QByteArray file("DEVAVUbyQUILL");
    file += QByteArray::fromHex("01000000");
    for (int i = 0; i < 4; ++i) file += static_cast<char>((flags >> (8 * i)) & 0xFF);
    file += (flags & TMxFile::flCompressed) ? Deflate(body) : body;
    return file;
}

TEST(MxFile, NewFileSavedAtOnce)
{
    TMxFile f;
    ASSERT_EQ(f.StreamData().Count(), 1);
    EXPECT_EQ(f.StreamData().GetTags(0)->TagName(), QStringLiteral("Infos"));
    f.SetFileName("/tmp/x.mx7");
    const QByteArray file = f.SaveToBytes();
    QString appName;
    const DTag root = DecodeFile(file, &appName);
    EXPECT_EQ(appName, QStringLiteral("DEVAVU(ApplicationKind)"));
    EXPECT_EQ(root.name, QStringLiteral("MxFile"));
    ASSERT_EQ(root.children.size(), 1u);
    const DTag& infos = root.children[0];
    EXPECT_EQ(infos.name, QStringLiteral("Infos"));
    ASSERT_EQ(infos.attrs.size(), 4u);
    const int types[] = {18, 16, 18, 4};
    const char* names[] = {"MxVersion", "SaveCounter", "FileName", "SaveDate"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(infos.attrs[i].type, types[i]);
        EXPECT_EQ(infos.attrs[i].name, QString::fromLatin1(names[i]));
    }
    EXPECT_EQ(infos.attrs[0].value, QByteArray("7.0 [7.0.0.0]"));
    EXPECT_EQ(f.DEVAVUVersion(), QStringLiteral("7.0 [7.0.0.0]"));
    EXPECT_EQ(infos.attrs[1].value, QByteArray::fromHex("01000000"));
    EXPECT_EQ(infos.attrs[2].value, QByteArray("/tmp/x.mx7"));
    ExpectSameTree(root, f.StreamData());
}

TEST(MxFile, IndependentDecoderSeesTheWrittenTree)
{
    TMxFile f;
    TLumBinaryTag* items = f.ItemsTag();
    for (int i = 0; i < 20; ++i) {
        TLumBinaryTag* item = items->AddTag(QStringLiteral("Item%1").arg(i));
        f.AddExtendedAttr(item, "Value", i / 7.0L);
        f.AddLongIntAttr(item, "Unit", -i);
        f.AddAnsiStrAttr(item, "Text", QStringLiteral("Text %1").arg(i));
        f.AddBooleanAttr(item, "_ItemIsValid", true);
    }
    const QByteArray file = f.SaveToBytes();
    ExpectSameTree(DecodeFile(file), f.StreamData());

    TMxFile back;
    back.LoadFromBytes(file);
    ExpectSameTree(DecodeFile(file), back.StreamData());
    EXPECT_EQ(back.AttributeAsFloat(back.ParameterTag("ITEM3"), "value", 0), 3 / 7.0L);
}

TEST(MxFile, SaveCounterCountsSaves)
{
    TMxFile f;
    f.SaveToBytes();
    const QByteArray second = f.SaveToBytes();
    EXPECT_EQ(f.SaveCounter(), 2);
    TMxFile g;
    g.LoadFromBytes(second);
    EXPECT_EQ(g.SaveCounter(), 2);
    g.SaveToBytes();
    EXPECT_EQ(g.AttributeAsInteger(g.InfosTag(), "SaveCounter", 0), 3);
}

TEST(MxFile, EveryFlagCombinationReadsBack)
{
    for (std::uint32_t flags : {0u, 1u, 4u, 5u, 8u, 9u, 12u, 13u}) {
        SCOPED_TRACE(flags);
        TMxFile f;
        f.LoadFromBytes(HandMadeFile(flags));
        EXPECT_EQ(f.SaveCounter(), 5);
        EXPECT_EQ(f.AttributeAsFloat(f.ParameterTag("p"), "Pressure", 0), 2.5L);
        // The file's flags steered only its own load.
        EXPECT_EQ(f.CompressionMethod(), TECompressionMethod::cmPKZip);
        EXPECT_FALSE(f.WantAttrRefs());
        EXPECT_FALSE(f.WantAttrDefaults());
        // Saved again by this program: compressed, plain names.
        const QByteArray again = f.SaveToBytes();
        EXPECT_EQ(again.mid(17, 4), QByteArray::fromHex("01000000"));
        TMxFile g;
        g.LoadFromBytes(again);
        EXPECT_EQ(g.AttributeAsFloat(g.ParameterTag("P"), "Pressure", 0), 2.5L);
        EXPECT_EQ(g.SaveCounter(), 6);
    }
}

TEST(MxFile, DamagedFilesAreRefusedAndLeaveAnEmptyTree)
{
    TMxFile source;
    TLumBinaryExtended::AddToTag(*source.ItemsTag()->AddTag("A"), "v", 1.5L);
    const QByteArray good = source.SaveToBytes();
    const QByteArray body = Inflate(good.mid(21));
    const QByteArray header = good.left(21);

    // A valid deflate stream whose tag stream is damaged in the given way.
    auto withBody = [&](const QByteArray& b) { return header + Deflate(b); };
    QByteArray badType = body;
    const qsizetype typeAt = body.indexOf(QByteArray::fromHex("08") + QByteArray::fromHex("0176"));
    ASSERT_GT(typeAt, 0);
    badType[typeAt] = 0x2A;
    QByteArray hugeCount = body;
    // the root's attribute count follows the root's name "MxFile"
    const qsizetype countAt = body.indexOf(QByteArray("\x06MxFile", 7)) + 7;
    hugeCount[countAt + 3] = 0x7F;
    QByteArray version2 = body;
    version2[21] = 2;

    const struct
    {
        const char* label;
        QByteArray file;
    } cases[] = {
        {"wrong magic", QByteArray("DEVAVUbyQUILX") + good.mid(13)},
        {"file version 2", good.left(13) + QByteArray::fromHex("02000000") + good.mid(17)},
        {"header cut short", good.left(15)},
        {"compressed body cut short", good.left(good.size() - 4)},
        {"deflate stream that does not end", header + good.mid(21, (good.size() - 21) / 2)},
        {"garbage instead of deflate", header + QByteArray(64, '\xFF')},
        {"tag stream cut short", withBody(body.left(body.size() - 3))},
        {"tag stream of version 2", withBody(version2)},
        {"not a tag stream", withBody(QByteArray("hello"))},
        {"invalid type byte", withBody(badType)},
        {"count beyond the bytes left", withBody(hugeCount)},
        {"uncompressed body cut short",
         good.left(17) + QByteArray::fromHex("00000000") + body.left(body.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TMxFile f;
        f.SetWantAttrDefaults(true);
        TLumBinaryBoolean::AddToTag(*f.ItemsTag()->AddTag("Old"), "x", true);
        EXPECT_THROW(f.LoadFromBytes(c.file), EMxFileReadError);
        EXPECT_TRUE(TreeIsEmpty(f));
        EXPECT_TRUE(f.WantAttrDefaults());
        try {
            f.LoadFromBytes(c.file);
        } catch (const EMxFileReadError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("File Error!"));
            EXPECT_FALSE(e.Detail().isEmpty());
        }
    }
}

TEST(MxFile, InflatedSizeIsCapped)
{
    // A tiny file that would inflate far beyond any document.
    const QByteArray zeros(TMxFile::cMaxBodySize + 1024 * 1024, '\0');
    const QByteArray bomb =
        QByteArray("DEVAVUbyQUILL") + QByteArray::fromHex("0100000001000000") + Deflate(zeros);
    ASSERT_LT(bomb.size(), 200 * 1024);
    TMxFile f;
    EXPECT_THROW(f.LoadFromBytes(bomb), EMxFileReadError);
    EXPECT_TRUE(TreeIsEmpty(f));
}

TEST(MxFile, ReaderAsksForWhatTheFileHolds)
{
    // Records the largest read the loader asks of the device.
    class TRecording : public QBuffer
    {
    public:
        qint64 Largest = 0;

    protected:
        qint64 readData(char* data, qint64 maxSize) override
        {
            Largest = std::max(Largest, maxSize);
            return QBuffer::readData(data, maxSize);
        }
    };
    TMxFile f;
    f.AddLongIntAttr(f.ItemsTag()->AddTag("P"), "p", 7);
    const QByteArray bytes = f.SaveToBytes();
    TRecording device;
    device.setData(bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    TMxFile g;
    g.LoadFromStream(device);
    EXPECT_EQ(g.AttributeAsInteger(g.ParameterTag("P"), "p", 0), 7);
    EXPECT_LE(device.Largest, bytes.size());
}

TEST(MxFile, FilesOnDiskAndAtomicSaves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("doc.mx7");
    TMxFile f;
    f.AddExtendedAttr(f.ItemsTag()->AddTag("P"), "p", 3.5L);
    f.Save(path);
    EXPECT_TRUE(IsMx7File(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    // A save that fails half-way leaves the old file as it was.
    class TBroken : public TLumBinaryAnsiString
    {
    public:
        using TLumBinaryAnsiString::TLumBinaryAnsiString;
        static const TClassInfo& StaticClassInfo()
        {
            static const TClassInfo info(QStringLiteral("TBroken"), &TLumBinaryAnsiString::StaticClassInfo());
            return info;
        }
        const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    };
    auto broken = std::make_unique<TBroken>();
    f.ItemsTag()->Attributes().PlugOn(broken);
    EXPECT_THROW(f.Save(path), EMxFileWriteError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    file.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.mx7"});
    EXPECT_THROW(f.Save(dir.filePath("missing/doc.mx7")), EMxFileWriteError);

    TMxFile g;
    g.Load(path);
    EXPECT_EQ(g.FileName(), path);
    EXPECT_EQ(g.AttributeAsFloat(g.ParameterTag("p"), "p", 0), 3.5L);
    try {
        g.Load(dir.filePath("none.mx7"));
        FAIL();
    } catch (const EMxFileReadError&) {
        FAIL() << "an unopenable file is no read error";
    } catch (const EMxFileError&) {
    }

    const QString shortFile = dir.filePath("short");
    QFile s(shortFile);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("DEVAVUby");
    s.close();
    EXPECT_FALSE(IsMx7File(shortFile));
    EXPECT_FALSE(IsMx7File(dir.filePath("none")));
}

TEST(MxFile, DefaultsAndReferenceModes)
{
    TMxFile f;
    f.SetWantAttrDefaults(true);
    TLumBinaryTag* item = f.ItemsTag()->AddTag("P");
    f.AddLongIntAttr(item, "n", 4);
    EXPECT_EQ(f.AttributeAsInteger(item, "n", -1), 4);
    f.AddLongIntAttr(item, "n", 0);
    EXPECT_EQ(item->Attributes().Count(), 0);
    EXPECT_EQ(f.AttributeAsInteger(item, "n", -1), -1);
    const QByteArray withDefaults = f.SaveToBytes();
    EXPECT_EQ(withDefaults.mid(17, 4), QByteArray::fromHex("09000000"));

    TMxFile r;
    r.SetWantAttrRefs(true);
    TLumBinaryTag* p = r.ItemsTag()->AddTag("P");
    r.AddExtendedAttr(p, "Pressure", 2.0L);
    EXPECT_EQ(p->Attributes().Items(0)->ItemName(), QString::number(r.AttributeNames().indexOf("Pressure")));
    EXPECT_EQ(r.AttributeAsFloat(p, "PRESSURE", 0), 2.0L);
    const QByteArray refs = r.SaveToBytes();
    EXPECT_EQ(refs.mid(17, 4), QByteArray::fromHex("05000000"));
    TLumBinaryTag* names = r.AttrTag();
    const int index = r.AttributeNames().indexOf("Pressure");
    EXPECT_EQ(names->AttributeAsInteger("Pressure", -1), index);

    // The first name of a fresh table is reference 0.
    TMxFile first;
    first.SetWantAttrRefs(true);
    first.AddExtendedAttr(first.ItemsTag(), "Pressure", 1.0L);
    EXPECT_EQ(first.AttributeNames().value(0), QStringLiteral("Pressure"));
    EXPECT_EQ(first.ItemsTag()->Attributes().Items(0)->ItemName(), QStringLiteral("0"));

    // Read by an object in the reference mode, the names stay references.
    TMxFile rr;
    rr.SetWantAttrRefs(true);
    rr.LoadFromBytes(refs);
    EXPECT_EQ(rr.AttributeAsFloat(rr.ParameterTag("P"), "Pressure", 0), 2.0L);
    EXPECT_TRUE(rr.WantAttrRefs());
}

TEST(MxFile, FirstSaveInReferenceModeListsTheInfoNames)
{
    // The names the save itself adds ("Infos") must be in the saved table,
    // or the file's own save counter and version cannot be read back.
    TMxFile f;
    f.SetWantAttrRefs(true);
    const QByteArray file = f.SaveToBytes();
    EXPECT_EQ(f.AttrTag()->Attributes().Count(), f.AttributeNames().size());
    TMxFile g;
    g.SetWantAttrRefs(true);
    g.LoadFromBytes(file);
    EXPECT_EQ(g.SaveCounter(), 1);
    EXPECT_EQ(g.AttributeAsString(g.InfosTag(), "MxVersion", QString()), f.DEVAVUVersion());
}

// A set property as a published object holds it.
class TBordered : public TObject, public IMxPublished
{
    MX_DECLARE_CLASS()
public:
    unsigned Borders = 0;
    const TPropTable& PublishedProperties() const override
    {
        static const TPropTable table{SetProp<TBordered>(
            QStringLiteral("Borders"), [](const TBordered& o) { return o.Borders; },
            [](TBordered& o, unsigned v) { o.Borders = v; },
            {QStringLiteral("bdLeft"), QStringLiteral("bdTop"), QStringLiteral("bdRight")})};
        return table;
    }
};
MX_DEFINE_CLASS(TBordered, "TBordered", TObject)

TEST(MxFile, SetPropertiesAsText)
{
    TMxFile f;
    TLumBinaryTag* item = f.ItemsTag()->AddTag("P");
    TBordered o;
    o.Borders = 1 | 4;
    f.AddSetAttr(item, "Borders", &o, "borders");
    EXPECT_EQ(f.AttributeAsString(item, "Borders", QString()), QStringLiteral("bdLeft,bdRight"));

    TMxFile back;
    back.LoadFromBytes(f.SaveToBytes());
    TBordered r;
    r.Borders = 2;
    back.AttributeAsSet(back.ParameterTag("P"), "Borders", &r, "Borders");
    EXPECT_EQ(r.Borders, 1u | 4u);

    // A missing attribute leaves the property as it is.
    back.AttributeAsSet(back.ParameterTag("P"), "Missing", &r, "Borders");
    EXPECT_EQ(r.Borders, 1u | 4u);

    // An empty set is stored as an empty text and read back as empty.
    o.Borders = 0;
    f.AddSetAttr(item, "Borders", &o, "Borders");
    f.AttributeAsSet(item, "Borders", &r, "Borders");
    EXPECT_EQ(r.Borders, 0u);

    // A damaged text, an unknown property or no object is refused and changes nothing.
    f.AddAnsiStrAttr(item, "Borders", "bdLeft,bdNowhere");
    r.Borders = 2;
    EXPECT_THROW(f.AttributeAsSet(item, "Borders", &r, "Borders"), EPropertyError);
    EXPECT_EQ(r.Borders, 2u);
    EXPECT_THROW(f.AddSetAttr(item, "Other", &o, "Nothing"), EPropertyError);
    EXPECT_FALSE(f.AttributeExists(item, "Other"));
    EXPECT_THROW(f.AttributeAsSet(item, "Borders", nullptr, "Borders"), EPropertyError);
}

TEST(MxFile, SkeletonAndDocumentHandlers)
{
    TMxFile f;
    EXPECT_EQ(f.StreamData().Count(), 1);
    TLumBinaryTag* calc = f.CalculationTag();
    EXPECT_EQ(f.StreamData().Count(), 2);
    EXPECT_EQ(f.CalculationListTag()->GetTags(0), calc);
    EXPECT_EQ(f.ParameterTag("Valve"), nullptr);
    TLumBinaryTag* valve = f.ItemsTag()->AddTag("Valve");
    EXPECT_EQ(f.ParameterTag("vALVE"), valve);
    TLumBinaryTag* identifier = f.ItemsTag()->AddTag("Identifier");
    f.AddAnsiStrAttr(identifier, "DisplayText", "V-101");
    EXPECT_EQ(f.GetIdentifier(), QStringLiteral("V-101"));
    EXPECT_EQ(f.AddParameterTag("Field"), nullptr);
    TLumBinaryTag* field = calc->TagByPath("AdditionalDatas.Items", QLatin1Char('.'), false)->AddTag("Field");
    EXPECT_EQ(f.AddParameterTag("FIELD"), field);

    bool sawInvalid = false;
    f.SCMToFile(f.GUID(), "/tmp/doc.mx7", [&](TMxFile& file, TLumBinaryTag& tag) {
        EXPECT_EQ(&tag, file.CalculationTag());
        sawInvalid = !file.AttributeAsBoolean(file.ParameterTag("Valve"), "_ItemIsValid", true);
        return true;
    });
    EXPECT_TRUE(sawInvalid);
    EXPECT_EQ(f.FileName(), QStringLiteral("/tmp/doc.mx7"));

    const QUuid other = QUuid::createUuid();
    int calls = 0;
    f.SCMToFile(other, "/tmp/other.mx7", [&](TMxFile&, TLumBinaryTag& tag) {
        ++calls;
        EXPECT_EQ(tag.Count(), 0);
        return true;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.GUID(), other);
    EXPECT_EQ(f.FileName(), QStringLiteral("/tmp/doc.mx7"));

    const QUuid third = QUuid::createUuid();
    EXPECT_TRUE(f.FileToSCM(third, [](TMxFile&, TLumBinaryTag&) { return true; }));
    EXPECT_EQ(f.GUID(), third);

    int nameChanges = 0;
    const TEventHandle id = f.OnFileNameChange().Add(nullptr, [&](TObject* sender) {
        EXPECT_EQ(sender, &f);
        ++nameChanges;
    });
    f.SetFileName("a");
    f.OnFileNameChange().Delete(id);
    f.SetFileName("b");
    EXPECT_EQ(nameChanges, 1);
}

TEST(MxFile, TheListOfAllFiles)
{
    TMxFileList* list = MxFileList();
    const int before = list->Count();
    int added = 0;
    int deleted = 0;
    const TEventHandle addId = list->OnAddFile().Add(nullptr, [&](TObject*) { ++added; });
    const TEventHandle delId = list->OnDelFile().Add(nullptr, [&](TObject*) { ++deleted; });
    {
        TMxFile own;
        EXPECT_EQ(list->Count(), before + 1);
        EXPECT_EQ(list->IndexOf(&own), before);
        EXPECT_EQ(list->IndexOf(own.GUID()), before);
        own.SetFileName("/Docs/Valve.mx7");
        EXPECT_EQ(list->IndexOf(QStringLiteral("/docs/valve.MX7")), before);
        EXPECT_EQ(added, 0);
    }
    EXPECT_EQ(list->Count(), before);
    EXPECT_EQ(deleted, 1);

    const QUuid guid = QUuid::createUuid();
    EXPECT_EQ(list->FileOfGUID(guid, false), nullptr);
    TMxFile* made = list->FileOfGUID(guid, true);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(made->GUID(), guid);
    EXPECT_EQ(list->FileOfGUID(guid, true), made);
    EXPECT_EQ(added, 1);

    TMxFile* inserted = list->Insert(0);
    EXPECT_EQ(list->Items(0), inserted);
    list->Delete(0);
    list->Delete(made, true);
    EXPECT_EQ(list->Count(), before);
    EXPECT_EQ(deleted, 3);
    list->Delete(99);
    EXPECT_EQ(deleted, 3);
    list->OnAddFile().Delete(addId);
    list->OnDelFile().Delete(delId);
}

} // namespace

// The fast level changes only how hard the body is deflated: the stream is the one any reader inflates, and the
// recurring attribute names (ASCII, one of the same length as another, one in code page 1252) come back right in
// every tag.
TEST(MxFile, FastCompressionWritesTheSameTree)
{
    TMxFile f;
    f.SetFastCompression(true);
    TLumBinaryTag* items = f.ItemsTag();
    for (int i = 0; i < 30; ++i) {
        TLumBinaryTag* item = items->AddTag(QStringLiteral("Item%1").arg(i));
        f.AddLongIntAttr(item, "Unit", i);
        f.AddAnsiStrAttr(item, "Text", QStringLiteral("Text %1").arg(i));
        f.AddExtendedAttr(item, QStringLiteral("Wärme"), i + 0.5L);
        f.AddBooleanAttr(item, "_ItemIsValid", i % 2 == 0);
    }
    const QByteArray file = f.SaveToBytes();
    EXPECT_EQ(file.mid(17, 4), QByteArray::fromHex("01000000"));
    ExpectSameTree(DecodeFile(file), f.StreamData());

    TMxFile back;
    back.LoadFromBytes(file);
    ExpectSameTree(DecodeFile(file), back.StreamData());
    for (int i : {0, 1, 17, 29}) {
        SCOPED_TRACE(i);
        TLumBinaryTag* item = back.ParameterTag(QStringLiteral("Item%1").arg(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(back.AttributeAsInteger(item, "Unit", -1), i);
        EXPECT_EQ(back.AttributeAsString(item, "Text", QString()), QStringLiteral("Text %1").arg(i));
        EXPECT_EQ(back.AttributeAsFloat(item, QStringLiteral("Wärme"), 0), i + 0.5L);
        EXPECT_EQ(back.AttributeAsBoolean(item, "_ItemIsValid", i % 2 != 0), i % 2 == 0);
    }
    // A file read back is saved at the default level again unless asked.
    EXPECT_FALSE(back.FastCompression());
}
