// What a user does in the control-valve window, with key and mouse events, read back from what it shows.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "app/tests/TypingIntoTheWindow.h"
#include "calc/items/CalcMessage.h"
#include "calcui/ui/CalcCheckBox.h"
#include "testsupport/Screenshot.h"

#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

using typing::Choose;
using typing::Shown;
using typing::ShownNumber;
using typing::Type;

class CVWindowUser : public CVWindow
{
protected:
    void SetUp() override
    {
        Open();
        Window->resize(1280, 900);
        Show();
    }
    void ShowPage(const char* name)
    {
        Window->DialogPageControl()->setCurrentWidget(Window->findChild<QWidget*>(QString::fromLatin1(name)));
        Pump(20);
    }
    std::string MessagesText()
    {
        std::string text;
        TCalcMessageContainer* messages = Doc().GetCalcMessages();
        for (int i = 0; messages && i < messages->MessageCount(); ++i) {
            const auto m = messages->MessageItem(i);
            text += '\n';
            text += m->CalcMessage().toStdString() + " @ " +
                    (m->CalcItem() ? m->CalcItem()->GetName().toStdString() : std::string("-"));
        }
        return text;
    }
};

// What the window shows after a typed value is what it would paint afresh: a calculation repaints only the
// fields it changed, and none of the results it wrote may stay painted with its old value. The two images are
// compared where they agree on a window just painted whole (a few gradient heads render apart on the two).
TEST_F(CVWindowUser, TheWindowShowsEveryResultOfATypedValue)
{
    EnterLiquidExample(M());
    Doc().Calculate();
    Pump(20);
    // The box around the pixels where what is on the screen differs from the window painted afresh.
    const auto stale = [&] {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus(); // no cursor blinks in between
        Pump(20);
        const QImage onScreen =
            Window->screen()->grabWindow(Window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage afresh = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect box;
        if (onScreen.size() != afresh.size()) return QRect(QPoint(0, 0), afresh.size());
        for (int y = 0; y < afresh.height(); ++y)
            for (int x = 0; x < afresh.width(); ++x)
                if (onScreen.pixel(x, y) != afresh.pixel(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    };
    Window->repaint();
    const QRect apart = stale();
    const QString kvBefore = Shown(*Window, "kv");
    for (const char* p1 : {"7.5", "6.8"}) {
        SCOPED_TRACE(p1);
        Type(*Window, "P1", QString::fromLatin1(p1));
        Pump(20);
        const QRect box = stale();
        EXPECT_TRUE(apart.contains(box) || box.isEmpty())
            << "painted before the calculation: " << box.x() << ", " << box.y() << ", " << box.width() << " x "
            << box.height();
        EXPECT_EQ(Shown(*Window, "kv") == kvBefore, std::string(p1) == "6.8");
    }
    SaveScreenshot(*Window, QStringLiteral("cv-typed-value-shown"));
}

// A valve size chosen from the list with the arrow keys sizes both pipes while "Rohrleitungsnennweiten wie
// Ventil" is on (as at first); ticked off, the pipes show the sizes they took. The starting class "DIN" is
// EN 10220 series 1 with the DIN 2448 normal wall: DN 100 by hand Di = 114.3 - 2 * 3.6 = 107.1 mm.
TEST_F(CVWindowUser, BothPipesFollowTheValveSizeChosenFromTheList)
{
    ASSERT_EQ(M().PipeClass->GetText(), QStringLiteral("DIN"));
    Type(*Window, "T1", "90");
    Type(*Window, "P1", "6.8");
    Type(*Window, "p2", "5");
    Choose(*Window, "ListDN", "DN 150");
    Choose(*Window, "ListDN", "DN 100");
    ClickLineSizeOff();
    Window->ActionViewDetails->trigger();
    Pump(20);
    for (const char* pipe : {"", "1"}) {
        SCOPED_TRACE(pipe);
        EXPECT_EQ(Shown(*Window, QStringLiteral("DN") + pipe), QStringLiteral("DN 100"));
        EXPECT_NEAR(ShownNumber(*Window, QStringLiteral("DiP") + pipe), 107.1, 0.005) << MessagesText();
    }
    SaveScreenshot(*Window, QStringLiteral("cv-pipes-follow-the-valve"));
}

// Another liquid noise standard chosen on the noise page: the level shown at once is the one a recalculation
// with that standard gives, not the old standard's.
TEST_F(CVWindowUser, AnotherLiquidNoiseStandardShowsItsLevelAtOnce)
{
    EnterLiquidExample(M());
    Doc().Calculate();
    Window->SetCompleteView(true);
    Window->ActionViewDetails->trigger();
    ShowPage("cxTabSheetNNVDMA89");
    const QString first = Shown(*Window, "NoiseNormLiquid");
    const QString before = Shown(*Window, "LpAa");
    ASSERT_FALSE(before.isEmpty()) << MessagesText();
    QString other;
    for (const QString& text : M().NoiseNormLiquid->GetTranslatedValueList())
        if (!text.trimmed().isEmpty() && text != first && other.isEmpty()) other = text;
    ASSERT_FALSE(other.isEmpty());
    Choose(*Window, "NoiseNormLiquid", other);
    ASSERT_EQ(M().NoiseNormLiquid->GetText(), other);
    const QString shown = Shown(*Window, "LpAa");
    EXPECT_NE(shown, before) << "the two standards give different levels for this case";
    Doc().Calculate();
    Pump(20);
    EXPECT_EQ(Shown(*Window, "LpAa"), shown);
    SaveScreenshot(*Window, QStringLiteral("cv-liquid-noise-standard-switched"));
}

// A valve of DN 150 between pipes of DN 80 (class "DIN": 88.9 x 3.2 mm, so a bore of 82.5 mm, which the valve
// exceeds by more than 7 %): the short view shows each pipe's outside diameter, wall and bore, after the inputs
// once saved (the save calculates the whole document) and when the saved calculation is opened again.
TEST_F(CVWindowUser, PipesNarrowerThanTheValveKeepTheirRowsWhenSavedAndOpenedAgain)
{
    Type(*Window, "T1", "20");
    Type(*Window, "P1", "10");
    Type(*Window, "p2", "6");
    Type(*Window, "Qm", "60000");
    Choose(*Window, "ListDN", "DN 150");
    ClickLineSizeOff();
    Choose(*Window, "DN", "DN 80");
    Choose(*Window, "DN1", "DN 80");
    Window->ActionViewNoDetails->trigger();
    Pump(20);
    const auto rowsShown = [&](const std::string& when) {
        ShowPage("cxTabSheetPipelines");
        for (const char* row : {"DaP", "tP", "DiP", "DaP1", "tP1", "DiP1"}) {
            bool shown = false;
            for (TCalcNumContainer* field : Window->findChildren<TCalcNumContainer*>())
                shown = shown ||
                        (field->CalcItemName().compare(QString::fromLatin1(row), Qt::CaseInsensitive) == 0 &&
                         field->isVisibleTo(Window.get()));
            EXPECT_TRUE(shown) << row << " " << when;
        }
    };
    ASSERT_NEAR(ShownNumber(*Window, "DiP1"), 82.5, 0.005) << MessagesText();
    rowsShown("after the inputs");

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Weiter.MCV"));
    ASSERT_TRUE(Window->SaveFile(false, false, file));
    Pump(20);
    rowsShown("saved");
    ASSERT_TRUE(Window->CloseAll(smDiscard));
    Pump(20);
    ASSERT_TRUE(Window->OpenFile(0, true, false, file, false));
    Pump(20);
    ASSERT_EQ(M().ListDN->GetText(), QStringLiteral("DN 150"));
    rowsShown("opened again");
    SaveScreenshot(*Window, QStringLiteral("cv-pipes-narrower-than-the-valve-reopened"));
}

// The valve size list steps with the arrow keys from its leading blank through the sizes and back, and the size
// shown is the one the calculation takes on leaving the field.
TEST_F(CVWindowUser, TheArrowKeysStepThroughTheValveSizes)
{
    const QStringList sizes = M().ListDN->GetTranslatedValueList();
    ASSERT_GT(sizes.size(), 3);
    ASSERT_TRUE(sizes[0].trimmed().isEmpty());
    QLineEdit* edit = typing::EditOf(*Window, "ListDN");
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    Pump();
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2},
                                             {Qt::Key_Up, 1},   {Qt::Key_Up, 0},   {Qt::Key_Up, 0},
                                             {Qt::Key_Down, 1}, {Qt::Key_Down, 2}};
    for (const auto& [key, index] : steps) {
        QTest::keyClick(edit, key);
        EXPECT_EQ(edit->text(), sizes[index]) << (key == Qt::Key_Down ? "Down to " : "Up to ") << index;
    }
    QTest::keyClick(edit, Qt::Key_Tab);
    Pump();
    EXPECT_EQ(M().ListDN->GetText(), sizes[2]);
    EXPECT_EQ(Shown(*Window, "ListDN"), sizes[2]);
}

} // namespace
