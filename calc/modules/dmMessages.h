#pragma once

#include "calc/modules/MessageCatalogue.h"
#include "foundation/tables/ClientDataSet.h"

#include <QString>

#include <optional>
#include <unordered_map>

// The table of every validation message by number (text, kind, module, help number), held for the whole run.
// The calc modules look their messages up in it; the help authoring walks its rows.
class TDataModuleMessages : public IMessageCatalogue
{
public:
    TDataModuleMessages();
    TDataModuleMessages(const TDataModuleMessages&) = delete;
    TDataModuleMessages& operator=(const TDataModuleMessages&) = delete;

    // Reads "<folder>DEVAVUMessages.CDS", the program folder when none is given. A missing or damaged file is
    // reported in an error box and leaves what was there; returns whether the file was read.
    bool LoadDatabase();
    bool LoadDatabase(const QString& folder);
    // The file LoadDatabase reads from the folder.
    QString FileName(const QString& folder) const;

    // Whoever may change the table is handed it: the look-ups are made afresh after that.
    TClientDataSet& DEVAVUMessages()
    {
        FFound.clear();
        return FDEVAVUMessages;
    }
    // The table's fields; null while it is closed.
    TField* DEVAVUMessagesNo() const { return FieldNamed("No"); }
    TField* DEVAVUMessagesLanguageNo() const { return FieldNamed("LanguageNo"); }
    TField* DEVAVUMessagesModulNo() const { return FieldNamed("ModulNo"); }
    TField* DEVAVUMessagesText() const { return FieldNamed("Text"); }
    TField* DEVAVUMessagesTypeNo() const { return FieldNamed("TypeNo"); }
    TField* DEVAVUMessagesHelpNo() const { return FieldNamed("HelpNo"); }

    // IMessageCatalogue: open only once a file was read; the first look-up of a number moves the table's current
    // row, later ones answer from what it found.
    bool IsOpen() const override { return FDEVAVUMessages.Active(); }
    bool Find(int no, TCatalogueMessage& row) const override;

private:
    TField* FieldNamed(const char* name) const;

    mutable TClientDataSet FDEVAVUMessages;
    // Every calculation looks its messages up again: each number's row (or its absence) as first found.
    mutable std::unordered_map<int, std::optional<TCatalogueMessage>> FFound;
};

// The program's one catalogue: InitMessageCatalogue makes it (once), loads it from the program folder and
// installs it for the calc modules; DoneMessageCatalogue uninstalls and frees it.
TDataModuleMessages* DataModuleMessages();
void InitMessageCatalogue();
void DoneMessageCatalogue();
