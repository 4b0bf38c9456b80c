/*
 * Edits one gas mixture: its name and the share of each AGA component, shown in mole or mass
 * percent. fValues holds the working numbers in the unit named by fConcentrationType, and the
 * boxes only display them, so the two must change together. Each change of a value ends in
 * GetXSum, which refreshes the sum, the remainder and the enabled actions. InitialConvert loads an
 * existing record and copies the list for the name check, so it belongs before the first save.
 * Store checks and then writes, converting mass percent back to mole percent for the database.
 */
#include "dbdialogs/valuedialogs/FEditAGAConcentration.h"

#include "fluids/CDSAGA.h"
#include "foundation/decl/BasicDecl.h"
#include "foundation/decl/MxExceptions.h"
#include "foundation/gui/HelpRouterLink.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/tables/ClientDataSet.h"
#include "foundation/tables/TableField.h"
#include "foundation/text/StrFunc.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString cConcNo = QStringLiteral("ConcNo");
const QString cConcName = QStringLiteral("ConcName");
const QString cConcType = QStringLiteral("ConcType");

// Up to eight decimals; nothing for zero.
QString BoxText(Extended value)
{
    // NA and zero both give an empty box, and BoxValue reads an empty box as 0, so the round trip
    // holds for zero.
    if (IsNA(value) || value == 0) return QString();
    return FormatFloatPattern(QStringLiteral("0.########"), value);
}

// A text that is no number counts as 0, without a message.
Extended BoxValue(const QString& text)
{
    Extended v = 0;
    if (!TryStrToFloat(text.trimmed(), LocaleDecimalSeparator(), v) || IsNA(v)) return 0;
    return v;
}

} // namespace

TFormEditAGAConcentration::TFormEditAGAConcentration(QWidget* owner) : TFormDevavu(owner)
{
    setObjectName(QStringLiteral("FormEditAGAConcentration"));
    setWindowTitle(Translate(QStringLiteral("Gemisch bearbeiten")));
    auto* layout = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(Translate(QStringLiteral("Name")), this));
    FName = new QLineEdit(this);
    FName->setObjectName(QStringLiteral("EditName"));
    // Limits typing to the name size declared by the data set class.
    FName->setMaxLength(TCDSAGA::cNameSize);
    nameRow->addWidget(FName, 1);
    layout->addLayout(nameRow);

    FActionNormalize = new QAction(Translate(QStringLiteral("Normalisieren")), this);
    FActionNormalize->setToolTip(Translate(QStringLiteral("Konzentrationen normalisieren")));
    FActionRemains = new QAction(Translate(QStringLiteral("Rest zuweisen")), this);
    FActionRemains->setToolTip(Translate(QStringLiteral("Verbleibenden Rest zuweisen")));
    connect(FActionNormalize, &QAction::triggered, this, &TFormEditAGAConcentration::Normalize);
    connect(FActionRemains, &QAction::triggered, this, &TFormEditAGAConcentration::AssignRemains);

    // Two columns of boxes: the first eleven components left, the others right.
    auto* grid = new QGridLayout;
    constexpr int cRows = 11;
    for (int i = 0; i < cAGAComponentCount; ++i) {
        auto* label = new QLabel(this);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("EditX%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        box->installEventFilter(this);
        label->setBuddy(box);
        // Labels take the even grid columns and boxes the odd ones. Component 10 lands in row 10,
        // column 0; component 11 starts the right half at row 0, column 2, with its box in column
        // 3; component 13 sits in row 2.
        const int row = i % cRows, column = i / cRows * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        // textEdited fires for typing only, not for setText. ShowBox can therefore fill a box
        // without the value coming back through BoxEdited, rounded to the shown decimals.
        connect(box, &QLineEdit::textEdited, this, [this, i] { BoxEdited(i); });
        FLabels.push_back(label);
        FBoxes.push_back(box);
    }
    grid->setColumnMinimumWidth(1, 110);
    grid->setColumnMinimumWidth(3, 110);
    layout->addLayout(grid);

    auto* sumRow = new QHBoxLayout;
    sumRow->addWidget(new QLabel(Translate(QStringLiteral("Summe der Konzentrationen")), this));
    FSum = new QLineEdit(this);
    FSum->setObjectName(QStringLiteral("EditSum"));
    FSum->setReadOnly(true);
    FSum->setAlignment(Qt::AlignRight);
    FSum->setFocusPolicy(Qt::NoFocus);
    sumRow->addWidget(FSum);
    sumRow->addStretch(1);
    auto* unit = new QGroupBox(Translate(QStringLiteral("Eingabe")), this);
    unit->setObjectName(QStringLiteral("RadioGroupUnit"));
    auto* unitRow = new QHBoxLayout(unit);
    FMole = new QRadioButton(Translate(QStringLiteral("Mol %")), unit);
    FMole->setObjectName(QStringLiteral("RadioMole"));
    FMass = new QRadioButton(Translate(QStringLiteral("Massen %")), unit);
    FMass->setObjectName(QStringLiteral("RadioMass"));
    FMole->setChecked(true);
    unitRow->addWidget(FMole);
    unitRow->addWidget(FMass);
    sumRow->addWidget(unit);
    FNormalize = new QPushButton(Translate(QStringLiteral("Normalisieren")), this);
    FNormalize->setObjectName(QStringLiteral("ButtonNormalize"));
    FNormalize->setToolTip(FActionNormalize->toolTip());
    sumRow->addWidget(FNormalize);
    layout->addLayout(sumRow);
    // One connection is enough: the two radio buttons exclude each other, so choosing either one
    // toggles FMass. A second connection on FMole would just call Convert again.
    connect(FMass, &QRadioButton::toggled, this, [this] { Convert(); });
    connect(FNormalize, &QPushButton::clicked, this, &TFormEditAGAConcentration::Normalize);
    connect(FName, &QLineEdit::textEdited, this, [this] { fChanged = true; });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    FButtonOk = new QPushButton(Translate(QStringLiteral("Ok")), this);
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    FButtonOk->setDefault(true);
    FButtonCancel = new QPushButton(Translate(QStringLiteral("Abbrechen")), this);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FButtonApply = new QPushButton(Translate(QStringLiteral("Uebernehmen")), this);
    FButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    FButtonHelp = new QPushButton(Translate(QStringLiteral("Hilfe")), this);
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    for (QPushButton* b : {FButtonOk, FButtonCancel, FButtonApply, FButtonHelp}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(FButtonOk, &QPushButton::clicked, this, &TFormEditAGAConcentration::OkClick);
    connect(FButtonApply, &QPushButton::clicked, this, &TFormEditAGAConcentration::ApplyClick);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonHelp, &QPushButton::clicked, this, [this] {
        if (IHelpRouter* router = HelpRouter()) router->HelpContext(GetHelpContext());
    });

    SetLabels();
    // Without the data set the form still opens, but the boxes keep their default enabled state.
    if (TCDSAGA* db = CDSAGA()) {
        db->InitFloatFields();
        SetAGA8(db->AGA8());
    }
    // Gives "Rest zuweisen" a target before any box has had the focus.
    fActualEdit = FBoxes.front();
    GetXSum();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormEditAGAConcentration::~TFormEditAGAConcentration() = default;

// Kept apart from the constructor because a language change must set the texts again. FLabels has
// to be full, one label per component.
void TFormEditAGAConcentration::SetLabels()
{
    for (int i = 0; i < cAGAComponentCount; ++i) FLabels[std::size_t(i)]->setText(AGAComponentLabel(i));
}

void TFormEditAGAConcentration::changeEvent(QEvent* event)
{
    TFormDevavu::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && !FLabels.empty()) SetLabels();
}

// Remembers which box the remainder goes to. Focus events are passed on so the box still handles
// them; the context menu event is consumed, so the line edit's standard menu does not appear as
// well.
bool TFormEditAGAConcentration::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        fActualEdit = box;
    } else if (box && event->type() == QEvent::ContextMenu) {
        // Set before the menu opens, since a right click need not move the focus, and the chosen
        // action works on this box.
        fActualEdit = box;
        QMenu menu(this);
        menu.addAction(FActionNormalize);
        menu.addAction(FActionRemains);
        menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return TFormDevavu::eventFilter(watched, event);
}

// Only the enabled state changes. A value already held by a box that gets disabled stays in
// fValues.
void TFormEditAGAConcentration::SetAGA8(bool value)
{
    fAGA8 = value;
    for (int i = 0; i < cAGAComponentCount; ++i)
        if (AGAOutsideGERG(i)) FBoxes[std::size_t(i)]->setEnabled(value);
}

Extended TFormEditAGAConcentration::GetX(int index) const
{
    return fValues.at(std::size_t(index));
}

// An index outside the components throws through at(). NA is stored as 0 so that it cannot spoil
// the sum.
void TFormEditAGAConcentration::SetX(int index, Extended value)
{
    fValues.at(std::size_t(index)) = IsNA(value) ? 0 : value;
    ShowBox(index);
    fChanged = true;
    GetXSum();
}

void TFormEditAGAConcentration::ShowBox(int index)
{
    QLineEdit* box = FBoxes[std::size_t(index)];
    const QString text = BoxText(fValues[std::size_t(index)]);
    // Setting an equal text would still move the cursor to the end and clear the undo history, so
    // it is skipped.
    if (box->text() != text) box->setText(text);
}

// The box is not rewritten from the parsed value; otherwise a half-typed number such as "0" would
// vanish under the user's hands, as zero is shown as nothing.
void TFormEditAGAConcentration::BoxEdited(int index)
{
    fValues[std::size_t(index)] = BoxValue(FBoxes[std::size_t(index)]->text());
    fChanged = true;
    GetXSum();
}

// More than a getter: it also updates the sum box and, through SetRemains, the two actions. Call
// it after every change to fValues.
Extended TFormEditAGAConcentration::GetXSum()
{
    const Extended sum = AGASum(fValues);
    FSum->setText(FormatFloatPattern(QStringLiteral("0.########"), sum));
    SetRemains(100 - sum);
    return sum;
}

void TFormEditAGAConcentration::SetRemains(Extended value)
{
    if (value == fRemains) return;
    fRemains = value;
    // A sum of 97.5 leaves 2.5, which can be assigned. A sum of 101 leaves -1, which cannot, but
    // normalizing stays possible. With all values zero the remainder is 100: it can be assigned,
    // while there is nothing to normalize.
    FActionRemains->setEnabled(value > 0 && value <= 100);
    const bool any = value != 100;
    FActionNormalize->setEnabled(any);
    FNormalize->setEnabled(any);
}

// Adds to the box instead of replacing it: with 20 in the box and 75 in the others the remainder
// is 5, and the box becomes 25. SetX then recomputes the sum, which brings the remainder to about
// 0.
void TFormEditAGAConcentration::AssignRemains()
{
    if (!fActualEdit || !FActionRemains->isEnabled()) return;
    const auto at = std::find(FBoxes.begin(), FBoxes.end(), fActualEdit);
    if (at == FBoxes.end()) return;
    const int i = int(at - FBoxes.begin());
    SetX(i, GetX(i) + fRemains);
}

void TFormEditAGAConcentration::Normalize()
{
    // The second argument is true when AGA8 is off, the mode in which the boxes outside GERG are
    // disabled. All boxes are redrawn because scaling may touch each value.
    AGANormalize(fValues, !fAGA8);
    for (int i = 0; i < cAGAComponentCount; ++i) ShowBox(i);
    fChanged = true;
    GetXSum();
}

// The member shares its name with the free function that does the arithmetic, hence the leading
// colons in the call. fChanged is left alone, so switching the unit does not count as an edit.
void TFormEditAGAConcentration::AGAConvert(bool toMole)
{
    ::AGAConvert(fValues, toMole);
    for (int i = 0; i < cAGAComponentCount; ++i) ShowBox(i);
    GetXSum();
}

// Compares the chosen button with the unit the values are in, so a repeated call does nothing and
// values are never converted twice. The unit is noted only after the conversion.
void TFormEditAGAConcentration::Convert()
{
    if (FMass->isChecked() && fConcentrationType == MolPercent) {
        AGAConvert(false);
        fConcentrationType = MassPercent;
    } else if (FMole->isChecked() && fConcentrationType == MassPercent) {
        AGAConvert(true);
        fConcentrationType = MolPercent;
    }
}

// A new mixture keeps the values already in the form; an existing one is read from the current
// record. Without the data set no copy is made, and NameDouble then reports no clash.
void TFormEditAGAConcentration::InitialConvert(bool isNew)
{
    fIsNew = isNew;
    TCDSAGA* db = CDSAGA();
    if (!db) return;
    if (!isNew) GetValuesFromDB();
    // The whole list, whatever the mode's filter shows, for the name check.
    CopyOfClientDataSetAGA = std::make_unique<TClientDataSet>(QStringLiteral("CopyOfClientDataSetAGA"));
    TClientDataSet& list = db->ClientDataSetAGA();
    CopyOfClientDataSetAGA->SetDataPacket(list.DataPacket());
}

void TFormEditAGAConcentration::GetValuesFromDB()
{
    TCDSAGA* db = CDSAGA();
    if (!db) return;
    TClientDataSet& list = db->ClientDataSetAGA();
    fFilling = true;
    const bool mass = list.FieldByName(cConcType)->AsInteger() == MassPercent;
    {
        // The boxes are read as mole percent first; Convert shows them in the record's unit.
        const QSignalBlocker block(FMass);
        // Qt ignores unchecking the active button of an exclusive pair, so for mole percent the
        // next line does the actual switch. FMass is blocked over both, since its toggled signal
        // would start Convert before the new values are loaded.
        FMass->setChecked(mass);
        FMole->setChecked(!mass);
    }
    fConcentrationType = MolPercent;
    fConcNo = list.FieldByName(cConcNo)->AsLargeInt();
    FName->setText(list.FieldByName(cConcName)->AsString());
    for (int i = 0; i < cAGAComponentCount; ++i) {
        fValues[std::size_t(i)] = db->GetX(i);
        ShowBox(i);
    }
    GetXSum();
    // For a mass percent record this converts the mole values just read and redraws the boxes. For
    // a mole record the units agree and nothing happens.
    Convert();
    fFilling = false;
    fChanged = false;
}

bool TFormEditAGAConcentration::NameDouble() const
{
    if (!CopyOfClientDataSetAGA) return false;
    // A new mixture has no record number yet and passes -1; an existing one passes its own number
    // along with the name.
    return AGANameDouble(*CopyOfClientDataSetAGA, FName->text(), fIsNew ? -1 : fConcNo);
}

QString TFormEditAGAConcentration::CheckValues()
{
    return AGACheckValues(fValues, fConcentrationType == MassPercent, fAGA8, FName->text(), NameDouble());
}

// Returns true only after the record is posted. On failure the edit is cancelled and fIsNew keeps
// its value, so another attempt on a new mixture inserts again.
bool TFormEditAGAConcentration::SetValuesInDB()
{
    TCDSAGA* db = CDSAGA();
    if (!db) return false;
    TClientDataSet& list = db->ClientDataSetAGA();
    // Converts a copy, so the boxes and fValues stay in the unit the user is working in. The
    // record's type field keeps that unit, and GetValuesFromDB uses it to show mass percent again.
    TAGAValues mole = fValues;
    if (fConcentrationType == MassPercent) ::AGAConvert(mole, true);
    try {
        if (fIsNew) list.Insert();
        db->CheckDataSetState();
        list.FieldByName(cConcType)->SetAsInteger(FMass->isChecked() ? MassPercent : MolPercent);
        list.FieldByName(cConcName)->SetAsString(FName->text());
        for (int i = 0; i < cAGAComponentCount; ++i) db->SetX(i, mole[std::size_t(i)]);
        list.Post();
    } catch (const EAbort&) {
        // The list has told why.
        list.Cancel();
        return false;
    } catch (const EMxException& e) {
        list.Cancel();
        KelMessageDlg(e.Message(), mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    // After "Uebernehmen" the window stays open, so the next save must update this record and not
    // insert a second one. The number is read after Post, from the stored record.
    if (fIsNew) {
        fIsNew = false;
        fConcNo = list.FieldByName(cConcNo)->AsLargeInt();
    }
    // The name check of the next save knows this record as it is now.
    CopyOfClientDataSetAGA->SetDataPacket(list.DataPacket());
    db->FillConcentrationList();
    fChanged = false;
    return true;
}

// An empty message means the values passed. Otherwise the message is shown and the database is not
// touched.
bool TFormEditAGAConcentration::Store()
{
    const QString message = CheckValues();
    if (!message.isEmpty()) {
        KelMessageDlg(message, mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    return SetValuesInDB();
}

void TFormEditAGAConcentration::OkClick()
{
    // After a failed check or save the dialog stays open with the entries intact.
    if (Store()) accept();
}

void TFormEditAGAConcentration::ApplyClick()
{
    // The result is not needed: the window stays open either way, and Store has already reported a
    // failed check.
    Store();
}
