#pragma once

#include <QString>

class QFont;
class QLabel;
class QMetaObject;
class QObject;
class QWidget;

// The self-laying-out group box as the bound controls see it: its detail level, and the two calls with which a
// control tells it that its contents changed.
class IAutoAlignGroupBox
{
public:
    virtual ~IAutoAlignGroupBox() = default;
    virtual int GetDetailLevel() const = 0;
    virtual void SetDetailLevel(int level) = 0;
    virtual void SetDetailValid(bool valid) = 0;
    virtual void RefreshDetailLevel() = 0;
    // The head line shows: a box with one is a headed group for keyboard navigation.
    virtual bool HeadLineVisible() const { return false; }
    virtual bool GetInvisible() const { return false; }
    // One detail level more or less.
    virtual void MoreDetails() {}
    virtual void LessDetails() {}
};

// Questions about the tree of widgets. Classes are Qt meta-objects; "of the class" includes descendants
// except where said.
bool IsParent(const QWidget* control, const QWidget* container);
bool IsWinControlOrParent(const QWidget* control, const QWidget* container);
QWidget* CheckParent(const QWidget* control, const QMetaObject& cls);
QWidget* CheckParentAndSelf(QWidget* control, const QMetaObject& cls);
// The first direct child of exactly that class.
QWidget* CheckParentChild(const QWidget* container, const QMetaObject& cls);
// depth -1: unlimited; 1: the direct children only; 0: nothing.
int CountChildControls(const QWidget* container, const QMetaObject& cls, int depth);
bool EqualFonts(const QFont& a, const QFont& b);
// The rest of a name that starts with "AutoAlignGroupBox"; empty otherwise.
QString GetIdentFromCompName(const QObject* component);
QWidget* ControlOfLabel(const QLabel* label);
QLabel* LabelOfControl(const QWidget* control);
bool ReadOnlyOfControl(const QObject* control);

// The nearest enclosing self-laying-out group box, and the box when it is the direct parent.
IAutoAlignGroupBox* EnclosingAutoAlignGroupBox(const QWidget* control);
IAutoAlignGroupBox* ParentAutoAlignGroupBox(const QWidget* control);
