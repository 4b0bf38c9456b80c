/*
 * Checks how a group box builds its content from a multi-value switch of a calculation module: a
 * radio button per value, plus the controls of the parameters that belong to that value. The
 * fixture makes one module and one active source; each test names a switch and then sets the
 * source, and it is setting the source that starts the import. The tests then read the children of
 * the box for number, names, positions and links. Other cases cover a refused import, a locked
 * box, a hidden parameter and an import broken off by an exception.
 */
#include "calcui/ui/MultiSwitchGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/ItemControlClasses.h"
#include "calcui/ui/StdCalcControls.h"
#include "calcui/ui/tests/SwitchModule.h"
#include "controls/ui/KelButtonControl.h"
#include "controls/ui/MxStyle.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "testsupport/Screenshot.h"

#include <QLabel>

namespace {

class MultiSwitchGroupBoxTest : public TCalcUiTest
{
protected:
    // The high detail level is the starting point. The test of the invisible reasons lowers it
    // later to make a switch disappear.
    MultiSwitchGroupBoxTest()
    {
        FSwitches.SetDetailLevel(dlHigh);
        FSwitchSource.SetName(QStringLiteral("SwitchSource"));
        FSwitchSource.SetCalcModule(&FSwitches);
        FSwitchSource.SetActive(true);
    }
    // The name is set before the source, so the import that the source starts already knows its
    // switch. With bind false the caller can still change the box, for example lock it, before
    // anything is imported. FWindow is the parent, but a test may delete the box earlier.
    TMultiSwitchGroupBox* Box(const QString& switchName, bool bind = true)
    {
        auto* box = new TMultiSwitchGroupBox(&FWindow);
        box->setObjectName(QStringLiteral("MultiSwitchGroupBox") + switchName);
        // The height of 10 is only a start value: the import has to stretch the box down to the
        // bottom of its last container.
        box->resize(500, 10);
        FLayout->addWidget(box);
        box->SetCalcMultiSwitchName(switchName);
        if (bind) box->SetCalcSource(&FSwitchSource);
        return box;
    }
    // Looks at direct children only, in the order of Qt's child list, so a label inside a numeric
    // container is not counted. The cast also accepts derived classes: asking for QLabel finds a
    // TCalcLabel too.
    template <class T> std::vector<T*> Children(const QWidget* box) const
    {
        std::vector<T*> out;
        for (QObject* o : box->children())
            if (auto* t = qobject_cast<T*>(o)) out.push_back(t);
        return out;
    }

    // The module is declared before the source that points to it. Members are destroyed in reverse
    // order, so the source goes first.
    TSwitchModule FSwitches;
    TCalcSource FSwitchSource;
};

TEST_F(MultiSwitchGroupBoxTest, ImportsARadioButtonPerValueWithItsParameters)
{
    TMultiSwitchGroupBox* box = Box(QStringLiteral("Flow"));
    const auto radios = Children<TCalcRadioButton>(box);
    const auto containers = Children<TCalcNumContainer>(box);
    // The sizes are asserted, not just expected, because the code below indexes both vectors and
    // must not run on shorter ones.
    ASSERT_EQ(radios.size(), 3u);
    ASSERT_EQ(containers.size(), 3u); // mass, volume and the text
    EXPECT_TRUE(Children<QLabel>(box).empty());
    EXPECT_EQ(containers[0]->objectName(), QStringLiteral("CalcNumContainerMass"));
    // The first button takes the bare switch name; the next one gets a number appended, starting
    // at 1, which keeps the names distinct.
    EXPECT_EQ(radios[0]->objectName(), QStringLiteral("CalcRadioButtonFlow"));
    EXPECT_EQ(radios[1]->objectName(), QStringLiteral("CalcRadioButtonFlow1"));
    EXPECT_EQ(box->Caption(), QStringLiteral("Durchfluss"));
    EXPECT_TRUE(box->property("UseIndent").toBool());

    // Each radio button is connected to its value's container and sits a glyph width left of it, one pixel
    // higher in the coloured look; the containers are indented by the glyph.
    const int glyph = GetRadioWidth(box->font());
    // Taken from the current look, so the test holds in both. With the theme active, a container
    // at y 1 has its button at y 0.
    const int lift = IsXPThemeActive() ? 1 : 0;
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(radios[v]->CalcMultiSwitchStateI(), v);
        EXPECT_EQ(radios[v]->Control(), containers[v]) << v;
        EXPECT_EQ(radios[v]->x(), containers[v]->x() - glyph) << v;
        EXPECT_EQ(radios[v]->y(), containers[v]->y() - lift) << v;
        EXPECT_EQ(containers[v]->x(), glyph);
        // The button must also be known to the box's own index, not just be a Qt child. Index 0
        // counts as found.
        EXPECT_EQ(box->IndexOf(radios[v]) >= 0, true);
    }
    // One line each: SpaceVert 1 between them, from the top (no head: Frame.Top 0).
    EXPECT_EQ(containers[0]->y(), 1);
    // With containers 20 pixels high the tops would be 1, 22 and 43, and the box would end at 63,
    // with no space below the last line.
    EXPECT_EQ(containers[1]->y(), containers[0]->y() + containers[0]->height() + 1);
    EXPECT_EQ(box->height(), containers[2]->y() + containers[2]->height());
}

TEST_F(MultiSwitchGroupBoxTest, TheRadioButtonIsOnePixelHigherOnlyInTheColouredLook)
{
    for (const bool visualStyles : {false, true}) {
        // Written before the box is made, because the positions are worked out during the import.
        // Hence a new box for each look.
        RegWriteBool(cStyleSection, cVisualStylesValue, visualStyles);
        TMultiSwitchGroupBox* box = Box(QStringLiteral("Flow"));
        const auto radios = Children<TCalcRadioButton>(box);
        const auto containers = Children<TCalcNumContainer>(box);
        ASSERT_EQ(radios.size(), 3u);
        EXPECT_EQ(radios[1]->y(), containers[1]->y() - (visualStyles ? 1 : 0)) << visualStyles;
        EXPECT_EQ(radios[1]->x(), containers[1]->x() - GetRadioWidth(box->font()));
        delete box;
    }
}

TEST_F(MultiSwitchGroupBoxTest, TenValuesAskFirst)
{
    // Nine and ten values are the two sides of the limit: nine import without a question, ten
    // bring one up.
    TMultiSwitchGroupBox* nine = Box(QStringLiteral("Nine"));
    EXPECT_TRUE(FUi.MessageCalls().empty());
    EXPECT_EQ(Children<TCalcRadioButton>(nine).size(), 9u);

    // The answer has to be waiting before the box is made, since the question comes up inside Box
    // while the source is being set.
    FUi.ScriptResult(mrNo);
    TMultiSwitchGroupBox* refused = Box(QStringLiteral("Big"));
    ASSERT_EQ(FUi.MessageCalls().size(), 1u);
    const TMessageRequest& asked = FUi.MessageCalls()[0].Message;
    EXPECT_EQ(asked.Msg,
              QStringLiteral("Moechten Sie den Schalter Big wirklich importieren? (10 Zustaende)"));
    EXPECT_EQ(asked.DlgType, mtConfirmation);
    EXPECT_EQ(asked.Buttons, MsgButtons({mbYes, mbNo}));
    EXPECT_TRUE(Children<TCalcRadioButton>(refused).empty());
    EXPECT_FALSE(refused->Importing());
    // The answer holds for that switch: later editing changes do not ask again.
    FSwitchSource.CalcEvent(ceParametersChange, FSwitches.Big);
    refused->ImportCalcMultiSwitch();
    EXPECT_EQ(FUi.MessageCalls().size(), 1u);

    // A new box asks again about the same switch, so the refusal belonged to the first box and not
    // to the switch name. That no answer is pending at the end shows that this one was used.
    FUi.ScriptResult(mrYes);
    TMultiSwitchGroupBox* accepted = Box(QStringLiteral("Big"));
    EXPECT_EQ(Children<TCalcRadioButton>(accepted).size(), 10u);
    EXPECT_EQ(FUi.PendingAnswers(), 0u);
}

TEST_F(MultiSwitchGroupBoxTest, OnlyClassesThatNeedALabelGetOne)
{
    TMultiSwitchGroupBox* box = Box(QStringLiteral("Mixed"));
    const auto labels = Children<QLabel>(box);
    const auto edits = Children<TCalcEdit>(box);
    ASSERT_EQ(labels.size(), 1u);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(Children<TCalcNumContainer>(box).size(), 1u);
    // The search was for QLabel; the cast makes sure that it is the label class bound to an item.
    auto* label = qobject_cast<TCalcLabel*>(labels[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->CalcItemName(), QStringLiteral("Other"));
    EXPECT_EQ(label->buddy(), edits[0]);
    EXPECT_EQ(label->objectName(), QStringLiteral("CalcLabelOther"));
    // The radio button of the first value connects to the label, which is first on its line.
    const auto radios = Children<TCalcRadioButton>(box);
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_EQ(radios[0]->Control(), label);
    EXPECT_LT(label->x(), edits[0]->x());
    // The label sits three pixels below the top of its edit: with the edit at y 1 it would be at y
    // 4.
    EXPECT_EQ(label->y(), edits[0]->y() + 3);
}

TEST_F(MultiSwitchGroupBoxTest, TheRadioButtonOfAHiddenParameterHides)
{
    FSwitches.Mass->ForcedDisplayState = dsInvisible;
    for (const TERadioOptions option : {roControlsOnly, roVisibleWithControls, roAllVisible}) {
        auto* box = new TMultiSwitchGroupBox(&FWindow);
        // Box cannot be used here: the option has to be set before the source, whose import
        // decides which buttons show.
        box->SetRadioOptions(option);
        box->SetCalcMultiSwitchName(QStringLiteral("Flow"));
        box->SetCalcSource(&FSwitchSource);
        const auto radios = Children<TCalcRadioButton>(box);
        ASSERT_EQ(radios.size(), 3u);
        // Only roAllVisible keeps the button of the hidden parameter on screen. Its control stays
        // null under all three options, so the option affects visibility alone.
        EXPECT_EQ(radios[0]->isHidden(), option != roAllVisible) << option;
        EXPECT_EQ(radios[0]->Control(), nullptr);
        EXPECT_FALSE(radios[1]->isHidden());
        delete box;
    }
}

TEST_F(MultiSwitchGroupBoxTest, SourceTwiceLockAndReasons)
{
    TMultiSwitchGroupBox* box = Box(QStringLiteral("Flow"));
    // Setting the same source a second time counts as an internal error. Another exception type
    // would not be caught here and would fail the test.
    try {
        box->SetCalcSource(&FSwitchSource);
        ADD_FAILURE() << "no error";
    } catch (const EMxInternal& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("#AG010"))) << e.Message().toStdString();
    }

    TMultiSwitchGroupBox* locked = Box(QStringLiteral("Flow"), false);
    // A child that was there before the source is set. The lock must keep the import from adding
    // controls and from taking this one away.
    auto* kept = new QWidget(locked);
    locked->SetLock(true);
    locked->SetCalcSource(&FSwitchSource);
    EXPECT_TRUE(Children<TCalcRadioButton>(locked).empty());
    EXPECT_EQ(kept->parent(), locked);

    // A bound switch always reports irDetailLevel; irDisplayState too while the switch is hidden, and the box
    // then hides itself as well.
    EXPECT_EQ(box->InvisibleReason(), TInvisibleReason{irDetailLevel});
    // The switch now needs the high level while its module offers only the low one, and this hides
    // the switch.
    FSwitches.Flow->SetDetailLevel(dlHigh);
    FSwitches.SetDetailLevel(dlLow);
    EXPECT_EQ(box->InvisibleReason(), (TInvisibleReason{irInvisible, irDetailLevel, irDisplayState}));
    EXPECT_TRUE(box->isHidden());
    // Without a source no switch contributes a reason, so only the box's own Invisible flag can be
    // reported.
    TMultiSwitchGroupBox* unbound = Box(QStringLiteral("Nothing"), false);
    EXPECT_TRUE(unbound->InvisibleReason().IsEmpty());
    unbound->SetInvisible(true);
    EXPECT_EQ(unbound->InvisibleReason(), TInvisibleReason{irInvisible});
}

TEST_F(MultiSwitchGroupBoxTest, SwitchesThatAttachEachOtherRaiseTheRecursion)
{
    for (const QString& name : {QStringLiteral("Ring1"), QStringLiteral("Selfish")}) {
        // Made by hand because Box would throw before returning its pointer, and the box is still
        // needed for the checks after the exception and for the delete.
        auto* box = new TMultiSwitchGroupBox(&FWindow);
        box->SetCalcMultiSwitchName(name);
        try {
            box->SetCalcSource(&FSwitchSource);
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const EMxException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Recursion of CalcMultiSwitches"));
        }
        // The exception leaves the import half way, yet the import flag and both depth counters
        // must be back at rest.
        EXPECT_FALSE(box->Importing());
        EXPECT_EQ(AlignmentDepth(), 0);
        EXPECT_EQ(AutoSpaceDepth(), 0);
        delete box;
    }
    // Nothing of the broken chains is left over: an ordinary switch imports as ever.
    TMultiSwitchGroupBox* box = Box(QStringLiteral("Flow"));
    EXPECT_EQ(Children<TCalcRadioButton>(box).size(), 3u);
}

TEST_F(MultiSwitchGroupBoxTest, TheProgramStartRegistersTheGroupBoxes)
{
    // InitCalcUi ran through the fixture, as the program's start runs it.
    const TClassInfo* cls = GetClass(QStringLiteral("TMultiSwitchGroupBox"));
    ASSERT_NE(cls, nullptr);
    EXPECT_NE(GetClass(QStringLiteral("TCalcGroupBox")), nullptr);
    EXPECT_EQ(ControlClassOfItem(*FSwitches.Flow), cls);
    // Lives on the stack and deletes the made control at the end of the test, while the fixture's
    // source still exists.
    QWidget parent;
    QWidget* made = NewDefaultControlOfItem(FSwitches.Flow, &FSwitchSource, QStringLiteral("Flow"), &parent,
                                            &parent, nullptr);
    ASSERT_NE(qobject_cast<TMultiSwitchGroupBox*>(made), nullptr);
    EXPECT_EQ(made->objectName(), QStringLiteral("MultiSwitchGroupBoxFlow"));
    // Three buttons show that the factory has also set name and source, since without them nothing
    // would be imported.
    EXPECT_EQ(Children<TCalcRadioButton>(made).size(), 3u);
}

TEST_F(MultiSwitchGroupBoxTest, Screenshot)
{
    FSwitches.Flow->SetSwitchStatus(1);
    auto* page = new TAutoAlignGroupBox(&FWindow);
    page->setObjectName(QStringLiteral("AutoAlignGroupBoxPage"));
    page->SetCaption(QStringLiteral("Durchfluss"));
    page->AlignProps().SetFixedWidth(fwDesigned);
    page->resize(520, 100);
    FLayout->addWidget(page);
    // A child of the page instead of FWindow, so Box does not fit. The offset of 25 leaves room
    // for the page's caption.
    auto* box = new TMultiSwitchGroupBox(page);
    box->move(0, 25);
    box->SetCalcMultiSwitchName(QStringLiteral("Flow"));
    box->SetCalcSource(&FSwitchSource);
    // Called by hand once the box is in place, because the page is built in code here.
    page->Loaded();
    ShowWindow();
    // Only checks that a picture was saved; no pixels are compared.
    EXPECT_FALSE(SaveScreenshot(*page, QStringLiteral("multiswitchgroupbox_flow")).isEmpty());
}

} // namespace
