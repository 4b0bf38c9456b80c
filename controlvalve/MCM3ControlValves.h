/*
 * Describes the items of a control-valve sizing as two macro tables and declares the module that
 * works on them. The class expands the tables into pointer members, the constructor expands the
 * same tables into the calls that make the items, so a row serves both. Around a calculation,
 * control passes from checks that prepare pipes, phases and valid points to checks that judge
 * velocities, noise and messages. The flow range search probes the free point X, and
 * back-calculations run on a separate working copy.
 */
#pragma once

// The main calc module of a control-valve calculation: on the flow layer, the whole parameter set of a
// sizing (operating data and results of point 1 and their variants for points 2, 3 and X, the valve and its
// data, cavitation and flow state, velocities, noise, downstream resistors, water injection, the
// characteristic and the control task) and the recommendation of an inherent characteristic.

#include "controlvalve/SCM3SubstancesMaterialPipe3Flow.h"
#include "physics/CMp2Resistor.h"

#include <functional>
#include <memory>
#include <optional>

// The approximated outlet vapour fraction of a target point from that of a reference point (bar absolute,
// degrees Celsius); NA unless all five are available and the reference pressure is positive, and for any
// arithmetic fault.
Extended ApproxXfg(Extended p, Extended t, Extended xRef, Extended pRef, Extended tRef);

// The items, one row each, in the order they are made. I(name, kind, quantity, symbol, caption, settings)
// is an item of its own; F(name, kind, kind of the variants, names of the variants for points 2, 3 and X,
// rule of the variants, quantity, symbol, caption, settings) is an item of point 1 with its three variants.
// A null symbol or caption is one the module does not set. Switches carry cNoQuantity.
//
// The items of point 1 with the variants that are made beside them, then (in three passes) the variants of
// points 2, 3 and X.
#define CV_MAIN_POINT1_ITEMS(I, F)                                                                           \
    I(WhatToCalculate, TCalcListSwitch, cNoQuantity, nullptr, "Berechnung", .Values = L(cCVCanCalcRestCaptions)) \
    I(PrintTable, TCalcListSwitch, cNoQuantity, nullptr, "Ausdruck der Wertetablelle",                      \
      .Values = L(cPrintDetailCaptions))                                                                     \
    I(ViscosityNorm, TCalcListSwitch, cNoQuantity, nullptr, "Berechnungsnorm (Visk.)",                       \
      .Values = L(cSizingStandardCaptions))                                                                  \
    I(InwardFlow, TCalcListSwitch, cNoQuantity, nullptr, "Anstroemung des Drosselkoerpers",                  \
      .Values = L(cFlowDirectionCaptions))                                                                   \
    I(CharacteristicType, TCalcListSwitch, cNoQuantity, nullptr, "Grundkennlinie (IEC534,2-4)",              \
      .Values = L(cCharacteristicCaptions))                                                                  \
    I(ValveType, TDNVDataListSwitch, cNoQuantity, nullptr, "Ventilbauart")                                   \
    I(GlobeType, TCalcListSwitch, cNoQuantity, nullptr, "Drosselkoerper", .Values = L(cGlobeValveTrimCaptions)) \
    I(RotaryType, TCalcListSwitch, cNoQuantity, nullptr, "Drosselkoerper", .Values = L(cRotaryPlugKindCaptions)) \
    I(ButterflyType, TCalcListSwitch, cNoQuantity, nullptr, "Drosselkoerper",                                \
      .Values = L(cButterflyKindCaptions))                                                                   \
    I(BallValveType, TCalcListSwitch, cNoQuantity, nullptr, "Drosselkoerper",                                \
      .Values = L(cBallValveKindCaptions))                                                                   \
    I(ValveFromDatabase, TCalcSwitch, cNoQuantity, nullptr, "Ventil aus der Datenbank", .Enabled = false)    \
    I(ValveCanBeModified, TCalcSwitch, cNoQuantity, nullptr, "Ventildaten modifiziert")                      \
    I(FilterValveDatabase, TCalcSwitch, cNoQuantity, nullptr, "Nur geeignete Ventile anzeigen",              \
      .Utilized = false)                                                                                     \
    I(ValveFromVa4Database, TCalcSwitch, cNoQuantity, nullptr, "Ventilimport aus der DEVAVU 4.0",            \
      .Enabled = false)                                                                                      \
    I(VManufacturer, TDataMultiSwitch, cNoQuantity, nullptr, "Ventilhersteller")                             \
    I(VSeries, TDataMultiSwitch, cNoQuantity, nullptr, "Baureihe")                                           \
    I(OnlyFittingValves, TDataMultiSwitch, cNoQuantity, nullptr, "Ventilauswahl")                            \
    I(AllValves, TDataMultiSwitch, cNoQuantity, nullptr, "Ventilauswahl")                                    \
    I(SuggestedDN, TDataListSwitch, cNoQuantity, "DN(DEVAVU 5.0)", "Ventilnennweite", .Input = isDataBase)   \
    I(ListDN, TDataListSwitch, cNoQuantity, "DN2", "Ventilnennweite im Ausgang", .Input = isDataBase)        \
    I(ListPN, TDataListSwitch, cNoQuantity, "PN", "Nenndruck", .Input = isDataBase)                          \
    I(ListDN1, TDataListSwitch, cNoQuantity, "DN1", "Ventilnennweite im Eingang", .Input = isDataBase)       \
    I(LineSize, TCalcSwitch, cNoQuantity, nullptr, "Rohrleitungsnennweiten wie Ventil")                      \
    I(LineValveSize, TCalcSwitch, cNoQuantity, nullptr, "Gleiche Ein- und Ausgangsnennweite")                \
    I(EnterDi1, TCalcListSwitch, cNoQuantity, "DN,PN,Da,s,Di", "Eingabe", .Values = L(cPipeInputCaptions))   \
    I(DN1, TDataListSwitch, cNoQuantity, "DN1", "Nennweite vor dem Ventil")                                  \
    I(PN1, TDataListSwitch, cNoQuantity, "PN1", "Nenndruckstufe vor dem Ventil")                             \
    I(LowNoiseDesign, TCalcListSwitch, cNoQuantity, nullptr, "Schallarme Zusatzausstattung",                 \
      .Values = L(cSilencerCaptions), .Visible = 0b11)                                                       \
    I(LowNoise, TDataListSwitch, cNoQuantity, nullptr, nullptr, .Utilized = false)                           \
    I(fl2func, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer FL^2", .Enabled = false)                    \
    I(Kcfunc, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer Kc", .Enabled = false)                       \
    I(zyfunc, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer xFz", .Enabled = false)                      \
    I(xtfunc, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer xT", .Enabled = false)                       \
    I(fdfunc, TCalcSwitch, cNoQuantity, nullptr, "Funktion fuer Fd", .Enabled = false)                       \
    I(DaP1, TModifyParameter, qNominalDiameter, "Da1", "Rohraussendurchmesser vor dem Ventil", .Detail = dlHigh) \
    I(tP1, TModifyParameter, qNominalDiameter, "s1_Rohr", "Rohrwandstaerke vor dem Ventil", .Detail = dlHigh) \
    I(DiP1, TInOutParameter, qNominalDiameter, "Di1", "Rohrinnendurchmesser vor dem Ventil", .Detail = dlHigh) \
    I(DNV1, TModifyParameter, qNominalDiameter, "DN1", "Ventilnennweitenwert im Eingang")                    \
    I(PNV, TModifyParameter, qPressureBar, "PN", "Nenndruck")                                                \
    I(Seat, TModifyParameter, qNominalDiameter, "d", "Sitzdurchmesser")                                      \
    I(Stroke, TModifyParameter, qNominalDiameter, "hV", "Ventilhub")                                         \
    I(Strut, TModifyParameter, qNominalDiameter, "ds", "Spindeldurchmesser")                                 \
    I(SndDN, TCalcRelevantString, cNoQuantity, nullptr, "Zusaetzliche Bezeichnung")                          \
    I(MinDN, TOutputParameter, qNominalDiameter, "DN,min", "Empfohlene Ventilnennweite f(u)")                \
    I(kvs, TModifyParameter, qKvCv, "Kvs", "Nenndurchflusskoeffizient")                                      \
    I(kvsSuggMax, TOutputParameter, qKvCv, "Kvs,max", "Empfohlener maximaler Durchflusskoeffizient")         \
    I(kvsSuggMin, TOutputParameter, qKvCv, "Kvs,min", "Empfohlener minimaler Durchflusskoeffizient")         \
    I(Phi0, TInputParameter, qPortion, "Kv0/Kv100", "Theoretisches Stellverhaeltnis")                        \
    I(n0, TInputParameter, qInteger, "N0", "Anzahl der Durchflusskanaele der Innengarnitur")                 \
    I(fl2_75, TModifyParameter, qFixedPortion, "FL^2", "Ventilfaktor (Kv/Kvs = 0,75)")                       \
    I(Kc_75, TModifyParameter, qFixedPortion, "Kc", "Ventilfaktor (Kv/Kvs = 0,75)")                          \
    I(zy_75, TModifyParameter, qFixedPortion, "xFz", "Ventilfaktor Kavitation (Kv/Kvs = 0,75)")              \
    I(xt_75, TModifyParameter, qFixedPortion, "xT", "Ventilfaktor (Kv/Kvs = 0,75)")                          \
    I(fd_75, TModifyParameter, qFixedPortion, "Fd", "Ventilformfaktor (Kv/Kvs = 1)")                         \
    I(fd_75c, TModifyParameter, qFixedPortion, "Fd", "Ventilformfaktor (Kv/Kvs = 0,75)")                     \
    I(cvr, TModifyParameter, qKvCv, "KvR", "Durchflusskoeffizient des Referenzventils")                      \
    I(pr, TModifyParameter, qPressureBar, "<delta>pR", "Druckdifferenz p1-pv im Referenztest")               \
    I(dr, TModifyParameter, qNominalDiameter, "dR", "Nennweite des Referenzventils")                         \
    I(rw, TModifyParameter, qFixedPortion, "rw", "Akustisches Leistungsverhaeltnis")                         \
    I(aPSE, TModifyParameter, qNoUnitPositive, "aPSE", "Exponent zur Berechnung von PSE")                    \
    I(bSSE, TModifyParameter, qNoUnitPositive, "bSSE", "Exponent zur Berechnung von SSE")                    \
    I(uMaxNoCav, TModifyParameter, qVelocity, "u,n", "Max. Geschwindigkeit (unterkrisch)")                   \
    I(uMaxCav, TModifyParameter, qVelocity, "u,c", "Max. Geschwindigkeit, (max. Kavitation)")                \
    I(uMaxPartCav, TModifyParameter, qVelocity, "u,p", "Max. Geschwindigkeit (part. Kavitation)")            \
    I(uMaxFlashing, TModifyParameter, qVelocity, "u,f", "Max. Geschwindigkeit (Flashing)")                   \
    I(ValvetMax, TModifyParameter, qTemperature, "T,max", "Maximum temperature", .Input = isDataBase,        \
      .Modify = false)                                                                                       \
    I(ValvedpMax, TModifyParameter, qPressureBar, "<Delta>p,max", "Maximum pressure drop", .Input = isDataBase, \
      .Modify = false)                                                                                       \
    /* sizing results, valve factors and flow state */                                                       \
    F(kv, TInOutParameter, TInOutParameter, kvAp2, kvAp3, kvApX, vrSame, qKvCv, "Kv", "Durchflusskoeffizient") \
    F(p2, TInOutParameter, TInOutParameter, p2Ap2, p2Ap3, p2ApX, vrSame, qPressureBar, "p2",                 \
      "Absoluter Druck nach dem Ventil")                                                                     \
    F(t2, TInOutParameter, TInOutParameter, t2Ap2, t2Ap3, t2ApX, vrT2, qTemperature, "t2",                   \
      "Betriebstemperatur (Ventilausgang)", .Input = isCalculated)                                           \
    I(dt, TInOutParameter, qTemperatureDifference, "<Delta>tv", "Temperaturdifferenz zum Siedepunkt")        \
    I(T2orDtv, TCalcListSwitch, cNoQuantity, "t2,<Delta>tv", "Eingabe", .Values = L(cDesuperheaterInputCaptions)) \
    I(EnterXorH, TCalcListSwitch, cNoQuantity, "h,x2", "Eingabe", .Values = L(cTravelInputCaptions))         \
    F(dp, TOutputParameter, TOutputParameter, dpAp2, dpAp3, dpApX, vrSame, qPressureDropBar, "<Delta>p",     \
      "Druckdifferenz")                                                                                      \
    F(dpc, TOutputParameter, TOutputParameter, dpcAp2, dpcAp3, dpcApX, vrSame, qPressureDropBar, "<Delta>pc", \
      "Kritische durchflussbezogene Druckdifferenz")                                                         \
    F(dpXc, TOutputParameter, TOutputParameter, dpXcAp2, dpXcAp3, dpXcApX, vrSame, qPressureDropBar,         \
      "<Delta>pXc", "Kritische tatsaechliche Druckdifferenz")                                                \
    F(dpLimit, TOutputParameter, TOutputParameter, dpLimitAp2, dpLimitAp3, dpLimitApX, vrSame,               \
      qPressureDropBar, "<Delta>pMax", "Druckdifferenz fuer kavitationsfreien Betrieb")                      \
    F(x, TOutputParameter, TOutputParameter, xAp2, xAp3, xApX, vrSame, qFixedPortion, "x", "Druckverhaeltnis") \
    F(xc, TOutputParameter, TOutputParameter, xcAp2, xcAp3, xcApX, vrSame, qFixedPortion, "<Delta>pc/p1",    \
      "Kritisches Druckverhaeltnis")                                                                         \
    F(fl2, TOverruleParameter, TOverruleParameter, fl2Ap2, fl2Ap3, fl2ApX, vrSame, qFixedPortion, "FL^2",    \
      "Ventilfaktor (Betriebspunkt)")                                                                        \
    F(Kc, TOverruleParameter, TOverruleParameter, KcAp2, KcAp3, KcApX, vrSame, qFixedPortion, "Kc",          \
      "Ventilfaktor (Betriebspunkt)")                                                                        \
    F(zy, TOverruleParameter, TOverruleParameter, zyAp2, zyAp3, zyApX, vrSame, qFixedPortion, "xFz",         \
      "Ventilfaktor Kavitation (Betriebspunkt)")                                                             \
    F(xt, TOverruleParameter, TOverruleParameter, xtAp2, xtAp3, xtApX, vrSame, qFixedPortion, "xT",          \
      "Ventilfaktor (Betriebspunkt)")                                                                        \
    F(fk, TOutputParameter, TOutputParameter, fkAp2, fkAp3, fkApX, vrSame, qFixedPortion, "fk",              \
      "Grenze fuer choked flow")                                                                             \
    F(KcStar, TOutputParameter, TOutputParameter, KcStarAp2, KcStarAp3, KcStarApX, vrSame, qFixedPortion,    \
      "Kc*", "Grenze fuer starke Kavitation")                                                                \
    F(FlStar, TOutputParameter, TOutputParameter, FlStarAp2, FlStarAp3, FlStarApX, vrSame, qFixedPortion,    \
      "FL^2*", "Grenze fuer maximale Kavitation")                                                            \
    F(fd, TOverruleParameter, TOverruleParameter, fdAp2, fdAp3, fdApX, vrSame, qFixedPortion, "Fd",          \
      "Ventilformfaktor (Betriebspunkt)")                                                                    \
    F(h, TOutputParameter, TOutputParameter, hAp2, hAp3, hApX, vrSame, qPortion, "h/h100",                   \
      "Hub-/Drehwinkelverhaeltnis")                                                                          \
    F(KvKvs, TOutputParameter, TOutputParameter, kvkvsAp2, kvkvsAp3, kvkvsApX, vrSame, qPortion, "Kv/Kvs",   \
      "Ventilauslastung")                                                                                    \
    F(fp, TOutputParameter, TOutputParameter, fpAp2, fpAp3, fpApX, vrSame, qFixedPortion, "FP",              \
      "Korrekturfaktor bei Reduzierstuecken")                                                                \
    F(fr, TOutputParameter, TOutputParameter, frAp2, frAp3, frApX, vrSame, qFixedPortion, "FR",              \
      "Korrekturfaktor bei viskoser Stroemung")                                                              \
    F(Re, TOutputParameter, TOutputParameter, ReAp2, ReAp3, ReApX, vrSame, qNoUnitPositive, "Re,v",          \
      "Reynoldszahl (Ventil)")                                                                               \
    F(flp2, TOutputParameter, TOutputParameter, flp2Ap2, flp2Ap3, flp2ApX, vrSame, qFixedPortion, "FL^2P",   \
      "Ventilfaktor bei Reduzierstuecken")                                                                   \
    F(KvRed, TOutputParameter, TOutputParameter, KvRedAp2, KvRedAp3, KvRedApX, vrSame, qKvCv, "Kv,fit",      \
      "Durchflusskoeffizient der Reduzierstuecke")                                                           \
    I(KvNC, TOutputParameter, qKvCv, "Kv", "Durchflusskoeffizient ohne Korrektur")                           \
    I(QmNC, TOutputParameter, qMassFlowrate, "qm", "Massendurchfluss ohne Korrektur")                        \
    I(P1NC, TOutputParameter, qPressureBar, "p1", "Vordruck ohne Korrektur")                                 \
    I(P2NC, TOutputParameter, qPressureBar, "p2", "Nachdruck (unterkritisch)")                               \
    F(fPulp, TOutputParameter, TOutputParameter, fPulpAp2, fPulpAp3, fPulpApX, vrWithBase, qFixedPortion,    \
      "fPulp", "Korrekturfaktor fuer Zellstoffe", .Detail = dlHigh)                                          \
    I(HasSigmaData, TCalcSwitch, cNoQuantity, nullptr, "Kavitationsdaten nach ISA-RP75.23 liegen vor")       \
    F(Sigma, TOutputParameter, TOutputParameter, SigmaAp2, SigmaAp3, SigmaApX, vrSame, qNoUnitPositive,      \
      "<sigma>", "Kavitationsindex (Betriebspunkt)", .Lower = 1, .Upper = 1E20L)                             \
    F(SigmaP, TOutputParameter, TOutputParameter, SigmaPAp2, SigmaPAp3, SigmaPApX, vrSame, qNoUnitPositive,  \
      "<sigma>p", "Kavitationsindex (Herstellerempfehlung)", .Lower = 1, .Upper = 1E20L)                     \
    F(SigmaCH, TOutputParameter, TOutputParameter, SigmaCHAp2, SigmaCHAp3, SigmaCHApX, vrSame,               \
      qNoUnitPositive, "<sigma>ch", "Kavitationsindex (Durchflussbegrenzung)", .Lower = 1, .Upper = 1E20L)   \
    F(SigmaID, TOutputParameter, TOutputParameter, SigmaIDAp2, SigmaIDAp3, SigmaIDApX, vrSame,               \
      qNoUnitPositive, "<sigma>id", "Kavitationsindex (Beschaedigung)", .Lower = 1, .Upper = 1E20L)          \
    F(SigmaI, TOutputParameter, TOutputParameter, SigmaIAp2, SigmaIAp3, SigmaIApX, vrSame, qNoUnitPositive,  \
      "<sigma>i", "Kavitationsindex (Kavitationsbeginn)", .Lower = 1, .Upper = 1E20L)                        \
    F(SigmaMR, TOutputParameter, TOutputParameter, SigmaMRAp2, SigmaMRAp3, SigmaMRApX, vrSame,               \
      qNoUnitPositive, "<sigma>mr", "Kavitationsindex (Herstellerempfehlung)", .Lower = 1, .Upper = 1E20L)   \
    F(SigmaV, TOutputParameter, TOutputParameter, SigmaVAp2, SigmaVAp3, SigmaVApX, vrSame, qNoUnitPositive,  \
      "<sigma>v", "Kavitationsindex (Herstellerempfehlung)", .Lower = 1, .Upper = 1E20L)                     \
    F(FlowState, TCalcListSwitch, TCalcListSwitch, FlowStateAp2, FlowStateAp3, FlowStateApX, vrSame,         \
      cNoQuantity, nullptr, "Durchflussbedingungen", .Input = isDataBase, .Modify = false,                   \
      .Values = L(cCavitationStateCaptions))                                                                 \
    I(Flashing, TCalcSwitch, cNoQuantity, nullptr, nullptr, .ReadOnly = true)                                \
    F(FlowType, TCalcListSwitch, TCalcListSwitch, FlowTypeAp2, FlowTypeAp3, FlowTypeApX, vrPlain,            \
      cNoQuantity, nullptr, "Stroemungszustand", .Input = isDataBase, .Modify = false,                       \
      .Values = L(cFlowStateCaptions))                                                                       \
    F(MechDamage, TCalcSwitch, TCalcSwitch, MechDamageAp2, MechDamageAp3, MechDamageApX, vrWithBaseNoSymbol, \
      cNoQuantity, nullptr, "Beschaedigung, hohe Geschwindigkeit!", .Used = true)                            \
    /* fluid state at the outlet */                                                                          \
    F(rho2, TOverruleParameter, TOutputParameter, rho2Ap2, rho2Ap3, rho2ApX, vrPlain, qDensity, "<rho>2",    \
      "Betriebsdichte (t2,p2)", .Input = isCalculated, .Overrule = false)                                    \
    F(cf2, TOverruleParameter, TOutputParameter, cf2Ap2, cf2Ap3, cf2ApX, vrPlain, qVelocity, "cf2",          \
      "Schallgeschwindigkeit (t2,p2)", .Input = isCalculated, .Overrule = false)                             \
    F(pv2, TOverruleParameter, TOutputParameter, pv2Ap2, pv2Ap3, pv2ApX, vrPlain, qPressureBar, "pv2",       \
      "Siededruck (t2)", .Input = isCalculated, .Overrule = false)                                           \
    F(h2, TOverruleParameter, TOverruleParameter, h2Ap2, h2Ap3, h2ApX, vrPlain, qEnthalpy, "h2\"",           \
      "Spezifische Enthalpie", .Input = isCalculated)                                                        \
    F(dhv2, TOverruleParameter, TOverruleParameter, dhv2Ap2, dhv2Ap3, dhv2ApX, vrPlain, qEnthalpy,           \
      "<Delta>h2", "Verdampfungsenthalpie", .Input = isCalculated)                                           \
    F(xFG, TOverruleParameter, TOverruleParameter, xFGAp2, xFGAp3, xFGApX, vrInputOnly, qPortion, "x2",      \
      "Massendampfgehalt (Ventilaustritt)", .Input = isCalculated, .Overrule = false)                        \
    F(rho2Star, TOverruleParameter, TOverruleParameter, rho2StarAp2, rho2StarAp3, rho2StarApX, vrPlain,      \
      qDensity, "<rho>2\"", "Gasdichte (t2,p2)", .Input = isCalculated, .Used = true)                        \
    F(cf2Star, TOverruleParameter, TOverruleParameter, cf2StarAp2, cf2StarAp3, cf2StarApX, vrPlain,          \
      qVelocity, "cf2\"", "Schallgeschwindigkeit des Gases (t2,p2)", .Input = isCalculated, .Used = true)    \
    F(kappa2Star, TOverruleParameter, TOverruleParameter, kappa2StarAp2, kappa2StarAp3, kappa2StarApX,       \
      vrPlain, qNoUnitPositive, "<kappa>2\"", "Isentropenexponent des Gases (t2,p2)", .Input = isCalculated, \
      .Used = true)                                                                                          \
    F(rho2r, TOverruleParameter, TOverruleParameter, rho2rAp2, rho2rAp3, rho2rApX, vrPlain, qDensity,        \
      "<rho>", "Betriebsdichte (t2,p2)", .Input = isCalculated, .Used = true)                                \
    F(t2v, TOverruleParameter, TOverruleParameter, t2vAp2, t2vAp3, t2vApX, vrBare, qTemperature, nullptr,    \
      nullptr, .Input = isCalculated, .Used = true)                                                          \
    F(rho2v, TOverruleParameter, TOverruleParameter, rho2vAp2, rho2vAp3, rho2vApX, vrPlain, qDensity,        \
      "<rho>", "Betriebsdichte (t2,p2)", .Input = isCalculated, .Used = true)                                \
    F(Z2, TOverruleParameter, TOutputParameter, Z2Ap2, Z2Ap3, Z2ApX, vrPlain, qNoUnitPositive, "Z2",         \
      "Realgasfaktor (t2,p2)", .Input = isCalculated, .Overrule = false)                                     \
    F(PhiRel2, TOverruleParameter, TOutputParameter, PhiRel2Ap2, PhiRel2Ap3, PhiRel2ApX, vrBounds, qPortion, \
      "<phi>2", "Relative Feuchte", .Input = isCalculated, .Overrule = false, .Lower = 0, .Upper = 100000)   \
    I(Compressible, TCalcListSwitch, cNoQuantity, nullptr, "Kompressibel", .Values = L(cYesNoCaptions))      \
    /* velocities, velocity limits and suggested sizes */                                                    \
    F(u, TOutputParameter, TOutputParameter, uAp2, uAp3, uApX, vrSame, qVelocity, "u1",                      \
      "Stroemungsgeschwindigkeit")                                                                           \
    F(u2, TOutputParameter, TOutputParameter, u2Ap2, u2Ap3, u2ApX, vrSame, qVelocity, "u2",                  \
      "Stroemungsgeschwindigkeit")                                                                           \
    F(uDiP1, TOutputParameter, TOutputParameter, uDiP1Ap2, uDiP1Ap3, uDiP1ApX, vrSame, qVelocity, "u1R",     \
      "Stroemungsgeschwindigkeit im Rohr")                                                                   \
    F(uDiP2, TOutputParameter, TOutputParameter, uDiP2Ap2, uDiP2Ap3, uDiP2ApX, vrSame, qVelocity, "u2R",     \
      "Stroemungsgeschwindigkeit im Rohr")                                                                   \
    I(Maxu1, TOverruleParameter, qVelocity, "u1,max", "Max. zulaessige Stroemungsgeschwindigkeit",           \
      .Upper = 1000)                                                                                         \
    I(MaxU2, TOverruleParameter, qVelocity, "u2,max", "Max. zulaessige Stroemungsgeschwindigkeit",           \
      .Upper = 1000)                                                                                         \
    F(MaxUMD1, TOverruleParameter, TOverruleParameter, MaxUMD1Ap2, MaxUMD1Ap3, MaxUMD1ApX,                   \
      vrWithBaseBaseSymbol, qVelocity, "u1,limit", "Max. zulaessige Stroemungsgeschwindigkeit")              \
    F(MaxUMD2, TOverruleParameter, TOverruleParameter, MaxUMD2Ap2, MaxUMD2Ap3, MaxUMD2ApX,                   \
      vrWithBaseBaseSymbol, qVelocity, "u2,limit", "Max. zulaessige Stroemungsgeschwindigkeit")              \
    F(MaDN, TOutputParameter, TOutputParameter, MaDNAp2, MaDNAp3, MaDNApX, vrSame, qNoUnitPositive, "MaDN",  \
      "Machzahl (Ventilaustritt)")                                                                           \
    F(PVer, TOutputParameter, TOutputParameter, PVerAp2, PVerAp3, PVerApX, vrSame, qPower, "P",              \
      "Verlustleistung")                                                                                     \
    I(DNSug10, TOutputParameter, qNominalDiameter, "DN", "Nennweitenempfehlung (M=1,0)")                     \
    I(DNSug07, TOutputParameter, qNominalDiameter, "DN", "Nennweitenempfehlung (M=0,7)")                     \
    I(DNSug03, TOutputParameter, qNominalDiameter, "DN", "Nennweitenempfehlung (M=0,3)")                     \
    I(DNSug100, TOutputParameter, qNominalDiameter, "DN", "Nennweitenempfehlung (100m/s)")                   \
    /* noise standards and noise results */                                                                  \
    I(NoiseNormLiquid, TCalcListSwitch, cNoQuantity, nullptr, "Berechnungsnorm (Schall, fluessig)",          \
      .Values = L(cNoiseStandardLiquidsCaptions))                                                            \
    I(NoiseNormGas, TCalcListSwitch, cNoQuantity, nullptr, "Berechnungsnorm (Schall, kompressibel)",         \
      .Values = L(cNoiseStandardGasesCaptions))                                                              \
    I(UseMaCorrection, TCalcSwitch, cNoQuantity, nullptr, "Machzahlkorrektur")                               \
    F(LpAa, TOutputParameter, TOutputParameter, LpAaAp2, LpAaAp3, LpAaApX, vrSame, qWeightSoundPress, "LpAa", \
      "Schalldruckpegel des Ventils (A-bewertet)")                                                           \
    I(La1, TOutputParameter, qUnweightSoundPress, "LA1", "Schallpegelanteil")                                \
    I(la2, TOutputParameter, qUnweightSoundPress, "LA2", "Schallpegelanteil")                                \
    I(DLaMa, TOutputParameter, qUnweightSoundPress, "<Delta>L,Ma", "Pegelanteil (Machzahl)")                 \
    I(DLaLN, TOutputParameter, qUnweightSoundPress, "<Delta>L,LN", "Pegelanteil (Schallarme Ausfuehrung)")   \
    I(dLaRed, TOutputParameter, qUnweightSoundPress, "<Delta>L,Pipe", "Pegelanteil (Rohrleitung)")           \
    I(dLaPulp, TOutputParameter, qUnweightSoundPress, "<Delta>L,Pulp", "Pegelanteil (Zellstoff)")            \
    I(dLaRes, TOutputParameter, qUnweightSoundPress, "<Delta>L,Res", "Pegelanteil (Wiederstaende)")          \
    I(dLaCo, TModifyParameter, qUnweightSoundPress, "<Delta>L,Co", "Pegelanteil (Korrektur)")                \
    I(etaL, TOutputParameter, qFixedPortion, "<eta>", "Akustischer Umwandlungsgrad")                         \
    I(frISA, TOutputParameter, qFrequency, "fr", "Ringdehnfrequenz")                                         \
    I(fpISA, TOutputParameter, qFrequency, "fp", "Frequenzspitze")                                           \
    I(MaVC, TOutputParameter, qNoUnitPositive, "MaVC", "Machzahl (Vena Contracta)")                          \
    I(Lpi, TOutputParameter, qUnweightSoundPress, "Lpi", "Schalldruckpegel")                                 \
    I(Lwi, TOutputParameter, qUnweightSoundPress, "Lwi", "Schalleistungspegel")                              \
    F(tvc, TOutputParameter, TOutputParameter, tvcAp2, tvcAp3, tvcApX, vrSame, qTemperature, "tVC",          \
      "Betriebstemperatur (Vena Contracta)")                                                                 \
    I(Wm, TOutputParameter, qPower, "Wm", "Strahlleistung")                                                  \
    I(Rr, TOutputParameter, qUnweightSoundPress, "TL", "Rohrschalldaemmass")                                 \
    I(LpAe0m, TOutputParameter, qWeightSoundPress, "LpAa", "Schalldruckpegel (0m Abstand, A-bewertet)")      \
    I(Regime, TCalcListSwitch, cNoQuantity, nullptr, "Regime nach DIN/IEC 534", .Input = isDataBase,         \
      .Modify = false, .Values = L(cTwoPhaseRegimeCaptions))                                                 \
    I(f1, TModifyParameter, qNoUnit, "F1", "Niveauexponent")                                                 \
    I(f2, TModifyParameter, qNoUnit, "F2", "Neigungsexponent")                                               \
    I(g1, TModifyParameter, qNoUnit, "G1", "Niveauexponent")                                                 \
    I(g2, TModifyParameter, qNoUnit, "G2", "Neigungsexponent")                                               \
    I(dLGas0500, TModifyParameter, qUnweightSoundPress, "<Delta>L", nullptr)                                 \
    I(dLGas1000, TModifyParameter, qUnweightSoundPress, "<Delta>L", nullptr)                                 \
    I(dLGas2000, TModifyParameter, qUnweightSoundPress, "<Delta>L", nullptr)                                 \
    I(dLGas4000, TModifyParameter, qUnweightSoundPress, "<Delta>L", nullptr)                                 \
    I(dLLiq0500, TModifyParameter, qUnweightSoundPress, "<Delta>L", nullptr)                                 \
    I(dLLiq1000, TModifyParameter, qUnweightSoundPress, "<Delta>L", nullptr)                                 \
    I(dLLiq2000, TModifyParameter, qUnweightSoundPress, "<Delta>L", nullptr)                                 \
    I(dLLiq4000, TModifyParameter, qUnweightSoundPress, "<Delta>L", nullptr)                                 \
    F(cfc, TOutputParameter, TOutputParameter, cfcAP2, cfcAP3, cfcAPX, vrPlain, qVelocity, "cf",             \
      "Schallgeschwindigkeit (Fluid)", .Utilized = false)                                                    \
    I(LwAa, TOutputParameter, qWeightSoundPress, "LwAa", "Schalleistungspegel (A-bewertet)")                 \
    I(dLaCF, TOutputParameter, qUnweightSoundPress, "<Delta>L,R", "Schallpegelanstieg in der Rohrleitung")   \
    I(Lwi0500, TOutputParameter, qUnweightSoundPress, "Lwi", nullptr)                                        \
    I(Lwi1000, TOutputParameter, qUnweightSoundPress, "Lwi", nullptr)                                        \
    I(Lwi2000, TOutputParameter, qUnweightSoundPress, "Lwi", nullptr)                                        \
    I(Lwi4000, TOutputParameter, qUnweightSoundPress, "Lwi", nullptr)                                        \
    I(Lwi8000, TOutputParameter, qUnweightSoundPress, "Lwi", nullptr)                                        \
    I(Rr0500, TOutputParameter, qUnweightSoundPress, "TL", nullptr)                                          \
    I(Rr1000, TOutputParameter, qUnweightSoundPress, "TL", nullptr)                                          \
    I(Rr2000, TOutputParameter, qUnweightSoundPress, "TL", nullptr)                                          \
    I(Rr4000, TOutputParameter, qUnweightSoundPress, "TL", nullptr)                                          \
    I(Rr8000, TOutputParameter, qUnweightSoundPress, "TL", nullptr)                                          \
    I(LwAa0500, TOutputParameter, qWeightSoundPress, "LwAa", nullptr)                                        \
    I(LwAa1000, TOutputParameter, qWeightSoundPress, "LwAa", nullptr)                                        \
    I(LwAa2000, TOutputParameter, qWeightSoundPress, "LwAa", nullptr)                                        \
    I(LwAa4000, TOutputParameter, qWeightSoundPress, "LwAa", nullptr)                                        \
    I(LwAa8000, TOutputParameter, qWeightSoundPress, "LwAa", nullptr)                                        \
    I(LpAa0500, TOutputParameter, qWeightSoundPress, "LpAa", nullptr)                                        \
    I(LpAa1000, TOutputParameter, qWeightSoundPress, "LpAa", nullptr)                                        \
    I(LpAa2000, TOutputParameter, qWeightSoundPress, "LpAa", nullptr)                                        \
    I(LpAa4000, TOutputParameter, qWeightSoundPress, "LpAa", nullptr)                                        \
    I(LpAa8000, TOutputParameter, qWeightSoundPress, "LpAa", nullptr)                                        \
    /* downstream resistors */                                                                               \
    I(UseResistors, TCalcSwitch, cNoQuantity, nullptr, "Nachdruckanhebung durch Widerstaende")               \
    I(ResistorType, TCalcListSwitch, cNoQuantity, nullptr, "Art der Widerstandsstruktur",                    \
      .Values = L(cNoiseSourceCaptions))                                                                     \
    I(FixedResistor, TCalcSwitch, cNoQuantity, nullptr, nullptr)                                             \
    I(ValveTypeRes, TDNVDataListSwitch, cNoQuantity, nullptr, "Ventilbauart")                                \
    I(InwardFlowRes, TCalcListSwitch, cNoQuantity, nullptr, "Anstroemung des Drosselkoerpers",               \
      .Values = L(cFlowDirectionCaptions))                                                                   \
    I(FlowStateRes, TCalcListSwitch, cNoQuantity, nullptr, "Durchflussbedingungen", .Input = isDataBase,     \
      .Modify = false, .Values = L(cCavitationStateCaptions))                                                \
    I(NKnown, TCalcSwitch, cNoQuantity, nullptr, "Anzahl der Widerstaende bekannt?")                         \
    I(MaSug, TInputParameter, qNoUnitPositive, "Ma", "Machzahl je Widerstand (gewaehlt)")                    \
    I(NRes, TModifyParameter, qInteger, "n", "Anzahl der Widerstaende")                                      \
    I(dRes, TModifyParameter, qNominalDiameter, "d", "Richtdurchmesser der Bohrung")                         \
    I(dpl, TModifyParameter, qPressureDropBar, "<Delta>pL", "Druckverlust der Rohrleitung")                  \
    F(p2res, TModifyParameter, TModifyParameter, p2ResAp2, p2ResAp3, p2ResApX, vrSame, qPressureBar,         \
      "p2,end", "Absoluter Druck nach der Widerstandsstruktur")                                              \
    F(p2Star, TOutputParameter, TOutputParameter, p2StarAp2, p2StarAp3, p2StarApX, vrBare, qPressureBar,     \
      nullptr, nullptr)                                                                                      \
    F(t2Star, TOutputParameter, TOutputParameter, t2StarAp2, t2StarAp3, t2StarApX, vrBare, qTemperature,     \
      nullptr, nullptr)                                                                                      \
    I(fl2Res, TOverruleParameter, qFixedPortion, "FL^2", "Ventilfaktor (Widerstand)")                        \
    I(zyRes, TOverruleParameter, qFixedPortion, "xFz", "Ventilfaktor Kavitation (Widerstand)")               \
    I(xtRes, TOverruleParameter, qFixedPortion, "xT", "Ventilfaktor (Widerstand)")                           \
    I(xRes, TOutputParameter, qNoUnitPositive, "<Delta>p/p1", "Druckabfall je Widerstand")                   \
    F(LARes, TOutputParameter, TOutputParameter, LAResAp2, LAResAp3, LAResApX, vrSame, qWeightSoundPress,    \
      "La,res", "Schalldruckpegel der Widerstandsstruktur")                                                  \
    F(LaTot, TOutputParameter, TOutputParameter, LaTotAp2, LaTotAp3, LaTotApX, vrSame, qWeightSoundPress,    \
      "La,tot", "Gesamtschalldruckpegel (Ventil und Widerstand)")                                            \
    I(NBores, TOutputParameter, qInteger, "n<Phi>", "Bohrungszahl der letzten Lochplatte")                   \
    I(ARes, TOverruleParameter, qNominalDiameter, "a", "Bohrungsabstand")                                    \
    I(DNRes, TOutputParameter, qNominalDiameter, "DN,co",                                                    \
      "Konstruktionsbedingte Mindestnennweite der letzen Lochplatte")                                        \
    I(DNResMa, TOutputParameter, qNominalDiameter, "DN,Ma",                                                  \
      "Machzahlabhaengige Mindestnennweite der letzen Lochplatte")                                           \
    /* water injection */                                                                                    \
    I(SteamConverter, TCalcSwitch, cNoQuantity, nullptr, "Dampfumformventil", .On = true)                    \
    I(InjectionValve, TCalcSwitch, cNoQuantity, nullptr, "Einspritzventil")                                  \
    I(WIApplication, TCalcListSwitch, cNoQuantity, nullptr, "Einsatzbereich",                                \
      .Values = L(cDesuperheaterUseCaptions))                                                                \
    I(WIType, TCalcListSwitch, cNoQuantity, nullptr, "Empfohlener Einspritztyp", .Input = isDataBase,        \
      .Values = L(cDesuperheaterKindCaptions))                                                               \
    F(pwi, TInputParameter, TInputParameter, pwiAp2, pwiAp3, pwiApX, vrSame, qPressureBar, "p1,i",           \
      "Abs. Druck (Einspritzwasser)")                                                                        \
    F(twi, TInputParameter, TInputParameter, twiAp2, twiAp3, twiApX, vrSame, qTemperature, "t1,i",           \
      "Temperatur (Einspritzwasser)")                                                                        \
    I(dpowi, TInputParameter, qPressureDropBar, "<Delta>p2,i", "Druckabfall der Einspritzduese")             \
    F(qmwi, TOutputParameter, TOutputParameter, qmwiAp2, qmwiAp3, qmwiApX, vrSame, qMassFlowrate, "qm,i",    \
      "Massendurchfluss (Einspritzwasser)")                                                                  \
    F(tvwi, TOutputParameter, TOutputParameter, tvwiAp2, tvwiAp3, tvwiApX, vrSame, qTemperature, "tv,i",     \
      "Siedetemperatur (Einspritzwasser)")                                                                   \
    F(pvwi, TOutputParameter, TOutputParameter, pvwiAp2, pvwiAp3, pvwiApX, vrSame, qPressureBar, "pv,i",     \
      "Siededruck (Einspritzwasser)")                                                                        \
    I(t2wiAp2, TInputParameter, qTemperature, nullptr, nullptr)                                              \
    I(t2wiAp3, TInputParameter, qTemperature, nullptr, nullptr)

// The characteristic and the control task, then the vapour fractions at the inlet and the flash fraction at
// the outlet, each base item before its variants.
#define CV_MAIN_LATE_ITEMS(I, F)                                                                             \
    I(p1Max, TOutputParameter, qPressureBar, nullptr, nullptr)                                               \
    I(p2Max, TOutputParameter, qPressureBar, nullptr, nullptr)                                               \
    I(dqdh, TOutputParameter, qNoUnitPositive, "dq/dh", "Verstaerkung des Massendurchfluss", .Detail = dlHigh) \
    I(dq2dh, TOutputParameter, qNoUnitPositive, "dq^2/dh", "Verstaerkung des Massendurchfluss zum Quadrat",  \
      .Detail = dlHigh)                                                                                      \
    I(dp1dh, TOutputParameter, qNoUnitPositive, "dp1/dh", "Verstaerkung des Vordrucks", .Detail = dlHigh)    \
    I(dp2dh, TOutputParameter, qNoUnitPositive, "dp2/dh", "Verstaerkung des Nachdrucks", .Detail = dlHigh)   \
    I(ddpdh, TOutputParameter, qNoUnitPositive, "d<Delta>p/dh", "Verstaerkung des Differenzdrucks",          \
      .Detail = dlHigh)                                                                                      \
    I(qq100, TOutputParameter, qPortion, "q/q100", "Mengenauslastung", .Detail = dlHigh)                     \
    I(VdynX, TOutputParameter, qFixedPortion, "vDyn", "Ventilautoritaet (<Delta>p/<Delta>p0)")               \
    I(vDyn, TInOutParameter, qFixedPortion, "vDyn", "Ventilautoritaet (<Delta>p100/<Delta>p0)",              \
      .Input = isCalculated, .Overrule = false)                                                              \
    I(ax, TOutputParameter, qNoUnitPositive, "ax", "Berechnete Kurzschlussleistung", .Input = isCalculated,  \
      .Overrule = false)                                                                                     \
    I(a1, TOutputParameter, qNoUnitPositive, nullptr, nullptr)                                               \
    I(QMax, TOutputParameter, qMassFlowrate, "qm100", "Massendurchfluss bei 100% Hub", .Input = isCalculated, \
      .Overrule = false)                                                                                     \
    I(QMin, TOutputParameter, qMassFlowrate, "qm0", "Massendurchfluss bei 0% Hub", .Input = isCalculated,    \
      .Overrule = false)                                                                                     \
    I(LoopGainRatio, TInputParameter, qNoUnitPositive, "r", "Verstaerkungsaenderung der Strecke")            \
    I(RecommendedCharacteristic, TCalcListSwitch, cNoQuantity, nullptr, "Empfohlene Kennlinie",              \
      .Input = isDataBase, .Modify = false, .Values = L(cInstalledCharacteristicCaptions))                   \
    I(RecommendChar, TCalcSwitch, cNoQuantity, nullptr, "Kennlinienempfehlung")                              \
    I(Optimization, TCalcSwitch, cNoQuantity, nullptr, "Arbeitspunkte ergeben eine Kennlinie", .On = true)   \
    I(Control, TCalcListSwitch, cNoQuantity, nullptr, "Regelgroesse", .Values = L(cControlledVariableCaptions)) \
    I(SetPoint, TCalcListSwitch, cNoQuantity, nullptr, "Sollwert", .Values = L(cPumpOrPressureBehaviourCaptions)) \
    I(Measurement, TCalcListSwitch, cNoQuantity, nullptr, "Messung", .Values = L(cFlowMeterSignalCaptions))  \
    I(LevelDisturbance, TCalcListSwitch, cNoQuantity, nullptr, "Hauptstoergroesse",                          \
      .Values = L(cInflowOrOutflowCaptions))                                                                 \
    I(PressureControl, TCalcListSwitch, cNoQuantity, nullptr, "Druckregelung", .Values = L(cPressureKindCaptions)) \
    I(ApplicationOf, TCalcListSwitch, cNoQuantity, nullptr, "Anwendung", .Values = L(cHeatExchangerKindCaptions)) \
    I(HeaterDisturbance, TCalcListSwitch, cNoQuantity, nullptr, "Hauptstoergroesse",                         \
      .Values = L(cHeatExchangerControlCaptions))                                                            \
    F(xFG1, TInputParameter, TInputParameter, xFG1Ap2, xFG1Ap3, xFG1ApX, vrSame, qPortion, "x1",             \
      "Massendampfgehalt (Ventileintritt)")                                                                  \
    F(xFG2L, TInOutParameter, TInOutParameter, xFG2LAp2, xFG2LAp3, xFG2LApX, vrSame, qPortion, "x2'",        \
      "Massenflashanteil (Ventilaustritt)")

// Trim, construction and medium of a valve of the edition's maker, read from its additional designation.
enum teTezTrimType : Byte
{
    // The value fPelmoraTrimType starts with, so finding it there does not prove that a
    // designation was read.
    tztRoundShape,
    tztVShape,
    tztSlotShape
};
enum teTezConstruction : Byte
{
    // As with the trim, the first value is also the initial one of its field, before any
    // designation is decoded.
    tzcSegBall,
    tzcSegSeat
};
enum teTezMedium : Byte
{
    // Also the initial value of its field. This enumeration is separate from the Phase switch:
    // TezAnalyzeSndDN receives the phase as an int and gives the medium back in this type.
    tzmSteam,
    tzmLiquid,
    tzmGas
};

// The inlet pressure (bar absolute) at which the required Kv, kvAt(p1), equals the given kv, from p2 + 1 bar;
// NA when a Kv is missing or kv is not positive, and after 100 passes without two that agree.
Extended P1ByKvIteration(Extended p2, Extended kv, const std::function<Extended(Extended)>& kvAt);

// Declared here and defined in the source file, because it is needed only by reference in Make and
// MakeVariant. The settings at the end of a table row are initializers of this type, so they can
// be expanded only where its definition is known. They must stand in the order of its fields, for
// example .Input, then .Modify, then .Values; another order does not compile.
struct TCVItemSettings;
// A name is enough, since this header uses the document class through pointers only.
class TCustomSCM3ControlValves;

// The items are public raw pointers, null until the constructor has run both tables. The module
// itself holds the resistor calculation and the working copy in smart pointers; fClone, fDNV1Item
// and fListDN1Item are plain pointers that the destructor leaves alone. To add an item, add a row
// to one of the tables: the member and the call that makes it both follow from the row, and an F
// row brings its three variants along under the rule it names.
class TCustomMCM3ControlValves : public TCustomMCM3SubstancesMaterialPipe3Flow
{
    // Has its counterpart in the MX_DEFINE_CLASS line of the source file, which names the parent
    // class once more. If the base class changes here, the parent named there has to change with
    // it.
    MX_DECLARE_CLASS()
public:
    // Makes the items; the concrete class builds the parameter list.
    explicit TCustomMCM3ControlValves(TObject* owner = nullptr);
    // Releases the working copy and then the resistor calculation explicitly, while the items and
    // the rest of the base class still exist.
    ~TCustomMCM3ControlValves() override;

    void Calculate() override;
    // Calls the base class, then UpdateBandQuantities, then SetStornoInputStates. The units depend
    // on Phase and NoiseNormLiquid, so they are derived after the reset of the base class and not
    // before it.
    void Storno() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;
    // The base class goes first, so that the units of the noise bands are derived from the Phase
    // and NoiseNormLiquid that stand after opening. Taken earlier, they would follow the document
    // that was there before.
    void DoAfterOpen(const QString& fileName) override;

    // Takes the forms of one item for points 1, 2 and 3; the variant for X has no place in the
    // call.
    virtual void SynchronizeDetaillevel(TCalcItem* item, TCalcItem* itemAp2, TCalcItem* itemAp3);
    // Reads RecommendChar, the switches of the control task and vDyn, and writes
    // RecommendedCharacteristic and the utilisation of dqdh, dq2dh, dp1dh, dp2dh and ddpdh. It
    // keeps no state, so it has to run again after any of its inputs changes, vDyn included. With
    // RecommendChar off, the recommendation is emptied and dqdh alone of the five stays utilized.
    virtual void FindRecChar();
    virtual void CheckValveDescription(Byte kind);
    virtual void SetTandPforStrokePos(bool second);
    virtual void SetxFGforStrokePos(bool second);
    virtual void SetGasDataForStrokePos(bool second);
    virtual void SetTwoPhaseDataForStrokePos(bool second);
    virtual void SetLiquidDataForStrokePos(bool second);
    virtual void SetDataForStrokePos(bool second);
    // The valve-size items (a value or a list switch) of the outlet and of the inlet, chosen before the
    // calculation and handed to the checks after it.
    virtual void CheckPipesBeforeCalculation(TCalcItem*& outletItem, TCalcItem*& inletItem);
    // Expects the two items that CheckPipesBeforeCalculation wrote into its reference parameters,
    // in the same order, outlet before inlet. Both have the same pointer type, so the compiler
    // does not notice when they are swapped.
    virtual void CheckPipesAfterCalculation(TCalcItem* outletItem, TCalcItem* inletItem);
    // A valve wider than a pipe shows all that pipe's items in the short view, otherwise those of its entry mode.
    void ShowPipesAgainstValve();
    virtual void CheckNoise();
    // Takes the size items in the same order as the pipe checks, the outlet's first.
    virtual void CheckMessages(TCalcItem* outletItem, TCalcItem* inletItem);
    virtual void CheckPhaseAndFlashing();
    virtual void CheckXFGs(bool flag1, bool flag2);
    virtual void PerformOpParameters();
    // Returns nothing: the answer is kept in fCharIsPossible and read through CharIsPossible. That
    // field starts as false, so before the first check the points count as not lying on one
    // characteristic.
    virtual void CheckIfCharIsPossible();
    // The free point X placed at mass flow qm on the installed characteristic: the Kv it needs and its
    // travel h/h100; both NA when no probe is possible or the valve cannot be sized there.
    virtual void CalculateStrokePos(Extended qm, Extended& kv, Extended& h);

    // A parameter a point can be counted valid on: a value, and no error, bound or missing-input message.
    bool IsOk(const TCalcParameter* parameter) const;

    // Pipe dimensions proposed from the valve's size and rating while the pipes follow the valve; otherwise
    // only the pipe's size and rating switches are made writable again.
    void SuggestPipe(TDataListSwitch* pipeDN, TDataListSwitch* pipePN, TDataListSwitch* valveDNList,
                     TDataListSwitch* valvePNList, TCalcParameter* valveDN, TCalcParameter* valvePN,
                     TCalcParameter* da, TCalcParameter* s, TCalcListSwitch* enterDi, TCalcSwitch* lineSize);
    // The inlet pipe's own items end in 1: DN1 and PN1 for size and rating, DaP1, tP1 and DiP1 for
    // outer diameter, wall and inner diameter, with EnterDi1 for the way they are entered.
    void SuggestPipe1();
    // The outlet pipe's items carry no number. DN, PN, DaP, tp and DiP come from the base class,
    // and the constructor gives them the short captions DN2, PN2, Da2, s2_Rohr and Di2. Look for
    // these names when a message or printout speaks of the pipe behind the valve.
    void SuggestPipe2();

    // Whether the outlet temperature and the outlet vapour fractions can be calculated or have to be given.
    bool t2CanBeCalculated() const;
    // Concerns the xFG family, the vapour mass fraction with the symbol x2. Its row starts the
    // base item as calculated and not overrulable; the variants take over the input state but not
    // the ban on overruling.
    bool xFGCanBeCalculated() const;
    // Concerns the xFG2L family, the flashed mass fraction with the symbol x2'. It is a different
    // item from xFG, and its row sets no input state, so base and variants start with the default
    // of their kind.
    bool xFG2LCanBeCalculated() const;

    // Fluid properties of points 2 and 3 and of the outlet approximated from point 1's entered ones, as the
    // program's overrules; withdrawn once the source is calculated again. The free point has its own.
    void ApproximateProperties();
    // Serves points 2 and 3 in one call: value2 belongs to target2, value3 to target3, while both
    // share the point 1 item as source. The free point is not handled here, although the method's
    // name suggests it.
    void CheckApXOverruled(TCalcParameter* source, TCalcParameter* target2, TCalcParameter* target3, Extended value2,
                           Extended value3);
    // Unlike CheckApXOverruled this takes one target and one value, so points 2 and 3 need a call
    // of their own each.
    void CheckRho2Overruled(TCalcParameter* source, TCalcParameter* target, Extended value);
    // Static, so it works without a module: whatever it needs about a point has to come in as an
    // argument.
    static Extended ApproximatePhiRel(Extended phi, Extended p, Extended pRef);

    // The limits of the edition maker's valves: decoded from the designation, then points 1 to 3 checked.
    // Another maker's valve has none.
    void CheckEditionLimits();
    // Gives its result in two ways: trim, construction and medium through the reference
    // parameters, the temperature and pressure-drop limits through the two parameter items. It has
    // to run before TezCheckTandDp, which needs the construction found here.
    void TezAnalyzeSndDN(const QString& designation, int phase, int substanceType, teTezTrimType& trimType,
                         teTezConstruction& construction, teTezMedium& medium, TCalcParameter* tMax,
                         TCalcParameter* dpMax);
    // Checks one operating point a call, so p1, p2, t1 and dp must all belong to the same point.
    // They share one pointer type and are told apart only by their position: temperature first,
    // then inlet pressure, outlet pressure and pressure drop.
    void TezCheckTandDp(TCalcParameter* t1, TCalcParameter* p1, TCalcParameter* p2, TCalcParameter* dp,
                        teTezConstruction construction);

    // Whether the pipe before (after) the valve is taken as of the valve's size: the pipes follow the valve,
    // or the pipe's nominal size is the valve's unchanged one.
    bool DN1EqualDNV() const;
    // The outlet side of the same question. The pipe size compared here is the item DN, shown as
    // DN2, not an item named DN2.
    bool DN2EqualDNV() const;

    // One noise engine per operating point: the one of the standard chosen for the medium.
    void CheckLiquidNoiseConnectors();
    // The gas standards have a switch of their own, NoiseNormGas, apart from NoiseNormLiquid. The
    // two lists differ, so a position in one means nothing in the other.
    void CheckGasNoiseConnectors();

    // An approximated value for an item: forced, only into an empty item, or (neither) the overrule taken
    // back.
    void SetApxValue(TCalcParameter* item, bool force, Extended value, bool onlyIfEmpty);

    // The flow range of the chosen valve on the installed characteristic, searched by stroke-position probes.
    void CalculateQMax(bool refreshOnEnd);
    void CheckQMax();
    // The hints 925 on the dynamic authority and the recommended characteristic, where they have values.
    void CreateCharacteristicChoiceHints();
    // Needs the maximum flow first: the search for the minimum steps upwards by QMax / 200 and
    // gives up after cMaxQMinSteps steps. For a QMax of 100 that is a step of 0.5 and at most 200
    // above the start flow.
    void CalculateQMin();
    // Not const, unlike GetMinQAp, so do not rely on the module being unchanged after asking.
    Extended GetMinKv();
    Extended GetMinQAp() const;
    // Gives the flow back through result, whereas the free function of the same name in
    // FlowRangeSearch.h returns it. Inside the class this member hides the free function, so a
    // call meant for that one has to be written with a leading ::.
    void LookForH100(Extended& result, Extended qA, Extended qB);
    // The same pattern as LookForH100, but for the lower end of the range. In the bisections of
    // FlowRangeSearch.cpp an unanswered trial moves the lower end up here and the upper end down
    // there, so the two cannot be merged by swapping the target Kv.
    void LookForH0(Extended& result, Extended qA, Extended qB);
    // CalculateStrokePos as the searches call it.
    std::function<void(Extended, Extended&, Extended&)> Probe();
    // Valid points, Optimization and one characteristic: the flow range can be searched.
    bool FlowRangePossible();
    // Whether an item of point 1 (and, for a valid point, its point-2/3 forms) was typed by the user.
    bool EnteredAtOp1(const TCalcParameter* item) const;
    // Takes the forms of one item for points 1, 2 and 3 in this order; the free point is left out.
    bool EnteredAtValidOp(const TCalcParameter* item, const TCalcParameter* item2,
                          const TCalcParameter* item3) const;
    // A temperature (degC) just below the saturation temperature t, on either side of 0 degC.
    static Extended BelowSaturation(Extended t);
    // Stroke-position probes made since the module was made; for measuring the searches.
    long StrokePosProbes() const { return fStrokePosProbes; }

    // The last answer of CheckIfCharIsPossible: the points can lie on one installed characteristic.
    bool CharIsPossible() const { return fCharIsPossible; }
    // The valve choice calls for message 960; set by the parameter events, read by the result checks.
    bool Error960() const { return fError960; }
    // A plain store that raises no message by itself. The flag keeps its value until it is set
    // again, so whoever sets it must also take it back when the valve choice changes.
    void SetError960(bool value) { fError960 = value; }
    // The operating points that hold an input of the user: 0 without any, else 1 to 3.
    int CountEnteredOps() const;
    bool IsPhaseMCM() const { return fIsPhaseMCM; }
    void SetIsPhaseMCM(bool value) { fIsPhaseMCM = value; }
    // The reference is valid as long as the module lives, as the object is made in the constructor
    // and freed in the destructor. The method is const, but the resistor calculation it gives out
    // can be changed.
    TCMp2Resistor& CMp2Resistor() const { return *fCMp2Resistor; }
    // Null after construction, so a caller has to test it. The destructor does not delete what it
    // points to.
    TAncestorCalcModule* Clone() const { return fClone; }
    // After construction this is DNV, the item captioned as the valve size at the outlet, and not
    // the item DNV1. Go through this accessor where the current choice is meant, and name DNV1
    // where the inlet's own item is meant.
    TCalcParameter* DNV1Item() const { return fDNV1Item; }
    // Goes with DNV1Item as the list form of the same size: the constructor sets it to ListDN, not
    // to ListDN1. The two pointers have to be moved together, or value and list would speak of
    // different ends of the valve.
    TDataListSwitch* ListDN1Item() const { return fListDN1Item; }
    // This and the two getters below give back what was stored last. They do not decode the
    // designation again, so they lag behind a changed designation until the limits are checked
    // anew.
    teTezTrimType PelmoraTrimType() const { return fPelmoraTrimType; }
    teTezConstruction PelmoraConstruction() const { return fPelmoraConstruction; }
    teTezMedium PelmoraMedium() const { return fPelmoraMedium; }

    // The noise bands in decibels as the chosen standard gives them: A-weighted, except under the liquid
    // method of 2003, which gives them unweighted.
    void UpdateBandQuantities();

    // ---- parameter events, and the back-calculations on a working copy of the document
    // The symbols of Phi0 and KvKvs follow the unit of kvs: Kv or Cv.
    void ChangePhi0ShortCaption();
    // "p1" mode: the inlet pressure of points 1 to 3 at which the required Kv is the given one.
    void DoP1Calculation();
    // The number of resistors (at most 10) that brings their noise 1 dB below the valve's.
    void DoNResCalculation();

protected:
    void BeforeParameterChange(TCalcItem* item);
    void ParameterChanged(TCalcItem* item);
    bool ValveCurvesContradict() const;
    void SetDNShortCaption();
    void SetMaCaption();
    void ShowVenaContractaTemperatures();
    // Whether the steam converter takes the injection temperature as the outlet temperature t2.
    bool OutletFromInjection() const;
    // Who may overrule the fluid properties of points 2 and 3 and the valve factors.
    void SetCanBeOverruled();
    void SwitchResistors();
    void LiquidNoiseItems();
    void GasNoiseItems();
    // A working copy never starts a back-calculation of its own.
    bool IsInWorkingCopy() const;
    // Returns a plain pointer, while the working copy itself is held by fWorkingCopy. The caller
    // may calculate with it but must not delete it, nor keep it beyond the module's life.
    TCustomSCM3ControlValves* RefreshWorkingCopy();
    bool fError960 = false;
    // Marks a module that is itself a working copy. Without such a mark a back-calculation in the
    // copy could make a copy of its own, and so on without end.
    bool fIsWorkingCopy = false;
    // Empty until a back-calculation needs it. Held as the general module type, although
    // RefreshWorkingCopy hands out the document class.
    std::unique_ptr<TAncestorCalcModule> fWorkingCopy;
    // The points' levels after a pass that changed nothing, and what they were read from then.
    struct TLevelsInStep
    {
        // Identifies the state the levels were read from. A different number later means that the
        // record no longer describes the present state.
        std::uint64_t Generation = 0;
        // The use of points 2 and 3 is recorded beside the generation, so that a change in either
        // also tells the record from the present state.
        bool Use2 = false;
        bool Use3 = false;
    };
    // Empty means that no pass without changes is on record, which is different from a record
    // whose fields hold zero and false. Resetting it forces the levels to be worked out again.
    std::optional<TLevelsInStep> fLevelsInStep;

public:
    // The input state of an injection temperature that copies the outlet temperature t2 of its point: calculated
    // with a calculated t2 while the converter does not take the injection temperature as its outlet, else the
    // user's.
    tInputState InjectionCopyState(const TCalcParameter& t2) const;

// Uses just the name and the kind. Quantity, symbol, caption and settings vanish in the variable
// arguments, so the text tables named in .Values need not be known where this header is included.
#define CV_DECLARE_MAIN_I(Name, Kind, ...) Kind* Name = nullptr;
// The variants have a kind of their own, which may differ from that of the base item: rho2 is a
// TOverruleParameter, rho2Ap2 a TOutputParameter. The rule is ignored here, since it affects how
// the items are made and not how they are declared.
#define CV_DECLARE_MAIN_F(Name, Kind, VKind, V2, V3, VX, ...)                                                \
    Kind* Name = nullptr;                                                                                    \
    VKind* V2 = nullptr;                                                                                     \
    VKind* V3 = nullptr;                                                                                     \
    VKind* VX = nullptr;
    // The kv row becomes four members, kv, kvAp2, kvAp3 and kvApX, each starting as null; the
    // WhatToCalculate row becomes one. The constructor passes the same tables through its own
    // macros, so a declared member without a creating call cannot come from a row, and removing a
    // row removes both.
    CV_MAIN_POINT1_ITEMS(CV_DECLARE_MAIN_I, CV_DECLARE_MAIN_F)
    CV_MAIN_LATE_ITEMS(CV_DECLARE_MAIN_I, CV_DECLARE_MAIN_F)
#undef CV_DECLARE_MAIN_I
#undef CV_DECLARE_MAIN_F

protected:
    // The result checks' own steps: velocities of one point, a noise value against its standard, and the
    // valve modifiers (fluid properties) of one point typed in by the user.
    void CheckVelocitiesLiq(bool damage, int phase, int flowState, TCalcParameter* u1, TCalcParameter* u2,
                            TCalcParameter* maxU1, TCalcParameter* maxU2, TCalcParameter* limit1,
                            TCalcParameter* limit2, TCalcItem* inletSize, TCalcItem* outletSize);
    // Judges the outlet alone, by Mach number and velocity. The liquid check beside it also takes
    // the inlet velocity, the phase, the flow state and a second pair of limits, so the two are
    // not interchangeable.
    void CheckVelocitiesGas(bool damage, TCalcParameter* mach, TCalcParameter* u2, TCalcParameter* maxU2,
                            TCalcItem* outletSize);
    void NoiseStandardModified(TCalcItem* item, TCalcItem* standard, bool fromDatabase);
    bool CheckInputStateOfValveModifiers(const TCalcItemList& items);
    bool CheckInputStateOfPropertyData(const TCalcItemList& items);
    // Called by Storno as its last step, after the base class has reset the items and the units
    // are set again. What it writes is therefore what the user finds after a reset.
    void SetStornoInputStates();

    // The steps of a calculation between the framework's before and after hooks.
    void CalculateSteps();
    void DecideUtilisationGroups();
    void SetOutletPressuresBehindValve(TCustomSCM3ControlValves* document);
    // Counts valid points, whereas CountEnteredOps counts points that hold an input of the user; a
    // point with an input that is out of bounds can be in one count and not in the other.
    int CountValidOps() const;
    void SetMaximumPressures();
    void HideOrShowPipe1();
    void HideOrShowPipe2();
    bool InletPipeFits() const;
    bool OutletPipeFits() const;

    // How the variants of a family are made.
    enum TCVVariantRule
    {
        // The variants of a list switch also get the texts, and those of a bounded parameter the
        // bounds: SigmaAp2 starts with the same 1 to 1E20 as Sigma.
        vrSame,               // the base item's settings (and values)
        // None of the row's settings reach the variants. For rho2 the base item is set to
        // calculated and not overrulable, while rho2Ap2 keeps what a TOutputParameter has by
        // default. A new setting in such a row changes point 1 only.
        vrPlain,              // caption and symbol only
        // Used by PhiRel2: its variants take over the bounds 0 and 100000, but neither the
        // calculated input state nor the ban on overruling.
        vrBounds,             // the base item's bounds only
        // Used by xFG: its variants start as calculated like the base item, but the .Overrule =
        // false of the row stays with point 1.
        vrInputOnly,          // the base item's input state only
        // Used by t2. The input state in the row applies to point 1, and the variants are told
        // just whether they can be overruled.
        vrT2,                 // points 2 and 3 overrulable, X nothing
        // Used by t2v, p2Star and t2Star. The settings are dropped as well, so .Input and .Used in
        // the t2v row hold for the base item alone.
        vrBare,               // neither caption nor symbol
        // The order of the enumerators counts from here on: the constructor asks for Rule >=
        // vrWithBase to make variants at once and Rule < vrWithBase to make them in the later
        // passes. A new rule has to be placed on the right side of this line.
        vrWithBase,           // made beside the base item, its settings
        // Used by MechDamage: the three variants repeat the warning text of point 1 as it stands
        // when they are made. A caption given to the base item later does not reach them through
        // this rule.
        vrWithBaseNoSymbol,   // made beside the base item, its caption and settings, no symbol
        // Used by MaxUMD1 and MaxUMD2, whose variants keep the bare symbols u1,limit and u2,limit,
        // so the symbol alone does not tell the point.
        vrWithBaseBaseSymbol, // made beside the base item, its symbol without suffix
    };

    // Defined in the source file, so it can be instantiated only there. The name comes from the
    // macro as the text of the member's own name, which keeps the two equal.
    template <class T>
    T* Make(const char* name, TQuantity quantity, const char* symbol, const char* caption,
            const TCVItemSettings& settings);
    // point is 2 or 3 for the given points and 4 for X. base must already exist, because most
    // rules take caption or symbol from it; a table pass that makes variants therefore has to come
    // after the one that made their base item.
    template <class T, class B>
    T* MakeVariant(const char* name, B* base, int point, TCVVariantRule rule, TQuantity quantity,
                   const TCVItemSettings& settings);

    // Made in the constructor without an owner, so this pointer is what frees it. It takes the
    // module's active state once, at construction; a later change of that state has to be passed
    // on separately.
    std::unique_ptr<TCMp2Resistor> fCMp2Resistor;
    // A pointer without ownership: the module neither fills it in the constructor nor deletes it
    // in the destructor.
    TAncestorCalcModule* fClone = nullptr;
    // Holds the last answer and not a live one. After points, Optimization or the characteristic
    // change, it is out of date until CheckIfCharIsPossible runs again.
    bool fCharIsPossible = false;
    // Counts over the module's whole life. To measure one search, take the difference of the count
    // before and after it.
    long fStrokePosProbes = 0;
    bool fIsPhaseMCM = false;
    // Set to the base class's DNV at the end of the constructor and not owned here. It is typed as
    // a general parameter so that it can point to another size item.
    TCalcParameter* fDNV1Item = nullptr;
    TDataListSwitch* fListDN1Item = nullptr;
    // This and the next two fields describe one designation together, so they are to be written as
    // a set. Their starting values are ordinary members of the enumerations and do not mean
    // unknown.
    teTezTrimType fPelmoraTrimType = tztRoundShape;
    teTezConstruction fPelmoraConstruction = tzcSegBall;
    teTezMedium fPelmoraMedium = tzmSteam;
};

// Adds to the custom class the building of the parameter list and the handling of files. The split
// leaves a class derived from the custom one free to make further items before it builds its own
// list.
class TMCM3ControlValves : public TCustomMCM3ControlValves
{
    MX_DECLARE_CLASS()
public:
    // The base constructor has made the items of both tables by the time the body calls
    // BuildParameterList. An item made after that call would come too late for the list.
    explicit TMCM3ControlValves(TObject* owner = nullptr);

    // Both arguments are references, so this step can change the file name and, through goOn, call
    // off the saving.
    void DoBeforeSave(QString& fileName, bool& goOn) override;
    // Receives the name as const, since the file is written by then and the name can no longer be
    // changed.
    void DoAfterSave(const QString& fileName) override;
    // The inherited version sets the units of the noise bands from the switches as opened. It has
    // to stay part of this override, or the bands could show the units of the previous document.
    void DoAfterOpen(const QString& fileName) override;
};
