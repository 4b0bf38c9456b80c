// The additional-data panel over a real document.

#include "calcui/ui/AddDatasPanel.h"

#include "calc/adddata/MxAddDataParameter.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "foundation/settings/UMainOptions.h"
#include "testsupport/Screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A document with its main module, which carries the item "Identifier".
class TPanelDocument : public TSuperCalcModule
{
public:
    // The main module is added, named and set as main before Init and AfterCreate run, so both
    // already find the document complete. AddPart receives the unique_ptr, and the pointer it
    // returns is only borrowed.
    TPanelDocument()
    {
        SetName(QStringLiteral("Doc"));
        auto* main = AddPart(std::make_unique<TMainCalcModule>(this));
        main->SetName(QStringLiteral("Main"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("PTD"); }
    QString GetModuleId() const override { return QStringLiteral("PPNL"); }
    QString ModuleDescription() const override { return QStringLiteral("Panel"); }
    QString Va4FileName() const override { return QStringLiteral("PANEL.BTR"); }
};

class AddDatasPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureCalcUi();
        source.SetLinkedCalcModule(&doc);
        // The widths add up to the columns the tests expect: long label from 0, short label from
        // 200, control from 200 + 50 + 3 = 253.
        param.SetLongLabelWidth(200);
        param.SetShortLabelWidth(50);
        param.SetSpaceWidth1(0);
        param.SetSpaceWidth2(3);
        param.SetSpaceWidth3(0);
        window.resize(600, 400);
    }
    TMxAdditionalDatas& Fields() { return *doc.AdditionalDatas(); }
    // The class info decides at run time which field class is created. A caller that needs more
    // than the base interface casts the result itself.
    TMxAdditionalData* AddField(const TClassInfo& kind, const QString& name, const QString& caption,
                                const QString& shortCaption)
    {
        return Fields().AddNewItem(kind, name, caption, shortCaption);
    }
    // The window owns the panel, so no test deletes it. Its controls exist as soon as this
    // returns; the tests read them without showing the window or running events.
    TAddDatasPanel* NewPanel()
    {
        auto* panel = new TAddDatasPanel(&window);
        panel->SetCalcNumContParam(&param);
        panel->SetCalcSource(&source);
        return panel;
    }
    // Picks the labels out of the sorted controls and keeps their order. With text fields only,
    // labels 0 and 1 belong to the first field, 2 and 3 to the second.
    static std::vector<QLabel*> Labels(const TAddDatasPanel& panel)
    {
        std::vector<QLabel*> labels;
        for (int i = 0; i < panel.SortedControlCount(); ++i)
            if (auto* l = qobject_cast<QLabel*>(panel.SortedControls(i))) labels.push_back(l);
        return labels;
    }

    // The declaration order matters: window is destroyed first and takes its panels along, then
    // param and source, and doc last, so no widget outlives what it was bound to.
    TPanelDocument doc;
    TCalcSource source;
    TCalcNumContParam param;
    QWidget window;
};

} // namespace

TEST_F(AddDatasPanel, LabelsAndControlsInTheContainerColumns)
{
    AddField(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kunde"), QStringLiteral("Kunde"),
             QStringLiteral("Kd"));
    AddField(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Ort"), QStringLiteral("Ort"),
             QStringLiteral("O"));
    AddField(TMxAddDataLine::StaticClassInfo(), QStringLiteral("Linie"), QString(), QString());
    TAddDatasPanel* panel = NewPanel();
    EXPECT_EQ(panel->AdditionalDatas(), &Fields());
    EXPECT_EQ(panel->SuperCalcModule(), &doc);
    EXPECT_NE(panel->CalcLink()->GetCalcItem(), nullptr);
    // Two labels each for the texts, none for the line.
    ASSERT_EQ(panel->SortedControlCount(), 7);
    // A text field fills three places, long label, short label and edit, so the edits are at 2 and
    // 5 and the line follows at 6.
    auto* first = qobject_cast<QLineEdit*>(panel->SortedControls(2));
    auto* second = qobject_cast<QLineEdit*>(panel->SortedControls(5));
    QWidget* line = panel->SortedControls(6);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<QLabel*> labels = Labels(*panel);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->x(), 0);
    EXPECT_EQ(labels[0]->width(), 200);
    EXPECT_EQ(labels[0]->text(), "Kunde");
    EXPECT_EQ(labels[1]->x(), 200);
    EXPECT_EQ(labels[1]->width(), 50);
    EXPECT_EQ(labels[1]->text(), "Kd");
    // The labels sit 3 px below the top of their edit, which itself starts at 0.
    EXPECT_EQ(labels[0]->y(), 3);
    EXPECT_EQ(first->x(), 253);
    EXPECT_EQ(second->x(), 253);
    // A control's height plus a gap of 1; the line 8 below its top and 10 high, as wide as the window.
    const int h = first->height();
    EXPECT_EQ(first->y(), 0);
    EXPECT_EQ(second->y(), h + 1);
    EXPECT_EQ(line->y(), 2 * (h + 1) + 8);
    EXPECT_EQ(line->height(), 10);
    EXPECT_EQ(line->x(), 0);
    EXPECT_EQ(line->width(), window.width());
    // The absolute value holds only for edits 21 px high: 2 * (21 + 1) + 8 = 52. For any other
    // height the formula above is the check.
    if (h == 21) { EXPECT_EQ(line->y(), 52); }
    // The lookup also works from a label, not just from the edit: label 2 is the long label of the
    // second field.
    EXPECT_EQ(Fields().AddDataOfControl(labels[2]), Fields().Items(1));
    // The panel is as large as what it holds.
    EXPECT_EQ(panel->width(), std::max(line->width(), first->x() + first->width()));
    EXPECT_EQ(panel->height(), line->y() + 10);
}

TEST_F(AddDatasPanel, WithoutCollectionOrParametersThereIsNothingToShow)
{
    AddField(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kunde"), QStringLiteral("Kunde"),
             QStringLiteral("Kd"));
    // Parameters without a source: there is no collection to read, so no child is created and the
    // size stays zero.
    auto* bare = new TAddDatasPanel(&window);
    bare->SetCalcNumContParam(&param);
    EXPECT_EQ(bare->AdditionalDatas(), nullptr);
    EXPECT_TRUE(bare->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(bare->size(), QSize(0, 0));

    // The opposite case: the source supplies the collection, but without the column widths no
    // field gets a control.
    auto* noParams = new TAddDatasPanel(&window);
    noParams->SetCalcSource(&source);
    EXPECT_EQ(noParams->AdditionalDatas(), &Fields());
    EXPECT_TRUE(noParams->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(noParams->SortedControlCount(), 0);

    // A source that goes takes the fields with it.
    TAddDatasPanel* panel = NewPanel();
    // Guards the checks below, which would prove nothing if the panel had been empty from the
    // start.
    ASSERT_GT(panel->SortedControlCount(), 0);
    {
        // This source dies at the closing brace while the panel still refers to it. The document
        // lives on, so it is the loss of the source alone that must empty the panel.
        TCalcSource shortLived;
        shortLived.SetLinkedCalcModule(&doc);
        panel->SetCalcSource(&shortLived);
    }
    EXPECT_EQ(panel->CalcSource(), nullptr);
    EXPECT_TRUE(panel->findChildren<QWidget*>().isEmpty());
}

TEST_F(AddDatasPanel, HiddenWithHideAddDatasInTheShortView)
{
    AddField(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kunde"), QStringLiteral("Kunde"),
             QStringLiteral("Kd"));
    TAddDatasPanel* panel = NewPanel();
    // The option is shared by the whole program, so its value is kept here and put back at the end
    // for the tests that follow.
    const bool saved = MainOptions().HideAddDatas();
    MainOptions().SetHideAddDatas(true);
    panel->SetDetailLevel(dlLow);
    // The window is never shown here, so isVisible would be false in any case; isHidden reads the
    // panel's own state.
    EXPECT_TRUE(panel->isHidden());
    panel->SetDetailLevel(dlHigh);
    EXPECT_FALSE(panel->isHidden());
    MainOptions().SetHideAddDatas(false);
    panel->SetDetailLevel(dlLow);
    EXPECT_FALSE(panel->isHidden());
    // Invisibility is a reason of its own: the panel goes although the option is off.
    panel->SetInvisible(true);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(panel->InvisibleReason().Contains(irInvisible));
    MainOptions().SetHideAddDatas(saved);
}

TEST_F(AddDatasPanel, ARebuildKeepsTheControlsAndWhatTheUserSees)
{
    auto* customer =
        static_cast<TMxAddDataStr*>(AddField(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kunde"),
                                             QStringLiteral("Kunde"), QStringLiteral("Kd")));
    TAddDatasPanel* panel = NewPanel();
    auto* edit = qobject_cast<QLineEdit*>(panel->SortedControls(2));
    ASSERT_NE(edit, nullptr);
    // A QPointer turns null when its object is destroyed, which tells a replaced label from one
    // that was merely given a new text.
    QPointer<QLabel> oldLabel(Labels(*panel)[0]);
    // setText does not emit editingFinished, so the signal is sent by hand to carry the text into
    // the field.
    edit->setText(QStringLiteral("Stadtwer"));
    emit edit->editingFinished();
    EXPECT_EQ(customer->Data(), "Stadtwer");
    // A definition change rebuilds the panel: the new field comes, the old control stays with its text.
    AddField(TMxAddDataInt::StaticClassInfo(), QStringLiteral("Pos"), QStringLiteral("Position"),
             QStringLiteral("P"));
    ASSERT_EQ(panel->SortedControlCount(), 6);
    // Comparing pointers proves that the same edit was kept; a new one with the same text would
    // fail.
    EXPECT_EQ(panel->SortedControls(2), edit);
    EXPECT_EQ(edit->text(), "Stadtwer");
    EXPECT_TRUE(oldLabel.isNull());
    EXPECT_EQ(Labels(*panel)[2]->text(), "Position");
    // A changed caption replaces labels too, so they are fetched again through Labels instead of
    // being held across the change.
    customer->SetCaption(QStringLiteral("Auftraggeber"));
    EXPECT_EQ(Labels(*panel)[0]->text(), "Auftraggeber");
    EXPECT_EQ(panel->SortedControls(2), edit);
    // A deleted field takes its control along.
    QPointer<QLineEdit> gone(edit);
    // Deletes the field behind customer and, at once, its edit; no events run in between. Neither
    // pointer may be used after this. The three entries of the other field remain.
    Fields().Delete(0);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(panel->SortedControlCount(), 3);
}

TEST_F(AddDatasPanel, EveryKindBesideAColumnOfContainers)
{
    for (const TAddDataKind& kind : AddDataTypes()) {
        TMxAdditionalData* field = AddField(*kind.Class, kind.Class->ClassName().mid(9),
                                            QString::fromUtf8(kind.TypeName), QStringLiteral("k"));
        if (auto* memo = dynamic_cast<TMxAddDataMemo*>(field))
            memo->SetData({QStringLiteral("zwei"), QStringLiteral("Zeilen")});
        if (auto* text = dynamic_cast<TMxAddDataStr*>(field)) text->SetData(QStringLiteral("Stadtwerke"));
    }
    auto* panel = NewPanel();
    panel->move(8, 8);
    // A container of the window's parameters below, in the same columns.
    auto* container = new TCalcNumContainer(&window);
    container->SetCalcNumContParam(&param);
    // The cast is unchecked and relies on the order of AddDataTypes(): the seventh kind must be
    // the parameter.
    auto* parameter = static_cast<TMxAddDataParameter*>(Fields().Items(6));
    parameter->SetQuantity(qPressureBar);
    parameter->Data()->SetValue(16);
    container->SetCalcSource(parameter->CalcSource());
    container->SetCalcItemName(QStringLiteral("A"));
    container->move(8, panel->geometry().bottom() + 10);
    container->resize(420, 24);
    window.resize(std::max(panel->width(), 440) + 16, container->geometry().bottom() + 10);
    window.show();
    // The sum is 19. A kind added to AddDataTypes() changes it and may also move the parameter
    // away from index 6.
    EXPECT_EQ(panel->SortedControlCount(), 9 + 2 * 5);
    EXPECT_FALSE(SaveScreenshot(window, QStringLiteral("adddata_panel")).isEmpty());
}
