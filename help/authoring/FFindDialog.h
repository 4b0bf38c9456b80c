#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The authoring window's find dialog ("Suchen"): a tool window on top that stays open while searching; the
// search itself is the window's (OnSearch).
class TFormFindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFindDialog(QWidget* parent = nullptr);
    QString SearchString() const;
    void SetSearchString(const QString& text);
    bool WantCase() const;
    bool GoForeward() const;
    bool FindTitle() const;
    bool FindCalcItemName() const;
    bool FindFileName() const;
    bool FindControlName() const;
    std::function<void(TFormFindDialog*)> OnSearch;

    QLineEdit* EditSearchstring = nullptr;
    QCheckBox* CheckBoxCase = nullptr;
    QRadioButton* RadioForward = nullptr;
    QRadioButton* RadioBackward = nullptr;
    QCheckBox* CheckBoxTitle = nullptr;
    QCheckBox* CheckBoxItemName = nullptr;
    QCheckBox* CheckBoxFileName = nullptr;
    QCheckBox* CheckBoxControlName = nullptr;
    QPushButton* ButtonSearch = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
