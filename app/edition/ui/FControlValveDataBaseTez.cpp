/*
 * Narrows the valve selection by trim type, by pressure class and by the limits at the document's
 * operating points. A click on a box or a choice in a list ends in a setter that updates the flag
 * and then calls GetSuitableSeries and SetBaseFilter. ModifyBaseFilter hands the flags and list
 * choices to the dialog rules, so a flag must hold its new value before the refresh starts.
 */
#include "app/edition/ui/FControlValveDataBaseTez.h"

#include "app/edition/TezDialogRules.h"
#include "app/edition/TezTexts.h"
#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>

TFormControlValveDataBaseTez::TFormControlValveDataBaseTez(QWidget* owner) : TFormControlValveDataBase(owner)
{
    setObjectName(QStringLiteral("FormControlValveDataBaseTez"));
    for (QWidget* w : std::initializer_list<QWidget*>{ValveTypeBox(), ValveTypeList(), StandardBox(), StandardList(),
                                                      EmptySeriesBox(), ButtonInformation(), ButtonHomepage()})
        w->hide();
    // The cast is unchecked: the base form must have given the options group a grid layout before
    // this runs.
    auto* grid = static_cast<QGridLayout*>(OptionsGroup()->layout());
    FTezTypeBox = new QCheckBox(Translate(QStringLiteral("Nur diesen Ventiltyp anzeigen:")), OptionsGroup());
    FTezTypeBox->setObjectName(QStringLiteral("CheckBoxTezType"));
    FTezTypeList = new QComboBox(OptionsGroup());
    FTezTypeList->setObjectName(QStringLiteral("ComboTezType"));
    FTezTypeList->addItems(TranslatedTezTexts(TezTrimTypeTexts()));
    FPNBox = new QCheckBox(Translate(QStringLiteral("Minimale Nenndruckstufe:")), OptionsGroup());
    FPNBox->setObjectName(QStringLiteral("CheckBoxPN"));
    FPNList = new QComboBox(OptionsGroup());
    FPNList->setObjectName(QStringLiteral("ComboPN"));
    FPNList->addItems(TezPressureClassTexts());
    grid->addWidget(FTezTypeBox, 5, 0);
    grid->addWidget(FTezTypeList, 5, 1);
    grid->addWidget(FPNBox, 6, 0);
    grid->addWidget(FPNList, 6, 1);
    // Row 5 now holds controls and must not stretch; the empty row 7 below them takes the spare
    // height instead.
    grid->setRowStretch(5, 0);
    grid->setRowStretch(7, 1);
    // clicked comes from the user only, not from setChecked, so the setters can tick their boxes
    // without being called again.
    connect(FTezTypeBox, &QCheckBox::clicked, this, &TFormControlValveDataBaseTez::SetTezTypeisFiltered);
    connect(FPNBox, &QCheckBox::clicked, this, &TFormControlValveDataBaseTez::SetPNisFiltered);
    // Choosing an entry while its filter is off turns the filter on, and the setter refreshes.
    // With the filter already on, the setter would return early on the equal value, so the refresh
    // is done here.
    const auto chosen = [this](bool filtered, void (TFormControlValveDataBaseTez::*set)(bool)) {
        if (!filtered) {
            (this->*set)(true);
            return;
        }
        GetSuitableSeries();
        SetBaseFilter();
    };
    connect(FTezTypeList, &QComboBox::activated, this,
            [this, chosen] { chosen(fTezTypeIsFiltered, &TFormControlValveDataBaseTez::SetTezTypeisFiltered); });
    connect(FPNList, &QComboBox::activated, this,
            [this, chosen] { chosen(fPNisFiltered, &TFormControlValveDataBaseTez::SetPNisFiltered); });
}

bool TFormControlValveDataBaseTez::OutOfRange(int construction) const
{
    const TCustomSCM3ControlValves* doc = CVDocument();
    // Without a document nothing counts as out of range. The operating data are read anew at each
    // call.
    return doc && TezOutOfRange(TezOperatingData(*doc), construction);
}

void TFormControlValveDataBaseTez::SetShowEnhancedInfo(bool value)
{
    TFormControlValveDataBase::SetShowEnhancedInfo(value);
}

void TFormControlValveDataBaseTez::SetSeriesFilter()
{
    if (!FilteringAllowed()) return;
    ApplySeriesFilter(TezSeriesFilter(OutOfRange(1)));
}

void TFormControlValveDataBaseTez::ModifyBaseFilter(QString& filter, QString& altFilter)
{
    TDataModuleVDB* vdb = DataModuleVDB();
    if (!vdb) return;
    TTezValveFilter choice;
    choice.OutOfRangeBall = OutOfRange(0);
    choice.TypeFiltered = fTezTypeIsFiltered;
    // The trim type goes by index, which is the same in each language: "Slot shape (linear)" is 2.
    // The pressure class goes by its text, which the list shows untranslated.
    choice.TypeIndex = FTezTypeList->currentIndex();
    choice.PNFiltered = fPNisFiltered;
    choice.PNText = FPNList->currentText();
    TezModifyBaseFilter(filter, altFilter, choice, vdb->PressureClassField());
}

void TFormControlValveDataBaseTez::SetKvsIsFiltered(bool value)
{
    if (value == fKvsIsFiltered) return;
    KvsBox()->setChecked(value);
    fKvsIsFiltered = value;
    DNBox()->setEnabled(value);
    GetSuitableSeries();
    SetBaseFilter();
}

void TFormControlValveDataBaseTez::SetTezTypeisFiltered(bool value)
{
    if (value == fTezTypeIsFiltered) return;
    // Keeps the box in step when the call comes from the list or from other code; after a click it
    // is already so.
    FTezTypeBox->setChecked(value);
    fTezTypeIsFiltered = value;
    GetSuitableSeries();
    SetBaseFilter();
}

void TFormControlValveDataBaseTez::SetPNisFiltered(bool value)
{
    if (value == fPNisFiltered) return;
    FPNBox->setChecked(value);
    fPNisFiltered = value;
    GetSuitableSeries();
    SetBaseFilter();
}

void TFormControlValveDataBaseTez::showEvent(QShowEvent* event)
{
    TFormControlValveDataBase::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and must not repeat the message. The series filter is set after the message
    // whether or not the seat is out of range.
    if (fShownOnce || event->spontaneous()) return;
    fShownOnce = true;
    if (OutOfRange(1))
        KelMessageDlg(Translate(QStringLiteral("There are no control valves in the database that meet the process "
                                               "requirements.")) +
                          QStringLiteral("\r\n\r\n") + Translate(QStringLiteral("Please contact Pelmora")),
                      mtInformation, MsgButtons({mbOK}), 0);
    SetSeriesFilter();
}
