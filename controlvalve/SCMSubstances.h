/*
 * Declares a main module that holds the fluid's items and a document that exposes them under its
 * own names. One property list is expanded twice, once into Get and Set accessors in the document
 * class and once into the declarations made during Init, so the two stay in step. The document
 * keeps no fluid values of its own: each accessor goes through GetMainCalcModuleSubstances to the
 * item the main module holds at that moment. Derived main modules add further items through the
 * protected Item, Variant and ListSwitch helpers, which also remember the untranslated texts.
 */
#pragma once

// The bottom layer of the control-valve calculation: the fluid of operating point 1. The main module declares
// its state, the fluid choice and the fluid properties; the document computes them with one substance
// compound module and shows the main module's fluid items as its own.

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/MainCalcModule.h"
#include "fluids/cm/CCMSubstances.h"
#include "physics/SubstanceModuleOwner.h"
#include "physics/WaterInjection.h"

#include <QHash>
#include <QString>
#include <memory>
#include <utility>

// What a chart of a main module would be drawn over; kept by the main module, never stored.
struct tGraphicsDescription
{
    // The three axes are not treated alike: X and Z have a name and limits, while Y has a name
    // only.
    QString XParameter;
    QString YParameter;
    QString ZParameter;
    // The limits start at NA and not at zero, because zero would be a legitimate limit.
    Extended MinX = NA;
    Extended MaxX = NA;
    Extended MinZ = NA;
    Extended MaxZ = NA;
};

// Holds the inputs, switches and results of one fluid state as public pointers to items. The
// pointers are filled in the constructor and can later be redirected through the document's Set
// accessors, so read the member when it is needed and do not keep a copy of the pointer.
class TCustomMCMSubstances : public TMainCalcModule
{
    MX_DECLARE_CLASS()
public:
    explicit TCustomMCMSubstances(TObject* owner = nullptr);
    ~TCustomMCMSubstances() override;

    // Decides from SubstanceType, Phase, UseExtFluid and GasMedium what is on view, then lets the
    // inherited calculation run.
    void Calculate() override;
    // Restores only the database state of three switches. The default positions and values are set
    // by the document's Storno.
    void Storno() override;

    // Although the method is const, the caller gets a reference it can write through, since a
    // const unique_ptr does not make its target const. The reference is valid as long as this
    // module lives.
    tGraphicsDescription& GraphicsDescription() const { return *fGraphicsDescription; }

    // The phase that steers Calculate, with 0 for liquid and 2 for gas; its last entry, status 6,
    // has an empty text.
    TCalcListSwitch* Phase = nullptr;
    // Marked as looked up, so it is locked against editing; the document's Storno sets it to
    // "Standard" (2) by code.
    TCalcListSwitch* SubstanceType = nullptr;
    TCalcListSwitch* DisplayPhase = nullptr;
    // Filled from the same texts as DisplayPhase, but also marked as used in the constructor.
    TCalcListSwitch* CalculatedPhase = nullptr;
    // Has two entries only, liquid (0) and gas or vapour (1); a reset of the document chooses 1.
    TCalcListSwitch* SaturatedPhase = nullptr;
    // Matters to the visibility rules only while Phase is 2 and the substance is handled as a
    // standard one.
    TCalcListSwitch* GasMedium = nullptr;
    TCalcListSwitch* PulpeType = nullptr;
    TCalcListSwitch* HumidityType = nullptr;
    // Chooses which of RhoN, Ri and M is the entry of the radio group set up in Init.
    TCalcListSwitch* RhoNRiM = nullptr;
    // Status 0 stands for 0 C and 1013 mbar and is the default after a reset; the last entry is
    // for user-defined conditions, for which TN0 and PN0 hold temperature and pressure.
    TCalcListSwitch* StandardConditions = nullptr;
    // Chooses between Eta1 (0) and Ny1 (1), which Init joins in a radio group.
    TCalcListSwitch* ViscosityType = nullptr;
    // The document publishes this item as "Fluidname" with a small n, the one entry in the
    // property list whose document name differs from the member name.
    TFluidDataMultiSwitch* FluidName = nullptr;
    TDataListSwitch* ExtFluids = nullptr;
    TDataListSwitch* Concentration = nullptr;
    tCalcString* Description;
    tCalcString* Manufacturer;
    tCalcString* Formula;
    TCalcSwitch* ChangePhase = nullptr;
    // Makes a difference to Calculate only with the extended substance kind; for the others the
    // branch is the same whether it is checked or not.
    TCalcSwitch* UseExtFluid = nullptr;
    TCalcSwitch* MessageIfChangePhase = nullptr;
    // Operating temperature and absolute pressure, the state to which the items marked (t1,p1)
    // refer.
    TInputParameter* T1 = nullptr;
    TInputParameter* P1 = nullptr;
    // Reference temperature and pressure for standard conditions. They are on view only for gas
    // entered at standard conditions.
    TInputParameter* TN0 = nullptr;
    TInputParameter* PN0 = nullptr;
    TModifyParameter* Tt = nullptr;
    TModifyParameter* Ts = nullptr;
    TModifyParameter* Tc = nullptr;
    TModifyParameter* Pc = nullptr;
    TModifyParameter* Zc = nullptr;
    TModifyParameter* Omega = nullptr;
    TModifyParameter* My = nullptr;
    TModifyParameter* RhoC = nullptr;
    // Compressibility factor at standard conditions, set to 1 when the document is reset.
    TModifyParameter* Zn = nullptr;
    // Declared as an overrulable kind, yet overruling is switched off for it in the constructor.
    TOverruleParameter* PhiRel = nullptr;
    TInputParameter* XSpec = nullptr;
    TInputParameter* XPulp = nullptr;
    // This and the next two share a caption, so only their symbols tell a user which reference
    // state is meant: "fn,tr", "fn,f" or "ff".
    TInputParameter* FnTr = nullptr;
    TInputParameter* FnF = nullptr;
    TInputParameter* FF = nullptr;
    // Like V1 and Cv1, this item is not in the property list, so this layer of the document
    // neither declares it nor offers an accessor for it.
    TOverruleParameter* XVol = nullptr;
    // Offered for phases other than liquid, and checked against the range 1 to 2 for substances
    // handled as standard.
    TOverruleParameter* Kappa1 = nullptr;
    TModifyParameter* Ri = nullptr;
    TModifyParameter* M = nullptr;
    TModifyParameter* RhoN = nullptr;
    // Hidden only when gas is entered at standard conditions; in the other cases Calculate shows
    // it.
    TOverruleParameter* Rho1 = nullptr;
    TOverruleParameter* V1 = nullptr;
    TOverruleParameter* Z1 = nullptr;
    // Boiling and dew pressure, Pv1 and Pl1, are shown for liquids and hidden for other phases, as
    // a pair in both branches of Calculate.
    TOverruleParameter* Pv1 = nullptr;
    TOverruleParameter* Pl1 = nullptr;
    TOverruleParameter* Tv1 = nullptr;
    TOverruleParameter* Tl1 = nullptr;
    TOverruleParameter* Eta1 = nullptr;
    TOverruleParameter* Ny1 = nullptr;
    // The document's Storno puts this item into the isUser state, unlike the looked-up switches.
    TModifyParameter* Cf = nullptr;
    TOverruleParameter* Lambda1 = nullptr;
    TOverruleParameter* H1 = nullptr;
    TOverruleParameter* Dhv = nullptr;
    TOverruleParameter* S1 = nullptr;
    TOverruleParameter* Cp1 = nullptr;
    TOverruleParameter* Cv1 = nullptr;
    TOutputParameter* PvW1 = nullptr;
    TOutputParameter* xMv1 = nullptr;

protected:
    // An item of this module: made, captioned and declared under its name.
    template <class T, class... A>
    T* Item(const char* name, const char* caption, const QString& symbol, A&&... args)
    {
        // Arguments after the symbol go unchanged to the item's creation, which is how a quantity
        // and, for some items, two further numbers reach it.
        T* item = NewItem<T>(std::forward<A>(args)...);
        const QString captionText = QString::fromUtf8(caption ? caption : "");
        // An empty caption or symbol is not applied, so the item keeps what it was created with.
        if (!captionText.isEmpty()) item->SetCaption(captionText);
        if (!symbol.isEmpty()) item->SetShortCaption(symbol);
        // Stored even when the texts are empty, because Variant looks them up here and not in the
        // item.
        fTexts.insert(item, {captionText, symbol});
        DeclareItem(QString::fromLatin1(name), item);
        return item;
    }
    // The item of another operating point: the caption of the base item and its symbol followed by the
    // point's suffix, copied once, as the texts were given (they translate when shown).
    template <class T, class... A>
    T* Variant(const char* name, const TCalcItem* base, const QString& suffix, A&&... args)
    {
        // The base must have come from Item in this same module. For an unknown base the lookup
        // gives two empty strings, and the new item would get no caption and just the suffix as
        // its symbol.
        const auto texts = fTexts.value(base);
        // Example: a base with the symbol "<rho>" and the suffix "2" gives "<rho>2" under the same
        // caption. The temporary UTF-8 buffer lives until the call has returned, so passing its
        // pointer is valid.
        return Item<T>(name, texts.first.toUtf8().constData(), texts.second + suffix,
                       std::forward<A>(args)...);
    }
    template <class T, class... A>
    T* Item(const char* name, const char* caption, const char* symbol, A&&... args)
    {
        // Lets string literals be passed as symbols; a null symbol becomes an empty one before the
        // QString version does the work.
        return Item<T>(name, caption, QString::fromUtf8(symbol ? symbol : ""), std::forward<A>(args)...);
    }
    // A list switch with its values.
    TCalcListSwitch* ListSwitch(const char* name, const char* caption, const char* symbol,
                                std::initializer_list<const char*> values);
    // A switch that shows a computed phase: looked up, never modified by the user.
    TCalcListSwitch* PhaseResultSwitch(const char* name, const char* caption);

private:
    std::unique_ptr<tGraphicsDescription> fGraphicsDescription;
    // Caption and symbol of each item as given, before translation.
    QHash<const TCalcItem*, std::pair<QString, QString>> fTexts;
};

// The document's properties of this layer: document name, main-module member, item type. One list drives the
// typed accessors and the items the document declares (and so stores), in the document's spelling.
#define CV_SUBSTANCES_PROPERTIES(X)                                                                          \
    X(T1, T1, TInputParameter)                                                                               \
    X(P1, P1, TInputParameter)                                                                               \
    X(TN0, TN0, TInputParameter)                                                                             \
    X(PN0, PN0, TInputParameter)                                                                             \
    X(Eta1, Eta1, TOverruleParameter)                                                                        \
    X(Pv1, Pv1, TOverruleParameter)                                                                          \
    X(Pl1, Pl1, TOverruleParameter)                                                                          \
    X(Rho1, Rho1, TOverruleParameter)                                                                        \
    X(RhoN, RhoN, TModifyParameter)                                                                          \
    X(Kappa1, Kappa1, TOverruleParameter)                                                                    \
    X(Phase, Phase, TCalcListSwitch)                                                                         \
    X(XSpec, XSpec, TInputParameter)                                                                         \
    X(XPulp, XPulp, TInputParameter)                                                                         \
    X(FnTr, FnTr, TInputParameter)                                                                           \
    X(FnF, FnF, TInputParameter)                                                                             \
    X(FF, FF, TInputParameter)                                                                               \
    X(Z1, Z1, TOverruleParameter)                                                                            \
    X(Tv1, Tv1, TOverruleParameter)                                                                          \
    X(Tl1, Tl1, TOverruleParameter)                                                                          \
    X(Ny1, Ny1, TOverruleParameter)                                                                          \
    X(Lambda1, Lambda1, TOverruleParameter)                                                                  \
    X(H1, H1, TOverruleParameter)                                                                            \
    X(Dhv, Dhv, TOverruleParameter)                                                                          \
    X(S1, S1, TOverruleParameter)                                                                            \
    X(Cp1, Cp1, TOverruleParameter)                                                                          \
    X(Cf, Cf, TModifyParameter)                                                                              \
    X(M, M, TModifyParameter)                                                                                \
    X(Ri, Ri, TModifyParameter)                                                                              \
    X(Tt, Tt, TModifyParameter)                                                                              \
    X(Ts, Ts, TModifyParameter)                                                                              \
    X(Tc, Tc, TModifyParameter)                                                                              \
    X(Pc, Pc, TModifyParameter)                                                                              \
    X(Zc, Zc, TModifyParameter)                                                                              \
    X(Omega, Omega, TModifyParameter)                                                                        \
    X(My, My, TModifyParameter)                                                                              \
    X(RhoC, RhoC, TModifyParameter)                                                                          \
    X(Zn, Zn, TModifyParameter)                                                                              \
    X(PhiRel, PhiRel, TOverruleParameter)                                                                    \
    X(PvW1, PvW1, TOutputParameter)                                                                          \
    X(xMv1, xMv1, TOutputParameter)                                                                          \
    X(DisplayPhase, DisplayPhase, TCalcListSwitch)                                                           \
    X(CalculatedPhase, CalculatedPhase, TCalcListSwitch)                                                     \
    X(SubstanceType, SubstanceType, TCalcListSwitch)                                                         \
    X(SaturatedPhase, SaturatedPhase, TCalcListSwitch)                                                       \
    X(GasMedium, GasMedium, TCalcListSwitch)                                                                 \
    X(PulpeType, PulpeType, TCalcListSwitch)                                                                 \
    X(HumidityType, HumidityType, TCalcListSwitch)                                                           \
    X(RhoNRiM, RhoNRiM, TCalcListSwitch)                                                                     \
    X(StandardConditions, StandardConditions, TCalcListSwitch)                                               \
    X(ViscosityType, ViscosityType, TCalcListSwitch)                                                         \
    X(Fluidname, FluidName, TFluidDataMultiSwitch)                                                           \
    X(ExtFluids, ExtFluids, TDataListSwitch)                                                                 \
    X(Concentration, Concentration, TDataListSwitch)                                                         \
    X(Description, Description, tCalcString)                                                                 \
    X(Manufacturer, Manufacturer, tCalcString)                                                               \
    X(Formula, Formula, tCalcString)                                                                         \
    X(ChangePhase, ChangePhase, TCalcSwitch)                                                                 \
    X(UseExtFluid, UseExtFluid, TCalcSwitch)                                                                 \
    X(MessageIfChangePhase, MessageIfChangePhase, TCalcSwitch)

// A forwarding accessor pair. The getter hands out the main module's own item. The setter only makes the main
// module's member refer to another item: items stay owned by the module that made them, so nothing is freed
// or adopted here.
#define CV_FORWARD_VIA(Accessor, DocName, Member, Type)                                                      \
    Type* Get##DocName() const                                                                               \
    {                                                                                                        \
        return Accessor()->Member;                                                                           \
    }                                                                                                        \
    void Set##DocName(Type* Value)                                                                           \
    {                                                                                                        \
        Accessor()->Member = Value;                                                                          \
    }

// Fixes the accessor so that the macro has the three parameters the property list supplies.
// Another layer can combine CV_FORWARD_VIA with its own accessor in the same way.
#define CV_FORWARD_SUBSTANCES(DocName, Member, Type)                                                         \
    CV_FORWARD_VIA(GetMainCalcModuleSubstances, DocName, Member, Type)

// Connects the main module, which holds the items, with the compound module that computes them.
// Construct it, let the concrete document make its main module, then call Init; the Get and Set
// accessors do not test for null and need that main module as well.
class TCustomSCMSubstances : public TSuperCalcModule, public ISubstancesDocument, public ISubstanceModuleOwner
{
    MX_DECLARE_CLASS()
public:
    explicit TCustomSCMSubstances(TObject* owner = nullptr);
    ~TCustomSCMSubstances() override;

    // Once the concrete document has made its main module; each layer runs the one below first.
    virtual void Init();
    // Resets the inherited part, then applies this layer's defaults if a fitting main module is
    // present, and finally has the compound module check its visible phases.
    void Storno() override;
    void DoAfterNewConnection() override;
    void CalculateT2(Extended& T2, Extended& X2, Extended P2, Extended H1, TECVFlowState FlowState,
                     bool KeepT2) override;

    // Looks the module up on each call and returns null if the class does not fit.
    virtual TCustomMCMSubstances* GetMainCalcModuleSubstances() const;

    TCalcMessageContainer* CalcMessageContainer1() const { return FCalcMessageContainer1.get(); }
    TCCMSubstances* CCMSubstances1() const { return FCCMSubstances1; }
    // Gives the same pointer as CCMSubstances1, but through the interface, for callers that know
    // only that.
    TCCMSubstances* GetCCMSubstances1() const override { return FCCMSubstances1; }

    // Expands to one Get and one Set per entry, for example GetT1 and SetT1. A Set after Init does
    // not repeat the declaring and the radio grouping done there.
    CV_SUBSTANCES_PROPERTIES(CV_FORWARD_SUBSTANCES)

protected:
    // Declares the document's stored properties of each layer, the lowest layer first; runs just before the
    // framework builds the document's item list.
    virtual void DeclareDocumentItems();

    // Owned by the document and made in its constructor, so it is available before Init clears its
    // list of hidden messages.
    std::unique_ptr<TCalcMessageContainer> FCalcMessageContainer1;
    // Not owned through this pointer: the object was handed to AddPart in the constructor, so it
    // must not be deleted here.
    TCCMSubstances* FCCMSubstances1;
};
