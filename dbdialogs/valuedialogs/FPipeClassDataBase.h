#pragma once

#include "dbdialogs/valuedialogs/FValueDialog.h"

class QPushButton;
class QSplitter;
class TCalcEditList;
class TCalcLabel;
class TCalcNumContainer;

// "Rohrleitung": pipe class, DN and PN as three lists on the document's switches, the diameters and the wall
// thickness the document derives from them below.
class TFormPipeClassDataBase : public TFormValueDialog
{
    Q_OBJECT
public:
    explicit TFormPipeClassDataBase(QWidget* owner = nullptr);

    // The switch names of the three columns and the item names of the three containers; an empty name hides
    // its column or container.
    void SetItemNames(const QString& pipeClass, const QString& dn, const QString& pn, const QString& diP,
                      const QString& daP, const QString& tp);

    TCalcLabel* Label(int column) const { return FLabels[column]; }
    TCalcEditList* List(int column) const { return FLists[column]; }
    QWidget* Column(int column) const { return FColumns[column]; }
    TCalcNumContainer* Container(int index) const { return FContainers[index]; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonHelp() const { return FButtonHelp; }

private:
    void OkClick();

    QWidget* FColumns[3] = {};
    TCalcLabel* FLabels[3] = {};
    TCalcEditList* FLists[3] = {};
    TCalcNumContainer* FContainers[3] = {};
    QSplitter* FSplitterColumns = nullptr;
    QSplitter* FSplitterValues = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QPushButton* FButtonHelp = nullptr;
};
