#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One library of the list: its module handle, null when loading failed.
class tDLLEntry
{
public:
    void* DLLHandle() const { return fDLLHandle; }
    void SetDLLHandle(void* Value) { fDLLHandle = Value; }

private:
    void* fDLLHandle = nullptr;
};

// The outside property libraries of the run, by the names the fluids ask
// for. Each library is loaded once and stays loaded until the list goes;
// a name that failed to load is tried again at its next request.
class tDLLList
{
public:
    // ProgramFolder: where the libraries lie; empty means the program's folder.
    explicit tDLLList(const QString& ProgramFolder = QString());
    ~tDLLList();
    tDLLList(const tDLLList&) = delete;
    tDLLList& operator=(const tDLLList&) = delete;

    // Handle of the first loaded entry of that exact name; null when none.
    void* GetHandle(const QString& Name) const;
    // Loads the library on first use. Only the file of Name's file-name part
    // in the program folder is loaded, never a path given in Name nor the
    // system's library search. A missing file is reported to the user;
    // null on any failure.
    void* CreateHandle(const QString& Name);

    int Count() const { return static_cast<int>(fEntries.size()); }
    const QString& Name(int i) const { return fNames.at(static_cast<std::size_t>(i)); }
    const tDLLEntry& Entry(int i) const { return *fEntries.at(static_cast<std::size_t>(i)); }
    const QString& ProgramFolder() const { return fProgramFolder; }

private:
    QString fProgramFolder;
    std::vector<QString> fNames;
    std::vector<std::unique_ptr<tDLLEntry>> fEntries;
};

// The program-wide list; null before InitRUBDLLList and after DoneRUBDLLList.
tDLLList* RUBDLLList();
// Called at program start.
void InitRUBDLLList();
// Unloads every library: call it only when no fluid object is left.
void DoneRUBDLLList();
