// The favourites of the substance and material dialogs as read from the stored "Dialogs" values: three line
// lists separated here by NUL bytes, then the count. Every input reads, and the lists written from it read
// back as the same entries in the same order.
// fuzz-links: dbdialogs
#include "dbdialogs/favourites/Favourites.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = FuzzBytes(data, size).split('\0');
    auto part = [&](int i) { return i < parts.size() ? QString::fromUtf8(parts[i]) : QString(); };
    for (TFavouriteKind kind : {TFavouriteKind::Substance, TFavouriteKind::Material}) {
        TFavourites f(kind, {}, [](const QString& name) { return int(name.size() % 3); });
        f.Parse(part(0), part(1), part(2));
        const int count = TFavourites::ParseCount(part(3));
        if (count < TFavourites::cMinCount || count > TFavourites::cMaxCount) FuzzFault("count out of range");
        f.ShowDefaults({QStringLiteral("Pulpe")}, TFavourites::ParseDate(part(4)));
        QString names, formulas, dates;
        f.Lists(count, names, formulas, dates);
        TFavourites back(kind, {}, {});
        back.Parse(names, formulas, dates);
        if (back.Items().size() > std::size_t(count)) FuzzFault("more entries kept than the count");
        const std::vector<TFavourite> sorted = back.Sorted();
        QString again;
        QString unused1, unused2;
        back.Lists(count, again, unused1, unused2);
        if (again != names) FuzzFault("written lists do not read back");
        for (const TFavourite& x : sorted)
            if (x.Name.isEmpty() || x.Default) FuzzFault("empty or default entry written");
    }
    return 0;
}
