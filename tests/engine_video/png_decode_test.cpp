// Decoding PNG bytes: every colour layout to 0xAARRGGBB with the two transparency
// rules, and refusal of bytes that are no whole, bounded PNG.
#include "engine/detail/png_decode.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "fixtures.h"
#include "tests/support/made_files.h"
#include "tests/support/png_files.h"

using test_support::Bytes;
using test_support::PngSpec;

namespace {

// One picture to decode: its name becomes part of the test's name, so it must be unique and made
// of letters, digits and underscores.
struct DecodeCase {
    const char* name;
    PngSpec layout;
    std::vector<std::uint32_t> expected;  // row by row
};

// Each entry of `rows` holds one row's bytes as the PNG stores them, so at 16 bits a sample takes
// two bytes and at 2 bits four indexes share one.
PngSpec layout(int w, int h, int type, int depth, std::vector<Bytes> rows) {
    PngSpec s;
    s.width = w;
    s.height = h;
    s.color_type = type;
    s.bit_depth = depth;
    s.rows = std::move(rows);
    return s;
}

std::vector<DecodeCase> decode_cases() {
    std::vector<DecodeCase> cases;
    // Without alpha only the exact colour 255, 0, 128 is transparent.
    cases.push_back(
        {"rgb_colour_key",
         layout(4, 1, PNG_COLOR_TYPE_RGB, 8, {{255, 0, 128, 10, 20, 30, 255, 0, 127, 254, 0, 128}}),
         {0x00FF0080, 0xFF0A141E, 0xFFFF007F, 0xFFFE0080}});
    // With alpha: alpha 0 transparent, any other alpha opaque; the key colour is a colour.
    cases.push_back({"rgba_alpha",
                     layout(4, 1, PNG_COLOR_TYPE_RGBA, 8,
                            {{1, 2, 3, 0, 1, 2, 3, 128, 255, 0, 128, 255, 9, 9, 9, 1}}),
                     {0x00010203, 0xFF010203, 0xFFFF0080, 0xFF090909}});
    {
        // Each byte is one index into the palette, which is a flat run of red, green, blue
        // triples. Entry 0 is the key colour 255, 0, 128, so without a tRNS chunk index 0 must
        // come out transparent.
        PngSpec s = layout(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1, 2}});
        s.palette = {255, 0, 128, 40, 50, 60, 70, 80, 90};
        // The case takes a copy of `s`, so the transparency set on `s` afterwards leaves this case
        // without a tRNS chunk.
        cases.push_back({"palette_colour_key", s, {0x00FF0080, 0xFF28323C, 0xFF46505A}});
        // A tRNS chunk is an alpha channel: the key colour is then drawn.
        s.trns = {255, 0, 200};
        // Entry 1 has alpha 0 and becomes transparent but keeps its colour 28323C. Entry 2 has
        // alpha 200, which is not 0, so it is drawn fully opaque.
        cases.push_back({"palette_trns_is_alpha", s, {0xFFFF0080, 0x0028323C, 0xFF46505A}});
    }
    {
        // Two-bit indexes, four to a byte: row 0 is 0 1, row 1 is 2 1.
        PngSpec s = layout(2, 2, PNG_COLOR_TYPE_PALETTE, 2, {{0x1B}, {0x9C}});
        // Black, white, red, blue. 0x1B is 00 01 10 11 and 0x9C is 10 01 11 00 in bits; with a
        // width of 2 the last two indexes of each byte are padding. A decoder that ran on through
        // the padding would give red, blue for row 1 instead of red, white.
        s.palette = {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255};
        cases.push_back(
            {"palette_two_bit_rows", s, {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF}});
    }
    // Samples are big-endian: 0x80, 0x00 is the value 0x8000 and becomes 0x80, which is then
    // repeated in red, green and blue.
    cases.push_back({"grey_16_bit_cut_to_8",
                     layout(2, 1, PNG_COLOR_TYPE_GRAY, 16, {{0x80, 0x00, 0xFF, 0xFF}}),
                     {0xFF808080, 0xFFFFFFFF}});
    {
        PngSpec s = layout(3, 1, PNG_COLOR_TYPE_GRAY, 8, {{7, 8, 9}});
        // The grey value 8 itself is transparent; its neighbours 7 and 9 show that the match is
        // exact.
        s.trns_grey = 8;
        cases.push_back({"grey_trns", s, {0xFF070707, 0x00080808, 0xFF090909}});
    }
    // Pairs of grey and alpha: 5 with alpha 0 is a hole, 6 with alpha 7 is opaque, as for RGBA.
    cases.push_back({"grey_alpha",
                     layout(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{5, 0, 6, 7}}),
                     {0x00050505, 0xFF060606}});
    // Three two-byte samples, 0x1234, 0x5678 and 0x9ABC, each reduced to its high byte.
    cases.push_back({"rgb_16_bit",
                     layout(1, 1, PNG_COLOR_TYPE_RGB, 16, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}),
                     {0xFF12569A}});
    {
        // Interlaced: seven passes put back together.
        PngSpec s = layout(3, 3, PNG_COLOR_TYPE_RGB, 8, {});
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < 3; ++y) {
            Bytes row;
            for (int x = 0; x < 3; ++x) {
                row.insert(row.end(), {static_cast<std::uint8_t>(x * 40),
                                       static_cast<std::uint8_t>(y * 40), 7});
                // The colour encodes the position, so a pixel put in the wrong place shows up: (2,
                // 1) has red 80 and green 40, giving 0xFF502807.
                expected.push_back(0xFF000007u | (x * 40u) << 16 | (y * 40u) << 8);
            }
            s.rows.push_back(row);
        }
        s.interlaced = true;
        cases.push_back({"interlaced", s, expected});
    }
    return cases;
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesThePixelsWithTheirTransparency) {
    const DecodeCase& c = GetParam();
    Bytes bytes = test_support::png_bytes(c.layout);
    std::string why;
    auto picture = engine::decode_png(bytes.data(), bytes.size(), &why);
    // An assertion that ends the test, because the lines below read through `picture`.
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, c.layout.width);
    EXPECT_EQ(picture->height, c.layout.height);
    std::vector<std::uint32_t> got = picture->pixels;
    // The sizes must agree before the loop indexes both vectors.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], c.expected[i]) << "pixel " << i << std::hex << " got " << got[i];
}

INSTANTIATE_TEST_SUITE_P(Layouts, DecodeTest, testing::ValuesIn(decode_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain grey picture, one byte 0x55 per pixel, that the refusal cases then damage and the size
// limits are tried with.
Bytes grey_png(int width, int height) {
    PngSpec s;
    s.width = width;
    s.height = height;
    s.color_type = PNG_COLOR_TYPE_GRAY;
    s.rows.assign(height, Bytes(width, 0x55));
    return test_support::png_bytes(s);
}

// The offset of the first byte of chunk `type`'s data.
std::size_t chunk_data(const Bytes& png, const char* type) {
    // Chunks start after the 8-byte signature. At least 8 bytes must remain, for the length and
    // the type read below.
    for (std::size_t at = 8; at + 8 <= png.size();) {
        std::size_t length =
            (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        if (std::equal(type, type + 4, png.begin() + at + 4)) return at + 8;
        // A chunk is its data plus 12 bytes: 4 of length, 4 of type and 4 of checksum.
        at += length + 12;
    }
    // Throwing keeps a case from damaging some other place when the chunk is absent.
    throw std::runtime_error("no such chunk");
}

// The bytes come from a function, so they are built when the test runs and not when the list of
// cases is made.
struct RefuseCase {
    const char* name;
    std::function<Bytes()> make;
    const char* reason;  // a part of the reason given
};

std::vector<RefuseCase> refuse_cases() {
    return {
        {"zero_bytes", [] { return Bytes{}; }, "empty"},
        {"signature_only",
         [] {
             Bytes b = grey_png(2, 2);
             // Eight bytes are exactly the signature, with no chunk after it.
             b.resize(8);
             return b;
         },
         "ends early"},
        {"not_png", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}; },
         "not a PNG"},
        {"cut_in_image_data",
         [] {
             Bytes b = grey_png(16, 16);
             // Four bytes into the data, so the chunk's stated length runs past the end of the
             // input.
             b.resize(chunk_data(b, "IDAT") + 4);
             return b;
         },
         "ends early"},
        {"cut_before_end",
         [] {
             Bytes b = grey_png(4, 4);
             // IEND has no data and so takes 12 bytes. The pixels are all still there, yet the
             // file must be refused.
             b.resize(b.size() - 12);  // no IEND chunk
             return b;
         },
         "ends early"},
        {"one_byte_short",
         [] {
             Bytes b = grey_png(4, 4);
             // The lost byte is the last of IEND's checksum.
             b.pop_back();
             return b;
         },
         "ends early"},
        {"image_data_flipped",
         [] {
             Bytes b = grey_png(8, 8);
             b[chunk_data(b, "IDAT") + 3] ^= 0x5A;  // checksum no longer matches
             return b;
         },
         "IDAT"},
        {"header_flipped",
         [] {
             Bytes b = grey_png(8, 8);
             // Offset 3 is the low byte of the width, so 8 becomes 9: a plausible size, which the
             // unchanged checksum gives away.
             b[chunk_data(b, "IHDR") + 3] ^= 0x01;
             return b;
         },
         "CRC"},
        {"text_chunk_claiming_2_gb",
         [] {
             // A tiny file whose text chunk claims almost 2 GB: refused, nothing allocated for it.
             Bytes b = grey_png(2, 2);
             // The length 0x73000000 is 1,929,379,840, while six bytes of text follow the type.
             Bytes text = {0x73, 0x00, 0x00, 0x07, 't', 'E', 'X', 't', 'T', 'i', 't', 'l', 'e', 0};
             // Offset 33 is just behind IHDR: 8 bytes of signature, then 12 + 13 for the header
             // chunk.
             b.insert(b.begin() + 33, text.begin(), text.end());
             return b;
         },
         "larger"},
        {"wider_than_4096", [] { return grey_png(4097, 1); }, "IHDR"},
        {"taller_than_4096", [] { return grey_png(1, 4097); }, "IHDR"},
        {"huge_claim_little_data",
         [] {
             // A sound header claiming 4096 x 4096 before the image data of 8 x 8.
             Bytes b = grey_png(8, 8);
             std::size_t ihdr = chunk_data(b, "IHDR");
             // Width and height are 4-byte big-endian numbers at offsets 0 and 4. Their upper two
             // bytes are already 0, so 0x10, 0x00 makes each 4096, the largest size accepted.
             for (std::size_t at : {ihdr, ihdr + 4}) b[at + 2] = 0x10, b[at + 3] = 0x00;
             // The checksum covers the 4 type bytes and the 13 data bytes, not the length. It has
             // to be made anew, or the header would be refused before the image data is looked at.
             std::uint32_t crc = crc32(0, b.data() + ihdr - 4, 17);
             for (int i = 0; i < 4; ++i)
                 b[ihdr + 13 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
             return b;
         },
         "image data"},
    };
}

class RefuseTest : public testing::TestWithParam<RefuseCase> {};

TEST_P(RefuseTest, GivesNothingAndSaysWhy) {
    Bytes bytes = GetParam().make();
    // A copy of exactly the size given, so that a read past the end is caught.
    std::vector<std::uint8_t> exact(bytes);
    std::string why;
    auto picture = engine::decode_png(exact.data(), exact.size(), &why);
    EXPECT_FALSE(picture);
    // Matching the reason shows that the bytes were refused for the fault the case plants, not for
    // some other one.
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(BadBytes, RefuseTest, testing::ValuesIn(refuse_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same PNG with all its image data in one chunk.
Bytes with_one_image_chunk(const Bytes& png) {
    // `head` starts with the signature and takes the chunks before the image data, `data` the
    // joined image data, `tail` the chunks after it.
    Bytes head(png.begin(), png.begin() + 8), data, tail;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::size_t length =
            (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        Bytes& into = std::equal(png.begin() + at + 4, png.begin() + at + 8, "IDAT") ? data
                      : data.empty()                                                 ? head
                                                                                     : tail;
        // From IDAT chunks the bare data is taken, since the joined chunk gets a length and
        // checksum of its own; other chunks are copied whole.
        if (&into == &data)
            data.insert(data.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        else
            into.insert(into.end(), png.begin() + at, png.begin() + at + 12 + length);
        at += 12 + length;
    }
    // The length counts the data alone and is written high byte first, before the type.
    Bytes chunk = {static_cast<std::uint8_t>(data.size() >> 24),
                   static_cast<std::uint8_t>(data.size() >> 16),
                   static_cast<std::uint8_t>(data.size() >> 8),
                   static_cast<std::uint8_t>(data.size()),
                   'I',
                   'D',
                   'A',
                   'T'};
    chunk.insert(chunk.end(), data.begin(), data.end());
    // Skips the 4 length bytes, which the checksum does not cover.
    std::uint32_t crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::uint8_t>(crc >> (24 - 8 * i)));
    head.insert(head.end(), chunk.begin(), chunk.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(DecodeLimits, ImageDataInOneChunkOver8MbIsRead) {
    // 3000 x 3000 grey stored without compression: over 9 MB of image data in one chunk.
    PngSpec s;
    s.width = s.height = 3000;
    s.color_type = PNG_COLOR_TYPE_GRAY;
    // Stored rows keep their size: 3000 rows of 3000 bytes and a filter byte make 9,003,000 bytes.
    s.compression_level = 0;
    for (int y = 0; y < 3000; ++y) {
        Bytes row(3000);
        for (int x = 0; x < 3000; ++x) row[x] = static_cast<std::uint8_t>(x * 7 + y * 13);
        s.rows.push_back(row);
    }
    Bytes bytes = with_one_image_chunk(test_support::png_bytes(s));
    // Makes sure the input really is this large, so the test cannot pass on a small chunk.
    ASSERT_GT(bytes.size(), 9'000'000u);
    std::string why;
    auto picture = engine::decode_png(bytes.data(), bytes.size(), &why);
    ASSERT_TRUE(picture) << why;
    // The last pixel, reached when all the data has been read. 2999 * 7 + 2999 * 13 is 59980,
    // whose low byte is 76 (0x4C); the multiplication repeats it in the three channels, giving
    // 0xFF4C4C4C.
    EXPECT_EQ(picture->at(2999, 2999),
              0xFF000000u | 0x010101u * static_cast<std::uint8_t>(2999 * 20));
}

TEST(DecodeLimits, TakesPicturesOfExactly4096) {
    // The counterpart of the refused 4097: the limit itself is allowed in either direction.
    for (auto [w, h] : {std::pair{4096, 1}, std::pair{1, 4096}}) {
        Bytes bytes = grey_png(w, h);
        auto picture = engine::decode_png(bytes.data(), bytes.size());
        ASSERT_TRUE(picture) << w << " x " << h;
        EXPECT_EQ(picture->width, w);
        EXPECT_EQ(picture->height, h);
        EXPECT_EQ(picture->pixels.back(), 0xFF555555u);
    }
}

}  // namespace
