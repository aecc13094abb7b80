// A pipe, a folder or a device where a picture, the font or the media pack should be
// is treated as a missing file: the lookup returns at once instead of waiting for a
// writer that never comes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/detail/media.h"
#include "engine/fonts.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "tests/input_limits/limit_files.h"

namespace {

// Runs `work` in a child that an alarm ends should it block; its exit status is
// 0 when `work` returned true. The parent never sleeps.
int in_child(const std::function<bool()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

enum class Kind { pipe, folder, device };

void make_special(const std::string& name, Kind kind) {
    const std::filesystem::path parent = std::filesystem::path(name).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    if (kind == Kind::pipe) {
        ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
    }
    if (kind == Kind::folder) std::filesystem::create_directory(name);
    if (kind == Kind::device) std::filesystem::create_symlink("/dev/zero", name);
}

const char* kind_name(Kind kind) {
    return kind == Kind::pipe ? "a pipe" : kind == Kind::folder ? "a folder" : "a device";
}

TEST(SpecialFiles, APictureThatIsNoRegularFileIsMissing) {
    for (Kind kind : {Kind::pipe, Kind::folder, Kind::device}) {
        SCOPED_TRACE(kind_name(kind));
        limits_test::WorkFolder folder;
        make_special("grafica/muro13.png", kind);
        EXPECT_EQ(in_child([] {
                      engine::load_sprite("grafica/muro13.png", 1);
                      return engine::sprite_picture(1) == nullptr;
                  }),
                  0);
    }
}

TEST(SpecialFiles, AFontThatIsNoRegularFileLeavesTheBuiltInFont) {
    for (Kind kind : {Kind::pipe, Kind::folder, Kind::device}) {
        SCOPED_TRACE(kind_name(kind));
        limits_test::WorkFolder folder;
        make_special("grafica/font2b.bmp", kind);
        EXPECT_EQ(in_child([] {
                      engine::load_font("grafica/font2b.bmp", 1);
                      return true;
                  }),
                  0);
    }
}

TEST(SpecialFiles, AMediaPackThatIsNoRegularFileHasNoMembers) {
    for (Kind kind : {Kind::pipe, Kind::folder, Kind::device}) {
        SCOPED_TRACE(kind_name(kind));
        limits_test::WorkFolder folder;
        make_special("tovrak.sbx", kind);
        EXPECT_EQ(in_child([] {
                      engine::set_media_packs("tovrak.sbx", "");
                      return !engine::media::read("grafica/muro13.png").has_value();
                  }),
                  0);
    }
}

}  // namespace
