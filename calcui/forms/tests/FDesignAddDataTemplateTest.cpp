// The designer of additional-data schemes.

#include "calcui/forms/FDesignAddDataTemplate.h"

#include "calc/adddata/MxAddDataParameter.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/SuperCalcModule.h"
#include "calcui/forms/FNewAddData.h"
#include "calcui/forms/tests/TemplateFolders.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "foundation/units/CalcUnit.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TBareDocument : public TSuperCalcModule
{
public:
    TBareDocument() { AfterCreate(); }
};

class DesignAddData : public TemplateFolders
{
protected:
    DesignAddData() { EnsureCalcUi(); }

    // Answers the next field dialog once it is up: fills what is given and presses OK.
    static void AnswerFieldDialog(std::function<void(TFormAddData&)> fill)
    {
        QTimer::singleShot(0, [fill] {
            auto* dialog = qobject_cast<TFormAddData*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            fill(*dialog);
            dialog->ButtonOK()->click();
        });
    }

    static std::unique_ptr<TMxAdditionalDatas> Sample()
    {
        auto owned = std::make_unique<TMxAdditionalDatas>();
        TMxAdditionalDatas& fields = *owned;
        fields.AddNewItem(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kunde"), QStringLiteral("Kunde"),
                          QStringLiteral("Kd"));
        fields.AddNewItem(TMxAddDataInt::StaticClassInfo(), QStringLiteral("Pos"), QStringLiteral("Position"),
                          QStringLiteral("Pos"));
        fields.AddNewItem(TMxAddDataDate::StaticClassInfo(), QStringLiteral("Datum"), QStringLiteral("Datum"),
                          QString());
        static_cast<TMxAddDataStr*>(fields.Items(0))->SetData(QStringLiteral("Stadtwerke"));
        static_cast<TMxAddDataInt*>(fields.Items(1))->SetData(17);
        return owned;
    }
    static QStringList Names(const TMxAdditionalDatas& fields)
    {
        QStringList names;
        for (int i = 0; i < fields.Count(); ++i) names << fields.Items(i)->Name();
        return names;
    }
};

} // namespace

TEST_F(DesignAddData, ListsTheFieldsAndKeepsTheActionsInStep)
{
    TFormDesignAddDataTemplate dialog;
    EXPECT_EQ(dialog.FileExt(), "adt");
    EXPECT_EQ(dialog.ImageIndex(), 3);
    EXPECT_TRUE(dialog.AddMode());
    EXPECT_EQ(dialog.Title(), "Benutzerdefinierte Daten verwalten");
    EXPECT_FALSE(dialog.ActionSaveAs()->isEnabled());
    dialog.SetMxAdditionalDatas(*Sample());
    ASSERT_EQ(dialog.ListViewFields()->topLevelItemCount(), 3);
    const QTreeWidgetItem* row = dialog.ListViewFields()->topLevelItem(1);
    EXPECT_EQ(row->text(0), "Pos");
    EXPECT_EQ(row->text(1), "Position");
    EXPECT_EQ(row->text(2), "Pos");
    EXPECT_EQ(row->text(3), "Ganze Zahl");
    EXPECT_EQ(row->text(4), "-");
    EXPECT_EQ(dialog.Row(), -1);
    EXPECT_FALSE(dialog.ActionEditField()->isEnabled());
    EXPECT_TRUE(dialog.ActionSaveAs()->isEnabled());
    dialog.SetRow(0);
    EXPECT_FALSE(dialog.ActionUp()->isEnabled());
    EXPECT_TRUE(dialog.ActionDown()->isEnabled());
    EXPECT_TRUE(dialog.ActionDelField()->isEnabled());
    dialog.SetRow(2);
    EXPECT_TRUE(dialog.ActionUp()->isEnabled());
    EXPECT_FALSE(dialog.ActionDown()->isEnabled());
    dialog.ActionUp()->trigger();
    EXPECT_EQ(Names(dialog.MxAdditionalDatas()), (QStringList{"Kunde", "Datum", "Pos"}));
    EXPECT_EQ(dialog.Row(), 1);
    dialog.ActionDelField()->trigger();
    EXPECT_EQ(Names(dialog.MxAdditionalDatas()), (QStringList{"Kunde", "Pos"}));
    EXPECT_EQ(dialog.Row(), 1);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.ListViewFields()->setFocus();
    QTest::keyClick(dialog.ListViewFields(), Qt::Key_Delete);
    EXPECT_EQ(Names(dialog.MxAdditionalDatas()), (QStringList{"Kunde"}));
    EXPECT_EQ(dialog.Row(), 0);
    dialog.SetRow(-1);
    EXPECT_EQ(dialog.Row(), -1);
    dialog.resize(517, 300);
    dialog.SetMxAdditionalDatas(*Sample());
    dialog.show();
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("adddata_scheme_designer")).isEmpty());
}

TEST_F(DesignAddData, NewAndEditedFieldsGoThroughTheFieldDialog)
{
    TFormDesignAddDataTemplate dialog;
    dialog.SetMxAdditionalDatas(*Sample());
    AnswerFieldDialog([](TFormAddData& d) {
        d.SetFieldType(&TMxAddDataParameter::StaticClassInfo());
        d.SetFieldName(QStringLiteral("pA"));
        auto* list = d.PanelSpecial()->findChild<QComboBox*>();
        list->setCurrentIndex(list->findData(int(qPressureBar)));
    });
    dialog.ActionNewField()->trigger();
    ASSERT_EQ(dialog.MxAdditionalDatas().Count(), 4);
    EXPECT_EQ(dialog.Row(), 3);
    const QTreeWidgetItem* row = dialog.ListViewFields()->topLevelItem(3);
    EXPECT_EQ(row->text(0), "pA");
    EXPECT_EQ(row->text(1), "pA");
    EXPECT_EQ(row->text(3), "Parameter");
    EXPECT_EQ(row->text(4), TQuantityArray().GetQuantityName(qPressureBar));

    // Unchanged, the field is still replaced by a new one of its kind in its place.
    dialog.SetRow(1);
    // A control of the old field goes with it; the new field has none yet.
    QWidget host;
    QPointer<QObject> control(dialog.MxAdditionalDatas().Items(1)->CreateControl(&host, 0, 0, 0, 0));
    ASSERT_FALSE(control.isNull());
    AnswerFieldDialog([](TFormAddData& d) {
        EXPECT_EQ(d.FieldName(), "Pos");
        EXPECT_EQ(d.FieldCaption(), "Position");
        EXPECT_EQ(d.FieldType(), &TMxAddDataInt::StaticClassInfo());
    });
    dialog.ActionEditField()->trigger();
    const TMxAdditionalData* after = dialog.MxAdditionalDatas().Items(1);
    EXPECT_TRUE(control.isNull());
    EXPECT_EQ(after->Controls().Count(), 0);
    EXPECT_EQ(after->Name(), "Pos");
    EXPECT_EQ(after->ClassInfo().ClassName(), "TMxAddDataInt");
    EXPECT_EQ(static_cast<const TMxAddDataInt*>(after)->Data(), 17);
    EXPECT_EQ(Names(dialog.MxAdditionalDatas()), (QStringList{"Kunde", "Pos", "Datum", "pA"}));

    // The parameter field shows its quantity in the dialog and changes it there.
    dialog.SetRow(3);
    AnswerFieldDialog([](TFormAddData& d) {
        auto* list = d.PanelSpecial()->findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentData().toInt(), int(qPressureBar));
        list->setCurrentIndex(list->findData(int(qTemperature)));
        d.SetFieldCaption(QStringLiteral("Temperatur"));
    });
    dialog.ActionEditField()->trigger();
    const auto* p = static_cast<const TMxAddDataParameter*>(dialog.MxAdditionalDatas().Items(3));
    EXPECT_EQ(p->Data()->GetCalcQuantity(), qTemperature);
    EXPECT_EQ(p->Caption(), "Temperatur");
}

TEST_F(DesignAddData, DroppingBelowTheLastRowMovesTheFieldToTheEnd)
{
    TFormDesignAddDataTemplate dialog;
    dialog.SetMxAdditionalDatas(*Sample());
    dialog.resize(517, 400);
    dialog.show();
    TAddDataFieldList* list = dialog.ListViewFields();
    const QRect last = list->visualItemRect(list->topLevelItem(2));
    EXPECT_EQ(list->DropTargetIndex(last.center()), 2);
    EXPECT_EQ(list->DropTargetIndex(QPoint(last.center().x(), last.bottom() + 40)), 2);
    EXPECT_EQ(list->DropTargetIndex(list->visualItemRect(list->topLevelItem(1)).center()), 1);
    dialog.SetRow(0);
    dialog.MoveFieldTo(0, list->DropTargetIndex(QPoint(last.center().x(), last.bottom() + 40)));
    EXPECT_EQ(Names(dialog.MxAdditionalDatas()), (QStringList{"Pos", "Datum", "Kunde"}));
    EXPECT_EQ(dialog.Row(), 2);

    // A drop from outside the list moves nothing.
    QMimeData mime;
    mime.setText(QStringLiteral("Kunde"));
    QDropEvent drop(QPointF(last.center()), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    EXPECT_EQ(Names(dialog.MxAdditionalDatas()), (QStringList{"Pos", "Datum", "Kunde"}));
}

TEST_F(DesignAddData, OkReplacesTheDocumentsFieldsAndASavedSchemeHoldsDefaultsOnly)
{
    TBareDocument doc;
    doc.SetAdditionalDatas(*Sample());
    TFormDesignAddDataTemplate dialog;
    dialog.SetMxAdditionalDatas(*doc.AdditionalDatas());
    dialog.SetOnApply([&doc](TMxAdditionalDatas& fields) { doc.SetAdditionalDatas(fields); });
    dialog.SetRow(0);
    dialog.ActionDelField()->trigger();

    EXPECT_TRUE(dialog.SaveScheme(QStringLiteral("Projekt"), false, false));
    TMxAdditionalDatas saved;
    ASSERT_TRUE(saved.LoadFromFile(Public() + QStringLiteral("Projekt.adt"), false));
    ASSERT_EQ(Names(saved), (QStringList{"Pos", "Datum"}));
    // The document's 17 is not in the scheme, and the date is the day of saving.
    EXPECT_EQ(static_cast<TMxAddDataInt*>(saved.Items(0))->Data(), 0);
    EXPECT_EQ(static_cast<TMxAddDataDate*>(saved.Items(1))->Data(),
              double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
    // The working fields keep their values.
    EXPECT_EQ(static_cast<TMxAddDataInt*>(dialog.MxAdditionalDatas().Items(0))->Data(), 17);

    dialog.show();
    dialog.ButtonOk()->click();
    EXPECT_EQ(Names(*doc.AdditionalDatas()), (QStringList{"Pos", "Datum"}));
    EXPECT_EQ(static_cast<TMxAddDataInt*>(doc.AdditionalDatas()->Items(0))->Data(), 17);
}

TEST_F(DesignAddData, ClearingAllFieldsAsksFirst)
{
    TFormDesignAddDataTemplate dialog;
    dialog.SetMxAdditionalDatas(*Sample());
    EXPECT_EQ(dialog.ActionNew()->text(), "Alle Felder loeschen");
    FScript.ScriptResult(mrNo);
    dialog.ActionNew()->trigger();
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    EXPECT_EQ(
        FScript.MessageCalls()[0].Message.Msg,
        "Moechten Sie wirklich ein neues Schema erstellen?\r\rDie aktuellen Felder werden dann geloescht.");
    EXPECT_EQ(dialog.MxAdditionalDatas().Count(), 3);
    FScript.ScriptResult(mrYes);
    dialog.ActionNew()->trigger();
    EXPECT_EQ(dialog.MxAdditionalDatas().Count(), 0);
    EXPECT_EQ(dialog.ListViewFields()->topLevelItemCount(), 0);
}
