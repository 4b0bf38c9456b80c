/*
 * Builds a calculation document in memory for tests. The setters add attributes to item tags and
 * return the object, so calls can be chained; Structure adds the layout of pages, groups and
 * parameters. The finished document is the public File member.
 */
#pragma once

#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/units/uCalcUnitTable.h"

#include <QString>

// A calculation document as the program writes it: item tags under "Items",
// the window's structure, additional data.
class TFixtureDoc
{
public:
    explicit TFixtureDoc(const QString& identifier = QStringLiteral("V-101"))
    {
        // Each document starts with an identifier that is marked as utilized.
        Text("Identifier", "DisplayText", identifier);
        Bool("Identifier", "Utilized", true);
    }
    // Reuses the item's tag if there is one, so several setters on one name fill the same tag and
    // may come in any order.
    TLumBinaryTag* Tag(const char* name)
    {
        TLumBinaryTag* t = File.ParameterTag(QLatin1String(name));
        return t ? t : File.ItemsTag()->AddTag(QLatin1String(name));
    }
    TFixtureDoc& Text(const char* item, const char* attr, const QString& value)
    {
        File.AddAnsiStrAttr(Tag(item), QLatin1String(attr), value);
        return *this;
    }
    TFixtureDoc& Bool(const char* item, const char* attr, bool value)
    {
        File.AddBooleanAttr(Tag(item), QLatin1String(attr), value);
        return *this;
    }
    TFixtureDoc& Float(const char* item, const char* attr, Extended value)
    {
        File.AddExtendedAttr(Tag(item), QLatin1String(attr), value);
        return *this;
    }
    TFixtureDoc& Int(const char* item, const char* attr, int value)
    {
        File.AddLongIntAttr(Tag(item), QLatin1String(attr), value);
        return *this;
    }
    // A shown parameter with its display text.
    TFixtureDoc& Shown(const char* item, const QString& display)
    {
        Text(item, "DisplayText", display);
        Text(item, "Name", QLatin1String(item));
        return Bool(item, "Utilized", true);
    }
    // page/group/param under "Structure".
    TLumBinaryTag* Structure(const char* page, const char* group = nullptr, const char* param = nullptr)
    {
        // Returns the deepest level asked for: the page, the group or the parameter. Without a
        // group the parameter name is ignored.
        TLumBinaryTag* p = File.StructureTag()->FindFirstTag(QLatin1String(page), nullptr, true, true);
        if (!group) return p;
        TLumBinaryTag* g = p->FindFirstTag(QLatin1String(group), nullptr, true, true);
        return param ? g->FindFirstTag(QLatin1String(param), nullptr, true, true) : g;
    }
    TMxFile File;
};

// X stored as 12.345 bar, shown in kPa (unit 3 of the bar-based pressure differences).
inline void AddPressure(TFixtureDoc& d)
{
    d.Text("X", "ClassName", QStringLiteral("TInputParameter"));
    // 12.345 bar times 100 is 1234.5 kPa, which the display text below gives with a decimal comma.
    d.Float("X", "Value", 12.345L);
    d.Int("X", "CalcQuantity", qPressureDropBar);
    d.Int("X", "CalcUnitNo", 3);
    d.Bool("X", "Utilized", true);
    d.Text("X", "DisplayText", QStringLiteral("1234,5"));
    d.Text("X", "Name", QStringLiteral("X"));
}
