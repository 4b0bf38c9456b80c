#pragma once

#include "app/calcwindow/ParamInfos.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class TCalcItem;
class TCustomAutoAlignGroupBox;

// One input control of a window's sections for the find-parameter box, with the calc item bound to it.
class TParamInfos
{
public:
    explicit TParamInfos(QWidget* control);
    void SetWinControl(QWidget* control);
    QWidget* WinControl() const { return FWinControl; }
    TCalcItem* CalcItem() const { return FCalcItem; }
    QString Name() const;
    QString LongCaption() const;
    QString ShortCaption() const;
    QString Caption() const;
    QString Headline() const;

private:
    QPointer<QWidget> FWinControl;
    TCalcItem* FCalcItem = nullptr;
};

class TParamList
{
public:
    TParamInfos* AddParam(QWidget* control);
    // The section's reachable input controls and boxes, then those of the boxes inside, in layout order.
    void AddAAGroupBox(TCustomAutoAlignGroupBox* box);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(FParamList.size()); }
    TParamInfos* Params(int index) const { return FParamList[static_cast<std::size_t>(index)].get(); }
    // The lines of the find-parameter box, each with its entry.
    QList<std::pair<QString, TParamInfos*>> GetAsStringList(const QString& filter, TEParamListKind kind, bool sort,
                                                            const QString& separator) const;

private:
    void InternalAddGroupBox(TCustomAutoAlignGroupBox* box);
    std::vector<std::unique_ptr<TParamInfos>> FParamList;
};
