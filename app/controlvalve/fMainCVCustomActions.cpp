// The actions of the control-valve window: operating characteristics, water-injection valve, plant system,
// valve curves, resistor optimisation, valve-data editor and the point buttons.

#include "app/calcwindow/ui/CalcWindowServices.h"
#include "app/controlvalve/fMainCVCustom.h"
#include "app/controlvalve/fResistorDetails.h"
#include "app/controlvalve/fVDMA89.h"
#include "cvlists/CVDescriptionListViews.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calc/items/DataSwitch.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcSwitch.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "calcui/ui/ValueDialog.h"
#include "controlvalve/MCM3ControlValves.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "dbdialogs/valvedata/ui/ValveCurvesViewer.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>

namespace {

// EMxException hands over its text through Message(); the what() of other exceptions is read as
// UTF-8.
QString ExceptionText(const std::exception& e)
{
    if (const auto* mx = dynamic_cast<const EMxException*>(&e)) return mx->Message();
    return QString::fromUtf8(e.what());
}

// A null parameter counts as missing just like one whose value is NA, so a caller may compare the
// two values right after this test.
bool Avail(const TCalcParameter* p)
{
    return p && !IsNA(p->GetValue());
}

// An action disabled for the scope and enabled as before at its end, also on an exception.
class TActionOff
{
public:
    // Both members are set from the argument before the body runs, so FEnabled holds the state
    // from before the disabling. An action that was already disabled is therefore still disabled
    // after the scope.
    explicit TActionOff(QAction* action) : FAction(action), FEnabled(action && action->isEnabled())
    {
        if (FAction) FAction->setEnabled(false);
    }
    ~TActionOff()
    {
        // FAction is a QPointer: if the action is destroyed while a dialog is open inside the
        // scope, it reads null here and nothing is touched.
        if (FAction) FAction->setEnabled(FEnabled);
    }
    // A copy would put the state back a second time, at the end of its own scope.
    TActionOff(const TActionOff&) = delete;
    TActionOff& operator=(const TActionOff&) = delete;

private:
    QPointer<QAction> FAction;
    bool FEnabled;
};

// Closing question shared by the two confirmations in DoHandleGraphics. It is kept in the source
// language and goes through Translate where it is used, so a change of language takes effect.
const QString cCorrect = QStringLiteral(
    "Sollen die Werte korrigiert werden, so dass die Arbeitspunkte eine Kennlinie ergeben?");

// A user's value in the basic unit.
void Put(TCalcParameter* p, Extended value)
{
    // A null parameter is skipped. NA is passed on like a number, so an empty field of the steam
    // valve is written to the injection valve as NA as well.
    if (p) p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

} // namespace

// ---- operating points

void TFormDevavuMainCVCustom::CopyOrClear(int point, bool copy)
{
    TCustomSCM3ControlValves* doc = GetMySCM();
    if (!doc) return;
    TCalcMessageContainer* messages = doc->GetCalcMessages();
    const bool wasActive = messages && messages->Active();
    // The messages stay inactive while the point is copied or cleared. TBack puts the former state
    // back on the way out, also after an exception, and does not simply switch them on: a
    // container that was inactive before remains so.
    if (messages) messages->SetActive(false);
    struct TBack
    {
        TCalcMessageContainer* M;
        bool Was;
        ~TBack()
        {
            if (M) M->SetActive(Was);
        }
    } back{messages, wasActive};
    // The button handlers pass 2 or 3 as the point; the first point is the source of the copy and
    // is not a target itself.
    if (copy)
        CVDocumentOperations().CopyOp(*doc, point);
    else
        CVDocumentOperations().StornoOp(*doc, point);
}

void TFormDevavuMainCVCustom::ActionSortApsExecute()
{
    if (TCustomSCM3ControlValves* doc = GetMySCM()) CVDocumentOperations().SortOps(*doc);
}

void TFormDevavuMainCVCustom::ToolButtonCalculateP1Click()
{
    if (TCustomSCM3ControlValves* doc = GetMySCM()) CVDocumentOperations().DoP1Calculation(*doc);
}

void TFormDevavuMainCVCustom::ToolButtonCalcNResClick()
{
    if (TCustomSCM3ControlValves* doc = GetMySCM()) CVDocumentOperations().DoNResCalculation(*doc);
}

// ---- side windows

void TFormDevavuMainCVCustom::SpeedButtonSpectrenClick()
{
    // Made once, as the window's own; it redraws itself after each calculation of the linked document.
    if (!FSpectrumWindow) FSpectrumWindow = new TFormVDMA89(this);
    // Linked anew at each click, because another calculation may have become the current one since
    // the window was made.
    FSpectrumWindow->LinkDocument(GetMySCM());
    FSpectrumWindow->Refresh();
    FSpectrumWindow->ShowAndScreenPos();
}

TFormVDMA89* TFormDevavuMainCVCustom::SpectrumWindow() const
{
    return FSpectrumWindow;
}

void TFormDevavuMainCVCustom::SpeedButtonModifierClick()
{
    ActionShowValveCurves->trigger();
}

void TFormDevavuMainCVCustom::ActionShowResistorsExecute()
{
    // Comes before the phase and the resistor type are read, so that the details start from the
    // posted entries.
    PostChanges();
    TActionOff off(ActionShowResistors);
    TCustomSCM3ControlValves* doc = GetMySCM();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    // Phase status 0 takes the liquid list, any other status the gas list. Both list views must
    // exist by now, as the chosen one is dereferenced without a test.
    tDescriptionListViewResistor& view = m->Phase->GetSwitchStatus() == 0 ? *FListViewLiquid : *FListViewGas;
    // The cast relies on the positions of the ResistorType switch having the same order as
    // teResistorType; a new resistor type has to be inserted at the same place in both.
    view.SetResistorType(static_cast<teResistorType>(m->ResistorType->GetSwitchStatus()));
    TFormResistorDetails details(this);
    details.InitResistors(doc->GetIdentifier(), view, doc->GetResistorList(), m->kv->GetShortCaption());
    // Modal: the action stays disabled until the dialog closes, and the dialog works on the
    // window's own list view, not on a copy.
    details.exec();
}

void TFormDevavuMainCVCustom::ActionSelectValveExecute(QWidget* sender)
{
    TActionOff off(ActionSelectValve);
    // The name must match the DControlValves1 row of CVDialogs; if no dialog is found under it,
    // the click has no effect.
    if (TValueDialog* dialog = ValueDialog(QStringLiteral("DControlValves1"))) ExecuteValveSelection(*dialog, sender);
}

void TFormDevavuMainCVCustom::ExecuteValveSelection(TValueDialog& dialog, QWidget* sender)
{
    // The selection calculates the flow range while it is open and reads its opening state back on Cancel:
    // the changes it announces meanwhile are none of the user's. What its controls mark on the items (shown,
    // looked at) is no change of the calculation either, so the items' texts and input states tell.
    TCustomSCM3ControlValves* doc = GetMySCM();
    // One string per item: its text followed by a character for the input state. Text 50 with
    // state number 1 gives 501. A value that stays the same but turns from calculated into entered
    // therefore counts as a change too. The lambda may be called only with a document, as it does
    // not test doc.
    const auto items = [doc] {
        QStringList texts;
        for (const TCalcItem* item : doc->CalcItems())
            texts << item->GetText() + QChar(int(item->GetInputState()) + '0');
        return texts;
    };
    const bool changed = GetDataChanged();
    const QStringList before = doc ? items() : QStringList();
    dialog.Execute(sender);
    // The mark goes back only if the same document is still current, the mark differs and no item
    // changed. Example: an unmodified calculation is marked during the selection and the user
    // cancels; the lists match, so the mark returns to unmodified. If a valve was taken over and
    // one text differs, the mark stays as the selection left it.
    if (doc && doc == GetMySCM() && GetDataChanged() != changed && items() == before) SetDataChanged(changed);
}

void TFormDevavuMainCVCustom::ActionPressureSystemExecute()
{
    TCustomSCM3ControlValves* doc = GetMySCM();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    TActionOff off(ActionPressureSystem);
    PostChanges();
    // Optimization is switched on before the plant system opens and is not switched back
    // afterwards.
    if (!m->Optimization->GetChecked()) m->Optimization->SetChecked(true);
    CVSideWindows().ExecutePlantSystem(*doc);
}

void TFormDevavuMainCVCustom::ActionShowValveCurvesExecute()
{
    TCustomSCM3ControlValves* doc = GetMySCM();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    TActionOff off(ActionShowValveCurves);
    const QString caption = CVValveCurvesCaption(*m);
    const int type = m->CharacteristicType->GetSwitchStatus();
    IValveCurvesViewer* viewer = ValveCurvesViewer();
    // The pointer form of dynamic_cast yields null instead of throwing when the description is of
    // another type; nothing is opened then, just as without a viewer.
    const auto* valve = dynamic_cast<const tValveDescription*>(&m->ValveType->GetValveDescription());
    // Only the characteristic types 0 to 3 are handed to the viewer as they are: 2 stays 2, while
    // 4 or 5 becomes -1.
    if (viewer && valve) viewer->ShowValveCurves(*valve, caption, type < 4 ? type : -1);
}

void TFormDevavuMainCVCustom::ActionResOptimizationExecute()
{
    TCustomMCM3ControlValves* m = Main();
    if (!m) return;
    TActionOff off(ActionResOptimization);
    // The study varies p2 from p2Res to P1 in 50 steps and NRes from 1 to 10 in 10 steps, and
    // shows LaTot. Items are named by strings here, so the compiler does not notice when one is
    // renamed.
    TCVParameterStudy study;
    study.Source = WindowCalcSource();
    study.Result = QStringLiteral("LaTot");
    study.XParameter = QStringLiteral("p2");
    study.ZParameter = QStringLiteral("NRes");
    study.ZSteps = 10;
    study.XSteps = 50;
    study.XFrom = m->p2res->GetValue();
    study.XTo = m->P1->GetValue();
    study.ZFrom = 1;
    study.ZTo = 10;
    CVSideWindows().ShowParameterStudy(*this, study);
}

void TFormDevavuMainCVCustom::ActionEditValveExecute()
{
    TCustomSCM3ControlValves* doc = GetMySCM();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    TActionOff off(ActionEditValve);
    const TCVEditedValve edited = CVValveEditor().EditValve(*doc);
    // Nothing has been changed in the document up to here, so a cancelled editor leaves
    // calculation and history alone.
    if (!edited.Accepted) return;
    // The changes below belong together and shall make one step in the history: recording is off
    // while they run, and a single entry follows at the end. The former setting is restored rather
    // than forced on; after an exception it is restored without adding an entry.
    const bool history = doc->UseHistory();
    doc->SetUseHistory(false);
    try {
        m->ValveFromVa4Database->SetChecked(true);
        // ValveCanBeModified is off while the valve is set up and the document is reset, and is
        // switched on only after Reset. Moving it across the Reset changes the state in which the
        // reset runs.
        m->ValveCanBeModified->SetChecked(false);
        m->LineValveSize->SetInputState(isCalculated);
        m->LineValveSize->SetChecked(edited.LineValveSize);
        m->ValveFromDatabase->SetChecked(true);
        doc->Reset();
        m->ValveCanBeModified->SetChecked(true);
    } catch (...) {
        doc->SetUseHistory(history);
        throw;
    }
    doc->SetUseHistory(history);
    doc->AddToHistory();
}

// ---- water-injection valve

void TFormDevavuMainCVCustom::ActionWaterInjectionExecute()
{
    PostChanges();
    TActionOff off(ActionWaterInjection);
    QString failure;
    {
        TBusyCursorGuard busy;
        try {
            CreateInjectionValve();
        } catch (const std::exception& e) {
            failure = ExceptionText(e);
        } catch (...) {
            failure = Translate("Unbekannter Fehler");
        }
    }
    // Reported once the cursor is back; the action follows when the scope ends.
    if (!failure.isEmpty())
        KelMessageDlg(Translate("Das Einspritzventil konnte nicht angelegt werden:") + QStringLiteral(" ") + failure,
                      mtError, MsgButtons({mbOK}), 0);
}

void TFormDevavuMainCVCustom::CreateInjectionValve()
{
    TCustomSCM3ControlValves* steam = GetMySCM();
    TCustomMCM3ControlValves* s = Main();
    if (!steam || !s) return;
    // The title is also the key by which the injection valve is found again. A steam valve named
    // V1 gives Einspritzventil (V1); once the steam valve has been renamed, the next call looks
    // for another title and creates a new calculation.
    const QString title = MxFormat(Translate("Einspritzventil (%s)"), {steam->GetIdentifier()});
    struct TPoint
    {
        Extended pwi, twi, qmwi, P1, p2Star;
    };
    // Everything needed from the steam valve is copied into locals here, because after
    // NewCalculation the window's document and main module are those of the new calculation. p[0]
    // to p[2] hold the operating points 1 to 3.
    const int wiType = s->WIType->GetSwitchStatus();
    const Extended dpowi = s->dpowi->GetValue();
    const TPoint p[3] = {
        {s->pwi->GetValue(), s->twi->GetValue(), s->qmwi->GetValue(), s->P1->GetValue(), s->p2Star->GetValue()},
        {s->pwiAp2->GetValue(), s->twiAp2->GetValue(), s->qmwiAp2->GetValue(), s->P1Ap2->GetValue(),
         s->p2StarAp2->GetValue()},
        {s->pwiAp3->GetValue(), s->twiAp3->GetValue(), s->qmwiAp3->GetValue(), s->P1Ap3->GetValue(),
         s->p2StarAp3->GetValue()}};
    const bool use2 = s->Use2ndOp->GetChecked();
    const bool use3 = s->Use3rdOp->GetChecked();

    const int existing = GetIndexOfTitle(title);
    // An injection valve that already exists is only selected; its values are not refreshed from
    // the steam valve.
    if (existing >= 0) {
        SelectInWindowsList(existing);
        return;
    }
    if (!CVInjectionNoticeOff()) {
        bool notAgain = false;
        KelMessageDlg(Translate("Es wird eine neue Berechnung fuer das Einspritzventil angelegt.") + u'\n' +
                          Translate("Die Berechnung des zugrundeliegenden Dampfventils finden Sie oben in der "
                                    "Berechnungsliste."),
                      mtInformation, MsgButtons({mbOK}), 0, notAgain, QString(),
                      Translate("Diesen Dialog nicht mehr anzeigen"));
        CVInjectionNoticeOff() = notAgain;
    }
    NewCalculation();

    // Fetched again, since the current calculation has changed. steam and s belong to the old one
    // and are not used from here on.
    TCustomSCM3ControlValves* doc = GetMySCM();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    // BeginSetValues needs its EndSetValues on each way out. TEnd provides it, also when one of
    // the calls below throws and the exception travels up to ActionWaterInjectionExecute.
    doc->BeginSetValues();
    struct TEnd
    {
        TSuperCalcModule& D;
        ~TEnd() { D.EndSetValues(); }
    } end{*doc};
    m->UseResistors->SetChecked(false);
    doc->SetIdentifier(title);
    m->FluidName->SetText(Translate("*Wasser/Wasserdampf"));
    m->InjectionValve->SetChecked(true);
    m->ChangePhase->SetChecked(false);
    m->Phase->SetSwitchStatus(0);
    m->SteamConverter->SetChecked(false);
    // The injection data of the steam valve become the operating data here: pwi goes to P1, p2Star
    // to p2, twi to T1 and qmwi to Qm. Points 2 and 3 follow the same pattern and are filled even
    // when their switch is off.
    Put(m->P1, p[0].pwi);
    Put(m->p2, p[0].p2Star);
    Put(m->T1, p[0].twi);
    Put(m->Qm, p[0].qmwi);
    m->Use2ndOp->SetChecked(use2);
    Put(m->P1Ap2, p[1].pwi);
    Put(m->p2Ap2, p[1].p2Star);
    Put(m->T1Ap2, p[1].twi);
    Put(m->QmAp2, p[1].qmwi);
    m->Use3rdOp->SetChecked(use3);
    Put(m->P1Ap3, p[2].pwi);
    Put(m->p2Ap3, p[2].p2Star);
    Put(m->T1Ap3, p[2].twi);
    Put(m->QmAp3, p[2].qmwi);
    if (wiType == 0) {
        // High-pressure injection: 85 % of the steam valve's inlet pressure behind the injection valve.
        const auto share = [](Extended v) { return IsNA(v) ? NA : RoundSignificant(0.85L * v, 4); };
        Put(m->p2, share(p[0].P1));
        Put(m->p2Ap2, share(p[1].P1));
        Put(m->p2Ap3, share(p[2].P1));
    } else {
        // For the other injection types a single resistor is added, which is why UseResistors is
        // switched on again after being cleared above. Only the first point gets a new p2: p2Star
        // 10 and dpowi 2 give 12, and NA if one of them is missing. Points 2 and 3 keep their
        // p2Star.
        m->UseResistors->SetChecked(true);
        m->ResistorType->SetSwitchStatus(6);
        Put(m->NRes, 1);
        Put(m->dRes, 10);
        Put(m->p2, IsNA(p[0].p2Star) || IsNA(dpowi) ? NA : p[0].p2Star + dpowi);
    }
}

// ---- operating characteristics

void TFormDevavuMainCVCustom::HandleGraphics(bool show, bool print, bool quiet, const QRect& printRect,
                                             QPainter* printCanvas)
{
    // The disabled action doubles as a lock: the message boxes and the progress window below can
    // let events through, and a second call arriving then returns at once. As only an enabled
    // action gets past this test, the destructor may enable it without remembering a state.
    if (!ActionChars->isEnabled()) return;
    ActionChars->setEnabled(false);
    struct TOn
    {
        QAction* A;
        ~TOn() { A->setEnabled(true); }
    } on{ActionChars};
    DoHandleGraphics(show, print, quiet, printRect, printCanvas);
}

void TFormDevavuMainCVCustom::DoHandleGraphics(bool show, bool print, bool quiet, const QRect& printRect,
                                               QPainter* printCanvas)
{
    TCustomSCM3ControlValves* doc = GetMySCM();
    TCustomMCM3ControlValves* m = Main();
    if (!doc || !m) return;
    TCalcMessageContainer* messages = doc->GetCalcMessages();
    // Finds the first message attached to the Optimization item. Its text is the reason why no
    // characteristic is possible and is shown as the error further down; an empty string means
    // that no reason is known yet.
    const auto optimizationMessage = [&] {
        if (!messages) return QString();
        for (int i = 0; i < messages->MessageCount(); ++i)
            if (messages->MessageItem(i)->CalcItem() == m->Optimization)
                return messages->MessageItem(i)->CalcMessage();
        return QString();
    };
    // Checked again only while no reason is recorded.
    if (!m->CharIsPossible() && optimizationMessage().isEmpty()) m->CheckIfCharIsPossible();
    // 1. The points must give one characteristic.
    if (!m->Optimization->GetChecked()) {
        // If a characteristic is possible, Optimization is switched on without asking, also in
        // quiet mode. Otherwise the user decides; a quiet call changes nothing and ends at the
        // final test.
        if (m->CharIsPossible()) {
            m->Optimization->SetChecked(true);
        } else if (!quiet) {
            const int answer = KelMessageDlg(
                Translate("Mit ueberschriebenen Ventilfaktoren oder Stoffwerten ist eine Kennlinienberechnung nicht "
                          "moeglich.") +
                    QStringLiteral("\n\n") + Translate(cCorrect),
                mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}), 0);
            // Cancel and a closed box end the action. No continues with the values as they are and
            // leaves the decision to the later test of CharIsPossible.
            if (answer == mrCancel || answer == mrNone) return;
            if (answer == mrYes) m->Optimization->SetChecked(true);
        }
    }
    if (!m->CharIsPossible() && !quiet) {
        const Extended valid = m->NoOfValidOps->GetValue();
        const bool use2 = m->Use2ndOp->GetChecked();
        const bool use3 = m->Use3rdOp->GetChecked();
        if (use2 || use3 || (!IsNA(valid) && valid > 1)) {
            const Extended q1 = m->Qm->GetValue(), q2 = m->QmAp2->GetValue(), q3 = m->QmAp3->GetValue();
            // The order is wrong if the third point is used without the second, or if a later
            // point has the larger flow. With two valid points, Qm 100 and QmAp2 120, the last
            // condition holds and sorting is offered. Missing flows are left out of the
            // comparison.
            const bool wrong = (use3 && !use2) ||
                               (!IsNA(valid) && valid > 2 && !IsNA(q2) && !IsNA(q3) && q2 < q3) ||
                               (!IsNA(valid) && valid > 1 && !IsNA(q1) && !IsNA(q2) && q1 < q2);
            if (wrong) {
                const int answer =
                    KelMessageDlg(Translate("Fuer eine Kennlinienberechnung muss Q,max > Q,norm > Q,min gelten.") +
                                      QStringLiteral("\n\n") + Translate(cCorrect),
                                  mtConfirmation, MsgButtons({mbYes, mbNo, mbCancel}), 0);
                if (answer == mrCancel || answer == mrNone) return;
                if (answer == mrYes) CVDocumentOperations().SortOps(*doc);
            }
        }
    }
    // Asked again because switching on Optimization or sorting the points may have changed the
    // answer.
    if (!m->CharIsPossible()) {
        if (!quiet) KelMessageDlg(optimizationMessage(), mtError, MsgButtons({mbOK}), 0);
        return;
    }

    // 5. Drawn unseen unless shown.
    TBusyCursorGuard busy;
    ICVCurveWindow* curves = FCurveWindow.get();
    const bool wasVisible = curves && curves->IsVisible();
    // The order counts: the real placement is saved first, then saving is blocked, and only then
    // the window moves away. Otherwise the position off screen could be stored as the user's own.
    if (curves && !show) {
        curves->SavePlacement();
        curves->SetSavePlacement(false);
        curves->MoveOffScreen();
    }
    struct TBack
    {
        ICVCurveWindow* C;
        bool Show, Was;
        ~TBack()
        {
            // Runs on each return below, and after an exception. A window that was to be shown
            // keeps its place; a window drawn unseen gets its former visibility and its saved
            // placement back.
            if (!C || Show) return;
            C->SetSavePlacement(true);
            C->SetVisible(Was);
            C->LoadPlacement();
        }
    } back{curves, show, wasVisible};

    ICVCharacteristics* held = Characteristics();
    // Characteristics that are still up to date are only selected, shown or printed, without a new
    // calculation.
    if (held && CalculationList().GetCharIsCalculated()) {
        if (curves) {
            if (show && curves->IsMinimized()) curves->Restore();
            curves->Select(*held, false, false);
            if (show) curves->ShowAtStoredPosition();
            if (print && printCanvas) curves->Print(*printCanvas, printRect);
        }
        return;
    }
    // 7a. A valve too small is computed only on request.
    if (!quiet && Avail(m->kvs) && Avail(m->kv) && m->kvs->GetValue() < m->kv->GetValue()) {
        const QString text =
            MxFormat(Translate("Das Ventil ist zu klein gewaehlt: %s (%s) < %s (%s)"),
                     {m->kvs->GetShortCaption(), m->kvs->GetDisplayText(), m->kv->GetShortCaption(),
                      m->kv->GetDisplayText()}) +
            u'\n' + Translate("Moechten Sie die Kennlinien dennoch berechnen?");
        if (KelMessageDlg(text, mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes) return;
    }
    std::unique_ptr<ICVCharacteristics> made;
    bool overwrite = false;
    if (held) {
        int choice = FChartChoice;
        const QString text = MxFormat(Translate("Die Daten der Kennlinie %s sind nicht mehr aktuell."), {held->Name()}) +
                             QStringLiteral("\n\n") + Translate("Sie koennen entweder");
        const QString choices = Translate("die Grafik mit den neuen Werten ueberschreiben") + u'\n' +
                                Translate("eine neue Grafik erstellen");
        // The last choice is preselected and is stored only after OK. Index 1 makes a new chart;
        // other values are taken as 0, which overwrites the present one.
        const int answer = KelMessageDlg(text, mtConfirmation, MsgButtons({mbOK, mbCancel}), 0, choice, QString(),
                                         choices);
        if (answer != mrOk) return;
        FChartChoice = choice == 1 ? 1 : 0;
        if (FChartChoice == 0) {
            overwrite = true;
        } else {
            // Taken before CopySCM, so that a failure here does not leave a copied calculation
            // behind.
            made = TakeCharacteristics();
            if (!made) return;
            CopySCM();
        }
    } else {
        made = TakeCharacteristics();
        if (!made) return;
    }
    // For a new chart, made stays the owner and chars only refers to its object. Passing the
    // ownership on later does not move the object, so the reference remains valid.
    ICVCharacteristics& chars = overwrite ? *held : *made;
    if (!quiet) CVDocumentOperations().CheckAGA8insteadOfGERG(*doc);

    // 7e. The flow range first, under the progress window.
    IUiService& ui = UiService();
    ui.ProgressShow(doc->GetIdentifier() + QStringLiteral(" - ") + Translate("Kennlinien"), 1000);
    bool cancelled = false;
    try {
        CVDocumentOperations().CalculateQMax(*doc);
        cancelled = !ui.ProgressStep(25);
        CVDocumentOperations().CalculateQmin(*doc);
        // ProgressStep stands first so that the bar advances in any case; the second operand keeps
        // a cancellation from the first step from being lost.
        cancelled = !ui.ProgressStep(50) || cancelled;
        if (!cancelled && chars.Init(*doc)) {
            const bool ruler = curves && curves->Ruler();
            const bool vdma = curves && curves->VDMA89Curves();
            const bool table = curves && curves->Table();
            if (curves) {
                // Ruler, VDMA89 curves and table are off while the curves are computed and get
                // their former states back afterwards.
                curves->SetRuler(false);
                curves->SetVDMA89Curves(false);
                curves->SetTable(false);
            }
            chars.CalculateCurves(windowTitle(), quiet);
            ui.ProgressHide();
            if (curves) {
                curves->SetRuler(ruler);
                curves->SetVDMA89Curves(vdma);
                curves->SetTable(table);
            }
        } else {
            ui.ProgressHide();
        }
    } catch (...) {
        ui.ProgressHide();
        throw;
    }
    // Newly made characteristics that were not completed are destroyed with made on this return,
    // and the calculation list is left untouched.
    if (!chars.Calculated()) return;
    try {
        if (curves) curves->Select(chars, !overwrite, overwrite);
        if (made) CalculationList().SetCharacteristics(std::move(made));
        // Marks the characteristics as current, which lets the next call take the short way
        // without computing.
        SetCharIsCalculated(true);
        if (curves && show) {
            if (curves->IsMinimized()) curves->Restore();
            curves->ShowAtStoredPosition();
        }
        if (curves && print && printCanvas) curves->Print(*printCanvas, printRect);
    } catch (...) {
        // The window forgets characteristics it cannot show.
        CalculationList().SetCharacteristics(nullptr);
        throw;
    }
}
