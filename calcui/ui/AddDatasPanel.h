#pragma once

#include "calc/items/CalcInfoIcons.h"
#include "calc/modules/CalcDecl.h"
#include "foundation/process/BasicClasses.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class TCalcNumContParam;
class TCalcSource;
class TCustomAutoAlignGroupBox;
class TFieldCalcLink;
class TMxAdditionalDatas;
class TSuperCalcModule;

// The additional data of a document in a calculation window: per field a long and a short caption label and
// the field's control, in the columns of the window's numeric containers. Bound through a calc source to the
// document's item "Identifier", it listens to the document's collection and rebuilds on each definition
// change; the controls of fields that stay survive a rebuild.
class TAddDatasPanel : public QWidget
{
    Q_OBJECT
    // The enclosing box hands its detail level down through this property.
    Q_PROPERTY(int DetailLevel READ DetailLevelInt WRITE SetDetailLevelInt)
public:
    explicit TAddDatasPanel(QWidget* parent = nullptr);
    ~TAddDatasPanel() override;

    TCalcSource* CalcSource() const;
    void SetCalcSource(TCalcSource* source);
    TSuperCalcModule* SuperCalcModule() const;
    // The collection the panel shows; none while the source has no linked module.
    TMxAdditionalDatas* AdditionalDatas() const;
    TCalcNumContParam* CalcNumContParam() const { return fParam; }
    void SetCalcNumContParam(TCalcNumContParam* param);
    TEDetailLevel DetailLevel() const { return fDetailLevel; }
    // Inside an auto-align group box the box's level holds.
    void SetDetailLevel(TEDetailLevel level);
    int DetailLevelInt() const { return int(fDetailLevel); }
    void SetDetailLevelInt(int level) { SetDetailLevel(static_cast<TEDetailLevel>(level)); }
    bool Invisible() const { return fInvisible; }
    void SetInvisible(bool value);
    TInvisibleReason InvisibleReason() const;
    TCustomAutoAlignGroupBox* ParentAAGB() const;
    TFieldCalcLink* CalcLink() const { return fLink.get(); }

    // Labels and field controls in layout order, for printing.
    int SortedControlCount() const { return int(fSorted.size()); }
    QWidget* SortedControls(int index) const { return fSorted.at(index); }

    void RefreshVisible();
    void RefreshControls() { CreateDataControls(); }
    // Width and height follow the children; the enclosing box aligns again when they change.
    void Resize();

protected:
    bool event(QEvent* event) override;

private:
    void LinkEditingChange();
    void Register();
    void Unregister();
    void CreateDataControls();
    // The last widget before the panel that takes the focus by Tab, none when the panel leads its window.
    QWidget* FocusableBefore();

    std::unique_ptr<TFieldCalcLink> fLink;
    QPointer<TCalcNumContParam> fParam;
    TEventHandle fParamHandle = TEventHandle::None;
    TCalcSource* fSource = nullptr;
    TEventHandle fSourceHandle = TEventHandle::None;
    TEDetailLevel fDetailLevel = dlHigh;
    TInvisibleReason fOldInvisibleReason;
    bool fInvisible = false;
    TMxAdditionalDatas* fAddDatas = nullptr;
    std::vector<QPointer<QWidget>> fSorted;
    int fOptionsListener = 0;
    bool fBuilding = false;
};
