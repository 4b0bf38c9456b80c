/*
 * Puts a read-only text field and one OK button into a dialog whose result is 1, both here and
 * through the reject() override in the header.
 */
#include "help/authoring/FInfoNote.h"

#include "foundation/ui/KelDictionary.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormInfoNote::TFormInfoNote(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInfoNote"));
    setWindowTitle(Translate("Info"));
    auto* layout = new QVBoxLayout(this);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setReadOnly(true);
    // Long lines scroll sideways, so the line breaks set by SetNote are the ones the user sees.
    MemoNote->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(MemoNote);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(1); });
    resize(420, 300);
}

// Replaces the former text; an empty list leaves the field blank.
void TFormInfoNote::SetNote(const QStringList& lines) { MemoNote->setPlainText(lines.join(u'\n')); }
