// The edition's order-code and actuator-code rules over texts from documents and the valve database: the
// size code text (SndDN), the series (VSeries), the stored order code (TezValveCode), an actuator code and a
// nominal size, one a line.
// fuzz-links: app
#include "app/edition/TezDialogRules.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines = QString::fromUtf8(FuzzBytes(data, size)).split(u'\n');
    const QString sizeText = TezSizeText(lines.value(0));
    if (sizeText.contains(u'.')) FuzzFault("the size text keeps a full stop");
    bool ok = false;
    const double dn = lines.value(4).toDouble(&ok);
    const QString sizeCode = TezSizeCode(ok ? dn : 50.0);
    const TTezOrderPattern pattern = TezOrderPattern(sizeCode, lines.value(1).left(5), sizeText);
    const qsizetype length = pattern.Length();
    if (std::size_t(length) != pattern.Free.size()) FuzzFault("pattern and free positions differ in length");
    if (length != cTezPatternHead + sizeText.size() + std::max<qsizetype>(0, cTezSizeBlock - sizeText.size()))
        FuzzFault("pattern length");
    (void)TezOrderInputMask(pattern);

    const QString initial = TezOrderInitialText(pattern, sizeText, lines.value(2));
    const QString edit = TezOrderEditText(pattern, initial);
    if (edit.size() > length) FuzzFault("the edit text is longer than the pattern");
    for (qsizetype i = 0; i < edit.size(); ++i) {
        const QChar c = edit.at(i);
        if (pattern.Free[std::size_t(i)] ? !(c == cTezMaskBlank || c.isLetterOrNumber()) : c != pattern.Chars.at(i))
            FuzzFault("a position of the edit text breaks the pattern");
    }
    // What the dialog gives back, opened again and given back unchanged, is the same code.
    const QString code = TezOrderCodeFromDisplay(pattern, edit);
    const QString again = TezOrderCodeFromDisplay(
        pattern, TezOrderEditText(pattern, TezOrderInitialText(pattern, sizeText, code)));
    if (again != code) FuzzFault("the order code does not survive a second edit");
    (void)TezOrderCodeFromDisplay(pattern, lines.value(2));

    const QStringList parts = TezSplitActuatorCode(lines.value(3));
    if (parts.size() != 2 || parts[0].contains(u' ') || parts[1].contains(u' '))
        FuzzFault("an actuator code splits into other than two blank-free parts");
    TTezActuatorChoice choice;
    choice.SetCode(lines.value(3));
    if (!TezActuatorTypes().contains(choice.ShownActuatorType()) ||
        !TezActuatorConfigurations().contains(choice.ShownConfiguration()))
        FuzzFault("the actuator dialog shows an entry its lists lack");
    if (TezSplitActuatorCode(choice.Code()) != QStringList{choice.ShownActuatorType(), choice.ShownConfiguration()})
        FuzzFault("the applied actuator code does not split into what is shown");
    return 0;
}
