#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asked before a save when the file name and the calculation's identifier differ: save under the identifier
// (0), take the file name as identifier (1) or change nothing (2, preselected).
class TFormDifferentFileName : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDifferentFileName(QWidget* owner = nullptr);

    void SetNames(const QString& identifier, const QString& fileName);
    int Choice() const;
    void SetChoice(int choice);

    QLineEdit* EditIdentifier() const { return FEditIdentifier; }
    QLineEdit* EditFileName() const { return FEditFileName; }
    QRadioButton* ChoiceButton(int index) const;
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

private:
    void FollowChoice();

    QButtonGroup* FGroup = nullptr;
    QLineEdit* FEditIdentifier = nullptr;
    QLineEdit* FEditFileName = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};
