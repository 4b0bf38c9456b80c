#include "app/edition/ui/FSplashTez.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QScreen>

QPixmap ProgramPicture(const QString& name)
{
    return QPixmap(QCoreApplication::applicationDirPath() + QStringLiteral("/images/") + name +
                   QStringLiteral(".png"));
}

namespace {

// Puts the picture in place of the frames of the plain start window and the text label on it.
void DressWindow(TFormInitMxModul& w, const QString& picture, QSize size, QRect textRect, Qt::Alignment align,
                 const QString& textColour)
{
    w.setFixedSize(size);
    auto* view = new QLabel(&w);
    view->setObjectName(QStringLiteral("ImagePicture"));
    view->setGeometry(QRect(QPoint(0, 0), size));
    const QPixmap pix = ProgramPicture(picture);
    if (pix.isNull())
        view->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #142870; }"));
    else
        view->setPixmap(pix);
    QLabel* text = w.LabelSearch;
    QWidget* oldFrames = w.findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    text->setParent(view);
    text->setFixedHeight(textRect.height());
    text->setGeometry(textRect);
    text->setAlignment(align);
    text->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(textColour));
    if (oldFrames && oldFrames != view) {
        if (w.layout()) w.layout()->removeWidget(oldFrames);
        delete oldFrames;
    }
    if (w.layout()) w.layout()->addWidget(view);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size);
        r.moveCenter(screen->availableGeometry().center());
        w.move(r.topLeft());
    }
}

} // namespace

TFormTezSplash::TFormTezSplash(QWidget* parent) : TFormInitMxModul(parent)
{
    setObjectName(QStringLiteral("FormTezSplash"));
    DressWindow(*this, QStringLiteral("Splash"), QSize(322, 322), QRect(12, 262, 298, 48),
                Qt::AlignRight | Qt::AlignBottom, QStringLiteral("#000080"));
}

TFormStatus::TFormStatus(QWidget* parent) : TFormInitMxModul(parent)
{
    setObjectName(QStringLiteral("FormStatus"));
    DressWindow(*this, QStringLiteral("Status"), QSize(298, 103), QRect(100, 20, 186, 64),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("#000080"));
}
