#pragma once

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/CalcModule.h"

#include <QStringList>
#include <functional>

// The pipe dimensions of a pipe given by pipe class, nominal size and pressure class, read from the pipe
// classes of the material database; or the outer diameter and wall thickness, or the inner diameter alone,
// as the user enters them. Keeps the pick lists of the sizes and pressure classes that the chosen pipe
// class holds and answers the size searches of the pipe-size suggestion.
class TCMNormPipeThickness : public TCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCMNormPipeThickness(TObject* owner = nullptr);
    ~TCMNormPipeThickness() override;

    void Calculate() override;
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;

    // Fills the pipe-class list; shows the box and raises again when the database is not loaded.
    void InitSwitches();
    void FillDNValueList();
    void FillPNValueList();
    // The pressure classes of the current pipe class's standard; the flag has no effect.
    void FilterPN(bool checkP1);
    bool LocateDN();
    bool LocatePN();
    bool GetHasPNValues() const;

    // Index, in the size list of the current pipe class, of the first size that suffices for DNV: the
    // outer diameter holds DNV and two walls (an unknown wall counts as 4 mm); the size of that name; the
    // inner diameter holds DNV. -1 when none.
    int FirstDNIndex1(Extended diameter, Extended thickness);
    int FirstDNIndex2(const QString& dnName, Extended diameter);
    int FirstDNIndex3(Extended diameter);

    int GetFirstPNIndex() const { return FFirstPNIndex; }
    int GetFirstDNIndex() const { return FFirstDNIndex; }
    const QStringList& DNList() const { return FDNList; }
    const QStringList& PNList() const { return FPNList; }

    // Null until the constructor made them: the items made first already send their events.
    TCalcListSwitch* EnterDi = nullptr;
    TDataListSwitch* PipeClass = nullptr;
    TDataListSwitch* DN = nullptr;
    TDataListSwitch* PN = nullptr;
    TCalcSwitch* CheckP1 = nullptr;
    TModifyParameter* DaP = nullptr;
    TModifyParameter* tP = nullptr;
    TInOutParameter* DiP = nullptr;
    TInputParameter* P1 = nullptr;
    TInputParameter* DNV = nullptr;

private:
    void Run();
    bool LocatePipeClass();
    int SearchDN(const std::function<bool()>& hit);

    QStringList FDNList;
    QStringList FPNList;
    QString FLastDN;
    QString FLastPipeClass;
    int FFirstPNIndex = -1;
    int FFirstDNIndex = -1;
};

// The texts of the ways of entry, in value order.
extern const char* const cEnterDiTexts[3];
