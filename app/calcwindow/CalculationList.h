#pragma once

#include "foundation/decl/MxClasses.h"

#include <QByteArray>
#include <QString>
#include <QStringListModel>
#include <QUuid>
#include <memory>
#include <vector>

class TSuperCalcModule;
class tCalculationDescription;

// What the list needs of the window that owns it.
class ICalculationListOwner
{
public:
    virtual ~ICalculationListOwner() = default;
    // While the window closes, stored copies are no longer bound to the open-document list.
    virtual bool CalculationWindowClosing() const = 0;
    // Frees the characteristics object of an entry that goes.
    virtual void RemoveCharacteristic(tCalculationDescription& description) = 0;
};

// One open calculation of a window: its title, the document's identifier and GUID when it was stored, the
// stored copy (the document snapshot with its undo history) and its file binding.
class tCalculationDescription
{
public:
    tCalculationDescription(TSuperCalcModule& document, const QString& title, const QString& fileName,
                            int handle, bool readOnly, ICalculationListOwner* form, bool closing);
    ~tCalculationDescription();
    tCalculationDescription(const tCalculationDescription&) = delete;
    tCalculationDescription& operator=(const tCalculationDescription&) = delete;

    // Stores the document; unless the window closes, binds the open-document entry of its GUID to the file.
    void SetSCM(TSuperCalcModule& document, bool closing);
    // Loads the stored copy into the document; false (the document as before) when it does not read.
    bool GetSCM(TSuperCalcModule& document) const;

    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& title) { fTitle = title; }
    const QString& Identifier() const { return fIdentifier; }
    void SetIdentifier(const QString& identifier) { fIdentifier = identifier; }
    const QUuid& GUID() const { return FGUID; }
    const QByteArray& StoredCopy() const { return fMemoryStream; }
    const QString& FileName() const { return fFileName; }
    void SetFileName(const QString& name) { fFileName = name; }
    int FileHandle() const { return fFileHandle; }
    void SetFileHandle(int handle) { fFileHandle = handle; }
    // Closes the handle when one is held.
    void CloseFileHandle();
    bool FileReadOnly() const { return fFileReadOnly; }
    void SetFileReadOnly(bool value) { fFileReadOnly = value; }
    bool DataChanged() const { return fDataChanged; }
    void SetDataChanged(bool value) { fDataChanged = value; }
    bool CharIsCalculated() const { return fCharIsCalculated; }
    void SetCharIsCalculated(bool value) { fCharIsCalculated = value; }
    TObject* Characteristics() const { return fCharacteristics.get(); }
    void SetCharacteristics(std::unique_ptr<TObject> characteristics)
    {
        fCharacteristics = std::move(characteristics);
    }
    std::unique_ptr<TObject> TakeCharacteristics() { return std::move(fCharacteristics); }
    ICalculationListOwner* Form() const { return fForm; }

private:
    void Bind(TSuperCalcModule& document, bool closing);

    QString fTitle;
    QString fIdentifier;
    QUuid FGUID;
    QByteArray fMemoryStream;
    QString fFileName;
    int fFileHandle = -1;
    bool fFileReadOnly = false;
    bool fDataChanged = false;
    bool fCharIsCalculated = false;
    std::unique_ptr<TObject> fCharacteristics;
    ICalculationListOwner* fForm = nullptr;
};

// The open calculations of one window. Exactly one of them, the current entry, is in the window's document;
// the others are stored copies. The titles are the rows of Items(), the model the calculation combo box
// shows.
class tCalculationList
{
public:
    tCalculationList(QString extension, ICalculationListOwner* form);
    virtual ~tCalculationList();
    tCalculationList(const tCalculationList&) = delete;
    tCalculationList& operator=(const tCalculationList&) = delete;

    QStringListModel& Items() { return fStringList; }
    bool SynchronizeTitle() const { return fSynchronizeTitle; }
    void SetSynchronizeTitle(bool value) { fSynchronizeTitle = value; }
    int ItemIndex() const { return fItemIndex; }
    const QString& Extension() const { return fExtension; }

    // ---- the current entry; empty, -1 or false without one ----
    virtual QString GetTitle() const;
    virtual QUuid GetCurrentGUID() const;
    QString GetFileName() const;
    int GetFileHandle() const;
    bool GetFileReadOnly() const;
    bool GetDataChanged() const;
    bool GetCharIsCalculated() const;
    TObject* GetCharacteristics() const;
    int GetCount() const { return static_cast<int>(fDescriptions.size()); }
    // None when the index is out of range.
    tCalculationDescription* GetItem(int index) const;
    tCalculationDescription* GetItemOfIndex(int index) const { return GetItem(index); }
    tCalculationDescription* GetDesc() const { return GetItem(fItemIndex); }

    // ---- setters on the current entry; nothing without one ----
    void SetFileName(const QString& name);
    void SetFileHandle(int handle);
    void SetFileReadOnly(bool value);
    void SetDataChanged(bool value);
    void SetCharacteristics(std::unique_ptr<TObject> characteristics);
    // Only while the titles are synchronised.
    void SetCharIsCalculated(bool value);

    // ---- look-ups; -1 when missing ----
    // Titles compare without case, as the combo box's items do.
    virtual int GetIndexOfTitle(const QString& title) const;
    // Exact, case-sensitive.
    virtual int GetIndexOfFileName(const QString& fileName) const;
    int GetIndexOfGUID(const QUuid& guid) const;

    // ---- titles ----
    virtual void RenameTitles() {}
    // The title without a trailing " (n)" counter.
    virtual QString GetFirstPart(const QString& title) const;
    virtual QString BuildTitle(const QString& base, int n) const;

    // ---- changes ----
    // Adds the document as a new current entry titled after its identifier, made unique; gives its index.
    int AddEntry(TSuperCalcModule& document, const QString& fileName, bool autoSave, bool readOnly,
                 int handle);
    // Closes the entry's handle, frees its characteristics, forgets its document file and auto-save file.
    void DeleteEntry(int index);
    // Drops the current entry; the next one (or the last) is read into the document. The caller closes the
    // handle.
    void DeleteEntry(TSuperCalcModule& document);
    void DeleteUnchangedEntrys(TSuperCalcModule& document);
    // Stores the document into the current entry and loads the other one.
    void SetItemIndex(int index, TSuperCalcModule& document);
    // Follows the document's identifier with the current entry's title; true when the title changed.
    bool IdentifierChanged(TSuperCalcModule& document);
    void ActualizeSCM(TSuperCalcModule& document);
    void Clear();

private:
    QString UniqueTitle(const QString& base, const QString& first, int ignoreIndex) const;
    void SetRowText(int index, const QString& text);
    bool Closing() const { return fForm && fForm->CalculationWindowClosing(); }
    void Forget(const QUuid& guid);

    bool fSynchronizeTitle = true;
    QStringListModel fStringList;
    std::vector<std::unique_ptr<tCalculationDescription>> fDescriptions;
    int fItemIndex = -1;
    ICalculationListOwner* fForm = nullptr;
    QString fExtension;
};

// Keeps the list's title synchronisation off for its lifetime and restores what it was.
class TListUpdatingOff
{
public:
    explicit TListUpdatingOff(tCalculationList& list) : FList(list), FWas(list.SynchronizeTitle())
    {
        FList.SetSynchronizeTitle(false);
    }
    ~TListUpdatingOff() { FList.SetSynchronizeTitle(FWas); }
    TListUpdatingOff(const TListUpdatingOff&) = delete;
    TListUpdatingOff& operator=(const TListUpdatingOff&) = delete;

private:
    tCalculationList& FList;
    bool FWas;
};
