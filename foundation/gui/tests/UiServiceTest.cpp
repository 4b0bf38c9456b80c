#include "GuiTestEnv.h"

#include "foundation/gui/TQtUiService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the next modal box from the event loop, as the user would.
void AnswerNextBox(std::function<void(QDialog&)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        timer->stop();
        timer->deleteLater();
        answer(*box);
    });
    timer->start();
}

void Click(QDialog& box, const char* name)
{
    auto* button = box.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

class QtUiService : public testing::Test
{
protected:
    TQtUiService Service;
    TUiServiceScope Scope{Service};
};

TEST_F(QtUiService, PlainBoxAnswersTheClickedButton)
{
    QString text, title;
    AnswerNextBox([&](QDialog& box) {
        text = box.findChild<QLabel*>(QStringLiteral("Message"))->text();
        title = box.windowTitle();
        EXPECT_EQ(box.findChild<QAbstractButton*>(QStringLiteral("mbCancel")), nullptr);
        Click(box, "mbNo");
    });
    EXPECT_EQ(KelMessageDlg(QStringLiteral("Speichern?"), mtConfirmation, MsgButtons({mbYes, mbNo}), 0),
              mrNo);
    EXPECT_EQ(text, QStringLiteral("Speichern?"));
    EXPECT_EQ(title, QStringLiteral("Bestaetigung"));
}

TEST_F(QtUiService, EscapeAnswersCancelThenNoThenOk)
{
    struct Case
    {
        TMsgDlgButtons buttons;
        int result;
    };
    const Case cases[] = {{MsgButtons({mbYes, mbNo, mbCancel}), mrCancel},
                          {MsgButtons({mbYes, mbNo}), mrNo},
                          {MsgButtons({mbOK}), mrOk},
                          {0, mrOk}};
    for (const Case& c : cases) {
        AnswerNextBox([](QDialog& box) { box.reject(); });
        EXPECT_EQ(KelMessageDlg(QStringLiteral("x"), mtWarning, c.buttons, 0), c.result) << c.buttons;
    }
}

TEST_F(QtUiService, CheckBoxBelowTheTextComesBack)
{
    bool checked = false;
    int checkTop = -1, textBottom = 0;
    AnswerNextBox([&](QDialog& box) {
        auto* check = box.findChild<QCheckBox*>(QStringLiteral("CheckBox"));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->text(), QStringLiteral("Nicht mehr fragen"));
        checkTop = check->geometry().top();
        textBottom = box.findChild<QLabel*>(QStringLiteral("Message"))->geometry().bottom();
        check->setChecked(true);
        Click(box, "mbOK");
    });
    EXPECT_EQ(KelMessageDlg(QStringLiteral("Hinweis"), mtInformation, MsgButtons({mbOK}), 0, checked,
                            QString(), QStringLiteral("Nicht mehr fragen")),
              mrOk);
    EXPECT_TRUE(checked);
    EXPECT_GT(checkTop, textBottom);
}

TEST_F(QtUiService, RadioChoiceComesBack)
{
    int index = 0;
    QStringList shown;
    AnswerNextBox([&](QDialog& box) {
        for (auto* r : box.findChildren<QRadioButton*>()) shown << r->text();
        EXPECT_TRUE(box.findChild<QRadioButton*>(QStringLiteral("Radio0"))->isChecked());
        box.findChild<QRadioButton*>(QStringLiteral("Radio2"))->setChecked(true);
        Click(box, "mbOK");
    });
    EXPECT_EQ(KelMessageDlg(QStringLiteral("Welche?"), mtConfirmation, MsgButtons({mbOK, mbCancel}), 0, index,
                            QStringLiteral("Auswahl"), QStringLiteral("eins\ndrei\nzwei")),
              mrOk);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("eins"), QStringLiteral("drei"), QStringLiteral("zwei")}));

    AnswerNextBox([](QDialog& box) { Click(box, "mbCancel"); });
    index = -1;
    EXPECT_EQ(KelMessageDlg(QStringLiteral("Welche?"), mtConfirmation, MsgButtons({mbOK, mbCancel}), 0, index,
                            QString(), QStringLiteral("a\nb")),
              mrCancel);
    EXPECT_EQ(index, -1);
}

TEST_F(QtUiService, InputKeepsToTheAllowedCharacters)
{
    const struct
    {
        const char* allowed;
        const char* typed;
        const char* result;
    } cases[] = {{"abc()", "a<b>(c)", "ab(c)"}, {"", "a<b>", "a<b>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString caption;
        AnswerNextBox([&](QDialog& box) {
            caption = box.windowTitle();
            auto* edit = box.findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QStringLiteral("ab"));
            edit->clear();
            for (QChar ch : QString::fromLatin1(c.typed)) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(edit, &key);
            }
            box.accept();
        });
        TInputRequest request;
        request.Caption = QStringLiteral("Neues Gasgemisch");
        request.Value = QStringLiteral("ab");
        request.Allowed = QString::fromLatin1(c.allowed);
        EXPECT_TRUE(Service.InputQuery(request));
        EXPECT_EQ(request.Value, QString::fromLatin1(c.result));
        EXPECT_EQ(caption, QStringLiteral("Neues Gasgemisch"));
    }

    AnswerNextBox([](QDialog& box) { box.reject(); });
    TInputRequest request;
    request.Value = QStringLiteral("bleibt");
    EXPECT_FALSE(Service.InputQuery(request));
    EXPECT_EQ(request.Value, QStringLiteral("bleibt"));
}

TEST_F(QtUiService, ButtonCaptionsAreTranslated)
{
    TTestDictionary dict({{QStringLiteral("&Ja"), QStringLiteral("&Yes")}});
    QString caption;
    AnswerNextBox([&](QDialog& box) {
        caption = box.findChild<QAbstractButton*>(QStringLiteral("mbYes"))->text();
        Click(box, "mbYes");
    });
    EXPECT_EQ(KelMessageDlg(QStringLiteral("?"), mtConfirmation, MsgButtons({mbYes, mbNo}), 0), mrYes);
    EXPECT_EQ(caption, QStringLiteral("&Yes"));
}

TEST_F(QtUiService, BusyCursorNestsAndClipboardRoundTrips)
{
    {
        TBusyCursorGuard outer;
        TBusyCursorGuard inner;
        EXPECT_EQ(Service.BusyDepth(), 2);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Service.EndBusy(); // unbalanced: no effect
    EXPECT_EQ(Service.BusyDepth(), 0);

    UiService().SetClipboardText(QStringLiteral("Kv 12,5"));
    EXPECT_EQ(UiService().ClipboardText(), QStringLiteral("Kv 12,5"));
}

TEST(QtFileFilter, PairsBecomeQtFilters)
{
    EXPECT_EQ(QtFileFilter(QStringLiteral("Text|*.txt|Alle Dateien|*.*")),
              QStringLiteral("Text (*.txt);;Alle Dateien (*.*)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Dokumente|*.dvv;*.dvt")),
              QStringLiteral("Dokumente (*.dvv *.dvt)"));
    EXPECT_EQ(QtFileFilter(QString()), QString());
    // A description naming its patterns is not given them a second time.
    EXPECT_EQ(QtFileFilter(QStringLiteral("Excel workbook(*.xlsx)|*.xlsx|All files (*.*)|*.*")),
              QStringLiteral("Excel workbook(*.xlsx);;All files (*.*)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Web (*.html; *.htm)|*.html;*.htm")), QStringLiteral("Web (*.html; *.htm)"));
    // Other patterns in the description stay words of it.
    EXPECT_EQ(QtFileFilter(QStringLiteral("Tabelle (alt)|*.xls")), QStringLiteral("Tabelle (alt) (*.xls)"));
}

} // namespace

TEST_F(QtUiService, EveryBoxFormAnnouncesTheProgramFirst)
{
    std::vector<QString> events;
    Service.Announce = [&] {
        events.push_back(QStringLiteral("announce"));
        return true;
    };
    auto answer = [&](const char* form) {
        AnswerNextBox([&events, form](QDialog& box) {
            events.push_back(QString::fromLatin1(form));
            Click(box, "mbOK");
        });
    };
    answer("plain");
    KelMessageDlg(QStringLiteral("Text"), mtInformation, MsgButtons({mbOK}), 0);
    answer("check");
    bool checked = false;
    KelMessageDlg(QStringLiteral("Text"), mtWarning, MsgButtons({mbOK}), 0, checked, QString(),
                  QStringLiteral("Nicht mehr fragen"));
    answer("radio");
    int index = 0;
    KelMessageDlg(QStringLiteral("Text"), mtConfirmation, MsgButtons({mbOK}), 0, index, QString(),
                  QStringLiteral("eins\nzwei"));
    const std::vector<QString> expected = {QStringLiteral("announce"), QStringLiteral("plain"),
                                           QStringLiteral("announce"), QStringLiteral("check"),
                                           QStringLiteral("announce"), QStringLiteral("radio")};
    EXPECT_EQ(events, expected);
}
