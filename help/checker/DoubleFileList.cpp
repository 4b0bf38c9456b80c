/*
 * Finds pages with equal text by entering a page twice, under its whole-file hash and under its
 * body hash. AddFile analyses a page and AddHashes takes known values; both end in Add, which
 * finds or creates the group. Groups lie in a sorted map, so an index or the walk's counter is a
 * position that can shift when a group is added.
 */
#include "help/checker/DoubleFileList.h"

#include "help/checker/HelpPageCheck.h"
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

void TDoubleFileList::Add(const QString& hash, const QByteArray& digest, bool exact, const QString& fileName, bool isGerman)
{
    // Hash and digest form the key, as in "1A2B/9f03", so equal hashes with different digests stay
    // apart. The exact flag stays that of the entry that created the group.
    std::shared_ptr<TDoubleHash>& group = FHashList[hash.toUpper() + u'/' + QString::fromLatin1(digest.toHex())];
    if (!group) group = std::make_shared<TDoubleHash>(hash, exact);
    group->AddFile(fileName, isGerman);
}

void TDoubleFileList::AddFile(const QString& fileName, bool isGerman)
{
    if (!QFileInfo(fileName).isFile()) return;
    QString text;
    if (!ReadHelpText(fileName, text)) return;
    const THelpPageFacts facts = AnalyseHelpPage(text);
    AddHashes(fileName, isGerman, facts.FileHash, facts.FileDigest, facts.BodyHash, facts.BodyDigest);
}

void TDoubleFileList::AddHashes(const QString& fileName, bool isGerman, const QString& fileHash, const QByteArray& fileDigest,
                                const QString& bodyHash, const QByteArray& bodyDigest)
{
    Add(fileHash, fileDigest, true, fileName, isGerman);
    Add(bodyHash, bodyDigest, false, fileName, isGerman);
}

TDoubleHash& TDoubleFileList::GetHashs(int index) const
{
    return *std::next(FHashList.cbegin(), index).value();
}

int TDoubleFileList::IndexOf(const QString& hash) const
{
    // The slash ends the hash text, so a search for "1A" does not stop at a group of "1A2B".
    const QString key = hash.toUpper() + u'/';
    const auto it = FHashList.lowerBound(key);
    if (it == FHashList.cend() || !it.key().startsWith(key)) return -1;
    return static_cast<int>(std::distance(FHashList.cbegin(), it));
}

TDoubleHash* TDoubleFileList::FirstDoubleHash()
{
    FInternalCounter = -1;
    return NextDoubleHash();
}

TDoubleHash* TDoubleFileList::NextDoubleHash()
{
    // The counter is the position returned last; from -1 the walk starts at position 0.
    auto it = std::next(FHashList.cbegin(), FInternalCounter + 1);
    for (; it != FHashList.cend(); ++it) {
        ++FInternalCounter;
        if (it.value()->GetCount() > 1) return it.value().get();
    }
    FInternalCounter = GetCount();
    return nullptr;
}
