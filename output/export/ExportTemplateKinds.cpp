/*
 * Resolves a file extension to a template kind, and a kind to its template class or the extension
 * it is written with, all from the constant table cKinds. Extension lookups end in a kind, and
 * class lookups go on from there through RowOfKind. Unmatched input yields etkNone, a null class
 * or an empty string, which callers must allow for.
 */
#include "output/export/AsciiExpTemplate.h"
#include "output/export/ExcelExpTemplate.h"
#include "output/export/WordExpTemplate.h"

#include <array>

namespace {

// The one table of template kinds: the extensions each kind is recognised
// by, the one it writes, and its class where that kind is built.
struct TKindRow
{
    TEExportTemplateKind Kind;
    // Slots left out of the braces are null, so a loop over them must test each pointer.
    std::array<const char*, 3> Extensions;
    const char* Written;
    const TExportTemplateClass* Class;
};

const TKindRow cKinds[] = {
    {etkText, {"txt"}, "txt", &cTxtExpTemplateClass},
    {etkHtml, {"html", "htm"}, "html", &cHtmlExpTemplateClass},
    {etkXml, {"xml"}, "xml", &cXmlExpTemplateClass},
    {etkRtf, {"rtf"}, "rtf", &cRtfExpTemplateClass},
    {etkExcel, {"xls", "xlsx"}, "xlsx", &cExcelExpTemplateClass},
    {etkWord, {"doc", "docx"}, "docx", &cWordExpTemplateClass},
};

const TKindRow* RowOfKind(TEExportTemplateKind kind)
{
    for (const TKindRow& r : cKinds)
        if (r.Kind == kind) return &r;
    return nullptr;
}

} // namespace

TEExportTemplateKind TempKindOfExt(const QString& ext)
{
    // Drops one leading dot, so .XLS and xls both give etkExcel.
    const QString e = ext.startsWith(u'.') ? ext.mid(1) : ext;
    for (const TKindRow& r : cKinds)
        for (const char* x : r.Extensions)
            if (x && e.compare(QLatin1String(x), Qt::CaseInsensitive) == 0) return r.Kind;
    return etkNone;
}

const TExportTemplateClass* TempClassOfKind(TEExportTemplateKind kind)
{
    const TKindRow* r = RowOfKind(kind);
    return r ? r->Class : nullptr;
}

const TExportTemplateClass* TempClassOfExt(const QString& ext)
{
    return TempClassOfKind(TempKindOfExt(ext));
}

QString FileExtOfFormat(TEExportTemplateKind kind)
{
    const TKindRow* r = RowOfKind(kind);
    return r ? QLatin1String(r->Written) : QString();
}
