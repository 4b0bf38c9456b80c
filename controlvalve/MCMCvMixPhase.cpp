// The items of the two-phase main module: the second phase's twin of the substance items and the per-phase
// results of each operating point.

#include "controlvalve/MCMCvMixPhase.h"

#include "foundation/ui/KelDictionary.h"

#include <array>
#include <optional>
#include <type_traits>

// Builds the items of the two-phase module in one constructor, on top of those the base class has
// made. The order matters because each stage reads what an earlier one left: the liquid's symbols
// are marked first, twins then copy the texts of their counterparts, and the variants for points
// 2, 3 and X are made from their finished base item. The per-phase results follow in the same
// pattern, then a few items get texts of their own. The rows come from two macro lists, expanded
// with local macros that pass each row on to a lambda.
MX_DEFINE_CLASS(TMCMCvMixPhase, "TMCMCvMixPhase", TCustomMCM3ControlValves)

namespace {

// Only a view of a caption table, without ownership. The tables below have static lifetime; a
// temporary array passed to L would leave the pointer dangling.
struct TMixValues
{
    const char* const* Texts = nullptr;
    std::size_t Count = 0;
};

// What the constructor sets on a second-phase item beside its texts.
struct TMixSettings
{
    // An empty optional leaves the item as its creation made it, so an explicit false is not the
    // same as no setting.
    std::optional<TEDetailLevel> Detail;
    std::optional<tInputState> Input;
    std::optional<bool> Modify;
    std::optional<bool> Used;
    std::optional<Extended> Lower; // in the basic unit
    std::optional<Extended> Upper;
    TMixValues Values;
    bool NoSymbol = false; // the twin's caption only
};

template <std::size_t N>
TMixValues L(const std::array<const char*, N>& texts)
{
    return {texts.data(), N};
}

// Apply adds the captions in array order, the empty last one included, so inserting or removing an
// entry shifts the ones after it.
const std::array<const char*, 7> cMixPhaseCaptions{
    "Fluessig", "Dampffoermig", "Gasfoermig", "Gasfoermig (Betriebsbedingungen)", "Zweiphasig (Fluessig/Dampf)",
    "Zweiphasig (Fluessig/Gas)", ""};
const std::array<const char*, 8> cMixCalculatedPhaseCaptions{
    " ", "Fluessig", "Dampffoermig", "Gasfoermig", "Gesaettigt", "Fest", "Ueberkritisch", "Zweiphasig"};
const std::array<const char*, 2> cMixSaturatedPhaseCaptions{"Fluessig", "Gas-/Dampffoermig"};
const std::array<const char*, 6> cMixSubstanceTypeCaptions{"*Wasser/Wasserdampf", "*Pulpe", "Standard",
                                                           "Erweitert", "AGA8-92", "GERG-2004"};
const std::array<const char*, 4> cMixGasMediumCaptions{
    "Gas, trocken (Normbedingungen)", "Gas, feucht (Normbedingungen)", "Gas, trocken (Betriebsbedingungen)",
    "Gas, feucht (Betriebsbedingungen)"};
const std::array<const char*, 3> cMixPulpCaptions{"Gebleichter Zellstoff", "TMP(thermomechanisch)",
                                                  "Altpapier/Recycled"};
const std::array<const char*, 5> cMixHumidityCaptions{"Relativ", "Spezifisch", "Absolut (FN,feucht)",
                                                      "Absolut (FN,trocken)", "Absolut (F,feucht)"};
const std::array<const char*, 3> cMixRhoNRiMCaptions{"<rho>n", "R", "M"};
const std::array<const char*, 3> cMixStandardConditionCaptions{"0 C, 1013 mbar", "60 F, 1013 mbar",
                                                               "Benutzerdefiniert"};
const std::array<const char*, 2> cMixViscosityCaptions{"Dynamisch", "Kinematisch"};

template <class T>
void Apply(T& item, const TMixSettings& s)
{
    if (s.Detail) item.SetDetailLevel(*s.Detail);
    if (s.Input) item.SetInputState(*s.Input);
    if (s.Modify) item.SetCanBeModified(*s.Modify);
    if (s.Used) item.SetIsUsed(*s.Used);
    // Decided by the static type, because the bound setters are called only on parameters and
    // AddValue only on multi-switches. Bounds given for a switch, or texts given for a parameter,
    // are dropped without notice.
    if constexpr (std::is_base_of_v<TCalcParameter, T>) {
        if (s.Lower) item.SetLowerBound(*s.Lower);
        if (s.Upper) item.SetUpperBound(*s.Upper);
    }
    if constexpr (std::is_base_of_v<TCustomCalcMultiSwitch, T>) {
        for (std::size_t i = 0; i < s.Values.Count; ++i) item.AddValue(QString::fromUtf8(s.Values.Texts[i]));
    }
}

// Point 2 gives ",Bp2", point 3 gives ",Bp3", and any other number gives the suffix of X; the
// constructor uses 4 for it.
QString PointSuffix(int point)
{
    return Translate(QString::fromLatin1(point == 2 ? ",Bp2" : point == 3 ? ",Bp3" : ",x"));
}

} // namespace

TMCMCvMixPhase::TMCMCvMixPhase(TObject* owner) : TCustomMCM3ControlValves(owner)
{
    // The liquid's viscosities are marked as the liquid's before anything copies their symbols.
    Eta1->SetShortCaption(QStringLiteral("<eta>1'"));
    Ny1->SetShortCaption(QStringLiteral("<ny>1'"));
    // Here k runs over points 2, 3 and X, with 4 standing for X.
    for (int k = 2; k <= 4; ++k) {
        TCalcItem* eta = k == 2 ? Eta1Ap2 : k == 3 ? Eta1Ap3 : Eta1ApX;
        TCalcItem* ny = k == 2 ? Ny1Ap2 : k == 3 ? Ny1Ap3 : Ny1ApX;
        eta->SetShortCaption(QStringLiteral("<eta>1'") + PointSuffix(k));
        ny->SetShortCaption(QStringLiteral("<ny>1'") + PointSuffix(k));
    }

    // An item with a twin takes the twin's texts as they stand now, once.
    const auto make = [this]<class T>(std::type_identity<T>, const char* name, TQuantity quantity,
                                       const TCalcItem* twin, const TMixSettings& s) {
        const QString caption = twin ? twin->RawCaption() : QString();
        // NoSymbol keeps the twin's caption but leaves the symbol empty, as does a missing twin.
        const QString symbol = twin && !s.NoSymbol ? twin->RawShortCaption() : QString();
        // Held in a local so that the bytes behind constData stay alive during the call that
        // creates the item.
        const QByteArray captionText = caption.toUtf8();
        T* item;
        // Only parameters take a quantity; for the other kinds the argument is ignored, which is
        // why the macro for them can pass qNoUnit.
        if constexpr (std::is_base_of_v<TCalcParameter, T>)
            item = Item<T>(name, captionText.constData(), symbol, quantity);
        else
            item = Item<T>(name, captionText.constData(), symbol);
        Apply(*item, s);
        return item;
    };

// The member's name also becomes the item's name as text, so renaming a member in the list renames
// the item. The remaining arguments of a row initialise TMixSettings; a row without any changes
// nothing on its item.
#define MIX_MAKE_S(Name, Kind, Twin, ...)                                                                   \
    Name = make(std::type_identity<Kind>{}, #Name, qNoUnit, Twin, TMixSettings{__VA_ARGS__});
#define MIX_MAKE_N(Name, Kind, Q, Twin, ...)                                                                \
    Name = make(std::type_identity<Kind>{}, #Name, Q, Twin, TMixSettings{__VA_ARGS__});
// The base item is created and given its settings before its variants, since each Variant call
// receives it.
#define MIX_MAKE_V(Name, Kind, VKind, V2, V3, VX, Q, Twin, ...)                                             \
    Name = make(std::type_identity<Kind>{}, #Name, Q, Twin, TMixSettings{__VA_ARGS__});                      \
    V2 = Variant<VKind>(#V2, Name, PointSuffix(2), Q);                                                       \
    V3 = Variant<VKind>(#V3, Name, PointSuffix(3), Q);                                                       \
    VX = Variant<VKind>(#VX, Name, PointSuffix(4), Q);
    MIX_SECOND_PHASE_ITEMS(MIX_MAKE_S, MIX_MAKE_N, MIX_MAKE_V)
#undef MIX_MAKE_S
#undef MIX_MAKE_N
#undef MIX_MAKE_V

    // The per-phase results; the marks of the inherited item's symbol where the row names one.
    const auto result = [this]<class T>(std::type_identity<T>, const char* name, TQuantity quantity,
                                         const char* caption, const char* symbol, const TCalcItem* inherited) {
        QString captionText = QString::fromUtf8(caption ? caption : "");
        QString symbolText = QString::fromUtf8(symbol);
        // An inherited item replaces the row's caption altogether, while the row's symbol is kept
        // and appended to the inherited one.
        if (inherited) {
            captionText = inherited->RawCaption();
            symbolText = inherited->RawShortCaption() + symbolText;
        }
        return Item<T>(name, captionText.toUtf8().constData(), symbolText, quantity);
    };
    const auto inheritedOf = [this](const char* name) -> const TCalcItem* {
        const QString n = QString::fromLatin1(name);
        // The match is by the start of the item's name and is case-sensitive. A new result whose
        // name begins with PVer or T2 thus takes over the inherited texts; the others use the
        // caption of their row.
        if (n.startsWith(QStringLiteral("PVer"))) return PVer;
        if (n.startsWith(QStringLiteral("T2"))) return t2;
        return nullptr;
    };
// One row yields four members, the name itself and the same name with Ap2, Ap3 and ApX, so the
// class has to declare all four.
#define MIX_MAKE_R(Name, Kind, Q, Caption, Symbol)                                                           \
    Name = result(std::type_identity<Kind>{}, #Name, Q, Caption, Symbol, inheritedOf(#Name));                \
    Name##Ap2 = Variant<Kind>(#Name "Ap2", Name, PointSuffix(2), Q);                                         \
    Name##Ap3 = Variant<Kind>(#Name "Ap3", Name, PointSuffix(3), Q);                                         \
    Name##ApX = Variant<Kind>(#Name "ApX", Name, PointSuffix(4), Q);
    MIX_PHASE_RESULT_ITEMS(MIX_MAKE_R)
#undef MIX_MAKE_R

    // The second phase's inlet density and viscosities get their own texts once everything exists.
    const auto retitle = [](TCalcItem* base, TCalcItem* v2, TCalcItem* v3, TCalcItem* vx, const char* caption,
                            const char* symbol) {
        const QString c = QString::fromUtf8(caption);
        const QString s = QString::fromUtf8(symbol);
        base->SetCaption(c);
        base->SetShortCaption(s);
        int k = 2;
        // The points share the caption and differ in the symbol's suffix: k counts 2, 3, 4 along
        // the list, so "<rho>1\"" is followed by ",Bp2", ",Bp3" and ",x" in turn. The variants
        // must therefore be passed in this order.
        for (TCalcItem* v : {v2, v3, vx}) {
            v->SetCaption(c);
            v->SetShortCaption(s + PointSuffix(k++));
        }
    };
    retitle(Rho1V, rho1VAp2, rho1VAp3, rho1VApX, "Gasdichte (t1,p1)", "<rho>1\"");
    retitle(Eta1V, eta1VAp2, eta1VAp3, eta1VApX, "Dynamische Viskositaet (t1,p1)", "<eta>1\"");
    retitle(Ny1V, ny1VAp2, ny1VAp3, ny1VApX, "Kinematische Viskositaet (t1,p1)", "<ny>1\"");

    // Comes last, when the items of this class have been created and have their final texts.
    BuildParameterList();
}
