#include "dbdialogs/regression/MCMRegression.h"

#include "calc/modules/ModuleCalculation.h"

MX_DEFINE_CREATABLE_CLASS(TMCMRegression, "TMCMRegression", TMainCalcModule)

TMCMRegression::TMCMRegression(TObject* owner) : TRegressionItemsModule<TMainCalcModule>(owner, true) {}

TMCMRegression::~TMCMRegression()
{
    SetActive(false);
}

void TMCMRegression::Calculate()
{
    if (!GetActive())
        return;
    minX->SetCalcQuantity(qNoUnit);
    maxX->SetCalcQuantity(qNoUnit);
    CalculateBetweenHooks(*this, [this] { TMainCalcModule::Calculate(); });
}

void TMCMRegression::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    TRegressionItemsModule<TMainCalcModule>::CalcEvent(event, item);
    if (event != ceValueFieldChange || item != InputOf) return;
    // The mode turns the ties of the kind around: the side that leads now kept its own text while it followed,
    // and a follower takes its position without the text. The kind is named again by its position, so that
    // the window shows the kind the curve is drawn with.
    const int kind = RegressionType->GetSwitchStatus();
    if (kind >= 0 && kind < RegressionType->GetValueCount())
        RegressionType->SetText(RegressionType->GetValueOfIndex(kind));
}
