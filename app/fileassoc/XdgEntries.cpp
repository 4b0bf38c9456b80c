/*
 * Builds the names and file contents that tie a document kind to the program on the desktop. The
 * MIME type derived from the module id is the link between them: the package declares it, the
 * desktop entry lists it and the icon name is made from it. The functions only return text or
 * bytes; writing them is left to the caller.
 */
#include "app/fileassoc/XdgEntries.h"

#include <QXmlStreamWriter>

const QString cDesktopId = QStringLiteral("devavu7.desktop");
// Ids that count as this program when free types are looked for, so defaults of the earlier ones
// can be taken over.
const QStringList cOwnDesktopIds{QStringLiteral("devavu7.desktop"), QStringLiteral("devavu6.desktop"),
                                 QStringLiteral("devavu5.desktop")};
const QString cProgramIconName = QStringLiteral("devavu7");

QString AssocMimeType(const QString& moduleId)
{
    return QStringLiteral("application/x-devavu7-") + moduleId.toLower();
}

QString AssocIconName(const QString& mimeType)
{
    QString name = mimeType;
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString AssocPackageFileName(const QString& moduleId)
{
    return QStringLiteral("devavu7-") + moduleId.toLower() + QStringLiteral(".xml");
}

QByteArray MimePackageXml(const TAssocKind& kind, const QString& comment, const QString& iconName)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    // Comes before the start element on purpose: the writer attaches the declaration to the next
    // element, here mime-info.
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), AssocMimeType(kind.ModuleId));
    w.writeTextElement(QStringLiteral("comment"), comment);
    // The writer leaves an empty element open until the next item, so the attribute that follows
    // still belongs to it.
    w.writeEmptyElement(QStringLiteral("icon"));
    w.writeAttribute(QStringLiteral("name"), iconName);
    w.writeEmptyElement(QStringLiteral("glob"));
    w.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + kind.Extension.toLower());
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

QString DesktopString(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

// Two layers of escaping apply, first the quoting of Exec, then that of any string in the file.
// For /opt/a$b the dollar sign gets a backslash, DesktopString doubles it, and the result is
// "/opt/a\\$b" in quotes. An empty argument becomes a pair of quotes.
bool DesktopExecArgument(const QString& argument, QString& quoted)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    QString inner;
    for (const QChar c : argument) {
        // Control characters make the path unusable, and quoted is then left unchanged.
        if (c.category() == QChar::Other_Control) return false;
        if (reserved.contains(c)) needsQuotes = true;
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') inner += u'\\';
        // A single percent sign would start a field code such as %f, so it is doubled; this alone
        // needs no quotes.
        if (c == u'%') inner += u'%';
        inner += c;
    }
    // Quotes only where needed: xdg-utils takes the first word of Exec literally.
    quoted = needsQuotes ? u'"' + DesktopString(inner) + u'"' : DesktopString(inner);
    return true;
}

bool ProgramDesktopEntry(const QString& programPath, const QString& name, const QString& printName,
                         const QStringList& mimeTypes, QByteArray& entry)
{
    QString program;
    // The entry is assigned only at the end, so a refused path leaves the caller's bytes as they
    // were.
    if (!DesktopExecArgument(programPath, program)) return false;
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.4\n");
    text += QStringLiteral("Name=") + DesktopString(name) + u'\n';
    text += QStringLiteral("Icon=") + cProgramIconName + u'\n';
    // %f: one file per start, so each hand-over to the running copy carries one file.
    text += QStringLiteral("Exec=") + program + QStringLiteral(" %f\n");
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("Categories=Science;Engineering;\n");
    // Each type ends with a semicolon, the last one included: a/x and a/y give a/x;a/y;.
    if (!mimeTypes.isEmpty()) text += QStringLiteral("MimeType=") + mimeTypes.join(u';') + QStringLiteral(";\n");
    // The name must match the group [Desktop Action Print] below, or the action is not found.
    text += QStringLiteral("Actions=Print;\n");
    text += QStringLiteral("\n[Desktop Action Print]\n");
    text += QStringLiteral("Name=") + DesktopString(printName) + u'\n';
    text += QStringLiteral("Exec=") + program + QStringLiteral(" /p %f\n");
    entry = text.toUtf8();
    return true;
}
