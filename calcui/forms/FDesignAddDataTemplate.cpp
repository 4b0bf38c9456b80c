#include "calcui/forms/FDesignAddDataTemplate.h"

#include "calc/adddata/MxAddDataParameter.h"
#include "calc/adddata/MxAdditionalDatas.h"
#include "calcui/forms/FNewAddData.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "foundation/units/CalcUnit.h"

#include <QAction>
#include <QDropEvent>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

// ---- the list
// ----------------------------------------------------------------------------------------------

TAddDataFieldList::TAddDataFieldList(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
}

int TAddDataFieldList::DropTargetIndex(const QPoint& point) const
{
    const QModelIndex at = indexAt(point);
    return at.isValid() ? at.row() : topLevelItemCount() - 1;
}

void TAddDataFieldList::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TAddDataFieldList::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TAddDataFieldList::dropEvent(QDropEvent* event)
{
    // Only rows of this list are moved, and the collection moves them, not the view.
    if (event->source() != this || !currentItem()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (OnMoveRow)
        OnMoveRow(indexOfTopLevelItem(currentItem()), DropTargetIndex(event->position().toPoint()));
}

// ---- the designer
// ------------------------------------------------------------------------------------------

TFormDesignAddDataTemplate::TFormDesignAddDataTemplate(QWidget* owner)
    : TFormTempDlg(owner), fFields(std::make_unique<TMxAdditionalDatas>())
{
    SetFileExt(QStringLiteral("adt"));
    SetImageIndex(3);
    resize(517, height());

    fActionNewField = new QAction(Translate("Neues Feld"), this);
    fActionEditField = new QAction(Translate("Bearbeiten"), this);
    fActionEditField->setToolTip(Translate("Feld bearbeiten"));
    fActionDelField = new QAction(Translate("Loeschen"), this);
    fActionDelField->setToolTip(Translate("Feld loeschen"));
    fActionUp = new QAction(Translate("Nach oben"), this);
    fActionUp->setToolTip(Translate("Feld um eine Position nach oben verschieben"));
    fActionUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    fActionDown = new QAction(Translate("Nach unten"), this);
    fActionDown->setToolTip(Translate("Feld um eine Position nach unten verschieben"));
    fActionDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    connect(fActionNewField, &QAction::triggered, this, &TFormDesignAddDataTemplate::NewField);
    connect(fActionEditField, &QAction::triggered, this, &TFormDesignAddDataTemplate::EditField);
    connect(fActionDelField, &QAction::triggered, this, &TFormDesignAddDataTemplate::DelField);
    connect(fActionUp, &QAction::triggered, this, &TFormDesignAddDataTemplate::MoveUp);
    connect(fActionDown, &QAction::triggered, this, &TFormDesignAddDataTemplate::MoveDown);

    auto* layout = new QVBoxLayout(ContentPanel());
    layout->setContentsMargins(6, 0, 6, 6);
    auto* edit = new QToolBar(Translate("Bearbeiten"), ContentPanel());
    edit->addAction(fActionNewField);
    edit->addAction(fActionEditField);
    edit->addAction(fActionDelField);
    edit->addSeparator();
    edit->addAction(fActionUp);
    edit->addAction(fActionDown);
    layout->addWidget(edit);
    fList = new TAddDataFieldList(ContentPanel());
    fList->setColumnCount(5);
    const int widths[] = {120, 150, 60, 90, 80};
    for (int i = 0; i < 5; ++i) fList->setColumnWidth(i, widths[i]);
    fList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Del deletes the field while the list has the focus.
    fActionDelField->setShortcut(QKeySequence(Qt::Key_Delete));
    fActionDelField->setShortcutContext(Qt::WidgetShortcut);
    fList->addAction(fActionDelField);
    fList->addAction(fActionUp);
    fList->addAction(fActionDown);
    layout->addWidget(fList, 1);
    SetHeaders();
    fList->OnMoveRow = [this](int from, int to) { MoveFieldTo(from, to); };
    connect(fList, &QTreeWidget::itemSelectionChanged, this, &TFormDesignAddDataTemplate::RefreshEnable);
    connect(fList, &QTreeWidget::itemDoubleClicked, this, [this] { EditField(); });
    connect(fList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(fList);
        menu.addActions({fActionNewField, fActionEditField, fActionDelField});
        menu.addSeparator();
        menu.addActions({fActionUp, fActionDown});
        menu.addSeparator();
        menu.addActions({ActionNew(), ActionOpen(), ActionSaveAs()});
        menu.exec(fList->viewport()->mapToGlobal(at));
    });

    FormCreate();
    SetAddMode(true);
    SetTitle(Translate("Benutzerdefinierte Daten verwalten"));
    SetWantApplyButton(false);
    ActionSave()->setVisible(false);
    ActionNew()->setText(Translate("Alle Felder loeschen"));
    // Clearing every field is asked first.
    disconnect(ActionNew(), &QAction::triggered, this, nullptr);
    connect(ActionNew(), &QAction::triggered, this, [this] {
        if (KelMessageDlg(Translate("Moechten Sie wirklich ein neues Schema erstellen?") +
                              QStringLiteral("\r\r") +
                              Translate("Die aktuellen Felder werden dann geloescht."),
                          mtConfirmation, MsgButtons({mbYes, mbNo}), 0) == mrYes)
            NewScheme();
    });
    RefreshEnable();
}

TFormDesignAddDataTemplate::~TFormDesignAddDataTemplate() = default;

void TFormDesignAddDataTemplate::SetHeaders()
{
    fList->setHeaderLabels({Translate("Name"), Translate("Lange Beschriftung"), Translate("Kuerzel"),
                            Translate("Typ"), Translate("Groesse")});
}

void TFormDesignAddDataTemplate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && fList) SetHeaders();
    TFormTempDlg::changeEvent(event);
}

void TFormDesignAddDataTemplate::SetMxAdditionalDatas(const TMxAdditionalDatas& fields)
{
    fFields->Assign(fields);
    RefreshListView();
}

int TFormDesignAddDataTemplate::Row() const
{
    const QList<QTreeWidgetItem*> selected = fList->selectedItems();
    return selected.isEmpty() ? -1 : fList->indexOfTopLevelItem(selected.first());
}

void TFormDesignAddDataTemplate::SetRow(int row)
{
    if (row >= 0 && row < fList->topLevelItemCount()) {
        fList->setCurrentItem(fList->topLevelItem(row));
        fList->setFocus();
    } else if (row == -1) {
        fList->clearSelection();
    }
    RefreshEnable();
}

void TFormDesignAddDataTemplate::RefreshRow(int row)
{
    QTreeWidgetItem* item = fList->topLevelItem(row);
    if (!item || row >= fFields->Count()) return;
    const TMxAdditionalData* field = fFields->Items(row);
    QString quantity = QStringLiteral("-");
    if (const auto* p = dynamic_cast<const TMxAddDataParameter*>(field))
        quantity = TQuantityArray().GetQuantityName(p->Data()->GetCalcQuantity());
    const QStringList texts{field->Name(), field->Caption(), field->ShortCaption(), field->TypeName(),
                            quantity};
    for (int c = 0; c < texts.size(); ++c) item->setText(c, texts[c]);
}

void TFormDesignAddDataTemplate::RefreshListView()
{
    const int row = Row();
    fList->clear();
    for (int i = 0; i < fFields->Count(); ++i) {
        auto* item = new QTreeWidgetItem(fList);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        RefreshRow(i);
    }
    if (row >= 0 && row < fList->topLevelItemCount()) fList->setCurrentItem(fList->topLevelItem(row));
    RefreshEnable();
}

void TFormDesignAddDataTemplate::RefreshEnable()
{
    const int row = Row();
    const int count = fList->topLevelItemCount();
    fActionUp->setEnabled(row > 0);
    fActionDown->setEnabled(row >= 0 && row < count - 1);
    fActionDelField->setEnabled(row >= 0);
    fActionEditField->setEnabled(row >= 0);
    ActionSaveAs()->setEnabled(fFields->Count() > 0);
}

void TFormDesignAddDataTemplate::NewField()
{
    TFormAddData dialog(this);
    if (dialog.exec() != QDialog::Accepted || !dialog.FieldType()) return;
    fFields->AddNewItem(*dialog.FieldType(), dialog.FieldName(), dialog.FieldCaption(),
                        dialog.FieldShortCaption(), dialog.PanelSpecial());
    RefreshListView();
    SetRow(fFields->Count() - 1);
}

void TFormDesignAddDataTemplate::EditField()
{
    const int row = Row();
    if (row < 0 || row >= fFields->Count()) return;
    TMxAdditionalData* field = fFields->Items(row);
    TFormAddData dialog(this);
    dialog.SetFieldName(field->Name());
    dialog.SetFieldCaption(field->Caption());
    dialog.SetFieldShortCaption(field->ShortCaption());
    dialog.SetFieldType(&field->ClassInfo());
    field->WriteToPanel(dialog.PanelSpecial());
    if (dialog.exec() != QDialog::Accepted || !dialog.FieldType()) return;
    field->SetName(dialog.FieldName());
    field->SetCaption(dialog.FieldCaption());
    field->SetShortCaption(dialog.FieldShortCaption());
    field->ReadFromPanel(dialog.PanelSpecial());
    // Always a new field of the chosen kind in the same place, also for the same kind.
    fFields->ChangeType(row, *dialog.FieldType());
    RefreshRow(row);
    SetRow(row);
}

void TFormDesignAddDataTemplate::DelField()
{
    const int row = Row();
    if (row < 0 || row >= fFields->Count()) return;
    fFields->Delete(row);
    delete fList->takeTopLevelItem(row);
    SetRow(std::min(row, fList->topLevelItemCount() - 1));
}

void TFormDesignAddDataTemplate::MoveUp()
{
    const int row = Row();
    if (row > 0) MoveFieldTo(row, row - 1);
}

void TFormDesignAddDataTemplate::MoveDown()
{
    const int row = Row();
    if (row >= 0 && row < fFields->Count() - 1) MoveFieldTo(row, row + 1);
}

void TFormDesignAddDataTemplate::MoveFieldTo(int from, int to)
{
    if (!fFields->Move(from, to)) return;
    RefreshListView();
    SetRow(to);
}

void TFormDesignAddDataTemplate::ApplyValues()
{
    if (fOnApply) fOnApply(*fFields);
}

void TFormDesignAddDataTemplate::InitData()
{
    fFields->Clear();
}

void TFormDesignAddDataTemplate::RefreshData()
{
    RefreshListView();
}

bool TFormDesignAddDataTemplate::SaveToFile(const QString& fileName, int)
{
    // A scheme holds the definitions with each kind's default value, never a document's values.
    TMxAdditionalDatas scheme;
    scheme.Assign(*fFields);
    scheme.Storno();
    return scheme.SaveToFile(fileName);
}

bool TFormDesignAddDataTemplate::LoadFromFile(const QString& fileName)
{
    return fFields->MergeFile(fileName, 0, true);
}
