/*
 * Records which edit opened a value dialog and works out where its window goes on the screen.
 * GetDlgPos turns the anchor X, Y and Align into a top-left corner. AutoPosIn sets these three
 * fields and corrects the result against the usable area, and AutoPos feeds it global coordinates
 * and moves the form.
 */
#include "calcui/ui/ValueDialog.h"

#include "calc/modules/CalcDecl.h"
#include "calcui/ui/CalcNumEdit.h"
#include "foundation/decl/MxExceptions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

TValueDialog::TValueDialog(QObject* owner) : QObject(owner) {}

TValueDialog::~TValueDialog()
{
    // Derived parts are already destroyed here, so listeners may use the pointer for identity but
    // get no overridden behaviour from it.
    FOnFree.Fire(this);
}

void TValueDialog::Execute(QWidget* control)
{
    // Any other control leaves the link and units of the previous call in place.
    if (auto* edit = qobject_cast<TCalcNumEdit*>(control)) {
        CalcLink = edit->CalcLink();
        CalcUnits = edit->CalcUnits();
    }
}

void TValueDialog::GetCaption(QString&) const
{
    RaiseAbstract(QStringLiteral("TValueDialog"), QStringLiteral("GetCaption"));
}

QString TValueDialog::Caption() const
{
    QString text;
    GetCaption(text);
    return text;
}

QPoint TValueDialog::GetDlgPos(int width, int height) const
{
    switch (Align) {
    case faLeftTop: return {X, Y};
    case faLeftBottom: return {X, Y - height};
    case faRightTop: return {X - width, Y};
    case faRightBottom: return {X - width, Y - height};
    case faCenter:
    default: return {X - width / 2, Y - height / 2};
    }
}

QPoint TValueDialog::AutoPosIn(const QRect& control, const QSize& form, const QRect& usable)
{
    const int w = form.width();
    const int h = form.height();
    const int usableBottom = usable.y() + usable.height();
    X = control.x() + control.width();
    Y = control.y() + control.height();
    Align = faRightTop;
    QPoint p = GetDlgPos(w, h);
    // With a usable bottom of 768, a control from 680 to 700 and a form 100 high, 700 + 100 passes
    // the edge, so the form goes to 580. If that is above the area, it returns below and is
    // clamped, and a form that is too tall keeps its top edge visible.
    if (p.y() + h >= usableBottom) {
        Y = control.y();
        Align = faRightBottom;
        p = GetDlgPos(w, h);
        if (p.y() < usable.y()) {
            Y = control.y() + control.height();
            Align = faRightTop;
            p = GetDlgPos(w, h);
            p.setY(std::max(std::min(p.y(), usableBottom - h), usable.y()));
        }
    }
    p.setX(std::max(std::min(p.x(), usable.x() + usable.width() - w), usable.x()));
    return p;
}

void TValueDialog::AutoPos(QWidget* control, QWidget* form)
{
    if (!control || !control->parentWidget() || !form) return;
    form->setWindowTitle(Caption());
    QRect usable = FScreenRect;
    if (!usable.isValid()) {
        QScreen* screen = control->screen() ? control->screen() : QGuiApplication::primaryScreen();
        usable = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    const QRect c(control->mapToGlobal(QPoint(0, 0)), control->size());
    form->move(AutoPosIn(c, form->frameGeometry().size(), usable));
}

void TCalcValueDialog::Execute(QWidget* control)
{
    // Checked first, so a failed call leaves CalcLink and CalcUnits unchanged.
    if (!FCalcSource)
        throw ECompCalcLink(QStringLiteral("Schwerwiegender Fehler: ValueDialog ") + objectName() +
                            QStringLiteral(" is not connected to a CalcSource"));
    TValueDialog::Execute(control);
}
