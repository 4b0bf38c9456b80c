#include "foundation/stream/LumBinaryTag.h"

#include <QLocale>
#include <ctime>
#include <gtest/gtest.h>

namespace {

QStringList AttributeNames(TLumBinaryTag& t)
{
    QStringList names;
    for (int i = 0; i < t.Attributes().Count(); ++i) names << t.Attributes().Items(i)->ItemName();
    return names;
}

class TLocaleGuard
{
public:
    explicit TLocaleGuard(const QLocale& l) : FOld(QLocale()) { QLocale::setDefault(l); }
    ~TLocaleGuard() { QLocale::setDefault(FOld); }

private:
    QLocale FOld;
};

TEST(LumBinaryTag, AddAttributeReplacesInPlaceOrKeepsWithGeneratedName)
{
    TLumBinaryTag t;
    TLumBinaryLongint::AddToTag(t, "a", 1);
    TLumBinaryLongint::AddToTag(t, "b", 2);
    TLumBinaryLongint::AddToTag(t, "c", 3);
    TLumBinaryAnsiString::AddToTag(t, "B", "two");
    EXPECT_EQ(AttributeNames(t), (QStringList{"a", "B", "c"}));
    EXPECT_EQ(t.AttributeAsString("b", ""), QStringLiteral("two"));

    TLumBinaryLongint::AddToTag(t, "a", 10, true);
    TLumBinaryLongint::AddToTag(t, "a", 11, true);
    EXPECT_EQ(AttributeNames(t), (QStringList{"a", "B", "c", "_", "_2"}));
    EXPECT_EQ(t.AttributeAsInteger("a", 0), 1);

    // Names differing only in case coexist; look-ups find the first.
    TLumBinaryAttribute* up = t.AddAttribute(TLumBinaryBoolean::StaticClassInfo(), "x", false);
    TLumBinaryAttribute* low = t.AddAttribute(TLumBinaryBoolean::StaticClassInfo(), "X", true);
    EXPECT_TRUE(low->SetItemName("X"));
    EXPECT_EQ(t.AttributeByName("X"), up);
    EXPECT_FALSE(t.AttributeExists("x")); // both null
    static_cast<TLumBinaryBoolean*>(up)->SetValue(true);
    EXPECT_TRUE(t.AttributeExists("X"));

    // Strict names: no ".", not empty, not taken.
    EXPECT_FALSE(low->SetItemName("p.q"));
    EXPECT_FALSE(low->SetItemName(""));
    EXPECT_FALSE(low->SetItemName("c"));
    EXPECT_EQ(low->ItemName(), QStringLiteral("X"));
}

TEST(LumBinaryTag, NameLookUpFoldsCaseAsUnicodeDoes)
{
    TLumBinaryTag t;
    TLumBinaryLongint::AddToTag(t, "@x[", 1);
    TLumBinaryLongint::AddToTag(t, QString::fromUtf8("Maß\u00c4"), 2);
    TLumBinaryLongint::AddToTag(t, QString::fromUtf8("\u212a1"), 3); // Kelvin sign, folds to k
    struct TCase
    {
        QString Name;
        std::int64_t Found; // 0: none
    } cases[] = {
        {"@X[", 1},
        {"`x[", 0}, // '@' and '`' lie 32 apart but are no letters
        {"@x{", 0},
        {QString::fromUtf8("MASS\u00e4"), 0}, // full folding of ß is no simple folding
        {QString::fromUtf8("MA\u00df\u00e4"), 2},
        {"k1", 3},
        {"K1", 3},
        {"k2", 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(t.AttributeAsInteger(c.Name, 0), c.Found) << c.Name.toStdString();
}

// Large tags keep their names in a hash; they must find what a scan finds, through renames and removals.
TEST(LumBinaryTag, ALargeTagFindsItsNamesAsASmallOneDoes)
{
    for (const int padding : {0, 200}) {
        SCOPED_TRACE(padding);
        TLumBinaryTag t;
        for (int i = 0; i < padding; ++i) TLumBinaryLongint::AddToTag(t, QStringLiteral("pad%1").arg(i), i);
        TLumBinaryLongint::AddToTag(t, "Alpha", 1);
        TLumBinaryLongint::AddToTag(t, "beta", 2);
        EXPECT_EQ(t.AttributeAsInteger("ALPHA", 0), 1);
        EXPECT_EQ(t.AttributeAsInteger("Beta", 0), 2);
        EXPECT_EQ(t.AttributeByName("gamma"), nullptr);

        t.AttributeByName("beta")->SetItemName("Gamma");
        EXPECT_EQ(t.AttributeByName("beta"), nullptr);
        EXPECT_EQ(t.AttributeAsInteger("gAMMA", 0), 2);
        t.Attributes().FreeItem(t.AttributeByName("alpha"));
        EXPECT_EQ(t.AttributeByName("Alpha"), nullptr);

        // Replacing by another letter case keeps the place and the count.
        const int count = t.Attributes().Count();
        TLumBinaryLongint::AddToTag(t, "GAMMA", 3);
        EXPECT_EQ(t.Attributes().Count(), count);
        EXPECT_EQ(t.AttributeAsInteger("gamma", 0), 3);

        // A name outside ASCII may fold onto ASCII letters.
        TLumBinaryLongint::AddToTag(t, QString::fromUtf8("\u212a1"), 4); // Kelvin sign
        EXPECT_EQ(t.AttributeAsInteger("k1", 0), 4);
        EXPECT_EQ(t.AttributeAsInteger("GAMMA", 0), 3);
    }
}

TEST(LumBinaryTag, FindFirstTagAndTagByPath)
{
    TLumBinaryTag root;
    EXPECT_EQ(root.FindFirstTag("Items", nullptr, false, false), nullptr);
    TLumBinaryTag* items = root.FindFirstTag("Items", nullptr, true, false);
    EXPECT_EQ(root.FindFirstTag("ITEMS", nullptr, true, false), items);
    EXPECT_EQ(root.FindFirstTag("ITEMS", nullptr, false, true), nullptr);
    EXPECT_EQ(root.Count(), 1);

    EXPECT_EQ(root.TagByPath("A.B"), nullptr);
    TLumBinaryTag* b = root.TagByPath("A.B", QLatin1Char('.'), true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TagName(), QStringLiteral("B"));
    EXPECT_EQ(root.TagByPath("a.b"), b);

    TLumBinaryTag* n = root.AddTag("N");
    TLumBinaryTag* third = root.TagByPath("N[2]", QLatin1Char('.'), true);
    EXPECT_EQ(root.FindTagsByName("N", false)->Count(), 3);
    EXPECT_EQ(root.TagByPath("N[0]"), n);
    EXPECT_EQ(root.TagByPath("N[2]"), third);
    EXPECT_EQ(root.TagByPath("N[3]"), nullptr);
    EXPECT_EQ(root.TagByPath("N[x]"), &root); // a step without a number is skipped
    EXPECT_EQ(root.TagByPath("N[-1].A.B"), b);

    third->AddTag("N");
    EXPECT_EQ(root.FindTagsByName("N", true)->Count(), 4);
    EXPECT_EQ(root.AddTag("N", nullptr, true, false), n);
}

TEST(LumBinaryTag, TypedReadsFollowTheKind)
{
    TLumBinaryTag t;
    TLumBinaryWord::AddToTag(t, "word", 7);
    TLumBinaryBoolean::AddToTag(t, "bool", true);
    TLumBinaryLongint::AddToTag(t, "max", 2147483647);
    TLumBinaryLongword::AddToTag(t, "lw", 4294967295u);
    TLumBinaryShortint::AddToTag(t, "si", -1);
    TLumBinaryDouble::AddToTag(t, "dbl", 1.5);
    TLumBinaryInt64::AddToTag(t, "big", 1234567890123456789LL);
    t.AddAttribute(TLumBinaryDouble::StaticClassInfo(), "null", false);

    EXPECT_EQ(t.AttributeAsFloat("word", -1), 7);
    EXPECT_EQ(t.AttributeAsFloat("bool", -1), -1);
    // An integer that holds 2147483647 is that value, not "missing".
    EXPECT_EQ(t.AttributeAsFloat("max", -1), 2147483647);
    EXPECT_EQ(t.AttributeAsFloat("null", -1), -1);
    EXPECT_EQ(t.AttributeAsFloat("none", -1), -1);
    EXPECT_EQ(t.AttributeAsInteger("lw", 0), 4294967295LL);
    EXPECT_EQ(t.AttributeAsInteger("si", 0), -1);
    EXPECT_EQ(t.AttributeAsInteger("dbl", 5), 5);
    EXPECT_EQ(t.AttributeAsBoolean("word", false), false);
    EXPECT_EQ(t.AttributeAsBoolean("bool", false), true);

    EXPECT_EQ(t.AttributeAsString("bool", "kein"), QStringLiteral("kein"));
    EXPECT_EQ(t.AttributeAsString("bool", "2.50"), QStringLiteral("2.5"));
    EXPECT_EQ(t.AttributeAsString("max", ""), QStringLiteral("2147483647"));
    EXPECT_EQ(t.AttributeAsString("big", ""), QStringLiteral("1234567890123456789"));
    EXPECT_EQ(t.AttributeAsString("dbl", ""), QStringLiteral("1.5"));
    EXPECT_EQ(t.AttributeAsString("none", "2.50"), QStringLiteral("2.50"));
}

TEST(LumBinaryTag, TextFormsOfTheKinds)
{
    TLumBinaryTag t;
    auto* blob =
        static_cast<TLumBinaryBlob*>(t.AddAttribute(TLumBinaryBlob::StaticClassInfo(), "blob", false));
    blob->SetValueAsWideString("APBPPPA"); // the odd last character is ignored
    EXPECT_EQ(blob->Bytes(), QByteArray("\x0F\x1F\xFF", 3));
    EXPECT_EQ(blob->GetValueAsWideString(), QStringLiteral("APBPPP"));
    char small[2];
    EXPECT_EQ(blob->GetAsBinary(small, 2), -3);
    char big[4] = {};
    EXPECT_EQ(blob->GetAsBinary(big, 4), 3);
    EXPECT_EQ(big[2], '\xFF');

    auto* lw = TLumBinaryLongword::AddToTag(t, "lw", 4294967295u);
    EXPECT_EQ(lw->GetValueAsWideString(), QStringLiteral("-1"));
    lw->SetValueAsWideString("-2");
    EXPECT_EQ(lw->GetValue(), 4294967294u);
    EXPECT_THROW(lw->SetValueAsWideString("12a"), ELumConvertError);
    EXPECT_THROW(lw->SetValueAsWideString("4294967295"), ELumConvertError);

    auto* b = TLumBinaryBoolean::AddToTag(t, "b", true);
    EXPECT_EQ(b->GetValueAsWideString(), QStringLiteral("Ja"));
    for (const char* f : {"", "0", "Nein", "nie"}) {
        b->SetValueAsWideString(f);
        EXPECT_FALSE(b->GetValue()) << f;
    }
    b->SetValueAsWideString("Ja");
    EXPECT_TRUE(b->GetValue());

    auto* d = TLumBinaryDouble::AddToTag(t, "d", 2.5);
    d->SetValueAsWideString("kaputt");
    EXPECT_EQ(d->GetValue(), 2.5);
    d->SetValueAsWideString("1,25E-7");
    EXPECT_EQ(d->GetValueAsWideString(), QStringLiteral("1.25E-7"));
    d->SetValue(1e15);
    EXPECT_EQ(d->GetValueAsWideString(), QStringLiteral("1E15"));
    d->SetValue(0.0001);
    EXPECT_EQ(d->GetValueAsWideString(), QStringLiteral("0.0001"));

    auto* c =
        static_cast<TLumBinaryCurrency*>(t.AddAttribute(TLumBinaryCurrency::StaticClassInfo(), "cur", false));
    c->SetCurrency(1.2345L);
    EXPECT_EQ(c->GetValue(), 12345);
    EXPECT_EQ(c->GetValueAsWideString(), QStringLiteral("1.2345"));
    c->SetValueAsWideString("-0.5");
    EXPECT_EQ(c->GetValue(), -5000);
    EXPECT_THROW(c->SetValueAsWideString("x"), ELumConvertError);

    auto* ch = TLumBinaryChar::AddToTag(t, "ch", QChar(0x20AC));
    EXPECT_EQ(ch->GetValue(), 0x80);
    ch->SetValueAsWideString(QStringLiteral("\u00FCber"));
    EXPECT_EQ(ch->GetValue(), 0xFC);
    ch->SetValueAsWideString("");
    EXPECT_EQ(ch->GetValue(), 0);

    auto* dt = TLumBinaryDateTime::AddToTag(t, "dt", 2.25);
    EXPECT_EQ(LumDateTimeToQDateTime(dt->GetValue()), QDateTime(QDate(1900, 1, 1), QTime(6, 0)));
    EXPECT_EQ(LumQDateTimeToDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    dt->SetValueAsWideString(dt->GetValueAsWideString());
    EXPECT_EQ(dt->GetValue(), 2.25);
    EXPECT_THROW(dt->SetValueAsWideString("kein Datum"), ELumConvertError);
}

TEST(LumBinaryTag, DateTimesKeepTheirWallClockOnClockChangeDays)
{
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    struct TRestore
    {
        QByteArray tz;
        ~TRestore()
        {
            if (tz.isEmpty())
                qunsetenv("TZ");
            else
                qputenv("TZ", tz);
            tzset();
        }
    } restore{oldTz};
    // Clocks went forward at 2:00 that night; noon is noon all the same.
    const QDateTime noon(QDate(2026, 3, 29), QTime(12, 0));
    const TDateTime value = LumQDateTimeToDateTime(noon);
    EXPECT_EQ(value, 46110.5);
    EXPECT_EQ(LumDateTimeToQDateTime(value), noon);
    EXPECT_EQ(LumDateTimeToQDateTime(46110.0 + 0.99999999999), QDateTime(QDate(2026, 3, 30), QTime(0, 0)));
    TLumBinaryTag t;
    auto* dt = TLumBinaryDateTime::AddToTag(t, "dt", value);
    dt->SetValueAsWideString(dt->GetValueAsWideString());
    EXPECT_EQ(dt->GetValue(), value);
}

TEST(LumBinaryTag, FloatTextUsesTheLocaleSeparator)
{
    TLocaleGuard guard(QLocale(QLocale::German, QLocale::Germany));
    TLumBinaryTag t;
    auto* d = TLumBinaryExtended::AddToTag(t, "d", 2.5L);
    EXPECT_EQ(d->GetValueAsWideString(), QStringLiteral("2,5"));
    d->SetValueAsWideString("3.75");
    EXPECT_EQ(d->GetValue(), 3.75L);
    EXPECT_EQ(t.AttributeAsString("d", ""), QStringLiteral("3,75"));
    auto* c =
        static_cast<TLumBinaryCurrency*>(t.AddAttribute(TLumBinaryCurrency::StaticClassInfo(), "c", false));
    c->SetValueAsWideString("12,5");
    EXPECT_EQ(c->GetValueAsWideString(), QStringLiteral("12,5"));
}

TEST(LumBinaryTag, AssignCopiesTheSubtreeButNotTheData)
{
    TLumBinaryTag src;
    src.SetTagName("Root");
    TLumBinaryTag marker;
    src.SetData(&marker);
    TLumBinaryExtended::AddToTag(src, "p", 1.25L);
    src.AddAttribute(TLumBinaryAnsiString::StaticClassInfo(), "nil", false);
    TLumBinaryTag* child = src.AddTag("Child");
    TLumBinaryAnsiString::AddToTag(*child, "s", QStringLiteral("\u00E4"));

    TLumBinaryTag copy;
    TLumBinaryBoolean::AddToTag(copy, "old", true);
    copy.Assign(src);
    EXPECT_EQ(copy.TagName(), QStringLiteral("Root"));
    EXPECT_EQ(copy.Data(), nullptr);
    EXPECT_EQ(AttributeNames(copy), (QStringList{"p", "nil"}));
    EXPECT_EQ(copy.AttributeAsFloat("p", 0), 1.25L);
    EXPECT_TRUE(copy.Attributes().Items(1)->IsNull());
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_NE(copy.GetTags(0), child);
    EXPECT_EQ(copy.GetTags(0)->AttributeAsString("s", ""), QStringLiteral("\u00E4"));

    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.Attributes().Count(), 0);
}

} // namespace
