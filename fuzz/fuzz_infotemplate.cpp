// The page template of the parameter information window, read from the program folder.
// fuzz-links: calcui_forms
#include "calcui/forms/FItemInfo.h"
#include "fuzz/FuzzSupport.h"


extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    TInfoTemplateValues v;
    v.HasItem = true;
    v.ParamName = QStringLiteral("Pressure");
    v.ParamCaption = QStringLiteral("Druck <alpha> \u00E4");
    v.ParamNote = QStringLiteral("Zeile 1\rZeile 2\r");
    v.HasControl = true;
    v.ControlName = QStringLiteral("Box");
    v.Children = {{QStringLiteral("Edit1"), QStringLiteral("QLineEdit"), QStringLiteral("-")},
                  {QStringLiteral("Edit2"), QStringLiteral("TCalcNumEdit"), QStringLiteral("Pressure")}};
    const QString page = FillInfoTemplate(text, v);
    // Without the list markers nothing can rejoin into a token once replaced.
    if (!text.contains(QStringLiteral("<!--")) && page.contains(QStringLiteral("{ParamName}"))) FuzzFault("a replaced token came back");
    TInfoTemplateValues none;
    (void)FillInfoTemplate(text, none);
    return 0;
}
