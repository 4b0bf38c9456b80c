#pragma once

#include "help/runtime/ui/HlpInfos.h"

#include <functional>

// The help information of calculation windows and their controls: fields bound to calc items, switch check
// boxes and radio buttons, self-arranging groups, the page control and its pages. The help system registers
// it at start.
class TMxHlpInfos : public THlpInfos
{
public:
    using THlpInfos::GetDsgHelpContext;
    using THlpInfos::GetTopicRelPath;
    using THlpInfos::HHCFNPath;
    using THlpInfos::HHKFNPath;
    using THlpInfos::HHPFNPath;
    using THlpInfos::HUDFNPath;
    using THlpInfos::BKMFNPath;
    using THlpInfos::HAFFNPath;

    QString InternalGetTopicFN(QWidget* control) override;
    QString GetCtrlClassName(QWidget* control) override;
    int GetCtrlClassImage(QWidget* control) override;
    QString GetCtrlTitle(QWidget* control, int switchIndex) override;
    QString GetCtrlCaption(QWidget* control) override;
    QWidget* GetCtrlRlvParent(QWidget* control) override;
    int GetCtrlHelpContext(QWidget* control, int switchIndex, const THlpDependence& dependence) override;
    int GetDsgHelpContext(QWidget* control, int switchIndex, const THlpDependence& dependence) override;
    int GetCtrlBaseContext(QWidget* control) override;
    void SetCtrlHelpContext(QWidget* control, int context) override;
    QWidget* GetRlvCtrl(QWidget* control) override;
    bool IsValidCtrl(QWidget* control) override;
    bool IsRlvCtrl(QWidget* control) override;
    QString GetCtrlProjName(QWidget* control) override;
    QWidget* GetFirstCtrl(QWidget* parent) override;
    QWidget* GetNextCtrl(QWidget* current, QWidget* parent) override;
    bool CtrlIsSwitch(QWidget* control) override;
    bool WantStates(QWidget* control) override;
    int CtrlSwitchState(QWidget* control) override;
    void SwitchStates(QWidget* control, QStringList& states) override;
    int SwitchStateCount(QWidget* control) override;
    QString SwitchState(QWidget* control, int index) override;
    QString ShownSwitchState(QWidget* control, int index) override;
    int GetDsgHelpContext(const QString& identifier, const QString& project) override;
    int GetIdentBaseContext(const QString& identifier) override;
    int GetIdentHelpContext(const QString& identifier, const QString& project) override;
    void SetIdentHelpContext(const QString& identifier, int context, const QString& project) override;
    QString GetTopicRelPath(QWidget* control, int switchIndex, const QString& subfolder,
                            const THlpDependence& dependence) override;
    QString HlpDir(int language) override;
    QString HlpSourceDir(int language) override;
    QString HHCFNPath(QObject* component) override;
    QString HHKFNPath(QObject* component) override;
    QString HHPFNPath(QObject* component) override;
    QString HUDFNPath(QObject* component) override;
    QString BKMFNPath(QObject* component) override;
    QString HAFFNPath(QObject* component) override;
    QString HHPTitle(QObject* component) override;
    QString GetCtrlModuleName(QWidget* control) override;

    // The state a switch control shows now: the index of a multi-switch's value, 1 or 0 for a switch, -1 for
    // no switch.
    static int CurrentSwitchState(const QWidget* control);
    // The switch control of that name on the control's window: by object name, else the control bound to the
    // item of that name.
    static QWidget* SwitchOnWindow(const QWidget* control, const QString& name);

private:
    // The project of a component: a document's module id, a control's project, else the component's name.
    QString ComponentProject(QObject* component, bool& known);
    QString ProjectFileOf(QObject* component, const std::function<QString(const QString&)>& ofProject,
                          const std::function<QString()>& otherwise);
};
