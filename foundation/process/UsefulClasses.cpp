#include "foundation/process/UsefulClasses.h"

#include "foundation/text/StrFunc.h"

#include <algorithm>

namespace {

template <class T> void EraseValue(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

const QStringList cAlignmentNames{QStringLiteral("taLeftJustify"), QStringLiteral("taRightJustify"),
                                  QStringLiteral("taCenter")};
const QStringList cShadowStyleNames{QStringLiteral("sstRaised"), QStringLiteral("sstLowered"),
                                    QStringLiteral("sstHasShadow"), QStringLiteral("sstNormalWithDisable"),
                                    QStringLiteral("sstNoShadow")};

} // namespace

// ---- TNoDubsList ----

int TNoDubsList::Add(void* item)
{
    if (FNoDubs && IndexOf(item) >= 0) return -1;
    FItems.push_back(item);
    return Count() - 1;
}

int TNoDubsList::IndexOf(const void* item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TNoDubsList::Remove(const void* item)
{
    const int i = IndexOf(item);
    if (i >= 0) FItems.erase(FItems.begin() + i);
}

namespace HeadLayout {

// ---- TFrame ----

MX_DEFINE_CLASS(TFrame, "TFrame", TObject)

const TPropTable& TFrame::PublishedProperties() const
{
    static const TPropTable table{
        OrdProp<TFrame>(QStringLiteral("Left"), pkInteger, &TFrame::Left, &TFrame::SetLeft),
        OrdProp<TFrame>(QStringLiteral("Right"), pkInteger, &TFrame::Right, &TFrame::SetRight),
        OrdProp<TFrame>(QStringLiteral("Top"), pkInteger, &TFrame::Top, &TFrame::SetTop),
        OrdProp<TFrame>(QStringLiteral("Bottom"), pkInteger, &TFrame::Bottom, &TFrame::SetBottom)};
    return table;
}

// ---- THeadProps ----

THeadProps::~THeadProps()
{
    for (TElementAlignProps* e : FElementList) e->FOwner = nullptr;
}

void THeadProps::AddElement(TElementAlignProps* element)
{
    FElementList.push_back(element);
    FOrderList.push_back(element);
}

void THeadProps::RemoveElement(TElementAlignProps* element)
{
    EraseValue(FElementList, element);
    EraseValue(FOrderList, element);
}

// ---- element groups ----

MX_DEFINE_CLASS(TElementAlignProps, "TElementAlignProps", TObject)
MX_DEFINE_CLASS(TLabelProps, "TLabelProps", TElementAlignProps)
MX_DEFINE_CLASS(TIconProps, "TIconProps", TElementAlignProps)
MX_DEFINE_CLASS(TButtonProps, "TButtonProps", TElementAlignProps)
MX_DEFINE_CLASS(TDetailButtonProps, "TDetailButtonProps", TButtonProps)

TElementAlignProps::TElementAlignProps(THeadProps* owner) : FOwner(owner)
{
    if (FOwner) FOwner->AddElement(this);
}

TElementAlignProps::~TElementAlignProps()
{
    if (FOwner) FOwner->RemoveElement(this);
}

THeadElementOrder TElementAlignProps::Order() const
{
    if (!FOwner) return -1;
    const auto& list = FOwner->OrderList();
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

const TPropTable& TElementAlignProps::PublishedProperties() const
{
    using E = TElementAlignProps;
    static const TPropTable table{
        EnumProp<E>(QStringLiteral("Alignment"), &E::Alignment, &E::SetAlignment, cAlignmentNames),
        OrdProp<E>(QStringLiteral("Margin"), pkInteger, &E::Margin, &E::SetMargin),
        // Shown for the designer; the order follows the header's list.
        OrdProp<E>(
            QStringLiteral("Order"), pkInteger, &E::Order, [](E&, int) {}, 0, false),
        BoolProp<E>(QStringLiteral("Visible"), &E::Visible, &E::SetVisible)};
    return table;
}

const TPropTable& TLabelProps::PublishedProperties() const
{
    using L = TLabelProps;
    static const TPropTable table(
        TElementAlignProps::PublishedProperties(),
        {OrdProp<L>(QStringLiteral("ShadowColor"), pkInteger, &L::ShadowColor, &L::SetShadowColor, clBlack),
         OrdProp<L>(QStringLiteral("ShadowOffset"), pkInteger, &L::ShadowOffset, &L::SetShadowOffset),
         EnumProp<L>(QStringLiteral("ShadowStyle"), &L::ShadowStyle, &L::SetShadowStyle, cShadowStyleNames)});
    return table;
}

const TPropTable& TIconProps::PublishedProperties() const
{
    static const TPropTable table(
        TElementAlignProps::PublishedProperties(),
        {BoolProp<TIconProps>(QStringLiteral("Stretch"), &TIconProps::Stretch, &TIconProps::SetStretch)});
    return table;
}

const TPropTable& TButtonProps::PublishedProperties() const
{
    static const TPropTable table(
        TElementAlignProps::PublishedProperties(),
        {BoolProp<TButtonProps>(QStringLiteral("Flat"), &TButtonProps::Flat, &TButtonProps::SetFlat)});
    return table;
}

const TPropTable& TDetailButtonProps::PublishedProperties() const
{
    using D = TDetailButtonProps;
    static const TPropTable table(TButtonProps::PublishedProperties(),
                                  {StrProp<D>(QStringLiteral("HintMinus"), &D::HintMinus, &D::SetHintMinus),
                                   StrProp<D>(QStringLiteral("HintPlus"), &D::HintPlus, &D::SetHintPlus)});
    return table;
}

} // namespace HeadLayout

// ---- TCheckList ----

MX_DEFINE_CLASS(TCheckList, "TCheckList", TObject)

void TCheckList::AddObject(const QString& text, TObject* object, bool checked)
{
    FStringList.append(text);
    FObjects.push_back(object);
    FCheckedList.push_back(checked);
}

void TCheckList::Clear()
{
    FStringList.clear();
    FObjects.clear();
    FCheckedList.clear();
}

int TCheckList::IndexOf(const QString& text) const
{
    for (int i = 0; i < Count(); ++i)
        if (FStringList[i].compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TCheckList::Assign(const TCheckList& source)
{
    if (&source == this) return;
    FStringList = source.FStringList;
    FObjects = source.FObjects;
    FCheckedList = source.FCheckedList;
}

QString TCheckList::AsString() const
{
    QStringList lines;
    lines.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        lines.append((Checked(i) ? QStringLiteral("X") : QStringLiteral(" ")) + FStringList[i]);
    return StringListText(lines);
}

void TCheckList::SetAsString(const QString& text)
{
    QStringList lines;
    SetStringListText(lines, text);
    Clear();
    for (const QString& line : lines) AddObject(line.mid(1), nullptr, line.startsWith(u'X'));
}

// ---- TCatCheckList ----

MX_DEFINE_CLASS(TCatCheckList, "TCatCheckList", TObject)

int TCatCheckList::IndexOf(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (FNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

TCheckList* TCatCheckList::AddCat(const QString& name)
{
    if (name.isEmpty() || IndexOf(name) >= 0) return nullptr;
    FNames.append(name);
    FLists.push_back(std::make_unique<TCheckList>());
    return FLists.back().get();
}

void TCatCheckList::Delete(int i)
{
    FNames.removeAt(i);
    FLists.erase(FLists.begin() + i);
}

void TCatCheckList::Clear()
{
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
}

TCheckList* TCatCheckList::List(const QString& name)
{
    const int i = IndexOf(name);
    return i >= 0 ? Items(i) : AddCat(name);
}

void TCatCheckList::SetList(const QString& name, const TCheckList& list)
{
    if (TCheckList* target = List(name)) target->Assign(list);
}

void TCatCheckList::Assign(const TCatCheckList& source)
{
    if (&source == this) return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        if (TCheckList* list = AddCat(source.Strings(i))) list->Assign(*source.Items(i));
}

QString TCatCheckList::AsString() const
{
    QStringList lines;
    for (int i = 0; i < Count(); ++i) {
        lines.append(FNames[i] + u':' + QString::number(FLists[static_cast<std::size_t>(i)]->Count()));
        // The list's text ends with a line break, so the block ends with an empty line.
        lines.append(FLists[static_cast<std::size_t>(i)]->AsString());
    }
    return StringListText(lines);
}

void TCatCheckList::SetAsString(const QString& text)
{
    QStringList lines;
    SetStringListText(lines, text);
    Clear();
    qsizetype i = 0;
    while (i < lines.size()) {
        const QString& header = lines[i++];
        const qsizetype colon = RPos(QStringLiteral(":"), header); // 1-based, 0 when absent
        TCheckList* list = nullptr;
        if (!header.isEmpty() && colon > 0) list = AddCat(header.left(colon - 1));
        const qsizetype n = std::clamp<qsizetype>(MyStrToInt(header.mid(colon), 0), 0, lines.size() - i);
        if (list) list->SetAsString(StringListText(lines.mid(i, n)));
        i += n;
    }
}
