#pragma once

// What a document shows of each of its items, collected for comparison.

#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcParameter.h"

#include <ostream>
#include <vector>

struct TItemState
{
    QString Item;
    QString Text;
    int Unit = -1;
    int Input = 0;
    bool Overruled = false;
    bool Utilized = false;
    bool operator==(const TItemState&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TItemState& s)
{
    return os << s.Item.toStdString() << " text '" << s.Text.toStdString() << "' unit " << s.Unit << " input "
              << s.Input << " overruled " << s.Overruled << " utilized " << s.Utilized;
}

// Every item of every module the document owns; a nested document's own modules only with intoDocuments (they
// are calculated from the document's).
inline void CollectStates(const TCalcComponent& owner, const QString& prefix, std::vector<TItemState>& states,
                          bool intoDocuments = false)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TCalcComponent* c = owner.Component(i);
        const QString path = prefix + c->Name() + u'.';
        if (auto* m = dynamic_cast<TAncestorCalcModule*>(c))
            for (TCalcItem* item : m->CalcItemsInDeclarationOrder()) {
                const auto* p = dynamic_cast<const TCalcParameter*>(item);
                states.push_back({path + item->GetName(), item->GetText(), p ? p->GetCalcUnitNo() : -1,
                                  int(item->GetInputState()), item->GetOverruled(), item->GetUtilized()});
            }
        if (intoDocuments || !dynamic_cast<TSuperCalcModule*>(c)) CollectStates(*c, path, states, intoDocuments);
    }
}

// The document's items and its additional data.
inline std::vector<TItemState> StateOf(const TSuperCalcModule& doc, bool intoDocuments = false)
{
    std::vector<TItemState> states;
    CollectStates(doc, QString(), states, intoDocuments);
    for (int i = 0; i < doc.AdditionalDatas()->Count(); ++i)
        states.push_back({QStringLiteral("AdditionalData.") + doc.AdditionalDatas()->Items(i)->Name(),
                          doc.AdditionalDatas()->Items(i)->GetDataStr()});
    return states;
}
