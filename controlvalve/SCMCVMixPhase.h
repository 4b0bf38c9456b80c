/*
 * Declares the two-phase document class and the macro lists that publish its properties. The
 * property list is expanded inside the class into accessors that reach the main module through
 * GetMCMCvMixPhase, so the class stores no values of its own for them. The main module sits in the
 * middle: connectors take its inputs to the liquid and vapour sub-documents, bring their results
 * back under names with L or V, and pass those on to one correction module per point. Init must
 * run before the wiring exists, and InitMixPhase comes last because it edits lists and enables
 * connectors that the earlier steps set up.
 */
#pragma once

// The two-phase control-valve document: a whole control-valve network whose main module is the two-phase
// module, plus a liquid and a vapour (or gas) control-valve sub-calculation and one two-phase correction
// module per operating point. Splitting the flow into its phases and joining their results is wiring only;
// the document itself computes nothing.

#include "calc/modules/WatchDog.h"
#include "controlvalve/MCMCvMixPhase.h"
#include "controlvalve/SCM3ControlValves.h"

#include <optional>

// An incomplete type is enough for the per-point member declared below. Code that hands these
// modules to their sources, as WireCorrections does, has to include the full header, because the
// conversion to the source's module type needs the complete class.
class TCMMixedPhaseCorr;

// The document's own properties beside the republished control-valve surface: document name, main-module
// member, item type.
#define MIX_DOCUMENT_PROPERTIES(X)                                                                           \
    X(PhaseV, PhaseV, TCalcListSwitch)                                                                       \
    X(GasMediumV, GasMediumV, TCalcListSwitch)                                                               \
    X(PulpeTypeV, PulpeTypeV, TCalcListSwitch)                                                               \
    X(DisplayPhaseV, DisplayPhaseV, TCalcListSwitch)                                                         \
    X(CalculatedPhaseV, CalculatedPhaseV, TCalcListSwitch)                                                   \
    X(CalculatedPhaseVAp2, CalculatedPhaseVAp2, TCalcListSwitch)                                             \
    X(CalculatedPhaseVAp3, CalculatedPhaseVAp3, TCalcListSwitch)                                             \
    X(CalculatedPhaseVApX, CalculatedPhaseVApX, TCalcListSwitch)                                             \
    X(SubstanceTypeV, SubstanceTypeV, TCalcListSwitch)                                                       \
    X(SaturatedPhaseV, SaturatedPhaseV, TCalcListSwitch)                                                     \
    X(HumidityTypeV, HumidityTypeV, TCalcListSwitch)                                                         \
    X(RhoNRiMV, RhoNRiMV, TCalcListSwitch)                                                                   \
    X(StandardConditionsV, StandardConditionsV, TCalcListSwitch)                                             \
    X(ViscosityTypeV, ViscosityTypeV, TCalcListSwitch)                                                       \
    X(ChangePhaseV, ChangePhaseV, TCalcSwitch)                                                               \
    X(MessageIfChangePhaseV, MessageIfChangePhaseV, TCalcSwitch)                                             \
    X(UseExtFluidV, UseExtFluidV, TCalcSwitch)                                                               \
    X(FluidnameV, FluidNameV, TFluidDataMultiSwitch)                                                         \
    X(ExtFluidsV, ExtFluidsV, TDataListSwitch)                                                               \
    X(ConcentrationV, ConcentrationV, TDataListSwitch)                                                       \
    X(DescriptionV, DescriptionV, tCalcString)                                                               \
    X(ManufacturerV, ManufacturerV, tCalcString)                                                             \
    X(FormulaV, FormulaV, tCalcString)                                                                       \
    X(XSpecV, XSpecV, TInputParameter)                                                                       \
    X(XPulpV, XPulpV, TInputParameter)                                                                       \
    X(FnTrV, FnTrV, TInputParameter)                                                                         \
    X(FnFV, FnFV, TInputParameter)                                                                           \
    X(FFV, FFV, TInputParameter)                                                                             \
    X(Eta1V, Eta1V, TOverruleParameter)                                                                      \
    X(Pv1V, Pv1V, TOverruleParameter)                                                                        \
    X(Rho1V, Rho1V, TOverruleParameter)                                                                      \
    X(V1V, V1V, TOverruleParameter)                                                                          \
    X(Kappa1V, Kappa1V, TOverruleParameter)                                                                  \
    X(LambdaV, LambdaV, TOverruleParameter)                                                                  \
    X(H1V, H1V, TOverruleParameter)                                                                          \
    X(Dhv1V, Dhv1V, TOverruleParameter)                                                                      \
    X(SV, SV, TOverruleParameter)                                                                            \
    X(CpV, CpV, TOverruleParameter)                                                                          \
    X(CvV, CvV, TOverruleParameter)                                                                          \
    X(Z1V, Z1V, TOverruleParameter)                                                                          \
    X(Z1VAp2, Z1VAp2, TOverruleParameter)                                                                    \
    X(Z1VAp3, Z1VAp3, TOverruleParameter)                                                                    \
    X(Z1VApX, Z1VApX, TOverruleParameter)                                                                    \
    X(Tv1V, Tv1V, TOverruleParameter)                                                                        \
    X(Ny1V, Ny1V, TOverruleParameter)                                                                        \
    X(Cf1V, Cf1V, TModifyParameter)                                                                          \
    X(MV, MV, TModifyParameter)                                                                              \
    X(RhoNV, RhoNV, TModifyParameter)                                                                        \
    X(RiV, RiV, TModifyParameter)                                                                            \
    X(TtV, TtV, TModifyParameter)                                                                            \
    X(TsV, TsV, TModifyParameter)                                                                            \
    X(TcV, TcV, TModifyParameter)                                                                            \
    X(PcV, PcV, TModifyParameter)                                                                            \
    X(ZcV, ZcV, TModifyParameter)                                                                            \
    X(OmegaV, OmegaV, TModifyParameter)                                                                      \
    X(MyV, MyV, TModifyParameter)                                                                            \
    X(RhoCV, RhoCV, TModifyParameter)                                                                        \
    X(ZnV, ZnV, TModifyParameter)                                                                            \
    X(PhiRelV, PhiRelV, TInOutParameter)                                                                     \
    MIX_DOCUMENT_FAMILY(X, T2LP, TInOutParameter)                                                            \
    MIX_DOCUMENT_FAMILY(X, T2VP, TInOutParameter)                                                            \
    MIX_DOCUMENT_FAMILY(X, cf2L, TInOutParameter)                                                            \
    MIX_DOCUMENT_FAMILY(X, eta1L, TInOutParameter)                                                           \
    MIX_DOCUMENT_FAMILY(X, rho1L, TInOutParameter)                                                           \
    MIX_DOCUMENT_FAMILY(X, rho2L, TInOutParameter)                                                           \
    MIX_DOCUMENT_FAMILY(X, rho2Lv, TInOutParameter)                                                          \
    X(eta1VAp2, eta1VAp2, TInOutParameter)                                                                   \
    X(eta1VAp3, eta1VAp3, TInOutParameter)                                                                   \
    X(eta1VApX, eta1VApX, TInOutParameter)                                                                   \
    X(kappa1VAp2, kappa1VAp2, TInOutParameter)                                                               \
    X(kappa1VAp3, kappa1VAp3, TInOutParameter)                                                               \
    X(kappa1VApX, kappa1VApX, TInOutParameter)                                                               \
    X(ny1VAp2, ny1VAp2, TInOutParameter)                                                                     \
    X(ny1VAp3, ny1VAp3, TInOutParameter)                                                                     \
    X(ny1VApX, ny1VApX, TInOutParameter)                                                                     \
    X(rho1VAp2, rho1VAp2, TInOutParameter)                                                                   \
    X(rho1VAp3, rho1VAp3, TInOutParameter)                                                                   \
    X(rho1VApX, rho1VApX, TInOutParameter)                                                                   \
    X(PvW1V, PvW1V, TOutputParameter)                                                                        \
    MIX_DOCUMENT_FAMILY(X, KvL, TOutputParameter)                                                            \
    MIX_DOCUMENT_FAMILY(X, KvV, TOutputParameter)                                                            \
    MIX_DOCUMENT_FAMILY(X, LpAaL, TOutputParameter)                                                          \
    MIX_DOCUMENT_FAMILY(X, LpAaV, TOutputParameter)                                                          \
    MIX_DOCUMENT_FAMILY(X, PVerL, TOutputParameter)                                                          \
    MIX_DOCUMENT_FAMILY(X, PVerV, TOutputParameter)                                                          \
    MIX_DOCUMENT_FAMILY(X, QmL, TOutputParameter)                                                            \
    MIX_DOCUMENT_FAMILY(X, QmV, TOutputParameter)                                                            \
    MIX_DOCUMENT_FAMILY(X, QvL, TOutputParameter)                                                            \
    MIX_DOCUMENT_FAMILY(X, QvV, TOutputParameter)                                                            \
    MIX_DOCUMENT_FAMILY(X, fmss, TOutputParameter)                                                           \
    MIX_DOCUMENT_FAMILY(X, xv1, TOutputParameter)

// Turns one name into four rows, for point 1 and for points 2, 3 and X. For example, KvL with
// TOutputParameter gives KvL, KvLAp2, KvLAp3 and KvLApX, all of that type. The definition may
// follow the list that uses it, because a macro inside another macro's body is expanded where the
// outer one is used. Document name and member name come out identical, and the stem keeps its
// spelling, so a set such as Eta1V with eta1VAp2, or a name such as FluidnameV with member
// FluidNameV, has to be written out row by row.
#define MIX_DOCUMENT_FAMILY(X, Name, Type)                                                                   \
    X(Name, Name, Type) X(Name##Ap2, Name##Ap2, Type) X(Name##Ap3, Name##Ap3, Type) X(Name##ApX, Name##ApX, Type)

// The control-valve document's properties the two-phase document does not publish.
#define MIX_UNPUBLISHED_PROPERTIES(X)                                                                        \
    X(Flashing) X(SndDN) X(ValvedpMax) X(ValvetMax) X(xMv1Ap2) X(xMv1Ap3) X(xMv1ApX)

// Extends the single-phase document rather than replacing it: the inherited network stays, and the
// wiring removes from it the pairs whose targets now get their values from the sub-documents or
// the corrections. Per-point members are indexed 1 to 4, where 4 is point X. A change to what one
// part delivers usually has to be matched in the name lists and in InitMixPhase, or a value may
// end up with two suppliers or none.
class TSCMCVMixPhase : public TCustomSCM3ControlValves
{
    MX_DECLARE_CLASS()
public:
    explicit TSCMCVMixPhase(TObject* owner = nullptr);
    ~TSCMCVMixPhase() override;

    void Storno() override;
    // Uses the main module, both sub-documents and all the sources and connectors declared below
    // directly, so they must exist before the call.
    void Init() override;
    void DoBeforeFirstCalculate() override;
    void DoAfterLastCalculate() override;
    void EndUpdate(bool refresh) override;
    using TCustomSCM3ControlValves::Refresh;
    // Declaring this one overload would hide the base class's other Refresh overloads by name; the
    // using declaration above keeps them callable through this type.
    void Refresh(bool historyOff) override;
    // The sub-calculations' utilisation follows the order of every calculation: a close of only the modules a
    // probe reached, deferred or not, leaves it other than a full close does.
    bool ClosesNarrow() const override { return false; }
    // Its liquid and vapour sub-documents count the points in turn, from the values that have reached each:
    // mid-calculation one count may be short. The points in use are those of its own inputs.
    Byte PointsInUse(Byte counted) const override;
    QString FileExtension() const override { return QStringLiteral("MVM"); }
    QString GetModuleId() const override { return QStringLiteral("ControlsValvesTwoPhase"); }
    QString HelpFileName() const override { return QStringLiteral("ControlValveTwoPhase.CHM"); }
    QString Va4FileName() const override { return QStringLiteral("DEVAVURV"); }
    QString ModuleDescription() const override;
    void SetCMContainer(teNoPs point, TCalcMessageContainer* container) override;
    void StornoOp2() override;
    void StornoOp3() override;
    void CopyOp2() override;
    void CopyOp3() override;

    // Turns the inherited single-phase network into the two-phase one and switches the two-phase
    // connectors on; it may run again, and ends in the same wiring.
    void InitMixPhase();

    // The base holds the main module under a more general type. The cast is not checked at run
    // time, so fMCMControlValves1 must point to a TMCMCvMixPhase whenever this is called; a null
    // pointer stays null. The forwarded properties and the wiring code both go through here.
    TMCMCvMixPhase* GetMCMCvMixPhase() const { return static_cast<TMCMCvMixPhase*>(fMCMControlValves1); }
// Fixes the accessor as the first argument, so that a row of the property list needs just its
// three columns. The row for FluidnameV becomes CV_FORWARD_VIA(GetMCMCvMixPhase, FluidnameV,
// FluidNameV, TFluidDataMultiSwitch): the first name is the document's, the second the main
// module's. The #undef below keeps the helper out of files that include this header.
#define MIX_FORWARD(DocName, Member, Type) CV_FORWARD_VIA(GetMCMCvMixPhase, DocName, Member, Type)
    // To publish a further property, add a row to the list; its second column must match the
    // spelling of the main module's member, since it is pasted into code and checked by the
    // compiler.
    MIX_DOCUMENT_PROPERTIES(MIX_FORWARD)
#undef MIX_FORWARD

    TPerPoint<TCMMixedPhaseCorr> fCMMixedPhaseCorr{};
    // Source k represents correction module k to the connectors. WireCorrections links the two and
    // then makes the source the target of connector k, so the three per-point members must stay in
    // step by index.
    TPerPoint<TCalcSource> fCalcSourceCMMixedPhaseCorr{};
    // Connector k takes the values of point k from the main module to the correction module and
    // brings the joined results back. Point 1 has its own pair lists, while points 2, 3 and X are
    // built from shared templates.
    TPerPoint<TCalcConnector> fCalcConnectorCMMixedPhaseCorr{};
    // A complete control-valve document used as a sub-calculation. Init sets its phase switch to
    // liquid and detaches its pipes; no input list carries Phase or SaturatedPhase to it, so the
    // connector leaves both as Init set them.
    TSCM3ControlValves* FSCMLiquid = nullptr;
    // Feeds the main module's QmL to the liquid document as its whole flow Qm, and returns results
    // under the L names, for instance Kv as KvL.
    TCalcConnector* FCalcConnectorLiquid = nullptr;
    // Linked to FSCMLiquid in Init and used as the target of the liquid connector.
    TCalcSource* FCalcSourceLiquid = nullptr;
    // The counterpart for the second phase, whether that is a separate gas or the vapour of the
    // liquid. Init starts it with the operating gas phase and SaturatedPhase at 1; its Phase and
    // GasMedium are also fed from the main module's PhaseV and GasMediumV.
    TSCM3ControlValves* FSCMVapour = nullptr;
    // Alternative to the gas connector with the same source and the same target: it takes the
    // fluid from the main module's Fluidname instead of FluidnameV. InitMixPhase leaves it
    // disabled.
    TCalcConnector* FCalcConnectorVapour = nullptr;
    // The connector that InitMixPhase leaves enabled for the second phase. Its lists are also the
    // pattern from which the vapour connector's lists are made, so a change to them reaches both.
    TCalcConnector* FCalcConnectorGas = nullptr;
    // Shared target of the gas and the vapour connector, linked to FSCMVapour. If both connectors
    // were enabled, both would write to the same inputs of that document.
    TCalcSource* FCalcSourceVapour = nullptr;

protected:
    void DeclareDocumentItems() override;

private:
    // The republished surface leaves these out.
#define MIX_HIDE(Name) using TCustomSCM3ControlValves::Get##Name; using TCustomSCM3ControlValves::Set##Name;
    // A using declaration in a private section makes the inherited getter and setter inaccessible
    // through this type, though they can still be called through a reference to the base. The row
    // for SndDN, for example, covers GetSndDN and SetSndDN, so a name may be listed here just when
    // the base has both.
    MIX_UNPUBLISHED_PROPERTIES(MIX_HIDE)
#undef MIX_HIDE

    void WireSubCalculations();
    // Independent of WireSubCalculations in the connectors it touches; the two meet in the main
    // module's values, where the results of the sub-documents become inputs of the corrections.
    void WireCorrections();
    // One named component of the document.
    template <class T> T* NewPart(const char* name);
    void StornoOp(int point);
    void CopyOp(int point);

    // Runs from the first to the last calculation of one outermost bracket, however it ends.
    std::optional<TWatchDogGuard> fWatchDogRun;
};
