/*
 * Runs the valve choice as a modal dialog for one calculation. Execute creates a form through
 * MakeForm, hands it the two display switches and the calculation source, and waits for the user.
 * The form lives only as long as that call.
 */
#include "dbdialogs/valvedb/DControlValves.h"

#include "dbdialogs/valvedb/FControlValveDataBase.h"
#include "foundation/ui/KelDictionary.h"

#include <QDialog>

const TClassInfo& TDControlValves::StaticClassInfo()
{
    static const TClassInfo info(QStringLiteral("TDControlValves"), &TObject::StaticClassInfo(),
                                 [](TObject*) -> std::unique_ptr<TObject> {
                                     return std::make_unique<TDControlValves>(nullptr);
                                 });
    return info;
}

void TDControlValves::GetCaption(QString& text) const
{
    text = Translate(QStringLiteral("Ventilauswahl"));
}

std::unique_ptr<TFormControlValveDataBase> TDControlValves::MakeForm(QWidget* parent)
{
    return std::make_unique<TFormControlValveDataBase>(parent);
}

void TDControlValves::Execute(QWidget* sender)
{
    TDbValueDialog::Execute(sender);
    std::unique_ptr<TFormControlValveDataBase> form = MakeForm(FormParent(sender));
    FForm = form.get();
    // Both switches come before InitCalcComponents, which reads the first one and may still turn
    // it off for another kind of calculation.
    form->SetShowEnhancedInfo(FShowEnhancedInfo);
    form->SetHideManufacturer(FHideManufacturer);
    form->InitCalcComponents(CalcSource(), true);
    // What was typed into the valve data and not applied goes again.
    if (form->exec() != QDialog::Accepted) form->Restore();
}
