#include "testsupport/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString ScreenshotFolder()
{
    QString folder = qEnvironmentVariable("PEL_SCREENSHOT_DIR");
    if (folder.isEmpty()) folder = QStringLiteral(PEL_SCREENSHOT_DEFAULT_DIR);
    QDir().mkpath(folder);
    return folder;
}

QString SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = ScreenshotFolder();
    if (!QDir(folder).exists()) return QString();
    widget.ensurePolished();
    if (!widget.testAttribute(Qt::WA_WState_Created)) widget.adjustSize();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    return widget.grab().save(file, "PNG") ? file : QString();
}
