// Whole operating points of the control-valve document: cleared, copied, exchanged, sorted; the free point
// borrowed.

#include "controlvalve/SCM3ControlValves.h"

#include "calc/items/CalcParameter.h"
#include "calc/items/CalcSwitch.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/process/TypUtils.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <vector>

namespace
{
// Runs the changes inside one value batch of the document, closed also when a change raises; the change's
// failure is the one that reaches the caller.
template <class F> void InSetValues(TSuperCalcModule& doc, F&& change)
{
    doc.BeginSetValues();
    try {
        change();
    } catch (...) {
        try {
            doc.EndSetValues();
        } catch (...) {
        }
        throw;
    }
    doc.EndSetValues();
}

// Point 2's names of the items a cleared point loses, in the order they are cleared.
const char* const cClearedItems[] = {
    "T1Ap2",        "t2Ap2",      "P1Ap2",         "p2Ap2",     "p2ResAp2",     "p2StarAp2",  "t2StarAp2",
    "kvAp2",        "QmAp2",      "QvAp2",         "QnAp2",     "Eta1Ap2",      "Ny1Ap2",     "Kappa1Ap2",
    "Pv1Ap2",       "pv2Ap2",     "pl1Ap2",        "PhiRelAp2", "Z1Ap2",        "CfAp2",      "Rho1Ap2",
    "rho2Ap2",      "rho2StarAp2", "cf2StarAp2",   "kappa2StarAp2", "rho2rAp2", "t2vAp2",     "rho2vAp2",
    "h1Ap2",        "h2Ap2",      "dhv2Ap2",       "xFGAp2",    "xFG1Ap2",      "Z2Ap2",      "PhiRel2Ap2",
    "pwiAp2",       "twiAp2",     "pvwiAp2",       "tvwiAp2",   "qmwiAp2"};

// Point 1's items copied into the empty fields of a point, each with point 2's name of its target.
const std::pair<const char*, const char*> cCopiedItems[] = {
    {"T1", "T1Ap2"},         {"t2", "t2Ap2"},           {"P1", "P1Ap2"},
    {"p2", "p2Ap2"},         {"p2Res", "p2ResAp2"},     {"Eta1", "Eta1Ap2"},
    {"Ny1", "Ny1Ap2"},       {"Kappa1", "Kappa1Ap2"},   {"Pv1", "Pv1Ap2"},
    {"pv2", "pv2Ap2"},       {"Pl1", "pl1Ap2"},         {"PhiRel", "PhiRelAp2"},
    {"Z1", "Z1Ap2"},         {"Cf", "CfAp2"},           {"Rho1", "Rho1Ap2"},
    {"rho2", "rho2Ap2"},     {"rho2Star", "rho2StarAp2"}, {"cf2Star", "cf2StarAp2"},
    {"kappa2Star", "kappa2StarAp2"}, {"Z2", "Z2Ap2"},   {"PhiRel2", "PhiRel2Ap2"},
    {"pwi", "pwiAp2"},       {"twi", "twiAp2"},         {"xFG", "xFGAp2"},
    {"xFG1", "xFG1Ap2"},     {"xFG2L", "xFG2LAp2"}};

// The free point's result items that take part while the free point is borrowed.
const char* const cFreePointItems[] = {
    "CalculatedPhaseApX", "FlowStateApX", "FlowTypeApX", "MechDamageApX", "KvRedApX",   "hApX",
    "kvkvsApX",           "T1ApX",        "t2ApX",       "P1ApX",         "p2ApX",      "dpApX",
    "dpcApX",             "p2ResApX",     "p2StarApX",   "t2StarApX",     "QmApX",      "kvApX",
    "LpAaApX",            "tvcApX",       "LAResApX",    "LaTotApX",      "xtApX",      "fkApX",
    "KcStarApX",          "FlStarApX",    "fl2ApX",      "KcApX",         "xApX",       "zyApX",
    "SigmaApX",           "SigmaPApX",    "SigmaChApX",  "SigmaIdApX",    "SigmaIApX",  "SigmaVApX",
    "SigmaMrApX",         "fdApX",        "Z1ApX",       "Rho1ApX",       "rho2ApX",    "h1ApX",
    "Pv1ApX",             "pv2ApX",       "pl1ApX",      "PhiRelApX",     "PhiRel2ApX", "PVerApX",
    "MaDNApX",            "MaxUMD1ApX",   "MaxUMD2ApX",  "uApX",          "u2ApX",      "uDiP1ApX",
    "uDiP2ApX",           "cfcApX",       "xFG1ApX",     "frApX"};

QString ForPoint(const char* point2Name, const QString& suffix)
{
    QString name = QString::fromLatin1(point2Name);
    name.chop(3);
    return name + suffix;
}

TCalcParameter& ParameterNamed(const TCustomSCM3ControlValves& doc, const QString& name)
{
    auto* p = dynamic_cast<TCalcParameter*>(doc.CalcItemByName(name));
    if (!p) throw EMxException(QStringLiteral("%1 is no parameter").arg(name));
    return *p;
}

// What one side of an exchanged pair hands the other.
struct TPointEntry
{
    QString Text;
    tInputState State;
    bool Overruled;
    bool Modified;
};

TPointEntry EntryOf(const TCalcItem& item)
{
    return {item.GetText(), item.GetInputState(), item.GetOverruled(), item.GetModified()};
}

// An entry's text under its state; a value that is not the user's carries no overrule or modification. The
// flags go first, as clearing them moves the state.
void Put(TCalcItem& item, const TPointEntry& entry)
{
    const bool user = entry.State == isUser;
    item.SetOverruled(user && entry.Overruled);
    item.SetModified(user && entry.Modified);
    item.SetInputState(entry.State);
    item.SetText(entry.Text);
}
} // namespace

static void ClearPoint(TCustomSCM3ControlValves& doc, const QString& suffix)
{
    InSetValues(doc, [&] {
        for (const char* name : cClearedItems) doc.CalcItemByName(ForPoint(name, suffix))->Storno();
    });
}

static void CopyPoint1(TCustomSCM3ControlValves& doc, const QString& suffix, TCalcSwitch* use)
{
    InSetValues(doc, [&] {
        use->SetChecked(true);
        for (const auto& [from, to] : cCopiedItems)
            ParameterNamed(doc, ForPoint(to, suffix)).AssignIfEmpty(ParameterNamed(doc, QString::fromLatin1(from)));
    });
}

void TCustomSCM3ControlValves::StornoOp2() { ClearPoint(*this, QStringLiteral("Ap2")); }
void TCustomSCM3ControlValves::StornoOp3() { ClearPoint(*this, QStringLiteral("Ap3")); }
void TCustomSCM3ControlValves::CopyOp2() { CopyPoint1(*this, QStringLiteral("Ap2"), fMCMControlValves1->Use2ndOp); }
void TCustomSCM3ControlValves::CopyOp3() { CopyPoint1(*this, QStringLiteral("Ap3"), fMCMControlValves1->Use3rdOp); }

void TCustomSCM3ControlValves::MoveOps(int kind)
{
    QString source;
    QString target;
    switch (kind) {
    case 0:
        source = QStringLiteral("Ap2");
        break;
    case 1:
        source = QStringLiteral("Ap3");
        break;
    case 2:
        source = QStringLiteral("Ap3");
        target = QStringLiteral("Ap2");
        break;
    default:
        return;
    }
    InSetValues(*this, [&] {
        // Both sides are read before anything changes, so no exchange sees the result of another.
        std::vector<std::pair<TCalcItem*, TPointEntry>> collected;
        for (TCalcItem* item : CalcItems())
            if (item->GetName().contains(source, Qt::CaseSensitive)) collected.emplace_back(item, EntryOf(*item));
        for (auto& [item, entry] : collected) {
            TCalcItem* partner = CalcItemByName(TrimStrRight(item->GetName(), source) + target);
            const bool partnerEntered =
                partner->GetIsUsed() && partner->GetUtilized() && partner->GetInputState() == isUser;
            if (entry.State != isUser && !partnerEntered) continue;
            // Text and state change places together: an entry stays an entry and a computed value stays
            // computed, on whichever side it lands.
            const TPointEntry other = EntryOf(*partner);
            Put(*partner, entry);
            Put(*item, other);
        }
    });
}

void TCustomSCM3ControlValves::SortOps()
{
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    const auto use2 = [&] { return m.Use2ndOp->GetChecked(); };
    const auto use3 = [&] { return m.Use3rdOp->GetChecked(); };
    if (!(use2() && IsAvail(m.QmAp2->GetValue())) && !(use3() && IsAvail(m.QmAp3->GetValue()))) return;

    const bool history = UseHistory();
    SetUseHistory(false);
    bool changed = false;
    const auto q1 = [&] { return m.Qm->GetValue(); };
    const auto q2 = [&] { return m.QmAp2->GetValue(); };
    const auto q3 = [&] { return m.QmAp3->GetValue(); };
    try {
        BeginSetValues();
        try {
            if (use3() && !use2()) {
                changed = true;
                m.Use2ndOp->SetChecked(true);
                MoveOps(2);
                m.Use3rdOp->SetChecked(false);
                // The moved values settle before the flows are compared.
                EndSetValues();
                BeginSetValues();
                if (q1() < q2()) MoveOps(0);
            }
            const Extended entered = m.NoOfEnteredOps->GetValue();
            const int n = IsAvail(entered) ? int(entered) : 0;
            if (n > 2) {
                if (q1() < q2()) {
                    changed = true;
                    if (q2() < q3()) {
                        MoveOps(1);
                    } else {
                        MoveOps(0);
                        if (q2() < q3()) MoveOps(2);
                    }
                } else if (q2() < q3()) {
                    changed = true;
                    if (q1() < q3()) MoveOps(1);
                    MoveOps(2);
                }
            } else if (n > 1 && q1() < q2()) {
                changed = true;
                MoveOps(0);
            }
        } catch (...) {
            KelMessageDlg(Translate("Beim Sortieren der Arbeitspunkte ist ein Fehler aufgetreten"), mtError,
                          MsgButtons({mbOK}), 0);
        }
        EndSetValues();
    } catch (...) {
        SetUseHistory(history);
        throw;
    }
    SetUseHistory(history);
    if (changed) AddToHistory();
}

void TCustomSCM3ControlValves::SetApxParametersUsed(bool used)
{
    TCustomMCM3ControlValves& m = *fMCMControlValves1;
    if (used) m.UseXthOp->SetChecked(true);
    for (const char* name : cFreePointItems) CalcItemByName(QString::fromLatin1(name))->SetIsUsed(used);
    m.Eta1ApX->SetIsUsed(true);
    if (!used) m.UseXthOp->SetChecked(false);
}
