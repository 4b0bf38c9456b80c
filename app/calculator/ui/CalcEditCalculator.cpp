/*
 * Connects number fields with the calculator dialog: the registered factory creates a wrapper for
 * each request, which forwards to a dialog of its own.
 */
#include "app/calculator/ui/CalcEditCalculator.h"

#include "app/calculator/ui/FMxCalculator.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcEditWindows.h"

#include <QPointer>

namespace {

class TFieldCalculator : public ICalcEditCalculator
{
public:
    explicit TFieldCalculator(QWidget* owner) : FForm(new TFormMxCalculator(owner)) {}
    ~TFieldCalculator() override { delete FForm.data(); }
    void SetValue(Extended value) override { FForm->SetValue(value); }
    Extended GetValue() const override { return FForm->GetValue(); }
    void SetAutoAlignGroupBox(QWidget* box) override
    {
        // A widget of another type arrives as null.
        FForm->SetAutoAlignGroupBox(qobject_cast<TCustomAutoAlignGroupBox*>(box));
    }
    bool Execute() override { return FForm->exec() == QDialog::Accepted; }

private:
    // Becomes null if the owner destroys the dialog first, so the destructor does not delete it
    // twice.
    QPointer<TFormMxCalculator> FForm;
};

class TFieldCalculatorFactory : public ICalcEditCalculatorFactory
{
public:
    std::unique_ptr<ICalcEditCalculator> Create(QWidget* owner) override
    {
        return std::make_unique<TFieldCalculator>(owner);
    }
};

// Static, so the registered pointer outlives every request.
TFieldCalculatorFactory gFactory;

} // namespace

void InitCalcEditCalculator()
{
    SetCalcEditCalculatorFactory(&gFactory);
}

void DoneCalcEditCalculator()
{
    // A factory that someone else has installed since stays in place.
    if (CalcEditCalculatorFactory() == &gFactory) SetCalcEditCalculatorFactory(nullptr);
}
