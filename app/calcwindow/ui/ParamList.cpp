#include "app/calcwindow/ui/ParamList.h"

#include "calc/items/CalcItem.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "calcui/ui/CalcCheckBox.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcRadioButton.h"
#include "calcui/ui/KelPageControl.h"
#include "calcui/ui/MakeControlVisible.h"
#include "calcui/ui/MultiSwitchGroupBox.h"

#include <QTabWidget>

namespace {

bool CheckControl(QWidget* control)
{
    const bool kind = dynamic_cast<TCustomAutoAlignGroupBox*>(control) || qobject_cast<TCalcNumContainer*>(control) ||
                      dynamic_cast<TCalcCheckBox*>(control) || dynamic_cast<TCalcRadioButton*>(control);
    if (!kind || dynamic_cast<TMultiSwitchGroupBox*>(control)) return false;
    return MakeControlVisible(control, false, false);
}

} // namespace

TParamInfos::TParamInfos(QWidget* control)
{
    SetWinControl(control);
}

void TParamInfos::SetWinControl(QWidget* control)
{
    FWinControl = control;
    FCalcItem = control ? ItemOfControl(control) : nullptr;
}

QString TParamInfos::Name() const
{
    return FCalcItem ? FCalcItem->GetName() : QString();
}

QString TParamInfos::LongCaption() const
{
    if (FCalcItem) return FCalcItem->GetCaption();
    if (auto* box = dynamic_cast<TCustomAutoAlignGroupBox*>(FWinControl.data())) return box->Caption();
    return {};
}

QString TParamInfos::ShortCaption() const
{
    return FCalcItem ? FCalcItem->GetShortCaption() : QString();
}

QString TParamInfos::Caption() const
{
    const QString l = LongCaption();
    const QString s = ShortCaption();
    if (!l.isEmpty() && !s.isEmpty()) return l + QStringLiteral(" - ") + s;
    return l.isEmpty() ? s : l;
}

QString TParamInfos::Headline() const
{
    for (QWidget* w = FWinControl ? FWinControl->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* box = dynamic_cast<TAutoAlignGroupBox*>(w); box && box->WantHeadline() && !box->Caption().isEmpty())
            return box->Caption();
        if (QTabWidget* tabs = PageControlOfSheet(w)) {
            const QString text = tabs->tabText(tabs->indexOf(w));
            if (!text.isEmpty()) return text;
        }
    }
    return {};
}

TParamInfos* TParamList::AddParam(QWidget* control)
{
    FParamList.push_back(std::make_unique<TParamInfos>(control));
    return FParamList.back().get();
}

void TParamList::AddAAGroupBox(TCustomAutoAlignGroupBox* box)
{
    if (box) InternalAddGroupBox(box);
}

void TParamList::InternalAddGroupBox(TCustomAutoAlignGroupBox* box)
{
    const int n = box->GetSortedControlCount();
    for (int i = 0; i < n; ++i) {
        QWidget* control = box->GetSortControl(i);
        if (!control) continue;
        if (CheckControl(control)) AddParam(control);
        if (auto* inner = dynamic_cast<TCustomAutoAlignGroupBox*>(control)) InternalAddGroupBox(inner);
    }
}

void TParamList::Delete(int index)
{
    if (index < 0 || index >= Count()) return;
    FParamList.erase(FParamList.begin() + index);
}

void TParamList::Clear()
{
    FParamList.clear();
}

QList<std::pair<QString, TParamInfos*>> TParamList::GetAsStringList(const QString& filter, TEParamListKind kind,
                                                                    bool sort, const QString& separator) const
{
    QList<TParamListEntry> entries;
    for (const auto& p : FParamList) entries.append({p->Name(), p->Caption(), p->Headline()});
    QList<std::pair<QString, TParamInfos*>> r;
    for (const TParamListLine& line : ParamListLines(entries, filter, kind, sort, separator))
        r.append({line.Text, Params(line.Entry)});
    return r;
}
