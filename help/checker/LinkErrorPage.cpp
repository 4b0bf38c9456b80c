// The description page of a message and the log of a shown run.

#include "help/checker/CheckerText.h"
#include "help/checker/LinkErrors.h"

#include "foundation/decl/Paths.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/text/MxCodec.h"
#include "help/authoring/HelpScreen.h"
#include "help/runtime/HlpFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace CheckerText;

// Returns bare table rows for the file types the message touches; the caller supplies the
// surrounding table. No entry gives an empty text.
QString TLinkErrors::CommentFileTypes(const TLinkErrorEntry* entry) const
{
    if (!entry) return QString();
    struct TType
    {
        const char* Ext;
        const char* Comment;
    };
    // The explanations contain markup themselves, so they go into the row without escaping. A
    // further file type needs only another line here.
    static const TType types[] = {
        {"ccx", "Die Datei mit der Endung \"ccx\" enthaelt die Verknuepfungen zwischen den Dialogelementen und den Hilfe-Context-Ids."},
        {"hhp", "Die Datei mit der Endung \"hhp\" ist die Projektdatei des Hilfeprojektes. Sie besteht aus verschiedenen "
                "Abschnitten. Die wichtigsten in diesem Zusammenhang sind:<ol><li><b>[FILES]</b> - In diesem Abschnitt stehen "
                "die Dateinamen aller Dateien, die in das Projekt hineingelinkt werden, wenn Sie es kompilieren.</li><li><b>"
                "[ALIAS]</b> - In diesem Abschnitt wird fuer jede Datei ein Alias angegeben, der im Abschnitt [MAP] (s. u.) "
                "einer Hilfe-Context-Id zugewiesen ist.</li><li><b>[MAP]</b> - In diesem Abschnitt einem Alias eine "
                "Hilfe-Context-Id zugewiesen.</li></ol>"}};
    QString rows;
    for (const TType& type : types)
        if (entry->AppliesToFileExt(QLatin1String(type.Ext)))
            rows += QStringLiteral("<tr><td valign=\"top\"><b>") + QLatin1String(type.Ext) + QStringLiteral("</b></td><td valign=\"top\">") +
                    Translate(type.Comment) + QStringLiteral("</td></tr>");
    return rows;
}

// Builds one of two forms: a table row for the log, or the full page for display. The caption is
// plain text and is escaped here, while FDescription is inserted as it stands, so whoever creates
// a message must escape names inside the description but not in the caption.
QString TLinkErrors::GetErrorDesciption(const TLinkErrorEntry* entry, bool withFileInfos, bool forLog) const
{
    if (!entry) return Translate("Keine Meldungen vorhanden!");
    const QString caption = Esc(entry->FCaption);
    const QString icon = IconFile(*entry);
    // The log form returns here, so withFileInfos has no effect on it. Its picture path is
    // relative, because GetLogFileName puts the pictures one folder above the log, whereas the
    // page below names the picture in the program folder by its full path.
    if (forLog)
        return QStringLiteral("<tr><td valign=\"top\"><img src=\"../") + icon +
               QStringLiteral("\" alt=\"\" border=\"0\"></td><td valign=\"top\"><b>") + caption +
               Div(Translate("Nr. ") + Num(entry->FErrNo) + u' ' + u'[' + DateText(entry->FTimeStamp) + u']', "mini") +
               QStringLiteral("</b></td><td>") + entry->FDescription + QStringLiteral("</td><td valign=\"top\">") +
               (entry->FFixed ? Div(Translate("Behoben (") + DateText(entry->FFixTimeStamp) + QStringLiteral("): ") + Esc(entry->FFixAction),
                                    "important")
                              : QString()) +
               QStringLiteral("</td></tr>");
    QString page = QStringLiteral("<h1>") + caption + QStringLiteral("</h1>") + Div(DateText(entry->FTimeStamp), "mini_right");
    if (entry->FFixed)
        page += QStringLiteral("<hr>") +
                Div(QStringLiteral("&nbsp;&nbsp;&nbsp;-&gt; ") + Translate("Behoben (") + DateText(entry->FFixTimeStamp) +
                        QStringLiteral("): ") + Esc(entry->FFixAction),
                    "important");
    page += QStringLiteral("<hr><table><tr><td valign=\"top\"><img src=\"") + Esc(GetExePath() + icon) +
            QStringLiteral("\" alt=\"\" border=\"0\"></td><td>") + entry->FDescription + QStringLiteral("</td></tr></table>");
    // Messages without files get neither the list nor the explanation of file types.
    if (withFileInfos && entry->GetFileCount() > 0) {
        page += QStringLiteral("<br><br><hr><h2>") + Translate("Betroffene Datei(en):") + QStringLiteral("</h2>");
        for (const QString& file : entry->FFileNames) page += QStringLiteral("<br>") + CreateHtmlLink(Esc(file), Esc(file));
        page += QStringLiteral("<br><br><b>") + Translate("Erlaeuterung der Dateitypen:") +
                QStringLiteral("</b><table align=\"center\" border=\"1\" bgcolor=\"#FFFFDD\" width=\"96%\">") + CommentFileTypes(entry) +
                QStringLiteral("</table>");
    }
    return page;
}

QString TLinkErrors::ErrorPage(const TLinkErrorEntry* entry) const
{
    // The template is read on first use and then kept for later pages, so a change to the file on
    // disk is not picked up once it has been loaded.
    if (FPageTemplate.isEmpty()) {
        QFile file(GetExePath() + QStringLiteral("LinkError.tpl"));
        // Without the program's template the page still shows, plainly.
        FPageTemplate = QStringLiteral("<html><body><!-- ErrorText --></body></html>");
        if (file.open(QIODevice::ReadOnly)) FPageTemplate = QString::fromUtf8(file.readAll());
    }
    // Works on a copy, since replace changes the string in place and the kept template must retain
    // its marker for the next message.
    QString page = FPageTemplate;
    return page.replace(QStringLiteral("<!-- ErrorText -->"), GetErrorDesciption(entry, true, false));
}

// Returns the bare file name, not the path, and creates the log in the backup folder if it is not
// there yet.
QString TLinkErrors::GetLogFileName() const
{
    QString module = FModuleName;
    // These characters would act as folder or drive separators in a path: module "A/B" gives
    // "_HelpErrorLog_A_B.html".
    for (const QChar c : {u'/', u'\\', u':'}) module.replace(c, u'_');
    const QString name = QStringLiteral("_HelpErrorLog_") + module + QStringLiteral(".html");
    const QString folder = GetHelpBackupDir();
    const QString path = folder + name;
    // An existing log is left alone so that earlier runs stay in it; the stylesheet and pictures
    // are likewise handed out only when the log is first created.
    if (!QFileInfo::exists(path)) {
        QString error;
        WriteFileAtomically(path,
                            MxEncode1252(QStringLiteral("<html><head><title>Link Error Log</title><link href=\"../ErrorLogs.css\" "
                                                        "rel=\"stylesheet\" type=\"text/css\"></head><body><!-- Append Here "
                                                        "--></body></html>")),
                            error);
        // The log looks for its stylesheet and pictures one folder up.
        const QString up = QDir(folder + QStringLiteral("..")).absolutePath() + u'/';
        QStringList shared{QStringLiteral("ErrorLogs.css")};
        for (int picture = 0; picture < cPictureCount; ++picture) shared << PictureFile(picture);
        // A file already present up there is kept, and one that the program folder lacks is
        // skipped, so the log may then show without styles or pictures.
        for (const QString& f : shared)
            if (!QFileInfo::exists(up + f) && QFileInfo::exists(GetExePath() + f)) CopyFileOver(GetExePath() + f, up + f, error);
    }
    return name;
}

bool TLinkErrors::AppendLog() const
{
    // Asking for the name comes first because it also creates the log with its head and stylesheet
    // link.
    const QString name = GetLogFileName();
    QString section = Div(Translate("Fehlerbearbeitung, Modul ") + Esc(FModuleName) + QStringLiteral(" (") + DateText(Now()) + u')', "h0");
    section += QStringLiteral("<table cellpadding=\"2\" cellspacing=\"1\" bgcolor=\"#4040A0\">");
    // Repaired messages are written too; their row carries the time and text of the repair in its
    // last cell.
    for (const auto& [key, entry] : FMessages) section += GetErrorDesciption(entry.get(), false, true);
    section += QStringLiteral("</table>");
    return AppendSessionLog(name, section, true);
}
