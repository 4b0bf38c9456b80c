/*
 * Builds a dialog that shows one dataset, fCDS, in a read-only grid below a tool bar and a caption
 * band. The constructor gives fCDS two default fields and binds it to the grid. The opener then
 * fills or redefines it and calls InitValueTable, which binds the grid again and builds its
 * columns. Saving and copying read their data back from the grid through GridTableOf, so the grid
 * must be bound and built before either runs. Closing by the button or by the window frame leads
 * to SaveToolbars, which writes the tool bar state once per window.
 */
#include "charts/ui/fValueTable.h"

#include "controls/ui/DataSetGrid.h"
#include "controls/ui/GridExport.h"
#include "controls/ui/KelBars.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TFormValueTable::TFormValueTable(QWidget* owner) : TFormDevavu(owner)
{
    setObjectName(QStringLiteral("FormValueTable"));
    setWindowTitle(Translate("Wertetabelle"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setMinimumSize(320, 240);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    fToolBar = new QToolBar(this);
    fToolBar->setObjectName(QStringLiteral("BarTable"));
    fToolBar->setWindowTitle(QStringLiteral("Table"));
    fToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fActionSave = new QAction(Translate("Speichern als..."), this);
    fActionSave->setObjectName(QStringLiteral("ActionSave"));
    fActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    fActionSave->setToolTip(Translate("Werte der Tabelle speichern"));
    fActionClipboard = new QAction(Translate("Kopieren"), this);
    fActionClipboard->setObjectName(QStringLiteral("ActionClipboard"));
    fActionClipboard->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    fActionClipboard->setToolTip(Translate("Alle Werte in die Zwischenablage kopieren"));
    fPopup = new QMenu(this);
    // Tool bar, context menu and window share the same two actions. Adding them to the window as
    // well keeps the shortcuts working while the tool bar is hidden, since Qt ignores a shortcut
    // whose widgets are all invisible.
    for (QAction* a : {fActionSave, fActionClipboard}) {
        a->setShortcutContext(Qt::WindowShortcut);
        fToolBar->addAction(a);
        fPopup->addAction(a);
        addAction(a);
    }
    layout->addWidget(fToolBar);

    fBand = new QLabel(Translate("Wertetabelle"), this);
    fBand->setObjectName(QStringLiteral("Band"));
    fBand->setAlignment(Qt::AlignCenter);
    fBand->setFrameShape(QFrame::StyledPanel);
    fBand->setMargin(2);
    layout->addWidget(fBand);

    fGrid = new TGridTableView(this);
    fGrid->setObjectName(QStringLiteral("Grid"));
    fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    fGrid->verticalHeader()->hide();
    fGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped through the
    // viewport; mapping through the grid itself would shift the menu by the frame and the header.
    connect(fGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { fPopup->popup(fGrid->viewport()->mapToGlobal(p)); });
    layout->addWidget(fGrid, 1);

    auto* panel = new QWidget(this);
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(6, 6, 6, 6);
    buttons->addStretch();
    fButtonClose = new QPushButton(Translate("Schliessen"), panel);
    fButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    fButtonClose->setDefault(true);
    buttons->addWidget(fButtonClose);
    layout->addWidget(panel);

    connect(fActionSave, &QAction::triggered, this, &TFormValueTable::ActionSaveExecute);
    connect(fActionClipboard, &QAction::triggered, this, &TFormValueTable::ActionClipboardExecute);
    // accept() ends in the virtual done(), so the button also passes through SaveToolbars.
    connect(fButtonClose, &QPushButton::clicked, this, &QDialog::accept);

    fCDS.SetName(QStringLiteral("ClientDataSet1"));
    fCDS.FieldDefs().Add(QStringLiteral("x"), ftFloat);
    fCDS.FieldDefs().Add(QStringLiteral("y"), ftFloat);
    fCDS.AddIndex(QStringLiteral("DEFAULT_ORDER"), QStringLiteral("x"), ixPrimary | ixUnique);
    fGrid->SetDataSet(&fCDS);

    fBarManager = new TKeldxBarManager(this);
    // The captions are stored before TranslateCaptions changes them; the other way round the
    // stored ones would be the translated ones.
    fBarManager->StoreOriginalCaptions();
    fBarManager->TranslateCaptions();
    fBarManager->LoadFromDEVAVURegistry(RegKeyName(), MainOptions().MenuStyle());
    resize(480, 400);
}

// fCDS is a member and ends right after this body, while the grid is a child widget that lives on
// until the QWidget base destructor deletes it.
TFormValueTable::~TFormValueTable()
{
    // The grid lets go of the dataset before the dataset goes.
    if (fGrid) fGrid->SetDataSet(nullptr);
}

void TFormValueTable::InitValueTable(const QString& identifier)
{
    fGrid->BeginUpdate();
    // The opener may have re-created the table: the grid takes it anew.
    fGrid->SetDataSet(nullptr);
    // Unbinding first makes this a real change of dataset, although the pointer is the same as
    // before.
    fGrid->SetDataSet(&fCDS);
    fGrid->ClearItems();
    fGrid->CreateAllItems();
    // Without fields the key name is empty, and Fields(0) is not touched.
    fGrid->SetKeyFieldNames(fCDS.FieldCount() > 0 ? fCDS.Fields(0)->DisplayLabel() : QString());
    fGrid->EndUpdate();
    // Filling can leave the cursor on the last record; an inactive dataset has no cursor to move.
    if (fCDS.Active()) fCDS.First();
    fIdentifier = identifier;
}

QString TFormValueTable::BandCaption() const
{
    return fBand->text();
}
void TFormValueTable::SetBandCaption(const QString& caption)
{
    fBand->setText(caption);
}

void TFormValueTable::SetColumnCaption(int column, const QString& caption)
{
    fGrid->SetItemCaption(column, caption);
}

// The identifier is empty until InitValueTable has run.
void TFormValueTable::ActionSaveExecute()
{
    SaveGridTableAs(GridTableOf(*fGrid, BandCaption()), fIdentifier);
}

void TFormValueTable::SaveTable(const QString& fileName)
{
    SaveGridTable(GridTableOf(*fGrid, BandCaption()), fileName);
}

// The table is built without the band caption here, whereas both file saves pass it along.
void TFormValueTable::ActionClipboardExecute()
{
    UiService().SetClipboardText(GridTabText(GridTableOf(*fGrid), false));
}

// QDialog's close handling calls reject() and so done(), which means one closing can arrive here
// twice; the flag lets the first call write and turns later ones into no-ops.
void TFormValueTable::SaveToolbars()
{
    if (fToolbarsSaved) return;
    fToolbarsSaved = true;
    fBarManager->SaveToDEVAVURegistry();
}

void TFormValueTable::closeEvent(QCloseEvent* event)
{
    SaveToolbars();
    TFormDevavu::closeEvent(event);
}

void TFormValueTable::done(int result)
{
    SaveToolbars();
    TFormDevavu::done(result);
}
