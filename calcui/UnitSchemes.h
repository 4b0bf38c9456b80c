#pragma once

#include "calcui/UnitProp.h"

#include <QString>
#include <QStringList>
#include <vector>

// Unit schemes ("unt") and significant-digit schemes ("sgn"): one line of 75 decimal integers in quantity
// order, each followed by one blank, in the public or private template folder.

// How a save treats an existing file.
enum TSchemeSaveMode : int
{
    ssmOverwrite = 0, // overwritten without asking
    ssmNever = 1,     // never overwritten: the save gives false
    ssmAsk = 2        // the user is asked first
};

inline const QString cUnitSchemeExt = QStringLiteral("unt");
inline const QString cSigniSchemeExt = QStringLiteral("sgn");

// The folder of the privacy and the name with the extension (not doubled, any letter case); a name holding
// "/" is a path and only gets the extension. Empty when the file is missing and missing is not allowed.
QString UnitSchemeFile(const QString& name, bool allowMissing, bool isPrivate);
QString SigniSchemeFile(const QString& name, bool allowMissing, bool isPrivate);

bool UnitSchemeExists(const QString& name, bool isPrivate);
bool SigniSchemeExists(const QString& name, bool isPrivate);

// Writes the table's units (digits) atomically; a failure is shown with the kind's message and gives false,
// and the old file stays.
bool SaveUnitScheme(const QString& fileName, const TUnitProp& table, int mode);
bool SaveSigniScheme(const QString& fileName, const TUnitProp& table, int mode);

// False, with the table as it was, when the file is missing or cannot be read. A missing or non-integer token
// gives the default (unit 0, 5 digits), and so does a unit the quantity does not have or a digit count
// outside 1 ... 8.
bool LoadUnitScheme(const QString& fileName, TUnitProp& table);
bool LoadUnitScheme(const QString& name, bool isPrivate, TUnitProp& table);
bool LoadSigniScheme(const QString& fileName, TUnitProp& table);
bool LoadSigniScheme(const QString& name, bool isPrivate, TUnitProp& table);

// style 0 "name:public"/"name:private", 1 "name (Oeffentlich)" translated, 2 the bare name; which 0 both
// folders (public first), 1 the private one, 2 the public one.
void GetUnitSchemeList(QStringList& list, int style, int which);
void GetSigniSchemeList(QStringList& list, int style, int which);

// The 75 values of a scheme's line as the loaders read them, before the range check: a missing, empty or
// non-integer token gives defaultValue.
std::vector<int> ParseSchemeLine(const QByteArray& line, int defaultValue);
// Whether any of a scheme's tokens that the loaders read is an integer.
bool SchemeLineHoldsNumbers(const QByteArray& line);

// The digit count the digit edit stores: 5 for an empty or non-numeric text and for 0, at most 8.
int SigniOfText(const QString& text);

constexpr int cMaxSignificantDigits = 8;
