#include "foundation/tables/TablePacket.h"
#include "foundation/process/AtomicSave.h"

#include "foundation/tables/TableData.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/text/MxCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the Extended cells are stored as the x87 bytes in memory");

using namespace TablesDetail;

namespace {

const char cMagic[8] = {'P', 'V', 'T', 'B', 0x1A, 0x0D, 0x0A, 0x00};
constexpr int cHeaderSize = 8 + 2 + 2 + 4;
constexpr quint32 cMaxFields = 65535;
constexpr qint64 cMaxFileSize = qint64(2000) * 1024 * 1024;

class TWriter
{
public:
    QByteArray Out;
    template <typename T> void Put(T v)
    {
        T le = qToLittleEndian(v);
        Out.append(reinterpret_cast<const char*>(&le), sizeof(T));
    }
    void PutF64(double v)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &v, 8);
        Put<quint64>(bits);
    }
    void PutExt(Extended v)
    {
        char bytes[16] = {};
        std::memcpy(bytes, &v, 10);
        Out.append(bytes, 10);
    }
    void PutBytes(const QByteArray& b)
    {
        Put<quint32>(quint32(b.size()));
        Out.append(b);
    }
    void PutText(const QString& s) { PutBytes(MxEncode1252(s)); }
};

[[noreturn]] void Damaged(const QString& why)
{
    throw EDatabaseError(
        QStringLiteral("Die Tabellendaten sind beschädigt oder kein Tabellenformat (%1).").arg(why));
}

class TReader
{
public:
    TReader(const char* p, qsizetype n) : FP(p), FEnd(p + n) {}
    qsizetype Left() const { return FEnd - FP; }
    void Need(qsizetype n) const
    {
        if (n < 0 || Left() < n) Damaged(QStringLiteral("vorzeitiges Ende"));
    }
    template <typename T> T Get()
    {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, FP, sizeof(T));
        FP += sizeof(T);
        return qFromLittleEndian(v);
    }
    double GetF64()
    {
        const quint64 bits = Get<quint64>();
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    Extended GetExt()
    {
        Need(10);
        Extended v = 0;
        std::memcpy(&v, FP, 10);
        FP += 10;
        return v;
    }
    QByteArray GetBytes()
    {
        const quint32 n = Get<quint32>();
        Need(qsizetype(n));
        QByteArray b(FP, qsizetype(n));
        FP += n;
        return b;
    }
    QString GetText()
    {
        const quint32 n = Get<quint32>();
        Need(qsizetype(n));
        const QString s = MxDecode1252(QByteArray::fromRawData(FP, qsizetype(n)));
        FP += n;
        return s;
    }
    const char* Pos() const { return FP; }
    void Skip(qsizetype n)
    {
        Need(n);
        FP += n;
    }

private:
    const char* FP;
    const char* FEnd;
};

void WriteCell(TWriter& w, TFieldType type, const TFieldValue& v)
{
    switch (type) {
    case ftSmallint:
        w.Put<qint16>(qint16(std::get<qint64>(v.V)));
        break;
    case ftWord:
        w.Put<quint16>(quint16(std::get<qint64>(v.V)));
        break;
    case ftInteger:
        w.Put<qint32>(qint32(std::get<qint64>(v.V)));
        break;
    case ftLargeint:
        w.Put<qint64>(std::get<qint64>(v.V));
        break;
    case ftBoolean:
        w.Put<quint8>(std::get<bool>(v.V) ? 1 : 0);
        break;
    case ftExtended:
        w.PutExt(std::get<Extended>(v.V));
        break;
    case ftString:
    case ftMemo:
        w.PutText(std::get<QString>(v.V));
        break;
    case ftBlob:
        w.PutBytes(std::get<QByteArray>(v.V));
        break;
    default:
        w.PutF64(std::get<double>(v.V));
        break;
    }
}

TFieldValue ReadCell(TReader& r, TFieldType type)
{
    switch (type) {
    case ftSmallint:
        return TFieldValue(qint64(r.Get<qint16>()));
    case ftWord:
        return TFieldValue(qint64(r.Get<quint16>()));
    case ftInteger:
        return TFieldValue(qint64(r.Get<qint32>()));
    case ftLargeint:
        return TFieldValue(r.Get<qint64>());
    case ftBoolean: {
        const quint8 b = r.Get<quint8>();
        if (b > 1) Damaged(QStringLiteral("Wahrheitswert %1").arg(b));
        return TFieldValue(b == 1);
    }
    case ftExtended:
        return TFieldValue(r.GetExt());
    case ftString:
    case ftMemo:
        return TFieldValue(r.GetText());
    case ftBlob:
        return TFieldValue(r.GetBytes());
    default:
        return TFieldValue(r.GetF64());
    }
}

} // namespace

bool IsTablePacket(const QByteArray& bytes)
{
    return bytes.size() >= cHeaderSize && std::memcmp(bytes.constData(), cMagic, 8) == 0;
}

namespace TablesDetail {

QByteArray WritePacket(const std::vector<TFieldDef>& defs, const std::vector<TIndexDef>& indexes,
                       const std::vector<std::unique_ptr<TRecord>>& rows)
{
    TWriter w;
    w.Out.reserve(qsizetype(cHeaderSize + 4 + 64 * defs.size() + rows.size() * (defs.size() * 9 + 8)));
    w.Out.append(cMagic, 8);
    w.Put<quint16>(cTablePacketVersion);
    w.Put<quint16>(0);
    w.Put<quint32>(0); // body length, set below
    w.Put<quint32>(quint32(defs.size()));
    for (const TFieldDef& d : defs) {
        w.PutText(d.Name);
        w.Put<quint8>(quint8(d.DataType));
        w.Put<qint32>(d.Size);
        w.Put<quint8>(quint8((d.Required ? 1 : 0) | (d.Visible ? 0 : 2) | (d.ReadOnly ? 4 : 0)));
        w.PutText(d.DisplayLabel);
        w.PutText(d.DisplayFormat);
        w.PutText(d.ValidChars);
        w.PutF64(d.MinValue);
        w.PutF64(d.MaxValue);
    }
    w.Put<quint32>(quint32(indexes.size()));
    for (const TIndexDef& x : indexes) {
        w.PutText(x.Name);
        w.PutText(x.Fields);
        w.Put<quint8>(x.Options);
        w.PutText(x.DescFields);
        w.PutText(x.CaseInsFields);
    }
    w.Put<quint32>(quint32(rows.size()));
    const std::size_t bitmapBytes = (defs.size() + 7) / 8;
    std::vector<char> bitmap(bitmapBytes);
    for (const auto& r : rows) {
        std::fill(bitmap.begin(), bitmap.end(), 0);
        for (std::size_t i = 0; i < defs.size(); ++i)
            if (r->Values[i].IsNull()) bitmap[i / 8] = char(bitmap[i / 8] | (1 << (i % 8)));
        w.Out.append(bitmap.data(), qsizetype(bitmapBytes));
        for (std::size_t i = 0; i < defs.size(); ++i)
            if (!r->Values[i].IsNull()) WriteCell(w, defs[i].DataType, r->Values[i]);
    }
    const qsizetype bodyLength = w.Out.size() - cHeaderSize;
    const quint32 le = qToLittleEndian(quint32(bodyLength));
    std::memcpy(w.Out.data() + 12, &le, 4);
    const auto* body = reinterpret_cast<const Bytef*>(w.Out.constData() + cHeaderSize);
    w.Put<quint32>(quint32(crc32(0, body, uInt(bodyLength))));
    return w.Out;
}

TPacket ReadPacket(const QByteArray& bytes)
{
    if (!IsTablePacket(bytes)) Damaged(QStringLiteral("keine Tabellenkennung"));
    TReader h(bytes.constData() + 8, bytes.size() - 8);
    const quint16 version = h.Get<quint16>();
    if (version == 0 || version > cTablePacketVersion)
        throw EDatabaseError(
            QStringLiteral("Die Tabellendaten haben die Version %1, die dieses Programm nicht lesen kann.")
                .arg(version));
    h.Get<quint16>();
    const quint32 bodyLength = h.Get<quint32>();
    if (qsizetype(bodyLength) + 4 != h.Left()) Damaged(QStringLiteral("Länge"));
    const char* body = h.Pos();
    quint32 stored = 0;
    std::memcpy(&stored, body + bodyLength, 4);
    stored = qFromLittleEndian(stored);
    if (stored != quint32(crc32(0, reinterpret_cast<const Bytef*>(body), uInt(bodyLength))))
        Damaged(QStringLiteral("Prüfsumme"));

    TReader r(body, bodyLength);
    TPacket p;
    const quint32 fieldCount = r.Get<quint32>();
    // Every field takes at least 38 bytes: no count may promise more than the body holds.
    if (fieldCount > cMaxFields || qsizetype(fieldCount) * 38 > r.Left())
        Damaged(QStringLiteral("Feldanzahl"));
    QSet<QString> names;
    for (quint32 i = 0; i < fieldCount; ++i) {
        TFieldDef d;
        d.Name = r.GetText();
        const quint8 type = r.Get<quint8>();
        if (!IsKnownFieldType(type)) Damaged(QStringLiteral("Feldtyp %1").arg(type));
        d.DataType = TFieldType(type);
        d.Size = r.Get<qint32>();
        if (d.Size < 0) Damaged(QStringLiteral("Feldgröße"));
        const quint8 flags = r.Get<quint8>();
        d.Required = flags & 1;
        d.Visible = !(flags & 2);
        d.ReadOnly = flags & 4;
        d.DisplayLabel = r.GetText();
        d.DisplayFormat = r.GetText();
        d.ValidChars = r.GetText();
        d.MinValue = r.GetF64();
        d.MaxValue = r.GetF64();
        const QString key = d.Name.trimmed().toCaseFolded();
        if (key.isEmpty() || names.contains(key)) Damaged(QStringLiteral("Feldname '%1'").arg(d.Name));
        names.insert(key);
        p.Defs.push_back(std::move(d));
    }
    const quint32 indexCount = r.Get<quint32>();
    if (qsizetype(indexCount) * 17 > r.Left()) Damaged(QStringLiteral("Indexanzahl"));
    for (quint32 i = 0; i < indexCount; ++i) {
        TIndexDef x;
        x.Name = r.GetText();
        x.Fields = r.GetText();
        x.Options = r.Get<quint8>();
        x.DescFields = r.GetText();
        x.CaseInsFields = r.GetText();
        for (const QString& n : x.Fields.split(u';', Qt::SkipEmptyParts))
            if (!names.contains(n.trimmed().toCaseFolded())) Damaged(QStringLiteral("Indexfeld '%1'").arg(n));
        p.Indexes.push_back(std::move(x));
    }
    const quint32 rowCount = r.Get<quint32>();
    const qsizetype bitmapBytes = (qsizetype(fieldCount) + 7) / 8;
    if (fieldCount == 0 ? rowCount != 0 : qsizetype(rowCount) * bitmapBytes > r.Left())
        Damaged(QStringLiteral("Datensatzanzahl"));
    p.Rows.reserve(rowCount);
    for (quint32 k = 0; k < rowCount; ++k) {
        r.Need(bitmapBytes);
        const char* bitmap = r.Pos();
        r.Skip(bitmapBytes);
        auto rec = std::make_unique<TRecord>();
        rec->Id = NewRecordId();
        rec->Values.reserve(fieldCount);
        for (quint32 i = 0; i < fieldCount; ++i) {
            if ((bitmap[i / 8] >> (i % 8)) & 1)
                rec->Values.emplace_back();
            else
                rec->Values.push_back(ReadCell(r, p.Defs[i].DataType));
        }
        p.Rows.push_back(std::move(rec));
    }
    if (r.Left() != 0) Damaged(QStringLiteral("überzählige Daten"));
    return p;
}

} // namespace TablesDetail

QByteArray TClientDataSet::DataPacket()
{
    CheckActive();
    return WritePacket(FData->Defs, FIndexDefs, FData->Rows);
}

void TClientDataSet::SetDataPacket(const QByteArray& packet)
{
    TPacket p = ReadPacket(packet);
    // Check the table's own order and filter against the new layout before anything changes.
    auto known = [&](const QString& name) {
        for (const TFieldDef& d : p.Defs)
            if (d.Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return true;
        for (const auto& d : FOwnDefs)
            if (d->Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    for (const QString& n : FIndexFieldNames.split(u';', Qt::SkipEmptyParts))
        if (!known(n))
            throw EDatabaseError(QStringLiteral("%1: Feld '%2' nicht gefunden.").arg(FName, n.trimmed()));
    if (FFiltered && !FFilter.trimmed().isEmpty()) {
        int next = 0;
        TFilterExpression::Parse(FFilter, [&](const QString& name, TFilterField& f) {
            for (const TFieldDef& d : p.Defs)
                if (d.Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) f.Type = d.DataType;
            for (const auto& d : FOwnDefs)
                if (d->Name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) f.Type = d->DataType;
            f.Index = next++;
            return known(name);
        });
    }
    if (Active()) Close();
    FFieldDefs.Items() = p.Defs;
    // Index definitions the table declares itself stay; the packet's are added.
    for (TIndexDef& x : p.Indexes)
        if (std::none_of(FIndexDefs.begin(), FIndexDefs.end(), [&](const TIndexDef& d) {
                return d.Name.compare(x.Name, Qt::CaseInsensitive) == 0;
            }))
            FIndexDefs.push_back(std::move(x));
    auto data = std::make_shared<TTableData>();
    data->Defs = std::move(p.Defs);
    data->Rows = std::move(p.Rows);
    data->LogChanges = FPendingLogChanges;
    OpenOn(std::move(data));
}

void TClientDataSet::LoadFromFile(const QString& fileName)
{
    const QString found = FindFileNoCase(fileName);
    QFile file(found.isEmpty() ? fileName : found);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(fileName));
    if (file.size() > cMaxFileSize)
        throw EDatabaseError(QStringLiteral("Die Datei %1 ist zu groß für eine Tabelle.").arg(fileName));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EDatabaseError(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(fileName));
    try {
        SetDataPacket(bytes);
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(QStringLiteral("%1: %2").arg(file.fileName(), e.Message()));
    }
}

void TClientDataSet::SaveToFile(const QString& fileName)
{
    const QByteArray bytes = DataPacket();
    const QString found = FindFileNoCase(fileName);
    const QString target = found.isEmpty() ? fileName : found;
    QString error;
    if (!WriteFileAtomically(target, bytes, error))
        throw EDatabaseError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(target));
}
