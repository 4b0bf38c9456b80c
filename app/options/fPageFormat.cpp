/*
 * Converts page sizes between whole micrometres and centimetre text, and builds the dialog that
 * edits a page format's name, width and height. The dialog keeps no values besides its edits:
 * setters write into them, getters read them back. OK and Cancel merely end it with accept or
 * reject, so the caller fills it first and reads it after an accept.
 */
#include "app/options/fPageFormat.h"

#include "controls/ui/KelExtCtrls.h"
#include "controls/ui/NumEdit.h"
#include "foundation/tables/TableField.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

// A centimetre has 10000 micrometres, so 210000 becomes 21.00 cm with the locale's separators. Two
// decimals drop anything finer than 100 micrometres: 215944 shows as 21.59 and reads back as
// 215900.
QString PageSizeText(qint64 micrometres)
{
    return FormatFloatPattern(QStringLiteral("#,##0.00"), static_cast<Extended>(micrometres) / 10000.0L) +
           QStringLiteral(" cm");
}

// In a locale with "." for groups and "," for decimals, "1.234,50 cm" is cut to "1.234,50", then
// to "1234,50", and gives 12345000. On false, micrometres keeps the caller's value.
bool PageSizeOfText(const QString& text, qint64& micrometres)
{
    QString number = text.trimmed();
    const int blank = number.indexOf(u' ');
    if (blank >= 0) number.truncate(blank);
    const QString group = QLocale().groupSeparator();
    const QString decimal = LocaleDecimalSeparator();
    // Where both separators are the same character it has to stay, or "21,5" would turn into 215.
    if (!group.isEmpty() && group != decimal) number.remove(group);
    // A group separator that is a non-breaking or narrow blank never reaches here: the text stops at a blank
    // only for the plain one.
    number.remove(QChar(0x00A0)).remove(QChar(0x202F));
    Extended cm = 0;
    if (number.isEmpty() || !TryStrToFloat(number, decimal, cm)) return false;
    // Rounds instead of truncating, since a decimal such as 21.59 has no exact binary form and
    // could lose a micrometre.
    micrometres = static_cast<qint64>(std::llround(cm * 10000.0L));
    return true;
}

QString PageFormatNameCharacters()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789") +
           QString::fromUtf8("ß,.-_#'+!§$%&()={[]}");
}

namespace {

TNumEdit* SizeEdit(QWidget* parent)
{
    auto* edit = new TNumEdit(parent);
    // The lower limit is 100 micrometres, the smallest step PageSizeText can show.
    edit->SetMinValue(0.01L);
    edit->SetMaxValue(100000.0L);
    edit->Null = false;
    return edit;
}

} // namespace

TFormPageFormat::TFormPageFormat(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPageFormat"));
    setWindowTitle(Translate("Seitenformat definieren"));
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    FName = new TKelFilteredEdit(this);
    FName->SetAllowed(PageFormatNameCharacters());
    FWidth = SizeEdit(this);
    FHeight = SizeEdit(this);
    auto* nameLabel = new QLabel(Translate("&Name:"), this);
    auto* widthLabel = new QLabel(Translate("&Breite:"), this);
    auto* heightLabel = new QLabel(Translate("&Hoehe:"), this);
    // The "&" letter of a label moves the focus only when the label has a buddy.
    nameLabel->setBuddy(FName);
    widthLabel->setBuddy(FWidth);
    heightLabel->setBuddy(FHeight);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(FName, 0, 1, 1, 2);
    grid->addWidget(widthLabel, 1, 0);
    grid->addWidget(FWidth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), this), 1, 2);
    grid->addWidget(heightLabel, 2, 0);
    grid->addWidget(FHeight, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), this), 2, 2);
    main->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    FOK = new QPushButton(Translate("&OK"), this);
    FOK->setDefault(true);
    FCancel = new QPushButton(Translate("&Abbrechen"), this);
    // Push buttons in a dialog are auto-default, so a focused Cancel would take the Enter key;
    // this leaves Enter to OK.
    FCancel->setAutoDefault(false);
    buttons->addWidget(FOK);
    buttons->addWidget(FCancel);
    main->addLayout(buttons);
    connect(FOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormPageFormat::FormatName() const
{
    // Pasted text passes no key filter: the separator of the stored form never gets through.
    QString name = FName->text();
    name.remove(u';');
    return name;
}

void TFormPageFormat::SetFormatName(const QString& name)
{
    FName->setText(name);
}

Extended TFormPageFormat::FormatWidth() const
{
    return FWidth->Value();
}

Extended TFormPageFormat::FormatHeight() const
{
    return FHeight->Value();
}

void TFormPageFormat::SetFormatWidth(Extended cm)
{
    FWidth->SetValue(cm);
}

void TFormPageFormat::SetFormatHeight(Extended cm)
{
    FHeight->SetValue(cm);
}
