#pragma once

// The control-valve calculation document: the main module, and for each of the four operating points (1, 2,
// 3 and the free point X) one module of every engine a point needs with its calc source and the connectors
// to the main module; beside them the modules that exist once (valve database, inlet pipe, characteristic,
// flow conversion, suggested pipe size, outlet-pressure resistors of points 2, 3 and X).

#include "controlvalve/MCM3ControlValves.h"
#include "cvlists/IResistorListOwner.h"
#include "foundation/process/TypUtils.h"
#include "physics/ControlValveDocument.h"

#include <array>
#include <functional>

class TCMControlValves;
class TCMResistor;
class TCMSubstances;
class tCMIEC2003;
class TCMIsa89;
class TCMVDMA89;
class TCMVDMA79;
class TCMWaterInjection;
class TCMMixedDensity;
class TCMSuggestDN;
class TCMValveDatabase;
class TCMCharacteristics;
class TCCMNormPipeThickness;
class TCalcConnector;
class TCalcSource;

// Index of every per-point array: 1, 2, 3 the operating points, 4 the free point X; 0 stays empty.
using teNoPs = Byte;
// Number of operating points in use, 0 while none is set.
using teNoOs = Byte;
template <class T> using TPerPoint = std::array<T*, 5>;

class tAResistor;

// The document's names that differ from the main module's only in letter case: document name, main-module
// member, item type.
#define CV_DOCUMENT_SPELLINGS(X)                                                                             \
    X(SigmaId, SigmaID, TOutputParameter)                                                                    \
    X(SigmaIdAp2, SigmaIDAp2, TOutputParameter)                                                              \
    X(SigmaIdAp3, SigmaIDAp3, TOutputParameter)                                                              \
    X(SigmaIdApX, SigmaIDApX, TOutputParameter)                                                              \
    X(SigmaMr, SigmaMR, TOutputParameter)                                                                    \
    X(SigmaMrAp2, SigmaMRAp2, TOutputParameter)                                                              \
    X(SigmaMrAp3, SigmaMRAp3, TOutputParameter)                                                              \
    X(SigmaMrApX, SigmaMRApX, TOutputParameter)                                                              \
    X(SigmaCh, SigmaCH, TOutputParameter)                                                                    \
    X(SigmaChAp2, SigmaCHAp2, TOutputParameter)                                                              \
    X(SigmaChAp3, SigmaCHAp3, TOutputParameter)                                                              \
    X(SigmaChApX, SigmaCHApX, TOutputParameter)                                                              \
    X(tp1, tP1, TModifyParameter)                                                                            \
    X(kvkvs, KvKvs, TOutputParameter)                                                                        \
    X(MaxU1, Maxu1, TOverruleParameter)                                                                      \
    X(p2Res, p2res, TModifyParameter)                                                                        \
    X(cfcAp2, cfcAP2, TOutputParameter)                                                                      \
    X(cfcAp3, cfcAP3, TOutputParameter)                                                                      \
    X(cfcApX, cfcAPX, TOutputParameter)                                                                      \
    X(DQDH, dqdh, TOutputParameter)                                                                          \
    X(QQ100, qq100, TOutputParameter)                                                                        \
    X(qmax, QMax, TOutputParameter)                                                                          \
    X(Qmin, QMin, TOutputParameter)

#define CV_FORWARD_MAIN(DocName, Member, Type) CV_FORWARD_VIA(GetMCMControlValves, DocName, Member, Type)

class TCustomSCM3ControlValves : public TCustomSCM3SubstancesMaterialPipe3Flow,
                                 public IControlValveDocument,
                                 public IResistorListOwner,
                                 public IMxPublished
{
    MX_DECLARE_CLASS()
public:
    // The document's own flag "UseStoredValveData", which the valve database reads by name; no calc item.
    const TPropTable& PublishedProperties() const override;
    explicit TCustomSCM3ControlValves(TObject* owner = nullptr);
    // A descendant document's own main module, made where the control-valve one would be (a virtual call
    // from the constructor would not reach the descendant).
    using TMainModuleFactory = std::function<std::unique_ptr<TCustomMCM3ControlValves>(TObject* owner)>;
    TCustomSCM3ControlValves(TObject* owner, const TMainModuleFactory& makeMain);
    ~TCustomSCM3ControlValves() override;

    void SetActive(bool value) override;
    bool DefersInFullClose() const override { return true; }
    // A full close calculates the pipe modules after the main module, and with them the rows of their entry
    // mode: the main module's view of the pipes against the valve is applied again after them.
    void ReAnimate() override;
    // The framework's copy, then a reset of the copy's sizing modules.
    void Clone(TCalcComponent* owner, TAncestorCalcModule*& destination, TCalcMessageContainer* container,
               std::unique_ptr<TAncestorCalcModule>* made = nullptr) override;
    void AfterClone() override;
    void Storno() override;
    void Init() override;
    void SetNoOfOps(Byte n) override;
    void SetOpXEnabled(bool b) override;
    // Gives the nine modules of a point the container, or none (their messages go).
    virtual void SetCMContainer(teNoPs point, TCalcMessageContainer* container);
    // The lists every noise family's point-1 connector shares; the two-phase document uses it too.
    virtual void InitSoundConnector(TCalcConnector& connector);

    // The control-valve modules of points 1 to 3 forget their computed state and calculate again.
    void Reset();
    void RemoveMessagesPipes() {}
    void RemoveMessagesOfAdditionalCalculations();
    void RemoveMessagesDownStream();
    // Without the flow data of point 1 the resistor and noise modules have nothing to say. The main module
    // drops their messages when it calculates; in a full close they may calculate after it, so the end of every
    // calculation drops them too.
    void DropMessagesOfIdleAdditionalCalculations();
    void DoAfterLastCalculate() override;

    bool GetShowDP1DH() const;
    bool GetShowDP2DH() const;
    bool GetShowDdPDH() const;
    bool GetControlDP() const;
    bool GetCalcSubstances2() const;
    void SetCalcSubstances2(bool value);

    // IControlValveDocument: the main module is one phase of a two-phase calculation.
    bool GetIsPhaseMCM() const override;
    void SetIsPhaseMCM(bool value);
    // A phase of a two-phase document takes its pipes' diameters and walls from the document: its own pipe
    // lookups would make them targets, and what the document pumps would land in the lookup, not in the part.
    void DetachPipes();

    bool GetUseStoredValveData() const { return fUseStoredValveData; }
    void SetUseStoredValveData(bool value) { fUseStoredValveData = value; }

    TCustomMCM3ControlValves* GetMCMControlValves() const { return fMCMControlValves1; }

    // ---- reading, and the main module's back-calculations
    // Earlier versions' documents brought up to date; a "p1" document has its inlet pressure calculated.
    void DoBeforeRead() override;
    void Loaded() override;
    void DoIfVersionDiffers(std::int32_t stored, std::int32_t current, const QString& fileName) override;
    // The injection temperatures of points 2 and 3 are no items of the document: one the user typed that a read
    // would not start again from the outlet temperature goes into a tag of its own, which other readers pass by.
    void SaveToTag(TMxFile& file, TLumBinaryTag* calculationTag) override;
    void LoadFromTag(TMxFile& file, TLumBinaryTag* calculationTag) override;
    // Offers AGA8 instead of GERG-2004 for a natural gas that is gaseous at every point in use.
    void CheckAGA8insteadOfGERG();
    // With the undo history off.
    void DoP1Calculation();
    void DoNResCalculation();

    // The main module's items as the document's own: a getter and a setter per item (the setter only makes
    // the main module's member refer to another item), in the document's spelling where it differs.
#define CV_FORWARD_MAIN_I(Name, Kind, ...) CV_FORWARD_MAIN(Name, Name, Kind)
#define CV_FORWARD_MAIN_F(Name, Kind, VKind, V2, V3, VX, ...)                                                \
    CV_FORWARD_MAIN(Name, Name, Kind)                                                                        \
    CV_FORWARD_MAIN(V2, V2, VKind)                                                                           \
    CV_FORWARD_MAIN(V3, V3, VKind)                                                                           \
    CV_FORWARD_MAIN(VX, VX, VKind)
    CV_MAIN_POINT1_ITEMS(CV_FORWARD_MAIN_I, CV_FORWARD_MAIN_F)
    CV_MAIN_LATE_ITEMS(CV_FORWARD_MAIN_I, CV_FORWARD_MAIN_F)
#undef CV_FORWARD_MAIN_I
#undef CV_FORWARD_MAIN_F
    CV_DOCUMENT_SPELLINGS(CV_FORWARD_MAIN)
    CV_FORWARD_MAIN(Application, ApplicationOf, TCalcListSwitch)
    // The resistor stages of point 1, whichever point is edited.
    const std::vector<std::unique_ptr<tAResistor>>& GetResistorList() const override;
    // The display unit of the main module's item of that name (letter case ignored); 0 for no such parameter.
    int ParameterCalcUnitNo(const QString& name) const override;
    TCMValveDatabase* GetCMValveDataBase() const { return FCMValveDataBase; }
    int GetFirstPNIndex() const;
    int GetFirstPN1Index() const;
    int FirstDNIndex1(Extended d, Extended s) const;
    int FirstDNIndex2(const QString& dnName, Extended d) const;
    int FirstDNIndex3(Extended d) const;
    // The sizing module of a point (1 to 3, 4 the free point); none for any other index.
    TCMControlValves* GetCMControlValves(int point) const;
    TCMResistor* GetCMResistor(int point) const;
    TCMSubstances* GetCMSubstances2(int point) const;

    // Whole operating points: 2 or 3 cleared, point 1 copied into their empty fields, two points exchanged
    // (kind 0: 2 and 1, 1: 3 and 1, 2: 3 and 2), points 1 to 3 sorted by falling mass flow, and the free point
    // borrowed for the flow range and the curves.
    virtual void StornoOp2();
    virtual void StornoOp3();
    virtual void CopyOp2();
    virtual void CopyOp3();
    void MoveOps(int kind);
    void SortOps();
    void SetApxParametersUsed(bool used);
    // The installed characteristic at the free flow qmx, read without recalculating.
    void SetQmx(Extended q);
    Extended GetVdynXValue() const;
    Extended GetP1x() const;
    Extended GetP2x() const;
    Extended GetPrx() const;
    Extended GetPv1x() const;
    Extended Getpv2x() const;
    Extended GetphiRelx() const;
    Extended GetxFGx() const;
    Extended GetxFG1x() const;
    Extended GetxFG2Lx() const;
    Extended Gett1x() const;
    Extended Gett2x() const;
    // The main module's probe and flow range; the flow range holds FixedResistor on while it searches.
    void CalculateStrokePos(Extended qm, Extended& kv, Extended& h);
    void CalculateQMax(bool refreshOnEnd);
    void CalculateQmin(bool refreshOnEnd = false);
    bool GetCharIsPossible();
    Extended GetMinKv();
    bool GetxFGCanBeCalculated() const;
    bool GetxFG2LCanBeCalculated() const;

    // Per point, index 0 empty.
    TPerPoint<TCMControlValves> FCMControlValves{};
    TPerPoint<TCMResistor> FCMResistor{};
    TPerPoint<tCMIEC2003> FCMIEC2003{};
    TPerPoint<TCMIsa89> FCMISA89{};
    TPerPoint<TCMVDMA89> FCMVDMA89{};
    TPerPoint<TCMVDMA79> FCMVDMA79{};
    TPerPoint<TCMSubstances> FCMSubstances2{};
    TPerPoint<TCMWaterInjection> fCMWaterInjection{};
    TPerPoint<TCMMixedDensity> fCMMixedDensity{};
    TPerPoint<TCalcSource> FCalcSourceCMControlValves{}, FCalcSourceCMResistor{}, FCalcSourceCMSubstances2{},
        fCalcSourceCMVDMA79{}, fCalcSourceCMVDMA89{}, fCalcSourceCMISA89{}, fCalcSourceCMIEC2003{},
        fCalcSourceWaterInjection{}, fCalcSourceMixedDensity{};
    TPerPoint<TCalcConnector> fCalcConnectorWaterInjection{}, fCalcConnectorWaterInjectionFix{},
        fCalcConnectorMixedDensity{}, FCalcConnectorResistor{}, FCalcConnectorSubstances2{},
        FCalcConnectorCalcQm{}, FCalcConnectorCalcKv{}, FCalcConnectorCalcP2{}, FCalcConnectorCalcP1{},
        FCalcConnectorVDMA79{}, FCalcConnectorVDMA89{}, FCalcConnectorISA89{}, FCalcConnectorIEC2003{},
        FCalcConnectorMain{};
    TCalcConnector* fCCRho2v = nullptr;
    TCalcConnector* fCCRho2r = nullptr;
    TCalcConnector* fCCxMv = nullptr;
    TCMp2Resistor* FCMP2ResistorAp2 = nullptr;
    TCMp2Resistor* FCMP2ResistorAp3 = nullptr;
    TCMp2Resistor* FCMP2ResistorApX = nullptr;
    TCalcSource* fCalcSourceCMp2ResistorAp2 = nullptr;
    TCalcSource* fCalcSourceCMp2ResistorAp3 = nullptr;
    TCalcSource* fCalcSourceCMp2ResistorApX = nullptr;
    TCalcConnector* fCalcConnectorP2ResAp2 = nullptr;
    TCalcConnector* fCalcConnectorP2ResAp3 = nullptr;
    TCalcConnector* fCalcConnectorP2ResApX = nullptr;
    TCalcModule* FCMFlowOnly1 = nullptr; // a TCMAllFlow
    TCalcSource* FCalcSourceFlowOnly1 = nullptr;
    TCalcConnector* FCalcConnectorFlowOnly1 = nullptr;
    TCCMNormPipeThickness* FCCMNormPipeThicknessIn = nullptr;
    TCMValveDatabase* FCMValveDataBase = nullptr;
    TCalcSource* FCalcSourceValveDataBase = nullptr;
    TCalcConnector* FCalcConnectorValveDataBase = nullptr;
    TCalcConnector* FCalcConnectorValveDataBaseLN = nullptr;
    TCMSuggestDN* fCMSuggestDN = nullptr;
    TCalcSource* FCalcSourceSuggestDN = nullptr;
    TCalcConnector* FCalcConnectorSuggestDN = nullptr;
    TCMCharacteristics* fCMChar = nullptr;
    TCalcSource* fCalcSourceChar = nullptr;
    TCalcConnector* fCalcConnectorCharIn = nullptr;
    TCalcConnector* fCalcConnectorCharOut = nullptr;

protected:
    // Makes the main module; a descendant document makes its own class.
    virtual void CreateMainCalcModule();
    void DeclareDocumentItems() override;

    bool fUseStoredValveData = false;
    TCustomMCM3ControlValves* fMCMControlValves1 = nullptr;

private:
    void CreatePoint(teNoPs k);
    // The valve, calculation-mode and resistor connectors with their pairs and switches.
    void WireValveConnectors();
    // The four noise families of every point; the one of 1979 enabled.
    void WireNoiseConnectors();
    // Outlet fluid, water injection, mixture density, the links inside the main module and the single modules.
    void WireFluidAndSingleConnectors();
    // The roles of the main module's items, and the last marks after the defaults.
    void PrepareOutletFluids();
    void ApplyItemRoles();
    void FinalItemSettings();
    // A main-module item by name (letter case ignored); null when there is none.
    TCalcItem* MainItem(const QString& name) const;
    template <class T> T* NewModule(const char* name);
    TCalcSource* NewSource(const char* name, TCalcModule* module, teNoPs k);
    TCalcConnector* NewConnector(const char* name);
    // Every connector the document made, in the order made; they go first when it is destroyed.
    std::vector<TCalcConnector*> fConnectors;
};

class TSCM3ControlValves : public TCustomSCM3ControlValves
{
    MX_DECLARE_CLASS()
public:
    explicit TSCM3ControlValves(TObject* owner = nullptr);
    // For a descendant with its own main module; it calls Init and AfterCreate itself, once it is whole.
    TSCM3ControlValves(TObject* owner, const TMainModuleFactory& makeMain);
    // A probe's close then calculates point X's modules and the main module once each.
    bool DefersInNarrowClose() const override { return true; }

    QString FileExtension() const override { return QStringLiteral("MCV"); }
    bool ReadsDocumentOf(const QString& className) const override;
    QString GetModuleId() const override { return QStringLiteral("ControlValve"); }
    QString Va4FileName() const override { return QStringLiteral("DEVAVURV"); }
    QString ModuleDescription() const override;
};
