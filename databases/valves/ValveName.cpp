#include "databases/valves/ValveName.h"

#include "foundation/numbers/FloatDecimal.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/text/StrFunc.h"

namespace {

QString Figure(Extended v)
{
    const QString sep = LocaleDecimalSeparator();
    return FloatToStrGeneral(v, 5, sep.isEmpty() ? QChar(u'.') : sep.at(0));
}

} // namespace

QString DoBuildValveName(const QString& DNText, const QString& ANSIText, const QString& SndDN, Extended kvs,
                         Extended Cvs, Extended /*Seat*/, int /*CharType*/, int StandardId, int /*KvOrCvId*/,
                         bool UseDIN, bool UseKv)
{
    QString flow;
    const bool haveKv = IsAvail(kvs);
    const bool haveCv = IsAvail(Cvs);
    // The stored Cvs is shown as it is: it is the Cv value, and scaling it by the Kv/Cv factor would make it
    // neither a Cv nor a Kv.
    if (haveKv && (!haveCv || UseKv))
        flow = QStringLiteral("Kvs: ") + Figure(kvs);
    else if (haveCv)
        flow = QStringLiteral("Cv: ") + Figure(Cvs);

    QString size;
    if (StandardId == 1)
        size = DNText;
    else if (StandardId == 2)
        size = ANSIText;
    else
        size = UseDIN ? DNText : ANSIText;

    const QString code = SndDN.isEmpty() ? QString() : QStringLiteral(", ") + SndDN.toUpper();
    return Delete2Blanks(flow + QStringLiteral(", ") + size + code);
}
