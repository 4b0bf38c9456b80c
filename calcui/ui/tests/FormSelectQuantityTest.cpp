/*
 * Drives the two chooser dialogs, the quantity list and the multi-switch item list, with simulated
 * clicks and keys, then reads back the parameter, the dialog result and the selected row. Most
 * tests open the form with show(), which returns at once, so the steps can follow in plain order.
 * The test of the installed choosers goes through calls that do not return until the dialog is
 * closed, so its answers are queued beforehand with WhenModalShown(). Rows are found by the
 * quantity stored with them, because the list is sorted by caption and not by enum value. The last
 * test needs no dialog and only checks the texts in the dictionary file.
 */
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calcui/ui/FormSelectQuantity.h"
#include "calcui/ui/tests/CalcUiFixture.h"
#include "foundation/language/KelDictionaryFile.h"
#include "testsupport/Screenshot.h"

#include <QDir>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <set>

namespace {

// The quantity travels as an int under Qt::UserRole. The row must exist, because
// QListWidget::item() gives null outside the list.
TQuantity QuantityOfRow(const TFormSelectQuantity& form, int row)
{
    return static_cast<TQuantity>(form.KelListBoxQuantity()->item(row)->data(Qt::UserRole).toInt());
}

// Gives -1 for a quantity that is not listed, which setCurrentRow() takes as "no current row".
int RowOfQuantity(const TFormSelectQuantity& form, TQuantity q)
{
    for (int i = 0; i < form.KelListBoxQuantity()->count(); ++i)
        if (QuantityOfRow(form, i) == q) return i;
    return -1;
}

// Runs f on the modal dialog once it is shown.
template <class F>
void WhenModalShown(F f)
{
    // A zero timer fires only when an event loop runs, here the loop of the dialog opened after
    // this call. It fires once, so each dialog needs its own call. The functor is captured by
    // copy, as this function has returned by then.
    QTimer::singleShot(0, [f] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        f(w);
    });
}

} // namespace

TEST(FormSelectQuantity, ListsTheQuantitiesOnceEachSortedByName)
{
    EnsureCalcUi();
    tVarQuantityParameter parameter(nullptr);
    parameter.SetCaption(QStringLiteral("Zusatzfeld"));
    parameter.SetShortCaption(QStringLiteral("Z1"));
    TFormSelectQuantity form;
    form.SetVarQuantityParameter(&parameter);
    QListWidget* list = form.KelListBoxQuantity();
    ASSERT_EQ(list->count(), cQuantityCount);
    // With the row count already equal to cQuantityCount, a set of the same size proves that no
    // quantity is listed twice and none is left out.
    std::set<int> seen;
    for (int i = 0; i < list->count(); ++i) {
        seen.insert(QuantityOfRow(form, i));
        if (i > 0) {
            EXPECT_LE(QString::compare(list->item(i - 1)->text(), list->item(i)->text(), Qt::CaseInsensitive), 0)
                << list->item(i - 1)->text().toStdString() << " / " << list->item(i)->text().toStdString();
        }
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(cQuantityCount));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zusatzfeld - Z1"));
    // 20 rows of 13 pixels, the two panels (41 + 30) and twice border plus the list's frame.
    EXPECT_EQ(form.height(), 20 * 13 + 41 + 30 + 2 * (6 + list->frameWidth()));

    // The same parameter again keeps the list, and its selection, as they are.
    list->setCurrentRow(7);
    // The same item pointer after the second call shows that the list was not refilled; row 7
    // differs from the initial row 0, so a reset selection would be noticed too.
    QListWidgetItem* before = list->item(0);
    form.SetVarQuantityParameter(&parameter);
    EXPECT_EQ(list->item(0), before);
    EXPECT_EQ(list->currentRow(), 7);
    form.show();
    Pump();
    SaveScreenshot(form, QStringLiteral("quantity_chooser"));
}

TEST(FormSelectQuantity, ApplyKeepsTheDialogOpenAndCancelDoesNotUndoIt)
{
    EnsureCalcUi();
    tVarQuantityParameter parameter(nullptr);
    TFormSelectQuantity form;
    form.SetVarQuantityParameter(&parameter);
    form.show();
    form.KelListBoxQuantity()->setCurrentRow(RowOfQuantity(form, qPressureBar));
    QTest::mouseClick(form.ButtonActualize(), Qt::LeftButton);
    EXPECT_EQ(parameter.GetCalcQuantity(), qPressureBar);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    // QDialog::Rejected is 0, the same value as before closing, so it is the visibility check that
    // tells the two states apart.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(parameter.GetCalcQuantity(), qPressureBar);
}

TEST(FormSelectQuantity, OkTakesTheSelectionOrNoUnitWithoutOne)
{
    EnsureCalcUi();
    tVarQuantityParameter parameter(nullptr);
    // A start value other than the two expected ones, so that neither check can pass without a
    // write.
    parameter.SetCalcQuantity(qTemperature);
    TFormSelectQuantity form;
    form.SetVarQuantityParameter(&parameter);
    form.show();
    form.KelListBoxQuantity()->setCurrentRow(RowOfQuantity(form, qDensity));
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    EXPECT_EQ(parameter.GetCalcQuantity(), qDensity);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    form.show();
    form.KelListBoxQuantity()->clearSelection();
    // clearSelection() leaves the current row as it is, so both are reset. Ok then writes qNoUnit
    // over the qDensity taken before instead of leaving the parameter alone.
    form.KelListBoxQuantity()->setCurrentRow(-1);
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    EXPECT_EQ(parameter.GetCalcQuantity(), qNoUnit);
}

TEST(FormChooseMSItems, OkNeedsASelectionAndADoubleClickAccepts)
{
    EnsureCalcUi();
    TFormChooseMSItems form;
    form.ListBoxNewItems()->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    form.show();
    form.ListBoxNewItems()->setCurrentRow(-1);
    form.ListBoxNewItems()->clearSelection();
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);

    form.ListBoxNewItems()->setCurrentRow(1);
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // show() does not reset the result as exec() does; the Accepted of the round before would
    // otherwise satisfy the last check.
    form.setResult(0);
    form.show();
    Pump();
    QListWidget* list = form.ListBoxNewItems();
    // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to the
    // list itself.
    const QRect r = list->visualItemRect(list->item(0));
    // A double click as the platform delivers it: a click, then the double-click event.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Row 1 was current before, so the double click took the row under the mouse.
    EXPECT_EQ(list->currentRow(), 0);
}

TEST(FormSelectQuantity, TheProgramStartInstallsBothChoosers)
{
    EnsureCalcUi(); // InitCalcUi, as the program's start calls it
    tVarQuantityParameter parameter(nullptr);
    WhenModalShown([](QWidget* w) {
        auto* form = qobject_cast<TFormSelectQuantity*>(w);
        ASSERT_NE(form, nullptr);
        const int row = RowOfQuantity(*form, qMassFlowrate);
        form->KelListBoxQuantity()->setCurrentRow(row);
        QTest::mouseClick(form->ButtonOk(), Qt::LeftButton);
    });
    parameter.SelectQuantity();
    EXPECT_EQ(parameter.GetCalcQuantity(), qMassFlowrate);

    ASSERT_NE(ChooseMSItems(), nullptr);
    WhenModalShown([](QWidget* w) {
        auto* form = qobject_cast<TFormChooseMSItems*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Header(), QStringLiteral("Neuer Name"));
        form->ListBoxNewItems()->setCurrentRow(2);
        QTest::mouseClick(form->ButtonOk(), Qt::LeftButton);
    });
    EXPECT_EQ(ChooseMSItems()->Choose(QStringLiteral("Neuer Name"), {QStringLiteral("a"), QStringLiteral("b"),
                                                                      QStringLiteral("c")}),
              2);
    // Cancelling gives -1, which cannot be confused with index 0, the only entry here.
    WhenModalShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(ChooseMSItems()->Choose(QStringLiteral("x"), {QStringLiteral("a")}), -1);
}

TEST(FormSelectQuantity, ShippedDictionaryTranslatesTheChooserTexts)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    tKelDictionary dict;
    dict.SetFileName(QDir::cleanPath(QStringLiteral(PEL_TEST_DATA_DIR "/../../../../data/devavu.mld")));
    ASSERT_NO_THROW(dict.Open());
    // Language 2 is the English column, as the expected texts below show.
    dict.SetLanguage(2);
    const std::pair<const char*, const char*> entries[] = {
        {"Auswahl der physikalischen Groesse", "Selection of the physical quantity"},
        {"Hier koennen Sie die physikalische Groesse des Feldes auswaehlen",
         "Here you can choose the physical quantity of the field"},
        {"Uebernehmen", "Apply"},
        {"Abbrechen", "Cancel"},
    };
    for (const auto& [german, english] : entries)
        EXPECT_EQ(dict.Translate(QString::fromUtf8(german)), QString::fromUtf8(english)) << german;
}
