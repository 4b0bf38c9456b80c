#pragma once

#include <string>

// What the PDF tests read back with qpdf; a C++17 unit like calcui/forms/qpdf/.
struct TPdfFacts
{
    bool Opened = false;
    bool Encrypted = false;
    int R = 0, P = 0, V = 0;
    bool StreamAes = false;
    bool OwnerPasswordMatched = false;
    int Pages = 0;
    std::string Creator, Title, Author; // "<none>" when missing
};

TPdfFacts InspectPdf(const std::string& fileName, const std::string& password = std::string());
