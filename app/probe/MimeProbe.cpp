// Prints the MIME type (and its icon name) a fresh process's QMimeDatabase
// gives each file name on the command line, one line per name, so the tests
// see what the desktop's own readers of the database see.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QMimeDatabase db;
    for (const QString& name : QCoreApplication::arguments().mid(1)) {
        const QMimeType type = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        out << name << '\t' << type.name() << '\t' << type.iconName() << '\t' << type.comment() << '\n';
    }
    return 0;
}
