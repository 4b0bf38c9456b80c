#pragma once

// The rules of the edition's three value dialogs, apart from their forms: the order code ("How to order"),
// the actuator code and the narrowing of the valve selection by the maker's limits.

#include "foundation/decl/misctype.h"
#include "foundation/numbers/MathUtil.h"

#include <QString>
#include <QStringList>
#include <vector>

class TCustomSCM3ControlValves;
class tPressureClassField;

// ---- order code

// The two-character size code of a nominal valve size in mm: the code of the first limit the size is below;
// "??" from 240 mm on and for a size that is not available.
QString TezSizeCode(Extended dnv);

// The order code's pattern: 21 positions (size code, series prefix, free groups and separators), then the
// block of the valve's size code text and its free positions. Free positions hold a blank in Chars.
struct TTezOrderPattern
{
    QString Chars;
    std::vector<bool> Free;
    qsizetype Length() const { return Chars.size(); }
};
constexpr qsizetype cTezPatternHead = 21;
constexpr qsizetype cTezSizeBlock = 10;
constexpr QChar cTezMaskBlank = u'.';

// sizeText is the valve's size code text with its full stops already removed; seriesPrefix at most the first
// five characters of the series name.
TTezOrderPattern TezOrderPattern(const QString& sizeCode, const QString& seriesPrefix,
                                 const QString& sizeText);
// The size code text as the pattern takes it: every full stop removed.
QString TezSizeText(const QString& sndDN);
// The Qt input mask of a pattern: upper case, each fixed character escaped, each free position an optional
// letter or digit, "." shown at an empty free position.
QString TezOrderInputMask(const TTezOrderPattern& pattern);
// The text the code starts from: the pattern's fixed characters, the current code's characters at the free
// positions of the head (a blank where the code is shorter), the size code text, then the code's tail beyond.
QString TezOrderInitialText(const TTezOrderPattern& pattern, const QString& sizeText,
                            const QString& currentCode);
// The same text for a masked edit: an empty free position (or one whose character a free position does not
// take) holds the mask's blank, which the edit leaves in place; any other blank would shift the rest.
QString TezOrderEditText(const TTezOrderPattern& pattern, const QString& initialText);
// The code back from the edit's display text (not its text(), which drops unfilled positions and moves the
// later characters): the blank character at a free position is a blank again, trailing blanks go.
QString TezOrderCodeFromDisplay(const TTezOrderPattern& pattern, const QString& displayText);

// The document's pattern and starting text from DNV, TezValveCode, SndDN and VSeries.
struct TTezOrderDialogData
{
    TTezOrderPattern Pattern;
    QString InputMask;
    QString InitialText;
    QString EditText;
};
TTezOrderDialogData TezOrderDialogData(const TCustomSCM3ControlValves& document);

// ---- actuator code

const QStringList& TezActuatorTypes();
// type, a blank, configuration.
QString TezJoinActuatorCode(const QString& type, const QString& configuration);
const QStringList& TezActuatorConfigurations();

// The actuator dialog's choice: a text set is kept as the last one; the lists show it only when it is one of
// their entries and otherwise keep what they show ("C20" and "2A2B" at first).
class TTezActuatorChoice
{
public:
    void SetActuatorType(const QString& text);
    void SetConfiguration(const QString& text);
    QString ShownActuatorType() const { return TezActuatorTypes().value(FTypeIndex); }
    QString ShownConfiguration() const { return TezActuatorConfigurations().value(FConfigurationIndex); }
    int TypeIndex() const { return FTypeIndex; }
    int ConfigurationIndex() const { return FConfigurationIndex; }
    const QString& LastActuatorType() const { return FLastType; }
    const QString& LastConfiguration() const { return FLastConfiguration; }
    // The first blank-separated part to the type, the second to the configuration.
    void SetCode(const QString& code);
    // What applying writes: the shown type, a blank, the shown configuration.
    QString Code() const { return TezJoinActuatorCode(ShownActuatorType(), ShownConfiguration()); }

private:
    QString FLastType;
    QString FLastConfiguration;
    int FTypeIndex = 0;
    int FConfigurationIndex = 2;
};
// The first and second blank-separated parts of an actuator code (empty where there is none).
QStringList TezSplitActuatorCode(const QString& code);

// ---- valve selection

// The operating data the maker's limits are checked against: points 1 to 3 (bar absolute, degrees Celsius),
// whether points 2 and 3 are used, the phase index and the substance type index.
struct TTezOperatingData
{
    Extended T1[3] = {NA, NA, NA};
    Extended P1[3] = {NA, NA, NA};
    Extended P2[3] = {NA, NA, NA};
    bool Use[3] = {true, false, false};
    int Phase = 0;
    int SubstanceType = 0;
};
TTezOperatingData TezOperatingData(const TCustomSCM3ControlValves& document);
// Whether the construction (0 segmented ball, 1 segmented seat) is beyond its limits at the used points:
// the highest inlet temperature above its maximum, or the largest pressure drop above the limit of the
// medium class. Values equal to a limit are within it.
bool TezOutOfRange(const TTezOperatingData& data, int construction);

// The selection form's own narrowing of the valves.
struct TTezValveFilter
{
    bool OutOfRangeBall = false; // TezOutOfRange(..., 0)
    bool TypeFiltered = false;
    int TypeIndex = -1; // 0 round, 1 V-shape, 2 slot shape
    bool PNFiltered = false;
    QString PNText; // "class 150" ...
};
const QStringList& TezPressureClassTexts();
// Adds the conditions to both filters, each joined by "and".
void TezModifyBaseFilter(QString& filter1, QString& filter2, const TTezValveFilter& choice,
                         tPressureClassField& pressureClass);
// The series table's filter: no series at all when even the segmented seat is beyond its limits.
QString TezSeriesFilter(bool outOfRangeSeat);
