#include "fluids/DMRUB2.h"
#include "fluids/tests/RubTestLibrary.h"
#include "foundation/decl/Paths.h"
#include "foundation/ui/ScriptedUiService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

int VariantOf(void* Handle)
{
    auto f = reinterpret_cast<int (*)()>(::dlsym(Handle, "PelTestVariant"));
    return f ? f() : 0;
}

bool StillLoaded(const QString& Path)
{
    void* h = ::dlopen(QFile::encodeName(Path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return false;
    ::dlclose(h);
    return true;
}

class DLLListTest : public ::testing::Test
{
protected:
    TScriptedUiService fUi;
    TUiServiceScope fScope{fUi};
};

TEST_F(DLLListTest, OneNameAskedTwiceLoadsOnceWithTheSameHandle)
{
    tDLLList list;
    void* first = list.CreateHandle(cTestFluidLib);
    void* second = list.CreateHandle(cTestFluidLib);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetHandle(cTestFluidLib), first);
    EXPECT_TRUE(fUi.MessageCalls().empty());
}

TEST_F(DLLListTest, NameWithAPathLoadsTheFileOfThatNameInTheProgramFolder)
{
    // A library of the same file name but another identity lies at the path.
    const QString elsewhere = GetExePath() + cOtherFolder + u'/' + cTestFluidLib;
    ASSERT_TRUE(QFile::exists(elsewhere));
    tDLLList atPath(GetExePath() + cOtherFolder);
    ASSERT_EQ(VariantOf(atPath.CreateHandle(cTestFluidLib)), 2);

    tDLLList list;
    for (const QString& name : {elsewhere, QStringLiteral("C:\\Programme\\Fluide\\") + cTestFluidLib}) {
        SCOPED_TRACE(name.toStdString());
        void* h = list.CreateHandle(name);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(VariantOf(h), 1);
    }
    EXPECT_TRUE(fUi.MessageCalls().empty());
}

TEST_F(DLLListTest, MissingLibraryWarnsAtEveryRequestAndLeavesNullEntries)
{
    tDLLList list;
    EXPECT_EQ(list.CreateHandle(QStringLiteral("thermodyn2.cds")), nullptr);
    EXPECT_EQ(list.CreateHandle(QStringLiteral("thermodyn2.cds")), nullptr);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Entry(0).DLLHandle(), nullptr);
    EXPECT_EQ(list.Entry(1).DLLHandle(), nullptr);
    EXPECT_EQ(list.Name(1), QStringLiteral("thermodyn2.cds"));
    const auto boxes = fUi.MessageCalls();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.Message.Msg, QStringLiteral("Die Datei thermodyn2.cds konnte nicht geoeffnet werden."));
        EXPECT_EQ(box.Message.DlgType, mtWarning);
        EXPECT_EQ(box.Message.Buttons, MsgButtons({mbOK}));
    }
}

TEST_F(DLLListTest, OnlyARegularFileIsLoaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile junk(dir.filePath(QStringLiteral("Luft.rub")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.rub")));
    tDLLList list(dir.path());

    // A file that is no library: null without a message.
    EXPECT_EQ(list.CreateHandle(QStringLiteral("Luft.rub")), nullptr);
    EXPECT_TRUE(fUi.MessageCalls().empty());
    // A folder or an empty name is no file: the warning.
    EXPECT_EQ(list.CreateHandle(QStringLiteral("folder.rub")), nullptr);
    EXPECT_EQ(list.CreateHandle(QString()), nullptr);
    ASSERT_EQ(fUi.MessageCalls().size(), 2u);
    EXPECT_EQ(fUi.MessageCalls()[1].Message.Msg, QStringLiteral("Die Datei  konnte nicht geoeffnet werden."));
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(DLLListTest, TheEndUnloadsTheLoadedLibrariesAndSkipsFailedOnes)
{
    const QString folder = GetExePath() + cOtherFolder;
    const QString path = folder + u'/' + cTestFluidLib;
    {
        tDLLList list(folder);
        ASSERT_NE(list.CreateHandle(cTestFluidLib), nullptr);
        EXPECT_EQ(list.CreateHandle(QStringLiteral("missing.rub")), nullptr);
        EXPECT_TRUE(StillLoaded(path));
    }
    EXPECT_FALSE(StillLoaded(path));
}

TEST_F(DLLListTest, ProgramStartInstallsOneListInTheProgramFolder)
{
    InitRUBDLLList();
    tDLLList* list = RUBDLLList();
    ASSERT_NE(list, nullptr);
    InitRUBDLLList();
    EXPECT_EQ(RUBDLLList(), list);
    EXPECT_TRUE(list->ProgramFolder().isEmpty());
    EXPECT_NE(list->CreateHandle(cTestFluidLib), nullptr);
}

} // namespace
