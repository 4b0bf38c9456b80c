/*
 * Asks for one of two languages with radio buttons and reports the answer as a number. The dialog
 * starts on German, so confirming it untouched gives 0. Lang and SetLang use the same numbering,
 * so a value read from one can be passed to the other.
 */
#include "help/authoring/FSelectLangForHlpCopy.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/HelpScreen.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormSelectLanguage::TFormSelectLanguage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelectLanguage"));
    setWindowTitle(Translate("Quelle waehlen"));
    auto* layout = new QVBoxLayout(this);
    RadioGerman = new QRadioButton(Translate("Deutsch"), this);
    RadioEnglish = new QRadioButton(Translate("Englisch"), this);
    RadioGerman->setChecked(true);
    layout->addWidget(RadioGerman);
    layout->addWidget(RadioEnglish);
    layout->addWidget(OkCancelButtons(*this));
}

int TFormSelectLanguage::Lang() const
{
    if (RadioGerman->isChecked()) return 0;
    if (RadioEnglish->isChecked()) return 1;
    return -1;
}

void TFormSelectLanguage::SetLang(int lang)
{
    // Auto-exclusive buttons cannot be cleared one by one.
    RadioGerman->setAutoExclusive(false);
    RadioEnglish->setAutoExclusive(false);
    RadioGerman->setChecked(lang == 0);
    RadioEnglish->setChecked(lang == 1);
    // Exclusivity returns only after both states are set. SetLang(5) thus leaves both buttons
    // clear, and Lang() gives -1 until one is chosen.
    RadioGerman->setAutoExclusive(true);
    RadioEnglish->setAutoExclusive(true);
}
