// The meta commands of the template language.
#include "output/export/ExportTemplate.h"

#include "controls/NumFormat.h"
#include "foundation/decl/MxClasses.h"
#include "foundation/numbers/FloatDecimal.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/stream/LumBinaryTag.h"
#include "foundation/stream/UMxFile.h"
#include "foundation/text/MxFormat.h"
#include "foundation/text/StrFunc.h"
#include "foundation/text/StrFuncParts.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/units/CalcUnit.h"
#include "foundation/units/uCalcUnitTable.h"
#include "output/export/ExportFormat.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// Trims blanks and control characters alike (code 32 and below) at both ends, so tabs and line
// breaks around a command or argument go too.
QString TrimControls(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b].unicode() <= 32) ++b;
    while (e > b && text[e - 1].unicode() <= 32) --e;
    return text.mid(b, e - b);
}

// Repeated markers at either end are stripped as well. An empty marker must be skipped: every text
// starts and ends with the empty string, so the loop would never finish.
QString StripMarkers(const QString& command, const QString& beginMeta, const QString& endMeta)
{
    QString text = command;
    if (!beginMeta.isEmpty())
        while (text.startsWith(beginMeta)) text.remove(0, beginMeta.size());
    if (!endMeta.isEmpty())
        while (text.endsWith(endMeta)) text.chop(endMeta.size());
    return text;
}

// Everything between the first "(" and the last ")".
QString ArgumentText(const QString& text)
{
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.lastIndexOf(u')');
    // Without "(" the whole text counts as the argument, so a bare "End" yields "End". Without a
    // ")" after the "(" the argument runs to the end of the text.
    const qsizetype from = open < 0 ? 0 : open + 1;
    const qsizetype to = close < from ? text.size() : close;
    return text.mid(from, to - from);
}

// Numeric parameter classes: TCalcParameter and its descendants. Item classes
// are not in the class registry, so those the program has are named here.
bool IsNumericParameterClass(const QString& name)
{
    static const QStringList known = {QStringLiteral("TCalcParameter"),
                                      QStringLiteral("TCustomInParameter"),
                                      QStringLiteral("TCustomOutParameter"),
                                      QStringLiteral("TInOutParameter"),
                                      QStringLiteral("TInputParameter"),
                                      QStringLiteral("TModifyParameter"),
                                      QStringLiteral("TOutputParameter"),
                                      QStringLiteral("TOverruleParameter"),
                                      QStringLiteral("tPitotZetaModifyParameter"),
                                      QStringLiteral("tVarQuantityParameter"),
                                      QStringLiteral("tZetaModifyParameter")};
    // The list is checked first because GetClass cannot be relied on for these names; a class
    // outside the list still counts when the registry has it as a descendant of TCalcParameter.
    if (known.contains(name, Qt::CaseInsensitive)) return true;
    const TClassInfo* cls = GetClass(name);
    const TClassInfo* base = GetClass(QStringLiteral("TCalcParameter"));
    return cls && base && cls->InheritsFrom(*base);
}

// Callers read quantity and unit with -1 as the default, so a parameter lacking either attribute
// has an empty unit.
QString UnitName(int quantity, int unit)
{
    if (quantity < 0 || unit < 0) return QString();
    return TQuantityArray().GetUnitName(static_cast<TQuantity>(quantity), unit);
}

// Nesting depth of a scope; a greater number lies further inside. CommandLoop compares these to
// refuse a wrong order.
int Level(TEExpTempLoopScope scope)
{
    switch (scope) {
    case etlsCalculations:
        return 0;
    case etlsPages:
        return 1;
    case etlsGroups:
        return 2;
    case etlsParameters:
        return 3;
    default:
        return 4;
    }
}

} // namespace

// Splits "Param(T1, Value, alRight, 8)" into the name "Param" and the trimmed arguments "T1",
// "Value", "alRight", "8". The list is filled up to at least ten entries, so the commands can
// index their arguments without checking the size; a left-out argument is simply empty.
QStringList TExportTemplate::SplitCommand(const QString& command, const QString& beginMeta,
                                          const QString& endMeta, QString& name)
{
    const QString text = StripMarkers(command, beginMeta, endMeta);
    const qsizetype open = text.indexOf(u'(');
    name = TrimControls(open < 0 ? text : text.left(open));
    QStringList args;
    Explode(ArgumentText(text), QStringLiteral(","), args, true, true);
    for (QString& a : args) a = TrimControls(a);
    while (args.size() < 10) args << QString();
    return args;
}

// Stops at zero, so a surplus call cannot make the counter negative and cancel a later BeginErase.
void TExportTemplate::EndErase()
{
    if (FEraseCounter > 0) --FEraseCounter;
}

// FStack holds bare pointers into the loop and condition stacks, which own the objects, so all
// three have to be emptied together.
void TExportTemplate::ClearParseState()
{
    FStack.clear();
    FLoopStack.clear();
    FConditionStack.clear();
    FEraseCounter = 0;
    FBookmarks.clear();
}

// Searches from the innermost loop outwards, so an inner loop hides an outer one of the same name.
// Case does not matter.
TExpTempLoop* TExportTemplate::FindLoop(const QString& name) const
{
    for (auto it = FLoopStack.rbegin(); it != FLoopStack.rend(); ++it)
        if ((*it)->Name().compare(name, Qt::CaseInsensitive) == 0) return it->get();
    return nullptr;
}

// Without an open loop the position stays untouched. An open loop without elements reports -1.
bool TExportTemplate::InnermostLoopPosition(int& position)
{
    if (FLoopStack.empty()) return false;
    position = FLoopStack.back()->CurrentPos();
    return true;
}

// Runs one command and gives its text or typed value. Loop, If, Else and End change the stacks and
// give empty text. They are handled before the erase check because blocks inside an erased stretch
// must still be opened and closed; otherwise an inner End would close the outer block.
QVariant TExportTemplate::Parse(const QString& command, bool asString)
{
    // Cleared for each command, so the shown text of an earlier value is not taken for this one.
    FValueShownText.clear();
    QString name;
    const QStringList args = SplitCommand(command, FBeginMeta, FEndMeta, name);
    const QString n = name.toLower();
    if (n == QLatin1String("loop")) {
        CommandLoop(args);
        return QString();
    }
    if (n == QLatin1String("if")) {
        // If gets the raw command instead of the split arguments, so commas inside the condition
        // survive.
        CommandIf(command);
        return QString();
    }
    if (n == QLatin1String("else")) {
        CommandElse();
        return QString();
    }
    if (n == QLatin1String("end")) {
        CommandEnd();
        return QString();
    }
    if (GetErasing()) return QString();
    if (n == QLatin1String("param")) return CommandParam(args, asString);
    if (n == QLatin1String("addparam")) return CommandAddParam(args);
    if (n == QLatin1String("infos")) return CommandInfos(args);
    if (n == QLatin1String("fullfilename") || n == QLatin1String("filename") ||
        n == QLatin1String("filepath")) {
        TMxFile* doc = GetCurrentCalculation();
        const QString file = doc ? doc->FileName() : QString();
        if (n == QLatin1String("fullfilename")) return file;
        if (n == QLatin1String("filename")) return QFileInfo(file).fileName();
        // The path ends in a slash, "/a/b.x" giving "/a/"; a document without a file name gives
        // empty text.
        return file.isEmpty() ? QString() : QFileInfo(file).path() + u'/';
    }
    return QString();
}

QString TExportTemplate::PlainValueText(Extended value) const
{
    return LocaleFloat(value);
}

// "ddddd" is the locale's short date, so the time of day is left out.
QString TExportTemplate::PlainDateText(TDateTime value) const
{
    return FormatExportDate(value, QStringLiteral("ddddd"));
}

// Hands back the current document through doc as well. A tag that is not null implies a document
// that is not null, which the callers rely on when they read attributes.
TLumBinaryTag* TExportTemplate::NamedTag(const QString& name, bool additional, TMxFile*& doc)
{
    doc = GetCurrentCalculation();
    if (!doc) return nullptr;
    // A loop's name stands for its current element.
    const TExpTempLoop* loop = FindLoop(name);
    const QString n = loop ? loop->CurrentStr() : name;
    TLumBinaryTag* tag = additional ? doc->AddParameterTag(n) : doc->ParameterTag(n);
    if (!tag && !additional && !FLoopStack.empty() && FLoopStack.back()->Name() == name)
        tag = doc->ParameterTag(FLoopStack.back()->CurrentStr());
    return tag;
}

// Arguments are name or loop name, property, alignment, width and format. Most properties end in
// the padding at the bottom; the unit and an unformatted number return early and ignore alignment
// and width.
QVariant TExportTemplate::CommandParam(const QStringList& args, bool asString)
{
    TMxFile* doc = nullptr;
    TLumBinaryTag* tag = NamedTag(args[0], false, doc);
    if (!tag) return QString();
    const int quantity = static_cast<int>(doc->AttributeAsInteger(tag, QStringLiteral("CalcQuantity"), -1));
    const int unit = static_cast<int>(doc->AttributeAsInteger(tag, QStringLiteral("CalcUnitNo"), -1));
    const QString property = args[1].toLower();
    const QString& align = args[2];
    const int width = MyStrToInt(args[3], 0);
    const QString& format = args[4];
    auto attr = [&](const char* a) { return doc->AttributeAsString(tag, QLatin1String(a), QString()); };

    QString text;
    // A value takes the typed branch only for a numeric class that is in use, where a missing
    // "Utilized" counts as true. Other values fall through to the display text, where a missing
    // "Utilized" counts as false and gives empty text.
    if (property == QLatin1String("longlabel"))
        text = attr("Caption");
    else if (property == QLatin1String("shortlabel"))
        text = attr("ShortCaption");
    else if (property == QLatin1String("name"))
        text = attr("Name");
    else if (property == QLatin1String("unit"))
        return UnitName(quantity, unit);
    else if (property == QLatin1String("value") &&
             IsNumericParameterClass(
                 doc->AttributeAsString(tag, QStringLiteral("ClassName"), QStringLiteral("TCalcItem"))) &&
             doc->AttributeAsBoolean(tag, QStringLiteral("Utilized"), true)) {
        if (quantity == qDateTime) {
            const TDateTime d = doc->AttributeAsDateTime(tag, QStringLiteral("Value"), 0);
            text = format.isEmpty() ? PlainDateText(d) : FormatExportDate(d, format);
        } else {
            const Extended stored = doc->AttributeAsFloat(tag, QStringLiteral("Value"), NA);
            if (quantity == qInteger) {
                // The limit keeps the conversion to qlonglong in range, whose maximum is about
                // 9.22e18. Written as a negated "less than", the test also turns away NaN.
                if (IsNA(stored) || !(std::fabs(stored) < 9e18L)) return QString();
                // Rounds to the nearest whole number; under the default rounding mode halves go to
                // the even one, so 2.5 gives 2 and 3.5 gives 4.
                const Extended i = std::nearbyint(stored);
                text = format.isEmpty() ? QString::number(static_cast<qlonglong>(i))
                                        : FormatFloatPicture(i, format);
            } else {
                // The stored number is converted to the parameter's unit. Without a quantity or
                // unit there is nothing to convert by, and it is used as stored.
                const Extended v = quantity < 0 || unit < 0
                                       ? stored
                                       : GetUnitValue(unit, static_cast<TQuantity>(quantity), stored);
                if (IsNA(v)) return QString();
                if (format.isEmpty()) {
                    // The number leaves here as a double unless text is wanted, so its display
                    // text is kept beside it for a caller that needs the shown form.
                    FValueShownText = attr("DisplayText");
                    return asString ? QVariant(PlainValueText(v)) : QVariant(static_cast<double>(v));
                }
                text = FormatFloatPicture(v, format);
            }
        }
    } else if (property == QLatin1String("value") || property == QLatin1String("displaytext")) {
        text =
            doc->AttributeAsBoolean(tag, QStringLiteral("Utilized"), false) ? attr("DisplayText") : QString();
    } else {
        // Any other property is taken as an attribute name, spelled as in the template and not in
        // lower case.
        text = doc->AttributeAsString(tag, args[1], QString());
    }
    return PadExportText(text, align, width);
}

QString TExportTemplate::CommandAddParam(const QStringList& args)
{
    TMxFile* doc = nullptr;
    TLumBinaryTag* tag = NamedTag(args[0], true, doc);
    if (!tag) return QString();
    const QString property = args[1].toLower();
    QString attribute = args[1];
    if (property == QLatin1String("unit"))
        return UnitName(static_cast<int>(doc->AttributeAsInteger(tag, QStringLiteral("CalcQuantity"), -1)),
                        static_cast<int>(doc->AttributeAsInteger(tag, QStringLiteral("CalcUnitNo"), -1)));
    if (property == QLatin1String("longlabel"))
        attribute = QStringLiteral("Caption");
    else if (property == QLatin1String("shortlabel"))
        attribute = QStringLiteral("ShortCaption");
    return PadExportText(doc->AttributeAsString(tag, attribute, QString()), args[2], MyStrToInt(args[3], 0));
}

// Reads an attribute of the element a loop currently stands on; the first argument names the loop.
// An unknown loop or one without a current element gives empty text.
QString TExportTemplate::CommandInfos(const QStringList& args)
{
    TExpTempLoop* loop = FindLoop(args[0]);
    if (!loop || loop->CurrentPos() < 0) return QString();
    // Elements of a calculation loop carry no tag, so there is no attribute to read.
    if (loop->Scope() == etlsCalculations)
        throw EMxExport(MxFormat(Translate("Infos liest keine Berechnungsschleife: %s"), {loop->Name()}));
    TLumBinaryTag* tag = loop->CurrentObj();
    if (!tag) return QString();
    TMxFile* doc = GetCurrentCalculation();
    const QString text =
        doc ? doc->AttributeAsString(tag, args[1], QString()) : tag->AttributeAsString(args[1], QString());
    return args[1] == QLatin1String("Caption") ? Translate(text) : text;
}

// In selection mode the list already holds the name and Calculation is not called. The index must
// be valid there, as at() throws otherwise.
QString TExportTemplate::CalculationFileName(int index) const
{
    if (FCalculationMode == etcmSelection) return FCalculations.at(static_cast<std::size_t>(index)).FileName;
    TMxFile* doc = const_cast<TExportTemplate*>(this)->Calculation(index);
    return doc ? doc->FileName() : QString();
}

void TExportTemplate::CommandLoop(const QStringList& args)
{
    // The rows follow the order of TEExpTempLoopScope, because the row index is cast to the enum.
    // A new scope needs its row at the same place. An unknown word leaves the scope at parameters.
    static const QStringList scopes[] = {
        {QStringLiteral("calculations"), QStringLiteral("calculation"), QStringLiteral("calc")},
        {QStringLiteral("pages"), QStringLiteral("page")},
        {QStringLiteral("groups"), QStringLiteral("group")},
        {QStringLiteral("parameters"), QStringLiteral("param")},
        {QStringLiteral("addparameters"), QStringLiteral("addparam")}};
    TEExpTempLoopScope scope = etlsParameters;
    for (int s = 0; s < 5; ++s)
        if (scopes[s].contains(args[1].toLower())) scope = static_cast<TEExpTempLoopScope>(s);
    auto loop = std::make_unique<TExpTempLoop>(args[0], scope);
    // Same order as TEExpTempLoopDetail, for the same reason. Reading stops at the first empty
    // argument, so details after a gap are ignored.
    static const char* const details[] = {"WantEmpty", "WantInvisible", "AlphaNumOrder", "InvAlphaNumOrder"};
    for (int i = 2; i < args.size() && !args[i].isEmpty(); ++i)
        for (int d = 0; d < 4; ++d)
            if (args[i].compare(QLatin1String(details[d]), Qt::CaseInsensitive) == 0)
                loop->AddDetail(static_cast<TEExpTempLoopDetail>(d));

    // Only the innermost open loop is checked, and it becomes the parent. Groups (2) inside pages
    // (1) is accepted; pages (1) inside groups (2) throws, before anything is pushed. Calculation
    // and additional-parameter loops skip the check and get no parent.
    if (scope == etlsPages || scope == etlsGroups || scope == etlsParameters) {
        for (auto it = FLoopStack.rbegin(); it != FLoopStack.rend(); ++it) {
            if (Level((*it)->Scope()) >= Level(scope))
                throw EMxExportParseLoop(Translate("Fehlerhafte Schachtelung!"));
            loop->SetParent(it->get());
            break;
        }
    }
    // Inside an erased stretch nothing is collected. The loop then counts as empty and begins an
    // erasure of its own, which its End takes back, so the counter stays balanced.
    if (!GetErasing()) BuildElements(*loop);
    // Compares as text, so "P10" comes before "P2"; elements with equal names keep the document's
    // order.
    if (loop->Elements().size() > 1 && loop->HasDetail(etldAlphaNumOrder))
        std::stable_sort(loop->Elements().begin(), loop->Elements().end(),
                         [](const TExpTempElement& a, const TExpTempElement& b) {
                             return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
                         });
    // End jumps back to this bookmark for each further element.
    loop->SetBookmark(CreateBookmark());
    if (loop->Empty()) BeginErase();
    loop->Next();
    // The bare pointer stays valid after the move below, since moving a unique_ptr leaves the loop
    // itself where it is.
    FStack.push_back({loop->Name(), loop.get(), nullptr});
    FLoopStack.push_back(std::move(loop));
}

// Collects what the loop will run over. Calculations come by index and additional parameters from
// their own list; pages, groups and parameters come from the document's structure, narrowed to the
// parent's current element and filtered by the loop's details.
void TExportTemplate::BuildElements(TExpTempLoop& loop)
{
    auto& out = loop.Elements();
    if (loop.Scope() == etlsCalculations) {
        for (int i = 0; i < CalculationCount(); ++i) out.push_back({CalculationFileName(i), nullptr});
        return;
    }
    TMxFile* doc = GetCurrentCalculation();
    if (!doc) return;
    if (loop.Scope() == etlsAddParameters) {
        TLumBinaryTag* items = doc->CalculationTag()->TagByPath(QStringLiteral("AdditionalDatas.Items"));
        for (int i = 0; items && i < items->Count(); ++i)
            out.push_back({items->Tags(i)->TagName(), items->Tags(i)});
        return;
    }
    const bool wantEmpty = loop.HasDetail(etldWantEmpty);
    const bool wantInvisible = loop.HasDetail(etldWantInvisible);
    auto visible = [&](TLumBinaryTag* t) {
        return wantInvisible || doc->AttributeAsBoolean(t, QStringLiteral("Visible"), true);
    };
    // The value tags of a group's wanted parameters.
    auto params = [&](TLumBinaryTag* group, std::vector<TExpTempElement>* into) {
        // With a null target this only tells whether the group has a wanted parameter. Visibility
        // is read from the structure's entry, use and display text from the value tag it names.
        bool any = false;
        for (int i = 0; i < group->Count(); ++i) {
            TLumBinaryTag* entry = group->Tags(i);
            TLumBinaryTag* value = doc->ParameterTag(entry->TagName());
            if (!value || !visible(entry)) continue;
            if (!wantEmpty &&
                (!doc->AttributeAsBoolean(value, QStringLiteral("Utilized"), false) ||
                 doc->AttributeAsString(value, QStringLiteral("DisplayText"), QString()).isEmpty()))
                continue;
            any = true;
            if (into) into->push_back({entry->TagName(), value});
        }
        return any;
    };
    // Without WantEmpty a group needs at least one wanted parameter, and a page at least one such
    // group, so headings with nothing below them drop out.
    auto groupWanted = [&](TLumBinaryTag* g) { return visible(g) && (wantEmpty || params(g, nullptr)); };
    auto groups = [&](TLumBinaryTag* page, std::vector<TLumBinaryTag*>& into) {
        for (int i = 0; i < page->Count(); ++i)
            if (groupWanted(page->Tags(i))) into.push_back(page->Tags(i));
        // The answer concerns the whole list, not just this page's share; pageWanted therefore
        // passes a fresh one.
        return !into.empty();
    };
    auto pageWanted = [&](TLumBinaryTag* p) {
        std::vector<TLumBinaryTag*> g;
        return visible(p) && (wantEmpty || groups(p, g));
    };
    TLumBinaryTag* structure = doc->StructureTag();
    std::vector<TLumBinaryTag*> pages;
    TExpTempLoop* parent = loop.Parent();
    // Inside a page loop only the page it stands on counts; otherwise all wanted pages of the
    // document do.
    if (parent && parent->Scope() == etlsPages) {
        if (TLumBinaryTag* p = structure->FindFirstTag(parent->CurrentStr())) pages.push_back(p);
    } else {
        for (int i = 0; i < structure->Count(); ++i)
            if (pageWanted(structure->Tags(i))) pages.push_back(structure->Tags(i));
    }
    if (loop.Scope() == etlsPages) {
        for (TLumBinaryTag* p : pages) out.push_back({p->TagName(), p});
        return;
    }
    std::vector<TLumBinaryTag*> chosen;
    // A parameter loop inside a group loop takes just that group. Directly inside a page or
    // calculation loop it runs through the wanted groups of the pages found above.
    if (parent && parent->Scope() == etlsGroups) {
        if (parent->CurrentObj()) chosen.push_back(parent->CurrentObj());
    } else {
        for (TLumBinaryTag* p : pages) groups(p, chosen);
    }
    for (TLumBinaryTag* g : chosen) {
        if (loop.Scope() == etlsGroups)
            out.push_back({g->TagName(), g});
        else
            params(g, &out);
    }
}

void TExportTemplate::CommandIf(const QString& command)
{
    const bool value = ParseCondition(ArgumentText(StripMarkers(command, FBeginMeta, FEndMeta)));
    auto condition = std::make_unique<TExpTempCondition>(value);
    FStack.push_back({QString(), nullptr, condition.get()});
    FConditionStack.push_back(std::move(condition));
    if (!value) BeginErase();
}

// Flips the innermost condition and moves the erase counter to match. After a false If the counter
// goes back down; after a true one it goes up, and the now false condition makes End take it down
// again.
void TExportTemplate::CommandElse()
{
    if (FConditionStack.empty()) throw EMxExportParse(Translate("\"Else\" ohne offene Bedingung."));
    TExpTempCondition& c = *FConditionStack.back();
    c.Invert();
    if (c.BoolVal())
        EndErase();
    else
        BeginErase();
}

void TExportTemplate::CommandEnd()
{
    if (FStack.empty()) throw EMxExportParse(Translate("\"End\" ohne offene Schleife oder Bedingung."));
    // A copy, because pop_back destroys the entry while its pointers are still needed.
    const TStackEntry top = FStack.back();
    if (top.Condition) {
        if (!top.Condition->BoolVal()) EndErase();
        FStack.pop_back();
        std::erase_if(FConditionStack, [&](const auto& c) { return c.get() == top.Condition; });
        return;
    }
    TExpTempLoop* loop = top.Loop;
    // Takes back the erasure CommandLoop began for an empty loop. Such a loop counts as being on
    // its last element, so it is removed below.
    if (loop->Empty()) EndErase();
    // The loop stays on both stacks while elements remain. With three elements the first two Ends
    // advance and jump back, and the third removes the loop.
    if (!loop->IsLast()) {
        loop->Next();
        GotoBookmark(loop->Bookmark());
        // The current calculation moves in step with the loop's position, so commands in the next
        // round read the next document.
        if (loop->Scope() == etlsCalculations) SetCurrentCalculationIndex(FCurrentCalculationIndex + 1);
        return;
    }
    FStack.pop_back();
    std::erase_if(FLoopStack, [&](const auto& l) { return l.get() == loop; });
}
