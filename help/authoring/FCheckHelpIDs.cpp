/*
 * Lays out a dialog with a hint on top, the list of ids beside the list of files, and two buttons
 * below. The constructor leaves both lists empty and connects nothing to them; just the buttons
 * act, by ending the dialog with a result code.
 */
#include "help/authoring/FCheckHelpIDs.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TFormCheckHelpIDs::TFormCheckHelpIDs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCheckHelpIDs"));
    setWindowTitle(Translate("Hilfe-IDs ueberpruefen"));
    auto* grid = new QGridLayout(this);
    // Each line is translated on its own and joined afterwards, so the texts passed to Translate
    // have to keep their exact spelling and spaces to be found.
    const QStringList hint{Translate("Es kann passieren, dass eine Hilfe--ID zweimal  vergeben wird. Diese Fehler "),
                           Translate("k\u00f6nnen Sie mit diesem Dialog aufspuehren und beseitigen."),
                           Translate("Waehlen Sie dazu die IDs einzeln an und markieren Sie jeweils die Datei, die mit "),
                           Translate("der ID verbunden bleiben soll. I. d. R. wird dies die erste sein.")};
    auto* label = new QLabel(hint.join(u'\n'), this);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(new QLabel(Translate("IDs"), this), 1, 0);
    grid->addWidget(new QLabel(Translate("Dateien"), this), 1, 1);
    ListBoxIDs = new QListWidget(this);
    ListBoxFiles = new QListWidget(this);
    grid->addWidget(ListBoxIDs, 2, 0);
    grid->addWidget(ListBoxFiles, 2, 1);
    // Column 0 keeps a stretch of 0, so extra width goes to the file list.
    grid->setColumnStretch(1, 3);
    auto* buttons = new QDialogButtonBox(this);
    // Added by role with its own caption instead of as a standard button, so the text comes from
    // Translate; the role decides whether accepted or rejected is emitted.
    buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    grid->addWidget(buttons, 3, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });
}
