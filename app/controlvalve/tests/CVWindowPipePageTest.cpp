// The pipe page as a user sees it: each pipe row once, in the short and the detailed view, the rows of the way
// of entry the user clicks, and no blank band below an input-choice box, on this page or any other.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/MultiSwitchGroupBox.h"
#include "testsupport/Screenshot.h"

#include <QTabWidget>

#include <algorithm>
#include <map>

namespace {

using typing::Choose;
using typing::Type;

// The fields a user sees in the widget, by item name (labels and radio buttons name their item too and are left
// out: they belong to a field).
std::map<QString, std::vector<QWidget*>> ShownFields(QWidget* within, QWidget* window)
{
    std::map<QString, std::vector<QWidget*>> fields;
    for (QWidget* w : within->findChildren<QWidget*>())
        if ((qobject_cast<TCalcNumContainer*>(w) || qobject_cast<TCalcCheckBox*>(w)) && w->isVisibleTo(window))
            fields[ItemNameOfControl(w).toLower()].push_back(w);
    return fields;
}

// Whether the field takes input (a field of a disabled item is greyed).
bool Editable(QWidget* field)
{
    auto* c = qobject_cast<TCalcNumContainer*>(field);
    if (!c || !c->isEnabled()) return field->isEnabled();
    if (c->CalcNumEdit() && !c->UseCalcTextEdit()) return c->CalcNumEdit()->CalcEnabled();
    return c->CalcTextEdit() && c->CalcTextEdit()->isEnabled();
}

// What lies between an input-choice box and the row below it in its section, in pixels; -1 without such a row.
int GapBelow(TMultiSwitchGroupBox* box, QWidget* window)
{
    int below = -1;
    for (QWidget* w : box->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != box && w->isVisibleTo(window) && !w->inherits("TPaintButton") && w->y() > box->y() &&
            (below < 0 || w->y() < below))
            below = w->y();
    return below < 0 ? -1 : below - (box->y() + box->height());
}

// The lowest edge of what the box shows.
int ContentBottom(TMultiSwitchGroupBox* box, QWidget* window)
{
    int bottom = 0;
    for (QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(window) && !w->inherits("TPaintButton")) bottom = std::max(bottom, w->y() + w->height());
    return bottom;
}

class CVWindowPipePage : public CVWindow
{
protected:
    void SetUp() override
    {
        Open();
        Window->resize(1280, 900);
        Window->SetShowHelp(false);
        Show();
    }
    void ShowPage(const char* name)
    {
        Window->DialogPageControl()->setCurrentWidget(Window->findChild<QWidget*>(QString::fromLatin1(name)));
        Pump(20);
    }
    TCustomAutoAlignGroupBox* Section(const char* name)
    {
        return Window->findChild<TCustomAutoAlignGroupBox*>(QString::fromLatin1(name));
    }
    // Clicks the way of entry in the section's input-choice box.
    void ClickEntry(const char* section, int value)
    {
        TCalcRadioButton* wanted = nullptr;
        for (TCalcRadioButton* r : Section(section)->findChildren<TCalcRadioButton*>())
            if (r->CalcMultiSwitchStateI() == value) wanted = r;
        ASSERT_NE(wanted, nullptr) << section << " " << value;
        ASSERT_TRUE(wanted->isVisibleTo(Window.get())) << section << " " << value;
        QTest::mouseClick(wanted, Qt::LeftButton, {}, QPoint(6, wanted->height() / 2));
        Pump(20);
    }
};

struct TPipe
{
    const char* Section;
    const char* Switch;
    // By way of entry: pipe class with DN and PN, outer diameter and wall, inner diameter.
    std::vector<QString> Rows[3];
};

const TPipe cPipes[] = {
    {"AAGBPipeIn", "EnterDi1", {{"DN1", "PN1"}, {"DaP1", "tP1"}, {"DiP1"}}},
    {"AAGBPipeOut", "EnterDi", {{"DN", "PN"}, {"DaP", "tP"}, {"DiP"}}},
};

// DN 100 in the starting class "DIN" (EN 10220 series 1, DIN 2448 normal wall): Di = 114.3 - 2 * 3.6 = 107.1 mm.
TEST_F(CVWindowPipePage, EachPipeRowShowsOnceAndTheShortViewTheRowsOfTheWayOfEntry)
{
    Type(*Window, "T1", "90");
    Type(*Window, "P1", "6.8");
    Type(*Window, "p2", "5");
    Choose(*Window, "ListDN", "DN 100");
    ClickLineSizeOff();
    ShowPage("cxTabSheetPipelines");

    for (int entry : {0, 1, 2}) {
        Window->ActionViewDetails->trigger();
        Pump(20);
        for (const TPipe& pipe : cPipes) ClickEntry(pipe.Section, entry);
        ASSERT_EQ(M().EnterDi1->GetSwitchStatus(), entry);
        ASSERT_EQ(M().EnterDi->GetSwitchStatus(), entry);
        for (const bool details : {true, false}) {
            (details ? Window->ActionViewDetails : Window->ActionViewNoDetails)->trigger();
            Pump(20);
            for (const TPipe& pipe : cPipes) {
                SCOPED_TRACE(std::string(pipe.Section) + " entry " + std::to_string(entry) +
                             (details ? " detailed" : " short"));
                const auto fields = ShownFields(Section(pipe.Section), Window.get());
                for (const auto& [item, shown] : fields) EXPECT_EQ(shown.size(), 1u) << item.toStdString();
                for (int way = 0; way < 3; ++way)
                    for (const QString& row : pipe.Rows[way]) {
                        const auto at = fields.find(row.toLower());
                        const bool shown = at != fields.end();
                        // The detailed view shows every way, the chosen one to edit; the short view the chosen one.
                        EXPECT_EQ(shown, details || way == entry) << row.toStdString();
                        // DN and PN take input with the first way only, outer diameter and wall with the first
                        // (looked up) and the second; the outlet wall stays open with "Di" for the liquid noise
                        // standard, which needs it.
                        if (shown && way < 2 && !(way == 1 && entry == 2 && row == "tP")) {
                            EXPECT_EQ(Editable(at->second.front()), entry <= way) << row.toStdString();
                        }
                    }
                auto* box = Section(pipe.Section)->findChild<TMultiSwitchGroupBox*>();
                ASSERT_NE(box, nullptr);
                EXPECT_LE(GapBelow(box, Window.get()), 5);
                EXPECT_GE(box->height() - ContentBottom(box, Window.get()), 0);
                EXPECT_LE(box->height() - ContentBottom(box, Window.get()), 5);
            }
            if (entry == 0) {
                for (const char* pipe : {"", "1"}) {
                    EXPECT_EQ(typing::Shown(*Window, QStringLiteral("DN") + pipe), QStringLiteral("DN 100"));
                    EXPECT_EQ(typing::Shown(*Window, QStringLiteral("PN") + pipe).isEmpty(), false);
                }
            }
            if (details || entry == 2) {
                for (const char* pipe : {"", "1"})
                    EXPECT_NEAR(typing::ShownNumber(*Window, QStringLiteral("DiP") + pipe), 107.1, 0.005) << pipe;
            }
            SaveScreenshot(*Window, QStringLiteral("cv-pipe-page-entry%1-%2")
                                        .arg(entry)
                                        .arg(details ? QStringLiteral("detailed") : QStringLiteral("short")));
        }
    }
    // The rows of the way chosen take what is typed: a 4 mm wall on 114.3 mm leaves 114.3 - 2 * 4 = 106.3 mm.
    Window->ActionViewDetails->trigger();
    Pump(20);
    ClickEntry("AAGBPipeIn", 1);
    Type(*Window, "tP1", "4");
    EXPECT_NEAR(typing::ShownNumber(*Window, "DaP1"), 114.3, 0.005);
    EXPECT_NEAR(typing::ShownNumber(*Window, "DiP1"), 106.3, 0.005);
}

// On every page of both views, in the detailed view, no field shows twice and no input-choice box leaves a band
// below it.
TEST_F(CVWindowPipePage, NoPageShowsAFieldTwiceOrABandBelowAnInputChoiceBox)
{
    EnterLiquidExample(M());
    M().LineSize->SetChecked(false);
    Doc().Calculate();
    Window->ActionViewDetails->trigger();
    int boxes = 0;
    for (const bool complete : {true, false}) {
        Window->SetCompleteView(complete);
        Pump(20);
        QTabWidget* pages = Window->DialogPageControl();
        // Refreshed once: a refresh puts back the page it found current.
        Window->PageList().Refresh(pages, nullptr, false);
        for (int i = 0; i < pages->count(); ++i) {
            if (!Window->PageList().GetPageVisible(pages->widget(i))) continue;
            pages->setCurrentIndex(i);
            Pump(20);
            QWidget* page = pages->widget(i);
            // The page chosen shows, though the control holding the focus went hidden with the page before.
            ASSERT_EQ(pages->currentWidget(), page);
            SCOPED_TRACE(page->objectName().toStdString());
            for (const auto& [item, shown] : ShownFields(page, Window.get()))
                EXPECT_EQ(shown.size(), 1u) << item.toStdString();
            SaveScreenshot(*Window, QStringLiteral("cv-detailed-%1-%2")
                                        .arg(complete ? QStringLiteral("complete") : QStringLiteral("overview"))
                                        .arg(page->objectName().mid(10).toLower()));
            for (TMultiSwitchGroupBox* box : page->findChildren<TMultiSwitchGroupBox*>()) {
                if (!box->isVisibleTo(Window.get())) continue;
                ++boxes;
                EXPECT_LE(GapBelow(box, Window.get()), 5) << box->objectName().toStdString();
            }
        }
    }
    EXPECT_GE(boxes, 5); // flow, viscosity, both pipes, the overview's flow
}

} // namespace
