#pragma once

// Lets the event loop run as a user's pause would: timers due within ms, then whatever they posted.

#include <QApplication>
#include <QTest>

inline void Pump(int ms = 0)
{
    QTest::qWait(ms);
    QApplication::processEvents();
}
