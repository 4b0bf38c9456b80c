#include "LanguageFiles.h"

#include "foundation/decl/MxClasses.h"
#include "foundation/language/KelDictionaryFile.h"
#include "foundation/language/UFormHelpContext.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// A small window-class tree: TFormBase <- TFormCalc <- TFormValve.
class TFormBase : public TObject
{
    MX_DECLARE_CLASS()
};
class TFormCalc : public TFormBase
{
    MX_DECLARE_CLASS()
};
class TFormValve : public TFormCalc
{
    MX_DECLARE_CLASS()
};
MX_DEFINE_CLASS(TFormBase, "TFormBase", TObject)
MX_DEFINE_CLASS(TFormCalc, "TFormCalc", TFormBase)
MX_DEFINE_CLASS(TFormValve, "TFormValve", TFormCalc)

class FormHelpContextTest : public testing::Test
{
protected:
    FormHelpContextTest() : FScope(FUi), FContexts(FDir.path()) {}
    void Write(const char* name, const QByteArray& content) const
    {
        WriteTestFile(FDir.path(), S(name), content);
    }

    QTemporaryDir FDir;
    TScriptedUiService FUi;
    TUiServiceScope FScope;
    THelpContexts FContexts;
};

TEST_F(FormHelpContextTest, ClassesWithoutALineTakeTheirNearestListedAncestor)
{
    Write("formcontext.de", "TFormBase\t100\ntformcalc\t200\nQObject\t7\n");
    EXPECT_EQ(FContexts.HelpContextOfForm(TFormValve::StaticClassInfo()), 200) << "names ignore case";
    EXPECT_EQ(FContexts.HelpContextOfForm(TFormCalc::StaticClassInfo()), 200);
    EXPECT_EQ(FContexts.HelpContextOfForm(TFormBase::StaticClassInfo()), 100);
    EXPECT_EQ(FContexts.HelpContextOfForm(TObject::StaticClassInfo()), 0);
    EXPECT_EQ(FContexts.HelpContextOfForm(QTimer::staticMetaObject), 7);
    QTimer timer;
    EXPECT_EQ(FContexts.HelpContextOfForm(timer), 7);
}

TEST_F(FormHelpContextTest, MissingFileGivesZeroForEveryWindow)
{
    EXPECT_EQ(FContexts.HelpContextOfForm(TFormValve::StaticClassInfo()), 0);
    EXPECT_EQ(FContexts.HelpContexts().Count(), 0);
    EXPECT_TRUE(FUi.MessageCalls().empty());
}

TEST_F(FormHelpContextTest, BadLinesAreReportedOnceAndTheRestServes)
{
    Write("formcontext.de", "TFormBase\t100\nTFormCalc 200\nTFormValve\tzwei\n\nQObject\t7\n");
    EXPECT_EQ(FContexts.HelpContextOfForm(TFormValve::StaticClassInfo()), 100);
    EXPECT_EQ(FContexts.HelpContextOfForm(QTimer::staticMetaObject), 7);
    const auto calls = FUi.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].Message.Msg.endsWith(S(": 2, 3"))) << calls[0].Message.Msg.toStdString();
}

TEST_F(FormHelpContextTest, ManyBadLinesGiveACountAndTheFirstFew)
{
    QByteArray text = "TFormBase\t100\n";
    for (int i = 0; i < 5000; ++i) text += "not a line\n";
    Write("formcontext.de", text);
    EXPECT_EQ(FContexts.HelpContextOfForm(TFormValve::StaticClassInfo()), 100);
    const auto calls = FUi.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    const QString& msg = calls[0].Message.Msg;
    EXPECT_TRUE(msg.endsWith(S(": 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, ... (5000 Zeilen)")))
        << msg.toStdString();
}

TEST_F(FormHelpContextTest, AFileBeyondItsLimitIsToldAndNotRead)
{
    Write("formcontext.de", "TFormBase\t100\n");
    QFile file(QDir(FDir.path()).filePath(S("formcontext.de")));
    ASSERT_TRUE(file.resize(qint64(200) << 20)); // sparse: 200 MB of zeros behind the line
    EXPECT_EQ(FContexts.HelpContextOfForm(TFormValve::StaticClassInfo()), 0);
    const auto calls = FUi.MessageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].Message.Msg.endsWith(S("formcontext.de ist groesser als 1024 kB und wird nicht gelesen.")))
        << calls[0].Message.Msg.toStdString();
}

TEST_F(FormHelpContextTest, EachLanguageNamesItsOwnFileAndTheFirstStaysCached)
{
    Write("formcontext.de", "TFormBase\t100\n");
    Write("formcontext.en", "TFormBase\t900\n");
    const QString dictPath = WriteTestFile(FDir.path(), S("test.mld"),
                                           "Original|de_DE\tEnglish|en_GB\nformcontext.de\tformcontext.en\n");
    tKelDictionary dict;
    dict.SetFileName(dictPath);
    dict.Open();
    IKelDictionary* previous = KelDictionary();
    SetKelDictionary(&dict);

    EXPECT_EQ(FContexts.HelpContextOfForm(TFormCalc::StaticClassInfo()), 100);
    dict.SetLanguage(1);
    EXPECT_EQ(FContexts.HelpContextOfForm(TFormCalc::StaticClassInfo()), 900);
    QFile::remove(FDir.filePath(S("formcontext.de")));
    dict.SetLanguage(0);
    EXPECT_EQ(FContexts.HelpContextOfForm(TFormCalc::StaticClassInfo()), 100) << "read once and kept";
    SetKelDictionary(previous);
}

} // namespace
