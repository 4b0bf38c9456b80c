#pragma once

#include "app/calculator/ui/FCalculator.h"

#include <QHash>
#include <QPointer>

class TButtonPanel;
class TCustomAutoAlignGroupBox;
class TFormGroupSelect;

// The calculator the program opens. Bound to a section of a calculation window, it offers the values of the
// section's parameters as named memories, one group per box of the section, and a chooser of the groups the
// memory list shows. The imported groups live as long as the window; they are never stored.
class TFormMxCalculator : public TFormCalculator
{
    Q_OBJECT

public:
    explicit TFormMxCalculator(QWidget* Owner = nullptr);
    ~TFormMxCalculator() override;

    TCustomAutoAlignGroupBox* AutoAlignGroupBox() const;
    // Binds to the section (or to none) and imports its values; the previous import goes.
    void SetAutoAlignGroupBox(TCustomAutoAlignGroupBox* Section);
    TFormGroupSelect* FormGroupSelect() const { return FFormGroupSelect; }
    // The group whose memories hold the box's parameters; -1 for a box not imported.
    int GroupIdOfBox(const QObject* Box) const { return FGroupIds.value(Box, -1); }
    int ImportedGroupCount() const { return FGroupCounter - 1; }

    // "Auswahl": the chooser, then the memory list shows the chosen groups.
    void MemGroupSelectClick();

private:
    void ImportValues(TCustomAutoAlignGroupBox* Box);
    void ImportSubGroup(TCustomAutoAlignGroupBox* Box, int GroupId);
    void ImportControl(QWidget* Control, int GroupId);
    void RemoveImport();

    QPointer<TCustomAutoAlignGroupBox> FAutoAlignGroupBox;
    TFormGroupSelect* FFormGroupSelect = nullptr;
    TButtonPanel* ButtonPanelMemGroupSelect = nullptr;
    QHash<const QObject*, int> FGroupIds;
    // The boxes the chooser's tree shows: only they get a group of their own.
    QList<const QObject*> FBoxesInTree;
    int FGroupCounter = 1;
};
