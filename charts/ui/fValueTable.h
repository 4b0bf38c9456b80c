#pragma once

#include "calcui/forms/FDevavu.h"
#include "foundation/tables/ClientDataSet.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class TGridTableView;
class TKeldxBarManager;

// A table of numbers another window computed, shown read-only and saved as a spreadsheet, HTML, text or XML
// file or copied to the clipboard. The opener defines the table's fields, fills it, names it and shows the
// window.
class TFormValueTable : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormValueTable(QWidget* owner = nullptr);
    ~TFormValueTable() override;

    // Two float fields "x" and "y", unique on x, until the opener defines its own.
    TClientDataSet& ClientDataSet1() { return fCDS; }
    // After filling: a grid column per field, the first field the key; the identifier names the file.
    void InitValueTable(const QString& identifier);
    QString BandCaption() const;
    void SetBandCaption(const QString& caption);
    void SetColumnCaption(int column, const QString& caption);

    void ActionSaveExecute();
    // Every row, whatever is selected.
    void ActionClipboardExecute();
    // The save after the dialog: the extension of the name decides the kind.
    void SaveTable(const QString& fileName);

    const QString& Identifier() const { return fIdentifier; }
    TGridTableView* Grid() const { return fGrid; }
    QAction* ActionSave() const { return fActionSave; }
    QAction* ActionClipboard() const { return fActionClipboard; }
    QToolBar* ToolBar() const { return fToolBar; }
    QMenu* PopupMenu() const { return fPopup; }
    QPushButton* ButtonClose() const { return fButtonClose; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void SaveToolbars();

    TClientDataSet fCDS;
    QString fIdentifier;
    QLabel* fBand = nullptr;
    TGridTableView* fGrid = nullptr;
    QToolBar* fToolBar = nullptr;
    QMenu* fPopup = nullptr;
    QAction* fActionSave = nullptr;
    QAction* fActionClipboard = nullptr;
    QPushButton* fButtonClose = nullptr;
    TKeldxBarManager* fBarManager = nullptr;
    bool fToolbarsSaved = false;
};
