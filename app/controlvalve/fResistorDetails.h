#pragma once

// The resistance structures of a control-valve calculation as a read-only grid: a row per resistor stage,
// a column per visible column of the calculation's resistor list, saved as spreadsheet, HTML, text or XML,
// or copied to the clipboard.

#include "calcui/forms/FDevavu.h"
#include "foundation/tables/ClientDataSet.h"

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QToolBar;
class QWidget;
class TGridTableView;
class TKeldxBarManager;
class tAResistor;
class tDescriptionListViewResistor;


class TFormResistorDetails : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormResistorDetails(QWidget* owner = nullptr);
    ~TFormResistorDetails() override;

    // Fills the grid; called before the window is shown.
    void InitResistors(const QString& identifier, tDescriptionListViewResistor& listView,
                       const std::vector<std::unique_ptr<tAResistor>>& resistors, const QString& kvCaption);

    void ActionSaveExecute();
    void ActionClipboardExecute();
    // The save after the dialog: the extension of the name decides the kind.
    void SaveTable(const QString& fileName);

    // The save dialog's filter and default extension.
    static QString SaveFilter();

    TGridTableView* Grid() const { return FGrid; }
    TClientDataSet& DataSet() { return FCDS; }
    QAction* ActionSave() const { return FActionSave; }
    QAction* ActionClipboard() const { return FActionClipboard; }
    QToolBar* ToolBar() const { return FToolBar; }
    QMenu* PopupMenu() const { return FPopup; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QWidget* ButtonPanel() const { return FButtonPanel; }
    const QString& Identifier() const { return FIdentifier; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void SaveToolbars();

    TClientDataSet FCDS;
    QString FIdentifier;
    TGridTableView* FGrid = nullptr;
    QToolBar* FToolBar = nullptr;
    QMenu* FPopup = nullptr;
    QAction* FActionSave = nullptr;
    QAction* FActionClipboard = nullptr;
    QWidget* FButtonPanel = nullptr;
    QPushButton* FButtonOk = nullptr;
    TKeldxBarManager* FBarManager = nullptr;
    bool FToolbarsSaved = false;
};
