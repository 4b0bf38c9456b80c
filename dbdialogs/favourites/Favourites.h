#pragma once

#include "foundation/settings/uRegisterOptions.h"
#include "foundation/tables/TableTypes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The favourites of the substance and material dialogs: the names chosen last, kept in the "Dialogs" values as
// three parallel line lists (names, formulas or DIN numbers with "~" for an empty one, dates as day numbers).
// Headless, so that the reading, the cap and the default entries can be checked without a window.
struct TFavourite
{
    QString Name;
    QString Formula; // the DIN number for a material
    TDateTime Date = 0;
    QChar Collector = u'F'; // "U": the user's own entry in the database
    bool Valid = true;      // still in the database
    bool Default = false;
};

enum class TFavouriteKind
{
    Substance,
    Material
};

// The stored options beside the lists.
struct TFavouriteOptions
{
    int Count = 20;
    bool ShowDate = true;
    bool ShowSearch = false;
    bool UseDefaults = true; // substances only
};

class TFavourites
{
public:
    // What the database says of a name: 0 not there, 1 the user's entry, 2 a shipped one.
    using TLookup = std::function<int(const QString& name)>;
    using TTranslate = std::function<QString(const QString& name)>;

    TFavourites(TFavouriteKind kind, TTranslate translate, TLookup lookup);

    // The spin edit's range; a count that is missing or no number is the default.
    static constexpr int cMinCount = 5, cMaxCount = 50, cDefaultCount = 20;
    static int ParseCount(const QString& text);
    // A day number as stored, with either decimal separator; 0 when it is none.
    static TDateTime ParseDate(const QString& text);

    // Replaces the list by the three stored line lists.
    void Parse(const QString& names, const QString& formulas, const QString& dates);
    void Load();
    TFavouriteOptions LoadOptions() const;
    // Writes the options and the count most recent entries that are not defaults.
    void Save(const TFavouriteOptions& options) const;
    // The stored texts of the kept entries, for Save and its tests.
    void Lists(int count, QString& names, QString& formulas, QString& dates) const;

    // A favourite with the same name and formula (without regard to case) gives way to the new one.
    void Add(const QString& name, const QString& formula, QChar collector, TDateTime now);
    enum class TRemoved
    {
        Removed,
        NotFound,
        IsDefault
    };
    TRemoved Remove(const QString& name);
    // Defaults are placed just after every entry of today: an existing favourite becomes a default.
    void ShowDefaults(const QStringList& names, TDateTime now);
    // The defaults stay as ordinary entries.
    void HideDefaults();

    const TFavourite* Find(const QString& name) const;
    bool Contains(const QString& name) const { return Find(name) != nullptr; }
    // Most recent first.
    std::vector<TFavourite> Sorted() const;
    const std::vector<TFavourite>& Items() const { return FItems; }
    const QStringList& NameList() const { return FNameList; }
    const QString& LastUsedName() const { return FLastUsedName; }
    bool IsEmpty() const { return FItems.empty(); }

    static TDateTime Now();

private:
    void Lookup(TFavourite& f) const;
    teMxRegistryFields Field(int which) const;

    TFavouriteKind FKind;
    TTranslate FTranslate;
    TLookup FLookup;
    std::vector<TFavourite> FItems;
    QStringList FNameList;
    QString FLastUsedName;
};
