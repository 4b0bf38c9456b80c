#pragma once

#include "dbdialogs/valuedialogs/DValueDialogs.h"
#include "dbdialogs/valvedb/FControlValveDataBase.h"

#include <QPointer>


// "Ventilauswahl": the valve of a control-valve calculation, chosen from the valve database. The form writes
// the choice itself (OK and "Uebernehmen"); Cancel keeps what was applied.
class TDControlValves : public TDbValueDialog
{
    Q_OBJECT
    MX_DECLARE_CLASS()
    Q_PROPERTY(bool ShowEnhancedInfo READ ShowEnhancedInfo WRITE SetShowEnhancedInfo)
    Q_PROPERTY(bool HideManufacturer READ HideManufacturer WRITE SetHideManufacturer)
public:
    explicit TDControlValves(QObject* owner = nullptr) : TDbValueDialog(owner) {}
    bool ShowEnhancedInfo() const { return FShowEnhancedInfo; }
    void SetShowEnhancedInfo(bool v) { FShowEnhancedInfo = v; }
    bool HideManufacturer() const { return FHideManufacturer; }
    void SetHideManufacturer(bool v) { FHideManufacturer = v; }
    void Execute(QWidget* sender) override;
    void GetCaption(QString& text) const override;
    // The form while the dialog is open.
    TFormControlValveDataBase* Form() const { return FForm.data(); }

protected:
    // The edition makes its own form.
    virtual std::unique_ptr<TFormControlValveDataBase> MakeForm(QWidget* parent);

private:
    QPointer<TFormControlValveDataBase> FForm;
    bool FShowEnhancedInfo = true;
    bool FHideManufacturer = false;
};
