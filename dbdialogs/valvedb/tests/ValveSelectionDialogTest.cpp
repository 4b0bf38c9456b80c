// The valve selection dialog, started the program's way: on a valve database the test writes (two makers,
// series of standards 1, 2 and 3, valves with Kvs and with Cvs only) and on the shipped one, from the real
// control-valve window.

#include "app/controlvalve/fMainCVCustom.h"
#include "calc/items/CalcSwitch.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "controls/ui/DataSetGrid.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "dbdialogs/valuedialogs/tests/ValueDialogTestSupport.h"
#include "dbdialogs/valvedb/DControlValves.h"
#include "dbdialogs/valvedb/FControlValveDataBase.h"
#include "dbdialogs/valvedb/FEditManufacturer.h"
#include "dbdialogs/valvedb/FEditSeries.h"
#include "dbdialogs/valvedb/ValveDbLinks.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/tables/TableField.h"
#include "foundation/tables/TableSwap.h"
#include "foundation/tests/LocaleGuard.h"
#include "testsupport/CVLiquidExample.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <map>
#include <set>

namespace {

// Clicks a check box on its indicator, as a user does (its middle may lie beyond its text).
inline void ClickBox(QCheckBox* box)
{
    // Eight pixels from the left edge at half height.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QApplication::processEvents();
}

// What the group "Ventildaten" cuts of its fields: a caption shortened to its column, a field or a part of it
// reaching past the group or its own box, a text wider than its edit.
QStringList CutValveData(TFormControlValveDataBase& form)
{
    // Collects one entry for each fault it finds, headed by the name of the field, so an empty
    // list means the group shows whole and a failure names the field.
    QStringList cut;
    QGroupBox* group = form.ValveDataGroup();
    // The corner of the group is mapped to window coordinates first, because the group may sit
    // inside other panels.
    if (!form.rect().contains(QRect(group->mapTo(&form, QPoint(0, 0)), group->size())))
        cut << QStringLiteral("the group past the window");
    const QRect inside = group->contentsRect();
    for (TCalcNumContainer* c : group->findChildren<TCalcNumContainer*>()) {
        // Fields that are not shown cannot be cut and are left out.
        if (!c->isVisible()) continue;
        const QString name = c->CalcItemName() + QStringLiteral(": ");
        if (!inside.contains(QRect(c->mapTo(group, QPoint(0, 0)), c->size()))) cut << name + QStringLiteral("past the group");
        const QFont f = c->font();
        // FitFormatCaption gives the caption back unchanged when it fits the width, so a different
        // result means it would be shortened on screen. The long and the short caption each have a
        // column width of their own.
        for (const auto& [caption, width] : {std::pair{c->LongCaption(), c->LongLabelWidth()},
                                              std::pair{c->ShortCaption(), c->ShortLabelWidth()}})
            if (TCalcNumContainer::FitFormatCaption(caption, f, width) != caption) cut << name + caption;
        // Only direct children, because geometry() is relative to the parent; a deeper widget
        // could not be compared with the rectangle of the container.
        for (QWidget* part : c->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!part->isVisible()) continue;
            if (!c->rect().contains(part->geometry())) cut << name + part->metaObject()->className() + QStringLiteral(" cut");
            if (auto* edit = qobject_cast<QLineEdit*>(part)) {
                const QMargins m = edit->textMargins();
                // Room for text is the inner width less both text margins and four more pixels: 80
                // wide with margins of 2 and 2 leaves 72.
                const int room = edit->contentsRect().width() - m.left() - m.right() - 4;
                if (edit->fontMetrics().horizontalAdvance(edit->text()) > room) cut << name + edit->text();
            }
        }
    }
    return cut;
}

// The recommendation a test gives the form in place of the document's.
class TTestSelectionForm : public TFormControlValveDataBase
{
public:
    using TFormControlValveDataBase::TFormControlValveDataBase;
    // Keyed by calculation item name. Entries must be in place before the form is opened to affect
    // what it opens with.
    std::map<QString, Extended> Values;

protected:
    // A name in the map wins; any other name still goes to the document, so a test overrides only
    // the items it cares about.
    Extended DocValue(const QString& name) const override
    {
        const auto it = Values.find(name);
        return it == Values.end() ? TFormControlValveDataBase::DocValue(name) : it->second;
    }
};

// Fixture around a real control-valve window and the shared valve tables. SetUp snapshots the
// three tables and builds the window with its document. A test then either writes its own rows
// with WriteFixture and opens a TTestSelectionForm on the window's calculation source, or puts the
// liquid example into the document and clicks the window's own command on the shipped rows.
// TearDown destroys the window before it refills the tables.
class ValveSelection : public testing::Test
{
public:
    static void SetUpTestSuite() { TTestProgram::Start(); }
    static void TearDownTestSuite() { TTestProgram::Stop(); }

    void SetUp() override
    {
        vdb = DataModuleVDB();
        ASSERT_NE(vdb, nullptr);
        // Whole copies of the tables, taken before the test writes. WriteFixture empties them and
        // merges their change log, after which a save point could no longer bring the shipped rows
        // back.
        for (TClientDataSet* t : Tables()) saved.push_back(TakeTableSnapshot(*t));
        TTestProgram::Current()->Ui = TScriptedUiService();
        oldOpener = ValveDbLinkOpener();
        ValveDbLinkOpener() = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        // The window takes over the document passed to it, so Doc() and M() are valid only while
        // the window lives.
        window = std::make_unique<TFormDevavuMainCVCustom>(std::make_unique<TSCM3ControlValves>());
        window->resize(1200, 850);
        // History has to be on before a test counts steps; the tests tell from the count whether a
        // selection was written to the document.
        Doc().SetUseHistory(true);
        Doc().InitHistory();
    }
    void TearDown() override
    {
        // The window goes first and pending events are handled, so the tables are not refilled
        // under a living window.
        window.reset();
        Pump();
        ValveDbLinkOpener() = oldOpener;
        const std::vector<TClientDataSet*> tables = Tables();
        // Pairs tables and snapshots by position, which works because Tables() lists them in a
        // fixed order.
        for (std::size_t i = 0; i < tables.size(); ++i) RestoreTableSnapshot(*tables[i], saved[i]);
        // One test switches the database to German, and the module outlives the fixture.
        vdb->SetLanguageNo(3, 2);
    }
    std::vector<TClientDataSet*> Tables() const
    {
        return {&vdb->COVManufacturer(), &vdb->COVSeries(), &vdb->COVBase()};
    }
    TCustomSCM3ControlValves& Doc() { return *window->GetMySCM(); }
    TCustomMCM3ControlValves& M() { return *Doc().GetMCMControlValves(); }

    // Posts one row from name and value pairs. Fields that are not named stay null, which is how
    // the fixture gets makers without a link and valves with only one coefficient.
    static void Row(TClientDataSet& t, const std::vector<std::pair<const char*, TFieldValue>>& fields)
    {
        t.Append();
        for (const auto& [name, value] : fields) t.FieldByName(QString::fromLatin1(name))->SetValue(value);
        t.Post();
    }
    // Maker 1 "Alpha" (an English link only), maker 2 "Beta"; Alpha's series: 10 "A Kv" (standard 1, Kv, a
    // German and an English link), 11 "A Cv" (standard 2, Cv only, no link), 12 "A Both" (standard 3, none of
    // its valves inside 9.5 .. 21.05, two inside 9.5 .. 30); Beta's 20 "B Big".
    void WriteFixture()
    {
        // The filter goes off before the table is emptied, so that no old filter hides the rows
        // written next.
        for (TClientDataSet* t : Tables()) {
            t->SetFiltered(false);
            t->EmptyDataSet();
        }
        TClientDataSet& m = vdb->COVManufacturer();
        // A row with ID -1 that the dialog must not offer: the first test expects only Alpha and
        // Beta in the list.
        Row(m, {{"ManufacturerID", -1}, {"ManufacturerName", "Marker"}});
        Row(m, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha"}, {"EnglishLink", "https://alpha.example/en"}});
        Row(m, {{"ManufacturerID", 2}, {"ManufacturerName", "Beta"}});
        TClientDataSet& s = vdb->COVSeries();
        // The German link holds two blanks on purpose. It must count as missing, so that a German
        // database falls back on the English link.
        Row(s, {{"SeriesID", 10}, {"StandardId", 1}, {"ValveTypeId", 1}, {"ManufacturerID", 1}, {"SeriesName", "A Kv"},
                {"KvOrCv", 1}, {"EnglishLink", "https://alpha.example/en/akv"}, {"GermanLink", "  "},
                {"EnglishDescription", "Kv series"}, {"GermanDescription", "Kv-Baureihe"}});
        // Has no link in either language, so the dialog has to use the one of the maker.
        Row(s, {{"SeriesID", 11}, {"StandardId", 2}, {"ValveTypeId", 2}, {"ManufacturerID", 1}, {"SeriesName", "A Cv"},
                {"KvOrCv", 2}, {"EnglishDescription", "Cv series"}});
        Row(s, {{"SeriesID", 12}, {"StandardId", 3}, {"ValveTypeId", 1}, {"ManufacturerID", 1},
                {"SeriesName", "A Both"}, {"KvOrCv", 3}});
        Row(s, {{"SeriesID", 20}, {"StandardId", 1}, {"ValveTypeId", 1}, {"ManufacturerID", 2}, {"SeriesName", "B Big"},
                {"KvOrCv", 1}});
        TClientDataSet& v = vdb->COVBase();
        int id = 1;
        // Numbers the valves from 1 upwards. A default TFieldValue leaves Kvs or Cvs null, and the
        // flag is empty unless given.
        const auto valve = [&](int series, TFieldValue kvs, TFieldValue cvs, double dn, const char* flag = "") {
            Row(v, {{"VALVEID", id++}, {"SeriesID", series}, {"KVS", kvs}, {"Cvs", cvs}, {"DNValue", dn},
                    {"CharTypeID", 1}, {"Flag", flag}});
        };
        // The values sit on both sides of the limits: 9.4 and 9.5 around 0.95 x 10 = 9.5, 21.05
        // and 21.06 around 20 / 0.95 = 21.0526. Those below 15 get DN 25 and so fail the size
        // limit of 38, the others DN 50.
        for (double k : {9.4, 9.5, 15.0, 21.05, 21.06, 30.0}) valve(10, k, TFieldValue(), k < 15 ? 25 : 50);
        // The one valve marked as user entered. With Kvs 16 and DN 100 it passes both filters and
        // sorts last by size.
        valve(10, 16.0, TFieldValue(), 100, "U");
        for (double c : {9.49, 12.0, 21.0, 21.1}) valve(11, TFieldValue(), c, 50);
        // All three lie above 21.0526, so the first range is empty and the widened one, up to 3 x
        // 10 = 30, lets in 25 and 30 but not 30.01.
        for (double k : {25.0, 30.0, 30.01}) valve(12, k, k * 1.17, 80);
        // Kvs 100 lies outside even the widened range, which makes "B Big" a series without a
        // suitable valve.
        valve(20, 100.0, TFieldValue(), 100);
        // Merging makes the written rows the base state instead of pending changes.
        for (TClientDataSet* t : Tables()) t->MergeChangeLog();
    }
    // The recommendation of the filter tests: Kvs 10 to 20, DN 40 at least.
    static void Recommend(TTestSelectionForm& form, Extended kvsMin = 10, Extended kvsMax = 20, Extended minDN = 40)
    {
        // Replaces the whole map, so further values such as kvs and DNV must be added after this
        // call.
        form.Values = {{"kvsSuggMin", kvsMin}, {"kvsSuggMax", kvsMax}, {"MinDN", minDN}};
    }
    static QStringList Column(TGridTableView* grid, const QString& field)
    {
        QStringList out;
        TClientDataSet& d = *grid->DataSet();
        // The walk moves the cursor the form itself works with, so the position is kept and
        // restored. An empty set has no row to mark, and 0 stands for that.
        const TBookmark at = d.IsEmpty() ? 0 : d.GetBookmark();
        for (d.First(); !d.Eof(); d.Next()) out << d.FieldByName(field)->AsString();
        if (at) d.GotoBookmark(at);
        return out;
    }
    static QStringList Coefficients(TFormControlValveDataBase& form)
    {
        // Lists the valves in the order of the form's data set and leaves it on the first row, not
        // on the row it stood on before.
        QStringList out;
        TClientDataSet& d = form.CDSBase();
        for (d.First(); !d.Eof(); d.Next()) {
            // Numbers, not display texts: those follow the locale.
            TField* kvs = d.FieldByName(QStringLiteral("KVS"));
            // A valve without Kvs is listed by its Cvs with "Cv " in front, so the two kinds
            // cannot be mixed up in a comparison.
            out << (kvs->IsNull() ? QStringLiteral("Cv ") + QString::number(d.FieldByName(QStringLiteral("Cvs"))->AsFloat())
                                  : QString::number(kvs->AsFloat()));
        }
        d.First();
        return out;
    }
    // Clicks the row of a list showing the text, as a user picks it.
    static void ClickRow(TGridTableView* grid, const QString& text)
    {
        QAbstractItemModel* model = grid->model();
        // Compares the shown text of the first column exactly and takes the first match.
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->data(model->index(r, 0)).toString() == text) {
                const QRect rect = grid->visualRect(model->index(r, 0));
                // An item view gets its mouse events through the viewport, and visualRect is given
                // in viewport coordinates.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
                Pump();
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    void Open(TFormControlValveDataBase& form)
    {
        // The form is connected to the window's calculation source before it is shown, so its
        // filters and located rows are settled when the user first sees it.
        form.InitCalcComponents(window->WindowCalcSource(), true);
        form.show();
        Pump();
    }
    // The control-valve window shown on the IEC 60534-2-1 liquid example, calculated.
    void ShowWindowOnTheLiquidExample()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        window->SetCompleteView(true);
        // The history is started anew after the example is entered and calculated, so a step
        // counted later comes from the dialog and not from this preparation.
        EnterIecLiquidExample(M());
        Doc().Calculate();
        Doc().InitHistory();
        Pump();
    }
    // "Ventil waehlen" clicked on its page, as the user does; work runs on the dialog while it is up.
    bool ClickSelectValve(const std::function<void(TFormControlValveDataBase&)>& work)
    {
        // Finds the button by its action and not by its caption, so it works in either language.
        QToolButton* button = nullptr;
        for (auto* b : window->findChildren<QToolButton*>())
            if (b->defaultAction() == window->ActionSelectValve) button = b;
        if (!button) return false;
        // The button has to be on the current page, because a click on a hidden page would not
        // reach it.
        QTabWidget* pages = window->DialogPageControl();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(button)) pages->setCurrentIndex(i);
        Pump();
        return InModal<TFormControlValveDataBase>([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                                  [&](TFormControlValveDataBase& form) {
                                                      // A failed ASSERT inside work returns early and
                                                      // would leave the modal dialog open, blocking the
                                                      // test. The guard rejects the dialog on any way out;
                                                      // after OK it is no longer visible and nothing
                                                      // happens.
                                                      const auto close = qScopeGuard([&form] {
                                                          if (form.isVisible()) form.reject();
                                                      });
                                                      work(form);
                                                  });
    }

    TDataModuleVDB* vdb = nullptr;
    // One snapshot for each table, in the order of Tables().
    std::vector<TTableSnapshot> saved;
    std::unique_ptr<TFormDevavuMainCVCustom> window;
    QStringList opened;
    TValveDbLinkOpener oldOpener;
};

// Runs the same cases under German and English number formats, because the limits go into filter
// texts with fractions such as 9.5 and must be read the same whatever the decimal sign.
TEST_F(ValveSelection, TheRecommendationNarrowsTheValvesAndWidensWhenNoneFitsUnderEitherLocale)
{
    WriteFixture();
    for (int pass = 0; pass < 2; ++pass) {
        // The guard is declared before the form, so the locale holds until the form is destroyed
        // at the end of the pass.
        const TLocaleGuard locale = pass == 0 ? GermanLocale() : EnglishLocale();
        TTestSelectionForm form;
        Recommend(form);
        Open(form);
        ASSERT_EQ(Column(form.ManufacturerGrid(), "ManufacturerName"), (QStringList{"Alpha", "Beta"}));
        EXPECT_TRUE(form.KvsIsFiltered());
        EXPECT_TRUE(form.DNisFiltered());
        struct TCase
        {
            const char* Series;
            bool Dn;
            QStringList Listed;
        };
        // Kvs (or Cvs) 9.5 .. 20 / 0.95 = 21.0526; with none there, 9.5 .. 3 x 10; DNValue >= 0.95 x 40 = 38.
        const TCase cases[] = {
            // In the order of size, then coefficient.
            {"A Kv", true, {"15", "21.05", "16"}},
            {"A Kv", false, {"9.5", "15", "21.05", "16"}},
            {"A Cv", true, {"Cv 12", "Cv 21"}},
            {"A Both", true, {"25", "30"}},
        };
        for (const TCase& c : cases) {
            ClickRow(form.SeriesGrid(), QString::fromLatin1(c.Series));
            // Clicks only when the box is not yet as the case needs it, since a click toggles and
            // the state carries over from the case before.
            if (form.DNisFiltered() != c.Dn) ClickBox(form.DNBox());
            // For "A Kv" with the size filter, 9.4 and 9.5 drop out as DN 25 and 21.06 and 30 as
            // too large. That leaves 15 and 21.05 at DN 50, then 16 at DN 100. Without the size
            // filter 9.5 comes back, while 9.4 is still below the limit.
            EXPECT_EQ(Coefficients(form), c.Listed) << c.Series << " dn " << c.Dn << " pass " << pass;
        }
        // Off, every valve of the series; the size box goes with the coefficient box.
        ClickRow(form.SeriesGrid(), QStringLiteral("A Kv"));
        ClickBox(form.KvsBox());
        EXPECT_FALSE(form.KvsIsFiltered());
        EXPECT_FALSE(form.DNBox()->isEnabled());
        // The six plain valves of the series and the user-entered one.
        EXPECT_EQ(form.CDSBase().RecordCount(), 7);
        EXPECT_EQ(form.CDSBase().Filter(), QStringLiteral("(SeriesID = 10)"));
    }
}

// A series counts as suitable when it holds a valve in the range or, failing that, in the widened
// range. The others are hidden until the box for empty series is ticked, and ticking it brings
// back the series but not its valves.
TEST_F(ValveSelection, EmptySeriesAreHiddenUntilAskedForAndStandardThreePassesEveryStandard)
{
    WriteFixture();
    TTestSelectionForm form;
    Recommend(form);
    Open(form);
    // "B Big" holds no valve even in the widened range.
    QStringList suitable = form.SuitableSeries();
    // Sorted so that the comparison does not depend on the order in which the series were found.
    suitable.sort();
    EXPECT_EQ(suitable, (QStringList{"10", "11", "12"}));
    ClickRow(form.ManufacturerGrid(), QStringLiteral("Beta"));
    EXPECT_TRUE(form.CDSSeries().IsEmpty());
    // With no series to stand on, the filter asks for ID -1, which no valve has, so the valve list
    // is empty instead of showing the valves of other series.
    EXPECT_TRUE(form.CDSBase().Filter().startsWith(QStringLiteral("((((SeriesID = -1)) and")))
        << form.CDSBase().Filter().toStdString();
    EXPECT_TRUE(form.CDSBase().IsEmpty());
    // Without a valve there is nothing to take over, so both ways of accepting are off.
    EXPECT_FALSE(form.ButtonOk()->isEnabled());
    EXPECT_FALSE(form.ButtonApply()->isEnabled());
    SaveScreenshot(form, QStringLiteral("valve_selection_empty"));
    ClickBox(form.EmptySeriesBox());
    EXPECT_EQ(Column(form.SeriesGrid(), "SeriesName"), QStringList{"B Big"});
    EXPECT_TRUE(form.CDSBase().IsEmpty()) << "its valve lies outside even the widened range";

    ClickRow(form.ManufacturerGrid(), QStringLiteral("Alpha"));
    struct TCase
    {
        const char* Standard;
        QStringList Series;
    };
    const TCase cases[] = {{"DIN", {"A Both", "A Kv"}}, {"ANSI", {"A Both", "A Cv"}}};
    for (const TCase& c : cases) {
        form.StandardList()->setCurrentIndex(form.StandardList()->findText(QString::fromLatin1(c.Standard)));
        // Setting the index in code does not send activated(), which Qt keeps for choices made by
        // the user, so it is sent by hand.
        emit form.StandardList()->activated(form.StandardList()->currentIndex());
        Pump();
        EXPECT_TRUE(form.StandardFiltered());
        // "A Both" has standard 3 and appears under DIN, next to the series of standard 1, and
        // under ANSI, next to the one of standard 2.
        EXPECT_EQ(Column(form.SeriesGrid(), "SeriesName"), c.Series) << c.Standard;
    }
    ClickBox(form.StandardBox());
    EXPECT_EQ(form.CDSSeries().RecordCount(), 3);
}

// Covers where the dialog stands when it opens: first with only remembered names, then with a
// valve in the document, and last with a series name that no longer exists.
TEST_F(ValveSelection, OpeningFollowsTheDocumentsValveAndTheRememberedNames)
{
    WriteFixture();
    // No valve in the document: the settings' names.
    SetStringInRegistry(rkFileDialog, ofCVManufacturer, QStringLiteral("Alpha"));
    SetStringInRegistry(rkFileDialog, ofCVSeries, QStringLiteral("A Cv"));
    {
        TTestSelectionForm form;
        Recommend(form);
        Open(form);
        // The remembered series is found, but without a valve of the document nothing is located.
        EXPECT_EQ(form.CDSManufacturer().FieldByName("ManufacturerName")->AsString(), QStringLiteral("Alpha"));
    }
    // A document valve of "A Kv" below the recommendation: the coefficient filter opens off, the valve stays.
    M().VManufacturer->SetText(QStringLiteral("Alpha"));
    // The maker and the series have to be calculated first, because the list of fitting valves is
    // looked up afterwards to pick one from it.
    M().VSeries->SetText(QStringLiteral("A Kv"));
    Doc().Calculate();
    // The valve is picked by the 9.4 in its name, and the list is printed if it is not there.
    QString small;
    for (const QString& name : M().OnlyFittingValves->GetValueList())
        if (name.contains(QStringLiteral("9.4"))) small = name;
    ASSERT_FALSE(small.isEmpty()) << M().OnlyFittingValves->GetValueList().join(u'|').toStdString();
    M().OnlyFittingValves->SetText(small);
    Doc().Calculate();
    ASSERT_EQ(M().OnlyFittingValves->GetText(), small);
    struct TCase
    {
        Extended Kvs, DNV;
        bool KvsOn, DnOn;
    };
    // Kvs 10 to 20, DN 40 at least; the document's valve is the Kvs 9.4 one.
    const TCase cases[] = {
        {9.4L, 25, false, false}, // kvs < 0.95 x 10, DNV < MinDN: both off, the valve stays
        {15, 50, true, true},     // inside: both on, the valve does not pass, the first row
        {25, 50, true, true},     // above 20 / 0.95 but not above 3 x 10: still on
        {31, 50, false, true},    // above both: off
    };
    for (const TCase& c : cases) {
        TTestSelectionForm form;
        Recommend(form);
        // These replace only what the form reads as the current coefficient and size; the document
        // keeps its Kvs 9.4 valve in all four cases.
        form.Values[QStringLiteral("kvs")] = c.Kvs;
        form.Values[QStringLiteral("DNV")] = c.DNV;
        Open(form);
        EXPECT_EQ(form.KvsIsFiltered(), c.KvsOn) << double(c.Kvs);
        EXPECT_EQ(form.DNisFiltered(), c.DnOn) << double(c.Kvs);
        EXPECT_EQ(form.CDSSeries().FieldByName("SeriesName")->AsString(), QStringLiteral("A Kv"));
        // With the coefficient filter on, the 9.4 valve is hidden and the dialog falls back on the
        // first row. With it off, the valve is found. In the last case this holds although the
        // size box is ticked and the valve has only DN 25, because size narrows the list only
        // together with the coefficient.
        if (c.KvsOn)
            EXPECT_EQ(form.CDSBase().RecNo(), 1) << double(c.Kvs);
        else
            EXPECT_EQ(form.CDSBase().FieldByName("Caption")->AsString(), small) << double(c.Kvs);
    }
    // A remembered series that no longer passes: the first row.
    M().VSeries->SetText(QStringLiteral("gone"));
    TTestSelectionForm form;
    Recommend(form);
    Open(form);
    EXPECT_EQ(form.CDSSeries().RecNo(), 1);
}

// Applying writes maker, series and valve to the document as one history step and remembers the
// names in the settings. The same choice applied again changes nothing, and data corrected by hand
// are replaced only after a Yes.
TEST_F(ValveSelection, ApplyingTwiceWritesOnceAndHandCorrectedDataAreKeptOnNo)
{
    WriteFixture();
    TTestSelectionForm form;
    Recommend(form);
    Open(form);
    ClickRow(form.SeriesGrid(), QStringLiteral("A Kv"));
    ClickRow(form.ValveGrid(), form.CDSBase().FieldByName("Caption")->AsString());
    const QString caption = form.CDSBase().FieldByName("Caption")->AsString();
    // Counted after the rows are clicked, so the step expected next can come only from the Apply
    // button.
    const int steps = Doc().HistoryCount();
    QTest::mouseClick(form.ButtonApply(), Qt::LeftButton);
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);
    QTest::mouseClick(form.ButtonApply(), Qt::LeftButton);
    // No second step, so one undo is enough to take the selection back.
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);
    EXPECT_EQ(M().VManufacturer->GetText(), QStringLiteral("Alpha"));
    EXPECT_EQ(M().VSeries->GetText(), QStringLiteral("A Kv"));
    EXPECT_EQ(M().OnlyFittingValves->GetText(), caption);
    EXPECT_EQ(GetStringFromRegistry(rkFileDialog, ofCVManufacturer, 0), QStringLiteral("Alpha"));
    EXPECT_EQ(GetStringFromRegistry(rkFileDialog, ofCVSeries, 0), QStringLiteral("A Kv"));
    EXPECT_TRUE(form.isVisible());

    // Hand-corrected valve data: No writes nothing and takes no step.
    M().ValveCanBeModified->SetChecked(true);
    ClickRow(form.SeriesGrid(), QStringLiteral("A Cv"));
    // The answer is scripted before the click because the question is asked while the click is
    // handled.
    TTestProgram::Current()->Ui.ScriptResult(mrNo);
    const int before = Doc().HistoryCount();
    QTest::mouseClick(form.ButtonApply(), Qt::LeftButton);
    // Exactly one message since SetUp, which also shows that the two earlier applications asked
    // nothing.
    ASSERT_EQ(TTestProgram::Current()->Ui.MessageCalls().size(), 1u);
    EXPECT_TRUE(TTestProgram::Current()->Ui.MessageCalls().back().Message.Msg.startsWith(
        QStringLiteral("Sie haben manuellen Korrekturen")));
    EXPECT_EQ(M().VSeries->GetText(), QStringLiteral("A Kv"));
    EXPECT_EQ(Doc().HistoryCount(), before);
    TTestProgram::Current()->Ui.ScriptResult(mrYes);
    QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    // Yes takes the new series over and clears the mark for hand-corrected data, so the question
    // does not come up again for this valve.
    EXPECT_EQ(M().VSeries->GetText(), QStringLiteral("A Cv"));
    EXPECT_FALSE(M().ValveCanBeModified->GetChecked());
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

// A link is looked up in the series first, in the database language and then in the other one, and
// after that at the maker. The information windows open on the current rows, for viewing only.
TEST_F(ValveSelection, LinksFollowTheDatabaseLanguageAndInformationShowsTheRowsWindows)
{
    WriteFixture();
    // Set before the form opens, so its texts and links are German from the start.
    vdb->SetLanguageNo(2, 2);
    TTestSelectionForm form;
    Recommend(form);
    Open(form);
    ClickRow(form.SeriesGrid(), QStringLiteral("A Kv"));
    // German database, a blank German series link: the English one.
    EXPECT_EQ(form.SeriesLink(), QStringLiteral("https://alpha.example/en/akv"));
    EXPECT_EQ(form.Description()->toPlainText(), QStringLiteral("Kv-Baureihe"));
    QTest::mouseClick(form.ButtonHomepage(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"https://alpha.example/en/akv"});
    // No series link: the maker's.
    ClickRow(form.SeriesGrid(), QStringLiteral("A Cv"));
    // Neither the series nor the maker has a German link, so the search ends at the English link
    // of the maker.
    EXPECT_EQ(form.SeriesLink(), QStringLiteral("https://alpha.example/en"));
    EXPECT_EQ(form.Description()->toPlainText(), QStringLiteral("Cv series"));

    // The information window is modal, so it is checked and closed from the second function while
    // the click is still being handled.
    bool seen = InModal<TFormEditSeries>([&] { QTest::mouseClick(form.ButtonInformation(), Qt::LeftButton); },
                                          [&](TFormEditSeries& series) {
                                              EXPECT_EQ(series.NameEdit()->text(), QStringLiteral("A Cv"));
                                              EXPECT_TRUE(series.NameEdit()->isReadOnly());
                                              series.reject();
                                          });
    EXPECT_TRUE(seen);
    seen = InModal<TFormEditManufacturer>([&] { form.ActionManufacturerInformation()->trigger(); },
                                           [&](TFormEditManufacturer& maker) {
                                               EXPECT_EQ(maker.NameEdit()->text(), QStringLiteral("Alpha"));
                                               EXPECT_TRUE(maker.NameEdit()->isReadOnly());
                                               maker.reject();
                                           });
    EXPECT_TRUE(seen);
    // Opening and closing both windows must leave the selection where it was.
    EXPECT_EQ(form.CDSSeries().FieldByName("SeriesName")->AsString(), QStringLiteral("A Cv"));

    // Hidden makers: the series still follow the maker's cursor.
    form.SetHideManufacturer(true);
    Pump();
    EXPECT_FALSE(form.ManufacturerPanel()->isVisible());
    // With the panel hidden there is no list to click, so the maker is changed through the data
    // set.
    form.CDSManufacturer().Locate(QStringLiteral("ManufacturerName"), TFieldValue("Beta"));
    // "B Big" has no suitable valve and shows only with the empty series.
    ClickBox(form.EmptySeriesBox());
    EXPECT_EQ(Column(form.SeriesGrid(), "SeriesName"), QStringList{"B Big"});
    SaveScreenshot(form, QStringLiteral("valve_selection_no_manufacturer"));
}

TEST_F(ValveSelection, BoldAndUserEnteredRowsAndTheLooksWithAndWithoutTheRecommendation)
{
    WriteFixture();
    M().VManufacturer->SetText(QStringLiteral("Alpha"));
    M().VSeries->SetText(QStringLiteral("A Kv"));
    Doc().Calculate();
    const QStringList names = M().OnlyFittingValves->GetValueList();
    // The third name is used below, so there must be at least three.
    ASSERT_GE(names.size(), 3);
    M().OnlyFittingValves->SetText(names[2]);
    Doc().Calculate();
    TTestSelectionForm form;
    Recommend(form);
    // Kvs 15 and DN 50 lie inside the recommendation, so both filters stay on.
    form.Values[QStringLiteral("kvs")] = 15;
    form.Values[QStringLiteral("DNV")] = 50;
    Open(form);
    form.resize(900, 620);
    Pump();
    // RecNo counts from 1, the rows of the grid from 0.
    const int current = form.CDSBase().RecNo() - 1;
    EXPECT_TRUE(form.RowLook(form.ValveGrid(), current).Bold);
    EXPECT_TRUE(form.RowLook(form.ManufacturerGrid(), form.CDSManufacturer().RecNo() - 1).Bold);
    int user = -1;
    // Kvs 16 and DN 100 pass both filters, so the valve marked U has to be among the rows.
    for (int r = 0; r < form.ValveGrid()->model()->rowCount(); ++r)
        if (form.RowLook(form.ValveGrid(), r).UserEntered) user = r;
    EXPECT_GE(user, 0) << "the valve of flag U is listed";
    SaveScreenshot(form, QStringLiteral("valve_selection_recommendation"));

    TTestSelectionForm plain;
    // Set before opening. Without the enhanced information the options and the valve data are
    // gone, but the series information stays.
    plain.SetShowEnhancedInfo(false);
    Open(plain);
    EXPECT_FALSE(plain.OptionsGroup()->isVisible());
    EXPECT_FALSE(plain.ValveDataGroup()->isVisible());
    EXPECT_TRUE(plain.SeriesInfoGroup()->isVisible());
    SaveScreenshot(plain, QStringLiteral("valve_selection_plain"));
}

// The program's way: the control-valve window's "Ventil waehlen" on the shipped database and the IEC 60534-2-1
// liquid example.
TEST_F(ValveSelection, TheWindowsCommandOpensTheDialogAndOkTakesTheValveOver)
{
    ShowWindowOnTheLiquidExample();
    TCustomMCM3ControlValves& m = M();
    // Without a calculated recommendation the filters checked below would have no limits to work
    // with.
    ASSERT_TRUE(IsAvail(m.kvsSuggMin->GetCalcValue()));

    // Filled inside the dialog and compared with the document after it has closed.
    QString series, caption;
    double kvs = 0, dn = 0;
    const int steps = Doc().HistoryCount();
    const bool seen = ClickSelectValve(
        [&](TFormControlValveDataBase& form) {
            EXPECT_TRUE(form.OptionsGroup()->isVisible());
            EXPECT_TRUE(form.KvsIsFiltered());
            EXPECT_TRUE(form.DNisFiltered());
            EXPECT_FALSE(form.ManufacturerPanel()->isHidden());
            EXPECT_EQ(form.CDSManufacturer().FieldByName("ManufacturerName")->AsString(), QStringLiteral("Pelmora"));
            // The example asks for DN 250 at least with Kvs 180 to 330; the shipped range has no such valve
            // (its DN 250 valves start at Kvs 1600), so the user lets the size go.
            EXPECT_NEAR(double(m.MinDN->GetCalcValue()), 250, 1e-9);
            // No shipped valve meets size and coefficient together, so not even a series is listed
            // until the size filter is off.
            EXPECT_TRUE(form.CDSSeries().IsEmpty());
            ClickBox(form.DNBox());
            ASSERT_FALSE(form.CDSBase().IsEmpty()) << form.CDSBase().Filter().toStdString();
            // Every listed valve lies inside the recommendation or its widening.
            const double low = double(0.95L * m.kvsSuggMin->GetCalcValue());
            const double high = double(3 * m.kvsSuggMin->GetCalcValue());
            TClientDataSet& valves = form.CDSBase();
            // Kvs or Cvs: a series may give either, or both.
            for (valves.First(); !valves.Eof(); valves.Next()) {
                const double k = valves.FieldByName("KVS")->AsFloat(), c = valves.FieldByName("Cvs")->AsFloat();
                EXPECT_TRUE(k >= low || c >= low) << k << " " << c;
                EXPECT_TRUE(k <= high || c <= high) << k << " " << c;
            }
            series = form.CDSSeries().FieldByName("SeriesName")->AsString();
            // Moves to the last valve, so what is taken over is a choice made here and not simply
            // the row the dialog opened on.
            form.CDSBase().Last();
            Pump();
            caption = form.CDSBase().FieldByName("Caption")->AsString();
            kvs = form.CDSBase().FieldByName("KVS")->AsFloat();
            dn = form.CDSBase().FieldByName("DNValue")->AsFloat();
            ClickRow(form.ValveGrid(), caption);
            // A second modal window on top of the first; it has to be closed before OK of the
            // dialog can be clicked.
            bool info = InModal<TFormEditSeries>([&] { QTest::mouseClick(form.ButtonInformation(), Qt::LeftButton); },
                                                  [&](TFormEditSeries& s) {
                                                      EXPECT_EQ(s.NameEdit()->text(), series);
                                                      s.reject();
                                                  });
            EXPECT_TRUE(info);
            QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
        });
    ASSERT_TRUE(seen);
    Pump(20);
    EXPECT_EQ(m.VManufacturer->GetText(), QStringLiteral("Pelmora"));
    EXPECT_EQ(m.VSeries->GetText(), series);
    EXPECT_EQ(m.OnlyFittingValves->GetText(), caption);
    // Maker, series and valve arrive together as a single step.
    EXPECT_EQ(Doc().HistoryCount(), steps + 1);
    // What the window shows: the valve's Kvs and size.
    const auto shown = [&](const char* item) {
        // An item may have several controls. The first container with a usable edit decides, and
        // the number edit is read only when the container does not show text instead.
        for (QWidget* w : window->ControlsOfItem(QString::fromLatin1(item)))
            if (auto* c = qobject_cast<TCalcNumContainer*>(w)) {
                if (c->CalcNumEdit() && !c->UseCalcTextEdit()) return c->CalcNumEdit()->text();
                if (c->CalcTextEdit()) return c->CalcTextEdit()->text();
            }
        // An empty text converts to 0 and so fails the comparison with the Kvs of a real valve.
        return QString();
    };
    EXPECT_EQ(shown("kvs").toDouble(), kvs);
    // The size is the document's (the window shows it as a size name, not a number).
    EXPECT_EQ(double(m.DNV->GetValue()), dn);
}

// The valve data as the user opens them with "Ventil waehlen": every field whole at the dialog's default size,
// in German and in English, and every listed valve with the name of its characteristic.
TEST_F(ValveSelection, TheValveDataShowWholeAndEachValveNamesItsCharacteristicInEitherLanguage)
{
    ShowWindowOnTheLiquidExample();
    // Puts the program language back even when an assertion ends the test early, since the program
    // runs on for the tests after it.
    const auto german = qScopeGuard([] { DataModuleLanguages()->SetLanguageNo(0); });
    // The shipped range's characteristics: equal percentage (type 1) and linear (type 2).
    const std::map<int, QString> names[] = {{{1, "Gleichprozentig"}, {2, "Linear"}},
                                            {{1, "Equal percentage"}, {2, "Linear"}}};
    for (const int language : {0, 1}) {
        // Adds the language number to each failure in this pass.
        SCOPED_TRACE(language);
        // Switched before the dialog is opened, so its captions are laid out in the language under
        // test.
        DataModuleLanguages()->SetLanguageNo(language);
        Pump();
        const bool seen = ClickSelectValve([&](TFormControlValveDataBase& form) {
            Pump();
            EXPECT_TRUE(form.ValveDataGroup()->isVisible());
            // Measured at the size the dialog opens with; nothing has resized it here.
            const QStringList cut = CutValveData(form);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
            // Every size, so that the shipped range shows its characteristics.
            if (form.DNBox()->isChecked()) ClickBox(form.DNBox());
            // The size box is handled before this one because it is disabled as soon as the
            // coefficient box is off.
            if (form.KvsBox()->isChecked()) ClickBox(form.KvsBox());
            TClientDataSet& valves = form.CDSBase();
            std::set<int> types;
            for (valves.First(); !valves.Eof(); valves.Next()) {
                const int type = valves.FieldByName("CharTypeID")->AsInteger();
                const QString shown = valves.FieldByName("CharNameData")->AsString();
                const auto it = names[language].find(type);
                // For the two known types the exact name is required; another type only has to
                // have some name.
                if (it != names[language].end()) {
                    EXPECT_EQ(shown, it->second) << type;
                } else {
                    EXPECT_FALSE(shown.isEmpty()) << type;
                }
                types.insert(type);
            }
            // Keeps the test from passing on an empty list, where the loop above would check
            // nothing.
            EXPECT_TRUE(types.count(1) || types.count(2)) << "a shipped characteristic is listed";
            SaveScreenshot(form, language == 0 ? QStringLiteral("valve_selection_german")
                                               : QStringLiteral("valve_selection_english"));
        });
        ASSERT_TRUE(seen);
    }
}

} // namespace
