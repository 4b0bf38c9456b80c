// xlsxbuild: the shipped workbooks from their text form (see foundation/workbook/WorkbookText.h).
//   xlsxbuild <output.xlsx> <sheet.csv>...   one sheet per CSV, named after its file unless it says otherwise
// Exit code 0 on success, 1 on an error (reported with file and line), 2 on wrong usage.

#include "foundation/workbook/Workbook.h"
#include "foundation/workbook/WorkbookText.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: xlsxbuild <output.xlsx> <sheet.csv>...\n");
        return 2;
    }
    std::vector<std::pair<QString, QString>> sheets;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "xlsxbuild: cannot open %s\n", argv[i]);
            return 1;
        }
        sheets.emplace_back(QFileInfo(path).completeBaseName(), QString::fromUtf8(f.readAll()));
    }
    TWorkbook book;
    QString error;
    if (!WorkbookFromText(sheets, book, error) || !book.SaveToFile(QString::fromLocal8Bit(argv[1]), error)) {
        std::fprintf(stderr, "xlsxbuild: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
