#pragma once

#include "app/edition/TezDialogRules.h"
#include "dbdialogs/valuedialogs/DValueDialogs.h"
#include "dbdialogs/valuedialogs/FValueDialog.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;

// "Actuator": the maker's actuator type and configuration, with the arrangement on the construction chosen.
class TFormActuatorTez : public TFormValueDialog
{
    Q_OBJECT
public:
    explicit TFormActuatorTez(QWidget* owner = nullptr);
    void InitCalcComponents(TCalcSource* source, bool assignControls) override;
    void ApplyValues() override;
    void SetActuatorType(const QString& text);
    void SetConfiguration(const QString& text);
    QString GetActuatorType() const;
    QString GetConfiguration() const;

    QComboBox* TypeList() const { return FType; }
    QComboBox* ConfigurationList() const { return FConfiguration; }
    QLabel* BallPicture() const { return FBall; }
    QLabel* SeatPicture() const { return FSeat; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

private:
    void ShowChoice();
    TTezActuatorChoice FChoice;
    QComboBox* FType = nullptr;
    QComboBox* FConfiguration = nullptr;
    QLabel* FBall = nullptr;
    QLabel* FSeat = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};

// "How to order": the order code in a masked edit over the key of its positions.
class TFormValveCodeTez : public TFormValueDialog
{
    Q_OBJECT
public:
    explicit TFormValveCodeTez(QWidget* owner = nullptr);
    void InitCalcComponents(TCalcSource* source, bool assignControls) override;
    void ApplyValues() override;
    QLineEdit* CodeEdit() const { return FCode; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

private:
    TTezOrderPattern FPattern;
    QLineEdit* FCode = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};

// The two components run their form beside the field that opened it; Cancel gives the document back.
class TDActuatorTez : public TDbValueDialog
{
    Q_OBJECT
public:
    using TDbValueDialog::TDbValueDialog;
    void Execute(QWidget* sender) override;
    void GetCaption(QString& text) const override;
};

class TDValveCodeTez : public TDbValueDialog
{
    Q_OBJECT
public:
    using TDbValueDialog::TDbValueDialog;
    void Execute(QWidget* sender) override;
    void GetCaption(QString& text) const override;
};
