#pragma once

#include <QString>
#include <QWidget>

class TCalcSource;
class TValList;

// Marks where a value list that the window's calc module publishes is printed as a table.
class TValueListPrintHere : public QWidget
{
    Q_OBJECT
public:
    explicit TValueListPrintHere(QWidget* parent = nullptr) : QWidget(parent) {}
    TCalcSource* CalcSource() const { return FSource; }
    void SetCalcSource(TCalcSource* source) { FSource = source; }
    const QString& ValueListName() const { return FValueListName; }
    void SetValueListName(const QString& name) { FValueListName = name; }
    // Looked up afresh each time; null without a source, a linked module or a list of that name.
    TValList* ValueList() const;

private:
    TCalcSource* FSource = nullptr;
    QString FValueListName;
};
