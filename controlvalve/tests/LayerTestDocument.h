#pragma once

// A concrete document on the four layers, as the control-valve document stands on them: its main module
// derives from the flow layer, and it stores the layers' public items as well.

#include "controlvalve/SCM3SubstancesMaterialPipe3Flow.h"

#include <memory>

class TTestMCMFlow : public TCustomMCM3SubstancesMaterialPipe3Flow
{
public:
    using TCustomMCM3SubstancesMaterialPipe3Flow::TCustomMCM3SubstancesMaterialPipe3Flow;
    // What a concrete main module's own calculation leaves to the layers: counting, then the layers.
    int Calculations = 0;
    void Calculate() override
    {
        ++Calculations;
        TCustomMCM3SubstancesMaterialPipe3Flow::Calculate();
    }
};

class TTestCVDocument : public TCustomSCM3SubstancesMaterialPipe3Flow
{
public:
    explicit TTestCVDocument(TObject* owner = nullptr) : TCustomSCM3SubstancesMaterialPipe3Flow(owner)
    {
        SetName(QStringLiteral("TestCV"));
        Main = AddPart(std::make_unique<TTestMCMFlow>(this));
        Main->SetName(QStringLiteral("FMCMTest"));
        SetMainCalcModule(Main);
        Init();
        SetCalcMessages(CalcMessageContainer1());
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("PCV"); }
    QString GetModuleId() const override { return QStringLiteral("LayerTest"); }
    QString ModuleDescription() const override { return QStringLiteral("Layer test"); }
    QString Va4FileName() const override { return QString(); }

    // Counts the document brackets that open.
    int Brackets = 0;
    void BeginUpdate() override
    {
        ++Brackets;
        TCustomSCM3SubstancesMaterialPipe3Flow::BeginUpdate();
    }

    TTestMCMFlow* Main;

protected:
    // A concrete document stores the public items of the layers as well.
    void DeclareDocumentItems() override
    {
        TCustomSCM3SubstancesMaterialPipe3Flow::DeclareDocumentItems();
        DeclareUnstoredMaterialPipeItems();
        Declare3SubstancesItems();
    }
};
