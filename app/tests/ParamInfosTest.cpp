/*
 * Pins down how an info page is filled from a template and how parameter lists are worded. The
 * template tests build an item, usually wrap it in a target, and compare the complete filled text,
 * so sections, labels, values and escaping are checked together. The steps beneath, such as
 * section removal and value conversion, are also tested alone, because a wrong page does not show
 * which step failed. File lookup runs in a temporary folder, and the last test fills the shipped
 * template.
 */
#include "app/calcwindow/ParamInfos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Decodes UTF-8, so the two bytes of "ä" become one character with code 228, the number the
// expected entities carry.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Flags and states keep their defaults, and tests rely on them: "Eingabewert, Zahlenwert" below
// comes from states nobody set.
TParamInfoItem Item(const char* name, const char* caption, const char* shortCaption)
{
    TParamInfoItem item;
    item.Name = S(name);
    item.Caption = S(caption);
    item.ShortCaption = S(shortCaption);
    return item;
}

// Sets no file name, window flag or ItemByName lookup; tests that need those build their own
// target.
TParamInfoTarget ItemTarget(const TParamInfoItem& item)
{
    TParamInfoTarget target;
    target.Item = item;
    target.HasDocument = true;
    return target;
}

// The date is fixed so that {Year} gives 2026 on whatever day the test runs.
QString Fill(const char* templ, const TParamInfoTarget& target)
{
    return FillInfoTemplate(S(templ), target, QDate(2026, 3, 9));
}

// Both functions edit the text in place. KeepSection strips the two markers and leaves the body,
// DeleteSection takes the body with them: "a[b]c" becomes "abc" or "ac", with the brackets
// standing for the markers.
TEST(InfoTemplate, Sections)
{
    struct Case
    {
        const char* Text;
        bool Keep;
        const char* Expected;
    };
    const Case cases[] = {
        {"a<!-- X Begin -->b<!-- X End -->c", true, "abc"},
        {"a<!-- X Begin -->b<!-- X End -->c", false, "ac"},
        // Only copies of the first stretch go; another content stays with its markers.
        {"<!-- X Begin -->1<!-- X End -->|<!-- X Begin -->2<!-- X End -->|<!-- X Begin -->1<!-- X End -->", false,
         "|<!-- X Begin -->2<!-- X End -->|"},
        // End before begin, or a partner missing: never deleted.
        {"<!-- X End -->b<!-- X Begin -->c<!-- X End -->", false, "<!-- X End -->b<!-- X Begin -->c<!-- X End -->"},
        {"a<!-- X Begin -->b", false, "a<!-- X Begin -->b"},
        // Spelled exactly: another letter case or spacing is not a marker.
        {"a<!-- x Begin -->b<!-- x End -->c", false, "a<!-- x Begin -->b<!-- x End -->c"},
        {"a<!--X Begin -->b<!--X End -->c", true, "a<!--X Begin -->b<!--X End -->c"},
    };
    for (const Case& c : cases) {
        QString text = S(c.Text);
        if (c.Keep)
            KeepSection(text, S("X"));
        else
            DeleteSection(text, S("X"));
        EXPECT_EQ(text, S(c.Expected)) << c.Text;
    }
}

// A Greek letter name in angle brackets becomes a Latin letter in a Symbol span, while other tags
// are escaped with their quotes left alone. A CR LF pair becomes a break plus a line feed, but
// carriage returns without a line feed vanish, so "A\r\r" gives "A".
TEST(InfoTemplate, ValueConversion)
{
    const struct
    {
        const char* Value;
        const char* Expected;
    } cases[] = {
        {"ä", "&#228;"},
        {"<b>x</b> & y", "&lt;b&gt;x&lt;/b&gt; &amp; y"},
        {"<alpha>", "<span class=\"Symbol\">a</span>"},
        {"<Delta>p", "<span class=\"Symbol\">D</span>p"},
        {"<a href=\"x\">", "&lt;a href=\"x\"&gt;"},
        {"A\r\nB\r\n", "A<br>\nB<br>\n"},
        {"A\r\r", "A"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertInfoValue(S(c.Value)), S(c.Expected)) << c.Value;
}

// The search must go on behind the inserted value. Filling {X} with the text {X} would otherwise
// find its own result again and never end. The second call changes only {x}, which shows that
// letter case counts.
TEST(InfoTemplate, PlaceholdersAreFilledLeftToRightBehindEachValue)
{
    QString text = S("{X}{X}-{x}");
    FillPlaceholder(text, S("{X}"), S("{X}"));
    EXPECT_EQ(text, S("{X}{X}-{x}"));
    FillPlaceholder(text, S("{x}"), S("1"));
    EXPECT_EQ(text, S("{X}{X}-1"));
}

// Caption and short caption are joined by " - " when both exist, one alone stands by itself, and
// the name steps in only when both are empty.
TEST(InfoTemplate, DisplayCaptionAndStateWords)
{
    EXPECT_EQ(ParamDisplayCaption(Item("p1", "Druck", "")), S("Druck"));
    EXPECT_EQ(ParamDisplayCaption(Item("p1", "Druck", "p<sub>1</sub>")), S("Druck - p<sub>1</sub>"));
    EXPECT_EQ(ParamDisplayCaption(Item("p1", "", "")), S("p1"));
    EXPECT_EQ(ParamDisplayCaption(Item("p1", "", "K")), S("K"));

    TParamInfoItem parameter = Item("p1", "Druck", "");
    parameter.IsParameter = true;
    EXPECT_EQ(ParamStateText(parameter), S("Eingabewert, Zahlenwert"));
    TParamInfoItem other = Item("s", "Auswahl", "");
    // The words come out in a fixed order: display state, input state, then the overruled mark.
    other.DisplayState = dsReadOnly;
    other.InputState = isCalculated;
    other.Overruled = true;
    other.ValueState = vsFaulty; // not a parameter: no value word
    EXPECT_EQ(ParamStateText(other), S("nicht ueberschreibbar, berechnerter Wert, ueberschrieben"));
}

// Lines are compared without regard to case and the first spelling wins, so "a" is dropped after
// "A". Kept lines all end in CR LF, even the last, which had none in the input; on the page these
// endings turn into breaks.
TEST(InfoTemplate, RepeatedMessageLinesAreShownOnce)
{
    EXPECT_EQ(BuildCorrectCalcMessage(S("A\r\na\r\nB")), S("A\r\nB\r\n"));
    EXPECT_EQ(BuildCorrectCalcMessage(QString()), QString());
    TParamInfoItem item = Item("p1", "Druck", "");
    item.CalcMessage = S("A\r\na\r\nB");
    EXPECT_EQ(Fill("{ParamMessage}", ItemTarget(item)), S("A<br>\nB<br>\n"));
}

// A section and its "not" twin exclude each other: without a unit only "keine Einheit" remains.
// {L_ParamNote} stays as written although {ParamNote} is filled with nothing. The control
// placeholders also stay, while the control sections are removed whole.
TEST(InfoTemplate, IdentifiersSectionsAndCaptions)
{
    TParamInfoItem item = Item("p1", "Druck", "");
    const char* templ = "<!-- ParamUnit Begin -->{L_ParamUnit}: {ParamUnit}<!-- ParamUnit End -->"
                        "<!-- not ParamUnit Begin -->keine Einheit<!-- not ParamUnit End -->|"
                        "<!-- ParamCaption Begin -->{L_ParamCaption}={ParamCaption}<!-- ParamCaption End -->|"
                        "{ParamDisplayCaption}|{L_ParamNote}{ParamNote}|"
                        "{ControlName}{ControlType}{HelpFileName}"
                        "<!-- ControlInfos Begin -->c<!-- ControlInfos End --><!-- ControlList Begin -->l"
                        "<!-- ControlList End -->";
    EXPECT_EQ(Fill(templ, ItemTarget(item)),
              S("keine Einheit|Lange Bezeichnung=Druck|Druck|{L_ParamNote}|{ControlName}{ControlType}{HelpFileName}"));
    // With a unit present the twin sections swap roles. The degree sign is character 176, hence
    // the entity.
    item.IsParameter = true;
    item.UnitName = S("°C");
    EXPECT_EQ(Fill("<!-- ParamUnit Begin -->{L_ParamUnit}: {ParamUnit}<!-- ParamUnit End -->"
                   "<!-- not ParamUnit Begin -->keine<!-- not ParamUnit End -->",
                   ItemTarget(item)),
              S("Einheit: &#176;C"));
}

// Note and comment are escaped like any value. The caption already holds a numeric entity, and its
// ampersand must not be escaped a second time, or the page would show the code instead of the
// letter.
TEST(InfoTemplate, ADocumentsTextsShowLiterally)
{
    TParamInfoItem item = Item("p1", "&#228;<alpha>", "");
    item.Note = S("<b>x</b> & y");
    item.Comment = S("<alpha> ä");
    EXPECT_EQ(Fill("{ParamNote}|{ParamComment}|{ParamCaption}", ItemTarget(item)),
              S("&lt;b&gt;x&lt;/b&gt; &amp; y|<span class=\"Symbol\">a</span> &#228;|"
                "&#228;<span class=\"Symbol\">a</span>"));
}

// With nothing known, all three sections go and only the year remains. For a document in a window
// the CalculationInfos section is left untouched, markers included, whereas the FileName section
// loses its markers or, with an empty name, disappears.
TEST(InfoTemplate, DocumentFileNameDateAndNothingKnown)
{
    const char* templ = "<!-- CalculationInfos Begin -->doc<!-- CalculationInfos End -->|"
                        "<!-- FileName Begin -->{FileName}<!-- FileName End -->|{Year}|"
                        "<!-- ParamInfos Begin -->{ParamName}<!-- ParamInfos End -->";
    TParamInfoTarget none;
    EXPECT_EQ(Fill(templ, none), S("||2026|"));
    TParamInfoTarget window;
    window.HasDocument = true;
    window.InWindow = true;
    window.FileName = S("/tmp/Ventil ä.PTW");
    EXPECT_EQ(Fill(templ, window),
              S("<!-- CalculationInfos Begin -->doc<!-- CalculationInfos End -->|/tmp/Ventil &#228;.PTW|2026|"));
    window.FileName.clear();
    EXPECT_EQ(Fill(templ, window), S("<!-- CalculationInfos Begin -->doc<!-- CalculationInfos End -->||2026|"));
    EXPECT_EQ(Fill("", window), QString());
}

// Placeholders have the form Param_, item name, underscore, field. The name p_1 contains an
// underscore itself, so the first one cannot be taken as the end of the name. The field ignores
// case, the Param_ prefix does not, and an unknown field leaves the placeholder standing.
TEST(InfoTemplate, ParameterSectionsAndFieldsOfTheDocument)
{
    TParamInfoItem p = Item("p_1", "Eingangsdruck", "p<sub>1</sub>");
    p.IsParameter = true;
    p.UnitName = S("bar");
    p.DisplayText = S("2,5");
    TParamInfoItem unused = Item("q", "Menge", "");
    // An item that is not utilized is treated like an unknown one: its placeholder stays and its
    // section is deleted.
    unused.Utilized = false;
    TParamInfoTarget target;
    target.HasDocument = true;
    // Captures both items by reference, so they must outlive the target.
    target.ItemByName = [&](const QString& name) -> std::optional<TParamInfoItem> {
        if (name.compare(p.Name, Qt::CaseInsensitive) == 0) return p;
        if (name.compare(unused.Name, Qt::CaseInsensitive) == 0) return unused;
        return std::nullopt;
    };
    const struct
    {
        const char* Templ;
        const char* Expected;
    } cases[] = {
        {"{Param_p_1_LongLabel}", "Eingangsdruck"},
        {"{Param_p_1_longlabel}", "Eingangsdruck"},
        {"{param_p_1_LongLabel}", "{param_p_1_LongLabel}"},
        {"{Param_p_1}", "{Param_p_1}"},
        {"{Param_p_1_Unit}|{Param_p_1_Text}|{Param_p_1_Colour}", "bar|2,5|{Param_p_1_Colour}"},
        {"{Param_q_LongLabel}", "{Param_q_LongLabel}"},
        {"<!-- Param_p_1 Begin -->a<!-- Param_p_1 End --><!-- Param_q Begin -->b<!-- Param_q End -->"
         "<!-- Param_x Begin -->c<!-- Param_x End -->",
         "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fill(c.Templ, target), S(c.Expected)) << c.Templ;
}

// Files are added from the least to the most specific, and each new one must win over those
// already there. The language outranks the type: __en, with an empty type, beats _PTW. Asking for
// "de" passes over both English files and falls back to _PTW.
TEST(InfoTemplate, TemplateFilesAreSearchedInOrder)
{
    QTemporaryDir dir;
    // A failed ASSERT leaves only this lambda, not the test.
    const auto touch = [&](const char* name) {
        QFile f(QDir(dir.path()).filePath(S(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // Reduces the result to the bare file name, so an empty string means that no template was
    // found.
    const auto found = [&] { return QFileInfo(FindInfoTemplate(dir.path(), S("PTW"), S("en"))).fileName(); };
    EXPECT_EQ(found(), QString());
    touch("ParamInfos.tpl");
    EXPECT_EQ(found(), S("ParamInfos.tpl"));
    touch("ParamInfos_PTW.tpl");
    EXPECT_EQ(found(), S("ParamInfos_PTW.tpl"));
    touch("ParamInfos__en.tpl");
    EXPECT_EQ(found(), S("ParamInfos__en.tpl"));
    touch("ParamInfos_PTW_en.tpl");
    EXPECT_EQ(found(), S("ParamInfos_PTW_en.tpl"));
    EXPECT_EQ(QFileInfo(FindInfoTemplate(dir.path(), S("PTW"), S("de"))).fileName(), S("ParamInfos_PTW.tpl"));

    // Only a bare file name is put into the folder. A slash or a backslash marks the name as a
    // path, which is returned unchanged, and an empty name stays empty.
    EXPECT_EQ(InfoTemplatePath(S("My.tpl"), S("/opt/pel")), S("/opt/pel/My.tpl"));
    EXPECT_EQ(InfoTemplatePath(S("/x/My.tpl"), S("/opt/pel")), S("/x/My.tpl"));
    EXPECT_EQ(InfoTemplatePath(S("x\\My.tpl"), S("/opt/pel")), S("x\\My.tpl"));
    EXPECT_EQ(InfoTemplatePath(QString(), S("/opt/pel")), QString());
}

TEST(ParamListing, CountingHeadlinesDuplicatesAndFilter)
{
    // Entries 2 and 3 agree in caption and headline, so a caption list shows them once, under
    // index 2, while a name list shows both. Entry 4 has neither name nor caption and is listed in
    // neither form.
    const QList<TParamListEntry> entries{
        {S("p1"), S("Druck"), S("Eingang")},     {S("p2"), S("Druck"), S("Ausgang")},
        {S("t1"), S("Temperatur"), S("Eingang")}, {S("t2"), S("Temperatur"), S("Eingang")},
        {S(""), S(""), S("Eingang")},             {S("dp"), S("Differenz Druck"), S("")},
    };
    // Appends the entry index to the text, so the tests also see which entry a line leads back to.
    const auto texts = [&](const char* filter, TEParamListKind kind, bool sort, const char* sep) {
        QStringList r;
        for (const TParamListLine& l : ParamListLines(entries, S(filter), kind, sort, S(sep)))
            r << l.Text + u'#' + QString::number(l.Entry);
        return r;
    };
    // The headline is added only where a caption occurs more than once; "Differenz Druck" is
    // unique and stays bare.
    EXPECT_EQ(texts("", plkCaption, false, " "),
              (QStringList{S("Druck (Eingang)#0"), S("Druck (Ausgang)#1"), S("Temperatur (Eingang)#2"),
                           S("Differenz Druck#5")}));
    // Sorting moves the lines, but their indexes still refer to the unsorted entries.
    EXPECT_EQ(texts("", plkCaption, true, " "),
              (QStringList{S("Differenz Druck#5"), S("Druck (Ausgang)#1"), S("Druck (Eingang)#0"),
                           S("Temperatur (Eingang)#2")}));
    EXPECT_EQ(texts("", plkName, false, " "),
              (QStringList{S("p1#0"), S("p2#1"), S("t1#2"), S("t2#3"), S("dp#5")}));
    EXPECT_EQ(texts("", plkCaptionName, false, " ").first(), S("Druck [p1]#0"));
    // The filter is split at the separator and all pieces must occur, in any order and case. A
    // doubled or leading separator makes an empty piece, and then nothing matches.
    EXPECT_EQ(texts("druck DIFF", plkCaption, false, " "), QStringList{S("Differenz Druck#5")});
    EXPECT_EQ(texts("druck  diff", plkCaption, false, " "), QStringList());
    EXPECT_EQ(texts(" druck", plkCaption, false, " "), QStringList());
    EXPECT_EQ(texts("T2", plkName, false, " "), QStringList{S("t2#3")});
    // An empty separator keeps the filter whole. Split at the space, "ck di" would have found
    // "Differenz Druck".
    EXPECT_EQ(texts("ck di", plkCaption, false, ""), QStringList());
    EXPECT_EQ(texts("ck", plkCaption, false, ""),
              (QStringList{S("Druck (Eingang)#0"), S("Druck (Ausgang)#1"), S("Differenz Druck#5")}));
}

} // namespace

namespace {

// Fills every field a template may ask for, so a placeholder that remains points to a name the
// filling does not know.
TEST(InfoTemplate, TheShippedTemplateLeavesNoPlaceholderForAParameterInAWindow)
{
    QFile file(QStringLiteral(PEL_SOURCE_DATA_DIR "/InfoTemplates/ParamInfos.tpl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString templ = QString::fromUtf8(file.readAll());
    TParamInfoItem p;
    p.Name = QStringLiteral("p1");
    p.Caption = QStringLiteral("Eingangsdruck");
    p.ShortCaption = QStringLiteral("<Delta>p");
    p.IsParameter = true;
    p.UnitName = QStringLiteral("bar");
    p.Text = p.DisplayText = QStringLiteral("2.5");
    p.CalcMessage = QStringLiteral("zu hoch");
    p.Note = QStringLiteral("n");
    p.Comment = QStringLiteral("c");
    TParamInfoTarget target;
    target.Item = p;
    target.HasDocument = true;
    target.ItemByName = [&](const QString& name) -> std::optional<TParamInfoItem> {
        if (name.compare(p.Name, Qt::CaseInsensitive) == 0) return p;
        return std::nullopt;
    };
    target.InWindow = true;
    target.FileName = QStringLiteral("/tmp/Ventil.PTW");
    const QString page = FillInfoTemplate(templ, target, QDate(2026, 3, 9));
    // Matches braces around letters, digits and underscores only, so style rules with spaces or
    // colons inside their braces do not count.
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("\\{[A-Za-z0-9_]+\\}")))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("/tmp/Ventil.PTW")));
    // The short caption is converted as well: <Delta> arrives as a Symbol span behind the joined
    // caption.
    EXPECT_TRUE(page.contains(QStringLiteral("Eingangsdruck - <span class=\"Symbol\">D</span>p")));
    EXPECT_FALSE(page.contains(QStringLiteral("ControlInfos")));
}

} // namespace
