/*
 * Declares the flow items and the document part that converts them, both as extensions of the
 * layer below. The items live in the main module, while the flow modules that fill them belong to
 * the document, so the module's own Calculate has no conversion to do. CV_3FLOW_PROPERTIES is
 * expanded twice, once for the forwarded access and once in DeclareDocumentItems, which keeps the
 * two in step.
 */
#pragma once

// The fourth layer of the control-valve calculation: the flow at each operating point. The user enters one
// kind of flow per point; one flow compound module per point converts it into the others with that point's
// fluid data.

#include "controlvalve/CCMAllFlow.h"
#include "controlvalve/SCM3SubstancesMaterialPipe.h"

// Holds five kinds of flow for each of four points, twenty items in all, and two switches that
// choose the kind entered. The names follow a fixed pattern of stem and suffix, such as Qm and
// QmAp2, and the wiring in the document relies on it.
class TCustomMCM3SubstancesMaterialPipe3Flow : public TCustomMCM3SubstancesMaterialPipe
{
    MX_DECLARE_CLASS()
public:
    explicit TCustomMCM3SubstancesMaterialPipe3Flow(TObject* owner = nullptr);

    void Calculate() override;

    TInOutParameter* Qm = nullptr;
    // The two switches exist once and not per point. The modules of points 1 to 3 follow them,
    // while that of point X is cut off from them in Init and stays with the mass flow.
    TCalcListSwitch* QmOrQv = nullptr;
    TCalcListSwitch* QmOrQvMoist = nullptr;
    TInOutParameter* Qv = nullptr;
    TInOutParameter* Qn = nullptr;
    TInOutParameter* QnTr = nullptr;
    TInOutParameter* QnF = nullptr;
    TInOutParameter* QmAp2 = nullptr;
    TInOutParameter* QvAp2 = nullptr;
    TInOutParameter* QnAp2 = nullptr;
    TInOutParameter* QnTrAp2 = nullptr;
    TInOutParameter* QnFAp2 = nullptr;
    TInOutParameter* QmAp3 = nullptr;
    TInOutParameter* QvAp3 = nullptr;
    TInOutParameter* QnAp3 = nullptr;
    TInOutParameter* QnTrAp3 = nullptr;
    TInOutParameter* QnFAp3 = nullptr;
    TInOutParameter* QmApX = nullptr;
    TInOutParameter* QvApX = nullptr;
    TInOutParameter* QnApX = nullptr;
    TInOutParameter* QnTrApX = nullptr;
    TInOutParameter* QnFApX = nullptr;
};

// The stored properties of this layer: document name, main-module member, item type.
#define CV_3FLOW_PROPERTIES(X)                                                                               \
    X(QmOrQv, QmOrQv, TCalcListSwitch)                                                                       \
    X(QmOrQvMoist, QmOrQvMoist, TCalcListSwitch)                                                             \
    X(Qm, Qm, TInOutParameter)                                                                               \
    X(Qv, Qv, TInOutParameter)                                                                               \
    X(Qn, Qn, TInOutParameter)                                                                               \
    X(QnTr, QnTr, TInOutParameter)                                                                           \
    X(QnF, QnF, TInOutParameter)                                                                             \
    X(QmAp2, QmAp2, TInOutParameter)                                                                         \
    X(QvAp2, QvAp2, TInOutParameter)                                                                         \
    X(QnAp2, QnAp2, TInOutParameter)                                                                         \
    X(QnTrAp2, QnTrAp2, TInOutParameter)                                                                     \
    X(QnFAp2, QnFAp2, TInOutParameter)                                                                       \
    X(QmAp3, QmAp3, TInOutParameter)                                                                         \
    X(QvAp3, QvAp3, TInOutParameter)                                                                         \
    X(QnAp3, QnAp3, TInOutParameter)                                                                         \
    X(QnTrAp3, QnTrAp3, TInOutParameter)                                                                     \
    X(QnFAp3, QnFAp3, TInOutParameter)                                                                       \
    X(QmApX, QmApX, TInOutParameter)                                                                         \
    X(QvApX, QvApX, TInOutParameter)                                                                         \
    X(QnApX, QnApX, TInOutParameter)                                                                         \
    X(QnTrApX, QnTrApX, TInOutParameter)                                                                     \
    X(QnFApX, QnFApX, TInOutParameter)

// Same adapter as in the layer below, but with the accessor of this layer, because the flow items
// are members of the derived main module and cannot be reached through the base type.
#define CV_FORWARD_3FLOW(DocName, Member, Type)                                                              \
    CV_FORWARD_VIA(GetMCM3SubstancesMaterialPipe3Flow, DocName, Member, Type)

// Adds one flow module per point to the compound modules of the layer below and switches them
// along with the points. FNoOfOps and FOpXEnabled are inherited, and the setters here update them
// after the call to the base.
class TCustomSCM3SubstancesMaterialPipe3Flow : public TCustomSCM3SubstancesMaterialPipe
{
    MX_DECLARE_CLASS()
public:
    explicit TCustomSCM3SubstancesMaterialPipe3Flow(TObject* owner = nullptr);

    // Must run when the main module and the four flow modules exist, as it connects the one to the
    // others.
    void Init() override;
    void SetNoOfOps(Byte n) override;
    void SetOpXEnabled(bool b) override;

    // Can return null, so a caller has to test the result before it uses an item.
    TCustomMCM3SubstancesMaterialPipe3Flow* GetMCM3SubstancesMaterialPipe3Flow() const;
    TCCMAllFlow* CCMFlow1() const { return FCCMFlow1; }
    TCCMAllFlow* CCMFlow2() const { return FCCMFlow2; }
    TCCMAllFlow* CCMFlow3() const { return FCCMFlow3; }
    TCCMAllFlow* CCMFlowX() const { return FCCMFlowX; }

    CV_3FLOW_PROPERTIES(CV_FORWARD_3FLOW)

protected:
    // Extends the declarations of the layer below with each entry of CV_3FLOW_PROPERTIES under its
    // document name.
    void DeclareDocumentItems() override;

    // Plain pointers without an initialiser; the constructor sets them, and the parts themselves
    // are held by the document through AddPart.
    TCCMAllFlow* FCCMFlow1;
    TCCMAllFlow* FCCMFlow2;
    TCCMAllFlow* FCCMFlow3;
    TCCMAllFlow* FCCMFlowX;

private:
    // Expects the suffix exactly as it stands in the item names, "Ap2", "Ap3" or "ApX", not the
    // translated text for display. It is used for these three points and not for point 1.
    void WirePoint(TCCMAllFlow& flow, const QString& suffix);
};
