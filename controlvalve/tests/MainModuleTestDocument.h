#pragma once

// A document on the four layers whose main module is the control-valve main module, storing every item of
// that module as its own as well as the layers' items.

#include "controlvalve/MCM3ControlValves.h"

#include <QStringList>
#include <memory>

// The names of the control-valve module's own items, from its item list.
inline const QStringList& ControlValveItemNames()
{
#define CV_NAME_I(Name, ...) QStringLiteral(#Name),
#define CV_NAME_F(Name, Kind, VKind, V2, V3, VX, ...)                                                        \
    QStringLiteral(#Name), QStringLiteral(#V2), QStringLiteral(#V3), QStringLiteral(#VX),
    static const QStringList names{CV_MAIN_POINT1_ITEMS(CV_NAME_I, CV_NAME_F)
                                       CV_MAIN_LATE_ITEMS(CV_NAME_I, CV_NAME_F)};
#undef CV_NAME_I
#undef CV_NAME_F
    return names;
}

class TMainModuleTestDocument : public TCustomSCM3SubstancesMaterialPipe3Flow
{
public:
    explicit TMainModuleTestDocument(TObject* owner = nullptr) : TCustomSCM3SubstancesMaterialPipe3Flow(owner)
    {
        SetName(QStringLiteral("TestCVMain"));
        Main = AddPart(std::make_unique<TMCM3ControlValves>(this));
        Main->SetName(QStringLiteral("FMCMControlValves1"));
        SetMainCalcModule(Main);
        Init();
        SetCalcMessages(CalcMessageContainer1());
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("PCV"); }
    QString GetModuleId() const override { return QStringLiteral("MainModuleTest"); }
    QString ModuleDescription() const override { return QStringLiteral("Main module test"); }
    QString Va4FileName() const override { return QString(); }

    TMCM3ControlValves* Main;

protected:
    void DeclareDocumentItems() override
    {
        TCustomSCM3SubstancesMaterialPipe3Flow::DeclareDocumentItems();
        DeclareUnstoredMaterialPipeItems();
        Declare3SubstancesItems();
        for (const QString& name : ControlValveItemNames()) DeclareItem(name, Main->CalcItemByName(name));
    }
};
