// A grid export writes the file the user confirmed, and no other.

#include "controls/ui/GridExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(GridExport, TheConfirmedNameIsWrittenAsItIsAndOnlyANameWithoutExtensionGetsTheKinds)
{
    struct TCase
    {
        const char* Chosen;
        TGridExportKind Kind;
        const char* Written;
    };
    const TCase cases[] = {
        {"x.htm", TGridExportKind::Html, "x.htm"},     {"X.TXT", TGridExportKind::Text, "X.TXT"},
        {"x.XML", TGridExportKind::Xml, "x.XML"},      {"x.HtM", TGridExportKind::Html, "x.HtM"},
        {"x", TGridExportKind::Html, "x.html"},        {"x", TGridExportKind::Text, "x.txt"},
        {"x", TGridExportKind::Xml, "x.xml"},          {"x.", TGridExportKind::Text, "x.txt"},
        {"a.d/x", TGridExportKind::Xml, "a.d/x.xml"},  {"a.d/x.Txt", TGridExportKind::Text, "a.d/x.Txt"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GridExportFileName(QString::fromLatin1(c.Chosen), c.Kind), QString::fromLatin1(c.Written))
            << c.Chosen;
}

TEST(GridExport, ExportingToAnHtmNameLeavesAnExistingHtmlFileOfTheSameBaseAlone)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("x.html"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    TGridTable table;
    table.Title = QStringLiteral("T");
    table.Captions = {QStringLiteral("Nr."), QStringLiteral("Kv")};
    table.Rows = {{QStringLiteral("1"), QStringLiteral("2.5")}};
    QString error;
    ASSERT_TRUE(ExportGrid(table, dir.filePath(QStringLiteral("x.htm")), TGridExportKind::Html, error))
        << error.toStdString();
    EXPECT_EQ(Read(other), QByteArray("keep"));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("x.htm"))), GridExportBytes(table, TGridExportKind::Html));
    ASSERT_TRUE(ExportGrid(table, dir.filePath(QStringLiteral("X.TXT")), TGridExportKind::Text, error));
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort(Qt::CaseSensitive);
    EXPECT_EQ(files, (QStringList{QStringLiteral("X.TXT"), QStringLiteral("x.htm"), QStringLiteral("x.html")}));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("X.TXT"))), GridExportBytes(table, TGridExportKind::Text));
}
