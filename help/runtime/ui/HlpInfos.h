#pragma once

#include "help/runtime/HlpFiles.h"

#include <QString>
#include <QStringList>
#include <memory>

class QMetaObject;
class QObject;
class QWidget;

// What the help system knows of windows and controls, and the file names of the help sources. All help code
// asks the registered object (HlpInfos()); a descendant answers for a kind of window. A control is a
// QWidget, its component name its object name. Operations that key a control first reduce it to its
// relevant control (GetRlvCtrl).
class THlpInfos
{
public:
    virtual ~THlpInfos() = default;

    virtual QString InternalGetTopicFN(QWidget* control);
    virtual const QMetaObject* GetCtrlClass(QWidget* control);
    // The kind shown to authors.
    virtual QString GetCtrlClassName(QWidget* control);
    virtual int GetCtrlClassImage(QWidget* control);
    virtual QString GetCtrlName(QWidget* control);
    virtual QString GetCtrlTitle(QWidget* control, int switchIndex);
    // The titles from the outermost ancestor below root to the control, joined by " / ".
    virtual QString GetCtrlTitlePath(QWidget* control, QWidget* root, int switchIndex);
    // A "Caption" property, else the text the control shows: button or label text, group-box title, the tab
    // text of a page.
    virtual QString GetCtrlCaption(QWidget* control);
    virtual QWidget* GetCtrlRlvParent(QWidget* control);
    virtual int GetCtrlHelpContext(QWidget* control, int switchIndex, const THlpDependence& dependence);
    virtual int GetDsgHelpContext(QWidget* control, int switchIndex, const THlpDependence& dependence);
    virtual int GetCtrlBaseContext(QWidget* control);
    virtual void SetCtrlHelpContext(QWidget* control, int context);
    virtual QWidget* GetRlvCtrl(QWidget* control);
    virtual bool IsValidCtrl(QWidget* control);
    virtual bool IsRlvCtrl(QWidget* control);
    virtual QString GetCtrlProjName(QWidget* control);
    virtual QWidget* GetFirstCtrl(QWidget* parent);
    virtual QWidget* GetNextCtrl(QWidget* current, QWidget* parent);
    virtual bool CtrlIsSwitch(QWidget* control);
    // Whether each state of a switch gets its own topic.
    virtual bool WantStates(QWidget* control);
    virtual bool CtrlIsSection(QWidget* control);
    virtual int CtrlSwitchState(QWidget* control);
    virtual void SwitchStates(QWidget* control, QStringList& states);
    virtual int SwitchStateCount(QWidget* control);
    virtual QString SwitchState(QWidget* control, int index);
    // The state as the window shows it to a user, in the language shown.
    virtual QString ShownSwitchState(QWidget* control, int index) { return SwitchState(control, index); }
    virtual int GetDsgHelpContext(const QString& identifier, const QString& project);
    virtual int GetIdentBaseContext(const QString& identifier);
    virtual int GetIdentHelpContext(const QString& identifier, const QString& project);
    virtual void SetIdentHelpContext(const QString& identifier, int context, const QString& project);

    virtual QString GetTopicFN(QWidget* control, int switchIndex, const THlpDependence& dependence);
    virtual QString GetTopicFN(const QString& name);
    virtual QString GetTopicFNDir(QWidget* control, const QString& subfolder, int switchIndex,
                                  const THlpDependence& dependence, int language);
    virtual QString GetTopicFNDir(const QString& name, const QString& subfolder, int language);
    virtual QString GetTopicFNPath(QWidget* control, int switchIndex, const QString& subfolder,
                                   const THlpDependence& dependence, int language);
    virtual QString GetTopicFNPath(const QString& name, const QString& subfolder, int language);
    virtual QString GetTopicFNRelPath(QWidget* control, int switchIndex, const QString& subfolder,
                                      const THlpDependence& dependence);
    virtual QString GetTopicFNRelPath(const QString& name, const QString& subfolder);
    virtual QString GetTopicRelPath(QWidget* control, int switchIndex, const QString& subfolder,
                                    const THlpDependence& dependence);
    virtual QString GetTopicRelPath(const QString& name, const QString& subfolder);
    virtual QString HlpDir(int language);
    virtual QString HlpSourceDir(int language);
    virtual QString RelToSourceDir(const QString& fileName, bool backslashes);

    virtual QString CCXFNPath();
    virtual QString HHCFNPath(const QString& project);
    virtual QString HHCFNPath(QObject* component);
    virtual QString HHKFNPath(const QString& project);
    virtual QString HHKFNPath(QObject* component);
    virtual QString HHPFNPath(const QString& project, int language);
    virtual QString HHPFNPath(QObject* component);
    virtual QString HUDFNPath(const QString& project, int language);
    virtual QString HUDFNPath(QObject* component);
    virtual QString BKMFNPath(const QString& project);
    virtual QString BKMFNPath(QObject* component);
    virtual QString HAFFNPath(const QString& project, int language);
    virtual QString HAFFNPath(QObject* component);
    virtual QString HHPTitle(QObject* component);
    virtual QString GetCtrlModuleName(QWidget* control);
    // For the help authoring: a new design context id for the control, and the removal of its design entry
    // for the control as a whole (entries for its states and dependences stay).
    virtual int AddCtrlHlp(QWidget* control, int contextId);
    virtual void DelCtrlHlp(QWidget* control);
    // Whether the topic file (made relative to the current language's source folder, the ending appended)
    // still holds exactly what a new topic page for the control state would hold; false for a missing file.
    static bool FileIsOriginal(QWidget* control, const QString& fileName, int index, const QString& ending);

    // Of the help as a whole; they ask the registered object where they need it.
    static int ActLangId();
    static QString HTMLTitle(const QString& fileName);
    static QString HTMLBanner(const QString& fileName, bool plainText);
    static QString HTMLFNExternal(const QString& fileName);
    static void GetDependedFiles(QStringList& list, const QString& fileName);
    static QString GetBackupDir();
    static bool BackupFile(const QString& fileName);
    static bool AppendSessionLog(const QString& fileName, const QString& text, bool atMarker);

protected:
    // The project-file name: the project made a file name, the extension, in the folder.
    static QString ProjectFile(const QString& folder, const QString& project, const QString& ext);
};

// Makes the object the one all help code asks; null puts the plain THlpInfos back.
void RegisterHlpInfo(std::unique_ptr<THlpInfos> infos);
THlpInfos& HlpInfos();
// Whether an object was registered (the plain one answers otherwise).
bool HlpInfoIsRegistered();
