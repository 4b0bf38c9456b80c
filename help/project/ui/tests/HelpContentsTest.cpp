// The contents file of a help project: from the controls of a window offscreen, from and into the authoring
// window's tree, and the tree operations for one control.

#include "help/project/ui/HelpProject.h"

#include "help/project/HelpSitemap.h"
#include "help/project/ui/HelpFunc.h"
#include "help/project/ui/HelpTopic.h"
#include "help/project/ui/tests/HelpSourceFixture.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// A window "Stellventil" with a group "Eintritt" holding two fields, and a project on an empty
// project file. FProject is declared last and so destroyed first, while the window it has as root
// control still exists.
class HelpContents : public THelpSourceFixture
{
protected:
    HelpContents()
    {
        AllowEditing(true);
        Write(QStringLiteral("Hilfe/Source/Ventil.hhp"), "[OPTIONS]\r\n");
        Write(QStringLiteral("Hilfe/Source/Ventil/P1.htm"), "<html></html>");
        FProject.SetFileName(Path(QStringLiteral("Hilfe/Source/Ventil.hhp")));
        FWindow.setObjectName(QStringLiteral("FormVentil"));
        FWindow.setProperty("Caption", QStringLiteral("Stellventil"));
        FGroup = new QGroupBox(QStringLiteral("Eintritt"), &FWindow);
        FGroup->setObjectName(QStringLiteral("GroupIn"));
        FP1 = Field(QStringLiteral("EditP1"), QStringLiteral("Druck & Last"));
        FT1 = Field(QStringLiteral("EditT1"), QStringLiteral("Temperatur"));
        FWindow.resize(300, 200);
        FWindow.show();
        FProject.SetRootControl(&FWindow);
    }
    ~HelpContents() override
    {
        // The context-id and file lists outlive a single test, so they are released here to keep
        // one test's entries out of the next.
        FreeHelpContextLists();
        DoneMainHelpFileLists();
    }
    QLineEdit* Field(const QString& name, const QString& caption)
    {
        auto* f = new QLineEdit(FGroup);
        f->setObjectName(name);
        f->setProperty("Caption", caption);
        return f;
    }
    // The fixture's design list: P1 documented by Ventil\P1.htm.
    void DocumentP1()
    {
        // The three steps form one chain: control to id, id on the control itself, id to file. The
        // number has to be the same in all of them.
        DsgHelpContextIDs(FProject.ProjectName()).ControlToList(FP1, 1200, -1, QString(), -1);
        FP1->setProperty("HelpContext", 1200);
        FProject.AddToMap(QStringLiteral("Ventil\\P1.htm"), 1200);
    }
    // Only the length of tabs counts, as the indent; passing real tabs lets the expected nesting
    // be seen in the tests.
    static QStringList EntryLines(const QString& tabs, const QString& title, const QString& file)
    {
        QStringList l;
        HHCWriteEntry(l, title, file, tabs.size());
        return l;
    }
    QByteArray Contents() const { return Read(QStringLiteral("Hilfe/Source/Ventil.hhc")); }
    // Every line, the last one included, ends in CR LF, as the comparison is byte for byte.
    static QByteArray Bytes(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toLatin1(); }

    QWidget FWindow;
    QGroupBox* FGroup = nullptr;
    QLineEdit* FP1 = nullptr;
    QLineEdit* FT1 = nullptr;
    THelpProject FProject{nullptr};
};

} // namespace

TEST_F(HelpContents, FromTheControlsTheListStartsUnindentedAndTheRootWindowsEntryHasOneTab)
{
    // Only P1 gets a topic. The expected list therefore has no entry for "Temperatur", while the
    // group stands in it without a file because it leads to P1.
    DocumentP1();
    FProject.BuildHHC();
    QStringList expected;
    HHCWriteHeader(expected);
    expected << "<ul>" << EntryLines("\t", "Stellventil", "") << "\t<ul>" << EntryLines("\t\t", "Eintritt", "")
             << "\t\t<ul>" << EntryLines("\t\t\t", "Druck & Last", "Ventil\\P1.htm") << "\t\t</ul>"
             << "\t</ul>"
             << "</ul>"
             << "</html>";
    EXPECT_EQ(Contents().toStdString(), Bytes(expected).toStdString());
    // The busy state begun during the build has to be ended again.
    EXPECT_EQ(FScript.BusyDepth(), 0);
}

TEST_F(HelpContents, TheTreeReadsTheFileBackAndWritesTheSameFile)
{
    DocumentP1();
    FProject.BuildHHC();
    const QByteArray written = Contents();
    QTreeWidget tree;
    FProject.WriteToTree(&tree);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    // The number kept beside each item is 1 for the root, 2 for the group and 0 for the entry
    // without children.
    EXPECT_EQ(root->data(0, Qt::UserRole + 1).toInt(), 1);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->data(0, Qt::UserRole + 1).toInt(), 2);
    QTreeWidgetItem* p1 = root->child(0)->child(0);
    EXPECT_EQ(p1->data(0, Qt::UserRole + 1).toInt(), 0);
    // The title comes back with a plain ampersand, so whatever the file does to special characters
    // is undone on reading.
    EXPECT_EQ(p1->text(0), QStringLiteral("Druck & Last"));
    EXPECT_EQ(THelpProject::TopicOfItem(p1)->RelFN(), QStringLiteral("Ventil\\P1.htm"));
    EXPECT_EQ(THelpProject::TopicOfItem(root)->RelFN(), QString());
    EXPECT_TRUE(FProject.Changed());

    // Without the old file, the comparison below can only succeed if the tree form really writes
    // one.
    QFile::remove(Path(QStringLiteral("Hilfe/Source/Ventil.hhc")));
    FProject.BuildHHC(&tree);
    QStringList expected;
    HHCWriteHeader(expected);
    // The tree form has the same entries one tab deeper: the first list starts at one tab instead
    // of none, and the root entry at two instead of one. This is why the bytes differ from the
    // first file.
    expected << "\t<ul>" << EntryLines("\t\t", "Stellventil", "") << "\t\t<ul>"
             << EntryLines("\t\t\t", "Eintritt", "") << "\t\t\t<ul>"
             << EntryLines("\t\t\t\t", "Druck & Last", "Ventil\\P1.htm") << "\t\t\t</ul>"
             << "\t\t</ul>"
             << "\t</ul>"
             << "</html>";
    EXPECT_EQ(Contents().toStdString(), Bytes(expected).toStdString());
    EXPECT_NE(Contents(), written);
}

TEST_F(HelpContents, AddToTreeFindsTheWholePathAndDelFromTreeKeepsANodeWithChildren)
{
    DocumentP1();
    FProject.BuildHHC();
    QTreeWidget tree;
    bool existing = false;
    // In an empty tree there is no window or group item to hang the control under, so nothing is
    // added and existing stays false.
    EXPECT_EQ(FProject.AddToTree(&tree, FP1, -1, QStringLiteral("x.htm"), existing), nullptr);
    EXPECT_FALSE(existing);
    FProject.WriteToTree(&tree);
    QTreeWidgetItem* p1 = tree.topLevelItem(0)->child(0)->child(0);
    // The control's item is found through window and group and keeps its place; only its topic
    // file changes, from P1.htm to P1b.htm.
    EXPECT_EQ(FProject.AddToTree(&tree, FP1, -1, QStringLiteral("Ventil\\P1b.htm"), existing), p1);
    EXPECT_TRUE(existing);
    EXPECT_EQ(THelpProject::TopicOfItem(p1)->RelFN(), QStringLiteral("Ventil\\P1b.htm"));
    QTreeWidgetItem* t1 = FProject.AddToTree(&tree, FT1, -1, QStringLiteral("Ventil\\T1.htm"), existing);
    ASSERT_NE(t1, nullptr);
    // A control not yet in the tree becomes a sibling under the same group, titled with its
    // caption.
    EXPECT_EQ(t1->parent(), p1->parent());
    EXPECT_EQ(t1->text(0), QStringLiteral("Temperatur"));

    QTreeWidgetItem* group = p1->parent();
    THelpProject::TopicOfItem(group)->SetRelFN(QStringLiteral("Ventil\\Group.htm"));
    // The group still has children, so the item stays and is returned, and only its file is
    // emptied.
    EXPECT_EQ(FProject.DelFromTree(&tree, QStringLiteral("Ventil\\Group.htm")), group);
    EXPECT_EQ(THelpProject::TopicOfItem(group)->RelFN(), QString());
    // A childless item is deleted and gives null, the same result as an unknown file. The child
    // count, down from two to one, shows that the deletion took place.
    EXPECT_EQ(FProject.DelFromTree(&tree, QStringLiteral("Ventil\\T1.htm")), nullptr);
    EXPECT_EQ(group->childCount(), 1);
    EXPECT_EQ(FProject.DelFromTree(&tree, QStringLiteral("Ventil\\None.htm")), nullptr);
}

TEST_F(HelpContents, AFileIsInTheContentsOnlyUnderItsWholeName)
{
    Write(QStringLiteral("Hilfe/Source/Ventil.hhc"),
          Bytes(SitemapLines({{QStringLiteral("Klein"), QStringLiteral("Ventil\\smalldata.htm"), {}}})));
    // "data.htm" is the tail of "smalldata.htm", so a plain text search in the contents would
    // wrongly find it.
    EXPECT_FALSE(FProject.FileIsInTOC(QStringLiteral("data.htm")));
    EXPECT_TRUE(FProject.FileIsInTOC(QStringLiteral("Ventil\\SmallData.htm")));
    // A full path counts as the same file as the path relative to the source folder; letter case
    // does not matter either.
    EXPECT_TRUE(FProject.FileIsInTOC(Path(QStringLiteral("Hilfe/Source/Ventil/smalldata.htm"))));
    EXPECT_EQ(FProject.HHCFileName(false), QStringLiteral("Ventil.hhc"));
    EXPECT_EQ(FProject.HHKFileName(true), Path(QStringLiteral("Hilfe/Source/Ventil.hhk")));
}

TEST_F(HelpContents, WithoutHelpEditingNeitherFormWritesTheContents)
{
    DocumentP1();
    AllowEditing(false);
    QTreeWidget tree;
    // The tree has an item and P1 has a topic, so both forms would have something to write if
    // editing were on.
    new QTreeWidgetItem(&tree, QStringList{QStringLiteral("A")});
    FProject.BuildHHC();
    FProject.BuildHHC(&tree);
    EXPECT_FALSE(Exists(QStringLiteral("Hilfe/Source/Ventil.hhc")));
}
