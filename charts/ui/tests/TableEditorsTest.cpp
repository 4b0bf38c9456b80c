// The measured-value and iso-line editors driven as a user does (clicks into cells, typed keys, the toolbar's
// commands), under a decimal-comma and a decimal-point locale, the program started its way.

#include "charts/ui/fEditMeasuredValues.h"
#include "charts/ui/fIsoLines.h"
#include "charts/ui/tests/StudyFixture.h"

#include "dbdialogs/regression/MCMRegression.h"
#include "dbdialogs/regression/PointSeries.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "foundation/tables/TableProcs.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

#include <cmath>
#include <limits>

namespace {

class TableEditors : public TStudyProgramTest, public testing::WithParamInterface<QLocale::Language>
{
protected:
    void SetUp() override
    {
        Saved = QLocale();
        QLocale::setDefault(GetParam() == QLocale::German ? QLocale(QLocale::German, QLocale::Germany)
                                                          : QLocale(QLocale::English, QLocale::UnitedStates));
        Doc = std::make_unique<TSCMRegression>();
        Ui().SetClipboardText(QString());
    }
    void TearDown() override { QLocale::setDefault(Saved); }
    // A number as the user types it in the current locale.
    static QString Typed(const char* number)
    {
        return QString::fromLatin1(number).replace(u'.', QLocale().decimalPoint());
    }
    static void Show(QWidget& w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // A click into the cell, the text typed and Enter, as the user does it.
    static void TypeIntoCell(QTableView& grid, int row, int column, const QString& text)
    {
        const QModelIndex at = grid.model()->index(row, column);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
        QTest::qWait(0);
        TypeHere(grid, text);
    }
    // Typed into the current cell: the first key opens its editor.
    static void TypeHere(QTableView& grid, const QString& text)
    {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &grid;
            QTest::keyClick(target, c.toLatin1());
        }
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &grid;
        QTest::keyClick(target, Qt::Key_Return);
        QTest::qWait(0);
        QApplication::processEvents();
    }
    static QString Cell(QTableView& grid, int row, int column)
    {
        return grid.model()->index(row, column).data().toString();
    }
    TPointSeries Points(std::initializer_list<std::pair<double, double>> xy)
    {
        TPointSeries s;
        for (const auto& [x, y] : xy) s.AddXY(x, y);
        return s;
    }
    std::vector<std::pair<Extended, Extended>> Rows(TFormEditMeasuredValues& f)
    {
        std::vector<std::pair<Extended, Extended>> rows;
        TClientDataSet& ds = f.ClientDataSet1();
        for (ds.First(); !ds.Eof(); ds.Next())
            rows.emplace_back(GetDBExtValue(ds.FieldByName(QStringLiteral("x"))),
                              GetDBExtValue(ds.FieldByName(QStringLiteral("y"))));
        return rows;
    }

    QLocale Saved;
    std::unique_ptr<TSCMRegression> Doc;
};

TEST_P(TableEditors, MeasuredValuesCommandsAsTheirCases)
{
    struct TCase
    {
        const char* Name;
        std::vector<std::pair<double, double>> Points;
        std::function<void(TFormEditMeasuredValues&)> Steps;
        std::vector<std::pair<double, double>> Expected; // the table afterwards, sorted by x
        bool Changed;
    };
    const std::vector<TCase> cases = {
        {"OK without a change", {{1, 2}, {3, 4}}, [](TFormEditMeasuredValues&) {}, {{1, 2}, {3, 4}}, false},
        {"a column of zeros normalises to itself",
         {{0, 1}, {0, 2}},
         [](TFormEditMeasuredValues& f) { f.ActionNormalize()->trigger(); },
         {{0, 1}, {0, 2}},
         false},
        {"x -5 and 3 normalise to -1 and 0.6",
         {{-5, 2}, {3, 4}},
         [](TFormEditMeasuredValues& f) { f.ActionNormalize()->trigger(); },
         {{-1, 0.5}, {0.6, 1}},
         true},
        {"flipping twice restores",
         {{1, 10}, {2, 30}, {3, 20}},
         [](TFormEditMeasuredValues& f) {
             f.ActionFlipValues()->trigger();
             f.ActionFlipValues()->trigger();
         },
         {{1, 10}, {2, 30}, {3, 20}},
         true},
        {"flipping once swaps the columns",
         {{1, 10}, {2, 30}},
         [](TFormEditMeasuredValues& f) { f.ActionFlipValues()->trigger(); },
         {{10, 1}, {30, 2}},
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPointSeries s;
        for (const auto& [x, y] : c.Points) s.AddXY(x, y);
        TFormEditMeasuredValues f;
        f.Initialize(&s, Doc->MCM()->x, Doc->MCM()->y);
        Show(f);
        c.Steps(f);
        const auto rows = Rows(f);
        ASSERT_EQ(rows.size(), c.Expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(double(rows[i].first), c.Expected[i].first, 1e-15);
            EXPECT_NEAR(double(rows[i].second), c.Expected[i].second, 1e-15);
        }
        QTest::mouseClick(f.ButtonOk(), Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.ValuesChanged(), c.Changed);
        EXPECT_EQ(s.Count(), int(c.Expected.size()));
    }
}

TEST_P(TableEditors, TypedPointsAreReadInTheLocaleAndReturnedInTheOrderGiven)
{
    TPointSeries s;
    s.AddXY(5, 50);
    TFormEditMeasuredValues f;
    f.Initialize(&s, Doc->MCM()->x, Doc->MCM()->y);
    Show(f);
    QTableView& grid = *f.Grid();
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(),
              Doc->MCM()->x->GetShortCaption() + QStringLiteral(" [") + Doc->MCM()->x->GetUnitName() + u']');
    // x, Enter goes on to y, y and Enter post the point and come back to a new point's x.
    TypeIntoCell(grid, f.NewItemRow(), 0, Typed("1.5"));
    EXPECT_EQ(grid.currentIndex().column(), 1);
    TypeHere(grid, Typed("2.25"));
    EXPECT_EQ(f.ClientDataSet1().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(grid.currentIndex().row(), f.NewItemRow());
    EXPECT_EQ(grid.currentIndex().column(), 0);
    // Shown sorted by x, with the field's format.
    EXPECT_EQ(Cell(grid, 0, 0), Typed("1.5"));
    EXPECT_EQ(Cell(grid, 0, 1), Typed("2.25"));
    EXPECT_EQ(Cell(grid, 1, 0), Typed("5.0"));
    // A point with x alone is refused with the table's message when the row is left; it stays in edit.
    const std::size_t before = Ui().MessageCalls().size();
    TypeIntoCell(grid, f.NewItemRow(), 0, Typed("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(0);
    ASSERT_EQ(Ui().MessageCalls().size(), before + 1);
    EXPECT_TRUE(Ui().MessageCalls().back().Message.Msg.contains(QStringLiteral("'y'")));
    EXPECT_EQ(f.ClientDataSet1().State(), TDataSetState::dsInsert);
    // Text that is no number is refused and changes nothing.
    TypeHere(grid, QStringLiteral("abc"));
    ASSERT_EQ(Ui().MessageCalls().size(), before + 2);
    TypeHere(grid, Typed("70"));
    EXPECT_EQ(f.ClientDataSet1().State(), TDataSetState::dsBrowse);
    SaveScreenshot(f, QStringLiteral("measured_values_editor_%1").arg(QLocale::languageToCode(GetParam())));

    QTest::mouseClick(f.ButtonOk(), Qt::LeftButton);
    EXPECT_TRUE(f.ValuesChanged());
    // In the order given: the first point, then the typed ones.
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(double(s.XValue(0)), 5.0);
    EXPECT_EQ(double(s.XValue(1)), 1.5);
    EXPECT_EQ(double(s.YValue(1)), 2.25);
    EXPECT_EQ(double(s.XValue(2)), 7.0);
    EXPECT_EQ(double(s.YValue(2)), 70.0);
}

TEST_P(TableEditors, CopyHasEveryDigitAndPasteReadsTheLocale)
{
    TPointSeries s;
    s.AddXY(1.0L / 3.0L, 2);
    TFormEditMeasuredValues f;
    f.Initialize(&s, Doc->MCM()->x, Doc->MCM()->y);
    Show(f);
    EXPECT_EQ(Cell(*f.Grid(), 0, 0), Typed("0.333333333333"));
    f.ActionCopyToClipboard()->trigger();
    // Fifteen significant digits in the clipboard, not the twelve decimals shown.
    EXPECT_EQ(Ui().ClipboardText(), Typed("0.333333333333333") + QStringLiteral("\t2"));
    Ui().SetClipboardText(Typed("4.5") + u'\t' + Typed("0.25") + u'\n' + QStringLiteral("x\ty\n") +
                          Typed("6") + u'\n');
    f.ActionPasteFromClipboard()->trigger();
    // The caption line and the point without y are no points.
    const auto rows = Rows(f);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(double(rows[1].first), 4.5);
    EXPECT_EQ(double(rows[1].second), 0.25);
}

// Text with a third column (a row number of another table) pastes its points like any other: none of them,
// and no point pasted or typed after them, is refused, and they keep the order given.
TEST_P(TableEditors, AThirdColumnOfPastedTextIsNoRowNumber)
{
    TPointSeries s;
    TFormEditMeasuredValues f;
    f.Initialize(&s, Doc->MCM()->x, Doc->MCM()->y);
    Show(f);
    Ui().SetClipboardText(QStringLiteral("3\t30\t2\n1\t10\n"));
    f.ActionPasteFromClipboard()->trigger();
    Ui().SetClipboardText(QStringLiteral("2\t20\t1\n"));
    f.ActionPasteFromClipboard()->trigger();
    ASSERT_EQ(Rows(f).size(), 3u);
    f.ActionNew()->trigger();
    TypeHere(*f.Grid(), Typed("4"));
    TypeHere(*f.Grid(), Typed("40"));
    ASSERT_EQ(Rows(f).size(), 4u);
    f.ReturnMeasuredValues();
    ASSERT_EQ(s.Count(), 4);
    const double given[] = {3, 1, 2, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(double(s.XValue(i)), given[i]) << i;
        EXPECT_EQ(double(s.YValue(i)), 10 * given[i]) << i;
    }
}

// Numbers beyond the double range are no points: they would come in as infinity and not copy back.
TEST_P(TableEditors, NumbersBeyondTheDoubleRangeAreRefused)
{
    TPointSeries s;
    TFormEditMeasuredValues f;
    f.Initialize(&s, Doc->MCM()->x, Doc->MCM()->y);
    Show(f);
    Ui().SetClipboardText(QStringLiteral("1e310\t5\n-1e310\t2\n3\t1e310\n") + Typed("4.5") + u'\t' +
                          Typed("1e308") + u'\n');
    f.ActionPasteFromClipboard()->trigger();
    auto rows = Rows(f);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(double(rows[0].first), 4.5);
    EXPECT_EQ(double(rows[0].second), 1e308);
    // Copied and pasted, the point comes back as it was.
    f.ActionCopyToClipboard()->trigger();
    f.ActionPasteFromClipboard()->trigger();
    rows = Rows(f);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(double(rows[1].first), 4.5);
    EXPECT_EQ(double(rows[1].second), 1e308);
    // Typed, it gets the message of any unreadable number.
    const std::size_t before = Ui().MessageCalls().size();
    TypeIntoCell(*f.Grid(), f.NewItemRow(), 0, QStringLiteral("1e310"));
    ASSERT_GT(Ui().MessageCalls().size(), before);
    EXPECT_EQ(Ui().MessageCalls()[before].Message.Msg, QStringLiteral("'1e310' ist kein gueltiger Gleitkommawert"));
    EXPECT_EQ(Rows(f).size(), 2u);
}

TEST_P(TableEditors, DeleteAllAskedThenTheNextPointIsNumberOne)
{
    TPointSeries s = Points({{1, 1}, {2, 2}, {3, 3}});
    TFormEditMeasuredValues f;
    f.Initialize(&s, Doc->MCM()->x, Doc->MCM()->y);
    Show(f);
    EXPECT_EQ(f.LastNo(), 3);
    Ui().ScriptResult(mrNo);
    f.ActionDeleteAll()->trigger();
    EXPECT_EQ(Ui().MessageCalls().back().Message.Msg, QStringLiteral("Wollen Sie alle Messwerte loeschen?"));
    EXPECT_EQ(f.ClientDataSet1().RecordCount(), 3);
    Ui().ScriptResult(mrYes);
    f.ActionDeleteAll()->trigger();
    EXPECT_EQ(f.ClientDataSet1().RecordCount(), 0);
    for (QAction* a : {f.ActionCut(), f.ActionDeleteAll(), f.ActionFlipValues(), f.ActionCopyToClipboard()})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f.ActionPasteFromClipboard()->isEnabled());
    EXPECT_TRUE(f.ValuesChanged());
    f.ActionNew()->trigger();
    TypeHere(*f.Grid(), Typed("8"));
    TypeHere(*f.Grid(), Typed("9"));
    ASSERT_EQ(f.ClientDataSet1().RecordCount(), 1);
    f.ClientDataSet1().First();
    EXPECT_EQ(f.ClientDataSet1().FieldByName(QStringLiteral("No"))->AsInteger(), 1);
}

TEST_P(TableEditors, IsoLinesKeepAHundredAscendingValuesAndRefuseADuplicate)
{
    {
        // Nothing confirmed: no value, +infinity everywhere.
        TFormIsoLines f;
        f.SetNoOfIsoLines(0);
        f.SetIsoLines(TIsoLines{});
        Show(f);
        QTest::mouseClick(f.ButtonOk(), Qt::LeftButton);
        EXPECT_EQ(f.NoOfIsoLines(), 0);
        for (int i = 0; i < 100; ++i)
            EXPECT_TRUE(std::isinf(f.IsoLines()[std::size_t(i)]) && f.IsoLines()[i] > 0);
    }
    TFormIsoLines f;
    f.SetTitle(QStringLiteral("T1 [°C]"));
    f.SetNoOfIsoLines(2);
    TIsoLines given{};
    given[0] = 20;
    given[1] = 30;
    f.SetIsoLines(given);
    Show(f);
    EXPECT_FALSE(f.ActionFlipValues()->isVisible());
    EXPECT_FALSE(f.ToolBar()->actions().contains(f.ActionNormalize()));
    EXPECT_TRUE(f.Grid()->isColumnHidden(1));
    // A value given twice is the table's error; the row stays in edit until it is changed.
    const std::size_t before = Ui().MessageCalls().size();
    TypeIntoCell(*f.Grid(), f.NewItemRow(), 0, Typed("20"));
    ASSERT_EQ(Ui().MessageCalls().size(), before + 1);
    EXPECT_EQ(f.ClientDataSet1().State(), TDataSetState::dsInsert);
    TypeHere(*f.Grid(), Typed("25.5"));
    EXPECT_EQ(f.ClientDataSet1().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Cell(*f.Grid(), 1, 0), Typed("25.5"));
    SaveScreenshot(f, QStringLiteral("iso_line_editor_%1").arg(QLocale::languageToCode(GetParam())));

    // 120 pasted lines, largest first, with duplicates: the 100 smallest come back ascending.
    QStringList lines;
    for (int v = 120; v >= 1; --v) lines << Typed(QByteArray::number(v + 0.5).constData());
    lines << Typed("3.5") << Typed("50.5");
    Ui().SetClipboardText(lines.join(u'\n'));
    f.ActionPasteFromClipboard()->trigger();
    EXPECT_EQ(f.ClientDataSet1().RecordCount(), 122);
    EXPECT_FALSE(f.ActionNew()->isEnabled());
    QTest::mouseClick(f.ButtonOk(), Qt::LeftButton);
    ASSERT_EQ(f.NoOfIsoLines(), 100);
    EXPECT_EQ(f.IsoLines()[0], 1.5);
    EXPECT_EQ(f.IsoLines()[1], 2.5);
    EXPECT_EQ(f.IsoLines()[18], 19.5);
    EXPECT_EQ(f.IsoLines()[19], 20.0);
    EXPECT_EQ(f.IsoLines()[25], 25.5);
    EXPECT_EQ(f.IsoLines()[99], 98.5);
}

INSTANTIATE_TEST_SUITE_P(Locales, TableEditors, testing::Values(QLocale::German, QLocale::English),
                         [](const testing::TestParamInfo<QLocale::Language>& i) {
                             return i.param == QLocale::German ? std::string("DecimalComma")
                                                               : std::string("DecimalPoint");
                         });

} // namespace
