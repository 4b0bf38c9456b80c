#pragma once

// The value-dialog components of the calculation windows. Each runs its form the frame's way: the form is
// created, told the item names, bound to the component's calc source, shown modally, and on its result the
// component does what its kind asks.

#include "calcui/ui/ValueDialog.h"
#include "dbdialogs/names/ItemNames.h"
#include "foundation/decl/MxClasses.h"

#include <QPointer>
#include <QString>

class TFormMaterial;
class TFormPipeClassDataBase;
class TFormSubstances;
class TFormUseValue;
class TSuperCalcModule;

// A value dialog made by class name: the name-to-class registry makes it through TClassInfo.
class TDbValueDialog : public TCalcValueDialog
{
    Q_OBJECT
public:
    using TCalcValueDialog::TCalcValueDialog;
    // The linked module of the calc source when it is a document.
    TSuperCalcModule* SuperCalcModule() const;
    // The window that the form of a sender's dialog belongs to.
    static QWidget* FormParent(QWidget* sender);
};

class TDPipeClass : public TDbValueDialog
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    explicit TDPipeClass(QObject* owner = nullptr);
    TPipeClassItemNames* ItemNames() const { return FItemNames; }
    void Execute(QWidget* sender) override;
    void InitForm();
    void GetCaption(QString& text) const override;
    // The form while the dialog is open.
    TFormPipeClassDataBase* FormPipeClass() const;

private:
    QPointer<TFormPipeClassDataBase> FFormPipeClass;
    TPipeClassItemNames* FItemNames;
    QString fStorePipeClass, fStoreDN, fStorePN;
};

class TDSubstances : public TDbValueDialog
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    explicit TDSubstances(QObject* owner = nullptr);
    TSubstancesItemNames* ItemNames() const { return FItemNames; }
    void Execute(QWidget* sender) override;
    void InitForm();
    void GetCaption(QString& text) const override;
    TFormSubstances* FormSubstances() const;

private:
    QPointer<TFormSubstances> FForm;
    TSubstancesItemNames* FItemNames;
};

class TDMaterial : public TDbValueDialog
{
    Q_OBJECT
    MX_DECLARE_CLASS()
    Q_PROPERTY(QString MatNo READ MatNo WRITE SetMatNo)
    Q_PROPERTY(bool CalledFromMatExplorer READ CalledFromMatExplorer WRITE SetCalledFromMatExplorer)
public:
    explicit TDMaterial(QObject* owner = nullptr);
    TMaterialItemNames* ItemNames() const { return FItemNames; }
    QString MatNo() const { return FMatNo; }
    void SetMatNo(const QString& v) { FMatNo = v; }
    bool CalledFromMatExplorer() const { return FCalledFromMatExplorer; }
    void SetCalledFromMatExplorer(bool v) { FCalledFromMatExplorer = v; }
    void Execute(QWidget* sender) override;
    void InitForm();
    void GetCaption(QString& text) const override;
    TFormMaterial* FormMaterial() const;

private:
    QPointer<TFormMaterial> FForm;
    TMaterialItemNames* FItemNames;
    QString FMatNo;
    bool FCalledFromMatExplorer = false;
};

// What the three take-over components share: a shown item, a target item and the kind of copy.
class TDUseValue : public TDbValueDialog
{
    Q_OBJECT
public:
    using TDbValueDialog::TDbValueDialog;
    void Execute(QWidget* sender) override;
    TFormUseValue* Form() const;

protected:
    virtual QString SourceName() const = 0;
    virtual QString TargetName() const = 0;
    virtual bool CopyByValue() const { return false; }
    // Whether the form is told the two names and "Ok" follows the target's read-only state.
    virtual bool HandsNames() const { return true; }

private:
    QPointer<TFormUseValue> FForm;
};

class TDUseTv : public TDUseValue
{
    Q_OBJECT
    MX_DECLARE_CLASS()
    Q_PROPERTY(QString tv1Name READ tv1Name WRITE Settv1Name)
    Q_PROPERTY(QString t1Name READ t1Name WRITE Sett1Name)
public:
    explicit TDUseTv(QObject* owner = nullptr) : TDUseValue(owner) {}
    QString tv1Name() const { return Ftv1Name; }
    void Settv1Name(const QString& v) { Ftv1Name = v; }
    QString t1Name() const { return Ft1Name; }
    void Sett1Name(const QString& v) { Ft1Name = v; }
    void GetCaption(QString& text) const override;

protected:
    QString SourceName() const override { return Ftv1Name; }
    QString TargetName() const override { return Ft1Name; }

private:
    QString Ftv1Name = QStringLiteral("tv1");
    QString Ft1Name = QStringLiteral("t1");
};

class TDUsePv : public TDUseValue
{
    Q_OBJECT
    MX_DECLARE_CLASS()
    Q_PROPERTY(QString Pv1Name READ Pv1Name WRITE SetPv1Name)
    Q_PROPERTY(QString P1Name READ P1Name WRITE SetP1Name)
public:
    explicit TDUsePv(QObject* owner = nullptr) : TDUseValue(owner) {}
    QString Pv1Name() const { return FPv1Name; }
    void SetPv1Name(const QString& v) { FPv1Name = v; }
    QString P1Name() const { return FP1Name; }
    void SetP1Name(const QString& v) { FP1Name = v; }
    void GetCaption(QString& text) const override;

protected:
    QString SourceName() const override { return FPv1Name; }
    QString TargetName() const override { return FP1Name; }
    bool CopyByValue() const override { return true; }

private:
    QString FPv1Name = QStringLiteral("pv1");
    QString FP1Name = QStringLiteral("p1");
};

class TDUsePnc : public TDUseValue
{
    Q_OBJECT
    MX_DECLARE_CLASS()
public:
    explicit TDUsePnc(QObject* owner = nullptr) : TDUseValue(owner) {}
    void GetCaption(QString& text) const override;

protected:
    QString SourceName() const override { return QStringLiteral("P2nc"); }
    QString TargetName() const override { return QStringLiteral("P2"); }
    bool HandsNames() const override { return false; }
};
