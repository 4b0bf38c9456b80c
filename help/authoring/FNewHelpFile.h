#pragma once

#include <QDialog>

class QLineEdit;

// Asks for the title of a new topic page in a folder ("Neue Hilfe-Datei erstellen"); OK needs a title.
class TFormNewHelpFile : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNewHelpFile(QWidget* parent = nullptr);
    QString Dir() const;
    void SetDir(const QString& dir);
    QString Title() const;
    void SetTitle(const QString& title);

    QLineEdit* EditDir = nullptr;
    QLineEdit* EditTitle = nullptr;

private:
    void OKClick();
};
