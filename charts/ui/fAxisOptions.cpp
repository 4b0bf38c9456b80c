/*
 * Lets the user choose the axes of a parameter study, restrict its Y range and set its numbers of
 * points and curves or its iso lines. Init copies the lists and counts of the study window into
 * the controls; from then on the handlers write each change of an axis or a count straight back to
 * that window, so closing the dialog another way than with Ok does not undo it. A new choice for X
 * or Z runs Init again, since the controls depend on the chosen items. The iso-line editor is a
 * function shared by all dialogs, and it must be installed before Init for its button to be
 * enabled.
 */
#include "charts/ui/fAxisOptions.h"

#include "calc/items/CalcMultiSwitch.h"
#include "calc/items/CalcParameter.h"
#include "calcui/ui/CalcNumContParam.h"
#include "calcui/ui/CalcNumContainer.h"
#include "charts/study/CalcModuleRange.h"
#include "charts/ui/fShowGraphics.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Being local to the function, the editor is constructed at its first use, so installing it does
// not depend on the order in which static objects are set up. Until then it is empty, which
// callers test for.
TIsoLineEditor& Editor()
{
    static TIsoLineEditor editor;
    return editor;
}

// The limits of the two edits, applied both when a count is read from the study and when it is
// written back: a study with 5000 points is shown with 1000.
constexpr int cMinPoints = 11, cMaxPoints = 1000, cMinCurves = 2, cMaxCurves = 100;

} // namespace

void SetIsoLineEditor(TIsoLineEditor editor) { Editor() = std::move(editor); }
const TIsoLineEditor& IsoLineEditor() { return Editor(); }

TFormAxisOptions::TFormAxisOptions(QWidget* owner) : TFormDevavu(owner)
{
    setObjectName(QStringLiteral("FormAxisOptions"));
    setWindowTitle(Translate("Grafik Einstellungen"));
    setModal(true);
    setMinimumWidth(700);
    auto* layout = new QVBoxLayout(this);

    auto* x = new QGroupBox(Translate("X-Achse"), this);
    auto* xl = new QVBoxLayout(x);
    fComboBoxX = new QComboBox(x);
    fComboBoxX->setObjectName(QStringLiteral("ComboBoxX"));
    xl->addWidget(fComboBoxX);
    layout->addWidget(x);

    auto* y = new QGroupBox(Translate("Y-Achse"), this);
    auto* yl = new QVBoxLayout(y);
    fComboBoxY = new QComboBox(y);
    fComboBoxY->setObjectName(QStringLiteral("ComboBoxY"));
    fComboBoxY->setEnabled(false);
    yl->addWidget(fComboBoxY);
    fCheckBoxRestrict = new QCheckBox(Translate("Bereich einschraenken"), y);
    fCheckBoxRestrict->setObjectName(QStringLiteral("CheckBoxRestrict"));
    yl->addWidget(fCheckBoxRestrict);
    auto* bounds = new QHBoxLayout;
    fLower = new TCalcNumContainer(y);
    fLower->setObjectName(QStringLiteral("CalcNumContainerLower"));
    // The two bounds are bound by item name; the source in which the names are looked up comes
    // later, in Init.
    fLower->SetCalcItemName(QStringLiteral("LowerBound"));
    fLower->SetLabelStyle(lsShort);
    fUpper = new TCalcNumContainer(y);
    fUpper->setObjectName(QStringLiteral("CalcNumContainerUpper"));
    fUpper->SetCalcItemName(QStringLiteral("UpperBound"));
    fUpper->SetLabelStyle(lsShort);
    for (TCalcNumContainer* c : {fLower, fUpper}) {
        c->setMinimumWidth(300);
        bounds->addWidget(c);
    }
    yl->addLayout(bounds);
    layout->addWidget(y);

    auto* z = new QGroupBox(Translate("Z-Achse"), this);
    auto* zl = new QVBoxLayout(z);
    fComboBoxZ = new QComboBox(z);
    fComboBoxZ->setObjectName(QStringLiteral("ComboBoxZ"));
    zl->addWidget(fComboBoxZ);
    layout->addWidget(z);

    auto* counts = new QFormLayout;
    const auto count = [this](const char* name, int lo, int hi) {
        auto* e = new QSpinBox(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setRange(lo, hi);
        // A value below the range left in the edit becomes the smallest one, not the one before.
        e->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        // Without this, each typed digit would report a value and reach the study: typing 25 would
        // send an intermediate value before the 25.
        e->setKeyboardTracking(false);
        return e;
    };
    fNumEditPoints = count("NumEditPoints", cMinPoints, cMaxPoints);
    fNumEditCurves = count("NumEditCurves", cMinCurves, cMaxCurves);
    counts->addRow(Translate("Punkte pro Kurve:"), fNumEditPoints);
    auto* curves = new QHBoxLayout;
    curves->addWidget(fNumEditCurves);
    // The action holds the enabled state and the button follows it through the changed signal, so
    // code that enables or disables only the action keeps both in step.
    fActionEditIsoLines = new QAction(Translate("Iso-Linien..."), this);
    fActionEditIsoLines->setObjectName(QStringLiteral("ActionEditIsoLines"));
    fActionEditIsoLines->setToolTip(Translate("Iso-Linien bearbeiten"));
    fButtonIsoLines = new QPushButton(fActionEditIsoLines->text(), this);
    fButtonIsoLines->setObjectName(QStringLiteral("ButtonIsoLines"));
    fButtonIsoLines->setToolTip(fActionEditIsoLines->toolTip());
    connect(fButtonIsoLines, &QPushButton::clicked, fActionEditIsoLines, &QAction::trigger);
    connect(fActionEditIsoLines, &QAction::changed, fButtonIsoLines,
            [this] { fButtonIsoLines->setEnabled(fActionEditIsoLines->isEnabled()); });
    connect(fActionEditIsoLines, &QAction::triggered, this, [this] { ActionEditIsoLinesExecute(); });
    curves->addWidget(fButtonIsoLines);
    counts->addRow(Translate("Anzahl der Kurven:"), curves);
    layout->addLayout(counts);

    auto* ok = new QPushButton(Translate("Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);
    layout->addLayout(bottom);

    // The clicked signal comes only from the user. SetAutomatic sets the check mark itself, and
    // with toggled that would lead back here.
    connect(fCheckBoxRestrict, &QCheckBox::clicked, this, [this](bool checked) { SetAutomatic(!checked); });
    connect(fNumEditPoints, &QSpinBox::editingFinished, this, [this] { PointsLeft(); });
    connect(fNumEditCurves, &QSpinBox::editingFinished, this, [this] { CurvesLeft(); });
    connect(fNumEditCurves, &QSpinBox::valueChanged, this, [this](int v) { CurvesStepped(v); });
    // Init copies the current index from the study's own box, so that box must have the new index
    // first; otherwise the old choice would come back.
    connect(fComboBoxX, &QComboBox::activated, this, [this](int index) {
        if (!fSenderForm) return;
        fSenderForm->ComboBoxXChange(fComboBoxX);
        fSenderForm->ComboBoxX()->setCurrentIndex(index);
        Init(fSenderForm, fCalcSource, fCalcSourceY);
    });
    // Z follows the same order as X: the study takes the change, its box gets the index, then the
    // dialog is filled again.
    connect(fComboBoxZ, &QComboBox::activated, this, [this](int index) {
        if (!fSenderForm) return;
        fSenderForm->ComboBoxZChange(fComboBoxZ);
        fSenderForm->ComboBoxZ()->setCurrentIndex(index);
        Init(fSenderForm, fCalcSource, fCalcSourceY);
    });
}

// Replaces the list together with the data behind its entries. Signals are blocked because
// clearing and filling change the current index, which is nobody's choice; the index is set last,
// when its entry exists.
void TFormAxisOptions::CopyList(const QComboBox* from, QComboBox* to)
{
    const QSignalBlocker quiet(to);
    to->clear();
    for (int i = 0; i < from->count(); ++i) to->addItem(from->itemText(i), from->itemData(i));
    to->setCurrentIndex(from->currentIndex());
}

// False without a study, without a Z item and for a Z item that is no TCalcParameter, such as a
// switch.
bool TFormAxisOptions::ZIsNumeric() const
{
    return fSenderForm && dynamic_cast<TCalcParameter*>(fSenderForm->ZCalcParameter()) != nullptr;
}

// Can be called repeatedly. With a null sender the dialog keeps its old contents, and the handlers
// that write to the study do nothing.
void TFormAxisOptions::Init(TFormShowGraphics* sender, TCalcSource* calcSource, TCalcSource* calcSourceY)
{
    fSenderForm = sender;
    fCalcSource = calcSource;
    fCalcSourceY = calcSourceY;
    if (!sender) return;
    fInitialising = true;
    CopyList(sender->ComboBoxX(), fComboBoxX);
    fComboBoxX->setEnabled(fComboBoxX->count() > 1);
    CopyList(sender->ComboBoxZ(), fComboBoxZ);
    {
        const QSignalBlocker quiet(fComboBoxY);
        fComboBoxY->clear();
        if (TCalcParameter* y = sender->YCalcParameter()) fComboBoxY->addItem(y->GetHint(ahAuto));
        fComboBoxY->setCurrentIndex(0);
        fComboBoxY->setEnabled(fComboBoxY->count() > 1);
    }
    fLower->SetCalcSource(calcSourceY);
    fUpper->SetCalcSource(calcSourceY);
    // Must follow the copying of the lists and the assignment of fSenderForm, because it looks at
    // the number of Z entries and at the study's Z item.
    SetUseZAxis(sender->UseZAxis());
    // Setting the edits' ranges and values must not switch the study's iso lines off.
    const bool iso = sender->UseIsoLines();
    {
        const QSignalBlocker points(fNumEditPoints);
        const QSignalBlocker curves(fNumEditCurves);
        fNumEditCurves->setValue(std::clamp(sender->MaxNoOfCurves(), cMinCurves, cMaxCurves));
        fNumEditPoints->setValue(std::clamp(sender->MaxNoOfPoints(), cMinPoints, cMaxPoints));
    }
    sender->SetUseIsoLines(iso);
    fInitialising = false;
}

void TFormAxisOptions::SetUseZAxis(bool value)
{
    fUseZAxis = value;
    // A number of curves and iso lines can be chosen only for a numeric Z; a Z of another kind
    // leaves both disabled, though its list stays usable.
    const bool numeric = value && ZIsNumeric();
    fActionEditIsoLines->setEnabled(numeric && static_cast<bool>(IsoLineEditor()));
    fButtonIsoLines->setEnabled(fActionEditIsoLines->isEnabled());
    fNumEditCurves->setEnabled(numeric);
    fComboBoxZ->setEnabled(value && fComboBoxZ->count() > 1);
    fComboBoxX->setEnabled(fComboBoxX->count() > 1);
}

// Automatic is the opposite of the check mark: with it on, the range is not restricted and both
// bounds are read-only.
void TFormAxisOptions::SetAutomatic(bool value)
{
    fAutomatic = value;
    fCheckBoxRestrict->setChecked(!value);
    fLower->SetReadOnly(value);
    fUpper->SetReadOnly(value);
}

// Reacts to a changed number of curves. A number chosen here replaces the iso lines, so these go
// off. While Init fills the edit nothing may be passed on, or opening the dialog would already
// change the study.
void TFormAxisOptions::CurvesStepped(int value)
{
    if (fInitialising || !fSenderForm) return;
    fSenderForm->SetUseIsoLines(false);
    fSenderForm->SetMaxNoOfCurves(std::clamp(value, cMinCurves, cMaxCurves));
}

void TFormAxisOptions::PointsLeft()
{
    if (!fSenderForm) return;
    // Takes over text that is still being edited; Confirm also comes here and must not read the
    // value from before the typing.
    fNumEditPoints->interpretText();
    fSenderForm->SetMaxNoOfPoints(std::clamp(fNumEditPoints->value(), cMinPoints, cMaxPoints));
}

void TFormAxisOptions::CurvesLeft()
{
    if (!fSenderForm) return;
    fNumEditCurves->interpretText();
    const int n = std::clamp(fNumEditCurves->value(), cMinCurves, cMaxCurves);
    // Leaving the edit without a change must not switch the iso lines off, so only a number that
    // differs from the study's is written.
    if (n != fSenderForm->MaxNoOfCurves()) {
        fSenderForm->SetMaxNoOfCurves(n);
        fSenderForm->SetUseIsoLines(false);
    }
}

// Reads both edits once more before closing, so a number typed just before Ok is not lost.
void TFormAxisOptions::Confirm()
{
    PointsLeft();
    CurvesLeft();
    accept();
}

void TFormAxisOptions::ActionEditIsoLinesExecute()
{
    if (!fSenderForm || !IsoLineEditor()) return;
    TFormShowGraphics& study = *fSenderForm;
    // Iso lines already in use are edited as they are; otherwise the study first generates a list,
    // so the editor has one to start from.
    if (!study.UseIsoLines()) study.GenerateIsoLines();
    TIsoLineRequest request;
    request.NoOfIsoLines = study.MaxNoOfCurves();
    // The lines are values of Z, so they are edited in the quantity and unit of its range. Without
    // a range the request keeps its defaults.
    if (TCalcModuleRange* z = study.CalcModuleInputZ()) {
        request.Quantity = z->LowerBound->GetCalcQuantity();
        request.UnitNo = z->LowerBound->GetCalcUnitNo();
    }
    request.IsoLines = study.IsoLines();
    if (TCalcItem* z = study.ZCalcParameter()) {
        request.Title = z->GetHint(ahAuto);
        // Only a numeric Z has a unit to show: a hint "p2" with the unit "bar" becomes "p2 [bar]".
        if (auto* p = dynamic_cast<TCalcParameter*>(z))
            request.Title = MxFormat(QStringLiteral("%s [%s]"), {z->GetHint(ahAuto), p->GetUnitName()});
    }
    if (!IsoLineEditor()(this, request)) return;
    // The number comes from the editor, so it is limited to what the table holds before it serves
    // as an index below.
    const int n = std::clamp(request.NoOfIsoLines, 0, TCurveTable::cMaxCurves);
    if (n == 0) {
        // An empty list gives no curve to draw: iso lines go off, the Z range and the curve count stay.
        study.SetUseIsoLines(false);
        return;
    }
    {
        // Without the blocker the new value would reach CurvesStepped, which switches the iso
        // lines off.
        const QSignalBlocker quiet(fNumEditCurves);
        fNumEditCurves->setValue(std::clamp(n, cMinCurves, cMaxCurves));
    }
    // The first and the last line in use become the Z range: for 1, 2, 5 and 10, n is 4, so Z runs
    // from 1 to 10. As n is at least 1 here, the index n - 1 is valid.
    study.SetZmin(request.IsoLines[0]);
    study.SetZmax(request.IsoLines[static_cast<std::size_t>(n - 1)]);
    study.SetMaxNoOfCurves(n);
    study.SetUseIsoLines(true);
    study.SetIsoLines(request.IsoLines);
}
