/*
 * Writes a valve record into a document tag, sends the document through its bytes and reads the
 * record back. The tests fix the names, order and types of what is written, and which parts are
 * deliberately not written, such as database keys, typical values and curve ids. They also fix
 * what loading does when something is missing, which differs between plain attributes, curves,
 * coefficients and the data store. The last test compares the compact snapshot form with the
 * document form.
 */
#include "databases/tests/ValveDescriptionTestEnv.h"
#include "foundation/stream/FlatRecords.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/FoundationTables.h"

namespace {

// Test base that keeps the document read back. The tag from SavedTag lies inside FRead, so it can
// be used only until the next SavedTag call, which replaces that document.
class ValveDescriptionTag : public ValveDescriptionTest
{
protected:
    void SetUp() override
    {
        InitFoundationTables();
        ValveDescriptionTest::SetUp();
    }
    // The description written into a document, the document through its bytes, and its tag read back.
    TLumBinaryTag* SavedTag(tValveDescription& d)
    {
        // This document ends with the function; just its bytes go on. What the tests read has
        // therefore been parsed and cannot be an object left over from saving.
        TMxFile out;
        d.SaveToTag(out, out.ItemsTag()->AddTag(QStringLiteral("Valve")));
        FRead = std::make_unique<TMxFile>();
        FRead->LoadFromBytes(out.SaveToBytes());
        return FRead->ItemsTag()->FindFirstTag(QStringLiteral("Valve"));
    }
    // A description of valve 1 with a distinct value in every field that the locate leaves open.
    void Filled(tValveDescription& d)
    {
        // The locate has to come first, as it sets the 1989 flag and the valid standards itself
        // and would undo the setters below.
        Locate(d, 1, 1, 1);
        d.SetDummy(-12.5L);
        d.SetCharName(QStringLiteral("gleichprozentig"));
        d.SetForceVDMA89(true);
        d.SetInterceptGas(-3.25L);
        d.SetReferenceUnit(3);
        d.SetaPSE(0.125L);
        d.SetbSSE(-0.5L);
        d.SetCv100m(19.5L);
        d.SetValidLiqStandards(SetOf({0, 2}));
        trValveDataStore s = d.ValveDataStore();
        s.f1 = -7;
        s.g2 = 0.75L;
        s.fl2 = 0.81L;
        s.uMaxPartCav = 4.5L;
        for (int i = 0; i < 10; ++i) {
            // Thirds have no exact binary form, so a value shortened on its way through the
            // document would no longer compare equal.
            s.flPoly[static_cast<std::size_t>(i)] = i / 3.0L;
            s.fdPoly[static_cast<std::size_t>(i)] = -i - 0.5L;
        }
        d.SetValveDataStore(s);
        // Valve 1 has no characteristic curve, so this one covers what its table curves do not: a
        // logarithmic curve of type 5 with a last coefficient and an open lower limit.
        d.GetValveFunction(vmCharacteristic)
            .LoadByHand(true, 5, tPolynom{2, 3, 0, 0, 0, 0, 0, 0, 0, 1.0L / 7}, 1, NA);
    }

    // Owns the tags handed out by SavedTag. LoadFromTag needs this document as well as the tag.
    std::unique_ptr<TMxFile> FRead;
};

TEST_F(ValveDescriptionTag, AttributesInTheirOrder)
{
    tValveDescription d;
    Filled(d);
    TLumBinaryTag* tag = SavedTag(d);
    ASSERT_TRUE(tag);
    // Names and order form the document's layout. An attribute that is added to the saving has to
    // be entered here at the same position, and the count below catches one that was forgotten.
    const char* const expected[] = {"ValveName",
                                    "Manufacturer",
                                    "Series",
                                    "ValveFound",
                                    "ForceVDMA89",
                                    "CharacteristicType",
                                    "LowNoiseDesignGas",
                                    "LowNoiseDesignLiq",
                                    "DN",
                                    "DNInlet",
                                    "kvs",
                                    "kv100m",
                                    "Cvs",
                                    "Cv100m",
                                    "Seat",
                                    "Xt75",
                                    "Zy75",
                                    "FlSquare75",
                                    "Fd100",
                                    "Kc75",
                                    "InterceptGas",
                                    "InclinationGas",
                                    "DlaGas",
                                    "f1000Gas",
                                    "f2000Gas",
                                    "f4000Gas",
                                    "f8000Gas",
                                    "InterceptLiq",
                                    "InclinationLiq",
                                    "DlaLiq",
                                    "f1000Liq",
                                    "f2000Liq",
                                    "f4000Liq",
                                    "f8000Liq",
                                    "ValveType",
                                    "ValveTypeIndex",
                                    "DNText",
                                    "ANSIText",
                                    "DNInletText",
                                    "ANSIInletText",
                                    "CharName",
                                    "PipeClass",
                                    "StandardId",
                                    "KvOrCvId",
                                    "InwardFlow",
                                    "Stroke",
                                    "Strut",
                                    "PN",
                                    "PNClass",
                                    "PNText",
                                    "PNClassText",
                                    "DeadAngle",
                                    "SndDN",
                                    "Modified",
                                    "QuillFlag",
                                    "ValveTrim",
                                    "uMaxCav",
                                    "uMaxNoCav",
                                    "uMaxFlashing",
                                    "uMaxPartCav",
                                    "ValidGasStandards",
                                    "ValidLiqStandards",
                                    "dLAFunctions",
                                    "ReferenceUnit",
                                    "phi0",
                                    "rw",
                                    "cvr",
                                    "dr",
                                    "pr",
                                    "bSSE",
                                    "aPSE"};
    // Stops the test on a different count, because the loop below uses the attribute index on the
    // expected array and would otherwise run past its end.
    ASSERT_EQ(tag->Attributes().Count(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < tag->Attributes().Count(); ++i)
        EXPECT_EQ(tag->Attributes().Items(i)->ItemName(), QString::fromLatin1(expected[i])) << i;
    // One attribute for each data type in use. The sets are stored as text, so they appear as
    // AnsiString.
    const char* const types[][2] = {{"ValveName", "AnsiString"},        {"ValveFound", "Boolean"},
                                    {"CharacteristicType", "Longint"},  {"DN", "Extended"},
                                    {"Modified", "DateTime"},           {"QuillFlag", "Char"},
                                    {"ValidGasStandards", "AnsiString"}};
    for (const auto& t : types)
        EXPECT_TRUE(tag->AttributeByName(QString::fromLatin1(t[0]))
                        ->DataTypeAsString()
                        .contains(QString::fromLatin1(t[1])))
            << t[0] << " "
            << tag->AttributeByName(QString::fromLatin1(t[0]))->DataTypeAsString().toStdString();
    // The curves and the data store are child tags, not attributes, and come in this order.
    ASSERT_EQ(tag->Count(), 2);
    EXPECT_EQ(tag->Tags(0)->TagName(), "ValveDataStore");
    EXPECT_EQ(tag->Tags(1)->TagName(), "ValveFunctionList");
    TLumBinaryTag* store = tag->Tags(0);
    const char* const storeNames[] = {"f1", "f2", "g1",      "g2",        "fl2",          "zy",         "xt",
                                      "fd", "rw", "uMaxCav", "uMaxNoCav", "uMaxFlashing", "uMaxPartCav"};
    ASSERT_EQ(store->Attributes().Count(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(store->Attributes().Items(i)->ItemName(), QString::fromLatin1(storeNames[i]));
    // The scalars of the store are attributes, its two polynomials tags of their own; this matters
    // when one of them is missing, since the two are then treated differently.
    ASSERT_EQ(store->Count(), 2);
    EXPECT_EQ(store->Tags(0)->TagName(), "flPoly");
    EXPECT_EQ(store->Tags(1)->TagName(), "fdPoly");
    TLumBinaryTag* list = tag->Tags(1);
    ASSERT_EQ(list->Count(), 14);
    // The number in the tag name is the kind of the curve. All 14 are written, including invalid
    // ones, so the list has the same length for any valve.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(list->Tags(k)->TagName(), QStringLiteral("Items_%1").arg(k));
    // The curve's database id is not among these, so it cannot come back from a document.
    const char* const itemNames[] = {"Valid", "PropertyId", "K0",   "K1",          "K2", "K3",
                                     "K4",    "K5",         "K6",   "K7",          "K8", "K9",
                                     "YLog",  "tmax",       "tmin", "FunctionType"};
    ASSERT_EQ(list->Tags(3)->Attributes().Count(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(list->Tags(3)->Attributes().Items(i)->ItemName(), QString::fromLatin1(itemNames[i]));

    // The octave values all carry the one holder; the sets are element lists.
    for (const char* n :
         {"f1000Gas", "f2000Gas", "f4000Gas", "f8000Gas", "f1000Liq", "f2000Liq", "f4000Liq", "f8000Liq"})
        EXPECT_EQ(tag->AttributeAsFloat(QString::fromLatin1(n), 0), -12.5L) << n;
    // The elements are listed in ascending order with a comma between them; the elements 0 and 2
    // set in Filled give this text.
    EXPECT_EQ(tag->AttributeAsString("ValidLiqStandards", "?"), "0,2");
    EXPECT_EQ(tag->AttributeAsString("ValidGasStandards", "?"), "0");
}

TEST_F(ValveDescriptionTag, SaveThenLoadGivesBackTheValve)
{
    tValveDescription d;
    Filled(d);
    tValveDescription back;
    TMxFile none;
    back.LoadFromTag(none, nullptr); // a null tag reads nothing
    EXPECT_FALSE(back.ValveFound());
    // Has to run before FRead is dereferenced for the load, because it is what puts the document
    // there.
    TLumBinaryTag* tag = SavedTag(d);
    back.LoadFromTag(*FRead, tag);

// Compares one getter of both records and names it in the failure. The expansion brings its own
// semicolon, so the uses below stand side by side without one.
#define SAME(Name) EXPECT_EQ(back.Name(), d.Name()) << #Name;
    SAME(ValveName)
    SAME(Manufacturer) SAME(Series) SAME(ValveFound) SAME(ForceVDMA89) SAME(CharacteristicType)
        SAME(LowNoiseDesignGas) SAME(LowNoiseDesignLiq) SAME(DNInlet) SAME(DN) SAME(kvs) SAME(Cv100m)
            SAME(Seat) SAME(Zy75) SAME(FlSquare75) SAME(InterceptGas) SAME(Dummy) SAME(ValveType)
                SAME(ValveTypeIndex) SAME(DNText) SAME(ANSIText) SAME(DNInletText) SAME(ANSIInletText)
                    SAME(CharName) SAME(PipeClass) SAME(StandardId) SAME(KvOrCvId) SAME(InwardFlow) SAME(PN)
                        SAME(PNText) SAME(PNClassText) SAME(SndDN) SAME(Modified) SAME(QuillFlag)
                            SAME(ValveTrim) SAME(ValidGasStandards) SAME(ValidLiqStandards)
                                SAME(ReferenceUnit) SAME(phi0) SAME(rw) SAME(bSSE) SAME(aPSE) SAME(uMaxCav)
                                    SAME(uMaxPartCav)
#undef SAME
        // NA travels as NA.
        EXPECT_EQ(back.Xt75(), NA);
    EXPECT_EQ(back.PNClass(), NA);
    EXPECT_EQ(back.cvr(), NA);
    EXPECT_EQ(back.ValveName(), "Kvs: 16, DN 50, R");
    EXPECT_EQ(back.QuillFlag(), QChar(u' '));
    EXPECT_EQ(back.CharName(), "gleichprozentig");

    const trValveDataStore& s = back.ValveDataStore();
    EXPECT_EQ(s.f1, -7);
    EXPECT_EQ(s.g2, 0.75L);
    EXPECT_EQ(s.fl2, 0.81L);
    // Filled leaves f2 of the store alone and the locate does not fill it either, so it shows that
    // NA survives inside the store too.
    EXPECT_EQ(s.f2, NA);
    EXPECT_EQ(s.uMaxPartCav, 4.5L);
    EXPECT_EQ(s.flPoly, d.ValveDataStore().flPoly);
    EXPECT_EQ(s.fdPoly, d.ValveDataStore().fdPoly);

    ASSERT_TRUE(back.GetHasdLaFunctions());
    EXPECT_EQ(back.dLAFunctions().RecordCount(), 2);
    // The rows travel with their contents and order: the last one is the gas row with x 0.8.
    back.dLAFunctions().Last();
    EXPECT_EQ(back.dLAFunctions().FieldByName("x")->AsFloat(), 0.8);

    for (int k = 0; k < 14; ++k) {
        SCOPED_TRACE(k);
        const tValveFunctionDescription& a = d.GetValveFunction(static_cast<teVMs>(k));
        const tValveFunctionDescription& b = back.GetValveFunction(static_cast<teVMs>(k));
        // Compares the raw data of each kind, also where the curve is invalid, so the expectations
        // hold without asking which curves valve 1 has.
        EXPECT_EQ(b.Valid(), a.Valid());
        EXPECT_EQ(b.PropertyId(), a.PropertyId());
        EXPECT_EQ(b.Coefficients(), a.Coefficients());
        EXPECT_EQ(b.Ylog(), a.Ylog());
        EXPECT_EQ(b.Tmax(), a.Tmax());
        EXPECT_EQ(b.Tmin(), a.Tmin());
        EXPECT_EQ(b.FunctionType(), a.FunctionType());
    }
    EXPECT_EQ(back.GetValveFunction(vmCharacteristic).FunctionType(), 5);
    // One seventh is compared exactly: the last coefficient keeps its full precision.
    EXPECT_EQ(back.GetValveFunction(vmCharacteristic).K(9), 1.0L / 7);
    // The database keys and the typical values are not in the document; nor is the curve's database id.
    EXPECT_EQ(back.ValveID(), -1);
    EXPECT_EQ(back.SeriesID(), -1);
    EXPECT_EQ(back.ManufacturerID(), -1);
    EXPECT_EQ(back.TypicalValues().g1, NA);
    // The source had curve 10 here. The coefficients come from the document, so the curve works
    // without its id.
    EXPECT_EQ(back.GetValveFunction(vmFl2).CurveID(), 0);
    bool outside = false;
    ExpectValue(back.GetCurveValue(vmFd, outside, 0.5L), 0.65L, "Fd curve read back");
}

// Three rules apply. A missing plain attribute leaves the target's value, a missing curve item
// makes that curve invalid, and a missing coefficient becomes NA while its curve stays valid.
TEST_F(ValveDescriptionTag, WhatTheDocumentLacksKeepsItsValue)
{
    tValveDescription d;
    Filled(d);
    TLumBinaryTag* tag = SavedTag(d);
    TLumBinaryTag* list = tag->FindFirstTag(QStringLiteral("ValveFunctionList"));
    ASSERT_TRUE(list);
    // No item of kind 13; the item of kind 2 without K4.
    list->DeleteItem(list->FindFirstTag(QStringLiteral("Items_13")));
    TLumBinaryTag* fl2 = list->FindFirstTag(QStringLiteral("Items_2"));
    fl2->Attributes().DeleteItem(fl2->AttributeByName(QStringLiteral("K4")));
    tag->Attributes().DeleteItem(tag->AttributeByName(QStringLiteral("ValveTrim")));
    tag->Attributes().DeleteItem(tag->AttributeByName(QStringLiteral("uMaxCav")));

    tValveDescription back;
    // Set beforehand so that the load has a valid curve of kind 13 to remove; on a new record it
    // would be invalid anyway.
    back.GetValveFunction(vmSigma_mr).LoadByHand(false, 1, tPolynom{1}, 1, 0);
    // 42 differs from the 13 of the saved valve, so the check can tell a kept value from one that
    // was read.
    back.SetValveTrim(42);
    back.LoadFromTag(*FRead, tag);
    EXPECT_FALSE(back.GetValveFunction(vmSigma_mr).Valid());
    EXPECT_TRUE(back.GetValveFunction(vmZy).Valid());
    EXPECT_TRUE(back.GetValveFunction(vmFl2).Valid());
    EXPECT_EQ(back.GetValveFunction(vmFl2).K(4), NA);
    EXPECT_EQ(back.GetValveFunction(vmFl2).K(0), Extended(0.8)); // the table's double
    bool outside = false;
    // One NA coefficient is enough to make the whole curve value NA, although Valid still says
    // true.
    EXPECT_EQ(back.GetCurveValue(vmFl2, outside, 0.5L), NA);
    EXPECT_EQ(back.ValveTrim(), 42);
    // 3 is the default of a new record; it stays because the attribute is gone from the tag.
    EXPECT_EQ(back.uMaxCav(), 3);

    // No curve list at all: every curve invalid. No store: the store stays.
    tag->DeleteItem(list);
    tag->DeleteItem(tag->FindFirstTag(QStringLiteral("ValveDataStore")));
    tValveDescription other;
    other.GetValveFunction(vmXt).LoadByHand(false, 1, tPolynom{1}, 1, 0);
    other.LoadFromTag(*FRead, tag);
    // This includes the Xt curve set by hand just before. Without the list the curves are not
    // kept, in contrast to the store, whose defaults remain.
    for (int k = 0; k < 14; ++k) EXPECT_FALSE(other.GetValveFunction(static_cast<teVMs>(k)).Valid()) << k;
    EXPECT_EQ(other.ValveDataStore().fl2, NA);
    EXPECT_EQ(other.ValveDataStore().uMaxCav, 3);
}

// Once a store tag exists, a scalar missing from it reads as 0, neither NA nor the value held
// before: f1 goes from 5 to 0. A missing polynomial behaves the other way and keeps its 9s.
// Without a store tag the record does not touch its store at all.
TEST_F(ValveDescriptionTag, StoreAttributesAndPolynomialsMissingReadAsZero)
{
    TMxFile file;
    TLumBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("Store"));
    file.AddExtendedAttr(tag, QStringLiteral("g1"), -4);
    trValveDataStore s{};
    s.f1 = 5;
    // A value unlike 0, so that keeping the polynomial and clearing it give different results.
    s.flPoly.fill(9);
    LoadValveDataStoreFromTag(file, tag, s);
    EXPECT_EQ(s.g1, -4);
    EXPECT_EQ(s.f1, 0);
    EXPECT_EQ(s.uMaxCav, 0);
    EXPECT_EQ(s.flPoly[4], 9); // no polynomial tag: unchanged
}

TEST_F(ValveDescriptionTag, AClosedSoundTableIsNotWrittenAndLoadingLeavesTheTable)
{
    tValveDescription closed;
    Locate(closed, 2, 2, 3); // a series without sound rows
    ASSERT_FALSE(closed.GetHasdLaFunctions());
    TLumBinaryTag* tag = SavedTag(closed);
    // An attribute that is absent, not one with an empty table, is how a document says that the
    // series has no sound rows.
    EXPECT_FALSE(tag->AttributeByName(QStringLiteral("dLAFunctions")));
    EXPECT_EQ(tag->AttributeAsString("ValidGasStandards", "?"), "");
    EXPECT_EQ(tag->AttributeAsString("ValidLiqStandards", "?"), "");

    tValveDescription open;
    Locate(open, 1, 1, 1);
    open.LoadFromTag(*FRead, tag);
    ASSERT_TRUE(open.GetHasdLaFunctions());
    // The rows are those of valve 1, while the name and the standards already come from the loaded
    // valve. Since a missing table leaves the target's open, rows in the record do not prove that
    // the document had any.
    EXPECT_EQ(open.dLAFunctions().RecordCount(), 2);
    EXPECT_EQ(open.ValidGasStandards(), 0);
    EXPECT_EQ(open.ValveName(), closed.ValveName());
}

// The record as the undo history keeps it: read into a fresh record and over another valve, it writes the same
// document form as the record and as its document form read the same way; a cut record is refused.
TEST_F(ValveDescriptionTag, TheSnapshotFormCarriesTheDocumentForm)
{
    tValveDescription d;
    Filled(d);
    // The document form is the yardstick: two records are taken as equal when they write the same
    // bytes, which covers the saved fields without listing them.
    const QByteArray expected = DocumentFormOf(d);
    TFlatWriter out;
    d.SaveSnapshot(out);
    const QByteArray bytes = out.Buffer();
    // The pair 0, 0 stands for a fresh record. With 2, 3 both targets first hold valve 3, whose
    // values have to be overwritten completely.
    for (const auto& [series, valve] : {std::pair{0, 0}, {2, 3}}) {
        SCOPED_TRACE(valve);
        tValveDescription back, viaTag;
        if (valve) {
            Locate(back, 2, series, valve);
            Locate(viaTag, 2, series, valve);
        }
        // The reader gets a pointer and a length, so bytes has to stay alive and unchanged while
        // it is in use.
        TFlatReader in(bytes.constData(), bytes.size());
        back.LoadSnapshot(in);
        // Everything written was consumed. A field that is saved but not loaded, or the reverse,
        // would leave a remainder or run out of data.
        EXPECT_TRUE(in.AtEnd());
        viaTag.LoadFromTag(*FRead, SavedTag(d));
        EXPECT_EQ(DocumentFormOf(back), expected);
        EXPECT_EQ(DocumentFormOf(viaTag), expected);
        // The series of valve 3 has no sound rows, so in the second round these two can come only
        // from the snapshot.
        EXPECT_EQ(back.dLAFunctions().RecordCount(), 2);
    }
    tValveDescription cut;
    // Three bytes short, so the data runs out near the end. Loading reports this with an exception
    // instead of filling the rest with defaults.
    TFlatReader in(bytes.constData(), bytes.size() - 3);
    EXPECT_THROW(cut.LoadSnapshot(in), EMxFileReadError);
}

} // namespace
