#pragma once

// The vertical ruler of the operating characteristics: one travel on the grid and the plant's values there,
// interpolated between the two neighbouring grid points; it writes them into the computation's clone, so that
// panels bound to the clone show the valve at the ruler's travel.

#include "charts/characteristics/PQCharacteristics.h"

namespace Charts {

class tPQRuler
{
public:
    // At 50 % travel; the computation is not owned.
    explicit tPQRuler(tPQCharacteristics* characteristics);

    Extended GetH() const { return fh; }
    void SetH(Extended h);
    // The travel at that fraction of the largest flow; 1 and above leave the ruler where it is.
    void SetHViaQ(Extended fraction);
    int GetIndex() const { return fIndex; }
    Extended GetX() const { return fx; }
    tPQCharacteristics* Characteristics() const { return fCharacteristics; }

    Extended GetQm() const { return Value(sfQm); }
    Extended GetP1() const { return Value(sfP1); }
    Extended GetP2() const { return Value(sfP2); }
    Extended GetP2Res() const { return Value(sfP2Res); }
    Extended GetT1() const { return Value(sfT1); }
    Extended Gett2() const { return Value(sfT2); }
    Extended GetPv1() const { return Value(sfPv1); }
    Extended GetPv2() const { return Value(sfPv2); }
    Extended GetphiRel() const { return Value(sfPhiRel); }
    Extended GetxFG() const { return Value(sfXFG); }
    Extended GetxFG1() const { return Value(sfXFG1); }
    Extended GetxFG2L() const { return Value(sfXFG2L); }
    Extended GetDqDh() const { return Value(sfDqdh); }
    Extended GetDq2Dh() const { return Value(sfDq2dh); }
    Extended GetDp1Dh() const { return Value(sfDp1dh); }
    Extended GetDp2Dh() const { return Value(sfDp2dh); }
    Extended GetDdpDh() const { return Value(sfDdpdh); }
    Extended GetQQ100() const { return Value(sfQq100); }
    Extended GetVdynX() const;

    // Writes the ruler's values into the computation's clone, in one set-values bracket.
    void DoActualizeValues();

private:
    Extended Value(tStrokePosFieldsIndex field) const;
    template <class F> Extended Interpolated(F&& read) const;

    Extended fx = 0;
    Extended fh = 50;
    int fIndex = 0;
    tPQCharacteristics* fCharacteristics;
};

} // namespace Charts
