// The files a command line opens, with their switches, at the program's own start and from a second start.

#include "app/start/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<TParamCall>;

TEST(CommandLine, EachArgumentIsOpenedWithTheFirstAsItsSwitch)
{
    const struct
    {
        QStringList Args;
        Calls Expected;
    } cases[] = {
        {{}, {}},
        {{"/p"}, {}},
        {{"a.MCV"}, {{"a.MCV", ""}}},
        {{"a.MCV", "b.MCV"}, {{"a.MCV", ""}, {"b.MCV", "a.MCV"}}},
        {{"/p", "a.MCV", "b.MCV"}, {{"a.MCV", "/p"}, {"b.MCV", "/p"}}},
        // an empty argument opens nothing, and the switch of the others stays what the first was
        {{"", "b.MCV"}, {{"b.MCV", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineCalls(c.Args), c.Expected) << c.Args.join(' ').toStdString();
}

TEST(CommandLine, AHandOverIsTakenAsAStartWhateverPathTheSecondStartHad)
{
    const struct
    {
        QStringList Args;
        Calls Expected;
    } cases[] = {
        // started through a link of another name: the path does not matter
        {{"/home/u/bin/valves", "/p", "/tmp/with blank.MCV"}, {{"/tmp/with blank.MCV", "/p"}}},
        {{"/usr/bin/pelmora"}, {}},
        {{"/usr/bin/pelmora", "/p"}, {}},
        // every file is opened, none dropped
        {{"/usr/bin/pelmora", "a.MCV", "b.MCV"}, {{"a.MCV", ""}, {"b.MCV", "a.MCV"}}},
        {{"pelmora", "'quoted'.MCV"}, {{"'quoted'.MCV", ""}}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HandOverCalls(c.Args), c.Expected) << c.Args.join(' ').toStdString();
}

TEST(CommandLine, TheAutomationModeComesFromItsVariable)
{
    const struct
    {
        const char* Value;
        TAutomationMode Mode;
    } cases[] = {{"1", TAutomationMode::amCloseAfterCommandLine},
                 {"wait", TAutomationMode::amCloseAfterHandOver},
                 {" WAIT ", TAutomationMode::amCloseAfterHandOver},
                 {"0", TAutomationMode::amOff},
                 {"", TAutomationMode::amOff},
                 {"yes", TAutomationMode::amOff}};
    const QByteArray old = qgetenv("PELMORA_AUTOMATION");
    for (const auto& c : cases) {
        qputenv("PELMORA_AUTOMATION", c.Value);
        EXPECT_EQ(AutomationMode(), c.Mode) << c.Value;
    }
    qunsetenv("PELMORA_AUTOMATION");
    EXPECT_EQ(AutomationMode(), TAutomationMode::amOff);
    if (!old.isNull()) qputenv("PELMORA_AUTOMATION", old);
}

TEST(CommandLine, TheProcessAgeIsPlausible)
{
    const qint64 ms = MillisecondsSinceProcessStart();
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 24LL * 3600 * 1000);
}

} // namespace
