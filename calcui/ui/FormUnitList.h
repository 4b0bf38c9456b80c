#pragma once

#include "foundation/units/CalcUnit.h"

#include <QListWidget>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

// Orders of the full unit list: table order, by name, by the table's display order.
enum TSortMode : int
{
    smNormal = 0,
    smAlphabet = 1,
    smIndex = 2
};

// Monotonic milliseconds for the guard against reopening the unit list; tests set their own clock.
qint64 UnitListTickCount();
void SetUnitListClock(std::function<qint64()> clock);

class TUnitListBox;

// The drop-down list of a field's units: the recently used ones on yellow first, a line, then all of them.
// A popup: a click elsewhere closes it.
class TFormUnitList : public QWidget
{
    Q_OBJECT
public:
    explicit TFormUnitList(QWidget* owner);
    ~TFormUnitList() override;

    // -1 without quantity.
    int CalcUnit() const { return FCalcUnit ? FCalcUnit->CalcUnit() : -1; }
    // Selects the entry; the first call also sets the unit the list opened with.
    void SetCalcUnit(int unit);
    TQuantity Quantity() const { return FCalcUnit->Quantity(); }
    void SetQuantity(TQuantity quantity);
    int StdUnit() const { return FStdUnit; }
    void SetStdUnit(int unit) { FStdUnit = unit; }
    int NumberOfTopUnits() const { return FNumberOfTopUnits; }
    void SetNumberOfTopUnits(int n) { FNumberOfTopUnits = n; }
    TSortMode UnitSort() const { return FUnitSort; }
    void SetUnitSort(TSortMode mode) { FUnitSort = mode; }
    int LinePos() const { return FLinePos; }
    int FirstCalcUnit() const { return FFirstCalcUnit; }
    // The screen area the list stays on; the owner's screen by default.
    void SetScreenRect(const QRect& rect) { FScreenRect = rect; }
    QRect ScreenRect() const;

    // Fills, sizes and places the list at the given top-left (global) with the given width, and shows it.
    void ShowAt(const QPoint& topLeft, int width);
    // The contents and geometry without showing, as ShowAt makes them.
    void FormShow();
    int GetMinWidth() const;
    int ItemHeight() const { return FItemHeight; }
    QListWidget* ListBoxUnits() const;
    // Unit index of an entry.
    int UnitOfRow(int row) const;
    // Chooses the entry of the row and closes.
    void ChooseRow(int row);

    // The list closed (chosen or not); the list frees itself afterwards.
    std::function<void(TFormUnitList*)> OnClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ComputeItemHeight();

    std::unique_ptr<TCalcUnits> FCalcUnit;
    int FLinePos = -1;
    int FNumberOfTopUnits = 6;
    int FStdUnit = 0;
    TSortMode FUnitSort = smIndex;
    int FFirstCalcUnit = -1;
    bool FFirstSet = false;
    int FItemHeight = 13;
    bool FClosed = false;
    QRect FScreenRect;
    TUnitListBox* FList = nullptr;
};
