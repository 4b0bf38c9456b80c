#pragma once

#include "foundation/tables/ClientDataSet.h"

#include <QString>

// The authored form of a table: UTF-8 CSV (comma-separated, RFC 4180 quoting) with a typed header line.
// A header cell is "Name:Type", "Name:String(30)" or any type followed by "!" for a required field and
// "=Label" for its display label, e.g. "DNName:String(20)!=DN Name (DIN)". Types are the names of
// FieldTypeName. Cells: an empty unquoted cell is null, "" the empty text; numbers with "."; Booleans
// true/false; dates "yyyy-MM-dd", times "HH:mm:ss.zzz", date-times "yyyy-MM-ddTHH:mm:ss.zzz"; blobs base64.
// Lines before the header that begin with "#" are comments, and so are the cells of a column (not the first)
// whose header begins with "#": the table does not get it, so it is lost on the way back to CSV.

// Replaces the table's layout and content; raises EDatabaseError naming the line of the first fault.
void CsvToTable(const QString& csv, TClientDataSet& table);
// The table's stored fields and its visible records in the current order.
QString TableToCsv(TClientDataSet& table);
