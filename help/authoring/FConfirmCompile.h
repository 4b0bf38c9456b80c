#pragma once

#include <QDialog>

class QCheckBox;

// Asks before a help project is compiled ("DEVAVU"): "Ja" 6, "Nein" 7.
class TFormConfirmCompile : public QDialog
{
    Q_OBJECT
public:
    explicit TFormConfirmCompile(QWidget* parent = nullptr);
    bool WantCleanFileList() const;
    bool WantMarkModifications() const;
    void SetWantMarkModifications(bool value);

    QCheckBox* CheckBoxCleanFileList = nullptr;
    QCheckBox* CheckBoxMarkModifications = nullptr;
};
