// The headless driver's command line: what it prints and the exit status it ends with.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/sim_process.hpp"

namespace {

TEST(SimCommandLine, HelpAndBadOptionsExitBeforeTheGameStarts) {
    struct Case {
        const char* args;
        int status;
        std::string firstLine;  // the start of the first line on standard error
    };
    const Case cases[] = {
        {"--help", 0, "usage: sumvale-sim"},
        {"--seed", 2, "sumvale-sim: bad option --seed"},
        {"--window", 2, "sumvale-sim: bad option --window"},
        {"--seed x", 2, "usage: sumvale-sim"},
        {"--screen 540", 2, "usage: sumvale-sim"},
        {"--platform windows", 2, "usage: sumvale-sim"},
        {"--lang xx", 2, "usage: sumvale-sim"},
        {"--seed 3 --screen 540x960 --platform web", 0, ""},  // plays, silently, with no commands
    };
    simtest::TempDir dir;
    const std::string err = dir.path() + "/stderr.txt";
    for (const auto& c : cases) {
        const std::string command = std::string(SUMVALE_SIM_PATH) + " " + c.args + " </dev/null >/dev/null 2>" + err;
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << c.args;
        std::ifstream in(err);
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(c.firstLine.empty() ? first : first.substr(0, c.firstLine.size()), c.firstLine) << c.args;
    }
}

}  // namespace
