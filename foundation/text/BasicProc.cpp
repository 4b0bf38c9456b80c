#include "foundation/text/BasicProc.h"

#include "foundation/numbers/FloatDecimal.h"
#include "foundation/numbers/MathUtil.h"
#include "foundation/process/KelProcs.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QObject>
#include <QProcess>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr int cMaxDigits = cExtendedPrecision;

// The value rounded to Digits significant digits (0: as it is), as decimal
// digits. Up to 18 digits survive the way through an Extended and back, so
// the rounded number is kept in this form instead of being read back.
TFloatDecimal Signi(Extended x, int digits)
{
    return ExtendedToDecimal(x, digits == 0 ? cExtendedPrecision : digits);
}

QString GroupThousands(const std::string& intDigits, const QString& separator)
{
    QString r;
    const auto n = static_cast<qsizetype>(intDigits.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += separator;
        r += QChar(intDigits[static_cast<std::size_t>(i)]);
    }
    return r;
}

// Thousands grouping, at least one integer digit, the mandatory decimals and
// further ones up to Digits + 5 in all, without trailing zeros. Mandatory is
// one decimal while the integer digits leave a significant digit for it (a
// zero there is the value's digit, as in 1.0 E6), none when they use up the
// significant digits (1234.567 to 4 digits is 1,235: a ".0" would be a digit
// it does not have), or with fixed decimals those the digits call for.
QString RoundExt(TFloatDecimal d, int digits, bool fixDecimals, const TMxNumberFormat& fmt)
{
    const int integerDigits = d.kind == TFloatDecimal::fdNumber && d.Exponent > 0 ? d.Exponent : 1;
    int mandatory = digits > 0 && integerDigits >= digits ? 0 : 1;
    if (fixDecimals) {
        int truncLog = 0; // the integer part of log10 |d|, towards zero
        if (d.kind == TFloatDecimal::fdNumber) {
            truncLog = d.Exponent - 1;
            if (d.Exponent <= 0 && d.Digits != "1") truncLog += 1;
        }
        mandatory = d.kind == TFloatDecimal::fdZero ? digits - 1 : digits - (truncLog + 1);
        if (mandatory < 0) mandatory = 0;
    }
    const int maxDecimals = qMax(mandatory, digits + 5);
    RoundDecimalPlaces(d, maxDecimals);

    std::string intDigits;
    std::string decimals;
    if (d.kind == TFloatDecimal::fdNumber) {
        const int e = d.Exponent;
        if (e > 0) {
            intDigits =
                d.Digits.substr(0, static_cast<std::size_t>(qMin<int>(e, static_cast<int>(d.Digits.size()))));
            intDigits.resize(static_cast<std::size_t>(e), '0');
            if (static_cast<int>(d.Digits.size()) > e)
                decimals = d.Digits.substr(static_cast<std::size_t>(e));
        } else {
            decimals = std::string(static_cast<std::size_t>(-e), '0') + d.Digits;
        }
    }
    if (intDigits.empty()) intDigits.push_back('0');
    if (static_cast<int>(decimals.size()) < mandatory)
        decimals.resize(static_cast<std::size_t>(mandatory), '0');

    QString r;
    if (d.kind == TFloatDecimal::fdNumber && d.Negative) r += u'-';
    r += GroupThousands(intDigits, fmt.ThousandSeparator);
    if (!decimals.empty())
        r += fmt.DecimalSeparator +
             QString::fromLatin1(decimals.data(), static_cast<qsizetype>(decimals.size()));
    return r;
}

TVersionCompare CompareNumbers(int a, int b)
{
    return a < b ? vcOlder : (a > b ? vcNewer : vcEqual);
}

bool OwnerHasName(const QObject* owner, const QString& name)
{
    for (const QObject* child : owner->children())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString TargetInFolder(const QString& source, const QString& dest)
{
    const QFileInfo d(dest);
    return d.isDir() ? QDir(dest).filePath(QFileInfo(source).fileName()) : dest;
}

// A move or copy onto an existing file: replaced only when allowed or confirmed.
bool MayReplace(const QString& target, unsigned flags)
{
    if (!QFileInfo::exists(target)) return true;
    if (!(flags & FOF_NOCONFIRMATION) &&
        KelMessageDlg(Translate("Soll die vorhandene Datei ersetzt werden?") + QStringLiteral("\r") +
                          QDir::toNativeSeparators(target),
                      mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
        return false;
    return QFile::remove(target);
}

} // namespace

TMxNumberFormat LocaleNumberFormat()
{
    const QLocale l;
    TMxNumberFormat f;
    f.DecimalSeparator = l.decimalPoint();
    f.ThousandSeparator = l.groupSeparator();
    return f;
}

QString MxFormatFloat(int Digits, bool FixDecimals, int ExpStep, Extended Value)
{
    return MxFormatFloat(Digits, FixDecimals, ExpStep, Value, LocaleNumberFormat());
}

QString MxFormatFloat(int Digits, bool FixDecimals, int ExpStep, Extended Value,
                      const TMxNumberFormat& Format)
{
    const int digits = qBound(0, Digits, cMaxDigits);
    // A step below 1 would divide by zero; every exponent is then allowed.
    const int step = ExpStep < 1 ? 1 : ExpStep;
    const TFloatDecimal zero;
    if (Value == 0) return RoundExt(zero, digits, FixDecimals, Format);
    if (IsNA(Value) || !std::isfinite(Value)) return QString();
    const TFloatDecimal v = Signi(Value, digits);
    // The decimal exponent is the floor of log10 |v| exactly, also at powers of ten.
    int e = v.Exponent - 1;
    if (e > -3 && e < 6) return RoundExt(v, digits, FixDecimals, Format);
    if (e > 0) {
        e -= e % step;
    } else {
        const int r = e % step;
        if (r != 0) e = e - r - step;
    }
    if (e > 99) return QString();
    if (e < -99) return RoundExt(zero, digits, FixDecimals, Format);
    TFloatDecimal mantissa = v;
    mantissa.Exponent -= e;
    return RoundExt(mantissa, digits, FixDecimals, Format) + QStringLiteral(" E") + QString::number(e);
}

TVersionCompare CompareVersions(const QString& A, const QString& B)
{
    int versionA = 0, buildA = 0, releaseA = 0;
    int versionB = 0, buildB = 0, releaseB = 0;
    BuildNoToNumbers(A, versionA, buildA, releaseA);
    BuildNoToNumbers(B, versionB, buildB, releaseB);
    if (versionA == -1 || versionB == -1) return vcInvalid;
    if (versionA != versionB) return CompareNumbers(versionA, versionB);
    if (releaseA != releaseB) return CompareNumbers(releaseA, releaseB);
    return CompareNumbers(buildA, buildB);
}

bool ValidName(const QObject* Owner, const QObject* Component, const QString& OldName, const QString& NewName)
{
    if (!Owner || !Component) return true;
    if (NewName.compare(OldName, Qt::CaseInsensitive) == 0) return true;
    for (const QObject* o = Owner; o; o = o->parent())
        if (OwnerHasName(o, NewName)) return false;
    return true;
}

QString FindUniqueName(const QObject* Component, const QString& BaseName)
{
    if (!Component) return BaseName;
    const QObject* owner = Component->parent();
    const QString old = Component->objectName();
    QString candidate = BaseName;
    for (int i = 1; !ValidName(owner, Component, old, candidate); ++i)
        candidate = BaseName + QString::number(i);
    return candidate;
}

void NickName(const QString& BaseName, QObject* Component)
{
    if (Component && Component->objectName().isEmpty())
        Component->setObjectName(FindUniqueName(Component, BaseName));
}

bool ExecuteFile(const QString& Program, const QStringList& Parameters, const QString& WorkDir,
                 int /*ShowCmd*/, bool Wait, std::uint16_t TimeOut)
{
    const QString dir = WorkDir.isEmpty() ? QDir::currentPath() : WorkDir;
    if (!Wait && TimeOut == 0) return QProcess::startDetached(Program, Parameters, dir);

    auto process = std::make_unique<QProcess>();
    process->setProgram(Program);
    process->setArguments(Parameters);
    process->setWorkingDirectory(dir);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) return false;
    if (Wait) {
        while (!process->waitForFinished(100) && process->state() != QProcess::NotRunning)
            UiService().ProcessEvents();
        return true;
    }
    const bool ended = process->waitForFinished(TimeOut);
    UiService().ProcessEvents();
    if (ended) return false;
    // The program runs on after we return: its process object goes away
    // with the program's end instead of killing it now.
    QProcess* running = process.release();
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

bool WinExecAndWait(const QString& CommandLine, bool Wait, int ShowCmd)
{
    QStringList args = QProcess::splitCommand(CommandLine);
    if (args.isEmpty()) return false;
    const QString program = args.takeFirst();
    return ExecuteFile(program, args, QString(), ShowCmd, Wait, 0);
}

bool ExWinFunction(bool Value)
{
    if (!Value) {
        const int code = errno;
        KelMessageDlg(Translate("Windowsfehler") + QStringLiteral(": ") +
                          QString::fromLocal8Bit(std::strerror(code)),
                      mtError, MsgButtons({mbOK}), 0);
    }
    return Value;
}

TColor MultiColor(TColor Color, Extended Factor)
{
    auto part = [Factor](unsigned v) {
        const long r = std::lrint(static_cast<double>(v * Factor));
        return static_cast<unsigned>(r < 0 ? 0 : (r > 255 ? 255 : r));
    };
    const auto c = static_cast<std::uint32_t>(Color);
    const unsigned red = part(c & 0xFF);
    const unsigned green = part((c >> 8) & 0xFF);
    const unsigned blue = part((c >> 16) & 0xFF);
    return static_cast<TColor>(red | green << 8 | blue << 16);
}

void FileOperation(const QString& Source, const QString& Dest, unsigned Operation, unsigned Flags)
{
    switch (Operation) {
    case FO_DELETE:
        FileDelete(Source, Flags & FOF_ALLOWUNDO, !(Flags & FOF_NOCONFIRMATION));
        break;
    case FO_COPY: {
        const QString target = TargetInFolder(Source, Dest);
        if (MayReplace(target, Flags)) QFile::copy(Source, target);
        break;
    }
    case FO_MOVE:
    case FO_RENAME: {
        const QString target = Operation == FO_MOVE ? TargetInFolder(Source, Dest) : Dest;
        if (MayReplace(target, Flags)) QFile::rename(Source, target);
        break;
    }
    default:
        break;
    }
}
