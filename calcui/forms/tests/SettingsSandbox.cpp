#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The settings stores of this test program lie in a temporary folder.
class TSettingsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.path() + QStringLiteral("/user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, FDir.path() + QStringLiteral("/system"));
    }

private:
    QTemporaryDir FDir;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TSettingsEnvironment);

} // namespace
