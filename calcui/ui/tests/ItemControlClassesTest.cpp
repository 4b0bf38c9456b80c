/*
 * Checks how calculation items are matched with the controls that can show them: the default and
 * allowed class names for a kind of item, the creation and naming of such controls, and the
 * helpers that pair a control with a radio button. The module supplies one item for each row of
 * the class tables, and the fixture puts it behind a source, as controls are bound by source and
 * item name. Creation goes through the class registry, which EnsureCalcUi() must have filled
 * first.
 */
#include "calcui/ui/ItemControlClasses.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/StdCalcControls.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "foundation/decl/MxExceptions.h"

namespace {

// Items of every kind the tables tell apart; "Kv" as in the valve windows.
class TKindsModule : public TProbeModule
{
public:
    // The items are declared before BuildParameterList() and get their values afterwards. Medium
    // and Flow are of the same type and differ in the radio item, which is what moves Flow to the
    // group box classes. Fluid has a radio item too, but is a data switch.
    TKindsModule()
    {
        Kv = NewItem<TProbeParameter>(qNoUnit);
        Heating = NewItem<TCalcSwitch>();
        Medium = NewItem<TCalcListSwitch>();
        Flow = NewItem<TCalcListSwitch>();
        Fluid = NewItem<TDataMultiSwitch>();
        DeclareItem(QStringLiteral("Kv"), Kv);
        DeclareItem(QStringLiteral("Heating"), Heating);
        DeclareItem(QStringLiteral("Medium"), Medium);
        DeclareItem(QStringLiteral("Flow"), Flow);
        DeclareItem(QStringLiteral("Fluid"), Fluid);
        BuildParameterList();
        Medium->AssignValues(QStringList{"Gas", "Dampf"});
        Flow->AssignValues(QStringList{"Masse", "Volumen"});
        Flow->AddRadioItem(Pressure, 0);
        Fluid->AssignValues(QStringList{"Wasser"});
        Fluid->AddRadioItem(Pressure, 0);
    }
    TProbeParameter* Kv;
    TCalcSwitch* Heating;
    TCalcListSwitch* Medium;
    TCalcListSwitch* Flow;
    TDataMultiSwitch* Fluid;
};

class ItemControlClassesTest : public testing::Test
{
protected:
    ItemControlClassesTest()
    {
        EnsureCalcUi();
        FSource.SetName(QStringLiteral("CalcSource1"));
        FSource.SetCalcModule(&FModule);
    }
    // The order of the members matters because they are destroyed in reverse. The window goes
    // first and takes its controls along while the source and module they are bound to still
    // exist; the scope goes before the service it was given.
    TLocaleGuard FLocale = GermanLocale();
    TScriptedUiService FUi;
    TUiServiceScope FScope{FUi};
    TKindsModule FModule;
    TCalcSource FSource;
    QWidget FWindow;
};

QStringList Names(std::initializer_list<const char*> names)
{
    QStringList result;
    for (const char* n : names) result << QString::fromLatin1(n);
    return result;
}

} // namespace

TEST_F(ItemControlClassesTest, DefaultAndAllowedClassesPerKindOfItem)
{
    // A bare base item stands for whatever the tables have no entry of their own for.
    TCalcItem plain;
    struct TCase
    {
        const char* Kind;
        const TCalcItem* Item;
        const char* Default;
        QStringList Allowed;
    };
    // The part shared by the multi switches. With radio items the two group box classes come in
    // front of it, so position matters in the comparison below.
    const QStringList multi =
        Names({"TCalcNumContainer", "TCalcTextEdit", "TCalcComboBox", "TCalcListBox", "TCalcEditList",
               "TCalcRadioGroup", "TCalcRadioButton", "TCalcEdit", "TCalcLabel"});
    // Default and allowed lists are separate facts: the data switch with radio items may be shown
    // by a group box, but still starts as a TCalcNumContainer.
    const TCase cases[] = {
        {"parameter", FModule.Kv, "TCalcNumContainer",
         Names({"TCalcNumContainer", "TCalcNumEdit", "TCalcEdit", "TCalcLabel"})},
        {"text", FModule.Text, "TCalcNumContainer",
         Names({"TCalcNumContainer", "TCalcTextEdit", "TCalcEdit", "TCalcLabel"})},
        {"switch", FModule.Heating, "TCalcCheckBox",
         Names({"TCalcCheckBox", "TCNCCalcCheckBox", "TCalcEdit", "TCalcLabel"})},
        {"multi switch without radio items", FModule.Medium, "TCalcNumContainer", multi},
        {"multi switch with radio items", FModule.Flow, "TMultiSwitchGroupBox",
         Names({"TMultiSwitchGroupBox", "TCalcGroupBox"}) + multi},
        {"data switch with radio items", FModule.Fluid, "TCalcNumContainer",
         Names({"TMultiSwitchGroupBox", "TCalcGroupBox"}) + multi},
        {"other item", &plain, "TCalcEdit", Names({"TCalcEdit", "TCalcLabel"})},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ControlClassNameOfItem(*c.Item), QString::fromLatin1(c.Default)) << c.Kind;
        EXPECT_EQ(ControlClassNamesOfItem(*c.Item), c.Allowed) << c.Kind;
    }

    // The registered classes of a list come in its order; the program's start registers the calc controls.
    std::vector<const TControlClassInfo*> classes = ControlClassesOfItem(*FModule.Heating);
    // Asserted, not just expected, because the lines below index up to 3.
    ASSERT_EQ(classes.size(), 4u);
    EXPECT_EQ(classes[0]->ClassName(), QStringLiteral("TCalcCheckBox"));
    EXPECT_EQ(classes[3]->ClassName(), QStringLiteral("TCalcLabel"));
    // The lookup ignores case, and both ways must lead to the same registered object, as the
    // pointers are compared.
    EXPECT_EQ(ControlClassOfItem(*FModule.Kv), GetClass(QStringLiteral("tcalcnumcontainer")));

    for (const char* name : {"TCalcEdit", "TCalcNumEdit", "TCalcComboBox", "TCalcTextEdit"})
        EXPECT_TRUE(ControlNeedsLabel(QString::fromLatin1(name))) << name;
    for (const char* name : {"TCalcNumContainer", "TCalcLabel", "TCalcEditList", "TCalcIconEdit"})
        EXPECT_FALSE(ControlNeedsLabel(QString::fromLatin1(name))) << name;
}

TEST_F(ItemControlClassesTest, NewControlsAreBoundAndNamedUniquely)
{
    TCalcNumContParam param;
    const TClassInfo* container = GetClass(QStringLiteral("TCalcNumContainer"));
    ASSERT_NE(container, nullptr);
    QStringList names;
    // The same postfix three times forces the naming to resolve clashes. The name is the class
    // name without its "T" plus the postfix; the first control keeps it bare and later ones get 1,
    // 2 and so on.
    for (int i = 0; i < 3; ++i) {
        QWidget* c = NewControlOfItem(FModule.Kv, &FSource, container, QStringLiteral("Kv"), &FWindow,
                                      &FWindow, &param);
        ASSERT_NE(c, nullptr);
        names << c->objectName();
        auto* nc = qobject_cast<TCalcNumContainer*>(c);
        ASSERT_NE(nc, nullptr);
        EXPECT_EQ(nc->CalcItem(), FModule.Kv);
        EXPECT_EQ(nc->CalcSource(), &FSource);
        EXPECT_EQ(nc->CalcNumContParam(), &param);
        EXPECT_EQ(nc->parentWidget(), &FWindow);
    }
    EXPECT_EQ(names, Names({"CalcNumContainerKv", "CalcNumContainerKv1", "CalcNumContainerKv2"}));

    // A switch is shown by a check box, never by a multi-switch box, and nothing without item or source.
    QWidget* box = NewDefaultControlOfItem(FModule.Heating, &FSource, QStringLiteral("Heating"), &FWindow,
                                           &FWindow, nullptr);
    ASSERT_NE(qobject_cast<TCalcCheckBox*>(box), nullptr);
    EXPECT_EQ(qobject_cast<TCalcCheckBox*>(box)->CalcSwitch(), FModule.Heating);
    // A class description made on the spot, whose factory would succeed. The null result below
    // therefore comes from the refusal of this class for a plain switch, not from a failed
    // creation.
    TControlClassInfo groupBox(QStringLiteral("TMultiSwitchGroupBox"),
                               [](QWidget* p) { return new QWidget(p); });
    EXPECT_EQ(NewControlOfItem(FModule.Heating, &FSource, &groupBox, QString(), &FWindow, &FWindow, nullptr),
              nullptr);
    EXPECT_EQ(NewControlOfItem(FModule.Heating, nullptr, GetClass(QStringLiteral("TCalcCheckBox")), QString(),
                               &FWindow, &FWindow, nullptr),
              nullptr);
    EXPECT_EQ(NewControlOfItem(nullptr, &FSource, container, QString(), &FWindow, &FWindow, nullptr),
              nullptr);

    // A radio button of a multi switch; the switch's item name goes into its own name property.
    QWidget* radio = NewControlOfItem(FModule.Medium, &FSource, GetClass(QStringLiteral("TCalcRadioButton")),
                                      QStringLiteral("Medium"), &FWindow, &FWindow, nullptr);
    ASSERT_NE(qobject_cast<TCalcRadioButton*>(radio), nullptr);
    EXPECT_EQ(radio->objectName(), QStringLiteral("CalcRadioButtonMedium"));
    EXPECT_EQ(qobject_cast<TCalcRadioButton*>(radio)->CalcMultiSwitch(), FModule.Medium);
}

// Mode 0 uses the item name alone. Modes 1 and 2 put the full source name before or after it, and
// modes 3 and 4 do the same with the source name shortened by "CalcSource", so "CalcSourceValve"
// becomes "Valve".
TEST_F(ItemControlClassesTest, PostfixModes)
{
    struct TCase
    {
        int Mode;
        const char* Expected;
    };
    const TCase cases[] = {
        {0, "Kv"}, {1, "CalcSourceValveKv"}, {2, "KvCalcSourceValve"}, {3, "ValveKv"}, {4, "KvValve"}};
    for (const TCase& c : cases)
        EXPECT_EQ(GetControlPostfix(c.Mode, QStringLiteral("CalcSourceValve"), QStringLiteral("Kv")),
                  QString::fromLatin1(c.Expected))
            << c.Mode;
    // The values directly outside the range 0 to 4. They must raise an internal error with its
    // code, not fall back to some mode.
    for (int mode : {-1, 5}) {
        try {
            GetControlPostfix(mode, QStringLiteral("CalcSourceValve"), QStringLiteral("Kv"));
            FAIL() << "mode " << mode << " passed";
        } catch (const EMxInternal& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("#IC002"))) << e.what();
        }
    }
}

TEST_F(ItemControlClassesTest, RadioButtonCompanions)
{
    auto* container = new TCalcNumContainer(&FWindow);
    // The container takes its caption from the item, so it needs source and item name before it is
    // asked.
    container->SetCalcSource(&FSource);
    container->SetCalcItemName(QStringLiteral("Pressure"));
    auto* label = new TCalcLabel(&FWindow);
    label->setText(QStringLiteral("Etikett"));
    label->resize(77, 17);
    auto* other = new QWidget(&FWindow);
    EXPECT_EQ(RadioButtonCaption(container, false), QStringLiteral("Druck"));
    // The flag selects the short caption. It matters only where an item supplies two texts; the
    // label below gives its own text even with the flag set.
    EXPECT_EQ(RadioButtonCaption(container, true), QStringLiteral("p1"));
    EXPECT_EQ(RadioButtonCaption(label, true), QStringLiteral("Etikett"));
    // A control of an unknown kind gives an empty caption and width 0 instead of an error.
    EXPECT_EQ(RadioButtonCaption(other, false), QString());
    EXPECT_EQ(RadioButtonWidth(container), container->LongLabelWidth());
    EXPECT_EQ(RadioButtonWidth(label), 77);
    EXPECT_EQ(RadioButtonWidth(other), 0);
    // On the stack although it has a parent: it is destroyed at the end of the test, before the
    // window, and a QWidget removes itself from its parent when destroyed.
    TCalcRadioButton button(&FWindow);
    SetRadioButtonOfControl(other, &button); // left alone
    SetRadioButtonOfControl(label, &button);
    EXPECT_EQ(label->RadioButton(), &button);
}
