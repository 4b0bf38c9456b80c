#pragma once

#include "foundation/decl/CalcTypes.h"

#include <QString>
#include <QStringList>
#include <array>

// The document files most recently opened or saved, per calculation kind, the latest first. Kept in the
// settings section "History" as values named after the kind's extension and the position (MCV0, MCV1, ...).
class TFileHistory
{
public:
    static constexpr int cMaxFiles = 40;

    TFileHistory();
    // Writes the lists.
    ~TFileHistory();
    TFileHistory(const TFileHistory&) = delete;
    TFileHistory& operator=(const TFileHistory&) = delete;

    // Puts the file at the top of its kind's list (names compared without case), keeps at most 40 and writes.
    void AddFile(int kind, const QString& fileName);
    // Empty for a kind outside the table.
    QStringList GetHistory(int kind) const;
    const QStringList& History(int kind) const;

    void LoadFromReg();
    // A refused write is left to the next one.
    void SaveToReg() const;

    // The extension the values of a kind are named after ("MCV"); empty for a kind without documents.
    static QString KindExtension(int kind);

private:
    std::array<QStringList, cCalcKindCount> FHistory;
};

// The program's one instance, made at its first use; freed at the end of the program.
TFileHistory& MainFileHistory();
void FreeMainFileHistory();
