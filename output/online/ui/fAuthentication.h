#pragma once

// The proxy's sign-in: user name and password (hidden), OK or Cancel. Installed as the downloader's password
// prompt by InitOutputUi().

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfAuthentication : public QDialog
{
    Q_OBJECT
public:
    explicit TfAuthentication(QWidget* parent = nullptr);

    QString UserName() const;
    void SetUserName(const QString& value);
    QString Password() const;
    void SetPassword(const QString& value);
    QLineEdit* UserNameEdit() const { return FUser; }
    QLineEdit* PasswordEdit() const { return FPassword; }
    QPushButton* OkButton() const { return FOk; }
    QPushButton* CancelButton() const { return FCancel; }

    // Shows the dialog modally, pre-filled; on OK the entries.
    static bool Ask(QString& userName, QString& password);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* FUser;
    QLineEdit* FPassword;
    QPushButton* FOk;
    QPushButton* FCancel;
};
