#pragma once

#include "dbdialogs/valvedb/DControlValves.h"
#include "dbdialogs/valvedb/FControlValveDataBase.h"

// The maker's valve selection: the valves narrowed by the limits of its two constructions at the
// calculation's operating points, by one trim type and by a minimum pressure class. The maker is always the
// same, so its list is hidden.
class TFormControlValveDataBaseTez : public TFormControlValveDataBase
{
    Q_OBJECT
public:
    explicit TFormControlValveDataBaseTez(QWidget* owner = nullptr);

    void SetShowEnhancedInfo(bool value) override;
    void SetSeriesFilter() override;
    void ModifyBaseFilter(QString& filter, QString& altFilter) override;
    void SetKvsIsFiltered(bool value) override;
    // Whether the construction (0 segmented ball, 1 segmented seat) is beyond its limits at the calculation's
    // used operating points.
    bool OutOfRange(int construction) const;
    void SetTezTypeisFiltered(bool value);
    void SetPNisFiltered(bool value);
    bool TezTypeIsFiltered() const { return fTezTypeIsFiltered; }
    bool PNisFiltered() const { return fPNisFiltered; }

    QCheckBox* TezTypeBox() const { return FTezTypeBox; }
    QComboBox* TezTypeList() const { return FTezTypeList; }
    QCheckBox* PNBox() const { return FPNBox; }
    QComboBox* PNList() const { return FPNList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool fTezTypeIsFiltered = false;
    bool fPNisFiltered = false;
    bool fShownOnce = false;
    QCheckBox* FTezTypeBox = nullptr;
    QComboBox* FTezTypeList = nullptr;
    QCheckBox* FPNBox = nullptr;
    QComboBox* FPNList = nullptr;
};

// "Ventilauswahl" of the edition's window, on the maker's form.
class TDControlValvesTez : public TDControlValves
{
    Q_OBJECT
public:
    explicit TDControlValvesTez(QObject* owner = nullptr) : TDControlValves(owner) {}
    void GetCaption(QString& text) const override { text = QStringLiteral("Ventilauswahl"); }

protected:
    std::unique_ptr<TFormControlValveDataBase> MakeForm(QWidget* parent) override
    {
        return std::make_unique<TFormControlValveDataBaseTez>(parent);
    }
};
