// The control-valve window's own sections laid out by a print job, on a real document started the
// program's way: point 1's rows carry what the window shows.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumEdit.h"
#include "controls/NumFormat.h"
#include "output/print/ui/CalcPrint.h"
#include "output/print/ui/PrintDevice.h"
#include "testsupport/Screenshot.h"

#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

namespace {

class CVWindowPrint : public CVWindow
{
};

// The label elements of the recorded pages.
std::vector<const TLabelElement*> Labels(const TCalcPrint& job, int page)
{
    std::vector<const TLabelElement*> labels;
    for (int e = 0; e < job.PageList(page)->ElementCount(); ++e)
        if (auto* l = dynamic_cast<const TLabelElement*>(job.PageList(page)->Elements(e))) labels.push_back(l);
    return labels;
}

TEST_F(CVWindowPrint, PointOnesRowsCarryCaptionSymbolValueAndUnitAsTheWindowShowsThem)
{
    Open();
    EnterLiquidExample(M());
    Show();
    const QList<QWidget*> sections = Window->PrintSections();
    ASSERT_FALSE(sections.isEmpty());

    TCalcPrint job;
    job.SetSuperCalcModule(&Doc());
    job.SetCalcWindow(Window.get());
    for (QWidget* section : sections) job.AddCalcElement(section);
    job.MakePageList();
    ASSERT_GE(job.PageCount(), 1);
    EXPECT_EQ(job.PageCount(), job.FPageCount);

    // Each of these rows of point 1: caption, symbol, value and unit on one line, left to right.
    int checked = 0;
    for (const char* name : {"CalcNumContainerP1", "CalcNumContainerT1", "CalcNumContainerp2", "CalcNumContainerQm"}) {
        auto* c = Window->findChild<TCalcNumContainer*>(QString::fromLatin1(name));
        if (!c || !c->isVisibleTo(Window.get()) || !c->CalcNumEdit()) continue;
        ++checked;
        // The value with the window's digits, a zero its minimum of decimals pads with left out.
        const QStringList shown = {c->LongCaption(), c->ShortCaption(),
                                   WithoutPaddedZeros(c->CalcNumEdit()->DisplayText(),
                                                      c->CalcNumEdit()->DisplayFormat().SignificantDigits(),
                                                      QLocale().decimalPoint()),
                                   c->GetCalcUnits()->GetUnitName()};
        bool found = false;
        for (int p = 0; p < job.PageCount() && !found; ++p) {
            const auto labels = Labels(job, p);
            for (std::size_t i = 0; i + 3 < labels.size() && !found; ++i) {
                // Captions may hold markup, which the page draws as the window does: the texts stay the same.
                if (labels[i]->FText != shown[0] || labels[i + 1]->FText != shown[1]) continue;
                found = true;
                const int top = labels[i]->FPaintRect.Top;
                std::size_t v = i + 2;
                while (v < labels.size() && labels[v]->FText != shown[2]) ++v;
                ASSERT_LT(v + 1, labels.size()) << name;
                EXPECT_EQ(labels[v]->FPaintRect.Top, top + 1) << name;
                EXPECT_EQ(labels[v + 1]->FText, shown[3]) << name;
                EXPECT_EQ(labels[v + 1]->FPaintRect.Top, top) << name;
                EXPECT_LT(labels[i]->FPaintRect.Left, labels[i + 1]->FPaintRect.Left) << name;
                EXPECT_LT(labels[i + 1]->FPaintRect.Left, labels[v]->FPaintRect.Left) << name;
                EXPECT_LT(labels[v]->FPaintRect.Left, labels[v + 1]->FPaintRect.Left) << name;
            }
        }
        EXPECT_TRUE(found) << name << ": " << shown.join(u'|').toStdString();
    }
    EXPECT_GE(checked, 3);

    // The page as a PDF, pictured for a person to look at.
    const QString pdf = FSettings.filePath(QStringLiteral("cv.pdf"));
    TPdfDevice device(pdf, job.Options().PageWidth(), job.Options().PageHeight(), 300);
    job.PrintPageList(Window->windowTitle(), device);
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), QStringLiteral("-f"),
                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), pdf,
                       ScreenshotFolder() + QStringLiteral("/print_cv_point1")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
}


TEST_F(CVWindowPrint, TheMessagePanelPrintsItsMessagesByKind)
{
    Open();
    EnterLiquidExample(M());
    Enter(M().p2, 9.0L); // more pressure after than before the valve: the calculation complains
    Show();
    TCalcMessager* panel = Window->MessagePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->MessageContainer(), nullptr);
    ASSERT_GT(panel->MessageContainer()->GetMessageCount(), 0);

    TCalcPrint job;
    job.SetSuperCalcModule(&Doc());
    job.SetCalcWindow(Window.get());
    job.AddCalcElement(panel);
    job.MakePageList();
    QStringList texts;
    for (int p = 0; p < job.PageCount(); ++p)
        for (const TLabelElement* l : Labels(job, p)) texts << l->FText;
    const std::vector<TCalcPrint::TMessageGroup> groups = job.BuildMessageList(*panel->MessageContainer());
    int printed = 0;
    for (const TCalcPrint::TMessageGroup& g : groups) {
        if (g.Messages.empty()) continue;
        EXPECT_TRUE(texts.contains(g.Name + u':')) << g.Name.toStdString();
        EXPECT_EQ(g.Name, QStringLiteral("Fehler"));
        for (int index : g.Messages) {
            const QString message = panel->MessageContainer()->GetMessageItem(index)->CalcMessage();
            // The texts as the panel shows them: the items' names filled in.
            EXPECT_FALSE(message.contains(u'§')) << message.toStdString();
            const QString first = job.MultiLineText(message, QString()).first();
            EXPECT_TRUE(texts.contains(first)) << first.toStdString();
            ++printed;
        }
    }
    EXPECT_GT(printed, 0);
    // Without the option the list goes.
    job.Options().SetMessages(false);
    job.MakePageList();
    int labels = 0;
    for (int p = 0; p < job.PageCount(); ++p) labels += static_cast<int>(Labels(job, p).size());
    EXPECT_EQ(labels, job.PageCount()); // the fixed line alone

    // Pictured with the point's sections before it.
    TCalcPrint page;
    page.SetSuperCalcModule(&Doc());
    page.SetCalcWindow(Window.get());
    for (QWidget* section : Window->PrintSections()) page.AddCalcElement(section);
    page.AddCalcElement(panel);
    page.MakePageList();
    const QString pdf = FSettings.filePath(QStringLiteral("messages.pdf"));
    TPdfDevice device(pdf, page.Options().PageWidth(), page.Options().PageHeight(), 300);
    page.PrintPageList(Window->windowTitle(), device);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), QStringLiteral("-f"),
                       QString::number(page.PageCount()), QStringLiteral("-l"), QString::number(page.PageCount()), pdf,
                       ScreenshotFolder() + QStringLiteral("/print_cv_messages")});
    ASSERT_TRUE(p.waitForFinished(60000));
}

} // namespace
