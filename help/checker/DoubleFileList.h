#pragma once

#include <QMap>
#include <QString>
#include <memory>

// The pages of one check run grouped by hash: whole-file hashes and body hashes share one list of hash
// texts, so a body hash equal to a whole-file hash joins that group. A group holds only pages whose texts
// agree by a strong digest as well; pages that merely share the short hash are kept apart.
class TDoubleFile
{
public:
    TDoubleFile(QString fileName, bool isGerman) : FFileName(std::move(fileName)), FIsGerman(isGerman) {}
    QString FFileName;
    bool FIsGerman;
};

class TDoubleHash
{
public:
    TDoubleHash(QString hashValue, bool isExactMatch) : FIsExactMatch(isExactMatch), FHashValue(std::move(hashValue)) {}
    // A path listed already (letter case ignored) stays as it was.
    void AddFile(const QString& fileName, bool isGerman);
    int GetCount() const { return static_cast<int>(FFileList.size()); }
    // In order of paths, letter case ignored.
    const TDoubleFile& GetFiles(int index) const;
    void Clear() { FFileList.clear(); }

    bool FIsExactMatch;
    QString FHashValue;

private:
    QMap<QString, std::shared_ptr<TDoubleFile>> FFileList;
};

class TDoubleFileList
{
public:
    // A path that is no file is left out; otherwise it joins the group of its whole-file hash and that of
    // its body hash.
    void AddFile(const QString& fileName, bool isGerman);
    // The same with the hashes and digests known.
    void AddHashes(const QString& fileName, bool isGerman, const QString& fileHash, const QByteArray& fileDigest,
                   const QString& bodyHash, const QByteArray& bodyDigest);
    int GetCount() const { return static_cast<int>(FHashList.size()); }
    TDoubleHash& GetHashs(int index) const;
    // The first group of that hash text; -1 when none.
    int IndexOf(const QString& hash) const;
    // The groups of more than one file, in order of hash texts; null at the end.
    TDoubleHash* FirstDoubleHash();
    TDoubleHash* NextDoubleHash();
    void Clear() { FHashList.clear(); }

private:
    void Add(const QString& hash, const QByteArray& digest, bool exact, const QString& fileName, bool isGerman);
    QMap<QString, std::shared_ptr<TDoubleHash>> FHashList;
    int FInternalCounter = -1;
};
