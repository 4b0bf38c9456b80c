#pragma once

#include "foundation/numbers/MathUtil.h"

#include <QObject>
#include <memory>

class QWidget;
class TCalcParameter;
class TCalcSource;

// The calculator a number field opens with F4. The application's calculator installs its factory at start;
// without one the command does nothing.
class ICalcEditCalculator
{
public:
    virtual ~ICalcEditCalculator() = default;
    virtual void SetValue(Extended value) = 0;
    virtual Extended GetValue() const = 0;
    // The outermost section box around the field, whose values the calculator offers; null for none.
    virtual void SetAutoAlignGroupBox(QWidget* box) = 0;
    // Modal; true on OK.
    virtual bool Execute() = 0;
};

class ICalcEditCalculatorFactory
{
public:
    virtual ~ICalcEditCalculatorFactory() = default;
    virtual std::unique_ptr<ICalcEditCalculator> Create(QWidget* owner) = 0;
};

// The parameter-study chart of a calculated parameter (F6). Installed by the chart windows.
class ICalcEditChartFactory
{
public:
    virtual ~ICalcEditChartFactory() = default;
    // Shows the chart at its stored place; false when it cannot be set up for the parameter (nothing shown).
    virtual bool Show(QWidget* owner, TCalcSource* source, TCalcParameter* parameter) = 0;
};

// Not owned; null uninstalls.
void SetCalcEditCalculatorFactory(ICalcEditCalculatorFactory* factory);
ICalcEditCalculatorFactory* CalcEditCalculatorFactory();
void SetCalcEditChartFactory(ICalcEditChartFactory* factory);
ICalcEditChartFactory* CalcEditChartFactory();
