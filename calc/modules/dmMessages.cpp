#include "calc/modules/dmMessages.h"

#include "foundation/decl/Paths.h"
#include "foundation/ui/UiService.h"

#include <QDir>
#include <memory>

namespace {

struct TFieldRule
{
    const char* Name;
    bool Text; // a text field, else an integer one
};

// The six fields the catalogue's users rely on; a file without them is as good as none.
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
    try {
        // Read aside first, so that a damaged file leaves the catalogue as it was.
        TClientDataSet scratch(FDEVAVUMessages.Name());
        scratch.LoadFromFile(file);
        CheckLayout(scratch);
        FDEVAVUMessages.SetDataPacket(scratch.DataPacket());
        FFound.clear();
        return true;
    } catch (const EMxException&) {
        KelMessageDlg(file + QStringLiteral(" not found!"), mtError, MsgButtons({mbOK}), 0);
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
