// A save or a load that cannot be done says why on standard error, in one line: the
// file is no regular file, the player may not read or write it, the disk is full.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/detail/atomic_file.h"
#include "game/save_load.h"
#include "tests/save_faults/save_files.h"

namespace {

namespace fs = std::filesystem;

enum class Under { folder, pipe, unreadable_file, nothing };
enum class Step { save, load };

// Stands in for the write operation and takes no byte, so a save meets the full disk at its first
// write.
ssize_t disk_full(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

// One row of the table: what is under the save's name, which step is tried, by whom and on what
// disk, and the words its message must contain.
struct Case {
    const char* what;
    Under under;  // what stands under the name "tovrak.sav"
    Step step;
    bool as_nobody;
    bool full_disk;
    const char* stderr_has;
};

TEST(SaveReasons, EveryRefusalSaysWhy) {
    const Case cases[] = {
        {"load of a folder", Under::folder, Step::load, false, false,
         "cannot read tovrak.sav (not a regular file)"},
        {"load of a pipe", Under::pipe, Step::load, false, false,
         "cannot read tovrak.sav (not a regular file)"},
        {"load of no file", Under::nothing, Step::load, false, false,
         "cannot read tovrak.sav (missing)"},
        {"load of a save the player may not read", Under::unreadable_file, Step::load, true, false,
         "cannot read tovrak.sav (permission denied)"},
        {"save over a folder", Under::folder, Step::save, false, false,
         "could not write tovrak.sav (not a regular file); the previous save is kept"},
        {"save on a full disk", Under::unreadable_file, Step::save, false, true,
         "could not write tovrak.sav (no space left on the disk); the previous save is kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without root this row is passed over and the others still run.
        if (c.as_nobody && ::geteuid() != 0) continue;  // only root can become another user
        save_test::WorkFolder folder;
        if (c.under == Under::folder) fs::create_directory("tovrak.sav");
        if (c.under == Under::pipe) {
            ASSERT_EQ(::mkfifo("tovrak.sav", 0644), 0);
        }
        if (c.under == Under::unreadable_file) {
            // Written before the failing write is put in place, so the full disk row has a real
            // previous save to keep.
            save_test::save(7, 1234);
            // Root can still read the file, which lets this process compare its bytes and lets the
            // full disk row share the setup.
            ASSERT_EQ(::chmod("tovrak.sav", 0600), 0);  // root's alone
        }
        // A pipe would block the read, a folder throw.
        auto bytes_now = [] {
            return fs::is_regular_file("tovrak.sav") ? save_test::file_bytes("tovrak.sav")
                                                     : std::nullopt;
        };
        const auto before = bytes_now();
        // Taken besides the bytes because a folder, a pipe and a missing file all give no bytes;
        // only the type shows that one was replaced by another. The link itself is looked at, not
        // its target.
        const auto kind_before = fs::symlink_status("tovrak.sav").type();

        // A copy of the real operations with only the write changed, so the other steps of the
        // save still act on the disk.
        engine::FileOps full = engine::system_file_ops();
        full.write = disk_full;
        // The table in use before is kept to be put back after the work, since `full` lives for
        // this pass only.
        const engine::FileOps* ops_before = engine::use_file_ops(c.full_disk ? &full : nullptr);
        auto work = [&c] {
            if (c.step == Step::save) save_test::save(42, 98765);
            if (c.step == Step::load) (void)save_test::load();
        };
        std::string err;
        if (c.as_nobody) {
            // The user is changed in a child because this process could not become root again; the
            // message therefore comes back through a file.
            ASSERT_EQ(save_test::as_nobody(work, "err.txt"), 0);
            err = save_test::file_bytes("err.txt").value_or("");
        } else {
            testing::internal::CaptureStderr();
            work();
            err = testing::internal::GetCapturedStderr();
        }
        engine::use_file_ops(ops_before);

        EXPECT_NE(err.find(c.stderr_has), std::string::npos) << err;
        // The first newline must be the last character, so a second line or an unfinished one
        // fails. Empty output is caught by the check above.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        // Nothing under the name changed.
        EXPECT_EQ(fs::symlink_status("tovrak.sav").type(), kind_before);
        EXPECT_EQ(bytes_now(), before);
        EXPECT_FALSE(fs::exists(engine::temporary_name_for("tovrak.sav")));
    }
}

}  // namespace
