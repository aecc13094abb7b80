// A shared install: the game's folder belongs to another user, so the player may not
// make a new file in it, but "tovrak.sav" in it may be the player's own. The save is
// then written into that file; where the player may write neither, the old save stays.
// Run as a user that is not root: the test drops to uid and gid 65534 in a child.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/detail/atomic_file.h"
#include "tests/save_faults/save_files.h"

namespace {

constexpr uid_t nobody = 65534;

struct Case {
    const char* what;
    bool folder_is_players;  // else root's, mode 755
    bool old_save;
    bool save_is_players;  // the old save's owner
    const char* stderr_has;
    bool new_save_lands;
};

TEST(SaveInPlace, AsAPlayerWhoMayNotMakeFilesInTheFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make the folder another user's";
    const Case cases[] = {
        {"the save is the player's", false, true, true, "written in place", true},
        {"the save is root's", false, true, false, "permission denied", false},
        {"there is no save yet", false, false, false, "permission denied", false},
        {"the folder is the player's", true, true, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save_test::WorkFolder folder;
        if (c.old_save) save_test::save(7, 1234);
        const auto old_bytes = save_test::file_bytes("tovrak.sav");
        ASSERT_EQ(::chmod(".", 0755), 0);
        if (c.folder_is_players) {
            ASSERT_EQ(::chown(".", nobody, nobody), 0);
        }
        if (c.save_is_players) {
            ASSERT_EQ(::chown("tovrak.sav", nobody, nobody), 0);
        }
        std::filesystem::remove("err.txt");

        ASSERT_EQ(save_test::as_nobody([] { save_test::save(42, 98765); }, "err.txt"), 0);
        const std::string err = save_test::file_bytes("err.txt").value_or("");
        if (*c.stderr_has != '\0') {
            EXPECT_NE(err.find(c.stderr_has), std::string::npos) << err;
        } else {
            EXPECT_EQ(err.find("save:"), std::string::npos) << err;
        }
        EXPECT_FALSE(std::filesystem::exists(engine::temporary_name_for("tovrak.sav")));
        const auto loaded = save_test::load();
        if (c.new_save_lands) {
            ASSERT_TRUE(loaded.has_value()) << err;
            EXPECT_EQ(loaded->level, 42);
            EXPECT_EQ(loaded->score, 98765);
            const auto bytes = save_test::file_bytes("tovrak.sav");
            ASSERT_TRUE(bytes.has_value());
            EXPECT_TRUE(save_test::decode_save(*bytes).has_value()) << *bytes;
        } else {
            EXPECT_EQ(save_test::file_bytes("tovrak.sav"), old_bytes);
            EXPECT_EQ(loaded.has_value(), c.old_save);
            if (loaded) {
                EXPECT_EQ(loaded->level, 7);
                EXPECT_EQ(loaded->score, 1234);
            }
        }
    }
}

}  // namespace
