// The tool bars of the calculation window, started the program's way: a right click on a bar offers the bars and
// the buttons to show or hide and the customising dialog; what the user changes there is the layout the window
// opens with next time, until the dialog's reset gives the design layout back.

#include "app/edition/ui/FMainTez.h"
#include "controls/ui/KelBars.h"
#include "foundation/settings/uRegisterOptions.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the calculation window's tool bars with synthetic mouse, key and context-menu events,
// then checks the bars, the menus, the stored settings and a newly built window. A test opens and
// closes the window itself, because the layout has to be seen again in a second window of the same
// process. Changes go in through the popup of a right click, either by its entries or by the
// dialog it opens. Bars, menus and dialog controls are found by object name, so those names are
// part of what the tests rely on. The changed layout outlives the window, which is why the
// teardown also restores the default bars.
class ToolBarCustomising : public TGermanProgramSuite
{
protected:
    // A failed ASSERT in here returns from this helper only; the calling test goes on with its
    // next line.
    void Open()
    {
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Pump(20);
    }
    // The changed flag is cleared first, and FormClose has to agree before the window is
    // destroyed. Destroying it deletes its child widgets too, so bar, menu and action pointers
    // taken earlier must not be used after this call.
    void Close()
    {
        Window->SetDataChanged(false);
        ASSERT_TRUE(Window->FormClose());
        Window->CloseAll(smDiscard);
        Window.reset();
        Pump();
    }
    // Window is null when a test has already closed it. The restore is needed because a test may
    // end with buttons still hidden, as the shortcut test does, and the next window would open
    // with that layout.
    void TearDown() override
    {
        if (Window) Close();
        RestoreDefaultToolBars();
    }
    // Looks the bar up anew on each call, so it stays right after the window was closed and opened
    // again. The result is null if no child has that name.
    QToolBar* Bar(const char* name) const { return Window->findChild<QToolBar*>(QString::fromLatin1(name)); }
    // A right click on the bar's first button, as the platform delivers it.
    QMenu* RightClick(QToolBar* bar)
    {
        // The bar needs at least one action, since constFirst must not be called on an empty list.
        // The event goes to the button's widget, not to the bar itself.
        QWidget* button = bar->widgetForAction(bar->actions().constFirst());
        const QPoint at = button->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, button->mapToGlobal(at));
        // sendEvent delivers synchronously, so the handler has run before the popup is fetched
        // from the bar manager.
        QApplication::sendEvent(button, &event);
        Pump();
        return Window->BarManager()->ToolbarsPopup();
    }
    static void Click(QMenu* menu, const char* entry)
    {
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr) << entry;
        // Menu entries are not widgets of their own, so the click is sent to the menu at the
        // centre of the entry's rectangle, given in the menu's coordinates.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        Pump();
    }
    // The dialog's line of the bar's button.
    QTreeWidgetItem* Line(QTreeWidget* tree, QToolBar* bar, const QAction* button) const
    {
        // Relies on the tree listing the bars in the order of Bars(), with one child for each
        // action that is no separator. With the actions A, separator, B, the line of B is child 1,
        // not 2. The bar must be one of Bars(); a button that is not on it gives null.
        const int barRow = int(Window->BarManager()->Bars().indexOf(bar));
        int row = 0;
        for (const QAction* a : bar->actions()) {
            if (a->isSeparator()) continue;
            if (a == button) return tree->topLevelItem(barRow)->child(row);
            ++row;
        }
        return nullptr;
    }

    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

TEST_F(ToolBarCustomising, TheRightClickMenuAndTheDialogChangeTheBarsForTheNextOpening)
{
    Open();
    QToolBar* view = Bar("ToolBarView");
    QToolBar* navigation = Bar("ToolBarNavigation");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(navigation, nullptr);
    // Both start states are checked first, otherwise the later checks for hidden could pass
    // without anything having been changed.
    ASSERT_FALSE(navigation->isHidden());
    ASSERT_TRUE(Window->ActionFlatEdit->isVisible());

    QMenu* popup = RightClick(view);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    // Every bar of the window, checked while shown, and the clicked bar's buttons.
    for (QToolBar* bar : Window->BarManager()->Bars()) {
        auto* entry = popup->findChild<QAction*>(QStringLiteral("Bar_") + bar->objectName());
        ASSERT_NE(entry, nullptr) << bar->objectName().toStdString();
        EXPECT_EQ(entry->text(), bar->windowTitle());
        EXPECT_EQ(entry->isChecked(), !bar->isHidden());
    }
    auto* buttons = popup->findChild<QMenu*>(QStringLiteral("ButtonsPopup"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_NE(buttons->findChild<QAction*>(QStringLiteral("Button_ActionFlatEdit")), nullptr);
    EXPECT_FALSE(SaveScreenshot(*popup, QStringLiteral("toolbar_right_click_menu")).isEmpty());
    Click(popup, "Bar_ToolBarNavigation");
    EXPECT_TRUE(navigation->isHidden());

    // The dialog: the button of the view bar off, the menu option off.
    RegWriteInt(QStringLiteral("MainOptions"), QStringLiteral("ShowRecentItemsFirst"), 1);
    popup = RightClick(view);
    ASSERT_NE(popup, nullptr);
    // A failed ASSERT inside the dialog's lambda leaves only the lambda. The flag is set on its
    // last line, so the check after the dialog shows that every step was reached.
    bool answered = false;
    EXPECT_TRUE(InModal<QDialog>([&] { Click(popup, "Customize"); },
                                 [&](QDialog& dialog) {
                                     ASSERT_EQ(dialog.objectName(), QStringLiteral("CustomizingForm"));
                                     auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("CustomizingTree"));
                                     ASSERT_NE(tree, nullptr);
                                     const int navRow = int(Window->BarManager()->Bars().indexOf(navigation));
                                     EXPECT_EQ(tree->topLevelItem(navRow)->checkState(0), Qt::Unchecked);
                                     QTreeWidgetItem* line = Line(tree, view, Window->ActionFlatEdit);
                                     ASSERT_NE(line, nullptr);
                                     EXPECT_EQ(line->checkState(0), Qt::Checked);
                                     line->setCheckState(0, Qt::Unchecked);
                                     auto* recent = dialog.findChild<QCheckBox*>(QStringLiteral("CheckRecentItemsFirst"));
                                     ASSERT_NE(recent, nullptr);
                                     EXPECT_TRUE(recent->isChecked());
                                     // A check box reacts to clicks only on its indicator and
                                     // label, which may end well before the widget's centre. The
                                     // click therefore goes near the left edge, at half height.
                                     QTest::mouseClick(recent, Qt::LeftButton, {}, QPoint(8, recent->height() / 2));
                                     EXPECT_FALSE(recent->isChecked());
                                     dialog.resize(420, 560);
                                     EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("toolbar_customising_dialog")).isEmpty());
                                     QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ButtonOK")),
                                                       Qt::LeftButton);
                                     answered = true;
                                 }));
    ASSERT_TRUE(answered);
    EXPECT_FALSE(TKeldxBarManager::ButtonShown(*view, *Window->ActionFlatEdit));
    // The fallback is 1 and 1 was stored before the dialog, so a 0 can only come from a value
    // written since then.
    EXPECT_EQ(RegReadInt(QStringLiteral("MainOptions"), QStringLiteral("ShowRecentItemsFirst"), 1), 0);

    // Closed and opened again: the window has the user's bars.
    Close();
    Open();
    // Looked up again by name, as view and navigation pointed into the window just destroyed.
    EXPECT_TRUE(Bar("ToolBarNavigation")->isHidden());
    EXPECT_FALSE(Bar("ToolBarView")->isHidden());
    EXPECT_FALSE(TKeldxBarManager::ButtonShown(*Bar("ToolBarView"), *Window->ActionFlatEdit));
    // Hiding a button concerns its place on the bar; the action itself stays visible and can serve
    // elsewhere.
    EXPECT_TRUE(Window->ActionFlatEdit->isVisible());
    EXPECT_FALSE(Window->BarManager()->ShowRecentItemsFirst());

    // The dialog's reset: the design layout at once, and after the next opening too.
    popup = RightClick(Bar("ToolBarView"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(InModal<QDialog>([&] { Click(popup, "Customize"); },
                                 [&](QDialog& dialog) {
                                     // Reset comes first, because OK ends the dialog.
                                     QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ButtonReset")),
                                                       Qt::LeftButton);
                                     QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ButtonOK")),
                                                       Qt::LeftButton);
                                 }));
    EXPECT_FALSE(Bar("ToolBarNavigation")->isHidden());
    EXPECT_TRUE(TKeldxBarManager::ButtonShown(*Bar("ToolBarView"), *Window->ActionFlatEdit));
    Close();
    Open();
    EXPECT_FALSE(Bar("ToolBarNavigation")->isHidden());
    EXPECT_TRUE(TKeldxBarManager::ButtonShown(*Bar("ToolBarView"), *Window->ActionFlatEdit));
}

// Buttons taken off their bars through the right-click menu: "Drucken" still prints with Ctrl+D, and "Details",
// also on the view menu, stays there; after the window opens again with that layout too.
TEST_F(ToolBarCustomising, AButtonHiddenOnItsBarKeepsItsMenuEntryAndItsShortcut)
{
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("printer.pdf"));
    // The printer a PDF file, as the program's automation runs it.
    qputenv("PELMORA_AUTOMATION", "1");
    qputenv("PELMORA_PRINT_PDF", QFile::encodeName(printed));
    Open();
    const auto hide = [this](const char* barName, const QString& button) {
        QToolBar* bar = Bar(barName);
        ASSERT_NE(bar, nullptr) << barName;
        QMenu* popup = RightClick(bar);
        ASSERT_NE(popup, nullptr);
        auto* buttons = popup->findChild<QMenu*>(QStringLiteral("ButtonsPopup"));
        ASSERT_NE(buttons, nullptr);
        QAction* entry = buttons->findChild<QAction*>(QStringLiteral("Button_") + button);
        ASSERT_NE(entry, nullptr) << button.toStdString();
        // Triggering toggles the entry, so it must start checked; on an unchecked one the same
        // step would show the button.
        ASSERT_TRUE(entry->isChecked());
        entry->trigger();
        popup->close();
        Pump();
    };
    hide("dxBarStandard", QStringLiteral("ActionPrint"));
    hide("ToolBarView", QStringLiteral("ActionViewDetails"));

    const auto stillThere = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(TKeldxBarManager::ButtonShown(*Bar("dxBarStandard"), *Window->ActionPrint));
        EXPECT_FALSE(TKeldxBarManager::ButtonShown(*Bar("ToolBarView"), *Window->ActionViewDetails));
        auto* view = Window->findChild<QMenu*>(QStringLiteral("MenuView"));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->actions().contains(Window->ActionViewDetails));
        EXPECT_TRUE(Window->ActionViewDetails->isVisible());
        // The file of the previous round is removed, so a size above 0 proves that this key press
        // printed. A missing file has size 0.
        QFile::remove(printed);
        // Qt matches a window's shortcut only while that window is active.
        QApplication::setActiveWindow(Window.get());
        QTest::keyClick(Window.get(), Qt::Key_D, Qt::ControlModifier);
        Pump(20);
        EXPECT_GT(QFileInfo(printed).size(), 0);
    };
    stillThere("hidden now");
    Close();
    Open();
    stillThere("opened again");
    // Environment variables hold for the whole process, so they are taken away again before other
    // tests run.
    qunsetenv("PELMORA_PRINT_PDF");
    qunsetenv("PELMORA_AUTOMATION");
}

} // namespace
