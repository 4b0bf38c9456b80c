#include "output/online/ui/fAuthentication.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TfAuthentication::TfAuthentication(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Connecting..."));
    setFixedSize(316, 230);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    // The picture across the top.
    auto* banner = new QLabel(this);
    banner->setFixedHeight(56);
    banner->setAutoFillBackground(true);
    banner->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(40, 40));
    banner->setContentsMargins(12, 0, 0, 0);
    banner->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2c5c8a, "
                                         "stop:1 #ffffff);"));
    layout->addWidget(banner);
    auto* form = new QGridLayout;
    form->setContentsMargins(12, 4, 12, 0);
    form->addWidget(new QLabel(QStringLiteral("Authentication for proxy server "), this), 0, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Username:"), this), 1, 0);
    FUser = new QLineEdit(this);
    form->addWidget(FUser, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Password:"), this), 2, 0);
    FPassword = new QLineEdit(this);
    FPassword->setEchoMode(QLineEdit::Password);
    form->addWidget(FPassword, 2, 1);
    layout->addLayout(form);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addStretch();
    FOk = new QPushButton(QStringLiteral("OK"), this);
    FOk->setDefault(true);
    FCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    layout->addLayout(buttons);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TfAuthentication::UserName() const
{
    return FUser->text();
}

void TfAuthentication::SetUserName(const QString& value)
{
    FUser->setText(value);
}

QString TfAuthentication::Password() const
{
    return FPassword->text();
}

void TfAuthentication::SetPassword(const QString& value)
{
    FPassword->setText(value);
}

void TfAuthentication::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The download runs without user input elsewhere: the dialog draws attention to itself.
    QApplication::alert(this);
    FUser->setFocus();
}

bool TfAuthentication::Ask(QString& userName, QString& password)
{
    TfAuthentication dialog(QApplication::activeWindow());
    dialog.SetUserName(userName);
    dialog.SetPassword(password);
    if (dialog.exec() != QDialog::Accepted) return false;
    userName = dialog.UserName();
    password = dialog.Password();
    return true;
}
