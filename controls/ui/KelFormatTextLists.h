#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStyledItemDelegate>

#include <functional>

class QPainter;

// Draws and measures items with caption markup.
class TFormatTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Moves the text right of the item's left edge.
    int TextIndent = 0;
    // When above 0, every item is that wide (the list's scroll extent).
    int ItemWidth = 0;
    std::function<void(int index, QPainter& canvas, const QStyleOptionViewItem& option)> BeforeDraw;
    std::function<bool(int index)> IsGrayed;
};

class TKelCustomComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TKelCustomComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
};

// A combo box whose items and edit field show caption markup.
class TKelFormatTextComboBox : public TKelCustomComboBox
{
    Q_OBJECT
public:
    explicit TKelFormatTextComboBox(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height of the edit field: the markup height of "Xg" + 2.
    int EditHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A list box with an optional horizontal scroll extent of the widest item + 6.
class TKelCustomListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TKelCustomListBox(QWidget* parent = nullptr);
    ~TKelCustomListBox() override;

    bool HorzScrollBar() const { return FHorzScrollBar; }
    void SetHorzScrollBar(bool value);
    bool IsTabListBox() const { return FIsTabListBox; }
    void SetIsTabListBox(bool value);
    // The horizontal scroll extent in pixels; 0 when switched off.
    int HorizontalExtent() const { return FHorizontalExtent; }

    virtual void CalcHorzScrollBar();
    // The widest item in pixels; 0 for none.
    virtual int GetMaxLineLength() const;

    std::function<void(TKelCustomListBox*)> OnChange;

protected:
    virtual void ExtentChanged() {}

private:
    bool FHorzScrollBar = false;
    bool FIsTabListBox = true;
    int FHorizontalExtent = 0;
};

class TKelFormatTextListBox : public TKelCustomListBox
{
    Q_OBJECT
public:
    explicit TKelFormatTextListBox(QWidget* parent = nullptr);
    bool IsFormatedListBox() const { return FIsFormatedListBox; }
    void SetIsFormatedListBox(bool value);
    int GetMaxLineLength() const override;

    std::function<void(TKelFormatTextListBox*, int index, QPainter& canvas, const QStyleOptionViewItem& option)>
        OnBeforeDraw;
    std::function<bool(TKelFormatTextListBox*, int index)> OnIsGrayed;

protected:
    void ExtentChanged() override;

private:
    TFormatTextDelegate* FDelegate;
    QAbstractItemDelegate* FPlainDelegate;
    bool FIsFormatedListBox = true;
};
