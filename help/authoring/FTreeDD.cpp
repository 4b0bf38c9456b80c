/*
 * Offers three places for a moved or copied entry and reports the choice as an id of the button
 * group. The ids are handed out from 0 in caption order, and ItemIndex and SetItemIndex use them
 * directly, so reordering the captions changes what callers receive.
 */
#include "help/authoring/FTreeDD.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/HelpScreen.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormTreeDD::TFormTreeDD(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTreeDD"));
    setWindowTitle(Translate("Verschieben"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(Translate("Wohin soll verschoben / kopiert werden?"), this);
    auto* bl = new QVBoxLayout(box);
    RadioGroupWhereToCopy = new QButtonGroup(this);
    int id = 0;
    for (const char* caption : {"&Hinter den Eintrag", "&Vor den Eintrag", "&Als Untereintrag"}) {
        auto* r = new QRadioButton(Translate(caption), box);
        RadioGroupWhereToCopy->addButton(r, id++);
        bl->addWidget(r);
    }
    layout->addWidget(box);
    layout->addWidget(OkCancelButtons(*this));
}

// Gives -1 while no button is checked, as right after construction.
int TFormTreeDD::ItemIndex() const { return RadioGroupWhereToCopy->checkedId(); }

void TFormTreeDD::SetItemIndex(int index)
{
    // An index outside 0 to 2 finds no button and keeps the present choice, so this cannot clear
    // it.
    if (QAbstractButton* b = RadioGroupWhereToCopy->button(index)) b->setChecked(true);
}
