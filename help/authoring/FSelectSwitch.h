#pragma once

#include <QDialog>
#include <QPointer>

class QTreeWidget;
class QTreeWidgetItem;

// Chooses the switch on which a control's help is split ("Schalter auswählen"): the window's switches and
// the sections that hold one.
class TFormSelectSwitch : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSelectSwitch(QWidget* parent = nullptr);
    QWidget* RootControl() const { return FRootControl; }
    void SetRootControl(QWidget* root);
    // The control of the focused node; none without one.
    QWidget* SwitchControl() const;

    QTreeWidget* VSTreeCtrls = nullptr;

private:
    void AddControl(QWidget* control, QTreeWidgetItem* parent);
    void OKClick();

    QPointer<QWidget> FRootControl;
};
