/*
 * Keeps separately allocated entries, so the reference returned by an Add, all of which end in the
 * one taking a unique_ptr, stays valid while others are added, until its entry is deleted or the
 * list is cleared.
 */
#include "help/authoring/CompHlpFile.h"

TCompHlpFile& TCompHlpFileList::Add(const QString& fileName, int state)
{
    return Add(std::make_unique<TCompHlpFile>(fileName, state));
}

TCompHlpFile& TCompHlpFileList::Add() { return Add(std::make_unique<TCompHlpFile>()); }

TCompHlpFile& TCompHlpFileList::Add(std::unique_ptr<TCompHlpFile> entry)
{
    FList.push_back(std::move(entry));
    return *FList.back();
}

// An index out of range is ignored; entries behind the deleted one move up by one.
void TCompHlpFileList::Delete(int index)
{
    if (index >= 0 && index < Count()) FList.erase(FList.begin() + index);
}

int TCompHlpFileList::IndexOf(const QString& fileName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FList[static_cast<std::size_t>(i)]->FileName() == fileName) return i;
    return -1;
}
