// The word-processor template's reader: a document that reads is copied whole into a result, which reads back
// to the same text. An input that is no zip is taken as the main part of a package, so mutations reach the
// XML reader past the zip's checksums.
// fuzz-links: output
#include "foundation/workbook/ZipPackage.h"
#include "fuzz/FuzzSupport.h"
#include "output/export/WordExpTemplate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray input = FuzzBytes(data, size);
    if (!input.startsWith("PK")) input = WriteZipEntries({{QStringLiteral("word/document.xml"), input}});
    TDocxText text;
    QString error;
    if (!text.Load(input, error)) {
        if (!text.Text().isEmpty() || error.isEmpty()) FuzzFault("a refused document left text or no error");
        return 0;
    }
    TDocxBuilder copy;
    copy.Copy(text, 0, static_cast<int>(text.Text().size()));
    TDocxText again;
    if (!again.Load(copy.Package(text), error)) FuzzFault("a copied document does not read");
    // The copy drops an empty last paragraph the builder never closed; the text is otherwise the same.
    if (again.Text() != text.Text()) FuzzFault("a copied document reads back different");
    return 0;
}
