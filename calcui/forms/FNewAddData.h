#pragma once

#include "foundation/gui/FMinMax.h"

#include <QString>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClassInfo;

// The settings of one additional-data field: its name, long and short caption, kind and the kind's own
// settings (a panel the kind fills; the parameter kind puts its quantity choice there).
class TFormAddData : public TFormMinMax
{
    Q_OBJECT
public:
    explicit TFormAddData(QWidget* owner = nullptr);

    QString FieldName() const;
    void SetFieldName(const QString& name);
    QString FieldCaption() const;
    void SetFieldCaption(const QString& caption);
    QString FieldShortCaption() const;
    void SetFieldShortCaption(const QString& caption);
    // The kind of the chosen entry; setting it chooses the entry of that kind and builds its settings.
    const TClassInfo* FieldType() const;
    void SetFieldType(const TClassInfo* kind);

    QWidget* PanelSpecial() const { return fPanelSpecial; }
    QGroupBox* RadioGroupDataType() const { return fRadioGroup; }
    QLineEdit* EditName() const { return fEditName; }
    QLineEdit* EditCaption() const { return fEditCaption; }
    QLineEdit* EditShortCaption() const { return fEditShortCaption; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }

    // OK closes only with a name and a long caption.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DataTypeClick();
    void EditNameChange(const QString& name);
    void Relayout();

    QLineEdit* fEditName;
    QLineEdit* fEditCaption;
    QLineEdit* fEditShortCaption;
    QWidget* fPanelSpecial;
    QGroupBox* fRadioGroup;
    QButtonGroup* fKinds;
    std::vector<const TClassInfo*> fKindClasses;
    QPushButton* fButtonOK;
    QPushButton* fButtonCancel;
    QString fOldName;
};
