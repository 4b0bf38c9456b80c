#pragma once

#include <QDialog>

class QRadioButton;

// The source language of a copy between the helps ("Quelle waehlen").
class TFormSelectLanguage : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSelectLanguage(QWidget* parent = nullptr);
    // 0 German, 1 English, -1 when neither is chosen.
    int Lang() const;
    // 0 and 1 choose a language; any other value neither.
    void SetLang(int lang);

    QRadioButton* RadioGerman = nullptr;
    QRadioButton* RadioEnglish = nullptr;
};
