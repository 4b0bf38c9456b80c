/*
 * Keeps the ordered list of user-defined fields of a calculation and moves it between memory,
 * document tags and scheme files. Changes to the list run inside a nestable bracket: fields and
 * registered controls may report as often as they like, but the editing notice goes out when the
 * outermost bracket closes. Value changes use a second counter, and its return to zero fires the
 * after-event and tells the owner's main module, except during loading. Scheme files are first
 * read into a separate collection without an owner and are then assigned or merged, so a file that
 * cannot be read leaves the present fields alone.
 */
#include "calc/adddata/MxAdditionalDatas.h"

#include "calc/modules/ICalcModule.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/StartFiles.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QFileInfo>
#include <algorithm>

MX_DEFINE_CLASS(TMxAdditionalDatas, "TMxAdditionalDatas", TObject)

namespace {

// Both saving and loading look up tags by these names, so changing one makes fields in existing
// files unfindable.
const QString cItems = QStringLiteral("Items");
const QString cAdditionalDatas = QStringLiteral("AdditionalDatas");
const QString cScheme = QStringLiteral("Scheme");

// Calculation kinds below this order number have a default scheme.
constexpr int cKindsWithScheme = 25;

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Pairs BeforeDefChange with AfterDefChange, also when an exception leaves the scope. Brackets
// nest freely, so a method such as Insert can open one and call Add and Move, which open their
// own, and still cause a single editing notice. The collection must outlive the bracket.
class TMxAdditionalDatas::TDefBracket
{
public:
    explicit TDefBracket(TMxAdditionalDatas& c) : C(c) { C.BeforeDefChange(); }
    ~TDefBracket() { C.AfterDefChange(); }
    TDefBracket(const TDefBracket&) = delete;
    TDefBracket& operator=(const TDefBracket&) = delete;

private:
    TMxAdditionalDatas& C;
};

// The search pattern starts as a free-standing integer field and is never null afterwards, which
// Matches and FindNext rely on. Its kind does not matter for comparing names or captions; Find,
// where the kind counts, puts in a pattern of the right kind.
TMxAdditionalDatas::TMxAdditionalDatas(IMxAddDataOwner* owner)
    : fOwner(owner), fFindItem(NewAddData(TMxAddDataInt::StaticClassInfo(), nullptr))
{
}

// The raised counter never returns to zero, so brackets and field notices during destruction
// deliver nothing. Clearing the owner keeps BeginUpdate, EndUpdate and calculation events away
// from a document that may itself be going.
TMxAdditionalDatas::~TMxAdditionalDatas()
{
    // No deliveries while going.
    ++fDefChangeCounter;
    fOwner = nullptr;
    fControlMsgList.clear();
    while (!fList.empty()) fList.pop_back();
}

// Judges by the text form, not by the default value: a yes/no field counts even when it is false,
// as its text is "Nein", while separator lines and headings have no text and are not counted.
int TMxAdditionalDatas::CountNotEmpty() const
{
    return static_cast<int>(std::count_if(fList.begin(), fList.end(),
                                          [](const auto& f) { return !f->GetDataStr().isEmpty(); }));
}

// Sets only the wish for an editing notice; the caller's bracket delivers it. The returned pointer
// survives later moves within the list, because the list holds owning pointers and not the fields
// themselves.
TMxAdditionalData* TMxAdditionalDatas::Append(std::unique_ptr<TMxAdditionalData> field)
{
    fList.push_back(std::move(field));
    fWantEditingChange = true;
    return fList.back().get();
}

TMxAdditionalData* TMxAdditionalDatas::Add(const TClassInfo& kind)
{
    TDefBracket bracket(*this);
    return Append(NewAddData(kind, this));
}

TMxAdditionalData* TMxAdditionalDatas::AddNewItem(const TClassInfo& kind, const QString& name,
                                                  const QString& caption, const QString& shortCaption,
                                                  QObject* settingsPanel)
{
    // The outer bracket holds back the editing notice until name, captions and settings are in
    // place; with Add's bracket alone, the controls would be told of a field that has no name yet.
    TDefBracket bracket(*this);
    TMxAdditionalData* field = Add(kind);
    field->SetName(name);
    field->SetCaption(caption);
    field->SetShortCaption(shortCaption);
    if (settingsPanel) field->ReadFromPanel(settingsPanel);
    // Data notices are not held back by the bracket, so the registered controls receive this one
    // before the editing notice.
    DataChange();
    return field;
}

// Looks only at the fields' own controls and returns -1 for a label; AddDataOfControl accepts
// labels as well.
int TMxAdditionalDatas::IndexOfControl(const QObject* control) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Controls().IsInList(control)) return i;
    return -1;
}

TMxAdditionalData* TMxAdditionalDatas::AddDataOfControl(const QObject* control) const
{
    if (!control) return nullptr;
    for (int i = 0; i < Count(); ++i) {
        const TMxAddDataControlList& controls = Items(i)->Controls();
        if (controls.IsInList(control) || controls.LabelIsInList(control)) return Items(i);
    }
    return nullptr;
}

TMxAdditionalData* TMxAdditionalDatas::Insert(const TClassInfo& kind, int index)
{
    TDefBracket bracket(*this);
    TMxAdditionalData* field = Add(kind);
    // The new field is at the end and is then moved: with three fields and index 1 this is Move(3,
    // 1). An index out of range makes Move return false, and the field stays last.
    Move(Count() - 1, index);
    return field;
}

// Unlike Move and ChangeType, which return false, an index out of range raises an exception here.
void TMxAdditionalDatas::Delete(int index)
{
    TDefBracket bracket(*this);
    if (index < 0 || index >= Count())
        throw EMxException(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
    // Out of the list first: the field's last notifications must not find itself among the fields.
    std::unique_ptr<TMxAdditionalData> field = std::move(fList[static_cast<std::size_t>(index)]);
    fList.erase(fList.begin() + index);
    fWantEditingChange = true;
    field.reset();
}

void TMxAdditionalDatas::Clear()
{
    TDefBracket bracket(*this);
    while (!fList.empty()) Delete(0);
}

// The target is the field's final position, counted after it has been taken out: in A B C D,
// Move(0, 2) first leaves B C D and then gives B C A D.
bool TMxAdditionalDatas::Move(int from, int to)
{
    TDefBracket bracket(*this);
    if (from < 0 || from >= Count() || to < 0 || to >= Count()) return false;
    if (from == to) return true;
    std::unique_ptr<TMxAdditionalData> field = std::move(fList[static_cast<std::size_t>(from)]);
    fList.erase(fList.begin() + from);
    fList.insert(fList.begin() + to, std::move(field));
    fWantEditingChange = true;
    return true;
}

// Replaces the field by one of another kind at the same position. The name and captions travel
// through a free-standing copy; the value survives only if the kinds are equal, otherwise the new
// kind's default stays. The note is carried separately, as in AddCopy.
bool TMxAdditionalDatas::ChangeType(int index, const TClassInfo& kind)
{
    TDefBracket bracket(*this);
    if (index < 0 || index >= Count()) return false;
    std::unique_ptr<TMxAdditionalData> copy = NewAddData(kind, nullptr);
    copy->Assign(*Items(index));
    const QString note = Items(index)->Note();
    // The old field must go before the new one gets its name, or the name would still be taken and
    // the new field would receive a numbered one.
    Delete(index);
    TMxAdditionalData* field = Insert(kind, index);
    field->Assign(*copy);
    field->SetNote(note);
    return true;
}

void TMxAdditionalDatas::Assign(const TMxAdditionalDatas& source)
{
    // Without this test, Clear would empty the source before it is copied.
    if (&source == this) return;
    TDefBracket bracket(*this);
    Clear();
    for (const auto& f : source.fList) AddCopy(*f);
}

TMxAdditionalData* TMxAdditionalDatas::AddCopy(const TMxAdditionalData& source)
{
    TMxAdditionalData* field = Add(source.ClassInfo());
    field->Assign(source);
    // A field's own copy leaves the note behind; a copied list must not lose it.
    field->SetNote(source.Note());
    return field;
}

void TMxAdditionalDatas::Storno()
{
    // Holding the counter above zero for the whole loop turns the fields' own changes into one
    // before-event and one after-event. Both carry a null sender, meaning the whole list, so
    // handlers must accept null.
    BeforeDataChange(nullptr);
    struct TAfter
    {
        TMxAdditionalDatas* C;
        ~TAfter() { C->AfterDataChange(nullptr); }
    } after{this};
    // The loop runs over copied pointers, so a handler that adds or moves fields does not
    // invalidate it.
    std::vector<TMxAdditionalData*> fields;
    for (const auto& f : fList) fields.push_back(f.get());
    for (TMxAdditionalData* f : fields) f->Storno();
}

int TMxAdditionalDatas::FindName(const QString& name)
{
    fFindMode = fmName;
    fFindIndex = -1;
    fFindItem->SetName(name);
    return FindNext();
}

int TMxAdditionalDatas::Find(const TMxAdditionalData& field)
{
    fFindMode = fmIdentical;
    fFindIndex = -1;
    // IsIdenticalDef also compares the kind, so the pattern must be of the sought field's kind. It
    // is a copy and does not depend on the field afterwards.
    std::unique_ptr<TMxAdditionalData> pattern = NewAddData(field.ClassInfo(), nullptr);
    pattern->Assign(field);
    fFindItem = std::move(pattern);
    return FindNext();
}

bool TMxAdditionalDatas::Matches(const TMxAdditionalData& field) const
{
    switch (fFindMode) {
    case fmName:
        return SameText(field.Name(), fFindItem->Name());
    case fmCaption:
        return SameText(field.Caption(), fFindItem->Caption());
    case fmShortCaption:
        return SameText(field.ShortCaption(), fFindItem->ShortCaption());
    case fmIdentical:
        return field.IsIdenticalDef(*fFindItem);
    }
    return false;
}

// Continues behind the last hit with the mode and pattern of the last search. After the end the
// index is -1, so a further call starts again at the first field.
int TMxAdditionalDatas::FindNext()
{
    if (fFindItem->Name().isEmpty()) return fFindIndex;
    ++fFindIndex;
    while (fFindIndex < Count() && !Matches(*Items(fFindIndex))) ++fFindIndex;
    if (fFindIndex >= Count()) fFindIndex = -1;
    return fFindIndex;
}

// Options are a bit set indexed by the enumerators. A source field is added if it has no identical
// twin or admoDubs is set, and if its name is free or admoDubNames is set. Otherwise an existing
// field of the same name and kind takes over its captions, unless admoLeaveCaptions is set. With
// no options, a field whose name and kind exist but whose caption differs is therefore not added;
// only the captions change and the present value stays.
bool TMxAdditionalDatas::Merge(const TMxAdditionalDatas* source, TEADMergeOptions options)
{
    if (!source) return false;
    const auto has = [options](TEADMergeOption o) { return (options >> o) & 1u; };
    TDefBracket bracket(*this);
    for (const auto& f : source->fList) {
        const int named = FindName(f->Name());
        const bool identicalExists = Find(*f) >= 0;
        if ((has(admoDubs) || !identicalExists) && (has(admoDubNames) || named < 0)) {
            AddCopy(*f);
        } else if (!has(admoLeaveCaptions) && named >= 0 && Items(named)->ClassName() == f->ClassName()) {
            Items(named)->SetShortCaption(f->ShortCaption());
            Items(named)->SetCaption(f->Caption());
        }
    }
    return true;
}

// Compares without regard to case and appends the number to the wanted name, not to the previous
// try: if "Width" and "width0" exist, "Width" becomes "Width1". The old name is used only when the
// new one is empty.
QString TMxAdditionalDatas::ValidateName(const QString& oldName, const QString& newName) const
{
    if (newName.isEmpty()) return oldName;
    const auto taken = [this](const QString& name) {
        return std::any_of(fList.begin(), fList.end(), [&](const auto& f) { return SameText(f->Name(), name); });
    };
    QString candidate = newName;
    for (int i = 0; taken(candidate); ++i) candidate = newName + QString::number(i);
    return candidate;
}

void TMxAdditionalDatas::AddControlMsg(const QObject* control, TNotifyEvent editingChange,
                                       TNotifyEvent dataChange)
{
    // One entry per control: a second registration is ignored and the first handlers stay until
    // DelControlMsg.
    if (std::any_of(fControlMsgList.begin(), fControlMsgList.end(),
                    [control](const TControlMsg& m) { return m.Control == control; }))
        return;
    fControlMsgList.push_back({control, std::move(editingChange), std::move(dataChange)});
}

void TMxAdditionalDatas::DelControlMsg(const QObject* control)
{
    std::erase_if(fControlMsgList, [control](const TControlMsg& m) { return m.Control == control; });
}

void TMxAdditionalDatas::DataChange()
{
    // Delivery runs over a copy, so handlers may register or remove controls. A control removed
    // during the round is still called in it.
    for (const TControlMsg& m : std::vector<TControlMsg>(fControlMsgList))
        if (m.DataChange) m.DataChange(this);
}

void TMxAdditionalDatas::EditingChange()
{
    // Inside a bracket the delivery waits for its end; outside, a field's definition change goes out at once.
    if (fDefChangeCounter > 0) {
        fWantEditingChange = true;
        return;
    }
    // Cleared before delivery, or a bracket opened and closed by a handler would deliver the same
    // change again.
    fWantEditingChange = false;
    for (const TControlMsg& m : std::vector<TControlMsg>(fControlMsgList))
        if (m.EditingChange) m.EditingChange(this);
}

void TMxAdditionalDatas::BeforeDataChange(TMxAdditionalData* field)
{
    if (fDataChangeCounter == 0) fOnBeforeDataChange.Fire(field);
    ++fDataChangeCounter;
}

void TMxAdditionalDatas::AfterDataChange(TMxAdditionalData* field)
{
    fDataChangeCounter = std::max(0, fDataChangeCounter - 1);
    if (fDataChangeCounter != 0) return;
    fOnAfterDataChange.Fire(field);
    // The document learns of the change as a calculation event of its main module, so that it is marked
    // changed and enters the undo history.
    if (fOwner && !fLoading)
        if (ICalcModule* main = fOwner->GetAddDataMainModule()) {
            TCalcUpdateGuard guard(main, true);
            main->CalcEvent(ceParametersChange, nullptr);
        }
}

void TMxAdditionalDatas::BeforeDefChange()
{
    if (fOwner) fOwner->BeginUpdate();
    if (fDefChangeCounter == 0) fOnBeforeDefChange.Fire(this);
    ++fDefChangeCounter;
}

// The owner's EndUpdate matches BeginUpdate at every level, while the events belong to the
// outermost level only. Registered controls get their editing notice before the after-event fires.
void TMxAdditionalDatas::AfterDefChange()
{
    if (fOwner) fOwner->EndUpdate(true);
    fDefChangeCounter = std::max(0, fDefChangeCounter - 1);
    if (fDefChangeCounter == 0 && fWantEditingChange) EditingChange();
    if (fDefChangeCounter == 0) fOnAfterDefChange.Fire(this);
}

void TMxAdditionalDatas::SaveToTag(TMxFile& file, TLumBinaryTag* tag)
{
    if (!tag) return;
    TLumBinaryTag* items = tag->FindFirstTag(cItems, nullptr, true, true);
    // Tags of fields deleted since the last save must not come back on reading.
    items->Clear();
    items->SetTagName(cItems);
    for (const auto& f : fList) {
        TLumBinaryTag* child = file.AddTag(items, f->Name().left(255), f.get(), false, false);
        f->SaveToTag(file, child);
    }
}

void TMxAdditionalDatas::LoadFromTag(TMxFile& file, TLumBinaryTag* tag)
{
    TDefBracket bracket(*this);
    const bool wasLoading = fLoading;
    // Keeps AfterDataChange from reporting loaded values to the document as changes. The earlier
    // flag is restored before the bracket closes, because locals are destroyed in reverse order.
    fLoading = true;
    struct TRestore
    {
        bool& Flag;
        bool Value;
        ~TRestore() { Flag = Value; }
    } restore{fLoading, wasLoading};
    Clear();
    if (!tag) return;
    TLumBinaryTag* items = tag->FindFirstTag(cItems, nullptr, true, false);
    try {
        for (int i = 0; i < items->Count(); ++i) {
            TLumBinaryTag* child = items->GetTags(i);
            const QString className = file.AttributeAsString(child, QStringLiteral("ClassName"), QString());
            const TClassInfo* kind = FindAddDataType(className);
            if (!kind) throw EMxException(QStringLiteral("Klasse %1 nicht gefunden").arg(className));
            Add(*kind)->LoadFromTag(file, child);
        }
    } catch (...) {
        // A document never holds part of its fields.
        Clear();
        throw;
    }
}

// ---- scheme files ----

void TMxAdditionalDatas::ReadScheme(const QString& fileName, TMxAdditionalDatas& into)
{
    TMxFile file;
    file.Load(fileName);
    TLumBinaryTag* calculation = file.CalculationTag();
    // Checked before anything is read into the target, so a file of another type leaves it
    // unchanged.
    if (file.AttributeAsString(calculation, cScheme, QString()) != QLatin1String(cAddDataSchemeMark))
        throw EMxException(Translate("Die Datei ist kein Zusatzdaten-Schema."));
    into.LoadFromTag(file, calculation->FindFirstTag(cAdditionalDatas, nullptr, false, true));
}

bool TMxAdditionalDatas::LoadFromFile(const QString& fileName, bool resetValues)
{
    return LoadSchemeFile(fileName, resetValues, false);
}

bool TMxAdditionalDatas::LoadSchemeFile(const QString& fileName, bool resetValues, bool sayOnce)
{
    // Only when the whole file has been read does Assign replace the present fields.
    TMxAdditionalDatas read;
    try {
        ReadScheme(fileName, read);
    } catch (const EMxException& e) {
        QString detail = e.Message();
        if (const auto* fe = dynamic_cast<const EMxFileError*>(&e); fe && !fe->Detail().isEmpty())
            detail += QStringLiteral(" ") + fe->Detail();
        const QString text = Translate("Das Schema kann nicht gelesen werden:") + QStringLiteral("\r") + fileName +
                             QStringLiteral("\r") + detail;
        if (sayOnce)
            ReportStartFileOnce(fileName, text);
        else
            KelMessageDlg(text, mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    TDefBracket bracket(*this);
    Assign(read);
    if (resetValues) Storno();
    return true;
}

// Returns false both when the user declines to overwrite and when saving fails; only the failure
// shows an error message.
bool TMxAdditionalDatas::SaveToFile(const QString& fileName)
{
    if (QFileInfo::exists(fileName) &&
        KelMessageDlg(Translate("Das Schema existiert bereits.") + QStringLiteral("\r") +
                          Translate("Moechten Sie das bestehende Schema ueberschreiben?"),
                      mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return false;
    try {
        TMxFile file;
        TLumBinaryTag* calculation = file.CalculationTag();
        file.AddAnsiStrAttr(calculation, cScheme, QLatin1String(cAddDataSchemeMark));
        SaveToTag(file, calculation->FindFirstTag(cAdditionalDatas, nullptr, true, true));
        file.Save(fileName);
    } catch (const EMxException& e) {
        KelMessageDlg(Translate("Das Schema kann nicht gespeichert werden:") + QStringLiteral("\r") + fileName +
                          QStringLiteral("\r") + e.Message(),
                      mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    return true;
}

bool TMxAdditionalDatas::MergeFile(const QString& fileName, TEADMergeOptions options, bool resetValues)
{
    TMxAdditionalDatas read;
    // The reset applies to the fields just read, before merging, so fields already present keep
    // their values.
    if (!read.LoadFromFile(fileName, resetValues)) return false;
    return Merge(&read, options);
}

// A missing scheme returns false without a message; one that exists but cannot be read is reported
// by LoadFromFile.
bool TMxAdditionalDatas::LoadScheme(const QString& name, bool isPrivate)
{
    return AddDataSchemeExists(name, isPrivate) && LoadFromFile(SchemeFileName(name, isPrivate), false);
}

bool TMxAdditionalDatas::MergeScheme(const QString& name, bool isPrivate, TEADMergeOptions options,
                                     bool resetValues)
{
    return AddDataSchemeExists(name, isPrivate) &&
           MergeFile(SchemeFileName(name, isPrivate), options, resetValues);
}

void TMxAdditionalDatas::ResetToDefaultScheme()
{
    // While a document is loading, its fields come from the file and must not be replaced by the
    // default scheme.
    if (fLoading) return;
    TDefBracket bracket(*this);
    Clear();
    if (!fOwner) return;
    const int kind = fOwner->GetCalcKindIndex();
    // Indexes 0 to 24 go on to the scheme; for others the list stays empty.
    if (kind < 0 || kind >= cKindsWithScheme) return;
    const QString cls = fOwner->GetDocumentClassName();
    // Every new calculation reads the default scheme: a damaged one is said once in a run, and the
    // calculations start without fields.
    const QString file =
        SchemeFileName(MainOptions().GetADefaultAddDataScheme(cls, false), MainOptions().GetDefAddDataIsPrivate(cls));
    if (!file.isEmpty()) LoadSchemeFile(file, false, true);
}

// A name containing a slash is taken as a path, any other is looked up among the templates. The
// result is empty when the file does not exist, which AddDataSchemeExists uses as its test.
QString SchemeFileName(const QString& name, bool isPrivate)
{
    if (name.isEmpty()) return QString();
    QString fileName = AddFileExt(name, QStringLiteral("adt"));
    if (!name.contains(u'/')) fileName = MainOptions().BuildTemplateFN(fileName, QString(), isPrivate);
    return QFileInfo::exists(fileName) ? fileName : QString();
}

bool AddDataSchemeExists(const QString& name, bool isPrivate)
{
    return !SchemeFileName(name, isPrivate).isEmpty();
}

QStringList GetAddDataSchemeList(int nameStyle, int where)
{
    // GetSchemes takes the place before the name style, the reverse of this function's parameters;
    // both are passed on as plain integers, so a swap would still compile.
    return MainOptions().GetSchemes(QStringLiteral("adt"), where, nameStyle);
}
