#include "app/calcwindow/ui/ParamInfosTarget.h"

#include "app/calcwindow/ui/FMxModule.h"
#include "app/calcwindow/ui/ParamInfosPage.h"
#include "calc/document/SuperCalcModule.h"
#include "calc/items/CalcItem.h"
#include "calc/items/CalcParameter.h"
#include "calc/modules/ICalcModule.h"
#include "calcui/ItemControls.h"
#include "foundation/decl/Paths.h"
#include "foundation/text/StartFiles.h"

#include <QDate>
#include <QTextBrowser>

namespace {

// A template is an HTML page of a few kilobytes.
constexpr qint64 cMaxInfoTemplateSize = qint64(4) << 20;

std::function<std::optional<TParamInfoItem>(const QString&)> Lookup(const ICalcModule* module)
{
    return [module](const QString& name) -> std::optional<TParamInfoItem> {
        if (!module || name.isEmpty() || !module->HasCalcItem(name)) return std::nullopt;
        const TCalcItem* item = module->CalcItemByName(name);
        if (!item) return std::nullopt;
        return DescribeCalcItem(*item);
    };
}

QString TextList(const QStringList& lines)
{
    QString r;
    for (const QString& line : lines) r += line + QStringLiteral("\r\n");
    return r;
}

} // namespace

TParamInfoItem DescribeCalcItem(const TCalcItem& item)
{
    TParamInfoItem d;
    d.Name = item.GetName();
    d.ShortCaption = item.GetShortCaption();
    d.Caption = item.GetCaption();
    d.Text = item.GetText();
    d.DisplayText = item.GetDisplayText();
    d.CalcMessage = item.GetCalcMessage();
    d.Note = TextList(item.NotesList());
    const TCalcItem* root = item.GetRootCalcItem();
    d.Comment = TextList((root ? root : &item)->CommentsList());
    d.DisplayState = item.GetDisplayState();
    d.InputState = item.GetInputState();
    d.Overruled = item.GetOverruled();
    d.Used = item.GetIsUsed();
    d.Utilized = item.GetUtilized();
    if (auto* parameter = dynamic_cast<const TCalcParameter*>(&item)) {
        d.IsParameter = true;
        d.UnitName = parameter->GetUnitName();
        d.ValueState = parameter->GetValueState();
    }
    return d;
}

TParamInfoTarget TargetOfCalcItem(TCalcItem* item)
{
    TParamInfoTarget t;
    if (!item) return t;
    t.Item = DescribeCalcItem(*item);
    if (const ICalcModule* module = item->GetCalcModule()) {
        t.HasDocument = true;
        t.ItemByName = Lookup(module);
    }
    return t;
}

TParamInfoTarget TargetOfControl(QWidget* control)
{
    TParamInfoTarget t;
    if (!control) return t;
    if (TCalcItem* item = ItemOfControl(control)) t = TargetOfCalcItem(item);
    if (auto* window = dynamic_cast<TFormDevavuMain*>(control->window())) {
        t.InWindow = true;
        t.FileName = window->GetFileName();
        if (TSuperCalcModule* doc = window->SuperCalcModule()) {
            t.HasDocument = true;
            t.ItemByName = Lookup(doc);
        }
    }
    return t;
}

void FillInfos(QWidget* control, QTextBrowser& browser, const QString& fileName, QString& templateCache)
{
    if (!control) return;
    if (!fileName.isEmpty()) {
        // A damaged template is said once and leaves the page empty, as no template does.
        ReadStartTextFile(InfoTemplatePath(fileName, GetExePath()), cMaxInfoTemplateSize, templateCache);
    }
    if (templateCache.isEmpty()) return;
    LoadParamInfosPage(browser, FillInfoTemplate(templateCache, TargetOfControl(control), QDate::currentDate()));
}
