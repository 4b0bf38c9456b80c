#pragma once

// The engine of the calculator window: a desk calculator with operator precedence, parentheses, unary functions
// and a memory register "M", plus named memories in groups, a list of named formulas and a keystroke recorder.
// The window owns one, passes every key to Command by its caption and shows what the engine holds.

#include "app/calculator/CalculatorKeys.h"
#include "foundation/decl/misctype.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// A row of the visible memory list.
struct TCalcMemRow
{
    QString Name;
    QString ValueText;
    int GroupId = 0;
};

// A row of the formula list.
struct TCalcFormulaRow
{
    QString Name;
    QString Text;
};

class TCalculatorEngine
{
public:
    static constexpr int cStackSize = 201;

    TCalculatorEngine();

    // ---- keys ----
    // Performs the key whose caption is Cmd exactly; any other text is ignored.
    void Command(const QString& Cmd);
    // Resolves the pending operators down to priority P; a failing operation shows "ERROR".
    void Calculate(TEPriority P);
    Extended GetValue() const { return Number[iNumber]; }
    // Replaces the current register and refreshes the display; the input mode stays.
    void SetValue(Extended V);

    int GetChainLevel() const { return FChainLevel; }
    void SetChainLevel(int N);
    TEDEGMode GetDEGMode() const { return FDEGMode; }
    void SetDEGMode(TEDEGMode M) { FDEGMode = M; }
    TEInputMode GetInputMode() const { return FInputMode; }
    void SetInputMode(TEInputMode M);
    TENumberFormat GetNumberFormat() const { return FNumberFormat; }
    // Starts a new number and refreshes the display, which leaves "ERROR".
    void SetNumberFormat(TENumberFormat F);
    TEShiftMode GetShiftMode() const { return FShiftMode; }
    void SetShiftMode(TEShiftMode M) { FShiftMode = M; }
    TEHypMode GetHypMode() const { return FHypMode; }
    void SetHypMode(TEHypMode M) { FHypMode = M; }
    // The digits of the fixed and scientific formats.
    int GetPrecision() const { return FPrecision; }
    void SetPrecision(int N);
    QChar GetDecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(QChar C) { FDecimalSeparator = C; }

    // The display: the mantissa ("ERROR" in the error mode) and the exponent text.
    QString DisplayText() const { return FDisplay; }
    QString ExponentText() const { return FExponent; }
    QString ChainLevelText() const { return QStringLiteral("(%1)").arg(FChainLevel); }
    QString DEGModeText() const;
    QString NumberFormatText() const;
    // False when the register is beyond the limits; a tiny one becomes 0.
    bool CheckNumber();
    void RefreshDisplay();
    // The memory indicator shows "M" while the memory register is not 0.
    bool MemoryIndicator() const { return FMemory != 0; }
    Extended GetMemory() const { return FMemory; }
    void SetMemory(Extended V) { FMemory = V; }

    int RegisterIndex() const { return iNumber; }
    int PendingOperatorCount() const { return iOperator + 1; }
    bool LastWasOp = false;
    // How often Escape was pressed in a row; the window counts it, every key resets it.
    int ESCPressed = 0;

    // The current register becomes the value of a formula; false with the error position otherwise, and the
    // display shows "ERROR".
    bool EvaluateFormula(const QString& Text, int& ErrPos);

    // ---- named memories ----
    bool IsRegularMemName(const QString& Name) const;
    QString MakeRegularMemName(const QString& Name) const;
    QString GetUniqueMemName(const QString& Base) const;
    int MemIndex(const QString& Name) const;
    int MemCount() const { return static_cast<int>(MemList.size()); }
    QString MemCaptionByIndex(int I) const;
    Extended MemValueByIndex(int I) const;
    int MemGroupIdByIndex(int I) const;
    Extended MemValueByCaption(const QString& Name) const;
    void NewMem(const QString& Name, int GroupId, Extended Value);
    void DelMem(int I);
    void DelMemsOfGroup(int GroupId);
    void MemAdd(const QString& Name, Extended X);
    void MemSub(const QString& Name, Extended X);
    void SetMem(const QString& Name, Extended X);
    void MemChangeCaption(const QString& OldName, const QString& NewName);
    void AddMemGroupId(int GroupId);
    void DelAllMemGroupId() { MemGroupList.clear(); }
    bool ShowMemGroup(int GroupId) const { return MemGroupList.contains(GroupId); }
    void MemBeginUpdate() { ++MemUpdate; }
    void MemEndUpdate();
    bool CurrentMemExists() const { return fMemSelected >= 0; }
    int CurrentIndex() const;
    QString GetCurrentMemCaption() const;
    Extended GetCurrentMemValue() const;
    void SetCurrentMemValue(Extended X);
    void RefreshListViewMem();

    // The visible memory list and its selection (-1 for none).
    const std::vector<TCalcMemRow>& MemRows() const { return fMemRows; }
    int SelectedMemRow() const { return fMemSelected; }
    void SelectMemRow(int Row);
    QList<int> MemGroupList;

    // ---- formulas ----
    QString GetUniqueFormulaName(const QString& Base) const;
    void NewFormula(const QString& Text);
    void DelCurrentFormula();
    const std::vector<TCalcFormulaRow>& Formulas() const { return fFormulas; }
    int SelectedFormula() const { return fFormulaSelected; }
    void SelectFormula(int Row);
    // A change of the edit field goes into the selected formula at once.
    void SetCurrentFormulaText(const QString& Text);
    // Enter in the edit field: an empty text deletes the selected formula, another replaces its text, and with
    // none selected a text becomes a new formula.
    void FormulaEditEnter(const QString& Text);
    // Renames a formula under a name no formula carries, its own included; the list stays sorted.
    void RenameFormula(int Row, const QString& NewName);
    void AddFormulaRow(const QString& Name, const QString& Text);

    // ---- recorder ----
    bool GetRecording() const { return FRecording; }
    void SetRecording(bool On);
    QString GetFormula() const { return FFormula; }
    void SetFormula(const QString& Text) { FFormula = Text; }
    void AddFormula(TEKey Key);

private:
    struct TFailure
    {
    };
    [[noreturn]] static void Fail() { throw TFailure(); }

    void Perform(TEKey Key);
    void ResolveDownTo(TEPriority P);
    void EnterNumberKey(TEKey Key);
    void ReadDisplay();
    QString FormatRegister(Extended V) const;
    void RecordKey(TEKey Key);
    QString MemValueText(Extended V) const;
    int MemRowOfName(const QString& Name) const;
    void SortFormulas(const QString& KeepSelected);

    std::array<Extended, cStackSize> Number{};
    int iNumber = 0;
    std::array<TEOperator, cStackSize> Operator{};
    int iOperator = -1;
    int FChainLevel = 0;
    TEInputMode FInputMode = imNewNumber;
    TENumberFormat FNumberFormat = nfNormal;
    TEDEGMode FDEGMode = dmRAD;
    TEShiftMode FShiftMode = smNormal;
    TEHypMode FHypMode = hmNormal;
    int FPrecision = 5;
    QChar FDecimalSeparator = u',';
    Extended FMemory = 0;
    QString FDisplay = QStringLiteral("0");
    QString FExponent;

    QStringList MemList;
    std::vector<int> fMemGroups;
    int MemUpdate = 0;
    std::vector<TCalcMemRow> fMemRows;
    int fMemSelected = -1;

    std::vector<TCalcFormulaRow> fFormulas;
    int fFormulaSelected = -1;

    bool FRecording = false;
    QString FFormula;
    TEKey FLastCommand = kNone;
};
