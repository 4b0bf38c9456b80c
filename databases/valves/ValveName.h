#pragma once

// The display name of a valve, as the valve database's caption column and the valve description both show
// it: "Kvs: 16, DN 50, R".

#include "foundation/decl/misctype.h"

#include <QString>

// Flow part: "Kvs: " and kvs, or "Cv: " and the stored Cvs (both available: the one UseKv picks), empty when
// neither is available; size part: DNText for the DIN standard 1, ANSIText for 2, else the one UseDIN picks;
// then ", " and SndDN in upper case when it is not empty. Numbers with 5 significant digits in the locale's
// decimal separator. Seat, CharType and KvOrCvId are part of the record's name inputs; the text uses none of
// them.
QString DoBuildValveName(const QString& DNText, const QString& ANSIText, const QString& SndDN, Extended kvs,
                         Extended Cvs, Extended Seat, int CharType, int StandardId, int KvOrCvId, bool UseDIN,
                         bool UseKv);
