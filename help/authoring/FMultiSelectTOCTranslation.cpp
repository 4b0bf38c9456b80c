/*
 * Lays out a dialog that shows a German title read-only above a list of English candidates. A
 * caller sets the German text and adds the candidates before showing it, and reads the choice back
 * with EnglishText afterwards.
 */
#include "help/authoring/FMultiSelectTOCTranslation.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/HelpScreen.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormMultiSelectTOCTranslation::TFormMultiSelectTOCTranslation(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMultiSelectTOCTranslation"));
    setWindowTitle(Translate("Uebersetzung waehlen"));
    auto* form = new QFormLayout(this);
    auto* text = new QLabel(Translate("Die Uebersetzung ist nicht eindeutig! Bitte waehlen Sie eine Uebersetzung:"), this);
    text->setWordWrap(true);
    form->addRow(text);
    EditGerman = new QLineEdit(this);
    EditGerman->setReadOnly(true);
    ComboBoxEnglish = new QComboBox(this);
    ComboBoxEnglish->setMinimumWidth(260);
    form->addRow(Translate("Deutsch:"), EditGerman);
    form->addRow(Translate("Englisch:"), ComboBoxEnglish);
    form->addRow(OkCancelButtons(*this));
}

void TFormMultiSelectTOCTranslation::SetGermanText(const QString& text) { EditGerman->setText(text); }
// Empty as long as no candidate has been added.
QString TFormMultiSelectTOCTranslation::EnglishText() const { return ComboBoxEnglish->currentText(); }
// Appends to what is there, so a second call extends the list. The first item added to an empty
// combo box becomes its current one and is thus the preselected answer.
void TFormMultiSelectTOCTranslation::AddTranslations(const QStringList& candidates) { ComboBoxEnglish->addItems(candidates); }
