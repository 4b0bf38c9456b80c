#include "calcui/forms/qpdf/PdfProtect.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

bool ProtectPdf(const std::string& fileName, const TPdfProperties& props, std::string& bytes, bool& readFailed)
{
    readFailed = false;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        try {
            pdf.processFile(fileName.c_str());
        } catch (const std::exception&) {
            readFailed = true;
            return false;
        }
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString(props.Creator));
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(props.Title));
        info.replaceKey("/Subject", QPDFObjectHandle::newUnicodeString(props.Subject));
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(props.Author));
        info.replaceKey("/Keywords", QPDFObjectHandle::newUnicodeString(props.Keywords));

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        const char* owner = props.OwnerPassword.c_str();
        if (props.Lock == TPdfLock::Rc4For14Readers)
            writer.setR2EncryptionParametersInsecure("", owner, true, false, true, true);
        else if (props.Lock == TPdfLock::Aes128)
            writer.setR4EncryptionParametersInsecure("", owner, true, true, true, true, true, false, qpdf_r3p_full,
                                                     true, true);
        writer.write();
        const auto buffer = writer.getBufferSharedPointer();
        bytes.assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
