#pragma once

#include "dbdialogs/valuedialogs/FValueDialog.h"

class QPushButton;
class TAutoAlignGroupBox;
class TCalcNumContainer;

// The take-over dialogs: a derived value shown read-only; OK copies it into an input of the document.
class TFormUseValue : public TFormValueDialog
{
    Q_OBJECT
public:
    enum TCopyKind
    {
        ckText,  // the value as stored in its basic unit, by text
        ckValue  // the value itself
    };
    TFormUseValue(const QString& sourceName, const QString& targetName, TCopyKind kind, bool sourceReadOnly,
                  QWidget* owner = nullptr);

    // The item the container shows and the target of the copy.
    QString SourceName() const { return FSourceName; }
    void SetSourceName(const QString& name);
    QString TargetName() const { return FTargetName; }
    void SetTargetName(const QString& name) { FTargetName = name; }

    void InitCalcComponents(TCalcSource* source, bool assignControls) override;
    // Copies when both items exist and the source's value is available; only a copy records a history step.
    void ApplyValues() override;
    // Whether the last ApplyValues copied.
    bool Copied() const { return FCopied; }

    TAutoAlignGroupBox* GroupBox() const { return FGroupBox; }
    TCalcNumContainer* Container() const { return FContainer; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

private:
    void LayoutForm();

    QString FSourceName;
    QString FTargetName;
    TCopyKind FKind;
    bool FCopied = false;
    TAutoAlignGroupBox* FGroupBox = nullptr;
    TCalcNumContainer* FContainer = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QWidget* FButtonPanel = nullptr;
};

class TFormUseTv : public TFormUseValue
{
    Q_OBJECT
public:
    explicit TFormUseTv(QWidget* owner = nullptr)
        : TFormUseValue(QStringLiteral("tv1"), QStringLiteral("t1"), ckText, true, owner)
    {
        setObjectName(QStringLiteral("FormUseTv"));
    }
};

class TFormUsePv : public TFormUseValue
{
    Q_OBJECT
public:
    explicit TFormUsePv(QWidget* owner = nullptr)
        : TFormUseValue(QStringLiteral("pv1"), QStringLiteral("p1"), ckValue, true, owner)
    {
        setObjectName(QStringLiteral("FormUsePv"));
    }
};

class TFormUsePnc : public TFormUseValue
{
    Q_OBJECT
public:
    explicit TFormUsePnc(QWidget* owner = nullptr)
        : TFormUseValue(QStringLiteral("P2nc"), QStringLiteral("P2"), ckText, false, owner)
    {
        setObjectName(QStringLiteral("FormUsePnc"));
    }
};
