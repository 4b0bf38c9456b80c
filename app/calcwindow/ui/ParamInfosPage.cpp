#include "app/calcwindow/ui/ParamInfosPage.h"

#include "foundation/text/StrFuncMarkup.h"

#include <QTextBrowser>

void SetupParamInfosBrowser(QTextBrowser& browser)
{
    browser.setOpenLinks(false);
    browser.setOpenExternalLinks(false);
}

QString SymbolSpansToUnicode(const QString& html)
{
    const QString open = QStringLiteral("<span class=\"Symbol\">");
    const QString close = QStringLiteral("</span>");
    QString r = html;
    for (const TGreekToken& t : cGreekTokens) {
        r.replace(open + QChar(t.Small) + close, QString(QChar(t.SmallUnicode)));
        r.replace(open + QChar(t.Capital) + close, QString(QChar(t.CapitalUnicode)));
    }
    return r;
}

void LoadParamInfosPage(QTextBrowser& browser, const QString& html)
{
    SetupParamInfosBrowser(browser);
    browser.setHtml(SymbolSpansToUnicode(html));
}
