/*
 * Keeps the calculator's state as settings values, with memories and formulas as numbered
 * "name|content" entries counted from 0. Loading stops at the first missing or empty number, so
 * saving numbers without gaps and then deletes what an earlier, longer list left behind.
 */
#include "app/calculator/CalculatorEnvironment.h"

#include "app/calculator/CalculatorEngine.h"
#include "foundation/settings/uRegisterOptions.h"

namespace {

// These texts are the stored value names; changing one makes existing settings unreachable.
const QString cPanel = QStringLiteral("Memory and Formulas");
const QString cMemory = QStringLiteral("M");
const QString cMem = QStringLiteral("Mem");
const QString cFormula = QStringLiteral("Formula");

Extended StoredFloat(const QString& Text)
{
    Extended v = 0;
    return RegStrToFloat(Text, v) ? v : 0;
}

// Deletes Prefix + N upwards for as long as such values exist.
void DeleteFrom(const QString& Section, const QString& Prefix, int N)
{
    // Stops at the first gap. If five memories were stored and three are written now, Mem3 and
    // Mem4 go.
    while (KeyExists(Section, Prefix + QString::number(N))) {
        RegDeleteValue(Section, Prefix + QString::number(N));
        ++N;
    }
}

} // namespace

bool LoadCalculatorEnvironment(TCalculatorEngine& Engine, const QString& Section)
{
    const bool panel = RegReadBool(Section, cPanel, false);
    Engine.SetMemory(StoredFloat(RegReadStr(Section, cMemory, QStringLiteral("0"))));
    for (int i = 0;; ++i) {
        const QString entry = RegReadStr(Section, cMem + QString::number(i), QString());
        if (entry.isEmpty()) break;
        // Only the first bar separates, so a formula text may contain more. An entry without one
        // is a name alone.
        const qsizetype bar = entry.indexOf(u'|');
        const QString name = bar < 0 ? entry : entry.left(bar);
        const QString value = bar < 0 ? QString() : entry.mid(bar + 1);
        Engine.NewMem(name, 0, StoredFloat(value));
    }
    for (int i = 0;; ++i) {
        const QString entry = RegReadStr(Section, cFormula + QString::number(i), QString());
        if (entry.isEmpty()) break;
        const qsizetype bar = entry.indexOf(u'|');
        Engine.AddFormulaRow(bar < 0 ? entry : entry.left(bar), bar < 0 ? QString() : entry.mid(bar + 1));
    }
    return panel;
}

void SaveCalculatorEnvironment(const TCalculatorEngine& Engine, const QString& Section, bool PanelShown)
{
    TRegBatch batch;
    RegWriteBool(Section, cPanel, PanelShown);
    RegWriteStr(Section, cMemory, RegFloatToStr(Engine.GetMemory()));
    int n = 0;
    for (int i = 0; i < Engine.MemCount(); ++i) {
        // n advances only for written entries: groups 0, 7, 0 are stored as Mem0 and Mem1.
        if (Engine.MemGroupIdByIndex(i) != 0) continue;
        RegWriteStr(Section, cMem + QString::number(n++),
                    Engine.MemCaptionByIndex(i) + u'|' + RegFloatToStr(Engine.MemValueByIndex(i)));
    }
    DeleteFrom(Section, cMem, n);
    n = 0;
    for (const TCalcFormulaRow& f : Engine.Formulas())
        RegWriteStr(Section, cFormula + QString::number(n++), f.Name + u'|' + f.Text);
    DeleteFrom(Section, cFormula, n);
    batch.Commit();
}
