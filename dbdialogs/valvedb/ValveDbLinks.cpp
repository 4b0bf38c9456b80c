/*
 * Turns typed text into a URL through SafeLinkUrl and passes it to a replaceable opener, returning
 * false when there is nothing to open.
 */
#include "dbdialogs/valvedb/ValveDbLinks.h"

#include "dbdialogs/valvedbrules/SeriesRules.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDesktopServices>

TValveDbLinkOpener& ValveDbLinkOpener()
{
    // Created at the first call and returned by reference, so an assignment replaces the opener
    // for the whole program.
    static TValveDbLinkOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

bool OpenValveDbLink(const QString& link)
{
    const QString text = link.trimmed().left(255);
    if (text.isEmpty()) return false;
    const QUrl url = SafeLinkUrl(text);
    if (url.isEmpty()) {
        KelMessageDlg(Translate(QStringLiteral("Der Link kann nicht geoeffnet werden: %1")).arg(text), mtWarning,
                      MsgButtons({mbOK}), 0);
        return false;
    }
    // Calling an empty std::function throws, so it is tested first.
    return ValveDbLinkOpener() && ValveDbLinkOpener()(url);
}
