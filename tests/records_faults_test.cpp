// The records file through what a real machine does to it: two games starting at once.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "services/os/sqlite/sqlite_record_store.hpp"
#include "support/sim_process.hpp"

namespace {

using namespace corvane::Sumvale::Utils;

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
template <class Body>
pid_t Spawn(Body body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordsFaults, TwoGamesStartingTogetherOnAFreshFolderBothKeepTheirAnswers) {
    constexpr int kTrials = 20;
    int failures = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        simtest::TempDir dir;
        // Both wait on one pipe so that they open the file at the same instant.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        auto game = [&] {
            close(gate[1]);
            char go;
            if (read(gate[0], &go, 1) != 0) return 3;
            SqliteRecordStore store(dir.path(), nullptr);
            if (!store.isOpen()) return 1;
            AnswerRecord answer;
            answer.profile = 1;
            store.addAnswer(answer);
            store.waitForWrites();
            return store.answers(1).empty() ? 2 : 0;
        };
        const pid_t first = Spawn(game);
        const pid_t second = Spawn(game);
        close(gate[0]);
        close(gate[1]);  // both start now
        failures += ExitStatus(first) != 0;
        failures += ExitStatus(second) != 0;
        SqliteRecordStore after(dir.path(), nullptr);
        ASSERT_TRUE(after.isOpen()) << after.error();
        EXPECT_EQ(after.answers(1).size(), 2u) << "trial " << trial;
    }
    EXPECT_EQ(failures, 0) << "of " << 2 * kTrials << " games";
}

}  // namespace
