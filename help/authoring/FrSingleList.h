#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QAction;
class QToolBar;
class TKelFormatTextListBox;

// An editable list of lines: add and edit through a one-line prompt, delete, move up and down.
class TFrameSingleList : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameSingleList(QWidget* parent = nullptr);
    int CurrIndex() const;
    QString AddHeadline() const { return FAddHeadline; }
    void SetAddHeadline(const QString& text) { FAddHeadline = text; }
    bool AllowEmpty() const { return FAllowEmpty; }
    void SetAllowEmpty(bool value) { FAllowEmpty = value; }
    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    virtual bool CanMoveUp() const;
    virtual bool CanMoveDown() const;
    void RefreshActions();
    // The background of a row, by its index; none keeps the list's own.
    std::function<QColor(int)> RowColor;

    TKelFormatTextListBox* ListBox = nullptr;
    QToolBar* ToolBar = nullptr;
    QAction* ActionAdd = nullptr;
    QAction* ActionDel = nullptr;
    QAction* ActionEdit = nullptr;
    QAction* ActionUp = nullptr;
    QAction* ActionDown = nullptr;

private:
    // The prompt's text on OK; false on cancel.
    bool Prompt(QString& text);
    void Move(int step);

    QString FAddHeadline;
    bool FAllowEmpty = false;
};
