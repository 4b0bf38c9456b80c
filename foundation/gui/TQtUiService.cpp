#include "foundation/gui/TQtUiService.h"

#include "foundation/gui/GuiProcs.h"
#include "foundation/gui/HelpRouterLink.h"
#include "foundation/gui/fProgress.h"
#include "foundation/ui/KelDictionary.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Accepts a text only while each of its characters is one of the allowed.
class TAllowedCharsValidator : public QValidator
{
public:
    TAllowedCharsValidator(const QString& allowed, QObject* parent) : QValidator(parent), FAllowed(allowed) {}
    State validate(QString& input, int&) const override
    {
        for (QChar c : input)
            if (!FAllowed.contains(c)) return Invalid;
        return Acceptable;
    }

private:
    QString FAllowed;
};

struct TButtonInfo
{
    TMsgDlgBtn Button;
    const char* Name;
    const char* Caption;
    int Result;
};

constexpr TButtonInfo cButtons[] = {
    {mbYes, "mbYes", "&Ja", mrYes},
    {mbNo, "mbNo", "&Nein", mrNo},
    {mbOK, "mbOK", "OK", mrOk},
    {mbCancel, "mbCancel", "Abbrechen", mrCancel},
    {mbAbort, "mbAbort", "&Abbrechen", mrAbort},
    {mbRetry, "mbRetry", "&Wiederholen", mrRetry},
    {mbIgnore, "mbIgnore", "&Ignorieren", mrIgnore},
    {mbAll, "mbAll", "&Alle", mrAll},
    {mbNoToAll, "mbNoToAll", "N&ein f\u00fcr alle", mrNoToAll},
    {mbYesToAll, "mbYesToAll", "&Ja f\u00fcr alle", mrYesToAll},
    {mbHelp, "mbHelp", "&Hilfe", mrNone},
};

QStyle::StandardPixmap IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case mtError:
        return QStyle::SP_MessageBoxCritical;
    case mtInformation:
        return QStyle::SP_MessageBoxInformation;
    case mtConfirmation:
        return QStyle::SP_MessageBoxQuestion;
    case mtCustom:
        break;
    }
    return QStyle::SP_CustomBase;
}

// What Escape or the window's close button answer.
int EscapeResult(TMsgDlgButtons buttons)
{
    if (HasButton(buttons, mbCancel)) return mrCancel;
    if (HasButton(buttons, mbNo)) return mrNo;
    if (HasButton(buttons, mbOK)) return mrOk;
    return mrCancel;
}

class TKelMessageBox : public QDialog
{
public:
    explicit TKelMessageBox(int escapeResult) : FEscape(escapeResult) {}
    void reject() override { done(FEscape); }

private:
    int FEscape;
};

} // namespace

QString MsgDlgButtonCaption(TMsgDlgBtn button)
{
    for (const TButtonInfo& b : cButtons)
        if (b.Button == button) return QString::fromUtf8(b.Caption);
    return QString();
}

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString text = parts[i].trimmed();
        // A description that ends with its own patterns ("Excel workbook(*.xlsx)") already is a Qt filter.
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && text.endsWith(QLatin1Char(')'))) {
            QString named = text.mid(open + 1, text.size() - open - 2);
            named.replace(QLatin1Char(';'), QLatin1Char(' '));
            if (named.simplified() == patterns.simplified()) {
                out << text;
                continue;
            }
        }
        out << text + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

std::unique_ptr<QDialog> CreateKelMessageBox(const TMessageRequest& request)
{
    TMsgDlgButtons buttons = request.Buttons;
    if ((buttons & ~MsgButtons({mbHelp})) == 0) buttons |= MsgButtons({mbOK});
    auto box = std::make_unique<TKelMessageBox>(EscapeResult(buttons));
    box->setWindowTitle(request.Caption);
    box->setObjectName(QStringLiteral("KelMessageDlg"));
    auto* layout = new QVBoxLayout(box.get());

    auto* top = new QHBoxLayout;
    const QStyle::StandardPixmap icon = IconOf(request.DlgType);
    if (icon != QStyle::SP_CustomBase) {
        auto* iconLabel = new QLabel;
        iconLabel->setPixmap(box->style()->standardIcon(icon).pixmap(32, 32));
        iconLabel->setAlignment(Qt::AlignTop);
        top->addWidget(iconLabel);
    }
    auto* text = new QLabel(Translate(request.Msg));
    text->setObjectName(QStringLiteral("Message"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    top->addWidget(text, 1);
    layout->addLayout(top);

    if (request.form == TMessageRequest::mfCheckBox && !request.CheckText.isEmpty()) {
        auto* check = new QCheckBox(request.CheckText);
        check->setObjectName(QStringLiteral("CheckBox"));
        check->setChecked(request.Checked);
        layout->addWidget(check);
    } else if (request.form == TMessageRequest::mfRadio) {
        auto* group = new QButtonGroup(box.get());
        group->setObjectName(QStringLiteral("Choices"));
        for (qsizetype i = 0; i < request.Choices.size(); ++i) {
            auto* radio = new QRadioButton(request.Choices[i]);
            radio->setObjectName(QStringLiteral("Radio%1").arg(i));
            radio->setChecked(i == request.Index);
            group->addButton(radio, static_cast<int>(i));
            layout->addWidget(radio);
        }
    }

    auto* row = new QHBoxLayout;
    row->addStretch();
    bool haveDefault = false;
    const TMsgDlgBtn defaultButton =
        HasButton(buttons, mbOK) ? mbOK : (HasButton(buttons, mbYes) ? mbYes : mbHelp);
    for (const TButtonInfo& b : cButtons) {
        if (!HasButton(buttons, b.Button)) continue;
        auto* button = new QPushButton(Translate(QString::fromUtf8(b.Caption)));
        button->setObjectName(QString::fromLatin1(b.Name));
        button->setAutoDefault(false);
        if (!haveDefault && (b.Button == defaultButton || defaultButton == mbHelp)) {
            button->setDefault(true);
            haveDefault = true;
        }
        QDialog* dlg = box.get();
        if (b.Button == mbHelp) {
            const int context = request.HelpCtx;
            QObject::connect(button, &QPushButton::clicked, dlg, [context] {
                if (IHelpRouter* router = HelpRouter()) router->HelpContext(context);
            });
        } else {
            const int result = b.Result;
            QObject::connect(button, &QPushButton::clicked, dlg, [dlg, result] { dlg->done(result); });
        }
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    return box;
}

void ReadBackKelMessageBox(const QDialog& box, TMessageRequest& request)
{
    if (auto* check = box.findChild<QCheckBox*>(QStringLiteral("CheckBox")))
        request.Checked = check->isChecked();
    if (auto* group = box.findChild<QButtonGroup*>(QStringLiteral("Choices")))
        request.Index = group->checkedId();
}

TQtUiService::TQtUiService(TFormProgress* progress) : Announce(AnnounceApplication), FProgress(progress) {}

TQtUiService::~TQtUiService()
{
    while (FBusy > 0) EndBusy();
}

int TQtUiService::MessageDlg(TMessageRequest& request)
{
    if (Announce) Announce();
    std::unique_ptr<QDialog> box = CreateKelMessageBox(request);
    const int result = box->exec();
    ReadBackKelMessageBox(*box, request);
    return result;
}

bool TQtUiService::ChooseFile(TFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.Title, request.InitialDir);
    if (request.kind == TFileRequest::fkFolder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setNameFilter(QtFileFilter(request.Filter));
        dialog.setFileMode(request.kind != TFileRequest::fkOpen ? QFileDialog::AnyFile
                           : request.MultiSelect                ? QFileDialog::ExistingFiles
                                                                : QFileDialog::ExistingFile);
        dialog.setAcceptMode(request.kind == TFileRequest::fkOpen ? QFileDialog::AcceptOpen
                                                                  : QFileDialog::AcceptSave);
        if (!request.DefaultExt.isEmpty()) dialog.setDefaultSuffix(request.DefaultExt);
        if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    request.FileNames = dialog.selectedFiles();
    request.FileName = request.FileNames.constFirst();
    return true;
}

bool TQtUiService::InputQuery(TInputRequest& request)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.Caption);
    dialog.setLabelText(request.Prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(request.Value);
    if (!request.Allowed.isEmpty())
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setValidator(new TAllowedCharsValidator(request.Allowed, edit));
    if (dialog.exec() != QDialog::Accepted) return false;
    request.Value = dialog.textValue();
    return true;
}

void TQtUiService::BeginBusy()
{
    if (FBusy++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TQtUiService::EndBusy()
{
    // An unbalanced end must not pop somebody else's cursor.
    if (FBusy == 0) return;
    if (--FBusy == 0) QApplication::restoreOverrideCursor();
}

void TQtUiService::ProcessEvents()
{
    QCoreApplication::processEvents();
}

TFormProgress* TQtUiService::Progress()
{
    if (!FProgress) {
        FOwnProgress = std::make_unique<TFormProgress>();
        FProgress = FOwnProgress.get();
    }
    return FProgress.data();
}

void TQtUiService::ProgressShow(const QString& message, int maximum)
{
    TFormProgress* form = Progress();
    FProgressMax = maximum;
    form->SetCaption(Translate(message));
    form->Reset(true);
    form->show();
    form->raise();
}

bool TQtUiService::ProgressStep(int position)
{
    TFormProgress* form = Progress();
    const long double fraction =
        FProgressMax > 0 ? qBound(0.0L, static_cast<long double>(position) / FProgressMax, 1.0L) : 0.0L;
    form->SetPosition(fraction);
    return !form->Canceled();
}

void TQtUiService::ProgressCaption(const QString& caption)
{
    Progress()->SetCaption(caption);
}

void TQtUiService::ProgressHide()
{
    if (FProgress) FProgress->close();
}

QString TQtUiService::ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void TQtUiService::SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
