#include "help/checker/DoubleFileList.h"

#include "foundation/text/GeneralHashfunctions.h"
#include "foundation/text/StrFuncHtml.h"
#include "help/runtime/HlpFiles.h"

#include <QFileInfo>
#include <iterator>

void TDoubleHash::AddFile(const QString& fileName, bool isGerman)
{
    const QString key = fileName.toLower();
    if (!FFileList.contains(key)) FFileList.insert(key, std::make_shared<TDoubleFile>(fileName, isGerman));
}

const TDoubleFile& TDoubleHash::GetFiles(int index) const
{
    return *std::next(FFileList.cbegin(), index).value();
}

void TDoubleFileList::Add(const QString& hash, bool exact, const QString& fileName, bool isGerman)
{
    std::shared_ptr<TDoubleHash>& group = FHashList[hash.toUpper()];
    if (!group) group = std::make_shared<TDoubleHash>(hash, exact);
    group->AddFile(fileName, isGerman);
}

void TDoubleFileList::AddFile(const QString& fileName, bool isGerman)
{
    if (!QFileInfo(fileName).isFile()) return;
    QString text;
    if (!ReadHelpText(fileName, text)) return;
    AddHashes(fileName, isGerman, FileHash(fileName, 1), StrHash(HTMLTextTagContent(text, QStringLiteral("body"), QString(), 1), 1));
}

void TDoubleFileList::AddHashes(const QString& fileName, bool isGerman, const QString& fileHash, const QString& bodyHash)
{
    Add(fileHash, true, fileName, isGerman);
    Add(bodyHash, false, fileName, isGerman);
}

TDoubleHash& TDoubleFileList::GetHashs(int index) const
{
    return *std::next(FHashList.cbegin(), index).value();
}

int TDoubleFileList::IndexOf(const QString& hash) const
{
    const auto it = FHashList.find(hash.toUpper());
    return it == FHashList.cend() ? -1 : static_cast<int>(std::distance(FHashList.cbegin(), it));
}

TDoubleHash* TDoubleFileList::FirstDoubleHash()
{
    FInternalCounter = -1;
    return NextDoubleHash();
}

TDoubleHash* TDoubleFileList::NextDoubleHash()
{
    auto it = std::next(FHashList.cbegin(), FInternalCounter + 1);
    for (; it != FHashList.cend(); ++it) {
        ++FInternalCounter;
        if (it.value()->GetCount() > 1) return it.value().get();
    }
    FInternalCounter = GetCount();
    return nullptr;
}
