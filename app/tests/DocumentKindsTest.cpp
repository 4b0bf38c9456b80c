// Documents of the program's kinds read by each other: a document reads the files of its own kind only, and a
// file of another kind, whatever its extension, is refused as damaged and left as it was.

#include "app/tests/EditionTestSupport.h"

#include "controlvalve/SCM3ControlValves.h"
#include "controlvalve/SCMCVMixPhase.h"
#include "dbdialogs/regression/SCMRegression.h"

#include <QFile>
#include <functional>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TKind
{
    const char* Name;
    std::function<std::unique_ptr<TSuperCalcModule>()> Make;
    // Kinds of one family share their files: the edition's control-valve document is a control-valve document.
    int Family;
};

TEST_F(EditionTest, EachKindReadsItsOwnFilesOnlyAndRefusesTheOthersAsDamaged)
{
    QTemporaryDir dir;
    const std::vector<TKind> kinds = {
        {"edition", [] { return std::make_unique<tSCMTez>(); }, 0},
        {"control-valve", [] { return std::make_unique<TSCM3ControlValves>(); }, 0},
        {"two-phase", [] { return std::make_unique<TSCMCVMixPhase>(); }, 1},
        {"regression", [] { return std::make_unique<TSCMRegression>(); }, 2},
    };
    for (const TKind& writer : kinds) {
        const std::unique_ptr<TSuperCalcModule> written = writer.Make();
        const QString own = dir.filePath(QString::fromLatin1(writer.Name) + u'.' + written->FileExtension());
        ASSERT_TRUE(written->SaveToFile(own, true)) << writer.Name;
        for (const TKind& reader : kinds) {
            const std::unique_ptr<TSuperCalcModule> doc = reader.Make();
            // Under the reader's extension, as a file renamed by hand.
            const QString file = dir.filePath(QStringLiteral("%1-read-by-%2.%3")
                                                  .arg(QString::fromLatin1(writer.Name),
                                                       QString::fromLatin1(reader.Name), doc->FileExtension()));
            QFile::remove(file);
            ASSERT_TRUE(QFile::copy(own, file));
            const QByteArray before = Bytes(file);
            const std::size_t shown = FScript.MessageCalls().size();
            const bool read = doc->ReadFromFile(file, true);
            const std::string what = std::string(writer.Name) + " read by " + reader.Name;
            EXPECT_EQ(read, writer.Family == reader.Family) << what;
            const auto calls = FScript.MessageCalls();
            if (writer.Family == reader.Family) {
                EXPECT_EQ(calls.size(), shown) << what;
            } else {
                ASSERT_EQ(calls.size(), shown + 1) << what;
                EXPECT_TRUE(calls.back().Message.Msg.contains(QStringLiteral("Falscher Dateityp?")))
                    << what << ": " << calls.back().Message.Msg.toStdString();
                EXPECT_TRUE(calls.back().Message.Msg.contains(QFileInfo(file).fileName())) << what;
            }
            EXPECT_EQ(Bytes(file), before) << what;
        }
    }
}

} // namespace
