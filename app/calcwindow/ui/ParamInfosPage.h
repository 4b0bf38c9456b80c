#pragma once

#include <QString>

class QTextBrowser;

// The parameter-information page of a calculation window: a browser that shows the filled template and
// follows no link, so a document's page can open nothing. The page's Symbol-font spans become the Greek
// letters themselves (no Symbol font here).
void SetupParamInfosBrowser(QTextBrowser& browser);
QString SymbolSpansToUnicode(const QString& html);
void LoadParamInfosPage(QTextBrowser& browser, const QString& html);
