/*
 * Builds the toggle buttons of a regression quick bar, finds the one that matches a document's
 * fit, and draws the cross for measured points. The caption text links the parts: QuickCaptions
 * sets the order on the bar, AddQuickButtons uses each caption as a map key, and QuickButtonDown
 * returns one to look up. The blanks around the digits belong to that key, so a changed caption
 * must change in all of these places.
 */
#include "dbdialogs/valvedata/ui/RegressionQuickBar.h"

#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "dbdialogs/regression/MCMRegression.h"
#include "foundation/ui/KelDictionary.h"

#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

const QStringList& QuickCaptions()
{
    static const QStringList captions{"Spline", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ",
                                      " 7 ",    " 8 ", " 9 ", "Ex",  "Lg",  "Pot", "y-log"};
    return captions;
}

QString QuickHint(const QString& Caption)
{
    if (Caption == QLatin1String("Spline")) return Translate("Spline-Funktion");
    if (Caption == QLatin1String("Ex")) return Translate("Exponential-Funktion");
    if (Caption == QLatin1String("Lg")) return Translate("Logarithmus-Funktion");
    if (Caption == QLatin1String("Pot")) return Translate("Potenz-Funktion");
    if (Caption == QLatin1String("y-log")) return Translate("y-Werte logarithmisch auswerten");
    // Whatever matched no name above is taken as a degree, so " 3 " is trimmed and gives "Polynom
    // 3. Grad" as the text to translate.
    return Translate(QStringLiteral("Polynom %1. Grad").arg(Caption.trimmed()));
}

QString QuickButtonDown(const TMCMRegression& Main)
{
    switch (static_cast<tRegressionType>(Main.RegressionType->GetSwitchStatus())) {
    case tRegressionType::rtPolynomial: {
        const Extended level = Main.Level->GetCalcValue();
        // Availability is tested before the value is compared or rounded. A level of 3 yields " 3
        // ", blanks included, as in QuickCaptions.
        if (IsAvail(level) && level >= 1 && level < 10)
            return QStringLiteral(" %1 ").arg(static_cast<int>(std::lround(static_cast<double>(level))));
        return QString();
    }
    case tRegressionType::rtSpline:
        return QStringLiteral("Spline");
    case tRegressionType::rtExponential:
        return QStringLiteral("Ex");
    case tRegressionType::rtLogarithmic:
        return QStringLiteral("Lg");
    case tRegressionType::rtPower:
        return QStringLiteral("Pot");
    default:
        return QString();
    }
}

std::map<QString, QToolButton*> AddQuickButtons(QToolBar& Bar)
{
    std::map<QString, QToolButton*> buttons;
    for (const QString& caption : QuickCaptions()) {
        if (caption == QLatin1String("y-log")) Bar.addSeparator();
        auto* b = new QToolButton(&Bar);
        b->setText(caption);
        // Object names carry no blanks: " 3 " becomes ToolButtonQuick3, while the map key below
        // keeps them.
        b->setObjectName(QStringLiteral("ToolButtonQuick") + caption.trimmed());
        b->setToolTip(QuickHint(caption));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setStyleSheet(QStringLiteral("QToolButton { padding: 0px 1px; }"));
        Bar.addWidget(b);
        // The bar owns the buttons, so these pointers are valid only as long as it lives. The map
        // iterates in string order, not in bar order.
        buttons[caption] = b;
    }
    return buttons;
}

QImage CrossImage(const QColor& Colour, int Size)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Colour, 1.6));
    p.drawLine(QPointF(1, 1), QPointF(Size - 1, Size - 1));
    p.drawLine(QPointF(1, Size - 1), QPointF(Size - 1, 1));
    return image;
}
