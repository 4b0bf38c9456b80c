// The value table of the characteristics window, opened by its command on the three-point document with a
// linear valve.

#include "calc/items/CalcMultiSwitch.h"
#include "charts/characteristics/PQCharacteristics.h"
#include "charts/characteristics/PQRuler.h"
#include "charts/characteristics/ui/fCharAsTable.h"
#include "charts/characteristics/ui/fRulerPos.h"
#include "charts/characteristics/ui/tests/CVCharacteristicsFixture.h"
#include "controls/ui/KelBars.h"
#include "testsupport/Screenshot.h"

#include <QComboBox>
#include <QLocale>
#include <QFile>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>

#include <cmath>

namespace {

class CharAsTable : public CVCharacteristicsWindow
{
protected:
    // Opens the table by its command; work runs inside the modal table and ends it.
    void Run(TFormPressureCurves& curves, const std::function<void(TFormCharAsTable&)>& work)
    {
        bool ran = false;
        curves.OnValueTableShown = [&](TFormCharAsTable& table) {
            QTimer::singleShot(0, &table, [&, t = &table] {
                ran = true;
                work(*t);
                if (t->isVisible()) t->done(1);
            });
        };
        curves.ActionShowTable->trigger();
        curves.OnValueTableShown = nullptr;
        EXPECT_TRUE(ran);
        EXPECT_FALSE(curves.ShowTable());
    }
    static double Number(QString text)
    {
        text.remove(QLocale().groupSeparator()).remove(u' ');
        return text.replace(LocaleDecimalSeparator(), QStringLiteral(".")).toDouble();
    }
};

TEST_F(CharAsTable, TravelsOfEachStep)
{
    EXPECT_EQ(TFormCharAsTable::Travels(0), (std::vector<int>{5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(TFormCharAsTable::Travels(1), (std::vector<int>{5, 10, 25, 40, 55, 70, 85, 100}));
    EXPECT_EQ(TFormCharAsTable::Travels(2), (std::vector<int>{5, 20, 40, 60, 80, 100}));
    EXPECT_EQ(TFormCharAsTable::Travels(3), (std::vector<int>{5, 25, 50, 75, 100}));
}

TEST_F(CharAsTable, TheTableOverTheTravelFromTheWindowsCommand)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    curves->SetRulerH(37);
    curves->ActualizeRulerValues();
    const Extended h = curves->Ruler()->GetH();
    Run(*curves, [&](TFormCharAsTable& table) {
        Pump(20);
        TSuperCalcModule& ruler = *curves->PQCharacteristics()->SCMClone();
        // 25 % at first: five travel columns after the caption and the unit.
        EXPECT_EQ(table.Grid()->columnCount(), 2 + 5);
        // By hand: Qm = 63 sqrt(1000 rho 4.8 / (1 + 5e-7 rho 63^2)) at rho = 998.62 kg/m3: 79 877 kg/h.
        const double rho = 998.62;
        const double qm = 63 * std::sqrt(1000 * rho * 4.8 / (1 + 5e-7 * rho * 63 * 63));
        EXPECT_NEAR(Number(table.Cell(QStringLiteral("Qm"), 100)) / qm, 1, 1e-4) << table.Cell(QStringLiteral("Qm"), 100).toStdString();
        // Rows: exactly the listed items that are shown or read-only; with few details no item of the high
        // level, although the ruler-values window holds its field.
        for (const QString& name : table.ShowCalcItems()) {
            const tDisplayState state = ruler.CalcItemByName(name)->GetDisplayState();
            EXPECT_EQ(table.RowNames().contains(name), state == dsNormal || state == dsReadOnly) << name.toStdString();
        }
        QStringList high;
        for (const char* name : TFormRulerPos::ItemNames())
            if (ruler.HasCalcItem(QLatin1String(name)) &&
                ruler.CalcItemByName(QLatin1String(name))->GetDetailLevel() != dlLow)
                high << QLatin1String(name);
        ASSERT_FALSE(high.isEmpty());
        for (const QString& name : high) EXPECT_FALSE(table.ShowCalcItems().contains(name)) << name.toStdString();
        SaveScreenshot(table, QStringLiteral("charts_valuetable_few"));

        // A new step by the combo: only its columns.
        table.ComboSteps()->setFocus();
        QTest::keyClick(table.ComboSteps(), Qt::Key_Up);
        QTest::keyClick(table.ComboSteps(), Qt::Key_Up);
        ASSERT_EQ(table.ComboSteps()->currentIndex(), 1);
        EXPECT_EQ(table.Grid()->columnCount(), 2 + 8);
        EXPECT_EQ(table.Grid()->horizontalHeaderItem(2 + 2)->text(), QStringLiteral("25%"));

        // All details: the high level's items get their rows.
        table.ActionHighDetails->trigger();
        EXPECT_TRUE(table.ShowCalcItems().contains(high.first()));
        EXPECT_FALSE(table.ActionHighDetails->isEnabled());
        SaveScreenshot(table, QStringLiteral("charts_valuetable_all"));

        // Copied: a head line and one line a row.
        table.ActionClipboard->trigger();
        EXPECT_EQ(Ui.ClipboardText().count(u'\n'), table.Grid()->rowCount());

        // Saved by the name's extension: ".htm" writes HTML, another extension is refused with a message.
        QTemporaryDir dir;
        const QString html = dir.filePath(QStringLiteral("table.htm"));
        EXPECT_TRUE(table.SaveTable(html));
        QFile written(html);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().contains("<table"));
        const std::size_t boxes = Boxes().size();
        const QString other = dir.filePath(QStringLiteral("table.doc"));
        EXPECT_FALSE(table.SaveTable(other));
        EXPECT_FALSE(QFile::exists(other));
        ASSERT_EQ(Boxes().size(), boxes + 1);
        EXPECT_TRUE(Boxes().back().Message.Msg.contains(QStringLiteral(".doc")));

        // More items than the 250 rows the table once had room for.
        QStringList many;
        while (many.size() < 300) many << table.RowNames();
        many = many.mid(0, 300);
        table.SetShowCalcItems(many);
        table.Calculate();
        EXPECT_EQ(table.Grid()->rowCount(), 300);
    });
    EXPECT_EQ(curves->Ruler()->GetH(), h);

    // For the calculation's printed pages: the table filled from the characteristics' copy, one item a row,
    // and the ruler back where it stood.
    ICVCharacteristics* chars = Window->Characteristics();
    ASSERT_NE(chars, nullptr);
    const IDescriptionTableSource* printed = Window->CurveWindow()->FillValueTable(*chars->Document());
    ASSERT_NE(printed, nullptr);
    EXPECT_GT(printed->ItemCount(), 5);
    EXPECT_EQ(printed->ColumnCaption(printed->ColumnCount() - 1), QStringLiteral("100%"));
    EXPECT_EQ(curves->Ruler()->GetH(), h);
}

} // namespace

namespace {

QToolButton* ButtonOf(QWidget& form, QAction* action)
{
    for (QToolBar* bar : form.findChildren<QToolBar*>())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) return button;
    return nullptr;
}

int ColumnsWidth(const QTableWidget& grid)
{
    int sum = 0;
    for (int c = 0; c < grid.columnCount(); ++c) sum += grid.columnWidth(c);
    return sum;
}

// "AutoSize" clicked: the columns fill the grid, the caption and unit columns at their best width; clicked
// again, every column at its best width. A button hidden in the bar stays hidden when the table opens again.
TEST_F(CharAsTable, AutoSizeFillsTheGridAndTheBarKeepsItsLayout)
{
    TFormPressureCurves* curves = ShowCurves();
    ASSERT_NE(curves, nullptr);
    Run(*curves, [&](TFormCharAsTable& table) {
        table.resize(1100, 500);
        Pump(20);
        QTableWidget& grid = *table.Grid();
        EXPECT_FALSE(table.AutoSize());
        const int best = ColumnsWidth(grid);
        ASSERT_LT(best, grid.viewport()->width()) << "the best widths leave room at 1100 px";
        QToolButton* button = ButtonOf(table, table.ActionAutoSize);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("AutoSize"));
        QTest::mouseClick(button, Qt::LeftButton);
        Pump(20);
        EXPECT_TRUE(table.AutoSize());
        EXPECT_TRUE(table.ActionAutoSize->isChecked());
        EXPECT_NEAR(ColumnsWidth(grid), grid.viewport()->width(), 2);
        const int caption = grid.columnWidth(0);
        grid.resizeColumnToContents(0);
        EXPECT_EQ(grid.columnWidth(0), caption);
        SaveScreenshot(table, QStringLiteral("charts_valuetable_autosize"));
        // A new step keeps the columns filling the grid.
        table.ComboSteps()->setFocus();
        QTest::keyClick(table.ComboSteps(), Qt::Key_Up);
        Pump(20);
        EXPECT_EQ(grid.columnCount(), 2 + 6);
        EXPECT_NEAR(ColumnsWidth(grid), grid.viewport()->width(), 2);
        QTest::mouseClick(button, Qt::LeftButton);
        Pump(20);
        EXPECT_FALSE(table.AutoSize());
        EXPECT_LT(ColumnsWidth(grid), grid.viewport()->width());
        // The user hides the refresh button in the bar (as the bar's customising does).
        for (QToolBar* bar : table.findChildren<QToolBar*>())
            if (bar->actions().contains(table.ActionActualize)) TKeldxBarManager::ShowButton(*bar, *table.ActionActualize, false);
    });
    // Whether one of the table's bars shows the command's button.
    const auto onABar = [](TFormCharAsTable& table, QAction* action) {
        for (QToolBar* bar : table.findChildren<QToolBar*>())
            if (TKeldxBarManager::ButtonShown(*bar, *action)) return true;
        return false;
    };
    Run(*curves, [&](TFormCharAsTable& table) { EXPECT_FALSE(onABar(table, table.ActionActualize)); });
    // A fresh table, as a new window makes it, reads the stored layout.
    TFormCharAsTable fresh(curves);
    EXPECT_FALSE(onABar(fresh, fresh.ActionActualize));
    EXPECT_TRUE(onABar(fresh, fresh.ActionSave));
}

} // namespace
