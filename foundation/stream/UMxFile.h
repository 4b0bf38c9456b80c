#pragma once

#include "foundation/process/BasicClasses.h"
#include "foundation/stream/LumBinaryStreamData.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <vector>

// File errors carry the text "File Error!"; Detail() says what went wrong.
class EMxFileError : public EMxException
{
public:
    explicit EMxFileError(QString detail = QString(), QString message = QStringLiteral("File Error!"))
        : EMxException(std::move(message)), FDetail(std::move(detail))
    {}
    const QString& Detail() const { return FDetail; }

private:
    QString FDetail;
};

class EMxFileReadError : public EMxFileError
{
public:
    using EMxFileError::EMxFileError;
};

class EMxFileWriteError : public EMxFileError
{
public:
    using EMxFileError::EMxFileError;
};

enum class TECompressionMethod : std::uint8_t
{
    cmNone,
    cmPKZip
};

class TMxFile;
class TMxFileList;

// A document's calculation writes itself into, and reads itself from, the
// file's calculation tag through a handler.
using TMxFileHandler = std::function<bool(TMxFile& file, TLumBinaryTag& calculationTag)>;

// The calculation document on disk: a 21-byte header ("DEVAVUbyQUILL",
// version 1, flags) and the tag stream as one raw deflate stream.
class TMxFile : public TObject
{
    MX_DECLARE_CLASS()

public:
    TMxFile();
    virtual ~TMxFile();
    TMxFile(const TMxFile&) = delete;
    TMxFile& operator=(const TMxFile&) = delete;

    // Raise EMxFileWriteError on any failure; the save counter has been
    // incremented by then.
    void SaveToStream(QIODevice& device);
    QByteArray SaveToBytes();
    // Writes through a temporary file that replaces fileName only when it is
    // complete; a failed save leaves the old file untouched.
    void Save(const QString& fileName);
    // Raise EMxFileReadError on a damaged or foreign file and leave an empty
    // tree; a read never yields part of a document.
    void LoadFromStream(QIODevice& device);
    void LoadFromBytes(const QByteArray& bytes);
    // A non-empty name becomes the file name first. A file that cannot be
    // opened raises EMxFileError (not a read error).
    void Load(const QString& fileName = QString());

    void SCMToFile(const QUuid& guid, const QString& fileName, const TMxFileHandler& handler);
    bool FileToSCM(const QUuid& guid, const TMxFileHandler& handler);
    static QUuid CreateNewGUID() { return QUuid::createUuid(); }
    virtual void ResetItems();

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& name);
    QString GetIdentifier();
    QString Identifier() { return GetIdentifier(); }
    const QUuid& GUID() const { return FGUID; }
    void SetGUID(const QUuid& guid) { FGUID = guid; }
    std::int32_t SaveCounter() const { return FSaveCounter; }
    const QString& DEVAVUVersion() const { return FDEVAVUVersion; }
    bool WantAttrDefaults() const { return FWantAttrDefaults; }
    void SetWantAttrDefaults(bool v) { FWantAttrDefaults = v; }
    bool WantAttrRefs() const { return FWantAttrRefs; }
    void SetWantAttrRefs(bool v) { FWantAttrRefs = v; }
    TECompressionMethod CompressionMethod() const { return FCompressionMethod; }
    void SetCompressionMethod(TECompressionMethod m) { FCompressionMethod = m; }
    // The same deflate stream made at zlib's fastest level: for copies kept in memory, written often.
    bool FastCompression() const { return FFastCompression; }
    void SetFastCompression(bool v) { FFastCompression = v; }
    TLumBinaryStreamData& StreamData() { return *FStreamData; }
    // Fired with the file as sender.
    TEventList& OnFileNameChange() { return FOnFileNameChange; }
    // Names of the reference mode, index = reference number.
    const QStringList& AttributeNames() const { return FAttributes; }

    // The skeleton; found case-sensitively and made when missing.
    TLumBinaryTag* AttrTag();
    TLumBinaryTag* CalculationListTag();
    TLumBinaryTag* CalculationTag();
    TLumBinaryTag* ItemsTag();
    TLumBinaryTag* GraphicsTag();
    TLumBinaryTag* StructureTag();
    TLumBinaryTag* PrintOptionsTag();
    TLumBinaryTag* InfosTag();
    // An item tag by name (any case); none when missing.
    TLumBinaryTag* ParameterTag(const QString& name);
    // An additional-data field's tag by name (any case); none when missing.
    TLumBinaryTag* AddParameterTag(const QString& name);

    // Attribute writes of every subsystem. With WantAttrDefaults a value equal
    // to the kind's default removes the attribute instead of writing it.
    void AddAnsiStrAttr(TLumBinaryTag* tag, const QString& name, const QString& value);
    void AddBooleanAttr(TLumBinaryTag* tag, const QString& name, bool value);
    void AddCharAttr(TLumBinaryTag* tag, const QString& name, QChar value);
    void AddDateTimeAttr(TLumBinaryTag* tag, const QString& name, TDateTime value);
    void AddExtendedAttr(TLumBinaryTag* tag, const QString& name, Extended value);
    void AddLongIntAttr(TLumBinaryTag* tag, const QString& name, std::int32_t value);
    // A set property of the object, stored as the text of its element names.
    // A missing property or object raises EPropertyError.
    void AddSetAttr(TLumBinaryTag* tag, const QString& name, const TObject* object, const QString& propName);

    bool AttributeAsBoolean(TLumBinaryTag* tag, const QString& name, bool def);
    QChar AttributeAsChar(TLumBinaryTag* tag, const QString& name, QChar def);
    TDateTime AttributeAsDateTime(TLumBinaryTag* tag, const QString& name, TDateTime def);
    Extended AttributeAsFloat(TLumBinaryTag* tag, const QString& name, Extended def);
    std::int64_t AttributeAsInteger(TLumBinaryTag* tag, const QString& name, std::int64_t def);
    QString AttributeAsString(TLumBinaryTag* tag, const QString& name, const QString& def);
    // Sets the set property from the stored text; a missing attribute leaves
    // it as it is. A stored element the set does not know raises
    // EPropertyError and leaves the property unchanged.
    void AttributeAsSet(TLumBinaryTag* tag, const QString& name, TObject* object, const QString& propName);
    bool AttributeExists(TLumBinaryTag* tag, const QString& name);

    TLumBinaryTag* AddTag(TLumBinaryTag* tag, const QString& name, TObject* data, bool reuse, bool clear);
    TLumBinaryTag* FindFirstTag(TLumBinaryTag* tag, const QString& name, TObject* data, bool create,
                                bool caseSensitive);

    // The name an attribute is stored under: the name itself or, in the
    // reference mode, its index in the name table (appended when asked).
    // Attribute kinds of other libraries (the client-dataset kind) write and
    // read through it.
    QString StoredName(const QString& name, bool addToTable);
    // Whether a write of a default value only removes the attribute.
    bool RemoveIfDefault(TLumBinaryTag* tag, const QString& name, bool isDefault);

    static constexpr char cMagic[] = "DEVAVUbyQUILL";
    static constexpr int cMagicLength = 13;
    static constexpr std::int32_t cFileVersion = 1;
    enum : std::uint32_t
    {
        flCompressed = 1,
        flAttrRefs = 4,
        flAttrDefaults = 8
    };
    // Largest body a read accepts, compressed or inflated.
    static constexpr qsizetype cMaxBodySize = 64 * 1024 * 1024;

private:
    void RefreshInfos();
    void RefreshAttrTag();
    void RebuildNameTable();
    void ResolveReferences();
    void ReadBody(const QByteArray& body, bool compressed);
    TLumBinaryTag* Child(TLumBinaryTag* parent, const QString& name);

    QStringList FAttributes;
    QHash<QString, int> FAttributeIndex; // lower-case name -> index
    QString FDEVAVUVersion;
    QString FFileName;
    QUuid FGUID;
    std::int32_t FSaveCounter = 0;
    std::unique_ptr<TLumBinaryStreamData> FStreamData;
    TECompressionMethod FCompressionMethod = TECompressionMethod::cmPKZip;
    bool FWantAttrDefaults = false;
    bool FWantAttrRefs = false;
    bool FFastCompression = false;
    TEventList FOnFileNameChange;
};

// Every document file alive in the program. Files made through the list
// (Add, Insert, FileOfGUID) are owned by it and freed by Delete and Clear;
// files made directly belong to their maker and are only listed.
class TMxFileList : public TObject
{
    MX_DECLARE_CLASS()

public:
    TMxFileList() = default;
    virtual ~TMxFileList();
    TMxFileList(const TMxFileList&) = delete;
    TMxFileList& operator=(const TMxFileList&) = delete;

    virtual TMxFile* Add();
    virtual TMxFile* Insert(int index);
    virtual void Delete(TMxFile* file, bool free);
    virtual void Delete(int index);
    void Clear();
    int IndexOf(const TMxFile* file) const;
    int IndexOf(const QString& fileName) const;
    int IndexOf(const QUuid& guid) const;
    TMxFile* FileOfGUID(const QUuid& guid, bool create);
    int Count() const { return static_cast<int>(FFileList.size()); }
    TMxFile* Items(int index) const { return FFileList.at(static_cast<std::size_t>(index)); }
    // Fired with the new file as sender.
    TEventList& OnAddFile() { return FOnAddFile; }
    // Fired with the list as sender.
    TEventList& OnDelFile() { return FOnDelFile; }

private:
    friend class TMxFile;
    void Register(TMxFile* file) { FFileList.push_back(file); }
    void Remove(int index);

    bool FDeleting = false;
    std::vector<TMxFile*> FFileList;              // not owning
    std::vector<std::unique_ptr<TMxFile>> FOwned; // the files made through the list
    TEventList FOnAddFile;
    TEventList FOnDelFile;
};

// Made on first use, freed at program end.
TMxFileList* MxFileList();

// True when the file exists, can be read and begins with the magic.
bool IsMx7File(const QString& fileName);
