#include "output/online/GetINetFile.h"
#include "output/online/ui/fAuthentication.h"
#include "output/print/ui/OutputUi.h"
#include "testsupport/Screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Authentication, TheUserSignsInOrCancels)
{
    TfAuthentication form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Connecting..."));
    EXPECT_EQ(form.size(), QSize(316, 230));
    EXPECT_EQ(form.PasswordEdit()->echoMode(), QLineEdit::Password);
    form.SetUserName(QStringLiteral("anna"));
    form.SetPassword(QStringLiteral("alt"));
    SaveScreenshot(form, QStringLiteral("authentication"));

    // Through the downloader's prompt, as InitOutputUi installs it: pre-filled, typed into, confirmed.
    InitOutputUi();
    QString user = QStringLiteral("anna"), password = QStringLiteral("alt");
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfAuthentication*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->UserName(), QStringLiteral("anna"));
        EXPECT_EQ(dialog->Password(), QStringLiteral("alt"));
        dialog->PasswordEdit()->clear();
        QTest::keyClicks(dialog->PasswordEdit(), QStringLiteral("geheim"));
        QTest::keyClick(dialog->PasswordEdit(), Qt::Key_Return);
    });
    tINetDownload download;
    download.SetUserName(user);
    download.SetPassword(password);
    ASSERT_TRUE(download.AskPassword());
    EXPECT_EQ(download.UserName(), QStringLiteral("anna"));
    EXPECT_EQ(download.Password(), QStringLiteral("geheim"));

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TfAuthentication*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->UserNameEdit(), QStringLiteral("x"));
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(download.AskPassword());
    EXPECT_EQ(download.UserName(), QStringLiteral("anna"));
    DoneOutputUi();
}
