#pragma once

#include "foundation/decl/MxClasses.h"
#include "foundation/process/BasicClasses.h"
#include "foundation/process/TypUtils.h"
#include "foundation/text/MxFont.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// Small value classes shared by the calculation controls, the shell and
// printing: a pointer list without duplicates, margins, the layout settings
// of a group-box header, and check lists with a one-text form.

class TNoDubsList
{
public:
    // -1 and nothing added when duplicates are refused and item is listed.
    int Add(void* item);
    int IndexOf(const void* item) const;
    void Remove(const void* item);
    int Count() const { return static_cast<int>(FItems.size()); }
    void* Items(int i) const { return FItems.at(static_cast<std::size_t>(i)); }
    bool NoDubs() const { return FNoDubs; }
    void SetNoDubs(bool value) { FNoDubs = value; }

private:
    std::vector<void*> FItems;
    bool FNoDubs = true;
};

// The calculation window's group boxes have head and frame classes of the same names; the namespace keeps the
// two families apart in the linked program.
namespace HeadLayout {

class TFrame : public TObject, public IMxPublished
{
    MX_DECLARE_CLASS()
public:
    int Left() const { return FLeft; }
    int Right() const { return FRight; }
    int Top() const { return FTop; }
    int Bottom() const { return FBottom; }
    void SetLeft(int v) { FLeft = v; }
    void SetRight(int v) { FRight = v; }
    void SetTop(int v) { FTop = v; }
    void SetBottom(int v) { FBottom = v; }
    const TPropTable& PublishedProperties() const override;

private:
    int FRight = 0;
    int FLeft = 0;
    int FTop = 0;
    int FBottom = 0;
};

enum TAlignment : std::uint8_t
{
    taLeftJustify,
    taRightJustify,
    taCenter
};

enum TShadowStyle : std::uint8_t
{
    sstRaised,
    sstLowered,
    sstHasShadow,
    sstNormalWithDisable,
    sstNoShadow
};

// -1 .. 32767
using THeadElementOrder = int;

class TElementAlignProps;

// The elements of a group-box header and their order. The elements belong
// to the header's control, not to these lists.
class THeadProps
{
public:
    THeadProps() = default;
    // Elements that outlive the header forget it.
    ~THeadProps();
    THeadProps(const THeadProps&) = delete;
    THeadProps& operator=(const THeadProps&) = delete;

    void AddElement(TElementAlignProps* element);
    void RemoveElement(TElementAlignProps* element);
    const std::vector<TElementAlignProps*>& ElementList() const { return FElementList; }
    const std::vector<TElementAlignProps*>& OrderList() const { return FOrderList; }

private:
    std::vector<TElementAlignProps*> FElementList;
    std::vector<TElementAlignProps*> FOrderList;
};

class TElementAlignProps : public TObject, public IMxPublished
{
    MX_DECLARE_CLASS()
public:
    explicit TElementAlignProps(THeadProps* owner);
    ~TElementAlignProps() override;
    TElementAlignProps(const TElementAlignProps&) = delete;
    TElementAlignProps& operator=(const TElementAlignProps&) = delete;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v) { Change(FAlignment, v); }
    int Margin() const { return FMargin; }
    void SetMargin(int v) { Change(FMargin, v); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { Change(FVisible, v); }
    // The index in the owner's order list, -1 without owner; read-only.
    THeadElementOrder Order() const;

    QString Name;
    TNotifyEvent OnPropChange;
    THeadProps* Owner() const { return FOwner; }

    const TPropTable& PublishedProperties() const override;

protected:
    template <class T> void Change(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        if (OnPropChange) OnPropChange(this);
    }

private:
    friend class THeadProps;
    TAlignment FAlignment = taLeftJustify;
    int FMargin = 0;
    THeadProps* FOwner;
    bool FVisible = false;
};

class TLabelProps : public TElementAlignProps
{
    MX_DECLARE_CLASS()
public:
    using TElementAlignProps::TElementAlignProps;
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor v) { Change(FShadowColor, v); }
    int ShadowOffset() const { return FShadowOffset; }
    void SetShadowOffset(int v) { Change(FShadowOffset, v); }
    TShadowStyle ShadowStyle() const { return FShadowStyle; }
    void SetShadowStyle(TShadowStyle v) { Change(FShadowStyle, v); }
    const TPropTable& PublishedProperties() const override;

private:
    TColor FShadowColor = clBlack;
    int FShadowOffset = 0;
    TShadowStyle FShadowStyle = sstRaised;
};

class TIconProps : public TElementAlignProps
{
    MX_DECLARE_CLASS()
public:
    using TElementAlignProps::TElementAlignProps;
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v) { Change(FStretch, v); }
    const TPropTable& PublishedProperties() const override;

private:
    bool FStretch = false;
};

class TButtonProps : public TElementAlignProps
{
    MX_DECLARE_CLASS()
public:
    using TElementAlignProps::TElementAlignProps;
    bool Flat() const { return FFlat; }
    void SetFlat(bool v) { Change(FFlat, v); }
    const TPropTable& PublishedProperties() const override;

private:
    bool FFlat = false;
};

class TDetailButtonProps : public TButtonProps
{
    MX_DECLARE_CLASS()
public:
    using TButtonProps::TButtonProps;
    QString HintMinus() const { return FHintMinus; }
    void SetHintMinus(const QString& v) { Change(FHintMinus, v); }
    QString HintPlus() const { return FHintPlus; }
    void SetHintPlus(const QString& v) { Change(FHintPlus, v); }
    const TPropTable& PublishedProperties() const override;

private:
    QString FHintMinus;
    QString FHintPlus;
};

} // namespace HeadLayout

// Texts with a checked flag and an object reference (not owned) each. Text
// form: one line per entry, "X" + text when checked, " " + text when not,
// every line ended by CR LF.
class TCheckList : public TObject
{
    MX_DECLARE_CLASS()
public:
    int Count() const { return static_cast<int>(FStringList.size()); }
    QString Items(int i) const { return FStringList.at(i); }
    TObject* Objects(int i) const { return FObjects.at(static_cast<std::size_t>(i)); }
    bool Checked(int i) const { return FCheckedList.at(static_cast<std::size_t>(i)); }
    void SetChecked(int i, bool checked) { FCheckedList.at(static_cast<std::size_t>(i)) = checked; }
    void AddObject(const QString& text, TObject* object, bool checked);
    void Clear();
    // Ignoring case; -1 when absent.
    int IndexOf(const QString& text) const;
    virtual void Assign(const TCheckList& source);
    QString AsString() const;
    // The objects are cleared.
    void SetAsString(const QString& text);

private:
    QStringList FStringList;
    std::vector<TObject*> FObjects;
    std::vector<bool> FCheckedList;
};

// Check lists by category name. Text form: per category a line
// "<name>:<count>", its check-list lines, then an empty line.
class TCatCheckList : public TObject
{
    MX_DECLARE_CLASS()
public:
    int Count() const { return static_cast<int>(FNames.size()); }
    QString Strings(int i) const { return FNames.at(i); }
    TCheckList* Items(int i) const { return FLists.at(static_cast<std::size_t>(i)).get(); }
    // Ignoring case; -1 when absent.
    int IndexOf(const QString& name) const;
    // Null when the name is empty or present already.
    TCheckList* AddCat(const QString& name);
    void Delete(int i);
    void Clear();
    // The category's list, added when absent (null only for an empty name).
    TCheckList* List(const QString& name);
    // Copies list into the category, adding the category when absent.
    void SetList(const QString& name, const TCheckList& list);
    virtual void Assign(const TCatCheckList& source);
    QString AsString() const;
    void SetAsString(const QString& text);

private:
    QStringList FNames;
    std::vector<std::unique_ptr<TCheckList>> FLists;
};
