// F1 on a message in the message panel of the program's own control-valve window, started the program's way
// in English, opens the shipped help's page of that message in the viewer.

#include "help/runtime/ui/tests/ProgramWayFixture.h"
#include "help/viewer/ui/HelpViewerWindow.h"

#include "app/edition/ui/FMainTez.h"
#include "calc/items/CalcMessage.h"
#include "calcui/ui/CalcMessager.h"
#include "foundation/language/dmLanguage.h"
#include "testsupport/Screenshot.h"

#include <QFile>
#include <QListWidget>
#include <QRegularExpression>

namespace {

QString SourceTitle(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<title>(.*?)</title>")).match(QString::fromLatin1(f.readAll()));
    return m.captured(1).trimmed();
}

TEST_F(ProgramWayHelp, F1OnAMessageOpensItsPageInTheViewer)
{
    TQtHelpViewer* viewer = &ShippedHelpViewer();
    ASSERT_NE(DataModuleLanguages(), nullptr);
    DataModuleLanguages()->SetLanguageNo(1);
    {
        TFormDevavuMainControlValves window;
        window.FormCreate(nullptr);
        window.resize(1280, 900);
        MakeActive(window);
        QTest::qWait(600); // the panel lists the messages a moment after the calculation

        auto* messager = window.findChild<TCalcMessager*>(QStringLiteral("CalcMessager1"));
        ASSERT_NE(messager, nullptr);
        QListWidget* errors = messager->ListBoxError();
        ASSERT_GT(errors->count(), 0) << "a new calculation lists its missing inputs";
        QTest::mouseClick(errors->viewport(), Qt::LeftButton, {}, errors->visualItemRect(errors->item(0)).center());
        QApplication::processEvents();
        ASSERT_TRUE(errors->hasFocus());
        const int number = messager->Lines().front()->No();
        QTest::keyClick(errors, Qt::Key_F1);
        QTest::qWait(100);

        ASSERT_NE(viewer->Window(), nullptr);
        ASSERT_TRUE(viewer->Window()->isVisible());
        THelpBrowser* browser = viewer->Window()->Browser();
        const QString path = browser->source().path();
        EXPECT_TRUE(path.contains(QStringLiteral("/Messages/"))) << path.toStdString();
        const QString source = QFileInfo(GetExeFileName()).absolutePath() + QStringLiteral("/Help/Source") +
                               path.mid(path.indexOf(QStringLiteral("/Messages/")));
        const QString title = SourceTitle(source);
        ASSERT_FALSE(title.isEmpty()) << source.toStdString();
        EXPECT_EQ(browser->documentTitle(), title) << "the English page";
        EXPECT_TRUE(browser->toPlainText().contains(QString::number(number))) << number;
        viewer->Window()->resize(900, 600);
        QTest::qWait(100);
        SaveScreenshot(*viewer->Window(), QStringLiteral("help_message_page_en"));
        SaveScreenshot(window, QStringLiteral("help_message_panel_en"));
    }
    DataModuleLanguages()->SetLanguageNo(0);
}

} // namespace
