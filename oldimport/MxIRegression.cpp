#include "oldimport/MxIRegression.h"

#include "dbdialogs/regression/MCMRegression.h"
#include "dbdialogs/regression/SCMRegression.h"
#include "foundation/numbers/MxMath.h"
#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "oldimport/Va4Utils.h"

TMxIRegression::TMxIRegression(TObject* owner) : tVa4NormInterface(owner)
{
    fSCM = InsertComponent(std::make_unique<TSCMRegression>(this));
    Filter = QStringLiteral("Projektdatei DEVAVU 4.0|PROJEKTE.BTR|Kurvenregression DEVAVU 4.0|POLYNOME.BTR|Alle "
                            "Berechnungen DEVAVU 4.0|*.BTR");
    FilterIndex = 1;
    Va4FileType = POL;
    Title = QStringLiteral("Kurvenregression");
}

TMxIRegression::~TMxIRegression()
{
    // The document goes with its owner, this component.
    fSCM = nullptr;
}

void TMxIRegression::AddSuperCalcModule(TSuperCalcModule* document)
{
    if (!document) return;
    if (dynamic_cast<TSCMRegression*>(document)) {
        tVa4NormInterface::AddSuperCalcModule(document);
        return;
    }
    RefuseForeignDocument(*document);
}

void TMxIRegression::ImportData(QByteArrayView Record)
{
    tVa4NormInterface::ImportData(Record);
    const QByteArray copy = Record.toByteArray();
    if (auto* doc = dynamic_cast<TSCMRegression*>(fSCM)) ImportVa4Data(*doc, QByteArrayView(copy));
}

void TMxIRegression::ImportVa4Data(TSCMRegression& Document, QByteArrayView Record)
{
    const tPLYDaten item = Ply_Typ(Record).Item();
    TMCMRegression& m = *Document.MCM();
    m.Automatic->SetChecked(item.Berechnet() == 2); // ber_nein
    Document.SetXParamCaption(myOemToAnsi(item.Achsen(0).Achsentext()));
    Document.SetYParamCaption(myOemToAnsi(item.Achsen(1).Achsentext()));
    m.MaxDeviation->SetValue(item.MaxAbweich());
    m.AvDeviation->SetValue(item.GesAbweich());
    m.maxX->OverruleValue(item.maxX().Wert, false);
    m.minX->OverruleValue(item.minX().Wert, false);
    m.InputOf->SetSwitchStatus(item.AusArt() == 2 ? 1 : 0);
    switch (item.PlyArt()) {
    case 1:
        m.RegressionType->SetSwitchStatus(int(tRegressionType::rtPolynomial));
        m.Level->SetValue(item.Grad());
        break;
    case 2: m.RegressionType->SetSwitchStatus(int(tRegressionType::rtSpline)); break;
    case 3: m.RegressionType->SetSwitchStatus(int(tRegressionType::rtExponential)); break;
    case 4: m.RegressionType->SetSwitchStatus(int(tRegressionType::rtLogarithmic)); break;
    case 5: m.RegressionType->SetSwitchStatus(int(tRegressionType::rtPower)); break;
    default: break;
    }
    for (int i = 0; i < 10; ++i) m.K[std::size_t(i)]->SetValue(item.Koeff(i));
    m.yAxisLog->SetChecked(item.Achsen(1).Log() == 2);
    Document.SetYParamQuantity(Va4Quantity(item.Achsen(1).Groesse()));
    Document.SetXParamQuantity(Va4Quantity(item.Achsen(0).Groesse()));
    const bool logY = m.yAxisLog->GetChecked();
    for (int i = 0; i < item.PointsUsed(); ++i) {
        const miniRPhPointType point = item.Werte(i);
        try {
            Document.AddMeasuredValue(point.X.Wert, logY ? XPow(10, point.Y.Wert) : point.Y.Wert);
        } catch (const EMxException&) {
            // One point that does not go in leaves the others.
        }
    }
}

void TMxIRegression::ExportCalculation()
{
    tVa4NormInterface::ExportCalculation();
    auto* own = dynamic_cast<TSCMRegression*>(fSCM);
    if (!own) return;
    for (TSuperCalcModule* document : std::vector<TSuperCalcModule*>(SuperCalcModuleList())) {
        auto* regression = dynamic_cast<TSCMRegression*>(document);
        if (!regression) continue;
        TSetValuesGuard guard(*regression);
        regression->AssignMeasuredValues(own->GetMeasuredValues(), false);
    }
}
