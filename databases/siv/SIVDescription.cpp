/*
 * Fills, copies and stores safety-valve records and the curves that belong to them. One table of
 * values, SD_TAG_VALUES, is expanded three times, for saving, loading and copying, so that the
 * three stay in step; the curves are handled apart from it, each under its own numbered item tag.
 * A curve is filled either from a row of the curve table or from its item in the document, and
 * where neither is found it is marked invalid while the rest of the record still loads. The
 * factories at the end let other code create the records without knowing their classes.
 */
#include "databases/siv/SIVDescription.h"

#include "databases/siv/DataModuleSIVDB.h"
#include "databases/valvedesc/ValveDescriptionRecord.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/tables/ClientDataSet.h"

#include <QDateTime>

namespace {

// SaveToTag and LoadFromTag both find the curve list by this name, so changing it cuts off the
// curves of documents already stored.
const QString cCurvesTag = QStringLiteral("AlphaWFunctionList");

// The number is the curve's index, counted from 0: the five curves lie under Item_0 to Item_4.
// Loading goes by this name, not by the order of the tags.
QString ItemName(int i)
{
    return QStringLiteral("Item_") + QString::number(i);
}

// A text list as the document holds it: every line ended by CR LF.
QString ListText(const QStringList& lines)
{
    // The last line gets its ending too: "a" and "b" become "a\r\nb\r\n", and an empty list
    // becomes an empty text. ListOfText counts on that final ending.
    QString text;
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    return text;
}

// The way back from ListText. It also takes text with bare CR or bare LF endings, and text whose
// last line has no ending.
QStringList ListOfText(const QString& text)
{
    QString t = text;
    // The pair has to go first; replacing single CRs first would turn each CR LF into two breaks
    // and put an empty line after every line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Takes off one ending and no more, so that empty lines at the end survive: "a\r\n\r\n"
    // becomes "a\n\n", then "a\n", and splits into "a" and "".
    if (t.endsWith(u'\n')) t.chop(1);
    // Splitting an empty text would give a list with one empty string, hence the separate case.
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

} // namespace

// ---- curves

void tAlphaWFunctionDescription2::Load(int CurveId)
{
    if (TDataModuleSIVDB* db = DataModuleSIVDB())
        LoadFrom(db->SIVCurve(), CurveId);
    else {
        // The id is kept even without a database, so CurveID() still tells which curve was asked
        // for.
        FCurveID = CurveId;
        fValid = false;
    }
}

void tAlphaWFunctionDescription2::LoadFrom(TClientDataSet& Curves, int CurveId)
{
    FCurveID = CurveId;
    // Active() is tested first, so a closed table is not searched. On success Locate has moved the
    // table's cursor to the row that LoadRow then reads; the cursor is not put back.
    fValid = Curves.Active() && Curves.Locate(QStringLiteral("CurveID"), TFieldValue(CurveId));
    if (fValid) LoadRow(Curves);
}

// ---- tSIVDescription2

#define SD_TAG_VALUES(X)                                                                                     \
    X(Str, "SIVValveName", SIVValveName)                                                                     \
    X(Str, "Manufacturer", Manufacturer)                                                                     \
    X(Str, "Series", Series)                                                                                 \
    X(Str, "Material", Material)                                                                             \
    X(Bool, "SIVFound", SIVFound)                                                                            \
    X(Ext, "DNValve1", DNValve1)                                                                             \
    X(Ext, "DNValve2", DNValve2)                                                                             \
    X(Str, "DNv1", DNv1)                                                                                     \
    X(Str, "DNv2", DNv2)                                                                                     \
    X(Ext, "PNValve1", PNValve1)                                                                             \
    X(Ext, "PNValve2", PNValve2)                                                                             \
    X(Str, "PNv1", PNv1)                                                                                     \
    X(Str, "PNv2", PNv2)                                                                                     \
    X(Ext, "AlphaWL", AlphaWL)                                                                               \
    X(Ext, "AlphaWG", AlphaWG)                                                                               \
    X(Ext, "A0", A0)                                                                                         \
    X(Ext, "hL", hL)                                                                                         \
    X(Ext, "hG", hG)                                                                                         \
    X(Ext, "pap0", pap0)                                                                                     \
    X(Ext, "pMin", pmin)                                                                                     \
    X(Ext, "pMax", pmax)                                                                                     \
    X(Ext, "tmin", tmin)                                                                                     \
    X(Ext, "tmax", tmax)                                                                                     \
    X(Bool, "Gas", Gas)                                                                                      \
    X(Bool, "Liquid", Liquid)                                                                                \
    X(Bool, "Water", Water)                                                                                  \
    X(Bool, "SaturatedSteam", SaturatedSteam)                                                                \
    X(Bool, "OverheatedSteam", OverheatedSteam)                                                              \
    X(Bool, "Corrosive", Corrosive)                                                                          \
    X(Bool, "HotWater", HotWater)                                                                            \
    X(Bool, "HeatTransfer", HeatTransfer)                                                                    \
    X(Int, "CharIDLiq", CharIDLiq)                                                                           \
    X(Int, "CharIDGas", CharIDGas)                                                                           \
    X(List, "Info", Info)                                                                                    \
    X(List, "InfoE", InfoE)                                                                                  \
    X(Str, "Standard", Standard)                                                                             \
    X(Str, "TypeNo", TypeNo)                                                                                 \
    X(Id, "MaterialID", MaterialID)                                                                          \
    X(Id, "SIVValveId", SIVValveId)                                                                          \
    X(Id, "SeriesID", SeriesID)                                                                              \
    X(Id, "ManufacturerID", ManufacturerID)                                                                  \
    X(Date, "Modified", Modified)                                                                            \
    X(Char, "QuillFlag", QuillFlag)

// The macros of this family expand inside SaveToTag and use its parameters File and Tag by name,
// so renaming those breaks them.
#define SD_SAVE_Str(N, F) File.AddAnsiStrAttr(Tag, QStringLiteral(N), F);
#define SD_SAVE_List(N, F) File.AddAnsiStrAttr(Tag, QStringLiteral(N), ListText(F));
#define SD_SAVE_Bool(N, F) File.AddBooleanAttr(Tag, QStringLiteral(N), F);
#define SD_SAVE_Int(N, F) File.AddLongIntAttr(Tag, QStringLiteral(N), F);
// Ids are stored like other integers. They are a kind of their own because copying has to tell
// them apart.
#define SD_SAVE_Id(N, F) SD_SAVE_Int(N, F)
#define SD_SAVE_Ext(N, F) File.AddExtendedAttr(Tag, QStringLiteral(N), F);
#define SD_SAVE_Date(N, F) File.AddDateTimeAttr(Tag, QStringLiteral(N), F);
#define SD_SAVE_Char(N, F) File.AddCharAttr(Tag, QStringLiteral(N), F);
// Pastes the kind onto the macro name: X(Ext, "pMin", pmin) becomes SD_SAVE_Ext("pMin", pmin). A
// new kind therefore needs a macro in the save, load and copy families.
#define SD_SAVE(Kind, N, F) SD_SAVE_##Kind(N, F)

// The field's present value goes along as the last argument, so what the record held before
// loading can matter.
#define SD_LOAD_Str(N, F) F = File.AttributeAsString(Tag, QStringLiteral(N), F);
// Unlike the other kinds, a list passes an empty text along and not its present lines.
#define SD_LOAD_List(N, F) F = ListOfText(File.AttributeAsString(Tag, QStringLiteral(N), QString()));
#define SD_LOAD_Bool(N, F) F = File.AttributeAsBoolean(Tag, QStringLiteral(N), F);
#define SD_LOAD_Int(N, F) F = static_cast<int>(File.AttributeAsInteger(Tag, QStringLiteral(N), F));
#define SD_LOAD_Id(N, F) SD_LOAD_Int(N, F)
#define SD_LOAD_Ext(N, F) F = File.AttributeAsFloat(Tag, QStringLiteral(N), F);
#define SD_LOAD_Date(N, F) F = File.AttributeAsDateTime(Tag, QStringLiteral(N), F);
#define SD_LOAD_Char(N, F) F = File.AttributeAsChar(Tag, QStringLiteral(N), F);
#define SD_LOAD(Kind, N, F) SD_LOAD_##Kind(N, F)

// Everything but the database ids.
#define SD_COPY_Id(N, F)
// Here s is the source record, a local of Assign. The Id kind expands to nothing, so the target
// keeps its own four ids.
#define SD_COPY_Str(N, F) F = s->F;
#define SD_COPY_List SD_COPY_Str
#define SD_COPY_Bool SD_COPY_Str
#define SD_COPY_Int SD_COPY_Str
#define SD_COPY_Ext SD_COPY_Str
#define SD_COPY_Date SD_COPY_Str
#define SD_COPY_Char SD_COPY_Str
#define SD_COPY(Kind, N, F) SD_COPY_##Kind(N, F)

tSIVDescription2::tSIVDescription2()
{
    // The curves must exist before Clear(), which goes through all five pointers.
    for (int i = 0; i < 5; ++i) fAlphaWFunctions[static_cast<std::size_t>(i)] = std::make_unique<tAlphaWFunctionDescription2>(i);
    Clear();
}

tSIVDescription2::~tSIVDescription2() = default;

void tSIVDescription2::Clear()
{
    for (auto& f : fAlphaWFunctions) f->Storno();
    for (Extended* v : {&DNValve1, &DNValve2, &PNValve1, &PNValve2, &AlphaWL, &AlphaWG, &A0, &hL, &hG, &pap0, &pmin,
                        &pmax, &tmin, &tmax})
        *v = NA;
    Info.clear();
    InfoE.clear();
    SIVFound = false;
    SIVValveName.clear();
    Manufacturer.clear();
    Series.clear();
    SIVValveId = -1;
    DNv1.clear();
    DNv2.clear();
    PNv1.clear();
    PNv2.clear();
    for (bool* b : {&Gas, &Liquid, &Water, &SaturatedSteam, &OverheatedSteam, &Corrosive, &HotWater, &HeatTransfer})
        *b = false;
    CharIDLiq = -1;
    CharIDGas = -1;
    Standard.clear();
    TypeNo.clear();
    QuillFlag = u'U';
    // A cleared record, and so a newly built one, carries the time of clearing as its date of
    // change.
    Modified = LumQDateTimeToDateTime(QDateTime::currentDateTime());
}

void tSIVDescription2::Assign(const IDescriptionRecord& Source)
{
    // The type is checked before anything is written, so a source of the wrong class leaves this
    // record as it was.
    const auto* s = dynamic_cast<const tSIVDescription2*>(&Source);
    if (!s) throw EInvalidCast();
    if (s == this) return;
    // Curves are copied into the existing objects, index by index; references handed out by
    // GetAlphaWFunction stay valid.
    for (std::size_t i = 0; i < fAlphaWFunctions.size(); ++i) fAlphaWFunctions[i]->Assign(s->fAlphaWFunctions[i].get());
    SD_TAG_VALUES(SD_COPY)
}

void tSIVDescription2::SaveToTag(TMxFile& File, TLumBinaryTag* Tag)
{
    if (!Tag) return;
    SD_TAG_VALUES(SD_SAVE)
    TLumBinaryTag* list = File.FindFirstTag(Tag, cCurvesTag, nullptr, true, true);
    // Emptied first, so that saving again into the same tag leaves no items of an earlier save.
    // The name is set after clearing, so the list ends up with the one loading looks for.
    list->Clear();
    list->SetTagName(cCurvesTag);
    for (int k = 0; k < 5; ++k) {
        const tAlphaWFunctionDescription2& f = GetAlphaWFunction(k);
        // Saving passes true as the fourth argument and uses the result directly; loading passes
        // false there and has to reckon with null.
        TLumBinaryTag* item = File.FindFirstTag(list, ItemName(k), nullptr, true, true);
        SaveFunctionToTag(File, item, f);
    }
}

void tSIVDescription2::LoadFromTag(TMxFile& File, TLumBinaryTag* Tag)
{
    if (!Tag) return;
    SD_TAG_VALUES(SD_LOAD)
    TLumBinaryTag* list = File.FindFirstTag(Tag, cCurvesTag, nullptr, false, true);
    // Goes through all five curves whatever the document holds. With only Item_0 to Item_2
    // present, curves 3 and 4 are marked invalid and the first three are read.
    for (int k = 0; k < 5; ++k) {
        tAlphaWFunctionDescription2& f = GetAlphaWFunction(k);
        TLumBinaryTag* item = list ? File.FindFirstTag(list, ItemName(k), nullptr, false, true) : nullptr;
        if (!item) {
            // Needed when loading into a record already in use: without it a curve from the
            // previous valve would still count as valid.
            f.Storno();
            continue;
        }
        LoadFunctionFromTag(File, item, f);
    }
}

// ---- tSIVDescription

tSIVDescription::tSIVDescription()
{
    for (int i = 0; i < 3; ++i) fAlphaWFunctions[static_cast<std::size_t>(i)] = std::make_unique<tAlphaWFunctionDescription>(i);
}

tSIVDescription::~tSIVDescription() = default;

// Replaces whatever factories were set. Each call of a factory makes a new record that belongs to
// the caller.
void InstallSIVDescriptionFactories()
{
    DescriptionFactories().SIVDescription2 = [] { return std::make_unique<tSIVDescription2>(); };
    DescriptionFactories().SIVDescription = [] { return std::make_unique<tSIVDescription>(); };
}
