#pragma once

// A user's hands on a calculation window: the field of an item found on the page shown (else on the first page
// that holds it, which is then chosen), text typed with key events, choices stepped with the arrow keys, the
// numbers read as the window shows them.

#include "app/calcwindow/ui/FMxModule.h"
#include "calcui/ui/CalcNumContainer.h"
#include "calcui/ui/CalcNumEdit.h"
#include "calcui/ui/CalcTextEdit.h"
#include "testsupport/Pump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace typing {

inline TCalcNumContainer* Field(TFormDevavuMain& window, const QString& item)
{
    QTabWidget* pages = window.DialogPageControl();
    TCalcNumContainer* any = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        for (TCalcNumContainer* c : pages->currentWidget()->findChildren<TCalcNumContainer*>())
            if (c->CalcItemName().compare(item, Qt::CaseInsensitive) == 0 && c->isVisibleTo(&window)) return c;
        for (int i = 0; i < pages->count() && !any; ++i)
            for (TCalcNumContainer* c : pages->widget(i)->findChildren<TCalcNumContainer*>())
                if (c->CalcItemName().compare(item, Qt::CaseInsensitive) == 0) {
                    pages->setCurrentIndex(i);
                    any = c;
                    break;
                }
        Pump();
    }
    return any;
}

inline QLineEdit* EditOf(TFormDevavuMain& window, const QString& item)
{
    TCalcNumContainer* c = Field(window, item);
    if (!c) return nullptr;
    if (c->CalcNumEdit() && !c->UseCalcTextEdit()) return c->CalcNumEdit();
    return c->CalcTextEdit();
}

// Types the text into the item's field as a user does and leaves the field with the key given.
inline void Type(TFormDevavuMain& window, const QString& item, const QString& text, Qt::Key leave = Qt::Key_Tab)
{
    QLineEdit* edit = EditOf(window, item);
    ASSERT_NE(edit, nullptr) << item.toStdString();
    ASSERT_TRUE(edit->isVisible()) << item.toStdString();
    QTest::mouseClick(edit, Qt::LeftButton);
    Pump();
    ASSERT_TRUE(edit->hasFocus()) << item.toStdString();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, leave);
    Pump();
}

// Steps a choice field with the arrow keys to the value given, as a user does from the keyboard.
inline void Choose(TFormDevavuMain& window, const QString& item, const QString& value)
{
    QLineEdit* edit = EditOf(window, item);
    ASSERT_NE(edit, nullptr) << item.toStdString();
    edit->setFocus(Qt::TabFocusReason);
    Pump();
    for (int step = 0; step < 40 && edit->text() != value; ++step) QTest::keyClick(edit, Qt::Key_Down);
    for (int step = 0; step < 40 && edit->text() != value; ++step) QTest::keyClick(edit, Qt::Key_Up);
    ASSERT_EQ(edit->text(), value) << item.toStdString();
    QTest::keyClick(edit, Qt::Key_Tab);
    Pump();
}

// Clicks the check box bound to the item on the page given, as a user ticks a point in use. The window is one
// that finds the controls of an item (a control-valve window).
template <class TWindow> void Tick(TWindow& window, const QString& page, const QString& item)
{
    QWidget* sheet = window.Page(page);
    ASSERT_NE(sheet, nullptr) << page.toStdString();
    window.DialogPageControl()->setCurrentWidget(sheet);
    Pump(20);
    QAbstractButton* box = nullptr;
    for (QWidget* control : window.ControlsOfItem(item)) {
        if (!sheet->isAncestorOf(control)) continue;
        box = qobject_cast<QAbstractButton*>(control);
        for (QAbstractButton* b : control->findChildren<QAbstractButton*>())
            if (!box && b->isCheckable()) box = b;
    }
    ASSERT_NE(box, nullptr) << item.toStdString();
    QTest::mouseClick(box, Qt::LeftButton);
    Pump(20);
}

inline QString Shown(TFormDevavuMain& window, const QString& item)
{
    QLineEdit* edit = EditOf(window, item);
    return edit ? edit->text().trimmed() : QStringLiteral("(no field)");
}

// The number a field shows, read with the current locale's separators; -1 when it shows none.
inline double ShownNumber(TFormDevavuMain& window, const QString& item)
{
    QString text = Shown(window, item);
    const QLocale locale;
    text.remove(QChar(0x00a0)).remove(u' ').remove(locale.groupSeparator());
    text.replace(locale.decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : -1;
}

} // namespace typing
