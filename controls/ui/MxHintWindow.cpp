/*
 * Replaces Qt's tool tips with one window that filters the application's events. A tool-tip event
 * fetches the widget's hint, translates it, sizes and shows the window and starts the hide timer;
 * leaving, pressing, typing, scrolling or deactivation hides it early. Install needs an existing
 * application object, and the last window installed is the one Installed returns.
 */
#include "controls/ui/MxHintWindow.h"

#include "controls/ui/GreekDraw.h"
#include "foundation/ui/KelDictionary.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {

TMxHintWindow* gInstalled = nullptr;

bool EndsInLineBreak(const QString& s)
{
    return !s.isEmpty() && (s.back() == u'\n' || s.back() == u'\r');
}

} // namespace

TMxHintWindow::TMxHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("MxHintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Mouse events pass through to the widget beneath, so the hint does not take the mouse from
    // the widget it describes.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    FHideTimer.setSingleShot(true);
    connect(&FHideTimer, &QTimer::timeout, this, &TMxHintWindow::HideHint);
}

TMxHintWindow::~TMxHintWindow()
{
    // The application object may already be gone when the window is destroyed, hence the test of
    // qApp.
    if (FInstalled && qApp) qApp->removeEventFilter(this);
    if (gInstalled == this) gInstalled = nullptr;
}

void TMxHintWindow::Install()
{
    if (FInstalled) return;
    qApp->installEventFilter(this);
    FInstalled = true;
    gInstalled = this;
}

TMxHintWindow* TMxHintWindow::Installed()
{
    return gInstalled;
}

void TMxHintWindow::MxShowHint(QString& hint)
{
    hint = Translate(hint);
}

QRect TMxHintWindow::CalcHintRect(int maxWidth, const QString& hint) const
{
    const QFontMetrics fm(font());
    // What a plain hint window would take: the wrapped text, a trailing line
    // break counting as one more line, 2 pixels of border all round.
    QString body = hint;
    while (EndsInLineBreak(body)) body.chop(1);
    QRect r = fm.boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap | Qt::AlignLeft, body);
    // A trailing break adds one line here and loses it again below. For "Save\n" with a line
    // height of 16 the height is 16 + 16 + 4 - 16 = 20, the same as for "Save". The maximum width
    // affects only the wrapped height, as the width comes from the markup extent.
    r.setHeight(r.height() + (EndsInLineBreak(hint) ? fm.height() : 0) + 4);
    r.setWidth(GetFormatTextExtent(hint, font()).width() + 6);
    // The extent of "\u00C4g" is one line of the font, whatever its glyphs' ink.
    if (EndsInLineBreak(hint)) r.setHeight(r.height() - fm.height());
    r.moveTopLeft(QPoint(0, 0));
    return r;
}

void TMxHintWindow::ActivateHint(const QPoint& globalPos, const QString& hint)
{
    FHint = hint;
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    // Half the screen's width is the wrapping limit, for example 960 of 1920 pixels; 600 serves
    // for a point on no screen.
    const int maxWidth = screen ? screen->availableGeometry().width() / 2 : 600;
    QRect r = CalcHintRect(maxWidth, hint);
    r.moveTopLeft(globalPos + QPoint(0, 20));
    setGeometry(r);
    show();
    raise();
    update();
    // Starting a running timer restarts it, so a new hint gets the full pause.
    FHideTimer.start(FHidePause);
}

void TMxHintWindow::HideHint()
{
    FHideTimer.stop();
    hide();
}

bool TMxHintWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) break;
        // The source may change its tool tip here, so this must come before the text is read.
        if (auto* source = dynamic_cast<IMxHintSource*>(widget)) source->PrepareHint();
        QString hint = widget->toolTip();
        if (hint.isEmpty()) {
            HideHint();
            break;
        }
        MxShowHint(hint);
        ActivateHint(static_cast<QHelpEvent*>(event)->globalPos(), hint);
        // Consuming the event keeps Qt from showing its own tool tip as well.
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        // Events of the hint window itself do not hide it. The others are only observed and still
        // reach their targets.
        if (isVisible() && watched != this) HideHint();
        break;
    default:
        break;
    }
    return false;
}

void TMxHintWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::ToolTipText).darker(150));
    // A one-pixel outline extends one pixel past the rectangle's size, so it is reduced to keep
    // the right and bottom edges inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.setFont(font());
    DrawFormatText(FHint, p, rect().adjusted(2, 2, 0, 0), true, gaLeft, true);
}
