#include "calcui/ui/ItemControlClasses.h"

#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/StdCalcControls.h"

QString RadioButtonCaption(const QWidget* control, bool useShortCaption)
{
    if (const auto* container = qobject_cast<const TCalcNumContainer*>(control))
        return useShortCaption ? container->ShortCaption() : container->LongCaption();
    if (const auto* label = qobject_cast<const TCalcLabel*>(control)) return label->text();
    return QString();
}

int RadioButtonWidth(const QWidget* control)
{
    if (const auto* container = qobject_cast<const TCalcNumContainer*>(control)) return container->LongLabelWidth();
    if (const auto* label = qobject_cast<const TCalcLabel*>(control)) return label->width();
    return 0;
}

void SetRadioButtonOfControl(QWidget* control, TCalcRadioButton* radioButton)
{
    if (auto* container = qobject_cast<TCalcNumContainer*>(control))
        container->SetRadioButton(radioButton);
    else if (auto* label = qobject_cast<TCalcLabel*>(control))
        label->SetRadioButton(radioButton);
}
