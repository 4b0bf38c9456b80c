#pragma once

// A document side for the pipe-dimension and material-data modules: a main module whose items carry the
// names the compound modules' connectors join, shown as if controls showed them, with its calc source.

#include "calc/items/CalcMessage.h"
#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcSwitch.h"
#include "calc/items/DataSwitch.h"
#include "calc/items/ParameterKinds.h"
#include "calc/modules/MainCalcModule.h"
#include "calc/sources/CalcSource.h"
#include "databases/material/DataModuleMaterial.h"
#include "foundation/tables/ClientDataSet.h"

#include <memory>
#include <vector>

class TTestMainModule : public TMainCalcModule
{
public:
    TTestMainModule() : TMainCalcModule(nullptr)
    {
        SetName(QStringLiteral("Main"));
        SetActive(true);
    }
    ~TTestMainModule() override
    {
        Source.reset();
        SetActive(false);
    }
    template <class T, class... Args> T* Item(const char* name, Args&&... args)
    {
        T* item = NewItem<T>(std::forward<Args>(args)...);
        item->SetIsUsed(true);
        DeclareItem(QString::fromLatin1(name), item);
        return item;
    }
    // After the items: the list and the source.
    void Finish()
    {
        BuildParameterList();
        Source = std::make_unique<TCalcSource>();
        Source->SetName(QStringLiteral("MainSource"));
        Source->SetLinkedCalcModule(this);
    }
    std::unique_ptr<TCalcSource> Source;
};

// A user's entry of a value in the basic unit.
inline void Enter(TCalcParameter* p, Extended value)
{
    p->SetValuesParallel(value, isUser, p->GetCalcUnitNo(), false);
}

// The numbers of the messages attached to the item, in the container's order.
inline std::vector<int> MessagesOn(const TCalcMessageContainer& container, const TCalcItem* item)
{
    std::vector<int> out;
    for (int i = 0; i < container.MessageCount(); ++i)
        if (container.MessageItem(i)->CalcItem() == item) out.push_back(container.MessageItem(i)->No());
    return out;
}

inline int CountOf(const TCalcMessageContainer& container, int number)
{
    int n = 0;
    for (int i = 0; i < container.MessageCount(); ++i)
        if (container.MessageItem(i)->No() == number) ++n;
    return n;
}

inline TClientDataSet& Table(const char* name)
{
    return DataModuleMaterial()->TableNamed(QString::fromLatin1(name));
}

inline void Rows(const char* table, const std::vector<std::vector<TFieldValue>>& rows)
{
    TClientDataSet& t = Table(table);
    for (const auto& row : rows) t.AppendRecord(row);
}
