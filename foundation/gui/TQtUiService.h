#pragma once

#include "foundation/ui/UiService.h"

#include <QPointer>
#include <functional>
#include <memory>

class QDialog;
class TFormProgress;

// The Qt side of every question the headless code asks; the application
// installs it with SetUiService.
class TQtUiService : public IUiService
{
public:
    // progress: the program's shared progress window; null = one of its own.
    explicit TQtUiService(TFormProgress* progress = nullptr);
    ~TQtUiService() override;

    int MessageDlg(TMessageRequest& request) override;
    bool ChooseFile(TFileRequest& request) override;
    bool InputQuery(TInputRequest& request) override;
    void BeginBusy() override;
    void EndBusy() override;
    void ProcessEvents() override;
    void ProgressShow(const QString& message, int maximum) override;
    bool ProgressStep(int position) override;
    void ProgressCaption(const QString& caption) override;
    void ProgressHide() override;
    QString ClipboardText() override;
    void SetClipboardText(const QString& text) override;

    // Brings the program to the front before every message box;
    // AnnounceApplication unless replaced. Its answer is not used.
    std::function<bool()> Announce;

    TFormProgress* Progress();
    int BusyDepth() const { return FBusy; }

private:
    QPointer<TFormProgress> FProgress;
    std::unique_ptr<TFormProgress> FOwnProgress;
    int FProgressMax = 0;
    int FBusy = 0;
};

// "Text|*.txt|All files|*.*" as Qt's "Text (*.txt);;All files (*.*)".
QString QtFileFilter(const QString& filter);
// The German caption of a message box button ("&Ja", "OK", ...).
QString MsgDlgButtonCaption(TMsgDlgBtn button);
// Builds the message box; buttons are named "mbYes", "mbNo", ..., the check
// box "CheckBox", the radio buttons "Radio0", "Radio1", ... The dialog's
// result is the modal result; ReadBack copies check and choice into request.
std::unique_ptr<QDialog> CreateKelMessageBox(const TMessageRequest& request);
void ReadBackKelMessageBox(const QDialog& box, TMessageRequest& request);
