#pragma once

#include "foundation/ui/UiService.h"

#include <deque>
#include <vector>

// A UI service for tests: answers from a script, in order, and records every
// call. An unscripted question is answered with mrNone / cancel.
class TScriptedUiService : public IUiService
{
public:
    struct Answer
    {
        int Result = mrNone;  // message boxes
        bool Checked = false; // check-box form
        int Index = -1;       // radio form
        bool Accepted = false; // files and input
        QString Text;         // chosen file name or typed text
        QStringList Texts;    // several chosen files (Text is then the first)
    };

    struct Call
    {
        enum Kind : std::uint8_t { ckMessage, ckFile, ckInput, ckBusyBegin, ckBusyEnd, ckProcessEvents,
                                   ckProgressShow, ckProgressStep, ckProgressHide,
                                   ckProgressCaption };
        Kind kind;
        TMessageRequest Message; // as the caller passed it in
        TFileRequest File;
        TInputRequest Input;
        QString Text;
        int Number = 0;
    };

    void Script(const Answer& a) { FAnswers.push_back(a); }
    void ScriptResult(int result) { Answer a; a.Result = result; Script(a); }
    const std::vector<Call>& Calls() const { return FCalls; }
    std::vector<Call> MessageCalls() const;
    std::size_t PendingAnswers() const { return FAnswers.size(); }
    int BusyDepth() const { return FBusy; }
    bool CancelProgressAt = false; // ProgressStep answers false when set

    int MessageDlg(TMessageRequest& request) override;
    bool ChooseFile(TFileRequest& request) override;
    bool InputQuery(TInputRequest& request) override;
    void BeginBusy() override;
    void EndBusy() override;
    void ProcessEvents() override;
    void ProgressShow(const QString& message, int maximum) override;
    bool ProgressStep(int position) override;
    void ProgressHide() override;
    void ProgressCaption(const QString& caption) override;
    QString ClipboardText() override { return FClipboard; }
    void SetClipboardText(const QString& text) override { FClipboard = text; }

private:
    Answer Next();
    std::deque<Answer> FAnswers;
    std::vector<Call> FCalls;
    int FBusy = 0;
    QString FClipboard;
};
