// The widgets of additional-data fields: created, written and read through the adapters the program's start
// registers.

#include "calcui/ui/AddDataControls.h"

#include "calc/adddata/MxAddDataParameter.h"
#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "controls/ui/NumEdit.h"
#include "testsupport/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window is a member while the fields are locals of each test, so fields go first and delete
// the controls they own. Those controls leave the window as they die, and the window later deletes
// only what remains.
class AddDataControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureCalcUi();
        window.resize(300, 200);
    }
    // The factory returns a pointer to the base class. The cast is unchecked and relies on the
    // factory creating exactly the class whose info it was given; ownership passes on without a
    // gap.
    template <class F> std::unique_ptr<F> NewField()
    {
        auto field = NewAddData(F::StaticClassInfo(), nullptr);
        return std::unique_ptr<F>(static_cast<F*>(field.release()));
    }
    QWidget window;
};

// Counts the value changes a field reports.
struct TChangeCount
{
    // The handler keeps the address of this counter, so the object must not be copied or moved,
    // and the field must not report a change after the counter is gone.
    explicit TChangeCount(TMxAdditionalData& f)
    {
        f.OnAfterDataChange().Add(nullptr, [this](TObject*) { ++Count; });
    }
    int Count = 0;
};

} // namespace

TEST_F(AddDataControls, TheProgramStartRegistersAnAdapterForEveryKind)
{
    // Walks the table of kinds instead of a fixed list, so a kind added there without an adapter
    // fails here under its class name.
    for (const TAddDataKind& kind : AddDataTypes()) {
        EXPECT_NE(AddDataControlAdapter(*kind.Class), nullptr) << kind.Class->ClassName().toStdString();
    }
    const auto field = NewField<TMxAddDataStr>();
    QObject* control = field->CreateControl(&window, 10, 20, 150, 0);
    ASSERT_NE(qobject_cast<QLineEdit*>(control), nullptr);
    const auto* edit = static_cast<QLineEdit*>(control);
    EXPECT_EQ(edit->geometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(edit->width(), 150);
    // A height below 1 keeps the edit's own.
    EXPECT_EQ(edit->height(), edit->sizeHint().height());
    EXPECT_EQ(edit->parentWidget(), &window);
    EXPECT_EQ(field->Controls().Count(), 1);
}

TEST_F(AddDataControls, AnEqualValueFiresNothingAndWritesNoControl)
{
    auto field = NewField<TMxAddDataStr>();
    field->SetData(QStringLiteral("K-4711"));
    auto* edit = static_cast<QLineEdit*>(field->CreateControl(&window, 0, 0, 100, 0));
    field->RefreshControl();
    EXPECT_EQ(edit->text(), "K-4711");
    // Attached after the first SetData, so the count starts at zero with the value already stored.
    TChangeCount changes(*field);
    // Something the user typed and has not left yet stays.
    edit->setText(QStringLiteral("K-47"));
    field->SetData(QStringLiteral("K-4711"));
    EXPECT_EQ(changes.Count, 0);
    EXPECT_EQ(edit->text(), "K-47");
    field->SetData(QStringLiteral("K-0815"));
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(edit->text(), "K-0815");
}

TEST_F(AddDataControls, AWholeNumberRoundsHalvesToTheEvenNeighbourAndTheEditShowsTheStoredValue)
{
    auto field = NewField<TMxAddDataInt>();
    auto* edit = dynamic_cast<TNumEdit*>(field->CreateControl(&window, 0, 0, 80, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->DisplayFormat().NumberFormat(), nfInteger);
    EXPECT_EQ(edit->EditFormat().NumberFormat(), nfInteger);
    // 2.5 lies between 2 and 3 and goes to the even 2, 3.5 goes to 4, and -2.5 to -2. 7.49 is no
    // half and simply goes to 7. 1e12 doesn't fit and ends at 2147483647, the largest 32-bit
    // integer.
    const struct
    {
        Extended entered;
        int stored;
    } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {7.49L, 7}, {1e12L, 2147483647}};
    for (const auto& c : cases) {
        // The edit reports the entry when the user leaves it.
        edit->SetValue(c.entered);
        EXPECT_EQ(field->Data(), c.stored) << double(c.entered);
        // The stored number is written back to the edit, so after an entry of 2.5 the edit holds 2
        // and not what was typed.
        EXPECT_EQ(edit->Value(), Extended(c.stored)) << double(c.entered);
    }
    // One field can have several controls; a single SetData has to reach both.
    auto second = dynamic_cast<TNumEdit*>(field->CreateControl(&window, 0, 30, 80, 0));
    field->SetData(12);
    EXPECT_EQ(second->Value(), 12);
    EXPECT_EQ(edit->Value(), 12);
    // An order number shows its digits as entered, in a locale that groups thousands too.
    const QLocale saved;
    // With German grouping 4711 would read "4.711". The default locale belongs to the whole
    // process, so it is put back below; only EXPECT checks stand in between, and these don't leave
    // the test early.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    field->SetData(4711);
    EXPECT_EQ(second->text(), QStringLiteral("4711"));
    field->SetData(-1234567);
    EXPECT_EQ(second->text(), QStringLiteral("-1234567"));
    QLocale::setDefault(saved);
}

TEST_F(AddDataControls, FloatDateAndTextReadTheUsersEntry)
{
    auto number = NewField<TMxAddDataFloat>();
    auto* edit = dynamic_cast<TNumEdit*>(number->CreateControl(&window, 0, 0, 80, 0));
    edit->SetValue(2.5L);
    EXPECT_EQ(number->Data(), 2.5L);

    auto date = NewField<TMxAddDataDate>();
    auto* picker = qobject_cast<QDateEdit*>(date->CreateControl(&window, 0, 30, 120, 0));
    ASSERT_NE(picker, nullptr);
    // A new control shows the value at once.
    EXPECT_EQ(picker->date(), QDate::currentDate());
    picker->setDate(QDate(2024, 2, 29));
    // setDate alone doesn't send this signal, so the test emits it to stand for the user finishing
    // the entry.
    emit picker->editingFinished();
    // 29 February 2024 is day 45351 after 30 December 1899.
    EXPECT_EQ(date->Data(), 45351.0);
    // Day 0 is 30 December 1899, so day 1 is 31 December and day 2 is 1 January 1900.
    date->SetData(2.0);
    EXPECT_EQ(picker->date(), QDate(1900, 1, 1));

    auto text = NewField<TMxAddDataStr>();
    auto* line = qobject_cast<QLineEdit*>(text->CreateControl(&window, 0, 60, 120, 0));
    window.show();
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("Pumpe 3"));
    // Return makes a line edit send editingFinished, so the text is stored without the focus
    // moving away.
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(text->Data(), "Pumpe 3");
}

TEST_F(AddDataControls, AMemoKeepsItsLinesAndReadsThemWhenLeft)
{
    auto memo = NewField<TMxAddDataMemo>();
    auto* box = qobject_cast<QPlainTextEdit*>(memo->CreateControl(&window, 0, 0, 200, 80));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The text form ends every line with CR LF, the last one included, while the box shows the
    // line without a trailing break.
    memo->SetData({QStringLiteral("Nur eine Zeile")});
    EXPECT_EQ(memo->DataStr(), "Nur eine Zeile\r\n");
    EXPECT_EQ(box->toPlainText(), "Nur eine Zeile");

    // Gives the focus somewhere to go, since the memo is read when its box loses it. Focus changes
    // take effect only in an active window, hence the wait before the first setFocus.
    auto* other = new QLineEdit(&window);
    other->move(0, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->setPlainText(QStringLiteral("erste\nzweite"));
    other->setFocus();
    EXPECT_EQ(memo->Data(), (QStringList{"erste", "zweite"}));
    EXPECT_EQ(memo->DataStr(), "erste\r\nzweite\r\n");
    box->setFocus();
    // An emptied box gives an empty list, not a list with one empty line, so the text form is
    // empty too and has no line end.
    box->clear();
    other->setFocus();
    EXPECT_TRUE(memo->Data().isEmpty());
    EXPECT_EQ(memo->DataStr(), "");
}

TEST_F(AddDataControls, ABooleanCaptionFollowsTheField)
{
    auto flag = NewField<TMxAddDataBool>();
    flag->SetCaption(QStringLiteral("Geprueft"));
    auto* box = qobject_cast<QCheckBox*>(flag->CreateControl(&window, 0, 0, 150, 0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Geprueft");
    flag->SetCaption(QStringLiteral("Freigegeben"));
    EXPECT_EQ(box->text(), "Freigegeben");
    window.show();
    // A plain check box reacts to clicks on its indicator or text, not on the empty rest of its
    // 150 pixels, so the click aims at the left end, at half the height.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_TRUE(flag->Data());
    flag->SetData(false);
    EXPECT_FALSE(box->isChecked());
}

TEST_F(AddDataControls, ASeparatorSpansItsParentAndAHeadingIsBoldNavy)
{
    auto line = NewField<TMxAddDataLine>();
    // The requested 120 by 21 is overruled: the width becomes the parent's 300 and the height 10.
    // The offset of 8 is only reported.
    TAddDataDimensions d{120, 21, 0, 0};
    line->GetControlDimensions(300, d);
    EXPECT_EQ(d.Width, 300);
    EXPECT_EQ(d.Height, 10);
    EXPECT_EQ(d.TopOffset, 8);
    QWidget* bevel = qobject_cast<QWidget*>(line->CreateControl(&window, 0, 40, 120, 21));
    ASSERT_NE(bevel, nullptr);
    // y is still 40, so CreateControl doesn't add the top offset itself; whoever lays out the
    // fields has to add it to the position.
    EXPECT_EQ(bevel->geometry(), QRect(0, 40, 300, 10));

    auto heading = NewField<TMxAddDataHeader>();
    heading->SetCaption(QStringLiteral("Projekt"));
    auto* label = qobject_cast<QLabel*>(heading->CreateControl(&window, 0, 0, 0, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Projekt");
    EXPECT_EQ(label->font().family(), "DejaVu Sans");
    EXPECT_EQ(label->font().pointSize(), 10);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

TEST_F(AddDataControls, ControlsAndLabelsDestroyedElsewhereLeaveTheList)
{
    auto field = NewField<TMxAddDataStr>();
    QObject* a = field->CreateControl(&window, 0, 0, 100, 0);
    auto* foreign = new QLineEdit(&window);
    // The false means the field lists this edit without owning it, which decides what happens to
    // it when the field is destroyed below.
    field->Controls().Add(foreign, false);
    auto* label = new QLabel(QStringLiteral("Kunde"), &window);
    field->AddLabel(a, label);
    EXPECT_TRUE(field->Controls().LabelIsInList(label));
    EXPECT_EQ(field->Controls().DataControlOfLabel(label), field->Controls().DataOfControl(a));
    // Both edits are children of the window; the one listed first is returned.
    EXPECT_EQ(field->Controls().ControlOfParent(&window), a);
    delete label;
    EXPECT_FALSE(field->Controls().Item(0).IsLabelOfControl(label));
    EXPECT_TRUE(field->Controls().Item(0).Labels().empty());
    // The field owns this control, but deleting it from outside is allowed: its entry disappears
    // and the foreign edit moves up to index 0.
    delete a;
    ASSERT_EQ(field->Controls().Count(), 1);
    EXPECT_EQ(field->Controls().Control(0), foreign);
    // A control the list does not own outlives the field.
    QPointer<QLineEdit> kept(foreign);
    field.reset();
    EXPECT_FALSE(kept.isNull());
    // An owned one goes with it.
    auto owner = NewField<TMxAddDataStr>();
    QPointer<QObject> owned(owner->CreateControl(&window, 0, 0, 100, 0));
    owner.reset();
    EXPECT_TRUE(owned.isNull());
}

TEST_F(AddDataControls, TheTwoLookUpsAgreeWhenEachControlBelongsToOneField)
{
    TMxAdditionalDatas fields;
    fields.Add(TMxAddDataStr::StaticClassInfo());
    fields.Add(TMxAddDataInt::StaticClassInfo());
    fields.Add(TMxAddDataBool::StaticClassInfo());
    std::vector<QObject*> controls;
    for (int i = 0; i < fields.Count(); ++i)
        controls.push_back(fields.Items(i)->CreateControl(&window, 0, 0, 0, 0));
    auto* label = new QLabel(&window);
    fields.Items(1)->AddLabel(controls[1], label);
    for (int i = 0; i < fields.Count(); ++i) {
        EXPECT_EQ(fields.IndexOfControl(controls[i]), i);
        EXPECT_EQ(fields.AddDataOfControl(controls[i]), fields.Items(i));
    }
    // A label leads to its field in this look-up, while IndexOfControl accepts only the controls
    // themselves and returns -1 for the label.
    EXPECT_EQ(fields.AddDataOfControl(label), fields.Items(1));
    EXPECT_EQ(fields.IndexOfControl(label), -1);
    EXPECT_EQ(fields.IndexOfControl(&window), -1);
    EXPECT_EQ(fields.AddDataOfControl(nullptr), nullptr);
    // A control listed by two fields: the look-ups search from opposite ends.
    fields.Items(2)->Controls().Add(controls[0], false);
    EXPECT_EQ(fields.IndexOfControl(controls[0]), 2);
    EXPECT_EQ(fields.AddDataOfControl(controls[0]), fields.Items(0));
}

TEST_F(AddDataControls, AParameterFieldShowsInANumericContainerBoundToItsOwnSource)
{
    TMxAdditionalDatas fields;
    auto* field = static_cast<TMxAddDataParameter*>(fields.Add(TMxAddDataParameter::StaticClassInfo()));
    field->SetCaption(QStringLiteral("Auslegungsdruck"));
    field->SetShortCaption(QStringLiteral("pA"));
    auto* container = dynamic_cast<TCalcNumContainer*>(field->CreateControl(&window, 0, 0, 300, 0));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->CalcSource(), field->CalcSource());
    EXPECT_EQ(container->CalcItemName(), "A");
    EXPECT_EQ(container->LabelStyle(), lsBoth);
    EXPECT_TRUE(container->UseMinWidth());
    EXPECT_EQ(container->LongCaption(), "Auslegungsdruck");
    // Renamed captions reach the container through the parameter.
    field->SetCaption(QStringLiteral("Prüfdruck"));
    field->SetShortCaption(QStringLiteral("pP"));
    EXPECT_EQ(container->LongCaption(), "Prüfdruck");
    EXPECT_EQ(container->ShortCaption(), "pP");

    // Binding again while the user is in the edit keeps the focus there.
    auto* other = new QLineEdit(&window);
    other->move(0, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_NE(container->CalcNumEdit(), nullptr);
    container->CalcNumEdit()->setFocus();
    ASSERT_TRUE(container->CalcNumEdit()->hasFocus());
    field->InitControl(container);
    // The edit is asked for again after each binding instead of being kept in a variable, so the
    // test doesn't depend on the same edit object surviving the call.
    ASSERT_NE(container->CalcNumEdit(), nullptr);
    EXPECT_TRUE(container->CalcNumEdit()->hasFocus());
    // The opposite case: when the focus is elsewhere, binding again must not pull it into the
    // container.
    other->setFocus();
    field->InitControl(container);
    EXPECT_FALSE(container->CalcNumEdit()->hasFocus());
}

TEST_F(AddDataControls, TheQuantityChoiceOfTheNewFieldDialog)
{
    IAddDataControlAdapter* adapter = AddDataControlAdapter(TMxAddDataParameter::StaticClassInfo());
    ASSERT_NE(adapter, nullptr);
    QWidget panel;
    panel.resize(360, 100);
    // The adapter fills the panel it is given and returns that same panel, so the label and list
    // are looked up as its children.
    ASSERT_EQ(adapter->SpecialPanel(&panel), &panel);
    auto* label = panel.findChild<QLabel*>();
    auto* list = panel.findChild<QComboBox*>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(label->text(), "Groesse:");
    EXPECT_EQ(label->pos(), QPoint(10, 8));
    EXPECT_EQ(list->geometry().topLeft(), QPoint(75, 5));
    EXPECT_EQ(list->width(), 266);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->count(), 75);
    EXPECT_EQ(panel.height(), list->height() + 10);
    // The list is sorted by name without regard to case, so a row number says nothing about the
    // quantity. Each row carries its quantity as item data, which is why the lines below use
    // currentData and findData.
    for (int i = 1; i < list->count(); ++i)
        EXPECT_LE(QString::compare(list->itemText(i - 1), list->itemText(i), Qt::CaseInsensitive), 0);

    // Left untouched, the new field has no unit.
    TMxAdditionalDatas fields;
    auto* field = static_cast<TMxAddDataParameter*>(
        fields.AddNewItem(TMxAddDataParameter::StaticClassInfo(), QStringLiteral("PN"),
                          QStringLiteral("Nenndruck"), QStringLiteral("PN"), &panel));
    EXPECT_EQ(field->Data()->GetCalcQuantity(), qNoUnit);

    // A quantity change puts the unit back to the first one before the quantity changes.
    field->SetQuantity(qPressureBar);
    // Unit number 2 counts within the pressure units and means nothing for a temperature, so after
    // the switch the number has to be 0 again.
    field->Data()->SetCalcUnitNo(2);
    // Brings the list to the field's current quantity first, so that the selection after it is a
    // real change from pressure to temperature.
    adapter->WriteToPanel(*field, &panel);
    EXPECT_EQ(list->currentData().toInt(), int(qPressureBar));
    list->setCurrentIndex(list->findData(int(qTemperature)));
    field->ReadFromPanel(&panel);
    EXPECT_EQ(field->Data()->GetCalcQuantity(), qTemperature);
    EXPECT_EQ(field->Data()->GetCalcUnitNo(), 0);
}

TEST_F(AddDataControls, EveryKindInItsControl)
{
    TMxAdditionalDatas fields;
    int top = 4;
    window.resize(420, 330);
    for (const TAddDataKind& kind : AddDataTypes()) {
        TMxAdditionalData* field = fields.Add(*kind.Class);
        field->SetCaption(field->TypeName());
        if (kind.WantLabel) {
            auto* label = new QLabel(field->TypeName(), &window);
            label->move(4, top + 3);
        }
        // The width of 260 is a suggestion that a kind may replace, as the separator does with the
        // full window width.
        TAddDataDimensions d{260, 0, 0, 0};
        field->GetControlDimensions(window.width(), d);
        const int left = kind.WantLabel ? 130 : 4;
        auto* w =
            qobject_cast<QWidget*>(field->CreateControl(&window, left, top + d.TopOffset, d.Width, d.Height));
        ASSERT_NE(w, nullptr) << kind.Class->ClassName().toStdString();
        // The height is fixed before the next position is computed from the geometry, otherwise
        // the following field would be placed by the memo's old height.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) memo->setFixedHeight(48);
        // bottom() is the last row inside the widget: one at y 4 with height 21 ends at 24, so the
        // next field starts at 28, three rows clear, plus any gap its kind asks for.
        top = w->geometry().bottom() + 4 + d.BottomGap;
    }
    // These unchecked casts rely on the order of the kind table: index 1 is the float, 4 the
    // string and 5 the memo. If that order changes, the indices have to change with it.
    static_cast<TMxAddDataStr*>(fields.Items(4))->SetData(QStringLiteral("Kunde GmbH"));
    static_cast<TMxAddDataMemo*>(fields.Items(5))
        ->SetData({QStringLiteral("erste Zeile"), QStringLiteral("zweite")});
    static_cast<TMxAddDataFloat*>(fields.Items(1))->SetData(12.75L);
    window.show();
    EXPECT_FALSE(SaveScreenshot(window, QStringLiteral("adddata_controls")).isEmpty());
}
