#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// Shows a text ("Info"); OK, also Esc, closes with 1.
class TFormInfoNote : public QDialog
{
    Q_OBJECT
public:
    explicit TFormInfoNote(QWidget* parent = nullptr);
    void SetNote(const QStringList& lines);
    void reject() override { done(1); }

    QPlainTextEdit* MemoNote = nullptr;
};
