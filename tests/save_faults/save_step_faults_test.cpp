// A save whose writing fails at any one step (the new file cannot be created, a write
// fails or the disk is full part way, the flush, the close or the rename fails) leaves
// the previous "tovrak.sav" byte for byte as it was, and a load still gets its level
// and score. The steps are counted in a save that succeeds, then each is made to fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/detail/atomic_file.h"
#include "tests/save_faults/save_files.h"

namespace {

enum class Step { create, write, fsync, close, rename, remove };
const char* step_name(Step s) {
    static const char* names[] = {"create", "write", "fsync", "close", "rename", "remove"};
    return names[int(s)];
}

// The injected file operations: every call is one step; each write takes a single
// byte (short writes, as a nearly full disk gives them), so every byte is a step too.
struct Injection {
    int fail_at = 0;             // the step that fails, counted from 1; 0: none
    bool write_gives_0 = false;  // a failing write returns 0 instead of -1
    bool fail_remove = false;
    int steps = 0;
    std::map<Step, int> counts;
    Step failed = Step::remove;
};
Injection injection;

bool fails_now(Step s) {
    ++injection.steps;
    ++injection.counts[s];
    if (injection.steps != injection.fail_at) return false;
    injection.failed = s;
    return true;
}

int inj_create(const char* path) {
    // Not a want of permission, which would send the save into the file itself.
    if (fails_now(Step::create)) return errno = EMFILE, -1;
    return engine::system_file_ops().create(path);
}
ssize_t inj_write(int fd, const void* bytes, size_t count) {
    if (fails_now(Step::write)) {
        errno = ENOSPC;
        return injection.write_gives_0 ? 0 : -1;
    }
    return engine::system_file_ops().write(fd, bytes, count < 1 ? count : 1);
}
int inj_fsync(int fd) {
    if (fails_now(Step::fsync)) return errno = EIO, -1;
    return engine::system_file_ops().fsync(fd);
}
int inj_close(int fd) {
    const int real = engine::system_file_ops().close(fd);  // the descriptor goes either way
    if (fails_now(Step::close)) return errno = EIO, -1;
    return real;
}
int inj_rename(const char* from, const char* to) {
    if (fails_now(Step::rename)) return errno = EXDEV, -1;
    return engine::system_file_ops().rename(from, to);
}
int inj_remove(const char* path) {
    ++injection.counts[Step::remove];
    if (injection.fail_remove) return errno = EBUSY, -1;
    return engine::system_file_ops().remove(path);
}
const engine::FileOps injected_ops = {inj_create,
                                      inj_write,
                                      inj_fsync,
                                      inj_close,
                                      inj_rename,
                                      inj_remove,
                                      engine::system_file_ops().open_existing,
                                      engine::system_file_ops().truncate};

// save_game through the injected operations.
void save_with(const Injection& how, double level, double score) {
    injection = how;
    const engine::FileOps* before = engine::use_file_ops(&injected_ops);
    save_test::save(level, score);
    engine::use_file_ops(before);
}

const std::string temporary = engine::temporary_name_for("tovrak.sav");

class SaveStepFaults : public testing::Test {
  protected:
    void SetUp() override {
        save_test::save(7, 1234);
        old_bytes = save_test::file_bytes("tovrak.sav").value_or("");
        ASSERT_TRUE(save_test::decode_save(old_bytes).has_value()) << old_bytes;
    }
    // The old save back as it was, after a save that was let through.
    void restore_old_save() {
        std::ofstream("tovrak.sav", std::ios::binary | std::ios::trunc) << old_bytes;
        ASSERT_EQ(save_test::file_bytes("tovrak.sav"), old_bytes);
    }
    void expect_previous_save_kept() {
        EXPECT_EQ(save_test::file_bytes("tovrak.sav"), old_bytes);
        const auto loaded = save_test::load();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->level, 7);
        EXPECT_EQ(loaded->score, 1234);
    }
    save_test::WorkFolder folder;
    std::string old_bytes;
};

TEST_F(SaveStepFaults, ShortWritesStillGiveTheWholeNewSave) {
    save_with({}, 42, 98765);
    const auto bytes = save_test::file_bytes("tovrak.sav");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_GT(injection.counts[Step::write], 40);  // one byte a write
    const auto decoded = save_test::decode_save(*bytes);
    ASSERT_TRUE(decoded.has_value()) << *bytes;
    EXPECT_EQ(decoded->level, 42);
    EXPECT_EQ(decoded->score, 98765);
    const auto loaded = save_test::load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->level, 42);
    EXPECT_EQ(loaded->score, 98765);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(SaveStepFaults, ASaveFailingAtAnyStepLeavesThePreviousSave) {
    save_with({}, 42, 98765);  // counts the steps of a save that succeeds
    const int steps = injection.steps;
    const std::map<Step, int> counts = injection.counts;
    ASSERT_EQ(counts.at(Step::create), 1);
    ASSERT_EQ(counts.at(Step::fsync), 1);
    ASSERT_EQ(counts.at(Step::close), 1);
    ASSERT_EQ(counts.at(Step::rename), 1);
    restore_old_save();

    std::map<Step, int> failed;
    for (int k = 1; k <= steps; ++k) {
        for (bool gives_0 : {false, true}) {
            Injection how;
            how.fail_at = k;
            how.write_gives_0 = gives_0;
            save_with(how, 42, 98765);
            SCOPED_TRACE("step " + std::to_string(k) + " of " + std::to_string(steps) + ": " +
                         step_name(injection.failed) + (gives_0 ? ", returning 0" : ""));
            ++failed[injection.failed];
            expect_previous_save_kept();
            EXPECT_FALSE(std::filesystem::exists(temporary));
            if (injection.failed != Step::write) break;  // the 0 variant is for writes only
        }
    }
    // Every kind of step was made to fail, every byte's write among them.
    EXPECT_EQ(failed[Step::create], 1);
    EXPECT_EQ(failed[Step::write], 2 * counts.at(Step::write));
    EXPECT_EQ(failed[Step::fsync], 1);
    EXPECT_EQ(failed[Step::close], 1);
    EXPECT_EQ(failed[Step::rename], 1);
}

TEST_F(SaveStepFaults, ATemporaryThatCannotBeRemovedDoesNotHarmTheNextSave) {
    // The rename is the last step: fail it, and the clean-up after it.
    save_with({}, 42, 98765);
    const int rename_step = injection.steps;
    restore_old_save();
    Injection how;
    how.fail_at = rename_step;
    how.fail_remove = true;
    save_with(how, 42, 98765);
    ASSERT_EQ(injection.failed, Step::rename);
    ASSERT_TRUE(std::filesystem::exists(temporary));
    expect_previous_save_kept();

    // The next save writes over the leftover and lands whole.
    save_test::save(8, 2000);
    const auto loaded = save_test::load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->level, 8);
    EXPECT_EQ(loaded->score, 2000);
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

}  // namespace
