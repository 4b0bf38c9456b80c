/*
 * Asks for a file name and completes it on reading: the edit field keeps the text as typed, and
 * FileName appends the default extension each time it is called.
 */
#include "help/authoring/FFileName.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "help/authoring/HelpScreen.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFormFileName::TFormFileName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFileName"));
    setWindowTitle(Translate("Dateiname"));
    auto* form = new QFormLayout(this);
    EditFileName = new QLineEdit(this);
    EditFileName->setMinimumWidth(280);
    CheckBoxCommon = new QCheckBox(Translate("Allgemein"), this);
    form->addRow(Translate("Dateiname:"), EditFileName);
    form->addRow(QString(), CheckBoxCommon);
    form->addRow(OkCancelButtons(*this));
}

QString TFormFileName::FileName() const
{
    const QString text = EditFileName->text();
    // With ".htm" as default, "page" gives "page.htm" and "page.htm" stays. The comparison is
    // case-sensitive, so "page.HTM" becomes "page.HTM.htm". An empty field gives just ".htm", so a
    // caller can't detect it by an empty result.
    if (FDefaultExtension.isEmpty() || text.endsWith(FDefaultExtension)) return text;
    return text + FDefaultExtension;
}

void TFormFileName::SetFileName(const QString& name) { EditFileName->setText(name); }
bool TFormFileName::WantCommon() const { return CheckBoxCommon->isChecked(); }
void TFormFileName::SetWantCommon(bool value) { CheckBoxCommon->setChecked(value); }

void TFormFileName::SetDefaultExtension(const QString& ext)
{
    // Both "htm" and ".htm" are stored as ".htm", so FileName can append the value without adding
    // a dot.
    FDefaultExtension = ext.isEmpty() || ext.startsWith(u'.') ? ext : u'.' + ext;
}
