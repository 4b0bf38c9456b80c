#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;

// One of several English translations of a contents title ("Uebersetzung waehlen").
class TFormMultiSelectTOCTranslation : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMultiSelectTOCTranslation(QWidget* parent = nullptr);
    void SetGermanText(const QString& text);
    QString EnglishText() const;
    void AddTranslations(const QStringList& candidates);

    QLineEdit* EditGerman = nullptr;
    QComboBox* ComboBoxEnglish = nullptr;
};
