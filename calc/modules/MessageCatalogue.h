#pragma once

#include <QString>
#include <map>

// One row of the message catalogue.
struct TCatalogueMessage
{
    int No = 0;
    QString LanguageNo;
    int ModulNo = -1;
    QString Text; // German; translated when the message is made
    int TypeNo = -1; // masked with 127, it selects the message class
    int HelpNo = -1;
};

// The catalogue through which modules make messages by number.
class IMessageCatalogue
{
public:
    virtual ~IMessageCatalogue() = default;
    virtual bool IsOpen() const = 0;
    // The first row of that number.
    virtual bool Find(int no, TCatalogueMessage& row) const = 0;
};

// A catalogue held in memory; by default it holds the rows of the framework's standard checks.
class TMemoryMessageCatalogue : public IMessageCatalogue
{
public:
    explicit TMemoryMessageCatalogue(bool withStandardRows = true);
    bool IsOpen() const override { return fOpen; }
    void SetOpen(bool value) { fOpen = value; }
    bool Find(int no, TCatalogueMessage& row) const override;
    // A row of a number already held replaces it.
    void Add(const TCatalogueMessage& row);

private:
    std::map<int, TCatalogueMessage> fRows;
    bool fOpen = true;
};

// The catalogue that modules use; the standard in-memory one until another is installed.
IMessageCatalogue& MessageCatalogue();
// Null restores the standard catalogue. The caller keeps ownership and uninstalls before freeing it.
void SetMessageCatalogue(IMessageCatalogue* catalogue);
// False while the built-in catalogue answers.
bool MessageCatalogueInstalled();

// Numbers of the standard checks.
enum : int
{
    cMsgMissingValue = 101,
    cMsgApproximated = 102,
    cMsgNoResult = 103,
    cMsgUntypicalValue = 104,
    cMsgUnknownDataEntry = 118,
    cMsgOutsideWarningRange = 119,
    cMsgNotAccepted = 120
};
