// The XLSX reader: a workbook that reads is written and reads back to the same model; one that does not read
// leaves the model empty. An input that is no zip is taken as the XML parts of a one-sheet package (sheet,
// shared texts, styles, separated by lines "----"), so mutations reach the XML readers past the zip's checksums.
// fuzz-links: workbook
#include "foundation/workbook/Workbook.h"
#include "foundation/workbook/ZipPackage.h"
#include "fuzz/FuzzSupport.h"

#include <QList>
#include <vector>

namespace {

QByteArray Package(const QByteArray& parts)
{
    QList<QByteArray> xml = QByteArray(parts).replace("\n----\n", "\x01").split('\x01');
    const char* rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "styles\" Target=\"styles.xml\"/></Relationships>";
    const char* workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Fuzz\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const std::vector<std::pair<QString, QByteArray>> entries = {
        {QStringLiteral("xl/workbook.xml"), QByteArray(workbook)},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), QByteArray(rels)},
        {QStringLiteral("xl/worksheets/sheet1.xml"), xml.value(0)},
        {QStringLiteral("xl/sharedStrings.xml"), xml.value(1, "<sst/>")},
        {QStringLiteral("xl/styles.xml"), xml.value(2, "<styleSheet/>")}};
    return WriteZipEntries(entries);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input = FuzzBytes(data, size);
    if (!input.startsWith("PK") && !input.startsWith("\xD0\xCF")) input = Package(input);
    TWorkbook book;
    QString error;
    if (!book.LoadFromBytes(input, error)) {
        if (!(book == TWorkbook()) || error.isEmpty()) FuzzFault("a refused workbook left something in the model");
        return 0;
    }
    TWorkbook again;
    if (!again.LoadFromBytes(book.SaveToBytes(), error)) FuzzFault("a written workbook does not read");
    if (!(again == book)) FuzzFault("a written workbook reads back different");
    return 0;
}
