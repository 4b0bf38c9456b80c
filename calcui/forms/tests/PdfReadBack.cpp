#include "calcui/forms/tests/PdfReadBack.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <exception>

namespace {

std::string InfoValue(QPDF& pdf, const char* key)
{
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (!info.isDictionary() || !info.hasKey(key)) return "<none>";
    return info.getKey(key).getUTF8Value();
}

} // namespace

TPdfFacts InspectPdf(const std::string& fileName, const std::string& password)
{
    TPdfFacts facts;
    try {
        QPDF pdf;
        pdf.processFile(fileName.c_str(), password.c_str());
        facts.Opened = true;
        QPDF::encryption_method_e stream = QPDF::e_none, string = QPDF::e_none, file = QPDF::e_none;
        facts.Encrypted = pdf.isEncrypted(facts.R, facts.P, facts.V, stream, string, file);
        facts.StreamAes = stream == QPDF::e_aes;
        facts.OwnerPasswordMatched = pdf.ownerPasswordMatched();
        facts.Pages = static_cast<int>(pdf.getAllPages().size());
        facts.Creator = InfoValue(pdf, "/Creator");
        facts.Title = InfoValue(pdf, "/Title");
        facts.Author = InfoValue(pdf, "/Author");
    } catch (const std::exception&) {
        facts.Opened = false;
    }
    return facts;
}
