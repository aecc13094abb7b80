// The PNG writer behind make_grafica and the headless backend's snapshots.
#include "engine/detail/png_write.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/detail/png_decode.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Picture;

// A picture whose colours vary with the position and whose alpha covers the three kinds that
// matter: 0, partial and full.
Picture sample(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t rgb = static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
                                static_cast<std::uint32_t>((x * 5 + y * 71) & 0xFF) << 8 |
                                static_cast<std::uint32_t>((x * y) & 0xFF);
            // Alpha follows the diagonals in a cycle of five: (0, 0) is a hole, (1, 0) has 0x80,
            // and (2, 0) to (4, 0) are fully opaque.
            std::uint32_t alpha = (x + y) % 5 == 0 ? 0x00u : ((x + y) % 5 == 1 ? 0x80u : 0xFFu);
            // Keep the opaque pixels off the transparent colour, which only marks holes.
            if (rgb == 0xFF0080u) rgb = 0xFE0080u;
            p.pixels.push_back(alpha << 24 | rgb);
        }
    return p;
}

// A failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value; the caller then gets an empty picture and goes on to its own checks.
Picture decode(const std::vector<std::uint8_t>& bytes) {
    std::string why;
    auto p = engine::decode_png(bytes.data(), bytes.size(), &why);
    EXPECT_TRUE(p.has_value()) << why;
    return p ? *p : Picture{};
}

// Lists the chunk types in file order by stepping from length to length; checksums are not looked
// at.
std::vector<std::string> chunk_types(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> types;
    std::size_t pos = 8;  // past the signature
    while (pos + 8 <= bytes.size()) {
        const std::uint32_t length = std::uint32_t(bytes[pos]) << 24 |
                                     std::uint32_t(bytes[pos + 1]) << 16 |
                                     std::uint32_t(bytes[pos + 2]) << 8 | bytes[pos + 3];
        types.emplace_back(bytes.begin() + static_cast<long>(pos) + 4,
                           bytes.begin() + static_cast<long>(pos) + 8);
        // The 12 bytes are the length, type and checksum around the data.
        pos += 12 + length;
    }
    return types;
}

// The parameter says whether the file is written with an alpha channel.
class PngWrite : public testing::TestWithParam<bool> {};

}  // namespace

// Both ways back through the engine's decoder: opaque pixels keep their colour, holes
// stay holes (alpha 0 with an alpha channel, the transparent colour without one).
TEST_P(PngWrite, ReadsBackAsTheSamePicture) {
    const bool with_alpha = GetParam();
    test_support::TempFolder dir{false};
    const Picture in = sample(37, 23);
    const auto path = dir.path() / "p.png";
    ASSERT_TRUE(engine::write_png(path.string(), in, with_alpha));
    const Picture out = decode(test_support::read_bytes(path));
    // Width and height are settled first, since the loop uses one index for both pixel lists.
    ASSERT_EQ(out.width, in.width);
    ASSERT_EQ(out.height, in.height);
    for (std::size_t i = 0; i < in.pixels.size(); ++i) {
        // Alpha 0 alone makes a hole. Pixels with alpha 0x80 take the other branch and must come
        // back with alpha 0xFF and their colour unchanged.
        const bool hole = (in.pixels[i] >> 24) == 0;
        SCOPED_TRACE(i);
        if (hole) {
            // The colour of a hole is not compared: without an alpha channel it is replaced by the
            // transparent colour.
            EXPECT_EQ(out.pixels[i] >> 24, 0u);
        } else {
            EXPECT_EQ(out.pixels[i] >> 24, 0xFFu);
            EXPECT_EQ(out.pixels[i] & 0xFFFFFFu, in.pixels[i] & 0xFFFFFFu);
        }
    }
}

TEST_P(PngWrite, TheSamePictureGivesTheSameBytesWithoutATimeStamp) {
    test_support::TempFolder dir{false};
    const Picture in = sample(64, 9);
    ASSERT_TRUE(engine::write_png((dir.path() / "a.png").string(), in, GetParam()));
    ASSERT_TRUE(engine::write_png((dir.path() / "b.png").string(), in, GetParam()));
    const auto a = test_support::read_bytes(dir.path() / "a.png");
    EXPECT_EQ(a, test_support::read_bytes(dir.path() / "b.png"));
    const auto types = chunk_types(a);
    // Guards front() and back(), and makes sure at least one chunk lies between them.
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(types.back(), "IEND");
    // No time or text chunk may stand between the ends. Equal bytes alone would not prove this, as
    // a PNG time stamp counts whole seconds and both files may be written within the same one.
    for (std::size_t i = 1; i + 1 < types.size(); ++i) EXPECT_EQ(types[i], "IDAT");
}

INSTANTIATE_TEST_SUITE_P(Channels, PngWrite, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Rgba" : "Rgb";
                         });

TEST(PngWriteFailure, RefusesPicturesItCannotWriteAndLeavesNoFile) {
    test_support::TempFolder dir{false};
    Picture empty;
    Picture short_of_pixels = sample(4, 4);
    // Leaves 15 pixels for a size that needs 16.
    short_of_pixels.pixels.pop_back();
    Picture negative = sample(2, 2);
    // -2 times -2 is 4, just the number of pixels present, so comparing the product with the pixel
    // count would not be enough to refuse it.
    negative.width = -2;
    negative.height = -2;
    int n = 0;
    for (const Picture* p : {&empty, &short_of_pixels, &negative}) {
        // Each picture gets its own file name, so a file left by one cannot be mistaken for
        // another's.
        const auto path = dir.path() / ("bad" + std::to_string(n++) + ".png");
        EXPECT_FALSE(engine::write_png(path.string(), *p, true));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// The writer must return false for a missing parent folder, and must not create the folder to make
// the path work.
TEST(PngWriteFailure, ReportsAFolderThatIsNotThere) {
    test_support::TempFolder dir{false};
    const auto path = dir.path() / "no-such-folder" / "p.png";
    EXPECT_FALSE(engine::write_png(path.string(), sample(3, 3), false));
    EXPECT_FALSE(std::filesystem::exists(path));
}
