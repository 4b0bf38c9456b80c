#pragma once

#include "calcui/forms/FDevavu.h"
#include "charts/study/ThreadGraphics.h"
#include "foundation/units/uCalcUnitTable.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class TCalcNumContainer;
class TCalcSource;
class TFormShowGraphics;

// What the iso-line editor is asked and gives back: the Z values in the basic unit of the quantity, shown in the
// unit; count of them on OK. The editor installs itself (SetIsoLineEditor); without one the command is off.
struct TIsoLineRequest
{
    QString Title;
    TQuantity Quantity = qNoUnit;
    int UnitNo = 0;
    TIsoLines IsoLines{};
    int NoOfIsoLines = 0;
};
using TIsoLineEditor = std::function<bool(QWidget* owner, TIsoLineRequest& request)>;
void SetIsoLineEditor(TIsoLineEditor editor);
const TIsoLineEditor& IsoLineEditor();

// The parameter study's settings: X and Z, the Y range, the counts of points and curves and the iso lines. Most
// controls act on the study directly; the study starts no run while the dialog is open.
class TFormAxisOptions : public TFormDevavu
{
    Q_OBJECT
public:
    explicit TFormAxisOptions(QWidget* owner = nullptr);

    void Init(TFormShowGraphics* sender, TCalcSource* calcSource, TCalcSource* calcSourceY);
    bool GetAutomatic() const { return fAutomatic; }
    void SetAutomatic(bool value);
    void SetUseZAxis(bool value);
    void ActionEditIsoLinesExecute();
    // OK: the points, then the curves, then closes.
    void Confirm();

    QComboBox* ComboBoxX() const { return fComboBoxX; }
    QComboBox* ComboBoxY() const { return fComboBoxY; }
    QComboBox* ComboBoxZ() const { return fComboBoxZ; }
    QCheckBox* CheckBoxRestrict() const { return fCheckBoxRestrict; }
    QSpinBox* NumEditPoints() const { return fNumEditPoints; }
    QSpinBox* NumEditCurves() const { return fNumEditCurves; }
    QAction* ActionEditIsoLines() const { return fActionEditIsoLines; }
    QPushButton* ButtonIsoLines() const { return fButtonIsoLines; }
    TCalcNumContainer* CalcNumContainerLower() const { return fLower; }
    TCalcNumContainer* CalcNumContainerUpper() const { return fUpper; }

private:
    void CopyList(const QComboBox* from, QComboBox* to);
    bool ZIsNumeric() const;
    void PointsLeft();
    void CurvesLeft();
    void CurvesStepped(int value);

    TFormShowGraphics* fSenderForm = nullptr;
    TCalcSource* fCalcSource = nullptr;
    TCalcSource* fCalcSourceY = nullptr;
    bool fAutomatic = true;
    bool fUseZAxis = true;
    bool fInitialising = false;

    QComboBox* fComboBoxX = nullptr;
    QComboBox* fComboBoxY = nullptr;
    QComboBox* fComboBoxZ = nullptr;
    QCheckBox* fCheckBoxRestrict = nullptr;
    TCalcNumContainer* fLower = nullptr;
    TCalcNumContainer* fUpper = nullptr;
    QSpinBox* fNumEditPoints = nullptr;
    QSpinBox* fNumEditCurves = nullptr;
    QAction* fActionEditIsoLines = nullptr;
    QPushButton* fButtonIsoLines = nullptr;
};
