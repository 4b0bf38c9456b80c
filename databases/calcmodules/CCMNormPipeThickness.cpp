/*
 * Wraps one pipe-thickness module with a calc source of its own and three connectors that tie it
 * to the document's source. The first connector carries the general inputs in; the other two
 * belong to the positions of EnterDi. At 0 the module supplies DaP, DiP and tP; at 1 the document
 * supplies DaP and tP and gets DiP back. The module and source are built before they are tied, and
 * the ties are removed first on destruction.
 */
#include "databases/calcmodules/CCMNormPipeThickness.h"

MX_DEFINE_CREATABLE_CLASS(TCCMNormPipeThickness, "TCCMNormPipeThickness", TCompoundCalcModule)

namespace {

TCalcConnector* NewConnector(TCompoundCalcModule& owner, const char* baseName)
{
    auto connector = std::make_unique<TCalcConnector>(&owner);
    NickName(QString::fromLatin1(baseName), *connector, owner);
    // The owner takes over the connector; the returned pointer only refers to it.
    return owner.InsertComponent(std::move(connector));
}

void Connect(TCalcConnector& connector, bool enabled, TCalcSource& target, const QStringList& in,
             const QStringList& out)
{
    connector.SetEnabled(enabled);
    connector.SetCalcTarget(&target);
    // Each pair names the document's item first. An empty list leaves that direction unused, as
    // with the inputs of fConnectorPNDN.
    for (const QString& pair : in) connector.InConnections().AddConnection(pair);
    for (const QString& pair : out) connector.OutConnections().AddConnection(pair);
}

} // namespace

TCCMNormPipeThickness::TCCMNormPipeThickness(TObject* owner) : TCompoundCalcModule(owner)
{
    auto module = std::make_unique<TCMNormPipeThickness>(this);
    NickName(QStringLiteral("fCMNormPipeThickness1"), *module, *this);
    fCM = InsertComponent(std::move(module));
    fSource = std::make_unique<TCalcSource>(this);
    fSource->SetName(QStringLiteral("fCalcSourceNormPipeThickness1"));
    fConnector = NewConnector(*this, "fCalcConnectorNormPipeThickness1");
    fConnectorPNDN = NewConnector(*this, "fCalcConnectorPNDN");
    fConnectorDaTp = NewConnector(*this, "fCalcConnectorDaTp");

    TCalcListSwitch* enterDi = fCM->EnterDi;
    enterDi->AddConnector(fConnectorDaTp, 1);
    enterDi->AddConnector(fConnectorPNDN, 0);
    // DaP and tP are listed under both positions, since they are inputs at 1 and results at 0.
    for (TCalcItem* item : {static_cast<TCalcItem*>(fCM->DaP), static_cast<TCalcItem*>(fCM->tP)})
        enterDi->AddParameter(item, 1);
    for (TCalcItem* item : TCalcItemList{fCM->DaP, fCM->DN, fCM->PipeClass, fCM->PN, fCM->tP})
        enterDi->AddParameter(item, 0);

    fSource->SetLinkedCalcModule(fCM);
    ForwardSourceEvents(*fSource, *this, Events);
    Connect(*fConnector, true, *fSource,
            {QStringLiteral("CheckP1|CheckP1"), QStringLiteral("p1|p1"), QStringLiteral("DNV|DNV"),
             QStringLiteral("EnterDi|EnterDi"), QStringLiteral("DN|DN"), QStringLiteral("PipeClass|PipeClass"),
             QStringLiteral("PN|PN")},
            {});
    Connect(*fConnectorPNDN, true, *fSource, {},
            {QStringLiteral("DaP|DaP"), QStringLiteral("DiP|DiP"), QStringLiteral("tP|tP")});
    // Starts disabled while its counterpart is enabled; with both on, DaP and tP would be carried
    // in and out at once.
    Connect(*fConnectorDaTp, false, *fSource, {QStringLiteral("DaP|DaP"), QStringLiteral("tP|tP")},
            {QStringLiteral("DiP|DiP")});
}

TCCMNormPipeThickness::~TCCMNormPipeThickness()
{
    // The ties go first, while both ends still live; then the source, then (in the base) the module.
    for (TCalcConnector* c : {fConnectorDaTp, fConnectorPNDN, fConnector}) RemoveComponent(c).reset();
    fSource.reset();
}

TCalcSource* TCCMNormPipeThickness::GetCalcSource() const
{
    // One connector can answer for all three, because the setter gives them the same source.
    return fConnector->GetCalcSource();
}

void TCCMNormPipeThickness::SetCalcSource(TCalcSource* source)
{
    for (TCalcConnector* c : {fConnector, fConnectorPNDN, fConnectorDaTp}) c->SetCalcSource(source);
}

TCalcMessageContainer* TCCMNormPipeThickness::GetCalcMessageContainer() const
{
    return fCM->GetCalcMessages();
}

void TCCMNormPipeThickness::SetCalcMessageContainer(TCalcMessageContainer* container)
{
    fCM->SetCalcMessages(container);
}
