#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "controls/NumFormat.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TAncestorCalcModule;
class TCalcItem;
class TClientDataSet;
class TClassInfo;

enum TEParamType : int
{
    ptUnknown,
    ptInteger,
    ptFloat,
    ptString,
    ptBoolean,
    ptChar
};

// Names calc items of a calc module and keeps subsets of them: fixed, disabled, selected (the table's
// columns in their order).
class TValList
{
public:
    TValList();
    ~TValList();
    TValList(const TValList&) = delete;
    TValList& operator=(const TValList&) = delete;

    // The stored value sets: one record a point, one field a parameter name.
    TClientDataSet& DataSet() const { return *FDataSet; }
    TAncestorCalcModule* CalcModule() const { return FCalcModule; }
    void SetCalcModule(TAncestorCalcModule* module) { FCalcModule = module; }

    const QStringList& Params() const { return FParams; }
    TEParamType ParamType(int i) const { return FTypes.at(static_cast<std::size_t>(i)); }
    const QStringList& FixedParams() const { return FFixedParams; }
    const QStringList& DisabledParams() const { return FDisabledParams; }
    QStringList& DisabledParams() { return FDisabledParams; }
    const QStringList& SelParams() const { return FSelParams; }
    void SetSelParams(const QStringList& names) { FSelParams = names; }

    // The calc item of that name when the module knows it, else null.
    TCalcItem* ParamByName(const QString& name) const;
    TCalcItem* Param(int i) const { return ParamByName(FParams.at(i)); }
    int IndexOfParam(const QString& name) const { return static_cast<int>(FParams.indexOf(name)); }
    void AddParam(const QString& name, TEParamType type);
    void DelParam(const QString& name);

    bool IsFix(int i) const { return FFixedParams.contains(FParams.at(i)); }
    // Listed once however often it is set.
    void SetIsFix(int i, bool value);
    bool IsFixByName(const QString& name) const;
    void AddFixParam(const QString& name);
    void DelFixParam(const QString& name);
    bool IsDisabled(int i) const { return FDisabledParams.contains(FParams.at(i)); }
    bool IsDisabledByName(const QString& name) const { return FDisabledParams.contains(name); }

    QString SelParamName(int i) const { return FSelParams.at(i); }
    int SelParamCount() const { return static_cast<int>(FSelParams.size()); }
    void AddSelParam(const QString& name) { FSelParams.append(name); }
    void InsertSelParam(int i, const QString& name) { FSelParams.insert(i, name); }
    void DelSelParam(const QString& name) { FSelParams.removeOne(name); }

    // The item's short caption, a parameter's followed by " [unit]"; empty below 0.
    QString Caption(int i) const;
    void DoInit() const
    {
        if (OnInit) OnInit(*this);
    }
    void RefreshList() const
    {
        if (OnCalculate) OnCalculate(*this);
    }

    std::function<void(const TValList&)> OnInit;
    std::function<void(const TValList&)> OnCalculate;
    std::function<void(const TValList&, int index, QString& caption)> OnGetCaption;
    QString SchemeExt;

private:
    std::unique_ptr<TClientDataSet> FDataSet;
    TAncestorCalcModule* FCalcModule = nullptr;
    QStringList FParams;
    std::vector<TEParamType> FTypes;
    QStringList FFixedParams;
    QStringList FDisabledParams;
    QStringList FSelParams;
};

// A calc module that publishes value lists by name.
class IValueListOwner
{
public:
    virtual ~IValueListOwner() = default;
    virtual TValList* ValueListByName(const QString& name) = 0;
};

class TExportParamList;

// One element of a compact parameter list; it leaves its list when it goes.
class TELBase
{
public:
    explicit TELBase(TExportParamList* list = nullptr) : FList(list) {}
    virtual ~TELBase();
    TELBase(const TELBase&) = delete;
    TELBase& operator=(const TELBase&) = delete;
    virtual bool IsHeadline() const { return false; }

    TExportParamList* FList = nullptr;
    QString FCaption;
    bool FChecked = true;
    bool FLowDetail = false;
    std::function<void(TELBase&)> FOnCheckStateChanged;
};

class TELHeadline : public TELBase
{
public:
    using TELBase::TELBase;
    bool IsHeadline() const override { return true; }
    bool FForceExport = false;
};

// A parameter row: one value, unit, icon set and state icon per point.
class TELItem : public TELBase
{
public:
    using TELBase::TELBase;
    QVariant Value(int i) const { return At(FValues, i, QVariant()); }
    TCalcInfoIcons ShownIcons(int i) const { return At(FShownIconsList, i, TCalcInfoIcons()); }
    QString CalcUnitName(int i) const { return i >= 0 && i < FCalcUnitNames.size() ? FCalcUnitNames.at(i) : QString(); }
    TTroubleIcon TroubleIcon(int i) const { return At(FTroubleIconList, i, tiCorrect); }

    QString FName;
    QString FShortCaption;
    int FLabelStyle = 3; // lsBoth
    TDisplayNumFormat FDisplayFormat;
    std::vector<QVariant> FValues;
    std::vector<QStringList> FNotes;
    std::vector<TCalcInfoIcons> FShownIconsList;
    std::vector<TTroubleIcon> FTroubleIconList;
    QStringList FCalcUnitNames;

private:
    template <class T> static T At(const std::vector<T>& v, int i, T none)
    {
        return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : none;
    }
};

class TELParameter : public TELItem
{
public:
    using TELItem::TELItem;
};

// The messages of one point by message class.
class TExportMessageList
{
public:
    struct TClassMessages
    {
        QString Name;
        const TClassInfo* Class = nullptr;
        QStringList Messages;
    };
    int MsgClassCount() const { return static_cast<int>(FClasses.size()); }
    int MessageCount(int cls) const { return static_cast<int>(FClasses.at(static_cast<std::size_t>(cls)).Messages.size()); }
    QString Messages(int cls, int i) const { return FClasses.at(static_cast<std::size_t>(cls)).Messages.at(i); }
    const TClassInfo* ClassOfMsgClasses(int cls) const { return FClasses.at(static_cast<std::size_t>(cls)).Class; }
    int Count() const;
    std::vector<TClassMessages> FClasses;
};

struct TExportListPrintOptions
{
    int ColCount = 5;
    bool WantNewPageBefore = false;
    bool WantNewPageAfter = false;
    bool WantLine = true;
    bool WantIcons = true;
};

// A prepared table of headlines and parameter rows, each row holding the values of several points, and the
// messages of each point.
class TExportParamList : public QObject
{
    Q_OBJECT
public:
    explicit TExportParamList(QObject* owner = nullptr) : QObject(owner) {}
    ~TExportParamList() override;
    TExportParamList(const TExportParamList&) = delete;
    TExportParamList& operator=(const TExportParamList&) = delete;

    int Count() const { return static_cast<int>(FElements.size()); }
    TELBase* Items(int i) const { return FElements.at(static_cast<std::size_t>(i)).get(); }
    template <class T> T* Add()
    {
        FElements.push_back(std::make_unique<T>(this));
        return static_cast<T*>(FElements.back().get());
    }
    // Takes the element out without freeing it.
    std::unique_ptr<TELBase> DelElement(TELBase* element);
    QString ColHeaders(int i) const { return i >= 0 && i < FColHeaders.size() ? FColHeaders.at(i) : QString(); }
    // The messages of point column i; null outside the message lists.
    TExportMessageList* Messages(int i) const;
    // Element i is a headline followed, before the next headline, by a checked element.
    bool HasCheckedChilds(int i) const;

    QStringList FColHeaders;
    QString FSchemeName;
    bool FIsPrivateScheme = false;
    int FValueCount = 0;
    QString FCaption;
    std::vector<std::unique_ptr<TExportMessageList>> FMessages;
    TExportListPrintOptions FPrintOptions;
    bool FWantUseDefaultScheme = false;

private:
    friend class TELBase;
    void Forget(const TELBase* element);
    std::vector<std::unique_ptr<TELBase>> FElements;
    bool FDestroying = false;
};
