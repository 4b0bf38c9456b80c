// The message list of a printout: the messages of the window's message panel, grouped by kind under the
// kind's name, each with the kind's icon.

#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcMessage.h"
#include "calc/modules/ICalcModule.h"
#include "calcui/ui/CalcMessager.h"
#include "output/print/ui/CalcPrint.h"
#include "output/print/ui/PrintControlClasses.h"

#include <algorithm>

namespace {

// The message comes from the document's calc module or a module the document owns.
bool OwnedBy(const ICalcModule* module, const TSuperCalcModule* document)
{
    for (int depth = 0; module && document && depth < 64; ++depth) {
        if (dynamic_cast<const TSuperCalcModule*>(module) == document) return true;
        ISuperCalcModule* owner = module->GetOwnerSuperCalcModule();
        if (!owner) return false;
        if (dynamic_cast<const TSuperCalcModule*>(owner) == document) return true;
        module = dynamic_cast<const ICalcModule*>(owner);
    }
    return false;
}

} // namespace

std::vector<TCalcPrint::TMessageGroup> TCalcPrint::BuildMessageList(const TCalcMessageContainer& container) const
{
    std::vector<TMessageGroup> groups;
    for (const TMessageClassEntry& e : GetMessageClasses()) groups.push_back({e.Text, {}});
    const TMessageClasses& chosen = GetOptions().MessageClasses();
    for (int i = 0; i < container.GetMessageCount(); ++i) {
        const TCalcMessagePtr m = container.GetMessageItem(i);
        if (!m) continue;
        const bool focus = m->FocusType() == ftNoLink || m->FocusType() == ftDirectFocus ||
                           m->InheritsFrom(tCalcError::StaticClassInfo());
        const bool kind = std::any_of(chosen.begin(), chosen.end(), [&m](const TMessageClassEntry& e) {
            return e.Class && m->InheritsFrom(*e.Class);
        });
        if (!focus || !kind) continue;
        const QString name = m->GetTypeText();
        auto g = std::find_if(groups.begin(), groups.end(), [&name](const TMessageGroup& x) { return x.Name == name; });
        if (g == groups.end()) {
            groups.push_back({name, {i}});
            continue;
        }
        // Equal texts once a group.
        const bool known = std::any_of(g->Messages.begin(), g->Messages.end(), [&](int k) {
            const TCalcMessagePtr other = container.GetMessageItem(k);
            return other && other->CalcMessage() == m->CalcMessage();
        });
        if (!known) g->Messages.push_back(i);
    }
    return groups;
}

void TCalcPrint::PrintMessageList(QObject* component)
{
    const TNormPrintOptions& o = GetOptions();
    auto* panel = qobject_cast<TCalcMessager*>(component);
    TCalcMessageContainer* container = panel ? panel->MessageContainer() : nullptr;
    if (!o.Messages() || !container || container->GetMessageCount() == 0) return;
    // The panel fills the messages' texts and focus types when it shows them; a print may come first.
    container->Refresh();
    panel->DoAfterCalculate();
    FX = FRect.Left;
    const int lc = FFontLongCaptionHeight;
    const int step = LineStep(lc);
    const int indent = Rnd(lc * 1.4L);
    bool any = false;
    const std::vector<TMessageGroup> groups = BuildMessageList(*container);
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        const TMessageGroup& group = groups[static_cast<std::size_t>(g)];
        if (group.Messages.empty()) continue;
        if (!any) FY += 2 * step;
        any = true;
        // The room of the heading and of every line the messages wrap into, not one line a message.
        SetFont(o.FontLongCaption());
        std::vector<QStringList> texts;
        int lines = 0;
        for (int index : group.Messages) {
            const TCalcMessagePtr m = container->GetMessageItem(index);
            texts.push_back(m && OwnedBy(m->CalcModule(), SuperCalcModule()) ? MultiLineText(m->CalcMessage(), QString())
                                                                            : QStringList());
            lines += static_cast<int>(texts.back().size());
        }
        RoomCheck(Rnd((o.AfterLineSpc() + 1) * lc * lines) + HeadStep(FHeadFont3Height));
        FX = FRect.Left;
        SetFont(o.HeadFont3());
        SimplePrint(group.Name + u':');
        FY += HeadStep(FHeadFont3Height);
        SetFont(o.FontLongCaption());
        for (const QStringList& text : texts) {
            if (text.isEmpty()) continue;
            // A message that would run below the body moves whole to the next page.
            if (FY + step * static_cast<int>(text.size()) >= BodyBottom()) NextPage();
            SetFont(o.FontLongCaption());
            FX = FRect.Left + indent;
            if (o.PrintSymbols()) {
                const QString icon = PrintMessageIcon(g);
                if (!icon.isEmpty()) PrintImageRessource(icon, TRect{FX, FY, FX + lc, FY + lc}, alClient);
                FX += indent;
            }
            for (const QString& line : text) {
                SimplePrint(line);
                FY += step;
            }
        }
    }
    if (any) FY += HeadStep(lc);
}
