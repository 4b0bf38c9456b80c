#include "foundation/gui/GuiProcs.h"

#include <QApplication>
#include <QCursor>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWidget>

TShiftState GetKeyboardShiftState()
{
    TShiftState s;
    s.Keys = QGuiApplication::queryKeyboardModifiers();
    s.Buttons = QGuiApplication::mouseButtons();
    return s;
}

bool MouseInControl(const QWidget* control)
{
    if (!control || !control->isVisible()) return false;
    const QPoint p = control->mapFromGlobal(QCursor::pos());
    return p.x() >= 0 && p.x() < control->width() && p.y() >= 0 && p.y() < control->height();
}

QTreeWidgetItem* LVFindCaption(const QTreeWidget* list, int column, const QString& caption)
{
    if (!list || column < 0) return nullptr;
    if (column > 0 && list->columnCount() < column) return nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (column == 0 ? item->text(0).compare(caption, Qt::CaseInsensitive) == 0 : item->text(column) == caption)
            return item;
    }
    return nullptr;
}

void WBLoadHTML(QTextBrowser* browser, const QString& html)
{
    if (browser) browser->setHtml(html);
}

bool AnnounceApplication()
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::ToolTip) &&
                w->windowType() != Qt::Popup) {
                window = w;
                break;
            }
    if (!window) return false;
    if (window->isActiveWindow()) {
        window->raise();
        return true;
    }
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
    // The window system answers the activation through the event queue.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (window->isActiveWindow()) return true;
    QApplication::alert(window, 0);
    return false;
}
