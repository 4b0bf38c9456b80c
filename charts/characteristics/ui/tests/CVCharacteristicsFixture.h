#pragma once

// The control-valve window with the charts' side windows installed, on the three-point document.

#include "app/controlvalve/tests/CVWindowFixture.h"
#include "charts/characteristics/ui/fPressureCurves.h"
#include "bench/ThreePoints.h"
#include "charts/ui/ChartsUi.h"

// A document's snapshot without what only tells when it was taken: the hash over the content and the save
// dates of the files embedded in it.
inline QByteArray ComparableSnapshot(const TSuperCalcModule& doc)
{
    QByteArray bytes = doc.SaveSnapshot(false).mid(16);
    const QByteArray mark("SaveDate");
    for (qsizetype at = bytes.indexOf(mark); at >= 0; at = bytes.indexOf(mark, at + 1))
        for (qsizetype k = at + mark.size(); k < std::min(bytes.size(), at + mark.size() + 12); ++k) bytes[k] = 0;
    return bytes;
}

class CVCharacteristicsWindow : public CVWindow
{
protected:
    CVCharacteristicsWindow() { InitChartsUi(); }
    ~CVCharacteristicsWindow() override
    {
        Window.reset();
        DoneChartsUi();
    }
    // Water at 20 degC, 10 bar before the valve, 7, 6 and 5 bar behind it at 60 000, 40 000 and 20 000
    // kg/h, a linear valve of Kvs 63.
    void ThreePoints()
    {
        EnterThreePoints(M());
        M().CharacteristicType->SetSwitchStatus(ctLinear);
    }
    // The characteristics window as the calculation window opens it on the three-point document.
    TFormPressureCurves* ShowCurves()
    {
        Open();
        ThreePoints();
        Window->ShowGraphics();
        auto* curves = Window->findChild<TFormPressureCurves*>();
        if (curves) {
            EXPECT_TRUE(curves->isVisible());
            Pump(30);
        }
        return curves;
    }
};
