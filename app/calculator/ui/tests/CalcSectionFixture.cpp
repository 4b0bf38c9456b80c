/*
 * Builds a small calculation window in code: a module with nine items, a source attached to it,
 * and fields in nested boxes that show the items. Module and fields meet only by name, so a name
 * declared in the module must be spelled the same where its field is made. The module is complete
 * and holds its values before the first field is created, and the boxes get Loaded() once all
 * their controls are in place.
 */
#include "app/calculator/ui/tests/CalcSectionFixture.h"

#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/StdCalcControls.h"

#include <QVBoxLayout>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

TAutoAlignGroupBox* Box(QWidget* Parent, const QString& Name, const QString& Caption, int Y, int H)
{
    auto* box = new TAutoAlignGroupBox(Parent);
    box->setObjectName(Name);
    box->SetCaption(Caption);
    box->setGeometry(5, Y, 360, H);
    return box;
}

// Item serves twice: as the parameter's name in the module and, after "Edit", as the object name,
// so "P1" gives "EditP1". The field gets the address of Source; in TCalcSection the window is
// declared after the source and is destroyed before it, fields included.
TCalcNumEdit* Field(QWidget* Parent, TCalcSource& Source, const QString& Item, int Y)
{
    auto* e = new TCalcNumEdit(Parent);
    e->setObjectName(S("Edit") + Item);
    e->setGeometry(10, Y, 160, 21);
    e->SetCalcSource(&Source);
    e->SetCalcParameterName(Item);
    return e;
}

} // namespace

TSectionModule::TSectionModule()
{
    SetName(S("Section"));
    // Creates a parameter and declares it under the name the fields use to find it.
    const auto add = [this](const char* Name, TQuantity Q) {
        auto* p = NewItem<TInputParameter>(Q);
        DeclareItem(S(Name), p);
        return p;
    };
    P1 = add("P1", qPressureBar);
    DP = add("DP", qPressureDropBar);
    T1 = add("T1", qTemperature);
    Hidden = add("Hidden", qNoUnit);
    Stroke = add("Stroke", qNoUnit);
    Size = add("Size", qNoUnit);
    X = add("X", qNoUnit);
    Flow = add("Flow", qNoUnit);
    // Text is a string item without a quantity, so it is made without the helper above.
    Text = NewItem<tCalcString>();
    DeclareItem(S("Text"), Text);
    BuildParameterList();
    const auto name = [](TCalcItem* I, const char* Caption, const char* Short) {
        I->SetCaption(S(Caption));
        I->SetShortCaption(S(Short));
    };
    name(P1, "Eintrittsdruck", "p1");
    name(DP, "Differenzdruck", "<Delta>p");
    name(T1, "Temperatur", "t1");
    name(Hidden, "Verborgen", "h");
    name(Stroke, "Hub", "");
    name(Size, "Nennweite", "DN");
    name(X, "Stellung", "x");
    name(Flow, "Durchfluss", "Q");
    name(Text, "Bemerkung", "txt");
}

TCalcSection::TCalcSection()
{
    Source.SetName(S("CalcSource1"));
    Source.SetCalcModule(&Module);
    // The value is 10 bar and the unit psi, so the field reads about 10 / 0.068947572 = 145.04. T1
    // is the one parameter that gets no value here.
    Module.P1->SetValuesParallel(10, isUser, cPsi, false);
    Module.DP->SetValuesParallel(0.5L, isUser, 0, false);
    Module.Hidden->SetValuesParallel(7, isUser, 0, false);
    Module.Stroke->SetValuesParallel(0.8L, isUser, 0, false);
    Module.Size->SetValuesParallel(50, isUser, 0, false);
    Module.X->SetValuesParallel(2, isUser, 0, false);
    Module.Flow->SetValuesParallel(3, isUser, 0, false);

    auto* layout = new QVBoxLayout(&Window);
    Section = Box(&Window, S("Section"), S("Betriebsdaten"), 0, 420);
    layout->addWidget(Section);
    Other = new QLineEdit(&Window);
    layout->addWidget(Other);
    EditP1 = Field(Section, Source, S("P1"), 25);
    Field(Section, Source, S("DP"), 50);
    Field(Section, Source, S("T1"), 75);
    // Hidden has a value and a bound field like its neighbours; only its invisibility sets it
    // apart.
    Field(Section, Source, S("Hidden"), 100)->SetInvisible(true);
    Field(Section, Source, S("Stroke"), 125);
    // An edit bound to no source and no item.
    auto* plain = new QLineEdit(Section);
    plain->setGeometry(10, 150, 120, 21);
    auto* text = new TCalcEdit(Section);
    text->setGeometry(10, 175, 120, 21);
    text->SetCalcSource(&Source);
    text->SetCalcItemName(S("Text"));
    Valve = Box(Section, S("Valve"), S("Ventil"), 200, 110);
    Field(Valve, Source, S("Size"), 25);
    // Not a TAutoAlignGroupBox, so the calculator's import gives it no group of its own: x joins
    // the group of the box around it.
    Switch = new TOtherBox(Valve);
    Switch->setObjectName(S("Switch"));
    Switch->SetCaption(S("Schalter"));
    Switch->setGeometry(5, 50, 340, 50);
    Field(Switch, Source, S("X"), 25);
    Headless = Box(Section, S("Headless"), S("ohne Kopf"), 320, 60);
    Headless->SetShowFrame(TShowFrame{sfTop});
    Field(Headless, Source, S("Flow"), 25);
    // Inner boxes come before the ones that hold them, Section last. Switch stands apart because
    // its type does not fit the loop's pointer type.
    Switch->Loaded();
    for (TAutoAlignGroupBox* b : {Valve, Headless, Section}) b->Loaded();
}

int TCalcSection::EditP1Unit() const
{
    // The header knows the field only as a QLineEdit; the cast holds because Field() created it as
    // a TCalcNumEdit.
    return static_cast<const TCalcNumEdit*>(EditP1)->CalcUnit();
}
