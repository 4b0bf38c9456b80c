#include "output/print/LineDesign.h"

#include "foundation/decl/MxExceptions.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/process/StreamFunc.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StartFiles.h"
#include "foundation/text/StrFuncFiles.h"
#include "foundation/ui/KelDictionary.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// A scale that is no length a picture can have reads as the default.
Extended CheckedScale(Extended scale)
{
    return std::isfinite(scale) && scale >= 0 && scale <= 1000 ? scale : TLineDesign::cDefaultScale;
}

QByteArray ReadBlock(QIODevice& stream)
{
    QByteArray bytes;
    ReadStrFromStream(stream, bytes);
    return bytes;
}

} // namespace

TLineDesign::TLineDesign() = default;

void TLineDesign::InitStreams()
{
    for (QByteArray& t : FTexts) t.clear();
    for (QByteArray& i : FImages) i.clear();
}

bool TLineDesign::IsHeadLine() const
{
    return QFileInfo(FFileName).suffix().compare(QLatin1String("lft"), Qt::CaseInsensitive) != 0;
}

void TLineDesign::LoadFromFile(const QString& fileName)
{
    QByteArray bytes;
    switch (ReadStartFile(fileName, cMaxFileSize, bytes)) {
    case TStartFileRead::sfRead: break;
    case TStartFileRead::sfTooLarge: throw EMxException(StartFileTooLargeText(fileName, cMaxFileSize));
    default: throw EMxException(MxFormat(Translate("Die Datei %s kann nicht gelesen werden."), {fileName}));
    }
    LoadFromBytes(bytes, fileName);
}

void TLineDesign::LoadFromBytes(const QByteArray& bytes, const QString& fileName)
{
    QByteArray data = bytes;
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    TLineDesign read;
    try {
        if (ReadIntFromStream(stream) == cMarker) {
            read.FVersion = ReadIntFromStream(stream);
        } else {
            // No marker: what was read is the first text's length.
            read.FVersion = 6000;
            stream.seek(0);
        }
        for (QByteArray& t : read.FTexts) t = ReadBlock(stream);
        const int version = read.FVersion;
        if (version > 6000) {
            if (version <= 7001)
                for (bool& w : read.FWantText) w = ReadBoolFromStream(stream);
            for (QByteArray& i : read.FImages) i = ReadBlock(stream);
            if (version >= 7001)
                for (Extended& s : read.FScales) s = CheckedScale(ReadExtFromStream(stream));
        }
    } catch (const EMxException& e) {
        throw EMxException(fileName + QStringLiteral(": ") + e.Message());
    }
    read.FFileName = fileName;
    *this = read;
}

QByteArray TLineDesign::SaveToBytes() const
{
    QByteArray data;
    QBuffer stream(&data);
    stream.open(QIODevice::WriteOnly);
    WriteIntToStream(cMarker, stream);
    WriteIntToStream(cVersion, stream);
    for (const QByteArray& t : FTexts) WriteStrToStream(t, stream);
    for (const QByteArray& i : FImages) WriteStrToStream(i, stream);
    for (Extended s : FScales) WriteExtToStream(stream, s);
    return data;
}

void TLineDesign::SaveToFile(const QString& fileName)
{
    QString error;
    if (!WriteFileAtomically(fileName, SaveToBytes(), error)) throw EMxException(error);
    FVersion = cVersion;
    FFileName = fileName;
}

QString LineDesignFile(const QString& name, bool isPrivate, const QString& extension, bool keepMissing)
{
    if (name.contains(u'/')) return AddFileExt(name, extension);
    const QString file = MakeFilePath(MainOptions().TempPath(isPrivate)) + AddFileExt(name, extension);
    return keepMissing || QFileInfo::exists(file) ? file : QString();
}

bool LineDesignExists(const QString& name, bool isPrivate, const QString& extension)
{
    const QString file = LineDesignFile(name, isPrivate, extension, false);
    return !file.isEmpty() && QFileInfo(file).isFile();
}
