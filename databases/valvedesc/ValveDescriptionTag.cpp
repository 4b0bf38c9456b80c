// The valve description as one tag of the calculation document.

#include "databases/valvedesc/ValveDescriptionRecord.h"

#include "foundation/stream/FlatRecords.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/TableAttribute.h"
#include "foundation/tables/TableProcs.h"

namespace {

const QString cStoreTag = QStringLiteral("ValveDataStore");
const QString cCurvesTag = QStringLiteral("ValveFunctionList");
const QString cSoundRows = QStringLiteral("dLAFunctions");

struct TStoreValue
{
    const char* Name;
    Extended trValveDataStore::*Member;
};

constexpr TStoreValue cStoreValues[] = {{"f1", &trValveDataStore::f1},
                                        {"f2", &trValveDataStore::f2},
                                        {"g1", &trValveDataStore::g1},
                                        {"g2", &trValveDataStore::g2},
                                        {"fl2", &trValveDataStore::fl2},
                                        {"zy", &trValveDataStore::zy},
                                        {"xt", &trValveDataStore::xt},
                                        {"fd", &trValveDataStore::fd},
                                        {"rw", &trValveDataStore::rw},
                                        {"uMaxCav", &trValveDataStore::uMaxCav},
                                        {"uMaxNoCav", &trValveDataStore::uMaxNoCav},
                                        {"uMaxFlashing", &trValveDataStore::uMaxFlashing},
                                        {"uMaxPartCav", &trValveDataStore::uMaxPartCav}};

QString L(const char* Name)
{
    return QString::fromLatin1(Name);
}

QString ItemName(int Kind)
{
    return QStringLiteral("Items_") + QString::number(Kind);
}

} // namespace

void SaveValveDataStoreToTag(TMxFile& File, TLumBinaryTag* Tag, const trValveDataStore& Store)
{
    for (const TStoreValue& v : cStoreValues) File.AddExtendedAttr(Tag, L(v.Name), Store.*v.Member);
    SavePolynomToTag(File, File.AddTag(Tag, QStringLiteral("flPoly"), nullptr, false, false), Store.flPoly);
    SavePolynomToTag(File, File.AddTag(Tag, QStringLiteral("fdPoly"), nullptr, false, false), Store.fdPoly);
}

void LoadValveDataStoreFromTag(TMxFile& File, TLumBinaryTag* Tag, trValveDataStore& Store)
{
    for (const TStoreValue& v : cStoreValues) Store.*v.Member = File.AttributeAsFloat(Tag, L(v.Name), 0.0L);
    if (TLumBinaryTag* fl = File.FindFirstTag(Tag, QStringLiteral("flPoly"), nullptr, false, false))
        LoadPolynomFromTag(File, fl, Store.flPoly);
    if (TLumBinaryTag* fd = File.FindFirstTag(Tag, QStringLiteral("fdPoly"), nullptr, false, false))
        LoadPolynomFromTag(File, fd, Store.fdPoly);
}

// Attribute by attribute in the document's order; Read with the current value as default, so that a
// document written before an attribute existed keeps the record's value.
#define VD_TAG_VALUES(X)                                                                                     \
    X(Str, "ValveName", fValveName)                                                                          \
    X(Str, "Manufacturer", fManufacturer)                                                                    \
    X(Str, "Series", fSeries)                                                                                \
    X(Bool, "ValveFound", fValveFound)                                                                       \
    X(Bool, "ForceVDMA89", fForceVDMA89)                                                                     \
    X(Enum, "CharacteristicType", fCharacteristicType)                                                       \
    X(Enum, "LowNoiseDesignGas", fLowNoiseDesignGas)                                                         \
    X(Enum, "LowNoiseDesignLiq", fLowNoiseDesignLiq)                                                         \
    X(Ext, "DN", fDN)                                                                                        \
    X(Ext, "DNInlet", fDNInlet)                                                                              \
    X(Ext, "kvs", fkvs)                                                                                      \
    X(Ext, "kv100m", fkv100m)                                                                                \
    X(Ext, "Cvs", fCvs)                                                                                      \
    X(Ext, "Cv100m", fCv100m)                                                                                \
    X(Ext, "Seat", fSeat)                                                                                    \
    X(Ext, "Xt75", fXt75)                                                                                    \
    X(Ext, "Zy75", fZy75)                                                                                    \
    X(Ext, "FlSquare75", fFlSquare75)                                                                        \
    X(Ext, "Fd100", fFd100)                                                                                  \
    X(Ext, "Kc75", fKc75)                                                                                    \
    X(Ext, "InterceptGas", fInterceptGas)                                                                    \
    X(Ext, "InclinationGas", fInclinationGas)                                                                \
    X(Ext, "DlaGas", fDlaGas)                                                                                \
    X(Ext, "f1000Gas", fDummy)                                                                               \
    X(Ext, "f2000Gas", fDummy)                                                                               \
    X(Ext, "f4000Gas", fDummy)                                                                               \
    X(Ext, "f8000Gas", fDummy)                                                                               \
    X(Ext, "InterceptLiq", fInterceptLiq)                                                                    \
    X(Ext, "InclinationLiq", fInclinationLiq)                                                                \
    X(Ext, "DlaLiq", fDlaLiq)                                                                                \
    X(Ext, "f1000Liq", fDummy)                                                                               \
    X(Ext, "f2000Liq", fDummy)                                                                               \
    X(Ext, "f4000Liq", fDummy)                                                                               \
    X(Ext, "f8000Liq", fDummy)                                                                               \
    X(Str, "ValveType", fValveType)                                                                          \
    X(Int, "ValveTypeIndex", fValveTypeIndex)                                                                \
    X(Str, "DNText", fDNText)                                                                                \
    X(Str, "ANSIText", fANSIText)                                                                            \
    X(Str, "DNInletText", fDNInletText)                                                                      \
    X(Str, "ANSIInletText", fANSIInletText)                                                                  \
    X(Str, "CharName", fCharName)                                                                            \
    X(Str, "PipeClass", fPipeClass)                                                                          \
    X(Int, "StandardId", fStandardId)                                                                        \
    X(Int, "KvOrCvId", fKvOrCvId)                                                                            \
    X(Int, "InwardFlow", fInwardFlow)                                                                        \
    X(Ext, "Stroke", fStroke)                                                                                \
    X(Ext, "Strut", fStrut)                                                                                  \
    X(Ext, "PN", fPN)                                                                                        \
    X(Ext, "PNClass", fPNClass)                                                                              \
    X(Str, "PNText", fPNText)                                                                                \
    X(Str, "PNClassText", fPNClassText)                                                                      \
    X(Ext, "DeadAngle", fDeadAngle)                                                                          \
    X(Str, "SndDN", fSndDN)                                                                                  \
    X(Date, "Modified", fModified)                                                                           \
    X(Char, "QuillFlag", fQuillFlag)                                                                         \
    X(Int, "ValveTrim", fValveTrim)                                                                          \
    X(Ext, "uMaxCav", fuMaxCav)                                                                              \
    X(Ext, "uMaxNoCav", fuMaxNoCav)                                                                          \
    X(Ext, "uMaxFlashing", fuMaxFlashing)                                                                    \
    X(Ext, "uMaxPartCav", fuMaxPartCav)

#define VD_TAG_TAIL(X)                                                                                       \
    X(Int, "ReferenceUnit", fReferenceUnit)                                                                  \
    X(Ext, "phi0", fphi0)                                                                                    \
    X(Ext, "rw", frw)                                                                                        \
    X(Ext, "cvr", fcvr)                                                                                      \
    X(Ext, "dr", fdr)                                                                                        \
    X(Ext, "pr", fpr)                                                                                        \
    X(Ext, "bSSE", fbSSE)                                                                                    \
    X(Ext, "aPSE", faPSE)

#define VD_SAVE_Str(N, F) File.AddAnsiStrAttr(Tag, QStringLiteral(N), F);
#define VD_SAVE_Bool(N, F) File.AddBooleanAttr(Tag, QStringLiteral(N), F);
#define VD_SAVE_Enum(N, F) File.AddLongIntAttr(Tag, QStringLiteral(N), static_cast<std::int32_t>(F));
#define VD_SAVE_Int(N, F) File.AddLongIntAttr(Tag, QStringLiteral(N), F);
#define VD_SAVE_Ext(N, F) File.AddExtendedAttr(Tag, QStringLiteral(N), F);
#define VD_SAVE_Date(N, F) File.AddDateTimeAttr(Tag, QStringLiteral(N), F);
#define VD_SAVE_Char(N, F) File.AddCharAttr(Tag, QStringLiteral(N), F);
#define VD_SAVE(Kind, N, F) VD_SAVE_##Kind(N, F)

#define VD_LOAD_Str(N, F) F = File.AttributeAsString(Tag, QStringLiteral(N), F);
#define VD_LOAD_Bool(N, F) F = File.AttributeAsBoolean(Tag, QStringLiteral(N), F);
#define VD_LOAD_Enum(N, F) F = static_cast<decltype(F)>(File.AttributeAsInteger(Tag, QStringLiteral(N), F));
#define VD_LOAD_Int(N, F) F = static_cast<int>(File.AttributeAsInteger(Tag, QStringLiteral(N), F));
#define VD_LOAD_Ext(N, F) F = File.AttributeAsFloat(Tag, QStringLiteral(N), F);
#define VD_LOAD_Date(N, F) F = File.AttributeAsDateTime(Tag, QStringLiteral(N), F);
#define VD_LOAD_Char(N, F) F = File.AttributeAsChar(Tag, QStringLiteral(N), F);
#define VD_LOAD(Kind, N, F) VD_LOAD_##Kind(N, F)

void tValveDescription::SaveToTag(TMxFile& File, TLumBinaryTag* Tag)
{
    if (!Tag) return;
    VD_TAG_VALUES(VD_SAVE)
    File.AddSetAttr(Tag, QStringLiteral("ValidGasStandards"), this, QStringLiteral("ValidGasStandards"));
    File.AddSetAttr(Tag, QStringLiteral("ValidLiqStandards"), this, QStringLiteral("ValidLiqStandards"));
    if (fdLAFunctions->Active()) AddCDSAttr(File, Tag, cSoundRows, fdLAFunctions.get());
    SaveValveDataStoreToTag(File, File.AddTag(Tag, cStoreTag, nullptr, false, false), fValveDataStore);
    VD_TAG_TAIL(VD_SAVE)
    SaveCurves(File, Tag);
}

void tValveDescription::LoadFromTag(TMxFile& File, TLumBinaryTag* Tag)
{
    if (!Tag) return;
    VD_TAG_VALUES(VD_LOAD)
    File.AttributeAsSet(Tag, QStringLiteral("ValidGasStandards"), this, QStringLiteral("ValidGasStandards"));
    File.AttributeAsSet(Tag, QStringLiteral("ValidLiqStandards"), this, QStringLiteral("ValidLiqStandards"));
    AttributeAsCDS(File, Tag, cSoundRows, *fdLAFunctions);
    if (TLumBinaryTag* store = File.FindFirstTag(Tag, cStoreTag, nullptr, false, false))
        LoadValveDataStoreFromTag(File, store, fValveDataStore);
    VD_TAG_TAIL(VD_LOAD)
    LoadCurves(File, Tag);
}

#define VD_PUT_Str(F) Out.Str(F);
#define VD_PUT_Bool(F) Out.Bool(F);
#define VD_PUT_Enum(F) Out.I32(static_cast<std::int32_t>(F));
#define VD_PUT_Int(F) Out.I32(F);
#define VD_PUT_Ext(F) Out.Ext(F);
#define VD_PUT_Date(F) Out.Raw(&F, sizeof(TDateTime));
#define VD_PUT_Char(F) Out.U32(F.unicode());
#define VD_PUT(Kind, N, F) VD_PUT_##Kind(F)

#define VD_GET_Str(F) F = In.Str();
#define VD_GET_Bool(F) F = In.Bool();
#define VD_GET_Enum(F) F = static_cast<decltype(F)>(In.I32());
#define VD_GET_Int(F) F = In.I32();
#define VD_GET_Ext(F) F = In.Ext();
#define VD_GET_Date(F) In.Raw(&F, sizeof(TDateTime));
#define VD_GET_Char(F) F = QChar(char16_t(In.U32()));
#define VD_GET(Kind, N, F) VD_GET_##Kind(F)

void tValveDescription::SaveSnapshot(TFlatWriter& Out)
{
    VD_TAG_VALUES(VD_PUT)
    Out.U32(fValidGasStandards);
    Out.U32(fValidLiqStandards);
    QByteArray sound;
    const bool withSound = fdLAFunctions->Active() && TableToAttributePayload(fdLAFunctions.get(), sound);
    Out.Bool(withSound);
    if (withSound) Out.Bytes(sound);
    for (const TStoreValue& v : cStoreValues) Out.Ext(fValveDataStore.*v.Member);
    SavePolynomSnapshot(Out, fValveDataStore.flPoly);
    SavePolynomSnapshot(Out, fValveDataStore.fdPoly);
    VD_TAG_TAIL(VD_PUT)
    for (const auto& f : fValveFunctions) SaveFunctionSnapshot(Out, *f);
}

void tValveDescription::LoadSnapshot(TFlatReader& In)
{
    VD_TAG_VALUES(VD_GET)
    fValidGasStandards = tSetOfValidNoiseStandards(In.U32());
    fValidLiqStandards = tSetOfValidNoiseStandards(In.U32());
    if (In.Bool() && !TableFromAttributePayload(*fdLAFunctions, In.Bytes()))
        throw EMxFileReadError(QStringLiteral("damaged snapshot"));
    for (const TStoreValue& v : cStoreValues) fValveDataStore.*v.Member = In.Ext();
    LoadPolynomSnapshot(In, fValveDataStore.flPoly);
    LoadPolynomSnapshot(In, fValveDataStore.fdPoly);
    VD_TAG_TAIL(VD_GET)
    for (const auto& f : fValveFunctions) LoadFunctionSnapshot(In, *f);
}

void tValveDescription::SaveCurves(TMxFile& File, TLumBinaryTag* Tag)
{
    TLumBinaryTag* list = File.FindFirstTag(Tag, cCurvesTag, nullptr, true, false);
    list->Clear();
    list->SetTagName(cCurvesTag);
    for (int k = 0; k < 14; ++k) {
        const tValveFunctionDescription& f = *fValveFunctions[static_cast<std::size_t>(k)];
        TLumBinaryTag* item = File.AddTag(list, ItemName(k), nullptr, false, false);
        SaveFunctionToTag(File, item, f);
    }
}

void tValveDescription::LoadCurves(TMxFile& File, TLumBinaryTag* Tag)
{
    TLumBinaryTag* list = File.FindFirstTag(Tag, cCurvesTag, nullptr, false, false);
    for (int k = 0; k < 14; ++k) {
        tValveFunctionDescription& f = *fValveFunctions[static_cast<std::size_t>(k)];
        TLumBinaryTag* item = list ? File.FindFirstTag(list, ItemName(k), nullptr, false, false) : nullptr;
        if (!item) {
            f.Storno();
            continue;
        }
        LoadFunctionFromTag(File, item, f);
    }
}
