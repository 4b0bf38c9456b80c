#include <QCoreApplication>
#include <gtest/gtest.h>

#include "TestHome.h"

// Some Qt classes (QSettings, QStandardPaths, QProcess) want an application object.
int main(int argc, char** argv)
{
    const TTestHome home;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
