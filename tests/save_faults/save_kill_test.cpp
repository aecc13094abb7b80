// A process killed in the middle of saving, again and again: the save file is always
// a whole save, the old one or the new one, never a cut or a mix of the two.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "tests/save_faults/save_files.h"

namespace {

// The child's n-th save holds score n and a level that follows from it, so a file
// whose level and score do not belong together is a mix of two saves.
double level_for(double score) {
    return 1 + static_cast<long long>(score) % 100;
}

// Saves score 1, 2, 3 ... for ever, telling the parent after each save that landed.
[[noreturn]] void keep_saving(int report_fd, long long first) {
    for (long long n = first;; ++n) {
        save_test::save(level_for(double(n)), double(n));
        const char done = 1;
        if (::write(report_fd, &done, 1) != 1) ::_exit(3);
    }
}

void spin_for(std::chrono::microseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST(SaveKill, AKilledSaveLeavesTheOldSaveOrTheNewOneWhole) {
    save_test::WorkFolder folder;
    save_test::save(level_for(0), 0);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay_us(0, 3000);

    constexpr int rounds = 200;
    long long next_score = 1;
    double last_score = 0;
    int changed = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            keep_saving(pipe_fds[1], next_score);
        }
        ::close(pipe_fds[1]);
        // One save landed, so the next is under way: kill it somewhere inside.
        char done = 0;
        ASSERT_EQ(::read(pipe_fds[0], &done, 1), 1);
        spin_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        long long saved = 1;
        while (::read(pipe_fds[0], &done, 1) == 1) ++saved;  // the saves reported before the kill
        ::close(pipe_fds[0]);

        const auto bytes = save_test::file_bytes("tovrak.sav");
        ASSERT_TRUE(bytes.has_value()) << "no save file after the kill";
        const auto decoded = save_test::decode_save(*bytes);
        ASSERT_TRUE(decoded.has_value()) << "not a whole save: \"" << *bytes << "\"";
        EXPECT_EQ(decoded->level, level_for(decoded->score)) << "a mix of two saves";
        // The last reported save, or the one after it that was under way.
        const double last_reported = double(next_score + saved - 1);
        EXPECT_GE(decoded->score, last_reported);
        EXPECT_LE(decoded->score, last_reported + 1);
        const auto loaded = save_test::load();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->level, decoded->level);
        EXPECT_EQ(loaded->score, decoded->score);

        if (decoded->score != last_score) ++changed;
        last_score = decoded->score;
        next_score = static_cast<long long>(decoded->score) + 1;
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(changed, rounds);  // every round saved anew before its kill
}

}  // namespace
