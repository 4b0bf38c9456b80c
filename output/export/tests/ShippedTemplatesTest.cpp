// The shipped sample templates over a control-valve calculation made the program's way.
#include "foundation/language/KelDictionaryFile.h"
#include "output/export/AsciiExpTemplate.h"
#include "output/export/ExcelExpTemplate.h"
#include "output/export/ExportHandOver.h"
#include "output/export/FixedWorkbookPrint.h"
#include "testsupport/XlsxCheck.h"

#include <QJsonArray>
#include "foundation/text/BasicProc.h"
#include "foundation/text/StrFuncMarkup.h"
#include "foundation/units/CalcUnit.h"
#include "output/export/tests/ShippedTemplateFixture.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Runs the text, HTML and XML samples with the template class chosen by extension, and compares
// their output with the display texts and values of the live document rather than with fixed
// numbers.
TEST(ShippedTemplates, EachSampleShowsTheIdentifierAndKvAsTheDocumentDoes)
{
    // Declared first so that the program is started before the document is made and shut down
    // after it is destroyed.
    TShippedTemplateProgram program;
    // The angle brackets and the ampersand make escaping visible: the text sample has to keep
    // them, HTML and XML have to write entities.
    auto doc = CalculatedValveDocument(QStringLiteral("FV-4711 <Zulauf> & Co"));
    TMxFile* file = program.WriteIntoFile(*doc);
    ASSERT_NE(file, nullptr);
    const QString kv = doc->GetMCMControlValves()->kv->GetDisplayText();
    ASSERT_FALSE(kv.isEmpty());

    struct
    {
        const char* Name;
        const char* Identifier; // as the kind writes a value
        TEExpTempCalcCount Count;
        const char* Celsius; // the unit of degrees Celsius as the kind writes it
    } const samples[] = {
        {"Ventilbericht.txt", "FV-4711 <Zulauf> & Co", etccMultiPage, "\u00B0C"},
        {"Ventildatenblatt.html", "FV-4711 &lt;Zulauf&gt; &amp; Co", etccContinous,
         "<span class=\"Symbol\">&#176;</span>C"},
        {"Ventildaten.xml", "FV-4711 &lt;Zulauf&gt; &amp; Co", etccMulti, "&#176;C"},
    };
    for (const auto& s : samples) {
        const QString path = ShippedTemplate(s.Name);
        const TExportTemplateClass* cls = TempClassOfExt(QFileInfo(path).suffix());
        // An unknown extension gives no class, and the pointer is used on the next line.
        ASSERT_NE(cls, nullptr) << s.Name;
        std::unique_ptr<TExportTemplate> t = cls->Create();
        t->SetFileName(path);
        EXPECT_EQ(t->CalcCount(), s.Count) << s.Name;
        EXPECT_FALSE(t->WantAllModules());
        t->SetCalculationMode(etcmSelection);
        // The same file goes in twice, so whichever way a sample repeats itself, its values have
        // to appear at least twice.
        t->AddCalculation(file);
        t->AddCalculation(file);
        t->Process();
        EXPECT_EQ(t->LastException(), QString()) << s.Name;
        // The cast is unchecked and holds because the three samples are of text-based kinds. A
        // workbook sample does not belong in this table.
        const QString result = static_cast<TAsciiExpTemplate&>(*t).ResultText();
        EXPECT_GE(result.count(QString::fromUtf8(s.Identifier)), 2) << s.Name << "\n" << result.toStdString();
        // The data document carries the numbers as numbers, the reports as the window shows them.
        const bool data = QByteArray(s.Name).endsWith(".xml");
        // For the data document the stored value is converted into the unit shown and written with
        // up to 15 significant digits. QString::number uses a decimal point in any locale, so the
        // expectation does not depend on the machine's language.
        const auto shown = [data](const TCalcParameter& p) {
            return data ? QString::number(double(GetUnitValue(p.GetCalcUnitNo(), p.GetCalcQuantity(), p.GetValue())), 'g', 15)
                        : p.GetDisplayText();
        };
        EXPECT_GE(result.count(shown(*doc->GetMCMControlValves()->kv)), 2) << s.Name;
        // The structure's parameters are listed: point 1's pressure among them.
        EXPECT_TRUE(result.contains(shown(*doc->GetMCMControlValves()->P1))) << s.Name;
        // Caption markup is rendered: point 1's temperature in degrees Celsius, no token or exponent mark left.
        EXPECT_TRUE(result.contains(QString::fromUtf8(s.Celsius))) << s.Name << "\n" << result.toStdString();
        // The second form covers a token that was escaped instead of rendered, as it would appear
        // in HTML or XML.
        EXPECT_FALSE(result.contains(QLatin1String("deg>")) || result.contains(QLatin1String("deg&gt;")) ||
                     result.contains(u'^'))
            << s.Name << "\n" << result.toStdString();
        if (QByteArray(s.Name).endsWith(".xml")) {
            QXmlStreamReader reader(result);
            int valves = 0;
            // Malformed XML also ends this loop, since the reader is at its end after an error;
            // the check of hasError below tells the two apart.
            while (!reader.atEnd())
                if (reader.readNext() == QXmlStreamReader::StartElement &&
                    reader.name() == QLatin1String("Stellventil")) {
                    ++valves;
                    // The reader resolves entities, so the attribute is compared with the
                    // identifier in its plain form.
                    EXPECT_EQ(reader.attributes().value(QLatin1String("Kennung")),
                              QLatin1String("FV-4711 <Zulauf> & Co"));
                }
            EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
            EXPECT_EQ(valves, 2);
        }
    }
}

} // namespace

namespace {

TEST(ShippedTemplates, TheWorkbookSampleFillsOneSheetPerCalculation)
{
    TShippedTemplateProgram program;
    auto doc = CalculatedValveDocument(QStringLiteral("FV-4711"));
    TMxFile* file = program.WriteIntoFile(*doc);
    ASSERT_NE(file, nullptr);
    const Extended kv = doc->GetMCMControlValves()->kv->GetValue();
    // Without a calculated Kv the comparisons below would have nothing to check.
    ASSERT_FALSE(IsNA(kv));

    TExcelExpTemplate t;
    t.SetFileName(ShippedTemplate("Ventiltabelle.xlsx"));
    EXPECT_EQ(t.CalcCount(), etccMultiPage);
    EXPECT_TRUE(t.UseInternalGUI());
    // The template fills workbooks that belong to the test, so the result can be examined after
    // Process without saving it first.
    TWorkbook temp, result;
    t.SetTempSSB(&temp);
    t.SetResSSB(&result);
    t.SetCalculationMode(etcmSelection);
    // One file selected three times has to give three sheets. Sheet names must differ within a
    // workbook, which is why the check below compares just the beginning of each.
    for (int i = 0; i < 3; ++i) t.AddCalculation(file);
    t.Process();
    ASSERT_EQ(t.LastException(), QString());
    ASSERT_EQ(result.Sheets.size(), 3u);
    for (const TWorkSheet& s : result.Sheets) {
        EXPECT_TRUE(s.Name.startsWith(QLatin1String("FV-4711"))) << s.Name.toStdString();
        // Row and column count from zero: (1, 1) is B2 and (2, 1) is B3, the cell looked up again
        // in the saved file below.
        ASSERT_NE(s.Cell(1, 1), nullptr);
        EXPECT_EQ(s.Cell(1, 1)->Text, "FV-4711");
        ASSERT_NE(s.Cell(2, 1), nullptr);
        EXPECT_EQ(s.Cell(2, 1)->Kind, TCellKind::Number);
        // The stored Kv in the unit shown, to the digits a double holds.
        EXPECT_NEAR(s.Cell(2, 1)->Number, static_cast<double>(GetUnitValue(doc->GetMCMControlValves()->kv->GetCalcUnitNo(),
                                                                          qKvCv, kv)),
                    1e-9 * std::fabs(static_cast<double>(kv)) + 1e-12);
        // The pages' parameters are listed as numbers: point 1's pressure among them, in the unit shown and
        // with the digits shown.
        const TCalcParameter& p1 = *doc->GetMCMControlValves()->P1;
        const double p1Shown = double(GetUnitValue(p1.GetCalcUnitNo(), p1.GetCalcQuantity(), p1.GetValue()));
        // The expected cell format is derived from the display text and the separators in force. A
        // text such as 10.235 with a decimal point gives 0.000, as the rows of the last test show.
        const QString p1Format = TExcelExpTemplate::ShownNumberFormat(
            p1.GetDisplayText(), LocaleNumberFormat().DecimalSeparator, LocaleNumberFormat().ThousandSeparator,
            MainOptions().ExpStep());
        ASSERT_FALSE(p1Format.isEmpty()) << p1.GetDisplayText().toStdString();
        int p1Cells = 0;
        for (const auto& [key, cell] : s.Cells) {
            // The pressure is searched for by value, so the sample's list may move to other rows
            // without breaking the test.
            if (cell.Kind == TCellKind::Number && std::fabs(cell.Number - p1Shown) <= 1e-9 * std::fabs(p1Shown)) {
                ++p1Cells;
                EXPECT_EQ(result.CellStyles.at(std::size_t(cell.Style)).NumberFormat, p1Format);
            }
            // No display text of a number is left as text, and no caption markup.
            if (cell.Kind == TCellKind::Text) {
                // A cell with this text would mean that the number was written as a string, with
                // which a sheet cannot calculate.
                EXPECT_NE(cell.Text, p1.GetDisplayText());
                EXPECT_FALSE(cell.Text.contains(u'^') || cell.Text.contains(QLatin1String("<deg>")))
                    << cell.Text.toStdString();
            }
        }
        EXPECT_GE(p1Cells, 1);
    }

    // Saved, openpyxl reads the values as numbers with the formats shown.
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("Ventiltabelle.xlsx"));
    QString error;
    ASSERT_TRUE(result.SaveToFile(saved, error)) << error.toStdString();
    // The error is checked only after the indexing. That works because Qt's JSON values give
    // undefined or empty results for missing parts.
    const QJsonObject sheet = XlsxDump(saved, error)[QStringLiteral("sheets")][0].toObject();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
    // Each dumped cell is an array with its type first, "n" for a number, and its content second.
    EXPECT_EQ(cells[QStringLiteral("B3")].toArray()[0].toString(), "n");
    int numbers = 0;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.value().toArray()[0].toString() == QLatin1String("n")) ++numbers;
    EXPECT_GT(numbers, 10);
    EXPECT_GT(sheet[QStringLiteral("formats")].toObject().size(), 10);
}

} // namespace

namespace {

// A window with a single calculation, which is both the current one and the only open one.
class TCurrentForm : public IExportForm
{
public:
    explicit TCurrentForm(const QUuid& guid) : FGuid(guid) {}
    QUuid CurrentCalculationGUID() const override { return FGuid; }
    QList<QUuid> OpenCalculationGUIDs() const override { return {FGuid}; }
    Byte DocumentKind() const override { return 0; }

private:
    QUuid FGuid;
};

TEST(ShippedTemplates, TheSpecialPrintHandsOverOneProtectedSheetAndLeavesNoTemporaryFile)
{
    TShippedTemplateProgram program;
    auto doc = CalculatedValveDocument(QStringLiteral("FV-4711/2"));
    ASSERT_NE(program.WriteIntoFile(*doc), nullptr);
    ASSERT_TRUE(SpecialPrintAvailable());
    // A fixed version number keeps the outcome independent of whether Excel is installed on the
    // machine.
    const TExcelVersionProbe oldProbe = SetExcelVersionProbe([] { return 12; });
    QStringList opened;
    // Records the file and reports success, so nothing is launched. The list has to outlive the
    // handler, which is replaced again right after the run.
    const TOpenDocumentHandler oldOpen = SetOpenDocumentHandler([&](const QString& file, const QString&) {
        opened << file;
        return true;
    });
    const QStringList tempFilter{QStringLiteral("pelmora-specialprint-*")};
    // Folders left over from elsewhere are in this list too, so comparing before and after counts
    // only what this run leaves behind.
    const QStringList tempBefore = QDir::temp().entryList(tempFilter, QDir::AllEntries | QDir::NoDotAndDotDot);
    TCurrentForm form(doc->GUID());
    const QString handed = RunSpecialPrint(&form);
    // Both replacements are undone before the first fatal check. A test that left early would
    // otherwise keep a handler pointing at a dead local.
    SetExcelVersionProbe(oldProbe);
    SetOpenDocumentHandler(oldOpen);

    // Exactly one file was opened, and it is the one whose path was returned.
    ASSERT_EQ(opened, QStringList{handed});
    QString error;
    const QJsonObject dump = XlsxDump(handed, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QJsonArray sheets = dump[QStringLiteral("sheets")].toArray();
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject sheet = sheets[0].toObject();
    // Excel does not allow a slash in a sheet name, so it becomes an underscore here, while cell
    // B4 keeps the identifier as entered.
    EXPECT_EQ(sheet[QStringLiteral("name")].toString(), "FV-4711_2");
    EXPECT_TRUE(sheet[QStringLiteral("protected")].toBool());
    EXPECT_EQ(sheet[QStringLiteral("cells")][QStringLiteral("B4")][1].toString(), "FV-4711/2");
    // The template's temporary folder is gone.
    EXPECT_EQ(QDir::temp().entryList(tempFilter, QDir::AllEntries | QDir::NoDotAndDotDot), tempBefore);
}

// The English program's special print writes the English fixed texts beside the same values.
TEST(ShippedTemplates, TheEnglishSpecialPrintWritesEnglish)
{
    TShippedTemplateProgram program;
    auto doc = CalculatedValveDocument(QStringLiteral("FV-4711/2"));
    ASSERT_NE(program.WriteIntoFile(*doc), nullptr);
    tKelDictionary* dictionary = GlobalKelDictionary();
    ASSERT_NE(dictionary, nullptr);
    // The dictionary is global, so the language is remembered here and restored before the checks,
    // some of which can end the test early.
    const int language = dictionary->Language();
    // The dictionary's columns: the key, German, English.
    dictionary->SetLanguage(2);
    const TExcelVersionProbe oldProbe = SetExcelVersionProbe([] { return 12; });
    const TOpenDocumentHandler oldOpen = SetOpenDocumentHandler([](const QString&, const QString&) { return true; });
    TCurrentForm form(doc->GUID());
    // The values come from the same kind of document as in the test above; only the fixed texts
    // have to change with the language.
    const QString handed = RunSpecialPrint(&form);
    SetExcelVersionProbe(oldProbe);
    SetOpenDocumentHandler(oldOpen);
    dictionary->SetLanguage(language);
    QString error;
    const QJsonObject dump = XlsxDump(handed, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QJsonObject cells = dump[QStringLiteral("sheets")].toArray()[0].toObject()[QStringLiteral("cells")].toObject();
    const struct
    {
        const char* Cell;
        const char* Text;
    } expected[] = {{"A1", "DEVAVU control valve FV-4711/2"}, {"A2", "File"}, {"A4", "Identifier"},
                    {"B4", "FV-4711/2"}, {"A5", "Kv (point 1)"}, {"A6", "Inlet pressure (point 1)"}};
    for (const auto& e : expected)
        EXPECT_EQ(cells[QLatin1String(e.Cell)][1].toString(), QString::fromUtf8(e.Text)) << e.Cell;
}

TEST(ShippedTemplates, TheSpecialPrintNamesTheFileItCouldNotMake)
{
    // Takes the place of the user interface for this scope, so that a message is recorded instead
    // of shown and waiting for a click.
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    EXPECT_FALSE(SpecialPrintAvailable(QStringLiteral(":/FIXEXPORT"), QStringLiteral(":/missing")));
    // An empty path is how the caller learns that nothing was handed over.
    EXPECT_TRUE(RunSpecialPrint(nullptr, QStringLiteral(":/FIXEXPORT"), QStringLiteral(":/missing")).isEmpty());
    // Exactly one message, checked before it is indexed.
    ASSERT_EQ(ui.MessageCalls().size(), 1u);
    // Only the end is compared, because the folder in front of the file name is not part of the
    // expectation.
    EXPECT_TRUE(ui.MessageCalls()[0].Message.Msg.endsWith(QLatin1String("DEVAVU.xlsx.mxe\" konnte nicht erstellt werden.")))
        << ui.MessageCalls()[0].Message.Msg.toStdString();
}

} // namespace

namespace {

// Values entered so that a rounding to four digits padded with a zero would show: each sample writes the
// value with the digits of its own that the window shows (five significant), the data document as a plain
// decimal number a program reads, the same in both languages.
TEST(ShippedTemplates, EachSampleWritesOnlyTheValuesOwnDigits)
{
    TShippedTemplateProgram program;
    auto doc = CalculatedValveDocument(QStringLiteral("FV 7"));
    TCustomMCM3ControlValves& m = *doc->GetMCMControlValves();
    EnterExportValue(m.Qm, 41695.39L);
    EnterExportValue(m.P1, 10.23456L);
    EnterExportValue(m.T1, 89.87654L);
    // The new inputs change the results, so the document is calculated again before it is written.
    m.Calculate();
    const struct
    {
        TCalcParameter* Item;
        Extended Entered;
        const char* Unit;
        const char* English; // five significant digits; four and a padded zero gave 41,700.0 and 10.23 ...
        const char* German;
        // Format codes use the comma for groups and the point for decimals whatever the language,
        // so one column serves both passes.
        const char* Format;  // of the workbook's cell
    } rows[] = {
        {m.Qm, 41695.39L, "kg/h", "41,695", "41.695", "#,##0"},
        {m.P1, 10.23456L, "bar(a)", "10.235", "10,235", "0.000"},
        {m.T1, 89.87654L, "\u00B0C", "89.877", "89,877", "0.000"},
    };
    // A default-constructed QLocale is a copy of the current default, which the end of the test
    // puts back.
    const QLocale saved;
    QString xmlBefore;
    // English runs first; the German pass then compares its data document with the English one.
    for (const bool german : {false, true}) {
        QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany)
                                   : QLocale(QLocale::English, QLocale::UnitedStates));
        // Written anew in each pass, so that the display texts held in the file follow the
        // language just set.
        TMxFile* file = program.WriteIntoFile(*doc);
        ASSERT_NE(file, nullptr);
        // Uses a new template for each run, so no state carries over between samples or languages.
        // The cast holds for the three text-based samples it is called with.
        const auto run = [&](const char* name) {
            std::unique_ptr<TExportTemplate> t = TempClassOfExt(QFileInfo(ShippedTemplate(name)).suffix())->Create();
            t->SetFileName(ShippedTemplate(name));
            t->SetCalculationMode(etcmSelection);
            t->AddCalculation(file);
            t->Process();
            EXPECT_EQ(t->LastException(), QString()) << name;
            return static_cast<TAsciiExpTemplate&>(*t).ResultText();
        };
        const QString text = run("Ventilbericht.txt");
        const QString html = run("Ventildatenblatt.html");
        const QString xml = run("Ventildaten.xml");
        TExcelExpTemplate sheet;
        sheet.SetFileName(ShippedTemplate("Ventiltabelle.xlsx"));
        TWorkbook temp, book;
        sheet.SetTempSSB(&temp);
        sheet.SetResSSB(&book);
        sheet.SetCalculationMode(etcmSelection);
        sheet.AddCalculation(file);
        sheet.Process();
        ASSERT_EQ(book.Sheets.size(), 1u);
        for (const auto& r : rows) {
            const QString shown = QString::fromUtf8(german ? r.German : r.English);
            const QString where = r.Item->GetName() + (german ? QStringLiteral(" de") : QStringLiteral(" en"));
            EXPECT_EQ(MarkupAsUnicode(r.Item->GetUnitName()), QString::fromUtf8(r.Unit)) << where.toStdString();
            // The blank in front and the line end behind pin the whole entry, so extra digits
            // would not match. Both parts are escaped because a point and the parentheses of
            // bar(a) have a meaning in a pattern.
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(" %1 %2\\n")
                                                             .arg(QRegularExpression::escape(shown),
                                                                  QRegularExpression::escape(QString::fromUtf8(r.Unit))))))
                << where.toStdString() << "\n" << text.toStdString();
            // The full cell is compared, so neither a unit nor a padded zero can follow the
            // number.
            EXPECT_TRUE(html.contains(QStringLiteral("<td class=\"Wert\">%1</td>").arg(shown))) << where.toStdString();
            // The data document: the number, read back, is the value to the digits shown.
            const QRegularExpressionMatch value =
                QRegularExpression(QStringLiteral("<Wert Name=\"%1\"[^>]*>([^<]*)</Wert>").arg(r.Item->GetName()))
                    .match(xml);
            ASSERT_TRUE(value.hasMatch()) << where.toStdString() << "\n" << xml.toStdString();
            bool ok = false;
            const double read = value.captured(1).toDouble(&ok);
            EXPECT_TRUE(ok) << value.captured(1).toStdString();
            // The tolerance is half a unit of the fifth significant digit at worst. For 10.23456
            // it is about 0.0005: 10.235 is 0.00044 away and passes, 10.23 is 0.0046 away and
            // fails.
            EXPECT_NEAR(read, double(r.Entered), 5e-5 * double(r.Entered)) << where.toStdString();
            // The workbook's cell: the number with at least the digits shown.
            int cells = 0;
            for (const auto& [key, cell] : book.Sheets[0].Cells)
                if (cell.Kind == TCellKind::Number && std::fabs(cell.Number - double(r.Entered)) < 1e-9 * double(r.Entered)) {
                    ++cells;
                    EXPECT_EQ(book.CellStyles.at(std::size_t(cell.Style)).NumberFormat, QLatin1String(r.Format))
                        << where.toStdString();
                }
            EXPECT_GE(cells, 1) << where.toStdString();
        }
        // No display text in the data document: the same numbers in both languages.
        if (german) {
            const QStringList now = xml.split(u'\n'), before = xmlBefore.split(u'\n');
            EXPECT_EQ(now.size(), before.size());
            // Comparing line by line makes a failure show the line that differs. The smaller count
            // keeps the index within both lists if their lengths differ.
            for (int i = 0; i < std::min(now.size(), before.size()); ++i)
                EXPECT_EQ(now[i].toStdString(), before[i].toStdString());
        }
        // Kept for the next pass, where this is the English text.
        xmlBefore = xml;
    }
    // The default locale is process-wide and would otherwise stay German for the tests that
    // follow.
    QLocale::setDefault(saved);
}

} // namespace
