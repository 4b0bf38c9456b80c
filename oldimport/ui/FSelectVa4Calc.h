#pragma once

#include "oldimport/uVa4Interface.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TFormImportLog;

// Set by "Schliessen" and by the progress's cancel; a running batch stops after its current entry.
extern bool gVa4BatchCancelled;

// Chooses an old project, then opens one of its calculations, converts many into documents of this version,
// or recalculates many and compares them with what the old version stored.
class TFormSelectVa4File : public QDialog, public ISelectVa4Dialog
{
    Q_OBJECT
public:
    explicit TFormSelectVa4File(QWidget* owner = nullptr);
    ~TFormSelectVa4File() override;

    void InitInterface(tVa4Interface& Component) override;
    int ShowModal() override;

    void ClearComboBox();
    void ClearListBoxIdentifier();
    void ComboBox1Change();
    void ToolButtonOpenFileClick();
    void PageControl1Change(int index);
    void ButtonImportClick();
    void ButtonConvertClick();
    void ButtonCompareClick();
    void SelectAll();
    virtual void Compare(const QString& Identifier);
    void Convert(const QString& Identifier, QString& TargetFolder);

    TFormImportLog* ImportLog() const { return fFormImportLog; }
    QListWidget* ActiveList() const { return fListBoxIdentifier; }

    QComboBox* ComboBox1 = nullptr;
    QToolButton* ToolButtonOpenFile = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QListWidget *ListBoxIdentifierImport = nullptr, *ListBoxIdentifierConvert = nullptr,
                *ListBoxIdentifierCheck = nullptr;
    QLabel *PanelImport = nullptr, *PanelConvert = nullptr, *PanelCalculate = nullptr;
    QPushButton *ButtonImport = nullptr, *ButtonConvert = nullptr, *ButtonConvertAll = nullptr,
                *ButtonCalculate = nullptr, *ButtonSelectAll = nullptr, *Button2 = nullptr, *ButtonHelp = nullptr;
    QCheckBox *CheckBoxOverwrite = nullptr, *CheckBoxEmptyNew = nullptr, *CheckBoxEmptyOld = nullptr,
              *CheckBoxZero = nullptr;
    QLineEdit* EditDigits = nullptr;
    QSpinBox* UpDown2 = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The dialog's help is the main help file's, without a calculation's context lists.
    void FormActivate();
    enum TBatch : std::uint8_t { bConvert, bCompare };
    void RunBatch(TBatch kind);
    enum TImported : std::uint8_t { iNothing, iPartly, iImported };
    // Selects and imports one entry under one handler, logging a failure; iNothing when its record was not read.
    TImported ImportEntry(const QString& Identifier);
    void LogFailure(const QString& Identifier, bool RecordRead, const QString& Message);
    QString CurrentKennung();
    void Log(const QString& line);

    bool fAskOnException = true;
    TFormImportLog* fFormImportLog = nullptr;
    tVa4Interface* fVa4Interface = nullptr;
    QListWidget* fListBoxIdentifier = nullptr;
    QString fSaveDefaultExt, fSaveFilter;
};
