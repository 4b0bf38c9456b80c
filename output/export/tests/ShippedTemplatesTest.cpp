// The shipped sample templates over a control-valve calculation made the program's way.
#include "output/export/AsciiExpTemplate.h"
#include "output/export/tests/ShippedTemplateFixture.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

TEST(ShippedTemplates, EachSampleShowsTheIdentifierAndKvAsTheDocumentDoes)
{
    TShippedTemplateProgram program;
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
    } const samples[] = {
        {"Ventilbericht.txt", "FV-4711 <Zulauf> & Co", etccMultiPage},
        {"Ventildatenblatt.html", "FV-4711 &lt;Zulauf&gt; &amp; Co", etccContinous},
        {"Ventildaten.xml", "FV-4711 &lt;Zulauf&gt; &amp; Co", etccMulti},
    };
    for (const auto& s : samples) {
        const QString path = ShippedTemplate(s.Name);
        const TExportTemplateClass* cls = TempClassOfExt(QFileInfo(path).suffix());
        ASSERT_NE(cls, nullptr) << s.Name;
        std::unique_ptr<TExportTemplate> t = cls->Create();
        t->SetFileName(path);
        EXPECT_EQ(t->CalcCount(), s.Count) << s.Name;
        EXPECT_FALSE(t->WantAllModules());
        t->SetCalculationMode(etcmSelection);
        t->AddCalculation(file);
        t->AddCalculation(file);
        t->Process();
        EXPECT_EQ(t->LastException(), QString()) << s.Name;
        const QString result = static_cast<TAsciiExpTemplate&>(*t).ResultText();
        EXPECT_GE(result.count(QString::fromUtf8(s.Identifier)), 2) << s.Name << "\n" << result.toStdString();
        EXPECT_GE(result.count(kv), 2) << s.Name;
        // The structure's parameters are listed: point 1's pressure among them.
        EXPECT_TRUE(result.contains(doc->GetMCMControlValves()->P1->GetDisplayText())) << s.Name;
        if (QByteArray(s.Name).endsWith(".xml")) {
            QXmlStreamReader reader(result);
            int valves = 0;
            while (!reader.atEnd())
                if (reader.readNext() == QXmlStreamReader::StartElement &&
                    reader.name() == QLatin1String("Stellventil")) {
                    ++valves;
                    EXPECT_EQ(reader.attributes().value(QLatin1String("Kennung")),
                              QLatin1String("FV-4711 <Zulauf> & Co"));
                }
            EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
            EXPECT_EQ(valves, 2);
        }
    }
}

} // namespace
