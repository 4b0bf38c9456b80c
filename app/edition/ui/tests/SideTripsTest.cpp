// Side trips out of the edition's main window, started the program's way: after the print through the printer
// dialog the window paints what it shows, and a field left for another window shows its formatted display once
// the user goes on elsewhere in the window.

#include "app/edition/ui/FMainTez.h"
#include "calc/items/CalcMessage.h"
#include "charts/ui/fShowGraphics.h"
#include "calc/items/CalcSwitch.h"
#include "calcui/ui/CalcMessager.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/ui/ScriptedUiService.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "calcui/forms/FDesignAddDataTemplate.h"
#include "calcui/ui/KelPageControl.h"
#include "output/print/ui/FormNormPrintOptions.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class SideTrips : public TGermanProgramSuite
{
protected:
    void SetUp() override
    {
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::setActiveWindow(Window.get());
        Pump(20);
    }
    void TearDown() override
    {
        Window->SetDataChanged(false);
        Window->CloseAll(smDiscard);
        Window.reset();
        Pump();
    }

    // "Datei > Drucken...": the print options taken with OK, the system's printer dialog answered "print to
    // file" with the file given.
    void PrintThroughTheDialog(const QString& file)
    {
        auto* answer = new QTimer;
        bool optionsDone = false;
        QObject::connect(answer, &QTimer::timeout, answer, [answer, &optionsDone, file] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* options = qobject_cast<TFormNormPrintOptions*>(modal); options && !optionsDone) {
                optionsDone = true;
                QTest::mouseClick(options->ButtonOK(), Qt::LeftButton);
                return;
            }
            auto* printer = qobject_cast<QPrintDialog*>(modal);
            if (!printer) return;
            answer->deleteLater();
            if (auto* name = printer->findChild<QLineEdit*>(QStringLiteral("filename"))) name->setText(file);
            printer->accept();
        });
        answer->start(20);
        Window->ActionPrintDlg->trigger();
        Pump(20);
    }

    // "Extras > Benutzerdefinierte Felder > Bearbeiten..." closed with OK.
    void UserFieldsDialog()
    {
        QMenu* menu = Window->ActionAddDatasSubmenu->menu();
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        QAction* edit = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(u'&') == QStringLiteral("Bearbeiten...")) edit = a;
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(InModal<TFormDesignAddDataTemplate>(
            [edit] { edit->trigger(); },
            [](TFormDesignAddDataTemplate& designer) { QTest::mouseClick(designer.ButtonOk(), Qt::LeftButton); }));
        Pump(20);
    }

    // The picture of the window as it was last painted on its screen, not a fresh rendering.
    QImage OnScreen() const { return Window->screen()->grabWindow(Window->winId()).toImage(); }

    QTemporaryDir Dir;
    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

} // namespace

// The print through the printer dialog to a file: a click on a navigation group afterwards shows the group's
// page on the screen, as the window renders it.
TEST_F(SideTrips, AfterThePrintThroughTheDialogTheWindowPaintsTheNextPage)
{
    Window->SetCompleteView(true);
    Pump(20);
    const QString file = Dir.filePath(QStringLiteral("gedruckt.pdf"));
    PrintThroughTheDialog(file);
    ASSERT_GT(QFileInfo(file).size(), 0);
    const QImage before = OnScreen();
    TKeldxNavBar* bar = Window->NavBarGroups();
    ASSERT_NE(bar, nullptr);
    QWidget* shown = Window->DialogPageControl()->currentWidget();
    for (int y = bar->height() - 2; y > 0 && Window->DialogPageControl()->currentWidget() == shown; y -= 6) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(30, y));
        Pump();
    }
    ASSERT_NE(Window->DialogPageControl()->currentWidget(), shown);
    Pump(20);
    const QImage after = OnScreen();
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Window->grab().toImage()) << "the screen shows what the window paints";
    SaveScreenshot(*Window, QStringLiteral("side-trip-after-print-dialog"));
}

// A field entered, then another window: the printer dialog, or the user-defined-field dialog closed with OK.
// The user clicks into the next field before the window is active again, as a window manager passes the click.
// The field left shows its formatted display, and keeps it when the user goes on from the next field.
TEST_F(SideTrips, AFieldLeftForAnotherWindowShowsItsDisplayOnceTheUserGoesOn)
{
    const struct
    {
        const char* Name;
        std::function<void()> Trip;
    } trips[] = {{"printer dialog", [this] { PrintThroughTheDialog(Dir.filePath(QStringLiteral("p.pdf"))); }},
                 {"user-defined-field dialog", [this] { UserFieldsDialog(); }}};
    typing::Type(*Window, QStringLiteral("P1"), QStringLiteral("10"));
    typing::Type(*Window, QStringLiteral("p2"), QStringLiteral("6"));
    const QString p1 = typing::Shown(*Window, QStringLiteral("P1"));
    const QString p2 = typing::Shown(*Window, QStringLiteral("p2"));
    ASSERT_EQ(p1, QStringLiteral("10.0"));
    ASSERT_EQ(p2, QStringLiteral("6.0"));
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.Name);
        auto* edit = static_cast<TCalcNumEdit*>(typing::EditOf(*Window, QStringLiteral("P1")));
        QTest::mouseClick(edit, Qt::LeftButton);
        Pump();
        ASSERT_TRUE(edit->hasFocus());
        ASSERT_EQ(edit->text(), QStringLiteral("10"));
        trip.Trip();
        if (HasFatalFailure()) return;
        QLineEdit* next = typing::EditOf(*Window, QStringLiteral("p2"));
        QTest::mouseClick(next, Qt::LeftButton);
        QApplication::setActiveWindow(Window.get());
        Pump(20);
        ASSERT_TRUE(next->hasFocus());
        EXPECT_FALSE(edit->Active());
        EXPECT_EQ(edit->text().trimmed(), p1);
        SaveScreenshot(*Window, QStringLiteral("side-trip-field-left-") + QString::fromLatin1(trip.Name).replace(u' ', u'-'));
        QTest::keyClick(next, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(typing::Shown(*Window, QStringLiteral("p2")), p2);
        EXPECT_EQ(edit->text().trimmed(), p1);
    }
}

// F1 in a field opens the help on it, F6 in a calculated field its study: windows of their own. The user comes
// back with a click into another field; the field left shows its display as before it was entered, and keeps it
// when the user goes on.
TEST_F(SideTrips, AFieldLeftByF1OrF6ShowsItsDisplayOnceTheUserGoesOn)
{
    typing::Type(*Window, QStringLiteral("Fluidname"), QStringLiteral("*Wasser/Wasserdampf"));
    typing::Type(*Window, QStringLiteral("T1"), QStringLiteral("20"));
    typing::Type(*Window, QStringLiteral("P1"), QStringLiteral("10"));
    typing::Type(*Window, QStringLiteral("p2"), QStringLiteral("6"));
    typing::Type(*Window, QStringLiteral("Qv"), QStringLiteral("50"));
    const struct
    {
        const char* Name;
        const char* Item;
        Qt::Key Key;
    } trips[] = {{"help on the field", "P1", Qt::Key_F1}, {"study of the result", "Qm", Qt::Key_F6}};
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.Name);
        const QString item = QString::fromLatin1(trip.Item);
        const QString shot = QString::fromLatin1(trip.Name).replace(u' ', u'-');
        QLineEdit* next = typing::EditOf(*Window, QStringLiteral("p2"));
        QTest::mouseClick(next, Qt::LeftButton);
        Pump();
        const QString shown = typing::Shown(*Window, item);
        ASSERT_FALSE(shown.isEmpty());
        auto* edit = static_cast<TCalcNumEdit*>(typing::EditOf(*Window, item));
        QTest::mouseClick(edit, Qt::LeftButton);
        Pump();
        ASSERT_TRUE(edit->hasFocus());
        const QWidgetList before = QApplication::topLevelWidgets();
        QTest::keyClick(edit, trip.Key);
        Pump(40);
        QWidget* other = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible() && w->isWindow()) other = w;
        if (!other && QApplication::activeWindow() != Window.get()) other = QApplication::activeWindow();
        ASSERT_NE(other, nullptr) << "no window came up";
        QApplication::setActiveWindow(other);
        Pump(20);
        SaveScreenshot(*other, QStringLiteral("side-trip-window-") + shot);
        QTest::mouseClick(next, Qt::LeftButton);
        QApplication::setActiveWindow(Window.get());
        Pump(20);
        ASSERT_TRUE(next->hasFocus());
        EXPECT_FALSE(edit->Active());
        EXPECT_EQ(edit->text().trimmed(), shown);
        SaveScreenshot(*Window, QStringLiteral("side-trip-field-left-") + shot);
        QTest::keyClick(next, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(edit->text().trimmed(), shown);
        other->close();
        Pump(20);
    }
}

namespace {

// The messages of the calculation shown, as its list and the window's panel hold them.
QStringList MessagesShown(TFormDevavuMainControlValves& window)
{
    QStringList lines;
    if (const TCalcMessageContainer* messages = window.GetMySCM()->GetCalcMessages())
        for (int i = 0; i < messages->MessageCount(); ++i) lines << messages->MessageItem(i)->CalcMessage();
    if (const TCalcMessager* panel = window.MessagePanel())
        for (const QString& line : panel->LineTexts()) lines << QStringLiteral("panel: ") + line;
    lines.sort();
    return lines;
}

// Nitrogen as a gas at 20 degC, 10 to 2 bar, 800 m3/h (norm), typed into the calculation shown.
void TypeNitrogenGas(TFormDevavuMainControlValves& window)
{
    typing::Type(window, QStringLiteral("Fluidname"), QStringLiteral("Stickstoff"));
    window.GetMySCM()->GetMCMControlValves()->Phase->SetSwitchStatus(phGas);
    Pump(20);
    typing::Type(window, QStringLiteral("T1"), QStringLiteral("20"));
    typing::Type(window, QStringLiteral("P1"), QStringLiteral("10"));
    typing::Type(window, QStringLiteral("p2"), QStringLiteral("2"));
    typing::Type(window, QStringLiteral("Qn"), QStringLiteral("800"));
}

// IF97 water at 20 degC, 10 to 6 bar, 50 m3/h, typed into the calculation shown; a liquid chosen where the
// calculation's phase would stay another fluid's.
void TypeWater(TFormDevavuMainControlValves& window, bool chooseLiquid)
{
    typing::Type(window, QStringLiteral("Fluidname"), QStringLiteral("*Wasser/Wasserdampf"));
    if (chooseLiquid) {
        window.GetMySCM()->GetMCMControlValves()->Phase->SetSwitchStatus(phLiquid);
        Pump(20);
    }
    typing::Type(window, QStringLiteral("T1"), QStringLiteral("20"));
    typing::Type(window, QStringLiteral("P1"), QStringLiteral("10"));
    typing::Type(window, QStringLiteral("p2"), QStringLiteral("6"));
    typing::Type(window, QStringLiteral("Qv"), QStringLiteral("50"));
}

} // namespace

// One calculation, first nitrogen as a gas far above its vapour-pressure curve, then water: the water table's
// vapour pressure is no estimate.
TEST_F(SideTrips, WaterAfterAGasInTheSameCalculationIsNoEstimate)
{
    QApplication::setActiveWindow(Window.get());
    Pump(20);
    TypeNitrogenGas(*Window);
    ASSERT_FALSE(HasFatalFailure());
    Pump(200);
    TypeWater(*Window, true);
    ASSERT_FALSE(HasFatalFailure());
    Pump(500);
    const QStringList shown = MessagesShown(*Window);
    EXPECT_FALSE(shown.join(u'\n').contains(QStringLiteral("Näherungswert"))) << shown.join(u'\n').toStdString();
}

// Water at 20 degC and 10 bar, IF97, typed into a new calculation, shows the same messages before and after a
// gas calculation with its study (F6 on kv) and its export to PDF: neither leaves anything behind that the water
// takes up, such as pv1 counting as an approximation.
TEST_F(SideTrips, AWaterCalculationAfterAGasStudyAndAnExportShowsWhatAFreshOneShows)
{
    const auto water = [this](bool anew) {
        if (anew) Window->ActionNew->trigger();
        QApplication::setActiveWindow(Window.get());
        Pump(20);
        TypeWater(*Window, false);
        Pump(500);
        return MessagesShown(*Window);
    };
    const QStringList fresh = water(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(fresh.join(u'\n').contains(QStringLiteral("Näherungswert"))) << fresh.join(u'\n').toStdString();

    Window->ActionNew->trigger();
    Pump(20);
    TypeNitrogenGas(*Window);
    ASSERT_FALSE(HasFatalFailure());
    auto* kv = typing::EditOf(*Window, QStringLiteral("kv"));
    ASSERT_NE(kv, nullptr);
    QTest::mouseClick(kv, Qt::LeftButton);
    Pump();
    const QWidgetList before = QApplication::topLevelWidgets();
    QTest::keyClick(kv, Qt::Key_F6);
    Pump(40);
    QWidget* study = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w->isVisible() && w->isWindow()) study = w;
    ASSERT_NE(study, nullptr) << "no study came up";
    // The study of kv over t1 with the gas's temperatures, run to its end.
    auto* graphics = qobject_cast<TFormShowGraphics*>(study);
    ASSERT_NE(graphics, nullptr);
    graphics->SetXParameterName(QStringLiteral("T1"));
    for (int i = 0; i < 600 && !graphics->ThreadFinished(); ++i) Pump(20);
    ASSERT_TRUE(graphics->ThreadFinished());
    Pump(500);
    SaveScreenshot(*study, QStringLiteral("side-trip-gas-study"));
    study->close();
    Pump(20);
    QApplication::setActiveWindow(Window.get());
    const QString pdf = Dir.filePath(QStringLiteral("Stickstoff.pdf"));
    TScriptedUiService::Answer file;
    file.Accepted = true;
    file.Text = pdf;
    Ui().Script(file);
    auto* answer = new QTimer;
    QObject::connect(answer, &QTimer::timeout, answer, [answer] {
        if (auto* options = qobject_cast<TFormNormPrintOptions*>(QApplication::activeModalWidget())) {
            answer->deleteLater();
            QTest::mouseClick(options->ButtonOK(), Qt::LeftButton);
        }
    });
    answer->start(20);
    Window->ActionExportPDF->trigger();
    Pump(20);
    ASSERT_GT(QFileInfo(pdf).size(), 0);

    const QStringList after = water(true);
    EXPECT_EQ(after, fresh) << "after:\n" << after.join(u'\n').toStdString() << "\nfresh:\n"
                            << fresh.join(u'\n').toStdString();
    SaveScreenshot(*Window, QStringLiteral("side-trip-water-after-gas-study-and-export"));
}
