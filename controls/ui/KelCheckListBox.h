#pragma once

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/decl/CheckBoxState.h"

#include <QListWidget>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

// A list of items with check boxes (Qt's checkable items). A disabled item cannot be ticked.
class TKelCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TKelCheckListBox(QWidget* parent = nullptr);

    // Adds an unchecked, checkable item; gives its index.
    int AddItem(const QString& text);
    bool Checked(int index) const;
    void SetChecked(int index, bool value);
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool value);
    void UnCheckAll();

    // Before an item is drawn; may change the painter's font and pen.
    std::function<void(TKelCheckListBox* sender, int index, QPainter& canvas,
                       const QStyleOptionViewItem& option)>
        OnBeforeDraw;
    // After the selection changed.
    std::function<void(TKelCheckListBox* sender)> OnChange;
    // After the user changed a tick (not after SetChecked).
    std::function<void(TKelCheckListBox* sender, int index)> OnClickCheck;

private:
    bool FSetting = false;
};

// The check data of one item of a TKelExtCheckListBox: its own data value, check state, and whether it
// is disabled or a headline. Items without it read as unchecked, enabled, no headline, data 0.
class TExtListBoxDataWrapper
{
public:
    int Data() const { return FData; }
    void SetData(int value) { FData = value; }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value) { FState = value; }
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value) { FState = value ? cbChecked : cbUnchecked; }
    bool Disabled() const { return FDisabled; }
    void SetDisabled(bool value) { FDisabled = value; }
    bool IsHeadline() const { return FIsHeadline; }
    void SetIsHeadline(bool value) { FIsHeadline = value; }

private:
    int FData = 0;
    TCheckBoxState FState = cbUnchecked;
    bool FDisabled = false;
    bool FIsHeadline = false;
};

class TKelExtCheckListBox;

class TExtCheckListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TExtCheckListDelegate(TKelExtCheckListBox* list);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TKelExtCheckListBox* FList;
};

// A check list of its own: a radio mode (at most one checked item, and at least one unless
// AllowAllUnselected), headline items drawn bold without a check box, items that can be disabled,
// caption markup in the texts, flat check glyphs and an optional grey step in the click cycle.
class TKelExtCheckListBox : public TKelCustomListBox
{
    Q_OBJECT
public:
    explicit TKelExtCheckListBox(QWidget* parent = nullptr);

    // The size of a check glyph and the column it is drawn in (glyph width + 2).
    static QSize GlyphSize() { return QSize(13, 13); }
    static int CheckColumnWidth() { return GlyphSize().width() + 2; }

    int AddItem(const QString& text);

    bool IsFormatedListBox() const { return FIsFormatedListBox; }
    void SetIsFormatedListBox(bool value);
    bool IsRadio() const { return FIsRadio; }
    void SetIsRadio(bool value);
    bool AllowAllUnselected() const { return FAllowAllUnselected; }
    void SetAllowAllUnselected(bool value) { FAllowAllUnselected = value; }
    // Radio mode: the first checked item, -1 for none; always -1 outside radio mode.
    int CheckedItemIndex() const;
    void SetCheckedItemIndex(int index) { SetChecked(index, true); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);

    bool Checked(int index) const { return State(index) == cbChecked; }
    void SetChecked(int index, bool value);
    TCheckBoxState State(int index) const;
    void SetState(int index, TCheckBoxState value);
    bool ItemEnabled(int index) const;
    bool IsHeadline(int index) const;
    // Raises the list-index error for an item that does not exist.
    int ItemData(int index) const;
    void SetItemData(int index, int value);
    // The item's wrapper, made on first use; raises the list-index error for an item that does not exist.
    TExtListBoxDataWrapper& Wrapper(int index);
    bool HasWrapper(int index) const;

    // Mouse or space on an item: the next state of the click cycle.
    void Toggle(int index);
    // Where the check glyph of an item with rectangle itemRect goes.
    QRect GlyphRect(const QRect& itemRect) const;

    std::function<void(TKelExtCheckListBox* sender)> OnClickCheck;
    // May change the text shown and the painter's font and pen.
    std::function<void(TKelExtCheckListBox* sender, int index, QString& text, QPainter& canvas,
                       const QStyleOptionViewItem& option)>
        OnBeforeDraw;
    std::function<void(TKelExtCheckListBox* sender)> OnChange;
    // After an item's check changed outside radio mode.
    std::function<void(TKelExtCheckListBox* sender, int index, bool checked)> OnCheck;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TExtCheckListDelegate;
    const TExtListBoxDataWrapper* FindWrapper(int index) const;
    void SetRadio(int index, bool value);
    void RedrawItem(int index);

    bool FAllowGrayed = false;
    bool FFlat = true;
    bool FIsRadio = false;
    bool FAllowAllUnselected = false;
    bool FIsFormatedListBox = true;
};
