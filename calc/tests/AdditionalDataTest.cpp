/*
 * Tests the additional data fields of a calculation document bottom up: single fields and their
 * text forms, the parameter field, the collection with its merging, brackets and document tags,
 * and finally scheme files on disk. Helpers at the top build a collection with one field of each
 * kind, and a comparison checks such a collection after it has been assigned, saved or loaded.
 * Number formats and main options are process-wide state, so a guard object and the scheme fixture
 * save them before a test and put them back after it. Many tests reach fields by position, so they
 * depend on the order in which the helper adds them.
 */
#include "calc/adddata/MxAddDataParameter.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "TestCalcModule.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uLocaleSettings.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// German number and date formats for one test.
class TGermanFormats
{
public:
    // fOld copies the settings before the body changes them. The destructor restores them even
    // when a failed ASSERT leaves the test early, so the next test does not inherit the comma.
    TGermanFormats() : fOld(FormatSettings())
    {
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    }
    ~TGermanFormats() { FormatSettings() = fOld; }

private:
    TFormatSettings fOld;
};

// Counts days from 30 December 1899, the zero day of TDateTime: 1 January 1900 gives 2 and 29
// February 2024 gives 45351. The result has no time part.
TDateTime Day(int y, int m, int d)
{
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

// A whole day number without the time, so it equals a date field's default only because that
// default carries no time either.
TDateTime Today()
{
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

// The cast relies on Add creating exactly the class it is given. The name is set after the field
// has joined the collection, so the rule for unique names applies and the field may end up with
// another name than the one passed. Without a caption the name serves as one.
template <class T> T* AddField(TMxAdditionalDatas& c, const QString& name, const QString& caption = QString())
{
    auto* f = static_cast<T*>(c.Add(T::StaticClassInfo()));
    f->SetName(name);
    f->SetCaption(caption.isEmpty() ? name : caption);
    return f;
}

// A document for the collection: counts its brackets and hands out a main module.
class TTestOwner : public IMxAddDataOwner
{
public:
    // Depth is back at 0 when each BeginUpdate has had its EndUpdate. Brackets only grows, so a
    // test can tell balanced brackets from none at all.
    void BeginUpdate() override
    {
        ++Depth;
        ++Brackets;
    }
    void EndUpdate(bool) override { --Depth; }
    ICalcModule* GetAddDataMainModule() const override { return Main; }
    int GetCalcKindIndex() const override { return KindIndex; }
    QString GetDocumentClassName() const override { return QStringLiteral("TTestDocument"); }

    // Null stands for a document without a main module. The pointer is not owned: a test that sets
    // it declares the module before the owner, so that it lives longer.
    ICalcModule* Main = nullptr;
    int KindIndex = 0;
    int Depth = 0;
    int Brackets = 0;
};

// One of each kind, with values.
void FillAllKinds(TMxAdditionalDatas& c)
{
    // The order is part of the contract. Tests cast by position: 1 integer, 2 float, 3 date, 4
    // Boolean, 5 string, 6 memo, 8 parameter. The parameter must stay last, because
    // ExpectSameFields looks for it there.
    AddField<TMxAddDataHeader>(c, QStringLiteral("Kopf"), QStringLiteral("Projektdaten"));
    AddField<TMxAddDataInt>(c, QStringLiteral("Anzahl"))->SetData(-42);
    // One third has no finite decimal form, so the text form has to show where the digits are cut.
    AddField<TMxAddDataFloat>(c, QStringLiteral("Faktor"))->SetData(1.0L / 3.0L);
    AddField<TMxAddDataDate>(c, QStringLiteral("Datum"))->SetData(Day(2024, 2, 29));
    AddField<TMxAddDataBool>(c, QStringLiteral("Geprueft"))->SetData(true);
    auto* s = AddField<TMxAddDataStr>(c, QStringLiteral("Kunde"), QStringLiteral("Kunde"));
    s->SetShortCaption(QStringLiteral("Kd."));
    s->SetNote(QStringLiteral("Ansprechpartner fehlt"));
    s->SetData(QStringLiteral("Müller & Söhne"));
    // The blank line in the middle shows whether empty lines survive being turned into text and
    // stored.
    AddField<TMxAddDataMemo>(c, QStringLiteral("Bemerkung"))
        ->SetData({QStringLiteral("erste Zeile"), QString(), QStringLiteral("dritte")});
    AddField<TMxAddDataLine>(c, QStringLiteral("Linie"));
    auto* p = AddField<TMxAddDataParameter>(c, QStringLiteral("Nenndruck"), QStringLiteral("Nenndruck PN"));
    // Quantity first, then unit, then value: a change of quantity puts the unit number back to 0,
    // so a unit set earlier would be lost.
    p->SetQuantity(qPressureBar);
    p->Data()->SetCalcUnitNo(1);
    p->Data()->SetValue(16e5L);
    p->SetNote(QStringLiteral("laut Datenblatt"));
}

// Compares class, definition, note and text of each pair of fields. Both collections need at least
// one field, since the last one is read after the loop without a check.
void ExpectSameFields(const TMxAdditionalDatas& a, const TMxAdditionalDatas& b)
{
    // A failed ASSERT leaves this helper but not the calling test. It keeps the loop from reading
    // past the end of the shorter list.
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        SCOPED_TRACE(a.Items(i)->Name().toStdString());
        EXPECT_EQ(a.Items(i)->ClassName(), b.Items(i)->ClassName());
        EXPECT_TRUE(a.Items(i)->IsIdenticalDef(*b.Items(i)));
        EXPECT_EQ(a.Items(i)->Note(), b.Items(i)->Note());
        EXPECT_EQ(a.Items(i)->GetDataStr(), b.Items(i)->GetDataStr());
    }
    // The text form does not tell quantity and unit apart from the value, so a parameter in last
    // place is compared in its parts too. For another kind of field the cast gives null and the
    // block is skipped.
    const auto* pa = dynamic_cast<const TMxAddDataParameter*>(a.Items(a.Count() - 1));
    const auto* pb = dynamic_cast<const TMxAddDataParameter*>(b.Items(b.Count() - 1));
    if (pa && pb) {
        EXPECT_EQ(pa->Data()->GetCalcQuantity(), pb->Data()->GetCalcQuantity());
        EXPECT_EQ(pa->Data()->GetCalcUnitNo(), pb->Data()->GetCalcUnitNo());
        EXPECT_EQ(pa->Data()->GetValue(), pb->Data()->GetValue());
    }
}

} // namespace

// ---- fields ----

TEST(AdditionalDataFields, TextForms)
{
    TGermanFormats german;
    TMxAdditionalDatas c;
    FillAllKinds(c);
    // Floats show 15 significant digits, and a memo ends each line with CR LF, the last one
    // included. Header and line fields have no value and give empty text.
    const std::vector<std::pair<QString, QString>> expected = {
        {"Kopf", ""},
        {"Anzahl", "-42"},
        {"Faktor", "0,333333333333333"},
        {"Datum", "29.02.2024"},
        {"Geprueft", "Ja"},
        {"Kunde", "Müller & Söhne"},
        {"Bemerkung", "erste Zeile\r\n\r\ndritte\r\n"},
        {"Linie", ""},
    };
    for (const auto& [name, text] : expected) {
        const int i = c.FindName(name);
        ASSERT_GE(i, 0) << name.toStdString();
        EXPECT_EQ(c.Items(i)->GetDataStr(), text) << name.toStdString();
    }
    auto* f = static_cast<TMxAddDataFloat*>(c.Items(c.FindName(QStringLiteral("Faktor"))));
    f->SetData(1234.5L);
    EXPECT_EQ(f->GetDataStr(), QStringLiteral("1234,5"));
    // A small number switches to the exponent form, still with the decimal comma.
    f->SetData(1.5e-7L);
    EXPECT_EQ(f->GetDataStr(), QStringLiteral("1,5E-7"));

    auto* memo = static_cast<TMxAddDataMemo*>(c.Items(c.FindName(QStringLiteral("Bemerkung"))));
    memo->SetData({QStringLiteral("eine")});
    EXPECT_EQ(memo->GetDataStr(), QStringLiteral("eine\r\n"));
    // No lines give empty text, not a lone line end as one empty line would.
    memo->SetData({});
    EXPECT_EQ(memo->GetDataStr(), QString());
}

TEST(AdditionalDataFields, ReadingTextBack)
{
    TGermanFormats german;
    TMxAddDataBool b;
    // In these cases the first letter decides, in either case: n, f or no text at all gives false,
    // anything else true. That is why "0" reads as true.
    const std::vector<std::pair<const char*, bool>> booleans = {
        {"Nein", false}, {"Ja", true}, {"falsch", false}, {"F", false}, {"nope", false},
        {"wahr", true},  {"1", true},  {"0", true},       {"", false},
    };
    for (const auto& [text, value] : booleans) {
        // Starts from the opposite value, so a text that was simply ignored would fail the check.
        b.SetData(!value);
        b.SetDataStr(QString::fromUtf8(text));
        EXPECT_EQ(b.Data(), value) << text;
    }

    TMxAddDataInt i;
    i.SetDataStr(QStringLiteral("17"));
    EXPECT_EQ(i.Data(), 17);
    // Text that is no integer is passed over in silence and the 17 stays. The float and date
    // fields below throw instead, but they keep their old value as well.
    i.SetDataStr(QStringLiteral("zwölf"));
    EXPECT_EQ(i.Data(), 17);
    i.SetDataStr(QString());
    EXPECT_EQ(i.Data(), 17);

    TMxAddDataFloat f;
    f.SetDataStr(QStringLiteral("2,5"));
    EXPECT_EQ(f.Data(), 2.5L);
    // "2.5" belongs among the bad texts because the point is not the decimal separator in this
    // format; it must not be read as 25 or 2.5.
    for (const char* bad : {"abc", "", "2.5", "1,2,3"}) {
        EXPECT_THROW(f.SetDataStr(QString::fromLatin1(bad)), EMxException) << bad;
        EXPECT_EQ(f.Data(), 2.5L);
    }

    TMxAddDataDate d;
    d.SetDataStr(QStringLiteral("01.03.2024"));
    EXPECT_EQ(d.Data(), Day(2024, 3, 1));
    // 31.02.2024 fits the pattern but is no day of the calendar; it is refused rather than rolled
    // over into March.
    for (const char* bad : {"31.02.2024", "morgen", ""}) {
        EXPECT_THROW(d.SetDataStr(QString::fromLatin1(bad)), EMxException) << bad;
        EXPECT_EQ(d.Data(), Day(2024, 3, 1));
    }

    TMxAddDataMemo m;
    // CR LF and a bare LF both end a line, and the last line needs no end of its own.
    m.SetDataStr(QStringLiteral("a\r\nb\nc"));
    EXPECT_EQ(m.Data(), QStringList({"a", "b", "c"}));
}

TEST(AdditionalDataFields, TwoDigitYearsFollowTheCenturyWindow)
{
    TGermanFormats german;
    // Changes the format a second time; the guard still restores the settings from before the
    // test, as it took its copy first.
    FormatSettings().ShortDateFormat = QStringLiteral("dd.MM.yy");
    TDateTime v = 0;
    // This function reports failure by its result instead of throwing. The day comes first, so the
    // text means 5 June, and the year 07 falls in 2007.
    ASSERT_TRUE(AddDataTextToDate(QStringLiteral("05.06.07"), v));
    EXPECT_EQ(v, Day(2007, 6, 5));
    EXPECT_EQ(AddDataDateText(v), QStringLiteral("05.06.07"));
}

TEST(AdditionalDataFields, DatesOutsideTheCalendarShowNoText)
{
    TGermanFormats german;
    FormatSettings().ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    const struct
    {
        // The edges of years 1 to 9999: 2958465.5 is noon of the last day and still has a text,
        // 2958466 is the next day and has none. The huge values lie far outside any integer type,
        // so the range must be checked before a conversion to whole days.
        TDateTime value;
        const char* text;
    } cases[] = {{-693593.0, "01.01.0001"}, {2958465.5, "31.12.9999"}, {-693594.0, ""}, {2958466.0, ""},
                 {1.57833e43, ""},          {-1e300, ""}};
    for (const auto& c : cases) EXPECT_EQ(AddDataDateText(c.value), QString::fromLatin1(c.text)) << c.value;
    TMxAddDataDate d;
    // The field accepts such a value without complaint; only its text is empty.
    d.SetData(1.57833e43);
    EXPECT_EQ(d.GetDataStr(), QString());
}

TEST(AdditionalDataFields, DefaultsAndStorno)
{
    TMxAdditionalDatas c;
    FillAllKinds(c);
    // Storno puts each field back to the default of its kind: zero, false or empty, but the
    // current day for a date.
    c.Storno();
    EXPECT_EQ(static_cast<TMxAddDataInt*>(c.Items(1))->Data(), 0);
    EXPECT_EQ(static_cast<TMxAddDataFloat*>(c.Items(2))->Data(), 0.0L);
    EXPECT_EQ(static_cast<TMxAddDataDate*>(c.Items(3))->Data(), Today());
    EXPECT_FALSE(static_cast<TMxAddDataBool*>(c.Items(4))->Data());
    EXPECT_TRUE(static_cast<TMxAddDataStr*>(c.Items(5))->Data().isEmpty());
    EXPECT_TRUE(static_cast<TMxAddDataMemo*>(c.Items(6))->Data().isEmpty());
    EXPECT_TRUE(c.Items(8)->GetDataStr().isEmpty());
    // Zero and false count as values, so these four kinds are never empty. The emptied string,
    // memo and parameter are not counted, nor are header and line.
    EXPECT_EQ(c.CountNotEmpty(), 4); // int, float, date, Boolean
    EXPECT_EQ(TMxAddDataDate().Data(), Today());
}

TEST(AdditionalDataFields, EqualValueReportsNothing)
{
    TMxAdditionalDatas c;
    auto* s = AddField<TMxAddDataStr>(c, QStringLiteral("Kunde"));
    int before = 0, after = 0, collection = 0;
    s->OnBeforeDataChange().Add(nullptr, [&](TObject*) { ++before; });
    s->OnAfterDataChange().Add(nullptr, [&](TObject*) { ++after; });
    // Listeners of the collection receive the field that changed as sender, not the collection.
    c.OnAfterDataChange().Add(nullptr, [&](TObject* sender) {
        EXPECT_EQ(sender, s);
        ++collection;
    });
    s->SetData(QStringLiteral("A"));
    // The same value again must stay silent before and after the change, so the counters stay at
    // 1.
    s->SetData(QStringLiteral("A"));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(collection, 1);
}

TEST(AdditionalDataFields, NamesStayUniqueWithoutRegardToCase)
{
    TMxAdditionalDatas c;
    auto* a = AddField<TMxAddDataStr>(c, QStringLiteral("Projekt"));
    auto* b = AddField<TMxAddDataStr>(c, QStringLiteral("Kunde"));
    // The wanted name is taken, whatever its case, so a number starting at 0 is appended. The new
    // field below finds both "projekt" and "projekt0" taken and becomes "projekt1".
    b->SetName(QStringLiteral("PROJEKT"));
    EXPECT_EQ(b->Name(), QStringLiteral("PROJEKT0"));
    auto* d = AddField<TMxAddDataStr>(c, QStringLiteral("projekt"));
    EXPECT_EQ(d->Name(), QStringLiteral("projekt1"));
    a->SetName(QStringLiteral("projekt")); // its own name counts as taken
    EXPECT_EQ(a->Name(), QStringLiteral("projekt2"));
    // An empty name is ignored and the old one stays.
    a->SetName(QString());
    EXPECT_EQ(a->Name(), QStringLiteral("projekt2"));

    TMxAddDataStr free; // no collection: taken as it is
    free.SetName(QStringLiteral("Projekt"));
    EXPECT_EQ(free.Name(), QStringLiteral("Projekt"));
}

TEST(AdditionalDataFields, AssignAcrossKindsCopiesOnlyTheDefinition)
{
    TMxAddDataStr s;
    s.SetName(QStringLiteral("N"));
    s.SetCaption(QStringLiteral("Cap"));
    s.SetShortCaption(QStringLiteral("C"));
    s.SetNote(QStringLiteral("note"));
    // The text would read as an integer, so the 7 that remains below shows that the value is not
    // even tried across kinds. The note stays behind too.
    s.SetData(QStringLiteral("99"));
    TMxAddDataInt i;
    i.SetData(7);
    i.Assign(s);
    EXPECT_EQ(i.Name(), QStringLiteral("N"));
    EXPECT_EQ(i.Caption(), QStringLiteral("Cap"));
    EXPECT_EQ(i.ShortCaption(), QStringLiteral("C"));
    EXPECT_EQ(i.Data(), 7);
    EXPECT_TRUE(i.Note().isEmpty());

    TMxAddDataParameter p;
    p.Assign(s);
    EXPECT_EQ(p.Caption(), QStringLiteral("Cap"));
    // The parameter field hands its caption on to the calc item inside it, so the two must agree
    // after Assign as well.
    EXPECT_EQ(p.Data()->GetCaption(), QStringLiteral("Cap"));
    EXPECT_TRUE(p.GetDataStr().isEmpty());

    // An object that is no additional data field at all is refused with an exception.
    EXPECT_THROW(i.Assign(TObject()), EMxException);
}

TEST(AdditionalDataFields, AbstractBaseAndRegistry)
{
    TMxAdditionalData base;
    EXPECT_THROW(base.GetDataStr(), EAbstractError);
    EXPECT_THROW(base.Storno(), EAbstractError);
    // The base class can be built directly, but the factory refuses to make a field of it.
    EXPECT_THROW(NewAddData(TMxAdditionalData::StaticClassInfo(), nullptr), EMxException);

    const auto kinds = GetAddDataTypes();
    // ASSERT, because positions up to 8 are read next. The positions themselves are checked, so
    // reordering the registry fails here.
    ASSERT_EQ(kinds.size(), 9u);
    EXPECT_EQ(kinds[0].second, &TMxAddDataInt::StaticClassInfo());
    EXPECT_EQ(kinds[6].second, &TMxAddDataParameter::StaticClassInfo());
    EXPECT_EQ(kinds[8].first, QStringLiteral("Ueberschrift"));
    // The table repeats what each class says about its label; the loop holds the two together when
    // a kind is added.
    for (const TAddDataKind& k : AddDataTypes())
        EXPECT_EQ(NewAddData(*k.Class, nullptr)->WantLabel(), k.WantLabel) << k.TypeName;
    // The class must be found by its name, since a saved field carries its kind as a ClassName
    // attribute.
    EXPECT_EQ(GetClass(QStringLiteral("TMxAddDataMemo")), &TMxAddDataMemo::StaticClassInfo());
}

// ---- parameter field ----

TEST(AdditionalDataParameter, QuantityCaptionsAndValueChanges)
{
    TMxAdditionalDatas c;
    auto* p = AddField<TMxAddDataParameter>(c, QStringLiteral("DN"), QStringLiteral("Nennweite"));
    EXPECT_EQ(p->Data()->GetCalcQuantity(), qNoUnit);
    // Each parameter field has a calc module of its own, in which its value is the item "a".
    EXPECT_EQ(p->CalcModule()->CalcItemByName(QStringLiteral("a")), p->Data());

    p->SetShortCaption(QStringLiteral("DN"));
    EXPECT_EQ(p->Data()->GetCaption(), QStringLiteral("Nennweite"));
    EXPECT_EQ(p->Data()->GetShortCaption(), QStringLiteral("DN"));

    // A unit number chosen for one quantity means nothing for another, so the switch from pressure
    // to length brings 2 back to 0.
    p->SetQuantity(qPressureBar);
    p->Data()->SetCalcUnitNo(2);
    p->SetQuantity(qLengthMM);
    EXPECT_EQ(p->Data()->GetCalcQuantity(), qLengthMM);
    EXPECT_EQ(p->Data()->GetCalcUnitNo(), 0);

    int changes = 0;
    // The next write goes straight to the calc item and past the field. The collection must still
    // hear of it, once, with the field as sender.
    c.OnAfterDataChange().Add(nullptr, [&](TObject* sender) {
        EXPECT_EQ(sender, p);
        ++changes;
    });
    p->Data()->SetValuesParallel(0.1L, isUser, 0, false); // what the numeric container writes
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(p->GetDataStr().isEmpty());
    p->Storno();
    EXPECT_TRUE(p->GetDataStr().isEmpty());

    // The note is one text in the field but a list of lines in the calc item, split at the line
    // ends.
    p->SetNote(QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_EQ(p->Data()->NotesList(), QStringList({"Zeile 1", "Zeile 2"}));
}

// ---- collection ----

TEST(AdditionalDatas, MergeRules)
{
    TMxAdditionalDatas doc;
    auto* mine = AddField<TMxAddDataStr>(doc, QStringLiteral("projekt"), QStringLiteral("alt"));
    mine->SetData(QStringLiteral("P-17"));
    AddField<TMxAddDataInt>(doc, QStringLiteral("Menge"), QStringLiteral("Menge alt"));

    TMxAdditionalDatas scheme;
    auto* theirs = AddField<TMxAddDataStr>(scheme, QStringLiteral("Projekt"), QStringLiteral("Projekt"));
    theirs->SetShortCaption(QStringLiteral("Proj."));
    theirs->SetData(QStringLiteral("aus dem Schema"));
    AddField<TMxAddDataFloat>(scheme, QStringLiteral("Menge"), QStringLiteral("Menge neu"));
    AddField<TMxAddDataDate>(scheme, QStringLiteral("Datum"));

    EXPECT_FALSE(doc.Merge(nullptr, 0));
    // Fields match by name without regard to case. For the same kind the captions are taken over
    // and the document's value stays; a field of another kind is left alone, and a missing one is
    // appended. Two fields and the new date make three.
    ASSERT_TRUE(doc.Merge(&scheme, 0));
    ASSERT_EQ(doc.Count(), 3);
    EXPECT_EQ(mine->Caption(), QStringLiteral("Projekt"));
    EXPECT_EQ(mine->ShortCaption(), QStringLiteral("Proj."));
    EXPECT_EQ(mine->Data(), QStringLiteral("P-17"));
    EXPECT_EQ(doc.Items(1)->Caption(), QStringLiteral("Menge alt")); // other kind: untouched
    EXPECT_EQ(doc.Items(2)->Name(), QStringLiteral("Datum"));

    TMxAdditionalDatas keep;
    AddField<TMxAddDataStr>(keep, QStringLiteral("projekt"), QStringLiteral("alt"));
    // With this option even a matching field keeps its own caption.
    keep.Merge(&scheme, MergeOptions({admoLeaveCaptions}));
    EXPECT_EQ(keep.Items(0)->Caption(), QStringLiteral("alt"));

    // Now a field whose name is taken is added under a numbered name instead of being merged:
    // three fields plus "Projekt0" and "Menge0" make five.
    ASSERT_TRUE(doc.Merge(&scheme, MergeOptions({admoDubNames})));
    ASSERT_EQ(doc.Count(), 5); // the date is identical: not again
    EXPECT_EQ(doc.Items(3)->Name(), QStringLiteral("Projekt0"));
    EXPECT_EQ(doc.Items(4)->Name(), QStringLiteral("Menge0"));
}

TEST(AdditionalDatas, ListOperationsAndSearch)
{
    TMxAdditionalDatas c;
    EXPECT_EQ(c.FindName(QString()), -1);
    AddField<TMxAddDataStr>(c, QStringLiteral("A"), QStringLiteral("Eins"));
    AddField<TMxAddDataInt>(c, QStringLiteral("B"), QStringLiteral("Zwei"));
    c.Insert(TMxAddDataBool::StaticClassInfo(), 0)->SetName(QStringLiteral("C"));
    EXPECT_EQ(c.Items(0)->Name(), QStringLiteral("C"));
    // Inserting C in front gave the order C, A, B, so "b" is found at 2.
    EXPECT_EQ(c.FindName(QStringLiteral("b")), 2);
    EXPECT_EQ(c.FindName(QString()), -1);

    // Positions run from 0 to 2 here. A bad one makes Move and ChangeType return false, while
    // Delete throws.
    EXPECT_FALSE(c.Move(0, 3));
    EXPECT_FALSE(c.ChangeType(5, TMxAddDataStr::StaticClassInfo()));
    EXPECT_THROW(c.Delete(3), EMxException);
    // The order is now A, B, C; the cast to the integer class below relies on B being at 1.
    ASSERT_TRUE(c.Move(0, 2));
    EXPECT_EQ(c.Items(2)->Name(), QStringLiteral("C"));

    static_cast<TMxAddDataInt*>(c.Items(1))->SetData(5);
    c.Items(1)->SetNote(QStringLiteral("bleibt"));
    // An object cannot change its class, so another one takes its place and pointers to the old
    // field are no longer usable. Name, caption and note move over; the value 5 does not.
    ASSERT_TRUE(c.ChangeType(1, TMxAddDataFloat::StaticClassInfo()));
    EXPECT_EQ(c.Items(1)->ClassName(), QStringLiteral("TMxAddDataFloat"));
    EXPECT_EQ(c.Items(1)->Name(), QStringLiteral("B"));
    EXPECT_EQ(c.Items(1)->Caption(), QStringLiteral("Zwei"));
    EXPECT_EQ(c.Items(1)->Note(), QStringLiteral("bleibt"));
    EXPECT_EQ(static_cast<TMxAddDataFloat*>(c.Items(1))->Data(), 0.0L);
    EXPECT_EQ(c.Count(), 3);
}

TEST(AdditionalDatas, DefinitionChangesReachListenersOncePerBracket)
{
    TTestOwner owner;
    TMxAdditionalDatas c(&owner);
    TMxAdditionalDatas source;
    FillAllKinds(source);

    int editing = 0, afterDef = 0;
    QObject panel;
    c.AddControlMsg(&panel, [&](TObject*) { ++editing; }, nullptr);
    // A control is registered once: this second listener for the same panel must be dropped, and
    // it fails the test if it is ever called.
    c.AddControlMsg(&panel, [&](TObject*) { ADD_FAILURE() << "second listener for one control"; }, nullptr);
    c.OnAfterDefChange().Add(nullptr, [&](TObject*) { ++afterDef; });

    // Assign adds nine fields within brackets, yet each listener hears of it a single time.
    c.Assign(source);
    EXPECT_EQ(editing, 1);
    EXPECT_EQ(afterDef, 1);
    EXPECT_EQ(owner.Depth, 0);
    EXPECT_GT(owner.Brackets, 0);
    ExpectSameFields(source, c);

    c.Items(0)->SetCaption(QStringLiteral("neu")); // outside a bracket: at once
    EXPECT_EQ(editing, 2);
    // With nine fields the last position is 8, so the move is refused and no notice goes out.
    c.Move(0, 9); // nothing changed: nothing delivered
    EXPECT_EQ(editing, 2);

    // Clear does change the definition; the count stays at 2 because the panel is no longer
    // registered.
    c.DelControlMsg(&panel);
    c.Clear();
    EXPECT_EQ(editing, 2);
}

TEST(AdditionalDatas, ValueChangeReachesTheDocumentAsParametersChange)
{
    TTestCalcModule main(QStringLiteral("Main"), true);
    TTestOwner owner;
    owner.Main = &main;
    TMxAdditionalDatas c(&owner);
    auto* i = AddField<TMxAddDataInt>(c, QStringLiteral("N"));
    // Drops what adding the field reported, so that the value change is counted alone.
    main.Clear();
    i->SetData(3);
    // ASSERT, because the first event is read right after it.
    ASSERT_EQ(main.Events.size(), 1u);
    EXPECT_EQ(main.Events[0].Event, ceParametersChange);
    // The change travels inside one bracket of the main module, and the counter below shows that
    // it was closed again.
    EXPECT_EQ(main.Brackets, 1);
    EXPECT_EQ(main.GetUpdateCounter(), 0);

    main.Clear();
    AddField<TMxAddDataStr>(c, QStringLiteral("S"));
    c.Storno(); // one value bracket for all fields
    EXPECT_EQ(main.Count(ceParametersChange), 1);
}

TEST(AdditionalDatas, DocumentTagRoundTrip)
{
    TMxAdditionalDatas c;
    FillAllKinds(c);
    TMxFile file;
    TLumBinaryTag* tag = file.CalculationTag()->FindFirstTag(QStringLiteral("AdditionalDatas"), nullptr, true, true);
    c.SaveToTag(file, tag);
    EXPECT_NE(file.AddParameterTag(QStringLiteral("nenndruck")), nullptr);

    // Goes through the bytes of a whole file into a second TMxFile, so nothing can be shared with
    // the first one by accident.
    TMxFile read;
    read.LoadFromBytes(file.SaveToBytes());
    TMxAdditionalDatas back;
    back.LoadFromTag(read, read.CalculationTag()->FindFirstTag(QStringLiteral("AdditionalDatas")));
    ExpectSameFields(c, back);

    // Empty values, the parameter's too, come back empty.
    c.Storno();
    // Writes over the tag that still holds the earlier values. An empty field that wrote nothing
    // and left the old entry standing would come back filled.
    c.SaveToTag(file, tag);
    back.LoadFromTag(file, tag);
    ExpectSameFields(c, back);

    // A field deleted since the last save stays deleted.
    c.Delete(1);
    c.SaveToTag(file, tag);
    back.LoadFromTag(file, tag);
    ExpectSameFields(c, back);

    TMxAdditionalDatas empty;
    empty.SaveToTag(file, tag);
    // An empty collection still leaves its "Items" tag, but without children; fields from the
    // earlier saves must not remain in it.
    TLumBinaryTag* items = tag->FindFirstTag(QStringLiteral("Items"), nullptr, false, true);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Count(), 0);
}

TEST(AdditionalDatas, UnknownKindInATagLeavesNoPartialList)
{
    TMxAdditionalDatas c;
    FillAllKinds(c);
    TMxFile file;
    TLumBinaryTag* tag = file.CalculationTag()->FindFirstTag(QStringLiteral("AdditionalDatas"), nullptr, true, true);
    c.SaveToTag(file, tag);
    TLumBinaryTag* items = tag->FindFirstTag(QStringLiteral("Items"));
    // Spoils the fourth field, so three readable ones come before it. The load must throw and also
    // take those three back.
    file.AddAnsiStrAttr(items->GetTags(3), QStringLiteral("ClassName"), QStringLiteral("TMxAddDataGibtEsNicht"));
    TMxAdditionalDatas back;
    EXPECT_THROW(back.LoadFromTag(file, tag), EMxException);
    EXPECT_EQ(back.Count(), 0);
}

// ---- scheme files ----

class AdditionalDataSchemes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fPublic.isValid() && fPrivate.isValid());
        // Keeps the old options, which the whole process shares, then points both template paths
        // at temporary folders. No scheme of the machine is read or overwritten.
        fOldPublic = MainOptions().PublicTemplatePath();
        fOldPrivate = MainOptions().PrivateTemplatePath();
        fOldOnlyOne = MainOptions().OnlyOneDefaultADS();
        fOldDefault = MainOptions().DefaultAddDataScheme();
        MainOptions().SetPublicTemplatePath(fPublic.path());
        MainOptions().SetPrivateTemplatePath(fPrivate.path());
    }
    void TearDown() override
    {
        // Puts back all four options, including the two that only some tests change.
        MainOptions().SetPublicTemplatePath(fOldPublic);
        MainOptions().SetPrivateTemplatePath(fOldPrivate);
        MainOptions().SetOnlyOneDefaultADS(fOldOnlyOne);
        MainOptions().SetDefaultAddDataScheme(fOldDefault);
    }
    QString PublicFile(const QString& name) const { return fPublic.filePath(name); }

    // fScope refers to fUi, so fUi must be declared first: members are built in this order and
    // destroyed in reverse.
    TScriptedUiService fUi;
    TUiServiceScope fScope{fUi};
    // The folders and the scheme files in them are removed together with the fixture.
    QTemporaryDir fPublic;
    QTemporaryDir fPrivate;
    QString fOldPublic, fOldPrivate, fOldDefault;
    bool fOldOnlyOne = false;
};

TEST_F(AdditionalDataSchemes, WrittenAndReadBackIdentical)
{
    TMxAdditionalDatas c;
    FillAllKinds(c);
    const QString fileName = PublicFile(QStringLiteral("Anlage.adt"));
    ASSERT_TRUE(c.SaveToFile(fileName));
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(TMxFile::cMagicLength).startsWith(TMxFile::cMagic));
    f.close();

    // The extension may be given or left out. The flag selects the private folder, where no such
    // scheme exists, so the name comes back empty; a full path is used whatever the flag says.
    EXPECT_EQ(SchemeFileName(QStringLiteral("Anlage"), false), fileName);
    EXPECT_EQ(SchemeFileName(QStringLiteral("Anlage.adt"), false), fileName);
    EXPECT_TRUE(SchemeFileName(QStringLiteral("Anlage"), true).isEmpty());
    EXPECT_EQ(SchemeFileName(fPublic.path() + QStringLiteral("/Anlage"), true), fileName);

    TMxAdditionalDatas back;
    // This field must be gone after the load, since loading replaces the list and does not merge.
    AddField<TMxAddDataStr>(back, QStringLiteral("weg"));
    ASSERT_TRUE(back.LoadScheme(QStringLiteral("Anlage"), false));
    ExpectSameFields(c, back);
    // A scheme that is not found by name gives false without a message, as the empty call list
    // below shows.
    EXPECT_FALSE(back.LoadScheme(QStringLiteral("Anlage"), true));
    EXPECT_TRUE(fUi.Calls().empty());
}

TEST_F(AdditionalDataSchemes, OverwriteAsksFirst)
{
    TMxAdditionalDatas c;
    AddField<TMxAddDataStr>(c, QStringLiteral("Eins"));
    const QString fileName = PublicFile(QStringLiteral("S.adt"));
    ASSERT_TRUE(c.SaveToFile(fileName));
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    AddField<TMxAddDataStr>(c, QStringLiteral("Zwei"));
    // The answer must be scripted before the save that asks for it. The first save needed none,
    // because there was no file yet.
    fUi.ScriptResult(mrNo);
    EXPECT_FALSE(c.SaveToFile(fileName));
    ASSERT_EQ(fUi.MessageCalls().size(), 1u);
    EXPECT_EQ(fUi.MessageCalls()[0].Message.Msg,
              QStringLiteral("Das Schema existiert bereits.\rMoechten Sie das bestehende Schema ueberschreiben?"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // After a No the file must be unchanged byte for byte, not merely readable.
    EXPECT_EQ(f.readAll(), before);
    f.close();

    fUi.ScriptResult(mrYes);
    EXPECT_TRUE(c.SaveToFile(fileName));
    TMxAdditionalDatas back;
    ASSERT_TRUE(back.LoadFromFile(fileName, false));
    EXPECT_EQ(back.Count(), 2);
}

TEST_F(AdditionalDataSchemes, DamagedFilesAreRefusedAndChangeNothing)
{
    TMxAdditionalDatas c;
    FillAllKinds(c);
    const QString fileName = PublicFile(QStringLiteral("Voll.adt"));
    ASSERT_TRUE(c.SaveToFile(fileName));
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    TMxFile document; // a document file is no scheme
    document.Save(PublicFile(QStringLiteral("Dokument.adt")));
    // Cut in half, cut inside the head, empty, and a foreign format. The last content states its
    // length of 24 so that its closing zero byte is included.
    const std::vector<std::pair<QString, QByteArray>> damaged = {
        {QStringLiteral("Kurz.adt"), bytes.left(bytes.size() / 2)},
        {QStringLiteral("Kopf.adt"), bytes.left(10)},
        {QStringLiteral("Leer.adt"), QByteArray()},
        {QStringLiteral("Fremd.adt"), QByteArray("TPF0\x12TMxAdditionalDatas\x00", 24)},
    };
    for (const auto& [name, content] : damaged) {
        QFile out(PublicFile(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    QStringList names;
    for (const auto& d : damaged) names << d.first;
    // "Fehlt.adt" is never written, so a missing file is held to the same rules as a damaged one.
    names << QStringLiteral("Dokument.adt") << QStringLiteral("Fehlt.adt");

    TMxAdditionalDatas target;
    auto* kept = AddField<TMxAddDataStr>(target, QStringLiteral("Bleibt"));
    kept->SetData(QStringLiteral("Wert"));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Load and merge must each report one error, hence two more calls per file. The field read
        // through kept shows that the list was neither emptied nor rebuilt.
        const std::size_t calls = fUi.MessageCalls().size();
        EXPECT_FALSE(target.LoadFromFile(PublicFile(name), true));
        EXPECT_FALSE(target.MergeFile(PublicFile(name), 0, false));
        EXPECT_EQ(fUi.MessageCalls().size(), calls + 2);
        EXPECT_EQ(fUi.MessageCalls().back().Message.DlgType, mtError);
        ASSERT_EQ(target.Count(), 1);
        EXPECT_EQ(kept->Data(), QStringLiteral("Wert"));
    }
}

TEST_F(AdditionalDataSchemes, DefaultSchemeKeepsItsValuesMergeCanReset)
{
    TMxAdditionalDatas scheme;
    AddField<TMxAddDataDate>(scheme, QStringLiteral("Datum"))->SetData(Day(2020, 1, 2));
    AddField<TMxAddDataStr>(scheme, QStringLiteral("Kunde"))->SetData(QStringLiteral("Standardkunde"));
    ASSERT_TRUE(scheme.SaveToFile(PublicFile(QStringLiteral("Standard.adt"))));
    MainOptions().SetOnlyOneDefaultADS(true);
    // The setting joins the scheme name and its folder with a colon; the scheme list at the end of
    // this test uses the same form.
    MainOptions().SetDefaultAddDataScheme(QStringLiteral("Standard:public"));

    TTestOwner owner;
    TMxAdditionalDatas doc(&owner);
    AddField<TMxAddDataInt>(doc, QStringLiteral("alt"));
    // Replaces the old field and keeps the values stored in the scheme, here the date from 2020.
    doc.ResetToDefaultScheme();
    ASSERT_EQ(doc.Count(), 2);
    EXPECT_EQ(static_cast<TMxAddDataDate*>(doc.Items(0))->Data(), Day(2020, 1, 2));
    EXPECT_EQ(owner.Depth, 0);

    TMxAdditionalDatas merged;
    // The last argument resets the merged values to their defaults, so the date becomes today and
    // the customer text empty.
    ASSERT_TRUE(merged.MergeScheme(QStringLiteral("Standard"), false, 0, true));
    EXPECT_EQ(static_cast<TMxAddDataDate*>(merged.Items(0))->Data(), Today());
    EXPECT_TRUE(merged.Items(1)->GetDataStr().isEmpty());

    owner.KindIndex = 25; // no default scheme for this kind
    // Without a default scheme the collection is emptied rather than left with the fields of the
    // previous kind.
    doc.ResetToDefaultScheme();
    EXPECT_EQ(doc.Count(), 0);

    const QStringList list = GetAddDataSchemeList(0, 0);
    EXPECT_TRUE(list.contains(QStringLiteral("Standard:public"))) << list.join(u' ').toStdString();
}

// A damaged default scheme is said once, naming it, however many calculations start; they start without
// fields and the file stays as it was.
TEST_F(AdditionalDataSchemes, ADamagedDefaultSchemeIsSaidOnceAndTheCalculationsStartWithoutFields)
{
    const QString file = PublicFile(QStringLiteral("Tag.adt"));
    QByteArray garbage(3000, '\0');
    // A fixed formula instead of random bytes, so each run reads the same content; the first two
    // bytes are 13 and 151.
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 251);
    {
        // The inner block closes the file, which brings its bytes to disk before the scheme is
        // read.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(garbage);
    }
    MainOptions().SetOnlyOneDefaultADS(true);
    MainOptions().SetDefaultAddDataScheme(QStringLiteral("Tag:public"));
    // Owner and collection are new in each round, so whatever remembers that the message was given
    // must outlive them both.
    for (int started = 0; started < 3; ++started) {
        TTestOwner owner;
        TMxAdditionalDatas doc(&owner);
        AddField<TMxAddDataInt>(doc, QStringLiteral("alt"));
        doc.ResetToDefaultScheme();
        EXPECT_EQ(doc.Count(), 0);
    }
    ASSERT_EQ(fUi.MessageCalls().size(), 1u);
    EXPECT_TRUE(fUi.MessageCalls()[0].Message.Msg.contains(file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), garbage);
    // A scheme chosen by the user is refused each time it is asked for.
    TMxAdditionalDatas chosen;
    EXPECT_FALSE(chosen.LoadFromFile(file, false));
    EXPECT_EQ(fUi.MessageCalls().size(), 2u);
}

// The shipped default scheme carries the fields of an engineering data sheet and reads without a message.
TEST_F(AdditionalDataSchemes, ShippedTagScheme)
{
    // The macro is a string literal joined with the rest at compile time, and cleanPath resolves
    // the steps upwards. Moving the shipped file or the test data folder breaks this path.
    const QString fileName = QDir::cleanPath(QStringLiteral(PEL_TEST_DATA_DIR "/../../../data/Tag.adt"));
    TMxAdditionalDatas tag;
    ASSERT_TRUE(tag.LoadFromFile(fileName, false)) << fileName.toStdString();
    EXPECT_TRUE(fUi.Calls().empty());
    for (const char* name : {"Projekt", "Auftragsnummer", "Anlage", "Messstelle", "Kunde", "Datum"})
        EXPECT_GE(tag.FindName(QString::fromLatin1(name)), 0) << name;
    // It stores no date: a new document holds the day it was made.
    EXPECT_EQ(static_cast<TMxAddDataDate*>(tag.Items(tag.FindName(QStringLiteral("Datum"))))->Data(), Today());
}
