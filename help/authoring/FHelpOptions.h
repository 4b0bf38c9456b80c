#pragma once

#include "app/options/FOptionsDlg.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFrameSingleList;
class THelpOptions;

// The options of the help authoring ("Optionen"): the HTML editor, the look of notes and the editing states,
// and how many days changed files stay marked.
class TFormHelpOptions : public TFormOptionsDlg
{
    Q_OBJECT
public:
    explicit TFormHelpOptions(QWidget* owner = nullptr);
    ~TFormHelpOptions() override;

    // Copies the options in and shows them.
    void SetOptions(const THelpOptions& options);
    // The dialog's options; false (and a message) when the days are no number.
    bool ReadOptions(THelpOptions*& options);
    const THelpOptions& Options();

    // OK keeps the dialog open while the days are no number, so that nothing typed is lost.
    void accept() override;

    QWidget* TabSheetHTMLEditor = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QComboBox* ComboBoxHTMLEdit = nullptr;
    QPushButton* ButtonSelect = nullptr;
    QPlainTextEdit* MemoNote = nullptr;
    QPushButton* ButtonNoteFont = nullptr;
    QPushButton* ButtonNoteBgColor = nullptr;
    TFrameSingleList* FrameSingleList1 = nullptr;
    QLineEdit* EditFileChangeMarker = nullptr;

    // The font and colour choices; tests answer them.
    std::function<bool(QFont&)> ChooseFont;
    std::function<bool(QColor&)> ChooseColor;

private:
    void SelectEditor();
    QColor MemoColor() const;
    void SetMemoColor(const QColor& color);

    std::unique_ptr<THelpOptions> FOptions;
};
