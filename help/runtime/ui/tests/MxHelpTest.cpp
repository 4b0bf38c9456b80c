// The help information of calculation windows on the control-valve window started the program's way, and
// its context help from a context-id list in a temporary program folder.

#include "help/runtime/ui/MxHelp.h"
#include "foundation/ui/KelDictionary.h"
#include "help/runtime/ui/FormControlHlpSelect.h"
#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/tests/ProgramWayFixture.h"

#include "app/controlvalve/fMainCVCustom.h"
#include "app/controlvalve/tests/CVWindowFixture.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/CalcUnitButton.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"

#include <QFile>
#include <QTreeWidget>
#include "testsupport/Screenshot.h"
#include <QLineEdit>

namespace {

class MxHelpWindow : public ProgramWayHelp
{
protected:
    MxHelpWindow() : FWindow(std::make_unique<TSCM3ControlValves>()) { FWindow.resize(1100, 760); }
    ~MxHelpWindow() override { FreeHelpContextLists(); }

    THlpInfos& Infos() { return HlpInfos(); }
    QWidget* Field(const char* item)
    {
        const QList<QWidget*> controls = FWindow.ControlsOfItem(QString::fromLatin1(item));
        return controls.isEmpty() ? nullptr : controls.first();
    }
    template <class T>
    T* First(bool (*pick)(T*))
    {
        for (T* w : FWindow.findChildren<T*>())
            if (pick(w)) return w;
        return nullptr;
    }
    TCustomMCM3ControlValves& M() { return *FWindow.GetMySCM()->GetMCMControlValves(); }

    TFormDevavuMainCVCustom FWindow;
};

TEST_F(ProgramWayHelp, TheCalculationWindowsHelpInformationIsRegistered)
{
    EXPECT_NE(dynamic_cast<TMxHlpInfos*>(&HlpInfos()), nullptr);
}

TEST_F(MxHelpWindow, AFieldIsKnownByItsContainerItsItemAndItsKind)
{
    auto* container = qobject_cast<TCalcNumContainer*>(Field("DiP1"));
    ASSERT_NE(container, nullptr);
    for (QWidget* part : {static_cast<QWidget*>(container->CalcNumEdit()),
                          static_cast<QWidget*>(container->CalcUnitButton()), static_cast<QWidget*>(container)})
        if (part) { EXPECT_EQ(Infos().GetRlvCtrl(part), container) << part->metaObject()->className(); }
    ASSERT_NE(container->CalcNumEdit(), nullptr);
    EXPECT_EQ(Infos().InternalGetTopicFN(container), QStringLiteral("DiP1"));
    EXPECT_EQ(Infos().GetTopicFN(container->CalcNumEdit(), -1, {}), QStringLiteral("DiP1.htm"));
    EXPECT_EQ(Infos().GetCtrlClassName(container), QStringLiteral("Eingabefeld fuer Parameter"));
    EXPECT_EQ(Infos().GetCtrlClassImage(container), 5);
    EXPECT_TRUE(Infos().IsValidCtrl(container));
    EXPECT_TRUE(Infos().IsRlvCtrl(container));
    EXPECT_FALSE(Infos().IsRlvCtrl(container->CalcNumEdit()));
    EXPECT_EQ(Infos().GetCtrlProjName(container->CalcNumEdit()), QStringLiteral("ControlValve"));
    EXPECT_EQ(Infos().GetCtrlRlvParent(container->CalcNumEdit()), Infos().GetCtrlRlvParent(container));
    // Item controls are named after their item; a further control of one item (the pipe sizes again on the
    // overview) gets "_" and the next number, so that DN's second control does not take the name of DN1's.
    const auto namesOf = [this](const char* item) {
        QStringList names;
        for (QWidget* w : FWindow.ControlsOfItem(QString::fromLatin1(item)))
            if (qobject_cast<TCalcNumContainer*>(w)) names << w->objectName();
        names.sort();
        return names;
    };
    EXPECT_EQ(namesOf("DN1"), (QStringList{"CalcNumContainerDN1", "CalcNumContainerDN1_1"}));
    EXPECT_EQ(namesOf("DN"), (QStringList{"CalcNumContainerDN", "CalcNumContainerDN_1"}));
}

TEST_F(MxHelpWindow, SwitchesNameTheirStates)
{
    TCalcCheckBox* check = First<TCalcCheckBox>(
        [](TCalcCheckBox* c) { return dynamic_cast<TCalcSwitch*>(ItemOfControl(c)) != nullptr; });
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(Infos().GetCtrlClassName(check), QStringLiteral("Kontrollkaestchen"));
    EXPECT_EQ(Infos().GetCtrlClassImage(check), 2);
    QStringList states;
    Infos().SwitchStates(check, states);
    EXPECT_EQ(states, (QStringList{"No", "Yes"}));
    EXPECT_TRUE(Infos().CtrlIsSwitch(check));
    EXPECT_TRUE(Infos().WantStates(check));
    // The state as the window shows it, in the language shown.
    EXPECT_TRUE(Infos().GetCtrlTitle(check, 1).endsWith(QStringLiteral(": ") + Translate("Ja")));
    EXPECT_TRUE(Infos().SwitchState(check, 2).isEmpty());

    TCalcRadioButton* radio = First<TCalcRadioButton>([](TCalcRadioButton* r) { return r->CalcMultiSwitchStateI() > 0; });
    if (radio) {
        EXPECT_TRUE(Infos().GetCtrlTitle(radio, -1).endsWith(QStringLiteral(": ") + radio->CalcMultiSwitchState()));
        EXPECT_EQ(Infos().CtrlSwitchState(radio), radio->CalcMultiSwitchStateI());
        EXPECT_EQ(Infos().GetCtrlClassName(radio), QStringLiteral("Optionsfeld"));
    }
}

TEST_F(MxHelpWindow, GroupsArePlacesOfTheirOwnAndOtherWindowsHaveNoProject)
{
    TAutoAlignGroupBox pipe(&FWindow);
    pipe.setObjectName(QStringLiteral("AutoAlignGroupBoxPipe"));
    TAutoAlignGroupBox other(&FWindow);
    other.setObjectName(QStringLiteral("AAGBOther"));
    EXPECT_EQ(Infos().InternalGetTopicFN(&pipe), QStringLiteral("group_Pipe"));
    EXPECT_EQ(Infos().InternalGetTopicFN(&other), QStringLiteral("group_"));
    EXPECT_EQ(Infos().GetCtrlClassName(&pipe), QStringLiteral("Abschnitt"));
    EXPECT_TRUE(Infos().IsValidCtrl(&pipe));

    // A field of the additional data has no place in the help.
    TCalcSource* source = nullptr;
    QString itemName;
    SourceAndItemOfControl(source, itemName, Field("DiP1"));
    ASSERT_NE(source, nullptr);
    TAddDatasPanel panel(&FWindow);
    TCalcCheckBox added(&panel);
    SetItemOfControl(&added, QStringLiteral("LineSize"));
    SetCalcSourceOfControl(&added, source);
    ASSERT_NE(ItemOfControl(&added), nullptr);
    EXPECT_FALSE(Infos().IsValidCtrl(&added));
    EXPECT_TRUE(Infos().IsValidCtrl(Field("LineSize")));

    QWidget plain;
    QLineEdit edit(&plain);
    EXPECT_TRUE(Infos().GetCtrlProjName(&edit).isEmpty());
    EXPECT_TRUE(Infos().GetCtrlModuleName(&edit).isEmpty());
    EXPECT_FALSE(Infos().IsValidCtrl(&edit));
    EXPECT_EQ(Infos().GetCtrlModuleName(Field("P1")), FWindow.SuperCalcModule()->ModuleName());
}

TEST_F(MxHelpWindow, F1AsksTheListOfTheCalculationForTheStateItShows)
{
    QTemporaryDir folder;
    TExePathScope program(folder.path());
    TCustomAutoAlignGroupBox* op1 = FWindow.Group(QStringLiteral("AAGBOp1"));
    ASSERT_NE(op1, nullptr);
    auto inOp1 = [&](const char* item) -> TCalcNumContainer* {
        for (QWidget* w : FWindow.ControlsOfItem(QString::fromLatin1(item)))
            if (auto* c = qobject_cast<TCalcNumContainer*>(w); c && op1->isAncestorOf(c)) return c;
        return nullptr;
    };
    TCalcNumContainer* p1 = inOp1("P1");
    TCalcNumContainer* t1 = inOp1("T1");
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(t1, nullptr);
    EXPECT_TRUE(p1->objectName().startsWith(QStringLiteral("CalcNumContainerP1")));
    const QString form = QString::fromLatin1(FWindow.metaObject()->className());
    const QString key = form + u'.' + p1->objectName();
    auto writeList = [&](const QString& lines) {
        QFile list(folder.filePath(QStringLiteral("devavu_ControlValve.ccx")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(lines.toLatin1());
        list.close();
        FreeHelpContextLists();
    };
    writeList(key + QStringLiteral("\t1200\t-1\t\t-1\r\n") + key + QStringLiteral("\t1250\t-1\tPhase\t1\r\n") +
              form + u'.' + op1->objectName() + QStringLiteral("\t1500\t-1\t\t-1\r\n"));

    TRecordingViewer& viewer = RecordViewer();
    M().Phase->SetSwitchStatus(0);
    EXPECT_EQ(ProgramHelp().ControlHelpContext(p1->CalcNumEdit()), 1200);
    FWindow.MyFormContextIdHelp(p1->CalcNumEdit());
    M().Phase->SetSwitchStatus(1);
    FWindow.MyFormContextIdHelp(p1->CalcNumEdit());
    M().Phase->SetSwitchStatus(0);
    FWindow.MyFormContextIdHelp(t1->CalcNumEdit());
    EXPECT_EQ(viewer.Contexts(), (std::vector<int>{1200, 1250, 1500}));

    // A liquid's topic arrives as the gas topic while the calculation says gas.
    writeList(key + QStringLiteral("\t1003\t-1\t\t-1\r\n"));
    EnterGasExample(M());
    FWindow.GetMySCM()->Calculate();
    ASSERT_NE(M().CalculatedPhase->GetSwitchStatus(), 1);
    viewer.Calls.clear();
    FWindow.MyFormContextIdHelp(p1->CalcNumEdit());
    EXPECT_EQ(viewer.Contexts(), std::vector<int>{1303});
}

TEST_F(MxHelpWindow, TheControlPickerShowsTheHelpTargetsOfTheWindowAndSelectsOne)
{
    TFormControlHlpSelect picker(&FWindow);
    picker.SetRootControl(&FWindow);
    QTreeWidget* tree = picker.TreeViewControls();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(picker.SelectedControl(), &FWindow);
    // Below the window: the page control, its pages, their sections and fields.
    QTreeWidgetItem* pages = tree->topLevelItem(0)->child(0);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(pages->childCount(), FWindow.DialogPageControl()->count());
    EXPECT_EQ(pages->child(0)->text(0), FWindow.DialogPageControl()->tabText(0));
    TCalcNumContainer* p1 = nullptr;
    for (QWidget* w : FWindow.ControlsOfItem(QStringLiteral("DiP1")))
        if (auto* c = qobject_cast<TCalcNumContainer*>(w); c && FWindow.Group(QStringLiteral("AAGBPipeIn"))->isAncestorOf(c)) p1 = c;
    ASSERT_NE(p1, nullptr);
    picker.SetSelectedControl(p1->CalcNumEdit());
    EXPECT_EQ(picker.SelectedControl(), &FWindow) << "an inner edit has no node of its own";
    picker.SetSelectedControl(p1);
    EXPECT_EQ(picker.SelectedControl(), p1);
    EXPECT_EQ(tree->currentItem()->text(0), Infos().GetCtrlTitle(p1, -1));
    picker.resize(420, 560);
    SaveScreenshot(picker, QStringLiteral("help_control_picker"));
    picker.SetSelectedControl(nullptr);
    EXPECT_EQ(picker.SelectedControl(), nullptr);
}

} // namespace
