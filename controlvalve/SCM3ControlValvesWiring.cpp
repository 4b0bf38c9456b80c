// The valve and resistor connectors of the control-valve document: the pairs of operating point 1 as data,
// each with its treatment at points 2, 3 and X, and the registration with the switches that choose them.

#include "controlvalve/SCM3ControlValves.h"

#include "calc/sources/CalcConnector.h"
#include "calc/sources/CalcSource.h"

namespace {

// What a pair of point 1 becomes at points 2, 3 and X.
enum TTreat
{
    trSame,      // unchanged: one item for the whole document
    trSuffix,    // the main module's side takes the point's suffix
    trPump,      // a copy instead of a link
    trPumpNotX,  // a copy at points 2 and 3, absent at X
    trOp1,       // absent
};

struct TPair
{
    const char* Text; // "a|b", or one name for two equal names
    TTreat Treat;
};

QString PairText(const char* text)
{
    const QString t = QString::fromLatin1(text);
    return t.contains(u'|') ? t : t + u'|' + t;
}

// The main module's side of a pair takes the suffix: the left name for pairs from the main module, the
// right name for pairs into it.
QString Suffixed(const QString& pair, const QString& suffix, bool mainIsLeft)
{
    const int bar = pair.indexOf(u'|');
    return mainIsLeft ? pair.left(bar) + suffix + pair.mid(bar) : pair + suffix;
}

const QString cSuffixes[] = {QString(), QString(), QStringLiteral("Ap2"), QStringLiteral("Ap3"),
                             QStringLiteral("ApX")};

// Fills one direction of a connector for point k.
void Fill(TConnections& connections, TConnections& pump, std::initializer_list<TPair> pairs, teNoPs k,
          bool mainIsLeft)
{
    for (const TPair& p : pairs) {
        const QString text = PairText(p.Text);
        if (k == 1) {
            connections.AddConnection(text);
            continue;
        }
        switch (p.Treat) {
        case trSame:
            connections.AddConnection(text);
            break;
        case trSuffix:
            connections.AddConnection(Suffixed(text, cSuffixes[k], mainIsLeft));
            break;
        case trPump:
            pump.AddConnection(text);
            break;
        case trPumpNotX:
            if (k != 4) pump.AddConnection(text);
            break;
        case trOp1:
            break;
        }
    }
}

const std::initializer_list<TPair> cMainIn{
    {"LineSize", trSame},      {"CharacteristicType", trSame}, {"LowNoiseDesign", trSame},
    {"DiP|DN2", trSame},       {"DiP1|DN1", trSame},           {"DNV", trSame},
    {"DNV1", trSame},          {"Seat", trSame},               {"Eta1", trSuffix},
    {"fd_75", trPump},         {"fd_75c", trPump},             {"fdfunc", trPump},
    {"fl2func", trPump},       {"Kcfunc", trPump},             {"f1", trOp1},
    {"f2", trOp1},             {"g1", trOp1},                  {"g2", trOp1},
    {"InwardFlow", trSame},    {"Kappa1", trSuffix},           {"kvs", trSame},
    {"Pc", trPump},            {"tc", trPump},                 {"phi0", trSame},
    {"cvr", trSame},           {"pr", trSame},                 {"dr", trSame},
    {"aPSE", trSame},          {"bSSE", trSame},               {"Phase", trSame},
    {"CalculatedPhase", trSuffix}, {"PulpeType", trSame},      {"SubstanceType", trSame},
    {"xPulp", trSame},         {"Pv1", trSuffix},              {"pv2", trSuffix},
    {"xFG1", trSuffix},        {"pl1", trSuffix},              {"tv1", trSuffix},
    {"t1", trSuffix},          {"Rho1", trSuffix},             {"Rho2v|rho2", trSuffix},
    {"ListDN", trSame},        {"ListDN1", trSame},            {"PipeClass", trSame},
    {"ValveType", trSame},     {"GlobeType", trSame},          {"RotaryType", trSame},
    {"ButterflyType", trSame}, {"BallValveType", trSame},      {"ViscosityNorm", trSame},
    {"WhatToCalculate", trPumpNotX}, {"fl2_75", trPump},       {"Kc_75", trPump},
    {"xt_75", trPump},         {"zy_75", trPump},              {"xtfunc", trPump},
    {"zyfunc", trPump}};

const std::initializer_list<TPair> cMainOut{
    {"dp", trSuffix},        {"dpc", trSuffix},        {"dpLimit", trSuffix},    {"dpXc", trSuffix},
    {"fd", trSuffix},        {"fl2", trSuffix},        {"Kc", trSuffix},         {"FlowState", trSuffix},
    {"FlowType", trSuffix},  {"flp2", trSuffix},       {"fp", trSuffix},         {"fr", trSuffix},
    {"fPulp", trSuffix},     {"SigmaP", trSuffix},     {"SigmaV", trSuffix},     {"SigmaCh", trSuffix},
    {"SigmaId", trSuffix},   {"SigmaMR", trSuffix},    {"SigmaI", trSuffix},     {"Sigma", trSuffix},
    {"HasSigmaData", trOp1}, {"h", trSuffix},          {"KvRed", trSuffix},      {"P1NC", trOp1},
    {"P2NC", trOp1},         {"QmNC", trOp1},          {"RE|Re", trOp1},         {"kvsSuggMax", trOp1},
    {"kvsSuggMin", trOp1},   {"KvKvs", trSuffix},      {"x", trSuffix},          {"xc", trSuffix},
    {"xt", trSuffix},        {"fk", trSuffix},         {"KcStar", trSuffix},     {"FlStar", trSuffix},
    {"zy", trSuffix}};

const std::initializer_list<TPair> cResistorIn{
    {"Phase", trSame},          {"ValveTypeRes|ValveType", trSame}, {"InwardFlowRes|InwardFlow", trSame},
    {"PipeClass", trSame},      {"UseResistors", trSame},           {"ResistorType", trSame},
    {"FixedResistor", trSame},  {"SteamConverter", trSame},         {"NKnown", trOp1},
    {"DiP|DN2", trSame},        {"t2v|t1", trSuffix},               {"h1", trSuffix},
    {"kv", trSuffix},           {"qm", trSuffix},                   {"dpl", trSame},
    {"qm|q1", trSame},          {"p2|p1", trSuffix},                {"p2Res|p2", trSuffix},
    {"pv2|pv1", trSuffix},      {"rho2v|rho1", trSuffix},           {"kappa1", trSuffix},
    {"pc", trSame},             {"MaSug", trSame},                  {"NRes", trSame},
    {"dRes", trPump},           {"rho2r|rho2Res", trSuffix},        {"Fl2Res|fl2", trPump},
    {"XtRes|Xt", trPump},       {"zyRes|zy", trPump},               {"ARes", trPump}};

const std::initializer_list<TPair> cResistorOut{{"Flowstate|FlowStateRes", trOp1}, {"xRes", trOp1},
                                                {"LaRes", trSuffix},               {"nbores|NBores", trOp1},
                                                {"DNRes", trOp1},                  {"DNResMa", trOp1}};

void Configure(TCalcConnector& c, TCalcSource* source, TCalcSource* target, bool enabled,
               const std::function<void()>& fill)
{
    c.SetEnabled(false);
    c.SetCalcSource(source);
    c.SetCalcTarget(target);
    fill();
    if (enabled) c.SetEnabled(true);
}

} // namespace

void TCustomSCM3ControlValves::WireValveConnectors()
{
    TCalcSource* main = CalcSourceCustomMCM1();
    for (teNoPs k = 1; k <= 4; ++k) {
        TCalcConnector& c = *FCalcConnectorMain[k];
        Configure(c, main, FCalcSourceCMControlValves[k], true, [&] {
            Fill(c.InConnections(), c.InDataPump(), cMainIn, k, true);
            Fill(c.OutConnections(), c.OutDataPump(), cMainOut, k, false);
        });
    }
    for (teNoPs k = 1; k <= 4; ++k) {
        TCalcConnector& c = *FCalcConnectorResistor[k];
        Configure(c, main, FCalcSourceCMResistor[k], false, [&] {
            Fill(c.InConnections(), c.InDataPump(), cResistorIn, k, true);
            Fill(c.OutConnections(), c.OutDataPump(), cResistorOut, k, false);
        });
    }
    // The calculation modes: every pair takes the point's suffix, the uncorrected results only at point 1.
    const auto mode = [&](TPerPoint<TCalcConnector>& connectors, bool enabled, std::initializer_list<TPair> in,
                          std::initializer_list<TPair> out, std::initializer_list<TPair> inPump) {
        for (teNoPs k = 1; k <= 4; ++k) {
            TCalcConnector& c = *connectors[k];
            Configure(c, main, FCalcSourceCMControlValves[k], enabled, [&] {
                Fill(c.InConnections(), c.InDataPump(), in, k, true);
                Fill(c.OutConnections(), c.OutDataPump(), out, k, false);
                // A pumped inlet pressure, suffixed at the other points.
                Fill(c.InDataPump(), c.InDataPump(), inPump, k, true);
            });
        }
    };
    mode(FCalcConnectorCalcQm, false, {{"kv", trSuffix}, {"P1", trSuffix}, {"p2", trSuffix}},
         {{"Qm", trSuffix}, {"QmNC", trOp1}}, {});
    mode(FCalcConnectorCalcKv, true, {{"qm", trSuffix}, {"P1", trSuffix}, {"p2", trSuffix}},
         {{"kv", trSuffix}, {"kvNC", trOp1}}, {});
    mode(FCalcConnectorCalcP2, false, {{"qm", trSuffix}, {"P1", trSuffix}, {"kv", trSuffix}},
         {{"p2", trSuffix}}, {});
    mode(FCalcConnectorCalcP1, false, {{"qm", trSuffix}, {"P2", trSuffix}, {"kv", trSuffix}}, {},
         {{"p1", trSuffix}});

    const struct
    {
        TCalcConnector* Connector;
        TCalcSource* Source;
        const char* Point;
    } resistors[] = {{fCalcConnectorP2ResAp2, fCalcSourceCMp2ResistorAp2, "Ap2"},
                     {fCalcConnectorP2ResAp3, fCalcSourceCMp2ResistorAp3, "Ap3"},
                     {fCalcConnectorP2ResApX, fCalcSourceCMp2ResistorApX, "ApX"}};
    for (const auto& r : resistors) {
        TCalcConnector& c = *r.Connector;
        c.SetEnabled(false);
        c.SetCalcTarget(main);
        c.SetCalcSource(r.Source);
        const QString p = QString::fromLatin1(r.Point);
        c.InConnections().AddConnection(QStringLiteral("P2ApX|P2") + p);
        for (const char* name : {"WhatToCalculate", "P1", "P2", "P2Res", "qm"})
            c.OutConnections().AddConnection(PairText(name));
        c.OutConnections().AddConnection(QStringLiteral("P1%1|P1ApX").arg(p));
        c.OutConnections().AddConnection(QStringLiteral("P2Res%1|P2ResApX").arg(p));
        c.OutConnections().AddConnection(QStringLiteral("qm%1|qmApX").arg(p));
    }

    // The switches that choose the connectors; point X always sizes Kv and follows none of them.
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    for (teNoPs k = 1; k <= 3; ++k) {
        m.WhatToCalculate->AddConnector(FCalcConnectorCalcKv[k], 0);
        m.WhatToCalculate->AddConnector(FCalcConnectorCalcQm[k], 1);
        m.WhatToCalculate->AddConnector(FCalcConnectorCalcP1[k], 2);
        m.WhatToCalculate->AddConnector(FCalcConnectorCalcP2[k], 3);
    }
    for (teNoPs k = 1; k <= 4; ++k) m.UseResistors->AddConnector(FCalcConnectorResistor[k]);
    for (const auto& r : resistors) m.UseResistors->AddConnector(r.Connector);
}
