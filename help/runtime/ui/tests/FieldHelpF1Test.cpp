// F1 on a field of the program's own control-valve window, started the program's way, opens the field's page of
// the shipped help in the viewer, in German and after switching to English in English.

#include "help/runtime/ui/tests/ProgramWayFixture.h"
#include "help/viewer/ui/HelpViewerWindow.h"

#include "app/edition/ui/FMainTez.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "foundation/language/dmLanguage.h"
#include "testsupport/Screenshot.h"

#include <QTabWidget>



namespace {

TCalcNumContainer* FieldOf(TFormDevavuMainControlValves& window, const QString& item)
{
    for (TCalcNumContainer* c : window.findChildren<TCalcNumContainer*>())
        if (c->CalcItemName().compare(item, Qt::CaseInsensitive) == 0 && c->isVisibleTo(&window)) return c;
    return nullptr;
}

TEST_F(ProgramWayHelp, F1OnTheInletPressureOpensItsPageInGermanAndInEnglish)
{
    TQtHelpViewer& viewer = ShippedHelpViewer();
    ASSERT_NE(DataModuleLanguages(), nullptr);
    const struct
    {
        int Language;
        QString Title;
        QString Shot;
    } cases[] = {{0, QStringLiteral("Eintrittsdruck p1"), QStringLiteral("help_field_p1_de")},
                 {1, QStringLiteral("Inlet pressure p1"), QStringLiteral("help_field_p1_en")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        DataModuleLanguages()->SetLanguageNo(c.Language);
        TFormDevavuMainControlValves window;
        window.FormCreate(nullptr);
        window.resize(1280, 900);
        MakeActive(window);
        TCalcNumContainer* field = FieldOf(window, QStringLiteral("P1"));
        ASSERT_NE(field, nullptr);
        QWidget* edit = field->CalcNumEdit() && !field->UseCalcTextEdit() ? static_cast<QWidget*>(field->CalcNumEdit())
                                                                         : field->CalcTextEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_F1);
        QTest::qWait(100);
        ASSERT_NE(viewer.Window(), nullptr)
            << window.metaObject()->className() << "." << field->objectName().toStdString();
        EXPECT_EQ(viewer.Window()->Browser()->documentTitle(), c.Title);
        viewer.Window()->resize(900, 600);
        QTest::qWait(50);
        SaveScreenshot(*viewer.Window(), c.Shot);
        THTMLhelpRouter::Instance()->QuitHelp();
        // The live-help pane's source page of the focused field.
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->objectName() == QStringLiteral("WebBrowserHelp")) tabs->setCurrentIndex(i);
        edit->setFocus();
        QTest::qWait(500);
        SaveScreenshot(window, c.Shot + QStringLiteral("_livehelp"));
    }
    DataModuleLanguages()->SetLanguageNo(0);
}

} // namespace
