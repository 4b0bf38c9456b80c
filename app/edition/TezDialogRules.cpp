/*
 * Holds the rules behind the order code, actuator code and valve selection dialogs, apart from any
 * widget. For the order code, TezOrderDialogData reads the document, lays out a pattern of fixed
 * and free positions and derives the input mask and the texts from it; TezOrderCodeFromDisplay
 * turns the edited text back into a code. The actuator code is two words, joined and split here,
 * with a choice object following their list indices. For the valve selection, operating data
 * copied from the document is tested against limits by construction, and the user's choice becomes
 * filter conditions.
 */
#include "app/edition/TezDialogRules.h"

#include "controlvalve/SCM3ControlValves.h"
#include "databases/valvedb/PressureClassField.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/tables/TableFilter.h"
#include "foundation/text/StrFunc.h"

namespace {

struct TSizeLimit
{
    int Below;
    const char* Code;
};
// The first row whose bound lies above the size wins, so the rows must stay in ascending order.
// Bounds are exclusive: 8.9 gives "02", 9 gives "03" and 50 gives "20".
constexpr TSizeLimit cSizeCodes[] = {{9, "02"},   {12, "03"},  {18, "05"}, {24, "07"}, {30, "10"},
                                     {35, "12"},  {45, "15"},  {60, "20"}, {70, "25"}, {90, "30"},
                                     {140, "40"}, {190, "60"}, {240, "80"}};

// The maker's limits by construction: maximum temperature, maximum pressure drop for steam, liquid and gas.
struct TTezLimits
{
    Extended TMax;
    Extended DpSteam, DpLiquid, DpGas;
};
// Row 0 is for construction 0, row 1 for every other one. The steam limit of 0 in row 0 puts any
// positive steam pressure drop out of range.
constexpr TTezLimits cTezLimits[] = {{120, 0, 6, 10}, {320, 20, 35, 35}};

QChar CharAt(const QString& s, qsizetype i, QChar fallback)
{
    return i < s.size() ? s.at(i) : fallback;
}

// Matches what the mask character n lets the user type, so prefilled text obeys the same rule as
// typed text.
bool TakesAtFreePosition(QChar c)
{
    return c.isLetterOrNumber();
}

} // namespace

// ---- order code

QString TezSizeCode(Extended dnv)
{
    if (!IsAvail(dnv)) return QStringLiteral("??");
    for (const TSizeLimit& l : cSizeCodes)
        if (dnv < l.Below) return QString::fromLatin1(l.Code);
    // Sizes of 240 and above have no code and get the same placeholder as a missing size.
    return QStringLiteral("??");
}

QString TezSizeText(const QString& sndDN)
{
    QString s = sndDN;
    s.remove(u'.');
    return s;
}

// Chars and Free grow together, one entry per position, because the other functions index both by
// the same position. With size code "20" and series "VB123" the pattern starts "20", one free
// place, "VB123-", six free places, "/", four free places, "-"; the size text follows at index 21.
TTezOrderPattern TezOrderPattern(const QString& sizeCode, const QString& seriesPrefix,
                                 const QString& sizeText)
{
    TTezOrderPattern p;
    const auto fixed = [&p](QChar c) {
        p.Chars += c;
        p.Free.push_back(false);
    };
    const auto free = [&p](qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) {
            p.Chars += u' ';
            p.Free.push_back(true);
        }
    };
    const QString prefix = seriesPrefix.left(5);
    fixed(CharAt(sizeCode, 0, u'?'));
    fixed(CharAt(sizeCode, 1, u'?'));
    free(1);
    qsizetype next = 0;
    // A five-character prefix takes the optional place with its first character. A shorter one
    // leaves that place free and fills the next four, padded with question marks: "R12" gives a
    // free place and "R12?".
    if (prefix.size() < 5)
        free(1);
    else
        fixed(prefix.at(next++));
    for (int i = 0; i < 4; ++i) fixed(next < prefix.size() ? prefix.at(next++) : QChar(u'?'));
    fixed(u'-');
    free(6);
    fixed(u'/');
    free(4);
    fixed(u'-');
    for (QChar c : sizeText) fixed(c);
    // Pads the size text to the block width; a text that is already as long or longer gets no free
    // places.
    free(std::max<qsizetype>(0, cTezSizeBlock - sizeText.size()));
    return p;
}

QString TezOrderInputMask(const TTezOrderPattern& pattern)
{
    // The leading > makes Qt turn typed letters into upper case, and n takes a letter or digit but
    // does not require one.
    QString mask = QStringLiteral(">");
    for (qsizetype i = 0; i < pattern.Length(); ++i) {
        if (pattern.Free[std::size_t(i)]) {
            mask += u'n';
        } else {
            // The backslash makes the next character a literal; without it a fixed "9" or "N"
            // would be read as a mask character.
            mask += u'\\';
            mask += pattern.Chars.at(i);
        }
    }
    mask += u';';
    mask += cTezMaskBlank;
    return mask;
}

// Fixed positions come from the pattern and free ones from the current code at the same index, so
// earlier entries survive a change of valve. A code that is too short supplies spaces.
QString TezOrderInitialText(const TTezOrderPattern& pattern, const QString& sizeText,
                            const QString& currentCode)
{
    QString text;
    for (qsizetype i = 0; i < cTezPatternHead && i < pattern.Length(); ++i)
        text += pattern.Free[std::size_t(i)] ? CharAt(currentCode, i, u' ') : pattern.Chars.at(i);
    text += sizeText;
    if (currentCode.size() > text.size()) text += currentCode.mid(text.size());
    return text;
}

QString TezOrderEditText(const TTezOrderPattern& pattern, const QString& initialText)
{
    // Text beyond the pattern has no mask position and is cut off. At free positions, anything
    // other than a letter or digit, such as a space, becomes the mask's blank.
    QString text = initialText.left(pattern.Length());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (pattern.Free[std::size_t(i)] && !TakesAtFreePosition(text.at(i))) text[i] = cTezMaskBlank;
    return text;
}

// Reverses TezOrderEditText. Blanks become spaces only at free positions, and only trailing spaces
// are dropped: inner ones must stay, since the code is read back by position.
QString TezOrderCodeFromDisplay(const TTezOrderPattern& pattern, const QString& displayText)
{
    QString code = displayText;
    for (qsizetype i = 0; i < code.size() && i < pattern.Length(); ++i)
        if (pattern.Free[std::size_t(i)] && code.at(i) == cTezMaskBlank) code[i] = u' ';
    while (!code.isEmpty() && code.back() == u' ') code.chop(1);
    return code;
}

TTezOrderDialogData TezOrderDialogData(const TCustomSCM3ControlValves& document)
{
    const TCustomMCM3ControlValves& m = *document.GetMCMControlValves();
    const QString sizeText = TezSizeText(m.SndDN->GetText());
    // Looked up by name because the parameter is the general document type; if the item does not
    // exist, the dialog starts from an empty code.
    const QString current = m.CalcItemByName(QStringLiteral("TezValveCode"))
                                ? m.CalcItemByName(QStringLiteral("TezValveCode"))->GetText()
                                : QString();
    TTezOrderDialogData d;
    d.Pattern = TezOrderPattern(TezSizeCode(m.DNV->GetValue()), m.VSeries->GetText().left(5), sizeText);
    d.InputMask = TezOrderInputMask(d.Pattern);
    d.InitialText = TezOrderInitialText(d.Pattern, sizeText, current);
    d.EditText = TezOrderEditText(d.Pattern, d.InitialText);
    return d;
}

// ---- actuator code

const QStringList& TezActuatorTypes()
{
    static const QStringList types{QStringLiteral("C20"), QStringLiteral("C25"), QStringLiteral("C30"),
                                   QStringLiteral("C35"), QStringLiteral("C45"), QStringLiteral("C60"),
                                   QStringLiteral("C75")};
    return types;
}

const QStringList& TezActuatorConfigurations()
{
    static const QStringList configurations{QStringLiteral("D/A"),  QStringLiteral("2A"),
                                            QStringLiteral("2A2B"), QStringLiteral("2B"),
                                            QStringLiteral("2C"),   QStringLiteral("3")};
    return configurations;
}

QString TezJoinActuatorCode(const QString& type, const QString& configuration)
{
    return type + u' ' + configuration;
}

// Always returns two entries, which SetCode relies on. Repeated spaces count as one, a missing
// word becomes an empty string and words after the second are dropped: "C20" gives "C20" and "".
QStringList TezSplitActuatorCode(const QString& code)
{
    const QStringList parts = code.split(u' ', Qt::SkipEmptyParts);
    return {parts.value(0), parts.value(1)};
}

void TTezActuatorChoice::SetActuatorType(const QString& text)
{
    // Only a changed text is looked up. An unknown text is remembered but keeps the index: after
    // "C30" has set 2, "X" leaves it at 2.
    if (text == FLastType) return;
    FLastType = text;
    if (const int i = int(TezActuatorTypes().indexOf(text)); i >= 0) FTypeIndex = i;
}

void TTezActuatorChoice::SetConfiguration(const QString& text)
{
    if (text == FLastConfiguration) return;
    FLastConfiguration = text;
    if (const int i = int(TezActuatorConfigurations().indexOf(text)); i >= 0) FConfigurationIndex = i;
}

void TTezActuatorChoice::SetCode(const QString& code)
{
    const QStringList parts = TezSplitActuatorCode(code);
    SetActuatorType(parts.at(0));
    SetConfiguration(parts.at(1));
}

// ---- valve selection

TTezOperatingData TezOperatingData(const TCustomSCM3ControlValves& document)
{
    const TCustomMCM3ControlValves& m = *document.GetMCMControlValves();
    TTezOperatingData d;
    // Index 0 is the first operating point, 1 and 2 the second and third; the same index selects
    // the matching Use flag.
    const TCalcParameter* t[3] = {m.T1, m.T1Ap2, m.T1Ap3};
    const TCalcParameter* p1[3] = {m.P1, m.P1Ap2, m.P1Ap3};
    const TCalcParameter* p2[3] = {m.p2, m.p2Ap2, m.p2Ap3};
    for (int k = 0; k < 3; ++k) {
        d.T1[k] = t[k]->GetValue();
        d.P1[k] = p1[k]->GetValue();
        d.P2[k] = p2[k]->GetValue();
    }
    d.Use[1] = m.Use2ndOp->GetChecked();
    d.Use[2] = m.Use3rdOp->GetChecked();
    d.Phase = m.Phase->GetSwitchStatus();
    d.SubstanceType = m.SubstanceType->GetSwitchStatus();
    return d;
}

// The highest temperature and the highest pressure drop are found separately and may come from
// different points. Values equal to a limit are still in range, and with no usable values the
// result is false. For gas at construction 0, 12 before and 1 after the valve give a drop of 11,
// above the limit of 10.
bool TezOutOfRange(const TTezOperatingData& data, int construction)
{
    const TTezLimits& limits = cTezLimits[construction == 0 ? 0 : 1];
    // A point whose value is missing adds nothing; the others compete.
    Extended tMax = NA;
    Extended dpMax = NA;
    for (int k = 0; k < 3; ++k) {
        if (!data.Use[k]) continue;
        if (IsAvail(data.T1[k]) && (!IsAvail(tMax) || data.T1[k] > tMax)) tMax = data.T1[k];
        // A drop needs both pressures, but a point lacking one still counts with its temperature.
        if (AreAvail(data.P1[k], data.P2[k])) {
            const Extended dp = data.P1[k] - data.P2[k];
            if (!IsAvail(dpMax) || dp > dpMax) dpMax = dp;
        }
    }
    // Phase 0 selects the liquid limit whatever the substance type; the type only separates steam
    // from gas in the other phases.
    const Extended dpLimit = data.Phase == 0           ? limits.DpLiquid
                             : data.SubstanceType == 0 ? limits.DpSteam
                                                       : limits.DpGas;
    return (IsAvail(tMax) && tMax > limits.TMax) || (IsAvail(dpMax) && dpMax > dpLimit);
}

const QStringList& TezPressureClassTexts()
{
    static const QStringList texts{QStringLiteral("class 150"), QStringLiteral("class 300"),
                                   QStringLiteral("class 600"), QStringLiteral("class 900")};
    return texts;
}

void TezModifyBaseFilter(QString& filter1, QString& filter2, const TTezValveFilter& choice,
                         tPressureClassField& pressureClass)
{
    // Every condition goes into both filters, so the two queries stay restricted alike.
    const auto add = [&](const QString& condition) {
        AddToFilter(filter1, condition, true);
        AddToFilter(filter2, condition, true);
    };
    const QString field = QStringLiteral("SND_DN");
    // The parentheses keep the condition whole when "not" is put in front of it.
    const auto like = [&](const char* pattern) {
        return QStringLiteral("(") +
               FilterCondition(field, TFilterOp::Like, TFieldValue(QString::fromLatin1(pattern))) +
               QStringLiteral(")");
    };
    if (choice.OutOfRangeBall)
        add(QStringLiteral("not ") + like("VB%") + QStringLiteral(" and not ") + like("SB%"));
    if (choice.TypeFiltered) {
        static const char* const cTypes[] = {"R%", "V%", "S%"};
        // An index outside 0 to 2 adds no condition and never reaches the array.
        if (choice.TypeIndex >= 0 && choice.TypeIndex < 3) add(like(cTypes[choice.TypeIndex]));
    }
    if (choice.PNFiltered) {
        // The pressure class has to be set before its filter is asked for; the caller's object
        // keeps the new value afterwards.
        pressureClass.SetPN(choice.PNText);
        add(pressureClass.PNFilter());
    }
}

QString TezSeriesFilter(bool outOfRangeSeat)
{
    // An empty string stands for no restriction on the series.
    return outOfRangeSeat ? FilterCondition(QStringLiteral("ValveTypeId"), TFilterOp::Equal, TFieldValue(-1))
                          : QString();
}
