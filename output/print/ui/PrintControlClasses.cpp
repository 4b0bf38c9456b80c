#include "output/print/ui/PrintControlClasses.h"

#include "calc/adddata/DescriptionListView.h"
#include "calcui/ui/AddDatasPanel.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcMessager.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcRadioButton.h"
#include "controls/ui/KelButtonControl.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The placeholder of a value list lives above this library; it is known by its class name.
constexpr const char* cValueListPrintHere = "TValueListPrintHere";

} // namespace

TPrintControlClass PrintControlClass(const QObject* c)
{
    if (!c) return pccOther;
    if (qobject_cast<const TCustomAutoAlignGroupBox*>(c)) return pccGroupBox;
    if (qobject_cast<const TCalcRadioButton*>(c)) return pccRadioButton;
    if (qobject_cast<const TCalcNumContainer*>(c)) return pccNumContainer;
    if (qobject_cast<const QPlainTextEdit*>(c)) return pccMemo;
    if (qobject_cast<const QDateEdit*>(c)) return pccDateTimePicker;
    if (qobject_cast<const QLineEdit*>(c)) return pccEdit;
    if (qobject_cast<const QLabel*>(c)) return pccLabel;
    if (qobject_cast<const QCheckBox*>(c)) return pccCheckBox;
    if (qobject_cast<const TKelCheckBox*>(c)) return pccKelCheckBox;
    if (qobject_cast<const TAddDatasPanel*>(c)) return pccAddDatasPanel;
    if (c->inherits(cValueListPrintHere)) return pccValueListPrintHere;
    if (qobject_cast<const tDescriptionListView*>(c)) return pccDescriptionList;
    if (c->metaObject() == &QFrame::staticMetaObject) return pccPanel;
    return pccOther;
}

bool IsPrintControl(const QObject* c)
{
    return c && (c->isWidgetType() || qobject_cast<const tDescriptionListView*>(c) || c->inherits(cValueListPrintHere));
}

bool IsPrintButton(const QObject* c)
{
    return qobject_cast<const QPushButton*>(c) || qobject_cast<const QToolButton*>(c);
}

bool IsPrintLabel(const QObject* c)
{
    return qobject_cast<const QLabel*>(c) != nullptr;
}

bool IsMessagePanel(const QObject* c)
{
    return qobject_cast<const TCalcMessager*>(c) != nullptr;
}

bool IsPrintTable(const QObject* c)
{
    const TPrintControlClass k = PrintControlClass(c);
    return k == pccAddDatasPanel || k == pccValueListPrintHere || k == pccDescriptionList;
}

TPrintAlignment PrintAlignmentOf(Qt::Alignment a)
{
    if (a & Qt::AlignRight) return paRight;
    if (a & Qt::AlignHCenter) return paCenter;
    return paLeft;
}

TFontStyles PrintStyleOf(const QFont& f)
{
    return static_cast<TFontStyles>((f.bold() ? FontStyleBit(fsBold) : 0) | (f.italic() ? FontStyleBit(fsItalic) : 0) |
                                    (f.underline() ? FontStyleBit(fsUnderline) : 0) |
                                    (f.strikeOut() ? FontStyleBit(fsStrikeOut) : 0));
}

QString PrintOriginIcon(TCalcInfoIcons shown)
{
    if (shown.Contains(iiCalculated)) return QStringLiteral("CALCULATOR");
    if (shown.Contains(iiCalcOverwritten)) return QStringLiteral("NOCALCULATOR");
    if (shown.Contains(iiLookedUp)) return QStringLiteral("BOOK");
    if (shown.Contains(iiLookOverwritten)) return QStringLiteral("NOBOOK");
    return {};
}

QString PrintMessageIcon(int position)
{
    static const char* const names[] = {"ERROR", "FATALWARNING", "WARNING", "HINT", "CORRECT", "MISSING"};
    return position >= 0 && position < 6 ? QString::fromLatin1(names[position]) : QString();
}
