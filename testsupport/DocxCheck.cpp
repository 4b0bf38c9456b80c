#include "testsupport/DocxCheck.h"
#include "testsupport/XlsxCheck.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

bool RunScript(const QStringList& args, QByteArray& out, QString& error)
{
    return RunCheckTool(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(PEL_DOCX_CHECK_SCRIPT)} + args,
                        out, error, 60000);
}

} // namespace

bool DocxWrite(const QString& file, const std::vector<TDocxParagraphSpec>& paragraphs, QString& error)
{
    QJsonArray layout;
    for (const TDocxParagraphSpec& p : paragraphs) {
        QJsonArray runs;
        for (const TDocxRunSpec& r : p) runs.append(QJsonArray{r.first, r.second});
        layout.append(runs);
    }
    QTemporaryDir dir;
    const QString layoutFile = dir.filePath(QStringLiteral("layout.json"));
    QFile f(layoutFile);
    if (!f.open(QIODevice::WriteOnly)) {
        error = f.errorString();
        return false;
    }
    f.write(QJsonDocument(layout).toJson());
    f.close();
    QByteArray out;
    return RunScript({QStringLiteral("write"), layoutFile, file}, out, error);
}

QJsonObject DocxDump(const QString& file, QString& error)
{
    QByteArray out;
    if (!RunScript({QStringLiteral("dump"), file}, out, error)) return {};
    QJsonParseError json;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &json);
    if (json.error != QJsonParseError::NoError) error = json.errorString();
    return doc.object();
}
