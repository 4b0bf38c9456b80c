#pragma once

#include "foundation/decl/MxClasses.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class TMxAdditionalData;
class TMxAddDataControlList;

// One control showing a field, with the caption labels that belong to it. Calc never sees widgets: the
// controls are QObjects, watched so that one destroyed elsewhere leaves the list.
class TMxAddDataControl
{
public:
    TMxAddDataControl(TMxAddDataControlList* list, QObject* control, bool wantAutoFree);
    ~TMxAddDataControl();
    TMxAddDataControl(const TMxAddDataControl&) = delete;
    TMxAddDataControl& operator=(const TMxAddDataControl&) = delete;

    QObject* Control() const { return fControl; }
    bool WantAutoFree() const { return fWantAutoFree; }
    TMxAddDataControlList* List() const { return fList; }

    void AddLabel(QObject* label);
    void DeleteLabel(QObject* label);
    bool IsLabelOfControl(const QObject* label) const;
    // The labels still alive, in the order they were added.
    std::vector<QObject*> Labels() const;

private:
    friend class TMxAddDataControlList;
    QPointer<QObject> fControl;
    bool fWantAutoFree;
    TMxAddDataControlList* fList;
    std::vector<QPointer<QObject>> fLabels;
    QMetaObject::Connection fWatch;
};

// The controls that show one field, in the order they were added.
class TMxAddDataControlList
{
public:
    explicit TMxAddDataControlList(TMxAdditionalData* parent) : fParent(parent) {}
    ~TMxAddDataControlList();
    TMxAddDataControlList(const TMxAddDataControlList&) = delete;
    TMxAddDataControlList& operator=(const TMxAddDataControlList&) = delete;

    TMxAdditionalData* Parent() const { return fParent; }
    TMxAddDataControl& Add(QObject* control, bool wantAutoFree);
    // Frees the entry and, when it owns it, the control.
    void Delete(int index);
    void Delete(QObject* control);
    int IndexOf(const QObject* control) const;
    bool IsInList(const QObject* control) const { return IndexOf(control) >= 0; }
    TMxAddDataControl* DataOfControl(const QObject* control) const;
    TMxAddDataControl* DataControlOfLabel(const QObject* label) const;
    bool LabelIsInList(const QObject* label) const { return DataControlOfLabel(label) != nullptr; }
    void DeleteLabel(QObject* label);
    // The first entry whose control sits directly on the parent.
    TMxAddDataControl* MxControlOfParent(const QObject* parent) const;
    QObject* ControlOfParent(const QObject* parent) const;
    // The field's value into every control, in order.
    void WriteValue();
    int Count() const { return int(fList.size()); }
    TMxAddDataControl& Item(int index) const { return *fList.at(index); }
    QObject* Control(int index) const { return fList.at(index)->Control(); }

private:
    friend class TMxAddDataControl;
    // A control destroyed elsewhere: its entry goes without freeing it again.
    void ControlDestroyed(const TMxAddDataControl* entry);

    TMxAdditionalData* fParent;
    std::vector<std::unique_ptr<TMxAddDataControl>> fList;
};

// What a panel proposes for a field's control; a kind may change it.
struct TAddDataDimensions
{
    int Width = 0;
    int Height = 0;
    // Extra offset of the control's top and extra gap below it.
    int TopOffset = 0;
    int BottomGap = 0;
};

// The widget work of one kind of field, registered per kind by the user interface.
class IAddDataControlAdapter
{
public:
    virtual ~IAddDataControlAdapter() = default;
    // A control of the kind's control class on parent (a widget, or none); a width or height below 1 keeps
    // the control's own.
    virtual QObject* NewControl(QObject* parent, int left, int top, int width, int height) = 0;
    // Whether the control is of the kind's control class; every other call does nothing for any other.
    virtual bool IsKindControl(const QObject* control) const = 0;
    // Prepares the control and binds its "user has left it" notification to field.ControlDataChange.
    virtual void InitControl(TMxAdditionalData& field, QObject* control) = 0;
    virtual void WriteToControl(const TMxAdditionalData& field, QObject* control) = 0;
    // Stores the control's value through the field's value setter.
    virtual void ReadFromControl(TMxAdditionalData& field, QObject* control) = 0;
    // The kind's settings in the new-field dialog; the parameter kind alone has some.
    virtual QObject* SpecialPanel(QObject* /*parent*/) { return nullptr; }
    virtual void WriteToPanel(const TMxAdditionalData& /*field*/, QObject* /*panel*/) {}
    virtual void ReadFromPanel(TMxAdditionalData& /*field*/, QObject* /*panel*/) {}
};

// The adapter of a kind; replaces an earlier one, and null removes it.
void RegisterAddDataControlAdapter(const TClassInfo& kind, std::shared_ptr<IAddDataControlAdapter> adapter);
// The adapter of the kind or of its nearest registered ancestor; null when there is none.
IAddDataControlAdapter* AddDataControlAdapter(const TClassInfo& kind);
