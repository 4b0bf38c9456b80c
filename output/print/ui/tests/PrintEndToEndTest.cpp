// Printing from the control-valve window as the program starts it: the four commands that make a PDF, the
// options they keep, and the pages of the window that were never shown.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/edition/ui/FMainTez.h"
#include "app/edition/ui/ProgramShell.h"
#include "app/print/PrintExport.h"
#include "app/program/ProgramLibraries.h"
#include "app/start/ProgramStart.h"
#include "bench/ThreePoints.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "foundation/decl/Paths.h"
#include "foundation/gui/MapiControl.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "output/print/NormPrintOptions.h"
#include "output/print/ui/PrintAndExportUi.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct TProgram
{
    QTemporaryDir Settings;
    std::unique_ptr<TExePathScope> Exe;
    TScriptedUiService Ui;
    std::unique_ptr<TUiServiceScope> UiScope;
};
TProgram* gProgram = nullptr;

QString Poppler(const QString& tool, const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty()) return QString();
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfInfo(const QString& pdf, const QString& field)
{
    for (const QString& line : Poppler(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(field + u':')) return line.mid(field.size() + 1).trimmed();
    return QString();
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

class PrintEndToEnd : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        gProgram = new TProgram;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, gProgram->Settings.filePath("user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, gProgram->Settings.filePath("system"));
        gProgram->Exe = std::make_unique<TExePathScope>(QFileInfo(GetExeFileName()).absolutePath());
        gProgram->UiScope = std::make_unique<TUiServiceScope>(gProgram->Ui);
        FreeMainOptions();
        InitProgram();
        InitProgramUi(ProgramLibraries());
    }
    static void TearDownTestSuite()
    {
        DoneProgramUi();
        DoneProgram();
        delete gProgram;
        gProgram = nullptr;
    }
    void SetUp() override
    {
        if (DataModuleLanguages()) DataModuleLanguages()->SetLanguageNo(0);
        qputenv("PELMORA_AUTOMATION", "1");
        qputenv("PELMORA_PRINT_PDF", QFile::encodeName(Path(QStringLiteral("printer.pdf"))));
        Window = std::make_unique<TFormDevavuMainControlValves>();
        Window->FormCreate(nullptr);
        Window->resize(1280, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QTest::qWait(20);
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
    }
    TCustomSCM3ControlValves& Doc() { return *Window->GetMySCM(); }
    TCustomMCM3ControlValves& M() { return *Doc().GetMCMControlValves(); }
    QString Path(const QString& name) const { return FFiles.filePath(name); }
    std::size_t Boxes() const { return gProgram->Ui.MessageCalls().size(); }

    QTemporaryDir FFiles;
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
    Window->ActionExportPDF->trigger();
    const QString exported = Path(QStringLiteral("export.pdf"));
    ASSERT_TRUE(QFileInfo(exported).size() > 0);

    // Mail: the mail program keeps its attachment.
    Window->MapiControl().MailProgram = MailScript(FFiles.path());
    Window->ActionSendPDFFile->trigger();
    const QString mailed = Path(QStringLiteral("mailed.pdf"));
    ASSERT_TRUE(QFileInfo(mailed).size() > 0);

    // The options dialog that is not there yet is announced once; nothing else is said.
    std::vector<TScriptedUiService::Call> said = gProgram->Ui.MessageCalls();
    said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_LE(said.size(), 1u);
    for (const auto& call : said) EXPECT_NE(call.Message.DlgType, mtError) << call.Message.Msg.toStdString();

    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    const QString pages = PdfInfo(printed, QStringLiteral("Pages"));
    EXPECT_GE(pages.toInt(), 1);
    // Point 1's inlet pressure as the window shows it.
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
        // The program ends with the file it could not read, nothing printed.
        if (!c.Printed) EXPECT_TRUE(err.contains(QStringLiteral("read failed"))) << err.toStdString();
    }
    EXPECT_EQ(ReadAll(file), before);
}

} // namespace
