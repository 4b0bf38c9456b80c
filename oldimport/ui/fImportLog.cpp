/*
 * Shows the lines of an import batch in a list and writes them to a file on request. The list
 * widget is the one place this class keeps the lines: Add appends to it, Clear empties it and
 * Lines reads it back for saving, so a saved file holds what the list shows at that moment.
 */
#include "oldimport/ui/fImportLog.h"

#include "controls/ui/KelFormatTextLists.h"
#include "foundation/process/AtomicSave.h"
#include "foundation/ui/KelDictionary.h"
#include "foundation/ui/UiService.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormImportLog::TFormImportLog(QWidget* owner) : TFormDevavu(owner)
{
    setObjectName(QStringLiteral("FormImportLog"));
    SetRegKey(rkClassName);
    setWindowTitle(Translate("Import Protokoll"));
    resize(520, 420);
    auto* layout = new QVBoxLayout(this);
    auto* lines = new TKelFormatTextListBox(this);
    lines->SetIsFormatedListBox(false);
    ListBoxLog = lines;
    ListBoxLog->setObjectName(QStringLiteral("ListBoxLog"));
    ListBoxLog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(ListBoxLog);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(Translate(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise; with that left on,
        // Return pressed in the list could press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    ButtonSave = button("ButtonSave", "Speichern");
    ButtonClear = button("ButtonClear", "Leeren");
    buttons->addStretch();
    ButtonClose = button("ButtonClose", "Schliessen");
    layout->addLayout(buttons);
    connect(ButtonSave, &QPushButton::clicked, this, &TFormImportLog::ButtonSaveClick);
    connect(ButtonClear, &QPushButton::clicked, this, &TFormImportLog::Clear);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormImportLog::Add(const QString& line)
{
    ListBoxLog->addItem(line);
}

void TFormImportLog::Clear()
{
    ListBoxLog->clear();
}

QStringList TFormImportLog::Lines() const
{
    QStringList lines;
    for (int i = 0; i < ListBoxLog->count(); ++i) lines << ListBoxLog->item(i)->text();
    return lines;
}

void TFormImportLog::ButtonSaveClick()
{
    TFileRequest request;
    request.kind = TFileRequest::fkSave;
    request.DefaultExt = QStringLiteral("log");
    request.Filter = Translate("Logdatei") + QStringLiteral("|*.log");
    request.Title = Translate("Protokoll speichern");
    // A cancelled choice or an empty name ends here, with nothing written and no message.
    if (!UiService().ChooseFile(request) || request.FileName.isEmpty()) return;
    QByteArray text;
    // A newline follows the last line too, and an empty log gives an empty file; the text is
    // UTF-8, so umlauts survive whatever the system's code page is.
    for (const QString& line : Lines()) text += line.toUtf8() + '\n';
    QString error;
    if (!WriteFileAtomically(request.FileName, text, error))
        KelMessageDlg(Translate("Die Datei %s kann nicht geschrieben werden.").replace(QStringLiteral("%s"),
                                                                                        request.FileName),
                      mtError, MsgButtons({mbOK}), 0);
}
