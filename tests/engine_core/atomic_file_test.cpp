/*
 * Checks that write_file_atomically either replaces a file whole or leaves the old one alone, and
 * when it writes into the existing file instead. The writer is given a table of file operations
 * whose entries look at the global fault, then either set errno and fail or pass the call on to
 * the real system. The tests choose a fault, write into a temporary folder and look at what is
 * really on the disk. fault and writes are shared by all the operations, so the fixture resets
 * them before each test, and loops that try several faults set them again.
 */
#include "engine/detail/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "engine/files.h"
#include "tests/support/temp_folder.h"

namespace {

using test_support::read_file;

// The step the injected operations make fail, and how.
enum class Fault {
    none,
    create,
    write,
    short_write,
    disk_full,
    fsync,
    close,
    rename,
    dribble,
    create_refused,  // the folder lets no new file be made
    truncate,
};
// Globals, because the operations are free functions and have no other way to learn which fault is
// wanted.
Fault fault = Fault::none;
int writes = 0;

const engine::FileOps& real() {
    return engine::system_file_ops();
}

int create_op(const char* path) {
    // Running out of descriptors says nothing about the folder, so this failure must end the write
    // and not lead to writing in place.
    if (fault == Fault::create) {
        errno = EMFILE;
        return -1;
    }
    // A truncate fault refuses the new file as well, since cutting the file to length belongs to
    // the in-place way, which is taken after such a refusal.
    if (fault == Fault::create_refused || fault == Fault::truncate) {
        errno = EACCES;
        return -1;
    }
    return real().create(path);
}
ssize_t write_op(int fd, const void* bytes, size_t count) {
    // Counted before the switch, so the first call sees 1; short_write and dribble depend on that.
    ++writes;
    switch (fault) {
        case Fault::write:
            errno = EIO;
            return -1;
        // Of 10000 bytes, 5000 really reach the file and the second call fails, leaving a
        // half-written temporary file to clean up.
        case Fault::short_write:  // half goes out, then the disk is full
            if (writes == 1) return real().write(fd, bytes, count / 2);
            errno = ENOSPC;
            return -1;
        // A writer that looks for negative results alone would call again forever.
        case Fault::disk_full:  // nothing goes out and no error is given
            return 0;
        // The first call writes one byte, the second writes nothing and reports an interruption,
        // and each later one writes a single byte again. The writer has to advance by what was
        // written and to repeat the interrupted call.
        case Fault::dribble:  // one byte at a time, interrupted once: slow but fine
            if (writes == 2) {
                errno = EINTR;
                return -1;
            }
            return real().write(fd, bytes, count > 0 ? 1 : 0);
        default:
            return real().write(fd, bytes, count);
    }
}
int fsync_op(int fd) {
    if (fault == Fault::fsync) {
        errno = EIO;
        return -1;
    }
    return real().fsync(fd);
}
int close_op(int fd) {
    // The descriptor is really closed before the failure is reported, so the fault leaks nothing
    // into later tests.
    const int result = real().close(fd);
    if (fault == Fault::close) {
        errno = EIO;
        return -1;
    }
    return result;
}
// At this step the temporary file is complete and the old one untouched, so a failure tests the
// cleanup alone.
int rename_op(const char* from, const char* to) {
    if (fault == Fault::rename) {
        errno = EXDEV;
        return -1;
    }
    return real().rename(from, to);
}
int remove_op(const char* path) {
    return real().remove(path);
}
int open_existing_op(const char* path) {
    return real().open_existing(path);
}
int truncate_op(int fd, off_t size) {
    if (fault == Fault::truncate) {
        errno = EIO;
        return -1;
    }
    return real().truncate(fd, size);
}

// The order must follow the members of FileOps. Several operations have the same signature, such
// as fsync and close, so two swapped entries would still compile.
const engine::FileOps injected = {create_op, write_op,  fsync_op,         close_op,
                                  rename_op, remove_op, open_existing_op, truncate_op};

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fault = Fault::none;
        writes = 0;
    }
    test_support::TempFolder folder{false};
};

// The new content is shorter than the old, so a leftover tail would show. The temporary name must
// lie in the same folder because a rename cannot cross file systems.
TEST_F(AtomicFileTest, ReplacesTheFileWhole) {
    const std::string path = folder.write("tovrak.sav", "a much longer old content\r\n");
    EXPECT_TRUE(engine::write_file_atomically(path, "new\r\n", injected));
    EXPECT_EQ(read_file(path), "new\r\n");
    EXPECT_FALSE(std::filesystem::exists(engine::temporary_name_for(path)));
    EXPECT_EQ(std::filesystem::path(engine::temporary_name_for(path)).parent_path(),
              std::filesystem::path(path).parent_path());
}

TEST_F(AtomicFileTest, AFailedStepLeavesTheOldFile) {
    // Dribble is left out because it succeeds, and create_refused and truncate because they lead
    // to the in-place way tested below.
    const Fault faults[] = {Fault::create, Fault::write, Fault::short_write, Fault::disk_full,
                            Fault::fsync,  Fault::close, Fault::rename};
    const std::string bytes(10000, 'n');
    for (Fault f : faults) {
        // Without an old file, a failed write must not leave a new one under the name either.
        for (bool old_file : {true, false}) {
            test_support::TempFolder here{false};
            const std::string path =
                old_file ? here.write("tovrak.sav", "old\r\n") : here.file("tovrak.sav");
            fault = f;
            // short_write lets the first call through by its number, so the count has to start at
            // 0 for each round.
            writes = 0;
            EXPECT_FALSE(engine::write_file_atomically(path, bytes, injected))
                << "fault " << static_cast<int>(f);
            EXPECT_EQ(std::filesystem::exists(path), old_file) << "fault " << static_cast<int>(f);
            if (old_file) {
                EXPECT_EQ(read_file(path), "old\r\n") << "fault " << static_cast<int>(f);
            }
            EXPECT_FALSE(std::filesystem::exists(engine::temporary_name_for(path)))
                << "fault " << static_cast<int>(f);
        }
    }
}

// The short case needs the cut: 5 bytes written over 17 would otherwise leave the last 12 of the
// old content behind.
TEST_F(AtomicFileTest, AFolderThatRefusesTheNewFileGetsItWrittenInPlace) {
    // Longer and shorter than the old content: the file ends where the new bytes do.
    for (const std::string& bytes : {std::string(10000, 'n'), std::string("new\r\n")}) {
        test_support::TempFolder here{false};
        const std::string path = here.write("tovrak.sav", "the old content\r\n");
        fault = Fault::create_refused;
        const engine::FileWrite written = engine::write_file_atomically(path, bytes, injected);
        EXPECT_EQ(written.outcome, engine::FileWrite::in_place);
        // The write reached the file, yet error still tells why the usual way was not open.
        EXPECT_EQ(written.error, EACCES);
        EXPECT_EQ(read_file(path), bytes);
    }
}

// The outcome tells whether the old file was touched: failed means that nothing was written into
// it, failed_in_place that the write into it had begun. After the latter the old content is not
// promised, so just the file's existence is tested.
TEST_F(AtomicFileTest, InPlaceNeedsARegularFileAndEveryStepOfItsWrite) {
    struct Case {
        const char* what;
        Fault fault;
        bool old_file;
        bool folder;  // a folder under the file's name
        engine::FileWrite::Outcome outcome;
        int error;
    };
    const Case cases[] = {
        {"no file to write into", Fault::create_refused, false, false, engine::FileWrite::failed,
         EACCES},
        {"a folder of that name", Fault::create_refused, false, true, engine::FileWrite::failed,
         EACCES},
        {"a write fails", Fault::write, true, false, engine::FileWrite::failed_in_place, EIO},
        {"the cut fails", Fault::truncate, true, false, engine::FileWrite::failed_in_place, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder here{false};
        const std::string path =
            c.old_file ? here.write("tovrak.sav", "old\r\n") : here.file("tovrak.sav");
        if (c.folder) std::filesystem::create_directory(path);
        // A write fault needs the folder to refuse the new file too.
        fault = c.fault == Fault::write ? Fault::create_refused : c.fault;
        writes = 0;
        const engine::FileOps* ops = &injected;
        engine::FileOps write_fails = injected;
        if (c.fault == Fault::write) {
            write_fails.write = [](int, const void*, size_t) -> ssize_t {
                errno = EIO;
                return -1;
            };
            ops = &write_fails;
        }
        const engine::FileWrite written = engine::write_file_atomically(path, "new\r\n", *ops);
        EXPECT_EQ(written.outcome, c.outcome);
        EXPECT_EQ(written.error, c.error);
        // Both kinds of failure must convert to false, so a caller that asks for success alone
        // need not know the outcomes.
        EXPECT_FALSE(written);
        EXPECT_EQ(std::filesystem::is_directory(path), c.folder);
        EXPECT_EQ(std::filesystem::is_regular_file(path), c.old_file);
    }
}

TEST_F(AtomicFileTest, PartialAndInterruptedWritesStillWriteEverything) {
    fault = Fault::dribble;
    const std::string path = folder.file("tovrak.sav");
    EXPECT_TRUE(engine::write_file_atomically(path, "[sezione]\r\nIoLo=1\r\n", injected));
    EXPECT_EQ(read_file(path), "[sezione]\r\nIoLo=1\r\n");
}

// With no bytes there may be nothing to write, but the file must still be created and renamed over
// the old one.
TEST_F(AtomicFileTest, EmptyContentMakesAnEmptyFile) {
    const std::string path = folder.write("x", "old");
    EXPECT_TRUE(engine::write_file_atomically(path, "", injected));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(read_file(path), "");
}

TEST_F(AtomicFileTest, TheChosenOperationsServeTheShortForm) {
    const std::string path = folder.write("tovrak.sav", "old");
    fault = Fault::rename;
    // The call returns the table used before, which is put back below so that later tests do not
    // run on the injected one.
    const engine::FileOps* before = engine::use_file_ops(&injected);
    const bool with_injected = engine::write_file_atomically(path, "new");
    // A null pointer selects the system's own operations. The rename fault is still set, so the
    // second write can succeed only if the injected table is really out of use.
    engine::use_file_ops(nullptr);
    const bool with_real = engine::write_file_atomically(path, "newer");
    engine::use_file_ops(before);
    EXPECT_FALSE(with_injected);
    EXPECT_TRUE(with_real);
    EXPECT_EQ(read_file(path), "newer");
}

TEST_F(AtomicFileTest, RefusesNamesThatAreNoFile) {
    EXPECT_FALSE(engine::write_file_atomically("", "x", injected));
    // The system's calls end a name at its first zero byte, so without a check this would write to
    // the file "a", which the next line looks for.
    EXPECT_FALSE(engine::write_file_atomically(folder.file("a") + std::string(1, '\0') + "b", "x",
                                               injected));
    EXPECT_FALSE(std::filesystem::exists(folder.file("a")));
    // The real create fails because the folder does not exist, and there is no file to write into
    // instead.
    EXPECT_FALSE(engine::write_file_atomically(folder.file("missing/x"), "x", injected));
}

}  // namespace
