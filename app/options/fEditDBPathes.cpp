/*
 * Lets the user set one folder per database, each in a row with an editable box, a folder button
 * and a delete button. Init fills the dialog's own options object, and the rows read and write it
 * through Folder and SetFolder. A typed or chosen path goes through the row's check in
 * ChooseFolder and is stored only when the check accepts it. After each such step
 * InitDatabasePathComboboxes rebuilds all the boxes from the stored folders, so the options
 * object, not the text in a box, decides what is shown.
 */
#include "app/options/fEditDBPathes.h"

#include "databases/en13480/DataModuleMatDB.h"
#include "databases/fm/DataModuleFMDB.h"
#include "databases/pumpmotor/CDSPumpMotor.h"
#include "databases/siv/DataModuleSIVDB.h"
#include "databases/substance/CDSSubstances.h"
#include "databases/valvedb/DataModuleVDB.h"
#include "databases/zeta/DataModuleZeta.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TRowText
{
    const char* Caption;
    const char* Hint;
    QKeySequence Shortcut;
};

const std::array<TRowText, cDBPathRowCount>& RowTexts()
{
    // Indexed by the row number, so an entry's position must match its TDBPathRow value. An empty
    // key sequence means that the row gets no shortcut.
    static const std::array<TRowText, cDBPathRowCount> texts = {{
        {"Stoffdatenbank", "Stoffdatenbank oeffnen", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Materialdatenbank", "Werkstoff- und Rohrklassendatenbank oeffnen", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"Stellventildatenbank", "Stellventildatenbank oeffnen", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"Wirkdruckgeberdatenbank", "Wirkdruckgeberdatenbank oeffnen", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"Sicherheitsventildatenbank", "Sicherheitsventildatenbank oeffnen", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Rohrleitungswiderstaende", "Rohrleitungswiderstaende oeffnen", QKeySequence()},
        {"Normmotorentabelle", "Normmotorentabelle oeffnen", QKeySequence()},
    }};
    return texts;
}

// A check may answer the file it read; the options keep folders with their separator.
QString FolderOf(const QString& path)
{
    // Without this an empty path would come out with at least a slash and no longer count as "no
    // folder".
    if (path.isEmpty()) return path;
    const QFileInfo info(path);
    // An existing folder is kept whole, anything else loses its last part as a file name:
    // "/db/valves/list.dat" gives "/db/valves/", and so does the existing folder "/db/valves".
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

void AddUnique(QStringList& list, const QString& text)
{
    // The comparison is exact, so "/db" and "/db/" would be two entries; empty folders never enter
    // the list.
    if (!text.isEmpty() && !list.contains(text)) list << text;
}

} // namespace

// The database module is looked up when the check runs, not when it is made, so the dialog can be
// built before the module exists. A missing module counts as a failed check. The path goes in by
// reference, and the caller uses what it holds afterwards.
TDBPathCheck ProgramDBPathCheck(TDBPathRow row)
{
    switch (row) {
    case dbpProperties:
        return [](QString& path, bool silent) {
            TDataModuleCDSSubstance* m = DataModuleCDSSubstance();
            return m && m->LoadDatabase(path, silent, true);
        };
    case dbpMaterials:
        return [](QString& path, bool silent) {
            TDataModuleMatDB* m = DataModuleMatDB();
            return m && m->LoadDatabase(path, silent);
        };
    case dbpControlValves:
        return [](QString& path, bool silent) {
            TDataModuleVDB* m = DataModuleVDB();
            return m && m->LoadValveDatabase(path, silent, false);
        };
    case dbpFlowMeter:
        return [](QString& path, bool silent) {
            TDataModuleFMDB* m = DataModuleFMDB();
            return m && m->LoadValveDatabase(path, silent);
        };
    case dbpSafetyValves:
        return [](QString& path, bool silent) {
            TDataModuleSIVDB* m = DataModuleSIVDB();
            return m && m->LoadValveDatabase(path, silent, false);
        };
    case dbpZetaValues:
        return [](QString& path, bool silent) {
            TDataModuleZeta* m = DataModuleZeta();
            return m && m->LoadResistanceDatabase(path, silent);
        };
    case dbpPumpMotor:
    default:
        return [](QString& path, bool silent) { return LoadPumpMotorDB(path, silent); };
    }
}

TFormEditDBPathes::TFormEditDBPathes(QWidget* parent) : QDialog(parent), FOptions(std::make_unique<TMainOptions>())
{
    setObjectName(QStringLiteral("FormEditDBPathes"));
    setWindowTitle(Translate("Datenbankordner"));
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon deleteIcon = style()->standardIcon(QStyle::SP_DialogDiscardButton);
    for (int r = 0; r < cDBPathRowCount; ++r) {
        const auto row = static_cast<TDBPathRow>(r);
        const TRowText& text = RowTexts()[static_cast<std::size_t>(r)];
        TRow& w = FRows[static_cast<std::size_t>(r)];
        w.Action = new QAction(Translate(text.Caption), this);
        w.Action->setToolTip(Translate(text.Hint));
        w.Action->setIcon(folderIcon);
        if (!text.Shortcut.isEmpty()) {
            w.Action->setShortcut(text.Shortcut);
            w.Action->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(w.Action);
        w.Label = new QLabel(w.Action->text(), this);
        w.Folder = new QToolButton(this);
        // Button and shortcut trigger the same action, so both reach ChooseFolder with silent off.
        w.Folder->setDefaultAction(w.Action);
        w.Folder->setToolButtonStyle(Qt::ToolButtonIconOnly);
        w.Combo = new QComboBox(this);
        w.Combo->setEditable(true);
        // Enter must not add the typed text to the list; InitDatabasePathComboboxes alone decides
        // the entries.
        w.Combo->setInsertPolicy(QComboBox::NoInsert);
        w.Combo->setMinimumWidth(300);
        // Leaving the box is noticed in eventFilter, which checks the typed folder.
        w.Combo->installEventFilter(this);
        w.Label->setBuddy(w.Combo);
        w.Delete = new QToolButton(this);
        w.Delete->setIcon(deleteIcon);
        w.Delete->setToolTip(Translate("Suchpfad loeschen"));
        grid->addWidget(w.Label, r, 0);
        grid->addWidget(w.Folder, r, 1);
        grid->addWidget(w.Combo, r, 2);
        grid->addWidget(w.Delete, r, 3);
        w.Check = ProgramDBPathCheck(row);
        connect(w.Action, &QAction::triggered, this, [this, row] { ChooseFolder(row, false); });
        connect(w.Delete, &QToolButton::clicked, this, [this, row] { DeleteFolder(row); });
    }
    main->addLayout(grid);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    // "OK" and "Abbrechen" only close the dialog: an accepted folder has been written to FOptions
    // by then, and the object passed to Init is not written to.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    main->addWidget(buttons);
}

TFormEditDBPathes::~TFormEditDBPathes() = default;

void TFormEditDBPathes::Init(const TMainOptions& options)
{
    FOptions->Assign(options);
    InitDatabasePathComboboxes();
}

QString TFormEditDBPathes::Folder(TDBPathRow row) const
{
    const TMainOptions& o = *FOptions;
    // The same mapping as in SetFolder; a new row needs its case in both, or it falls through to
    // the pump motor folder.
    switch (row) {
    case dbpProperties: return o.PropertiesDBPath();
    case dbpMaterials: return o.MaterialsDBPath();
    case dbpControlValves: return o.ControlValvesDBPath();
    case dbpFlowMeter: return o.FlowMeterDBPath();
    case dbpSafetyValves: return o.SafetyValvesDBPath();
    case dbpZetaValues: return o.ZetaValuesDBPath();
    default: return o.PumpMotorDBPath();
    }
}

void TFormEditDBPathes::SetFolder(TDBPathRow row, const QString& folder)
{
    TMainOptions& o = *FOptions;
    switch (row) {
    case dbpProperties: o.SetPropertiesDBPath(folder); break;
    case dbpMaterials: o.SetMaterialsDBPath(folder); break;
    case dbpControlValves: o.SetControlValvesDBPath(folder); break;
    case dbpFlowMeter: o.SetFlowMeterDBPath(folder); break;
    case dbpSafetyValves: o.SetSafetyValvesDBPath(folder); break;
    case dbpZetaValues: o.SetZetaValuesDBPath(folder); break;
    default: o.SetPumpMotorDBPath(folder); break;
    }
}

void TFormEditDBPathes::InitDatabasePathComboboxes()
{
    // All boxes offer the same list: the default folder, the rows' folders, the templates folder
    // and the texts whose check failed, each once and in this order.
    QStringList history;
    AddUnique(history, FOptions->DefaultDBPath());
    for (int r = 0; r < cDBPathRowCount; ++r) AddUnique(history, Folder(static_cast<TDBPathRow>(r)));
    AddUnique(history, FOptions->TemplatesPath());
    for (const QString& typed : FTyped) AddUnique(history, typed);
    for (int r = 0; r < cDBPathRowCount; ++r) {
        QComboBox* box = FRows[static_cast<std::size_t>(r)].Combo;
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(history);
        const QString folder = Folder(static_cast<TDBPathRow>(r));
        const int index = box->findText(folder, Qt::MatchExactly);
        // A folder that is set was put into the list above, so it is found; an empty one selects
        // nothing and leaves the box blank.
        box->setCurrentIndex(folder.isEmpty() ? -1 : index);
        box->setEditText(folder);
        box->setToolTip(folder);
    }
}

void TFormEditDBPathes::ChooseFolder(TDBPathRow row, bool silent)
{
    // A check may open a window, and the focus change this causes can come back here through
    // eventFilter; the nested call must do nothing.
    if (FChoosing) return;
    FChoosing = true;
    TRow& w = FRows[row];
    // Kept apart from path, which the check may overwrite, so that a failed attempt is remembered
    // as the user typed it.
    const QString typed = w.Combo->currentText();
    QString path = typed;
    bool taken = false;
    // Catching everything also makes sure that FChoosing is reset below; if it stayed true, each
    // later call would return at once.
    try {
        taken = w.Check && w.Check(path, silent);
    } catch (...) {
        // A database that fails has reported it; the folder stays as it was.
        taken = false;
    }
    if (taken)
        SetFolder(row, FolderOf(path));
    else
        AddUnique(FTyped, typed);
    // After a failed check the box shows the stored folder again. If "/new/" is typed over "/old/"
    // and fails, the box returns to "/old/", while "/new/" can still be picked from the lists.
    InitDatabasePathComboboxes();
    FChoosing = false;
}

void TFormEditDBPathes::DeleteFolder(TDBPathRow row)
{
    FRows[row].Combo->clearEditText();
    SetFolder(row, QString());
    // The deleted folder leaves the lists too, unless another row, the default or templates folder
    // or a remembered text still holds it.
    InitDatabasePathComboboxes();
}

bool TFormEditDBPathes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A drop-down or a menu opening is not leaving the box.
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason)
            for (int r = 0; r < cDBPathRowCount; ++r)
                if (FRows[static_cast<std::size_t>(r)].Combo == watched) {
                    // Runs even when the text is unchanged or empty. Silent, because the user only
                    // left the box and did not ask for a folder.
                    ChooseFolder(static_cast<TDBPathRow>(r), true);
                    break;
                }
    }
    // The event is passed on in any case, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}
