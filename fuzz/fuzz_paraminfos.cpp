// The parameter-information template of the calculation window, filled for a parameter of a document. The
// document's texts never bring markup into the page: what the template does not hold, the page does not.
// fuzz-links: app
#include "app/calcwindow/ParamInfos.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Markup a document's texts try to bring in.
const QString cInjected = QStringLiteral("<zq9>");

TParamInfoItem Item(const QString& name)
{
    TParamInfoItem item;
    item.Name = name;
    item.ShortCaption = QStringLiteral("p<sub>1</sub>");
    item.Caption = QStringLiteral("Druck <alpha> &auml; ") + cInjected;
    item.Text = QStringLiteral("12,5 ") + cInjected;
    item.DisplayText = QStringLiteral("12,5 & <b>");
    item.IsParameter = true;
    item.UnitName = QStringLiteral("m\u00B3/h");
    item.CalcMessage = QStringLiteral("Zeile 1\rzeile 1\r") + cInjected + QStringLiteral("\r");
    item.Note = QStringLiteral("Notiz\r\n") + cInjected;
    item.Comment = cInjected + QStringLiteral("&#60;b&#62;");
    item.ValueState = vsFaulty;
    item.Overruled = true;
    return item;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString templ = QString::fromUtf8(FuzzBytes(data, size));
    TParamInfoTarget target;
    target.Item = Item(QStringLiteral("P1"));
    target.HasDocument = true;
    target.ItemByName = [](const QString& name) -> std::optional<TParamInfoItem> {
        if (name.compare(QStringLiteral("Unused"), Qt::CaseInsensitive) == 0) {
            TParamInfoItem unused = Item(name);
            unused.Used = false;
            return unused;
        }
        if (name.isEmpty() || name.size() > 8) return std::nullopt;
        return Item(name);
    };
    target.InWindow = true;
    target.FileName = QStringLiteral("/tmp/a<zq9>&c.MCV");
    const QDate today(2026, 3, 9);
    const QString page = FillInfoTemplate(templ, target, today);
    if (page.contains(cInjected) && !templ.contains(QStringLiteral("zq9")))
        FuzzFault("a document's text brought markup into the page");
    (void)FillInfoTemplate(templ, TParamInfoTarget{}, today);
    return 0;
}
