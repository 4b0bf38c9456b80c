/*
 * Fills the HTML template of the parameter-information page and builds the rows of the
 * find-parameter list. FillInfoTemplate works on a copy of the template: blocks that name document
 * items come first, then file name and date, then the fields of the target item. Each step strips
 * the markers of a section that stays, cuts out one that goes, or replaces placeholders. Values
 * reach the page through FillPlaceholder, which calls ConvertInfoValue, so escaping happens in one
 * place. Nothing is kept between calls: the functions change the text they are given or return a
 * new one.
 */
#include "app/calcwindow/ParamInfos.h"

#include "foundation/text/StrFuncMarkup.h"
#include "foundation/ui/KelDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <array>

namespace {

// One row of the table below: the name that forms placeholders and sections in the template, and
// the German caption that ProcessIdent passes through Translate.
struct TInfoDef
{
    const char* Ident;
    const char* Caption;
};
// Indexed directly by TEParamInfo, so the rows must stand in the order of the enumerators:
// piParamUnit has the value 12 and finds "ParamUnit" at index 12. A new enumerator needs its row
// at the same position, or lookups return the wrong row or read past the end.
constexpr std::array<TInfoDef, 14> cInfos{{{"ParamName", "Name"},
                                           {"ParamShortCaption", "Kurze Bezeichnung"},
                                           {"ParamCaption", "Lange Bezeichnung"},
                                           {"ParamDisplayCaption", "Bezeichnung"},
                                           {"ParamText", "Text"},
                                           {"ParamDisplayText", "Wert"},
                                           {"ParamMessage", "Meldungen"},
                                           {"ParamNote", "Notiz"},
                                           {"ParamComment", "Kommentar"},
                                           {"ControlName", "Name"},
                                           {"ControlType", "Typ"},
                                           {"HelpFileName", "Name der Hilfedatei"},
                                           {"ParamUnit", "Einheit"},
                                           {"ParamState", "Status"}}};

// Markers are compared as exact text: the name "FileName" gives "<!-- FileName Begin -->" with
// single spaces, and a template that spaces or spells it differently is not recognised.
QString BeginMarker(const QString& name)
{
    return QStringLiteral("<!-- ") + name + QStringLiteral(" Begin -->");
}
QString EndMarker(const QString& name)
{
    return QStringLiteral("<!-- ") + name + QStringLiteral(" End -->");
}

// ASCII letters only, unlike QChar::isLetter: a name ends at the first umlaut.
bool IsNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Returns the longest run of name characters from a position, empty when there is none. Read
// behind the marker of "{Param_p1_Text}" it yields "p1_Text" and stops at the brace.
QString NameRun(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    return text.mid(from, end - from);
}

// The length of a Greek token ("<alpha>", "<Alpha>") at a position, 0 when there is none.
qsizetype GreekTokenAt(const QString& text, qsizetype pos)
{
    for (const TGreekToken& t : cGreekTokens) {
        QString small = u'<' + QString::fromLatin1(t.Name) + u'>';
        QString capital = small;
        // Index 1 is the letter behind the bracket. Two spellings count for each name, such as
        // "<alpha>" and "<Alpha>"; "<ALPHA>" is no token and gets escaped.
        capital[1] = capital[1].toUpper();
        if (QStringView(text).mid(pos).startsWith(small)) return small.size();
        if (QStringView(text).mid(pos).startsWith(capital)) return capital.size();
    }
    return 0;
}

// A document's texts must not bring markup or links into the page.
QString EscapeMarkup(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'&' && i + 2 < value.size() && value[i + 1] == u'#') {
            // A character reference is text, never markup: the earlier conversions write them.
            qsizetype j = i + 2;
            while (j < value.size() && value[j].isDigit()) ++j;
            // Needs at least one digit and the closing semicolon: "&#945;" is copied whole, while
            // "&#;" and "&#x3b1;" fall through and have their "&" escaped.
            if (j > i + 2 && j < value.size() && value[j] == u';') {
                out += value.mid(i, j + 1 - i);
                // Points at the semicolon; the loop's own increment steps past it.
                i = j;
                continue;
            }
        }
        if (c == u'<') {
            if (const qsizetype n = GreekTokenAt(value, i)) {
                out += value.mid(i, n);
                i += n - 1;
            } else
                out += QStringLiteral("&lt;");
        } else if (c == u'>')
            out += QStringLiteral("&gt;");
        else if (c == u'&')
            out += QStringLiteral("&amp;");
        else
            out += c;
    }
    return out;
}

// The Greek tokens stay: the value conversion turns them into spans after escaping.
QString ToReferences(const QString& s)
{
    return HTMLReplaceSpecChars(s, false, false, true, cCodePageWestern);
}

QString Decoded(const QString& s)
{
    return HTMLReplaceSpecChars(s, true, false, true, cCodePageWestern);
}

// Serves the constructs a field can have in the template: the value "{ParamNote}", its translated
// label "{L_ParamNote}" and the two sections "ParamNote" and "not ParamNote". With a value the
// first section stays and the second goes; an empty value swaps them, so a template can offer a
// substitute text.
void ProcessIdent(QString& text, TEParamInfo info, const QString& value)
{
    const QString id = ParamInfoIdent(info);
    if (!value.isEmpty()) {
        FillPlaceholder(text, QStringLiteral("{L_") + id + u'}', Translate(ParamInfoCaption(info)));
        FillPlaceholder(text, u'{' + id + u'}', value);
        KeepSection(text, id);
        DeleteSection(text, QStringLiteral("not ") + id);
    } else {
        // Only the value placeholder is blanked in this branch; a label goes with the section
        // deleted next, so labels belong inside that section.
        FillPlaceholder(text, u'{' + id + u'}', QString());
        DeleteSection(text, id);
        KeepSection(text, QStringLiteral("not ") + id);
    }
}

// The gate for document items named in a template: a target without a lookup function, an unknown
// name and an item that is not both Used and Utilized all give nothing. The function is tested
// first because calling an empty std::function throws.
std::optional<TParamInfoItem> UsedItem(const TParamInfoTarget& target, const QString& name)
{
    if (!target.ItemByName) return std::nullopt;
    auto item = target.ItemByName(name);
    if (item && item->Used && item->Utilized) return item;
    return std::nullopt;
}

// Settles sections of named document items: the text between "<!-- Param_p1 Begin -->" and its end
// marker stays while p1 is in use and is cut out otherwise.
void ProcessParamSections(QString& text, const TParamInfoTarget& target)
{
    const QString marker = QStringLiteral("<!-- Param_");
    qsizetype pos = text.indexOf(marker, 0, Qt::CaseInsensitive);
    while (pos >= 0) {
        const QString name = NameRun(text, pos + marker.size());
        const QString section = QStringLiteral("Param_") + name;
        if (UsedItem(target, name))
            KeepSection(text, section);
        else
            DeleteSection(text, section);
        pos = text.indexOf(marker, pos + 1, Qt::CaseInsensitive);
    }
}

// Takes item name and field out of the placeholder itself, so a template can show data of items
// other than the target. Fields are recognised whatever their letter case.
void ProcessParamData(QString& text, const TParamInfoTarget& target)
{
    const QString marker = QStringLiteral("{Param_");
    qsizetype pos = text.indexOf(marker, 0, Qt::CaseInsensitive);
    while (pos >= 0) {
        const QString run = NameRun(text, pos + marker.size());
        // The field is what follows the last underscore, since item names may contain some:
        // "flow_in_Unit" gives the name "flow_in" and the field "Unit". Without an underscore the
        // name is empty.
        const qsizetype cut = run.lastIndexOf(u'_');
        const QString name = cut < 0 ? QString() : run.left(cut);
        const QString field = cut < 0 ? run : run.mid(cut + 1);
        if (const auto item = UsedItem(target, name)) {
            // Stays unset for an unknown field and for the unit of an item that is no parameter;
            // the placeholder is then left in the page. An empty value is something else: it is
            // filled in and blanks the placeholder.
            std::optional<QString> value;
            const auto is = [&](const char* f) { return field.compare(QLatin1String(f), Qt::CaseInsensitive) == 0; };
            if (is("LongLabel")) value = item->Caption;
            else if (is("ShortLabel")) value = item->ShortCaption;
            else if (is("Text") || is("DisplayText")) value = item->DisplayText;
            else if (is("Note")) value = item->Note;
            else if (is("Comment")) value = item->Comment;
            else if (is("Unit") && item->IsParameter) value = ToReferences(item->UnitName);
            // Put together again with name and field in the template's own spelling, because
            // FillPlaceholder compares exactly.
            if (value) FillPlaceholder(text, marker + name + u'_' + field + u'}', *value);
        }
        pos = text.indexOf(marker, pos + 1, Qt::CaseInsensitive);
    }
}

} // namespace

QString ParamInfoIdent(TEParamInfo info)
{
    return QString::fromLatin1(cInfos[static_cast<std::size_t>(info)].Ident);
}

QString ParamInfoCaption(TEParamInfo info)
{
    return QString::fromLatin1(cInfos[static_cast<std::size_t>(info)].Caption);
}

// Strips the markers wherever they occur and leaves the text between them, so a section name used
// several times in a template is settled by one call.
void KeepSection(QString& text, const QString& name)
{
    text.remove(BeginMarker(name));
    text.remove(EndMarker(name));
}

void DeleteSection(QString& text, const QString& name)
{
    const QString begin = BeginMarker(name);
    const QString end = EndMarker(name);
    const qsizetype b = text.indexOf(begin);
    const qsizetype e = text.indexOf(end);
    // An incomplete or reversed pair changes nothing: a damaged template keeps its text instead of
    // losing a wrong stretch.
    if (b < 0 || e < 0 || e < b) return;
    const QString stretch = text.mid(b, e + end.size() - b);
    // Removal goes by content, so identical copies of the stretch elsewhere in the text go as
    // well.
    text.remove(stretch);
}

// Converts the value once and builds the result in a single pass. The search resumes behind the
// placeholder in the source text, so a value that contains the placeholder's own text is not
// expanded again and the loop ends.
void FillPlaceholder(QString& text, const QString& placeholder, const QString& value)
{
    // indexOf finds an empty string at any position and the search would never advance.
    if (placeholder.isEmpty()) return;
    const QString converted = ConvertInfoValue(value);
    QString out;
    qsizetype from = 0;
    qsizetype pos;
    while ((pos = text.indexOf(placeholder, from)) >= 0) {
        out += QStringView(text).mid(from, pos - from);
        out += converted;
        from = pos + placeholder.size();
    }
    out += QStringView(text).mid(from);
    text = out;
}

QString ConvertInfoValue(const QString& value)
{
    // Escaping must come before the Greek tokens become spans, or the brackets of the spans would
    // be escaped too; the "<br>" is added last for the same reason. "x\ry\r" becomes "x<br>y".
    QString r = HTMLReplaceSpecChars(EscapeMarkup(value), false, true, true, cCodePageWestern);
    while (r.endsWith(u'\r')) r.chop(1);
    r.replace(u'\r', QStringLiteral("<br>"));
    return r;
}

// Collects the words in a fixed order: display state, origin of the value, numeric state,
// overruling. A normal display state adds no word, and the numeric state is given for parameters
// only.
QString ParamStateText(const TParamInfoItem& item)
{
    QStringList words;
    switch (item.DisplayState) {
    case dsDisabled: words << QStringLiteral("nicht verfuegbar"); break;
    case dsInvisible: words << QStringLiteral("unsichtbar"); break;
    case dsReadOnly: words << QStringLiteral("nicht ueberschreibbar"); break;
    case dsCutOff: words << QStringLiteral("abgeschnitte(?!?)"); break;
    case dsNormal: break;
    }
    switch (item.InputState) {
    case isUser: words << QStringLiteral("Eingabewert"); break;
    case isDataBase: words << QStringLiteral("nachgeschlagener Wert"); break;
    case isCalculated: words << QStringLiteral("berechnerter Wert"); break;
    }
    if (item.IsParameter) {
        switch (item.ValueState) {
        case vsNormal: words << QStringLiteral("Zahlenwert"); break;
        case vsUndefined: words << QStringLiteral("Zahlenwert nicht definiert"); break;
        case vsFaulty: words << QStringLiteral("fehlerhafter Zahlenwert"); break;
        case vsInfinity: words << QStringLiteral("Zahlenwert unendlich"); break;
        case vsMinusInfinity: words << QStringLiteral("Zahlenwert minus unendlich"); break;
        }
    }
    if (item.Overruled) words << QStringLiteral("ueberschrieben");
    // Translated one by one before joining, so the dictionary needs the single words and not their
    // combinations.
    for (QString& w : words) w = Translate(w);
    return words.join(QStringLiteral(", "));
}

// Keeps the first of several equal lines, wherever the later ones stand, and ends each kept line
// with CR LF. "A\r\nb\na" is unified to "A\nb\na" and comes out as "A\r\nb\r\n".
QString BuildCorrectCalcMessage(const QString& message)
{
    if (message.isEmpty()) return {};
    QString normal = message;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = normal.split(u'\n');
    // After a final line end, split returns one more empty piece; without this step it would count
    // as a blank line.
    if (normal.endsWith(u'\n')) lines.removeLast();
    QStringList kept;
    QSet<QString> seen;
    for (const QString& line : lines) {
        const QString key = line.toLower();
        if (seen.contains(key)) continue;
        seen.insert(key);
        kept << line;
    }
    QString r;
    for (const QString& line : kept) r += line + QStringLiteral("\r\n");
    return r;
}

// Falls back step by step, so an item without captions still shows its name.
QString ParamDisplayCaption(const TParamInfoItem& item)
{
    QString r;
    if (!item.Caption.isEmpty() && !item.ShortCaption.isEmpty())
        r = item.Caption + QStringLiteral(" - ") + item.ShortCaption;
    else if (!item.Caption.isEmpty())
        r = item.Caption;
    else if (!item.ShortCaption.isEmpty())
        r = item.ShortCaption;
    else
        r = item.Name;
    return ToReferences(r);
}

QString FillInfoTemplate(const QString& templ, const TParamInfoTarget& target, const QDate& today)
{
    QString text = templ;
    if (text.isEmpty()) return text;
    if (target.HasDocument) {
        // Sections go first, so that ProcessParamData does not work on blocks that were cut out.
        ProcessParamSections(text, target);
        ProcessParamData(text, target);
    } else
        DeleteSection(text, QStringLiteral("CalculationInfos"));
    if (target.InWindow && !target.FileName.isEmpty()) {
        KeepSection(text, QStringLiteral("FileName"));
        FillPlaceholder(text, QStringLiteral("{FileName}"), target.FileName);
    } else
        DeleteSection(text, QStringLiteral("FileName"));
    FillPlaceholder(text, QStringLiteral("{Date}"), QLocale().toString(today, QLocale::ShortFormat));
    // Padded to four digits: the year 987 gives "0987".
    FillPlaceholder(text, QStringLiteral("{Year}"), QString::number(today.year()).rightJustified(4, u'0'));
    if (const auto& item = target.Item) {
        ProcessIdent(text, piParamName, item->Name);
        ProcessIdent(text, piParamShortCaption, Decoded(item->ShortCaption));
        ProcessIdent(text, piParamCaption, Decoded(item->Caption));
        ProcessIdent(text, piParamDisplayCaption, ParamDisplayCaption(*item));
        ProcessIdent(text, piParamText, item->Text);
        ProcessIdent(text, piParamDisplayText, item->DisplayText);
        // An item that is no parameter passes an empty unit, which makes ProcessIdent choose the
        // "not ParamUnit" section.
        ProcessIdent(text, piParamUnit, item->IsParameter ? ToReferences(item->UnitName) : QString());
        ProcessIdent(text, piParamMessage, BuildCorrectCalcMessage(item->CalcMessage));
        ProcessIdent(text, piParamNote, item->Note);
        ProcessIdent(text, piParamComment, item->Comment);
        ProcessIdent(text, piParamState, ParamStateText(*item));
    } else
        DeleteSection(text, QStringLiteral("ParamInfos"));
    // No value above belongs to these two sections, so they are cut out for every target.
    DeleteSection(text, QStringLiteral("ControlInfos"));
    DeleteSection(text, QStringLiteral("ControlList"));
    return text;
}

// A slash or backslash marks the name as a path of its own, relative ones included, and it is
// returned unchanged.
QString InfoTemplatePath(const QString& fileName, const QString& programFolder)
{
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\')) return fileName;
    return QDir(programFolder).filePath(fileName);
}

// Tries the names from the most specific to the general one. For the extension "abc" and the
// language "de" these are ParamInfos_abc_de.tpl, ParamInfos__de.tpl, ParamInfos_abc.tpl and
// ParamInfos.tpl, so a match of the language alone beats a match of the extension alone.
QString FindInfoTemplate(const QString& folder, const QString& extension, const QString& languageCode)
{
    const QStringList names{QStringLiteral("ParamInfos_") + extension + u'_' + languageCode + QStringLiteral(".tpl"),
                            QStringLiteral("ParamInfos__") + languageCode + QStringLiteral(".tpl"),
                            QStringLiteral("ParamInfos_") + extension + QStringLiteral(".tpl"),
                            QStringLiteral("ParamInfos.tpl")};
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

// Builds the rows in the order of the entries and sorts at the end if asked. A row carries the
// index of its entry, so the link survives filtering and sorting.
QList<TParamListLine> ParamListLines(const QList<TParamListEntry>& entries, const QString& filter,
                                     TEParamListKind kind, bool sort, const QString& separator)
{
    const auto key = [kind](const TParamListEntry& e) {
        switch (kind) {
        case plkName: return e.Name;
        case plkCaption: return e.Caption;
        case plkCaptionName: return e.Caption + QStringLiteral(" [") + e.Name + u']';
        }
        return QString();
    };
    // Counted over all entries before filtering, so whether a caption needs its headline does not
    // depend on the filter.
    QHash<QString, int> counts;
    for (const TParamListEntry& e : entries) ++counts[key(e).toLower()];

    QStringList pieces;
    // "flow; in" with the separator ";" gives the pieces "flow" and "in", and an entry must
    // contain both of them.
    if (!separator.isEmpty())
        for (const QString& p : filter.split(separator)) pieces << p.trimmed();
    const auto passes = [&](const TParamListEntry& e) {
        if (filter.isEmpty()) return true;
        const auto occurs = [&](const QString& p) {
            // Caption and name are both searched, whichever of them the row shows.
            return !p.isEmpty() && (e.Caption.contains(p, Qt::CaseInsensitive) || e.Name.contains(p, Qt::CaseInsensitive));
        };
        if (separator.isEmpty()) return occurs(filter);
        return std::all_of(pieces.begin(), pieces.end(), occurs);
    };

    QList<TParamListLine> lines;
    QSet<QString> taken;
    for (int i = 0; i < entries.size(); ++i) {
        const TParamListEntry& e = entries[i];
        QString text = key(e);
        // Two entries with the caption "Druck" become "Druck (Einlass)" and "Druck (Auslass)" when
        // those are their headlines.
        if (kind == plkCaption && counts.value(e.Caption.toLower()) > 1)
            text += QStringLiteral(" (") + e.Headline + u')';
        // Rows that still read the same appear once. An entry the filter rejects does not reserve
        // its text, so a later entry with the same text can take the row.
        if (text.isEmpty() || taken.contains(text.toLower())) continue;
        if (!passes(e)) continue;
        taken.insert(text.toLower());
        lines.append({text, i});
    }
    if (sort)
        std::stable_sort(lines.begin(), lines.end(), [](const TParamListLine& a, const TParamListLine& b) {
            return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
        });
    return lines;
}
