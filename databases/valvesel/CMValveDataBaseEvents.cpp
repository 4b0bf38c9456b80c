// The valve selection's reactions to its items, to the valve-data flags and to a change of language.

#include "databases/material/DataModuleMaterial.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "databases/valvesel/CMValveDataBase.h"
#include "foundation/language/dmLanguage.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/UiService.h"

namespace {

TClientDataSet* PipeClasses()
{
    TDataModuleMaterial* m = DataModuleMaterial();
    return m ? &m->TableNamed(QStringLiteral("MATPipeClasses")) : nullptr;
}

} // namespace

void TCMValveDatabase::CalcEvent(tCalcEvent event, TCalcItem* item)
{
    if (!fWillSoonBeDestroyed && item) {
        if (event == ceFieldChange && item == kvs)
            KvsUnitChanged();
        else if (event == ceValueFieldChange)
            ReactToInput(item);
    }
    TCalcModule::CalcEvent(event, item);
}

void TCMValveDatabase::RebuildFittingValveText()
{
    tValveDescription* d = VD();
    if (!d) return;
    FilterCVBase(false, true);
    if (ValveFromDatabase->GetChecked())
        OnlyFittingValves->SetText(d->BuildValveName(!AnsiByPipeClass(), kvs->GetCalcUnitNo() == 0));
}

void TCMValveDatabase::KvsUnitChanged()
{
    TDataModuleVDB* db = DataModuleVDB();
    if (!db || fClearAllValveSpecificValues) return;
    const bool cvUnit = kvs->GetCalcUnitNo() != 0;
    if (cvUnit != db->UseKv()) return;
    db->SetUseKv(!cvUnit);
    tValveDescription* d = VD();
    if (d && VSeries->GetInputState() == isDataBase && d->KvOrCvId() == 3) RebuildFittingValveText();
}

void TCMValveDatabase::PipeClassChanged()
{
    TDataModuleVDB* db = DataModuleVDB();
    // Whether the class is ANSI comes from its record, not from where it sorts.
    const bool located = LocateCurrentPipeClass();
    const bool ansi = located && PipeClasses()->FieldByName(QStringLiteral("StandardId"))->AsInteger() == 2;
    if (db && ansi == db->UseDIN()) {
        db->SetUseDIN(!ansi);
        tValveDescription* d = VD();
        if (d && VSeries->GetInputState() == isDataBase && d->StandardId() == 3) {
            const int key = fPipeClassKey;
            fPipeClassKey = ansi ? 2 : 1;
            RebuildFittingValveText();
            fPipeClassKey = key;
        }
    }
    if (located)
        SetPipeClassKey(PipeClasses()->FieldByName(QStringLiteral("StandardId"))->AsInteger());
    else
        PipeClass->IsNotLongerCalculated();
}

int TCMValveDatabase::ValveTypeIdOfOwnType() const
{
    TDataModuleVDB* db = DataModuleVDB();
    if (!db) return 0;
    const QString name = db->TranslatedValveType(ValveType->GetText());
    if (!db->COVVTypeName().Locate(QStringLiteral("VTypeName"), TFieldValue(name), loCaseInsensitive)) return 0;
    const int id = db->COVVTypeName().FieldByName(QStringLiteral("ValveTypeId"))->AsInteger();
    return db->COVValveType().Locate(QStringLiteral("ValveTypeID"), TFieldValue(id)) ? id : 0;
}

void TCMValveDatabase::ValveTypeChanged()
{
    try {
        if (const int id = ValveTypeIdOfOwnType()) {
            if (!ValveType->GetModified()) ValveType->IsLookedUpAgain();
            SetValveTypeKey(id);
            return;
        }
    } catch (const std::exception&) {
    }
    ValveType->IsNotLongerCalculated();
}

void TCMValveDatabase::ReactToInput(TCalcItem* item)
{
    if (item == PipeClass) {
        PipeClassChanged();
    } else if (item == DNV || item == DNV1) {
        if (!ValveCanBeModified->GetChecked()) {
            const Extended inlet = DNV1->GetDisplayValue();
            if (IsNA(inlet) || Equal(DNV1->GetValue(), DNV->GetValue(), 3)) LineValveSize->SetChecked(true);
        }
        LineValveSize->SetInputState(isDataBase);
    } else if (item == ValveType) {
        ValveTypeChanged();
    } else if (item == ValveFromVa4Database) {
        if (ValveFromVa4Database->GetChecked())
            SetValvesKey(-2);
        else
            GetValveFromCVBase(true);
    } else if (item == ValveFromDatabase || item == ValveCanBeModified) {
        if (!GetTranslating()) ValveDataFlagsChanged(item);
    } else if (item == xtFunc || item == fdFunc || item == fl2Func || item == KcFunc || item == SigmaMrFunc ||
               item == zyFunc) {
        auto* s = static_cast<TCalcSwitch*>(item);
        if (s->GetChecked()) s->SetEnabled(true);
    } else if (item == VManufacturer) {
        GetVManufacturerFromCVManufacturer();
    } else if (item == VSeries) {
        GetVSeriesFromCVSeries();
    } else if (item == AllValves) {
        GetValveFromCVBase(true);
    } else if (item == OnlyFittingValves) {
        SelectValve();
    } else if (item == kv) {
        if (IsNA(kvs->GetValue())) FilterValveDat7();
    } else if (item == kvs || item == Suggestedkvs || item == GlobeType || item == BallValveType ||
               item == ButterflyType || item == RotaryType || item == InwardFlow) {
        FilterValveDat7();
    } else if (item == ListDN) {
        GetDNFromTable();
    } else if (item == ListDN1) {
        GetDN1FromTable();
    } else if (item == ListPN) {
        GetPNFromTable();
    }
}

void TCMValveDatabase::ValveDataFlagsChanged(TCalcItem* Changed)
{
    const bool fromDB = ValveFromDatabase->GetChecked();
    ValveFromDatabase->SetEnabled(fromDB);
    ValveCanBeModified->SetUtilized(fromDB);
    const bool mayModify = ValveCanBeModified->GetChecked();
    const bool m = !fromDB || mayModify;
    for (TCalcItem* i : ValveDataItems()) {
        i->SetCanBeModified(m);
        if (!mayModify) i->SetModified(false);
    }
    tValveDescription* d = VD();
    const bool force = d && d->ForceVDMA89();
    for (TCalcItem* i : std::initializer_list<TCalcItem*>{NoiseNormGas, NoiseNormLiquid}) {
        i->SetCanBeModified(!force || m);
        if (!mayModify && force) i->SetModified(false);
    }
    CheckTrimTypeCanBeModified();
    if (!fromDB) {
        if (Changed == ValveFromDatabase) ValveCanBeModified->SetChecked(false);
        ResetChecks(false);
        ValveFromVa4Database->SetChecked(false);
        OnlyFittingValves->SetText(QString());
        return;
    }
    FilterValveDat7();
    if (Changed == ValveCanBeModified && !ValveCanBeModified->GetChecked()) {
        ValveFromVa4Database->SetChecked(false);
        GetValveValuesFromTables();
    }
}

void TCMValveDatabase::DoAfterTranslate()
{
    try {
        tValveDescription* d = VD();
        const bool fromDB = ValveFromDatabase->GetChecked();
        const QString manufacturer = VManufacturer->GetText();
        const QString series = VSeries->GetText();
        const QString fitting = OnlyFittingValves->GetText();
        const QString type = ValveType->GetText();
        const QString built =
            fromDB && d ? d->BuildValveName(!AnsiByPipeClass(), kvs->GetCalcUnitNo() == 0) : QString();

        TCalcModule::DoAfterTranslate();
        TDataModuleVDB* db = DataModuleVDB();
        if (db) {
            TDataModuleLanguages* lang = DataModuleLanguages();
            const int active = lang ? lang->ActiveLanguageNo() + 2 : db->LanguageNo();
            db->SetLanguageNo(active, lang ? lang->DataBaseLanguageNo() : active);
        }
        InitSwitches();

        if (fromDB && d && d->ValveFound()) {
            const QString name = Delete2Blanks(built);
            const bool stored =
                ValveFromVa4Database->GetChecked() && IndexOfNoCase(AllValves->GetValueList(), name) < 0;
            if (!stored && IndexOfNoCase(AllValves->GetTranslatedValueList(), name) < 0) {
                ValveFromDatabase->SetChecked(false);
                VSeries->SetText(QString());
                VManufacturer->SetText(QString());
                if (!ValveType->GetModified()) ValveType->SetText(QString());
            }
        }
        // A text that reads as before is not written again: another language is no input of the user's, and the
        // fields keep the state they had (a fresh calculation stays fresh).
        const auto keep = [](TCalcItem* item, const QString& text) {
            if (item->GetText() != text) item->SetText(text);
        };
        const QString translatedType = db ? db->TranslatedValveType(type) : type;
        if (ValveType->GetText() != translatedType) {
            ValveType->SetSwitchStatus(ValveType->IndexOfText(translatedType));
            ValveType->SetText(translatedType);
        }
        if (fromDB) {
            ValveFromDatabase->SetChecked(true);
            keep(VManufacturer, manufacturer);
            keep(VSeries, series);
            keep(AllValves, built);
            if (ValveFromVa4Database->GetChecked() && d) d->SetValveFound(true);
        } else {
            keep(VManufacturer, manufacturer);
            keep(VSeries, series);
            keep(OnlyFittingValves, fitting);
        }
        RefreshDescriptionComments();
    } catch (const std::exception& e) {
        KelMessageDlg(QStringLiteral("Internal Error in TCMValveDatabase.DoAfterTranslate. ") +
                          QString::fromUtf8(e.what()),
                      mtWarning, MsgButtons({mbOK}), 0);
    }
}
