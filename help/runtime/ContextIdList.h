#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The context ids of one help project as a ".ccx" file: one line per entry, Windows-1252, CR LF, sorted.
// A line is "<form>.<control or identifier>\t<id>\t<switch index>\t<dep switch>\t<dep switch index>";
// identifier lines have no form and so begin with ".".

struct THelpID
{
    QString CtrlName;
    QString FormName;
    int ID = 0;
    int SwitchIndex = -1;
    QString DepSwitch;
    int DepSwitchIndex = -1;

    QString LineString() const;
    QString LineStringWithoutId() const;
    // Missing or non-numeric numbers read as 0 (the id) and -1 (the others); the dependence index is read
    // only with a dependence.
    static THelpID FromLine(const QString& line);
};

// The order of entries, lines and names: ordinal on text folded to lower case, so "." and "_" come before
// letters and the locale never decides.
int CompareHelpText(const QString& a, const QString& b);
void SortHelpLines(QStringList& lines);

// "_message_17", "_message" for a negative number; "_freehelp_3", "_freehelp".
QString MessageStr(int messageNo);
QString OtherStr(int topicNo);

// devavu_<project><postfix>.ccx in the folder; a postfix gets a leading "_".
QString CcxFileName(const QString& folder, const QString& project, const QString& postfix);

// The entries of one list, kept sorted by form and control name (letter case ignored); the file has them in
// the order of their lines.
class THelpIdList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const THelpID& Item(int index) const { return FItems[static_cast<std::size_t>(index)]; }
    THelpID& Item(int index) { return FItems[static_cast<std::size_t>(index)]; }
    void Clear() { FItems.clear(); }
    void Delete(int index);

    // Replaces the entries by the lines, sorted first.
    void SetLines(QStringList lines);
    QStringList Lines() const;

    // The entry of a control (exact names) with that state and dependence; -1 when none.
    int IndexOfCtrl(const QString& formName, const QString& ctrlName, int switchIndex, const QString& depSwitch,
                    int depSwitchIndex) const;
    int IndexOfIdent(const QString& identifier) const;
    // Inserted in order; the position.
    int AddCtrl(const QString& formName, const QString& ctrlName, int id, int switchIndex, const QString& depSwitch,
                int depSwitchIndex);
    int AddIdent(const QString& identifier, int id);
    bool IdIsUsed(int id) const;
    // The smallest id not below lowest that no entry uses.
    int FreeIdFrom(int lowest) const;

private:
    // The first entry whose names equal these but for letter case; -1 when none.
    int RunStart(const QString& formName, const QString& ctrlName) const;

    std::vector<THelpID> FItems;
};

// The lines of a list file; false when it cannot be read.
bool ReadCcxFile(const QString& path, QStringList& lines);
// Whether the lines read are a list: empty, or at least one of them a control with its id.
bool CcxLinesHoldIds(const QStringList& lines);
// The file's bytes for the lines.
QByteArray CcxBytes(const QStringList& lines);
