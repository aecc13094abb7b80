// A media pack member over 16 MB is refused as a missing file is; one of exactly 16 MB
// still loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/detail/media.h"
#include "engine/screen.h"
#include "engine/sprites.h"
#include "tests/input_limits/limit_files.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/made_files.h"

namespace {

using limits_test::Bytes;

// A 2 x 2 picture, padded with zeros after its end to `size` bytes: libpng stops
// at the picture's end, so only the member's size differs between the cases.
Bytes padded_picture(std::size_t size) {
    Bytes bytes = limits_test::rgba_png(2, 2);
    bytes.resize(size, 0);
    return bytes;
}

TEST(MediaPackLimits, AMemberOverSixteenMegabytesIsRefused) {
    const std::size_t cap = engine::media::max_member_bytes;
    ASSERT_EQ(cap, 16u * 1024 * 1024);
    struct {
        std::size_t size;
        bool loads;
    } const cases[] = {{cap, true}, {cap + 1, false}, {cap + 4096, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes");
        limits_test::WorkFolder folder;
        test_support::write_zip("pack.sbx", {{"grafica/big.png", padded_picture(c.size)},
                                             {"grafica/small.png", limits_test::rgba_png(1, 1)}});
        engine::set_media_packs("pack.sbx", "");

        const auto bytes = engine::media::read("grafica/big.png");
        EXPECT_EQ(bytes.has_value(), c.loads);
        if (bytes) {
            EXPECT_EQ(bytes->size(), c.size);
        }

        testing::internal::CaptureStdout();
        engine::load_sprite("grafica/big.png", 4);
        std::fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.loads) {
            ASSERT_NE(engine::sprite_picture(4), nullptr);
            EXPECT_EQ(engine::sprite_picture(4)->width, 2);
        } else {
            EXPECT_EQ(engine::sprite_picture(4), nullptr);
            EXPECT_EQ(test_support::last_line(out),
                      "LOADSPRITE: failed to open file: grafica/big.png");
        }
        // The pack itself is still good for its other members.
        EXPECT_TRUE(engine::media::read("grafica/small.png").has_value());
        engine::set_media_packs("", "");
    }
}

}  // namespace

// The pack is opened and its names indexed at the first lookup, and kept: a pack
// written anew under the same name is seen only once set_media_packs names it again.
TEST(MediaPackLimits, ThePackIsOpenedOnceUntilItIsNamedAgain) {
    limits_test::WorkFolder folder;
    const Bytes first = limits_test::rgba_png(1, 1), second = limits_test::rgba_png(2, 2);
    test_support::write_zip("pack.sbx", {{"a.png", first}});
    engine::set_media_packs("pack.sbx", "");
    EXPECT_EQ(engine::media::read("a.png"), first);

    std::filesystem::remove("pack.sbx");
    test_support::write_zip("pack.sbx", {{"b.png", second}});
    testing::internal::CaptureStdout();
    EXPECT_EQ(engine::media::read("a.png"), first);  // from the pack as it was opened
    EXPECT_FALSE(engine::media::read("b.png").has_value());
    testing::internal::GetCapturedStdout();

    engine::set_media_packs("pack.sbx", "");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(engine::media::read("a.png").has_value());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(engine::media::read("b.png"), second);
    engine::set_media_packs("", "");
}
