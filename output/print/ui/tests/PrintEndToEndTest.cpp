// Printing from the control-valve window as the program starts it: the four commands that make a PDF, the
// options they keep, and the pages of the window that were never shown.

#include "app/calcwindow/CalculationList.h"
#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "app/print/PrintExport.h"
#include "program/libraries/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "bench/ThreePoints.h"
#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcUnitButton.h"
#include "foundation/text/StrFuncMarkup.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/Paths.h"
#include "foundation/gui/MapiControl.h"
#include "foundation/process/KelProcs.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/ScriptedUiService.h"
#include "foundation/workbook/Workbook.h"
#include "output/print/NormPrintOptions.h"
#include "output/print/ui/FormNormPrintOptions.h"
#include "output/print/ui/FrameParamList.h"
#include "controls/NumFormat.h"
#include "controls/ui/KelCheckTreeList.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/MultiSwitchGroupBox.h"
#include "calcui/ui/CalcEditWindows.h"
#include "charts/ui/fShowGraphics.h"
#include "output/print/ui/PrintAndExportUi.h"
#include "controls/ui/NumEdit.h"
#include "testsupport/GermanSpelling.h"
#include "testsupport/ProgramWindows.h"
#include "testsupport/Screenshot.h"
#include "testsupport/ShippedValve.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QRadioButton>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QListWidget>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <memory>

namespace {

TProgramWithWindows* gProgram = nullptr;

QString Poppler(const QString& tool, const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty()) return QString();
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The number of the English language among the program's languages, -1 without one.
int EnglishLanguage()
{
    TDataModuleLanguages* languages = DataModuleLanguages();
    for (int i = 0; languages && i < languages->LanguageCount(); ++i)
        if (languages->LanguageNames(i) == QStringLiteral("English")) return i;
    return -1;
}

QString PdfInfo(const QString& pdf, const QString& field)
{
    for (const QString& line : Poppler(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(field + u':')) return line.mid(field.size() + 1).trimmed();
    return QString();
}

// Works the next print options dialog once it is up, then presses OK.
void AnswerOptionsDialog(std::function<void(TFormNormPrintOptions&)> work = {})
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, work] {
        auto* dialog = qobject_cast<TFormNormPrintOptions*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->deleteLater();
        if (work) work(*dialog);
        QTest::mouseClick(dialog->ButtonOK(), Qt::LeftButton);
    });
    timer->start(20);
}

void ShowOptionsPage(TFormNormPrintOptions& dialog, const char* caption)
{
    const QList<QTreeWidgetItem*> nodes =
        dialog.TreeViewMain()->findItems(QString::fromLatin1(caption), Qt::MatchExactly);
    if (nodes.size() == 1) dialog.TreeViewMain()->setCurrentItem(nodes.front());
    QApplication::processEvents();
}

// A click on the node's check box, where the user sees it.
void ClickCheckBox(TcxCheckTreeList& tree, QTreeWidgetItem* node)
{
    ASSERT_TRUE(node);
    tree.scrollToItem(node);
    const QRect box = tree.CheckBoxRect(node);
    ASSERT_TRUE(box.isValid());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
}

// Closes the next modal window, the preview.
void CloseNextModal()
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            timer->deleteLater();
        }
    });
    timer->start(50);
}

// The edition's window that notes where its charts are printed.
class TRecordingWindow : public TFormDevavuMainControlValves
{
public:
    void PrintGraphics(QPainter& canvas, const QRect& rect) override
    {
        Printed << rect;
        Device = canvas.device();
        TFormDevavuMainControlValves::PrintGraphics(canvas, rect);
    }
    // Stands in for characteristics that are computed: the window has a chart to print.
    bool GetQueryPrintGraphics() override { return HasChart || TFormDevavuMainControlValves::GetQueryPrintGraphics(); }
    QList<QRect> Printed;
    QPaintDevice* Device = nullptr;
    bool HasChart = false;
};

class PrintEndToEnd : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        gProgram = new TProgramWithWindows;
    }
    static void TearDownTestSuite()
    {
        delete gProgram;
        gProgram = nullptr;
    }
    void SetUp() override
    {
        if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
        qputenv("PELMORA_AUTOMATION", "1");
        qputenv("PELMORA_PRINT_PDF", QFile::encodeName(Path(QStringLiteral("printer.pdf"))));
        // The preview and the mail's PDF are one file in the runtime folder: tests run side by side would
        // write and read each other's.
        FRuntimeBefore = qgetenv("XDG_RUNTIME_DIR");
        const QString runtime = Path(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        Window = std::make_unique<TRecordingWindow>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QTest::qWait(20);
        // The window's new calculation takes the flow as qv or qn, the three points give qm: the user picks
        // the qm input first, else the flows are dropped and no Kv comes out.
        M().QmOrQv->SetSwitchStatus(0);
        EnterThreePoints(M());
        Doc().SetIdentifier(QStringLiteral("FV 103"));
        Doc().BeginUpdate();
        M().Calculate();
        Doc().EndUpdate(true);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Window->SetDataChanged(false);
        Window.reset();
        qunsetenv("PELMORA_AUTOMATION");
        qunsetenv("PELMORA_PRINT_PDF");
        if (FRuntimeBefore.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", FRuntimeBefore);
    }
    TCustomSCM3ControlValves& Doc() { return *Window->GetMySCM(); }
    TCustomMCM3ControlValves& M() { return *Doc().GetMCMControlValves(); }
    QString Path(const QString& name) const { return FFiles.filePath(name); }
    std::size_t Boxes() const { return gProgram->Ui.MessageCalls().size(); }

    QTemporaryDir FFiles;
    QByteArray FRuntimeBefore;
    std::unique_ptr<TFormDevavuMainControlValves> Window;
};

QString MailScript(const QString& folder)
{
    // Keeps a copy of the attachment, which the program may remove at its end.
    const QString script = QDir(folder).filePath(QStringLiteral("mail.sh"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nwhile [ $# -gt 0 ]; do if [ \"$1\" = --attach ]; then cp \"$2\" \"%1\"; fi; "
                           "shift; done\nexit 0\n")
                .arg(QDir(folder).filePath(QStringLiteral("mailed.pdf")))
                .toUtf8());
    f.close();
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

TEST_F(PrintEndToEnd, PrintPreviewExportAndMailGiveTheSamePagesWithPointOnesInletPressure)
{
    const std::size_t before = Boxes();
    // Print, the printer a PDF file.
    Window->ActionPrint->trigger();
    const QString printed = Path(QStringLiteral("printer.pdf"));
    ASSERT_TRUE(QFileInfo(printed).size() > 0);

    // Preview: the file the preview window shows.
    CloseNextModal();
    Window->ActionPreview->trigger();
    const QString preview = QDir(GetATempFolder()).filePath(QStringLiteral("mxpreview.pdf"));
    ASSERT_TRUE(QFileInfo(preview).size() > 0);

    // Export with the file chosen.
    TScriptedUiService::Answer save;
    save.Accepted = true;
    save.Text = Path(QStringLiteral("export.pdf"));
    gProgram->Ui.Script(save);
    AnswerOptionsDialog();
    Window->ActionExportPDF->trigger();
    const QString exported = Path(QStringLiteral("export.pdf"));
    ASSERT_TRUE(QFileInfo(exported).size() > 0);

    // Mail: the mail program keeps its attachment.
    Window->MapiControl().MailProgram = MailScript(FFiles.path());
    AnswerOptionsDialog();
    Window->ActionSendPDFFile->trigger();
    const QString mailed = Path(QStringLiteral("mailed.pdf"));
    ASSERT_TRUE(QFileInfo(mailed).size() > 0);

    // Nothing is said.
    std::vector<TScriptedUiService::Call> said = gProgram->Ui.MessageCalls();
    said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(before));
    for (const auto& call : said) ADD_FAILURE() << call.Message.Msg.toStdString();

    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    const QString pages = PdfInfo(printed, QStringLiteral("Pages"));
    EXPECT_GE(pages.toInt(), 1);
    // The window computes point 1's Kv: 60 000 kg/h of water at 20 degC (998.2 kg/m3) is 60.11 m3/h, over
    // 3 bar: 60.11 x sqrt(0.9982 / 3) = 34.67. The print hides the kv fields, so page 1 holds point 1's inlet
    // pressure as the window shows it.
    EXPECT_NEAR(double(M().kv->GetValue()), 34.67, 0.01);
    QString shown;
    for (TCalcNumContainer* c : Window->findChildren<TCalcNumContainer*>())
        if (c->CalcItemName() == QLatin1String("P1") && c->CalcNumEdit() && shown.isEmpty())
            shown = c->CalcNumEdit()->DisplayText();
    ASSERT_FALSE(shown.isEmpty());
    for (const QString& pdf : {printed, preview, exported, mailed}) {
        EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Pages")), pages) << pdf.toStdString();
        const QString page1 = Poppler(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                       QStringLiteral("1"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(page1.contains(QStringLiteral("FV 103"))) << pdf.toStdString();
        EXPECT_TRUE(page1.contains(shown)) << pdf.toStdString() << " " << shown.toStdString();
        // The options' sheet, 210.224 mm x 297.302 mm: 595.9 x 842.7 pt.
        EXPECT_TRUE(PdfInfo(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("596 x 843"))) << pdf.toStdString();
    }
    // The window's PDFs carry the calculation's properties.
    for (const QString& pdf : {preview, exported, mailed}) {
        EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("FV 103")) << pdf.toStdString();
        EXPECT_TRUE(PdfInfo(pdf, QStringLiteral("Creator")).contains(QStringLiteral("protected")));
    }
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), exported,
                                          ScreenshotFolder() + QStringLiteral("/print_e2e_export")});
}

// The rows of the printed sections the window shows with a value, a number or a text: what the window shows
// of it and its unit.
struct TShownRow
{
    QString Item;
    QString Value;
    QString Unit;
    QString Path; // the controls it sits in, up to its section
    QString Caption; // its long caption, empty without one
    QString Section; // its section's heading
};

// The complete view shows every page, one at a time; the overview shows its own page only.
QList<TShownRow> ShownRows(TFormDevavuMainControlValves& window, bool everyPage)
{
    // The fields the print hides by design: choices, the optimisation's switches and the suggested Kvs.
    static const QStringList hidden{QStringLiteral("kvsSuggMin"), QStringLiteral("KvsSuggMax"),
                                    QStringLiteral("MinDN"), QStringLiteral("PrintTable"), QStringLiteral("MaxU1"),
                                    QStringLiteral("MaxU2"), QStringLiteral("ListDN")};
    QList<TShownRow> rows;
    for (QWidget* section : window.PrintSections()) {
        if (!everyPage && !section->isVisibleTo(&window)) continue;
        for (TCalcNumContainer* c : section->findChildren<TCalcNumContainer*>()) {
            // Hidden up to the window, a page of the page control only counting as shown.
            bool shown = c->isEnabled();
            for (QWidget* w = c; shown && w && w != &window; w = w->parentWidget())
                shown = !w->isHidden() || qobject_cast<QStackedWidget*>(w->parentWidget());
            if (!shown || hidden.contains(c->CalcItemName(), Qt::CaseInsensitive)) continue;
            QString value;
            if (c->CalcNumEdit())
                // The window's digits; paper leaves out a padded zero that is no digit of the value.
                value = WithoutPaddedZeros(c->CalcNumEdit()->DisplayText(),
                                           c->CalcNumEdit()->DisplayFormat().SignificantDigits(), QLocale().decimalPoint());
            else if (c->CalcTextEdit() && c->CalcEditVisible() && !c->CalcTextEdit()->isHidden())
                value = c->CalcTextEdit()->text();
            if (value.trimmed().isEmpty()) continue;
            const TCalcUnitButton* unit = c->CalcNumEdit() ? c->CalcUnitButton() : nullptr;
            QString path;
            for (QWidget* w = c->parentWidget(); w && w != section->parentWidget(); w = w->parentWidget())
                path += QStringLiteral(" < %1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
            rows.push_back({c->CalcItemName(), value,
                            unit && unit->isVisible() && unit->CalcUnits() ? unit->CalcUnits()->GetUnitName() : QString(),
                            path,
                            c->LabelStyle() == lsLong || c->LabelStyle() == lsBoth ? c->LongCaption() : QString(),
                            qobject_cast<TCustomAutoAlignGroupBox*>(section)
                                ? qobject_cast<TCustomAutoAlignGroupBox*>(section)->Caption()
                                : QString()});
        }
    }
    return rows;
}

TEST_F(PrintEndToEnd, PointOnesFlowAndEveryShownRowArePrintedWithTheWindowsNumberAndUnitInBothViewsAndLanguages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    TDataModuleLanguages* languages = DataModuleLanguages();
    ASSERT_NE(languages, nullptr);
    int english = -1;
    for (int i = 0; i < languages->LanguageCount(); ++i)
        if (languages->LanguageNames(i) == QStringLiteral("English")) english = i;
    ASSERT_GE(english, 0);
    const QString printed = Path(QStringLiteral("printer.pdf"));
    for (const int language : {0, english})
        for (const bool complete : {false, true}) {
            languages->SetLanguageNo(language);
            QEvent change(QEvent::LanguageChange);
            QApplication::sendEvent(Window.get(), &change);
            Window->SetCompleteView(complete);
            QTest::qWait(20);
            const QString where = QStringLiteral("language %1, %2 view")
                                      .arg(languages->LanguageNames(language),
                                           complete ? QStringLiteral("complete") : QStringLiteral("overview"));
            const QList<TShownRow> rows = ShownRows(*Window, complete);
            QFile::remove(printed);
            Window->ActionPrint->trigger();
            ASSERT_TRUE(QFileInfo(printed).size() > 0) << where.toStdString();
            const QString text =
                Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printed, QStringLiteral("-")});
            // Point 1's flow, 60 000 kg/h, is among the rows and printed.
            bool flow = false;
            for (const TShownRow& row : rows) {
                flow = flow || row.Item.compare(QLatin1String("Qm"), Qt::CaseInsensitive) == 0;
                EXPECT_TRUE(text.contains(row.Value))
                    << where.toStdString() << ": " << row.Item.toStdString() << " " << row.Value.toStdString()
                    << row.Path.toStdString();
                if (!row.Unit.isEmpty()) {
                    EXPECT_TRUE(text.contains(MarkupAsUnicode(row.Unit)))
                        << where.toStdString() << ": " << row.Item.toStdString() << " " << row.Unit.toStdString();
                }
            }
            EXPECT_TRUE(flow) << where.toStdString();
            EXPECT_GT(rows.size(), 8) << where.toStdString();
            // Nothing cut: no caption and no value ends in "...", and each caption of the sections printed is
            // there whole.
            EXPECT_FALSE(text.contains(QLatin1String("..."))) << where.toStdString() << "\n" << text.toStdString();
            const QString words = text.simplified();
            for (const TShownRow& row : rows) {
                if (!row.Caption.isEmpty() && words.contains(row.Section)) {
                    EXPECT_TRUE(words.contains(MarkupAsUnicode(row.Caption).simplified()))
                        << where.toStdString() << ": " << row.Caption.toStdString();
                }
            }
            // A heading once where two sections in a row share it; sections of different pages that share
            // one are told apart by their page.
            QStringList headings;
            for (QWidget* section : Window->PrintSections())
                if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(section))
                    if (!box->Caption().isEmpty() && (complete || box->isVisibleTo(Window.get())))
                        headings << box->Caption();
            for (const QString& h : headings)
                EXPECT_LE(text.count(QRegularExpression(QStringLiteral("^ *") + QRegularExpression::escape(h) + QStringLiteral(" *$"),
                                                         QRegularExpression::MultilineOption)),
                          1)
                    << where.toStdString() << ": " << h.toStdString();
            // No caption markup on paper.
            EXPECT_FALSE(text.contains(QLatin1String("<deg>")) || text.contains(QLatin1String("^3")))
                << where.toStdString();
            // Proper German on paper: no word plain that the German shown writes with an umlaut or a sharp s.
            if (language == 0) {
                const auto* dictionary = dynamic_cast<const tKelDictionary*>(KelDictionary());
                ASSERT_NE(dictionary, nullptr);
                const std::set<QString> spellings = PlainSpellings(dictionary->FileName());
                EXPECT_TRUE(spellings.count(QStringLiteral("Groesse"))) << dictionary->FileName().toStdString();
                const QStringList plain = PlainWordsIn(text, spellings);
                EXPECT_TRUE(plain.isEmpty()) << where.toStdString() << ": " << plain.join(u' ').toStdString();
            }
            Poppler(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), printed,
                     ScreenshotFolder() + QStringLiteral("/print_rows_%1_%2")
                                              .arg(language)
                                              .arg(complete ? QStringLiteral("complete") : QStringLiteral("overview"))});
        }
    SaveScreenshot(*Window, QStringLiteral("print_rows_window_units"));
    languages->SetLanguageNo(0);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(Window.get(), &change);
}

// A word of a PDF page where pdftotext -bbox finds it, in points.
struct TPdfWord
{
    QString Text;
    double Left, Top, Right;
};

QList<TPdfWord> PdfWords(const QString& pdf, int page)
{
    QList<TPdfWord> words;
    const QString boxes = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                                QString::number(page), QStringLiteral("-l"),
                                                                QString::number(page), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return words;
}

TEST_F(PrintEndToEnd, PointOnesFlowRowsLineUpWithTheOtherRowsOfTheirSection)
{
    // Point 1's qm and qv sit in the box of the flow's choice; on paper the choice is hidden and their caption,
    // value and unit stand in the columns of point 2's flow and the pressures.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    TDataModuleLanguages* languages = DataModuleLanguages();
    ASSERT_NE(languages, nullptr);
    for (int i = 0; i < languages->LanguageCount(); ++i)
        if (languages->LanguageNames(i) == QStringLiteral("English")) languages->SetLanguageNo(i);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(Window.get(), &change);
    QTest::qWait(20);
    const auto shown = [this](const char* item) {
        for (TCalcNumContainer* c : Window->findChildren<TCalcNumContainer*>())
            if (c->CalcItemName() == QLatin1String(item) && c->CalcNumEdit() && c->isVisibleTo(Window.get()))
                return WithoutPaddedZeros(c->CalcNumEdit()->DisplayText(),
                                          c->CalcNumEdit()->DisplayFormat().SignificantDigits(),
                                          QLocale().decimalPoint());
        return QString();
    };
    const QList<QWidget*> qmControls = Window->ControlsOfItem(QStringLiteral("Qm"));
    ASSERT_FALSE(qmControls.isEmpty());
    ASSERT_TRUE(qobject_cast<TMultiSwitchGroupBox*>(qmControls.front()->parentWidget()));
    Window->ActionPrint->trigger();
    const QList<TPdfWord> words = PdfWords(Path(QStringLiteral("printer.pdf")), 1);
    // Each row by its value: where its line starts, where the value ends and where the word after it starts.
    struct TRowColumns
    {
        double Caption = -1, ValueRight = -1, Unit = -1;
    };
    const auto row = [&words](const QString& value) {
        TRowColumns r;
        for (int i = 0; i < words.size(); ++i) {
            if (words[i].Text != value) continue;
            const double top = words[i].Top;
            r.ValueRight = words[i].Right;
            r.Caption = r.Unit = 1e9;
            for (const TPdfWord& w : words) {
                if (std::abs(w.Top - top) >= 1.0) continue;
                r.Caption = std::min(r.Caption, w.Left);
                if (w.Left > r.ValueRight) r.Unit = std::min(r.Unit, w.Left);
            }
            break;
        }
        return r;
    };
    const QString qm = shown("Qm"), qv = shown("Qv"), qm2 = shown("QmAp2"), p1 = shown("P1");
    for (const QString& v : {qm, qv, qm2, p1}) ASSERT_FALSE(v.isEmpty());
    const TRowColumns flow = row(qm), volume = row(qv), flow2 = row(qm2), pressure = row(p1);
    for (const TRowColumns& r : {flow, volume, flow2, pressure}) {
        ASSERT_GE(r.Caption, 0);
        ASSERT_LT(r.Unit, 1e9);
    }
    for (const TRowColumns& r : {flow, volume}) {
        EXPECT_NEAR(r.Caption, flow2.Caption, 0.5);
        EXPECT_NEAR(r.Unit, flow2.Unit, 0.5);
        EXPECT_NEAR(r.Unit, pressure.Unit, 0.5);
    }
    // Equal formats end at the same place.
    EXPECT_NEAR(flow.ValueRight, flow2.ValueRight, 0.5);
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                          Path(QStringLiteral("printer.pdf")),
                                          ScreenshotFolder() + QStringLiteral("/print_e2e_flow_rows")});
    languages->SetLanguageNo(0);
    QApplication::sendEvent(Window.get(), &change);
}

TEST_F(PrintEndToEnd, SectionsOfPagesNeverShownPrintAtTheWidthTheyWouldShow)
{
    // In the complete view the valve's page was never shown: its switch texts come out whole.
    Window->SetCompleteView(true);
    QTest::qWait(20);
    const QString valveType = M().ValveType->GetText();
    ASSERT_GT(valveType.size(), 3);
    Window->ActionPrint->trigger();
    const QString printed = Path(QStringLiteral("printer.pdf"));
    ASSERT_TRUE(QFileInfo(printed).size() > 0);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    const QString text = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printed, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(valveType)) << valveType.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("..."))) << text.toStdString();
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), printed,
                                          ScreenshotFolder() + QStringLiteral("/print_e2e_printer")});
}

TEST_F(PrintEndToEnd, TheOptionsKeepTheWindowsSectionsAndThePrintAllPages)
{
    Window->ActionPrint->trigger();
    TNormPrintOptions stored(nullptr, cMaskPrintOptions, QString());
    stored.LoadFromReg();
    EXPECT_EQ(stored.Pages(), pAll);
    const QString formClass = Window->FormClassName();
    const QStringList headed = HeadedSections(*Window);
    ASSERT_FALSE(headed.isEmpty());
    // The stored list is the window's, in its order, all checked.
    TCalcSectionMarks reread;
    for (int i = 0; i < headed.size(); ++i) {
        EXPECT_EQ(reread.SectionIndex(formClass, headed[i]), i) << headed[i].toStdString();
        EXPECT_EQ(reread.SectionChecked(formClass, headed[i]), 1) << headed[i].toStdString();
    }

    // A section unchecked stays so after the next merge, the one after it keeps its place.
    CalcSectionMarks()->SetSectionChecked(formClass, headed.first(), false);
    Window->PrintOptions().SetValues(Window->GetCurrentGUID());
    EXPECT_EQ(CalcSectionMarks()->SectionChecked(formClass, headed.first()), 0);
    EXPECT_FALSE(Window->PrintSections().contains(Window->findChild<QWidget*>(headed.first())));
    CalcSectionMarks()->SetSectionChecked(formClass, headed.first(), true);
    EXPECT_FALSE(CalcWindowStandInsLeft().contains(QStringLiteral("PrintAndExport")));
    EXPECT_FALSE(CalcWindowStandInsLeft().contains(QStringLiteral("PrintSectionMarks")));
}

TEST_F(PrintEndToEnd, AMarginSetInThePrintOptionsMovesTheNextPrintout)
{
    bool specials = false;
    bool apply = true;
    AnswerOptionsDialog([&](TFormNormPrintOptions& dialog) {
        // The window's own pages are offered, Apply is not.
        specials = dialog.TreeViewMain()->topLevelItemCount() == TFormNormPrintOptions::tpCount;
        apply = dialog.ButtonApply->isVisible();
        TcxCheckTreeList& sections = *dialog.FrameParamList->TreeList;
        EXPECT_GT(sections.topLevelItemCount(), 0);
        ShowOptionsPage(dialog, "Abschnitte");
        // The second section moved up and the first one unchecked, as a user does it.
        if (sections.topLevelItemCount() > 1) {
            QTreeWidgetItem* second = sections.topLevelItem(1);
            QTest::mouseClick(sections.viewport(), Qt::LeftButton, {}, sections.visualItemRect(second).center());
            QTest::mouseClick(dialog.FrameParamList->ToolBar->widgetForAction(dialog.FrameParamList->ActionUp),
                              Qt::LeftButton);
            ClickCheckBox(sections, sections.topLevelItem(1));
        }
        ShowOptionsPage(dialog, "Seitenraender");
        dialog.EditLeft->setFocus();
        dialog.EditLeft->selectAll();
        QTest::keyClick(dialog.EditLeft, Qt::Key_Backspace);
        QTest::keyClicks(dialog.EditLeft, QStringLiteral("3"));
        SaveScreenshot(dialog, QStringLiteral("print_options_from_control_valve_window"));
    });
    Window->ActionPrintOptions->trigger();
    EXPECT_TRUE(specials);
    EXPECT_FALSE(apply);
    TNormPrintOptions stored(nullptr, cMaskPrintOptions, QString());
    stored.LoadFromReg();
    EXPECT_EQ(stored.LeftMargin(), 30000);
    const QStringList headed = HeadedSections(*Window);
    ASSERT_GT(headed.size(), 1);
    const QString formClass = Window->FormClassName();
    EXPECT_EQ(CalcSectionMarks()->SectionIndex(formClass, headed[1]), 0);
    EXPECT_EQ(CalcSectionMarks()->SectionIndex(formClass, headed[0]), 1);
    EXPECT_EQ(CalcSectionMarks()->SectionChecked(formClass, headed[0]), 0);
    EXPECT_EQ(CalcSectionMarks()->SectionChecked(formClass, headed[1]), 1);

    Window->ActionPrint->trigger();
    const QString printed = Path(QStringLiteral("printer.pdf"));
    ASSERT_TRUE(QFileInfo(printed).size() > 0);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    const QString boxes = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                                QStringLiteral("1"), QStringLiteral("-l"),
                                                                QStringLiteral("1"), printed, QStringLiteral("-")});
    // The leftmost word of the page starts at the margin: 30 mm = 85.04 pt.
    double left = 1e9;
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\""));
    for (auto it = word.globalMatch(boxes); it.hasNext();) left = std::min(left, it.next().captured(1).toDouble());
    EXPECT_NEAR(left, 30.0 / 25.4 * 72, 0.05);

    // The unchecked section is not printed.
    EXPECT_FALSE(Window->PrintSections().contains(Window->findChild<QWidget*>(headed[0])));

    // Back to the margin and the sections the other tests print with.
    stored.LoadFromReg();
    stored.SetLeftMargin(20000);
    TSectionList all;
    for (const QString& name : headed) all.push_back({name, true});
    StoreSectionList(stored.CalcSections(), formClass, all);
    stored.SaveToReg();
    CalcSectionMarks()->Reload();
}

TEST_F(PrintEndToEnd, ASectionAndAChartTickedInThePrintOptionsArePrinted)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    // A study of Kv opened as its value's icon opens it: the chart is offered, not printed by default.
    ICalcEditChartFactory* charts = CalcEditChartFactory();
    ASSERT_TRUE(charts);
    ASSERT_TRUE(charts->Show(Window.get(), Window->WindowCalcSource(), M().kv));
    auto* study = Window->findChild<TFormShowGraphics*>();
    ASSERT_TRUE(study);
    // Over the mass flow, picked from the X list.
    QComboBox* x = study->ComboBoxX();
    int qm = -1;
    for (int i = 0; i < x->count(); ++i) {
        const auto* item = static_cast<TCalcItem*>(x->itemData(i).value<void*>());
        if (item && item->GetName() == QStringLiteral("Qm")) qm = i;
    }
    ASSERT_GE(qm, 0);
    x->setCurrentIndex(qm);
    emit x->activated(qm);
    for (int i = 0; i < 12000 && !study->ThreadFinished(); ++i) QTest::qWait(5);
    ASSERT_TRUE(study->ThreadFinished());
    ASSERT_TRUE(study->Get_CanPrint());
    const QString chart = study->Get_ListTitle();
    ASSERT_FALSE(chart.isEmpty());

    // The last section unchecked: neither it nor the chart is printed.
    const QString formClass = Window->FormClassName();
    const QStringList headed = HeadedSections(*Window);
    ASSERT_GT(headed.size(), 1);
    const auto printedText = [this] {
        Window->ActionPrint->trigger();
        return Poppler(QStringLiteral("pdftotext"), {Path(QStringLiteral("printer.pdf")), QStringLiteral("-")})
            .simplified();
    };
    // The last section the view prints.
    const QString all = printedText();
    QString section, heading;
    for (const QString& name : headed) {
        const QString caption = Window->findChild<TCustomAutoAlignGroupBox*>(name)->Caption();
        if (!caption.isEmpty() && all.contains(caption)) section = name, heading = caption;
    }
    ASSERT_FALSE(section.isEmpty());
    CalcSectionMarks()->SetSectionChecked(formClass, section, false);
    const QString before = printedText();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(before.contains(heading)) << heading.toStdString();
    EXPECT_FALSE(before.contains(chart)) << chart.toStdString();

    AnswerOptionsDialog([&](TFormNormPrintOptions& dialog) {
        // The page shown, the unticked node of that caption ticked with a click on its box.
        const auto tick = [&dialog](const char* page, TcxCheckTreeList& tree, const QString& caption, const char* shot) {
            ShowOptionsPage(dialog, page);
            const QList<QTreeWidgetItem*> found = tree.findItems(caption, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << caption.toStdString();
            EXPECT_EQ(tree.GetCheckState(found.front()), cbUnchecked);
            ClickCheckBox(tree, found.front());
            EXPECT_EQ(tree.GetCheckState(found.front()), cbChecked);
            SaveScreenshot(dialog, QString::fromLatin1(shot));
        };
        tick("Abschnitte", *dialog.FrameParamList->TreeList, heading, "print_options_sections_of_control_valve_window");
        tick("Grafiken und Tabellen", *dialog.FrameSelectGraphics->TreeList, chart,
             "print_options_charts_of_control_valve_window");
    });
    Window->ActionPrintOptions->trigger();
    EXPECT_EQ(CalcSectionMarks()->SectionChecked(formClass, section), 1);
    const QString after = printedText();
    EXPECT_TRUE(after.contains(heading)) << heading.toStdString();
    EXPECT_TRUE(after.contains(chart)) << chart.toStdString();
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                          Path(QStringLiteral("printer.pdf")),
                                          ScreenshotFolder() + QStringLiteral("/print_e2e_ticked_chart")});

    // Closed, the chart's entry is no longer printed by the other tests.
    delete study;
}

TEST_F(PrintEndToEnd, TheSpecialPrintHandsOverOneProtectedSheetOfTheCalculation)
{
    ASSERT_TRUE(Window->ActionSpecialPrint->isVisible());
    const TSpreadsheetProbe oldProbe = SetSpreadsheetProbe([] { return 12; });
    QStringList opened;
    const TDesktopOpen oldOpen = SetDesktopOpen([&](const QString& file, const QString&) {
        opened << file;
        return true;
    });
    const QStringList tempFilter{QStringLiteral("pelmora-specialprint-*")};
    const QStringList tempBefore = QDir::temp().entryList(tempFilter, QDir::AllEntries | QDir::NoDotAndDotDot);
    // The save dialog is cancelled: the workbook is handed over from the program's private folder.
    const bool changed = Window->GetDataChanged();
    Window->ActionSpecialPrint->trigger();
    EXPECT_EQ(Window->GetDataChanged(), changed);
    SetSpreadsheetProbe(oldProbe);
    SetDesktopOpen(oldOpen);
    ASSERT_EQ(opened.size(), 1);
    TWorkbook book;
    QString error;
    ASSERT_TRUE(book.LoadFromFile(opened.front(), error)) << error.toStdString();
    ASSERT_EQ(book.Sheets.size(), 1u);
    EXPECT_EQ(book.Sheets[0].Name, "FV 103");
    EXPECT_TRUE(book.Sheets[0].Protected);
    EXPECT_EQ(QDir::temp().entryList(tempFilter, QDir::AllEntries | QDir::NoDotAndDotDot), tempBefore);
}

TEST_F(PrintEndToEnd, TheSpecialPrintWritesEveryOpenCalculationItHandsOver)
{
    Window->NewCalculation();
    QApplication::processEvents();
    M().QmOrQv->SetSwitchStatus(0);
    EnterThreePoints(M());
    Doc().SetIdentifier(QStringLiteral("FV 104"));
    Window->ComboCalc()->activated(0);
    QApplication::processEvents();
    ASSERT_EQ(Doc().GetIdentifier(), QStringLiteral("FV 103"));
    const TSpreadsheetProbe oldProbe = SetSpreadsheetProbe([] { return 12; });
    const TDesktopOpen oldOpen = SetDesktopOpen([](const QString&, const QString&) { return true; });
    Window->ActionSpecialPrint->trigger();
    SetSpreadsheetProbe(oldProbe);
    SetDesktopOpen(oldOpen);
    tCalculationList& list = Window->CalculationList();
    ASSERT_EQ(list.GetCount(), 2);
    QStringList written;
    for (int i = 0; i < list.GetCount(); ++i) {
        const QUuid guid = i == list.ItemIndex() ? Window->GetCurrentGUID() : list.GetItem(i)->GUID();
        TMxFile* file = MxFileList()->FileOfGUID(guid, false);
        ASSERT_NE(file, nullptr) << i;
        TLumBinaryTag* infos =
            file->FindFirstTag(file->CalculationTag(), QStringLiteral("Infos"), nullptr, false, false);
        written << (infos ? file->AttributeAsString(infos, QStringLiteral("Identifier"), QString()) : QString());
    }
    EXPECT_EQ(written, (QStringList{QStringLiteral("FV 103"), QStringLiteral("FV 104")}));
}

TEST_F(PrintEndToEnd, TheChartOfTheCharacteristicsIsPaintedByTheWindowInItsPlace)
{
    auto& window = static_cast<TRecordingWindow&>(*Window);
    Window->ActionPrint->trigger();
    // Without the characteristics there is no chart.
    EXPECT_TRUE(window.Printed.isEmpty());
    // A window that has its characteristics answers that it has a chart.
    window.HasChart = true;
    Window->ActionPrint->trigger();
    ASSERT_EQ(window.Printed.size(), 1);
    EXPECT_NE(window.Device, nullptr);
    // Fitted to the page width, the chart is 1.8 times as wide as high.
    const QRect r = window.Printed.front();
    ASSERT_GT(r.height(), 0);
    EXPECT_NEAR(double(r.width()) / r.height(), 1.8, 0.01);
}

TEST_F(PrintEndToEnd, CharacteristicsThatCannotBeComputedLeaveNoRoomForTheirChartOnPaper)
{
    // Charts asked for and the characteristics on, but no valve chosen: there is nothing to draw them for, and
    // the messages follow the rows as they do without the characteristics.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    ASSERT_TRUE(Window->PrintOptions().QueryPrintGraphics());
    const QString printed = Path(QStringLiteral("printer.pdf"));
    Window->ActionPrint->trigger();
    const QString pages = PdfInfo(printed, QStringLiteral("Pages"));
    ASSERT_FALSE(pages.isEmpty());
    M().Optimization->SetChecked(true);
    Doc().BeginUpdate();
    M().Calculate();
    Doc().EndUpdate(true);
    ASSERT_TRUE(IsNA(M().kvs->GetValue()));
    auto& window = static_cast<TRecordingWindow&>(*Window);
    QFile::remove(printed);
    Window->ActionPrint->trigger();
    ASSERT_TRUE(QFileInfo(printed).size() > 0);
    EXPECT_FALSE(Window->CalculationList().GetCharIsCalculated());
    EXPECT_TRUE(window.Printed.isEmpty());
    EXPECT_EQ(PdfInfo(printed, QStringLiteral("Pages")), pages);
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), printed,
                                          ScreenshotFolder() + QStringLiteral("/print_e2e_no_characteristics")});
}

TEST_F(PrintEndToEnd, ThePrintDialogsFileChoiceWritesThatPdfWithTheChosenPages)
{
    // The system's print dialog, answered "Print to File (PDF)", pages 2 to 2.
    qunsetenv("PELMORA_PRINT_PDF");
    Window->SetCompleteView(true);
    QTest::qWait(20);
    const QString target = Path(QStringLiteral("dialog.pdf"));
    const TPrinterDialog old = PrinterDialog();
    int asked = 0;
    SetPrinterDialog([&](TPrinterChoice& choice, QWidget*) {
        ++asked;
        choice.OutputFile = target;
        choice.FromPage = 2;
        choice.ToPage = 2;
        return true;
    });
    const std::size_t before = Boxes();
    AnswerOptionsDialog();
    Window->ActionPrintDlg->trigger();
    SetPrinterDialog(old);
    EXPECT_EQ(asked, 1);
    std::vector<TScriptedUiService::Call> said = gProgram->Ui.MessageCalls();
    said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(before));
    for (const auto& call : said) ADD_FAILURE() << call.Message.Msg.toStdString();
    ASSERT_TRUE(QFileInfo(target).size() > 0);
    // The file and the pages were that print's: the next plain print is the whole calculation again.
    EXPECT_TRUE(Window->PrinterChoice().OutputFile.isEmpty());
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    EXPECT_EQ(PdfInfo(target, QStringLiteral("Pages")), QStringLiteral("1"));
    // Page 2 of the printout: its page number in the footer, not the calculation's head.
    const QString text = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), target, QStringLiteral("-")});
    EXPECT_FALSE(text.trimmed().isEmpty());
}

TEST_F(PrintEndToEnd, WithoutAPrinterThePrintSaysTheRinterIsNotReady)
{
    qunsetenv("PELMORA_PRINT_PDF");
    if (!QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty()) GTEST_SKIP() << "a print system is installed";
    const std::size_t before = Boxes();
    Window->ActionPrint->trigger();
    const std::vector<TScriptedUiService::Call> said = gProgram->Ui.MessageCalls();
    ASSERT_GT(said.size(), before);
    EXPECT_TRUE(said.back().Message.Msg.contains(QStringLiteral("Der Drucker ist nicht bereit.")));
}

} // namespace

namespace {

QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program itself on a home of its own, in automation with the printer a PDF file.
QProcess* RunProgram(const QString& home, const QStringList& args, const QString& pdf)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home + u'/' + QString::fromLatin1(name);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QString::fromLatin1(name), folder);
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PELMORA_AUTOMATION"), QStringLiteral("1"));
    env.insert(QStringLiteral("PELMORA_PRINT_PDF"), pdf);
    auto* p = new QProcess;
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/pelmora"), args);
    return p;
}

TEST_F(PrintEndToEnd, SlashPPrintsTheFileIntoThePdfAndLeavesTheFileAsItWas)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/pelmora");
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "the program is not built";
    const QString file = Path(QStringLiteral("three points.MCV"));
    ASSERT_TRUE(Doc().SaveToFile(file, true));
    const QByteArray before = ReadAll(file);
    ASSERT_FALSE(before.isEmpty());

    struct TCase
    {
        QString File;
        bool Printed;
    };
    const QString broken = Path(QStringLiteral("broken.MCV"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a calculation");
    }
    for (const TCase& c : {TCase{file, true}, TCase{broken, false}}) {
        const QString pdf = Path(QStringLiteral("slash-p.pdf"));
        QFile::remove(pdf);
        QTemporaryDir home;
        std::unique_ptr<QProcess> p(RunProgram(home.path(), {QStringLiteral("/p"), c.File}, pdf));
        ASSERT_TRUE(p->waitForFinished(120000)) << c.File.toStdString();
        const QString err = QString::fromUtf8(p->readAllStandardError());
        EXPECT_EQ(QFileInfo(pdf).size() > 0, c.Printed) << c.File.toStdString() << err.toStdString();
        // The program ends with the file it could not read, nothing printed and nothing said.
        if (!c.Printed) {
            EXPECT_TRUE(err.contains(QStringLiteral("read failed"))) << err.toStdString();
            EXPECT_FALSE(err.contains(QStringLiteral("message "))) << err.toStdString();
        }
    }
    EXPECT_EQ(ReadAll(file), before);
}

// The file of /p open in another window, so read only there: the PDF is titled after the calculation, without
// the window's mark of the state.
TEST_F(PrintEndToEnd, SlashPOfAFileOpenElsewhereTitlesThePdfWithoutTheReadOnlyMark)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/pelmora");
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "the program is not built";
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    const QString file = Path(QStringLiteral("held.MCV"));
    ASSERT_TRUE(Doc().SaveToFile(file, true));
    const int held = ::open(QFile::encodeName(file).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(TryWriteLock(held), TFileLockResult::flTaken);
    const QString pdf = Path(QStringLiteral("held.pdf"));
    QTemporaryDir home;
    std::unique_ptr<QProcess> p(RunProgram(home.path(), {QStringLiteral("/p"), file}, pdf));
    ASSERT_TRUE(p->waitForFinished(120000));
    ::close(held);
    ASSERT_GT(QFileInfo(pdf).size(), 0) << p->readAllStandardError().toStdString();
    const QString title = PdfInfo(pdf, QStringLiteral("Title"));
    EXPECT_TRUE(title.contains(QStringLiteral("held"))) << title.toStdString();
    EXPECT_FALSE(title.contains(u'[') || title.contains(u'*')) << title.toStdString();
}

// The user's fields print where the options put them: below the calculation's head with a heading of their
// own, at the end, or in their place in the head; an empty one only when empty fields are printed.
TEST_F(PrintEndToEnd, TheUserDefinedFieldsPrintWhereTheOptionsPutThem)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    TMxAdditionalDatas fields;
    static_cast<TMxAddDataStr*>(fields.AddNewItem(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Kunde"),
                                                  QStringLiteral("Kunde"), QStringLiteral("Kd")))
        ->SetData(QStringLiteral("Pelmora AG"));
    fields.AddNewItem(TMxAddDataStr::StaticClassInfo(), QStringLiteral("Leer"), QStringLiteral("Leerfeld"),
                      QString());
    Window->ApplyAddDataChange(fields);
    QApplication::processEvents();
    struct TCase
    {
        int Radio; // "Unter den Berechnungskopf", "Am Ende der Berechnung", "Wie in der Maske"
        bool Empty;
    };
    const auto text = [this] {
        const QString printed = Path(QStringLiteral("printer.pdf"));
        QFile::remove(printed);
        Window->ActionPrint->trigger();
        return Poppler(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
    };
    std::map<int, QString> texts;
    for (const TCase c : {TCase{0, false}, TCase{1, false}, TCase{2, false}, TCase{2, true}}) {
        AnswerOptionsDialog([c](TFormNormPrintOptions& dialog) {
            dialog.CheckBoxAddData->setChecked(true);
            dialog.RadioAddDataPos[std::size_t(c.Radio)]->setChecked(true);
            dialog.CheckBoxPrintEmpty->setChecked(c.Empty);
        });
        Window->ActionPrintOptions->trigger();
        const QString t = text();
        const std::string where = std::to_string(c.Radio) + (c.Empty ? " empty" : "") + "\n" + t.toStdString();
        EXPECT_EQ(t.count(QStringLiteral("Pelmora AG")), 1) << where;
        EXPECT_EQ(t.contains(QStringLiteral("Leerfeld")), c.Empty) << where;
        // A heading of their own everywhere but in the head.
        EXPECT_EQ(t.contains(QStringLiteral("Benutzerdefinierte Daten:")), c.Radio != 2) << where;
        if (!c.Empty) texts[c.Radio] = t;
    }
    // Below the head: before every other section's rows; at the end: after all of them.
    const auto at = [](const QString& t) { return t.indexOf(QStringLiteral("Pelmora AG")); };
    const auto head = [](const QString& t) { return t.indexOf(QStringLiteral("FV 103")); };
    const QString& end = texts[1];
    ASSERT_GT(head(end), 0);
    EXPECT_GT(at(texts[0]), head(texts[0]));
    EXPECT_LT(at(texts[0]) - head(texts[0]), at(end) - head(end));
    EXPECT_GT(at(end), end.lastIndexOf(QStringLiteral("Rohrleitungen")));
    EXPECT_GT(at(texts[2]), head(texts[2]));

    // In the head they take its columns: caption under caption, value under value.
    struct TWord
    {
        QString Text;
        double X, Y;
    };
    std::vector<TWord> words;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    const QString boxes = Poppler(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                   QStringLiteral("-l"), QStringLiteral("1"), Path(QStringLiteral("printer.pdf")),
                                   QStringLiteral("-")});
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    const auto find = [&words](const QString& text) {
        for (const TWord& w : words)
            if (w.Text == text) return w;
        return TWord{QString(), -1, -1};
    };
    const TWord kennung = find(QStringLiteral("Kennung"));
    const TWord kunde = find(QStringLiteral("Kunde"));
    ASSERT_GE(kennung.X, 0);
    ASSERT_GE(kunde.X, 0);
    // The values on the rows of "Kennung" and "Kunde" (the page head shows both words too).
    TWord value{QString(), -1, -1};
    TWord pelmora{QString(), -1, -1};
    for (const TWord& w : words) {
        if (w.Text == QLatin1String("FV") && std::abs(w.Y - kennung.Y) < 2) value = w;
        if (w.Text == QLatin1String("Pelmora") && std::abs(w.Y - kunde.Y) < 2) pelmora = w;
    }
    ASSERT_GE(value.X, 0);
    ASSERT_GE(pelmora.X, 0);
    EXPECT_NEAR(kunde.X, kennung.X, 0.5);
    EXPECT_GT(kunde.Y, kennung.Y);
    EXPECT_NEAR(pelmora.X, value.X, 0.5);
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("1"), Path(QStringLiteral("printer.pdf")),
                                          ScreenshotFolder() + QStringLiteral("/print_adddata_in_head")});

    // The options as the other tests print with them.
    TNormPrintOptions stored(nullptr, cMaskPrintOptions, QString());
    stored.LoadFromReg();
    stored.SetAddData(false);
    stored.SetPrintEmpty(false);
    stored.SetAddDataPos(ppMask);
    stored.SaveToReg();
}


// The Kv of each point in use is on paper, a new calculation's optimisation left off: point 1's in both views,
// those of points 2 and 3 with their page in the complete view (the overview shows point 1's only). Water at
// 20 degC (998.2 kg/m3), 10 bar before the valve: 60 000 kg/h over 3 bar is 60.11 x sqrt(0.9982 / 3) = 34.67;
// 40 000 kg/h over 4 bar is 40.07 x sqrt(0.9982 / 4) = 20.02 (m3/h).
TEST_F(PrintEndToEnd, TheSizedKvOfEachPointIsPrintedInBothViews)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    ASSERT_FALSE(M().Optimization->GetChecked());
    const struct
    {
        TCalcParameter* Item;
        double Kv; // 0: only printed as shown
        bool Overview;
    } points[] = {{M().kv, 34.67, true}, {M().kvAp2, 20.02, false}, {M().kvAp3, 0, false}};
    const QString printed = Path(QStringLiteral("printer.pdf"));
    for (const bool complete : {false, true}) {
        Window->SetCompleteView(complete);
        QTest::qWait(20);
        QFile::remove(printed);
        Window->ActionPrint->trigger();
        ASSERT_TRUE(QFileInfo(printed).size() > 0);
        const QString text = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printed, QStringLiteral("-")});
        for (const auto& p : points) {
            if (!complete && !p.Overview) continue;
            const QString where = p.Item->GetName() + (complete ? QStringLiteral(", complete view") : QStringLiteral(", overview"));
            // As the window shows it: five significant digits.
            const QString shown = p.Item->GetDisplayText();
            ASSERT_FALSE(shown.isEmpty()) << where.toStdString();
            if (p.Kv > 0) {
                EXPECT_NEAR(double(p.Item->GetValue()), p.Kv, 0.01 + 0.0005 * p.Kv) << where.toStdString();
                EXPECT_NEAR(QLocale().toDouble(shown), p.Kv, 0.01 + 0.0005 * p.Kv) << shown.toStdString();
            }
            EXPECT_TRUE(text.contains(shown)) << where.toStdString() << " " << shown.toStdString() << "\n"
                                              << text.toStdString();
        }
        if (complete)
            Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                  QStringLiteral("2"), printed,
                                                  ScreenshotFolder() + QStringLiteral("/print_kv_complete")});
    }
}

// The print options in English, each page as the user opens it from the tree: every caption of a check box,
// radio button and label is shown whole.
TEST_F(PrintEndToEnd, ThePrintOptionsShowEveryCaptionWholeInEnglish)
{
    TDataModuleLanguages* languages = DataModuleLanguages();
    const int english = EnglishLanguage();
    ASSERT_GE(english, 0);
    languages->SetLanguageNo(english);
    QStringList clipped;
    int pages = 0;
    AnswerOptionsDialog([&](TFormNormPrintOptions& dialog) {
        QTreeWidget* tree = dialog.TreeViewMain();
        // The page names of the tree too ("Headers and footers").
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = tree->topLevelItem(i);
            if (tree->viewport()->width() < tree->sizeHintForIndex(tree->indexFromItem(node)).width())
                clipped << node->text(0);
        }
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            tree->setCurrentItem(tree->topLevelItem(i));
            QApplication::processEvents();
            ++pages;
            SaveScreenshot(dialog, QStringLiteral("print_options_english_%1").arg(i));
            for (QWidget* w : dialog.findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                QString text;
                if (auto* b = qobject_cast<QAbstractButton*>(w); b && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)))
                    text = b->text();
                else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
                    text = l->text();
                if (text.isEmpty()) continue;
                if (w->width() < w->sizeHint().width()) clipped << text;
            }
        }
    });
    Window->ActionPrintOptions->trigger();
    languages->SetLanguageNo(0);
    EXPECT_GE(pages, 5);
    clipped.removeDuplicates();
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'|').toStdString();
}

// A catalogue valve at three points in English: every symbol of a row printed stands whole on paper, so the
// travel of point 2 ("h/h100,Op2") is told from that of point 3.
TEST_F(PrintEndToEnd, EverySymbolOfTheCompleteViewIsPrintedWhole)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    TDataModuleLanguages* languages = DataModuleLanguages();
    const int english = EnglishLanguage();
    ASSERT_GE(english, 0);
    auto* valve = dynamic_cast<tValveDescription*>(&M().ValveType->GetValveDescription());
    ASSERT_NE(valve, nullptr);
    ASSERT_TRUE(LocateShippedValve(*valve, 13));
    M().VManufacturer->SetText(valve->Manufacturer());
    M().VSeries->SetText(valve->Series());
    M().ValveFromDatabase->SetChecked(true);
    Doc().Calculate();
    languages->SetLanguageNo(english);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(Window.get(), &change);
    Window->SetCompleteView(true);
    QTest::qWait(20);
    QStringList symbols;
    for (const TShownRow& row : ShownRows(*Window, true))
        for (TCalcNumContainer* c : Window->findChildren<TCalcNumContainer*>())
            if (c->CalcItemName() == row.Item && !c->ShortCaption().isEmpty() &&
                (c->LabelStyle() == lsShort || c->LabelStyle() == lsBoth))
                symbols << MarkupAsUnicode(c->ShortCaption());
    symbols.removeDuplicates();
    const QString printed = Path(QStringLiteral("printer.pdf"));
    QFile::remove(printed);
    Window->ActionPrint->trigger();
    languages->SetLanguageNo(0);
    QApplication::sendEvent(Window.get(), &change);
    const QString text = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printed, QStringLiteral("-")});
    // The travels of points 2 and 3 are among them.
    EXPECT_EQ(symbols.filter(QRegularExpression(QStringLiteral("^h/h100,..[23]$"))).size(), 2)
        << symbols.join(u'|').toStdString();
    for (const QString& symbol : symbols)
        EXPECT_TRUE(text.contains(symbol)) << symbol.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("..."))) << text.toStdString();
    Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("2"), printed,
                                          ScreenshotFolder() + QStringLiteral("/print_symbols_english")});
}

// The complete view over more than one page, its page breaks moved by the top margin: a page that goes on with
// the rows of a section opens with that section's heading, also when the break falls inside the section.
TEST_F(PrintEndToEnd, RowsCarriedOverAPageBreakStandUnderTheirSectionsHeading)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    Window->SetCompleteView(true);
    QTest::qWait(20);
    QStringList captions, headings;
    for (const TShownRow& row : ShownRows(*Window, true))
        if (!row.Caption.isEmpty()) captions << MarkupAsUnicode(row.Caption).simplified();
    for (TCustomAutoAlignGroupBox* box : Window->findChildren<TCustomAutoAlignGroupBox*>())
        if (!box->Caption().isEmpty()) headings << MarkupAsUnicode(box->Caption()).simplified();
    ASSERT_FALSE(captions.isEmpty());
    ASSERT_FALSE(headings.isEmpty());
    const auto startsWithAny = [](const QString& line, const QStringList& texts) {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return line.startsWith(t + u' '); });
    };
    const QString printed = Path(QStringLiteral("printer.pdf"));
    TNormPrintOptions stored(nullptr, cMaskPrintOptions, QString());
    stored.LoadFromReg();
    const int top = stored.TopMargin();
    int continued = 0;
    for (int margin = 0; margin <= 120000; margin += 10000) {
        stored.SetTopMargin(margin);
        stored.SaveToReg();
        QFile::remove(printed);
        Window->ActionPrint->trigger();
        const int pages = PdfInfo(printed, QStringLiteral("Pages")).toInt();
        for (int page = 2; page <= pages; ++page) {
            const QString n = QString::number(page);
            const QStringList lines =
                Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                                      QStringLiteral("-layout"), printed, QStringLiteral("-")})
                    .split(u'\n');
            // The page's first row of a section, and a heading above it (a section's, or that of the notes,
            // comments or messages, which end with a colon).
            for (int i = 0; i < lines.size(); ++i) {
                const QString line = lines[i].simplified() + u' ';
                if (startsWithAny(line, headings) || line.endsWith(QStringLiteral(": "))) break;
                if (!startsWithAny(line, captions)) continue;
                ++continued;
                ADD_FAILURE() << "top margin " << margin << ", page " << page << " goes on with \""
                              << lines[i].simplified().toStdString() << "\" under no heading";
                break;
            }
            for (const QString& line : lines)
                if (line.simplified().contains(QStringLiteral(" - Fortsetzung"))) ++continued;
        }
        if (margin == 60000)
            Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                  QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                  QStringLiteral("2"), printed,
                                                  ScreenshotFolder() + QStringLiteral("/print_continued_section")});
    }
    stored.SetTopMargin(top);
    stored.SaveToReg();
    // Some margin breaks a page inside a section.
    EXPECT_GT(continued, 0);
    Window->SetCompleteView(false);
}

} // namespace

namespace {

// Point 1 entered so that four digits padded with a zero would show (41,700.0 or 41,695.0 for 41,695.39): each
// value is printed with its own five significant digits, in both views and both languages.
TEST_F(PrintEndToEnd, EnteredValuesArePrintedWithTheirOwnDigitsOnly)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    TDataModuleLanguages* languages = DataModuleLanguages();
    const int english = EnglishLanguage();
    ASSERT_GE(english, 0);
    const auto enter = [](TCalcParameter* p, Extended value) {
        p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
    };
    enter(M().Qm, 41695.39L);
    enter(M().P1, 10.23456L);
    enter(M().T1, 89.87654L);
    Doc().BeginUpdate();
    M().Calculate();
    Doc().EndUpdate(true);
    QApplication::processEvents();
    const struct
    {
        const char* English;
        const char* German;
        const char* Unit;
    } rows[] = {{"41,695", "41.695", "kg/h"}, {"10.235", "10,235", "bar\\(a\\)"}, {"89.877", "89,877", "\u00B0C"}};
    const QString printed = Path(QStringLiteral("printer.pdf"));
    const QLocale saved;
    for (const bool german : {true, false})
        for (const bool complete : {false, true}) {
            QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany)
                                       : QLocale(QLocale::English, QLocale::UnitedStates));
            languages->SetLanguageNo(german ? 0 : english);
            QEvent change(QEvent::LanguageChange);
            QApplication::sendEvent(Window.get(), &change);
            Window->SetCompleteView(complete);
            QTest::qWait(20);
            QFile::remove(printed);
            Window->ActionPrint->trigger();
            ASSERT_GT(QFileInfo(printed).size(), 0);
            const QString text =
                Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), printed, QStringLiteral("-")});
            const QString where = QStringLiteral("%1, %2").arg(german ? QStringLiteral("German") : QStringLiteral("English"),
                                                                complete ? QStringLiteral("complete") : QStringLiteral("overview"));
            for (const auto& r : rows) {
                const QString shown = QString::fromUtf8(german ? r.German : r.English);
                EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1\\s+%2(\\s|$)")
                                                                 .arg(QRegularExpression::escape(shown),
                                                                      QString::fromUtf8(r.Unit)))))
                    << where.toStdString() << ": " << shown.toStdString() << "\n" << text.toStdString();
                // Never the value padded: a decimal separator and a zero behind the digits shown.
                EXPECT_FALSE(text.contains(QRegularExpression(
                    QStringLiteral("(^|\\s)%1[.,]0\\s").arg(QRegularExpression::escape(shown)))))
                    << where.toStdString() << ": " << shown.toStdString();
            }
            if (german && !complete)
                Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                      QStringLiteral("1"), printed,
                                                      ScreenshotFolder() + QStringLiteral("/print_own_digits_overview")});
        }
    QLocale::setDefault(saved);
    languages->SetLanguageNo(0);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(Window.get(), &change);
}

} // namespace
