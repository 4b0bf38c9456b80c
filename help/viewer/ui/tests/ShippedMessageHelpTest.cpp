// The shipped control-valve help against the shipped message catalogue, in both languages: every message has a
// help number, the number is in the context-id list, the project's map and the compiled help, and leads to the
// page of its family, which lists it; the pages' links all reach a file of the help.

#include "calc/modules/dmMessages.h"
#include "foundation/decl/Paths.h"
#include "help/project/HelpProjectFile.h"
#include "help/runtime/ContextIdList.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Base name of the .hhp project and of the context-id lists. The compiled help built from that
// project is named ControlValve instead, so file checks on the .chm and .qch don't use this
// constant.
const QString cProject = QStringLiteral("PelmoraValveSizer");

// Folder of the running executable, with a trailing slash, so callers append relative names
// directly. The help folders are expected beside the executable.
QString Program() { return QFileInfo(GetExeFileName()).absolutePath() + u'/'; }

struct TLanguage
{
    QString Folder; // below the program folder
};
// The link test indexes this array with l and reaches the other language with 1 - l, so it relies
// on exactly two entries.
const TLanguage cLanguages[] = {{QStringLiteral("Hilfe")}, {QStringLiteral("Help")}};

// Maps message number to help number by walking the catalogue once. Should a message number occur
// twice, the later row wins.
std::map<int, int> CatalogueHelpNumbers()
{
    TDataModuleMessages messages;
    std::map<int, int> numbers;
    // A catalogue that can't be loaded gives an empty map, which the size check of the first test
    // reports.
    if (!messages.LoadDatabase()) return numbers;
    TClientDataSet& table = messages.DEVAVUMessages();
    for (table.First(); !table.Eof(); table.Next())
        numbers[messages.DEVAVUMessagesNo()->AsInteger()] = messages.DEVAVUMessagesHelpNo()->AsInteger();
    return numbers;
}

// Reads the language's .hhp in two steps, raw lines first and then the parsed content. The check
// is an EXPECT because gtest's ASSERT macros only work in functions returning void; after a
// failure the parse still runs on whatever lines were read.
THhpContent Project(const TLanguage& lang)
{
    QStringList lines;
    QString error;
    EXPECT_TRUE(ReadHhpLines(Program() + lang.Folder + QStringLiteral("/Source/") + cProject + QStringLiteral(".hhp"),
                             lines, error))
        << error.toStdString();
    return ReadHhpContent(lines);
}

// The map's file of an id through its alias, with "/" separators; empty when either is missing.
QString FileOfId(const THhpContent& project, int id)
{
    for (const THhpMapEntry& m : project.Map) {
        // An id can stand in the map more than once: if the first entry's alias has no alias line,
        // the search goes on with the next entry of that id.
        if (m.Id != id) continue;
        // The first eight characters of the map text are cut off and the rest is the alias name.
        // It is matched without regard to case against the part of an alias line before "=". For
        // example, the line "Intro = pages\intro.htm" gives "pages/intro.htm" for the alias INTRO.
        const QString alias = m.Text.mid(8).trimmed();
        for (const QString& line : project.Alias)
            if (line.section(u'=', 0, 0).trimmed().compare(alias, Qt::CaseInsensitive) == 0)
                return line.section(u'=', 1).trimmed().replace(u'\\', u'/');
    }
    return QString();
}

// Gives an empty text when the file can't be opened, so the callers' checks on the content fail
// rather than the read itself. Latin-1 turns each byte into one character, so a byte of 128 or
// more stays visible to the ASCII check of the link test.
QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// Returns the trimmed content of the first such element. The lazy match stops at the first closing
// tag and may span line breaks; an opening tag with attributes isn't found. "<TITLE> Flow
// </TITLE>" with the tag "title" gives "Flow".
QString Element(const QString& html, const QString& tag)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<%1>(.*?)</%1>").arg(tag),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
            .match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The page's heading: its banner paragraph, where the program's help tools look for it.
QString Banner(const QString& html)
{
    // The class attribute must be written just like this, as the only one and in double quotes.
    // Markup inside the paragraph stays in the result, so a banner with inner tags doesn't equal a
    // plain title.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<p class=\"banner\">(.*?)</p>"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
            .match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

TEST(ShippedMessageHelp, EveryMessageHasAHelpNumberInTheContextIdList)
{
    const std::map<int, int> numbers = CatalogueHelpNumbers();
    // Stops here on an empty or badly shortened catalogue, since the loop below would otherwise
    // have little or nothing to check.
    ASSERT_GT(numbers.size(), 100u);
    QStringList lines;
    ASSERT_TRUE(ReadCcxFile(CcxFileName(Program(), cProject, QString()), lines));
    QStringList design;
    ASSERT_TRUE(ReadCcxFile(CcxFileName(Program(), cProject, QStringLiteral("_Design")), design));
    std::map<QString, int> ids;
    // A list line holds the name, a tab and the number. Text that isn't a number becomes 0, which
    // no valid help number equals.
    for (const QString& line : lines) ids[line.section(u'\t', 0, 0)] = line.section(u'\t', 1, 1).toInt();
    for (const auto& [no, help] : numbers) {
        SCOPED_TRACE(no);
        EXPECT_GT(help, 0);
        // The names of messages carry a leading dot in the list. The index operator adds a missing
        // name with 0, so a message absent from the list fails against its positive help number.
        EXPECT_EQ(ids[u'.' + MessageStr(no)], help);
    }
    // The design list must match the normal one line for line, order included.
    EXPECT_EQ(design, lines);
}

// Follows each help number along two routes that must meet: through map and alias of the project
// to the source page, and through the identifier in the compiled help to a page of the same file
// name.
TEST(ShippedMessageHelp, EveryHelpNumberLeadsToItsPageInBothLanguagesAndTheCompiledHelp)
{
    const std::map<int, int> numbers = CatalogueHelpNumbers();
    // Declared outside the loop so that it outlives each engine; the collection file is closed
    // before the folder is removed. Each language gets its own collection, which keeps the ids of
    // the two helps apart.
    QTemporaryDir collectionFolder;
    for (const TLanguage& lang : cLanguages) {
        SCOPED_TRACE(lang.Folder.toStdString());
        const THhpContent project = Project(lang);
        EXPECT_EQ(project.Options.CompiledFile.compare(QStringLiteral("ControlValve.chm"), Qt::CaseInsensitive), 0);
        const QString qch = Program() + lang.Folder + QStringLiteral("/ControlValve.qch");
        ASSERT_TRUE(QFileInfo::exists(qch));
        QHelpEngineCore engine(collectionFolder.filePath(lang.Folder + QStringLiteral(".qhc")));
        // Registering a help file writes to the collection, so it has to be made writable before
        // setupData opens it.
        engine.setReadOnly(false);
        ASSERT_TRUE(engine.setupData()) << engine.error().toStdString();
        ASSERT_TRUE(engine.registerDocumentation(qch)) << engine.error().toStdString();
        for (const auto& [no, help] : numbers) {
            SCOPED_TRACE(no);
            const QString file = FileOfId(project, help);
            // The remaining checks need the file name, so an id without a page ends the test at
            // once.
            ASSERT_FALSE(file.isEmpty());
            const QString html = ReadText(Program() + lang.Folder + QStringLiteral("/Source/") + file);
            EXPECT_FALSE(Element(html, QStringLiteral("title")).isEmpty());
            EXPECT_EQ(Element(html, QStringLiteral("title")), Banner(html));
            // The number must fill a table cell of its own. Searching with the tags keeps message
            // 101 from being found inside a cell with 1012.
            EXPECT_TRUE(html.contains(QStringLiteral("<td>%1</td>").arg(no))) << file.toStdString();
            const QList<QHelpLink> links =
                engine.documentsForIdentifier(QStringLiteral("ctx:") + QString::number(help));
            // Exactly one page may carry the id; the lines below also rely on the first entry
            // being there.
            ASSERT_EQ(links.size(), 1);
            EXPECT_TRUE(links[0].url.path().endsWith(file, Qt::CaseInsensitive)) << links[0].url.toString().toStdString();
            EXPECT_FALSE(engine.fileData(links[0].url).isEmpty());
        }
    }
}

// Collects the page targets of a contents file in their order. The name attribute must come before
// the value. An unreadable file gives an empty list, which the caller checks for.
QStringList ContentsEntries(const QString& hhc)
{
    QStringList locals;
    const QRegularExpression local(QStringLiteral("<param name=\"Local\" value=\"([^\"]*)\">"),
                                   QRegularExpression::CaseInsensitiveOption);
    for (auto m = local.globalMatch(ReadText(hhc)); m.hasNext();) locals << m.next().captured(1);
    return locals;
}

// Both helps, each project: its files, aliases, map and contents entries reach pages, every page's title is its
// banner and every link of a page reaches a file of the help or a web address; both languages hold the same.
TEST(ShippedHelp, NoDeadLinksAndBothLanguagesTheSameFilesAliasesAndMaps)
{
    QStringList files[2];
    for (int l = 0; l < 2; ++l) {
        SCOPED_TRACE(cLanguages[l].Folder.toStdString());
        const QString root = Program() + cLanguages[l].Folder + QStringLiteral("/Source/");
        QDirIterator it(root, {QStringLiteral("*.htm"), QStringLiteral("*.css")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString page = it.next();
            // Kept relative to the source folder, so that the lists of the two languages can be
            // compared although their roots differ.
            files[l] << QDir(root).relativeFilePath(page);
            const QString html = ReadText(page);
            for (const QChar c : html) ASSERT_LT(c.unicode(), 128) << page.toStdString();
            // Style sheets and the topic template take part in the file list and the ASCII check
            // only. The template holds placeholders in place of a title and banner and is checked
            // separately below.
            if (!page.endsWith(QStringLiteral(".htm")) || page.endsWith(QStringLiteral("TopicTemplate.htm"))) continue;
            EXPECT_FALSE(Element(html, QStringLiteral("title")).isEmpty()) << page.toStdString();
            EXPECT_EQ(Element(html, QStringLiteral("title")), Banner(html)) << page.toStdString();
            const QRegularExpression ref(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
            for (auto m = ref.globalMatch(html); m.hasNext();) {
                const QString target = m.next().captured(1);
                if (target.startsWith(QStringLiteral("http://")) || target.startsWith(QStringLiteral("https://")))
                    continue;
                // The part from "#" on is dropped and the rest is resolved from the page's own
                // folder: "a.htm#top" checks a.htm. A link that is only "#top" leaves the folder
                // itself, which exists, so anchors within a page aren't checked.
                EXPECT_TRUE(QFileInfo::exists(QFileInfo(page).absolutePath() + u'/' + target.section(u'#', 0, 0)))
                    << page.toStdString() << " -> " << target.toStdString();
            }
        }
        // The directory iterator promises no order, so the lists are sorted before they are
        // compared.
        files[l].sort();
        const QString templ = ReadText(root + QStringLiteral("TopicTemplate.htm"));
        EXPECT_TRUE(templ.contains(QStringLiteral("<!-- QUILL.HelpSystem(Title) -->")));
        EXPECT_TRUE(templ.contains(QStringLiteral("<!-- QUILL.HelpSystem(Banner) -->")));
        for (const QString& name : {cProject, QStringLiteral("DEVAVU")}) {
            SCOPED_TRACE(name.toStdString());
            QStringList lines;
            QString error;
            ASSERT_TRUE(ReadHhpLines(root + name + QStringLiteral(".hhp"), lines, error));
            const THhpContent project = ReadHhpContent(lines);
            // Project files write paths with backslashes; they are turned round on a copy, as the
            // loop variable is const.
            for (const QString& f : project.Files)
                EXPECT_TRUE(QFileInfo::exists(root + QString(f).replace(u'\\', u'/'))) << f.toStdString();
            for (const QString& a : project.Alias)
                EXPECT_TRUE(QFileInfo::exists(root + a.section(u'=', 1).trimmed().replace(u'\\', u'/')))
                    << a.toStdString();
            for (const THhpMapEntry& m : project.Map) EXPECT_FALSE(FileOfId(project, m.Id).isEmpty()) << m.Id;
            const QStringList entries = ContentsEntries(root + project.Options.ContentsFile);
            EXPECT_FALSE(entries.isEmpty());
            for (const QString& e : entries)
                EXPECT_TRUE(QFileInfo::exists(root + QString(e).replace(u'\\', u'/'))) << e.toStdString();
            EXPECT_TRUE(QFileInfo::exists(root + QString(project.Options.DefaultTopic).replace(u'\\', u'/')));
            QStringList other;
            // Reads the same project of the other language. Aliases, map and files must be equal
            // there, so both languages answer the same ids with the same page names.
            ASSERT_TRUE(ReadHhpLines(Program() + cLanguages[1 - l].Folder + QStringLiteral("/Source/") + name +
                                         QStringLiteral(".hhp"),
                                     other, error));
            EXPECT_EQ(ReadHhpContent(other).Alias, project.Alias);
            EXPECT_EQ(ReadHhpContent(other).Map, project.Map);
            EXPECT_EQ(ReadHhpContent(other).Files, project.Files);
        }
    }
    // Without a lower limit, two empty folders would count as equal and pass.
    EXPECT_GT(files[0].size(), 20);
    EXPECT_EQ(files[0], files[1]);
}

// The fixed ids of the code reach pages of the compiled helps their windows route to, in both languages.
TEST(ShippedHelp, TheFixedIdsOfTheProgramReachTheirPages)
{
    struct TFixed
    {
        QString Project; // names the compiled help's namespace
        int Id;
    };
    const TFixed fixed[] = {{QStringLiteral("DEVAVU"), 101000}, {QStringLiteral("DEVAVU"), 103000},
                            {QStringLiteral("DEVAVU"), 105000}, {QStringLiteral("DEVAVU"), 112000},
                            {cProject, 200}};
    QTemporaryDir collectionFolder;
    for (const TLanguage& lang : cLanguages) {
        SCOPED_TRACE(lang.Folder.toStdString());
        QHelpEngineCore engine(collectionFolder.filePath(lang.Folder + QStringLiteral(".qhc")));
        engine.setReadOnly(false);
        ASSERT_TRUE(engine.setupData());
        // Both helps go into one collection, so the same id may be answered by more than one of
        // them; the loop below tells them apart.
        for (const QString& qch : {QStringLiteral("DEVAVU"), QStringLiteral("ControlValve")})
            ASSERT_TRUE(engine.registerDocumentation(Program() + lang.Folder + u'/' + qch + QStringLiteral(".qch")))
                << engine.error().toStdString();
        for (const TFixed& f : fixed) {
            SCOPED_TRACE(f.Id);
            QList<QUrl> pages;
            for (const QHelpLink& link :
                 engine.documentsForIdentifier(QStringLiteral("ctx:") + QString::number(f.Id)))
                if (link.url.host().contains(f.Project.toLower())) pages << link.url;
            ASSERT_EQ(pages.size(), 1);
            EXPECT_FALSE(engine.fileData(pages[0]).isEmpty());
        }
    }
}

} // namespace

namespace {

// The program has one name: no page of either help shows the name of the product family it comes from.
TEST(ShippedHelp, NoPageShowsAnotherProgramName)
{
    // Counts the pages of both languages together, so that the limit at the end fails if the
    // folders are empty or not found.
    int pages = 0;
    for (const TLanguage& lang : cLanguages) {
        QDirIterator it(Program() + lang.Folder + QStringLiteral("/Source"), {QStringLiteral("*.htm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString page = it.next();
            ++pages;
            // Searches the raw text, so the name is also found in link targets, attributes and
            // comments, in upper or lower case.
            EXPECT_FALSE(ReadText(page).contains(QStringLiteral("DEVAVU"), Qt::CaseInsensitive)) << page.toStdString();
        }
    }
    EXPECT_GT(pages, 100);
}

} // namespace
