#include "app/calculator/ui/CalcEditCalculator.h"

#include "app/calculator/ui/FCalculator.h"
#include "calcui/ui/CalcEditWindows.h"

#include <QPointer>

namespace {

class TFieldCalculator : public ICalcEditCalculator
{
public:
    explicit TFieldCalculator(QWidget* owner) : FForm(new TFormCalculator(owner)) {}
    ~TFieldCalculator() override { delete FForm.data(); }
    void SetValue(Extended value) override { FForm->SetValue(value); }
    Extended GetValue() const override { return FForm->GetValue(); }
    // The calculator offers no section values yet.
    void SetAutoAlignGroupBox(QWidget*) override {}
    bool Execute() override { return FForm->exec() == QDialog::Accepted; }

private:
    QPointer<TFormCalculator> FForm;
};

class TFieldCalculatorFactory : public ICalcEditCalculatorFactory
{
public:
    std::unique_ptr<ICalcEditCalculator> Create(QWidget* owner) override
    {
        return std::make_unique<TFieldCalculator>(owner);
    }
};

TFieldCalculatorFactory gFactory;

} // namespace

void InitCalcEditCalculator()
{
    SetCalcEditCalculatorFactory(&gFactory);
}

void DoneCalcEditCalculator()
{
    if (CalcEditCalculatorFactory() == &gFactory) SetCalcEditCalculatorFactory(nullptr);
}
