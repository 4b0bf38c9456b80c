/*
 * Lists the help folders and hands back the chosen one by name. The constructor fills the list
 * through FillHelpFolderList; SetProjectName afterwards only moves the project's entry. SetSubDir
 * and SubDir translate between a folder name and the selection, and the OK button is enabled from
 * that same selection.
 */
#include "help/authoring/FSelectHelpSubDir.h"

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/FSelectHelpFile.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TFormSelectHelpSubDir::TFormSelectHelpSubDir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelectHelpSubDir"));
    setWindowTitle(Translate("Verzeichnisauswahl"));
    auto* layout = new QVBoxLayout(this);
    ListBoxDir = new TKelFormatTextListBox(this);
    ListBoxDir->setObjectName(QStringLiteral("ListBoxDir"));
    layout->addWidget(ListBoxDir);
    auto* buttons = new QDialogButtonBox(this);
    ButtonOK = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });
    connect(ListBoxDir, &QListWidget::itemSelectionChanged, this,
            [this] { ButtonOK->setEnabled(!ListBoxDir->selectedItems().isEmpty()); });
    connect(ListBoxDir, &QListWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    // FProjectName is still empty here, so the project's folder gets its place only when
    // SetProjectName is called.
    FillHelpFolderList(*ListBoxDir, FDirNameList, FProjectName);
    // From here on the selection signal and SetSubDir decide about the button.
    ButtonOK->setEnabled(false);
    resize(300, 320);
}

void TFormSelectHelpSubDir::SetProjectName(const QString& name)
{
    FProjectName = name;
    MoveProjectFolder(*ListBoxDir, name);
}

QString TFormSelectHelpSubDir::SubDir() const
{
    const QList<QListWidgetItem*> items = ListBoxDir->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void TFormSelectHelpSubDir::SetSubDir(const QString& name)
{
    // The old selection goes first, so a name without a match leaves SubDir() empty.
    ListBoxDir->clearSelection();
    ListBoxDir->setCurrentItem(nullptr);
    for (int i = 0; i < ListBoxDir->count(); ++i)
        if (ListBoxDir->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            // Case is ignored: "common" selects "Common".
            ListBoxDir->setCurrentRow(i);
            ListBoxDir->item(i)->setSelected(true);
        }
    // Set directly as well, because an unchanged selection sends no signal.
    ButtonOK->setEnabled(!ListBoxDir->selectedItems().isEmpty());
}
