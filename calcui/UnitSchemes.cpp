#include "calcui/UnitSchemes.h"

#include "foundation/process/AtomicSave.h"
#include "foundation/settings/UMainOptions.h"
#include "foundation/text/StartFiles.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "foundation/units/CalcUnit.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A scheme line is 150 characters; anything far longer is not a scheme and is not read whole.
constexpr qint64 cMaxLineBytes = 64 * 1024;

struct TSchemeKind
{
    QString Ext;
    int Default;
    const char* SaveError;
    int (TUnitProp::*Get)(TQuantity) const;
    void (TUnitProp::*Set)(TQuantity, int);
    bool (*InRange)(TQuantity, int);
};

bool UnitInRange(TQuantity q, int unit)
{
    return unit >= 0 && unit < TQuantityArray().GetCount(q);
}
bool DigitsInRange(TQuantity, int digits)
{
    return digits >= 1 && digits <= cMaxSignificantDigits;
}

const TSchemeKind& UnitKind()
{
    static const TSchemeKind kind{cUnitSchemeExt,
                                  TUnitProp::cDefaultUnit,
                                  "Fehler beim Speichern der Einheitendefinitionen.",
                                  &TUnitProp::GetBasicUnit,
                                  &TUnitProp::SetBasicUnit,
                                  &UnitInRange};
    return kind;
}

const TSchemeKind& SigniKind()
{
    static const TSchemeKind kind{cSigniSchemeExt,
                                  TUnitProp::cDefaultDigits,
                                  "Fehler beim Speichern der Einstellung fuer signifikante Stellen.",
                                  &TUnitProp::GetSignificantDigits,
                                  &TUnitProp::SetSignificantDigits,
                                  &DigitsInRange};
    return kind;
}

QString SchemeFile(const TSchemeKind& kind, const QString& name, bool allowMissing, bool isPrivate)
{
    const QString dotted = u'.' + kind.Ext;
    QString file = name;
    if (!file.endsWith(dotted, Qt::CaseInsensitive)) file += dotted;
    if (!name.contains(u'/')) {
        QString folder = MainOptions().TempPath(isPrivate);
        if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
        file.prepend(folder);
    }
    if (!allowMissing && !QFileInfo::exists(file)) return QString();
    return file;
}

bool SchemeExists(const TSchemeKind& kind, const QString& name, bool isPrivate)
{
    const QString file = SchemeFile(kind, name, false, isPrivate);
    return !file.isEmpty() && QFileInfo::exists(file);
}

bool SaveScheme(const TSchemeKind& kind, const QString& fileName, const TUnitProp& table, int mode)
{
    if (QFileInfo::exists(fileName)) {
        if (mode == ssmNever) return false;
        if (mode == ssmAsk &&
            KelMessageDlg(Translate("Das Schema existiert bereits.") + u'\n' +
                              Translate("Moechten Sie das bestehende Schema ueberschreiben?"),
                          mtConfirmation, MsgButtons({mbYes, mbNo}), 0) != mrYes)
            return false;
    }
    QByteArray bytes;
    for (int q = 0; q < cQuantityCount; ++q)
        bytes += QByteArray::number((table.*kind.Get)(static_cast<TQuantity>(q))) + ' ';
    QString error;
    if (!WriteFileAtomically(fileName, bytes, error)) {
        KelMessageDlg(Translate(kind.SaveError) + u'\n' + error, mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    return true;
}

bool LoadScheme(const TSchemeKind& kind, const QString& fileName, TUnitProp& table)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return false;
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        KelMessageDlg(Translate("Das Schema kann nicht gelesen werden.") + u'\n' + fileName, mtError,
                      MsgButtons({mbOK}), 0);
        return false;
    }
    QByteArray line = file.readLine(cMaxLineBytes);
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    // A token that is no number gives its quantity the default; a line without a single number is no scheme,
    // which the user is told once.
    if (!SchemeLineHoldsNumbers(line)) ReportStartFileOnce(fileName, StartFileDamagedText(fileName));
    const std::vector<int> values = ParseSchemeLine(line, kind.Default);
    for (int i = 0; i < cQuantityCount; ++i) {
        const auto q = static_cast<TQuantity>(i);
        // A value the quantity cannot show would reach the unit conversions or the number format.
        (table.*kind.Set)(q, kind.InRange(q, values[i]) ? values[i] : kind.Default);
    }
    return true;
}

void SchemeList(const TSchemeKind& kind, QStringList& list, int style, int which)
{
    list = MainOptions().GetSchemes(kind.Ext, which, style);
}

} // namespace

bool SchemeLineHoldsNumbers(const QByteArray& line)
{
    int fields = 0;
    for (const QByteArray& field : line.split(' ')) {
        if (field.isEmpty()) continue;
        if (++fields > cQuantityCount) break;
        bool ok = false;
        field.toInt(&ok, 10);
        if (ok) return true;
    }
    return false;
}

std::vector<int> ParseSchemeLine(const QByteArray& line, int defaultValue)
{
    std::vector<int> values(cQuantityCount, defaultValue);
    qsizetype pos = 0;
    const qsizetype n = line.size();
    for (int i = 0; i < cQuantityCount && pos < n; ++i) {
        while (pos < n && line[pos] == ' ') ++pos;
        const qsizetype start = pos;
        while (pos < n && line[pos] != ' ') ++pos;
        bool ok = false;
        const int v = line.mid(start, pos - start).toInt(&ok, 10);
        if (ok) values[i] = v;
    }
    return values;
}

int SigniOfText(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || v < 1) return TUnitProp::cDefaultDigits;
    return std::min(v, cMaxSignificantDigits);
}

QString UnitSchemeFile(const QString& name, bool allowMissing, bool isPrivate)
{
    return SchemeFile(UnitKind(), name, allowMissing, isPrivate);
}
QString SigniSchemeFile(const QString& name, bool allowMissing, bool isPrivate)
{
    return SchemeFile(SigniKind(), name, allowMissing, isPrivate);
}
bool UnitSchemeExists(const QString& name, bool isPrivate)
{
    return SchemeExists(UnitKind(), name, isPrivate);
}
bool SigniSchemeExists(const QString& name, bool isPrivate)
{
    return SchemeExists(SigniKind(), name, isPrivate);
}
bool SaveUnitScheme(const QString& fileName, const TUnitProp& table, int mode)
{
    return SaveScheme(UnitKind(), fileName, table, mode);
}
bool SaveSigniScheme(const QString& fileName, const TUnitProp& table, int mode)
{
    return SaveScheme(SigniKind(), fileName, table, mode);
}
bool LoadUnitScheme(const QString& fileName, TUnitProp& table)
{
    return LoadScheme(UnitKind(), fileName, table);
}
bool LoadUnitScheme(const QString& name, bool isPrivate, TUnitProp& table)
{
    return LoadScheme(UnitKind(), UnitSchemeFile(name, false, isPrivate), table);
}
bool LoadSigniScheme(const QString& fileName, TUnitProp& table)
{
    return LoadScheme(SigniKind(), fileName, table);
}
bool LoadSigniScheme(const QString& name, bool isPrivate, TUnitProp& table)
{
    return LoadScheme(SigniKind(), SigniSchemeFile(name, false, isPrivate), table);
}
void GetUnitSchemeList(QStringList& list, int style, int which)
{
    SchemeList(UnitKind(), list, style, which);
}
void GetSigniSchemeList(QStringList& list, int style, int which)
{
    SchemeList(SigniKind(), list, style, which);
}
