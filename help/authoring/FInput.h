#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// A one-line prompt; OK needs a text unless an empty one is allowed.
class TFormInput : public QDialog
{
    Q_OBJECT
public:
    explicit TFormInput(QWidget* parent = nullptr);
    bool AllowEmpty() const { return FAllowEmpty; }
    void SetAllowEmpty(bool value);

    QLineEdit* Edit = nullptr;
    QPushButton* ButtonOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshOK();
    bool FAllowEmpty = false;
};
