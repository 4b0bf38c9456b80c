/*
 * Declares the main module that holds the pipe and material items and the document that makes them
 * reachable from outside. One property table links the two: it generates the document's accessors
 * here and the item declarations in the source file. A new item therefore needs a member, its
 * creation in the main module's constructor and a row in the table. The document reaches its main
 * module through a checked cast, and the accessors are built on that same getter.
 */
#pragma once

// The second layer of the control-valve calculation: the pipe around the valve and its material. The document
// adds the pipe-dimension and the material-data compound modules; the main module reports an operating
// temperature outside the material's service range and shows ANSI pipe sizes in inches.

#include "controlvalve/SCMSubstances.h"
#include "databases/calcmodules/CCMMaterialData.h"
#include "databases/calcmodules/CCMNormPipeThickness.h"

// Main module of this layer. The item pointers are public because the document, its property table
// and the tests use them directly. They are null just until the constructor has created the items.
class TCustomMCMSubstancesMaterialPipe : public TCustomMCMSubstances
{
    MX_DECLARE_CLASS()
public:
    explicit TCustomMCMSubstancesMaterialPipe(TObject* owner = nullptr);

    // Wraps the inherited calculation: first the diameter inputs are shown or hidden according to
    // EnterDi, then the base class calculates, then the service temperature is checked.
    void Calculate() override;
    // Reacts to a new pipe class by changing the unit of DaP, DiP, DNV and tp; other events go to
    // the base class and end there.
    void CalcEvent(tCalcEvent event, TCalcItem* item) override;

    // Status 2, the third entry, is the default that both Init and Storno select.
    TCalcListSwitch* NormInput = nullptr;
    TDataMultiSwitch* Material = nullptr;
    // Read-only for the user; its text is set by the document in Init and again in Storno.
    TDataMultiSwitch* ExpansionClass = nullptr;
    TDataMultiSwitch* MaterialClass = nullptr;
    TDataListSwitch* Condition = nullptr;
    TMatDataMultiSwitch* EN13480No = nullptr;
    TDataMultiSwitch* EN13480Name = nullptr;
    TInputParameter* hz = nullptr;
    TModifyParameter* Alin = nullptr;
    TModifyParameter* Blin = nullptr;
    TModifyParameter* K = nullptr;
    TModifyParameter* SChar = nullptr;
    TModifyParameter* Rp02 = nullptr;
    TModifyParameter* Rp10 = nullptr;
    TModifyParameter* SrTt = nullptr;
    TModifyParameter* RM = nullptr;
    TModifyParameter* Rp02_20 = nullptr;
    TModifyParameter* Rp10_20 = nullptr;
    TModifyParameter* Rm_20 = nullptr;
    TModifyParameter* SrTt_20 = nullptr;
    TModifyParameter* EM = nullptr;
    TModifyParameter* Alpha = nullptr;
    TModifyParameter* LambdaM = nullptr;
    TModifyParameter* CPM = nullptr;
    TModifyParameter* RhoM = nullptr;
    TModifyParameter* CM = nullptr;
    TModifyParameter* A = nullptr;
    // Upper and lower service limit. Either may be missing, and then that side is not checked.
    TModifyParameter* tMatMax = nullptr;
    TModifyParameter* tMatMin = nullptr;
    // Chooses how the pipe size is given: 0 by pipe class, DN and PN, 1 by outside diameter and
    // wall, 2 by inside diameter. Calculate and Init depend on this numbering.
    TCalcListSwitch* EnterDi = nullptr;
    TDataListSwitch* PipeClass = nullptr;
    TDataListSwitch* DN = nullptr;
    TDataListSwitch* PN = nullptr;
    TCalcSwitch* CheckP1 = nullptr;
    TModifyParameter* DaP = nullptr;
    TModifyParameter* tp = nullptr;
    // A plain input, unlike DaP and tp, which are modify parameters. Code that lists the three
    // together needs their common base type.
    TInputParameter* DiP = nullptr;
    // The one item the table marks as unstored, so DeclareDocumentItems leaves it out.
    TModifyParameter* DNV = nullptr;

private:
    // Creates messages and changes no value. It needs the values of T1, tMatMin and tMatMax to be
    // up to date, so Calculate calls it last.
    void CheckServiceTemperature();
};

// Document name, main-module member, item type, stored with the document.
#define CV_MATERIALPIPE_PROPERTIES(X)                                                                        \
    X(NormInput, NormInput, TCalcListSwitch, true)                                                           \
    X(Material, Material, TDataMultiSwitch, true)                                                            \
    X(ExpansionClass, ExpansionClass, TDataMultiSwitch, true)                                                \
    X(MaterialClass, MaterialClass, TDataMultiSwitch, true)                                                  \
    X(Condition, Condition, TDataListSwitch, true)                                                           \
    X(EN13480No, EN13480No, TMatDataMultiSwitch, true)                                                       \
    X(EN13480Name, EN13480Name, TDataMultiSwitch, true)                                                      \
    X(hz, hz, TInputParameter, true)                                                                         \
    X(Alin, Alin, TModifyParameter, true)                                                                    \
    X(Blin, Blin, TModifyParameter, true)                                                                    \
    X(K, K, TModifyParameter, true)                                                                          \
    X(SChar, SChar, TModifyParameter, true)                                                                  \
    X(Rp02, Rp02, TModifyParameter, true)                                                                    \
    X(Rp10, Rp10, TModifyParameter, true)                                                                    \
    X(SrTt, SrTt, TModifyParameter, true)                                                                    \
    X(RM, RM, TModifyParameter, true)                                                                        \
    X(Rp02_20, Rp02_20, TModifyParameter, true)                                                              \
    X(Rp10_20, Rp10_20, TModifyParameter, true)                                                              \
    X(Rm_20, Rm_20, TModifyParameter, true)                                                                  \
    X(SrTt_20, SrTt_20, TModifyParameter, true)                                                              \
    X(EM, EM, TModifyParameter, true)                                                                        \
    X(Alpha, Alpha, TModifyParameter, true)                                                                  \
    X(LambdaM, LambdaM, TModifyParameter, true)                                                              \
    X(CPM, CPM, TModifyParameter, true)                                                                      \
    X(RhoM, RhoM, TModifyParameter, true)                                                                    \
    X(CM, CM, TModifyParameter, true)                                                                        \
    X(A, A, TModifyParameter, true)                                                                          \
    X(tMatMax, tMatMax, TModifyParameter, true)                                                              \
    X(tMatMin, tMatMin, TModifyParameter, true)                                                              \
    X(EnterDi, EnterDi, TCalcListSwitch, true)                                                               \
    X(PipeClass, PipeClass, TDataListSwitch, true)                                                           \
    X(DN, DN, TDataListSwitch, true)                                                                         \
    X(PN, PN, TDataListSwitch, true)                                                                         \
    X(CheckP1, CheckP1, TCalcSwitch, true)                                                                   \
    X(DaP, DaP, TModifyParameter, true)                                                                      \
    X(tP, tp, TModifyParameter, true)                                                                        \
    X(DiP, DiP, TInputParameter, true)                                                                       \
    X(DNV, DNV, TModifyParameter, false)

// Turns a table row into a forwarding accessor. Stored is accepted because each row passes four
// arguments, but it is not used: DNV gets its accessor like the stored items.
#define CV_FORWARD_MATERIALPIPE(DocName, Member, Type, Stored)                                               \
    CV_FORWARD_VIA(GetMainCalcModuleSubstancesMaterialPipe, DocName, Member, Type)

// Document of this layer. It owns the two compound parts through its part list and finds the items
// in the main module, so it keeps no copies of them.
class TCustomSCMSubstancesMaterialPipe : public TCustomSCMSubstances
{
    MX_DECLARE_CLASS()
public:
    // Raises, after the database's box, when the pipe or material database cannot serve the modules.
    explicit TCustomSCMSubstancesMaterialPipe(TObject* owner = nullptr);

    // Connects the compound parts to their calculation source and sets up the EnterDi groups,
    // defaults, visibility and shared units. Without a main module of this layer it stops after
    // the inherited part.
    void Init() override;
    // Returns the document to its defaults; the pipe class becomes "DIN" here, whereas Init leaves
    // it at status -1.
    void Storno() override;

    // Null when the main module is not of this layer's type; test the result before using it.
    TCustomMCMSubstancesMaterialPipe* GetMainCalcModuleSubstancesMaterialPipe() const;
    TCCMNormPipeThickness* CCMNormPipeThickness1() const { return FCCMNormPipeThickness1; }
    TCCMMaterialData* CCMMaterialData1() const { return FCCMMaterialData1; }

    // One accessor for each table row, named after the document name: the wall thickness is tP
    // here and tp in the main module.
    CV_MATERIALPIPE_PROPERTIES(CV_FORWARD_MATERIALPIPE)

protected:
    void DeclareDocumentItems() override;
    // The public, unstored properties of this layer, for a document that stores them as well.
    void DeclareUnstoredMaterialPipeItems();

    // Not initialised here; the constructor body fills both, so nothing may read them before that.
    // They do not own the parts.
    TCCMNormPipeThickness* FCCMNormPipeThickness1;
    TCCMMaterialData* FCCMMaterialData1;

private:
    // Needs an existing main module, which its callers have tested.
    void SetExpansionClassText();
};
