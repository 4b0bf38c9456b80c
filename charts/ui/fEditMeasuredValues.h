#pragma once

#include "calcui/forms/FDevavu.h"
#include "foundation/tables/ClientDataSet.h"

class QAction;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;
class QToolBar;
class TKeldxBarManager;
class TMeasuredValuesModel;
class TPointSeries;
class tVarQuantityParameter;

// A modal grid editor of measured (x, y) points. It edits a copy in its table, sorted by x, with a row for a
// new point below the last; the caller's series is written only on OK. Cells are read with the locale's
// decimal separator by the program's own number reading.
class TFormEditMeasuredValues : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormEditMeasuredValues(QWidget* owner = nullptr);
    ~TFormEditMeasuredValues() override;

    virtual void DoPostError() {}
    // Completes a pending edit: an incomplete row is dropped, any other posted; a failing post is dropped
    // quietly.
    virtual void PostRecords();
    virtual void ReturnMeasuredValues();
    virtual void Initialize(TPointSeries* series, tVarQuantityParameter* x, tVarQuantityParameter* y);
    // Changed since Initialize.
    bool ValuesChanged() const;

    void ActionNewExecute();
    void ActionCutExecute();
    void ActionDeleteAllExecute();
    void ActionFlipValuesExecute();
    void ActionNormalizeExecute();
    void ActionCopyToClipboardExecute();
    void ActionPasteFromClipboardExecute();
    void ActionCalculatorExecute();
    // Enabling of the commands after each change.
    virtual void UpdateActions();

    TClientDataSet& ClientDataSet1() { return fCDS; }
    QTableView* Grid() const { return fGrid; }
    QToolBar* ToolBar() const { return fToolBar; }
    QMenu* PopupMenu() const { return fPopup; }
    QPushButton* ButtonOk() const { return fButtonOk; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    QAction* ActionNew() const { return fActionNew; }
    QAction* ActionCut() const { return fActionCut; }
    QAction* ActionDeleteAll() const { return fActionDeleteAll; }
    QAction* ActionFlipValues() const { return fActionFlipValues; }
    QAction* ActionNormalize() const { return fActionNormalize; }
    QAction* ActionCopyToClipboard() const { return fActionCopyToClipboard; }
    QAction* ActionPasteFromClipboard() const { return fActionPasteFromClipboard; }
    QAction* ActionCalculator() const { return fActionCalculator; }
    int LastNo() const { return fNo; }
    // The grid's row of the new point.
    int NewItemRow() const;

    // The grid's hand-over of an edited cell: posts a complete row when asked, then goes on to the next cell.
    void CellCommitted(int row, int column, bool moveNext);
    // The grid's current row moved: a pending edit of the row left is posted, or the focus goes back to it.
    void CurrentRowMoved();
    // Text of a cell for the editor and its reading back; false with a message when the text is no number.
    bool SetCellText(int row, int column, const QString& text);

protected:
    // The iso-line editor: one column of unique ascending values.
    TFormEditMeasuredValues(QWidget* owner, bool isoLines);
    bool IsoLines() const { return fIsoLines; }
    void SetColumnCaption(int column, const QString& caption);
    void EmptyTable();
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

    TClientDataSet fCDS;
    TPointSeries* fMeasuredValues = nullptr;
    tVarQuantityParameter* fx = nullptr;
    tVarQuantityParameter* fy = nullptr;
    int fNo = 0;

private:
    void Build();
    TField* ColumnField(int column) const;
    // Posts the pending row; false (with the table's message when asked) when it could not be posted.
    bool TryPost(bool report);
    bool RowEmpty() const;
    void FocusCell(int row, int column, bool edit);
    void CopyRows(bool selectedOnly);
    void SaveToolbars();

    bool fIsoLines = false;
    bool fToolbarsSaved = false;
    bool fCellRefused = false;
    TMeasuredValuesModel* fModel = nullptr;
    QTableView* fGrid = nullptr;
    QToolBar* fToolBar = nullptr;
    QMenu* fPopup = nullptr;
    QPushButton* fButtonOk = nullptr;
    QPushButton* fButtonCancel = nullptr;
    QAction* fActionNew = nullptr;
    QAction* fActionCut = nullptr;
    QAction* fActionDeleteAll = nullptr;
    QAction* fActionFlipValues = nullptr;
    QAction* fActionNormalize = nullptr;
    QAction* fActionCopyToClipboard = nullptr;
    QAction* fActionPasteFromClipboard = nullptr;
    QAction* fActionCalculator = nullptr;
    TKeldxBarManager* fBarManager = nullptr;
};
