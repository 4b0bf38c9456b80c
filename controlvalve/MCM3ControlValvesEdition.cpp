// The valves of the edition's maker carry limits of their own: a maximum inlet temperature and a maximum
// pressure drop by construction (read from the additional designation) and medium.

#include "controlvalve/MCM3ControlValves.h"
#include "foundation/decl/BasicDecl.h"

namespace {

const QString cEditionMaker = QStringLiteral("Pelmora");
constexpr auto cNoTrimType = static_cast<teTezTrimType>(255);

struct TEditionLimits
{
    Extended tMax;
    Extended dpMax[3]; // by teTezMedium
};

// A segment ball valve is limited harder than a seat valve; it takes no steam drop at all.
constexpr TEditionLimits cLimits[] = {
    {120, {0, 6, 10}},   // tzcSegBall
    {320, {20, 35, 35}}, // tzcSegSeat
};

} // namespace

void TCustomMCM3ControlValves::CheckEditionLimits()
{
    if (VManufacturer->GetText().compare(cEditionMaker, Qt::CaseInsensitive) != 0) {
        ValvetMax->SetValue(NA);
        ValvedpMax->SetValue(NA);
        return;
    }
    TezAnalyzeSndDN(SndDN->GetText(), Phase->GetSwitchStatus(), SubstanceType->GetSwitchStatus(), fPelmoraTrimType,
                    fPelmoraConstruction, fPelmoraMedium, ValvetMax, ValvedpMax);
    TezCheckTandDp(T1, P1, p2, dp, fPelmoraConstruction);
    if (Use2ndOp->GetChecked()) TezCheckTandDp(T1Ap2, P1Ap2, p2Ap2, dpAp2, fPelmoraConstruction);
    if (Use3rdOp->GetChecked()) TezCheckTandDp(T1Ap3, P1Ap3, p2Ap3, dpAp3, fPelmoraConstruction);
}

void TCustomMCM3ControlValves::TezAnalyzeSndDN(const QString& designation, int phase, int substanceType,
                                               teTezTrimType& trimType, teTezConstruction& construction,
                                               teTezMedium& medium, TCalcParameter* tMax, TCalcParameter* dpMax)
{
    if (phase == phLiquid)
        medium = tzmLiquid;
    else
        medium = substanceType == stWater ? tzmSteam : tzmGas;
    if (designation.isEmpty()) {
        construction = tzcSegSeat;
        trimType = cNoTrimType;
    } else {
        switch (designation.at(0).toUpper().unicode()) {
        case u'R': trimType = tztRoundShape; break;
        case u'V': trimType = tztVShape; break;
        case u'S': trimType = tztSlotShape; break;
        default: trimType = cNoTrimType; break;
        }
        // A round trim never sits in a segment ball.
        const bool ball = designation.size() >= 2 && designation.at(1).toUpper() == u'B' &&
                          (trimType == tztVShape || trimType == tztSlotShape);
        construction = ball ? tzcSegBall : tzcSegSeat;
    }
    const TEditionLimits& limits = cLimits[construction];
    tMax->SetValue(limits.tMax);
    dpMax->SetValue(limits.dpMax[medium]);
}

void TCustomMCM3ControlValves::TezCheckTandDp(TCalcParameter* t1, TCalcParameter* p1, TCalcParameter* p2,
                                              TCalcParameter* dp, teTezConstruction construction)
{
    const Extended drop = AreAvail(p1->GetValue(), p2->GetValue()) ? p1->GetValue() - p2->GetValue() : NA;
    const Extended t = t1->GetValue();
    const Extended tMax = ValvetMax->GetValue();
    const Extended dpMax = ValvedpMax->GetValue();
    const bool tooHot = AreAvail(t, tMax) && t > tMax;
    const bool tooMuchDrop = AreAvail(drop, dpMax) && drop > dpMax;
    if (construction == tzcSegSeat) {
        if (tooHot) CreateMessage(996, {t1, t1, ValvetMax});
        if (tooMuchDrop) CreateMessage(998, {p1, dp, ValvedpMax});
    } else {
        // A ball valve over its limits is no fitting valve: the selection list says so too.
        if (tooHot) {
            CreateMessage(997, {t1, t1, ValvetMax});
            CreateMessage(997, {OnlyFittingValves, t1, ValvetMax});
        }
        if (tooMuchDrop) {
            CreateMessage(999, {p1, dp, ValvedpMax});
            CreateMessage(999, {OnlyFittingValves, dp, ValvedpMax});
        }
    }
}
