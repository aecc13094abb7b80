// Whatever already stands under the save's temporary name (a file left by a save
// that was cut short, a link, a pipe, a folder) neither hangs a save nor reaches
// anything but the save: the new save lands whole, or the old one stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/detail/atomic_file.h"
#include "tests/save_faults/save_files.h"

namespace {

enum class Kind { leftover, link, pipe, folder };

struct Case {
    Kind kind;
    const char* what;
    bool new_save_lands;
};

TEST(SaveTemporary, WhatStandsUnderTheTemporaryNameDoesNotSpoilTheSave) {
    const Case cases[] = {
        {Kind::leftover, "a half-written file", true},
        {Kind::link, "a link to another file", true},
        {Kind::pipe, "a pipe", true},
        {Kind::folder, "a folder", false},
    };
    const std::string temporary = engine::temporary_name_for("tovrak.sav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save_test::WorkFolder folder;
        save_test::save(7, 1234);
        const auto old_bytes = save_test::file_bytes("tovrak.sav");
        std::ofstream("other.txt") << "not the save's";
        if (c.kind == Kind::leftover) std::ofstream(temporary) << "[sezione]\r\nIoLo=48";
        if (c.kind == Kind::link) std::filesystem::create_symlink("other.txt", temporary);
        if (c.kind == Kind::pipe) {
            ASSERT_EQ(::mkfifo(temporary.c_str(), 0644), 0);
        }
        if (c.kind == Kind::folder) std::filesystem::create_directory(temporary);

        // In a child that an alarm ends, should the save wait for ever.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(10);
            save_test::save(42, 98765);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save hung or died";

        EXPECT_EQ(save_test::file_bytes("other.txt"), "not the save's");
        const auto loaded = save_test::load();
        ASSERT_TRUE(loaded.has_value());
        if (c.new_save_lands) {
            EXPECT_EQ(loaded->level, 42);
            EXPECT_EQ(loaded->score, 98765);
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
        } else {
            EXPECT_EQ(save_test::file_bytes("tovrak.sav"), old_bytes);
            EXPECT_EQ(loaded->level, 7);
            EXPECT_EQ(loaded->score, 1234);
        }
    }
}

}  // namespace
