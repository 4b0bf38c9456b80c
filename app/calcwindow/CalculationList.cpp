/*
 * Lets several open calculations take turns in one document: switching saves a snapshot into the
 * entry being left and reads back that of the entry chosen. The descriptions, the title rows and
 * fItemIndex share one numbering, so adding and deleting must change them together. Each entry's
 * GUID links it to its open-document file and its auto-save file. Operations that rename or reload
 * the document run under TListUpdatingOff, during which IdentifierChanged and SetCharIsCalculated
 * do nothing.
 */
#include "app/calcwindow/CalculationList.h"

#include "calc/document/SuperCalcModule.h"
#include "calc/modules/MainCalcModule.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/ui/KelDictionary.h"

#include <unistd.h>

namespace {

QString IdentifierOf(const TSuperCalcModule& document)
{
    return document.MainCalcModule() ? document.MainCalcModule()->Identifier()->GetText() : QString();
}

void SetIdentifierOf(TSuperCalcModule& document, const QString& identifier)
{
    // Equal text is not written again, and a document without a main module is left alone.
    if (document.MainCalcModule() && document.MainCalcModule()->Identifier()->GetText() != identifier)
        document.MainCalcModule()->Identifier()->SetText(identifier);
}

} // namespace

// ---- tCalculationDescription

tCalculationDescription::tCalculationDescription(TSuperCalcModule& document, const QString& title,
                                                 const QString& fileName, int handle, bool readOnly,
                                                 ICalculationListOwner* form, bool closing)
    : fTitle(title), fFileName(fileName), fFileHandle(handle), fFileReadOnly(readOnly), fForm(form)
{
    // The GUID must be known before Bind, which looks up the file by it and writes it to the
    // document.
    FGUID = document.GUID();
    // An entry comes in as the current calculation, which is the document itself: its copy is stored when it
    // stops being current (another chosen, read or added), so none is taken here.
    Bind(document, closing);
}

tCalculationDescription::~tCalculationDescription() = default;

void tCalculationDescription::CloseFileHandle()
{
    // 0 is a valid descriptor, so only negative values mean none. After the reset to -1 a second
    // call does nothing, instead of closing a number the system may have given to another file.
    if (fFileHandle >= 0) ::close(fFileHandle);
    fFileHandle = -1;
}

void tCalculationDescription::SetSCM(TSuperCalcModule& document, bool closing)
{
    fMemoryStream = document.SaveSnapshot(true);
    Bind(document, closing);
}

void tCalculationDescription::Bind(TSuperCalcModule& document, bool closing)
{
    // While the window closes the open-document list is left untouched; the identifier and the
    // GUID are still brought up to date.
    if (!closing)
        if (TMxFile* file = MxFileList()->FileOfGUID(FGUID, true)) file->SetFileName(fFileName);
    fIdentifier = IdentifierOf(document);
    document.SetGUID(FGUID);
}

bool tCalculationDescription::GetSCM(TSuperCalcModule& document) const
{
    // The copy is empty until the entry has been stored once; the document is then not touched.
    // After a successful read the entry's own GUID is set, whatever the snapshot brought with it.
    if (fMemoryStream.isEmpty() || !document.ReadFromStream(fMemoryStream, true)) return false;
    document.SetGUID(FGUID);
    return true;
}

// ---- tCalculationList

tCalculationList::tCalculationList(QString extension, ICalculationListOwner* form)
    : fForm(form), fExtension(std::move(extension))
{}

tCalculationList::~tCalculationList()
{
    // The entries hold plain descriptors that their destructors do not close, so Clear has to do
    // it.
    Clear();
}

tCalculationDescription* tCalculationList::GetItem(int index) const
{
    // The accessors of the current entry rely on this check: fItemIndex is -1 without one, which
    // gives null here and their default values there.
    if (index < 0 || index >= GetCount()) return nullptr;
    return fDescriptions[static_cast<std::size_t>(index)].get();
}

QString tCalculationList::GetTitle() const
{
    return GetDesc() ? GetDesc()->Title() : QString();
}
QUuid tCalculationList::GetCurrentGUID() const
{
    return GetDesc() ? GetDesc()->GUID() : QUuid();
}
QString tCalculationList::GetFileName() const
{
    return GetDesc() ? GetDesc()->FileName() : QString();
}
int tCalculationList::GetFileHandle() const
{
    return GetDesc() ? GetDesc()->FileHandle() : -1;
}
bool tCalculationList::GetFileReadOnly() const
{
    return GetDesc() && GetDesc()->FileReadOnly();
}
bool tCalculationList::GetDataChanged() const
{
    return GetDesc() && GetDesc()->DataChanged();
}
bool tCalculationList::GetCharIsCalculated() const
{
    return GetDesc() && GetDesc()->CharIsCalculated();
}
TObject* tCalculationList::GetCharacteristics() const
{
    return GetDesc() ? GetDesc()->Characteristics() : nullptr;
}

void tCalculationList::SetFileName(const QString& name)
{
    if (GetDesc()) GetDesc()->SetFileName(name);
}
void tCalculationList::SetFileHandle(int handle)
{
    if (GetDesc()) GetDesc()->SetFileHandle(handle);
}
void tCalculationList::SetFileReadOnly(bool value)
{
    if (GetDesc()) GetDesc()->SetFileReadOnly(value);
}
void tCalculationList::SetDataChanged(bool value)
{
    if (GetDesc()) GetDesc()->SetDataChanged(value);
}
void tCalculationList::SetCharacteristics(std::unique_ptr<TObject> characteristics)
{
    if (GetDesc()) GetDesc()->SetCharacteristics(std::move(characteristics));
}
void tCalculationList::SetCharIsCalculated(bool value)
{
    // While the document is loaded or renamed with synchronisation off, the entry keeps its flag.
    if (GetDesc() && fSynchronizeTitle) GetDesc()->SetCharIsCalculated(value);
}

int tCalculationList::GetIndexOfTitle(const QString& title) const
{
    const QStringList titles = const_cast<QStringListModel&>(fStringList).stringList();
    for (int i = 0; i < titles.size(); ++i)
        if (titles[i].compare(title, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int tCalculationList::GetIndexOfFileName(const QString& fileName) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->FileName() == fileName) return i;
    return -1;
}

int tCalculationList::GetIndexOfGUID(const QUuid& guid) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->GUID() == guid) return i;
    return -1;
}

QString tCalculationList::GetFirstPart(const QString& title) const
{
    // "Pump (12)" gives "Pump": p starts at the last digit, 7, and stops at the parenthesis, 5,
    // and the text before the blank is kept. "Pump(2)" and "Pump ()" come back unchanged, as does
    // " (2)", which would leave nothing.
    if (!title.endsWith(u')')) return title;
    int p = title.size() - 2; // before ")"
    const int lastDigit = p;
    while (p >= 0 && title[p].isDigit() && title[p].unicode() < 128) --p;
    // p is now at the opening parenthesis, which must follow a blank and stand at position 3 or later.
    if (p == lastDigit || p < 2 || title[p] != u'(' || title[p - 1] != u' ') return title;
    return title.left(p - 1);
}

QString tCalculationList::BuildTitle(const QString& base, int n) const
{
    return base + QStringLiteral(" (%1)").arg(n);
}

QString tCalculationList::UniqueTitle(const QString& base, const QString& first, int ignoreIndex) const
{
    // The wanted title is tried as it is, then the base with rising counters. If "Pump (1)" and
    // "Pump (2)" exist and "Pump (2)" is wanted, the result is "Pump (3)". The entry at
    // ignoreIndex does not count as taken; -1 excludes none.
    QString title = first;
    for (int n = 1;; ++n) {
        const int found = GetIndexOfTitle(title);
        if (found < 0 || found == ignoreIndex) return title;
        title = BuildTitle(base, n);
    }
}

void tCalculationList::SetRowText(int index, const QString& text)
{
    fStringList.setData(fStringList.index(index), text);
}

int tCalculationList::AddEntry(TSuperCalcModule& document, const QString& fileName, bool autoSave,
                               bool readOnly, int handle)
{
    const QString identifier = IdentifierOf(document);
    const QString title = UniqueTitle(GetFirstPart(identifier), identifier, -1);
    // A calculation read from its file keeps the identifier it was saved with: only its entry in the list is
    // told apart by the counter, so that opening it changes nothing a save would write. A new calculation or a
    // copy has nothing saved yet and takes its title.
    if (fileName.isEmpty()) {
        // fItemIndex still points to the previous entry here; with synchronisation on,
        // IdentifierChanged could give that entry the new title.
        TListUpdatingOff off(*this);
        SetIdentifierOf(document, title);
    }
    // Built after the identifier is set, because the entry records it and IdentifierChanged later
    // compares against that record.
    fDescriptions.push_back(std::make_unique<tCalculationDescription>(document, title, fileName, handle,
                                                                      readOnly, fForm, Closing()));
    const int row = fStringList.rowCount();
    fStringList.insertRows(row, 1);
    SetRowText(row, title);
    if (autoSave) document.AutoSave();
    // The previous entry is not stored here; ActualizeSCM does that and must run before the
    // document takes its new content.
    fItemIndex = GetCount() - 1;
    SetRowText(fItemIndex, title);
    return fItemIndex;
}

bool tCalculationList::IdentifierChanged(TSuperCalcModule& document)
{
    tCalculationDescription* desc = GetDesc();
    if (!desc || !fSynchronizeTitle) return false;
    const QString identifier = IdentifierOf(document);
    // The comparison is with the recorded identifier, not the title: a file opened as "Pump" but
    // listed as "Pump (1)" keeps that title until its identifier really changes.
    if (identifier == desc->Identifier()) return false;
    const QString name = identifier.isEmpty() ? Translate("Neue Berechnung") : identifier;
    const QString title = UniqueTitle(GetFirstPart(name), name, -1);
    {
        TListUpdatingOff off(*this);
        SetIdentifierOf(document, title);
    }
    desc->SetTitle(title);
    desc->SetIdentifier(title);
    SetRowText(fItemIndex, title);
    return true;
}

void tCalculationList::SetItemIndex(int index, TSuperCalcModule& document)
{
    if (index == fItemIndex || index < 0 || index >= GetCount()) return;
    TListUpdatingOff off(*this);
    // The document is stored before the index moves, because GetDesc follows fItemIndex and the
    // read below overwrites the document.
    if (GetDesc()) GetDesc()->SetSCM(document, Closing());
    fItemIndex = index;
    GetDesc()->GetSCM(document);
}

void tCalculationList::ActualizeSCM(TSuperCalcModule& document)
{
    if (GetDesc()) GetDesc()->SetSCM(document, Closing());
}

void tCalculationList::Forget(const QUuid& guid)
{
    if (TMxFile* file = MxFileList()->FileOfGUID(guid, false)) MxFileList()->Delete(file, true);
    TSuperCalcModule::RemoveAutoSaveFile(guid.toString(QUuid::WithBraces).toUpper(), fExtension);
}

void tCalculationList::DeleteEntry(int index)
{
    tCalculationDescription* desc = GetItem(index);
    if (!desc) return;
    TListUpdatingOff off(*this);
    // Everything that needs the entry comes before the erase, which destroys it.
    desc->CloseFileHandle();
    if (fForm) fForm->RemoveCharacteristic(*desc);
    Forget(desc->GUID());
    fDescriptions.erase(fDescriptions.begin() + index);
    fStringList.removeRows(index, 1);
    // With entry 3 current, deleting entry 1 makes it 2. Deleting the current entry leaves none
    // selected and the document as it is; the caller has to choose the next.
    if (fItemIndex > index)
        --fItemIndex;
    else if (fItemIndex == index)
        fItemIndex = -1;
}

void tCalculationList::DeleteEntry(TSuperCalcModule& document)
{
    tCalculationDescription* desc = GetDesc();
    if (!desc) return;
    TListUpdatingOff off(*this);
    // The GUID is copied because Forget needs it after the erase has destroyed the entry.
    const QUuid guid = desc->GUID();
    document.DeleteAutoSaveFile();
    fDescriptions.erase(fDescriptions.begin() + fItemIndex);
    fStringList.removeRows(fItemIndex, 1);
    Forget(guid);
    // The next entry moves into the freed place, so the index changes only when the last one went.
    // Deleting the sole entry gives -1, and nothing is read.
    if (fItemIndex > GetCount() - 1) fItemIndex = GetCount() - 1;
    if (GetDesc()) GetDesc()->GetSCM(document);
}

void tCalculationList::DeleteUnchangedEntrys(TSuperCalcModule& document)
{
    if (GetCount() < 2) return;
    // Both values are taken first, since the deletions below change which entry is current.
    const bool currentGoes = !GetDataChanged();
    const QUuid current = GetCurrentGUID();
    TListUpdatingOff off(*this);
    // The current entry's copy must be the document's state before anything is read back.
    ActualizeSCM(document);
    bool deleted = false;
    // Running backwards keeps the indexes still to be visited valid after an erase.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (!GetItem(i)->DataChanged()) {
            DeleteEntry(i);
            deleted = true;
        }
    if (!deleted) return;
    // A current entry that stays is found again by its GUID, as its index may have moved;
    // otherwise the last remaining one is loaded. If none remains the index is -1.
    fItemIndex = currentGoes ? GetCount() - 1 : GetIndexOfGUID(current);
    if (GetDesc()) GetDesc()->GetSCM(document);
}

void tCalculationList::Clear()
{
    // Unlike DeleteEntry, this does not call Forget: auto-save files and the open-document list
    // stay as they are.
    for (auto& desc : fDescriptions) desc->CloseFileHandle();
    fDescriptions.clear();
    fStringList.setStringList({});
    fItemIndex = -1;
}
