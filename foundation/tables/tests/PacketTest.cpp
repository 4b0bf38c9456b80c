#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/tables/TablePacket.h"
#include "foundation/tables/tests/TableTestUtil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

void MakeEveryKind(TClientDataSet& t)
{
    t.FieldDefs().Add("I16", ftSmallint);
    t.FieldDefs().Add("W", ftWord);
    t.FieldDefs().Add("I32", ftInteger, 0, true);
    t.FieldDefs().Add("I64", ftLargeint);
    t.FieldDefs().Add("F", ftFloat);
    t.FieldDefs().Add("X", ftExtended);
    t.FieldDefs().Add("B", ftBoolean);
    t.FieldDefs().Add("D", ftDateTime);
    t.FieldDefs().Add("S", ftString, 12);
    t.FieldDefs().Add("M", ftMemo);
    t.FieldDefs().Add("Bl", ftBlob);
    t.CreateDataSet();
    t.FieldByName("F")->SetDisplayFormat("0.0#####");
    t.FieldByName("F")->SetDisplayLabel("Wert [mm]");
    t.FieldByName("F")->SetMaxValue(1e6);
    t.FieldByName("S")->SetValidChars("abc");
    t.AddIndex("ByS", "S;I32", ixUnique | ixDescending, "", "S");
    t.AppendRecord({-32768, 65535, 2147483647, qint64(-9000000000000000000LL), 0.1, Extended(1) / 3, true,
                    45000.75, QString::fromUtf8("Grüße €‰"), "line1\r\nline2",
                    QByteArray("\x00\x01\xff", 3)});
    t.AppendRecord({TFieldValue(), TFieldValue(), 7, TFieldValue(), TFieldValue(), TFieldValue(), false,
                    TFieldValue(), TFieldValue(), TFieldValue(), TFieldValue()});
}

void ExpectSameTable(TClientDataSet& a, TClientDataSet& b)
{
    ASSERT_EQ(a.FieldCount(), b.FieldCount());
    for (int i = 0; i < a.FieldCount(); ++i) {
        const TFieldDef& x = a.Fields(i)->Def();
        const TFieldDef& y = b.Fields(i)->Def();
        EXPECT_EQ(x.Name, y.Name);
        EXPECT_EQ(x.DataType, y.DataType);
        EXPECT_EQ(x.Size, y.Size);
        EXPECT_EQ(x.Required, y.Required);
        EXPECT_EQ(x.DisplayLabel, y.DisplayLabel);
        EXPECT_EQ(x.DisplayFormat, y.DisplayFormat);
        EXPECT_EQ(x.ValidChars, y.ValidChars);
        EXPECT_EQ(x.MaxValue, y.MaxValue);
    }
    ASSERT_EQ(a.RecordCount(), b.RecordCount());
    for (a.First(), b.First(); !a.Eof(); a.Next(), b.Next())
        for (int i = 0; i < a.FieldCount(); ++i)
            EXPECT_EQ(a.Fields(i)->Value(), b.Fields(i)->Value()) << a.Fields(i)->FieldName().toStdString();
}

QByteArray Packet()
{
    TClientDataSet t("T");
    MakeEveryKind(t);
    return t.DataPacket();
}

// A packet with a valid checksum over a body that makes the given promise.
QByteArray WithBody(const QByteArray& body)
{
    QByteArray p("PVTB\x1A\x0D\x0A\x00", 8);
    p.append("\x01\x00\x00\x00", 4);
    const quint32 n = quint32(body.size());
    p.append(reinterpret_cast<const char*>(&n), 4);
    p.append(body);
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    p.append(reinterpret_cast<const char*>(&crc), 4);
    return p;
}

} // namespace

TEST(TablePacket, RoundTripKeepsFieldsKindsPropertiesNullsAndRows)
{
    TClientDataSet a("T");
    MakeEveryKind(a);
    TClientDataSet b("T");
    b.SetDataPacket(a.DataPacket());
    ExpectSameTable(a, b);
    ASSERT_EQ(b.IndexDefs().size(), 1u);
    EXPECT_EQ(b.IndexDefs()[0].Options, ixUnique | ixDescending);
    EXPECT_EQ(b.IndexDefs()[0].CaseInsFields, "S");
    b.First();
    EXPECT_EQ(b.FieldByName("X")->AsExtended(), Extended(1) / 3); // all 64 mantissa bits
    EXPECT_EQ(b.FieldByName("S")->AsString(), QString::fromUtf8("Grüße €‰"));
    b.Next();
    EXPECT_TRUE(b.FieldByName("F")->IsNull());
    EXPECT_FALSE(b.FieldByName("B")->IsNull());
    // The packet written again is the same bytes.
    EXPECT_EQ(b.DataPacket(), a.DataPacket());
}

TEST(TablePacket, TextsAreWindows1252Bytes)
{
    const QByteArray p = Packet();
    EXPECT_TRUE(p.contains(QByteArray("Gr\xFC\xDF\x65 \x80\x89", 8)));
}

TEST(TablePacket, DamagedPacketsAreRefusedAndChangeNothing)
{
    const QByteArray good = Packet();
    TClientDataSet t("Keep");
    MakeValves(t);
    const QByteArray before = t.DataPacket();
    auto refused = [&](const QByteArray& bad) {
        try {
            t.SetDataPacket(bad);
        } catch (const EDatabaseError&) {
            return t.Active() && t.DataPacket() == before;
        }
        return false;
    };
    for (qsizetype n = 0; n < good.size(); ++n) ASSERT_TRUE(refused(good.left(n))) << "truncated to " << n;
    for (qsizetype i = 0; i < good.size(); i += 7) {
        QByteArray bad = good;
        bad[i] = char(bad[i] ^ 0x5A);
        ASSERT_TRUE(refused(bad)) << "byte " << i;
    }
    QByteArray newer = good;
    newer[8] = 2;
    EXPECT_TRUE(refused(newer));
    EXPECT_TRUE(refused(good + "x"));
    // Checksums right, counts impossible: no allocation follows the promise.
    EXPECT_TRUE(refused(WithBody(QByteArray("\xff\xff\xff\x7f", 4))));
    EXPECT_TRUE(refused(WithBody(QByteArray("\x00\x00\x00\x00\x00\x00\x00\x00\xff\xff\xff\xff", 12))));
    EXPECT_TRUE(refused(QByteArray("not a table at all")));
}

TEST(TableFiles, FoundWithoutRegardToCaseAndWrittenAtomically)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TClientDataSet t("COVBase");
    MakeValves(t);
    t.SaveToFile(QDir(dir.path()).filePath("covbase.cds"));
    EXPECT_EQ(FindTableFile(dir.path(), "COVBase"), QDir(dir.path()).filePath("covbase.cds"));
    EXPECT_EQ(TableFileName(dir.path(), "COVBASE"), QDir(dir.path()).filePath("covbase.cds"));
    EXPECT_TRUE(FindTableFile(dir.path(), "COVSeries").isEmpty());
    EXPECT_EQ(TableFileName(dir.path(), "COVSeries"), QDir(dir.path()).filePath("COVSeries.CDS"));

    TClientDataSet u("COVBase");
    u.LoadFromFile(QDir(dir.path()).filePath("COVBase.CDS"));
    EXPECT_EQ(u.RecordCount(), 5);
    // Saving under another case replaces the existing file instead of adding a second one.
    u.First();
    u.Delete();
    u.SaveToFile(QDir(dir.path()).filePath("COVBASE.CDS"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    TClientDataSet v;
    v.LoadFromFile(QDir(dir.path()).filePath("covBase.cds"));
    EXPECT_EQ(v.RecordCount(), 4);

    EXPECT_THROW(v.LoadFromFile(QDir(dir.path()).filePath("Missing.CDS")), EDatabaseError);
    EXPECT_EQ(v.RecordCount(), 4);
    EXPECT_THROW(v.SaveToFile(QDir(dir.path()).filePath("no/such/folder/X.CDS")), EDatabaseError);

    // A copy an interrupted save left beside the file goes with the next save.
    const QString stale = QDir(dir.path()).filePath(".covbase.cds.pelsave-AbCdEf");
    QFile copy(stale);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(u.DataPacket());
    copy.flush();
    copy.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    copy.close();
    v.SaveToFile(QDir(dir.path()).filePath("COVBASE.CDS"));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"covbase.cds"});
}

TEST(TablePacket, ALayoutThatDoesNotFitTheTablesOrderOrFilterIsRefused)
{
    TClientDataSet other("O");
    other.FieldDefs().Add("Other", ftInteger);
    other.CreateDataSet();
    for (const char* setting : {"index", "filter"}) {
        TClientDataSet t("T");
        MakeValves(t);
        if (QString(setting) == "index")
            t.SetIndexFieldNames("DNValue");
        else {
            t.SetFilter("StandardId = 1");
            t.SetFiltered(true);
        }
        const QByteArray before = t.DataPacket();
        EXPECT_THROW(t.SetDataPacket(other.DataPacket()), EDatabaseError) << setting;
        EXPECT_EQ(t.DataPacket(), before);
    }
}
