#pragma once

#include "calc/document/SuperCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calc/tests/SampleCalcModule.h"

#include <memory>

// A small calculation document for the window tests: the main module with its identifier and one module whose
// Result is Flow * Factor. Files end in ".PTW".
class TCalcWindowTestDocument : public TSuperCalcModule
{
public:
    explicit TCalcWindowTestDocument(TObject* owner = nullptr) : TSuperCalcModule(owner)
    {
        SetName(QStringLiteral("Doc"));
        auto* main = AddPart(std::make_unique<TMainCalcModule>(this));
        main->SetName(QStringLiteral("Main"));
        SetMainCalcModule(main);
        A = AddPart(std::make_unique<TSampleCalcModule>(this, QStringLiteral("A")));
        SourceA = AddSource(std::make_unique<TCalcSource>(this));
        SourceA->SetName(QStringLiteral("SourceA"));
        SourceA->SetCalcModule(A);
        DeclareItem(QStringLiteral("Flow"), A->Flow);
        DeclareItem(QStringLiteral("Factor"), A->Factor);
        DeclareItem(QStringLiteral("Result"), A->Result);
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("PTW"); }
    QString GetModuleId() const override { return QStringLiteral("TestWindow"); }
    QString ModuleDescription() const override { return QStringLiteral("Test window"); }
    QString Va4FileName() const override { return QStringLiteral("TW.BTR"); }

    // A new calculation is called "Ventil".
    void Storno() override
    {
        TSuperCalcModule::Storno();
        SetIdentifierText(QStringLiteral("Ventil"));
    }
    // Raises once after a file was read while FailOpen is set.
    void DoAfterOpen(const QString& fileName) override
    {
        TSuperCalcModule::DoAfterOpen(fileName);
        if (FailOpen) {
            FailOpen = false;
            throw EMxException(QStringLiteral("injected read failure"));
        }
    }
    bool FailOpen = false;

    QString Identifier() const { return MainCalcModule()->Identifier()->GetText(); }
    void SetIdentifierText(const QString& text) { MainCalcModule()->Identifier()->SetText(text); }
    Extended Flow() const { return A->Flow->GetValue(); }
    void TypeFlow(Extended value) { TypeValue(A->Flow, value); }

    TSampleCalcModule* A;
    TCalcSource* SourceA;
};
