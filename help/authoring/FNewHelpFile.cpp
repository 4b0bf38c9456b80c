/*
 * Shows a folder read-only, takes a title for it and ends with mrOk or mrCancel. The caller fills
 * in both fields first and reads Title() after mrOk; creating a file is left to the caller.
 */
#include "help/authoring/FNewHelpFile.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFormNewHelpFile::TFormNewHelpFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewHelpFile"));
    setWindowTitle(Translate("Neue Hilfe-Datei erstellen"));
    auto* form = new QFormLayout(this);
    EditDir = new QLineEdit(this);
    EditDir->setReadOnly(true);
    EditTitle = new QLineEdit(this);
    EditTitle->setMinimumWidth(320);
    form->addRow(Translate("Verzeichnis:"), EditDir);
    form->addRow(Translate("\u00dcberschrift:"), EditTitle);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    // OK goes to OKClick and not straight to done(), because the title check has to be able to
    // keep the dialog open.
    connect(ok, &QPushButton::clicked, this, &TFormNewHelpFile::OKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });
}

QString TFormNewHelpFile::Dir() const { return EditDir->text(); }
void TFormNewHelpFile::SetDir(const QString& dir) { EditDir->setText(dir); }
QString TFormNewHelpFile::Title() const { return EditTitle->text(); }
void TFormNewHelpFile::SetTitle(const QString& title) { EditTitle->setText(title); }

void TFormNewHelpFile::OKClick()
{
    // Only a wholly empty title is refused; blanks alone pass, as the text is not trimmed.
    if (EditTitle->text().isEmpty()) {
        KelMessageDlg(QStringLiteral("Sie muessen eine Ueberschrift angeben!"), mtError, MsgButtons({mbOK}), 0);
        // The dialog stays open with the cursor in the field that has to be filled.
        EditTitle->setFocus();
        return;
    }
    done(mrOk);
}
