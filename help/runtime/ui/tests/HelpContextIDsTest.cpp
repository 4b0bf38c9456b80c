// The context-id lists of a help project in a temporary program folder: where they are read from, when
// they are written, and the changes the help authoring makes.

#include "help/runtime/ui/HelpContextIDs.h"
#include "help/runtime/ui/FormSelectOne.h"
#include "help/runtime/ui/HlpInfos.h"

#include "controls/ui/KelCheckListBox.h"
#include "foundation/decl/Paths.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/ScriptedUiService.h"
#include "help/runtime/HlpFiles.h"
#include "testsupport/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class HelpContextIDs : public testing::Test
{
protected:
    HelpContextIDs() : FUi(FScript), FProgram(FFolder.path())
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FSettings.filePath(QStringLiteral("system")));
        // The user's data folder, where backups go, is the test's own.
        qputenv("XDG_DATA_HOME", FSettings.filePath(QStringLiteral("data")).toLocal8Bit());
        ResetHelpSession();
        FWindow.setObjectName(QStringLiteral("FormFields"));
        FField = new QLineEdit(&FWindow);
        FField->setObjectName(QStringLiteral("EditP1"));
        FOther = new QLineEdit(&FWindow);
        FOther->setObjectName(QStringLiteral("EditP2"));
    }
    ~HelpContextIDs() override
    {
        ResetHelpSession();
        qunsetenv("XDG_DATA_HOME");
    }

    static void AllowEditing(bool allowed) { RegWriteInt(QStringLiteral("Help"), QStringLiteral("CanEdit"), allowed); }
    QString Path(const QString& name) const { return FFolder.path() + u'/' + name; }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    bool Exists(const QString& name) const { return QFileInfo::exists(Path(name)); }
    int Backups() const
    {
        QDir dir(HelpUserDataDir() + QStringLiteral("Hilfe-Backups"));
        int n = 0;
        for (const QString& session : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            n += QDir(dir.filePath(session)).entryList(QDir::Files).size();
        return n;
    }

    QTemporaryDir FFolder;
    QTemporaryDir FSettings;
    TScriptedUiService FScript;
    TUiServiceScope FUi;
    TExePathScope FProgram;
    QWidget FWindow;
    QLineEdit* FField = nullptr;
    QLineEdit* FOther = nullptr;
};

const QByteArray cCommon = "QWidget.EditP1\t1200\t-1\t\t-1\r\n";

TEST_F(HelpContextIDs, WithoutItsOwnFileAListReadsTheCommonOneAndWritesItselfOnlyWhereEditingIsAllowed)
{
    Write(QStringLiteral("devavu.ccx"), cCommon);
    {
        THelpContextIDs list(QStringLiteral("Proj"), QString());
        EXPECT_EQ(list.HlpIndexOf(FField, -1, QString(), -1), 1200);
    }
    EXPECT_FALSE(Exists(QStringLiteral("devavu_Proj.ccx")));

    AllowEditing(true);
    {
        THelpContextIDs list(QStringLiteral("Proj"), QString());
        EXPECT_EQ(list.ccxFileName(), Path(QStringLiteral("devavu_Proj.ccx")));
    }
    EXPECT_EQ(Read(QStringLiteral("devavu_Proj.ccx")), cCommon);
    EXPECT_EQ(Read(QStringLiteral("devavu.ccx")), cCommon);
    EXPECT_TRUE(FScript.MessageCalls().empty());
}

// A list that is some other file is told once, naming it, and serves as an empty list; the file stays.
TEST_F(HelpContextIDs, AListThatIsNoneIsToldOnceAndServesAsEmpty)
{
    const QByteArray other("\x89PNG\r\n\x1a\n\0\0\0\rIHDR no list\there", 30);
    Write(QStringLiteral("devavu_Proj.ccx"), other);
    for (int start = 0; start < 2; ++start) {
        THelpContextIDs list(QStringLiteral("Proj"), QString());
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.HlpIndexOf(FField, -1, QString(), -1), 0);
    }
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.contains(QStringLiteral("devavu_Proj.ccx")));
    EXPECT_EQ(Read(QStringLiteral("devavu_Proj.ccx")), other);
}

TEST_F(HelpContextIDs, ADesignListStartsFromTheActiveListAndHasItsOwnFile)
{
    AllowEditing(true);
    Write(QStringLiteral("devavu_Proj.ccx"), cCommon);
    DsgHelpContextIDs(QStringLiteral("Proj")).ControlToList(FOther, 1300, -1, QString(), -1);
    EXPECT_EQ(DsgHelpContextIDs(QStringLiteral("proj")).Count(), 2);
    EXPECT_EQ(ActHelpContextIDs(QStringLiteral("Proj")).Count(), 1);
    FreeHelpContextLists();
    EXPECT_EQ(Read(QStringLiteral("devavu_Proj_Design.ccx")),
              cCommon + QByteArray("QWidget.EditP2\t1300\t-1\t\t-1\r\n"));
    EXPECT_EQ(Read(QStringLiteral("devavu_Proj.ccx")), cCommon);
}

TEST_F(HelpContextIDs, AnUnchangedListWritesNothingAndBacksNothingUp)
{
    AllowEditing(true);
    // Unsorted on disk, but the same entries.
    Write(QStringLiteral("devavu_Proj.ccx"), "QWidget.EditP2\t5\t-1\t\t-1\r\nQWidget.EditP1\t4\t-1\t\t-1\r\n");
    const QDateTime before = QFileInfo(Path(QStringLiteral("devavu_Proj.ccx"))).lastModified();
    {
        THelpContextIDs list(QStringLiteral("Proj"), QString());
        EXPECT_FALSE(list.SaveToFile());
        list.ControlToList(FField, 4, -1, QString(), -1);
    }
    EXPECT_EQ(QFileInfo(Path(QStringLiteral("devavu_Proj.ccx"))).lastModified(), before);
    EXPECT_EQ(Backups(), 0);
    {
        THelpContextIDs list(QStringLiteral("Proj"), QString());
        list.ControlToList(FField, 6, -1, QString(), -1);
        EXPECT_TRUE(list.SaveToFile());
    }
    EXPECT_EQ(Read(QStringLiteral("devavu_Proj.ccx")),
              QByteArray("QWidget.EditP1\t6\t-1\t\t-1\r\nQWidget.EditP2\t5\t-1\t\t-1\r\n"));
    EXPECT_EQ(Backups(), 1);
}

TEST_F(HelpContextIDs, AFailedSaveIsReportedOnceAndLeavesTheOldFile)
{
    AllowEditing(true);
    Write(QStringLiteral("devavu_Proj.ccx"), cCommon);
    const bool superuser = geteuid() == 0;
    {
        THelpContextIDs list(QStringLiteral("Proj"), QString());
        list.ControlToList(FField, 1201, -1, QString(), -1);
        // The superuser writes into read-only folders: a folder that is not there fails for everyone.
        const QString target = superuser ? Path(QStringLiteral("gone/devavu_Proj.ccx")) : QString();
        if (!superuser) { ASSERT_EQ(chmod(QFile::encodeName(FFolder.path()).constData(), 0555), 0); }
        EXPECT_FALSE(list.SaveToFile(target));
        EXPECT_FALSE(list.SaveToFile(target));
        if (!superuser) chmod(QFile::encodeName(FFolder.path()).constData(), 0755);
        list.ControlToList(FField, 1200, -1, QString(), -1); // unchanged again: nothing to save at the end
    }
    EXPECT_EQ(Read(QStringLiteral("devavu_Proj.ccx")), cCommon);
    ASSERT_EQ(FScript.MessageCalls().size(), 1u);
    EXPECT_TRUE(FScript.MessageCalls()[0].Message.Msg.startsWith(QStringLiteral("Die Kontext-ID-Liste ")));
    EXPECT_EQ(FScript.MessageCalls()[0].Message.DlgType, mtError);
}

TEST_F(HelpContextIDs, IdZeroKeepsADependentEntryAndRemovesAPlainOne)
{
    THelpContextIDs list(QStringLiteral("Proj"), QString());
    list.ControlToList(FField, 10, -1, QString(), -1);
    list.ControlToList(FField, 11, -1, QStringLiteral("Phase"), 1);
    list.ControlToList(FOther, 12, -1, QString(), -1);
    EXPECT_EQ(FField->property("HelpContext").toInt(), 11);
    EXPECT_EQ(list.DepSwitchesOfCtrlText(FField), QStringLiteral("Phase"));
    list.ControlToList(FField, 0, -1, QStringLiteral("Phase"), 1);
    list.ControlToList(FField, 0, -1, QString(), -1);
    EXPECT_EQ(list.GetLineString(), (QStringList{"QWidget.EditP1\t0\t-1\tPhase\t1", "QWidget.EditP2\t12\t-1\t\t-1"}));
    list.DelControl(FField, -1, QStringLiteral("Phase"), 1, false);
    EXPECT_EQ(list.Count(), 2);
    list.DelControl(FField, -1, QStringLiteral("Phase"), 1, true);
    EXPECT_EQ(list.Count(), 1);

    // Proposals: unused, not below the lowest value, above the control's id; at least 2 for identifiers.
    EXPECT_EQ(list.NewContextId(FOther, 0), 13);
    EXPECT_EQ(list.NewContextId(FField, 12), 13);
    EXPECT_EQ(list.NewIdentContextId(MessageStr(3), 0), 2);
    list.IdentToList(MessageStr(3), 2);
    EXPECT_EQ(list.HlpIndexOfIdent(QStringLiteral("_message_3")), 2);
    EXPECT_EQ(list.NewIdentContextId(MessageStr(4), 0), 3);
    list.IdentToList(MessageStr(3), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("_message_3")), -1);
}

TEST_F(HelpContextIDs, ConfirmingTheDoubledEntriesWithoutAChoiceRemovesNothing)
{
    THelpContextIDs list(QStringLiteral("Proj"), QString());
    list.SetLineString({"QWidget.EditP1\t10\t-1\t\t-1", "QWidget.EditP1\t20\t-1\t\t-1", "QWidget.EditP2\t30\t-1\t\t-1"});
    const QStringList param{QStringLiteral("QWidget.EditP1\t-1\t\t-1")};
    bool shot = false;
    auto answer = [&](bool choose, bool ok) {
        QTimer::singleShot(0, [&, choose, ok] {
            auto* form = qobject_cast<TFormSelectOne*>(QApplication::activeModalWidget());
            if (!form) return;
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Welcher Eintrag soll bleiben?"));
            EXPECT_EQ(form->CheckListBoxSelect()->count(), 2);
            if (choose) form->CheckListBoxSelect()->SetChecked(1, true);
            if (!shot) {
                SaveScreenshot(*form, QStringLiteral("help_select_one"));
                shot = true;
            }
            (ok ? form->ButtonOk() : form->ButtonCancel())->click();
        });
    };
    answer(false, true);
    EXPECT_TRUE(list.LEDeleteDoubCtrls(QString(), param));
    EXPECT_EQ(list.Count(), 3);
    answer(true, false);
    EXPECT_FALSE(list.LEDeleteDoubCtrls(QString(), param));
    EXPECT_EQ(list.Count(), 3);
    answer(true, true);
    EXPECT_TRUE(list.LEDeleteDoubCtrls(QString(), param));
    EXPECT_EQ(list.GetLineString(), (QStringList{"QWidget.EditP1\t20\t-1\t\t-1", "QWidget.EditP2\t30\t-1\t\t-1"}));
    EXPECT_TRUE(list.LEDeleteID(QString(), {QStringLiteral("30")}));
    EXPECT_EQ(list.Count(), 1);
}

} // namespace
