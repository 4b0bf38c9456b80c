/*
 * Checks the functions that tie a control to a calculation item by way of named properties, and
 * the table of state icons. The fixture hands its module to a calculation source; a control
 * carries a pointer to that source and the name of an item, from which the functions find the item
 * and derive title, hint and reasons for being invisible. The controls are bare QObjects, so the
 * properties used here are dynamic ones, created by setProperty.
 */
#include "calc/items/CalcInfoIcons.h"
#include "calc/items/ParameterKinds.h"
#include "calc/sources/CalcSource.h"
#include "calc/tests/SampleCalcModule.h"
#include "calc/tests/TestCalcModule.h"
#include "calcui/ItemControls.h"
#include "foundation/decl/MxExceptions.h"

#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// A module with one pressure, one text and one item hidden for good.
class TMappingModule : public TCalcModule
{
public:
    TMappingModule()
    {
        SetName(QStringLiteral("Mapping"));
        Pressure = NewItem<TInputParameter>(qPressureBar);
        Text = NewItem<tCalcString>();
        Hidden = NewItem<TInputParameter>(qNoUnit);
        DeclareItem(QStringLiteral("Pressure"), Pressure);
        DeclareItem(QStringLiteral("Text"), Text);
        DeclareItem(QStringLiteral("Hidden"), Hidden);
        BuildParameterList();
        Hidden->SetDetailLevel(dlInvisible);
    }
    TInputParameter* Pressure;
    tCalcString* Text;
    TInputParameter* Hidden;
};

// source is declared after m and is therefore destroyed first, while the module it was given still
// exists.
struct TMappingFixture : ::testing::Test
{
    TMappingModule m;
    TCalcSource source;
    void SetUp() override { source.SetCalcModule(&m); }
    // A control of no particular class: only its properties make it take part.
    std::unique_ptr<QObject> Control(const char* itemProperty, const QString& item)
    {
        auto c = std::make_unique<QObject>();
        c->setObjectName(QStringLiteral("Edit1"));
        c->setProperty("CalcSource", QVariant::fromValue(&source));
        if (itemProperty) c->setProperty(itemProperty, item);
        return c;
    }
};

} // namespace

// The title joins caption and short caption with " - ". Equal texts appear once, and an empty one
// takes the separator with it, so an empty caption and "p1" give just "p1".
TEST_F(TMappingFixture, TitleOfTheBoundItem)
{
    struct
    {
        const char* caption;
        const char* shortCaption;
        const char* title;
    } const cases[] = {
        {"Druck", "p1", "Druck - p1"},
        {"Druck", "Druck", "Druck"},
        {"Druck", "", "Druck"},
        {"", "p1", "p1"},
    };
    const auto c = Control("CalcParameterName", QStringLiteral("Pressure"));
    for (const auto& t : cases) {
        m.Pressure->SetCaption(QString::fromUtf8(t.caption));
        m.Pressure->SetShortCaption(QString::fromUtf8(t.shortCaption));
        EXPECT_EQ(TitleOfControl(c.get()), QString::fromUtf8(t.title)) << t.caption << "/" << t.shortCaption;
    }
    // No item of the module is called Nothing, so the title falls back to the object name in
    // brackets and the item is null.
    const auto unbound = Control("CalcItemName", QStringLiteral("Nothing"));
    EXPECT_EQ(TitleOfControl(unbound.get()), QStringLiteral("[Edit1]"));
    EXPECT_EQ(ItemOfControl(unbound.get()), nullptr);
}

// Follows one hint as it grows: the title, then value and unit after a colon, then the comment
// lines, with a carriage return as separator. A repeated call builds the text anew, so earlier
// parts are not doubled.
TEST_F(TMappingFixture, HintWithDisplayTextUnitAndComments)
{
    m.Pressure->SetCaption(QStringLiteral("Druck"));
    m.Pressure->SetShortCaption(QStringLiteral("p1"));
    const auto c = Control("CalcParameterName", QStringLiteral("Pressure"));
    c->setProperty("AutoHint", int(ahAuto));
    c->setProperty("Hint", QString());

    SetHintOfControl(c.get());
    EXPECT_EQ(c->property("Hint").toString(), QStringLiteral("Druck - p1")); // no value: the title alone

    TypeValue(m.Pressure, 5);
    SetHintOfControl(c.get());
    // The value as the parameter shows it (one decimal here), then the display unit of the quantity table.
    EXPECT_EQ(c->property("Hint").toString(), QStringLiteral("Druck - p1:\r5.0 bar(a)"));

    m.Pressure->AssignComments(QStringList({"erste Zeile", "zweite"}));
    SetHintOfControl(c.get());
    EXPECT_EQ(c->property("Hint").toString(), QStringLiteral("Druck - p1:\r5.0 bar(a)\rerste Zeile\rzweite"));

    // ahNo, or no AutoHint at all, leaves the hint alone.
    c->setProperty("Hint", QStringLiteral("own"));
    c->setProperty("AutoHint", int(ahNo));
    SetHintOfControl(c.get());
    EXPECT_EQ(c->property("Hint").toString(), QStringLiteral("own"));
}

// A control may carry several item name properties. CalcItemName wins over CalcParameterName, and
// so does CalcMultiSwitchName, whatever the order in which they were set; SetItemOfControl writes
// to the property that wins.
TEST_F(TMappingFixture, FirstItemNamePropertyIsUsed)
{
    const auto c = Control("CalcParameterName", QStringLiteral("Text"));
    c->setProperty("CalcItemName", QStringLiteral("Pressure"));
    EXPECT_EQ(ItemNameOfControl(c.get()), QStringLiteral("Pressure"));
    EXPECT_EQ(ItemOfControl(c.get()), m.Pressure);
    SetItemOfControl(c.get(), QStringLiteral("Text"));
    EXPECT_EQ(c->property("CalcItemName").toString(), QStringLiteral("Text"));

    const auto sw = Control("CalcMultiSwitchName", QStringLiteral("Text"));
    sw->setProperty("CalcParameterName", QStringLiteral("Pressure"));
    EXPECT_EQ(ItemOfControl(sw.get()), m.Text);

    QObject bare;
    EXPECT_EQ(ItemNameOfControl(&bare), QString());
    SetItemOfControl(&bare, QStringLiteral("Text")); // nothing to write
    // QObject::setProperty would create a missing property, so this shows that SetItemOfControl
    // added none.
    EXPECT_FALSE(HasProperty(&bare, "CalcItemName"));
    EXPECT_EQ(CalcSourceOfControl(&bare), nullptr);
}

TEST_F(TMappingFixture, DetailLevelReasonOfAnItemHiddenForGood)
{
    // The property holds the set of reasons as its integer bit pattern.
    const int both = TInvisibleReason{irDetailLevel, irInvisible}.Bits();
    const auto hidden = Control("CalcItemName", QStringLiteral("Hidden"));
    hidden->setProperty("InvisibleReason", both);
    // Hidden is at dlInvisible, so the detail level drops out as a reason and only irInvisible
    // remains; Pressure below keeps both.
    EXPECT_EQ(InvisibleReasonOfControl(hidden.get()), TInvisibleReason{irInvisible});

    const auto shown = Control("CalcItemName", QStringLiteral("Pressure"));
    shown->setProperty("InvisibleReason", both);
    EXPECT_EQ(InvisibleReasonOfControl(shown.get()), (TInvisibleReason{irDetailLevel, irInvisible}));

    QObject none;
    // An object without the property raises an exception instead of yielding an empty set.
    EXPECT_THROW(InvisibleReasonOfControl(&none), EMxException);

    SetDetailLevelOfControl(shown.get(), dlLow); // takes no DetailLevel it does not have
    EXPECT_FALSE(shown->property("DetailLevel").isValid());
}

TEST(IconTable, RowsOfTheStateIcons)
{
    struct
    {
        TCalcInfoIcon icon;
        const char* name;
        int bitmaps;
        bool allocate;
        TInfoIconAlign align;
        const char* hint;
    } const rows[] = {
        {iiNote, "Note", 1, true, iiaLeft, "Notiz bearbeiten"},
        {iiLookOverwritten, "LookOverwritten", 1, false, iiaLeft, "Ueberschriebenen Wert wiederherstellen"},
        {iiLookedUp, "LookedUp", 1, false, iiaLeft, "Nachgeschlagen/Default"},
        {iiCalcOverwritten, "CalcOverwritten", 1, false, iiaLeft, "Ueberschriebenen Wert wiederherstellen"},
        {iiCalculated, "Calculated", 1, true, iiaLeft, ""},
        {iiNotDefaultUnit, "NotDefaultUnit", 1, true, iiaLeft, "Einheit geaendert"},
        {iiTroubleMaker, "TroubleMaker", 6, true, iiaLeft, "Fehlerliste anzeigen"},
        {iiValue, "Value", 1, true, iiaLeftOfUnitButton, "Werteauswahl"},
    };
    // Running sum of the bitmap counts: the first six icons take 0 to 5, TroubleMaker with its six
    // pictures starts at 6, and Value follows at 12. The rows must therefore stand in table order,
    // and a change to one count moves all later ones.
    int image = 0;
    for (const auto& r : rows) {
        const TIconText& t = IconText(r.icon);
        EXPECT_EQ(t.Name, QString::fromLatin1(r.name));
        EXPECT_EQ(t.BitmapCount, r.bitmaps) << r.name;
        EXPECT_EQ(t.AllocateSpace, r.allocate) << r.name;
        EXPECT_EQ(t.InfoIconAlign, r.align) << r.name;
        EXPECT_EQ(t.Hint, QString::fromLatin1(r.hint)) << r.name;
        EXPECT_TRUE(t.Button);
        // The pictures follow each other in table order.
        EXPECT_EQ(t.FirstImage, image) << r.name;
        image += r.bitmaps;
    }
    EXPECT_EQ(TroubleIconOf(cmMissingParameter), tiMissingParameter);
    // A value out of bounds shows tiError, while a missing parameter has an icon of its own.
    EXPECT_EQ(TroubleIconOf(cmOutOfBounds), tiError);
    EXPECT_EQ(TroubleIconOf(cmCorrect), tiCorrect);
}
