#include "dbdialogs/favourites/Favourites.h"

#include "foundation/text/StrFunc.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace {

QStringList Lines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // A list written with a closing line break has no entry after it.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool SameEntry(const TFavourite& f, const QString& name, const QString& formula)
{
    return f.Name.compare(name, Qt::CaseInsensitive) == 0 && f.Formula.compare(formula, Qt::CaseInsensitive) == 0;
}

const QString cEmpty = QStringLiteral("~");

} // namespace

TFavourites::TFavourites(TFavouriteKind kind, TTranslate translate, TLookup lookup)
    : FKind(kind), FTranslate(std::move(translate)), FLookup(std::move(lookup))
{
}

int TFavourites::ParseCount(const QString& text)
{
    int count = 0;
    if (!TryStrToInt(text.trimmed(), count)) return cDefaultCount;
    return std::clamp(count, cMinCount, cMaxCount);
}

TDateTime TFavourites::ParseDate(const QString& text)
{
    Extended value = 0;
    if (!TryStrToFloat(MakeValidFloat(text.trimmed()), LocaleDecimalSeparator(), value)) return 0;
    const double d = static_cast<double>(value);
    // Beyond the years 100 to 9999 a day number is no date.
    return d > -657434.0 && d < 2958466.0 ? d : 0;
}

TDateTime TFavourites::Now()
{
    static const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime now = QDateTime::currentDateTime();
    return static_cast<double>(origin.msecsTo(QDateTime(now.date(), now.time()))) / 86400000.0;
}

teMxRegistryFields TFavourites::Field(int which) const
{
    static const teMxRegistryFields substance[] = {ofPropertyNames,       ofPropertyFormulas, ofPropertyDates,
                                                   ofPropertyHistoryCount, ofPropertyShowDate, ofPropertyShowExt,
                                                   ofPropertyUseDefaults};
    static const teMxRegistryFields material[] = {ofMaterialNames,        ofMaterialDINNos,   ofMaterialDates,
                                                  ofMaterialHistoryCount, ofMaterialShowDate, ofMaterialShowExt,
                                                  ofPropertyUseDefaults};
    return FKind == TFavouriteKind::Substance ? substance[which] : material[which];
}

void TFavourites::Lookup(TFavourite& f) const
{
    const int found = FLookup ? FLookup(f.Name) : 2;
    f.Valid = found != 0;
    f.Collector = found == 1 ? u'U' : u'F';
}

void TFavourites::Parse(const QString& names, const QString& formulas, const QString& dates)
{
    FItems.clear();
    FNameList.clear();
    FLastUsedName.clear();
    const QStringList n = Lines(names), f = Lines(formulas), d = Lines(dates);
    for (qsizetype i = 0; i < n.size(); ++i) {
        TFavourite fav;
        fav.Name = n[i];
        if (FKind == TFavouriteKind::Material) {
            qsizetype lead = 0;
            while (lead < fav.Name.size() && fav.Name[lead] == u' ') ++lead;
            fav.Name = fav.Name.mid(lead);
        }
        if (FTranslate) fav.Name = FTranslate(fav.Name);
        if (fav.Name.isEmpty()) continue;
        fav.Formula = i < f.size() && f[i] != cEmpty ? f[i] : QString();
        fav.Date = i < d.size() ? ParseDate(d[i]) : 0;
        Lookup(fav);
        if (FLastUsedName.isEmpty()) FLastUsedName = fav.Name;
        if (!FNameList.contains(fav.Name)) FNameList << fav.Name;
        FItems.push_back(fav);
    }
}

void TFavourites::Load()
{
    Parse(GetStringFromRegistry(rkFileDialog, Field(0), 0), GetStringFromRegistry(rkFileDialog, Field(1), 0),
          GetStringFromRegistry(rkFileDialog, Field(2), 0));
}

TFavouriteOptions TFavourites::LoadOptions() const
{
    TFavouriteOptions o;
    o.Count = ParseCount(GetStringFromRegistry(rkFileDialog, Field(3), 0));
    o.ShowDate = GetStringFromRegistry(rkFileDialog, Field(4), 0) != QStringLiteral("0");
    o.ShowSearch = GetStringFromRegistry(rkFileDialog, Field(5), 0) == QStringLiteral("1");
    o.UseDefaults = FKind == TFavouriteKind::Substance &&
                    GetStringFromRegistry(rkFileDialog, Field(6), 0) != QStringLiteral("0");
    return o;
}

std::vector<TFavourite> TFavourites::Sorted() const
{
    std::vector<TFavourite> items = FItems;
    std::stable_sort(items.begin(), items.end(),
                     [](const TFavourite& a, const TFavourite& b) { return a.Date > b.Date; });
    return items;
}

void TFavourites::Lists(int count, QString& names, QString& formulas, QString& dates) const
{
    QStringList n, f, d;
    for (const TFavourite& fav : Sorted()) {
        if (n.size() >= count) break;
        if (fav.Default) continue;
        n << fav.Name;
        f << (fav.Formula.isEmpty() ? cEmpty : fav.Formula);
        d << RegFloatToStr(fav.Date);
    }
    names = n.join(QStringLiteral("\r\n"));
    formulas = f.join(QStringLiteral("\r\n"));
    dates = d.join(QStringLiteral("\r\n"));
}

void TFavourites::Save(const TFavouriteOptions& options) const
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    TRegBatch batch;
    SetStringInRegistry(rkFileDialog, Field(3), QString::number(options.Count));
    SetStringInRegistry(rkFileDialog, Field(4), flag(options.ShowDate));
    if (FKind == TFavouriteKind::Substance)
        SetStringInRegistry(rkFileDialog, Field(6), flag(options.UseDefaults));
    SetStringInRegistry(rkFileDialog, Field(5), flag(options.ShowSearch));
    QString names, formulas, dates;
    Lists(ParseCount(QString::number(options.Count)), names, formulas, dates);
    SetStringInRegistry(rkFileDialog, Field(0), names);
    SetStringInRegistry(rkFileDialog, Field(1), formulas);
    SetStringInRegistry(rkFileDialog, Field(2), dates);
    try {
        batch.Commit();
    } catch (const ERegistryError&) {
        // The favourites are a convenience: a store that cannot be written loses no document data.
    }
}

void TFavourites::Add(const QString& name, const QString& formula, QChar collector, TDateTime now)
{
    if (name.isEmpty()) return;
    std::erase_if(FItems, [&](const TFavourite& f) { return SameEntry(f, name, formula); });
    FNameList.removeIf([&](const QString& n) { return !Contains(n); });
    TFavourite fav;
    fav.Name = name;
    fav.Formula = formula;
    fav.Date = now;
    fav.Collector = collector == u'U' ? u'U' : u'F';
    FItems.push_back(fav);
    if (!FNameList.contains(name, Qt::CaseInsensitive)) FNameList << name;
}

const TFavourite* TFavourites::Find(const QString& name) const
{
    for (const TFavourite& f : FItems)
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

TFavourites::TRemoved TFavourites::Remove(const QString& name)
{
    const TFavourite* f = Find(name);
    if (!f) return TRemoved::NotFound;
    if (f->Default) return TRemoved::IsDefault;
    const QString kept = f->Name;
    FItems.erase(FItems.begin() + (f - FItems.data()));
    if (!Contains(kept)) FNameList.removeAll(kept);
    return TRemoved::Removed;
}

void TFavourites::ShowDefaults(const QStringList& names, TDateTime now)
{
    // Just before today's first second: below everything chosen today.
    const TDateTime date = static_cast<double>(static_cast<qint64>(now)) - 1.0 / 86400.0;
    for (const QString& raw : names) {
        const QString name = FTranslate ? FTranslate(raw) : raw;
        bool found = false;
        for (TFavourite& f : FItems)
            if (f.Name.compare(name, Qt::CaseInsensitive) == 0) {
                f.Default = true;
                f.Date = date;
                found = true;
            }
        if (found) continue;
        TFavourite fav;
        fav.Name = name;
        fav.Date = date;
        fav.Default = true;
        Lookup(fav);
        FItems.push_back(fav);
        if (!FNameList.contains(name)) FNameList << name;
    }
}

void TFavourites::HideDefaults()
{
    for (TFavourite& f : FItems) f.Default = false;
}
