#pragma once

#include "foundation/text/StrFuncHtml.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"

#include <QString>

// The pieces the checker's messages are made of. Names of files, aliases, controls and headings go into the
// pages escaped, so a "<" or "&" in them shows as written and leaves the page's markup whole.
namespace CheckerText {

inline const QString Q = QStringLiteral("\"");

inline QString Esc(const QString& text)
{
    return text.toHtmlEscaped();
}
inline QString Span(const QString& text, const char* cssClass)
{
    return CreateHtmlSpan(text, QLatin1String(cssClass));
}
inline QString Div(const QString& text, const char* cssClass)
{
    return CreateHtmlDiv(text, QLatin1String(cssClass));
}
inline QString Num(long long n)
{
    return QString::number(n);
}

} // namespace CheckerText
