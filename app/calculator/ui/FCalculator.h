#pragma once

#include "app/calculator/CalculatorEngine.h"
#include "foundation/gui/FMinMax.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <array>
#include <vector>

class QBoxLayout;
class QLabel;
class QSpinBox;
class TButtonPanel;

// The memory list: its rows drag as the memory's name.
class TCalcMemListView : public QTreeWidget
{
    Q_OBJECT

public:
    using QTreeWidget::QTreeWidget;
    static QString MimeType();

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& Items) const override;
};

// The formula edit field: a memory name dropped on it goes in at the caret.
class TCalcFormulaEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
    // A drop is taken only while this holds (a memory is selected).
    std::function<bool()> AcceptsMemory;

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    bool Accepts(const QMimeData* Data) const;
};

// The modal calculator: display, keys, OK and "Abbrechen", and a side panel with the named memories and the
// formulas. Clicks and keystrokes become commands of the engine it owns; it shows what the engine holds. The
// panel state, the memory register, the user's memories and the formulas are kept in the settings under the
// window's class name, read when the window is first shown and written when it closes.
class TFormCalculator : public TFormMinMax
{
    Q_OBJECT

public:
    static constexpr int cHelpContext = 112000;
    static constexpr int cWideClientWidth = 500;

    explicit TFormCalculator(QWidget* Owner = nullptr);
    ~TFormCalculator() override;

    TCalculatorEngine& Engine() { return FEngine; }
    const TCalculatorEngine& Engine() const { return FEngine; }

    // Performs a key by its caption and shows the result.
    void Command(const QString& Cmd);
    Extended GetValue() const { return FEngine.GetValue(); }
    void SetValue(Extended V);

    void ClipCopy();
    void ClipCut();
    void ClipPaste();

    void LoadEnviroment();
    void SaveEnviroment();

    bool MemoryPanelShown() const { return FPanelShown; }
    void ShowMemoryPanel(bool Show);
    void SetRecording(bool On);
    // Keystrokes reach the calculator before the focused control.
    bool KeyPreview() const;
    int HelpContext() const { return cHelpContext; }

    // Shows what the engine holds: the display, the status line and both lists.
    void RefreshView();

    // The key panel's own width, the window's width while the side panel is hidden.
    int KeyPanelWidth() const;

    void setVisible(bool Visible) override;
    void done(int Result) override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

    QWidget* KeyPanel() const { return PanelLeft; }
    // A derived window's key goes under the named-memory keys of the side panel.
    void AddMemoryPanelKey(QWidget* Key);

private:
    struct TDualKey
    {
        TButtonPanel* Button;
        QString Normal;
        QString Second;
    };

    void BuildKeyPanel(QWidget* Panel);
    void BuildSidePanel(QWidget* Panel);
    TButtonPanel* NewKey(const QString& Caption, bool Translated = false, QWidget* Parent = nullptr);
    TButtonPanel* NewAction(const QString& Caption);
    void SetKeyCommand(TButtonPanel* Button, const QString& Cmd);

    bool HandlePreviewKey(QKeyEvent* Event);
    void TrackShift(QKeyEvent* Event);
    void UpdateShiftMode();
    void UpdateKeyCaptions();
    void StepDEGMode();
    void StepNumberFormat();
    void OkClick();
    void ShowCalculationError();

    void RefreshMemList();
    void RefreshFormulaList();
    void ShowSelectedFormula();
    void AdjustColumns();
    void FitWidth();
    void CalculateSelectedFormula();
    void NewFormulaClick();
    void DeleteFormulaClick();
    void StartNameEdit(QTreeWidget* List);
    void MemNameEdited(int Row, const QString& Name);
    void FormulaNameEdited(int Row, const QString& Name);
    QString SettingsSection() const;

    TCalculatorEngine FEngine;
    QWidget* PanelLeft = nullptr;
    QWidget* PanelRight = nullptr;
    QLabel* LabelChainLevel = nullptr;
    QLabel* LabelDEG = nullptr;
    QLabel* LabelNumberFormat = nullptr;
    QLabel* LabelMem = nullptr;
    QLabel* LabelDisplay = nullptr;
    QLabel* LabelExponent = nullptr;
    QSpinBox* SpinEditPrecesion = nullptr;
    TButtonPanel* Button2nd = nullptr;
    TButtonPanel* ButtonHyp = nullptr;
    TButtonPanel* ButtonPanelToggle = nullptr;
    std::vector<TDualKey> FDualKeys;
    std::array<TButtonPanel*, 3> FTrigKeys{};
    TCalcMemListView* ListViewMem = nullptr;
    QTreeWidget* ListViewFormula = nullptr;
    TCalcFormulaEdit* EditFormula = nullptr;
    TButtonPanel* ButtonFormulaDelete = nullptr;
    TButtonPanel* ButtonFormulaCalc = nullptr;
    QBoxLayout* FSideLayout = nullptr;
    int FMemoryKeysEnd = 0;

    int FShownFormula = -1;
    bool FPanelShown = false;
    bool FShiftHeld = false;
    bool FEditingName = false;
    bool FLoaded = false;
    bool FCentred = false;
};
