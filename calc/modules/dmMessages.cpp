#include "calc/modules/dmMessages.h"

#include "foundation/decl/Paths.h"
#include "foundation/tables/TableFiles.h"
#include "foundation/text/StartFiles.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

struct TFieldRule
{
    const char* Name;
    bool Text; // a text field, else an integer one
};

// The six fields the catalogue's users rely on; a file without them is as good as none.
// The shipped catalogue is some hundred kilobytes; a file far beyond is no catalogue.
constexpr qint64 cMaxCatalogueSize = qint64(32) << 20;

const TFieldRule cFields[] = {{"No", false},  {"LanguageNo", true}, {"ModulNo", false},
                              {"Text", true}, {"TypeNo", false},    {"HelpNo", false}};

void CheckLayout(TClientDataSet& table)
{
    for (const TFieldRule& rule : cFields) {
        const TField* f = table.FindField(QString::fromLatin1(rule.Name));
        const bool fits = f && (rule.Text ? IsTextType(f->Def().DataType) : IsIntegerType(f->Def().DataType));
        if (!fits)
            throw EDatabaseError(QStringLiteral("%1: Feld '%2' fehlt oder hat den falschen Typ.")
                                     .arg(table.Name(), QString::fromLatin1(rule.Name)));
    }
}

int IntOr(const TField* f, int otherwise)
{
    return f->IsNull() ? otherwise : f->AsInteger();
}

std::unique_ptr<TDataModuleMessages>& Global()
{
    static std::unique_ptr<TDataModuleMessages> instance;
    return instance;
}

} // namespace

TDataModuleMessages::TDataModuleMessages() : FDEVAVUMessages(QStringLiteral("DEVAVUMessages")) {}

QString TDataModuleMessages::FileName(const QString& folder) const
{
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.isEmpty() && !path.endsWith(u'/')) path += u'/';
    return path + FDEVAVUMessages.Name() + QStringLiteral(".CDS");
}

bool TDataModuleMessages::LoadDatabase()
{
    return LoadDatabase(GetExePath());
}

bool TDataModuleMessages::LoadDatabase(const QString& folder)
{
    const QString file = FileName(folder);
    const QString found = FindFileNoCase(file);
    if (found.isEmpty() && !QFileInfo::exists(file)) {
        KelMessageDlg(file + QStringLiteral(" not found!"), mtError, MsgButtons({mbOK}), 0);
        return false;
    }
    const QString path = found.isEmpty() ? file : found;
    QByteArray bytes;
    const TStartFileRead read = ReadStartFile(path, cMaxCatalogueSize, bytes);
    try {
        if (read != TStartFileRead::sfRead) throw EDatabaseError(path);
        // Read aside first, so that a damaged file leaves the catalogue as it was.
        TClientDataSet scratch(FDEVAVUMessages.Name());
        scratch.SetDataPacket(bytes);
        CheckLayout(scratch);
        FDEVAVUMessages.SetDataPacket(scratch.DataPacket());
        FFound.clear();
        return true;
    } catch (const EMxException&) {
        KelMessageDlg(read == TStartFileRead::sfTooLarge ? StartFileTooLargeText(path, cMaxCatalogueSize)
                                                          : StartFileDamagedText(path),
                      mtError, MsgButtons({mbOK}), 0);
        return false;
    }
}

TField* TDataModuleMessages::FieldNamed(const char* name) const
{
    return IsOpen() ? FDEVAVUMessages.FindField(QString::fromLatin1(name)) : nullptr;
}

bool TDataModuleMessages::Find(int no, TCatalogueMessage& row) const
{
    if (!IsOpen()) return false;
    auto [at, first] = FFound.try_emplace(no);
    if (first && FDEVAVUMessages.Locate(QStringLiteral("No"), TFieldValue(no))) {
        TCatalogueMessage& found = at->second.emplace();
        found.No = no;
        found.LanguageNo = DEVAVUMessagesLanguageNo()->AsString();
        found.ModulNo = IntOr(DEVAVUMessagesModulNo(), -1);
        found.Text = DEVAVUMessagesText()->AsString();
        found.TypeNo = IntOr(DEVAVUMessagesTypeNo(), -1);
        found.HelpNo = IntOr(DEVAVUMessagesHelpNo(), -1);
    }
    if (!at->second) return false;
    row = *at->second;
    return true;
}

TDataModuleMessages* DataModuleMessages()
{
    return Global().get();
}

void InitMessageCatalogue()
{
    auto& catalogue = Global();
    if (!catalogue) {
        catalogue = std::make_unique<TDataModuleMessages>();
        catalogue->LoadDatabase();
    }
    SetMessageCatalogue(catalogue.get());
}

void DoneMessageCatalogue()
{
    SetMessageCatalogue(nullptr);
    Global().reset();
}
