/*
 * Wraps one flow calculation module so that it can be driven from an outside calc source. An inner
 * source is linked to the module, and five connectors tie it to the outer one: one for the
 * conditions and switches, four for the flow quantities. The module's two input switches decide
 * which of those four is on, and thereby which flow is given and which are results. Events of the
 * inner source are raised again in this object's name, and the property methods pass straight
 * through to the inner module.
 */
#include "controlvalve/CCMAllFlow.h"

#include "databases/calcmodules/CompoundParts.h"
#include "physics/CMFlow.h"

MX_DEFINE_CREATABLE_CLASS(TCCMAllFlow, "TCCMAllFlow", TCompoundCalcModule)

namespace {

// No value of either input switch: a connector registered with it is only ever switched off by that switch.
constexpr int cNeverChosen = 9;

// The owner keeps the connector; the returned pointer only refers to it and is valid until
// RemoveComponent() hands it back.
TCalcConnector* NewConnector(TCompoundCalcModule& owner, const char* name)
{
    TCalcConnector* connector = owner.InsertComponent(std::make_unique<TCalcConnector>(&owner));
    NickName(QString::fromLatin1(name), *connector, owner);
    return connector;
}

// Each pair names the outer item first and the item of the flow module second, as "Rho1|Rho"
// shows. The enabled flag is just the starting state; for the four flow connectors the switches
// change it later.
void Wire(TCalcConnector& connector, bool enabled, TCalcSource& target, std::initializer_list<const char*> in,
          std::initializer_list<const char*> out)
{
    connector.SetEnabled(enabled);
    connector.SetCalcTarget(&target);
    for (const char* pair : in) connector.InConnections().AddConnection(QString::fromLatin1(pair));
    for (const char* pair : out) connector.OutConnections().AddConnection(QString::fromLatin1(pair));
}

} // namespace

// Init() comes last because it uses the module, the source and all five connectors without
// checking them for null.
TCCMAllFlow::TCCMAllFlow(TObject* owner) : TCompoundCalcModule(owner)
{
    fCMFlowX = InsertComponent(std::make_unique<TCMAllFlow>(this));
    NickName(QStringLiteral("fCMFlowX"), *fCMFlowX, *this);
    fCalcSourceFlowX = std::make_unique<TCalcSource>(this);
    fCalcSourceFlowX->SetName(QStringLiteral("fCalcSourceFlowX"));
    fCalcConnectorFlowX = NewConnector(*this, "fCalcConnectorFlowX");
    fCalcConnectorInpQmX = NewConnector(*this, "fCalcConnectorInpQmX");
    fCalcConnectorInpQvQnX = NewConnector(*this, "fCalcConnectorInpQvQnX");
    fCalcConnectorInpQnTrX = NewConnector(*this, "fCalcConnectorInpQnTrX");
    fCalcConnectorInpQnFX = NewConnector(*this, "fCalcConnectorInpQnFX");
    Init();
}

// Without these steps the member source would be destroyed before the base class releases its
// components, and the connectors would outlive their target.
TCCMAllFlow::~TCCMAllFlow()
{
    // The ties go first, while both ends still live; then the source, then (in the base) the module.
    for (TCalcConnector* c : {fCalcConnectorInpQnFX, fCalcConnectorInpQnTrX, fCalcConnectorInpQvQnX,
                              fCalcConnectorInpQmX, fCalcConnectorFlowX})
        RemoveComponent(c).reset();
    fCalcSourceFlowX.reset();
}

void TCCMAllFlow::Init()
{
    TCMAllFlow& m = *fCMFlowX;
    // All four flow connectors are registered with both switches, so a choice on either one also
    // turns off those that belong to the other. Example: QmOrQvMoist at 2 turns on
    // fCalcConnectorInpQnFX and turns off the other three, including fCalcConnectorInpQvQnX, which
    // this switch can never turn on.
    m.QmOrQv->AddConnector(fCalcConnectorInpQmX, 0);
    m.QmOrQv->AddConnector(fCalcConnectorInpQvQnX, 1);
    m.QmOrQv->AddConnector(fCalcConnectorInpQnTrX, cNeverChosen);
    m.QmOrQv->AddConnector(fCalcConnectorInpQnFX, cNeverChosen);
    m.QmOrQvMoist->AddConnector(fCalcConnectorInpQmX, 0);
    m.QmOrQvMoist->AddConnector(fCalcConnectorInpQnTrX, 1);
    m.QmOrQvMoist->AddConnector(fCalcConnectorInpQnFX, 2);
    m.QmOrQvMoist->AddConnector(fCalcConnectorInpQvQnX, cNeverChosen);

    TCalcSource& s = *fCalcSourceFlowX;
    s.SetLinkedCalcModule(&m);
    // The handlers capture this. The source is destroyed in the destructor above, so they cannot
    // be called on an object that is gone.
    s.OnAfterCalculate = [this](TObject* sender) { AfterCalculateTransfer(sender); };
    s.OnAfterDataChange = [this](TObject* sender, TCalcItem* item) { AfterDataChangeTransfer(sender, item); };
    s.OnBeforeCalculate = [this](TObject* sender) { BeforeCalculateTransfer(sender); };
    s.OnBeforeDataChange = [this](TObject* sender, TCalcItem* item) {
        BeforeDataChangeTransfer(sender, item);
    };
    s.OnUpdateData = [this](TObject* sender) { UpdateDataTransfer(sender); };

    // Registered with no switch, so it stays on whichever flow is given. It also carries the two
    // switches inward, and that is how an outside choice reaches the inner module and changes the
    // flow connectors. Nothing flows back through it.
    Wire(*fCalcConnectorFlowX, true, s,
         {"GasMedium|GasMedium", "Phase|Phase", "StandardConditions|StandardConditions", "QmOrQv|QmOrQv",
          "QmOrQvMoist|QmOrQvMoist", "Rho1|Rho", "RhoN|RhoN", "p1|p1", "PN0|PN0", "t1|t1", "TN0|TN0", "z1|z1",
          "zn|zn", "PhiRel|PhiRel", "pvw1|pvw1"},
         {});
    // In each of these four, the five flow quantities appear exactly once, either in or out, so no
    // value is fed back into itself. Only this one starts enabled; it is registered for value 0 of
    // both switches.
    Wire(*fCalcConnectorInpQmX, true, s, {"Qm|Qm"}, {"Qn|Qn", "QnTr|QnTr", "QnF|QnF", "Qv|Qv"});
    Wire(*fCalcConnectorInpQvQnX, false, s, {"Qn|Qn", "Qv|Qv"}, {"Qm|Qm", "QnTr|QnTr", "QnF|QnF"});
    Wire(*fCalcConnectorInpQnTrX, false, s, {"QnTr|QnTr", "Qv|Qv"}, {"Qm|Qm", "Qn|Qn", "QnF|QnF"});
    Wire(*fCalcConnectorInpQnFX, false, s, {"QnF|QnF", "Qv|Qv"}, {"Qm|Qm", "Qn|Qn", "QnTr|QnTr"});
}

// Asking one connector is enough, because SetCalcSource() gives all five the same source.
TCalcSource* TCCMAllFlow::GetCalcSource() const
{
    return fCalcConnectorFlowX->GetCalcSource();
}

// Connectors that are off get the source too, so they are ready when a switch turns them on.
void TCCMAllFlow::SetCalcSource(TCalcSource* source)
{
    for (TCalcConnector* c : {fCalcConnectorFlowX, fCalcConnectorInpQmX, fCalcConnectorInpQvQnX,
                              fCalcConnectorInpQnTrX, fCalcConnectorInpQnFX})
        c->SetCalcSource(source);
}

// The messages are kept by the inner module alone; this object holds no container of its own.
TCalcMessageContainer* TCCMAllFlow::GetCalcMessageContainer() const
{
    return fCMFlowX->GetCalcMessages();
}

void TCCMAllFlow::SetCalcMessageContainer(TCalcMessageContainer* container)
{
    fCMFlowX->SetCalcMessages(container);
}

// The sender passed in is the inner source. It is dropped and this object is reported instead, so
// listeners see the compound module. An unset handler is skipped. The other four transfers work
// the same way, and the two with an item hand it on unchanged.
void TCCMAllFlow::AfterCalculateTransfer(TObject*)
{
    if (OnAfterCalculate) OnAfterCalculate(this);
}

void TCCMAllFlow::AfterDataChangeTransfer(TObject*, TCalcItem* Item)
{
    if (OnAfterDataChange) OnAfterDataChange(this, Item);
}

void TCCMAllFlow::BeforeCalculateTransfer(TObject*)
{
    if (OnBeforeCalculate) OnBeforeCalculate(this);
}

void TCCMAllFlow::BeforeDataChangeTransfer(TObject*, TCalcItem* Item)
{
    if (OnBeforeDataChange) OnBeforeDataChange(this, Item);
}

void TCCMAllFlow::UpdateDataTransfer(TObject*)
{
    if (OnUpdateData) OnUpdateData(this);
}

TCalcModule& TCCMAllFlow::FlowModule() const
{
    return *fCMFlowX;
}

// This pair and those below keep no copy here: both read and write the pointer in the inner
// module, so a change made there directly is seen here as well.
TCalcListSwitch* TCCMAllFlow::GetPhase() const
{
    return fCMFlowX->Phase;
}
void TCCMAllFlow::SetPhase(TCalcListSwitch* Value)
{
    fCMFlowX->Phase = Value;
}
TCalcListSwitch* TCCMAllFlow::GetGasMedium() const
{
    return fCMFlowX->GasMedium;
}
void TCCMAllFlow::SetGasMedium(TCalcListSwitch* Value)
{
    fCMFlowX->GasMedium = Value;
}
TCalcListSwitch* TCCMAllFlow::GetQmOrQv() const
{
    return fCMFlowX->QmOrQv;
}
// Init() registered the connectors on the switch object held at construction; assigning another
// pointer here registers nothing on the new one. The same goes for QmOrQvMoist.
void TCCMAllFlow::SetQmOrQv(TCalcListSwitch* Value)
{
    fCMFlowX->QmOrQv = Value;
}
TCalcListSwitch* TCCMAllFlow::GetQmOrQvMoist() const
{
    return fCMFlowX->QmOrQvMoist;
}
void TCCMAllFlow::SetQmOrQvMoist(TCalcListSwitch* Value)
{
    fCMFlowX->QmOrQvMoist = Value;
}
TCalcListSwitch* TCCMAllFlow::GetStandardConditions() const
{
    return fCMFlowX->StandardConditions;
}
void TCCMAllFlow::SetStandardConditions(TCalcListSwitch* Value)
{
    fCMFlowX->StandardConditions = Value;
}
// Given or calculated depends on the connector that is on: Qm goes in through fCalcConnectorInpQmX
// and comes out through the other three.
TInOutParameter* TCCMAllFlow::GetQm() const
{
    return fCMFlowX->Qm;
}
void TCCMAllFlow::SetQm(TInOutParameter* Value)
{
    fCMFlowX->Qm = Value;
}
TInOutParameter* TCCMAllFlow::GetQn() const
{
    return fCMFlowX->Qn;
}
void TCCMAllFlow::SetQn(TInOutParameter* Value)
{
    fCMFlowX->Qn = Value;
}
TInOutParameter* TCCMAllFlow::GetQnTr() const
{
    return fCMFlowX->QnTr;
}
void TCCMAllFlow::SetQnTr(TInOutParameter* Value)
{
    fCMFlowX->QnTr = Value;
}
TInOutParameter* TCCMAllFlow::GetQnF() const
{
    return fCMFlowX->QnF;
}
void TCCMAllFlow::SetQnF(TInOutParameter* Value)
{
    fCMFlowX->QnF = Value;
}
// Qv is a result only while Qm is given; the other three connectors carry it inward beside their
// own quantity.
TInOutParameter* TCCMAllFlow::GetQv() const
{
    return fCMFlowX->Qv;
}
void TCCMAllFlow::SetQv(TInOutParameter* Value)
{
    fCMFlowX->Qv = Value;
}
// The outer source knows this item as Rho1; the name Rho is used only on this side of the
// connection.
TInputParameter* TCCMAllFlow::GetRho() const
{
    return fCMFlowX->Rho;
}
void TCCMAllFlow::SetRho(TInputParameter* Value)
{
    fCMFlowX->Rho = Value;
}
TInputParameter* TCCMAllFlow::GetRhoN() const
{
    return fCMFlowX->RhoN;
}
void TCCMAllFlow::SetRhoN(TInputParameter* Value)
{
    fCMFlowX->RhoN = Value;
}
TInputParameter* TCCMAllFlow::Getp1() const
{
    return fCMFlowX->p1;
}
void TCCMAllFlow::Setp1(TInputParameter* Value)
{
    fCMFlowX->p1 = Value;
}
TInputParameter* TCCMAllFlow::Gett1() const
{
    return fCMFlowX->t1;
}
void TCCMAllFlow::Sett1(TInputParameter* Value)
{
    fCMFlowX->t1 = Value;
}
TInputParameter* TCCMAllFlow::GetTN0() const
{
    return fCMFlowX->TN0;
}
void TCCMAllFlow::SetTN0(TInputParameter* Value)
{
    fCMFlowX->TN0 = Value;
}
TInputParameter* TCCMAllFlow::GetPN0() const
{
    return fCMFlowX->PN0;
}
void TCCMAllFlow::SetPN0(TInputParameter* Value)
{
    fCMFlowX->PN0 = Value;
}
TInputParameter* TCCMAllFlow::Getz1() const
{
    return fCMFlowX->z1;
}
void TCCMAllFlow::Setz1(TInputParameter* Value)
{
    fCMFlowX->z1 = Value;
}
TInputParameter* TCCMAllFlow::Getzn() const
{
    return fCMFlowX->zn;
}
void TCCMAllFlow::Setzn(TInputParameter* Value)
{
    fCMFlowX->zn = Value;
}
TInputParameter* TCCMAllFlow::GetPhiRel() const
{
    return fCMFlowX->PhiRel;
}
void TCCMAllFlow::SetPhiRel(TInputParameter* Value)
{
    fCMFlowX->PhiRel = Value;
}
// Like PhiRel, pvw1 enters through the connector that is always on, whatever flow is chosen.
TInputParameter* TCCMAllFlow::Getpvw1() const
{
    return fCMFlowX->pvw1;
}
void TCCMAllFlow::Setpvw1(TInputParameter* Value)
{
    fCMFlowX->pvw1 = Value;
}
