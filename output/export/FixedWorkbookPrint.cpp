/*
 * Copies a workbook and its description into a temporary folder, runs them through
 * TExcelExpTemplate and returns what the template handed over. RunSpecialPrint picks the language
 * of both, copies them with CopyOut and stops with a message at the first copy that fails.
 */
#include "output/export/FixedWorkbookPrint.h"

#include "output/export/TemplateLanguage.h"

#include "foundation/text/MxFormat.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"
#include "output/export/ExcelExpTemplate.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

bool CopyOut(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(in.readAll());
    // QSaveFile puts the target in place only here, and commit() returns false if an earlier write
    // failed.
    return out.commit();
}

} // namespace

bool SpecialPrintAvailable(const QString& workbook, const QString& description)
{
    return QFile::exists(workbook) && QFile::exists(description);
}

QString RunSpecialPrint(IExportForm* form, const QString& shippedWorkbook, const QString& shippedDescription)
{
    // The shipped workbook's fixed texts in the language shown, where it has them.
    const QString workbook = TemplateInLanguage(shippedWorkbook);
    // Looked up by language only when the workbook was replaced, so an unreplaced workbook keeps
    // the shipped description.
    const QString description = workbook == shippedWorkbook ? shippedDescription : TemplateInLanguage(shippedDescription);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/pelmora-specialprint-XXXXXX"));
    const QString file = folder.isValid() ? folder.filePath(QStringLiteral("DEVAVU.xlsx")) : QString();
    // Sits beside the workbook as DEVAVU.xlsx.mxe. Without a valid folder, file is empty and the
    // loop stops before copying.
    const QString ini = file + QStringLiteral(".mxe");
    for (const auto& [from, to] : {std::pair{workbook, file}, std::pair{description, ini}})
        if (file.isEmpty() || !CopyOut(from, to)) {
            KelMessageDlg(MxFormat(Translate("Die temporaere Datei \"%s\" konnte nicht erstellt werden."), {to}),
                          mtError, MsgButtons({mbOK}), 0);
            return QString();
        }
    TExcelExpTemplate t;
    t.SetFileName(file);
    t.SetWantProtect(true);
    t.SetMxForm(form);
    t.SetCalculationMode(etcmCurrent);
    t.Process();
    // The folder with both files goes with the scope.
    return t.HandedOver();
}
