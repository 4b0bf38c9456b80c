/*
 * Turns a document into plain values that can be compared, either as a vector of item states or as
 * lines of text. StateOf walks the component tree through CollectStates and appends the additional
 * data. Record builds on StateOf with nested documents included, puts a star for texts that differ
 * from run to run, and adds connectors and messages. Nothing is sorted, so two results are equal
 * only if components and items also come in the same order.
 */
#pragma once

// What a document shows of each of its items, collected for comparison.

#include "calc/adddata/MxAdditionalData.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calc/items/CalcParameter.h"
#include "calc/sources/CalcConnector.h"

#include <ostream>
#include <vector>

struct TItemState
{
    QString Item;
    QString Text;
    // Stays -1 for an item that is no parameter and for additional data, which have no unit.
    int Unit = -1;
    int Input = 0;
    bool Overruled = false;
    bool Utilized = false;
    // Compares all six fields; Text must match exactly, with no numeric tolerance.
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
    // Starts at the owner's components: the owner's own items are not listed. Paths grow by one
    // name and a dot per level.
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TCalcComponent* c = owner.Component(i);
        const QString path = prefix + c->Name() + u'.';
        if (auto* m = dynamic_cast<TAncestorCalcModule*>(c))
            for (TCalcItem* item : m->CalcItemsInDeclarationOrder()) {
                const auto* p = dynamic_cast<const TCalcParameter*>(item);
                states.push_back({path + item->GetName(), item->GetText(), p ? p->GetCalcUnitNo() : -1,
                                  int(item->GetInputState()), item->GetOverruled(), item->GetUtilized()});
            }
        // Comes after the item loop, so a nested document's own items are listed even when its
        // contents are skipped.
        if (intoDocuments || !dynamic_cast<TSuperCalcModule*>(c)) CollectStates(*c, path, states, intoDocuments);
    }
}

// The document's items and its additional data.
inline std::vector<TItemState> StateOf(const TSuperCalcModule& doc, bool intoDocuments = false)
{
    std::vector<TItemState> states;
    CollectStates(doc, QString(), states, intoDocuments);
    // Fills just the first two fields; the rest keep their defaults, which are equal on both sides
    // of a comparison.
    for (int i = 0; i < doc.AdditionalDatas()->Count(); ++i)
        states.push_back({QStringLiteral("AdditionalData.") + doc.AdditionalDatas()->Items(i)->Name(),
                          doc.AdditionalDatas()->Items(i)->GetDataStr()});
    return states;
}

// Unlike CollectStates this has no switch for nested documents and descends into each component.
inline void CollectConnectors(const TCalcComponent& owner, const QString& prefix, QStringList& lines)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        const TCalcComponent* c = owner.Component(i);
        const QString path = prefix + c->Name() + u'.';
        if (const auto* connector = dynamic_cast<const TCalcConnector*>(c)) {
            QStringList items;
            for (const TCalcItem* item : connector->CalcItemList()) items << item->GetName();
            lines << QStringLiteral("connector %1 enabled %2 active %3 items %4")
                         .arg(path)
                         .arg(connector->GetEnabled())
                         .arg(connector->GetActive())
                         .arg(items.join(u' '));
        }
        CollectConnectors(*c, path, lines);
    }
}

// The clock and the login fill these.
inline bool VariesByRun(const QString& item)
{
    // The last part of the path: "A.B.Author" gives "Author". Without a dot lastIndexOf gives -1,
    // and mid(0) keeps the whole name.
    const QString name = item.mid(item.lastIndexOf(u'.') + 1);
    return name.startsWith(QStringLiteral("When")) || name == QStringLiteral("Author") ||
           name == QStringLiteral("Revisor");
}

// The document line by line: every item of every module, the sub-calculations' too, every connector's ties and
// the message list.
inline QStringList Record(const TSuperCalcModule& doc)
{
    QStringList lines;
    for (const TItemState& s : StateOf(doc, true))
        lines << QStringLiteral("%1\t%2\tunit %3 input %4 overruled %5 utilized %6")
                     .arg(s.Item, VariesByRun(s.Item) ? QStringLiteral("*") : s.Text)
                     .arg(s.Unit)
                     .arg(s.Input)
                     .arg(s.Overruled)
                     .arg(s.Utilized);
    CollectConnectors(doc, QString(), lines);
    // A document without a message container adds no message lines.
    if (const TCalcMessageContainer* container = doc.GetCalcMessages())
        for (int i = 0; i < container->MessageCount(); ++i) {
            const TCalcMessagePtr m = container->MessageItem(i);
            // The texts are inserted last and in one call, so a percent sign in a message is not
            // taken for a place marker.
            lines << QStringLiteral("message %1 type %2 no %3 item %4\t%5")
                         .arg(i)
                         .arg(int(m->MessageType()))
                         .arg(m->No())
                         .arg(m->CalcItem() ? m->CalcItem()->GetName() : QString(), m->CalcMessage());
        }
    return lines;
}
