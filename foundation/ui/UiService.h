#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

// Everything headless code asks of the user goes through one service: the
// GUI installs a Qt implementation, tests a scripted fake.

enum TMsgDlgType : std::uint8_t
{
    mtWarning,
    mtError,
    mtInformation,
    mtConfirmation,
    mtCustom
};

enum TMsgDlgBtn : std::uint8_t
{
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};

// A set of buttons, element n = bit n.
using TMsgDlgButtons = std::uint16_t;
constexpr TMsgDlgButtons MsgButtons(std::initializer_list<TMsgDlgBtn> buttons)
{
    TMsgDlgButtons set = 0;
    for (TMsgDlgBtn b : buttons)
        set = static_cast<TMsgDlgButtons>(set | (1u << b));
    return set;
}
constexpr bool HasButton(TMsgDlgButtons set, TMsgDlgBtn b) { return (set >> b) & 1u; }

// Modal results.
enum : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

// One message box as the service shows it: caption and check text already
// translated, the message text as given (the box translates it whole).
struct TMessageRequest
{
    enum Form : std::uint8_t { mfPlain, mfCheckBox, mfRadio };
    Form form = mfPlain;
    QString Msg;
    TMsgDlgType DlgType = mtInformation;
    TMsgDlgButtons Buttons = 0;
    int HelpCtx = 0;
    QString Caption;
    QString CheckText;  // check-box form: empty = no check box
    bool Checked = false; // in and out
    QStringList Choices; // radio form, untranslated
    int Index = -1;      // in and out
};

struct TFileRequest
{
    enum Kind : std::uint8_t { fkOpen, fkSave, fkFolder };
    Kind kind = fkOpen;
    QString Title;
    QString Filter; // "Text|*.txt|All files|*.*"
    QString InitialDir;
    QString FileName;
    QString DefaultExt;
    bool MultiSelect = false; // open: several files may be chosen
    QStringList FileNames;    // out: every chosen file (FileName is the first)
};

struct TInputRequest
{
    QString Caption;
    QString Prompt;
    QString Value; // in and out
    QString Allowed; // the characters the text may hold; empty: any
};

class IUiService
{
public:
    virtual ~IUiService() = default;
    // Shows the box; returns the modal result and writes Checked/Index back.
    virtual int MessageDlg(TMessageRequest& request) = 0;
    // Asks for a file or folder; false when the user cancels.
    virtual bool ChooseFile(TFileRequest& request) = 0;
    // Asks for one line of text; false when the user cancels.
    virtual bool InputQuery(TInputRequest& request) = 0;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    // Lets queued events run during long work.
    virtual void ProcessEvents() = 0;
    virtual void ProgressShow(const QString& message, int maximum) = 0;
    // Returns false when the user asked to stop.
    virtual bool ProgressStep(int position) = 0;
    // A new caption of the shown progress, already translated; the cancel flag stays.
    virtual void ProgressCaption(const QString& /*caption*/) {}
    virtual void ProgressHide() = 0;
    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString& text) = 0;
};

// The installed service; a silent one that answers mrNone and cancels when
// none is installed. Not owned here.
IUiService& UiService();
void SetUiService(IUiService* service);

// Installs a service for the lifetime of the scope.
class TUiServiceScope
{
public:
    explicit TUiServiceScope(IUiService& service);
    ~TUiServiceScope();
    TUiServiceScope(const TUiServiceScope&) = delete;
    TUiServiceScope& operator=(const TUiServiceScope&) = delete;

private:
    IUiService* FPrevious;
};

// Busy cursor for the lifetime of the scope.
class TBusyCursorGuard
{
public:
    TBusyCursorGuard() { UiService().BeginBusy(); }
    ~TBusyCursorGuard() { UiService().EndBusy(); }
    TBusyCursorGuard(const TBusyCursorGuard&) = delete;
    TBusyCursorGuard& operator=(const TBusyCursorGuard&) = delete;
};

// Caption of a message type, untranslated ("Warnung", ...; custom: "").
QString MsgDlgTypeCaption(TMsgDlgType type);

// The system's message box, plain form.
int KelMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
// With a check box; Checked in and out (false when there is no check box).
int KelMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, bool& Checked,
                  const QString& Caption, const QString& CheckText);
// With radio buttons, one per line of Choices (not translated); Index in and
// out, -1 when none is checked.
int KelMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int& Index,
                  const QString& Caption, const QString& Choices);
