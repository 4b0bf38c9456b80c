#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// No test of this program reads or writes the real settings.
class TSettingsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FDir.path() + QStringLiteral("/user"));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           FDir.path() + QStringLiteral("/system"));
    }

private:
    QTemporaryDir FDir;
};

[[maybe_unused]] testing::Environment* const gEnvironment =
    testing::AddGlobalTestEnvironment(new TSettingsEnvironment);

} // namespace
