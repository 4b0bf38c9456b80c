#pragma once

#include "foundation/numbers/MathUtil.h"
#include "calc/items/ZetaDescription.h"

#include <QString>
#include <memory>
#include <vector>

// One fitting of a list: group and type name, how many, the coefficient of one.
class tZetaListItem
{
public:
    QString ZGroup;
    QString ZType;
    std::int32_t ZCount = 0;
    Extended ZValue = 0;
};

// A calculation's list of pipe fittings: it sums the coefficients, shows itself as text in the current
// language, translates its names through the resistance database and travels with the document.
class tZetaDescription : public IZetaDescription
{
    MX_DECLARE_CLASS()
public:
    tZetaDescription();
    ~tZetaDescription() override;
    tZetaDescription(const tZetaDescription&) = delete;
    tZetaDescription& operator=(const tZetaDescription&) = delete;

    const std::vector<std::unique_ptr<tZetaListItem>>& ZetaList() const { return fZetaList; }
    tZetaListItem& AddZetaListItem(const QString& ZGroup, const QString& ZType, std::int32_t ZCount,
                                   Extended ZValue);

    void ClearAndFree() override;
    bool GetHasZetaList() const override { return !fZetaList.empty(); }
    // The sum of count x value over the items; NA for an empty list.
    Extended GetZetaSum() const override;
    // One line "<count> <group>, <type> (<count x value>)" per item, names translated, joined by a line feed.
    QString GetAsString() const override;
    // The item names in the resistance database's language.
    void DoTranslate() override;
    // Name in the database's current language: unchanged when it is one already or no language holds it.
    static QString TranslateZGroup(const QString& Name);
    static QString TranslateZType(const QString& Name);

    void SaveToTag(TMxFile& File, TLumBinaryTag* Tag) override;
    void LoadFromTag(TMxFile& File, TLumBinaryTag* Tag) override;

private:
    std::vector<std::unique_ptr<tZetaListItem>> fZetaList;
};

// Resistance parameters get a fitting list, flow-probe parameters a pitot description.
void InstallZetaDescriptionFactory();
