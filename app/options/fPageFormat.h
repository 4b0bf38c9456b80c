#pragma once

#include "foundation/decl/misctype.h"

#include <QDialog>
#include <QString>

class TKelFilteredEdit;
class TNumEdit;
class QPushButton;

// The sizes of the page-format list: centimetres shown with the locale's separators ("#,##0.00 cm"), whole
// micrometres stored. A text is read up to its first blank, group separators ignored.
QString PageSizeText(qint64 micrometres);
// False for a text that is no number.
bool PageSizeOfText(const QString& text, qint64& micrometres);
// The characters a page-format name may hold; never ";", the separator of the stored form.
QString PageFormatNameCharacters();

// "Seitenformat definieren": a page format's name, width and height in centimetres.
class TFormPageFormat : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPageFormat(QWidget* parent = nullptr);

    QString FormatName() const;
    void SetFormatName(const QString& name);
    // Centimetres.
    Extended FormatWidth() const;
    Extended FormatHeight() const;
    void SetFormatWidth(Extended cm);
    void SetFormatHeight(Extended cm);

    TKelFilteredEdit* EditName() const { return FName; }
    TNumEdit* EditWidth() const { return FWidth; }
    TNumEdit* EditHeight() const { return FHeight; }
    QPushButton* ButtonOK() const { return FOK; }
    QPushButton* ButtonCancel() const { return FCancel; }

private:
    TKelFilteredEdit* FName = nullptr;
    TNumEdit* FWidth = nullptr;
    TNumEdit* FHeight = nullptr;
    QPushButton* FOK = nullptr;
    QPushButton* FCancel = nullptr;
};
