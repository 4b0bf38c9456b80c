/*
 * Checks how a window's toolbar layout travels between the live bars and the settings, and how the
 * status bar, the screen font and the wrapped controls behave. A bar manager is built on a main
 * window, loads the layout stored under the window's key and writes it back on saving; without a
 * stored layout the design stays. The tests share the settings, the installed dictionary and the
 * program-wide look, so they clear what they need empty and put back what they replace. The
 * manager is declared after its window and so goes first.
 */
#include "controls/ui/ControlsUi.h"
#include "controls/ui/KelBars.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// A window of two bars as a form designs it: "Standard" at the top, "Ansicht" hidden on the left.
struct TBarWindow
{
    TBarWindow()
    {
        Standard = new QToolBar(QStringLiteral("Standard"), &Window);
        // Object names, not captions, identify bars and buttons: they appear in stored values such
        // as "Standard.Visible" and in menu entries such as "Bar_Standard". Changing one here
        // breaks those lookups.
        Standard->setObjectName(QStringLiteral("Standard"));
        Open = Standard->addAction(QStringLiteral("Oeffnen"));
        Open->setObjectName(QStringLiteral("Open"));
        Save = Standard->addAction(QStringLiteral("Speichern"));
        Save->setObjectName(QStringLiteral("Save"));
        View = new QToolBar(QStringLiteral("Ansicht"), &Window);
        View->setObjectName(QStringLiteral("View"));
        View->addAction(QStringLiteral("Zoom"))->setObjectName(QStringLiteral("Zoom"));
        Window.addToolBar(Qt::TopToolBarArea, Standard);
        Window.addToolBar(Qt::LeftToolBarArea, View);
        // Most tests never show the window, so they ask isHidden(), which reports this explicit
        // hiding; isVisible() would be false for both bars.
        View->hide();
    }
    // The window is the parent of both bars and deletes them; the pointers below do not own
    // anything.
    QMainWindow Window;
    QToolBar* Standard;
    QToolBar* View;
    QAction* Open;
    QAction* Save;
};

// Puts brackets around any text, so that a text translated twice would be noticed as
// "<<Standard>>".
class TBracketDictionary : public IKelDictionary
{
public:
    QString Translate(const QString& text) const override { return QStringLiteral("<") + text + QStringLiteral(">"); }
    bool FindTranslation(const QString& text, QString& translation) const override
    {
        translation = Translate(text);
        return true;
    }
    int LanguageIndex() const override { return 1; }
};

} // namespace

TEST(KelBarManager, FirstOpeningShowsTheDesignAndClosingCreatesTheKey)
{
    // Layouts left by an earlier run would be loaded in place of the design, so the whole section
    // goes first.
    RegDeleteKey(RegConcatPath(RegBaseKey(), QStringLiteral("Toolbars")));
    const QString section = TKeldxBarManager::SectionOf(QStringLiteral("TFormFirst"));
    EXPECT_EQ(section, QStringLiteral("Toolbars/TFormFirst"));
    {
        // The block destroys the first window and its manager, so the second pair can know the
        // changes only through the settings.
        TBarWindow w;
        TKeldxBarManager m(&w.Window);
        m.LoadFromDEVAVURegistry(QStringLiteral("TFormFirst"));
        // Loading must not create the section; only saving does.
        EXPECT_FALSE(SectionExists(section));
        EXPECT_FALSE(w.Standard->isHidden());
        EXPECT_TRUE(w.View->isHidden());
        // The user changes the layout; the window closes.
        w.View->show();
        w.Standard->hide();
        TKeldxBarManager::ShowButton(*w.Standard, *w.Save, false);
        // Adding a bar the window already has moves it to the new area.
        w.Window.addToolBar(Qt::BottomToolBarArea, w.View);
        m.SaveToDEVAVURegistry();
        EXPECT_TRUE(SectionExists(section));
    }
    TBarWindow again;
    TKeldxBarManager m(&again.Window);
    m.LoadFromDEVAVURegistry(QStringLiteral("TFormFirst"));
    EXPECT_TRUE(again.Standard->isHidden());
    EXPECT_FALSE(again.View->isHidden());
    EXPECT_EQ(again.Window.toolBarArea(again.View), Qt::BottomToolBarArea);
    EXPECT_TRUE(TKeldxBarManager::ButtonShown(*again.Standard, *again.Open));
    EXPECT_FALSE(TKeldxBarManager::ButtonShown(*again.Standard, *again.Save));
    // Hiding a button takes it off its bar but leaves the action itself visible, since other
    // places may use the same command.
    EXPECT_TRUE(again.Save->isVisible());
}

TEST(KelBarManager, RestoreDefaultLeavesOtherWindowsAndRestoreAllRemovesEvery)
{
    // Two windows store a changed layout under separate keys, so that restoring one can be told
    // from restoring both.
    for (const char* key : {"TFormA", "TFormB"}) {
        TBarWindow w;
        TKeldxBarManager m(&w.Window);
        m.LoadFromDEVAVURegistry(QString::fromLatin1(key));
        w.Standard->hide();
        m.SaveToDEVAVURegistry();
    }
    {
        TBarWindow w;
        TKeldxBarManager m(&w.Window);
        m.LoadFromDEVAVURegistry(QStringLiteral("TFormA"));
        // Shows that the stored layout was really applied; without this the check after
        // RestoreDefault would prove nothing.
        EXPECT_TRUE(w.Standard->isHidden());
        // Restoring acts on the open window at once and also removes its stored section.
        m.RestoreDefault(QStringLiteral("TFormA"));
        EXPECT_FALSE(w.Standard->isHidden()); // the design layout again
        EXPECT_FALSE(SectionExists(TKeldxBarManager::SectionOf(QStringLiteral("TFormA"))));
        EXPECT_TRUE(SectionExists(TKeldxBarManager::SectionOf(QStringLiteral("TFormB"))));
    }
    RestoreDefaultToolBars();
    EXPECT_FALSE(SectionExists(QStringLiteral("Toolbars")));
    TBarWindow w;
    TKeldxBarManager m(&w.Window);
    m.LoadFromDEVAVURegistry(QStringLiteral("TFormB"));
    EXPECT_FALSE(w.Standard->isHidden());
}

TEST(KelBarManager, DefaultToolBarsOptionRemovesTheLayoutsAtOnce)
{
    // The program's start installs the handler.
    InitControlsUi();
    // One value is enough to make the section exist, so no window is needed here.
    RegWriteBool(QStringLiteral("Toolbars/TFormC"), QStringLiteral("Standard.Visible"), false);
    ASSERT_TRUE(SectionExists(QStringLiteral("Toolbars")));
    // Switching the option on runs the handler that InitControlsUi installed, and it deletes the
    // section within this call.
    MainOptions().SetDefaultToolBars(true);
    EXPECT_FALSE(SectionExists(QStringLiteral("Toolbars")));
    // The option is shared by the whole program, so it is switched off again for the tests that
    // follow.
    MainOptions().SetDefaultToolBars(false);
}

TEST(KelBarManager, StyleAndTheRecentItemsOption)
{
    TBarWindow w;
    TKeldxBarManager m(&w.Window);
    // The bar gets a style of its own before loading, to see whether a load without a style
    // argument leaves it alone.
    w.Standard->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m.LoadFromDEVAVURegistry(QStringLiteral("TFormStyle"));
    EXPECT_EQ(w.Standard->toolButtonStyle(), Qt::ToolButtonTextOnly); // -1 keeps it
    m.LoadFromDEVAVURegistry(QStringLiteral("TFormStyle"), 3);
    EXPECT_EQ(w.Standard->toolButtonStyle(), Qt::ToolButtonTextUnderIcon); // the fourth style
    // Without the stored value the next load has to fall back on the default.
    RegDeleteValue(QStringLiteral("MainOptions"), QStringLiteral("ShowRecentItemsFirst"));
    m.LoadFromDEVAVURegistry(QStringLiteral("TFormStyle"));
    EXPECT_TRUE(m.ShowRecentItemsFirst()); // default 1
    m.SetShowRecentItemsFirst(false);
    // Closing the customizing form writes the option, hence the 0 read back below.
    m.KelHideCustomizingForm();
    EXPECT_EQ(RegReadInt(QStringLiteral("MainOptions"), QStringLiteral("ShowRecentItemsFirst"), 1), 0);
    // This changes the manager's copy only. Opening the form reads the stored 0 again, so the
    // result is false and not the true set here.
    m.SetShowRecentItemsFirst(true);
    m.KelShowCustomizingForm();
    EXPECT_FALSE(m.ShowRecentItemsFirst());
}

TEST(KelBarManager, TranslatingTwiceTranslatesTheStoredCaptions)
{
    TBarWindow w;
    TKeldxBarManager m(&w.Window);
    m.Categories = {QStringLiteral("Datei")};
    TBracketDictionary dict;
    // The dictionary is a local object handed over by pointer, so it must be taken out again
    // before the test ends.
    SetKelDictionary(&dict);
    m.TranslateCaptions();
    // The second call starts from the captions remembered before the first one; starting from the
    // shown text would give "<<Standard>>".
    m.TranslateCaptions();
    SetKelDictionary(nullptr);
    EXPECT_EQ(w.Standard->windowTitle(), QStringLiteral("<Standard>"));
    EXPECT_EQ(w.View->windowTitle(), QStringLiteral("<Ansicht>"));
    EXPECT_EQ(m.Categories, QStringList{QStringLiteral("<Datei>")});
}

TEST(KelBarManager, TheRightClickMenuShowsTheTranslatedBarsAndTheClickedBarsButtons)
{
    TBarWindow w;
    TKeldxBarManager m(&w.Window);
    w.Window.show();
    TBracketDictionary dict;
    SetKelDictionary(&dict);
    // The event goes to the tool button and not to the bar, because that is what lies under the
    // mouse when a user right-clicks a command.
    QWidget* button = w.Standard->widgetForAction(w.Open);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &event);
    // The menu's texts were made while the event was handled, so they stay translated after the
    // dictionary is gone.
    SetKelDictionary(nullptr);
    QMenu* popup = m.ToolbarsPopup();
    ASSERT_NE(popup, nullptr);
    QAction* standard = popup->findChild<QAction*>(QStringLiteral("Bar_Standard"));
    QAction* view = popup->findChild<QAction*>(QStringLiteral("Bar_View"));
    ASSERT_TRUE(standard && view);
    EXPECT_EQ(standard->text(), QStringLiteral("<Standard>"));
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(view->isChecked());
    // Triggering the entry of a hidden bar shows it straight away, without closing the menu.
    view->trigger();
    EXPECT_FALSE(w.View->isHidden());
    // The buttons of the bar clicked, not of the others.
    auto* buttons = popup->findChild<QMenu*>(QStringLiteral("ButtonsPopup"));
    ASSERT_NE(buttons, nullptr);
    // Zoom sits on the other bar, so it must be missing from this submenu.
    EXPECT_EQ(buttons->findChild<QAction*>(QStringLiteral("Button_Zoom")), nullptr);
    QAction* save = buttons->findChild<QAction*>(QStringLiteral("Button_Save"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    EXPECT_FALSE(TKeldxBarManager::ButtonShown(*w.Standard, *w.Save));
    EXPECT_TRUE(TKeldxBarManager::ButtonShown(*w.Standard, *w.Open));
    popup->close();
}

// A button hidden on its bar leaves its command in the menus with its shortcut; shown again it is back in its
// place.
TEST(KelBarManager, AHiddenButtonLeavesItsCommandInTheMenusWithItsShortcut)
{
    TBarWindow w;
    TKeldxBarManager m(&w.Window);
    QMenu* file = w.Window.menuBar()->addMenu(QStringLiteral("Datei"));
    // The same action stands on the bar and in the menu, so hiding its button must not touch the
    // action.
    file->addAction(w.Save);
    w.Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Adding the action to the window as well keeps its shortcut independent of the button.
    w.Window.addAction(w.Save);
    int saved = 0;
    QObject::connect(w.Save, &QAction::triggered, [&saved] { ++saved; });
    w.Window.show();
    // Qt matches shortcuts against the active window, so the window must be on screen and active
    // before the key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.Window));
    QApplication::setActiveWindow(&w.Window);

    TKeldxBarManager::ShowButton(*w.Standard, *w.Save, false);
    // No widget for the action means that the button has left the bar.
    EXPECT_EQ(w.Standard->widgetForAction(w.Save), nullptr);
    EXPECT_TRUE(w.Save->isVisible());
    EXPECT_TRUE(file->actions().contains(w.Save));
    QTest::keyClick(&w.Window, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(saved, 1);

    TKeldxBarManager::ShowButton(*w.Standard, *w.Save, true);
    // The size is asserted first because at(1) needs two entries.
    ASSERT_EQ(w.Standard->actions().size(), 2);
    EXPECT_EQ(w.Standard->actions().at(1), w.Save);
    EXPECT_NE(w.Standard->widgetForAction(w.Save), nullptr);
}

TEST(KelStatusBar, HintIsThePanelUnderTheMouse)
{
    TKeldxStatusBar bar;
    // A bar without panels answers -1 for any position asked here.
    EXPECT_EQ(bar.PanelAt(10), -1);
    bar.AddPanel(100, QStringLiteral("Eins"));
    bar.AddPanel(50, QStringLiteral("Zwei"));
    struct Row
    {
        int X;
        int Panel;
    };
    // The first panel is 100 wide but reaches to x = 103, so 104 already belongs to the second.
    // Positions past the last panel, such as 158 or 1000, count as the last one.
    for (const Row& r : {Row{0, 0}, Row{103, 0}, Row{104, 1}, Row{157, 1}, Row{158, 1}, Row{1000, 1}})
        EXPECT_EQ(bar.PanelAt(r.X), r.Panel) << r.X;
    bar.PanelMouseMove(50, 5);
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Eins"));
    bar.PanelMouseMove(120, 5);
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Zwei"));
    // With the automatic hint off, moving back over the first panel leaves the last hint in place.
    bar.SetAutoPanelHint(false);
    bar.PanelMouseMove(50, 5);
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Zwei"));
}

TEST(KelScreenFont, KindsOfSystemFont)
{
    QFont f(QStringLiteral("Courier"), 31);
    ApplyScreenFont(f, 0);
    EXPECT_EQ(f.family(), QApplication::font("QMenu").family());
    QFont g(QStringLiteral("Courier"), 31);
    // Kind 7 leaves the font as it was, family and size included, while kind 0 above takes the
    // family of the menu font.
    ApplyScreenFont(g, 7);
    EXPECT_EQ(g, QFont(QStringLiteral("Courier"), 31));
}

TEST(KelLookAndFeel, TheWrappersKeepTheirLookAgainstTheProgramWideOneAndAfterAForm)
{
    // This is a reference to the shared look, so changes through it reach all controls without a
    // look of their own.
    TKelLookAndFeel& all = EditorsLookAndFeel();
    EXPECT_EQ(all.Kind, lfkUltraFlat);
    EXPECT_TRUE(all.NativeStyle);
    // A copy, taken before the first change and written back at the end; otherwise later tests
    // would run with the native style off.
    const TKelLookAndFeel saved = all;
    all.NativeStyle = false;
    EXPECT_FALSE(EffectiveLook(TKelLookAndFeel{}).NativeStyle); // a control of no look of its own follows
    TKelcxButton button(QStringLiteral("OK"));
    TKelcxGroupBox group(QStringLiteral("Optionen"));
    TKelcxCheckbox check(QStringLiteral("Zuerst"));
    TKelcxRadiobutton radio(QStringLiteral("Eins"));
    // The wrappers carry their own look, so they stay native and flat although the shared look is
    // ultra flat and no longer native.
    for (const TKelLookAndFeel& own : {button.LookAndFeel(), group.LookAndFeel(), check.LookAndFeel(), radio.LookAndFeel()}) {
        const TKelLookAndFeel drawn = EffectiveLook(own);
        EXPECT_TRUE(drawn.NativeStyle);
        EXPECT_EQ(drawn.Kind, lfkFlat);
    }
    // The platform draws them: neither button nor frame is flat, the boxes let the background through.
    EXPECT_FALSE(button.isFlat());
    EXPECT_FALSE(group.isFlat());
    EXPECT_FALSE(check.autoFillBackground());
    // A form's settings give way to the fixed look once it has been read.
    button.setFlat(true);
    group.setFlat(true);
    check.setAutoFillBackground(true);
    radio.setAutoFillBackground(true);
    // Loaded() runs after a form's properties are set, and it overrides what was just set above.
    button.Loaded();
    group.Loaded();
    check.Loaded();
    radio.Loaded();
    EXPECT_FALSE(button.isFlat());
    EXPECT_FALSE(group.isFlat());
    EXPECT_FALSE(check.autoFillBackground());
    EXPECT_FALSE(radio.autoFillBackground());
    all = saved;
}
