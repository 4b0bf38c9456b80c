/*
 * Three QObject classes keep item names in fixed arrays and publish each name as a Qt property, so
 * a name can be reached in code or through the meta-object. The named setters lead to SetName,
 * which ignores an unchanged text and otherwise stores it and calls PropChange. The chosen set is
 * published as an int, with accessors that cast to and from the enum. The classes share no base
 * beyond QObject, so a change to the common pattern has to be made in each.
 */
#pragma once

// The names of the calc items a value dialog serves, as a sub-object of its component. A name changed by hand
// marks the set as the class's own marker set; choosing a default set fills the names from its table. As names
// are given before the set (a window's data, a stream), individual names followed by the marker set stay.

#include <QObject>
#include <QString>
#include <functional>

using TItemNamesChangeEvent = std::function<void(QObject* sender)>;

// pcdfNone is the state of a new object. pcdfAll fills all six names and is also the value
// PropChange records.
enum TPipeClassDefaultSet : int
{
    pcdfNone = 0,
    pcdfAll = 1
};

// The names of the pipe class dialog's items. The accessors use fixed positions in FNames, and the
// table in SetDefaultSet follows the same order; a new name has to be added to both.
class TPipeClassItemNames : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(QString DN READ DN WRITE SetDN)
    Q_PROPERTY(QString PN READ PN WRITE SetPN)
    Q_PROPERTY(QString DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(QString DaP READ DaP WRITE SetDaP)
    Q_PROPERTY(QString TP READ TP WRITE SetTP)
    Q_PROPERTY(int DefaultSet READ DefaultSetInt WRITE SetDefaultSetInt)
public:
    explicit TPipeClassItemNames(QObject* parent = nullptr);

    QString PipeClass() const { return FNames[0]; }
    QString DN() const { return FNames[1]; }
    QString PN() const { return FNames[2]; }
    QString DiP() const { return FNames[3]; }
    QString DaP() const { return FNames[4]; }
    QString TP() const { return FNames[5]; }
    void SetPipeClass(const QString& v) { SetName(0, v); }
    void SetDN(const QString& v) { SetName(1, v); }
    void SetPN(const QString& v) { SetName(2, v); }
    void SetDiP(const QString& v) { SetName(3, v); }
    void SetDaP(const QString& v) { SetName(4, v); }
    void SetTP(const QString& v) { SetName(5, v); }

    TPipeClassDefaultSet DefaultSet() const { return FDefaultSet; }
    void SetDefaultSet(TPipeClassDefaultSet value);
    int DefaultSetInt() const { return FDefaultSet; }
    void SetDefaultSetInt(int value) { SetDefaultSet(static_cast<TPipeClassDefaultSet>(value)); }

    // Called after the new names are stored, with this object as the sender; it may be left empty.
    // Choosing a default set calls it once, after the last name is filled.
    TItemNamesChangeEvent OnPropChange;

protected:
    void PropChange();

private:
    void SetName(int index, const QString& value);

    // 0 PipeClass, 1 DN, 2 PN, 3 DiP, 4 DaP, 5 TP.
    QString FNames[6];
    TPipeClassDefaultSet FDefaultSet = pcdfNone;
};

// The first two fill the names from the property names, plain or with a "2" appended;
// sdfIndividuell fills nothing and marks names given one by one.
enum TSubstancesDefaultSet : int
{
    sdfFirstSubstance = 0,
    sdfSecondSubstance = 1,
    sdfIndividuell = 2
};

// SetDefaultSet finds the default texts by property position, so a new name needs its Q_PROPERTY,
// its TName entry and its accessor line, with the first two at the same position. DefaultSet has
// to stay behind the names: at position 21 it lies just past the last one the loop reads.
class TSubstancesItemNames : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FluidName READ FluidName WRITE SetFluidName)
    Q_PROPERTY(QString ExtFluids READ ExtFluids WRITE SetExtFluids)
    Q_PROPERTY(QString Cf READ Cf WRITE SetCf)
    Q_PROPERTY(QString Kappa1 READ Kappa1 WRITE SetKappa1)
    Q_PROPERTY(QString M READ M WRITE SetM)
    Q_PROPERTY(QString Ri READ Ri WRITE SetRi)
    Q_PROPERTY(QString My READ My WRITE SetMy)
    Q_PROPERTY(QString Omega READ Omega WRITE SetOmega)
    Q_PROPERTY(QString Pc READ Pc WRITE SetPc)
    Q_PROPERTY(QString RhoC READ RhoC WRITE SetRhoC)
    Q_PROPERTY(QString RhoN READ RhoN WRITE SetRhoN)
    Q_PROPERTY(QString Tc READ Tc WRITE SetTc)
    Q_PROPERTY(QString Ts READ Ts WRITE SetTs)
    Q_PROPERTY(QString Tt READ Tt WRITE SetTt)
    Q_PROPERTY(QString Zc READ Zc WRITE SetZc)
    Q_PROPERTY(QString Zn READ Zn WRITE SetZn)
    Q_PROPERTY(QString RhoNRiM READ RhoNRiM WRITE SetRhoNRiM)
    Q_PROPERTY(QString StandardConditions READ StandardConditions WRITE SetStandardConditions)
    Q_PROPERTY(QString DisplayPhase READ DisplayPhase WRITE SetDisplayPhase)
    Q_PROPERTY(QString Formula READ Formula WRITE SetFormula)
    Q_PROPERTY(QString Manufacturer READ Manufacturer WRITE SetManufacturer)
    Q_PROPERTY(int DefaultSet READ DefaultSetInt WRITE SetDefaultSetInt)
public:
    // In declaration order.
    enum TName : int
    {
        // inCount stands last and so gives the number of names, 21; it sizes FNames and is itself
        // no valid index.
        inFluidName, inExtFluids, inCf, inKappa1, inM, inRi, inMy, inOmega, inPc, inRhoC, inRhoN, inTc, inTs,
        inTt, inZc, inZn, inRhoNRiM, inStandardConditions, inDisplayPhase, inFormula, inManufacturer, inCount
    };

    explicit TSubstancesItemNames(QObject* parent = nullptr);

    // The name is used directly as an array index, so it must lie below inCount.
    QString Name(TName name) const { return FNames[name]; }
    void SetName(TName name, const QString& value);

// PEL_SUBSTANCE_NAME(Tc) gives Tc(), which returns FNames[inTc], and SetTc(), which goes through
// SetName. The argument must therefore match both the enum entry without its "in" and the READ and
// WRITE names of the property.
#define PEL_SUBSTANCE_NAME(Prop)                                                                             \
    QString Prop() const { return FNames[in##Prop]; }                                                        \
    void Set##Prop(const QString& v) { SetName(in##Prop, v); }
    PEL_SUBSTANCE_NAME(FluidName)
    PEL_SUBSTANCE_NAME(ExtFluids)
    PEL_SUBSTANCE_NAME(Cf)
    PEL_SUBSTANCE_NAME(Kappa1)
    PEL_SUBSTANCE_NAME(M)
    PEL_SUBSTANCE_NAME(Ri)
    PEL_SUBSTANCE_NAME(My)
    PEL_SUBSTANCE_NAME(Omega)
    PEL_SUBSTANCE_NAME(Pc)
    PEL_SUBSTANCE_NAME(RhoC)
    PEL_SUBSTANCE_NAME(RhoN)
    PEL_SUBSTANCE_NAME(Tc)
    PEL_SUBSTANCE_NAME(Ts)
    PEL_SUBSTANCE_NAME(Tt)
    PEL_SUBSTANCE_NAME(Zc)
    PEL_SUBSTANCE_NAME(Zn)
    PEL_SUBSTANCE_NAME(RhoNRiM)
    PEL_SUBSTANCE_NAME(StandardConditions)
    PEL_SUBSTANCE_NAME(DisplayPhase)
    PEL_SUBSTANCE_NAME(Formula)
    PEL_SUBSTANCE_NAME(Manufacturer)
#undef PEL_SUBSTANCE_NAME

    TSubstancesDefaultSet DefaultSet() const { return FDefaultSet; }
    void SetDefaultSet(TSubstancesDefaultSet value);
    int DefaultSetInt() const { return FDefaultSet; }
    void SetDefaultSetInt(int value) { SetDefaultSet(static_cast<TSubstancesDefaultSet>(value)); }

    TItemNamesChangeEvent OnPropChange;

protected:
    void PropChange();

private:
    QString FNames[inCount];
    // Starting at sdfIndividuell and not at 0 makes the choice of sdfFirstSubstance on a new
    // object a real change, which fills the names.
    TSubstancesDefaultSet FDefaultSet = sdfIndividuell;
};

// dfNoPipe fills number and name and empties the condition; dfAll fills all three. dfNone empties
// them when another set was in force, and is the marker for names given singly.
enum TMaterialDefaultSet : int
{
    dfNone = 0,
    dfNoPipe = 1,
    dfAll = 2
};

// The default texts here are not the property names: MatDINNo gets "EN13480No" and MatName gets
// "EN13480Name".
class TMaterialItemNames : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString MatDINNo READ MatDINNo WRITE SetMatDINNo)
    Q_PROPERTY(QString MatName READ MatName WRITE SetMatName)
    Q_PROPERTY(QString Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(int DefaultSet READ DefaultSetInt WRITE SetDefaultSetInt)
public:
    explicit TMaterialItemNames(QObject* parent = nullptr);

    QString MatDINNo() const { return FNames[0]; }
    QString MatName() const { return FNames[1]; }
    QString Condition() const { return FNames[2]; }
    void SetMatDINNo(const QString& v) { SetName(0, v); }
    void SetMatName(const QString& v) { SetName(1, v); }
    void SetCondition(const QString& v) { SetName(2, v); }

    TMaterialDefaultSet DefaultSet() const { return FDefaultSet; }
    // Fills the names of the set without calling PropChange.
    void SetDefaultSet(TMaterialDefaultSet value);
    int DefaultSetInt() const { return FDefaultSet; }
    void SetDefaultSetInt(int value) { SetDefaultSet(static_cast<TMaterialDefaultSet>(value)); }

    TItemNamesChangeEvent OnPropChange;

protected:
    void PropChange();

private:
    void SetName(int index, const QString& value);

    // 0 number, 1 name, 2 condition; SetDefaultSet relies on this order.
    QString FNames[3];
    TMaterialDefaultSet FDefaultSet = dfNone;
};
