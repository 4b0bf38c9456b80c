#pragma once

// The edition's calculation document: the control-valve document for the one valve maker "Pelmora", with
// the maker's order data (valve, actuator and positioner codes, the positioner's properties, three note
// lines), the trim type, construction and mode of operation of its segmented ball valves, the defaults that
// tie every new calculation to the maker's valves and the check that resets the valve choice of documents
// not made for the maker.

#include "controlvalve/SCM3ControlValves.h"

// The edition's items in the order they are made and listed: name, kind, caption, short caption.
#define TEZ_ITEMS(X)                                                                                         \
    X(TezTrimType, TCalcListSwitch, "Trim type", nullptr)                                                    \
    X(TezConstruction, TCalcListSwitch, "Construnction", nullptr)                                            \
    X(TezOperationMode, TCalcListSwitch, "Mode of operation", nullptr)                                       \
    X(TezValveCode, TCalcRelevantString, "Valve code", nullptr)                                              \
    X(TezActuatorCode, TCalcRelevantString, "Actuator code", nullptr)                                        \
    X(TezPostionerCode, TCalcRelevantString, "Positioner code", nullptr)                                     \
    X(TezAccessories1, TCalcRelevantString, "Notes", "#1")                                                   \
    X(TezAccessories2, TCalcRelevantString, "Notes", "#2")                                                   \
    X(TezAccessories3, TCalcRelevantString, "Notes", "#3")                                                   \
    X(TezPOSManufacturer, TDataMultiSwitch, "Manufacturer of positioner", nullptr)                           \
    X(TezPOSActuatorType, TDataMultiSwitch, "Actuator type", nullptr)                                        \
    X(TezPOSPositionerType, TDataMultiSwitch, "Positioner type", nullptr)                                    \
    X(TezPOSConstruction, TDataMultiSwitch, "Construction", nullptr)                                         \
    X(TezPOSProtection, TDataMultiSwitch, "Protection concept", nullptr)                                     \
    X(TezPOSApparatus, TDataMultiSwitch, "Apparatus group", nullptr)                                         \
    X(TezPOSTemperatureClass, TDataMultiSwitch, "Temperature class", nullptr)                                \
    X(TezPOSConnectionType, TDataMultiSwitch, "Connection type", nullptr)                                    \
    X(TezPOSInputSignal, TDataMultiSwitch, "Input signal / protocol", nullptr)                               \
    X(TezPOSFeedbackOption, TDataMultiSwitch, "Feedback option", nullptr)                                    \
    X(TezPOSProtectionIP, TDataMultiSwitch, "Protection (IP)", nullptr)                                      \
    X(TezPOSOpTemperature, TDataMultiSwitch, "Operating temperature", nullptr)                               \
    X(TezPOSIndicator, TDataMultiSwitch, "Indicator", nullptr)                                               \
    X(TezPOSLimitSwitch, TDataMultiSwitch, "Limit switch", nullptr)

// The maker the edition is made for.
inline const QString cTezMaker = QStringLiteral("Pelmora");

class tMCMTez : public TCustomMCM3ControlValves
{
    MX_DECLARE_CLASS()
public:
    explicit tMCMTez(TObject* owner = nullptr);

    void Calculate() override;
    void DoAfterTranslate() override;
    // The maker's valves are described by the maker itself: no check of the description.
    void CheckValveDescription(Byte) override {}
    // Refills the four positioner lists whose values are translated.
    void TranslatePositionerTables();

#define TEZ_DECLARE(Name, Kind, ...) Kind* Name = nullptr;
    TEZ_ITEMS(TEZ_DECLARE)
#undef TEZ_DECLARE
};

class tSCMTez : public TSCM3ControlValves
{
    MX_DECLARE_CLASS()
public:
    explicit tSCMTez(TObject* owner = nullptr);

    void Init() override;
    void Storno() override;
    // The edition's defaults of a new calculation.
    void Clear();
    // A document of an older version, or one for another maker's valve, gets its valve choice reset.
    void Loaded() override;

    QString GetModuleId() const override { return QStringLiteral("PelmoraValveSizer"); }
    QString HelpFileName() const override { return QStringLiteral("ControlValve.CHM"); }

    tMCMTez* GetMCMTez() const { return static_cast<tMCMTez*>(GetMCMControlValves()); }

#define TEZ_FORWARD(Name, Kind, ...) CV_FORWARD_VIA(GetMCMTez, Name, Name, Kind)
    TEZ_ITEMS(TEZ_FORWARD)
#undef TEZ_FORWARD

protected:
    void DeclareDocumentItems() override;
};

// Whether a document of that program version and valve maker is one of the edition's own.
bool TezAcceptsDocument(const QString& version, const QString& manufacturer);
