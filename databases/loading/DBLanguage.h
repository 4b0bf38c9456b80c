#pragma once

#include "foundation/tables/ClientDataSet.h"

#include <optional>
#include <vector>

// Following the user's language: the translated-name tables of a database are filtered on one
// "LanguageID" of its language table.

// languageId when the language table lists it, else defaultId, else the first row's id; none when the
// table offers none of them.
std::optional<int> ChooseLanguageId(TClientDataSet& languages, int languageId, int defaultId);
// Sets every table's filter to "LanguageID = <id>", then switches the filters on, in the tables' order.
void FilterOnLanguage(const std::vector<TClientDataSet*>& tables, int id);
void SwitchLanguageFilterOff(const std::vector<TClientDataSet*>& tables);
// The error box "Der Nummer [<id>] ist keine Sprache zugeordnet".
void ShowNoLanguage(int id);

// The whole switch: nothing when id is current already; on success current becomes the chosen id and the
// tables are filtered; otherwise the filters go off, the error is shown and current stays. Never raises.
void SwitchLanguage(TClientDataSet& languages, const std::vector<TClientDataSet*>& nameTables, int languageId,
                    int defaultId, int& current);
