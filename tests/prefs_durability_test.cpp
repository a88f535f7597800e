// The kill-durability script, briefly: the real game killed at random moments while it
// toggles settings and wins levels, the data directory checked after every kill.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

TEST(PrefsDurability, KilledGamesKeepEverySettingTheyReported) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    setenv("SUMVALE_SIM", SUMVALE_SIM_PATH, 1);
    const std::string command = "python3 '" SUMVALE_SOURCE_DIR "/scripts/kill-durability' 50 --jobs 4 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
    const int status = pclose(out);
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("50/50 rounds passed"), std::string::npos) << text;
}
