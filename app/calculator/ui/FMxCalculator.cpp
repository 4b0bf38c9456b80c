#include "app/calculator/ui/FMxCalculator.h"

#include "app/calculator/ui/ButtonPanel.h"
#include "app/calculator/ui/CalculatorSectionValues.h"
#include "app/calculator/ui/FMxCalculatorGroupSelect.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ItemControls.h"
#include "calcui/ui/AGTreeView.h"
#include "calcui/ui/AutoAlignGroupBox.h"
#include "foundation/settings/uRegisterOptions.h"
#include "foundation/ui/KelDictionary.h"

TFormMxCalculator::TFormMxCalculator(QWidget* Owner) : TFormCalculator(Owner)
{
    setWindowTitle(Translate(QStringLiteral("DEVAVU Taschenrechner")));
    KeyPanel()->setAccessibleName(Translate(QStringLiteral("DEVAVU-Taschenrechner")));
    // The user's memories come first, so an imported name that meets one of them is the one made unique.
    LoadEnviroment();
    SetRegPath(RegBaseKey() + QStringLiteral("Windows/"));

    ButtonPanelMemGroupSelect = new TButtonPanel(this);
    ButtonPanelMemGroupSelect->setObjectName(QStringLiteral("ButtonPanelMemGroupSelect"));
    ButtonPanelMemGroupSelect->SetCaption(Translate(QStringLiteral("Auswahl")));
    ButtonPanelMemGroupSelect->setFixedHeight(24);
    connect(ButtonPanelMemGroupSelect, &TButtonPanel::MouseUp, this, [this](Qt::MouseButton Button) {
        if (Button == Qt::LeftButton) MemGroupSelectClick();
    });
    AddMemoryPanelKey(ButtonPanelMemGroupSelect);

    FFormGroupSelect = new TFormGroupSelect(this);
    FFormGroupSelect->GroupIdOfNode = [this](const QTreeWidgetItem* Node) {
        return GroupIdOfBox(TKelCustomTreeView::NodeData(Node));
    };
}

TFormMxCalculator::~TFormMxCalculator() = default;

TCustomAutoAlignGroupBox* TFormMxCalculator::AutoAlignGroupBox() const
{
    return FAutoAlignGroupBox;
}

void TFormMxCalculator::RemoveImport()
{
    for (int id = 1; id < FGroupCounter; ++id) Engine().DelMemsOfGroup(id);
    FGroupIds.clear();
    FBoxesInTree.clear();
    FGroupCounter = 1;
}

void TFormMxCalculator::SetAutoAlignGroupBox(TCustomAutoAlignGroupBox* Section)
{
    if (Section == FAutoAlignGroupBox) return;
    RemoveImport();
    FAutoAlignGroupBox = Section;
    TKelTreeView* tree = FFormGroupSelect->TreeView();
    tree->clear();
    if (Section) {
        // The export leaves boxes out until the section has its layout list.
        Section->GetSortedControlCount();
        ExportStructure(Section, tree, false, ivsGrayed);
        for (const QTreeWidgetItem* node : tree->AllNodes())
            FBoxesInTree.append(TKelCustomTreeView::NodeData(node));
        ImportValues(Section);
    }
    FFormGroupSelect->Reset();
    // The list shows what the chooser now holds: the user's memories.
    Engine().MemBeginUpdate();
    Engine().DelAllMemGroupId();
    Engine().AddMemGroupId(0);
    Engine().MemEndUpdate();
    RefreshView();
}

void TFormMxCalculator::ImportValues(TCustomAutoAlignGroupBox* Box)
{
    const int id = FGroupCounter++;
    FGroupIds.insert(Box, id);
    const int n = Box->GetSortedControlCount();
    for (int i = 0; i < n; ++i) {
        QWidget* c = Box->GetSortControl(i);
        if (!c) continue;
        if (auto* inner = qobject_cast<TCustomAutoAlignGroupBox*>(c)) {
            // A box the chooser cannot show would be a group nobody can list: it joins this one.
            if (qobject_cast<TAutoAlignGroupBox*>(inner) && FBoxesInTree.contains(inner))
                ImportValues(inner);
            else
                ImportSubGroup(inner, id);
        } else {
            ImportControl(c, id);
        }
    }
}

void TFormMxCalculator::ImportSubGroup(TCustomAutoAlignGroupBox* Box, int GroupId)
{
    FGroupIds.insert(Box, GroupId);
    const int n = Box->GetSortedControlCount();
    for (int i = 0; i < n; ++i) {
        QWidget* c = Box->GetSortControl(i);
        if (!c) continue;
        if (auto* inner = qobject_cast<TCustomAutoAlignGroupBox*>(c))
            ImportSubGroup(inner, GroupId);
        else
            ImportControl(c, GroupId);
    }
}

void TFormMxCalculator::ImportControl(QWidget* Control, int GroupId)
{
    if (Control->isHidden()) return;
    const auto* p = dynamic_cast<const TCalcParameter*>(ItemOfControl(Control));
    if (!p) return;
    // In the field's unit: the result goes back through the same field's conversion, so a formula over
    // several fields computes in the units the user reads.
    Engine().NewMem(p->GetHint(ahShort), GroupId, ShownValueOfControl(Control, *p));
}

void TFormMxCalculator::MemGroupSelectClick()
{
    FFormGroupSelect->exec();
    Engine().MemBeginUpdate();
    Engine().DelAllMemGroupId();
    for (int i = 0; i < FFormGroupSelect->GroupIdCount(); ++i)
        Engine().AddMemGroupId(FFormGroupSelect->GroupId(i));
    Engine().MemEndUpdate();
    RefreshView();
}
