/*
 * Collects a title, a numeric id and a symbol for a new entry. OK follows the id text: each change
 * is parsed by HelpContext and enables the button for a result above 0. The symbols are checkable
 * buttons in one exclusive group, built by SetImageList, so the list has to be set before
 * SetImageIndex can choose one.
 */
#include "help/authoring/FNewHelpTreeEntry.h"

#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

TFormNewHelpTreeEntry::TFormNewHelpTreeEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewHelpTreeEntry"));
    setWindowTitle(Translate("Neuer Eintrag"));
    auto* form = new QFormLayout(this);
    EditTitle = new QLineEdit(this);
    EditTitle->setMinimumWidth(260);
    EditHelpContext = new QLineEdit(this);
    form->addRow(Translate("Titel des Eintrags:"), EditTitle);
    form->addRow(Translate("Id des Eintrags:"), EditHelpContext);
    ScrollBoxImages = new QScrollArea(this);
    ScrollBoxImages->setWidgetResizable(true);
    ScrollBoxImages->setMinimumHeight(60);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* box = new QWidget;
    FImageGrid = new QGridLayout(box);
    FImageGrid->setSpacing(0);
    FImageGrid->setContentsMargins(0, 0, 0, 0);
    FImageGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBoxImages->setWidget(box);
    form->addRow(Translate("Symbol:"), ScrollBoxImages);
    FGroup = new QButtonGroup(this);
    // Checking one symbol releases the one checked before, also across rows.
    FGroup->setExclusive(true);
    auto* buttons = new QDialogButtonBox(this);
    ButtonOK = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    // The id field starts empty, which counts as 0, so OK starts disabled.
    ButtonOK->setEnabled(false);
    buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(mrOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(mrCancel); });
    connect(EditHelpContext, &QLineEdit::textChanged, this, [this] { ButtonOK->setEnabled(HelpContext() > 0); });
}

QString TFormNewHelpTreeEntry::Title() const { return EditTitle->text(); }
void TFormNewHelpTreeEntry::SetTitle(const QString& title) { EditTitle->setText(title); }

int TFormNewHelpTreeEntry::HelpContext() const
{
    bool ok = false;
    const int id = EditHelpContext->text().trimmed().toInt(&ok);
    // " 12 " gives 12, while "12a" and an empty text give 0. "-3" is returned as -3 and still
    // leaves OK disabled.
    return ok ? id : 0;
}

void TFormNewHelpTreeEntry::SetHelpContext(int id) { EditHelpContext->setText(QString::number(id)); }

int TFormNewHelpTreeEntry::ImageIndex() const
{
    for (QToolButton* b : FImages)
        if (b->isChecked()) return b->property("Tag").toInt();
    return -1;
}

void TFormNewHelpTreeEntry::SetImageIndex(int index)
{
    // An index outside the list, -1 included, is ignored and keeps the present choice.
    if (index >= 0 && index < FImages.size()) FImages[index]->setChecked(true);
}

void TFormNewHelpTreeEntry::SetImageList(const QList<QIcon>* images)
{
    FImageList = images;
    // Null only replaces the stored pointer; buttons from earlier calls stay.
    if (!images) return;
    // Read before the new buttons are made, so that the same column is checked in the new row.
    // With no choice it is -1, which equals no i, and the row starts unchecked.
    const int current = ImageIndex();
    for (int i = 0; i < images->size(); ++i) {
        auto* b = new QToolButton(ScrollBoxImages->widget());
        b->setAutoRaise(true);
        b->setCheckable(true);
        b->setIcon(images->at(i));
        b->setIconSize(QSize(16, 16));
        b->setProperty("Tag", i);
        b->setChecked(i == current);
        FGroup->addButton(b);
        FImageGrid->addWidget(b, FRows, i);
        b->show();
        FImages.append(b);
    }
    ++FRows;
}
