/*
 * Picks a language id that a database's language table really offers and filters the tables of
 * translated names on it. SwitchLanguage ties the steps together: ChooseLanguageId decides the id,
 * FilterOnLanguage applies it, and without an id the filters go off and the user is told.
 */
#include "databases/loading/DBLanguage.h"

#include "foundation/tables/TableFilter.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

namespace {

const QString cLanguageField = QStringLiteral("LanguageID");

bool Lists(TClientDataSet& languages, int id)
{
    return !languages.Lookup(cLanguageField, {TFieldValue(id)}, cLanguageField).IsNull();
}

} // namespace

std::optional<int> ChooseLanguageId(TClientDataSet& languages, int languageId, int defaultId)
{
    if (!languages.Active()) return std::nullopt;
    if (Lists(languages, languageId)) return languageId;
    if (Lists(languages, defaultId)) return defaultId;
    if (languages.IsEmpty()) return std::nullopt;
    // Reading the first row moves the table's cursor, so the bookmark puts it back where the
    // caller had it.
    const TBookmark mark = languages.GetBookmark();
    languages.First();
    const TField* field = languages.FieldByName(cLanguageField);
    // A null id in the first row counts as no language, not as language 0.
    const std::optional<int> first = field->IsNull() ? std::nullopt : std::optional<int>(field->AsInteger());
    if (languages.BookmarkValid(mark)) languages.GotoBookmark(mark);
    return first;
}

void FilterOnLanguage(const std::vector<TClientDataSet*>& tables, int id)
{
    const QString filter = FilterCondition(cLanguageField, TFilterOp::Equal, TFieldValue(id));
    for (TClientDataSet* t : tables) t->SetFilter(filter);
    for (TClientDataSet* t : tables) t->SetFiltered(true);
}

void SwitchLanguageFilterOff(const std::vector<TClientDataSet*>& tables)
{
    for (TClientDataSet* t : tables) {
        try {
            t->SetFiltered(false);
        } catch (const EMxException&) {
            // switching a filter off cannot leave anything half done
        }
    }
}

void ShowNoLanguage(int id)
{
    KelMessageDlg(Translate("Der Nummer [%d] ist keine Sprache zugeordnet")
                      .replace(QStringLiteral("%d"), QString::number(id)),
                  mtError, MsgButtons({mbOK}), 0);
}

void SwitchLanguage(TClientDataSet& languages, const std::vector<TClientDataSet*>& nameTables, int languageId,
                    int defaultId, int& current)
{
    // Compares with the id chosen last, not the one last asked for: when 7 fell back to 3, current
    // is 3, so asking for 7 again repeats the whole choice, while asking for 3 returns at once.
    if (languageId == current) return;
    try {
        const std::optional<int> chosen = ChooseLanguageId(languages, languageId, defaultId);
        if (chosen) {
            current = *chosen;
            FilterOnLanguage(nameTables, *chosen);
        } else {
            SwitchLanguageFilterOff(nameTables);
            ShowNoLanguage(defaultId);
        }
    } catch (const EMxException&) {
        SwitchLanguageFilterOff(nameTables);
    }
}
