#pragma once

#include <string>

// qpdf's headers do not compile as C++20 with clang 14, so everything that touches qpdf lives in this
// C++17 unit and the rest of the program sees only standard types.

enum class TPdfLock { None, Rc4For14Readers, Aes128 };

struct TPdfProperties
{
    std::string Creator, Title, Subject, Author, Keywords; // UTF-8
    TPdfLock Lock = TPdfLock::None;
    std::string OwnerPassword; // when locked; the user password stays empty
};

// Reads the PDF file, sets its document properties and, if asked, encrypts it with the permissions -12
// (printing, copying and annotating, no changes). Gives the new file's bytes; false with the reason when
// the file cannot be read (readFailed) or written.
bool ProtectPdf(const std::string& fileName, const TPdfProperties& props, std::string& bytes, bool& readFailed);
