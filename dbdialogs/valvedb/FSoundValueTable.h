#pragma once

#include "calcui/forms/FDevavu.h"

#include <memory>

class QAction;
class QPushButton;
class QToolBar;
class TClientDataSet;
class TGridTableView;

// "Soundlevelkorrektur": the sound-level correction rows of one series for one state of the medium (1 liquid,
// 2 gas and steam), on a cursor of its own over the valve database's correction table. The caller keeps or
// undoes the changes by the modal result.
class TFormSoundValueTable : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormSoundValueTable(QWidget* owner = nullptr);
    ~TFormSoundValueTable() override;

    void InitSoundValueTable(int SeriesId, int StateId, bool ReadOnly);
    bool AutoSize() const { return fAutoSize; }
    void SetAutoSize(bool on);
    // The standard a correction row names, for its state; empty for none.
    static QString StandardName(int StateId, int StandardId);

    void NewRow();
    void DeleteRow();

    TClientDataSet& Rows() const { return *FRows; }
    TGridTableView* Grid() const { return FGrid; }
    QAction* ActionNew() const { return FActionNew; }
    QAction* ActionDelete() const { return FActionDelete; }
    QAction* ActionAutoSize() const { return FActionAutoSize; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    void done(int result) override;

private:
    void RowsChanged();

    int fSID = 0;
    int fStateID = 0;
    bool fAutoSize = false;
    std::unique_ptr<TClientDataSet> FStandards;
    std::unique_ptr<TClientDataSet> FRows;
    int FListener = 0;
    TGridTableView* FGrid = nullptr;
    QToolBar* FToolBar = nullptr;
    QAction* FActionNew = nullptr;
    QAction* FActionDelete = nullptr;
    QAction* FActionAutoSize = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};
