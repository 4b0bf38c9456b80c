/*
 * Builds a yes/no question with two options and ends with mrYes or mrNo. The options are read
 * through the Want methods, which look directly at the check boxes, so they still give the user's
 * choice after the dialog has closed, as long as the object lives.
 */
#include "help/authoring/FConfirmCompile.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormConfirmCompile::TFormConfirmCompile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormConfirmCompile"));
    setWindowTitle(QStringLiteral("DEVAVU"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Translate("Moechten Sie das Projekt kompilieren? "), this));
    CheckBoxCleanFileList = new QCheckBox(Translate("Dateiliste bereinigen"), this);
    // On by default, while marking modifications starts off unless the caller sets it before
    // showing the dialog.
    CheckBoxCleanFileList->setChecked(true);
    CheckBoxMarkModifications = new QCheckBox(Translate("Aenderungen kennzeichnen"), this);
    layout->addWidget(CheckBoxCleanFileList);
    layout->addWidget(CheckBoxMarkModifications);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* yes = new QPushButton(Translate("Ja"), this);
    // Enter answers with yes.
    yes->setDefault(true);
    auto* no = new QPushButton(Translate("Nein"), this);
    row->addWidget(yes);
    row->addWidget(no);
    layout->addLayout(row);
    // The codes differ from QDialog's own Accepted (1) and Rejected (0). Escape still gives 0 and
    // not mrNo, so a caller should test for mrYes.
    connect(yes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(no, &QPushButton::clicked, this, [this] { done(mrNo); });
}

bool TFormConfirmCompile::WantCleanFileList() const { return CheckBoxCleanFileList->isChecked(); }
bool TFormConfirmCompile::WantMarkModifications() const { return CheckBoxMarkModifications->isChecked(); }
void TFormConfirmCompile::SetWantMarkModifications(bool value) { CheckBoxMarkModifications->setChecked(value); }
