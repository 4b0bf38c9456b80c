#pragma once

#include "app/fileassoc/FileAssocEnvironment.h"
#include "app/fileassoc/XdgEntries.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// One line of the check list: "<module name> (*.<extension>)", found again
// in the sorted list by its calculation kind.
struct TFileExtEntry
{
    QString Text;
    int Kind = -1;
    bool Checked = false;
    bool Enabled = false;
};

// The calculation documents' file associations of the program options, in
// the user's desktop folders: one shared-mime-info package per kind, the
// program's desktop entry, the kind's default application in mimeapps.list
// and the earlier default kept in the settings while we own the type. The
// check list is read when the options open and written on OK only; the page
// shows the list and the three actions and forwards ticks and clicks here.
class TFileAssociations
{
public:
    using TKindSource = std::function<std::vector<TAssocKind>()>;

    // The program's way: TFileAssociations(ProgramFileAssocEnvironment(), RegisteredDocumentKinds).
    TFileAssociations(IFileAssocEnvironment& environment, TKindSource kinds);

    // True while the program may write the associations itself. Setting it
    // enables or disables the three actions; false also disables every entry.
    bool CanModifyFileExtensions() const { return fCanModifyFileExtensions; }
    void SetCanModifyFileExtensions(bool value);
    // The program's file name without folder.
    const QString& ProgramName() const { return fProgramName; }

    // ---- the check list, sorted by text
    int Count() const { return static_cast<int>(FEntries.size()); }
    const TFileExtEntry& Entry(int row) const { return FEntries[static_cast<std::size_t>(row)]; }
    const std::vector<TFileExtEntry>& Entries() const { return FEntries; }
    // Row of a kind's entry, -1 when it has none.
    int RowOfKind(int kind) const;
    // The user's tick; refused (false) on a disabled entry.
    bool SetChecked(int row, bool checked);
    // Called after the ticks or the enabled states changed, so the page repaints.
    std::function<void()> OnListChanged;

    // ---- operations
    void ReadFileExt();
    // Tests without writing: the folders we write into, or their nearest existing parents.
    bool HaveFileExtAccess(int kind) const;
    // Rewrites the kind's MIME package, its icon and the program's desktop entry.
    bool RepairFileExt(int kind);
    // Writes the ticked associations and removes the unticked ones; false when not allowed to write.
    bool WriteFileExt();
    void SelectAllExtensions();
    void SelectAllFreeExtensions();
    // Unticks every entry and enables it again (while the program may write).
    void UnselectAllExtensions();

    // ---- actions of the page ("Standard" executes ActionConnectAll)
    bool ActionConnectAllEnabled() const { return FActionsEnabled; }
    bool ActionConnectFreeEnabled() const { return FActionsEnabled; }
    bool ActionDisconnectAllEnabled() const { return FActionsEnabled; }
    void ActionConnectAllExecute();
    void ActionConnectFreeExecute();
    void ActionDisconnectAllExecute();

    // ---- texts of the page, translated
    static QString PageCaption();
    static QString ExplanationText();
    static QString ActionConnectAllCaption();
    static QString ActionConnectFreeCaption();
    static QString ActionDisconnectAllCaption();

    // ---- where the files go
    QString PackageFile(const TAssocKind& kind) const;
    QString DesktopFile() const;
    QString MimeAppsFile() const;
    QString DocumentIconFile(const TAssocKind& kind) const;
    QString ProgramIconFile() const;
    // Settings section of the earlier defaults, and the value name of a type.
    static QString AltSection();
    static QString AltName(const QString& mimeType);

private:
    const TAssocKind* KindOf(int kind) const;
    bool ReadMimeApps(QByteArray& bytes, QString& error) const;
    bool RepairFileExt(const TAssocKind& kind, QString& error);
    void Notify();
    void Changed();

    IFileAssocEnvironment& FEnvironment;
    TKindSource FKindSource;
    std::vector<TAssocKind> FKinds;
    std::vector<TFileExtEntry> FEntries;
    bool fCanModifyFileExtensions = true;
    bool FActionsEnabled = true;
    QString fProgramName;
};

// The registered document classes of the 25 calculation kinds, in kind order:
// each class is made once to ask its extension and module name.
std::vector<TAssocKind> RegisteredDocumentKinds();

// The program's environment for the run: it reports a missing tool once.
IFileAssocEnvironment& ProgramFileAssocEnvironment();
