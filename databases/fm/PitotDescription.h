#pragma once

#include "foundation/numbers/MathUtil.h"
#include "calc/items/ZetaDescription.h"

#include <QString>
#include <memory>
#include <vector>

// A resistance coefficient of a flow probe at one inner diameter.
class tPitotZetaListItem
{
public:
    Extended Di = 0;
    Extended Zeta = 0;
};

// One flow probe for a calculation, with its coefficients over the inner diameter; travels with the
// document. As a zeta description it has no fittings: no list text, no sum.
class tPitotDescription : public IZetaDescription
{
    MX_DECLARE_CLASS()
public:
    tPitotDescription();
    ~tPitotDescription() override;
    tPitotDescription(const tPitotDescription&) = delete;
    tPitotDescription& operator=(const tPitotDescription&) = delete;

    const std::vector<std::unique_ptr<tPitotZetaListItem>>& ZetaList() const { return fZetaList; }
    tPitotZetaListItem& AddZetaListItem(Extended Di, Extended Zeta);
    void ClearAndFree() override;
    // Copies another pitot description, list included; any other source raises "Cannot assign".
    void Assign(const TObject& Source);

    Extended GetZetaSum() const override { return NA; }
    bool GetHasZetaList() const override { return false; }
    void DoTranslate() override {}
    QString GetAsString() const override { return QString(); }
    void SaveToTag(TMxFile& File, TLumBinaryTag* Tag) override;
    void LoadFromTag(TMxFile& File, TLumBinaryTag* Tag) override;

    // The probe's values, under their published names.
    Extended pMax = NA, UnCAn = NA, DiMin = NA, DiMax = NA, DiOS = NA, pMin = NA, BsAn = NA;
    bool Vapour = false, Liquid = false, Gas = false;
    int OffSupport = 2; // 0 off, 1 on, 2 undetermined
    bool FMFound = false;
    QString Manufacturer, Series;
    int SeriesID = -1, ManufacturerID = -1;
    QString Info, InfoE;
    int EpsilonCalculationAn = 0;
    Extended MinReynoldsNoAn = NA, ProbeSizeAn = NA, A0dpMax = NA, A1dpMax = NA, A2dpMax = NA, A3dpMax = NA;
    bool DpMaxMatDependent = false;

private:
    std::vector<std::unique_ptr<tPitotZetaListItem>> fZetaList;
};
