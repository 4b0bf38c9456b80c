#pragma once

#include <QString>
#include <memory>
#include <vector>

// A topic file of the translation comparison and its editing state there.
class TCompHlpFile
{
public:
    TCompHlpFile() = default;
    TCompHlpFile(QString fileName, int state) : FFileName(std::move(fileName)), FState(state) {}
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& name) { FFileName = name; }
    int State() const { return FState; }
    void SetState(int state) { FState = state; }

private:
    QString FFileName;
    int FState = 0;
};

// The entries of one page of the comparison, owned by the list.
class TCompHlpFileList
{
public:
    TCompHlpFile& Items(int index) const { return *FList.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(FList.size()); }
    TCompHlpFile& Add(const QString& fileName, int state);
    TCompHlpFile& Add();
    TCompHlpFile& Add(std::unique_ptr<TCompHlpFile> entry);
    void Delete(int index);
    void Clear() { FList.clear(); }
    // The first entry of exactly that name, -1 for none.
    int IndexOf(const QString& fileName) const;

private:
    std::vector<std::unique_ptr<TCompHlpFile>> FList;
};
