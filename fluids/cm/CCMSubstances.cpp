#include "fluids/cm/CCMSubstances.h"

#include <QHash>

MX_DEFINE_CREATABLE_CLASS(TCCMSubstances, "TCCMSubstances", TCompoundCalcModule)

const char* const cSubstancesInPairs[33] = {
    "ChangePhase|ChangePhase", "UseExtFluid|UseExtFluid", "FF|FF", "FluidName|FluidName", "ExtFluids|ExtFluids",
    "Flashing|Flashing", "Concentration|Concentration", "FnF|FnF", "FnTr|FnTr", "GasMedium|GasMedium",
    "HumidityType|HumidityType", "MessageIfChangePhase|MessageIfChangePhase", "My|My", "Omega|Omega", "P1|P1",
    "PN0|PN0", "Pc|Pc", "Phase|Phase", "PulpeType|PulpeType", "RhoC|RhoC", "RhoNRiM|RhoNRiM",
    "StandardConditions|StandardConditions", "T1|T1", "TN0|TN0", "Tc|Tc", "Ts|Ts", "Tt|Tt",
    "ViscosityType|ViscosityType", "XSpec|XSpec", "xPulp|xPulp", "Zc|Zc", "Zn|Zn", "PhiRel|PhiRel"};
const char* const cSubstancesOutPairs[26] = {
    "Description|Description", "DisplayPhase|DisplayPhase", "CalculatedPhase|CalculatedPhase",
    "SubstanceType|SubstanceType", "Eta1|Eta1", "Ny1|Ny1", "Formula|Formula", "Manufacturer|Manufacturer",
    "Pv1|Pv1", "Pl1|Pl1", "PvW|PvW1", "xMv|xMv1", "Rho1|Rho1", "SaturatedPhase|SaturatedPhase", "Tv1|Tv1",
    "Tl1|Tl1", "V1|V1", "Z1|Z1", "Cf|Cf", "Lambda1|Lambda1", "H1|H1", "Dhv|Dhv", "S1|S1", "Cp1|Cp1", "Cv1|Cv1",
    "Kappa1|Kappa1"};

namespace
{
TCalcConnector* NewConnector(TCompoundCalcModule& owner, const char* name)
{
    auto connector = std::make_unique<TCalcConnector>(&owner);
    connector->SetName(QString::fromLatin1(name));
    return owner.InsertComponent(std::move(connector));
}
} // namespace

TCCMSubstances::TCCMSubstances(TObject* owner) : TCompoundCalcModule(owner)
{
    auto module = std::make_unique<TCMSubstances>(this);
    module->SetName(QStringLiteral("fCMSubstancesX"));
    fCMSubstancesX = InsertComponent(std::move(module));
    fCalcSourceSubstancesX = std::make_unique<TCalcSource>(this);
    fCalcSourceSubstancesX->SetName(QStringLiteral("fCalcSourceSubstancesX"));
    fCalcConnectorSubstancesX = NewConnector(*this, "fCalcConnectorSubstancesX");
    fCalcConnectorEnterMX = NewConnector(*this, "fCalcConnectorEnterMX");
    fCalcConnectorEnterRhoNX = NewConnector(*this, "fCalcConnectorEnterRhoNX");
    fCalcConnectorEnterRiX = NewConnector(*this, "fCalcConnectorEnterRiX");
    Init();
}

TCCMSubstances::~TCCMSubstances()
{
    // The ties go first, while both ends still live; then the source, then (in the base) the module.
    for (TCalcConnector* c :
         {fCalcConnectorEnterRiX, fCalcConnectorEnterRhoNX, fCalcConnectorEnterMX, fCalcConnectorSubstancesX})
        RemoveComponent(c).reset();
    fCalcSourceSubstancesX.reset();
}

void TCCMSubstances::Init()
{
    TCMSubstances& m = *fCMSubstancesX;
    m.RhoNRiM->AddRadioItem(m.RhoN, 0);
    m.RhoNRiM->AddRadioItem(m.Ri, 1);
    m.RhoNRiM->AddRadioItem(m.M, 2);
    m.RhoNRiM->AddConnector(fCalcConnectorEnterRhoNX, 0);
    m.RhoNRiM->AddConnector(fCalcConnectorEnterRiX, 1);
    m.RhoNRiM->AddConnector(fCalcConnectorEnterMX, 2);

    TCalcSource& s = *fCalcSourceSubstancesX;
    s.SetLinkedCalcModule(&m);
    s.OnAfterCalculate = [this](TObject* sender) { AfterCalculateTransfer(sender); };
    s.OnAfterDataChange = [this](TObject* sender, TCalcItem* item) { AfterDataChangeTransfer(sender, item); };
    s.OnBeforeCalculate = [this](TObject* sender) { BeforeCalculateTransfer(sender); };
    s.OnBeforeDataChange = [this](TObject* sender, TCalcItem* item) { BeforeDataChangeTransfer(sender, item); };
    s.OnUpdateData = [this](TObject* sender) { UpdateDataTransfer(sender); };

    TCalcConnector& main = *fCalcConnectorSubstancesX;
    main.SetEnabled(true);
    main.SetCalcTarget(&s);
    for (const char* pair : cSubstancesInPairs)
        main.InConnections().AddConnection(QString::fromLatin1(pair));
    for (const char* pair : cSubstancesOutPairs)
        main.OutConnections().AddConnection(QString::fromLatin1(pair));

    const struct
    {
        TCalcConnector* Connector;
        const char* In;
        const char* Out1;
        const char* Out2;
    } gasConstants[] = {{fCalcConnectorEnterMX, "M|M", "RhoN|RhoN", "Ri|Ri"},
                        {fCalcConnectorEnterRhoNX, "RhoN|RhoN", "M|M", "Ri|Ri"},
                        {fCalcConnectorEnterRiX, "Ri|Ri", "M|M", "RhoN|RhoN"}};
    for (const auto& g : gasConstants) {
        g.Connector->SetEnabled(false);
        g.Connector->SetCalcTarget(&s);
        g.Connector->InConnections().AddConnection(QString::fromLatin1(g.In));
        g.Connector->OutConnections().AddConnection(QString::fromLatin1(g.Out1));
        g.Connector->OutConnections().AddConnection(QString::fromLatin1(g.Out2));
    }
    m.SaturatedPhase->SetSwitchStatus(1);
}

TCalcSource* TCCMSubstances::GetCalcSource() const { return fCalcConnectorSubstancesX->GetCalcSource(); }

void TCCMSubstances::SetCalcSource(TCalcSource* source)
{
    for (TCalcConnector* c :
         {fCalcConnectorSubstancesX, fCalcConnectorEnterMX, fCalcConnectorEnterRhoNX, fCalcConnectorEnterRiX})
        c->SetCalcSource(source);
}

TCalcMessageContainer* TCCMSubstances::GetCalcMessageContainer() const { return fCMSubstancesX->GetCalcMessages(); }

void TCCMSubstances::SetCalcMessageContainer(TCalcMessageContainer* container)
{
    fCMSubstancesX->SetCalcMessages(container);
}

TCalcItem* TCCMSubstances::Property(const QString& Name) const
{
    static const QHash<QString, QString> renamed{{"lambda", "Lambda1"}, {"h", "H1"}, {"s", "S1"}, {"cp", "cp1"},
                                                 {"cv", "cv1"}};
    const QString key = Name.toLower();
    if (key == QLatin1String("range") || key == QLatin1String("rho25") || key == QLatin1String("rholdeviation"))
        return nullptr;
    // Inner names that are properties only under another name.
    if (key == QLatin1String("lambda1") || key == QLatin1String("h1") || key == QLatin1String("s1") ||
        key == QLatin1String("cp1") || key == QLatin1String("cv1"))
        return nullptr;
    return fCMSubstancesX->CalcItemByName(renamed.value(key, Name));
}

void TCCMSubstances::AfterCalculateTransfer(TObject*)
{
    if (OnAfterCalculate) OnAfterCalculate(this);
}

void TCCMSubstances::AfterDataChangeTransfer(TObject*, TCalcItem* Item)
{
    if (OnAfterDataChange) OnAfterDataChange(this, Item);
}

void TCCMSubstances::BeforeCalculateTransfer(TObject*)
{
    if (OnBeforeCalculate) OnBeforeCalculate(this);
}

void TCCMSubstances::BeforeDataChangeTransfer(TObject*, TCalcItem* Item)
{
    if (OnBeforeDataChange) OnBeforeDataChange(this, Item);
}

void TCCMSubstances::UpdateDataTransfer(TObject*)
{
    if (OnUpdateData) OnUpdateData(this);
}
