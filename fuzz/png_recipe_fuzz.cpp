// The engine's PNG decoding on sound pictures made from the fuzzer's bytes: every
// colour type and bit depth, palettes, transparency chunks and interlacing. Each
// pixel it gives is compared with the pixel worked out here from the samples written:
// palette and grey expanded, 16-bit samples cut to their high byte, alpha 0 (or the
// tRNS colour) transparent and every other alpha opaque, and without any alpha the
// colour 255, 0, 128 transparent.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/detail/png_decode.h"
#include "engine/program.h"
#include "fuzz/fuzz_support.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Aborting, rather than throwing, makes a failed check end the process, so the handler in the fuzz
// target can't swallow it.
void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "png recipe fuzz: %s\n", what);
    std::abort();
}

// The fuzzer's bytes, read in order; zeros once they are used up.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    // An input that ends early still gives a complete recipe: an empty one becomes a single grey
    // pixel of depth 1 with sample 0.
    std::uint8_t next() { return at < size ? data[at++] : 0; }
};

// High byte first, the order PNG uses for its 32-bit numbers.
void put32(bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// The checksum covers the name and the body but not the length, so its start is noted only after
// the length is written. The name must have four characters.
void chunk(bytes& out, const char* name, const bytes& body) {
    put32(out, std::uint32_t(body.size()));
    const std::size_t from = out.size();
    out.insert(out.end(), name, name + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, std::uint32_t(crc32(0, out.data() + from, uInt(out.size() - from))));
}

struct Recipe {
    int colour_type;
    int depth;
    int width;
    int height;
    bool interlaced;
    int channels;
    bytes palette;                          // r, g, b per entry
    bytes palette_alpha;                    // tRNS of a palette picture
    // No sample is negative, so -1 both marks a missing key and never matches a pixel.
    int key[3] = {-1, -1, -1};              // tRNS of a grey or RGB picture, as samples
    std::vector<std::vector<int>> samples;  // per pixel, per channel
};

// Each choice is cut to a legal range instead of being refused, so any input makes a valid
// picture. The order of the reads decides what an input means: changing it turns saved inputs into
// other pictures.
Recipe make_recipe(Reader& in) {
    static const int types[] = {0, 2, 3, 4, 6};
    static const int channel_counts[] = {1, 3, 1, 2, 4};
    // Indexed by the same t as the two arrays above, so the three must keep the same order.
    static const std::vector<int> depths[] = {
        {1, 2, 4, 8, 16}, {8, 16}, {1, 2, 4, 8}, {8, 16}, {8, 16}};
    Recipe r{};
    const int t = in.next() % 5;
    r.colour_type = types[t];
    r.channels = channel_counts[t];
    r.depth = depths[t][in.next() % depths[t].size()];
    r.width = 1 + in.next() % 24;
    r.height = 1 + in.next() % 24;
    const std::uint8_t flags = in.next();
    r.interlaced = flags & 1;
    const int top = (1 << r.depth) - 1;
    if (r.colour_type == 3) {
        // The palette never outgrows what an index can reach: at depth 2, top is 3 and there are 1
        // to 4 entries.
        const int entries = 1 + in.next() % (top + 1);
        for (int n = 0; n < 3 * entries; ++n) r.palette.push_back(in.next());
        if (flags & 2) {
            // There may be fewer alphas than entries; the entries left over are opaque.
            const int alphas = 1 + in.next() % entries;
            for (int n = 0; n < alphas; ++n) r.palette_alpha.push_back(in.next());
        }
    } else if ((flags & 2) && (r.colour_type == 0 || r.colour_type == 2)) {
        for (int c = 0; c < r.channels; ++c) r.key[c] = ((in.next() << 8) | in.next()) & top;
    }
    for (int p = 0; p < r.width * r.height; ++p) {
        std::vector<int> pixel;
        for (int c = 0; c < r.channels; ++c) {
            int v = in.next();
            if (r.depth == 16) v = (v << 8) | in.next();
            v &= top;
            // An index past the palette would make the picture invalid, so it wraps: with 3
            // entries, 5 becomes 2.
            if (r.colour_type == 3) v %= int(r.palette.size() / 3);
            pixel.push_back(v);
        }
        r.samples.push_back(pixel);
    }
    return r;
}

// One row of the pixels of columns x0, x0 + dx, ... of row y, packed, filter byte first.
bytes packed_row(const Recipe& r, int y, int x0, int dx) {
    // Filter type 0 leaves the row's bytes as they are, so no row depends on the one before it.
    bytes row = {0};
    int bits = 0, acc = 0;
    for (int x = x0; x < r.width; x += dx) {
        for (int v : r.samples[std::size_t(y * r.width + x)]) {
            if (r.depth == 16) {
                row.push_back(std::uint8_t(v >> 8));
                row.push_back(std::uint8_t(v));
            } else if (r.depth == 8) {
                row.push_back(std::uint8_t(v));
            } else {
                // Depths 1, 2 and 4 divide 8, so a byte fills exactly and no sample straddles two.
                // At depth 2 the samples 1, 2, 3, 0 pack to 0x6C, leftmost pixel in the high bits.
                acc = (acc << r.depth) | v;
                bits += r.depth;
                if (bits == 8) row.push_back(std::uint8_t(acc)), bits = 0, acc = 0;
            }
        }
    }
    // A row ends on a whole byte, its unused low bits zero: three pixels 1, 0, 1 at depth 1 give
    // 0xA0.
    if (bits > 0) row.push_back(std::uint8_t(acc << (8 - bits)));
    return row;
}

bytes png_file(const Recipe& r) {
    bytes raw;
    if (!r.interlaced) {
        for (int y = 0; y < r.height; ++y) {
            const bytes row = packed_row(r, y, 0, 1);
            raw.insert(raw.end(), row.begin(), row.end());
        }
    } else {
        // The seven Adam7 passes, each as first column, first row, column step and row step.
        static const int pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : pass) {
            // In a picture 4 wide the second pass starts at column 4 and has no pixels; without
            // this test packed_row would still give its filter byte, and the later rows would be
            // read out of place.
            if (p[0] >= r.width || p[1] >= r.height) continue;  // an empty pass has no rows
            for (int y = p[1]; y < r.height; y += p[3]) {
                const bytes row = packed_row(r, y, p[0], p[2]);
                raw.insert(raw.end(), row.begin(), row.end());
            }
        }
    }
    uLongf packed_size = compressBound(uLong(raw.size()));
    bytes packed(packed_size);
    check(compress(packed.data(), &packed_size, raw.data(), uLong(raw.size())) == Z_OK,
          "zlib could not compress");
    // compress has replaced the upper bound with the length really used.
    packed.resize(packed_size);

    bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bytes header;
    put32(header, std::uint32_t(r.width));
    put32(header, std::uint32_t(r.height));
    header.insert(header.end(), {std::uint8_t(r.depth), std::uint8_t(r.colour_type), 0, 0,
                                 std::uint8_t(r.interlaced ? 1 : 0)});
    chunk(out, "IHDR", header);
    // PNG wants the palette before its tRNS chunk, and both before the image data.
    if (!r.palette.empty()) chunk(out, "PLTE", r.palette);
    if (!r.palette_alpha.empty()) chunk(out, "tRNS", r.palette_alpha);
    // Here tRNS takes two bytes per channel at every depth, unlike the palette's one byte per
    // entry.
    if (r.key[0] >= 0) {
        bytes trns;
        for (int c = 0; c < r.channels; ++c) {
            trns.push_back(std::uint8_t(r.key[c] >> 8));
            trns.push_back(std::uint8_t(r.key[c]));
        }
        chunk(out, "tRNS", trns);
    }
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// A sample as 8 bits: low depths scaled up, 16 bits cut to the high byte.
std::uint32_t eight_bits(int v, int depth) {
    if (depth == 16) return std::uint32_t(v >> 8);
    // The division is exact, as 1, 3, 15 and 255 all divide 255: sample 2 at depth 2 gives 170.
    return std::uint32_t(v * 255 / ((1 << depth) - 1));
}

// The pixel the engine should give, and whether it is transparent.
std::uint32_t expected_pixel(const Recipe& r, const std::vector<int>& s, bool& transparent) {
    std::uint32_t red, green, blue;
    int alpha = 255;
    bool has_alpha =
        r.colour_type == 4 || r.colour_type == 6 || !r.palette_alpha.empty() || r.key[0] >= 0;
    switch (r.colour_type) {
        case 0:
            red = green = blue = eight_bits(s[0], r.depth);
            // Keys are compared with the whole sample, before it is cut: with key 0x1234, the
            // sample 0x1235 stays opaque though both give grey 0x12.
            if (r.key[0] == s[0]) alpha = 0;
            break;
        case 2:
            red = eight_bits(s[0], r.depth);
            green = eight_bits(s[1], r.depth);
            blue = eight_bits(s[2], r.depth);
            if (r.key[0] == s[0] && r.key[1] == s[1] && r.key[2] == s[2]) alpha = 0;
            break;
        case 3:
            red = r.palette[std::size_t(3 * s[0])];
            green = r.palette[std::size_t(3 * s[0] + 1)];
            blue = r.palette[std::size_t(3 * s[0] + 2)];
            if (std::size_t(s[0]) < r.palette_alpha.size())
                alpha = r.palette_alpha[std::size_t(s[0])];
            break;
        case 4:
            red = green = blue = eight_bits(s[0], r.depth);
            // The cut comes before the test for zero, so a 16-bit alpha of 0x00FF counts as
            // transparent.
            alpha = int(eight_bits(s[1], r.depth));
            break;
        default:
            red = eight_bits(s[0], r.depth);
            green = eight_bits(s[1], r.depth);
            blue = eight_bits(s[2], r.depth);
            alpha = int(eight_bits(s[3], r.depth));
    }
    const std::uint32_t colour = (red << 16) | (green << 8) | blue;
    // The key colour counts only in a picture without any alpha; with a tRNS chunk or an alpha
    // channel, a pixel of that colour can be opaque.
    transparent = has_alpha ? alpha == 0 : (colour | 0xFF000000u) == engine::transparent_key;
    return colour | 0xFF000000u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Reader in{data, size};
        const Recipe r = make_recipe(in);
        const bytes file = png_file(r);
        std::string why;
        const auto picture = engine::decode_png(file.data(), file.size(), &why);
        // This must come before the picture is used, since a refusal leaves it without a value.
        check(picture.has_value(), ("a sound picture refused: " + why).c_str());
        check(picture->width == r.width && picture->height == r.height, "another size");
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                bool transparent = false;
                const std::uint32_t want =
                    expected_pixel(r, r.samples[std::size_t(y * r.width + x)], transparent);
                const std::uint32_t got = picture->at(x, y);
                if (transparent) {
                    // Only the alpha is compared here, so the decoder may leave any colour in a
                    // transparent pixel.
                    check((got >> 24) == 0, "a transparent pixel drawn");
                } else {
                    // The expected pixel has alpha 0xFF, so one comparison covers colour and
                    // opacity.
                    check(got == want, "a pixel of another colour or not opaque");
                }
            }
        }
    } catch (const engine::ProgramEnd&) {
        // The engine's own recorded end is a normal outcome.
    }
    return 0;
}
