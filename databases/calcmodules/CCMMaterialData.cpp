#include "databases/calcmodules/CCMMaterialData.h"

MX_DEFINE_CREATABLE_CLASS(TCCMMaterialData, "TCCMMaterialData", TCompoundCalcModule)

// Item names compare without regard to case: "Steeltype" is SteelType, "Hz" hz; the document's wall
// thickness Tp feeds the module's e.
const char* const cMaterialDataInPairs[11] = {
    "NormInput|NormInput",         "EN13480No|EN13480No", "EN13480Name|EN13480Name", "Material|Material",
    "ExpansionClass|ExpansionClass", "MaterialClass|MaterialClass", "Condition|Condition", "Steeltype|Steeltype",
    "T1|T1",                       "Tp|E",                "Hz|Hz"};
const char* const cMaterialDataOutPairs[20] = {
    "Alpha|Alpha",     "Alin|Alin",       "Blin|Blin",       "CM|CM",           "K|K",
    "EM|EM",           "RhoM|RhoM",       "RM|RM",           "Rp02|Rp02",       "Rp10|Rp10",
    "SrTt|SrTt",       "Rp02_20|Rp02_20", "Rp10_20|Rp10_20", "Rm_20|Rm_20",     "SrTt_20|SrTt_20",
    "LambdaM|LambdaM", "CPM|CPM",         "A|A",             "tMatMin|tMatMin", "tMatMax|tMatMax"};

TCCMMaterialData::TCCMMaterialData(TObject* owner) : TCompoundCalcModule(owner)
{
    auto module = std::make_unique<TCMMaterialData>(this);
    module->SetName(QStringLiteral("fCMMaterialData1"));
    fCM = InsertComponent(std::move(module));
    fSource = std::make_unique<TCalcSource>(this);
    fSource->SetName(QStringLiteral("fCalcSourceMaterialData1"));
    auto connector = std::make_unique<TCalcConnector>(this);
    connector->SetName(QStringLiteral("fCalcConnectorMaterialData1"));
    fConnector = InsertComponent(std::move(connector));

    fSource->SetLinkedCalcModule(fCM);
    ForwardSourceEvents(*fSource, *this, Events);
    fConnector->SetCalcTarget(fSource.get());
    for (const char* pair : cMaterialDataInPairs) fConnector->InConnections().AddConnection(QString::fromLatin1(pair));
    for (const char* pair : cMaterialDataOutPairs) fConnector->OutConnections().AddConnection(QString::fromLatin1(pair));
    fConnector->SetEnabled(true);
    // A new document takes its values from the material database.
    fCM->NormInput->SetSwitchStatus(2);
}

TCCMMaterialData::~TCCMMaterialData()
{
    // The ties go first, while both ends still live; then the source, then (in the base) the module.
    RemoveComponent(fConnector).reset();
    fSource.reset();
}

TCalcSource* TCCMMaterialData::GetCalcSource() const
{
    return fConnector->GetCalcSource();
}

void TCCMMaterialData::SetCalcSource(TCalcSource* source)
{
    fConnector->SetCalcSource(source);
}

TCalcMessageContainer* TCCMMaterialData::GetCalcMessageContainer() const
{
    return fCM->GetCalcMessages();
}

void TCCMMaterialData::SetCalcMessageContainer(TCalcMessageContainer* container)
{
    fCM->SetCalcMessages(container);
}
