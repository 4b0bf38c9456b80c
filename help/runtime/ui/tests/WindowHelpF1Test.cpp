// F1 in each window and dialog of the program, started the program's way, opens that window's page of the
// shipped help in the viewer, in German and after switching to English in English.

#include "help/runtime/ui/tests/ProgramWayFixture.h"
#include "help/viewer/ui/HelpViewerWindow.h"

#include "app/calculator/ui/FCalculator.h"
#include "app/edition/ui/FMainTez.h"
#include "app/fileassoc/ui/FrameFileExtensions.h"
#include "app/options/FMainOptions.h"
#include "app/controlvalve/fVDMA89.h"
#include "calcui/forms/FNewAddData.h"
#include "calcui/forms/FDesignAddDataTemplate.h"
#include "calcui/forms/FormBasicUnit.h"
#include "calcui/forms/FormSelectCalcTemp.h"
#include "charts/characteristics/ui/fKurzSchluss.h"
#include "charts/ui/fShowGraphics.h"
#include "dbwindows/regression/fMainRegression.h"
#include "dbwindows/valveeditor/fEditValve.h"
#include "foundation/language/dmLanguage.h"
#include "output/export/ui/FExportWizard.h"
#include "output/print/ui/FormNormPrintOptions.h"
#include "testsupport/Screenshot.h"

#include <QToolBar>
#include <functional>

namespace {

struct TWindowCase
{
    const char* Name;
    std::function<std::unique_ptr<QWidget>()> Make;
    QString German;
    QString English;
};

template <class T>
std::unique_ptr<QWidget> Plain()
{
    return std::make_unique<T>();
}

std::unique_ptr<QWidget> Regression()
{
    // As the valve-data editor opens it: a window of its own, without the program options.
    auto window = std::make_unique<TFormMainRegression>();
    window->SetHideProgramOptions(true);
    return window;
}

const TWindowCase cWindows[] = {
    {"study", Plain<TFormShowGraphics>, QStringLiteral("Parameterstudie"), QStringLiteral("Parameter study")},
    {"valve-data editor", Plain<TFormEditValve>, QStringLiteral("Ventildaten"), QStringLiteral("Valve data")},
    {"regression", Regression, QStringLiteral("Kurvenregression"), QStringLiteral("Curve regression")},
    {"print options", Plain<TFormNormPrintOptions>, QStringLiteral("Druckoptionen"), QStringLiteral("Print options")},
    {"user-defined field", Plain<TFormAddData>, QStringLiteral("Feldeinstellungen"), QStringLiteral("Field settings")},
    {"export wizard", Plain<TFormExportWizard>, QStringLiteral("Export-Assistent"), QStringLiteral("Export wizard")},
    {"plant system", Plain<TFormKurzSchluss>, QStringLiteral("Anlagensystem"), QStringLiteral("Plant system")},
    {"templates", [] { return std::unique_ptr<QWidget>(new TFormSelectCalcTemp(nullptr)); },
     QStringLiteral("Berechnungsvorlagen"), QStringLiteral("Calculation templates")},
    {"calculator", Plain<TFormCalculator>, QStringLiteral("Taschenrechner"), QStringLiteral("Calculator")},
    {"options", Plain<TFormMainOptions>, QStringLiteral("Programmoptionen"), QStringLiteral("Program options")},
    {"unit schemes", Plain<TFormBasicUnit>, QStringLiteral("Schemata verwalten"), QStringLiteral("Managing schemes")},
    {"user-defined data schemes", Plain<TFormDesignAddDataTemplate>, QStringLiteral("Schemata verwalten"),
     QStringLiteral("Managing schemes")},
    {"sound spectrum", Plain<TFormVDMA89>, QStringLiteral("Schallspektrum"), QStringLiteral("Sound spectrum")},
};

QString Shown(TQtHelpViewer& viewer)
{
    return viewer.Window() && viewer.Window()->isVisible() ? viewer.Window()->Browser()->documentTitle() : QString();
}

TEST_F(ProgramWayHelp, F1InEachWindowOpensItsOwnPageInBothLanguages)
{
    TQtHelpViewer& viewer = ShippedHelpViewer();
    ASSERT_NE(DataModuleLanguages(), nullptr);
    for (int language : {0, 1}) {
        DataModuleLanguages()->SetLanguageNo(language);
        for (const TWindowCase& c : cWindows) {
            SCOPED_TRACE(std::string(c.Name) + (language ? " en" : " de"));
            const std::size_t before = Ui().MessageCalls().size();
            std::unique_ptr<QWidget> window = c.Make();
            MakeActive(*window);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == window.get() ? focus : window.get(), Qt::Key_F1);
            QTest::qWait(100);
            EXPECT_EQ(Shown(viewer), language ? c.English : c.German);
            // No box says that a help file is missing.
            const std::size_t told = Ui().MessageCalls().size();
            EXPECT_EQ(told, before) << Ui().MessageCalls().back().Message.Msg.toStdString();
            if (language == 0 && (QLatin1String(c.Name) == QLatin1String("study") ||
                                  QLatin1String(c.Name) == QLatin1String("valve-data editor") ||
                                  QLatin1String(c.Name) == QLatin1String("print options")) &&
                viewer.Window()) {
                viewer.Window()->resize(900, 600);
                QTest::qWait(50);
                SaveScreenshot(*viewer.Window(), QStringLiteral("help_window_") +
                                                    QString::fromLatin1(c.Name).replace(u' ', u'_').replace(u'-', u'_'));
            }
            THTMLhelpRouter::Instance()->QuitHelp();
        }
    }
    DataModuleLanguages()->SetLanguageNo(0);
}

// F1 on a button of each tool bar of the control-valve window opens the program help's page of that bar.
TEST_F(ProgramWayHelp, F1OnAToolBarButtonOpensThePageOfItsBar)
{
    TQtHelpViewer& viewer = ShippedHelpViewer();
    const struct
    {
        const char* Bar;
        QString German;
        QString English;
    } bars[] = {{"dxBarStandard", QStringLiteral("Werkzeugleiste Standard"), QStringLiteral("Tool bar Standard")},
                {"dxBarIdent", QStringLiteral("Werkzeugleiste Kennung"), QStringLiteral("Tool bar Identifier")},
                {"ToolBarView", QStringLiteral("Werkzeugleiste Ansicht"), QStringLiteral("Tool bar View")},
                {"ToolBarNavigation", QStringLiteral("Werkzeugleiste Navigation"), QStringLiteral("Tool bar Navigation")},
                {"dxBarExtras", QStringLiteral("Werkzeugleiste Extras"), QStringLiteral("Tool bar Extras")}};
    for (int language : {0, 1}) {
        DataModuleLanguages()->SetLanguageNo(language);
        TFormDevavuMainControlValves window;
        window.FormCreate(nullptr);
        window.resize(1280, 900);
        MakeActive(window);
        for (const auto& b : bars) {
            SCOPED_TRACE(std::string(b.Bar) + (language ? " en" : " de"));
            auto* bar = window.findChild<QToolBar*>(QLatin1String(b.Bar));
            ASSERT_NE(bar, nullptr);
            QWidget* button = nullptr;
            for (QAction* a : bar->actions())
                if (QWidget* w = bar->widgetForAction(a); w && w->isVisible() && !button) button = w;
            ASSERT_NE(button, nullptr);
            window.MyFormContextIdHelp(button);
            QTest::qWait(100);
            EXPECT_EQ(Shown(viewer), language ? b.English : b.German);
            THTMLhelpRouter::Instance()->QuitHelp();
        }
    }
    DataModuleLanguages()->SetLanguageNo(0);
}

} // namespace
