#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QToolButton;
class TMainOptions;

// One database's folder check: loads the database from the folder in path (silent: without asking when it
// is found there) and answers the folder or file it took in path; false leaves the database as it was.
using TDBPathCheck = std::function<bool(QString& path, bool silent)>;

enum TDBPathRow : int
{
    dbpProperties,
    dbpMaterials,
    dbpControlValves,
    dbpFlowMeter,
    dbpSafetyValves,
    dbpZetaValues,
    dbpPumpMotor,
    cDBPathRowCount
};

// The checks the program runs: each loads into the database module the program works with.
TDBPathCheck ProgramDBPathCheck(TDBPathRow row);

// "Datenbankordner": the folder of each engineering database on its own, on a working copy of the options.
class TFormEditDBPathes : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEditDBPathes(QWidget* parent = nullptr);
    ~TFormEditDBPathes() override;

    // The working copy takes over the options; the boxes are filled.
    void Init(const TMainOptions& options);
    TMainOptions& Options() const { return *FOptions; }

    // Tests replace a row's check; the program's are installed by the constructor.
    void SetCheck(TDBPathRow row, TDBPathCheck check) { FRows[row].Check = std::move(check); }

    QComboBox* Combo(TDBPathRow row) const { return FRows[row].Combo; }
    QToolButton* FolderButton(TDBPathRow row) const { return FRows[row].Folder; }
    QToolButton* DeleteButton(TDBPathRow row) const { return FRows[row].Delete; }
    QLabel* Label(TDBPathRow row) const { return FRows[row].Label; }
    QAction* Action(TDBPathRow row) const { return FRows[row].Action; }

    // What leaving a box (silent) or its folder button does.
    void ChooseFolder(TDBPathRow row, bool silent);
    void DeleteFolder(TDBPathRow row);
    void InitDatabasePathComboboxes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TRow
    {
        QLabel* Label = nullptr;
        QToolButton* Folder = nullptr;
        QComboBox* Combo = nullptr;
        QToolButton* Delete = nullptr;
        QAction* Action = nullptr;
        TDBPathCheck Check;
    };
    QString Folder(TDBPathRow row) const;
    void SetFolder(TDBPathRow row, const QString& folder);

    std::unique_ptr<TMainOptions> FOptions;
    std::array<TRow, cDBPathRowCount> FRows;
    QStringList FTyped; // texts the checks did not take, kept in the history
    bool FChoosing = false;
};
