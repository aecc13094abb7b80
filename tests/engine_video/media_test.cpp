// Finding pictures and fonts: the plain file first, then the media packs by exact
// member name; broken packs and missing members count as missing.
#include "engine/detail/media.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <fstream>

#include "engine/screen.h"
#include "engine/sprites.h"
#include "fixtures.h"
#include "tests/support/capture_stderr.h"
#include "tests/support/made_files.h"
#include "tests/support/png_files.h"
#include "tests/support/temp_folder.h"

using test_support::Bytes;

namespace {

// The two contents differ so that a result tells which file or pack it came from.
const Bytes plain_bytes = {'p', 'l', 'a', 'i', 'n'};
const Bytes member_bytes = {'m', 'e', 'm', 'b', 'e', 'r'};

class Media : public testing::Test {
  protected:
    void SetUp() override { engine::media::set_packs("pack.sbx", ""); }
    // The pack names are held by the engine, not by the fixture, so they are cleared here to keep
    // later tests from searching them.
    void TearDown() override { engine::media::set_packs("", ""); }
    // Each call replaces output_, so a test has to check the messages of one read before it starts
    // the next.
    std::optional<Bytes> read(const std::string& name) {
        testing::internal::CaptureStdout();
        auto bytes = engine::media::read(name);
        output_ = testing::internal::GetCapturedStdout();
        return bytes;
    }
    test_support::TempFolder folder_;
    std::string output_;
};

TEST_F(Media, MemberFoundWhenThereIsNoPlainFile) {
    test_support::write_zip("pack.sbx", {{"grafica/a.png", member_bytes}, {"b", plain_bytes}});
    EXPECT_EQ(read("grafica/a.png"), member_bytes);
    EXPECT_EQ(output_, "") << "a file found in the pack is no missing file";
    EXPECT_EQ(read("b"), plain_bytes);
}

TEST_F(Media, PlainFileWins) {
    test_support::write_zip("pack.sbx", {{"grafica/a.png", member_bytes}});
    test_support::write_bytes("grafica/a.png", plain_bytes);
    EXPECT_EQ(read("grafica/a.png"), plain_bytes);
    EXPECT_EQ(output_, "");
}

TEST_F(Media, AFolderIsNoPlainFile) {
    test_support::write_zip("pack.sbx", {{"grafica", member_bytes}});
    // The folder has the very name looked up. It must be passed over, and the search must go on to
    // the pack.
    std::filesystem::create_directory("grafica");
    EXPECT_EQ(read("grafica"), member_bytes);
}

TEST_F(Media, SecondPackAfterTheFirst) {
    test_support::write_zip("one.sbx", {{"x", member_bytes}});
    test_support::write_zip("two.sbx", {{"x", plain_bytes}, {"y", member_bytes}});
    engine::media::set_packs("one.sbx", "two.sbx");
    // Both packs have an x and the first one wins. Only the second has a y, so finding it shows
    // that the search goes on past a pack without the member.
    EXPECT_EQ(read("x"), member_bytes);
    EXPECT_EQ(read("y"), member_bytes);
    // A first pack that cannot be opened does not end the search.
    engine::media::set_packs("missing.sbx", "two.sbx");
    EXPECT_EQ(read("x"), plain_bytes);
    engine::media::set_packs("", "");
    EXPECT_FALSE(read("x"));
    // Each place looked in has its line, the name in every one.
    engine::media::set_packs("one.sbx", "missing.sbx");
    EXPECT_FALSE(read("z"));
    // One line for the plain file and one for each of the two packs.
    EXPECT_EQ(std::count(output_.begin(), output_.end(), '\n'), 3) << output_;
    EXPECT_NE(output_.find("one.sbx"), std::string::npos) << output_;
    EXPECT_NE(output_.find("missing.sbx"), std::string::npos) << output_;
}

// Zip bytes with the member's stored data changed, so that its checksum fails.
Bytes with_member_data_flipped(const Bytes& zip, const Bytes& content) {
    Bytes z = zip;
    // Finds the content as plain bytes, so it works only on a member stored without compression,
    // and it throws rather than hand back an unchanged archive. Flipping one bit of the first byte
    // turns 'q' into 'Q'; the sizes stay right and only the checksum no longer matches.
    auto at = std::search(z.begin(), z.end(), content.begin(), content.end());
    if (at == z.end()) throw std::runtime_error("member data not found");
    *at ^= 0x20;
    return z;
}

struct Missing {
    const char* name;
    std::function<void()> make;  // writes pack.sbx, or nothing
    // A std::string rather than a plain pointer, because one case has a zero byte inside the name.
    std::string lookup;
};

class MediaMissing : public Media, public testing::WithParamInterface<Missing> {};

TEST_P(MediaMissing, GivesNothingAndSaysSo) {
    GetParam().make();
    EXPECT_FALSE(read(GetParam().lookup));
    EXPECT_FALSE(output_.empty());
    EXPECT_EQ(output_.back(), '\n');
}

Bytes zip_bytes(const std::vector<std::pair<std::string, Bytes>>& members) {
    test_support::write_zip("made.zip", members);
    std::ifstream in("made.zip", std::ios::binary);
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed once its bytes are in memory, so the folder holds no archive but the one the case
    // writes itself.
    std::filesystem::remove("made.zip");
    return b;
}

// Stored without compression, so that the member's bytes stand in the archive as they are.
Bytes stored_zip(const std::string& name, const Bytes& content) {
    test_support::write_zip("made.zip", {{name, content}});
    int error = 0;
    zip_t* z = zip_open("made.zip", 0, &error);
    // Index 0 is the archive's only member. The new method takes effect when zip_close rewrites
    // the file, so the bytes can be read back only after that call.
    zip_set_file_compression(z, 0, ZIP_CM_STORE, 0);
    zip_close(z);
    std::ifstream in("made.zip", std::ios::binary);
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove("made.zip");
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MediaMissing,
    testing::Values(
        Missing{"no_pack", [] {}, "a.png"},
        Missing{"member_missing",
                [] {
                    test_support::write_zip("pack.sbx", {{"b.png", member_bytes}});
                },
                "a.png"},
        Missing{"name_differs_in_case",
                [] {
                    // Differs from the name looked up only in its capitals, so a search that
                    // ignored case would find it.
                    test_support::write_zip("pack.sbx", {{"Grafica/A.png", member_bytes}});
                },
                "grafica/a.png"},
        Missing{"name_without_folder",
                [] {
                    // The last part of the path matches, but only the full member name counts.
                    test_support::write_zip("pack.sbx", {{"grafica/a.png", member_bytes}});
                },
                "a.png"},
        Missing{"pack_is_no_zip",
                [] {
                    test_support::write_bytes("pack.sbx", {'n', 'o', 't', ' ', 'z', 'i', 'p'});
                },
                "a.png"},
        Missing{"pack_empty_file", [] { test_support::write_bytes("pack.sbx", {}); }, "a.png"},
        Missing{"pack_cut_short",
                [] {
                    Bytes z = zip_bytes({{"a.png", member_bytes}});
                    // A zip ends with the record that leads to its directory, at least 22 bytes
                    // long. Losing 10 bytes breaks that record, although the member's own data is
                    // untouched.
                    z.resize(z.size() - 10);
                    test_support::write_bytes("pack.sbx", z);
                },
                "a.png"},
        Missing{"member_checksum_wrong",
                [] {
                    // The stored archive holds these 300 bytes as they are, which lets the helper
                    // find and alter them. The archive still opens, so the fault shows only when
                    // the member is read.
                    Bytes content(300, 'q');
                    content[7] = 'r';
                    test_support::write_bytes(
                        "pack.sbx",
                        with_member_data_flipped(stored_zip("a.png", content), content));
                },
                "a.png"},
        Missing{"member_over_16_mb",
                [] {
                    // One byte over the limit; the test after this table reads a member of exactly
                    // the limit.
                    test_support::write_zip(
                        "pack.sbx", {{"a.png", Bytes(engine::media::max_member_bytes + 1, 0)}});
                },
                "a.png"},
        Missing{"pack_is_a_folder", [] { std::filesystem::create_directory("pack.sbx"); }, "a.png"},
        Missing{"empty_name",
                [] {
                    test_support::write_zip("pack.sbx", {{"a.png", member_bytes}});
                },
                ""},
        Missing{"name_with_nul",
                [] {
                    // Cut at its zero byte, the name would be "a.png", which the pack does
                    // contain. Finding nothing shows that all 8 characters count.
                    test_support::write_zip("pack.sbx", {{"a.png", member_bytes}});
                },
                std::string("a.png\0.x", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Media, MemberOfExactly16MbIsRead) {
    test_support::write_zip("pack.sbx", {{"big", Bytes(engine::media::max_member_bytes, 7)}});
    auto bytes = read("big");
    // Stops here on a failed read, since the next lines dereference the result.
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), engine::media::max_member_bytes);
    // The last byte is 7 as written, so the end of the member was really filled and not just
    // sized.
    EXPECT_EQ(bytes->back(), 7);
}

TEST_F(Media, SpritesAndFontsComeFromThePack) {
    Bytes png = test_support::rgb_png(2, 1, {0xFF112233, 0xFF445566}, false);
    test_support::write_zip("pack.sbx", {{"grafica/s.png", png}});
    // Set before the reset in fresh_screen, so the load that follows also shows that the pack
    // names survive a reset.
    engine::set_media_packs("pack.sbx", "");
    video_test::fresh_screen(4, 4);
    testing::internal::CaptureStdout();
    engine::load_sprite("grafica/s.png", 9);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(engine::sprite_picture(9), nullptr) << out;
    EXPECT_EQ(engine::sprite_picture(9)->pixels,
              (std::vector<std::uint32_t>{0xFF112233, 0xFF445566}));

    testing::internal::CaptureStdout();
    // Slot 9 still holds the first sprite. A name found neither as a file nor in the pack must
    // empty it.
    engine::load_sprite("grafica/t.png", 9);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(engine::sprite_picture(9), nullptr);
    EXPECT_EQ(test_support::last_line(out), "LOADSPRITE: failed to open file: grafica/t.png");
}

}  // namespace
