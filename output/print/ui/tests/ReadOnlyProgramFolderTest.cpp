// The program started from a read-only copy of its folder, as an installed program is: it opens and prints a
// calculation as ever, and nothing in the program folder is written, created or removed.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// Every entry below root with its size and modification time: what a write, a creation or a removal changes.
std::map<QString, QString> State(const QString& root)
{
    std::map<QString, QString> state;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        state[QDir(root).relativeFilePath(info.filePath())] =
            QString::number(info.size()) + u' ' + info.lastModified().toString(Qt::ISODateWithMs);
    }
    return state;
}

// The program and what it ships: the data files and folders of the program folder, not the test programs.
void CopyProgramFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QFileInfo& info : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + info.fileName();
        if (info.isDir()) {
            QDirIterator it(info.filePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                const QString copy = to + u'/' + source.relativeFilePath(file);
                QDir().mkpath(QFileInfo(copy).path());
                QFile::copy(file, copy);
            }
        } else if (!info.isExecutable() || info.fileName() == QLatin1String("pelmora")) {
            QFile::copy(info.filePath(), target);
        }
    }
}

void MakeReadOnly(const QString& root)
{
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext()) entries << it.next();
    entries << root;
    for (const QString& e : entries) {
        QFile::Permissions p = QFile::permissions(e);
        p &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
        QFile::setPermissions(e, p);
    }
}

void MakeWritable(const QString& root)
{
    QFile::setPermissions(root, QFile::permissions(root) | QFile::WriteOwner | QFile::WriteUser);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString e = it.next();
        QFile::setPermissions(e, QFile::permissions(e) | QFile::WriteOwner | QFile::WriteUser);
    }
}

TEST(ReadOnlyProgramFolder, TheProgramOpensAndPrintsAndWritesNothingIntoItsFolder)
{
    const QString built = QCoreApplication::applicationDirPath();
    if (!QFileInfo(built + QStringLiteral("/pelmora")).isExecutable()) GTEST_SKIP() << "the program is not built";
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("program"));
    CopyProgramFolder(built, program);
    ASSERT_TRUE(QFileInfo(program + QStringLiteral("/pelmora")).isExecutable());
    const QString calculation = dir.filePath(QStringLiteral("iec liquid.MCV"));
    // A calculation of the fuzz seeds, four folders above this file (named relative to the build folder,
    // the program folder's parent, when not absolute).
    const QString source = QString::fromUtf8(__FILE__);
    const QString here = QFileInfo(QDir::isAbsolutePath(source) ? source : built + QStringLiteral("/../") + source).absolutePath();
    const QString seed = here + QStringLiteral("/../../../../fuzz/corpus/cvdocument/iec-liquid.MCV");
    ASSERT_TRUE(QFile::copy(seed, calculation)) << seed.toStdString();
    MakeReadOnly(program);
    struct TUndo
    {
        QString Root;
        ~TUndo() { MakeWritable(Root); }
    } undo{program};
    const auto before = State(program);

    const QString home = dir.filePath(QStringLiteral("home"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home + u'/' + QString::fromLatin1(name);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QString::fromLatin1(name), folder);
    }
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PELMORA_AUTOMATION"), QStringLiteral("1"));
    env.insert(QStringLiteral("PELMORA_PRINT_PDF"), pdf);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program + QStringLiteral("/pelmora"), {QStringLiteral("/p"), calculation});
    ASSERT_TRUE(p.waitForFinished(180000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("read ok"))) << err.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0) << err.toStdString();
    EXPECT_EQ(State(program), before);
}

} // namespace
