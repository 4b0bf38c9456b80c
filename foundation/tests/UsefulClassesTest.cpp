#include "foundation/process/UsefulClasses.h"

#include <gtest/gtest.h>

namespace {

using namespace HeadLayout;

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(CheckListTest, TextFormRoundTrip)
{
    TCheckList list;
    TCheckList other;
    list.AddObject(S("Eingabe"), &other, true);
    list.AddObject(S("Xylol"), nullptr, false);
    list.AddObject(QString(), nullptr, false);
    list.AddObject(S("Ergebnis"), nullptr, true);
    EXPECT_EQ(list.AsString(), S("XEingabe\r\n Xylol\r\n \r\nXErgebnis\r\n"));

    TCheckList read;
    read.AddObject(S("alt"), &other, true);
    read.SetAsString(list.AsString());
    ASSERT_EQ(read.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.Items(i), list.Items(i)) << i;
        EXPECT_EQ(read.Checked(i), list.Checked(i)) << i;
        EXPECT_EQ(read.Objects(i), nullptr) << "objects are cleared by the read";
    }
    EXPECT_EQ(read.IndexOf(S("ergebnis")), 3);
    EXPECT_EQ(read.IndexOf(S("fehlt")), -1);

    // Lines broken by LF only, and an empty line, which is an unchecked empty entry.
    read.SetAsString(S("Xa\n\nb"));
    ASSERT_EQ(read.Count(), 3);
    EXPECT_TRUE(read.Checked(0));
    EXPECT_EQ(read.Items(1), QString());
    EXPECT_FALSE(read.Checked(1));
    EXPECT_EQ(read.Items(2), QString()) << "the first character is the flag";
    EXPECT_FALSE(read.Checked(2));
}

TEST(CheckListTest, AssignCopiesTextsObjectsAndFlags)
{
    TCheckList a;
    TCheckList b;
    a.AddObject(S("eins"), &b, true);
    b.AddObject(S("alt"), nullptr, false);
    b.Assign(a);
    ASSERT_EQ(b.Count(), 1);
    EXPECT_EQ(b.Items(0), S("eins"));
    EXPECT_EQ(b.Objects(0), &b);
    EXPECT_TRUE(b.Checked(0));
}

TEST(CatCheckListTest, TextFormRoundTripWithColonsAndEmptyCategories)
{
    TCatCheckList cats;
    TCheckList* values = cats.AddCat(S("Werte: Ventil"));
    values->AddObject(S("Kv"), nullptr, true);
    values->AddObject(S("Cv"), nullptr, false);
    cats.AddCat(S("Leer"));
    cats.List(S("Grafik"))->AddObject(S("Kennlinie"), nullptr, true);
    EXPECT_EQ(cats.AsString(),
              S("Werte: Ventil:2\r\nXKv\r\n Cv\r\n\r\nLeer:0\r\n\r\nGrafik:1\r\nXKennlinie\r\n\r\n"));

    TCatCheckList read;
    read.AddCat(S("alt"));
    read.SetAsString(cats.AsString());
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Strings(0), S("Werte: Ventil")) << "split at the last colon";
    EXPECT_EQ(read.Items(0)->AsString(), values->AsString());
    EXPECT_EQ(read.Items(1)->Count(), 0);
    EXPECT_EQ(read.Strings(2), S("Grafik"));
    EXPECT_EQ(read.AsString(), cats.AsString());
}

TEST(CatCheckListTest, ReadingToleratesShortAndMalformedBlocks)
{
    struct Case
    {
        const char* text;
        const char* expected; // written form of what was read
    };
    const Case cases[] = {
        {"A:5\r\nXeins\r\n zwei", "A:2\r\nXeins\r\n zwei\r\n\r\n"},   // count beyond the remaining lines
        {"A:x\r\nXeins\r\n", "A:0\r\n\r\n"},                          // bad count reads as 0
        {"A:-3\r\nXeins\r\n", "A:0\r\n\r\n"},                         // so does a negative one
        {":1\r\nXeins\r\nB:0\r\n", "B:0\r\n\r\n"},                    // no name: its lines are passed over
        {"A:1\r\nXeins\r\nA:1\r\n zwei\r\n", "A:1\r\nXeins\r\n\r\n"}, // a second block of a name
    };
    for (const Case& c : cases) {
        TCatCheckList read;
        read.SetAsString(S(c.text));
        EXPECT_EQ(read.AsString(), S(c.expected)) << c.text;
    }
}

TEST(CatCheckListTest, CategoriesByName)
{
    TCatCheckList cats;
    EXPECT_EQ(cats.AddCat(QString()), nullptr);
    ASSERT_NE(cats.AddCat(S("Druck")), nullptr);
    EXPECT_EQ(cats.AddCat(S("DRUCK")), nullptr);
    EXPECT_EQ(cats.List(S("druck")), cats.Items(0));

    TCheckList list;
    list.AddObject(S("p1"), nullptr, true);
    cats.SetList(S("Temperatur"), list);
    ASSERT_EQ(cats.Count(), 2);
    EXPECT_EQ(cats.Items(1)->AsString(), list.AsString());

    TCatCheckList copy;
    copy.Assign(cats);
    EXPECT_EQ(copy.AsString(), cats.AsString());
    EXPECT_NE(copy.Items(1), cats.Items(1)) << "the lists are copied";
    cats.Delete(0);
    EXPECT_EQ(cats.IndexOf(S("Temperatur")), 0);
    cats.Clear();
    EXPECT_EQ(cats.Count(), 0);
}

TEST(NoDubsListTest, RefusesDuplicatesUnlessAllowed)
{
    TNoDubsList list;
    int a = 0;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&a), -1);
    EXPECT_EQ(list.Count(), 1);
    list.SetNoDubs(false);
    EXPECT_EQ(list.Add(&a), 1);
}

TEST(HeadPropsTest, ElementsRegisterAndLeaveTheirHeader)
{
    THeadProps head;
    TLabelProps label(&head);
    auto icon = std::make_unique<TIconProps>(&head);
    TDetailButtonProps button(&head);
    EXPECT_EQ(label.Order(), 0);
    EXPECT_EQ(button.Order(), 2);
    icon.reset();
    EXPECT_EQ(head.ElementList().size(), 2u);
    EXPECT_EQ(head.OrderList().size(), 2u);
    EXPECT_EQ(label.Order(), 0);
    EXPECT_EQ(button.Order(), 1) << "the others keep their order";
    TButtonProps loose(nullptr);
    EXPECT_EQ(loose.Order(), -1);
}

TEST(HeadPropsTest, ElementsOutlivingTheirHeaderForgetIt)
{
    auto head = std::make_unique<THeadProps>();
    TButtonProps button(head.get());
    head.reset();
    EXPECT_EQ(button.Owner(), nullptr);
    EXPECT_EQ(button.Order(), -1);
}

TEST(HeadPropsTest, SettersNotifyOnlyOnAChange)
{
    THeadProps head;
    TDetailButtonProps button(&head);
    int changes = 0;
    TObject* sender = nullptr;
    button.OnPropChange = [&](TObject* s) {
        ++changes;
        sender = s;
    };
    button.SetMargin(4);
    button.SetMargin(4);
    button.SetFlat(true);
    button.SetHintPlus(S("Mehr"));
    button.SetHintPlus(S("Mehr"));
    button.SetAlignment(taCenter);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(sender, &button);

    // Published for the forms that stream them; Order is shown but not stored.
    EXPECT_EQ(GetStrProperty(&button, S("HintPlus")), S("Mehr"));
    EXPECT_EQ(GetOrdProperty(&button, S("Alignment")), taCenter);
    EXPECT_FALSE(GetPropInfo(&button, S("Order"))->Stored);
    SetOrdProperty(&button, S("Margin"), 9);
    EXPECT_EQ(button.Margin(), 9);
    EXPECT_EQ(changes, 5);
}

} // namespace
