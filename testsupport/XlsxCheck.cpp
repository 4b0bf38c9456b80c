#include "testsupport/XlsxCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

bool RunCheckTool(const QString& program, const QStringList& args, QByteArray& out, QString& error, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        error = program + QStringLiteral(": ") + p.errorString();
        return false;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        error = program + QStringLiteral(" did not finish");
        return false;
    }
    out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return true;
}

namespace {

bool RunScript(const QStringList& args, QByteArray& out, QString& error)
{
    return RunCheckTool(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(PEL_XLSX_CHECK_SCRIPT)} + args, out,
               error, 60000);
}

} // namespace

QJsonObject XlsxDump(const QString& file, QString& error)
{
    QByteArray out;
    if (!RunScript({QStringLiteral("dump"), file}, out, error)) return {};
    QJsonParseError json;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &json);
    if (json.error != QJsonParseError::NoError) error = json.errorString();
    return doc.object();
}

bool XlsxWriteFixtures(const QString& folder, QString& error)
{
    QByteArray out;
    return RunScript({QStringLiteral("fixtures"), folder}, out, error);
}

QString XlsxPasswordHash(const QString& password)
{
    QByteArray out;
    QString error;
    RunScript({QStringLiteral("hash"), password}, out, error);
    return QString::fromUtf8(out).trimmed();
}

std::map<QString, QString> XlsxAsCsv(const QString& file, QString& error)
{
    std::map<QString, QString> sheets;
    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("profile"));
    const QString outDir = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    QByteArray out;
    if (!RunCheckTool(QStringLiteral("soffice"),
             {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
              QStringLiteral("--headless"), QStringLiteral("--convert-to"),
              QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
              QStringLiteral("--outdir"), outDir, file},
             out, error, 120000))
        return sheets;
    // Each sheet lands in "<base>-<sheet>.csv".
    const QString prefix = QFileInfo(file).completeBaseName() + u'-';
    for (const QFileInfo& f : QDir(outDir).entryInfoList({QStringLiteral("*.csv")}, QDir::Files)) {
        QFile csv(f.filePath());
        if (!csv.open(QIODevice::ReadOnly) || !f.fileName().startsWith(prefix)) continue;
        const QString name = f.completeBaseName().mid(prefix.size());
        sheets[name] = QString::fromUtf8(csv.readAll());
    }
    if (sheets.empty()) error = QStringLiteral("LibreOffice wrote no CSV: ") + QString::fromUtf8(out);
    return sheets;
}
