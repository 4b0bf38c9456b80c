#pragma once

#include <QComboBox>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidgetAction>

#include <functional>

class TdxBarSearchCombo;

// The combo box a search combo shows in its tool bar.
class TdxBarSearchComboControl : public QComboBox
{
    Q_OBJECT
public:
    explicit TdxBarSearchComboControl(QWidget* parent = nullptr);
};

// Draws the entries with caption markup and the filter words bold; an entry is as high as "0" + 2.
class TSearchComboDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TSearchComboDelegate(TdxBarSearchCombo* combo, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TdxBarSearchCombo* FCombo;
};

// A tool-bar combo in which the user types a search text: a text that is not one of the entries
// becomes the filter, and the owner rebuilds the entries for it (OnRebuildItemList) while the list is
// reopened. Picking an entry leaves the filter alone.
class TdxBarSearchCombo : public QWidgetAction
{
    Q_OBJECT
public:
    explicit TdxBarSearchCombo(QObject* parent = nullptr);
    ~TdxBarSearchCombo() override;

    const QStringList& Entries() const { return FEntries; }
    void SetEntries(const QStringList& entries);
    QString Filter() const { return FFilter; }
    void SetFilter(const QString& filter);
    bool ShowEditor() const { return FShowEditor; }
    void SetShowEditor(bool value);
    QString Text() const;
    void SetText(const QString& text);
    std::function<void(TdxBarSearchCombo* sender)> OnRebuildItemList;

    // The one control of this combo (also when placed in several bars: Qt shows it in one).
    TdxBarSearchComboControl* Control() const { return FControl; }
    void CreateItemsList();
    void RefreshItemsList();

private:
    void TextEdited(const QString& text);

    QStringList FEntries;
    QString FFilter;
    bool FShowEditor = false;
    bool FRefreshing = false;
    TdxBarSearchComboControl* FControl = nullptr;
};
