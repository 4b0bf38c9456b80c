/*
 * Creates the flow items of the four points and the four compound modules that convert between
 * them. Data moves along connections given as text pairs, with the giving item on the left and the
 * receiving one on the right. The module of point 1 keeps the pairs it comes with; WirePoint
 * rewrites those of the others so that they use the items with the suffix Ap2, Ap3 or ApX. After
 * Init, SetNoOfOps and SetOpXEnabled take a point in or out by giving its flow module the message
 * container or null.
 */
#include "controlvalve/SCM3SubstancesMaterialPipe3Flow.h"

#include "calc/modules/ModuleCalculation.h"
#include "databases/calcmodules/CompoundParts.h"
#include "foundation/ui/KelDictionary.h"

MX_DEFINE_CLASS(TCustomMCM3SubstancesMaterialPipe3Flow, "TCustomMCM3SubstancesMaterialPipe3Flow",
                TCustomMCM3SubstancesMaterialPipe)
MX_DEFINE_CLASS(TCustomSCM3SubstancesMaterialPipe3Flow, "TCustomSCM3SubstancesMaterialPipe3Flow",
                TCustomSCM3SubstancesMaterialPipe)

TCustomMCM3SubstancesMaterialPipe3Flow::TCustomMCM3SubstancesMaterialPipe3Flow(TObject* owner)
    : TCustomMCM3SubstancesMaterialPipe(owner)
{
    // The items of point 1 come first because Variant takes them as the pattern for the items of
    // the other points.
    Qm = Item<TInOutParameter>("Qm", "Massendurchfluss", "qm", qMassFlowrate);
    // Two entries serve three flows: qv and qn share the second one, and Init accordingly ties
    // both Qn and Qv to status 1.
    QmOrQv = ListSwitch("QmOrQv", "Eingabe", "qm,qv,qn", {"qm", "qv oder qn"});
    // The order of the entries must match the statuses that Init assigns: Qm 0, QnTr 1, QnF 2.
    QmOrQvMoist = ListSwitch("QmOrQvMoist", "Eingabe", "qm,qv,qnF,qnTr", {"qm", "qn,tr", "qn,f"});
    Qv = Item<TInOutParameter>("Qv", "Volumendurchfluss", "qv", qVolumeFlowrate);
    Qn = Item<TInOutParameter>("Qn", "Volumendurchfluss (Normbedingungen)", "qn", qNormVolumeFlowrate);
    QnTr = Item<TInOutParameter>("QnTr", "Volumendurchfluss (Normbedingungen)", "qn,tr", qNormVolumeFlowrate);
    QnF = Item<TInOutParameter>("QnF", "Volumendurchfluss (Normbedingungen)", "qn,f", qNormVolumeFlowrate);
    {
        // The translated suffix is passed apart from the item name. The name itself, such as
        // QmAp2, stays the same in each language, and it has to, since the connection pairs look
        // items up by it.
        const QString suffix = Translate(QStringLiteral(",Bp2"));
        QmAp2 = Variant<TInOutParameter>("QmAp2", Qm, suffix, qMassFlowrate);
        QvAp2 = Variant<TInOutParameter>("QvAp2", Qv, suffix, qVolumeFlowrate);
        QnAp2 = Variant<TInOutParameter>("QnAp2", Qn, suffix, qNormVolumeFlowrate);
        QnTrAp2 = Variant<TInOutParameter>("QnTrAp2", QnTr, suffix, qNormVolumeFlowrate);
        QnFAp2 = Variant<TInOutParameter>("QnFAp2", QnF, suffix, qNormVolumeFlowrate);
    }
    {
        const QString suffix = Translate(QStringLiteral(",Bp3"));
        QmAp3 = Variant<TInOutParameter>("QmAp3", Qm, suffix, qMassFlowrate);
        QvAp3 = Variant<TInOutParameter>("QvAp3", Qv, suffix, qVolumeFlowrate);
        QnAp3 = Variant<TInOutParameter>("QnAp3", Qn, suffix, qNormVolumeFlowrate);
        QnTrAp3 = Variant<TInOutParameter>("QnTrAp3", QnTr, suffix, qNormVolumeFlowrate);
        QnFAp3 = Variant<TInOutParameter>("QnFAp3", QnF, suffix, qNormVolumeFlowrate);
    }
    {
        const QString suffix = Translate(QStringLiteral(",x"));
        QmApX = Variant<TInOutParameter>("QmApX", Qm, suffix, qMassFlowrate);
        QvApX = Variant<TInOutParameter>("QvApX", Qv, suffix, qVolumeFlowrate);
        QnApX = Variant<TInOutParameter>("QnApX", Qn, suffix, qNormVolumeFlowrate);
        QnTrApX = Variant<TInOutParameter>("QnTrApX", QnTr, suffix, qNormVolumeFlowrate);
        QnFApX = Variant<TInOutParameter>("QnFApX", QnF, suffix, qNormVolumeFlowrate);
    }
    BuildParameterList();
}

void TCustomMCM3SubstancesMaterialPipe3Flow::Calculate()
{
    TCustomMCM3SubstancesMaterialPipe::Calculate();
}

// ---- the document

TCustomSCM3SubstancesMaterialPipe3Flow::TCustomSCM3SubstancesMaterialPipe3Flow(TObject* owner)
    : TCustomSCM3SubstancesMaterialPipe(owner)
{
    // AddPart takes over the new module and returns a plain pointer to it, so the members
    // FCCMFlow1 to FCCMFlowX refer to their modules without owning them.
    FCCMFlow1 = AddPart(std::make_unique<TCCMAllFlow>(this));
    NickName(QStringLiteral("FCCMFlow1"), *FCCMFlow1, *this);
    FCCMFlow2 = AddPart(std::make_unique<TCCMAllFlow>(this));
    NickName(QStringLiteral("FCCMFlow2"), *FCCMFlow2, *this);
    FCCMFlow3 = AddPart(std::make_unique<TCCMAllFlow>(this));
    NickName(QStringLiteral("FCCMFlow3"), *FCCMFlow3, *this);
    FCCMFlowX = AddPart(std::make_unique<TCCMAllFlow>(this));
    NickName(QStringLiteral("FCCMFlowX"), *FCCMFlowX, *this);
    // Directly, not through the setters: no compound module is switched while the document is built.
    FNoOfOps = 3;
    FOpXEnabled = true;
}

TCustomMCM3SubstancesMaterialPipe3Flow*
TCustomSCM3SubstancesMaterialPipe3Flow::GetMCM3SubstancesMaterialPipe3Flow() const
{
    // Gives null when the main module is missing or of another class; DeclareDocumentItems and
    // Init then stop after the work of the layer below.
    return dynamic_cast<TCustomMCM3SubstancesMaterialPipe3Flow*>(GetMainCalcModule());
}

void TCustomSCM3SubstancesMaterialPipe3Flow::DeclareDocumentItems()
{
    TCustomSCM3SubstancesMaterialPipe::DeclareDocumentItems();
    TCustomMCM3SubstancesMaterialPipe3Flow* m = GetMCM3SubstancesMaterialPipe3Flow();
    if (!m) return;
// Turns each list entry into one declaration: QmAp2 becomes DeclareItem("QmAp2", m->QmAp2). The
// type argument is not needed here.
#define CV_DECLARE_3FLOW(DocName, Member, Type) DeclareItem(QStringLiteral(#DocName), m->Member);
    CV_3FLOW_PROPERTIES(CV_DECLARE_3FLOW)
#undef CV_DECLARE_3FLOW
}

void TCustomSCM3SubstancesMaterialPipe3Flow::SetNoOfOps(Byte n)
{
    if (n == FNoOfOps) return;
    // Opened before the call to the layer below, so that its changes and those made here fall into
    // the same bracket.
    TCalcUpdateGuard bracket(this);
    TCustomSCM3SubstancesMaterialPipe::SetNoOfOps(n);
    FNoOfOps = n;
    // With n = 2 the module of point 2 gets the message container and that of point 3 gets null;
    // with n = 1 both get null. The module of point 1 is not touched, as that point is in use with
    // any count.
    FCCMFlow2->SetCalcMessageContainer(n < 2 ? nullptr : GetCalcMessages());
    FCCMFlow3->SetCalcMessageContainer(n < 3 ? nullptr : GetCalcMessages());
}

void TCustomSCM3SubstancesMaterialPipe3Flow::SetOpXEnabled(bool b)
{
    // The wish is combined with the active state before the comparison. Enabling point X on an
    // inactive document therefore counts as false, and it switches the point off if it was on.
    const bool state = b && GetActive();
    if (state == FOpXEnabled || !FCCMFlowX) return;
    TCalcUpdateGuard bracket(this);
    // Hands down the combined state instead of b, so that both layers agree on whether point X is
    // in use.
    TCustomSCM3SubstancesMaterialPipe::SetOpXEnabled(state);
    FOpXEnabled = state;
    FCCMFlowX->SetCalcMessageContainer(state ? GetCalcMessages() : nullptr);
}

void TCustomSCM3SubstancesMaterialPipe3Flow::WirePoint(TCCMAllFlow& flow, const QString& p)
{
    // The pairs for point 1 must go before those with the suffix are added, or the module would
    // stay tied to the values of point 1 as well. With p = "Ap2" the template "Rho1%1|Rho" becomes
    // "Rho1Ap2|Rho". Pairs not named here stay as they are, which is how points 2 and 3 still
    // follow the common switches QmOrQv and QmOrQvMoist.
    TConnections& in = flow.CalcConnectorFlowX().InConnections();
    for (const char* pair : {"p1|p1", "t1|t1", "z1|z1", "Rho1|Rho", "PhiRel|PhiRel", "pvw1|pvw1"})
        in.DeleteConnection(QString::fromLatin1(pair));
    for (const char* pair : {"p1%1|p1", "t1%1|t1", "z1%1|z1", "Rho1%1|Rho", "PhiRel%1|PhiRel", "pvw1%1|pvw1"})
        in.AddConnection(QString::fromLatin1(pair).arg(p));
    // Replaces both directions of one connector. There is a connector per kind of entered flow:
    // the entered flow goes in, and the converted ones come out. For the mass flow of point 2,
    // QmAp2 goes in and QnAp2, QnTrAp2, QnFAp2 and QvAp2 come out.
    const auto fill = [&p](TCalcConnector& c, std::initializer_list<const char*> inPairs,
                           std::initializer_list<const char*> outPairs) {
        c.InConnections().ClearAllConnections();
        c.OutConnections().ClearAllConnections();
        for (const char* pair : inPairs) c.InConnections().AddConnection(QString::fromLatin1(pair).arg(p));
        for (const char* pair : outPairs) c.OutConnections().AddConnection(QString::fromLatin1(pair).arg(p));
    };
    fill(flow.CalcConnectorInpQmX(), {"Qm%1|Qm"}, {"Qn|Qn%1", "QnTr|QnTr%1", "QnF|QnF%1", "Qv|Qv%1"});
    // Takes Qn and Qv together and returns neither, so neither of these two items is written by
    // the connector that reads it.
    fill(flow.CalcConnectorInpQvQnX(), {"Qn%1|Qn", "Qv%1|Qv"}, {"Qm|Qm%1", "QnTr|QnTr%1", "QnF|QnF%1"});
    fill(flow.CalcConnectorInpQnTrX(), {"QnTr%1|QnTr"}, {"Qm|Qm%1", "Qn|Qn%1", "QnF|QnF%1", "Qv|Qv%1"});
    fill(flow.CalcConnectorInpQnFX(), {"QnF%1|QnF"}, {"Qm|Qm%1", "Qn|Qn%1", "QnTr|QnTr%1", "Qv|Qv%1"});
    flow.SetCalcSource(CalcSourceCustomMCM1());
}

void TCustomSCM3SubstancesMaterialPipe3Flow::Init()
{
    TCustomSCM3SubstancesMaterialPipe::Init();
    TCustomMCM3SubstancesMaterialPipe3Flow* m = GetMCM3SubstancesMaterialPipe3Flow();
    if (!m) return;
    // Point 1 needs no rewiring, because the pairs its module comes with already use names without
    // a suffix.
    FCCMFlow1->SetCalcSource(CalcSourceCustomMCM1());
    WirePoint(*FCCMFlow2, QStringLiteral("Ap2"));
    WirePoint(*FCCMFlow3, QStringLiteral("Ap3"));
    // Point X always converts from its mass flow, whatever kind of flow the other points are given in.
    FCCMFlowX->CalcConnectorFlowX().InConnections().DeleteConnection(QStringLiteral("QmOrQv|QmOrQv"));
    FCCMFlowX->CalcConnectorFlowX().InConnections().DeleteConnection(
        QStringLiteral("QmOrQvMoist|QmOrQvMoist"));
    WirePoint(*FCCMFlowX, QStringLiteral("ApX"));
    // With the switch pairs removed, nothing from the main module sets these two any more, so they
    // keep status 0, the mass flow.
    FCCMFlowX->GetQmOrQvMoist()->SetSwitchStatus(0);
    FCCMFlowX->GetQmOrQv()->SetSwitchStatus(0);
    // Ties the five flows of each point to the switch of that point, next to the items the layer
    // below has attached.
    for (TCalcItem* i : TCalcItemList{m->QmAp3, m->QvAp3, m->QnAp3, m->QnTrAp3, m->QnFAp3})
        m->Use3rdOp->AddParameter(i);
    for (TCalcItem* i : TCalcItemList{m->QmAp2, m->QvAp2, m->QnAp2, m->QnTrAp2, m->QnFAp2})
        m->Use2ndOp->AddParameter(i);
    for (TCalcItem* i : TCalcItemList{m->QmApX, m->QvApX, m->QnApX, m->QnTrApX, m->QnFApX})
        m->UseXthOp->AddParameter(i);
    // Links each flow to the switch status under which it is the entered one. The status is set to
    // 0 after the links exist, so both switches start with the mass flow.
    m->QmOrQv->AddRadioItem(m->Qm, 0);
    m->QmOrQv->AddRadioItem(m->Qn, 1);
    m->QmOrQv->AddRadioItem(m->Qv, 1);
    m->QmOrQv->SetSwitchStatus(0);
    m->QmOrQvMoist->AddRadioItem(m->Qm, 0);
    m->QmOrQvMoist->AddRadioItem(m->QnTr, 1);
    m->QmOrQvMoist->AddRadioItem(m->QnF, 2);
    m->QmOrQvMoist->SetSwitchStatus(0);
    TCalcModule::HideInGraphics({m->ViscosityType, m->PipeClass, m->EnterDi, m->QmOrQv, m->QmOrQvMoist,
                                 m->Material, m->ExpansionClass, m->MaterialClass, m->Alin, m->Blin, m->Phase,
                                 m->GasMedium, m->RhoNRiM});
}
