/*
 * Shows two lists under their headings and lets the user take over the changes or leave things as
 * they are. The constructor leaves the lists empty, to be filled through the public pointers
 * before the dialog is shown. The dialog changes no file list itself; it just returns the
 * decision.
 */
#include "help/authoring/FConfirmFileListChange.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormConfirmFileListChange::TFormConfirmFileListChange(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormConfirmFileListChange"));
    setWindowTitle(Translate("Datei-\u00c4nderungen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Translate("Folgende Dateien werden nicht mehr ben\u00f6tigt oder existieren nicht mehr:"), this));
    ListBoxDelFiles = new QListWidget(this);
    layout->addWidget(ListBoxDelFiles);
    layout->addWidget(new QLabel(Translate("Folgende Dateien werden ben\u00f6tigt, sind aber nicht im Projekt vorhanden:"), this));
    ListBoxAddFiles = new QListWidget(this);
    layout->addWidget(ListBoxAddFiles);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* apply = new QPushButton(Translate("\u00c4nderungen \u00fcbernehmen"), this);
    auto* keep = new QPushButton(Translate("Keine \u00c4nderungen vornehmen"), this);
    row->addWidget(apply);
    row->addWidget(keep);
    layout->addLayout(row);
    // Gives 1, the same value as QDialog::Accepted. The other button gives 2 and Escape 0, so both
    // of these mean that nothing is applied, and 1 is the value to test for.
    connect(apply, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(keep, &QPushButton::clicked, this, [this] { done(mrCancel); });
    resize(460, 380);
}
