/*
 * Builds the button row shared by dialogs and returns both buttons through the reference
 * parameters; connecting their clicks is left to the caller.
 */
#include "dbdialogs/valvedb/ValveDbButtons.h"

#include "foundation/ui/KelDictionary.h"

#include <QHBoxLayout>
#include <QPushButton>

void AddOkCancel(QWidget* form, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok = new QPushButton(Translate(QStringLiteral("Ok")), form);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    cancel = new QPushButton(Translate(QStringLiteral("Abbrechen")), form);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The row was created without a parent; addLayout makes the outer layout its owner.
    layout->addLayout(buttons);
}
