#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TClassInfo;

// Calculation kinds 0 to 31 as bits.
using TCalcKindSet = std::uint32_t;
constexpr TCalcKindSet CalcKindBit(int kind) { return kind >= 0 && kind < 32 ? TCalcKindSet(1) << kind : 0; }
// The last kind the open dialog offers.
constexpr int cLastFilterCalcKind = 20;

// The document extension of every kind up to the last one that has a calculation class, with the class.
struct TMxFileExt
{
    int Kind;
    QString Extension; // without the dot, e.g. "MCV"
    QString ModuleName;
    const TClassInfo* Class;
};
void GetMxFileExt(std::vector<TMxFileExt>& list);

// One filter of the open dialog: the documents of some calculation kinds, or all files.
class TMxFileFilter
{
public:
    explicit TMxFileFilter(TCalcKindSet kinds);
    static std::unique_ptr<TMxFileFilter> CreateForAllFiles();

    TCalcKindSet CalcKinds() const { return FCalcKinds; }
    bool WantAllFiles() const { return FWantAllFiles; }
    QString Alias() const;
    // The patterns, separated by ";".
    QString Filter() const;
    QString AsText() const { return Alias() + QStringLiteral(" (") + Filter() + u')'; }

private:
    TCalcKindSet FCalcKinds = 0;
    bool FWantAllFiles = false;
};

class TMxFileFilterList
{
public:
    TMxFileFilter* Add(bool allFiles, TCalcKindSet kinds);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    TMxFileFilter* Items(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }
    QString Key(int index) const { return Items(index)->AsText(); }
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    std::vector<std::unique_ptr<TMxFileFilter>> FItems;
};

// The open dialog for calculation documents, over the UI service's file dialog; several files may be chosen.
// A pattern matches either letter case of its extension.
class TMxOpenDialog
{
public:
    TMxOpenDialog();

    void AddFilter(int kind);
    // An empty set adds nothing.
    void AddFilter(TCalcKindSet kinds);
    void AddAllCalcFilters();
    void AddAllFilesFilter();
    void DelFilter(int index);
    void ClearFilters();
    int FilterCount() const { return FFilters.Count(); }
    const TMxFileFilterList& Filters() const { return FFilters; }
    // "alias (patterns)|patterns", the filters joined by "|".
    const QString& FilterText() const { return FFilterText; }

    bool Execute();
    QString Title;
    QString InitialDir;
    QString FileName;
    QStringList Files;
    // Empty without a selection; a chosen folder, or the folder of the chosen file, with a trailing "/".
    QString CurrentPath() const;

private:
    void RefreshFilterString();
    TMxFileFilterList FFilters;
    QString FFilterText;
};
