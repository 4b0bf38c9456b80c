/*
 * Shows a window's switches in a tree and accepts only a switch as the answer. SetRootControl has
 * AddControl build the nodes recursively from the control order that THlpInfos gives, and Prune
 * then removes the branches without a switch. Each node carries its control and a switch flag as
 * item data; SwitchControl reads the control back and OKClick checks it before closing.
 */
#include "help/authoring/FSelectSwitch.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/runtime/ui/HlpInfos.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int cControlRole = Qt::UserRole;
constexpr int cSwitchRole = Qt::UserRole + 1;

// Drops, bottom up, every node that is no switch and has nothing left below it.
bool Prune(QTreeWidgetItem* item)
{
    // Deleting a child shifts the indexes behind it, so the loop runs from the last child to the
    // first.
    for (int i = item->childCount() - 1; i >= 0; --i)
        if (Prune(item->child(i))) delete item->child(i);
    // A section holding only an empty section goes too: the inner one is deleted first, which
    // leaves childCount() at 0 here.
    return !item->data(0, cSwitchRole).toBool() && item->childCount() == 0;
}

} // namespace

TFormSelectSwitch::TFormSelectSwitch(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelectSwitch"));
    setWindowTitle(Translate("Schalter ausw\u00e4hlen"));
    auto* layout = new QVBoxLayout(this);
    VSTreeCtrls = new QTreeWidget(this);
    VSTreeCtrls->setObjectName(QStringLiteral("VSTreeCtrls"));
    VSTreeCtrls->setHeaderLabels({Translate("Dialogelement")});
    layout->addWidget(VSTreeCtrls);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormSelectSwitch::OKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });
    resize(340, 400);
}

void TFormSelectSwitch::SetRootControl(QWidget* root)
{
    FRootControl = root;
    // Cleared before the null test, so a null root leaves an empty tree.
    VSTreeCtrls->clear();
    if (!root) return;
    AddControl(root, nullptr);
    if (QTreeWidgetItem* first = VSTreeCtrls->topLevelItem(0)) {
        // Prune deletes only below the node it is given; the root node is left to the caller.
        if (Prune(first)) delete first;
    }
    // Asked for again, since the root may just have been deleted.
    if (QTreeWidgetItem* first = VSTreeCtrls->topLevelItem(0)) first->setExpanded(true);
}

void TFormSelectSwitch::AddControl(QWidget* control, QTreeWidgetItem* parent)
{
    THlpInfos& infos = HlpInfos();
    QWidget* relevant = infos.GetRlvCtrl(control);
    if (!relevant) return;
    const bool isSwitch = infos.CtrlIsSwitch(relevant);
    // A control that is neither switch nor section ends the descent, so nothing below it is
    // listed.
    if (!isSwitch && !infos.CtrlIsSection(relevant)) return;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(VSTreeCtrls);
    item->setText(0, infos.GetCtrlTitle(relevant, -1));
    // Stored as QObject*, the type SwitchControl reads back.
    item->setData(0, cControlRole, QVariant::fromValue(static_cast<QObject*>(relevant)));
    item->setData(0, cSwitchRole, isSwitch);
    item->setBackground(0, Qt::white);
    for (QWidget* child = infos.GetFirstCtrl(relevant); child; child = infos.GetNextCtrl(child, relevant))
        if (infos.IsRlvCtrl(child) || qobject_cast<QScrollArea*>(child)) AddControl(child, item);
}

QWidget* TFormSelectSwitch::SwitchControl() const
{
    QTreeWidgetItem* item = VSTreeCtrls->currentItem();
    return item ? qobject_cast<QWidget*>(item->data(0, cControlRole).value<QObject*>()) : nullptr;
}

void TFormSelectSwitch::OKClick()
{
    QWidget* control = SwitchControl();
    // Sections can be focused as well; for them, or with no focus, the dialog stays open and shows
    // the message.
    if (control && HlpInfos().CtrlIsSwitch(control)) {
        done(mrOk);
        return;
    }
    KelMessageDlg(QStringLiteral("Bitte waehlen Sie eine Auswahlliste aus!"), mtWarning, MsgButtons({mbOK}), 0);
}
