#include "foundation/ui/ScriptedUiService.h"

TScriptedUiService::Answer TScriptedUiService::Next()
{
    if (FAnswers.empty())
        return Answer{};
    Answer a = FAnswers.front();
    FAnswers.pop_front();
    return a;
}

std::vector<TScriptedUiService::Call> TScriptedUiService::MessageCalls() const
{
    std::vector<Call> out;
    for (const Call& c : FCalls)
        if (c.kind == Call::ckMessage)
            out.push_back(c);
    return out;
}

int TScriptedUiService::MessageDlg(TMessageRequest& request)
{
    Call c{Call::ckMessage, request, {}, {}, {}, 0};
    FCalls.push_back(c);
    const Answer a = Next();
    if (request.form == TMessageRequest::mfCheckBox)
        request.Checked = a.Checked;
    if (request.form == TMessageRequest::mfRadio && a.Index != -1)
        request.Index = a.Index;
    return a.Result;
}

bool TScriptedUiService::ChooseFile(TFileRequest& request)
{
    FCalls.push_back(Call{Call::ckFile, {}, request, {}, {}, 0});
    const Answer a = Next();
    if (a.Accepted) {
        request.FileNames = a.Texts.isEmpty() ? QStringList{a.Text} : a.Texts;
        request.FileName = request.FileNames.constFirst();
    }
    return a.Accepted;
}

bool TScriptedUiService::InputQuery(TInputRequest& request)
{
    FCalls.push_back(Call{Call::ckInput, {}, {}, request, {}, 0});
    const Answer a = Next();
    if (a.Accepted)
        request.Value = a.Text;
    return a.Accepted;
}

void TScriptedUiService::BeginBusy()
{
    ++FBusy;
    FCalls.push_back(Call{Call::ckBusyBegin, {}, {}, {}, {}, FBusy});
}

void TScriptedUiService::EndBusy()
{
    --FBusy;
    FCalls.push_back(Call{Call::ckBusyEnd, {}, {}, {}, {}, FBusy});
}

void TScriptedUiService::ProcessEvents()
{
    FCalls.push_back(Call{Call::ckProcessEvents, {}, {}, {}, {}, 0});
}

void TScriptedUiService::ProgressShow(const QString& message, int maximum)
{
    FCalls.push_back(Call{Call::ckProgressShow, {}, {}, {}, message, maximum});
}

bool TScriptedUiService::ProgressStep(int position)
{
    FCalls.push_back(Call{Call::ckProgressStep, {}, {}, {}, {}, position});
    return !CancelProgressAt;
}

void TScriptedUiService::ProgressCaption(const QString& caption)
{
    FCalls.push_back(Call{Call::ckProgressCaption, {}, {}, {}, caption, 0});
}

void TScriptedUiService::ProgressHide()
{
    FCalls.push_back(Call{Call::ckProgressHide, {}, {}, {}, {}, 0});
}
