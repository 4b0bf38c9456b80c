/*
 * Holds a document as a tree of tags with attributes, turns it into bytes and back, and keeps the
 * process-wide list of documents. The byte form is a 21-byte header of magic, version and flags,
 * followed by the tag stream, deflated or plain. Attribute access goes through StoredName, which
 * in the reference mode replaces names by their numbers in a table; saving writes that table into
 * the tree and loading rebuilds it from there. A file enters the list in its constructor and
 * leaves it in its destructor, and the list owns just the files it made itself.
 */
#include "foundation/stream/UMxFile.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/process/KelProcs.h"
#include "foundation/process/RegularFile.h"
#include "foundation/process/TypUtils.h"
#include "foundation/stream/MxFileSnapshot.h"
#include "foundation/ui/KelDictionary.h"

#include <QBuffer>
#include <QFile>
#include <cstring>
#include <zlib.h>

namespace {

// True from the first MxFileList call until the list is torn down. The destructor of TMxFile asks
// it first, so a file that outlives the static list does not call into a dead object.
bool gListAlive = false;

// Product and file version of the program file.
QString VersionText()
{
    return QStringLiteral("%1 [%2]").arg(cProductVersion, cFileVersion);
}

void AppendLE32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t ReadLE32(const char* p)
{
    std::uint32_t v = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended and spoiling the higher bytes.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

QByteArray RawDeflate(const QByteArray& in, int level)
{
    z_stream z{};
    // Window bits of -15 ask zlib for a raw stream without its header and checksum; RawInflate
    // must use the same value.
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EMxFileWriteError(QStringLiteral("deflate cannot start"));
    // With deflateBound bytes of room a single Z_FINISH call can complete the stream, so any
    // result but Z_STREAM_END is a failure.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(in.size()))),
                   Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    const auto produced = static_cast<qsizetype>(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw EMxFileWriteError(QStringLiteral("deflate failed"));
    out.truncate(produced);
    return out;
}

// One raw deflate stream, inflated in pieces of 64 KiB; refuses a stream
// that is damaged, does not end, or inflates beyond the body limit.
QByteArray RawInflate(const QByteArray& in)
{
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) throw EMxFileReadError(QStringLiteral("inflate cannot start"));
    // Frees the zlib state on every way out, the throws in the loop included.
    struct TEnd
    {
        z_stream* s;
        ~TEnd() { inflateEnd(s); }
    } end{&z};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    QByteArray out;
    constexpr qsizetype cPiece = 64 * 1024;
    for (;;) {
        const qsizetype have = out.size();
        // Tested before each piece, so the buffer ends less than one piece past the limit however
        // far the stream would expand.
        if (have >= TMxFile::cMaxBodySize) throw EMxFileReadError(QStringLiteral("body too large"));
        out.resize(have + cPiece);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + have);
        z.avail_out = static_cast<uInt>(cPiece);
        const int rc = inflate(&z, Z_NO_FLUSH);
        out.resize(have + cPiece - static_cast<qsizetype>(z.avail_out));
        if (rc == Z_STREAM_END) return out;
        // A cut-off stream ends here: once the input is used up, inflate makes no progress and
        // returns Z_BUF_ERROR instead of Z_OK.
        if (rc != Z_OK) throw EMxFileReadError(QStringLiteral("compressed body damaged or incomplete"));
    }
}

// The rest of the device, refused beyond cap; never asks for more than the
// device holds, so a small file costs a small buffer.
QByteArray ReadCapped(QIODevice& device, qsizetype cap)
{
    QByteArray out;
    if (!device.isSequential()) {
        const qint64 rest = std::max<qint64>(0, device.size() - device.pos());
        if (rest > cap) throw EMxFileReadError(QStringLiteral("body too large"));
        out.resize(static_cast<qsizetype>(rest));
        const qint64 got = device.read(out.data(), rest);
        if (got < 0) throw EMxFileReadError(device.errorString());
        out.resize(static_cast<qsizetype>(got));
        return out;
    }
    constexpr qint64 cPiece = 64 * 1024;
    for (;;) {
        const QByteArray piece = device.read(cPiece);
        if (piece.isEmpty()) return out;
        if (out.size() + piece.size() > cap) throw EMxFileReadError(QStringLiteral("body too large"));
        out += piece;
    }
}

const char* LoadResultText(TLumBinaryLoadResult r)
{
    switch (r) {
    case TLumBinaryLoadResult::blrErrVersion:
        return "tag stream of another version";
    case TLumBinaryLoadResult::blrErrFormat:
        return "no tag stream";
    case TLumBinaryLoadResult::blrErrCorrupt:
        return "tag stream damaged or incomplete";
    case TLumBinaryLoadResult::blrOK:
        break;
    }
    return "";
}

// Puts the three settings back however a load ends: a file's flags steer only
// its own load.
class TSettingsGuard
{
public:
    TSettingsGuard(TECompressionMethod& c, bool& d, bool& r)
        : FC(c), FD(d), FR(r), FOldC(c), FOldD(d), FOldR(r)
    {}
    ~TSettingsGuard()
    {
        FC = FOldC;
        FD = FOldD;
        FR = FOldR;
    }

private:
    TECompressionMethod& FC;
    bool& FD;
    bool& FR;
    TECompressionMethod FOldC;
    bool FOldD;
    bool FOldR;
};

} // namespace

// ---------------------------------------------------------------- TMxFile

namespace {
// Per thread, so that an undated save does not strip the date from a save running on another
// thread.
thread_local bool gUndatedSave = false;
}

QByteArray SaveToBytesUndated(TMxFile& file)
{
    // The destructor clears the flag even when SaveToBytes throws; otherwise later saves on this
    // thread would lose their date. It resets to false, not to an earlier value.
    struct TUndated
    {
        TUndated() { gUndatedSave = true; }
        ~TUndated() { gUndatedSave = false; }
    } undated;
    return file.SaveToBytes();
}

MX_DEFINE_CLASS(TMxFile, "TMxFile", TObject)
MX_DEFINE_CLASS(TMxFileList, "TMxFileList", TObject)

TMxFile::TMxFile() : FStreamData(std::make_unique<TLumBinaryStreamData>())
{
    MxFileList()->Register(this);
    FGUID = CreateNewGUID();
    FStreamData->SetTagName(QStringLiteral("MxFile"));
    RefreshInfos();
}

TMxFile::~TMxFile()
{
    // Only unlists the file. When the list itself is destroying it, FDeleting is set and the call
    // returns at once.
    if (gListAlive) MxFileList()->Delete(this, false);
}

// Asks FindFirstTag to create a missing tag, so the getters below extend the tree even when they
// are called just to read.
TLumBinaryTag* TMxFile::Child(TLumBinaryTag* parent, const QString& name)
{
    return parent->FindFirstTag(name, nullptr, true, true);
}

TLumBinaryTag* TMxFile::InfosTag()
{
    return Child(FStreamData.get(), QStringLiteral("Infos"));
}
TLumBinaryTag* TMxFile::AttrTag()
{
    return Child(FStreamData.get(), QStringLiteral("Attributes"));
}
TLumBinaryTag* TMxFile::CalculationListTag()
{
    return Child(FStreamData.get(), QStringLiteral("Calculations"));
}
TLumBinaryTag* TMxFile::CalculationTag()
{
    return Child(CalculationListTag(), QStringLiteral("Calculation"));
}
TLumBinaryTag* TMxFile::ItemsTag()
{
    return Child(CalculationTag(), QStringLiteral("Items"));
}
TLumBinaryTag* TMxFile::GraphicsTag()
{
    return Child(CalculationTag(), QStringLiteral("Graphics"));
}
TLumBinaryTag* TMxFile::StructureTag()
{
    return Child(CalculationTag(), QStringLiteral("Structure"));
}
TLumBinaryTag* TMxFile::PrintOptionsTag()
{
    return Child(CalculationTag(), QStringLiteral("PrintOptions"));
}

TLumBinaryTag* TMxFile::ParameterTag(const QString& name)
{
    // Unlike the getters above, this creates no parameter tag and ignores case; the result is null
    // for an unknown parameter, and callers must test it.
    return ItemsTag()->FindFirstTag(name, nullptr, false, false);
}

TLumBinaryTag* TMxFile::AddParameterTag(const QString& name)
{
    TLumBinaryTag* items =
        CalculationTag()->TagByPath(QStringLiteral("AdditionalDatas.Items"), QLatin1Char('.'), true, false);
    return items ? items->FindFirstTag(name, nullptr, false, false) : nullptr;
}

void TMxFile::SetFileName(const QString& name)
{
    FFileName = name;
    FOnFileNameChange.Fire(this);
}

QString TMxFile::GetIdentifier()
{
    TLumBinaryTag* t = ParameterTag(QStringLiteral("Identifier"));
    return t ? AttributeAsString(t, QStringLiteral("DisplayText"), QString()) : QString();
}

// ---------------------------------------------------------------- attribute operations

QString TMxFile::StoredName(const QString& name, bool addToTable)
{
    // In the reference mode an attribute is stored under the decimal text of its table position:
    // if "Width" is the third name entered, it is kept as "2".
    if (!FWantAttrRefs) return name;
    // Lower-case keys let "Width" and "width" share one number; the table keeps the spelling seen
    // first.
    const QString key = name.toLower();
    auto it = FAttributeIndex.constFind(key);
    if (it != FAttributeIndex.constEnd()) return QString::number(it.value());
    if (!addToTable) return QString(); // no attribute is stored under an empty name
    const int index = static_cast<int>(FAttributes.size());
    FAttributes.append(name);
    FAttributeIndex.insert(key, index);
    return QString::number(index);
}

// True means that nothing is left to write. A default value is not stored, and an older stored
// value must go, or reads would still find it. The reader's own default then applies: a 0 dropped
// here and read with default 5 comes back as 5.
bool TMxFile::RemoveIfDefault(TLumBinaryTag* tag, const QString& name, bool isDefault)
{
    if (!FWantAttrDefaults || !isDefault) return false;
    if (TLumBinaryAttribute* a = tag->AttributeByName(StoredName(name, false))) tag->Attributes().FreeItem(a);
    return true;
}

namespace {
template <class Kind, class T>
void WriteAttr(TMxFile& file, TLumBinaryTag* tag, const QString& name, const T& value, bool isDefault)
{
    // The default test comes first so that a dropped attribute takes no place in the name table.
    if (!tag || file.RemoveIfDefault(tag, name, isDefault)) return;
    Kind::AddToTag(*tag, file.StoredName(name, true), value, false);
}
} // namespace

void TMxFile::AddAnsiStrAttr(TLumBinaryTag* tag, const QString& name, const QString& value)
{
    WriteAttr<TLumBinaryAnsiString>(*this, tag, name, value, value.isEmpty());
}

void TMxFile::AddBooleanAttr(TLumBinaryTag* tag, const QString& name, bool value)
{
    WriteAttr<TLumBinaryBoolean>(*this, tag, name, value, !value);
}

void TMxFile::AddCharAttr(TLumBinaryTag* tag, const QString& name, QChar value)
{
    WriteAttr<TLumBinaryChar>(*this, tag, name, value, value.unicode() == 0);
}

void TMxFile::AddDateTimeAttr(TLumBinaryTag* tag, const QString& name, TDateTime value)
{
    WriteAttr<TLumBinaryDateTime>(*this, tag, name, value, value == 0);
}

void TMxFile::AddExtendedAttr(TLumBinaryTag* tag, const QString& name, Extended value)
{
    WriteAttr<TLumBinaryExtended>(*this, tag, name, value, value == 0);
}

void TMxFile::AddLongIntAttr(TLumBinaryTag* tag, const QString& name, std::int32_t value)
{
    WriteAttr<TLumBinaryLongint>(*this, tag, name, value, value == 0);
}

bool TMxFile::AttributeAsBoolean(TLumBinaryTag* tag, const QString& name, bool def)
{
    // Reads pass false to StoredName, so asking for an unknown name does not enlarge the table.
    return tag ? tag->AttributeAsBoolean(StoredName(name, false), def) : def;
}

QChar TMxFile::AttributeAsChar(TLumBinaryTag* tag, const QString& name, QChar def)
{
    return tag ? tag->AttributeAsChar(StoredName(name, false), def) : def;
}

TDateTime TMxFile::AttributeAsDateTime(TLumBinaryTag* tag, const QString& name, TDateTime def)
{
    return tag ? tag->AttributeAsDateTime(StoredName(name, false), def) : def;
}

Extended TMxFile::AttributeAsFloat(TLumBinaryTag* tag, const QString& name, Extended def)
{
    return tag ? tag->AttributeAsFloat(StoredName(name, false), def) : def;
}

std::int64_t TMxFile::AttributeAsInteger(TLumBinaryTag* tag, const QString& name, std::int64_t def)
{
    return tag ? tag->AttributeAsInteger(StoredName(name, false), def) : def;
}

QString TMxFile::AttributeAsString(TLumBinaryTag* tag, const QString& name, const QString& def)
{
    return tag ? tag->AttributeAsString(StoredName(name, false), def) : def;
}

void TMxFile::AddSetAttr(TLumBinaryTag* tag, const QString& name, const TObject* object,
                         const QString& propName)
{
    AddAnsiStrAttr(tag, name, GetSetProperty(object, propName));
}

void TMxFile::AttributeAsSet(TLumBinaryTag* tag, const QString& name, TObject* object, const QString& propName)
{
    // The property's present value serves as the default, so a missing attribute or a null tag
    // leaves the property as it is.
    SetSetProperty(object, propName, AttributeAsString(tag, name, GetSetProperty(object, propName)));
}

bool TMxFile::AttributeExists(TLumBinaryTag* tag, const QString& name)
{
    return tag && tag->AttributeExists(StoredName(name, false));
}

TLumBinaryTag* TMxFile::AddTag(TLumBinaryTag* tag, const QString& name, TObject* data, bool reuse, bool clear)
{
    return tag ? tag->AddTag(name, data, reuse, clear) : nullptr;
}

TLumBinaryTag* TMxFile::FindFirstTag(TLumBinaryTag* tag, const QString& name, TObject* data, bool create,
                                     bool caseSensitive)
{
    return tag ? tag->FindFirstTag(name, data, create, caseSensitive) : nullptr;
}

// ---------------------------------------------------------------- infos and name table

void TMxFile::RefreshInfos()
{
    FDEVAVUVersion = VersionText();
    FStreamData->SetApplicationName(Translate("DEVAVU(ApplicationKind)"));
    FStreamData->SetApplicationVersion(FDEVAVUVersion);
    TLumBinaryTag* infos = InfosTag();
    AddAnsiStrAttr(infos, QStringLiteral("MxVersion"), FDEVAVUVersion);
    AddLongIntAttr(infos, QStringLiteral("SaveCounter"), FSaveCounter);
    AddAnsiStrAttr(infos, QStringLiteral("FileName"), FFileName);
    // In an undated save the value 0 counts as default: with FWantAttrDefaults the attribute is
    // removed, otherwise it is written as 0.
    AddDateTimeAttr(infos, QStringLiteral("SaveDate"),
                    gUndatedSave ? TDateTime(0) : LumQDateTimeToDateTime(QDateTime::currentDateTime()));
}

void TMxFile::RefreshAttrTag()
{
    TLumBinaryTag* t = AttrTag();
    t->Clear();
    // Written directly, not through AddLongIntAttr, which would replace the names by their own
    // numbers and could drop the first entry because its value is 0.
    for (int i = 0; i < FAttributes.size(); ++i) TLumBinaryLongint::AddToTag(*t, FAttributes[i], i, false);
}

void TMxFile::RebuildNameTable()
{
    FAttributes.clear();
    FAttributeIndex.clear();
    TLumBinaryTag* t = FStreamData->FindFirstTag(QStringLiteral("Attributes"), nullptr, false, true);
    if (!t) return;
    for (int i = 0; i < t->Attributes().Count(); ++i) {
        const QString name = t->Attributes().Items(i)->ItemName();
        // The position in the tag counts, not the stored number, so the order of the attributes
        // must survive saving and loading.
        FAttributeIndex.insert(name.toLower(), static_cast<int>(FAttributes.size()));
        FAttributes.append(name);
    }
}

void TMxFile::ResolveReferences()
{
    // A file written in the reference mode, read by an object that is not in
    // it: the attributes get their names back so every read finds them.
    std::vector<TLumBinaryTag*> stack{FStreamData.get()};
    while (!stack.empty()) {
        TLumBinaryTag* t = stack.back();
        stack.pop_back();
        for (int i = 0; i < t->Count(); ++i)
            if (TLumBinaryTag* c = t->GetTags(i)) {
                // This tag is the table itself; a real attribute name such as "3" in it must not
                // be taken for a reference.
                if (t == FStreamData.get() && c->TagName() == QLatin1String("Attributes")) continue;
                stack.push_back(c);
            }
        for (int i = 0; i < t->Attributes().Count(); ++i) {
            TLumBinaryAttribute* a = t->Attributes().Items(i);
            bool ok = false;
            const int index = a->ItemName().toInt(&ok);
            // Only the exact text that StoredName writes is a reference: with ten names in the
            // table "7" is replaced, while "07" and "12" stay as they are.
            if (ok && index >= 0 && index < FAttributes.size() && a->ItemName() == QString::number(index))
                a->SetItemName(FAttributes[index]);
        }
    }
    if (TLumBinaryTag* t = FStreamData->FindFirstTag(QStringLiteral("Attributes"), nullptr, false, true))
        FStreamData->FreeItem(t);
    // The tree now carries plain names; the table must be emptied only after the loop above has
    // used it.
    FAttributes.clear();
    FAttributeIndex.clear();
}

// ---------------------------------------------------------------- saving

QByteArray TMxFile::SaveToBytes()
{
    QByteArray out;
    try {
        // Raised before RefreshInfos writes it, and it stays raised when the save fails later.
        ++FSaveCounter;
        RefreshInfos();
        // After the infos: their names may be new to the table.
        if (FWantAttrRefs) RefreshAttrTag();
        out.append(cMagic, cMagicLength);
        AppendLE32(out, static_cast<std::uint32_t>(cFileVersion));
        const bool compress = FCompressionMethod == TECompressionMethod::cmPKZip;
        AppendLE32(out, (compress ? flCompressed : 0u) | (FWantAttrRefs ? flAttrRefs : 0u) |
                            (FWantAttrDefaults ? flAttrDefaults : 0u));
        const QByteArray body = FStreamData->SaveToBytes();
        out.append(compress ? RawDeflate(body, FFastCompression ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION) : body);
    } catch (const EMxFileWriteError&) {
        throw;
    } catch (const EMxException& e) {
        throw EMxFileWriteError(e.Message());
    } catch (const std::exception& e) {
        throw EMxFileWriteError(QString::fromUtf8(e.what()));
    }
    return out;
}

void TMxFile::SaveToStream(QIODevice& device)
{
    // All bytes exist before the device is touched, so a failure while building them writes
    // nothing.
    const QByteArray bytes = SaveToBytes();
    if (device.write(bytes) != bytes.size()) throw EMxFileWriteError(device.errorString());
}

void TMxFile::Save(const QString& fileName)
{
    // Saving under another name does not change FFileName; the Infos tag records FFileName, not
    // the argument.
    const QByteArray bytes = SaveToBytes();
    QString error;
    if (!WriteFileAtomically(fileName, bytes, error))
        throw EMxFileWriteError(QStringLiteral("%1: %2").arg(fileName, error));
}

// ---------------------------------------------------------------- loading

void TMxFile::ReadBody(const QByteArray& body, bool compressed)
{
    const QByteArray plain = compressed ? RawInflate(body) : body;
    const TLumBinaryLoadResult r = FStreamData->LoadFromStream(QByteArrayView(plain));
    // Only a whole tag stream is a document; never a part of one.
    if (r != TLumBinaryLoadResult::blrOK) throw EMxFileReadError(QString::fromLatin1(LoadResultText(r)));
}

void TMxFile::LoadFromStream(QIODevice& device)
{
    TSettingsGuard guard(FCompressionMethod, FWantAttrDefaults, FWantAttrRefs);
    const bool ownRefs = FWantAttrRefs;
    try {
        // Thirteen bytes of magic, then the version at offset 13 and the flags at 17, four bytes
        // each: 13 + 4 + 4 = 21.
        const QByteArray header = device.read(21);
        if (header.size() < cMagicLength || std::memcmp(header.constData(), cMagic, cMagicLength) != 0)
            throw EMxFileReadError(QStringLiteral("not a document file"));
        if (header.size() < 21) throw EMxFileReadError(QStringLiteral("header incomplete"));
        const auto version = static_cast<std::int32_t>(ReadLE32(header.constData() + 13));
        if (version != cFileVersion)
            throw EMxFileReadError(QStringLiteral("document file version %1").arg(version));
        const std::uint32_t flags = ReadLE32(header.constData() + 17);
        FCompressionMethod =
            (flags & flCompressed) ? TECompressionMethod::cmPKZip : TECompressionMethod::cmNone;
        FWantAttrRefs = (flags & flAttrRefs) != 0;
        FWantAttrDefaults = (flags & flAttrDefaults) != 0;
        const QByteArray body = ReadCapped(device, cMaxBodySize);
        ReadBody(body, FCompressionMethod == TECompressionMethod::cmPKZip);
        RebuildNameTable();
        if (FWantAttrRefs && !ownRefs) ResolveReferences();
        // Must follow ResolveReferences and precede the read below: with the names restored and
        // the table empty, a lookup in the reference mode would find no number and return the
        // default.
        FWantAttrRefs = ownRefs;
        FSaveCounter = static_cast<std::int32_t>(
            AttributeAsInteger(InfosTag(), QStringLiteral("SaveCounter"), FSaveCounter));
    } catch (const EMxFileReadError&) {
        // Reached for header errors too, so a load refused there leaves the object empty and not
        // with its former document.
        FStreamData->Clear();
        FAttributes.clear();
        FAttributeIndex.clear();
        throw;
    }
}

void TMxFile::LoadFromBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

void TMxFile::Load(const QString& fileName)
{
    // An empty argument reloads from the present name. The new name stays set even if opening
    // fails; the tags are untouched in that case.
    if (!fileName.isEmpty()) SetFileName(fileName);
    QFile f;
    QString error;
    if (!OpenRegularForReading(f, FFileName, &error))
        throw EMxFileError(error, Translate("Datei \"%1\" kann nicht geoeffnet werden. %2").arg(FFileName, error));
    LoadFromStream(f);
}

// ---------------------------------------------------------------- documents

void TMxFile::SCMToFile(const QUuid& guid, const QString& fileName, const TMxFileHandler& handler)
{
    // Another GUID means another document, so the whole calculation goes. For the same one the
    // tags stay, and the items are only marked invalid before the handler runs.
    if (guid != FGUID) {
        CalculationTag()->Clear();
        FGUID = guid;
    } else {
        ResetItems();
    }
    if (handler) handler(*this, *CalculationTag());
    if (FFileName.isEmpty()) SetFileName(fileName);
}

bool TMxFile::FileToSCM(const QUuid& guid, const TMxFileHandler& handler)
{
    const bool result = handler ? handler(*this, *CalculationTag()) : false;
    // The GUID is taken over whatever the handler answers, and also without a handler.
    FGUID = guid;
    return result;
}

void TMxFile::ResetItems()
{
    TLumBinaryTag* items = ItemsTag();
    // With FWantAttrDefaults the value false is not written; the attribute is removed and reads as
    // false when the reader passes that default.
    for (int i = 0; i < items->Count(); ++i)
        if (TLumBinaryTag* t = items->GetTags(i)) AddBooleanAttr(t, QStringLiteral("_ItemIsValid"), false);
}

// ---------------------------------------------------------------- file list

TMxFileList* MxFileList()
{
    static TMxFileList list;
    gListAlive = true;
    return &list;
}

TMxFileList::~TMxFileList()
{
    Clear();
    // Files still kept (unlisted ones) go with the list without calling back.
    gListAlive = false;
}

TMxFile* TMxFileList::Add()
{
    // The constructor of TMxFile lists the file, so only ownership is added here.
    FOwned.push_back(std::make_unique<TMxFile>());
    TMxFile* f = FOwned.back().get();
    FOnAddFile.Fire(f);
    return f;
}

TMxFile* TMxFileList::Insert(int index)
{
    FOwned.push_back(std::make_unique<TMxFile>());
    TMxFile* f = FOwned.back().get();
    FFileList.pop_back(); // the new file listed itself last
    // Clamped against the count without the new file: with 3 others, 9 becomes 3 and appends,
    // while -1 becomes 0.
    index = std::max(0, std::min(index, Count()));
    FFileList.insert(FFileList.begin() + index, f);
    return f;
}

void TMxFileList::Remove(int index)
{
    TMxFile* f = FFileList[static_cast<std::size_t>(index)];
    FFileList.erase(FFileList.begin() + index);
    // A file the list did not make has no entry in FOwned and is only unlisted; its owner still
    // has to free it.
    auto it = std::find_if(FOwned.begin(), FOwned.end(), [f](const auto& p) { return p.get() == f; });
    if (it != FOwned.end()) {
        std::unique_ptr<TMxFile> dying = std::move(*it);
        FOwned.erase(it);
        dying.reset(); // its own Delete is ignored while this one runs
    }
}

void TMxFileList::Delete(TMxFile* file, bool free)
{
    // A file destroyed by Remove calls back here from its destructor; returning at once keeps the
    // event from firing twice for one file.
    if (FDeleting) return;
    FDeleting = true;
    const int index = IndexOf(file);
    if (index >= 0) {
        if (free) {
            Remove(index);
        } else {
            // Only unlisted: a file the list made stays in its keeping until
            // the list ends.
            FFileList.erase(FFileList.begin() + index);
        }
    }
    FDeleting = false;
    // Fired after the flag is cleared, so a handler can delete further files.
    FOnDelFile.Fire(this);
}

void TMxFileList::Delete(int index)
{
    if (FDeleting || index < 0 || index >= Count()) return;
    FDeleting = true;
    Remove(index);
    FDeleting = false;
    FOnDelFile.Fire(this);
}

void TMxFileList::Clear()
{
    while (Count() > 0) {
        const int before = Count();
        Delete(0);
        // Without this the loop would never end when Clear is called during a deletion, where
        // Delete returns at once.
        if (Count() == before) break;
    }
}

int TMxFileList::IndexOf(const TMxFile* file) const
{
    for (std::size_t i = 0; i < FFileList.size(); ++i)
        if (FFileList[i] == file) return static_cast<int>(i);
    return -1;
}

int TMxFileList::IndexOf(const QString& fileName) const
{
    for (std::size_t i = 0; i < FFileList.size(); ++i)
        if (FFileList[i]->FileName().compare(fileName, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

int TMxFileList::IndexOf(const QUuid& guid) const
{
    for (std::size_t i = 0; i < FFileList.size(); ++i)
        if (FFileList[i]->GUID() == guid) return static_cast<int>(i);
    return -1;
}

TMxFile* TMxFileList::FileOfGUID(const QUuid& guid, bool create)
{
    const int index = IndexOf(guid);
    if (index >= 0) return FFileList[static_cast<std::size_t>(index)];
    if (!create) return nullptr;
    TMxFile* f = Add();
    // FOnAddFile has already fired, so its handlers see the GUID made by the constructor.
    f->SetGUID(guid);
    return f;
}

bool IsMx7File(const QString& fileName)
{
    QFile f;
    if (!OpenRegularForReading(f, fileName)) return false;
    const QByteArray head = f.read(TMxFile::cMagicLength);
    // The length test comes first because a short file would let memcmp read past the data. A true
    // result covers the magic only; version and body can still be refused on loading.
    return head.size() == TMxFile::cMagicLength &&
           std::memcmp(head.constData(), TMxFile::cMagic, TMxFile::cMagicLength) == 0;
}
