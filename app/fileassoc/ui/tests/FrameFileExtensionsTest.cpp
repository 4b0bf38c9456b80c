#include "app/fileassoc/ui/FrameFileExtensions.h"
#include "app/fileassoc/MimeAppsList.h"
#include "controls/ui/KelCheckListBox.h"
#include "foundation/ui/ScriptedUiService.h"
#include "testsupport/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Folders in a temporary tree; the desktop's tools are not run (the association tests of the model run
// them). Calls are counted so a test can see that reading ran none.
class TFolderEnvironment : public IFileAssocEnvironment
{
public:
    explicit TFolderEnvironment(const QString& root) : FRoot(root) {}
    QString DataHome() const override { return FRoot + S("/data"); }
    QString ConfigHome() const override { return FRoot + S("/config"); }
    QString ProgramPath() const override { return FRoot + S("/bin/pelmora"); }
    QString IconFolder() const override { return FRoot + S("/bin"); }
    TToolResult RunTool(const QString&, const QStringList&, QString&) override
    {
        ++ToolRuns;
        return trOk;
    }
    int ToolRuns = 0;

private:
    QString FRoot;
};

const TAssocKind cMcv{1, S("PelmoraValveSizer"), S("PelmoraValveSizer"), S("MCV")};
const TAssocKind cMre{2, S("Regression"), S("Regression"), S("MRE")};
const TAssocKind cMvm{3, S("TwoPhase"), S("Zweiphasen"), S("MVM")};

void WriteAll(const QString& file, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Kinds MCV (ours already), MRE (free) and MVM (a foreign program's).
class FrameFileExt : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        FEnv = std::make_unique<TFolderEnvironment>(FTemp.path());
        WriteAll(FEnv->ProgramPath(), "#!/bin/sh\n");
        WriteAll(FEnv->ConfigHome() + S("/mimeapps.list"),
                 "[Default Applications]\n" + AssocMimeType(cMcv.ModuleId).toUtf8() + "=devavu7.desktop\n" +
                     AssocMimeType(cMvm.ModuleId).toUtf8() + "=other.desktop\n");
    }
    std::unique_ptr<TFrameFileExtensions> MakePage()
    {
        const std::vector<TAssocKind> kinds{cMcv, cMre, cMvm};
        auto page = std::make_unique<TFrameFileExtensions>(
            std::make_unique<TFileAssociations>(*FEnv, [kinds] { return kinds; }));
        page->resize(460, 260);
        return page;
    }
    QPoint CheckBoxOf(TKelCheckListBox* list, int row) const
    {
        const QRect r = list->visualItemRect(list->item(row));
        return QPoint(r.left() + 10, r.center().y());
    }

    TScriptedUiService FUi;
    TUiServiceScope FUiScope{FUi};
    QTemporaryDir FTemp;
    std::unique_ptr<TFolderEnvironment> FEnv;
};

} // namespace

TEST_F(FrameFileExt, ShowsTheSortedEntriesTickedDisabledAndFree)
{
    const QByteArray before = ReadAll(FEnv->ConfigHome() + S("/mimeapps.list"));
    auto page = MakePage();
    TKelCheckListBox* list = page->CheckList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), S("PelmoraValveSizer (*.MCV)"));
    EXPECT_EQ(list->item(1)->text(), S("Regression (*.MRE)"));
    EXPECT_EQ(list->item(2)->text(), S("Zweiphasen (*.MVM)"));
    EXPECT_TRUE(list->Checked(0));
    EXPECT_FALSE(list->ItemEnabled(0)); // ours: only "Alle aufheben" frees it
    EXPECT_FALSE(list->Checked(1));
    EXPECT_TRUE(list->ItemEnabled(1));
    EXPECT_FALSE(list->Checked(2));
    EXPECT_TRUE(list->ItemEnabled(2));
    EXPECT_EQ(page->ButtonConnectAll()->text(), S("Alle verknuepfen"));
    EXPECT_EQ(page->ButtonConnectFree()->text(), S("Alle Freien verknuepfen"));
    EXPECT_EQ(page->ButtonDisconnectAll()->text(), S("Alle aufheben"));
    EXPECT_TRUE(page->ButtonConnectAll()->isEnabled());
    EXPECT_EQ(TFrameFileExtensions::Caption(), S("Dateierweiterungen"));
    // reading the page writes nothing and runs no tool
    EXPECT_EQ(ReadAll(FEnv->ConfigHome() + S("/mimeapps.list")), before);
    EXPECT_FALSE(QFileInfo::exists(FEnv->DataHome()));
    EXPECT_EQ(FEnv->ToolRuns, 0);

    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    EXPECT_FALSE(SaveScreenshot(*page, S("FrameFileExtensions_ticked_disabled_free")).isEmpty());
}

TEST_F(FrameFileExt, TicksGoToTheModelAndTheButtonsRunItsActions)
{
    auto page = MakePage();
    TKelCheckListBox* list = page->CheckList();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(list, 1));
    EXPECT_TRUE(list->Checked(1));
    EXPECT_TRUE(page->Model().Entry(1).Checked);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(list, 0));
    EXPECT_TRUE(list->Checked(0)); // disabled: the tick stays
    EXPECT_TRUE(page->Model().Entry(0).Checked);

    QTest::mouseClick(page->ButtonDisconnectAll(), Qt::LeftButton);
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(list->Checked(row)) << row;
        EXPECT_TRUE(list->ItemEnabled(row)) << row;
    }
    QTest::mouseClick(page->ButtonConnectFree(), Qt::LeftButton);
    EXPECT_TRUE(list->Checked(0));
    EXPECT_TRUE(list->Checked(1));
    EXPECT_FALSE(list->Checked(2)); // a foreign program's stays
    page->Standard();
    EXPECT_TRUE(list->Checked(2));

    ASSERT_TRUE(page->Write());
    const QByteArray apps = ReadAll(FEnv->ConfigHome() + S("/mimeapps.list"));
    for (const TAssocKind& k : {cMcv, cMre, cMvm})
        EXPECT_EQ(MimeAppsDefault(apps, AssocMimeType(k.ModuleId), nullptr), S("devavu7.desktop"))
            << k.Extension.toStdString();
    EXPECT_GT(FEnv->ToolRuns, 0);
}

TEST_F(FrameFileExt, WithoutWriteAccessEveryEntryAndActionIsDisabled)
{
    // the data folder lies below a regular file
    WriteAll(FTemp.path() + S("/blocker"), "x");
    class TBlocked : public TFolderEnvironment
    {
    public:
        using TFolderEnvironment::TFolderEnvironment;
        QString DataHome() const override
        {
            return TFolderEnvironment::DataHome().replace(S("/data"), S("/blocker/data"));
        }
    };
    FEnv = std::make_unique<TBlocked>(FTemp.path());
    auto page = MakePage();
    TKelCheckListBox* list = page->CheckList();
    for (int row = 0; row < list->count(); ++row) EXPECT_FALSE(list->ItemEnabled(row)) << row;
    EXPECT_FALSE(page->ButtonConnectAll()->isEnabled());
    EXPECT_FALSE(page->ButtonConnectFree()->isEnabled());
    EXPECT_FALSE(page->ButtonDisconnectAll()->isEnabled());
    EXPECT_FALSE(page->Write());
}

// The program's way: the user's folders and the registered document classes (none in this test
// program), read without writing anything.
TEST(FrameFileExtProgram, TheDefaultPageReadsTheRegisteredKinds)
{
    TScriptedUiService ui;
    TUiServiceScope scope(ui);
    QTemporaryDir temp;
    const QByteArray data = temp.path().toUtf8() + "/data";
    const QByteArray config = temp.path().toUtf8() + "/config";
    const bool hadData = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", data);
    qputenv("XDG_CONFIG_HOME", config);
    {
        TFrameFileExtensions page;
        EXPECT_EQ(page.CheckList()->count(), static_cast<int>(RegisteredDocumentKinds().size()));
        EXPECT_EQ(page.Model().Count(), page.CheckList()->count());
    }
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    hadData ? qputenv("XDG_DATA_HOME", oldData) : qunsetenv("XDG_DATA_HOME");
    hadConfig ? qputenv("XDG_CONFIG_HOME", oldConfig) : qunsetenv("XDG_CONFIG_HOME");
}
