/*
 * Checks a gas composition object from outside: its fractions, its kind, and the range flags,
 * remainder and text derived from them. The tests fill an object through FillNaturalGas or SetC,
 * count the change notifications where these matter, and read the values back. A fraction of 1
 * means 100 %, and a number, 0 and NA (not given) are three different states. The storage tests
 * write one object and load another, so the values must really pass through the tag or stream.
 */
#include "fluids/uExtSubstances.h"

#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tests/LocaleGuard.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

// Copy construction has to stay a compile error; a copy is made with Assign into an existing
// object.
static_assert(!std::is_copy_constructible_v<tAGAConcentration>);

// Methane 0.9, nitrogen 0.1, kind 3.
void FillNaturalGas(tAGAConcentration& c)
{
    c.SetC(AGAMethan, 0.9);
    c.SetC(AGAStickstoff, 0.1);
    c.SetCType(3);
}

TEST(AGAConcentration, FreshComposition)
{
    tAGAConcentration c;
    for (int i = 0; i < tAGAConcentration::cCount; ++i) EXPECT_EQ(c.GetC(i), 0) << i;
    // Indexes just outside 0 to 20 read as 0 instead of failing.
    EXPECT_EQ(c.GetC(-1), 0);
    EXPECT_EQ(c.GetC(21), 0);
    EXPECT_EQ(c.CType(), 0);
    EXPECT_TRUE(c.AsString().isEmpty());
    // The remainder is computed on first use.
    EXPECT_TRUE(c.IsAGA8());
    EXPECT_TRUE(c.GetIsGERG());
    // CSum is what is missing to 1, not the sum itself: 1 for an empty composition, 0 for a full
    // one.
    EXPECT_EQ(c.CSum(), 1);
    EXPECT_EQ(c.ClassName(), QStringLiteral("tAGAConcentration"));
    // The property is CType, so the lookup has to ignore case.
    EXPECT_TRUE(HasProperty(&c, QStringLiteral("ctype")));
    SetOrdProperty(&c, QStringLiteral("CType"), 2);
    EXPECT_EQ(c.CType(), 2);
}

TEST(AGAConcentration, AGA8AndGERGLimits)
{
    // Each case sets a single fraction in an empty composition, so the flags judge that component
    // alone and not whether the fractions add up. The limits are inclusive: propane at 0.12 is
    // inside AGA8, at 0.13 it is outside.
    const struct
    {
        tAGAItems item;
        Extended x;
        bool aga8;
        bool gerg;
    } cases[] = {
        {AGAPropan, 0.13L, false, true},
        {AGAPropan, 0.12L, true, true},
        // Limits that are no exact binary fraction still hold exactly.
        {AGANPentan, 0.04L, true, true},
        {AGANPentan, 0.0401L, false, true},
        {AGANHexan, 0.05L, true, true},
        {AGAArgon, 0.01L, true, true},
        {AGAArgon, 0.011L, false, true},
        {AGAKohlenmonoxid, 0.03L, true, true},
        {AGAMethan, 1.0L, true, true},
        {AGANNonan, 0.001L, true, false},
        {AGANDecan, 1e-6L, true, false},
        {AGASchwefelWasserstoff, 0.01L, true, false},
        {AGANNonan, 0.0L, true, true},
        // A fraction not given is outside AGA8, and outside GERG only where GERG lacks the component.
        {AGAMethan, NA, false, true},
        {AGANDecan, NA, false, false},
    };
    for (const auto& k : cases) {
        tAGAConcentration c;
        c.SetC(k.item, k.x);
        EXPECT_EQ(c.IsAGA8(), k.aga8) << int(k.item) << " " << double(k.x);
        EXPECT_EQ(c.GetIsGERG(), k.gerg) << int(k.item) << " " << double(k.x);
    }
}

TEST(AGAConcentration, RemainderAndChanges)
{
    tAGAConcentration c;
    int changes = 0;
    c.SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, &c);
        ++changes;
    });
    FillNaturalGas(c);
    // One notification each for methane, nitrogen and the kind.
    EXPECT_EQ(changes, 3);
    EXPECT_NEAR(static_cast<double>(c.CSum()), 0.0, 1e-15);

    // Equal within the working precision: no change, no notification.
    c.SetC(AGAMethan, 0.9L * (1 + 1e-15L));
    c.SetCType(3);
    // An index out of range is ignored, with neither an exception nor a notification.
    c.SetC(99, 0.5);
    EXPECT_EQ(changes, 3);
    c.SetC(AGAEthan, 0.05);
    EXPECT_EQ(changes, 4);
    // The remainder is not held at 0: 1 - 0.9 - 0.1 - 0.05 = -0.05.
    EXPECT_NEAR(static_cast<double>(c.CSum()), -0.05, 1e-15);

    c.Clear();
    // Going from 0 to NA counts as a change too, so the 21 fractions notify once each and the kind
    // not at all: 4 + 21 = 25.
    EXPECT_EQ(changes, 4 + tAGAConcentration::cCount);
    for (int i = 0; i < tAGAConcentration::cCount; ++i) EXPECT_TRUE(IsNA(c.GetC(i))) << i;
    EXPECT_TRUE(c.AsString().isEmpty());
    EXPECT_FALSE(c.IsAGA8());
    EXPECT_TRUE(IsNA(c.CSum()));
    // NA counts as equal to NA, so clearing again notifies nobody.
    c.Clear();
    EXPECT_EQ(changes, 4 + tAGAConcentration::cCount);
}

class TGasDictionary : public IKelDictionary
{
public:
    QString Translate(const QString& text) const override
    {
        // Knows a single word, so the test also shows that a name without a translation keeps its
        // own text.
        return text == QStringLiteral("Methan*") ? QStringLiteral("Methane") : text;
    }
    bool FindTranslation(const QString&, QString&) const override { return false; }
    int LanguageIndex() const override { return 1; }
};

TEST(AGAConcentration, AsString)
{
    tAGAConcentration c;
    FillNaturalGas(c);
    EXPECT_EQ(c.AsString(), QStringLiteral("Methan*: 90 %, Stickstoff*: 10 %"));

    // Three significant digits; fractions not given or 0 are left out.
    tAGAConcentration d;
    d.SetC(AGAEthan, 0.123456);
    d.SetC(AGAPropan, NA);
    d.SetC(AGAHelium, 0.0004567);
    // A negative fraction must be left out of the text as well.
    d.SetC(AGAArgon, -0.01);
    EXPECT_EQ(d.AsString(), QStringLiteral("Ethan*: 12.3 %, Helium*: 0.0457 %"));
    {
        // The guard's block ends the German locale again. The decimal sign follows the locale,
        // while the separator between components stays ", ".
        TLocaleGuard german(QLocale::German, QLocale::Germany, "de_DE.UTF-8");
        EXPECT_EQ(d.AsString(), QStringLiteral("Ethan*: 12,3 %, Helium*: 0,0457 %"));
    }

    TGasDictionary dictionary;
    SetKelDictionary(&dictionary);
    // c was filled before the dictionary was set, so names are translated when the text is built.
    EXPECT_EQ(c.AsString(), QStringLiteral("Methane: 90 %, Stickstoff*: 10 %"));
    EXPECT_EQ(AGAItemName(AGAWasser), QStringLiteral("*Wasser/Wasserdampf"));
    // The dictionary is a local object, so the global pointer must be reset before it is
    // destroyed. The checks above are EXPECTs, so a failed one does not skip this line.
    SetKelDictionary(nullptr);
}

TEST(AGAConcentration, AssignCopiesEachValueAndNotifies)
{
    tAGAConcentration source;
    FillNaturalGas(source);
    source.SetC(AGAArgon, NA);
    tAGAConcentration target;
    // Set before the handler is attached, so it is not counted below.
    target.SetC(AGAEthan, 0.2);
    int changes = 0;
    target.SetOnChange([&](TObject*) { ++changes; });
    target.Assign(source);
    // Kind, methane, nitrogen, ethane back to 0, argon.
    EXPECT_EQ(changes, 5);
    // Argon is NA on both sides, so this comparison needs NA == NA to hold.
    for (int i = 0; i < tAGAConcentration::cCount; ++i)
        EXPECT_TRUE(source.GetC(i) == target.GetC(i)) << i;
    EXPECT_EQ(target.CType(), 3);
    EXPECT_FALSE(target.IsAGA8());

    // The copy is its own: changing the source afterwards leaves it.
    source.SetC(AGAMethan, 0.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(target.GetC(AGAMethan)), 0.9);

    // From an object that is not a composition: refused, nothing changed.
    TObject other;
    EXPECT_THROW(target.Assign(&other), EMxException);
    // The cast selects the TObject pointer overload, which has to refuse null as well as a foreign
    // object.
    EXPECT_THROW(target.Assign(static_cast<const TObject*>(nullptr)), EMxException);
    // The same overload accepts a composition, judged by the object's actual type and not by the
    // pointer's.
    target.Assign(static_cast<const TObject*>(&source));
    EXPECT_DOUBLE_EQ(static_cast<double>(target.GetC(AGAMethan)), 0.5);
}

TEST(AGAConcentration, TagRoundTrip)
{
    tAGAConcentration c;
    FillNaturalGas(c);
    c.SetC(AGANPentan, 0.0123);
    c.SetC(AGAArgon, NA);
    TMxFile file;
    c.SaveToTag(file, file.ItemsTag()->AddTag("Gas"));
    ASSERT_TRUE(file.AttributeExists(file.ParameterTag("Gas"), "Concentration20"));

    TMxFile back;
    back.LoadFromBytes(file.SaveToBytes());
    tAGAConcentration r;
    int changes = 0;
    r.SetOnChange([&](TObject*) { ++changes; });
    r.LoadFromTag(back, back.ParameterTag("Gas"));
    for (int i = 0; i < tAGAConcentration::cCount; ++i) EXPECT_TRUE(r.GetC(i) == c.GetC(i)) << i;
    EXPECT_EQ(r.CType(), 3);
    EXPECT_EQ(changes, 1); // the kind only
    EXPECT_EQ(r.IsAGA8(), c.IsAGA8());
    EXPECT_TRUE(IsNA(r.CSum()));
}

TEST(AGAConcentration, TagWithMissingAttributes)
{
    TMxFile file;
    // Attribute i holds 0.01 * i, so a value tells which index it came from. Left out are
    // n-pentane, index 7, and the kind.
    TLumBinaryTag* tag = file.ItemsTag()->AddTag("Gas");
    for (int i = 0; i < tAGAConcentration::cCount; ++i)
        if (i != AGANPentan) file.AddExtendedAttr(tag, QStringLiteral("Concentration%1").arg(i), 0.01L * i);
    tAGAConcentration c;
    c.SetC(AGANPentan, 0.5);
    c.SetCType(4);
    c.LoadFromTag(file, tag);
    // A missing attribute sets the fraction to 0; the 0.5 from before the load must not remain.
    EXPECT_EQ(c.GetC(AGANPentan), 0);
    EXPECT_EQ(c.CType(), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.GetC(AGAArgon)), 0.2);
    // The derived values follow the loaded fractions: 20 % argon is outside AGA8.
    EXPECT_FALSE(c.IsAGA8());
    // The indexes 0 to 20 add up to 210, less the missing 7: 1 - 2.03 = -1.03.
    EXPECT_NEAR(static_cast<double>(c.CSum()), 1 - 0.01 * (210 - 7), 1e-12);

    // An empty tag loads an empty composition.
    tAGAConcentration e;
    FillNaturalGas(e);
    e.LoadFromTag(file, file.ItemsTag()->AddTag("Empty"));
    for (int i = 0; i < tAGAConcentration::cCount; ++i) EXPECT_EQ(e.GetC(i), 0) << i;
    EXPECT_TRUE(e.IsAGA8());
}

TEST(AGAConcentration, StreamForm)
{
    tAGAConcentration c;
    FillNaturalGas(c);
    c.SetC(AGAHelium, NA);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    c.WriteConcentration(buffer);
    // 233 bytes: one to open the list, 21 fractions of one type byte and ten value bytes, one to
    // close it.
    EXPECT_EQ(buffer.size(), 1 + 21 * 11 + 1);

    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    buffer.seek(0);
    tAGAConcentration r;
    int changes = 0;
    r.SetOnChange([&](TObject*) { ++changes; });
    EXPECT_TRUE(r.ReadConcentration(buffer));
    for (int i = 0; i < tAGAConcentration::cCount; ++i) EXPECT_TRUE(r.GetC(i) == c.GetC(i)) << i;
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(r.CType(), 0); // the kind travels as a property of its own
    EXPECT_TRUE(ui.Calls().empty());
}

TEST(AGAConcentration, DamagedStreamKeepsWhatWasRead)
{
    tAGAConcentration c;
    // The fractions are all different and none is 0, so a shifted or zeroed one shows.
    for (int i = 0; i < tAGAConcentration::cCount; ++i) c.SetC(i, 0.01L * (i + 1));
    QBuffer full;
    full.open(QIODevice::ReadWrite);
    c.WriteConcentration(full);
    const QByteArray bytes = full.data();
    // 56, the offset of fraction 5, where the first two cases do their damage.
    const qint64 fifth = 1 + 5 * 11;

    const struct
    {
        const char* what;
        QByteArray data;
        int failsAt; // -1: the list end
        qint64 position;
    } cases[] = {
        {"ends inside a fraction", bytes.left(fifth + 4), 5, fifth},
        {"a fraction of another kind", bytes.left(fifth) + char(2) + bytes.mid(fifth + 1), 5, fifth},
        {"no list", QByteArray("xyz"), 0, 0},
        {"no list end", bytes.left(bytes.size() - 1) + char(7), -1, bytes.size() - 1},
    };
    for (const auto& k : cases) {
        TScriptedUiService ui;
        TUiServiceScope scope(ui);
        ui.ScriptResult(mrOk);
        QBuffer buffer;
        buffer.setData(k.data);
        buffer.open(QIODevice::ReadOnly);
        tAGAConcentration r;
        // 0.5 occurs nowhere in the written data, so it marks fractions the reader did not touch.
        for (int i = 0; i < tAGAConcentration::cCount; ++i) r.SetC(i, 0.5);
        EXPECT_FALSE(r.ReadConcentration(buffer)) << k.what;
        // The stream goes back to the start of the item that failed: the first case has 60 bytes,
        // but the position is 56.
        EXPECT_EQ(buffer.pos(), k.position) << k.what;
        // With a bad list end the 21 fractions are already in place, although the call reports
        // failure.
        const int read = k.failsAt < 0 ? tAGAConcentration::cCount : k.failsAt;
        for (int i = 0; i < read; ++i) EXPECT_TRUE(r.GetC(i) == c.GetC(i)) << k.what << " " << i;
        if (k.failsAt >= 0) {
            // The failing fraction itself becomes 0; those after it keep their old value.
            EXPECT_EQ(r.GetC(k.failsAt), 0) << k.what;
            for (int i = k.failsAt + 1; i < tAGAConcentration::cCount; ++i)
                EXPECT_EQ(r.GetC(i), 0.5L) << k.what << " " << i;
        }
        ASSERT_EQ(ui.MessageCalls().size(), 1u) << k.what;
        const TMessageRequest& m = ui.MessageCalls()[0].Message;
        EXPECT_EQ(m.DlgType, mtInformation);
        EXPECT_EQ(m.Buttons, MsgButtons({mbOK}));
        EXPECT_EQ(m.Msg, QStringLiteral("Falsches Dateiformat beim Lesen der Erdgasgemische.\n"
                                        "(Datei beschaedigt? Falsche Version? Falscher Dateityp?)"));
    }
}

} // namespace
