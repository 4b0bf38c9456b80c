/*
 * Declares a calculation module that holds the items of the further operating points, and a
 * document that holds a compound module for each of these points. CV_3SUBSTANCES_PROPERTIES joins
 * the two: the document expands the list with a forwarding macro that goes through its typed main
 * module, and another expansion can declare the same items for storing. The document also records
 * which points are in use, in FNoOfOps and FOpXEnabled. Derived layers override Init and the two
 * setters, and call the versions declared here before they touch their own modules.
 */
#pragma once

// The third layer of the control-valve calculation: operating points 2 and 3 and the free point X. Each point
// has its own state and fluid-property items and its own substance compound module, which computes at the
// point's temperature, pressure and humidity with the fluid and gas settings of point 1.

#include "controlvalve/SCMSubstancesMaterialPipe.h"

// Repeats one set of items three times, told apart by the suffix Ap2, Ap3 or ApX. The members are
// plain pointers that start as null, so code that can run before they are set must test them
// first. An item added for one point needs a counterpart at the other two, because the wiring in
// the layer above builds item names from a common stem and the suffix.
class TCustomMCM3SubstancesMaterialPipe : public TCustomMCMSubstancesMaterialPipe
{
    MX_DECLARE_CLASS()
public:
    explicit TCustomMCM3SubstancesMaterialPipe(TObject* owner = nullptr);

    // The flow layer's Calculate calls this one and adds nothing to it, so a change here reaches
    // that layer as well.
    void Calculate() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;
    void Storno() override;

    TCalcListSwitch* CalculatedPhaseAp2 = nullptr;
    TCalcListSwitch* CalculatedPhaseAp3 = nullptr;
    TCalcListSwitch* CalculatedPhaseApX = nullptr;
    TInputParameter* T1Ap2 = nullptr;
    TInputParameter* P1Ap2 = nullptr;
    TOverruleParameter* Kappa1Ap2 = nullptr;
    TOverruleParameter* Rho1Ap2 = nullptr;
    TOverruleParameter* h1Ap2 = nullptr;
    // V1Ap2, V1Ap3 and V1ApX have no entry in CV_3SUBSTANCES_PROPERTIES. The document therefore
    // gets no forwarded access to them from that list, and they are reached through the main
    // module.
    TOverruleParameter* V1Ap2 = nullptr;
    TOverruleParameter* Z1Ap2 = nullptr;
    TOverruleParameter* Pv1Ap2 = nullptr;
    TOverruleParameter* pl1Ap2 = nullptr;
    TOverruleParameter* Tv1Ap2 = nullptr;
    TOverruleParameter* Eta1Ap2 = nullptr;
    TOverruleParameter* Ny1Ap2 = nullptr;
    TModifyParameter* CfAp2 = nullptr;
    TOutputParameter* PvW1Ap2 = nullptr;
    TOutputParameter* xMv1Ap2 = nullptr;
    // The flow module of point 2 reads this item as its own PhiRel, through the connection pair
    // "PhiRelAp2|PhiRel". Renaming the item would break that pair without an error at compile
    // time, since connections go by text.
    TInOutParameter* PhiRelAp2 = nullptr;
    TInputParameter* T1Ap3 = nullptr;
    TInputParameter* P1Ap3 = nullptr;
    TOverruleParameter* Kappa1Ap3 = nullptr;
    TOverruleParameter* Rho1Ap3 = nullptr;
    TOverruleParameter* h1Ap3 = nullptr;
    TOverruleParameter* V1Ap3 = nullptr;
    TOverruleParameter* Z1Ap3 = nullptr;
    TOverruleParameter* Pv1Ap3 = nullptr;
    TOverruleParameter* pl1Ap3 = nullptr;
    TOverruleParameter* Tv1Ap3 = nullptr;
    TOverruleParameter* Eta1Ap3 = nullptr;
    TOverruleParameter* Ny1Ap3 = nullptr;
    TModifyParameter* CfAp3 = nullptr;
    TOutputParameter* PvW1Ap3 = nullptr;
    TOutputParameter* xMv1Ap3 = nullptr;
    TInOutParameter* PhiRelAp3 = nullptr;
    TInputParameter* T1ApX = nullptr;
    TInputParameter* P1ApX = nullptr;
    TOverruleParameter* Kappa1ApX = nullptr;
    TOverruleParameter* Rho1ApX = nullptr;
    TOverruleParameter* h1ApX = nullptr;
    TOverruleParameter* V1ApX = nullptr;
    TOverruleParameter* Z1ApX = nullptr;
    TOverruleParameter* Pv1ApX = nullptr;
    TOverruleParameter* pl1ApX = nullptr;
    TOverruleParameter* Tv1ApX = nullptr;
    TOverruleParameter* Eta1ApX = nullptr;
    TOverruleParameter* Ny1ApX = nullptr;
    TModifyParameter* CfApX = nullptr;
    TOutputParameter* PvW1ApX = nullptr;
    TOutputParameter* xMv1ApX = nullptr;
    TInOutParameter* PhiRelApX = nullptr;
    // Holds a floating-point value like the other parameters, so it goes through
    // OperatingPointCount before it serves as a count: 2.0 gives 2, while 0 is raised to 1 and 5
    // is lowered to 3.
    TOutputParameter* NoOfEnteredOps = nullptr;
    TOutputParameter* NoOfValidOps = nullptr;
    // Each of the three switches stands for one point and has that point's items attached with
    // AddParameter. Derived layers attach theirs too: the flow layer adds its five flows of point
    // 3 here, those of point 2 to Use2ndOp and those of point X to UseXthOp. An item attached to
    // the wrong switch would follow the state of another point.
    TCalcSwitch* Use3rdOp = nullptr;
    TCalcSwitch* Use2ndOp = nullptr;
    TCalcSwitch* UseXthOp = nullptr;

    // The number of operating points a value of NoOfEnteredOps stands for: its whole part, within 1 to 3.
    static Byte OperatingPointCount(Extended value);
};

// The public properties of this layer (not stored by the layers): document name, main-module member, type.
#define CV_3SUBSTANCES_PROPERTIES(X)                                                                         \
    X(T1Ap2, T1Ap2, TInputParameter)                                                                         \
    X(CalculatedPhaseAp2, CalculatedPhaseAp2, TCalcListSwitch)                                               \
    X(P1Ap2, P1Ap2, TInputParameter)                                                                         \
    X(Eta1Ap2, Eta1Ap2, TOverruleParameter)                                                                  \
    X(Pv1Ap2, Pv1Ap2, TOverruleParameter)                                                                    \
    X(pl1Ap2, pl1Ap2, TOverruleParameter)                                                                    \
    X(Rho1Ap2, Rho1Ap2, TOverruleParameter)                                                                  \
    X(h1Ap2, h1Ap2, TOverruleParameter)                                                                      \
    X(Kappa1Ap2, Kappa1Ap2, TOverruleParameter)                                                              \
    X(Z1Ap2, Z1Ap2, TOverruleParameter)                                                                      \
    X(Tv1Ap2, Tv1Ap2, TOverruleParameter)                                                                    \
    X(Ny1Ap2, Ny1Ap2, TOverruleParameter)                                                                    \
    X(CfAp2, CfAp2, TModifyParameter)                                                                        \
    X(PvW1Ap2, PvW1Ap2, TOutputParameter)                                                                    \
    X(xMv1Ap2, xMv1Ap2, TOutputParameter)                                                                    \
    X(PhiRelAp2, PhiRelAp2, TInOutParameter)                                                                 \
    X(T1Ap3, T1Ap3, TInputParameter)                                                                         \
    X(CalculatedPhaseAp3, CalculatedPhaseAp3, TCalcListSwitch)                                               \
    X(P1Ap3, P1Ap3, TInputParameter)                                                                         \
    X(Eta1Ap3, Eta1Ap3, TOverruleParameter)                                                                  \
    X(Pv1Ap3, Pv1Ap3, TOverruleParameter)                                                                    \
    X(pl1Ap3, pl1Ap3, TOverruleParameter)                                                                    \
    X(Rho1Ap3, Rho1Ap3, TOverruleParameter)                                                                  \
    X(h1Ap3, h1Ap3, TOverruleParameter)                                                                      \
    X(Kappa1Ap3, Kappa1Ap3, TOverruleParameter)                                                              \
    X(Z1Ap3, Z1Ap3, TOverruleParameter)                                                                      \
    X(Tv1Ap3, Tv1Ap3, TOverruleParameter)                                                                    \
    X(Ny1Ap3, Ny1Ap3, TOverruleParameter)                                                                    \
    X(CfAp3, CfAp3, TModifyParameter)                                                                        \
    X(PvW1Ap3, PvW1Ap3, TOutputParameter)                                                                    \
    X(xMv1Ap3, xMv1Ap3, TOutputParameter)                                                                    \
    X(PhiRelAp3, PhiRelAp3, TInOutParameter)                                                                 \
    X(T1ApX, T1ApX, TInputParameter)                                                                         \
    X(CalculatedPhaseApX, CalculatedPhaseApX, TCalcListSwitch)                                               \
    X(P1ApX, P1ApX, TInputParameter)                                                                         \
    X(Eta1ApX, Eta1ApX, TOverruleParameter)                                                                  \
    X(Pv1ApX, Pv1ApX, TOverruleParameter)                                                                    \
    X(pl1ApX, pl1ApX, TOverruleParameter)                                                                    \
    X(Rho1ApX, Rho1ApX, TOverruleParameter)                                                                  \
    X(h1ApX, h1ApX, TOverruleParameter)                                                                      \
    X(Kappa1ApX, Kappa1ApX, TOverruleParameter)                                                              \
    X(Z1ApX, Z1ApX, TOverruleParameter)                                                                      \
    X(Tv1ApX, Tv1ApX, TOverruleParameter)                                                                    \
    X(Ny1ApX, Ny1ApX, TOverruleParameter)                                                                    \
    X(CfApX, CfApX, TModifyParameter)                                                                        \
    X(PvW1ApX, PvW1ApX, TOutputParameter)                                                                    \
    X(xMv1ApX, xMv1ApX, TOutputParameter)                                                                    \
    X(PhiRelApX, PhiRelApX, TInOutParameter)                                                                 \
    X(NoOfEnteredOps, NoOfEnteredOps, TOutputParameter)                                                      \
    X(NoOfValidOps, NoOfValidOps, TOutputParameter)                                                          \
    X(Use3rdOp, Use3rdOp, TCalcSwitch)                                                                       \
    X(Use2ndOp, Use2ndOp, TCalcSwitch)                                                                       \
    X(UseXthOp, UseXthOp, TCalcSwitch)

// Gives CV_FORWARD_VIA the three-argument shape that the property list expects, with the accessor
// filled in. The entry X(T1Ap2, T1Ap2, TInputParameter) thus becomes
// CV_FORWARD_VIA(GetMainCalcModuleSubstancesMaterialPipe, T1Ap2, T1Ap2, TInputParameter).
#define CV_FORWARD_3SUBSTANCES(DocName, Member, Type)                                                        \
    CV_FORWARD_VIA(GetMainCalcModuleSubstancesMaterialPipe, DocName, Member, Type)

// Keeps a compound module per further point and decides which of them take part. Points 2 and 3
// are governed by a count, so point 3 cannot be in use without point 2, while point X has a flag
// of its own and can be on or off with any count.
class TCustomSCM3SubstancesMaterialPipe : public TCustomSCMSubstancesMaterialPipe
{
    MX_DECLARE_CLASS()
public:
    explicit TCustomSCM3SubstancesMaterialPipe(TObject* owner = nullptr);

    // A derived Init calls this first and then wires its own modules, since it attaches further
    // items to the switches of this layer.
    void Init() override;
    void Storno() override;
    // An override has to pass the count down so that the compound modules of this layer follow it.
    // The flow layer does so inside one update bracket, and it skips the whole change when the
    // count is already the current one.
    virtual void SetNoOfOps(Byte n);
    // The points in use when a calculation counted these: a document whose parts count them, each in turn and
    // from what has reached it so far, answers from its own inputs.
    virtual Byte PointsInUse(Byte counted) const;
    // The flow layer's override passes on a true value only while the document is active; on an
    // inactive document a request to enable point X arrives here as false.
    virtual void SetOpXEnabled(bool b);
    // Returns the stored count and derives nothing from the inputs, so it can differ from
    // PointsInUse, which a document may answer from what the user has entered.
    Byte NoOfOps() const { return FNoOfOps; }
    bool OpXEnabled() const { return FOpXEnabled; }
    bool KeepsIdle(const TCalcComponent& c) const override;
    int IdleParts() const override;
    // The points not in use of a liquid or vapour sub-calculation calculate once with its present fluid and
    // phase, as a close leaves them.
    void CalculateIdlePoints();

    // The main module typed for this layer; hides the accessor of the layer below.
    TCustomMCM3SubstancesMaterialPipe* GetMainCalcModuleSubstancesMaterialPipe() const;
    TCCMSubstances* CCMSubstances2() const { return FCCMSubstances2; }
    TCCMSubstances* CCMSubstances3() const { return FCCMSubstances3; }
    TCCMSubstances* CCMSubstancesX() const { return FCCMSubstancesX; }

    // Expands to one forwarded property per list entry. A new item needs its member in the main
    // module and its entry in the list; the document then picks it up here without further code.
    CV_3SUBSTANCES_PROPERTIES(CV_FORWARD_3SUBSTANCES)

protected:
    // The public properties of this layer, for a document that stores them as well.
    void Declare3SubstancesItems();

    // These three pointers have no initialiser, unlike the two fields that follow, so the
    // constructor must set them before anything reads them.
    TCCMSubstances* FCCMSubstances2;
    TCCMSubstances* FCCMSubstances3;
    TCCMSubstances* FCCMSubstancesX;
    // Starts at 0, which matches none of the counts 1 to 3. The flow layer's constructor writes 3
    // straight into this field and true into the next. Because its setters compare with the stored
    // state first, SetNoOfOps(3) right after construction changes nothing.
    Byte FNoOfOps = 0;
    bool FOpXEnabled = false;

private:
    // Private and not virtual: the flow layer has a WirePoint of its own for its flow modules,
    // which does not override this one. Each layer wires its own kind of module.
    void WirePoint(TCCMSubstances& compound, const QString& suffix, bool secondPoint);
};
