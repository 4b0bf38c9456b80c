// The checks that read the topic pages of both languages, and the search for copies among them.

#include "help/checker/CheckerText.h"
#include "help/checker/DoubleFileList.h"
#include "help/checker/HelpPageCheck.h"
#include "help/checker/LinkErrors.h"

#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncIni.h"
#include "foundation/ui/UiService.h"
#include "help/project/ui/HelpProject.h"
#include "help/runtime/HlpFiles.h"
#include "help/runtime/ui/HelpContextIDs.h"

#include <QFileInfo>

using namespace CheckerText;

namespace {

// One language's copy of a topic. Facts holds default values unless Present is true, so test
// Present before using it.
struct TTopicPage
{
    QString Path;
    bool Present = false;
    THelpPageFacts Facts;
};

// Path is empty when the language folder lacks the file, and the short circuit then skips the
// read. If the file is there but cannot be read, Path stays set while Present is false, so a
// non-empty Path does not prove that the text was analysed.
TTopicPage ReadTopicPage(int language, const QString& file)
{
    TTopicPage page;
    page.Path = CheckerTopicPath(language, file);
    QString text;
    page.Present = !page.Path.isEmpty() && ReadHelpText(page.Path, text);
    if (page.Present) page.Facts = AnalyseHelpPage(text);
    return page;
}

} // namespace

// Expects FDoubleFiles to exist, which CheckModuleErrors sees to before RunChecks. Each project
// file passes the extension check, then the page checks per language, then the comparison of both
// languages. The search for copies comes after the loop because it needs the hashes of all pages.
void TLinkErrors::CheckFileDetails()
{
    // Held as a list of its own: ProcessEvents below lets other handlers run during the loop, and
    // a change they make to the project must not disturb the iteration.
    const QStringList files = FHelpProject->Files().Texts();
    for (const QString& file : files) {
        if (FProgress.OpenBrackets() > 0) {
            UiService().ProgressCaption(Translate("Dateien werden untersucht (") + file + u')');
            UiService().ProcessEvents();
        }
        // An empty list of allowed extensions switches this check off instead of reporting every
        // file.
        if (!FAllowedExtensions.isEmpty()) CheckFileExt(file);
        // Looks for "htm" anywhere in the suffix, so htm, HTML and xhtml pass. For any other file,
        // such as a picture, the extension check is the last one; it gets no alias check and no
        // hashes.
        if (!QFileInfo(QString(file).replace(u'\\', u'/')).suffix().contains(QLatin1String("htm"), Qt::CaseInsensitive)) continue;
        const TTopicPage german = ReadTopicPage(0, file);
        const TTopicPage english = ReadTopicPage(1, file);
        if (german.Present) {
            if (german.Facts.TextWithoutBanner.isEmpty()) CheckFileIsEmpty(file, 0);
            CheckTitle(german.Path, german.Facts.Title, german.Facts.Heading);
        }
        if (english.Present) {
            if (english.Facts.TextWithoutBanner.isEmpty()) CheckFileIsEmpty(file, 1);
            CheckTitle(english.Path, english.Facts.Title, english.Facts.Heading);
        }
        if (german.Present && english.Present) {
            CheckTranslation(file, german.Path, english.Path);
            // Equal bodies are the stronger finding and are tested first; the else keeps a pair
            // from being reported as both identical and similar.
            if (german.Facts.Body == english.Facts.Body) CheckLangDiff(file, true);
            else if (german.Facts.Text == english.Facts.Text) CheckLangDiff(file, false);
        }
        CheckFileInAlias(file);
        // Both languages go into the same list. Comparing the address with german yields the
        // language flag that later names the language in the message.
        for (const TTopicPage* page : {&german, &english})
            if (page->Present)
                FDoubleFiles->AddHashes(page->Path, page == &german, page->Facts.FileHash, page->Facts.FileDigest, page->Facts.BodyHash,
                                        page->Facts.BodyDigest);
    }
    AnalyseDoubleFileList();
}

// Compares without the dot and without regard to case: "Bilder\Plan.PNG" gives the suffix "PNG",
// which an allowed line "png" accepts, while a line ".png" would never match. A name without an
// extension is reported too, because blank lines are dropped when the allowed list is loaded.
void TLinkErrors::CheckFileExt(const QString& file)
{
    const QFileInfo info(QString(file).replace(u'\\', u'/'));
    const QString ext = info.suffix();
    for (const QString& allowed : FAllowedExtensions)
        if (allowed.compare(ext, Qt::CaseInsensitive) == 0) return;
    const QString name = info.fileName();
    // Without an extension the brackets in the text stay empty rather than showing a lone dot.
    const QString withDot = ext.isEmpty() ? QString() : u'.' + ext;
    AddError(20, lekHint, Translate("Datei hat eine ungewoehnliche Dateiendung (") + name + QStringLiteral("). "),
             Translate("Die Datei ") + Q + Span(Esc(file), "filename") + Q +
                 Translate(" wird in das Projekt eingebunden, hat aber hat eine ungewoehnliche Dateiendung (") +
                 Span(Esc(withDot), "filename") + u')',
             {Translate("Eintrag loeschen")}, {ProjectFix(FHelpProject, &THelpProject::LEDeleteFileEntry)}, {file},
             {FHelpProject->FileName()});
}

// The data handed to the repair is the file name and two flags, German then English, of which
// exactly one is true for language 0 or 1. Their order must match what LEDeleteFile reads.
void TLinkErrors::CheckFileIsEmpty(const QString& file, int language)
{
    AddError(15, lekHint, Translate("Leere Datei ") + Q + file + Q,
             Translate("Die Datei ") + Q + Span(Esc(file), "filename") + Q + Translate(" scheint auf ") +
                 Span(language == 0 ? Translate("deutsch") : Translate("englisch"), "important") +
                 Translate(" ausser der Ueberschrift ") + Span(Translate("leer"), "important") + Translate(" zu sein. "),
             {Translate("Datei loeschen")}, {ProjectFix(FHelpProject, &THelpProject::LEDeleteFile)},
             {file, BoolToStr(language == 0), BoolToStr(language == 1)}, {});
}

// Differences in letter case alone are accepted, and a page with neither title nor heading passes
// because both are empty. The resolved path, not the project's file name, goes into the caption
// and to the repair, so both point at one language's page.
void TLinkErrors::CheckTitle(const QString& path, const QString& title, const QString& heading)
{
    if (title.compare(heading, Qt::CaseInsensitive) == 0) return;
    AddError(23, lekHint, Translate("Html-Titel unterscheidet sich von der Ueberschrift (") + path + u')',
             Translate("In der Datei ") + Q + Span(Esc(path), "filename") + Q + Translate(" unterscheidet sich der Html-Titel <pre>") +
                 Span(Esc(title), "important") + Translate("</pre> von der Ueberschrift <pre>") + Span(Esc(heading), "important") +
                 QStringLiteral("</pre>"),
             {Translate("Html-Titel anpassen")}, {ProjectFix(FHelpProject, &THelpProject::LEApplyTitle)}, {path}, {});
}

// Judges by modification time alone, not by content. German saved at 12:05 and English at 12:00
// gives the message; equal times or a later English file give none. No repair is offered, since a
// translation has to be written by hand.
void TLinkErrors::CheckTranslation(const QString& file, const QString& german, const QString& english)
{
    if (QFileInfo(english).lastModified() >= QFileInfo(german).lastModified()) return;
    AddError(16, lekHint, Translate("Uebersetzung veraltet (") + file + u')',
             Translate("Die deutsche Datei ") + Q + Span(Esc(file), "filename") + Q + Translate(" ist ") +
                 Span(Translate("juenger"), "important") +
                 Translate(" als die englische. Daher scheint die Uebersetzung nicht aktuell zu sein."),
             {}, {}, {}, {});
}

// The two cases have separate numbers and so separate class items, which lets the user show or
// hide them independently.
void TLinkErrors::CheckLangDiff(const QString& file, bool identical)
{
    const QString start = Translate("Die deutsche und englische Datei ") + Q + Span(Esc(file), "filename") + Q + Translate(" sind ");
    const QString end = Translate("! Daher scheint sie nicht uebersetzt zu sein.");
    if (identical)
        AddError(17, lekWarning, Translate("Datei nicht uebersetzt (") + file + u')',
                 start + Span(Translate("identisch"), "important") + end, {}, {}, {}, {});
    else
        AddError(18, lekWarning, Translate("Datei nicht wahrscheinlich uebersetzt (") + file + u')',
                 start + Span(Translate("sehr aehnlich"), "important") + end, {}, {}, {}, {});
}

// Follows the chain from file to alias, from alias to MAP entry and from there to a context ID
// used by a dialog element. The first missing link leaves the later ones at their defaults:
// without an alias, m stays -1 and used stays false, so all three list items appear; with an alias
// but no MAP entry, the last two do.
void TLinkErrors::CheckFileInAlias(const QString& file)
{
    const int a = FHelpProject->AliasIndexOfFile(file);
    int m = -1;
    bool used = false;
    if (a >= 0) {
        m = FHelpProject->MapIndexOf(GetIniStrName(FHelpProject->Alias().Text(a)));
        if (m >= 0) used = FHelpContextIDs->IdIsUsed(FHelpProject->MapId(m));
    }
    if (a >= 0 && m >= 0 && used) return;
    QString list;
    if (a < 0) list += Translate("<li>Fuer die Datei ist kein Alias eingetragen.</li>");
    if (m < 0) list += Translate("<li>Fuer die Datei gibt es keinen Eintrag in der MAP-Section.</li>");
    if (!used) list += Translate("<li>Die Datei ist ") + Span(Translate("keinem"), "important") + Translate(" Dialogelement zugewiesen.</li>");
    // Use in the contents tree is added for information and does not suppress the message: a file
    // in the tree but without an alias is still reported. The closing tag here matches the list
    // opened in the description below.
    list += Translate("<li>Die Datei wird im Baum ") +
            (FHelpProject->FileIsInTOC(file) ? Span(Translate("verwendet"), "important")
                                             : Span(Translate("nicht"), "important") + Translate(" verwendet")) +
            QStringLiteral(".</li></ul>");
    AddError(19, lekHint, Translate("Datei wird evt. nicht verwendet (") + file + u')',
             Translate("Die Datei ") + Q + Span(Esc(file), "filename") + Q +
                 Translate(" wird in das Projekt eingebunden, aber nicht konsequent verwendet:<ul>") + list,
             {Translate("Eintrag loeschen")}, {ProjectFix(FHelpProject, &THelpProject::LEDeleteFileEntry)}, {file},
             {FHelpProject->FileName()});
}

// Walks the groups until the list returns null. Each group yields one message listing its files,
// and the language named is that of the group's first file, so a group must hold at least one.
void TLinkErrors::AnalyseDoubleFileList()
{
    for (TDoubleHash* group = FDoubleFiles->FirstDoubleHash(); group; group = FDoubleFiles->NextDoubleHash()) {
        const QString lang = group->GetFiles(0).FIsGerman ? Translate("deutsch ") : Translate("englisch ");
        QString description = Translate("Folgende Dateien sind auf ") +
                              Span(lang + (group->FIsExactMatch ? QString() : Translate("inhaltlich ")) + Translate("identlisch"), "important") +
                              QStringLiteral(":<br><br><ul>");
        for (int i = 0; i < group->GetCount(); ++i)
            description += QStringLiteral("<li>") + Esc(group->GetFiles(i).FFileName) + QStringLiteral("</li>");
        description += QStringLiteral("</ul>");
        // The hash value in the caption is part of the message key, so an unchanged group found
        // again in a later run meets its existing message, while changed contents give a new one.
        if (group->FIsExactMatch)
            AddError(21, lekWarning, Translate("Identische Dateien gefunden (") + group->FHashValue + u')', description, {}, {}, {}, {});
        else
            AddError(22, lekHint, Translate("Inhaltlich identische Dateien gefunden (") + group->FHashValue + u')', description, {}, {},
                     {}, {});
    }
}
