#include "calcui/forms/FormsUi.h"

#include "calcui/forms/FDevavu.h"
#include "calcui/forms/FItemInfo.h"
#include "calcui/ui/CalcCheckBox.h"

void InitCalcUiForms()
{
    SetShowControlInfosHandler([](QWidget* control) {
        if (!control) return;
        if (auto* form = qobject_cast<TFormDevavu*>(control->window())) {
            form->ShowControlInfos(control);
            return;
        }
        TFormItemInfo info(nullptr);
        info.SetCalcItem(ItemOfControl(control));
        info.SetCalcControl(control);
        info.exec();
    });
}

void DoneCalcUiForms()
{
    SetShowControlInfosHandler({});
}
